// The "LAYOUT_M" slaughter report as the clerk reads it: the lot's head counts whole numbers,
// the value of each species and the list's total in money form (two decimals, thousands
// separator).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/print/report.h"
#include "purchasing/RomaneioAbateLote.h"
#include "tests/purchasing/reports/fixture.h"

namespace zempo::relatorios_test {
namespace {

class LayoutMNumeros : public RelatoriosTest {
protected:
    LayoutMNumeros() {
        insere({1});
        insereLote(11, 1, 1);
    }
};

TEST_F(LayoutMNumeros, CabecasInteirasEValoresEmDinheiro) {
    for (int i = 1; i <= 10; ++i) carcaca({i, 11, 140.0 + i, 139.0 + i});
    // 3000 kg at 54,292 an arroba: 10.858,40; 1500 kg at 100,00: 10.000,00.
    linha({1, 11, kClassePesada, kNormal, kTipNormal, 6, 3000, 3000, 54.292});
    linha({2, 11, kClasseLeve, kNormal, kTipNormal, 4, 1500, 1500, 100});
    RelatorioLayoutM r;
    ASSERT_TRUE(r.AbreLote(11));
    r.AbreTotalGeral();
    const print::Document doc = r.ppLayout_M().render();
    EXPECT_EQ(textosDe(doc, "ppQuantidade"), std::vector<std::string>{"10"});
    // The species' heads in "Total Geral" are whole heads too, not "0010,0".
    EXPECT_EQ(textosDe(doc, "ppTgCabecas"), std::vector<std::string>{"10"});
    EXPECT_EQ(textosDe(doc, "ppAnValor"), (std::vector<std::string>{"10.858,40", "10.000,00"}));
    EXPECT_EQ(textosDe(doc, "ppTotalRomaneio"), std::vector<std::string>{"20.858,40"});
}

// The typification and quality summaries count half carcasses: a whole count reads without
// ",0", a half shows its ",5".
TEST_F(LayoutMNumeros, MeiasCabecasSoQuandoHa) {
    carcaca({1, 11, 140, 139});
    carcaca({2, 11, 141, 138});
    carcaca({3, 11, 142, 137, kNormal, kTipNormal, db::Value(kFraco)});
    linha({1, 11, kClassePesada, kNormal, kTipNormal, 3, 837, 837, 300});
    RelatorioLayoutM r;
    ASSERT_TRUE(r.AbreLote(11));
    r.AbreTotalGeral();
    const print::Document doc = r.ppLayout_M().render();
    EXPECT_EQ(textosDe(doc, "ppTpQtd"), std::vector<std::string>{"3"});
    std::vector<std::string> qualidades = textosDe(doc, "ppQlQtd");
    std::sort(qualidades.begin(), qualidades.end());
    EXPECT_EQ(qualidades, (std::vector<std::string>{"0,5", "2,5"}));
    EXPECT_EQ(textosDe(doc, "ppTgCabecas"), std::vector<std::string>{"3"});
}

}  // namespace
}  // namespace zempo::relatorios_test
