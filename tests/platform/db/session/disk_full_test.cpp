// A write that finds no room for the database (a full disk, or a file outgrowing the process's
// file-size limit) is refused in the user's language, and the whole transaction goes with it:
// nothing of it is kept, also when the caller carries on and commits.
//
// Each case runs in a forked child whose file size is limited (RLIMIT_FSIZE with SIGXFSZ
// ignored, so a write past the limit fails with EFBIG instead of killing the process); the
// test program itself is never limited. The parent reads the child's outcome through a pipe
// and looks at the database afterwards on a session of its own. The connection's own tables
// are held in memory, out of reach of that limit: their lack of room is the largest number of
// pages SQLite lets them have.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <string>

#include "platform/db/error.h"
#include "platform/db/session.h"
#include "tests/support/testdb.h"

using namespace zempo;

namespace {

const std::string kBigRow = std::string(4000, 'x');

off_t sizeOf(const std::string& file) {
    struct stat st {};
    return ::stat(file.c_str(), &st) == 0 ? st.st_size : 0;
}

// What the child saw: the error's code and text, or "" when nothing failed.
struct Outcome {
    int code = 0;
    std::string text;
};

// Runs work on a new session of tdb in a child whose files may not grow more than 256 KiB past
// the database's present size. smallCache makes SQLite write pages while a statement runs (the
// failure comes mid-statement) instead of at commit.
Outcome runLimited(const test::TestDatabase& tdb, bool smallCache,
                   const std::function<void(db::Session&)>& work) {
    int fds[2];
    if (::pipe(fds) != 0) return {-1, "pipe"};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        std::string reply = "0\n";
        try {
            std::signal(SIGXFSZ, SIG_IGN);
            auto s = tdb.connect();
            if (smallCache)
                sqlite3_exec(s->handle(), "PRAGMA cache_size=8", nullptr, nullptr, nullptr);
            off_t largest = 0;
            for (const char* suffix : {"", "-wal", "-aux", "-aux-wal"})
                largest = std::max(largest, sizeOf(tdb.file() + suffix));
            struct rlimit lim {};
            lim.rlim_cur = lim.rlim_max = static_cast<rlim_t>(largest + 256 * 1024);
            ::setrlimit(RLIMIT_FSIZE, &lim);
            work(*s);
        } catch (const db::Error& e) {
            reply = std::to_string(e.code()) + "\n" + e.what();
        } catch (const std::exception& e) {
            reply = "-2\n" + std::string(e.what());
        }
        const ssize_t written = ::write(fds[1], reply.data(), reply.size());
        ::_exit(written == static_cast<ssize_t>(reply.size()) ? 0 : 1);
    }
    ::close(fds[1]);
    std::string got;
    char buf[512];
    ssize_t n;
    while ((n = ::read(fds[0], buf, sizeof buf)) > 0) got.append(buf, static_cast<size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return {-3, "child failed: " + got};
    const size_t nl = got.find('\n');
    if (nl == std::string::npos) return {-4, got};
    return {std::stoi(got.substr(0, nl)), got.substr(nl + 1)};
}

void insertBigRows(db::Session& s, const char* form, int rows) {
    for (int i = 0; i < rows; ++i)
        s.execute("INSERT INTO ZEMPO.LOG_ZEMPO (USUARIO, FORM, OBSERVACAO) VALUES (USER, :f, :o)",
                  {{"f", form}, {"o", kBigRow}});
}

// 16 seed rows multiplied into 4096 rows of 4000 characters by one statement.
const char* const kMultiply =
    "INSERT INTO ZEMPO.LOG_ZEMPO (USUARIO, FORM, OBSERVACAO) "
    "SELECT USER, 'disco', a.OBSERVACAO FROM ZEMPO.LOG_ZEMPO a, ZEMPO.LOG_ZEMPO b, "
    "ZEMPO.LOG_ZEMPO c WHERE a.FORM = 'semente' AND b.FORM = 'semente' AND c.FORM = 'semente'";

TEST(DiskFull, AWriteWithoutRoomIsRefusedAndNothingOfItsTransactionIsKept) {
    struct Case {
        const char* name;
        std::function<void(db::Session&)> work;
    } cases[] = {
        {"rows of a transaction",
         [](db::Session& s) {
             s.startTransaction();
             insertBigRows(s, "disco", 1500);
             s.commit();
         }},
        {"one statement outside a transaction", [](db::Session& s) { s.execute(kMultiply); }},
        {"a block whose handler would go on",
         [](db::Session& s) {
             s.execute(std::string("BEGIN ") + kMultiply +
                       "; EXCEPTION WHEN OTHERS THEN "
                       "INSERT INTO ZEMPO.LOG_ZEMPO (USUARIO, FORM) VALUES (USER, 'disco'); END;");
         }},
        {"a caller that goes on and commits",
         [](db::Session& s) {
             s.startTransaction();
             insertBigRows(s, "disco", 3);
             try {
                 insertBigRows(s, "disco", 1500);
             } catch (const db::Error&) {
             }
             s.execute("INSERT INTO ZEMPO.LOG_ZEMPO (USUARIO, FORM) VALUES (USER, 'disco')");
             s.commit();
         }},
    };
    for (bool smallCache : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (smallCache ? ", pages written mid-statement" : ""));
            test::TestDatabase tdb;
            {
                auto s = tdb.connect();
                insertBigRows(*s, "semente", 16);
            }
            const Outcome o = runLimited(tdb, smallCache, c.work);
            EXPECT_EQ(o.code, db::ora::NoDiskSpace) << o.text;
            EXPECT_NE(
                o.text.find("Não há espaço em disco para gravar no banco de dados " + tdb.file()),
                std::string::npos)
                << o.text;
            auto s = tdb.connect();
            EXPECT_EQ(s->selectValue("SELECT COUNT(*) FROM ZEMPO.LOG_ZEMPO WHERE FORM = 'disco'")
                          .asInteger(),
                      0);
            // The database is whole and takes writes again once there is room.
            EXPECT_EQ(s->selectValue("SELECT COUNT(*) FROM ZEMPO.LOG_ZEMPO WHERE FORM = 'semente'")
                          .asInteger(),
                      16);
            insertBigRows(*s, "depois", 1);
        }
    }
}

