// The reclassification of the demo's lot being weighed today (order 15, lot 915), opened from
// the order detail's lot group as a buyer does; the dialog is written as a screenshot under the
// build folder for a look.
#include <gtest/gtest.h>

#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/pages.h"
#include "platform/ui/toolbar.h"
#include "purchasing/OrdemCompraDetalhe.h"
#include "purchasing/ReclassificacaoPesagens.h"
#include "tests/purchasing/support/demo_fixture.h"
#include "tests/support/ui/uitest.h"

namespace zempo {
namespace {

using test::clickButton;

class DemoReclassificacao : public demo_oc_test::DemoOrdemCompraTest {};

TEST_F(DemoReclassificacao, TheDialogOfTheLotBeingWeighed) {
    abreDetalhe(15, [&](TF_OrdemCompraDetalhe& d) {
        d.PageControl2->setActivePage(d.TabSheet12);
        test::settle();
        ASSERT_TRUE(d.Q_LoteAbate->active());
        ASSERT_TRUE(d.Q_LoteAbate->locate("ID_LOTE_ABATE", db::Value(915)));
        // The focus of a lot leaves the button as it was.
        d.SpeedButton4->setEnabled(true);
        bool mostrado = false;
        modal.on("F_ReclassificacaoPesagens", [&](ui::Form& f) {
            mostrado = true;
            auto& r = dynamic_cast<TF_ReclassificacaoPesagens&>(f);
            EXPECT_EQ(r.Q_Pesagens->rowCount(), 12);
            // Barretos declassifies by half: the band-B columns are shown.
            EXPECT_TRUE(r.UtilizaBandaB());
            EXPECT_TRUE(r.btnEncerrarLote->isEnabled()) << "the lot is still being weighed";
            demo_oc_test::DemoOrdemCompraTest::foto(r, "purchasing_reclass", "reclassificacao");
            EXPECT_TRUE(clickButton(&r, "B_Sair"));
        });
        EXPECT_TRUE(clickButton(&d, "SpeedButton4"));
        EXPECT_TRUE(mostrado);
        d.MainTable->cancel();
        EXPECT_TRUE(clickButton(&d, "B_Sair"));
    });
}

}  // namespace
}  // namespace zempo
