#pragma once
// The fixed payment-type selector of a bank tab: a data-aware combo box over the row's
// DESCRICAO_MODALIDADE that knows each entry's payment-type code. A row stored without a
// caption (written elsewhere) shows the entry of its code, so the selector does not stand
// empty above the page of the type it holds; the row is not changed until the clerk picks an
// entry. A stored caption that is none of the entries is left as the list shows it.
#include <QStringList>

#include "platform/ui/dbcontrols.h"

namespace zempo {

class SeletorModalidade : public ui::DBComboBox {
    Q_OBJECT
public:
    explicit SeletorModalidade(QWidget* parent, const QString& name);
    // Each entry's caption and payment-type code ("" for an entry without one); the first
    // entry of a code stands for it.
    void setCodigos(const QStringList& legendas, const QStringList& codigos);

protected:
    void fieldChanged() override;

private:
    QStringList m_legendas, m_codigos;
};

}  // namespace zempo
