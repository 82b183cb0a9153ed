#pragma once
// Cuts the bytes a serial port receives into packets. With a start string, bytes before it are
// dropped and the packet begins after it; with none, a packet begins at the first byte. A
// packet ends before the stop string; the start and stop strings are not part of it. Bytes
// that arrive in several reads are joined, and several packets in one read are delivered one
// by one, in order. A packet that grows past the size limit without its stop string is
// dropped, so a device that never sends the terminator cannot fill the memory.
//
// Packets are delivered through onPacket (inside the failure guard), as text read as Latin-1:
// every byte stays one character.
#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

namespace zempo::serial {

class SerialPort;

class DataPacket : public QObject {
    Q_OBJECT
public:
    explicit DataPacket(QObject* parent = nullptr, const QString& name = {});

    // The port whose received bytes are cut (nullptr: none); the buffer starts empty.
    void setPort(SerialPort* port);
    SerialPort* port() const { return m_port; }

    QString startString() const { return m_start; }
    void setStartString(const QString& s);
    QString stopString() const { return m_stop; }
    void setStopString(const QString& s);
    int maxBufferSize() const { return m_max; }
    void setMaxBufferSize(int n) { m_max = n > 0 ? n : 1; }

    // Adds received bytes (the port calls it; tests may too).
    void feed(const QByteArray& bytes);
    // Drops what has been received without its stop string.
    void reset();

    std::function<void(QObject* sender, const QString& packet)> onPacket;

private:
    QPointer<SerialPort> m_port;
    QMetaObject::Connection m_link;
    QString m_start, m_stop;
    QByteArray m_buffer;
    bool m_inPacket = false;
    int m_max = 1024;
};

}  // namespace zempo::serial
