/*
 * Adds a close button, an Esc shortcut and the Enter rule to either tool-bar frame. The
 * constructor binds events to lambdas that call virtual handlers, so an heir's override runs
 * without being bound again. The template bodies stay in this source, which works because both
 * frames are instantiated at its end.
 */
#include "forms/base/Form5.h"

#include "platform/ui/application.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/menu.h"
#include "platform/ui/toolbar.h"

namespace zempo {

void enterAsTab(ui::Form& form, QChar& key, bool memoKeepsEnter) {
    if (key != QChar('\r')) return;
    ui::Control* active = form.activeControl();
    // With no active control the kind is None, and Enter falls through to selectNext.
    const ui::Kind kind = active ? active->kind() : ui::Kind::None;
    if (kind == ui::Kind::DBGrid) {
        // The key stays with the grid.
        static_cast<ui::DataGrid*>(active)->moveToNextColumn(true);
        return;
    }
    // Returning with the key unchanged lets the memo insert its line break.
    if (memoKeepsEnter &&
        (kind == ui::Kind::Memo || kind == ui::Kind::DBMemo || kind == ui::Kind::LibDBMemo))
        return;
    key = QChar();
    form.selectNext(true);
}

template <class Moldura>
BaseSingleForm<Moldura>::BaseSingleForm(QWidget* parent, const QString& name, const char* dicaSair,
                                        const char* legendaSair1, bool memoFicaComEnter)
    : Moldura(parent, name), m_memoFicaComEnter(memoFicaComEnter) {
    this->setBorderStyle(ui::BorderStyle::Sizeable);
    this->setBorderIcons(true, true, false);
    // Lets the form see Enter before the focused control does; FormKeyPress depends on it.
    this->setKeyPreview(true);

    // ToolBar1 already exists here, because the frame's constructor has run.
    B_Sair = this->ToolBar1->addButton("B_Sair", "&Sair");
    B_Sair->setHint(dicaSair);

    PopupMenu3 = new ui::PopupMenu(this, "PopupMenu3");
    Sair1 = PopupMenu3->addItem("Sair1", legendaSair1, ui::textToShortCut("Esc"));
    this->setPopupMenu(PopupMenu3);

    this->onCreate = [this](QObject* s) { FormCreate(s); };
    this->onShow = [this](QObject* s) { FormShow(s); };
    this->onDestroy = [this](QObject* s) { FormDestroy(s); };
    this->onKeyPress = [this](QObject* s, QChar& k) { FormKeyPress(s, k); };
    B_Sair->onClick = [this](QObject* s) { B_SairClick(s); };
    Sair1->onClick = [this](QObject* s) { Sair1Click(s); };
}

template <class Moldura>
void BaseSingleForm<Moldura>::FormCreate(QObject*) {
    ui::processMessages();
}
template <class Moldura>
void BaseSingleForm<Moldura>::FormShow(QObject*) {}
template <class Moldura>
void BaseSingleForm<Moldura>::FormDestroy(QObject*) {}
template <class Moldura>
void BaseSingleForm<Moldura>::FormKeyPress(QObject*, QChar& Key) {
    enterAsTab(*this, Key, m_memoFicaComEnter);
}
template <class Moldura>
void BaseSingleForm<Moldura>::B_SairClick(QObject*) {
    this->closeForm();
}
template <class Moldura>
void BaseSingleForm<Moldura>::Sair1Click(QObject*) {
    B_Sair->click();
}

// A further frame needs its own line here and a matching extern declaration in the header.
template class BaseSingleForm<TF_Global_Form5>;
template class BaseSingleForm<TF_Global_Form>;

TF_Single_Form5::TF_Single_Form5(QWidget* parent, const QString& name)
    : BaseSingleForm(parent, name, "Fechar a tela", "&Sair", true) {}

}  // namespace zempo
