// New, alter and delete from the purchase-order list through the order detail: the defaults of
// a new order, the order's slot in its day, the change of an order and the delete that takes
// the order's modification requests with it.
#include <gtest/gtest.h>

#include "platform/db/query.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/format.h"
#include "platform/ui/planner.h"
#include "purchasing/OrdemCompraDetalhe.h"
#include "tests/purchasing/support/lista_fixture.h"

namespace zempo::lista_oc_test {
namespace {

using db::Value;
using test::clickButton;
using test::typeInto;
using ui::MessageButton;

using EdicaoLista = ListaOrdemCompraTest;

TEST_F(EdicaoLista, NewOrderTakesTheDefaultsAndTheNextSlotOfItsDay) {
    // Today already has an order of each company: the new one takes slot 2.
    insere({1, "PE", 0, 1, 1});
    // Two orders stand on today, but the slot expected below is 2 and not 3, so the order of
    // company 2 must not be counted.
    insere({2, "PE", 0, 2, 3});
    auto f = abreLista();
    // Filled inside the handler, the only place where the number of the new order is at hand. It
    // starts at 0, so the ASSERT_GT below also catches a handler that did not run.
    double numero = 0;
    // Registered before the click, because the detail is opened, filled and closed while
    // clickButton is still running.
    modal.on("F_OrdemCompraDetalhe", [&](ui::Form& form) {
        db::Query& q = *f->MainTable;
        EXPECT_EQ(q.state(), db::DataSetState::Insert);
        EXPECT_EQ(q.fieldByName("CAMPO_RESOURCE").asInteger(), 2);
        EXPECT_EQ(F_OrdemCompraDetalhe->v_id_modifica_oc, 0);
        numero = q.fieldByName("Número Ordem Compra").asFloat();
        // The cast relies on the name the handler is registered under: only the order detail
        // arrives here.
        auto& d = static_cast<TF_OrdemCompraDetalhe&>(form);
        // The supplier is typed before the property, since the property's look-up refuses one that
        // belongs to no supplier yet.
        EXPECT_TRUE(typeInto(d.DBEdit2, "101"));
        EXPECT_TRUE(typeInto(d.DBEdit3, "301"));
        EXPECT_EQ(q.fieldByName("Pecuarista").asString(), "JOSE CARLOS MENEZES");
        EXPECT_TRUE(clickButton(&form, "B_Grava"));
    });
    ASSERT_TRUE(clickButton(f.get(), "B_Novo"));
    EXPECT_EQ(modal.shown(), QStringList{"F_OrdemCompraDetalhe"});
    EXPECT_EQ(messages.texts(), QStringList());
    EXPECT_EQ(F_OrdemCompraDetalhe, nullptr);
    ASSERT_GT(numero, 0);

    // Read back from the table with a statement of its own, so the check covers what was saved and
    // not what the list's dataset still holds.
    auto st = session->prepare(
        "SELECT situacao, valor_icms, peso_morto, pesar_balanca, codigo_indice, tipo_frete, "
        "tipo_abate, data_compra, data_emissao, data_embarque, data_abate, codigo_empresa, "
        "id_linha_producao, usuario, id_entidade_proprietario, id_propriedade_rural, "
        "valor_total, cabeca, funrural_livre FROM zempo_pec.ordem_compra_gado "
        "WHERE id_ordem_compra_gado = :id");
    st->bind("id", numero);
    st->execute();
    ASSERT_TRUE(st->hasRow());
    const Value hojeData(hoje);
    // The values follow the columns of the SELECT by position: esperado[5], "C", is tipo_frete and
    // esperado[11], 1, is codigo_empresa. A column added there needs its value at the same place
    // here.
    const Value esperado[] = {"PE",     1,        1,        1,        1, "C", "P",
                              hojeData, hojeData, hojeData, hojeData, 1, 1,   "USUARIO1",
                              101,      301,      0,        0,        0};
    for (int i = 0; i < st->columnCount(); ++i) {
        SCOPED_TRACE(st->column(i).name);
        // Numbers are compared by value, so the way a column spells them does not matter; dates
        // and words are compared as text.
        if (esperado[i].isNumber())
            EXPECT_EQ(st->value(i).asFloat(), esperado[i].asFloat());
        else
            EXPECT_EQ(st->value(i).asString(), esperado[i].asString());
    }
    // The new order is in the planner, in browse mode.
    EXPECT_EQ(f->MainTable->state(), db::DataSetState::Browse);
    EXPECT_NE(item(*f, int(numero)), nullptr);
}

TEST_F(EdicaoLista, ARefusedSaveFocusesTheDetailsEditOfTheMissingField) {
    // No order is inserted beforehand, so the count of 1 at the end means that the refused save
    // wrote nothing and the second one wrote a single order.
    auto f = abreLista();
    // Kept in a variable at once, because the typing that follows moves the focus away.
    QString focoAposRecusa;
    modal.on("F_OrdemCompraDetalhe", [&](ui::Form& form) {
        auto& d = static_cast<TF_OrdemCompraDetalhe&>(form);
        // A property alone is refused by its own lookup (it belongs to no supplier yet), so the
        // save is tried with another field typed.
        EXPECT_TRUE(typeInto(d.DBEdit4, "1"));
        EXPECT_TRUE(clickButton(&form, "B_Grava"));
        focoAposRecusa = test::focusedName();
        // The refusal must leave the detail open, otherwise the missing fields could not be typed
        // and saved below.
        EXPECT_TRUE(form.isVisible());
        EXPECT_TRUE(typeInto(d.DBEdit2, "101"));
        EXPECT_TRUE(typeInto(d.DBEdit3, "301"));
        EXPECT_TRUE(clickButton(&form, "B_Grava"));
    });
    ASSERT_TRUE(clickButton(f.get(), "B_Novo"));
    // Exactly one message is expected, so the second save must pass without any.
    EXPECT_EQ(messages.texts(), QStringList{"ATENÇÃO! É necessário informar o Pecuarista!"});
    EXPECT_EQ(focoAposRecusa, "DBEdit2");
    EXPECT_EQ(conta("SELECT COUNT(*) FROM zempo_pec.ordem_compra_gado"), 1);
}

TEST_F(EdicaoLista, AlteringAnOrderSavesItsNewSlaughterDate) {
    insere({1, "PE", 0});
    // A second order gives the count below something to tell apart: two afterwards means that
    // order 1 was changed in place, where an insert would make three.
    insere({2, "PE", 1});
    auto f = abreLista();
    seleciona(*f, 1);
    modal.on("F_OrdemCompraDetalhe", [&](ui::Form& form) {
        auto& d = static_cast<TF_OrdemCompraDetalhe&>(form);
        // The state is read while the detail is open; the button must have put the list's own
        // table into edit.
        EXPECT_EQ(f->MainTable->state(), db::DataSetState::Edit);
        EXPECT_EQ(d.DBEdit2->text(), "101");
        EXPECT_TRUE(typeInto(d.AdrockDBDateTimeEdit2, ui::formatDateTime("dd/mm/yyyy", hoje + 2)));
        EXPECT_TRUE(clickButton(&form, "B_Grava"));
    });
    ASSERT_TRUE(clickButton(f.get(), "B_Altera"));
    EXPECT_EQ(messages.texts(), QStringList());
    // Subtracting dates gives days, so an order moved from today to hoje + 2 answers 2 whatever
    // day the test runs on.
    EXPECT_EQ(session
                  ->selectValue("SELECT data_abate - TRUNC(SYSDATE) FROM "
                                "zempo_pec.ordem_compra_gado WHERE id_ordem_compra_gado = 1")
                  .asFloat(),
              2);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM zempo_pec.ordem_compra_gado WHERE "
                    "id_linha_producao = 1 AND codigo_empresa = 1"),
              2);
}

