// Tokens, names and the statement dispatch of the translator, and the helpers its pieces share
// (dialect_translator_internal.h).
#include <sqlite3.h>

#include <algorithm>
#include <charconv>

#include "platform/db/dialect_translator_internal.h"

namespace zempo::db::dialect {

namespace {

constexpr int kMissingRightParen = 907;  // ORA-00907
constexpr int kNotProperlyEnded = 933;   // ORA-00933

}  // namespace

// ---------------------------------------------------------------- helpers (shared)

bool isName(const Token& t) {
    return t.kind == TokenKind::Identifier || t.kind == TokenKind::QuotedName;
}

// Only an unquoted word can match: a quoted name such as "DROP" is an identifier and is refused
// before the words are compared.
bool oneOf(const Token& t, std::initializer_list<std::string_view> words) {
    if (t.kind != TokenKind::Identifier) return false;
    for (auto w : words)
        if (iequals(t.text, w)) return true;
    return false;
}

bool isNumericHint(DataType t) {
    return t == DataType::Float || t == DataType::Integer || t == DataType::SmallInt ||
           t == DataType::LargeInt || t == DataType::Bcd || t == DataType::Currency;
}
bool isDateHint(DataType t) {
    return t == DataType::Date || t == DataType::DateTime;
}

std::string join(const std::vector<std::string>& v, std::string_view sep) {
    std::string r;
    for (size_t i = 0; i < v.size(); ++i) {
        if (i) r += sep;
        r += v[i];
    }
    return r;
}

// Doubles each quote inside the text, so that it cannot end the literal early: it's becomes
// 'it''s', and an empty text becomes ''.
std::string sqlString(std::string_view s) {
    std::string r = "'";
    for (char c : s) {
        r.push_back(c);
        if (c == '\'') r.push_back('\'');
    }
    r.push_back('\'');
    return r;
}

// Returns the text as written, not the parsed number, so the emitted size keeps the spelling of
// the source. The scale flag matters only for SizeKind::Number; the other kinds share the single
// upper limit.
std::string checkedSize(std::string_view text, SizeKind kind, bool scale) {
    long long v = 0;
    const char* end = text.data() + text.size();
    auto r = std::from_chars(text.data(), end, v);
    // The whole text has to be consumed. For "10.5" the parse stops at the point, and a value too
    // big for long long sets ec, so both end in the same error as a number outside the range.
    const bool integral = r.ec == std::errc() && r.ptr == end;
    if (kind == SizeKind::Number) {
        if (scale) {
            if (!integral || v < -84 || v > 127)
                throw Error(1728, "numeric scale specifier is out of range (-84 to 127)");
        } else if (!integral || v < 1 || v > 38) {
            throw Error(1727, "numeric precision specifier is out of range (1 to 38)");
        }
    } else if (!integral || v > 32767) {
        throw Error(910, "specified length too long for its datatype");
    }
    return std::string(text);
}

// The comparison is exact, so the caller must pass the name already in upper case. Any other type,
// FLOAT included, gets the general length limit instead of precision and scale.
SizeKind sizeKindOf(const std::string& upperType) {
    return upperType == "NUMBER" || upperType == "NUMERIC" || upperType == "DECIMAL" ||
                   upperType == "DEC"
               ? SizeKind::Number
               : SizeKind::Other;
}

// Flags of sub-expressions that travel up to the enclosing expression.
void absorb(Ex& into, const Ex& from) {
    // Only facts that stay true of a larger expression are carried over. Those describing the
    // whole of an expression (isCol, isRownum, param, isNumber) are left alone, since "A + 1" is
    // no longer a column although A is.
    into.refs.insert(into.refs.end(), from.refs.begin(), from.refs.end());
    into.rownum = into.rownum || from.rownum;
    into.aggregate = into.aggregate || from.aggregate;
    into.plusUnsafe = into.plusUnsafe || from.plusUnsafe;
}

bool hasPlus(const Ex& e) {
    for (const auto& r : e.refs)
        if (r.plus) return true;
    return false;
}

// ---------------------------------------------------------------- helpers (exported)

std::string storedFromParts(const std::vector<Token>& parts) {
    // The parts are joined into one text whose dot belongs to the name: ZEMPO_PEC.LOTE_ABATE gives
    // zempo_pec.lote_abate, while a part written as "Lote" keeps its case.
    std::string r;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i) r.push_back('.');
        if (parts[i].kind == TokenKind::QuotedName)
            r += unquote(parts[i].text);
        else
            r += toLowerAscii(parts[i].text);
    }
    return r;
}

