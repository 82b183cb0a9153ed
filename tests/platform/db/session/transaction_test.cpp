// Units of work (db::Transaction) and several sessions on one database file: a unit joins its
// caller's transaction without committing or undoing the caller's work (or, alone, refuses
// it), and a unit that will write waits for another session's writer, or is refused with
// nothing written.
#include "platform/db/transaction.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>

#include "platform/db/error.h"
#include "platform/db/session.h"
#include "tests/support/childprocess.h"
#include "tests/support/testdb.h"

using namespace zempo;
using db::Value;

namespace {

constexpr const char* kInsere = "INSERT INTO ZEMPO.LOG_ZEMPO (USUARIO, FORM) VALUES (USER, :f)";

int64_t linhas(db::Session& s, const std::string& form) {
    return s.selectValue("SELECT COUNT(*) FROM ZEMPO.LOG_ZEMPO WHERE FORM = :f", {{"f", form}})
        .asInteger();
}

void insere(db::Session& s, const std::string& form) {
    s.execute(kInsere, {{"f", form}});
}

class Unidades : public ::testing::Test {
protected:
    test::TestDatabase tdb;
    std::unique_ptr<db::Session> a = tdb.connect();
    std::unique_ptr<db::Session> outra = tdb.connect();  // sees only what is committed
};

TEST_F(Unidades, InsideTheCallersTransactionAUnitAnswersForItsOwnWorkOnly) {
    struct Caso {
        const char* nome;
        bool confirma;              // the unit commits
        bool chamadorConfirma;      // then the caller commits (else rolls back)
        int64_t chamador, unidade;  // rows committed in the end
    };
    const Caso casos[] = {
        {"kept by the unit, committed by the caller", true, true, 1, 1},
        {"kept by the unit, rolled back by the caller", true, false, 0, 0},
        {"undone by the unit, committed by the caller", false, true, 1, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        a->execute("DELETE FROM ZEMPO.LOG_ZEMPO");
        a->startTransaction();
        insere(*a, "chamador");
        {
            db::Transaction unidade(*a);
            EXPECT_FALSE(unidade.ownsTransaction());
            insere(*a, "unidade");
            if (c.confirma) unidade.commit();
        }
        // The caller's transaction is still open and its work not committed.
        EXPECT_TRUE(a->inTransaction());
        EXPECT_EQ(linhas(*a, "chamador"), 1);
        EXPECT_EQ(linhas(*outra, "chamador"), 0);
        EXPECT_EQ(linhas(*outra, "unidade"), 0);
        if (c.chamadorConfirma)
            a->commit();
        else
            a->rollback();
        EXPECT_EQ(linhas(*outra, "chamador"), c.chamador);
        EXPECT_EQ(linhas(*outra, "unidade"), c.unidade);
    }
}

TEST_F(Unidades, ABlocksCommitInsideAUnitLeavesTheUnitUndoingOnlyWhatFollows) {
    a->startTransaction();
    {
        db::Transaction unidade(*a);
        a->execute(
            "BEGIN INSERT INTO ZEMPO.LOG_ZEMPO (USUARIO, FORM) VALUES (USER, 'antes'); "
            "COMMIT; END;");
        insere(*a, "depois");
    }  // not committed
    EXPECT_TRUE(a->inTransaction());
    a->commit();
    EXPECT_EQ(linhas(*outra, "antes"), 1);
    EXPECT_EQ(linhas(*outra, "depois"), 0);
}

TEST_F(Unidades, TheWholeSessionScopeCommitsOrRollsBackTheCallersWorkToo) {
    for (const bool confirma : {true, false}) {
        SCOPED_TRACE(confirma ? "committed" : "failed");
        a->execute("DELETE FROM ZEMPO.LOG_ZEMPO");
        a->startTransaction();
        insere(*a, "chamador");
        {
            db::Transaction gravacao(*a, db::Transaction::Scope::WholeSession);
            EXPECT_TRUE(gravacao.ownsTransaction());
            insere(*a, "gravacao");
            if (confirma) gravacao.commit();
        }
        EXPECT_FALSE(a->inTransaction());
        EXPECT_EQ(linhas(*outra, "chamador"), confirma ? 1 : 0);
        EXPECT_EQ(linhas(*outra, "gravacao"), confirma ? 1 : 0);
    }
}

TEST_F(Unidades, ATransactionBegunBySqlTextIsTheSessionsToEnd) {
    // A SAVEPOINT of SQL text outside a transaction begins one, as in Oracle: the whole
    // session's unit commits or rolls it back, and so do COMMIT and ROLLBACK of SQL text.
    const struct {
        const char* caso;
        std::function<void()> termina;
        int64_t gravadas;
    } casos[] = {
        {"the whole session's unit committed",
         [&] {
             db::Transaction gravacao(*a, db::Transaction::Scope::WholeSession);
             EXPECT_TRUE(gravacao.ownsTransaction());
             insere(*a, "gravacao");
             gravacao.commit();
         },
         2},
        {"the whole session's unit failed",
         [&] {
             db::Transaction gravacao(*a, db::Transaction::Scope::WholeSession);
             insere(*a, "gravacao");
         },
         0},
        {"COMMIT of SQL text", [&] { a->execute("COMMIT"); }, 1},
        {"ROLLBACK of SQL text", [&] { a->execute("ROLLBACK"); }, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        a->execute("DELETE FROM ZEMPO.LOG_ZEMPO");
        a->execute("SAVEPOINT MARCA");
        insere(*a, "chamador");
        EXPECT_TRUE(a->inTransaction());
        c.termina();
        EXPECT_FALSE(a->inTransaction());
        EXPECT_EQ(linhas(*outra, "chamador") + linhas(*outra, "gravacao"), c.gravadas);
        // Nothing is left open: the next transaction begins and ends as any other.
        EXPECT_NO_THROW({
            a->startTransaction();
            a->rollback();
        });
    }
}

TEST_F(Unidades, TheAloneScopeRefusesTheCallersTransactionAndLeavesItAsItWas) {
    // Outside any transaction the unit is its own: committed it writes, failed nothing.
    for (const bool confirma : {true, false}) {
        SCOPED_TRACE(confirma ? "committed" : "failed");
        a->execute("DELETE FROM ZEMPO.LOG_ZEMPO");
        {
            db::Transaction gravacao(*a, db::Transaction::Scope::Alone);
            EXPECT_TRUE(gravacao.ownsTransaction());
            insere(*a, "gravacao");
            if (confirma) gravacao.commit();
        }
        EXPECT_FALSE(a->inTransaction());
        EXPECT_EQ(linhas(*outra, "gravacao"), confirma ? 1 : 0);
    }
    // A caller's transaction, begun by the session or by SQL text, is refused before the unit
    // does anything; the caller's work stays pending and is the caller's to end.
    const struct {
        const char* caso;
        std::function<void()> abre;
    } casos[] = {
        {"begun by the session", [&] { a->startTransaction(); }},
        {"begun by SQL text", [&] { a->execute("SAVEPOINT MARCA"); }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        a->execute("DELETE FROM ZEMPO.LOG_ZEMPO");
        c.abre();
        insere(*a, "chamador");
        try {
            db::Transaction gravacao(*a, db::Transaction::Scope::Alone);
            ADD_FAILURE() << "not refused";
        } catch (const db::TransactionAlreadyOpen& e) {
            EXPECT_EQ(e.code(), 600);
            EXPECT_NE(e.message().find("alterações pendentes"), std::string::npos) << e.message();
        }
        EXPECT_TRUE(a->inTransaction());
        EXPECT_EQ(linhas(*a, "chamador"), 1);
        EXPECT_EQ(linhas(*outra, "chamador"), 0);
        a->commit();
        EXPECT_EQ(linhas(*outra, "chamador"), 1);
    }
}

// ---------------------------------------------------------------- two sessions

constexpr int kEsperando = 1, kTerminou = 2;

// Runs unidade on b in a thread while a holds a written, uncommitted row; a commits once b
// waits for it (or has given up). Returns b's failure, empty when it succeeded.
std::string comEscritorAberto(db::Session& a, db::Session& b,
                              const std::function<void(db::Session&)>& unidade) {
    test::Stages sinal;
    b.setLockWaitObserver([&] { sinal.reach(kEsperando); });
    a.startTransaction();
    insere(a, "primeiro");
    std::string falha;
    std::thread t([&] {
        try {
            unidade(b);
        } catch (const std::exception& e) {
            falha = e.what();
        }
        sinal.reach(kTerminou);
    });
    sinal.waitFor(kEsperando);
    a.commit();
    t.join();
    b.setLockWaitObserver({});
    return falha;
}

TEST_F(Unidades, AWriteTransactionWaitsForAnotherSessionsWriterAndSucceeds) {
    struct Caso {
        const char* nome;
        std::function<void(db::Session&)> unidade;
    };
    // Each reads before it writes: a transaction that has read cannot wait for the lock later.
    const Caso casos[] = {
        {"a unit of work",
         [](db::Session& b) {
             db::Transaction t(b);
             linhas(b, "segundo");
             insere(b, "segundo");
             t.commit();
         }},
        {"a transaction of the screens",
         [](db::Session& b) {
             b.startTransaction();
             linhas(b, "segundo");
             insere(b, "segundo");
             b.commit();
         }},
        {"a block",
         [](db::Session& b) {
             b.execute(
                 "DECLARE n NUMBER; BEGIN SELECT COUNT(*) INTO n FROM ZEMPO.LOG_ZEMPO; "
                 "INSERT INTO ZEMPO.LOG_ZEMPO (USUARIO, FORM) VALUES (USER, 'segundo'); "
                 "END;");
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        a->execute("DELETE FROM ZEMPO.LOG_ZEMPO");
        auto b = tdb.connect("USUARIO1", "senha1");
        EXPECT_EQ(comEscritorAberto(*a, *b, c.unidade), "");
        EXPECT_FALSE(b->inTransaction());
        EXPECT_EQ(linhas(*outra, "primeiro"), 1);
        EXPECT_EQ(linhas(*outra, "segundo"), 1);
    }
}

TEST_F(Unidades, PastTheWaitTheWriteIsRefusedInTheClerksWordsAndNothingIsWritten) {
    auto b = tdb.connect("USUARIO1", "senha1");
    b->setWriteLockTimeoutMs(0);
    bool esperou = false;
    b->setLockWaitObserver([&] { esperou = true; });
    a->startTransaction();
    insere(*a, "primeiro");
    int codigo = 0;
    std::string texto;
    try {
        db::Transaction t(*b);
        insere(*b, "segundo");
        t.commit();
    } catch (const db::Error& e) {
        codigo = e.code();
        texto = e.what();
    }
    EXPECT_TRUE(esperou);
    EXPECT_EQ(codigo, 54);
    EXPECT_FALSE(b->inTransaction());
    EXPECT_EQ(b->selectValue("select zempo.pkg_erro.mensagem_erro(:1) mensagem from dual",
                             {{"1", Value(texto)}})
                  .asString(),
              "Outro usuário está gravando no banco de dados. Aguarde alguns instantes e tente "
              "novamente.");
    a->commit();
    EXPECT_EQ(linhas(*outra, "primeiro"), 1);
    EXPECT_EQ(linhas(*outra, "segundo"), 0);
    // Once the other writer is done the same unit goes through.
    db::Transaction t(*b);
    insere(*b, "segundo");
    t.commit();
    EXPECT_EQ(linhas(*outra, "segundo"), 1);
}

TEST_F(Unidades, AUnitOfTheCompanionFileDoesNotWaitForTheDatabaseFilesWriter) {
    db::Session::runDdl(tdb.file(),
                        "/* AUTONOMOUS */ CREATE TABLE zempo_mat.log_teste (id NUMBER(10))");
    auto b = tdb.connect();
    b->setWriteLockTimeoutMs(0);
    a->startTransaction();
    insere(*a, "aprovacao");
    {
        db::Transaction log(*b, db::Session::WriteLock::CompanionFile);
        b->execute("INSERT INTO zempo_mat.log_teste (id) VALUES (1)");
        log.commit();
    }
    a->rollback();
    EXPECT_EQ(outra->selectValue("SELECT COUNT(*) FROM zempo_mat.log_teste").asInteger(), 1);
}

TEST_F(Unidades, ABlockThatOnlyReadsDoesNotWaitForAnotherSessionsWriter) {
    auto b = tdb.connect();
    b->setWriteLockTimeoutMs(0);
    a->startTransaction();
    insere(*a, "primeiro");
    EXPECT_NO_THROW(
        b->execute("DECLARE n NUMBER; BEGIN SELECT COUNT(*) INTO n FROM ZEMPO.LOG_ZEMPO; END;"));
    a->rollback();
}

}  // namespace
