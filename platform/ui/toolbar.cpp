/*
 * Keeps a row of controls packed from the left edge and styles the flat buttons placed in it.
 * Controls enter through addControl, which records them in m_controls and watches them with an
 * event filter. Showing, hiding or moving one, a new button caption or a resized bar then leads
 * back to arrange(), which works out the positions afresh from the current left edges. Since
 * arrange() moves controls itself, m_arranging keeps those moves from starting another pass.
 */
#include "platform/ui/toolbar.h"

#include <QChildEvent>
#include <QEvent>
#include <QPainter>
#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <algorithm>

#include "platform/ui/colors.h"
#include "platform/ui/fit.h"
#include "platform/ui/guard.h"

namespace zempo::ui {

// ---- ToolButton

ToolButton::ToolButton(QWidget* parent, const QString& name, const QString& caption)
    : QToolButton(parent), Control(this, Kind::ToolButton) {
    setObjectName(name);
    setText(caption);
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
    resize(70, 26);
    QFont f = font();
    f.setBold(true);
    setFont(f);
    QPalette p = palette();
    p.setColor(QPalette::Active, QPalette::ButtonText, colors::navy());
    p.setColor(QPalette::Inactive, QPalette::ButtonText, colors::navy());
    // Disabled captions grey, as flat buttons show them.
    p.setColor(QPalette::Disabled, QPalette::ButtonText, colors::grayText());
    setPalette(p);
    connect(this, &QToolButton::clicked, this, [this] { fire(onClick); });
    updateStyle();
}

void ToolButton::setCaption(const QString& c) {
    if (c == text()) return;
    setText(c);
    // The bar gives a caption longer than its button width a wider button: a caption set
    // after the bar was arranged takes its room too.
    if (auto* bar = qobject_cast<ToolBar*>(parentWidget())) bar->arrange();
}

void ToolButton::setGlyph(const QIcon& icon) {
    setIcon(icon);
    updateStyle();
}

void ToolButton::click() {
    fire(onClick);
}

void ToolButton::resizeEvent(QResizeEvent* e) {
    QToolButton::resizeEvent(e);
    updateStyle();
}

// From 36 pixels of height the caption goes under the picture; below that, as at the initial 26,
// beside it. The result depends on icon and height, so setGlyph and resizeEvent both come here.
void ToolButton::updateStyle() {
    if (icon().isNull())
        setToolButtonStyle(Qt::ToolButtonTextOnly);
    else if (height() >= 36)
        setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    else
        setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setIconSize(QSize(16, 16));
}

// ---- ToolBar

ToolBar::ToolBar(QWidget* parent, const QString& name)
    : QWidget(parent), Control(this, Kind::ToolBar) {
    setObjectName(name);
    resize(200, 30);
}

void ToolBar::setButtonSize(int width, int height) {
    m_buttonWidth = width;
    m_buttonHeight = height;
    arrange();
}

void ToolBar::addControl(QWidget* w) {
    if (!w) return;
    if (w->parentWidget() != this) w->setParent(this);
    if (std::find(m_controls.begin(), m_controls.end(), w) == m_controls.end()) {
        // Starting at the right edge of the last visible control makes the sort in arrange() put
        // the new one at the end: after two buttons of 70 it starts at 140. A control already on
        // the bar keeps its place.
        int end = 0;
        for (QWidget* c : m_controls)
            if (ui::visibleFlag(c)) end = std::max(end, c->x() + c->width());
        w->move(end, w->y());
        m_controls.push_back(w);
        w->installEventFilter(this);
    }
    // A child given to a parent already on screen stays hidden until it is shown. One that code
    // has hidden on purpose is left hidden.
    if (!w->testAttribute(Qt::WA_WState_ExplicitShowHide) && isVisible()) w->show();
    arrange();
}

ToolButton* ToolBar::addButton(const QString& name, const QString& caption, NotifyEvent onClick) {
    auto* b = new ToolButton(this, name, caption);
    b->onClick = std::move(onClick);
    addControl(b);
    return b;
}

QWidget* ToolBar::addSeparator(const QString& name, int width) {
    auto* s = new QWidget(this);
    s->setObjectName(name);
    s->resize(width, m_buttonHeight);
    addControl(s);
    return s;
}

std::vector<QWidget*> ToolBar::controls() const {
    return m_controls;
}

void ToolBar::arrange() {
    if (m_arranging) return;
    m_arranging = true;
    std::vector<std::pair<int, QWidget*>> order;
    for (size_t i = 0; i < m_controls.size(); ++i)
        if (ui::visibleFlag(m_controls[i])) order.emplace_back(int(i), m_controls[i]);
    // Equal left edges keep the order of adding, which brings a hidden control back to its place.
    // With A at 0, B at 70 and C at 140, hiding B moves C to 70; when B is shown again, still at
    // 70, the stable sort puts it before C.
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a.second->x() < b.second->x(); });
    int x = 0;
    const int top = std::max(0, (height() - m_buttonHeight) / 2);
    for (auto& [i, w] : order) {
        const bool button = kindOf(w) == Kind::ToolButton;
        // A caption keeps a few pixels from the controls beside it, which the bar would
        // otherwise set flush against its text.
        const bool caption = !button && isCaption(w);
        if (caption && x > 0) x += kCaptionGap;
        // A caption longer than the bar's button width widens its own button, so no caption
        // is clipped.
        const int wd = button ? std::max(m_buttonWidth, captionWidth(static_cast<ToolButton*>(w)))
                              : w->width();
        const int h = button ? m_buttonHeight : std::min(w->height(), height());
        w->setGeometry(x, button ? top : std::max(0, (height() - h) / 2), wd, h);
        x += wd;
        if (caption) x += kCaptionGap;
    }
    m_arranging = false;
}

// Measures the caption as it is drawn. A doubled && is parked as a placeholder while single marks
// are removed, then returns as one &: "&Save && Exit" is measured as "Save & Exit". The 12 pixels
// are room around the text.
int ToolBar::captionWidth(const ToolButton* b) {
    QString text = b->text();
    text.replace(QLatin1String("&&"), QLatin1String("\x01")).remove('&').replace('\x01', '&');
    return b->fontMetrics().horizontalAdvance(text) + 12;
}

bool ToolBar::eventFilter(QObject* o, QEvent* e) {
    switch (e->type()) {
        case QEvent::ShowToParent:
        case QEvent::HideToParent:
        case QEvent::Move:
            // The answer to a move waits for the event loop, so code that moves several controls
            // in a row has them all in place before the sort. Showing and hiding also arrange at
            // once, below.
            if (!m_arranging)
                QMetaObject::invokeMethod(
                    this, [this] { arrange(); }, Qt::QueuedConnection);
            if (e->type() != QEvent::Move) arrange();
            break;
        default:
            break;
    }
    return QWidget::eventFilter(o, e);
}

void ToolBar::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    arrange();
}

void ToolBar::childEvent(QChildEvent* e) {
    if (e->removed()) {
        // m_controls holds plain pointers, so a child that leaves or is destroyed is dropped here
        // before arrange() next walks the list. The pointer is only compared, since a child under
        // destruction is no longer a whole widget.
        auto* w = static_cast<QWidget*>(e->child());
        m_controls.erase(std::remove(m_controls.begin(), m_controls.end(), w), m_controls.end());
    }
    QWidget::childEvent(e);
}

void ToolBar::paintEvent(QPaintEvent*) {
    if (!autoFillBackground()) return;
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Window));
}

}  // namespace zempo::ui
