#include "forms/base/Filter5.h"

#include "forms/base/Form5.h"
#include "forms/base/Global_Form5.h"
#include "platform/ui/toolbar.h"

namespace zempo {

TFilter5::TFilter5(QWidget* parent, const QString& name) : ui::Form(parent, name) {
    setCaption("Filter5");
    setBorderStyle(ui::BorderStyle::Single);
    setPosition(ui::FormPosition::ScreenCenter);
    setKeyPreview(true);
    resize(420, 260);
    const ToolBarFrame frame = buildToolBarFrame(*this, false);
    Panel_ToolBar = frame.panel;
    ToolBar1 = frame.bar;
    SpeedButton2 = ToolBar1->addButton("SpeedButton2", "&OK");
    SpeedButton1 = ToolBar1->addButton("SpeedButton1", "&Cancela");
    SpeedButton2->onClick = [this](QObject* s) { SpeedButton2Click(s); };
    SpeedButton1->onClick = [this](QObject* s) { SpeedButton1Click(s); };
    onKeyPress = [this](QObject* s, QChar& k) { FormKeyPress(s, k); };
}

void TFilter5::SpeedButton2Click(QObject*) {
    // A refused exit of the field being typed keeps the dialog open.
    if (!clearActiveControl()) return;
    setModalResult(ui::mrOk);
}

void TFilter5::SpeedButton1Click(QObject*) {
    clearActiveControl();
    setModalResult(ui::mrCancel);
}

void TFilter5::FormKeyPress(QObject*, QChar& Key) {
    if (Key != QChar('\r') || !activeControl()) return;
    enterAsTab(*this, Key, false);
}

}  // namespace zempo
