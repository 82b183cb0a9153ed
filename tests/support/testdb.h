#pragma once
// Test fixture support: a fresh ERP database file in a temporary folder, with users, and
// sessions on it.
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/db/session.h"

namespace zempo::test {

// A temporary folder (owner-only) removed with its files when the object goes away.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return m_path; }
    std::string file(const std::string& name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

// A new ERP database (every schema, no demo data unless asked) with the users ZEMPO/zempo,
// USUARIO1/senha1 and USUARIO2/senha2. Each object has its own files, owner-only: a copy of a
// template that the product's own creation code builds once per schema, demo choice and build
// (the users' password hashes are the product's, copied, not recomputed).
class TestDatabase {
public:
    explicit TestDatabase(bool demoData = false);
    const std::string& file() const { return m_file; }
    const std::string& dir() const { return m_dir.path(); }
    // A new session with the ERP's routines installed.
    std::unique_ptr<db::Session> connect(const std::string& user = "ZEMPO",
                                         const std::string& password = "zempo") const;

private:
    TempDir m_dir;
    std::string m_file;
};

// Keeps the developer's own settings file and connection variables out of the tests.
inline void isolateSettings() {
    setenv("ZEMPO_CONFIG", "/nonexistent/zempo-test.ini", 1);
    for (const char* v :
         {"ZEMPO_SERVER_NAME", "ZEMPO_USER_NAME", "ZEMPO_PASSWORD", "ZEMPO_ROLE_PASSWORD",
          "ZEMPO_CONNECTION_SERVER_NAME", "ZEMPO_CONNECTION_USER_NAME", "ZEMPO_CONNECTION_PASSWORD",
          "ZEMPO_CONNECTION_ROLE_PASSWORD"})
        unsetenv(v);
}

}  // namespace zempo::test
