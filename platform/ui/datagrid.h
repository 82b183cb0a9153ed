#pragma once
// The data grid: a dataset's rows in a table (the data-bound grid, Kind::DBGrid) or in the
// grid library's table and banded views (Kind::LibGrid).
//
// - Columns name a field, a caption, a width and an alignment; hidden columns keep their
//   place. Without columns the grid shows one per visible field. A column is never narrower
//   than its title; a column whose cell texts (of the first 50 rows) are cut takes the room
//   they need, as far as it goes: first the room the table leaves unused beside its columns,
//   then what columns empty in all those rows have beyond their titles (again whenever the
//   rows change or the table is resized).
// - The current row follows the dataset's cursor and moving the grid's row moves the cursor
//   (which may post the record being edited; a refused post keeps the row).
// - Editing writes the typed text into the field (the dataset goes into edit mode through the
//   data source); a column's validate handler sees the typed text first and may change or
//   refuse it. Editable, focusable and read-only flags are per column and read at the moment
//   they matter, so a screen may change them on every scroll; canEdit refines them per row.
// - Check-box columns store their checked and unchecked values, hyperlink columns report
//   clicks, BLOB fields show "(BLOB)" and memo fields their text.
// - Footer summaries (sum, count, average, minimum, maximum) with a FormatFloat picture,
//   updated after every change; a sort indicator per column, toggled by a title click when
//   titleClickSorts is on; multi-row selection kept as bookmarks; row and cell colours from
//   the onCellStyle handler.
// - Enter moves to the next focusable column (from the last back to the first) when asked
//   by the form's key rule (moveToNextColumn) or, for the grid library's views, by the grid's
//   own enterMovesToNextColumn option.
#include <QFrame>
#include <QPixmap>
#include <functional>
#include <memory>
#include <vector>

#include "platform/db/value.h"
#include "platform/ui/control.h"

class QTableView;

namespace zempo::db {
class BookmarkList;
class DataLink;
class DataSource;
class Field;
class Query;
}  // namespace zempo::db

namespace zempo::ui {

class DataGrid;

enum class ColumnType { Text, CheckBox, Hyperlink, Memo, Blob, Lookup };
enum class SummaryKind { None, Sum, Count, Average, Min, Max };
enum class SortOrder { None, Ascending, Descending };

struct CellStyle {
    QColor textColor;   // invalid: the default
    QColor background;  // invalid: the default
    QPixmap icon;       // drawn at iconPos in the cell (before the text), when set
    QPoint iconPos{2, 2};
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

struct GridCell {
    int row = -1;           // 0-based row of the dataset
    int column = -1;        // index of the grid column
    bool current = false;   // the dataset's current row
    bool focused = false;   // the current cell
    bool selected = false;  // among the selected rows (multi-select)
    bool gridFocused = false;
};

class GridColumn {
public:
    QString name() const { return m_name; }
    void setName(const QString& n) { m_name = n; }
    QString fieldName() const { return m_fieldName; }
    void setFieldName(const QString& f);
    QString caption() const { return m_caption; }
    void setCaption(const QString& c);
    int width() const { return m_width; }
    void setWidth(int w);
    TextAlign alignment() const { return m_alignment; }
    void setAlignment(TextAlign a);
    bool visible() const { return m_visible; }
    void setVisible(bool v);
    bool readOnly() const { return m_readOnly; }
    void setReadOnly(bool r) { m_readOnly = r; }
    bool editable() const { return m_editable; }
    void setEditable(bool e) { m_editable = e; }
    bool focusable() const { return m_focusable; }
    void setFocusable(bool f) { m_focusable = f; }
    int index() const;
    DataGrid* grid() const { return m_grid; }
    // The field of the grid's dataset (nullptr when closed or missing).
    db::Field* field() const;

