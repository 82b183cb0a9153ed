/*
 * Builds the white tool-bar strip as nested child controls and hands the parts back in a struct,
 * so forms without a common frame class can share it. The widths are read from the form, so a form
 * sets its size before calling.
 */
#include "forms/base/Global_Form5.h"

#include "platform/ui/colors.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/widgets.h"

namespace zempo {

ToolBarFrame buildToolBarFrame(ui::Form& form, bool withSeparator) {
    ToolBarFrame f{};
    f.panel = new ui::Panel(&form, "Panel_ToolBar");
    f.panel->setBevelOuter(ui::BevelStyle::None);
    f.panel->setColor(Qt::white);
    f.panel->resize(form.width(), TF_Global_Form5::kToolBarPanelHeight);
    f.panel->setAlign(ui::Align::Top);

    f.top = new ui::Panel(f.panel, "Panel_TopToolBar");
    f.top->setBevelOuter(ui::BevelStyle::None);
    f.top->setColor(Qt::white);
    f.top->resize(f.panel->width(), 5);
    f.top->setAlign(ui::Align::Top);

    f.bar = new ui::ToolBar(f.panel, "ToolBar1");
    f.bar->setColor(Qt::white);
    f.bar->resize(f.panel->width(), 30);
    f.bar->setButtonSize(70, 26);
    f.bar->setAlign(ui::Align::Top);

    f.bevel = new ui::Bevel(f.panel, "Bevel_Panel", ui::BevelShape::BottomLine);
    f.bevel->resize(f.panel->width(), 3);
    f.bevel->setAlign(ui::Align::Bottom);

    // Stays null when no separator is asked for, so callers must not use it unchecked.
    f.separator = nullptr;
    if (withSeparator) {
        f.separator = new ui::Panel(f.bar, "Panel_Separator_1");
        f.separator->setBevelOuter(ui::BevelStyle::None);
        f.separator->setColor(Qt::white);
        // One pixel wide and as high as the buttons.
        f.separator->resize(1, 26);
        f.bar->addControl(f.separator);
    }
    return f;
}

TF_Global_Form5::TF_Global_Form5(QWidget* parent, const QString& name) : ui::Form(parent, name) {
    setCaption("<Inserir um Título>");
    setBorderStyle(ui::BorderStyle::Single);
    setPosition(ui::FormPosition::ScreenCenter);
    setColor(ui::colors::buttonFace());
    // Must come before applyToolBarFrame, which takes the panel's width from the form.
    resize(480, 320);
    // The shared helper does not store the separator, so it is taken from the returned struct.
    Panel_Separator_1 = applyToolBarFrame(*this, true).separator;
}

}  // namespace zempo
