#pragma once
// Texts in another encoding ("windows-1252", "utf-16le", "iso-8859-1", ...) converted to UTF-8
// or to UTF-32 by the C library's iconv. What does not convert is never dropped silently: it
// becomes U+FFFD (or, where the reader asks for it, the character of the byte's own value), and
// the conversion goes on after it.
//
//   Decoder<std::string>("iso-8859-1").append("ol\xE1", out)   appends "olá"
#include <cstddef>
#include <string>
#include <string_view>

namespace zempo::text {

// The byte-order mark a text begins with: the encoding it names and the bytes it takes. The
// UTF-32 marks are looked for first, since UTF-32LE's begins with UTF-16LE's.
struct ByteOrderMark {
    enum class Encoding { None, Utf8, Utf16LE, Utf16BE, Utf32LE, Utf32BE };
    Encoding encoding = Encoding::None;
    size_t size = 0;  // 0 without a mark
    // The encoding's name as iconv and Decoder take it ("UTF-8", "UTF-16LE", ...); empty
    // without a mark.
    const char* name() const;
};
ByteOrderMark byteOrderMark(std::string_view text);

// What becomes of bytes that do not convert: a malformed or cut sequence, or a byte the
// encoding assigns no character.
enum class Undecodable {
    // Each byte is one U+FFFD.
    ReplaceByte,
    // Each 16-bit unit (UTF-16) is one U+FFFD; an odd last byte, which is no unit, is dropped.
    ReplaceUnit16,
    // Each byte is the character of its own value (U+0080 to U+00FF): a single-byte code page's
    // unassigned byte read as Latin-1.
    OwnValue,
};

// Converts texts from one encoding, opened once for many texts (opening costs more than
// converting a line). Text is std::string (UTF-8) or std::u32string (UTF-32). Every call
// starts afresh; one decoder serves one thread at a time.
template <class Text>
class Decoder {
public:
    explicit Decoder(std::string_view encoding, Undecodable undecodable = Undecodable::ReplaceByte);
    ~Decoder();
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;

    // Whether the C library knows the encoding; a decoder that is not open converts nothing.
    bool isOpen() const;
    // Appends the bytes converted to out.
    void append(std::string_view bytes, Text& out) const;

private:
    void* m_cd;
    Undecodable m_undecodable;
};

extern template class Decoder<std::string>;
extern template class Decoder<std::u32string>;

}  // namespace zempo::text
