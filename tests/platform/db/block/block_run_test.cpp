// Blocks run on a real session: transactions and savepoints, exception handlers, loops over
// rows, SELECT INTO, routines with OUT arguments, package variables and conversions.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/db/error.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"
#include "tests/support/locale.h"
#include "tests/support/testdb.h"

using namespace zempo;
using db::Value;

namespace {

const char* kDdl = R"(
CREATE TABLE zempo.t (id NUMBER(10) PRIMARY KEY, nome VARCHAR2(20), valor NUMBER(15,2), data DATE);
CREATE TABLE zempo.log_zempo (usuario VARCHAR2(30) NOT NULL, data DATE, form VARCHAR2(60) NOT NULL,
  action VARCHAR2(30), observacao VARCHAR2(4000));
CREATE TABLE zempo.anexo (id NUMBER(10) PRIMARY KEY, conteudo BLOB);
CREATE SEQUENCE zempo.sq_t START WITH 100;
)";

const char* kGerar = "zempo_pec.pkg_lote_abate_preco.g_gerar_registros";
const char* kReplicacao = "zempo.pkg_rpl.g_replicacao";

class BlockRun : public ::testing::Test {
protected:
    void SetUp() override {
        m_file = m_dir.file("erp.db");
        db::Session::createDatabase(m_file);
        db::Session::runDdl(m_file, kDdl);
        db::Session::createUser(m_file, "TESTE", "senha");
        s = connect();
        other = connect();
    }

    std::unique_ptr<db::Session> connect() {
        return db::Session::connect({m_file, "teste", "senha"},
                                    [this](db::RoutineRegistry& r) { install(r); });
    }

    void install(db::RoutineRegistry& r) {
        r.declarePackageVariable(kGerar, 0);
        r.declarePackageVariable(kReplicacao, 0);
        r.addProcedure("zempo.pkg_rpl.enable_replication_mode", 0,
                       [this](db::Session& s, std::vector<Value>&) {
                           calls.push_back("enable");
                           s.setPackageVariable(kReplicacao, 1);
                       });
        r.addProcedure("zempo.pkg_rpl.disable_replication_mode", 0,
                       [this](db::Session& s, std::vector<Value>&) {
                           calls.push_back("disable");
                           s.setPackageVariable(kReplicacao, 0);
                       });
        // Reads the package variable the module sets before it.
        r.addProcedure("zempo_pec.pkg_lote_abate_preco.gerar_lote_abate_preco_lote", 1,
                       [this](db::Session& s, std::vector<Value>& a) {
                           calls.push_back("gerar " + a[0].asString() + " " +
                                           s.packageVariable(kGerar).asString());
                       });
        r.addProcedure("zempo.pkg_teste.dobro", 2,
                       [](db::Session&, std::vector<Value>& a) { a[1] = a[0].asFloat() * 2; },
                       {"p_valor", "p_resultado"});
        r.addFunction("zempo.pkg_teste.soma", 2, [](db::Session&, const std::vector<Value>& a) {
            return Value(a[0].asFloat() + a[1].asFloat());
        });
        // Writes a row, then refuses.
        r.addProcedure("zempo.pkg_teste.falha", 1, [](db::Session& s, std::vector<Value>& a) {
            s.execute("INSERT INTO zempo.t (id, nome) VALUES (999, 'falha')");
            db::raiseApplicationError(-20010, "Falhou: " + a[0].asString());
        });
        // A routine that runs a block with its own COMMIT.
        r.addProcedure("zempo.pkg_teste.grava_e_confirma", 1,
                       [](db::Session& s, std::vector<Value>& a) {
                           s.execute("BEGIN INSERT INTO zempo.t (id) VALUES (:id); COMMIT; END;",
                                     {{"id", a[0]}});
                       });
    }

    // Ids of zempo.t as a session sees them.
    static std::set<int64_t> ids(db::Session& on) {
        std::set<int64_t> out;
        auto st = on.prepare("SELECT id FROM zempo.t");
        st->execute();
        for (bool more = st->hasRow(); more; more = st->next())
            out.insert(st->value(0).asInteger());
        return out;
    }

