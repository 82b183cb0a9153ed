// Times the order detail's lot list (Q_LoteAbate of the tab "Lotes Abate") for orders of three
// sizes, each with as many items as lots: the list opened through db::Query as the tab opens
// it, against its statement, translated and stepped on bare sqlite3 on the same connection, and
// the order's plain lot rows with their order read by a plain join on bare sqlite3. Medians of
// several rounds.
//
//   order_lots_bench [--sizes 500,1000,2000] [--rounds 5]
//
// An order of n lots has n items of BOI and one receiving of n received items from the order's
// rancher, each put into the pen of its own lot, and two weighings per lot.
//
// Figures: per size the times, "ratio lot list <n>" (over the statement on bare sqlite3) and
// "ratio lot list plain rows <n>" (over the plain rows); "growth lot list": the exponent of
// time ∝ lots^growth from the small to the large order (1: linear in the lots, 2: in lots ×
// items).
#include <sqlite3.h>

#include <QApplication>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/args.h"
#include "bench/plant_history.h"
#include "bench/support.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "purchasing/OrdemCompraDetalheConsulta.h"

using namespace zempo;

namespace {

using bench::check;
using bench::median;
using bench::timeMs;

struct Ordem {
    int64_t id;
    int lotes;
    std::vector<double> lista, sqlite, simples;
};

// Order o of n lots and n items, keys of lots, items and weighings from base on.
void ordemGrande(db::Session& s, int64_t o, int n, int64_t base, double dia) {
    bench::ordem(s, o, dia);
    sqlite3* db = s.handle();
    check(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db, "begin");
    sqlite3_stmt* st = nullptr;
    auto exec = [&](const char* sql, const std::vector<int64_t>& v) {
        check(sqlite3_prepare_v2(db, sql, -1, &st, nullptr), db, sql);
        for (size_t i = 0; i < v.size(); ++i) sqlite3_bind_int64(st, int(i) + 1, v[i]);
        check(sqlite3_step(st), db, sql);
        sqlite3_finalize(st);
    };
    exec(
        "INSERT INTO \"zempo_pec.recebimento_gado\" (id_recebimento_gado, id_ordem_compra_gado, "
        "id_entidade_proprietario, id_propriedade_rural) VALUES (?1, ?1, 101, 201)",
        {o});
    for (int i = 0; i < n; ++i) {
        const int64_t k = base + i;
        exec(
            "INSERT INTO \"zempo_pec.item_ordem_compra_gado\" (id_item_ordem_compra_gado, "
            "id_ordem_compra_gado, id_especie_gado, quantidade) VALUES (?1, ?2, 1, 20)",
            {k, o});
        exec(
            "INSERT INTO \"zempo_pec.item_recebimento_gado\" (id_item_recebimento_gado, "
            "id_recebimento_gado, id_especie_gado, quantidade) VALUES (?1, ?2, 1 + ?1 % 3, 20)",
            {k, o});
        exec(
            "INSERT INTO \"zempo_pec.lote_abate\" (id_lote_abate, id_ordem_compra_gado, "
            "numero_lote, sequencia, data, data_inicio) VALUES (?1, ?2, ?3, ?3, ?4, ?4)",
            {k, o, i + 1, static_cast<int64_t>(dia)});
        exec(
            "INSERT INTO \"zempo_pec.lote_abate_curral\" (id_lote_abate, "
            "id_item_recebimento_gado, quantidade, quantidade_morto) VALUES (?1, ?1, 20, 0)",
            {k});
        for (int c = 0; c < 2; ++c)
            exec(
                "INSERT INTO \"zempo_pec.carcaca_pesagem\" (id_carcaca_pesagem, id_lote_abate, "
                "id_especie_gado, carcaca1, peso1, carcaca2, peso2, id_classificacao_pesagem, "
                "id_qualidade_carcaca, id_tipificacao_gado) VALUES (?1, ?2, 1, 1, 120, 2, 121, "
                "10, 1, 1)",
                {2 * k + c, k});
    }
    check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db, "commit");
}

