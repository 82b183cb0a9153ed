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
