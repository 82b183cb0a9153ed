#include "platform/ui/form.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QShowEvent>
#include <algorithm>
#include <iterator>
#include <vector>

#include "platform/ui/colors.h"
#include "platform/ui/fit.h"
#include "platform/ui/guard.h"
#include "platform/ui/lockwait.h"
#include "platform/ui/menu.h"
#include "platform/ui/modal.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/widgets.h"

namespace zempo::ui {

namespace {

// Sees the key and focus events of every widget of every form before the widget does. It is
// installed while at least one form exists, so nothing of the module stays in the host's
// application once the module's forms are gone.
class FormEventFilter : public QObject {
public:
    bool eventFilter(QObject* obj, QEvent* ev) override {
        if (!obj->isWidgetType()) return false;
        auto* w = static_cast<QWidget*>(obj);
        switch (ev->type()) {
            case QEvent::KeyPress: {
                if (ev == m_delivering) return false;
                QWidget* focus = QApplication::focusWidget();
                if (focus ? w != focus : !w->isWindow()) return false;
                Form* f = formOf(w);
                if (!f) return false;
                if (f->preprocessKey(w, static_cast<QKeyEvent*>(ev))) return true;
                // The widget gets the key now; a key it does not take travels up to its
                // parents inside this delivery, so the form's rules see it only once (the
                // focus may have moved to a parent meanwhile).
                QEvent* outer = m_delivering;
                m_delivering = ev;
                QApplication::sendEvent(w, ev);
                m_delivering = outer;
                ev->accept();
                return true;
            }
            case QEvent::FocusIn: {
                Form* f = formOf(w);
                return f && f->focusArrived(w, static_cast<QFocusEvent*>(ev)->reason());
            }
            default:
                return false;
        }
    }

private:
    QEvent* m_delivering = nullptr;
};

int g_forms = 0;
bool g_installed = false;

// One filter object for the life of the layer: a form may be destroyed while the filter is
// handling one of its keys.
FormEventFilter& eventFilterObject() {
    static FormEventFilter* f = new FormEventFilter;
    return *f;
}

void formAdded() {
    if (g_forms++ == 0 && QCoreApplication::instance()) {
        QCoreApplication::instance()->installEventFilter(&eventFilterObject());
        g_installed = true;
    }
}

void formRemoved() {
    if (--g_forms == 0 && g_installed) {
        if (QCoreApplication::instance())
            QCoreApplication::instance()->removeEventFilter(&eventFilterObject());
        g_installed = false;
    }
}

int qtKeyForChar(QChar c) {
    switch (c.unicode()) {
        case '\r':
            return Qt::Key_Return;
        case 0x1B:
            return Qt::Key_Escape;
        case '\b':
            return Qt::Key_Backspace;
        default:
            break;
    }
    const QChar u = c.toUpper();
    if (u.unicode() >= 0x20 && u.unicode() < 0x7F) return u.unicode();
    return Qt::Key_unknown;
}

}  // namespace

Form::Form(QWidget* parent, const QString& name) : QDialog(parent) {
    setObjectName(name);
    ui::setKind(this, Kind::Form);
    setSizeGripEnabled(false);
    setColor(colors::buttonFace());
    applyWindowFlags();
    formAdded();
}

Form::~Form() {
    formRemoved();
}

void Form::create() {
    if (m_created) return;
    m_created = true;
    guard(
        [&] {
            if (onCreate) onCreate(this);
        },
        this);
}

void Form::free() {
    if (!m_destroyed) {
        m_destroyed = true;
        guard(
            [&] {
                if (onDestroy) onDestroy(this);
            },
            this);
    }
    delete this;
}

void Form::setPopupMenu(PopupMenu* m) {
    m_popupMenu = m;
    if (m) {
        setContextMenuPolicy(Qt::CustomContextMenu);
        disconnect(this, &QWidget::customContextMenuRequested, nullptr, nullptr);
        connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
            if (m_popupMenu) m_popupMenu->popupAt(mapToGlobal(p));
        });
    }
}

void Form::addShortCutMenu(PopupMenu* m) {
    m_menus.emplace_back(m);
}

void Form::applyWindowFlags() {
    Qt::WindowFlags f = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (m_border == BorderStyle::None) f = Qt::Window | Qt::FramelessWindowHint;
    if (m_border == BorderStyle::ToolWindow) f = Qt::Tool | Qt::WindowTitleHint;
    if (m_iconSystem) f |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (m_iconMin && m_border != BorderStyle::Dialog) f |= Qt::WindowMinimizeButtonHint;
    if (m_iconMax && m_border == BorderStyle::Sizeable) f |= Qt::WindowMaximizeButtonHint;
    const bool wasVisible = isVisible();
    setWindowFlags(f);
    if (wasVisible) show();
}

