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
#include "tests/purchasing/support/demo_fixture.h"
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

// Below the items the order's head count reads as whole heads, beside the value in money form;
// the grid's average weight and unit price keep their four decimals.
TEST_F(DemoItens, TheHeadCountBelowTheItemsIsAWholeNumber) {
    abreDetalhe(17, [&](TF_OrdemCompraDetalhe& d) {
        d.PageControl1->setActivePage(d.tabItens);
        auto* cabecas = d.findChild<ui::DBText*>("DBTextCabecaItens");
        ASSERT_TRUE(cabecas);
        db::Query& ordem = *d.MainTable;
        if (ordem.state() == db::DataSetState::Browse) ordem.edit();
        const struct {
            double valor;
            const char* texto;
        } casos[] = {{20, "20"}, {1234, "1.234"}, {0, "0"}};
        for (const auto& c : casos) {
            SCOPED_TRACE(c.texto);
            ordem.fieldByName("CABECA").setAsFloat(c.valor);
            EXPECT_EQ(cabecas->text(), c.texto);
        }
        // The list keeps its own picture for the same field.
        EXPECT_EQ(ordem.fieldByName("CABECA").displayText(), "0,00");
        db::Query& itens = *d.Q_Item_Ordem_Compra_Gado;
        itens.first();
        EXPECT_EQ(itens.fieldByName("Média de Peso").displayFormat(), "##,###,##0.0000");
        EXPECT_EQ(itens.fieldByName("Valor Arroba").displayFormat(), "##,###,##0.0000");
        ordem.cancel();
        EXPECT_TRUE(clickButton(&d, "B_Sair"));
    });
}

}  // namespace
}  // namespace zempo
