#include "data/core/database.h"

#include <stdexcept>

#include "platform/db/error.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/erp/erp.h"

namespace zempo {

namespace {
bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
        if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
        if (x != y) return false;
    }
    return true;
}
}  // namespace

Database::Database(std::string aliasName) : m_alias(std::move(aliasName)) {}

Database::~Database() {
    try {
        close();
    } catch (...) {
        // A destructor does not throw; the session goes with the owner anyway.
    }
}

bool Database::matchesAlias(std::string_view name) const {
    return equalsIgnoringCase(name, m_alias);
}

void Database::setParams(std::vector<std::string> lines) {
    m_params = std::move(lines);
}

std::string Database::paramValue(std::string_view name) const {
    for (const std::string& line : m_params) {
        const size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        if (equalsIgnoringCase(std::string_view(line).substr(0, eq), name))
            return line.substr(eq + 1);
    }
    return {};
}

void Database::attach(db::Session* handle) {
    if (!handle) throw std::invalid_argument("Invalid database handle");
    if (connected())
        throw std::logic_error("Cannot attach a handle to an open database: " + m_alias);
    m_session = handle;
}

void Database::open() {
    if (connected()) return;
    db::ConnectOptions options;
    options.file = paramValue("SERVER NAME");
    options.user = paramValue("USER NAME");
    options.password = paramValue("PASSWORD");
    m_own = connector ? connector(options) : erp::connect(options);
    m_session = m_own.get();
    if (!afterConnect) return;
    try {
        afterConnect(*this);
    } catch (...) {
        // A half-prepared session (role set, company not) must not serve later queries.
        db::detachAllDatasets(*m_own);
        m_session = nullptr;
        m_own.reset();
        throw;
    }
}

void Database::closeDataSets() {
    if (m_session) db::closeAllDatasets(*m_session);
}

void Database::close() {
    if (!m_session) return;
    if (m_own) {
        // Queries must not keep a session that is about to go away.
        db::detachAllDatasets(*m_own);
        m_session = nullptr;
        m_own.reset();
    } else {
        db::closeAllDatasets(*m_session);
        m_session = nullptr;
    }
}

db::Session& Database::session() {
    if (!m_session) open();
    return *m_session;
}

bool Database::inTransaction() const {
    return m_session && m_session->inTransaction();
}
void Database::startTransaction() {
    session().startTransaction();
}
void Database::commit() {
    session().commit();
}
void Database::rollback() {
    session().rollback();
}

}  // namespace zempo
