/*
 * Reads zip archives held whole in memory. The end record leads to the central directory, whose
 * entries give the name, method, sizes and offset of each member; from the offset the local header
 * is skipped and the data returned as stored or inflated. Nothing is kept between calls, so each
 * call reads the file again.
 */
#include "tests/support/zipread.h"

#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace zempo::test {

namespace {

struct Entry {
    std::string name;
    uint16_t method = 0;
    uint32_t compressed = 0;
    uint32_t size = 0;
    uint32_t offset = 0;
};

// Zip numbers are little-endian: bytes 34 12 read as 0x1234. The unsigned casts stop bytes above
// 0x7F from spreading their sign, and at() throws std::out_of_range past the end of a cut file.
uint16_t u16(const std::string& b, size_t at) {
    return static_cast<uint16_t>(static_cast<unsigned char>(b.at(at)) |
                                 static_cast<unsigned char>(b.at(at + 1)) << 8);
}
uint32_t u32(const std::string& b, size_t at) {
    return static_cast<uint32_t>(u16(b, at)) | static_cast<uint32_t>(u16(b, at + 2)) << 16;
}

std::string readAll(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    if (!f) throw std::runtime_error("cannot open " + path);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

std::vector<Entry> directory(const std::string& b) {
    // Searched from the back, since the record closes the file and the same four bytes may turn up
    // inside a member's data.
    size_t eocd = b.rfind(std::string("PK\x05\x06", 4));
    if (eocd == std::string::npos) throw std::runtime_error("not a zip file");
    uint16_t count = u16(b, eocd + 10);
    size_t at = u32(b, eocd + 16);
    std::vector<Entry> out;
    for (uint16_t i = 0; i < count; ++i) {
        if (u32(b, at) != 0x02014b50) throw std::runtime_error("bad central directory");
        Entry e;
        e.method = u16(b, at + 10);
        e.compressed = u32(b, at + 20);
        e.size = u32(b, at + 24);
        uint16_t nameLen = u16(b, at + 28), extra = u16(b, at + 30), comment = u16(b, at + 32);
        e.offset = u32(b, at + 42);
        e.name = b.substr(at + 46, nameLen);
        out.push_back(e);
        // An entry is 46 fixed bytes and three parts of variable length; leaving one out would
        // miss the next signature.
        at += 46 + nameLen + extra + comment;
    }
    return out;
}

std::string inflateRaw(const std::string& data, size_t size) {
    z_stream s;
    std::memset(&s, 0, sizeof s);
    // Negative window bits: the raw deflate data of a zip member, without zlib's header.
    if (inflateInit2(&s, -15) != Z_OK) throw std::runtime_error("inflateInit failed");
    std::string out(size, '\0');
    s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    s.avail_in = static_cast<uInt>(data.size());
    s.next_out = reinterpret_cast<Bytef*>(out.data());
    s.avail_out = static_cast<uInt>(out.size());
    // The buffer has the size the directory states and one call must finish the stream, so cut
    // data or too small a size ends in the error below. The state is freed before that check, on
    // both paths.
    int rc = inflate(&s, Z_FINISH);
    inflateEnd(&s);
    if (rc != Z_STREAM_END) throw std::runtime_error("inflate failed");
    return out;
}

}  // namespace

std::vector<std::string> zipMembers(const std::string& zipPath) {
    std::vector<std::string> out;
    for (const Entry& e : directory(readAll(zipPath))) out.push_back(e.name);
    return out;
}

std::string zipMember(const std::string& zipPath, const std::string& member) {
    std::string b = readAll(zipPath);
    for (const Entry& e : directory(b)) {
        if (e.name != member) continue;
        size_t at = e.offset;
        if (u32(b, at) != 0x04034b50) throw std::runtime_error("bad local header");
        // The name and extra lengths come from the local header, because its extra field may
        // differ from the directory's. The compressed size comes from the directory, because a
        // local header may leave it zero.
        size_t data = at + 30 + u16(b, at + 26) + u16(b, at + 28);
        std::string raw = b.substr(data, e.compressed);
        if (e.method == 0) return raw;
        if (e.method == 8) return inflateRaw(raw, e.size);
        throw std::runtime_error("unknown zip method");
    }
    throw std::runtime_error("no member " + member);
}

}  // namespace zempo::test
