#pragma once
// The module's one data module: the database connection Database1 (alias "Data_Base") that
// every screen and helper routine reaches the ERP database through, the translation
// dispatcher that switches the language of every translated form, and the localizer of the
// grid components' own texts.
#include <memory>
#include <string>
#include <string_view>

#include "data/core/Banco.h"
#include "data/core/database.h"
#include "data/grid_localizer.h"

namespace zempo::ui {
class TranslationDispatcher;
}

namespace zempo::db {
class Query;
}

namespace zempo {

class TDataModule_Library {
public:
    // DataModuleCreate: the connection stays closed; the grid translation file is loaded when
    // it lies beside the host's executable.
    TDataModule_Library();
    ~TDataModule_Library();
    TDataModule_Library(const TDataModule_Library&) = delete;
    TDataModule_Library& operator=(const TDataModule_Library&) = delete;

    Database Database1{"Data_Base"};
    // The module's translation dispatcher (Portuguese 1, Spanish 2, English 3); every
    // translated form follows it.
    ui::TranslationDispatcher& siLangDispatcher_Main;
    GridLocalizer cxLocalizer;

    // Runs each time the module opens the connection itself (never on an attached handle):
    // enables the application role, sets the session's NLS settings and its company ("DEFAULT
    // COMPANY" of the sender, 1 when missing or not a number).
    void Database1AfterConnect(Database& sender);
    // Makes the company the session company.
    void SetEmpresa(double empresa);

    // The folder of the running program, where the grid translation file is looked for.
    static std::string pastaDoExecutavel();

private:
    void DataModuleCreate();
};

// The instance, created at load and freed by LibExit; nullptr outside that time.
extern TDataModule_Library* DataModule_Library;

// "SET ROLE ZEMPO_USER IDENTIFIED BY ..." for a configured role password; throws when it is
// missing or holds a character that cannot be quoted. Shared by every connection the module
// opens itself.
std::string setRoleStatement(const std::string& rolePassword);

}  // namespace zempo
