/*
 * Connects a port's dataReceived signal to a PacketSplitter and hands the resulting packets to
 * onPacket as text. Received bytes enter through feed, which appends them and then drains the
 * splitter. Changing the port or either string discards a partly received packet, while changing
 * the size limit keeps it.
 */
#include "platform/serial/datapacket.h"

#include "platform/serial/serialport.h"
#include "platform/ui/guard.h"

namespace zempo::serial {

DataPacket::DataPacket(QObject* parent, const QString& name) : QObject(parent) {
    if (!name.isEmpty()) setObjectName(name);
}

void DataPacket::setPort(SerialPort* port) {
    // Without this, bytes from the former port would still be fed in.
    disconnect(m_link);
    m_port = port;
    reset();
    if (port) m_link = connect(port, &SerialPort::dataReceived, this, &DataPacket::feed);
}

void DataPacket::setStartString(const QString& s) {
    m_start = s;
    const QByteArray bytes = s.toLatin1();
    m_split.setStart(std::string(bytes.constData(), size_t(bytes.size())));
}

void DataPacket::setStopString(const QString& s) {
    m_stop = s;
    const QByteArray bytes = s.toLatin1();
    m_split.setStop(std::string(bytes.constData(), size_t(bytes.size())));
}

void DataPacket::setMaxBufferSize(int n) {
    // A negative n would otherwise convert to a huge size_t.
    m_split.setLimit(size_t(n > 0 ? n : 1));
}

void DataPacket::reset() {
    m_split.reset();
}

void DataPacket::feed(const QByteArray& bytes) {
    m_split.append(std::string_view(bytes.constData(), size_t(bytes.size())));
    // A handler may reset the splitter, change its strings or delete this object: each packet
    // is taken only after the previous one was handled.
    QPointer<DataPacket> self(this);
    std::string packet;
    // self is tested first, because m_split is gone once a handler has deleted this object.
    while (self && m_split.next(packet)) {
        const QString text = QString::fromLatin1(packet.data(), qsizetype(packet.size()));
        if (onPacket) ui::guard([&] { onPacket(this, text); }, this);
    }
}

}  // namespace zempo::serial
