#include "payables/TituloPagarDataPagamento.h"

namespace zempo {

TF_Titulo_Pagar_DataPagamento::TF_Titulo_Pagar_DataPagamento(QWidget* parent, const QString& name)
    : TFilter(parent, name) {
    setCaption("Data Pagamento");
}

}  // namespace zempo
