#include "platform/print/desktop.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace zempo::print {

namespace {
DesktopOpener& opener() {
    static DesktopOpener o;
    return o;
}
}  // namespace

bool openWithDesktop(const std::string& path) {
    if (opener()) return opener()(path);
    QString p = QString::fromStdString(path);
    if (!QFileInfo::exists(p)) return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(p).absoluteFilePath()));
}

void setDesktopOpener(DesktopOpener o) {
    opener() = std::move(o);
}

}  // namespace zempo::print
