// Hostile statements: nesting at and beyond the translator's limits, very long expressions,
// empty statements, NUL bytes and the database engine's own limits each fail with their own
// clear error, on any thread, and write nothing.
#include <gtest/gtest.h>
#include <pthread.h>

#include <functional>
#include <string>

#include "platform/db/dialect.h"
#include "platform/db/error.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"
#include "tests/support/testdb.h"

namespace zempo {
namespace {

std::string repeat(const std::string& s, int n) {
    std::string r;
    r.reserve(s.size() * static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) r += s;
    return r;
}

// Runs fn on a thread with a small stack, as a secondary thread of the host may have.
void onSmallStack(const std::function<void()>& fn, size_t bytes = 512 * 1024) {
    struct Call {
        const std::function<void()>* fn;
    } call{&fn};
    pthread_attr_t attr;
    ASSERT_EQ(pthread_attr_init(&attr), 0);
    ASSERT_EQ(pthread_attr_setstacksize(&attr, bytes), 0);
    pthread_t t;
    ASSERT_EQ(pthread_create(
                  &t, &attr,
                  [](void* p) -> void* {
                      (*static_cast<Call*>(p)->fn)();
                      return nullptr;
                  },
                  &call),
              0);
    pthread_attr_destroy(&attr);
    pthread_join(t, nullptr);
}

// The message of the error fn throws; "" when it throws none.
std::string errorOf(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const db::Error& e) {
        return e.what();
    }
    return "";
}

struct Nesting {
    const char* name;
    std::function<std::string(int)> statement;
    int limit;
    const char* refusal;
};

const Nesting kNestings[] = {
    {"parentheses",
     [](int n) { return "SELECT " + repeat("(", n) + "1" + repeat(")", n) + " FROM dual"; }, 1000,
     "more than 1000 expression levels"},
    {"NVL calls",
     [](int n) { return "SELECT " + repeat("NVL(", n) + "1" + repeat(", 2)", n) + " FROM dual"; },
     1000, "more than 1000 expression levels"},
    {"CASE",
     [](int n) {
         return "SELECT " + repeat("CASE WHEN 1 = 1 THEN ", n) + "1" + repeat(" END", n) +
                " FROM dual";
     },
     1000, "more than 1000 expression levels"},
    {"NOT", [](int n) { return "SELECT 1 FROM dual WHERE " + repeat("NOT ", n) + "1 = 1"; }, 1001,
     "more than 1000 expression levels"},
    {"unary minus", [](int n) { return "SELECT " + repeat("- ", n) + "1 FROM dual"; }, 1000,
     "more than 1000 expression levels"},
    {"scalar subqueries",
     [](int n) {
         return "SELECT " + repeat("(SELECT ", n) + "1" + repeat(" FROM dual)", n) + " FROM dual";
     },
     255, "more than 255 nested subqueries"},
    {"FROM subqueries",
     [](int n) { return repeat("SELECT * FROM (", n) + "SELECT 1 FROM dual" + repeat(")", n); },
     255, "more than 255 nested subqueries"},
    {"EXISTS",
     [](int n) {
         return repeat("SELECT 1 FROM dual WHERE EXISTS (", n) + "SELECT 1 FROM dual" +
                repeat(")", n);
     },
     255, "more than 255 nested subqueries"},
};

// At its limit a statement translates; one level more is refused with the limit named. Either
// way, on a thread with a 512 KiB stack, nothing crashes.
TEST(DialectLimits, NestingAtAndBeyondEachLimit) {
    db::DialectContext ctx;
    for (const Nesting& c : kNestings) {
        SCOPED_TRACE(c.name);
        std::string atLimit, beyond;
        onSmallStack([&] {
            atLimit = errorOf([&] { db::translate(c.statement(c.limit), ctx); });
            beyond = errorOf([&] { db::translate(c.statement(c.limit + 1), ctx); });
        });
        EXPECT_EQ(atLimit, "");
        EXPECT_EQ(beyond, std::string("ORA-00036: maximum nesting exceeded: ") + c.refusal);
        // Far beyond: the same refusal, not a stack overflow.
        std::string far;
        onSmallStack([&] { far = errorOf([&] { db::translate(c.statement(20000), ctx); }); });
        EXPECT_EQ(far, beyond);
    }
}

class DialectSessionLimits : public ::testing::Test {
protected:
    void SetUp() override {
        session = db.connect();
        session->execute(
            "CREATE TABLE zempo.lim_t (id NUMBER(10), n NUMBER(15,2), texto VARCHAR2(4000))");
    }
    int64_t rows() { return session->selectValue("select count(*) from zempo.lim_t").asInteger(); }

