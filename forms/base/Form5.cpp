#include "forms/base/Form5.h"

#include "platform/ui/application.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/menu.h"
#include "platform/ui/toolbar.h"

namespace zempo {

void enterAsTab(ui::Form& form, QChar& key, bool memoKeepsEnter) {
    if (key != QChar('\r')) return;
    ui::Control* active = form.activeControl();
    const ui::Kind kind = active ? active->kind() : ui::Kind::None;
    if (kind == ui::Kind::DBGrid) {
        // The key stays with the grid.
        static_cast<ui::DataGrid*>(active)->moveToNextColumn(true);
        return;
    }
    if (memoKeepsEnter &&
        (kind == ui::Kind::Memo || kind == ui::Kind::DBMemo || kind == ui::Kind::LibDBMemo))
        return;
    key = QChar();
    form.selectNext(true);
}

TF_Single_Form5::TF_Single_Form5(QWidget* parent, const QString& name)
    : TF_Global_Form5(parent, name) {
    setBorderStyle(ui::BorderStyle::Sizeable);
    setBorderIcons(true, true, false);
    setKeyPreview(true);

    B_Sair = ToolBar1->addButton("B_Sair", "&Sair");
    B_Sair->setHint("Fechar a tela");

    PopupMenu3 = new ui::PopupMenu(this, "PopupMenu3");
    Sair1 = PopupMenu3->addItem("Sair1", "&Sair", ui::textToShortCut("Esc"));
    setPopupMenu(PopupMenu3);

    onCreate = [this](QObject* s) { FormCreate(s); };
    onShow = [this](QObject* s) { FormShow(s); };
    onDestroy = [this](QObject* s) { FormDestroy(s); };
    onKeyPress = [this](QObject* s, QChar& k) { FormKeyPress(s, k); };
    B_Sair->onClick = [this](QObject* s) { B_SairClick(s); };
    Sair1->onClick = [this](QObject* s) { Sair1Click(s); };
}

void TF_Single_Form5::FormCreate(QObject*) {
    ui::processMessages();
}
void TF_Single_Form5::FormShow(QObject*) {}
void TF_Single_Form5::FormDestroy(QObject*) {}
void TF_Single_Form5::FormKeyPress(QObject*, QChar& Key) {
    enterAsTab(*this, Key, true);
}
void TF_Single_Form5::B_SairClick(QObject*) {
    closeForm();
}
void TF_Single_Form5::Sair1Click(QObject*) {
    B_Sair->click();
}

}  // namespace zempo
