// The occurrences of a payable through its detail: the complement each kind of type asks for,
// the permission refusals (of a type, and of deleting), the deletion order of occurrences that
// change the payable (a note-only type between them changes nothing), the occurrences the
// module may not delete ("(CVF)", a logistics link), and the payable as the database changed
// it shown after the reload, without the reload writing it.
#include <gtest/gtest.h>

#include "payables/TituloPagarOcorrencia.h"
#include "platform/db/query.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/messages.h"
#include "platform/ui/pages.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/widgets.h"
#include "tests/payables/history/historico_fixture.h"

namespace zempo::titulos_test {
namespace {

using db::Value;
using test::clickButton;
using ui::MessageButton;

// Drives the occurrence tab as a user would, adding and deleting through the detail's buttons, and
// returns the messages that appeared. An empty list therefore means the action went through
// without a refusal. The two query helpers read the database itself, so the stored state can be
// checked apart from what the form shows.
class Ocorrencias : public HistoricoTest {
protected:
    // Adds one occurrence through the dialog: the type typed and left, the complement typed
    // when given, "&Grava"; a refused row is dropped on leaving. Returns the messages shown
    // (without the close question) and whether the complement edit was enabled.
    QStringList adiciona(int chave, int tipo, const QString* complemento,
                         bool* complementoAtivo = nullptr, const Acao& depois = nullptr) {
        // Messages of earlier steps are dropped, so the returned list belongs to this call alone.
        messages.clear();
        // The handler has to be in place before the add button is clicked, as the dialog runs
        // modally inside that click.
        modal.on("F_Titulo_Pagar_Detalhe_Ocorrencia", [&](ui::Form& f) {
            auto& o = static_cast<TF_Titulo_Pagar_Detalhe_Ocorrencia&>(f);
            EXPECT_TRUE(test::typeInto(o.DBEdit1, QString::number(tipo)));
            // Moving the focus to the memo makes the type edit lose it, as when a user leaves the
            // field. The complement's state is read only after this, because it depends on the
            // type.
            test::focusOn(o.DBMemo1);
            if (complementoAtivo) *complementoAtivo = o.AdrockMaskEdit1->isEnabled();
            if (complemento) test::typeInto(o.AdrockMaskEdit1, *complemento);
            clickButton(&o, "B_Grava");
            // A dialog that is still visible after saving has refused the row. The edit and the
            // cached changes are both cancelled so that it can close with nothing pending.
            if (o.isVisible()) {
                o.MainTable->cancel();
                o.MainTable->cancelUpdates();
                o.close();
            }
        });
        altera(chave, [&](TF_Titulo_Pagar_Detalhe& d) {
            d.PageControl1->setActivePage(d.TabSheet5);
            EXPECT_TRUE(clickButton(&d, "b_add_ocorrencia"));
            // Runs after the dialog has closed and while the detail is still open, which is the
            // moment to look at what the reload shows.
            if (depois) depois(d);
        });
        QStringList t = messages.texts();
        // The question about unsaved changes can appear when leaving the detail and says nothing
        // about the occurrence, so it is taken out of the result.
        t.removeAll("Dados alterados. Deseja gravar o registro?");
        return t;
    }
    // Deletes the stored occurrence id through the tab (Yes to the question when asked).
    QStringList exclui(int chave, int id, const Acao& depois = nullptr, bool pergunta = true) {
        messages.clear();
        if (pergunta) messages.answerWhen("Deseja excluir registro?", MessageButton::Yes);
        altera(chave, [&](TF_Titulo_Pagar_Detalhe& d) {
            // The delete button acts on the current row of the history, so the wanted occurrence
            // has to be located first.
            EXPECT_TRUE(d.Q_HistoricoOcorrencia->locate("ID_HISTORICO_OCORRENCIA", Value(id)));
            d.PageControl1->setActivePage(d.TabSheet5);
            EXPECT_TRUE(clickButton(&d, "b_del_ocorrencia"));
            if (depois) depois(d);
        });
        QStringList t = messages.texts();
        t.removeAll("Deseja excluir registro?");
        t.removeAll("Dados alterados. Deseja gravar o registro?");
        return t;
    }
    int conta(int chave) {
        return int(valor("SELECT COUNT(*) FROM zempo_fin.historico_ocorrencia WHERE "
                         "sequencial_titulo_pagar = :c",
                         {{"c", chave}})
                       .asInteger());
    }
    // Reads the number from the table, not from the form's dataset, so it shows what was really
    // stored.
    std::string numero(int chave) {
        return valor(
                   "SELECT numero_titulo FROM zempo_fin.titulo_pagar WHERE "
                   "sequencial_titulo_pagar = :c",
                   {{"c", chave}})
            .asString();
    }
};

// Each row adds one occurrence of a given type to payable 5 and states either the complement that
// must be stored or the message that must refuse it.
TEST_F(Ocorrencias, ComplementRulesAsATable) {
    insere({.chave = 5, .numero = "NF-1"});
    executa("UPDATE zempo_fin.titulo_pagar SET numero_titulo_banco = 'BB-77'");
    // The expected text comes from the application's own message function, so this table checks
    // when the refusal appears, not its wording.
    const QString permissao = MensagemSemPermissaoOcorrencia("USUARIO1", "RESTRITA");
    struct Caso {
        const char* nome;
        int tipo;
        const char* digitado;  // nullptr: the complement is left as the type fills it
        const char* gravado;   // nullptr: nothing stored
        // Compared only in the cases that store a row; for the refused ones the message and the
        // empty table are what count.
        bool editavel;
        QString mensagem;
    };
    // A null digitado leaves the complement as the type filled it. Type 1 gives "NF-1" from the
    // title number and type 6 "BB-77" from the bank number, while types without a usable source
    // get "." and a locked edit. The date typed as 10/01/2027 is stored without its separators, as
    // 10012027.
    const Caso casos[] = {
        {"text from the title number, kept", 1, nullptr, "NF-1", true, {}},
        {"text from the bank number", 6, nullptr, "BB-77", true, {}},
        {"no complement gets '.'", 3, nullptr, ".", false, {}},
        {"a fixed complement", 7, nullptr, ".", false, {}},
        {"text of no field is '.' and locked", 8, nullptr, ".", false, {}},
        {"a date complement left empty", 4, nullptr, nullptr, true,
         "Por Favor informe o Complemento!"},
        {"a date complement typed", 4, "10/01/2027", "10012027", true, {}},
        {"a type the user may not use", 5, nullptr, nullptr, true, permissao},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        executa("DELETE FROM zempo_fin.historico_ocorrencia");
        // Types 1 and 6 change the payable, so both numbers are put back before each case;
        // otherwise one case could alter the text the next one expects.
        executa(
            "UPDATE zempo_fin.titulo_pagar SET numero_titulo = 'NF-1', numero_titulo_banco "
            "= 'BB-77'");
        bool editavel = false;
        const QString digitado = c.digitado ? QString::fromUtf8(c.digitado) : QString();
        const QStringList textos = adiciona(5, c.tipo, c.digitado ? &digitado : nullptr, &editavel);
        if (c.gravado) {
            EXPECT_TRUE(textos.isEmpty()) << textos.join("|").toStdString();
            // The query needs no filter because the table was emptied at the start of the case,
            // leaving just the row added now.
            EXPECT_EQ(valor("SELECT complemento FROM zempo_fin.historico_ocorrencia").asString(),
                      c.gravado);
            EXPECT_EQ(editavel, c.editavel);
        } else {
            // value(0) gives an empty string when no message was shown, so a missing refusal fails
            // the comparison instead of reading past the end of the list.
            EXPECT_EQ(textos.value(0), c.mensagem);
            EXPECT_EQ(conta(5), 0);
        }
    }
}

TEST_F(Ocorrencias, AStoredRowKeepsItsDefaults) {
    insere({.chave = 5});
    ASSERT_TRUE(adiciona(5, 3, nullptr).isEmpty());
    // TRUNC(data) - data is zero only when the date has no time part; a row dated at noon would
    // give -0.5.
    auto st = session->prepare(
        "SELECT usuario, TRUNC(data) - data, data_criacao, sequencial_titulo_pagar FROM "
        "zempo_fin.historico_ocorrencia");
    st->execute();
    ASSERT_TRUE(st->hasRow());
    EXPECT_EQ(st->value(0).asString(), "USUARIO1");
    EXPECT_EQ(st->value(1).asFloat(), 0);  // the date without time
    EXPECT_FALSE(st->value(2).isNull());
    EXPECT_EQ(st->value(3).asInteger(), 5);
}

// Each case spoils one condition for deleting and expects its own message, with the occurrence
// still stored afterwards.
TEST_F(Ocorrencias, DeletionRefusalsAsATable) {
    insere({.chave = 5});
    struct Caso {
        const char* nome;
        const char* preparo;
        int tipo;
        QString mensagem;
    };
    // The third case needs no preparation, since its occurrence type is the obstacle, so it
    // carries a harmless SELECT that the loop skips. In the last case the 77 of the logistics row
    // has to appear in the message.
    const Caso casos[] = {
        {"no employee row", "DELETE FROM zempo_rh.funcionario", 3,
         "Usuário não possui permissão para excluir a Ocorrência !"},
        {"the employee may not delete",
         "UPDATE zempo_rh.funcionario SET permite_excluir_ocorrencia = 0", 3,
         "Usuário não possui permissão para excluir a Ocorrência !"},
        {"a type the user may not use", "SELECT 1 FROM DUAL", 5,
         "Operação não permitida! Usuário: \"USUARIO1\", não tem permissão na Ocorrência à "
         "pagar.  Por favor, verifique!"},
        {"a row of a logistics occurrence",
         "INSERT INTO zempo_fin.ocorrencia_logistica (id_ocorrencia_logistica, "
         "id_historico_ocorrencia) VALUES (77, 1)",
         3,
         "Operação não permitida! A Ocorrência pertence a Ocorrência de Logística (77). Por "
         "favor, efetue a exclusão pela tela de Ocorrência de Logística."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        executa("DELETE FROM zempo_fin.historico_ocorrencia");
        executa("DELETE FROM zempo_fin.ocorrencia_logistica");
        executa("DELETE FROM zempo_rh.funcionario");
        // Restores an employee row for USUARIO1 that allows deleting, so that only the case's own
        // preparation can cause the refusal.
        executa(
            "INSERT INTO zempo_rh.funcionario (codigo_funcionario, nome, username, "
            "visualizar_titulo_pagar, permite_excluir_ocorrencia) VALUES (1, 'ANA PAULA', "
            "'USUARIO1', 1, 1)");
        ocorrencia(1, 5, c.tipo, ".", 10);
        // rfind with position 0 looks only at the start of the text, so this runs the preparation
        // unless it begins with SELECT. It comes after the occurrence is stored because the
        // logistics case refers to occurrence 1.
        if (std::string(c.preparo).rfind("SELECT", 0) != 0) executa(c.preparo);
        // Each refusal comes before the question.
        EXPECT_EQ(exclui(5, 1, nullptr, false), QStringList{c.mensagem});
        EXPECT_EQ(conta(5), 1);
    }
}

TEST_F(Ocorrencias, AnAutomaticOccurrenceOfAnAdvanceStays) {
    insere({.chave = 5, .origem = "A"});
    ocorrencia(1, 5, 3, ".", 10, "(CVF) vencimento em dias fixos");
    // Gives the row the remaining marks of the rule: an origin of 'A' and an entry note, besides
    // the "(CVF)" text. No filter is needed with a single occurrence stored.
    executa("UPDATE zempo_fin.historico_ocorrencia SET origem = 'A', sequencial_nota_entrada = 9");
    EXPECT_EQ(exclui(5, 1),
              QStringList{"Operação não Permitida. A Ocorrência foi gerada automaticamente "
                          "conforme Regra de Vencimento em dias Fixo. Por favor verifique."});
    EXPECT_EQ(conta(5), 1);
    // The same note on a row the rule did not write (no entry note) may go.
    executa("UPDATE zempo_fin.historico_ocorrencia SET sequencial_nota_entrada = NULL");
    // Only the entry note has changed since the refusal; the text and the origin are the same, so
    // the text alone does not protect a row.
    EXPECT_TRUE(exclui(5, 1).isEmpty());
    EXPECT_EQ(conta(5), 0);
}

// Stores two number changes with a note between them, and then tries the deletions out of order
// and in order. Each permitted deletion of a change must bring back the number that was there
// before it.
TEST_F(Ocorrencias, PayableChangingOccurrencesGoLastInFirstOut) {
    insere({.chave = 5, .numero = "NF-1"});
    // The minutes fix the order of creation: 10, 20 and 30 make occurrence 3 the newest change and
    // occurrence 1 the oldest.
    ocorrencia(1, 5, 1, "NF-1A", 10);
    ocorrencia(2, 5, 3, ".", 20);  // a note only, between them
    ocorrencia(3, 5, 1, "NF-1B", 30);
    // The number already follows the last change although no detail has been opened, so storing
    // the occurrence is enough to update the payable.
    EXPECT_EQ(numero(5), "NF-1B");
    const QStringList recusa{
        "Exclusão Não Permitida! As instruções que estão configuradas para atualizar dados do "
        "titulo devem ser excluídas de acordo com a ordem de criação das mesmas, a última criada "
        "deverá ser a primeira a ser excluída."};
    EXPECT_EQ(exclui(5, 1), recusa);
    EXPECT_EQ(conta(5), 3);
    // The note goes in any order; the newer change first, then the older.
    EXPECT_TRUE(exclui(5, 2).isEmpty());
    // Removing the note does not help occurrence 1: the newer change, occurrence 3, is still
    // there.
    EXPECT_EQ(exclui(5, 1), recusa);
    std::string mostrado;
    // The number is taken while the detail is still open, to show that the form was reloaded after
    // the deletion and does not keep showing NF-1B.
    EXPECT_TRUE(exclui(5, 3, [&](TF_Titulo_Pagar_Detalhe& d) {
                    mostrado = d.MainTable->fieldByName("NUMERO_TITULO").asString();
                }).isEmpty());
    EXPECT_EQ(mostrado, "NF-1A");
    EXPECT_EQ(numero(5), "NF-1A");
    EXPECT_TRUE(exclui(5, 1).isEmpty());
    // With both changes undone the payable is back at its first number: NF-1B, then NF-1A, then
    // NF-1.
    EXPECT_EQ(numero(5), "NF-1");
    EXPECT_EQ(conta(5), 0);
}

TEST_F(Ocorrencias, TheReloadShowsWhatTheDatabaseChangedWithoutWritingThePayable) {
    insere({.chave = 5, .numero = "NF-1"});
    const QString novo = "NF-2";
    // The flags start with the values that would fail, so the test cannot pass if the callback
    // that sets them never runs.
    bool travado = false;
    bool pendente = true;
    std::string mostrado;
    double abatimento = 0;
    const QStringList textos = adiciona(5, 1, &novo, nullptr, [&](TF_Titulo_Pagar_Detalhe& d) {
        mostrado = d.MainTable->fieldByName("NUMERO_TITULO").asString();
        travado = !d.DBEdit1->isEnabled() && !d.DBEdit7->isEnabled();
        // The new number must reach the form by reading it again. A pending or modified row here
        // would mean that the reload had edited the payable itself.
        pendente = d.MainTable->updatesPending() || d.MainTable->modified();
        EXPECT_EQ(d.Q_HistoricoOcorrencia->recordCount(), 1);
    });
    EXPECT_TRUE(textos.isEmpty()) << textos.join("|").toStdString();
    EXPECT_EQ(numero(5), "NF-2");
    EXPECT_EQ(mostrado, "NF-2");
    EXPECT_TRUE(travado);
    EXPECT_FALSE(pendente);
    // A numeric rebate, as typed in the national format.
    const QString valorAbatido = "12,50";
    // "12,50" uses the decimal comma, and both the table and the reloaded form must hold 12.5, so
    // the text was converted as a number and not merely copied.
    EXPECT_TRUE(adiciona(5, 2, &valorAbatido, nullptr, [&](TF_Titulo_Pagar_Detalhe& d) {
                    abatimento = d.MainTable->fieldByName("ABATIMENTO").asFloat();
                }).isEmpty());
    EXPECT_EQ(valor("SELECT abatimento FROM zempo_fin.titulo_pagar").asFloat(), 12.5);
    EXPECT_EQ(abatimento, 12.5);
}

TEST_F(Ocorrencias, TheNoteViewerShowsTheNote) {
    insere({.chave = 5});
    ocorrencia(1, 5, 3, ".", 10, "Título renegociado com o fornecedor");
    QString visto;
    modal.on("F_Titulo_Pagar_Ocorrencia", [&](ui::Form& f) {
        // The text is copied while the viewer is open, so it can be compared after the form is
        // gone.
        visto = static_cast<TF_Titulo_Pagar_Ocorrencia&>(f).mObservacao->text();
    });
    altera(5, [&](TF_Titulo_Pagar_Detalhe& d) {
        // The first argument is the column: 3 must open nothing, and 4 opens the viewer for the
        // note.
        d.DBGrid4CellClick(3, 0);  // another column: nothing
        EXPECT_TRUE(visto.isEmpty());
        d.DBGrid4CellClick(4, 0);
    });
    EXPECT_EQ(visto, QString::fromUtf8("Título renegociado com o fornecedor"));
}

}  // namespace
}  // namespace zempo::titulos_test
