// Clerks' processes on one database file, each a program of its own (zempo_test_clerk): one
// holds more connections than its session (as the host's start-up and the data module do),
// another ends and a third starts while the first writes. Every committed row stays and no
// value of a sequence is handed out twice: no process takes another's leaving for the file's
// last user, and none writes through a log the others do not see.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <exception>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/db/session.h"
#include "tests/support/clerk.h"
#include "tests/support/testdb.h"

using namespace zempo;

namespace {

// What the clerks drew and committed, by name.
using Drawn = std::map<std::string, std::vector<int64_t>>;

std::unique_ptr<test::Clerk> startClerk(const test::TestDatabase& tdb, const std::string& name,
                                        const std::string& login) {
    auto c = std::make_unique<test::Clerk>(ZEMPO_CLERK_PATH, tdb.file(), name);
    const std::string answer = c->ask("connect " + login);
    EXPECT_EQ(answer, "ok") << name;
    return c;
}

// Takes in the values of a write's answer ("ok v1 v2 ...").
void takeIn(Drawn& drawn, const std::string& name, const std::string& answer, size_t count) {
    std::istringstream in(answer);
    std::string ok;
    in >> ok;
    ASSERT_EQ(ok, "ok") << name << ": " << answer;
    std::vector<int64_t>& values = drawn[name];
    const size_t before = values.size();
    for (int64_t v; in >> v;) values.push_back(v);
    EXPECT_EQ(values.size() - before, count) << name;
}

std::string integrity(sqlite3* db, const char* schema) {
    const std::string sql = std::string("PRAGMA ") + schema + ".integrity_check";
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr);
    std::string out;
    while (sqlite3_step(st) == SQLITE_ROW)
        out += reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    return out;
}

// What a later session finds once every clerk has ended: each clerk's rows, numbered 1 to the
// count it committed, none twice, and no sequence value drawn by two of them.
void expectEverythingKept(const test::TestDatabase& tdb, const Drawn& drawn) try {
    auto s = tdb.connect();
    std::set<int64_t> all;
    size_t values = 0;
    for (const auto& [name, v] : drawn) {
        SCOPED_TRACE(name);
        const db::Binds clerk = {{"clerk", db::Value(name)}};
        EXPECT_EQ(s->selectValue("SELECT COUNT(*) FROM zempo.log_zempo WHERE form = :clerk", clerk)
                      .asInteger(),
                  static_cast<int64_t>(v.size()));
        EXPECT_EQ(
            s->selectValue("SELECT COUNT(DISTINCT action) FROM zempo.log_zempo WHERE form = :clerk",
                           clerk)
                .asInteger(),
            static_cast<int64_t>(v.size()));
        all.insert(v.begin(), v.end());
        values += v.size();
    }
    EXPECT_EQ(all.size(), values) << values - all.size() << " values handed out twice";
    EXPECT_EQ(integrity(s->handle(), "main"), "ok");
    EXPECT_EQ(integrity(s->handle(), "aux"), "ok");
} catch (const std::exception& e) {
    ADD_FAILURE() << e.what();
}

// Each round on a new file: before the file's locks were kept, every round of either test lost
// rows or handed out keys twice.
constexpr int kRounds = 3;

// A takes a second connection of its own as the host's start-up does (the missing indexes)
// and keeps a second session open; B works beside it and ends; C starts while A writes.
TEST(Processes, AClerkThatEndsOrStartsLosesNoOtherClerksRowsNorHandsOutTheirKeys) {
    for (int round = 1; round <= kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        test::TestDatabase tdb;
        Drawn drawn;
        {
            auto a = startClerk(tdb, "A", "ZEMPO zempo");
            ASSERT_EQ(a->ask("indexes"), "ok");
            ASSERT_EQ(a->ask("session"), "ok");
            takeIn(drawn, "A", a->ask("write 100"), 100);
            {
                auto b = startClerk(tdb, "B", "USUARIO1 senha1");
                a->send("write 500");
                b->send("write 300");
                takeIn(drawn, "B", b->answer(), 300);
                takeIn(drawn, "A", a->answer(), 500);
                // B's last connection closes while A's are open.
                EXPECT_EQ(b->end(), 0);
            }
            takeIn(drawn, "A", a->ask("write 100"), 100);
            // C starts and writes while A writes.
            a->send("write 1000");
            auto c = startClerk(tdb, "C", "USUARIO2 senha2");
            takeIn(drawn, "C", c->ask("write 500"), 500);
            takeIn(drawn, "A", a->answer(), 1000);
            takeIn(drawn, "A", a->ask("write 100"), 100);
            EXPECT_EQ(c->end(), 0);
            takeIn(drawn, "A", a->ask("write 100"), 100);
            EXPECT_EQ(a->end(), 0);
        }
        expectEverythingKept(tdb, drawn);
    }
}

// Two plain sessions, the second started while the first draws keys.
TEST(Processes, AClerkThatStartsWhileAnotherDrawsKeysNeverGetsTheSameKey) {
    for (int round = 1; round <= kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        test::TestDatabase tdb;
        Drawn drawn;
        {
            auto a = startClerk(tdb, "A", "ZEMPO zempo");
            a->send("write 2000");
            auto b = startClerk(tdb, "B", "USUARIO1 senha1");
            takeIn(drawn, "B", b->ask("write 2000"), 2000);
            takeIn(drawn, "A", a->answer(), 2000);
        }
        expectEverythingKept(tdb, drawn);
    }
}

}  // namespace
