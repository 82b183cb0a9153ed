#include "platform/print/xlsx.h"

#include <unistd.h>
#include <xlsxwriter.h>

#include <QString>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/field.h"
#include "platform/db/format.h"
#include "platform/db/query.h"
#include "platform/db/tokenizer.h"
#include "platform/print/printerror.h"
#include "platform/text/numbers.h"
#include "platform/text/utf8.h"
#include "platform/ui/datagrid.h"

namespace zempo::print {

namespace {

std::string sheetNameOf(std::string_view name) {
    std::string out;
    size_t chars = 0;
    for (size_t i = 0; i < name.size() && chars < 31;) {
        unsigned char c = static_cast<unsigned char>(name[i]);
        size_t len = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : 4;
        std::string_view ch = name.substr(i, len);
        if (len == 1 && std::string_view("[]:*?/\\").find(ch[0]) != std::string_view::npos)
            out += '_';
        else
            out += ch;
        i += len;
        ++chars;
    }
    if (out.empty()) out = "Plan1";
    return out;
}

// The title of a column: the caller's, else the field's display name.
std::string titleOf(const db::Field& f, const ColumnTitles& titles) {
    for (const auto& [field, title] : titles)
        if (db::iequals(field, f.fieldName())) return title;
    return f.displayName();
}

// The module's pictures group thousands wherever a comma stands before the decimal point
// (",0.00", "##,###,##0.00"); the spreadsheet groups only with a comma between digit places
// ("#,##0.00"). Each section's integer part is written the spreadsheet's way, keeping its
// least digits.
std::string groupedSection(const std::string& section) {
    const size_t dot = section.find('.');
    const std::string integral = section.substr(0, dot);
    if (integral.find(',') == std::string::npos) return section;
    // The digit places and commas of the integer part stand together; what precedes or
    // follows them (signs, blanks, quoted text) stays where it is.
    size_t first = std::string::npos, last = 0;
    bool quoted = false;
    for (size_t i = 0; i < integral.size(); ++i) {
        if (integral[i] == '"') quoted = !quoted;
        if (quoted || std::string_view("0#,").find(integral[i]) == std::string_view::npos) continue;
        if (first == std::string::npos) first = i;
        last = i;
    }
    if (first == std::string::npos) return section;
    int zeros = 0;
    for (size_t i = first; i <= last; ++i)
        if (integral[i] == '0') ++zeros;
    zeros = std::max(zeros, 1);
    std::string places(size_t(std::max(zeros, 4)), '#');
    std::fill(places.end() - zeros, places.end(), '0');
    places.insert(places.size() - 3, 1, ',');
    return integral.substr(0, first) + places + integral.substr(last + 1) +
           (dot == std::string::npos ? std::string() : section.substr(dot));
}

std::string groupedSections(const std::string& picture) {
    std::string out;
    size_t from = 0;
    for (;;) {
        // Quoted text may hold a ';'.
        size_t at = from;
        bool quoted = false;
        for (; at < picture.size(); ++at) {
            if (picture[at] == '"') quoted = !quoted;
            if (picture[at] == ';' && !quoted) break;
        }
        out += groupedSection(picture.substr(from, at - from));
        if (at >= picture.size()) break;
        out += ';';
        from = at + 1;
    }
    return out;
}

// A display format the spreadsheet reads the same way: digits, grouping, decimals, sections,
// signs, blanks and quoted text only (single quotes become the spreadsheet's double ones).
std::string spreadsheetPicture(const std::string& picture) {
    std::string out;
    bool digits = false;
    for (size_t i = 0; i < picture.size(); ++i) {
        const char c = picture[i];
        if (c == '\'' || c == '"') {
            const size_t end = picture.find(c, i + 1);
            if (end == std::string::npos) return {};
            out += '"' + picture.substr(i + 1, end - i - 1) + '"';
            i = end;
        } else if (c == '0' || c == '#') {
            digits = true;
            out += c;
        } else if (std::string_view(",.;-+ ").find(c) != std::string_view::npos) {
            out += c;
        } else {
            return {};
        }
    }
    if (!digits) return {};
    return groupedSections(out);
}

// Whether a date display format shows the time of day (no format: the value's own text does).
bool showsTime(const std::string& format) {
    if (format.empty()) return true;
    bool quoted = false;
    for (char c : format) {
        if (c == '"' || c == '\'') quoted = !quoted;
        if (!quoted && std::string_view("hHnNtT").find(c) != std::string_view::npos) return true;
    }
    return false;
}

// Columns stay readable: never narrower than the spreadsheet's default, never wider than a
// screenful of text.
constexpr double kMinWidth = 8.43;
constexpr double kMaxWidth = 80;

double widthFor(size_t characters) {
    return std::clamp(static_cast<double>(characters) + 2, kMinWidth, kMaxWidth);
}

// The spreadsheet number format of a numeric field shown in a display format (the field's
// own, or a grid column's): that format where it is a plain number picture, "#,##0.00" for
// money (a column of two decimals, or a currency field), else none.
std::string xlsxNumberFormat(const db::Field& f, const std::string& displayFormat) {
    if (!f.isNumeric()) return {};
    if (!displayFormat.empty()) {
        const std::string picture = spreadsheetPicture(displayFormat);
        if (!picture.empty()) return picture;
    }
    const bool integral = f.dataType() == db::DataType::SmallInt ||
                          f.dataType() == db::DataType::Integer ||
                          f.dataType() == db::DataType::LargeInt;
    if (f.dataType() == db::DataType::Currency || (!integral && f.scale() == 2)) return "#,##0.00";
    return {};
}

}  // namespace

struct XlsxWriter::Impl {
    // libxlsxwriter prints numbers, widths and sizes with printf, which follows the process's
    // locale (the application takes it from the environment): under pt_BR its decimal commas
    // would leave every fraction of the file unreadable. Rows are written out as they are left,
    // so the C conventions hold from the workbook's opening to its closing.
    text::CNumericScope numbers;
    std::string path;
    std::string tempPath;
    lxw_workbook* wb = nullptr;
    std::vector<lxw_worksheet*> sheets;
    std::vector<int> currentRow;  // per sheet: the row being written (-1 before the first)
    lxw_format* dateFormat = nullptr;
    lxw_format* dateTimeFormat = nullptr;
    std::map<std::string, lxw_format*> numberFormats;
    bool saved = false;

