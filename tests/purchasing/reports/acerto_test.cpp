// The settlement statement: layout A's figures (line totals by the arroba or the kilo, Funrural
// free or by rate or the settlement's shared with the remainder on the first lot, bonuses only
// under both flags, Fundesa replacing Fundepec, the typed or the settled advance, IRRF, CSLL and
// the grand total, each deduction once), its visibility rules and currency formats, layout B's
// receipts, a layout other than A or B, and the dialog's advance box.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "data/ZEMPO.h"
#include "forms/base/NumEdit.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/print/report.h"
#include "platform/ui/widgets.h"
#include "purchasing/RelatorioAcerto.h"
#include "tests/purchasing/reports/acerto_fixture.h"

namespace zempo::relatorios_test {
namespace {

using db::Value;

// Reads from the row the query stands on, so the layout B tests, whose query holds several
// receipts, move to the wanted row first.
double campo(const db::Query& q, const char* nome) {
    return q.fieldByName(nome).asFloat();
}

TEST_F(AcertoTest, LayoutAFigures) {
    // The rows below fill the members by position, so a member added or moved here shifts their
    // values. Those up to `graxaria` are the inputs of the case; from `funrural` on they are the
    // expected figures.
    struct Caso {
        const char* nome;
        double fundesa = -1;  // the settlement's Fundesa per head; -1: no settlement
        int informa = 0;
        double adiantamento = 0;
        int livre = 0, inss = 0, programa = 0, participa = 0, gta = 0, graxaria = 0;
        double funrural, bonus, fundepec, fundesaTotal, fundeinfra, adto, irrf, csll, total;
        int cabecas = 20;
    };
    // Without a settlement the deductions follow from the lines: Funrural 1.5 % = 1813.98,
    // Fundepec 20 x 6 = 120, Fundeinfra 20 x 3 = 60. The first row has INSS off, so its Funrural
    // is shown but not deducted: 120932 - 120 - 60 - 5000 = 115752. With INSS on, 120752 - 1813.98
    // = 118938.02, and the bonuses raise that by 2466.35 to 121404.37. The rendering line is
    // priced at 0, yet its head still counts for the funds: 21 x 6 = 126 and 21 x 3 = 63.
    const Caso casos[] = {
        {"by rate, typed advance", -1, 1, 5000, 0, 0, 0, 0, 0, 0, 1813.98, 0, 120, 0, 60, 5000, 0,
         0, 115752},
        {"Funrural free", -1, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 120, 0, 60, 0, 0, 0, 120752},
        {"Funrural deducted with INSS", -1, 0, 0, 0, 1, 0, 0, 0, 0, 1813.98, 0, 120, 0, 60, 0, 0, 0,
         118938.02},
        {"bonuses under both flags", -1, 0, 0, 0, 1, 1, 1, 0, 0, 1813.98, 2466.35, 120, 0, 60, 0, 0,
         0, 121404.37},
        {"the company's flag alone", -1, 0, 0, 0, 1, 1, 0, 0, 0, 1813.98, 0, 120, 0, 60, 0, 0, 0,
         118938.02},
        {"the order's flag alone", -1, 0, 0, 0, 1, 0, 1, 0, 0, 1813.98, 0, 120, 0, 60, 0, 0, 0,
         118938.02},
        {"settled: Fundesa, settled advance, taxes, GTA", 2.5, 0, 0, 0, 1, 0, 0, 1, 0, 1820.01, 0,
         0, 50, 40, 3000, 150, 100, 117051.99},
        {"settled without Fundesa, typed advance", 0, 1, 5000, 0, 0, 0, 0, 0, 0, 1820.01, 0, 100, 0,
         40, 5000, 150, 100, 115222},
        {"rendering lines included",
         -1,
         0,
         0,
         0,
         0,
         0,
         0,
         0,
         1,
         1813.98,
         0,
         126,
         0,
         63,
         0,
         0,
         0,
         120743,
         21},
    };
    // Commission and freight reach the total only in the row with `gta` set: 120932 - 1820.01 - 50
    // - 40 - 3000 - 150 - 100 = 115771.99, plus 500, 1000 and the GTA's 80, less 300 of expenses,
    // gives 117051.99. The other settled row adds none of the three but still loses the 300 and
    // the TFSA's 20: 120932 - 100 - 40 - 5000 - 150 - 100 - 320 = 115222.
    executa(
        "UPDATE zempo_pec.ordem_compra_gado SET valor_comissao = 500, valor_total_frete = 1000");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case starts unsettled, because `liquida` writes the same ids again. Rows that refer
        // to the settlement or to the invoice are deleted before the row they refer to.
        executa("DELETE FROM zempo_pec.acerto_forma_pagamento");
        executa("DELETE FROM zempo_pec.acerto_lote");
        executa("DELETE FROM zempo_pec.acerto");
        executa("DELETE FROM zempo_mat.item_nota_entrada");
        executa("DELETE FROM zempo_mat.tributacao_entrada");
        executa("DELETE FROM zempo_mat.nota_entrada");
        // Zero still settles the order, and Fundepec then comes from the invoice item (100); the
        // default of -1 leaves it without a settlement.
        if (c.fundesa >= 0) liquida(c.fundesa);
        executa(
            "UPDATE zempo_pec.ordem_compra_gado SET funrural_livre = :l, "
            "participa_programa_bonus = :p",
            {{"l", c.livre}, {"p", c.participa}});
        parametro("imprime_inss", Value(c.inss));
        parametro("impr_frete_comiss_despesa_gta", Value(c.gta));
        parametroCompra("programa_bonus", Value(c.programa));
        // Made after the flags are written, so that the dialog and its statement see this case's
        // values.
        auto d = dialogo();
        // An ASSERT, because without a report the reads below would have no open query to work on.
        // The third and fifth arguments go together: the typed advance counts when `informa` is 1.
        ASSERT_NE(d->AbreRelatorioAcerto(c.graxaria, 0, c.informa, 1, c.adiantamento, 1), nullptr);
        const db::Query& q = *d->Q_RelatorioA;
        ASSERT_FALSE(q.isEmpty());
        EXPECT_DOUBLE_EQ(campo(q, "TOTAL_GERAL"), 120932);
        EXPECT_DOUBLE_EQ(campo(q, "TOTAL_CABECAS"), c.cabecas);
        // The average is per arroba of net weight: 120932 / (5782 / 15) = 313.7288. The rendering
        // line adds 196 kg and no money, so with it the result is 120932 / (5978 / 15) = 303.4426.
        EXPECT_DOUBLE_EQ(campo(q, "VALOR_UNITARIO_MEDIO"), c.graxaria ? 303.4426 : 313.7288);
        EXPECT_DOUBLE_EQ(campo(q, "VALOR_FUNRURAL"), c.funrural);
        // The case holds one bonus figure, so the three columns are added here;
        // BonusesAndArrobaTotalsOfTheLines checks them separately.
        EXPECT_DOUBLE_EQ(
            campo(q, "BONUS_FIDELIDADE") + campo(q, "BONUS_UE") + campo(q, "BONUS_QUALIDADE"),
            c.bonus);
        EXPECT_DOUBLE_EQ(campo(q, "VALOR_FUNDEPEC"), c.fundepec);
        EXPECT_DOUBLE_EQ(campo(q, "VALOR_FUNDESA"), c.fundesaTotal);
        EXPECT_DOUBLE_EQ(campo(q, "VALOR_FUNDEINFRA"), c.fundeinfra);
        EXPECT_DOUBLE_EQ(campo(q, "VALOR_ADIANTAMENTO"), c.adto);
        EXPECT_DOUBLE_EQ(campo(q, "VALOR_IRRF"), c.irrf);
        EXPECT_DOUBLE_EQ(campo(q, "VALOR_CSLL"), c.csll);
        EXPECT_DOUBLE_EQ(campo(q, "VALOR_TOTAL_GERAL"), c.total);
    }
}

TEST_F(AcertoTest, BonusesAndArrobaTotalsOfTheLines) {
    executa("UPDATE zempo_pec.ordem_compra_gado SET participa_programa_bonus = 1");
    parametroCompra("programa_bonus", Value(1));
    parametro("imprime_inss", Value(1));
    auto d = dialogo();
    ASSERT_NE(d->AbreRelatorioAcerto(0, 0, 0, 1, 0, 1), nullptr);
    const db::Query& q = *d->Q_RelatorioA;
    // Per line, round((total - Funrural) x percent / 100, 2): 912.21 + 144.80 of lot 11.
    EXPECT_DOUBLE_EQ(campo(q, "BONUS_FIDELIDADE"), 1057.01);
    // The EU bonus is 1 %: 60813.90 gives 608.14 and 9653.00 gives 96.53. The quality bonus joins
    // weight 0.5, finish 0.5 and age 0 into the same 1 %, hence the equal figure on the next line.
    EXPECT_DOUBLE_EQ(campo(q, "BONUS_UE"), 704.67);
    EXPECT_DOUBLE_EQ(campo(q, "BONUS_QUALIDADE"), 704.67);
    EXPECT_DOUBLE_EQ(campo(q, "PERC_BONUS_FIDELIDADE"), 1.5);
    // Lines of the same class, quality and price of both lots are one line of the statement.
    EXPECT_EQ(q.recordCount(), 2);
    // A property not enabled for the European Union takes no EU bonus.
    executa("UPDATE zempo_pec.propriedade_rural SET habilitado_ue = 0");
    // The statement has to be opened again, since the query still holds the rows it read before
    // the property changed.
    d->AbreRelatorioAcerto(0, 0, 0, 1, 0, 1);
    EXPECT_DOUBLE_EQ(campo(*d->Q_RelatorioA, "BONUS_UE"), 0);
}

// Half of 1800.01 is 900.005, which rounds to 900.01, and the first lot takes what is left:
// 1800.01 - 900.01 = 900.00. Each lot is opened by itself to show that its share comes from the
// whole settlement and not from the lots being printed.
TEST_F(AcertoTest, TheSettlementsFunruralIsSharedWithTheRemainderOnTheFirstLot) {
    liquida();
    const struct {
        int lote;
        double funrural;  // 1800.01 over two lots: 900.01 each, the first lot 900.00
    } casos[] = {{11, 900.00 + 10}, {12, 900.01 + 10}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.lote);
        // The constructor already put both lots in key 1, so the key is emptied before the single
        // lot goes in.
        LimpaClausulaIn(1);
        InsereClausulaIn(1, Value(c.lote));
        auto d = dialogo();
        d->AbreRelatorioAcerto(0, 0, 0, 1, 0, 1);
        // The invoice's TFSA discount is shared as well (10 a lot) and shown with the Funrural.
        EXPECT_DOUBLE_EQ(campo(*d->Q_RelatorioA, "VALOR_FUNRURAL"), c.funrural);
        EXPECT_DOUBLE_EQ(campo(*d->Q_RelatorioA, "DESCONTO_TFSA"), 10);
    }
}