    ColumnType type() const { return m_type; }
    void setType(ColumnType t);
    void setCheckValues(const QString& checked, const QString& unchecked);
    QString checkedValue() const { return m_checked; }
    QString uncheckedValue() const { return m_unchecked; }
    // Post the record as soon as a check box changes.
    void setImmediatePost(bool p) { m_immediatePost = p; }
    bool immediatePost() const { return m_immediatePost; }
    // A display format for this column (otherwise the field's).
    void setDisplayFormat(const QString& f);
    QString displayFormat() const { return m_displayFormat; }
    // Lookup columns show listField of the list dataset's row whose keyField equals the cell.
    void setLookup(db::DataSource* list, const QString& keyField, const QString& listField);
    // The list's data source; nullptr once it is gone.
    db::DataSource* lookupSource() const;
    QString lookupKeyField() const { return m_lookupKey; }
    QString lookupListField() const { return m_lookupList; }

    void setSummary(SummaryKind k, const QString& format = {});
    SummaryKind summary() const { return m_summary; }
    QString summaryFormat() const { return m_summaryFormat; }

    // The band (banded view) the column sits under; -1 none.
    int band() const { return m_band; }
    void setBand(int b);

    SortOrder sortOrder() const { return m_sort; }

    // Column style (onCellStyle may still change any cell).
    void setColor(const QColor& c);
    void setFontColor(const QColor& c);
    void setBold(bool b);
    QColor color() const { return m_color; }
    QColor fontColor() const { return m_fontColor; }
    bool bold() const { return m_bold; }

    // Per-row editing rule (row of the dataset); empty: every row.
    std::function<bool(int row)> canEdit;
    // The text a cell shows (a per-row format): gets the text the column would show.
    std::function<void(GridColumn& column, int row, QString& text)> onGetText;
    // A column whose cells show an icon in place of their text (drawn by the grid's
    // onCellStyle): the state the row's icon stands for, in words. A workbook of the grid holds
    // it in the cell.
    std::function<void(GridColumn& column, int row, QString& text)> onGetIconText;
    // Sees the typed text before it reaches the field: may change it, or refuse it (accept
    // false; a non-empty error is shown).
    std::function<void(GridColumn& column, QString& text, bool& accept, QString& error)> onValidate;

    // An embedded button at the right edge of the column's cells (the grid library's button
    // editor). A click on it makes its row current and runs onButtonClick, only where the cell
    // is editable.
    void setButton(bool b);
    bool hasButton() const { return m_button; }
    std::function<void(GridColumn& column, int row)> onButtonClick;

private:
    friend class DataGrid;
    explicit GridColumn(DataGrid* grid);
    void changed(bool layout);

public:
    ~GridColumn();

private:
    DataGrid* m_grid;
    QString m_name, m_fieldName, m_caption;
    int m_width = 0;
    TextAlign m_alignment = TextAlign::Left;
    bool m_alignmentSet = false;
    bool m_visible = true;
    bool m_readOnly = false;
    bool m_editable = true;
    bool m_focusable = true;
    ColumnType m_type = ColumnType::Text;
    QString m_checked = "1", m_unchecked = "0";
    bool m_immediatePost = false;
    QString m_displayFormat;
    // Follows the list's data source, so that the column never reads one that is gone.
    std::unique_ptr<db::DataLink> m_lookupLink;
    QString m_lookupKey, m_lookupList;
    SummaryKind m_summary = SummaryKind::None;
    QString m_summaryFormat;
    int m_band = -1;
    SortOrder m_sort = SortOrder::None;
    QColor m_color, m_fontColor;
    bool m_bold = false;
    bool m_button = false;
};

class DataGrid : public QFrame, public Control {
    Q_OBJECT
public:
    enum class View { Table, Banded };

    explicit DataGrid(QWidget* parent, const QString& name = {}, Kind kind = Kind::DBGrid);
    ~DataGrid() override;

    void setDataSource(db::DataSource* s);
    // The bound data source, nullptr once it is gone (the grid then shows no rows).
    db::DataSource* dataSource() const;
    db::Query* dataSet() const;

    // ---- columns
    GridColumn* addColumn(const QString& fieldName, const QString& caption = {}, int width = 0);
    int columnCount() const { return int(m_columns.size()); }
    GridColumn* column(int i) const;
    GridColumn* columnByField(const QString& fieldName) const;
    GridColumn* columnByName(const QString& name) const;
    void clearColumns();

