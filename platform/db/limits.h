#pragma once
// Internal: the limits of the layer's parsers and how a deep statement is kept off a small
// stack.
//
// The SQL translator and the block parser are recursive descent parsers: each level of nesting
// costs stack. They refuse statements nested beyond fixed limits, at least what Oracle and
// SQLite take:
//   - SQL: 255 nested subqueries (queries in FROM, IN, EXISTS, scalar subqueries, compound
//     members in parentheses) and 1000 expression levels (parentheses, function arguments,
//     CASE, NOT, unary minus/plus, parenthesised joins);
//   - PL/SQL: 255 levels of blocks, IF, loops and calls nested in one another.
// Measured at RelWithDebInfo, an expression level costs up to about 6 KiB of stack in the
// translator (an NVL( level), a nested subquery about 7.5 KiB, and a level of the block parser
// under 2 KiB: the limits need up to about 7 MiB (21 MiB under AddressSanitizer), more than a
// secondary thread may have (512 KiB) and close to a main thread's 8 MiB. So a statement whose
// nesting, estimated from its tokens before parsing, goes beyond a few levels is parsed on a
// helper thread with a stack of its own (kDeepStackBytes, three times the worst case under the
// sanitizers); the caller waits for it. Shallow statements, which is all the module's own, are
// parsed on the caller's thread. What the parsers take, SQLite may still refuse: its parser
// reads about 100 nested parentheses and an expression tree 1000 deep; that is its own limit
// error (throwSqliteLimit).
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/db/tokenizer.h"

namespace zempo::db::limits {

constexpr int kMaxSubqueryNesting = 255;
constexpr int kMaxExpressionNesting = 1000;
constexpr int kMaxBlockNesting = 255;

// Nesting up to which a statement is parsed on the caller's thread (about 120 KiB of stack).
constexpr int kInlineNesting = 16;
constexpr size_t kDeepStackBytes = size_t{64} << 20;

// ORA-00036 carries every "maximum ... exceeded" refusal of the layer (nesting, the database
// engine's own limits), its text naming the limit.
constexpr int kLimitCode = 36;

// An upper bound of the recursion a statement's significant tokens can cause: open
// parentheses, CASE (and, for blocks, BEGIN, IF and LOOP) not yet closed, plus the NOT and
// unary sign operators met inside them.
int sqlNestingEstimate(const std::vector<Token>& significant);
int blockNestingEstimate(const std::vector<Token>& significant);

// Runs fn on a helper thread with a kDeepStackBytes stack and rethrows what it throws.
void runOnDeepStack(const std::function<void()>& fn);

// Counts one level of nesting for as long as it lives; throws the limit's error beyond max.
class NestingGuard {
public:
    NestingGuard(int& depth, int max, const char* what);
    ~NestingGuard() { --m_depth; }
    NestingGuard(const NestingGuard&) = delete;
    NestingGuard& operator=(const NestingGuard&) = delete;

private:
    int& m_depth;
};

// Whether an SQLite failure is one of its limits (SQLITE_TOOBIG, too many columns, terms,
// arguments or variables, an expression tree too deep); msg is SQLite's error message.
bool isSqliteLimit(int rc, const std::string& msg);
[[noreturn]] void throwSqliteLimit(const std::string& msg);

}  // namespace zempo::db::limits
