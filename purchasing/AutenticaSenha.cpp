/*
 * Asks for a mail password and reports the outcome through Autenticou. Confirming a non-blank
 * password sets the flag and closes the form; cancelling clears it first. The password is neither
 * verified nor stored here, so the caller has to test the flag before using the fields.
 */
#include "purchasing/AutenticaSenha.h"

#include "platform/ui/messages.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/widgets.h"

namespace zempo {

TF_AutenticaSenha::TF_AutenticaSenha(QWidget* parent, const QString& name)
    : TF_Single_Form5(parent, name) {
    setCaption("Autenticação da Senha de Email");
    resize(360, 170);
    const int topo = kToolBarPanelHeight;
    B_Confirma = ToolBar1->addButton("B_Confirma", "&Confirmar");
    B_Confirma->setHint("Confirmar a Senha");
    B_Confirma->onClick = [this](QObject* s) { B_ConfirmaClick(s); };
    // "&Confirmar" first; "C&ancelar" takes its place after it on show.
    B_Confirma->move(0, B_Confirma->y());
    B_Sair->setCaption("C&ancelar");
    B_Sair->setHint("Fechar a tela cancelando o processo");

    Label1 = new ui::Label(this, "Label1", "Email");
    Label1->move(16, topo + 16);
    edtEmail = new ui::Edit(this, "edtEmail");
    edtEmail->setGeometry(70, topo + 12, 270, 23);
    edtEmail->setReadOnly(true);
    Label2 = new ui::Label(this, "Label2", "Senha");
    Label2->move(16, topo + 50);
    edtSenha = new ui::Edit(this, "edtSenha");
    edtSenha->setGeometry(70, topo + 46, 270, 23);
    edtSenha->setPasswordChar('*');
    cbGravaSenha = new ui::CheckBox(this, "cbGravaSenha", "Lembrar Senha");
    cbGravaSenha->move(70, topo + 80);
    cbGravaSenha->adjustSize();  // the whole caption shows
}

void TF_AutenticaSenha::FormShow(QObject* Sender) {
    TF_Single_Form5::FormShow(Sender);
    B_Sair->move(70, B_Sair->y());
    ToolBar1->arrange();
}

void TF_AutenticaSenha::B_ConfirmaClick(QObject*) {
    // The trim serves the test alone: three spaces are refused, but a password typed with a space
    // at either end stays in edtSenha unchanged.
    if (edtSenha->text().trimmed().isEmpty()) {
        ui::messages().information("Informe a senha e confirme!");
        edtSenha->setFocusIfCan();
        // Leaves the form open with Autenticou untouched, so the user can type again.
        return;
    }
    Autenticou = true;
    closeForm();
}

void TF_AutenticaSenha::B_SairClick(QObject* Sender) {
    // Cleared before the base handler runs, so the caller finds the refusal once the form has
    // closed.
    Autenticou = false;
    TF_Single_Form5::B_SairClick(Sender);
}

}  // namespace zempo
