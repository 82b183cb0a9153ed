// The totals a clerk adds up on the printed statements and on the "LAYOUT_M" slaughter report:
// price lines whose values, rounded one by one, miss the total by a cent (the demo's order 90),
// read back from the printed text. The lines add up to the total, the total is the
// settlement's gross value, each line stays within a cent of its own value, and every figure
// the net value is made of is printed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/db/value.h"
#include "platform/print/report.h"
#include "purchasing/RomaneioAbateLote.h"
#include "tests/purchasing/reports/acerto_fixture.h"
#include "tests/support/impresso.h"

namespace zempo::relatorios_test {
namespace {

using db::Value;

int64_t centavos(const std::string& impresso) {
    return test::centavosImpressos(impresso);
}

int64_t soma(const std::vector<std::string>& impressos) {
    int64_t t = 0;
    for (const std::string& i : impressos) t += centavos(i);
    return t;
}

// The texts one component printed on a page.
std::vector<std::string> naPagina(const print::Page& p, const std::string& componente) {
    std::vector<std::string> out;
    for (const print::PageItem* it : p.textsOf(componente)) out.push_back(it->text);
    return out;
}

class TotaisTest : public AcertoTest {
protected:
    // Order 90's lots: at 316 the arroba 785.47 kg is 16547.2346..., 1386.21 kg 29202.824,
    // 786.45 kg 16567.88 and 1947.75 kg 41032.60; the weak heads at 300 are even. Rounded one
    // by one, lot 11 adds up to 56608.45 of its 56608.46 (56608.4586...), both lots to
    // 114208.93 of 114208.94.
    TotaisTest() {
        executa("DELETE FROM zempo_pec.lote_abate_preco");
        linha({1, 11, kClasseLeve, kNormal, kTipNormal, 3, 801.5, 785.47, 316});
        linha({2, 11, kClassePesada, kNormal, kTipNormal, 5, 1414.5, 1386.21, 316});
        linha({3, 11, kClasseLeve, kFraco, kTipNormal, 1, 268.5, 263.13, 300});
        linha({4, 11, kClassePesada, kFraco, kTipNormal, 1, 285.5, 279.79, 300});
        linha({5, 12, kClasseLeve, kNormal, kTipNormal, 3, 802.5, 786.45, 316});
        linha({6, 12, kClassePesada, kNormal, kTipNormal, 7, 1987.5, 1947.75, 316});
        for (int i = 1; i <= 10; ++i) carcaca({i, 11, 130.0 + i, 131.0 + i});
    }
    // The gross value the settlement of the lots keeps, as the orders' calculation stores it:
    // the lines' exact values summed and rounded to the cent.
    int64_t brutoDoAcerto(const std::vector<int>& lotes) {
        std::string in;
        for (int l : lotes) in += (in.empty() ? "" : ", ") + std::to_string(l);
        const Value bruto = valor(
            "SELECT ROUND(SUM(PESO_LIQUIDO * VALOR_UNITARIO / 15), 2) FROM "
            "ZEMPO_PEC.LOTE_ABATE_PRECO WHERE ID_LOTE_ABATE IN (" +
            in + ")");
        return std::llround(bruto.asFloat() * 100);
    }
};

// Each list of lines against the total printed under it, in each printout.
TEST_F(TotaisTest, PrintedLinesAddUpToTheTotalTheSettlementKeeps) {
    struct Caso {
        const char* nome;
        const char* linhas;  // the component printing the lines
        const char* total;   // and the one printing their total
        std::vector<int> lotes;
        int64_t esperado;  // the total in cents
    };
    parametro("layout_acerto", Value("B"));
    auto b = dialogo();
    b->vIMPRIME_RECIBO_UNICO = 0;
    print::Report* rb = b->AbreRelatorioAcerto(0, 0, 0, 1, 0, 1);
    ASSERT_NE(rb, nullptr);
    const print::Document docB = rb->render();
    ASSERT_EQ(docB.pageCount(), 2);
    parametro("layout_acerto", Value("A"));
    auto a = dialogo();
    print::Report* ra = a->AbreRelatorioAcerto(0, 0, 0, 1, 0, 1);
    ASSERT_NE(ra, nullptr);
    const print::Document docA = ra->render();
    RelatorioLayoutM m;
    ASSERT_TRUE(m.AbreLote(11));
    m.AbreTotalGeral();
    const print::Document docM = m.ppLayout_M().render();

    const struct {
        Caso caso;
        const print::Page* pagina;
    } casos[] = {
        {{"statement A, both lots", "ppTotal", "ppTotalGeral", {11, 12}, 11420894}, &docA.page(1)},
        {{"statement B, lot 11", "ppValorTotalB", "ppTotalValorB", {11}, 5660846}, &docB.page(1)},
        {{"statement B, lot 12", "ppValorTotalB", "ppTotalValorB", {12}, 5760048}, &docB.page(2)},
        {{"LAYOUT_M, value per species and price", "ppAnValor", "ppTotalRomaneio", {11}, 5660846},
         &docM.page(1)},
        {{"LAYOUT_M, class lines", "ppClTotalArroba", "ppTotalRomaneio", {11}, 5660846},
         &docM.page(1)},
    };
    for (const auto& [c, pagina] : casos) {
        SCOPED_TRACE(c.nome);
        const std::vector<std::string> linhas = naPagina(*pagina, c.linhas);
        const std::vector<std::string> total = naPagina(*pagina, c.total);
        ASSERT_GE(linhas.size(), 2u);
        ASSERT_EQ(total.size(), 1u);
        EXPECT_EQ(centavos(total[0]), c.esperado);
        EXPECT_EQ(brutoDoAcerto(c.lotes), c.esperado);
        EXPECT_EQ(soma(linhas), c.esperado)
            << "the lines as printed: " << ::testing::PrintToString(linhas);
    }
    // LAYOUT_M's total stands under its lines' figures.
    const print::PageItem* total = docM.page(1).textsOf("ppTotalRomaneio").front();
    const print::PageItem* linha = docM.page(1).textsOf("ppAnValor").front();
    EXPECT_DOUBLE_EQ(total->rect.right(), linha->rect.right());
    EXPECT_EQ(total->align, linha->align);
    // A line takes the cent where its own value lost most by the cut: lot 11's 16547.2346...
    // prints 16547.24 beside 29202.82, both lots' 33115.1146... prints 33115.12.
    EXPECT_EQ(naPagina(docB.page(1), "ppValorTotalB"),
              (std::vector<std::string>{"5.262,60", "16.547,24", "5.595,80", "29.202,82"}));
    const std::vector<std::string> linhasA = naPagina(docA.page(1), "ppTotal");
    EXPECT_NE(std::find(linhasA.begin(), linhasA.end(), "33.115,12"), linhasA.end());
}

// Lines whose cuts lose nothing print as they are, and a single line is the total.
TEST_F(TotaisTest, EvenLinesAndASingleLinePrintTheirOwnValue) {
    executa("DELETE FROM zempo_pec.lote_abate_preco");
    linha({1, 11, kClasseLeve, kNormal, kTipNormal, 3, 801.5, 785.47, 316});
    RelatorioLayoutM m;
    ASSERT_TRUE(m.AbreLote(11));
    m.AbreTotalGeral();
    const print::Document doc = m.ppLayout_M().render();
    EXPECT_EQ(textosDe(doc, "ppAnValor"), std::vector<std::string>{"16.547,23"});
    EXPECT_EQ(textosDe(doc, "ppClTotalArroba"), std::vector<std::string>{"16.547,23"});
    EXPECT_EQ(textosDe(doc, "ppTotalRomaneio"), std::vector<std::string>{"16.547,23"});
    executa("DELETE FROM zempo_pec.lote_abate_preco");
    linha({3, 11, kClasseLeve, kFraco, kTipNormal, 1, 268.5, 263.13, 300});
    linha({4, 11, kClassePesada, kFraco, kTipNormal, 1, 285.5, 279.79, 300});
    ASSERT_TRUE(m.AbreLote(11));
    m.AbreTotalGeral();
    const print::Document par = m.ppLayout_M().render();
    EXPECT_EQ(textosDe(par, "ppClTotalArroba"), (std::vector<std::string>{"5.262,60", "5.595,80"}));
    EXPECT_EQ(textosDe(par, "ppTotalRomaneio"), std::vector<std::string>{"10.858,40"});
}

// The net value of statement A is the total less every deduction printed above it, plus the
// additions printed beside it; the TFSA discount of the entry invoice prints with the Funrural,
// or on a line of its own where the Funrural is not deducted.
TEST_F(TotaisTest, TheNetIsTheTotalLessEveryPrintedDeduction) {
    liquida();
    executa(
        "UPDATE zempo_pec.ordem_compra_gado SET valor_comissao = 500, valor_total_frete = 1000, "
        "participa_programa_bonus = 1");
    const struct {
        const char* nome;
        int inss, gta, bonus;
        std::vector<std::string> tfsa;  // what the TFSA line prints
    } casos[] = {
        {"Funrural not deducted: the TFSA on its own", 0, 0, 0, {"20,00"}},
        {"Funrural deducted, with the TFSA", 1, 0, 0, {}},
        {"GTA, commission, freight and bonuses", 1, 1, 1, {}},
        {"additions without the Funrural", 0, 1, 1, {"20,00"}},
    };
    const char* const deducoes[] = {"ppDespesas",   "ppFunrural",     "ppTFSA", "ppFundepec",
                                    "ppFundeinfra", "ppAdiantamento", "ppIRRF", "ppCSLL"};
    const char* const acrescimos[] = {"ppGTA",     "ppComissao",       "ppFrete",
                                      "ppBonusUE", "ppBonusQualidade", "ppBonusFidelidade"};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        parametro("imprime_inss", Value(c.inss));
        parametro("impr_frete_comiss_despesa_gta", Value(c.gta));
        parametroCompra("programa_bonus", Value(c.bonus));
        auto d = dialogo();
        print::Report* r = d->AbreRelatorioAcerto(0, 0, 0, 1, 0, 1);
        ASSERT_NE(r, nullptr);
        const print::Document doc = r->render();
        int64_t liquido = soma(textosDe(doc, "ppTotalGeral"));
        for (const char* n : deducoes) liquido -= soma(textosDe(doc, n));
        for (const char* n : acrescimos) liquido += soma(textosDe(doc, n));
        EXPECT_EQ(soma(textosDe(doc, "ppValorTotalGeral")), liquido);
        EXPECT_EQ(textosDe(doc, "ppTFSA"), c.tfsa);
        EXPECT_EQ(textosDe(doc, "ppRotuloTFSA").size(), c.tfsa.size());
    }
}

// Layout B: each receipt's net is its total less the deductions it prints.
TEST_F(TotaisTest, EachReceiptsNetIsItsTotalLessItsPrintedDeductions) {
    liquida();
    parametro("layout_acerto", Value("B"));
    auto d = dialogo();
    print::Report* r = d->AbreRelatorioAcerto(0, 0, 0, 1, 0, 1);
    ASSERT_NE(r, nullptr);
    const print::Document doc = r->render();
    ASSERT_EQ(doc.pageCount(), 2);
    for (const print::Page& p : doc.pages) {
        int64_t liquido = soma(naPagina(p, "ppTotalValorB"));
        for (const char* n : {"ppFunruralB", "ppFundepecB", "ppFundeinfraB", "ppAdiantamentoB"})
            liquido -= soma(naPagina(p, n));
        EXPECT_EQ(soma(naPagina(p, "ppValorLiquidoB")), liquido);
    }
}

}  // namespace
}  // namespace zempo::relatorios_test
