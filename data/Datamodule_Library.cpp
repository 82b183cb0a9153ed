#include "data/Datamodule_Library.h"

#include <cmath>
#include <filesystem>
#include <stdexcept>

#include "data/core/Banco.h"
#include "data/settings.h"
#include "platform/db/format.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/ui/translation.h"

namespace zempo {

TDataModule_Library* DataModule_Library = nullptr;

// The role password goes into the statement text (Oracle takes no bind there): quoted, so
// that it is one password whatever it holds, and with its colons doubled so that none reads
// as a parameter. The statement never reaches a log or an error text.
std::string setRoleStatement(const std::string& rolePassword) {
    if (rolePassword.empty())
        throw std::runtime_error(
            "A senha do papel ZEMPO_USER não está configurada (role_password, "
            "ZEMPO_ROLE_PASSWORD).");
    std::string quoted;
    for (char c : rolePassword) {
        if (c == '"' || static_cast<unsigned char>(c) < 0x20)
            throw std::runtime_error("A senha configurada do papel ZEMPO_USER é inválida.");
        quoted += c;
        if (c == ':') quoted += ':';
    }
    return "SET ROLE ZEMPO_USER IDENTIFIED BY \"" + quoted + "\"";
}

namespace {
// The connection the screen-free layer finds by its alias: the current instance's.
Database* bancoDoModulo() {
    return DataModule_Library ? &DataModule_Library->Database1 : nullptr;
}
}  // namespace

TDataModule_Library::TDataModule_Library() : siLangDispatcher_Main(ui::translator()) {
    DefineLocalizadorBanco(&bancoDoModulo);
    // The connection's parameters until DBSync hands over the host's; they apply when the
    // module opens the connection itself.
    const ConnectionSettings s = loadConnectionSettings();
    Database1.setParams({
        "SERVER NAME=" + s.serverName,
        "NET PROTOCOL=TNS",
        "OPEN MODE=READ/WRITE",
        "SCHEMA CACHE SIZE=8",
        "LANGDRIVER=BLLT1PT0",
        "SQLQRYMODE=SERVER",
        "SQLPASSTHRU MODE=SHARED AUTOCOMMIT",
        "SCHEMA CACHE TIME=-1",
        "MAX ROWS=-1",
        "BATCH COUNT=200",
        "ENABLE SCHEMA CACHE=FALSE",
        "SCHEMA CACHE DIR=",
        "ENABLE BCD=FALSE",
        "ENABLE INTEGERS=FALSE",
        "LIST SYNONYMS=NONE",
        "ROWSET SIZE=20",
        "BLOBS TO CACHE=6144",
        "BLOB SIZE=8192",
        "USER NAME=" + s.userName,
        "PASSWORD=" + s.password,
        "DEFAULT COMPANY=1",
    });
    Database1.afterConnect = [this](Database& sender) { Database1AfterConnect(sender); };
    DataModuleCreate();
}

TDataModule_Library::~TDataModule_Library() = default;

void TDataModule_Library::DataModuleCreate() {
    siLangDispatcher_Main.setLanguage(ui::Portuguese);
    // A missing file is no error: the grids keep their built-in texts.
    const std::string arquivo = pastaDoExecutavel() + "/traducaodevexpress.ini";
    if (!std::filesystem::exists(arquivo)) return;
    if (!cxLocalizer.loadFromFile(arquivo)) return;
    cxLocalizer.setLanguageIndex(1);
    cxLocalizer.setActive(true);
}

std::string TDataModule_Library::pastaDoExecutavel() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string(".") : exe.parent_path().string();
}

void TDataModule_Library::Database1AfterConnect(Database& sender) {
    // The connection that has just opened: the alias names it.
    db::Query q(sender.handle());
    // The role password is read when it is needed and kept nowhere else.
    q.sql().setText(setRoleStatement(loadConnectionSettings().rolePassword));
    q.execSql();
    q.sql().setText("BEGIN ZEMPO.SET_NLS_PARAMETERS; END;");
    q.execSql();
    double empresa = 1;
    if (!db::tryStrToFloat(sender.paramValue("DEFAULT COMPANY"), empresa)) empresa = 1;
    q.sql().setText("BEGIN ZEMPO.PKG_ZEMPO.SET_EMPRESA(:empresa); END;");
    q.paramByName("empresa").setAsFloat(empresa);
    q.execSql();
}

void TDataModule_Library::SetEmpresa(double empresa) {
    db::Query q;
    setDatabaseName(q, "Data_Base");
    q.sql().setText("BEGIN ZEMPO.PKG_ZEMPO.SET_EMPRESA(:empresa); END;");
    q.paramByName("empresa").setAsFloat(empresa);
    q.execSql();
}

}  // namespace zempo
