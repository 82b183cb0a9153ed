// The arithmetic of a lot's price lines and the editing rules of the price grid, as plain
// routines: rounding, calculated price, line total, net weights, Funrural, and which columns a
// line opens after the price-change login.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "purchasing/LoteAbatePreco.h"

namespace zempo::lote_preco {
namespace {

// Checks the price arithmetic and the column rules by calling the functions directly, with no form
// and no database. Each test runs literal inputs through one or two functions and compares the
// result with a hand-worked figure. Money results are rounded to the cent, with exact halves going
// to the even cent, and the price, line-total and Funrural cases rely on that. The last test
// passes a filled RegraEdicao to RegrasEdicao and reads the answer back as a string of ones and
// zeros, one per column.
TEST(LotePrecoCalculos, ArredondaValorTakesHalvesToTheEvenCent) {
    // 0.125 is 12.5 cents and goes down to 12, while 0.375 is 37.5 cents and goes up to 38.
    // Eighths are exact in binary, so these are true ties and not the product of representation
    // error.
    const struct {
        double x, esperado;
    } casos[] = {
        {0.125, 0.12},      {0.375, 0.38}, {2.5, 2.5},       {-0.125, -0.12}, {1.0625, 1.06},
        {12.345678, 12.35}, {0.0, 0.0},    {9000.0, 9000.0}, {0.625, 0.62},   {0.875, 0.88},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.x);
        EXPECT_DOUBLE_EQ(ArredondaValor(c.x), c.esperado);
    }
}

// The discount comes off the original price: 300.00 less 5 % is 285.00. A bonus of type V adds an
// amount, giving 287.00. Type P adds a percent of the original price, not of the discounted one: 2
// % of 300.00 is 6.00, giving 291.00, where 2 % of 285.00 would give 290.70.
TEST(LotePrecoCalculos, CalculatedPriceWithDiscountAndBonus) {
    const struct {
        const char* nome;
        double original, desconto;
        const char* tipo;
        double bonus, esperado;
    } casos[] = {
        {"5 % discount", 300.00, 5, "", 0, 285.00},
        {"bonus V 2.00", 300.00, 5, "V", 2.00, 287.00},
        {"bonus P 2", 300.00, 5, "P", 2, 291.00},
        {"no discount, no bonus", 300.00, 0, "V", 0, 300.00},
        {"discount rounded to the cent", 101.00, 2.5, "", 0, 98.48},  // 2.525 → 2.52
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_DOUBLE_EQ(UnitarioCalculado(c.original, c.desconto, c.tipo, c.bonus), c.esperado);
    }
}

TEST(LotePrecoCalculos, LineTotalByPurchaseUnit) {
    // With the flag true the price is per arroba of 15 kg: 450 / 15 = 30 arrobas at 300.00 make
    // 9,000.00. With it false the price is per kilogram.
    EXPECT_DOUBLE_EQ(TotalLinha(450, 300.00, true), 9000.00);
    EXPECT_DOUBLE_EQ(TotalLinha(450, 300.00, false), 135000.00);
    // 17 kg at 1.00 per arroba: 1.1333... → 1.13.
    EXPECT_DOUBLE_EQ(TotalLinha(17, 1.00, true), 1.13);
}

// For live weight the two percents are alternatives, never summed: 10 on the line and 5 on the
// typification take 10 % off, giving 900 and not 850. A line percent of zero or below falls back
// to the typification's.
TEST(LotePrecoCalculos, NetWeightByOrderKind) {
    const struct {
        const char* nome;
        double peso, efetuado, tipificacao, esperado;
    } vivo[] = {
        {"line discount wins", 1000, 10, 5, 900},
        {"typification discount when the line has none", 1000, 0, 5, 950},
        {"no discount", 1000, 0, 0, 1000},
        {"negative line discount ignored", 1000, -3, 0, 1000},
    };
    for (const auto& c : vivo) {
        SCOPED_TRACE(c.nome);
        EXPECT_DOUBLE_EQ(PesoLiquidoVivo(c.peso, c.efetuado, c.tipificacao), c.esperado);
    }
    // The carcass formula has a single percent: 500 less 2 % is 490, and a zero weight stays zero.
    EXPECT_DOUBLE_EQ(PesoLiquidoCarcaca(500, 0), 500);
    EXPECT_DOUBLE_EQ(PesoLiquidoCarcaca(500, 2), 490);
    EXPECT_DOUBLE_EQ(PesoLiquidoCarcaca(0, 2), 0);
}

// The steps run in a fixed order: percent discount, yield, then kilograms. 1000 less 10 % is 900,
// 50 % of that is 450, less 20 is 430. Taking the kilograms before the yield would turn the third
// row's 490 into 495.
TEST(LotePrecoCalculos, LiveWeightPostFormula) {
    const struct {
        const char* nome;
        double peso, efetuado;
        // Empty means that no yield was given and that step is skipped: 900 - 5 = 895 in the last
        // row.
        std::optional<double> aproveitamento;
        double descontoPeso, esperado;
    } casos[] = {
        {"discount, yield and kg", 1000, 10, 50, 20, 430},
        {"yield only", 1000, 0, 52, 0, 520},
        {"kg discount after the yield", 1000, 0, 50, 10, 490},
        {"no yield keeps the whole weight", 1000, 10, std::nullopt, 5, 895},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_DOUBLE_EQ(PesoLiquidoPostado(c.peso, c.efetuado, c.aproveitamento, c.descontoPeso),
                         c.esperado);
    }
}

TEST(LotePrecoCalculos, FunruralOfALine) {
    const struct {
        const char* nome;
        // Filled by position: the order's rate, the company's rate, whether the company types the
        // value, whether the order is exempt, the line total and the value already on the line.
        // With a rate, 9000 at 1.5 % gives 135.00; with both rates zero the result is 0, not the
        // line's 7.
        FunruralLinha f;
        double esperado;
    } casos[] = {
        {"the order's rate", {1.5, 2.3, true, false, 9000, 7}, 135.00},
        {"no order rate: the company's", {0, 2.3, true, false, 9000, 7}, 207.00},
        {"no rate anywhere stays 0", {0, 0, true, false, 9000, 7}, 0},
        {"Funrural-free order keeps the line's", {1.5, 2.3, true, true, 9000, 7}, 7},
        {"company does not type it: keeps the line's", {1.5, 2.3, false, false, 9000, 7}, 7},
        {"rounded to the cent", {1.5, 0, true, false, 100.3, 0}, 1.50},  // 1.5045
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_DOUBLE_EQ(CalculaFunruralLinha(c.f), c.esperado);
    }
}

// ---------------------------------------------------------------- editing rules

TEST(LotePrecoRegras, EditableColumnsByOrderLineAndCompany) {
    // Columns asserted in every row, in this order.
    const char* const colunas[] = {"VALOR_UNITARIO",
                                   "CLASSIFICACAO",
                                   "TIPIFICACAO",
                                   "DESCRICAO",
                                   "QUANTIDADE",
                                   "PESO",
                                   "DESCONTO EFETUADO",
                                   "QUANTIDADE_ACERTO",
                                   "ID_ESPECIE_GADO_NOTA",
                                   "ESPECIE_PAUTA",
                                   "VALOR_DESCONTO_FUNRURAL"};
    struct Caso {
        const char* nome;
        RegraEdicao r;
        std::string esperado;  // one 1/0 per column above
    };
    // Sets five fields and leaves the others at the defaults of RegraEdicao; the variants below
    // then change one more field each.
    auto regra = [](bool pesoMorto, bool vivo, int v, int l, int c) {
        RegraEdicao r;
        r.pesoMorto = pesoMorto;
        r.linhaVivo = vivo;
        r.validarCotaOc = v;
        r.utilizaLiberacaoPreco = l;
        r.controleDesconto = c;
        return r;
    };
    // The first digit is the price. Validation 1 closes it unless releases are in use, and
    // validation 2 closes it even then. Discount control closes both the price and the seventh
    // column, DESCONTO EFETUADO. A carcass line closes columns two to six, from CLASSIFICACAO to
    // PESO.
    Caso casos[] = {
        {"live order, live line, free prices", regra(false, true, 0, 0, 0), "11111111111"},
        {"live order, live line, V1 L0", regra(false, true, 1, 0, 0), "01111111111"},
        {"live order, live line, V1 L1", regra(false, true, 1, 1, 0), "11111111111"},
        {"live order, live line, price table", regra(false, true, 2, 1, 0), "01111111111"},
        {"live order, live line, discount control", regra(false, true, 0, 0, 1), "01111101111"},
        {"live order, carcass line", regra(false, false, 0, 0, 0), "10000011111"},
        {"live order, carcass line, V1 L0", regra(false, false, 1, 0, 0), "00000011111"},
        {"carcass order without the right", regra(true, false, 0, 0, 0), "00000011111"},
        {"carcass order, discount control", regra(true, false, 0, 0, 1), "00000001111"},
    };
    // The right opens the price column of a carcass order and nothing else, and the next two cases
    // show that it does not override validation 1 without releases or the price table.
    Caso comDireito{"carcass order with the right", regra(true, false, 0, 0, 0), "10000011111"};
    comDireito.r.permiteAlterarPrecos = true;
    Caso direitoV1L0{"carcass order with the right, V1 L0", regra(true, false, 1, 0, 0),
                     "00000011111"};
    direitoV1L0.r.permiteAlterarPrecos = true;
    Caso direitoTabela{"carcass order with the right, price table", regra(true, false, 2, 0, 0),
                       "00000011111"};
    direitoTabela.r.permiteAlterarPrecos = true;
    Caso pesagem{"live line, weighed at receiving", regra(false, true, 0, 0, 0), "11110011111"};
    pesagem.r.pesagemItemRecebimento = 1;
    // On a live order condemnation leaves the price, PESO and the last three columns open. The
    // carcass case that follows gives the same string as without the flag, so condemnation changes
    // nothing there.
    Caso condenacao{"live order, condemnation line", regra(false, true, 0, 0, 0), "10000100111"};
    condenacao.r.condenacao = true;
    Caso condenacaoCarcaca{"carcass order, condemnation line", regra(true, false, 0, 0, 0),
                           "00000011111"};
    condenacaoCarcaca.r.condenacao = true;
    // Closes TIPIFICACAO, QUANTIDADE and PESO on a live line, one column more than weighing at
    // receiving; a carcass order is again unaffected.
    Caso segmentado{"live order, segmented by destination", regra(false, true, 0, 0, 0),
                    "11010011111"};
    segmentado.r.segmentarAcertoVivoDestino = 1;
    Caso segmentadoCarcaca{"carcass order, segmented by destination", regra(true, false, 0, 0, 0),
                           "00000011111"};
    segmentadoCarcaca.r.segmentarAcertoVivoDestino = 1;
    Caso liberado{"released lot: no species change", regra(false, true, 0, 0, 0), "11111111001"};
    liberado.r.loteLiberado = true;

    // Cases built outside the array are run only if their address is listed here, so a new one has
    // to be added to this list too.
    for (const Caso* c :
         {&casos[0], &casos[1], &casos[2], &casos[3], &casos[4], &casos[5], &casos[6], &casos[7],
          &casos[8], &comDireito, &direitoV1L0, &direitoTabela, &pesagem, &condenacao,
          &condenacaoCarcaca, &segmentado, &segmentadoCarcaca, &liberado}) {
        SCOPED_TRACE(c->nome);
        const auto e = RegrasEdicao(c->r);
        std::string obtido;
        for (const char* col : colunas) obtido += e.at(col) ? '1' : '0';
        EXPECT_EQ(obtido, c->esperado);
        // Never editable, whatever the line.
        for (const char* col : {"ESPECIE PESAGEM", "DESCONTO", "PESO_LIQUIDO", "TOTAL"})
            EXPECT_FALSE(e.at(col)) << col;
        // Ties the size of the result to the published constant, so a column added to one without
        // the other fails here.
        EXPECT_EQ(int(e.size()), kNumeroColunasRegra);
    }
}

}  // namespace
}  // namespace zempo::lote_preco
