#include "platform/text/utf8.h"

namespace zempo::text {

namespace {

bool startsCharacter(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
}

}  // namespace

size_t codePoints(std::string_view text) {
    size_t n = 0;
    for (char c : text)
        if (startsCharacter(c)) ++n;
    return n;
}

size_t offsetOf(std::string_view text, size_t n) {
    size_t characters = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (!startsCharacter(text[i])) continue;
        if (characters++ == n) return i;
    }
    return text.size();
}

std::string cut(std::string_view text, size_t maximum) {
    return std::string(text.substr(0, offsetOf(text, maximum)));
}

std::string quote(std::string_view text, size_t maximum) {
    std::string quoted = cut(text, maximum);
    if (quoted.size() < text.size()) quoted += "…";
    return quoted;
}

}  // namespace zempo::text
