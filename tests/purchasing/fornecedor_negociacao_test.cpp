// The negotiation terms of an order on the detail: currency, freight and carrier, slaughter type
// and the responsible for a slaughter done for others, origin and weight kind.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/db/query.h"
#include "platform/ui/colors.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/pages.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/widgets.h"
#include "tests/purchasing/fornecedor_fixture.h"

namespace zempo::lista_oc_test {
namespace {

using db::Value;
using Detalhe = TF_OrdemCompraDetalhe;
using ui::MessageButton;

// Drives the order detail through its negotiation fields and compares what the screen shows, what
// it warns and whether an edit can be left. Most tests walk a table of cases: each stores a fresh
// order through ordem, opens it, types or clicks, reads the fields inside the callback and then
// discards the edit. Edits therefore do not carry over to the next case, while a third-party
// stock, once inserted, stays for the rest of the test. Rows must be in place before the screen
// opens, because the opening already acts on them, and a search's answer is queued before its
// button is clicked.
class NegociacaoDetalhe : public FornecedorTest {
protected:
    // Order o with these columns of ZEMPO_PEC.ORDEM_COMPRA_GADO set ("col = value, ...").
    void ordem(int o, const std::string& colunas = {}) {
        insere({o});
        // With an empty list the UPDATE would have nothing after SET and be invalid SQL, so the
        // order keeps what insere gave it. The text goes into the statement as written: callers
        // put their own quotes, as in "tipo_frete = 'C'", and only the order number is bound.
        if (!colunas.empty())
            executa("UPDATE zempo_pec.ordem_compra_gado SET " + colunas +
                        " WHERE id_ordem_compra_gado = :o",
                    {{"o", o}});
    }
    // A stock kept for rancher 101 as a third party.
    void estoqueDeTerceiro() {
        // The codes are fixed at 1, so a test calls this at most once. What ties the stock to the
        // rancher is id_entidade_relacionada = 101, the supplier the tests below type or rely on.
        executa(
            "INSERT INTO zempo_mat.almoxarifado (codigo_almoxarifado, codigo_empresa, descricao, "
            "terceiros, id_entidade_relacionada) VALUES (1, 1, 'ESTOQUE JOSE CARLOS', 2, 101)");
        // The address refers to the stock above through codigo_almoxarifado = 1, so the stock goes
        // in first and the two codes must change together.
        executa(
            "INSERT INTO zempo_mat.endereco_almoxarifado (id_endereco_almoxarifado, "
            "codigo_almoxarifado, descricao) VALUES (1, 1, 'CURRAL 1')");
    }
};

// A code with no description is not refused: for 3 and 9 the edit can still be left, no message
// appears and the description simply stays empty.
TEST_F(NegociacaoDetalhe, CurrencyDescriptionOnlyForTheConfiguredCurrencies) {
    const struct {
        const char* nome;
        const char* codigo;
        std::string descricao;
    } casos[] = {
        {"National", "1", "REAL"},
        {"Foreign", "2", "DOLAR"},
        {"NotConfigured", "3", ""},
        {"Unknown", "9", ""},
    };
    // Counts up before each use, so the four cases run on orders 1 to 4 and none reopens an order
    // that an earlier case touched.
    int o = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        ordem(++o);
        altera(o, [&](Detalhe& d) {
            EXPECT_TRUE(digitaESai(d, d.DBEdit4, c.codigo));
            EXPECT_EQ(texto(d, "Descrição Moeda"), c.descricao);
            descarta(d);
        });
    }
    // Checked once after the loop, so a message shown in any of the cases fails the test here.
    EXPECT_EQ(messages.texts(), QStringList());
}

// The choice is handed to the search dialog and the assertion then reads a description, not the
// code. It can only match if the chosen code was written to the order and looked up, as when
// currency 2 ends as "DOLAR".
TEST_F(NegociacaoDetalhe, NegotiationSearchesOfferTheirRowsAndLookTheChoiceUp) {
    const struct {
        const char* nome;
        const char* botao;
        Value escolha;
        std::vector<std::string> oferecidos;  // sorted
        const char* campo;
        std::string esperado;
    } casos[] = {
        {"Currency", "b_moeda", Value(2), {"1", "2"}, "Descrição Moeda", "DOLAR"},
        {"Carrier",
         "b_transportadora",
         Value(1),
         {"1"},
         "Razão Social Transportadora",
         "TRANSPORTES RAPIDO LTDA"},
        {"Origin",
         "b_destino_abate",
         Value("LIV"),
         {"LIV", "RAS"},
         "DESCRICAO_DESTINO_ABATE",
         "LIVRE"},
    };
    int o = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Freight 'C' is what enables the carrier's button; without it the "Carrier" case could
        // not open its search. The other two cases do not depend on it.
        ordem(++o, "tipo_frete = 'C'");
        std::vector<std::string> oferecidos;
        altera(o, [&](Detalhe& d) {
            // Queued before the click, because the button opens the dialog and the answer must
            // already be waiting. The codes of the offered rows are collected in oferecidos on the
            // way.
            escolheNaPesquisa(c.escolha, &oferecidos);
            EXPECT_TRUE(test::clickButton(&d, c.botao));
            EXPECT_EQ(texto(d, c.campo), c.esperado);
            descarta(d);
        });
        // The order of the rows in the dialog is not part of the check, so they are sorted to
        // match the sorted lists of the table.
        std::sort(oferecidos.begin(), oferecidos.end());
        EXPECT_EQ(oferecidos, c.oferecidos);
    }
    EXPECT_EQ(messages.texts(), QStringList());
}

