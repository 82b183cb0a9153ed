// Oracle SQL -> SQLite SQL: the public entry points. The work is done by dialect::Translator
// (dialect_translator.cpp); this file classifies statements and maps object names.
//
// Names: an Oracle object SCHEMA.NAME is the SQLite table "schema.name" (unquoted parts lower
// case, quoted parts as written). DUAL is the table "dual" and ZEMPO.DUAL the table
// "zempo.dual": two one-row tables, both with an updatable DUMMY, as the session creates them.
#include "platform/db/dialect.h"

#include <algorithm>

#include "platform/db/dialect_translator.h"
#include "platform/db/error.h"
#include "platform/db/limits.h"
#include "platform/db/tokenizer.h"

namespace zempo::db {

namespace {

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}
bool isWordChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '$' || c == '#';
}

// Skips blanks and comments; never throws (an unterminated comment ends the text).
size_t skipTrivia(std::string_view s, size_t i) {
    for (;;) {
        while (i < s.size() && isSpace(s[i])) ++i;
        if (i + 1 < s.size() && s[i] == '-' && s[i + 1] == '-') {
            while (i < s.size() && s[i] != '\n') ++i;
            continue;
        }
        if (i + 1 < s.size() && s[i] == '/' && s[i + 1] == '*') {
            const size_t e = s.find("*/", i + 2);
            i = e == std::string_view::npos ? s.size() : e + 2;
            continue;
        }
        return i;
    }
}

std::string wordAt(std::string_view s, size_t& i) {
    const size_t start = i;
    while (i < s.size() && isWordChar(s[i])) ++i;
    return toUpperAscii(s.substr(start, i - start));
}

// COMMIT [WORK] / ROLLBACK [WORK] [TO [SAVEPOINT] x] / SAVEPOINT x, in SQLite's words.
std::string controlSql(std::string_view sql) {
    std::vector<std::string> words;
    size_t i = 0;
    for (;;) {
        i = skipTrivia(sql, i);
        if (i >= sql.size()) break;
        if (sql[i] == ';') {
            ++i;
            continue;
        }
        if (sql[i] == '"') {
            const size_t e = sql.find('"', i + 1);
            const size_t end = e == std::string_view::npos ? sql.size() : e + 1;
            words.emplace_back(sql.substr(i, end - i));
            i = end;
            continue;
        }
        std::string w = wordAt(sql, i);
        if (w.empty())
            throw Error(ora::InvalidSql, "unsupported SQL construct: transaction control");
        words.push_back(std::move(w));
    }
    words.erase(std::remove(words.begin(), words.end(), std::string("WORK")), words.end());
    if (words.empty()) return {};
    if (words[0] == "COMMIT" && words.size() == 1) return "COMMIT";
    if (words[0] == "ROLLBACK" && words.size() == 1) return "ROLLBACK";
    if (words[0] == "ROLLBACK" && words.size() >= 3 && words[1] == "TO") {
        const std::string& name =
            words.size() == 4 && words[2] == "SAVEPOINT" ? words[3] : words[2];
        if (words.size() == 3 || (words.size() == 4 && words[2] == "SAVEPOINT"))
            return "ROLLBACK TO SAVEPOINT " + name;
    }
    if (words[0] == "SAVEPOINT" && words.size() == 2) return "SAVEPOINT " + words[1];
    throw Error(ora::InvalidSql, "unsupported SQL construct: " + words[0] + " with these options");
}

}  // namespace

const std::vector<std::string>& knownSchemas() {
    static const std::vector<std::string> schemas = {
        "zempo",    "zempo_pec", "zempo_fin", "zempo_mat", "zempo_fis", "zempo_ven",
        "zempo_rh", "zempo_ger", "zempo_pcp", "zempo_nfe", "inac"};
    return schemas;
}

bool isKnownSchema(std::string_view name) {
    for (const auto& s : knownSchemas())
        if (iequals(s, name)) return true;
    return false;
}

std::string storedName(std::string_view oracleName) {
    std::vector<Token> parts;
    bool ok = true;
    try {
        for (const Token& t : significantTokens(tokenize(oracleName))) {
            if (t.kind == TokenKind::End) break;
            if (t.kind == TokenKind::Identifier || t.kind == TokenKind::QuotedName) {
                parts.push_back(t);
            } else if (!t.isOp(".")) {
                ok = false;
                break;
            }
        }
    } catch (const Error&) {
        ok = false;
    }
    if (!ok || parts.empty()) return toLowerAscii(oracleName);
    return dialect::storedFromParts(parts);
}

StatementKind classify(std::string_view sql) {
    size_t i = skipTrivia(sql, 0);
    if (i >= sql.size()) return StatementKind::Dml;  // only comments: runs as nothing
    if (sql[i] == '(') return StatementKind::Query;
    const std::string w = wordAt(sql, i);
    if (w == "SELECT" || w == "WITH") return StatementKind::Query;
    if (w == "INSERT" || w == "UPDATE" || w == "DELETE" || w == "MERGE" || w == "TRUNCATE")
        return StatementKind::Dml;
    if (w == "BEGIN" || w == "DECLARE") return StatementKind::Block;
    if (w == "COMMIT" || w == "ROLLBACK" || w == "SAVEPOINT") return StatementKind::Control;
    if (w == "SET") {
        size_t j = skipTrivia(sql, i);
        if (wordAt(sql, j) == "ROLE") return StatementKind::SetRole;
    }
    return StatementKind::Other;
}

Translation translate(std::string_view parsedSql, const DialectContext& ctx) {
    // SQLite reads a statement up to a NUL byte: what follows would silently be lost.
    if (parsedSql.find('\0') != std::string_view::npos)
        throw Error(911, "invalid character: the statement holds a NUL byte");
    // A text of comments only is an update object's placeholder and runs as nothing; a blank
    // one is no statement at all.
    if (parsedSql.find_first_not_of(" \t\r\n\f\v") == std::string_view::npos)
        throw Error(ora::InvalidSql, "invalid SQL statement: the statement is empty");
    Translation tr;
    tr.kind = classify(parsedSql);
    switch (tr.kind) {
        case StatementKind::Block:
            return tr;
        case StatementKind::SetRole:
            // Accepted and never looked at again: the text carries a password, so nothing of it
            // goes into the translation or into an error.
            return tr;
        case StatementKind::Control:
            tr.sql = controlSql(parsedSql);
            return tr;
        default:
            break;
    }
    dialect::Translator t(parsedSql, ctx);
    if (t.nestingEstimate() <= limits::kInlineNesting) return t.run();
    limits::runOnDeepStack([&] { tr = t.run(); });
    return tr;
}

}  // namespace zempo::db
