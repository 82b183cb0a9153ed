// The data module's connection: attached to a host session or opened by itself.
#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>

#include "data/Datamodule_Library.h"
#include "data/ZEMPO.h"
#include "data/grid_localizer.h"
#include "data/session_handover.h"
#include "platform/db/error.h"
#include "platform/db/query.h"
#include "platform/erp/erp.h"
#include "tests/data/fixture.h"

namespace zempo::test {
namespace {

// A data module that opens its own connection, with a hook that marks the new session so that
// the test sees what the after-connect step changed.
class OwnConnectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        isolateSettings();
        setenv("ZEMPO_ROLE_PASSWORD", "papel:secreto", 1);
        dataModule = std::make_unique<TDataModule_Library>();
        // Functions such as UsuarioBanco() take no module argument, so the global has to point at
        // the module under test.
        DataModule_Library = dataModule.get();
        // Runs at each open, ahead of the after-connect step. The values set here differ from what
        // the step should leave: company 99 is used by no test, so seeing it later would mean the
        // step did not set the company.
        dataModule->Database1.connector = [this](const db::ConnectOptions& o) {
            auto s = erp::connect(o);
            s->nls().decimal = '.';  // SET_NLS_PARAMETERS puts ',' back
            s->setCompany(99);
            s->setStatementLog([this](const std::string& t) { log.push_back(t); });
            ++opens;
            return s;
        };
    }
    void TearDown() override {
        // The global is cleared before the module goes, so it never dangles. Resetting the module
        // here also matters because its callbacks write to log and opens, which are declared after
        // it and would be destroyed first.
        DataModule_Library = nullptr;
        dataModule.reset();
        unsetenv("ZEMPO_ROLE_PASSWORD");
    }
    void useParams(const std::string& company) {
        std::vector<std::string> p = {"SERVER NAME=" + database.file(), "USER NAME=usuario1",
                                      "PASSWORD=senha1"};
        // An empty company leaves the parameter out altogether, instead of passing it with an
        // empty value.
        if (!company.empty()) p.push_back("DEFAULT COMPANY=" + company);
        dataModule->Database1.setParams(p);
    }

    TestDatabase database;
    std::unique_ptr<TDataModule_Library> dataModule;
    std::vector<std::string> log;
    int opens = 0;
};

TEST_F(OwnConnectionTest, TheFirstQueryOpensTheConnectionAndRunsTheAfterConnectStep) {
    struct Case {
        const char* company;
        // A missing company and one that is not a number both fall back to 1; "7" is taken as it
        // is.
        int64_t expected;
    } cases[] = {{"", 1}, {"7", 7}, {"abc", 1}};
    for (const Case& c : cases) {
        // Closing first makes each round open a new session, since the step runs only when a
        // connection is opened.
        dataModule->Database1.close();
        useParams(c.company);
        EXPECT_FALSE(dataModule->Database1.connected());
        EXPECT_EQ(UsuarioBanco(), "USUARIO1");  // the first query opens it
        ASSERT_TRUE(dataModule->Database1.connected());
        EXPECT_FALSE(dataModule->Database1.attached());
        db::Session& s = dataModule->Database1.session();
        EXPECT_EQ(s.company(), c.expected) << c.company;
        EXPECT_EQ(s.nls().decimal, ',');
    }
}

TEST_F(OwnConnectionTest, TheRolePasswordReachesNoLog) {
    useParams("");
    EXPECT_EQ(EmpresaAtual(), 1);
    // The log is attached inside the connector, so it also receives the statements of the
    // after-connect step, where the role password is used.
    for (const std::string& line : log) EXPECT_EQ(line.find("secreto"), std::string::npos) << line;
}

