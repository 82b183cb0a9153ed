#pragma once
// Spreadsheet files (.xlsx, the 2007 workbook format) and the query exports built on them.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zempo::db {
class Field;
class Query;
}  // namespace zempo::db
namespace zempo::ui {
class DataGrid;
}

namespace zempo::print {

// A workbook written row by row and completed at save(). The file appears only when it is
// complete (written under a temporary name beside it and renamed), so a failure leaves any
// earlier file as it was. Rows and columns count from 0.
//
// A sheet's rows go in order: each row is written out when a later one starts, so the memory a
// workbook takes does not grow with its rows (texts are kept in their cells, not in a table of
// shared strings). The cells of the current row may come in any order; a cell above it is
// refused (PrintError) rather than lost. Column widths may be set at any time before save().
//
// The library prints the numbers of each row as the row is written out, with the C library:
// from construction to destruction the calling thread's number conversions use the C locale's
// conventions (text::CNumericScope). Make, use and destroy a writer on one thread, as a local
// object.
class XlsxWriter {
public:
    explicit XlsxWriter(std::string path);
    ~XlsxWriter();
    XlsxWriter(const XlsxWriter&) = delete;
    XlsxWriter& operator=(const XlsxWriter&) = delete;

    // Adds a sheet and returns its index. Names longer than 31 characters are cut; characters
    // a sheet name may not hold ([]:*?/\) become "_".
    int addSheet(std::string_view name);
    void writeText(int sheet, int row, int col, std::string_view text);
    // A number, shown with the spreadsheet's number format when one is given ("#,##0.00":
    // thousands and two decimals, shown with the reader's own separators).
    void writeNumber(int sheet, int row, int col, double value,
                     const std::string& numberFormat = {});
    // A date (day number, the spreadsheet's own serial dates) shown as "dd/mm/yyyy", with
    // " hh:mm:ss" when withTime.
    void writeDate(int sheet, int row, int col, double days, bool withTime);
    void setColumnWidth(int sheet, int col, double characters);
    // Writes the file; throws PrintError with the cause.
    void save();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// Titles of the exported columns by field name (any case), where a grid shows the query
// under its own captions; a field without one is headed by its display name.
using ColumnTitles = std::vector<std::pair<std::string, std::string>>;

// The typed export: one sheet, row 0 the columns' titles, then one row per record from the
// first: numeric columns as numbers, date and date-time columns as dates (with the time of day
// where the value has one and the field's display format shows it), all others as their
// display text; nulls as empty cells. A numeric column is shown with its display format where
// that is a plain number picture (its thousands written the spreadsheet's way: ",0.00" as
// "#,##0.00"), else with two decimals and thousands when it holds money (a non-integer column of
// two decimals, or a currency field). Each column is as wide as its widest
// title or value as shown (within limits). The cursor does not move. Throws PrintError (file)
// or the dataset's errors.
void exportQueryTyped(db::Query& query, const std::string& path,
                      std::string_view sheetName = "Relatório", const ColumnTitles& titles = {});

// The export of a grid: its visible columns in its order, each headed by its caption (the
// field's display name where it has none), every cell as the grid shows it: the value typed as
// in exportQueryTyped, in the column's display format where it has one; a cell whose text the
// column sets itself (its onGetText) holds that text, and is empty where the grid shows none;
// a cell that shows an icon in place of its text holds what the icon stands for (the column's
// onGetIconText); lookup, check-box, memo, BLOB and hyperlink columns hold the grid's text. Columns
// without a field of the grid's dataset are left out. Throws PrintError (no dataset, file) or the
// dataset's errors.
void exportGridTyped(const ui::DataGrid& grid, const std::string& path,
                     std::string_view sheetName = "Relatório");

// The guessing export: row 0 the display names, then one row per record; each value's text
// is written as a number when it reads as one (the module's decimal separator), else as a
// date when it reads as one, else as text. Only the first columnCount columns (all when 0).
// Column widths start at the spreadsheet default (8.43) and widen to a name's length + 3 and
// to a non-empty value's length + 5 when narrower.
void exportQueryGuessed(db::Query& query, const std::string& path, int columnCount,
                        std::string_view sheetName = "Relatório");

}  // namespace zempo::print
