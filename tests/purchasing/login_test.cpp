// The re-authentication dialogs: the order login and the silent login check the session
// user's password on a second, real connection; the mail-password prompt refuses a blank
// password.
#include <gtest/gtest.h>

#include <QString>
#include <memory>
#include <string>

#include "data/Datamodule_Library.h"
#include "platform/db/session.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/widgets.h"
#include "purchasing/AutenticaSenha.h"
#include "purchasing/LoginFaturamento.h"
#include "purchasing/LoginOrdemCompra.h"
#include "tests/support/testdb.h"
#include "tests/support/ui/uitest.h"

namespace zempo {
namespace {

// Puts three password dialogs on screen against a test database and answers them as a user would.
// The fixture attaches a session to a data module and publishes it in the global
// DataModule_Library before a dialog is built. A handler queued with modal.next runs while
// ui::showModal has the dialog open; it types, presses keys and notes whether the form stayed
// visible, and the dialog's result fields are compared once showModal returns. The two login tests
// end by checking that the module still holds the fixture's own session.
constexpr const char* kNaoCombinam = "Senha e usuário não combinam !";

// The data module attached to a session of USUARIO1 (as DBSync leaves it), and the user
// COMPRADOR whose password has capitals.
class LoginTest : public test::UiTest {
protected:
    LoginTest() {
        // COMPRADOR is created from the database file, before the fixture opens a session, so
        // later cases can log in as a user with a mixed-case password.
        db::Session::createUser(database.file(), "COMPRADOR", "Senha-Forte");
        conectaModulo("USUARIO1", "senha1");
    }
    // Runs before the members are destroyed, so the module is closed and the global cleared while
    // the session still exists.
    ~LoginTest() override { desconectaModulo(); }

    // May be called again within a test: it tears down the previous module and session first,
    // which lets a table of cases change the session user from row to row.
    void conectaModulo(const std::string& usuario, const std::string& senha) {
        desconectaModulo();
        session = database.connect(usuario, senha);
        dataModule = std::make_unique<TDataModule_Library>();
        DataModule_Library = dataModule.get();
        // The module gets a raw pointer while the fixture keeps ownership, so the session has to
        // outlive the attachment.
        dataModule->Database1.attach(session.get());
    }
    // Undoes conectaModulo in reverse: close the connection, clear the global, delete the module,
    // then drop the session it pointed to. The early return covers the first conectaModulo call,
    // when nothing is attached yet.
    void desconectaModulo() {
        if (!dataModule) return;
        dataModule->Database1.close();
        DataModule_Library = nullptr;
        dataModule.reset();
        session.reset();
    }
    int64_t idUsuario(const std::string& nome) {
        return session
            ->selectValue("SELECT user_id FROM all_users WHERE username = :u", {{"u", nome}})
            .asInteger();
    }
    // The module's own connection is still the host's session of its user.
    void moduloIntacto(const std::string& usuario) {
        // Compares the handle itself, not just the user, so a dialog that swapped the module's
        // connection for an equal one of the same user would still be caught.
        EXPECT_EQ(dataModule->Database1.handle(), session.get());
        EXPECT_EQ(session->user(), usuario);
    }

