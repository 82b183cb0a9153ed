#pragma once
// Closes or reopens the slaughter forecast of one production line on one slaughter date
// through ZEMPO_PEC.PKG_ESCALA_ORDEM_COMPRA. The caption of btnFechar, copied from the list's
// button, decides which: "&Fechar Previsão Abate" closes, anything else reopens. A day is
// closed only when it has orders and every one is approved, closed, received or cancelled; it
// is reopened only when it has orders and none of their slaughter lots has its schedule
// closed (DATA_FECHAMENTO).
#include <optional>

#include "forms/base/Form5.h"

namespace zempo::ui {
class DateEdit;
class Label;
class ToolButton;
}  // namespace zempo::ui

namespace zempo {

class TF_OrdemCompraFecharPrevisaoEscala : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_OrdemCompraFecharPrevisaoEscala(QWidget* parent = nullptr);

    // Handed over by the list: the current order's slaughter date and production line.
    std::optional<double> vDataAbate;
    double vIdLinhaProducao = 0;

    ui::Label* Label1;  // "Data Abate"
    ui::DateEdit* edtDataAbate;
    ui::ToolButton* btnFechar;

    // The date edit takes vDataAbate.
    void FormShow(QObject* Sender) override;
    void btnFecharClick(QObject* Sender);
};

}  // namespace zempo
