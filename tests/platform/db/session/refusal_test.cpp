// A write the database itself refuses (a trigger, a constraint) reaches the user as the Oracle
// error that refusal is: the ERP's own reason as an application error, a violated constraint
// by its number, never as an internal error of the stand-in.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

#include "platform/db/error.h"
#include "platform/db/session.h"
#include "tests/support/testdb.h"

using namespace zempo;

namespace {

// Code 0 with an empty text means that nothing was refused. The text is what(), which starts with
// the "ORA-" number, unlike message().
struct Refused {
    int code = 0;
    std::string text;
};

template <typename F>
Refused refusalOf(F&& f) {
    try {
        f();
    } catch (const db::Error& e) {
        return {e.code(), e.what()};
    }
    return {};
}

// Goes straight to the SQLite handle, past the session's Oracle dialect. Names must therefore be
// SQLite's own: "zempo.log_zempo" in quotes is one table name with a dot in it. The function
// returns void because ASSERT_EQ needs that, and a failure here does not stop the caller.
void rawSql(db::Session& s, const std::string& sql) {
    ASSERT_EQ(sqlite3_exec(s.handle(), sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(s.handle());
}

// The value of :acao decides the outcome: "abort", "fail", "rollback" and "codigo" each fire one
// trigger of the fixture, and other values are stored. FORM is fixed to 'recusa', which is what
// rows() counts.
const char* const kInsert =
    "INSERT INTO ZEMPO.LOG_ZEMPO (USUARIO, FORM, ACTION) VALUES (USER, 'recusa', :acao)";

class Refusal : public ::testing::Test {
protected:
    // s is built from tdb, so tdb must stay declared before it. The triggers live in this test's
    // own database file.
    Refusal() : s(tdb.connect()) {
        rawSql(*s,
               "CREATE TRIGGER recusa_log BEFORE INSERT ON \"zempo.log_zempo\" "
               "WHEN NEW.ACTION = 'abort' BEGIN SELECT RAISE(ABORT, 'Lote já fechado'); END");
        // In SQLite, FAIL stops the statement without undoing what it had already changed, while
        // ABORT undoes the statement. For the user both must read the same.
        rawSql(*s,
               "CREATE TRIGGER recusa_falha BEFORE INSERT ON \"zempo.log_zempo\" "
               "WHEN NEW.ACTION = 'fail' BEGIN SELECT RAISE(FAIL, 'Parcela recusada'); END");
        // ROLLBACK ends SQLite's whole transaction from inside the statement, so the session's
        // idea of an open transaction and SQLite's part ways here.
        rawSql(*s,
               "CREATE TRIGGER recusa_tudo BEFORE INSERT ON \"zempo.log_zempo\" "
               "WHEN NEW.ACTION = 'rollback' BEGIN SELECT RAISE(ROLLBACK, 'Pesagem recusada'); "
               "END");
        rawSql(*s,
               "CREATE TRIGGER recusa_codigo BEFORE INSERT ON \"zempo.log_zempo\" "
               "WHEN NEW.ACTION = 'codigo' BEGIN "
               "SELECT RAISE(ABORT, 'ORA-20155: Romaneio sem lote'); END");
    }
    int64_t rows() {
        return s->selectValue("SELECT COUNT(*) FROM ZEMPO.LOG_ZEMPO WHERE FORM = 'recusa'")
            .asInteger();
    }

    test::TestDatabase tdb;
    std::unique_ptr<db::Session> s;
};

TEST_F(Refusal, ATriggersRefusalIsAnApplicationErrorWithItsReason) {
    struct Case {
        const char* acao;
        int code;
        const char* text;
    } cases[] = {
        {"abort", db::ora::ApplicationError, "ORA-20000: Lote já fechado"},
        {"fail", db::ora::ApplicationError, "ORA-20000: Parcela recusada"},
        {"rollback", db::ora::ApplicationError, "ORA-20000: Pesagem recusada"},
        // A trigger that gives its own application error keeps it.
        {"codigo", 20155, "ORA-20155: Romaneio sem lote"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.acao);
        // Outside a transaction, inside one, and from a block.
        const Refused direta = refusalOf([&] { s->execute(kInsert, {{"acao", c.acao}}); });
        EXPECT_EQ(direta.code, c.code);
        EXPECT_EQ(direta.text, c.text);

        // A pending row goes in first, so that the refusal meets a transaction with work in it. In
        // the "rollback" case SQLite has already ended that transaction, and the session's
        // rollback() must still pass.
        s->startTransaction();
        s->execute(kInsert, {{"acao", "antes"}});
        const Refused emTransacao = refusalOf([&] { s->execute(kInsert, {{"acao", c.acao}}); });
        EXPECT_EQ(emTransacao.text, c.text);
        s->rollback();

        const Refused bloco = refusalOf([&] {
            // The insert's own :acao becomes a parameter of the block, so the same bind serves.
            s->execute(std::string("BEGIN ") + kInsert + "; END;", {{"acao", c.acao}});
        });
        EXPECT_EQ(bloco.text, c.text);
        // None of the three ways leaves a row, and "antes" went with the rollback.
        EXPECT_EQ(rows(), 0);
    }
}

TEST_F(Refusal, ABlockHandlerSeesTheRefusalsCodeAndReason) {
    // The handler's insert carries the action '-20000', which fires no trigger, so the block ends
    // normally and the row is kept. SQLCODE is negative, as in Oracle, whereas Error::code() is
    // positive (20155 for "codigo").
    s->execute(
        "DECLARE v_msg VARCHAR2(200); BEGIN "
        "INSERT INTO ZEMPO.LOG_ZEMPO (USUARIO, FORM, ACTION) VALUES (USER, 'recusa', 'abort'); "
        "EXCEPTION WHEN OTHERS THEN "
        "INSERT INTO ZEMPO.LOG_ZEMPO (USUARIO, FORM, ACTION, OBSERVACAO) "
        "VALUES (USER, 'tratada', TO_CHAR(SQLCODE), SQLERRM); END;");
    EXPECT_EQ(s->selectValue("SELECT ACTION || ' ' || OBSERVACAO FROM ZEMPO.LOG_ZEMPO "
                             "WHERE FORM = 'tratada'")
                  .asString(),
              "-20000 ORA-20000: Lote já fechado");
}

// RAISE(ROLLBACK) undoes the caller's whole transaction: what the caller writes after it must
// not be committed without what went before.
TEST_F(Refusal, ATriggerThatRollsBackLeavesNothingForTheCallersCommit) {
    s->startTransaction();
    s->execute(kInsert, {{"acao", "antes"}});
    EXPECT_EQ(refusalOf([&] {
                  s->execute(kInsert, {{"acao", "rollback"}});
              }).code,
              db::ora::ApplicationError);
    // Accepted without an error, though the trigger has already undone "antes". The refusal is
    // kept for commit(), which repeats the trigger's reason and stores neither row.
    s->execute(kInsert, {{"acao", "depois"}});
    const Refused commit = refusalOf([&] { s->commit(); });
    EXPECT_EQ(commit.text, "ORA-20000: Pesagem recusada");
    EXPECT_FALSE(s->inTransaction());
    EXPECT_EQ(rows(), 0);
    // The session goes on as usual.
    s->execute(kInsert, {{"acao", "outra"}});
    // Just "outra" counts, written outside a transaction after the refused commit closed the old
    // one.
    EXPECT_EQ(rows(), 1);
}

TEST_F(Refusal, ConstraintsKeepTheirOwnErrors) {
    // No trigger matches "unica", so the second insert can be refused by this index alone.
    rawSql(*s, "CREATE UNIQUE INDEX ix_recusa ON \"zempo.log_zempo\" (ACTION)");
    s->execute(kInsert, {{"acao", "unica"}});
    EXPECT_EQ(refusalOf([&] {
                  s->execute(kInsert, {{"acao", "unica"}});
              }).code,
              db::ora::UniqueConstraint);
}

}  // namespace
