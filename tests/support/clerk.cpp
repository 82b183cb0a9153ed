#include "tests/support/clerk.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <vector>

extern char** environ;

namespace zempo::test {

namespace {
[[noreturn]] void failClerk(const std::string& what) {
    throw std::runtime_error(what + ": " + std::strerror(errno));
}
}  // namespace

Clerk::Clerk(const std::string& program, const std::string& file, const std::string& name) {
    // A clerk that died is told by a failed write, not by the signal that would end the test.
    ::signal(SIGPIPE, SIG_IGN);
    int in[2], out[2];
    if (::pipe2(in, O_CLOEXEC) != 0) failClerk("pipe");
    if (::pipe2(out, O_CLOEXEC) != 0) {
        ::close(in[0]);
        ::close(in[1]);
        failClerk("pipe");
    }
    // Everything the child needs is made before fork: after it only the exec (the test
    // process's own connections, if any, are never used in the child).
    std::string arg0 = program, arg1 = file, arg2 = name;
    char* argv[] = {arg0.data(), arg1.data(), arg2.data(), nullptr};
    m_pid = ::fork();
    if (m_pid < 0) failClerk("fork");
    if (m_pid == 0) {
        ::dup2(in[0], 0);
        ::dup2(out[1], 1);
        ::execve(program.c_str(), argv, environ);
        ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    m_input = in[1];
    m_output = out[0];
}

Clerk::~Clerk() {
    if (m_pid > 0) end();
    if (m_output >= 0) ::close(m_output);
}

void Clerk::send(const std::string& command) {
    const std::string line = command + "\n";
    size_t done = 0;
    while (done < line.size()) {
        const ssize_t n = ::write(m_input, line.data() + done, line.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) failClerk("cannot write to the clerk");
        done += static_cast<size_t>(n);
    }
}

std::string Clerk::answer() {
    for (;;) {
        const size_t nl = m_buffer.find('\n');
        if (nl != std::string::npos) {
            std::string line = m_buffer.substr(0, nl);
            m_buffer.erase(0, nl + 1);
            return line;
        }
        char buf[65536];
        const ssize_t n = ::read(m_output, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return {};
        m_buffer.append(buf, static_cast<size_t>(n));
    }
}

int Clerk::end() {
    if (m_pid <= 0) return -1;
    if (m_input >= 0) {
        ::close(m_input);
        m_input = -1;
    }
    int status = 0;
    while (::waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
    }
    m_pid = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace zempo::test
