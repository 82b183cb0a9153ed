#pragma once
// Tests that need a second process, and threads of one test that wait for each other.
//
// A test that needs a second process runs itself again: the test program with the current
// case alone and ZEMPO_TEST_CHILD naming what the child is to do, so the case's body does the
// child's part when childRole() is set. The child tells the parent how far it has come through
// a pipe and can stop there until the parent kills it: the parent acts on what the child did,
// never on the clock.
#include <sys/types.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace zempo::test {

class ChildProcess {
public:
    // Starts the current test case again with ZEMPO_TEST_CHILD=role and the variables given.
    explicit ChildProcess(const std::string& role,
                          const std::vector<std::pair<std::string, std::string>>& environment = {});
    // Kills a child still running.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // The next word the child reported (reportToParent), waiting for it; empty once the child
    // has ended without reporting more.
    std::string next();
    // Kills the child at once (SIGKILL) and reaps it.
    void kill();
    // Waits for the child's end: its exit status, or -1 when a signal ended it.
    int wait();

private:
    pid_t m_pid = -1;
    int m_reports = -1;  // the read end of the child's reports
    int m_hold = -1;     // kept open and never written: stopHere() waits on its other end
};

// The role this run of the program was started for as a child; empty in the program's own run.
std::string childRole();
// In a child: a word (no line break) for the parent's next().
void reportToParent(const std::string& word);
// In a child: waits here until the parent kills it.
void stopHere();

// How far another thread of a test has come: it reaches stages in order (numbers that only
// grow), the test waits for one.
class Stages {
public:
    void reach(int stage) {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (stage > m_stage) m_stage = stage;
        }
        m_changed.notify_all();
    }
    // Until the thread has reached at least stage; the stage it has reached.
    int waitFor(int stage) {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait(lock, [&] { return m_stage >= stage; });
        return m_stage;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_stage = 0;
};

}  // namespace zempo::test
