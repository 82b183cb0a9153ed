#pragma once
// Alignment of controls within their parent, as the module's screens lay them out: a control
// aligned to the top, bottom, left or right edge keeps its height (or width) and takes the
// whole edge, one after another in the order they were aligned; a client-aligned control
// fills what is left; every other child keeps the position and size the screen gave it.
#include <QLayout>
#include <vector>

#include "platform/ui/align.h"

namespace zempo::ui {

class AlignLayout : public QLayout {
public:
    explicit AlignLayout(QWidget* parent);
    ~AlignLayout() override;

    // The layout of w's children, installed when w has none.
    static AlignLayout* of(QWidget* w);

    void setAlign(QWidget* child, Align a);
    Align alignOf(const QWidget* child) const;

    void addItem(QLayoutItem* item) override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    int count() const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& r) override;

private:
    struct Entry {
        QLayoutItem* item;
        Align align;
    };
    std::vector<Entry> m_items;
};

// Aligns a control in its parent (the parent's align layout is installed when needed).
void setAlign(QWidget* w, Align a);
Align alignOf(const QWidget* w);

}  // namespace zempo::ui
