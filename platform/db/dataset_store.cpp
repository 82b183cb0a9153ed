/*
 * Packs rows of values into compact byte sequences held in an arena and reads single columns back.
 * A row is a column count followed by tagged values: integers as variable-length numbers, floats
 * and dates as eight raw bytes, text and blobs with their length in front. storeRefs and
 * storeValues measure a row, allocate it once and write it; appendVarint and appendValue produce
 * the same encoding in a string, which storeRow copies in. Rows are not freed singly: clearing the
 * arena drops them together and offers its chunks to a pool shared by the process.
 */
#include "platform/db/dataset_store.h"

#include <mutex>

namespace zempo::db::detail {

Value ValueRef::toValue() const {
    switch (kind) {
        case Value::Kind::Null:
            return Value();
        case Value::Kind::Integer:
            return Value(static_cast<long long>(i));
        case Value::Kind::Float:
            return Value(f);
        case Value::Kind::Text:
            return Value(bytes);
        case Value::Kind::Date:
            return Value::date(f);
        case Value::Kind::Blob:
            return Value(Blob(reinterpret_cast<const unsigned char*>(bytes.data()),
                              reinterpret_cast<const unsigned char*>(bytes.data()) + bytes.size()));
    }
    return Value();
}

// For text and blobs the result only points into v, so v must outlive it and stay unchanged. A
// date shares the field f with floats, and kind alone tells them apart.
ValueRef ValueRef::of(const Value& v) {
    ValueRef r;
    r.kind = v.kind();
    switch (r.kind) {
        case Value::Kind::Null:
            break;
        case Value::Kind::Integer:
            r.i = v.asInteger();
            break;
        case Value::Kind::Float:
            r.f = v.asFloat();
            break;
        case Value::Kind::Text:
            r.bytes = *v.textPtr();
            break;
        case Value::Kind::Date:
            r.f = v.asDateTime().days;
            break;
        case Value::Kind::Blob: {
            const Blob& b = v.asBlob();
            r.bytes = std::string_view(reinterpret_cast<const char*>(b.data()), b.size());
            break;
        }
    }
    return r;
}

namespace {
// At most this many chunks wait for reuse (32 MB); beyond that they go back to the system.
constexpr size_t kPoolLimit = 128;

struct ChunkPool {
    std::mutex mutex;
    std::vector<std::unique_ptr<char[]>> free;
};

// Built on first use and shared by every Arena, so access to its list goes through its mutex.
ChunkPool& pool() {
    static ChunkPool p;
    return p;
}
}  // namespace

std::unique_ptr<char[]> acquireChunk() {
    {
        // The inner block ends the lock before the allocation below, so other threads need not
        // wait for the system.
        ChunkPool& p = pool();
        std::lock_guard lock(p.mutex);
        if (!p.free.empty()) {
            auto c = std::move(p.free.back());
            p.free.pop_back();
            return c;
        }
    }
    // The memory is not cleared, and a reused chunk still holds old row bytes, so a caller must
    // write a place before reading it.
    return std::make_unique_for_overwrite<char[]>(kChunkBytes);
}

void releaseChunk(std::unique_ptr<char[]> chunk) {
    if (!chunk) return;
    ChunkPool& p = pool();
    std::lock_guard lock(p.mutex);
    // Above the limit the chunk stays in the parameter, which is destroyed after the lock, so the
    // memory is freed with the mutex already released.
    if (p.free.size() < kPoolLimit) p.free.push_back(std::move(chunk));
}

// Hands out bytes with no alignment, which is why doubles are copied in with memcpy and not stored
// through a pointer.
char* Arena::allocate(size_t n) {
    if (n > kChunkBytes / 4) {
        // A large row gets a block of its own; the current chunk stays in use.
        m_large.push_back(std::make_unique_for_overwrite<char[]>(n));
        m_reserved += n;
        m_used += n;
        return m_large.back().get();
    }
    // The tail of the old chunk is abandoned. As larger requests went to their own block above,
    // that waste is always less than a quarter of a chunk.
    if (n > m_left) {
        m_chunks.push_back(acquireChunk());
        m_reserved += kChunkBytes;
        m_pos = m_chunks.back().get();
        m_left = kChunkBytes;
    }
    char* p = m_pos;
    m_pos += n;
    m_left -= n;
    m_used += n;
    return p;
}

// Every row pointer handed out so far becomes invalid here, as the chunks may soon serve another
// arena.
void Arena::clear() {
    for (auto& c : m_chunks) releaseChunk(std::move(c));
    m_chunks.clear();
    m_large.clear();
    // With nothing left, the next non-empty small request has to fetch a new chunk.
    m_pos = nullptr;
    m_left = 0;
    m_used = 0;
    m_reserved = 0;
}

// Seven bits go in each byte, lowest first, and the high bit marks that more follow: 300 becomes
// 0xAC 0x02. Zero still takes one byte.
void appendVarint(std::string& out, uint64_t v) {
    while (v >= 0x80) {
        out += static_cast<char>((v & 0x7f) | 0x80);
        v >>= 7;
    }
    out += static_cast<char>(v);
}

void appendValue(std::string& out, const Value& v) {
    switch (v.kind()) {
        case Value::Kind::Null:
            out += static_cast<char>(TagNull);
            break;
        case Value::Kind::Integer: {
            out += static_cast<char>(TagInt);
            const int64_t i = v.asInteger();
            // Folds the sign into the lowest bit so that small negatives stay short: 0, -1, 1, -2
            // become 0, 1, 2, 3. Must agree with zigzag below.
            appendVarint(out, (static_cast<uint64_t>(i) << 1) ^ static_cast<uint64_t>(i >> 63));
            break;
        }
        case Value::Kind::Float: {
            out += static_cast<char>(TagFloat);
            const double d = v.asFloat();
            char b[8];
            std::memcpy(b, &d, 8);
            out.append(b, 8);
            break;
        }
        case Value::Kind::Date: {
            out += static_cast<char>(TagDate);
            const double d = v.asDateTime().days;
            char b[8];
            std::memcpy(b, &d, 8);
            out.append(b, 8);
            break;
        }
        case Value::Kind::Text: {
            out += static_cast<char>(TagText);
            const std::string& t = *v.textPtr();
            // The length in front lets a reader skip the text unseen and lets it contain NUL
            // bytes.
            appendVarint(out, t.size());
            out += t;
            break;
        }
        case Value::Kind::Blob: {
            out += static_cast<char>(TagBlob);
            const Blob& b = v.asBlob();
            appendVarint(out, b.size());
            out.append(reinterpret_cast<const char*>(b.data()), b.size());
            break;
        }
    }
}

// Values differ in length and rows carry no index, so reaching column i means stepping over all
// those before it. A null row or a column past the stored count yields a default ValueRef.
ValueRef rowValue(const char* row, size_t i) {
    if (!row) return {};
    const char* p = row;
    const size_t n = rowColumns(p);
    if (i >= n) return {};
    for (size_t k = 0; k < i; ++k) p = skipValue(p);
    return readValue(p);
}

namespace {
// Must return exactly the number of bytes writeVarint emits, as rows are allocated from it: 127
// takes one, 128 two, 16384 three.
size_t varintSize(uint64_t v) {
    size_t n = 1;
    while (v >= 0x80) {
        v >>= 7;
        ++n;
    }
    return n;
}

// Returns the position after the last byte written. It checks no bound and relies on the caller
// having reserved varintSize(v) bytes.
char* writeVarint(char* p, uint64_t v) {
    while (v >= 0x80) {
        *p++ = static_cast<char>((v & 0x7f) | 0x80);
        v >>= 7;
    }
    *p++ = static_cast<char>(v);
    return p;
}

uint64_t zigzag(int64_t i) {
    return (static_cast<uint64_t>(i) << 1) ^ static_cast<uint64_t>(i >> 63);
}
}  // namespace

// The first pass adds up the size and the second writes, so both must treat each kind alike, or
// the row would overrun its allocation. Requires n to be at most columns, since the stored count
// is columns.
const char* storeRefs(Arena& arena, const ValueRef* values, size_t n, size_t columns) {
    // Each missing column costs one null tag: two values in a row of five columns start from 1
    // byte of count plus 3 tags.
    size_t size = varintSize(columns) + (columns > n ? columns - n : 0);
    for (size_t i = 0; i < n; ++i) {
        const ValueRef& v = values[i];
        switch (v.kind) {
            case Value::Kind::Null:
                size += 1;
                break;
            case Value::Kind::Integer:
                size += 1 + varintSize(zigzag(v.i));
                break;
            case Value::Kind::Float:
            case Value::Kind::Date:
                // One tag byte and the eight bytes of the double.
                size += 9;
                break;
            case Value::Kind::Text:
            case Value::Kind::Blob:
                size += 1 + varintSize(v.bytes.size()) + v.bytes.size();
                break;
        }
    }
    char* const row = arena.allocate(size);
    char* p = writeVarint(row, columns);
    for (size_t i = 0; i < n; ++i) {
        const ValueRef& v = values[i];
        switch (v.kind) {
            case Value::Kind::Null:
                *p++ = static_cast<char>(TagNull);
                break;
            case Value::Kind::Integer:
                *p++ = static_cast<char>(TagInt);
                p = writeVarint(p, zigzag(v.i));
                break;
            case Value::Kind::Float:
            case Value::Kind::Date:
                *p++ = static_cast<char>(v.kind == Value::Kind::Float ? TagFloat : TagDate);
                std::memcpy(p, &v.f, 8);
                p += 8;
                break;
            case Value::Kind::Text:
            case Value::Kind::Blob:
                *p++ = static_cast<char>(v.kind == Value::Kind::Text ? TagText : TagBlob);
                p = writeVarint(p, v.bytes.size());
                // An empty view may have a null data pointer, which memcpy must not be given even
                // for zero bytes.
                if (!v.bytes.empty()) std::memcpy(p, v.bytes.data(), v.bytes.size());
                p += v.bytes.size();
                break;
        }
    }
    // Fills the row up to its declared count, so that readers find a value for every column it
    // announces.
    for (size_t i = n; i < columns; ++i) *p++ = static_cast<char>(TagNull);
    return row;
}

// Writes the same layout as storeRefs, straight from Values without building references first. A
// change of the format has to be made in both, in appendValue and in the readers.
const char* storeValues(Arena& arena, const Value* values, size_t n, size_t columns) {
    size_t size = varintSize(columns) + (columns > n ? columns - n : 0);
    for (size_t i = 0; i < n; ++i) {
        const Value& v = values[i];
        switch (v.kind()) {
            case Value::Kind::Null:
                size += 1;
                break;
            case Value::Kind::Integer:
                size += 1 + varintSize(zigzag(v.asInteger()));
                break;
            case Value::Kind::Float:
            case Value::Kind::Date:
                size += 9;
                break;
            case Value::Kind::Text: {
                const size_t len = v.textPtr()->size();
                size += 1 + varintSize(len) + len;
                break;
            }
            case Value::Kind::Blob: {
                const size_t len = v.asBlob().size();
                size += 1 + varintSize(len) + len;
                break;
            }
        }
    }
    char* const row = arena.allocate(size);
    char* p = writeVarint(row, columns);
    for (size_t i = 0; i < n; ++i) {
        const Value& v = values[i];
        switch (v.kind()) {
            case Value::Kind::Null:
                *p++ = static_cast<char>(TagNull);
                break;
            case Value::Kind::Integer:
                *p++ = static_cast<char>(TagInt);
                p = writeVarint(p, zigzag(v.asInteger()));
                break;
            case Value::Kind::Float: {
                *p++ = static_cast<char>(TagFloat);
                const double d = v.asFloat();
                std::memcpy(p, &d, 8);
                p += 8;
                break;
            }
            case Value::Kind::Date: {
                *p++ = static_cast<char>(TagDate);
                const double d = v.asDateTime().days;
                std::memcpy(p, &d, 8);
                p += 8;
                break;
            }
            case Value::Kind::Text: {
                const std::string& t = *v.textPtr();
                *p++ = static_cast<char>(TagText);
                p = writeVarint(p, t.size());
                // Needs no test for empty text, unlike the blob below: a std::string's data() is
                // never null, while an empty blob's may be.
                std::memcpy(p, t.data(), t.size());
                p += t.size();
                break;
            }
            case Value::Kind::Blob: {
                const Blob& b = v.asBlob();
                *p++ = static_cast<char>(TagBlob);
                p = writeVarint(p, b.size());
                if (!b.empty()) std::memcpy(p, b.data(), b.size());
                p += b.size();
                break;
            }
        }
    }
    for (size_t i = n; i < columns; ++i) *p++ = static_cast<char>(TagNull);
    return row;
}

// Expects encoded to be a complete row, column count first. The arena gets its own copy, so the
// caller can reuse the string for the next row.
const char* storeRow(Arena& arena, const std::string& encoded) {
    char* p = arena.allocate(encoded.size());
    std::memcpy(p, encoded.data(), encoded.size());
    return p;
}

}  // namespace zempo::db::detail
