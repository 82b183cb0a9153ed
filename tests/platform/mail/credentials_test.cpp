// The remembered mail password in the settings file: written owner-only beside the other
// settings without touching them, read back as written, removed, refused when the file could
// not hold it, and the environment variable before the file.
#include "platform/mail/credentials.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "tests/support/testdb.h"

namespace zempo::mail {
namespace {

// Reads the bytes as they are, with no line-ending conversion, so comparisons are exact. A file
// that cannot be opened gives an empty string.
std::string le(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The temporary stream is closed at the end of its statement, so the content is on file before
// chmod sets the mode. Setting it explicitly keeps the process umask out of the result.
void escreve(const std::string& path, const std::string& texto, mode_t modo = 0600) {
    std::ofstream(path, std::ios::binary) << texto;
    ::chmod(path.c_str(), modo);
}

// The mask drops the file type bits. If stat fails the zeroed struct gives 0, which matches none
// of the modes expected here.
mode_t modo(const std::string& path) {
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_mode & 0777;
}

class Credenciais : public ::testing::Test {
protected:
    Credenciais() {
        // The environment wins over the file, so a variable set in the shell that runs the tests,
        // or left by a test that stopped early, would hide what the file holds. These are the
        // companies the tests use.
        for (int empresa : {1, 2, 7})
            unsetenv(("ZEMPO_MAIL_PASSWORD_" + std::to_string(empresa)).c_str());
    }
    test::TempDir dir;
};

// Built to catch careless edits: a comment, a password key in another section, spaces around the
// equals signs, another company's password, and a section after [mail], so that a new key has to
// go into the middle of the file.
const char* const kOutros =
    "; configuração do posto\n"
    "[connection]\n"
    "user_name = COMPRADOR\n"
    "password = segredo-do-banco\n"
    "\n"
    "[mail]\n"
    "password_2 = da-outra-empresa\n"
    "\n"
    "[cep]\n"
    "host = https://cep.example\n";

TEST_F(Credenciais, ANewFileAndFolderAreOwnerOnly) {
    const std::string path = dir.file("nova/zempo.ini");
    // Neither the folder nor the file exists yet: that reads as no password, not as an error.
    EXPECT_EQ(storedPassword(path, 1), "");
    // The password holds an equals sign, a semicolon and a hash, so reading has to split at the
    // first equals sign and must not take the rest for a comment.
    rememberPassword(path, 1, "S3nh@=com;sinais#");
    EXPECT_EQ(storedPassword(path, 1), "S3nh@=com;sinais#");
    EXPECT_EQ(le(path), "[mail]\npassword_1=S3nh@=com;sinais#\n");
    EXPECT_EQ(modo(path), 0600u);
    EXPECT_EQ(modo(dir.file("nova")), 0700u);
}

TEST_F(Credenciais, RememberingAndForgettingKeepEveryOtherLine) {
    const std::string path = dir.file("zempo.ini");
    escreve(path, kOutros, 0644);
    rememberPassword(path, 1, "primeira");
    // A second call replaces the company's line; a duplicate would show in the full comparison
    // below.
    rememberPassword(path, 1, "segunda");
    EXPECT_EQ(storedPassword(path, 1), "segunda");
    EXPECT_EQ(storedPassword(path, 2), "da-outra-empresa");
    std::string esperado = kOutros;
    // The new line is expected straight after the last key of [mail], before the blank line that
    // separates the next section.
    esperado.insert(esperado.find("password_2 = da-outra-empresa\n") +
                        std::string("password_2 = da-outra-empresa\n").size(),
                    "password_1=segunda\n");
    EXPECT_EQ(le(path), esperado);
    // Whatever mode the file had, it leaves owner-only.
    EXPECT_EQ(modo(path), 0600u);

    forgetPassword(path, 1);
    EXPECT_EQ(le(path), kOutros);
    EXPECT_EQ(storedPassword(path, 1), "");
    // Forgetting a password that is not there changes nothing and raises nothing.
    forgetPassword(path, 1);
    EXPECT_EQ(le(path), kOutros);
    // No copy left beside it.
    int arquivos = 0;
    // Counts the entries in the folder, so a temporary or backup file, which could hold the
    // password, would make it more than one.
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
        (void)e;
        ++arquivos;
    }
    EXPECT_EQ(arquivos, 1);
}

TEST_F(Credenciais, AFileWithoutTheSectionGetsItAtTheEnd) {
    const std::string path = dir.file("zempo.ini");
    // The last line has no line break. It must be ended first, or the section header would be
    // glued to the user name.
    escreve(path, "[connection]\nuser_name=COMPRADOR");
    rememberPassword(path, 7, "x1");
    EXPECT_EQ(le(path), "[connection]\nuser_name=COMPRADOR\n\n[mail]\npassword_7=x1\n");
    EXPECT_EQ(storedPassword(path, 7), "x1");
}

TEST_F(Credenciais, ThePasswordsTheFileCannotHoldAreRefusedAndNothingIsWritten) {
    const std::string path = dir.file("zempo.ini");
    escreve(path, kOutros);
    // The explicit length 5 keeps the NUL and the x; without it the string would end at the NUL
    // and become the valid password "nul".
    for (const std::string& senha :
         {std::string(), std::string("a\nb"), std::string("a\rb"), std::string(" antes"),
          std::string("depois "), std::string("tab\t"), std::string("nul\0x", 5)}) {
        SCOPED_TRACE(senha);
        EXPECT_THROW(rememberPassword(path, 1, senha), std::invalid_argument);
        EXPECT_EQ(le(path), kOutros);
    }
}

TEST_F(Credenciais, TheEnvironmentComesBeforeTheFile) {
    const std::string path = dir.file("zempo.ini");
    escreve(path, kOutros);
    setenv("ZEMPO_MAIL_PASSWORD_2", "do-ambiente", 1);
    EXPECT_EQ(storedPassword(path, 2), "do-ambiente");
    // With an empty path there is no file to read, and the variable alone is enough.
    EXPECT_EQ(storedPassword("", 2), "do-ambiente");
    unsetenv("ZEMPO_MAIL_PASSWORD_2");
    EXPECT_EQ(storedPassword("", 2), "");
}

TEST_F(Credenciais, AnOversizedOrUnreadableFileIsAnError) {
    const std::string grande = dir.file("grande.ini");
    // One byte more than 1 MiB of filler plus the 7 bytes of the header line, 1048584 in all.
    // Writing must refuse it as well as reading.
    escreve(grande, "[mail]\n" + std::string(1024 * 1024 + 1, '#'));
    EXPECT_THROW(storedPassword(grande, 1), std::runtime_error);
    EXPECT_THROW(rememberPassword(grande, 1, "x"), std::runtime_error);
    const std::string pasta = dir.file("pasta.ini");
    // A directory in the file's place cannot be read even by root, which a file with its
    // permissions removed could be. Unlike a missing file, it must raise an error.
    std::filesystem::create_directory(pasta);
    EXPECT_THROW(storedPassword(pasta, 1), std::runtime_error);
}

}  // namespace
}  // namespace zempo::mail
