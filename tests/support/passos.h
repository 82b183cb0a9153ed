#pragma once
// The work the database does on a session's connection while an object of this class lives,
// counted in steps of SQLite's virtual machine (statements the stored routines run on the same
// connection included). The count depends on the statements and the rows only, never on the
// machine or its load: tests compare the work of one case with another's (a lot twice as
// large, a settlement history beside it), never with a time.
#include <sqlite3.h>

#include <cstdint>

#include "platform/db/session.h"

namespace zempo::test {

class ContaPassos {
public:
    explicit ContaPassos(db::Session& s) : m_db(s.handle()) {
        sqlite3_progress_handler(m_db, 1, &ContaPassos::passo, this);
    }
    ~ContaPassos() { sqlite3_progress_handler(m_db, 0, nullptr, nullptr); }
    ContaPassos(const ContaPassos&) = delete;
    ContaPassos& operator=(const ContaPassos&) = delete;

    int64_t passos() const { return m_passos; }

private:
    static int passo(void* self) {
        ++static_cast<ContaPassos*>(self)->m_passos;
        return 0;
    }
    sqlite3* m_db;
    int64_t m_passos = 0;
};

}  // namespace zempo::test
