// Writers of several processes on one database file take turns: a writer that commits and at
// once begins its next unit goes behind the writer that has been waiting, and a process that
// dies while it waits, holds its turn or holds the lock leaves nothing locked.
//
// The processes are this test program run again (tests/support/childprocess.h). The looping
// writer holds the lock across a slow call that returns when the test writes a byte into a
// named pipe, and reports how far it has come; nothing waits on the clock.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/db/error.h"
#include "platform/db/session.h"
#include "platform/db/transaction.h"
#include "platform/erp/erp.h"
#include "tests/support/childprocess.h"
#include "tests/support/testdb.h"

using namespace zempo;

namespace {

constexpr const char* kGravaNaVez = "INSERT INTO ZEMPO.LOG_ZEMPO (USUARIO, FORM) VALUES (USER, :f)";
constexpr int kVoltas = 3;

std::string variavel(const char* nome) {
    const char* v = std::getenv(nome);
    return v ? v : "";
}

std::unique_ptr<db::Session> conectaNoFilho() {
    return erp::connect({variavel("ZEMPO_TEST_BANCO"), "ZEMPO", "zempo"});
}

// The slow call: returns once the test writes a byte into the pipe (or has gone).
void chamadaLenta(int pipe) {
    char c = 0;
    while (::read(pipe, &c, 1) < 0 && errno == EINTR) {
    }
}

// The child's part: kVoltas units, each holding the lock across the slow call, each begun at
// once after the last one's commit.
void laco() {
    const int pipe = ::open(variavel("ZEMPO_TEST_VEZ").c_str(), O_RDONLY | O_CLOEXEC);
    auto s = conectaNoFilho();
    for (int volta = 1; volta <= kVoltas; ++volta) {
        db::Transaction t(*s);
        s->execute(kGravaNaVez, {{"f", db::Value("laco")}});
        test::reportToParent("segura-" + std::to_string(volta));
        chamadaLenta(pipe);
        t.commit();
    }
    test::reportToParent("fim");
}

// The child's part: one unit, told to the parent when it begins to wait and when it is done.
void espera() {
    auto s = conectaNoFilho();
    s->setLockWaitObserver([] { test::reportToParent("esperando"); });
    db::Transaction t(*s);
    s->execute(kGravaNaVez, {{"f", db::Value("espera")}});
    t.commit();
    test::reportToParent("gravou");
}

// Runs this test's child part when the program was started as one; true then.
bool papelDeFilho() {
    const std::string papel = test::childRole();
    if (papel.empty()) return false;
    if (papel == "laco") laco();
    if (papel == "espera") espera();
    return true;
}

class VezDeGravar : public ::testing::Test {
protected:
    test::TestDatabase tdb;
    std::string vez = tdb.dir() + "/vez";
    int escrita = -1;  // the test's end of the slow call's pipe

    ~VezDeGravar() override {
        if (escrita >= 0) ::close(escrita);
    }
    std::unique_ptr<test::ChildProcess> filho(const std::string& papel) {
        return std::make_unique<test::ChildProcess>(
            papel, std::vector<std::pair<std::string, std::string>>{
                       {"ZEMPO_TEST_BANCO", tdb.file()}, {"ZEMPO_TEST_VEZ", vez}});
    }
    // Starts the looping writer; it holds the lock of its first unit when this returns.
    std::unique_ptr<test::ChildProcess> iniciaLaco() {
        if (::mkfifo(vez.c_str(), 0600) != 0) ADD_FAILURE() << "mkfifo " << vez;
        auto l = filho("laco");
        escrita = ::open(vez.c_str(), O_WRONLY | O_CLOEXEC);
        EXPECT_GE(escrita, 0);
        EXPECT_EQ(l->next(), "segura-1");
        return l;
    }
    // Ends the looper's slow call.
    void respondeChamada() { EXPECT_EQ(::write(escrita, "x", 1), 1); }
    int64_t linhas(const std::string& form) {
        return tdb.connect()
            ->selectValue("SELECT COUNT(*) FROM ZEMPO.LOG_ZEMPO WHERE FORM = :f",
                          {{"f", db::Value(form)}})
            .asInteger();
    }
    // Nothing holds the write lock or a turn: a unit that may not wait at all goes through.
    void nadaTravado() {
        auto s = tdb.connect();
        s->setWriteLockTimeoutMs(0);
        EXPECT_NO_THROW({
            db::Transaction t(*s);
            s->execute(kGravaNaVez, {{"f", db::Value("depois")}});
            t.commit();
        });
    }
};

TEST_F(VezDeGravar, AWriterThatCommitsAndBeginsAgainGoesBehindTheOneWaiting) {
    if (papelDeFilho()) return;
    auto l = iniciaLaco();
    auto e = filho("espera");
    ASSERT_EQ(e->next(), "esperando");
    // The looper commits its first unit and begins the next at once: the waiting writer's unit
    // comes first.
    respondeChamada();
    ASSERT_EQ(l->next(), "segura-2");
    EXPECT_EQ(linhas("espera"), 1) << "the looper took the lock again ahead of the waiting writer";
    for (int volta = 2; volta <= kVoltas; ++volta) respondeChamada();
    EXPECT_EQ(l->next(), "segura-3");
    EXPECT_EQ(l->next(), "fim");
    EXPECT_EQ(e->next(), "gravou");
    EXPECT_EQ(l->wait(), 0);
    EXPECT_EQ(e->wait(), 0);
    EXPECT_EQ(linhas("laco"), kVoltas);
}

TEST_F(VezDeGravar, EveryWriterWaitingNowGoesBeforeALaterOne) {
    if (papelDeFilho()) return;
    auto l = iniciaLaco();
    // Two writers wait, the second behind the first: the looper's next unit comes after both.
    auto primeiro = filho("espera");
    ASSERT_EQ(primeiro->next(), "esperando");
    auto segundo = filho("espera");
    ASSERT_EQ(segundo->next(), "esperando");
    respondeChamada();
    ASSERT_EQ(l->next(), "segura-2");
    EXPECT_EQ(linhas("espera"), 2);
    EXPECT_EQ(primeiro->next(), "gravou");
    EXPECT_EQ(segundo->next(), "gravou");
    for (int volta = 2; volta <= kVoltas; ++volta) respondeChamada();
    EXPECT_EQ(l->next(), "segura-3");
    EXPECT_EQ(l->next(), "fim");
    EXPECT_EQ(l->wait(), 0);
}

TEST_F(VezDeGravar, AProcessKilledWhileItWaitsOrHoldsItsTurnOrTheLockLeavesNothingLocked) {
    if (papelDeFilho()) return;
    auto l = iniciaLaco();
    // One waits for the lock (its turn has come), one behind it for its turn; both are killed.
    auto naVez = filho("espera");
    ASSERT_EQ(naVez->next(), "esperando");
    auto naFila = filho("espera");
    ASSERT_EQ(naFila->next(), "esperando");
    naVez->kill();
    naFila->kill();
    // The looper goes on without waiting for them, and is killed holding the lock of its
    // second unit.
    respondeChamada();
    ASSERT_EQ(l->next(), "segura-2");
    l->kill();
    nadaTravado();
    EXPECT_EQ(linhas("laco"), 1);
    EXPECT_EQ(linhas("espera"), 0);

    // The lock file holds no data and is the owner's only.
    struct stat st {};
    ASSERT_EQ(::stat((tdb.file() + "-turn").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

}  // namespace
