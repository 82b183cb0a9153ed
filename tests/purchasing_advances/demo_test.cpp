// The demo's advances on the order detail: order 17 lists its three advances with their
// totals, one of them linked to the advance payable; the tab and the dialog are written as
// screenshots under the build folder for a look.
#include <gtest/gtest.h>

#include <QDir>

#include "data/Datamodule_Library.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/pages.h"
#include "platform/ui/planner.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/translation.h"
#include "purchasing/OrdemCompra.h"
#include "purchasing/OrdemCompraAdiantamento.h"
#include "purchasing/OrdemCompraDetalhe.h"
#include "tests/support/testdb.h"
#include "tests/support/ui/uitest.h"

namespace zempo {
namespace {

using test::clickButton;

QString foto(QWidget& w, const QString& nome) {
    const QString pasta = QString(ZEMPO_BINARY_DIR) + "/screenshots/purchasing_advances";
    // mkpath creates the missing parent folders too and succeeds when the folder already exists.
    QDir().mkpath(pasta);
    const QString arquivo = pasta + "/" + nome + ".png";
    EXPECT_TRUE(test::writeScreenshot(w, arquivo)) << arquivo.toStdString();
    return arquivo;
}

class DemoAdiantamentos : public test::UiTest {};

TEST_F(DemoAdiantamentos, TheTabAndTheDialogOnTheDemo) {
    test::isolateSettings();
    test::TestDatabase database(true);
    auto s = database.connect();
    TDataModule_Library dataModule;
    // The global points to a local object, so it has to be set back to nullptr before this test
    // returns.
    DataModule_Library = &dataModule;
    dataModule.Database1.attach(s.get());
    // The texts and amounts checked below are in Portuguese form, such as "60.180,00" for 60180,
    // so the language is set before any form is created.
    ui::translator().setLanguage(ui::Portuguese);
    {
        // The inner block destroys the list before the database it reads from is closed.
        auto lista = ui::make<TF_OrdemCompra>();
        test::showForm(*lista);
        const ui::PlannerItem* item = nullptr;
        for (const ui::PlannerItem& it : lista->DBPlanner2->items())
            if (it.key.asInteger() == 17) item = &it;
        ASSERT_NE(item, nullptr);
        lista->DBPlanner2->selectItem(item);
        // The checks inside the callback run only if the detail opens. Without this flag the test
        // would pass over a dialog that never appeared.
        bool mostrado = false;
        modal.next([&](ui::Form& f) {
            auto& d = dynamic_cast<TF_OrdemCompraDetalhe&>(f);
            mostrado = true;
            d.PageControl2->setActivePage(d.TabSheet5);
            // The change handler is called directly, so the test does not depend on setActivePage
            // firing it.
            d.PageControl2Change(d.PageControl2);
            EXPECT_EQ(d.Q_Adiantamento->recordCount(), 3);
            EXPECT_EQ(d.DBTextTotalAdiantado->text(), "60.180,00");
            EXPECT_EQ(d.DBTextTotalDeduzir->text(), "56.480,00");
            // The cursor is moved to advance 2 first, because the button's hint and the dialog
            // opened below follow the current record.
            EXPECT_TRUE(d.Q_Adiantamento->locate("ID_ADIANTAMENTO_COMPRA_GADO", db::Value(2)));
            EXPECT_EQ(d.SpeedButton7->hint(), "Modifica Título");
            foto(d, "aba_adiantamentos");
            // The inner answer is queued before the click that opens the second dialog. Both
            // dialogs run inside the B_Altera click, so the captured references are still alive.
            modal.next([&](ui::Form& g) {
                auto& a = dynamic_cast<TF_OrdemCompraAdiantamento&>(g);
                EXPECT_EQ(a.DBTextBanco->text(), "BANCO DO BRASIL S.A.");
                EXPECT_EQ(a.DBTextEmpenho->text(), "COMPRA DE GADO");
                EXPECT_EQ(a.DBLookupComboBox1->currentText(), "ADIANTAMENTO");
                foto(a, "dialogo_adiantamento");
                // Any edit in progress is dropped so that leaving the dialog does not store or
                // question it.
                a.MainTable->cancel();
                EXPECT_TRUE(clickButton(&a, "B_Sair"));
            });
            EXPECT_TRUE(clickButton(&d, "SpeedButton19"));
        });
        EXPECT_TRUE(clickButton(lista.get(), "B_Altera"));
        EXPECT_TRUE(mostrado);
    }
    dataModule.Database1.close();
    DataModule_Library = nullptr;
}

}  // namespace
}  // namespace zempo
