// Times the statements that look up a lot's settlements, for one lot of 300 weighings beside a
// settlement history of three sizes (none, then 20,000, then 80,000 settled lots): the weighing
// screen's list, the order detail's lot list and lot prices, the weighing list's header and the
// settlement statement (layout A), each opened through db::Query as its screen opens it, against
// its bare work: the same statement translated, prepared once (as the session's statement cache
// keeps a screen's statements) and stepped on bare sqlite3 on the same connection, every column
// read; and the lot's own settlement look-up on bare sqlite3. Medians of several rounds.
//
//   settlement_lookup_bench [--weighings 300] [--history 20000,80000] [--rounds 5]
//
// The lot is of order 1 of company 1, with one pen, a closed settlement and price lines; the
// history is other lots of another order, each with a closed settlement of its own.
//
// Figures: per history size the times, "ratio <statement> <h>" (over the statement on bare
// sqlite3) and "ratio history <statement> <h>" (with h settled lots over none: 1 where the look-up
// does not grow with the history).
#include <sqlite3.h>

#include <QApplication>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/args.h"
#include "bench/plant_history.h"
#include "bench/support.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "purchasing/LoteAbatePreco.h"
#include "purchasing/OrdemCompraDetalheConsulta.h"
#include "purchasing/RelatorioAcerto.h"
#include "weighing/CarcacaPesagem.h"
#include "weighing/RomaneioPesagemSql.h"

using namespace zempo;

namespace {

using bench::check;
using bench::median;
using bench::timeMs;

struct Consulta {
    const char* nome;
    std::string sql;
    std::vector<std::vector<double>> abre, sqlite;  // per history size
};

// The parameters of every statement timed: the lot 11 of order 1 of company 1.
const db::Binds& parametros() {
    static const db::Binds b = {
        {"ID_LOTE_ABATE", db::Value(11)},       {"ID_ORDEM_COMPRA", db::Value(1)},
        {"ID_ORDEM_COMPRA_GADO", db::Value(1)}, {"CODIGO_EMPRESA", db::Value(1)},
        {"TIPO_PESO", db::Value("M")},          {"ADIANTAMENTO", db::Value(0)},
        {"FILTRA_LOTE_ABATE", db::Value(0)},    {"INFORMA_ADTO", db::Value(0)},
        {"ALIQUOTA_FUNRURAL", db::Value(1.5)},  {"GRAXARIA", db::Value(0)},
    };
    return b;
}

int abre(db::Session& s, const std::string& sql) {
    db::Query q(s, "Q_Bench");
    q.sql().setText(sql);
    for (int i = 0; i < q.params().count(); ++i) {
        db::Param& p = q.params()[i];
        for (const auto& [nome, valor] : parametros())
            if (sqlite3_stricmp(nome.c_str(), p.name().c_str()) == 0) p.setValue(valor);
    }
    q.open();
    return q.recordCount();
}

// The lot's settlements, the look-up every statement above makes.
int acertosDoLote(sqlite3* db) {
    sqlite3_stmt* st = nullptr;
    check(sqlite3_prepare_v2(db,
                             "SELECT A.ID_ACERTO, A.ENCERRADO, A.CANCELADO "
                             "FROM \"zempo_pec.acerto_lote\" AL "
                             "JOIN \"zempo_pec.acerto\" A ON A.ID_ACERTO = AL.ID_ACERTO "
                             "WHERE AL.ID_LOTE_ABATE = 11",
                             -1, &st, nullptr),
          db, "prepare look-up");
    int linhas = 0;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) ++linhas;
    check(rc, db, "step look-up");
    sqlite3_finalize(st);
    return linhas;
}

// The lot's settlement and price lines.
void acertoDoLote(db::Session& s, double dia) {
    s.execute(
        "INSERT INTO zempo_pec.acerto (id_acerto, id_ordem_compra_gado, data, valor_bruto, "
        "valor_funrural, cancelado, encerrado) VALUES (11, 1, :d, 30000, 450, 0, 1)",
        {{"d", db::Value::date(dia)}});
    s.execute("INSERT INTO zempo_pec.acerto_lote (id_acerto, id_lote_abate) VALUES (11, 11)");
    for (int c = 0; c < 6; ++c)
        s.execute(
            "INSERT INTO zempo_pec.lote_abate_preco (id_lote_abate_preco, id_lote_abate, "
            "tipo_peso, id_classificacao_pesagem, id_tipificacao_gado, id_qualidade_carcaca, "
            "quantidade, peso, peso_liquido, valor_unitario_original, valor_unitario, "
            "id_especie_gado_nota) VALUES (:id, 11, 'M', :cl, 1, 1, 50, 12000, 11900, 300, 300, "
            ":e)",
            {{"id", db::Value(c + 1)},
             {"cl", db::Value((1 + c % 3) * 10 + c / 3)},
             {"e", db::Value(1 + c % 3)}});
}

}  // namespace

