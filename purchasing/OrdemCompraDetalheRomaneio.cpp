// The order detail's weighing-list queries: the header record and the weighing rows of the lot
// focused in the lot list, from the weighing lists' own statements.
#include "data/Datamodule_Library.h"
#include "platform/db/query.h"
#include "purchasing/OrdemCompraDetalhe.h"
#include "weighing/RomaneioPesagemSql.h"

namespace zempo {

void TF_OrdemCompraDetalhe::criaRomaneio() {
    Q_PesagemCarcaca = CriaConsulta(m_pesagemCarcaca, "Q_PesagemCarcaca", SqlPesagemCarcaca());
    Q_PesagemCarcaca->setDataSource(DS_LoteAbate);
    Q_Principal = CriaConsulta(m_principal, "Q_Principal", SqlPrincipal());
    Q_Principal->setDataSource(DS_LoteAbate);
}

}  // namespace zempo
