// The order's screens on the application font, on the demo plant: the list with its cards and
// its base date, and the detail's negotiation page, discount tables, slaughter lots and ICMS
// guides. Each is written as a screenshot for a look and checked for texts cut short; the lot
// prices' titles are captions and the guide numbers show whole.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTableView>

#include "platform/ui/datagrid.h"
#include "platform/ui/pages.h"
#include "purchasing/OrdemCompra.h"
#include "purchasing/OrdemCompraDetalhe.h"
#include "tests/purchasing/support/demo_fixture.h"

namespace zempo {
namespace {

class Legibilidade : public demo_oc_test::DemoOrdemCompraTest {};

TEST_F(Legibilidade, TheOrderScreensShowTheirTextsWhole) {
    abreDetalhe(17, [&](TF_OrdemCompraDetalhe& d) {
        TF_OrdemCompra* lista = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* l = dynamic_cast<TF_OrdemCompra*>(w)) lista = l;
        ASSERT_NE(lista, nullptr);
        foto(*lista, "purchasing_lots", "legibilidade_lista");
        {
            SCOPED_TRACE("list");
            test::expectNothingCut(*lista);
        }

        struct Pagina {
            const char* nome;
            ui::TabSheet* aba;
            ui::TabSheet* subAba;  // of the negotiation page
        };
        const Pagina paginas[] = {
            {"legibilidade_negociacao", d.TabSheet2, d.TabGeral},
            {"legibilidade_tabela_desconto", d.TabSheet2, d.tabTabelaDesconto},
            {"legibilidade_lotes", d.TabSheet12, nullptr},
            {"legibilidade_guia_icms", d.TbS_GuiaRecolhimentoICMS, nullptr},
        };
        for (const Pagina& p : paginas) {
            SCOPED_TRACE(p.nome);
            ASSERT_TRUE(p.aba->tabVisible());
            d.PageControl2->setActivePage(p.aba);
            d.PageControl2Change(d.PageControl2);
            if (p.subAba) {
                ASSERT_TRUE(p.subAba->tabVisible());
                d.PageControl1->setActivePage(p.subAba);
                d.PageControl1Change(d.PageControl1);
            }
            test::settle();
            foto(d, "purchasing_lots", p.nome);
            test::expectNothingCut(d);
        }

        // The lot prices' titles are captions, never field names.
        for (int i = 0; i < d.cxGrid1DBBandedTableView1->columnCount(); ++i) {
            const ui::GridColumn* c = d.cxGrid1DBBandedTableView1->column(i);
            EXPECT_NE(c->caption(), c->fieldName()) << c->fieldName().toStdString();
        }
        // The guide numbers show whole.
        ui::DataGrid& guias = *d.DBGridGuiaRecolhimento;
        const ui::GridColumn* guia = guias.columnByField("NUMERO_GUIA");
        ASSERT_NE(guia, nullptr);
        QTableView* tabela = guias.tableView();
        const QFontMetrics fm = tabela->fontMetrics();
        ASSERT_GT(tabela->model()->rowCount(), 0);
        for (int r = 0; r < tabela->model()->rowCount(); ++r) {
            const QString numero =
                tabela->model()->index(r, guia->index()).data(Qt::DisplayRole).toString();
            EXPECT_GE(tabela->columnWidth(guia->index()), fm.horizontalAdvance(numero) + 6)
                << numero.toStdString();
        }
    });
}

}  // namespace
}  // namespace zempo
