// The order's totals from its items: value, heads and pauta value, and ICMS and Funrural on
// the pauta value by the state and the property the order shows, rounded to cents per rate.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/db/query.h"
#include "tests/purchasing/pagamento_fixture.h"

namespace zempo::lista_oc_test {
namespace {

// Two states with different ICMS rates (SP 12, MG 5) and two properties with different Funrural
// rates (301 at 1.5, 302 at 5), so a total taken from the wrong state or property gives a
// different figure.
class Totais : public PagamentoTest {
protected:
    Totais() {
        // The order matters to the references: the city names a state, the postal code names the
        // city, and property 302 names the postal code.
        for (const char* sql : {
                 "INSERT INTO zempo_mat.estado (uf, descricao, aliquota_icms_gado) VALUES ('SP', "
                 "'SAO PAULO', 12)",
                 "INSERT INTO zempo_mat.estado (uf, descricao, aliquota_icms_gado) VALUES ('MG', "
                 "'MINAS GERAIS', 5)",
                 "INSERT INTO zempo_fin.cidade (id_cidade, codigo, descricao, uf) VALUES (102, "
                 "102, 'FRUTAL', 'MG')",
                 "INSERT INTO zempo_fin.cep (cep, codigo_cidade) VALUES ('38200-000', 102)",
                 "INSERT INTO zempo_pec.propriedade_rural (id_propriedade_rural, id_entidade, "
                 "descricao, cep, aliquota_funrural) VALUES (302, 101, 'FAZENDA BOA VISTA', "
                 "'38200-000', 5)",
                 "UPDATE zempo_pec.propriedade_rural SET aliquota_funrural = 1.5 "
                 "WHERE id_propriedade_rural = 301",
             })
            executa(sql);
        insereEspecieVaca();
    }
};

// The key is the species followed by 1 for SP or 2 for another state, so species 1 gives 11 in SP
// and 12 in MG. valor and desconto go into the SQL as written and need a decimal point.
std::string pauta(const char* uf, int especie, const char* valor, const char* desconto) {
    return std::string(
               "INSERT INTO zempo_pec.pauta_compra_gado (id_pauta_compra_gado, uf, "
               "id_especie_gado, valor, desconto_icms) VALUES (") +
           std::to_string(especie) + (uf[0] == 'S' ? "1" : "2") + ", '" + uf + "', " +
           std::to_string(especie) + ", " + valor + ", " + desconto + ")";
}

TEST_F(Totais, ValueHeadsAndTaxesOfTheItems) {
    // Worth 10 * 18 * 300 = 54000, with an item pauta value of 10 * 2500 = 25000 when the state
    // has no price.
    const Item kBoi{1, 10, 18, 300, 2500};
    const struct {
        const char* nome;
        std::vector<Item> itens;
        std::vector<std::string> pautas;
        int propriedade;  // the property the order shows (stored: 301)
        // A state price replaces the item's pauta value: 10 * 2600 = 26000, ICMS 12% = 3120,
        // Funrural 1.5% = 390. An item without one keeps its own value and adds no ICMS, so two
        // species give 26000 + 20000 = 46000 but still 3120. A discount of 41.67 leaves that share
        // of the tax, 3120 * 0.4167 = 1300.10, while 0 leaves it whole. For half a cent, 2.5 * 5%
        // = 0.125 becomes 0.13.
        double valorTotal, totalPauta, cabecas, icms, funrural;
    } casos[] = {
        {"NoItems", {}, {}, 301, 0, 0, 0, 0, 0},
        {"ItemPautaWithoutStatePrice", {kBoi}, {}, 301, 54000, 25000, 10, 0, 375},
        {"StatePriceWithoutDiscount",
         {kBoi},
         {pauta("SP", 1, "2600", "0")},
         301,
         54000,
         26000,
         10,
         3120,
         390},
        {"StatePriceWithIcmsDiscount",
         {kBoi},
         {pauta("SP", 1, "2600", "41.67")},
         301,
         54000,
         26000,
         10,
         1300.10,
         390},
        {"TwoSpeciesInTwoRateGroups",
         {kBoi, {2, 10, 15, 280, 2000}},
         {pauta("SP", 1, "2600", "0")},
         301,
         96000,
         46000,
         20,
         3120,
         690},
        {"HalfCentRoundsAwayFromZero",
         {{1, 1, 1, 10, 9}},
         {pauta("MG", 1, "2.5", "0")},
         302,
         10,
         2.5,
         1,
         0.13,
         0.13},
        {"PropertyShownBeforeItIsSaved",
         {kBoi},
         {pauta("MG", 1, "2000", "0")},
         302,
         54000,
         20000,
         10,
         1000,
         1000},
    };
    int ordem = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        insere({++ordem});
        // Rates left on the order beforehand; the last checks need them to be there so that
        // finding zero proves CalculaTotais reset them.
        executa(
            "UPDATE zempo_pec.ordem_compra_gado SET aliquota_funrural = 2.3, aliquota_icms = 12, "
            "reducao_icms = 10 WHERE id_ordem_compra_gado = :o",
            {{"o", ordem}});
        // State prices belong to no order, so those of the previous case would still apply.
        executa("DELETE FROM zempo_pec.pauta_compra_gado");
        for (const std::string& sql : c.pautas) executa(sql);
        int item = ordem * 10;
        for (const Item& i : c.itens) insereItem(++item, ordem, i);
        messages.answerWhen("Dados alterados", ui::MessageButton::No);
        altera(ordem, [&](TF_OrdemCompraDetalhe& d) {
            db::Query& o = *d.MainTable;
            // Changed on screen only: the stored order still names 301, so the MG figures can come
            // only from the field shown.
            if (c.propriedade != 301) o.fieldByName("ID_PROPRIEDADE_RURAL").setAsInteger(302);
            d.CalculaTotais();
            EXPECT_EQ(o.state(), db::DataSetState::Edit);
            // Compares almost to the last bit, so an unrounded 1300.104 would fail against
            // 1300.10.
            EXPECT_DOUBLE_EQ(o.fieldByName("Valor Total").asFloat(), c.valorTotal);
            EXPECT_DOUBLE_EQ(o.fieldByName("TOTAL_PAUTA").asFloat(), c.totalPauta);
            EXPECT_DOUBLE_EQ(o.fieldByName("CABECA").asFloat(), c.cabecas);
            EXPECT_DOUBLE_EQ(o.fieldByName("VALOR_ICMS").asFloat(), c.icms);
            EXPECT_DOUBLE_EQ(o.fieldByName("VALOR_FUNRURAL").asFloat(), c.funrural);
            for (const char* campo : {"ALIQUOTA_FUNRURAL", "ALIQUOTA_ICMS", "REDUCAO_ICMS"}) {
                // Checked apart from the value, so that an empty field cannot pass for a zero.
                EXPECT_FALSE(o.fieldByName(campo).isNull()) << campo;
                EXPECT_EQ(o.fieldByName(campo).asFloat(), 0) << campo;
            }
        });
    }
}

}  // namespace
}  // namespace zempo::lista_oc_test
