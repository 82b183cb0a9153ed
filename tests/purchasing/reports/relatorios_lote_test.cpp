// The slaughter reports of a lot: "LAYOUT_H" (carcass lines numbered by halves, the summaries
// by species, class, typification and quality with half heads for the half-carcass
// declassification, the order's lots for the e-mail), "LAYOUT_M" (arrobas, the condemned totals
// or "0" and "0,0") and "LAYOUT_N" (the lot's weights, yields and loss, the negotiation only for
// companies that group it by unit price).
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <map>
#include <string>

#include "data/ZEMPO.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/print/report.h"
#include "purchasing/OrdemCompraDetalheRomaneioAbate.h"
#include "purchasing/RomaneioAbateLote.h"
#include "tests/purchasing/reports/fixture.h"

namespace zempo::relatorios_test {
namespace {

using db::Value;

// Every test starts from order 1 with lots 11 and 12, both still without weighings; each test adds
// the heads it needs.
class RelatoriosLoteTest : public RelatoriosTest {
protected:
    RelatoriosLoteTest() {
        insere({1});
        insereLote(11, 1, 1);
        insereLote(12, 1, 2);
    }
    // Ten heads in lot 11 (the third with a condemned, weak half B; the fifth condemned with a
    // discount) and two in lot 12.
    void dezCabecas() {
        // Head i weighs 238 + 2i kg, from 240 to 258, so all ten fall in the light class and the
        // lot totals 2490 kg. Tests below rely on these sums.
        for (int i = 1; i <= 10; ++i) {
            Carcaca c{i, 11, 120.0 + i, 118.0 + i};
            // Only half B differs here, which separates counting by head from counting by half.
            if (i == 3) {
                c.tipificacaoB = kTipCondenada;
                c.qualidadeB = kFraco;
            }
            if (i == 5) c.tipificacao = kTipCondenada;
            carcaca(c);
        }
        // Both heads weigh 299 kg, in the heavy class, 598 kg in all. Ids 21 and 22 store halves
        // 41 to 44, far from the numbering of lot 11.
        carcaca({21, 12, 150, 149});
        carcaca({22, 12, 151, 148});
    }
};

// ---------------------------------------------------------------- "LAYOUT_H"

TEST_F(RelatoriosLoteTest, LayoutHNumbersTheHalvesAndTotalsTheLot) {
    dezCabecas();
    RelatorioRomaneioAbate r;
    ASSERT_TRUE(r.AbreLote(11));
    db::Query& q = *r.Q_RomaneioAbate;
    ASSERT_EQ(q.recordCount(), 10);
    double peso1 = 0, peso2 = 0;
    int n = 0;
    // The rows must come in weighing order, because n is compared with the carcass number and
    // gives the expected halves: n = 3 expects 5 and 6. The lot's head count is repeated on each
    // row.
    for (q.first(); !q.eof(); q.next()) {
        ++n;
        SCOPED_TRACE(n);
        EXPECT_EQ(q.fieldByName("NUMERO_CARCACA").asInteger(), n);
        EXPECT_EQ(q.fieldByName("SEQBANDA1").asInteger(), 2 * n - 1);
        EXPECT_EQ(q.fieldByName("SEQBANDA2").asInteger(), 2 * n);
        EXPECT_EQ(q.fieldByName("QUANTIDADE_CABECA").asInteger(), 10);
        EXPECT_EQ(q.fieldByName("ESPÉCIE").asString().size(), 20u);
        peso1 += q.fieldByName("PESO").asFloat();
        peso2 += q.fieldByName("PESO2").asFloat();
    }
    // The loop left the query past its end, so it goes back to a row before the totals are read.
    // The halves add up to 1255 and 1235 kg, 2490 together.
    q.first();
    EXPECT_DOUBLE_EQ(q.fieldByName("PESO_TOTAL1").asFloat(), peso1);
    EXPECT_DOUBLE_EQ(q.fieldByName("PESO_TOTAL2").asFloat(), peso2);
    EXPECT_DOUBLE_EQ(q.fieldByName("TOTAL_GERAL").asFloat(), peso1 + peso2);
    EXPECT_EQ(q.fieldByName("USUARIO").asString(), "USUARIO1");
    // A condemnation with a discount names its typification beside the species.
    q.locate("ID_CARCACA_PESAGEM", Value(5));
    // The species column is 20 characters wide: "BOI DESTINO CONDICIONAL" has 23 and loses its
    // last three, while a plain "BOI" is padded with spaces.
    EXPECT_EQ(q.fieldByName("ESPÉCIE").asString(), "BOI DESTINO CONDICIO");
    q.locate("ID_CARCACA_PESAGEM", Value(4));
    EXPECT_EQ(q.fieldByName("ESPÉCIE").asString(), "BOI                 ");
    EXPECT_EQ(q.fieldByName("ORDENACAO").asInteger(), 0);
}

// With the parameter at 0, half A decides for the whole head: head 5 counts as 1 condemned and the
// half B of head 3 is ignored. At 1, that half adds 0.5 to both the condemned and the weak heads.
// Head 5 still counts whole, though its half B was given no typification of its own.
TEST_F(RelatoriosLoteTest, LayoutHSummaryCountsHalvesWithTheDeclassificationByHalf) {
    dezCabecas();
    const struct {
        int porBanda;
        double condenadas;  // heads under the discounted condemnation
        double fracas;      // heads of weak quality
    } casos[] = {{0, 1, 0}, {1, 1.5, 0.5}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.porBanda);
        sql("UPDATE zempo_pec.parametros SET utiliza_desclassificacao_banda = :b WHERE "
            "codigo_empresa = 1",
            {{"b", c.porBanda}});
        // The report is created anew in each pass, after the parameter has changed, so no result
        // of the previous pass is left in it.
        RelatorioRomaneioAbate r;
        ASSERT_TRUE(r.AbreLote(11));
        db::Query& s = *r.Q_ResumoRomaneioAbate;
        // The summary splits the lot into several rows, so the heads are added up over all of
        // them; the declassification may move heads between rows but must keep the sum at 10.
        double cabecas = 0, condenadas = 0, fracas = 0, peso = 0;
        for (s.first(); !s.eof(); s.next()) {
            cabecas += s.fieldByName("QUANTIDADE").asFloat();
            peso += s.fieldByName("PESO").asFloat();
            if (s.fieldByName("SIGLA").asString() == "DC")
                condenadas += s.fieldByName("QUANTIDADE").asFloat();
            if (s.fieldByName("QUALIDADE").asString() == "FRACO")
                fracas += s.fieldByName("QUANTIDADE").asFloat();
        }
        EXPECT_DOUBLE_EQ(cabecas, 10);
        EXPECT_DOUBLE_EQ(condenadas, c.condenadas);
        EXPECT_DOUBLE_EQ(fracas, c.fracas);
        s.first();
        EXPECT_DOUBLE_EQ(s.fieldByName("QUANTIDADE_TOTAL").asFloat(), 10);
        EXPECT_DOUBLE_EQ(s.fieldByName("PESO_TOTAL").asFloat(), peso);
        // The mean is the weight per head rounded to two decimals: 2490 / 10 = 249.
        EXPECT_DOUBLE_EQ(s.fieldByName("MEDIA_TOTAL").asFloat(), std::round(peso / 10 * 100) / 100);
        // The second summary has a single row for the lot's one species and counts whole heads
        // under either parameter value.
        db::Query& e = *r.Q_ResumoRomaneioAbate2;
        ASSERT_EQ(e.recordCount(), 1);
        EXPECT_EQ(e.fieldByName("QUANTIDADE").asInteger(), 10);
    }
}

TEST_F(RelatoriosLoteTest, LayoutHOfTheOrderTakesTheLotsOfKeyOneAndItsSummariesFollow) {
    dezCabecas();
    // The list under key 1 is emptied first, so that lot 12 is its only entry when AbreOrdem
    // filters by it.
    LimpaClausulaIn(1);
    InsereClausulaIn(1, Value(12));
    // With the filter on, only the two heads of lot 12 come back; with it off, the list is ignored
    // and the order gives 10 + 2 = 12.
    const struct {
        int filtra;
        int linhas;
        int cabecas;
    } casos[] = {{1, 2, 2}, {0, 12, 12}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.filtra);
        RelatorioRomaneioAbate r;
        ASSERT_TRUE(r.AbreOrdem(1, c.filtra));
        EXPECT_EQ(r.Q_RomaneioAbate->recordCount(), c.linhas);
        r.Q_ResumoRomaneioAbate->first();
        EXPECT_DOUBLE_EQ(r.Q_ResumoRomaneioAbate->fieldByName("QUANTIDADE_TOTAL").asFloat(),
                         c.cabecas);
        // Each lot is numbered from 1 on a page of its own.
        const print::Document doc = r.rbRelatorioRomaneioAbate().render();
        EXPECT_EQ(doc.pageCount() >= (c.filtra ? 1 : 2), true);
        // Lot 12 stores its halves from 41 on, so "0001" in the filtered case shows that the
        // printed number is counted within the lot and not taken from the stored one.
        EXPECT_EQ(textosDe(doc, "ppBanda1").front(), "0001");
    }
    // A lot that does not exist is reported through the return value, false, which callers can
    // test before printing.
    RelatorioRomaneioAbate vazio;
    EXPECT_FALSE(vazio.AbreLote(99));
}

