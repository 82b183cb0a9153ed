#pragma once
// Internal: the compact row store of a query. Each row is one byte run: the column count, then
// per column a tag byte and its payload (integers as zigzag varints, floats and dates as 8
// bytes, text and blobs as a varint length and the bytes). Rows live in an arena of large
// chunks, so a 200,000-row result costs little more than its data.
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/value.h"

namespace zempo::db::detail {

enum Tag : uint8_t { TagNull = 0, TagInt = 1, TagFloat = 2, TagText = 3, TagDate = 4, TagBlob = 5 };

// A decoded column without copying: text and blob bytes point into the row (or the value).
struct ValueRef {
    Value::Kind kind = Value::Kind::Null;
    int64_t i = 0;
    double f = 0;  // float or date days
    std::string_view bytes;

    bool isNull() const { return kind == Value::Kind::Null; }
    Value toValue() const;
    static ValueRef of(const Value& v);
};

// Storage comes in chunks of one size, kept for reuse when a dataset closes (up to a bound),
// so that a query opened again does not pay for fresh pages each time.
constexpr size_t kChunkBytes = 256 * 1024;
std::unique_ptr<char[]> acquireChunk();
void releaseChunk(std::unique_ptr<char[]> chunk);

class Arena {
public:
    Arena() = default;
    ~Arena() { clear(); }
    Arena(const Arena&) = delete;
    Arena& operator=(const Arena&) = delete;

    char* allocate(size_t n);
    void clear();
    size_t bytesUsed() const { return m_used; }
    size_t bytesReserved() const { return m_reserved; }

private:
    std::vector<std::unique_ptr<char[]>> m_chunks;  // kChunkBytes each
    std::vector<std::unique_ptr<char[]>> m_large;   // one large row each
    char* m_pos = nullptr;
    size_t m_left = 0;
    size_t m_used = 0;
    size_t m_reserved = 0;
};

// Encoding.
void appendVarint(std::string& out, uint64_t v);
void appendValue(std::string& out, const Value& v);
inline void appendColumnCount(std::string& out, size_t n) {
    appendVarint(out, n);
}
inline uint64_t readVarint(const char*& p) {
    uint64_t v = 0;
    int shift = 0;
    while (true) {
        const auto b = static_cast<uint8_t>(*p++);
        v |= static_cast<uint64_t>(b & 0x7f) << shift;
        if (!(b & 0x80)) return v;
        shift += 7;
    }
}

// Decoding.
inline const char* skipValue(const char* p) {
    switch (static_cast<uint8_t>(*p++)) {
        case TagInt:
            while (static_cast<uint8_t>(*p++) & 0x80) {
            }
            return p;
        case TagFloat:
        case TagDate:
            return p + 8;
        case TagText:
        case TagBlob: {
            const uint64_t n = readVarint(p);
            return p + n;
        }
        default:
            return p;
    }
}

inline ValueRef readValue(const char* p) {
    ValueRef r;
    const auto tag = static_cast<uint8_t>(*p++);
    switch (tag) {
        case TagInt: {
            const uint64_t z = readVarint(p);
            r.kind = Value::Kind::Integer;
            r.i = static_cast<int64_t>(z >> 1) ^ -static_cast<int64_t>(z & 1);
            break;
        }
        case TagFloat:
            r.kind = Value::Kind::Float;
            std::memcpy(&r.f, p, 8);
            break;
        case TagDate:
            r.kind = Value::Kind::Date;
            std::memcpy(&r.f, p, 8);
            break;
        case TagText:
        case TagBlob: {
            const uint64_t n = readVarint(p);
            r.kind = tag == TagText ? Value::Kind::Text : Value::Kind::Blob;
            r.bytes = std::string_view(p, static_cast<size_t>(n));
            break;
        }
        default:
            break;
    }
    return r;
}
// Number of columns stored in a row and the pointer to its first column.
inline size_t rowColumns(const char*& p) {
    return static_cast<size_t>(readVarint(p));
}
// Column i of a row (Null beyond the stored columns).
ValueRef rowValue(const char* row, size_t i);

// A list of records (trivially copyable) in pooled chunks: no reallocation while a result is
// read, positional insert and erase for the cursor's edits.
template <typename T>
class ChunkedList {
public:
    static constexpr size_t kPerChunk = kChunkBytes / sizeof(T);

    ChunkedList() = default;
    ~ChunkedList() { clear(); }
    ChunkedList(const ChunkedList&) = delete;
    ChunkedList& operator=(const ChunkedList&) = delete;

    size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    T& operator[](size_t i) { return chunk(i / kPerChunk)[i % kPerChunk]; }
    const T& operator[](size_t i) const {
        return const_cast<ChunkedList*>(this)->chunk(i / kPerChunk)[i % kPerChunk];
    }
    void push_back(const T& v) {
        if (m_size == m_chunks.size() * kPerChunk) m_chunks.push_back(acquireChunk());
        ++m_size;
        (*this)[m_size - 1] = v;
    }
    void insert(size_t pos, const T& v) {
        push_back(v);
        for (size_t i = m_size - 1; i > pos; --i) (*this)[i] = (*this)[i - 1];
        (*this)[pos] = v;
    }
    void erase(size_t pos) {
        for (size_t i = pos; i + 1 < m_size; ++i) (*this)[i] = (*this)[i + 1];
        --m_size;
        if (m_size + kPerChunk <= m_chunks.size() * kPerChunk) {
            releaseChunk(std::move(m_chunks.back()));
            m_chunks.pop_back();
        }
    }
    void clear() {
        for (auto& c : m_chunks) releaseChunk(std::move(c));
        m_chunks.clear();
        m_size = 0;
    }
    void assign(const std::vector<T>& v) {
        clear();
        for (const T& x : v) push_back(x);
    }
    size_t bytesReserved() const { return m_chunks.size() * kChunkBytes; }

private:
    T* chunk(size_t c) { return reinterpret_cast<T*>(m_chunks[c].get()); }
    std::vector<std::unique_ptr<char[]>> m_chunks;
    size_t m_size = 0;
};

// Encodes values[0..n) as a row of `columns` columns (Null beyond n) straight into the arena.
const char* storeValues(Arena& arena, const Value* values, size_t n, size_t columns);
// The same from decoded views (bytes copied into the arena).
const char* storeRefs(Arena& arena, const ValueRef* values, size_t n, size_t columns);

// Stores an encoded row in the arena and returns it.
const char* storeRow(Arena& arena, const std::string& encoded);

}  // namespace zempo::db::detail
