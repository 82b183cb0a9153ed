#include <vector>

#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/toolbar.h"
#include "purchasing/OrdemCompra.h"
#include "purchasing/OrdemCompraDetalhe.h"

namespace zempo {

void TF_OrdemCompraDetalhe::criaComissao() {}
void TF_OrdemCompraDetalhe::ComissaoEspecie(const QString&, TComissaoEspecie& comissao) {
    comissao = {};
}
double TF_OrdemCompraDetalhe::aliquotaComissaoEspecie(double, double) {
    return 0;
}
void TF_OrdemCompraDetalhe::AtualizaComissaoItens() {}
bool TF_OrdemCompraDetalhe::ComissaoDigitada(const db::Value&) {
    return false;
}
void TF_OrdemCompraDetalhe::DigitaValorComissao() {}
void TF_OrdemCompraDetalhe::HabilitaValorComissao(bool) {}
void TF_OrdemCompraDetalhe::ExibeFunrural() {}
void TF_OrdemCompraDetalhe::atualizaAliquotaFunrural() {}
void TF_OrdemCompraDetalhe::FunruralDoFornecedor(const db::Value&) {}

}  // namespace zempo