// By the kilo the price multiplies the net weight itself: 2940 x 315 + 490 x 300 + 2352 x 315 =
// 1813980. The average stays at 313.7288 because the total and the weight are then both taken in
// the same unit: 1813980 / 5782.
TEST_F(AcertoTest, LineTotalsByTheArrobaOrTheKilo) {
    const struct {
        const char* unidade;
        double total;
    } casos[] = {{"A", 120932}, {"KG", 1813980}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.unidade);
        parametroCompra("unidade_compra", Value(c.unidade));
        auto d = dialogo();
        d->AbreRelatorioAcerto(0, 0, 0, 1, 0, 1);
        EXPECT_DOUBLE_EQ(campo(*d->Q_RelatorioA, "TOTAL_GERAL"), c.total);
        EXPECT_DOUBLE_EQ(campo(*d->Q_RelatorioA, "VALOR_UNITARIO_MEDIO"), 313.7288);
    }
}

TEST_F(AcertoTest, LayoutAVisibilityRules) {
    liquida();
    // The bank and the rancher's account are there in all the cases, so what is shown or hidden
    // depends on the flags and on the settlement's own account row, not on missing data.
    executa("INSERT INTO zempo_fin.banco (codigo_banco, nome) VALUES (1, 'BANCO DO BRASIL')");
    executa(
        "INSERT INTO zempo_fin.conta_corrente_entidade (id_conta_corrente_entidade, id_entidade, "
        "codigo_banco, agencia, digito_agencia, conta, digito_conta, tipo_conta) VALUES (1, 101, "
        "1, '0312', '5', '48211', '7', 1)");
    struct Caso {
        const char* nome;
        int pais = 55;
        bool cabecalho = false;  // the dialog's box
        int favorecido = 0;
        bool contaDoAcerto = false;
        int bonus = 0, inss = 0, gta = 0, idade = 0;
        std::vector<const char*> visiveis;
        std::vector<const char*> ocultos;
    };
    // The three account regions exclude one another. The dialog's box wins, even when the
    // settlement has an account; without the box, the settlement's accounts are shown if there are
    // any, and otherwise all of the rancher's. With the box and `favorecido` both off, none of
    // them appears.
    const Caso casos[] = {
        {"country 55",
         55,
         false,
         0,
         false,
         0,
         0,
         0,
         0,
         {},
         {"ppRotuloMoeda", "ppMoeda", "ppRegiaoContasCabecalho", "ppRegiaoContasAcerto",
          "ppRegiaoTodasContas", "ppRegiaoBonus", "ppRotuloFunrural", "ppFunrural", "ppRegiaoGTA",
          "ppIdade", "ppTituloIdade"}},
        {"another country", 595, false, 0, false, 0, 0, 0, 0, {"ppRotuloMoeda", "ppMoeda"}, {}},
        {"the rancher's accounts in the header",
         55,
         true,
         1,
         true,
         0,
         0,
         0,
         0,
         {"ppRegiaoContasCabecalho"},
         {"ppRegiaoContasAcerto", "ppRegiaoTodasContas"}},
        {"the settlement's accounts",
         55,
         false,
         1,
         true,
         0,
         0,
         0,
         0,
         {"ppRegiaoContasAcerto"},
         {"ppRegiaoContasCabecalho", "ppRegiaoTodasContas"}},
        {"no settlement account: all of the rancher's",
         55,
         false,
         1,
         false,
         0,
         0,
         0,
         0,
         {"ppRegiaoTodasContas"},
         {"ppRegiaoContasCabecalho", "ppRegiaoContasAcerto"}},
        {"bonus, INSS, GTA and age",
         55,
         false,
         0,
         false,
         1,
         1,
         1,
         1,
         {"ppRegiaoBonus", "ppRotuloFunrural", "ppFunrural", "ppRegiaoGTA", "ppIdade",
          "ppTituloIdade"},
         {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        executa("UPDATE zempo.config_zempo SET codigo_pais_empresa = :p", {{"p", c.pais}});
        parametroCompra("conta_bancaria_favorecido", Value(c.favorecido));
        // The account row is inserted with id 1 each time, so the one from an earlier case has to
        // go first, which also gives the cases without a settlement account their starting point.
        executa("DELETE FROM zempo_pec.acerto_conta_bancaria");
        if (c.contaDoAcerto)
            executa(
                "INSERT INTO zempo_pec.acerto_conta_bancaria (id_acerto_conta_bancaria, "
                "id_ordem_compra_gado, id_conta_corrente_entidade) VALUES (1, 1, 1)");
        parametroCompra("programa_bonus", Value(c.bonus));
        parametroCompra("acerto_por_idade_animal", Value(c.idade));
        parametro("imprime_inss", Value(c.inss));
        parametro("impr_frete_comiss_despesa_gta", Value(c.gta));
        auto d = dialogo();
        d->ckbContasBancariasCabecalho->setChecked(c.cabecalho);
        print::Report* r = d->AbreRelatorioAcerto(0, 0, 0, 1, 0, 1);
        ASSERT_NE(r, nullptr);
        // Rendered before the flags are read, so the checks see the components as the printing
        // left them.
        const print::Document doc = r->render();
        for (const char* v : c.visiveis) EXPECT_TRUE(r->component(v).visible()) << v;
        for (const char* o : c.ocultos) EXPECT_FALSE(r->component(o).visible()) << o;
        // The currency's name is printed for a country other than 55; for 55 the first case
        // expects the component hidden.
        if (c.pais != 55) {
            EXPECT_EQ(textosDe(doc, "ppMoeda"), std::vector<std::string>{"REAL"});
        }
        // Whichever account region is shown, the bank has to appear in the printed text as code
        // and name. This catches a region that is visible but prints nothing.
        if (c.cabecalho || c.favorecido) {
            EXPECT_NE(textoDocumento(doc).find("1 - BANCO DO BRASIL"), std::string::npos);
        }
        // The expenses and the Funrural labels follow the company's texts.
        EXPECT_EQ(textosDe(doc, "ppRotuloDespesas"), std::vector<std::string>{"Despesas"});
        // The due dates of the settlement's two payments are joined into one text, in date order.
        EXPECT_EQ(textosDe(doc, "ppVencimento"),
                  std::vector<std::string>{"10/05/2024, 09/06/2024"});
    }
}

// The payees' accounts print their CPF or CNPJ masked, the settlement's and, without one, all
// of the rancher's; a number of neither length as it is kept.
TEST_F(AcertoTest, LayoutAPrintsThePayeesTaxpayerNumbersMasked) {
    liquida();
    executa("INSERT INTO zempo_fin.banco (codigo_banco, nome) VALUES (1, 'BANCO DO BRASIL')");
    parametroCompra("conta_bancaria_favorecido", Value(1));
    // The cases alternate between the settlement's account and the fallback to the rancher's, so
    // the mask is checked in both regions. It goes by length: 11 characters print as a CPF and 14
    // as a CNPJ, letters included, while the 6 characters of the last case stay as they are.
    const struct {
        const char* nome;
        const char* numero;
        bool contaDoAcerto;
        const char* impresso;
    } casos[] = {
        {"a person's CPF", "31415926590", true, "314.159.265-90"},
        {"a company's CNPJ", "11222333000181", false, "11.222.333/0001-81"},
        {"an alphanumeric CNPJ", "12ABC34501DE35", true, "12.ABC.345/01DE-35"},
        {"neither", "123456", false, "123456"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // The link goes before the account it refers to, as both are written again with id 1.
        executa("DELETE FROM zempo_pec.acerto_conta_bancaria");
        executa("DELETE FROM zempo_fin.conta_corrente_entidade");
        executa(
            "INSERT INTO zempo_fin.conta_corrente_entidade (id_conta_corrente_entidade, "
            "id_entidade, codigo_banco, agencia, conta, tipo_conta, ativa, "
            "cnpj_cpf_favorecido) VALUES (1, 101, 1, '0312', '48211', 1, 1, :n)",
            {{"n", std::string(c.numero)}});
        if (c.contaDoAcerto)
            executa(
                "INSERT INTO zempo_pec.acerto_conta_bancaria (id_acerto_conta_bancaria, "
                "id_ordem_compra_gado, id_conta_corrente_entidade) VALUES (1, 1, 1)");
        auto d = dialogo();
        print::Report* r = d->AbreRelatorioAcerto(0, 0, 0, 1, 0, 1);
        ASSERT_NE(r, nullptr);
        // Comparing with a list of one also proves that the number is not printed a second time by
        // the region that should be hidden.
        EXPECT_EQ(textosDe(r->render(), "ppCtCnpjCpf"), std::vector<std::string>{c.impresso});
    }
}

TEST_F(AcertoTest, FundesaRenamesTheFundepecLabelAndTypedFunruralRenamesTheExpenses) {
    // A Fundesa above zero takes the place of Fundepec under the same components: 20 heads x 2.5 =
    // 50,00, where the invoice item's Fundepec of 100 would otherwise be printed.
    liquida(2.5);
    parametro("digita_funrural_ordem_compra", Value(1));
    parametro("imprime_inss", Value(1));
    auto d = dialogo();
    print::Report* r = d->AbreRelatorioAcerto(0, 0, 0, 1, 0, 1);
    const print::Document doc = r->render();
    EXPECT_EQ(textosDe(doc, "ppRotuloFundepec"), std::vector<std::string>{"Fundesa"});
    EXPECT_EQ(textosDe(doc, "ppFundepec"), std::vector<std::string>{"50,00"});
    EXPECT_EQ(textosDe(doc, "ppRotuloDespesas"), std::vector<std::string>{"Descontos"});
    EXPECT_EQ(textosDe(doc, "ppRotuloFunrural"), std::vector<std::string>{"Funrural"});
}

// The amount is 120932 - 120 - 60 = 120752, with nothing settled and the Funrural not deducted.
// The format's quoted part is printed as it stands, the comma asks for thousands, and 0.00## keeps
// at least two decimals; the guarani has none.
TEST_F(AcertoTest, GrandTotalCurrencyFormats) {
    const struct {
        const char* moeda;
        const char* formato;
        const char* texto;
    } casos[] = {
        {"DOLAR", "\"USD \",#0.00##", "USD 120.752,00"},
        {"GUARANI", "\"GS \",#0", "GS 120.752"},
        {"REAL", ",#0.00##", "120.752,00"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.moeda);
        EXPECT_EQ(acerto::FormatoMoeda(c.moeda), c.formato);
        // The statement takes its currency from the name in this table, so changing the row
        // switches the format without touching the dialog.
        executa("UPDATE zempo_fin.indice SET descricao = :d", {{"d", c.moeda}});
        auto d = dialogo();
        print::Report* r = d->AbreRelatorioAcerto(0, 0, 0, 1, 0, 1);
        EXPECT_EQ(textosDe(r->render(), "ppValorTotalGeral"), std::vector<std::string>{c.texto});
    }
}

TEST_F(AcertoTest, LayoutBReceiptsByLotSequenceOrOneForAll) {
    parametro("layout_acerto", Value("B"));
    struct Recibo {
        int sequencia;
        double valorLiquido, arroba;
    };
    // `arroba` is the average weight of a head: lot 11 has 3430 kg / 15 / 12 heads = 19.06, lot 12
    // has 2352 / 15 / 8 = 19.60, and both together 5782 / 15 / 20 = 19.27. Unlike layout A, this
    // one deducts the Funrural with INSS off. The single receipt carries sequence 0, and its
    // 113938.02 equals 65358.90 + 48579.12.
    const struct {
        int unico;
        std::vector<Recibo> recibos;
    } casos[] = {
        // 71540 - 1073.10 Funrural - 72 Fundepec - 5000 advance - 36 Fundeinfra; 49392 - 740.88
        // - 48 - 24 (the advance on the first receipt only).
        {0, {{1, 65358.90, 19.06}, {2, 48579.12, 19.60}}},
        {1, {{0, 113938.02, 19.27}}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.unico);
        auto d = dialogo();
        // The choice is set on the dialog as well as passed to the call, so that both say the
        // same.
        d->vIMPRIME_RECIBO_UNICO = c.unico;
        print::Report* r = d->AbreRelatorioAcerto(0, c.unico, 1, 1, 5000, 1);
        ASSERT_EQ(r, &d->ppRelatorioB());
        db::Query& q = *d->Q_RelatorioB;
        std::vector<Recibo> lidos;
        // The query has several rows per receipt, with the receipt's totals repeated on them, so
        // only the first row of each sequence is kept. This relies on the rows of a receipt being
        // next to each other.
        for (q.first(); !q.eof(); q.next()) {
            const int s = static_cast<int>(q.fieldByName("SEQUENCIA").asInteger());
            if (!lidos.empty() && lidos.back().sequencia == s) continue;
            lidos.push_back({s, campo(q, "VALOR_LIQUIDO"), campo(q, "TOTAL_ARROBA")});
        }
        // Stops the test on a different count, as the loop below indexes both lists with the same
        // position.
        ASSERT_EQ(lidos.size(), c.recibos.size());
        for (size_t i = 0; i < lidos.size(); ++i) {
            EXPECT_EQ(lidos[i].sequencia, c.recibos[i].sequencia);
            EXPECT_DOUBLE_EQ(lidos[i].valorLiquido, c.recibos[i].valorLiquido);
            EXPECT_DOUBLE_EQ(lidos[i].arroba, c.recibos[i].arroba);
        }
        q.first();
        EXPECT_EQ(q.fieldByName("LOTE").asString(), c.unico ? "11" : "11 / 1");
        // Each receipt prints its quality summary: 10 normal and 2 weak heads in lot 11.
        const print::Document doc = r->render();
        // Each receipt is expected to fill one page of its own.
        EXPECT_EQ(doc.pageCount(), static_cast<int>(c.recibos.size()));
        // The weak heads are 2 of 12 in lot 11, which rounds to 17 %, and 2 of 20 on the single
        // receipt, which is 10 %.
        const std::vector<std::string> pct = textosDe(doc, "ppRqPercentual");
        EXPECT_EQ(pct.front(), c.unico ? "10" : "17") << "FRACO first";
    }
}

TEST_F(AcertoTest, LayoutBSettledFunruralPerReceipt) {
    parametro("layout_acerto", Value("B"));
    liquida();
    auto d = dialogo();
    d->AbreRelatorioAcerto(0, 0, 0, 1, 0, 1);
    db::Query& q = *d->Q_RelatorioB;
    q.first();
    // Layout B gives the Funrural without the TFSA share, so the first lot reads 900.00 here where
    // layout A shows 910.00.
    EXPECT_DOUBLE_EQ(campo(q, "FUNRURAL"), 900.00) << "the first lot takes the remainder";
    // Unticked, the settlement's advance is deducted, once, on the first receipt.
    EXPECT_DOUBLE_EQ(campo(q, "ADIANTAMENTO"), 3000);
    q.last();
    EXPECT_DOUBLE_EQ(campo(q, "FUNRURAL"), 900.01);
    EXPECT_DOUBLE_EQ(campo(q, "ADIANTAMENTO"), 0);
}

// Settlement 1 holds lots 11 and 12 with an advance of 3000. Printed one lot at a time or both
// together, in layout A or B (a receipt per lot or one for all), with the advance box as the
// dialog ticks it or unticked: the advance is deducted once, on the statement of the
// settlement's first lot, and the statements of the lots one by one add up to the statement
// of both.
TEST_F(AcertoTest, ASettlementsAdvanceIsDeductedOnceHoweverItsLotsArePrinted) {
    liquida();
    struct Extrato {
        double adiantamento = 0;
        // Whole cents, so that the sum of two statements can be compared exactly with the third,
        // free of floating point error.
        int64_t liquido = 0;  // cents
    };
    // The statement of the lots as the dialog prints it.
    auto extrato = [&](const std::vector<int>& lotes, const char* layout, bool marcado, int unico) {
        LimpaClausulaIn(1);
        for (int l : lotes) InsereClausulaIn(1, Value(l));
        parametro("layout_acerto", Value(layout));
        auto d = dialogo();
        d->vIMPRIME_RECIBO_UNICO = unico;
        // Showing the form is what fills the advance box and the two values passed to the call
        // below; unticking the box then sets both to 0, and the statement falls back to the
        // settlement's advance.
        test::showForm(*d);
        if (!marcado) d->ckbInformaValorAdiantamento->setChecked(false);
        Extrato e;
        // EXPECT and not ASSERT, because an ASSERT returns without a value and this lambda returns
        // an Extrato.
        EXPECT_NE(d->AbreRelatorioAcerto(0, unico, d->vINFORMA_ADTO, 1, d->vVALOR_ADIANTAMENTO, 1),
                  nullptr);
        if (std::string(layout) == "A") {
            const db::Query& q = *d->Q_RelatorioA;
            e.adiantamento = campo(q, "VALOR_ADIANTAMENTO");
            e.liquido = std::llround(campo(q, "VALOR_TOTAL_GERAL") * 100);
        } else {
            db::Query& q = *d->Q_RelatorioB;
            // No receipt has sequence -1, so the first row is always counted, including that of
            // the single receipt, whose sequence is 0.
            int64_t recibo = -1;
            for (q.first(); !q.eof(); q.next()) {
                if (q.fieldByName("SEQUENCIA").asInteger() == recibo) continue;
                recibo = q.fieldByName("SEQUENCIA").asInteger();
                // Added over the receipts, not over the rows, since the rows of one receipt repeat
                // its figures.
                e.adiantamento += campo(q, "ADIANTAMENTO");
                e.liquido += std::llround(campo(q, "VALOR_LIQUIDO") * 100);
            }
        }
        d->close();
        return e;
    };
    const struct {
        const char* layout;
        bool marcado;
        int unico;
    } casos[] = {{"A", true, 0},  {"A", false, 0}, {"B", true, 0},
                 {"B", false, 0}, {"B", true, 1},  {"B", false, 1}};
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.layout) + (c.marcado ? " ticked" : " unticked") +
                     (c.unico ? " single receipt" : ""));
        const Extrato l11 = extrato({11}, c.layout, c.marcado, c.unico);
        const Extrato l12 = extrato({12}, c.layout, c.marcado, c.unico);
        const Extrato ambos = extrato({11, 12}, c.layout, c.marcado, c.unico);
        EXPECT_DOUBLE_EQ(l11.adiantamento, 3000);
        EXPECT_DOUBLE_EQ(l12.adiantamento, 0);
        EXPECT_DOUBLE_EQ(ambos.adiantamento, 3000);
        // Holds only if every shared deduction splits without losing a cent, whichever lots are
        // printed.
        EXPECT_EQ(l11.liquido + l12.liquido, ambos.liquido);
    }
}

