// The session of the database stand-in: logon, transactions, the companion file, sequences,
// session-private tables, NLS conversions and parameter parsing.
#include "platform/db/session.h"

#include <gtest/gtest.h>

#include "platform/db/error.h"
#include "platform/db/params.h"
#include "platform/db/transaction.h"
#include "tests/support/testdb.h"

using namespace zempo;
using db::Value;

namespace {

// Returns 0 when nothing was thrown, which lets a table of cases list success as code 0 beside the
// error numbers. Exceptions other than db::Error pass through.
int oraCode(const std::function<void()>& f) {
    try {
        f();
    } catch (const db::Error& e) {
        return e.code();
    }
    return 0;
}

// The user's name is matched in any case, the password exactly. An unknown user and a wrong
// password give the same error, so the answer does not tell which of the two was wrong.
TEST(SessionLogon, ChecksUserAndPassword) {
    test::TestDatabase tdb;
    struct Case {
        const char* name;
        const char* user;
        const char* password;
        int code;
    } cases[] = {
        {"right password", "usuario1", "senha1", 0},
        {"user in another case", "Usuario1", "senha1", 0},
        {"wrong password", "USUARIO1", "senha2", db::ora::LogonDenied},
        {"password in another case", "USUARIO1", "SENHA1", db::ora::LogonDenied},
        {"empty password", "USUARIO1", "", db::ora::LogonDenied},
        {"unknown user", "NINGUEM", "senha1", db::ora::LogonDenied},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The session is dropped as soon as it is made; the case asks just whether the logon
        // passes.
        EXPECT_EQ(oraCode([&] { tdb.connect(c.user, c.password); }), c.code);
    }
    auto s = tdb.connect("usuario1", "senha1");
    // Typed in lower case, reported in upper case. USER and UID in SQL have to agree with user()
    // and uid() of the session.
    EXPECT_EQ(s->user(), "USUARIO1");
    EXPECT_GT(s->uid(), 0);
    EXPECT_EQ(s->selectValue("select user from dual").asString(), "USUARIO1");
    EXPECT_EQ(s->selectValue("select uid from dual").asInteger(), s->uid());
    EXPECT_EQ(
        s->selectValue("select count(*) from all_users where username = :u", {{"u", "USUARIO2"}})
            .asInteger(),
        1);
}

TEST(SessionLogon, MissingDatabaseFileIsAConnectError) {
    test::TempDir dir;
    EXPECT_EQ(oraCode([&] {
                  // The directory is new and holds no such file. Connecting must fail instead of
                  // starting an empty database under that name.
                  db::Session::connect({dir.file("none.db"), "ZEMPO", "zempo"});
              }),
              12154);
}

TEST(SessionTransactions, AutocommitOutsideATransactionAndRollbackInside) {
    test::TestDatabase tdb;
    auto a = tdb.connect();
    // The witness: b sees what a has committed and nothing that is still pending.
    auto b = tdb.connect();
    a->execute("INSERT INTO ZEMPO.LOG_ZEMPO (USUARIO, FORM) VALUES (USER, 'auto')");
    EXPECT_EQ(b->selectValue("SELECT COUNT(*) FROM ZEMPO.LOG_ZEMPO").asInteger(), 1);

    a->startTransaction();
    EXPECT_TRUE(a->inTransaction());
    a->execute("INSERT INTO ZEMPO.LOG_ZEMPO (USUARIO, FORM) VALUES (USER, 'tx')");
    // A session reads its own pending row: the one committed above plus this one make 2, while b
    // goes back to seeing 1 after the rollback.
    EXPECT_EQ(a->selectValue("SELECT COUNT(*) FROM ZEMPO.LOG_ZEMPO").asInteger(), 2);
    a->rollback();
    EXPECT_FALSE(a->inTransaction());
    EXPECT_EQ(b->selectValue("SELECT COUNT(*) FROM ZEMPO.LOG_ZEMPO").asInteger(), 1);

    {
        // Leaving the scope without commit() is what undoes the row, so an early return or an
        // exception inside it has the same effect.
        db::Transaction tx(*a);
        a->execute("INSERT INTO ZEMPO.LOG_ZEMPO (USUARIO, FORM) VALUES (USER, 'guard')");
    }  // not committed: rolled back
    EXPECT_EQ(b->selectValue("SELECT COUNT(*) FROM ZEMPO.LOG_ZEMPO").asInteger(), 1);
    {
        db::Transaction tx(*a);
        a->execute("INSERT INTO ZEMPO.LOG_ZEMPO (USUARIO, FORM) VALUES (USER, 'guard')");
        tx.commit();
    }
    // One row from the first insert and one from the committed guard. The rows "tx" and the first
    // "guard" are gone.
    EXPECT_EQ(b->selectValue("SELECT COUNT(*) FROM ZEMPO.LOG_ZEMPO").asInteger(), 2);
}

TEST(SessionTransactions, SecondSessionWritesTheCompanionFileWhileTheFirstHoldsATransaction) {
    test::TestDatabase tdb;
    // The table is created before the sessions connect. The AUTONOMOUS mark is part of the DDL
    // text, though it looks like a plain comment, and must stay in front of it.
    db::Session::runDdl(
        tdb.file(),
        "/* AUTONOMOUS */ CREATE TABLE zempo_mat.log_teste (id NUMBER(10), texto VARCHAR2(100))");
    auto first = tdb.connect();
    auto second = tdb.connect();
    first->startTransaction();
    // From here the first session holds the write lock of the database file until its rollback.
    first->execute("INSERT INTO ZEMPO.LOG_ZEMPO (USUARIO, FORM) VALUES (USER, 'aprovacao')");
    // The second session's write must not wait for the first one's transaction.
    second->execute("INSERT INTO ZEMPO_MAT.LOG_TESTE (ID, TEXTO) VALUES (1, 'chamada registrada')");
    first->rollback();
    EXPECT_EQ(first->selectValue("SELECT COUNT(*) FROM ZEMPO.LOG_ZEMPO").asInteger(), 0);
    // The second session's row was committed by itself, outside the first one's transaction, so
    // the rollback does not take it away.
    EXPECT_EQ(first->selectValue("SELECT TEXTO FROM ZEMPO_MAT.LOG_TESTE WHERE ID = 1").asString(),
              "chamada registrada");
}

TEST(SessionSequences, ValuesAreNeverHandedOutTwice) {
    test::TestDatabase tdb;
    db::Session::runDdl(tdb.file(), "CREATE SEQUENCE zempo.sq_teste START WITH 10 INCREMENT BY 1");
    auto a = tdb.connect();
    a->startTransaction();
    const auto v1 = a->selectValue("SELECT ZEMPO.SQ_TESTE.NEXTVAL FROM DUAL").asInteger();
    EXPECT_EQ(v1, 10);
    // CURRVAL repeats the value this session drew last, 10, and draws nothing.
    EXPECT_EQ(a->selectValue("SELECT zempo.sq_teste.currval FROM DUAL").asInteger(), v1);
    // Undoes the transaction but does not give 10 back: the next draw must be higher, as in
    // Oracle, where sequences stand outside transactions.
    a->rollback();
    const auto v2 = a->selectValue("SELECT ZEMPO.SQ_TESTE.NEXTVAL FROM DUAL").asInteger();
    EXPECT_GT(v2, v1);
    // Another session (and a new one after this closes) never gets a value already drawn.
    auto b = tdb.connect();
    const auto v3 = b->selectValue("SELECT ZEMPO.SQ_TESTE.NEXTVAL FROM DUAL").asInteger();
    // Between open sessions the test asks for different values, not for an order.
    EXPECT_NE(v3, v1);
    EXPECT_NE(v3, v2);
    // Closes the session that drew v1 and v2 before the next one connects. A value kept only in
    // that session's memory would be lost here and handed out again.
    a.reset();
    auto c = tdb.connect();
    const auto v4 = c->selectValue("SELECT ZEMPO.SQ_TESTE.NEXTVAL FROM DUAL").asInteger();
    EXPECT_GT(v4, std::max(v2, v3));

    EXPECT_EQ(oraCode([&] { c->selectValue("SELECT ZEMPO.SQ_NAO_EXISTE.NEXTVAL FROM DUAL"); }),
              db::ora::SequenceNotFound);
}

TEST(SessionPrivateTables, TwoSessionsDoNotSeeEachOthersRows) {
    test::TestDatabase tdb;
    auto a = tdb.connect("USUARIO1", "senha1");
    auto b = tdb.connect("USUARIO2", "senha2");
    a->execute("INSERT INTO ZEMPO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, 100)");
    // The same key as in the other session, with another number: there is no clash, and the delete
    // below removes 200 without touching 100.
    b->execute("INSERT INTO ZEMPO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, 200)");
    b->execute("DELETE ZEMPO.CLAUSULA_IN WHERE CHAVE = 1");
    EXPECT_EQ(a->selectValue("SELECT NUMERO FROM ZEMPO.CLAUSULA_IN WHERE CHAVE = 1").asInteger(),
              100);
    // A query without rows gives a null value, not an error.
    EXPECT_TRUE(b->selectValue("SELECT NUMERO FROM ZEMPO.CLAUSULA_IN WHERE CHAVE = 1").isNull());
    // The rows never reach the database file: a new session starts empty.
    auto c = tdb.connect("USUARIO1", "senha1");
    // c logs on as the same user as a, which is still open with its row. The rows belong to the
    // session, not to the user.
    EXPECT_EQ(c->selectValue("SELECT COUNT(*) FROM ZEMPO.CLAUSULA_IN").asInteger(), 0);
}

TEST(SessionSetRole, PasswordNeverReachesTheLog) {
    test::TestDatabase tdb;
    auto s = tdb.connect();
    std::string log;
    s->setStatementLog([&](const std::string& t) { log += t + "\n"; });
    s->execute("SET ROLE ZEMPO_USER IDENTIFIED BY segredo123");
    // An ordinary statement, so that the test cannot pass on an empty log: the password must be
    // missing while this SELECT is there.
    s->execute("SELECT 1 FROM DUAL");
    EXPECT_EQ(log.find("segredo123"), std::string::npos);
    EXPECT_NE(log.find("SELECT"), std::string::npos);
}

TEST(SessionConversions, TextBoundIntoNumberAndDateColumnsFollowsTheNlsSettings) {
    test::TestDatabase tdb;
    auto s = tdb.connect();
    // All four values are bound as text and converted by the column they go into: "1234,56" has a
    // decimal comma and becomes 1234.56, and "31/12/2026" is read day first.
    s->execute(
        "INSERT INTO ZEMPO.CLAUSULA_IN (CHAVE, NUMERO, DATA, CARACTER) VALUES (:c, :n, :d, :t)",
        {{"c", "7"}, {"n", "1234,56"}, {"d", "31/12/2026"}, {"t", ""}});
    auto st = s->prepare("SELECT CHAVE, NUMERO, DATA, CARACTER FROM ZEMPO.CLAUSULA_IN");
    st->execute();
    ASSERT_TRUE(st->hasRow());
    EXPECT_EQ(st->value(0).asInteger(), 7);
    EXPECT_DOUBLE_EQ(st->value(1).asFloat(), 1234.56);
    // The column gives back a date, not the text that was bound; asString() then writes it in the
    // same day-first form.
    EXPECT_EQ(st->value(2).kind(), Value::Kind::Date);
    EXPECT_EQ(st->value(2).asString(), "31/12/2026");
    EXPECT_TRUE(st->value(3).isNull());  // "" is NULL
    // Ends the read of CLAUSULA_IN before the next statement writes to that table.
    st->reset();
    EXPECT_EQ(oraCode([&] {
                  s->execute("INSERT INTO ZEMPO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, :n)",
                             {{"n", "abc"}});
              }),
              db::ora::InvalidNumber);
}

TEST(SessionMetadata, ColumnsAreKnownForAnEmptyResult) {
    test::TestDatabase tdb;
    auto s = tdb.connect();
    // WHERE 1 = 0 leaves no row whose values could show a type, so names, types and sizes must
    // come from the statement and the declared columns.
    auto st = s->prepare(
        "SELECT CHAVE, NUMERO, DATA, CARACTER, 'x' literal FROM ZEMPO.CLAUSULA_IN WHERE 1 = 0");
    st->execute();
    EXPECT_FALSE(st->hasRow());
    ASSERT_EQ(st->columnCount(), 5);
    EXPECT_EQ(st->column(0).name, "CHAVE");
    // CHAVE and NUMERO both hold numbers but are reported differently, the first as a whole number
    // and the second as a float. Code that picks a field by type depends on this.
    EXPECT_EQ(st->column(0).type, db::DataType::LargeInt);
    EXPECT_EQ(st->column(1).type, db::DataType::Float);
    EXPECT_EQ(st->column(2).type, db::DataType::DateTime);
    EXPECT_EQ(st->column(3).type, db::DataType::String);
    EXPECT_EQ(st->column(3).size, 4000);
    // The alias was written in lower case without quotes, so it comes back in upper case, as
    // Oracle does.
    EXPECT_EQ(st->column(4).name, "LITERAL");
}

TEST(SessionRights, FlagsComeFromTheRightsTable) {
    test::TestDatabase tdb;
    {
        // The block closes the administrator's session, its row already committed, before USUARIO1
        // logs on.
        auto admin = tdb.connect();
        admin->execute(
            "INSERT INTO ZEMPO.DIREITO_USUARIO (USUARIO, NO_INSERT, NO_UPDATE, NO_DELETE) "
            "VALUES ('USUARIO1', 1, NULL, 0)");
    }
    auto s = tdb.connect("USUARIO1", "senha1");
    // The row holds 1, NULL and 0. NVL turns the NULL into 0, so the expected flags are 1, 0 and
    // 0.
    auto st = s->prepare(
        "SELECT NVL(zempo.pkg_zempo.get_NO_INSERT,0) NO_INSERT, "
        "NVL(zempo.pkg_zempo.get_NO_UPDATE,0) "
        "NO_UPDATE, NVL(zempo.pkg_zempo.get_NO_DELETE,0) NO_DELETE from DUAL");
    st->execute();
    ASSERT_TRUE(st->hasRow());
    EXPECT_EQ(st->value(0).asInteger(), 1);
    EXPECT_EQ(st->value(1).asInteger(), 0);
    EXPECT_EQ(st->value(2).asInteger(), 0);
    st->reset();
    auto other = tdb.connect("USUARIO2", "senha2");
    // A user without a row in the table has a null flag, not 0, which is why the query above wraps
    // its calls in NVL.
    EXPECT_TRUE(other->noInsert().isNull());
}

TEST(SessionCompany, SetEmpresaBlockAndGetEmpresaFunction) {
    test::TestDatabase tdb;
    auto s = tdb.connect();
    // The company is bound as the floating-point 2.0 and must come back as the whole number 2,
    // both from company() and from the function in SQL.
    s->execute("BEGIN ZEMPO.PKG_ZEMPO.SET_EMPRESA(:empresa); END;", {{"empresa", 2.0}});
    EXPECT_EQ(s->company(), 2);
    EXPECT_EQ(s->selectValue("select ZEMPO.PKG_ZEMPO.Get_Empresa EMPRESA from dual").asInteger(),
              2);
}

TEST(SessionClock, SysdateFollowsTheShiftedClock) {
    test::TestDatabase tdb;
    auto s = tdb.connect();
    const double before = s->selectValue("SELECT SYSDATE FROM DUAL").asFloat();
    // SYSDATE counts in days: 3 x 3600 = 10800 seconds, and 10800 / 86400 = 0.125. The tolerance
    // of one second covers the time that passes between the two reads.
    s->setClockOffsetSeconds(3 * 3600);
    const double after = s->selectValue("SELECT SYSDATE FROM DUAL").asFloat();
    EXPECT_NEAR(after - before, 0.125, 1.0 / 86400);
}

TEST(Parameters, ParsedAsTheOriginalComponentDoes) {
    // names[i] belongs to the marker ?i+1 in the text. A repeated name keeps its first number and
    // spelling: ":Cod" and ":COD" both become ?1, listed as "Cod". A colon inside a string or a
    // quoted identifier is left alone, but one inside a comment does count as a parameter.
    struct Case {
        const char* name;
        const char* sql;
        const char* text;
        std::vector<std::string> names;
    } cases[] = {
        {"plain",
         "select * from t where a = :a and b = :B",
         "select * from t where a = ?1 and b = ?2",
         {"a", "B"}},
        {"repeated, any case", "x = :Cod or y = :COD", "x = ?1 or y = ?1", {"Cod"}},
        {"numeric name", "where k = :1", "where k = ?1", {"1"}},
        {"quoted name", "values (:\"Valor Pauta\")", "values (?1)", {"Valor Pauta"}},
        {"doubled colon", "g_x ::= 1; v ::= :p", "g_x := 1; v := ?1", {"p"}},
        {"colon in a string", "to_char(d, 'HH24:MI') = :h", "to_char(d, 'HH24:MI') = ?1", {"h"}},
        {"inside a comment", "/* :c */ select 1", "/* ?1 */ select 1", {"c"}},
        {"assignment", "v := 1", "v := 1", {}},
        {"quoted identifier with colon", "select \"a:b\" from t", "select \"a:b\" from t", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db::ParsedSql p = db::parseParameters(c.sql);
        // In the "doubled colon" case "::=" stands for a literal ":=", while ":=" written plainly
        // is left as it is; neither adds a name.
        EXPECT_EQ(p.text, c.text);
        EXPECT_EQ(p.names, c.names);
    }
}

}  // namespace
