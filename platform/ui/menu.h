#pragma once
// Pop-up menus and their items. A form's pop-up menu and the pop-up menu of the focused
// control and of its parents take their items' shortcuts before the form sees the key (so
// Esc can press "&Sair" and Ins can add a row); an item fires its shortcut while it is
// enabled, also when it is hidden.
#include <QAction>
#include <QMenu>

#include "platform/ui/control.h"

namespace zempo::ui {

class MenuItem : public QAction {
    Q_OBJECT
public:
    explicit MenuItem(QObject* parent, const QString& name = {}, const QString& caption = {});

    QString caption() const { return text(); }
    void setCaption(const QString& c) { setText(c); }
    QString hint() const { return statusTip(); }
    void setHint(const QString& h) { setStatusTip(h); }
    QKeySequence shortCut() const { return shortcut(); }
    void setShortCut(const QKeySequence& s);
    void setShortCut(const QString& text);  // "Ctrl+Shift+F12"; invalid text: no shortcut
    int tag() const { return m_tag; }
    void setTag(int t) { m_tag = t; }

    // The item's own enabled and visible flags (a hidden item keeps its enabled state and
    // still fires its shortcut).
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool e);
    bool isVisible() const { return QAction::isVisible(); }
    void setVisible(bool v);

    // Runs the handler when the item is enabled (as a click on the item does).
    void click();
    NotifyEvent onClick;

private:
    int m_tag = 0;
    bool m_enabled = true;
};

class PopupMenu : public QMenu {
    Q_OBJECT
public:
    explicit PopupMenu(QWidget* parent, const QString& name = {});

    // Adds an item (a submenu when parentItem is given).
    MenuItem* addItem(const QString& name, const QString& caption,
                      const QKeySequence& shortCut = {}, NotifyEvent onClick = {});
    MenuItem* addSeparatorItem();
    // Items in order (separators included).
    QList<MenuItem*> items() const;
    MenuItem* item(const QString& name) const;

    // The enabled item (hidden ones too) with that shortcut, or nullptr.
    MenuItem* findShortCut(const QKeySequence& s) const;
    // Fires the matching item; true when one fired.
    bool dispatchShortCut(const QKeySequence& s);

    // Runs onPopup, then shows the menu at the point.
    void popupAt(const QPoint& globalPos);
    NotifyEvent onPopup;
};

}  // namespace zempo::ui
