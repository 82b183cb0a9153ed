/*
 * Cuts SQL text into tokens in one left-to-right pass with no knowledge of grammar: the first
 * byte, at times with the one after it, picks the kind, and that branch moves i past the token's
 * end. Tokens hold views into the caller's text, so the text must outlive them. The helpers
 * further down compare and convert by ASCII rules only, and unquote undoes the doubling that the
 * tokenizer steps over.
 */
#include "platform/db/tokenizer.h"

#include "platform/db/error.h"

namespace zempo::db {

namespace {
// Takes an unsigned char so that the bytes of UTF-8 letters compare as 0x80 and up; as signed
// values they would be negative and fail the test.
bool isIdentStart(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c >= 0x80;
}
// Digits, $ and # may continue a name but not begin one: A$1 is one identifier, while $A gives an
// operator and then an identifier.
bool isIdentChar(unsigned char c) {
    return isIdentStart(c) || (c >= '0' && c <= '9') || c == '$' || c == '#';
}
bool isDigit(unsigned char c) {
    return c >= '0' && c <= '9';
}
}  // namespace

// A quoted name never matches, so "SELECT" in double quotes is not taken for the keyword.
bool Token::isWord(std::string_view w) const {
    return kind == TokenKind::Identifier && iequals(text, w);
}

std::vector<Token> tokenize(std::string_view s) {
    std::vector<Token> out;
    out.reserve(s.size() / 3 + 4);
    size_t i = 0;
    const size_t n = s.size();
    auto push = [&](TokenKind k, size_t start, size_t end) {
        out.push_back(Token{k, s.substr(start, end - start), start});
    };
    while (i < n) {
        const size_t start = i;
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v') {
            while (i < n && (s[i] == ' ' || s[i] == '\t' || s[i] == '\r' || s[i] == '\n' ||
                             s[i] == '\f' || s[i] == '\v'))
                ++i;
            push(TokenKind::Space, start, i);
        } else if (c == '-' && i + 1 < n && s[i + 1] == '-') {
            while (i < n && s[i] != '\n') ++i;
            push(TokenKind::Comment, start, i);
        } else if (c == '/' && i + 1 < n && s[i + 1] == '*') {
            size_t endPos = s.find("*/", i + 2);
            if (endPos == std::string_view::npos)
                throw Error(1742, "comment not terminated properly");
            i = endPos + 2;
            push(TokenKind::Comment, start, i);
        } else if (c == '\'') {
            ++i;
            for (;;) {
                if (i >= n) throw Error(1756, "quoted string not properly terminated");
                if (s[i] == '\'') {
                    // A doubled quote is text, not the end: 'it''s' stays one token of seven
                    // bytes, still doubled.
                    if (i + 1 < n && s[i + 1] == '\'') {
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
            push(TokenKind::String, start, i);
        } else if (c == '"') {
            ++i;
            for (;;) {
                if (i >= n) throw Error(1740, "missing double quote in identifier");
                if (s[i] == '"') {
                    if (i + 1 < n && s[i + 1] == '"') {
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
            push(TokenKind::QuotedName, start, i);
        } else if (isDigit(c) ||
                   (c == '.' && i + 1 < n && isDigit(static_cast<unsigned char>(s[i + 1])))) {
            while (i < n && isDigit(static_cast<unsigned char>(s[i]))) ++i;
            // "1..5" in a FOR loop is a range, not a decimal point.
            if (i < n && s[i] == '.' && !(i + 1 < n && s[i + 1] == '.')) {
                ++i;
                while (i < n && isDigit(static_cast<unsigned char>(s[i]))) ++i;
            }
            // An exponent counts only when a digit follows it: 1e-3 is one number, but 1em gives
            // the number 1 and then the identifier em.
            if (i < n && (s[i] == 'e' || s[i] == 'E')) {
                size_t j = i + 1;
                if (j < n && (s[j] == '+' || s[j] == '-')) ++j;
                if (j < n && isDigit(static_cast<unsigned char>(s[j]))) {
                    i = j;
                    while (i < n && isDigit(static_cast<unsigned char>(s[i]))) ++i;
                }
            }
            push(TokenKind::Number, start, i);
        } else if (isIdentStart(c)) {
            while (i < n && isIdentChar(static_cast<unsigned char>(s[i]))) ++i;
            push(TokenKind::Identifier, start, i);
        } else if (c == '?') {
            ++i;
            while (i < n && isDigit(static_cast<unsigned char>(s[i]))) ++i;
            push(TokenKind::Parameter, start, i);
        } else if (c == ':') {
            // := must stay whole as an operator; in :NAME the colon is its own token and the name
            // follows as the next one.
            if (i + 1 < n && s[i + 1] == '=') {
                i += 2;
                push(TokenKind::Operator, start, i);
            } else {
                ++i;
                push(TokenKind::Colon, start, i);
            }
        } else {
            // Pairs are tried before single characters, otherwise <= would come out as < and =. A
            // byte no branch knows becomes a one-character operator, so the loop always advances.
            static const char* kTwo[] = {"||", "<=", ">=", "<>", "!=", "=>", "**", "..", "^="};
            bool two = false;
            if (i + 1 < n) {
                for (const char* t : kTwo) {
                    if (s[i] == t[0] && s[i + 1] == t[1]) {
                        two = true;
                        break;
                    }
                }
            }
            i += two ? 2 : 1;
            push(TokenKind::Operator, start, i);
        }
    }
    // The closing End token is empty and sits at offset n, so even an empty input gives one token
    // and readers can stop on it.
    out.push_back(Token{TokenKind::End, s.substr(n, 0), n});
    return out;
}

// The copies keep their views and offsets into the original text, so a caller can still find what
// lay between two of them.
std::vector<Token> significantTokens(const std::vector<Token>& all) {
    std::vector<Token> out;
    out.reserve(all.size());
    for (const Token& t : all)
        if (!t.isTrivia()) out.push_back(t);
    return out;
}

std::string toUpperAscii(std::string_view s) {
    std::string r(s);
    for (char& c : r)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    return r;
}

std::string toLowerAscii(std::string_view s) {
    std::string r(s);
    for (char& c : r)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return r;
}

// Lengths are compared first, so the loop can index both texts. Accented letters match only byte
// for byte, as in toUpperAscii.
bool iequals(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 32);
        if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 32);
        if (x != y) return false;
    }
    return true;
}

// Text that is not wrapped in one matching pair of quotes comes back unchanged.
std::string unquote(std::string_view t) {
    if (t.size() < 2) return std::string(t);
    const char q = t.front();
    if ((q != '\'' && q != '"') || t.back() != q) return std::string(t);
    std::string r;
    r.reserve(t.size() - 2);
    // Copies the first quote of a pair and skips the second: '''' (four quotes) gives a single
    // quote, and '' gives an empty string.
    for (size_t i = 1; i + 1 < t.size(); ++i) {
        r.push_back(t[i]);
        if (t[i] == q && i + 2 < t.size() && t[i + 1] == q) ++i;
    }
    return r;
}

}  // namespace zempo::db