    test::TestDatabase db;
    std::unique_ptr<db::Session> session;
};

// Through a session, a nested statement that the translator takes but SQLite's own parser does
// not gets the engine's limit; beyond the translator's limit its refusal. Nothing is written.
TEST_F(DialectSessionLimits, DeepWritesFailClearlyAndWriteNothing) {
    const struct {
        const char* name;
        std::string sql;
        const char* error;
    } cases[] = {
        {"parentheses at the translator's limit",
         "INSERT INTO zempo.lim_t (id) VALUES (" + repeat("(", 1000) + "1" + repeat(")", 1000) +
             ")",
         "ORA-00036: maximum of the database engine exceeded: parser stack overflow"},
        {"parentheses beyond it",
         "INSERT INTO zempo.lim_t (id) VALUES (" + repeat("(", 5000) + "1" + repeat(")", 5000) +
             ")",
         "ORA-00036: maximum nesting exceeded: more than 1000 expression levels"},
        {"subqueries beyond the limit",
         "INSERT INTO zempo.lim_t (id) " + repeat("SELECT * FROM (", 300) + "SELECT 1 FROM dual" +
             repeat(")", 300),
         "ORA-00036: maximum nesting exceeded: more than 255 nested subqueries"},
        {"20000 terms", "INSERT INTO zempo.lim_t (id) VALUES (1" + repeat(" + 1", 19999) + ")",
         "ORA-00036: maximum of the database engine exceeded: Expression tree is too large "
         "(maximum depth 1000)"},
        {"20000 factors", "INSERT INTO zempo.lim_t (id) VALUES (1" + repeat(" / 1", 19999) + ")",
         "ORA-00036: maximum of the database engine exceeded: parser stack overflow"},
        {"20000 conditions",
         "UPDATE zempo.lim_t SET id = 2 WHERE id = 1" + repeat(" OR id = 1", 19999),
         "ORA-00036: maximum of the database engine exceeded: Expression tree is too large "
         "(maximum depth 1000)"},
    };
    session->execute("INSERT INTO zempo.lim_t (id) VALUES (1)");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        onSmallStack([&] { error = errorOf([&] { session->execute(c.sql); }); });
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(rows(), 1);
        EXPECT_EQ(session->selectValue("select max(id) from zempo.lim_t").asInteger(), 1);
    }
}

// Long flat expressions are translated in linear time and run where SQLite takes them: a
// concatenation of 20000 parts (SQLite takes 127 arguments per call), an IN list of 20000
// values, 999 terms.
TEST_F(DialectSessionLimits, LongFlatExpressionsRun) {
    EXPECT_EQ(session->selectValue("select 'a'" + repeat(" || 'a'", 19999) + " from dual")
                  .asString()
                  .size(),
              20000u);
    EXPECT_EQ(session
                  ->selectValue("select 1 from dual where 20000 in (1" +
                                [] {
                                    std::string s;
                                    for (int i = 2; i <= 20000; ++i) s += ", " + std::to_string(i);
                                    return s;
                                }() +
                                ")")
                  .asInteger(),
              1);
    EXPECT_EQ(session->selectValue("select 1" + repeat(" + 1", 998) + " from dual").asInteger(),
              999);
}

// An empty statement is no statement; a text of comments only stays an update object's
// placeholder that runs as nothing.
TEST_F(DialectSessionLimits, EmptyStatements) {
    for (const char* sql : {"", " ", "\n\t  \r\n"}) {
        SCOPED_TRACE(sql);
        EXPECT_EQ(errorOf([&] { session->execute(sql); }),
                  "ORA-00900: invalid SQL statement: the statement is empty");
    }
    EXPECT_EQ(session->execute("/* nothing to do */"), 0);
    EXPECT_EQ(session->execute("-- nothing to do"), 0);
}

// A NUL byte would cut the statement short inside SQLite: refused, in SQL and in blocks. In a
// bound value it is only data.
TEST_F(DialectSessionLimits, NulBytes) {
    using namespace std::string_literals;
    const std::string literal = "INSERT INTO zempo.lim_t (id, texto) VALUES (1, 'a\0b')"s;
    EXPECT_EQ(errorOf([&] { session->execute(literal); }),
              "ORA-00911: invalid character: the statement holds a NUL byte");
    const std::string block = "BEGIN INSERT INTO zempo.lim_t (id) VALUES (1); END;\0 x"s;
    EXPECT_EQ(errorOf([&] { session->execute(block); }),
              "ORA-00911: invalid character: the block holds a NUL byte");
    EXPECT_EQ(rows(), 0);
    session->execute("INSERT INTO zempo.lim_t (id, texto) VALUES (2, :t)",
                     {{"t", db::Value("a\0b"s)}});
    EXPECT_EQ(session->selectValue("select length(texto) from zempo.lim_t").asInteger(), 3);
}

// SQLite's own limits name their cause instead of an internal error.
TEST_F(DialectSessionLimits, EngineLimitsNameTheirCause) {
    const struct {
        const char* name;
        std::string sql;
        const char* cause;
    } cases[] = {
        {"a blob too big",
         "INSERT INTO zempo.lim_t (id, texto) SELECT 1, zeroblob(2000000000) FROM dual",
         "string or blob too big"},
        {"too many columns", "SELECT 1" + repeat(", 1", 2000) + " FROM dual",
         "too many columns in result set"},
        {"too many terms in a compound",
         "INSERT INTO zempo.lim_t (id) SELECT 1 FROM dual" +
             repeat(" UNION ALL SELECT 1 FROM dual", 600),
         "too many terms in compound SELECT"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string error = errorOf([&] { session->execute(c.sql); });
        EXPECT_EQ(error.rfind("ORA-00036: maximum of the database engine exceeded: ", 0), 0u)
            << error;
        EXPECT_NE(error.find(c.cause), std::string::npos) << error;
    }
    EXPECT_EQ(rows(), 0);
}

}  // namespace
}  // namespace zempo