TEST_F(RelatoriosLoteTest, LayoutHPrintsTheUserAndTheLotHeader) {
    dezCabecas();
    RelatorioRomaneioAbate r;
    ASSERT_TRUE(r.AbreLote(12));
    const print::Document doc = r.rbRelatorioRomaneioAbate().render();
    const std::string t = textoDocumento(doc);
    EXPECT_NE(t.find("Usuário: USUARIO1"), std::string::npos) << t;
    EXPECT_NE(t.find("Romaneio de Abate"), std::string::npos);
    // Comparing whole vectors also checks that the component printed exactly once. The total is
    // 150 + 149 + 151 + 148 = 598.
    EXPECT_EQ(textosDe(doc, "ppLote"), std::vector<std::string>{"12"});
    EXPECT_EQ(textosDe(doc, "ppTotalGeral"), std::vector<std::string>{"598,00"});
}

// The lot header's distance is the road distance of the order's property to the order's plant,
// as the order detail reads it (the property's own columns stay 0 here), and the head counts
// print whole heads, a half only where a count holds one.
TEST_F(RelatoriosLoteTest, LayoutHDistanceAndHeadsReadAsTheOrderDetail) {
    dezCabecas();
    // The two stretches are added, earth and asphalt: 8 + 86 = 94 km.
    sql("INSERT INTO zempo_pec.propriedade_rural_distancia (id_propriedade_rural, "
        "codigo_empresa, distancia_terra, distancia_asfalto) VALUES (301, 1, 8, 86)");
    // The same ten heads give half counts only when the declassification goes by half, because
    // head 3 is then split between two rows.
    const struct {
        int porBanda;
        bool meias;  // a class row holds half a head
    } casos[] = {{0, false}, {1, true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.porBanda);
        sql("UPDATE zempo_pec.parametros SET utiliza_desclassificacao_banda = :b WHERE "
            "codigo_empresa = 1",
            {{"b", c.porBanda}});
        RelatorioRomaneioAbate r;
        ASSERT_TRUE(r.AbreLote(11));
        const print::Document doc = r.rbRelatorioRomaneioAbate().render();
        EXPECT_EQ(textosDe(doc, "ppDistancia"), std::vector<std::string>{"94 Km"});
        EXPECT_EQ(textosDe(doc, "ppQuantidade"), std::vector<std::string>{"10"});
        // The totals stay whole in both cases, since the halves of a split head meet again in
        // them.
        for (const char* total : {"ppQuantidadeEspecie", "ppQuantidadeTotal", "ppResumoAnimais"})
            EXPECT_EQ(textosDe(doc, total), std::vector<std::string>{"10"}) << total;
        const std::vector<std::string> linhas = textosDe(doc, "ppResumoQuantidade");
        ASSERT_FALSE(linhas.empty());
        double soma = 0;
        bool meia = false;
        for (const std::string& t : linhas) {
            // A whole count must print without decimals, so ",0" is refused in each row.
            EXPECT_EQ(t.find(",0"), std::string::npos) << t;
            meia = meia || t.find(",5") != std::string::npos;
            // Without a comma, find returns npos and substr keeps the whole text. "8,5" is read as
            // 8 plus 0.5, and the rows must add up to the lot's 10 heads again.
            const std::string inteiro = t.substr(0, t.find(','));
            int cabecas = 0;
            std::from_chars(inteiro.data(), inteiro.data() + inteiro.size(), cabecas);
            soma += cabecas + (t.find(",5") != std::string::npos ? 0.5 : 0);
        }
        EXPECT_EQ(meia, c.meias);
        EXPECT_DOUBLE_EQ(soma, 10);
    }
}

