// The interpreter of parsed anonymous blocks.
//
// Transactions: a block is a unit of work (db::Transaction): a transaction of its own, or a
// savepoint inside its caller's, so a failure undoes the block's own work and nothing of its
// caller's. A nested block with an exception section is one more unit, so a handled failure
// undoes that nested block's work only. A COMMIT or ROLLBACK inside a block ends the session's
// transaction (and with it every savepoint); the session opens the savepoints of all units
// running on it again at once, so each still undoes exactly the work done after that point.
// A block that cannot write (no DML, no call, no COMMIT) takes no write lock, so it never
// waits for another session's writer.
#include "platform/db/block.h"

#include <exception>

#include "platform/db/block_program.h"
#include "platform/db/dialect.h"
#include "platform/db/error.h"
#include "platform/db/limits.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"
#include "platform/db/tokenizer.h"
#include "platform/db/transaction.h"

namespace zempo::db {

using namespace plsql;

namespace {

// ---------------------------------------------------------------- writes

bool mayWrite(const std::vector<Stmt>& body);

// Whether a block may write: a DML statement, a procedure call (a routine may write) or a COMMIT
// or ROLLBACK anywhere in it. Queries and expressions only read.
bool mayWrite(const Block& b) {
    if (mayWrite(b.body)) return true;
    // Handlers count too: the lock is chosen before the block starts, when nobody can tell yet
    // whether one of them will run.
    for (const Handler& h : b.handlers)
        if (mayWrite(h.body)) return true;
    return false;
}

// Walks the statements depth first and stops at the first one that may write. Statements sit in
// three places: an IF keeps them in its branches, a loop in its body, a nested block behind its
// own pointer. A new statement kind that holds or does writes has to be covered here, or its block
// starts without the write lock.
bool mayWrite(const std::vector<Stmt>& body) {
    for (const Stmt& s : body) {
        switch (s.kind) {
            case Stmt::Kind::Dml:
            case Stmt::Kind::Call:
            case Stmt::Kind::Commit:
            case Stmt::Kind::Rollback:
                return true;
            case Stmt::Kind::Block:
                if (s.block && mayWrite(*s.block)) return true;
                break;
            default:
                break;
        }
        if (mayWrite(s.body)) return true;
        for (const std::vector<Stmt>& branch : s.branches)
            if (mayWrite(branch)) return true;
    }
    return false;
}

// ---------------------------------------------------------------- exceptions

// An exception declared in a block and raised by RAISE name. Escaping the block it is
// ORA-06510, as Oracle reports an unhandled user-defined exception.
class UserException : public Error {
public:
    // The id is negative, since raise() builds this class for negative numbers alone. Positive
    // numbers are Oracle error codes, so the sign alone tells findHandler which of the two a
    // handler names.
    explicit UserException(int id)
        : Error(ora::UnhandledUserException, "PL/SQL: unhandled user-defined exception"),
          m_id(id) {}
    int id() const { return m_id; }

private:
    int m_id;
};

// What a running handler can ask about its error: SQLCODE, SQLERRM and the exception itself. The
// pointer keeps the original object, so a bare RAISE throws it with its real type and an outer
// handler can still recognise a UserException.
struct HandledError {
    int sqlcode = 0;
    std::string sqlerrm;
    std::exception_ptr exception;
};

std::string upperName(const std::string& name) {
    return toUpperAscii(name);
}

[[noreturn]] void notDeclared(const std::string& name) {
    throw Error(ora::PlsqlError,
                "PLS-00201: identifier '" + upperName(name) + "' must be declared");
}

[[noreturn]] void wrongArguments(const std::string& name) {
    throw Error(ora::PlsqlError, "PLS-00306: wrong number or types of arguments in call to '" +
                                     upperName(name) + "'");
}

// ---------------------------------------------------------------- the interpreter

struct Row {
    // Runs parallel to values: names[i] is the column of values[i].
    std::vector<std::string> names;  // upper case
    std::vector<Value> values;

