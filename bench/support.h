// What every benchmark needs: medians of rounds, a timed call (wall clock or the process's CPU
// time), a failing sqlite3 call ending the run, the resident memory (now and its peak, and the
// peak started afresh), a size measured in a process of its own, and a throw-away stand-in
// database in its own temporary folder.
#pragma once

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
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

// The CPU time the process spends in f, in milliseconds: what a call costs on a machine shared
// with other work.
template <class F>
double cpuMs(F&& f) {
    timespec t0{}, t1{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t0);
    f();
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t1);
    return double(t1.tv_sec - t0.tv_sec) * 1e3 + double(t1.tv_nsec - t0.tv_nsec) / 1e6;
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

// The process's resident set now in KiB (VmRSS), 0 where /proc does not tell.
inline long rssKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    return 0;
}

// Starts the peak resident set afresh from the resident set now (Linux: clear_refs 5), so that
// peakRssKb() tells the peak of what follows; false where the system does not allow it.
inline bool resetPeakRss() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    clear.flush();
    return bool(clear);
}

// Runs f in a child process of its own and returns the figures it hands back, so that each
// size's memory is its own and nothing one size left behind weighs on the next. The child
// must not share the parent's Qt application or database sessions: make them inside f. A
// child that fails ends the run.
template <class F>
std::vector<double> inChild(F&& f) {
    int fds[2];
    if (pipe(fds) != 0) {
        std::perror("pipe");
        std::exit(1);
    }
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid < 0) {
        std::perror("fork");
        std::exit(1);
    }
    if (pid == 0) {
        close(fds[0]);
        const std::vector<double> figures = f();
        const size_t bytes = figures.size() * sizeof(double);
        const bool written = write(fds[1], figures.data(), bytes) == static_cast<ssize_t>(bytes);
        close(fds[1]);
        std::fflush(nullptr);
        _exit(written ? 0 : 1);
    }
    close(fds[1]);
    std::vector<double> figures;
    double v = 0;
    while (read(fds[0], &v, sizeof v) == static_cast<ssize_t>(sizeof v)) figures.push_back(v);
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "a measuring process failed\n");
        std::exit(1);
    }
    return figures;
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
