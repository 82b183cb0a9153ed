// The demo plant prints its receipts in layout B: one per supplier of its paid payables, each
// with its own paid total in figures and in words.
#include <gtest/gtest.h>

#include <QDir>
#include <algorithm>
#include <memory>
#include <set>

#include "data/Datamodule_Library.h"
#include "forms/base/Preview.h"
#include "payables/TituloPagar.h"
#include "platform/db/abort.h"
#include "platform/db/query.h"
#include "platform/print/pagemodel.h"
#include "platform/print/render.h"
#include "platform/print/viewer.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/widgets.h"
#include "tests/support/testdb.h"
#include "tests/support/ui/uitest.h"

namespace zempo {
namespace {

// Runs the receipt path on the demo database: it gathers the payables with a positive net payment,
// selects their rows in the list, presses the receipt button and reads the previewed pages. The
// global DataModule_Library is set before the list is made and cleared after the list is gone. No
// message may appear on the way, and there must be at least as many pages as suppliers selected.
class DemoRecibos : public test::UiTest {};

TEST_F(DemoRecibos, TheDemoPrintsLayoutBForItsPaidPayables) {
    test::isolateSettings();
    test::TestDatabase database(true);
    auto s = database.connect();
    // Without an employee row holding this right, the list would show only the user's own
    // payables.
    s->execute(
        "INSERT INTO zempo_rh.funcionario (codigo_funcionario, nome, username, "
        "visualizar_titulo_pagar) VALUES (99, 'ADMINISTRADOR', 'ZEMPO', 1)");
    EXPECT_EQ(s->selectValue("SELECT imprime_recibo_pagar FROM zempo.config_zempo").asString(),
              "LAYOUT_B");
    std::set<int> pagos;
    {
        // Payments of zero are left out, because the check below refuses a receipt that reads
        // "0,00".
        auto st = s->prepare(
            "SELECT DISTINCT sequencial_titulo_pagar FROM zempo_fin.pagamento_titulo WHERE "
            "valor_liquido > 0");
        st->execute();
        for (bool r = st->hasRow(); r; r = st->next()) pagos.insert(int(st->value(0).asInteger()));
    }
    ASSERT_FALSE(pagos.empty());
    TDataModule_Library dataModule;
    DataModule_Library = &dataModule;
    dataModule.Database1.attach(s.get());
    {
        auto lista = ui::make<TF_Titulo_Pagar>();
        for (ui::CheckBox* c : {lista->CheckBox1, lista->CheckBox2, lista->CheckBox3})
            c->setChecked(true);
        lista->B_PesquisaClick(lista->B_Pesquisa);
        db::Query& q = *lista->Q_TituloPagar;
        std::set<int> fornecedores;
        int atual = 0;
        int linha = 0;
        // linha keeps step with the cursor, also over the rows skipped by continue, because
        // selectRow takes the row's position in the grid and not its key.
        for (q.first(); !q.eof(); q.next(), ++linha) {
            const int chave = int(q.fieldByName("SEQUENCIAL_TITULO_PAGAR").asInteger());
            if (!pagos.count(chave)) continue;
            lista->DBGrid1->selectRow(linha, true);
            fornecedores.insert(int(q.fieldByName("CODIGO_FORNECEDOR").asInteger()));
            if (!atual) atual = chave;
        }
        ASSERT_NE(atual, 0);
        // The loop leaves the cursor past the last row. It goes back to a selected payable, since
        // the receipt is refused when the current row is not among the selected ones.
        ASSERT_TRUE(q.locate("SEQUENCIAL_TITULO_PAGAR", db::Value(atual)));
        print::Document doc;
        modal.on("F_Preview",
                 [&](ui::Form& f) { doc = static_cast<TF_Preview&>(f).ppViewer1->document(); });
        try {
            lista->B_ReciboClick(nullptr);
        } catch (const db::Abort&) {
        }
        // An Abort caught above ends the click silently, so the messages are what tells why
        // nothing was printed.
        EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join("; ").toStdString();
        if (doc.pageCount() > 0) {
            const QString pasta = QString(ZEMPO_BINARY_DIR) + "/screenshots/payables";
            QDir().mkpath(pasta);
            print::pageImage(doc.page(1), 4).save(pasta + "/recibo_demo.png");
        }
        // A page per supplier and settled-or-open state.
        EXPECT_GE(doc.pageCount(), int(fornecedores.size()));
        for (int p = 1; p <= doc.pageCount(); ++p) {
            SCOPED_TRACE(p);
            const auto valor = doc.page(p).textsOf("ppValorRecebido1");
            ASSERT_EQ(valor.size(), 1u);
            EXPECT_NE(valor[0]->text, "0,00");
            const auto extenso = doc.page(p).textsOf("ppExtenso1");
            ASSERT_EQ(extenso.size(), 1u);
            EXPECT_NE(extenso[0]->text.find("reais"), std::string::npos) << extenso[0]->text;
        }
    }
    // The inner block has already destroyed the list. The pointer is cleared next, because it
    // points to an object local to this test.
    dataModule.Database1.close();
    DataModule_Library = nullptr;
}

}  // namespace
}  // namespace zempo
