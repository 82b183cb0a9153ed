// What the ERP's routines round (cents, grams, a rate's four places) comes out as the SQL's
// ROUND of the same amount: halves away from zero on the decimal value. Rounded one by one as
// std::round(v * 100) / 100, half of 20.15 was 10.07 (10.075 * 100 is 1007.4999...), 10.10
// less 25 % was 7.57, 200.7 kg less 1.5 % was 197.689 kg and 3.3 at a rate of 3.2 was 1.0312.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/db/session.h"
#include "platform/db/statement.h"
#include "platform/db/value.h"
#include "tests/support/testdb.h"

using namespace zempo;
using db::Value;

namespace {

class Arredondamento : public ::testing::Test {
protected:
    test::TestDatabase tdb;
    std::unique_ptr<db::Session> s = tdb.connect();

    void titulo(int chave, double valor) {
        s->execute(
            "INSERT INTO zempo_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, valor) "
            "VALUES (:c, 1, :v)",
            {{"c", Value(chave)}, {"v", Value(valor)}});
    }
    // The SQL's rounding of an amount (to cents unless told).
    double round(const std::string& expressao, int casas = 2) {
        return s
            ->selectValue("SELECT ROUND(" + expressao + ", " + std::to_string(casas) +
                          ") FROM dual")
            .asFloat();
    }
    std::vector<double> custos(int chave) {
        auto st = s->prepare(
            "SELECT valor FROM zempo_fin.custo_titulo_pagar WHERE sequencial_titulo_pagar = :c "
            "ORDER BY id_custo_titulo_pagar");
        st->bind("c", Value(chave));
        std::vector<double> r;
        for (st->execute(); st->hasRow(); st->next()) r.push_back(st->value(0).asFloat());
        return r;
    }
};

// A payable's value shared by an apportionment table and by an invoice's distribution: each row
// its share in cents as the SQL rounds it, the last row what is left.
TEST_F(Arredondamento, ACostAllocationRoundsEachShareAsTheSqlDoes) {
    titulo(1, 20.15);
    titulo(2, 20.15);
    s->execute("INSERT INTO zempo_ger.tabela_rateio (id_tabela_rateio, descricao) VALUES (1, 'X')");
    s->execute(
        "INSERT INTO zempo_ger.tabela_rateio_item (id_tabela_rateio_item, id_tabela_rateio, "
        "codigo_empenho, percentual) SELECT 1, 1, 500, 50 FROM dual UNION ALL SELECT 2, 1, 503, "
        "50 FROM dual");
    s->execute("BEGIN zempo_ger.pkg_tabela_rateio_item.incluir_custo_titulo_pagar(1, 1); END;");
    s->execute(
        "INSERT INTO zempo_mat.nota_entrada_custo (id_nota_entrada_custo, "
        "sequencial_nota_entrada, codigo_empenho, valor) SELECT 1, 900, 500, 1 FROM dual UNION "
        "ALL SELECT 2, 900, 503, 1 FROM dual");
    s->execute(
        "BEGIN zempo_mat.pkg_nota_entrada_custo.gera_custo_titulo_pagar(900, 2, NULL); END;");
    const double metade = round("20.15 * 50 / 100");
    EXPECT_EQ(metade, 10.08);
    for (const int chave : {1, 2}) {
        SCOPED_TRACE(chave);
        EXPECT_EQ(custos(chave), (std::vector<double>{metade, 10.07}));
    }
}

// The receipt's net value of a payable paid with its percentage discount: what it costs today
// in cents, as the SQL rounds the same amount.
TEST_F(Arredondamento, AReceiptsNetValueRoundsAsTheSqlDoes) {
    titulo(1, 10.10);
    s->execute(
        "UPDATE zempo_fin.titulo_pagar SET desconto = 25, tipo_desconto = 'P', data_desconto = "
        "TRUNC(SYSDATE) + 1");
    const double esperado = round("10.10 - 25 / 100 * 10.10");
    EXPECT_EQ(esperado, 7.58);
    EXPECT_EQ(s->selectValue("SELECT zempo_fin.pkg_titulo_pagar.valor_atualizado(1, SYSDATE) FROM "
                             "dual")
                  .asFloat(),
              esperado);
    EXPECT_EQ(s->selectValue("SELECT zempo_fin.valor_liquido_pagar(1) FROM dual").asFloat(),
              esperado);
}

// A lot's price lines keep the weights to the gram: the net weight of a typification with a
// discount as the SQL rounds it.
TEST_F(Arredondamento, ALotsNetWeightRoundsToTheGramAsTheSqlDoes) {
    for (const char* sql : {
             "INSERT INTO zempo_pec.especie_gado (id_especie_gado, descricao) VALUES (1, 'BOI')",
             "INSERT INTO zempo_pec.tipificacao_gado (id_tipificacao_gado, descricao, desconto) "
             "VALUES (1, 'COURO', 1.5)",
             "INSERT INTO zempo_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa) "
             "VALUES (1, 1)",
             "INSERT INTO zempo_pec.lote_abate (id_lote_abate, id_ordem_compra_gado) VALUES (1, 1)",
             "INSERT INTO zempo_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, "
             "id_especie_gado, id_tipificacao_gado, peso1, peso2) VALUES (1, 1, 1, 1, 200.7, 0)",
         })
        s->execute(sql);
    s->execute("BEGIN zempo_pec.pkg_lote_abate.encerrar_pesagem(1, 1); END;");
    const double esperado = round("200.7 - 200.7 * 1.5 / 100", 3);
    EXPECT_EQ(esperado, 197.69);
    EXPECT_EQ(s->selectValue("SELECT peso || ' ' || peso_liquido FROM zempo_pec.lote_abate_preco "
                             "WHERE id_lote_abate = 1 AND tipo_peso = 'M'")
                  .asString(),
              "200,7 197,69");  // as the session's NLS writes numbers
}

// A weight class's discount kept in the national currency, in another index at its latest
// rate: to four places as the SQL rounds it.
TEST_F(Arredondamento, ADiscountInAnIndexRoundsToFourPlacesAsTheSqlDoes) {
    s->execute("INSERT INTO zempo_pec.especie_gado (id_especie_gado, descricao) VALUES (1, 'BOI')");
    s->execute(
        "INSERT INTO zempo_pec.classificacao_pesagem (id_classificacao_pesagem, id_especie_gado, "
        "descricao, percentual_desconto) VALUES (1, 1, 'ATE 240', 3.3)");
    s->execute(
        "INSERT INTO zempo_fin.cotacao_indice (codigo_indice, data, valor) VALUES (2, "
        "TRUNC(SYSDATE), 3.2)");
    const double esperado = round("3.3 / 3.2", 4);
    EXPECT_EQ(esperado, 1.0313);
    EXPECT_EQ(
        s->selectValue(
             "SELECT zempo_pec.pkg_classificacao_pesagem.valor_desconto_por_indice(1, 2) FROM dual")
            .asFloat(),
        esperado);
}

}  // namespace