// ---------------------------------------------------------------- "LAYOUT_M"

TEST_F(RelatoriosLoteTest, LayoutMCondemnedTotalsOrZeros) {
    // Two normal heads, so the first case has nothing condemned to total.
    carcaca({1, 11, 130.5, 129.5});
    carcaca({2, 11, 140, 141});
    const struct {
        bool condenada;
        const char* cabecas;
        const char* peso;
        bool separador;
    } casos[] = {{false, "0", "0,0", false}, {true, "1", "238,00", true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.condenada);
        // The cases depend on their order: this head stays in the lot, so the case without
        // condemned heads has to run first. It weighs 120 + 118 = 238 kg.
        if (c.condenada) carcaca({3, 11, 120, 118, kNormal, kTipGraxaria});
        RelatorioLayoutM r;
        ASSERT_TRUE(r.AbreLote(11));
        r.AbreTotalGeral();
        const print::Document doc = r.ppLayout_M().render();
        EXPECT_EQ(textosDe(doc, "ppCondenadosCabecas"), std::vector<std::string>{c.cabecas});
        EXPECT_EQ(textosDe(doc, "ppCondenadosPeso"), std::vector<std::string>{c.peso});
        // The separator line shows only when there are condemned heads to set apart.
        EXPECT_EQ(r.ppLayout_M().component("ppLinhaCondenados").visible(), c.separador);
    }
}

