/*
 * Asks for one line of text in a small modal dialog. InputQuery fills in the form, shows it and
 * copies the text back; the buttons and the shortcuts end it with the same two results.
 */
#include "forms/base/InputQuery.h"

#include "platform/ui/menu.h"
#include "platform/ui/modal.h"
#include "platform/ui/widgets.h"

namespace zempo {

TF_InputQuery::TF_InputQuery(QWidget* parent, const QString& name) : ui::Form(parent, name) {
    setBorderStyle(ui::BorderStyle::Dialog);
    setPosition(ui::FormPosition::ScreenCenter);
    resize(340, 112);
    Label1 = new ui::Label(this, "Label1");
    Label1->move(12, 12);
    Edit1 = new ui::Edit(this, "Edit1");
    Edit1->setGeometry(12, 34, 316, 23);
    B_OK = new ui::Button(this, "B_OK", "OK");
    B_OK->setGeometry(166, 72, 78, 26);
    B_OK->setModalResult(ui::mrOk);
    B_Cancela = new ui::Button(this, "B_Cancela", "Cancelar");
    B_Cancela->setGeometry(250, 72, 78, 26);
    B_Cancela->setModalResult(ui::mrCancel);
    // The menu's items carry the shortcuts, so Enter confirms and Esc cancels from the keyboard.
    PopupMenu1 = new ui::PopupMenu(this, "PopupMenu1");
    PopupMenu1->addItem("OK1", "OK", ui::textToShortCut("Enter"),
                        [this](QObject*) { setModalResult(ui::mrOk); });
    PopupMenu1->addItem("Cancela1", "Cancelar", ui::textToShortCut("Esc"),
                        [this](QObject*) { setModalResult(ui::mrCancel); });
    setPopupMenu(PopupMenu1);
    // Selecting the proposed text lets the user replace it by typing.
    onShow = [this](QObject*) {
        Edit1->setFocusIfCan();
        Edit1->selectAll();
    };
}

// On cancel, value keeps what the caller passed in. An empty text confirmed with OK is accepted
// and returns true.
bool InputQuery(const QString& caption, const QString& prompt, QString& value) {
    auto f = ui::make<TF_InputQuery>();
    f->setCaption(caption);
    f->Label1->setCaption(prompt);
    f->Edit1->setText(value);
    if (ui::showModal(*f) != ui::mrOk) return false;
    value = f->Edit1->text();
    return true;
}

}  // namespace zempo
