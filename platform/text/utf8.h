#pragma once
// Counting, cutting and quoting UTF-8 texts by characters, a character being a code point: a
// byte that is no continuation byte (10xxxxxx) starts one. Texts are not checked; a stray
// continuation byte belongs to the character before it, and a cut never splits a sequence.
//
//   codePoints("ação")      -> 4
//   offsetOf("ação", 2)     -> 3          (the byte where "ã" starts)
//   cut("ação", 2)          -> "aç"
//   quote(41 times "x")     -> 40 times "x", then "…"
#include <cstddef>
#include <string>
#include <string_view>

namespace zempo::text {

// Characters (code points) of a UTF-8 text.
size_t codePoints(std::string_view text);

// The byte offset where character n (counted from 0) starts; the text's size when it has n
// characters or fewer.
size_t offsetOf(std::string_view text, size_t n);

// The first `maximum` characters of a UTF-8 text, cut on a character boundary.
std::string cut(std::string_view text, size_t maximum);

// The length (1 to 4) of the well-formed UTF-8 sequence that starts at byte `at`; 0 when the
// bytes there form none: a continuation byte, a cut sequence, an overlong form, a surrogate
// (U+D800 to U+DFFF) or a code point beyond U+10FFFF.
size_t sequenceLength(std::string_view text, size_t at);

// Appends the code point c (at most U+10FFFF) in UTF-8.
void appendUtf8(std::string& out, char32_t c);

// A text from outside (a file's field, a service's reply) quoted in a message: at most
// `maximum` characters, the rest given as an ellipsis ("…"), so that a runaway text cannot
// fill an error form, an exception or a log row.
inline constexpr size_t kQuoteLimit = 40;
std::string quote(std::string_view text, size_t maximum = kQuoteLimit);

}  // namespace zempo::text
