#include "forms/base/Filter.h"

#include "forms/base/Form5.h"
#include "forms/base/Global_Form5.h"
#include "platform/ui/toolbar.h"

namespace zempo {

TFilter::TFilter(QWidget* parent, const QString& name) : ui::Form(parent, name) {
    setCaption("Filter");
    setBorderStyle(ui::BorderStyle::Single);
    setPosition(ui::FormPosition::ScreenCenter);
    setKeyPreview(true);
    resize(420, 260);
    const ToolBarFrame frame = buildToolBarFrame(*this, false);
    Panel_ToolBar = frame.panel;
    ToolBar1 = frame.bar;
    B_OK = ToolBar1->addButton("B_OK", "&OK");
    B_Cancela = ToolBar1->addButton("B_Cancela", "&Cancela");
    B_OK->onClick = [this](QObject* s) { B_OKClick(s); };
    B_Cancela->onClick = [this](QObject* s) { B_CancelaClick(s); };
    onKeyPress = [this](QObject* s, QChar& k) { FormKeyPress(s, k); };
}

void TFilter::B_OKClick(QObject*) {
    closeForm();
}
void TFilter::B_CancelaClick(QObject*) {
    closeForm();
}
void TFilter::FormKeyPress(QObject*, QChar& Key) {
    enterAsTab(*this, Key, true);
}

}  // namespace zempo