TEST_F(RelatoriosLoteTest, LayoutMArrobasAreCutToFourThenRoundedToThree) {
    // 260.05 kg / 15 = 17.33666...: cut to 17.3366, rounded to 17.337.
    carcaca({1, 11, 130.05, 130});
    // This row has no carcass weighing behind it. The arrobas and head numbers below must ignore
    // it, and only the general total takes it in.
    sql("INSERT INTO zempo_pec.abate_sanitario (id_abate_sanitario, id_lote_abate, "
        "id_especie_gado, peso_medio) VALUES (1, 11, 1, 250)");
    RelatorioLayoutM r;
    ASSERT_TRUE(r.AbreLote(11));
    db::Query& q = *r.Q_LayoutM;
    EXPECT_DOUBLE_EQ(q.fieldByName("TOTAL_ARROBA").asFloat(), 17.337);
    EXPECT_DOUBLE_EQ(q.fieldByName("TOTAL_GERAL_ARROBA").asFloat(), 17.337);
    EXPECT_EQ(q.fieldByName("PRIMEIRA_CABECA").asInteger(), 1);
    EXPECT_EQ(q.fieldByName("ULTIMA_CABECA").asInteger(), 1);
    // The general total counts the sanitary slaughter as one head of its average weight.
    r.AbreTotalGeral();
    db::Query& t = *r.Q_TotalGeral;
    ASSERT_EQ(t.recordCount(), 1);
    // One weighed head and one sanitary slaughter make 2 heads, and 260.05 + 250 = 510.05 kg.
    EXPECT_EQ(t.fieldByName("CABECAS").asInteger(), 2);
    EXPECT_DOUBLE_EQ(t.fieldByName("TOTAL_ESPECIE").asFloat(), 510.05);
    // Its typification summary: two halves of half a head and the sanitary slaughter.
    r.ppGroupHeaderBand2BeforePrint();
    // Nothing is rendered in this test, so it calls the band's handler itself before reading
    // Q_Tipificacao. The expected sum is 0.5 + 0.5 + 1 = 2.
    double cabecas = 0;
    for (r.Q_Tipificacao->first(); !r.Q_Tipificacao->eof(); r.Q_Tipificacao->next())
        cabecas += r.Q_Tipificacao->fieldByName("Qtd").asFloat();
    EXPECT_DOUBLE_EQ(cabecas, 2);
}

