/*
 * Asks for the password of the current database user and proves it by opening a second connection,
 * Database_Login, to the same file as the main one. FormActivate fills in the user name, and
 * conecta makes the attempt, returning one of three results. What a successful attempt learns
 * stays in conectou, current_user and codigo_user, which each new attempt clears first.
 */
#include "purchasing/Login.h"

#include <exception>

#include "data/Datamodule_Library.h"
#include "data/ZEMPO.h"
#include "forms/base/Global_Form5.h"
#include "platform/db/session.h"
#include "platform/ui/keys.h"
#include "platform/ui/menu.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/widgets.h"

namespace zempo {

TCF_Login::TCF_Login(QWidget* parent, const QString& name) : ui::Form(parent, name) {
    setCaption("Login");
    setBorderStyle(ui::BorderStyle::Dialog);
    setPosition(ui::FormPosition::ScreenCenter);
    resize(400, 200);
    const ToolBarFrame frame = buildToolBarFrame(*this, false);
    Panel_ToolBar = frame.panel;
    ToolBar1 = frame.bar;
    B_Ok = ToolBar1->addButton("B_Ok", "&OK");
    B_Cancel = ToolBar1->addButton("B_Cancel", "&Cancel");
    // The controls are placed below the tool bar, so their vertical positions all start from its
    // height.
    const int topo = TF_Global_Form5::kToolBarPanelHeight;

    Label1 = new ui::Label(this, "Label1", "Digite o nome e a Senha do Usuário");
    Label1->move(16, topo + 12);
    Label2 = new ui::Label(this, "Label2", "Usuário");
    Label2->move(16, topo + 42);
    Edit1 = new ui::Edit(this, "Edit1");
    Edit1->setGeometry(80, topo + 38, 200, 23);
    Label3 = new ui::Label(this, "Label3", "Senha");
    Label3->move(16, topo + 76);
    Edit2 = new ui::Edit(this, "Edit2");
    Edit2->setGeometry(80, topo + 72, 200, 23);
    Edit2->setPasswordChar('*');

    PopupMenu1 = new ui::PopupMenu(this, "PopupMenu1");
    Ok1 = PopupMenu1->addItem("Ok1", "&Ok", ui::textToShortCut("Enter"),
                              [this](QObject*) { B_Ok->click(); });
    Cancel1 = PopupMenu1->addItem("Cancel1", "&Cancel", ui::textToShortCut("Esc"),
                                  [this](QObject*) { B_Cancel->click(); });
    setPopupMenu(PopupMenu1);

    onActivate = [this](QObject* s) { FormActivate(s); };
    onKeyPress = [this](QObject* s, QChar& k) { FormKeyPress(s, k); };
    B_Ok->onClick = [this](QObject* s) { B_OkClick(s); };
    B_Cancel->onClick = [this](QObject* s) { B_CancelClick(s); };
}

// Each activation writes the database user over whatever the name field held, leaving only the
// password to be typed.
void TCF_Login::FormActivate(QObject*) {
    Edit1->setText(QString::fromStdString(UsuarioBanco()));
    Edit2->setFocusIfCan();
}

// Closes the login connection too, so one opened by an earlier attempt does not outlive a cancel.
void TCF_Login::B_CancelClick(QObject*) {
    Database_Login.close();
    closeForm();
}

void TCF_Login::FormKeyPress(QObject*, QChar& Key) {
    if (Key == QChar('\r')) {
        // Clearing the key marks it as handled, so Enter or Esc does not go on to the focused
        // control as well.
        Key = QChar();
        B_Ok->click();
    } else if (Key == QChar(27)) {
        Key = QChar();
        B_Cancel->click();
    }
}

TCF_Login::Resultado TCF_Login::conecta() {
    const std::string arquivo = DataModule_Library->Database1.session().file();
    const std::string usuario = Edit1->text().toStdString();
    Database_Login.close();
    Database_Login.setParams({});
    // Reset before the first return, so a refused attempt leaves no user from an earlier success.
    conectou = false;
    current_user.clear();
    codigo_user = 0;
    // Only the current database user may confirm, in upper or lower case; any other name returns
    // before its password is used.
    if (Edit1->text().compare(QString::fromStdString(UsuarioBanco()), Qt::CaseInsensitive) != 0)
        return Resultado::OutroUsuario;
    Database_Login.setParams({"SERVER NAME=" + arquivo, "USER NAME=" + usuario,
                              "PASSWORD=" + Edit2->text().toStdString()});
    try {
        Database_Login.open();
    } catch (const std::exception&) {
        // A wrong password (ORA-01017) or an unreachable file: not connected.
    }
    // The password is not kept once the attempt is over.
    Database_Login.setParams({"SERVER NAME=" + arquivo, "USER NAME=" + usuario});
    // The exception was swallowed above, so connected() alone tells a refusal from a success.
    if (!Database_Login.connected()) return Resultado::Recusou;
    conectou = true;
    current_user = usuario;
    const db::Value id = Database_Login.session().selectValue(
        "SELECT user_id FROM all_users WHERE username = :username", {{"username", usuario}});
    // A null id becomes 0, and the login still counts as connected.
    codigo_user = id.isNull() ? 0 : id.asInteger();
    return Resultado::Conectou;
}

}  // namespace zempo
