// The module's entry points, loaded with dlopen in a test host: start-up, DBSync and the
// session handover, the clock test of the screens, modal and modeless screens, LibExit.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <cstdlib>
#include <memory>

#include "platform/db/error.h"
#include "platform/db/session.h"
#include "platform/ui/guard.h"
#include "platform/ui/translation.h"
#include "tests/module/module_host.h"
#include "tests/support/testdb.h"

namespace zempo::test {
namespace {

// Exercises the module through its exported functions, as a host application would, with message
// and modal services that record instead of showing. A test sets the environment and the handover
// rows, loads the library, calls DBSync to lend it the host's session and then opens screens.
// LibExit comes before the unload, and after it the entry points refuse. The services, the
// translator and the environment variables belong to the whole process, so what a test changes
// there has to be put back.
class QtEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        // QApplication keeps a reference to argc and uses argv for as long as it lives, so both
        // are static.
        static int argc = 1;
        static char name[] = "test_module";
        static char* argv[] = {name, nullptr};
        m_app = std::make_unique<QApplication>(argc, argv);
    }
    // Destroys the application at the end of the run and not among the static objects at exit,
    // where Qt's own may already be gone.
    void TearDown() override { m_app.reset(); }

private:
    std::unique_ptr<QApplication> m_app;
};
// Registers during static initialisation, before the tests run. GoogleTest takes ownership of the
// environment, so it must not be deleted here; the pointer exists only to have something to
// initialise.
const auto* const kQt = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

const char* const kWarning = "Data/hora do servidor é muito diferente do computador local.";

// Connects the host but does not load the module: a test calls load() itself, after setting the
// environment or rows it wants seen at start-up.
class ModuleTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::isolateSettings();
        previousMessages = ui::setMessageService(&messages);
        previousModals = ui::setModalService(&modals);
        host = database.connect("USUARIO1", "senha1");
    }
    void TearDown() override {
        if (module) {
            // A test may have unloaded the library already. Its function pointers are not cleared
            // by that, so loaded() is what tells whether libExit can still be called.
            if (module->loaded()) module->libExit();
            module.reset();
        }
        ui::setMessageService(previousMessages);
        ui::setModalService(previousModals);
    }

    // The new library object is built before the assignment drops an old one, and dlopen returns
    // the same copy while one is open. Loops therefore reset module first, or the start-up would
    // not run again.
    void load() { module = std::make_unique<ModuleLibrary>(); }
    // Writes one session row as the ERP does: the value goes into c_value and the reading order
    // into n_value.
    void handover(const char* name, const char* value, int order) {
        host->execute(
            "INSERT INTO zempo.zempo_session (name, c_value, n_value) VALUES (:n, :v, :o)",
            {{"n", db::Value(name)}, {"v", db::Value(value)}, {"o", db::Value(order)}});
    }
    // Lends the host's session to the module. A caller that wants the error text passes its own
    // status; the others get a temporary one.
    int32_t sync(ZempoStatus* status = nullptr) {
        ZempoStatus own{};
        return module->dbSync(status ? status : &own, host.get());
    }
    // Counts all the rows left, also those whose names the module does not read.
    int64_t handoverRows() {
        return host->selectValue("SELECT COUNT(*) FROM zempo.zempo_session").asInteger();
    }

    // Declared before the session and the module, so it outlives both.
    TestDatabase database;
    std::unique_ptr<db::Session> host;
    std::unique_ptr<ModuleLibrary> module;
    RecordedMessages messages;
    RecordedModals modals;
    ui::MessageService* previousMessages = nullptr;
    ui::ModalService* previousModals = nullptr;
};

// ---------------------------------------------------------------- clock test