// The advance box comes ticked with the advance the chosen lots' statement deducts: that of the
// settlements whose first lot is among them.
TEST_F(AcertoTest, TheAdvanceBoxOffersTheAdvanceOfTheChosenLots) {
    liquida();
    // In the last case the lot filter is off, so the lone lot 12 in the scratch table is ignored
    // and the advance offered is that of the whole order. In the second, the box still comes
    // ticked, with an advance of 0.
    const struct {
        std::vector<int> lotes;
        int filtra;
        double adiantamento;
    } casos[] = {{{11}, 1, 3000}, {{12}, 1, 0}, {{11, 12}, 1, 3000}, {{12}, 0, 3000}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.lotes.size() == 1 ? c.lotes[0] : 0);
        LimpaClausulaIn(1);
        for (int l : c.lotes) InsereClausulaIn(1, Value(l));
        auto d = dialogo();
        d->vFILTRA_LOTE_ABATE = c.filtra;
        test::showForm(*d);
        EXPECT_TRUE(d->ckbInformaValorAdiantamento->isChecked());
        EXPECT_DOUBLE_EQ(d->edtValorAdiantamento->Value(), c.adiantamento);
        d->close();
    }
}

TEST_F(AcertoTest, ALayoutOtherThanAOrBHasNoStatement) {
    parametro("layout_acerto", Value("C"));
    auto d = dialogo();
    EXPECT_EQ(d->AbreRelatorioAcerto(0, 0, 0, 1, 0, 1), nullptr);
    EXPECT_FALSE(d->Q_RelatorioA->active());
    EXPECT_FALSE(d->Q_RelatorioB->active());
    // The answer is given beforehand, as the question is asked inside the call. With no statement
    // to attach, the sending ends there, without a second message or a queue row.
    messages.answer(ui::MessageButton::Yes);
    d->EnviarEmail();
    EXPECT_EQ(messages.count(), 1) << "only the question";
    EXPECT_EQ(conta("SELECT COUNT(*) FROM zempo.notificacao"), 0);
}

TEST_F(AcertoTest, TheAdvanceBoxTakesTheSettlementsAdvanceAndLocksWhenUnticked) {
    liquida();
    auto d = dialogo();
    test::showForm(*d);
    EXPECT_TRUE(d->ckbInformaValorAdiantamento->isChecked());
    EXPECT_EQ(d->vINFORMA_ADTO, 1);
    EXPECT_DOUBLE_EQ(d->edtValorAdiantamento->Value(), 3000);
    EXPECT_DOUBLE_EQ(d->vVALOR_ADIANTAMENTO, 3000);
    EXPECT_FALSE(d->ckbImprimirGraxaria->isChecked());
    // Unticking clears both the edit and the value behind it, so the 3000 offered before cannot be
    // passed on as a typed advance.
    d->ckbInformaValorAdiantamento->setChecked(false);
    EXPECT_EQ(d->vINFORMA_ADTO, 0);
    EXPECT_DOUBLE_EQ(d->edtValorAdiantamento->Value(), 0);
    EXPECT_TRUE(d->edtValorAdiantamento->isReadOnly());
    d->close();
}

}  // namespace
}  // namespace zempo::relatorios_test
