#pragma once
// The password of the buyer's mail account, asked before an order is e-mailed. The dialog only
// collects it; the caller reads edtSenha and cbGravaSenha when Autenticou is true.
#include "forms/base/Form5.h"

namespace zempo::ui {
class CheckBox;
class Edit;
class Label;
}  // namespace zempo::ui

namespace zempo {

class TF_AutenticaSenha : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_AutenticaSenha(QWidget* parent = nullptr, const QString& name = "F_AutenticaSenha");

    ui::Label* Label1;  // "Email"
    ui::Edit* edtEmail;
    ui::Label* Label2;  // "Senha"
    ui::Edit* edtSenha;
    ui::CheckBox* cbGravaSenha;
    ui::ToolButton* B_Confirma;

    // The user confirmed a non-empty password.
    bool Autenticou = false;

    // "C&ancelar" 70 pixels from the left of the tool bar.
    void FormShow(QObject* Sender) override;
    // A blank password is refused; otherwise Autenticou and close.
    virtual void B_ConfirmaClick(QObject* Sender);
    // Not authenticated; closes.
    void B_SairClick(QObject* Sender) override;
};

}  // namespace zempo
