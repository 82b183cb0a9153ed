#pragma once
// The dialogs the payable detail makes at its creation and keeps until its destruction: the
// cost row, the payment instruction, the instalments, the occurrence and the attachment. The
// occurrence and attachment dialogs carry their captions only until their screens are built.
#include "forms/base/DetailGrid2.h"
#include "payables/GerarParcelasContasPagar.h"
#include "payables/TituloPagarDetalheCusto.h"
#include "payment_instructions/TituloPagarDetalheModalidade.h"
#include "platform/ui/form.h"

namespace zempo {

class TF_Titulo_Pagar_Detalhe_Ocorrencia : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Titulo_Pagar_Detalhe_Ocorrencia(
        QWidget* parent = nullptr, const QString& name = "F_Titulo_Pagar_Detalhe_Ocorrencia");
};

class TF_Titulo_Pagar_Detalhe_Anexos : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Titulo_Pagar_Detalhe_Anexos(QWidget* parent = nullptr,
                                            const QString& name = "F_Titulo_Pagar_Detalhe_Anexos");
};

}  // namespace zempo
