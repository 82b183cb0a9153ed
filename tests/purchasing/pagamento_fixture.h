#pragma once
// The payment forms of an order on its detail: the detail's database with four payment
// conditions (1 "A VISTA" cash; 2 "30 DIAS", 3 "30 DD" and 4 "60 DIAS" term), two title kinds
// (1 "DUP", 2 "NFP"), the search dialog, and helpers that fill a payment row through the
// grid's columns as the user does and read the rows stored.
#include <string>
#include <vector>

#include "forms/base/PesquisaGlobal5.h"
#include "tests/purchasing/support/detalhe_fixture.h"

namespace zempo::lista_oc_test {

class PagamentoTest : public DetalheOrdemCompraTest {
protected:
    PagamentoTest();
    ~PagamentoTest() override;

    // A stored payment form of an order, due dias days after the order's slaughter date.
    void insereForma(int id, int ordem, int codigo, double percentual, int dias = 0,
                     int especie = 1);
    // Leaves a column of the payment grid for the next one, as Enter or a click does; the
    // column exit of the column left runs.
    static void saiDaColuna(TF_OrdemCompraDetalhe& d, int coluna, int proxima);
    // Fills the current payment row column by column (a Null leaves the cell as it is) and
    // leaves the percentage, which posts the row. True when nothing typed is left unposted
    // (the row stored or its changes cancelled).
    bool preenche(TF_OrdemCompraDetalhe& d, const db::Value& codigo, const db::Value& especie,
                  const db::Value& percentual);
    // The order's stored payment forms as "condition:percent:kind:+days after slaughter",
    // ordered by condition and percentage.
    std::vector<std::string> formas(int ordem);
    // The search dialog chooses the row whose first column is valor.
    void escolheNaPesquisa(const db::Value& valor);

    ui::FormPtr<TF_PesquisaGlobal5> pesquisa;
};

}  // namespace zempo::lista_oc_test