int main(int argc, char** argv) {
    bench::Args args(argc, argv);
    const int pesagens = args.number("weighings", 300, "weighings of the lot");
    const std::vector<int> historico = args.sizes(
        "history", {20000, 80000}, "settled lots in the history after none, medium and large", 2);
    const int rounds = args.number("rounds", 5, "rounds");
    args.done();
    const int medio = historico[0], grande = historico[1];
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    bench::BancoBench banco("settlement-lookup-bench");
    db::Session& s = banco.session();
    const double hoje = std::floor(s.sysdate());
    bench::cadastrosPlanta(s, hoje);
    bench::lotePesado(s, 1, 11, hoje, pesagens, 0);
    acertoDoLote(s, hoje);
    bench::ordem(s, 2, hoje - 400);

    std::vector<Consulta> consultas = {
        {"weighing list", SqlListaCarcacaPesagem(), {}, {}},
        {"lot list", detalhe_oc::SqlLoteAbate(), {}, {}},
        {"lot prices", lote_preco::SqlLoteAbatePreco(), {}, {}},
        {"weighing list header", SqlPesagemCarcaca(), {}, {}},
        {"settlement statement", acerto::SqlRelatorioA(), {}, {}},
    };
    const std::vector<int> historicos = {0, medio, grande};
    std::vector<std::vector<double>> procura(historicos.size());
    int noHistorico = 0;
    for (size_t h = 0; h < historicos.size(); ++h) {
        if (historicos[h] > noHistorico) {
            bench::historicoAcertos(s, 2, 100000 + noHistorico, historicos[h] - noHistorico, hoje);
            noHistorico = historicos[h];
        }
        // The bare work of each statement: prepared once, as the session's cache keeps it.
        std::vector<std::unique_ptr<bench::NaSqlite>> nuas;
        for (Consulta& c : consultas) {
            c.abre.emplace_back();
            c.sqlite.emplace_back();
            nuas.push_back(std::make_unique<bench::NaSqlite>(s, c.sql, parametros()));
        }
        for (int r = 0; r < rounds; ++r) {
            for (size_t i = 0; i < consultas.size(); ++i) {
                Consulta& c = consultas[i];
                int lidas = 0, passos = 0;
                c.abre.back().push_back(timeMs([&] { lidas = abre(s, c.sql); }));
                c.sqlite.back().push_back(timeMs([&] { passos = nuas[i]->run(); }));
                if (lidas != passos || lidas == 0) {
                    std::fprintf(stderr, "%s: %d rows opened, %d on sqlite3\n", c.nome, lidas,
                                 passos);
                    return 1;
                }
            }
            procura[h].push_back(timeMs([&] {
                if (acertosDoLote(s.handle()) != 1) std::exit(1);
            }));
        }
    }
    banco.fecha();

    std::printf("weighings of the lot: %d\n", pesagens);
    for (size_t h = 0; h < historicos.size(); ++h) {
        const int n = historicos[h];
        std::printf("settled lots in the history: %d\n", n);
        for (const Consulta& c : consultas) {
            const double t = median(c.abre[h]), ref = median(c.sqlite[h]);
            std::printf("%s %d: %.2f ms\n", c.nome, n, t);
            std::printf("%s on sqlite3 %d: %.2f ms\n", c.nome, n, ref);
            std::printf("ratio %s %d: %.2f\n", c.nome, n, ref > 0 ? t / ref : 0);
            if (h > 0) {
                const double sem = median(c.abre[0]);
                std::printf("ratio history %s %d: %.2f\n", c.nome, n, sem > 0 ? t / sem : 0);
            }
        }
        std::printf("the lot's settlements on sqlite3 %d: %.3f ms\n", n, median(procura[h]));
    }
    return 0;
}
