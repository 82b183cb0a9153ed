// The settlement report dialog and its layout A preview on the demo's settled order 90 (two lots
// in one settlement), opened from the lot tab's "Imprimir Acerto" as a user does; screenshots
// and PDFs of the statement and of the lot's slaughter reports go under the build folder for a
// look.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QString>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "data/Datamodule_Library.h"
#include "data/ZEMPO.h"
#include "forms/base/Preview.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/print/pagemodel.h"
#include "platform/print/render.h"
#include "platform/print/report.h"
#include "platform/print/viewer.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/pages.h"
#include "purchasing/OrdemCompraDetalhe.h"
#include "purchasing/OrdemCompraDetalheRelAdiantamento.h"
#include "purchasing/OrdemCompraDetalheRomaneioAbate.h"
#include "purchasing/RomaneioAbateLote.h"
#include "tests/purchasing/support/demo_fixture.h"
#include "tests/support/impresso.h"

namespace zempo::demo_oc_test {
namespace {

const QString kPasta = "purchasing_reports";

QString pdf(print::Report& r, const QString& nome) {
    const QString dir = QString(ZEMPO_BINARY_DIR) + "/screenshots/" + kPasta;
    QDir().mkpath(dir);
    const QString arquivo = dir + "/" + nome + ".pdf";
    r.writePdf(arquivo.toStdString());
    return arquivo;
}

class TelasAcertoTest : public DemoOrdemCompraTest {};

// A printed amount ("114.208,94") in cents; the amounts a component printed on a page, added.
int64_t soma(const print::Page& p, const char* componente) {
    int64_t t = 0;
    for (const print::PageItem* it : p.textsOf(componente)) t += test::centavosImpressos(it->text);
    return t;
}

TEST_F(TelasAcertoTest, SettlementDialogAndLayoutAPreviewOfTheDemo) {
    bool dialogo = false, previa = false;
    abreDetalhe(90, [&](TF_OrdemCompraDetalhe& d) {
        d.PageControl2->setActivePage(d.TabSheet12);
        test::settle();
        ASSERT_FALSE(d.Q_LoteAbate->isEmpty());
        // The settled order opens locked; the lot group follows the lot the user moves to.
        d.Q_LoteAbate->next();
        test::settle();
        modal.next([&](ui::Form& f) {
            auto* r = dynamic_cast<TF_OrdemCompraDetalheRelAdiantamento*>(&f);
            ASSERT_NE(r, nullptr) << f.objectName().toStdString();
            dialogo = true;
            foto(f, kPasta, "relatorio_acerto");
            modal.next([&](ui::Form& p) {
                auto* prev = dynamic_cast<TF_Preview*>(&p);
                ASSERT_NE(prev, nullptr);
                previa = prev->ppViewer1->pageCount() >= 1;
                foto(p, kPasta, "relatorio_acerto_a_previa");
            });
            EXPECT_TRUE(test::clickButton(&f, "B_Visualiza"));
            const db::Query& q = *r->Q_RelatorioA;
            EXPECT_FALSE(q.isEmpty());
            EXPECT_EQ(q.fieldByName("NUMERO_LOTE").asString(), "901, 902");
            pdf(r->ppRelatorioA(), "relatorio_acerto_a");
            // The same statement in layout B, one receipt per lot.
            DatabaseByName("Data_Base")
                .session()
                .execute("UPDATE zempo_pec.parametros SET layout_acerto = 'B'");
            ASSERT_EQ(r->AbreRelatorioAcerto(0, 0, 1, 1, 5000, 90), &r->ppRelatorioB());
            pdf(r->ppRelatorioB(), "relatorio_acerto_b");
            // Layout A with every optional region: Funrural, GTA, commission and freight,
            // bonuses, the age column and the currency of a plant abroad.
            db::Session& s = DatabaseByName("Data_Base").session();
            for (const char* sql : {
                     "UPDATE zempo_pec.parametros SET layout_acerto = 'A', imprime_inss = 1, "
                     "impr_frete_comiss_despesa_gta = 1",
                     "UPDATE zempo_pec.parametro_ordem_compra_gado SET programa_bonus = 1, "
                     "acerto_por_idade_animal = 1",
                     "UPDATE zempo.config_zempo SET codigo_pais_empresa = 595",
                 })
                s.execute(sql);
            ASSERT_EQ(r->AbreRelatorioAcerto(0, 0, 0, 1, 0, 90), &r->ppRelatorioA());
            pdf(r->ppRelatorioA(), "relatorio_acerto_a_completo");
        });
        ASSERT_TRUE(test::clickButton(&d, "SpeedButton5"));
    });
    EXPECT_TRUE(dialogo);
    EXPECT_TRUE(previa);

    // The slaughter reports of lot 901. "LAYOUT_H" gives the distance the detail shows.
    abreDetalhe(90, [&](TF_OrdemCompraDetalhe& d) {
        RelatorioRomaneioAbate h;
        ASSERT_TRUE(h.AbreLote(9001));
        pdf(h.rbRelatorioRomaneioAbate(), "layout_h");
        const print::Document doc = h.rbRelatorioRomaneioAbate().render();
        ASSERT_FALSE(doc.pages.empty());
        print::pageImage(doc.pages[0], 4)
            .save(QString(ZEMPO_BINARY_DIR) + "/screenshots/" + kPasta + "/layout_h.png");
        const std::vector<const print::PageItem*> distancia = doc.pages[0].textsOf("ppDistancia");
        ASSERT_EQ(distancia.size(), 1u);
        EXPECT_EQ(d.DBTextDistanciaTotal->text(), "94,00");
        EXPECT_EQ(distancia[0]->text, "94 Km");
        RelatorioLayoutM m;
        ASSERT_TRUE(m.AbreLote(9001));
        m.AbreTotalGeral();
        pdf(m.ppLayout_M(), "layout_m");
        auto n = ui::make<TF_OrdemCompraDetalheRomaneioAbate>();
        ASSERT_TRUE(n->AbreDados(9001));
        pdf(n->ppReport(), "layout_n");
    });
}

// The demo's order 90 as a clerk checks it: settlement 90 keeps 114.208,94 for lots 901 and 902;
// statement A's lines add up to it and its net is the total less every deduction it prints;
// statement B's lines add up to each lot's total and both lots to the settlement's value; the
// lot's LAYOUT_M lines add up to its "Total Romaneio".
TEST_F(TelasAcertoTest, TheDemoStatementsAddUpToTheSettlement) {
    abreDetalhe(90, [&](TF_OrdemCompraDetalhe&) {
        db::Session& s = DatabaseByName("Data_Base").session();
        const int64_t bruto = std::llround(
            s.selectValue("SELECT VALOR_BRUTO FROM ZEMPO_PEC.ACERTO WHERE ID_ACERTO = 90")
                .asFloat() *
            100);
        EXPECT_EQ(bruto, 11420894);
        LimpaClausulaIn(1);
        InsereClausulaIn(1, db::Value(9001));
        InsereClausulaIn(1, db::Value(9002));
        auto r = ui::make<TF_OrdemCompraDetalheRelAdiantamento>();
        r->vORDEM_COMPRA = 90;
        r->vFILTRA_LOTE_ABATE = 1;
        r->vALIQUOTA_FUNRURAL = 1.5;
        ASSERT_EQ(r->AbreRelatorioAcerto(0, 0, 0, 1, 0, 90), &r->ppRelatorioA());
        const print::Document a = r->ppRelatorioA().render();
        const print::Page& pa = a.page(1);
        EXPECT_EQ(soma(pa, "ppTotalGeral"), bruto);
        EXPECT_EQ(soma(pa, "ppTotal"), bruto);
        // 114.208,94 - 420,00 - 38,60 TFSA - 61,20 - 40,80 - 5.000,00.
        int64_t liquido = soma(pa, "ppTotalGeral");
        for (const char* n : {"ppDespesas", "ppFunrural", "ppTFSA", "ppFundepec", "ppFundeinfra",
                              "ppAdiantamento", "ppIRRF", "ppCSLL"})
            liquido -= soma(pa, n);
        EXPECT_EQ(soma(pa, "ppValorTotalGeral"), liquido);
        EXPECT_EQ(liquido, 10864834);

        s.execute("UPDATE zempo_pec.parametros SET layout_acerto = 'B'");
        ASSERT_EQ(r->AbreRelatorioAcerto(0, 0, 0, 1, 0, 90), &r->ppRelatorioB());
        const print::Document b = r->ppRelatorioB().render();
        ASSERT_EQ(b.pageCount(), 2);
        int64_t lotes = 0;
        for (const print::Page& p : b.pages) {
            EXPECT_EQ(soma(p, "ppValorTotalB"), soma(p, "ppTotalValorB"));
            lotes += soma(p, "ppTotalValorB");
        }
        EXPECT_EQ(soma(b.page(1), "ppTotalValorB"), 5660846);
        EXPECT_EQ(lotes, bruto);

        RelatorioLayoutM m;
        ASSERT_TRUE(m.AbreLote(9001));
        m.AbreTotalGeral();
        const print::Document dm = m.ppLayout_M().render();
        const print::Page& pm = dm.page(1);
        EXPECT_EQ(soma(pm, "ppTotalRomaneio"), 5660846);
        EXPECT_EQ(soma(pm, "ppAnValor"), 5660846);
        EXPECT_EQ(soma(pm, "ppClTotalArroba"), 5660846);
    });
}

}  // namespace
}  // namespace zempo::demo_oc_test
