// The payment-form template of a parameter row: rows written as soon as they are posted, the
// parent row stored first, the percentage checks against the stored total, the column lookups
// of the grid, and the deletion with its question.
#include <gtest/gtest.h>

#include <functional>

#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/menu.h"
#include "tests/purchasing/parametro_fixture.h"

namespace zempo::parametro_test {
namespace {

using test::clickButton;
using test::pressKey;

// Shares one state, the key of the new parameter row, between the helpers and the tests.
// comModeloNovo sets it before it calls fn, and the tests use it to read the stored template, also
// after the detail has closed. fn receives the template query with its first row still being
// inserted, so a test either posts that row with posta or cancels it before it uses inclui.
class ModeloTest : public ParametroTest {
protected:
    // A new parameter row of company 3 with its entry category; fn runs on the detail after the
    // first template row was added (which stores the parameter row).
    void comModeloNovo(const std::function<void(TF_ParametroDetalhe&, db::Query& modelo)>& fn) {
        auto lista = abreLista();
        naDetalhe(*lista, "B_Novo", [&](TF_ParametroDetalhe& d) {
            emit d.cbCategoriaEntrada->activated(0);
            EXPECT_TRUE(clickButton(&d, "btnIncluiFormaPagamento"));
            id = gravado(3, "id_parametro_ordem_compra_gado").asFloat();
            EXPECT_GT(id, 0) << "the parameter row is stored before its first template row";
            // Storing the parameter row ends its insertion. It has to be back in edit so that the
            // user can go on filling in the detail.
            EXPECT_EQ(lista->MainTable->state(), db::DataSetState::Edit);
            fn(d, *d.Q_Pagamento);
        });
    }
    // Fills the row being inserted or edited and posts it; false when the post was refused.
    bool posta(db::Query& q, db::Value forma, db::Value porcentagem) {
        q.fieldByName("Código").setValue(forma);
        q.fieldByName("Porcentagem").setValue(porcentagem);
        const bool ok = executa([&] { q.post(); });
        // A refused post leaves the row in insert or edit with the refused values. Cancelling
        // returns the query to browsing, so the next inclui or altera starts from a settled row.
        if (!ok) q.cancel();
        return ok;
    }
    bool inclui(TF_ParametroDetalhe& d, db::Value forma, db::Value porcentagem) {
        EXPECT_TRUE(clickButton(&d, "btnIncluiFormaPagamento"));
        return posta(*d.Q_Pagamento, forma, porcentagem);
    }
    // Changes the percentage of an existing row. The row is found by its form code, so the code
    // must occur once in the template; the tests call it for form 1 while form 2 may appear twice.
    bool altera(db::Query& q, int forma, double porcentagem) {
        EXPECT_TRUE(q.locate("Código", db::Value(forma)));
        q.edit();
        return posta(q, forma, porcentagem);
    }
    double id = 0;
};

// With 60 and 40 stored the total is exactly 100, so one more row of 1 is refused at 101. Raising
// the 60 to 61 also gives 101 and is refused.
TEST_F(ModeloTest, PercentagesAddUpToAtMostAHundredAgainstTheStoredTotal) {
    comModeloNovo([&](TF_ParametroDetalhe& d, db::Query& q) {
        EXPECT_TRUE(posta(q, 1, 60));
        EXPECT_EQ(modelo(id), std::vector<std::string>{"1:60"});
        EXPECT_TRUE(inclui(d, 2, 40)) << "exactly 100 passes";
        EXPECT_EQ(messages.texts(), QStringList());

        EXPECT_FALSE(inclui(d, 1, 1));
        EXPECT_EQ(messages.texts(), QStringList{"Soma da Porcentagem não deve ultrapassar 100%"});
        EXPECT_EQ(messages.last().type, ui::MessageType::Error);
        messages.clear();
        EXPECT_FALSE(altera(q, 1, 61));
        EXPECT_EQ(messages.texts(), QStringList{"Soma da Porcentagem não deve ultrapassar 100%"});
        messages.clear();
        // The row's own old value must leave the sum: 59 + 40 = 99 passes, whereas counting the
        // old 60 as well would give 159 and a refusal.
        EXPECT_TRUE(altera(q, 1, 59));
        EXPECT_EQ(messages.texts(), QStringList());
        EXPECT_TRUE(altera(q, 1, 33.33));
        // 33.33 + 40 + 26.67 is 100 in decimals. The row passes only if no rounding error lifts
        // the sum above the limit.
        EXPECT_TRUE(inclui(d, 2, 26.67)) << "decimals that add up to 100 exactly";
        EXPECT_EQ(q.recordCount(), 3);
    });
    // Form 2 appears twice, so a repeated form is accepted as long as the total holds.
    EXPECT_EQ(modelo(id), (std::vector<std::string>{"1:33,33", "2:40", "2:26,67"}));
}

TEST_F(ModeloTest, FormWithoutAValidPercentageIsRefusedAndAnEmptyRowDiscarded) {
    comModeloNovo([&](TF_ParametroDetalhe& d, db::Query& q) {
        // Drops the row that comModeloNovo left in insertion, so that each case below adds its own
        // through the button.
        q.cancel();
        // Null, 0, a negative value and a value above 100 share one message. 100.01 is therefore
        // caught by the check of the single row, before the sum could be refused with its own
        // text.
        for (db::Value p : {db::Value(), db::Value(0), db::Value(-5), db::Value(100.01)}) {
            SCOPED_TRACE(p.asString());
            messages.clear();
            EXPECT_FALSE(inclui(d, 1, p));
            EXPECT_EQ(messages.texts(), QStringList{"Atenção, Porcentagem é um campo necessário"});
            EXPECT_EQ(messages.last().type, ui::MessageType::Warning);
        }
        EXPECT_TRUE(modelo(id).empty());
        // A row with neither form nor percentage is dropped after its post.
        messages.clear();
        EXPECT_TRUE(inclui(d, {}, {}));
        EXPECT_EQ(messages.texts(), QStringList());
        EXPECT_EQ(q.recordCount(), 0);
        // The discarded row must not stay behind as a pending change, or a later write could still
        // store it.
        EXPECT_FALSE(q.updatesPending());
    });
    EXPECT_TRUE(modelo(id).empty());
}

TEST_F(ModeloTest, GridLookupsFillTheFormAndTheTitleSpecies) {
    comModeloNovo([&](TF_ParametroDetalhe& d, db::Query& q) {
        ui::DataGrid& g = *d.DBGrid_Pagamento;
        // The add button moves the focus to the grid. The F3 presses below depend on it, as no
        // cell is clicked first.
        EXPECT_EQ(test::focusedName(), "DBGrid_Pagamento");
        g.setSelectedIndex(0);
        // The choice is prepared before F3 is pressed, because the lookup runs within the key
        // press.
        escolheNaPesquisa(2);
        pressKey(Qt::Key_F3);
        EXPECT_EQ(q.fieldByName("Código").asString(), "2");
        EXPECT_EQ(q.fieldByName("Descrição").asString(), "30 DIAS");
        EXPECT_EQ(q.fieldByName("Quantidade Dias").asString(), "30");

        g.setSelectedIndex(2);
        escolheNaPesquisa(2);
        pressKey(Qt::Key_F3);
        EXPECT_EQ(q.fieldByName("SEQUENCIAL_ESPECIE_TITULO").asString(), "2");
        EXPECT_EQ(q.fieldByName("ESPECIE_TITULO").asString(), "NFP");
        EXPECT_EQ(g.selectedIndex(), 4) << "on to the percentage";

        // Leaving the form's column after typing a code shows that form.
        g.setSelectedIndex(0);
        q.fieldByName("Código").setValue(1);
        // Setting the value stands for typing the code. Moving to another column is what runs the
        // lookup, so the description changes from "30 DIAS" to "A VISTA" here and not at setValue.
        g.setSelectedIndex(1);
        EXPECT_EQ(q.fieldByName("Descrição").asString(), "A VISTA");
        EXPECT_EQ(q.fieldByName("Quantidade Dias").asString(), "0");
        EXPECT_TRUE(posta(q, 1, 25));
    });
    EXPECT_EQ(modelo(id), std::vector<std::string>{"1:25"});
    // The species chosen with F3 is still 2 after the form was changed from 2 to 1. The lookup of
    // the form must leave the species alone.
    EXPECT_EQ(session->selectValue("SELECT sequencial_especie_titulo FROM "
                                   "zempo_pec.parametro_forma_pagamento WHERE "
                                   "id_parametro_ordem_compra_gado = :id",
                                   {{"id", id}}),
              db::Value(2));
}

TEST_F(ModeloTest, DeletingATemplateRowAsksAndWritesAtOnce) {
    comModeloNovo([&](TF_ParametroDetalhe& d, db::Query& q) {
        EXPECT_TRUE(posta(q, 1, 70));
        EXPECT_TRUE(inclui(d, 2, 30));
        // The button deletes the current row, and after the second insertion that is form 2.
        // Without locate the remaining row would be "1:70" instead of "2:30".
        ASSERT_TRUE(q.locate("Código", db::Value(1)));
        messages.answerWhen("Deseja excluir registro?", ui::MessageButton::No);
        EXPECT_TRUE(clickButton(&d, "btnExcluiFormaPagamento"));
        EXPECT_EQ(modelo(id).size(), 2u);
        messages.answerWhen("Deseja excluir registro?", ui::MessageButton::Yes);
        EXPECT_TRUE(clickButton(&d, "btnExcluiFormaPagamento"));
        // Read from the table while the detail is still open, which shows that the deletion
        // doesn't wait for the parameter row to be saved.
        EXPECT_EQ(modelo(id), std::vector<std::string>{"2:30"});
        EXPECT_EQ(d.MainTable->state(), db::DataSetState::Edit) << "the parameter row stays";
        // The grid's pop-up adds a row while the add button is enabled.
        d.Adiciona1->click();
        EXPECT_EQ(q.state(), db::DataSetState::Insert);
        q.cancel();
    });
    EXPECT_EQ(modelo(id), std::vector<std::string>{"2:30"});
}

// For a parameter row that was already stored, the pop-up entry must do nothing. The query stays
// in browse with its two rows, in contrast to a new parameter row, where the same click starts an
// insertion.
TEST_F(ParametroTest, StoredRowsTemplateCannotBeChanged) {
    auto lista = abreLista();
    naDetalhe(*lista, "B_Altera", [&](TF_ParametroDetalhe& d) {
        d.Adiciona1->click();
        EXPECT_EQ(d.Q_Pagamento->state(), db::DataSetState::Browse);
        EXPECT_EQ(d.Q_Pagamento->recordCount(), 2);
    });
    EXPECT_EQ(modelo(1), (std::vector<std::string>{"1:60", "2:40"}));
}

}  // namespace
}  // namespace zempo::parametro_test
