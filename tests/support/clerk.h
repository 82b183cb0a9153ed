#pragma once
// A clerk's process on a database file, for the tests that run several processes on one file:
// the program zempo_test_clerk (tests/support/clerk/main.cpp), started with fork and exec and
// driven one command a line through its standard input; each command is answered with one line
// on its standard output. The test waits on the answers, never on the clock.
#include <sys/types.h>

#include <string>

namespace zempo::test {

class Clerk {
public:
    // Starts program (the path of zempo_test_clerk) on file; name tells its rows from others'.
    Clerk(const std::string& program, const std::string& file, const std::string& name);
    // Ends a clerk still running (its input closed, then waited for).
    ~Clerk();
    Clerk(const Clerk&) = delete;
    Clerk& operator=(const Clerk&) = delete;

    // Sends a command without waiting for its answer (two clerks work at once).
    void send(const std::string& command);
    // The next answer, waiting for it; empty once the process has ended.
    std::string answer();
    std::string ask(const std::string& command) {
        send(command);
        return answer();
    }
    // Closes the clerk's input and waits for its end, every connection of it closed: its exit
    // status, or -1 when a signal ended it.
    int end();
    pid_t pid() const { return m_pid; }

private:
    pid_t m_pid = -1;
    int m_input = -1;   // the write end of the clerk's standard input
    int m_output = -1;  // the read end of its standard output
    std::string m_buffer;
};

}  // namespace zempo::test
