/*
 * Sets up a search tool window in which the button and the F9 menu item lead to the same
 * SpeedButton1Click. The handlers call virtual methods, so an heir overrides those and connects
 * nothing itself.
 */
#include "forms/base/Pesquisa5.h"

#include "forms/base/Form5.h"
#include "platform/ui/menu.h"
#include "platform/ui/toolbar.h"

namespace zempo {

TF_Pesquisa5::TF_Pesquisa5(QWidget* parent, const QString& name) : TF_Global_Form5(parent, name) {
    setBorderStyle(ui::BorderStyle::ToolWindow);
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    setPosition(ui::FormPosition::ScreenCenter);
    setKeyPreview(true);
    // ToolBar1 is not created here, so the base constructor must have made it.
    SpeedButton1 = ToolBar1->addButton("SpeedButton1", "&Localizar");
    SpeedButton1->setHint("Localizar informações - Use F9");
    SpeedButton1->onClick = [this](QObject* s) { SpeedButton1Click(s); };
    PopupMenu1 = new ui::PopupMenu(this, "PopupMenu1");
    Localizar1 = PopupMenu1->addItem("Localizar1", "&Localizar", QKeySequence(Qt::Key_F9),
                                     [this](QObject* s) { Localizar1Click(s); });
    setPopupMenu(PopupMenu1);
    onKeyPress = [this](QObject* s, QChar& k) { FormKeyPress(s, k); };
}

void TF_Pesquisa5::SpeedButton1Click(QObject*) {}

void TF_Pesquisa5::Localizar1Click(QObject*) {
    // Goes through the button, not straight to the handler, so a disabled button also stops F9.
    if (SpeedButton1->isEnabled()) SpeedButton1->click();
}

void TF_Pesquisa5::FormKeyPress(QObject*, QChar& Key) {
    enterAsTab(*this, Key, false);
}

}  // namespace zempo
