#pragma once
// The dialogs the payable detail makes at its creation and keeps until its destruction: the
// cost row, the payment instruction, the instalments, the occurrence and the attachment. Each
// carries its caption only until its screen is built.
#include "forms/base/DetailGrid2.h"
#include "payment_instructions/TituloPagarDetalheModalidade.h"
#include "platform/ui/form.h"

namespace zempo {

class TF_Titulo_Pagar_Detalhe_Custo : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Titulo_Pagar_Detalhe_Custo(QWidget* parent = nullptr,
                                           const QString& name = "F_Titulo_Pagar_Detalhe_Custo");
};

class TF_GerarParcelasContasPagar : public ui::Form {
    Q_OBJECT
public:
    explicit TF_GerarParcelasContasPagar(QWidget* parent = nullptr,
                                         const QString& name = "F_GerarParcelasContasPagar");
};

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