    // Runs a block and returns its statement, to read the binds back.
    std::unique_ptr<db::Statement> run(const std::string& text, const db::Binds& binds = {}) {
        auto st = s->prepare(text);
        for (const auto& [name, value] : binds) st->bind(name, value);
        st->execute();
        return st;
    }

    static Value bound(const db::Statement& st, const char* name) {
        return st.boundValue(st.paramIndex(name));
    }

    int errorCode(const std::string& text, const db::Binds& binds = {},
                  std::string* message = nullptr) {
        try {
            run(text, binds);
        } catch (const db::Error& e) {
            if (message) *message = e.message();
            return e.code();
        }
        return 0;
    }

    zempo::test::TempDir m_dir;
    std::string m_file;
    std::unique_ptr<db::Session> s, other;
    std::vector<std::string> calls;
};

// ---------------------------------------------------------------- transactions

TEST_F(BlockRun, OwnCommitCommitsTheCallersTransactionAndLaterWorkStaysTransactional) {
    s->startTransaction();
    s->execute("INSERT INTO zempo.t (id) VALUES (1)");
    run("BEGIN INSERT INTO zempo.t (id) VALUES (2); COMMIT; INSERT INTO zempo.t (id) VALUES (3); "
        "END;");
    EXPECT_TRUE(s->inTransaction());
    EXPECT_EQ(ids(*other), (std::set<int64_t>{1, 2}));
    s->execute("INSERT INTO zempo.t (id) VALUES (4)");
    s->rollback();
    EXPECT_EQ(ids(*s), (std::set<int64_t>{1, 2}));

    // Outside a transaction the block is one unit that commits at its end.
    run("BEGIN INSERT INTO zempo.t (id) VALUES (5); COMMIT; INSERT INTO zempo.t (id) VALUES (6); "
        "END;");
    EXPECT_FALSE(s->inTransaction());
    EXPECT_EQ(ids(*other), (std::set<int64_t>{1, 2, 5, 6}));
}

TEST_F(BlockRun, FailingBlockUndoesOnlyItsOwnWork) {
    s->startTransaction();
    s->execute("INSERT INTO zempo.t (id) VALUES (1)");
    std::string message;
    EXPECT_EQ(
        errorCode("BEGIN INSERT INTO zempo.t (id) VALUES (2); zempo.pkg_teste.falha('x'); END;", {},
                  &message),
        20010);
    EXPECT_EQ(message, "Falhou: x");
    EXPECT_EQ(ids(*s), (std::set<int64_t>{1}));  // the routine's row is undone too
    s->commit();
    EXPECT_EQ(ids(*other), (std::set<int64_t>{1}));

    // Outside a transaction: nothing of the block is written.
    EXPECT_EQ(errorCode("BEGIN INSERT INTO zempo.t (id) VALUES (7); "
                        "INSERT INTO zempo.t (id) VALUES (7); END;"),
              db::ora::UniqueConstraint);
    EXPECT_EQ(ids(*other), (std::set<int64_t>{1}));
}

TEST_F(BlockRun, FailureAfterACommitUndoesOnlyWhatFollowedIt) {
    s->startTransaction();
    s->execute("INSERT INTO zempo.t (id) VALUES (1)");
    EXPECT_EQ(errorCode("BEGIN INSERT INTO zempo.t (id) VALUES (2); COMMIT; "
                        "INSERT INTO zempo.t (id) VALUES (3); "
                        "RAISE_APPLICATION_ERROR(-20001, 'depois do commit'); END;"),
              20001);
    EXPECT_EQ(ids(*s), (std::set<int64_t>{1, 2}));
    EXPECT_EQ(ids(*other), (std::set<int64_t>{1, 2}));
    s->rollback();

    // A routine running a block that commits, inside a block that then fails.
    EXPECT_EQ(
        errorCode("BEGIN INSERT INTO zempo.t (id) VALUES (20); "
                  "zempo.pkg_teste.grava_e_confirma(21); INSERT INTO zempo.t (id) VALUES (22); "
                  "RAISE_APPLICATION_ERROR(-20002, 'x'); END;"),
        20002);
    EXPECT_EQ(ids(*other), (std::set<int64_t>{1, 2, 20, 21}));
}

