/*
 * Shows the rows of a dataset in a Qt table and writes edits back to it. The model reads cells
 * straight from the query, the delegate paints and edits them, and header, footer and outer scroll
 * bar follow the view; all share the state in Impl. Data source events enter through dataEvent(),
 * which refreshes the model and moves the view to the dataset's row. The user's moves go the other
 * way through currentChanged(). The m_syncing and applyingSelection flags keep these two
 * directions from feeding each other. Column changes end in applyColumns(), which works out base
 * widths and hands them to fitCells().
 */
#include "platform/ui/datagrid.h"

#include <QApplication>
#include <QComboBox>
#include <QFont>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/align.h"
#include "platform/ui/application.h"
#include "platform/ui/colors.h"
#include "platform/ui/focusmark.h"
#include "platform/ui/format.h"
#include "platform/ui/guard.h"
#include "platform/ui/mask.h"
#include "platform/ui/messages.h"

namespace zempo::ui {

namespace {

const QColor kCurrentRow(0xE5, 0xF1, 0xFB);
const QColor kCellInactive(0xD9, 0xD9, 0xD9);
const QColor kHyperlink(0x00, 0x66, 0xCC);
const QColor kGridLine(0xD4, 0xD4, 0xD4);
// Width of an embedded cell button.
constexpr int kCellButtonWidth = 16;
// The room left and right of a cell's text.
constexpr int kCellTextMargin = 3;
// How many rows from the first a column is widened for.
constexpr int kRowsFitted = 50;

// The button part of a cell's rectangle.
QRect buttonPart(const QRect& cell) {
    // QRect::right() is the last pixel inside the rectangle, hence the + 1. A cell from x 0 with
    // width 100 has right() 99, so the button starts at 84 and covers 84 to 99.
    return QRect(cell.right() - kCellButtonWidth + 1, cell.top(), kCellButtonWidth, cell.height());
}

}  // namespace

// ======================================================================================
// Parts

class GridModel;
class GridView;
class GridHeader;
class GridFooter;

// State shared by the model, view, delegate, header and footer, which each hold a reference to it.
// It also has the cell operations that more than one of them needs, so that painting, editing and
// clicking agree on what a cell shows and whether it may change.
struct DataGrid::Impl {
    DataGrid& g;
    GridView* view = nullptr;
    GridModel* model = nullptr;
    GridHeader* header = nullptr;
    GridFooter* footer = nullptr;
    QScrollBar* hscroll = nullptr;
    // The subscription to the data source. Resetting it ends the events, which setDataSource() and
    // the destructor rely on.
    std::unique_ptr<db::DataLink> link;
    std::unique_ptr<db::BookmarkList> bookmarks;
    // The query the bookmark list was built for. selectedRows() compares it with the present one
    // and builds a new list when they differ.
    db::Query* bookmarkQuery = nullptr;
    // The open cell editor and its cell, recorded by createEditor() and cleared by
    // destroyEditor(). commitPending() uses them to reach text that is still in the editor when a
    // post begins.
    QPointer<QWidget> editor;
    QModelIndex editorIndex;
    // Set while applySelection() copies the bookmarks into the view, so that selectionChanged()
    // does not take this for a choice of the user and rebuild the bookmark list from it.
    bool applyingSelection = false;
    // The row count the view was last given. dataEvent() compares it with the query's count to
    // choose between a full reset and a plain re-read of the cells.
    int shownRows = 0;
    bool shownOnce = false;
    // Raised by data events and column changes, lowered by computeFooter(). The footer asks for
    // its texts on every paint, and without the flag each of them would read all rows again.
    mutable bool footerDirty = true;
    mutable std::vector<db::Value> footerValues;
    // The columns' widths before any is widened for its values (0 for a hidden column), and
    // the least each may have (its title's).
    std::vector<int> baseWidths;
    std::vector<int> leastWidths;

    explicit Impl(DataGrid& grid) : g(grid) {}

    db::Query* query() const { return g.dataSet(); }
    bool isCurrentRow(int row) const {
        db::Query* q = query();
        return q && q->currentRow() == row;
    }
    // The current row is read as the field's present value, other rows by position. Callers go
    // through here so that they need not know which of the two applies.
    db::Value cellValue(int row, const db::Field& f) const {
        return isCurrentRow(row) ? f.value() : f.valueAt(row);
    }
    QString cellText(int row, const GridColumn& c) const;
    QString baseCellText(int row, const GridColumn& c) const;
    bool cellEditable(int row, const GridColumn& c) const;
    bool checked(int row, const GridColumn& c) const {
        const db::Field* f = c.field();
        if (!f) return false;
        const db::Value v = cellValue(row, *f);
        // Compared as text with the checked value. Null and any text other than the checked value
        // show as unchecked, not just the unchecked value.
        return !v.isNull() && qs(v.asString()) == c.checkedValue();
    }
    // Writes a cell of the current row (moving there first); false when refused.
    bool writeCell(int row, GridColumn& c, const std::function<void(db::Field&)>& write, bool post);
    // Runs a cell's embedded button on its row; false when refused.
    bool pressButton(int row, GridColumn& c);
    void computeFooter() const;
    // Sets the columns to their base widths; a column whose cell texts are cut takes what they
    // need, as far as the room goes: the room the table leaves unused beside its columns, then
    // what columns empty in every row have beyond their titles.
    void fitCells();
};

// ---- model

class GridModel : public QAbstractTableModel {
public:
    explicit GridModel(DataGrid::Impl& d) : QAbstractTableModel(&d.g), d(d) {}

    int rowCount(const QModelIndex& parent = {}) const override {
        // A table has no rows below a cell, so a valid parent gives 0. A closed or missing dataset
        // gives 0 rows as well.
        if (parent.isValid()) return 0;
        db::Query* q = d.query();
        return q && q->active() ? q->rowCount() : 0;
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : d.g.columnCount();
    }

    QVariant data(const QModelIndex& index, int role) const override {
        GridColumn* c = d.g.column(index.column());
        if (!c || !c->field()) return {};
        switch (role) {
            case Qt::DisplayRole:
                // The delegate draws the box itself, so a check column gives no text that could be
                // drawn or measured beside it.
                return c->type() == ColumnType::CheckBox ? QVariant()
                                                         : QVariant(d.cellText(index.row(), *c));
            case Qt::EditRole: {
                const db::Value v = d.cellValue(index.row(), *c->field());
                // A lookup cell edits its key, not the text it shows: setEditorData() searches the
                // combo box by this key, and setModelData() hands back the key of the chosen
                // entry.
                if (c->type() == ColumnType::Lookup) return qs(v.asString());
                return d.isCurrentRow(index.row()) ? qs(c->field()->text())
                                                   : d.cellText(index.row(), *c);
            }
            case Qt::TextAlignmentRole:
                return int(qtAlign(c->alignment()));
            case Qt::CheckStateRole:
                if (c->type() == ColumnType::CheckBox)
                    return d.checked(index.row(), *c) ? Qt::Checked : Qt::Unchecked;
                return {};
            default:
                return {};
        }
    }

    QVariant headerData(int section, Qt::Orientation o, int role) const override {
        if (o == Qt::Horizontal) {
            GridColumn* c = d.g.column(section);
            if (role == Qt::DisplayRole && c) return c->caption();
            return {};
        }
        if (role == Qt::DisplayRole && d.isCurrentRow(section)) {
            db::Query* q = d.query();
            switch (q->state()) {
                case db::DataSetState::Insert:
                    return QStringLiteral("*");
                case db::DataSetState::Edit:
                    return QStringLiteral("I");
                default:
                    return QString(QChar(0x25B8));
            }
        }
        // An empty text takes the place of the row numbers that the base model would show.
        if (role == Qt::DisplayRole) return QString();
        return {};
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override {
        Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        GridColumn* c = d.g.column(index.column());
        if (c && d.cellEditable(index.row(), *c)) {
            // A check column is toggled in editorEvent() and gets no text editor, so it is
            // checkable rather than editable. Hyperlink and blob columns get neither flag; their
            // cells can be selected but not typed into.
            if (c->type() == ColumnType::CheckBox)
                f |= Qt::ItemIsUserCheckable;
            else if (c->type() != ColumnType::Hyperlink && c->type() != ColumnType::Blob)
                f |= Qt::ItemIsEditable;
        }
        return f;
    }

    // Takes the editor's text for a cell. The column's validator runs first and may change the
    // text or refuse it, so a refused text does not move the dataset or start an edit. The record
    // stays in edit mode afterwards, since post is passed as false.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override {
        GridColumn* c = d.g.column(index.column());
        if (!c || role != Qt::EditRole) return false;
        QString text = value.toString();
        bool accept = true;
        QString error;
        if (c->onValidate && !guard([&] { c->onValidate(*c, text, accept, error); }, &d.g))
            return false;
        if (!accept) {
            if (!error.isEmpty()) messages().error(error);
            return false;
        }
        // The key goes in as a value, because it came from the list's key field. Other columns go
        // through setText(), which takes the text as the user typed it.
        if (c->type() == ColumnType::Lookup) {
            const db::Value key(text.toStdString());
            return d.writeCell(
                index.row(), *c, [&](db::Field& f) { f.setValue(key); }, false);
        }
        return d.writeCell(
            index.row(), *c, [&](db::Field& f) { f.setText(ss(text)); }, false);
    }

