/*
 * Supplies the older form's texts; its close handler calls the frame's version directly, skipping
 * the one in BaseSingleForm.
 */
#include "forms/base/Form.h"

namespace zempo {

TF_Single_Form::TF_Single_Form(QWidget* parent, const QString& name)
    : BaseSingleForm(parent, name, "Cerra la pantalla", "&Salir", false) {}

void TF_Single_Form::B_SairClick(QObject* Sender) {
    TF_Global_Form::B_SairClick(Sender);
    closeForm();
}

}  // namespace zempo
