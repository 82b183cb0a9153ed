#pragma once
// A lossless SQL tokenizer: concatenating the token texts gives the input back. Strings, quoted
// names and comments are single tokens, so rewriting never touches their insides.
#include <string>
#include <string_view>
#include <vector>

namespace zempo::db {

enum class TokenKind {
    Space,       // blanks, tabs, line breaks
    Comment,     // /* ... */ or -- ... (up to, not including, the line break)
    Identifier,  // unquoted name or keyword: letters, digits, _, $, #, and any byte >= 0x80
    QuotedName,  // "Name" (doubled "" inside)
    String,      // 'text' (doubled '' inside); also N'text' and q'[...]' are not supported
    Number,      // 12, 12.5, .5, 1e3
    Parameter,   // ?N after parameter parsing (also a bare ?)
    Colon,       // a lone ':' (e.g. in ":=")
    Operator,  // || <= >= <> != := => ** and single-character punctuation ( ) , ; . + - * / = < > %
               // @
    End,
};

struct Token {
    TokenKind kind;
    std::string_view text;
    size_t pos;  // byte offset in the input

    bool is(TokenKind k) const { return kind == k; }
    // Case-insensitive keyword / identifier test (ASCII).
    bool isWord(std::string_view w) const;
    bool isOp(std::string_view op) const { return kind == TokenKind::Operator && text == op; }
    bool isTrivia() const { return kind == TokenKind::Space || kind == TokenKind::Comment; }
};

// Throws db::Error (ORA-01756 / ORA-01740 style) on an unterminated string, quoted name or comment.
std::vector<Token> tokenize(std::string_view sql);

// The same tokens without spaces and comments (the End token stays last).
std::vector<Token> significantTokens(const std::vector<Token>& all);

// ASCII helpers used throughout the layer.
std::string toUpperAscii(std::string_view s);
std::string toLowerAscii(std::string_view s);
bool iequals(std::string_view a, std::string_view b);
// Text of a quoted name or string token without the quotes, doubled quotes undone.
std::string unquote(std::string_view tokenText);

}  // namespace zempo::db
