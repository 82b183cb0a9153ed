// The demo's advances on the order detail: order 17 lists its three advances with their
// totals, one of them linked to the advance payable; the tab and the dialog are written as
// screenshots under the build folder for a look.
#include <gtest/gtest.h>

#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/pages.h"
#include "platform/ui/toolbar.h"
#include "purchasing/OrdemCompraAdiantamento.h"
#include "purchasing/OrdemCompraDetalhe.h"
#include "tests/purchasing/support/demo_fixture.h"
#include "tests/support/ui/uitest.h"

namespace zempo {
namespace {

using test::clickButton;

class DemoAdiantamentos : public demo_oc_test::DemoOrdemCompraTest {};

TEST_F(DemoAdiantamentos, TheTabAndTheDialogOnTheDemo) {
    abreDetalhe(17, [&](TF_OrdemCompraDetalhe& d) {
        d.PageControl2->setActivePage(d.TabSheet5);
        d.PageControl2Change(d.PageControl2);
        EXPECT_EQ(d.Q_Adiantamento->recordCount(), 3);
        EXPECT_EQ(d.DBTextTotalAdiantado->text(), "60.180,00");
        EXPECT_EQ(d.DBTextTotalDeduzir->text(), "56.480,00");
        EXPECT_TRUE(d.Q_Adiantamento->locate("ID_ADIANTAMENTO_COMPRA_GADO", db::Value(2)));
        EXPECT_EQ(d.SpeedButton7->hint(), "Modifica Título");
        foto(d, "purchasing_advances", "aba_adiantamentos");
        modal.next([&](ui::Form& g) {
            auto& a = dynamic_cast<TF_OrdemCompraAdiantamento&>(g);
            EXPECT_EQ(a.DBTextBanco->text(), "BANCO DO BRASIL S.A.");
            EXPECT_EQ(a.DBTextEmpenho->text(), "COMPRA DE GADO");
            EXPECT_EQ(a.DBLookupComboBox1->currentText(), "ADIANTAMENTO");
            foto(a, "purchasing_advances", "dialogo_adiantamento");
            a.MainTable->cancel();
            EXPECT_TRUE(clickButton(&a, "B_Sair"));
        });
        EXPECT_TRUE(clickButton(&d, "SpeedButton19"));
    });
}

}  // namespace
}  // namespace zempo
