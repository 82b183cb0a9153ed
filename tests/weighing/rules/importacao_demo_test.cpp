// The demo's import layouts and its sample scale file: the file of today's lot 915 imports by
// Barretos' ";" layout, its codes translated and its heifers and tooth-milk animals
// reclassified.
#include <gtest/gtest.h>

#include <string>

#include "platform/db/statement.h"
#include "tests/support/testdb.h"
#include "weighing/rules/ImportacaoPesagem.h"

namespace zempo::importacao_test {
namespace {

using db::Value;

TEST(DemoImportacao, TheSampleFileOfLot915ImportsByBarretosLayout) {
    test::isolateSettings();
    test::TestDatabase database(true);
    auto s = database.connect();
    LoteImportacao lote;
    lote.idLote = 915;
    lote.numeroLote =
        s->selectValue("SELECT sequencia FROM zempo_pec.lote_abate WHERE id_lote_abate = 915")
            .asFloat();
    lote.dataAbate =
        s->selectValue("SELECT data FROM zempo_pec.lote_abate WHERE id_lote_abate = 915").asFloat();
    lote.empresa = 1;
    lote.nomeTerminal = "BALANCA01";
    const double antes =
        s->selectValue("SELECT COUNT(*) FROM zempo_pec.carcaca_pesagem WHERE id_lote_abate = 915")
            .asFloat();
    ImportacaoPesagem m(*s, LeLayoutImportacao(*s, 1), lote);
    m.importaArquivo(std::string(ZEMPO_SOURCE_DIR) +
                     "/tests/weighing/rules/files/demo_lote_915.csv");
    ASSERT_EQ(m.carcacas().size(), 3u);
    EXPECT_EQ(m.carcacas()[0].especie, 1);
    EXPECT_EQ(m.carcacas()[0].peso2, 129.85);
    EXPECT_EQ(m.carcacas()[1].especie, 2) << "a heifer past 24 months becomes a cow";
    EXPECT_EQ(m.carcacas()[2].idade, 1);
    EXPECT_EQ(m.carcacas()[0].carcaca1, 25) << "after the lot's twelve weighed heads";
    EXPECT_EQ(
        s->selectValue("SELECT COUNT(*) FROM zempo_pec.carcaca_pesagem WHERE id_lote_abate = 915")
            .asFloat(),
        antes + 3);

    // Araguaína reads fixed-width files by its own layout.
    const LayoutImportacao araguaina = LeLayoutImportacao(*s, 2);
    EXPECT_FALSE(araguaina.csv);
    EXPECT_EQ(araguaina.tamanhoMaximoLinhaBloco, 32);
}

}  // namespace
}  // namespace zempo::importacao_test
