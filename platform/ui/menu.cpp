/*
 * Builds pop-up menus whose items can be fired by mouse or by a shortcut the menu looks up itself.
 * Both ways end in the item's onClick, run inside guard. Each item keeps its own enabled flag
 * beside QAction's, because the toolkit treats a hidden action as disabled while a hidden item
 * here must still answer its shortcut.
 */
#include "platform/ui/menu.h"

#include "platform/ui/guard.h"

namespace zempo::ui {

MenuItem::MenuItem(QObject* parent, const QString& name, const QString& caption)
    : QAction(caption, parent) {
    setObjectName(name);
    ui::setKind(this, Kind::MenuItem);
    // The default context would let the toolkit match the shortcut across the whole window, beside
    // dispatchShortCut's own search.
    setShortcutContext(Qt::WidgetShortcut);
    // Enabling through the QAction interface is seen too (while the item is visible; a hidden
    // action reports itself disabled).
    connect(this, &QAction::changed, this, [this] {
        if (QAction::isVisible()) m_enabled = QAction::isEnabled();
    });
    connect(this, &QAction::triggered, this, [this] {
        guard(
            [&] {
                if (onClick) onClick(this);
            },
            this);
    });
}

void MenuItem::setEnabled(bool e) {
    // Set directly because the changed handler ignores a hidden item.
    m_enabled = e;
    QAction::setEnabled(e);
}

void MenuItem::setVisible(bool v) {
    QAction::setVisible(v);
    if (v) QAction::setEnabled(m_enabled);
}

void MenuItem::setShortCut(const QKeySequence& s) {
    setShortcut(s);
}
void MenuItem::setShortCut(const QString& text) {
    setShortcut(textToShortCut(text));
}

// Calls onClick itself instead of triggering the QAction, which would refuse a hidden item; slots
// connected to triggered therefore don't run on this path.
void MenuItem::click() {
    if (isEnabled())
        guard(
            [&] {
                if (onClick) onClick(this);
            },
            this);
}

PopupMenu::PopupMenu(QWidget* parent, const QString& name) : QMenu(parent) {
    setObjectName(name);
    ui::setKind(this, Kind::PopupMenu);
}

MenuItem* PopupMenu::addItem(const QString& name, const QString& caption,
                             const QKeySequence& shortCut, NotifyEvent onClick) {
    auto* item = new MenuItem(this, name, caption);
    item->setShortCut(shortCut);
    item->onClick = std::move(onClick);
    addAction(item);
    return item;
}

MenuItem* PopupMenu::addSeparatorItem() {
    auto* item = new MenuItem(this, {}, {});
    item->setSeparator(true);
    addAction(item);
    return item;
}

// Plain QActions, including the entries that open submenus, are left out by the cast.
QList<MenuItem*> PopupMenu::items() const {
    QList<MenuItem*> out;
    for (QAction* a : actions())
        if (auto* m = qobject_cast<MenuItem*>(a)) out.push_back(m);
    return out;
}

MenuItem* PopupMenu::item(const QString& name) const {
    for (MenuItem* m : items())
        if (m->objectName() == name) return m;
    return nullptr;
}

MenuItem* PopupMenu::findShortCut(const QKeySequence& s) const {
    // Without this an empty sequence would match the first enabled item that has no shortcut.
    if (s.isEmpty()) return nullptr;
    for (QAction* a : actions()) {
        if (a->menu()) {
            if (auto* sub = qobject_cast<PopupMenu*>(a->menu()))
                if (MenuItem* m = sub->findShortCut(s)) return m;
            continue;
        }
        // The cast matters: isEnabled isn't virtual, and through QAction it would report hidden
        // items as disabled.
        auto* m = qobject_cast<MenuItem*>(a);
        if (m && m->isEnabled() && !m->isSeparator() && m->shortcut() == s) return m;
    }
    return nullptr;
}

bool PopupMenu::dispatchShortCut(const QKeySequence& s) {
    MenuItem* m = findShortCut(s);
    if (!m) return false;
    m->click();
    return true;
}

void PopupMenu::popupAt(const QPoint& globalPos) {
    // When guard returns false for onPopup, the menu stays closed.
    if (onPopup && !guard([&] { onPopup(this); }, this)) return;
    popup(globalPos);
}

}  // namespace zempo::ui
