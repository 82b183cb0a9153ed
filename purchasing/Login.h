#pragma once
// The layout both re-authentication dialogs share: the session user and a password, checked by
// opening a second, real connection (Database_Login) on the module's database file. The
// module's own connection is never touched; the second one stays open until the dialog is
// released.
//
// Only the session user may authenticate here (a dialog that lets anyone's password unlock an
// action of the user at the keyboard would hand that user someone else's rights), and the
// password goes to the server exactly as typed. The password never stays in the connection's
// parameters after the attempt and is never shown or written anywhere.
#include <QString>
#include <cstdint>
#include <string>

#include "data/core/database.h"
#include "platform/ui/form.h"

namespace zempo::ui {
class Edit;
class Label;
class MenuItem;
class Panel;
class PopupMenu;
class ToolBar;
class ToolButton;
}  // namespace zempo::ui

namespace zempo {

class TCF_Login : public ui::Form {
    Q_OBJECT
public:
    ui::Label* Label1;  // "Digite o nome e a Senha do Usuário"
    ui::Label* Label2;  // "Usuário"
    ui::Edit* Edit1;
    ui::Label* Label3;  // "Senha"
    ui::Edit* Edit2;
    ui::Panel* Panel_ToolBar;
    ui::ToolBar* ToolBar1;
    ui::ToolButton* B_Ok;
    ui::ToolButton* B_Cancel;
    ui::PopupMenu* PopupMenu1;
    ui::MenuItem* Ok1;      // Enter
    ui::MenuItem* Cancel1;  // Esc

    Database Database_Login{"Database_Login"};

    // The typed user and password opened a connection.
    bool conectou = false;
    // The user name that connected, as typed.
    std::string current_user;
    // user_id of that name in all_users (0 when there is none).
    int64_t codigo_user = 0;

    // "Usuário" := the session user; the password edit takes the focus.
    virtual void FormActivate(QObject* Sender);
    virtual void B_OkClick(QObject* Sender) = 0;
    // Disconnects Database_Login and closes; conectou keeps its value.
    virtual void B_CancelClick(QObject* Sender);
    // Enter and Esc while the form itself has the focus.
    void FormKeyPress(QObject* Sender, QChar& Key);

    // The message shown when the typed user is not the session user.
    static constexpr const char* kOutroUsuario =
        "Somente o usuário da sessão pode confirmar esta operação.";

protected:
    TCF_Login(QWidget* parent, const QString& name);

    enum class Resultado { Conectou, Recusou, OutroUsuario };
    // Disconnects, then connects as "Usuário" with "Senha". On success sets conectou,
    // current_user and codigo_user; otherwise conectou is false and current_user cleared.
    Resultado conecta();
};

}  // namespace zempo
