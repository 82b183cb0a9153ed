#include "platform/serial/serialport.h"

// The kernel's own termios definitions (termios2, BOTHER, CMSPAR); the C library's <termios.h>
// cannot be included beside them and is not used anywhere in this layer.
#include <asm/termbits.h>
#include <errno.h>
#include <fcntl.h>
#include <stdlib.h>
#include <string.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QRegularExpression>
#include <QSocketNotifier>
#include <utility>

namespace zempo::serial {

namespace {

QString systemError(const QString& what, int err) {
    return what + ": " + QString::fromLocal8Bit(strerror(err));
}

// The B-constant of a rate that has one; 0 otherwise (the rate then goes through BOTHER).
unsigned constantFor(int rate) {
    switch (rate) {
        case 50:
            return B50;
        case 75:
            return B75;
        case 110:
            return B110;
        case 134:
            return B134;
        case 150:
            return B150;
        case 200:
            return B200;
        case 300:
            return B300;
        case 600:
            return B600;
        case 1200:
            return B1200;
        case 1800:
            return B1800;
        case 2400:
            return B2400;
        case 4800:
            return B4800;
        case 9600:
            return B9600;
        case 19200:
            return B19200;
        case 38400:
            return B38400;
        case 57600:
            return B57600;
        case 115200:
            return B115200;
        case 230400:
            return B230400;
        default:
            return 0;
    }
}

}  // namespace

const std::vector<int>& standardBaudRates() {
    static const std::vector<int> r = {110,   300,   600,   1200,  2400,  4800,  9600,
                                       14400, 19200, 38400, 56000, 57600, 115200};
    return r;
}

SerialPort::SerialPort(QObject* parent, const QString& name) : QObject(parent) {
    if (!name.isEmpty()) setObjectName(name);
}

SerialPort::~SerialPort() {
    // No signal from a port being destroyed: its listeners may be going too.
    blockSignals(true);
    close();
}

void SerialPort::setSettings(const Settings& s) {
    const bool reopen = connected() && s.port != m_settings.port;
    m_settings = s;
    if (reopen) {
        open();
    } else if (connected()) {
        try {
            apply();
        } catch (...) {
            close();
            throw;
        }
    }
}
// One setting changed, the others kept; applied as a whole like any other change.
template <class T>
void SerialPort::change(T Settings::*field, T value) {
    Settings s = m_settings;
    s.*field = std::move(value);
    setSettings(s);
}
void SerialPort::setPort(const QString& name) {
    change(&Settings::port, name);
}
void SerialPort::setBaudRate(int rate) {
    change(&Settings::baudRate, rate);
}
void SerialPort::setDataBits(int bits) {
    change(&Settings::dataBits, bits);
}
void SerialPort::setStopBits(StopBits b) {
    change(&Settings::stopBits, b);
}
void SerialPort::setParity(Parity p) {
    change(&Settings::parity, p);
}
void SerialPort::setFlowControl(FlowControl f) {
    change(&Settings::flowControl, f);
}

QString SerialPort::devicePathFor(const QString& name) {
    const QString n = name.trimmed();
    static const QRegularExpression com("^COM([1-9][0-9]{0,2})$",
                                        QRegularExpression::CaseInsensitiveOption);
    const auto m = com.match(n);
    if (m.hasMatch()) return "/dev/ttyS" + QString::number(m.captured(1).toInt() - 1);
    if (n.isEmpty()) throw PortError("no serial port given");
    // Any other name must be a device under /dev, links resolved ("/dev/../etc" is not).
    char* real = realpath(n.toLocal8Bit().constData(), nullptr);
    if (!real) throw PortError(systemError("serial port " + n, errno).toStdString());
    const QString path = QString::fromLocal8Bit(real);
    free(real);
    if (!path.startsWith("/dev/"))
        throw PortError(("serial port " + n + " is not a device under /dev").toStdString());
    return path;
}

void SerialPort::open() {
    close();
    const QString path = devicePathFor(m_settings.port);
    struct stat st {};
    if (::stat(path.toLocal8Bit().constData(), &st) != 0)
        throw PortError(systemError("serial port " + path, errno).toStdString());
    if (!S_ISCHR(st.st_mode))
        throw PortError(("serial port " + path + " is not a character device").toStdString());
    // No O_CREAT: a missing device is an error, never a new file.
    const int fd =
        ::open(path.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) throw PortError(systemError("serial port " + path, errno).toStdString());
    if (!isatty(fd)) {
        ::close(fd);
        throw PortError(("serial port " + path + " is not a terminal").toStdString());
    }
    m_fd = fd;
    m_path = path;
    try {
        apply();
        // DTR off; a device without modem lines refuses the request, which changes nothing.
        int dtr = TIOCM_DTR;
        if (ioctl(m_fd, TIOCMBIC, &dtr) != 0 && errno != ENOTTY && errno != EINVAL &&
            errno != ENOTSUP && errno != EIO)
            throw PortError(systemError("serial port " + path + ": DTR", errno).toStdString());
        ioctl(m_fd, TCFLSH, TCIFLUSH);
    } catch (...) {
        ::close(m_fd);
        m_fd = -1;
        m_path.clear();
        throw;
    }
    m_notifier = new QSocketNotifier(m_fd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] { readAvailable(); });
    emit connectionChanged(true);
}

