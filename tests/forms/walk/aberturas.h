#pragma once
// How the walk reaches the module's main screens as a user does: the purchase-order list and
// an order's detail from its "&Altera", the weighing screen, the payable list and a payable's
// detail from its "&Altera", the bank list. Each runs an action on the screen reached; what it
// opens modally the walk's services examina.
#include <QString>
#include <functional>

#include "tests/forms/walk/passeio.h"

class QWidget;

namespace zempo {
class TF_Banco;
class TF_CarcacaPesagem;
class TF_OrdemCompra;
class TF_OrdemCompraDetalhe;
class TF_Titulo_Pagar;
class TF_Titulo_Pagar_Detalhe;
}  // namespace zempo

namespace zempo::forms_walk {

using Abre = std::function<void(Passeio&)>;

// The purchase-order list, shown.
void listaOC(Passeio& p, const std::function<void(Passeio&, TF_OrdemCompra&)>& acao);
// The detail of a demo order, opened from the list's "&Altera" with the order selected on the
// planner; acao acts on the detail (after it is checked) before it closes.
Abre detalheOC(int ordem, std::function<void(Passeio&, TF_OrdemCompraDetalhe&)> acao = {});
// The weighing screen, shown (on the lot when one is given, as a clerk types it).
Abre pesagem(std::function<void(Passeio&, TF_CarcacaPesagem&)> acao, int lote = 0);
// The payable list, shown on payables in every state.
Abre titulos(std::function<void(Passeio&, TF_Titulo_Pagar&)> acao);
// The detail of a payable from "&Altera": the one of that key, or (0) one with a payment
// instruction (else the list's first).
Abre detalheTitulo(std::function<void(Passeio&, TF_Titulo_Pagar_Detalhe&)> acao = {},
                   int chave = 0);
// The bank list, shown.
Abre bancos(std::function<void(Passeio&, TF_Banco&)> acao);

// The form 1920 pixels wide (maximised on a 1920×1200 screen, or grown to it by the fit rule),
// every page examined again (a grid then has room beside its columns, which a cut
// cell must take) and written as screenshots/forms_walk/<foto>.png, on the page pagina shows;
// then as it was.
void alargada(Passeio& p, QWidget& form, const QString& foto,
              const std::function<void()>& pagina = {});

}  // namespace zempo::forms_walk
