#pragma once
// The one guard of a unit of work on a session, RAII: a transaction of its own when the session
// holds none, else a savepoint inside the caller's transaction. Destroyed without commit() it
// undoes its own part only, so no routine commits or rolls back work its caller started.
//
// A transaction of its own takes the write lock of the file it writes at its start and waits
// for another session's writer up to the session's write-lock wait (several clerks share one
// database file); past that it fails with ORA-00054 and nothing is written. A check that
// decides the unit's writes (a lot already imported, a number already used) belongs inside the
// unit, after the lock is taken.
#include <string>

#include "platform/db/error.h"
#include "platform/db/session.h"

namespace zempo::db {

// A unit of Transaction::Scope::Alone refused: its caller holds a transaction.
class TransactionAlreadyOpen : public Error {
public:
    TransactionAlreadyOpen();
};

class Transaction {
public:
    // What the unit answers for when its caller already holds a transaction.
    enum class Scope {
        // A savepoint: commit() keeps and a failure undoes the unit's own work only.
        OwnWork,
        // The caller's transaction becomes the unit's: commit() commits and a failure rolls
        // back all of it, the caller's earlier work with it. For the rare save that commits
        // whatever its connection holds on purpose (the detail form's save).
        WholeSession,
        // The unit is a transaction of its own and never part of a caller's: a transaction the
        // caller holds is refused (TransactionAlreadyOpen) before the unit does anything, and
        // stays as it was. For work the screen shows as done once it returns (an approval, the
        // opening of an order's modification), which no other pending work may ride along with.
        Alone,
    };

    explicit Transaction(Session& s, Session::WriteLock lock = Session::WriteLock::DatabaseFile);
    Transaction(Session& s, Scope scope);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // Commits the unit's own transaction, or keeps its work in the caller's.
    void commit();
    // Undoes the unit's work so far; the unit stays open (a handled failure goes on from here).
    void undo();
    // Whether the unit began (or, for the whole session, took over) the session's transaction.
    bool ownsTransaction() const { return m_savepoint.empty(); }

private:
    void begin(Scope scope);

    Session& m_session;
    Session::WriteLock m_lock = Session::WriteLock::DatabaseFile;
    std::string m_savepoint;  // empty: the transaction is the unit's
    bool m_done = false;
};

}  // namespace zempo::db
