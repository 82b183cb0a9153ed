#pragma once
// The login that approving an order, and some actions of the order detail, ask for: a wrong
// password keeps the dialog open with a message.
#include "purchasing/Login.h"

namespace zempo {

class TF_LoginOrdemCompra : public TCF_Login {
    Q_OBJECT
public:
    explicit TF_LoginOrdemCompra(QWidget* parent = nullptr,
                                 const QString& name = "F_LoginOrdemCompra");

    // Connected: closes. Otherwise an error, the focus back on the password, and the dialog
    // stays open.
    void B_OkClick(QObject* Sender) override;
};

// Shows the dialog modally (owned by dono) and tells whether the session user's password
// connected; the dialog and its connection are released before it returns.
bool Reautentica(QWidget* dono);

}  // namespace zempo
