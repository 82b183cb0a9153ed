// The weighing lists of a lot: the printed members and the list file compared byte for byte
// with the expected files and added up as they read, the statements they read, the layout
// table and the two output modes.
#include <QDir>
#include <QFile>
#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/error.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/print/render.h"
#include "platform/print/textprinter.h"
#include "platform/text/utf8.h"
#include "platform/ui/messages.h"
#include "tests/weighing/lists/fixture.h"
#include "tests/weighing/lists/leitura.h"
#include "weighing/RomaneioPesagem.h"
#include "weighing/RomaneioPesagemSql.h"

namespace zempo::romaneio_test {
namespace {

using db::Value;

std::string leArquivo(const std::string& caminho) {
    std::ifstream in(caminho, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool existe(const std::string& caminho) {
    return QFile::exists(QString::fromStdString(caminho));
}

// The detail's two queries for a lot.
struct Detalhe {
    Detalhe(db::Session& s, double lote) : cab(s, "Q_PesagemCarcaca"), linhas(s, "Q_Principal") {
        cab.sql().setText(SqlPesagemCarcaca());
        cab.paramByName("ID_LOTE_ABATE").setAsFloat(lote);
        cab.open();
        linhas.sql().setText(SqlPrincipal());
        linhas.paramByName("ID_LOTE_ABATE").setAsFloat(lote);
        linhas.open();
    }
    db::Query cab, linhas;
};

class Romaneio : public RomaneioTest {
protected:
    // The list button for a lot, its set-up answered with a text file; the file's bytes
    // (empty when nothing was written).
    std::string botao(double lote, bool* impresso = nullptr) {
        const std::string saida = dir.file("saida.txt");
        QFile::remove(QString::fromStdString(saida));
        print::TextPrinter::setSetupHandler([&](print::TextPrinter&) {
            print::TextOutput o;
            o.kind = print::TextOutput::TextFile;
            o.fileName = saida;
            return std::optional<print::TextOutput>(o);
        });
        Detalhe d(s(), lote);
        ContextoRomaneio c{doc, s(), d.cab, d.linhas, lote, 1, {}};
        const bool ok = ImprimeRomaneioLote(c);
        if (impresso) *impresso = ok;
        return existe(saida) ? leArquivo(saida) : std::string();
    }
    std::string arquivo(double lote) {
        const std::string nome = dir.file(NomeArquivoRomaneio(1, lote));
        EXPECT_TRUE(ImprimeRomaneioPesagemArquivo(doc, s(), false, nome, lote, 1));
        EXPECT_FALSE(doc.aberto());
        return leArquivo(nome);
    }
    // One BOI weighing per id from..to in lot, 120 + id / 10 kg a half.
    void lote(double id, double numero, int de, int ate) {
        executa(
            "INSERT INTO zempo_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, numero_lote, "
            "sequencia, id_destino_abate, observacoes) VALUES (:l, 1, :n, 1, 1, 'LOTE GRANDE')",
            {{"l", Value(id)}, {"n", Value(numero)}});
        executa(
            "INSERT INTO zempo_pec.lote_abate_curral (id_lote_abate, id_item_recebimento_gado, "
            "quantidade) VALUES (:l, 11, 6)",
            {{"l", Value(id)}});
        for (int k = de; k <= ate; ++k)
            insere(id, {double(k), 1, 120 + k / 10.0, 121 + k / 10.0, 11, 1, 1});
    }
};

// ---------------------------------------------------------------- expected files

TEST_F(Romaneio, ListasDoLoteComoEsperado) {
    struct Caso {
        const char* arquivo;
        const char* layout;
        const char* subLayout;
        bool formaArquivo;
    };
    const Caso casos[] = {
        {"romaneio_carcaca.txt", nullptr, nullptr, false},
        {"romaneio_carcaca_a.txt", nullptr, "LAYOUT_A", false},
        {"romaneio_carcaca_b.txt", "", "LAYOUT_B", false},
        {"romaneio_carcaca_c.txt", "LAYOUT_X", "LAYOUT_C", false},
        {"romaneio_carcaca_d.txt", nullptr, "LAYOUT_D", false},
        {"romaneio_precos.txt", "LAYOUT_L", "LAYOUT_A", false},
        {"romaneio_sem_destino.txt", "layout_k", nullptr, false},
        {"romaneio_arquivo.txt", "LAYOUT_L", nullptr, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.arquivo);
        config(c.layout, c.subLayout);
        const std::string atual = c.formaArquivo ? arquivo(10) : botao(10);
        EXPECT_EQ(esperado(c.arquivo, atual), atual);
    }
}

// ---------------------------------------------------------------- adding up

// Every list of the lot adds up as a clerk adds it by hand. The weighing lines give the
// "Total Pecas" line. The lines and the lot's sanitary slaughters (each a head of its average
// weight: counted in the summaries, never a weighing line nor in a weight class) give each
// species' animals and total and the "RESUMO". A species' classification rows are its lines,
// its typification and quality rows its animals and total; the species table holds the lines
// and the slaughters of each species. A species slaughtered only for sanitary reasons gets a
// block of its own.
TEST_F(Romaneio, CadaListaSomaComoSeLe) {
    executa(
        "INSERT INTO zempo_pec.especie_gado (id_especie_gado, descricao, sexo) VALUES (4, "
        "'BUBALINO', 'M')");
    executa(
        "INSERT INTO zempo_pec.abate_sanitario (id_abate_sanitario, id_lote_abate, "
        "id_especie_gado, id_tipificacao_gado, id_qualidade_carcaca, peso_medio) VALUES (3, 10, "
        "4, 1, 2, 310.4)");
    struct Soma {
        double animais = 0, peso = 0;
        void mais(double a, double p) {
            animais += a;
            peso += p;
        }
    };
    std::map<std::string, Soma> sanitarios;
    Soma todosSanitarios;
    {
        auto st = s().prepare(
            "SELECT e.descricao, a.peso_medio FROM zempo_pec.abate_sanitario a JOIN "
            "zempo_pec.especie_gado e ON e.id_especie_gado = a.id_especie_gado WHERE "
            "a.id_lote_abate = 10");
        for (st->execute(); st->hasRow(); st->next()) {
            sanitarios[st->value(0).asString()].mais(1, st->value(1).asFloat());
            todosSanitarios.mais(1, st->value(1).asFloat());
        }
    }
    ASSERT_EQ(sanitarios.size(), 2u);
    auto somaDe = [](const std::vector<LinhaLida>& linhas) {
        Soma t;
        for (const LinhaLida& l : linhas) t.mais(l.quantidade, l.peso);
        return t;
    };
    constexpr double kCentavo = 0.005;
    auto confere = [&](const Soma& lido, const Soma& esperado, const std::string& onde) {
        EXPECT_NEAR(lido.animais, esperado.animais, kCentavo) << onde << ": animals";
        EXPECT_NEAR(lido.peso, esperado.peso, kCentavo) << onde << ": weight";
    };

    struct Caso {
        std::string nome;
        const char* layout;
        const char* subLayout;
        bool formaArquivo;
    };
    std::vector<Caso> casos = {{"com preços", "LAYOUT_L", nullptr, false}};
    for (const char* sub : {"", "LAYOUT_A", "LAYOUT_B", "LAYOUT_C", "LAYOUT_D"}) {
        const char* subLayout = *sub ? sub : nullptr;
        casos.push_back({std::string("por carcaça ") + sub, nullptr, subLayout, false});
        casos.push_back({std::string("sem destino ") + sub, "LAYOUT_K", subLayout, false});
        casos.push_back({std::string("arquivo ") + sub, "LAYOUT_L", subLayout, true});
    }
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        config(c.layout, c.subLayout);
        const std::string texto = c.formaArquivo ? arquivo(10) : botao(10);
        const ListaLida lista = LeLista(texto);
        ASSERT_EQ(lista.pesagens.size(), 8u) << texto;
        ASSERT_TRUE(lista.resumo) << texto;

        Soma linhas;
        for (const PesagemLida& p : lista.pesagens) linhas.mais(1, p.peso);
        if (lista.pecas) {
            EXPECT_DOUBLE_EQ(*lista.pecas, 2 * linhas.animais);
            EXPECT_NEAR(*lista.pesoPecas, linhas.peso, kCentavo);
        }
        Soma doLote = linhas;
        doLote.mais(todosSanitarios.animais, todosSanitarios.peso);
        confere({lista.resumo->animais, lista.resumo->total}, doLote, "RESUMO");

        // The species the lines name, where every line names one.
        std::vector<std::string> nomes;
        for (const BlocoLido& b : lista.especies) nomes.push_back(b.nome);
        for (const LinhaLida& l : lista.tabelaEspecies)
            if (std::find(nomes.begin(), nomes.end(), l.descricao) == nomes.end())
                nomes.push_back(l.descricao);
        ASSERT_FALSE(nomes.empty()) << texto;
        std::map<std::string, Soma> linhasDe;
        bool todasNomeadas = true;
        for (const PesagemLida& p : lista.pesagens) {
            std::string nome;
            for (const std::string& n : nomes)
                if (p.especie.size() >= 2 && n.rfind(p.especie, 0) == 0)
                    nome = nome.empty() ? n : "?";
            if (nome.empty() || nome == "?")
                todasNomeadas = false;
            else
                linhasDe[nome].mais(1, p.peso);
        }
        auto esperadoDe = [&](const std::string& especie) {
            Soma e = linhasDe[especie];
            const Soma& san = sanitarios[especie];
            e.mais(san.animais, san.peso);
            return e;
        };

        if (lista.tabelaEspecies.empty()) {
            ASSERT_EQ(lista.especies.size(), 4u) << texto;
            Soma blocos;
            for (const BlocoLido& b : lista.especies) {
                const std::string onde = b.nome;
                const Soma total{b.animais, b.total};
                blocos.mais(b.animais, b.total);
                if (todasNomeadas) confere(total, esperadoDe(b.nome), onde + " totals");
                ASSERT_TRUE(b.tabelas.count("TIPIFICACAO")) << onde;
                for (const auto& [titulo, linhasTabela] : b.tabelas) {
                    const Soma t = somaDe(linhasTabela);
                    if (titulo != "CLASSIFICACAO") {
                        confere(t, total, onde + " " + titulo);
                    } else if (b.classificacaoComPrecos) {
                        // Only the classes the lot has a price for.
                        EXPECT_LE(t.animais, b.animais - sanitarios[b.nome].animais) << onde;
                    } else if (todasNomeadas) {
                        confere(t, linhasDe[b.nome], onde + " " + titulo);
                    }
                }
                if (todasNomeadas && linhasDe[b.nome].animais == 0) {
                    EXPECT_FALSE(b.tabelas.count("CLASSIFICACAO")) << onde;
                }
            }
            confere(blocos, doLote, "species blocks");
        } else {
            ASSERT_TRUE(todasNomeadas) << texto;
            std::map<std::string, std::vector<LinhaLida>> porEspecie;
            for (const LinhaLida& l : lista.tabelaEspecies) porEspecie[l.descricao].push_back(l);
            for (const auto& [especie, linhasTabela] : porEspecie)
                confere(somaDe(linhasTabela), esperadoDe(especie), especie + " in the table");
            confere(somaDe(lista.tabelaEspecies), doLote, "species table");
        }
    }
}

// A code of up to three letters leaves the sequence where it always stood, on the code's
// fourth column; a longer one moves it one blank past its end.
TEST_F(Romaneio, ASequenciaDeRegistroSegueOCodigo) {
    const struct {
        const char* sigla;
        const char* esperado;
    } casos[] = {{"TOU", "TOU0004"}, {"TOURO", "TOURO 0004"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.sigla);
        executa("UPDATE zempo_pec.tipificacao_gado SET sigla = :s WHERE id_tipificacao_gado = 3",
                {{"s", std::string(c.sigla)}});
        config(nullptr, nullptr);
        EXPECT_NE(botao(10).find(c.esperado), std::string::npos);
    }
}

TEST_F(Romaneio, NenhumTextoDaLinhaImpressaCobreOutro) {
    // On paper every text stands where it is placed: a typification code longer than the
    // room before the registration sequence ("TOURO") must not be printed over by it.
    struct Caso {
        const char* nome;
        const char* layout;
        const char* subLayout;
    } casos[] = {
        {"por carcaça", nullptr, nullptr},
        {"sub-layout C", nullptr, "LAYOUT_C"},
        {"sem destino", "LAYOUT_K", nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        config(c.layout, c.subLayout);
        botao(10);
        bool touro = false;
        for (int pg = 1; pg <= doc.pageCount(); ++pg) {
            std::map<int, std::vector<print::TextPlacement>> porLinha;
            for (const auto& p : doc.page(pg).placements) porLinha[p.line].push_back(p);
            for (auto& [l, ps] : porLinha) {
                std::sort(ps.begin(), ps.end(),
                          [](const auto& a, const auto& b) { return a.column < b.column; });
                for (size_t i = 1; i < ps.size(); ++i) {
                    const std::string& antes = ps[i - 1].text;
                    const size_t fim = antes.find_last_not_of(' ');
                    if (fim == std::string::npos) continue;
                    // characters up to the last one that prints
                    const int largura = static_cast<int>(
                        text::codePoints(std::string_view(antes).substr(0, fim + 1)));
                    // Leading blanks of a right-justified text print nothing.
                    const size_t inicio = ps[i].text.find_first_not_of(' ');
                    if (inicio == std::string::npos) continue;
                    EXPECT_LE(ps[i - 1].column + largura, ps[i].column + static_cast<int>(inicio))
                        << "line " << l << ": '" << antes << "' and '" << ps[i].text << "'";
                }
            }
            for (const std::string& t : doc.pageLines(pg))
                if (t.find("TOURO") != std::string::npos && t.find(" = ") != std::string::npos) {
                    touro = true;
                    if (!c.layout) {
                        EXPECT_NE(t.find("TOURO 0004"), std::string::npos) << t;
                    }
                }
        }
        EXPECT_TRUE(touro);
    }
}

TEST_F(Romaneio, LoteDeSessentaLinhasSegueNaPaginaDoisSemCabecalho) {
    lote(30, 9, 101, 160);
    const std::string atual = botao(30);
    EXPECT_EQ(esperado("romaneio_60_linhas.txt", atual), atual);
    ASSERT_EQ(2, doc.pageCount());
    const std::vector<std::string> p1 = doc.pageLines(1), p2 = doc.pageLines(2);
    EXPECT_EQ("0201    130,10", p1[9].substr(0, 14));   // first row on line 10
    EXPECT_EQ("0307    135,40", p1[62].substr(0, 14));  // the 54th on line 63
    EXPECT_EQ("", p1[63]);
    EXPECT_EQ("", p2[0]);
    EXPECT_EQ("0309    135,50", p2[1].substr(0, 14));  // the 55th on line 2 of page 2
}

TEST_F(Romaneio, ObservacaoDeSetentaECincoCabeNaLinha) {
    executa(
        "UPDATE zempo_pec.lote_abate SET observacoes = SUBSTR(observacoes, 1, 75) WHERE "
        "id_lote_abate = 10");
    const std::string atual = botao(10);
    EXPECT_EQ(esperado("romaneio_obs_75.txt", atual), atual);
    const std::vector<std::string> p1 = doc.pageLines(1);
    EXPECT_EQ(0u, p1[7].find("OBS:"));
    EXPECT_EQ(std::string(74, '-'), p1[8]);
}

// A weighing's total and the summaries' weights are the decimal sums of the stored weights:
// halves of three places whose binary sum lies just below the half cent (120,105 + 129,85 is
// 249,95499... in binary) print 249,96.
TEST_F(Romaneio, SomasDePesosDeTresCasas) {
    lote(50, 50, 1, 0);
    insere(50, {5001, 1, 120.105, 129.85, 11, 1, 1});
    const std::string texto = arquivo(50);
    EXPECT_NE(texto.find("= 249,96"), std::string::npos) << texto;
    EXPECT_EQ(texto.find("249,95"), std::string::npos) << texto;
}

TEST_F(Romaneio, ArquivoDeLoteSemPesagens) {
    executa(
        "INSERT INTO zempo_pec.abate_sanitario (id_abate_sanitario, id_lote_abate, "
        "id_especie_gado, id_tipificacao_gado, id_qualidade_carcaca, peso_medio) VALUES (2, 20, "
        "2, 2, 2, 180.5)");
    const std::string atual = arquivo(20);
    EXPECT_EQ(esperado("romaneio_arquivo_sem_pesagens.txt", atual), atual);
    EXPECT_EQ(std::string::npos, atual.find("RESUMO"));
    EXPECT_NE(std::string::npos, atual.find("VACA"));
}

// The piece count of sub-layout C: printed as whole pieces in the width of "00000,0", so the
// weight beside it keeps its column; the settlement e-mail's file keeps its own bytes.
TEST_F(Romaneio, ContagemDePecasImpressaEArquivo) {
    const struct {
        const char* nome;
        bool formaArquivo;
        const char* linha;
    } casos[] = {
        {"impressa", false, "Total Pecas:   00016       1444,70  Kg   Media Arroba:    12,04"},
        {"arquivo", true, "Total Pecas: 00016         1444,70  Kg   Media Arroba:    12,04"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        config(c.formaArquivo ? "LAYOUT_L" : nullptr, "LAYOUT_C");
        const std::string atual = c.formaArquivo ? arquivo(10) : botao(10);
        const size_t i = atual.find("Total Pecas:");
        ASSERT_NE(i, std::string::npos);
        EXPECT_EQ(atual.substr(i, atual.find('\r', i) - i), c.linha);
    }
}

// The printed page as the printer and the PDF get it: the list's texts on an A4 sheet, written
// under the screenshots folder as romaneio-pagina1.png for a look.
TEST_F(Romaneio, PaginaDaListaImpressa) {
    config(nullptr, "LAYOUT_C");
    botao(10);
    const print::Document d = doc.toDocument();
    ASSERT_EQ(2u, d.pages.size());
    const QImage img = print::pageImage(d.pages[0], 4);
    ASSERT_FALSE(img.isNull());
    const QString pasta = QString(ZEMPO_BINARY_DIR) + "/screenshots/weighing_lists";
    QDir().mkpath(pasta);
    EXPECT_TRUE(img.save(pasta + "/romaneio-pagina1.png"));
    doc.writePdf(dir.file("romaneio.pdf"));
    EXPECT_TRUE(existe(dir.file("romaneio.pdf")));
}

}  // namespace
}  // namespace zempo::romaneio_test
