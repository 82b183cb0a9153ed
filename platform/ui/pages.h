#pragma once
// Page controls with tab sheets. A tab sheet keeps its own "tab visible" flag: hiding the tab
// of the active page moves the page control to the next visible page (or the previous one
// when none follows). onChange runs when the user picks another tab, not when code sets the
// active page; onChanging may refuse the user's change.
#include <QTabWidget>
#include <QWidget>
#include <functional>

#include "platform/ui/control.h"

namespace zempo::ui {

class PageControl;

class TabSheet : public QWidget, public Control {
    Q_OBJECT
public:
    // Adds itself as the last page of the page control.
    TabSheet(PageControl* owner, const QString& name = {}, const QString& caption = {});
    PageControl* pageControl() const { return m_owner; }
    QString caption() const override { return m_caption; }
    void setCaption(const QString& c) override;
    bool tabVisible() const { return m_tabVisible; }
    void setTabVisible(bool v);
    // The page's position among all pages (hidden ones included).
    int pageIndex() const;
    void setTabEnabled(bool e);

private:
    friend class PageControl;
    PageControl* m_owner;
    QString m_caption;
    bool m_tabVisible = true;
};

class PageControl : public QTabWidget, public Control {
    Q_OBJECT
public:
    explicit PageControl(QWidget* parent, const QString& name = {});

    int pageCount() const { return count(); }
    TabSheet* page(int i) const;
    TabSheet* pageByName(const QString& name) const;
    TabSheet* activePage() const;
    void setActivePage(TabSheet* p);
    int activePageIndex() const { return currentIndex(); }
    void setActivePageIndex(int i);
    // Visible tabs only.
    int visibleTabCount() const;

    std::function<void(QObject* sender, bool& allow)> onChanging;

private:
    friend class TabSheet;
    void tabVisibilityChanged(TabSheet* p);
    bool m_byCode = false;
    int m_last = -1;
};

}  // namespace zempo::ui
