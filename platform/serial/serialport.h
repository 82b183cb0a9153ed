#pragma once
// A serial port on the POSIX terminal interface, read on the user-interface thread.
//
// The port keeps its settings between uses: a setting changed while the port is closed takes
// effect at the next open, one changed while it is open is applied at once (a failure there
// closes the port). Names: "COMn" (any case, n from 1) is /dev/ttyS(n-1); any other name must be
// a path that resolves under /dev and opens as a terminal. The device is opened without
// becoming the controlling terminal and is never created.
//
// The rate, data bits, stop bits, parity and flow control go through the kernel's termios2
// call, so rates without a B-constant (14400) work where the driver takes them, and mark and
// space parity use CMSPAR. A setting the device cannot take fails the open with a PortError:
// 1.5 stop bits (no such setting on this system), a rate the driver answers with another one.
// DTR is dropped at open; a device without modem lines (a pseudo-terminal) refuses that and is
// used all the same.
//
// Received bytes are read when the descriptor is readable (a socket notifier on the thread that
// owns the port) and handed on through dataReceived; a hang-up or read error closes the port.
#include <QByteArray>
#include <QObject>
#include <QString>
#include <stdexcept>
#include <vector>

class QSocketNotifier;

namespace zempo::serial {

enum class StopBits { One, OneAndHalf, Two };
enum class Parity { None, Odd, Even, Mark, Space };
enum class FlowControl { None, Hardware, Software };

struct Settings {
    QString port = "COM2";
    int baudRate = 9600;
    int dataBits = 8;
    StopBits stopBits = StopBits::One;
    Parity parity = Parity::None;
    // Hardware: output waits for CTS and RTS follows the input buffer (RTS handshake).
    FlowControl flowControl = FlowControl::Hardware;

    bool operator==(const Settings&) const = default;
};

// The rates the set-up dialog offers.
const std::vector<int>& standardBaudRates();

class PortError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The terminal control bits (character size, parity, stop bits, RTS/CTS) the settings ask for,
// as the port applies them; throws PortError for a setting that has none (1.5 stop bits, data
// bits outside 5 to 8). Seen here because a pseudo-terminal keeps only some of them.
unsigned controlFlagsFor(const Settings& s);

class SerialPort : public QObject {
    Q_OBJECT
public:
    explicit SerialPort(QObject* parent = nullptr, const QString& name = {});
    ~SerialPort() override;  // closes the port

    const Settings& settings() const { return m_settings; }
    void setSettings(const Settings& s);
    void setPort(const QString& name);
    void setBaudRate(int rate);
    void setDataBits(int bits);
    void setStopBits(StopBits s);
    void setParity(Parity p);
    void setFlowControl(FlowControl f);

    // Opens the device and applies the settings; throws PortError (the port stays closed).
    // Opening an open port reopens it.
    void open();
    void close();
    bool connected() const { return m_fd >= 0; }
    // The device path of the open port (empty when closed).
    QString devicePath() const { return m_path; }
    // The descriptor of the open port (-1 when closed); for the set-up and the tests.
    int handle() const { return m_fd; }

    // The device path a port name stands for; throws PortError for a name that is not a port.
    static QString devicePathFor(const QString& name);

    // Most bytes read in one readiness event (the rest waits for the next one).
    static constexpr int kReadChunk = 4096;

signals:
    void connectionChanged(bool connected);
    void dataReceived(const QByteArray& bytes);

private:
    template <class T>
    void change(T Settings::*field, T value);
    void apply();
    void readAvailable();

    Settings m_settings;
    int m_fd = -1;
    QString m_path;
    QSocketNotifier* m_notifier = nullptr;
};

}  // namespace zempo::serial
