#pragma once
// The server side of an order's state changes: the procedures of the ERP's package
// ZEMPO_PEC.PKG_ORDEM_COMPRA_GADO, the approval road (the package call, the history row and the
// post of the order's document to the integration API, in one transaction), and the order's
// state read back from the database into the list's cached record after every call, so that
// the screens never show, nor later write, a state the package did not set. The post itself is
// the integration client's (purchasing/AprovacaoOrdemCompra.h): the caller hands it in.
#include <functional>
#include <string>

#include "platform/db/value.h"

namespace zempo::db {
class Query;
class Session;
}  // namespace zempo::db

namespace zempo {

// "BEGIN" / "ZEMPO_PEC.PKG_ORDEM_COMPRA_GADO.<procedimento>(:ID_ORDEM_COMPRA_GADO);" / "END;"
// on "Data_Base", the order number bound as a float. The package's refusal is raised.
void ExecutaPacoteOrdemCompra(const std::string& procedimento, double idOrdemCompra);

// Reads the order's state columns (SITUACAO, the closing, approval and modification marks and
// the futures negotiation) from the database and puts them into M_Table's current record as its
// values as read, with "Descrição Situação" for the state; pending changes of other columns
// stay, and a record in edit takes them into its edit buffer too.
void RelerOrdemCompra(db::Query& M_Table);

// Posts the order's document (its number as text, the operation "I" or "D") to the
// integration API; raises when the post fails or is refused.
using EnvioOrdemCompraAnimais =
    std::function<void(const std::string& AId_OrdemCompraAnimais, const std::string& AOperacao)>;

// Approves the order (or undoes its approval): APROVAR (DESFAZER_APROVAR), the history row
// "AP" ("CA") and the document posted through envia with "I" ("D"), in one transaction of the
// module's connection, committed only when the integration API accepted the document; any
// failure rolls all of it back and is raised. Refused (db::TransactionAlreadyOpen), touching
// nothing, while another transaction is open on the connection: the approval never commits or
// undoes work it did not start.
void AprovaOrdemCompra(double idOrdemCompra, bool desfazer, const EnvioOrdemCompraAnimais& envia);

// The order's document for the approval workflow (zempo_ger.workflow_anexo, base table 8, key
// the order number, named "OC_MATERIA_PRIMA" + the number): the earlier attachment is deleted
// and the new one inserted in one unit of work, so the earlier goes only with the new one's
// arrival.
void GravaAnexoAprovacao(db::Session& s, double idOrdemCompra, const db::Blob& pdf);

}  // namespace zempo
