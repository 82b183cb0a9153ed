// The payable detail over the list's row: a new payable stored, a refused save left in edit,
// the close question answered Yes, No and Cancel, the minimum term at close, a view of an
// approved payable in browse, the net value as a table, the payments outside instructions, the
// reload after an occurrence, every tab visited without a change, and a screenshot of the
// detail.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QSize>
#include <QTabBar>
#include <string>
#include <vector>

#include "platform/db/datetime.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/format.h"
#include "platform/ui/pages.h"
#include "platform/ui/toolbar.h"
#include "tests/payables/support/fixture.h"

namespace zempo::titulos_test {
namespace {

using db::Value;
using test::clickButton;
using test::typeInto;
using ui::MessageButton;

// Drives the payable detail the way a user reaches it: a test stores its rows, opens the list and
// clicks a list button, and the detail is worked on by a handler registered under the form's name.
// That handler runs while the click is still in progress, so it must be registered first and has
// to leave the detail closed. Results needed after closing are copied into locals of the test. The
// expectations then compare the recorded messages, the stored row and the state of the list, which
// the fixture keeps alive.
class DetalheTitulo : public TitulosTest {
protected:
    using Acao = std::function<void(TF_Titulo_Pagar_Detalhe&)>;
    // The list shown on the payable, then its alter action with the detail handled by acao.
    void altera(int chave, const Acao& acao) {
        // The list is kept in the fixture, not in a local, because tests still read its dataset
        // after this method has returned.
        lista = abreLista();
        abreNaChave(*lista, chave);
        // The handler holds acao by reference, so it is meant for the one click below; each call
        // of altera registers its own.
        modal.on("F_Titulo_Pagar_Detalhe",
                 [&](ui::Form& f) { acao(static_cast<TF_Titulo_Pagar_Detalhe&>(f)); });
        EXPECT_TRUE(clickButton(lista.get(), "B_Altera"));
    }
    // Every column of the stored payable, as text.
    std::vector<std::string> linhaArmazenada(int chave) {
        // Selects every column instead of a chosen few, so a write to a column no test thought of
        // also shows up in a comparison.
        auto st = session->prepare(
            "SELECT * FROM zempo_fin.titulo_pagar WHERE sequencial_titulo_pagar = :c");
        st->bind("c", Value(chave));
        st->execute();
        std::vector<std::string> colunas;
        // A key without a row gives an empty vector, not a failure.
        if (!st->hasRow()) return colunas;
        // The column name goes into the text so that a failed comparison says which column
        // changed.
        for (int i = 0; i < st->columnCount(); ++i)
            colunas.push_back(st->column(i).name + "=" + st->value(i).asString());
        return colunas;
    }
    ui::FormPtr<TF_Titulo_Pagar> lista;
};

TEST_F(DetalheTitulo, ANewPayableIsStored) {
    lista = abreLista();
    double chave = 0;
    modal.on("F_Titulo_Pagar_Detalhe", [&](ui::Form& f) {
        auto& d = static_cast<TF_Titulo_Pagar_Detalhe&>(f);
        db::Query& t = *d.MainTable;
        EXPECT_EQ(t.state(), db::DataSetState::Insert);
        // The key is already assigned when the detail opens, before any save. It is kept here to
        // find the stored row afterwards.
        chave = t.fieldByName("SEQUENCIAL_TITULO_PAGAR").asFloat();
        EXPECT_EQ(d.DBText1->text().toStdString(), Value(chave).asString());
        EXPECT_TRUE(typeInto(d.DBEdit1, "NF-5150"));
        // Typed with a decimal comma; the stored number is checked below as 2500.75.
        EXPECT_TRUE(typeInto(d.DBEdit7, "2500,75"));
        EXPECT_TRUE(typeInto(d.DBDateEdit2, ui::dateToStr(hoje + 15)));
        EXPECT_TRUE(typeInto(d.DBDateEdit3, ui::dateToStr(hoje + 15)));
        // The supplier's code and name are written straight into the record, without going through
        // a supplier search.
        t.fieldByName("CODIGO_FORNECEDOR").setAsFloat(101);
        t.fieldByName("RAZAO_SOCIAL_FORNECEDOR").setAsString("JOSE CARLOS MENEZES");
        foto(d, "TituloPagarDetalhe");
        // A successful save also closes the detail, so no click on B_Sair follows.
        EXPECT_TRUE(clickButton(&d, "B_Grava"));
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_TRUE(clickButton(lista.get(), "B_Novo"));
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join("|").toStdString();
    // The origin D was not entered by the test: it has to come from the insert itself.
    EXPECT_EQ(valor("SELECT numero_titulo || '/' || codigo_fornecedor || '/' || origem FROM "
                    "zempo_fin.titulo_pagar WHERE sequencial_titulo_pagar = :c",
                    {{"c", chave}})
                  .asString(),
              "NF-5150/101/D");
    // No key is needed in the condition, since the table holds only the payable just stored.
    EXPECT_DOUBLE_EQ(valor("SELECT valor FROM zempo_fin.titulo_pagar").asFloat(), 2500.75);
    // Subtracting Oracle dates gives days, with fractions for a time of day. Truncating today's
    // date makes the typed hoje + 15 come out as exactly 15.
    EXPECT_EQ(
        valor("SELECT data_vencimento - TRUNC(SYSDATE) FROM zempo_fin.titulo_pagar").asInteger(),
        15);
    EXPECT_TRUE(QFileInfo::exists(QString(ZEMPO_BINARY_DIR) +
                                  "/screenshots/payables/TituloPagarDetalhe.png"));
}

TEST_F(DetalheTitulo, ARefusedSaveStaysInEdit) {
    lista = abreLista();
    // Answers the question that B_Sair raises at the end, so the refused record is dropped and the
    // handler can finish.
    messages.answerWhen("Dados alterados", MessageButton::No);
    bool aberta = false;
    db::DataSetState estado = db::DataSetState::Inactive;
    modal.on("F_Titulo_Pagar_Detalhe", [&](ui::Form& f) {
        auto& d = static_cast<TF_Titulo_Pagar_Detalhe&>(f);
        db::Query& t = *d.MainTable;
        EXPECT_TRUE(typeInto(d.DBEdit1, "NF-1"));
        t.fieldByName("CODIGO_FORNECEDOR").setAsFloat(101);
        t.fieldByName("RAZAO_SOCIAL_FORNECEDOR").setAsString("JOSE CARLOS MENEZES");
        // A discount of 5 with no limit date is the one thing wrong with this payable; the number
        // and the supplier are filled in so that the save gets as far as this check.
        EXPECT_TRUE(typeInto(d.AdrockDBCalcEdit4, "5"));
        EXPECT_TRUE(clickButton(&d, "B_Grava"));
        // Visibility and state are read between the refused save and the exit, because after
        // B_Sair they would no longer show what the refusal left behind.
        aberta = d.isVisible();
        estado = t.state();
        EXPECT_TRUE(clickButton(&d, "B_Sair"));
    });
    EXPECT_TRUE(clickButton(lista.get(), "B_Novo"));
    EXPECT_TRUE(aberta);
    EXPECT_EQ(estado, db::DataSetState::Insert);
    EXPECT_EQ(messages.texts(),
              (QStringList{"Foi informado Desconto para este Título mas não foi informado a Data "
                           "Limite do Desconto. Por favor, verifique!",
                           "Dados alterados. Deseja gravar o registro?"}));
    EXPECT_EQ(valor("SELECT COUNT(*) FROM zempo_fin.titulo_pagar").asInteger(), 0);
    // Giving up the new record must also take the list's dataset out of insertion.
    EXPECT_EQ(lista->Q_TituloPagar->state(), db::DataSetState::Browse);
}

TEST_F(DetalheTitulo, SaveWithoutNumberOrSpecies) {
    lista = abreLista();
    messages.answerWhen("Dados alterados", MessageButton::No);
    modal.on("F_Titulo_Pagar_Detalhe", [&](ui::Form& f) {
        auto& d = static_cast<TF_Titulo_Pagar_Detalhe&>(f);
        // Nothing has been entered yet, so this first save stops at the missing number. Each
        // refused save adds one message, which is why the two faults are provoked one after the
        // other.
        EXPECT_TRUE(clickButton(&d, "B_Grava"));
        d.MainTable->fieldByName("NUMERO_TITULO").setAsString("NF-2");
        // The species has to be cleared on purpose: a new payable arrives with one that the save
        // accepts, as ANewPayableIsStored shows by never entering it.
        d.MainTable->fieldByName("CODIGO_ESPECIE").clear();
        EXPECT_TRUE(clickButton(&d, "B_Grava"));
        EXPECT_TRUE(d.isVisible());
        EXPECT_TRUE(clickButton(&d, "B_Sair"));
    });
    EXPECT_TRUE(clickButton(lista.get(), "B_Novo"));
    EXPECT_EQ(messages.texts(),
              (QStringList{"Numero do Titulo Precisa Ser Preenchido !",
                           "Espécie de Título não permitida para o usuário! Por favor, verifique!",
                           "Dados alterados. Deseja gravar o registro?"}));
}

TEST_F(DetalheTitulo, TheCloseQuestionYesNoCancel) {
    insere({.chave = 5, .numero = "NF-ANTIGA"});
    // The three cases share one stored row, so their order matters. Cancel and No must leave the
    // observation null, and only Yes writes it; with Yes first, the later cases would start from
    // NF-NOVA.
    const struct {
        MessageButton resposta;
        bool fecha;
        const char* gravado;
    } casos[] = {{MessageButton::Cancel, false, "-"},
                 {MessageButton::No, true, "-"},
                 {MessageButton::Yes, true, "NF-NOVA"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(ui::buttonName(c.resposta));
        messages.clear();
        messages.answerWhen("Dados alterados", c.resposta);
        bool fechou = false;
        altera(5, [&](TF_Titulo_Pagar_Detalhe& d) {
            EXPECT_EQ(d.MainTable->state(), db::DataSetState::Edit);
            // Altered from the shown list the number is locked; the observation is not.
            EXPECT_TRUE(typeInto(d.edmObservacao, "NF-NOVA"));
            // Moves the focus off the observation, the point at which a data-bound editor normally
            // hands its text to the record, so that the close finds a change to ask about.
            EXPECT_TRUE(test::focusOn(d.DBEdit14));
            EXPECT_TRUE(clickButton(&d, "B_Sair"));
            fechou = !d.isVisible();
            // After Cancel the detail is still open and the list's click cannot return. A second
            // exit answered No closes it without storing the text.
            if (!fechou) {
                messages.answerWhen("Dados alterados", MessageButton::No);
                EXPECT_TRUE(clickButton(&d, "B_Sair"));
            }
        });
        EXPECT_EQ(fechou, c.fecha);
        // Oracle returns null for an observation never written; NVL turns it into the dash used in
        // the table of cases.
        EXPECT_EQ(valor("SELECT NVL(observacao, '-') FROM zempo_fin.titulo_pagar").asString(),
                  c.gravado);
        EXPECT_EQ(lista->Q_TituloPagar->state(), db::DataSetState::Browse);
        // Destroys this list before the next round opens another. The assignment in altera alone
        // would build the new list while the old one still existed.
        lista.reset();
    }
}

TEST_F(DetalheTitulo, TheMinimumTermKeepsTheScreenOpen) {
    // Due in two days, against a minimum term that the next statement sets to 5 for company 1.
    insere({.chave = 5, .diasVencimento = 2});
    executa("UPDATE zempo_fin.parametros SET dias_minimo_vencimento = 5 WHERE codigo_empresa = 1");
    int tentativas = 0;
    altera(5, [&](TF_Titulo_Pagar_Detalhe& d) {
        // Leaving the first tab beforehand makes the jump back to it visible when the close is
        // refused.
        d.PageControl1->setActivePage(d.TabSheet3);
        EXPECT_TRUE(clickButton(&d, "B_Sair"));
        // Proves that the handler ran. If the detail never opened, the expectations in here would
        // be skipped without a failure.
        ++tentativas;
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.PageControl1->activePage(), d.TabSheet1);
        // Altered from the shown list the due dates are locked: the focus cannot go there.
        EXPECT_FALSE(d.DBDateEdit2->isEnabled());
        // Lowers the minimum while the detail stays open; the next exit must then go through
        // without adding a second message.
        executa("UPDATE zempo_fin.parametros SET dias_minimo_vencimento = 3");
        EXPECT_TRUE(clickButton(&d, "B_Sair"));
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(tentativas, 1);
    EXPECT_EQ(messages.texts(), QStringList{"O prazo de vencimento deve ser maior que 5 dias!"});
}

TEST_F(DetalheTitulo, AnApprovedPayableOfALockedCompanyIsAViewInBrowse) {
    // The approval is stored in two places, the state on the payable and a row of type A in the
    // approval table.
    insere({.chave = 5, .situacaoAprovacao = "A"});
    executa(
        "INSERT INTO zempo_fin.titulo_pagar_aprovacao (id_titulo_pagar_aprovacao, "
        "sequencial_titulo_pagar, tipo, usuario, data) VALUES (1, 5, 'A', 'ZEMPO', SYSDATE)");
    bool visao = false;
    altera(5, [&](TF_Titulo_Pagar_Detalhe& d) {
        // Starts as false outside, so the later check also fails if the handler was never called.
        visao = !d.AtivaOuDesativa;
        EXPECT_EQ(d.MainTable->state(), db::DataSetState::Browse);
        // The result of typing is ignored because a view may refuse the text. What counts is that
        // the dataset does not slip into editing.
        typeInto(d.DBEdit1, "NF-MUDOU");
        EXPECT_EQ(d.MainTable->state(), db::DataSetState::Browse);
        d.PageControl1->setActivePage(d.TabSheet3);
        EXPECT_TRUE(clickButton(&d, "B_Sair"));
    });
    EXPECT_TRUE(visao);
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_EQ(valor("SELECT numero_titulo FROM zempo_fin.titulo_pagar").asString(), "NF-1");
    // In a company that allows it, the same payable is altered.
    executa("UPDATE zempo_fin.titulo_pagar SET codigo_empresa = 2");
    // The approval row is still there and only the company has changed, so the company alone
    // decides between a view and an edit.
    altera(5, [&](TF_Titulo_Pagar_Detalhe& d) {
        EXPECT_TRUE(d.AtivaOuDesativa);
        EXPECT_EQ(d.MainTable->state(), db::DataSetState::Edit);
        EXPECT_TRUE(clickButton(&d, "B_Sair"));
    });
}

// Looking changes nothing: a settled payable, in the national currency or not, altered from the
// list, every tab it shows clicked in turn and the screen closed, asks no question and leaves
// its stored row as it was. (An open payable's instruction tab stores the amount its
// instructions do not cover yet: that tab writes on purpose.)
TEST_F(DetalheTitulo, VisitingEveryTabLeavesThePayableUnchanged) {
    // Without a screen of this size the test ends here and passes with nothing checked.
    if (!test::onScreen({1024, 768})) return;
    executa(
        "INSERT INTO zempo_fin.cotacao_indice (codigo_indice, data, valor) VALUES (2, "
        "TRUNC(SYSDATE) - 2, 5.4)");
    // Rows from earlier rounds stay in the table, so each case needs its own key.
    const struct {
        const char* nome;
        Titulo titulo;
    } casos[] = {
        {"settled, due before today", {.chave = 3, .diasVencimento = -20, .liquidado = true}},
        {"settled, due after today", {.chave = 4, .diasVencimento = 5, .liquidado = true}},
        {"settled, in dollars", {.chave = 9, .indice = 2, .liquidado = true}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        insere(c.titulo);
        // Taken before the list and the detail open, so a write made by either of them is caught.
        const std::vector<std::string> antes = linhaArmazenada(c.titulo.chave);
        messages.clear();
        QStringList visitadas;
        altera(c.titulo.chave, [&](TF_Titulo_Pagar_Detalhe& d) {
            // The record is in edit throughout, so an assignment made by a tab while it is being
            // shown could reach the stored row on closing.
            EXPECT_EQ(d.MainTable->state(), db::DataSetState::Edit);
            QTabBar* abas = d.PageControl1->tabBar();
            for (int i = 0; i < abas->count(); ++i) {
                // Hidden and disabled tabs are passed over, since a user could not click them
                // either.
                if (!abas->isTabVisible(i) || !abas->isTabEnabled(i)) continue;
                abas->setCurrentIndex(i);  // as a click on the tab
                visitadas << abas->tabText(i);
            }
            // Nothing open: the history shows no quotation of today.
            EXPECT_DOUBLE_EQ(d.MainTable->fieldByName("COTACAO_HOJE").asFloat(), 0);
            abas->setCurrentIndex(d.TabSheet3->pageIndex());
            // Lets the interface finish its pending work before the picture is taken.
            test::settle();
            foto(d, QString("TituloPagarDetalheHistorico%1_1024x768").arg(c.titulo.chave));
            EXPECT_TRUE(clickButton(&d, "B_Sair"));
            EXPECT_FALSE(d.isVisible());
        });
        // Guards against a loop that visited too little: without the history tab, finding the row
        // unchanged would prove nothing about it.
        EXPECT_TRUE(visitadas.contains("Histórico Pagamento")) << visitadas.join("|").toStdString();
        EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join("|").toStdString();
        const std::vector<std::string> depois = linhaArmazenada(c.titulo.chave);
        // Stops here on a different column count, because the loop below indexes both vectors by
        // the size of the first.
        ASSERT_EQ(depois.size(), antes.size());
        for (size_t i = 0; i < antes.size(); ++i) EXPECT_EQ(depois[i], antes[i]);
        lista.reset();
    }
}

// Exercises ValorLiquidoAtual without database or screen. Each case starts from a value of 1000
// and changes only the inputs it names, with today passed in, so the weekday cases do not depend
// on the day the test runs.
TEST(ValorLiquido, AsATable) {
    // 2024-06-10 is a Monday; 2024-06-11 a Tuesday.
    const double segunda = db::toDayNumber(2024, 6, 10);
    // Dates are day numbers, so adding or subtracting 1 moves by one calendar day.
    const double terca = segunda + 1;
    const double sabado = segunda - 2, domingo = segunda - 1;
    auto base = [] {
        DadosValorLiquido d;
        d.valor = 1000;
        return d;
    };
    const struct Caso {
        const char* nome;
        std::function<void(DadosValorLiquido&)> prepara;
        double hoje;
        double esperado;
    } casos[] = {
        {"settled", [](DadosValorLiquido& d) { d.baixado = true; }, terca, 0},
        {"no due date: never late",
         [](DadosValorLiquido& d) {
             d.multa = 20;
             d.moraDiaria = 1;
         },
         terca, 1000},
        {"late: fine and daily interest",
         [&](DadosValorLiquido& d) {
             // Three days late: the fine is charged once and the interest per day, 1000 + 20 + 3 *
             // 1.5 = 1024.5.
             d.vencimentoOriginal = terca - 3;
             d.multa = 20;
             d.moraDiaria = 1.5;
         },
         terca, 1000 + 20 + 4.5},
        {"Saturday's due date on Monday is not late",
         [&](DadosValorLiquido& d) {
             d.vencimentoOriginal = sabado;
             d.multa = 20;
         },
         segunda, 1000},
        {"Sunday's due date on Monday is not late",
         [&](DadosValorLiquido& d) {
             d.vencimentoOriginal = domingo;
             d.multa = 20;
         },
         segunda, 1000},
        {"Saturday's due date on Tuesday is late from the stored date",
         [&](DadosValorLiquido& d) {
             // The weekend's tolerance does not shift the due date. Saturday to Tuesday counts
             // three days, giving 1006; counting from Monday would give 1002.
             d.vencimentoOriginal = sabado;
             d.moraDiaria = 2;
         },
         terca, 1000 + 3 * 2},
        {"interest amount and slip fee",
         [](DadosValorLiquido& d) {
             // Neither amount depends on being late: no due date is set, and both are still added.
             d.valorJuros = 12;
             d.taxaBoleto = 3.5;
         },
         terca, 1015.5},
        {"percentage discount of the value, not of the rebated base",
         [&](DadosValorLiquido& d) {
             // The rebate leaves 900, and 10 percent of the full 1000 takes off another 100,
             // giving 800. Ten percent of the rebated 900 would give 810. The discount date is
             // today, which still qualifies.
             d.abatimento = 100;
             d.desconto = 10;
             d.descontoPercentual = true;
             d.dataDesconto = terca;
         },
         terca, 900 - 100},
        {"discount date passed",
         [&](DadosValorLiquido& d) {
             d.desconto = 50;
             d.dataDesconto = terca - 1;
         },
         terca, 1000},
        {"daily discount to the stored due date",
         [&](DadosValorLiquido& d) {
             // Four days remain until the due date at 2 a day, so 8 is taken off.
             d.vencimentoOriginal = terca + 4;
             d.descontoDiario = 2;
         },
         terca, 992},
        {"both discounts without rebate",
         [&](DadosValorLiquido& d) {
             // Without a rebate the two discounts add up: 30 fixed and 4 * 2 daily leave 962.
             d.vencimentoOriginal = terca + 4;
             d.descontoDiario = 2;
             d.desconto = 30;
             d.dataDesconto = terca + 1;
         },
         terca, 1000 - 30 - 8},
        {"with a rebate only the fixed discount",
         [&](DadosValorLiquido& d) {
             // The rebate makes the discounts exclusive: 900 - 30 = 870, and the 8 of the daily
             // discount is not taken. The next case drops the fixed one, and the daily discount
             // applies again, giving 892.
             d.abatimento = 100;
             d.vencimentoOriginal = terca + 4;
             d.descontoDiario = 2;
             d.desconto = 30;
             d.dataDesconto = terca + 1;
         },
         terca, 900 - 30},
        {"with a rebate and no fixed discount the daily one",
         [&](DadosValorLiquido& d) {
             d.abatimento = 100;
             d.vencimentoOriginal = terca + 4;
             d.descontoDiario = 2;
         },
         terca, 900 - 8},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        DadosValorLiquido d = base();
        c.prepara(d);
        EXPECT_DOUBLE_EQ(ValorLiquidoAtual(d, c.hoje), c.esperado);
    }
}

// Ordinary payments without an instruction count, reversal entries subtract, invoice payments
// and reversed payments count (the filter applies to ordinary payments only).
TEST_F(DetalheTitulo, PaidOutsideInstructions) {
    insere({.chave = 5, .valor = 1000});
    for (const char* sql : {
             "INSERT INTO zempo_fin.pagamento_titulo (sequencial_pagamento_titulo, "
             "sequencial_titulo_pagar, data, valor_bruto, valor_liquido) VALUES (1, 5, SYSDATE, "
             "300, 300)",
             "INSERT INTO zempo_fin.pagamento_titulo (sequencial_pagamento_titulo, "
             "sequencial_titulo_pagar, data, valor_bruto, valor_liquido, "
             "id_titulo_pagar_modalidade) "
             "VALUES (2, 5, SYSDATE, 200, 200, 9)",
             "INSERT INTO zempo_fin.pagamento_fatura (id_pagamento_fatura, "
             "sequencial_titulo_pagar, "
             "data, valor_bruto, valor_liquido) VALUES (1, 5, SYSDATE, 50, 50)",
             "INSERT INTO zempo_fin.estorno_pagamento (id_estorno_pagamento, "
             "id_movimento_estornado, "
             "id_movimento_gerado, data) VALUES (1, 11, 12, SYSDATE)",
             "INSERT INTO zempo_fin.estorno_pagamento_titulo (id_estorno_pagamento, "
             "sequencial_titulo_pagar, valor_bruto, valor_liquido) VALUES (1, 5, 100, 100)",
         })
        executa(sql);
    // Neither a sum nor a row count starts at a value the test expects, so a handler that never
    // ran is noticed.
    double semModalidade = -1;
    int linhasCompletas = -1;
    altera(5, [&](TF_Titulo_Pagar_Detalhe& d) {
        // Counted before the sum is asked for, because that call leaves its filter in the query's
        // text, as the next check shows, and the payment of 200 would then be missing.
        linhasCompletas = d.Q_Baixa->recordCount();
        semModalidade = d.ValorBaixadoSemModalidade();
        EXPECT_NE(
            d.Q_Baixa->sql().text().find("AND pagamento_titulo.id_titulo_pagar_modalidade is null"),
            std::string::npos);
        EXPECT_TRUE(clickButton(&d, "B_Sair"));
    });
    // Two ordinary payments, one invoice payment, and the reversal, which gives two rows: the
    // reversed payment and the entry that cancels it.
    EXPECT_EQ(linhasCompletas, 5);
    // The 200 tied to instruction 9 is left out and the reversal's two rows cancel out, so 350
    // remains.
    EXPECT_DOUBLE_EQ(semModalidade, 300 + 50 + 100 - 100);
}

TEST_F(DetalheTitulo, TheReloadShowsTheStoredPayableWithoutWritingIt) {
    insere({.chave = 5, .valor = 1000, .numero = "NF-1"});
    std::string numero, valorTela;
    // Both start as true, so the checks for false can only pass if the handler has read them.
    bool pendente = true, modificado = true;
    altera(5, [&](TF_Titulo_Pagar_Detalhe& d) {
        // An occurrence changed the payable in the database.
        executa(
            "UPDATE zempo_fin.titulo_pagar SET numero_titulo = 'NF-1A', abatimento = 150 "
            "WHERE sequencial_titulo_pagar = 5");
        d.RecarregaTituloAposOcorrencia();
        numero = d.MainTable->fieldByName("NUMERO_TITULO").asString();
        valorTela = d.MainTable->fieldByName("ABATIMENTO").asString();
        // Values fetched by the reload must not count as the user's changes, or the exit below
        // would ask whether to save them.
        pendente = d.MainTable->updatesPending();
        modificado = d.MainTable->modified();
        // The lock on the number has to survive the reload.
        EXPECT_FALSE(d.DBEdit1->isEnabled());
        EXPECT_TRUE(clickButton(&d, "B_Sair"));
    });
    EXPECT_EQ(numero, "NF-1A");
    EXPECT_EQ(valorTela, "150");
    EXPECT_FALSE(pendente);
    EXPECT_FALSE(modificado);
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_EQ(valor("SELECT COUNT(*) FROM zempo.clausula_in").asInteger(), 0);
}

TEST_F(DetalheTitulo, TheNetValueIsWrittenOnlyWhileEditing) {
    // Three days back is late on whichever weekday the test runs. Only a weekend due date seen on
    // Monday is tolerated, and three days before a Monday is a Friday.
    insere({.chave = 5, .diasVencimento = -3, .valor = 1000});
    executa(
        "UPDATE zempo_fin.titulo_pagar SET multa = 20, data_vencimento_original = "
        "TRUNC(SYSDATE) - 3");
    altera(5, [&](TF_Titulo_Pagar_Detalhe& d) {
        d.Calcula_Valor_Liquido();
        // Only the fine of 20 is added, since no daily interest is set; both fields receive the
        // same result.
        EXPECT_DOUBLE_EQ(d.MainTable->fieldByName("VALOR_LIQUIDO").asFloat(), 1020);
        EXPECT_DOUBLE_EQ(d.MainTable->fieldByName("VALOR_ATUALIZADO").asFloat(), 1020);
        // Cancelling takes the record out of edit, so the second calculation runs on a dataset
        // that is only being browsed and must not reopen it for editing.
        d.MainTable->cancel();
        d.MainTable->fieldByName("VALOR_LIQUIDO").value();
        d.Calcula_Valor_Liquido();
        EXPECT_EQ(d.MainTable->state(), db::DataSetState::Browse);
        EXPECT_TRUE(clickButton(&d, "B_Sair"));
    });
}

TEST_F(DetalheTitulo, NewOnTheDetailNeedsTheInsertRight) {
    insere({.chave = 5});
    // The right is withdrawn both in the stored permissions and in the session already open.
    executa("UPDATE zempo.direito_usuario SET no_insert = 1");
    session->setRights(Value(1), Value(0), Value(0));
    altera(5, [&](TF_Titulo_Pagar_Detalhe& d) {
        // Calls the click handler directly, so the refusal has to come from the handler and not
        // from a disabled button.
        d.B_NovoClick(d.B_Novo);
        // The refused insertion must leave the user on the same payable, still in edit.
        EXPECT_EQ(d.MainTable->state(), db::DataSetState::Edit);
        EXPECT_TRUE(clickButton(&d, "B_Sair"));
    });
    EXPECT_EQ(messages.texts(), QStringList{"Usuário sem permissão para incluir registros."});
    EXPECT_EQ(valor("SELECT COUNT(*) FROM zempo_fin.titulo_pagar").asInteger(), 1);
}

}  // namespace
}  // namespace zempo::titulos_test
