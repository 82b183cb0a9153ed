// The read-only history tabs of the payable detail: a reversal's two rows in the payment
// history (the reversal in red), the summary block's lines and captions by the foreign
// currencies in use (and the same after a second show), the conversion with the payable's own
// row in navy bold, the advances that paid it, the cancellation histories, and the entry
// note's due-date dialog.
#include <gtest/gtest.h>

#include "payables/TituloPagarVencimentosNota.h"
#include "platform/db/abort.h"
#include "platform/db/query.h"
#include "platform/print/pagemodel.h"
#include "platform/print/render.h"
#include "platform/print/report.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/format.h"
#include "platform/ui/pages.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/widgets.h"
#include "tests/payables/history/historico_fixture.h"

namespace zempo::titulos_test {
namespace {

using db::Value;

// Adds to the shared fixture a payment row writer and a way to copy the summary block out of the
// detail as plain values, so that tests can compare them after the form has been left.
class Historico : public HistoricoTest {
protected:
    // Stores one settled payment directly in the table, without the payment screens. The net and
    // gross amounts are both valor, and the payment date and creation date share the same offset,
    // so dias = -2 means paid and recorded two days ago at midnight. The movement number is only
    // written here; a test that needs the movement's own data inserts that row itself.
    void pagamento(int id, int titulo, double valor, int moeda, int movimento, int dias = -2) {
        executa(
            "INSERT INTO zempo_fin.pagamento_titulo (sequencial_pagamento_titulo, "
            "sequencial_titulo_pagar, data, usuario, data_criacao, sequencial_movimento_bancario, "
            "valor_liquido, valor_bruto, moeda_pagamento) VALUES (:id, :t, TRUNC(SYSDATE) + :d, "
            "'USUARIO1', TRUNC(SYSDATE) + :d, :mov, :v, :v, :moeda)",
            {{"id", id},
             {"t", titulo},
             {"d", dias},
             {"mov", movimento},
             {"v", valor},
             {"moeda", moeda}});
    }
    // A copy of what the summary shows, held by value so it outlives the lambda that reads the
    // form. The case table fills it by position, so the member order matters there. The defaulted
    // comparison covers each member, so a new member automatically joins the check that a second
    // show changes nothing.
    struct Resumo {
        QString estrangeira1, estrangeira2, nacional;
        bool linha4 = false, linha5 = false;
        // emAberto is the summary line on which the open amount stands, and altura is the panel's
        // height; both depend on whether foreign lines are shown.
        int emAberto = 0, altura = 0;
        bool operator==(const Resumo&) const = default;
    };
    // Reads captions and visibility flags separately, because a hidden line still has a caption:
    // the expected values include "Liquidado" for lines that are not shown.
    static Resumo resumo(TF_Titulo_Pagar_Detalhe& d) {
        Resumo r;
        r.estrangeira1 = d.LbEstrangeira1->caption();
        r.estrangeira2 = d.LbEstrangeira2->caption();
        r.nacional = d.lbMoedaNacional->caption();
        r.linha4 = d.LbEstrangeira1->visibleFlag();
        r.linha5 = d.LbEstrangeira2->visibleFlag();
        r.emAberto = d.linhaEmAberto;
        r.altura = d.pResumo->height();
        return r;
    }
};

// Builds one ordinary payment and one reversal, then expects three rows: the payment, the payment
// that was reversed, and the reversal itself. This test inserts a single pagamento_titulo row, so
// the other two rows have to come from the reversal's records.
TEST_F(Historico, AReversalGivesTwoRowsTheReversalInRed) {
    insere({.chave = 5});
    pagamento(1, 5, 300, 1, 1, -5);
    // Movement 2 is the one being reversed, dated three days ago. Together with the payment five
    // days ago and the reversal one day ago, it gives each expected row a date of its own.
    executa(
        "INSERT INTO zempo_fin.movimento_bancario (sequencial_movimento_bancario, especie, "
        "documento, data, usuario_criacao, data_criacao) VALUES (2, 'EST', '9', TRUNC(SYSDATE) - "
        "3, 'USUARIO1', TRUNC(SYSDATE) - 3)");
    // Movement 3 is the one the reversal generates, dated yesterday; the last row of the grid is
    // expected to carry this date.
    executa(
        "INSERT INTO zempo_fin.movimento_bancario (sequencial_movimento_bancario, especie, "
        "documento, data, usuario_criacao, data_criacao) VALUES (3, 'EST', '10', TRUNC(SYSDATE) - "
        "1, 'USUARIO1', TRUNC(SYSDATE) - 1)");
    // Links the two movements: 2 is the reversed one and 3 the generated one. Swapping them would
    // exchange the roles of the last two rows.
    executa(
        "INSERT INTO zempo_fin.estorno_pagamento (id_estorno_pagamento, id_movimento_estornado, "
        "id_movimento_gerado, data, usuario_criacao, data_criacao) VALUES (1, 2, 3, "
        "TRUNC(SYSDATE) - 1, 'USUARIO1', TRUNC(SYSDATE) - 1)");
    // The part of the reversal that belongs to payable 5. It is tied to the header above by
    // id_estorno_pagamento 1, and without it nothing would connect the reversal to this payable.
    executa(
        "INSERT INTO zempo_fin.estorno_pagamento_titulo (id_estorno_pagamento, "
        "sequencial_titulo_pagar, valor_liquido, valor_bruto, moeda_pagamento) VALUES (1, 5, 200, "
        "200, 1)");
    altera(5, [&](TF_Titulo_Pagar_Detalhe& d) {
        db::Query& b = *d.Q_Baixa;
        // An ASSERT inside the lambda returns from the lambda only, which is enough to avoid
        // reading rows that do not exist; the detail is still left in the normal way.
        ASSERT_EQ(b.rowCount(), 3);
        const db::Field& e = b.fieldByName("ESTORNO");
        EXPECT_EQ(b.valueAt(0, e).asInteger(), 0);
        EXPECT_EQ(b.valueAt(1, e).asInteger(), 0);
        EXPECT_EQ(b.valueAt(2, e).asInteger(), 1);
        // Of the two rows the reversal gives, the flagged one must bear the date of the reversal,
        // not the date of the payment it undoes.
        EXPECT_EQ(b.valueAt(2, b.fieldByName("DATA")).asFloat(), hoje - 1);
        ui::GridCell cell;
        ui::CellStyle st;
        for (int r = 0; r < 3; ++r) {
            cell.row = r;
            // Calls the grid's style handler directly, so the colours are checked without
            // painting. The same style object serves all three rows, and the red one comes last.
            d.DBGrid1->onCellStyle(*d.DBGrid1, cell, st);
            EXPECT_EQ(st.textColor, r == 2 ? QColor(Qt::red) : QColor(Qt::black)) << r;
        }
        EXPECT_TRUE(d.b_imprimir->isEnabled());
        // "Imprime" of the grid's menu previews the print as the button does.
        int previas = 0;
        // Registered before the click, because the preview opens as a modal form while the click
        // is still being handled. Counting the calls also catches a print that previews twice.
        modal.on("F_Preview", [&](ui::Form&) { ++previas; });
        EXPECT_TRUE(test::clickButton(&d, "MenuItem6"));
        EXPECT_EQ(previas, 1);
    });
}

// A payment through a bank account shows its bank, branch and account; one through none shows
// them blank, not as bank 0, branch 0, account 0.
TEST_F(Historico, APaymentWithoutABankShowsNoBankNumbers) {
    // Compares two payments of the same payable: one whose movement leads to an account, a branch
    // and a bank, and one whose movement leads to none of them.
    insere({.chave = 5});
    executa(
        "INSERT INTO zempo_fin.agencia (sequencial_agencia, codigo_banco, codigo_agencia) "
        "VALUES (1, 237, '1234')");
    executa(
        "INSERT INTO zempo_fin.conta_corrente (sequencial_conta_corrente, sequencial_agencia, "
        "numero_conta) VALUES (1, 1, '55667-8')");
    // Completes the chain that gives the bank data: payment 1 points to movement 1, which points
    // to account 1, then branch 1, then bank 237. Movement 9 of the second payment has no row
    // here, so its chain ends at the first step.
    executa(
        "INSERT INTO zempo_fin.movimento_bancario (sequencial_movimento_bancario, "
        "sequencial_conta_corrente, especie, documento, data) VALUES (1, 1, 'CH', '7', "
        "TRUNC(SYSDATE) - 2)");
    pagamento(1, 5, 300, 1, 1, -3);  // through the account
    pagamento(2, 5, 200, 1, 9, -2);  // a movement of no account
    altera(5, [&](TF_Titulo_Pagar_Detalhe& d) {
        ASSERT_EQ(d.Q_Baixa->rowCount(), 2);
        // The check goes through the view's model because it is about the displayed text. Reading
        // the field as an integer would not tell a blank from a zero.
        QAbstractItemModel* m = d.DBGrid1->tableView()->model();
        // Finds the column by its field name, so reordering the grid's columns does not disturb
        // the test.
        auto texto = [&](int row, const char* campo) {
            for (int c = 0; c < d.DBGrid1->columnCount(); ++c)
                if (d.DBGrid1->column(c)->fieldName() == QLatin1String(campo))
                    return m->data(m->index(row, c)).toString();
            // A missing column has to fail explicitly: the empty string returned next would
            // otherwise satisfy the check that the payment without a bank shows blanks.
            ADD_FAILURE() << campo;
            return QString();
        };
        // Finds which row has a bank instead of relying on the order of the query. With exactly
        // two rows, asserted above, the other one is 1 - comBanco.
        int comBanco =
            d.Q_Baixa->valueAt(0, d.Q_Baixa->fieldByName("CODIGO_BANCO")).asInteger() ? 0 : 1;
        EXPECT_EQ(texto(comBanco, "CODIGO_BANCO"), "237");
        EXPECT_EQ(texto(comBanco, "CODIGO_AGENCIA"), "1234");
        EXPECT_EQ(texto(comBanco, "NUMERO_CONTA"), "55667-8");
        for (const char* campo : {"CODIGO_BANCO", "CODIGO_AGENCIA", "NUMERO_CONTA"})
            EXPECT_EQ(texto(1 - comBanco, campo), "") << campo;
    });
}

// With no payment rows the whole updated value is still open, and there is nothing to print either
// from the button or from the menu.
TEST_F(Historico, NoPaymentsShowTheUpdatedValueOpen) {
    insere({.chave = 5, .valor = 1000});
    altera(5, [&](TF_Titulo_Pagar_Detalhe& d) {
        EXPECT_FALSE(d.b_imprimir->isEnabled());
        EXPECT_EQ(
            d.valorResumo(6, 0)->caption(),
            QString::fromStdString(d.MainTable->fieldByName("VALOR_ATUALIZADO").displayText()));
        // Two empty captions would also be equal, so the comparison above proves something only if
        // the caption has text.
        EXPECT_FALSE(d.valorResumo(6, 0)->caption().isEmpty());
        // The menu twin of the disabled button does nothing.
        int previas = 0;
        modal.on("F_Preview", [&](ui::Form&) { ++previas; });
        messages.clear();
        // The result of the click is left unchecked, as the item may refuse it. What counts is
        // that no preview opens and no message appears.
        test::clickButton(&d, "MenuItem6");
        EXPECT_EQ(previas, 0);
        EXPECT_TRUE(messages.texts().isEmpty());
    });
}

// Runs the summary through three currency set-ups, opening the detail twice in each one. The first
// reading is compared with the table and the second with the first, so a layout that moves a
// little further on each show is caught.
TEST_F(Historico, SummaryLinesByTheForeignCurrenciesAsATable) {
    // Currency 3 needs a row of its own because the caption is built with its symbol: the last
    // case expects "Liquidado (EUR) ".
    executa(
        "INSERT INTO zempo_fin.indice (codigo_indice, descricao, cifra) VALUES (3, 'EURO', "
        "'EUR')");
    struct Caso {
        const char* nome;
        Value estrangeira1;
        int contaInternacional;
        // One payment of 100 is stored for each currency listed here, in this order.
        std::vector<int> moedasPagas;
        Resumo esperado;
    };
    const Caso casos[] = {
        {"none",
         Value(),
         0,
         {1},
         {"Liquidado", "Liquidado", "Moeda Nacional (R$) ", false, false, 4, 83}},
        {"the configured foreign currency",
         Value(2),
         0,
         {1},
         {"Liquidado (US$) ", "Liquidado", "Moeda Nacional (R$) ", true, false, 6, 110}},
        {"two paid foreign currencies",
         Value(2),
         1,
         {2, 3},
         {"Liquidado (US$) ", "Liquidado (EUR) ", "Moeda Nacional (R$) ", true, true, 6, 110}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case starts from an empty history, so that payments from the case before cannot add
        // a foreign line.
        executa("DELETE FROM zempo_fin.pagamento_titulo");
        executa("DELETE FROM zempo_fin.titulo_pagar");
        insere({.chave = 5});
        // An empty Value is bound as NULL, which stands for no configured foreign currency in the
        // first case.
        executa(
            "UPDATE zempo.config_zempo SET moeda_estrangeira1 = :e, conta_moeda_internacional "
            "= :c",
            {{"e", c.estrangeira1}, {"c", c.contaInternacional}});
        int id = 1;
        // The comma expression raises id after each call. For currencies {2, 3} it stores payment
        // 1 in currency 2 and payment 2 in currency 3, each with a movement of the same number.
        for (int m : c.moedasPagas) pagamento(id, 5, 100, m, id), ++id;
        Resumo primeira, segunda;
        altera(5, [&](TF_Titulo_Pagar_Detalhe& d) { primeira = resumo(d); });
        // Nothing is stored between the two openings, so any difference comes from showing the
        // detail again.
        altera(5, [&](TF_Titulo_Pagar_Detalhe& d) { segunda = resumo(d); });
        EXPECT_EQ(primeira.estrangeira1, c.esperado.estrangeira1);
        EXPECT_EQ(primeira.estrangeira2, c.esperado.estrangeira2);
        EXPECT_EQ(primeira.nacional, c.esperado.nacional);
        EXPECT_EQ(primeira.linha4, c.esperado.linha4);
        EXPECT_EQ(primeira.linha5, c.esperado.linha5);
        EXPECT_EQ(primeira.emAberto, c.esperado.emAberto);
        EXPECT_EQ(primeira.altura, c.esperado.altura);
        EXPECT_TRUE(primeira == segunda) << "a second show changes the summary";
    }
}

// Mixes one national payment of 100 with two payments of 40 and 60 in currency 2. The foreign ones
// must be added up to 100 on one line, and kept apart from the national total.
TEST_F(Historico, SettledAmountsPerCurrency) {
    executa("UPDATE zempo.config_zempo SET conta_moeda_internacional = 0");
    insere({.chave = 5, .indice = 2});
    pagamento(1, 5, 100, 1, 1);
    pagamento(2, 5, 40, 2, 2);
    pagamento(3, 5, 60, 2, 3);
    altera(5, [&](TF_Titulo_Pagar_Detalhe& d) {
        db::Query& r = *d.Q_Resumo;
        ASSERT_FALSE(r.isEmpty());
        EXPECT_EQ(r.fieldByName("VALOR_LIQUIDADO_N").asFloat(), 100);
        EXPECT_EQ(r.fieldByName("VALOR_LIQUIDADO1_E").asFloat(), 100);
        // Two payments in the one foreign currency: one foreign line, not two.
        EXPECT_EQ(r.fieldByName("VALOR_LIQUIDADO2_E").asFloat(), 0);
        EXPECT_FALSE(d.LbEstrangeira2->visibleFlag());
        EXPECT_TRUE(d.pCotacao->visibleFlag());
        EXPECT_EQ(d.valorResumo(3, 0)->caption(), "100,00");
        // The payment page has to be the active one before the picture is taken, otherwise the
        // picture would show another tab.
        d.PageControl1->setActivePage(d.TabSheet3);
        foto(d, "historico_moeda_estrangeira");
    });
}

// Checks the printed report twice: first the positions of its components, then the texts that
// really land on the rendered page. Both have to agree on whether there is a foreign line.
TEST_F(Historico, ThePrintShowsTheForeignLineOnlyWhenTheScreenDoes) {
    struct Caso {
        const char* nome;
        Value estrangeira1;
        bool linhaEstrangeira;
    };
    for (const Caso& c :
         {Caso{"foreign currency paid", Value(2), true}, Caso{"national only", Value(), false}}) {
        SCOPED_TRACE(c.nome);
        executa("DELETE FROM zempo_fin.pagamento_titulo");
        executa("DELETE FROM zempo_fin.titulo_pagar");
        executa(
            "UPDATE zempo.config_zempo SET moeda_estrangeira1 = :e, conta_moeda_internacional "
            "= 0",
            {{"e", c.estrangeira1}});
        // The payable and its payment use the same currency: 2 when a foreign one is configured, 1
        // when it is not. The second case therefore has no foreign amount at all.
        insere({.chave = 5, .indice = c.estrangeira1.isNull() ? 1 : 2});
        pagamento(1, 5, 100, c.estrangeira1.isNull() ? 1 : 2, 1);
        altera(5, [&](TF_Titulo_Pagar_Detalhe& d) {
            // The caller owns the report that is returned, so it is freed at the end of the
            // lambda.
            std::unique_ptr<print::Report> r = d.RB_Relatorio();
            const double topoE = r->component("ppRotuloLiquidadoE").rect().top();
            EXPECT_EQ(r->component("ppRotuloLiquidadoE").visible(), c.linhaEstrangeira);
            EXPECT_EQ(r->component("ppValorLiquidadoE").visible(), c.linhaEstrangeira);
            // When the foreign line is hidden, the open amount takes over its position, so the
            // tops are equal and no gap is left. When it is shown, the open amount has to stand
            // lower.
            const double topoAberto = r->component("ppRotuloEmAberto").rect().top();
            if (c.linhaEstrangeira)
                EXPECT_GT(topoAberto, topoE);
            else
                EXPECT_EQ(topoAberto, topoE);
            const QByteArray pdf = r->pdfBytes();
            EXPECT_TRUE(pdf.startsWith("%PDF"));
            // On the page: the foreign settled amount on its own line, or "Em Aberto" in it.
            const print::Document doc = r->render();
            ASSERT_EQ(doc.pageCount(), 1);
            const print::Page& p = doc.page(1);
            EXPECT_EQ(p.textsOf("ppValorLiquidadoE").size(), c.linhaEstrangeira ? 1u : 0u);
            // This has to be an ASSERT because element 0 of the list is read right after it.
            ASSERT_EQ(p.textsOf("ppRotuloEmAberto").size(), 1u);
            const double linhaAberto = p.textsOf("ppRotuloEmAberto")[0]->rect.top();
            const double linhaN = p.textsOf("ppRotuloLiquidadoN")[0]->rect.top();
            // Lines are 5 units apart. The open amount stands 10 below the national line when the
            // foreign line is between them, and 5 below when it follows directly; the tolerance
            // only absorbs rounding.
            EXPECT_NEAR(linhaAberto - linhaN, c.linhaEstrangeira ? 10 : 5, 0.01);
            if (c.linhaEstrangeira) {
                EXPECT_EQ(p.textsOf("ppValorLiquidadoE")[0]->text, "100,00");
                // Keeps an image of the printed page among the build's screenshots for looking at;
                // the test does not depend on it.
                print::pageImage(p, 4).save(QString(ZEMPO_BINARY_DIR) +
                                            "/screenshots/payables/historico_impressao.png");
            }
        });
    }
    // Without payments there is nothing to print.
    executa("DELETE FROM zempo_fin.pagamento_titulo");
    // Payable 5 of the last case is still stored, now without payments. The handler is called
    // directly, because the button itself is disabled in this state; it has to explain why with a
    // message and then stop by throwing Abort.
    altera(5, [&](TF_Titulo_Pagar_Detalhe& d) {
        messages.clear();
        EXPECT_THROW(d.b_imprimirClick(nullptr), db::Abort);
        EXPECT_EQ(messages.texts(), QStringList{QString::fromUtf8("Não há Dados para Imprimir! ")});
    });
}

// Converts payables 6 and 7 into payable 5, with 400 and 600. The detail is opened from the
// destination, from an origin, and from a payable outside the conversion.
TEST_F(Historico, TheConversionShowsThePayableInNavyBold) {
    insere({.chave = 5, .origem = "O"});
    insere({.chave = 6});
    insere({.chave = 7});
    executa(
        "INSERT INTO zempo_fin.conversao_titulo_pagar (sequencial_conversao, codigo_empresa, "
        "data) VALUES (1, 1, TRUNC(SYSDATE))");
    // Each item pairs one origin with one destination. Both items name payable 5 as destination,
    // which is what makes the single destination row below worth checking.
    executa(
        "INSERT INTO zempo_fin.item_conversao_pagar (sequencial_item_conversao, "
        "sequencial_conversao, sequencial_titulo_origem, sequencial_titulo_destino, valor) "
        "VALUES (1, 1, 6, 5, 400)");
    executa(
        "INSERT INTO zempo_fin.item_conversao_pagar (sequencial_item_conversao, "
        "sequencial_conversao, sequencial_titulo_origem, sequencial_titulo_destino, valor) "
        "VALUES (2, 1, 7, 5, 600)");
    altera(5, [&](TF_Titulo_Pagar_Detalhe& d) {
        EXPECT_TRUE(d.tbs_Conversao->tabVisible());
        EXPECT_EQ(d.Q_ConversaoOrigem->rowCount(), 2);
        // The two items are merged into one row for payable 5, whose value is 400 + 600 =
        // 1.000,00. A row per item would list the same payable twice.
        ASSERT_EQ(d.Q_ConversaoDestino->rowCount(), 1);  // one row per payable
        ui::GridCell cell;
        ui::CellStyle st;
        cell.row = 0;
        // Row 0 of the destination grid is the payable being viewed, so it gets the highlight. Its
        // origins are other payables and stay in plain black.
        d.dbg_Destino->onCellStyle(*d.dbg_Destino, cell, st);
        EXPECT_EQ(st.textColor, QColor(0, 0, 128));
        EXPECT_TRUE(st.bold);
        // A fresh style object, so that the bold and navy set by the other grid's handler cannot
        // carry over into this check.
        ui::CellStyle outro;
        d.dbg_Origem->onCellStyle(*d.dbg_Origem, cell, outro);
        EXPECT_EQ(outro.textColor, QColor(Qt::black));
        EXPECT_FALSE(outro.bold);
        // Above the grids: the conversion, its date and the destination row's value.
        auto dado = [&](const char* nome) {
            return d.tbs_Conversao->findChild<ui::DBText*>(QString("dbt%1Conversao").arg(nome))
                ->caption();
        };
        EXPECT_EQ(dado("Conversao"), "1");
        EXPECT_EQ(dado("Data"), ui::formatDateTime("dd/mm/yyyy", hoje));
        EXPECT_EQ(dado("Valor"), "1.000,00");
        d.PageControl1->setActivePage(d.tbs_Conversao);
        foto(d, "conversao_destino");
    });
    // An origin of the conversion shows the tab as well, not just the destination; payable 8 takes
    // part in no conversion and hides it.
    altera(6, [&](TF_Titulo_Pagar_Detalhe& d) { EXPECT_TRUE(d.tbs_Conversao->tabVisible()); });
    insere({.chave = 8});
    altera(8, [&](TF_Titulo_Pagar_Detalhe& d) { EXPECT_FALSE(d.tbs_Conversao->tabVisible()); });
}

// Opens the same payable before and after its rows are stored, then opens the advance that paid
// it, so that the link is seen from both ends.
TEST_F(Historico, AdvancesAndCancellationsShowWhenThereAreRows) {
    insere({.chave = 5});
    insere({.chave = 20, .origem = "A", .numero = "ADT-1"});
    // With no rows the advances tab and TabSheet7 are hidden, while the settlement cancellation
    // tab stays visible even when it is empty.
    altera(5, [&](TF_Titulo_Pagar_Detalhe& d) {
        EXPECT_FALSE(d.tabTitulosAdiantamento->tabVisible());
        EXPECT_FALSE(d.TabSheet7->tabVisible());
        EXPECT_TRUE(d.tbHistoricoCancelamentoBaixa->tabVisible());
    });
    // Advance 20 pays payable 5 in two parts, 250 and 150. The label above the list must show
    // their sum, 400,00.
    executa(
        "INSERT INTO zempo_fin.pagamento_tit_com_adiantamento (id_pagamento_tit_com_adiant, "
        "sequencial_titulo_adiantamento, sequencial_titulo_pagar, codigo_fornecedor, "
        "valor_pago) VALUES (1, 20, 5, 101, 250)");
    executa(
        "INSERT INTO zempo_fin.pagamento_tit_com_adiantamento (id_pagamento_tit_com_adiant, "
        "sequencial_titulo_adiantamento, sequencial_titulo_pagar, codigo_fornecedor, "
        "valor_pago) VALUES (2, 20, 5, 101, 150)");
    // The return code is stored as the letter 'R' and must be shown as the word "Rejeitado".
    executa(
        "INSERT INTO zempo_fin.historico_cancelamento_pagfor (id_historico_cancelamento, "
        "sequencial_titulo_pagar, retorno, data_cancelamento) VALUES (1, 5, 'R', SYSDATE)");
    // This history names its document by a type and a number, here 'P' and 5, instead of having a
    // payable column.
    executa(
        "INSERT INTO zempo_fin.historico_cancelamento_liquida (id_historico_cancelamento, "
        "tipo, id_documento, valor, data_criacao) VALUES (1, 'P', 5, 1234.5, SYSDATE)");
    altera(5, [&](TF_Titulo_Pagar_Detalhe& d) {
        EXPECT_TRUE(d.tabTitulosAdiantamento->tabVisible());
        EXPECT_EQ(d.lbTotalPago->caption(), "400,00");
        EXPECT_TRUE(d.TabSheet7->tabVisible());
        EXPECT_EQ(d.Q_HistoricoCancelamentoPagFor->fieldByName("RETORNO").asString(), "Rejeitado");
        EXPECT_EQ(d.Q_HistoricoCancelamento->fieldByName("VALOR").displayText(), "1.234,50");
    });
    // Seen from the advance, the same two rows are its settlements, and the tab's caption changes
    // to match.
    altera(20, [&](TF_Titulo_Pagar_Detalhe& d) {
        EXPECT_EQ(d.TabSheet6->caption(), QString::fromUtf8("Compensação"));
        EXPECT_EQ(d.Q_TipoBaixa->rowCount(), 2);
    });
}

// The dialog's list joins two sources: payables that point to the note, and payables named by the
// note's due-date rows. Five notes cover both sources overlapping, one source only, and neither.
TEST_F(Historico, TheNotesDueDatesListItsPayables) {
    insere({.chave = 5, .numero = "NF-5"});
    insere({.chave = 6, .numero = "NF-6"});
    insere({.chave = 7, .numero = "NF-7"});
    for (int n : {9, 10, 11})
        executa(
            "INSERT INTO zempo_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, "
            "nota_entrada, valor_total) VALUES (:n, 1, :n, 1000)",
            {{"n", n}});
    // Note 9: payables 5 and 6 point to it, its due-date rows name 6 and 7.
    executa(
        "UPDATE zempo_fin.titulo_pagar SET sequencial_nota_entrada = 9 WHERE "
        "sequencial_titulo_pagar IN (5, 6)");
    for (int t : {6, 7})
        executa(
            "INSERT INTO zempo_mat.vencimentos_nota (sequencial_nota_entrada, "
            "sequencial_titulo_pagar, valor_pago) VALUES (9, :t, 500)",
            {{"t", t}});
    // Note 10: payable 7 points to it and it has no due-date rows.
    executa(
        "UPDATE zempo_fin.titulo_pagar SET sequencial_nota_entrada = 10 WHERE "
        "sequencial_titulo_pagar = 7");
    // Note 77: payables 1 and 2 point to it and only payable 1 has a due-date row; note 78:
    // payables 3 and 4 point to it and both have their rows.
    for (int t : {1, 2, 3, 4}) insere({.chave = t, .numero = "NF-" + std::to_string(t)});
    for (int n : {77, 78})
        executa(
            "INSERT INTO zempo_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, "
            "nota_entrada, valor_total) VALUES (:n, 1, :n, 1000)",
            {{"n", n}});
    // Only the first element spells out std::pair; the type deduced from it is then used for the
    // other braces.
    for (auto [t, n] : {std::pair{1, 77}, {2, 77}, {3, 78}, {4, 78}})
        executa(
            "UPDATE zempo_fin.titulo_pagar SET sequencial_nota_entrada = :n WHERE "
            "sequencial_titulo_pagar = :t",
            {{"n", n}, {"t", t}});
    // Payable 2 is left out on purpose: it is the one that must be found through its link to note
    // 77 alone.
    for (auto [t, n] : {std::pair{1, 77}, {3, 78}, {4, 78}})
        executa(
            "INSERT INTO zempo_mat.vencimentos_nota (sequencial_nota_entrada, "
            "sequencial_titulo_pagar, valor_pago) VALUES (:n, :t, 500)",
            {{"n", n}, {"t", t}});
    // A note and the payables expected for it, in ascending order, because the list read from the
    // dialog is sorted before the comparison.
    struct Caso {
        int nota;
        std::vector<int> chaves;
    };
    // Payable 5 points to note 9 with no row of its own: the rows of 6 and 7 do not hide it.
    for (const Caso& c :
         {Caso{9, {5, 6, 7}}, Caso{10, {7}}, Caso{11, {}}, Caso{77, {1, 2}}, Caso{78, {3, 4}}}) {
        // For note 9 the links give 5 and 6 and the rows give 6 and 7, so the expected list is 5,
        // 6, 7, with 6 appearing once. Note 11 has neither and gives an empty list.
        SCOPED_TRACE(c.nota);
        auto f = ui::make<TF_Titulo_Pagar_Vencimentos_Notas_Entrada>();
        // The note is set before FormShow is called, since the query is read straight after it
        // without any further step.
        f->pb_Sequencial_Nota_Entrada = c.nota;
        f->FormShow(f.get());
        db::Query& q = *f->Q_VencimentosNotaEntrada;
        std::vector<int> chaves;
        for (q.first(); !q.eof(); q.next())
            chaves.push_back(int(q.fieldByName("SEQUENCIAL_TITULO_PAGAR").asInteger()));
        // The order of the rows is not part of this check; a duplicate still fails, because
        // sorting keeps it.
        std::sort(chaves.begin(), chaves.end());
        EXPECT_EQ(chaves, c.chaves);
        if (!c.chaves.empty()) {
            // The due-date rows hold 500 in valor_pago, so the 1.000,00 expected here cannot be
            // taken from that column.
            EXPECT_EQ(q.fieldByName("VALOR").displayText(), "1.000,00");
            EXPECT_FALSE(q.fieldByName("VALOR_ABERTO").isNull());
        }
    }
    // From the detail: the note's button opens the dialog; without a note it does nothing.
    int mostrados = 0;
    modal.on("F_Titulo_Pagar_Vencimentos_Notas_Entrada", [&](ui::Form&) { ++mostrados; });
    // Payable 6 belongs to note 9, so its button opens the dialog exactly once.
    altera(6, [&](TF_Titulo_Pagar_Detalhe& d) { d.SpeedButton6Click(nullptr); });
    EXPECT_EQ(mostrados, 1);
    insere({.chave = 8});
    altera(8, [&](TF_Titulo_Pagar_Detalhe& d) { d.SpeedButton6Click(nullptr); });
    // The count is still 1: payable 8 has no note and its button opened nothing.
    EXPECT_EQ(mostrados, 1);
}

}  // namespace
}  // namespace zempo::titulos_test