void Form::setBorderStyle(BorderStyle b) {
    m_border = b;
    applyWindowFlags();
}

void Form::setBorderIcons(bool systemMenu, bool minimize, bool maximize) {
    m_iconSystem = systemMenu;
    m_iconMin = minimize;
    m_iconMax = maximize;
    applyWindowFlags();
}

void Form::setColor(const QColor& c) {
    QPalette p = palette();
    p.setColor(QPalette::Window, c);
    setPalette(p);
    setAutoFillBackground(true);
}

QColor Form::color() const {
    return palette().color(QPalette::Window);
}

void Form::setClientSize(int width, int height) {
    resize(width, height);
}

void Form::setModalResult(int r) {
    m_modalResult = r;
    if (r != mrNone && m_runningModal && isVisible() && m_deferClose == 0) done(r);
}

Form::DeferClose::DeferClose(Form* f) : m_form(f) {
    if (f) ++f->m_deferClose;
}

Form::DeferClose::~DeferClose() {
    if (!m_form) return;
    if (--m_form->m_deferClose == 0 && m_form->m_modalResult != mrNone && m_form->m_runningModal &&
        m_form->isVisible())
        m_form->done(m_form->m_modalResult);
}

void Form::setRunningModal(bool m) {
    m_runningModal = m;
    if (m) m_modalResult = mrNone;
}

bool Form::closeForm() {
    if (!isVisible()) return true;
    done(m_runningModal ? mrCancel : m_modalResult);
    return !isVisible();
}

void Form::done(int r) {
    if (m_closing) return;
    if (!isVisible()) {
        m_modalResult = r;
        return;
    }
    m_closing = true;
    bool canClose = true;
    if (onCloseQuery && !guard([&] { onCloseQuery(this, canClose); }, this)) canClose = false;
    CloseAction action = CloseAction::Hide;
    if (canClose && onClose && !guard([&] { onClose(this, action); }, this))
        action = CloseAction::None;
    m_closing = false;
    if (!canClose || action == CloseAction::None) {
        if (m_runningModal) m_modalResult = mrNone;
        return;
    }
    m_modalResult = r;
    if (action == CloseAction::Minimize) {
        showMinimized();
        return;
    }
    QDialog::done(r);
    if (action == CloseAction::Free) callLater(this, [this] { free(); });
}

void Form::accept() {
    done(mrOk);
}
void Form::reject() {
    done(mrCancel);
}

bool Form::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) {
        guard(
            [&] {
                if (onActivate) onActivate(this);
            },
            this);
    } else if (e->type() == QEvent::WindowDeactivate) {
        guard(
            [&] {
                if (onDeactivate) onDeactivate(this);
            },
            this);
    }
    return QDialog::event(e);
}

void Form::showEvent(QShowEvent* e) {
    if (!m_created) create();
    if (!e->spontaneous()) {
        // Captions that the application font makes wider than their room grow (and push their
        // row) before anything is drawn; again after the show handler, which may set texts.
        // A window made for a larger screen than the one showing it fits that screen.
        fitTexts(*this);
        fitOnScreen(*this);
        if (!m_shownOnce) {
            m_shownOnce = true;
            if (m_border == BorderStyle::Single || m_border == BorderStyle::Dialog)
                setFixedSize(size());
            QWidget* ref = m_position == FormPosition::OwnerFormCenter && parentWidget()
                               ? parentWidget()->window()
                               : nullptr;
            if (m_position != FormPosition::Designed) {
                QRect area;
                QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
                if (ref)
                    area = ref->frameGeometry();
                else if (s)
                    area = s->availableGeometry();
                if (area.isValid()) move(area.center() - QPoint(width() / 2, height() / 2));
                // Centred on a small owner, a window may stand past the screen's edge.
                if (s) keepOnScreen(*this, *s);
            }
        }
        guard(
            [&] {
                if (onShow) onShow(this);
            },
            this);
        fitTexts(*this);
    }
    QDialog::showEvent(e);
}

void Form::keyPressEvent(QKeyEvent* e) {
    // Enter does nothing on a form by itself (no default button): the form's key rules and
    // shortcuts decide what it does. Esc that no shortcut ("&Sair", "Cancela") and no control
    // took closes the form as its cancel does: its cancel control, else its button with the
    // cancel result, else the form's close (whose close query may refuse).
    switch (e->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            e->accept();
            return;
        case Qt::Key_Escape:
            e->accept();
            if (e->modifiers() == Qt::NoModifier) cancelByEscape();
            return;
        default:
            QWidget::keyPressEvent(e);
    }
}

