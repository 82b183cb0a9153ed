#pragma once
// A pseudo-terminal pair for the serial tests: the test writes into the master side what a
// device would send, and the port under test opens the slave side by its path. The slave's
// line settings are read through the kernel's termios2 call (the rate as a number, also for
// rates without a B-constant). The C library's <termios.h> cannot be included beside this.
#include <asm/termbits.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>

namespace zempo::test {

class PseudoTerminal {
public:
    PseudoTerminal() {
        m_master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (m_master < 0 || grantpt(m_master) != 0 || unlockpt(m_master) != 0) {
            ADD_FAILURE() << "no pseudo-terminal";
            return;
        }
        char name[128] = {};
        if (ptsname_r(m_master, name, sizeof name) == 0) m_slave = QString::fromLocal8Bit(name);
    }
    ~PseudoTerminal() { hangUp(); }
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    // The slave's path, what the port is given as its name.
    const QString& slave() const { return m_slave; }

    // Writes as the device would, in one write.
    void send(const QByteArray& bytes) {
        ASSERT_EQ(::write(m_master, bytes.constData(), size_t(bytes.size())), bytes.size());
    }
    // Writes as a device streaming that many bytes would: whenever the terminal's queue is
    // full, drain() lets the port under test read before the rest goes.
    void stream(const QByteArray& bytes, const std::function<void()>& drain) {
        const int flags = fcntl(m_master, F_GETFL);
        ASSERT_EQ(fcntl(m_master, F_SETFL, flags | O_NONBLOCK), 0);
        qsizetype sent = 0;
        while (sent < bytes.size()) {
            const size_t chunk = size_t(std::min<qsizetype>(bytes.size() - sent, 65536));
            const ssize_t n = ::write(m_master, bytes.constData() + sent, chunk);
            if (n > 0) {
                sent += n;
            } else if (n < 0 && errno != EAGAIN && errno != EINTR) {
                ADD_FAILURE() << "write to the pseudo-terminal: " << std::strerror(errno);
                break;
            } else {
                drain();
            }
        }
        fcntl(m_master, F_SETFL, flags);
        // The last write may have filled the queue: let the port read it, so that the next
        // blocking send() does not wait for a reader that is this very thread.
        drain();
    }
    // Closes the master side: the slave reads end of file or an error.
    void hangUp() {
        if (m_master >= 0) ::close(m_master);
        m_master = -1;
    }

    // The slave's current line settings (through a descriptor of its own).
    termios2 attributes() const {
        termios2 t{};
        const int fd = ::open(m_slave.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_CLOEXEC);
        EXPECT_GE(fd, 0);
        if (fd < 0) return t;
        EXPECT_EQ(ioctl(fd, TCGETS2, &t), 0);
        ::close(fd);
        return t;
    }

private:
    int m_master = -1;
    QString m_slave;
};

// Runs the events of a descriptor that has data (the port's read notifier) until it has none
// left; false when no data came at all. The poll's limit only ends a broken test: data written
// into the master side is readable at once.
inline bool deliverPending(int fd) {
    if (fd < 0) return false;
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 5000) <= 0) return false;
    for (int i = 0; i < 1000; ++i) {
        QCoreApplication::processEvents();
        p = {fd, POLLIN, 0};
        if (poll(&p, 1, 0) <= 0 || (p.revents & POLLIN) == 0) return true;
    }
    return true;
}

}  // namespace zempo::test
