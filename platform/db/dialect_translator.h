#pragma once
// Internal: the recursive-descent translator behind translate(). It reads the significant tokens
// of one Oracle statement and writes the SQLite text again from the parse, so every rewrite sees
// the structure it needs (the operands of "||", the query block a ROWNUM belongs to, the tables
// an outer join "(+)" links, the column a parameter is compared with).
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/dialect.h"
#include "platform/db/tokenizer.h"

namespace zempo::db::dialect {

// A column reference seen in an expression (outside subqueries).
struct ColRef {
    std::string qual;    // qualifier as a comparison key (upper for unquoted), empty if none
    std::string stored;  // stored table of a "schema.table.column" reference
    std::string col;     // column as a comparison key
    std::string colSql;  // the column part as emitted
    bool plus = false;   // marked with the outer-join operator "(+)"
};

// A translated expression with what the enclosing clause needs to know about it.
struct Ex {
    std::string sql;
    std::vector<ColRef> refs;
    bool rownum = false;      // contains ROWNUM (outside subqueries) not yet rewritten
    bool rownumItem = false;  // ROWNUM in a select list, alone
    bool isRownum = false;    // is exactly ROWNUM
    bool plusUnsafe = false;  // "(+)" under OR / NOT, which Oracle itself refuses
    bool aggregate = false;   // contains an aggregate call (outside subqueries)
    bool isNull = false;      // the NULL literal (also '')
    bool isCol = false;       // exactly one column reference
    int param = 0;            // exactly the parameter ?N
    bool isNumber = false;    // a numeric literal, maybe signed
    double number = 0;
    ColumnHint hint;
    // A comparison "ROWNUM op limit" (or mirrored): op is "<=", "<" or "=".
    std::string rownumOp;
    std::string limitSql;
    bool limitIsNumber = false;
    double limitNumber = 0;
};

// One table (or subquery) of a FROM clause.
struct FromItem {
    std::string tableSql;  // table or subquery as emitted, without alias
    std::string aliasSql;  // alias as emitted, empty if none
    std::string aliasKey;  // alias as a comparison key
    std::string stored;    // stored name of a base table, empty for a subquery
    std::string bareKey;   // bare table name (last part) as a key, for alias-less tables
    bool schemaQualified = false;
    bool subquery = false;
    std::vector<std::string> outCols;  // subquery output names (keys), when known
    bool outColsComplete = false;
    std::string sql() const { return aliasSql.empty() ? tableSql : tableSql + " " + aliasSql; }
};

// One comma-separated unit of a FROM clause: a table or an ANSI join chain.
struct FromUnit {
    std::string sql;
    bool chain = false;
    std::vector<size_t> items;  // indexes into Scope::items
};

struct Scope {
    std::vector<FromItem> items;
    std::vector<FromUnit> units;
};

struct SelectItem {
    std::string sql;
    std::string outName;  // output name as a key, when known
    bool star = false;
    Ex ex;
};

// A parsed query block (SELECT ... FROM ... WHERE ... GROUP BY ... HAVING), rendered once its
// ORDER BY and its place in a compound are known.
struct Block {
    std::string distinct;
    std::vector<SelectItem> items;
    std::string from;
    std::string where;
    std::string groupBy;
    std::string having;
    std::string limit;  // from ROWNUM conditions
    bool aggregate = false;
    bool singleSource = false;
    FromItem source;            // the only FROM item, when singleSource
    std::string parenthesized;  // a "(query)" member: its text
    std::vector<ColumnHint> hints;
    bool hintsComplete = true;
    bool hiddenNames = false;      // a scalar, EXISTS or IN subquery's block
    std::shared_ptr<Scope> scope;  // kept for the ORDER BY that follows the block
};

struct OrderKey {
    std::string sql;     // expression
    std::string suffix;  // " ASC NULLS LAST" etc.
    Ex ex;
};

// How the sizes of a declared type are bounded (see checkedSize).
enum class SizeKind { Number, Other };

class Translator {
public:
    Translator(std::string_view text, const DialectContext& ctx);
    Translation run();
    // An upper bound of the nesting run() may meet (see limits.h).
    int nestingEstimate() const;

private:
    // ---- token access
    const Token& peek(size_t k = 0) const;
    const Token& next();
    bool atWord(std::string_view w, size_t k = 0) const;
    bool atOp(std::string_view op, size_t k = 0) const;
    bool acceptWord(std::string_view w);
    bool acceptOp(std::string_view op);
    void expectWord(std::string_view w);
    void expectOp(std::string_view op);
    bool atEnd() const;
    [[noreturn]] void fail(int code, const std::string& what) const;
    [[noreturn]] void unsupported(const std::string& what) const;
    [[noreturn]] void syntax() const;
    std::string nearText() const;

