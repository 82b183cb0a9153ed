// A sample screen on the base single form with a planner and a grid, written as a
// screenshot to the build folder so that its look can be checked.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QImage>

#include "forms/base/Form5.h"
#include "forms/base/NumEdit.h"
#include "platform/db/datetime.h"
#include "platform/db/field.h"
#include "platform/ui/colors.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/planner.h"
#include "platform/ui/toolbar.h"
#include "tests/support/ui/uidata.h"

namespace zempo {
namespace {

// The constructor builds the whole screen, and the test only shows it and reads it back. Both
// sources are handed to the controls by address, so they have to outlive the form. The grid and
// the planner share the items source, while the combo box takes its list from species.
class SampleScreen : public TF_Single_Form5 {
public:
    SampleScreen(db::DataSource& items, db::DataSource& species)
        : TF_Single_Form5(nullptr, "F_Amostra") {
        setCaption("Ordens de Compra de Matéria Prima");
        resize(900, 620);
        B_Novo = ToolBar1->addButton("B_Novo", "&Novo");
        B_Altera = ToolBar1->addButton("B_Altera", "&Altera");
        B_Exclui = ToolBar1->addButton("B_Exclui", "&Exclui");
        B_Exclui->setEnabled(false);
        // "&Sair" stays the last button.
        ToolBar1->addControl(B_Sair);
        // An x of 1000 lies beyond the three buttons just added, and the move has to come before
        // arrange() lays the bar out.
        B_Sair->move(1000, B_Sair->y());
        ToolBar1->arrange();

        Panel1 = new ui::Panel(this, "Panel1");
        Panel1->setBevelOuter(ui::BevelStyle::None);
        Panel1->resize(width(), 44);
        Panel1->setAlign(ui::Align::Top);
        auto* l1 = new ui::Label(Panel1, "Label1", "Linha Produção");
        l1->move(10, 4);
        DBLookupComboBox1 = new ui::DBLookupComboBox(Panel1, "DBLookupComboBox1");
        DBLookupComboBox1->setGeometry(10, 18, 200, 22);
        DBLookupComboBox1->setListSource(&species);
        DBLookupComboBox1->setKeyField("ID");
        DBLookupComboBox1->setListField("DESCRICAO");
        DBLookupComboBox1->setKeyValue(db::Value(1));
        auto* l2 = new ui::Label(Panel1, "Label2", "Data Base");
        l2->move(225, 4);
        cxDatePeriodo = new ui::DateEdit(Panel1, "cxDatePeriodo", ui::Kind::LibDateEdit);
        cxDatePeriodo->setGeometry(225, 18, 110, 22);
        cxDatePeriodo->setDate(db::toDayNumber(2024, 3, 5));
        auto* l3 = new ui::Label(Panel1, "Label3", "Peso mínimo");
        l3->move(350, 4);
        edtPeso = new TNumEdit(Panel1, "edtPeso");
        edtPeso->setGeometry(350, 18, 100, 22);
        // Without the focus the edit paints this as "1.500,00", with the thousands separator and
        // two decimals.
        edtPeso->setValue(1500);

        DBGrid1 = new ui::DataGrid(this, "cxGrid1DBTableView1", ui::Kind::LibGrid);
        DBGrid1->resize(width(), 190);
        DBGrid1->setAlign(ui::Align::Bottom);
        DBGrid1->setDataSource(&items);
        DBGrid1->setView(ui::DataGrid::View::Banded);
        // addBand returns the number that setBand takes, so the bands come before their columns.
        // ATIVO is given no band.
        const int fornecedor = DBGrid1->addBand("Fornecedor");
        const int pesagem = DBGrid1->addBand("Pesagem");
        DBGrid1->addColumn("ID", "Ordem", 60)->setBand(fornecedor);
        DBGrid1->addColumn("NOME", "Nome", 260)->setBand(fornecedor);
        ui::GridColumn* peso = DBGrid1->addColumn("PESO", "Peso (kg)", 110);
        peso->setBand(pesagem);
        peso->setDisplayFormat("#,##0.00");
        peso->setSummary(ui::SummaryKind::Sum, "#,##0.00");
        ui::GridColumn* data = DBGrid1->addColumn("DATA_ABATE", "Data Abate", 100);
        data->setBand(pesagem);
        ui::GridColumn* ativo = DBGrid1->addColumn("ATIVO", "Ativo", 50);
        ativo->setType(ui::ColumnType::CheckBox);
        // Column 1 is NOME. The quoted part of the format is literal text and the 0 is the count,
        // so three rows give "Total: 3".
        DBGrid1->column(1)->setSummary(ui::SummaryKind::Count, "'Total: '0");
        DBGrid1->setShowFooter(true);
        DBGrid1->setSortIndicator(1, ui::SortOrder::Ascending);
        // The value is read at the row of the cell being painted, not at the current record. Rows
        // whose ATIVO is "0" turn red, except for the focused cell, which keeps its own text
        // colour.
        DBGrid1->onCellStyle = [](ui::DataGrid& g, const ui::GridCell& c, ui::CellStyle& s) {
            if (g.dataSet()->fieldByName("ATIVO").valueAt(c.row).asString() == "0" && !c.focused)
                s.textColor = ui::colorFromName("clRed");
        };

        DBPlanner2 = new ui::Planner(this, "DBPlanner2");
        // Client takes the space that the toolbar, the 44 pixels of Panel1 and the 190 of the grid
        // leave free.
        DBPlanner2->setAlign(ui::Align::Client);
        DBPlanner2->setItemFields("DATA_ABATE", "DATA_ABATE", "ID", "SLOT", "TEXTO");
        DBPlanner2->setSlotCount(100);
        DBPlanner2->setDayWidth(120);
        DBPlanner2->setSlotHeight(64);
        // Sunday 3 to Saturday 16 March 2024 is 14 days counting both ends. At 120 pixels a day
        // that makes 1680, more than the 900 of the form, so part of the period lies outside the
        // picture.
        DBPlanner2->setPeriod(db::toDayNumber(2024, 3, 3), db::toDayNumber(2024, 3, 16));
        DBPlanner2->onFieldsToItem = [](ui::Planner& p, ui::PlannerItem& it) {
            const db::Field& ativo = p.dataSource()->dataSet()->fieldByName("ATIVO");
            it.textColor =
                ui::colorFromName(ativo.valueAt(it.row).asString() == "1" ? "clBlue" : "clBlack");
        };
        // Attached last, so that the field names, the period and the colour callback are in place
        // when the planner gets its rows.
        DBPlanner2->setDataSource(&items);
    }

