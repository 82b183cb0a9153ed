#pragma once
// The road by which the purchase-order detail turns an order's advance into a payable, or opens
// the payable the advance already has. The payable list is made without being shown; the
// payable detail is shown modally on the row.
#include <QString>
#include <functional>
#include <optional>

namespace zempo::db {
class Session;
}
class QWidget;

namespace zempo {

// The advance's values the payable takes.
struct DadosAdiantamentoTitulo {
    double chaveTitulo = 0;    // the advance's payable; 0: none yet (a new one is made)
    double empresa = 0;        // the order's company
    double empresaLocal = 0;   // the advance's local company
    double fornecedor = 0;     // the supplier of the order's owner entity; 0: none
    double dataPagamento = 0;  // day number
    double valor = 0;
    double numeroOrdem = 0;  // the order number (the payable's number)
    double empenho = 0;      // 0: none
    double especie = 0;      // species key
};

// The caller's step, run inside the saving transaction of the payable with the saved key (the
// advance stores the key), after the payable detail's own commit hook: a failure rolls the
// payable back with it and the detail stays open. It runs in every save of the new payable, so
// a save repeated after a rolled-back one writes it again; after a committed save it must find
// its work done.
using PassoTituloAdiantamento = std::function<void(db::Session&, double chave)>;

// Without a payable: inserts and pre-fills one (origin "A", number = order number, value,
// dates, company, local company, supplier, species, currency 1), shows the detail with the
// origin, supplier and value locked and "Novo" off, and returns the key when the user saved it
// (with the supplier advance of that payable linked and the caller's step, both in the save's
// transaction); none when the detail closed without saving. With a payable: opens it through
// the list's alter action (edit, or a view of an approved payable the company keeps locked);
// when the user may not see it, "Usuário não possui direitos para alterar este vencimento !".
// Returns none then (the advance keeps its payable).
std::optional<double> GeraTituloAdiantamento(QWidget* dono, const DadosAdiantamentoTitulo& dados,
                                             const PassoTituloAdiantamento& passo = {});

}  // namespace zempo
