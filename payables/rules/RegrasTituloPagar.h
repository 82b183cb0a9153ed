#pragma once
// The rules of the payable row (ZEMPO_FIN.TITULO_PAGAR as the list query Q_TituloPagar carries
// it, handed in as a LinhaTituloPagar), whichever screen inserts, posts or deletes it: the defaults
// of a new row, the refresh on entering edit mode, the save checks and the delete checks, and the
// emission-date window of a stand-alone payable. A failing check returns its one decision (message,
// kind, and the field whose control takes the focus after it) for the screen to show; the screen
// then stops the post or delete, and the row stays as it was (a refused post stays in edit). A
// database failure, an unknown species or a non-integer enrolment reach the caller as an error;
// nothing is written then.
#include <functional>
#include <string>

#include "data/core/Verificacao.h"
#include "payables/rules/LinhaTituloPagar.h"

namespace zempo {

// Defaults of a new row: its key from ZEMPO_FIN.SQ_TITULO_PAGAR, the company (empresaLista when
// not 0, else the session's), the local company of the session company's parameters, the
// creating user, origin "D", zero amounts, a percentage discount, the first species the user
// may use ("DUP", then "TIT", then any other), the company's currency and today's server date.
void PreencheNovoTituloPagar(LinhaTituloPagar& titulo, double empresaLista);

// On entering edit mode: the approval state and the due date as stored (another user may have
// changed them since the list was read), taken as the row's values as read.
void AtualizaTituloPagarAoEditar(LinhaTituloPagar& titulo);

// ---- the emission-date window of a stand-alone payable

// Days back a stand-alone payable may be dated ("p$dias_emissao_titulo_avulso"); 0 when none.
int DiasEmissaoTituloAvulso();
// The window applies: the row is being inserted, its origin is "D" and the days are above 0.
bool HabilitaDataEmissao(const LinhaTituloPagar& titulo, int dias);
// The emission date must lie within [today - dias, today] when the window applies; outside it
// the refusal is the warning "Data de Emissão não permitida!" with the limits. hoje: the
// server's date.
Verificacao ValidaDataEmissao(const LinhaTituloPagar& titulo, int dias, double hoje);

// What the save checks need of the screens around the row.
struct ContextoGravacaoTituloPagar {
    LinhaTituloPagar* titulo = nullptr;
    // The detail's cost query holds rows for the payable.
    bool possuiCustos = false;
    // The server's date.
    double hoje = 0;
    // The emission date passed its window: the detail's emission-date edit is locked (before
    // the checks that follow it).
    std::function<void()> bloqueiaDataEmissao;
};

// The checks before a post, in their order; the first that fails is returned. On the way they
// write the species key, FAVORECIDO, ABATIMENTO, TIPO_DESCONTO, MODALIDADE_PAGAMENTO and the
// payee account. A refusal of the discount without its date names the field DATA_DESCONTO, one
// of a species the user may not use CODIGO_ESPECIE.
Verificacao AplicaRegrasGravacaoTituloPagar(const ContextoGravacaoTituloPagar& ctx);

// The checks before a delete. verificaOrigem: the list has been shown (its origin flag is not
// "O"), so payables of other screens' origins may not be deleted here.
Verificacao AplicaRegrasExclusaoTituloPagar(const LinhaTituloPagar& titulo, bool verificaOrigem);

// The audit texts of an alter and of a delete.
std::string LogAlteracaoTituloPagar(const LinhaTituloPagar& titulo);
std::string LogExclusaoTituloPagar(const LinhaTituloPagar& titulo);

}  // namespace zempo
