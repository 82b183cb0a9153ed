/*
 * Counts, cuts, checks and builds UTF-8 text byte by byte. codePoints and offsetOf find characters
 * through startsCharacter and put up with malformed text; cut builds on offsetOf, and quote on
 * cut. sequenceLength is the strict check, decoding a sequence to judge it, and appendUtf8 is the
 * encoder.
 */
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
        // With "ação" and n = 2, bytes 0 and 1 start characters 0 and 1, byte 2 is a continuation
        // byte, and byte 3 is returned.
        if (characters++ == n) return i;
    }
    return text.size();
}

std::string cut(std::string_view text, size_t maximum) {
    return std::string(text.substr(0, offsetOf(text, maximum)));
}

size_t sequenceLength(std::string_view text, size_t at) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    // at must be below text.size(): this byte is read before any length is checked.
    const unsigned char lead = byte(at);
    if (lead < 0x80) return 1;
    size_t length = 0;
    // least is the smallest code point that needs this many bytes; a smaller result is an overlong
    // form, such as E0 80 80.
    char32_t cp = 0, least = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, least = 0x80, cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, least = 0x800, cp = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, least = 0x10000, cp = lead & 0x07;
    } else {
        return 0;  // a continuation byte, or a lead byte of no well-formed sequence
    }
    if (text.size() - at < length) return 0;
    for (size_t k = 1; k < length; ++k) {
        const unsigned char c = byte(at + k);
        if ((c & 0xC0) != 0x80) return 0;
        // For E2 82 AC, cp goes from 0x2 to 0x82 to 0x20AC.
        cp = (cp << 6) | (c & 0x3F);
    }
    if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return length;
}

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        // U+00E7 becomes C3 A7: its upper bits 3 go into the lead byte, its low six bits 0x27 into
        // the next.
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::string quote(std::string_view text, size_t maximum) {
    std::string quoted = cut(text, maximum);
    // cut returns a prefix, so fewer bytes mean something was dropped. The ellipsis comes on top
    // of maximum.
    if (quoted.size() < text.size()) quoted += "…";
    return quoted;
}

}  // namespace zempo::text
