// The parties of an order on the detail's header: advisor, supplier, property and buyer codes
// checked when their edit is left, their searches, the price-list values a new property gives
// the items (stored with the order, dropped with it), and the supplier's signature card.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/db/format.h"
#include "platform/db/query.h"
#include "platform/ui/colors.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/widgets.h"
#include "tests/purchasing/fornecedor_fixture.h"

namespace zempo::lista_oc_test {
namespace {

using db::Value;
using Detalhe = TF_OrdemCompraDetalhe;
using ui::MessageButton;

// Types or searches the codes of an order's parties on the detail screen and checks which are
// accepted, what they fill in and what a refusal leaves behind. Each case inserts its own order,
// opens it, acts, reads the fields and usually discards the edit; the price-list tests instead
// leave by the exit or save button, to compare the screen with the stored rows. Settings, cards
// and dialog answers are prepared before the step that reads them. Messages are cleared between
// opening and acting where only the action's own messages count.
const QString kPecuaristaInativo =
    "Atenção! Esse Pecuarista encontra-se inativado no Sistema. Verificar o Cadastro de "
    "Entidades! ";
// Shown both for a property of another owner and for a code that does not exist, as the property
// cases below expect.
const QString kNaoPertence = "ATENÇÃO! A proriedade rural informada não pertence a este produtor.";

// An item of ten heads with its stored price-list value.
DetalheOrdemCompraTest::Item itemComPauta(int especie, double pauta) {
    // Only species and price-list value vary between callers. Members of Item not named here keep
    // their defaults.
    return {.especie = especie,
            .pesoMedio = 18,
            .valorArroba = 310,
            .valorPauta = pauta,
            .formaPagamento = "VI",
            .situacao = "O"};
}

using PartesDetalhe = FornecedorTest;

// Each party's code is looked up when its edit is left: accepted, it fills the order's fields;
// refused, its message is shown and the focus returns to the edit.
TEST_F(PartesDetalhe, PartyCodesAreAcceptedOrRefusedWhenLeft) {
    // The tests that use the buyer turn this setting on for company 1, and do so before the detail
    // is opened.
    executa(
        "UPDATE zempo_pec.parametro_ordem_compra_gado SET informar_comprador_oc = 1 "
        "WHERE codigo_empresa = 1");
    // The fields are read in this order, so the values in each case's depois must follow it: code,
    // name, owner id, rancher id, social security.
    const std::vector<const char*> fornecedor = {"Código Pecuarista", "Pecuarista",
                                                 "ID_ENTIDADE_PROPRIETARIO", "ID_PECUARISTA",
                                                 "PREVIDENCIA"};
    const std::vector<const char*> assessor = {"Código Assessor", "Assessor Pecuário"};
    const std::vector<const char*> comprador = {"Código Funcionário", "Comprador Ordem Compra"};
    const QString assessorInativo =
        "Atenção! Esse Assessor Pecuário encontra-se inativado no Sistema. Verificar o Cadastro "
        "de Entidades! ";
    // What a refusal leaves depends on the party and the reason. Inactive rancher 102 still fills
    // all fields; unknown 999 keeps the typed code but loses both ids, with the same message as an
    // inactive one; unknown buyer 99 is emptied altogether. Empty codes for advisor and buyer are
    // accepted.
    const struct {
        const char* nome;
        // A pointer to member, because the table is built before any detail exists; the loop
        // applies it to the opened screen with d.*c.edit.
        ui::DBEdit* Detalhe::*edit;
        const char* codigo;
        QStringList mensagens;
        bool sai;  // the focus may leave the edit
        // A reference to one of the three lists above, which therefore have to be declared before
        // the table and outlive it.
        const std::vector<const char*>& campos;
        std::vector<std::string> depois;
    } casos[] = {
        {"CompanyRancher",
         &Detalhe::DBEdit2,
         "104",
         {},
         true,
         fornecedor,
         {"104", "FAZENDAS REUNIDAS SA", "104", "104", "Contribuinte Individual"}},
        {"InactiveRancher",
         &Detalhe::DBEdit2,
         "102",
         {kPecuaristaInativo},
         false,
         fornecedor,
         {"102", "JOSE CARLOS MENEZES", "102", "102", "Não Informado"}},
        {"UnknownRancher",
         &Detalhe::DBEdit2,
         "999",
         {kPecuaristaInativo},
         false,
         fornecedor,
         {"999", "JOSE CARLOS MENEZES", "", "", "Não Informado"}},
        // Active but not related as a rancher: the name goes, the code stays.
        {"NotARancher",
         &Detalhe::DBEdit2,
         "103",
         {"O Código selecionado não é um pecuarista válido! "},
         false,
         fornecedor,
         {"103", "", "103", "103", "Não Informado"}},
        {"Advisor", &Detalhe::DBEdit1, "203", {}, true, assessor, {"203", "MARCOS ANTONIO SILVA"}},
        {"InactiveAdvisor",
         &Detalhe::DBEdit1,
         "202",
         {assessorInativo},
         false,
         assessor,
         {"202", "PAULO HENRIQUE ASSIS"}},
        // Active but no advisor: the code is emptied.
        {"NotAnAdvisor",
         &Detalhe::DBEdit1,
         "101",
         {"O Código selecionado não é um assessor valido! "},
         false,
         assessor,
         {"", ""}},
        {"NoAdvisor", &Detalhe::DBEdit1, "", {}, true, assessor, {"", ""}},
        {"Buyer", &Detalhe::DBEdit7, "7", {}, true, comprador, {"7", "CARLOS EDUARDO PRADO"}},
        {"UnknownBuyer",
         &Detalhe::DBEdit7,
         "99",
         {"O Código selecionado não é um Funcionário Comprador válido! "},
         false,
         comprador,
         {"", ""}},
        // The name is read before the entity is found inactive.
        {"BuyerOfAnInactiveEntity",
         &Detalhe::DBEdit7,
         "8",
         {"Atenção! Esse Comprador encontra-se inativado no Sistema. Verificar o Cadastro de "
          "Entidades! "},
         false,
         comprador,
         {"8", "MARIA APARECIDA LIMA"}},
        {"NoBuyer", &Detalhe::DBEdit7, "", {}, true, comprador, {"", ""}},
    };
    int ordem = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        insere({++ordem});
        altera(ordem, [&](Detalhe& d) {
            // The exact comparison below is about leaving the edit, so messages from the opening
            // are dropped first.
            messages.clear();
            EXPECT_EQ(digitaESai(d, d.*c.edit, c.codigo), c.sai);
            EXPECT_EQ(messages.texts(), c.mensagens);
            std::vector<std::string> depois;
            for (const char* campo : c.campos) depois.push_back(texto(d, campo));
            EXPECT_EQ(depois, c.depois);
            descarta(d);
        });
    }
}

TEST_F(PartesDetalhe, PropertyIsAcceptedOrRefusedWhenLeft) {
    // The three refused codes all end with the data of FAZENDA SANTA HELENA, even 999, which has
    // no property behind it: a refusal puts the order's own property back on the screen. Leaving
    // the edit empty is accepted; it clears the texts and sets the distances to 0.
    const struct {
        const char* nome;
        const char* codigo;
        QStringList mensagens;
        bool sai;
        // Description, city, UF, CAR, land and asphalt distances, total; route.
        std::vector<std::string> local;
        // Kept apart from local because it is read from the route's text control and not from a
        // field of the order.
        std::string roteiro;
    } casos[] = {
        // Unblocked after an old block; the plant's road distances replace the registered ones.
        {"OtherState",
         "302",
         {},
         true,
         {"FAZENDA BOA VISTA", "ARAGUAÍNA", "TO", "TO-1702109-AB12", "42", "310", "352"},
         "BR-153 KM 112, ENTRADA A DIREITA"},
        {"ApprovedBlock",
         "304",
         {},
         true,
         {"FAZENDA LIBERADA", "GUAÍRA", "SP", "", "0", "0", "0"},
         ""},
        {"Blocked",
         "303",
         {"Atenção! Propriedade Rural Bloqueada!\rMotivo: EMBARGO AMBIENTAL"},
         false,
         {"FAZENDA SANTA HELENA", "GUAÍRA", "SP", "", "0", "0", "0"},
         ""},
        {"OtherOwner",
         "305",
         {kNaoPertence},
         false,
         {"FAZENDA SANTA HELENA", "GUAÍRA", "SP", "", "0", "0", "0"},
         ""},
        {"Unknown",
         "999",
         {kNaoPertence},
         false,
         {"FAZENDA SANTA HELENA", "GUAÍRA", "SP", "", "0", "0", "0"},
         ""},
        {"Empty", "", {}, true, {"", "", "", "", "0", "0", "0"}, ""},
    };
    int ordem = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        insere({++ordem});
        altera(ordem, [&](Detalhe& d) {
            messages.clear();
            EXPECT_EQ(digitaESai(d, d.DBEdit3, c.codigo), c.sai);
            EXPECT_EQ(messages.texts(), c.mensagens);
            for (const ui::Message& m : messages.shown()) EXPECT_EQ(m.title, "Atenção");
            // Must be listed in the order of the table's local values. The total is the sum of the
            // two distances: for property 302, 42 of land and 310 of asphalt give 352.
            const std::vector<std::string> local = {texto(d, "Propriedade Rural"),
                                                    texto(d, "Cidade"),
                                                    texto(d, "UF"),
                                                    texto(d, "NUMERO_CAR"),
                                                    texto(d, "Distância Terra"),
                                                    texto(d, "Distância Asfalto"),
                                                    texto(d, "Distância Total")};
            EXPECT_EQ(local, c.local);
            EXPECT_EQ(d.cxDBRoteiro->toPlainText().toStdString(), c.roteiro);
            descarta(d);
        });
    }
}

