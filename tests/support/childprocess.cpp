/*
 * Runs the current test case a second time in a child process and lets the two sides keep in step
 * through two pipes. The constructor forks and executes the same program with a filter for that
 * one case, and passes the role and the pipe descriptors in environment variables. In the child,
 * childRole(), reportToParent() and stopHere() read those variables back. Words then flow from
 * reportToParent() to next(), and the hold pipe carries no data: only its closing means something.
 */
#include "tests/support/childprocess.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

extern char** environ;

namespace zempo::test {

namespace {

constexpr const char* kRole = "ZEMPO_TEST_CHILD";
constexpr const char* kReportFd = "ZEMPO_TEST_CHILD_REPORT_FD";
constexpr const char* kHoldFd = "ZEMPO_TEST_CHILD_HOLD_FD";

[[noreturn]] void fail(const std::string& what) {
    throw std::runtime_error(what + ": " + std::strerror(errno));
}

std::string programPath() {
    char path[4096];
    // readlink() adds no terminating zero, so the string is built from the length it returns.
    const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) fail("cannot find the test program");
    return std::string(path, static_cast<size_t>(n));
}

int descriptor(const char* variable) {
    const char* v = std::getenv(variable);
    if (!v) throw std::logic_error(std::string(variable) + " is not set: not a child run");
    return std::atoi(v);
}

}  // namespace

ChildProcess::ChildProcess(const std::string& role,
                           const std::vector<std::pair<std::string, std::string>>& environment) {
    // Close-on-exec keeps the child from holding the parent's ends after the exec. With its own
    // copy of the hold pipe's write end open, stopHere() would never see the parent go.
    int reports[2], hold[2];
    if (::pipe2(reports, O_CLOEXEC) != 0) fail("pipe");
    if (::pipe2(hold, O_CLOEXEC) != 0) {
        ::close(reports[0]);
        ::close(reports[1]);
        fail("pipe");
    }
    // Must run inside a test case: the filter is built from its suite and name.
    const ::testing::TestInfo* t = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string program = programPath();
    const std::string filter =
        std::string("--gtest_filter=") + t->test_suite_name() + "." + t->name();
    // Everything the child needs is made before fork: after it only exec.
    std::vector<std::string> variables;
    // Drops inherited entries that are set anew below, so that getenv() in the child cannot find
    // an old value first. For "TZ=UTC" the name compared is "TZ".
    auto overridden = [&](const std::string& entry) {
        const std::string name = entry.substr(0, entry.find('='));
        if (name == kRole || name == kReportFd || name == kHoldFd) return true;
        for (const auto& [n, v] : environment)
            if (n == name) return true;
        return false;
    };
    for (char** e = environ; *e; ++e)
        if (!overridden(*e)) variables.emplace_back(*e);
    variables.push_back(std::string(kRole) + "=" + role);
    variables.push_back(std::string(kReportFd) + "=" + std::to_string(reports[1]));
    variables.push_back(std::string(kHoldFd) + "=" + std::to_string(hold[0]));
    for (const auto& [n, v] : environment) variables.push_back(n + "=" + v);
    std::vector<char*> envp;
    for (std::string& v : variables) envp.push_back(v.data());
    envp.push_back(nullptr);
    std::string arg0 = program, arg1 = filter;
    char* argv[] = {arg0.data(), arg1.data(), nullptr};

    m_pid = ::fork();
    if (m_pid < 0) fail("fork");
    if (m_pid == 0) {
        // The child's ends of the pipes survive the exec.
        ::fcntl(reports[1], F_SETFD, 0);
        ::fcntl(hold[0], F_SETFD, 0);
        ::execve(program.c_str(), argv, envp.data());
        ::_exit(127);
    }
    ::close(reports[1]);
    ::close(hold[0]);
    m_reports = reports[0];
    m_hold = hold[1];
}

ChildProcess::~ChildProcess() {
    // The kill comes before the hold pipe is closed; the other way round, a child in stopHere()
    // could wake and exit by itself.
    if (m_pid > 0) kill();
    if (m_reports >= 0) ::close(m_reports);
    if (m_hold >= 0) ::close(m_hold);
}

std::string ChildProcess::next() {
    std::string word;
    char c = 0;
    for (;;) {
        // Reads one byte at a time, so nothing after the line break is taken from the pipe and no
        // buffer has to be kept between calls.
        const ssize_t n = ::read(m_reports, &c, 1);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0 || c == '\n') return word;
        word += c;
    }
}

void ChildProcess::kill() {
    if (m_pid <= 0) return;
    ::kill(m_pid, SIGKILL);
    wait();
}

int ChildProcess::wait() {
    if (m_pid <= 0) return -1;
    int status = 0;
    while (::waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
    }
    // Forgets the reaped process, so a later kill() cannot signal another one that has been given
    // the same number.
    m_pid = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string childRole() {
    const char* role = std::getenv(kRole);
    return role ? role : "";
}

void reportToParent(const std::string& word) {
    const std::string line = word + "\n";
    const int fd = descriptor(kReportFd);
    size_t done = 0;
    while (done < line.size()) {
        const ssize_t n = ::write(fd, line.data() + done, line.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) fail("cannot report to the parent");
        done += static_cast<size_t>(n);
    }
}

void stopHere() {
    const int fd = descriptor(kHoldFd);
    char c = 0;
    // The parent never writes: this returns only if the parent has gone.
    while (::read(fd, &c, 1) < 0 && errno == EINTR) {
    }
    ::_exit(1);
}

}  // namespace zempo::test