// A session's private table made inside the caller's transaction without room for it: the
// transaction is lost as with any other write, and the caller's commit fails instead of keeping
// only what it wrote afterwards.
TEST(DiskFull, NoRoomForASessionTableInATransactionFailsTheCommit) {
    test::TestDatabase tdb;
    {
        auto s = tdb.connect();
        s->startTransaction();
        insertBigRows(*s, "disco", 1);
        sqlite3_stmt* st = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(s->handle(), "PRAGMA temp.page_count", -1, &st, nullptr),
                  SQLITE_OK);
        ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
        const std::string pages = std::to_string(sqlite3_column_int64(st, 0));
        sqlite3_finalize(st);
        ASSERT_EQ(sqlite3_exec(s->handle(), ("PRAGMA temp.max_page_count = " + pages).c_str(),
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        try {
            s->prepare("CREATE GLOBAL TEMPORARY TABLE zempo.sem_lugar (chave NUMBER(10))");
            ADD_FAILURE() << "the session table was made without room";
        } catch (const db::Error& e) {
            EXPECT_EQ(e.code(), db::ora::NoDiskSpace) << e.what();
        }
        s->execute("INSERT INTO ZEMPO.LOG_ZEMPO (USUARIO, FORM) VALUES (USER, 'disco')");
        try {
            s->commit();
            ADD_FAILURE() << "the commit kept the transaction's tail";
        } catch (const db::Error& e) {
            EXPECT_EQ(e.code(), db::ora::NoDiskSpace) << e.what();
        }
    }
    auto s = tdb.connect();
    EXPECT_EQ(
        s->selectValue("SELECT COUNT(*) FROM ZEMPO.LOG_ZEMPO WHERE FORM = 'disco'").asInteger(), 0);
}

TEST(DiskFull, WritesWithinTheLimitStillSucceed) {
    test::TestDatabase tdb;
    const Outcome o = runLimited(tdb, true, [](db::Session& s) {
        s.startTransaction();
        insertBigRows(s, "cabe", 5);
        s.commit();
    });
    EXPECT_EQ(o.code, 0) << o.text;
    auto s = tdb.connect();
    EXPECT_EQ(
        s->selectValue("SELECT COUNT(*) FROM ZEMPO.LOG_ZEMPO WHERE FORM = 'cabe'").asInteger(), 5);
}

}  // namespace
