#include "platform/db/transaction.h"

namespace zempo::db {

TransactionAlreadyOpen::TransactionAlreadyOpen()
    : Error(600,
            "A operação não pode ser feita com outras alterações pendentes na conexão. Grave ou "
            "descarte-as e tente novamente.") {}

Transaction::Transaction(Session& s, Session::WriteLock lock) : m_session(s), m_lock(lock) {
    begin(Scope::OwnWork);
}

Transaction::Transaction(Session& s, Scope scope) : m_session(s) {
    begin(scope);
}

void Transaction::begin(Scope scope) {
    // A transaction SQLite holds without the session's knowing is the caller's as well: the
    // session adopts it, so that the whole session's commit or rollback really ends it.
    m_session.adoptOpenTransaction();
    if (scope == Scope::Alone && m_session.inTransaction()) throw TransactionAlreadyOpen();
    if (!m_session.inTransaction())
        m_session.startTransaction(m_lock);
    else if (scope == Scope::OwnWork)
        m_savepoint = m_session.beginUnit();
}

Transaction::~Transaction() {
    if (m_done) return;
    try {
        if (m_savepoint.empty())
            m_session.rollback();
        else
            m_session.endUnit(m_savepoint, false);
    } catch (...) {
        // The transaction is gone already (the connection failed): nothing left to undo.
    }
}

void Transaction::commit() {
    if (m_done) return;
    if (m_savepoint.empty())
        m_session.commit();
    else
        m_session.endUnit(m_savepoint, true);
    m_done = true;
}

void Transaction::undo() {
    if (!m_savepoint.empty()) {
        m_session.undoUnit(m_savepoint);
        return;
    }
    m_session.rollback();
    m_session.startTransaction(m_lock);
}

}  // namespace zempo::db
