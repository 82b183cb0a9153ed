/*
 * Puts one set of properties, focus rules and handlers on top of differing Qt widgets by
 * delegating to the widget held in m_self. Focus questions go through focusTarget(), so a control
 * made of several widgets overrides that one method, and the tab stop, canFocus() and
 * setFocusIfCan() follow it. Handlers run through fire() and its guard. The free functions at the
 * end climb the object tree from an object to its control or its form, and tell a widget's own
 * visibility from that of its parents.
 */
#include "platform/ui/control.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QWidget>

#include "platform/ui/alignlayout.h"
#include "platform/ui/colors.h"
#include "platform/ui/fit.h"
#include "platform/ui/form.h"
#include "platform/ui/guard.h"
#include "platform/ui/menu.h"

namespace zempo::ui {

Control::Control(QWidget* self, Kind kind) : m_self(self), m_kind(kind) {
    ui::setKind(self, kind);
}

Control::~Control() = default;

QString Control::name() const {
    return m_self->objectName();
}

void Control::setKind(Kind k) {
    m_kind = k;
    ui::setKind(m_self, k);
}

Form* Control::form() const {
    return formOf(m_self);
}

QString Control::hint() const {
    return m_self->toolTip();
}
void Control::setHint(const QString& h) {
    m_self->setToolTip(h);
}

void Control::setPopupMenu(PopupMenu* m) {
    m_popup = m;
    if (m) {
        m_self->setContextMenuPolicy(Qt::CustomContextMenu);
        // Drops every earlier connection to this signal, so that setting a second menu does not
        // open a pop-up twice on one right click.
        QObject::disconnect(m_self, &QWidget::customContextMenuRequested, nullptr, nullptr);
        QObject::connect(m_self, &QWidget::customContextMenuRequested, m_self,
                         [this](const QPoint& pos) {
                             if (m_popup) m_popup->popupAt(m_self->mapToGlobal(pos));
                         });
    } else {
        m_self->setContextMenuPolicy(Qt::DefaultContextMenu);
    }
}

bool Control::tabStop() const {
    return (focusTarget()->focusPolicy() & Qt::TabFocus) != 0;
}

// Taking the tab stop away keeps focus by click, and a widget that had no focus policy at all
// stays without one. Setting it adds both tab and click focus.
void Control::setTabStop(bool t) {
    QWidget* w = focusTarget();
    Qt::FocusPolicy p = w->focusPolicy();
    if (t)
        p = Qt::FocusPolicy(p | Qt::TabFocus | Qt::ClickFocus);
    else if (p != Qt::NoFocus)
        p = Qt::FocusPolicy((p & ~Qt::TabFocus) | Qt::ClickFocus);
    w->setFocusPolicy(p);
}

QColor Control::color() const {
    return controlColor(m_self);
}
void Control::setColor(const QColor& c) {
    setControlColor(m_self, c);
}

QString Control::caption() const {
    if (auto* b = qobject_cast<QAbstractButton*>(m_self)) return b->text();
    if (auto* l = qobject_cast<QLabel*>(m_self)) return l->text();
    if (auto* g = qobject_cast<QGroupBox*>(m_self)) return g->title();
    return m_self->windowTitle();
}

void Control::setCaption(const QString& c) {
    if (auto* b = qobject_cast<QAbstractButton*>(m_self))
        b->setText(c);
    else if (auto* l = qobject_cast<QLabel*>(m_self))
        l->setText(c);
    else if (auto* g = qobject_cast<QGroupBox*>(m_self))
        g->setTitle(c);
    else
        m_self->setWindowTitle(c);
    fitChangedCaption(m_self);
}

bool Control::visibleFlag() const {
    return ui::visibleFlag(m_self);
}

Align Control::align() const {
    return alignOf(m_self);
}
void Control::setAlign(Align a) {
    ui::setAlign(m_self, a);
}

bool Control::canFocus() const {
    QWidget* w = focusTarget();
    QWidget* win = w->window();
    return win && win->isVisible() && w->isVisible() && w->isEnabled() &&
           w->focusPolicy() != Qt::NoFocus;
}

bool Control::setFocusIfCan() {
    if (!canFocus()) return false;
    focusTarget()->setFocus(Qt::OtherFocusReason);
    return true;
}

bool Control::focused() const {
    const QWidget* f = QApplication::focusWidget();
    return f && (f == m_self || m_self->isAncestorOf(f));
}

bool Control::clickSearchButton() {
    QWidget* b = m_searchButton;
    // visibleFlag() reads the button's own flag, so a hidden parent alone does not stop the click.
    if (!b || !b->isEnabled() || !ui::visibleFlag(b)) return false;
    if (Control* c = asControl(b)) {
        // The module's buttons run their click as the screen's code does.
        if (auto* ab = qobject_cast<QAbstractButton*>(b)) {
            ab->click();
            return true;
        }
        c->fire(c->onClick);
        return true;
    }
    if (auto* ab = qobject_cast<QAbstractButton*>(b)) ab->click();
    return true;
}

bool Control::fire(const NotifyEvent& handler) {
    // An empty handler counts as success, so callers can read false as a failure of the handler.
    if (!handler) return true;
    return guard([&] { handler(m_self); }, m_self);
}

QWidget* Control::focusTarget() const {
    return m_self;
}

Control* asControl(const QObject* o) {
    return o ? dynamic_cast<Control*>(const_cast<QObject*>(o)) : nullptr;
}

Control* controlOf(const QObject* o) {
    for (const QObject* p = o; p; p = p->parent()) {
        if (Control* c = asControl(p)) return c;
        // The window itself is still tested, then the climb ends: a control in a dialog does not
        // resolve to one in the window that owns the dialog.
        if (p->isWidgetType() && static_cast<const QWidget*>(p)->isWindow()) break;
    }
    return nullptr;
}

Form* formOf(const QObject* o) {
    if (!o) return nullptr;
    if (!o->isWidgetType()) {
        // An object that is no widget, such as an action, belongs to the form of its nearest
        // widget ancestor.
        for (const QObject* p = o->parent(); p; p = p->parent())
            if (p->isWidgetType()) return formOf(p);
        return nullptr;
    }
    return qobject_cast<Form*>(static_cast<const QWidget*>(o)->window());
}

bool visibleFlag(const QWidget* w) {
    if (!w) return false;
    // A child that nobody has shown or hidden yet counts as visible, since it will appear with its
    // parent; a window in that state is judged by what is on screen.
    if (!w->testAttribute(Qt::WA_WState_ExplicitShowHide))
        return w->isWindow() ? w->isVisible() : true;
    return !w->testAttribute(Qt::WA_WState_Hidden);
}

}  // namespace zempo::ui
