// Screenshots of the schedule, rescheduling, forecast and search screens on a small day, for a
// look at them: <build folder>/screenshots/purchasing_schedule/.
#include <gtest/gtest.h>

#include <QDir>

#include "platform/db/query.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/widgets.h"
#include "purchasing/OrdemCompraAlteraEscalaAbate.h"
#include "purchasing/OrdemCompraFecharPrevisaoEscala.h"
#include "purchasing/OrdemCompraPesquisa.h"
#include "purchasing/OrdemCompraReprogramar.h"
#include "tests/purchasing/support/lista_fixture.h"

namespace zempo::lista_oc_test {
namespace {

using Telas = ListaOrdemCompraTest;

// Saves the widget as a PNG under the build folder. The result of mkpath is not checked, so a
// folder that can't be created shows up as a failed write. That failure is non-fatal, and the
// remaining screens are still captured.
void foto(QWidget& w, const QString& nome) {
    const QString dir = QString(ZEMPO_BINARY_DIR) + "/screenshots/purchasing_schedule";
    QDir().mkpath(dir);
    EXPECT_TRUE(test::writeScreenshot(w, dir + "/" + nome + ".png")) << nome.toStdString();
}

TEST_F(Telas, Screenshots) {
    insere({1, "AP", 2});
    insere({2, "PE", 2, 1, 1, 101});
    // The day's lots hold what was received: oxen and cows of order 1 in the pens of lots 11
    // and 13, order 2 foreseen by its item only.
    session->execute("UPDATE zempo_pec.especie_gado SET sexo = 'M' WHERE id_especie_gado = 1");
    // Species 1 is only updated above, so the fixture has to hold it already. Species 2 is added
    // here because received item 11 refers to it.
    session->execute(
        "INSERT INTO zempo_pec.especie_gado (id_especie_gado, descricao, sexo) "
        "VALUES (2, 'VACA', 'F')");
    session->execute(
        "INSERT INTO zempo_pec.item_ordem_compra_gado (id_item_ordem_compra_gado, "
        "id_ordem_compra_gado, id_especie_gado, quantidade) VALUES (1, 1, 1, 30)");
    session->execute(
        "INSERT INTO zempo_pec.item_ordem_compra_gado (id_item_ordem_compra_gado, "
        "id_ordem_compra_gado, id_especie_gado, quantidade) VALUES (2, 2, 1, 18)");
    session->execute(
        "INSERT INTO zempo_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado) "
        "VALUES (1, 1)");
    // The remainder alternates the orders: lots 11, 12 and 13 go to orders 1, 2 and 1, with
    // sequences 1, 2 and 3. Their day must match the +2 given to both orders.
    for (int l = 0; l < 3; ++l)
        session->execute(
            "INSERT INTO zempo_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, "
            "numero_lote, sequencia, data) VALUES (:l, :o, :l, :s, TRUNC(SYSDATE) + 2)",
            {{"l", 11 + l}, {"o", 1 + l % 2}, {"s", l + 1}});
    // The quantities add up to order 1's 30 head: 18 + 4 in lot 11 and 8 in lot 13. Lot 12 gets no
    // pen.
    const struct {
        int item, especie, quantidade, lote;
        const char* curral;
    } currais[] = {{10, 1, 18, 11, "C07"}, {11, 2, 4, 11, "C08"}, {12, 1, 8, 13, "C09"}};
    // Each received item goes whole into one pen, so both inserts use the same item id and
    // quantity.
    for (const auto& c : currais) {
        session->execute(
            "INSERT INTO zempo_pec.item_recebimento_gado (id_item_recebimento_gado, "
            "id_recebimento_gado, id_especie_gado, quantidade) VALUES (:i, 1, :e, :q)",
            {{"i", c.item}, {"e", c.especie}, {"q", c.quantidade}});
        session->execute(
            "INSERT INTO zempo_pec.lote_abate_curral (id_lote_abate, id_item_recebimento_gado, "
            "quantidade, numero_curral) VALUES (:l, :i, :q, :c)",
            {{"l", c.lote}, {"i", c.item}, {"q", c.quantidade}, {"c", std::string(c.curral)}});
    }
    auto lista = abreLista();
    seleciona(*lista, 1);

    auto escala = ui::make<TF_OrdemCompraAlteraEscalaAbate>();
    test::showForm(*escala);
    // One row per lot is expected. A row per pen, with lot 12 kept, would give four because lot 11
    // has two pens.
    EXPECT_EQ(escala->MainTable->recordCount(), 3);
    foto(*escala, "AlteraEscalaAbate");

    auto reprograma = ui::make<TF_OrdemCompraReprogramar>(nullptr, 1);
    test::showForm(*reprograma);
    // The dates are only typed. The button is not pressed, so order 1 stays on day +2 for the
    // forecast dialog below.
    reprograma->edtDataAbate->setDate(hoje + 3);
    reprograma->edtDataEmbarque->setDate(hoje + 2);
    foto(*reprograma, "Reprogramar");

    auto previsao = ui::make<TF_OrdemCompraFecharPrevisaoEscala>();
    // The day is set before the form is shown, and nothing is closed because its button is never
    // clicked.
    previsao->vDataAbate = hoje + 2;
    test::showForm(*previsao);
    foto(*previsao, "FecharPrevisaoEscala");

    // The search form is reached through the global pointer, so a failed click must stop the test
    // before the dereference.
    ASSERT_TRUE(test::clickButton(lista.get(), "B_Pesquisa_Principal"));
    foto(*F_OrdemCompraPesquisa, "Pesquisa");
}

}  // namespace
}  // namespace zempo::lista_oc_test
