// The justification dialogs of purchase orders: the reclassification reason written into the
// lot price at once, the cancellation justification written with the order record, and the
// above-price justification handed back to the caller.
#include <gtest/gtest.h>

#include <QString>
#include <memory>
#include <string>

#include "data/Datamodule_Library.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/db/updatesql.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/widgets.h"
#include "purchasing/JustificativaOrdemCompraGado.h"
#include "purchasing/OrdemCompraDetalheJustificativa.h"
#include "purchasing/OrdemCompraJustificativaPreco.h"
#include "tests/support/testdb.h"
#include "tests/support/ui/uitest.h"

namespace zempo {
namespace {

// Two reasons, lot prices 10 and 11, order 7; the data module attached to a session of
// USUARIO1.
class JustificativaTest : public test::UiTest {
protected:
    // The rows go in from parent to child: order 7, its lot 70, then the prices 10 and 11 of that
    // lot. Both prices start without a reason, so a later value must come from a dialog.
    JustificativaTest() {
        session = database.connect("USUARIO1", "senha1");
        session->execute(
            "INSERT INTO zempo_pec.motivo_reclassificacao VALUES (1, 'ERRO DE DIGITACAO')");
        session->execute(
            "INSERT INTO zempo_pec.motivo_reclassificacao VALUES (2, 'RECLASSIFICACAO DO LOTE')");
        session->execute(
            "INSERT INTO zempo_pec.ordem_compra_gado (id_ordem_compra_gado, situacao, "
            "codigo_empresa, id_linha_producao, data_abate) VALUES (7, 'PE', 1, 1, "
            "TRUNC(SYSDATE))");
        session->execute(
            "INSERT INTO zempo_pec.lote_abate (id_lote_abate, id_ordem_compra_gado) VALUES (70, "
            "7)");
        for (int id : {10, 11})
            session->execute(
                "INSERT INTO zempo_pec.lote_abate_preco (id_lote_abate_preco, id_lote_abate, "
                "valor_unitario) VALUES (:id, 70, 250)",
                {{"id", id}});
        dataModule = std::make_unique<TDataModule_Library>();
        // The global is a plain pointer that does not own the module, so it is valid only as long
        // as the fixture's dataModule.
        DataModule_Library = dataModule.get();
        dataModule->Database1.attach(session.get());
    }
    // The body runs before the members are destroyed, so Database1 is closed while its session
    // still exists. Clearing the global keeps a later test from reaching a destroyed module.
    ~JustificativaTest() override {
        dataModule->Database1.close();
        DataModule_Library = nullptr;
    }

    // Reads the table through the session and not through the open query, so it shows what was
    // really written.
    db::Value motivoDoPreco(int id) {
        return session->selectValue(
            "SELECT id_motivo_reclassificacao FROM zempo_pec.lote_abate_preco WHERE "
            "id_lote_abate_preco = :id",
            {{"id", id}});
    }
    db::Value justificativaGravada() {
        return session->selectValue(
            "SELECT justificativa_cancelamento FROM zempo_pec.ordem_compra_gado WHERE "
            "id_ordem_compra_gado = 7");
    }

    // The order of these members matters. They are destroyed in reverse, so the data module goes
    // first, then the session it is attached to, and the database last.
    test::TestDatabase database;
    std::unique_ptr<db::Session> session;
    std::unique_ptr<TDataModule_Library> dataModule;
};

TEST_F(JustificativaTest, ReclassificationReasonIsRequiredAndWrittenAtOnce) {
    db::Query precos(*session, "Q_LoteAbatePreco");
    precos.sql().setText("SELECT * FROM zempo_pec.lote_abate_preco ORDER BY id_lote_abate_preco");
    precos.open();
    // Record numbers start at 1, and the query is ordered by id, so record 2 is price 11 and
    // record 1 is price 10.
    precos.setRecNo(2);  // lot price 11

    auto dlg = ui::make<TF_OrdemCompraDetalheJustificativa>(precos);
    bool ficouAberto = false;
    // The handler runs inside showModal below, so it may use dlg and ficouAberto by reference.
    modal.next([&](ui::Form& f) {
        EXPECT_EQ(dlg->DBLookupComboBox1->items(),
                  QStringList({"ERRO DE DIGITACAO", "RECLASSIFICACAO DO LOTE"}));
        // OK without a reason: refused, nothing written.
        EXPECT_TRUE(test::clickButton(&f, "SpeedButton2"));
        // Recorded between the two clicks, because after the second one the dialog is closed and
        // could no longer show that the first was refused.
        ficouAberto = f.isVisible();
        EXPECT_TRUE(motivoDoPreco(11).isNull());
        dlg->DBLookupComboBox1->setKeyValue(2);
        EXPECT_TRUE(test::clickButton(&f, "SpeedButton2"));
    });
    EXPECT_EQ(ui::showModal(*dlg), ui::mrOk);
    EXPECT_TRUE(ficouAberto);
    // A count of one also shows that the second OK, given with a reason, raised no message.
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().text, "É necessário informar a Justificativa! ");
    EXPECT_EQ(messages.last().type, ui::MessageType::Error);
    // Written outside any transaction of the caller's: only the current lot price.
    EXPECT_EQ(motivoDoPreco(11).asInteger(), 2);
    EXPECT_TRUE(motivoDoPreco(10).isNull());

