#pragma once
// The item tests: the order detail's fixture (order 1, pending, of company 1, its property in
// São Paulo) plus what an item reads: the breeds 1 "NEL" NELORE and 2 "ANG" ANGUS, the species
// 1 BOI and 2 VACA with weight classes of company 1 and the inactive species 3 BEZERRO, São
// Paulo's price list (BOI 250, VACA 280) and Minas Gerais' (BOI 260), and today's quota of
// company 1 for BOI in SP (cash 300, term 320).
#include <functional>
#include <string>

#include "platform/db/value.h"
#include "purchasing/OrdemCompraDetalhe.h"
#include "purchasing/OrdemCompraItens.h"
#include "tests/purchasing/support/detalhe_fixture.h"

namespace zempo::itens_test {

class ItensTest : public lista_oc_test::DetalheOrdemCompraTest {
protected:
    using AcaoDetalhe = std::function<void(TF_OrdemCompraDetalhe&)>;
    using AcaoDialogo = std::function<void(TF_OrdemCompraItens&, db::Query&)>;

    ItensTest();

    // Company 1's purchase-order parameters.
    void parametro(const std::string& coluna, const db::Value& valor);
    // ZEMPO_PEC.PARAMETROS of company 1.
    void parametroEmpresa(const std::string& coluna, const db::Value& valor);
    // Opens the order's detail on the tab "&Itens" and runs acao on it.
    void naAba(int ordem, const AcaoDetalhe& acao);
    // The next showing of the item dialog runs acao with the item it edits.
    void noDialogo(const AcaoDialogo& acao);
    // A complete cash item of species 1 (breed NEL, 10 head, 18 @, at price).
    static void preencheBoi(db::Query& item, double preco = 290);
    // Inside the detail: presses the button, lets preenche fill the item and saves it; a
    // dialog still open afterwards is left without saving. True when the dialog closed saved.
    bool gravaPeloBotao(TF_OrdemCompraDetalhe& d, const char* botao,
                        const std::function<void(db::Query&)>& preenche);
    // Opens order 1, adds an item through "+" and saves the order.
    bool incluiItem(const std::function<void(db::Query&)>& preenche);
    int64_t linhas(const std::string& sql, const db::Binds& binds = {});
    // The stored item of a species on order 1, as "quantity/price/status"; "" when none.
    std::string itemGravado(int especie);
};

}  // namespace zempo::itens_test
