#pragma once
// The interpreter of anonymous PL/SQL blocks: DECLARE, assignments, IF/ELSIF/ELSE, LOOP/EXIT
// WHEN, WHILE, FOR i IN a..b, cursor FOR loops, SELECT INTO, nested blocks with EXCEPTION
// handlers (WHEN OTHERS, NO_DATA_FOUND, TOO_MANY_ROWS), RAISE, RAISE_APPLICATION_ERROR, NULL,
// COMMIT/ROLLBACK, procedure calls through the session's routine registry, package variables.
// DML goes to SQLite through the session's translator; expressions are evaluated by SQLite with
// the variables bound.
#include <memory>
#include <string_view>
#include <vector>

#include "platform/db/value.h"

namespace zempo::db {

class Session;
struct BlockProgram;  // parsed block, immutable, shared by the statement cache

// Parses a block whose bind variables were already turned into "?N" (parseParameters).
// Throws Error(ora::PlsqlError, ...) on a syntax error, naming the construct.
std::shared_ptr<const BlockProgram> parseBlock(std::string_view parsedText);

// Runs a parsed block atomically (inside a savepoint): a failure undoes the block's own work
// and nothing else, and propagates. binds: the values of ?1..?N; a block may assign to them.
// A COMMIT inside the block calls session.blockCommit().
void runBlock(Session& session, const BlockProgram& program, std::vector<Value>& binds);

}  // namespace zempo::db
