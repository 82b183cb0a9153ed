#pragma once
// The cutting of received bytes into packets, apart from the port and Qt, so that it can be
// tried on any bytes by itself (DataPacket is its face on a serial port).
//
// With a start string, bytes before it are dropped and a packet begins after it; with none, a
// packet begins at the first byte. A packet ends before the stop string; neither string is
// part of it. Bytes appended in several pieces are joined, and several packets in one piece
// come out one by one, in order.
//
// The size limit bounds both memory and packets: a line (what lies between a packet's
// beginning and its stop string) longer than the limit is dropped whole, up to and including
// its stop string, so its tail never comes out as a packet of its own; a device that never
// sends the stop string costs at most the limit plus the stop string's length. Without a stop
// string, what was appended since the last packet is one packet, dropped when it is longer than
// the limit. No packet is ever longer than the limit.
#include <cstddef>
#include <string>
#include <string_view>

namespace zempo::serial {

class PacketSplitter {
public:
    const std::string& start() const { return m_start; }
    void setStart(std::string s);
    const std::string& stop() const { return m_stop; }
    void setStop(std::string s);
    size_t limit() const { return m_limit; }
    // At least 1.
    void setLimit(size_t n) { m_limit = n > 0 ? n : 1; }

    void append(std::string_view bytes);
    // The next complete packet; false when there is none (yet).
    bool next(std::string& packet);
    // Drops what has been received without its stop string.
    void reset();

private:
    // Keeps only the last n bytes of the buffer.
    void keepTail(size_t n);

    std::string m_start, m_stop;
    std::string m_buffer;
    size_t m_limit = 1024;
    bool m_inPacket = false;
    // A line past the limit is being dropped, up to its stop string.
    bool m_dropping = false;
};

}  // namespace zempo::serial
