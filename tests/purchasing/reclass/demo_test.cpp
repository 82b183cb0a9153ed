// The reclassification of the demo's lot being weighed today (order 15, lot 915), opened from
// the order detail's lot group as a buyer does; the dialog is written as a screenshot under the
// build folder for a look.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QString>
#include <QTableView>
#include <string>

#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/messages.h"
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

// Order 10's lot 10, closed and not released: one price line of 3 NORMAL heads, 862,5 kg at
// 314 the arroba (18.055,00). The buyer moves weighing 1001 (285,5 kg) to REGULAR on both
// halves and confirms: the lot's lines follow its weighings, 2 NORMAL heads of 577,0 kg
// (12.078,53) and the REGULAR head on a line of its own (285,5 kg, 5.976,47), and the lot's
// totals under the grid still add up to every head weighed.
TEST_F(DemoReclassificacao, AReclassifiedCarcassStaysInTheLotsPriceLines) {
    abreDetalhe(10, [&](TF_OrdemCompraDetalhe& d) {
        d.PageControl2->setActivePage(d.TabSheet12);
        test::settle();
        ASSERT_TRUE(d.Q_LoteAbate->locate("ID_LOTE_ABATE", db::Value(10)));
        test::settle();
        ASSERT_EQ(d.Q_LoteAbatePreco->rowCount(), 1);
        EXPECT_DOUBLE_EQ(d.Q_TotalLAPreco->fieldByName("TOTAL_GERAL").asFloat(), 18055);
        d.SpeedButton4->setEnabled(true);
        bool mostrado = false;
        modal.on("F_ReclassificacaoPesagens", [&](ui::Form& f) {
            mostrado = true;
            auto& r = dynamic_cast<TF_ReclassificacaoPesagens&>(f);
            db::Query& q = *r.Q_Pesagens;
            int linha = -1;
            for (int i = 0; i < q.rowCount(); ++i)
                if (q.valueAt(i, q.fieldByName("ID_CARCACA_PESAGEM")).asInteger() == 1001)
                    linha = i;
            ASSERT_GE(linha, 0);
            QAbstractItemModel* m = r.cxGrid1DBTableView1->tableView()->model();
            for (const char* campo : {"QUALIDADE_A", "QUALIDADE_B"}) {
                const QModelIndex i =
                    m->index(linha, r.cxGrid1DBTableView1->columnByField(campo)->index());
                ASSERT_TRUE(m->setData(i, QStringLiteral("2"), Qt::EditRole)) << campo;
                test::settle();
            }
            EXPECT_TRUE(clickButton(&r, "B_Confirma"));
            EXPECT_EQ(messages.count(), 0) << messages.texts().join("|").toStdString();
            EXPECT_TRUE(clickButton(&r, "B_Sair"));
        });
        EXPECT_TRUE(clickButton(&d, "SpeedButton4"));
        ASSERT_TRUE(mostrado);

        struct Linha {
            std::string qualidade;
            int cabecas;
            double liquido, total;
        };
        const Linha esperadas[] = {{"NORMAL", 2, 577.0, 12078.5333},
                                   {"REGULAR", 1, 285.5, 5976.4667}};
        db::Query& p = *d.Q_LoteAbatePreco;
        ASSERT_EQ(p.rowCount(), 2);
        int cabecas = 0;
        for (const Linha& e : esperadas) {
            SCOPED_TRACE(e.qualidade);
            bool achou = false;
            for (p.first(); !p.eof(); p.next()) {
                if (p.fieldByName("DESCRICAO").asString() != e.qualidade) continue;
                achou = true;
                EXPECT_EQ(p.fieldByName("QUANTIDADE_ACERTO").asInteger(), e.cabecas);
                EXPECT_DOUBLE_EQ(p.fieldByName("PESO_LIQUIDO").asFloat(), e.liquido);
                EXPECT_DOUBLE_EQ(p.fieldByName("TOTAL").asFloat(), e.total);
                cabecas += e.cabecas;
            }
            EXPECT_TRUE(achou);
        }
        // Every head weighed is settled.
        EXPECT_EQ(cabecas, 3);
        EXPECT_DOUBLE_EQ(d.Q_TotalLAPreco->fieldByName("TOTAL_GERAL").asFloat(), 18055);
        EXPECT_EQ(d.Q_TotalLAPreco->fieldByName("TOTAL_CABECAS").asInteger(), 3);
        d.MainTable->cancel();
        // Nothing diverges at the close: the lines are the weighings'.
        messages.clear();
        EXPECT_TRUE(clickButton(&d, "B_Sair"));
        EXPECT_FALSE(messages.texts().join("|").contains("divergente"));
    });
}

}  // namespace
}  // namespace zempo
