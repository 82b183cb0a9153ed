// Counting, cutting and quoting UTF-8 texts by characters: a cut never splits a sequence.
#include "platform/text/utf8.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

namespace zempo::text {
namespace {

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
        EXPECT_LE(codePoints(cut(c.texto, c.maximo)), c.maximo) << c.texto;
    }
    EXPECT_EQ(quote(std::string(40, 'x')), std::string(40, 'x'));
    EXPECT_EQ(quote(std::string(41, 'x')), std::string(40, 'x') + "…");
    EXPECT_EQ(quote(std::string(40, 'x') + "é"), std::string(40, 'x') + "…");
}

}  // namespace
}  // namespace zempo::text
