#include "platform/db/dialect_translator.h"

#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <set>
#include <utility>

#include "platform/db/error.h"
#include "platform/db/limits.h"

namespace zempo::db::dialect {

namespace {

constexpr int kMissingExpression = 936;  // ORA-00936
constexpr int kMissingRightParen = 907;  // ORA-00907
constexpr int kNotProperlyEnded = 933;   // ORA-00933
constexpr int kFromNotFound = 923;       // ORA-00923
constexpr int kMissingKeyword = 905;     // ORA-00905

bool isName(const Token& t) {
    return t.kind == TokenKind::Identifier || t.kind == TokenKind::QuotedName;
}

bool oneOf(const Token& t, std::initializer_list<std::string_view> words) {
    if (t.kind != TokenKind::Identifier) return false;
    for (auto w : words)
        if (iequals(t.text, w)) return true;
    return false;
}

// Words that end a table reference instead of naming its alias.
bool endsTableRef(const Token& t) {
    return oneOf(t, {"WHERE",  "GROUP",   "HAVING",  "ORDER",     "UNION",  "INTERSECT", "MINUS",
                     "EXCEPT", "CONNECT", "START",   "FOR",       "FETCH",  "OFFSET",    "JOIN",
                     "INNER",  "LEFT",    "RIGHT",   "FULL",      "CROSS",  "NATURAL",   "ON",
                     "USING",  "WINDOW",  "LIMIT",   "RETURNING", "RETURN", "SET",       "VALUES",
                     "MODEL",  "PIVOT",   "UNPIVOT", "PARTITION", "SAMPLE", "LOG",       "SELECT",
                     "WITH",   "OUTER",   "AS"});
}

bool isAggregateName(const std::string& up) {
    static const std::set<std::string> names = {
        "COUNT",       "SUM",      "AVG",      "MIN",          "MAX",
        "STDDEV",      "VARIANCE", "MEDIAN",   "LISTAGG",      "STDDEV_POP",
        "STDDEV_SAMP", "VAR_POP",  "VAR_SAMP", "GROUP_CONCAT", "TOTAL"};
    return names.count(up) > 0;
}

bool isNumericHint(DataType t) {
    return t == DataType::Float || t == DataType::Integer || t == DataType::SmallInt ||
           t == DataType::LargeInt || t == DataType::Bcd || t == DataType::Currency;
}
bool isDateHint(DataType t) {
    return t == DataType::Date || t == DataType::DateTime;
}

size_t utf8Length(std::string_view s) {
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

std::string join(const std::vector<std::string>& v, std::string_view sep) {
    std::string r;
    for (size_t i = 0; i < v.size(); ++i) {
        if (i) r += sep;
        r += v[i];
    }
    return r;
}

std::string sqlString(std::string_view s) {
    std::string r = "'";
    for (char c : s) {
        r.push_back(c);
        if (c == '\'') r.push_back('\'');
    }
    r.push_back('\'');
    return r;
}

std::string formatLimit(double v) {
    if (!(v > 0)) v = 0;
    if (v > 9e18) v = 9e18;  // more rows than any table holds
    return std::to_string(static_cast<long long>(v));
}

// A size or position from the statement text as an int hint, clamped (a literal may be huge).
int hintSize(double v) {
    if (!(v > 0)) return 0;
    return v >= 1e9 ? 1000000000 : static_cast<int>(v);
}

// An expression made of two or more operands: what was known about exactly one operand goes.
void becomeCompound(Ex& e) {
    e.isRownum = false;
    e.isNull = false;
    e.isCol = false;
    e.param = 0;
    e.isNumber = false;
    e.number = 0;
    e.hint = ColumnHint{};
    e.rownumOp.clear();
    e.limitSql.clear();
    e.limitIsNumber = false;
    e.limitNumber = 0;
}

// Size and scale literals of a declared type, with Oracle's ranges: precision 1..38 and scale
// -84..127 for NUMBER, at most 32767 for text and the rest (the text types' and RAW's largest
// size in PL/SQL).
enum class SizeKind { Number, Other };
std::string checkedSize(std::string_view text, SizeKind kind, bool scale) {
    long long v = 0;
    const char* end = text.data() + text.size();
    auto r = std::from_chars(text.data(), end, v);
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

SizeKind sizeKindOf(const std::string& upperType) {
    return upperType == "NUMBER" || upperType == "NUMERIC" || upperType == "DECIMAL" ||
                   upperType == "DEC"
               ? SizeKind::Number
               : SizeKind::Other;
}

// zempo_concat over the parts, in calls of at most 100 arguments (SQLite takes 127 per call):
// an empty result is NULL and a NULL part counts as empty, so the calls nest as one.
std::string concatCall(std::vector<std::string> parts) {
    constexpr size_t kPerCall = 100;
    while (parts.size() > kPerCall) {
        std::vector<std::string> calls;
        for (size_t i = 0; i < parts.size(); i += kPerCall) {
            const size_t end = std::min(parts.size(), i + kPerCall);
            std::string call = "zempo_concat(";
            for (size_t j = i; j < end; ++j) {
                if (j > i) call += ", ";
                call += parts[j];
            }
            call += ')';
            calls.push_back(std::move(call));
        }
        parts = std::move(calls);
    }
    return "zempo_concat(" + join(parts, ", ") + ")";
}

// Flags of sub-expressions that travel up to the enclosing expression.
void absorb(Ex& into, const Ex& from) {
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

// The type of a result that is one of several expressions (NVL, DECODE, CASE branches).
ColumnHint mergeHints(const std::vector<const Ex*>& branches) {
    ColumnHint h;
    bool first = true;
    for (const Ex* e : branches) {
        if (e->isNull) continue;
        if (e->hint.type == DataType::Unknown) return ColumnHint{};
        if (first) {
            h = e->hint;
            first = false;
            continue;
        }
        if (e->hint.type != h.type) {
            if (isNumericHint(e->hint.type) && isNumericHint(h.type)) {
                h.type = DataType::Float;
            } else if (isDateHint(e->hint.type) && isDateHint(h.type)) {
                h.type = DataType::DateTime;
            } else {
                return ColumnHint{};
            }
        }
        if (h.size > 0 && e->hint.size > 0)
            h.size = std::max(h.size, e->hint.size);
        else
            h.size = 0;
    }
    return h;
}

// RAII: a scope pushed for the lifetime of a block.
struct ScopeGuard {
    std::vector<Scope*>& stack;
    ScopeGuard(std::vector<Scope*>& s, Scope* sc) : stack(s) { stack.push_back(sc); }
    ~ScopeGuard() { stack.pop_back(); }
};

}  // namespace

// ---------------------------------------------------------------- helpers (exported)

std::string storedFromParts(const std::vector<Token>& parts) {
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
        for (size_t i = 0; i + 1 < text.size(); ++i) {
            const char c = text[i];
            if ((c == 'q' || c == 'Q') && text[i + 1] == '\'') {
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

Translator::Translator(std::string_view text, const DialectContext& ctx)
    : m_ctx(ctx), m_tok(significantTokens(tokenizeOracle(text))) {}

const Token& Translator::peek(size_t k) const {
    const size_t i = std::min(m_i + k, m_tok.size() - 1);
    return m_tok[i];
}

const Token& Translator::next() {
    const Token& t = peek();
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
    std::string s(t.text.substr(0, 40));
    return " near \"" + s + "\"";
}

void Translator::fail(int code, const std::string& what) const {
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
    for (auto it = m_scopes.rbegin(); it != m_scopes.rend(); ++it) {
        for (const FromItem& f : (*it)->items) {
            if (!f.aliasKey.empty()) {
                if (iequals(f.aliasKey, key)) return sqlIfNone;
            } else if (!f.subquery && iequals(f.bareKey, key)) {
                return f.schemaQualified ? quoteStored(f.stored) : sqlIfNone;
            }
        }
    }
    return sqlIfNone;
}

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
                if (f.subquery) return std::nullopt;
                return m_ctx.columnDeclType(f.stored, r.col);
            }
            continue;
        }
        std::optional<std::string> found;
        int matches = 0;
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
        if (matches == 1 && found) return found;
        if (matches > 0 || opaque) return std::nullopt;
    }
    return std::nullopt;
}

// Index of the FROM item of this block a column belongs to; -1 when none (an outer block's
// column, or unknown), -2 when ambiguous.
int Translator::fromIndexOf(const Scope& scope, const ColRef& r) const {
    const auto& items = scope.items;
    if (!r.stored.empty()) {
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
    const size_t i = static_cast<size_t>(param - 1);
    if (m_paramHints.size() <= i) m_paramHints.resize(i + 1, ParamHint::None);
    if (m_paramHints[i] == ParamHint::None) m_paramHints[i] = h;
}

void Translator::hintComparison(const Ex& a, const Ex& b) {
    if (a.isCol && b.param) hintParam(b.param, declTypeOf(a.refs.front()));
    if (b.isCol && a.param) hintParam(a.param, declTypeOf(b.refs.front()));
}

// ---------------------------------------------------------------- statements

int Translator::nestingEstimate() const {
    return limits::sqlNestingEstimate(m_tok);
}

Translation Translator::run() {
    if (atEnd()) {
        // Only comments: a statement that does nothing (an update object's placeholder text).
        Translation t;
        t.kind = StatementKind::Dml;
        return t;
    }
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
    acceptOp(";");
    if (!atEnd()) syntax();
}

Translation Translator::query() {
    Translation tr;
    tr.kind = StatementKind::Query;
    bool complete = true;
    m_topQuery = true;
    tr.sql = queryExpr(&tr.columnHints, &complete);
    m_topQuery = false;
    finishStatement();
    tr.paramHints = m_paramHints;
    tr.rownumColumn = m_rownumColumn;
    return tr;
}

std::string Translator::qualifiedTableName(std::string* stored) {
    std::vector<Token> parts;
    if (!isName(peek())) fail(903, "invalid table name");
    parts.push_back(next());
    while (atOp(".") && isName(peek(1))) {
        next();
        parts.push_back(next());
    }
    if (parts.size() > 2) fail(903, "invalid table name");
    if (atOp("@")) unsupported("database link");
    std::string s = storedFromParts(parts);
    if (stored) *stored = s;
    return quoteStored(s);
}

Translation Translator::insert() {
    expectWord("INSERT");
    if (atWord("ALL") || atWord("FIRST")) unsupported("multi-table INSERT");
    expectWord("INTO");
    std::string stored;
    const std::string table = qualifiedTableName(&stored);
    // Oracle allows an alias here; SQLite does not need it (the VALUES cannot refer to it).
    if (peek().kind == TokenKind::Identifier && !oneOf(peek(), {"VALUES", "SELECT", "WITH"}))
        next();
    std::vector<std::string> colSql, colKeys;
    if (atOp("(") && !atWord("SELECT", 1) && !atWord("WITH", 1)) {
        next();
        do {
            std::vector<Token> parts;
            if (!isName(peek())) fail(kMissingExpression, "missing column name");
            parts.push_back(next());
            while (acceptOp(".")) parts.push_back(next());
            colSql.push_back(nameSql(parts.back()));
            colKeys.push_back(nameKey(parts.back()));
        } while (acceptOp(","));
        expectOp(")");
    }
    std::string sql = "INSERT INTO " + table;
    if (!colSql.empty()) sql += " (" + join(colSql, ", ") + ")";
    // Declared types of the columns written, in order: the column list's, else the table's.
    std::vector<std::optional<std::string>> types;
    if (m_ctx.columnDeclType) {
        std::vector<std::string> keys = colKeys;
        if (keys.empty() && m_ctx.columnNames) keys = m_ctx.columnNames(stored);
        for (const auto& k : keys) types.push_back(m_ctx.columnDeclType(stored, k));
    }
    auto typeAt = [&](size_t i) {
        return i < types.size() ? types[i] : std::optional<std::string>();
    };
    // INSERT ... SELECT: the rows pass through a named query so that each column written into a
    // NUMBER or DATE column can be checked.
    std::vector<std::string> outNames;
    bool outComplete = false;
    auto fromQuery = [&](const std::string& query) {
        if (outComplete && !types.empty() && outNames.size() != types.size()) {
            if (outNames.size() > types.size()) throw Error(913, "too many values");
            throw Error(947, "not enough values");
        }
        bool typed = false;
        for (const auto& t : types)
            if (t && paramHintOf(*t) != ParamHint::None) typed = true;
        if (!typed) return " " + query;
        std::vector<std::string> names, values;
        for (size_t i = 0; i < types.size(); ++i) {
            names.push_back("zempo_c" + std::to_string(i + 1));
            Ex col;
            col.sql = names.back();
            values.push_back(typedWrite(col, types[i]));
        }
        return " WITH zempo_rows(" + join(names, ", ") + ") AS (" + query + ") SELECT " +
               join(values, ", ") + " FROM zempo_rows";
    };
    if (acceptWord("VALUES")) {
        expectOp("(");
        std::vector<std::string> vals;
        size_t i = 0;
        do {
            Ex e = expr();
            if (e.rownum) unsupported("ROWNUM in INSERT values");
            const std::optional<std::string> type = typeAt(i);
            if (e.param) hintParam(e.param, type);
            vals.push_back(typedWrite(e, type));
            ++i;
        } while (acceptOp(","));
        expectOp(")");
        sql += " VALUES (" + join(vals, ", ") + ")";
    } else if (atWord("SELECT") || atWord("WITH")) {
        sql += fromQuery(queryExpr(nullptr, nullptr, &outNames, &outComplete));
    } else if (atOp("(")) {
        next();
        sql += fromQuery(queryExpr(nullptr, nullptr, &outNames, &outComplete));
        expectOp(")");
    } else {
        fail(kMissingKeyword, "missing VALUES keyword");
    }
    if (atWord("RETURNING") || atWord("RETURN")) unsupported("RETURNING INTO");
    if (atWord("LOG")) unsupported("LOG ERRORS");
    finishStatement();
    Translation tr;
    tr.kind = StatementKind::Dml;
    tr.sql = std::move(sql);
    tr.paramHints = m_paramHints;
    return tr;
}

Translation Translator::update() {
    expectWord("UPDATE");
    Scope scope;
    FromItem item;
    std::vector<Token> parts;
    if (!isName(peek())) fail(903, "invalid table name");
    parts.push_back(next());
    while (atOp(".") && isName(peek(1))) {
        next();
        parts.push_back(next());
    }
    if (parts.size() > 2) fail(903, "invalid table name");
    item.stored = storedFromParts(parts);
    item.tableSql = quoteStored(item.stored);
    item.bareKey = nameKey(parts.back());
    item.schemaQualified = parts.size() == 2;
    if (isName(peek()) && !atWord("SET")) {
        const Token& a = next();
        item.aliasSql = nameSql(a);
        item.aliasKey = nameKey(a);
    }
    scope.items.push_back(item);
    ScopeGuard guard(m_scopes, &scope);
    expectWord("SET");
    std::vector<std::string> sets;
    do {
        if (atOp("(")) {
            next();
            std::vector<std::string> cols;
            do {
                std::vector<Token> p;
                p.push_back(next());
                while (acceptOp(".")) p.push_back(next());
                cols.push_back(nameSql(p.back()));
            } while (acceptOp(","));
            expectOp(")");
            expectOp("=");
            Ex v = primary();
            sets.push_back("(" + join(cols, ", ") + ") = " + v.sql);
            continue;
        }
        std::vector<Token> p;
        if (!isName(peek())) fail(kMissingExpression, "missing column name");
        p.push_back(next());
        while (atOp(".") && isName(peek(1))) {
            next();
            p.push_back(next());
        }
        expectOp("=");
        Ex v = expr();
        if (v.rownum) unsupported("ROWNUM in UPDATE");
        std::optional<std::string> type;
        if (m_ctx.columnDeclType) type = m_ctx.columnDeclType(item.stored, nameKey(p.back()));
        if (v.param) hintParam(v.param, type);
        sets.push_back(nameSql(p.back()) + " = " + typedWrite(v, type));
    } while (acceptOp(","));
    std::string sql = "UPDATE " + item.tableSql;
    if (!item.aliasSql.empty()) sql += " AS " + item.aliasSql;
    sql += " SET " + join(sets, ", ");
    if (acceptWord("WHERE")) {
        Ex w = expr();
        if (w.rownum) unsupported("ROWNUM in UPDATE");
        if (hasPlus(w)) unsupported("outer join (+) in UPDATE");
        sql += " WHERE " + w.sql;
    }
    if (atWord("RETURNING") || atWord("RETURN")) unsupported("RETURNING INTO");
    finishStatement();
    Translation tr;
    tr.kind = StatementKind::Dml;
    tr.sql = std::move(sql);
    tr.paramHints = m_paramHints;
    return tr;
}

Translation Translator::deleteStatement() {
    expectWord("DELETE");
    acceptWord("FROM");  // Oracle's "DELETE t WHERE ..." has none; SQLite needs it
    Scope scope;
    FromItem item;
    std::vector<Token> parts;
    if (!isName(peek())) fail(903, "invalid table name");
    parts.push_back(next());
    while (atOp(".") && isName(peek(1))) {
        next();
        parts.push_back(next());
    }
    if (parts.size() > 2) fail(903, "invalid table name");
    item.stored = storedFromParts(parts);
    item.tableSql = quoteStored(item.stored);
    item.bareKey = nameKey(parts.back());
    item.schemaQualified = parts.size() == 2;
    if (isName(peek()) && !atWord("WHERE") && !atWord("RETURNING") && !atWord("RETURN")) {
        const Token& a = next();
        item.aliasSql = nameSql(a);
        item.aliasKey = nameKey(a);
    }
    scope.items.push_back(item);
    ScopeGuard guard(m_scopes, &scope);
    std::string sql = "DELETE FROM " + item.tableSql;
    if (!item.aliasSql.empty()) sql += " AS " + item.aliasSql;
    if (acceptWord("WHERE")) {
        Ex w = expr();
        if (w.rownum) unsupported("ROWNUM in DELETE");
        if (hasPlus(w)) unsupported("outer join (+) in DELETE");
        sql += " WHERE " + w.sql;
    }
    if (atWord("RETURNING") || atWord("RETURN")) unsupported("RETURNING INTO");
    finishStatement();
    Translation tr;
    tr.kind = StatementKind::Dml;
    tr.sql = std::move(sql);
    tr.paramHints = m_paramHints;
    return tr;
}

// ---------------------------------------------------------------- queries

std::string Translator::withClause() {
    expectWord("WITH");
    std::vector<std::string> ctes;
    do {
        if (!isName(peek())) fail(kMissingExpression, "missing query name");
        std::vector<Token> parts{next()};
        std::string s = quoteStored(storedFromParts(parts));
        if (atOp("(")) s += " " + parenNameList();
        expectWord("AS");
        expectOp("(");
        s += " AS (" + queryExpr(nullptr, nullptr) + ")";
        expectOp(")");
        if (atWord("SEARCH") || atWord("CYCLE")) unsupported("WITH ... SEARCH/CYCLE");
        ctes.push_back(std::move(s));
    } while (acceptOp(","));
    return "WITH " + join(ctes, ", ") + " ";
}

std::string Translator::queryExpr(std::vector<ColumnHint>* hints, bool* hintsComplete,
                                  std::vector<std::string>* outNames, bool* outComplete) {
    limits::NestingGuard nesting(m_queryDepth, limits::kMaxSubqueryNesting, "nested subqueries");
    const bool hidden = std::exchange(m_hiddenNames, false);
    std::string with;
    if (atWord("WITH")) with = withClause();
    std::vector<Block> members;
    std::vector<std::string> ops;
    m_hiddenNames = hidden;
    members.push_back(compoundMember());
    for (;;) {
        if (acceptWord("UNION")) {
            ops.push_back(acceptWord("ALL") ? " UNION ALL " : " UNION ");
        } else if (acceptWord("INTERSECT")) {
            ops.push_back(" INTERSECT ");
        } else if (acceptWord("MINUS") || acceptWord("EXCEPT")) {
            ops.push_back(" EXCEPT ");
        } else {
            break;
        }
        m_hiddenNames = hidden;
        members.push_back(compoundMember());
    }
    std::vector<OrderKey> keys;
    bool hasOrder = false;
    if (atWord("ORDER")) {
        next();
        if (atWord("SIBLINGS")) unsupported("ORDER SIBLINGS BY");
        expectWord("BY");
        // The keys of a single block may name its tables ("ORDER BY lote_abate.data").
        if (members.size() == 1 && members[0].scope) {
            ScopeGuard guard(m_scopes, members[0].scope.get());
            keys = orderBy();
        } else {
            keys = orderBy();
        }
        hasOrder = true;
    }
    // Oracle 12c row limiting: OFFSET n ROWS FETCH {FIRST|NEXT} m ROWS ONLY.
    std::string fetchLimit, fetchOffset;
    if (acceptWord("OFFSET")) {
        Ex e = additive();
        fetchOffset = e.sql;
        if (!acceptWord("ROWS")) expectWord("ROW");
    }
    if (acceptWord("FETCH")) {
        if (!acceptWord("FIRST")) expectWord("NEXT");
        Ex e = additive();
        if (atWord("PERCENT")) unsupported("FETCH ... PERCENT");
        fetchLimit = e.sql;
        if (!acceptWord("ROWS")) expectWord("ROW");
        if (atWord("WITH")) unsupported("FETCH ... WITH TIES");
        expectWord("ONLY");
    }
    if (atWord("FOR") && atWord("UPDATE", 1)) {
        // Row locks: SQLite locks the whole file on write, so the clause has nothing to add.
        next();
        next();
        if (acceptWord("OF")) {
            do {
                next();
                while (acceptOp(".")) next();
            } while (acceptOp(","));
        }
        if (acceptWord("WAIT")) {
            next();
        } else if (acceptWord("SKIP")) {
            expectWord("LOCKED");
        } else {
            acceptWord("NOWAIT");
        }
    }
    const bool hasFetch = !fetchLimit.empty() || !fetchOffset.empty();
    if (m_topQuery && m_queryDepth == 0 && members.size() == 1 && !hasOrder && !hasFetch)
        readerNumbersRownum(members[0]);
    std::string sql;
    if (members.size() == 1) {
        sql = renderBlock(members[0], hasOrder ? &keys : nullptr, hasFetch);
    } else {
        for (size_t i = 0; i < members.size(); ++i) {
            if (i) sql += ops[i - 1];
            sql += renderBlock(members[i], nullptr, true);
        }
        if (hasOrder) {
            std::vector<std::string> ks;
            for (const auto& k : keys) ks.push_back(k.sql + k.suffix);
            sql += " ORDER BY " + join(ks, ", ");
        }
    }
    if (hasFetch) {
        sql += " LIMIT " + (fetchLimit.empty() ? std::string("-1") : fetchLimit);
        if (!fetchOffset.empty()) sql += " OFFSET " + fetchOffset;
    }
    const Block& first = members.front();
    if (hints) *hints = first.hints;
    if (hintsComplete) *hintsComplete = first.hintsComplete;
    if (outNames) {
        outNames->clear();
        bool complete = first.parenthesized.empty();
        for (const auto& it : first.items) {
            if (it.star || it.outName.empty())
                complete = false;
            else
                outNames->push_back(it.outName);
        }
        if (outComplete) *outComplete = complete;
    }
    return with + sql;
}

// A ROWNUM item of the statement's own block whose rows come out as SQLite finds them: the
// reader counts them instead (see Translation::rownumColumn). Its column position must be
// known, so no "*" may stand before it.
void Translator::readerNumbersRownum(Block& b) {
    if (!b.parenthesized.empty() || !b.distinct.empty() || b.aggregate || !b.groupBy.empty() ||
        !b.having.empty() || !b.limit.empty())
        return;
    static const std::string kWindow = "row_number() OVER ()";
    for (size_t i = 0; i < b.items.size(); ++i) {
        SelectItem& it = b.items[i];
        if (it.star) return;
        if (it.ex.rownumItem && it.ex.sql == kWindow &&
            it.sql.compare(0, kWindow.size(), kWindow) == 0) {
            it.sql = "NULL" + it.sql.substr(kWindow.size());
            m_rownumColumn = static_cast<int>(i);
            return;
        }
    }
}

Block Translator::compoundMember() {
    const bool hidden = std::exchange(m_hiddenNames, false);
    if (atOp("(")) {
        next();
        Block b;
        m_hiddenNames = hidden;
        b.parenthesized = queryExpr(&b.hints, &b.hintsComplete);
        expectOp(")");
        return b;
    }
    if (!atWord("SELECT")) fail(928, "missing SELECT keyword");
    return block(hidden);
}

// The FROM of a block, found before its select list is read, so that names in the list can be
// resolved against the block's tables.
size_t Translator::findFrom(size_t start) const {
    int depth = 0;
    for (size_t i = start; i < m_tok.size(); ++i) {
        const Token& t = m_tok[i];
        if (t.kind == TokenKind::End) return std::string::npos;
        if (t.isOp("(")) {
            ++depth;
        } else if (t.isOp(")")) {
            if (depth == 0) return std::string::npos;
            --depth;
        } else if (depth == 0) {
            if (t.isWord("FROM")) return i;
            if (t.isWord("INTO")) unsupported("SELECT ... INTO outside a block");
            if (t.isOp(";") || t.isWord("UNION") || t.isWord("MINUS") || t.isWord("INTERSECT"))
                return std::string::npos;
        }
    }
    return std::string::npos;
}

Block Translator::block(bool hiddenNames) {
    const Clause savedClause = m_clause;
    const int savedAgg = m_aggDepth;
    m_clause = Clause::Other;
    m_aggDepth = 0;
    expectWord("SELECT");
    Block b;
    b.hiddenNames = hiddenNames;
    if (acceptWord("DISTINCT") || acceptWord("UNIQUE"))
        b.distinct = "DISTINCT ";
    else
        acceptWord("ALL");
    const size_t listStart = m_i;
    const size_t fromIdx = findFrom(listStart);
    if (fromIdx == std::string::npos) {
        // Read the list anyway: its own fault (a missing parenthesis) is the better message.
        m_i = listStart;
        Block scratch;
        m_clause = Clause::SelectList;
        selectItems(scratch, std::string::npos);
        fail(kFromNotFound, "FROM keyword not found where expected");
    }
    b.scope = std::make_shared<Scope>();
    Scope& scope = *b.scope;
    ScopeGuard guard(m_scopes, &scope);
    m_i = fromIdx + 1;
    fromClause(scope);
    const size_t fromEnd = m_i;

    m_i = listStart;
    m_clause = Clause::SelectList;
    selectItems(b, fromIdx);
    m_clause = Clause::Other;
    for (const auto& it : b.items) {
        if (it.ex.aggregate) b.aggregate = true;
        if (hasPlus(it.ex)) unsupported("outer join (+) outside WHERE");
    }
    m_i = fromEnd;

    std::vector<Ex> where;
    if (acceptWord("WHERE")) {
        m_clause = Clause::Where;
        conjuncts(where);
        m_clause = Clause::Other;
    }
    if (atWord("CONNECT") || atWord("START")) unsupported("CONNECT BY");
    b.from = applyOuterJoins(scope, where);
    b.limit = rownumLimit(where);
    {
        std::vector<std::string> w;
        for (const auto& e : where) {
            if (hasPlus(e)) unsupported("outer join (+) in this form");
            w.push_back(e.sql);
        }
        b.where = join(w, " AND ");
    }
    if (acceptWord("GROUP")) {
        expectWord("BY");
        if (atWord("ROLLUP") || atWord("CUBE") || atWord("GROUPING"))
            unsupported("GROUP BY " + toUpperAscii(peek().text));
        std::vector<Ex> g;
        b.groupBy = exprList(&g);
        for (const auto& e : g) {
            if (e.rownum) unsupported("ROWNUM in GROUP BY");
            if (hasPlus(e)) unsupported("outer join (+) outside WHERE");
        }
        b.aggregate = true;
    }
    if (acceptWord("HAVING")) {
        Ex h = expr();
        if (h.rownum) unsupported("ROWNUM in HAVING");
        if (hasPlus(h)) unsupported("outer join (+) outside WHERE");
        b.having = h.sql;
        b.aggregate = true;
    }
    if (atWord("CONNECT") || atWord("START")) unsupported("CONNECT BY");
    if (atWord("MODEL")) unsupported("MODEL");
    if (atWord("WINDOW")) unsupported("WINDOW clause");
    if (scope.units.size() == 1 && !scope.units[0].chain && scope.items.size() == 1) {
        b.singleSource = true;
        b.source = scope.items[0];
    }
    m_clause = savedClause;
    m_aggDepth = savedAgg;
    return b;
}

void Translator::fromClause(Scope& scope) {
    do {
        FromUnit u;
        u.sql = joinedUnit(scope, u);
        scope.units.push_back(std::move(u));
    } while (acceptOp(","));
    if (atWord("PIVOT") || atWord("UNPIVOT")) unsupported(toUpperAscii(peek().text));
}

FromItem Translator::tableRef(Scope& scope) {
    FromItem item;
    if (atOp("(")) {
        next();
        if (!atWord("SELECT") && !atWord("WITH") && !atOp("("))
            fail(kMissingExpression, "missing query");
        item.subquery = true;
        item.tableSql =
            "(" + queryExpr(nullptr, nullptr, &item.outCols, &item.outColsComplete) + ")";
        expectOp(")");
    } else if (atWord("TABLE") && atOp("(", 1)) {
        unsupported("TABLE() collection expression");
    } else if (atWord("LATERAL")) {
        unsupported("LATERAL");
    } else if (atWord("ONLY") && atOp("(", 1)) {
        unsupported("ONLY()");
    } else {
        std::vector<Token> parts;
        if (!isName(peek())) fail(903, "invalid table name");
        parts.push_back(next());
        while (atOp(".") && isName(peek(1))) {
            next();
            parts.push_back(next());
        }
        if (parts.size() > 2) fail(903, "invalid table name");
        if (atOp("@")) unsupported("database link");
        item.stored = storedFromParts(parts);
        item.tableSql = quoteStored(item.stored);
        item.bareKey = nameKey(parts.back());
        item.schemaQualified = parts.size() == 2;
        if (atWord("PARTITION")) unsupported("PARTITION in FROM");
        if (atWord("SAMPLE")) unsupported("SAMPLE");
        if (atWord("AS") && atWord("OF", 1)) unsupported("AS OF (flashback query)");
    }
    if (atWord("AS") && isName(peek(1))) next();
    if (peek().kind == TokenKind::QuotedName ||
        (peek().kind == TokenKind::Identifier && !endsTableRef(peek()))) {
        const Token& a = next();
        item.aliasSql = nameSql(a);
        item.aliasKey = nameKey(a);
    }
    (void)scope;
    return item;
}

std::string Translator::joinedUnit(Scope& scope, FromUnit& unit) {
    std::string sql;
    auto addItem = [&](FromItem item) {
        scope.items.push_back(std::move(item));
        unit.items.push_back(scope.items.size() - 1);
        return scope.items.back().sql();
    };
    auto operand = [&]() -> std::string {
        // A parenthesised join ("(a JOIN b ON ...)"), as opposed to a subquery.
        if (atOp("(") && !atWord("SELECT", 1) && !atWord("WITH", 1) && !atOp("(", 1)) {
            limits::NestingGuard nesting(m_exprDepth, limits::kMaxExpressionNesting,
                                         "expression levels");
            next();
            FromUnit inner;
            std::string s = "(" + joinedUnit(scope, inner) + ")";
            expectOp(")");
            unit.items.insert(unit.items.end(), inner.items.begin(), inner.items.end());
            unit.chain = true;
            return s;
        }
        return addItem(tableRef(scope));
    };
    sql = operand();
    for (;;) {
        std::string kind;
        const size_t save = m_i;
        if (acceptWord("NATURAL")) kind = "NATURAL ";
        if (acceptWord("INNER")) {
            kind += "INNER ";
        } else if (acceptWord("LEFT")) {
            acceptWord("OUTER");
            kind += "LEFT ";
        } else if (acceptWord("RIGHT")) {
            acceptWord("OUTER");
            kind += "RIGHT ";
        } else if (acceptWord("FULL")) {
            acceptWord("OUTER");
            kind += "FULL ";
        } else if (acceptWord("CROSS")) {
            kind += "CROSS ";
        }
        if (!acceptWord("JOIN")) {
            if (!kind.empty()) {
                if (atWord("APPLY")) unsupported("CROSS/OUTER APPLY");
                m_i = save;
                fail(kMissingKeyword, "missing JOIN keyword");
            }
            break;
        }
        unit.chain = true;
        sql += " " + kind + "JOIN " + operand();
        if (acceptWord("ON")) {
            Ex on = expr();
            if (hasPlus(on)) unsupported("outer join (+) in an ANSI join");
            if (on.rownum) unsupported("ROWNUM in ON");
            sql += " ON " + on.sql;
        } else if (acceptWord("USING")) {
            sql += " USING " + parenNameList();
        }
    }
    return sql;
}

void Translator::selectItems(Block& b, size_t endIndex) {
    do {
        const size_t start = m_i;
        SelectItem item;
        // "*", "t.*", "schema.table.*"
        size_t k = 0;
        while (isName(peek(k)) && atOp(".", k + 1)) k += 2;
        if (atOp("*", k)) {
            std::vector<Token> parts;
            for (size_t j = 0; j < k; j += 2) parts.push_back(peek(j));
            for (size_t j = 0; j <= k; ++j) next();
            item.star = true;
            if (parts.empty()) {
                item.sql = "*";
            } else if (parts.size() == 1) {
                item.sql = resolveQualifier(nameKey(parts[0]), nameSql(parts[0])) + ".*";
            } else {
                item.sql = quoteStored(storedFromParts(parts)) + ".*";
            }
            b.hintsComplete = false;
            b.items.push_back(std::move(item));
            continue;
        }
        Ex e = expr();
        const size_t exprEnd = m_i;
        std::string alias;
        if (acceptWord("AS")) {
            if (!isName(peek())) fail(kMissingExpression, "missing alias");
            const Token& a = next();
            alias = nameSql(a);
            item.outName = nameKey(a);
        } else if (m_i < endIndex && isName(peek())) {
            const Token& a = next();
            alias = nameSql(a);
            item.outName = nameKey(a);
        }
        item.sql = e.sql;
        if (!alias.empty()) {
            item.sql += " AS " + alias;
        } else if (e.isCol) {
            item.outName = e.refs.front().col;
            if (iequals(item.outName, "ROWID")) item.sql += " AS ROWID";
        } else {
            // Oracle names an expression column by its text, upper case, without blanks.
            std::string derived;
            for (size_t j = start; j < exprEnd; ++j) {
                const Token& t = m_tok[j];
                derived +=
                    t.kind == TokenKind::QuotedName ? std::string(t.text) : toUpperAscii(t.text);
            }
            item.outName = derived;
            // Where the name is never seen, a long one is left out: a nested scalar subquery
            // would otherwise carry the text of all its inner ones, level after level.
            if (!b.hiddenNames || derived.size() <= 30) item.sql += " AS " + quoteStored(derived);
        }
        if (b.hintsComplete) b.hints.push_back(e.hint);
        item.ex = std::move(e);
        b.items.push_back(std::move(item));
    } while (acceptOp(","));
    if (m_i != endIndex) fail(kFromNotFound, "FROM keyword not found where expected");
}

std::vector<OrderKey> Translator::orderBy() {
    std::vector<OrderKey> keys;
    do {
        OrderKey k;
        k.ex = expr();
        if (k.ex.rownum) unsupported("ROWNUM in ORDER BY");
        if (hasPlus(k.ex)) unsupported("outer join (+) outside WHERE");
        k.sql = k.ex.sql;
        bool desc = false;
        if (acceptWord("DESC")) {
            desc = true;
            k.suffix = " DESC";
        } else if (acceptWord("ASC")) {
            k.suffix = " ASC";
        }
        if (acceptWord("NULLS")) {
            if (acceptWord("FIRST")) {
                k.suffix += " NULLS FIRST";
            } else {
                expectWord("LAST");
                k.suffix += " NULLS LAST";
            }
        } else {
            // Oracle sorts NULL as the highest value.
            k.suffix += desc ? " NULLS FIRST" : " NULLS LAST";
        }
        keys.push_back(std::move(k));
    } while (acceptOp(","));
    return keys;
}

std::string Translator::renderBlock(const Block& b, const std::vector<OrderKey>* order,
                                    bool member) {
    std::string orderSql;
    if (order && !order->empty()) {
        std::vector<std::string> ks;
        for (const auto& k : *order) ks.push_back(k.sql + k.suffix);
        orderSql = " ORDER BY " + join(ks, ", ");
    }
    if (!b.parenthesized.empty()) {
        // SQLite takes no parenthesised member in a compound: make it a subquery.
        if (!member && orderSql.empty()) return b.parenthesized;
        return "SELECT * FROM (" + b.parenthesized + ")" + orderSql;
    }
    std::vector<std::string> items;
    for (const auto& it : b.items) items.push_back(it.sql);
    const std::string list = "SELECT " + b.distinct + join(items, ", ");
    const std::string where = b.where.empty() ? std::string() : " WHERE " + b.where;
    std::string tail;
    if (!b.groupBy.empty()) tail += " GROUP BY " + b.groupBy;
    if (!b.having.empty()) tail += " HAVING " + b.having;
    if (b.limit.empty()) return list + " FROM " + b.from + where + tail + orderSql;

    // ROWNUM is given to the rows as the WHERE passes them, before grouping, DISTINCT and
    // sorting; a LIMIT that must act at that point goes into a subquery. Its "OFFSET 0" keeps
    // SQLite from flattening the subquery into the sorted query (which would take the first
    // rows after sorting).
    const bool simple = !b.aggregate && b.distinct.empty() && orderSql.empty() && !member;
    if (simple) return list + " FROM " + b.from + where + " LIMIT " + b.limit;
    if (b.singleSource) {
        const FromItem& s = b.source;
        std::string outer = s.aliasSql;
        if (outer.empty() && !s.subquery) outer = s.tableSql;
        return list + " FROM (SELECT * FROM " + s.sql() + where + " LIMIT " + b.limit +
               " OFFSET 0)" + (outer.empty() ? "" : " " + outer) + tail + orderSql;
    }
    if (b.aggregate || !b.distinct.empty())
        unsupported("ROWNUM with GROUP BY, DISTINCT or an aggregate over several tables");
    std::string sql =
        "SELECT * FROM (" + list + " FROM " + b.from + where + " LIMIT " + b.limit + " OFFSET 0)";
    if (order && !order->empty()) {
        std::vector<std::string> ks;
        for (const auto& k : *order)
            ks.push_back((k.ex.isCol ? k.ex.refs.front().colSql : k.sql) + k.suffix);
        sql += " ORDER BY " + join(ks, ", ");
    }
    return sql;
}

// Oracle's outer-join operator: "a.x = b.y(+)" makes b the optional side of a LEFT JOIN on the
// conditions that mark it. The required tables keep their comma join; each optional table follows
// them as "LEFT JOIN t ON ...", after any optional table its conditions name. Conditions without
// "(+)" stay in the WHERE, as in Oracle (where they may turn the outer join into an inner one).
std::string Translator::applyOuterJoins(Scope& scope, std::vector<Ex>& where) {
    bool any = false;
    for (const auto& c : where)
        if (hasPlus(c)) any = true;
    if (!any) {
        std::vector<std::string> u;
        for (const auto& x : scope.units) u.push_back(x.sql);
        return join(u, ", ");
    }
    for (const auto& u : scope.units)
        if (u.chain) unsupported("outer join (+) mixed with ANSI joins");
    const size_t n = scope.items.size();
    std::vector<std::vector<size_t>> conds(n);
    std::vector<std::set<size_t>> deps(n);
    std::vector<bool> consumed(where.size(), false);
    for (size_t ci = 0; ci < where.size(); ++ci) {
        const Ex& c = where[ci];
        if (!hasPlus(c)) continue;
        if (c.plusUnsafe) unsupported("outer join (+) under OR or NOT");
        int target = -1;
        for (const auto& r : c.refs) {
            if (!r.plus) continue;
            const int idx = fromIndexOf(scope, r);
            if (idx < 0)
                unsupported("outer join (+) on a column whose table is not known: " + r.colSql);
            if (target >= 0 && target != idx)
                unsupported("outer join (+) on two tables in one condition");
            target = idx;
        }
        for (const auto& r : c.refs) {
            if (r.plus) continue;
            const int idx = fromIndexOf(scope, r);
            if (idx == target) unsupported("outer join (+) with the same table on both sides");
            if (idx >= 0) deps[static_cast<size_t>(target)].insert(static_cast<size_t>(idx));
        }
        conds[static_cast<size_t>(target)].push_back(ci);
        consumed[ci] = true;
    }
    std::vector<bool> emitted(n, false);
    std::vector<std::string> required;
    for (size_t i = 0; i < n; ++i) {
        if (conds[i].empty()) {
            required.push_back(scope.items[i].sql());
            emitted[i] = true;
        }
    }
    if (required.empty()) unsupported("outer join (+) with no required table");
    std::string sql = join(required, ", ");
    for (;;) {
        bool progress = false, pending = false;
        for (size_t i = 0; i < n; ++i) {
            if (emitted[i]) continue;
            pending = true;
            bool ready = true;
            for (size_t d : deps[i])
                if (!emitted[d]) ready = false;
            if (!ready) continue;
            std::vector<std::string> on;
            for (size_t ci : conds[i]) on.push_back(where[ci].sql);
            sql += " LEFT JOIN " + scope.items[i].sql() + " ON " + join(on, " AND ");
            emitted[i] = true;
            progress = true;
        }
        if (!pending) break;
        if (!progress) unsupported("outer join (+) in a cycle of tables");
    }
    std::vector<Ex> rest;
    for (size_t ci = 0; ci < where.size(); ++ci)
        if (!consumed[ci]) rest.push_back(std::move(where[ci]));
    where = std::move(rest);
    return sql;
}

// "ROWNUM <= n", "ROWNUM < n" and "ROWNUM = 1" among the AND-ed conditions of a WHERE become a
// LIMIT of the block; any other use of ROWNUM there is refused.
std::string Translator::rownumLimit(std::vector<Ex>& where) {
    std::vector<std::string> limits;
    bool allNumbers = true;
    double minNumber = 0;
    bool haveNumber = false;
    std::vector<Ex> rest;
    for (auto& c : where) {
        if (c.rownumOp.empty()) {
            if (c.rownum) unsupported("ROWNUM in this condition");
            rest.push_back(std::move(c));
            continue;
        }
        if (c.limitIsNumber) {
            double v = c.limitNumber;
            double count;
            if (c.rownumOp == "<=")
                count = std::floor(v);
            else if (c.rownumOp == "<")
                count = std::ceil(v) - 1;
            else
                count = v == 1 ? 1 : 0;
            if (count < 0) count = 0;
            minNumber = haveNumber ? std::min(minNumber, count) : count;
            haveNumber = true;
            continue;
        }
        allNumbers = false;
        const std::string x = "CAST(" + c.limitSql + " AS REAL)";
        const std::string ix = "CAST(" + x + " AS INTEGER)";
        if (c.rownumOp == "<=")
            limits.push_back("MAX(0, " + ix + ")");
        else if (c.rownumOp == "<")
            limits.push_back("MAX(0, " + ix + " + (" + x + " > " + ix + ") - 1)");
        else
            limits.push_back("(CASE WHEN " + x + " = 1 THEN 1 ELSE 0 END)");
    }
    where = std::move(rest);
    if (haveNumber) limits.insert(limits.begin(), formatLimit(minNumber));
    if (limits.empty()) return {};
    if (limits.size() == 1) return limits.front();
    (void)allNumbers;
    std::string r = limits.front();
    for (size_t i = 1; i < limits.size(); ++i) r = "MIN(" + r + ", " + limits[i] + ")";
    return r;
}

// ---------------------------------------------------------------- expressions

Ex Translator::expr() {
    limits::NestingGuard nesting(m_exprDepth, limits::kMaxExpressionNesting, "expression levels");
    return orExpr();
}

void Translator::conjuncts(std::vector<Ex>& out) {
    std::vector<Ex> terms;
    terms.push_back(notExpr());
    while (acceptWord("AND")) terms.push_back(notExpr());
    if (!atWord("OR")) {
        out = std::move(terms);
        return;
    }
    Ex left;
    std::vector<std::string> parts;
    for (const auto& t : terms) {
        parts.push_back(t.sql);
        absorb(left, t);
    }
    left.sql = join(parts, " AND ");
    bool plus = hasPlus(left);
    while (acceptWord("OR")) {
        Ex r = andExpr();
        left.sql += " OR ";
        left.sql += r.sql;
        plus = plus || hasPlus(r);
        absorb(left, r);
    }
    if (plus) left.plusUnsafe = true;
    out.clear();
    out.push_back(std::move(left));
}

Ex Translator::orExpr() {
    Ex left = andExpr();
    if (!atWord("OR")) return left;
    Ex r;
    r.sql = left.sql;
    absorb(r, left);
    while (acceptWord("OR")) {
        Ex x = andExpr();
        r.sql += " OR ";
        r.sql += x.sql;
        absorb(r, x);
    }
    if (hasPlus(r)) r.plusUnsafe = true;
    return r;
}

Ex Translator::andExpr() {
    Ex left = notExpr();
    if (!atWord("AND")) return left;
    Ex r;
    r.sql = left.sql;
    absorb(r, left);
    while (acceptWord("AND")) {
        Ex x = notExpr();
        r.sql += " AND ";
        r.sql += x.sql;
        absorb(r, x);
    }
    return r;
}

Ex Translator::notExpr() {
    if (acceptWord("NOT")) {
        limits::NestingGuard nesting(m_exprDepth, limits::kMaxExpressionNesting,
                                     "expression levels");
        Ex x = notExpr();
        Ex r;
        r.sql = "NOT " + x.sql;
        absorb(r, x);
        if (hasPlus(r)) r.plusUnsafe = true;
        return r;
    }
    return comparison();
}

Ex Translator::comparison() {
    Ex left = additive();
    const Token& t = peek();
    if (t.kind == TokenKind::Operator &&
        (t.text == "=" || t.text == "<>" || t.text == "!=" || t.text == "^=" || t.text == "<" ||
         t.text == ">" || t.text == "<=" || t.text == ">=")) {
        std::string op(next().text);
        if (op == "^=") op = "<>";
        if (atWord("ANY") || atWord("SOME") || atWord("ALL"))
            unsupported("comparison with ANY/SOME/ALL");
        Ex right = additive();
        Ex r;
        r.sql = left.sql + " " + op + " " + right.sql;
        absorb(r, left);
        absorb(r, right);
        hintComparison(left, right);
        auto mirror = [](const std::string& o) {
            if (o == "<") return std::string(">");
            if (o == ">") return std::string("<");
            if (o == "<=") return std::string(">=");
            if (o == ">=") return std::string("<=");
            return o;
        };
        const Ex* limit = nullptr;
        std::string rop;
        if (left.isRownum && !right.rownum && right.refs.empty() && !right.aggregate) {
            limit = &right;
            rop = op;
        } else if (right.isRownum && !left.rownum && left.refs.empty() && !left.aggregate) {
            limit = &left;
            rop = mirror(op);
        }
        if (limit && (rop == "<=" || rop == "<" || rop == "=")) {
            r.rownumOp = rop;
            r.limitSql = limit->sql;
            r.limitIsNumber = limit->isNumber;
            r.limitNumber = limit->number;
            if (limit->param) hintParam(limit->param, std::string("NUMBER"));
        }
        return r;
    }
    if (t.isWord("IS")) {
        next();
        const bool neg = acceptWord("NOT");
        expectWord("NULL");
        Ex r;
        r.sql = left.sql + (neg ? " IS NOT NULL" : " IS NULL");
        absorb(r, left);
        return r;
    }
    bool neg = false;
    if (t.isWord("NOT") && (atWord("LIKE", 1) || atWord("BETWEEN", 1) || atWord("IN", 1) ||
                            atWord("LIKEC", 1) || atWord("LIKE2", 1) || atWord("LIKE4", 1))) {
        next();
        neg = true;
    }
    const std::string notSql = neg ? " NOT" : "";
    if (acceptWord("LIKE") || acceptWord("LIKEC") || acceptWord("LIKE2") || acceptWord("LIKE4")) {
        Ex pat = additive();
        Ex r;
        r.sql = left.sql + notSql + " LIKE " + pat.sql;
        absorb(r, left);
        absorb(r, pat);
        if (acceptWord("ESCAPE")) {
            Ex esc = additive();
            r.sql += " ESCAPE " + esc.sql;
            absorb(r, esc);
        }
        return r;
    }
    if (acceptWord("BETWEEN")) {
        Ex lo = additive();
        expectWord("AND");
        Ex hi = additive();
        Ex r;
        r.sql = left.sql + notSql + " BETWEEN " + lo.sql + " AND " + hi.sql;
        absorb(r, left);
        absorb(r, lo);
        absorb(r, hi);
        hintComparison(left, lo);
        hintComparison(left, hi);
        return r;
    }
    if (acceptWord("IN")) {
        Ex r;
        absorb(r, left);
        if (!atOp("(")) {
            // "x IN ?1" is not Oracle; a single value needs parentheses.
            fail(kMissingExpression, "missing left parenthesis after IN");
        }
        next();
        if (atWord("SELECT") || atWord("WITH")) {
            m_hiddenNames = true;
            r.sql = left.sql + notSql + " IN (" + queryExpr(nullptr, nullptr) + ")";
        } else {
            std::vector<Ex> items;
            const std::string list = exprList(&items);
            for (const auto& i : items) {
                absorb(r, i);
                hintComparison(left, i);
            }
            r.sql = left.sql + notSql + " IN (" + list + ")";
        }
        expectOp(")");
        return r;
    }
    return left;
}

// Oracle gives "+", "-" and "||" one precedence, left to right; SQLite's "||" binds tighter than
// any other operator and yields NULL for a NULL operand. A run of "||" becomes one call of
// zempo_concat, which treats NULL as the empty string, as Oracle does.
Ex Translator::additive() {
    Ex acc = multiplicative();
    std::vector<Ex> parts;
    bool concat = false;
    auto closeConcat = [&]() {
        Ex c;
        std::vector<std::string> sqls;
        int size = 0;
        bool sized = true;
        for (const auto& p : parts) {
            sqls.push_back(p.sql);
            absorb(c, p);
            if (p.isNull) continue;
            if (p.hint.type == DataType::String && p.hint.size > 0)
                size += p.hint.size;
            else
                sized = false;
        }
        c.sql = concatCall(std::move(sqls));
        c.hint = ColumnHint{DataType::String, sized ? size : 0};
        parts.clear();
        concat = false;
        return c;
    };
    for (;;) {
        if (atOp("||")) {
            next();
            Ex rhs = multiplicative();
            if (!concat) {
                parts.push_back(std::move(acc));
                concat = true;
            }
            parts.push_back(std::move(rhs));
        } else if (atOp("+") || atOp("-")) {
            if (concat) acc = closeConcat();
            const std::string op(next().text);
            Ex rhs = multiplicative();
            const DataType a = acc.hint.type, b = rhs.hint.type;
            DataType type = DataType::Unknown;
            if (isDateHint(a) && isDateHint(b) && op == "-")
                type = DataType::Float;
            else if (isDateHint(a) && isNumericHint(b))
                type = DataType::DateTime;
            else if (isNumericHint(a) && isDateHint(b) && op == "+")
                type = DataType::DateTime;
            else if (isNumericHint(a) && isNumericHint(b))
                type = DataType::Float;
            // Appended in place: a long chain of terms is written in linear time.
            acc.sql += ' ';
            acc.sql += op;
            acc.sql += ' ';
            acc.sql += rhs.sql;
            absorb(acc, rhs);
            becomeCompound(acc);
            acc.hint.type = type;
        } else {
            break;
        }
    }
    if (concat) acc = closeConcat();
    return acc;
}

// Division goes through zempo_div: Oracle's exact quotient and its zero-divisor error. Each
// division wraps all that comes before it, so the text is written once the chain is read, all
// the openings first: a long chain costs linear time.
Ex Translator::multiplicative() {
    Ex acc = unary();
    if (!atOp("*") && !atOp("/")) return acc;
    struct Step {
        bool divide;
        Ex rhs;
    };
    std::vector<Step> steps;
    while (atOp("*") || atOp("/")) {
        const bool divide = next().text == "/";
        steps.push_back(Step{divide, unary()});
    }
    size_t divisions = 0, size = acc.sql.size();
    bool numeric = isNumericHint(acc.hint.type);
    for (const Step& st : steps) {
        if (st.divide) ++divisions;
        size += st.rhs.sql.size() + 3;
        numeric = numeric && isNumericHint(st.rhs.hint.type);
    }
    std::string sql;
    sql.reserve(size + divisions * 11);
    for (size_t i = 0; i < divisions; ++i) sql += "zempo_div(";
    sql += acc.sql;
    for (const Step& st : steps) {
        sql += st.divide ? ", " : " * ";
        sql += st.rhs.sql;
        if (st.divide) sql += ')';
        absorb(acc, st.rhs);
    }
    becomeCompound(acc);
    acc.sql = std::move(sql);
    if (numeric) acc.hint.type = DataType::Float;
    return acc;
}

Ex Translator::unary() {
    if (atOp("-") || atOp("+")) return signedUnary();
    if (atWord("PRIOR")) unsupported("CONNECT BY (PRIOR)");
    return primary();
}

Ex Translator::signedUnary() {
    limits::NestingGuard nesting(m_exprDepth, limits::kMaxExpressionNesting, "expression levels");
    const std::string op(next().text);
    Ex x = unary();
    Ex r;
    r.sql = op + x.sql;
    absorb(r, x);
    r.hint = x.hint;
    if (x.isNumber) {
        r.isNumber = true;
        r.number = op == "-" ? -x.number : x.number;
    }
    return r;
}

Ex Translator::primary() {
    const Token& t = peek();
    Ex e;
    switch (t.kind) {
        case TokenKind::Number: {
            next();
            e.sql = std::string(t.text);
            e.isNumber = true;
            e.number = std::strtod(e.sql.c_str(), nullptr);
            e.hint = ColumnHint{DataType::Float, 0};
            return e;
        }
        case TokenKind::String: {
            next();
            if (t.text == "''") {
                // Oracle: the empty string is NULL.
                e.sql = "NULL";
                e.isNull = true;
                return e;
            }
            e.sql = std::string(t.text);
            e.hint = ColumnHint{DataType::String, static_cast<int>(utf8Length(unquote(t.text)))};
            return e;
        }
        case TokenKind::Parameter: {
            next();
            e.sql = std::string(t.text);
            if (t.text.size() > 1) {
                int n = 0;
                auto r = std::from_chars(t.text.data() + 1, t.text.data() + t.text.size(), n);
                e.param = r.ec == std::errc() ? n : 0;
            }
            return e;
        }
        case TokenKind::Operator:
            if (t.isOp("(")) return subqueryOrParen();
            break;
        case TokenKind::QuotedName:
            return nameChain();
        case TokenKind::Identifier: {
            // String prefixes: N'...' (national) is an ordinary string here; q'[...]' is not
            // supported.
            const Token& n1 = peek(1);
            if (n1.kind == TokenKind::String && n1.pos == t.pos + t.text.size()) {
                if (iequals(t.text, "q") || iequals(t.text, "nq"))
                    unsupported("q-quoted string literal");
                if (iequals(t.text, "n")) {
                    next();
                    return primary();
                }
            }
            if (t.isWord("NULL")) {
                next();
                e.sql = "NULL";
                e.isNull = true;
                return e;
            }
            if (t.isWord("CASE")) return caseExpr();
            if (t.isWord("CAST") && atOp("(", 1)) return castExpr();
            if (t.isWord("TRIM") && atOp("(", 1)) return trimExpr();
            if (t.isWord("EXTRACT") && atOp("(", 1)) return extractExpr();
            if (t.isWord("EXISTS") && atOp("(", 1)) {
                next();
                next();
                m_hiddenNames = true;
                e.sql = "EXISTS (" + queryExpr(nullptr, nullptr) + ")";
                expectOp(")");
                return e;
            }
            if (t.isWord("DATE") && n1.kind == TokenKind::String) {
                next();
                next();
                e.sql = "TO_DATE(" + std::string(n1.text) + ", 'YYYY-MM-DD')";
                e.hint = ColumnHint{DataType::DateTime, 0};
                return e;
            }
            if (t.isWord("TIMESTAMP") && n1.kind == TokenKind::String)
                unsupported("TIMESTAMP literal");
            if (t.isWord("INTERVAL")) unsupported("INTERVAL");
            if (t.isWord("CURSOR") && atOp("(", 1)) unsupported("CURSOR expression");
            if (t.isWord("MULTISET")) unsupported("MULTISET");
            if (t.isWord("CONNECT_BY_ROOT")) unsupported("CONNECT BY (CONNECT_BY_ROOT)");
            if (oneOf(t, {"SELECT", "FROM", "WHERE", "AND", "OR", "THEN", "ELSE", "END", "WHEN"}))
                fail(kMissingExpression, "missing expression");
            return nameChain();
        }
        case TokenKind::Colon:
            unsupported("':' outside a bind variable");
        default:
            break;
    }
    fail(kMissingExpression, "missing expression");
}

Ex Translator::subqueryOrParen() {
    expectOp("(");
    Ex e;
    if (atWord("SELECT") || atWord("WITH")) {
        std::vector<ColumnHint> hints;
        bool complete = true;
        m_hiddenNames = true;
        e.sql = "(" + queryExpr(&hints, &complete) + ")";
        if (!hints.empty()) e.hint = hints.front();
        expectOp(")");
        return e;
    }
    Ex first = expr();
    if (atOp(",")) {
        // A row value: "(a, b) IN (SELECT ...)".
        std::vector<std::string> parts{first.sql};
        absorb(e, first);
        while (acceptOp(",")) {
            Ex x = expr();
            parts.push_back(x.sql);
            absorb(e, x);
        }
        expectOp(")");
        e.sql = "(" + join(parts, ", ") + ")";
        return e;
    }
    expectOp(")");
    e = std::move(first);
    e.sql = "(" + e.sql + ")";
    return e;
}

// Text bound as a parameter converts when it is bound (Statement); literals and expressions of a
// known numeric or date type need nothing; anything else written into a NUMBER or DATE column
// passes zempo_number / zempo_date, which convert text as the session's NLS say and refuse text
// that is no number (ORA-01722) or no date (the date format's own error), where SQLite's type
// affinity would store the text as it is.
std::string Translator::typedWrite(const Ex& v, const std::optional<std::string>& declType) const {
    if (!declType || v.isNull || v.isNumber || v.param) return v.sql;
    const ParamHint target = paramHintOf(*declType);
    if (target == ParamHint::None) return v.sql;
    if (isNumericHint(v.hint.type) || isDateHint(v.hint.type)) return v.sql;
    if (v.isCol) {
        const auto source = declTypeOf(v.refs.front());
        if (source && paramHintOf(*source) != ParamHint::None) return v.sql;
    }
    return (target == ParamHint::Number ? "zempo_number(" : "zempo_date(") + v.sql + ")";
}

std::string Translator::exprList(std::vector<Ex>* items) {
    std::vector<std::string> parts;
    do {
        Ex x = expr();
        parts.push_back(x.sql);
        if (items) items->push_back(std::move(x));
    } while (acceptOp(","));
    return join(parts, ", ");
}

Ex Translator::nameChain() {
    std::vector<Token> parts;
    parts.push_back(next());
    while (atOp(".") && isName(peek(1))) {
        next();
        parts.push_back(next());
    }
    const size_t n = parts.size();
    Ex e;
    const Token& last = parts.back();
    // Sequences: seq.NEXTVAL, schema.seq.CURRVAL.
    if (n >= 2 && last.kind == TokenKind::Identifier &&
        (last.isWord("NEXTVAL") || last.isWord("CURRVAL"))) {
        std::vector<Token> seq(parts.begin(), parts.end() - 1);
        const std::string name = toLowerAscii(storedFromParts(seq));
        e.sql = std::string(last.isWord("NEXTVAL") ? "zempo_nextval(" : "zempo_currval(") +
                sqlString(name) + ")";
        e.hint = ColumnHint{DataType::Float, 0};
        return e;
    }
    const std::string qualified = toLowerAscii(storedFromParts(parts));
    const bool outerMark = atOp("(") && atOp("+", 1) && atOp(")", 2);
    if (atOp("(") && !outerMark) {
        if (n == 1) {
            if (m_ctx.isFunction && m_ctx.isFunction(qualified))
                return functionCall(toUpperAscii(parts[0].text), false, qualified);
            return functionCall(nameKey(parts[0]), true, "");
        }
        const bool known = m_ctx.isFunction ? m_ctx.isFunction(qualified)
                                            : isKnownSchema(toLowerAscii(parts[0].text));
        if (!known) {
            std::vector<std::string> q;
            for (const auto& p : parts) q.push_back("\"" + nameKey(p) + "\"");
            throw Error(ora::InvalidIdentifier, join(q, ".") + ": invalid identifier");
        }
        return functionCall(toUpperAscii(qualified), false, qualified);
    }
    if (n >= 2 && m_ctx.isFunction && m_ctx.isFunction(qualified)) {
        // A package function called without parentheses: ZEMPO.PKG_ZEMPO.Get_Empresa.
        e.sql = "zempo_call(" + sqlString(qualified) + ")";
        return e;
    }
    if (n >= 2 && m_ctx.isPackageVariable && m_ctx.isPackageVariable(qualified)) {
        e.sql = "zempo_pkgvar(" + sqlString(qualified) + ")";
        return e;
    }
    if (n == 1 && parts[0].kind == TokenKind::Identifier) {
        const Token& w = parts[0];
        if (w.isWord("SYSDATE") || w.isWord("SYSTIMESTAMP") || w.isWord("CURRENT_DATE") ||
            w.isWord("CURRENT_TIMESTAMP") || w.isWord("LOCALTIMESTAMP")) {
            e.sql = "zempo_sysdate()";
            e.hint = ColumnHint{DataType::DateTime, 0};
            return e;
        }
        if (w.isWord("USER")) {
            e.sql = "zempo_user()";
            e.hint = ColumnHint{DataType::String, 30};
            return e;
        }
        if (w.isWord("UID")) {
            e.sql = "zempo_uid()";
            e.hint = ColumnHint{DataType::Float, 0};
            return e;
        }
        if (w.isWord("LEVEL")) unsupported("CONNECT BY (LEVEL)");
        if (w.isWord("ROWNUM")) {
            if (m_clause == Clause::SelectList && m_aggDepth == 0) {
                // Oracle numbers the rows before sorting them; so does an empty window here.
                e.sql = "row_number() OVER ()";
                e.hint = ColumnHint{DataType::Float, 0};
                e.rownumItem = true;
                return e;
            }
            e.sql = "ROWNUM";
            e.rownum = true;
            e.isRownum = true;
            return e;
        }
    }
    if (n > 3) {
        std::vector<std::string> q;
        for (const auto& p : parts) q.push_back("\"" + nameKey(p) + "\"");
        throw Error(ora::InvalidIdentifier, join(q, ".") + ": invalid identifier");
    }
    ColRef r;
    r.col = nameKey(last);
    r.colSql = nameSql(last);
    if (n == 1) {
        e.sql = r.colSql;
    } else if (n == 2) {
        r.qual = nameKey(parts[0]);
        e.sql = resolveQualifier(r.qual, nameSql(parts[0])) + "." + r.colSql;
    } else {
        std::vector<Token> table(parts.begin(), parts.end() - 1);
        r.stored = storedFromParts(table);
        e.sql = quoteStored(r.stored) + "." + r.colSql;
    }
    if (outerMark) {
        next();
        next();
        next();
        r.plus = true;
    }
    e.refs.push_back(std::move(r));
    e.isCol = true;
    return e;
}

Ex Translator::functionCall(const std::string& name, bool builtin, const std::string& routine) {
    expectOp("(");
    const bool aggregate = builtin && isAggregateName(name);
    if (aggregate) ++m_aggDepth;
    std::vector<Ex> args;
    std::string prefix;
    bool star = false;
    if (!atOp(")")) {
        if (atOp("*") && atOp(")", 1)) {
            next();
            star = true;
        } else {
            if (acceptWord("DISTINCT") || acceptWord("UNIQUE"))
                prefix = "DISTINCT ";
            else if (aggregate)
                acceptWord("ALL");
            do {
                if (isName(peek()) && atOp("=>", 1)) unsupported("named arguments in SQL");
                args.push_back(expr());
            } while (acceptOp(","));
        }
    }
    expectOp(")");
    if (aggregate) --m_aggDepth;

    Ex e;
    for (const auto& a : args) absorb(e, a);
    std::vector<std::string> argSql;
    for (const auto& a : args) argSql.push_back(a.sql);

    if (!builtin) {
        std::vector<std::string> all{sqlString(routine)};
        all.insert(all.end(), argSql.begin(), argSql.end());
        e.sql = "zempo_call(" + join(all, ", ") + ")";
        return e;
    }

    if (name == "LISTAGG") {
        // LISTAGG(x [, sep]) WITHIN GROUP (ORDER BY keys): the ordered string aggregate.
        if (!acceptWord("WITHIN")) unsupported("LISTAGG without WITHIN GROUP");
        expectWord("GROUP");
        expectOp("(");
        expectWord("ORDER");
        expectWord("BY");
        std::vector<OrderKey> keys = orderBy();
        expectOp(")");
        const std::string sep = args.size() > 1 ? args[1].sql : "NULL";
        if (args.empty()) fail(kMissingExpression, "missing expression");
        e.hint = ColumnHint{DataType::String, 4000};
        if (atWord("OVER")) {
            // Analytic form: the whole partition, in key order.
            next();
            expectOp("(");
            std::string part;
            if (acceptWord("PARTITION")) {
                expectWord("BY");
                part = "PARTITION BY " + exprList() + " ";
            }
            expectOp(")");
            std::vector<std::string> ks;
            for (const auto& k : keys) ks.push_back(k.sql + k.suffix);
            e.sql = "group_concat(NULLIF(" + args[0].sql + ", ''), COALESCE(" + sep +
                    ", '')) OVER (" + part + "ORDER BY " + join(ks, ", ") +
                    " ROWS BETWEEN UNBOUNDED PRECEDING AND UNBOUNDED FOLLOWING)";
            return e;
        }
        std::vector<std::string> all{args[0].sql, sep};
        for (const auto& k : keys) {
            const bool desc = k.suffix.find("DESC") != std::string::npos;
            const bool nullsFirst = k.suffix.find("NULLS FIRST") != std::string::npos;
            all.push_back(k.sql);
            all.push_back(std::to_string((desc ? 1 : 0) + (nullsFirst ? 2 : 0)));
        }
        e.sql = "zempo_listagg(" + join(all, ", ") + ")";
        e.aggregate = true;
        return e;
    }
    if (atWord("WITHIN")) unsupported("WITHIN GROUP on " + name);
    if (atWord("KEEP")) unsupported("KEEP (DENSE_RANK ...)");

    std::string call = name + "(" + prefix + (star ? std::string("*") : join(argSql, ", ")) + ")";
    bool analytic = false;
    bool emptyWindow = false;
    std::string over;
    if (atWord("OVER")) {
        over = overClause(&emptyWindow);
        analytic = true;
    }
    if (aggregate && !analytic) e.aggregate = true;

    // ROWNUM inside an aggregate: only MAX(ROWNUM) OVER (), the number of rows, has a faithful
    // form.
    bool rownumArg = false;
    for (const auto& a : args)
        if (a.rownum) rownumArg = true;
    if (rownumArg && aggregate) {
        if (name == "MAX" && args.size() == 1 && args[0].isRownum && analytic && emptyWindow) {
            e.rownum = false;
            e.sql = "COUNT(*) OVER ()";
            e.hint = ColumnHint{DataType::Float, 0};
            return e;
        }
        unsupported("ROWNUM inside " + name);
    }
    e.sql = call + over;

    // Types known from the call itself.
    auto numArg = [&](size_t i) -> std::optional<double> {
        if (i < args.size() && args[i].isNumber) return args[i].number;
        return std::nullopt;
    };
    if (name == "RPAD" || name == "LPAD") {
        if (auto n = numArg(1))
            e.hint = ColumnHint{DataType::String, hintSize(*n)};
        else
            e.hint = ColumnHint{DataType::String, 0};
    } else if (name == "SUBSTR" || name == "SUBSTRB") {
        int size = 0;
        if (auto n = numArg(2)) size = hintSize(*n);
        if (!args.empty() && args[0].hint.type == DataType::String && args[0].hint.size > 0)
            size = size > 0 ? std::min(size, args[0].hint.size) : args[0].hint.size;
        e.hint = ColumnHint{DataType::String, size};
    } else if (name == "TO_CHAR") {
        e.hint = ColumnHint{DataType::String, 0};
    } else if (name == "TO_DATE" || name == "ADD_MONTHS" || name == "LAST_DAY" ||
               name == "NEXT_DAY") {
        e.hint = ColumnHint{DataType::DateTime, 0};
    } else if (name == "TRUNC" || name == "ROUND") {
        if (!args.empty() && isDateHint(args[0].hint.type))
            e.hint = ColumnHint{DataType::DateTime, 0};
        else if (!args.empty() && isNumericHint(args[0].hint.type))
            e.hint = ColumnHint{DataType::Float, 0};
        else if (name == "ROUND")
            e.hint = ColumnHint{DataType::Float, 0};
    } else if (name == "COUNT" || name == "SUM" || name == "AVG" || name == "TO_NUMBER" ||
               name == "LENGTH" || name == "INSTR" || name == "MOD" || name == "ABS" ||
               name == "CEIL" || name == "FLOOR" || name == "POWER" || name == "SIGN" ||
               name == "MONTHS_BETWEEN" || name == "ROW_NUMBER" || name == "RANK" ||
               name == "DENSE_RANK" || name == "STDDEV" || name == "VARIANCE" || name == "SQRT") {
        e.hint = ColumnHint{DataType::Float, 0};
    } else if (name == "MIN" || name == "MAX" || name == "FIRST_VALUE" || name == "LAST_VALUE" ||
               name == "LAG" || name == "LEAD") {
        if (!args.empty()) e.hint = args[0].hint;
    } else if (name == "UPPER" || name == "LOWER" || name == "INITCAP" || name == "LTRIM" ||
               name == "RTRIM") {
        if (!args.empty() && args[0].hint.type == DataType::String) e.hint = args[0].hint;
    } else if (name == "NVL" || name == "COALESCE") {
        std::vector<const Ex*> b;
        for (const auto& a : args) b.push_back(&a);
        e.hint = mergeHints(b);
    } else if (name == "NVL2") {
        if (args.size() == 3) e.hint = mergeHints({&args[1], &args[2]});
    } else if (name == "DECODE") {
        std::vector<const Ex*> b;
        for (size_t i = 2; i < args.size(); i += 2) b.push_back(&args[i]);
        if (args.size() >= 4 && args.size() % 2 == 0) b.push_back(&args.back());
        e.hint = mergeHints(b);
    }
    return e;
}

std::string Translator::overClause(bool* empty) {
    expectWord("OVER");
    expectOp("(");
    std::vector<std::string> parts;
    if (acceptWord("PARTITION")) {
        expectWord("BY");
        parts.push_back("PARTITION BY " + exprList());
    }
    if (acceptWord("ORDER")) {
        expectWord("BY");
        std::vector<OrderKey> keys = orderBy();
        std::vector<std::string> ks;
        for (const auto& k : keys) ks.push_back(k.sql + k.suffix);
        parts.push_back("ORDER BY " + join(ks, ", "));
    }
    if (atWord("ROWS") || atWord("RANGE")) {
        // The frame: keywords and offsets, the same words in SQLite.
        std::vector<std::string> frame;
        while (!atOp(")") && !atEnd()) {
            const Token& t = next();
            if (t.kind == TokenKind::Identifier)
                frame.push_back(toUpperAscii(t.text));
            else if (t.kind == TokenKind::Number || t.kind == TokenKind::Parameter)
                frame.push_back(std::string(t.text));
            else
                unsupported("window frame with an expression");
        }
        parts.push_back(join(frame, " "));
    }
    expectOp(")");
    if (empty) *empty = parts.empty();
    return " OVER (" + join(parts, " ") + ")";
}

Ex Translator::caseExpr() {
    expectWord("CASE");
    Ex e;
    std::string sql = "CASE";
    if (!atWord("WHEN")) {
        Ex operand = expr();
        absorb(e, operand);
        sql += " " + operand.sql;
    }
    std::vector<Ex> results;
    while (acceptWord("WHEN")) {
        Ex w = expr();
        expectWord("THEN");
        Ex r = expr();
        absorb(e, w);
        absorb(e, r);
        sql += " WHEN " + w.sql + " THEN " + r.sql;
        results.push_back(std::move(r));
    }
    if (results.empty()) fail(kMissingKeyword, "missing WHEN");
    if (acceptWord("ELSE")) {
        Ex r = expr();
        absorb(e, r);
        sql += " ELSE " + r.sql;
        results.push_back(std::move(r));
    }
    expectWord("END");
    e.sql = sql + " END";
    std::vector<const Ex*> b;
    for (const auto& r : results) b.push_back(&r);
    e.hint = mergeHints(b);
    return e;
}

// CAST follows Oracle's conversions (the session's NLS for text, decimal rounding to a scale)
// through the Oracle functions rather than SQLite's affinity rules.
Ex Translator::castExpr() {
    expectWord("CAST");
    expectOp("(");
    Ex x = expr();
    expectWord("AS");
    if (!isName(peek())) fail(kMissingExpression, "missing data type");
    const std::string type = toUpperAscii(next().text);
    std::vector<double> args;
    if (acceptOp("(")) {
        do {
            if (peek().kind == TokenKind::Number)
                args.push_back(std::strtod(
                    checkedSize(next().text, sizeKindOf(type), args.size() == 1).c_str(), nullptr));
            else if (atOp("-") && peek(1).kind == TokenKind::Number && args.size() == 1 &&
                     sizeKindOf(type) == SizeKind::Number) {
                next();
                const std::string scale = "-" + std::string(next().text);
                args.push_back(
                    std::strtod(checkedSize(scale, SizeKind::Number, true).c_str(), nullptr));
            } else if (acceptOp("*"))
                args.push_back(38);
            else
                fail(kMissingExpression, "missing size");
            acceptWord("CHAR");
            acceptWord("BYTE");
        } while (acceptOp(","));
        expectOp(")");
    }
    expectOp(")");
    Ex e;
    absorb(e, x);
    if (type == "NUMBER" || type == "NUMERIC" || type == "DECIMAL" || type == "FLOAT" ||
        type == "INTEGER" || type == "INT" || type == "SMALLINT") {
        int scale = -1;
        if (type == "INTEGER" || type == "INT" || type == "SMALLINT") scale = 0;
        if (args.size() == 1 && type != "FLOAT") scale = 0;
        if (args.size() >= 2) scale = static_cast<int>(args[1]);
        e.sql = "TO_NUMBER(" + x.sql + ")";
        if (scale >= 0) e.sql = "ROUND(" + e.sql + ", " + std::to_string(scale) + ")";
        e.hint = ColumnHint{DataType::Float, 0};
    } else if (type == "VARCHAR2" || type == "VARCHAR" || type == "CHAR" || type == "NVARCHAR2" ||
               type == "NCHAR") {
        e.sql = "TO_CHAR(" + x.sql + ")";
        e.hint = ColumnHint{DataType::String, args.empty() ? 0 : hintSize(args[0])};
    } else if (type == "DATE") {
        e.sql = x.hint.type == DataType::DateTime ? x.sql : "TO_DATE(" + x.sql + ")";
        e.hint = ColumnHint{DataType::DateTime, 0};
    } else {
        unsupported("CAST to " + type);
    }
    return e;
}

Ex Translator::trimExpr() {
    expectWord("TRIM");
    expectOp("(");
    std::string fn = "TRIM";
    Ex chars, src;
    bool hasChars = false;
    if (acceptWord("LEADING"))
        fn = "LTRIM";
    else if (acceptWord("TRAILING"))
        fn = "RTRIM";
    else
        acceptWord("BOTH");
    const bool mode = fn != "TRIM" || m_tok[m_i - 1].isWord("BOTH");
    if (mode) {
        if (!atWord("FROM")) {
            chars = expr();
            hasChars = true;
        }
        expectWord("FROM");
        src = expr();
    } else {
        Ex first = expr();
        if (acceptWord("FROM")) {
            chars = std::move(first);
            hasChars = true;
            src = expr();
        } else {
            src = std::move(first);
        }
    }
    expectOp(")");
    Ex e;
    absorb(e, src);
    if (hasChars) absorb(e, chars);
    e.sql = fn + "(" + src.sql + (hasChars ? ", " + chars.sql : std::string()) + ")";
    if (src.hint.type == DataType::String) e.hint = src.hint;
    return e;
}

Ex Translator::extractExpr() {
    expectWord("EXTRACT");
    expectOp("(");
    const std::string field = toUpperAscii(next().text);
    expectWord("FROM");
    Ex x = expr();
    expectOp(")");
    static const std::pair<const char*, const char*> formats[] = {
        {"YEAR", "YYYY"}, {"MONTH", "MM"},  {"DAY", "DD"},
        {"HOUR", "HH24"}, {"MINUTE", "MI"}, {"SECOND", "SS"}};
    for (const auto& [f, fmt] : formats) {
        if (field == f) {
            Ex e;
            absorb(e, x);
            e.sql = "CAST(TO_CHAR(" + x.sql + ", '" + fmt + "') AS INTEGER)";
            e.hint = ColumnHint{DataType::Float, 0};
            return e;
        }
    }
    unsupported("EXTRACT(" + field + ")");
}

// ---------------------------------------------------------------- DDL

std::string Translator::parenNameList() {
    expectOp("(");
    std::vector<std::string> names;
    do {
        if (!isName(peek())) fail(kMissingExpression, "missing column name");
        std::string s = nameSql(next());
        if (acceptWord("ASC"))
            s += " ASC";
        else if (acceptWord("DESC"))
            s += " DESC";
        names.push_back(std::move(s));
    } while (acceptOp(","));
    expectOp(")");
    return "(" + join(names, ", ") + ")";
}

Translation Translator::ddl() {
    Translation tr;
    tr.kind = StatementKind::Other;
    if (acceptWord("TRUNCATE")) {
        expectWord("TABLE");
        tr.sql = "DELETE FROM " + qualifiedTableName();
        tr.kind = StatementKind::Dml;
        while (!atEnd() && !atOp(";")) next();  // DROP/REUSE STORAGE
        finishStatement();
        return tr;
    }
    if (atWord("DROP")) return dropObject();
    if (atWord("ALTER")) return alterTable();
    expectWord("CREATE");
    if (acceptWord("OR")) {
        // Views are created once by the schema files; there is nothing to replace.
        expectWord("REPLACE");
    }
    if (acceptWord("GLOBAL")) {
        expectWord("TEMPORARY");
        expectWord("TABLE");
        return createTable(true);
    }
    if (acceptWord("TABLE")) return createTable(false);
    if (acceptWord("UNIQUE")) {
        expectWord("INDEX");
        return createIndex(true);
    }
    if (acceptWord("BITMAP")) {
        expectWord("INDEX");
        return createIndex(false);
    }
    if (acceptWord("INDEX")) return createIndex(false);
    if (acceptWord("NO")) expectWord("FORCE");
    if (!acceptWord("FORCE")) acceptWord("NOFORCE");
    if (acceptWord("VIEW")) return createView();
    if (atWord("SEQUENCE")) unsupported("CREATE SEQUENCE (run by the session)");
    if (peek().kind == TokenKind::Identifier) unsupported("CREATE " + toUpperAscii(peek().text));
    syntax();
}

Translation Translator::createTable(bool temporary) {
    (void)temporary;  // the session makes it a TEMP table of the connection
    Translation tr;
    tr.kind = StatementKind::Other;
    const std::string name = qualifiedTableName();
    if (acceptWord("AS")) {
        tr.sql = "CREATE TABLE " + name + " AS " + queryExpr(nullptr, nullptr);
        finishStatement();
        return tr;
    }
    expectOp("(");
    std::vector<std::string> elements;
    do {
        if (oneOf(peek(), {"CONSTRAINT", "PRIMARY", "UNIQUE", "FOREIGN", "CHECK"}))
            elements.push_back(constraintTail());
        else
            elements.push_back(columnDefinition());
    } while (acceptOp(","));
    expectOp(")");
    // Physical attributes (TABLESPACE, STORAGE, PCTFREE, LOGGING, ...) and ON COMMIT mean
    // nothing to SQLite.
    int depth = 0;
    while (!atEnd() && !(depth == 0 && atOp(";"))) {
        if (atOp("(")) ++depth;
        if (atOp(")")) --depth;
        if (depth == 0 && atWord("AS") && (atWord("SELECT", 1) || atWord("WITH", 1)))
            unsupported("CREATE TABLE with columns AS SELECT");
        next();
    }
    finishStatement();
    tr.sql = "CREATE TABLE " + name + " (" + join(elements, ", ") + ")";
    return tr;
}

std::string Translator::typeName() {
    static const std::initializer_list<std::string_view> stop = {
        "DEFAULT",    "NOT",    "NULL",    "CONSTRAINT", "PRIMARY", "UNIQUE",  "CHECK",
        "REFERENCES", "ENABLE", "DISABLE", "GENERATED",  "COLLATE", "VISIBLE", "INVISIBLE"};
    std::vector<std::string> words;
    while (peek().kind == TokenKind::Identifier && !oneOf(peek(), stop)) {
        words.push_back(toUpperAscii(next().text));
        if (atOp("(")) {
            next();
            std::vector<std::string> args;
            const SizeKind kind = sizeKindOf(words.back());
            do {
                if (peek().kind == TokenKind::Number)
                    args.push_back(checkedSize(next().text, kind, args.size() == 1));
                else if (atOp("-") && peek(1).kind == TokenKind::Number && args.size() == 1 &&
                         kind == SizeKind::Number) {
                    next();
                    args.push_back(checkedSize("-" + std::string(next().text), kind, true));
                } else if (acceptOp("*"))
                    args.push_back("38");
                else
                    fail(kMissingExpression, "missing size");
                // VARCHAR2(40 CHAR): the unit is no part of SQLite's type syntax.
                acceptWord("CHAR");
                acceptWord("BYTE");
            } while (acceptOp(","));
            expectOp(")");
            words.back() += "(" + join(args, ",") + ")";
        }
    }
    return join(words, " ");
}

std::string Translator::columnDefinition() {
    if (!isName(peek())) fail(904, "invalid identifier");
    std::string sql = nameSql(next());
    const std::string type = typeName();
    if (!type.empty()) sql += " " + type;
    const std::string tail = constraintTail();
    if (!tail.empty()) sql += " " + tail;
    return sql;
}

// Column and table constraints, with DEFAULT; states such as ENABLE or USING INDEX are dropped.
std::string Translator::constraintTail() {
    std::vector<std::string> out;
    for (;;) {
        if (acceptWord("DEFAULT")) {
            Ex d = additive();
            const bool literal = d.isNumber || d.isNull ||
                                 (d.hint.type == DataType::String && d.sql.size() >= 2 &&
                                  d.sql.front() == '\'' && d.sql.back() == '\'');
            out.push_back("DEFAULT " + (literal ? d.sql : "(" + d.sql + ")"));
        } else if (acceptWord("CONSTRAINT")) {
            if (!isName(peek())) fail(904, "invalid identifier");
            out.push_back("CONSTRAINT " + nameSql(next()));
        } else if (atWord("NOT") && atWord("NULL", 1)) {
            next();
            next();
            out.push_back("NOT NULL");
        } else if (acceptWord("NULL")) {
            out.push_back("NULL");
        } else if (acceptWord("PRIMARY")) {
            expectWord("KEY");
            out.push_back(atOp("(") ? "PRIMARY KEY " + parenNameList() : "PRIMARY KEY");
        } else if (acceptWord("UNIQUE")) {
            out.push_back(atOp("(") ? "UNIQUE " + parenNameList() : "UNIQUE");
        } else if (acceptWord("FOREIGN")) {
            expectWord("KEY");
            out.push_back("FOREIGN KEY " + parenNameList());
        } else if (acceptWord("CHECK")) {
            expectOp("(");
            Ex c = expr();
            expectOp(")");
            out.push_back("CHECK (" + c.sql + ")");
        } else if (acceptWord("REFERENCES")) {
            std::string r = "REFERENCES " + qualifiedTableName();
            if (atOp("(")) r += " " + parenNameList();
            if (acceptWord("ON")) {
                expectWord("DELETE");
                if (acceptWord("CASCADE")) {
                    r += " ON DELETE CASCADE";
                } else {
                    expectWord("SET");
                    expectWord("NULL");
                    r += " ON DELETE SET NULL";
                }
            }
            out.push_back(std::move(r));
        } else if (oneOf(peek(),
                         {"ENABLE", "DISABLE", "VALIDATE", "NOVALIDATE", "RELY", "NORELY"})) {
            next();
        } else if (atWord("USING") && atWord("INDEX", 1)) {
            next();
            next();
            if (atOp("(")) {
                int depth = 0;
                do {
                    if (atOp("(")) ++depth;
                    if (atOp(")")) --depth;
                    next();
                } while (depth > 0 && !atEnd());
            }
            while (oneOf(peek(), {"TABLESPACE", "PCTFREE", "INITRANS", "MAXTRANS", "COMPUTE",
                                  "STATISTICS", "LOGGING", "NOLOGGING"})) {
                const bool takesArg =
                    oneOf(peek(), {"TABLESPACE", "PCTFREE", "INITRANS", "MAXTRANS"});
                next();
                if (takesArg) next();
            }
        } else if (acceptWord("DEFERRABLE") || (atWord("NOT") && atWord("DEFERRABLE", 1))) {
            if (atWord("NOT")) {
                next();
                next();
            }
            if (acceptWord("INITIALLY")) {
                if (!acceptWord("DEFERRED")) expectWord("IMMEDIATE");
            }
        } else if (atWord("GENERATED")) {
            unsupported("GENERATED column");
        } else {
            break;
        }
    }
    return join(out, " ");
}

Translation Translator::createIndex(bool unique) {
    Translation tr;
    tr.kind = StatementKind::Other;
    const std::string name = qualifiedTableName();
    expectWord("ON");
    const std::string table = qualifiedTableName();
    expectOp("(");
    std::vector<std::string> keys;
    do {
        Ex k = expr();
        std::string s = k.sql;
        if (acceptWord("ASC"))
            s += " ASC";
        else if (acceptWord("DESC"))
            s += " DESC";
        keys.push_back(std::move(s));
    } while (acceptOp(","));
    expectOp(")");
    while (!atEnd() && !atOp(";")) next();  // TABLESPACE, STORAGE, COMPUTE STATISTICS, ...
    finishStatement();
    tr.sql = std::string("CREATE ") + (unique ? "UNIQUE " : "") + "INDEX " + name + " ON " + table +
             " (" + join(keys, ", ") + ")";
    return tr;
}

Translation Translator::createView() {
    Translation tr;
    tr.kind = StatementKind::Other;
    const std::string name = qualifiedTableName();
    std::string cols;
    if (atOp("(")) cols = " " + parenNameList();
    expectWord("AS");
    const std::string q = queryExpr(nullptr, nullptr);
    if (acceptWord("WITH")) {
        if (acceptWord("READ")) {
            expectWord("ONLY");
        } else {
            expectWord("CHECK");
            expectWord("OPTION");
        }
        if (acceptWord("CONSTRAINT")) next();
    }
    finishStatement();
    tr.sql = "CREATE VIEW " + name + cols + " AS " + q;
    return tr;
}

Translation Translator::dropObject() {
    expectWord("DROP");
    Translation tr;
    tr.kind = StatementKind::Other;
    std::string what;
    if (acceptWord("TABLE"))
        what = "TABLE";
    else if (acceptWord("VIEW"))
        what = "VIEW";
    else if (acceptWord("INDEX"))
        what = "INDEX";
    else if (peek().kind == TokenKind::Identifier)
        unsupported("DROP " + toUpperAscii(peek().text));
    else
        syntax();
    tr.sql = "DROP " + what + " " + qualifiedTableName();
    if (acceptWord("CASCADE")) expectWord("CONSTRAINTS");
    acceptWord("PURGE");
    finishStatement();
    return tr;
}

Translation Translator::alterTable() {
    expectWord("ALTER");
    if (!acceptWord("TABLE")) unsupported("ALTER " + toUpperAscii(peek().text));
    Translation tr;
    tr.kind = StatementKind::Other;
    const std::string name = qualifiedTableName();
    if (!acceptWord("ADD")) unsupported("ALTER TABLE " + toUpperAscii(peek().text));
    if (oneOf(peek(), {"CONSTRAINT", "PRIMARY", "UNIQUE", "FOREIGN", "CHECK"}))
        unsupported("ALTER TABLE ADD CONSTRAINT");
    std::string col;
    if (acceptOp("(")) {
        col = columnDefinition();
        if (atOp(",")) unsupported("ALTER TABLE ADD of several columns");
        expectOp(")");
    } else {
        col = columnDefinition();
    }
    finishStatement();
    tr.sql = "ALTER TABLE " + name + " ADD COLUMN " + col;
    return tr;
}

}  // namespace zempo::db::dialect
