#pragma once
// Internal: SQLite functions that the dialect's rewrites call and that have no Oracle name of
// their own. Registered on every connection next to the Oracle functions.
struct sqlite3;

namespace zempo::db {

// zempo_listagg(value, separator, key1, dir1, key2, dir2, ...): the aggregate behind
// LISTAGG(value, separator) WITHIN GROUP (ORDER BY key1 ..., key2 ...). dir: 0 ascending, 1
// descending, +2 when NULLs sort first. NULL and empty values are skipped; no value gives NULL.
// sqlite_compileoption_used(text) raises ORA-12899 for the refusal of a text column's length
// check (see kLengthCheckPrefix) and otherwise answers as SQLite's own.
void registerDialectFunctions(sqlite3* db);

}  // namespace zempo::db
