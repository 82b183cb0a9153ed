// The compensation tab of an advance: Q_Total by each of its sources (refunds, due-date splits,
// the compensating occurrence, the one entry note, the payables paid with the advance, the bare
// advance) and the conditions that leave an advance out, the totals panel and the "Tipo Baixa"
// grid as the tab lays them out; the payment history print's logo; and the settlement branch
// of an entry note's attachment list.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <functional>
#include <optional>

#include "payables/TituloPagarAnexos.h"
#include "platform/db/query.h"
#include "platform/print/report.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/pages.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/widgets.h"
#include "tests/payables/history/historico_fixture.h"

namespace zempo::titulos_test {
namespace {

using db::Value;

// The helpers write rows straight into the tables around payable 20; the detail form that altera
// opens then works out the totals from them. Most ids are fixed, so adiantamento,
// fornecedorAdiantamento and ressarcimento can each run once per clean set of tables.
class Compensacao : public HistoricoTest {
public:
    using HistoricoTest::ocorrencia;
    using TitulosTest::executa;
    // Occurrence 9 follows the ids 1 to 8 taken by the base fixture. The parameter row points to
    // it, so a history row of type 9 is the compensating one.
    Compensacao() {
        executa("INSERT INTO zempo_ger.empenho (codigo_empenho, descricao) VALUES (1, 'GADO')");
        executa(
            "INSERT INTO zempo_fin.ocorrencia_pagar (id_ocorrencia_pagar, descricao, "
            "complemento, tipo_complemento, atualiza_titulo) VALUES (9, 'COMPENSADO', 0, 'U', "
            "0)");
        executa("UPDATE zempo_fin.parametros SET ocorrencia_adiantamento = 9");
        // The two notes lie on either side of the 1000 advance, 600 below and 1500 above, so both
        // outcomes of the smaller-of rule can be tested. The key doubles as the note number.
        for (int n : {9, 10})
            executa(
                "INSERT INTO zempo_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, "
                "nota_entrada, valor_total) VALUES (:n, 1, :n, :v)",
                {{"n", n}, {"v", n == 9 ? 600 : 1500}});
        // This is the payable that pagoComAdiantamento settles; it stays in place between the
        // cases of the table.
        insere({.chave = 5, .numero = "NF-5"});
    }
    // The advance 20 of 1000,00 with a cost row (of commitment 1, or of an unknown one).
    void adiantamento(const std::string& situacao = "N", int empenho = 1) {
        // Origin 'A' is what makes payable 20 an advance; the tab test later switches it to 'M' to
        // lose that behaviour.
        insere({.chave = 20,
                .origem = "A",
                .numero = "ADT-20",
                .especie = 3,
                .situacaoAprovacao = situacao});
        // Without this row Q_Total gives no totals at all. Commitment 1 comes from the
        // constructor, while a number such as 99 matches nothing in empenho.
        executa(
            "INSERT INTO zempo_fin.custo_titulo_pagar (id_custo_titulo_pagar, "
            "sequencial_titulo_pagar, codigo_empenho, valor) VALUES (1, 20, :e, 1000)",
            {{"e", empenho}});
    }
    // Stores the link row that both refunds and travel advances hang from. ressarcimento already
    // calls it, so a case that uses both must not call it again, or id 1 would be inserted twice.
    void fornecedorAdiantamento() {
        executa(
            "INSERT INTO zempo_fin.adiantamento_fornecedor (id_adiantamento_fornecedor, "
            "sequencial_titulo_pagar, valor_adiantamento) VALUES (1, 20, 1000)");
    }
    // Builds the chain from advance 20 through supplier advance 1 and refund 1 to receivable 1.
    // With 300 and 120, 180 is still open, so the refund counts as 300 - 180 = 120.
    void ressarcimento(double valor, double recebido) {
        fornecedorAdiantamento();
        executa(
            "INSERT INTO zempo_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, "
            "valor, valor_recebido) VALUES (1, 1, :v, :r)",
            {{"v", valor}, {"r", recebido}});
        executa(
            "INSERT INTO zempo_fin.adiantamento_resarcimento (id_adiantamento_resarcimento, "
            "id_adiantamento_fornecedor, sequencial_titulo_receber) VALUES (1, 1, 1)");
    }
    // Ties a due-date split of a note to the advance; nota is 9 or 10, the notes the constructor
    // stores.
    void vencimento(int nota, double pago) {
        executa(
            "INSERT INTO zempo_mat.vencimentos_nota (sequencial_nota_entrada, "
            "sequencial_titulo_pagar, valor_pago) VALUES (:n, 20, :v)",
            {{"n", nota}, {"v", pago}});
    }
    // The caller passes the id so that two payments of payable 5 can stand side by side, as in 250
    // + 150 = 400.
    void pagoComAdiantamento(int id, double valor) {
        executa(
            "INSERT INTO zempo_fin.pagamento_tit_com_adiantamento (id_pagamento_tit_com_adiant, "
            "sequencial_titulo_adiantamento, sequencial_titulo_pagar, codigo_fornecedor, "
            "valor_pago) VALUES (:id, 20, 5, 101, :v)",
            {{"id", id}, {"v", valor}});
    }
    // In each expected row of the table, saldo equals valor - compensado - ressarcido.
    struct Totais {
        double valor = 0, compensado = 0, ressarcido = 0, saldo = 0;
        bool operator==(const Totais&) const = default;
    };
    // An empty result stands for an advance left out of the totals, whether the query is closed or
    // has no rows, which keeps it distinct from a row of zeros. More than one row is reported as a
    // failure, but reading goes on.
    static std::optional<Totais> totais(db::Query& q) {
        if (!q.active() || q.isEmpty()) return std::nullopt;
        EXPECT_EQ(q.rowCount(), 1);
        return Totais{q.fieldByName("VALOR_ADIANTAMENTO").asFloat(),
                      q.fieldByName("T_COMPENSADO").asFloat(),
                      q.fieldByName("T_RESARCIDO").asFloat(), q.fieldByName("SALDO").asFloat()};
    }
};

TEST_F(Compensacao, TotalsBySourceAsATable) {
    struct Caso {
        const char* nome;
        // The lambdas take a Compensacao&, while the test body belongs to a class derived from it.
        // C++ refuses protected access through such a base reference, so whatever they call has to
        // be public in the fixture, hence its using declarations.
        std::function<void(Compensacao&)> prepara;
        // Empty when the advance must yield no totals row.
        std::optional<Totais> esperado;
    };
    using C = Compensacao;
    const Caso casos[] = {
        {"the bare advance", [](C& c) { c.adiantamento(); }, Totais{1000, 0, 0, 1000}},
        {"a refund: its receivable less what is still open",
         [](C& c) {
             c.adiantamento();
             c.ressarcimento(300, 120);
         },
         Totais{1000, 0, 120, 880}},
        {"due-date splits of notes",
         [](C& c) {
             c.adiantamento();
             c.vencimento(9, 400);
             c.vencimento(10, 100);
         },
         Totais{1000, 500, 0, 500}},
        {"the compensating occurrence: the value less its splits",
         [](C& c) {
             c.adiantamento();
             c.vencimento(9, 300);
             // The occurrence adds 1000 - 300 = 700 to the 300 already split, so nothing is left
             // open.
             c.ocorrencia(1, 20, 9, "", 1);
         },
         Totais{1000, 1000, 0, 0}},
        {"the occurrence counts with a cost row of no commitment, nothing else does",
         [](C& c) {
             // With commitment 99 the 300 split no longer counts by itself, yet it is still taken
             // off the occurrence's part: 1000 - 300 = 700.
             c.adiantamento("N", 99);
             c.vencimento(9, 300);
             c.ocorrencia(1, 20, 9, "", 1);
         },
         Totais{1000, 700, 0, 300}},
        {"one note: the smaller of its total and the value",
         [](C& c) {
             c.adiantamento();
             // The advance itself points to the note here, with no split: the smaller of 600 and
             // 1000 is 600, leaving 400.
             c.executa(
                 "UPDATE zempo_fin.titulo_pagar SET sequencial_nota_entrada = 9 WHERE "
                 "sequencial_titulo_pagar = 20");
         },
         Totais{1000, 600, 0, 400}},
        {"one note above the value",
         [](C& c) {
             c.adiantamento();
             // The note's 1500 is capped at the advance's 1000, so the balance stops at 0 instead
             // of falling to -500.
             c.executa(
                 "UPDATE zempo_fin.titulo_pagar SET sequencial_nota_entrada = 10 WHERE "
                 "sequencial_titulo_pagar = 20");
         },
         Totais{1000, 1000, 0, 0}},
        {"payables paid with the advance",
         [](C& c) {
             c.adiantamento();
             c.pagoComAdiantamento(1, 250);
             c.pagoComAdiantamento(2, 150);
         },
         Totais{1000, 400, 0, 600}},
        {"a rejected advance keeps only what it paid",
         [](C& c) {
             // Status 'R' drops the 300 split but not the 250 payment, so the balance is 750 and
             // not 450.
             c.adiantamento("R");
             c.vencimento(9, 300);
             c.pagoComAdiantamento(1, 250);
         },
         Totais{1000, 250, 0, 750}},
        {"a travel advance keeps only what it paid",
         [](C& c) {
             c.adiantamento();
             c.fornecedorAdiantamento();
             // The travel row reaches payable 20 through supplier advance 1, which is why
             // fornecedorAdiantamento runs in this case too.
             c.executa(
                 "INSERT INTO zempo_ven.adiantamento_viagem (id_adiantamento_viagem, "
                 "id_adiantamento_fornecedor) VALUES (1, 1)");
             c.vencimento(9, 300);
             c.pagoComAdiantamento(1, 250);
         },
         Totais{1000, 250, 0, 750}},
        {"without a cost row nothing counts",
         [](C& c) {
             c.adiantamento();
             // The split added next shows that a missing cost row removes the whole result, not
             // just the cost amount.
             c.executa("DELETE FROM zempo_fin.custo_titulo_pagar");
             c.vencimento(9, 300);
         },
         std::nullopt},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The helpers reuse key 20 and id 1, so each case starts by clearing their tables. In
        // titulo_pagar just payable 20 goes, because payable 5 is still needed; the constant 1 = 1
        // lets that filter be appended with AND. A case that writes to a further table needs it
        // listed here, or its rows leak into the next case.
        for (const char* t :
             {"zempo_fin.titulo_pagar", "zempo_fin.custo_titulo_pagar",
              "zempo_mat.vencimentos_nota", "zempo_fin.historico_ocorrencia",
              "zempo_fin.adiantamento_fornecedor", "zempo_fin.adiantamento_resarcimento",
              "zempo_fin.titulo_receber", "zempo_ven.adiantamento_viagem",
              "zempo_fin.pagamento_tit_com_adiantamento"})
            executa(std::string("DELETE FROM ") + t + " WHERE 1 = 1" +
                    (std::string(t) == "zempo_fin.titulo_pagar"
                         ? " AND sequencial_titulo_pagar = 20"
                         : ""));
        c.prepara(*this);
        std::optional<Totais> lido;
        // The figures are copied out while the form is open, because altera closes it before
        // returning.
        altera(20, [&](TF_Titulo_Pagar_Detalhe& d) { lido = totais(*d.Q_Total); });
        // A mismatch ends the whole test, not just this case, and so protects the reads of
        // esperado below.
        ASSERT_EQ(lido.has_value(), c.esperado.has_value());
        if (lido) {
            // Comparing doubles exactly works because the amounts are whole numbers, which a
            // double holds without rounding.
            EXPECT_EQ(lido->valor, c.esperado->valor);
            EXPECT_EQ(lido->compensado, c.esperado->compensado);
            EXPECT_EQ(lido->ressarcido, c.esperado->ressarcido);
            EXPECT_EQ(lido->saldo, c.esperado->saldo);
        }
    }
}

TEST_F(Compensacao, TheTabShowsTheTotalsAndThePayablesPaidOnlyForAnAdvance) {
    adiantamento();
    vencimento(9, 400);
    pagoComAdiantamento(1, 250);
    pagoComAdiantamento(2, 150);
    altera(20, [&](TF_Titulo_Pagar_Detalhe& d) {
        EXPECT_EQ(d.TabSheet6->caption(), QString::fromUtf8("Compensação"));
        EXPECT_TRUE(d.p_Total->visibleFlag());
        EXPECT_TRUE(d.gbTipoBaixa->visibleFlag());
        EXPECT_EQ(d.gbNotaEntrada->height(), 132);
        // Labels are looked up by object name, "dbt" plus the field name, so a label renamed in
        // the form has to be renamed here as well.
        auto valor = [&](const char* campo) {
            return d.p_Total->findChild<ui::DBText*>(QString("dbt") + campo)->caption();
        };
        EXPECT_EQ(valor("VALOR_ADIANTAMENTO"), "1.000,00");
        // The 400 split and the payments of 250 and 150 make 800, which leaves the 200 checked
        // below.
        EXPECT_EQ(valor("T_COMPENSADO"), "800,00");
        EXPECT_EQ(valor("T_RESARCIDO"), "0,00");
        EXPECT_EQ(valor("SALDO"), "200,00");
        // The footer sums the two payments and leaves out the split, so it shows 400 and not 800.
        EXPECT_EQ(d.cxGridTipoBaixa->footerText(4), "400,00");
        EXPECT_EQ(d.Q_TipoBaixa->fieldByName("NUMERO_TITULO").asString(), "NF-5");
        d.PageControl1->setActivePage(d.TabSheet6);
        foto(d, "compensacao_adiantamento");
    });
    // The split and the payments stay in the database, so the panel and grid disappear because of
    // the origin and not for lack of data.
    executa("UPDATE zempo_fin.titulo_pagar SET origem = 'M' WHERE sequencial_titulo_pagar = 20");
    altera(20, [&](TF_Titulo_Pagar_Detalhe& d) {
        EXPECT_EQ(d.TabSheet6->caption(), "Nota Entrada");
        EXPECT_FALSE(d.p_Total->visibleFlag());
        EXPECT_FALSE(d.gbTipoBaixa->visibleFlag());
        EXPECT_TRUE(d.gbNotaEntrada->visibleFlag());
    });
}

TEST_F(Compensacao, ThePaymentHistoryPrintCarriesTheCompanyLogo) {
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::darkGreen);
    QByteArray png;
    // The column receives encoded PNG bytes rather than raw pixels, so the image is first written
    // to memory.
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    logo.save(&buf, "PNG");
    executa("UPDATE zempo_fis.empresa SET logotipo = :l WHERE codigo_empresa = 1",
            {{"l", Value(db::Blob(png.begin(), png.end()))}});
    executa(
        "INSERT INTO zempo_fin.pagamento_titulo (sequencial_pagamento_titulo, "
        "sequencial_titulo_pagar, data, valor_liquido, valor_bruto, moeda_pagamento) VALUES (1, 5, "
        "TRUNC(SYSDATE) - 1, 100, 100, 1)");
    altera(5, [&](TF_Titulo_Pagar_Detalhe& d) {
        std::unique_ptr<print::Report> r = d.RB_Relatorio();
        const print::Document doc = r->render();
        // Inside a lambda a failed ASSERT leaves just the lambda, so altera still closes the form.
        // It also makes sure page 1 exists before it is read.
        ASSERT_GE(doc.pageCount(), 1);
        bool imagem = false;
        // An item with the right name but a null image does not count as a printed logo.
        for (const print::PageItem& i : doc.page(1).items)
            if (i.kind == print::PageItem::Kind::Image && i.name == "ppImage1" && !i.image.isNull())
                imagem = true;
        EXPECT_TRUE(imagem);
    });
    // Without a logo the print goes on without it.
    executa("UPDATE zempo_fis.empresa SET logotipo = NULL");
    altera(5, [&](TF_Titulo_Pagar_Detalhe& d) {
        std::unique_ptr<print::Report> r = d.RB_Relatorio();
        EXPECT_EQ(r->render().pageCount(), 1);
    });
}

TEST_F(Compensacao, TheNotesAttachmentsReachTheSettlementsPayables) {
    // Note 9 is settled by settlement 1, whose payment forms are payables 6 and 7; payable 6
    // also points to the note, which keeps it out of the direct branch.
    insere({.chave = 6, .numero = "NF-6"});
    insere({.chave = 7, .numero = "NF-7"});
    // Payable 5 now reaches the note directly and 6 both ways, while 7 is left with the settlement
    // as its one link. Payable 6 must still be listed once.
    executa(
        "UPDATE zempo_fin.titulo_pagar SET sequencial_nota_entrada = 9 WHERE "
        "sequencial_titulo_pagar IN (5, 6)");
    executa(
        "INSERT INTO zempo_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa) "
        "VALUES (1, 1)");
    executa(
        "INSERT INTO zempo_pec.acerto (id_acerto, id_ordem_compra_gado, data) VALUES (1, 1, "
        "TRUNC(SYSDATE))");
    executa(
        "INSERT INTO zempo_pec.acerto_nota_fiscal (id_acerto, sequencial_nota_entrada) VALUES "
        "(1, 9)");
    for (int t : {6, 7})
        executa(
            "INSERT INTO zempo_pec.acerto_forma_pagamento (id_acerto_forma_pagamento, id_acerto, "
            "sequencial_titulo_pagar, valor) VALUES (:t, 1, :t, 500)",
            {{"t", t}});
    // The file name carries the payable's key, so each expected line shows which payable it came
    // from.
    for (int t : {5, 6, 7})
        executa(
            "INSERT INTO zempo_fin.titulo_pagar_anexos (id_titulo_pagar_anexos, "
            "sequencial_titulo_pagar, descricao, nome_arquivo) VALUES (:t, :t, 'BOLETO', "
            "'boleto' || :t || '.pdf')",
            {{"t", t}});
    executa(
        "INSERT INTO zempo_mat.nota_entrada_anexos (id_nota_entrada_anexos, "
        "sequencial_nota_entrada, descricao, nome_arquivo) VALUES (1, 9, 'DANFE', 'danfe.pdf')");
    QStringList origens;
    // Registered before altera because the click inside it opens this second form while the first
    // is still showing.
    modal.on("F_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada", [&](ui::Form& f) {
        db::Query& q =
            *static_cast<TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada&>(f).Q_NotaEntradaAnexos;
        for (q.first(); !q.eof(); q.next())
            origens << QString::fromStdString(q.fieldByName("ORIGEM").asString() + " | " +
                                              q.fieldByName("NOME_ARQUIVO").asString());
    });
    // From payable 7: the note is its settlement's.
    altera(7, [&](TF_Titulo_Pagar_Detalhe& d) {
        // The handler is called directly, which would bypass a disabled button, so the enabled
        // state is asserted first.
        ASSERT_TRUE(d.B_AnexosNotaEntrada->isEnabled());
        d.B_AnexosNotaEntradaClick(nullptr);
    });
    // The comparison covers order as well as content: the note's own file first, then the payables
    // by number, without repeats.
    EXPECT_EQ(origens, (QStringList{"Nota Entrada | danfe.pdf",
                                    QString::fromUtf8("Título - NF-5 | boleto5.pdf"),
                                    QString::fromUtf8("Título - NF-6 | boleto6.pdf"),
                                    QString::fromUtf8("Título - NF-7 | boleto7.pdf")}));
}

}  // namespace
}  // namespace zempo::titulos_test
