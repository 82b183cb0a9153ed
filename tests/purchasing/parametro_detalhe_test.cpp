// The parameter detail: what a stored row locks, the price-check choices, the switches of the
// Nice Planet integration, the blocked-property notice and the futures acceptance, and the
// lookups with their exits.
#include <gtest/gtest.h>

#include <QRadioButton>
#include <QTableView>

#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/colors.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/pages.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/translation.h"
#include "platform/ui/widgets.h"
#include "tests/purchasing/parametro_fixture.h"

namespace zempo::parametro_test {
namespace {

using test::clickButton;
using test::focusedName;
using test::focusOn;
using test::typeInto;

// The own enabled flag of a control (also while a container is disabled).
bool habilitado(const QWidget* w) {
    // isEnabled would also answer false for a child of a disabled panel, which would hide what the
    // form did to the control itself.
    return !w->testAttribute(Qt::WA_ForceDisabled);
}
// Takes a plain QWidget so that controls of different types can share one list. Each must be a ui
// control, because the converted pointer is used without a check.
bool somenteLeitura(QWidget* w) {
    return ui::asControl(w)->readOnly();
}

// Locking takes two forms here: buttons, boxes and combos are disabled, while text fields become
// read-only. The lists below check each control by the flag that the form uses for it, so a
// control moved between them needs the matching helper.
TEST_F(ParametroTest, StoredRowLocksTheGeneralPanelAndTemplateButNotTheTabs) {
    auto lista = abreLista();
    naDetalhe(*lista, "B_Altera", [&](TF_ParametroDetalhe& d) {
        EXPECT_EQ(d.cbEmpresa->keyValue().asInteger(), 1);
        EXPECT_EQ(d.cbEmpresa->text(), "(01) FRIGORIFICO BOI DOURADO LTDA");
        EXPECT_EQ(d.cbCategoriaEntrada->text(), "CONHECIMENTO DE FRETE");
        // The element type is spelled out because the members are pointers to different classes,
        // from which a list type cannot be deduced.
        for (QWidget* w : std::initializer_list<QWidget*>{
                 d.cbEmpresa, d.cbEspecieTitulo, d.cbCategoriaEntrada, d.btnNaturezaOperacao,
                 d.chkVisualizaCompraTransferencia, d.chkUtilizaLiberacaoPreco, d.chkProgramaBonus,
                 d.chkValidaCadastAmbientalRural, d.chkInformarCompradorOC, d.chkControleDesconto,
                 d.chkContaBancariaFavorecido, d.chkVisualizaNegociacaoPesoVivo,
                 d.chkSegmentarAcertoVivoDestino, d.chkNegociacaoPesoVivoLote,
                 d.chkAcertoPorIdadeAnimal, d.chkWorkflowTabelaPreco, d.btnIncluiFormaPagamento,
                 d.btnExcluiFormaPagamento, d.DBGrid_Pagamento})
            EXPECT_FALSE(habilitado(w)) << w->objectName().toStdString();
        // Locked as read-only rather than disabled, so it is missing from the list above.
        EXPECT_TRUE(somenteLeitura(d.edtNaturezaOperacao));
        for (QWidget* w : std::initializer_list<QWidget*>{
                 d.chkUtilizaIntegracaoNicePlanet, d.chkUtilizaFechamentoPrevisao,
                 d.chkInformarGuiaRecolhimento, d.edtNicePlanetApi, d.btnNicePlanetApi,
                 d.rgValidarCotaOC, d.chkAprovacaoPrecoAcimaWF, d.chkPrecoTabelaEspecieDifOC,
                 d.btnIncluiEspecie, d.chkUtilizaNotificacaoPropBloq, d.btnAutoTextoPropriedade,
                 d.chkAceiteNegociacaoFutura, d.btnAutoTextoAceite, d.rgExibicaoAssessor,
                 d.cbUnidadeCompra})
            EXPECT_TRUE(habilitado(w)) << w->objectName().toStdString();
        // Enabled is not enough for these: a text field could still refuse typing by being
        // read-only.
        for (QWidget* w : std::initializer_list<QWidget*>{
                 d.edtNicePlanetApi, d.edtAutoTextoPropriedade, d.memDestinatarios,
                 d.edtUrlCriptografia, d.edtUrlProcessoWeb, d.edtAutoTextoAceite, d.memTermoAceite})
            EXPECT_FALSE(somenteLeitura(w)) << w->objectName().toStdString();
        EXPECT_EQ(d.Q_Pagamento->recordCount(), 2);
        // Reads the text the grid shows, not the field, so the decimal comma, the two places and
        // the percent sign are part of the check.
        EXPECT_EQ(d.DBGrid_Pagamento->tableView()->model()->index(0, 4).data().toString(),
                  "60,00%");
        EXPECT_EQ(d.Q_Pagamento->fieldByName("Descrição").asString(), "A VISTA");

        // The three boxes stay editable and store their change.
        EXPECT_TRUE(clica(d.chkInformarGuiaRecolhimento));
        EXPECT_TRUE(clickButton(&d, "B_Grava"));
    });
    // Read from the table after the detail has closed, which shows that a box outside the locked
    // panel still reaches the stored row.
    EXPECT_EQ(gravado(1, "informar_guia_recolhimento"), db::Value(1));
}

// The counterpart of the stored row: the same general controls must be open, while those that
// depend on a switch start locked until the switch is turned on.
TEST_F(ParametroTest, NewRowUnlocksEverythingAndTheDestinationSplitFollowsLiveWeight) {
    auto lista = abreLista();
    // The new row is left unsaved, so the question about changed data has to find an answer ready.
    messages.answerWhen("Dados alterados", ui::MessageButton::No);
    naDetalhe(*lista, "B_Novo", [&](TF_ParametroDetalhe& d) {
        for (QWidget* w : std::initializer_list<QWidget*>{
                 d.cbEmpresa, d.cbEspecieTitulo, d.cbCategoriaEntrada, d.btnNaturezaOperacao,
                 d.chkProgramaBonus, d.chkVisualizaNegociacaoPesoVivo, d.btnIncluiFormaPagamento,
                 d.DBGrid_Pagamento})
            EXPECT_TRUE(habilitado(w)) << w->objectName().toStdString();
        EXPECT_FALSE(somenteLeitura(d.edtNaturezaOperacao));
        // Nice Planet is off in a new row; so are the notice and the acceptance.
        EXPECT_FALSE(habilitado(d.edtNicePlanetApi));
        EXPECT_FALSE(habilitado(d.btnNicePlanetApi));
        EXPECT_TRUE(somenteLeitura(d.memDestinatarios));
        EXPECT_TRUE(somenteLeitura(d.edtUrlCriptografia));
        // A locked text field also takes the button face colour; the test of switching off expects
        // the window colour once it is editable again.
        EXPECT_EQ(d.edtUrlCriptografia->color(), ui::colors::buttonFace());

        // The destination split is usable only while live-weight negotiation is ticked, so it is
        // tried before, with and after the tick.
        EXPECT_FALSE(habilitado(d.chkSegmentarAcertoVivoDestino));
        EXPECT_TRUE(clica(d.chkVisualizaNegociacaoPesoVivo));
        EXPECT_TRUE(habilitado(d.chkSegmentarAcertoVivoDestino));
        EXPECT_TRUE(clica(d.chkVisualizaNegociacaoPesoVivo));
        EXPECT_FALSE(habilitado(d.chkSegmentarAcertoVivoDestino));
        // One tick has to release both the API field and its search button.
        EXPECT_TRUE(clica(d.chkUtilizaIntegracaoNicePlanet));
        EXPECT_TRUE(habilitado(d.edtNicePlanetApi));
        EXPECT_FALSE(somenteLeitura(d.edtNicePlanetApi));
        EXPECT_TRUE(habilitado(d.btnNicePlanetApi));
    });
}

// One choice of the price check and the state it must leave. The flags refer, in order, to
// rgCotaAbateDataDigitacao, rgValidarCotaMetodo (enabled, then visible), lblFechamentoOrdemCompra,
// chkAprovacaoPrecoAcimaWF and TabSheet_EspecieNegociada.
struct CasoValidacao {
    int escolha;
    bool dataHabilitada, metodoHabilitado, metodoVisivel, rotuloVisivel, caixaVisivel, abaVisivel;
    const char* aprovacao;  // APROVACAO_PRECO_ACIMA_WF afterwards
};

// The cases run on one open detail and each starts from what the previous one left, so their order
// is part of the test. Choice 2 opens with approval "1", choice 1 sets it to "0", and going back
// to 2 must keep "0": the box returns but its old tick does not.
TEST_F(ParametroTest, PriceCheckChoiceSwitchesItsGroupsAndTheNegotiatedSpeciesTab) {
    const CasoValidacao casos[] = {
        // From the stored "Tabela de Preços" with automatic approval on.
        {2, true, false, false, true, true, true, "1"},
        {1, true, true, true, false, false, false, "0"},
        {2, true, false, false, true, true, true, "0"},
        {0, false, false, true, false, false, false, "0"},
    };
    auto lista = abreLista();
    naDetalhe(*lista, "B_Altera", [&](TF_ParametroDetalhe& d) {
        EXPECT_EQ(d.rgValidarCotaOC->itemIndex(), 2);
        // The first case checks the state the form loads with. A click there would test the
        // switching instead of the loading.
        bool primeiro = true;
        for (const CasoValidacao& c : casos) {
            SCOPED_TRACE(c.escolha);
            if (!primeiro) {
                // A failed ASSERT leaves only this lambda; the checks after naDetalhe still run.
                ASSERT_TRUE(focusOn(d.rgValidarCotaOC->button(c.escolha)));
                d.rgValidarCotaOC->button(c.escolha)->click();
            }
            primeiro = false;
            EXPECT_EQ(habilitado(d.rgCotaAbateDataDigitacao), c.dataHabilitada);
            EXPECT_EQ(habilitado(d.rgValidarCotaMetodo), c.metodoHabilitado);
            EXPECT_EQ(ui::visibleFlag(d.rgValidarCotaMetodo), c.metodoVisivel);
            EXPECT_EQ(ui::visibleFlag(d.lblFechamentoOrdemCompra), c.rotuloVisivel);
            EXPECT_EQ(ui::visibleFlag(d.chkAprovacaoPrecoAcimaWF), c.caixaVisivel);
            EXPECT_EQ(d.TabSheet_EspecieNegociada->tabVisible(), c.abaVisivel);
            // Read through the list's MainTable, the dataset the detail edits, so the change is
            // seen before anything is saved.
            EXPECT_EQ(lista->MainTable->fieldByName("APROVACAO_PRECO_ACIMA_WF").asString(),
                      c.aprovacao);
            // The label takes the place of the hidden method group: the same top, ten pixels
            // further right.
            if (c.rotuloVisivel) {
                EXPECT_EQ(d.lblFechamentoOrdemCompra->x(), d.rgValidarCotaMetodo->x() + 10);
                EXPECT_EQ(d.lblFechamentoOrdemCompra->y(), d.rgValidarCotaMetodo->y());
            }
        }
        EXPECT_TRUE(clickButton(&d, "B_Grava"));
    });
    EXPECT_EQ(messages.texts(), QStringList());
    // The last choice made is the one stored, together with the approval it had cleared.
    EXPECT_EQ(gravado(1, "validar_cota_oc"), db::Value(0));
    EXPECT_EQ(gravado(1, "aprovacao_preco_acima_wf"), db::Value(0));
}

// Works through three switches on three groups of fields and saves once at the end, so each
// clearing is checked first in the dataset and then in the table.
TEST_F(ParametroTest, SwitchingTheNoticeAndTheAcceptanceOffClearsTheirFields) {
    auto lista = abreLista();
    naDetalhe(*lista, "B_Altera", [&](TF_ParametroDetalhe& d) {
        db::Query& mt = *lista->MainTable;
        // The starting values matter: with the notice already off or its names empty, the clearing
        // below would prove nothing.
        EXPECT_TRUE(d.chkUtilizaNotificacaoPropBloq->isChecked());
        EXPECT_EQ(d.txtAutoTextoPropriedade->text(), "AVISO DE PROPRIEDADE BLOQUEADA");
        EXPECT_EQ(d.txtAutoTextoAceite->text(), "ACEITE DE MERCADO FUTURO");
        EXPECT_EQ(d.txtNicePlanetApi->text(), "NICE PLANET");

        // The page is brought to the front before its controls are used, as a user would have to
        // do.
        d.PageControl1->setActivePage(d.TabSheet_Notificacao);
        // Clicked three times in this block: off clears the fields, on again must not restore
        // them, and off once more leaves the state that is saved.
        EXPECT_TRUE(clica(d.chkUtilizaNotificacaoPropBloq));
        for (const char* c : {"ID_AUTO_TEXTO_PROPRIEDADE", "DESCRICAO_AUTO_TEXTO_PROP",
                              "EMAIL_DEST_BLOQ_PROPRIEDADE"})
            EXPECT_TRUE(mt.fieldByName(c).isNull()) << c;
        EXPECT_TRUE(somenteLeitura(d.edtAutoTextoPropriedade));
        EXPECT_TRUE(somenteLeitura(d.memDestinatarios));
        EXPECT_FALSE(habilitado(d.btnAutoTextoPropriedade));
        EXPECT_EQ(d.memDestinatarios->color(), ui::colors::buttonFace());
        // On again: editable, nothing comes back.
        EXPECT_TRUE(clica(d.chkUtilizaNotificacaoPropBloq));
        EXPECT_FALSE(somenteLeitura(d.memDestinatarios));
        EXPECT_EQ(d.memDestinatarios->color(), ui::colors::window());
        // The address list was wiped and not merely hidden, so switching on again starts from an
        // empty one.
        EXPECT_TRUE(mt.fieldByName("EMAIL_DEST_BLOQ_PROPRIEDADE").isNull());
        EXPECT_TRUE(clica(d.chkUtilizaNotificacaoPropBloq));

        d.PageControl1->setActivePage(d.TabSheet_MercadoFuturo);
        // The stored row has the acceptance on, so a single click turns it off.
        EXPECT_TRUE(clica(d.chkAceiteNegociacaoFutura));
        for (const char* c :
             {"URL_CRIPTOGRAFIA_ACEITE_OC", "URL_PROCESSO_WEB_ACEITE_OC", "ID_AUTO_TEXTO_ACEITE_OC",
              "NOME_AUTO_TEXTO_ACEITE_OC", "TERMO_DE_ACEITE"})
            EXPECT_TRUE(mt.fieldByName(c).isNull()) << c;
        for (QWidget* w : std::initializer_list<QWidget*>{d.edtUrlCriptografia, d.edtUrlProcessoWeb,
                                                          d.edtAutoTextoAceite, d.memTermoAceite})
            EXPECT_TRUE(somenteLeitura(w)) << w->objectName().toStdString();
        EXPECT_FALSE(habilitado(d.btnAutoTextoAceite));

        // This switch only disables its controls; nothing here expects the API to be cleared,
        // unlike the two switches above.
        EXPECT_TRUE(clica(d.chkUtilizaIntegracaoNicePlanet));
        EXPECT_FALSE(habilitado(d.edtNicePlanetApi));
        EXPECT_FALSE(habilitado(d.btnNicePlanetApi));
        EXPECT_FALSE(habilitado(d.txtNicePlanetApi));
        EXPECT_TRUE(clickButton(&d, "B_Grava"));
    });
    EXPECT_EQ(messages.texts(), QStringList());
    // Only columns of the parameter table are listed; the descriptions checked above come from
    // other rows and have no column of their own here.
    for (const char* c :
         {"id_auto_texto_propriedade", "email_dest_bloq_propriedade", "url_criptografia_aceite_oc",
          "url_processo_web_aceite_oc", "id_auto_texto_aceite_oc", "termo_de_aceite"})
        EXPECT_TRUE(gravado(1, c).isNull()) << c;
    // Switches that are off are stored as 0, while the fields they clear are stored as Null.
    EXPECT_EQ(gravado(1, "aceite_negociacao_futura"), db::Value(0));
    EXPECT_EQ(gravado(1, "utiliza_integracao_niceplanet"), db::Value(0));
    // Puts the list back on row 1, so the last switch is checked in the value the list itself
    // shows.
    posiciona(*lista, 1);
    EXPECT_EQ(lista->MainTable->fieldByName("UTILIZA_NOTIFICACAO_PROP_BLOQ").asString(), "0");
}

// Contrasts two kinds of lookup: the auto texts refuse an unknown code and hold the focus, while
// the API accepts it without a word. The steps share one open detail, so each begins with the
// codes left by the one before.
TEST_F(ParametroTest, AutoTextAndApiLookupsFillTheirNames) {
    auto lista = abreLista();
    messages.answerWhen("Dados alterados", ui::MessageButton::No);
    naDetalhe(*lista, "B_Altera", [&](TF_ParametroDetalhe& d) {
        db::Query& mt = *lista->MainTable;
        // A text of the other process is not found, and the focus stays.
        d.PageControl1->setActivePage(d.TabSheet_Notificacao);
        ASSERT_TRUE(typeInto(d.edtAutoTextoPropriedade, "2"));
        // False is the expected result: leaving the field runs the lookup, which fails and keeps
        // the focus where it was.
        EXPECT_FALSE(focusOn(d.memDestinatarios));
        EXPECT_EQ(messages.texts(),
                  QStringList{"Atenção! Auto Texto não localizado. Por favor verifique."});
        EXPECT_EQ(focusedName(), "edtAutoTextoPropriedade");
        // Emptied: the name goes too.
        ASSERT_TRUE(typeInto(d.edtAutoTextoPropriedade, ""));
        test::pressKey(Qt::Key_Delete);
        // An empty code is a valid exit, so the focus may move on this time.
        EXPECT_TRUE(focusOn(d.memDestinatarios));
        EXPECT_TRUE(mt.fieldByName("DESCRICAO_AUTO_TEXTO_PROP").isNull());
        // F3 opens the search of process 8 texts only.
        std::vector<std::string> oferecidos;
        // Prepared before F3 is pressed; oferecidos receives the rows the dialog offers, which
        // shows the filter as well as the choice.
        escolheNaPesquisa(1, &oferecidos);
        ASSERT_TRUE(focusOn(d.edtAutoTextoPropriedade));
        test::pressKey(Qt::Key_F3);
        EXPECT_EQ(oferecidos, std::vector<std::string>{"1"});
        EXPECT_EQ(mt.fieldByName("ID_AUTO_TEXTO_PROPRIEDADE").asString(), "1");
        EXPECT_EQ(d.txtAutoTextoPropriedade->text(), "AVISO DE PROPRIEDADE BLOQUEADA");

        // The acceptance text through its button: process 2 only.
        d.PageControl1->setActivePage(d.TabSheet_MercadoFuturo);
        // The same vector serves several searches, so it is emptied before each new one.
        oferecidos.clear();
        escolheNaPesquisa(2, &oferecidos);
        EXPECT_TRUE(clickButton(&d, "btnAutoTextoAceite"));
        EXPECT_EQ(oferecidos, std::vector<std::string>{"2"});
        EXPECT_EQ(mt.fieldByName("NOME_AUTO_TEXTO_ACEITE_OC").asString(),
                  "ACEITE DE MERCADO FUTURO");

        // The API, sorted by id; an unknown id leaves the name as it was, silently.
        oferecidos.clear();
        escolheNaPesquisa(2, &oferecidos);
        EXPECT_TRUE(clickButton(&d, "btnNicePlanetApi"));
        // Both rows are offered here, whereas each auto text search above offered a single one.
        EXPECT_EQ(oferecidos, (std::vector<std::string>{"1", "2"}));
        EXPECT_EQ(d.txtNicePlanetApi->text(), "MONITORAMENTO RESERVA");
        messages.clear();
        ASSERT_TRUE(typeInto(d.edtNicePlanetApi, "77"));
        // Leaving succeeds although no API has the id 77, so the code and the name beside it no
        // longer belong together.
        EXPECT_TRUE(focusOn(d.edtUrlCriptografia));
        EXPECT_EQ(messages.texts(), QStringList());
        EXPECT_EQ(d.txtNicePlanetApi->text(), "MONITORAMENTO RESERVA");
        // A cancelled search changes nothing.
        escolheNaPesquisa({});
        EXPECT_TRUE(clickButton(&d, "btnNicePlanetApi"));
        // 77 is the code typed before the search, so cancelling has neither restored the earlier
        // choice nor cleared the field.
        EXPECT_EQ(mt.fieldByName("NICEPLANET_ID_API").asString(), "77");
    });
}

// Choosing a nature in a new row does more than fill a field: the parameter row is stored, put
// back in edit and given a first template row. Refused codes must do none of this, so they are
// tried first.
TEST_F(ParametroTest, NatureLookupOfANewRowStoresItAndStartsTheTemplate) {
    auto lista = abreLista();
    naDetalhe(*lista, "B_Novo", [&](TF_ParametroDetalhe& d) {
        db::Query& mt = *lista->MainTable;
        // The signal is emitted by hand to stand for a user picking the first category.
        emit d.cbCategoriaEntrada->activated(0);
        // A code that names no nature, and zero, are refused; the focus stays.
        for (const char* codigo : {"9999", "0"}) {
            SCOPED_TRACE(codigo);
            messages.clear();
            ASSERT_TRUE(typeInto(d.edtNaturezaOperacao, codigo));
            EXPECT_FALSE(focusOn(d.chkProgramaBonus));
            EXPECT_EQ(messages.texts(), QStringList{"Esta Natureza não existe!"});
            EXPECT_EQ(focusedName(), "edtNaturezaOperacao");
        }
        // Still nothing stored under key 3, the key the new row is expected to get, so the
        // refusals came before any write.
        EXPECT_TRUE(gravado(3, "codigo_empresa").isNull());

        // The refusal of the last code is still recorded and would spoil the check for no messages
        // below.
        messages.clear();
        std::vector<std::string> oferecidos;
        escolheNaPesquisa(1101, &oferecidos);
        EXPECT_TRUE(clickButton(&d, "btnNaturezaOperacao"));
        EXPECT_EQ(messages.texts(), QStringList());
        EXPECT_EQ(oferecidos, (std::vector<std::string>{"1101", "1352"}));
        EXPECT_EQ(mt.fieldByName("Natureza Operacao").asString(), "COMPRA PARA INDUSTRIALIZACAO");
        // Stored at once, back in edit, with a template row started in the grid.
        EXPECT_EQ(gravado(3, "natureza_operacao_ct"), db::Value(1101));
        EXPECT_EQ(mt.state(), db::DataSetState::Edit);
        EXPECT_EQ(d.Q_Pagamento->state(), db::DataSetState::Insert);
        // The template row carries the key of the parameter row, which is why the parameter row
        // has to be stored before it.
        EXPECT_EQ(d.Q_Pagamento->fieldByName("ID_PARAMETRO_ORDEM_COMPRA_GADO").asFloat(),
                  mt.fieldByName("ID_PARAMETRO_ORDEM_COMPRA_GADO").asFloat());
        EXPECT_EQ(focusedName(), "DBGrid_Pagamento");
    });
    // Checked again after closing, which must not undo the write.
    EXPECT_EQ(gravado(3, "natureza_operacao_ct"), db::Value(1101));
}

// Two views are compared at each step: listadas for what the grid's query holds and
// especiesExcecao for what is stored. They must agree without the parameter row being saved.
TEST_F(ParametroTest, ExemptedSpeciesAreAddedAndRemovedForAllCompaniesAtOnce) {
    auto lista = abreLista();
    naDetalhe(*lista, "B_Altera", [&](TF_ParametroDetalhe& d) {
        EXPECT_TRUE(d.TabSheet_EspecieNegociada->tabVisible());
        d.PageControl1->setActivePage(d.TabSheet_EspecieNegociada);
        // Reads by row number and leaves the cursor alone, because deleting acts on the current
        // row.
        auto listadas = [&] {
            std::vector<std::string> v;
            db::Query& q = *d.Q_EspecieExcecao;
            for (int r = 0; r < q.rowCount(); ++r)
                v.push_back(q.valueAt(r, q.fieldByName("Código")).asString());
            return v;
        };
        EXPECT_EQ(listadas(), std::vector<std::string>{"5"});
        // Only active species that are not exempted yet are offered.
        std::vector<std::string> oferecidos;
        escolheNaPesquisa(2, &oferecidos);
        EXPECT_TRUE(clickButton(&d, "btnIncluiEspecie"));
        // Species 5 is missing from the offer because it is already exempted.
        EXPECT_EQ(oferecidos, (std::vector<std::string>{"1", "2"}));
        EXPECT_EQ(especiesExcecao(), (std::vector<std::string>{"2", "5"}));
        EXPECT_EQ(listadas(), (std::vector<std::string>{"2", "5"}));

        // Answering No must leave both species in place; the same question is given a Yes further
        // down.
        messages.answerWhen("Deseja excluir registro?", ui::MessageButton::No);
        EXPECT_TRUE(clickButton(&d, "btnExcluiEspecie"));
        EXPECT_EQ(especiesExcecao(), (std::vector<std::string>{"2", "5"}));
        // The list is "2", "5", so the last row is 5, and 2 must be the one that remains.
        d.Q_EspecieExcecao->last();
        messages.answerWhen("Deseja excluir registro?", ui::MessageButton::Yes);
        EXPECT_TRUE(clickButton(&d, "btnExcluiEspecie"));
        EXPECT_EQ(especiesExcecao(), std::vector<std::string>{"2"});
        EXPECT_EQ(listadas(), std::vector<std::string>{"2"});

        // Without the table price for other species the list is locked.
        EXPECT_TRUE(clica(d.chkPrecoTabelaEspecieDifOC));
        // Clearing the box locks both buttons but is not expected to empty the list.
        EXPECT_FALSE(habilitado(d.btnIncluiEspecie));
        EXPECT_FALSE(habilitado(d.btnExcluiEspecie));
        // The second click puts the box back as it was at the start.
        EXPECT_TRUE(clica(d.chkPrecoTabelaEspecieDifOC));
        EXPECT_TRUE(habilitado(d.btnIncluiEspecie));
    });
    // They stay, though the parameter row was not saved.
    EXPECT_EQ(especiesExcecao(), std::vector<std::string>{"2"});
}

// Here B_Altera opens the detail for viewing only. Controls that write at once matter most, since
// refusing the save alone would not stop them.
TEST_F(ParametroTest, WithoutTheUpdateRightTheDetailOnlyShowsTheRow) {
    // Set before the list opens, so that both screens start under these rights.
    session->setRights(0, 1, 0);
    auto lista = abreLista();
    naDetalhe(*lista, "B_Altera", [&](TF_ParametroDetalhe& d) {
        // Immediate writes are locked too: species, template, lookups.
        for (QWidget* w : std::initializer_list<QWidget*>{
                 d.B_Grava, d.B_Novo, d.btnIncluiEspecie, d.btnExcluiEspecie,
                 d.btnAutoTextoPropriedade, d.btnAutoTextoAceite, d.btnNicePlanetApi})
            EXPECT_FALSE(habilitado(w)) << w->objectName().toStdString();
        // The grid is a way in of its own, so it is locked besides the two buttons.
        EXPECT_TRUE(d.DBGrid_EspecieExcecao->readOnly());
        d.PageControl1->setActivePage(d.TabSheet_Notificacao);
        // The result of the click is not checked; what counts is that the box stays ticked.
        clica(d.chkUtilizaNotificacaoPropBloq);
        EXPECT_TRUE(d.chkUtilizaNotificacaoPropBloq->isChecked());
    });
    EXPECT_EQ(messages.texts(), QStringList()) << "closing asks nothing";
    // Turning the notice off would have cleared this code, so finding 1 shows that the click had
    // no effect.
    EXPECT_EQ(gravado(1, "id_auto_texto_propriedade"), db::Value(1));
    EXPECT_EQ(especiesExcecao(), std::vector<std::string>{"5"});
}

// Covers both ways a language reaches a screen: set before the forms are built, and changed while
// one of them is open.
TEST_F(ParametroTest, ScreensFollowTheActiveLanguage) {
    ui::translator().setLanguage(ui::English);
    auto lista = abreLista();
    EXPECT_EQ(lista->caption(), "Purchase Order Parameters");
    messages.answerWhen("Dados alterados", ui::MessageButton::No);
    naDetalhe(*lista, "B_Novo", [&](TF_ParametroDetalhe& d) {
        EXPECT_EQ(d.caption(), "Purchase Order Parameters Detail");
        EXPECT_EQ(d.btnIncluiFormaPagamento->caption(), "Add Payment Form");
        // Changed with the detail open, so texts already on screen have to be translated again.
        ui::translator().setLanguage(ui::Spanish);
        EXPECT_EQ(d.chkUtilizaNotificacaoPropBloq->text(),
                  "Utiliza Notificación Propiedad Bloqueada");
        EXPECT_EQ(d.B_Sair->caption(), "&Salir");
        // Back to Portuguese before the lambda ends, so that the question on closing matches the
        // text prepared above.
        ui::translator().setLanguage(ui::Portuguese);
    });
    // The translator is shared by the whole program. Repeating the reset here also covers a detail
    // that never opened, which would otherwise leave later tests in English.
    ui::translator().setLanguage(ui::Portuguese);
}

}  // namespace
}  // namespace zempo::parametro_test
