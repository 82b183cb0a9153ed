#include "payment_instructions/SeletorModalidade.h"

#include "platform/db/field.h"
#include "platform/db/query.h"

namespace zempo {

SeletorModalidade::SeletorModalidade(QWidget* parent, const QString& name)
    : ui::DBComboBox(parent, name) {}

void SeletorModalidade::setCodigos(const QStringList& legendas, const QStringList& codigos) {
    m_legendas = legendas;
    m_codigos = codigos;
    fieldChanged();
}

void SeletorModalidade::fieldChanged() {
    ui::DBComboBox::fieldChanged();
    // An editable selector shows any stored caption; a list shows only its own entries.
    if (isEditable() ? !text().isEmpty() : currentIndex() >= 0) return;
    db::Query* q = dataSet();
    if (!q || !q->active() || !q->findField("MODALIDADE_PAGAMENTO")) return;
    // A stored caption of another list stays the row's own: only a row without one shows the
    // entry of its code.
    if (db::Field* f = field(); !f || !f->asString().empty()) return;
    const QString codigo =
        QString::fromStdString(q->fieldByName("MODALIDADE_PAGAMENTO").asString());
    if (codigo.isEmpty()) return;
    // Shown only: setting the index writes nothing (only a choice from the list does).
    const qsizetype k = m_codigos.indexOf(codigo);
    if (k < 0 || k >= m_legendas.size()) return;
    const int i = findText(m_legendas[k], Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (i >= 0) setCurrentIndex(i);
}

}  // namespace zempo
