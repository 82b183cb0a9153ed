// What the order detail shows when it appears: tabs, panels and controls by the company's
// parameters (the order's company, not the list's), the rights row of the database user, texts
// and captions read with the order.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/db/query.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/menu.h"
#include "platform/ui/pages.h"
#include "platform/ui/toolbar.h"
#include "tests/purchasing/support/detalhe_fixture.h"

namespace zempo::lista_oc_test {
namespace {

using Detalhe = TF_OrdemCompraDetalhe;

// Goes through ui::visibleFlag instead of QWidget::isVisible, which in Qt is false for a control
// inside a hidden parent, such as a page that is not in front, even if the control itself was
// never hidden.
bool visivel(const QWidget* w) {
    return ui::visibleFlag(w);
}

// The state every optional part has with no parameter switched on.
void confereDesligados(Detalhe& d) {
    // This is the baseline for the cases below: each switches on a parameter, a right or an order
    // value and checks what differs from here, so a new optional part needs its off state added
    // here as well.
    EXPECT_FALSE(visivel(d.Panel5));
    EXPECT_FALSE(d.tabTabelaDesconto->tabVisible());
    EXPECT_FALSE(d.tabContaBancaria->tabVisible());
    EXPECT_FALSE(d.tbPropriedadeRecebimento->tabVisible());
    EXPECT_FALSE(d.tabMonitoramento->tabVisible());
    EXPECT_FALSE(d.TabPesoVivo->tabVisible());
    EXPECT_FALSE(d.TabPesoVivoLote->tabVisible());
    EXPECT_FALSE(d.TbS_GuiaRecolhimentoICMS->tabVisible());
    EXPECT_FALSE(d.tabApiIntegracao->tabVisible());
    EXPECT_FALSE(visivel(d.LabelValidade));
    EXPECT_FALSE(visivel(d.DBTextValidade));
    EXPECT_FALSE(visivel(d.DBCheckBox1));
    EXPECT_FALSE(visivel(d.DBCheckBox5));
    EXPECT_FALSE(visivel(d.pnlBonusQualidade));
    EXPECT_FALSE(d.cxGrid2DBTableView1->columnByField("HABILITADO_UE")->visible());
    // The width belongs with the hidden HABILITADO_UE column: when the bonus programme shows that
    // column, ESPECIE drops from 154 to 54.
    EXPECT_EQ(d.cxGrid2DBTableView1->columnByField("ESPECIE")->width(), 154);
    EXPECT_EQ(d.LabelValorTotal->caption(), "Valor Total");
    EXPECT_FALSE(visivel(d.LabelValorLiquido));
    EXPECT_FALSE(visivel(d.ValorLiquido));
    EXPECT_FALSE(visivel(d.Label27));
    EXPECT_FALSE(visivel(d.DBTextValorFunrural));
    EXPECT_FALSE(visivel(d.DBCheckBoxDesconsideraDespesa));
    EXPECT_FALSE(visivel(d.DBCheckBox4));
    // The caption is checked although the box is hidden, because caption and visibility have
    // separate sources: the company's utiliza_aliquota_desconto changes the caption, the
    // supplier's destaca_funrural shows the box.
    EXPECT_EQ(d.DBCheckBox4->caption(), "Desconto Livre");
    EXPECT_FALSE(visivel(d.gbNegociacaoMercadoFuturo));
    EXPECT_FALSE(d.tabPrecosPesoVivo->tabVisible());
    // The one optional tab that starts visible: an employee row with permissao_ordem_compra_gado =
    // 0 takes it away, and a user with no matching row keeps it.
    EXPECT_TRUE(d.TabSheet12->tabVisible());
    EXPECT_TRUE(d.VisualizarTudo1->shortCut().isEmpty());
    // Always there, whatever the parameters.
    EXPECT_TRUE(visivel(d.LabelCAR));
    EXPECT_TRUE(visivel(d.DBTextCAR));
    EXPECT_FALSE(visivel(d.bVisualizarCartaoAssinatura));
    EXPECT_EQ(d.PageControl2->activePage(), d.TabSheet2);
    EXPECT_EQ(d.PageControl1->activePage(), d.TabGeral);
    EXPECT_EQ(d.PageControlPrecosLote->activePage(), d.tabCarcacasAbatidas);
}

// One row of the parameterised test. nome becomes part of the test's name, and confere runs while
// the detail is on screen, since its controls are to be read there.
struct Caso {
    const char* nome;
    std::vector<std::string> sql;  // run before the list opens
    std::function<void(Detalhe&)> confere;
};

// Pieces of UPDATE statements, joined as kCompra + "column = 1" + kEmpresa1. The space after SET
// and the one before WHERE keep the words apart, and std::string lets + join them with literals.
// An UPDATE needs its row to exist already; if none matched, the parameter would stay off and the
// case would fail on its expectation.
const std::string kCompra = "UPDATE zempo_pec.parametro_ordem_compra_gado SET ";
const std::string kEmpresa1 = " WHERE codigo_empresa = 1";
const std::string kParametros = "UPDATE zempo_pec.parametros SET ";

// Builds the table for the parameterised test. Each case starts from the fixture's data and not
// from the previous case, so its statements must set everything it relies on, as the live weight
// cases do by writing both flags.
std::vector<Caso> casos() {
    return {
        {"NothingSwitchedOn", {}, confereDesligados},
        {"BuyerPanel",
         {kCompra + "informar_comprador_oc = 1" + kEmpresa1},
         [](Detalhe& d) { EXPECT_TRUE(visivel(d.Panel5)); }},
        {"DiscountTables",
         {kCompra + "controle_desconto = 1" + kEmpresa1},
         [](Detalhe& d) { EXPECT_TRUE(d.tabTabelaDesconto->tabVisible()); }},
        {"PayeeAccounts",
         {kCompra + "conta_bancaria_favorecido = 1" + kEmpresa1},
         [](Detalhe& d) {
             EXPECT_TRUE(d.tabContaBancaria->tabVisible());
             EXPECT_TRUE(d.btn_NovoContaBancaria->isEnabled());
             EXPECT_TRUE(d.btn_ExcluiContaBancaria->isEnabled());
         }},
        {"OriginMonitoring",
         {kCompra + "utiliza_integracao_niceplanet = 1" + kEmpresa1},
         [](Detalhe& d) {
             // One parameter brings up both tabs and the TAC number panel together.
             EXPECT_TRUE(d.tbPropriedadeRecebimento->tabVisible());
             EXPECT_TRUE(d.tabMonitoramento->tabVisible());
             EXPECT_TRUE(visivel(d.pnlNumeroMonitoramentoTac));
         }},
        {"LiveWeightOfTheOrder",
         {kCompra + "visualiza_negociacao_peso_vivo = 1, negociacao_peso_vivo_lote = 0" +
          kEmpresa1},
         [](Detalhe& d) {
             // With the per-lot flag off the negotiation is on the order's own tab, and the lots'
             // negotiation query is left closed.
             EXPECT_TRUE(d.TabPesoVivo->tabVisible());
             EXPECT_FALSE(d.TabPesoVivoLote->tabVisible());
             EXPECT_FALSE(d.Q_LoteAbateNegociacao->active());
         }},
        {"LiveWeightPerLot",
         {kCompra + "visualiza_negociacao_peso_vivo = 1, negociacao_peso_vivo_lote = 1" +
          kEmpresa1},
         [](Detalhe& d) {
             // The per-lot flag swaps one tab for the other instead of adding a second, and the
             // query behind the lot tab must be open by the time the screen is shown.
             EXPECT_FALSE(d.TabPesoVivo->tabVisible());
             EXPECT_TRUE(d.TabPesoVivoLote->tabVisible());
             EXPECT_TRUE(d.Q_LoteAbateNegociacao->active());
         }},
        {"LiveWeightPerLotWithoutTheLiveWeightView",
         {kCompra + "visualiza_negociacao_peso_vivo = 0, negociacao_peso_vivo_lote = 1" +
          kEmpresa1},
         [](Detalhe& d) {
             // The per-lot flag counts only together with visualiza_negociacao_peso_vivo; alone it
             // shows neither tab.
             EXPECT_FALSE(d.TabPesoVivo->tabVisible());
             EXPECT_FALSE(d.TabPesoVivoLote->tabVisible());
         }},
        {"IcmsGuides",
         {kCompra + "informar_guia_recolhimento = 1" + kEmpresa1},
         [](Detalhe& d) { EXPECT_TRUE(d.TbS_GuiaRecolhimentoICMS->tabVisible()); }},
        {"IntegrationApiOfTheLine",
         {"UPDATE zempo_pcp.linha_producao SET utiliza_integ_api_korvanta = 1 "
          "WHERE id_linha_producao = 1"},
         [](Detalhe& d) { EXPECT_TRUE(d.tabApiIntegracao->tabVisible()); }},
        {"OrderValidity",
         {kParametros + "utiliza_validade_oc = 1" + kEmpresa1},
         [](Detalhe& d) {
             EXPECT_TRUE(visivel(d.LabelValidade));
             EXPECT_TRUE(visivel(d.DBTextValidade));
         }},
        {"PurchaseTransfer",
         {kCompra + "visualiza_compra_transferencia = 1" + kEmpresa1},
         [](Detalhe& d) { EXPECT_TRUE(visivel(d.DBCheckBox1)); }},
        {"BonusProgramme",
         {kCompra + "programa_bonus = 1" + kEmpresa1},
         [](Detalhe& d) {
             // The list type is spelled out because the controls are of different classes, and a
             // plain braced list in a range-for needs one common type to be deduced.
             for (QWidget* w : std::initializer_list<QWidget*>{
                      d.DBCheckBox5, d.pnlBonusQualidade, d.LabelBonusFidelidade,
                      d.LabelPercentualBonusFidelidade, d.ValorBonusFidelidade, d.LabelBonusUE,
                      d.LabelPercentualBonusUE, d.ValorBonusUE, d.LabelValorLiquido,
                      d.ValorLiquido})
                 EXPECT_TRUE(visivel(w)) << w->objectName().toStdString();
             EXPECT_TRUE(d.cxGrid2DBTableView1->columnByField("HABILITADO_UE")->visible());
             EXPECT_EQ(d.cxGrid2DBTableView1->columnByField("ESPECIE")->width(), 54);
             // With a net value shown beside it, the total is captioned as the gross one. Printing
             // INSS also shows the net value but leaves "Valor Total", so the caption follows the
             // bonus programme and not the net value's visibility.
             EXPECT_EQ(d.LabelValorTotal->caption(), "Valor Bruto");
         }},
        {"InssPrinted",
         {kParametros + "imprime_inss = 1, descricao_funrural = 'SENAR'" + kEmpresa1},
         [](Detalhe& d) {
             for (QWidget* w : std::initializer_list<QWidget*>{
                      d.LabelValorLiquido, d.ValorLiquido, d.Label27, d.LabelPercentualFunrural,
                      d.DBTextValorFunrural, d.lblFunrural})
                 EXPECT_TRUE(visivel(w)) << w->objectName().toStdString();
             // The caption is the text of descricao_funrural, so a company can name the deduction
             // itself.
             EXPECT_EQ(d.Label27->caption(), "SENAR");
             EXPECT_EQ(d.LabelValorTotal->caption(), "Valor Total");
             // The net value controls are shared with the bonus programme; showing them for INSS
             // must not bring the bonus panel along.
             EXPECT_FALSE(visivel(d.pnlBonusQualidade));
         }},
        {"AccessoryExpenses",
         {kParametros + "imprime_despesas_acessorias_oc = 1" + kEmpresa1},
         [](Detalhe& d) { EXPECT_TRUE(visivel(d.DBCheckBoxDesconsideraDespesa)); }},
        {"FunruralRateCaption",
         {kParametros + "utiliza_aliquota_desconto = 1" + kEmpresa1},
         [](Detalhe& d) {
             EXPECT_EQ(d.DBCheckBox4->caption(), "Funrural Livre");
             // The parameter renames the box without showing it; that takes a supplier with
             // destaca_funrural = 1, as in the next case.
             EXPECT_FALSE(visivel(d.DBCheckBox4));
         }},
        {"SupplierWithFunruralShown",
         {"UPDATE zempo_pec.pecuarista SET destaca_funrural = 1 WHERE id_entidade = 101"},
         [](Detalhe& d) { EXPECT_TRUE(visivel(d.DBCheckBox4)); }},
        {"FuturesMarket",
         {kCompra + "aceite_negociacao_futura = 1" + kEmpresa1},
         [](Detalhe& d) { EXPECT_TRUE(visivel(d.gbNegociacaoMercadoFuturo)); }},
        {"LiveWeightOrderShowsTheLiveWeightPrices",
         {"UPDATE zempo_pec.ordem_compra_gado SET peso_morto = 0"},
         [](Detalhe& d) { EXPECT_TRUE(d.tabPrecosPesoVivo->tabVisible()); }},
        {"SlaughterLotsDeniedToTheUser",
         {"INSERT INTO zempo_rh.funcionario (codigo_funcionario, nome, username, "
          "permissao_ordem_compra_gado) VALUES (1, 'ANA', 'USUARIO1', 0)"},
         [](Detalhe& d) { EXPECT_FALSE(d.TabSheet12->tabVisible()); }},
        {"SlaughterLotsGrantedToTheUserWrittenInAnotherCase",
         {"INSERT INTO zempo_rh.funcionario (codigo_funcionario, nome, username, "
          "permissao_ordem_compra_gado) VALUES (1, 'ANA', ' usuario1 ', 1)"},
         [](Detalhe& d) { EXPECT_TRUE(d.TabSheet12->tabVisible()); }},
        {"ShortcutOfViewAll",
         {kParametros + "funcao = 'Ctrl+F12'" + kEmpresa1},
         [](Detalhe& d) {
             EXPECT_EQ(d.VisualizarTudo1->shortCut(), QKeySequence(Qt::CTRL | Qt::Key_F12));
             // The stored text gives the item its key without making the item visible.
             EXPECT_FALSE(d.VisualizarTudo1->isVisible());
         }},
        {"UnknownShortcutNameGivesNone",
         {kParametros + "funcao = 'Ctrl+Nada'" + kEmpresa1},
         [](Detalhe& d) { EXPECT_TRUE(d.VisualizarTudo1->shortCut().isEmpty()); }},
    };
}

// WithParamInterface adds the parameter to a fixture that has none of its own, which TEST_P
// requires. GoogleTest builds a new fixture object for each case.
class Exibicao : public DetalheOrdemCompraTest, public ::testing::WithParamInterface<Caso> {};

// The order goes in before the case's statements because some of them update it: the peso_morto
// case would otherwise change no row. The statements in turn run before altera opens the screen,
// which reads its parameters as it appears. The last check makes sure that showing and closing
// raised no message.
TEST_P(Exibicao, ShowsWhatTheParametersAsk) {
    insere({1, "PE", 0});
    for (const std::string& sql : GetParam().sql) executa(sql);
    altera(1, [](Detalhe& d) { GetParam().confere(d); });
    EXPECT_EQ(messages.texts(), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Parametros, Exibicao, ::testing::ValuesIn(casos()),
                         [](const ::testing::TestParamInfo<Caso>& i) {
                             // GoogleTest accepts only letters, digits and underscores here and
                             // needs each name to be unique, so nome must keep to that.
                             return std::string(i.param.nome);
                         });

using ExibicaoDetalhe = DetalheOrdemCompraTest;

// The list's company parameters may be those of another company when the order is shown: the
// detail reads both parameter rows again for the order's own company.
TEST_F(ExibicaoDetalhe, AnotherCompanysOrderFollowsItsOwnCompany) {
    // Order 5 belongs to company 2, and the two updates below switch the parameters on for that
    // company alone.
    insere({5, "PE", 0, 2, 3});
    executa(kCompra + "controle_desconto = 1 WHERE codigo_empresa = 2");
    executa(kParametros + "imprime_inss = 1 WHERE codigo_empresa = 2");
    lista = abreLista();
    escolheLinha(*lista, 3);
    // Points the list's own parameter row at company 1, for which this test switches nothing on. A
    // detail that reused the list's row would then miss the discount tab. The query is closed and
    // reopened so that it runs with the new value.
    db::Query& parametroCompra = *lista->Q_Parametro_Compra;
    parametroCompra.close();
    parametroCompra.paramByName("CODIGO_EMPRESA").setAsInteger(1);
    parametroCompra.open();
    altera(*lista, 5, [](Detalhe& d) {
        // The tab comes from parametro_ordem_compra_gado and the label from parametros, so the two
        // checks together cover both rows.
        EXPECT_TRUE(d.tabTabelaDesconto->tabVisible());
        EXPECT_TRUE(visivel(d.Label27));
        EXPECT_EQ(d.Q_Parametros->paramByName("CODIGO_EMPRESA").value().asInteger(), 2);
    });
    EXPECT_EQ(messages.texts(), QStringList());
}

// A database user whose name holds "_" finds only an employee row of exactly that name: the
// row of another employee whose name the "_" would match as a pattern lends it nothing.
TEST_F(ExibicaoDetalhe, AnotherEmployeesRowLendsNoRight) {
    insere({1, "PE", 0});
    // In a LIKE pattern "_" stands for any one character, so COMPRA_1 would match the employee
    // COMPRAX1 inserted below, whose right is 0, and the tab would wrongly disappear.
    db::Session::createUser(database.file(), "COMPRA_1", "senha3");
    for (const char* sql :
         {"INSERT INTO zempo.permissao_empresa (usuario, codigo_empresa) VALUES ('COMPRA_1', 1)",
          "INSERT INTO zempo.direito_usuario (usuario, no_insert, no_update, no_delete) "
          "VALUES ('COMPRA_1', 0, 0, 0)",
          "INSERT INTO zempo_rh.funcionario (codigo_funcionario, nome, username, "
          "permissao_ordem_compra_gado) VALUES (1, 'ANA', 'COMPRAX1', 0)"})
        executa(sql);
    auto comprador = database.connect("COMPRA_1", "senha3");
    // Moves the data module to the new user's connection, so that the list and the detail run as
    // COMPRA_1.
    dataModule->Database1.close();
    dataModule->Database1.attach(comprador.get());
    // Starts as false so that the check at the end also fails if the detail never opens.
    bool visivelLotes = false;
    altera(1, [&](Detalhe& d) { visivelLotes = d.TabSheet12->tabVisible(); });
    // The list goes first, while the connection it was opened on is still attached. The data
    // module then returns to the fixture's session, because attach was given a bare pointer to
    // comprador, which is destroyed when the test ends.
    lista.reset();
    dataModule->Database1.close();
    dataModule->Database1.attach(session.get());
    EXPECT_TRUE(visivelLotes);
    EXPECT_EQ(messages.texts(), QStringList());
}

// The situation's text follows the five codes the screen knows, in the order record's words,
// so showing a stored order changes nothing and closing it asks nothing; an order read with
// another text gets the state's own.
TEST_F(ExibicaoDetalhe, SituationTextByCode) {
    const struct {
        const char* situacao;
        const char* texto;
    } casos[] = {
        {"PE", "Pendente"},  {"FE", "Fechada"},  {"CA", "Cancelada"},
        {"AC", "Calculada"}, {"AP", "Aprovada"}, {"RE", "Recebida"},
    };
    int id = 0;
    // Ids follow the table's order, PE as 1 up to RE as 6. The loop below counts again from 0 over
    // the same table, so each order meets its own expected text.
    for (const auto& c : casos) insere({++id, c.situacao, 0});
    lista = abreLista();
    id = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.situacao);
        std::string lido;
        // The text is copied out while the detail is shown and compared after it closes, so the
        // message check that follows covers the closing too: a record changed by the display would
        // have raised the question about saving.
        altera(*lista, ++id, [&](Detalhe& d) {
            lido = d.MainTable->fieldByName("Descrição Situação").asString();
        });
        EXPECT_EQ(lido, c.texto);
        EXPECT_EQ(messages.texts(), QStringList());
    }
}

// A supplier that is not related to the rancher kind is refused with a message and its name
// is cleared; the code stays.
TEST_F(ExibicaoDetalhe, SupplierOfAnotherKindIsRefused) {
    insere({1, "PE", 0});
    executa("DELETE FROM zempo_ven.relacionamento_entidade WHERE id_entidade = 101");
    // The cleared name is a change of the record: closing asks, and No discards it.
    messages.answerWhen("Dados alterados", ui::MessageButton::No);
    altera(1, [](Detalhe& d) {
        // The refusal empties the name and leaves the code 101, so the user can still see which
        // supplier was turned down.
        EXPECT_TRUE(d.MainTable->fieldByName("Pecuarista").isNull());
        EXPECT_EQ(d.MainTable->fieldByName("Código Pecuarista").asString(), "101");
    });
    // ASSERT stops the test here, since first() must not be called on an empty list.
    ASSERT_FALSE(messages.texts().isEmpty());
    // The refusal comes first because it is raised while the screen is shown; the question about
    // the changed data follows at the close. The trailing space is part of the text.
    EXPECT_EQ(messages.texts().first(), "O Código selecionado não é um pecuarista válido! ");
}

}  // namespace
}  // namespace zempo::lista_oc_test
