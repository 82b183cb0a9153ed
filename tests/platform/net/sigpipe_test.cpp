// A write to a socket whose peer is gone fails with EPIPE inside the guard instead of ending
// the program, and the thread's signal mask is as it was afterwards, with nothing pending.
#include "platform/net/sigpipe.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace zempo::net {
namespace {

bool bloqueado() {
    sigset_t atual;
    pthread_sigmask(SIG_SETMASK, nullptr, &atual);
    return sigismember(&atual, SIGPIPE) == 1;
}

bool pendente() {
    sigset_t p;
    sigemptyset(&p);
    sigpending(&p);
    return sigismember(&p, SIGPIPE) == 1;
}

TEST(SigpipeGuard, AWriteToAClosedPeerFailsAndLeavesNoSignal) {
    // The default action, which would end this test program, is what the guard must keep away.
    std::signal(SIGPIPE, SIG_DFL);
    int par[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, par), 0);
    ::close(par[1]);
    ASSERT_FALSE(bloqueado());
    {
        const SigpipeGuard guarda;
        EXPECT_TRUE(bloqueado());
        errno = 0;
        EXPECT_EQ(::write(par[0], "x", 1), -1);
        EXPECT_EQ(errno, EPIPE);
        EXPECT_TRUE(pendente());
    }
    EXPECT_FALSE(bloqueado());
    EXPECT_FALSE(pendente());
    ::close(par[0]);
}

TEST(SigpipeGuard, NestedGuardsAndAnOuterBlockAreKept) {
    sigset_t so;
    sigemptyset(&so);
    sigaddset(&so, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &so, nullptr);
    {
        const SigpipeGuard fora;
        { const SigpipeGuard dentro; }
        EXPECT_TRUE(bloqueado());
    }
    EXPECT_TRUE(bloqueado());  // the caller's own block stays
    pthread_sigmask(SIG_UNBLOCK, &so, nullptr);
}

}  // namespace
}  // namespace zempo::net
