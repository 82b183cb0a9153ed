#pragma once
// Internal: moving db::Value in and out of SQLite.
#include <sqlite3.h>

#include "platform/db/value.h"

namespace zempo::db {

Value valueFromSqlite(sqlite3_value* v);
void resultValue(sqlite3_context* ctx, const Value& v);
int bindValue(sqlite3_stmt* stmt, int index, const Value& v);

}  // namespace zempo::db
