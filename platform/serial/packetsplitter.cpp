#include "platform/serial/packetsplitter.h"

#include <algorithm>
#include <utility>

namespace zempo::serial {

void PacketSplitter::setStart(std::string s) {
    m_start = std::move(s);
    reset();
}

void PacketSplitter::setStop(std::string s) {
    m_stop = std::move(s);
    reset();
}

void PacketSplitter::reset() {
    m_buffer.clear();
    m_inPacket = false;
    m_dropping = false;
}

void PacketSplitter::keepTail(size_t n) {
    if (m_buffer.size() > n) m_buffer.erase(0, m_buffer.size() - n);
}

void PacketSplitter::append(std::string_view bytes) {
    m_buffer.append(bytes.data(), bytes.size());
}

bool PacketSplitter::next(std::string& packet) {
    for (;;) {
        if (m_dropping) {
            const size_t end = m_buffer.find(m_stop);
            if (end == std::string::npos) {
                // Only what could still begin the stop string is kept.
                keepTail(m_stop.size() - 1);
                return false;
            }
            m_buffer.erase(0, end + m_stop.size());
            m_dropping = false;
            m_inPacket = false;
        }
        if (!m_inPacket) {
            if (!m_start.empty()) {
                const size_t at = m_buffer.find(m_start);
                if (at == std::string::npos) {
                    keepTail(m_start.size() - 1);
                    return false;
                }
                m_buffer.erase(0, at + m_start.size());
            }
            m_inPacket = true;
        }
        if (m_stop.empty()) {
            // Without a stop string what came is the packet.
            if (m_buffer.empty()) return false;
            const bool fits = m_buffer.size() <= m_limit;
            if (fits) packet = std::move(m_buffer);
            reset();
            return fits;
        }
        const size_t end = m_buffer.find(m_stop);
        if (end == std::string::npos) {
            // The buffer may hold a packet of the limit's size and the stop string's beginning;
            // beyond that the line is too long, whatever comes.
            if (m_buffer.size() <= m_limit + m_stop.size() - 1) return false;
            m_dropping = true;
            continue;
        }
        const bool fits = end <= m_limit;
        if (fits) packet.assign(m_buffer, 0, end);
        m_buffer.erase(0, end + m_stop.size());
        m_inPacket = false;
        if (fits) return true;
    }
}

}  // namespace zempo::serial