    // The caller passes the name already in upper case. When two columns share a name the first
    // one wins; -1 means no such column.
    int indexOf(const std::string& upper) const {
        for (size_t i = 0; i < names.size(); ++i)
            if (names[i] == upper) return static_cast<int>(i);
        return -1;
    }
};

// The storage of one variable, parameter or loop record of the program. Slots are numbered across
// the whole program and live for the whole run, so a block entered again finds its old slots and
// declare() has to reset them.
struct Slot {
    Value value;
    VarType type;
    bool notNull = false;
    // Set at the first declaration of the run, so a block inside a loop does not look up its
    // column types again on every pass.
    bool typeResolved = false;
    // Null until the loop's first row is placed in it; reading a field before that fails as an
    // undeclared component.
    std::shared_ptr<Row> row;  // a loop record
};

// How a statement list ended. Exit travels up to the nearest loop, which turns it into Normal, so
// it leaves one loop; Return passes through loops and blocks up to run(). Errors do not use this
// path, they travel as C++ exceptions.
enum class Flow { Normal, Exit, Return };

// One run of one program. Variables, the SQL attributes and the stack of handled errors start
// fresh with each object; what outlasts it are the caller's binds, written in place, and whatever
// changed in the session.
class Runtime {
public:
    Runtime(Session& s, const BlockProgram& p, std::vector<Value>& binds)
        : m_s(s), m_p(p), m_binds(binds), m_slots(p.slots.size()) {}

    void run() {
        // Checked before the transaction opens, so a missing bind touches nothing. Binds beyond
        // the count are ignored.
        if (static_cast<int>(m_binds.size()) < m_p.bindCount)
            throw Error(1008, "not all variables bound");
        Transaction top(
            m_s, mayWrite(m_p.root) ? Session::WriteLock::DatabaseFile : Session::WriteLock::None);
        // The returned Flow is dropped on purpose: a RETURN at the top level is a normal end, and
        // the work before it is committed like any other.
        execBlock(m_p.root);
        top.commit();
    }

private:
    // ---- blocks and statements

    Flow execBlock(const Block& b) {
        // Declarations run ahead of the try, so an error in an initial value goes to the enclosing
        // block and not to this block's own handlers, as in PL/SQL.
        for (const Decl& d : b.decls) declare(d);
        // With no handler the block cannot carry on after an error, so it needs no savepoint: the
        // error passes through to an enclosing unit, which undoes this work with its own.
        if (b.handlers.empty()) return execList(b.body);
        Transaction sp(m_s);
        try {
            const Flow f = execList(b.body);
            // Reached for Exit and Return as well: leaving a block early by either is a success
            // and keeps its work.
            sp.commit();
            return f;
        } catch (const Error& e) {
            // No room on the disk rolled back the session's whole transaction, this block's
            // savepoint with it: no handler can go on from here.
            if (isNoDiskSpace(e)) throw;
            // Looked up before anything is undone, so an error that no handler here takes leaves
            // with its original type and message.
            const Handler* h = findHandler(b, e);
            if (!h) throw;
            // Saved before the undo, because inside the inner catch a plain rethrow would send the
            // undo's failure instead of the error that started it.
            const std::exception_ptr original = std::current_exception();
            try {
                // Takes back the database work of the block's body before the handler sees the
                // data. Variables and binds assigned before the error keep their values.
                sp.undo();
            } catch (...) {
                // The refusal ended the whole transaction (a trigger's RAISE(ROLLBACK)): the
                // savepoint is gone with it, and the refusal is what the caller must see.
                std::rethrow_exception(original);
            }
            // Pushed before the handler's body runs, so SQLCODE, SQLERRM and a bare RAISE find it.
            // It is a stack because a handler may hold a block whose own handler runs: that one
            // sees the inner error, and the outer error is back on top once it ends.
            m_errors.push_back(describe(e, std::current_exception()));
            // Pops in a destructor, so the entry also goes when the handler itself raises or
            // leaves with RETURN.
            struct Pop {
                std::vector<HandledError>& v;
                ~Pop() { v.pop_back(); }
            } pop{m_errors};
            // An error raised here is already outside the try, so it goes to the enclosing block
            // and cannot reach this block's handlers again. The commit below is then skipped, and
            // the handler's own writes are not kept.
            const Flow f = execList(h->body);
            sp.commit();
            return f;
        }
    }

