// DDL written in Oracle types: CREATE TABLE / INDEX / VIEW, DROP, ALTER TABLE ADD, TRUNCATE.
#include <cmath>
#include <string>

#include "platform/db/dialect_translator_internal.h"
#include "platform/text/numbers.h"

namespace zempo::db::dialect {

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
    std::string stored;
    const std::string name = qualifiedTableName(&stored);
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
            elements.push_back(columnDefinition(stored));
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

std::vector<std::string> Translator::sizeArgs(SizeKind kind) {
    expectOp("(");
    std::vector<std::string> args;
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
    return args;
}

namespace {

// The fixed-length text types; without a size they hold one character.
bool isPaddedText(std::string_view upperType) {
    return upperType == "CHAR" || upperType == "NCHAR";
}

bool isSizedText(std::string_view upperType) {
    return isPaddedText(upperType) || upperType == "VARCHAR2" || upperType == "VARCHAR" ||
           upperType == "NVARCHAR2";
}

}  // namespace

std::string Translator::typeName(std::vector<std::string>* numberSizes, int* textLength) {
    static const std::initializer_list<std::string_view> stop = {
        "DEFAULT",    "NOT",    "NULL",    "CONSTRAINT", "PRIMARY", "UNIQUE",  "CHECK",
        "REFERENCES", "ENABLE", "DISABLE", "GENERATED",  "COLLATE", "VISIBLE", "INVISIBLE"};
    std::vector<std::string> words;
    while (peek().kind == TokenKind::Identifier && !oneOf(peek(), stop)) {
        words.push_back(toUpperAscii(next().text));
        if (atOp("(")) {
            const SizeKind kind = sizeKindOf(words.back());
            const bool text = isSizedText(words.back());
            std::vector<std::string> sizes = sizeArgs(kind);
            words.back() += "(" + join(sizes, ",") + ")";
            if (numberSizes && words.size() == 1 && kind == SizeKind::Number)
                *numberSizes = std::move(sizes);
            else if (textLength && words.size() == 1 && text && sizes.size() == 1)
                *textLength = std::stoi(sizes[0]);
        }
    }
    if (textLength && words.size() == 1 && isPaddedText(words[0])) *textLength = 1;  // CHAR(1)
    return join(words, " ");
}

namespace {

// The named CHECK that refuses a value too large for a NUMBER(p,s) column, as Oracle does
// (ORA-01438) where SQLite's numeric affinity keeps any number. Oracle first rounds to the
// scale s and then allows p - s digits before the point, so the magnitude must stay below
// 10^(p-s) less half a unit of the last place: 9999.5 for NUMBER(4), 9999.995 for NUMBER(6,2).
// Written without functions, so any connection can check it; text and NULL pass (a NUMBER
// column's text is refused as no number where it is written). sizes: the type's precision and
// scale as typeName() checked them; none (a NUMBER without sizes) needs no check.
std::string precisionCheck(const std::string& tableStored, const std::string& columnKey,
                           const std::string& columnSql, const std::vector<std::string>& sizes) {
    if (sizes.empty() || sizes.size() > 2) return {};
    const int precision = std::stoi(sizes[0]);
    const int scale = sizes.size() == 2 ? std::stoi(sizes[1]) : 0;
    std::string bound;
    if (scale >= 0 && scale <= precision) {
        bound = std::string(static_cast<size_t>(precision - scale), '9');
        if (bound.empty()) bound = "0";
        bound += "." + std::string(static_cast<size_t>(scale), '9') + "5";
    } else {
        bound = text::number(std::pow(10.0, precision - scale) - 5 * std::pow(10.0, -scale - 1));
    }
    const std::string name = quoteStored(std::string(kPrecisionCheckPrefix) +
                                         toUpperAscii(tableStored) + "." + columnKey);
    return "CONSTRAINT " + name + " CHECK (typeof(" + columnSql +
           ") NOT IN ('integer', 'real') OR (" + columnSql + " > -" + bound + " AND " + columnSql +
           " < " + bound + "))";
}

// The named CHECK that refuses text longer than a VARCHAR2(n) or CHAR(n) column declares, as
// Oracle does (ORA-12899) where SQLite keeps text of any length. The length is counted in
// characters, as the ERP's single-byte database counts them (SQLite's length() of UTF-8 text);
// a number written to the column is counted as the text it is stored as, NULL passes. Only the
// branch taken on a refusal calls a function, and that one is SQLite's own
// sqlite_compileoption_used(), which the session replaces on its connections by one that
// raises the error with both lengths (see registerDialectFunctions). Any other connection thus
// still checks the table, and refuses the write with the constraint's name.
std::string lengthCheck(const std::string& tableStored, const std::string& columnKey,
                        const std::string& columnSql, int maximum) {
    if (maximum <= 0) return {};
    const std::string upper = toUpperAscii(tableStored);
    const size_t dot = upper.find('.');
    auto quoted = [](std::string_view part) { return "\"" + std::string(part) + "\""; };
    const std::string column =
        (dot == std::string::npos ? quoted(upper)
                                  : quoted(std::string_view(upper).substr(0, dot)) + "." +
                                        quoted(std::string_view(upper).substr(dot + 1))) +
        "." + quoted(columnKey);
    const std::string name = quoteStored(std::string(kLengthCheckPrefix) + upper + "." + columnKey);
    const std::string bound = std::to_string(maximum);
    return "CONSTRAINT " + name + " CHECK (" + columnSql + " IS NULL OR length(" + columnSql +
           ") <= " + bound + " OR sqlite_compileoption_used(" +
           sqlString(std::string(kLengthCheckPrefix) + "value too large for column " + column +
                     " (actual: ") +
           " || length(" + columnSql + ") || " + sqlString(", maximum: " + bound + ")") + "))";
}

}  // namespace

std::string Translator::columnDefinition(const std::string& tableStored) {
    if (!isName(peek())) fail(904, "invalid identifier");
    const Token& column = next();
    const std::string columnSql = nameSql(column);
    std::string sql = columnSql;
    std::vector<std::string> numberSizes;
    int textLength = 0;
    const std::string type = typeName(&numberSizes, &textLength);
    if (!type.empty()) sql += " " + type;
    const std::string tail = constraintTail();
    if (!tail.empty()) sql += " " + tail;
    const std::string check = precisionCheck(tableStored, nameKey(column), columnSql, numberSizes);
    if (!check.empty()) sql += " " + check;
    const std::string length = lengthCheck(tableStored, nameKey(column), columnSql, textLength);
    if (!length.empty()) sql += " " + length;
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
    std::string stored;
    const std::string name = qualifiedTableName(&stored);
    if (!acceptWord("ADD")) unsupported("ALTER TABLE " + toUpperAscii(peek().text));
    if (oneOf(peek(), {"CONSTRAINT", "PRIMARY", "UNIQUE", "FOREIGN", "CHECK"}))
        unsupported("ALTER TABLE ADD CONSTRAINT");
    std::string col;
    if (acceptOp("(")) {
        col = columnDefinition(stored);
        if (atOp(",")) unsupported("ALTER TABLE ADD of several columns");
        expectOp(")");
    } else {
        col = columnDefinition(stored);
    }
    finishStatement();
    tr.sql = "ALTER TABLE " + name + " ADD COLUMN " + col;
    return tr;
}

}  // namespace zempo::db::dialect
