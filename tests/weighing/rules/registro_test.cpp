// The weighing record's shared rules on the database: the weight class lookup, the heads of a
// lot, its dead animals, its totals and the carcass numbering; and the register row the
// database makes for every new weighing.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/db/value.h"
#include "tests/weighing/rules/support/mundo.h"
#include "weighing/rules/CarcacaPesagemRegistro.h"

namespace zempo::pesagem_test {
namespace {

using db::Value;

// Calls the shared weighing rules directly on a session and checks their answers against rows each
// test adds to a small prepared world of companies, lots and pens. insere adds weighings and plain
// SQL changes what it does not cover, after which the functions read lots 10 to 40 by key; lot 40,
// without pens, and lot 99, which does not exist, cover the empty answers. Most expectations rest
// on the prepared rows as well as on the added ones, so changing that world shifts the numbers
// here. The last test calls no rule at all: it inserts and deletes weighings and watches the rows
// the database itself keeps.
class Registro : public ::testing::Test, public Mundo {};

TEST_F(Registro, WeightClassByRangeEndsCompanyAndActiveFlag) {
    // A second active class of company 1 that also holds 250 kg, found after 11 by key.
    executa(
        "INSERT INTO zempo_pec.classificacao_pesagem (id_classificacao_pesagem, id_especie_gado, "
        "descricao, codigo_empresa, ativo, peso_inicial, peso_final) VALUES (13, 1, 'SOBREPOSTA', "
        "1, 1, 245, 255)");
    // An inactive one for VACA.
    executa(
        "INSERT INTO zempo_pec.classificacao_pesagem (id_classificacao_pesagem, id_especie_gado, "
        "descricao, codigo_empresa, ativo, peso_inicial, peso_final) VALUES (30, 2, 'INATIVA', "
        "1, 0, 0, 9999)");
    // Both ends of a range belong to the class, and weights between two ranges belong to none: 240
    // is still class 10, 240.01 is 11, and 240.005 finds nothing. At 250 kg the ranges of 11 and
    // 13 overlap, and the lower key wins.
    const struct {
        const char* caso;
        double especie, empresa, peso;
        double classe;  // 0: none
    } casos[] = {
        {"lower end of the first class", 1, 1, 0, 10},
        {"upper end of the first class", 1, 1, 240, 10},
        {"lower end of the second class", 1, 1, 240.01, 11},
        {"upper end of the second class", 1, 1, 270, 11},
        {"two classes hold the weight: the first by key", 1, 1, 250, 11},
        {"between two classes", 1, 1, 240.005, 0},
        {"another company's classes", 1, 2, 250, 20},
        {"a company without classes", 1, 3, 250, 0},
        {"inactive class only", 2, 1, 250, 0},
        {"species without classes", 3, 1, 250, 0},
        {"the weight of a generated empty row", 1, 1, 0.01, 10},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const auto achada = BuscaClassificacaoPesagem(s(), c.especie, c.empresa, c.peso);
        // An empty result becomes 0 so that it can be compared with the table's "none". The
        // mandatory lookup is then run on the same input and must either throw or give the same
        // class.
        EXPECT_EQ(achada ? achada->id : 0, c.classe);
        if (c.classe == 0) {
            try {
                ClassificacaoPesagemObrigatoria(s(), c.especie, c.empresa, c.peso);
                ADD_FAILURE() << "no error";
            } catch (const std::runtime_error& e) {
                EXPECT_STREQ(e.what(),
                             "Classificação Pesagem não cadastrada para a empresa selecionada.");
            }
        } else {
            EXPECT_EQ(ClassificacaoPesagemObrigatoria(s(), c.especie, c.empresa, c.peso).id,
                      c.classe);
        }
    }
    EXPECT_EQ(BuscaClassificacaoPesagem(s(), 1, 1, 100)->descricao, "ATE 240");
}

TEST_F(Registro, ReceivedAndWeighedHeadsAreSummedApart) {
    // Lot 10: a second receiving item of the order in the lot's pens (5 heads), an item of
    // another order's receiving in the same lot (not counted) and three weighings.
    executa(
        "INSERT INTO zempo_pec.item_recebimento_gado (id_item_recebimento_gado, "
        "id_recebimento_gado, id_especie_gado, quantidade) VALUES (12, 1, 2, 5)");
    executa(
        "INSERT INTO zempo_pec.lote_abate_curral (id_lote_abate, id_item_recebimento_gado, "
        "quantidade) VALUES (10, 12, 5)");
    // Item 21 belongs to another order's receiving, so its 7 heads must stay out of the lot's sum
    // although the pen row names lot 10.
    executa(
        "INSERT INTO zempo_pec.lote_abate_curral (id_lote_abate, id_item_recebimento_gado, "
        "quantidade) VALUES (10, 21, 7)");
    // A pen row whose head count is unknown counts as 0.
    executa(
        "INSERT INTO zempo_pec.item_recebimento_gado (id_item_recebimento_gado, "
        "id_recebimento_gado, id_especie_gado, quantidade) VALUES (13, 1, 2, 5)");
    executa(
        "INSERT INTO zempo_pec.lote_abate_curral (id_lote_abate, id_item_recebimento_gado) "
        "VALUES (10, 13)");
    for (double id : {1, 2, 3}) insere({id, 10});
    insere({4, 20});

    // Lot 10 has its original 10 heads and the 5 of the added pen; the row without a quantity adds
    // nothing and does not turn the sum into NULL. Unknown lots and lots without pens give zeros,
    // not an error.
    const struct {
        const char* caso;
        double lote, cabecas, pesadas;
    } casos[] = {
        {"pens of two items, three weighings", 10, 15, 3},
        {"one weighing", 20, 10, 1},
        {"no weighings", 30, 10, 0},
        {"a lot without pens", 40, 0, 0},
        {"a lot that does not exist", 99, 0, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const CabecasLote h = LeCabecasLote(s(), c.lote);
        EXPECT_EQ(h.cabecas, c.cabecas);
        EXPECT_EQ(h.pesadas, c.pesadas);
        EXPECT_EQ(h.restantes(), c.cabecas - c.pesadas);
    }
    const CabecasLote h = LeCabecasLote(s(), 10);
    // 15 received less 3 weighed leaves 12: exactly 12 more fit and 13 do not. Zero heads fit even
    // in a lot that has none.
    EXPECT_TRUE(h.cabem(12));
    EXPECT_FALSE(h.cabem(13));
    EXPECT_FALSE(LeCabecasLote(s(), 40).cabem(1));
    EXPECT_TRUE(LeCabecasLote(s(), 40).cabem(0));
}

TEST_F(Registro, DeadAnimalsByTheCompanysDestinationsAndPens) {
    // The last value is the destination, which decides the group: 4 counts as dead on the journey,
    // 5 as seized. Both halves count in the weight, 100 + 101 + 90 + 91 = 382, and a missing
    // second half adds 0. The fourth weighing keeps the default destination and enters neither
    // group.
    insere({1, 10, 100, 101, "M", 1, 4});
    insere({2, 10, 90, 91, "M", 1, 4});
    insere({3, 10, 80, 0, "M", 1, 5});
    insere({4, 10, 120, 125});
    // The deaths in the pens come from the pen row and not from weighings, so they have a count
    // but no weight.
    executa("UPDATE zempo_pec.lote_abate_curral SET quantidade_morto = 2 WHERE id_lote_abate = 10");
    const MortosLote m = LeMortosLote(s(), 10);
    EXPECT_EQ(m.mortosViagem, 2);
    EXPECT_DOUBLE_EQ(m.pesoMortosViagem, 382);
    EXPECT_EQ(m.mortosSequestro, 1);
    EXPECT_DOUBLE_EQ(m.pesoMortosSequestro, 80);
    EXPECT_EQ(m.mortosCurral, 2);

    const MortosLote vazio = LeMortosLote(s(), 40);
    EXPECT_EQ(vazio.mortosViagem + vazio.mortosSequestro + vazio.mortosCurral, 0);
}

TEST_F(Registro, TotalsCountEveryOrigin) {
    insere({1, 10, 120, 125});
    // Origin "I" instead of the usual "M". Its 261 kg must be in the total: 245 + 261 + 200.5 =
    // 706.5.
    insere({2, 10, 130, 131, "I"});
    insere({3, 10, 100.5, 100});
    const TotaisLote t = LeTotaisLote(s(), 10);
    EXPECT_DOUBLE_EQ(t.pesoTotal, 706.5);
    EXPECT_EQ(t.totalCabecas, 3);
    EXPECT_EQ(t.mediaPeso, 236);  // 235.5 rounded

    const TotaisLote vazio = LeTotaisLote(s(), 40);
    EXPECT_EQ(vazio.pesoTotal, 0);
    EXPECT_EQ(vazio.totalCabecas, 0);
    // With no heads to divide by, the average is 0.
    EXPECT_EQ(vazio.mediaPeso, 0);
}

TEST_F(Registro, NextCarcassNumbersFollowTheHighestHalf) {
    EXPECT_EQ(ProximasCarcacas(s(), 10).carcaca1, 1);
    EXPECT_EQ(ProximasCarcacas(s(), 10).carcaca2, 2);
    insere({1, 10});  // halves 1 and 2
    // Puts the highest number in the second half, 8, so the next pair is 9 and 10. The later
    // update lifts the first half to 11 while the second stays at 8, which shows that both columns
    // are compared.
    executa(
        "UPDATE zempo_pec.carcaca_pesagem SET carcaca1 = 3, carcaca2 = 8 WHERE "
        "id_carcaca_pesagem = 1");
    EXPECT_EQ(ProximasCarcacas(s(), 10).carcaca1, 9);
    EXPECT_EQ(ProximasCarcacas(s(), 10).carcaca2, 10);
    executa("UPDATE zempo_pec.carcaca_pesagem SET carcaca1 = 11 WHERE id_carcaca_pesagem = 1");
    EXPECT_EQ(ProximasCarcacas(s(), 10).carcaca1, 12);
    // Numbering is kept for each lot: lot 20 still starts at 1 although lot 10 has reached 11.
    EXPECT_EQ(ProximasCarcacas(s(), 20).carcaca1, 1);
}

TEST_F(Registro, EveryNewWeighingGetsItsRegisterRowWhichGoesWithIt) {
    insere({1, 10});
    insere({2, 10});
    insere({3, 20});
    // The slaughter sequence counts within the lot: the second weighing of lot 10 gets 2, and the
    // first of lot 20 starts again at 1.
    EXPECT_EQ(numero("SELECT sequencia_abate FROM zempo_pec.registro_abate WHERE "
                     "id_carcaca_pesagem = 2"),
              2);
    EXPECT_EQ(numero("SELECT sequencia_abate FROM zempo_pec.registro_abate WHERE "
                     "id_carcaca_pesagem = 3"),
              1);
    EXPECT_EQ(numero("SELECT data_abate FROM zempo_pec.registro_abate WHERE "
                     "id_carcaca_pesagem = 1"),
              hoje);
    EXPECT_EQ(numero("SELECT id_especie FROM zempo_pec.registro_abate WHERE "
                     "id_carcaca_pesagem = 1"),
              1);
    // Three weighings made three register rows, so 2 left means that exactly one row went with the
    // deleted weighing.
    executa("DELETE FROM zempo_pec.carcaca_pesagem WHERE id_carcaca_pesagem = 1");
    EXPECT_EQ(numero("SELECT COUNT(*) FROM zempo_pec.registro_abate"), 2);
}

}  // namespace
}  // namespace zempo::pesagem_test
