#pragma once
// The silent login of the order detail's "Visualizar Tudo": it stays on top, shows almost
// nothing of itself (its window is clipped to a small strip below the password edit, so the
// password is typed blind and confirmed with Enter) and closes after one attempt without a
// message about the password.
#include "purchasing/Login.h"

namespace zempo {

class TF_LoginFaturamento : public TCF_Login {
    Q_OBJECT
public:
    explicit TF_LoginFaturamento(QWidget* parent = nullptr,
                                 const QString& name = "F_LoginFaturamento");

    // Clips the window to the rectangle with the corners (200, 200) and (399, 182).
    virtual void FormShow(QObject* Sender);
    // Closes after one attempt; conectou tells how it went. Another user than the session user
    // is refused with a message, as in every re-authentication.
    void B_OkClick(QObject* Sender) override;
};

}  // namespace zempo
