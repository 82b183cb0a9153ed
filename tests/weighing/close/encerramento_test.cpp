// Closing and releasing the weighing of a lot from the carcass weighing screen, headless as a
// clerk does it: the audit row, the question, the dead-animals dialog, the package, the
// quartering of the listed carcasses and its reversal; and the same close as the
// reclassification of weighings runs it.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include "data/ZEMPO.h"
#include "forms/base/NumEdit.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/messages.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/widgets.h"
#include "tests/weighing/support/fixture.h"
#include "weighing/CarcacaPesagem.h"
#include "weighing/EncerramentoLote.h"
#include "weighing/LoteAbateQuantidadeMortos.h"

namespace zempo::pesagem_test {
namespace {

using db::Value;
using ui::MessageButton;
using ui::MessageType;

// The first test compares the messages shown with this whole text, so it must follow the screen's
// wording to the letter.
const char* const kPergunta = "Deseja Encerrar o Lote?";
const char* const kRemovePrecos = "Este processo irá remover os Preços do Lote! Deseja continuar?";

// Starts each test with lot 10 open and carcasses 1 and 2 weighed on it. The helpers read the
// outcome from the database, so a test can set what was stored against what the screen shows.
class Encerramento : public TelaPesagemTest {
protected:
    Encerramento() {
        // The audit row is written.
        executa("UPDATE zempo.config_zempo SET ativa_log_auditoria = 0");
        insere({1, 10});
        insere({2, 10, 130, 135});
    }
    // After the number is typed the focus moves on to another control, as when a clerk leaves the
    // field, and the events settle before the test looks at the screen. The check on typing is an
    // EXPECT because a gtest ASSERT cannot stand in a function that returns a value.
    ui::FormPtr<TF_CarcacaPesagem> abre(double lote = 10) {
        auto f = ui::make<TF_CarcacaPesagem>();
        test::showForm(*f);
        EXPECT_TRUE(test::typeInto(f->NumEdit1, QString::number(lote)));
        test::focusOn(f->AdrockDateTimeEdit2);
        test::settle();
        return f;
    }
    // True when the lot has both a closing date and USUARIO1 as the closing user; a close recorded
    // under another user counts as not closed.
    bool encerrado(double lote = 10) {
        return numero(
                   "SELECT COUNT(*) FROM zempo_pec.lote_abate WHERE id_lote_abate = :l AND "
                   "data_encerramento IS NOT NULL AND usuario_encerramento = 'USUARIO1'",
                   {{"l", Value(lote)}}) == 1;
    }
    double linhas(double lote = 10) {
        return numero("SELECT COUNT(*) FROM zempo_pec.lote_abate_preco WHERE id_lote_abate = :l",
                      {{"l", Value(lote)}});
    }
    // The carcasses of lot 10 in the stock, by id.
    std::string noEstoque() {
        std::string r;
        // There is no filter by lot, as the carcasses inserted in these tests are all of lot 10.
        // The order by id lets a test compare the joined text, such as "1,2".
        auto st = session->prepare(
            "SELECT id_carcaca_pesagem FROM zempo_pec.carcaca_pesagem WHERE liberado_entrada = 1 "
            "ORDER BY id_carcaca_pesagem");
        for (st->execute(); st->hasRow(); st->next())
            r += (r.empty() ? "" : ",") + std::to_string(st->value(0).asInteger());
        return r;
    }
    // One text per audit row, sorted by that text and not by time. "(&Encerrar)" sorts before
    // "(Li&berar)", so closings come ahead of releases whatever their order.
    std::vector<std::string> auditoria() {
        std::vector<std::string> r;
        auto st = session->prepare(
            "SELECT form || ' ' || action || ' ' || observacao FROM zempo.log_zempo ORDER BY 1");
        for (st->execute(); st->hasRow(); st->next()) r.push_back(st->value(0).asString());
        return r;
    }
    // Stops before the date, which changes with the run. Tests therefore compare with rfind(text,
    // 0) == 0, which asks whether the row starts with it.
    static std::string textoAuditoria(const char* legenda) {
        return std::string("F_CarcacaPesagem update (") + legenda +
               ") - Lote: 10 - Usuário: USUARIO1 - Data: ";
    }
    // Makes the quartering fail at one chosen carcass. The trigger fires when liberado_entrada is
    // set to 1, so taking the mark back to 0 still works. ABORT undoes the failing statement alone
    // and leaves earlier ones in place. The trigger is temporary and so exists on this connection
    // only; the id is written into the text because SQLite takes no bound parameters in a trigger.
    void falhaQuarteio(double carcaca) {
        const std::string sql =
            "CREATE TEMP TRIGGER falha_quarteio BEFORE UPDATE OF liberado_entrada ON "
            "\"zempo_pec.carcaca_pesagem\" WHEN NEW.id_carcaca_pesagem = " +
            std::to_string(static_cast<int>(carcaca)) +
            " AND NEW.liberado_entrada = 1 BEGIN SELECT RAISE(ABORT, 'estoque bloqueado'); END";
        ASSERT_EQ(sqlite3_exec(s().handle(), sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    }
    void liberaQuarteio() {
        ASSERT_EQ(
            sqlite3_exec(s().handle(), "DROP TRIGGER falha_quarteio", nullptr, nullptr, nullptr),
            SQLITE_OK);
    }
};

TEST_F(Encerramento, ClosingWithoutTheDialogClosesBuildsThePricesAndQuarters) {
    auto f = abre();
    EXPECT_EQ(f->SpeedButton3->caption(), "&Encerrar");
    // The answer is set before the click, since the question comes up while the click is still
    // being handled.
    messages.answerWhen(kPergunta, MessageButton::Yes);
    ASSERT_TRUE(test::clickButton(f.get(), "SpeedButton3"));
    EXPECT_EQ(messages.texts(), QStringList{kPergunta});
    EXPECT_TRUE(encerrado());
    EXPECT_EQ(linhas(), 1) << "both weighings are of one weight class";
    // Carcass 2 brings 130 + 135 = 265, which leaves 245 for the default weights of carcass 1.
    EXPECT_EQ(numero("SELECT SUM(peso) FROM zempo_pec.lote_abate_preco WHERE id_lote_abate = 10"),
              510);
    EXPECT_EQ(noEstoque(), "1,2");
    EXPECT_EQ(f->SpeedButton3->caption(), "Li&berar");
    // With the fixture's settings the dead-animals dialog stays away; a test that wants it
    // switches it on.
    EXPECT_TRUE(modal.shown().isEmpty());
    const auto log = auditoria();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].rfind(textoAuditoria("&Encerrar"), 0), 0u) << log[0];
    // The form keeps the same text as the row, without the form's name and the action.
    EXPECT_EQ(f->Log_Zempo.rfind("(&Encerrar) - Lote: 10 - Usuário: USUARIO1 - Data: ", 0), 0u);
}

TEST_F(Encerramento, AnsweringNoClosesNothingButTheAuditRowIsThere) {
    auto f = abre();
    messages.answerWhen(kPergunta, MessageButton::No);
    ASSERT_TRUE(test::clickButton(f.get(), "SpeedButton3"));
    EXPECT_FALSE(encerrado());
    EXPECT_EQ(noEstoque(), "");
    // The row is there although the answer was No: it records the click, not a close.
    EXPECT_EQ(auditoria().size(), 1u);
    EXPECT_EQ(f->SpeedButton3->caption(), "&Encerrar");
}

TEST_F(Encerramento, TheDeadAnimalsDialogDecidesTheClose) {
    executa("UPDATE zempo_pec.parametros SET informar_animais_mortos = 1");
    struct Caso {
        const char* nome;
        bool grava;
        bool fecha;
    };
    // The unsaved case comes first and leaves the lot open, so the saved case starts from the same
    // lot.
    for (const Caso& c : {Caso{"left unsaved", false, false}, Caso{"saved", true, true}}) {
        SCOPED_TRACE(c.nome);
        // Without this the row left by the case before would be counted in the check for one row
        // below.
        executa("DELETE FROM zempo.log_zempo");
        auto f = abre();
        messages.answerWhen(kPergunta, MessageButton::Yes);
        // The test edits nothing, yet leaving the dialog asks about changed data: the preset
        // values already count as a change. No discards them, and the close is dropped with them.
        if (!c.grava) messages.answerWhen("Dados alterados", MessageButton::No);
        // Set up before the click, because the dialog opens inside it and the click returns after
        // the dialog has closed. The cast to the dialog's class is unchecked, so the object name
        // is compared first.
        modal.next([&](ui::Form& form) {
            auto& m = static_cast<TF_LoteAbateQuantidadeMortos&>(form);
            EXPECT_EQ(m.objectName(), "F_LoteAbateQuantidadeMortos");
            // Preset from the list: no dead in the pens, none on the quarantine destination,
            // both weighings listed.
            EXPECT_EQ(m.Q_MainTable->fieldByName("QTDE_PESADAS").asFloat(), 2);
            EXPECT_EQ(m.Q_MainTable->fieldByName("CODIGO_EMPRESA").asFloat(), 1);
            EXPECT_EQ(m.Q_MainTable->fieldByName("QTDE_MORTOS_SEQUESTRO").asFloat(), 0);
            EXPECT_TRUE(test::clickButton(&m, c.grava ? "B_Grava" : "B_Sair"));
        });
        // The list of shown dialogs carries over from one case to the next, so the check is for
        // one more than before.
        const auto antes = modal.shown().size();
        ASSERT_TRUE(test::clickButton(f.get(), "SpeedButton3"));
        EXPECT_EQ(modal.shown().size(), antes + 1);
        EXPECT_EQ(encerrado(), c.fecha);
        EXPECT_EQ(noEstoque(), c.fecha ? "1,2" : "");
        EXPECT_EQ(auditoria().size(), 1u) << "the audit row is written either way";
        // No answer may be left over: this shows that the question about changed data really came
        // up in the unsaved case.
        EXPECT_EQ(messages.pending(), 0);
        if (c.fecha) {
            EXPECT_EQ(numero("SELECT qtde_mortos_viagem + qtde_mortos_sequestro FROM "
                             "zempo_pec.lote_abate WHERE id_lote_abate = 10"),
                      0);
            // Releases the lot through the same button, whose action follows the lot's state.
            messages.answerWhen(kRemovePrecos, MessageButton::Yes);
            ASSERT_TRUE(test::clickButton(f.get(), "SpeedButton3"));
            EXPECT_FALSE(encerrado());
        }
    }
}

TEST_F(Encerramento, QuarteringTakesTheRowsTheStockSettingNames) {
    executa(
        "INSERT INTO zempo_pec.tipificacao_gado (id_tipificacao_gado, descricao, sigla, "
        "gera_quarteio_virtual) VALUES (6, 'QUARTEIO', 'Q', 1)");
    insere({3, 10, 120, 125, "I"});
    // Carcass 4 carries the virtual quartering type itself, while carcass 5 below gets it through
    // half B alone. The two tell apart which field a setting looks at.
    Carcaca virtualA{4, 10, 120, 125, "M"};
    virtualA.tipificacao = 6;
    insere(virtualA);
    insere({5, 10, 120, 125, "I"});
    // Carcass 5 is quartered virtually by its half B.
    executa(
        "UPDATE zempo_pec.carcaca_pesagem SET id_tipificacao_gado_b = 6 WHERE "
        "id_carcaca_pesagem = 5");
    struct Caso {
        const char* g;
        const char* esperado;
    };
    // "P" takes 1, 2 and 4 and leaves out 3 and 5, the two inserted with "I", although 5 has a
    // virtual half. "E" takes the rows with the virtual type on either field, 4 and 5. "X" takes
    // none.
    for (const Caso& c : {Caso{"P", "1,2,4"}, Caso{"E", "4,5"}, Caso{"X", ""}}) {
        SCOPED_TRACE(c.g);
        executa("UPDATE zempo.config_zempo SET gerar_estoque_abate = :g", {{"g", Value(c.g)}});
        // The cases share the lot, so the stock marks and the closing of the case before are wiped
        // in the tables. This has to happen before the screen opens: on a closed lot the button
        // would release and ask the other question.
        executa("UPDATE zempo_pec.carcaca_pesagem SET liberado_entrada = 0");
        executa(
            "UPDATE zempo_pec.lote_abate SET data_encerramento = NULL, usuario_encerramento "
            "= NULL");
        auto f = abre();
        messages.answerWhen(kPergunta, MessageButton::Yes);
        ASSERT_TRUE(test::clickButton(f.get(), "SpeedButton3"));
        // The lot closes under "X" as well: the setting picks the carcasses and has no say in the
        // close.
        EXPECT_TRUE(encerrado());
        EXPECT_EQ(noEstoque(), c.esperado);
    }
}

TEST_F(Encerramento, AQuarteringFailureLeavesTheLotClosedAndReleaseThenCloseCompletesIt) {
    // With three carcasses the failing one lies in the middle, so the test sees what becomes of
    // the one before it and the one after it.
    insere({3, 10});
    falhaQuarteio(2);
    auto f = abre();
    messages.answerWhen(kPergunta, MessageButton::Yes);
    ASSERT_TRUE(test::clickButton(f.get(), "SpeedButton3"));
    // The question and then the error. The failure is shown as a message and does not leave the
    // click as an exception.
    ASSERT_EQ(messages.count(), 2);
    EXPECT_EQ(messages.last().type, MessageType::Error);
    EXPECT_TRUE(messages.last().text.contains("estoque bloqueado"))
        << messages.last().text.toStdString();
    EXPECT_TRUE(encerrado()) << "the package step stays done";
    EXPECT_EQ(noEstoque(), "1") << "the carcasses before the failing one stay quartered";
    EXPECT_EQ(f->SpeedButton3->caption(), "Li&berar") << "the screen shows the closed lot";

    // The trigger has to go before the second close, or carcass 2 would stop it again.
    liberaQuarteio();
    messages.clear();
    messages.answerWhen(kRemovePrecos, MessageButton::Yes);
    ASSERT_TRUE(test::clickButton(f.get(), "SpeedButton3"));
    EXPECT_FALSE(encerrado());
    // Release also takes back a quartering that stopped halfway, which is what lets the next close
    // start from the first carcass.
    EXPECT_EQ(noEstoque(), "");
    messages.answerWhen(kPergunta, MessageButton::Yes);
    ASSERT_TRUE(test::clickButton(f.get(), "SpeedButton3"));
    EXPECT_TRUE(encerrado());
    EXPECT_EQ(noEstoque(), "1,2,3");
    // Counted since the clear above: the two questions and no further error.
    EXPECT_EQ(messages.count(), 2) << messages.texts().join(" | ").toStdString();
}

TEST_F(Encerramento, ReleasingRemovesThePricesAndReversesTheQuartering) {
    auto f = abre();
    messages.answerWhen(kPergunta, MessageButton::Yes);
    ASSERT_TRUE(test::clickButton(f.get(), "SpeedButton3"));
    ASSERT_TRUE(encerrado());
    ASSERT_EQ(linhas(), 1);
    // No: only the audit row.
    messages.answerWhen(kRemovePrecos, MessageButton::No);
    ASSERT_TRUE(test::clickButton(f.get(), "SpeedButton3"));
    EXPECT_TRUE(encerrado());
    EXPECT_EQ(linhas(), 1);
    messages.answerWhen(kRemovePrecos, MessageButton::Yes);
    ASSERT_TRUE(test::clickButton(f.get(), "SpeedButton3"));
    EXPECT_FALSE(encerrado());
    EXPECT_EQ(linhas(), 0);
    EXPECT_EQ(noEstoque(), "");
    EXPECT_EQ(f->SpeedButton3->caption(), "&Encerrar");
    const auto log = auditoria();
    // The close, the release answered with No and the release carried out. Sorted by text, the
    // close comes first and both releases follow, so the last entry is a release.
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[2].rfind(textoAuditoria("Li&berar"), 0), 0u) << log[2];
}

TEST_F(Encerramento, ALotReleasedForInvoicingIsNotReleased) {
    auto f = abre();
    messages.answerWhen(kPergunta, MessageButton::Yes);
    ASSERT_TRUE(test::clickButton(f.get(), "SpeedButton3"));
    // The date is set behind the back of a screen that is already open. The click must still
    // notice it, so the lot's state has to be read again at that moment and not taken from what
    // was loaded.
    executa("UPDATE zempo_pec.lote_abate SET data_liberacao_fat = SYSDATE");
    messages.clear();
    ASSERT_TRUE(test::clickButton(f.get(), "SpeedButton3"));
    // One message alone: the warning comes in place of the question about the prices, so no answer
    // is set up for it.
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().type, MessageType::Warning);
    EXPECT_EQ(messages.last().title, "Atenção");
    EXPECT_EQ(messages.last().text,
              "Atenção!\nEste Lote já foi liberado para o Faturamento, portanto não pode ser "
              "alterado.\nPara alterá-lo, é preciso Desfazer a Liberação da Ordem de Compra para o "
              "Faturamento.");
    EXPECT_TRUE(encerrado());
    EXPECT_EQ(linhas(), 1);
    EXPECT_EQ(noEstoque(), "1,2");
    // The refused attempt leaves its audit row too, next to that of the close.
    EXPECT_EQ(auditoria().size(), 2u);
    // The package refuses it too, whoever calls it.
    EXPECT_ANY_THROW(s().execute("BEGIN zempo_pec.pkg_lote_abate.liberar_pesagem(:l, 1); END;",
                                 {{"l", Value(10)}}));
}