TEST_F(ModuleTest, ModalScreensOpenOnlyWithinThreeHoursOfTheServerClock) {
    load();
    ASSERT_EQ(sync(), ZEMPO_OK);
    // The limit itself is still accepted: 3 h are 10800 s, so an offset of 10800 opens the screen
    // and 10801 does not, in either direction.
    struct Case {
        const char* name;
        double offsetSeconds;
        bool opens;
    } cases[] = {
        {"same time", 0, true},
        {"exactly 3 h ahead", 3 * 3600, true},
        {"exactly 3 h behind", -3 * 3600, true},
        {"3 h 1 s ahead", 3 * 3600 + 1, false},
        {"3 h 1 s behind", -(3 * 3600 + 1), false},
    };
    // Filled after load(), since the function addresses exist only once the library is open.
    struct Export {
        ZempoScreenFunction fn;
        const char* form;
    } exports[] = {{module->ordemCompra, "F_OrdemCompra"},
                   {module->carcacaPesagem, "F_CarcacaPesagem"},
                   {module->parametro, "F_Parametro"}};
    for (const Export& e : exports) {
        for (const Case& c : cases) {
            messages.texts.clear();
            modals.forms.clear();
            // The shift is made on the host's session, which is the one the module reads the
            // server's time from after DBSync.
            host->setClockOffsetSeconds(c.offsetSeconds);
            ZempoStatus status{};
            // A refused screen is no failure for the host: the call returns ZEMPO_OK in both
            // cases, and only the warning tells them apart.
            EXPECT_EQ(e.fn(&status, 1), ZEMPO_OK) << status.text;
            if (c.opens) {
                EXPECT_EQ(modals.forms, QStringList{e.form}) << e.form << " " << c.name;
                EXPECT_TRUE(messages.texts.isEmpty()) << c.name;
            } else {
                EXPECT_TRUE(modals.forms.isEmpty()) << e.form << " " << c.name;
                EXPECT_EQ(messages.texts, QStringList{QString::fromUtf8(kWarning)}) << c.name;
            }
            // Shown or not, a modal screen is freed afterwards.
            EXPECT_EQ(liveWindows(e.form), 0) << e.form << " " << c.name;
        }
    }
}

TEST_F(ModuleTest, ModelessScreensIgnoreTheClockAndStayAlive) {
    load();
    ASSERT_EQ(sync(), ZEMPO_OK);
    // Far outside the three hours a modal screen would accept.
    host->setClockOffsetSeconds(10 * 3600);
    ZempoStatus status{};
    // The last argument 0 opens the screen modeless, and 1 runs it modally.
    ASSERT_EQ(module->carcacaPesagem(&status, 0), ZEMPO_OK) << status.text;
    EXPECT_TRUE(messages.texts.isEmpty());
    EXPECT_TRUE(modals.forms.isEmpty());
    EXPECT_EQ(liveWindows("F_CarcacaPesagem", true), 1);

    ASSERT_EQ(module->carcacaPesagem(&status, 0), ZEMPO_OK) << status.text;
    // A second call opens another window and does not bring the first one back.
    EXPECT_EQ(liveWindows("F_CarcacaPesagem", true), 2);

    // Closing hides a modeless screen; it lives until the module is unloaded.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "F_CarcacaPesagem") w->close();
    EXPECT_EQ(liveWindows("F_CarcacaPesagem", true), 0);
    EXPECT_EQ(liveWindows("F_CarcacaPesagem"), 2);
    module->libExit();
    // LibExit leaves these windows alive, unlike the module's shared ones; the unload below is
    // what removes them.
    EXPECT_EQ(liveWindows("F_CarcacaPesagem"), 2);
    module->unload();
    EXPECT_EQ(liveWindows("F_CarcacaPesagem"), 0);
}

// ---------------------------------------------------------------- DBSync and the handover

TEST_F(ModuleTest, LanguageOfTheHandoverRows) {
    // Text that is no integer and a missing row both give 1, while an integer is taken as it is,
    // even 7.
    struct Case {
        const char* name;
        const char* value;  // nullptr: no LANGUAGE row
        int expected;
    } cases[] = {
        {"Spanish", "2", 2},
        {"English", "3", 3},
        {"not an integer", "dois", 1},
        {"no row", nullptr, 1},
        {"outside 1 to 3 kept", "7", 7},
    };
    for (const Case& c : cases) {
        // Starts from a language other than the fallback, so that a result of 1 proves DBSync set
        // it and did not just leave the old value.
        ui::translator().setLanguage(3);
        load();
        if (c.value) handover("*BDE*LANGUAGE", c.value, 1);
        ASSERT_EQ(sync(), ZEMPO_OK) << c.name;
        // Read in the test's own code: the host and the module share one translator.
        EXPECT_EQ(ui::translator().language(), c.expected) << c.name;
        module->libExit();
        // Drops the library so that the next round loads it afresh.
        module.reset();
    }
    // The translator outlives the test, so the default language is put back for the next ones.
    ui::translator().setLanguage(1);
}

