#include "platform/net/json.h"

#include <stdexcept>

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

Json parseJson(std::string_view text) {
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& e) {
        throw std::invalid_argument(std::string("JSON inválido: ") + e.what());
    }
}

std::string jsonValueText(const Json& value) {
    if (value.is_string()) return value.get<std::string>();
    return toJsonText(value);
}

}  // namespace zempo::net
