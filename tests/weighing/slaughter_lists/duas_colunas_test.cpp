// The two-column weighing list: print and file forms compared byte for byte with the expected
// files and added up as they read, the places of its columns, its page breaks and its summary
// sections; the weighings' totals on a half tenth, and the list of the demo's lot 915 after
// its import.
#include <algorithm>

#include "platform/db/format.h"
#include "platform/db/query.h"
#include "platform/print/textprinter.h"
#include "tests/weighing/slaughter_lists/fixture.h"
#include "tests/weighing/slaughter_lists/somas.h"
#include "weighing/RomaneioAbate.h"
#include "weighing/RomaneioPesagem.h"
#include "weighing/rules/ImportacaoPesagem.h"

namespace zempo::abate_test {
namespace {

using db::Value;
using print::TextStyle;

class DuasColunas : public ListasTest {
protected:
    // Seven weighings of every ordering: normal classes, a regular and a weak one, a cow, and
    // (sequestered or not) two condemned ones.
    void sete(bool sequestradas) {
        const double condena = sequestradas ? 6 : 7;
        insere({1, 120, 125, 1, 11});
        insere({2, 140, 139.5, 1, 12});
        insere({3, 118, 124, 1, 11, 2});
        insere({4, 110, 112, 1, 10, 3});
        insere({5, 95, 96.5, 2, 30});
        insere({6, 121, 123, 1, 11, 1, condena});
        insere({7, 141, 140, 1, 12, 4, condena});
    }
    // The list in the form asked for; the text file's bytes.
    std::string lista(bool arquivo, double lote = 10) {
        const std::string saida = dir.file("lista.txt");
        if (arquivo) {
            EXPECT_TRUE(ImprimeRomaneioDuasColunasArquivo(doc, s(), false, saida, lote));
        } else {
            print::TextPrinter::setSetupHandler([saida](print::TextPrinter&) {
                print::TextOutput o;
                o.kind = print::TextOutput::TextFile;
                o.fileName = saida;
                return std::optional<print::TextOutput>(o);
            });
            printModeRomaneio(doc, 80, [&] { ImprimeRomaneioDuasColunas(doc, s(), lote); });
        }
        return leArquivo(saida);
    }
    // The lines of a page holding a weighing row at that column.
    std::vector<int> linhasDeColuna(int pagina, int coluna) const {
        std::vector<int> linhas;
        for (const auto& p : doc.page(pagina).placements)
            if (p.column == coluna && p.line >= 9 && (p.style & TextStyle::Condensed) &&
                p.text.find(" + ") != std::string::npos)
                linhas.push_back(p.line);
        return linhas;
    }
    static std::vector<int> faixa(int de, int ate) {
        std::vector<int> v;
        for (int l = de; l <= ate; ++l) v.push_back(l);
        return v;
    }
};

TEST_F(DuasColunas, ListasComparadasComOsArquivosEsperados) {
    struct Caso {
        const char* arquivo;
        int pesagens;
        bool sequestradas;
        bool termino;
        bool formaArquivo;
        // where the weighings end: the page, the last left and right rows; the page and line
        // of the closing rule
        int pagina, ultimaEsquerda, ultimaDireita, paginaFechamento, fechamento;
    } casos[] = {
        {"duas_colunas_7.txt", 7, true, true, false, 1, 12, 11, 1, 13},
        {"duas_colunas_7_arquivo.txt", 7, true, true, true, 1, 12, 11, 1, 13},
        {"duas_colunas_7_sem_sequestro.txt", 7, false, false, false, 1, 12, 11, 1, 13},
        {"duas_colunas_130.txt", 130, false, false, false, 2, 17, 17, 2, 18},
        {"duas_colunas_130_arquivo.txt", 130, false, true, true, 2, 17, 17, 2, 18},
        // A full page leaves no line under its columns: the rule opens the next page.
        {"duas_colunas_112.txt", 112, true, false, false, 1, 64, 64, 2, 6},
        {"duas_colunas_112_arquivo.txt", 112, true, false, true, 1, 64, 64, 2, 6},
        {"duas_colunas_113.txt", 113, true, false, false, 2, 9, 8, 2, 10},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.arquivo);
        executa("DELETE FROM zempo_pec.carcaca_pesagem");
        if (c.pesagens == 7) {
            sete(c.sequestradas);
        } else {
            muitas(c.pesagens - 2);
            insere({9001, 121, 123, 1, 11, 1, c.sequestradas ? 6.0 : 1.0});
            insere({9002, 95, 96.5, 2, 30});
        }
        executa("UPDATE zempo_pec.lote_abate SET data_fim = :f WHERE id_lote_abate = 10",
                {{"f", c.termino ? Value::date(db::strToDateTime("15/12/2026 09:10")) : Value()}});
        const std::string atual = lista(c.formaArquivo);
        EXPECT_EQ(esperado(c.arquivo, atual), atual);
        ConfereSomasDuasColunas(atual);

        // The weighings' columns stand at 1 and 41 on paper, the last page balanced.
        EXPECT_EQ(linhasDeColuna(c.pagina, 1), faixa(9, c.ultimaEsquerda));
        EXPECT_EQ(linhasDeColuna(c.pagina, 41), faixa(9, c.ultimaDireita));
        EXPECT_EQ(doc.pageLines(c.paginaFechamento)[c.fechamento - 1], std::string(80, '='));
        // Every page starts with the page header; no page holds the header alone, and nothing
        // stands below the page's last printable line.
        for (int p = 1; p <= doc.pageCount(); ++p) {
            EXPECT_EQ(doc.pageLines(p)[0].find("RELATORIO DE PESAGENS"), 19u) << p;
            EXPECT_GT(doc.page(p).placements.size(), 14u) << p;
            for (const auto& l : doc.page(p).placements) EXPECT_LE(l.line, 64) << p << l.text;
        }
        EXPECT_EQ(doc.pageLines(1)[4].find("TERMINO:  09:10") != std::string::npos, c.termino);
        const std::string texto = doc.textFile();
        EXPECT_EQ(texto.find("RESUMO DE ANIMAIS SEQUESTRADOS") != std::string::npos,
                  c.sequestradas);
        EXPECT_NE(texto.find("TOTAL GERAL:"), std::string::npos);
        // Heads count without decimals, on paper as in the file: the one cow of the lot.
        EXPECT_NE(texto.find("VACA VACA UNICA         0001 "), std::string::npos);
        EXPECT_EQ(texto.find("0001,0"), std::string::npos);
    }
}

TEST_F(DuasColunas, OrdemDosProdutosEDasSecoes) {
    sete(true);
    lista(false);
    std::vector<std::string> produtos;
    for (const auto& p : doc.page(1).placements)
        if (p.line >= 9 && p.text.find(" + ") != std::string::npos)
            produtos.push_back(p.text.substr(5, 20));
    // Normal classes, the regular and the weak one, then 'TF' before the preserve.
    const std::vector<std::string> esperados = {
        "BOI 240 A 270       ", "BOI ACIMA 270       ", "VACA VACA UNICA     ",
        "BOI REGULAR         ", "BOI FRACO           ", "BOI 240 A 270 TF    ",
        "BOI CONSERVA TF     ",
    };
    EXPECT_EQ(produtos, esperados);
    const auto linhas = doc.pageLines(1);
    auto linhaDe = [&](const std::string& t) {
        return std::find_if(linhas.begin(), linhas.end(),
                            [&](const std::string& l) { return l.find(t) != std::string::npos; }) -
               linhas.begin();
    };
    EXPECT_LT(linhaDe("RESUMO DE PESAGENS"), linhaDe("BOI 240 A 270-TF"));
    EXPECT_LT(linhaDe("RESUMO DE ANIMAIS SEQUESTRADOS"), linhaDe("BOI 240 A 270-TF"));
    EXPECT_LT(linhaDe("BOI 240 A 270-TF"), linhaDe("BOI CONSERVA-TF"));
    EXPECT_LT(linhaDe("BOI CONSERVA-TF"), linhaDe("TOTAL GERAL:"));
    // Five normal rows and their totals, two sequestered and theirs, the grand total.
    EXPECT_NE(linhas[linhaDe("TOTAL GERAL:")].find("0007            01705,0"), std::string::npos)
        << linhas[linhaDe("TOTAL GERAL:")];
}

TEST_F(DuasColunas, ResumoNoPeDaPaginaPassaParaAProxima) {
    struct Caso {
        const char* nome;
        int pesagens;
        int classes;  // one weighing a class from the first ones; 0 the usual three classes
    } casos[] = {
        // The closing rule on line 61: the summary's title block would end on line 65.
        {"título do resumo", 104, 0},
        // 33 classes of one weighing: the last row on line 63, its totals below the page.
        {"totais da seção", 33, 33},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        executa("DELETE FROM zempo_pec.carcaca_pesagem");
        if (c.classes == 0) {
            muitas(c.pesagens);
        } else {
            for (int k = 0; k < c.classes; ++k) {
                executa(
                    "INSERT INTO zempo_pec.classificacao_pesagem (id_classificacao_pesagem, "
                    "id_especie_gado, descricao, codigo_empresa, ativo, peso_inicial, peso_final) "
                    "SELECT :id, 1, 'CLASSE ' || :id, 1, 1, 0, 9999 FROM DUAL WHERE NOT EXISTS "
                    "(SELECT 1 FROM zempo_pec.classificacao_pesagem WHERE "
                    "id_classificacao_pesagem = :id)",
                    {{"id", Value(100 + k)}});
                insere({double(k + 1), 120, 125, 1, double(100 + k)});
            }
        }
        lista(false);
        bool titulos = false;
        for (int p = 1; p <= doc.pageCount(); ++p) {
            const auto linhas = doc.pageLines(p);
            for (const auto& l : doc.page(p).placements) EXPECT_LE(l.line, 64) << p << l.text;
            for (size_t i = 0; i < linhas.size(); ++i) {
                // The section's titles are followed by a row on the same page ...
                if (linhas[i].rfind("TIPO", 0) == 0) {
                    titulos = true;
                    ASSERT_LT(i + 2, linhas.size());
                    EXPECT_EQ(linhas[i + 1], std::string(80, '=')) << p;
                    EXPECT_NE(linhas[i + 2].find("BOI"), std::string::npos) << p;
                }
                // ... and the totals by the section's last row.
                if (linhas[i].rfind("TOTAIS:", 0) == 0) {
                    ASSERT_GE(i, 2u);
                    EXPECT_EQ(linhas[i - 1], std::string(80, '-')) << p;
                    EXPECT_NE(linhas[i - 2].find("BOI"), std::string::npos) << p;
                }
            }
        }
        EXPECT_TRUE(titulos);
        EXPECT_NE(doc.textFile().find("TOTAL GERAL:"), std::string::npos);
    }
}

// A weighing's total is the decimal sum of its stored halves printed at one place: a sum on a
// half tenth rounds away from zero also where its binary sum lies just below the half
// (131,20 + 129,85 is 261,04999... in binary).
TEST_F(DuasColunas, SomasDeMeioDecimoComoTabela) {
    struct Caso {
        double peso1, peso2;
        const char* linha;  // the weights of the weighing's line
    } casos[] = {
        {131.20, 129.85, "131,2 + 129,9 = 261,1"},   {120.10, 120.05, "120,1 + 120,1 = 240,2"},
        {118.75, 119.10, "118,8 + 119,1 = 237,9"},   {100.05, 100.00, "100,1 + 100,0 = 200,1"},
        {120.125, 120.125, "120,1 + 120,1 = 240,3"}, {125.00, 125.00, "125,0 + 125,0 = 250,0"},
    };
    for (const Caso& c : casos) {
        const std::string nome =
            db::formatFloat("0.00#", c.peso1) + " + " + db::formatFloat("0.00#", c.peso2);
        SCOPED_TRACE(nome);
        executa("DELETE FROM zempo_pec.carcaca_pesagem");
        insere({1, c.peso1, c.peso2});
        const std::string atual = lista(true);
        const auto linhas = doc.pageLines(1);
        ASSERT_GT(linhas.size(), 8u);
        EXPECT_EQ(linhas[8].substr(25), c.linha) << linhas[8];
        // The summary's weight is the same sum.
        const std::string total = std::string(c.linha).substr(16);
        EXPECT_NE(atual.find("TOTAL GERAL:            0001            00" + total),
                  std::string::npos)
            << atual;
    }
}

// The list of today's lot 915 after its scale file is imported: the first imported head's
// halves 131,20 + 129,85 make 261,05, printed 261,1.
TEST(DuasColunasDemo, OLote915DepoisDaImportacao) {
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
    ImportacaoPesagem m(*s, LeLayoutImportacao(*s, 1), lote);
    m.importaArquivo(std::string(ZEMPO_SOURCE_DIR) +
                     "/tests/weighing/rules/files/demo_lote_915.csv");
    test::TempDir dir;
    print::TextPrinter doc;
    ASSERT_TRUE(ImprimeRomaneioDuasColunasArquivo(doc, *s, false, dir.file("915.txt"), 915));
    const std::string texto = doc.textFile();
    EXPECT_NE(texto.find("131,2 + 129,9 = 261,1"), std::string::npos) << texto;
    EXPECT_NE(texto.find("118,8 + 119,1 = 237,9"), std::string::npos) << texto;
    EXPECT_EQ(texto.find("= 261,0"), std::string::npos) << texto;
}

TEST_F(DuasColunas, LoteSemPesagensFechaNaLinhaNove) {
    // Lot 40 of order 1 has no weighing: the column frame, the rule on line 9, no summary.
    const std::string atual = lista(true, 40);
    EXPECT_EQ(doc.pageCount(), 1);
    const auto linhas = doc.pageLines(1);
    EXPECT_EQ(linhas[5], std::string(40, '='));
    EXPECT_EQ(linhas[8], std::string(80, '='));
    EXPECT_EQ(atual.find("RESUMO"), std::string::npos);
    EXPECT_EQ(linhas[9], "");
}

}  // namespace
}  // namespace zempo::abate_test
