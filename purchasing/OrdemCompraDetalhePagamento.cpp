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

void TF_OrdemCompraDetalhe::criaPagamento() {}
void TF_OrdemCompraDetalhe::SpeedButton15Click(QObject*) {}
void TF_OrdemCompraDetalhe::SpeedButton16Click(QObject*) {}
void TF_OrdemCompraDetalhe::Q_Forma_PagamentoBeforeInsert(db::Query&) {}
void TF_OrdemCompraDetalhe::Q_Forma_PagamentoAfterInsert(db::Query&) {}
void TF_OrdemCompraDetalhe::Q_Forma_PagamentoBeforePost(db::Query&) {}
void TF_OrdemCompraDetalhe::Q_Forma_PagamentoAfterPost(db::Query&) {}
void TF_OrdemCompraDetalhe::Q_Forma_PagamentoAfterOpen(db::Query&) {}
void TF_OrdemCompraDetalhe::DBGrid14Enter(QObject*) {}
void TF_OrdemCompraDetalhe::DBGrid14ColEnter(ui::DataGrid&, ui::GridColumn&) {}
void TF_OrdemCompraDetalhe::DBGrid14ColExit(ui::DataGrid&, ui::GridColumn&) {}
void TF_OrdemCompraDetalhe::CalculaTotais() {}

}  // namespace zempo
