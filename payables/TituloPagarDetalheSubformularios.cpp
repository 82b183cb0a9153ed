#include "payables/TituloPagarDetalheSubformularios.h"

namespace zempo {

TF_Titulo_Pagar_Detalhe_Ocorrencia::TF_Titulo_Pagar_Detalhe_Ocorrencia(QWidget* parent,
                                                                       const QString& name)
    : TF_DetailGrid2(parent, name) {
    setCaption("Detalhes Ocorrências");
}

TF_Titulo_Pagar_Detalhe_Anexos::TF_Titulo_Pagar_Detalhe_Anexos(QWidget* parent, const QString& name)
    : TF_DetailGrid2(parent, name) {
    setCaption("Título Pagar Detalhe Anexos");
}

}  // namespace zempo
