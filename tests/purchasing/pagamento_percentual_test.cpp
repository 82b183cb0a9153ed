// Payment forms of an order: the percentages of cash and term forms against the order's stored
// total, a new order stored before its first payment row, empty rows dropped, deletions
// written at once, and no change to the payment forms of an invoiced order.
#include <gtest/gtest.h>

#include <vector>

#include "platform/db/query.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/menu.h"
#include "tests/purchasing/pagamento_fixture.h"

namespace zempo::lista_oc_test {
namespace {

using db::Value;
using test::clickButton;

const QString kSoma = "Soma do Percentual não deve ultrapassar 100%";
const QString kNecessario = "Atenção, Percentual é um campo necessário";

using Percentuais = PagamentoTest;

// Days of the test's payment conditions.
int diasDe(int codigo) {
    return codigo == 1 ? 0 : codigo == 4 ? 60 : 30;
}

TEST_F(Percentuais, CashAndTermFormsAddUpToAtMostAHundred) {
    struct Gravada {
        int id;
        int codigo;
        double percentual;
    };
    const struct {
        const char* nome;
        std::vector<Gravada> gravadas;
        int alterada;                   // condition of the stored row edited; 0: a new row
        int codigo;                     // condition of the new row
        std::vector<Value> tentativas;  // percentages typed one after the other
        bool aceita;                    // the last one is stored
        QStringList mensagens;
        std::vector<std::string> depois;
    } casos[] = {
        {"FirstFormCash", {}, 0, 1, {100}, true, {}, {"1:100:VI:+0"}},
        {"TermFormCompletesTheCash",
         {{1, 1, 40}},
         0,
         2,
         {60},
         true,
         {},
         {"1:40:VI:+0", "2:60:PR:+30"}},
        {"SixtyPlusFifty", {{1, 1, 60}}, 0, 2, {50}, false, {kSoma}, {"1:60:VI:+0"}},
        {"ThirdsAddUpToExactlyAHundred",
         {{1, 2, 33.33}, {2, 4, 33.33}},
         0,
         3,
         {33.34},
         true,
         {},
         {"2:33.33:PR:+30", "3:33.34:PR:+30", "4:33.33:PR:+60"}},
        {"AboveAHundredAlone", {}, 0, 1, {100.5}, false, {"> 100", kSoma}, {}},
        {"ZeroPercent", {}, 0, 4, {0}, false, {kNecessario}, {}},
        {"NoPercent", {}, 0, 4, {Value()}, false, {kNecessario}, {}},
        {"RefusedThenCorrected",
         {{1, 1, 60}},
         0,
         2,
         {50, 40},
         true,
         {kSoma},
         {"1:60:VI:+0", "2:40:PR:+30"}},
        {"EditFortyToSixtyOverAStoredHundred",
         {{1, 1, 40}, {2, 2, 60}},
         1,
         0,
         {60},
         false,
         {kSoma},
         {"1:40:VI:+0", "2:60:PR:+30"}},
        {"EditFortyToSixtyThenBackToForty",
         {{1, 1, 40}, {2, 2, 60}},
         1,
         0,
         {60, 40},
         true,
         {kSoma},
         {"1:40:VI:+0", "2:60:PR:+30"}},
        {"EditSixtyToThirty",
         {{1, 1, 40}, {2, 2, 60}},
         2,
         0,
         {30},
         true,
         {},
         {"1:40:VI:+0", "2:30:PR:+30"}},
    };
    int ordem = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        insere({++ordem});
        for (const Gravada& g : c.gravadas)
            insereForma(ordem * 10 + g.id, ordem, g.codigo, g.percentual, diasDe(g.codigo));
        messages.clear();
        altera(ordem, [&](TF_OrdemCompraDetalhe& d) {
            db::Query& q = *d.Q_Forma_Pagamento;
            bool aceita = false;
            if (c.alterada == 0) {
                EXPECT_TRUE(clickButton(&d, "SpeedButton15"));
                EXPECT_EQ(q.state(), db::DataSetState::Insert);
            } else {
                ASSERT_TRUE(q.locate("Código", Value(c.alterada)));
                EXPECT_TRUE(test::focusOn(d.DBGrid14));
                EXPECT_EQ(q.state(), db::DataSetState::Edit);
            }
            for (size_t i = 0; i < c.tentativas.size(); ++i) {
                const bool primeira = i == 0 && c.alterada == 0;
                aceita = preenche(d, primeira ? Value(c.codigo) : Value(),
                                  primeira ? Value("DUP") : Value(), c.tentativas[i]);
            }
            EXPECT_EQ(aceita, c.aceita);
            if (!aceita) q.cancel();
        });
        EXPECT_EQ(messages.texts(), c.mensagens);
        EXPECT_EQ(formas(ordem), c.depois);
    }
}

// Adding a payment form to an order being inserted saves the order first, whether the row is
// started by the add button or by entering the empty grid; the order stays in edit.
TEST_F(Percentuais, NewOrderIsStoredBeforeItsFirstPaymentRow) {
    const struct {
        const char* nome;
        bool pelaGrade;
    } casos[] = {{"AddButton", false}, {"EnteringTheGrid", true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        executa("DELETE FROM zempo_pec.forma_pagamento_ordem_compra");
        executa("DELETE FROM zempo_pec.ordem_compra_gado");
        double numero = 0;
        novo([&](TF_OrdemCompraDetalhe& d) {
            db::Query& ordem = *d.MainTable;
            numero = ordem.fieldByName("Número Ordem Compra").asFloat();
            ordem.fieldByName("Código Pecuarista").setAsInteger(101);
            ordem.fieldByName("ID_ENTIDADE_PROPRIETARIO").setAsInteger(101);
            ordem.fieldByName("ID_PROPRIEDADE_RURAL").setAsInteger(301);
            if (c.pelaGrade)
                EXPECT_TRUE(test::focusOn(d.DBGrid14));
            else
                EXPECT_TRUE(clickButton(&d, "SpeedButton15"));
            EXPECT_EQ(d.Q_Forma_Pagamento->fieldByName("ID_ORDEM_COMPRA_GADO").asFloat(), numero);
            // The button stores the order at once; a row started in the grid, when it posts.
            EXPECT_EQ(conta("SELECT COUNT(*) FROM zempo_pec.ordem_compra_gado"),
                      c.pelaGrade ? 0 : 1);
            EXPECT_TRUE(preenche(d, 2, "DUP", 100));
            EXPECT_EQ(ordem.state(), db::DataSetState::Edit);
            EXPECT_EQ(d.Q_Forma_Pagamento->recordCount(), 1);
        });
        EXPECT_EQ(messages.texts(), QStringList());
        EXPECT_EQ(conta("SELECT COUNT(*) FROM zempo_pec.ordem_compra_gado"), 1);
        EXPECT_EQ(formas(static_cast<int>(numero)), std::vector<std::string>{"2:100:PR:+30"});
    }
}

// Entering the grid of an order without payment forms starts a row at once, keyed from the
// sequence; a row left with neither condition nor percentage is dropped when it posts.
TEST_F(Percentuais, EmptyGridStartsARowAndAnEmptyRowIsDropped) {
    insere({1});
    altera(1, [&](TF_OrdemCompraDetalhe& d) {
        db::Query& q = *d.Q_Forma_Pagamento;
        EXPECT_TRUE(test::focusOn(d.DBGrid14));
        EXPECT_EQ(q.state(), db::DataSetState::Insert);
        EXPECT_GE(q.fieldByName("ID_FORMA_PAGAMEN_ORDEM_COMPRA").asInteger(), 1000);
        EXPECT_EQ(q.fieldByName("ID_ORDEM_COMPRA_GADO").asInteger(), 1);
        EXPECT_EQ(d.DBGrid14->selectedIndex(), 0);
        preenche(d, Value(), "DUP", Value());
        EXPECT_EQ(q.recordCount(), 0);
        EXPECT_FALSE(q.updatesPending());
    });
    EXPECT_EQ(messages.texts(), QStringList());
    EXPECT_TRUE(formas(1).empty());
}

// Deleting a payment form (button or pop-up entry) writes the deletion at once, while the
// order may still be changed.
TEST_F(Percentuais, DeletionIsStoredAtOnceWhileTheOrderMayChange) {
    const struct {
        const char* nome;
        const char* situacao;
        bool peloMenu;
        QStringList mensagens;
        std::vector<std::string> depois;
    } casos[] = {
        {"ButtonOnAPendingOrder", "PE", false, {}, {"2:60:PR:+30"}},
        {"MenuOnAPendingOrder", "PE", true, {}, {"2:60:PR:+30"}},
        {"CancelledOrder",
         "CA",
         true,
         {"ATENÇÃO! Operação não permitida! Esta Ordem de Compra está Cancelada!"},
         {"1:40:VI:+0", "2:60:PR:+30"}},
    };
    int ordem = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        insere({++ordem, c.situacao});
        insereForma(ordem * 10 + 1, ordem, 1, 40);
        insereForma(ordem * 10 + 2, ordem, 2, 60, 30);
        messages.clear();
        altera(ordem, [&](TF_OrdemCompraDetalhe& d) {
            ASSERT_TRUE(d.Q_Forma_Pagamento->locate("Código", Value(1)));
            if (c.peloMenu)
                d.Exclui5->click();
            else
                EXPECT_TRUE(clickButton(&d, "SpeedButton16"));
            // Stored before the screen closes.
            EXPECT_EQ(formas(ordem), c.depois);
        });
        EXPECT_EQ(messages.texts(), c.mensagens);
        EXPECT_EQ(formas(ordem), c.depois);
    }
}

// Once a lot of the order has a closed settlement, a payment row is refused and its changes
// are dropped.
TEST_F(Percentuais, InvoicedOrderRefusesChangesToItsPaymentForms) {
    insere({1});
    insereLote(10, 1);
    insereForma(11, 1, 1, 40);
    altera(1, [&](TF_OrdemCompraDetalhe& d) {
        db::Query& q = *d.Q_Forma_Pagamento;
        // The settlement is closed while the order is on screen.
        insereAcerto(50, 1, 10, 1);
        EXPECT_TRUE(test::focusOn(d.DBGrid14));
        EXPECT_TRUE(preenche(d, Value(), Value(), 50));
        EXPECT_EQ(q.fieldByName("Percentual").asFloat(), 40) << "the change is dropped";
    });
    EXPECT_EQ(messages.texts(),
              QStringList{"Operação não Permitida!\r\nOrdem de Compra Faturada!"});
    EXPECT_EQ(formas(1), std::vector<std::string>{"1:40:VI:+0"});
}

}  // namespace
}  // namespace zempo::lista_oc_test