TEST_F(Encerramento, TheReclassificationsCloseUpdatesTheBonusFirstAndQuarters) {
    // No screen is opened in this test, so it switches the audit flag on itself.
    LogAuditoriaAtivo = true;
    // Carries what the weighing screen otherwise supplies. The form and the caption end up in the
    // audit row, here "F_ReclassificacaoPesagens update (&Encerrar Lote) - Lote: 10".
    EncerramentoLote e;
    e.lote = 10;
    e.empresa = 1;
    e.legenda = "&Encerrar Lote";
    e.form = "F_ReclassificacaoPesagens";
    e.bonusTipificacao = true;
    messages.answerWhen(kPergunta, MessageButton::Yes);
    EXPECT_TRUE(EncerraPesagemLote(s(), e));
    EXPECT_TRUE(encerrado());
    EXPECT_EQ(noEstoque(), "1,2");
    EXPECT_EQ(linhas(), 1);
    ASSERT_EQ(auditoria().size(), 1u);
    EXPECT_EQ(
        auditoria()[0].rfind("F_ReclassificacaoPesagens update (&Encerrar Lote) - Lote: 10", 0),
        0u);
    // A lot already closed: the warning, nothing else.
    messages.clear();
    // The question is asked even for a closed lot, so it needs its answer; the two messages
    // counted below are the question and the warning.
    messages.answerWhen(kPergunta, MessageButton::Yes);
    EXPECT_FALSE(EncerraPesagemLote(s(), e));
    ASSERT_EQ(messages.count(), 2);
    EXPECT_EQ(messages.last().text, "Atenção!\rEste Lote já foi encerrado.");
    EXPECT_EQ(messages.last().title, "Atenção");
    // An unknown lot fails in the bonus step, before anything is closed.
    e.lote = 99;
    messages.answerWhen(kPergunta, MessageButton::Yes);
    // A lot already closed comes back as false, an unknown one as an exception, so a caller has to
    // be ready for both.
    EXPECT_ANY_THROW(EncerraPesagemLote(s(), e));
}

}  // namespace
}  // namespace zempo::pesagem_test
