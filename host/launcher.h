#pragma once
// The host's small launcher: who is logged in where, the module's three screens (modal or
// modeless) and "Sair".
#include <QWidget>
#include <functional>
#include <string>

#include "host/plugin.h"

class QCheckBox;

namespace zempo::host {

struct LauncherInfo {
    std::string databaseFile;
    std::string user;
    std::string company;  // "1 - Name"
};

class Launcher : public QWidget {
    Q_OBJECT
public:
    // open(screen, modal) runs the screen's entry point and throws PluginError on failure.
    Launcher(const LauncherInfo& info, std::function<void(Screen, bool)> open,
             QWidget* parent = nullptr);

private:
    void openScreen(Screen s);

    std::function<void(Screen, bool)> m_open;
    QCheckBox* m_modal = nullptr;
};

}  // namespace zempo::host
