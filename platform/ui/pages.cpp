/*
 * Tab control pages whose tabs can be hidden, with change notices meant for the user's choices. A
 * sheet adds itself to its control on construction and passes caption, visibility and enabled
 * changes on to it by its current index. The control's code paths set m_byCode around their own
 * tab changes, and the currentChanged handler reads that flag to decide whether onChange runs. Any
 * new code that switches pages must do the same.
 */
#include "platform/ui/pages.h"

#include <QTabBar>

#include "platform/ui/fit.h"
#include "platform/ui/guard.h"
#include "platform/ui/widgets.h"

namespace zempo::ui {

TabSheet::TabSheet(PageControl* owner, const QString& name, const QString& caption)
    : QWidget(owner), Control(this, Kind::TabSheet), m_owner(owner), m_caption(caption) {
    setObjectName(name);
    // The first page added becomes current at once, which emits currentChanged; the flag keeps
    // onChange quiet while a screen is being built.
    owner->m_byCode = true;
    owner->addTab(this, caption);
    owner->m_byCode = false;
    owner->m_last = owner->currentIndex();
}

void TabSheet::setCaption(const QString& c) {
    m_caption = c;
    const int i = pageIndex();
    if (i >= 0) m_owner->setTabText(i, c);
}

int TabSheet::pageIndex() const {
    return m_owner->indexOf(const_cast<TabSheet*>(this));
}

void TabSheet::setTabVisible(bool v) {
    if (m_tabVisible == v) return;
    m_tabVisible = v;
    m_owner->tabVisibilityChanged(this);
}

void TabSheet::setTabEnabled(bool e) {
    const int i = pageIndex();
    if (i >= 0) m_owner->setTabEnabled(i, e);
}

PageControl::PageControl(QWidget* parent, const QString& name)
    : QTabWidget(parent), Control(this, Kind::PageControl) {
    setObjectName(name);
    setDocumentMode(false);
    connect(this, &QTabWidget::currentChanged, this, [this](int i) {
        const bool user = !m_byCode;
        m_last = i;
        if (user) fire(onChange);
    });
    connect(tabBar(), &QTabBar::tabBarClicked, this, [this](int i) {
        // Clicks beside the tabs (index -1) and on the current tab ask nothing.
        if (i < 0 || i == currentIndex() || !onChanging) return;
        bool allow = true;
        // A handler that fails under guard counts as a refusal, whatever it left in allow.
        if (!guard([&] { onChanging(this, allow); }, this)) allow = false;
        if (!allow) {
            // Put the current tab back once the click has been handled.
            const int keep = currentIndex();
            // tabBarClicked comes before the tab bar switches, so a direct setCurrentIndex here
            // would change nothing.
            QMetaObject::invokeMethod(
                this,
                [this, keep] {
                    m_byCode = true;
                    setCurrentIndex(keep);
                    m_byCode = false;
                },
                Qt::QueuedConnection);
        }
    });
}

TabSheet* PageControl::page(int i) const {
    return qobject_cast<TabSheet*>(QTabWidget::widget(i));
}

TabSheet* PageControl::pageByName(const QString& name) const {
    for (int i = 0; i < count(); ++i)
        if (QTabWidget::widget(i)->objectName() == name) return page(i);
    return nullptr;
}

TabSheet* PageControl::activePage() const {
    return page(currentIndex());
}

void PageControl::setActivePage(TabSheet* p) {
    const int i = p ? indexOf(p) : -1;
    if (i >= 0) setActivePageIndex(i);
}

void PageControl::setActivePageIndex(int i) {
    m_byCode = true;
    TabSheet* p = page(i);
    if (p && !p->tabVisible()) {
        // Showing a hidden page's tab is the screen's business; the page becomes active.
        setTabVisible(i, true);
        // Written directly, since setTabVisible would go through tabVisibilityChanged, which
        // clears m_byCode before the setCurrentIndex below.
        p->m_tabVisible = true;
    }
    setCurrentIndex(i);
    m_byCode = false;
}

int PageControl::visibleTabCount() const {
    int n = 0;
    for (int i = 0; i < count(); ++i)
        if (isTabVisible(i)) ++n;
    return n;
}

void PageControl::tabVisibilityChanged(TabSheet* p) {
    const int i = indexOf(p);
    if (i < 0) return;
    m_byCode = true;
    // Read before hiding, because Qt moves the current index itself when the current tab
    // disappears.
    const bool wasCurrent = currentIndex() == i;
    setTabVisible(i, p->tabVisible());
    if (wasCurrent && !p->tabVisible()) {
        int next = -1;
        // The nearest visible page to the right wins, then the nearest to the left: with pages 0
        // to 3, page 2 current and 3 already hidden, hiding 2 selects 1.
        for (int k = i + 1; k < count() && next < 0; ++k)
            if (isTabVisible(k)) next = k;
        for (int k = i - 1; k >= 0 && next < 0; --k)
            if (isTabVisible(k)) next = k;
        if (next >= 0) setCurrentIndex(next);
    }
    m_byCode = false;
    // A tab that appears on a form already on screen may need room on the tab strip.
    if (p->tabVisible() && window()->isVisible()) fitTexts(*window());
}

}  // namespace zempo::ui