    // A reset makes the view forget its current cell and selection. Callers have to put them back,
    // as dataEvent() does with syncCurrent() and applySelection().
    void reset() {
        beginResetModel();
        endResetModel();
    }
    // Repaints one row and its marker in the vertical header. The range test also covers -1, the
    // row passed when the dataset has no current record.
    void rowChanged(int row) {
        if (row < 0 || row >= rowCount()) return;
        emit dataChanged(index(row, 0), index(row, std::max(0, columnCount() - 1)));
        emit headerDataChanged(Qt::Vertical, row, row);
    }
    void allChanged() {
        if (rowCount() == 0 || columnCount() == 0) return;
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
        emit headerDataChanged(Qt::Vertical, 0, rowCount() - 1);
    }
    void columnsChanged() {
        emit headerDataChanged(Qt::Horizontal, 0, std::max(0, columnCount() - 1));
    }

private:
    DataGrid::Impl& d;
};

// The column's handler gets the field's text as its starting point and may replace it. It runs in
// the guard, since this is called during painting and column fitting. fieldCellText() gives the
// text without the handler.
QString DataGrid::Impl::cellText(int row, const GridColumn& c) const {
    QString text = baseCellText(row, c);
    if (c.onGetText) {
        GridColumn& col = const_cast<GridColumn&>(c);
        guard([&] { col.onGetText(col, row, text); }, &g);
    }
    return text;
}

// The first matching case decides: lookup, blob, memo, the column's own format, then the field's
// display text. A lookup is tested first because its field holds a key, which would otherwise be
// shown in place of the list's text.
QString DataGrid::Impl::baseCellText(int row, const GridColumn& c) const {
    const db::Field* f = c.field();
    if (!f) return {};
    if (c.type() == ColumnType::Lookup) {
        db::Query* list = c.lookupSource() ? c.lookupSource()->dataSet() : nullptr;
        // With the list closed or missing the cell is blank rather than showing the bare key.
        if (!list || !list->active()) return {};
        const db::Value key = cellValue(row, *f);
        if (key.isNull()) return {};
        db::Value shown;
        guard([&] {
            shown = list->lookup(c.lookupKeyField().toStdString(), {key},
                                 c.lookupListField().toStdString());
        });
        return qs(shown.asString());
    }
    if (c.type() == ColumnType::Blob || f->dataType() == db::DataType::Blob)
        return cellValue(row, *f).isNull() ? QString() : QStringLiteral("(BLOB)");
    if (c.type() == ColumnType::Memo || f->dataType() == db::DataType::Memo) {
        QString t = qs(cellValue(row, *f).asString());
        t = normalizeLineBreaks(t);
        // A row has room for one line, so a memo shows its first one: a text of "first", a line
        // break and "second" appears as "first ...". The breaks are normalized beforehand so that
        // a single search finds them.
        const int nl = t.indexOf('\n');
        return nl >= 0 ? t.left(nl) + QStringLiteral(" ...") : t;
    }
    // The format applies to dates and numbers. For a field of another type neither branch returns,
    // and the field's own display text below is used.
    if (!c.displayFormat().isEmpty()) {
        const db::Value v = cellValue(row, *f);
        if (v.isNull()) return {};
        if (isDateType(f->dataType()))
            return formatDateTime(c.displayFormat(), v.asDateTime().days);
        if (f->isNumeric()) return formatFloat(c.displayFormat(), v.asFloat());
    }
    return qs(isCurrentRow(row) ? f->displayText() : f->displayTextAt(row));
}

// Asks the grid, the column, the field and the dataset's state in turn, and the column's canEdit
// handler last, so the handler runs just for cells that could be edited otherwise. Flags, painting
// and button clicks all ask here, so the handler is called often.
bool DataGrid::Impl::cellEditable(int row, const GridColumn& c) const {
    if (g.readOnly() || c.readOnly() || !c.editable()) return false;
    const db::Field* f = c.field();
    if (!f || f->readOnly()) return false;
    // Without automatic editing a cell does not start an edit by itself. It opens once the dataset
    // has been put into edit mode in some other way.
    if (g.dataSource() && !g.dataSource()->autoEdit()) {
        const db::Query* q = query();
        if (!q || !q->isEditing()) return false;
    }
    if (c.canEdit) {
        bool ok = true;
        guard([&] { ok = c.canEdit(row); }, &g);
        if (!ok) return false;
    }
    return true;
}

// All cell writes from the model and the check boxes come through here. The dataset moves to the
// row, enters edit mode, takes the value and posts when asked, in that order, because a field
// writes to the current record. A failure in one step skips the rest and ends in the guard.
bool DataGrid::Impl::writeCell(int row, GridColumn& c, const std::function<void(db::Field&)>& write,
                               bool post) {
    db::Query* q = query();
    if (!q || !q->active()) return false;
    return guard(
        [&] {
            // Record numbers count from 1 and grid rows from 0, so row 4 becomes record 5. Moving
            // can post the record being left, and that may fail.
            if (q->currentRow() != row) q->setRecNo(row + 1);
            // If the dataset did not arrive at the row, going on would write into another record.
            // The abort leaves the block before the edit starts.
            if (q->currentRow() != row) silentAbort();
            if (!q->isEditing()) {
                // The data source is asked first; the query is put into edit mode directly when
                // that had no effect.
                if (g.dataSource()) g.dataSource()->edit();
                if (!q->isEditing()) q->edit();
            }
            db::Field* f = c.field();
            if (!f) silentAbort();
            write(*f);
            if (post && q->isEditing()) q->post();
        },
        &g);
}

// Makes the button's row current before the handler runs, so that the handler finds that record in
// the dataset. No edit is started here; a handler that wants to change the field does so itself. A
// button without a handler still moves the row and gives true.
bool DataGrid::Impl::pressButton(int row, GridColumn& c) {
    if (!c.hasButton() || !cellEditable(row, c)) return false;
    db::Query* q = query();
    if (!q || !q->active() || row < 0 || row >= q->rowCount()) return false;
    return guard(
        [&] {
            if (q->currentRow() != row) q->setRecNo(row + 1);
            if (q->currentRow() != row) silentAbort();
            if (c.onButtonClick) c.onButtonClick(c, row);
        },
        &g);
}

// Fills one value per column, null where there is no summary, so that footerValue() can index by
// column. All rows of the dataset are read, not just the visible ones, and null cells are left
// out. For 10, null and 20 the sum is 30, the count 2, the average 15, the minimum 10 and the
// maximum 20.
void DataGrid::Impl::computeFooter() const {
    if (!footerDirty) return;
    footerDirty = false;
    footerValues.assign(size_t(g.columnCount()), db::Value());
    db::Query* q = query();
    if (!q || !q->active()) return;
    for (int i = 0; i < g.columnCount(); ++i) {
        const GridColumn* c = g.column(i);
        const db::Field* f = c->field();
        if (c->summary() == SummaryKind::None || !f) continue;
        double sum = 0, mn = 0, mx = 0;
        long long n = 0;
        for (int r = 0; r < q->rowCount(); ++r) {
            const db::Value v = cellValue(r, *f);
            if (v.isNull()) continue;
            // Counting must also work for text fields, so the value is not turned into a number
            // for it.
            const double x = c->summary() == SummaryKind::Count ? 0 : v.asFloat();
            // The first value that is not null starts both limits. Starting from 0 would give a
            // minimum of 0 for 10 and 20.
            if (n == 0) mn = mx = x;
            mn = std::min(mn, x);
            mx = std::max(mx, x);
            sum += x;
            ++n;
        }
        db::Value out;
        switch (c->summary()) {
            case SummaryKind::Sum:
                // Without values a sum is 0, while average, minimum and maximum stay null and
                // footerText() shows nothing for them.
                out = n ? db::Value(sum) : db::Value(0.0);
                break;
            case SummaryKind::Count:
                out = db::Value(n);
                break;
            case SummaryKind::Average:
                out = n ? db::Value(sum / double(n)) : db::Value();
                break;
            case SummaryKind::Min:
                out = n ? db::Value(mn) : db::Value();
                break;
            case SummaryKind::Max:
                out = n ? db::Value(mx) : db::Value();
                break;
            case SummaryKind::None:
                break;
        }
        footerValues[size_t(i)] = out;
    }
}

// ---- delegate

class GridDelegate : public QStyledItemDelegate {
public:
    explicit GridDelegate(DataGrid::Impl& d) : QStyledItemDelegate(&d.g), d(d) {}

    void paint(QPainter* p, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override {
        GridColumn* c = d.g.column(index.column());
        // The editor leaves the cell's button uncovered, so it can still be clicked while the text
        // is being edited.
        editor->setGeometry(c && c->hasButton() ? option.rect.adjusted(0, 0, -kCellButtonWidth, 0)
                                                : option.rect);
    }
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override {
        // Cleared just when it is the editor on record: another one may already have been opened
        // by the time an older one is destroyed, and its entry must stay.
        if (d.editor == editor) {
            d.editor = nullptr;
            d.editorIndex = {};
        }
        QStyledItemDelegate::destroyEditor(editor, index);
    }

private:
    DataGrid::Impl& d;
};

// ---- view

class GridView : public QTableView {
public:
    // Tab is left to the form, so it leaves the grid instead of walking through the cells. The
    // inner horizontal scroll bar stays hidden because the grid shows its own below the footer.
    // Editing starts by typing, by the edit key or by clicking a selected cell; a double click is
    // not among the triggers, and onDblClick reports it.
    explicit GridView(DataGrid::Impl& d) : QTableView(&d.g), d(d) {
        setMouseTracking(true);
        setTabKeyNavigation(false);
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setSelectionMode(QAbstractItemView::SingleSelection);
        setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
                        QAbstractItemView::SelectedClicked);
        verticalHeader()->setDefaultSectionSize(20);
        verticalHeader()->setMinimumSectionSize(18);
        verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        verticalHeader()->setFixedWidth(14);
        verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
        setWordWrap(false);
        setCornerButtonEnabled(false);
    }

