#include "platform/ui/fit.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QMargins>
#include <QPoint>
#include <QPushButton>
#include <QRadioButton>
#include <QRect>
#include <QScreen>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <algorithm>
#include <vector>

#include "platform/ui/alignlayout.h"
#include "platform/ui/control.h"
#include "platform/ui/kinds.h"

namespace zempo::ui {

namespace {

bool isTextLabel(const QLabel* l) {
    if (l->wordWrap() || l->text().isEmpty()) return false;
    if (const Control* c = asControl(l)) {
        // Pictures and texts that show field values are not captions.
        const Kind k = c->kind();
        if (k == Kind::Image || k == Kind::DBImage || k == Kind::DBText) return false;
    }
    return true;
}

}  // namespace

bool isCaption(const QWidget* w) {
    if (auto* l = qobject_cast<const QLabel*>(w)) return isTextLabel(l);
    if (qobject_cast<const QToolButton*>(w)) return false;
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) return !b->text().isEmpty();
    return false;
}

namespace {

// The most gap kept from the screen's own spacing when a row moves.
constexpr int kMaxGap = 6;
// Room kept between a grown child and its parent's edge.
constexpr int kEdge = 4;

// Containers whose children stand at the screen's positions.
bool isContainer(const QWidget* w) {
    if (qobject_cast<const QTabWidget*>(w)) return false;
    if (w->layout() && !dynamic_cast<const AlignLayout*>(w->layout())) return false;
    if (const Control* c = asControl(w)) {
        switch (c->kind()) {
            case Kind::Form:
            case Kind::Panel:
            case Kind::GroupBox:
            case Kind::TabSheet:
                return true;
            default:
                return false;
        }
    }
    const QByteArray cls = w->metaObject()->className();
    return cls == "QWidget" || cls == "QFrame";
}

int verticalOverlap(const QRect& a, const QRect& b) {
    return std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top()) + 1;
}

// One child of a container while the container's row rules run.
struct Node {
    QWidget* w;
    QRect old;  // where the screen put it
    QRect now;  // where it goes
    bool caption;
    int textWidth;  // room the caption's text needs (captions only)
};

QSize fitContainer(QWidget* p, const QSize& room);

// The room a page control gives its pages. A page control lays its pages out only while it is
// shown; a hidden one is measured as it will lay them out.
QSize pageRoom(QTabWidget* tw) {
    auto* stack = tw->findChild<QStackedWidget*>(QString(), Qt::FindDirectChildrenOnly);
    if (stack && tw->isVisible()) return stack->size();
    QStyleOptionTabWidgetFrame opt;
    opt.initFrom(tw);
    opt.shape = tw->tabBar()->shape();
    opt.lineWidth = tw->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, tw);
    opt.tabBarSize = tw->tabBar()->sizeHint().boundedTo(tw->size());
    opt.rect = tw->rect();
    return tw->style()->subElementRect(QStyle::SE_TabWidgetTabContents, &opt, tw).size();
}

// The size a child wants: its own text's room (left in text), and what its children need.
QSize wantedSize(QWidget* c, QSize& text) {
    QSize want = c->size();
    text = textRoom(c);
    if (text.isValid()) want = want.expandedTo(text);
    if (auto* tw = qobject_cast<QTabWidget*>(c)) {
        QSize extra(0, 0);
        const QSize room = pageRoom(tw);
        for (int i = 0; i < tw->count(); ++i)
            if (QWidget* page = tw->widget(i)) extra = extra.expandedTo(fitContainer(page, room));
        want = want.expandedTo(tw->size() + extra);
    } else if (isContainer(c)) {
        want = want.expandedTo(c->size() + fitContainer(c, c->size()));
    }
    return want;
}

