// Opens and walks a query of many rows, reading three fields per row, through the dataset
// layer and through plain sqlite3 stepping, and prints both times, their ratio and the memory
// the open dataset holds against the size of the data it holds.
//
//   dataset_bench [--rows 200000] [--rounds 7]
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
#include "platform/db/query.h"
#include "platform/db/session.h"

using namespace zempo;

namespace {

using Clock = std::chrono::steady_clock;

double ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// Takes a copy, so sorting leaves the caller's times in round order. An even count averages the
// two middle values. The vector must not be empty, which holds because rounds is at least 1.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// SQLITE_ROW and SQLITE_DONE are the normal results of a step, so they pass along with SQLITE_OK.
// Any other code prints the connection's message and ends the run with 1.
void check(int rc, sqlite3* db, const char* what) {
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        std::fprintf(stderr, "%s: %s\n", what, sqlite3_errmsg(db));
        std::exit(1);
    }
}

// What one walk read, summed per column. Both readers fill one, and the comparison after the
// rounds shows whether they saw the same data.
struct Totals {
    long long ids = 0;
    size_t textBytes = 0;
    double values = 0;
};

}  // namespace

int main(int argc, char** argv) {
    bench::Args args(argc, argv);
    const int rows = args.number("rows", 200000, "rows of the query");
    const int rounds = args.number("rounds", 7, "rounds");
    args.done();

    // The process id keeps runs going on at the same time out of each other's folder.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("zempo-dataset-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string file = (dir / "bench.db").string();

    db::Session::createDatabase(file);
    db::Session::createUser(file, "BENCH", "bench");
    db::Session::runDdl(file,
                        "CREATE TABLE ZEMPO.BENCH_ITEM (ID NUMBER(10) NOT NULL PRIMARY KEY, "
                        "NOME VARCHAR2(40), VALOR NUMBER(15,2))");
    {
        sqlite3* db = nullptr;
        check(sqlite3_open(file.c_str(), &db), db, "open");
        // The recursion counts from 1 to rows, so row 4 is 4, 'FORNECEDOR 4', 5. Multiples of 1.25
        // are exact in binary, which lets the sums be compared with != later. The quotes make
        // zempo.bench_item one table name; without them sqlite3 would look for a schema called
        // zempo.
        const std::string fill =
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
            std::to_string(rows) +
            ") INSERT INTO \"zempo.bench_item\" SELECT i, 'FORNECEDOR ' || i, i * 1.25 FROM n";
        check(sqlite3_exec(db, fill.c_str(), nullptr, nullptr, nullptr), db, "fill");
        sqlite3_close(db);
    }
    const char* sql = "select id, nome, valor from zempo.bench_item";

    // Rounds alternate between the two readers so that both see the same machine load.
    sqlite3* raw = nullptr;
    // Read-only, as this connection just serves the plain reader, and shared by all rounds.
    check(sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr), raw, "open");
    auto session = db::Session::connect({file, "BENCH", "bench"});
    std::vector<double> rawTimes, openTimes, walkTimes, totalTimes, ratios;
    size_t rawBytes = 0, datasetBytes = 0;
    Totals rawTotals, ourTotals;
    for (int r = 0; r < rounds; ++r) {
        // Plain sqlite3 stepping.
        {
            Totals t;
            size_t bytes = 0;
            // The clock starts before the prepare and stops after the finalize, because the
            // dataset's time includes its open.
            const auto start = Clock::now();
            sqlite3_stmt* st = nullptr;
            check(sqlite3_prepare_v2(raw, "select id, nome, valor from \"zempo.bench_item\"", -1,
                                     &st, nullptr),
                  raw, "prepare");
            while (sqlite3_step(st) == SQLITE_ROW) {
                t.ids += sqlite3_column_int64(st, 0);
                // sqlite3 may reuse the text buffer at the next step, so the name is copied. The
                // text is fetched before its length, so that the length refers to the converted
                // text.
                const std::string name(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)),
                                       static_cast<size_t>(sqlite3_column_bytes(st, 1)));
                t.textBytes += name.size();
                t.values += sqlite3_column_double(st, 2);
                // Counts 8 bytes each for the id and the value plus the text: row 4 has a
                // 12-character name and adds 28.
                bytes += 8 + name.size() + 8;
            }
            sqlite3_finalize(st);
            rawTimes.push_back(ms(Clock::now() - start));
            rawTotals = t;
            rawBytes = bytes;
        }
        // The dataset layer: open, then walk reading the fields by name as the module does.
        {
            Totals t;
            const auto start = Clock::now();
            db::Query q(*session, "Q");
            q.sql().add(sql);
            q.open();
            // Splits the time into open and walk; totalTimes keeps the sum of both for the ratio.
            const auto opened = Clock::now();
            q.first();
            while (!q.eof()) {
                t.ids += q.fieldByName("ID").asInteger();
                t.textBytes += q.fieldByName("NOME").asString().size();
                t.values += q.fieldByName("VALOR").asFloat();
                q.next();
            }
            const auto walked = Clock::now();
            // Read after the clock has stopped but while q is still open, so that it measures the
            // dataset with its rows loaded.
            datasetBytes = q.storageBytes();
            openTimes.push_back(ms(opened - start));
            walkTimes.push_back(ms(walked - opened));
            totalTimes.push_back(ms(walked - start));
            if (q.recordCount() != rows) {
                std::fprintf(stderr, "record count %d, expected %d\n", q.recordCount(), rows);
                return 1;
            }
            ourTotals = t;
        }
        // Each round's ratio pairs two neighbouring measurements. The median of these can differ
        // from the ratio of the medians: raw 10, 20, 30 and dataset 30, 40, 90 give 3, 2, 3 and so
        // 3, while 40 / 20 is 2.
        ratios.push_back(totalTimes.back() / rawTimes.back());
    }
    sqlite3_close(raw);
    // Both connections are closed before the folder with the database is removed. The queries are
    // gone by now, as each lived inside its round.
    session.reset();

    // Compares the totals of the last round, since each round overwrites them.
    if (ourTotals.ids != rawTotals.ids || ourTotals.textBytes != rawTotals.textBytes ||
        ourTotals.values != rawTotals.values) {
        std::fprintf(stderr, "the dataset read other values than sqlite3\n");
        return 1;
    }

    std::error_code ec;
    // The error_code overload reports a failed removal without throwing, so leftover files do not
    // cost the run its figures.
    std::filesystem::remove_all(dir, ec);

    const double rawMs = median(rawTimes);
    const double ours = median(totalTimes);
    std::printf("rows: %d rows\n", rows);
    std::printf("raw sqlite3 open and walk: %.1f ms\n", rawMs);
    std::printf("dataset open: %.1f ms\n", median(openTimes));
    std::printf("dataset walk: %.1f ms\n", median(walkTimes));
    std::printf("dataset open and walk: %.1f ms\n", ours);
    std::printf("ratio open and walk: %.2f\n", median(ratios));
    std::printf("raw data size: %.2f MB\n", static_cast<double>(rawBytes) / (1024.0 * 1024.0));
    std::printf("dataset memory: %.2f MB\n", static_cast<double>(datasetBytes) / (1024.0 * 1024.0));
    // rawBytes cannot be zero, because at least one row is required and each row adds 16 bytes or
    // more.
    std::printf("ratio memory: %.2f\n",
                static_cast<double>(datasetBytes) / static_cast<double>(rawBytes));
    return 0;
}
