// Times the database layer against raw sqlite3 on the two paths every screen leans on: a
// parameterised SELECT by primary key, and INSERTs in one transaction.
//   db_bench [--selects 100000] [--inserts 100000] [--rounds 5]
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/args.h"
#include "platform/db/session.h"
#include "platform/db/transaction.h"
#include "platform/erp/erp.h"

using namespace zempo;
using Clock = std::chrono::steady_clock;

namespace {

// Takes the vector by value, so sorting leaves the caller's list in round order. For an even count
// it picks the upper of the two middle values: {4, 1, 3, 2} sorts to {1, 2, 3, 4} and index 4 / 2
// gives 3. The vector must hold at least one value.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

template <class F>
double timeMs(F&& f) {
    // steady_clock does not jump when the wall clock is adjusted, so a time correction during a
    // run cannot distort a round.
    const auto t0 = Clock::now();
    f();
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// Being volatile, its reads and writes count as visible effects. Adding the fetched values to it
// keeps the compiler from dropping the code that reads them.
volatile double g_sink = 0;

}  // namespace

int main(int argc, char** argv) {
    bench::Args args(argc, argv);
    const int selects = args.number("selects", 100000, "rows of the table looked up by key");
    const int inserts = args.number("inserts", 100000, "rows inserted per round");
    const int rounds = args.number("rounds", 5, "rounds");
    args.done();

    // The process id in the directory name keeps two simultaneous runs off each other's database.
    const auto dir =
        std::filesystem::temp_directory_path() / ("zempo-db-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string file = (dir / "bench.db").string();
    erp::createDatabase(file, {false, {{"BENCH", "bench"}}});
    // The tables must exist before the statements below can be prepared. Both have the same
    // columns, so lookups and inserts move rows of one shape.
    db::Session::runDdl(file,
                        "CREATE TABLE zempo.bench_item (id NUMBER(10) NOT NULL PRIMARY KEY, "
                        "nome VARCHAR2(40), valor NUMBER(15,2));"
                        "CREATE TABLE zempo.bench_ins (id NUMBER(10) NOT NULL PRIMARY KEY, "
                        "nome VARCHAR2(40), valor NUMBER(15,2))");
    auto session = erp::connect({file, "BENCH", "bench"});
    // The raw side borrows the session's own connection, so both sides share the same open
    // database, page cache and connection settings. The handle belongs to the session and must not
    // be used after session.reset().
    sqlite3* raw = session->handle();

    // Fill the lookup table.
    {
        db::Transaction tx(*session);
        auto st = session->prepare(
            "INSERT INTO ZEMPO.BENCH_ITEM (ID, NOME, VALOR) VALUES (:id, :nome, :valor)");
        for (int i = 1; i <= selects; ++i) {
            // Positions count from 0 here, while the sqlite3_bind calls further down count from 1.
            st->bind(0, i);
            st->bind(1, "Item " + std::to_string(i));
            // The amount follows from the key, so row 4 holds 5.0.
            st->bind(2, i * 1.25);
            st->execute();
        }
        tx.commit();
    }

    const char* layerSelect = "SELECT ID, NOME, VALOR FROM ZEMPO.BENCH_ITEM WHERE ID = :id";
    // The dot is part of the SQLite table name, hence the quotes. Unquoted, SQLite would read
    // zempo as the name of an attached database.
    const char* rawSelect = "SELECT ID, NOME, VALOR FROM \"zempo.bench_item\" WHERE ID = ?1";
    const char* layerInsert =
        "INSERT INTO ZEMPO.BENCH_INS (ID, NOME, VALOR) VALUES (:id, :nome, :valor)";
    const char* rawInsert = "INSERT INTO \"zempo.bench_ins\" (ID, NOME, VALOR) VALUES (?1, ?2, ?3)";

    std::vector<double> layerSel, rawSel, layerIns, rawIns;
    // The four measurements take turns within a round, so a slow spell of the machine does not
    // fall on one path alone.
    for (int r = 0; r < rounds; ++r) {
        layerSel.push_back(timeMs([&] {
            for (int i = 1; i <= selects; ++i) {
                // A new statement per call, as the helper routines do: the cache must make
                // this cost no parsing.
                auto st = session->prepare(layerSelect);
                st->bind("id", i);
                st->execute();
                db::Value id = st->value(0), nome = st->value(1), valor = st->value(2);
                g_sink = g_sink + id.asFloat() + valor.asFloat() +
                         static_cast<double>(nome.asString().size());
            }
        }));
        rawSel.push_back(timeMs([&] {
            sqlite3_stmt* st = nullptr;
            // Prepared once per round, inside the timing, and reused for each key. This is the
            // least parsing that raw code can do, which makes it the yardstick for the layer's
            // cache.
            sqlite3_prepare_v3(raw, rawSelect, -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr);
            for (int i = 1; i <= selects; ++i) {
                sqlite3_bind_int64(st, 1, i);
                if (sqlite3_step(st) == SQLITE_ROW) {
                    const double id = static_cast<double>(sqlite3_column_int64(st, 0));
                    // The text is copied because SQLite's pointer stops being valid at the reset
                    // below. The layer's side also ends up with a string whose size it adds to the
                    // sink.
                    std::string nome(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)),
                                     static_cast<size_t>(sqlite3_column_bytes(st, 1)));
                    const double valor = sqlite3_column_double(st, 2);
                    g_sink = g_sink + id + valor + static_cast<double>(nome.size());
                }
                // A statement that has been stepped must be reset before it can be bound again;
                // otherwise the next bind fails with SQLITE_MISUSE.
                sqlite3_reset(st);
            }
            sqlite3_finalize(st);
        }));
        // Both insert paths write ids 1 to inserts, so the table has to be emptied before each of
        // them or the primary key would clash. The delete stays outside the timing.
        session->execute("DELETE FROM ZEMPO.BENCH_INS");
        layerIns.push_back(timeMs([&] {
            db::Transaction tx(*session);
            for (int i = 1; i <= inserts; ++i) {
                auto st = session->prepare(layerInsert);
                st->bind("id", i);
                st->bind("nome", "Nome " + std::to_string(i));
                st->bind("valor", i * 0.5);
                st->execute();
            }
            // The commit is inside the timed block, as COMMIT is on the raw side, so both figures
            // include the cost of making the rows durable.
            tx.commit();
        }));
        session->execute("DELETE FROM ZEMPO.BENCH_INS");
        rawIns.push_back(timeMs([&] {
            sqlite3_exec(raw, "BEGIN", nullptr, nullptr, nullptr);
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v3(raw, rawInsert, -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr);
            for (int i = 1; i <= inserts; ++i) {
                const std::string nome = "Nome " + std::to_string(i);
                sqlite3_bind_int64(st, 1, i);
                // SQLITE_STATIC makes SQLite use the string's own buffer without copying it. That
                // holds because nome lives until the end of the iteration, after the step and the
                // reset.
                sqlite3_bind_text(st, 2, nome.data(), static_cast<int>(nome.size()), SQLITE_STATIC);
                sqlite3_bind_double(st, 3, i * 0.5);
                sqlite3_step(st);
                sqlite3_reset(st);
            }
            sqlite3_finalize(st);
            sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr);
        }));
        session->execute("DELETE FROM ZEMPO.BENCH_INS");
    }

    // Ratios put the layer over raw sqlite3: 120 ms against 100 ms prints 1.20, the layer taking a
    // fifth longer.
    const double ls = median(layerSel), rs = median(rawSel), li = median(layerIns),
                 ri = median(rawIns);
    std::printf("select by key through the layer: %.1f ms\n", ls);
    std::printf("select by key raw sqlite3: %.1f ms\n", rs);
    std::printf("ratio select by key: %.2f\n", ls / rs);
    std::printf("insert in one transaction through the layer: %.1f ms\n", li);
    std::printf("insert in one transaction raw sqlite3: %.1f ms\n", ri);
    std::printf("ratio insert in one transaction: %.2f\n", li / ri);

    // The connection is closed before its files are deleted. With the error code overload, a
    // directory that cannot be removed does not throw or change the exit status.
    session.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return 0;
}