    using QTableView::commitData;

protected:
    // The room beside the columns changes with the viewport (the grid resized, the vertical
    // scroll bar shown or hidden).
    void resizeEvent(QResizeEvent* e) override {
        QTableView::resizeEvent(e);
        // A change of height alone does not alter the room beside the columns, so the rows are not
        // measured again for it.
        if (e->size().width() != e->oldSize().width()) d.fitCells();
    }

    // Carries the user's move to the dataset. The base class runs first, as it commits an open
    // editor while the dataset still stands on the old row. A change of row then becomes
    // setRecNo(), and a change of column fires the exit and enter handlers.
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override {
        QTableView::currentChanged(current, previous);
        // The base class repaints the two cells involved, but the tint and highlight cover whole
        // rows.
        viewport()->update();
        // During a sync the dataset is already on the row. Passing the move on would send it back
        // to where it came from, and the column handlers would fire without a move by the user.
        if (d.g.syncing() || !current.isValid()) return;
        db::Query* q = d.query();
        if (q && q->active() && current.row() != q->currentRow()) {
            guard([&] { q->setRecNo(current.row() + 1); }, &d.g);
            // The return also skips the column handlers. The way back is queued because the view
            // is still in the middle of changing its current cell.
            if (q->currentRow() != current.row()) {
                // The dataset refused the move (a post failed): back to its row.
                QMetaObject::invokeMethod(
                    &d.g, [g = &d.g] { g->syncCurrent(); }, Qt::QueuedConnection);
                return;
            }
        }
        if (previous.isValid() && previous.column() != current.column()) {
            if (GridColumn* c = d.g.column(previous.column()); c && d.g.onColExit)
                guard([&] { d.g.onColExit(d.g, *c); }, &d.g);
            if (GridColumn* c = d.g.column(current.column()); c && d.g.onColEnter)
                guard([&] { d.g.onColEnter(d.g, *c); }, &d.g);
        }
    }

    // Rebuilds the bookmark list from the rows selected in the view, then tells the screen.
    // Bookmarks are kept rather than row numbers so that the selection can be found again after
    // the rows have changed places.
    void selectionChanged(const QItemSelection& s, const QItemSelection& ds) override {
        QTableView::selectionChanged(s, ds);
        if (!d.g.multiSelect() || d.applyingSelection) return;
        db::Query* q = d.query();
        if (!q) return;
        db::BookmarkList& list = d.g.selectedRows();
        list.clear();
        for (const QModelIndex& r : selectionModel()->selectedRows())
            list.add(q->bookmarkAt(r.row()));
        d.g.fire(d.g.onSelectionChanged);
    }

    // Keyboard moves pass over columns that cannot take the focus, and they stay in the row: from
    // the last such column, right does not go on to the next row. Home starts before the first
    // column and End after the last, so that both can land on the outermost column itself.
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers mods) override {
        const QModelIndex cur = currentIndex();
        if (!cur.isValid()) return QTableView::moveCursor(action, mods);
        int col = cur.column();
        switch (action) {
            case MoveRight:
            case MoveNext:
                col = d.g.nextFocusable(col, +1, false);
                break;
            case MoveLeft:
            case MovePrevious:
                col = d.g.nextFocusable(col, -1, false);
                break;
            case MoveHome:
                col = d.g.nextFocusable(-1, +1, false);
                break;
            case MoveEnd:
                col = d.g.nextFocusable(d.g.columnCount(), -1, false);
                break;
            default: {
                const QModelIndex m = QTableView::moveCursor(action, mods);
                // Up, down and the page keys take the row from the base class but keep the column.
                return m.isValid() ? model()->index(m.row(), col) : m;
            }
        }
        // No column in that direction can take the focus, so the cell stays where it is.
        if (col < 0) col = cur.column();
        return model()->index(cur.row(), col);
    }

    void mousePressEvent(QMouseEvent* e) override {
        const QModelIndex idx = indexAt(e->position().toPoint());
        if (idx.isValid() && !d.g.isFocusable(idx.column())) {
            // The cell cannot take the focus: the row moves, the column stays.
            const int col = currentIndex().isValid() ? currentIndex().column()
                                                     : d.g.nextFocusable(-1, +1, false);
            if (!hasFocus()) setFocus(Qt::MouseFocusReason);
            // With no current cell, the first column that can take the focus is used. If there is
            // none, col is -1 and the row does not move either.
            if (col >= 0) setCurrentIndex(model()->index(idx.row(), col));
            e->accept();
            return;
        }
        QTableView::mousePressEvent(e);
    }

    void mouseDoubleClickEvent(QMouseEvent* e) override {
        // The cell is looked up before the base class handles the event, since that may move or
        // change what lies under the mouse. A double click beside the rows does not fire the
        // handler.
        const QModelIndex idx = indexAt(e->position().toPoint());
        QTableView::mouseDoubleClickEvent(e);
        if (idx.isValid()) d.g.fire(d.g.onDblClick);
    }

    // Shows a hand over hyperlink cells that have a text. This depends on the mouse tracking set
    // in the constructor; without it the view would get moves just while a button is held.
    void mouseMoveEvent(QMouseEvent* e) override {
        const QModelIndex idx = indexAt(e->position().toPoint());
        GridColumn* c = idx.isValid() ? d.g.column(idx.column()) : nullptr;
        if (c && c->type() == ColumnType::Hyperlink && !idx.data().toString().isEmpty())
            viewport()->setCursor(Qt::PointingHandCursor);
        else
            viewport()->unsetCursor();
        QTableView::mouseMoveEvent(e);
    }

    void paintEvent(QPaintEvent* e) override {
        QTableView::paintEvent(e);
        // Without a current cell (no rows) nothing of the grid shows that it has the focus.
        if (hasFocus() && !currentIndex().isValid()) paintFocusMark(*viewport());
    }

    // The colours of the current cell and row depend on the focus, so gaining or losing it
    // repaints the whole viewport.
    void focusInEvent(QFocusEvent* e) override {
        QTableView::focusInEvent(e);
        viewport()->update();
    }
    void focusOutEvent(QFocusEvent* e) override {
        QTableView::focusOutEvent(e);
        viewport()->update();
    }

    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override {
        const bool ok = QTableView::edit(index, trigger, event);
        return ok;
    }

private:
    DataGrid::Impl& d;
};

// ---- header (titles, bands above them, sort indicators)

class GridHeader : public QHeaderView {
public:
    explicit GridHeader(DataGrid::Impl& d) : QHeaderView(Qt::Horizontal, &d.g), d(d) {
        setSectionsClickable(true);
        setHighlightSections(false);
        setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        // The same lower limit that applyColumns() uses when it shrinks the columns of a band.
        setMinimumSectionSize(8);
    }

    int rowHeight() const { return fontMetrics().height() + 8; }
    bool banded() const { return d.g.view() == DataGrid::View::Banded && d.g.bandCount() > 0; }

    QSize sizeHint() const override {
        QSize s = QHeaderView::sizeHint();
        // With bands the header is two rows high: band titles above, column titles below. A banded
        // view without any band keeps a single row.
        s.setHeight(rowHeight() * (banded() ? 2 : 1));
        return s;
    }

protected:
    // A column of a band draws its title in the lower row and leaves the upper one to
    // paintEvent(). A column outside the bands fills the full height.
    void paintSection(QPainter* p, const QRect& rect, int logical) const override {
        GridColumn* c = d.g.column(logical);
        QRect r = rect;
        if (banded() && c && c->band() >= 0) r.setTop(rect.top() + rowHeight());
        QStyleOptionHeader opt;
        initStyleOption(&opt);
        opt.rect = r;
        opt.section = logical;
        opt.text = c ? c->caption() : QString();
        opt.textAlignment = Qt::AlignLeft | Qt::AlignVCenter;
        opt.position = QStyleOptionHeader::Middle;
        opt.sortIndicator = QStyleOptionHeader::None;
        // This is the mapping Qt's own header uses: ascending order is drawn as SortDown.
        if (c && c->sortOrder() == SortOrder::Ascending)
            opt.sortIndicator = QStyleOptionHeader::SortDown;
        if (c && c->sortOrder() == SortOrder::Descending)
            opt.sortIndicator = QStyleOptionHeader::SortUp;
        p->save();
        style()->drawControl(QStyle::CE_Header, &opt, p, this);
        p->restore();
    }

    // Draws the band titles over the upper row once the sections are painted. A band reaches from
    // its leftmost to its rightmost visible column: columns at 100 and 150 with widths 50 and 80
    // give a title from 100 to 230. The positions include the scrolling.
    void paintEvent(QPaintEvent* e) override {
        QHeaderView::paintEvent(e);
        if (!banded()) return;
        QPainter p(viewport());
        for (int b = 0; b < d.g.bandCount(); ++b) {
            int left = INT_MAX, right = INT_MIN;
            for (int i = 0; i < d.g.columnCount(); ++i) {
                GridColumn* c = d.g.column(i);
                if (c->band() != b || isSectionHidden(i)) continue;
                const int x = sectionViewportPosition(i);
                left = std::min(left, x);
                right = std::max(right, x + sectionSize(i));
            }
            // A band without visible columns keeps the starting limits, with left far above right,
            // and is skipped.
            if (left >= right) continue;
            QStyleOptionHeader opt;
            initStyleOption(&opt);
            opt.rect = QRect(left, 0, right - left, rowHeight());
            opt.text = d.g.bandCaption(b);
            opt.textAlignment = Qt::AlignCenter;
            opt.position = QStyleOptionHeader::Middle;
            style()->drawControl(QStyle::CE_Header, &opt, &p, this);
        }
    }

private:
    DataGrid::Impl& d;
};

