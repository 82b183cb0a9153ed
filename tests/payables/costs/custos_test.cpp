// The cost rows of a payable through its detail: the save checks as a table (chart unified or
// not, the account's number of cost objects, "METODO_C"), the minimum term, the entry-invoice
// lock, the compulsory total, the proposed amounts and the delete warnings, each payable's own
// totals on the tab, the permission check of the buttons, and the invoice's cost rows written
// with the payable's save (and not at all when that save fails).
#include <gtest/gtest.h>

#include "payables/GerarParcelasContasPagar.h"
#include "payables/rules/RegrasCustoTituloPagar.h"
#include "platform/db/error.h"
#include "platform/db/query.h"
#include "platform/ui/messages.h"
#include "platform/ui/pages.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/widgets.h"
#include "tests/payables/costs/custos_fixture.h"

namespace zempo::titulos_test {
namespace {

using db::Value;
using test::clickButton;
using ui::MessageButton;

// Drives one cost row through the real list, detail and dialog, so a table case only states its
// inputs and the messages it expects. Amounts are not a parameter: the dialog types 400 for each
// row added here.
class Custos : public CustosTest {
protected:
    using Saida = std::function<void(TF_Titulo_Pagar_Detalhe&)>;
    // Adds one row through the dialog: commitment, then (under the unified chart) the account
    // look-up as the commitment's exit runs it, then the cost object when one is given, then
    // "&Grava"; a refused row is dropped on leaving. Then the detail is left ("&Sair", or sai
    // when given). Returns the messages shown.
    QStringList adiciona(int chave, Value empenho, Value objeto, bool unificado,
                         double* proposto = nullptr, const Saida& sai = nullptr) {
        // Cleared first so that the returned list holds nothing from an earlier case or from the
        // test's own preparation.
        messages.clear();
        // The handler must be in place before altera runs, because the dialog opens modally inside
        // the click on b_adiciona further down. It captures locals by reference, which works as
        // that click happens before adiciona returns.
        modal.on("F_Titulo_Pagar_Detalhe_Custo", [&](ui::Form& f) {
            auto& c = static_cast<TF_Titulo_Pagar_Detalhe_Custo&>(f);
            db::Query& q = *c.MainTable;
            // Read before a field is touched; the 400 typed below would otherwise hide the amount
            // the dialog proposed.
            if (proposto) *proposto = q.fieldByName("VALOR").asFloat();
            q.fieldByName("CODIGO_EMPENHO").setValue(empenho);
            // Setting the field directly does not go through the edit, so the look-up is called by
            // hand. It comes before the cost object because it can fill that field in itself:
            // commitment 500 without an object ends up with 70.
            if (unificado) c.verifica_conta_contabil(empenho);
            // A Null object leaves the field untouched instead of clearing it, so an object the
            // look-up filled in survives until the save.
            if (!objeto.isNull()) q.fieldByName("CODIGO_OBJETO_CUSTO").setValue(objeto);
            q.fieldByName("VALOR").setAsFloat(400);
            clickButton(&c, "B_Grava");
            // A refused row keeps the modal dialog open, and control would not come back to the
            // detail without this.
            saiDoCusto(c);
        });
        altera(chave, [&](TF_Titulo_Pagar_Detalhe& d) {
            d.PageControl1->setActivePage(d.TabSheet2);
            EXPECT_TRUE(clickButton(&d, "b_adiciona"));
            // A caller passes sai when a plain exit would be refused, as in the minimum-term test,
            // where the detail closes only after a setting changes.
            if (sai)
                sai(d);
            else
                clickButton(&d, "B_Sair");
        });
        QStringList t = messages.texts();
        // Leaving a refused row raises this question, which says nothing about why the save
        // refused. It is filtered here so that callers can compare the list exactly; the same
        // question asked by the detail would be hidden too.
        t.removeAll("Dados alterados. Deseja gravar o registro?");
        return t;
    }
};

// The cases share payable 5 and run in order, but each one rewrites the two settings and empties
// the cost rows, so a case can be added or moved without affecting the others.
TEST_F(Custos, SaveChecksAsATable) {
    insere({.chave = 5});
    struct Caso {
        const char* nome;
        // Used twice: written to the configuration, and passed to adiciona so that the account
        // look-up runs. The two have to agree for the dialog to be in a realistic state.
        bool unificado;
        bool metodoC;
        int empenho;
        // Null means the object is not typed, which differs from typing one that is refused.
        Value objeto;
        const char* mensagem;  // "" when the row is stored
        // Read only when the row is stored. It differs from objeto in two cases: 500 is given none
        // and stores 70, its account's only object, while 610 is given 74 and stores none.
        Value objetoGravado = Value();
    };
    // Each refused pair is chosen to fail at one particular check. Commitment 503 is listed only
    // with object 73, which the user may not use, so the commitment itself is refused; under
    // METODO_C the same pair gets past that and fails on the object. With 500, object 73 is listed
    // but not the user's, whereas 71 is the user's but not listed. Commitment 501 with 70 is
    // listed and permitted, which leaves its group as the reason.
    const Caso casos[] = {
        {"a permitted pair", false, false, 500, Value(70), "", Value(70)},
        {"a commitment the user has no object for", false, false, 503, Value(73),
         "Empenho Inexistente ou não permitido para o usuário!"},
        {"the same under METODO_C reaches the object check", false, true, 503, Value(73),
         "Objeto Custo não cadastrado ou não permitido para o usuário!"},
        {"an object not the user's", false, false, 500, Value(73),
         "Objeto Custo Inexistente ou não permitido para o usuário!"},
        {"a pair the company does not list, under METODO_C", false, true, 500, Value(71),
         "Empenho não cadastrado ou não permitido para o objeto de custo!"},
        {"no cost object (object 0 is not listed)", false, false, 500, Value(),
         "Empenho não cadastrado ou não permitido para o objeto de custo!"},
        {"a commitment of a group neither D nor I", false, false, 501, Value(70),
         "O empenho deve pertencer a um grupo de empenho do tipo 'Despesas' ou 'Não "
         "Operacionais' !"},
        {"unified: the account's only object is filled in", true, false, 500, Value(), "",
         Value(70)},
        {"unified, two objects: one not configured", true, false, 600, Value(74),
         "Objeto Custo não permitido para o usuário ou Objeto de Custo não configurado para a "
         "conta, verifique no Plano de Contas Unificado, aba Objeto Custo!"},
        {"unified, two objects, METODO_C: the pair check refuses", true, true, 600, Value(74),
         "Conta Contábil não cadastrada ou não permitida para o objeto de custo!"},
        {"unified, two objects: none named", true, false, 600, Value(),
         "Conta Contábil não cadastrada ou não permitida para o objeto de custo!"},
        {"unified, two objects: a configured one", true, false, 600, Value(71), "", Value(71)},
        {"unified, no objects: the counts do not matter and the object is cleared", true, false,
         610, Value(74), "", Value()},
        {"unified: a grouping account", true, false, 620, Value(),
         "Conta Contábil inválida ou não visível no Módulo Financeiro! É necessário "
         "configurá-la no cadastro de Plano de Contas! "},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        executa("DELETE FROM zempo_fin.custo_titulo_pagar");
        // Both settings are written for each case, with NULL when METODO_C is off, so no case
        // inherits the mode of the one before.
        executa(
            "UPDATE zempo.config_zempo SET plano_contas_unificado = :u, calculo_faturamento "
            "= :m",
            {{"u", c.unificado ? 1 : 0}, {"m", c.metodoC ? Value("METODO_C") : Value()}});
        const QStringList textos = adiciona(5, Value(c.empenho), c.objeto, c.unificado);
        // An empty string has its terminator as first character, so this is the test for "the row
        // must be stored".
        if (*c.mensagem == 0) {
            EXPECT_TRUE(textos.isEmpty()) << textos.join("|").toStdString();
            EXPECT_EQ(contaCustos(5), 1);
            // Compared as text so that an expected Null and a NULL column count as equal. The
            // query names no payable: it relies on the table having been emptied and on the count
            // of 1 just checked.
            EXPECT_EQ(
                valor("SELECT codigo_objeto_custo FROM zempo_fin.custo_titulo_pagar").asString(),
                c.objetoGravado.asString());
        } else {
            // The whole list is compared, so a second message after the refusal fails the case as
            // well.
            EXPECT_EQ(textos, QStringList{QString::fromUtf8(c.mensagem)});
            EXPECT_EQ(contaCustos(5), 0);
        }
    }
}

// Due in 4 days and issued 1 day ago gives a term of 4 - (-1) = 5 days. That meets a minimum of 3
// and misses 8 and 10, which is what the cases turn on.
TEST_F(Custos, MinimumTermAsATable) {
    // Five days from emission to due date; the company asks for ten.
    insere({.chave = 5, .diasVencimento = 4, .diasEmissao = -1});
    // Kept as one statement because it runs with 10 at the start of a case and with 0 while the
    // detail is being left.
    const char* const minimoEmpresa =
        "UPDATE zempo_fin.parametros SET dias_minimo_vencimento = :d WHERE codigo_empresa = 1";
    // Expected in all four cases, always with 10: the closing check uses the company's minimum
    // even where the commitment has its own.
    const QString fechamento =
        QString::fromUtf8("O prazo de vencimento deve ser maior que 10 dias!");
    // The detail's close checks the term of the payable itself (the company's minimum, as the
    // payable has no pending change): it stays open until the company asks for less.
    const Saida sai = [&](TF_Titulo_Pagar_Detalhe& d) {
        // The result of this click is not checked because the exit is meant to be refused; the
        // visible form on the next line is the proof.
        clickButton(&d, "B_Sair");
        EXPECT_TRUE(d.isVisible());
        // A minimum of 0 lets the modal detail close. Without it the second exit would be refused
        // too and the case could not end.
        executa(minimoEmpresa, {{"d", 0}});
        EXPECT_TRUE(clickButton(&d, "B_Sair"));
    };
    struct Caso {
        const char* nome;
        Value porEmpenho;  // parametros_empenho of commitment 500; Null: no row
        const char* mensagem;
    };
    // The commitment's own minimum replaces the company's 10 when a row exists: 0 disables the
    // check, 3 is met by the 5 days, 8 is not. With no row the 10 applies and refuses.
    const Caso casos[] = {
        {"no commitment row keeps the company's minimum", Value(),
         "O prazo de vencimento deve ser maior que 10 dias!"},
        {"0 switches the check off", Value(0), ""},
        {"a shorter minimum that is met", Value(3), ""},
        {"a minimum that is not met", Value(8), "O prazo de vencimento deve ser maior que 8 dias!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        executa("DELETE FROM zempo_fin.custo_titulo_pagar");
        executa("DELETE FROM zempo_fin.parametros_empenho");
        // Needed in each pass, since leaving the detail in the previous case set the minimum to 0.
        executa(minimoEmpresa, {{"d", 10}});
        if (!c.porEmpenho.isNull())
            executa(
                "INSERT INTO zempo_fin.parametros_empenho (id_parametro_empenho, "
                "id_parametro, codigo_empenho, dias_minimo_vencimento) VALUES (1, 1, 500, :d)",
                {{"d", c.porEmpenho}});
        // Commitment 500 with object 70 is a permitted pair, so the term is the one thing left
        // that can refuse the row.
        const QStringList textos = adiciona(5, Value(500), Value(70), false, nullptr, sai);
        if (*c.mensagem == 0) {
            // The closing message appears even though the row was stored, because it concerns the
            // payable and not the row.
            EXPECT_EQ(textos, QStringList{fechamento});
            EXPECT_EQ(contaCustos(5), 1);
        } else {
            // Order matters: the dialog refuses first, the detail's exit afterwards. In the case
            // without a commitment row the two texts are identical, so the same message is
            // expected twice.
            EXPECT_EQ(textos, (QStringList{QString::fromUtf8(c.mensagem), fechamento}));
            EXPECT_EQ(contaCustos(5), 0);
        }
    }
}

// Adding, changing and deleting are tried in turn on the same stored row of payable 5, which is
// linked to invoice 900. The steps build on each other, so the row has to survive each refusal.
TEST_F(Custos, RowsOfAnEntryInvoiceAreLocked) {
    insere({.chave = 5, .origem = "M"});
    executa("UPDATE zempo_fin.titulo_pagar SET sequencial_nota_entrada = 900");
    executa(
        "INSERT INTO zempo_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, "
        "nota_entrada, valor_total, origem, data_entrada) VALUES (900, 1, 4711, 1000, 'M', "
        "TRUNC(SYSDATE) - 2)");
    // The date is set before the invoice's entry, ten days ago against two, so that the invoice
    // falls in the period this setting covers.
    executa("UPDATE zempo.config_zempo SET data_sistema_custo_ne = TRUNC(SYSDATE) - 10");
    custo(1, 5, 500, Value(70), 1000, "N");
    // Pairs that pass every other check, so that the invoice's lock is what refuses.
    executa(
        "INSERT INTO zempo_ger.empenho_conta (codigo_empenho, codigo_objeto_custo, "
        "codigo_empresa) VALUES (503, 70, 1)");
    executa(
        "INSERT INTO zempo_ger.empenho_conta (codigo_empenho, codigo_objeto_custo, "
        "codigo_empresa) VALUES (500, 71, 1)");
    const QString lock = QString::fromUtf8(
        "Operação não permitida ! Para ajustar a Distribuição Financeira de Títulos originados "
        "de Notas de Entrada, é necessário ajustar a Distribuição Financeira da Nota!");
    // Adding is refused.
    EXPECT_EQ(adiciona(5, Value(500), Value(70), false), QStringList{lock});
    // Still 1, the row inserted directly above; the refused one added nothing.
    EXPECT_EQ(contaCustos(5), 1);
    // The amount of the row may change, its commitment or object may not.
    struct Caso {
        const char* nome;
        const char* campo;
        Value valor;
        bool grava;
    };
    // One field is changed per case and the others stay as stored, so a refusal can be traced to
    // that field. The amount goes first and leaves 900 behind; the two refused cases then start
    // from the unchanged pair 500/70.
    const Caso casos[] = {
        {"the amount", "VALOR", Value(900), true},
        {"the commitment", "CODIGO_EMPENHO", Value(503), false},
        {"the cost object", "CODIGO_OBJETO_CUSTO", Value(71), false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        messages.clear();
        modal.on("F_Titulo_Pagar_Detalhe_Custo", [&](ui::Form& f) {
            auto& dlg = static_cast<TF_Titulo_Pagar_Detalhe_Custo&>(f);
            dlg.MainTable->fieldByName(c.campo).setValue(c.valor);
            clickButton(&dlg, "B_Grava");
            // Checked before saiDoCusto, which closes a refused dialog and would make the two
            // outcomes look alike.
            EXPECT_EQ(dlg.isVisible(), !c.grava);
            saiDoCusto(dlg);
        });
        altera(5, [&](TF_Titulo_Pagar_Detalhe& d) {
            d.PageControl1->setActivePage(d.TabSheet2);
            EXPECT_TRUE(clickButton(&d, "b_modifica"));
            clickButton(&d, "B_Sair");
        });
        if (c.grava) {
            EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join("|").toStdString();
            EXPECT_DOUBLE_EQ(somaCustos(5), 900);
        } else {
            // Only the first message is compared, since dropping the refused row then asks about
            // unsaved data. value(0) gives an empty string for an empty list, so a missing refusal
            // fails the comparison instead of aborting.
            EXPECT_EQ(messages.texts().value(0), lock);
            // Both columns are read together: a change that slipped through would show as 503/70
            // or 500/71.
            EXPECT_EQ(valor("SELECT codigo_empenho || '/' || codigo_objeto_custo FROM "
                            "zempo_fin.custo_titulo_pagar")
                          .asString(),
                      "500/70");
        }
    }
    // Deleting is refused.
    messages.clear();
    // Answered Yes so that the row can only survive because of the lock, not because the clerk
    // declined.
    messages.answerWhen("Deseja excluir", MessageButton::Yes);
    altera(5, [&](TF_Titulo_Pagar_Detalhe& d) {
        d.PageControl1->setActivePage(d.TabSheet2);
        EXPECT_TRUE(clickButton(&d, "b_exclui"));
        clickButton(&d, "B_Sair");
    });
    EXPECT_TRUE(messages.texts().contains(lock)) << messages.texts().join("|").toStdString();
    EXPECT_EQ(contaCustos(5), 1);
}

// Calls Verifica_Rateio directly on a detail that is never shown, so the test has to set the
// table, the view flag and the counter that opening the form would otherwise involve.
TEST_F(Custos, CompulsoryTotalAsATable) {
    executa(
        "UPDATE zempo_fin.especie_titulo SET obrigatorio_rateio_custo_pagar = 1 WHERE "
        "codigo_especie = 'DUP'");
    struct Caso {
        const char* nome;
        int especie;
        std::vector<double> linhas;
        bool ativa;
        const char* mensagem;  // "" when it matches
    };
    // Totals are compared to the cent: 60 + 40.004 = 100.004 counts as 100,00 and passes, while 60
    // + 39.99 = 99,99 does not. The last two cases have rows worth 10 against 100 and pass only
    // because the check does not apply.
    const Caso casos[] = {
        {"equal to the cent", 1, {60, 40.004}, true, ""},
        {"a cent short",
         1,
         {60, 39.99},
         true,
         "O total do rateio custo ( 99,99 ) não confere com o \r\nvalor do título ( 100,00 ) !"},
        {"no rows",
         1,
         {},
         true,
         "O total do rateio custo ( 0,00 ) não confere com o \r\nvalor do título ( 100,00 ) !"},
        {"a species that does not ask for it", 2, {10}, true, ""},
        {"a view is not checked", 1, {10}, false, ""},
    };
    int chave = 10;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Payables of earlier cases stay in the table, so key and number must be new each time.
        ++chave;
        insere({.chave = chave,
                .valor = 100,
                .numero = "NF-" + std::to_string(chave),
                .especie = c.especie});
        // Row ids come from the key, for example 111 and 112 for payable 11 and 121 and 122 for
        // payable 12, so they cannot clash between cases.
        int id = chave * 10;
        for (double v : c.linhas) custo(++id, chave, 500, Value(70), v);
        // Opened after the inserts, so that the list's query includes this case's payable.
        lista = abreLista();
        abreNaChave(*lista, chave);
        messages.clear();
        TF_Titulo_Pagar_Detalhe& d = *lista->F_Titulo_Pagar_Detalhe;
        d.MainTable = lista->Q_TituloPagar;
        d.AtivaOuDesativa = c.ativa;
        // 77 is an arbitrary marker: a failed check must reset the counter to 0, a passed one must
        // leave it alone. Starting from 0 would not tell the two apart.
        d.F_GerarParcelasContasPagar->v_new_sequencial = 77;
        const bool confere = d.Verifica_Rateio();
        EXPECT_EQ(confere, *c.mensagem == 0);
        if (*c.mensagem == 0) {
            EXPECT_TRUE(messages.texts().isEmpty());
            EXPECT_EQ(d.F_GerarParcelasContasPagar->v_new_sequencial, 77);
        } else {
            EXPECT_EQ(messages.texts(), QStringList{QString::fromUtf8(c.mensagem)});
            EXPECT_EQ(d.F_GerarParcelasContasPagar->v_new_sequencial, 0);
            EXPECT_TRUE(d.MainTable->isEditing());
        }
        // A failed check leaves the payable in edit mode; this drops that edit before the next
        // case replaces the list.
        d.MainTable->cancel();
    }
}

// The steps form one sequence on a payable of 1000: two rows are added, both are deleted, then
// three are inserted directly. Reordering them changes the expected numbers.
TEST_F(Custos, ProposalsAndDeleteWarnings) {
    insere({.chave = 5, .valor = 1000});
    double proposto = 0;
    EXPECT_TRUE(adiciona(5, Value(500), Value(70), false, &proposto).isEmpty());
    EXPECT_DOUBLE_EQ(proposto, 1000);  // no rows: the whole value
    EXPECT_TRUE(adiciona(5, Value(500), Value(70), false, &proposto).isEmpty());
    EXPECT_DOUBLE_EQ(proposto, 600);  // the rest after the stored 400
    // The rows hold the typed 400 each, not the proposed 1000 and 600, hence 800.
    EXPECT_DOUBLE_EQ(somaCustos(5), 800);

    // Deleting one of two rows leaves 600 to distribute; the last leaves the whole value.
    struct Caso {
        const char* nome;
        const char* aviso;
        const char* aDistribuir;  // the tab's "A Distribuir" afterwards
    };
    // From 800 distributed, deleting one row leaves 400, so 1000 - 400 = 600 is missing; deleting
    // the other leaves the full 1000. The warning shows the plain number, the label the formatted
    // amount.
    const Caso casos[] = {
        {"a row of two", "Atenção! Faltam 600 a serem distribuídos na apuração dos custos!!!",
         "600,00"},
        {"the last row", "Atenção! Faltam 1000 a serem distribuídos na apuração dos custos!!!",
         "1.000,00"},
    };
    // Nothing is reset between the cases: the second deletes the row the first left.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        messages.clear();
        messages.answerWhen("Deseja excluir", MessageButton::Yes);
        altera(5, [&](TF_Titulo_Pagar_Detalhe& d) {
            d.PageControl1->setActivePage(d.TabSheet2);
            EXPECT_TRUE(clickButton(&d, "b_exclui"));
            // Read while the detail is still open, so the label must follow the delete at once and
            // not on the next opening.
            EXPECT_EQ(d.lblADistribuir->text(), QString(c.aDistribuir));
            clickButton(&d, "B_Sair");
        });
        EXPECT_TRUE(messages.texts().contains(QString::fromUtf8(c.aviso)))
            << messages.texts().join("|").toStdString();
    }
    EXPECT_EQ(contaCustos(5), 0);
    // An over-distribution warns of nothing (the row deleted is the first by cost object).
    custo(1, 5, 500, Value(70), 10);
    // The rows total 10 + 900 + 300 = 1210. Deleting the 10 leaves 1200, still above the payable's
    // 1000, so nothing is missing.
    custo(2, 5, 500, Value(71), 900);
    custo(3, 5, 500, Value(74), 300);
    messages.clear();
    messages.answerWhen("Deseja excluir", MessageButton::Yes);
    altera(5, [&](TF_Titulo_Pagar_Detalhe& d) {
        d.PageControl1->setActivePage(d.TabSheet2);
        EXPECT_TRUE(clickButton(&d, "b_exclui"));
        clickButton(&d, "B_Sair");
    });
    // Shows that the delete did happen; otherwise the absence of a warning below would prove
    // nothing.
    EXPECT_EQ(contaCustos(5), 2);
    for (const QString& t : messages.texts()) EXPECT_FALSE(t.startsWith("Atenção! Faltam"));
}

// Each payable's "Distribuição Financeira" shows its own totals: a payable without cost rows
// its value still to distribute, on the list's first opening of the detail as after a payable
// with rows, and the payable with rows its own again.
TEST_F(Custos, EachPayableShowsItsOwnTotals) {
    insere({.chave = 1, .valor = 18450, .numero = "NF-4201"});
    insere({.chave = 4, .valor = 12000, .numero = "NF-4204"});
    custo(1, 1, 500, Value(70), 15000);
    // 15000 + 3450 = 18450, exactly the payable's value, which is why "A Distribuir" is expected
    // as 0,00.
    custo(2, 1, 503, Value(73), 3450);
    struct Caso {
        const char* nome;
        int chave;
        QStringList totais;  // "Valor Título", "Distribuído", "A Distribuir"
    };
    // The order is the point: payable 4 is seen before and after payable 1, so totals left over
    // from another payable would show. Without rows the distributed amount is empty text, not
    // 0,00.
    const Caso casos[] = {
        {"the first opening", 4, {"12.000,00", "", "12.000,00"}},
        {"a payable with rows", 1, {"18.450,00", "18.450,00", "0,00"}},
        {"a payable without rows after it", 4, {"12.000,00", "", "12.000,00"}},
        {"the payable with rows again", 1, {"18.450,00", "18.450,00", "0,00"}},
    };
    // One list serves the whole sequence. A new list for each case would lose the state carried
    // from one payable to the next, which is what could go wrong here.
    lista = abreLista();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        abreNaChave(*lista, c.chave);
        bool visto = false;
        modal.on("F_Titulo_Pagar_Detalhe", [&](ui::Form& f) {
            auto& d = static_cast<TF_Titulo_Pagar_Detalhe&>(f);
            d.PageControl1->setActivePage(d.TabSheet2);
            EXPECT_EQ((QStringList{d.lblValorTitulo->text(), d.lblDistribuido->text(),
                                   d.lblADistribuir->text()}),
                      c.totais);
            if (c.chave == 4 && !visto) foto(d, "distribuicao_financeira_sem_custos");
            visto = true;
            clickButton(&d, "B_Sair");
        });
        EXPECT_TRUE(clickButton(lista.get(), "B_Altera"));
        // The expectations sit inside the handler, so a detail that never opened would pass
        // unnoticed without this.
        EXPECT_TRUE(visto);
    }
}

TEST_F(Custos, PermissionOfTheButtons) {
    insere({.chave = 5, .empresa = 2, .situacaoAprovacao = "A"});
    struct Caso {
        const char* nome;
        // Written to permite_excluir_distrib_fin, alterar_distribuicao and aprovacao_pagamento, in
        // that order.
        int permite, alterar, aprovacao;
        const char* mensagem;  // "" when the dialog opens
    };
    // The second and third cases have the same rights and differ only in whether approval is in
    // use, so the refusal is shown to depend on that setting. The first is refused although
    // alterar is 1.
    const Caso casos[] = {
        {"no right to the distribution", 0, 1, 0,
         "Usuário não possui permissão para adicionar a Distribuição Financeira !"},
        {"approved payable without the right", 1, 0, 1,
         "Usuário não possui permissão para excluir a Distribuição Financeira de Títulos "
         "Aprovados ou Vistados !"},
        {"approval not in use", 1, 0, 0, ""},
    };
    // Gives the change and delete buttons a row to act on.
    custo(1, 5, 500, Value(70), 100);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        executa(
            "UPDATE zempo_rh.funcionario SET permite_excluir_distrib_fin = :p, "
            "alterar_distribuicao = :a",
            {{"p", c.permite}, {"a", c.alterar}});
        executa("UPDATE zempo.config_zempo SET aprovacao_pagamento = :a", {{"a", c.aprovacao}});
        messages.clear();
        if (*c.mensagem == 0) {
            // Allowed: the new row is left unsaved and the delete is answered No.
            messages.answerWhen("Dados alterados", MessageButton::No);
            // Declining the delete keeps the stored row, so the count of 1 at the end holds for
            // the allowed case too.
            messages.answerWhen("Deseja excluir", MessageButton::No);
        }
        bool abriu = false;
        // Serves both the add and the change button. One opening is enough to set abriu, while a
        // refused case requires that neither opened it.
        modal.on("F_Titulo_Pagar_Detalhe_Custo", [&](ui::Form& f) {
            abriu = true;
            clickButton(&f, "B_Sair");
        });
        altera(5, [&](TF_Titulo_Pagar_Detalhe& d) {
            // All three buttons are pressed in each case, and a refused case may therefore show
            // several messages. The expected one comes from the add button in the first case and
            // from the delete button in the second.
            d.b_adiciona->click();
            d.b_modifica->click();
            d.b_exclui->click();
            clickButton(&d, "B_Sair");
        });
        if (*c.mensagem == 0) {
            EXPECT_TRUE(abriu);
        } else {
            EXPECT_FALSE(abriu);
            EXPECT_TRUE(messages.texts().contains(QString::fromUtf8(c.mensagem)))
                << messages.texts().join("|").toStdString();
        }
        EXPECT_EQ(contaCustos(5), 1);
    }
}