    // ---- bands (banded view)
    void setView(View v);
    View view() const { return m_view; }
    int addBand(const QString& caption, int width = 0);
    int bandCount() const { return int(m_bands.size()); }
    QString bandCaption(int b) const;
    void setBandCaption(int b, const QString& c);
    // A band width spreads the band's visible columns over it (0: the columns' own widths).
    void setBandWidth(int b, int width);
    void setBandVisible(int b, bool v);

    // ---- current cell
    int selectedIndex() const;  // the current column (-1 when none)
    void setSelectedIndex(int column);
    GridColumn* selectedColumn() const;
    // The next focusable visible column, from the last back to the first (wrap); false when
    // there is none.
    bool moveToNextColumn(bool wrap = true);
    void setEnterMovesToNextColumn(bool e) { m_enterNext = e; }
    bool enterMovesToNextColumn() const { return m_enterNext; }

    // ---- options
    bool readOnly() const override { return m_readOnlyGrid; }
    void setReadOnly(bool r) override;
    void setMultiSelect(bool m);
    bool multiSelect() const { return m_multiSelect; }
    void setRowSelect(bool r);
    void setShowFooter(bool f);
    bool showFooter() const { return m_showFooter; }
    void setShowIndicator(bool i);
    void setTitleClickSorts(bool s) { m_titleSorts = s; }

    // ---- sorting
    void setSortIndicator(int column, SortOrder order);  // clears the others
    void clearSortIndicators();

    // ---- selection (multi-select): bookmarks of the selected records, in row order
    db::BookmarkList& selectedRows();
    int selectedRowCount();
    void selectRow(int row, bool selected);

    // ---- embedded cell buttons
    // Where the button of a cell is drawn, in the table's viewport (empty when the column has
    // no button or the cell is not shown).
    QRect cellButtonRect(int row, int column) const;
    // Presses the button of a cell as a click on it does; false when the column has none, the
    // cell is not editable or the row could not be made current.
    bool clickCellButton(int row, int column);

    // ---- footer
    db::Value footerValue(int column) const;
    QString footerText(int column) const;

    // ---- cell texts (row of the dataset, index of the grid column)
    // What a cell shows: the field's text in the column's format (a lookup column's list text),
    // then the column's onGetText.
    QString cellText(int row, int column) const;
    // The same before onGetText: the field's own text.
    QString fieldCellText(int row, int column) const;
    // What the cell's icon stands for (the column's onGetIconText); empty without one.
    QString iconText(int row, int column) const;

    // ---- handlers (all run inside the guard)
    std::function<void(DataGrid& grid, GridColumn& column)> onTitleClick;
    std::function<void(DataGrid& grid, const GridCell& cell, CellStyle& style)> onCellStyle;
    std::function<void(DataGrid&grid, GridColumn&column)> onColEnter, onColExit;
    std::function<void(DataGrid& grid, GridColumn& column, int row)> onCellClick;
    std::function<void(DataGrid& grid, GridColumn& column, int row)> onHyperlinkClick;
    NotifyEvent onSelectionChanged;

    // Re-reads everything from the dataset.
    void refresh();
    // Writes the open cell editor's text into the field (before a post; may throw).
    void commitPending() override;

    // The table inside the grid (the widget that takes the focus).
    QTableView* tableView() const;
    QWidget* focusTarget() const override;

    // used by the grid's parts
    struct Impl;
    Impl& impl() { return *d; }
    void columnChanged(GridColumn* c, bool layout);
    bool isFocusable(int column) const;
    int nextFocusable(int from, int step, bool wrap) const;
    void dataEvent(int event);
    void syncCurrent();
    void applySelection();
    bool syncing() const { return m_syncing; }

protected:
    bool builtinKeyDown(int key, ShiftState shift) override;

private:
    void rebuildAutoColumns();
    void applyColumns();

    std::unique_ptr<Impl> d;
    std::vector<std::unique_ptr<GridColumn>> m_columns;
    struct Band {
        QString caption;
        int width = 0;
        bool visible = true;
    };
    std::vector<Band> m_bands;
    View m_view = View::Table;
    bool m_autoColumns = true;
    bool m_readOnlyGrid = false;
    bool m_multiSelect = false;
    bool m_showFooter = false;
    bool m_enterNext = false;
    bool m_titleSorts = false;
    bool m_syncing = false;
    friend class GridColumn;
};

}  // namespace zempo::ui