// The order's lots with the order's columns, as a plain join reads them.
int linhasSimples(sqlite3* db, int64_t o) {
    sqlite3_stmt* st = nullptr;
    check(sqlite3_prepare_v2(db,
                             "SELECT A.ID_LOTE_ABATE, A.NUMERO_LOTE, A.SEQUENCIA, A.DATA, "
                             "A.DATA_INICIO, A.DATA_FIM, O.PESO_MORTO, O.SITUACAO, E.NOME, "
                             "A.DATA_ENCERRAMENTO, A.OBSERVACOES_ACERTO, A.HABILITADO_UE "
                             "FROM \"zempo_pec.lote_abate\" A "
                             "JOIN \"zempo_pec.ordem_compra_gado\" O "
                             "  ON O.ID_ORDEM_COMPRA_GADO = A.ID_ORDEM_COMPRA_GADO "
                             "LEFT JOIN \"zempo_ven.entidade\" E "
                             "  ON E.ID_ENTIDADE = O.ID_ENTIDADE_PROPRIETARIO "
                             "WHERE A.ID_ORDEM_COMPRA_GADO = ?1 ORDER BY A.SEQUENCIA",
                             -1, &st, nullptr),
          db, "prepare plain rows");
    sqlite3_bind_int64(st, 1, o);
    const int linhas = bench::stepAll(st);
    sqlite3_finalize(st);
    return linhas;
}

}  // namespace

int main(int argc, char** argv) {
    bench::Args args(argc, argv);
    const std::vector<int> tamanhos = args.sizes("sizes", {500, 1000, 2000}, "lots per order", 3);
    const int rounds = args.number("rounds", 5, "rounds");
    args.done();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    bench::BancoBench banco("order-lots-bench");
    db::Session& s = banco.session();
    const double hoje = std::floor(s.sysdate());
    bench::cadastrosPlanta(s, hoje);
    std::vector<Ordem> ordens;
    int64_t base = 1000;
    for (int i = 0; i < 3; ++i) {
        ordens.push_back({10 + i, tamanhos[size_t(i)], {}, {}, {}});
        ordemGrande(s, 10 + i, tamanhos[size_t(i)], base, hoje);
        base += 2 * tamanhos[size_t(i)] + 1000;
    }

    const std::string sql = detalhe_oc::SqlLoteAbate();
    for (int r = 0; r < rounds; ++r) {
        for (Ordem& o : ordens) {
            db::Query q(&s, "Q_LoteAbate");
            q.sql().setText(sql);
            q.paramByName("ID_ORDEM_COMPRA").setAsFloat(static_cast<double>(o.id));
            int listados = 0, sqlite = 0, simples = 0;
            o.lista.push_back(timeMs([&] {
                q.open();
                listados = q.recordCount();
            }));
            o.sqlite.push_back(timeMs([&] {
                sqlite = bench::stepOnSqlite(s, sql, {{"ID_ORDEM_COMPRA", db::Value(o.id)}});
            }));
            o.simples.push_back(timeMs([&] { simples = linhasSimples(s.handle(), o.id); }));
            if (listados != o.lotes || sqlite != o.lotes || simples != o.lotes) {
                std::fprintf(stderr, "order %lld: %d listed, %d on sqlite3, %d plain; %d lots\n",
                             static_cast<long long>(o.id), listados, sqlite, simples, o.lotes);
                return 1;
            }
        }
    }
    for (const Ordem& o : ordens) {
        const double lista = median(o.lista), sqlite = median(o.sqlite),
                     simples = median(o.simples);
        std::printf("lots and items: %d\n", o.lotes);
        std::printf("lot list %d: %.1f ms\n", o.lotes, lista);
        std::printf("its statement on sqlite3 %d: %.1f ms\n", o.lotes, sqlite);
        std::printf("plain rows on sqlite3 %d: %.2f ms\n", o.lotes, simples);
        std::printf("ratio lot list %d: %.2f\n", o.lotes, sqlite > 0 ? lista / sqlite : 0);
        std::printf("ratio lot list plain rows %d: %.2f\n", o.lotes,
                    simples > 0 ? lista / simples : 0);
    }
    const Ordem& a = ordens.front();
    const Ordem& b = ordens.back();
    std::printf("growth lot list: %.2f exponent\n",
                bench::growth(median(a.lista), a.lotes, median(b.lista), b.lotes));
    std::printf("growth its statement on sqlite3: %.2f exponent\n",
                bench::growth(median(a.sqlite), a.lotes, median(b.sqlite), b.lotes));
    banco.fecha();
    return 0;
}
