#pragma once
// Small application services of the form layer: processing pending events, the beep, the
// wait (hourglass) cursor and screenshots. The host owns the QApplication; nothing here
// creates one.
class QImage;
class QString;
class QWidget;

namespace zempo::ui {

// The application font of the module's screens: Liberation Sans at 8 points (Debian package
// fonts-liberation2), whose widths come close to the small 8-point face the screens' positions
// were drawn for. When it is not installed the screens use DejaVu Sans at 8 points and a
// warning is logged; starting never fails over it. The host calls it once after creating the
// application, and the tests do too, so that a screenshot shows what a user sees. Returns the
// family in use.
QString applyApplicationFont();

// Lets the application process its pending events (repaints included).
void processMessages();

// The system beep. Every beep is counted, so that tests can see refused keys.
void beep();
int beepCount();

// Shows the wait cursor for its lifetime and restores the previous cursor when it goes, also
// when the guarded work fails. Nests.
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};
// True while a wait cursor is shown.
bool waitCursorShown();

// The widget as it looks on screen (it is laid out and polished first; it need not be shown).
QImage screenshot(QWidget& widget);
// Writes the screenshot as PNG, creating the folder; false when the file cannot be written.
bool saveScreenshot(QWidget& widget, const QString& path);

}  // namespace zempo::ui
