// A screen's unit run without waiting on the clerk: its questions and prompts are asked with no
// transaction open and answered again in the unit's next run (each time a question comes in a
// run its own answer), a stop a handler swallows still keeps the unit from committing, a unit
// whose questions change at every run gives up, and a unit inside a caller's transaction runs
// as it is.
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "forms/base/UnidadeSemEspera.h"
#include "platform/db/session.h"
#include "platform/db/transaction.h"
#include "platform/ui/messages.h"
#include "tests/support/testdb.h"
#include "tests/support/ui/uitest.h"

namespace zempo {
namespace {

using ui::MessageButton;

class UnidadeSemEsperaTest : public test::UiTest {
protected:
    UnidadeSemEsperaTest() {
        test::isolateSettings();
        db::Session::runDdl(database.file(),
                            "CREATE TABLE ZEMPO.TESTE_NOTA (TEXTO VARCHAR2(40) NOT NULL)");
        session = database.connect();
    }

    void nota(const std::string& texto) {
        session->execute("insert into zempo.teste_nota values (:t)", {{"t", texto}});
    }
    std::string notas() {
        auto st = session->prepare("select texto from zempo.teste_nota order by rowid");
        std::string r;
        for (st->execute(); st->hasRow(); st->next()) r += st->value(0).asString() + ";";
        return r;
    }
    // Runs corpo in its own unit of ExecutaSemEspera; desfeitas counts the undos.
    void executa(const std::function<void()>& corpo) {
        ExecutaSemEspera(
            *session,
            [&] {
                db::Transaction t(*session);
                ++rodadas;
                corpo();
                ExigeNadaPendente();
                t.commit();
            },
            [&] { ++desfeitas; });
    }

    test::TestDatabase database;
    std::unique_ptr<db::Session> session;
    int rodadas = 0;
    int desfeitas = 0;
};

// Two questions and a prompt, one of the questions asked twice: each is shown once, with no
// transaction open, and the unit's last run writes what the answers chose.
TEST_F(UnidadeSemEsperaTest, EachQuestionIsAskedOnceOutsideTheUnit) {
    int emTransacao = 0;
    auto resposta = [&](MessageButton b) {
        return [&, b](const ui::Message&) {
            emTransacao += session->inTransaction() ? 1 : 0;
            return b;
        };
    };
    messages.onNext(resposta(MessageButton::Yes))
        .onNext(resposta(MessageButton::No))
        .onNext(resposta(MessageButton::Yes));
    messages.answerInput("NELORE");
    executa([&] {
        nota("antes");
        for (int i = 0; i < 2; ++i)
            if (ui::messages().ask("Incluir o lote?")) nota("lote " + std::to_string(i));
        if (ui::messages().ask("Incluir a nota?")) nota("nota");
        QString raca = "ANGUS";
        if (ui::messages().input("Raça", "Informe a raça", raca)) nota(raca.toStdString());
        ui::messages().information("Concluído.");
    });
    EXPECT_EQ(emTransacao, 0);
    EXPECT_EQ(messages.texts(), (QStringList{"Incluir o lote?", "Incluir o lote?",
                                             "Incluir a nota?", "Informe a raça", "Concluído."}));
    EXPECT_EQ(rodadas, 5);
    EXPECT_EQ(desfeitas, 4);
    EXPECT_EQ(notas(), "antes;lote 0;nota;NELORE;");
    EXPECT_FALSE(session->inTransaction());
}

// A handler that swallows the stop (catch (...)) does not let the unit commit without the
// answer: the unit runs again once it is given.
TEST_F(UnidadeSemEsperaTest, ASwallowedStopStillRunsTheUnitAgain) {
    messages.answer(MessageButton::Yes);
    executa([&] {
        bool sim = false;
        try {
            sim = ui::messages().ask("Incluir a nota?");
        } catch (...) {
        }
        nota(sim ? "sim" : "nao");
    });
    EXPECT_EQ(rodadas, 2);
    EXPECT_EQ(notas(), "sim;");
}

// A failure: the undo, then the boxes the unit showed, then the failure; nothing written.
TEST_F(UnidadeSemEsperaTest, AFailureShowsTheBoxesAfterTheUndo) {
    std::string ordem;
    messages.onNext([&](const ui::Message&) {
        ordem += desfeitas ? "desfeita, caixa" : "caixa";
        return MessageButton::Ok;
    });
    EXPECT_THROW(executa([&] {
                     nota("nada");
                     ui::messages().warning("Recusado.");
                     throw std::runtime_error("falha");
                 }),
                 std::runtime_error);
    EXPECT_EQ(ordem, "desfeita, caixa");
    EXPECT_EQ(notas(), "");
}

// A question that changes at every run is asked a bounded number of times (here 15: the unit
// gives up at its 16th run), then the unit gives up with a message and writes nothing.
TEST_F(UnidadeSemEsperaTest, QuestionsThatChangeAtEveryRunGiveUp) {
    int perguntas = 0;
    for (int i = 0; i < 15; ++i)
        messages.onNext([&](const ui::Message&) {
            ++perguntas;
            return MessageButton::Yes;
        });
    int n = 0;
    EXPECT_THROW(executa([&] {
                     nota("nada");
                     ui::messages().ask("Pergunta " + QString::number(++n) + "?");
                 }),
                 std::runtime_error);
    EXPECT_EQ(perguntas, 15);
    EXPECT_EQ(rodadas, 16);
    EXPECT_EQ(notas(), "");
    EXPECT_FALSE(session->inTransaction());
}

// Inside a caller's transaction the unit runs as it is: the question is shown there, and the
// caller's work stays the caller's.
TEST_F(UnidadeSemEsperaTest, InsideACallersTransactionTheUnitRunsAsItIs) {
    bool emTransacao = false;
    messages.onNext([&](const ui::Message&) {
        emTransacao = session->inTransaction();
        return MessageButton::Yes;
    });
    session->startTransaction();
    nota("chamador");
    executa([&] {
        if (ui::messages().ask("Incluir a nota?")) nota("nota");
    });
    EXPECT_TRUE(emTransacao);
    EXPECT_EQ(rodadas, 1);
    EXPECT_TRUE(session->inTransaction());
    session->rollback();
    EXPECT_EQ(notas(), "");
}

}  // namespace
}  // namespace zempo
