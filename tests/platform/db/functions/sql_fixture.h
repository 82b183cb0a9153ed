#pragma once
// A raw in-memory SQLite connection with the Oracle functions registered, a session NLS and a
// fixed clock, and a way to show what an expression evaluates to.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <charconv>
#include <string>

#include "platform/db/datetime.h"
#include "platform/db/functions.h"
#include "platform/db/nls.h"

namespace zempo::db::testing {

// A case of a table: an SQL expression and what it shows (see OracleSql::eval).
struct SqlCase {
    const char* expr;
    const char* expected;
};

class OracleSql : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(sqlite3_open(":memory:", &m_db), SQLITE_OK);
        m_env.nls = &m_nls;
        m_env.sysdate = [](void* owner) { return static_cast<OracleSql*>(owner)->m_now; };
        m_env.owner = this;
        registerOracleFunctions(m_db, &m_env);
    }
    void TearDown() override { sqlite3_close(m_db); }

    // "SELECT <expr>" shown as: <null>; 'text'; an integer as digits; a real as its shortest
    // round-trip form with a ".0" when whole ("5.0", "2.68"); a failure as "error: <message>".
    std::string eval(const std::string& expr) { return query("SELECT " + expr); }

    std::string query(const std::string& sql) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(m_db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK)
            return std::string("prepare failed: ") + sqlite3_errmsg(m_db);
        std::string out;
        const int rc = sqlite3_step(st);
        if (rc == SQLITE_ROW) {
            out = show(st, 0);
        } else if (rc == SQLITE_DONE) {
            out = "<no row>";
        } else {
            out = std::string("error: ") + sqlite3_errmsg(m_db);
        }
        sqlite3_finalize(st);
        return out;
    }

    static std::string show(sqlite3_stmt* st, int col) {
        switch (sqlite3_column_type(st, col)) {
            case SQLITE_NULL:
                return "<null>";
            case SQLITE_INTEGER:
                return std::to_string(sqlite3_column_int64(st, col));
            case SQLITE_FLOAT: {
                const double d = sqlite3_column_double(st, col);
                char buf[64];
                auto res = std::to_chars(buf, buf + sizeof buf, d);
                std::string s(buf, res.ptr);
                if (s.find_first_of(".e") == std::string::npos) s += ".0";
                return s;
            }
            default: {
                const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, col));
                return "'" + std::string(p, static_cast<size_t>(sqlite3_column_bytes(st, col))) +
                       "'";
            }
        }
    }

    void exec(const std::string& sql) {
        char* err = nullptr;
        ASSERT_EQ(sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, &err), SQLITE_OK)
            << (err ? err : "") << "\n"
            << sql;
    }

    void checkCases(std::initializer_list<SqlCase> cases) {
        for (const SqlCase& c : cases) EXPECT_EQ(eval(c.expr), c.expected) << c.expr;
    }

    sqlite3* m_db = nullptr;
    NlsSettings m_nls;
    FunctionEnv m_env;
    // Sunday 15 March 2026, 10:20:30.
    double m_now = toDayNumber(2026, 3, 15, 10, 20, 30);
};

}  // namespace zempo::db::testing
