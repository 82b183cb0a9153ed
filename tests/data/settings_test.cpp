// The module's settings, read again on every call of a service: a settings path naming a FIFO
// or a device gives the defaults at once, said once on standard error, and a good file gives
// its values with the environment taking precedence.
#include "data/settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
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

}  // namespace
}  // namespace zempo::test
