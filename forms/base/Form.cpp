#include "forms/base/Form.h"

#include "forms/base/Form5.h"
#include "platform/ui/application.h"
#include "platform/ui/menu.h"
#include "platform/ui/toolbar.h"

namespace zempo {

TF_Single_Form::TF_Single_Form(QWidget* parent, const QString& name)
    : TF_Global_Form(parent, name) {
    setBorderStyle(ui::BorderStyle::Sizeable);
    setBorderIcons(true, true, false);
    setKeyPreview(true);

    B_Sair = ToolBar1->addButton("B_Sair", "&Sair");
    B_Sair->setHint("Cerra la pantalla");

    PopupMenu3 = new ui::PopupMenu(this, "PopupMenu3");
    Sair1 = PopupMenu3->addItem("Sair1", "&Salir", ui::textToShortCut("Esc"));
    setPopupMenu(PopupMenu3);

    onCreate = [this](QObject* s) { FormCreate(s); };
    onShow = [this](QObject* s) { FormShow(s); };
    onDestroy = [this](QObject* s) { FormDestroy(s); };
    onKeyPress = [this](QObject* s, QChar& k) { FormKeyPress(s, k); };
    B_Sair->onClick = [this](QObject* s) { B_SairClick(s); };
    Sair1->onClick = [this](QObject* s) { Sair1Click(s); };
}

void TF_Single_Form::FormCreate(QObject*) {
    ui::processMessages();
}
void TF_Single_Form::FormShow(QObject*) {}
void TF_Single_Form::FormDestroy(QObject*) {}
void TF_Single_Form::FormKeyPress(QObject*, QChar& Key) {
    enterAsTab(*this, Key, false);
}

void TF_Single_Form::B_SairClick(QObject* Sender) {
    TF_Global_Form::B_SairClick(Sender);
    closeForm();
}

void TF_Single_Form::Sair1Click(QObject*) {
    B_Sair->click();
}

}  // namespace zempo
