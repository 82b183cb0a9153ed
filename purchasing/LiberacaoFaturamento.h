#pragma once
// The checks a slaughter lot passes before it is released for invoicing, apart from the screen:
// the discount tables of the order, the completeness of the lot's price lines, their species
// and typification, the live and carcass heads of a live-weight order, the commission value
// and the purchase quota with its price releases. Plain routines over the session and the
// order's values; the order detail's release button calls them and shows the refusal.
//
// The lines walked are the lot's price lines of the order's weight type with heads, read from
// the database in the order the price grid lists them, whichever weight tab the grid shows.
#include "platform/db/value.h"
#include "purchasing/rules/OrdemCompraRegistro.h"

namespace zempo::db {
class Session;
}

namespace zempo {

// What the checks need of the order record and the screen.
struct OrdemLiberacaoFaturamento {
    db::Value ordem;         // "Número Ordem Compra"
    db::Value lote;          // the lot to release
    db::Value empresaOrdem;  // "Empresa": the purchase unit of the lot's lines
    // The company chosen in the order list: its purchase parameters (as the rest of the detail
    // reads them), its quotas and releases.
    db::Value empresaLista;
    bool pesoMorto = true;  // priced by carcass weight ("Peso Morto" not 0)
    db::Value data;         // "Data"
    db::Value dataAbate;    // "Data Abate"
    db::Value uf;           // the order's UF
    // The commission-value edit is shown and the order's "Valor_Comissao" is empty.
    bool faltaValorComissao = false;
};

// The checks in their fixed order; the first refusal wins (its warning text, lines separated
// by a carriage return). The quota check writes the items' price status as it ends: "A" after
// its refusals, "L" when it passes.
Verificacao VerificaLiberacaoFaturamento(db::Session& s, const OrdemLiberacaoFaturamento& o);

// Writes the price status (SituacaoPrecoItem) of every item of the order.
void AtualizaSituacaoItens(db::Session& s, const db::Value& ordem, const char* situacao);

}  // namespace zempo
