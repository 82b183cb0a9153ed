#include "platform/ui/lockwait.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QEventLoop>
#include <QFont>
#include <QGuiApplication>
#include <QLabel>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QThread>
#include <QWidget>
#include <QWindow>
#include <memory>
#include <utility>
#include <vector>

namespace zempo::ui {

namespace {

// Drops input to the windows that were open when the wait began, and a socket's activation
// (its descriptor stays ready: the notifier fires again once the wait is over).
class InputBlocker : public QObject {
public:
    bool eventFilter(QObject* o, QEvent* e) override;
};

struct Wait {
    std::chrono::milliseconds delay{1000};
    int depth = 0;       // waits under way, the outermost and any begun from its events
    bool shown = false;  // the outermost is shown (the user interface's thread)
    std::vector<QPointer<QWidget>> windows;
    QPointer<QWidget> window;  // where the message goes
    QPointer<QLabel> message;
    std::unique_ptr<InputBlocker> blocker;
    std::vector<std::pair<QPointer<QObject>, std::function<void()>>> later;
};

Wait& wait() {
    static Wait w;
    return w;
}

bool isInput(QEvent::Type t) {
    switch (t) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::NonClientAreaMouseButtonPress:
        case QEvent::NonClientAreaMouseButtonRelease:
        case QEvent::NonClientAreaMouseButtonDblClick:
        case QEvent::NonClientAreaMouseMove:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::InputMethod:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TouchCancel:
        case QEvent::TabletPress:
        case QEvent::TabletMove:
        case QEvent::TabletRelease:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::DragLeave:
        case QEvent::Drop:
            return true;
        default:
            return false;
    }
}

bool isWaitingWindow(const QWidget* top) {
    for (const QPointer<QWidget>& w : wait().windows)
        if (w && w == top) return true;
    return false;
}

// Whether the object belongs to a window open when the wait began; an object of no window
// (a shortcut of the application) counts as one.
bool ofWaitingWindow(QObject* o) {
    if (o->isWindowType()) {
        for (const QPointer<QWidget>& w : wait().windows)
            if (w && w->windowHandle() == o) return true;
        return false;
    }
    for (QObject* p = o; p; p = p->parent())
        if (p->isWidgetType()) return isWaitingWindow(static_cast<QWidget*>(p)->window());
    return true;
}

bool InputBlocker::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::SockAct || e->type() == QEvent::SockClose) return true;
    const bool closing = e->type() == QEvent::Close && e->spontaneous();
    if (!closing && !isInput(e->type())) return false;
    if (!ofWaitingWindow(o)) return false;
    if (closing) e->ignore();
    return true;
}

// The window the clerk works in: the modal one, else the active one.
QWidget* workingWindow() {
    if (QWidget* w = QApplication::activeModalWidget()) return w;
    if (QWidget* w = QApplication::activeWindow()) return w;
    if (QWidget* f = QApplication::focusWidget()) return f->window();
    return nullptr;
}

void showMessage() {
    Wait& w = wait();
    if (!w.window || !w.window->isVisible()) return;
    auto* label = new QLabel(lockWaitText(), w.window);
    label->setObjectName(QStringLiteral("lockWaitMessage"));
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral(
        "QLabel#lockWaitMessage { background: #ffffe1; color: black; border: 1px solid #808080; "
        "padding: 6px 12px; }"));
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    label->adjustSize();
    // Within the window: a narrow one wraps the line.
    const int room = w.window->width() - 16;
    if (label->width() > room && room > 0) {
        label->setWordWrap(true);
        label->setFixedWidth(room);
        label->adjustSize();
    }
    label->move((w.window->width() - label->width()) / 2,
                (w.window->height() - label->height()) / 2);
    label->raise();
    label->show();
    w.message = label;
}

// Lets the windows repaint: everything runs but timers and socket notifiers (the event
// dispatcher leaves out what the flags say; the blocker drops a socket's activation where it
// does not), and input to the waiting windows is dropped by the blocker.
void pump() {
    QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers |
                                    QEventLoop::X11ExcludeTimers);
}

// The application of the screens when this is its thread: waits of sessions of other threads
// are not shown (and leave the screens' waits alone).
QApplication* screensThread() {
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    return app && QThread::currentThread() == app->thread() ? app : nullptr;
}

}  // namespace

void LockWaitIndicator::waitStarted(db::Session&) {
    QApplication* app = screensThread();
    if (!app) return;
    Wait& w = wait();
    if (w.depth++ > 0) return;
    w.shown = true;
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    // A window shown from now on (a box that tells of a failure meanwhile) takes its input.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible()) w.windows.emplace_back(top);
    w.window = workingWindow();
    w.blocker = std::make_unique<InputBlocker>();
    app->installEventFilter(w.blocker.get());
    pump();
}

void LockWaitIndicator::stillWaiting(db::Session&, std::chrono::milliseconds waited) {
    if (!screensThread()) return;
    Wait& w = wait();
    // A wait begun from an event handled during another is shown by that one.
    if (!w.shown || w.depth > 1) return;
    if (!w.message && waited >= w.delay) showMessage();
    pump();
}

void LockWaitIndicator::waitEnded(db::Session&) {
    if (!screensThread()) return;
    Wait& w = wait();
    if (w.depth == 0 || --w.depth > 0 || !w.shown) return;
    w.shown = false;
    delete w.message.data();
    w.blocker.reset();
    w.windows.clear();
    w.window = nullptr;
    QGuiApplication::restoreOverrideCursor();
    // What was queued meanwhile runs now, in its order.
    for (auto& [context, fn] : std::exchange(w.later, {}))
        if (context) QMetaObject::invokeMethod(context.data(), std::move(fn), Qt::QueuedConnection);
}

std::chrono::milliseconds LockWaitIndicator::messageDelay() const {
    return wait().delay;
}

void LockWaitIndicator::setMessageDelay(std::chrono::milliseconds delay) {
    wait().delay = delay;
}

bool LockWaitIndicator::showing() const {
    return wait().shown;
}

QWidget* LockWaitIndicator::message() const {
    return wait().message.data();
}

LockWaitIndicator& lockWaitIndicator() {
    static LockWaitIndicator indicator;
    return indicator;
}

QString lockWaitText() {
    return QString::fromUtf8(
        "Outro usuário está gravando no banco de dados. Aguardando a vez desta gravação...");
}

void showLockWaits(db::Session* session) {
    if (session) session->setLockWaitNotice(&lockWaitIndicator());
    db::Session::setDefaultLockWaitNotice(&lockWaitIndicator());
}

void stopShowingLockWaits(db::Session* session) {
    if (session && session->lockWaitNotice() == &lockWaitIndicator())
        session->setLockWaitNotice(nullptr);
    if (db::Session::defaultLockWaitNotice() == &lockWaitIndicator())
        db::Session::setDefaultLockWaitNotice(nullptr);
}

void callLater(QObject* context, std::function<void()> fn) {
    QPointer<QObject> guarded(context);
    QMetaObject::invokeMethod(
        context,
        [guarded, fn = std::move(fn)]() mutable {
            Wait& w = wait();
            if (w.shown) {
                w.later.emplace_back(guarded, std::move(fn));
                return;
            }
            fn();
        },
        Qt::QueuedConnection);
}

}  // namespace zempo::ui
