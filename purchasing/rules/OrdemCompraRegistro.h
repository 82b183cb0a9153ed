#pragma once
// The cattle purchase order record (ZEMPO_PEC.ORDEM_COMPRA_GADO) as the purchase-order screens
// keep it in the list's cached main query: the statements of its update object, the values of
// a new order, the approval history, the approval permission and the employee rights of a user,
// and the checks of the list that need no form.
//
// Field names. The statements bind the list query's fields by these names (any case):
//   "Número Ordem Compra" (the key; also the plain ID_ORDEM_COMPRA_GADO), "Data" (DATA_COMPRA),
//   "Comprador" (USUARIO), "Valor Total", "Situação", "Empresa" (CODIGO_EMPRESA),
//   "Data Embarque", "Data Abate", "Pesar Balança", "Peso Morto", "Funrural" (FUNRURAL_LIVRE),
//   "Observação", "Quantidade Caminhão", "Observação Recebimento", "Código Moeda"
//   (CODIGO_INDICE), "Tipo Frete", "Código Transportadora" (SEQUENCIAL_TRANSPORTADORA),
//   "Código Funcionário" (CODIGO_FUNCIONARIO); every other column under its own name.
//
// State columns. SITUACAO, DATA_FECHAMENTO, USUARIO_FECHAMENTO, DATA_APROVACAO and
// USUARIO_APROVACAO belong to the ERP's package: the update statement never writes them, so a
// cached copy that still holds the state of before a package call cannot undo the call when it
// is applied later. The screens mirror a new state into the cache for display only. The insert
// statement writes them once, for the new order ("PE", nothing closed or approved).
#include <optional>
#include <string>
#include <string_view>

#include "data/core/Verificacao.h"
#include "platform/db/value.h"
#include "purchasing/rules/SituacaoOrdemCompra.h"

namespace zempo::db {
class Query;
class Session;
class UpdateSql;
}  // namespace zempo::db

