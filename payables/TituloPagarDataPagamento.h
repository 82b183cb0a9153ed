#pragma once
// TF_Titulo_Pagar_DataPagamento: the payment-date prompt of the payment receipts, made with the
// payable list; its fields and the receipts it serves are not built yet.
#include "forms/base/Filter.h"

namespace zempo {

class TF_Titulo_Pagar_DataPagamento : public TFilter {
    Q_OBJECT
public:
    explicit TF_Titulo_Pagar_DataPagamento(QWidget* parent = nullptr,
                                           const QString& name = "F_Titulo_Pagar_DataPagamento");
};

}  // namespace zempo
