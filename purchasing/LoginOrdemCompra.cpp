/*
 * Runs the login as a modal question: failed attempts keep the dialog open, and Reautentica turns
 * its end into a yes or no.
 */
#include "purchasing/LoginOrdemCompra.h"

#include "platform/ui/form.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal.h"
#include "platform/ui/widgets.h"

namespace zempo {

TF_LoginOrdemCompra::TF_LoginOrdemCompra(QWidget* parent, const QString& name)
    : TCF_Login(parent, name) {}

void TF_LoginOrdemCompra::B_OkClick(QObject*) {
    switch (conecta()) {
        case Resultado::Conectou:
            closeForm();
            return;
        case Resultado::OutroUsuario:
            ui::messages().error(kOutroUsuario);
            break;
        case Resultado::Recusou:
            ui::messages().error("Senha e usuário não combinam !");
            break;
    }
    // Reached by both failures; a successful connection has already returned.
    Edit2->setFocusIfCan();
}

bool Reautentica(QWidget* dono) {
    ui::FormPtr<TF_LoginOrdemCompra> login = ui::make<TF_LoginOrdemCompra>(dono);
    ui::showModal(*login);
    // Read before login frees the dialog; false after a cancel.
    return login->conectou;
}

}  // namespace zempo
