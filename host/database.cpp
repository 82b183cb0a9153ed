/*
 * Makes the demo database and prepares a session for the module. createDemoDatabase notes which
 * database files exist, builds the schema and grants the login its rights, and on failure removes
 * just the files that were not there before. openSession and writeHandoverRows then work on a
 * finished database: the first returns a session already bound to its company, and the second
 * writes the login into that same session.
 */
#include "host/database.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "platform/db/error.h"
#include "platform/db/transaction.h"
#include "platform/erp/erp.h"

namespace zempo::host {

namespace {
// Both helpers below walk this list, so a companion file missing from it would be neither
// remembered before a creation nor removed after a failed one. For zempo.db the entry -wal names
// zempo.db-wal.
const char* const kDatabaseFileSuffixes[] = {"",     "-wal",     "-shm",     "-journal",
                                             "-aux", "-aux-wal", "-aux-shm", "-aux-journal"};

// The files of the database that are there now.
std::vector<std::string> existingDatabaseFiles(const std::string& file) {
    std::vector<std::string> out;
    for (const char* suffix : kDatabaseFileSuffixes)
        if (std::filesystem::exists(file + suffix)) out.push_back(file + suffix);
    return out;
}

// Removes the database's files made since `before`: a creation refused because of an earlier
// database's companion must never take that companion (its integration log) with it.
void removeNewDatabaseFiles(const std::string& file, const std::vector<std::string>& before) {
    // The error_code overload keeps a failed removal from throwing, so the caller's rethrow still
    // reports the failure that led here.
    std::error_code ec;
    for (const char* suffix : kDatabaseFileSuffixes) {
        const std::string f = file + suffix;
        if (std::find(before.begin(), before.end(), f) == before.end())
            std::filesystem::remove(f, ec);
    }
}
}  // namespace

void createDemoDatabase(const Login& login) {
    const std::filesystem::path parent = std::filesystem::path(login.file).parent_path();
    // A bare file name has an empty parent path, which create_directories must not be given.
    if (!parent.empty()) std::filesystem::create_directories(parent);
    const std::vector<std::string> before = existingDatabaseFiles(login.file);
    try {
        erp::CreateOptions options;
        options.demoData = true;
        options.users = {{login.user, login.password}};
        erp::createDatabase(login.file, options);

        // The demo grants its own users; a user of another name gets every company and full
        // rights here, so that the new database is usable at once.
        auto s = erp::connect({login.file, login.user, login.password});
        // Both grants commit together. USER in them is the connected user, so they have to run on
        // this session; NOT EXISTS skips rows the demo data already granted.
        db::Transaction tx(*s);
        s->execute(
            "INSERT INTO zempo.permissao_empresa (usuario, codigo_empresa) "
            "SELECT USER, e.codigo_empresa FROM zempo_fis.empresa e WHERE NOT EXISTS "
            "(SELECT 1 FROM zempo.permissao_empresa p WHERE p.usuario = USER "
            "AND p.codigo_empresa = e.codigo_empresa)");
        s->execute(
            "INSERT INTO zempo.direito_usuario (usuario, no_insert, no_update, no_delete) "
            "SELECT USER, 0, 0, 0 FROM DUAL WHERE NOT EXISTS "
            "(SELECT 1 FROM zempo.direito_usuario WHERE usuario = USER)");
        tx.commit();
    } catch (...) {
        // Unwinding has already destroyed the transaction and then the session declared in the try
        // block, so neither is still in use when the files go.
        removeNewDatabaseFiles(login.file, before);
        throw;
    }
}

std::unique_ptr<db::Session> openSession(const Login& login) {
    auto s = erp::connect({login.file, login.user, login.password});
    s->execute("BEGIN ZEMPO.SET_NLS_PARAMETERS; END;");
    const db::Value allowed = s->selectValue("SELECT ZEMPO.PERMISSAO_EMPRESA(:empresa) FROM DUAL",
                                             {{"empresa", db::Value(login.company)}});
    // Any answer but 1 refuses the login before SET_EMPRESA runs, and the throw releases the
    // session.
    if (allowed.asInteger() != 1)
        throw std::runtime_error("the user " + s->user() + " may not work for company " +
                                 std::to_string(login.company));
    s->execute("BEGIN ZEMPO.PKG_ZEMPO.SET_EMPRESA(:empresa); END;",
               {{"empresa", db::Value(login.company)}});
    return s;
}

void writeHandoverRows(db::Session& session, const Login& login) {
    const std::pair<const char*, std::string> rows[] = {
        {"SERVER NAME", std::filesystem::absolute(login.file).string()},
        {"USER NAME", session.user()},
        {"PASSWORD", login.password},
        {"DEFAULT COMPANY", std::to_string(login.company)},
        {"LANGUAGE", std::to_string(login.language)},
    };
    // The rows are numbered in array order, from 1 for *BDE*SERVER NAME to 5 for *BDE*LANGUAGE,
    // and one commit covers them all.
    db::Transaction tx(session);
    int order = 1;
    for (const auto& [name, value] : rows)
        session.execute(
            "INSERT INTO zempo.zempo_session (name, c_value, n_value) VALUES (:name, :valor, "
            ":ordem)",
            {{"name", db::Value(std::string("*BDE*") + name)},
             {"valor", db::Value(value)},
             {"ordem", db::Value(order++)}});
    tx.commit();
}

}  // namespace zempo::host
