// The text helpers: tables of cases.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QString>
#include <cstdlib>
#include <string>

#include "data/ZEMPO.h"
#include "platform/db/query.h"

namespace zempo::test {
namespace {

// Checks the text helpers with tables of inputs and expected results, without opening a database.
// The replacement and block helpers are tried on plain strings first and then on a query object,
// where the lines and the parameter list must follow the new text. The station name test works
// through the process environment, which it sets for each case and clears at the end.
TEST(SubstituiTexto, Cases) {
    struct Case {
        const char* texto;
        const char* busca;
        const char* troca;
        const char* esperado;
    } cases[] = {
        {"a-b-c", "-", "+", "a+b+c"},
        {"aaa", "a", "aa", "aaaaaa"},      // replacements are not searched again
        {"aaaa", "aa", "b", "bb"},         // left to right, no overlap
        {"Abc abc", "abc", "x", "Abc x"},  // case-sensitive
        {"texto", "", "x", "texto"},       // empty search: unchanged
        {"", "a", "b", ""},
        {"/*CRITERIO-00*/", "/*CRITERIO-00*/", "AND x = 1", "AND x = 1"},
        {"fim", "fim", "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SubstituiTexto(c.texto, c.busca, c.troca), c.esperado)
            << c.texto << " / " << c.busca;
}

TEST(SubstituiTexto, EveryLineOfAQuery) {
    db::Query q;
    q.sql().add("select * from t");
    q.sql().add("where /*X*/ and /*X*/");
    q.sql().add("order by 1");
    SubstituiTextoSQL(q, "/*X*/", "a = 1");
    // The replacement keeps the division into lines, and both marks on the middle line are
    // replaced.
    ASSERT_EQ(q.sql().count(), 3);
    EXPECT_EQ(q.sql()[1], "where a = 1 and a = 1");
    EXPECT_EQ(q.sql()[0], "select * from t");
}

TEST(AlternaBlocosSQL, Cases) {
    // In the off form the whole block is one SQL comment and its colons are doubled. In the on
    // form each marker is a comment of its own, so the text between them takes effect, with single
    // colons. Switching on turns ::HOJE into :HOJE, and switching off must restore the exact text.
    const std::string off =
        "select a\nfrom t\nwhere 1 = 1\n/*B1(R) and d = ::HOJE B1(R)*/\norder by a\n";
    const std::string on =
        "select a\nfrom t\nwhere 1 = 1\n/*B1(I)*/ and d = :HOJE /*B1(F)*/\norder by a\n";
    struct Case {
        const char* name;
        std::string sql;
        std::vector<std::string> tags;
        bool ligar;
        std::string esperado;
    } cases[] = {
        {"on", off, {"B1"}, true, on},
        {"off again gives the text of before", on, {"B1"}, false, off},
        {"already on", on, {"B1"}, true, on},
        {"tag without blocks", off, {"B2"}, true, off},
        {"no tags", off, {}, true, off},
        {"two blocks of the tag",
         "/*T(R) a = ::x T(R)*/ and /*T(R) b = ::y T(R)*/",
         {"T"},
         true,
         "/*T(I)*/ a = :x /*T(F)*/ and /*T(I)*/ b = :y /*T(F)*/"},
        {"two tags",
         "/*A(R) ::a A(R)*/ /*B(R) ::b B(R)*/ /*C(R) ::c C(R)*/",
         {"A", "C"},
         true,
         "/*A(I)*/ :a /*A(F)*/ /*B(R) ::b B(R)*/ /*C(I)*/ :c /*C(F)*/"},
        {"a block assignment keeps its doubled colon",
         "/*P(I)*/ v ::= :valor; /*P(F)*/",
         {"P"},
         false,
         "/*P(R) v ::::= ::valor; P(R)*/"},
        {"colons outside the block stay",
         "a = :x /*T(R) b = ::y T(R)*/ c = ::z",
         {"T"},
         true,
         "a = :x /*T(I)*/ b = :y /*T(F)*/ c = ::z"},
        // Malformed: the end marker only before the start marker. The rewrite stops there and
        // the text comes back unchanged.
        {"end only before start",
         "T(R)*/ x = ::a /*T(R) y = ::b",
         {"T"},
         true,
         "T(R)*/ x = ::a /*T(R) y = ::b"},
        {"start without end", "/*T(R) y = ::b", {"T"}, true, "/*T(R) y = ::b"},
        {"a good block before a malformed one",
         "/*T(R) ::a T(R)*/ /*T(R) ::b",
         {"T"},
         true,
         "/*T(I)*/ :a /*T(F)*/ /*T(R) ::b"},
        {"a stray end before a good block",
         "T(R)*/ /*T(R) ::a T(R)*/",
         {"T"},
         true,
         "T(R)*/ /*T(I)*/ :a /*T(F)*/"},
    };
    // Switching off doubles each colon in the block, so "v ::= :valor" becomes "v ::::= ::valor",
    // and halving them later gives the assignment back intact.
    for (const Case& c : cases)
        EXPECT_EQ(AlternaBlocosTexto(c.sql, c.tags, c.ligar), c.esperado) << c.name;
}

TEST(AlternaBlocosSQL, RewritesTheQuerysLinesAndParameters) {
    db::Query q;
    // The markers stand on different lines, so the rewrite has to work on the text as a whole and
    // not line by line.
    q.sql().setText("select * from t\nwhere 1 = 1\n/*F(R)\nand d = ::HOJE\nF(R)*/\n");
    // The doubled colon keeps HOJE from being taken as a parameter while the block is off.
    EXPECT_EQ(q.params().count(), 0);
    AlternaBlocosSQL(q, {"F"}, true);
    EXPECT_EQ(q.sql().text(), "select * from t\nwhere 1 = 1\n/*F(I)*/\nand d = :HOJE\n/*F(F)*/\n");
    // The parameter list is rebuilt from the new text: HOJE appears when the block is switched on
    // and goes when it is switched off.
    ASSERT_EQ(q.params().count(), 1);
    EXPECT_EQ(q.params()[0].name(), "HOJE");
    AlternaBlocosSQL(q, {"F"}, false);
    EXPECT_EQ(q.params().count(), 0);
}

// Unaccented letters, digits, dot, hyphen and underscore pass, and so does empty text. A blank,
// another sign or an accented letter makes the whole text invalid.
TEST(CaracteresValidos, Cases) {
    struct Case {
        const char* texto;
        bool esperado;
    } cases[] = {
        {"", true},      {"abc-XYZ_09.", true}, {"a b", false}, {"a@b", false},
        {"joão", false}, {"a+b", false},        {"-._", true},
    };
    for (const Case& c : cases) EXPECT_EQ(CaracteresValidos(c.texto), c.esperado) << c.texto;
}

// An empty address counts as valid, so a caller that requires one must check for that itself. The
// domain needs five characters and its first dot no later than third from the end: "bc.de" just
// passes, "b.cd" is too short and in "bcd.e" the dot comes too late.
TEST(EmailValido, Cases) {
    struct Case {
        const char* endereco;
        bool esperado;
    } cases[] = {
        {"", true},
        {"   ", true},  // empty after trimming
        {"compras@boidourado.com.br", true},
        {"abc@defg.hi", true},  // letters, one dot in the middle
        {"abc@d.efg", true},
        {"semarroba.com", false},
        {"@dominio.com", false},  // empty local part
        {"a@b.cd", false},        // domain of four characters
        {"a@bcdef", false},       // no dot
        {"a@bcd.e", false},       // first dot in the last two positions
        {"a@bcde.", false},
        {"a@bc.de", true},           // dot three from the end
        {"a b@dominio.com", false},  // blank in the local part
        {"ab@dom inio.com", false},  // blank in the domain
        {"a@b@dominio.com", false},  // a second at-sign
        {" a@dominio.com", false},   // blanks around count
    };
    for (const Case& c : cases)
        EXPECT_EQ(EmailValido(c.endereco), c.esperado) << "'" << c.endereco << "'";
}

TEST(Iif, PicksByTheCondition) {
    EXPECT_EQ(Iif(true, 1, 2), 1);
    // Naming std::string makes this a comparison of texts and not of pointers to literals.
    EXPECT_EQ(Iif<std::string>(false, "a", "b"), "b");
}

TEST(NomeEstacao, ClientNameOrComputerName) {
    // The buffer is zeroed and gethostname gets one byte less than its size, so the name ends in a
    // zero even if it is cut.
    char host[256] = {};
    ASSERT_EQ(gethostname(host, sizeof host - 1), 0);
    std::string computador(host);
    // The expected computer name is cut to 15 characters before it is put in upper case.
    if (computador.size() > 15) computador.resize(15);
    computador = QString::fromStdString(computador).toUpper().toStdString();

    struct Case {
        const char* cliente;  // nullptr: not set
        std::string esperado;
    } cases[] = {
        {nullptr, computador},
        {"", computador},
        {"   ", computador},
        {"abc", computador},  // shorter than 4 characters
        {"Console", computador},
        {"MS Sans Serif", computador},
        {"esta?cao", computador},
        {"est\xC3\xBF"
         "cao",
         computador},            // "ÿ"
        {"balanca", "BALANCA"},  // seven characters, lower case
        {" caixa01 ", "CAIXA01"},
        {"estação", "ESTAÇÃO"},
    };
    // The cases show when the client name is refused: unset, blank, under four characters, certain
    // fixed names or unsuitable characters. "Console" and "balanca" are equally long, so it is the
    // word and not its length that rules out the first.
    for (const Case& c : cases) {
        // The last argument makes setenv overwrite the value left by the case before.
        if (c.cliente)
            setenv("ClientName", c.cliente, 1);
        else
            unsetenv("ClientName");
        EXPECT_EQ(NomeEstacao(), c.esperado) << (c.cliente ? c.cliente : "(unset)");
    }
    // The environment belongs to the whole process, so the variable is removed for the tests that
    // follow.
    unsetenv("ClientName");
}

}  // namespace
}  // namespace zempo::test
