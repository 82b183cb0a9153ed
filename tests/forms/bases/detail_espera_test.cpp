// A detail save holds the database file's write lock only while it writes: the boxes of the
// record's rules wait for the clerk after its transaction has ended, their questions before it,
// and another clerk's session writes at once meanwhile. The save then runs its rules again in
// the transaction, with the answers given, on the data as the other clerk left it.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/db/abort.h"
#include "platform/db/error.h"
#include "tests/forms/bases/detail_fixture.h"

namespace zempo::detalhe_test {
namespace {

using ui::MessageButton;

class DetalheSemEspera : public DetalheTest {
protected:
    DetalheSemEspera() {
        outra = database.connect("USUARIO2", "senha2");
        // A refused write is told at once, not after the default wait.
        outra->setWriteLockTimeoutMs(0);
    }

    // Another clerk's write on its own session, committed at once: "" when it went through,
    // else the refusal. codigo is the animal it stores.
    std::string escreveOutra(int codigo, const char* nome = "OUTRA") {
        try {
            outra->startTransaction();
            outra->execute("insert into zempo.teste_animal values (:c, :n, 1)",
                           {{"c", codigo}, {"n", std::string(nome)}});
            outra->commit();
            return {};
        } catch (const db::Error& e) {
            outra->rollback();
            return e.what();
        }
    }

    // The clerk saves animal 1 with that name (and weight, when given) through the detail's
    // "&Grava"; depois runs on the form afterwards, while it is still shown.
    void grava(const char* nome, const char* peso, const std::function<void(Animal5&)>& depois) {
        ui::FormPtr<Animal5> f = tela<Animal5>();
        posiciona(1);
        modal.next([&](ui::Form&) {
            ASSERT_TRUE(test::typeInto(f->DBEdit_Nome, nome));
            if (peso) f->MainTable->fieldByName("PESO").setAsString(peso);
            EXPECT_TRUE(test::clickButton(f.get(), "B_Grava"));
            if (depois) depois(*f);
        });
        f->AlteraRegistro(lista);
    }

    // Answers the next message with resposta once another clerk has written animal codigo while
    // it was shown; notes what that write met and whether the clerk's session held a transaction.
    void responde(MessageButton resposta, int codigo, const char* nome = "OUTRA") {
        messages.onNext([=, this](const ui::Message&) {
            emTransacao = session->inTransaction();
            outraEscreveu = escreveOutra(codigo, nome);
            return resposta;
        });
    }