    // These pointers own nothing: the controls belong to the form's widget tree and go with it.
    ui::ToolButton* B_Novo;
    ui::ToolButton* B_Altera;
    ui::ToolButton* B_Exclui;
    ui::Panel* Panel1;
    ui::DBLookupComboBox* DBLookupComboBox1;
    ui::DateEdit* cxDatePeriodo;
    TNumEdit* edtPeso;
    ui::DataGrid* DBGrid1;
    ui::Planner* DBPlanner2;
};

class SampleScreenTest : public test::UiDataTest {};

TEST_F(SampleScreenTest, ScreenshotOfASampleScreenIsWritten) {
    items();
    species();
    auto f = ui::make<SampleScreen>(itemsSource(), speciesSource());
    test::showForm(*f);
    ASSERT_TRUE(test::focusOn(f->DBGrid1));
    items().setRecNo(2);
    test::settle();
    // The path is joined from adjacent literals, so ZEMPO_BINARY_DIR has to be defined as a string
    // literal.
    const QString path = ZEMPO_BINARY_DIR "/screenshots/forms_base/sample_screen.png";
    ASSERT_TRUE(test::writeScreenshot(*f, path));
    const QImage img(path);
    // An image that cannot be loaded has size 0 x 0, so this also fails when the file is
    // unreadable.
    EXPECT_EQ(img.size(), f->size());
    EXPECT_EQ(f->DBGrid1->footerText(2), "4.080,75");
    EXPECT_EQ(f->DBGrid1->footerText(1), "Total: 3");
}

}  // namespace
}  // namespace zempo
