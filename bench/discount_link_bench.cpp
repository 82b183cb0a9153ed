// Times linking a company's discount tables to a purchase order: the link dialog's own step (its
// candidate query, then one committing block per table, each inserting only while the order
// does not hold the table) against the same inserts run on bare sqlite3 on the same connection,
// one transaction each. Medians of several rounds; the links are removed between rounds.
//
//   discount_link_bench [--tables 2000] [--rounds 5]
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/args.h"
#include "bench/support.h"
#include "platform/db/session.h"
#include "platform/erp/erp.h"
#include "purchasing/OrdemCompraDetalheInsereTabelaDesconto.h"

using namespace zempo;

namespace {

using bench::check;
using bench::median;
using bench::timeMs;

// The SQL text doubles as the label handed to check, so a failure can be traced to its statement.
void exec(sqlite3* db, const char* sql) {
    check(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), db, sql);
}

}  // namespace

int main(int argc, char** argv) {
    bench::Args args(argc, argv);
    const int tabelas = args.number("tables", 2000, "discount tables of the company");
    const int rodadas = args.number("rounds", 5, "rounds");
    args.done();

    bench::BancoBench banco("discount-link");
    // One entry per round for each side. They are declared outside the block because the medians
    // are taken after the session's work is over and the database closed.
    std::vector<double> nossos, referencia;
    {
        db::Session& s = banco.session();
        s.execute(
            "INSERT INTO zempo_fis.empresa (codigo_empresa, razao_social) VALUES (1, "
            "'FRIGORIFICO BARRETOS')");
        s.execute(
            "INSERT INTO zempo_pec.especie_gado (id_especie_gado, descricao) VALUES (1, 'BOI')");
        // The fixture goes in as one transaction, which saves a commit per row and leaves no
        // transaction open when the timed blocks start their own.
        s.startTransaction();
        for (int c = 1; c <= 100; ++c)
            s.execute(
                "INSERT INTO zempo_pec.classificacao_pesagem (id_classificacao_pesagem, "
                "id_especie_gado, descricao, codigo_empresa) VALUES (:c, 1, 'CLASSE ' || :c, 1)",
                {{"c", c}});
        // The modulo spreads the tables over the 100 classes inserted above: table 99 gets class
        // 100 and table 100 wraps to class 1, so the class exists whatever the count. The
        // percentage runs from 0 to 4 in halves; table 8 gets 8 / 2 = 4.
        for (int t = 1; t <= tabelas; ++t)
            s.execute(
                "INSERT INTO zempo_pec.tabela_desconto (id_tabela_desconto, codigo_empresa, "
                "id_classificacao_pesagem, id_tipificacao_gado, id_qualidade_carcaca, "
                "percentual_desconto) VALUES (:t, 1, MOD(:t, 100) + 1, MOD(:t, 7), MOD(:t / 7, 5), "
                "MOD(:t, 9) / 2)",
                {{"t", t}});
        s.commit();

        sqlite3* db = s.handle();
        sqlite3_stmt* insere = nullptr;
        // Check and insert are a single statement: if the order already holds the table, the
        // SELECT yields no row and nothing is written. ?2 appears twice but is bound once. The
        // date is a count of days from 1899-12-30, whose Julian day is 2415018.5, so midnight of
        // 2000-01-01 (2451544.5) becomes 36526.
        check(sqlite3_prepare_v2(db,
                                 "INSERT INTO \"zempo_pec.ordem_compra_tabela_desconto\" "
                                 "(id_oc_tabela_desconto, id_tabela_desconto, "
                                 "id_ordem_compra_gado, percentual_desconto, data_criacao, "
                                 "usuario_criacao) SELECT ?1, td.id_tabela_desconto, ?2, "
                                 "td.percentual_desconto, julianday('now') - 2415018.5, 'BENCH' "
                                 "FROM \"zempo_pec.tabela_desconto\" td WHERE "
                                 "td.id_tabela_desconto = ?3 AND NOT EXISTS (SELECT 1 FROM "
                                 "\"zempo_pec.ordem_compra_tabela_desconto\" otd WHERE "
                                 "otd.id_tabela_desconto = td.id_tabela_desconto AND "
                                 "otd.id_ordem_compra_gado = ?2)",
                                 -1, &insere, nullptr),
              db, "prepare");
        // Supplies the reference's primary keys and keeps climbing across rounds. It is
        // incremented before use, so the first key is 10000001 and, with 2000 tables, the second
        // round starts at 10002001.
        long long chave = 10'000'000;
        for (int r = 0; r < rodadas; ++r) {
            // Without an empty link table the existence test would find the previous links and the
            // round would time skipped inserts.
            exec(db, "DELETE FROM \"zempo_pec.ordem_compra_tabela_desconto\"");
            nossos.push_back(timeMs([&] {
                // The candidate query and the construction of the linking object are part of the
                // timed step, so their cost is counted in every round.
                const auto candidatos = CandidatosTabelaDesconto(s, 1, 1, {});
                VinculoTabelaDesconto vinculo(s);
                // The keys travel as double, which holds whole numbers exactly up to 2^53.
                for (double t : candidatos) vinculo.vincula(1, t);
            }));
            // A step that skipped tables would look fast, so the count is compared before the
            // round is accepted. It runs outside the timing.
            if (s.selectValue("SELECT COUNT(*) FROM zempo_pec.ordem_compra_tabela_desconto")
                    .asInteger() != tabelas) {
                std::fprintf(stderr, "the dialog's step did not link every table\n");
                return 1;
            }

            exec(db, "DELETE FROM \"zempo_pec.ordem_compra_tabela_desconto\"");
            referencia.push_back(timeMs([&] {
                std::vector<long long> candidatos;
                sqlite3_stmt* le = nullptr;
                check(sqlite3_prepare_v2(db,
                                         "SELECT id_tabela_desconto FROM "
                                         "\"zempo_pec.tabela_desconto\" WHERE codigo_empresa = 1 "
                                         "ORDER BY id_tabela_desconto",
                                         -1, &le, nullptr),
                      db, "prepare");
                // The whole candidate list is read and its statement finalized before the first
                // insert, so no read is still open while the transactions run.
                while (sqlite3_step(le) == SQLITE_ROW)
                    candidatos.push_back(sqlite3_column_int64(le, 0));
                sqlite3_finalize(le);
                for (long long t : candidatos) {
                    // One transaction per table, to match the dialog's committing block per table:
                    // 2000 tables cost 2000 commits on this side too.
                    exec(db, "BEGIN");
                    sqlite3_bind_int64(insere, 1, ++chave);
                    sqlite3_bind_int64(insere, 2, 1);
                    sqlite3_bind_int64(insere, 3, t);
                    check(sqlite3_step(insere), db, "insert");
                    // The reset lets the next pass bind new values. Bindings survive a reset, but
                    // all three are set again each time.
                    sqlite3_reset(insere);
                    exec(db, "COMMIT");
                }
            }));
        }
        // Finalized while the connection is still open; a leftover statement would keep SQLite
        // from closing it.
        sqlite3_finalize(insere);
    }
    banco.fecha();

    const double nosso = median(nossos), ref = median(referencia);
    std::printf("discount_link: %.1f ms\n", nosso);
    std::printf("discount_link_sqlite3: %.1f ms\n", ref);
    // The dialog's time over the reference: 300 ms against 200 ms prints 1.50. A zero reference
    // prints 0 in place of dividing by it.
    std::printf("ratio discount_link: %.2f\n", ref > 0 ? nosso / ref : 0);
    return 0;
}
