#include "platform/serial/datapacket.h"

#include "platform/serial/serialport.h"
#include "platform/ui/guard.h"

namespace zempo::serial {

DataPacket::DataPacket(QObject* parent, const QString& name) : QObject(parent) {
    if (!name.isEmpty()) setObjectName(name);
}

void DataPacket::setPort(SerialPort* port) {
    disconnect(m_link);
    m_port = port;
    reset();
    if (port) m_link = connect(port, &SerialPort::dataReceived, this, &DataPacket::feed);
}

void DataPacket::setStartString(const QString& s) {
    m_start = s;
    reset();
}

void DataPacket::setStopString(const QString& s) {
    m_stop = s;
    reset();
}

void DataPacket::reset() {
    m_buffer.clear();
    m_inPacket = false;
}

void DataPacket::feed(const QByteArray& bytes) {
    const QByteArray start = m_start.toLatin1();
    const QByteArray stop = m_stop.toLatin1();
    m_buffer += bytes;
    QPointer<DataPacket> self(this);
    while (self) {
        if (!m_inPacket) {
            if (start.isEmpty()) {
                m_inPacket = true;
            } else {
                const qsizetype at = m_buffer.indexOf(start);
                if (at < 0) {
                    // Keep only what could still begin the start string.
                    m_buffer =
                        m_buffer.right(std::min<qsizetype>(m_buffer.size(), start.size() - 1));
                    return;
                }
                m_buffer.remove(0, at + start.size());
                m_inPacket = true;
            }
        }
        if (stop.isEmpty()) {
            // Without a stop string every read is a packet.
            if (m_buffer.isEmpty()) return;
            const QString packet = QString::fromLatin1(m_buffer);
            reset();
            if (onPacket) ui::guard([&] { onPacket(this, packet); }, this);
            return;
        }
        const qsizetype end = m_buffer.indexOf(stop);
        if (end < 0) {
            if (m_buffer.size() > m_max) reset();
            return;
        }
        const QString packet = QString::fromLatin1(m_buffer.left(end));
        m_buffer.remove(0, end + stop.size());
        m_inPacket = false;
        if (packet.size() > m_max) continue;
        if (onPacket) ui::guard([&] { onPacket(this, packet); }, this);
    }
}

}  // namespace zempo::serial
