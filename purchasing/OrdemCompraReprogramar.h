#pragma once
// Moves one purchase order to a new slaughter date and shipping date, and the due dates of its
// payment forms with it (the slaughter date plus the DIAS of each payment form), in one server
// block that commits itself and runs in replication mode. The order's lots keep their dates.
//
// The checks refuse a date before today, an order whose slaughter has started (a slaughter
// registration on one of its lots), a futures negotiation the supplier has accepted when the
// company uses acceptance, and last a slaughter date outside the company's slaughter window
// (today minus to today plus DIAS_LIMITE_ABATE), which the order's save rules would refuse at
// its next save. A company without a number of days (or without its parameter row) has no
// window and none is applied.
#include <memory>

#include "forms/base/Form5.h"

namespace zempo::db {
class Query;
}
namespace zempo::ui {
class DateEdit;
class Label;
class ToolButton;
}  // namespace zempo::ui

namespace zempo {

class TF_OrdemCompraReprogramar : public TF_Single_Form5 {
    Q_OBJECT
public:
    TF_OrdemCompraReprogramar(QWidget* parent, double idOrdemCompraGado);
    ~TF_OrdemCompraReprogramar() override;

    double FIDOrdemCompraGado = 0;

    ui::Label* Label1;  // "Nova Data de Abate"
    ui::DateEdit* edtDataAbate;
    ui::Label* Label2;  // "Data Embarque"
    ui::DateEdit* edtDataEmbarque;
    ui::ToolButton* btnReprogramar;

    // The order's company, the company's futures acceptance, the order's futures state and
    // whether its slaughter has started (:ID_ORDEM_COMPRA_GADO).
    db::Query* Q_OrdemCompra;
    // The block that moves the dates.
    db::Query* Q_ExecutaAlteracao;

    // The checks, first failure wins (its error message shown): false.
    bool ValidaReprogramacao();
    // Checks, asks, runs the block and closes with mrOk; a failure of the block is shown and
    // the dialog stays open.
    void btnReprogramarClick(QObject* Sender);

private:
    std::unique_ptr<db::Query> m_ordemCompra, m_executaAlteracao;
};

}  // namespace zempo
