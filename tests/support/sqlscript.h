#pragma once
// SQL script files in the manner of DuckDB's sqllogictest: behaviour pinned as records of
//
//   # comment
//   statement ok
//   <sql, one or more lines, up to a blank line>
//
//   statement error ORA-01722
//   <sql>                          (the error text must contain what follows "error")
//
//   query [rowsort]
//   <sql>
//   ----
//   <one line per row: values separated by a TAB; NULL as NULL; numbers and dates in the
//    canonical text of Value::asString>
//
// Right after the record's first line, lines ":NAME = value" bind a parameter: 'text' (quotes
// doubled inside), NULL, or a number. Each statement runs through the session exactly as the
// module's statements do (Oracle text, translated and cached by the session).
#include <string>
#include <vector>

namespace zempo::db {
class Session;
}

namespace zempo::test {

// Runs every record of a script file; returns the failures, each naming file:line.
std::vector<std::string> runSqlScript(db::Session& session, const std::string& path);
// The same for a script held in memory; name stands for the file in the failures.
std::vector<std::string> runSqlScriptText(db::Session& session, const std::string& text,
                                          const std::string& name);

}  // namespace zempo::test
