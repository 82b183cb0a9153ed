// Conversions to UTF-8 and UTF-32 on the C library's iconv: what does not convert becomes one
// U+FFFD per byte (or per UTF-16 unit), or the byte's own character, and the rest goes on.
#include "platform/text/encoding.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/text/utf8.h"

namespace zempo::text {
namespace {

TEST(ByteOrderMark, EachMarkItsEncodingAndLength) {
    using E = ByteOrderMark::Encoding;
    // UTF-32LE's mark FF FE 00 00 begins with UTF-16LE's FF FE, so the longer mark has to win. The
    // rows hold both sides of that choice: FF FE 00 00 'a' gives size 4, while FF FE followed by a
    // single zero byte stays UTF-16LE with size 2.
    const struct {
        const char* nome;
        // Rows with a zero byte pass an explicit length, since a std::string made from a bare
        // literal ends at the first zero.
        std::string texto;
        E encoding;
        size_t size;
        const char* name;
    } casos[] = {
        {"empty", "", E::None, 0, ""},
        {"text", "abc", E::None, 0, ""},
        {"UTF-8", std::string("\xEF\xBB\xBF") + "abc", E::Utf8, 3, "UTF-8"},
        {"UTF-8 cut", "\xEF\xBB", E::None, 0, ""},
        {"UTF-16LE", std::string("\xFF\xFE") + "a", E::Utf16LE, 2, "UTF-16LE"},
        {"UTF-16LE, one byte after", std::string("\xFF\xFE\0", 3), E::Utf16LE, 2, "UTF-16LE"},
        {"UTF-16BE", "\xFE\xFF", E::Utf16BE, 2, "UTF-16BE"},
        {"UTF-32LE", std::string("\xFF\xFE\0\0a", 5), E::Utf32LE, 4, "UTF-32LE"},
        {"UTF-32BE", std::string("\0\0\xFE\xFF", 4), E::Utf32BE, 4, "UTF-32BE"},
        {"a lone byte of a mark", "\xFF", E::None, 0, ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const ByteOrderMark m = byteOrderMark(c.texto);
        EXPECT_EQ(m.encoding, c.encoding);
        EXPECT_EQ(m.size, c.size);
        // EXPECT_STREQ tells a null pointer from "", so a text without a mark must still give a
        // real, empty name.
        EXPECT_STREQ(m.name(), c.name);
    }
}

TEST(Encoding, WhatDoesNotConvertIsReplacedAndTheRestGoesOn) {
    struct Caso {
        const char* codificacao;
        Undecodable invalido;
        // In the cow row the units are D83D and DC2E, and 0x10000 + (0x3D << 10) + 0x2E = 0x1F42E.
        // Where the high surrogate is followed by 'b' instead, only its own unit is replaced and
        // the 'b' survives.
        std::string bytes;
        std::u32string esperado;
    } casos[] = {
        {"UTF-8", Undecodable::ReplaceByte, "a\xC3\xA7", U"aç"},
        {"UTF-8", Undecodable::ReplaceByte, "\xC0\x80z", U"\uFFFD\uFFFDz"},          // overlong
        {"UTF-8", Undecodable::ReplaceByte, "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},  // surrogate
        {"UTF-8", Undecodable::ReplaceByte, "a\xE2\x82", U"a\uFFFD\uFFFD"},  // cut at the end
        {"UTF-8", Undecodable::ReplaceByte, "\xEF\xBB\xBFx", U"\uFEFFx"},    // a mark is text
        {"UTF-16LE", Undecodable::ReplaceUnit16, std::string("a\0\x3D\xD8\x2E\xDC", 6),
         U"a\U0001F42E"},
        {"UTF-16LE", Undecodable::ReplaceUnit16,
         std::string("\x3D\xD8"
                     "b\0",
                     4),
         U"\uFFFDb"},
        {"UTF-16LE", Undecodable::ReplaceUnit16,
         std::string("\x2E\xDC"
                     "b\0"
                     "c",
                     5),
         U"\uFFFDb"},  // a lone low surrogate; the odd last byte is no unit
        {"UTF-16BE", Undecodable::ReplaceUnit16, std::string("\0a\xD8\x3D", 4), U"a\uFFFD"},
        {"WINDOWS-1252", Undecodable::OwnValue, "\x80\x81\xE9", U"\u20AC\u0081\u00E9"},
        {"WINDOWS-1252", Undecodable::ReplaceByte, "\x81", U"\uFFFD"},
    };
    for (const Caso& c : casos) {
        const Decoder<std::u32string> utf32(c.codificacao, c.invalido);
        ASSERT_TRUE(utf32.isOpen()) << c.codificacao;
        // The output starts with ">" to show that append adds to what the caller already has and
        // does not clear it.
        std::u32string em32 = U">";
        utf32.append(c.bytes, em32);
        EXPECT_EQ(em32, U">" + c.esperado) << c.codificacao << " " << c.bytes;

        const Decoder<std::string> utf8(c.codificacao, c.invalido);
        std::string em8;
        utf8.append(c.bytes, em8);
        std::string esperado8;
        // The UTF-8 expectation is built from the same UTF-32 column, so both decoders answer to
        // one table; a replaced byte must come out as the three bytes of U+FFFD, EF BF BD.
        for (char32_t ch : c.esperado) appendUtf8(esperado8, ch);
        EXPECT_EQ(em8, esperado8) << c.codificacao << " " << c.bytes;
    }
    // An encoding iconv does not know raises nothing in the constructor; isOpen() is how the
    // caller finds out.
    EXPECT_FALSE(Decoder<std::string>("no-such-encoding").isOpen());
}

}  // namespace
}  // namespace zempo::text
