// Times the registration of the SOAP contracts: the postal-code contract alone and the whole
// load list, each declared and registered afresh into registries of their own, and the load of
// the module: a fresh process per round, offscreen, from dlopen through the module's start-up.
//   contracts_bench [--postal-code-rounds 200] [--all-rounds 21] [--load-rounds 5]
#include <dlfcn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/args.h"
#include "bench/support.h"
#include "contracts/Contratos.h"
#include "contracts/contract.h"
#include "contracts/registry.h"
#include "module/plugin_abi.h"

using namespace zempo;
using Clock = std::chrono::steady_clock;

namespace {

const char* const kChild = "--load-module-once";

using bench::median;

double msSince(Clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "contracts_bench: %s\n", what.c_str());
    std::exit(1);
}

// Declares and registers the units given into fresh registries; the time in milliseconds.
double registerAfresh(std::span<const contracts::UnidadeContrato> units) {
    const auto t0 = Clock::now();
    contracts::InvokableRegistry interfaces;
    contracts::RemotableTypeRegistry types;
    std::vector<std::unique_ptr<contracts::ContractUnit>> kept;
    for (const contracts::UnidadeContrato& u : units) {
        kept.push_back(u.monta());
        u.registra(*kept.back(), interfaces, types, {});
    }
    const double ms = msSince(t0);
    if (interfaces.size() < units.size()) fail("a unit registered no interface");
    return ms;
}

// The child: a host's application, then the module loaded and started. Prints the time from
// dlopen until the start-up has run, in milliseconds.
int loadOnce() {
#ifdef ZEMPO_MODULE_PATH
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char name[] = "contracts_bench";
    static char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    const auto t0 = Clock::now();
    void* module = dlopen(ZEMPO_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
    const double ms = msSince(t0);
    if (!module) fail(std::string("dlopen: ") + dlerror());
    // A start-up that failed is reported by every entry point; a bad handle is the only
    // complaint of a module that started.
    auto dbSync = reinterpret_cast<ZempoDBSyncFunction>(dlsym(module, "DBSync"));
    auto libExit = reinterpret_cast<ZempoLibExitFunction>(dlsym(module, "LibExit"));
    if (!dbSync || !libExit) fail("the module lacks its entry points");
    ZempoStatus status{};
    dbSync(&status, nullptr);
    if (std::strstr(status.text, "carregar")) fail(std::string("start-up: ") + status.text);
    libExit();
    dlclose(module);
    std::printf("%.3f\n", ms);
    return 0;
#else
    fail("built without the module");
#endif
}

// One child process; its figure.
double loadInChild(const char* self) {
    int out[2];
    if (pipe(out) != 0) fail("pipe");
    const pid_t pid = fork();
    if (pid < 0) fail("fork");
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        execl(self, self, kChild, static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    std::string text;
    char buf[256];
    for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;)
        text.append(buf, static_cast<size_t>(n));
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || text.empty())
        fail("the child that loads the module failed");
    return std::atof(text.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], kChild) == 0) return loadOnce();
    bench::Args args(argc, argv);
    const int cepRounds =
        args.number("postal-code-rounds", 200, "rounds of the postal-code contract");
    const int allRounds = args.number("all-rounds", 21, "rounds of the whole load list");
    const int loadRounds = args.number("load-rounds", 5, "module loads, a process each");
    args.done();

    const std::span<const contracts::UnidadeContrato> all = contracts::UnidadesContratos();
    const std::span<const contracts::UnidadeContrato> cep = all.first(1);
    std::vector<double> cepTimes, allTimes;
    for (int i = 0; i < cepRounds; ++i) cepTimes.push_back(registerAfresh(cep));
    for (int i = 0; i < allRounds; ++i) allTimes.push_back(registerAfresh(all));
    const double cepMs = median(cepTimes), allMs = median(allTimes);
    std::printf("register postal-code contract: %.3f ms\n", cepMs);
    std::printf("register all contracts: %.3f ms\n", allMs);
    std::printf("ratio register all vs postal-code: %.1f\n", allMs / cepMs);

#ifdef ZEMPO_MODULE_PATH
    std::vector<double> loadTimes;
    char self[4096];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) fail("cannot find its own executable");
    self[n] = '\0';
    for (int i = 0; i < loadRounds; ++i) loadTimes.push_back(loadInChild(self));
    std::printf("load module: %.3f s\n", median(loadTimes) / 1000.0);
#endif
    return 0;
}