TEST_F(OwnConnectionTest, WithoutARolePasswordTheOpenFailsAndStaysClosed) {
    unsetenv("ZEMPO_ROLE_PASSWORD");
    useParams("7");
    try {
        UsuarioBanco();
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("ZEMPO_USER"), std::string::npos);
    }
    EXPECT_FALSE(dataModule->Database1.connected());
    // Configured now: the next query opens it afresh, with the whole step.
    setenv("ZEMPO_ROLE_PASSWORD", "x", 1);
    EXPECT_EQ(EmpresaAtual(), 7);
    // The failed attempt counts as well: the connector had already delivered a session when the
    // step threw, and that session was dropped.
    EXPECT_EQ(opens, 2);
}

TEST_F(OwnConnectionTest, AWrongPasswordFailsToConnect) {
    dataModule->Database1.setParams(
        {"SERVER NAME=" + database.file(), "USER NAME=USUARIO1", "PASSWORD=errada"});
    try {
        UsuarioBanco();
        FAIL();
    } catch (const db::Error& e) {
        // The database's own logon error comes through with its code, and the message must not
        // repeat the password.
        EXPECT_EQ(e.code(), db::ora::LogonDenied);
        EXPECT_EQ(std::string(e.what()).find("errada"), std::string::npos);
    }
}

TEST_F(DataModuleTest, AnAttachedSessionIsUsedUnchanged) {
    // Both values differ from what the after-connect step would set: it would put ',' back and
    // take company 5 from the parameters.
    session->nls().decimal = '.';
    session->setCompany(2);
    dataModule->Database1.setParams({"DEFAULT COMPANY=5"});
    EXPECT_EQ(EmpresaAtual(), 2);
    EXPECT_EQ(session->nls().decimal, '.');
    EXPECT_TRUE(dataModule->Database1.attached());
    // Closing only detaches: the host's session still works.
    dataModule->Database1.close();
    EXPECT_FALSE(dataModule->Database1.connected());
    EXPECT_EQ(session->selectValue("SELECT 1 FROM DUAL").asInteger(), 1);
    // Restores the state SetUp left, so TearDown finds the module attached as usual.
    dataModule->Database1.attach(session.get());
}

TEST_F(DataModuleTest, TheAliasIgnoresCase) {
    for (const char* alias : {"Data_Base", "data_base", "DATA_BASE", "Data_base"})
        EXPECT_EQ(&DatabaseByName(alias), &dataModule->Database1) << alias;
    // An unknown alias throws; there is no null result to check for.
    EXPECT_THROW(DatabaseByName("Outra"), std::runtime_error);
    db::Query q;
    setDatabaseName(q, "data_base");
    q.sql().setText("select user u from dual");
    q.open();
    EXPECT_EQ(q.fieldByName("U").asString(), "USUARIO1");
}

TEST_F(DataModuleTest, ParametersAreReplacedWholeAndReadByName) {
    EXPECT_EQ(dataModule->Database1.paramValue("SQLPASSTHRU MODE"), "SHARED AUTOCOMMIT");
    EXPECT_EQ(dataModule->Database1.paramValue("default company"), "1");
    // The value is split at the first "=", so "USER NAME=X=Y" gives the name "USER NAME" and the
    // value "X=Y". Parameters absent from the new list are gone, and reading them gives an empty
    // string.
    dataModule->Database1.setParams({"LANGUAGE=2", "USER NAME=X=Y"});
    EXPECT_EQ(dataModule->Database1.paramValue("SQLPASSTHRU MODE"), "");
    EXPECT_EQ(dataModule->Database1.paramValue("language"), "2");
    EXPECT_EQ(dataModule->Database1.paramValue("USER NAME"), "X=Y");
    EXPECT_EQ(dataModule->Database1.paramValue("PASSWORD"), "");
}

TEST_F(DataModuleTest, SetEmpresa) {
    dataModule->SetEmpresa(2);
    EXPECT_EQ(session->company(), 2);
}

