// INSERT, UPDATE and DELETE: the written table, the typed values and the statement's tail.
#include "platform/db/dialect_translator_internal.h"

namespace zempo::db::dialect {

// ---------------------------------------------------------------- DML

// The table an UPDATE or DELETE writes: "[schema.]table [alias]", the alias being any name but
// the words that follow the table.
FromItem Translator::dmlTarget(std::initializer_list<std::string_view> wordsAfter) {
    FromItem item = namedTable();
    // Keywords pass isName() as well, so the list keeps one from being eaten as an alias: without
    // WHERE in it, "DELETE FROM t WHERE x = 1" would give t the alias WHERE.
    if (isName(peek()) && !oneOf(peek(), wordsAfter)) {
        const Token& a = next();
        item.aliasSql = nameSql(a);
        item.aliasKey = nameKey(a);
    }
    return item;
}

// The end of a DML statement: nothing may follow, and the parameters keep their hints.
Translation Translator::dmlStatement(std::string sql) {
    finishStatement();
    Translation tr;
    tr.kind = StatementKind::Dml;
    tr.sql = std::move(sql);
    tr.paramHints = m_paramHints;
    return tr;
}

// Reads the target and the column list, then looks up the declared types before the rows, because
// a VALUES entry and a query column are both converted by position, according to the type of the
// column they land in.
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
    // After the table "(" may open a column list or a parenthesised query; the word after it
    // decides, and a query is left unread for the branches below.
    if (atOp("(") && !atWord("SELECT", 1) && !atWord("WITH", 1)) {
        next();
        do {
            std::vector<Token> parts;
            if (!isName(peek())) fail(kMissingExpression, "missing column name");
            parts.push_back(next());
            while (acceptOp(".")) parts.push_back(next());
            // A qualified "t.col" is cut to its last part, since SQLite takes bare names in this
            // list.
            colSql.push_back(nameSql(parts.back()));
            colKeys.push_back(nameKey(parts.back()));
        } while (acceptOp(","));
        expectOp(")");
    }
    std::string sql = "INSERT INTO " + table;
    if (!colSql.empty()) sql += " (" + join(colSql, ", ") + ")";
    // Declared types of the columns written, in order: the column list's, else the table's.
    std::vector<std::optional<std::string>> types;
    // With no type lookup the list stays empty, typeAt() finds nothing and the values are written
    // unconverted.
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
        // The counts are compared only when the query's column names are fully known and types
        // were looked up: three names for two columns raise 913, one name raises 947.
        if (outComplete && !types.empty() && outNames.size() != types.size()) {
            if (outNames.size() > types.size()) throw Error(913, "too many values");
            throw Error(947, "not enough values");
        }
        bool typed = false;
        for (const auto& t : types)
            if (t && paramHintOf(*t) != ParamHint::None) typed = true;
        if (!typed) return " " + query;
        // The made-up names zempo_c1, zempo_c2 free the outer SELECT from the query's own names,
        // which may repeat or be missing. col carries nothing but its text, so typedWrite() wraps
        // each NUMBER or DATE column: for a text and a NUMBER column the list is "zempo_c1,
        // zempo_number(zempo_c2)".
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
            // typedWrite() leaves a parameter bare, so this hint is what carries the column's type
            // to the binding.
            if (e.param) hintParam(e.param, type);
            vals.push_back(typedWrite(e, type));
            ++i;
        } while (acceptOp(","));
        expectOp(")");
        sql += " VALUES (" + join(vals, ", ") + ")";
    } else if (atWord("SELECT") || atWord("WITH")) {
        // queryExpr() runs first, as the argument, and fills outNames and outComplete, which
        // fromQuery() then reads by reference.
        sql += fromQuery(queryExpr(nullptr, nullptr, &outNames, &outComplete));
    } else if (atOp("(")) {
        next();
        // The parentheses are consumed but not written, as SQLite expects a bare query after the
        // table.
        sql += fromQuery(queryExpr(nullptr, nullptr, &outNames, &outComplete));
        expectOp(")");
    } else {
        fail(kMissingKeyword, "missing VALUES keyword");
    }
    if (atWord("RETURNING") || atWord("RETURN")) unsupported("RETURNING INTO");
    if (atWord("LOG")) unsupported("LOG ERRORS");
    return dmlStatement(std::move(sql));
}

Translation Translator::update() {
    expectWord("UPDATE");
    Scope scope;
    const FromItem item = dmlTarget({"SET"});
    scope.items.push_back(item);
    // The table is in scope before SET is read, so that names there and in WHERE can resolve
    // against it. The guard gets a pointer to scope, which therefore has to be declared first and
    // outlive it.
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
            // In a do-while this jumps to the acceptOp(",") test, so further assignments are still
            // read.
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
        // SQLite wants the bare column name here: "SET t.a = 1" becomes "SET a = 1".
        sets.push_back(nameSql(p.back()) + " = " + typedWrite(v, type));
    } while (acceptOp(","));
    std::string sql = "UPDATE " + item.tableSql;
    if (!item.aliasSql.empty()) sql += " AS " + item.aliasSql;
    sql += " SET " + join(sets, ", ");
    if (acceptWord("WHERE")) {
        Ex w = expr();
        if (w.rownum) unsupported("ROWNUM in UPDATE");
        // nameChain() swallows "(+)" without writing it, so a mark let through here would vanish
        // and change which rows are updated.
        if (hasPlus(w)) unsupported("outer join (+) in UPDATE");
        sql += " WHERE " + w.sql;
    }
    if (atWord("RETURNING") || atWord("RETURN")) unsupported("RETURNING INTO");
    return dmlStatement(std::move(sql));
}

Translation Translator::deleteStatement() {
    expectWord("DELETE");
    acceptWord("FROM");  // Oracle's "DELETE t WHERE ..." has none; SQLite needs it
    Scope scope;
    // RETURNING and RETURN are listed so that they reach the refusal below instead of becoming the
    // alias; UPDATE needs no such entry because SET must come next.
    const FromItem item = dmlTarget({"WHERE", "RETURNING", "RETURN"});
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
    return dmlStatement(std::move(sql));
}

}  // namespace zempo::db::dialect