// Only freight paid by the buyer names a carrier; the carrier's name follows its code.
TEST_F(NegociacaoDetalhe, FreightTypeDecidesTheCarrier) {
    const struct {
        const char* nome;
        std::string frete;  // stored TIPO_FRETE ("" none)
        int escolha;        // item clicked on the screen, -1 none
        bool editavel;
        std::string transportadora;
    } casos[] = {
        {"BuyerPays", "C", -1, true, "TRANSPORTES RAPIDO LTDA"},
        {"NoneSelected", "", -1, false, ""},
        {"SwitchedToProducer", "C", 1, false, ""},
        // The show already cleared the carrier of the producer's freight.
        {"SwitchedToBuyer", "P", 0, true, ""},
    };
    int o = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Every case stores carrier 1, whatever the freight, so an empty carrier on the screen
        // proves that it was cleared and not merely missing. An empty frete becomes an unquoted
        // NULL; 'C' and 'P' get their quotes here.
        ordem(++o, "sequencial_transportadora = 1, tipo_frete = " +
                       (c.frete.empty() ? std::string("NULL") : "'" + c.frete + "'"));
        altera(o, [&](Detalhe& d) {
            // With -1 nothing is clicked and the checks below see the state the opening produced.
            // Otherwise they see the state after the switch: item 1 is the producer's freight,
            // item 0 the buyer's.
            if (c.escolha >= 0) d.AdrockDBRadioGroup1->button(c.escolha)->click();
            EXPECT_EQ(d.DBEdit6->readOnly(), !c.editavel);
            EXPECT_EQ(d.b_transportadora->isEnabled(), c.editavel);
            // The colour has to follow the lock: a carrier edit that takes no typing is painted
            // like a button face, an editable one like a window.
            EXPECT_EQ(d.DBEdit6->color(),
                      c.editavel ? ui::colors::window() : ui::colors::buttonFace());
            EXPECT_EQ(texto(d, "Razão Social Transportadora"), c.transportadora);
            // Code and name go together. As the stored code is 1 in all cases, the expected code
            // is "1" where a name is expected and empty where the carrier was dropped.
            EXPECT_EQ(texto(d, "Código Transportadora"), c.transportadora.empty() ? "" : "1");
            descarta(d);
        });
    }
    EXPECT_EQ(messages.texts(), QStringList());
}

