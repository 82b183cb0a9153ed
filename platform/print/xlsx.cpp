#include "platform/print/xlsx.h"

#include <unistd.h>
#include <xlsxwriter.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/field.h"
#include "platform/db/format.h"
#include "platform/db/query.h"
#include "platform/db/tokenizer.h"
#include "platform/print/printerror.h"
#include "platform/text/numbers.h"

namespace zempo::print {

namespace {

// Counts code points of UTF-8 text.
size_t textLength(std::string_view s) {
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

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

// The spreadsheet number format of a numeric field: its display format where that is a plain
// number picture, "#,##0.00" for money (a column of two decimals, or a currency field), else
// none.
std::string xlsxNumberFormat(const db::Field& f) {
    if (!f.isNumeric()) return {};
    if (!f.displayFormat().empty()) {
        const std::string picture = spreadsheetPicture(f.displayFormat());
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
    std::string path;
    std::string tempPath;
    lxw_workbook* wb = nullptr;
    std::vector<lxw_worksheet*> sheets;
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
    static void check(lxw_error e) {
        if (e != LXW_NO_ERROR) throw PrintError(std::string("Planilha: ") + lxw_strerror(e));
    }
};

XlsxWriter::XlsxWriter(std::string path) : d(std::make_unique<Impl>()) {
    static std::atomic<unsigned> counter{0};
    d->path = std::move(path);
    d->tempPath = d->path + ".tmp" + std::to_string(::getpid()) + "_" + std::to_string(++counter);
    d->wb = workbook_new(d->tempPath.c_str());
    if (!d->wb) throw PrintError("Não foi possível criar a planilha " + d->path);
    d->dateFormat = workbook_add_format(d->wb);
    format_set_num_format(d->dateFormat, "dd/mm/yyyy");
    d->dateTimeFormat = workbook_add_format(d->wb);
    format_set_num_format(d->dateTimeFormat, "dd/mm/yyyy hh:mm:ss");
}

XlsxWriter::~XlsxWriter() {
    if (!d->saved && d->wb) {
        // Nothing is written: close into the temporary name and drop it.
        const text::CNumericScope numbers;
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
    return static_cast<int>(d->sheets.size()) - 1;
}

void XlsxWriter::writeText(int sheet, int row, int col, std::string_view text) {
    std::string t(text);
    Impl::check(worksheet_write_string(d->sheet(sheet), static_cast<lxw_row_t>(row),
                                       static_cast<lxw_col_t>(col), t.c_str(), nullptr));
}

void XlsxWriter::writeNumber(int sheet, int row, int col, double value,
                             const std::string& numberFormat) {
    lxw_format* f = numberFormat.empty() ? nullptr : d->numberFormat(numberFormat);
    Impl::check(worksheet_write_number(d->sheet(sheet), static_cast<lxw_row_t>(row),
                                       static_cast<lxw_col_t>(col), value, f));
}

void XlsxWriter::writeDate(int sheet, int row, int col, double days, bool withTime) {
    Impl::check(worksheet_write_number(d->sheet(sheet), static_cast<lxw_row_t>(row),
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
    // The library keeps the cells and writes the sheets' XML here, their numbers (values,
    // column widths) with printf: in the C locale's form, or a Brazilian desktop's "1,5" would
    // make a file the spreadsheet programs refuse.
    lxw_error e = LXW_NO_ERROR;
    {
        const text::CNumericScope numbers;
        e = workbook_close(d->wb);
    }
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

void exportQueryTyped(db::Query& q, const std::string& path, std::string_view sheetName,
                      const ColumnTitles& titles) {
    XlsxWriter x(path);
    int s = x.addSheet(sheetName);
    const int cols = q.fieldCount();
    std::vector<size_t> widest(static_cast<size_t>(std::max(cols, 0)), 0);
    std::vector<std::string> formats(widest.size());
    for (int c = 0; c < cols; ++c) {
        const std::string title = titleOf(q.field(c), titles);
        x.writeText(s, 0, c, title);
        widest[static_cast<size_t>(c)] = textLength(title);
        formats[static_cast<size_t>(c)] = xlsxNumberFormat(q.field(c));
    }
    const int rows = q.active() ? q.rowCount() : 0;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            const db::Field& f = q.field(c);
            db::Value v = f.valueAt(r);
            if (v.isNull()) continue;
            const std::string& format = formats[static_cast<size_t>(c)];
            std::string shown;
            switch (f.dataType()) {
                case db::DataType::Float:
                case db::DataType::Currency:
                case db::DataType::Bcd:
                    x.writeNumber(s, r + 1, c, v.asFloat(), format);
                    shown = format.empty() ? f.displayTextAt(r)
                                           : db::formatFloat(format, v.asFloat());
                    break;
                case db::DataType::SmallInt:
                case db::DataType::Integer:
                case db::DataType::LargeInt:
                    x.writeNumber(s, r + 1, c, static_cast<double>(v.asInteger()), format);
                    shown = f.displayTextAt(r);
                    break;
                case db::DataType::Date:
                    x.writeDate(s, r + 1, c, v.asDateTime().days, false);
                    shown = "00/00/0000";
                    break;
                case db::DataType::DateTime: {
                    // A date without a time of day (the database's dates) shows as a date, as
                    // the grid shows it; so does one whose display format shows no time.
                    const double days = v.asDateTime().days;
                    const bool withTime = days != std::floor(days) && showsTime(f.displayFormat());
                    x.writeDate(s, r + 1, c, days, withTime);
                    shown = withTime ? "00/00/0000 00:00:00" : "00/00/0000";
                    break;
                }
                default:
                    shown = f.displayTextAt(r);
                    x.writeText(s, r + 1, c, shown);
                    break;
            }
            widest[static_cast<size_t>(c)] =
                std::max(widest[static_cast<size_t>(c)], textLength(shown));
        }
    }
    for (int c = 0; c < cols; ++c) x.setColumnWidth(s, c, widthFor(widest[static_cast<size_t>(c)]));
    x.save();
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
        double len = static_cast<double>(textLength(name));
        if (widths[static_cast<size_t>(c)] < len) widths[static_cast<size_t>(c)] = len + 3;
    }
    const int rows = q.active() ? q.rowCount() : 0;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            const db::Field& f = q.field(c);
            db::Value v = f.valueAt(r);
            if (v.isNull()) continue;
            std::string text = f.displayTextAt(r);
            double len = static_cast<double>(textLength(text));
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
