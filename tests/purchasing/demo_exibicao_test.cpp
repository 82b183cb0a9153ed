// The demo's orders as a clerk reads them on the screens: the planner's cards with the whole
// supplier and agent lines, the negotiation totals without a net of zero beside the gross, and
// the lot tab's species and heads of a slaughtered lot. Screenshots go under the build folder
// for a look.
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <QTextDocument>

#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/pages.h"
#include "platform/ui/planner.h"
#include "platform/ui/widgets.h"
#include "purchasing/OrdemCompra.h"
#include "purchasing/OrdemCompraDetalhe.h"
#include "tests/purchasing/support/demo_fixture.h"
#include "tests/support/ui/uitest.h"

namespace zempo::demo_oc_test {
namespace {

const QString kPasta = "purchasing";

class DemoExibicao : public DemoOrdemCompraTest {};

// The cards show the supplier's and the agent's names whole (no longer cut at 20 characters),
// with the head count still on its line below them.
TEST_F(DemoExibicao, TheCardsShowWholeNames) {
    abreLista([&](TF_OrdemCompra& lista) {
        const struct {
            int ordem;
            const char *fornecedor, *assessor, *cabecas;
        } casos[] = {
            {15, "Pec: Agropecuária Três Rios Ltda", "Ass: Paulo Henrique Assis", "Cabeças: 40"},
            {18, "Pec: Maria Aparecida Fonseca", "Ass: Renata Souza Lima", "Cabeças: 64"},
        };
        for (const auto& c : casos) {
            SCOPED_TRACE(c.ordem);
            const ui::PlannerItem* item = nullptr;
            for (const ui::PlannerItem& it : lista.DBPlanner2->items())
                if (it.key.asInteger() == c.ordem) item = &it;
            ASSERT_NE(item, nullptr);
            QTextDocument doc;
            doc.setHtml(ui::plannerMarkupToHtml(item->text));
            const QStringList linhas = doc.toPlainText().split('\n');
            EXPECT_TRUE(linhas.contains(c.fornecedor)) << linhas.join('|').toStdString();
            EXPECT_TRUE(linhas.contains(c.assessor)) << linhas.join('|').toStdString();
            EXPECT_TRUE(linhas.contains(c.cabecas)) << linhas.join('|').toStdString();
        }
        // Whole names wrap over more lines; every card of the demo's calendar still shows its
        // last line (the futures mark of orders 24 and 27 included).
        for (const ui::PlannerItem& it : lista.DBPlanner2->items())
            EXPECT_TRUE(lista.DBPlanner2->itemTextFits(it)) << "order " << it.key.asInteger();
        foto(lista, kPasta, "cartoes_lista");
    });
}

// Orders 23 and 17 show their gross value; nothing computes a net for the order on this tab,
// so none is shown.
TEST_F(DemoExibicao, TheNegotiationTotalsShowNoNetOfZero) {
    for (int ordem : {23, 17}) {
        SCOPED_TRACE(ordem);
        abreDetalhe(ordem, [&](TF_OrdemCompraDetalhe& d) {
            d.PageControl2->setActivePage(d.TabSheet2);
            test::settle();
            EXPECT_FALSE(d.DBTextValorTotal->caption().isEmpty());
            EXPECT_NE(d.ValorLiquido->caption(), "0,00");
            EXPECT_TRUE(d.ValorLiquido->caption().isEmpty())
                << d.ValorLiquido->caption().toStdString();
            foto(d, kPasta, "negociacao_" + QString::number(ordem));
            if (d.MainTable->isEditing()) d.MainTable->cancel();
        });
    }
}

// Today's lots being weighed: each lists the species in its pens and the heads received.
TEST_F(DemoExibicao, TheLotTabShowsSpeciesAndHeadsOfTheLotsBeingWeighed) {
    for (int ordem : {15, 16}) {
        SCOPED_TRACE(ordem);
        abreDetalhe(ordem, [&](TF_OrdemCompraDetalhe& d) {
            d.PageControl2->setActivePage(d.TabSheet12);
            d.PageControl2Change(d.PageControl2);
            test::settle();
            db::Query& lotes = *d.Q_LoteAbate;
            ASSERT_FALSE(lotes.isEmpty());
            for (lotes.first(); !lotes.eof(); lotes.next()) {
                SCOPED_TRACE(lotes.fieldByName("ID_LOTE_ABATE").asString());
                EXPECT_FALSE(lotes.fieldByName("ESPECIE").displayText().empty());
                EXPECT_FALSE(lotes.fieldByName("QUANTIDADE").displayText().empty());
            }
            lotes.first();
            foto(d, kPasta, "lotes_" + QString::number(ordem));
            if (d.MainTable->isEditing()) d.MainTable->cancel();
        });
    }
}

}  // namespace
}  // namespace zempo::demo_oc_test
