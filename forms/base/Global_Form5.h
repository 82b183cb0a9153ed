#pragma once
// The frame of the module's plain dialogs and small screens: a white tool bar at the top
// (Panel_ToolBar with its top strip, ToolBar1 and the line at its bottom edge), single
// border, centred on the screen, in the button-face colour. It has no code of its own.
#include "platform/ui/form.h"

namespace zempo::ui {
class Bevel;
class Panel;
class ToolBar;
}  // namespace zempo::ui

namespace zempo {

class TF_Global_Form5 : public ui::Form {
    Q_OBJECT
public:
    explicit TF_Global_Form5(QWidget* parent = nullptr, const QString& name = "F_Global_Form5");

    ui::Panel* Panel_ToolBar;
    ui::Panel* Panel_TopToolBar;
    ui::ToolBar* ToolBar1;
    ui::Bevel* Bevel_Panel;
    ui::Panel* Panel_Separator_1;

    // The height of the frame above the screen's own controls.
    static constexpr int kToolBarPanelHeight = 37;
};

// Builds the tool-bar frame on a form; withSeparator adds Panel_Separator_1 as the bar's first
// item. Shared by the current and the older frame.
struct ToolBarFrame {
    ui::Panel* panel;
    ui::Panel* top;
    ui::ToolBar* bar;
    ui::Bevel* bevel;
    ui::Panel* separator;
};
ToolBarFrame buildToolBarFrame(ui::Form& form, bool withSeparator);

// Builds the frame on a form that keeps its parts in the members Panel_ToolBar,
// Panel_TopToolBar, ToolBar1 and Bevel_Panel, and stores them there.
template <class F>
ToolBarFrame applyToolBarFrame(F& form, bool withSeparator) {
    const ToolBarFrame f = buildToolBarFrame(form, withSeparator);
    form.Panel_ToolBar = f.panel;
    form.Panel_TopToolBar = f.top;
    form.ToolBar1 = f.bar;
    form.Bevel_Panel = f.bevel;
    return f;
}

}  // namespace zempo