// ---------------------------------------------------------------- "LAYOUT_N"

TEST_F(RelatoriosLoteTest, LayoutNWeightsYieldsAndLoss) {
    // The heads weigh 298, 279, 261 and 238 kg, 1076 in all; the last one goes to rendering.
    carcaca({1, 11, 150, 148});
    carcaca({2, 11, 140, 139});
    carcaca({3, 11, 130, 131});
    carcaca({4, 11, 120, 118, kNormal, kTipGraxaria});
    sql("UPDATE zempo_pec.lote_abate SET peso_fazenda = 2000 WHERE id_lote_abate = 11");
    sql("INSERT INTO zempo_pec.pesagem_gado (id_pesagem_gado, id_ordem_compra_gado, peso_bruto, "
        "peso_tara, peso_liquido, id_lote_abate) VALUES (1, 1, 17900, 16000, 1900, 11)");
    // The occurrence has no type, yet it counts: its 10 kg come off both live weights, 2000 to
    // 1990 and 1900 to 1890.
    sql("INSERT INTO zempo_pec.registro_abate_ocorrencia (id_registro_abate_ocorrencia, "
        "id_carcaca_pesagem, id_ocorrencia_abate, desconto_quilos) VALUES (1, 1, NULL, 10)");
    auto f = ui::make<TF_OrdemCompraDetalheRomaneioAbate>();
    ASSERT_TRUE(f->AbreDados(11));
    db::Query& q = *f->QRelatorio;
    EXPECT_EQ(q.recordCount(), 4);
    // The two yields use different carcass weights. The plant's leaves rendering out, (1076 - 238)
    // / 1890 = 44.34 %, while the property's keeps it, 1076 / 1990 = 54.07 %. The loss is taken
    // before the discount: 2000 - 1900 = 100, which is 5 % of 2000 and 25 kg for each of the 4
    // heads. The other means divide 1990, 1890 and 1076 by 4.
    const std::map<std::string, Value> esperado = {
        {"PESO_FAZENDA_LIQUIDO", Value(1990.0)},
        {"PESO_BALANCA", Value(1900.0)},
        {"PESO_BALANCA_LIQUIDO", Value(1890.0)},
        {"QUEBRA", Value(100.0)},
        {"PESO_CARCACA_LOTE", Value(1076.0)},
        {"PESO_GRAXARIA", Value(238.0)},
        {"CABECAS", Value(4.0)},
        {"RENDIMENTO_FRIGORIFICO", Value("44,34 %")},
        {"RENDIMENTO_PROPRIEDADE", Value("54,07 %")},
        {"MEDIA_PROPRIEDADE", Value(497.5)},
        {"MEDIA_FRIGORIFICO", Value(472.5)},
        {"MEDIA_ABATE", Value(269.0)},
        {"QUEBRA_MEDIA", Value(25.0)},
        {"QUEBRA_PERCENTUAL", Value("5,00 %")},
        {"FORNECEDOR", Value("00000101 - JOSE CARLOS MENEZES")},
        {"SEXO", Value("MACHO")},
    };
    for (const auto& [campo, valor] : esperado) {
        SCOPED_TRACE(campo);
        // The kind of the expected value picks the comparison: formatted fields must match as
        // text, the others as numbers.
        if (valor.kind() == Value::Kind::Text)
            EXPECT_EQ(q.fieldByName(campo).asString(), valor.asString());
        else
            EXPECT_DOUBLE_EQ(q.fieldByName(campo).asFloat(), valor.asFloat());
    }
    // The first row is head 1, the only one with an occurrence, so the mark must change on the
    // next row.
    q.first();
    EXPECT_EQ(q.fieldByName("OCORRENCIA").asString(), "Sim");
    q.next();
    EXPECT_EQ(q.fieldByName("OCORRENCIA").asString(), "Não");
    EXPECT_EQ(f->Q_Ocorrencias->recordCount(), 1);
}

