#pragma once
// The order detail's receiving and invoicing release: the detail's database with receiving
// orders in use (ZEMPO.CONFIG_ZEMPO), the second species (2, "VACA"), the weight classes 1 (BOI)
// and 2 (VACA) of company 1, the typifications 1 ("MACHO INTEIRO") and 2 (a rendering one),
// the carcass quality 1, carrier 1 and the search dialog; helpers that write receipts, pens,
// closed lots, price lines and payment forms.
#include <string>

#include "forms/base/PesquisaGlobal5.h"
#include "platform/db/value.h"
#include "platform/ui/form.h"
#include "tests/purchasing/support/detalhe_fixture.h"

namespace zempo::lista_oc_test {

class RecebimentoTest : public DetalheOrdemCompraTest {
protected:
    RecebimentoTest();
    ~RecebimentoTest() override;

    // A receipt of an order (or a receiving order) from its owner 101 and property 301, with one
    // item (r × 10 + especie) of heads of each species given (0: none).
    void recebimento(int r, int ordem, int bois, int vacas = 0);
    // A pen of a received item; lote 0 leaves it outside any lot.
    void curral(int lote, int item, int cabecas, const std::string& numero);
    // The lot's weighing closed at slaughter.
    void encerra(int lote);
    void liberaFaturamento(int lote);
    // A payment form ("VI" or "PR") of the order.
    void formaPagamento(int id, int ordem, const std::string& forma);
    // A price line of a lot as the invoicing release wants it: class 1 (BOI), typification 1,
    // quality 1, 10 heads of 500 kg (net as gross: no discount), 300.00 negotiated and adjusted,
    // invoice and reference species 1.
    struct Linha {
        int id;
        int lote;
        std::string tipo = "M";
        int quantidade = 10;
        double peso = 500;
        db::Value liquido{};  // Null: the gross weight
        db::Value desconto{0};
        db::Value original{300.0};
        db::Value unitario{300.0};
        db::Value especieNota{1};
        db::Value especiePauta{1};
        db::Value tipificacao{1};
        int classe = 1;
    };
    void linha(const Linha& l);
    // An order that passes every check of the invoicing release: one item of BOI (status "O"),
    // a cash payment form, its receipt (id ordem) with all its 10 heads in the pen of its lot
    // ordem × 10 + 1, closed, with one valid line (ordem × 100 + 1) of the order's weight type;
    // an order priced by live weight also gets the carcass line ordem × 100 + 2.
    void ordemPronta(int ordem, bool pesoVivo = false);
    int loteDe(int ordem) const { return ordem * 10 + 1; }

    // Shows the tab "Lotes Abate" as the user does (its change handler runs) and focuses the lot.
    static void abaLotes(TF_OrdemCompraDetalhe& d, int lote);
    // Shows the tab "Recebimento" as the user does.
    static void abaRecebimento(TF_OrdemCompraDetalhe& d);

    ui::FormPtr<TF_PesquisaGlobal5> pesquisa5;
};

}  // namespace zempo::lista_oc_test
