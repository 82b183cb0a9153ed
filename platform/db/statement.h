#pragma once
// One prepared statement of a session: the Oracle text translated once (and cached), bound by
// parameter name or position, run, and read column by column. Cheap to create; returns its
// prepared SQLite statement to the session's cache when destroyed.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/dialect.h"
#include "platform/db/value.h"

struct sqlite3_stmt;

namespace zempo::db {

class Session;
struct CompiledSql;  // translated text, parameter names, hints; shared by the cache

struct ColumnInfo {
    std::string name;  // Oracle rules: unquoted names upper case, quoted ones as written
    DataType type = DataType::Unknown;
    int size = 0;          // characters for text; 0 when unknown
    int precision = 0;     // NUMBER(p,s)
    int scale = -1;        // -1 when unknown
    std::string declType;  // declared Oracle type when the column comes from a table
};

class Statement {
public:
    Statement(Session& session, std::shared_ptr<const CompiledSql> compiled);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    StatementKind kind() const;
    const std::string& oracleText() const;
    const std::string& sqliteText() const;

    // Parameters: distinct names in order of first occurrence.
    const std::vector<std::string>& paramNames() const;
    int paramCount() const { return static_cast<int>(paramNames().size()); }
    int paramIndex(std::string_view name) const;       // case-insensitive; -1 when absent
    void bind(int index, const Value& v);              // 0-based
    void bind(std::string_view name, const Value& v);  // throws when the name is absent
    void bindAll(const std::vector<Value>& values);    // by position
    const Value& boundValue(int index) const;          // after execute: OUT values of a block
    void clearBindings();

    // Runs a DML, block, SET ROLE or control statement; for a query, runs it to its first row
    // (then read with hasRow/value/next). Returns the number of rows changed by a DML.
    int64_t execute();
    // Query reading.
    bool hasRow() const { return m_hasRow; }
    bool next();  // advance; false at the end
    int columnCount() const;
    const ColumnInfo& column(int i) const;
    // Metadata is available after prepare, before and without any row.
    const std::vector<ColumnInfo>& columns() const;
    Value value(int i) const;
    bool isNull(int i) const;
    // The current row's value without copying: text and blob bytes point into SQLite's buffer
    // and stay valid until next() or reset(). For bulk readers (datasets).
    struct View {
        Value::Kind kind = Value::Kind::Null;
        int64_t i = 0;
        double f = 0;  // a float, or a date's day number
        std::string_view bytes;
    };
    View view(int i) const;
    // Rewind to run again with the same or new bindings.
    void reset();

private:
    void ensurePrepared();
    void bindToSqlite();
    int step();  // sqlite3_step, marked as the session's step

    Session& m_session;
    std::shared_ptr<const CompiledSql> m_compiled;
    sqlite3_stmt* m_stmt = nullptr;
    std::vector<Value> m_binds;
    bool m_hasRow = false;
    bool m_started = false;
    int64_t m_rowNumber = 0;  // of the current row, for a reader-numbered ROWNUM column
};

}  // namespace zempo::db
