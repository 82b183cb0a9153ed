#pragma once
// Internal: moving db::Value in and out of SQLite.
#include <sqlite3.h>

#include <string>
#include <vector>

#include "platform/db/value.h"

namespace zempo::db {

Value valueFromSqlite(sqlite3_value* v);
void resultValue(sqlite3_context* ctx, const Value& v);
int bindValue(sqlite3_stmt* stmt, int index, const Value& v);
// The columns of a table in their order; empty when there is no such table.
std::vector<std::string> tableColumns(sqlite3* db, const std::string& table);

}  // namespace zempo::db
