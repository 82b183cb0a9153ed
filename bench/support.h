// What every benchmark needs: medians of rounds, a timed call, a failing sqlite3 call ending the
// run, the peak resident memory, and a throw-away stand-in database in its own temporary folder.
#pragma once

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/db/session.h"
#include "platform/erp/erp.h"

namespace zempo::bench {

using Clock = std::chrono::steady_clock;

inline double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

template <class F>
double timeMs(F&& f) {
    const auto t0 = Clock::now();
    f();
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// Ends the run with sqlite3's message: a benchmark that measured a failure measured nothing.
inline void check(int rc, sqlite3* db, const char* what) {
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        std::fprintf(stderr, "%s: %s\n", what, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
        std::exit(1);
    }
}

// The process's peak resident set in KiB (VmHWM), 0 where /proc does not tell.
inline long peakRssKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
    return 0;
}

// A fresh stand-in database in a folder of its own under the system's temporary folder, with a
// session of user BENCH; the folder goes with the object.
class BancoBench {
public:
    explicit BancoBench(const std::string& nome)
        : dir_(std::filesystem::temp_directory_path() /
               ("zempo-" + nome + "-" + std::to_string(getpid()))) {
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        file_ = (dir_ / "bench.db").string();
        erp::createDatabase(file_, {false, {{"BENCH", "bench"}}});
        session_ = erp::connect({file_, "BENCH", "bench"});
    }
    ~BancoBench() {
        session_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    BancoBench(const BancoBench&) = delete;
    BancoBench& operator=(const BancoBench&) = delete;

    db::Session& session() { return *session_; }
    const std::string& file() const { return file_; }
    const std::filesystem::path& dir() const { return dir_; }
    // Closes the session before the folder goes, for a caller that holds views on it.
    void fecha() { session_.reset(); }

private:
    std::filesystem::path dir_;
    std::string file_;
    std::unique_ptr<db::Session> session_;
};

}  // namespace zempo::bench
