// The demo's receiving and invoicing release: order 14 linked to the auction's receiving order
// shows that order's receipt; lot 10 passes the release and turns its button to the undo; lot
// 33 of Araguaína is priced above its cash quota. The receiving tab and the lot tab are written
// as screenshots under the build folder for a look.
#include <gtest/gtest.h>

#include <memory>

#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/pages.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/widgets.h"
#include "purchasing/LiberacaoFaturamento.h"
#include "purchasing/OrdemCompraDetalhe.h"
#include "tests/purchasing/support/demo_fixture.h"
#include "tests/support/testdb.h"
#include "tests/support/ui/uitest.h"

namespace zempo {
namespace {

using db::Value;
using test::clickButton;

class DemoRecebimento : public demo_oc_test::DemoOrdemCompraTest {};

// Order 14 is linked to receiving order 61, and the tab must show the receipt of that order. The
// link button therefore offers to undo the link.
TEST_F(DemoRecebimento, TheReceivingTabOfAnOrderLinkedToAReceivingOrder) {
    abreDetalhe(14, [&](TF_OrdemCompraDetalhe& d) {
        d.PageControl2->setActivePage(d.TabSheet9);
        // The change handler is called directly after the switch, so the test doesn't depend on
        // the page control calling it for a page set from code. settle then lets the screen finish
        // before the visibility checks and the screenshot.
        d.PageControl2Change(d.PageControl2);
        test::settle();
        EXPECT_TRUE(d.pnlOrdemRecebimento->isVisible());
        EXPECT_EQ(d.DBEditOrdemRecebimento->text(), "61");
        EXPECT_EQ(d.DBTextProcedenciaRecebimento->text(),
                  QStringLiteral("LEILÃO DE GUAÍRA - LOTE 12"));
        EXPECT_EQ(d.b_vincularOrdemRecebimento->caption(), QStringLiteral("Desfazer Vínculo"));
        ASSERT_EQ(d.Q_Recebimento->rowCount(), 1);
        EXPECT_EQ(d.Q_Recebimento->fieldByName("QUANTIDADE").asInteger(), 20);
        EXPECT_EQ(d.Q_GadoRecebido->rowCount(), 2);
        foto(d, "purchasing_receiving", "aba_recebimento");
        // Ends any edit of the order first, so that the exit button meets no unsaved record.
        d.MainTable->cancel();
        EXPECT_TRUE(clickButton(&d, "B_Sair"));
    });
}

TEST_F(DemoRecebimento, TheLotTabReleasesALotReadyForInvoicing) {
    abreDetalhe(10, [&](TF_OrdemCompraDetalhe& d) {
        d.PageControl2->setActivePage(d.TabSheet12);
        d.PageControl2Change(d.PageControl2);
        test::settle();
        // The release acts on the lot shown, so lot 10 must be the current one before its price
        // lines and the button are looked at.
        ASSERT_TRUE(d.Q_LoteAbate->locate("ID_LOTE_ABATE", Value(10)));
        ASSERT_FALSE(d.Q_LoteAbatePreco->isEmpty());
        // The line names its invoice species, one of the order's producer invoice.
        EXPECT_EQ(d.Q_LoteAbatePreco->fieldByName("ID_ESPECIE_GADO_NOTA").asInteger(), 1);
        ASSERT_TRUE(d.Q_EspecieGado->active());
        EXPECT_TRUE(d.Q_EspecieGado->locate("ID_ESPECIE_GADO", Value(1)));
        EXPECT_TRUE(d.b_LiberaFaturamento->isEnabled());
        // The flag tells what the next click will do, not whether the lot is released: true while
        // the lot can be released, false once the button undoes the release.
        EXPECT_TRUE(d.liberado_faturamento);
        foto(d, "purchasing_receiving", "aba_lotes_liberar");
        // The beginning of the question is enough to match it. The full text is compared after the
        // click.
        messages.answerWhen("Deseja liberar", ui::MessageButton::Yes);
        EXPECT_TRUE(clickButton(&d, "b_LiberaFaturamento"));
        EXPECT_EQ(messages.texts(),
                  QStringList{"Deseja liberar a ordem de compra para o faturamento?"});
        EXPECT_FALSE(d.liberado_faturamento);
        EXPECT_EQ(d.b_LiberaFaturamento->hint(),
                  QStringLiteral("Desfaz Liberação da Ordem de Compra para o Faturamento."));
        EXPECT_FALSE(d.Q_LoteAbate->fieldByName("DATA_LIBERACAO_FAT").isNull());
        foto(d, "purchasing_receiving", "aba_lotes_liberado");
        d.MainTable->cancel();
        EXPECT_TRUE(clickButton(&d, "B_Sair"));
    });
}

// Calls the check directly, without the screen. The orders and lots of the demo are used as they
// stand, and the refusal names the quota of 304,00. A refused check still writes to the order's
// items.
TEST(DemoLiberacao, AraguainasLotAboveItsCashQuotaIsRefused) {
    test::TestDatabase database(true);
    // The session is declared after the database it belongs to, so it is destroyed first.
    std::unique_ptr<db::Session> s = database.connect();
    OrdemLiberacaoFaturamento o;
    o.ordem = Value(33);
    o.lote = Value(33);
    o.empresaOrdem = Value(2);
    o.empresaLista = Value(2);
    // Both dates are read from the stored order instead of being written here, so the test holds
    // for whatever days the demo data uses.
    o.data = s->selectValue(
        "SELECT data_compra FROM zempo_pec.ordem_compra_gado WHERE "
        "id_ordem_compra_gado = 33");
    o.dataAbate = s->selectValue(
        "SELECT data_abate FROM zempo_pec.ordem_compra_gado WHERE "
        "id_ordem_compra_gado = 33");
    o.uf = Value("TO");
    const Verificacao v = VerificaLiberacaoFaturamento(*s, o);
    EXPECT_FALSE(v.aprovada);
    EXPECT_EQ(v.mensagem, "O Valor Negociado Ultrapassa o valor da cota 304,00 !");
    // Lowest and highest status side by side: "AA" means that the items with a status all have A.
    // A mix of A and L would give "AL".
    EXPECT_EQ(s->selectValue("SELECT MIN(situacao) || MAX(situacao) FROM "
                             "zempo_pec.item_ordem_compra_gado WHERE id_ordem_compra_gado = 33")
                  .asString(),
              "AA");
}

}  // namespace
}  // namespace zempo