TEST_F(ModuleTest, HandoverRowsAreReadInOrderAndOnlyTheyAreDeleted) {
    load();
    // Inserted first but numbered 5, so a read in insertion order would give language 3 and not
    // the expected 2.
    handover("*BDE*LANGUAGE", "3", 5);
    handover("*BDE*LANGUAGE", "2", 1);  // first by n_value: this one counts
    handover("*BDE*USER NAME", "USUARIO1", 2);
    // A name without the *BDE* prefix is not part of the handover, so this row has to survive.
    handover("OUTRA", "fica", 3);
    ASSERT_EQ(sync(), ZEMPO_OK);
    EXPECT_EQ(ui::translator().language(), 2);
    EXPECT_EQ(handoverRows(), 1);
    EXPECT_EQ(host->selectValue("SELECT name FROM zempo.zempo_session").asString(), "OUTRA");
}

// Each DBSync consumes its rows, so a call sees only what was written since the one before, and a
// value not handed over again goes back to its default.
TEST_F(ModuleTest, ASecondDBSyncReadsOnlyNewRows) {
    load();
    handover("*BDE*LANGUAGE", "2", 1);
    ASSERT_EQ(sync(), ZEMPO_OK);
    EXPECT_EQ(ui::translator().language(), 2);
    // The first call deleted the rows: the language falls back to Portuguese.
    ASSERT_EQ(sync(), ZEMPO_OK);
    EXPECT_EQ(ui::translator().language(), 1);
    handover("*BDE*LANGUAGE", "3", 1);
    ASSERT_EQ(sync(), ZEMPO_OK);
    EXPECT_EQ(ui::translator().language(), 3);
    EXPECT_EQ(handoverRows(), 0);
    ui::translator().setLanguage(1);
}

// DBSync may raise the write-lock wait of the host's session but never lowers it here. A deadline
// of 100000 ms gives 130000, which is 30000 ms more than the outside call may take; a short or
// unreadable one leaves the default.
TEST_F(ModuleTest, TheHostsWritesWaitLongerThanAnOutsideCallMayTake) {
    struct Case {
        const char* name;
        const char* deadline;  // [http] deadline_ms; nullptr: not set
        int expected;          // the session's write-lock wait after DBSync
    } cases[] = {
        {"default deadline within the default wait", nullptr, db::kDefaultWriteLockTimeoutMs},
        {"a longer deadline raises the wait", "100000", 130000},
        {"a shorter deadline keeps the wait", "1000", db::kDefaultWriteLockTimeoutMs},
        {"a deadline set wrongly keeps the wait", "dez", db::kDefaultWriteLockTimeoutMs},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.deadline)
            setenv("ZEMPO_HTTP_DEADLINE_MS", c.deadline, 1);
        else
            unsetenv("ZEMPO_HTTP_DEADLINE_MS");
        // The same session serves all the cases, and a wait raised by one would otherwise still
        // stand in the next.
        host->setWriteLockTimeoutMs(db::kDefaultWriteLockTimeoutMs);
        // Loaded after the variable is set, so each case has a module that starts with its own
        // deadline.
        load();
        ASSERT_EQ(sync(), ZEMPO_OK);
        EXPECT_EQ(host->writeLockTimeoutMs(), c.expected);
        module->libExit();
        module.reset();
    }
    unsetenv("ZEMPO_HTTP_DEADLINE_MS");
}

TEST_F(ModuleTest, TheHostsSessionShowsItsWaitsFromDBSyncUntilLibExit) {
    load();
    EXPECT_EQ(host->lockWaitNotice(), nullptr);
    ASSERT_EQ(sync(), ZEMPO_OK);
    EXPECT_NE(host->lockWaitNotice(), nullptr);
    // A write of the host's session that waits for another session's goes through, and leaves
    // no wait cursor behind.
    auto outra = database.connect();
    // The other session's open transaction is what the host's write has to wait for.
    outra->startTransaction();
    // Both sessions run on this one thread, so nobody else could end the wait: the observer
    // commits the other transaction as soon as the host's write starts waiting.
    host->setLockWaitObserver([&] { outra->commit(); });
    host->execute("INSERT INTO ZEMPO.LOG_ZEMPO (USUARIO, FORM) VALUES (USER, 'espera')");
    // The observer refers to a local variable of this test and must not outlive it.
    host->setLockWaitObserver({});
    // Proves that the write really waited, since the observer is the only place that commits this
    // transaction.
    EXPECT_FALSE(outra->inTransaction());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    // The indicator lives in the module: it goes before the module may be unloaded.
    module->libExit();
    EXPECT_EQ(host->lockWaitNotice(), nullptr);
}