// The refusal comes first because it must leave order 1 and its requests in place for the second
// pass, which deletes them.
TEST_F(EdicaoLista, DeleteTakesTheModificationRequestsWithTheOrder) {
    const struct {
        MessageButton resposta;
        bool excluida;
    } casos[] = {{MessageButton::No, false}, {MessageButton::Yes, true}};
    insere({1, "PE", 0});
    insere({2, "PE", 0});
    // Request 7 has one row in each of the three tables, all carrying order 1, so the delete has
    // to reach the item and the term as well as the request itself.
    for (const char* sql : {
             "INSERT INTO zempo_pec.modifica_oc (id_modifica_oc, id_ordem_compra_gado) VALUES "
             "(7, 1)",
             "INSERT INTO zempo_pec.modifica_oc_item (id_modifica_oc_item, id_modifica_oc, "
             "id_ordem_compra_gado) VALUES (70, 7, 1)",
             "INSERT INTO zempo_pec.modifica_oc_prazo (id_modifica_oc_prazo, id_modifica_oc, "
             "id_ordem_compra_gado) VALUES (71, 7, 1)",
             // The other order's request stays whatever happens.
             "INSERT INTO zempo_pec.modifica_oc (id_modifica_oc, id_ordem_compra_gado) VALUES "
             "(8, 2)",
         })
        session->execute(sql);
    auto f = abreLista();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.excluida ? "yes" : "no");
        seleciona(*f, 1);
        // The answer is registered before the click, since the question comes up while the button
        // is still being handled.
        messages.answerWhen("Deseja excluir registro?", c.resposta);
        ASSERT_TRUE(clickButton(f.get(), "B_Exclui"));
        // One number serves all four tables: after "No" each keeps its single row for order 1,
        // after "Yes" none does.
        const int64_t resta = c.excluida ? 0 : 1;
        EXPECT_EQ(conta("SELECT COUNT(*) FROM zempo_pec.ordem_compra_gado WHERE "
                        "id_ordem_compra_gado = 1"),
                  resta);
        for (const char* t : {"modifica_oc", "modifica_oc_item", "modifica_oc_prazo"})
            EXPECT_EQ(conta(std::string("SELECT COUNT(*) FROM zempo_pec.") + t +
                            " WHERE id_ordem_compra_gado = 1"),
                      resta)
                << t;
        EXPECT_EQ(conta("SELECT COUNT(*) FROM zempo_pec.modifica_oc WHERE id_ordem_compra_gado "
                        "= 2"),
                  1);
        // The planner has to agree with the database: the item goes only when the order does, and
        // order 2 keeps its own in both passes.
        EXPECT_EQ(item(*f, 1) != nullptr, !c.excluida);
        EXPECT_NE(item(*f, 2), nullptr);
    }
    // No answer may be left over, which shows that the question was put in both passes.
    EXPECT_EQ(messages.pending(), 0);
}

}  // namespace
}  // namespace zempo::lista_oc_test