void Form::cancelByEscape() {
    if (QWidget* c = m_cancelControl; c && c->isVisible() && c->isEnabled()) {
        if (auto* tb = qobject_cast<ToolButton*>(c))
            tb->click();
        else if (auto* b = qobject_cast<Button*>(c))
            b->click();
        else if (auto* ab = qobject_cast<QAbstractButton*>(c))
            ab->click();
        return;
    }
    for (Button* b : findChildren<Button*>()) {
        if (b->window() == this && b->modalResult() == mrCancel && b->isVisible() &&
            b->isEnabled()) {
            b->click();
            return;
        }
    }
    closeForm();
}

// ---- keys

bool Form::dispatchShortCut(QWidget* focus, const QKeySequence& s) {
    if (s.isEmpty()) return false;
    for (QObject* p = focus; p && p != this; p = p->parent()) {
        if (Control* c = asControl(p))
            if (c->popupMenu() && c->popupMenu()->dispatchShortCut(s)) return true;
        if (p->isWidgetType() && static_cast<QWidget*>(p)->isWindow()) break;
    }
    if (m_popupMenu && m_popupMenu->dispatchShortCut(s)) return true;
    for (const QPointer<PopupMenu>& m : m_menus)
        if (m && m->dispatchShortCut(s)) return true;
    return false;
}

bool Form::preprocessKey(QWidget* receiver, QKeyEvent* e) {
    if (m_reinjecting) return false;
    switch (e->key()) {
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Alt:
        case Qt::Key_Meta:
        case Qt::Key_AltGr:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return false;
        default:
            break;
    }
    QPointer<QWidget> w(receiver);
    QPointer<Form> self(this);
    auto gone = [&] { return !w || !self; };
    Control* c = controlOf(receiver);

    // 1. shortcuts
    if (dispatchShortCut(receiver, keySequence(*e))) return true;
    if (gone()) return true;
    c = controlOf(w);

    // 2. key down
    int key = virtualKey(*e);
    const ShiftState shift = e->modifiers();
    if (key) {
        if (m_keyPreview && onKeyDown) {
            if (!guard([&] { onKeyDown(this, key, shift); }, this) || key == 0 || gone())
                return true;
        }
        if (c && c->onKeyDown) {
            if (!guard([&] { c->onKeyDown(c->controlWidget(), key, shift); }, c->controlWidget()) ||
                key == 0 || gone())
                return true;
            c = controlOf(w);
        }
        if (c && key == vk::F3 && !(shift & (Qt::ControlModifier | Qt::AltModifier)) &&
            c->clickSearchButton())
            return true;
        if (gone()) return true;
        c = controlOf(w);
        if (c && c->builtinKeyDown(key, shift)) return true;
        if (gone()) return true;
    }

    // 3. key press
    if (e->modifiers() & (Qt::AltModifier | Qt::MetaModifier)) return false;
    QChar ch = keyChar(*e);
    if (ch.isNull()) return false;
    const QChar typed = ch;
    if (m_keyPreview && onKeyPress) {
        if (!guard([&] { onKeyPress(this, ch); }, this) || ch.isNull() || gone()) return true;
    }
    c = controlOf(w);
    if (c && c->onKeyPress) {
        if (!guard([&] { c->onKeyPress(c->controlWidget(), ch); }, c->controlWidget()) ||
            ch.isNull() || gone())
            return true;
    }
    if (ch != typed) {
        // A handler changed the character: the control receives the new one instead.
        QKeyEvent changed(QEvent::KeyPress, qtKeyForChar(ch), e->modifiers(), QString(ch));
        m_reinjecting = true;
        QApplication::sendEvent(w, &changed);
        if (self) m_reinjecting = false;
        return true;
    }
    return false;
}

// ---- focus

Control* Form::activeControl() const {
    return m_active ? controlOf(m_active) : nullptr;
}
QWidget* Form::activeWidget() const {
    return m_active;
}

bool Form::leave(Control* old, QWidget* arriving) {
    QPointer<QWidget> oldWidget(old->controlWidget());
    QPointer<QWidget> target(arriving);
    m_inExit = true;
    m_exitFocusSet = m_exitFocusCarried = false;
    bool ok = old->exitCheck();
    if (ok && oldWidget) ok = guard([&] { old->commitPending(); }, old->controlWidget());
    if (ok && oldWidget && old->onExit) ok = old->fire(old->onExit);
    m_inExit = false;
    if (!oldWidget) return true;
    // Qt moves the focus before the exit handler runs: a handler that hides the container of
    // the control being entered (a page it lays out again) makes Qt carry the focus along the
    // tab chain, often back here. That move is not the handler's; when the control is shown
    // again it takes the focus it was given.
    if (ok && target && m_exitFocusCarried && !m_exitFocusSet &&
        QApplication::focusWidget() != target && target->window() == window() &&
        target->isVisible() && target->isEnabled() && target->focusPolicy() != Qt::NoFocus) {
        m_inExit = true;
        target->setFocus(Qt::OtherFocusReason);
        m_inExit = false;
    }
    // A handler that put the focus back into the control keeps it there.
    if (ok) {
        QWidget* now = QApplication::focusWidget();
        if (now && formOf(now) == this && controlOf(now) == old) ok = false;
    }
    if (ok) old->exited();
    return ok;
}