std::string quoteStored(const std::string& stored) {
    // One pair of quotes encloses the whole name, dot included, so SQLite reads
    // "zempo_pec.lote_abate" as a single identifier and not as a table inside a schema.
    std::string r = "\"";
    for (char c : stored) {
        r.push_back(c);
        if (c == '"') r.push_back('"');
    }
    r.push_back('"');
    return r;
}

ParamHint paramHintOf(const std::string& declType) {
    const std::string t = toUpperAscii(declType);
    // A prefix test, so that sizes do not matter: NUMBER(10,2) counts as NUMBER and TIMESTAMP(6)
    // as TIMESTAMP.
    auto starts = [&](std::string_view p) { return t.rfind(p, 0) == 0; };
    if (starts("DATE") || starts("TIMESTAMP")) return ParamHint::Date;
    if (starts("NUMBER") || starts("INTEGER") || starts("INT") || starts("SMALLINT") ||
        starts("FLOAT") || starts("DECIMAL") || starts("NUMERIC") || starts("REAL") ||
        starts("DOUBLE") || starts("BINARY_FLOAT") || starts("BINARY_DOUBLE"))
        return ParamHint::Number;
    return ParamHint::None;
}

// ---------------------------------------------------------------- token access

namespace {
// Oracle's alternative quoting q'[...]' cannot be tokenized as plain strings; name it when the
// tokenizer stumbles over one.
std::vector<Token> tokenizeOracle(std::string_view text) {
    try {
        return tokenize(text);
    } catch (const Error&) {
        // The search runs only after tokenizing has failed, so a q followed by a quote within a
        // text that tokenizes well is never refused.
        for (size_t i = 0; i + 1 < text.size(); ++i) {
            const char c = text[i];
            if ((c == 'q' || c == 'Q') && text[i + 1] == '\'') {
                // The q must start a word: in SEQ' it is the end of a longer one. An n before it
                // is let through, because nq'...' is the national form of the same quoting. At the
                // start of the text a blank stands in for the missing character.
                const char before = i ? text[i - 1] : ' ';
                const bool wordBefore = (before >= 'A' && before <= 'Z') ||
                                        (before >= 'a' && before <= 'z') ||
                                        (before >= '0' && before <= '9') || before == '_';
                if (!wordBefore || before == 'n' || before == 'N')
                    throw Error(ora::InvalidSql,
                                "unsupported SQL construct: q-quoted string literal");
            }
        }
        throw;
    }
}
}  // namespace

// The context is held by reference and the tokens point into the text, so both must outlive the
// translator. The token list must not be empty, because peek() computes size() - 1.
Translator::Translator(std::string_view text, const DialectContext& ctx)
    : m_ctx(ctx), m_tok(significantTokens(tokenizeOracle(text))) {}

const Token& Translator::peek(size_t k) const {
    // Looking beyond the end gives the last token again, so callers may look ahead by any k
    // without checking the length.
    const size_t i = std::min(m_i + k, m_tok.size() - 1);
    return m_tok[i];
}

const Token& Translator::next() {
    const Token& t = peek();
    // The cursor stays on the last token once it gets there. The returned reference is to the
    // token just consumed, not to the cursor, so it remains valid after the move.
    if (m_i < m_tok.size() - 1) ++m_i;
    return t;
}

