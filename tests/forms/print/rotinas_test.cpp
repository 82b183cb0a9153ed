/*
 * Checks the text layout helpers against one table of literal inputs and expected texts. The
 * helper calls run while the table is being built, so the loop afterwards only compares strings
 * already computed.
 */
#include "forms/base/Rotinas.h"

#include <gtest/gtest.h>

namespace zempo {
namespace {

// Widths count characters, not bytes: "pé" in width 3 gets one blank, although é takes two bytes
// in UTF-8.
TEST(Rotinas, TextLayout) {
    struct Case {
        const char* name;
        std::string got;
        std::string expected;
    };
    // Centraliza pads in front only, by half the free width rounded down: width 7 leaves 5 free
    // and gives 2 blanks, the same as width 6 with 4 free.
    const Case cases[] = {
        {"AlinhaDireita pads in front", AlinhaDireita("  12 ", 5), "   12"},
        {"AlinhaDireita cuts", AlinhaDireita("123456", 4), "1234"},
        {"AlinhaDireita exact", AlinhaDireita("12345", 5), "12345"},
        {"AlinhaDireita counts characters", AlinhaDireita("pé", 3), " pé"},
        {"AlinhaDireita cuts characters", AlinhaDireita("açúcar", 3), "açú"},
        {"AlinhaEsquerda pads after", AlinhaEsquerda(" AB", 4), "AB  "},
        {"AlinhaEsquerda cuts", AlinhaEsquerda("ABCDEF", 3), "ABC"},
        {"PreencheDireita pads", PreencheDireita("AB ", 5), "AB   "},
        {"PreencheDireita never cuts", PreencheDireita("ABCDEF", 3), "ABCDEF"},
        {"Centraliza", Centraliza("AB", 7), "  AB"},
        {"Centraliza odd rest", Centraliza("AB", 6), "  AB"},
        {"Centraliza narrow", Centraliza("AB", 1), "AB"},
        {"Centraliza trims", Centraliza("  AB  ", 8), "   AB"},
        {"ZerosEsquerda", ZerosEsquerda("123", 7), "0000123"},
        {"ZerosEsquerda trims", ZerosEsquerda(" 12 ", 4), "0012"},
        {"ZerosEsquerda never cuts", ZerosEsquerda("12345", 3), "12345"},
        {"TiraEspacosEsquerda", TiraEspacosEsquerda("    X"), "X"},
        {"TiraEspacosDireita", TiraEspacosDireita(" X  "), " X"},
        {"TiraEspacos", TiraEspacos("  X Y  "), "X Y"},
        {"TiraEspacos only blanks", TiraEspacos("   "), ""},
        {"TiraEspacos keeps tabs", TiraEspacos("\tX\t"), "\tX\t"},
        {"SomenteNumeros", SomenteNumeros("12.345-6/7a"), "1234567"},
        {"ReplicaCaractere", ReplicaCaractere('=', 5), "====="},
        {"ReplicaCaractere zero", ReplicaCaractere('=', 0), ""},
        {"ReplicaCaractere negative", ReplicaCaractere('=', -3), ""},
    };
    // EXPECT rather than ASSERT, so a wrong row does not keep the later ones from being compared.
    for (const Case& c : cases) EXPECT_EQ(c.got, c.expected) << c.name;
}

}  // namespace
}  // namespace zempo
