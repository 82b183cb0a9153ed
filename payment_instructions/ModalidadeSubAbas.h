#pragma once
// The payment-type pages of the banks whose tabs carry fixed sub-tabs: Banco do Brasil (1),
// Santander (33), Bradesco (237, both layouts), Itaú (341), Banco Real (356), Unibanco (409)
// and Citibank (745).
//
// CriaControlesSubAbas adds to the editor's bank tabs the controls these rules act on (tax
// panels, exercise labels, service-type radio groups, PIX key and QR-code memos, the payee
// account edits under the names the rules use). MostraTabModalidadeSubAbas is the bank part of
// the modality dispatch for these banks: which sub-tab the row's payment type shows, which
// panels and controls of it are shown or enabled, and the few column defaults the type writes.
// DefineModalidadeBB turns the Banco do Brasil selector's entry into the payment-type code and
// its defaults.
//
// Everything works on the editor's controls by object name and on its main table (the
// instruction row, in insert or edit mode). The editor is reused, so whatever a rule leaves
// unchanged keeps the state of the last run.
#include <string>
#include <vector>

namespace zempo {

class TF_Titulo_Pagar_Detalhe_Modalidade;

// Adds the controls (once, at the editor's creation, before its controls are bound).
void CriaControlesSubAbas(TF_Titulo_Pagar_Detalhe_Modalidade& e);

// The rules of the row's paying bank when it is 1, 33, 237, 341, 356, 409 or 745 (true);
// false, doing nothing, for any other bank.
bool MostraTabModalidadeSubAbas(TF_Titulo_Pagar_Detalhe_Modalidade& e);

// The Banco do Brasil selector's entry (the row's DESCRICAO_MODALIDADE matched exactly against
// the captions) to MODALIDADE_PAGAMENTO and its defaults; nothing unless the paying bank is 1.
void DefineModalidadeBBSubAbas(TF_Titulo_Pagar_Detalhe_Modalidade& e);

// The Banco do Brasil payment types in the selector's order.
struct FormaLancamentoBB {
    const char* legenda;
    const char* codigo;
};
const std::vector<FormaLancamentoBB>& FormasLancamentoBB();

}  // namespace zempo