TEST_F(ModuleTest, TheHostsSessionIsUsedAsTheHostSetIt) {
    // The company and the decimal sign are set before DBSync, and the handover row names company
    // 5, so a module that applied its own values would change what is compared at the end.
    host->setCompany(2);
    host->nls().decimal = '.';
    load();
    handover("*BDE*DEFAULT COMPANY", "5", 1);
    ASSERT_EQ(sync(), ZEMPO_OK);
    ZempoStatus status{};
    ASSERT_EQ(module->parametro(&status, 1), ZEMPO_OK) << status.text;
    EXPECT_EQ(modals.forms, QStringList{"F_Parametro"});
    // No company, NLS or role statement was sent on the attached session.
    EXPECT_EQ(host->company(), 2);
    EXPECT_EQ(host->nls().decimal, '.');
}

TEST_F(ModuleTest, WithoutDBSyncTheModuleOpensItsOwnConnection) {
    // The connection comes from the environment here, and sync() is not called, so the module has
    // no session of the host to use.
    setenv("ZEMPO_SERVER_NAME", database.file().c_str(), 1);
    setenv("ZEMPO_USER_NAME", "USUARIO2", 1);
    setenv("ZEMPO_PASSWORD", "senha2", 1);
    load();
    // The after-connect step runs on this connection: without the role's password it fails,
    // and the failure reaches the host as the entry point's status.
    ZempoStatus status{};
    EXPECT_EQ(module->ordemCompra(&status, 1), ZEMPO_FAILED);
    EXPECT_NE(std::string(status.text).find("ZEMPO_USER"), std::string::npos) << status.text;
    // The failure comes before the screen is run, so no form was shown.
    EXPECT_TRUE(modals.forms.isEmpty());

    // The module stays loaded: the next call tries to connect again and finds the password now, so
    // the first failure is not final.
    setenv("ZEMPO_ROLE_PASSWORD", "papel", 1);
    EXPECT_EQ(module->ordemCompra(&status, 1), ZEMPO_OK) << status.text;
    EXPECT_EQ(modals.forms, QStringList{"F_OrdemCompra"});
    // Other tests count on no connection being configured, so the variables must not stay behind.
    unsetenv("ZEMPO_SERVER_NAME");
    unsetenv("ZEMPO_USER_NAME");
    unsetenv("ZEMPO_PASSWORD");
    unsetenv("ZEMPO_ROLE_PASSWORD");
}

// The service contracts register at load whatever the hosts of their namespaces are set to:
// a missing or blank host setting never stops the module loading.
TEST_F(ModuleTest, TheModuleLoadsWithOrWithoutTheContractsHostSettings) {
    const char* const keys[] = {"ZEMPO_CONTRATOS_SIVIRAFULL_HOST", "ZEMPO_CONTRATOS_SAFETRACE_HOST",
                                "ZEMPO_CONTRATOS_PAMCARD_HOST"};
    const std::pair<const char*, const char*> cases[] = {
        {"no setting", nullptr},
        {"blank setting", "  "},
        {"only a slash", "/"},
        {"a host", "https://servicos.example"},
    };
    for (const auto& [what, value] : cases) {
        SCOPED_TRACE(what);
        // Set or removed before load(), because the contracts register while the library is being
        // loaded.
        for (const char* k : keys)
            if (value)
                setenv(k, value, 1);
            else
                unsetenv(k);
        load();
        ASSERT_EQ(sync(), ZEMPO_OK);
        ZempoStatus status{};
        EXPECT_EQ(module->parametro(&status, 1), ZEMPO_OK) << status.text;
        module->libExit();
        module.reset();
    }
    for (const char* k : keys) unsetenv(k);
    // One entry for each of the four cases: the recorder is not cleared inside the loop, so a
    // screen that failed to open would be missing here.
    EXPECT_EQ(modals.forms,
              (QStringList{"F_Parametro", "F_Parametro", "F_Parametro", "F_Parametro"}));
}

// ---------------------------------------------------------------- failures and shut-down

