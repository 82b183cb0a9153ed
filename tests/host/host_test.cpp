// The host program run as a user runs it: offscreen, in a private data and settings folder.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/erp/erp.h"
#include "tests/support/testdb.h"

namespace zempo::test {
namespace {

struct HostRun {
    int status = -1;
    std::string output;  // stdout and stderr
};

class HostTest : public ::testing::Test {
protected:
    std::string data() const { return dir.path() + "/data"; }
    std::string config() const { return dir.path() + "/config"; }
    std::string settingsFile() const { return config() + "/zempo/zempo.ini"; }
    std::string defaultDb() const { return data() + "/zempo/zempo.db"; }

    // Runs the host with the arguments; the environment is this process's, with the data and
    // settings folders pointed into the test's folder and no login given by the environment
    // but the variables of env; standard input is the text input.
    HostRun host(const std::vector<std::string>& args, const std::string& input = {},
                 const std::vector<std::pair<std::string, std::string>>& env = {}) {
        int out[2], in[2];
        if (pipe(out) != 0) return {};
        if (pipe(in) != 0) return {};
        const pid_t pid = fork();
        if (pid == 0) {
            dup2(out[1], 1);
            dup2(out[1], 2);
            dup2(in[0], 0);
            close(out[0]);
            close(out[1]);
            close(in[0]);
            close(in[1]);
            setenv("QT_QPA_PLATFORM", "offscreen", 1);
            setenv("HOME", dir.path().c_str(), 1);
            setenv("XDG_DATA_HOME", data().c_str(), 1);
            setenv("XDG_CONFIG_HOME", config().c_str(), 1);
            for (const char* v : {"ZEMPO_CONFIG", "ZEMPO_SERVER_NAME", "ZEMPO_USER_NAME",
                                  "ZEMPO_PASSWORD", "ZEMPO_ROLE_PASSWORD",
                                  "ZEMPO_CONNECTION_SERVER_NAME", "ZEMPO_CONNECTION_USER_NAME",
                                  "ZEMPO_CONNECTION_PASSWORD", "ZEMPO_CONNECTION_ROLE_PASSWORD"})
                unsetenv(v);
            for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
            std::vector<char*> argv;
            argv.push_back(const_cast<char*>(ZEMPO_HOST_PATH));
            for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            execv(ZEMPO_HOST_PATH, argv.data());
            _exit(127);
        }
        close(out[1]);
        close(in[0]);
        // The input is small (a password line): it fits the pipe, so writing cannot wait on
        // the child.
        if (!input.empty() && write(in[1], input.data(), input.size()) < 0) ADD_FAILURE();
        close(in[1]);
        HostRun r;
        char buf[4096];
        for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;)
            r.output.append(buf, static_cast<size_t>(n));
        close(out[0]);
        int st = 0;
        waitpid(pid, &st, 0);
        r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
        return r;
    }

    // A database with the demo data and the user USUARIO1 (password "senha1").
    std::string demoDatabase() const {
        const std::string db = dir.file("erp.db");
        erp::CreateOptions options;
        options.demoData = true;
        options.users = {{"USUARIO1", "senha1"}};
        erp::createDatabase(db, options);
        return db;
    }