bool Translator::atWord(std::string_view w, size_t k) const {
    return peek(k).isWord(w);
}
bool Translator::atOp(std::string_view op, size_t k) const {
    return peek(k).isOp(op);
}

bool Translator::acceptWord(std::string_view w) {
    if (!atWord(w)) return false;
    next();
    return true;
}

bool Translator::acceptOp(std::string_view op) {
    if (!atOp(op)) return false;
    next();
    return true;
}

void Translator::expectWord(std::string_view w) {
    if (!acceptWord(w)) fail(kMissingKeyword, "missing keyword " + std::string(w));
}

void Translator::expectOp(std::string_view op) {
    // The error code depends on what was expected: a missing ")" has its own number, a missing "("
    // is reported as a missing expression, and the rest as a statement not properly ended.
    if (acceptOp(op)) return;
    if (op == ")") fail(kMissingRightParen, "missing right parenthesis");
    if (op == "(") fail(kMissingExpression, "missing left parenthesis");
    fail(kNotProperlyEnded, "missing \"" + std::string(op) + "\"");
}

bool Translator::atEnd() const {
    return peek().kind == TokenKind::End;
}

std::string Translator::nearText() const {
    const Token& t = peek();
    if (t.kind == TokenKind::End) return " at the end of the statement";
    // Cut to 40 characters so that a long literal does not fill the message.
    std::string s(t.text.substr(0, 40));
    return " near \"" + s + "\"";
}

void Translator::fail(int code, const std::string& what) const {
    // The message quotes the token under the cursor, so callers should fail before consuming the
    // offending token; otherwise the text points to the one after it.
    throw Error(code, what + nearText());
}

void Translator::unsupported(const std::string& what) const {
    throw Error(ora::InvalidSql, "unsupported SQL construct: " + what);
}

void Translator::syntax() const {
    fail(kNotProperlyEnded, "SQL command not properly ended");
}

// ---------------------------------------------------------------- names

std::string Translator::nameSql(const Token& t) const {
    // A quoted name already has the form SQLite needs. An unquoted one is emitted in upper case,
    // and gets quotes when it starts with a digit, contains $ or #, or is a SQLite keyword: lote
    // gives LOTE, v$lote gives "V$LOTE" and abort gives "ABORT".
    if (t.kind == TokenKind::QuotedName) return std::string(t.text);
    std::string up = toUpperAscii(t.text);
    bool plain = !up.empty() && !(up[0] >= '0' && up[0] <= '9');
    for (char c : up)
        if (c == '$' || c == '#') plain = false;
    if (plain && sqlite3_keyword_check(up.data(), static_cast<int>(up.size()))) plain = false;
    return plain ? up : "\"" + up + "\"";
}

std::string Translator::nameKey(const Token& t) {
    return t.kind == TokenKind::QuotedName ? unquote(t.text) : toUpperAscii(t.text);
}

// A qualifier naming an alias-less schema table by its bare name ("LOTE_ABATE.ID" for
// ZEMPO_PEC.LOTE_ABATE) becomes the stored table name, which is what SQLite knows it by.
std::string Translator::resolveQualifier(const std::string& key,
                                         const std::string& sqlIfNone) const {
    // Searches from the innermost block outwards, so that an inner table hides an outer one of the
    // same name. The first match decides, even when it needs no rewriting.
    for (auto it = m_scopes.rbegin(); it != m_scopes.rend(); ++it) {
        for (const FromItem& f : (*it)->items) {
            // An item with an alias answers to that alias only. Its table name is not tried, so in
            // FROM LOTE_ABATE L the qualifier LOTE_ABATE has to belong to another item.
            if (!f.aliasKey.empty()) {
                if (iequals(f.aliasKey, key)) return sqlIfNone;
            } else if (!f.subquery && iequals(f.bareKey, key)) {
                return f.schemaQualified ? quoteStored(f.stored) : sqlIfNone;
            }
        }
    }
    return sqlIfNone;
}