// Fits the children of p into the room p offers them; returns how much p must grow.
QSize fitContainer(QWidget* p, const QSize& room) {
    auto* align = dynamic_cast<AlignLayout*>(p->layout());
    // Aligned children take the room the parent gives them before they are measured: a block
    // on a page not shown yet still has the size it was made with, and measured so it would
    // claim the room it will get anyway as more.
    if (align) {
        const QRect inner = QRect(QPoint(0, 0), room).marginsRemoved(p->contentsMargins());
        align->setGeometry(inner);
        // A hidden block is measured at the size it takes when it appears.
        for (QObject* o : p->children()) {
            if (!o->isWidgetType()) continue;
            auto* c = static_cast<QWidget*>(o);
            if (c->isWindow() || !c->isHidden()) continue;
            switch (align->alignOf(c)) {
                case Align::Top:
                case Align::Bottom:
                    c->resize(inner.width(), c->height());
                    break;
                case Align::Left:
                case Align::Right:
                    c->resize(c->width(), inner.height());
                    break;
                case Align::Client:
                    c->resize(inner.size());
                    break;
                case Align::None:
                    break;
            }
        }
    }
    std::vector<Node> nodes;
    int sideW = 0, edgeH = 0, alignedW = 0, alignedH = 0;
    for (QObject* o : p->children()) {
        if (!o->isWidgetType()) continue;
        auto* c = static_cast<QWidget*>(o);
        if (c->isWindow()) continue;
        if (p->layout() && !align && p->layout()->indexOf(c) >= 0) continue;
        QSize text;
        const QSize want = wantedSize(c, text);
        const Align a = align ? align->alignOf(c) : Align::None;
        const int dw = std::max(0, want.width() - c->width());
        const int dh = std::max(0, want.height() - c->height());
        if (a != Align::None) {
            // The parent's alignment places it: it keeps what it gets across the edge it
            // sticks to, and the parent grows for the rest.
            if (a == Align::Top || a == Align::Bottom) {
                if (dh) c->resize(c->width(), want.height());
                edgeH += dh;
                alignedW = std::max(alignedW, dw);
            } else if (a == Align::Left || a == Align::Right) {
                if (dw) c->resize(want.width(), c->height());
                sideW += dw;
                alignedH = std::max(alignedH, dh);
            } else {
                sideW += dw;
                edgeH += dh;
            }
            continue;
        }
        if (!visibleFlag(c)) {
            // Hidden controls keep out of the rows, but their texts fit when they appear.
            if (want != c->size()) c->resize(want);
            continue;
        }
        Node n{c, c->geometry(), c->geometry(), isCaption(c), 0};
        if (n.caption) n.textWidth = text.width();
        const bool rightAligned = [&] {
            auto* l = qobject_cast<QLabel*>(c);
            return l && (l->alignment() & Qt::AlignRight);
        }();
        if (dw && rightAligned && n.old.right() + 1 - want.width() >= 0)
            n.now.setLeft(n.old.right() + 1 - want.width());
        else
            n.now.setWidth(want.width());
        if (dh) {
            // Taller captions keep their middle on the row; containers grow downwards.
            if (n.caption) n.now.setTop(std::max(0, n.old.top() - dh / 2));
            n.now.setHeight(want.height());
        }
        nodes.push_back(n);
    }

    // Rows: left to right, each control goes after whatever stands before it on its row.
    std::stable_sort(nodes.begin(), nodes.end(),
                     [](const Node& a, const Node& b) { return a.old.left() < b.old.left(); });
    for (size_t i = 0; i < nodes.size(); ++i) {
        Node& c = nodes[i];
        int left = c.now.left();
        for (size_t j = 0; j < i; ++j) {
            const Node& b = nodes[j];
            if (b.old.left() >= c.old.left() || verticalOverlap(b.old, c.old) <= 2) continue;
            int oldEnd, newEnd, minGap;
            if (b.caption) {
                // A caption's text ends where its text ends, whatever its box.
                oldEnd = b.old.left() + std::min(b.old.width(), b.textWidth);
                newEnd = b.now.left() + b.textWidth;
                minGap = std::clamp(c.old.left() - oldEnd, kCaptionGap, kMaxGap);
            } else {
                oldEnd = b.old.right() + 1;
                if (oldEnd > c.old.left() + 1) continue;  // overlaps it by design
                newEnd = b.now.right() + 1;
                minGap = std::clamp(c.old.left() - oldEnd, 0, kMaxGap);
            }
            left = std::max(left, newEnd + minGap);
        }
        if (left != c.now.left()) c.now.moveLeft(left);
    }

    QSize excess(0, 0);
    for (const Node& n : nodes) {
        if (n.now != n.old) n.w->setGeometry(n.now);
        // What sticks out grows the parent, keeping the margin the screen gave it (up to a
        // few pixels).
        const int keepX = std::clamp(room.width() - (n.old.right() + 1), 0, kEdge);
        const int keepY = std::clamp(room.height() - (n.old.bottom() + 1), 0, kEdge);
        excess.setWidth(std::max(excess.width(), n.now.right() + 1 + keepX - room.width()));
        excess.setHeight(std::max(excess.height(), n.now.bottom() + 1 + keepY - room.height()));
    }
    excess.setWidth(std::max({excess.width(), alignedW, sideW}));
    excess.setHeight(std::max({excess.height(), alignedH, edgeH}));
    return excess;
}

// Lays the aligned children out again after their parents grew.
void relayout(QWidget* w) {
    if (auto* l = dynamic_cast<AlignLayout*>(w->layout())) {
        l->invalidate();
        l->activate();
    }
    for (QObject* o : w->children())
        if (o->isWidgetType() && !static_cast<QWidget*>(o)->isWindow())
            relayout(static_cast<QWidget*>(o));
}

}  // namespace

