#include "weighing/CarcacaPesagemDetalhe.h"

namespace zempo {

TF_CarcacaPesagemDetalhe::TF_CarcacaPesagemDetalhe(QWidget* parent, const QString& name)
    : TF_DetailGrid5(parent, name) {
    setCaption("Carcaça Pesagem");
}

}  // namespace zempo