TEST_F(ModuleTest, FailuresReachTheHostAsAStatus) {
    load();
    ZempoStatus status{};
    // Without a session DBSync fails, and the status carries the same code as the return value and
    // a text for the host.
    EXPECT_EQ(module->dbSync(&status, nullptr), ZEMPO_FAILED);
    EXPECT_EQ(status.code, ZEMPO_FAILED);
    EXPECT_STRNE(status.text, "");
    // No connection configured and none handed over: the screen's clock read fails.
    EXPECT_EQ(module->ordemCompra(&status, 1), ZEMPO_FAILED);
    EXPECT_STRNE(status.text, "");
    // The failed call leaves no half-built screen behind.
    EXPECT_EQ(liveWindows("F_OrdemCompra"), 0);
    // A status is optional.
    EXPECT_EQ(module->ordemCompra(nullptr, 0), ZEMPO_FAILED);
    // The status used for the failures is passed again, so this also checks that a success resets
    // its code and clears the old text.
    ASSERT_EQ(sync(&status), ZEMPO_OK);
    EXPECT_EQ(status.code, ZEMPO_OK);
    EXPECT_STREQ(status.text, "");
}

TEST_F(ModuleTest, LibExitReleasesTheGlobalsAndLeavesTheHostsSessionOpen) {
    load();
    ASSERT_EQ(sync(), ZEMPO_OK);
    ZempoStatus status{};
    ASSERT_EQ(module->ordemCompra(&status, 1), ZEMPO_OK) << status.text;
    // These shared windows exist once each while the module is in use. LibExit destroys them
    // itself, without waiting for the unload.
    for (const char* global : {"F_PesquisaGlobal", "F_PesquisaGlobal2", "F_PesquisaGlobal5",
                               "F_PesquisaGlobal5Report", "F_Erro"})
        EXPECT_EQ(liveWindows(global), 1) << global;
    module->libExit();
    for (const char* global : {"F_PesquisaGlobal", "F_PesquisaGlobal2", "F_PesquisaGlobal5",
                               "F_PesquisaGlobal5Report", "F_Erro"})
        EXPECT_EQ(liveWindows(global), 0) << global;
    // Only unloading is left: every entry point refuses.
    EXPECT_EQ(module->ordemCompra(&status, 1), ZEMPO_FAILED);
    // Not even a new DBSync brings the module back after LibExit; it has to be loaded again.
    EXPECT_EQ(sync(&status), ZEMPO_FAILED);
    // Nothing of the module is left installed in the host's application.
    EXPECT_FALSE(ui::setExceptionHandler({}));
    // The host's session was only lent.
    EXPECT_EQ(host->selectValue("SELECT 1 FROM DUAL").asInteger(), 1);
    module->libExit();  // a second call does nothing
    module->unload();
    // Asked again after the unload, to show that the session depends on nothing in the library.
    EXPECT_EQ(host->selectValue("SELECT USER FROM DUAL").asString(), "USUARIO1");
}

// The same error is thrown twice through ui::guard, before and after DBSync, so the only
// difference is the handler the module installs in between.
TEST_F(ModuleTest, AfterDBSyncAFailureInsideAScreenIsShownByTheErrorForm) {
    load();
    const db::Error failure(1, "unique constraint (X) violated");
    // Before DBSync: a plain message with the text as it came.
    ui::guard([&] { throw failure; });
    EXPECT_EQ(messages.texts, QStringList{QString::fromStdString(failure.what())});
    EXPECT_TRUE(modals.forms.isEmpty());
    messages.texts.clear();

    // From here on the error goes to the module's form, and the message recorder, cleared just
    // above, must stay empty.
    ASSERT_EQ(sync(), ZEMPO_OK);
    ui::guard([&] { throw failure; });
    EXPECT_TRUE(messages.texts.isEmpty());
    EXPECT_EQ(modals.forms, QStringList{"F_Erro"});
    // The expected wording is asked from the same database function with the same error text, so
    // the test does not depend on how that function phrases it.
    const db::Value wording = host->selectValue("select zempo.pkg_erro.mensagem_erro(:1) from dual",
                                                {{"1", db::Value(failure.what())}});
    QPlainTextEdit* memo = nullptr;
    // The form can still be found after its modal run because it is one of the shared windows that
    // live until LibExit.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "F_Erro") memo = w->findChild<QPlainTextEdit*>("Memo1");
    ASSERT_TRUE(memo);
    EXPECT_EQ(memo->toPlainText(), QString::fromStdString(wording.asString()));
}

}  // namespace
}  // namespace zempo::test
