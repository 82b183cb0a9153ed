#pragma once
// The loaded module: its five entry points, called by the plug-in convention of
// module/plugin_abi.h. A failure of an entry point becomes a PluginError with the module's
// text.
#include <stdexcept>
#include <string>

#include "module/plugin_abi.h"

namespace zempo::host {

class PluginError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The three screens, by the names of the host's options.
enum class Screen { OrdemCompra, CarcacaPesagem, Parametro };
bool screenFromName(const std::string& name, Screen& out);
// The name of the screen's form ("F_OrdemCompra").
std::string screenFormName(Screen s);

class Plugin {
public:
    // Loads the library by path. Throws PluginError when it cannot be loaded or lacks an entry.
    explicit Plugin(const std::string& path);
    // Calls LibExit when it has not been called, then unloads the library.
    ~Plugin();
    Plugin(const Plugin&) = delete;
    Plugin& operator=(const Plugin&) = delete;

    void dbSync(void* databaseHandle);
    void openScreen(Screen s, bool modal);
    void libExit();

private:
    void* m_library = nullptr;
    ZempoDBSyncFunction m_dbSync = nullptr;
    ZempoScreenFunction m_screens[3] = {};
    ZempoLibExitFunction m_libExit = nullptr;
    bool m_exited = false;
};

// The module beside the host's executable.
std::string defaultModulePath();

}  // namespace zempo::host