    // Runs at each entry of the block: a variable declared inside a loop's body starts over on
    // every pass, with its initial value or NULL. The type must be settled first, because the
    // initial value is converted to it.
    void declare(const Decl& d) {
        Slot& slot = m_slots[static_cast<size_t>(d.slot)];
        if (!slot.typeResolved) {
            if (d.typeOfSlot >= 0) {
                // Copies the type the other slot has at this moment, so that variable has to be
                // declared earlier.
                slot.type = m_slots[static_cast<size_t>(d.typeOfSlot)].type;
            } else if (!d.typeColumn.empty()) {
                auto declared = m_s.columnDeclType(storedName(d.typeTable), d.typeColumn);
                if (!declared) notDeclared(d.typeTable + "." + d.typeColumn);
                slot.type = typeFromDeclared(*declared);
            } else {
                slot.type = d.type;
            }
            slot.typeResolved = true;
        }
        // A slot used on an earlier pass may still carry its NOT NULL rule; it is lifted while the
        // value is cleared and filled, then set again below. A NOT NULL variable left without a
        // value fails at the end with the value error.
        slot.notNull = false;
        slot.value = Value();
        if (d.hasInit) assignLocal(slot, eval(d.init));
        slot.notNull = d.notNull;
        if (slot.notNull && slot.value.isNull())
            throw Error(ora::ValueError, "PL/SQL: numeric or value error");
    }

    // The handlers are tried in written order and the first match wins. A negative code matches a
    // UserException with the same id: code -2 takes id -2 and nothing else. A positive one matches
    // an Oracle error number and skips user exceptions, whose shared error code would otherwise
    // match by number. OTHERS takes both.
    const Handler* findHandler(const Block& b, const Error& e) const {
        const auto* user = dynamic_cast<const UserException*>(&e);
        for (const Handler& h : b.handlers) {
            if (h.others) return &h;
            for (int code : h.exceptions) {
                if (code < 0 ? (user && user->id() == code) : (!user && e.code() == code))
                    return &h;
            }
        }
        return nullptr;
    }

    static HandledError describe(const Error& e, std::exception_ptr p) {
        HandledError h;
        h.exception = std::move(p);
        if (dynamic_cast<const UserException*>(&e)) {
            h.sqlcode = 1;
            h.sqlerrm = "User-Defined Exception";
        } else {
            // Errors are kept as positive numbers and SQLCODE shows them negated, so 1422 reads as
            // -1422. No data found is the exception, reported as 100.
            h.sqlcode = e.code() == ora::NoDataFound ? 100 : -e.code();
            h.sqlerrm = e.what();
        }
        return h;
    }

    // Stops at the first statement that ends in Exit or Return and hands that up; the statements
    // after it are not run.
    Flow execList(const std::vector<Stmt>& list) {
        for (const Stmt& s : list) {
            const Flow f = exec(s);
            if (f != Flow::Normal) return f;
        }
        return Flow::Normal;
    }

    Flow exec(const Stmt& s) {
        switch (s.kind) {
            case Stmt::Kind::Null:
                return Flow::Normal;
            case Stmt::Kind::Assign:
                assign(s.target, eval(s.value));
                return Flow::Normal;
            case Stmt::Kind::Call:
                callProcedure(s);
                return Flow::Normal;
            case Stmt::Kind::RaiseAppError:
                raiseApplicationError(s);
                return Flow::Normal;
            case Stmt::Kind::Dml: {
                auto st = open(s.sql);
                // The count is replaced once the statement has succeeded; a DML that fails leaves
                // SQL%ROWCOUNT as the previous statement set it.
                m_rowCount = st->execute();
                m_sqlDone = true;
                return Flow::Normal;
            }
            case Stmt::Kind::SelectInto:
                selectInto(s);
                return Flow::Normal;
            case Stmt::Kind::If: {
                // Conditions are evaluated one at a time, and those after the first true one are
                // not evaluated. A branch without a condition is the ELSE: two conditions with
                // three branches mean the third runs when both fail.
                for (size_t i = 0; i < s.conds.size(); ++i)
                    if (test(s.conds[i])) return execList(s.branches[i]);
                if (s.branches.size() > s.conds.size()) return execList(s.branches.back());
                return Flow::Normal;
            }
            case Stmt::Kind::Loop:
                for (;;) {
                    const Flow f = execList(s.body);
                    if (f == Flow::Exit) return Flow::Normal;
                    if (f == Flow::Return) return f;
                }
            case Stmt::Kind::While:
                while (test(s.conds[0])) {
                    const Flow f = execList(s.body);
                    if (f == Flow::Exit) return Flow::Normal;
                    if (f == Flow::Return) return f;
                }
                return Flow::Normal;
            case Stmt::Kind::ForRange:
                return forRange(s);
            case Stmt::Kind::ForQuery:
                return forQuery(s);
            case Stmt::Kind::Exit:
                // EXIT without a condition leaves at once; EXIT WHEN with a NULL condition stays
                // in the loop, since test() takes NULL as false.
                return s.conds.empty() || test(s.conds[0]) ? Flow::Exit : Flow::Normal;
            case Stmt::Kind::Block:
                return execBlock(*s.block);
            case Stmt::Kind::Commit:
                m_s.blockCommit();
                return Flow::Normal;
            case Stmt::Kind::Rollback:
                m_s.blockRollback();
                return Flow::Normal;
            case Stmt::Kind::Raise:
                raise(s.exception);
                return Flow::Normal;
            case Stmt::Kind::Return:
                return Flow::Return;
        }
        return Flow::Normal;
    }