TEST_F(DataModuleTest, ClosingTheConnectionClosesItsQueries) {
    db::Query q;
    setDatabaseName(q, "Data_Base");
    q.sql().setText("select 1 x from dual");
    q.open();
    dataModule->Database1.close();
    EXPECT_FALSE(q.active());
    dataModule->Database1.attach(session.get());
    // The query keeps its text and its database name through the close, so it can simply be opened
    // again once a session is attached.
    q.open();
    EXPECT_TRUE(q.active());
}

TEST_F(DataModuleTest, SessionHandoverReadsInOrderAndDeletesOnlyItsRows) {
    auto row = [&](const char* name, const char* value, int order) {
        session->execute(
            "INSERT INTO zempo.zempo_session (name, c_value, n_value) VALUES (:n, :v, :o)",
            {{"n", db::Value(name)}, {"v", db::Value(value)}, {"o", db::Value(order)}});
    };
    // The rows are inserted with the numbers 2, 3, 1, 4, so the expected list can only come from
    // sorting by n_value.
    row("*BDE*USER NAME", "USUARIO1", 2);
    row("*BDE*LANGUAGE", "2", 3);
    row("*BDE*SERVER NAME", "erp.db", 1);
    // The marker is removed wherever it occurs in the name: "*BDE*EXTRA*BDE*" becomes "EXTRA".
    row("*BDE*EXTRA*BDE*", "a=b", 4);
    row("OUTRA", "fica", 0);
    // Contains the marker, but not at the start, so it is not a parameter and must stay.
    row("x*BDE*", "fica", 5);
    const std::vector<std::string> expected = {"SERVER NAME=erp.db", "USER NAME=USUARIO1",
                                               "LANGUAGE=2", "EXTRA=a=b"};
    EXPECT_EQ(LeParametrosSessaoBDE(), expected);
    // The two rows left are "OUTRA" and "x*BDE*". Reading consumes the parameters, so a second
    // read finds none.
    EXPECT_EQ(session->selectValue("SELECT COUNT(*) FROM zempo.zempo_session").asInteger(), 2);
    EXPECT_TRUE(LeParametrosSessaoBDE().empty());
}

TEST_F(DataModuleTest, WithoutATranslationFileTheGridsKeepTheirTexts) {
    // No "traducaodevexpress.ini" beside the test program: nothing loaded, nothing reported.
    EXPECT_FALSE(dataModule->cxLocalizer.active());
    EXPECT_EQ(dataModule->cxLocalizer.text("cxSGridTotal", "Total:"), "Total:");
}

TEST(GridLocalizer, TheSecondLanguageOfTheFile) {
    TempDir dir;
    const std::string file = dir.file("traducaodevexpress.ini");
    // The temporary stream is destroyed at the end of this statement, so the file is flushed and
    // closed before it is loaded.
    std::ofstream(file)
        << "[Portuguese]\ncxSGridTotal=Total:\n[Spanish]\ncxSGridTotal=Total general:\n"
           "cxSGridNone=<Ninguno>\n[English]\ncxSGridTotal=Grand total:\n";
    GridLocalizer l;
    ASSERT_TRUE(l.loadFromFile(file));
    EXPECT_EQ(l.languages(), (std::vector<std::string>{"Portuguese", "Spanish", "English"}));
    // Indexes count from 0 in file order, so 1 is Spanish.
    l.setLanguageIndex(1);
    EXPECT_EQ(l.text("cxSGridTotal", "Total"), "Total");  // inactive until activated
    l.setActive(true);
    EXPECT_EQ(l.text("cxSGridTotal", "Total"), "Total general:");
    EXPECT_EQ(l.text("cxSGridNone", "<None>"), "<Ninguno>");
    EXPECT_EQ(l.text("cxSOutro", "Outro"), "Outro");
    // The file has three languages, so 5 is out of range and the caller's default text is used, as
    // for an unknown key.
    l.setLanguageIndex(5);
    EXPECT_EQ(l.text("cxSGridTotal", "Total"), "Total");
    EXPECT_FALSE(l.loadFromFile(dir.file("missing.ini")));
}

}  // namespace
}  // namespace zempo::test