    // Declared first and so destroyed last, after the module and the session that depend on it.
    test::TestDatabase database;
    std::unique_ptr<db::Session> session;
    std::unique_ptr<TDataModule_Library> dataModule;
};

// conecta also decides whether the dialog closes: a row that connects closes it on Enter, and a
// refused row leaves it open for another try.
struct CasoLogin {
    const char* nome;
    const char* sessao;       // the module's session user
    const char* senhaSessao;  // and its password
    const char* usuario;      // typed into "Usuário" ("" keeps the session user shown)
    const char* senha;        // typed into "Senha"
    bool conecta;
    const char* mensagem;  // the error shown ("" none)
    bool idEncontrado;     // codigo_user is the user's id (else 0)
};

// Password case matters in both directions. Another user is refused with a message of its own even
// when that user's password is right. A lower-case session name connects but finds no id, so
// codigo_user stays 0.
const CasoLogin kCasos[] = {
    {"senha certa", "USUARIO1", "senha1", "", "senha1", true, "", true},
    {"senha errada", "USUARIO1", "senha1", "", "errada", false, kNaoCombinam, false},
    {"senha em maiusculas nao vale pela minuscula", "USUARIO1", "senha1", "", "SENHA1", false,
     kNaoCombinam, false},
    {"senha com maiusculas chega como digitada", "COMPRADOR", "Senha-Forte", "", "Senha-Forte",
     true, "", true},
    {"senha com maiusculas em minusculas recusada", "COMPRADOR", "Senha-Forte", "", "senha-forte",
     false, kNaoCombinam, false},
    {"outro usuario com a senha dele", "USUARIO1", "senha1", "USUARIO2", "senha2", false,
     TCF_Login::kOutroUsuario, false},
    {"usuario da sessao em minusculas conecta sem id", "USUARIO1", "senha1", "usuario1", "senha1",
     true, "", false},
};

TEST_F(LoginTest, OrderLoginChecksTheSessionUsersPassword) {
    for (const CasoLogin& c : kCasos) {
        SCOPED_TRACE(c.nome);
        conectaModulo(c.sessao, c.senhaSessao);
        // Messages pile up across rows, and the count of exactly one below holds only from an
        // empty list.
        messages.clear();
        auto dlg = ui::make<TF_LoginOrdemCompra>();
        bool ficouAberto = false;
        // Queued before showModal because that call does not return until the dialog ends; the
        // captured locals are still alive when the handler runs.
        modal.next([&](ui::Form& f) {
            EXPECT_EQ(dlg->Edit1->text(), QString(c.sessao));
            EXPECT_EQ(test::focusedName(), "Edit2");
            if (*c.usuario) dlg->Edit1->setText(c.usuario);
            ASSERT_TRUE(test::typeInto(dlg->Edit2, c.senha));
            // Enter on the password edit confirms.
            test::pressKey(Qt::Key_Return, Qt::NoModifier, "\r");
            ficouAberto = f.isVisible();
            // After a refusal the focus must be back on the password for a retry, and the handler
            // leaves through Cancel, so the connection is expected to be down afterwards.
            if (ficouAberto) {
                EXPECT_EQ(test::focusedName(), "Edit2");
                EXPECT_TRUE(test::clickButton(&f, "B_Cancel"));
            }
        });
        ui::showModal(*dlg);

        EXPECT_EQ(dlg->conectou, c.conecta);
        EXPECT_EQ(ficouAberto, !c.conecta);
        EXPECT_EQ(dlg->Database_Login.connected(), c.conecta);
        if (*c.mensagem) {
            ASSERT_EQ(messages.count(), 1);
            EXPECT_EQ(messages.last().text, QString(c.mensagem));
        } else {
            EXPECT_EQ(messages.count(), 0);
        }
        // current_user keeps the name as typed: the last row expects "usuario1" here, while the
        // second connection's session reports "USUARIO1".
        const std::string digitado = *c.usuario ? c.usuario : c.sessao;
        EXPECT_EQ(dlg->current_user, c.conecta ? digitado : "");
        EXPECT_EQ(dlg->codigo_user, c.idEncontrado ? idUsuario(c.sessao) : 0);
        if (c.conecta) {
            // A real second connection of that user; the module's own is untouched.
            EXPECT_NE(dlg->Database_Login.handle(), session.get());
            EXPECT_EQ(dlg->Database_Login.session().user(), c.sessao);
        }
        // The password is not kept in the connection's parameters.
        EXPECT_EQ(dlg->Database_Login.paramValue("PASSWORD"), "");
        // No message may echo the password. This needs a non-empty senha in the table, since every
        // string contains the empty one.
        for (const auto& m : messages.shown()) EXPECT_FALSE(m.text.contains(c.senha));
        moduloIntacto(c.sessao);
    }
}

TEST_F(LoginTest, CancelDisconnectsAndKeepsConectou) {
    auto dlg = ui::make<TF_LoginOrdemCompra>();
    modal.next([&](ui::Form& f) {
        test::typeInto(dlg->Edit2, "senha1");
        test::clickButton(&f, "B_Ok");
    });
    ui::showModal(*dlg);
    // The second showing proves something only if the first one connected, so the test stops here
    // otherwise.
    ASSERT_TRUE(dlg->conectou);

    // Shown again and left with Esc: disconnected, conectou as it was.
    modal.next([&](ui::Form&) { test::pressKey(Qt::Key_Escape, Qt::NoModifier, "\x1b"); });
    ui::showModal(*dlg);
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_TRUE(dlg->conectou);
    EXPECT_FALSE(dlg->Database_Login.connected());
    moduloIntacto("USUARIO1");
}

// Unlike the order login, Enter closes this dialog whatever the outcome, so no handler has to
// cancel it. A wrong password fails without a word and shows only in conectou; naming another user
// also brings a message.
TEST_F(LoginTest, SilentLoginClosesAfterOneAttempt) {
    struct Caso {
        const char* usuario;
        const char* senha;
        bool conecta;
        bool mensagem;
    } casos[] = {
        {"", "senha1", true, false},
        {"", "errada", false, false},
        {"USUARIO2", "senha2", false, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.usuario) + "/" + c.senha);
        messages.clear();
        auto dlg = ui::make<TF_LoginFaturamento>();
        bool fechou = false;
        modal.next([&](ui::Form& f) {
            EXPECT_TRUE(f.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
            // QRect built from two points includes both corners, so the visible region is 399 -
            // 200 + 1 = 200 wide and 200 - 182 + 1 = 19 high.
            EXPECT_EQ(f.mask().boundingRect(), QRect(QPoint(200, 182), QPoint(399, 200)));
            if (*c.usuario) dlg->Edit1->setText(c.usuario);
            test::typeInto(dlg->Edit2, c.senha);
            test::pressKey(Qt::Key_Return, Qt::NoModifier, "\r");
            // Read inside the handler, straight after Enter, because once showModal has returned
            // the form would be closed in any case.
            fechou = !f.isVisible();
        });
        ui::showModal(*dlg);
        EXPECT_TRUE(fechou);
        EXPECT_EQ(dlg->conectou, c.conecta);
        EXPECT_EQ(dlg->Database_Login.connected(), c.conecta);
        EXPECT_EQ(messages.count(), c.mensagem ? 1 : 0);
        if (c.mensagem) {
            EXPECT_EQ(messages.last().text, QString(TCF_Login::kOutroUsuario));
        }
        moduloIntacto("USUARIO1");
    }
}

// Spaces alone count as blank and are refused, yet " Segredo " is accepted and handed back with
// its spaces, so trimming may serve the check but not the stored text. Leaving through B_Sair
// authenticates nothing even with a password typed.
TEST_F(LoginTest, MailPasswordRefusesABlankPassword) {
    struct Caso {
        const char* senha;
        const char* botao;
        bool autenticou;
        bool recusou;
    } casos[] = {
        {"", "B_Confirma", false, true},
        {"   ", "B_Confirma", false, true},
        {" Segredo ", "B_Confirma", true, false},
        {"Segredo", "B_Sair", false, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string("'") + c.senha + "' " + c.botao);
        messages.clear();
        auto dlg = ui::make<TF_AutenticaSenha>();
        dlg->edtEmail->setText("comprador@frigorifico.com.br");
        bool ficouAberto = false;
        modal.next([&](ui::Form& f) {
            EXPECT_LT(dlg->B_Confirma->x(), dlg->B_Sair->x());
            test::typeInto(dlg->edtSenha, c.senha);
            EXPECT_TRUE(test::clickButton(&f, c.botao));
            ficouAberto = f.isVisible();
            if (ficouAberto) {
                EXPECT_EQ(test::focusedName(), "edtSenha");
            }
        });
        ui::showModal(*dlg);
        EXPECT_EQ(dlg->Autenticou, c.autenticou);
        // A refusal and a dialog that stays open are the same outcome here, so recusou serves as
        // the expectation for both.
        EXPECT_EQ(ficouAberto, c.recusou);
        if (c.recusou) {
            ASSERT_EQ(messages.count(), 1);
            EXPECT_EQ(messages.last().text, "Informe a senha e confirme!");
        } else {
            EXPECT_EQ(messages.count(), 0);
        }
        // The typed password is handed back as typed.
        EXPECT_EQ(dlg->edtSenha->text(), QString(c.senha));
    }
}

}  // namespace
}  // namespace zempo
