// The demo's items on the order detail: order 17 lists its three items with their price status,
// the ox waiting for release in red; the tab and the item dialog are written as screenshots
// under the build folder for a look.
#include <gtest/gtest.h>

#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/pages.h"
#include "purchasing/OrdemCompraDetalhe.h"
#include "purchasing/OrdemCompraItens.h"
#include "tests/purchasing/demo_fixture.h"
#include "tests/support/ui/uitest.h"

namespace zempo {
namespace {

using test::clickButton;

class DemoItens : public demo_oc_test::DemoOrdemCompraTest {};

TEST_F(DemoItens, TheTabAndTheDialogOnTheDemo) {
    abreDetalhe(17, [&](TF_OrdemCompraDetalhe& d) {
        d.PageControl1->setActivePage(d.tabItens);
        db::Query& itens = *d.Q_Item_Ordem_Compra_Gado;
        ASSERT_EQ(itens.recordCount(), 3);
        QStringList situacoes;
        for (itens.first(); !itens.eof(); itens.next())
            situacoes << QString::fromStdString(itens.fieldByName("DESCRICAO_SITUACAO").asString());
        EXPECT_EQ(situacoes, (QStringList{"Ag. Liberação", "Liberado", "Ok"}));
        ui::CellStyle estilo;
        d.DBGrid13->onCellStyle(*d.DBGrid13, ui::GridCell{.row = 0, .column = 1}, estilo);
        EXPECT_EQ(estilo.textColor, QColor(Qt::red));
        EXPECT_EQ(d.DBGrid13->column(5)->caption(), "Valor Unitário");
        foto(d, "purchasing_items", "aba_itens");
        ASSERT_TRUE(itens.locate("ID_ITEM_ORDEM_COMPRA_GADO", db::Value(172)));
        modal.next([&](ui::Form& g) {
            auto& dialogo = dynamic_cast<TF_OrdemCompraItens&>(g);
            EXPECT_EQ(dialogo.DBTextEspecie->text(), "VACA");
            EXPECT_EQ(dialogo.DBTextRaca->text(), "ANGUS");
            EXPECT_EQ(dialogo.Label7->caption(), "@");
            foto(dialogo, "purchasing_items", "dialogo_item");
            dialogo.MainTable->cancel();
            EXPECT_TRUE(clickButton(&dialogo, "B_Sair"));
        });
        EXPECT_TRUE(clickButton(&d, "SpeedButton11"));
        d.MainTable->cancel();
        EXPECT_TRUE(clickButton(&d, "B_Sair"));
    });
}

}  // namespace
}  // namespace zempo
