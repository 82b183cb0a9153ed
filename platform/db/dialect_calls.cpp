// Function calls (Oracle's built-ins, aggregates and analytic windows, the ERP's routines) and
// the special forms CASE, CAST, TRIM and EXTRACT.
#include <algorithm>
#include <cmath>
#include <set>

#include "platform/db/dialect_translator_internal.h"
#include "platform/text/numbers.h"

namespace zempo::db::dialect {

namespace {

// Turns Oracle calls and special forms into SQLite text by reading the shared token stream left to
// right. functionCall() starts at the opening parenthesis, with the name already consumed, while
// the other methods start at their own keyword. The expression methods build an Ex: the SQL of the
// parts is joined into e.sql, absorb() folds the parts into the result, and a ColumnHint records
// type and size where they can be told. functionCall() leaves OVER to overClause(), which also
// reports whether the window is empty, and takes hints for multi-branch results from mergeHints(),
// as caseExpr() does.
bool isAggregateName(const std::string& up) {
    static const std::set<std::string> names = {
        "COUNT",       "SUM",      "AVG",      "MIN",          "MAX",
        "STDDEV",      "VARIANCE", "MEDIAN",   "LISTAGG",      "STDDEV_POP",
        "STDDEV_SAMP", "VAR_POP",  "VAR_SAMP", "GROUP_CONCAT", "TOTAL"};
    return names.count(up) > 0;
}

// A size or position from the statement text as an int hint, clamped (a literal may be huge).
int hintSize(double v) {
    // Written as a negated test so that NaN ends here too, along with zero and negatives. Size 0
    // stands for "not known" in the hints.
    if (!(v > 0)) return 0;
    // The limit is tested before the cast, because converting a double beyond int's range is
    // undefined. A fraction is cut: 12.7 gives 12.
    return v >= 1e9 ? 1000000000 : static_cast<int>(v);
}

// The type of a result that is one of several expressions (NVL, DECODE, CASE branches).
ColumnHint mergeHints(const std::vector<const Ex*>& branches) {
    ColumnHint h;
    bool first = true;
    for (const Ex* e : branches) {
        // A NULL branch fits any type, so it neither sets nor spoils the hint. If all branches are
        // NULL, the empty hint is returned.
        if (e->isNull) continue;
        // One branch of unknown type makes the whole result unknown, since that branch may be the
        // one chosen at run time.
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
        // The largest size wins only while all sizes are known. A 0 sticks once it appears: sizes
        // 10, 0, 30 give 0, while 10, 30 give 30.
        if (h.size > 0 && e->hint.size > 0)
            h.size = std::max(h.size, e->hint.size);
        else
            h.size = 0;
    }
    return h;
}

}  // namespace

// ---------------------------------------------------------------- calls

Ex Translator::functionCall(const std::string& name, bool builtin, const std::string& routine) {
    expectOp("(");
    const bool aggregate = builtin && isAggregateName(name);
    // Raised just while the arguments are parsed, so that code reached through expr() can tell it
    // is inside an aggregate. The OVER clause is read after it has been lowered again.
    if (aggregate) ++m_aggDepth;
    std::vector<Ex> args;
    std::string prefix;
    bool star = false;
    if (!atOp(")")) {
        // The star counts as the whole argument only when the closing parenthesis follows at once,
        // as in COUNT(*).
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
        // A routine that is no built-in goes through one SQL function, with its name as a string
        // literal in front: arguments a and b give zempo_call('name', a, b). No type is known for
        // the result, so the hint stays empty.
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
        // Without a separator the SQL text NULL takes its place, so the keys that follow in
        // zempo_listagg() keep their positions.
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
            // Oracle treats '' as NULL and leaves it out of the list. NULLIF makes group_concat()
            // skip it, and COALESCE turns a NULL separator into none. The explicit frame is needed
            // because an ORDER BY window otherwise ends at the current row and its peers, which
            // would give a running list.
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
            // Each key is followed by a flag number: 1 for descending plus 2 for NULLS FIRST. A
            // suffix with both gives 3, and one with neither gives 0.
            all.push_back(std::to_string((desc ? 1 : 0) + (nullsFirst ? 2 : 0)));
        }
        e.sql = "zempo_listagg(" + join(all, ", ") + ")";
        // Set only for this grouped form. The analytic form above returns without it, as a window
        // keeps its rows instead of collapsing them.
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
        // The window has to be read before the ROWNUM test below, which depends on whether it was
        // empty.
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
        // ROWNUM counts the rows 1 to n, so its maximum over the whole result is n, the same as
        // COUNT(*). This holds for the bare ROWNUM only: MAX(ROWNUM + 1) OVER () or a partitioned
        // window is refused.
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
        // The result can be no longer than its source, so the smaller known size is used: length
        // 10 on a 40-character column gives 10, and no length gives 40.
        if (!args.empty() && args[0].hint.type == DataType::String && args[0].hint.size > 0)
            size = size > 0 ? std::min(size, args[0].hint.size) : args[0].hint.size;
        e.hint = ColumnHint{DataType::String, size};
    } else if (name == "TO_CHAR") {
        e.hint = ColumnHint{DataType::String, 0};
    } else if (name == "TO_DATE" || name == "ADD_MONTHS" || name == "LAST_DAY" ||
               name == "NEXT_DAY") {
        e.hint = ColumnHint{DataType::DateTime, 0};
    } else if (name == "TRUNC" || name == "ROUND") {
        // Both functions work on dates and on numbers, so the first argument decides. When its
        // type is unknown, TRUNC gets no hint, while ROUND is taken as numeric.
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
        // The first argument is only tested for NULL and is never the result, so it has no say in
        // the type.
        if (args.size() == 3) e.hint = mergeHints({&args[1], &args[2]});
    } else if (name == "DECODE") {
        std::vector<const Ex*> b;
        // Results stand at the even positions from 2 on, after the tested value and each search
        // value. An even count of four or more means a trailing default: DECODE(x, 1, 'a', 'b')
        // has 'a' at 2 and the default 'b' at 3. With five arguments, positions 2 and 4 are
        // results and there is no default.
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
        // Stops at the first closing parenthesis, which is enough because nothing nested gets
        // through: an opening parenthesis, an operator or a string literal ends in unsupported().
        // Bind parameters pass, as in ROWS ? PRECEDING.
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
    // True only for a bare OVER (). The caller may pass a null pointer if it has no use for this.
    if (empty) *empty = parts.empty();
    return " OVER (" + join(parts, " ") + ")";
}

Ex Translator::caseExpr() {
    expectWord("CASE");
    Ex e;
    std::string sql = "CASE";
    // Anything but WHEN right after CASE is the operand of the simple form, which is compared with
    // each WHEN value.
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
        // The text has to be taken from r before the next statement moves it into results.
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
    // Pointers are collected only after the last push_back, since a growing vector would move its
    // elements and leave earlier pointers dangling. A missing ELSE adds no branch, and its NULL
    // would not change the hint anyway.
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
    if (atOp("("))
        for (const std::string& a : sizeArgs(sizeKindOf(type)))
            args.push_back(text::toDouble(a).value_or(0));  // whole numbers, checked
    expectOp(")");
    Ex e;
    absorb(e, x);
    if (type == "NUMBER" || type == "NUMERIC" || type == "DECIMAL" || type == "FLOAT" ||
        type == "INTEGER" || type == "INT" || type == "SMALLINT") {
        // The value -1 means the type sets no scale, as with plain NUMBER, and leaves out the
        // ROUND.
        int scale = -1;
        if (type == "INTEGER" || type == "INT" || type == "SMALLINT") scale = 0;
        // One size is a precision with scale 0, so NUMBER(10) rounds to whole numbers and
        // NUMBER(10,2) to two places. FLOAT is left out because its size is a binary precision and
        // says nothing about decimals.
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
        // A value already hinted as DateTime is used as it stands, which keeps its time of day.
        // Anything else is converted by TO_DATE.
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
    // BOTH leaves fn at TRIM, just like no keyword at all, so the token consumed last is checked
    // to tell them apart. With a keyword FROM is mandatory; without one it is optional.
    const bool mode = fn != "TRIM" || m_tok[m_i - 1].isWord("BOTH");
    if (mode) {
        if (!atWord("FROM")) {
            chars = expr();
            hasChars = true;
        }
        expectWord("FROM");
        src = expr();
    } else {
        // Whether this is the character set or the source shows only once FROM has or hasn't
        // followed: TRIM('0' FROM x) against TRIM(x).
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
    // The operands change places, as the functions take the source first: TRIM(LEADING '0' FROM
    // code) becomes LTRIM(code, '0').
    e.sql = fn + "(" + src.sql + (hasChars ? ", " + chars.sql : std::string()) + ")";
    // Trimming can only shorten text, so the source's size still holds as an upper limit.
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
            // TO_CHAR gives padded text, and the cast makes it a number: July is '07' under MM and
            // comes out as 7.
            e.sql = "CAST(TO_CHAR(" + x.sql + ", '" + fmt + "') AS INTEGER)";
            e.hint = ColumnHint{DataType::Float, 0};
            return e;
        }
    }
    unsupported("EXTRACT(" + field + ")");
}

}  // namespace zempo::db::dialect
