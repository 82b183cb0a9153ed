// The copy of layout rows between banks: each choice of types and answers, the same bank, a
// destination the table refuses and a copy failing halfway (nothing written either way).
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "forms/base/NumEdit.h"
#include "payables/BancoCopiaConfigBoleto.h"
#include "platform/db/session.h"
#include "platform/ui/widgets.h"
#include "tests/payables/banks/bancos_fixture.h"

namespace zempo::titulos_test {
namespace {

using test::clickButton;
using ui::MessageButton;
using Linhas = std::vector<std::string>;

// The tests compare these texts whole with what the dialog shows, accents included, so a change of
// wording in the dialog must be made here too.
const char* const kRegrava = "O Banco Destino já possui configurações! Deseja regravá-las?";
const char* const kSemBarras =
    "O Banco Origem não possui configurações para Código de Barras! Deseja continuar mesmo "
    "assim?";
const char* const kSemLinha =
    "O Banco Origem não possui configurações para Linha Digitável! Deseja continuar mesmo assim?";
const char* const kEfetuada = "Copia Efetuada!";
// Expected in two situations: no box ticked, and both types dropped because the origin has no rows
// of either and each question was answered Yes.
const char* const kNada = "Nenhum tipo de configuração a copiar!";

// The origin 341: two bar-code rows and one typed-line row; the destination 237 one of each.
const Linhas kOrigem = {"0 1 CODIGO_BANCO 1 3 BANCO", "0 2 MOEDA 4 1 MOEDA",
                        "1 3 CAMPO_LIVRE 5 5 LIVRE"};
// A row's text follows the order of layout's arguments after the bank: type, order, field,
// position, size, description. No destination row equals an origin row, so a row left behind or
// wrongly copied shows up in the comparison.
const Linhas kDestino = {"0 9 CARTEIRA 20 3 CARTEIRA", "1 9 NOSSO_NUMERO 23 8 NOSSO"};

class Copia : public BancosTest {
protected:
    // These calls spell out kOrigem and kDestino row by row. The tests that keep this setup
    // compare against those constants, so both must change together.
    Copia() {
        layout(341, 0, 1, "CODIGO_BANCO", 1, 3, "BANCO");
        layout(341, 0, 2, "MOEDA", 4, 1, "MOEDA");
        layout(341, 1, 3, "CAMPO_LIVRE", 5, 5, "LIVRE");
        layout(237, 0, 9, "CARTEIRA", 20, 3, "CARTEIRA");
        layout(237, 1, 9, "NOSSO_NUMERO", 23, 8, "NOSSO");
    }
    // The dialog with the origin 341, the boxes as given, the destination typed, "&Ok" with the
    // answers given; the messages shown.
    QStringList copia(int destino, bool barras, bool linha,
                      const std::vector<MessageButton>& respostas = {}) {
        auto f = ui::make<TF_BancoCopiaConfigBoleto>();
        // The dialog is built here without the detail that normally opens it, so the captions the
        // detail would fill are set by hand.
        f->L_BancoOrigem->setCaption("341");
        f->L_NomeBancoOrigem->setCaption("ITAU");
        test::showForm(*f);
        // Both boxes must start ticked; this is checked before the case's own choices replace that
        // state.
        EXPECT_TRUE(f->CheckBox1->isChecked() && f->CheckBox2->isChecked());
        f->CheckBox1->setChecked(barras);
        f->CheckBox2->setChecked(linha);
        test::typeInto(f->NumEdit1, QString::number(destino));
        // Clearing first leaves only the messages of the click in the result. The answers are
        // queued before the click, in the order the questions are expected.
        messages.clear();
        for (MessageButton r : respostas) messages.answer(r);
        EXPECT_TRUE(clickButton(f.get(), "B_Ok"));
        // The dialog stays open after a copy.
        EXPECT_TRUE(f->isVisible());
        // Read while the dialog still exists: f is destroyed on return, and the tests look at the
        // focus only afterwards.
        focoFinal = test::focusedName();
        return messages.texts();
    }
    // Picks the rows of one type by the first character, '0' for bar code and '1' for typed line.
    // This works only while a type is a single digit. From kOrigem, '0' gives CODIGO_BANCO and
    // MOEDA.
    static Linhas tipo(const Linhas& l, char t) {
        Linhas out;
        for (const std::string& s : l)
            if (s[0] == t) out.push_back(s);
        return out;
    }
    // Vectors compare in order, and the expected lists hold type 0 before type 1, so the bar-code
    // rows go in the first argument.
    static Linhas junta(const Linhas& a, const Linhas& b) {
        Linhas out = a;
        out.insert(out.end(), b.begin(), b.end());
        return out;
    }
    QString focoFinal;
};

TEST_F(Copia, TheTableOfChoices) {
    struct Caso {
        const char* nome;
        bool semBarrasNaOrigem;  // the origin's bar-code rows removed first
        bool semLinhaNaOrigem;   // the origin's typed-line rows removed first
        bool barras, linha;
        std::vector<MessageButton> respostas;
        QStringList mensagens;
        Linhas destino;
    };
    // A type that is not copied keeps the destination's rows. With only the bar code ticked, bank
    // 237 ends with CODIGO_BANCO and MOEDA from the origin and its own NOSSO_NUMERO.
    const Caso casos[] = {
        {"both", false, false, true, true, {MessageButton::Yes}, {kRegrava, kEfetuada}, kOrigem},
        {"bar code",
         false,
         false,
         true,
         false,
         {MessageButton::Yes},
         {kRegrava, kEfetuada},
         junta(tipo(kOrigem, '0'), tipo(kDestino, '1'))},
        {"typed line",
         false,
         false,
         false,
         true,
         {MessageButton::Yes},
         {kRegrava, kEfetuada},
         junta(tipo(kDestino, '0'), tipo(kOrigem, '1'))},
        {"none ticked", false, false, false, false, {}, {kNada}, kDestino},
        {"declined", false, false, true, true, {MessageButton::No}, {kRegrava}, kDestino},
        {"no bar code in the origin, go on",
         true,
         false,
         true,
         true,
         {MessageButton::Yes, MessageButton::Yes},
         {kSemBarras, kRegrava, kEfetuada},
         junta(tipo(kDestino, '0'), tipo(kOrigem, '1'))},
        {"no bar code in the origin, stop",
         true,
         false,
         true,
         true,
         {MessageButton::No},
         {kSemBarras},
         kDestino},
        {"no typed line in the origin, go on",
         false,
         true,
         true,
         true,
         {MessageButton::Yes, MessageButton::Yes},
         {kSemLinha, kRegrava, kEfetuada},
         junta(tipo(kOrigem, '0'), tipo(kDestino, '1'))},
        // Both types dropped by the answers: nothing is deleted.
        {"nothing in the origin",
         true,
         true,
         true,
         true,
         {MessageButton::Yes, MessageButton::Yes},
         {kSemBarras, kSemLinha, kNada},
         kDestino},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case rebuilds both banks, since the one before may have rewritten 237. This also
        // removes the constructor's rows.
        executa("DELETE FROM zempo_fin.config_boleto");
        for (const Linhas* l : {&kOrigem, &kDestino}) {
            // The bank is told by the address of the list, not by its contents.
            const int b = l == &kOrigem ? 341 : 237;
            for (const std::string& s : *l) {
                if (b == 341 &&
                    ((s[0] == '0' && c.semBarrasNaOrigem) || (s[0] == '1' && c.semLinhaNaOrigem)))
                    continue;
                // %39s leaves room for the terminator in 40 characters and stops at a blank, so
                // field names and descriptions in the constants must be single words. Fewer than
                // six values read ends the test.
                char campo[40], desc[40];
                int t, o, p, n;
                ASSERT_EQ(
                    std::sscanf(s.c_str(), "%d %d %39s %d %d %39s", &t, &o, campo, &p, &n, desc),
                    6);
                layout(b, t, o, campo, p, n, desc);
            }
        }
        // Read after the setup because some cases leave out origin rows; the copy must leave
        // whatever is there unchanged.
        const Linhas origem = linhas(341);
        EXPECT_EQ(copia(237, c.barras, c.linha, c.respostas), c.mensagens);
        // An answer still queued means that an expected question was never asked.
        EXPECT_EQ(messages.pending(), 0);
        EXPECT_EQ(linhas(237), c.destino);
        EXPECT_EQ(linhas(341), origem);
    }
}

TEST_F(Copia, ADestinationWithoutRowsIsNotAsked) {
    EXPECT_EQ(copia(1, true, true), QStringList{kEfetuada});
    // Three copies added to the constructor's five rows make the eight distinct keys expected
    // below.
    EXPECT_EQ(linhas(1), kOrigem);
    // The copies have keys of their own.
    EXPECT_EQ(valor("SELECT COUNT(DISTINCT sequencial_config_boleto) FROM "
                    "zempo_fin.config_boleto")
                  .asInteger(),
              8);
}

TEST_F(Copia, TheSameBankIsRefused) {
    // No answer is queued: the refusal must be the only message, with no question before it.
    EXPECT_EQ(copia(341, true, true),
              QStringList{"Não é permitido fazer a copia para o mesmo banco!"});
    EXPECT_EQ(focoFinal, "NumEdit1");
    EXPECT_EQ(linhas(341), kOrigem);
}

// A destination that is no bank: the table's key refuses the first insert; a clear message and
// nothing written.
TEST_F(Copia, ADestinationTheTableRefusesGetsNothing) {
    EXPECT_EQ(copia(999, true, true),
              QStringList{"O Banco Destino 999 não está cadastrado! Nenhuma configuração foi "
                          "copiada."});
    EXPECT_EQ(focoFinal, "NumEdit1");
    EXPECT_TRUE(linhas(999).empty());
    EXPECT_EQ(linhas(341), kOrigem);
    // A refused insert must also end the transaction, or later statements of the session would run
    // inside it.
    EXPECT_FALSE(session->inTransaction());
}

// The second insert fails after the destination's rows were deleted and the first copied:
// the destination keeps its rows.
TEST_F(Copia, ACopyFailingHalfwayLeavesTheDestinationAsItWas) {
    // A TEMP trigger belongs to one connection, so it is created on the session's own handle. The
    // quoted name is a single identifier with a dot in it, not a schema and a table. CODIGO_BANCO
    // passes and MOEDA, the next row, fails. RAISE(ABORT) undoes only the failing statement, so
    // the deleted rows come back only if the copy rolls back its transaction.
    ASSERT_EQ(sqlite3_exec(session->handle(),
                           "CREATE TEMP TRIGGER falha_copia BEFORE INSERT ON "
                           "\"zempo_fin.config_boleto\" WHEN NEW.nome_campo = 'MOEDA' BEGIN "
                           "SELECT RAISE(ABORT, 'linha bloqueada'); END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    const QStringList textos = copia(237, true, true, {MessageButton::Yes});
    // Stops the test here if a message is missing, since both are indexed below.
    ASSERT_EQ(textos.size(), 2);
    EXPECT_EQ(textos[0], kRegrava);
    EXPECT_TRUE(textos[1].contains("linha bloqueada")) << textos[1].toStdString();
    EXPECT_EQ(linhas(237), kDestino);
    EXPECT_FALSE(session->inTransaction());
}

// From the detail: the origin is the bank shown; the destination's name follows its code.
TEST_F(Copia, FromTheDetail) {
    altera(341, [&](TF_BancoDetalhe& d) {
        // The handler must be registered before SpeedButton6 is clicked, as that click opens the
        // dialog it serves.
        modal.on("F_BancoCopiaConfigBoleto", [&](ui::Form& f) {
            auto& c = static_cast<TF_BancoCopiaConfigBoleto&>(f);
            EXPECT_EQ(c.L_BancoOrigem->caption(), "341");
            EXPECT_EQ(c.L_NomeBancoOrigem->caption(), "ITAU");
            EXPECT_EQ(test::focusedName(), "CheckBox1");
            test::typeInto(c.NumEdit1, "1");
            // The name is checked after the focus has moved off NumEdit1, so that the typed code
            // has been taken in. Code 1 gives a name and code 0 empties it again.
            EXPECT_TRUE(test::focusOn(c.CheckBox2));
            EXPECT_EQ(c.Label36->caption(), "BANCO DO BRASIL");
            test::typeInto(c.NumEdit1, "0");
            EXPECT_TRUE(test::focusOn(c.CheckBox2));
            EXPECT_EQ(c.Label36->caption(), "");
            EXPECT_TRUE(clickButton(&c, "B_Cancel"));
            EXPECT_FALSE(c.isVisible());
        });
        EXPECT_TRUE(clickButton(&d, "SpeedButton6"));
    });
    // Bank 1 was typed as destination, but the dialog was cancelled, so it must still have no
    // rows.
    EXPECT_TRUE(linhas(1).empty());
}

}  // namespace
}  // namespace zempo::titulos_test
