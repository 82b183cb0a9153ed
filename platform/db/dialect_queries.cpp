// Query expressions: WITH, compounds, blocks, FROM with ANSI and "(+)" joins, select lists,
// ORDER BY and the ROWNUM limits.
#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include "platform/db/dialect_translator_internal.h"

namespace zempo::db::dialect {

namespace {

// Words that end a table reference instead of naming its alias.
bool endsTableRef(const Token& t) {
    // The test in tableRef that decides whether a bare word after a table is its alias. In "FROM a
    // LEFT JOIN b" the word LEFT must be refused here, or it would become the alias of a and the
    // join would be read as a plain one. A clause word that may follow a table has to be in this
    // list; quoted names never reach the test.
    return oneOf(t, {"WHERE",  "GROUP",   "HAVING",  "ORDER",     "UNION",  "INTERSECT", "MINUS",
                     "EXCEPT", "CONNECT", "START",   "FOR",       "FETCH",  "OFFSET",    "JOIN",
                     "INNER",  "LEFT",    "RIGHT",   "FULL",      "CROSS",  "NATURAL",   "ON",
                     "USING",  "WINDOW",  "LIMIT",   "RETURNING", "RETURN", "SET",       "VALUES",
                     "MODEL",  "PIVOT",   "UNPIVOT", "PARTITION", "SAMPLE", "LOG",       "SELECT",
                     "WITH",   "OUTER",   "AS"});
}

std::string formatLimit(double v) {
    // The negated comparison sends NaN to 0 along with zero and negative values. The upper clamp
    // also keeps the cast defined, since 9e18 still fits a 64-bit signed integer. Any fraction is
    // dropped, so callers round first.
    if (!(v > 0)) v = 0;
    if (v > 9e18) v = 9e18;  // more rows than any table holds
    return std::to_string(static_cast<long long>(v));
}

}  // namespace

// ---------------------------------------------------------------- queries

std::string Translator::withClause() {
    // Each query is translated in full by queryExpr before the main query is read. The result ends
    // in a blank because queryExpr puts it straight in front of the SELECT it returns.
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

// Reads the whole query into blocks first and renders them last, because the shape of the SQL
// depends on what follows the blocks: ORDER BY, FETCH and the number of members all change how
// renderBlock may place a ROWNUM limit. The four output pointers are optional; they describe the
// first member, whose columns name those of a compound.
std::string Translator::queryExpr(std::vector<ColumnHint>* hints, bool* hintsComplete,
                                  std::vector<std::string>* outNames, bool* outComplete) {
    limits::NestingGuard nesting(m_queryDepth, limits::kMaxSubqueryNesting, "nested subqueries");
    // The flag is taken and cleared at once, so it holds for the members of this query but not for
    // the queries of its WITH clause. It is set again before each member because compoundMember
    // clears it in the same way.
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
    // ORDER BY belongs to the whole compound, so it is read only after the last member. ops[i - 1]
    // stands between members i - 1 and i, which means ops is always one shorter than members.
    std::vector<OrderKey> keys;
    bool hasOrder = false;
    if (atWord("ORDER")) {
        next();
        if (atWord("SIBLINGS")) unsupported("ORDER SIBLINGS BY");
        expectWord("BY");
        // The keys of a single block may name its tables ("ORDER BY lote_abate.data").
        if (members.size() == 1 && members[0].scope) {
            // The block's own guard ended when block() returned, so its scope is pushed again for
            // the sort keys. The shared pointer in the Block keeps the scope alive until here. A
            // parenthesised member has no scope, and its keys are read without one.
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
        // The columns after OF are stepped over token by token without being resolved, so their
        // names are not checked against the tables of the query.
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
    // Must come before renderBlock, since it rewrites the SQL of a select item. ORDER BY, FETCH
    // and compounds are left out because there the rows returned are no longer simply those of one
    // block in the order they were found.
    if (m_topQuery && m_queryDepth == 0 && members.size() == 1 && !hasOrder && !hasFetch)
        readerNumbersRownum(members[0]);
    std::string sql;
    if (members.size() == 1) {
        sql = renderBlock(members[0], hasOrder ? &keys : nullptr, hasFetch);
    } else {
        // Members are rendered with member set, so that a ROWNUM limit ends up inside a subquery:
        // SQLite allows LIMIT only after the last SELECT of a compound, where it acts on the whole
        // result.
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
        // SQLite has no OFFSET without LIMIT, and a negative LIMIT means no limit. "OFFSET 10
        // ROWS" alone therefore gives " LIMIT -1 OFFSET 10".
        sql += " LIMIT " + (fetchLimit.empty() ? std::string("-1") : fetchLimit);
        if (!fetchOffset.empty()) sql += " OFFSET " + fetchOffset;
    }
    const Block& first = members.front();
    if (hints) *hints = first.hints;
    if (hintsComplete) *hintsComplete = first.hintsComplete;
    // Names that are known are still listed when the result is incomplete, so a position in
    // outNames matches a column position only if outComplete is true. A parenthesised first member
    // has no items of its own and counts as incomplete.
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
    // Each of these makes the rows returned differ from the rows numbered, or changes where the
    // numbering happens, so the window function stays in place.
    if (!b.parenthesized.empty() || !b.distinct.empty() || b.aggregate || !b.groupBy.empty() ||
        !b.having.empty() || !b.limit.empty())
        return;
    static const std::string kWindow = "row_number() OVER ()";
    for (size_t i = 0; i < b.items.size(); ++i) {
        SelectItem& it = b.items[i];
        if (it.star) return;
        // The item must begin with the window call itself, so that only the call is replaced and
        // the alias kept: "row_number() OVER () AS N" becomes "NULL AS N". Only the first such
        // item is handed over, as m_rownumColumn holds a single zero-based position; later ones
        // keep the window function.
        if (it.ex.rownumItem && it.ex.sql == kWindow &&
            it.sql.compare(0, kWindow.size(), kWindow) == 0) {
            it.sql = "NULL" + it.sql.substr(kWindow.size());
            m_rownumColumn = static_cast<int>(i);
            return;
        }
    }
}

// A member is either a query in parentheses, kept as finished SQL in b.parenthesized with no scope
// and no items, or a SELECT block. Code that uses a Block must look at parenthesized first. The
// hidden-names flag is passed on to whichever is read and cleared for anything nested deeper.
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
    // Only a FROM at depth 0 belongs to this block. In "SELECT EXTRACT(YEAR FROM d) FROM t" the
    // first FROM lies at depth 1 and is passed over. A closing parenthesis at depth 0 ends the
    // enclosing subquery, so the block has no FROM of its own.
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

// Reads the clauses out of their written order. The FROM is located and parsed first to fill the
// scope, then the token position goes back to the select list, and then jumps to fromEnd for WHERE
// and the rest. The clause and aggregate depth of the enclosing query are saved at the start and
// restored at the end, because a subquery may stand in the middle of an expression.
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
        // With npos as the end, selectItems can never finish at the expected position, so it fails
        // itself at the latest when the list has been read. The scratch block is thrown away.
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
    // One aggregate in the list makes the whole block an aggregate even without GROUP BY.
    // renderBlock relies on this to keep a ROWNUM limit in front of the grouping.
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
    // Both calls take the conditions they use out of where, and what is left becomes the WHERE
    // text. From "a.x = b.x(+) AND ROWNUM <= 5 AND a.z = 1", the first condition moves into the ON
    // of a LEFT JOIN, the second gives the limit 5, and only the third stays.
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
        // GROUP BY and HAVING both set aggregate, so renderBlock can test that one flag and knows
        // that a block without it has neither clause.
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
    // With exactly one table or subquery and no join, renderBlock can wrap the source in a limited
    // subquery under the same name, and the names already resolved in the list and the sort keys
    // keep working.
    if (scope.units.size() == 1 && !scope.units[0].chain && scope.items.size() == 1) {
        b.singleSource = true;
        b.source = scope.items[0];
    }
    m_clause = savedClause;
    m_aggDepth = savedAgg;
    return b;
}

// Each comma-separated part becomes one unit, which may itself be a chain of ANSI joins. The
// tables of all units also go into scope.items in the order they are written, the flat list that
// applyOuterJoins works on.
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
        // The column names of the subquery are kept with the item. outColsComplete tells whether
        // the list is whole, which it is not when the subquery selects "*".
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
        item = namedTable();
        if (atWord("PARTITION")) unsupported("PARTITION in FROM");
        if (atWord("SAMPLE")) unsupported("SAMPLE");
        // Has to be checked before the alias is read, because "AS OF" would otherwise be taken as
        // AS followed by an alias named OF.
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

FromItem Translator::namedTable() {
    FromItem item;
    const std::vector<Token> parts = tableNameParts();
    if (atOp("@")) unsupported("database link");
    item.stored = storedFromParts(parts);
    item.tableSql = quoteStored(item.stored);
    // The last part alone is the key, so a table written as "schema.table" is also known by its
    // table name.
    item.bareKey = nameKey(parts.back());
    item.schemaQualified = parts.size() == 2;
    return item;
}

// Reads one operand and then as many joins as follow, passing the ANSI syntax through in its
// written order. It calls itself for a join in parentheses, adding the inner tables to the same
// scope so that names outside the parentheses can reach them. Any join or parenthesised operand
// sets unit.chain, which rules out both singleSource and the "(+)" rewrite.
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
                // Goes back to the first join word, so the failure is raised there and not after
                // words already taken.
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
            // The number of columns behind a star is not known here, so hints stop at the first
            // one. Those collected before it still match their column positions.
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
            // SQLite may report a rowid column under the name of the table's INTEGER PRIMARY KEY
            // column, so the name is fixed by an explicit alias.
            if (iequals(item.outName, "ROWID")) item.sql += " AS ROWID";
        } else {
            // Oracle names an expression column by its text, upper case, without blanks.
            std::string derived;
            // Runs over the tokens of the expression only, up to exprEnd. "nvl(a, 0)" gives the
            // name NVL(A,0); quoted names keep their case.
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
    // Anything left between the last item and the FROM is an error. In "SELECT a b c FROM t", b is
    // taken as the alias of a, and c remains.
    if (m_i != endIndex) fail(kFromNotFound, "FROM keyword not found where expected");
}

// The direction and NULLS part go into suffix, apart from the key's SQL, because renderBlock may
// replace the key by a bare column name and must still add the same suffix. The NULLS part is
// always written out, since SQLite treats NULL as the lowest value.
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

// Turns a block into SQL. order is null when there is no ORDER BY or when queryExpr adds it after
// a compound. member is true when a set operator or a LIMIT will follow the text, so the block
// must not end in a LIMIT of its own.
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
        // The subquery also gives an outer ORDER BY or LIMIT a place of its own, apart from any
        // that the inner query already ends with.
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
    // The limit goes around the source, and grouping, DISTINCT and sorting stay outside. "SELECT
    // DISTINCT a FROM t WHERE b = 1 AND ROWNUM <= 5" becomes "SELECT DISTINCT a FROM (SELECT *
    // FROM t WHERE b = 1 LIMIT 5 OFFSET 0) t". The alias or table name is repeated outside so that
    // qualified names such as t.a still resolve.
    if (b.singleSource) {
        const FromItem& s = b.source;
        std::string outer = s.aliasSql;
        if (outer.empty() && !s.subquery) outer = s.tableSql;
        return list + " FROM (SELECT * FROM " + s.sql() + where + " LIMIT " + b.limit +
               " OFFSET 0)" + (outer.empty() ? "" : " " + outer) + tail + orderSql;
    }
    if (b.aggregate || !b.distinct.empty())
        unsupported("ROWNUM with GROUP BY, DISTINCT or an aggregate over several tables");
    // With several tables no single name could stand for the limited rows, so the finished select
    // list is wrapped instead. That works only because nothing but the sort has to happen after
    // the limit.
    std::string sql =
        "SELECT * FROM (" + list + " FROM " + b.from + where + " LIMIT " + b.limit + " OFFSET 0)";
    if (order && !order->empty()) {
        std::vector<std::string> ks;
        // Table names cannot be seen outside the subquery, so a key that is a plain column is
        // written without its qualifier.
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
    // The FROM is rebuilt below from the single tables in scope.items, which would lose the ON and
    // USING parts of an ANSI chain.
    for (const auto& u : scope.units)
        if (u.chain) unsupported("outer join (+) mixed with ANSI joins");
    const size_t n = scope.items.size();
    // conds[i] holds the positions in where of the conditions that make table i optional, and
    // deps[i] the tables those conditions name, which must come before it in the FROM.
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
        // An unmarked column whose table is not found in this FROM adds no dependency, as there is
        // nothing here to place before the join.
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
    // A table that no condition marks is required. These come first, joined by commas, so that the
    // ON of every LEFT JOIN after them can name any of them.
    for (size_t i = 0; i < n; ++i) {
        if (conds[i].empty()) {
            required.push_back(scope.items[i].sql());
            emitted[i] = true;
        }
    }
    if (required.empty()) unsupported("outer join (+) with no required table");
    std::string sql = join(required, ", ");
    // Adds an optional table once all tables it depends on are in the FROM. For tables a, c, b
    // with "a.x = b.x(+) AND b.y = c.y(+)", the first pass skips c and adds b, the second adds c,
    // and the third finds nothing pending. A pass that leaves tables over without adding one means
    // they depend on each other, and is refused so that the loop ends.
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
    // Conditions without ROWNUM are moved to rest in their order. Constant bounds are folded into
    // the smallest one, while bounds known only at run time become SQL expressions.
    for (auto& c : where) {
        if (c.rownumOp.empty()) {
            if (c.rownum) unsupported("ROWNUM in this condition");
            rest.push_back(std::move(c));
            continue;
        }
        if (c.limitIsNumber) {
            double v = c.limitNumber;
            double count;
            // Row numbers are whole, so the bound is turned into a count: "<= 5.7" gives 5, "< 5"
            // gives 4 and "< 5.5" gives 5. "= 1" gives one row and any other equality none,
            // because a row must be number 1 before another can be number 2.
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
        // The same arithmetic in SQL. For "<" with 5.5 it is 5 + 1 - 1 = 5, and with 5 it is 5 + 0
        // - 1 = 4, as the comparison counts as 1 only when there is a fraction. MAX(0, ...) is
        // needed because SQLite reads a negative LIMIT as no limit.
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
    // All conditions must hold, so the smallest bound wins. The calls are nested in pairs: "ROWNUM
    // <= 10" with a run-time bound gives "MIN(10, MAX(0, ...))". A single bound was returned above
    // as it stands, since MIN with one argument is an aggregate in SQLite.
    std::string r = limits.front();
    for (size_t i = 1; i < limits.size(); ++i) r = "MIN(" + r + ", " + limits[i] + ")";
    return r;
}

}  // namespace zempo::db::dialect