// Gives a type only when the owner of the column is certain; nullopt means unknown, and
// hintParam() then leaves the parameter without a hint. A reference with a stored table needs no
// search, one with a qualifier looks for its item, and a bare column is sought among all items of
// a block before the next block outwards is tried.
std::optional<std::string> Translator::declTypeOf(const ColRef& r) const {
    if (!m_ctx.columnDeclType) return std::nullopt;
    if (!r.stored.empty()) return m_ctx.columnDeclType(r.stored, r.col);
    for (auto it = m_scopes.rbegin(); it != m_scopes.rend(); ++it) {
        const Scope& s = **it;
        if (!r.qual.empty()) {
            for (const FromItem& f : s.items) {
                const bool match = f.aliasKey.empty() ? (!f.subquery && iequals(f.bareKey, r.qual))
                                                      : iequals(f.aliasKey, r.qual);
                if (!match) continue;
                // The qualifier is settled here, so the search ends without a type. Going on
                // outwards could find a different table under the same name.
                if (f.subquery) return std::nullopt;
                return m_ctx.columnDeclType(f.stored, r.col);
            }
            continue;
        }
        std::optional<std::string> found;
        int matches = 0;
        // Set when a subquery may own the column without listing it, because its output names are
        // not all known.
        bool opaque = false;
        for (const FromItem& f : s.items) {
            if (f.subquery) {
                if (!f.outColsComplete) opaque = true;
                for (const auto& c : f.outCols)
                    if (iequals(c, r.col)) ++matches;
                continue;
            }
            if (auto t = m_ctx.columnDeclType(f.stored, r.col)) {
                ++matches;
                found = t;
            }
        }
        // A type needs exactly one owner, and that owner must be a base table. If a table and a
        // subquery both have the column, matches is 2 and the answer is unknown.
        if (matches == 1 && found) return found;
        // A block that has the column, or might have it, hides the outer blocks, so only a block
        // that surely lacks it lets the search continue.
        if (matches > 0 || opaque) return std::nullopt;
    }
    return std::nullopt;
}

// Index of the FROM item of this block a column belongs to; -1 when none (an outer block's
// column, or unknown), -2 when ambiguous.
int Translator::fromIndexOf(const Scope& scope, const ColRef& r) const {
    const auto& items = scope.items;
    if (!r.stored.empty()) {
        // A schema.table.column reference can only mean an item without an alias, because an alias
        // replaces the table name.
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i].aliasKey.empty() && iequals(items[i].stored, r.stored))
                return static_cast<int>(i);
        return -1;
    }
    if (!r.qual.empty()) {
        for (size_t i = 0; i < items.size(); ++i) {
            const FromItem& f = items[i];
            const bool match = f.aliasKey.empty() ? (!f.subquery && iequals(f.bareKey, r.qual))
                                                  : iequals(f.aliasKey, r.qual);
            if (match) return static_cast<int>(i);
        }
        return -1;
    }
    int found = -1;
    for (size_t i = 0; i < items.size(); ++i) {
        const FromItem& f = items[i];
        bool has = false;
        // Subqueries count only through the output names that are known, and base tables only when
        // the context can look up columns. Without that lookup, a bare column of a base table
        // gives -1.
        if (f.subquery) {
            for (const auto& c : f.outCols)
                if (iequals(c, r.col)) has = true;
        } else if (m_ctx.columnDeclType) {
            has = m_ctx.columnDeclType(f.stored, r.col).has_value();
        }
        if (has) {
            if (found >= 0) return -2;
            found = static_cast<int>(i);
        }
    }
    return found;
}

