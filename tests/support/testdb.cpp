#include "tests/support/testdb.h"

#include <cstdlib>
#include <filesystem>
#include <random>

#include "platform/erp/erp.h"

namespace zempo::test {

TempDir::TempDir() {
    const char* base = std::getenv("ZEMPO_TEST_TMP");
    std::filesystem::path root = base && *base ? base : std::filesystem::temp_directory_path();
    std::filesystem::create_directories(root);
    std::random_device rd;
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::filesystem::path p = root / ("zempo-" + std::to_string(rd()));
        if (std::filesystem::create_directory(p)) {
            m_path = p.string();
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary folder");
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
}

TestDatabase::TestDatabase(bool demoData) : m_file(m_dir.file("erp.db")) {
    erp::CreateOptions options;
    options.demoData = demoData;
    options.users = {{"ZEMPO", "zempo"}, {"USUARIO1", "senha1"}, {"USUARIO2", "senha2"}};
    erp::createDatabase(m_file, options);
}

std::unique_ptr<db::Session> TestDatabase::connect(const std::string& user,
                                                   const std::string& password) const {
    return erp::connect({m_file, user, password});
}

}  // namespace zempo::test
