#pragma once
// Cuts the bytes a serial port receives into packets, as PacketSplitter says: with a start
// string, bytes before it are dropped and the packet begins after it; with none, a packet
// begins at the first byte. A packet ends before the stop string; the start and stop strings
// are not part of it. Bytes that arrive in several reads are joined, and several packets in one
// read are delivered one by one, in order. A line longer than the size limit is dropped whole,
// up to and including its stop string (its tail is never delivered as a packet), so a device
// that never sends the terminator can neither fill the memory nor produce an oversized packet;
// without a stop string every read is a packet, dropped when it is longer than the limit.
//
// Packets are delivered through onPacket (inside the failure guard), as text read as Latin-1:
// every byte stays one character.
#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

#include "platform/serial/packetsplitter.h"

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
    int maxBufferSize() const { return int(m_split.limit()); }
    void setMaxBufferSize(int n);

    // Adds received bytes (the port calls it; tests may too).
    void feed(const QByteArray& bytes);
    // Drops what has been received without its stop string.
    void reset();

    std::function<void(QObject* sender, const QString& packet)> onPacket;

private:
    QPointer<SerialPort> m_port;
    QMetaObject::Connection m_link;
    QString m_start, m_stop;
    PacketSplitter m_split;
};

}  // namespace zempo::serial