unsigned controlFlagsFor(const Settings& s) {
    if (s.stopBits == StopBits::OneAndHalf)
        throw PortError("1.5 stop bits are not available on this system");
    if (s.dataBits < 5 || s.dataBits > 8)
        throw PortError(("invalid data bits: " + QString::number(s.dataBits)).toStdString());
    static const unsigned sizes[] = {CS5, CS6, CS7, CS8};
    unsigned f = sizes[s.dataBits - 5];
    if (s.stopBits == StopBits::Two) f |= CSTOPB;
    switch (s.parity) {
        case Parity::None:
            break;
        case Parity::Even:
            f |= PARENB;
            break;
        case Parity::Odd:
            f |= PARENB | PARODD;
            break;
        case Parity::Mark:
            f |= PARENB | CMSPAR | PARODD;
            break;
        case Parity::Space:
            f |= PARENB | CMSPAR;
            break;
    }
    if (s.flowControl == FlowControl::Hardware) f |= CRTSCTS;
    return f;
}

void SerialPort::apply() {
    const Settings& s = m_settings;
    const unsigned control = controlFlagsFor(s);
    if (s.baudRate <= 0)
        throw PortError(("invalid baud rate: " + QString::number(s.baudRate)).toStdString());
    termios2 t{};
    if (ioctl(m_fd, TCGETS2, &t) != 0)
        throw PortError(systemError("serial port " + m_path, errno).toStdString());
    // Raw bytes in and out: no echo, no line editing, no translation of CR and LF.
    t.c_iflag &=
        ~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF | IXANY | INPCK);
    t.c_oflag &= ~OPOST;
    t.c_lflag &= ~(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    t.c_cflag &=
        ~(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS | CBAUD | (CBAUD << IBSHIFT));
    t.c_cflag |= CREAD | CLOCAL | control;
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
    if (s.flowControl == FlowControl::Software) t.c_iflag |= IXON | IXOFF;
    const unsigned code = constantFor(s.baudRate);
    t.c_cflag |= code ? code : BOTHER;
    t.c_ispeed = t.c_ospeed = unsigned(s.baudRate);
    if (ioctl(m_fd, TCSETS2, &t) != 0)
        throw PortError(systemError("serial port " + m_path + ": settings", errno).toStdString());
    // A driver that cannot take the rate answers with another one.
    termios2 back{};
    if (ioctl(m_fd, TCGETS2, &back) != 0)
        throw PortError(systemError("serial port " + m_path, errno).toStdString());
    if (back.c_ospeed != unsigned(s.baudRate))
        throw PortError(
            ("serial port " + m_path + " does not take " + QString::number(s.baudRate) + " baud")
                .toStdString());
}

void SerialPort::readAvailable() {
    if (m_fd < 0) return;
    char buffer[kReadChunk];
    const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
    if (n > 0) {
        emit dataReceived(QByteArray(buffer, int(n)));
        return;
    }
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return;
    // End of file or a read error (the device went away, the other side hung up).
    close();
}

void SerialPort::close() {
    if (m_notifier) {
        // It may be the notifier whose event is running: deleted once that has returned.
        m_notifier->setEnabled(false);
        m_notifier->deleteLater();
        m_notifier = nullptr;
    }
    if (m_fd >= 0) ::close(m_fd);
    const bool was = m_fd >= 0;
    m_fd = -1;
    m_path.clear();
    if (was) emit connectionChanged(false);
}

}  // namespace zempo::serial
