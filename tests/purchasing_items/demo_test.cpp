// The demo's items on the order detail: order 17 lists its three items with their price status,
// the ox waiting for release in red; the tab and the item dialog are written as screenshots
// under the build folder for a look.
#include <gtest/gtest.h>

#include <QDir>

#include "data/Datamodule_Library.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/pages.h"
#include "platform/ui/planner.h"
#include "platform/ui/translation.h"
#include "purchasing/OrdemCompra.h"
#include "purchasing/OrdemCompraDetalhe.h"
#include "purchasing/OrdemCompraItens.h"
#include "tests/support/testdb.h"
#include "tests/support/ui/uitest.h"

namespace zempo {
namespace {

using test::clickButton;

void foto(QWidget& w, const QString& nome) {
    const QString pasta = QString(ZEMPO_BINARY_DIR) + "/screenshots/purchasing_items";
    QDir().mkpath(pasta);
    const QString arquivo = pasta + "/" + nome + ".png";
    EXPECT_TRUE(test::writeScreenshot(w, arquivo)) << arquivo.toStdString();
}

class DemoItens : public test::UiTest {};

TEST_F(DemoItens, TheTabAndTheDialogOnTheDemo) {
    test::isolateSettings();
    test::TestDatabase database(true);
    auto s = database.connect();
    TDataModule_Library dataModule;
    DataModule_Library = &dataModule;
    dataModule.Database1.attach(s.get());
    ui::translator().setLanguage(ui::Portuguese);
    {
        auto lista = ui::make<TF_OrdemCompra>();
        test::showForm(*lista);
        const ui::PlannerItem* item = nullptr;
        for (const ui::PlannerItem& it : lista->DBPlanner2->items())
            if (it.key.asInteger() == 17) item = &it;
        ASSERT_NE(item, nullptr);
        lista->DBPlanner2->selectItem(item);
        bool mostrado = false;
        modal.next([&](ui::Form& f) {
            auto& d = dynamic_cast<TF_OrdemCompraDetalhe&>(f);
            mostrado = true;
            d.PageControl1->setActivePage(d.tabItens);
            db::Query& itens = *d.Q_Item_Ordem_Compra_Gado;
            ASSERT_EQ(itens.recordCount(), 3);
            QStringList situacoes;
            for (itens.first(); !itens.eof(); itens.next())
                situacoes << QString::fromStdString(
                    itens.fieldByName("DESCRICAO_SITUACAO").asString());
            EXPECT_EQ(situacoes, (QStringList{"Ag. Liberação", "Liberado", "Ok"}));
            ui::CellStyle estilo;
            d.DBGrid13->onCellStyle(*d.DBGrid13, ui::GridCell{.row = 0, .column = 1}, estilo);
            EXPECT_EQ(estilo.textColor, QColor(Qt::red));
            EXPECT_EQ(d.DBGrid13->column(5)->caption(), "Valor Unitário");
            foto(d, "aba_itens");
            ASSERT_TRUE(itens.locate("ID_ITEM_ORDEM_COMPRA_GADO", db::Value(172)));
            modal.next([&](ui::Form& g) {
                auto& dialogo = dynamic_cast<TF_OrdemCompraItens&>(g);
                EXPECT_EQ(dialogo.DBTextEspecie->text(), "VACA");
                EXPECT_EQ(dialogo.DBTextRaca->text(), "ANGUS");
                EXPECT_EQ(dialogo.Label7->caption(), "@");
                foto(dialogo, "dialogo_item");
                dialogo.MainTable->cancel();
                EXPECT_TRUE(clickButton(&dialogo, "B_Sair"));
            });
            EXPECT_TRUE(clickButton(&d, "SpeedButton11"));
            d.MainTable->cancel();
            EXPECT_TRUE(clickButton(&d, "B_Sair"));
        });
        EXPECT_TRUE(clickButton(lista.get(), "B_Altera"));
        EXPECT_TRUE(mostrado);
    }
    dataModule.Database1.close();
    DataModule_Library = nullptr;
}

}  // namespace
}  // namespace zempo