// An unknown carrier, 7, and an empty code both empty the name, and neither holds the focus back.
// Freight 'C' keeps the edit open for typing.
TEST_F(NegociacaoDetalhe, CarrierNameFollowsItsCode) {
    const struct {
        const char* codigo;
        std::string razaoSocial;
    } casos[] = {{"1", "TRANSPORTES RAPIDO LTDA"}, {"7", ""}, {"", ""}};
    int o = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo);
        ordem(++o, "tipo_frete = 'C'");
        altera(o, [&](Detalhe& d) {
            EXPECT_TRUE(digitaESai(d, d.DBEdit6, c.codigo));
            EXPECT_EQ(texto(d, "Razão Social Transportadora"), c.razaoSocial);
            descarta(d);
        });
    }
}

// The panel "Responsável Abate" shows exactly when the order's slaughter is by third parties,
// from the moment the order opens, and leaving the supplier's edit keeps it so.
TEST_F(NegociacaoDetalhe, ResponsiblePanelShowsExactlyForOthersFromTheOpening) {
    // Needed for the 'T' case: without this stock, leaving the supplier's edit is refused with a
    // warning, and the exit expected below would fail.
    estoqueDeTerceiro();
    const struct {
        const char* tipo;
        bool visivel;
    } casos[] = {{"P", false}, {"T", true}};
    int o = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipo);
        ordem(++o, std::string("tipo_abate = '") + c.tipo + "'");
        // Both flags start as the opposite of what is expected, so the checks after the callback
        // fail if the callback never ran.
        bool aberto = !c.visivel, depois = !c.visivel;
        altera(o, [&](Detalhe& d) {
            // Read before anything is typed, so it shows what the opening alone decided; depois
            // repeats the reading after the supplier's exit.
            aberto = ui::visibleFlag(d.PNL_ResponsavelAbate);
            EXPECT_TRUE(digitaESai(d, d.DBEdit2, "101"));
            depois = ui::visibleFlag(d.PNL_ResponsavelAbate);
            descarta(d);
        });
        EXPECT_EQ(aberto, c.visivel);
        EXPECT_EQ(depois, c.visivel);
    }
    EXPECT_EQ(messages.texts(), QStringList());
}

// "Terceiros" on a new order makes its supplier the responsible for the slaughter; an existing
// order keeps what it has. "Próprio" clears the responsible and hides its panel.
TEST_F(NegociacaoDetalhe, SlaughterForOthersDefaultsTheResponsibleOnANewOrderOnly) {
    estoqueDeTerceiro();
    ordem(1);
    std::vector<std::string> existente;
    altera(1, [&](Detalhe& d) {
        d.cxDBRadioGroup1->button(1)->click();
        // The order already exists, so the click changes the type to 'T' but leaves the
        // responsible empty, although the order has a supplier.
        existente = {texto(d, "TIPO_ABATE"), texto(d, "CODIGO_RESPONSAVEL_ABATE"),
                     texto(d, "RESPONSAVEL_ABATE")};
        EXPECT_TRUE(ui::visibleFlag(d.PNL_ResponsavelAbate));
        descarta(d);
    });
    EXPECT_EQ(existente, (std::vector<std::string>{"T", "", ""}));

    std::vector<std::string> terceiros, proprio;
    bool painelProprio = true;
    novo([&](Detalhe& d) {
        // The supplier comes before the slaughter type because the click copies the responsible
        // from it; here 101 becomes both the id and the code.
        EXPECT_TRUE(digitaESai(d, d.DBEdit2, "101"));
        d.cxDBRadioGroup1->button(1)->click();
        // Read between the two clicks, since the click on item 0 below empties the same fields
        // again.
        terceiros = {texto(d, "TIPO_ABATE"), texto(d, "ID_ENTIDADE_RESPONSAVEL_ABATE"),
                     texto(d, "CODIGO_RESPONSAVEL_ABATE"), texto(d, "RESPONSAVEL_ABATE")};
        EXPECT_TRUE(ui::visibleFlag(d.PNL_ResponsavelAbate));
        d.cxDBRadioGroup1->button(0)->click();
        proprio = {texto(d, "TIPO_ABATE"), texto(d, "ID_ENTIDADE_RESPONSAVEL_ABATE"),
                   texto(d, "CODIGO_RESPONSAVEL_ABATE"), texto(d, "RESPONSAVEL_ABATE")};
        painelProprio = ui::visibleFlag(d.PNL_ResponsavelAbate);
        descarta(d);
    });
    EXPECT_EQ(terceiros, (std::vector<std::string>{"T", "101", "101", "JOSE CARLOS MENEZES"}));
    EXPECT_EQ(proprio, (std::vector<std::string>{"P", "", "", ""}));
    EXPECT_FALSE(painelProprio);
    EXPECT_EQ(messages.texts(), QStringList());
}

