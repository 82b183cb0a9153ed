/*
 * Docks the children of a widget to its edges and gives the remaining area to client-aligned ones.
 * The free setAlign finds or installs the parent's AlignLayout and records the child there; Qt
 * later calls setGeometry, when the parent is resized or after invalidate, and that moves the
 * children. A child with Align::None has no entry, so the layout leaves it where it is.
 */
#include "platform/ui/alignlayout.h"

#include <QWidget>

namespace zempo::ui {

AlignLayout::AlignLayout(QWidget* parent) : QLayout(parent) {
    setContentsMargins(0, 0, 0, 0);
    setSpacing(0);
    // With the default constraint the layout could set the minimum size of a top-level parent.
    setSizeConstraint(QLayout::SetNoConstraint);
}

AlignLayout::~AlignLayout() {
    // The layout owns its items, but deleting a QWidgetItem leaves the widget itself alive.
    for (Entry& e : m_items) delete e.item;
}

AlignLayout* AlignLayout::of(QWidget* w) {
    if (!w) return nullptr;
    if (auto* l = dynamic_cast<AlignLayout*>(w->layout())) return l;
    // A widget can have only one layout, so one of another kind stays and the caller gets null.
    if (w->layout()) return nullptr;
    return new AlignLayout(w);
}

void AlignLayout::setAlign(QWidget* child, Align a) {
    for (auto it = m_items.begin(); it != m_items.end(); ++it) {
        if (it->item->widget() == child) {
            if (a == Align::None) {
                delete it->item;
                m_items.erase(it);
            } else {
                // The entry keeps its place in the list, so a realigned child does not move behind
                // the others.
                it->align = a;
            }
            invalidate();
            return;
        }
    }
    if (a == Align::None) return;
    m_items.push_back({new QWidgetItem(child), a});
    invalidate();
}

Align AlignLayout::alignOf(const QWidget* child) const {
    for (const Entry& e : m_items)
        if (e.item->widget() == child) return e.align;
    return Align::None;
}

void AlignLayout::addItem(QLayoutItem* item) {
    // QLayout::addWidget ends up here without an alignment, so such a child fills the remaining
    // area.
    m_items.push_back({item, Align::Client});
}

QLayoutItem* AlignLayout::itemAt(int index) const {
    return index >= 0 && index < int(m_items.size()) ? m_items[size_t(index)].item : nullptr;
}

QLayoutItem* AlignLayout::takeAt(int index) {
    if (index < 0 || index >= int(m_items.size())) return nullptr;
    // The item passes to the caller. Qt also uses this call to drop the entry of a child that
    // leaves the parent.
    QLayoutItem* item = m_items[size_t(index)].item;
    m_items.erase(m_items.begin() + index);
    return item;
}

int AlignLayout::count() const {
    return int(m_items.size());
}

QSize AlignLayout::sizeHint() const {
    QWidget* p = parentWidget();
    return p ? p->size() : QSize(0, 0);
}

QSize AlignLayout::minimumSize() const {
    return QSize(0, 0);
}

void AlignLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    QRect r = rect;
    auto place = [&](Align which) {
        for (Entry& e : m_items) {
            // A hidden widget's item is empty, so it takes no room.
            if (e.align != which || e.item->isEmpty()) continue;
            QWidget* w = e.item->widget();
            if (!w) continue;
            switch (which) {
                case Align::Top: {
                    const int h = w->height();
                    w->setGeometry(r.left(), r.top(), r.width(), h);
                    r.setTop(r.top() + h);
                    break;
                }
                case Align::Bottom: {
                    const int h = w->height();
                    // QRect::bottom() is top + height - 1, hence the + 1. In a free area of 100
                    // rows from 0, a height of 20 lands at 99 - 20 + 1 = 80 and leaves 79 as the
                    // new bottom.
                    w->setGeometry(r.left(), r.bottom() - h + 1, r.width(), h);
                    r.setBottom(r.bottom() - h);
                    break;
                }
                case Align::Left: {
                    const int wd = w->width();
                    w->setGeometry(r.left(), r.top(), wd, r.height());
                    r.setLeft(r.left() + wd);
                    break;
                }
                case Align::Right: {
                    const int wd = w->width();
                    w->setGeometry(r.right() - wd + 1, r.top(), wd, r.height());
                    r.setRight(r.right() - wd);
                    break;
                }
                case Align::Client:
                    // r does not shrink here, so several client children get the same rectangle.
                    w->setGeometry(r);
                    break;
                case Align::None:
                    break;
            }
        }
    };
    // The order decides the corners: top and bottom take the full width, left and right only the
    // height between them. Client must come last, once r is final.
    place(Align::Top);
    place(Align::Bottom);
    place(Align::Left);
    place(Align::Right);
    place(Align::Client);
}

void setAlign(QWidget* w, Align a) {
    if (!w || !w->parentWidget()) return;
    if (AlignLayout* l = AlignLayout::of(w->parentWidget())) l->setAlign(w, a);
}

Align alignOf(const QWidget* w) {
    if (!w || !w->parentWidget()) return Align::None;
    // Asking does not install a layout, unlike setAlign.
    auto* l = dynamic_cast<AlignLayout*>(w->parentWidget()->layout());
    return l ? l->alignOf(w) : Align::None;
}

}  // namespace zempo::ui
