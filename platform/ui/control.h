#pragma once
// The control side of every widget of a form: the kind tag, the screen's event handlers
// (enter, exit, click, double click, change, key down, key press), the tag number, the hint,
// the pop-up menu and the uniform properties that routines set on any control (read-only,
// tab stop, colour, caption, alignment in the parent).
//
// Handlers are plain functions that the screen assigns and may detach (set empty) and
// re-attach at run time; each runs inside the failure guard. An exit handler runs when the
// focus moves from the control to another control of the same form: a data-aware control
// first writes its text to its field; a handler that throws (Abort included) or that puts the
// focus back keeps the focus in the control. Exit handlers can also be called once by hand.
#include <QColor>
#include <QPointer>
#include <QString>
#include <functional>

#include "platform/ui/align.h"
#include "platform/ui/keys.h"
#include "platform/ui/kinds.h"

class QObject;
class QWidget;

namespace zempo::ui {

class Form;
class PopupMenu;

using NotifyEvent = std::function<void(QObject* sender)>;
// key: the virtual-key code; set it to 0 to swallow the key.
using KeyDownEvent = std::function<void(QObject* sender, int& key, ShiftState shift)>;
// key: the character; change it, or set it to 0 (QChar()) to swallow it.
using KeyPressEvent = std::function<void(QObject* sender, QChar& key)>;

class Control {
public:
    Control(QWidget* self, Kind kind);
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    QWidget* controlWidget() const { return m_self; }
    QString name() const;
    Kind kind() const { return m_kind; }
    // Re-tags the control (a class that serves several kinds is told which one it is).
    void setKind(Kind k);
    // The form the control lives on (nullptr when none).
    Form* form() const;

    int tag() const { return m_tag; }
    void setTag(int t) { m_tag = t; }
    QString hint() const;
    void setHint(const QString& h);
    PopupMenu* popupMenu() const { return m_popup; }
    void setPopupMenu(PopupMenu* m);

    // Uniform properties. readOnly is meaningful for edits, grids and groups; other kinds
    // ignore it.
    virtual bool readOnly() const { return m_readOnly; }
    virtual void setReadOnly(bool r) { m_readOnly = r; }
    bool tabStop() const;
    void setTabStop(bool t);
    QColor color() const;
    void setColor(const QColor& c);
    virtual QString caption() const;
    virtual void setCaption(const QString& c);
    // The control's own visibility flag (also while its parent is hidden).
    bool visibleFlag() const;
    Align align() const;
    void setAlign(Align a);

    // The control and all its parents are shown and enabled.
    bool canFocus() const;
    // Focuses the control when it can; false otherwise (no failure).
    bool setFocusIfCan();
    bool focused() const;

    // ---- handlers
    NotifyEvent onEnter, onExit, onClick, onDblClick, onChange;
    KeyDownEvent onKeyDown;
    KeyPressEvent onKeyPress;

    // The search button beside a code edit: F3 in the control clicks it while it is enabled
    // (after the control's own key-down handler, which may take the key first).
    QWidget* searchButton() const { return m_searchButton; }
    void setSearchButton(QWidget* button) { m_searchButton = button; }
    // Clicks the search button when there is one and it is enabled; true when it was clicked.
    bool clickSearchButton();

    // Runs a handler inside the guard; false when it failed.
    bool fire(const NotifyEvent& handler);

    // ---- the form's focus and key machinery calls these
    // The control's own key-down behaviour, after the handlers (true: key consumed).
    virtual bool builtinKeyDown(int key, ShiftState shift) { return false; }
    // The control's own check before it may be left (false keeps the focus).
    virtual bool exitCheck() { return true; }
    // Writes pending text to the bound field (data-aware controls); may throw.
    virtual void commitPending() {}
    // Built-in behaviour on receiving and after losing the focus.
    virtual void entered() {}
    virtual void exited() {}
    // The widget that takes the focus for the control.
    virtual QWidget* focusTarget() const;

private:
    QWidget* m_self;
    Kind m_kind;
    int m_tag = 0;
    bool m_readOnly = false;
    PopupMenu* m_popup = nullptr;
    QPointer<QWidget> m_searchButton;
};

// The control of a widget (nullptr when it is none).
Control* asControl(const QObject* o);
// The nearest control among the widget and its parents, within its window.
Control* controlOf(const QObject* o);
// The form of a widget: its window when that is a form.
Form* formOf(const QObject* o);

// The own visibility flag of any widget (set by show/hide, kept while a parent is hidden).
bool visibleFlag(const QWidget* w);

// Aligns a control in its parent (the parent's align layout is installed when needed).
void setAlign(QWidget* w, Align a);
Align alignOf(const QWidget* w);

}  // namespace zempo::ui
