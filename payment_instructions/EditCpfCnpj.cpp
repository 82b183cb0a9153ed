#include "payment_instructions/EditCpfCnpj.h"

#include "platform/db/field.h"
#include "platform/text/taxid.h"

namespace zempo {

EditCpfCnpj::EditCpfCnpj(QWidget* parent, const QString& name) : ui::DBEdit(parent, name) {}

// Shown only: a text set here is no typing, so nothing is written back unless the clerk edits.
void EditCpfCnpj::mascara() {
    db::Field* f = field();
    if (!f || hasFocus() || pending()) return;
    const QString m = QString::fromStdString(text::mascaraCpfCnpj(f->asString()));
    if (m != text()) {
        const bool modificado = isModified();
        setText(m);
        setModified(modificado);
    }
}

void EditCpfCnpj::fieldChanged() {
    ui::DBEdit::fieldChanged();
    mascara();
}

void EditCpfCnpj::exited() {
    ui::DBEdit::exited();
    mascara();
}

}  // namespace zempo