    // The number tells the kind: 0 is a bare RAISE, negative an exception declared in the program,
    // positive a predefined Oracle error, thrown under its own number so that handlers naming it
    // match.
    void raise(int exception) {
        if (exception == 0) {
            // RAISE; inside a handler: the exception being handled, unchanged.
            std::rethrow_exception(m_errors.back().exception);
        }
        if (exception < 0) throw UserException(exception);
        const PredefinedException* p = predefinedException(exception);
        throw Error(exception, p ? p->message : "PL/SQL error");
    }

    void raiseApplicationError(const Stmt& s) {
        const Value codeValue = eval(s.args[0]);
        const Value message = eval(s.args[1]);
        // A NULL code becomes 0, which falls outside the range and is refused below with the same
        // error as any other bad number.
        const int64_t code = codeValue.isNull() ? 0 : codeValue.asInteger();
        if (code < -20999 || code > -20000)
            throw Error(21000, "error number argument to raise_application_error of " +
                                   std::to_string(code) + " is out of range");
        std::string text = message.asString();
        if (text.size() > 2048) text.resize(2048);
        // The sign is turned here and back again in describe(): -20001 is thrown as error 20001
        // and a handler reads SQLCODE -20001.
        throw Error(static_cast<int>(-code), text);
    }

    // Needs exactly one row. The values are copied out before the next fetch moves off the row,
    // and assigned once a second row has been ruled out, so the targets keep their old values when
    // the query finds no row or too many.
    void selectInto(const Stmt& s) {
        auto st = open(s.sql);
        st->execute();
        m_sqlDone = true;
        if (!st->hasRow()) {
            // Set before the throw, so a handler for no data found reads SQL%ROWCOUNT 0 and
            // SQL%NOTFOUND true.
            m_rowCount = 0;
            throw Error(ora::NoDataFound, "no data found");
        }
        const size_t columns = static_cast<size_t>(st->columnCount());
        if (columns < s.into.size()) throw Error(947, "not enough values");
        if (columns > s.into.size()) throw Error(913, "too many values");
        std::vector<Value> values;
        values.reserve(columns);
        for (size_t i = 0; i < columns; ++i) values.push_back(st->value(static_cast<int>(i)));
        if (st->next()) {
            st->reset();
            m_rowCount = 1;
            throw Error(ora::TooManyRows, "exact fetch returns more than requested number of rows");
        }
        for (size_t i = 0; i < columns; ++i) assign(s.into[i], std::move(values[i]));
        m_rowCount = 1;
    }

    // Both bounds are evaluated once, before the first pass, so a body that changes the variables
    // behind them does not change the number of passes. From 1 to 3 the loop runs 1, 2, 3, and
    // with REVERSE 3, 2, 1; from 3 to 1 it runs no pass in either direction.
    Flow forRange(const Stmt& s) {
        const Value lo = eval(s.args[0]);
        const Value hi = eval(s.args[1]);
        if (lo.isNull() || hi.isNull())
            throw Error(ora::ValueError, "PL/SQL: numeric or value error");
        VarType integer;
        integer.base = VarType::Base::Integer;
        const int64_t a = convertForType(integer, lo, m_s.nls()).asInteger();
        const int64_t b = convertForType(integer, hi, m_s.nls()).asInteger();
        Slot& slot = m_slots[static_cast<size_t>(s.slot)];
        slot.type = integer;
        for (int64_t i = s.reverse ? b : a; s.reverse ? i >= a : i <= b; s.reverse ? --i : ++i) {
            // The counter proper is i; the slot gets a copy at the start of each pass, so nothing
            // assigned to it in the body can alter the loop.
            m_slots[static_cast<size_t>(s.slot)].value = Value(static_cast<long long>(i));
            const Flow f = execList(s.body);
            if (f == Flow::Exit) break;
            if (f == Flow::Return) return f;
        }
        return Flow::Normal;
    }

