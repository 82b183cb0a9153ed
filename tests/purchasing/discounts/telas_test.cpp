// Screenshots of the order detail's discount-table and ICMS-guide tabs on the demo database, for
// a look by eye (written into the build folder).
#include <gtest/gtest.h>

#include <QString>

#include "data/Datamodule_Library.h"
#include "platform/db/query.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/pages.h"
#include "platform/ui/planner.h"
#include "platform/ui/translation.h"
#include "purchasing/OrdemCompra.h"
#include "purchasing/OrdemCompraDetalhe.h"
#include "tests/support/testdb.h"
#include "tests/support/ui/uitest.h"

namespace zempo {
namespace {

// Builds the application's surroundings around a demo database: a session, the global data module
// attached to it and the Portuguese texts, all in place before a form is made.
class TelasDemo : public test::UiTest {
protected:
    TelasDemo() {
        test::isolateSettings();
        session = banco.connect("USUARIO1", "senha1");
        dataModule = std::make_unique<TDataModule_Library>();
        DataModule_Library = dataModule.get();
        dataModule->Database1.attach(session.get());
        ui::translator().setLanguage(ui::Portuguese);
    }
    // The data module lets go of the session while it still exists, and the global pointer is
    // cleared before the module it points to is destroyed.
    ~TelasDemo() override {
        dataModule->Database1.close();
        DataModule_Library = nullptr;
    }
    // Members are destroyed in reverse order: data module, session, then database, so keep this
    // order of declaration.
    test::TestDatabase banco{true};
    std::unique_ptr<db::Session> session;
    std::unique_ptr<TDataModule_Library> dataModule;
};

TEST_F(TelasDemo, AbasDeDescontosEGuias) {
    auto lista = ui::make<TF_OrdemCompra>();
    test::showForm(*lista);
    const ui::PlannerItem* item = nullptr;
    // Taken by reference, because the address kept in item must be that of the planner's own
    // element, not of a copy that ends with the loop step.
    for (const ui::PlannerItem& it : lista->DBPlanner2->items())
        if (it.key.asInteger() == 17) item = &it;
    ASSERT_NE(item, nullptr) << "order 17 is not in the planner";
    lista->DBPlanner2->selectItem(item);
    bool mostrado = false;
    // Registered before the click on B_Altera, which opens the detail form. A form of another type
    // makes the reference cast throw.
    modal.next([&](ui::Form& f) {
        auto& d = dynamic_cast<TF_OrdemCompraDetalhe&>(f);
        mostrado = true;
        d.PageControl2->setActivePage(d.TabSheet2);
        d.PageControl1->setActivePage(d.tabTabelaDesconto);
        // Lets the change of tab finish before the counts are read and the picture is taken.
        test::settle();
        EXPECT_EQ(d.Q_TabelaDesconto->recordCount(), 3);
        EXPECT_TRUE(test::writeScreenshot(
            d, ZEMPO_BINARY_DIR "/screenshots/purchasing_discounts/tabela_desconto.png"));
        d.PageControl2->setActivePage(d.TbS_GuiaRecolhimentoICMS);
        test::settle();
        EXPECT_EQ(d.Qr_OrdemComprasGuia->recordCount(), 2);
        EXPECT_TRUE(test::writeScreenshot(
            d, ZEMPO_BINARY_DIR "/screenshots/purchasing_discounts/guia_recolhimento_icms.png"));
        EXPECT_EQ(d.Q_ContratoVenda->recordCount(), 2);
        d.close();
    });
    EXPECT_TRUE(test::clickButton(lista.get(), "B_Altera"));
    // Without this flag the test would pass even if the detail form never opened and none of the
    // checks above ran.
    EXPECT_TRUE(mostrado);
}

}  // namespace
}  // namespace zempo