    // Cancel: no reason, nothing written.
    auto outro = ui::make<TF_OrdemCompraDetalheJustificativa>(precos);
    // Moves to price 10, which still has no reason, so a write made by Cancel would show up there.
    precos.setRecNo(1);
    modal.next([&](ui::Form& f) { EXPECT_TRUE(test::clickButton(&f, "SpeedButton1")); });
    EXPECT_EQ(ui::showModal(*outro), ui::mrCancel);
    EXPECT_TRUE(motivoDoPreco(10).isNull());
}

TEST_F(JustificativaTest, CancellationJustificationIsWrittenByGravarOnly) {
    for (const bool gravar : {true, false}) {
        SCOPED_TRACE(gravar ? "Gravar" : "close box");
        // The first pass stores the text, so without this reset the close box pass would find it
        // and fail its null check.
        session->execute(
            "UPDATE zempo_pec.ordem_compra_gado SET justificativa_cancelamento = NULL");
        db::Query ordem(*session, "MainTable");
        // With cached updates a posted change waits in the query until it is applied through this
        // statement. The OLD_ parameter carries the key as it was read, which identifies the row.
        db::UpdateSql atualiza("UpdateSQL1");
        atualiza.modifySql().setText(
            "UPDATE zempo_pec.ordem_compra_gado SET justificativa_cancelamento = "
            ":justificativa_cancelamento WHERE id_ordem_compra_gado = "
            ":OLD_id_ordem_compra_gado");
        ordem.sql().setText("SELECT * FROM zempo_pec.ordem_compra_gado");
        ordem.setCachedUpdates(true);
        ordem.setUpdateObject(&atualiza);
        ordem.open();
        db::DataSource fonte(&ordem, "DataSource1");
        // The dialog works on a record its caller has already put into edit mode, so that state is
        // set up before it is built.
        ordem.edit();

        auto dlg = ui::make<TF_JustificativaOrdemCompraGado>(fonte);
        modal.next([&](ui::Form& f) {
            // The button named B_Sair carries the caption "&Gravar": it is the one that writes.
            EXPECT_EQ(dlg->B_Sair->caption(), "&Gravar");
            test::typeInto(dlg->DBMemo1, "Fornecedor desistiu da venda");
            if (gravar) {
                EXPECT_TRUE(test::clickButton(&f, "B_Sair"));
            } else {
                f.closeForm();
            }
        });
        ui::showModal(*dlg);

        // Both ways of closing leave the typed text in the caller's record; the difference lies in
        // the database alone.
        EXPECT_EQ(ordem.fieldByName("justificativa_cancelamento").asString(),
                  "Fornecedor desistiu da venda");
        if (gravar) {
            EXPECT_EQ(justificativaGravada().asString(), "Fornecedor desistiu da venda");
            EXPECT_FALSE(ordem.updatesPending());
            // Gravar applies the pending change and leaves the record in edit mode, so the caller
            // can go on editing it.
            EXPECT_TRUE(ordem.isEditing());
        } else {
            EXPECT_TRUE(justificativaGravada().isNull());
        }
        // Ends the open edit first and then drops the cached changes, so the query goes out of
        // scope with nothing pending.
        ordem.cancel();
        ordem.cancelUpdates();
    }
}

// Both buttons must close the dialog and keep the text, so the text alone does not tell a caller
// which one was pressed.
TEST_F(JustificativaTest, AbovePriceJustificationIsHandedBackWhicheverButtonCloses) {
    for (const char* botao : {"B_Sair", "bCancelar"}) {
        SCOPED_TRACE(botao);
        auto dlg = ui::make<TF_OrdemCompraJustificativaPreco>();
        bool fechou = false;
        modal.next([&](ui::Form& f) {
            test::typeInto(dlg->MemoJustificativa, "Lote de alta qualidade");
            EXPECT_TRUE(test::clickButton(&f, botao));
            fechou = !f.isVisible();
        });
        ui::showModal(*dlg);
        EXPECT_TRUE(fechou);
        // The memo can still be read after showModal because dlg keeps the closed form alive.
        EXPECT_EQ(dlg->MemoJustificativa->text(), "Lote de alta qualidade");
    }
}

}  // namespace
}  // namespace zempo