// A slaughter for others needs a stock of the supplier kept as a third party's: without it the
// slaughter-type click and the supplier's exit warn (the type stays chosen).
TEST_F(NegociacaoDetalhe, SlaughterForOthersNeedsTheSuppliersThirdPartyStock) {
    // %1 takes the one word in which the two warnings differ: "Tipo" when the slaughter type is
    // clicked, "tipo" when the supplier's edit is left.
    const QString semEstoque =
        "Almoxarifado do %1 \"Estoque de Terceiro\" para o Pecuarista 101 - JOSE CARLOS MENEZES";
    // Returns true because a click leaves no edit, which lets it share the sai column with the
    // action that does try to move the focus.
    const auto clicaTerceiros = [](Detalhe& d) {
        d.cxDBRadioGroup1->button(1)->click();
        return true;
    };
    const struct {
        const char* nome;
        bool estoque;
        std::function<bool(Detalhe&)> acao;
        bool sai;  // the focus could move on
        QStringList mensagens;
    } casos[] = {
        {"ClickWithoutStock",
         false,
         clicaTerceiros,
         true,
         {"É Necessário Cadastrar um " + semEstoque.arg("Tipo")}},
        {"SupplierLeftWithoutStock",
         false,
         [](Detalhe& d) {
             // The type is set straight in the field and not by a click, so the one expected
             // warning comes from the supplier's exit alone.
             d.ConfiguraResponsavelAbate("T");
             d.MainTable->fieldByName("TIPO_ABATE").setAsString("T");
             return digitaESai(d, d.DBEdit2, "101");
         },
         false,
         {"É Necessário Cadastrar um " + semEstoque.arg("tipo")}},
        {"ClickWithStock", true, clicaTerceiros, true, {}},
    };
    int o = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // The stock is not removed afterwards, so the case that inserts it must stay last; a case
        // without stock placed after it would get no warning.
        if (c.estoque) estoqueDeTerceiro();
        ordem(++o);
        altera(o, [&](Detalhe& d) {
            // Drops whatever the opening showed, so that only messages caused by the action are
            // compared.
            messages.clear();
            EXPECT_EQ(c.acao(d), c.sai);
            EXPECT_EQ(messages.texts(), c.mensagens);
            for (const ui::Message& m : messages.shown())
                EXPECT_EQ(m.type, ui::MessageType::Warning);
            EXPECT_EQ(texto(d, "TIPO_ABATE"), "T");
            EXPECT_TRUE(ui::visibleFlag(d.PNL_ResponsavelAbate));
            descarta(d);
        });
    }
}

// The responsible entity itself must exist and be active (the supplier, 101, is).
TEST_F(NegociacaoDetalhe, SlaughterResponsibleIsLookedUpWhenLeft) {
    estoqueDeTerceiro();
    // The two refusals leave different data behind. Unknown 999 empties id, code and name, while
    // inactive 102 keeps all three filled; both hold the focus. An empty code is accepted and
    // clears the responsible.
    const struct {
        const char* nome;
        const char* codigo;
        QStringList mensagens;
        bool sai;
        std::vector<std::string> depois;  // id, code, name
    } casos[] = {
        {"Active", "103", {}, true, {"103", "103", "JOAO BATISTA ROCHA"}},
        {"Unknown", "999", {"Responsável não encontrado, ou não cadastrado"}, false, {"", "", ""}},
        {"InactiveResponsible",
         "102",
         {"Atenção! Esse Pecuarista encontra-se inativado no Sistema. Verificar o Cadastro de "
          "Entidades! "},
         false,
         {"102", "102", "JOSE CARLOS MENEZES"}},
        {"Empty", "", {}, true, {"", "", ""}},
    };
    int o = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Starting from responsible 101 makes each outcome visible: 103 has to replace it, and the
        // empty results show that it was really cleared.
        ordem(++o, "tipo_abate = 'T', id_entidade_responsavel_abate = 101");
        altera(o, [&](Detalhe& d) {
            messages.clear();
            d.ConfiguraResponsavelAbate("T");
            EXPECT_EQ(digitaESai(d, d.DBEDT_ResponsavelAbate, c.codigo), c.sai);
            EXPECT_EQ(messages.texts(), c.mensagens);
            EXPECT_EQ((std::vector<std::string>{texto(d, "ID_ENTIDADE_RESPONSAVEL_ABATE"),
                                                texto(d, "CODIGO_RESPONSAVEL_ABATE"),
                                                texto(d, "RESPONSAVEL_ABATE")}),
                      c.depois);
            descarta(d);
        });
    }
}

