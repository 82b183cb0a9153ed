#pragma once
// A small database for the dataset tests: suppliers, orders joined to them, and a table of
// attachments, plus a session on it.
#include <memory>
#include <string>

#include "platform/db/session.h"
#include "tests/support/testdb.h"

namespace zempo::test {

class QueryFixture {
public:
    QueryFixture();
    db::Session& session() { return *m_session; }
    const TestDatabase& database() const { return m_db; }

private:
    TestDatabase m_db;
    std::unique_ptr<db::Session> m_session;
};

}  // namespace zempo::test