// ---- footer (summaries under their columns)

class GridFooter : public QWidget {
public:
    explicit GridFooter(DataGrid::Impl& d) : QWidget(&d.g), d(d) {
        setFixedHeight(fontMetrics().height() + 8);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), colors::buttonFace());
        p.setPen(kGridLine);
        p.drawLine(0, 0, width(), 0);
        QHeaderView* h = d.view->horizontalHeader();
        // Section positions count from the edge of the header's viewport, but the footer spans the
        // full grid. The width of the row marker column is added so that each summary stands under
        // its column.
        const int offset =
            d.view->verticalHeader()->isVisible() ? d.view->verticalHeader()->width() : 0;
        for (int i = 0; i < d.g.columnCount(); ++i) {
            if (h->isSectionHidden(i)) continue;
            GridColumn* c = d.g.column(i);
            if (c->summary() == SummaryKind::None) continue;
            const QRect cell(offset + h->sectionViewportPosition(i) + 1, 3, h->sectionSize(i) - 3,
                             height() - 6);
            // Scrolled out of sight on either side, so its text need not be made.
            if (cell.right() < 0 || cell.left() > width()) continue;
            p.setPen(colors::buttonShadow());
            p.setBrush(Qt::white);
            p.drawRect(cell);
            p.setPen(colors::windowText());
            const QString t = d.g.footerText(i);
            const bool number = c->summary() != SummaryKind::None;
            p.drawText(
                cell.adjusted(3, 0, -3, 0),
                number ? int(Qt::AlignRight | Qt::AlignVCenter) : int(qtAlign(c->alignment())),
                fontMetrics().elidedText(t, Qt::ElideRight, cell.width() - 6));
        }
    }

private:
    DataGrid::Impl& d;
};

// ---- delegate implementation

void GridDelegate::paint(QPainter* p, const QStyleOptionViewItem& option,
                         const QModelIndex& index) const {
    // Paints one cell in layers: a style is chosen from the column and the cell's state, the
    // screen's handler may change it, then come background, content, button and focus frame. The
    // whole style is settled before the first stroke, so a handler sees and can override the
    // grid's choice.
    GridColumn* c = d.g.column(index.column());
    if (!c) return;
    GridCell cell;
    cell.row = index.row();
    cell.column = index.column();
    cell.current = d.isCurrentRow(index.row());
    // While a cell is being edited the focus is in the editor and not in the view. Counting both
    // keeps the highlight from fading as soon as typing starts.
    cell.gridFocused = d.view->hasFocus() || (d.editor && d.editor->hasFocus());
    cell.focused = d.view->currentIndex() == index;
    cell.selected = d.g.multiSelect() && d.view->selectionModel()->isRowSelected(index.row(), {});

    CellStyle st;
    st.background = c->color();
    st.textColor = c->fontColor();
    st.bold = c->bold();
    if (c->type() == ColumnType::Hyperlink) {
        st.textColor = kHyperlink;
        st.underline = true;
    }
    const bool rowHighlight = d.view->selectionBehavior() == QAbstractItemView::SelectRows;
    // The strongest state wins: a selected row, or the current row under row selection, then the
    // current cell, then the same cell in grey without the focus, and last the tint of the current
    // row.
    if (cell.selected || (cell.current && rowHighlight && cell.gridFocused)) {
        st.background = colors::highlight();
        st.textColor = colors::highlightText();
    } else if (cell.focused && cell.gridFocused) {
        st.background = colors::highlight();
        st.textColor = colors::highlightText();
    } else if (cell.focused) {
        st.background = kCellInactive;
    } else if (cell.current) {
        // The tint gives way to a colour set on the column, while the highlight colours above
        // replace it.
        if (!st.background.isValid()) st.background = kCurrentRow;
    }
    if (d.g.onCellStyle) guard([&] { d.g.onCellStyle(d.g, cell, st); }, &d.g);

    p->save();
    const QRect r = option.rect;
    p->fillRect(r, st.background.isValid() ? st.background : colors::window());
    if (c->type() == ColumnType::CheckBox) {
        QStyleOptionButton box;
        box.state = QStyle::State_Enabled |
                    (d.checked(index.row(), *c) ? QStyle::State_On : QStyle::State_Off);
        const QSize s =
            d.g.style()->subElementRect(QStyle::SE_CheckBoxIndicator, &box, d.view).size();
        // Centres the indicator in the cell by its size in the current style. The column's
        // alignment plays no part for check boxes.
        box.rect = QRect(r.center().x() - s.width() / 2, r.center().y() - s.height() / 2, s.width(),
                         s.height());
        d.g.style()->drawControl(QStyle::CE_CheckBox, &box, p, d.view);
    } else {
        if (!st.icon.isNull()) p->drawPixmap(r.topLeft() + st.iconPos, st.icon);
        QFont f = option.font;
        f.setBold(st.bold);
        f.setItalic(st.italic);
        f.setUnderline(st.underline);
        p->setFont(f);
        p->setPen(st.textColor.isValid() ? st.textColor : colors::windowText());
        // fitCells() allows for the same margins and button width when it works out the room for a
        // text. If one changes without the other, columns are fitted too narrow or too wide.
        const QRect tr = r.adjusted(kCellTextMargin, 0,
                                    -kCellTextMargin - (c->hasButton() ? kCellButtonWidth : 0), 0);
        const QString text = index.data(Qt::DisplayRole).toString();
        p->drawText(tr, int(qtAlign(c->alignment())),
                    QFontMetrics(f).elidedText(text, Qt::ElideRight, tr.width()));
    }
    if (c->hasButton()) {
        QStyleOptionButton button;
        button.rect = buttonPart(r);
        button.text = QStringLiteral("...");
        // On a cell that may not be edited the button is drawn without the enabled state, matching
        // pressButton(), which refuses it.
        button.state = d.cellEditable(index.row(), *c)
                           ? QStyle::State_Enabled | QStyle::State_Raised
                           : QStyle::State_Raised;
        d.g.style()->drawControl(QStyle::CE_PushButton, &button, p, d.view);
    }
    if (cell.focused && cell.gridFocused) {
        p->setPen(QPen(colors::windowText(), 1, Qt::DotLine));
        p->setBrush(Qt::NoBrush);
        // With a pen one pixel wide drawRect() reaches one pixel past the width and height, so the
        // frame is drawn one smaller to stay inside the cell.
        p->drawRect(r.adjusted(0, 0, -1, -1));
    }
    p->restore();
}

// Gives lookup columns a combo box and other columns a line edit. Each combo entry shows the list
// field and carries the key as its data. If the list is closed or lacks one of the two fields, the
// box stays empty and no value can be chosen.
QWidget* GridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                    const QModelIndex& index) const {
    GridColumn* c = d.g.column(index.column());
    if (!c) return nullptr;
    QWidget* editor = nullptr;
    if (c->type() == ColumnType::Lookup) {
        auto* combo = new QComboBox(parent);
        combo->setFrame(false);
        db::Query* list = c->lookupSource() ? c->lookupSource()->dataSet() : nullptr;
        if (list && list->active()) {
            const db::Field* key = list->findField(c->lookupKeyField().toStdString());
            const db::Field* shown = list->findField(c->lookupListField().toStdString());
            if (key && shown)
                for (int r = 0; r < list->rowCount(); ++r)
                    combo->addItem(qs(shown->displayTextAt(r)), qs(key->valueAt(r).asString()));
        }
        editor = combo;
    } else {
        auto* le = new QLineEdit(parent);
        le->setFrame(false);
        if (db::Field* f = c->field()) {
            const EditMask m = parseEditMask(qs(f->editMask()));
            // The mask goes in before setEditorData() sets the text, so the field's value is laid
            // out by it from the start.
            if (!m.qtMask.isEmpty()) le->setInputMask(m.qtMask);
            // The length limit is for text fields with a known size; a limit of 0 would block all
            // typing.
            if (f->dataType() == db::DataType::String && f->size() > 0) le->setMaxLength(f->size());
        }
        le->setAlignment(qtAlign(c->alignment()));
        editor = le;
    }
    // Recorded so that commitPending() can find the editor when a post starts while it is open.
    d.editor = editor;
    d.editorIndex = index;
    return editor;
}

void GridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    const QString text = index.data(Qt::EditRole).toString();
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        // A key that the list does not have gives index -1, so the box shows no choice.
        // setModelData() then writes nothing, and the stored key survives opening and closing the
        // editor.
        combo->setCurrentIndex(combo->findData(text));
    } else if (auto* le = qobject_cast<QLineEdit*>(editor)) {
        // Typing opened the editor: the typed key replaces the text (the view sends it on).
        le->setText(text);
        // With the whole text selected, the first key typed replaces it.
        le->selectAll();
    }
}

void GridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                const QModelIndex& index) const {
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        if (combo->currentIndex() >= 0) model->setData(index, combo->currentData(), Qt::EditRole);
        return;
    }
    if (auto* le = qobject_cast<QLineEdit*>(editor)) {
        GridColumn* c = d.g.column(index.column());
        QString text = le->text();
        if (c && c->field()) {
            const EditMask m = parseEditMask(qs(c->field()->editMask()));
            // With a mask the editor's text holds the mask's fixed characters, so the value to
            // store is worked out from what is displayed.
            if (!m.qtMask.isEmpty()) text = maskedValue(m, le->displayText());
        }
        // An editor that was opened and closed without typing writes nothing, so the dataset is
        // not put into edit mode for it. Once the user has typed, the text is written even if it
        // equals the old one.
        if (text == index.data(Qt::EditRole).toString() && !le->isModified()) return;
        model->setData(index, text, Qt::EditRole);
    }
}

