/*
 * Sets the font of the screens and offers event processing, a counted beep, nested wait cursors
 * and widget screenshots. Event processing, the beep and the cursor first look at which
 * application object exists, so they do no Qt work without a suitable one, while the counters move
 * regardless. screenshot runs pending events through processMessages, and saveScreenshot writes
 * its image.
 */
#include "platform/ui/application.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLayout>
#include <QPixmap>
#include <QWidget>

namespace zempo::ui {

namespace {
int g_beeps = 0;
// Counts live WaitCursor objects, so waitCursorShown answers even without a GUI application.
// Neither counter is locked.
int g_waitDepth = 0;
}  // namespace

QString applyApplicationFont() {
    static const QString family = QStringLiteral("Liberation Sans");
    static const QString fallback = QStringLiteral("DejaVu Sans");
    if (!QFontDatabase::hasFamily(family)) {
        // Outside the font configuration's reach: the package's files, where Debian puts them.
        const QString dir = QStringLiteral("/usr/share/fonts/truetype/liberation2/");
        for (const char* f : {"LiberationSans-Regular.ttf", "LiberationSans-Bold.ttf",
                              "LiberationSans-Italic.ttf", "LiberationSans-BoldItalic.ttf"})
            if (QFileInfo::exists(dir + QLatin1String(f)))
                QFontDatabase::addApplicationFont(dir + QLatin1String(f));
    }
    // Asked again because the files registered above may have supplied the family.
    const bool found = QFontDatabase::hasFamily(family);
    if (!found)
        qWarning(
            "zempo: the font %s is not installed (Debian package fonts-liberation2); "
            "the screens use %s, and some captions may not fit",
            qPrintable(family), qPrintable(fallback));
    QFont font(found ? family : fallback);
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(8);
    QApplication::setFont(font);
    // QFontInfo names the font actually matched, which can differ from the one requested.
    return QFontInfo(font).family();
}

void processMessages() {
    // Handlers run inside this call, so the caller's own code may be entered again before it
    // returns.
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
    // Qt stacks override cursors, so each one set needs exactly one restore.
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
        // Left set, it would keep a later ordinary show() off the screen as well.
        widget.setAttribute(Qt::WA_DontShowOnScreen, false);
        return img;
    }
    processMessages();
    return widget.grab().toImage();
}

bool saveScreenshot(QWidget& widget, const QString& path) {
    const QFileInfo info(path);
    // A folder that cannot be created shows up as save() returning false.
    QDir().mkpath(info.absolutePath());
    return screenshot(widget).save(path, "PNG");
}

}  // namespace zempo::ui
