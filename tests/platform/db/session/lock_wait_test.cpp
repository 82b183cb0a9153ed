// A write that waits for another session's writer tells the session's notice that it waits, how
// long it has waited after each pause, and that the wait is over; while the notice runs, the
// waiting session refuses statements (its connection cannot be used from inside SQLite's wait).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/db/error.h"
#include "platform/db/session.h"
#include "platform/db/transaction.h"
#include "tests/support/childprocess.h"
#include "tests/support/testdb.h"

using namespace zempo;

namespace {

// FORM is the one value bound per insert, so a test tells its writers apart by it ("primeiro",
// "segundo", "terceiro") and counts their rows with contaLog.
constexpr const char* kGravaLog = "INSERT INTO ZEMPO.LOG_ZEMPO (USUARIO, FORM) VALUES (USER, :f)";

int64_t contaLog(db::Session& s, const std::string& form) {
    return s.selectValue("SELECT COUNT(*) FROM ZEMPO.LOG_ZEMPO WHERE FORM = :f", {{"f", form}})
        .asInteger();
}

// Records what it hears; acts at each pause's end.
struct Ouvinte : db::LockWaitNotice {
    // Calls in the order they came: "inicio", then one "espera" per pause, then "fim". A second
    // "inicio" would mean that the session took one wait for two.
    std::vector<std::string> ouvido;
    std::vector<long long> esperas;
    // May be empty. It runs after esperas has grown, so at the first pause it already finds size()
    // == 1 and can choose the pause at which to act.
    std::function<void(db::Session&)> aCadaPausa;
    void waitStarted(db::Session& s) override {
        // The flag has to be up before the notice is called, since a notice may ask the session
        // about its state at once.
        EXPECT_TRUE(s.waitingForLock());
        ouvido.push_back("inicio");
    }
    void stillWaiting(db::Session& s, std::chrono::milliseconds esperou) override {
        ouvido.push_back("espera");
        esperas.push_back(esperou.count());
        if (aCadaPausa) aCadaPausa(s);
    }
    void waitEnded(db::Session&) override { ouvido.push_back("fim"); }
};

// The failure of fn, empty when it passed.
std::string falhaDe(const std::function<void()>& fn) {
    // The code comes first, then a space, then the message, as in "54 resource busy: ...", so a
    // test can compare the whole text or just its start. Exceptions of other types pass through
    // and fail the test.
    try {
        fn();
    } catch (const db::Error& e) {
        return std::to_string(e.code()) + " " + e.message();
    }
    return "";
}

class EsperaPorGravacao : public ::testing::Test {
protected:
    // Declared before the sessions: members are initialized in this order, and both connect
    // through tdb.
    test::TestDatabase tdb;
    std::unique_ptr<db::Session> outra = tdb.connect();  // holds the write lock
    std::unique_ptr<db::Session> b = tdb.connect("USUARIO1", "senha1");
    Ouvinte ouvinte;
    // Just b has a notice. It holds the address of ouvinte, so a test may assign ouvinte = {} to
    // clear the records without registering it again.
    EsperaPorGravacao() { b->setLockWaitNotice(&ouvinte); }
};

// All of this runs on one thread. The write on b blocks inside c.grava, so the commit that frees
// it can come only from b's own notice, which is called during the wait.
TEST_F(EsperaPorGravacao, TheNoticeHearsTheWaitAndTheSessionRefusesStatementsMeanwhile) {
    struct Caso {
        const char* nome;
        std::function<void(db::Session&)> grava;
    };
    const Caso casos[] = {
        {"a unit of work",
         [](db::Session& s) {
             db::Transaction t(s);
             s.execute(kGravaLog, {{"f", db::Value("segundo")}});
             t.commit();
         }},
        {"a statement outside a transaction",
         [](db::Session& s) {
             s.execute(kGravaLog, {{"f", db::Value("segundo")}});
         }},
        {"a block",
         [](db::Session& s) {
             s.execute(
                 "BEGIN INSERT INTO ZEMPO.LOG_ZEMPO (USUARIO, FORM) VALUES (USER, 'segundo'); "
                 "END;");
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        outra->execute("DELETE FROM ZEMPO.LOG_ZEMPO");
        // Clears aCadaPausa along with the records. The old function refers to the recusas of the
        // round before, which no longer exists, so a new one is set below.
        ouvinte = {};
        std::vector<std::string> recusas;
        // The other writer commits at the third pause; until then every use of the waiting
        // session is refused.
        ouvinte.aCadaPausa = [&](db::Session& s) {
            recusas.push_back(falhaDe([&] { s.selectValue("SELECT 1 FROM DUAL"); }));
            recusas.push_back(falhaDe([&] { s.rollback(); }));
            // Both refusals are noted before this commit, so three pauses give 3 x 2 = 6 of them.
            // At the third pause the lock comes free and b's write goes on.
            if (ouvinte.esperas.size() == 3) outra->commit();
        };
        outra->startTransaction();
        // This uncommitted row is what makes b wait; it must be written before c.grava runs.
        outra->execute(kGravaLog, {{"f", db::Value("primeiro")}});
        EXPECT_EQ(falhaDe([&] { c.grava(*b); }), "");

        EXPECT_EQ(ouvinte.ouvido,
                  (std::vector<std::string>{"inicio", "espera", "espera", "espera", "fim"}));
        // Equal values are allowed, as the times are cut to whole milliseconds.
        EXPECT_LE(ouvinte.esperas[0], ouvinte.esperas[1]);
        EXPECT_LE(ouvinte.esperas[1], ouvinte.esperas[2]);
        EXPECT_FALSE(b->waitingForLock());
        // The refused rollback counts as well: during the wait b can neither read nor end its
        // transaction.
        ASSERT_EQ(recusas.size(), 6u);
        for (const std::string& r : recusas)
            EXPECT_EQ(r,
                      "54 resource busy: the session is waiting for another session's write and "
                      "runs no statement meanwhile");
        EXPECT_EQ(contaLog(*outra, "primeiro"), 1);
        EXPECT_EQ(contaLog(*outra, "segundo"), 1);
        EXPECT_FALSE(b->inTransaction());
    }
}

TEST_F(EsperaPorGravacao, AWaitForTheTurnAndThenForTheLockIsOneWait) {
    outra->startTransaction();
    outra->execute(kGravaLog, {{"f", db::Value("primeiro")}});
    // A third writer queues first and waits for the lock.
    auto terceira = tdb.connect();
    test::Stages etapa;
    terceira->setLockWaitObserver([&] { etapa.reach(1); });
    std::thread antes([&] {
        db::Transaction t(*terceira);
        terceira->execute(kGravaLog, {{"f", db::Value("terceiro")}});
        t.commit();
    });
    // Holds b back until the third session reports that it waits. Without this, b might queue
    // first and the count in vistos would be 0.
    etapa.waitFor(1);
    ouvinte.aCadaPausa = [&](db::Session&) {
        // Frees the lock at b's first pause. The third session, ahead in the queue, then writes
        // and commits while b goes on waiting for its turn.
        if (ouvinte.esperas.size() == 1) outra->commit();
    };
    int64_t vistos = -1;
    {
        db::Transaction t(*b);
        // Read inside b's transaction, before b's own insert: a 1 here shows that the third
        // session had committed by the time b got in.
        vistos = contaLog(*b, "terceiro");
        b->execute(kGravaLog, {{"f", db::Value("segundo")}});
        t.commit();
    }
    antes.join();
    // The writer queued ahead went first; b heard of one wait.
    EXPECT_EQ(vistos, 1);
    // The number of pauses depends on how long the other thread takes, so the test asks for at
    // least a start, one pause and an end.
    ASSERT_GE(ouvinte.ouvido.size(), 3u);
    EXPECT_EQ(ouvinte.ouvido.front(), "inicio");
    EXPECT_EQ(ouvinte.ouvido.back(), "fim");
    // With the first and last entries known, everything between them must be "espera". A second
    // start or end in the middle would make this count too small.
    EXPECT_EQ(std::count(ouvinte.ouvido.begin(), ouvinte.ouvido.end(), "espera"),
              static_cast<long>(ouvinte.ouvido.size() - 2));
    EXPECT_EQ(contaLog(*outra, "segundo"), 1);
}

TEST_F(EsperaPorGravacao, AWriteRefusedPastItsWaitEndsTheWaitToo) {
    // With no time allowed, the write is refused before a pause has passed, so the notice hears a
    // start and an end with no "espera" between them.
    b->setWriteLockTimeoutMs(0);
    outra->startTransaction();
    outra->execute(kGravaLog, {{"f", db::Value("primeiro")}});
    // The unit runs no statement and is refused all the same: the lock is asked for by the
    // transaction itself. rfind with position 0 tests whether the text begins with "54 ".
    EXPECT_EQ(falhaDe([&] {
                  db::Transaction t(*b);
                  t.commit();
              }).rfind("54 ", 0),
              0u);
    EXPECT_EQ(ouvinte.ouvido, (std::vector<std::string>{"inicio", "fim"}));
    EXPECT_FALSE(b->waitingForLock());
    outra->rollback();
    // A write that does not wait tells nothing.
    ouvinte = {};
    b->execute(kGravaLog, {{"f", db::Value("segundo")}});
    EXPECT_TRUE(ouvinte.ouvido.empty());
}

TEST_F(EsperaPorGravacao, SessionsConnectedLaterStartWithTheDefaultNotice) {
    EXPECT_EQ(db::Session::defaultLockWaitNotice(), nullptr);
    EXPECT_EQ(tdb.connect()->lockWaitNotice(), nullptr);
    // The default belongs to the class, not to a session, and is read when a session connects.
    // Setting it back to null leaves depois with its notice, and outra, connected earlier, never
    // gets one.
    db::Session::setDefaultLockWaitNotice(&ouvinte);
    auto depois = tdb.connect();
    // ouvinte lives only as long as this test, so the default must not still point to it when a
    // later test connects.
    db::Session::setDefaultLockWaitNotice(nullptr);
    EXPECT_EQ(depois->lockWaitNotice(), &ouvinte);
    EXPECT_EQ(outra->lockWaitNotice(), nullptr);
}

}  // namespace
