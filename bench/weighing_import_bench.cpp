// Times the import of a scale's ";" file by the import engine: a file of `lines` lines (two per
// carcass, paired by the slaughter sequence, genus, destination, typification, quality and age
// translated through the supplier's code tables) read, checked and written into a lot with
// enough heads; against the bare work of the same file: its lines split at ";" and the same
// rows inserted with bare sqlite3 into the same table in one transaction. Medians of several
// rounds, each round into a lot of its own. First, before anything else has grown the process,
// a file of nothing but line ends at the size limit is refused: its time and the peak memory it
// added.
//
//   weighing_import_bench [--lines 100000] [--rounds 3]
#include <sqlite3.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "bench/args.h"
#include "bench/support.h"
#include "platform/db/session.h"
#include "platform/db/value.h"
#include "weighing/rules/ImportacaoPesagem.h"

using namespace zempo;

namespace {

using bench::check;
using bench::median;
using bench::timeMs;
using db::Value;

void cadastros(db::Session& s, int lotes, int cabecas) {
    const char* const sql[] = {
        "INSERT INTO zempo_fis.empresa (codigo_empresa, razao_social) VALUES (1, 'FRIGORIFICO "
        "BARRETOS')",
        "INSERT INTO zempo_ven.entidade (id_entidade, codigo_entidade, nome) VALUES (1, 1, "
        "'PECUARISTA')",
        "INSERT INTO zempo_mat.fornecedor (codigo_fornecedor, razao_social, cgc) VALUES (500, "
        "'BALANCAS', '11222333000181')",
        "INSERT INTO zempo_ven.fornecedor_integracao (id_fornecedor_integracao, cnpj) VALUES (1, "
        "'11222333000181')",
        "INSERT INTO zempo_pec.especie_gado (id_especie_gado, descricao, sexo) VALUES (1, 'BOI', "
        "'M')",
        "INSERT INTO zempo_pec.especie_gado (id_especie_gado, descricao, sexo) VALUES (2, 'VACA', "
        "'F')",
        "INSERT INTO zempo_pec.idade (id_idade, codigo_idade, descricao, meses_fim) VALUES (1, "
        "'2', 'DOIS DENTES', 24)",
        "INSERT INTO zempo_pec.especie_gado_integra VALUES (1, 'BOI', 1)",
        "INSERT INTO zempo_pec.especie_gado_integra VALUES (1, 'VAC', 2)",
        "INSERT INTO zempo_pec.tipificacao_gado_integra VALUES (1, 'N', 1)",
        "INSERT INTO zempo_pec.tipificacao_carcaca_integra VALUES (1, 'C', 1)",
        "INSERT INTO zempo_pec.qualidade_carcaca_integra VALUES (1, '1', 1)",
        "INSERT INTO zempo_pec.idade_integra VALUES (1, '2', 1)",
        "INSERT INTO zempo_pec.importacao_carcaca (id_importacao_carcaca, codigo_empresa, "
        "formato_arquivo, codigo_fornecedor, validar_quantidade_cabecas) VALUES (1, 1, 'C', 500, "
        "'0')",
        "INSERT INTO zempo_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, situacao, "
        "data_abate, id_entidade_proprietario) VALUES (1, 1, 'AP', TRUNC(SYSDATE), 1)",
        "INSERT INTO zempo_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, "
        "id_entidade_proprietario, quantidade) VALUES (1, 1, 1, 0)",
    };
    for (const char* q : sql) s.execute(q);
    // Weight classes every 10 kg, as a plant keeps them.
    for (int especie = 1; especie <= 2; ++especie)
        for (int f = 0; f < 60; ++f)
            s.execute(
                "INSERT INTO zempo_pec.classificacao_pesagem (id_classificacao_pesagem, "
                "id_especie_gado, descricao, codigo_empresa, ativo, peso_inicial, peso_final) "
                "VALUES (:id, :e, 'FAIXA', 1, 1, :i, :f)",
                {{"id", Value(especie * 100 + f)},
                 {"e", Value(especie)},
                 {"i", Value(f == 0 ? 0.0 : f * 10 + 0.01)},
                 {"f", Value(f == 59 ? 9999.0 : (f + 1) * 10.0)}});
    const char* const campos[] = {"Sequência Abate", "Gênero", "Destino", "Tipificação",
                                  "Qualidade",       "Idade",  "Peso 1"};
    for (int i = 0; i < 7; ++i)
        s.execute(
            "INSERT INTO zempo_pec.importacao_carcaca_campos (id_importacao_carcaca_campos, "
            "id_importacao_carcaca, importar, nome_campo, posicao_csv) VALUES (:id, 1, 1, :n, :p)",
            {{"id", Value(i + 1)}, {"n", Value(campos[i])}, {"p", Value(i + 1)}});
    for (int l = 1; l <= lotes; ++l) {
        const db::Binds b{{"l", Value(l)}, {"c", Value(cabecas)}};
        s.execute(
            "INSERT INTO zempo_pec.item_recebimento_gado (id_item_recebimento_gado, "
            "id_recebimento_gado, id_especie_gado, quantidade) VALUES (:l, 1, 1, :c)",
            b);
        s.execute(
            "INSERT INTO zempo_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, numero_lote, "
            "sequencia, data) VALUES (:l, 1, :l, 1, TRUNC(SYSDATE))",
            {{"l", Value(l)}});
        s.execute(
            "INSERT INTO zempo_pec.lote_abate_curral (id_lote_abate, id_item_recebimento_gado, "
            "quantidade, quantidade_morto) VALUES (:l, :l, :c, 0)",
            b);
    }
}

std::string arquivo(const std::string& caminho, int linhas) {
    std::ofstream f(caminho, std::ios::binary);
    for (int i = 0; i < linhas; ++i) {
        const int carcaca = i / 2 + 1;
        const int peso = 100 + (i * 37) % 80;
        f << carcaca << ';' << (carcaca % 3 == 0 ? "VAC" : "BOI") << ";N;C;1;2;" << peso << ','
          << (i % 100) << "\r\n";
    }
    return caminho;
}

// The bare work: the file split at ";" (as many fields as the layout reads) and one row per
// carcass inserted with bare sqlite3, on the same connection and into the same table (its
// indexes and the register's trigger included), in one transaction.
int referencia(const std::string& caminho, sqlite3* db, int lote, long long primeiroId) {
    std::ifstream f(caminho, std::ios::binary);
    std::string conteudo((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    sqlite3_stmt* st = nullptr;
    check(sqlite3_prepare_v2(
              db,
              "INSERT INTO \"zempo_pec.carcaca_pesagem\" (ID_CARCACA_PESAGEM, "
              "ID_CLASSIFICACAO_PESAGEM, CARCACA1, CARCACA2, PESO1, PESO2, ID_QUALIDADE_CARCACA, "
              "ID_QUALIDADE_CARCACA_B, ID_TIPIFICACAO_GADO, ID_LOTE_ABATE, ID_ESPECIE_GADO, "
              "ID_TIPIFICACAO_CARCACA, ID_ENDERECO_ALMOXARIFADO, ORIGEM, MODIFICADO, TARA, "
              "ID_OCORRENCIA_ABATE, NOME_TERMINAL, ID_IDADE, ID_ENDERECO_ALMOXARIFADO_B, "
              "ID_TIPIFICACAO_GADO_B) VALUES (?1, ?2, ?3, ?4, ?5, ?6, 1, 1, 1, ?7, ?8, 1, NULL, "
              "'M', 0, 0, NULL, 'BENCH', 1, NULL, 1)",
              -1, &st, nullptr),
          db, "prepare");
    check(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db, "begin");
    std::vector<std::string_view> campos;
    int linhas = 0, n = 0;
    double peso1 = 0;
    std::string_view v(conteudo);
    while (!v.empty()) {
        const size_t fim = v.find('\n');
        std::string_view linha = v.substr(0, fim);
        v = fim == std::string_view::npos ? std::string_view() : v.substr(fim + 1);
        if (!linha.empty() && linha.back() == '\r') linha.remove_suffix(1);
        if (linha.empty()) continue;
        campos.clear();
        size_t ini = 0;
        for (size_t i = 0; i <= linha.size(); ++i)
            if (i == linha.size() || linha[i] == ';') {
                campos.push_back(linha.substr(ini, i - ini));
                ini = i + 1;
            }
        std::string peso(campos[6]);
        for (char& c : peso)
            if (c == ',') c = '.';
        if (++linhas % 2) {
            peso1 = std::strtod(peso.c_str(), nullptr);
            continue;
        }
        ++n;
        const double peso2 = std::strtod(peso.c_str(), nullptr);
        const int especie = campos[1] == "VAC" ? 2 : 1;
        sqlite3_bind_int64(st, 1, primeiroId + n);
        sqlite3_bind_int(st, 2, especie * 100 + static_cast<int>((peso1 + peso2) / 10) % 60);
        sqlite3_bind_int(st, 3, 2 * n - 1);
        sqlite3_bind_int(st, 4, 2 * n);
        sqlite3_bind_double(st, 5, peso1);
        sqlite3_bind_double(st, 6, peso2);
        sqlite3_bind_int(st, 7, lote);
        sqlite3_bind_int(st, 8, especie);
        check(sqlite3_step(st), db, "insert");
        sqlite3_reset(st);
    }
    check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db, "commit");
    sqlite3_finalize(st);
    return n;
}

}  // namespace

int main(int argc, char** argv) {
    bench::Args args(argc, argv);
    const int linhas = args.number("lines", 100000, "lines of the file, two per carcass", 2);
    const int rounds = args.number("rounds", 3, "rounds");
    args.done();
    const int carcacas = (linhas + 1) / 2;
    bench::BancoBench banco("weighing-import-bench");
    db::Session& s = banco.session();
    cadastros(s, 2 * rounds, carcacas);
    const std::string caminho = arquivo((banco.dir() / "balanca.csv").string(), linhas);

    // 64 MB of "\n": within the size limit, refused as a file without lines.
    double quebrasMs = 0;
    long quebrasKb = 0;
    {
        const std::string vazio = (banco.dir() / "quebras.txt").string();
        {
            std::ofstream f(vazio, std::ios::binary);
            const std::string bloco(1 << 20, '\n');
            for (std::int64_t n = 0; n < kTamanhoMaximoArquivo; n += bloco.size()) f << bloco;
        }
        LoteImportacao lote;
        lote.idLote = 1;
        lote.numeroLote = 1;
        lote.dataAbate = static_cast<double>(static_cast<long long>(s.sysdate()));
        lote.empresa = 1;
        lote.nomeTerminal = "BENCH";
        ImportacaoPesagem m(s, LeLayoutImportacao(s, 1), lote);
        const long antes = bench::peakRssKb();
        bool recusado = false;
        quebrasMs = timeMs([&] {
            try {
                m.importaArquivo(vazio);
            } catch (const std::runtime_error& e) {
                recusado = std::string(e.what()) == kArquivoSemLinhas;
            }
        });
        quebrasKb = bench::peakRssKb() - antes;
        std::filesystem::remove(vazio);
        if (!recusado) {
            std::fprintf(stderr, "a file of line ends was not refused as one without lines\n");
            return 1;
        }
    }

    std::vector<double> importacao, bruto, leituras, escritas;
    size_t lidas = 0;
    int inseridas = 0;
    for (int r = 0; r < rounds; ++r) {
        LoteImportacao lote;
        lote.idLote = r + 1;
        lote.numeroLote = 1;
        lote.dataAbate = static_cast<double>(static_cast<long long>(s.sysdate()));
        lote.empresa = 1;
        lote.nomeTerminal = "BENCH";
        double leitura = 0, escrita = 0;
        importacao.push_back(timeMs([&] {
            ImportacaoPesagem m(s, LeLayoutImportacao(s, 1), lote);
            leitura = timeMs([&] { m.preparaLinhas(LeLinhasArquivo(caminho)); });
            escrita = timeMs([&] { m.grava(); });
            lidas = m.carcacas().size();
        }));
        leituras.push_back(leitura);
        escritas.push_back(escrita);

        bruto.push_back(timeMs([&] {
            inseridas = referencia(caminho, s.handle(), rounds + r + 1, 1000000000LL * (r + 1));
        }));
    }
    const double gravadas =
        s.selectValue("SELECT COUNT(*) FROM ZEMPO_PEC.CARCACA_PESAGEM").asFloat();
    if (static_cast<int>(lidas) != carcacas || inseridas != carcacas ||
        gravadas != static_cast<double>(carcacas) * rounds * 2) {
        std::fprintf(stderr, "imported %zu (%g written), the reference %d, expected %d a round\n",
                     lidas, gravadas, inseridas, carcacas);
        return 1;
    }
    const double ms = median(importacao), ref = median(bruto);
    std::printf("lines: %d lines\n", linhas);
    std::printf("carcasses: %d carcasses\n", carcacas);
    std::printf("import lines per second: %.0f lines/s\n", linhas / (ms / 1000));
    std::printf("import: %.1f ms\n", ms);
    std::printf("import read and check: %.1f ms\n", median(leituras));
    std::printf("import write: %.1f ms\n", median(escritas));
    std::printf("bare split and sqlite3 inserts: %.1f ms\n", ref);
    std::printf("peak memory: %ld KiB\n", bench::peakRssKb());
    std::printf("64 MB of line ends refused: %.1f ms\n", quebrasMs);
    std::printf("64 MB of line ends extra memory: %ld KiB\n", quebrasKb);
    std::printf("ratio import: %.2f\n", ms / ref);
    return 0;
}