    // The rows are read before the body runs: the loop sees the data as it was when the
    // cursor opened, whatever its body changes.
    Flow forQuery(const Stmt& s) {
        const SqlText* query = &s.sql;
        // A declared cursor reads its parameters from slots of their own. They are converted and
        // filled before the query opens, because open() takes the values it binds from those
        // slots.
        if (s.cursor >= 0) {
            const CursorDef& c = m_p.cursors[static_cast<size_t>(s.cursor)];
            for (size_t i = 0; i < c.paramSlots.size(); ++i) {
                Slot& p = m_slots[static_cast<size_t>(c.paramSlots[i])];
                p.type = c.paramTypes[i];
                p.value = convertForType(p.type, eval(s.args[i]), m_s.nls());
            }
            query = &c.query;
        }
        std::vector<std::string> names;
        std::vector<std::vector<Value>> rows;
        {
            // The inner scope closes the statement before the body's first pass, so a COMMIT or a
            // write in the body meets no cursor of this loop still open. SQL%ROWCOUNT is left
            // alone: a query loop does not count as the last SQL statement.
            auto st = open(*query);
            st->execute();
            const int n = st->columnCount();
            for (int i = 0; i < n; ++i) names.push_back(toUpperAscii(st->column(i).name));
            for (bool more = st->hasRow(); more; more = st->next()) {
                std::vector<Value> row;
                row.reserve(static_cast<size_t>(n));
                for (int i = 0; i < n; ++i) row.push_back(st->value(i));
                rows.push_back(std::move(row));
            }
        }
        for (auto& values : rows) {
            // A new record for each pass, so a field assigned in the body changes this pass's copy
            // and not the rows still to come.
            auto row = std::make_shared<Row>();
            row->names = names;
            row->values = std::move(values);
            m_slots[static_cast<size_t>(s.slot)].row = std::move(row);
            const Flow f = execList(s.body);
            if (f == Flow::Exit) break;
            if (f == Flow::Return) return f;
        }
        return Flow::Normal;
    }

    // ---- routines

    // Positions of the arguments in the routine's parameter list (named notation).
    static std::vector<size_t> argumentPositions(const std::string& name,
                                                 const std::vector<std::string>& argNames,
                                                 const std::vector<std::string>& paramNames) {
        // pos[i] is the parameter that argument i fills. With parameters a, b, c, the call p(1, c
        // => 2, b => 3) gives 0, 2, 1: an unnamed argument keeps its own place and a named one is
        // looked up without regard to case.
        std::vector<size_t> pos(argNames.size());
        std::vector<bool> used(argNames.size(), false);
        for (size_t i = 0; i < argNames.size(); ++i) {
            size_t p = i;
            if (!argNames[i].empty()) {
                p = paramNames.size();
                for (size_t k = 0; k < paramNames.size(); ++k)
                    if (iequals(paramNames[k], argNames[i])) p = k;
                // The value list is as long as the arguments passed, so a named parameter beyond
                // that length has no place in it: with parameters a, b, c, the call p(1, c => 2)
                // is refused.
                if (p >= argNames.size()) wrongArguments(name);
            }
            // Two arguments for one parameter, such as p(1, a => 2) where a is the first, are
            // refused here.
            if (used[p]) wrongArguments(name);
            used[p] = true;
            pos[i] = p;
        }
        return pos;
    }

