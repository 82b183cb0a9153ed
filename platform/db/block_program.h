#pragma once
// The parsed form of an anonymous PL/SQL block: a small tree of declarations and statements,
// built once by parseBlock and run many times by runBlock. Immutable after parsing; all run-time
// state lives in the interpreter.
//
// Names are resolved at parse time: every local (variable, constant, loop index, loop record,
// cursor parameter) gets a slot number in one flat frame, and SQL fragments keep their text
// with each reference to a local, a bind or a cursor attribute replaced by a "?K" placeholder.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/block.h"
#include "platform/db/nls.h"
#include "platform/db/value.h"

namespace zempo::db::plsql {

// A declared type of a variable.
struct VarType {
    enum class Base { Any, Number, Integer, Text, Char, Date, Boolean, Blob, Clob };
    Base base = Base::Any;
    int size = 0;       // characters of VARCHAR2(n) / CHAR(n); 0 = unlimited
    int precision = 0;  // NUMBER(p,s); 0 = unlimited
    int scale = -1;     // NUMBER(p,s); -1 = floating
};

// Parses a declared column type as the DDL writes it ("VARCHAR2(40)", "NUMBER(15,2)", "DATE").
// Unknown types give Base::Any.
VarType typeFromDeclared(const std::string& declared);

// A value assigned to a variable of a type, converted as PL/SQL does (text to number and date
// by the session's NLS settings, numbers rounded to the declared scale, text checked against
// the declared size). Throws Error(6502, ...) when the value does not fit.
Value convertForType(const VarType& type, const Value& v, const NlsSettings& nls);

// Something a placeholder of an SQL fragment or an expression atom reads.
struct Ref {
    enum class Kind {
        Local,  // slot
        Bind,   // bind (0-based index into the block's binds)
        Field,  // slot (a loop record) + field (column name, upper case)
        SqlRowCount,
        SqlFound,
        SqlNotFound,
        SqlIsOpen,
        SqlCode,
        SqlErrm,
    };
    Kind kind = Kind::Local;
    int slot = -1;
    int bind = -1;
    std::string field;

    bool sameAs(const Ref& o) const {
        return kind == o.kind && slot == o.slot && bind == o.bind && field == o.field;
    }
};

// An SQL statement or a "SELECT <expr> FROM DUAL" wrapper, ready for the session: Oracle SQL
// with the parameters :p1..:pK, refs[k-1] says what :pk is bound to. (Named parameters rather
// than "?K" so that the session's statement cache, keyed by the Oracle text, serves every run.)
struct SqlText {
    std::string text;
    std::vector<Ref> refs;
};

// An expression. Atoms that the interpreter evaluates itself (literals, references, package
// variables, registered function calls); everything else runs through SQLite as sql.
struct Expr {
    enum class Kind {
        Literal,    // literal
        Reference,  // ref
        Dotted,     // name: a package variable or a routine without arguments, else sql
        Call,       // name(args): a registered function, else sql
        Sql,        // sql only
    };
    Kind kind = Kind::Sql;
    Value literal;
    Ref ref;
    std::string name;                   // Dotted / Call: "schema.pkg.name" as written
    std::vector<Expr> args;             // Call
    std::vector<std::string> argNames;  // Call: named notation ("" for positional)
    SqlText sql;                        // fallback: SELECT <expr> FROM DUAL (empty when none)
    bool condition = false;             // sql yields 1 / 0 (a PL/SQL condition)
    size_t pos = 0;
};

// Where an assignment, an INTO list or an OUT argument writes.
struct Target {
    enum class Kind { Local, Bind, PackageVariable, Field };
    Kind kind = Kind::Local;
    int slot = -1;
    int bind = -1;
    std::string name;  // package variable "schema.pkg.var" / field name
};

struct Block;

// One statement. A tagged struct: only the members of its kind are used.
struct Stmt {
    enum class Kind {
        Null,
        Assign,         // target := value
        Call,           // name(args): a registered procedure
        RaiseAppError,  // RAISE_APPLICATION_ERROR(args[0], args[1])
        Dml,            // sql (INSERT / UPDATE / DELETE / MERGE)
        SelectInto,     // sql, into
        If,             // conds[i] -> branches[i]; branches has one more entry for ELSE
        Loop,           // body
        While,          // conds[0], body
        ForRange,       // slot, args[0]..args[1], reverse, body
        ForQuery,       // slot (record), sql or cursor + args, body
        Exit,           // conds (empty: unconditional)
        Block,          // block
        Commit,
        Rollback,
        Raise,  // exception (0 = re-raise the handled one)
        Return,
    };
    Kind kind = Kind::Null;
    size_t pos = 0;  // byte offset in the block text, for messages

    Target target;
    Expr value;
    std::string name;
    std::vector<Expr> args;
    std::vector<std::string> argNames;
    std::vector<int> writeBack;  // Call: index into outArgs or -1 per argument
    std::vector<Target> outArgs;
    SqlText sql;
    std::vector<Target> into;
    std::vector<Expr> conds;
    std::vector<std::vector<Stmt>> branches;
    std::vector<Stmt> body;
    int slot = -1;
    int cursor = -1;
    bool reverse = false;
    int exception = 0;
    std::shared_ptr<const Block> block;
};

// A declared local.
struct Decl {
    int slot = -1;
    VarType type;
    std::string typeTable;   // "t.col%TYPE": the table as written (maybe schema-qualified)
    std::string typeColumn;  // and its column; empty when type is given
    int typeOfSlot = -1;     // "v other%TYPE"
    bool constant = false;
    bool notNull = false;
    bool hasInit = false;
    Expr init;
};

// A declared cursor: its parameters are locals of the query.
struct CursorDef {
    std::string name;
    std::vector<int> paramSlots;
    std::vector<VarType> paramTypes;
    SqlText query;
};

// The codes an exception handler catches. Predefined exceptions are Oracle error numbers
// (1403, 1422, 1, ...); user exceptions declared in the block are negative ids.
struct Handler {
    bool others = false;
    std::vector<int> exceptions;
    std::vector<Stmt> body;
};

struct Block {
    std::vector<Decl> decls;
    std::vector<int> cursors;  // indexes into BlockProgram::cursors declared by this block
    std::vector<Stmt> body;
    std::vector<Handler> handlers;
};

// The exceptions PL/SQL predefines, by name and Oracle error number.
struct PredefinedException {
    const char* name;
    int code;
    const char* message;
};
const PredefinedException* predefinedException(std::string_view name);
const PredefinedException* predefinedException(int code);

struct SlotInfo {
    std::string name;  // as declared, upper case
    bool record = false;
};

}  // namespace zempo::db::plsql

namespace zempo::db {

struct BlockProgram {
    plsql::Block root;
    std::vector<plsql::SlotInfo> slots;
    std::vector<plsql::CursorDef> cursors;
    std::vector<std::string> userExceptions;  // id -k is userExceptions[k-1]
    int bindCount = 0;                        // highest ?N used
    int nesting = 0;  // the parser's bound of its nesting: deep programs also run on a deep stack
};

}  // namespace zempo::db
