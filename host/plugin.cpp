/*
 * Loads the module with dlopen, looks up its five entry points once in the constructor and
 * forwards calls to them. A call that fills a status goes through check, which turns a code other
 * than ZEMPO_OK into a PluginError naming the entry. The function pointers are usable only while
 * the library handle is open, so both live as long as the object. LibExit runs at most once, on
 * request or from the destructor just before the unloading.
 */
#include "host/plugin.h"

#include <dlfcn.h>

#include <filesystem>

namespace zempo::host {

namespace {
void* symbol(void* library, const char* name) {
    dlerror();
    void* s = dlsym(library, name);
    if (!s) throw PluginError(std::string("the module has no entry point ") + name);
    return s;
}

void check(int32_t code, const ZempoStatus& status, const char* entry) {
    if (code == ZEMPO_OK) return;
    const std::string text = status.text[0] ? status.text : "no text given";
    throw PluginError(std::string(entry) + " failed: " + text);
}
}  // namespace

bool screenFromName(const std::string& name, Screen& out) {
    if (name == "OrdemCompra")
        out = Screen::OrdemCompra;
    else if (name == "CarcacaPesagem")
        out = Screen::CarcacaPesagem;
    else if (name == "Parametro")
        out = Screen::Parametro;
    else
        return false;
    return true;
}

std::string screenFormName(Screen s) {
    switch (s) {
        case Screen::OrdemCompra:
            return "F_OrdemCompra";
        case Screen::CarcacaPesagem:
            return "F_CarcacaPesagem";
        case Screen::Parametro:
            return "F_Parametro";
    }
    return {};
}

Plugin::Plugin(const std::string& path) {
    // RTLD_LOCAL: the module's symbols stay its own; it shares the platform libraries that
    // both link.
    m_library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!m_library) {
        const char* why = dlerror();
        throw PluginError("cannot load the module " + path + ": " + (why ? why : "unknown error"));
    }
    try {
        m_dbSync = reinterpret_cast<ZempoDBSyncFunction>(symbol(m_library, "DBSync"));
        m_screens[0] = reinterpret_cast<ZempoScreenFunction>(symbol(m_library, "Ex_F_OrdemCompra"));
        m_screens[1] =
            reinterpret_cast<ZempoScreenFunction>(symbol(m_library, "Ex_F_CarcacaPesagem"));
        m_screens[2] = reinterpret_cast<ZempoScreenFunction>(symbol(m_library, "Ex_F_Parametro"));
        m_libExit = reinterpret_cast<ZempoLibExitFunction>(symbol(m_library, "LibExit"));
    } catch (...) {
        // The destructor does not run for an object whose constructor threw, so the handle is
        // closed here.
        dlclose(m_library);
        throw;
    }
}

Plugin::~Plugin() {
    libExit();
    dlclose(m_library);
}

void Plugin::dbSync(void* databaseHandle) {
    ZempoStatus status{};
    check(m_dbSync(&status, databaseHandle), status, "DBSync");
}

void Plugin::openScreen(Screen s, bool modal) {
    // Same order as Screen and m_screens: the enumerator's number indexes both arrays, so a new
    // screen takes the same place in all three.
    static const char* const kNames[] = {"Ex_F_OrdemCompra", "Ex_F_CarcacaPesagem",
                                         "Ex_F_Parametro"};
    const int i = static_cast<int>(s);
    ZempoStatus status{};
    check(m_screens[i](&status, modal ? 1 : 0), status, kNames[i]);
}

void Plugin::libExit() {
    if (m_exited) return;
    // Set before the call, so that a second call, or the destructor after an explicit libExit,
    // does nothing.
    m_exited = true;
    m_libExit();
}

std::string defaultModulePath() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    // A bare name leaves the search to dlopen's library path. Otherwise a host at /opt/z/host
    // gives /opt/z/libzempo_gado.so.
    if (ec) return "libzempo_gado.so";
    return (exe.parent_path() / "libzempo_gado.so").string();
}

}  // namespace zempo::host
