#pragma once
// Oracle SQL -> SQLite SQL. Works on text whose parameters were already turned into "?N" by
// parseParameters. Runs once per distinct statement text (the session caches the result).
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/value.h"

namespace zempo::db {

// What the translator may ask of the session it translates for.
struct DialectContext {
    // A routine registered under this qualified name (lower case, "schema.pkg.func" or
    // "schema.func") that SELECT may call.
    std::function<bool(const std::string& qualifiedLower)> isFunction;
    // A package variable ("schema.pkg.var", lower case) readable in expressions.
    std::function<bool(const std::string& qualifiedLower)> isPackageVariable;
    // Declared Oracle type of table.column ("VARCHAR2(40)", "NUMBER(15,2)", "DATE", ...), or
    // nullopt when unknown. table is the stored name ("zempo_pec.lote_abate", "dual").
    std::function<std::optional<std::string>(const std::string& table, const std::string& column)>
        columnDeclType;
    // The columns of a stored table in their order (for INSERT without a column list); empty
    // when unknown.
    std::function<std::vector<std::string>(const std::string& table)> columnNames;
};

// The CHECK constraint that holds a NUMBER(p,s) column to its precision is named this prefix
// and "SCHEMA.TABLE.COLUMN": the session maps its failure to ORA-01438 naming the column.
inline constexpr std::string_view kPrecisionCheckPrefix = "zempo_precision ";
// The CHECK that holds a VARCHAR2(n) or CHAR(n) column to its length is named this prefix and
// "SCHEMA.TABLE.COLUMN"; the text its refusal raises starts with it too (see the session's
// sqlite_compileoption_used), followed by ORA-12899's message.
inline constexpr std::string_view kLengthCheckPrefix = "zempo_length ";

// What a parameter is bound into, when the translator can tell (INSERT values, UPDATE SET,
// a comparison with a typed column): text bound there converts per the session's NLS.
enum class ParamHint { None, Number, Date };

// Type and size of an output column known from the statement text alone (used when SQLite's
// declared type is missing, e.g. for "rpad(' ',2) conector" over an empty result).
struct ColumnHint {
    DataType type = DataType::Unknown;
    int size = 0;
};

enum class StatementKind {
    Query,    // SELECT / WITH: returns rows
    Dml,      // INSERT / UPDATE / DELETE
    Block,    // BEGIN ... END; / DECLARE ... (handled by the block interpreter, not translated)
    SetRole,  // SET ROLE ... IDENTIFIED BY ...: accepted, never sent to SQLite
    Control,  // COMMIT / ROLLBACK / SAVEPOINT as plain statements
    Other,    // DDL written in Oracle types (CREATE TABLE / INDEX / SEQUENCE / VIEW)
};

struct Translation {
    StatementKind kind = StatementKind::Other;
    std::string sql;                      // SQLite text (empty for Block / SetRole)
    std::vector<ParamHint> paramHints;    // index i = parameter ?(i+1); may be shorter
    std::vector<ColumnHint> columnHints;  // per output column of a Query; may be shorter
    // A query's ROWNUM column that the reader numbers as it returns the rows (the text selects
    // NULL there), or -1. Only for a single top-level block that returns its rows as they come
    // (no ORDER BY, DISTINCT, grouping or row limit), where Oracle's numbering is the output
    // order; it spares SQLite the window that would otherwise hold every row.
    int rownumColumn = -1;
};

// Throws db::Error(ora::InvalidSql, "unsupported SQL construct: <what>") for anything it does
// not know how to run faithfully.
Translation translate(std::string_view parsedSql, const DialectContext& ctx);

// Classify without translating (cheap): used to route blocks and SET ROLE.
StatementKind classify(std::string_view sql);

// Stored table name of an Oracle object name: "ZEMPO_PEC.LOTE_ABATE" -> "zempo_pec.lote_abate",
// "DUAL" -> "dual". Quoted parts keep their case.
std::string storedName(std::string_view oracleName);

// The ERP schemas the stand-in knows (lower case).
const std::vector<std::string>& knownSchemas();
bool isKnownSchema(std::string_view name);

}  // namespace zempo::db
