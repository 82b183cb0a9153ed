// The import engine at the edges of what a scale file and a layout may hold: files of nothing
// but line ends, runaway fields quoted in messages, layout positions outside their columns,
// sequence values of a refused file, and a disk that fills up while the carcasses are written.
// Memory and file-size limits are set in a forked child, never on the test program itself.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/db/error.h"
#include "platform/db/session.h"
#include "tests/weighing/rules/support/importacao.h"

namespace zempo::importacao_test {
namespace {

using db::Value;

std::string linha(const std::string& seq, const std::string& peso1) {
    return seq + ";B;N;1;1;B;" + peso1 + ";0;;1;\r\n";
}

// What a forked child reported: its exit code and the text it wrote, or -1 when it did not
// end normally.
struct Filho {
    int codigo = -1;
    std::string texto;
};

// Runs work in a child process; work returns the exit code and fills the text.
Filho emFilho(const std::function<int(std::string&)>& work) {
    int fds[2];
    if (::pipe(fds) != 0) return {-1, "pipe"};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        std::string texto;
        int codigo = 99;
        try {
            codigo = work(texto);
        } catch (const std::exception& e) {
            texto = std::string("exceção: ") + e.what();
        }
        const ssize_t n = ::write(fds[1], texto.data(), texto.size());
        ::_exit(n == static_cast<ssize_t>(texto.size()) ? codigo : 98);
    }
    ::close(fds[1]);
    std::string got;
    char buf[512];
    ssize_t n;
    while ((n = ::read(fds[0], buf, sizeof buf)) > 0) got.append(buf, static_cast<size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status)) return {-1, got};
    return {WEXITSTATUS(status), got};
}

long vmKb(const char* campo) {
    std::ifstream status("/proc/self/status");
    std::string l;
    while (std::getline(status, l))
        if (l.rfind(campo, 0) == 0) return std::atol(l.c_str() + std::string(campo).size());
    return 0;
}

off_t tamanho(const std::string& arquivo) {
    struct stat st {};
    return ::stat(arquivo.c_str(), &st) == 0 ? st.st_size : 0;
}

class Limites : public ::testing::Test, public Importacao {
protected:
    Limites() { le({kCampoSequencia, kCampoPeso1}); }
    std::string grava(const std::string& nome, const std::string& bytes) {
        const std::string caminho = database.dir() + "/" + nome;
        std::ofstream(caminho, std::ios::binary) << bytes;
        return caminho;
    }
    // The refusal's message, checking that nothing was written.
    std::string recusa(const std::string& texto) {
        const Estado antes = estado();
        try {
            importa(texto);
        } catch (const std::exception& e) {
            EXPECT_EQ(estado(), antes) << "a refusal wrote something";
            return e.what();
        }
        ADD_FAILURE() << "the import was not refused";
        return {};
    }
    void cabecas(double n) {
        executa(
            "INSERT INTO zempo_pec.item_recebimento_gado (id_item_recebimento_gado, "
            "id_recebimento_gado, id_especie_gado, quantidade) VALUES (12, 1, 1, :n)",
            {{"n", Value(n)}});
        executa(
            "INSERT INTO zempo_pec.lote_abate_curral (id_lote_abate, id_item_recebimento_gado, "
            "quantidade, quantidade_morto) VALUES (10, 12, :n, 0)",
            {{"n", Value(n)}});
    }
};

TEST_F(Limites, ArquivoSoDeQuebrasDeLinhaERecusadoSemTrabalharCadaLinha) {
    struct Caso {
        const char* nome;
        std::string quebra;
    } casos[] = {{"LF", "\n"}, {"CRLF", "\r\n"}, {"CR", "\r"}, {"brancos", " \t\n"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        std::string texto;
        for (int i = 0; i < 200000; ++i) texto += c.quebra;
        ImportacaoPesagem m = motor(lote10());
        int chamadas = 0;
        m.progresso = [&](int, int, int) { ++chamadas; };
        try {
            m.preparaLinhas(DecodificaLinhas(texto));
            ADD_FAILURE() << "a file of line ends was taken";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), kArquivoSemLinhas);
        }
        EXPECT_EQ(chamadas, 0);
    }

    // Two carcasses among many blank lines: the progress moves by the file's lines, and only
    // the two lines that hold something are worked.
    std::string texto(100000, '\n');
    texto += linha("1", "120");
    texto += std::string(50000, '\n');
    texto += linha("2", "121");
    texto += "\n\n";
    ImportacaoPesagem m = motor(lote10());
    std::vector<std::pair<int, int>> progresso;
    m.progresso = [&](int etapa, int posicao, int total) {
        if (etapa == 0) progresso.emplace_back(posicao, total);
    };
    m.preparaLinhas(DecodificaLinhas(texto));
    EXPECT_EQ(m.carcacas().size(), 2u);
    const std::vector<std::pair<int, int>> esperado = {{100001, 150004}, {150002, 150004}};
    EXPECT_EQ(progresso, esperado);
}

