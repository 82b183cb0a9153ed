#include "platform/db/params.h"

#include <unordered_map>

#include "platform/db/tokenizer.h"

namespace zempo::db {

namespace {
bool isNameChar(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '$' || c == '#' || c >= 0x80;
}

// Index of each name seen so far, by its upper-case text: a text of many parameters is read in
// linear time.
using NameIndex = std::unordered_map<std::string, int>;

// Scans a comment or plain stretch for parameters; strings are copied untouched by the caller.
void scanStretch(std::string_view s, ParsedSql& out, NameIndex& index) {
    size_t i = 0;
    const size_t n = s.size();
    while (i < n) {
        const char c = s[i];
        if (c != ':') {
            out.text.push_back(c);
            ++i;
            continue;
        }
        if (i + 1 < n && s[i + 1] == ':') {  // "::" is a literal colon
            out.text.push_back(':');
            i += 2;
            continue;
        }
        std::string name;
        size_t j = i + 1;
        if (j < n && s[j] == '"') {
            size_t close = s.find('"', j + 1);
            if (close == std::string_view::npos) {
                out.text.push_back(c);
                ++i;
                continue;
            }
            name = std::string(s.substr(j + 1, close - j - 1));
            j = close + 1;
        } else {
            while (j < n && isNameChar(static_cast<unsigned char>(s[j]))) ++j;
            name = std::string(s.substr(i + 1, j - i - 1));
        }
        if (name.empty()) {  // ":=" and a lone colon stay as they are
            out.text.push_back(c);
            ++i;
            continue;
        }
        auto [it, added] = index.emplace(toUpperAscii(name), static_cast<int>(out.names.size()));
        if (added) out.names.push_back(name);
        const int idx = it->second;
        out.text.push_back('?');
        out.text += std::to_string(idx + 1);
        i = j;
    }
}
}  // namespace

int ParsedSql::indexOf(std::string_view name) const {
    for (size_t i = 0; i < names.size(); ++i)
        if (iequals(names[i], name)) return static_cast<int>(i);
    return -1;
}

ParsedSql parseParameters(std::string_view sql) {
    ParsedSql out;
    NameIndex index;
    out.text.reserve(sql.size() + 8);
    // Only string literals are skipped; comments and quoted names are scanned (the original
    // parser finds parameters in comments too, and a quoted name never holds a colon here).
    size_t i = 0;
    const size_t n = sql.size();
    size_t stretch = 0;
    while (i < n) {
        if (sql[i] == '-' && i + 1 < n && sql[i + 1] == '-') {
            // line comment: scanned like text (parameters found), up to the line end
            size_t e = sql.find('\n', i);
            i = e == std::string_view::npos ? n : e;
            continue;
        }
        if (sql[i] == '/' && i + 1 < n && sql[i + 1] == '*') {
            size_t e = sql.find("*/", i + 2);
            i = e == std::string_view::npos ? n : e + 2;
            continue;
        }
        if (sql[i] == '"' && i > 0 && sql[i - 1] == ':' && !(i > 1 && sql[i - 2] == ':')) {
            // ':"Quoted Name"' is a parameter: left in the stretch for scanStretch.
            size_t e = sql.find('"', i + 1);
            i = e == std::string_view::npos ? n : e + 1;
            continue;
        }
        if (sql[i] == '"') {
            // A quoted name: copied without scanning so ':' inside it stays literal.
            scanStretch(sql.substr(stretch, i - stretch), out, index);
            size_t e = i + 1;
            while (e < n && !(sql[e] == '"' && !(e + 1 < n && sql[e + 1] == '"')))
                e += (sql[e] == '"') ? 2 : 1;
            e = e < n ? e + 1 : n;
            out.text.append(sql.substr(i, e - i));
            i = stretch = e;
            continue;
        }
        if (sql[i] == '\'') {
            scanStretch(sql.substr(stretch, i - stretch), out, index);
            size_t e = i + 1;
            while (e < n) {
                if (sql[e] == '\'') {
                    if (e + 1 < n && sql[e + 1] == '\'') {
                        e += 2;
                        continue;
                    }
                    ++e;
                    break;
                }
                ++e;
            }
            out.text.append(sql.substr(i, e - i));
            i = stretch = e;
            continue;
        }
        ++i;
    }
    scanStretch(sql.substr(stretch), out, index);
    return out;
}

}  // namespace zempo::db
