#pragma once
// Writes to a socket whose peer has gone raise SIGPIPE, and its default action ends the whole
// program. The transfer libraries are told to leave signals alone (they cannot change a
// process-wide disposition safely from one thread), so the module blocks SIGPIPE for the
// writing thread instead: the failed write then reports EPIPE as an ordinary error, and the
// signal left pending by it is taken away before the thread's own mask comes back.
#include <pthread.h>

#include <csignal>
#include <ctime>

namespace zempo::net {

class SigpipeGuard {
public:
    SigpipeGuard() {
        sigset_t pendentes;
        sigemptyset(&pendentes);
        sigpending(&pendentes);
        // One already pending before us is not ours to take.
        m_jaPendente = sigismember(&pendentes, SIGPIPE) == 1;
        pthread_sigmask(SIG_BLOCK, &soPipe(), &m_anterior);
    }
    ~SigpipeGuard() {
        if (!m_jaPendente) {
            const timespec zero{0, 0};
            while (sigtimedwait(&soPipe(), nullptr, &zero) == SIGPIPE) {
            }
        }
        pthread_sigmask(SIG_SETMASK, &m_anterior, nullptr);
    }
    SigpipeGuard(const SigpipeGuard&) = delete;
    SigpipeGuard& operator=(const SigpipeGuard&) = delete;

private:
    static const sigset_t& soPipe() {
        static const sigset_t s = [] {
            sigset_t x;
            sigemptyset(&x);
            sigaddset(&x, SIGPIPE);
            return x;
        }();
        return s;
    }
    sigset_t m_anterior{};
    bool m_jaPendente = false;
};

}  // namespace zempo::net
