#pragma once
// Internal: what the pieces of the translator share. The translator is one class whose parts
// live in files of their own, one per kind of text it reads: dialect_translator.cpp (tokens,
// names and the statement dispatch), dialect_dml.cpp (INSERT, UPDATE, DELETE),
// dialect_queries.cpp (query expressions and blocks), dialect_expressions.cpp (operators and
// operands), dialect_calls.cpp (function calls and the special forms) and dialect_ddl.cpp
// (CREATE, DROP, ALTER). The helpers below are defined in dialect_translator.cpp.
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/dialect_translator.h"
#include "platform/db/error.h"
#include "platform/db/limits.h"

namespace zempo::db::dialect {

constexpr int kMissingExpression = 936;  // ORA-00936
constexpr int kFromNotFound = 923;       // ORA-00923
constexpr int kMissingKeyword = 905;     // ORA-00905

bool isName(const Token& t);
bool oneOf(const Token& t, std::initializer_list<std::string_view> words);
bool isNumericHint(DataType t);
bool isDateHint(DataType t);
std::string join(const std::vector<std::string>& v, std::string_view sep);
std::string sqlString(std::string_view s);

// Size and scale literals of a declared type, with Oracle's ranges: precision 1..38 and scale
// -84..127 for NUMBER, at most 32767 for text and the rest (the text types' and RAW's largest
// size in PL/SQL).
std::string checkedSize(std::string_view text, SizeKind kind, bool scale);
SizeKind sizeKindOf(const std::string& upperType);

// Flags of sub-expressions that travel up to the enclosing expression.
void absorb(Ex& into, const Ex& from);
bool hasPlus(const Ex& e);

// RAII: a scope pushed for the lifetime of a block.
struct ScopeGuard {
    std::vector<Scope*>& stack;
    ScopeGuard(std::vector<Scope*>& s, Scope* sc) : stack(s) { stack.push_back(sc); }
    ~ScopeGuard() { stack.pop_back(); }
    ScopeGuard(const ScopeGuard&) = delete;
    ScopeGuard& operator=(const ScopeGuard&) = delete;
};

}  // namespace zempo::db::dialect