QSize textRoom(const QWidget* w) {
    if (!w) return {};
    if (auto* l = qobject_cast<const QLabel*>(w)) {
        if (!isTextLabel(l)) return {};
        return l->sizeHint();
    }
    if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w)) {
        if (static_cast<const QAbstractButton*>(w)->text().isEmpty()) return {};
        return w->sizeHint();
    }
    if (auto* b = qobject_cast<const QPushButton*>(w)) {
        if (b->text().isEmpty()) return {};
        // The text and its frame; the style's minimum width for push buttons is not a
        // matter of a cut text.
        const QFontMetrics fm = b->fontMetrics();
        int width = fm.size(Qt::TextShowMnemonic, b->text()).width() + 12;
        if (!b->icon().isNull()) width += b->iconSize().width() + 4;
        return {width, fm.height() + 4};
    }
    if (auto* g = qobject_cast<const QGroupBox*>(w)) {
        if (g->title().isEmpty() && !g->layout()) return {};
        return g->minimumSizeHint();
    }
    if (auto* tw = qobject_cast<const QTabWidget*>(w)) {
        int width = tw->tabBar()->sizeHint().width() + 4;
        for (Qt::Corner corner : {Qt::TopLeftCorner, Qt::TopRightCorner})
            if (QWidget* cw = tw->cornerWidget(corner); cw && cw->isVisibleTo(tw))
                width += cw->sizeHint().width();
        return {width, 0};
    }
    return {};
}

void fitTexts(QWidget& root) {
    QSize excess = fitContainer(&root, root.size());
    if (excess.width() > 0 || excess.height() > 0) {
        QSize grown = root.size() + excess.expandedTo(QSize(0, 0));
        QScreen* s = nullptr;
        if (root.isWindow()) {
            s = root.screen() ? root.screen() : QGuiApplication::primaryScreen();
            // The frame (title bar and borders) stays on the screen too.
            const QSize frame = root.frameGeometry().size() - root.size();
            if (s)
                grown =
                    grown.boundedTo(s->availableGeometry().size() - frame).expandedTo(root.size());
        }
        const bool fixed = root.minimumSize() == root.maximumSize();
        if (fixed)
            root.setFixedSize(grown);
        else
            root.resize(grown);
        if (s) keepOnScreen(root, *s);
    }
    relayout(&root);
}

namespace {

// The size the controls placed at the screen's positions need: the farthest right and bottom
// edge of a control that is not stretched by an alignment (nor inside a block aligned to the
// right or bottom edge, which moves with the window), on any page.
QSize placedControlsNeed(QWidget& window) {
    QSize need(0, 0);
    for (QWidget* w : window.findChildren<QWidget*>()) {
        if (w->isWindow() || !asControl(w) || alignOf(w) != Align::None) continue;
        bool counts = true, right = false, bottom = false;
        for (QWidget* p = w; p && p != &window && counts; p = p->parentWidget()) {
            const bool page = qobject_cast<QStackedWidget*>(p->parentWidget()) != nullptr;
            if (!page && !visibleFlag(p)) counts = false;
            if (p != w && alignOf(p) == Align::Right) right = true;
            if (p != w && alignOf(p) == Align::Bottom) bottom = true;
            if (p->window() != &window) counts = false;
        }
        if (!counts) continue;
        const QPoint at = w->parentWidget()->mapTo(&window, w->geometry().topLeft());
        if (!right) need.setWidth(std::max(need.width(), at.x() + w->width() + kEdge));
        if (!bottom) need.setHeight(std::max(need.height(), at.y() + w->height() + kEdge));
    }
    return need;
}

}  // namespace

void fitOnScreen(QWidget& window) {
    if (!window.isWindow()) return;
    QScreen* s = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!s) return;
    const QSize frame = window.frameGeometry().size() - window.size();
    const QSize room = s->availableGeometry().size() - frame;
    const bool fixed = window.minimumSize() == window.maximumSize();
    if (!fixed && (window.width() > room.width() || window.height() > room.height())) {
        // What stretches (a list, a planner, a page) gives way; controls at fixed places do not.
        const QSize least = placedControlsNeed(window).expandedTo(window.minimumSize());
        window.resize(window.size().boundedTo(room.expandedTo(least)));
    }
    keepOnScreen(window, *s);
}

void fitChangedCaption(QWidget* w) {
    if (!w) return;
    QWidget* window = w->window();
    if (!window || window == w || !window->isVisible()) return;
    const QSize need = textRoom(w);
    if (!need.isValid() || (need.width() <= w->width() && need.height() <= w->height())) return;
    fitTexts(*window);
}

void keepOnScreen(QWidget& window, const QScreen& screen) {
    const QRect area = screen.availableGeometry();
    const QRect frame = window.frameGeometry();
    QPoint shift(0, 0);
    // Back from the right and bottom edges first; a window larger than the screen keeps its
    // top left corner on it.
    if (frame.right() > area.right()) shift.rx() = area.right() - frame.right();
    if (frame.bottom() > area.bottom()) shift.ry() = area.bottom() - frame.bottom();
    if (frame.left() + shift.x() < area.left()) shift.rx() = area.left() - frame.left();
    if (frame.top() + shift.y() < area.top()) shift.ry() = area.top() - frame.top();
    if (!shift.isNull()) window.move(window.pos() + shift);
}

}  // namespace zempo::ui