TEST_F(RelatoriosLoteTest, LayoutNNegotiationOnlyWhenGroupedByUnitPrice) {
    carcaca({1, 11, 150, 148});
    // Both lines share the price 315, so grouping must join them into one row: 10 + 2 = 12 heads
    // and 2940 + 588 = 3528 kg net.
    linha({1, 11, kClassePesada, kNormal, kTipNormal, 10, 3000, 2940, 315});
    linha({2, 11, kClassePesada, kNormal, kTipNormal, 2, 600, 588, 315});
    sql("UPDATE zempo_pec.ordem_compra_gado SET aliquota_funrural = 1.5 WHERE "
        "id_ordem_compra_gado = 1");
    for (int agrupa : {0, 1}) {
        SCOPED_TRACE(agrupa);
        sql("UPDATE zempo_pec.parametros SET agrupar_itens_valor_unitario = :a WHERE "
            "codigo_empresa = 1",
            {{"a", agrupa}});
        // The form is made after the parameter is written, so each pass opens its data under the
        // value being tested.
        auto f = ui::make<TF_OrdemCompraDetalheRomaneioAbate>();
        f->AbreDados(11);
        db::Query& n = *f->Q_Negociacao;
        // Without grouping the price lines exist but the negotiation stays empty, and there is no
        // row for the checks below.
        if (!agrupa) {
            EXPECT_TRUE(n.isEmpty());
            continue;
        }
        ASSERT_EQ(n.recordCount(), 1);
        EXPECT_EQ(n.fieldByName("CABECAS").asInteger(), 12);
        EXPECT_DOUBLE_EQ(n.fieldByName("PESO_LIQUIDO").asFloat(), 3528);
        // 3528 kg / 15 x 315 = 74088; Funrural 1.5 %.
        EXPECT_DOUBLE_EQ(n.fieldByName("VALOR_BRUTO").asFloat(), 74088);
        EXPECT_DOUBLE_EQ(n.fieldByName("FUNRURAL").asFloat(), 1111.32);
        EXPECT_EQ(n.fieldByName("FUNRURAL_ALIQUOTA").asString(), "1,50%");
        EXPECT_EQ(n.fieldByName("FUNDESA_CABECA").asString(), "R$ 0,00");
        // Fundesa is zero here, so Funrural is the only deduction: 74088 - 1111.32 = 72976.68.
        EXPECT_DOUBLE_EQ(n.fieldByName("VALOR_LIQUIDO").asFloat(), 74088 - 1111.32);
        EXPECT_EQ(n.fieldByName("DESCRICAO_NEGOCIACAO").asString(),
                  "Negociação Peso de Carcaça (Morto)");
        // The negotiation's titles follow its data when it prints.
        const print::Document doc = f->ppReport().render();
        // The title names the arroba as the price's unit, in line with the division by 15 above.
        EXPECT_EQ(textosDe(doc, "ppTituloNgValorUnitario"), std::vector<std::string>{"Valor (@)"});
    }
}

}  // namespace
}  // namespace zempo::relatorios_test
