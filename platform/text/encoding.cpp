/*
 * Recognises byte-order marks and converts bytes of a named encoding to UTF-8 or UTF-32 through
 * iconv. A Decoder holds one conversion descriptor from its constructor to its destructor, and
 * append resets it so that every call decodes a text of its own. Where iconv refuses the input,
 * the Undecodable choice decides what is written and how far to skip before decoding goes on.
 */
#include "platform/text/encoding.h"

#include <iconv.h>

#include <bit>
#include <cerrno>
#include <cstddef>

#include "platform/text/utf8.h"

namespace zempo::text {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

iconv_t handle(void* cd) {
    return static_cast<iconv_t>(cd);
}

bool isOpen(void* cd) {
    // iconv_open reports failure as -1 cast to a pointer, not as null.
    return cd != reinterpret_cast<void*>(-1);
}

// What iconv writes for each text: UTF-32 in the machine's own byte order (no byte-order mark).
template <class Text>
constexpr const char* targetOf() {
    if constexpr (sizeof(typename Text::value_type) == 1)
        return "UTF-8";
    else
        return std::endian::native == std::endian::little ? "UTF-32LE" : "UTF-32BE";
}

void appendCharacter(std::string& out, char32_t c) {
    appendUtf8(out, c);
}

void appendCharacter(std::u32string& out, char32_t c) {
    out.push_back(c);
}

}  // namespace

ByteOrderMark byteOrderMark(std::string_view text) {
    using E = ByteOrderMark::Encoding;
    // The first match wins, so the UTF-32LE mark must stand before the UTF-16LE one it begins
    // with: FF FE 00 00 gives Utf32LE, FF FE 41 00 gives Utf16LE. The explicit length 4 is needed
    // because a plain literal would end at its first zero byte.
    static const struct {
        std::string_view mark;
        E encoding;
    } kMarks[] = {
        {std::string_view("\xFF\xFE\0\0", 4), E::Utf32LE},
        {std::string_view("\0\0\xFE\xFF", 4), E::Utf32BE},
        {"\xEF\xBB\xBF", E::Utf8},
        {"\xFF\xFE", E::Utf16LE},
        {"\xFE\xFF", E::Utf16BE},
    };
    for (const auto& m : kMarks)
        if (text.substr(0, m.mark.size()) == m.mark) return {m.encoding, m.mark.size()};
    return {};
}

const char* ByteOrderMark::name() const {
    switch (encoding) {
        case Encoding::Utf8:
            return "UTF-8";
        case Encoding::Utf16LE:
            return "UTF-16LE";
        case Encoding::Utf16BE:
            return "UTF-16BE";
        case Encoding::Utf32LE:
            return "UTF-32LE";
        case Encoding::Utf32BE:
            return "UTF-32BE";
        case Encoding::None:
            break;
    }
    return "";
}

// The name is copied because iconv_open needs a terminated string, which a view does not promise.
// If the encoding is unknown, the decoder is not open and append writes nothing.
template <class Text>
Decoder<Text>::Decoder(std::string_view encoding, Undecodable undecodable)
    : m_cd(iconv_open(targetOf<Text>(), std::string(encoding).c_str())),
      m_undecodable(undecodable) {}

template <class Text>
Decoder<Text>::~Decoder() {
    if (text::isOpen(m_cd)) iconv_close(handle(m_cd));
}

template <class Text>
bool Decoder<Text>::isOpen() const {
    return text::isOpen(m_cd);
}

template <class Text>
void Decoder<Text>::append(std::string_view bytes, Text& out) const {
    using Unit = typename Text::value_type;
    if (!isOpen() || bytes.empty()) return;
    // Returns the descriptor to its initial state. This changes it even though append is const, so
    // one Decoder must not be used by two threads at once.
    iconv(handle(m_cd), nullptr, nullptr, nullptr, nullptr);
    char* in = const_cast<char*>(bytes.data());
    size_t inLeft = bytes.size();
    // Room for the whole text in one call: a byte gives at most three of UTF-8 (U+FFFD, or a
    // character of the Basic Multilingual Plane from a single-byte code page) or one unit of
    // UTF-32; iconv says when more is needed.
    size_t used = out.size();
    // Ten bytes reserve 34 units for UTF-8 and 14 for UTF-32.
    out.resize(used + bytes.size() * (sizeof(Unit) == 1 ? 3 : 1) + 4);
    while (inLeft > 0) {
        // Worked out anew on each pass, since a resize may have moved the storage.
        char* o = reinterpret_cast<char*>(out.data() + used);
        size_t oLeft = (out.size() - used) * sizeof(Unit);
        const size_t rc = iconv(handle(m_cd), &in, &inLeft, &o, &oLeft);
        used = out.size() - oLeft / sizeof(Unit);
        if (rc != static_cast<size_t>(-1)) break;
        // iconv has already moved in past what it converted, so the next pass goes on from there.
        if (errno == E2BIG) {
            out.resize(out.size() * 2);
            continue;
        }
        // Cut to what was written, so that the substitute character lands directly behind it.
        out.resize(used);
        const bool cut = errno == EINVAL;  // an incomplete sequence at the end
        switch (m_undecodable) {
            case Undecodable::ReplaceByte:
                appendCharacter(out, kReplacement);
                ++in, --inLeft;
                break;
            case Undecodable::ReplaceUnit16:
                // Units are skipped whole to keep the following ones aligned; a single byte left
                // over ends the text and writes nothing.
                if (inLeft < 2) {
                    inLeft = 0;
                    break;
                }
                appendCharacter(out, kReplacement);
                in += 2, inLeft -= 2;
                break;
            case Undecodable::OwnValue:
                // A refused byte E9 becomes U+00E9, but a byte beginning a sequence that the end
                // of the text cuts off becomes U+FFFD.
                appendCharacter(out, cut ? kReplacement : static_cast<unsigned char>(*in));
                ++in, --inLeft;
                break;
        }
        used = out.size();
        out.resize(used + inLeft * (sizeof(Unit) == 1 ? 3 : 1) + 4);
    }
    out.resize(used);
}

template class Decoder<std::string>;
template class Decoder<std::u32string>;

}  // namespace zempo::text