TEST_F(Limites, ArquivoDoDiscoComLinhaDepoisDeMuitasQuebras) {
    // The file is first looked through in blocks: a line far after the first block, in any
    // encoding, is still found, and only a file of nothing but blanks is refused.
    auto utf16 = [](const std::string& t, bool be) {
        std::string r = be ? "\xFE\xFF" : "\xFF\xFE";
        for (char c : t) {
            if (be) r.push_back('\0');
            r.push_back(c);
            if (!be) r.push_back('\0');
        }
        return r;
    };
    const std::string quebras(3 << 20, '\n');
    struct Caso {
        const char* nome;
        std::string bytes;
        size_t carcacas;  // 0: refused as a file without lines
    } casos[] = {
        {"Windows-1252", quebras + linha("1", "120"), 1},
        {"UTF-8", "\xEF\xBB\xBF" + quebras + linha("1", "120"), 1},
        {"UTF-16LE", utf16(std::string(1 << 20, '\n') + linha("1", "120"), false), 1},
        {"UTF-16BE", utf16(std::string(1 << 20, '\r') + linha("1", "120"), true), 1},
        {"só brancos", quebras + " \t \r\n", 0},
        {"UTF-16 só quebras", utf16(std::string(1 << 20, '\n'), false) + "\n", 0},
        {"vazio", "", 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const std::string caminho = grava("balanca.txt", c.bytes);
        ImportacaoPesagem m = motor(lote10());
        try {
            m.preparaLinhas(LeLinhasArquivo(caminho));
            EXPECT_EQ(m.carcacas().size(), c.carcacas);
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(c.carcacas, 0u);
            EXPECT_STREQ(e.what(), kArquivoSemLinhas);
        }
    }
}

TEST_F(Limites, ArquivoDeQuebrasDeLinhaCabeNumaMemoriaPoucoMaiorQueEle) {
    // 16 MB of line ends read within 128 MB of address space beyond what the process holds: a
    // copy of each line, or a UTF-32 copy of the whole file per line end, would not fit.
    const std::string caminho = grava("quebras.txt", std::string(16 << 20, '\n'));
    ImportacaoPesagem m = motor(lote10());
    const Filho f = emFilho([&](std::string& texto) {
        struct rlimit lim {};
        lim.rlim_cur = lim.rlim_max = static_cast<rlim_t>(vmKb("VmSize:") + 128 * 1024) * 1024;
        if (::setrlimit(RLIMIT_AS, &lim) != 0) return 97;
        try {
            m.importaArquivo(caminho);
        } catch (const std::bad_alloc&) {
            texto = "sem memória";
            return 2;
        } catch (const std::runtime_error& e) {
            texto = e.what();
            return 0;
        }
        return 1;
    });
    EXPECT_EQ(f.codigo, 0) << f.texto;
    EXPECT_EQ(f.texto, kArquivoSemLinhas);
}

TEST_F(Limites, CampoRecusadoCitadoSoNoComeco) {
    const std::string longo = "9X" + std::string(10 << 20, 'A');
    const std::string comeco = longo.substr(0, 40);
    struct Caso {
        const char* nome;
        std::vector<std::string> campos;
        std::string texto;
        std::string mensagem;  // what the message begins with, up to the quoted text
    } casos[] = {
        {"número",
         {kCampoPeso1},
         "1;B;N;1;1;B;" + longo + ";0;;1;\r\n",
         "Atenção! Campo Peso 1 inválido\r'" + comeco + "…' não é um valor numérico válido"},
        {"data",
         {kCampoDataAbate},
         "1;B;N;1;1;B;120;0;" + longo + ";1;\r\n",
         "Atenção! Campo Data Abate inválido\r'" + comeco + "…' não é uma data válida"},
        {"código sem de para",
         {kCampoGenero, kCampoPeso1},
         "1;" + longo + ";N;1;1;B;120;0;;1;\r\n",
         "Atenção! Campo Gênero inválido\rAtenção! É necessário Configurar o \"de para\" para o "
         "Gênero/Espécie " +
             comeco + "… em Fornecedor Integração "},
        // Characters, not bytes, are counted: the cut never splits one.
        {"acentos",
         {kCampoPeso1},
         "\xEF\xBB\xBF"
         "1;B;N;1;1;B;" +
             std::string("9") +
             [] {
                 std::string a;
                 for (int i = 0; i < 100; ++i) a += "Ã";
                 return a;
             }() +
             ";0;;1;\r\n",
         [] {
             std::string a = "Atenção! Campo Peso 1 inválido\r'9";
             for (int i = 0; i < 39; ++i) a += "Ã";
             return a + "…' não é um valor numérico válido";
         }()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        le(c.campos);
        EXPECT_EQ(recusa(c.texto), c.mensagem);
    }
    // A short text is quoted whole.
    le({kCampoPeso1});
    EXPECT_EQ(recusa("1;B;N;1;1;B;12X;0;;1;\r\n"),
              "Atenção! Campo Peso 1 inválido\r'12X' não é um valor numérico válido");
}

TEST_F(Limites, PosicaoDoLayoutForaDaSuaColunaERecusadaComOCampo) {
    // Such rows cannot be stored through the database's own checks (a NUMBER(4) or NUMBER(6)
    // column refuses them), yet a layout copied in by other means may hold them. The field
    // rows are moved to a table of the same name declared without precision, written past the
    // stand-in's SQL layer, so that the reader meets the values the check is for.
    sqlite3* h = s().handle();
    auto sql = [&](const std::string& q) {
        char* erro = nullptr;
        const int rc = sqlite3_exec(h, q.c_str(), nullptr, nullptr, &erro);
        ASSERT_EQ(rc, SQLITE_OK) << q << ": " << (erro ? erro : "");
        sqlite3_free(erro);
    };
    sql("CREATE TEMP TABLE campos_copia AS SELECT * FROM \"zempo_pec.importacao_carcaca_campos\"");
    sql("DROP TABLE \"zempo_pec.importacao_carcaca_campos\"");
    sql("CREATE TABLE \"zempo_pec.importacao_carcaca_campos\" (id_importacao_carcaca_campos "
        "NUMBER PRIMARY KEY, id_importacao_carcaca NUMBER, importar NUMBER, nome_campo "
        "VARCHAR2(40), posicao_csv NUMBER, posicao_inicial NUMBER, posicao_final NUMBER)");
    sql("INSERT INTO \"zempo_pec.importacao_carcaca_campos\" SELECT * FROM campos_copia");
    sql("DROP TABLE campos_copia");

    struct Caso {
        const char* coluna;
        const char* rotulo;
        const char* valor;
        std::string limite;
    } casos[] = {
        {"posicao_csv", "Posição CSV", "3000000000", "-9999 a 9999"},
        {"posicao_csv", "Posição CSV", "10000", "-9999 a 9999"},
        {"posicao_inicial", "Posição Inicial", "-5000000000", "-999999 a 999999"},
        {"posicao_final", "Posição Final", "1000000000000", "-999999 a 999999"},
        {"posicao_final", "Posição Final", "1000000", "-999999 a 999999"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.coluna) + " " + c.valor);
        sql(std::string("UPDATE \"zempo_pec.importacao_carcaca_campos\" SET ") + c.coluna + " = " +
            c.valor + " WHERE nome_campo = 'Peso 1'");
        try {
            LeLayoutImportacao(s(), 1);
            ADD_FAILURE() << "the layout was taken";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()),
                      std::string("Atenção! Layout de importação inválido: ") + c.rotulo +
                          " do campo Peso 1 igual a " + c.valor + ", fora do limite de " +
                          c.limite);
        }
        sql("UPDATE \"zempo_pec.importacao_carcaca_campos\" SET posicao_csv = 7, "
            "posicao_inicial = 0, posicao_final = 0 WHERE nome_campo = 'Peso 1'");
    }
    // The columns' own extremes are a layout like any other.
    sql("UPDATE \"zempo_pec.importacao_carcaca_campos\" SET posicao_csv = 9999, posicao_inicial "
        "= -999999, posicao_final = 999999 WHERE nome_campo = 'Peso 1'");
    const LayoutImportacao l = LeLayoutImportacao(s(), 1);
    EXPECT_EQ(l.quantidadeMaximaCamposCsv, 9999);
    EXPECT_EQ(l.tamanhoMaximoLinhaBloco, 999999);
}

