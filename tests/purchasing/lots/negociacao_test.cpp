// The live-weight negotiation per lot: the figures of each lot, a farm weight written at once
// with the lot's price lines rebuilt, a yield alone discarded, and a lot released for invoicing
// refused.
#include <gtest/gtest.h>

#include <string>

#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/messages.h"
#include "platform/ui/pages.h"
#include "platform/ui/toolbar.h"
#include "tests/purchasing/support/detalhe_fixture.h"

namespace zempo::lista_oc_test {
namespace {

using db::Value;
using Detalhe = TF_OrdemCompraDetalhe;

// Checks the negotiation of live-weight lots by editing the detail's per-lot query and then
// reading the lot and its price lines back from the database. The constructor writes one order
// with lots 11 and 12, both at a farm weight of 1000 and a negotiated yield of 52, and weighings
// on lot 11 only. Each test goes through naNegociacao, which opens the tab and positions the
// query, and then uses lote and linhas to see what was stored. No price lines are set up, so lines
// found afterwards come from a rebuild.
class NegociacaoLoteTest : public DetalheOrdemCompraTest {
protected:
    NegociacaoLoteTest() {
        // Both parameters are written before a detail is opened, as the screen needs them to show
        // the negotiation lot by lot.
        executa(
            "UPDATE zempo_pec.parametro_ordem_compra_gado SET "
            "visualiza_negociacao_peso_vivo = 1, negociacao_peso_vivo_lote = 1");
        insere({1});
        executa("UPDATE zempo_pec.ordem_compra_gado SET peso_morto = 0");
        insereItem(1, 1, {1, 10, 0, 300});
        insereLote(11, 1, 1);
        insereLote(12, 1, 2);
        executa("UPDATE zempo_pec.lote_abate SET peso_fazenda = 1000, rendimento_negociado = 52");
        // A single class from 0 to 9999 takes in both animals of 245, so a rebuild gives one M
        // line rather than one per class.
        executa(
            "INSERT INTO zempo_pec.classificacao_pesagem (id_classificacao_pesagem, "
            "id_especie_gado, descricao, codigo_empresa, peso_inicial, peso_final) VALUES (10, "
            "1, 'UNICA', 1, 0, 9999)");
        // Two animals with halves numbered 1 and 2, then 3 and 4. Each weighs 120 + 125 = 245, so
        // lot 11 has 490 at slaughter.
        for (int c : {1, 2})
            executa(
                "INSERT INTO zempo_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, "
                "id_especie_gado, carcaca1, peso1, carcaca2, peso2, id_classificacao_pesagem) "
                "VALUES (:c, 11, 1, :c * 2 - 1, 120, :c * 2, 125, 10)",
                {{"c", c}});
        // 10 kg discounted from the first carcass at slaughter.
        executa(
            "INSERT INTO zempo_pec.registro_abate_ocorrencia (id_registro_abate_ocorrencia, "
            "id_carcaca_pesagem, desconto_quilos) VALUES (1, 1, 10)");
    }
    // Runs acao on the detail's negotiation query positioned on lot l, its tab shown.
    void naNegociacao(int lote, const std::function<void(Detalhe&, db::Query&)>& acao) {
        // The tab is selected and its change handler called before the query is used. The asserts
        // return from the callback, so a query that is closed or lacks the lot fails the test
        // without running acao.
        altera(1, [&](Detalhe& d) {
            d.PageControl1->setActivePage(d.TabPesoVivoLote);
            d.PageControl1Change(d.PageControl1);
            db::Query& q = *d.Q_LoteAbateNegociacao;
            ASSERT_TRUE(q.active()) << "the per-lot negotiation is shown";
            ASSERT_TRUE(q.locate("ID_LOTE_ABATE", Value(lote)));
            acao(d, q);
        });
    }
    // The column name is joined into the SQL because a name cannot be bound as a parameter; the
    // lot is bound.
    double lote(const std::string& coluna, int l = 11) {
        return valor("SELECT " + coluna + " FROM zempo_pec.lote_abate WHERE id_lote_abate = :l",
                     {{"l", l}})
            .asFloat();
    }
    double linhas(const char* tipo) {
        return valor(
                   "SELECT COUNT(*) FROM zempo_pec.lote_abate_preco WHERE id_lote_abate = 11 "
                   "AND tipo_peso = :t",
                   {{"t", tipo}})
            .asFloat();
    }
};

// Lot 11: net farm weight 1000 - 10 = 990, and yield 490 / 990 = 49.49 percent after rounding to
// two places. Lot 12 has its farm weight set to 0 and must show a yield of 0 instead of dividing
// by it.
TEST_F(NegociacaoLoteTest, FiguresOfEachLot) {
    executa("UPDATE zempo_pec.lote_abate SET peso_fazenda = 0 WHERE id_lote_abate = 12");
    naNegociacao(11, [](Detalhe&, db::Query& q) {
        EXPECT_EQ(q.fieldByName("PESO_ABATE").asFloat(), 490);
        EXPECT_EQ(q.fieldByName("DESCONTO_QUILOS").asFloat(), 10);
        EXPECT_EQ(q.fieldByName("PESO_FAZENDA_LIQUIDO").asFloat(), 990);
        EXPECT_EQ(q.fieldByName("RENDIMENTO").asFloat(), 49.49);
        ASSERT_TRUE(q.locate("ID_LOTE_ABATE", Value(12)));
        EXPECT_EQ(q.fieldByName("PESO_FAZENDA_LIQUIDO").asFloat(), 0);
        EXPECT_EQ(q.fieldByName("RENDIMENTO").asFloat(), 0);
    });
}

// With the farm weight unchanged, post drops the new yield of 55: the query returns to browsing
// with 52, the table keeps 52 and no price lines are made.
TEST_F(NegociacaoLoteTest, TheNegotiatedYieldAloneIsDiscarded) {
    naNegociacao(11, [](Detalhe& d, db::Query& q) {
        ASSERT_TRUE(test::clickButton(&d, "bNegociacaoPesoVivoLote"));
        EXPECT_EQ(q.state(), db::DataSetState::Edit);
        q.fieldByName("RENDIMENTO_NEGOCIADO").setAsFloat(55);
        q.post();
        EXPECT_EQ(q.state(), db::DataSetState::Browse);
        EXPECT_FALSE(q.updatesPending());
        EXPECT_EQ(q.fieldByName("RENDIMENTO_NEGOCIADO").asFloat(), 52);
    });
    EXPECT_EQ(lote("rendimento_negociado"), 52);
    EXPECT_EQ(linhas("M") + linhas("V"), 0) << "nothing regenerated";
}

// Once the farm weight changes, the yield typed with it is stored too. The figures follow at once:
// 900 - 10 = 890 net, and 490 / 890 = 55.06 percent.
TEST_F(NegociacaoLoteTest, ANewFarmWeightRewritesBothAndRebuildsTheLotsLines) {
    naNegociacao(11, [](Detalhe& d, db::Query& q) {
        ASSERT_TRUE(test::clickButton(&d, "bNegociacaoPesoVivoLote"));
        q.fieldByName("PESO_FAZENDA").setAsFloat(900);
        q.fieldByName("RENDIMENTO_NEGOCIADO").setAsFloat(55);
        q.post();
        EXPECT_FALSE(q.updatesPending());
        EXPECT_EQ(q.fieldByName("PESO_FAZENDA_LIQUIDO").asFloat(), 890);
        EXPECT_EQ(q.fieldByName("RENDIMENTO").asFloat(), 55.06);
    });
    EXPECT_EQ(lote("peso_fazenda"), 900);
    EXPECT_EQ(lote("rendimento_negociado"), 55);
    EXPECT_EQ(linhas("M"), 1);
    EXPECT_EQ(linhas("V"), 1);
    // The V line takes the gross farm weight of 900, not the net 890, the 2 animals weighed and
    // the order item's price of 300.
    EXPECT_EQ(valor("SELECT peso || ' ' || quantidade || ' ' || valor_unitario FROM "
                    "zempo_pec.lote_abate_preco WHERE id_lote_abate = 11 AND tipo_peso = 'V'")
                  .asString(),
              "900 2 300");
}

// The release is written while the detail is open, so the query's loaded row does not know of it.
// The refusal shows that post looks at the lot's state in the database before it writes.
TEST_F(NegociacaoLoteTest, ALotReleasedForInvoicingKeepsItsNegotiation) {
    naNegociacao(11, [&](Detalhe& d, db::Query& q) {
        // Released from another workstation after the screen read the lot.
        executa(
            "UPDATE zempo_pec.lote_abate SET data_liberacao_fat = SYSDATE WHERE "
            "id_lote_abate = 11");
        ASSERT_TRUE(test::clickButton(&d, "bNegociacaoPesoVivoLote"));
        q.fieldByName("PESO_FAZENDA").setAsFloat(800);
        messages.clear();
        EXPECT_ANY_THROW(q.post());
        ASSERT_EQ(messages.count(), 1);
        EXPECT_EQ(messages.last().text,
                  "Atenção! Operção não permitida, os dados da negociação não podem ser "
                  "alterados com o Lote Liberado para Faturamento!");
        // The refused post leaves the edit open, so it is cancelled before the detail closes; the
        // table must still hold 1000.
        q.cancel();
    });
    EXPECT_EQ(lote("peso_fazenda"), 1000);
    EXPECT_EQ(linhas("M") + linhas("V"), 0);
}

}  // namespace
}  // namespace zempo::lista_oc_test
