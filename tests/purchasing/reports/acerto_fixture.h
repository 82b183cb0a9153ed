#pragma once
// The settlement statement's tests: order 1 of José Carlos Menezes (property 301 in São Paulo,
// enabled for the European Union) slaughtered in lot 11 (sequence 1) and lot 12 (sequence 2),
// both in key 1 of the scratch table, with priced lines
//   lot 11: 10 heads 2940 kg net at 315 (61740.00), 2 weak heads 490 kg at 300 (9800.00)
//   lot 12: 8 heads 2352 kg at 315 (49392.00), 1 rendering head 196 kg at 0
// (120932.00 in all, 20 heads, 5782 kg), the state's reference price of 3000 a head, Fundepec
// 0.2 % and Fundeinfra 0.1 % of it, and the settlement dialog made on the data module.
// `liquida` adds the live settlement of both lots with its entry invoice, taxes and items.
#include "platform/ui/form.h"
#include "purchasing/OrdemCompraDetalheRelAdiantamento.h"
#include "tests/purchasing/reports/fixture.h"

namespace zempo::relatorios_test {

class AcertoTest : public RelatoriosTest {
protected:
    AcertoTest();
    // Settlement 1 of both lots: Funrural 1800.01, expenses 300, advance 3000, Fundesa
    // fundesaCabeca a head, GTA 80; entry invoice 501 with TFSA 20, IRRF 150, CSLL 100 and items
    // of Fundepec 100 and Fundeinfra 40.
    void liquida(double fundesaCabeca = 0);
    // The dialog for order 1, lots of key 1, Funrural rate 1.5 %.
    ui::FormPtr<TF_OrdemCompraDetalheRelAdiantamento> dialogo();
    void parametro(const std::string& coluna, const db::Value& v);
    void parametroCompra(const std::string& coluna, const db::Value& v);
};

}  // namespace zempo::relatorios_test
