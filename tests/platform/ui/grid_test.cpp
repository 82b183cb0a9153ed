// The data grid over a dataset: current row, editing, footer sums, columns and their rules.
#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetrics>
#include <QHeaderView>
#include <QTableView>
#include <algorithm>

#include "platform/db/field.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/form.h"
#include "tests/support/ui/uidata.h"

namespace zempo::ui {
namespace {

using test::focusOn;
using test::pressKey;
using test::settle;
using test::showForm;
using test::typeText;

// Drives a DataGrid bound to a test dataset and checks what its cells, footer, column rules and
// column widths then show. A test typically touches the dataset, builds a form, shows it, and then
// acts through the Qt view, its model or key presses. Results are read from both ends, the
// dataset's current record and the view, because moves and edits on one side must arrive at the
// other. The fixture's pointers to the grid and its columns stay null until a test builds a form.
// The two parameterized suites build their own forms to see how column widths are shared out.
class GridTest : public test::UiDataTest {
protected:
    // A form with one grid over the items: NOME, PESO (footer sum), ATIVO (check box).
    FormPtr<Form> makeForm(Kind kind = Kind::LibGrid) {
        auto f = make<Form>(nullptr, "F_Grid");
        f->resize(520, 260);
        grid = new DataGrid(f.get(), "Grid", kind);
        grid->setGeometry(8, 8, 500, 240);
        grid->setDataSource(&itemsSource());
        // The order of these calls fixes the column numbers that the tests pass to cell() and
        // footerText(): NOME is 0, PESO is 1, ATIVO is 2. Columns a test adds later start at 3.
        nome = grid->addColumn("NOME", "Fornecedor", 180);
        peso = grid->addColumn("PESO", "Peso", 90);
        peso->setSummary(SummaryKind::Sum, "#,0.00");
        ativo = grid->addColumn("ATIVO", "Ativo", 50);
        ativo->setType(ColumnType::CheckBox);
        return f;
    }
    // Asks the view's model for a new index on each call, so no index is kept across a refresh or
    // an edit. Row and column count from 0, and the grid must already exist.
    QModelIndex cell(int row, int column) { return grid->tableView()->model()->index(row, column); }
    DataGrid* grid = nullptr;
    GridColumn* nome = nullptr;
    GridColumn* peso = nullptr;
    GridColumn* ativo = nullptr;
};

TEST_F(GridTest, ShowsTheRowsAndFollowsTheCursorBothWays) {
    items();
    auto f = makeForm();
    showForm(*f);
    QTableView* view = grid->tableView();
    EXPECT_EQ(view->model()->rowCount(), 3);
    EXPECT_EQ(cell(0, 0).data().toString(), "FAZENDA BOA VISTA");
    // The cell shows the plain number with a decimal comma. The summary's format, with its
    // thousands point and two decimals, belongs to the footer alone.
    EXPECT_EQ(cell(0, 1).data().toString(), "1250,5");
    // First direction: the dataset moves and the view follows to row 2, the last of three.
    items().last();
    EXPECT_EQ(view->currentIndex().row(), 2);
    ASSERT_TRUE(focusOn(grid));
    view->setCurrentIndex(cell(1, 0));
    // Second direction: the view moves and the dataset follows. Record numbers count from 1 and
    // view rows from 0, so row 1 is record 2.
    EXPECT_EQ(items().recNo(), 2);
    EXPECT_EQ(items().fieldByName("NOME").asString(), "SITIO SANTA RITA");
}

TEST_F(GridTest, FooterSumFollowsAnEdit) {
    items();
    auto f = makeForm();
    showForm(*f);
    // 1250.5 + 830.25 + 2000 = 4080.75, written with a point for thousands and a comma for
    // decimals.
    EXPECT_EQ(grid->footerText(1), "4.080,75");
    ASSERT_TRUE(focusOn(grid));
    grid->tableView()->setCurrentIndex(cell(1, 1));
    typeText("900,5");
    pressKey(Qt::Key_Return);
    // Checked before the values, so that a refused edit shows its message text in the test output
    // and not just a wrong number.
    EXPECT_EQ(messages.texts(), QStringList());
    // Return writes the typed text to the field but does not post the record. The footer already
    // counts the unposted value: 4080.75 - 830.25 + 900.5 = 4151.00.
    EXPECT_EQ(items().state(), db::DataSetState::Edit);
    EXPECT_DOUBLE_EQ(items().fieldByName("PESO").asFloat(), 900.5);
    EXPECT_EQ(grid->footerText(1), "4.151,00");
    // Moving to another row posts the record; the sum stays.
    grid->tableView()->setCurrentIndex(cell(0, 1));
    EXPECT_EQ(items().state(), db::DataSetState::Browse);
    EXPECT_EQ(grid->footerText(1), "4.151,00");
}

TEST_F(GridTest, ValidateHandlerSeesTheTypedTextAndMayRefuseIt) {
    items();
    auto f = makeForm();
    QStringList seen;
    // The handler gets the text as typed, before it reaches the field. Clearing accept keeps the
    // field's old value, and the error text is what the user is shown.
    peso->onValidate = [&](GridColumn&, QString& text, bool& accept, QString& error) {
        seen << text;
        if (text.startsWith('-')) {
            accept = false;
            error = "Peso não pode ser negativo";
        }
    };
    showForm(*f);
    ASSERT_TRUE(focusOn(grid));
    grid->tableView()->setCurrentIndex(cell(0, 1));
    typeText("-5");
    pressKey(Qt::Key_Return);
    // Exactly one entry: a single Return asks the handler once, and the refusal does not make it
    // ask again.
    EXPECT_EQ(seen, QStringList({"-5"}));
    EXPECT_DOUBLE_EQ(items().fieldByName("PESO").asFloat(), 1250.5);
    EXPECT_EQ(messages.texts(), QStringList({"Peso não pode ser negativo"}));
}

TEST_F(GridTest, EditableFocusableAndPerRowRulesAreReadWhenTheyMatter) {
    items();
    auto f = makeForm();
    showForm(*f);
    QAbstractItemModel* model = grid->tableView()->model();
    // The flags are asked of the model again after every change of a rule, with no refresh in
    // between. A model that stored them would fail here.
    EXPECT_TRUE(model->flags(cell(0, 0)) & Qt::ItemIsEditable);
    nome->setEditable(false);
    EXPECT_FALSE(model->flags(cell(0, 0)) & Qt::ItemIsEditable);
    nome->setEditable(true);
    // The row rule narrows an editable column: row 1 is refused while row 0 stays open to editing.
    nome->canEdit = [](int row) { return row != 1; };
    EXPECT_TRUE(model->flags(cell(0, 0)) & Qt::ItemIsEditable);
    EXPECT_FALSE(model->flags(cell(1, 0)) & Qt::ItemIsEditable);
    // Read-only on the grid outranks the column, which is editable here and whose rule would
    // accept row 0.
    grid->setReadOnly(true);
    EXPECT_FALSE(model->flags(cell(0, 0)) & Qt::ItemIsEditable);
    grid->setReadOnly(false);

    // Moving to the next column skips a column that cannot take the focus, and wraps.
    grid->setSelectedIndex(0);
    peso->setFocusable(false);
    // From column 0 the move passes over column 1, which takes no focus, and lands on 2. The next
    // move runs off the end and wraps to 0.
    EXPECT_TRUE(grid->moveToNextColumn());
    EXPECT_EQ(grid->selectedIndex(), 2);
    EXPECT_TRUE(grid->moveToNextColumn());
    EXPECT_EQ(grid->selectedIndex(), 0);
    peso->setFocusable(true);
    ativo->setVisible(false);
    grid->setSelectedIndex(1);
    // PESO can take the focus again but ATIVO is now hidden, so the move from column 1 finds
    // nothing to its right and wraps to 0.
    EXPECT_TRUE(grid->moveToNextColumn());
    EXPECT_EQ(grid->selectedIndex(), 0) << "hidden columns are skipped";
}

TEST_F(GridTest, GridLibraryViewMovesToTheNextColumnOnEnterByItself) {
    items();
    auto f = makeForm(Kind::LibGrid);
    grid->setEnterMovesToNextColumn(true);
    showForm(*f);
    ASSERT_TRUE(focusOn(grid));
    grid->setSelectedIndex(1);
    // Nothing has been typed, so Return has no edit to finish and just moves the selection: 1 to
    // 2, then around to 0.
    pressKey(Qt::Key_Return);
    EXPECT_EQ(grid->selectedIndex(), 2);
    pressKey(Qt::Key_Return);
    EXPECT_EQ(grid->selectedIndex(), 0);
}

TEST_F(GridTest, CheckBoxCellsWriteTheirValues) {
    items();
    auto f = makeForm();
    // Makes a toggle post its record straight away. Without it the record would be expected to
    // stay in the Edit state, as after Return in the footer test.
    ativo->setImmediatePost(true);
    showForm(*f);
    QAbstractItemModel* model = grid->tableView()->model();
    EXPECT_EQ(model->data(cell(0, 2), Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(model->data(cell(1, 2), Qt::CheckStateRole).toInt(), Qt::Unchecked);
    ASSERT_TRUE(focusOn(grid));
    grid->tableView()->setCurrentIndex(cell(1, 2));
    pressKey(Qt::Key_Space);
    EXPECT_EQ(items().fieldByName("ATIVO").asString(), "1");
    EXPECT_EQ(items().state(), db::DataSetState::Browse) << "posted at once";
    // Posting ends the edit of the record, yet the dataset still counts the change among its
    // pending updates.
    EXPECT_TRUE(items().updatesPending());
    // A row that may not be edited keeps its value.
    ativo->canEdit = [](int row) { return row != 0; };
    grid->tableView()->setCurrentIndex(cell(0, 2));
    pressKey(Qt::Key_Space);
    EXPECT_EQ(items().fieldByName("ATIVO").asString(), "1");
}

TEST_F(GridTest, TitleClickTogglesTheSortIndicatorAndCallsTheHandler) {
    items();
    auto f = makeForm();
    grid->setTitleClickSorts(true);
    QStringList clicked;
    // The handler reads the column's sort order, so the grid must have updated it before calling.
    // If the call came first, the first click would be recorded as "PESO desc".
    grid->onTitleClick = [&](DataGrid&, GridColumn& c) {
        clicked << c.fieldName() + (c.sortOrder() == SortOrder::Ascending ? " asc" : " desc");
    };
    showForm(*f);
    QHeaderView* h = grid->tableView()->horizontalHeader();
    // The header's signal is emitted directly, which needs no mouse position. PESO goes from none
    // to ascending to descending, and the click on NOME then clears it, since one column at a time
    // carries the order.
    emit h->sectionClicked(1);
    emit h->sectionClicked(1);
    emit h->sectionClicked(0);
    EXPECT_EQ(clicked, QStringList({"PESO asc", "PESO desc", "NOME asc"}));
    EXPECT_EQ(peso->sortOrder(), SortOrder::None);
}

TEST_F(GridTest, MultiRowSelectionKeepsBookmarksAcrossAReopen) {
    items();
    auto f = makeForm();
    grid->setMultiSelect(true);
    showForm(*f);
    grid->selectRow(0, true);
    grid->selectRow(2, true);
    EXPECT_EQ(grid->selectedRowCount(), 2);
    EXPECT_TRUE(grid->tableView()->selectionModel()->isRowSelected(2, {}));
    // The refresh is where a selection held only by the view could be lost. Row 1 is checked too,
    // so that selecting everything again would not pass as restoring rows 0 and 2.
    grid->refresh();
    EXPECT_TRUE(grid->tableView()->selectionModel()->isRowSelected(0, {}));
    EXPECT_TRUE(grid->tableView()->selectionModel()->isRowSelected(2, {}));
    EXPECT_FALSE(grid->tableView()->selectionModel()->isRowSelected(1, {}));
}

TEST_F(GridTest, CellStyleHandlerSeesTheCurrentRow) {
    items();
    auto f = makeForm();
    int currentRows = 0;
    grid->onCellStyle = [&](DataGrid&, const GridCell& c, CellStyle& s) {
        if (c.current) ++currentRows;
        if (c.row == 2) s.textColor = Qt::red;
    };
    showForm(*f);
    // Forces a paint at once, as the style handler runs while cells are drawn. How often cells are
    // painted is not fixed, so the count is only required to be above zero.
    grid->tableView()->viewport()->repaint();
    EXPECT_GT(currentRows, 0);
}

TEST_F(GridTest, HyperlinkLookupAndBlobCells) {
    items();
    species();
    auto f = makeForm();
    GridColumn* especie = grid->addColumn("ESPECIE", "Espécie", 90);
    // The cell shows DESCRICAO from the species row whose ID equals the item's ESPECIE, so row 1
    // reads "BUBALINO" and not the stored key.
    especie->setLookup(&speciesSource(), "ID", "DESCRICAO");
    GridColumn* link = grid->addColumn("TEXTO", "Arquivo", 90);
    link->setType(ColumnType::Hyperlink);
    // No row has the number -1, so the value tells a handler that never ran from one called for
    // row 0.
    int linkRow = -1;
    grid->onHyperlinkClick = [&](DataGrid&, GridColumn&, int row) { linkRow = row; };
    showForm(*f);
    EXPECT_EQ(cell(1, 3).data().toString(), "BUBALINO");
    emit grid->tableView()->clicked(cell(1, 4));
    EXPECT_EQ(linkRow, 1);
}

TEST_F(GridTest, PerRowTextFromTheGetTextHandler) {
    items();
    auto f = makeForm();
    // The text arrives already converted from the field and the handler may change it in place.
    // Rows it leaves alone keep the default, as row 1 shows. The form is never shown: the model
    // answers without it.
    peso->onGetText = [](GridColumn&, int row, QString& text) {
        if (row == 2) text = "R$ " + text;
    };
    EXPECT_EQ(cell(2, 1).data().toString(), "R$ 2000");
    EXPECT_EQ(cell(1, 1).data().toString(), "830,25");
}

TEST_F(GridTest, WithoutColumnsEveryVisibleFieldIsShown) {
    // Hidden before the grid gets its data source, because a grid without columns of its own
    // builds them from the fields visible then. The hidden field gets no column, so looking it up
    // gives null.
    items().fieldByName("TEXTO").setVisible(false);
    auto f = make<Form>(nullptr, "F_Auto");
    auto* g = new DataGrid(f.get(), "DBGrid1", Kind::DBGrid);
    g->setDataSource(&itemsSource());
    EXPECT_EQ(g->columnCount(), 7);
    EXPECT_EQ(g->column(1)->fieldName(), "NOME");
    EXPECT_EQ(g->columnByField("texto"), nullptr);
}

// Where the table leaves room beside its columns, a column whose cell texts are cut takes what
// they need (as far as the room goes); a grid without room keeps the widths it was given.
struct CasoLargura {
    const char* nome;
    int gridWidth;   // the grid's width
    int nomeWidth;   // the width given to the supplier's column
    bool button;     // the supplier's column has a cell button
    bool bold;       // and is drawn bold
    bool wholeText;  // the longest name then shows whole
    bool widthKept;  // the column keeps its width
};
// The other two columns take 90 + 40 = 130 pixels. With 60 for the names that makes 190: a grid of
// 500 has plenty left, one of 250 has less than 60 to give, and one of 180 is already too narrow.
// At 240 the names fit, so nothing is widened.
const CasoLargura kLarguras[] = {
    {"RoomEnough", 500, 60, false, false, true, false},
    {"RoomEnoughBesideAButton", 500, 60, true, false, true, false},
    {"RoomEnoughForABoldText", 500, 60, false, true, true, false},
    {"NoCutText", 500, 240, false, false, true, true},
    {"RoomShortOfTheNeed", 250, 60, false, false, false, false},
    {"NoRoom", 180, 60, false, false, false, true},
};

class GridLargura : public test::UiDataTest, public ::testing::WithParamInterface<CasoLargura> {};

TEST_P(GridLargura, CutColumnTakesTheRoomItsTextsNeed) {
    const CasoLargura& c = GetParam();
    items();
    auto f = make<Form>(nullptr, "F_Grid");
    f->resize(c.gridWidth + 20, 200);
    auto* grid = new DataGrid(f.get(), "Grid", Kind::LibGrid);
    grid->setGeometry(8, 8, c.gridWidth, 180);
    grid->setDataSource(&itemsSource());
    GridColumn* nome = grid->addColumn("NOME", "Forn.", c.nomeWidth);
    nome->setButton(c.button);
    nome->setBold(c.bold);
    grid->addColumn("PESO", "Peso", 90);
    grid->addColumn("SLOT", "Slot", 40);
    showForm(*f);
    settle();
    QTableView* view = grid->tableView();
    QFont font = view->font();
    // Bold text usually runs wider, so the names must be measured in the weight the column is
    // drawn in.
    font.setBold(c.bold);
    // Whole as the grid draws it: not elided to the room beside the margins and the button.
    const int room = view->columnWidth(0) - (view->showGrid() ? 1 : 0) - 6 -
                     (c.button ? grid->cellButtonRect(0, 0).width() : 0);
    bool whole = true;
    for (int r = 0; r < view->model()->rowCount(); ++r) {
        const QString text = view->model()->index(r, 0).data().toString();
        // elidedText returns its input unchanged when it fits, so equality means the name is not
        // cut. One cut name makes the result false for good.
        whole = whole && QFontMetrics(font).elidedText(text, Qt::ElideRight, room) == text;
    }
    const int used = view->horizontalHeader()->length();
    const int viewport = view->viewport()->width();
    EXPECT_EQ(whole, c.wholeText) << room << " px";
    EXPECT_EQ(view->columnWidth(0) == c.nomeWidth, c.widthKept) << view->columnWidth(0);
    // A grid too narrow from the start may keep its given widths, which is why the bound is the
    // larger value. In the 180 pixel case that is 60 + 130 = 190; in the 500 pixel cases it is the
    // viewport.
    EXPECT_LE(used, std::max(viewport, c.nomeWidth + 130)) << "widened past the grid's room";
    // Only the 250 pixel case gets here: the column grew but its names are still cut, so no pixel
    // may be left unused.
    if (!c.wholeText && !c.widthKept) {
        EXPECT_EQ(used, viewport) << "the room short of the need is taken whole";
    }
    EXPECT_EQ(view->columnWidth(1), 90);
    EXPECT_EQ(view->columnWidth(2), 40);
}

INSTANTIATE_TEST_SUITE_P(Grade, GridLargura, ::testing::ValuesIn(kLarguras),
                         [](const ::testing::TestParamInfo<CasoLargura>& i) {
                             return i.param.nome;
                         });

// A column empty in every row gives what it has beyond its title to a column whose texts are
// cut, also when the grid has no room beside its columns; a column with a value, or one no
// wider than its title, gives nothing.
struct CasoVazia {
    const char* nome;
    int obsWidth;    // the width given to the observation column
    bool obsFilled;  // one row has an observation
    bool wholeText;  // the suppliers then show whole
};
// The given widths of the first and last case add up to 60 + 90 + 150 = 300 in a grid of 200, so
// the only room to be had is what the empty column can give up.
const CasoVazia kVazias[] = {
    {"EmptyColumnGivesItsRoom", 150, false, true},
    {"EmptyColumnAtItsTitlesWidthGivesNothing", 10, false, false},
    {"ColumnWithAValueGivesNothing", 150, true, false},
};

class GridVazia : public test::UiDataTest, public ::testing::WithParamInterface<CasoVazia> {};

TEST_P(GridVazia, EmptyColumnsGiveTheirRoomToCutOnes) {
    const CasoVazia& c = GetParam();
    // Empties the column in every row first, so that the one value set below decides the case.
    // Both updates come before the test asks for the dataset.
    session().execute("update zempo.ui_item set texto = null");
    if (c.obsFilled) session().execute("update zempo.ui_item set texto = 'X' where id = 3");
    items();
    auto f = make<Form>(nullptr, "F_Grid");
    f->resize(220, 200);
    auto* grid = new DataGrid(f.get(), "Grid", Kind::LibGrid);
    grid->setGeometry(8, 8, 200, 180);
    grid->setDataSource(&itemsSource());
    grid->addColumn("NOME", "Forn.", 60);
    grid->addColumn("PESO", "Peso", 90);
    GridColumn* obs = grid->addColumn("TEXTO", "Observação", c.obsWidth);
    showForm(*f);
    settle();
    QTableView* view = grid->tableView();
    const QFontMetrics fm(view->font());
    const int room = view->columnWidth(0) - (view->showGrid() ? 1 : 0) - 6;
    bool whole = true;
    for (int r = 0; r < view->model()->rowCount(); ++r) {
        const QString text = view->model()->index(r, 0).data().toString();
        whole = whole && fm.elidedText(text, Qt::ElideRight, room) == text;
    }
    EXPECT_EQ(whole, c.wholeText) << room << " px";
    // A column that gains nothing must stay at exactly 60, so the width is checked as well as the
    // cut.
    EXPECT_EQ(view->columnWidth(0) == 60, !c.wholeText) << view->columnWidth(0);
    EXPECT_EQ(view->columnWidth(1), 90);
    // The empty column keeps its title whole; what it gave is what the cut column took.
    const int titulo = view->horizontalHeader()->fontMetrics().horizontalAdvance(obs->caption());
    // This also holds for the column that was given 10 pixels, which therefore ends up wider than
    // it was told to be.
    EXPECT_GT(view->columnWidth(2), titulo);
    // Checked only where the column had width to spare beyond its title. There the two widths must
    // still add up to 60 + 150 = 210, so pixels are moved and none are gained or lost.
    if (c.obsWidth > titulo + 8) {
        EXPECT_EQ(view->columnWidth(0) + view->columnWidth(2), 60 + c.obsWidth);
    }
}

INSTANTIATE_TEST_SUITE_P(Grade, GridVazia, ::testing::ValuesIn(kVazias),
                         [](const ::testing::TestParamInfo<CasoVazia>& i) { return i.param.nome; });

// The room follows the grid: widened when the grid grows, back to the given width when it
// shrinks to none, and the new rows of a reopened dataset are measured again.
TEST_F(GridTest, CutColumnFollowsTheGridsRoomAndRows) {
    items();
    auto f = make<Form>(nullptr, "F_Grid");
    f->resize(520, 260);
    grid = new DataGrid(f.get(), "Grid", Kind::DBGrid);
    grid->setGeometry(8, 8, 160, 240);
    grid->setDataSource(&itemsSource());
    grid->addColumn("NOME", "Forn.", 60);
    grid->addColumn("PESO", "Peso", 90);
    showForm(*f);
    QTableView* view = grid->tableView();
    // The columns use 60 + 90 = 150 of the grid's 160 pixels, and the names stay at the given
    // width.
    EXPECT_EQ(view->columnWidth(0), 60);
    grid->resize(500, 240);
    settle();
    // Kept as the mark to beat: the longer name set below has to push the column past it.
    const int widened = view->columnWidth(0);
    EXPECT_GT(widened, 60);
    grid->resize(160, 240);
    settle();
    // The width returns to the 60 it was given, so widening must not overwrite that value.
    EXPECT_EQ(view->columnWidth(0), 60);
    grid->resize(500, 240);
    // The update goes to the table through the session and not through the dataset, so the dataset
    // is closed and opened to read it.
    session().execute("update zempo.ui_item set nome = 'FAZENDA REUNIDAS SAO JOAO' where id = 2");
    items().close();
    items().open();
    settle();
    EXPECT_GT(view->columnWidth(0), widened);
}

}  // namespace
}  // namespace zempo::ui
