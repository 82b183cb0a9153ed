#pragma once
// Reads back a sheet of a workbook the export wrote: each cell's text or number as written,
// whether it is a text cell (a shared or an inline string), and the number format its style
// shows it in; the columns' widths.
#include <map>
#include <string>

namespace zempo::test {

struct XlsxCell {
    bool text = false;   // a text cell
    std::string value;   // the text, or the number as written ("1234567.5")
    std::string format;  // the number format code of its style; "" for the general format
};

class XlsxSheet {
public:
    // Sheet n (from 1) of the file; throws std::runtime_error when it is missing.
    explicit XlsxSheet(const std::string& file, int n = 1);
    // The cell of column col (from 0) and row (from 1, as the sheet numbers them); nullptr
    // when the sheet holds none there.
    const XlsxCell* cell(int col, int row) const;
    const XlsxCell* cell(const std::string& reference) const;
    // The width of column col (from 0); 0 when the sheet sets none.
    double width(int col) const;
    // "A1" for column 0, row 1.
    static std::string reference(int col, int row);

private:
    std::map<std::string, XlsxCell> m_cells;
    std::map<int, double> m_widths;
};

}  // namespace zempo::test
