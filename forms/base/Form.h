#pragma once
// The older base of two payables dialogs: like TF_Single_Form5 (Form5.h), with "&Salir" on the
// Esc item, the hint "Cerra la pantalla", no memo exception to the Enter rule (Enter moves on
// out of memos too), and a close handler that closes through the frame's handler and then once
// more.
#include "forms/base/Form5.h"
#include "forms/base/Global_Form.h"

namespace zempo {

class TF_Single_Form : public BaseSingleForm<TF_Global_Form> {
    Q_OBJECT
public:
    explicit TF_Single_Form(QWidget* parent = nullptr, const QString& name = "F_Single_Form");

    void B_SairClick(QObject* Sender) override;
};

}  // namespace zempo