void Form::enter(Control* c) {
    m_active = c ? c->controlWidget() : nullptr;
    if (!c) return;
    c->entered();
    c->fire(c->onEnter);
}

bool Form::focusArrived(QWidget* w, Qt::FocusReason reason) {
    if (m_inExit) {
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)
            m_exitFocusCarried = true;
        else
            m_exitFocusSet = true;
        return false;
    }
    Control* c = controlOf(w);
    Control* old = activeControl();
    if (c == old) {
        if (c) m_active = c->controlWidget();
        return false;
    }
    // Window activation restores the focus where it was; it does not move it.
    if (!c && (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason))
        return false;
    if (old && !leave(old, w)) {
        m_inExit = true;
        if (old->controlWidget()) old->focusTarget()->setFocus(Qt::OtherFocusReason);
        m_inExit = false;
        return true;
    }
    // The exit handler may have moved the focus somewhere else.
    QWidget* now = QApplication::focusWidget();
    if (now && formOf(now) == this) c = controlOf(now);
    enter(c);
    return false;
}

bool Form::setActiveControl(QWidget* w) {
    Control* target = w ? controlOf(w) : nullptr;
    if (isActiveWindow() && isVisible()) {
        if (w)
            w->setFocus(Qt::OtherFocusReason);
        else
            setFocus(Qt::OtherFocusReason);
        return activeControl() == target;
    }
    // No focus events reach an inactive window: run the move here.
    Control* old = activeControl();
    if (old == target) return true;
    if (old && !leave(old)) return false;
    enter(target);
    if (w) w->setFocus(Qt::OtherFocusReason);
    return true;
}

bool Form::focusNextPrevChild(bool next) {
    if (!tabRank) return QDialog::focusNextPrevChild(next);
    // The focus chain in its order, each widget with its rank; the stops are those Tab may
    // give the focus to.
    struct Stop {
        int rank;
        int index;
        QWidget* w;
    };
    std::vector<Stop> stops;
    QWidget* focus = QApplication::focusWidget();
    Stop from{0, -1, nullptr};
    int index = 0;
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain(), ++index) {
        if (w->window() != this) continue;
        const bool stop = (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !w->focusProxy() &&
                          w->isVisibleTo(this) && w->isEnabled();
        if (!stop && w != focus) continue;
        const Stop s{tabRank(w), index, w};
        if (w == focus) from = s;
        if (stop) stops.push_back(s);
    }
    if (stops.empty()) return false;
    auto before = [](const Stop& a, const Stop& b) {
        return a.rank != b.rank ? a.rank < b.rank : a.index < b.index;
    };
    std::stable_sort(stops.begin(), stops.end(), before);
    QWidget* target = nullptr;
    if (!from.w) {
        target = next ? stops.front().w : stops.back().w;
    } else if (next) {
        auto it = std::upper_bound(stops.begin(), stops.end(), from, before);
        target = it == stops.end() ? stops.front().w : it->w;
    } else {
        auto it = std::lower_bound(stops.begin(), stops.end(), from, before);
        target = it == stops.begin() ? stops.back().w : std::prev(it)->w;
    }
    target->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void Form::selectNext(bool forward) {
    // From an exit handler this is the handler's own move, though Qt reports it as a tab.
    if (m_inExit) m_exitFocusSet = true;
    focusNextPrevChild(forward);
}

// ---- modal service

namespace {

class DialogModalService : public ModalService {
public:
    int run(Form& form) override {
        form.create();
        form.setRunningModal(true);
        QPointer<Form> f(&form);
        const int r = form.exec();
        if (f) f->setRunningModal(false);
        return f ? f->modalResult() != mrNone ? f->modalResult() : r : r;
    }
};

ModalService*& currentModal() {
    static ModalService* s = nullptr;
    return s;
}

}  // namespace

ModalService& modalService() {
    static DialogModalService real;
    return currentModal() ? *currentModal() : real;
}

ModalService* setModalService(ModalService* service) {
    ModalService* previous = currentModal();
    currentModal() = service;
    return previous;
}

int showModal(Form& form) {
    form.create();
    return modalService().run(form);
}

}  // namespace zempo::ui
