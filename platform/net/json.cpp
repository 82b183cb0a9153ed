#include "platform/net/json.h"

#include <cstdint>
#include <stdexcept>

#include "platform/text/utf8.h"

namespace zempo::net {

namespace {
// A verbatim number travels as a binary value of this subtype holding its text; nothing that
// parses JSON text ever makes a binary value, so the two cannot be confused.
constexpr std::uint8_t kVerbatimNumber = 0x4E;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

void append(std::string& out, const Json& v) {
    switch (v.type()) {
        case Json::value_t::object: {
            out += '{';
            bool first = true;
            for (auto it = v.begin(); it != v.end(); ++it) {
                if (!first) out += ',';
                first = false;
                append(out, Json(it.key()));
                out += ':';
                append(out, it.value());
            }
            out += '}';
            return;
        }
        case Json::value_t::array: {
            out += '[';
            bool first = true;
            for (const Json& item : v) {
                if (!first) out += ',';
                first = false;
                append(out, item);
            }
            out += ']';
            return;
        }
        case Json::value_t::binary:
            if (isVerbatimNumber(v)) {
                out += verbatimNumberText(v);
                return;
            }
            break;
        default:
            break;
    }
    try {
        out += v.dump(-1, ' ', false, Json::error_handler_t::strict);
    } catch (const Json::type_error& e) {
        throw std::invalid_argument(std::string("Texto inválido no documento JSON: ") + e.what());
    }
}
}  // namespace

bool isJsonNumberText(std::string_view t) {
    size_t i = 0;
    const size_t n = t.size();
    if (i < n && t[i] == '-') ++i;
    if (i >= n) return false;
    if (t[i] == '0') {
        ++i;
    } else if (isDigit(t[i])) {
        while (i < n && isDigit(t[i])) ++i;
    } else {
        return false;
    }
    if (i < n && t[i] == '.') {
        ++i;
        if (i >= n || !isDigit(t[i])) return false;
        while (i < n && isDigit(t[i])) ++i;
    }
    if (i < n && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < n && (t[i] == '+' || t[i] == '-')) ++i;
        if (i >= n || !isDigit(t[i])) return false;
        while (i < n && isDigit(t[i])) ++i;
    }
    return i == n;
}

Json jsonNumber(std::string_view text) {
    if (!isJsonNumberText(text))
        throw std::invalid_argument("Número JSON inválido: \"" + std::string(text) + "\"");
    return Json::binary(Json::binary_t::container_type(text.begin(), text.end()), kVerbatimNumber);
}

bool isVerbatimNumber(const Json& value) {
    return value.is_binary() && value.get_binary().has_subtype() &&
           value.get_binary().subtype() == kVerbatimNumber;
}

std::string verbatimNumberText(const Json& value) {
    if (!isVerbatimNumber(value)) return {};
    const auto& bytes = value.get_binary();
    return std::string(bytes.begin(), bytes.end());
}

std::string toJsonText(const Json& value) {
    std::string out;
    append(out, value);
    return out;
}

namespace {

// The offset of the first bracket nested deeper than maxDepth, outside strings; npos when there
// is none. A string left open ends the scan: the parser reports it.
size_t tooDeepAt(std::string_view t, int maxDepth) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < t.size(); ++i) {
        const char c = t[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::string_view::npos;
}

// nlohmann's text without its tag and without the "last read" bytes, which may be long and
// not even UTF-8.
std::string reasonOf(const std::exception& e) {
    std::string_view w = e.what();
    if (w.substr(0, 1) == "[")
        if (const size_t close = w.find("] "); close != std::string_view::npos)
            w.remove_prefix(close + 2);
    if (const size_t last = w.find("; last read"); last != std::string_view::npos)
        w = w.substr(0, last);
    if (w.size() > 200) w = w.substr(0, 200);
    return toValidUtf8(w);
}

}  // namespace

Json parseJson(std::string_view text, int maxDepth) {
    if (const size_t at = tooDeepAt(text, maxDepth); at != std::string_view::npos)
        throw std::invalid_argument("JSON inválido: aninhamento acima de " +
                                    std::to_string(maxDepth) + " níveis na posição " +
                                    std::to_string(at + 1));
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& e) {
        throw std::invalid_argument("JSON inválido na posição " + std::to_string(e.byte) + ": " +
                                    reasonOf(e));
    } catch (const Json::exception& e) {
        // out_of_range for a number no double holds, and whatever else the library raises.
        throw std::invalid_argument("JSON inválido: " + reasonOf(e));
    }
}

bool isValidUtf8(std::string_view t) {
    // Every fault becomes U+FFFD, three bytes for one: the text stays the same only when it had
    // none.
    return toValidUtf8(t) == t;
}

std::string toValidUtf8(std::string_view t) {
    std::string out;
    out.reserve(t.size());
    for (size_t i = 0; i < t.size();) {
        if (const size_t len = text::sequenceLength(t, i)) {
            out.append(t.substr(i, len));
            i += len;
        } else {
            out += "\xEF\xBF\xBD";
            ++i;
        }
    }
    return out;
}

std::string jsonValueText(const Json& value) {
    if (value.is_string()) return value.get<std::string>();
    return toJsonText(value);
}

}  // namespace zempo::net