// A new property's state gives the items its price-list values. They live in the items' cache
// (also when the items are read again) until the order is saved; an order that is not saved
// leaves the items as they are stored.
TEST_F(PartesDetalhe, NewPropertyRewritesTheItemsPriceListValuesWithTheOrder) {
    // The close question decides for both items and the order together. Yes stores the new values
    // 250 and 0; No leaves the stored 300 and 280.
    const struct {
        const char* nome;
        MessageButton fecha;  // the answer to the close question
        double boi, vaca;     // stored afterwards
    } casos[] = {
        {"Saved", MessageButton::Yes, 250, 0},
        {"Discarded", MessageButton::No, 300, 280},
    };
    int ordem = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        insere({++ordem});
        // Item numbers are built from the order's number, 11 and 12 for order 1, 21 and 22 for
        // order 2, so the two cases do not collide.
        insereItem(ordem * 10 + 1, ordem, itemComPauta(1, 300));
        insereItem(ordem * 10 + 2, ordem, itemComPauta(2, 280));
        const int boi = ordem * 10 + 1, vaca = ordem * 10 + 2;
        // Set before the detail opens, because the question comes up inside the callback when the
        // exit button is clicked.
        messages.answerWhen("Dados alterados", c.fecha);
        altera(ordem, [&](Detalhe& d) {
            // Property 302 lies in another state, TO, which is what triggers the new values: 250
            // for the item of species 1 and 0 for the one of species 2.
            EXPECT_TRUE(digitaESai(d, d.DBEdit3, "302"));
            EXPECT_EQ(pautaNaTela(d, boi).asFloat(), 250);
            EXPECT_EQ(pautaNaTela(d, vaca).asFloat(), 0);
            // Screen and database differ on purpose at this point: the item shows 250 while the
            // stored row still has 300.
            EXPECT_EQ(pautaGravada(boi).asFloat(), 300);
            // Reading the items again keeps what is still to be saved.
            d.AtivaQuery();
            EXPECT_EQ(pautaNaTela(d, boi).asFloat(), 250);
            EXPECT_EQ(pautaNaTela(d, vaca).asFloat(), 0);
            // Reading the items again must not write them either, so the second item still has 280
            // in the database while the screen shows 0.
            EXPECT_EQ(pautaGravada(vaca).asFloat(), 280);
            EXPECT_TRUE(test::clickButton(&d, "B_Sair"));
        });
        // Exactly one question is expected, so a warning from the new property or a second prompt
        // would fail here. The list is then cleared for the next case.
        EXPECT_EQ(messages.texts(), QStringList{"Dados alterados. Deseja gravar o registro?"});
        messages.clear();
        EXPECT_EQ(pautaGravada(boi).asFloat(), c.boi);
        EXPECT_EQ(pautaGravada(vaca).asFloat(), c.vaca);
        // The property shares the fate of the items: 302 when the order was saved, otherwise the
        // 301 it was inserted with.
        EXPECT_EQ(valor("SELECT id_propriedade_rural FROM zempo_pec.ordem_compra_gado "
                        "WHERE id_ordem_compra_gado = :o",
                        {{"o", ordem}})
                      .asInteger(),
                  c.fecha == MessageButton::Yes ? 302 : 301);
    }
}

