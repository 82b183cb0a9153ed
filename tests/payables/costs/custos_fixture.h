#pragma once
// The cost tests: the payables fixture plus a small chart of commitments and cost objects.
//   groups 10 (D, expenses), 11 (X, neither expenses nor non-operating);
//   commitments 500 and 503 (group 10), 501 (group 11), 600, 610 and 620 (group 10, accounts of
//   the unified chart);
//   cost objects 70, 71, 73, 74 (active); USUARIO1's employee may use 70, 71 and 74;
//   company 1 lists (500, 70), (500, 73), (501, 70), (503, 73);
//   accounts of company 1: 500 (cost objects apply, only 70 configured), 600 (70 and 71
//   configured), 610 (no cost objects), 620 (a grouping account with a child);
//   history 15 "PAGTO FORNECEDOR" (key 1).
// USUARIO1 may change cost rows. The payable detail is opened through the list's alter action.
#include <functional>

#include "payables/TituloPagarDetalhe.h"
#include "payables/TituloPagarDetalheCusto.h"
#include "tests/payables/support/fixture.h"

namespace zempo::titulos_test {

class CustosTest : public TitulosTest {
protected:
    CustosTest();
    using Acao = std::function<void(TF_Titulo_Pagar_Detalhe&)>;
    // The list shown on the payable, then its alter action with the detail handled by acao.
    void altera(int chave, const Acao& acao);
    // Leaves the cost-row dialog after its save: a row the save refused is still open there,
    // and its close asks about the unsaved row (answered No, the row dropped); a stored row has
    // closed the dialog already and nothing is asked.
    void saiDoCusto(ui::Form& dialogo);
    // A stored cost row.
    void custo(int id, int titulo, int empenho, db::Value objeto, double valor,
               const char* origem = nullptr);
    double somaCustos(int titulo);
    int contaCustos(int titulo);
    ui::FormPtr<TF_Titulo_Pagar> lista;
};

}  // namespace zempo::titulos_test
