/*
 * Turns the XML parts of a workbook into two maps, cells by reference and widths by column, with
 * plain text searches in place of an XML parser. The constructor does the reading: it fetches the
 * parts through zipMember, builds the tables of shared strings and number formats first, because
 * cells point into them by index, and then fills the maps. The lookups afterwards go to the maps
 * and not back to the file.
 */
#include "tests/support/xlsxread.h"

#include <charconv>
#include <cstdlib>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "tests/support/zipread.h"

namespace zempo::test {

namespace {

// One pass from left to right, and a replaced entity is not looked at again: "&amp;lt;" becomes
// "&lt;", not "<". An ampersand that starts none of the five, as in "&#10;", is copied as it
// stands.
std::string unescape(std::string_view s) {
    static const std::pair<std::string_view, char> kEntities[] = {
        {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}, {"&amp;", '&'}};
    std::string out;
    for (size_t i = 0; i < s.size();) {
        bool replaced = false;
        if (s[i] == '&') {
            for (const auto& [entity, c] : kEntities)
                if (s.substr(i, entity.size()) == entity) {
                    out += c;
                    i += entity.size();
                    replaced = true;
                    break;
                }
        }
        if (!replaced) out += s[i++];
    }
    return out;
}

// The value of attribute name in an element's opening text; "" when absent.
std::string attribute(std::string_view element, std::string_view name) {
    // The leading space keeps a short name from matching the end of a longer one: t must not be
    // found in ht="15".
    const std::string key = " " + std::string(name) + "=\"";
    const size_t at = element.find(key);
    if (at == std::string_view::npos) return {};
    const size_t from = at + key.size();
    return unescape(element.substr(from, element.find('"', from) - from));
}

// The texts of the <t> runs inside an element's content, joined.
std::string runs(std::string_view content) {
    std::string text;
    for (size_t at = content.find("<t"); at != std::string_view::npos;
         at = content.find("<t", at + 1)) {
        // "<t" also begins longer tag names, so the third character decides. "<t " lets through a
        // run with attributes, such as xml:space.
        if (content.compare(at, 3, "<t>") != 0 && content.compare(at, 3, "<t ") != 0) continue;
        const size_t from = content.find('>', at) + 1;
        const size_t to = content.find("</t>", from);
        text += unescape(content.substr(from, to - from));
    }
    return text;
}

// Each top-level element named tag of xml (its opening text and its content).
struct Element {
    std::string_view open, content;
};
// The results are views into xml, so the string behind it must outlive them. Elements are found at
// whatever depth they lie, which is how cells come straight from the sheet's text without a walk
// through its rows.
std::vector<Element> elements(std::string_view xml, std::string_view tag) {
    std::vector<Element> out;
    const std::string start = "<" + std::string(tag);
    const std::string end = "</" + std::string(tag) + ">";
    for (size_t at = xml.find(start); at != std::string_view::npos; at = xml.find(start, at + 1)) {
        // Without this check a search for c would also take <col> and <cols>.
        const char after = xml[at + start.size()];
        if (after != ' ' && after != '>' && after != '/') continue;
        const size_t close = xml.find('>', at);
        Element e;
        e.open = xml.substr(at, close - at);
        // A self-closed element, such as a cell that has a style and no value, keeps empty
        // content.
        if (xml[close - 1] != '/') {
            const size_t stop = xml.find(end, close);
            e.content = xml.substr(close + 1, stop - close - 1);
        }
        out.push_back(e);
    }
    return out;
}

// An optional part that cannot be read counts as empty, and elements() then finds nothing in it; a
// required one passes the exception on.
std::string member(const std::string& file, const std::string& name, bool required) {
    try {
        return zipMember(file, name);
    } catch (...) {
        if (required) throw;
        return {};
    }
}

}  // namespace

std::string XlsxSheet::reference(int col, int row) {
    std::string s;
    // Letters have no zero digit, hence the n - 1 in both places. Column 27: n = 28 gives 'B' (27
    // % 26 = 1) and leaves n = 1, which gives 'A', so "AB".
    for (int n = col + 1; n > 0; n = (n - 1) / 26) s.insert(s.begin(), char('A' + (n - 1) % 26));
    return s + std::to_string(row);
}

XlsxSheet::XlsxSheet(const std::string& file, int n) {
    const std::string sheet =
        member(file, "xl/worksheets/sheet" + std::to_string(n) + ".xml", true);
    std::vector<std::string> shared;
    const std::string strings = member(file, "xl/sharedStrings.xml", false);
    // The position in this vector is the index cells use, so an entry without text must still be
    // added.
    for (const Element& si : elements(strings, "si")) shared.push_back(runs(si.content));

    const std::string styles = member(file, "xl/styles.xml", true);
    // Built-in format ids have no numFmt element in the file, so their codes are given here. An id
    // found in neither place reads as "".
    std::map<std::string, std::string> formats{
        {"0", ""}, {"2", "0.00"}, {"3", "#,##0"}, {"4", "#,##0.00"}, {"14", "mm-dd-yy"}};
    for (const Element& f : elements(styles, "numFmt"))
        formats[attribute(f.open, "numFmtId")] = attribute(f.open, "formatCode");
    std::vector<std::string> xfs;
    // Cell styles count from the start of cellXfs. The xf elements under cellStyleXfs must stay
    // out, or the indexes would shift.
    if (const auto cellXfs = elements(styles, "cellXfs"); !cellXfs.empty())
        for (const Element& xf : elements(cellXfs.front().content, "xf"))
            xfs.push_back(attribute(xf.open, "numFmtId"));

    for (const Element& c : elements(sheet, "c")) {
        XlsxCell cell;
        const std::string type = attribute(c.open, "t");
        if (type == "inlineStr") {
            cell.text = true;
            cell.value = runs(c.content);
        } else {
            const size_t v = c.content.find("<v>");
            if (v != std::string_view::npos)
                cell.value = unescape(c.content.substr(v + 3, c.content.find("</v>") - v - 3));
            if (type == "s") {
                cell.text = true;
                // Until here the value is the index as text: "3" becomes the fourth shared string.
                // An index past the table throws.
                cell.value = shared.at(size_t(std::atoi(cell.value.c_str())));
            } else if (type == "str") {
                cell.text = true;
            }
        }
        if (const std::string s = attribute(c.open, "s"); !s.empty()) {
            const size_t i = size_t(std::atoi(s.c_str()));
            // "?" marks a style index past the table, so that it does not pass for the general
            // format's "".
            cell.format = i < xfs.size() ? formats[xfs[i]] : "?";
        }
        m_cells[attribute(c.open, "r")] = cell;
    }
    for (const Element& col : elements(sheet, "col")) {
        const int min = std::atoi(attribute(col.open, "min").c_str());
        const int max = std::atoi(attribute(col.open, "max").c_str());
        // The file's numbers are locale-free: a width that does not read whole is a fault.
        const std::string w = attribute(col.open, "width");
        double width = 0;
        const auto [end, error] = std::from_chars(w.data(), w.data() + w.size(), width);
        // "12,5" stops at the comma and throws; so does a missing width, which arrives here as "".
        if (error != std::errc() || end != w.data() + w.size())
            throw std::runtime_error("column width is no number: " + w);
        // One col element covers a range counted from 1, both ends included: min 2 and max 4 set
        // columns 1, 2 and 3 here.
        for (int i = min; i <= max; ++i) m_widths[i - 1] = width;
    }
}

// The pointer leads into the sheet's own map and is good as long as the sheet lives.
const XlsxCell* XlsxSheet::cell(const std::string& ref) const {
    auto it = m_cells.find(ref);
    return it == m_cells.end() ? nullptr : &it->second;
}

const XlsxCell* XlsxSheet::cell(int col, int row) const {
    return cell(reference(col, row));
}

double XlsxSheet::width(int col) const {
    auto it = m_widths.find(col);
    return it == m_widths.end() ? 0 : it->second;
}

}  // namespace zempo::test