// Typing 301, the property the order already has, must not count as a change. The item's 123
// survives both the exit from the edit and the save.
TEST_F(PartesDetalhe, SamePropertyAgainRewritesNothing) {
    insere({1});
    insereItem(11, 1, itemComPauta(1, 123));
    altera(1, [&](Detalhe& d) {
        EXPECT_TRUE(digitaESai(d, d.DBEdit3, "301"));
        // Nothing waiting in the items' cache means the save below has no item to write.
        EXPECT_FALSE(d.Q_Item_Ordem_Compra_Gado->updatesPending());
        EXPECT_EQ(pautaNaTela(d, 11).asFloat(), 123);
        EXPECT_TRUE(test::clickButton(&d, "B_Grava"));
    });
    EXPECT_EQ(messages.texts(), QStringList());
    EXPECT_EQ(pautaGravada(11).asFloat(), 123);
}

// Each search offers what its lookup accepts and writes the chosen code, which is then looked
// up as if typed.
TEST_F(PartesDetalhe, SearchesOfferTheirRowsAndLookTheChoiceUp) {
    // The "Buyer" case needs this setting, and it has to be on before the first detail opens.
    executa(
        "UPDATE zempo_pec.parametro_ordem_compra_gado SET informar_comprador_oc = 1 "
        "WHERE codigo_empresa = 1");
    // Being offered is not the same as being accepted: advisor 202 and supplier 102 appear in the
    // lists, although typing their codes is refused because they are inactive. The chosen codes
    // are ones the lookup takes, so no message is expected.
    const struct {
        const char* nome;
        const char* botao;
        Value escolha;
        std::vector<std::string> oferecidos;  // sorted; none checked for the older dialog
        const char* campo;
        std::string esperado;
    } casos[] = {
        {"Advisor",
         "SpeedButton12",
         Value(203),
         {"201", "202", "203"},
         "Assessor Pecuário",
         "MARCOS ANTONIO SILVA"},
        {"Supplier",
         "SpeedButton9",
         Value(104),
         {"101", "102", "104"},
         "Pecuarista",
         "FAZENDAS REUNIDAS SA"},
        // Rancher 101's properties without a block in force.
        {"Property",
         "SpeedButton10",
         Value(302),
         {"301", "302"},
         "Propriedade Rural",
         "FAZENDA BOA VISTA"},
        {"Buyer", "SpeedButton14", Value(7), {}, "Comprador Ordem Compra", "CARLOS EDUARDO PRADO"},
    };
    int ordem = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        insere({++ordem});
        std::vector<std::string> oferecidos;
        altera(ordem, [&](Detalhe& d) {
            messages.clear();
            // An empty list marks the search that uses the older dialog. It is answered by its own
            // helper, which collects no rows, so oferecidos stays empty and still equals the
            // table.
            if (c.oferecidos.empty())
                escolheNaPesquisaAntiga(c.escolha, 2);
            else
                escolheNaPesquisa(c.escolha, &oferecidos);
            EXPECT_TRUE(test::clickButton(&d, c.botao));
            // No answer may be left in the queue: this proves that the button really opened the
            // dialog the answer was meant for.
            EXPECT_EQ(modal.pending(), 0);
            EXPECT_EQ(texto(d, c.campo), c.esperado);
            descarta(d);
        });
        // Sorted because the order in which the dialog lists its rows is not part of the check.
        std::sort(oferecidos.begin(), oferecidos.end());
        EXPECT_EQ(oferecidos, c.oferecidos);
        EXPECT_EQ(messages.texts(), QStringList());
    }
}

