#pragma once
// A test host for the module: loads the built library with dlopen, as the ERP application
// does, and stands in for the user with a scripted message responder and a modal handler.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QString>
#include <QStringList>
#include <string>
#include <vector>

#include "module/plugin_abi.h"
#include "platform/ui/form.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal.h"

namespace zempo::test {

// Records every message and answers with its first button.
class RecordedMessages : public ui::MessageService {
public:
    ui::MessageButton show(const ui::Message& m) override {
        texts.push_back(m.text);
        return m.buttons.empty() ? ui::MessageButton::Ok : m.buttons.front();
    }
    QStringList texts;
};

// Records the class of every form run modally and closes it at once.
class RecordedModals : public ui::ModalService {
public:
    int run(ui::Form& form) override {
        forms.push_back(form.objectName());
        return ui::mrOk;
    }
    QStringList forms;
};

// The library's entry points. Loading runs the module's start-up; the destructor unloads it.
class ModuleLibrary {
public:
    ModuleLibrary() {
        m_handle = dlopen(ZEMPO_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
        if (!m_handle) throw std::runtime_error(std::string("dlopen: ") + dlerror());
        dbSync = reinterpret_cast<ZempoDBSyncFunction>(dlsym(m_handle, "DBSync"));
        ordemCompra = reinterpret_cast<ZempoScreenFunction>(dlsym(m_handle, "Ex_F_OrdemCompra"));
        carcacaPesagem =
            reinterpret_cast<ZempoScreenFunction>(dlsym(m_handle, "Ex_F_CarcacaPesagem"));
        parametro = reinterpret_cast<ZempoScreenFunction>(dlsym(m_handle, "Ex_F_Parametro"));
        libExit = reinterpret_cast<ZempoLibExitFunction>(dlsym(m_handle, "LibExit"));
    }
    ~ModuleLibrary() { unload(); }
    ModuleLibrary(const ModuleLibrary&) = delete;
    ModuleLibrary& operator=(const ModuleLibrary&) = delete;

    void unload() {
        if (m_handle) dlclose(m_handle);
        m_handle = nullptr;
    }
    bool loaded() const { return m_handle != nullptr; }
    void* handle() const { return m_handle; }

    ZempoDBSyncFunction dbSync = nullptr;
    ZempoScreenFunction ordemCompra = nullptr, carcacaPesagem = nullptr, parametro = nullptr;
    ZempoLibExitFunction libExit = nullptr;

private:
    void* m_handle = nullptr;
};

// The top-level widgets of a class name that are still alive.
inline int liveWindows(const QString& className, bool visibleOnly = false) {
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == className && (!visibleOnly || w->isVisible())) ++n;
    return n;
}

}  // namespace zempo::test
