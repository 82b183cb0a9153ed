// Package ZEMPO of the stand-in ERP, called the way the module calls it: functions from SELECT,
// procedures from anonymous blocks.
#include <gtest/gtest.h>

#include "platform/db/error.h"
#include "platform/erp/erp.h"
#include "tests/support/testdb.h"

using namespace zempo;
using db::Value;

namespace {

// Gives each test its own TestDatabase and session, so rows, package state and conversion settings
// left by one test don't reach the next.
class PkgZempo : public ::testing::Test {
protected:
    test::TestDatabase tdb;
    // Must stay below tdb: members are built in declaration order, so the database exists before
    // connect() runs, and the session is destroyed before it.
    std::unique_ptr<db::Session> s = tdb.connect();
};

// Runs the function through a bind. Twelve digits are padded on the left to fourteen, so
// 345678000195 is formatted as 00345678000195; text already punctuated comes back the same, and
// the empty string gives NULL, as Oracle treats it.
TEST_F(PkgZempo, FormataCnpj) {
    struct Case {
        const char* in;
        const char* out;  // nullptr: NULL
    } cases[] = {
        {"12345678000195", "12.345.678/0001-95"}, {"12.345.678/0001-95", "12.345.678/0001-95"},
        {"345678000195", "00.345.678/0001-95"},   {"", nullptr},
        {"123456789012345", "123456789012345"},  // not a CNPJ: left as it is
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        Value v = s->selectValue("SELECT ZEMPO.FORMATA_CNPJ(:c) FROM DUAL", {{"c", c.in}});
        if (c.out)
            EXPECT_EQ(v.asString(), c.out);
        else
            EXPECT_TRUE(v.isNull());
    }
}

// An application error loses both its ORA-20001 prefix and the ORA-06512 stack line after it.
// Known codes become a sentence for the user, and whatever is not recognised comes back unchanged,
// so no message is lost.
TEST_F(PkgZempo, MensagemErroGivesTheUserWording) {
    struct Case {
        const char* name;
        const char* in;
        const char* out;
    } cases[] = {
        {"application error keeps its text",
         "ORA-20001: Ordem de compra já aprovada.\nORA-06512: at line 1",
         "Ordem de compra já aprovada."},
        {"unique key", "ORA-00001: unique constraint violated",
         "Registro já cadastrado: a chave informada já existe."},
        {"child rows", "ORA-02292: integrity constraint violated",
         "Registro possui dependentes e não pode ser excluído."},
        {"another session's writer",
         "ORA-00054: resource busy and acquire with NOWAIT specified or timeout expired",
         "Outro usuário está gravando no banco de dados. Aguarde alguns instantes e tente "
         "novamente."},
        {"a number that does not read", "ORA-01722: invalid number", "Número inválido."},
        {"a date that does not read", "ORA-01843: not a valid month", "Data Inválida!"},
        {"a day past the month's last",
         "ORA-01847: day of month must be between 1 and last day of month", "Data Inválida!"},
        {"unknown code returned as it came", "ORA-01476: divisor is equal to zero",
         "ORA-01476: divisor is equal to zero"},
        {"plain text returned as it came", "Erro ao comunicar com o WebHooks",
         "Erro ao comunicar com o WebHooks"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(s->selectValue("select zempo.pkg_erro.mensagem_erro(:1) mensagem from dual",
                                 {{"1", c.in}})
                      .asString(),
                  c.out);
    }
}

TEST_F(PkgZempo, PermissaoEmpresaFollowsTheGrants) {
    s->execute("INSERT INTO ZEMPO.PERMISSAO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES ('ZEMPO', 1)");
    EXPECT_EQ(s->selectValue("SELECT ZEMPO.PERMISSAO_EMPRESA(1) FROM DUAL").asInteger(), 1);
    EXPECT_EQ(s->selectValue("SELECT ZEMPO.PERMISSAO_EMPRESA(2) FROM DUAL").asInteger(), 0);
    // A NULL company gives 0 and not NULL, so a caller can test the result as a plain number.
    EXPECT_EQ(s->selectValue("SELECT ZEMPO.PERMISSAO_EMPRESA(NULL) FROM DUAL").asInteger(), 0);
}

// The mode is a counter, not a switch: enabling twice gives 2. Three disables are one more than
// the enables, and the value must stop at 0 instead of reaching -1, or the next enable would not
// turn the mode on.
TEST_F(PkgZempo, ReplicationModeIsBalanced) {
    const char* flag = "zempo.pkg_rpl.g_replication_mode";
    // Two separate calls, so the count also has to survive in the session from one block to the
    // next.
    s->execute("BEGIN zempo.pkg_rpl.enable_replication_mode; END;");
    s->execute("BEGIN zempo.pkg_rpl.enable_replication_mode; END;");
    EXPECT_EQ(s->packageVariable(flag).asInteger(), 2);
    s->execute(
        "BEGIN zempo.pkg_rpl.disable_replication_mode; zempo.pkg_rpl.disable_replication_mode; "
        "zempo.pkg_rpl.disable_replication_mode; END;");
    EXPECT_EQ(s->packageVariable(flag).asInteger(), 0);
}

TEST_F(PkgZempo, SetNlsParametersSetsBrazilianConversions) {
    // Starts from the other separator, so the comma found below can only come from the procedure.
    s->nls().decimal = '.';
    s->execute("BEGIN ZEMPO.SET_NLS_PARAMETERS; END;");
    EXPECT_EQ(s->nls().decimal, ',');
    // G and D in the mask take the session's separators, FM drops the padding and the zeros after
    // D force two decimals: 1234.5 becomes 1.234,50.
    EXPECT_EQ(s->selectValue("SELECT TO_CHAR(1234.5, 'FM99G999G990D00') FROM DUAL").asString(),
              "1.234,50");
}

TEST_F(PkgZempo, SetEmpresaRefusesNull) {
    try {
        s->execute("BEGIN ZEMPO.PKG_ZEMPO.SET_EMPRESA(:empresa); END;", {{"empresa", Value()}});
        // Reached only when the call raised nothing; without it the test would pass with no error
        // at all.
        FAIL() << "no error";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.code(), 20001);
    }
}

TEST(ErpScript, RunsStatementsAndBlocks) {
    test::TestDatabase tdb;
    auto s = tdb.connect();
    // Semicolons inside a quoted text, a comment and a block must not split the script. The slash
    // ends the block, and the last statement runs although nothing terminates it.
    erp::runScript(
        *s,
        "INSERT INTO ZEMPO.LOG_ZEMPO (USUARIO, FORM) VALUES ('A', 'x; y');\n"
        "-- a comment; with a semicolon\n"
        "BEGIN\n  INSERT INTO ZEMPO.LOG_ZEMPO (USUARIO, FORM) VALUES ('B', 'z');\nEND;\n/\n"
        "INSERT INTO ZEMPO.LOG_ZEMPO (USUARIO, FORM) VALUES ('C', 'w')");
    EXPECT_EQ(s->selectValue("SELECT COUNT(*) FROM ZEMPO.LOG_ZEMPO").asInteger(), 3);
    // The count alone would not show a text cut at its semicolon, so the stored value is read back
    // too.
    EXPECT_EQ(s->selectValue("SELECT FORM FROM ZEMPO.LOG_ZEMPO WHERE USUARIO = 'A'").asString(),
              "x; y");
}

}  // namespace