    std::unique_ptr<db::Session> outra;
    bool emTransacao = true;
    std::string outraEscreveu = "not asked";
};

// Every box a save's rules show, wherever in the save, waits with the file free.
TEST_F(DetalheSemEspera, NenhumaCaixaEsperaComOArquivoPreso) {
    struct Caso {
        const char* nome;
        std::function<void(db::Query&)> antes, depois;  // the record's before- and after-post
        MessageButton resposta;
        const char* gravado;  // the stored name of animal 1 afterwards
        bool aberta;          // the form stays open (the save refused)
    };
    const Caso casos[] = {
        {"a refusal's box",
         [](db::Query&) {
             ui::messages().warning("Nome recusado.");
             db::silentAbort();
         },
         {},
         MessageButton::Ok,
         "BOI NELORE",
         true},
        {"a question before the post",
         [](db::Query&) {
             if (!ui::messages().ask("Gravar o animal?")) db::silentAbort();
         },
         {},
         MessageButton::Yes,
         "BOI GORDO",
         false},
        {"a question after the post", [](db::Query&) {},
         [](db::Query&) { ui::messages().ask("Gravar o animal?"); }, MessageButton::No, "BOI GORDO",
         false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        reinicia();
        lista.beforePost = c.antes;
        lista.afterPost = c.depois;
        emTransacao = true;
        outraEscreveu = "not asked";
        responde(c.resposta, 50);
        bool aberta = false;
        grava("BOI GORDO", nullptr, [&](Animal5& f) {
            aberta = f.isVisible();
            if (aberta) {
                EXPECT_EQ(f.MainTable->state(), db::DataSetState::Edit);
                EXPECT_EQ(f.MainTable->fieldByName("NOME").asString(), "BOI GORDO");
                messages.answer(MessageButton::No);
                EXPECT_TRUE(test::clickButton(&f, "B_Sair"));
            }
        });
        EXPECT_FALSE(emTransacao);
        EXPECT_EQ(outraEscreveu, "");
        EXPECT_EQ(nomeGravado(50), "OUTRA");
        EXPECT_EQ(nomeGravado(1), c.gravado);
        EXPECT_EQ(aberta, c.aberta);
        // Each box was shown once.
        EXPECT_EQ(messages.count(), c.aberta ? 2 : 1);
    }
}

// A question's Yes is written with the save, in its one transaction: the record's failure
// undoes the write the answer led to, and the record stays in edit with what was typed.
TEST_F(DetalheSemEspera, OQueAPerguntaDecideVaiComAGravacao) {
    lista.afterPost = [this](db::Query&) {
        if (ui::messages().ask("Registrar também a novilha?"))
            session->execute("insert into zempo.teste_animal values (3, 'NOVILHA', 200)");
    };
    for (const char* peso : {"460", "-5"}) {
        SCOPED_TRACE(peso);
        reinicia();
        const bool falha = peso[0] == '-';
        responde(MessageButton::Yes, 50);
        grava("BOI GORDO", peso, [&](Animal5& f) {
            EXPECT_EQ(f.isVisible(), falha);
            if (!falha) return;
            EXPECT_EQ(f.MainTable->state(), db::DataSetState::Edit);
            EXPECT_EQ(f.MainTable->fieldByName("NOME").asString(), "BOI GORDO");
            messages.answer(MessageButton::No);
            EXPECT_TRUE(test::clickButton(&f, "B_Sair"));
        });
        EXPECT_EQ(outraEscreveu, "");
        EXPECT_EQ(nomeGravado(3), falha ? "" : "NOVILHA");
        EXPECT_EQ(nomeGravado(1), falha ? "BOI NELORE" : "BOI GORDO");
        EXPECT_EQ(messages.texts().count("Registrar também a novilha?"), 1);
    }
}

// What another clerk changed while the question waited is checked again when the save writes:
// a name taken meanwhile is refused with the rule's own message, and nothing is written.
TEST_F(DetalheSemEspera, ASalvaConfereDeNovoOQueOutroMudou) {
    lista.beforePost = [this](db::Query& q) {
        if (session
                ->selectValue(
                    "select count(*) from zempo.teste_animal "
                    "where nome = :n and codigo <> :c",
                    {{"n", q.fieldByName("NOME").value()}, {"c", q.fieldByName("CODIGO").value()}})
                .asInteger() > 0) {
            ui::messages().error("Nome já usado por outro animal.");
            db::silentAbort();
        }
        if (!ui::messages().ask("Gravar o animal?")) db::silentAbort();
    };
    responde(MessageButton::Yes, 3, "BOI GORDO");
    bool aberta = false;
    grava("BOI GORDO", nullptr, [&](Animal5& f) {
        aberta = f.isVisible();
        EXPECT_EQ(f.MainTable->state(), db::DataSetState::Edit);
        EXPECT_EQ(f.MainTable->fieldByName("NOME").asString(), "BOI GORDO");
        messages.answer(MessageButton::No);
        EXPECT_TRUE(test::clickButton(&f, "B_Sair"));
    });
    EXPECT_EQ(outraEscreveu, "");
    EXPECT_TRUE(aberta);
    EXPECT_EQ(messages.texts().mid(0, 2),
              (QStringList{"Gravar o animal?", "Nome já usado por outro animal."}));
    EXPECT_EQ(nomeGravado(1), "BOI NELORE");
    EXPECT_EQ(nomeGravado(3), "BOI GORDO");
}

}  // namespace
}  // namespace zempo::detalhe_test