    // ---- statements
    Translation query();
    Translation insert();
    Translation update();
    Translation deleteStatement();
    Translation ddl();
    Translation createTable(bool temporary);
    Translation createIndex(bool unique);
    Translation createView();
    Translation dropObject();
    Translation alterTable();
    void finishStatement();
    FromItem dmlTarget(std::initializer_list<std::string_view> wordsAfter);
    // A base table "[schema.]table" read as a FROM item without its alias.
    FromItem namedTable();
    Translation dmlStatement(std::string sql);

    // ---- queries
    std::string queryExpr(std::vector<ColumnHint>* hints, bool* hintsComplete,
                          std::vector<std::string>* outNames = nullptr,
                          bool* outComplete = nullptr);
    std::string withClause();
    Block compoundMember();
    void readerNumbersRownum(Block& b);
    Block block(bool hiddenNames);
    void fromClause(Scope& scope);
    FromItem tableRef(Scope& scope);
    std::string joinedUnit(Scope& scope, FromUnit& unit);
    void selectItems(Block& b, size_t endIndex);
    std::vector<OrderKey> orderBy();
    std::string renderBlock(const Block& b, const std::vector<OrderKey>* order, bool member);
    std::string applyOuterJoins(Scope& scope, std::vector<Ex>& conjuncts);
    std::string rownumLimit(std::vector<Ex>& conjuncts);
    size_t findFrom(size_t start) const;

    // ---- expressions (Oracle precedence, lowest first)
    Ex expr();
    void conjuncts(std::vector<Ex>& out);
    Ex orExpr();
    // left OR ... with the operands that follow.
    Ex orTail(Ex left);
    Ex andExpr();
    Ex notExpr();
    Ex comparison();
    Ex additive();
    Ex multiplicative();
    Ex unary();
    Ex signedUnary();
    Ex primary();
    Ex nameChain();
    Ex functionCall(const std::string& name, bool builtin, const std::string& routine);
    Ex caseExpr();
    Ex castExpr();
    Ex trimExpr();
    Ex extractExpr();
    std::string overClause(bool* empty = nullptr);
    std::string exprList(std::vector<Ex>* items = nullptr);
    Ex subqueryOrParen();
    // A value written into a column of the given declared type: a NUMBER or DATE column gets
    // text converted as the session's NLS say, and a refusal for text that is no number or date.
    std::string typedWrite(const Ex& value, const std::optional<std::string>& declType) const;

    // ---- names
    std::string nameSql(const Token& t) const;   // identifier upper / quoted as written
    static std::string nameKey(const Token& t);  // comparison key
    std::string resolveQualifier(const std::string& key, const std::string& sqlIfNone) const;
    std::optional<std::string> declTypeOf(const ColRef& r) const;
    int fromIndexOf(const Scope& scope, const ColRef& r) const;
    void hintParam(int param, const std::optional<std::string>& declType);
    void hintComparison(const Ex& a, const Ex& b);

    // ---- DDL pieces
    // tableStored: the table's stored name, for the constraints that name the column.
    std::string columnDefinition(const std::string& tableStored);
    std::string constraintTail();
    // numberSizes: the precision (and scale) of a NUMBER, NUMERIC, DECIMAL or DEC written with
    // them, as in the text returned; textLength: the length a VARCHAR2, VARCHAR, NVARCHAR2,
    // CHAR or NCHAR column holds (left as it is for other types).
    std::string typeName(std::vector<std::string>* numberSizes = nullptr,
                         int* textLength = nullptr);
    // "(size, ...)" after a type name of that kind, each size checked (see checkedSize), "*" as
    // 38 and the units CHAR and BYTE dropped.
    std::vector<std::string> sizeArgs(SizeKind kind);
    std::string parenNameList();
    std::string qualifiedTableName(std::string* stored = nullptr);
    // "[schema.]table" read as its one or two name tokens (ORA-00903 otherwise).
    std::vector<Token> tableNameParts();

    const DialectContext& m_ctx;
    std::vector<Token> m_tok;  // significant tokens; their texts point into the input
    size_t m_i = 0;
    std::vector<Scope*> m_scopes;
    enum class Clause { Other, SelectList, Where };
    Clause m_clause = Clause::Other;
    int m_aggDepth = 0;
    std::vector<ParamHint> m_paramHints;
    // Nesting of expressions and of query expressions, bounded (limits.h); the outermost
    // expression and query are level 0.
    int m_exprDepth = -1;
    int m_queryDepth = -1;
    bool m_topQuery = false;  // translating a SELECT statement (not INSERT ... SELECT)
    int m_rownumColumn = -1;  // see Translation::rownumColumn
    // The query expression about to be read is a scalar, EXISTS or IN subquery: the names of its
    // select list are never seen.
    bool m_hiddenNames = false;
};

// Stored name of the parts of a dotted name (unquoted parts lower case, quoted ones as written).
std::string storedFromParts(const std::vector<Token>& parts);
// A stored name as a quoted SQLite identifier.
std::string quoteStored(const std::string& stored);
ParamHint paramHintOf(const std::string& declType);

}  // namespace zempo::db::dialect