TEST_F(BlockRun, RollbackInsideABlockEndsTheTransaction) {
    s->startTransaction();
    s->execute("INSERT INTO zempo.t (id) VALUES (1)");
    run("BEGIN INSERT INTO zempo.t (id) VALUES (2); ROLLBACK; INSERT INTO zempo.t (id) VALUES (3); "
        "END;");
    EXPECT_EQ(ids(*s), (std::set<int64_t>{3}));
    s->commit();
    EXPECT_EQ(ids(*other), (std::set<int64_t>{3}));
}

TEST_F(BlockRun, AuditBlockCommitsPendingWorkAndIgnoresItsOwnFailure) {
    const std::string audit =
        "BEGIN BEGIN INSERT INTO ZEMPO.LOG_ZEMPO (USUARIO, DATA, FORM, ACTION, OBSERVACAO) VALUES "
        "(USER, sysdate, :form, :action, :log); COMMIT; EXCEPTION WHEN OTHERS THEN NULL; END; END;";
    struct Case {
        const char* name;
        Value form;
        bool committed;
    } cases[] = {
        {"insert works: the caller's pending row is committed with the log row", "TF_Teste", true},
        {"insert fails (no form): no error, nothing committed", Value(), false},
    };
    int id = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        s->startTransaction();
        s->execute("INSERT INTO zempo.t (id) VALUES (:id)", {{"id", id}});
        run(audit, {{"form", c.form}, {"action", "update"}, {"log", "Chave: 1"}});
        EXPECT_EQ(ids(*other).count(id), c.committed ? 1u : 0u);
        EXPECT_EQ(ids(*s).count(id), 1u);  // still there, pending or committed
        s->rollback();
        EXPECT_EQ(ids(*s).count(id), c.committed ? 1u : 0u);
        ++id;
    }
    auto st = other->prepare("SELECT usuario, form, action, observacao FROM zempo.log_zempo");
    st->execute();
    ASSERT_TRUE(st->hasRow());
    EXPECT_EQ(st->value(0).asString(), "TESTE");
    EXPECT_EQ(st->value(1).asString(), "TF_Teste");
    EXPECT_EQ(st->value(3).asString(), "Chave: 1");
    EXPECT_FALSE(st->next());
}

TEST_F(BlockRun, HandledFailureOfANestedBlockUndoesThatBlockOnly) {
    auto st =
        run("BEGIN INSERT INTO zempo.t (id) VALUES (10); "
            "BEGIN INSERT INTO zempo.t (id) VALUES (11); INSERT INTO zempo.t (id) VALUES (10); "
            "EXCEPTION WHEN DUP_VAL_ON_INDEX THEN :code := SQLCODE; :errm := SQLERRM; "
            "INSERT INTO zempo.t (id) VALUES (12); END; "
            "INSERT INTO zempo.t (id) VALUES (13); END;",
            {{"code", Value()}, {"errm", Value()}});
    EXPECT_EQ(ids(*other), (std::set<int64_t>{10, 12, 13}));
    EXPECT_EQ(bound(*st, "code").asInteger(), -1);
    EXPECT_EQ(bound(*st, "errm").asString().rfind("ORA-00001: ", 0), 0u);
}

TEST_F(BlockRun, ReplicationBlockDisablesAndReRaises) {
    const std::string block =
        "BEGIN zempo.pkg_rpl.enable_replication_mode; "
        "UPDATE zempo.t SET valor = 1 WHERE id = 1; UPDATE zempo.t SET id = :novo WHERE id = 3; "
        "COMMIT; zempo.pkg_rpl.disable_replication_mode; "
        "EXCEPTION WHEN OTHERS THEN zempo.pkg_rpl.disable_replication_mode; RAISE; END;";
    for (int id : {1, 2, 3}) s->execute("INSERT INTO zempo.t (id) VALUES (:id)", {{"id", id}});

    EXPECT_EQ(errorCode(block, {{"novo", 2}}), db::ora::UniqueConstraint);
    EXPECT_EQ(calls, (std::vector<std::string>{"enable", "disable"}));
    EXPECT_EQ(s->packageVariable(kReplicacao).asInteger(), 0);
    EXPECT_TRUE(other->selectValue("SELECT valor FROM zempo.t WHERE id = 1").isNull());

    calls.clear();
    run(block, {{"novo", 4}});
    EXPECT_EQ(calls, (std::vector<std::string>{"enable", "disable"}));
    EXPECT_EQ(ids(*other), (std::set<int64_t>{1, 2, 4}));
    EXPECT_EQ(other->selectValue("SELECT valor FROM zempo.t WHERE id = 1").asInteger(), 1);
}

