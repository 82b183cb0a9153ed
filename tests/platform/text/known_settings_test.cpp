// The start-up check of the settings file: every line that no reader takes, and every value
// that cannot be used, named with its file and line; a file holding a password that others may
// read; the environment variables of every setting, [connection] ones included.
#include "platform/text/known_settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/text/settings_file.h"
#include "tests/support/testdb.h"

namespace zempo::text {
namespace {

// The file with the text, owner-only unless a mode is given.
SettingsFile fileWith(const std::string& path, const std::string& text, mode_t mode = 0600) {
    {
        // The inner block closes the stream, and so writes out its buffer, before the file is read
        // back. Binary mode keeps the \r\n of a case as written, and trunc drops the text of the
        // previous case, as the tables reuse one path.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << text;
    }
    // The mode is set explicitly because the one a new file gets depends on the umask, and a file
    // that already exists keeps the mode of the case before.
    EXPECT_EQ(::chmod(path.c_str(), mode), 0);
    return readSettingsFile(path);
}

// Runs the check and words each issue in the order checkSettings returns them. The path serves
// only the wording: the check itself sees just the file already read.
std::vector<std::string> messages(const std::string& path, const SettingsFile& file,
                                  MessageLanguage language = MessageLanguage::English) {
    std::vector<std::string> out;
    for (const SettingsIssue& i : checkSettings(file))
        out.push_back(describeSettingsIssue(i, path, language));
    return out;
}

// The files here are owner-only, fileWith's default, so the warning about other readers never
// mixes with the issues a row expects.
TEST(KnownSettings, EachLineNoReaderTakesIsNamedWithItsFileAndLine) {
    test::TempDir dir;
    const std::string p = dir.file("zempo.ini");
    const struct {
        const char* name;
        std::string text;
        std::vector<std::string> expected;  // with P standing for the path
    } cases[] = {
        {"a section in the wrong case",
         "[Connection]\nuser_name=COMPRADOR\n",
         {"P:1: warning: unknown section [Connection]; its lines are ignored (did you mean "
          "[connection]?)"}},
        {"a mistyped key",
         "; the login\n[connection]\nuser_name=COMPRADOR\npasword=x\n",
         {"P:4: warning: unknown key pasword in [connection]; the line is ignored (did you mean "
          "password?)"}},
        {"a key in the wrong case",
         "[connection]\nUser_Name=COMPRADOR\n",
         {"P:2: warning: unknown key User_Name in [connection]; the line is ignored (did you "
          "mean user_name?)"}},
        {"a numbered key in the wrong case",
         "[mail]\nPassword_7=x\n",
         {"P:2: warning: unknown key Password_7 in [mail]; the line is ignored (did you mean "
          "password_7?)"}},
        {"a mistyped section",
         "[cepp]\nhost=https://cep.test\n",
         {"P:1: warning: unknown section [cepp]; its lines are ignored (did you mean [cep]?)"}},
        {"a section nothing resembles",
         "[impressora]\nmodelo=x\n",
         {"P:1: warning: unknown section [impressora]; its lines are ignored"}},
        {"a key nothing resembles",
         "[http]\nproxy=http://p\n",
         {"P:2: warning: unknown key proxy in [http]; the line is ignored"}},
        {"a line without '='",
         "[connection]\npassword senha\n",
         {"P:2: warning: the line is neither a [section] nor key=value; it is ignored"}},
        {"a section header not closed",
         "[connection\nuser_name=X\n",
         {"P:1: warning: the line is neither a [section] nor key=value; it is ignored",
          "P:2: warning: the key user_name stands before any [section]; the line is ignored"}},
        {"a key without a name",
         "[cep]\n=abc\n",
         {"P:2: warning: the line is neither a [section] nor key=value; it is ignored"}},
        {"a whole number that is none",
         "[http]\ndeadline_ms=dez\n",
         {"P:2: error: [http] deadline_ms = \"dez\" cannot be used: give a whole number from 1 "
          "to 86400000; what needs it is refused until it is mended"}},
        {"a whole number out of range",
         "[http]\r\nmax_reply_bytes = 0\r\n",
         {"P:2: error: [http] max_reply_bytes = \"0\" cannot be used: give a whole number from "
          "1 to 1073741824; what needs it is refused until it is mended"}},
        {"a decimal comma",
         "[pesagem]\nQualidadeGerada=24,5\nTipificacaoGerada=54.5\n",
         {"P:2: error: [pesagem] QualidadeGerada = \"24,5\" cannot be used: give a decimal "
          "number with a point, such as 24.5; what needs it is refused until it is mended"}},
        {"every known key, comments, blanks and empty values",
         "\xEF\xBB\xBF; comment\n# comment\n\n  [ connection ]  \r\nserver_name = /d/z.db \n"
         "user_name=X\npassword=a=b\nrole_password=r\n[http]\ndeadline_ms=\n"
         "max_reply_bytes=2048\n[cep]\nhost=h\ntoken=t\n[niceplanet]\nca_file=/c\n[mail]\n"
         "ca_file=/c\npassword_1=p\npassword_12=p\n[contratos]\nsivirafull_host=h\n"
         "safetrace_host=h\npamcard_host=h\ncargas_cliente=c\n[pesagem]\nQualidadeGerada=24\n"
         "TipificacaoGerada=54.5\n",
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> expected;
        // Only the leading P is replaced: "P:2: warning" becomes the path followed by ":2:
        // warning". Each expected message must therefore start with that one letter.
        for (std::string e : c.expected) expected.push_back(p + e.substr(1));
        // Whole lists are compared, so an extra issue or another order fails too, and the row with
        // an empty list proves that a file of known keys is silent, with its BOM, spaces around
        // names, \r\n endings and empty values.
        EXPECT_EQ(messages(p, fileWith(p, c.text)), expected);
    }
}

// The module says the same in Portuguese; nothing says the value of a line that may hold a
// password.
TEST(KnownSettings, TheModulesWordsAndNoSecretInAnyMessage) {
    test::TempDir dir;
    const std::string p = dir.file("zempo.ini");
    const SettingsFile f =
        fileWith(p,
                 "[Connection]\npassword=segredo1\n[connection]\npasword=segredo2\nsegredo3\n"
                 "[http]\ndeadline_ms=dez\n");
    const std::vector<std::string> expected = {
        p + ":1: aviso: seção [Connection] desconhecida; suas linhas são ignoradas (seria "
            "[connection]?)",
        p + ":4: aviso: chave pasword desconhecida na seção [connection]; a linha é ignorada "
            "(seria password?)",
        p + ":5: aviso: a linha não é uma [seção] nem chave=valor; ela é ignorada",
        p + ":7: erro: [http] deadline_ms = \"dez\" não pode ser usado: informe um número "
            "inteiro entre 1 e 86400000; o que depende dele é recusado até que seja corrigido",
    };
    EXPECT_EQ(messages(p, f, MessageLanguage::Portuguese), expected);
    // The three secrets share the prefix "segredo", so one search finds a leak of any of them, in
    // either language.
    for (MessageLanguage language : {MessageLanguage::English, MessageLanguage::Portuguese})
        for (const std::string& m : messages(p, f, language))
            EXPECT_EQ(m.find("segredo"), std::string::npos) << m;
}

TEST(KnownSettings, AFileWithAPasswordThatOthersMayReadIsSaid) {
    test::TempDir dir;
    const std::string p = dir.file("zempo.ini");
    // The wording is kept with mode 0644, and the loop below puts each case's own mode in its
    // place.
    const std::string said = "warning: the settings file " + p +
                             " holds a password and other users can read it (mode 0644); make it "
                             "its owner's only: chmod 600 " +
                             p;
    const struct {
        const char* name;
        std::string text;
        mode_t mode;
        // Two things together raise the warning: a read bit for the group or for others, and a
        // secret that is not empty. A password under an unknown section or a mistyped key counts
        // as well: no reader takes the line, yet the secret is still in the file for others to
        // see.
        bool warns;
    } cases[] = {
        {"a password, read by all", "[connection]\npassword=x\n", 0644, true},
        {"a password, read by the group", "[connection]\npassword=x\n", 0640, true},
        {"a password, read by others", "[connection]\npassword=x\n", 0604, true},
        {"a password, owner-only", "[connection]\npassword=x\n", 0600, false},
        {"a role password", "[connection]\nrole_password=x\n", 0644, true},
        {"a mail password", "[mail]\npassword_3=x\n", 0644, true},
        {"a service token", "[cep]\ntoken=x\n", 0644, true},
        {"a password under a mistyped section", "[Connection]\npassword=x\n", 0644, true},
        {"a mistyped password key", "[connection]\npasword=x\n", 0644, true},
        {"an empty password", "[connection]\npassword=\n", 0644, false},
        {"no password", "[connection]\nuser_name=X\n[cep]\nhost=h\n", 0644, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SettingsFile f = fileWith(p, c.text, c.mode);
        // The loop checks the wording only when the issue turns up; this flag catches a warning
        // that is absent or one that should not be there.
        bool warned = false;
        for (const SettingsIssue& i : checkSettings(f)) {
            // The rows with a mistyped section or key also produce their unknown-name issue, which
            // belongs to the table further up.
            if (i.kind != SettingsIssueKind::ReadableByOthers) continue;
            warned = true;
            std::string expected = said;
            // Writes the mode as octal digits: 0640 is 416, and 416 / 64 = 6, 416 / 8 % 8 = 4, 416
            // % 8 = 0, giving "0640".
            expected.replace(expected.find("0644"), 4,
                             "0" + std::to_string(c.mode / 64) + std::to_string(c.mode / 8 % 8) +
                                 std::to_string(c.mode % 8));
            EXPECT_EQ(describeSettingsIssue(i, p, MessageLanguage::English), expected);
        }
        EXPECT_EQ(warned, c.warns);
    }
    // The last row left a file without a password, so it is written again. The size is asserted
    // first because the next check indexes the first issue.
    const SettingsFile f = fileWith(p, "[connection]\npassword=x\n", 0644);
    ASSERT_EQ(checkSettings(f).size(), 1u);
    EXPECT_EQ(describeSettingsIssue(checkSettings(f)[0], p, MessageLanguage::Portuguese),
              "aviso: o arquivo de configuração " + p +
                  " guarda uma senha e outros usuários podem lê-lo (modo 0644); deixe-o só para "
                  "o dono: chmod 600 " +
                  p);
}

// Every setting has its ZEMPO_<SECTION>_<KEY>, [connection] as well; its older short names
// stay and come first.
TEST(KnownSettings, TheEnvironmentGivesEverySetting) {
    const char* const variables[] = {"ZEMPO_CONNECTION_PASSWORD", "ZEMPO_PASSWORD",
                                     "ZEMPO_CEP_TOKEN", "ZEMPO_HTTP_DEADLINE_MS",
                                     "ZEMPO_PESAGEM_QUALIDADEGERADA"};
    // The environment belongs to the whole process and may come filled from the shell. A leftover
    // ZEMPO_PASSWORD would break the nullopt check below, so the variables are cleared at the
    // start and again at the end, for the tests that follow.
    for (const char* v : variables) unsetenv(v);
    EXPECT_EQ(settingVariable("connection", "role_password"), "ZEMPO_CONNECTION_ROLE_PASSWORD");
    EXPECT_EQ(settingVariable("mail", "password_7"), "ZEMPO_MAIL_PASSWORD_7");
    // Upper-casing adds no separator where the key changes case: QualidadeGerada becomes
    // QUALIDADEGERADA, without an underscore inside.
    EXPECT_EQ(settingVariable("pesagem", "QualidadeGerada"), "ZEMPO_PESAGEM_QUALIDADEGERADA");

    // A variable that is not set gives nullopt, not an empty string.
    EXPECT_EQ(settingFromEnvironment("connection", "password"), std::nullopt);
    setenv("ZEMPO_CONNECTION_PASSWORD", "longa", 1);
    EXPECT_EQ(settingFromEnvironment("connection", "password"), "longa");
    // The long name is still set to "longa" here, so getting "curta" shows the order of the two
    // names and not merely that the short one is read.
    setenv("ZEMPO_PASSWORD", "curta", 1);
    EXPECT_EQ(settingFromEnvironment("connection", "password"), "curta");
    setenv("ZEMPO_CEP_TOKEN", "t", 1);
    EXPECT_EQ(settingFromEnvironment("cep", "token"), "t");

    // A number setting of the environment that cannot be used is an error as well.
    EXPECT_TRUE(checkSettingsEnvironment().empty());
    // "1,5" is no whole number, while 24.5 is a proper decimal for its setting, so exactly one
    // issue is expected. The token and passwords set above are not number settings and add none.
    setenv("ZEMPO_HTTP_DEADLINE_MS", "1,5", 1);
    setenv("ZEMPO_PESAGEM_QUALIDADEGERADA", "24.5", 1);
    const std::vector<SettingsIssue> issues = checkSettingsEnvironment();
    ASSERT_EQ(issues.size(), 1u);
    // The path argument does not show in the message: an issue from the environment names the
    // variable and the setting it stands for, with no file or line.
    EXPECT_EQ(describeSettingsIssue(issues[0], "unused", MessageLanguage::English),
              "error: ZEMPO_HTTP_DEADLINE_MS ([http] deadline_ms) = \"1,5\" cannot be used: give "
              "a whole number from 1 to 86400000; what needs it is refused until it is mended");
    for (const char* v : variables) unsetenv(v);
}

// The host and the module check the same file in one process: each issue is said once.
TEST(KnownSettings, AnIssueIsSaidOncePerProcess) {
    test::TempDir dir;
    const std::string p = dir.file("zempo.ini");
    // The file has a single issue, so one line in the first stream is the whole expected report.
    const SettingsFile f = fileWith(p, "[Connection]\nuser_name=X\n");
    std::ostringstream first, second;
    reportSettingsIssues(p, f, MessageLanguage::English, "zempo-host", first);
    // The second call differs in language and program name and still prints nothing, so neither
    // makes an issue new. The memory belongs to the reporting step: checkSettings returns the same
    // issues each time, which the tests above rely on when they check one file twice.
    reportSettingsIssues(p, f, MessageLanguage::Portuguese, "zempo", second);
    EXPECT_EQ(first.str(), "zempo-host: " + p +
                               ":1: warning: unknown section [Connection]; its lines are ignored "
                               "(did you mean [connection]?)\n");
    EXPECT_EQ(second.str(), "");
}

// The second argument is the largest value accepted, here 100, and the smallest is 1. The rows
// stand on both edges: 1 and 100 pass, 0 and 101 do not.
TEST(KnownSettings, WholeNumbers) {
    const struct {
        const char* text;
        // A leading zero does not mean octal: "0100" is 100, not 64. Signs, spaces, a fraction and
        // empty text are refused outright, and the twenty nines, beyond what 64 bits hold, give
        // nullopt as well.
        std::optional<std::uint64_t> expected;
    } cases[] = {
        {"1", 1},
        {"100", 100},
        {"0100", 100},
        {"0", std::nullopt},
        {"101", std::nullopt},
        {"-5", std::nullopt},
        {"+5", std::nullopt},
        {"1.5", std::nullopt},
        {" 5", std::nullopt},
        {"", std::nullopt},
        {"99999999999999999999", std::nullopt},
    };
    // The text is printed on failure because this table has no name column to tell its rows apart.
    for (const auto& c : cases) EXPECT_EQ(wholeNumberSetting(c.text, 100), c.expected) << c.text;
}

}  // namespace
}  // namespace zempo::text