    void callProcedure(const Stmt& s) {
        const int argc = static_cast<int>(s.args.size());
        const RoutineRegistry& reg = m_s.routines();
        const auto* entry = reg.findProcedure(s.name, argc);
        if (!entry) {
            // No match for this number of arguments: the message depends on whether the name
            // exists as a procedure with another count, exists as a function, or is unknown.
            if (reg.hasProcedure(s.name)) wrongArguments(s.name);
            if (reg.hasFunction(s.name))
                throw Error(ora::PlsqlError, "PLS-00221: '" + upperName(s.name) +
                                                 "' is not a procedure or is undefined");
            notDeclared(s.name);
        }
        const std::vector<size_t> pos = argumentPositions(s.name, s.argNames, entry->paramNames);
        std::vector<Value> values(s.args.size());
        // Arguments are evaluated in the order they are written but stored in the order of the
        // parameters, which is what the routine expects.
        for (size_t i = 0; i < s.args.size(); ++i) values[pos[i]] = eval(s.args[i]);
        // The routine works on the values in place; this copy shows afterwards which of them it
        // changed.
        const std::vector<Value> before = values;
        entry->fn(m_s, values);
        // If the routine resized the list, the positions no longer tell which value belongs to
        // which argument, so nothing is written back.
        if (values.size() != before.size()) return;
        for (size_t i = 0; i < s.args.size(); ++i) {
            const int out = s.writeBack[i];
            // A negative index marks an argument that has no target to write to. An unchanged
            // value is skipped as well, so a plain input variable does not go through conversion
            // and the NOT NULL check again.
            if (out < 0 || values[pos[i]] == before[pos[i]]) continue;
            const Target& t = s.outArgs[static_cast<size_t>(out)];
            // The dotted name of an argument may turn out not to be a package variable of the
            // session. It then has nowhere to store the value, and is passed over where assign()
            // would raise an error.
            if (t.kind == Target::Kind::PackageVariable && !m_s.hasPackageVariable(t.name))
                continue;
            assign(t, values[pos[i]]);
        }
    }

    // A registered routine comes before SQL. A name that is not registered is evaluated as the SQL
    // text kept with the call; without such text it is reported as undeclared.
    Value callFunction(const Expr& e) {
        const auto* entry = m_s.routines().findFunction(e.name, static_cast<int>(e.args.size()));
        if (!entry) {
            if (e.sql.text.empty()) notDeclared(e.name);
            return sqlValue(e.sql);
        }
        const std::vector<size_t> pos = argumentPositions(e.name, e.argNames, entry->paramNames);
        std::vector<Value> values(e.args.size());
        for (size_t i = 0; i < e.args.size(); ++i) values[pos[i]] = eval(e.args[i]);
        return entry->fn(m_s, values);
    }

    // ---- expressions

    Value eval(const Expr& e) {
        switch (e.kind) {
            case Expr::Kind::Literal:
                return e.literal;
            case Expr::Kind::Reference:
                return read(e.ref);
            case Expr::Kind::Dotted: {
                // A dotted name is resolved at run time, in this order: the session's package
                // variable, a function without arguments, then the SQL text. A variable thus hides
                // a function of the same name.
                if (m_s.hasPackageVariable(e.name)) return m_s.packageVariable(e.name);
                if (const auto* f = m_s.routines().findFunction(e.name, 0)) return f->fn(m_s, {});
                return sqlValue(e.sql);
            }
            case Expr::Kind::Call:
                return callFunction(e);
            case Expr::Kind::Sql:
                return sqlValue(e.sql);
        }
        return Value();
    }

    // A PL/SQL condition: NULL counts as false.
    bool test(const Expr& e) {
        const Value v = eval(e);
        if (v.isNull()) return false;
        return v.asFloat() != 0;
    }

    Value sqlValue(const SqlText& sql) {
        auto st = open(sql);
        st->execute();
        // An expression whose query finds no row is NULL, not an error as in SELECT INTO. It takes
        // the first column of the first row and leaves SQL%ROWCOUNT untouched.
        if (!st->hasRow()) return Value();
        Value v = st->value(0);
        st->reset();
        return v;
    }

    // Reads the variables at the moment of opening and binds them by position from 0, in the order
    // of refs; a variable changed later does not alter a statement already open.
    std::unique_ptr<Statement> open(const SqlText& sql) {
        auto st = m_s.prepare(sql.text);
        for (size_t k = 0; k < sql.refs.size(); ++k)
            st->bind(static_cast<int>(k), read(sql.refs[k]));
        return st;
    }

