// The title-click rewrite of a query's sort part, shared by the list and detail bases.
#include "forms/base/OrdenacaoTitulo.h"
#include "platform/ui/application.h"
#include "tests/forms/bases/detail_fixture.h"

namespace zempo::detalhe_test {
namespace {

using Linhas = std::vector<std::string>;

// Results are compared as whole lines, so these two texts must match the markers
// ReescreveOrdenacao writes character for character.
const char* const W = "/* Clausula WHERE */";
const char* const O = "/* Clausula ORDER BY */";

// Runs every row under both rules for the WHERE marker and compares the full text. The two
// expected lists differ in two rows: where only the WHERE marker exists, and where the ORDER BY
// marker sits inside a longer line.
TEST(DetalheReescreveOrdenacao, CasosDeReescrita) {
    struct Caso {
        const char* nome;
        Linhas entrada;
        const char* campo;
        const char* direcao;
        Linhas lista;    // MarcadorWhere::SeAusenteNoTexto
        Linhas detalhe;  // MarcadorWhere::SempreQueSemOrderBy
    };
    // The text from the last ORDER BY marker on is replaced, so "-- resto" goes too. A marker in
    // the middle of a line takes that whole line with it, but one in the first line is ignored.
    // Quotes in a field name are doubled: PESO "KG" with DESC gives "PESO ""KG""" DESC.
    const Caso casos[] = {
        {"sem marcadores",
         {"SELECT * FROM T"},
         "NOME",
         "",
         {"SELECT * FROM T", W, O, "ORDER BY \"NOME\""},
         {"SELECT * FROM T", W, O, "ORDER BY \"NOME\""}},
        {"ordem anterior substituída",
         {"SELECT * FROM T", W, "WHERE A = 1", O, "ORDER BY CODIGO", "-- resto"},
         "NOME",
         "",
         {"SELECT * FROM T", W, "WHERE A = 1", O, "ORDER BY \"NOME\""},
         {"SELECT * FROM T", W, "WHERE A = 1", O, "ORDER BY \"NOME\""}},
        {"só o marcador WHERE",
         {"SELECT * FROM T", W, "WHERE A = 1"},
         "NOME",
         "",
         {"SELECT * FROM T", W, "WHERE A = 1", O, "ORDER BY \"NOME\""},
         {"SELECT * FROM T", W, "WHERE A = 1", W, O, "ORDER BY \"NOME\""}},
        {"marcador na primeira linha não conta",
         {std::string(O) + " SELECT * FROM T"},
         "NOME",
         "",
         {std::string(O) + " SELECT * FROM T", W, O, "ORDER BY \"NOME\""},
         {std::string(O) + " SELECT * FROM T", W, O, "ORDER BY \"NOME\""}},
        {"o último marcador vale",
         {"SELECT * FROM (SELECT A FROM T", O, "ORDER BY A) X", W, O, "ORDER BY B"},
         "C",
         "",
         {"SELECT * FROM (SELECT A FROM T", O, "ORDER BY A) X", W, O, "ORDER BY \"C\""},
         {"SELECT * FROM (SELECT A FROM T", O, "ORDER BY A) X", W, O, "ORDER BY \"C\""}},
        {"aspas no nome e direção",
         {"SELECT * FROM T", W, O},
         "PESO \"KG\"",
         "DESC",
         {"SELECT * FROM T", W, O, "ORDER BY \"PESO \"\"KG\"\"\" DESC"},
         {"SELECT * FROM T", W, O, "ORDER BY \"PESO \"\"KG\"\"\" DESC"}},
        {"marcador no meio de uma linha",
         {"SELECT * FROM T", "WHERE 1 = 1 " + std::string(O)},
         "NOME",
         "",
         {"SELECT * FROM T", W, O, "ORDER BY \"NOME\""},
         {"SELECT * FROM T", O, "ORDER BY \"NOME\""}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        for (auto [regra, esperado] : {std::pair{MarcadorWhere::SeAusenteNoTexto, &c.lista},
                                       std::pair{MarcadorWhere::SempreQueSemOrderBy, &c.detalhe}}) {
            // The rewrite edits its argument in place, so each rule needs a fresh copy of the
            // input.
            Linhas linhas = c.entrada;
            ReescreveOrdenacao(linhas, c.campo, regra, c.direcao);
            EXPECT_EQ(linhas, *esperado);
            // A second click on another field leaves one sort part at the end.
            ReescreveOrdenacao(linhas, "CODIGO", regra);
            // Stepping back two lines needs at least two, which holds because each expected result
            // ends with the marker and its ORDER BY line.
            Linhas fim(linhas.end() - 2, linhas.end());
            EXPECT_EQ(fim, (Linhas{O, "ORDER BY \"CODIGO\""}));
            // Only lines equal to the marker count, so one inside the first line is left out. The
            // subselect row has 2 before and after: its inner marker and the final one.
            EXPECT_EQ(std::count(linhas.begin(), linhas.end(), std::string(O)),
                      std::count(esperado->begin(), esperado->end(), std::string(O)));
        }
    }
}

using DetalheOrdenacao = DetalheTest;

TEST_F(DetalheOrdenacao, CliqueTituloReabreOuFicaFechada) {
    lista.first();
    EXPECT_EQ(lista.fieldByName("CODIGO").asInteger(), 1);
    // Descending by name puts VACA ANGUS ahead of BOI NELORE. No first() follows, so the reopen
    // itself must leave the query on its first row.
    CliqueTituloQuery(lista, "NOME", MarcadorWhere::SeAusenteNoTexto, "DESC");
    ASSERT_TRUE(lista.active());
    EXPECT_EQ(lista.fieldByName("NOME").asString(), "VACA ANGUS");
    EXPECT_FALSE(ui::waitCursorShown());

    // A field the query does not have: the reopen fails, the query stays closed and the
    // cursor is back.
    EXPECT_ANY_THROW(CliqueTituloQuery(lista, "NAO_EXISTE", MarcadorWhere::SeAusenteNoTexto));
    EXPECT_FALSE(lista.active());
    EXPECT_FALSE(ui::waitCursorShown());
    // The rewritten text stays in the query after the failed reopen.
    EXPECT_EQ(lista.sql().lines().back(), "ORDER BY \"NAO_EXISTE\"");
}

}  // namespace
}  // namespace zempo::detalhe_test