// The lookup is case-sensitive: "RAS" is found, "ras" is refused just like the inactive "INA". A
// refusal empties the code and description but keeps the stored id 3, whereas leaving the edit
// empty is accepted and clears the id as well.
TEST_F(NegociacaoDetalhe, OriginIsLookedUpAsTyped) {
    const struct {
        const char* nome;
        const char* sigla;
        QStringList mensagens;
        bool sai;
        // SIGLA, ID_DESTINO_ABATE, DESCRICAO_DESTINO_ABATE, RASTREADO, EXIGE_CONFERENCIA_ASSINATURA
        std::vector<std::string> depois;
        bool cartao;  // the signature-card panel shows
    } casos[] = {
        {"Traced", "RAS", {}, true, {"RAS", "1", "RASTREADO SISBOV", "1", "1"}, true},
        {"LowerCase",
         "ras",
         {"Sigla não cadastrada ou inativa!!"},
         false,
         {"", "3", "", "0", "0"},
         false},
        {"Inactive",
         "INA",
         {"Sigla não cadastrada ou inativa!!"},
         false,
         {"", "3", "", "0", "0"},
         false},
        {"Empty", "", {}, true, {"", "", "", "0", ""}, false},
    };
    int o = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        ordem(++o, "id_destino_abate = 3");
        altera(o, [&](Detalhe& d) {
            messages.clear();
            EXPECT_EQ(digitaESai(d, d.DBEdt_Procedencia, c.sigla), c.sai);
            EXPECT_EQ(messages.texts(), c.mensagens);
            EXPECT_EQ((std::vector<std::string>{texto(d, "SIGLA"), texto(d, "ID_DESTINO_ABATE"),
                                                texto(d, "DESCRICAO_DESTINO_ABATE"),
                                                texto(d, "RASTREADO"),
                                                texto(d, "EXIGE_CONFERENCIA_ASSINATURA")}),
                      c.depois);
            // The edit itself must agree with the SIGLA field, so after a refusal the typed text
            // is gone from the screen too.
            EXPECT_EQ(d.DBEdt_Procedencia->text().toStdString(), c.depois[0]);
            EXPECT_EQ(ui::visibleFlag(d.pnlCartaoAssinatura), c.cartao);
            descarta(d);
        });
    }
}

TEST_F(NegociacaoDetalhe, LiveWeightNegotiationShowsTheLotsLiveWeightPage) {
    ordem(1);
    std::vector<bool> paginas;
    altera(1, [&](Detalhe& d) {
        // Item 1 shows the page and item 0 hides it; going back to 1 checks that a hidden page can
        // return. The clicks 1, 0, 1 give true, false, true.
        for (int item : {1, 0, 1}) {
            d.cxDBRadioGroupNegociacao->button(item)->click();
            paginas.push_back(d.tabPrecosPesoVivo->tabVisible());
        }
        // Read after the last click, item 1, so "0" is the dead-weight value that a live-weight
        // negotiation leaves in the order.
        EXPECT_EQ(texto(d, "Peso Morto"), "0");
        descarta(d);
    });
    EXPECT_EQ(paginas, (std::vector<bool>{true, false, true}));
}

}  // namespace
}  // namespace zempo::lista_oc_test
