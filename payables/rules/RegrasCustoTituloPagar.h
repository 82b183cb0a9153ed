#pragma once
// The rules of a payable's cost rows (ZEMPO_FIN.CUSTO_TITULO_PAGAR as the detail's
// Q_Custo_Titulo_Pagar carries them): the save checks before a row is posted, the entry-invoice
// lock on adding, changing and deleting rows, and the check that a compulsory distribution
// matches the payable's value. A failing check returns its one decision (message and kind) for
// the screen to show; the screen then stops the post or delete, the row stays in edit and
// nothing is written.
#include <functional>
#include <string>

#include "data/core/Verificacao.h"
#include "platform/db/value.h"

namespace zempo::db {
class Query;
class Session;
}  // namespace zempo::db

namespace zempo {

// The account look-up of a commitment (the cost dialog's Q_ContaContabil): the account of the
// company (or of a company that has it as branch) whose CONTA is the commitment, its flag
// possui_centro_custo, the number of cost objects configured for it (possui_objeto_custo) and
// that object when there is exactly one.
extern const char* const kSqlContaContabilCusto;

// What the save checks need of the dialog around the row.
struct ContextoGravacaoCustoTituloPagar {
    db::Query* custo = nullptr;         // the cost row being posted
    const db::Query* titulo = nullptr;  // the payable
    // The dialog's account look-up (its last commitment's result); null or closed reads as no
    // row (every flag 0).
    const db::Query* contaContabil = nullptr;
    bool unificado = false;  // plano_contas_unificado = 1
    // Reopens the look-up for a commitment and fills, locks or clears the row's cost object.
    std::function<void(const db::Value& empenho)> verificaContaContabil;
};

// The checks before a post, in their order; the first that fails is returned. Passing, the
// row's ID_HISTORICO is set from its CODIGO_HISTORICO (null when unknown) and, under the unified
// chart, a cost object the account does not take is cleared.
Verificacao AplicaRegrasGravacaoCustoTituloPagar(const ContextoGravacaoCustoTituloPagar& ctx);

// The payable's cost rows belong to its entry invoice: the payable names an invoice and has
// origin "M", the invoice has origin "M" and an entry date, and "Data_Sistema_Custo_NE" is set
// and not later than that date.
bool CustosPertencemNotaEntrada(db::Session& s, const db::Query& titulo);

// The check before a cost row is deleted: refused when the rows belong to the entry invoice.
Verificacao AplicaRegrasExclusaoCustoTituloPagar(db::Session& s, const db::Query& titulo);

// The compulsory distribution: the payable's value and the sum of its stored cost rows, both as
// "##,###,###,##0.00" texts. confere is true when the species does not make the distribution
// compulsory, the value is 0, or the two texts are equal (amounts equal to the cent).
struct ConferenciaRateio {
    bool confere = true;
    std::string soma, valor;
};
ConferenciaRateio ConfereRateio(db::Session& s, const db::Query& titulo);

// The text of the refusal of a distribution that does not match.
std::string MensagemRateio(const ConferenciaRateio& c);

}  // namespace zempo