void Translator::hintParam(int param, const std::optional<std::string>& declType) {
    if (param <= 0 || !declType) return;
    const ParamHint h = paramHintOf(*declType);
    if (h == ParamHint::None) return;
    // Parameters count from 1 and the vector from 0: a hint for ?3 goes to index 2 and grows the
    // vector to three entries, with None for those not hinted yet.
    const size_t i = static_cast<size_t>(param - 1);
    if (m_paramHints.size() <= i) m_paramHints.resize(i + 1, ParamHint::None);
    // The first hint stays, so a later comparison with a column of another type does not change
    // it.
    if (m_paramHints[i] == ParamHint::None) m_paramHints[i] = h;
}

void Translator::hintComparison(const Ex& a, const Ex& b) {
    // Works for both ways of writing it, A = ?1 and ?1 = A. It relies on isCol implying an entry
    // in refs, since front() on an empty vector is undefined.
    if (a.isCol && b.param) hintParam(b.param, declTypeOf(a.refs.front()));
    if (b.isCol && a.param) hintParam(a.param, declTypeOf(b.refs.front()));
}

// ---------------------------------------------------------------- statements

int Translator::nestingEstimate() const {
    // Looks at the whole token list and not at the cursor, so it can be called before run().
    return limits::sqlNestingEstimate(m_tok);
}

Translation Translator::run() {
    if (atEnd()) {
        // Only comments: a statement that does nothing (an update object's placeholder text).
        Translation t;
        t.kind = StatementKind::Dml;
        return t;
    }
    // The first token is only looked at, not consumed, so each handler still finds its own verb
    // under the cursor. Any other word is named as unsupported; a symbol or a quoted name is a
    // syntax error, and syntax() does not return.
    const Token& t = peek();
    if (t.isWord("SELECT") || t.isWord("WITH") || t.isOp("(")) return query();
    if (t.isWord("INSERT")) return insert();
    if (t.isWord("UPDATE")) return update();
    if (t.isWord("DELETE")) return deleteStatement();
    if (oneOf(t, {"CREATE", "DROP", "ALTER", "TRUNCATE"})) return ddl();
    if (t.isWord("MERGE")) unsupported("MERGE");
    if (t.kind == TokenKind::Identifier) unsupported(toUpperAscii(t.text));
    syntax();
}

void Translator::finishStatement() {
    // One closing semicolon is optional. Anything after it, even a second semicolon, is refused,
    // so only one statement can be translated at a time.
    acceptOp(";");
    if (!atEnd()) syntax();
}

Translation Translator::query() {
    Translation tr;
    tr.kind = StatementKind::Query;
    bool complete = true;
    // Set around queryExpr() only, so that code reached from there can tell a SELECT statement
    // from a query inside another statement.
    m_topQuery = true;
    tr.sql = queryExpr(&tr.columnHints, &complete);
    m_topQuery = false;
    finishStatement();
    // Copied after the parse, because the hints and the ROWNUM column are gathered in members
    // while queryExpr() reads the text.
    tr.paramHints = m_paramHints;
    tr.rownumColumn = m_rownumColumn;
    return tr;
}

std::vector<Token> Translator::tableNameParts() {
    std::vector<Token> parts;
    if (!isName(peek())) fail(903, "invalid table name");
    parts.push_back(next());
    // The dot is consumed only when a name follows it; otherwise it is left for the caller to
    // judge.
    while (atOp(".") && isName(peek(1))) {
        next();
        parts.push_back(next());
    }
    // Checked after all parts are read, so A.B.C is refused as a whole instead of leaving ".C"
    // behind as stray text.
    if (parts.size() > 2) fail(903, "invalid table name");
    return parts;
}

std::string Translator::qualifiedTableName(std::string* stored) {
    const std::vector<Token> parts = tableNameParts();
    // Checked right after the name, where "@" would introduce a link, so that the message names
    // the construct instead of reporting a plain syntax error.
    if (atOp("@")) unsupported("database link");
    std::string s = storedFromParts(parts);
    if (stored) *stored = s;
    return quoteStored(s);
}

}  // namespace zempo::db::dialect
