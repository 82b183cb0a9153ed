// Counting, cutting and quoting UTF-8 texts by characters: a cut never splits a sequence.
#include "platform/text/utf8.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <iterator>
#include <string>

namespace zempo::text {
namespace {

// Each case is cut to maximo characters, not bytes: "ãõé" is six bytes, and 2 keeps the first
// four. A text that already fits comes back whole.
TEST(Utf8, CutsAndQuotesByCharacters) {
    struct Caso {
        std::string texto;
        size_t maximo;
        std::string cortado;
    } casos[] = {
        {"", 3, ""},
        {"abc", 3, "abc"},
        {"abcd", 3, "abc"},
        {"ãõé", 2, "ãõ"},
        {"a\xF0\x9F\x90\xAE"
         "b",
         2, "a\xF0\x9F\x90\xAE"},
        {"abc", 0, ""},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(cut(c.texto, c.maximo), c.cortado) << c.texto;
        // The bound is an upper one because a short text stays short: the empty text with a
        // maximum of 3 counts 0.
        EXPECT_LE(codePoints(cut(c.texto, c.maximo)), c.maximo) << c.texto;
    }
    // Forty characters are the most quote shows whole; beyond that it keeps forty and adds "…". In
    // the last case the 41st character is the two-byte é, which is dropped entire.
    EXPECT_EQ(quote(std::string(40, 'x')), std::string(40, 'x'));
    EXPECT_EQ(quote(std::string(41, 'x')), std::string(40, 'x') + "…");
    EXPECT_EQ(quote(std::string(40, 'x') + "é"), std::string(40, 'x') + "…");
}

TEST(Utf8, OffsetsOfCharacters) {
    const std::string texto = "a\xC3\xA7\xC3\xA3o";  // "ação"
    // The index is a character number and the value its byte offset: ç starts at 1 and ã at 3.
    // Asking for character 4 or 5 gives the size, 6.
    const size_t esperado[] = {0, 1, 3, 5, 6, 6};
    for (size_t n = 0; n < std::size(esperado); ++n)
        EXPECT_EQ(offsetOf(texto, n), esperado[n]) << n;
    EXPECT_EQ(codePoints(texto), 4u);
    // A stray continuation byte belongs to the character before it.
    EXPECT_EQ(codePoints("\x80"
                         "a\x80"),
              1u);
}

// A length of 0 means no well-formed sequence starts there. E0 9F BF, for instance, would decode
// to U+07FF, which fits in two bytes.
TEST(Utf8, WellFormedSequences) {
    struct Caso {
        std::string bytes;
        size_t comprimento;
    } casos[] = {
        {"a", 1},
        {"\xC3\xA7", 2},
        {"\xE2\x82\xAC", 3},
        {"\xF0\x9F\x90\xAE", 4},
        {"\xF4\x8F\xBF\xBF", 4},  // U+10FFFF
        {"\x80", 0},              // a continuation byte
        {"\xC3", 0},              // cut
        {"\xE2\x82", 0},
        {"\xC3"
         "a",
         0},
        {"\xC0\x80", 0},  // overlong
        {"\xC1\xBF", 0},
        {"\xE0\x9F\xBF", 0},
        {"\xF0\x8F\xBF\xBF", 0},
        {"\xED\xA0\x80", 0},      // a surrogate
        {"\xF4\x90\x80\x80", 0},  // beyond U+10FFFF
        {"\xF5\x80\x80\x80", 0},
        {"\xFF", 0},
    };
    for (const Caso& c : casos) EXPECT_EQ(sequenceLength(c.bytes, 0), c.comprimento) << c.bytes;
}

}  // namespace
}  // namespace zempo::text
