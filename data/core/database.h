#pragma once
// The module's database connection (the original's database component): an alias that every
// query names, an ordered list of connection parameters, and two ways to be connected:
//
// - attached to a session the host owns (DBSync): connected at once, the after-connect step
//   does not run, and closing only detaches; the host's session is never closed here;
// - opened by itself from its parameters ("SERVER NAME" is the database file, "USER NAME",
//   "PASSWORD"), which runs the after-connect step. The first query on a closed connection
//   opens it this way.
//
// Outside a transaction every statement commits at once; startTransaction / commit / rollback
// run on the session.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/session.h"

namespace zempo {

class Database {
public:
    explicit Database(std::string aliasName);
    // Closes an own session; a borrowed one is only detached.
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // The alias ("Data_Base"), matched without regard to case.
    const std::string& databaseName() const { return m_alias; }
    bool matchesAlias(std::string_view name) const;

    // ---- parameters: "name=value" lines in order
    const std::vector<std::string>& params() const { return m_params; }
    // Replaces the whole list (nothing of the earlier list stays).
    void setParams(std::vector<std::string> lines);
    // The value of the first line of that name (any case); empty text when missing.
    std::string paramValue(std::string_view name) const;

    // ---- connecting
    bool connected() const { return m_session != nullptr; }
    // True while running on a session it does not own.
    bool attached() const { return m_session != nullptr && !m_own; }
    // Attaches a session owned by someone else (the host's handle). Throws when it is null or
    // the connection is connected.
    void attach(db::Session* handle);
    // Opens an own session from the parameters, then runs afterConnect. A failure of the
    // after-connect step closes the session again and reaches the caller.
    void open();
    // Closes every dataset open on the connection, then closes an own session or detaches a
    // borrowed one. Does nothing when not connected.
    void close();
    // Closes every dataset open on the connection (their cached edits are dropped).
    void closeDataSets();

    // The session, opening the connection first when it is closed.
    db::Session& session();
    // The session when connected, else nullptr.
    db::Session* handle() const { return m_session; }

    // Runs after each own open, with the connection that has just opened.
    std::function<void(Database&)> afterConnect;
    // Opens the session of an own open; erp::connect (the ERP's routines installed) unless
    // replaced (tests prepare the new session with it).
    std::function<std::unique_ptr<db::Session>(const db::ConnectOptions&)> connector;

    // ---- transactions
    bool inTransaction() const;
    void startTransaction();
    void commit();
    void rollback();

private:
    std::string m_alias;
    std::vector<std::string> m_params;
    db::Session* m_session = nullptr;
    std::unique_ptr<db::Session> m_own;
};

}  // namespace zempo