    Value read(const Ref& r) const {
        switch (r.kind) {
            case Ref::Kind::Local:
                return m_slots[static_cast<size_t>(r.slot)].value;
            case Ref::Kind::Bind:
                return m_binds[static_cast<size_t>(r.bind)];
            case Ref::Kind::Field: {
                const Row* row = m_slots[static_cast<size_t>(r.slot)].row.get();
                const int i = row ? row->indexOf(r.field) : -1;
                // Covers both a record that has no row yet and a row without that column.
                if (i < 0) componentNotDeclared(r.slot, r.field);
                return row->values[static_cast<size_t>(i)];
            }
            case Ref::Kind::SqlRowCount:
                // The SQL attributes are NULL until a DML or SELECT INTO has run in this block; 0
                // would claim that a statement ran and touched no row.
                return m_sqlDone ? Value(static_cast<long long>(m_rowCount)) : Value();
            case Ref::Kind::SqlFound:
                return m_sqlDone ? Value(m_rowCount > 0) : Value();
            case Ref::Kind::SqlNotFound:
                return m_sqlDone ? Value(m_rowCount == 0) : Value();
            case Ref::Kind::SqlIsOpen:
                return Value(false);
            case Ref::Kind::SqlCode:
                // Outside every handler the stack is empty, and SQLCODE is 0 with the normal
                // completion text for SQLERRM.
                return m_errors.empty() ? Value(0) : Value(m_errors.back().sqlcode);
            case Ref::Kind::SqlErrm:
                return m_errors.empty() ? Value("ORA-0000: normal, successful completion")
                                        : Value(m_errors.back().sqlerrm);
        }
        return Value();
    }

    [[noreturn]] void componentNotDeclared(int slot, const std::string& field) const {
        throw Error(ora::PlsqlError, "PLS-00302: component '" + field + "' must be declared (" +
                                         m_p.slots[static_cast<size_t>(slot)].name + ")");
    }

    // Converts first and tests for NULL after, so a value that becomes NULL by the conversion is
    // refused too. The slot changes last: on any failure it keeps its old value.
    void assignLocal(Slot& slot, const Value& v) {
        Value converted = convertForType(slot.type, v, m_s.nls());
        if (slot.notNull && converted.isNull())
            throw Error(ora::ValueError, "PL/SQL: numeric or value error");
        slot.value = std::move(converted);
    }

    // Local variables have a declared type and are converted to it; binds, package variables and
    // record fields take the value as it comes.
    void assign(const Target& t, Value v) {
        switch (t.kind) {
            case Target::Kind::Local:
                assignLocal(m_slots[static_cast<size_t>(t.slot)], v);
                return;
            case Target::Kind::Bind:
                m_binds[static_cast<size_t>(t.bind)] = std::move(v);
                return;
            case Target::Kind::PackageVariable:
                if (!m_s.hasPackageVariable(t.name)) notDeclared(t.name);
                m_s.setPackageVariable(t.name, std::move(v));
                return;
            case Target::Kind::Field: {
                Row* row = m_slots[static_cast<size_t>(t.slot)].row.get();
                const int i = row ? row->indexOf(t.name) : -1;
                if (i < 0) componentNotDeclared(t.slot, t.name);
                row->values[static_cast<size_t>(i)] = std::move(v);
                return;
            }
        }
    }

    Session& m_s;
    const BlockProgram& m_p;
    std::vector<Value>& m_binds;
    // Sized once in the constructor and not resized during the run, so references to a slot stay
    // good while nested statements execute.
    std::vector<Slot> m_slots;
    int64_t m_rowCount = 0;
    bool m_sqlDone = false;
    // The errors whose handlers are running now, the innermost last.
    std::vector<HandledError> m_errors;
};

}  // namespace

// The binds serve both ways: the block reads its inputs there and leaves its results in the same
// vector. The lambda may hold the arguments by reference, since this call waits for the deep stack
// to finish.
void runBlock(Session& session, const BlockProgram& program, std::vector<Value>& binds) {
    // The interpreter recurses once per nested block, IF and loop, as the parser does: a
    // program nested past what any caller's stack holds runs on the deep stack, the caller
    // waiting (the session is used by one thread at a time).
    if (program.nesting <= limits::kInlineNesting)
        Runtime(session, program, binds).run();
    else
        limits::runOnDeepStack([&] { Runtime(session, program, binds).run(); });
}

}  // namespace zempo::db
