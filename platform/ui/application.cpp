#include "platform/ui/application.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLayout>
#include <QPixmap>
#include <QWidget>

namespace zempo::ui {

namespace {
int g_beeps = 0;
int g_waitDepth = 0;
}  // namespace

void processMessages() {
    if (QCoreApplication::instance()) QCoreApplication::processEvents();
}

void beep() {
    ++g_beeps;
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) QApplication::beep();
}

int beepCount() {
    return g_beeps;
}

WaitCursor::WaitCursor() {
    ++g_waitDepth;
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

WaitCursor::~WaitCursor() {
    --g_waitDepth;
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QGuiApplication::restoreOverrideCursor();
}

bool waitCursorShown() {
    return g_waitDepth > 0;
}

QImage screenshot(QWidget& widget) {
    widget.ensurePolished();
    if (widget.layout()) widget.layout()->activate();
    if (!widget.isVisible()) {
        // Lay out hidden children as they would be when shown.
        widget.setAttribute(Qt::WA_DontShowOnScreen, true);
        widget.show();
        processMessages();
        QImage img = widget.grab().toImage();
        widget.hide();
        widget.setAttribute(Qt::WA_DontShowOnScreen, false);
        return img;
    }
    processMessages();
    return widget.grab().toImage();
}

bool saveScreenshot(QWidget& widget, const QString& path) {
    const QFileInfo info(path);
    QDir().mkpath(info.absolutePath());
    return screenshot(widget).save(path, "PNG");
}

}  // namespace zempo::ui