namespace zempo {

// ---- the update object of the list's main query (program tag "/*PRG# 3356*/")

// Every column but the key, the production line and the package's state columns, by the old
// "Número Ordem Compra".
const std::string& SqlModificaOrdemCompra();
// Every column but the cancellation justification and the futures answer and its reason.
const std::string& SqlInsereOrdemCompra();
// The row of the old "Número Ordem Compra".
const std::string& SqlExcluiOrdemCompra();
// The text of the order's futures negotiation for the screens (DESCR_SIT_NEGOCIACAO_M_FUTURO),
// an expression on the order aliased C: "Pendente", or "Aceita - " / "Recusada - " with the
// answer's date and time.
const std::string& SqlDescricaoNegociacaoFuturo();
// Sets the three statements of an update object.
void ConfiguraUpdateOrdemCompra(db::UpdateSql& upd);

// Removes the order's modification requests (MODIFICA_OC_ITEM, MODIFICA_OC_PRAZO, MODIFICA_OC,
// in that order), which must go before the order itself.
void ExcluiSolicitacoesModificacao(db::Session& s, double idOrdemCompra);

// ---- a new order

struct NovaOrdemCompra {
    double numero = 0;     // next value of ZEMPO_PEC.SQ_ORDEM_COMPRA_GADO
    double dataLocal = 0;  // the local date (a day number, no time)
    std::string usuario;   // the database session user
    double empresa = 0;    // the company of the production line chosen in the list
    double linhaProducao = 0;
};

// The values of a new order on the query's record being inserted: "PE", today in "Data",
// DATA_EMISSAO, "Data Embarque" and "Data Abate", "Pesar Balança" and "Peso Morto" 1,
// VALOR_ICMS 1, "Código Moeda" 1, "Tipo Frete" "C", TIPO_ABATE "P", the totals, rates and
// flags 0. Fields the query lacks are skipped.
void PreencheNovaOrdemCompra(db::Query& q, const NovaOrdemCompra& valores);

// ---- approval history

// One row of zempo_pec.historico_aprovacao_compra for the order; tipo is
// TipoHistoricoAprovacao::Aprovacao or ::DesfazAprovacao (anything else throws
// std::invalid_argument and writes nothing). Joins the session's open transaction.
void InsereHistoricoAprovacao(db::Session& s, double idOrdemCompra, std::string_view tipo);

// ---- approval permission and employee rights, read when they are needed

// Whether the user may approve the company's orders: a row of ZEMPO_PEC.PERMISSAO_APROVACAO of
// that company whose user equals the given one, both trimmed and upper-cased (never a pattern).
bool PermissaoAprovacao(db::Session& s, double codigoEmpresa, const std::string& usuario);
// APROVACAO_ORDEM_COMPRA = 1 in the company's ZEMPO_PEC.PARAMETROS.
bool AprovacaoEmUso(db::Session& s, double codigoEmpresa);

// Both of the above for the company of the order at hand.
CondicoesAprovacao LeCondicoesAprovacao(db::Session& s, double codigoEmpresa,
                                        const std::string& usuario);

// Purchasing rights of a user in ZEMPO_RH.FUNCIONARIO (1 grants), found by the user name
// trimmed and upper-cased; with several employees of that user a right held by any counts.
struct DireitosFuncionario {
    bool permissaoOrdemCompraGado = false;
    bool permiteAlterarPrecosLote = false;
    bool cancelarOrdemCompraGado = false;
    bool alteraTabDescontoGado = false;
    bool alterarValorNegociado = false;
};
// nullopt when no employee works as that user.
std::optional<DireitosFuncionario> LeDireitosFuncionario(db::Session& s,
                                                         const std::string& usuario);

// The integer of a column of a query's current row; 0 when the query is missing, closed or
// empty, or has no such column (parameters and switches read that way count as off).
int64_t InteiroDoCampo(const db::Query* q, const char* campo);
// The text of such a column; empty in the same cases.
std::string TextoDoCampo(const db::Query* q, const char* campo);
// The value of such a column; Null in the same cases.
db::Value ValorDoCampo(const db::Query* q, const char* campo);
// "Situação" of the order of the list's record; empty without an order.
inline std::string SituacaoDaOrdem(const db::Query* ordem) {
    return TextoDoCampo(ordem, "Situação");
}
// "Número Ordem Compra" of the list's record.
double NumeroDaOrdem(const db::Query& ordem);

// ---- checks of the order list

// The checks below return a Verificacao whose refusals are warnings (a box titled "Atenção").

// Whether the order's child records may change, from its state as stored (an order not yet
// stored passes). An open modification request (ID_MODIFICA_OC > 0) always passes; "AP" is
// refused unless habilitaBotaoInclui (the detail's rule for adding items to an approved
// order); "CA" and "AC" are refused; "RE" is refused when validarRecebimento and not
// habilitaBotaoInclui.
Verificacao VerificaSituacao(db::Session& s, double idOrdemCompra, bool validarRecebimento,
                             bool habilitaBotaoInclui);

// The property belongs to the supplier (entity id).
Verificacao ValidaPropriedade(db::Session& s, double idPropriedade, double idProprietario);

// An order slaughtered on the supplier's behalf (TIPO_ABATE "T") by a supplier (entity code,
// "Código Pecuarista"; 0 is none) needs a warehouse of the kind "Estoque de Terceiro"
// (TERCEIROS = 2) with a storage address for that supplier. The caller words the refusal.
bool validarOCTerceiro(db::Session& s, std::string_view tipoAbate, double codigoPecuarista);

// A slaughter lot of the order has a carcass weighing that entered the stock.
bool VerificaExisteAbate(db::Session& s, double idOrdemCompra);
// A slaughter lot of the order is closed on the slaughter schedule (DATA_FECHAMENTO set).
bool VerificaExisteEscalaAbate(db::Session& s, double idOrdemCompra);

// A settlement of the order that is not cancelled exists.
bool ValidaSeExistenciaAcerto(db::Session& s, double idOrdemCompra);
// A receiving of the order still carries the property and owner the order had before.
bool ValidaNecessidadeAtualizaRecebimento(db::Session& s, double idOrdemCompra,
                                          double idPropriedadeAnterior, double idEntidadeAnterior);
// An entry invoice (ZEMPO_MAT.NOTA_ENTRADA) points to the order.
bool ValidaNecessidadeAtualizaNotaFiscal(db::Session& s, double idOrdemCompra);
// Moves the order's receivings and producer invoices to its new property and supplier.
void AtualizaPecuaristaPropriedadeRecebimentos(db::Session& s, double idOrdemCompra,
                                               double idPropriedade, double idEntidade);

// When the order's slaughter destination demands the signature check
// (EXIGE_CONFERENCIA_ASSINATURA = 1) and the order is new or its destination changed
// (destinoAlterado), a receiving of the order without accepted documentation refuses the
// destination. Without receivings, or for other destinations, it passes.
Verificacao ValidaDocumentacaoAssinatura(db::Session& s, double idOrdemCompra,
                                         double idDestinoAbate, bool destinoAlterado);
// The same on the order record being posted: new, or ID_DESTINO_ABATE differs from its value
// as read; the order number is "Número Ordem Compra".
Verificacao ValidaDocumentacaoAssinatura(db::Session& s, const db::Query& ordem);

}  // namespace zempo