// Looks into the buyer's search dialog itself, whose rows the previous test does not compare, and
// leaves it by cancelling.
TEST_F(PartesDetalhe, BuyerSearchListsEmployeesStillEmployed) {
    executa(
        "UPDATE zempo_pec.parametro_ordem_compra_gado SET informar_comprador_oc = 1 "
        "WHERE codigo_empresa = 1");
    insere({1});
    std::vector<std::string> nomes;
    altera(1, [&](Detalhe& d) {
        // Queued before the click, as the handler runs on the dialog that the button opens.
        modal.next([&](ui::Form& f) {
            auto* p = dynamic_cast<TF_PesquisaGlobal*>(&f);
            // A failed ASSERT returns from this lambda only, which keeps the cast pointer from
            // being used when it is null; the test itself goes on and is reported as failed.
            ASSERT_NE(p, nullptr);
            db::Query& q = *p->Query;
            // Takes the first column of each row as the name, so the check depends on the name
            // staying first in the query.
            for (int r = 0; r < q.rowCount(); ++r)
                nomes.push_back(q.valueAt(r, q.field(0)).asString());
            EXPECT_TRUE(test::clickButton(p, "B_Cancela"));
        });
        EXPECT_TRUE(test::clickButton(&d, "SpeedButton14"));
        // Cancelling must write no buyer, so the code is still empty.
        EXPECT_EQ(texto(d, "Código Funcionário"), "");
        descarta(d);
    });
    std::sort(nomes.begin(), nomes.end());
    // MARIA APARECIDA LIMA is listed although her code, 8, is refused when typed because the
    // entity is inactive: the list goes by employment, not by the state of the entity.
    EXPECT_EQ(nomes, (std::vector<std::string>{"CARLOS EDUARDO PRADO", "MARIA APARECIDA LIMA"}));
}

