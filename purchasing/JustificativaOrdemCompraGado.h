#pragma once
// The justification of an order's cancellation, typed into the order record of the list.
// "&Gravar" closes and writes the record at once (post, apply, commit) and puts it back in
// edit; closing the window any other way leaves the text in the record in memory, unwritten.
#include "forms/base/Form5.h"

namespace zempo::db {
class DataSource;
}

namespace zempo::ui {
class DBMemo;
}

namespace zempo {

class TF_JustificativaOrdemCompraGado : public TF_Single_Form5 {
    Q_OBJECT
public:
    // ordem: the list's data source of the orders (with cached updates and an update object).
    explicit TF_JustificativaOrdemCompraGado(
        db::DataSource& ordem, QWidget* parent = nullptr,
        const QString& name = "F_JustificativaOrdemCompraGado");

    ui::DBMemo* DBMemo1;  // JUSTIFICATIVA_CANCELAMENTO

    void B_SairClick(QObject* Sender) override;

private:
    db::DataSource& m_ordem;
};

}  // namespace zempo
