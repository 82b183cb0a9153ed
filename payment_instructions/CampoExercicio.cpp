#include "payment_instructions/CampoExercicio.h"

#include "platform/db/field.h"

namespace zempo {

int TamanhoExercicio(const QString& legenda) {
    const int abre = legenda.indexOf('(');
    const int fecha = abre < 0 ? -1 : legenda.indexOf(')', abre);
    if (fecha < 0) return 8;
    int n = 0;
    for (int i = abre + 1; i < fecha; ++i) {
        const QChar c = legenda[i];
        if (c == 'D' || c == 'M' || c == 'A') ++n;
    }
    return n > 0 ? n : 8;
}

EditExercicio::EditExercicio(QWidget* parent, const QString& name) : ui::DBEdit(parent, name) {
    aplicaLimite();
}

void EditExercicio::setLimite(int n) {
    m_limite = n > 0 ? n : 8;
    aplicaLimite();
}

// The data-aware edit takes the column's size at every show of the field, cutting the text it
// shows to it: the format's size is set back and the field shown again whole, so that a period
// longer than an earlier file's column is never shown, nor written back, cut.
void EditExercicio::aplicaLimite() {
    QLineEdit::setMaxLength(m_limite);
}

void EditExercicio::mostraInteiro(bool edicao) {
    aplicaLimite();
    db::Field* f = field();
    if (!f || pending()) return;
    const QString t = QString::fromStdString(edicao ? f->text() : f->displayText());
    if (t == text()) return;
    const bool modificado = isModified();
    setText(t);
    setModified(modificado);
}

void EditExercicio::fieldChanged() {
    ui::DBEdit::fieldChanged();
    mostraInteiro(hasFocus());
}

void EditExercicio::entered() {
    ui::DBEdit::entered();
    mostraInteiro(true);
    selectAll();
}

void EditExercicio::exited() {
    ui::DBEdit::exited();
    mostraInteiro(false);
}

RotuloExercicio::RotuloExercicio(QWidget* parent, const QString& name, const QString& caption)
    : ui::Label(parent, name, caption) {}

void RotuloExercicio::setEdit(EditExercicio* edit) {
    m_edit = edit;
    if (m_edit) m_edit->setLimite(TamanhoExercicio(caption()));
}

void RotuloExercicio::setCaption(const QString& c) {
    ui::Label::setCaption(c);
    if (m_edit) m_edit->setLimite(TamanhoExercicio(c));
}

}  // namespace zempo