// The card panel follows the origin's demand and the supplier's latest card; the tool button
// that shows the card appears right after "&Sair" only when a card is attached.
TEST_F(PartesDetalhe, SignatureCardStateOfTheSupplier) {
    // Counted from today, so the card has been expired for five days whenever the test runs.
    const double vigencia = hoje - 5;
    // "LatestDecides" has a card without a validity date followed by an expired one. The older
    // card alone would give the green state of "Attached"; the expected red shows that it no
    // longer counts.
    const struct {
        const char* nome;
        int destino;                   // 1 demands the card, 3 does not
        std::vector<Value> vigencias;  // cards, oldest first (Null: no validity date)
        bool painel;
        QColor cor;
        QString texto;
        bool botao;
    } casos[] = {
        {"NotDemanded", 3, {Value()}, false, QColor(), "", false},
        {"NoCard",
         1,
         {},
         true,
         Qt::red,
         "Cartão de Assinatura não Anexado no Cadastro de Pecuarista",
         false},
        {"Expired",
         1,
         {Value::date(vigencia)},
         true,
         Qt::red,
         "Cartão de Assinatura Expirado em " + QString::fromStdString(db::dateToStr(vigencia)),
         false},
        {"Attached", 1, {Value()}, true, QColor(0, 185, 0), "Cartão de Assinatura Anexado", true},
        {"LatestDecides",
         1,
         {Value(), Value::date(vigencia)},
         true,
         Qt::red,
         "Cartão de Assinatura Expirado em " + QString::fromStdString(db::dateToStr(vigencia)),
         false},
    };
    int ordem = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // All cards hang on rancher 101, so those of the previous case must go or they would
        // decide this one; it also frees the ids, which start again at 1.
        executa("DELETE FROM zempo_pec.pecuarista_assinatura");
        int cartao = 0;
        for (const Value& v : c.vigencias) {
            ++cartao;
            // The inclusion date grows with the id: card 1 is dated 19 days ago and card 2 18 days
            // ago. The last entry of vigencias is therefore the latest card.
            executa(
                "INSERT INTO zempo_pec.pecuarista_assinatura (id_pecuarista_assinatura, "
                "id_pecuarista, data_inclusao, data_vigencia, cartao_assinatura_nome) VALUES "
                "(:id, 101, TRUNC(SYSDATE) - 20 + :id, :vigencia, 'cartao.pdf')",
                {{"id", cartao}, {"vigencia", v}});
        }
        insere({++ordem});
        // Stored before the detail opens, because the panel is checked as the opening leaves it,
        // with nothing typed.
        executa(
            "UPDATE zempo_pec.ordem_compra_gado SET id_destino_abate = :d "
            "WHERE id_ordem_compra_gado = :o",
            {{"d", c.destino}, {"o", ordem}});
        altera(ordem, [&](Detalhe& d) {
            EXPECT_EQ(ui::visibleFlag(d.pnlCartaoAssinatura), c.painel);
            // Colour and caption say something only while the panel shows; "NotDemanded" carries
            // placeholders for both, which are not compared.
            if (c.painel) {
                EXPECT_EQ(d.pnlCartaoAssinatura->color(), c.cor);
                EXPECT_EQ(d.lblCartaoAssinatura->caption(), c.texto);
            }
            EXPECT_EQ(ui::visibleFlag(d.bVisualizarCartaoAssinatura), c.botao);
            if (c.botao) {
                // Lays the tool bar out first, so that the positions compared next take the newly
                // shown button into account. It must start exactly where B_Sair ends.
                d.ToolBar1->arrange();
                EXPECT_EQ(d.bVisualizarCartaoAssinatura->x(), d.B_Sair->x() + d.B_Sair->width());
            }
            descarta(d);
        });
    }
    EXPECT_EQ(messages.texts(), QStringList());
}

}  // namespace
}  // namespace zempo::lista_oc_test