// ---------------------------------------------------------------- exceptions

TEST_F(BlockRun, RaiseApplicationErrorAndUserExceptions) {
    struct Case {
        const char* name;
        const char* text;
        int code;
        const char* message;
    } cases[] = {
        {"application error", "BEGIN RAISE_APPLICATION_ERROR(-20001, 'Pedido já fechado'); END;",
         20001, "Pedido já fechado"},
        {"message from an expression",
         "DECLARE v NUMBER := 3; BEGIN RAISE_APPLICATION_ERROR(-20999, 'Valor: ' || v); END;",
         20999, "Valor: 3"},
        {"number out of range", "BEGIN RAISE_APPLICATION_ERROR(-1, 'x'); END;", 21000,
         "error number argument to raise_application_error of -1 is out of range"},
        {"predefined exception", "BEGIN RAISE NO_DATA_FOUND; END;", 1403, "no data found"},
        {"user exception escaping", "DECLARE e EXCEPTION; BEGIN RAISE e; END;", 6510,
         "PL/SQL: unhandled user-defined exception"},
        {"user exception handled, OTHERS not reached",
         "DECLARE e EXCEPTION; BEGIN RAISE e; EXCEPTION WHEN e THEN "
         "RAISE_APPLICATION_ERROR(-20003, SQLCODE || ' ' || SQLERRM); WHEN OTHERS THEN NULL; END;",
         20003, "1 User-Defined Exception"},
        {"re-raise keeps the original error",
         "BEGIN BEGIN RAISE_APPLICATION_ERROR(-20004, 'interno'); EXCEPTION WHEN OTHERS THEN "
         "RAISE; END; END;",
         20004, "interno"},
        {"SQLERRM of an application error",
         "BEGIN RAISE_APPLICATION_ERROR(-20005, 'a'); EXCEPTION WHEN OTHERS THEN "
         "RAISE_APPLICATION_ERROR(-20006, SQLERRM); END;",
         20006, "ORA-20005: a"},
        {"undeclared routine", "BEGIN zempo.pkg_teste.nada(1); END;", db::ora::PlsqlError,
         "PLS-00201: identifier 'ZEMPO.PKG_TESTE.NADA' must be declared"},
        {"wrong argument count", "BEGIN zempo.pkg_teste.dobro(1); END;", db::ora::PlsqlError,
         "PLS-00306"},
        {"undeclared package variable", "BEGIN zempo.pkg_x.g_nada := 1; END;", db::ora::PlsqlError,
         "PLS-00201"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string message;
        EXPECT_EQ(errorCode(c.text, {}, &message), c.code);
        EXPECT_NE(message.find(c.message), std::string::npos) << message;
    }
}

TEST_F(BlockRun, SelectInto) {
    s->execute("INSERT INTO zempo.t (id, nome, valor) VALUES (1, 'um', 1.5)");
    s->execute("INSERT INTO zempo.t (id, nome, valor) VALUES (2, 'dois', 2)");
    auto st =
        run("DECLARE v_nome zempo.t.nome%TYPE; v_valor NUMBER; BEGIN "
            "SELECT nome, valor INTO v_nome, v_valor FROM zempo.t WHERE id = :id; "
            ":r := v_nome || '=' || v_valor; :n := SQL%ROWCOUNT; END;",
            {{"id", 1}, {"r", Value()}, {"n", Value()}});
    EXPECT_EQ(bound(*st, "r").asString(), "um=1,5");
    EXPECT_EQ(bound(*st, "n").asInteger(), 1);

    std::string message;
    EXPECT_EQ(errorCode("DECLARE v NUMBER; BEGIN SELECT id INTO v FROM zempo.t WHERE id = 3; END;",
                        {}, &message),
              db::ora::NoDataFound);
    EXPECT_EQ(message, "no data found");
    EXPECT_EQ(errorCode("DECLARE v NUMBER; BEGIN SELECT id INTO v FROM zempo.t; END;"),
              db::ora::TooManyRows);
    st =
        run("DECLARE v NUMBER; BEGIN SELECT id INTO v FROM zempo.t WHERE id = 3; "
            "EXCEPTION WHEN NO_DATA_FOUND THEN :r := SQLCODE; END;",
            {{"r", Value()}});
    EXPECT_EQ(bound(*st, "r").asInteger(), 100);
}

// What a statement writes (an INSERT's columns, an UPDATE's SET targets) is named so, also
// where a local has the same name; where a value stands the local binds.
TEST_F(BlockRun, LocalsNamedLikeTheColumnsADmlWrites) {
    run("DECLARE v NUMBER := 7; valor NUMBER := 2.5; nome VARCHAR2(20) := 'sete'; BEGIN "
        "INSERT INTO zempo.t (ID, VALOR, NOME) VALUES (v, valor, nome); END;");
    {
        auto st = other->prepare("SELECT id, valor, nome FROM zempo.t");
        st->execute();
        ASSERT_TRUE(st->hasRow());
        EXPECT_EQ(st->value(0).asInteger(), 7);
        EXPECT_DOUBLE_EQ(st->value(1).asFloat(), 2.5);
        EXPECT_EQ(st->value(2).asString(), "sete");
    }
    run("DECLARE v NUMBER := 7; nome VARCHAR2(20) := 'oito'; valor NUMBER; BEGIN "
        "UPDATE zempo.t SET nome = 'n' || v, (valor, data) = (SELECT 8, NULL FROM DUAL) "
        "WHERE id = v; END;");
    EXPECT_EQ(other->selectValue("SELECT nome || ' ' || valor FROM zempo.t").asString(), "n7 8");
}

// ---------------------------------------------------------------- loops and cursors

TEST_F(BlockRun, CursorLoopsSeeTheRowsAsTheyWereWhenOpened) {
    for (int id : {1, 2, 3})
        s->execute("INSERT INTO zempo.t (id, valor) VALUES (:id, :v)",
                   {{"id", id}, {"v", id * 10}});
    auto st = run(
        "DECLARE v_soma NUMBER := 0; v_n INTEGER := 0; "
        "CURSOR c(p_min NUMBER) IS SELECT id, valor FROM zempo.t WHERE valor >= p_min ORDER BY id; "
        "BEGIN "
        "FOR r IN (SELECT id, valor FROM zempo.t WHERE valor IS NOT NULL ORDER BY id) LOOP "
        "  v_n := v_n + 1; v_soma := v_soma + r.valor; "
        "  INSERT INTO zempo.t (id, nome, valor) VALUES (zempo.sq_t.NEXTVAL, 'copia ' || r.id, "
        "r.valor); "
        "END LOOP; "
        ":soma := v_soma; :n := v_n; v_n := 0; "
        "FOR r IN c(:minimo) LOOP v_n := v_n + 1; EXIT WHEN r.id >= 100; END LOOP; "
        ":n2 := v_n; END;",
        {{"soma", Value()}, {"n", Value()}, {"minimo", 20}, {"n2", Value()}});
    EXPECT_EQ(bound(*st, "soma").asInteger(), 60);
    EXPECT_EQ(bound(*st, "n").asInteger(), 3);
    EXPECT_EQ(bound(*st, "n2").asInteger(), 3);  // 2, 3, then 100 (the copy of 1 has 10)
    EXPECT_EQ(ids(*other), (std::set<int64_t>{1, 2, 3, 100, 101, 102}));
    EXPECT_EQ(other->selectValue("SELECT nome FROM zempo.t WHERE id = 102").asString(), "copia 3");
}

TEST_F(BlockRun, LoopsExitAndReturn) {
    auto st =
        run("DECLARE s VARCHAR2(100); i INTEGER := 0; n INTEGER := 2; BEGIN "
            "FOR k IN REVERSE 1..n + 1 LOOP s := s || k; n := 10; END LOOP; "
            "LOOP i := i + 1; EXIT WHEN i >= 4; END LOOP; "
            "WHILE i < 100 LOOP i := i + 2; BEGIN IF i = 8 THEN EXIT; END IF; END; END LOOP; "
            "FOR k IN 5..1 LOOP s := 'never'; END LOOP; "
            ":s := s; :i := i; RETURN; :s := 'not reached'; END;",
            {{"s", Value()}, {"i", Value()}});
    EXPECT_EQ(bound(*st, "s").asString(), "321");
    EXPECT_EQ(bound(*st, "i").asInteger(), 8);
}

// ---------------------------------------------------------------- routines and variables

TEST_F(BlockRun, PackageVariableSetByOneBlockIsReadByARoutine) {
    s->execute("BEGIN ZEMPO_PEC.PKG_LOTE_ABATE_PRECO.g_gerar_registros ::= 1; END;");
    s->execute("BEGIN zempo_pec.pkg_lote_abate_preco.gerar_lote_abate_preco_lote(:id); END;",
               {{"id", 7}});
    other->execute("BEGIN zempo_pec.pkg_lote_abate_preco.gerar_lote_abate_preco_lote(:id); END;",
                   {{"id", 8}});
    EXPECT_EQ(calls, (std::vector<std::string>{"gerar 7 1", "gerar 8 0"}));  // per session
    auto st = run("BEGIN :v := ZEMPO_PEC.PKG_LOTE_ABATE_PRECO.G_GERAR_REGISTROS + 1; END;",
                  {{"v", Value()}});
    EXPECT_EQ(bound(*st, "v").asInteger(), 2);
}

TEST_F(BlockRun, OutArgumentsAndFunctions) {
    struct Case {
        const char* name;
        const char* text;
        double expected;
    } cases[] = {
        {"positional OUT bind", "BEGIN zempo.pkg_teste.dobro(:v, :r); END;", 42},
        {"named notation", "BEGIN zempo.pkg_teste.dobro(p_resultado => :r, p_valor => :v); END;",
         42},
        {"OUT into a local",
         "DECLARE x NUMBER; BEGIN zempo.pkg_teste.dobro(:v + 1, x); :r := x; END;", 44},
        {"function called directly", "BEGIN :r := zempo.pkg_teste.soma(:v, 2); END;", 23},
        {"function inside an SQL expression", "BEGIN :r := zempo.pkg_teste.soma(:v, 2) * 10; END;",
         230},
        {"function in a condition",
         "BEGIN IF zempo.pkg_teste.soma(:v, 1) = 22 THEN :r := 1; ELSE :r := 0; END IF; END;", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto st = run(c.text, {{"v", 21}, {"r", Value()}});
        EXPECT_DOUBLE_EQ(bound(*st, "r").asFloat(), c.expected);
    }
}

TEST_F(BlockRun, AssignmentConvertsToTheDeclaredType) {
    struct Case {
        const char* name;
        const char* decl;
        const char* value;
        const char* expected;  // text of the value, or nullptr when ORA-06502
    } cases[] = {
        {"text too long", "VARCHAR2(3)", "'abcd'", nullptr},
        {"multi-byte text fits", "VARCHAR2(3)", "'ção'", "ção"},
        {"number rounded to the scale", "NUMBER(5,2)", "2.675", "2.68"},
        {"number too large", "NUMBER(3)", "1000", nullptr},
        {"integer rounds", "INTEGER", "2.5", "3"},
        {"text to number with the session's decimal comma", "NUMBER", "'2,5'", "2.5"},
        {"number to text with the decimal comma", "VARCHAR2(10)", "0.5", ",5"},
        {"text to number fails", "NUMBER", "'abc'", nullptr},
        {"column type", "zempo.t.nome%TYPE", "rpad('x', 21, 'x')", nullptr},
        {"char is padded", "CHAR(3)", "'a'", "a  "},
        {"not null", "NUMBER NOT NULL := 1", "NULL", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text =
            std::string("DECLARE v ") + c.decl + "; BEGIN v := " + c.value + "; :r := v; END;";
        if (!c.expected) {
            EXPECT_EQ(errorCode(text, {{"r", Value()}}), db::ora::ValueError);
            continue;
        }
        auto st = run(text, {{"r", Value()}});
        EXPECT_EQ(bound(*st, "r").asString(), c.expected);
    }
    // Date arithmetic goes through SQLite as day numbers; the DATE variable makes it a date again.
    auto st =
        run("DECLARE d DATE; BEGIN d := '31/12/2024'; d := d + 1; :r := d; END;", {{"r", Value()}});
    EXPECT_EQ(bound(*st, "r").asString(), "01/01/2025");
}

// A block's decimal literals read as the SQL writes them whatever locale the process has: under
// a Brazilian desktop's, the C library's strtod stops at the point (1.5 is 1, and y 2.25).
TEST_F(BlockRun, DecimalLiteralsReadTheSameUnderTheBrazilianLocale) {
    const zempo::test::ScopedLocale brasil;
    ASSERT_TRUE(brasil.active());
    run("DECLARE x NUMBER := 1.5; y NUMBER; BEGIN y := x * 2 + 0.25; "
        "INSERT INTO zempo.t (id, valor) VALUES (1, x); "
        "INSERT INTO zempo.t (id, valor) VALUES (2, y); END;");
    auto st = s->prepare("SELECT valor FROM zempo.t ORDER BY id");
    std::vector<double> valores;
    for (st->execute(); st->hasRow(); st->next()) valores.push_back(st->value(0).asFloat());
    EXPECT_EQ(valores, (std::vector<double>{1.5, 3.25}));
    // A literal beyond a double's range is Oracle's overflow, alone or in an expression.
    std::string message;
    EXPECT_EQ(errorCode("DECLARE x NUMBER; BEGIN x := 1e400; END;", {}, &message), 1426);
    EXPECT_EQ(message, "numeric overflow");
    EXPECT_EQ(errorCode("DECLARE x NUMBER; BEGIN x := 2 * 1e400; END;"), 1426);
}

// ---------------------------------------------------------------- DML inside blocks

TEST_F(BlockRun, DmlWithSequencesPseudoColumnsBlobsAndRowCounts) {
    s->execute("INSERT INTO zempo.t (id, valor) VALUES (1, 5)");
    s->execute("INSERT INTO zempo.t (id, valor) VALUES (2, 5)");
    const db::Blob png = {0x89, 'P', 'N', 'G', 0, 1, 2};
    auto st =
        run("BEGIN "
            "INSERT INTO zempo.anexo (id, conteudo) VALUES (zempo.sq_t.NEXTVAL, :conteudo); "
            "INSERT INTO zempo.log_zempo (usuario, data, form) VALUES (USER, SYSDATE, 'F'); "
            "UPDATE zempo.t SET valor = valor + 1; :n := SQL%ROWCOUNT; "
            "DELETE zempo.t WHERE id = 1; IF SQL%FOUND THEN :apagou := 1; END IF; "
            "DELETE zempo.t WHERE id = 1; IF SQL%NOTFOUND THEN :nada := 1; END IF; END;",
            {{"conteudo", png}, {"n", Value()}, {"apagou", Value()}, {"nada", Value()}});
    EXPECT_EQ(bound(*st, "n").asInteger(), 2);
    EXPECT_EQ(bound(*st, "apagou").asInteger(), 1);
    EXPECT_EQ(bound(*st, "nada").asInteger(), 1);
    EXPECT_EQ(other->selectValue("SELECT conteudo FROM zempo.anexo WHERE id = 100").asBlob(), png);
    EXPECT_EQ(other->selectValue("SELECT usuario FROM zempo.log_zempo").asString(), "TESTE");
    EXPECT_EQ(ids(*other), (std::set<int64_t>{2}));
    EXPECT_EQ(other->selectValue("SELECT valor FROM zempo.t WHERE id = 2").asInteger(), 6);
}

}  // namespace
