#pragma once
// Tool bars and tool buttons. A tool bar lines up its visible controls from the left edge in
// the order of their left positions (the order they were added, until code moves one), so a
// hidden control leaves no gap and a control moved by code takes its new place. Tool buttons
// are flat, never take the focus (so clicking one does not end the edit in progress), show
// their picture above a navy bold caption when there is room (beside it otherwise), and keep
// their enabled state while hidden.
#include <QToolButton>
#include <QWidget>
#include <vector>

#include "platform/ui/control.h"

namespace zempo::ui {

class ToolButton : public QToolButton, public Control {
    Q_OBJECT
public:
    explicit ToolButton(QWidget* parent, const QString& name = {}, const QString& caption = {});
    QString caption() const override { return text(); }
    void setCaption(const QString& c) override;
    void setGlyph(const QIcon& icon);
    QIcon glyph() const { return icon(); }
    // Runs the click handler, as the screen's code does (whatever the enabled state).
    void click();
    void setFlat(bool f) { setAutoRaise(f); }

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void updateStyle();
};

class ToolBar : public QWidget, public Control {
    Q_OBJECT
public:
    explicit ToolBar(QWidget* parent, const QString& name = {});

    // The size given to tool buttons (other controls keep their own width).
    void setButtonSize(int width, int height);
    int buttonWidth() const { return m_buttonWidth; }
    int buttonHeight() const { return m_buttonHeight; }

    // Adds a control at the end of the bar (it becomes a child of the bar).
    void addControl(QWidget* w);
    ToolButton* addButton(const QString& name, const QString& caption, NotifyEvent onClick = {});
    // A thin divider.
    QWidget* addSeparator(const QString& name = {}, int width = 8);
    // The bar's controls in their order on the bar (hidden ones included).
    std::vector<QWidget*> controls() const;
    // Lines the visible controls up again (runs by itself on show, hide and resize).
    void arrange();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void childEvent(QChildEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    static int captionWidth(const ToolButton* b);
    std::vector<QWidget*> m_controls;
    int m_buttonWidth = 70;
    int m_buttonHeight = 26;
    bool m_arranging = false;
};

}  // namespace zempo::ui
