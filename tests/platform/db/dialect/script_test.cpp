// Runs every *.test script of this folder, each against a fresh ERP database, through a real
// session: the translated statements must give Oracle's results on SQLite.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "platform/db/error.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"
#include "tests/support/locale.h"
#include "tests/support/sqlscript.h"
#include "tests/support/testdb.h"

namespace zempo {
namespace {

std::vector<std::string> scriptFiles() {
    std::vector<std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(ZEMPO_TEST_DIR))
        if (e.path().extension() == ".test") files.push_back(e.path().filename().string());
    std::sort(files.begin(), files.end());
    return files;
}

class DialectScript : public ::testing::TestWithParam<std::string> {
protected:
    static void run(const std::string& script) {
        test::TestDatabase db;
        auto session = db.connect();
        const auto failures =
            test::runSqlScript(*session, std::string(ZEMPO_TEST_DIR) + "/" + script);
        for (const auto& f : failures) ADD_FAILURE() << f;
    }
};

TEST_P(DialectScript, Runs) {
    run(GetParam());
}

// The same under the locale of the plant's desktops, whose C library reads and writes numbers
// with a decimal comma: the statements' numbers (literals, the checks written into the tables)
// must not follow it.
TEST_P(DialectScript, RunsUnderTheBrazilianLocale) {
    const test::ScopedLocale brasil;
    ASSERT_TRUE(brasil.active());
    run(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Scripts, DialectScript, ::testing::ValuesIn(scriptFiles()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string n = info.param.substr(0, info.param.size() - 5);
                             for (char& c : n)
                                 if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                             return n;
                         });

// The runner itself: a wrong expectation is reported with its line, and nothing stops the rest.
TEST(SqlScriptRunner, ReportsEachFailureWithItsLine) {
    test::TestDatabase db;
    auto session = db.connect();
    const std::string script =
        "# a comment\n"
        "query\n"
        "select 1 a, NULL b, 'x' c from dual\n"
        "----\n"
        "1\tNULL\tx\n"
        "\n"
        "query\n"
        "select 2 from dual\n"
        "----\n"
        "3\n"
        "\n"
        "statement error ORA-00942\n"
        "select 1 from dual\n"
        "\n"
        "statement error ORA-01476\n"
        "select 1 from zempo.nao_existe\n"
        "\n"
        "query rowsort\n"
        ":v = 'b'\n"
        "select :v from dual union all select 'a' from dual\n"
        "----\n"
        "a\n"
        "b\n";
    const auto failures = test::runSqlScriptText(*session, script, "inline");
    ASSERT_EQ(failures.size(), 3u);
    EXPECT_EQ(failures[0].rfind("inline:7: wrong result", 0), 0u) << failures[0];
    EXPECT_EQ(failures[1].rfind("inline:12: expected an error containing \"ORA-00942\"", 0), 0u)
        << failures[1];
    EXPECT_EQ(
        failures[2].rfind("inline:15: expected an error containing \"ORA-01476\", got: ORA-", 0),
        0u)
        << failures[2];
}

// Result metadata follows Oracle: unquoted names upper case, quoted as written, and the types the
// statement text tells even over an empty result.
TEST(DialectSession, ColumnNamesAndHints) {
    test::TestDatabase db;
    auto session = db.connect();
    auto st = session->prepare(
        "select rpad(' ',2) conector, rpad(' ',30) campo, 1 \"Código\", 1 + 1, sysdate from dual "
        "where 1 = 0");
    st->execute();
    ASSERT_EQ(st->columnCount(), 5);
    EXPECT_EQ(st->column(0).name, "CONECTOR");
    EXPECT_EQ(st->column(0).type, db::DataType::String);
    EXPECT_EQ(st->column(0).size, 2);
    EXPECT_EQ(st->column(1).size, 30);
    EXPECT_EQ(st->column(2).name, "Código");
    EXPECT_EQ(st->column(3).name, "1+1");
    EXPECT_EQ(st->column(4).name, "SYSDATE");
    EXPECT_TRUE(db::isDateType(st->column(4).type));
    EXPECT_FALSE(st->hasRow());
}

// SET ROLE runs as nothing, and its password shows in no error and no statement log.
TEST(DialectSession, SetRolePasswordStaysSecret) {
    test::TestDatabase db;
    auto session = db.connect();
    std::vector<std::string> log;
    session->setStatementLog([&](const std::string& s) { log.push_back(s); });
    EXPECT_NO_THROW(session->execute("SET ROLE ZEMPO_USER IDENTIFIED BY pw_s3cr3t"));
    EXPECT_NO_THROW(session->execute("SET ROLE ZEMPO_USER IDENTIFIED BY \"pw_s3cr3t"));
    session->execute("select 1 from dual");
    for (const auto& l : log) EXPECT_EQ(l.find("pw_s3cr3t"), std::string::npos) << l;
}

}  // namespace
}  // namespace zempo
