#pragma once
// Internal: a statement text compiled once per session and reused by every Statement on it.
#include <memory>
#include <string>
#include <vector>

#include "platform/db/dialect.h"
#include "platform/db/statement.h"

struct sqlite3_stmt;

namespace zempo::db {

struct BlockProgram;

struct CompiledSql {
    std::string oracleText;
    std::string sqliteText;
    StatementKind kind = StatementKind::Other;
    std::vector<std::string> paramNames;
    std::vector<ParamHint> paramHints;
    std::vector<ColumnHint> columnHints;
    int rownumColumn = -1;  // numbered by the reader (Translation::rownumColumn)
    std::shared_ptr<const BlockProgram> block;
    // DDL the session runs itself (CREATE SEQUENCE / temporary tables).
    bool sessionDdl = false;
    // Prepared statements not in use, ready to run again.
    mutable std::vector<sqlite3_stmt*> pool;
    // Dropped from the session's cache: statements still running on it are finalized when
    // they finish instead of going back to the pool.
    mutable bool evicted = false;
    // Result metadata, filled at the first prepare.
    mutable std::vector<ColumnInfo> columns;
    mutable bool columnsKnown = false;
};

// Reads an Oracle declared type ("VARCHAR2(40)", "NUMBER(15,2)", "DATE") into a ColumnInfo.
void applyDeclType(ColumnInfo& info, const std::string& declType);

}  // namespace zempo::db