// The payable starts without cost rows; the invoice of 3000 has two, 2000 and 1000. The failing
// save runs first, so the later success also shows that nothing was left behind by it.
TEST_F(Custos, InvoiceRowsGoWithThePayablesSave) {
    insere({.chave = 5, .valor = 1000, .origem = "M"});
    executa("UPDATE zempo_fin.titulo_pagar SET sequencial_nota_entrada = 900");
    executa(
        "INSERT INTO zempo_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, "
        "nota_entrada, valor_total, origem, data_entrada) VALUES (900, 1, 4711, 3000, 'M', "
        "TRUNC(SYSDATE) - 2)");
    executa(
        "INSERT INTO zempo_mat.nota_entrada_custo (id_nota_entrada_custo, "
        "sequencial_nota_entrada, codigo_empenho, codigo_objeto_custo, valor) VALUES (1, 900, "
        "500, 70, 2000)");
    executa(
        "INSERT INTO zempo_mat.nota_entrada_custo (id_nota_entrada_custo, "
        "sequencial_nota_entrada, codigo_empenho, codigo_objeto_custo, valor) VALUES (2, 900, "
        "503, 73, 1000)");
    executa("UPDATE zempo.config_zempo SET data_sistema_custo_ne = TRUNC(SYSDATE) - 10");
    // A save that fails after the payable's row was posted keeps neither the value nor the rows.
    messages.answerWhen("Dados alterados", MessageButton::No);
    altera(5, [&](TF_Titulo_Pagar_Detalhe& d) {
        // Copied so that the detail's own commit step still runs before the error is thrown, which
        // puts the failure after that work. The copy may be empty, hence the test before the call.
        const auto proprio = d.OnCommit;
        d.OnCommit = [proprio](int tipo) {
            if (proprio) proprio(tipo);
            throw db::Error(20999, "falha depois do custo");
        };
        d.MainTable->fieldByName("VALOR").setAsFloat(1500);
        clickButton(&d, "B_Grava");
        // Restored before leaving, so that the injected error cannot reach a later save through
        // this form.
        d.OnCommit = proprio;
        clickButton(&d, "B_Sair");
    });
    // No rows and the old value of 1000 together show that the payable and its cost rows are
    // undone as one unit.
    EXPECT_EQ(contaCustos(5), 0);
    EXPECT_DOUBLE_EQ(valor("SELECT valor FROM zempo_fin.titulo_pagar").asFloat(), 1000);
    // The same save without the failure writes the invoice's distribution scaled to the value.
    altera(5, [&](TF_Titulo_Pagar_Detalhe& d) {
        d.MainTable->fieldByName("VALOR").setAsFloat(1500);
        EXPECT_TRUE(clickButton(&d, "B_Grava"));
    });
    EXPECT_DOUBLE_EQ(valor("SELECT valor FROM zempo_fin.titulo_pagar").asFloat(), 1500);
    EXPECT_EQ(contaCustos(5), 2);
    // The payable is 1500 of the invoice's 3000, a factor of 0.5: 2000 becomes 1000 and 1000
    // becomes 500, in total 1500. Unscaled rows would give 3000.
    EXPECT_DOUBLE_EQ(somaCustos(5), 1500);
    EXPECT_DOUBLE_EQ(valor("SELECT valor FROM zempo_fin.custo_titulo_pagar WHERE codigo_empenho "
                           "= 500")
                         .asFloat(),
                     1000);
}

}  // namespace
}  // namespace zempo::titulos_test