    static std::string slurp(const std::string& file) {
        std::ifstream in(file);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static bool isPng(const std::string& file) {
        const std::string bytes = slurp(file);
        return bytes.size() > 8 && bytes.compare(1, 3, "PNG") == 0;
    }

    TempDir dir;
};

TEST_F(HostTest, FirstRunCreatesTheDemoDatabaseAndCapturesTheLauncher) {
    const std::string shot = dir.file("launcher.png");
    const HostRun r = host({"--screenshot", shot});
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_TRUE(isPng(shot));
    EXPECT_TRUE(std::filesystem::exists(defaultDb()));

    // The generated password went into the settings file, readable by its owner only, and
    // nowhere else.
    const std::string settings = slurp(settingsFile());
    const size_t at = settings.find("password=");
    ASSERT_NE(at, std::string::npos) << settings;
    const std::string password = settings.substr(at + 9, settings.find('\n', at) - at - 9);
    EXPECT_GE(password.size(), 16u);
    EXPECT_EQ(r.output.find(password), std::string::npos) << r.output;
    struct stat st {};
    ASSERT_EQ(stat(settingsFile().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600);
    // So are the database and its companion: they hold password hashes and the integration log.
    for (const std::string& f : {defaultDb(), defaultDb() + "-aux"}) {
        ASSERT_EQ(stat(f.c_str(), &st), 0) << f;
        EXPECT_EQ(st.st_mode & 0777, 0600) << f;
    }

    // The user works with the demo data: a login with the stored password, both companies.
    auto s = erp::connect({defaultDb(), "COMPRADOR", password});
    EXPECT_EQ(s->selectValue("SELECT COUNT(*) FROM zempo_fis.empresa").asInteger(), 2);
    EXPECT_EQ(s->selectValue("SELECT ZEMPO.PERMISSAO_EMPRESA(2) FROM DUAL").asInteger(), 1);

    // The next run logs in with the stored password and keeps the database.
    const HostRun again = host({"--screenshot", shot, "--company", "2", "--language", "3"});
    EXPECT_EQ(again.status, 0) << again.output;
    EXPECT_EQ(again.output.find("created"), std::string::npos) << again.output;
}

TEST_F(HostTest, EachScreenOpensThroughItsEntryPoint) {
    for (const char* screen : {"OrdemCompra", "CarcacaPesagem", "Parametro"}) {
        const std::string shot = dir.file(std::string(screen) + ".png");
        const HostRun r = host({"--screen", screen, "--screenshot", shot});
        EXPECT_EQ(r.status, 0) << screen << "\n" << r.output;
        EXPECT_TRUE(isPng(shot)) << screen;
        EXPECT_NE(r.output.find(std::string("F_") + screen), std::string::npos) << r.output;
        // The offscreen platform's note about size hints is no fault: it is not printed.
        EXPECT_EQ(r.output.find("propagateSizeHints"), std::string::npos) << r.output;
    }
}

TEST_F(HostTest, AGivenLoginIsCheckedAndNeverShown) {
    const std::string db = demoDatabase();
    const std::string shot = dir.file("x.png");
    struct Case {
        const char* name;
        std::vector<std::string> args;
        int status;
        const char* says;
    } cases[] = {
        {"right password",
         {"--db", db, "--user", "usuario1", "--password", "senha1"},
         0,
         "Launcher"},
        {"wrong password",
         {"--db", db, "--user", "USUARIO1", "--password", "errada1"},
         1,
         "logon denied"},
        {"no password for an existing database",
         {"--db", db, "--user", "USUARIO1"},
         1,
         "no password"},
        {"a company the user may not work for",
         {"--db", db, "--user", "USUARIO1", "--password", "senha1", "--company", "2"},
         1,
         "company 2"},
        {"unknown option", {"--db", db, "--bogus"}, 2, "unknown option"},
        {"unknown screen", {"--db", db, "--screen", "Outra"}, 2, "unknown screen"},
        {"language 0", {"--db", db, "--language", "0"}, 2, "usage: zempo-host"},
        {"language 4", {"--db", db, "--language", "4"}, 2, "--language takes 1, 2 or 3"},
        {"language -1", {"--db", db, "--language", "-1"}, 2, "usage: zempo-host"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        args.push_back("--screenshot");
        args.push_back(shot);
        const HostRun r = host(args);
        EXPECT_EQ(r.status, c.status) << c.name << "\n" << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << c.name << "\n" << r.output;
        EXPECT_EQ(r.output.find("errada1"), std::string::npos) << c.name;
        EXPECT_EQ(r.output.find("senha1"), std::string::npos) << c.name;
    }
}

// The password need not be on the command line, where every local user sees it: standard
// input and the environment give it; the command-line option still works, with a warning.
TEST_F(HostTest, ThePasswordComesFromStandardInputOrTheEnvironment) {
    const std::string db = demoDatabase();
    const std::vector<std::string> base = {
        "--db", db, "--user", "USUARIO1", "--screenshot", dir.file("x.png")};
    auto com = [&](std::vector<std::string> extra) {
        std::vector<std::string> a = base;
        a.insert(a.end(), extra.begin(), extra.end());
        return a;
    };
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::string input;
        std::vector<std::pair<std::string, std::string>> env;
        int status;
        const char* says;
        bool warns;
    } cases[] = {
        {"standard input", com({"--password-stdin"}), "senha1\n", {}, 0, "Launcher", false},
        {"standard input without a line end",
         com({"--password-stdin"}),
         "senha1",
         {},
         0,
         "Launcher",
         false},
        {"a wrong one on standard input",
         com({"--password-stdin"}),
         "errada1\n",
         {},
         1,
         "logon denied",
         false},
        {"nothing on standard input",
         com({"--password-stdin"}),
         "",
         {},
         1,
         "no password on standard input",
         false},
        {"the environment", base, "", {{"ZEMPO_PASSWORD", "senha1"}}, 0, "Launcher", false},
        {"the command line", com({"--password", "senha1"}), "", {}, 0, "Launcher", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HostRun r = host(c.args, c.input, c.env);
        EXPECT_EQ(r.status, c.status) << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
        EXPECT_EQ(r.output.find("warning: a password on the command line") != std::string::npos,
                  c.warns)
            << r.output;
        EXPECT_EQ(r.output.find("senha1"), std::string::npos) << r.output;
        EXPECT_EQ(r.output.find("errada1"), std::string::npos) << r.output;
    }
}

TEST_F(HostTest, ANewDatabaseBesideALeftOverCompanionIsRefusedAndTheCompanionKept) {
    const std::string db = dir.file("erp.db");
    const std::string companion = "integration log of an earlier database";
    {
        std::ofstream out(db + "-aux", std::ios::binary);
        out << companion;
    }
    const HostRun r = host({"--db", db, "--password", "senha1", "--screenshot", dir.file("x.png")});
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find(db + "-aux of an earlier database"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("move it away"), std::string::npos) << r.output;
    EXPECT_FALSE(std::filesystem::exists(db));
    EXPECT_EQ(slurp(db + "-aux"), companion);
}

TEST_F(HostTest, ASettingsPathThatIsNoRegularFileIsNotReadAndTheDefaultsApply) {
    const std::string db = demoDatabase();
    const std::string fifo = dir.file("zempo.ini");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Neither waited on (a FIFO) nor read without end (/dev/zero): said, and the login comes
    // from the options and the environment.
    for (const std::string& path : {fifo, std::string("/dev/zero")}) {
        SCOPED_TRACE(path);
        const HostRun r =
            host({"--db", db, "--user", "USUARIO1", "--screenshot", dir.file("x.png")}, "",
                 {{"ZEMPO_CONFIG", path}, {"ZEMPO_PASSWORD", "senha1"}});
        EXPECT_EQ(r.status, 0) << r.output;
        EXPECT_NE(r.output.find("zempo-host: the settings file " + path +
                                " is not a regular file; it is not read and the defaults apply"),
                  std::string::npos)
            << r.output;
    }
    // A new database's generated password has nowhere to go: refused before the database is
    // made, and the FIFO stays.
    const std::string fresh = dir.file("novo.db");
    const HostRun r =
        host({"--db", fresh, "--screenshot", dir.file("x.png")}, "", {{"ZEMPO_CONFIG", fifo}});
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find("cannot store the login: the settings file " + fifo +
                            " is not a regular file"),
              std::string::npos)
        << r.output;
    EXPECT_FALSE(std::filesystem::exists(fresh));
    struct stat st {};
    ASSERT_EQ(::lstat(fifo.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

// A file named by --db that is no database is refused and left exactly as it was: its mode and
// bytes, and no companion or journal beside it.
TEST_F(HostTest, AFileThatIsNoDatabaseIsRefusedAndLeftAsItWas) {
    const std::string file = dir.file("notas.db");
    const struct {
        const char* name;
        std::string bytes;
        mode_t mode;
        const char* says;
    } cases[] = {
        {"a text", "Lote 915: 42 carcaças\n", 0644, "is not a database"},
        {"zeros", std::string(4096, '\0'), 0640, "is not a database"},
        {"shorter than a header", "SQLite", 0664, "is not a database"},
        {"empty", "", 0666, "is no file of an ERP database"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        {
            std::ofstream out(file, std::ios::binary | std::ios::trunc);
            out << c.bytes;
        }
        ASSERT_EQ(::chmod(file.c_str(), c.mode), 0);
        const HostRun r =
            host({"--db", file, "--user", "USUARIO1", "--screenshot", dir.file("x.png")}, "",
                 {{"ZEMPO_PASSWORD", "senha1"}});
        EXPECT_EQ(r.status, 1) << r.output;
        EXPECT_NE(r.output.find(file + " " + c.says), std::string::npos) << r.output;
        struct stat st {};
        ASSERT_EQ(::stat(file.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, c.mode);
        EXPECT_EQ(slurp(file), c.bytes);
        for (const char* suffix : {"-aux", "-wal", "-shm", "-journal", "-aux-wal"})
            EXPECT_FALSE(std::filesystem::exists(file + suffix)) << suffix;
    }
}

// A settings file saved with a byte-order mark: UTF-8's gives the login; a UTF-16 file is said,
// by its encoding, as not read, and the defaults apply (here: no password).
TEST_F(HostTest, ASettingsFileWithAByteOrderMark) {
    const std::string db = demoDatabase();
    const std::string text = "[connection]\r\nuser_name=USUARIO1\r\npassword=senha1\r\n";
    std::string utf16 = "\xFF\xFE";
    for (char c : text) utf16 += std::string{c, '\0'};
    const std::string ini = dir.file("zempo.ini");
    struct Case {
        const char* name;
        std::string bytes;
        int status;
        std::string says;
    } cases[] = {
        {"UTF-8", "\xEF\xBB\xBF" + text, 0, "Launcher"},
        {"UTF-16LE", utf16, 1,
         "zempo-host: the settings file " + ini +
             " is encoded in UTF-16LE, not in UTF-8; it is not read and the defaults apply"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            std::ofstream out(ini, std::ios::binary | std::ios::trunc);
            out << c.bytes;
        }
        const HostRun r =
            host({"--db", db, "--user", "USUARIO1", "--screenshot", dir.file("x.png")}, "",
                 {{"ZEMPO_CONFIG", ini}});
        EXPECT_EQ(r.status, c.status) << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
        if (c.status != 0) {
            EXPECT_NE(r.output.find("no password for USUARIO1"), std::string::npos) << r.output;
        }
        EXPECT_EQ(r.output.find("senha1"), std::string::npos) << r.output;
        EXPECT_EQ(slurp(ini), c.bytes);
    }
}

// A demo database is made only where the user meant one: the default file, whose folders are
// made, or a named file in a folder that is there. A named file in a folder that is not (a
// typing error in a shortcut) is refused, naming it, and nothing is made: no folder, no
// database, no generated password in the settings.
TEST_F(HostTest, ADemoDatabaseIsMadeOnlyWhereTheUserMeantOne) {
    const std::string shot = dir.file("x.png");
    const std::string file = dir.file("zempo.txt");
    {
        std::ofstream out(file);
        out << "not a folder\n";
    }
    const struct {
        const char* name;
        std::string db;  // empty: the default
        std::vector<std::pair<std::string, std::string>> env;
        std::string says;     // on refusal
        std::string removed;  // a folder that must not be there after
    } refused[] = {
        {"--db in a folder that does not exist",
         dir.file("plnta/dados/zempo.db"),
         {},
         "zempo-host: the database file " + dir.file("plnta/dados/zempo.db") +
             " (given by --db) does not exist, and its folder " + dir.file("plnta/dados") +
             " does not exist either; nothing was created: check the path",
         dir.file("plnta")},
        {"--db under a file",
         file + "/zempo.db",
         {},
         "its folder " + file + " is not a folder",
         ""},
        {"server_name in a folder that does not exist",
         "",
         {{"ZEMPO_SERVER_NAME", dir.file("srv/zempo.db")}},
         "the database file " + dir.file("srv/zempo.db") +
             " (server_name of the settings or ZEMPO_SERVER_NAME) does not exist",
         dir.file("srv")},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args = {"--screenshot", shot};
        if (!c.db.empty()) args.insert(args.begin(), {"--db", c.db});
        const HostRun r = host(args, "", c.env);
        EXPECT_EQ(r.status, 1) << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
        EXPECT_EQ(r.output.find("created the demo database"), std::string::npos) << r.output;
        if (!c.removed.empty()) {
            EXPECT_FALSE(std::filesystem::exists(c.removed));
        }
        EXPECT_FALSE(std::filesystem::exists(settingsFile()));
        EXPECT_FALSE(std::filesystem::exists(defaultDb()));
    }
    // A new file in a folder that is there is made, as the option says.
    const std::string beside = dir.file("novo.db");
    const HostRun made = host({"--db", beside, "--screenshot", shot});
    EXPECT_EQ(made.status, 0) << made.output;
    EXPECT_NE(made.output.find("created the demo database " + beside), std::string::npos)
        << made.output;
    EXPECT_FALSE(std::filesystem::exists(defaultDb()));
}

// A mistyped line of the settings file is named, with the file and line, before the login it
// leaves without a password; the environment's [connection] variables give the login.
TEST_F(HostTest, TheSettingsLinesNoReaderTakesAreNamedAtStartUp) {
    const std::string db = demoDatabase();
    const std::string ini = dir.file("zempo.ini");
    const std::vector<std::string> args = {"--db", db, "--screenshot", dir.file("x.png")};
    auto write = [&](const std::string& text, mode_t mode) {
        {
            std::ofstream out(ini, std::ios::trunc);
            out << text;
        }
        ASSERT_EQ(::chmod(ini.c_str(), mode), 0);
    };
    write("[Connection]\nuser_name=USUARIO1\npassword=senha1\n", 0600);
    HostRun r = host(args, "", {{"ZEMPO_CONFIG", ini}});
    EXPECT_EQ(r.status, 1) << r.output;
    const std::string section = "zempo-host: " + ini +
                                ":1: warning: unknown section [Connection]; its lines are "
                                "ignored (did you mean [connection]?)";
    const size_t said = r.output.find(section);
    EXPECT_NE(said, std::string::npos) << r.output;
    EXPECT_LT(said, r.output.find("no password for COMPRADOR")) << r.output;

    write("[connection]\nuser_name=USUARIO1\npasword=senha1\n[http]\ndeadline_ms=dez\n", 0644);
    r = host(args, "", {{"ZEMPO_CONFIG", ini}});
    EXPECT_EQ(r.status, 1) << r.output;
    for (const std::string& m :
         {ini + ":3: warning: unknown key pasword in [connection]; the line is ignored (did you "
                "mean password?)",
          ini + ":5: error: [http] deadline_ms = \"dez\" cannot be used",
          "warning: the settings file " + ini +
              " holds a password and other users can read it (mode 0644)",
          std::string("no password for USUARIO1")})
        EXPECT_NE(r.output.find(m), std::string::npos) << m << "\n" << r.output;
    EXPECT_EQ(r.output.find("senha1"), std::string::npos) << r.output;

    write("[connection]\nuser_name=USUARIO2\n", 0600);
    r = host(args, "",
             {{"ZEMPO_CONFIG", ini},
              {"ZEMPO_CONNECTION_USER_NAME", "USUARIO1"},
              {"ZEMPO_CONNECTION_PASSWORD", "senha1"}});
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(r.output.find("warning"), std::string::npos) << r.output;
}

}  // namespace
}  // namespace zempo::test