    lxw_format* numberFormat(const std::string& picture) {
        auto it = numberFormats.find(picture);
        if (it != numberFormats.end()) return it->second;
        lxw_format* f = workbook_add_format(wb);
        format_set_num_format(f, picture.c_str());
        numberFormats.emplace(picture, f);
        return f;
    }

    lxw_worksheet* sheet(int i) {
        if (i < 0 || i >= static_cast<int>(sheets.size()))
            throw PrintError("Planilha " + std::to_string(i) + " inexistente");
        return sheets[static_cast<size_t>(i)];
    }
    // The sheet of a cell about to be written; a row above the current one was written out
    // already.
    lxw_worksheet* cellSheet(int i, int row) {
        lxw_worksheet* ws = sheet(i);
        int& current = currentRow[static_cast<size_t>(i)];
        if (row < current)
            throw PrintError("Planilha: a linha " + std::to_string(row + 1) +
                             " vem depois da linha " + std::to_string(current + 1) +
                             ", já gravada (as linhas vão em ordem)");
        current = row;
        return ws;
    }
    static void check(lxw_error e) {
        if (e != LXW_NO_ERROR) throw PrintError(std::string("Planilha: ") + lxw_strerror(e));
    }
};

XlsxWriter::XlsxWriter(std::string path) : d(std::make_unique<Impl>()) {
    static std::atomic<unsigned> counter{0};
    d->path = std::move(path);
    d->tempPath = d->path + ".tmp" + std::to_string(::getpid()) + "_" + std::to_string(++counter);
    // Rows go to the file as they are written: the workbook's memory does not grow with them.
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    d->wb = workbook_new_opt(d->tempPath.c_str(), &options);
    if (!d->wb) throw PrintError("Não foi possível criar a planilha " + d->path);
    d->dateFormat = workbook_add_format(d->wb);
    format_set_num_format(d->dateFormat, "dd/mm/yyyy");
    d->dateTimeFormat = workbook_add_format(d->wb);
    format_set_num_format(d->dateTimeFormat, "dd/mm/yyyy hh:mm:ss");
}

XlsxWriter::~XlsxWriter() {
    if (!d->saved && d->wb) {
        // Nothing is written: close into the temporary name and drop it.
        workbook_close(d->wb);
        std::error_code ec;
        std::filesystem::remove(d->tempPath, ec);
    }
}

int XlsxWriter::addSheet(std::string_view name) {
    std::string n = sheetNameOf(name);
    lxw_worksheet* ws = workbook_add_worksheet(d->wb, n.c_str());
    if (!ws) throw PrintError("Planilha: nome de folha inválido ou repetido: " + n);
    d->sheets.push_back(ws);
    d->currentRow.push_back(-1);
    return static_cast<int>(d->sheets.size()) - 1;
}

void XlsxWriter::writeText(int sheet, int row, int col, std::string_view text) {
    std::string t(text);
    Impl::check(worksheet_write_string(d->cellSheet(sheet, row), static_cast<lxw_row_t>(row),
                                       static_cast<lxw_col_t>(col), t.c_str(), nullptr));
}

void XlsxWriter::writeNumber(int sheet, int row, int col, double value,
                             const std::string& numberFormat) {
    lxw_format* f = numberFormat.empty() ? nullptr : d->numberFormat(numberFormat);
    Impl::check(worksheet_write_number(d->cellSheet(sheet, row), static_cast<lxw_row_t>(row),
                                       static_cast<lxw_col_t>(col), value, f));
}

void XlsxWriter::writeDate(int sheet, int row, int col, double days, bool withTime) {
    Impl::check(worksheet_write_number(d->cellSheet(sheet, row), static_cast<lxw_row_t>(row),
                                       static_cast<lxw_col_t>(col), days,
                                       withTime ? d->dateTimeFormat : d->dateFormat));
}

void XlsxWriter::setColumnWidth(int sheet, int col, double characters) {
    Impl::check(worksheet_set_column(d->sheet(sheet), static_cast<lxw_col_t>(col),
                                     static_cast<lxw_col_t>(col), characters, nullptr));
}

void XlsxWriter::save() {
    if (d->saved) throw PrintError("Planilha já gravada");
    if (d->sheets.empty()) addSheet("Plan1");
    d->saved = true;
    const lxw_error e = workbook_close(d->wb);
    d->wb = nullptr;
    std::error_code ec;
    if (e != LXW_NO_ERROR) {
        std::filesystem::remove(d->tempPath, ec);
        throw PrintError("Não foi possível gravar a planilha " + d->path + ": " + lxw_strerror(e));
    }
    std::filesystem::rename(d->tempPath, d->path, ec);
    if (ec) {
        std::error_code ignored;
        std::filesystem::remove(d->tempPath, ignored);
        throw PrintError("Não foi possível gravar a planilha " + d->path + ": " + ec.message());
    }
}

namespace {

// A column of a typed export: the field it shows, its title, the display format it is shown in
// and, for a grid, the text a cell shows where that is the grid's own rather than the field's
// value (nullopt: the value, typed).
struct TypedColumn {
    const db::Field* field = nullptr;
    std::string title;
    std::string displayFormat;
    std::function<std::optional<std::string>(int row)> ownText;
};

void exportTyped(db::Query& q, const std::string& path, std::string_view sheetName,
                 const std::vector<TypedColumn>& columns) {
    XlsxWriter x(path);
    const int s = x.addSheet(sheetName);
    const size_t cols = columns.size();
    std::vector<size_t> widest(cols, 0);
    std::vector<std::string> formats(cols);
    std::vector<bool> timeShown(cols);
    for (size_t c = 0; c < cols; ++c) {
        x.writeText(s, 0, int(c), columns[c].title);
        widest[c] = text::codePoints(columns[c].title);
        formats[c] = xlsxNumberFormat(*columns[c].field, columns[c].displayFormat);
        timeShown[c] = showsTime(columns[c].displayFormat);
    }
    const int rows = q.active() ? q.rowCount() : 0;
    for (int r = 0; r < rows; ++r) {
        for (size_t c = 0; c < cols; ++c) {
            const int col = int(c);
            std::string shown;
            if (columns[c].ownText) {
                if (std::optional<std::string> own = columns[c].ownText(r)) {
                    if (!own->empty()) x.writeText(s, r + 1, col, *own);
                    widest[c] = std::max(widest[c], text::codePoints(*own));
                    continue;
                }
            }
            const db::Field& f = *columns[c].field;
            const db::Value v = f.valueAt(r);
            if (v.isNull()) continue;
            const std::string& format = formats[c];
            switch (f.dataType()) {
                case db::DataType::Float:
                case db::DataType::Currency:
                case db::DataType::Bcd:
                case db::DataType::SmallInt:
                case db::DataType::Integer:
                case db::DataType::LargeInt:
                    // The value as stored: a column typed by a whole first value may hold
                    // fractions further down, and an amount is never rounded here.
                    x.writeNumber(s, r + 1, col, v.asFloat(), format);
                    shown =
                        format.empty() ? f.displayTextAt(r) : db::formatFloat(format, v.asFloat());
                    break;
                case db::DataType::Date:
                    x.writeDate(s, r + 1, col, v.asDateTime().days, false);
                    shown = "00/00/0000";
                    break;
                case db::DataType::DateTime: {
                    // A date without a time of day (the database's dates) shows as a date, as
                    // the grid shows it; so does one whose display format shows no time.
                    const double days = v.asDateTime().days;
                    const bool withTime = days != std::floor(days) && timeShown[c];
                    x.writeDate(s, r + 1, col, days, withTime);
                    shown = withTime ? "00/00/0000 00:00:00" : "00/00/0000";
                    break;
                }
                default:
                    shown = f.displayTextAt(r);
                    x.writeText(s, r + 1, col, shown);
                    break;
            }
            widest[c] = std::max(widest[c], text::codePoints(shown));
        }
    }
    for (size_t c = 0; c < cols; ++c) x.setColumnWidth(s, int(c), widthFor(widest[c]));
    x.save();
}

}  // namespace

void exportQueryTyped(db::Query& q, const std::string& path, std::string_view sheetName,
                      const ColumnTitles& titles) {
    std::vector<TypedColumn> columns;
    for (int c = 0; c < q.fieldCount(); ++c) {
        const db::Field& f = q.field(c);
        columns.push_back({&f, titleOf(f, titles), f.displayFormat(), {}});
    }
    exportTyped(q, path, sheetName, columns);
}

void exportGridTyped(const ui::DataGrid& grid, const std::string& path,
                     std::string_view sheetName) {
    db::Query* q = grid.dataSet();
    if (!q) throw PrintError("Planilha: a grade não mostra nenhuma consulta");
    std::vector<TypedColumn> columns;
    for (int i = 0; i < grid.columnCount(); ++i) {
        const ui::GridColumn& gc = *grid.column(i);
        const db::Field* f = q->findField(gc.fieldName().toStdString());
        if (!gc.visible() || !f) continue;
        TypedColumn c;
        c.field = f;
        c.title = gc.caption().isEmpty() ? f->displayName() : gc.caption().toStdString();
        c.displayFormat =
            gc.displayFormat().isEmpty() ? f->displayFormat() : gc.displayFormat().toStdString();
        switch (gc.type()) {
            case ui::ColumnType::Lookup:
            case ui::ColumnType::CheckBox:
            case ui::ColumnType::Hyperlink:
            case ui::ColumnType::Memo:
            case ui::ColumnType::Blob:
                c.ownText = [&grid, i](int row) -> std::optional<std::string> {
                    return grid.cellText(row, i).toStdString();
                };
                break;
            case ui::ColumnType::Text:
                if (gc.onGetIconText) {
                    // An icon in place of the text: the state it stands for.
                    c.ownText = [&grid, i](int row) -> std::optional<std::string> {
                        return grid.iconText(row, i).toStdString();
                    };
                    break;
                }
                if (!gc.onGetText) break;
                // The column's own text where it changes the field's (a blank for a
                // placeholder value); the typed value where it keeps it.
                c.ownText = [&grid, i](int row) -> std::optional<std::string> {
                    const QString shown = grid.cellText(row, i);
                    if (!shown.isEmpty() && shown == grid.fieldCellText(row, i))
                        return std::nullopt;
                    return shown.toStdString();
                };
                break;
        }
        columns.push_back(std::move(c));
    }
    exportTyped(*q, path, sheetName, columns);
}

void exportQueryGuessed(db::Query& q, const std::string& path, int columnCount,
                        std::string_view sheetName) {
    XlsxWriter x(path);
    int s = x.addSheet(sheetName);
    int cols = q.fieldCount();
    if (columnCount > 0) cols = std::min(cols, columnCount);
    std::vector<double> widths(static_cast<size_t>(std::max(cols, 0)), kMinWidth);
    for (int c = 0; c < cols; ++c) {
        const std::string name = q.field(c).displayName();
        x.writeText(s, 0, c, name);
        double len = static_cast<double>(text::codePoints(name));
        if (widths[static_cast<size_t>(c)] < len) widths[static_cast<size_t>(c)] = len + 3;
    }
    const int rows = q.active() ? q.rowCount() : 0;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            const db::Field& f = q.field(c);
            db::Value v = f.valueAt(r);
            if (v.isNull()) continue;
            std::string text = f.displayTextAt(r);
            double len = static_cast<double>(text::codePoints(text));
            if (!text.empty() && len > widths[static_cast<size_t>(c)])
                widths[static_cast<size_t>(c)] = len + 5;
            double number = 0;
            double days = 0;
            if (db::tryStrToFloat(text, number)) {
                x.writeNumber(s, r + 1, c, number);
            } else if (db::tryStrToDateTime(text, days)) {
                x.writeDate(s, r + 1, c, days, days != std::floor(days));
            } else {
                x.writeText(s, r + 1, c, text);
            }
        }
    }
    for (int c = 0; c < cols; ++c) x.setColumnWidth(s, c, widths[static_cast<size_t>(c)]);
    x.save();
}

}  // namespace zempo::print
