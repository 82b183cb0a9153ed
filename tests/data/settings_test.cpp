// The module's settings, read again on every call of a service: a settings path naming a FIFO
// or a device gives the defaults at once, said once on standard error, and a good file gives
// its values with the environment taking precedence.
#include "data/settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>

#include "tests/support/testdb.h"

namespace zempo::test {
namespace {

class ModuleSettings : public ::testing::Test {
protected:
    ModuleSettings() { isolateSettings(); }
    ~ModuleSettings() override {
        isolateSettings();
        unsetenv("ZEMPO_CEP_HOST");
    }
    TempDir dir;
};

TEST_F(ModuleSettings, APathThatIsNoRegularFileGivesTheDefaultsSaidOnce) {
    const std::string fifo = dir.file("zempo.ini");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& path : {fifo, std::string("/dev/zero")}) {
        setenv("ZEMPO_CONFIG", path.c_str(), 1);
        testing::internal::CaptureStderr();
        EXPECT_EQ(settingValue("cep", "host"), "");
        EXPECT_EQ(settingValue("cep", "host"), "");
        const ConnectionSettings c = loadConnectionSettings();
        EXPECT_EQ(c.userName, "");
        const std::string said = testing::internal::GetCapturedStderr();
        const std::string message = "zempo: o arquivo de configuração " + path +
                                    " não é um arquivo comum; ele não é lido e valem os "
                                    "valores padrão\n";
        EXPECT_EQ(said, message) << path;
    }
}

TEST_F(ModuleSettings, AFileOverTheLimitGivesTheDefaults) {
    const std::string path = dir.file("zempo.ini");
    {
        std::ofstream out(path);
        out << "[cep]\nhost=https://cep.test\n" << std::string(2 * 1024 * 1024, '#') << "\n";
    }
    setenv("ZEMPO_CONFIG", path.c_str(), 1);
    testing::internal::CaptureStderr();
    EXPECT_EQ(settingValue("cep", "host"), "");
    EXPECT_NE(testing::internal::GetCapturedStderr().find("tem mais de 1024 KiB"),
              std::string::npos);
}

TEST_F(ModuleSettings, AGoodFileGivesItsValuesAndTheEnvironmentWins) {
    const std::string path = dir.file("zempo.ini");
    {
        std::ofstream out(path);
        out << "[connection]\nuser_name=COMPRADOR\nrole_password=r0le\n[cep]\nhost=https://"
               "cep.test\n";
    }
    setenv("ZEMPO_CONFIG", path.c_str(), 1);
    testing::internal::CaptureStderr();
    EXPECT_EQ(settingValue("cep", "host"), "https://cep.test");
    const ConnectionSettings c = loadConnectionSettings();
    EXPECT_EQ(c.userName, "COMPRADOR");
    EXPECT_EQ(c.rolePassword, "r0le");
    setenv("ZEMPO_CEP_HOST", "https://other.test", 1);
    EXPECT_EQ(settingValue("cep", "host"), "https://other.test");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// [connection] is given by the environment as every other section is: ZEMPO_CONNECTION_<KEY>,
// with the older short names first where both are set.
TEST_F(ModuleSettings, TheConnectionComesFromTheEnvironmentAsEverySection) {
    const std::string path = dir.file("zempo.ini");
    {
        std::ofstream out(path);
        out << "[connection]\nserver_name=/file.db\nuser_name=ARQUIVO\npassword=arquivo\n"
               "role_password=arquivo\n";
    }
    setenv("ZEMPO_CONFIG", path.c_str(), 1);
    setenv("ZEMPO_CONNECTION_SERVER_NAME", "/env.db", 1);
    setenv("ZEMPO_CONNECTION_USER_NAME", "AMBIENTE", 1);
    setenv("ZEMPO_CONNECTION_PASSWORD", "ambiente", 1);
    setenv("ZEMPO_CONNECTION_ROLE_PASSWORD", "papel", 1);
    ConnectionSettings c = loadConnectionSettings();
    EXPECT_EQ(c.serverName, "/env.db");
    EXPECT_EQ(c.userName, "AMBIENTE");
    EXPECT_EQ(c.password, "ambiente");
    EXPECT_EQ(c.rolePassword, "papel");
    setenv("ZEMPO_PASSWORD", "curta", 1);
    setenv("ZEMPO_ROLE_PASSWORD", "papel curto", 1);
    c = loadConnectionSettings();
    EXPECT_EQ(c.password, "curta");
    EXPECT_EQ(c.rolePassword, "papel curto");
    for (const char* v : {"ZEMPO_CONNECTION_SERVER_NAME", "ZEMPO_CONNECTION_USER_NAME",
                          "ZEMPO_CONNECTION_PASSWORD", "ZEMPO_CONNECTION_ROLE_PASSWORD"})
        unsetenv(v);
    c = loadConnectionSettings();
    EXPECT_EQ(c.serverName, "/file.db");
    EXPECT_EQ(c.userName, "ARQUIVO");
}

// The module's start-up names the lines that no reader takes, in its own words, with the file
// and line; a key that no reader was written for is a fault of the program, not of the file.
TEST_F(ModuleSettings, TheStartUpNamesEachLineNoReaderTakes) {
    const std::string path = dir.file("zempo.ini");
    {
        std::ofstream out(path);
        out << "[Connection]\nuser_name=X\n[http]\ndeadline_ms=dez\n";
    }
    ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
    setenv("ZEMPO_CONFIG", path.c_str(), 1);
    testing::internal::CaptureStderr();
    reportSettingsProblems();
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "zempo: " + path +
                  ":1: aviso: seção [Connection] desconhecida; suas linhas são ignoradas (seria "
                  "[connection]?)\n"
                  "zempo: " +
                  path +
                  ":4: erro: [http] deadline_ms = \"dez\" não pode ser usado: informe um "
                  "número inteiro entre 1 e 86400000; o que depende dele é recusado até que "
                  "seja corrigido\n");
    EXPECT_THROW(settingValue("cep", "hots"), std::logic_error);
}

}  // namespace
}  // namespace zempo::test
