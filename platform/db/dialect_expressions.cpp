// Expressions by Oracle's precedence, the operands and column references, and the values
// written into typed columns.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "platform/db/dialect_translator_internal.h"
#include "platform/db/functions_internal.h"
#include "platform/text/numbers.h"

namespace zempo::db::dialect {

namespace {

// An expression made of two or more operands: what was known about exactly one operand goes.
void becomeCompound(Ex& e) {
    // The callers reuse the first operand's Ex for the whole chain. Without this reset "5 + x"
    // would still claim to be the number 5, and typedWrite() would let it pass unchecked. The
    // text, the column references and the rownum flag stay, since they hold for the compound too.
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

// zempo_concat over the parts, in calls of at most 100 arguments (SQLite takes 127 per call):
// an empty result is NULL and a NULL part counts as empty, so the calls nest as one.
std::string concatCall(std::vector<std::string> parts) {
    constexpr size_t kPerCall = 100;
    // 250 parts become three calls of 100, 100 and 50, and one outer call joins those. The loop
    // goes round again while too many calls remain: 10001 parts give 101 calls, then 2, then the
    // outer one.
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

}  // namespace

// ---------------------------------------------------------------- expressions

Ex Translator::expr() {
    // Parentheses, function arguments and row values recurse through here, so the depth counter
    // bounds the native stack that nested input can use.
    limits::NestingGuard nesting(m_exprDepth, limits::kMaxExpressionNesting, "expression levels");
    return orExpr();
}

// Splits a condition into its top-level AND terms, so that a caller can treat them one by one: "a
// = 1 AND b = 2" gives two entries. An OR at the same level makes the whole condition a single
// entry, because its terms no longer hold separately.
void Translator::conjuncts(std::vector<Ex>& out) {
    std::vector<Ex> terms;
    terms.push_back(notExpr());
    while (acceptWord("AND")) terms.push_back(notExpr());
    if (!atWord("OR")) {
        out = std::move(terms);
        return;
    }
    // The AND terms are already consumed, so they are joined again as the left operand of the OR
    // rather than parsed a second time.
    Ex left;
    std::vector<std::string> parts;
    for (const auto& t : terms) {
        parts.push_back(t.sql);
        absorb(left, t);
    }
    left.sql = join(parts, " AND ");
    out.clear();
    out.push_back(orTail(std::move(left)));
}

Ex Translator::orExpr() {
    Ex left = andExpr();
    // A lone operand is returned as it came, keeping what is known about it, such as being a
    // column, a number or a ROWNUM limit.
    if (!atWord("OR")) return left;
    return orTail(std::move(left));
}

Ex Translator::orTail(Ex left) {
    Ex r;
    r.sql = std::move(left.sql);
    absorb(r, left);
    while (acceptWord("OR")) {
        Ex x = andExpr();
        r.sql += " OR ";
        r.sql += x.sql;
        absorb(r, x);
    }
    // A "(+)" under OR belongs to no plain join term that could be lifted out on its own, so the
    // result is flagged for whoever handles outer joins.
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
        // A run of NOTs recurses here without passing expr(), so it has to count its own levels.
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

// Reads one additive operand and at most one comparison after it; without an operator the operand
// comes back unchanged. Comparisons do not chain, so in "a = b = c" the second "=" is left unread.
Ex Translator::comparison() {
    Ex left = additive();
    const Token& t = peek();
    if (t.kind == TokenKind::Operator &&
        (t.text == "=" || t.text == "<>" || t.text == "!=" || t.text == "^=" || t.text == "<" ||
         t.text == ">" || t.text == "<=" || t.text == ">=")) {
        std::string op(next().text);
        // SQLite does not know this Oracle spelling; "!=" it accepts as it is.
        if (op == "^=") op = "<>";
        if (atWord("ANY") || atWord("SOME") || atWord("ALL"))
            unsupported("comparison with ANY/SOME/ALL");
        Ex right = additive();
        Ex r;
        r.sql = left.sql + " " + op + " " + right.sql;
        absorb(r, left);
        absorb(r, right);
        hintComparison(left, right);
        // Turns the operator round for a limit on the left: "10 >= ROWNUM" is handled as "ROWNUM
        // <= 10". "=" and the inequalities stay the same.
        auto mirror = [](const std::string& o) {
            if (o == "<") return std::string(">");
            if (o == ">") return std::string("<");
            if (o == "<=") return std::string(">=");
            if (o == ">=") return std::string("<=");
            return o;
        };
        const Ex* limit = nullptr;
        std::string rop;
        // The other side can serve as a row limit when it is the same for all rows, hence no
        // ROWNUM, column or aggregate in it. isRownum means ROWNUM alone: "ROWNUM + 1 <= 10" does
        // not qualify, since becomeCompound() has cleared the flag.
        if (left.isRownum && !right.rownum && right.refs.empty() && !right.aggregate) {
            limit = &right;
            rop = op;
        } else if (right.isRownum && !left.rownum && left.refs.empty() && !left.aggregate) {
            limit = &left;
            rop = mirror(op);
        }
        // Upper bounds and equality are recorded; ">" and ">=" leave the limit fields empty.
        // "ROWNUM <= 10" stores the operator "<=", the text "10" and the number 10, while r.sql
        // keeps the comparison as written.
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
    // NOT is taken only when the next word shows that it belongs to one of these operators;
    // otherwise it stays unread for the caller.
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
        // The bounds are read with additive(), which stops at AND; expr() would swallow BETWEEN's
        // own AND as a logical one.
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
    // parts is filled only while a run of "||" is open; acc holds everything before it. "a || b +
    // 1" collects a and b, the "+" closes them to zempo_concat(a, b), and " + 1" is appended. In
    // "1 + a || b" the finished "1 + a" becomes the first part, giving zempo_concat(1 + a, b).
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
            // A NULL literal adds no length. The sizes add up only if the other parts are all
            // strings of known size: 'ab' || 'cde' gives 5, while one part of unknown size makes
            // the result 0, for unknown.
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
            // Both types are read here because becomeCompound() wipes acc's hint further down; the
            // new type is set after that call for the same reason.
            const DataType a = acc.hint.type, b = rhs.hint.type;
            DataType type = DataType::Unknown;
            // Date minus date is a number of days, a date plus or minus a number is a date, and a
            // number plus a date is a date. Other mixes stay Unknown, so typedWrite() still
            // converts them.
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
        // Three characters per step cover " * " as well as the ", " and ")" of a division; the
        // openings are reserved separately below.
        size += st.rhs.sql.size() + 3;
        numeric = numeric && isNumericHint(st.rhs.hint.type);
    }
    std::string sql;
    sql.reserve(size + divisions * 11);
    // For "a / b * c / d" two openings come first, then a, ", b)", " * c" and ", d)", which gives
    // zempo_div(zempo_div(a, b) * c, d): left to right, as the chain was read.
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
    // One operand of unknown type leaves the result Unknown, since becomeCompound() has just
    // cleared the hint.
    if (numeric) acc.hint.type = DataType::Float;
    return acc;
}

Ex Translator::unary() {
    if (atOp("-") || atOp("+")) return signedUnary();
    if (atWord("PRIOR")) unsupported("CONNECT BY (PRIOR)");
    return primary();
}

Ex Translator::signedUnary() {
    // A run of signs recurses through unary() and not expr(), so it is counted here.
    limits::NestingGuard nesting(m_exprDepth, limits::kMaxExpressionNesting, "expression levels");
    const std::string op(next().text);
    Ex x = unary();
    Ex r;
    r.sql = op + x.sql;
    absorb(r, x);
    r.hint = x.hint;
    // A signed literal remains a literal: "-5" keeps isNumber with the value -5, so it needs no
    // conversion on writing and can still be a known limit.
    if (x.isNumber) {
        r.isNumber = true;
        r.number = op == "-" ? -x.number : x.number;
    }
    return r;
}

// Picks the operand's form from the token at hand. The special words are tested before
// nameChain(), which would otherwise take CASE or NULL for a column. t and n1 are references still
// read after next(), so the tokens must stay in place while parsing.
Ex Translator::primary() {
    const Token& t = peek();
    Ex e;
    switch (t.kind) {
        case TokenKind::Number: {
            next();
            e.sql = std::string(t.text);
            e.isNumber = true;
            // The literal is written out as spelled; the double is only for callers that need its
            // value, and one that does not convert raises ORA-01426.
            if (const std::optional<double> v = text::toDouble(e.sql))
                e.number = *v;
            else
                throw Error(1426, "numeric overflow");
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
            e.hint =
                ColumnHint{DataType::String, static_cast<int>(detail::utf8Length(unquote(t.text)))};
            return e;
        }
        case TokenKind::Parameter: {
            next();
            e.sql = std::string(t.text);
            // Skips the marker character: "?3" gives parameter 3. A marker without a number, or
            // one that does not parse, leaves 0, which the callers read as "no parameter".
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
            // The literal has to touch the prefix. With a space between them the word is not a
            // prefix and goes through the tests below.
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
            // The parenthesis is required so that a column named like one of these words can still
            // be read as a name.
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
                // The token's text still has its quotes, so it goes in directly as TO_DATE's first
                // argument.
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
            // These words mean that an operand is missing, as in "a = AND b"; without the test AND
            // would be taken for a column.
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
        // A scalar subquery has the type of its first output column.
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
    // Parentheses around one expression change only its text: "(5)" is still a number and "(t.a)"
    // still a column.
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
    // Order matters: values that need no conversion leave before any type is looked up. A
    // parameter leaves too, because its conversion rests on the hint the caller gives.
    if (!declType || v.isNull || v.isNumber || v.param) return v.sql;
    const ParamHint target = paramHintOf(*declType);
    if (target == ParamHint::None) return v.sql;
    if (isNumericHint(v.hint.type) || isDateHint(v.hint.type)) return v.sql;
    // isCol promises at least one entry in refs, which front() relies on. A bare column declared
    // NUMBER or DATE is copied as it is; a text column, or one whose type cannot be found, falls
    // through to the wrapper.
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
        // The text is copied before x is moved into items, which would leave it empty.
        parts.push_back(x.sql);
        if (items) items->push_back(std::move(x));
    } while (acceptOp(","));
    return join(parts, ", ");
}

// Gives a dotted name its meaning, the first match winning: sequence, call with parentheses,
// package function without them, package variable, pseudo-column, and last a column. The order
// counts, because a name that is none of the earlier kinds ends up as a column reference without
// an error here.
Ex Translator::nameChain() {
    std::vector<Token> parts;
    parts.push_back(next());
    // A dot is consumed only if a name follows, so in "t.*" the dot and the star are left to the
    // caller.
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
    // Looks three tokens ahead to tell the outer-join mark "(+)" from the start of an argument
    // list.
    const bool outerMark = atOp("(") && atOp("+", 1) && atOp(")", 2);
    if (atOp("(") && !outerMark) {
        if (n == 1) {
            if (m_ctx.isFunction && m_ctx.isFunction(qualified))
                return functionCall(toUpperAscii(parts[0].text), false, qualified);
            return functionCall(nameKey(parts[0]), true, "");
        }
        // Without the function lookup, a known schema as the first part is enough to accept the
        // call.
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
    // Quoted or qualified names skip this block, so "USER" in quotes and t.user remain columns.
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
            // Inside an aggregate, or outside the select list, a window function would not do, so
            // those cases go on to the plain form below.
            if (m_clause == Clause::SelectList && m_aggDepth == 0) {
                // Oracle numbers the rows before sorting them; so does an empty window here.
                e.sql = "row_number() OVER ()";
                e.hint = ColumnHint{DataType::Float, 0};
                e.rownumItem = true;
                return e;
            }
            // SQLite has no ROWNUM, so this text is a placeholder: the flag tells the code above
            // to turn it into a limit or to refuse it, as the DML statements do.
            e.sql = "ROWNUM";
            e.rownum = true;
            e.isRownum = true;
            return e;
        }
    }
    // A column has at most three parts: schema, table and name.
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
    // The mark is consumed and recorded in r.plus alone; the text does not show it, so callers
    // have to ask hasPlus().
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

}  // namespace zempo::db::dialect