TEST_F(Limites, ArquivoRecusadoNaoGastaValoresDaSequencia) {
    auto proximo = [&] { return s().nextVal("zempo_pec.sq_carcaca_pesagem"); };
    struct Caso {
        const char* nome;
        std::string ultima;  // the file's last line, the one refused
    } casos[] = {
        {"peso ilegível", linha("10", "ABC")},
        {"cabeças além das do lote", linha("10", "120") + linha("11", "120")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        std::string texto;
        for (int i = 1; i <= 9; ++i) texto += linha(std::to_string(i), "120");
        const auto antes = proximo();
        recusa(texto + c.ultima);
        EXPECT_EQ(proximo(), antes + 1);
    }
    // A file that passes draws one value a carcass, after the ones drawn before.
    const auto antes = proximo();
    ImportacaoPesagem m = motor(lote10());
    std::string texto;
    for (int i = 1; i <= 3; ++i) texto += linha(std::to_string(i), "120");
    m.preparaLinhas(DecodificaLinhas(texto));
    ASSERT_EQ(m.carcacas().size(), 3u);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(m.carcacas()[i].id, static_cast<double>(antes + 1 + static_cast<long>(i)));
}

TEST_F(Limites, DiscoCheioAoGravarDeixaOBancoComoEstavaEDizQueODiscoEncheu) {
    cabecas(4000);
    std::string texto;
    for (int i = 1; i <= 3000; ++i) texto += linha(std::to_string(i), "120");
    const std::string caminho = grava("balanca.csv", texto);
    struct Caso {
        const char* nome;
        bool limiteAntesDeLer;  // else only the write is limited
    } casos[] = {{"ao gravar as carcaças", false}, {"desde a leitura", true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const Estado antes = estado();
        const double todas = numero("SELECT COUNT(*) FROM zempo_pec.carcaca_pesagem");
        const Filho f = emFilho([&](std::string& mensagem) {
            std::signal(SIGXFSZ, SIG_IGN);
            auto sessao = database.connect();
            sqlite3_exec(sessao->handle(), "PRAGMA cache_size=8", nullptr, nullptr, nullptr);
            ImportacaoPesagem m(*sessao, LeLayoutImportacao(*sessao, 1), lote10());
            // The write-ahead log is emptied first, so that the carcasses' pages are the
            // first to meet the limit; the database files themselves are only written by a
            // checkpoint after a commit, which a refused write never reaches.
            sqlite3_exec(sessao->handle(), "PRAGMA main.wal_checkpoint(TRUNCATE)", nullptr, nullptr,
                         nullptr);
            auto limita = [&] {
                off_t maior = 0;
                for (const char* sufixo : {"-wal", "-aux-wal"})
                    maior = std::max(maior, tamanho(database.file() + sufixo));
                struct rlimit lim {};
                lim.rlim_cur = lim.rlim_max = static_cast<rlim_t>(maior + 64 * 1024);
                return ::setrlimit(RLIMIT_FSIZE, &lim) == 0;
            };
            if (c.limiteAntesDeLer && !limita()) return 97;
            try {
                m.preparaLinhas(LeLinhasArquivo(caminho));
                if (!c.limiteAntesDeLer && !limita()) return 97;
                m.grava();
            } catch (const db::Error& e) {
                mensagem = e.what();
                return sessao->inTransaction() ? 3 : 0;
            }
            return 1;
        });
        EXPECT_EQ(f.codigo, 0) << f.texto;
        EXPECT_NE(f.texto.find("Não há espaço em disco"), std::string::npos) << f.texto;
        EXPECT_EQ(estado(), antes);
        EXPECT_EQ(numero("SELECT COUNT(*) FROM zempo_pec.carcaca_pesagem"), todas);
    }
    // With room again the same file goes in whole.
    ImportacaoPesagem m = motor(lote10());
    m.importaArquivo(caminho);
    EXPECT_EQ(estado(), (Estado{3000, 3000, 1}));
}

}  // namespace
}  // namespace zempo::importacao_test