// Handles the mouse on cell buttons and the mouse and space bar on check boxes; everything else
// goes to the base class. Returning true tells the view that the event is used up, so that it does
// not open an editor for it.
bool GridDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                               const QStyleOptionViewItem& option, const QModelIndex& index) {
    GridColumn* c = d.g.column(index.column());
    if (c && c->hasButton() &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease ||
         event->type() == QEvent::MouseButtonDblClick)) {
        auto* me = static_cast<QMouseEvent*>(event);
        if (me->button() == Qt::LeftButton &&
            buttonPart(option.rect).contains(me->position().toPoint())) {
            // The button acts when the mouse is released over it. Press and double click are used
            // up without effect, which keeps them from starting an edit in the cell.
            if (event->type() == QEvent::MouseButtonRelease) d.pressButton(index.row(), *c);
            return true;
        }
    }
    if (c && c->type() == ColumnType::CheckBox) {
        // A release anywhere in the cell counts, not just on the box itself.
        const bool click =
            event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
            option.rect.contains(static_cast<QMouseEvent*>(event)->position().toPoint());
        const bool key = event->type() == QEvent::KeyPress &&
                         static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space;
        if (event->type() == QEvent::MouseButtonDblClick) return true;
        if (click || key) {
            if (!(model->flags(index) & Qt::ItemIsUserCheckable)) {
                // A key pressed on a locked box is answered with a beep, while a click is ignored
                // without a sound.
                if (key) beep();
                return true;
            }
            // The new value follows from what is shown. With "Y" and "N" as check values, a cell
            // holding "Y" gets "N", and a cell holding "N", null or any other text gets "Y".
            const bool now = d.checked(index.row(), *c);
            const QString v = now ? c->uncheckedValue() : c->checkedValue();
            // With immediatePost() the record is saved at once; otherwise it stays in edit mode,
            // as after typing into a cell.
            d.writeCell(
                index.row(), *c, [&](db::Field& f) { f.setAsString(ss(v)); }, c->immediatePost());
            return true;
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

// ======================================================================================
// GridColumn

void GridColumn::setFieldName(const QString& f) {
    m_fieldName = f;
    // True has the grid work out all column widths and hidden columns again; false just redraws.
    // Setters that affect the room a column needs pass true.
    changed(true);
}
void GridColumn::setCaption(const QString& c) {
    m_caption = c;
    changed(true);  // the column is at least as wide as its title
}
void GridColumn::setWidth(int w) {
    m_width = w;
    changed(true);
}
void GridColumn::setAlignment(TextAlign a) {
    m_alignment = a;
    // Marks the alignment as chosen, so that columnChanged() and applyColumns() no longer set
    // numeric columns to the right.
    m_alignmentSet = true;
    changed(false);
}
void GridColumn::setVisible(bool v) {
    m_visible = v;
    changed(true);
}
void GridColumn::setButton(bool b) {
    m_button = b;
    changed(true);  // the button takes room beside the text
}
void GridColumn::setType(ColumnType t) {
    m_type = t;
    if (t == ColumnType::CheckBox && !m_alignmentSet) m_alignment = TextAlign::Center;
    changed(false);
}
void GridColumn::setCheckValues(const QString& checked, const QString& unchecked) {
    m_checked = checked;
    m_unchecked = unchecked;
    changed(false);
}
void GridColumn::setDisplayFormat(const QString& f) {
    m_displayFormat = f;
    changed(false);
}
GridColumn::GridColumn(DataGrid* grid) : m_grid(grid) {}
GridColumn::~GridColumn() = default;

db::DataSource* GridColumn::lookupSource() const {
    return m_lookupLink ? m_lookupLink->dataSource() : nullptr;
}

void GridColumn::setLookup(db::DataSource* list, const QString& keyField,
                           const QString& listField) {
    // The old list's subscription ends before the new one begins. The link belongs to the column
    // and its callback uses the column, so both go together.
    m_lookupLink.reset();
    if (list)
        m_lookupLink = list->subscribe([this](db::DataEvent e, db::Field*) {
            // The list's rows are what the column shows: redraw when they change or go.
            if (e == db::DataEvent::DataSetChange || e == db::DataEvent::StateChange)
                changed(false);
        });
    m_lookupKey = keyField;
    m_lookupList = listField;
    // Setting a lookup also makes this a lookup column; no call of setType() is needed. Passing no
    // list leaves the cells blank.
    m_type = ColumnType::Lookup;
    changed(false);
}
void GridColumn::setSummary(SummaryKind k, const QString& format) {
    m_summary = k;
    m_summaryFormat = format;
    changed(false);
}
void GridColumn::setBand(int b) {
    m_band = b;
    changed(true);
}
void GridColumn::setColor(const QColor& c) {
    m_color = c;
    changed(false);
}
void GridColumn::setFontColor(const QColor& c) {
    m_fontColor = c;
    changed(false);
}
void GridColumn::setBold(bool b) {
    m_bold = b;
    changed(false);
}

// Searches the grid by address, so the number is right even after columns were added before this
// one. It is -1 for a column that is not in the grid's list.
int GridColumn::index() const {
    for (int i = 0; i < m_grid->columnCount(); ++i)
        if (m_grid->column(i) == this) return i;
    return -1;
}

// Looked up by name on each call and not stored, because fields belong to the open dataset.
// Callers must be ready for null when it is closed or has no such field.
db::Field* GridColumn::field() const {
    db::Query* q = m_grid->dataSet();
    if (!q || !q->active() || m_fieldName.isEmpty()) return nullptr;
    return q->findField(m_fieldName.toStdString());
}

void GridColumn::changed(bool layout) {
    m_grid->columnChanged(this, layout);
}

// ======================================================================================
// DataGrid

DataGrid::DataGrid(QWidget* parent, const QString& name, Kind kind)
    : QFrame(parent), Control(this, kind), d(std::make_unique<Impl>(*this)) {
    setObjectName(name);
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    d->view = new GridView(*d);
    d->model = new GridModel(*d);
    d->header = new GridHeader(*d);
    d->view->setHorizontalHeader(d->header);
    d->view->setModel(d->model);
    d->view->setItemDelegate(new GridDelegate(*d));
    d->footer = new GridFooter(*d);
    d->footer->hide();
    d->hscroll = new QScrollBar(Qt::Horizontal, this);
    d->hscroll->hide();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(d->view, 1);
    layout->addWidget(d->footer);
    layout->addWidget(d->hscroll);
    // Focus given to the grid goes to the table view, which is also what focusTarget() names.
    setFocusProxy(d->view);

    QScrollBar* inner = d->view->horizontalScrollBar();
    // The grid's own scroll bar copies the hidden inner one and appears when there is something to
    // scroll, that is when the maximum exceeds the minimum.
    connect(inner, &QScrollBar::rangeChanged, this, [this](int mn, int mx) {
        d->hscroll->setRange(mn, mx);
        d->hscroll->setPageStep(d->view->horizontalScrollBar()->pageStep());
        d->hscroll->setVisible(mx > mn);
    });
    // The two scroll bars drive each other. This does not run on forever, because setting a value
    // a scroll bar already has sends no signal.
    connect(inner, &QScrollBar::valueChanged, d->hscroll, &QScrollBar::setValue);
    connect(inner, &QScrollBar::valueChanged, d->footer, [this] { d->footer->update(); });
    connect(d->hscroll, &QScrollBar::valueChanged, inner, &QScrollBar::setValue);
    connect(d->header, &QHeaderView::sectionResized, d->footer, [this] { d->footer->update(); });
    connect(d->header, &QHeaderView::sectionClicked, this, [this](int logical) {
        GridColumn* c = column(logical);
        if (!c) return;
        // A click on an ascending column makes it descending; any other state becomes ascending.
        // Just the marks change here. The mark is set before onTitleClick runs, so the handler can
        // read the wanted order from the column and sort the data.
        if (m_titleSorts)
            setSortIndicator(logical, c->sortOrder() == SortOrder::Ascending
                                          ? SortOrder::Descending
                                          : SortOrder::Ascending);
        if (onTitleClick) guard([&] { onTitleClick(*this, *c); }, this);
    });
    connect(d->view, &QAbstractItemView::clicked, this, [this](const QModelIndex& idx) {
        GridColumn* c = column(idx.column());
        if (!c) return;
        // The general click handler runs before the hyperlink one, each in its own guard, so a
        // failure in the first does not stop the second. An empty hyperlink cell does not count as
        // a link.
        if (onCellClick) guard([&] { onCellClick(*this, *c, idx.row()); }, this);
        if (c->type() == ColumnType::Hyperlink && onHyperlinkClick &&
            !idx.data().toString().isEmpty())
            guard([&] { onHyperlinkClick(*this, *c, idx.row()); }, this);
    });
    if (kind == Kind::LibGrid) d->view->verticalHeader()->hide();
}

DataGrid::~DataGrid() {
    // The subscription goes first, so that no data event reaches the grid while its members are
    // being destroyed.
    d->link.reset();
}

QTableView* DataGrid::tableView() const {
    return d->view;
}

// In the coordinates of the view's viewport. Empty when the column has no button or the cell has
// no area on screen, as in a hidden column.
QRect DataGrid::cellButtonRect(int row, int column) const {
    GridColumn* c = this->column(column);
    if (!c || !c->hasButton()) return {};
    const QRect cell = d->view->visualRect(d->model->index(row, column));
    return cell.isEmpty() ? QRect() : buttonPart(cell);
}

bool DataGrid::clickCellButton(int row, int column) {
    GridColumn* c = this->column(column);
    return c && d->pressButton(row, *c);
}
QWidget* DataGrid::focusTarget() const {
    return d->view;
}

db::DataSource* DataGrid::dataSource() const {
    return d->link ? d->link->dataSource() : nullptr;
}

db::Query* DataGrid::dataSet() const {
    db::DataSource* s = dataSource();
    return s ? s->dataSet() : nullptr;
}

void DataGrid::setDataSource(db::DataSource* s) {
    // The old subscription ends before the new one starts, so events of both sources cannot mix.
    d->link.reset();
    if (s)
        d->link = s->subscribe([this](db::DataEvent e, db::Field*) {
            // Raised before a post. commitPending() runs here without a guard, so that an
            // exception from it can reach the post and stop it.
            if (e == db::DataEvent::UpdateRecord)
                commitPending();
            else
                dataEvent(int(e));
        });
    // The grid does not wait for the new source's first event: its rows are shown at once, or the
    // view is emptied when s is null.
    dataEvent(int(db::DataEvent::DataSetChange));
}

// Turns a data source event into the smallest refresh that will do. A change of state, rows or
// layout goes through the whole first case; scrolling moves the current cell; a change of record
// or field redraws one row. The summaries become stale with any of them.
void DataGrid::dataEvent(int event) {
    const auto e = db::DataEvent(event);
    d->footerDirty = true;
    switch (e) {
        case db::DataEvent::StateChange:
        case db::DataEvent::DataSetChange:
        case db::DataEvent::LayoutChange: {
            const int before = int(m_columns.size());
            if (m_autoColumns) rebuildAutoColumns();
            // Read before the reset below, which makes the view lose its current cell. Without it
            // the user would be thrown back to the first column on each change of the rows.
            const int col = d->view->currentIndex().column();
            db::Query* q = dataSet();
            const int rows = q && q->active() ? q->rowCount() : 0;
            // A reset closes an open editor, so it is kept for a real change of shape: another
            // number of columns or rows, a layout event, or the first showing. If an edit begins
            // with 20 rows before and after, the cells are just read again.
            if (before != int(m_columns.size()) || e == db::DataEvent::LayoutChange ||
                d->shownRows != rows || !d->shownOnce) {
                // The rows or columns changed: the view starts again.
                m_syncing = true;
                // The flag is up while the view drops its current cell, so that currentChanged()
                // does not pass it to the dataset.
                d->model->reset();
                m_syncing = false;
            } else {
                // Same shape (an edit began, a post, a refresh): the cells are read again, an
                // open editor stays.
                d->model->allChanged();
            }
            d->shownRows = rows;
            d->shownOnce = true;
            applyColumns();
            if (col >= 0 && col < columnCount()) {
                if (db::Query* q = dataSet(); q && q->currentRow() >= 0) {
                    m_syncing = true;
                    // Puts the user back into the old column on the dataset's present row.
                    // NoUpdate moves the current cell and leaves the selection to
                    // applySelection().
                    d->view->selectionModel()->setCurrentIndex(
                        d->model->index(q->currentRow(), col), QItemSelectionModel::NoUpdate);
                    m_syncing = false;
                }
            }
            syncCurrent();
            applySelection();
            break;
        }
        case db::DataEvent::DataSetScroll:
            syncCurrent();
            // The row marker in the vertical header has moved with the record.
            d->view->verticalHeader()->viewport()->update();
            break;
        case db::DataEvent::RecordChange:
        case db::DataEvent::FieldChange:
            if (db::Query* q = dataSet()) d->model->rowChanged(q->currentRow());
            break;
        case db::DataEvent::UpdateRecord:
            break;
    }
    d->view->viewport()->update();
    d->footer->update();
}

// Moves the view's current cell to the dataset's current row, keeping the column. It is the
// counterpart of currentChanged(), and the flag raised around the move stops that method from
// sending it back to the dataset.
void DataGrid::syncCurrent() {
    db::Query* q = dataSet();
    if (!q || !q->active() || q->currentRow() < 0) return;
    const int row = q->currentRow();
    QModelIndex cur = d->view->currentIndex();
    // Without a current cell the first column that can take the focus is chosen, and column 0 when
    // none can.
    int col = cur.isValid() ? cur.column() : nextFocusable(-1, +1, false);
    if (col < 0) col = 0;
    // Already there: returning now avoids a scroll that would pull the view away from where the
    // user has moved it.
    if (cur.isValid() && cur.row() == row && cur.column() == col) return;
    // The row or column may lie outside what the model has at the moment, for instance in a grid
    // without columns.
    if (row >= d->model->rowCount() || col >= d->model->columnCount()) return;
    m_syncing = true;
    const QModelIndex idx = d->model->index(row, col);
    d->view->selectionModel()->setCurrentIndex(idx, QItemSelectionModel::NoUpdate);
    d->view->scrollTo(idx);
    m_syncing = false;
    d->view->viewport()->update();
}

// Shows the bookmark list as the view's selection, which it replaces as a whole. A bookmark whose
// row is not found is not shown but stays in the list.
void DataGrid::applySelection() {
    if (!m_multiSelect) return;
    db::Query* q = dataSet();
    if (!q) return;
    d->applyingSelection = true;
    QItemSelection sel;
    for (const db::Bookmark& b : selectedRows().items()) {
        const int r = q->rowOf(b);
        if (r >= 0) sel.select(d->model->index(r, 0), d->model->index(r, columnCount() - 1));
    }
    d->view->selectionModel()->select(sel, QItemSelectionModel::ClearAndSelect);
    d->applyingSelection = false;
}

void DataGrid::rebuildAutoColumns() {
    db::Query* q = dataSet();
    std::vector<QString> names;
    if (q && q->active())
        for (int i = 0; i < q->fieldCount(); ++i)
            if (q->field(i).visible()) names.push_back(qs(q->field(i).fieldName()));
    bool same = names.size() == m_columns.size();
    for (size_t i = 0; same && i < names.size(); ++i) same = m_columns[i]->fieldName() == names[i];
    // The same fields in the same order keep their column objects, along with whatever the screen
    // has set on them. Otherwise all columns are replaced, and pointers to the old ones are no
    // longer valid.
    if (same) return;
    m_columns.clear();
    for (const QString& n : names) {
        auto c = std::unique_ptr<GridColumn>(new GridColumn(this));
        // The members are set directly because each setter would start a refresh through
        // columnChanged() while the list is still incomplete. The callers refresh once at the end.
        c->m_fieldName = n;
        if (const db::Field* f = q->findField(n.toStdString())) {
            c->m_caption = qs(f->displayLabel());
            if (f->alignment() == db::Alignment::Right) c->m_alignment = TextAlign::Right;
            if (f->alignment() == db::Alignment::Center) c->m_alignment = TextAlign::Center;
        }
        m_columns.push_back(std::move(c));
    }
}

GridColumn* DataGrid::addColumn(const QString& fieldName, const QString& caption, int width) {
    // The first column added by hand ends the automatic columns and removes them; from then on the
    // grid shows what the screen adds.
    if (m_autoColumns) {
        m_autoColumns = false;
        m_columns.clear();
    }
    auto c = std::unique_ptr<GridColumn>(new GridColumn(this));
    c->m_fieldName = fieldName;
    // The title is the one given, or else the field's label if the dataset is open, or else the
    // field name.
    c->m_caption = caption.isEmpty() ? fieldName : caption;
    c->m_width = width;
    if (db::Query* q = dataSet(); q && q->active())
        if (const db::Field* f = q->findField(fieldName.toStdString())) {
            if (caption.isEmpty()) c->m_caption = qs(f->displayLabel());
            if (f->alignment() == db::Alignment::Right) c->m_alignment = TextAlign::Right;
        }
    m_columns.push_back(std::move(c));
    d->footerDirty = true;
    d->model->reset();
    applyColumns();
    syncCurrent();
    // The grid owns the column. Its address does not change as more are added, because the list
    // holds pointers; it ends with clearColumns() or with the grid.
    return m_columns.back().get();
}

GridColumn* DataGrid::column(int i) const {
    return i >= 0 && i < columnCount() ? m_columns[size_t(i)].get() : nullptr;
}

GridColumn* DataGrid::columnByField(const QString& fieldName) const {
    // Finds the first match, without regard to case. columnByName() below compares exactly.
    for (const auto& c : m_columns)
        if (c->fieldName().compare(fieldName, Qt::CaseInsensitive) == 0) return c.get();
    return nullptr;
}

GridColumn* DataGrid::columnByName(const QString& name) const {
    for (const auto& c : m_columns)
        if (c->name() == name) return c.get();
    return nullptr;
}

void DataGrid::clearColumns() {
    m_columns.clear();
    // The grid goes back to one column per visible field and builds them at once if the dataset is
    // open. Pointers to the old columns are no longer valid.
    m_autoColumns = true;
    rebuildAutoColumns();
    d->model->reset();
    applyColumns();
}

// The one place where a column's setters end. Footer values and header are refreshed in any case,
// since summaries, titles and formats come through here too; widths are worked out when layout is
// set.
void DataGrid::columnChanged(GridColumn* c, bool layout) {
    // A numeric field's column aligns right unless the screen chose otherwise.
    if (c && !c->m_alignmentSet)
        if (const db::Field* f = c->field(); f && f->isNumeric()) c->m_alignment = TextAlign::Right;
    d->footerDirty = true;
    if (layout) applyColumns();
    d->model->columnsChanged();
    d->header->viewport()->update();
    d->view->viewport()->update();
    d->footer->update();
}

namespace {
// The width a column's title needs in the header.
int titleWidth(QHeaderView* header, const QString& caption) {
    if (caption.isEmpty()) return 0;
    // The style's margins on both sides of the text and the section's edge lines.
    const int margin =
        std::max(4, header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header));
    // For a title 50 pixels wide and a margin of 4 this gives 50 + 8 + 2 = 60.
    return header->fontMetrics().horizontalAdvance(caption) + 2 * margin + 2;
}
}  // namespace

namespace {
// The least width in which the delegate draws the text without eliding it (the advance in
// whole pixels may fall a pixel short of it).
int shownWhole(const QFontMetrics& fm, const QString& text) {
    int w = fm.horizontalAdvance(text);
    // Tries at most four pixels more than the measured width: a text measured at 50 is tried at
    // 50, 51, 52 and 53, and 54 is returned if all of them still cut it.
    while (w < fm.horizontalAdvance(text) + 4 && fm.elidedText(text, Qt::ElideRight, w) != text)
        ++w;
    return w;
}
}  // namespace

// Starts from the base widths every time, so that repeated calls do not add up. With 300 pixels of
// viewport and bases of 100, 80 and 60, 60 are unused. If the first column lacks 90 and the third
// is empty with a title of 30, the first takes the 60 and then 30 from the third, giving 190, 80
// and 30.
void DataGrid::Impl::fitCells() {
    const int n = g.columnCount();
    // The stored widths do not belong to the present columns, as between a change of the columns
    // and the next applyColumns(); indexing them would go wrong.
    if (int(baseWidths.size()) != n || int(leastWidths.size()) != n) return;
    std::vector<int> widths = baseWidths;
    int used = 0;
    for (int w : widths) used += w;
    // Columns wider than the viewport leave no unused room, not a negative amount, so then just
    // the empty columns can give.
    int unused = std::max(0, view->viewport()->width() - used);
    db::Query* q = query();
    // The rows a clerk meets first (reading every row of a long list would cost more than a
    // cut cell further down).
    const int rows = q && q->active() ? std::min(q->rowCount(), kRowsFitted) : 0;
    if (rows > 0) {
        // Bold text is wider, so bold columns are measured with the font they are drawn in.
        QFont bold = view->font();
        bold.setBold(true);
        const QFontMetrics plain(view->font()), strong(bold);
        // What each column's texts lack (0 when they fit) and, for a column empty in every
        // row, what it may give beyond its title's width.
        std::vector<int> lack(size_t(n), 0), spare(size_t(n), 0);
        int spareTotal = 0;
        for (int i = 0; i < n; ++i) {
            const GridColumn* c = g.column(i);
            if (widths[size_t(i)] <= 0 || !c || c->type() == ColumnType::CheckBox || !c->field())
                continue;
            const QFontMetrics& fm = c->bold() ? strong : plain;
            // The delegate draws the text 3 pixels in from both edges of the cell (the column
            // less its grid line), beside the button.
            const int room = widths[size_t(i)] - (view->showGrid() ? 1 : 0) - 2 * kCellTextMargin -
                             (c->hasButton() ? kCellButtonWidth : 0);
            int need = 0;
            bool empty = true;
            for (int r = 0; r < rows; ++r) {
                const QString text = cellText(r, *c);
                if (text.isEmpty()) continue;
                empty = false;
                const int advance = fm.horizontalAdvance(text);
                // Only a text within a pixel or two of the room may be elided by rounding.
                need = std::max(need, advance + 2 < room ? advance : shownWhole(fm, text));
            }
            if (need > room) lack[size_t(i)] = need - room;
            // An empty column with a button gives nothing away. Others can shrink to the least
            // width found by applyColumns(), so their titles stay readable.
            if (empty && !c->hasButton()) {
                spare[size_t(i)] = std::max(0, widths[size_t(i)] - leastWidths[size_t(i)]);
                spareTotal += spare[size_t(i)];
            }
        }
        // Served from left to right: when the room runs out, the columns further right stay cut.
        for (int i = 0; i < n && unused + spareTotal > 0; ++i) {
            int more = std::min(lack[size_t(i)], unused + spareTotal);
            if (more <= 0) continue;
            widths[size_t(i)] += more;
            const int fromUnused = std::min(more, unused);
            unused -= fromUnused;
            more -= fromUnused;
            // The rest from the empty columns, the nearest first.
            std::vector<int> order;
            for (int j = 0; j < n; ++j)
                if (spare[size_t(j)] > 0) order.push_back(j);
            // The sort is stable and the list starts in column order, so of two equally near
            // columns the left one gives first: for column 2, column 1 comes before column 3.
            std::stable_sort(order.begin(), order.end(),
                             [i](int a, int b) { return std::abs(a - i) < std::abs(b - i); });
            for (int j : order) {
                if (more <= 0) break;
                const int take = std::min(more, spare[size_t(j)]);
                widths[size_t(j)] -= take;
                spare[size_t(j)] -= take;
                spareTotal -= take;
                more -= take;
            }
        }
    }
    // Hidden columns have width 0 and are left alone. Widths that are already right are not set
    // again, which saves the resize signals and the footer repaints they cause.
    for (int i = 0; i < n; ++i)
        if (widths[size_t(i)] > 0 && view->columnWidth(i) != widths[size_t(i)])
            view->setColumnWidth(i, widths[size_t(i)]);
}

// Works out the base and least widths in steps that build on each other: own or estimated width,
// scaling to the band's width, room for the title, room for the band's title, then hiding. Scaling
// comes before the title check, so a narrow band cannot cut a column's title. The result goes to
// fitCells(), which may still shift room between columns.
void DataGrid::applyColumns() {
    QFontMetrics fm(d->view->font());
    // Widths: the column's own, or one from the field's size.
    std::vector<int> widths(m_columns.size());
    for (size_t i = 0; i < m_columns.size(); ++i) {
        GridColumn* c = m_columns[i].get();
        if (c->m_alignmentSet == false)
            if (const db::Field* f = c->field(); f && f->isNumeric())
                c->m_alignment = TextAlign::Right;
        int w = c->width();
        if (w <= 0) {
            const db::Field* f = c->field();
            int chars = 10;
            if (f) {
                if (f->dataType() == db::DataType::String)
                    chars = std::clamp(f->size(), 4, 30);
                else if (isDateType(f->dataType()))
                    chars = f->dataType() == db::DataType::Date ? 10 : 18;
                else if (f->isNumeric())
                    chars = 12;
            }
            // A text field of size 50 counts as 30 characters, and a longer title raises that.
            // With a "0" 7 pixels wide, 30 characters give 7 * 30 + 10 = 220 pixels.
            chars = std::max<int>(chars, int(c->caption().size()));
            w = fm.horizontalAdvance('0') * chars + 10;
        }
        widths[i] = w;
    }
    // Bands with a width spread their visible columns over it.
    for (int b = 0; b < bandCount(); ++b) {
        if (m_bands[size_t(b)].width <= 0) continue;
        int total = 0;
        for (size_t i = 0; i < m_columns.size(); ++i)
            if (m_columns[i]->band() == b && m_columns[i]->visible()) total += widths[i];
        if (total <= 0) continue;
        // For a band 300 wide over columns of 100 and 50 the factor is 2, and they become 200 and
        // 100. Rounding can leave the sum a pixel or so off the band's width.
        const double k = double(m_bands[size_t(b)].width) / total;
        for (size_t i = 0; i < m_columns.size(); ++i)
            if (m_columns[i]->band() == b && m_columns[i]->visible())
                widths[i] = std::max(8, int(std::lround(widths[i] * k)));
    }
    // A column is never narrower than its title (and a column with a cell button leaves the
    // title's width of text beside the button).
    std::vector<int> least(m_columns.size());
    for (size_t i = 0; i < m_columns.size(); ++i) {
        const GridColumn* c = m_columns[i].get();
        int room = titleWidth(d->header, c->caption());
        if (c->hasButton()) room += kCellButtonWidth;
        // Kept apart from the width itself, as the limit down to which fitCells() may shrink the
        // column.
        least[i] = room;
        widths[i] = std::max(widths[i], room);
    }
    // A band's title over its columns: the last of them takes what the title lacks.
    for (int b = 0; b < bandCount(); ++b) {
        int total = 0;
        int last = -1;
        for (size_t i = 0; i < m_columns.size(); ++i)
            if (m_columns[i]->band() == b && m_columns[i]->visible()) {
                total += widths[i];
                last = int(i);
            }
        const int room = titleWidth(d->header, m_bands[size_t(b)].caption);
        // A band title that needs 180 over columns of 150 in total adds 30 to the last visible
        // one.
        if (last >= 0 && room > total) widths[size_t(last)] += room - total;
    }
    for (size_t i = 0; i < m_columns.size(); ++i) {
        GridColumn* c = m_columns[i].get();
        // A column is hidden by its own flag or by that of its band. A band number outside the
        // list counts as no band and hides nothing.
        const bool hidden = !c->visible() || (c->band() >= 0 && c->band() < bandCount() &&
                                              !m_bands[size_t(c->band())].visible);
        d->view->setColumnHidden(int(i), hidden);
        // Zero takes the column out of the sum and the fitting in fitCells().
        if (hidden) widths[i] = 0;
    }
    // A band's title is as wide as its columns: the one that widened for it keeps that.
    for (int b = 0; b < bandCount(); ++b) {
        if (m_bands[size_t(b)].caption.isEmpty()) continue;
        int last = -1;
        for (size_t i = 0; i < m_columns.size(); ++i)
            if (m_columns[i]->band() == b && m_columns[i]->visible()) last = int(i);
        // Without this an empty last column could give the room away again, and the band's title
        // would be cut.
        if (last >= 0) least[size_t(last)] = widths[size_t(last)];
    }
    d->baseWidths = std::move(widths);
    d->leastWidths = std::move(least);
    d->fitCells();
    d->header->updateGeometry();
    d->footer->update();
}

void DataGrid::setView(View v) {
    m_view = v;
    d->header->updateGeometry();
    // The header is one or two rows high depending on the view, so it is given its new height at
    // once. The table's own layout follows in a queued call, after the present one has finished.
    d->header->resize(d->header->width(), d->header->sizeHint().height());
    d->view->updateGeometry();
    QMetaObject::invokeMethod(
        d->view, [v = d->view] { v->doItemsLayout(); }, Qt::QueuedConnection);
    applyColumns();
}

int DataGrid::addBand(const QString& caption, int width) {
    m_bands.push_back({caption, width, true});
    // The header counts as banded once there is a band, so adding one can change its height.
    // Setting the same view again brings the layout up to date.
    if (m_view == View::Banded) setView(View::Banded);
    return bandCount() - 1;
}

QString DataGrid::bandCaption(int b) const {
    return b >= 0 && b < bandCount() ? m_bands[size_t(b)].caption : QString();
}

void DataGrid::setBandCaption(int b, const QString& c) {
    if (b < 0 || b >= bandCount()) return;
    m_bands[size_t(b)].caption = c;
    d->header->viewport()->update();
}

void DataGrid::setBandWidth(int b, int width) {
    if (b < 0 || b >= bandCount()) return;
    m_bands[size_t(b)].width = width;
    applyColumns();
}

void DataGrid::setBandVisible(int b, bool v) {
    if (b < 0 || b >= bandCount()) return;
    m_bands[size_t(b)].visible = v;
    applyColumns();
}

int DataGrid::selectedIndex() const {
    const QModelIndex i = d->view->currentIndex();
    return i.isValid() ? i.column() : -1;
}

void DataGrid::setSelectedIndex(int c) {
    if (c < 0 || c >= columnCount()) return;
    // Without a current cell in the view the dataset's row is used. If neither has one there is no
    // cell to go to, and the call does nothing.
    const int row = d->view->currentIndex().isValid() ? d->view->currentIndex().row()
                                                      : (dataSet() ? dataSet()->currentRow() : -1);
    if (row < 0) return;
    d->view->setCurrentIndex(d->model->index(row, c));
}

GridColumn* DataGrid::selectedColumn() const {
    return column(selectedIndex());
}

bool DataGrid::isFocusable(int c) const {
    GridColumn* col = column(c);
    // The last test covers columns hidden through their band, whose own visible flag is still set.
    return col && col->visible() && col->focusable() && !d->view->isColumnHidden(c);
}

// Steps from a column to the next one that can take the focus; the start itself is not tested
// first, so -1 with step +1 begins at column 0. With four columns and wrap, going right from 3
// leads to 0. At most as many steps as there are columns are made, so the search also ends when
// none qualifies, with -1.
int DataGrid::nextFocusable(int from, int step, bool wrap) const {
    const int n = columnCount();
    if (n == 0) return -1;
    int c = from;
    for (int k = 0; k < n; ++k) {
        c += step;
        if (c >= n || c < 0) {
            if (!wrap) return -1;
            c = c >= n ? 0 : n - 1;
        }
        if (isFocusable(c)) return c;
    }
    return -1;
}

bool DataGrid::moveToNextColumn(bool wrap) {
    const int next = nextFocusable(selectedIndex(), +1, wrap);
    if (next < 0) return false;
    // An open editor writes its text as the current cell changes.
    setSelectedIndex(next);
    return true;
}

bool DataGrid::builtinKeyDown(int key, ShiftState shift) {
    // Enter goes to the next column and from the last one back to the first, in the same row. It
    // counts as used even when there is nowhere to go. With Ctrl or Alt it is left to others.
    if (key == vk::Return && m_enterNext && !(shift & (Qt::ControlModifier | Qt::AltModifier))) {
        moveToNextColumn(true);
        return true;
    }
    return false;
}

void DataGrid::setReadOnly(bool r) {
    m_readOnlyGrid = r;
    // Cell buttons are drawn differently when the cells cannot be edited, so the view is
    // repainted.
    d->view->viewport()->update();
}

void DataGrid::setMultiSelect(bool m) {
    m_multiSelect = m;
    d->view->setSelectionMode(m ? QAbstractItemView::ExtendedSelection
                                : QAbstractItemView::SingleSelection);
    // The selection is kept as bookmarks of records, so it has to be made of whole rows. Turning
    // it off leaves row selection on; setRowSelect() changes that.
    if (m) d->view->setSelectionBehavior(QAbstractItemView::SelectRows);
}

void DataGrid::setRowSelect(bool r) {
    d->view->setSelectionBehavior(r ? QAbstractItemView::SelectRows
                                    : QAbstractItemView::SelectItems);
}

void DataGrid::setShowFooter(bool f) {
    m_showFooter = f;
    d->footer->setVisible(f);
}

void DataGrid::setShowIndicator(bool i) {
    d->view->verticalHeader()->setVisible(i);
}

void DataGrid::setSortIndicator(int c, SortOrder order) {
    // One column at most carries a mark. clearSortIndicators() uses this by passing -1, which
    // matches no column and leaves all of them cleared.
    for (auto& col : m_columns) col->m_sort = SortOrder::None;
    if (GridColumn* col = column(c)) col->m_sort = order;
    d->header->viewport()->update();
}

void DataGrid::clearSortIndicators() {
    setSortIndicator(-1, SortOrder::None);
}

// The list belongs to one query, so another dataset gets a new, empty list and references from
// earlier calls are no longer valid. Without a dataset a shared query without data stands in,
// which lets callers use the result without a check.
db::BookmarkList& DataGrid::selectedRows() {
    db::Query* q = dataSet();
    static db::Query none;
    db::Query* target = q ? q : &none;
    if (!d->bookmarks || d->bookmarkQuery != target) {
        d->bookmarks = std::make_unique<db::BookmarkList>(*target);
        d->bookmarkQuery = target;
    }
    return *d->bookmarks;
}

int DataGrid::selectedRowCount() {
    return selectedRows().count();
}

// Changes the bookmark list first and then shows it in the view. onSelectionChanged does not fire,
// because applySelection() mutes the view's report. Without multi-selection the bookmark is stored
// but the view stays as it is.
void DataGrid::selectRow(int row, bool selected) {
    db::Query* q = dataSet();
    if (!q || row < 0 || row >= q->rowCount()) return;
    const db::Bookmark b = q->bookmarkAt(row);
    if (selected)
        selectedRows().add(b);
    else
        selectedRows().remove(b);
    applySelection();
}

db::Value DataGrid::footerValue(int c) const {
    // The values are computed on the first request after a change. A column number outside the
    // list gives a null value.
    d->computeFooter();
    return c >= 0 && size_t(c) < d->footerValues.size() ? d->footerValues[size_t(c)] : db::Value();
}

QString DataGrid::footerText(int c) const {
    GridColumn* col = column(c);
    if (!col || col->summary() == SummaryKind::None) return {};
    const db::Value v = footerValue(c);
    if (v.isNull()) return {};
    // The summary's own format comes first, then whole numbers for a count, then the field's
    // format, then plain notation. The count is tested before the field's format, so a money
    // format does not turn 3 records into an amount.
    if (!col->summaryFormat().isEmpty()) return formatFloat(col->summaryFormat(), v.asFloat());
    if (col->summary() == SummaryKind::Count) return formatFloat("0", v.asFloat());
    if (const db::Field* f = col->field(); f && !f->displayFormat().empty())
        return formatFloat(qs(f->displayFormat()), v.asFloat());
    return floatToStr(v.asFloat());
}

QString DataGrid::cellText(int row, int c) const {
    const GridColumn* col = column(c);
    return col ? d->cellText(row, *col) : QString();
}

QString DataGrid::fieldCellText(int row, int c) const {
    const GridColumn* col = column(c);
    return col ? d->baseCellText(row, *col) : QString();
}

QString DataGrid::iconText(int row, int c) const {
    GridColumn* col = column(c);
    QString text;
    if (col && col->onGetIconText) guard([&] { col->onGetIconText(*col, row, text); }, &d->g);
    return text;
}

void DataGrid::refresh() {
    // Acts as if the dataset had reported a change. With the same number of rows and columns the
    // cells are re-read and an open editor stays.
    dataEvent(int(db::DataEvent::DataSetChange));
}

// Writes the open editor's text to the field before a post. It goes to the field directly rather
// than through the model's setData(), whose guards would hold back a failure; here an exception
// leaves the method and stops the post.
void DataGrid::commitPending() {
    if (!d->editor) return;
    QPointer<QWidget> ed = d->editor;
    // The editor's text reaches the field before the record is posted.
    GridColumn* c = column(d->editorIndex.column());
    if (auto* le = qobject_cast<QLineEdit*>(ed.data()); le && c && c->field()) {
        QString text = le->text();
        bool accept = true;
        QString error;
        if (c->onValidate) c->onValidate(*c, text, accept, error);
        if (!accept) {
            if (!error.isEmpty()) messages().error(error);
            // A refused text must also stop the post, or the record would be saved without it. The
            // abort does so, and the message above has already told the user why.
            silentAbort();
        }
        // An unchanged text is not written, so the field is not touched by an editor that is
        // merely open.
        if (text != qs(c->field()->text())) c->field()->setText(ss(text));
    } else if (ed) {
        // The combo box of a lookup column has no text to validate here and takes the usual way
        // through the delegate's setModelData().
        d->view->commitData(ed);
    }
}

}  // namespace zempo::ui
