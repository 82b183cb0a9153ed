// The list's "&Enviar" against the loopback SMTP server: the question, the password dialog and
// its remembered password (in the owner-only settings file, never in the database), the
// message the supplier receives with the order's PDF, the stops for missing addresses and the
// two messages of a failed send.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "platform/db/query.h"
#include "platform/mail/credentials.h"
#include "platform/ui/widgets.h"
#include "purchasing/AutenticaSenha.h"
#include "purchasing/EmailOrdemCompra.h"
#include "tests/purchasing/support/lista_fixture.h"
#include "tests/support/httpserver.h"
#include "tests/support/smtpserver.h"

namespace zempo::lista_oc_test {
namespace {

using test::SmtpServer;
using ui::MessageButton;

// Runs the order list's send button against a local SMTP server and checks both ends: the messages
// and dialogs the user saw, and the mails, logins and connections the server counted. The fixture
// seeds order 1, its supplier's address and a private settings path. A test then starts its
// server, points the company row at that server's port with empresa(), registers the dialog's
// answer with dialogo() when a login is expected, and calls envia() last. That order matters,
// because the click reads the company row and answers the dialog from what was set up before it.
// Shared state is the settings file, the process environment and the recorded dialog values.
const char* const kComprador = "compras@frigorifico.test";
const char* const kFornecedor = "jose.menezes@fazenda.test";
const char* const kSenha = "Senha-Do-Comprador7";
const char* const kPergunta = "Deseja enviar a Ordem de Compra 1 por e-mail ao Fornecedor?";
const char* const kFalha1 = "Problemas no envio do e-mail...";
const char* const kFalha2 = "Problemas no envio do e-mail do fornecedor ...";

// Reads in binary mode so that comparisons and searches work on the exact bytes. A file that
// cannot be opened gives an empty string.
std::string conteudo(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Each test gets its own instance, so its own settings path. The path is only named here and the
// file does not exist until a password is remembered, which lets tests use its absence as proof
// that nothing was written.
class EmailOrdem : public ListaOrdemCompraTest {
protected:
    EmailOrdem() {
        settings = settingsDir.file("zempo.ini");
        // setenv copies the text, so the variable does not depend on the lifetime of the settings
        // string.
        setenv("ZEMPO_CONFIG", settings.c_str(), 1);
        // Values inherited from the shell that runs the tests are removed, so that a test sees
        // just the password and CA file it sets itself.
        unsetenv("ZEMPO_MAIL_PASSWORD_1");
        unsetenv("ZEMPO_MAIL_CA_FILE");
        insere({1, "FE", 0});
        session->execute(
            "INSERT INTO zempo_pec.item_ordem_compra_gado (id_item_ordem_compra_gado, "
            "id_ordem_compra_gado, id_especie_gado, quantidade, peso_medio, valor_arroba) "
            "VALUES (1, 1, 1, 10, 18, 300)");
        session->execute("UPDATE zempo_ven.entidade SET e_mail = :e WHERE id_entidade = 101",
                         {{"e", db::Value(kFornecedor)}});
        // A starting row without login. The tests call empresa() again with the port of their own
        // server, so port 25 is not contacted.
        empresa(0, 0, 25);
    }
    // The environment belongs to the process and outlives the fixture. Without this, a later test
    // would start with the CA file of a server that is already gone.
    ~EmailOrdem() override {
        unsetenv("ZEMPO_MAIL_CA_FILE");
        unsetenv("ZEMPO_MAIL_PASSWORD_1");
    }

    // The company's mail settings: the loopback server, its port, login and secure flags.
    void empresa(int autentica, int ssl, int porta, bool gravar = false,
                 const char* host = "127.0.0.1") {
        // Rewrites the whole set of mail columns, buyer address included, so a call also repairs
        // an address that an earlier case spoiled. A null host is stored as NULL, which stands for
        // a company without a server.
        session->execute(
            "UPDATE zempo_fis.empresa SET smtp = :h, porta = :p, pop3 = 110, "
            "e_mail_comprador = :c, utiliza_autenticacao_servidor = :a, "
            "possui_conexao_segura_ssl = :s, gravar_senha_autenticacao = :g WHERE "
            "codigo_empresa = 1",
            {{"h", host ? db::Value(host) : db::Value()},
             {"p", db::Value(porta)},
             {"c", db::Value(kComprador)},
             {"a", db::Value(autentica)},
             {"s", db::Value(ssl)},
             {"g", db::Value(gravar ? 1 : 0)}});
    }

    // The password dialog answered: what it showed is kept, then it is confirmed with the
    // password and the check box given (a null senha cancels it).
    void dialogo(const char* senha, bool lembrar) {
        // The handler runs later, during the click in envia(), so the arguments are captured by
        // value. senha is copied as a pointer, so its text must still exist then; the callers pass
        // constants and literals.
        modal.on("F_AutenticaSenha", [=, this](ui::Form& f) {
            auto& d = dynamic_cast<TF_AutenticaSenha&>(f);
            // The three values are read before the handler types anything, so they are what the
            // form itself offered, for example a remembered password.
            mostrouEmail = d.edtEmail->text();
            mostrouSenha = d.edtSenha->text();
            mostrouLembrar = d.cbGravaSenha->isChecked();
            // Taken before the password is typed, so the picture shows the dialog as it opened.
            if (foto) {
                const QString dir = QString(ZEMPO_BINARY_DIR) + "/screenshots/purchasing_mail";
                QDir().mkpath(dir);
                EXPECT_TRUE(test::writeScreenshot(d, dir + "/F_AutenticaSenha.png"));
            }
            // On cancel the handler returns here and lembrar has no effect.
            if (!senha) {
                EXPECT_TRUE(test::clickButton(&d, "B_Sair"));
                return;
            }
            d.edtSenha->setText(senha);
            d.cbGravaSenha->setChecked(lembrar);
            EXPECT_TRUE(test::clickButton(&d, "B_Confirma"));
        });
    }

    // Presses "&Enviar" on order 1, answering the question with Yes.
    void envia(MessageButton resposta = MessageButton::Yes) {
        auto f = abreLista();
        seleciona(*f, 1);
        // The answer is registered before the click, because the question is asked and answered
        // while the click is being handled.
        messages.answerWhen(kPergunta, resposta);
        // A failed ASSERT leaves just this helper; the calling test goes on to its own checks.
        ASSERT_TRUE(test::clickButton(f.get(), "b_enviar"));
    }

    // The password does not appear in any file of the database.
    void semSenhaNoBanco(const std::string& senha) {
        // Searches the raw bytes of the files instead of querying tables, so the password would be
        // found in whichever table or log it had been written to as plain text.
        for (const auto& e : std::filesystem::directory_iterator(database.dir()))
            EXPECT_EQ(conteudo(e.path().string()).find(senha), std::string::npos)
                << e.path().string();
    }

    test::TempDir settingsDir;
    std::string settings;
    // Filled by the handler in dialogo(). They keep these defaults when no dialog appears, so a
    // test that expects an empty or false value also checks modal.shown().
    QString mostrouEmail, mostrouSenha;
    bool mostrouLembrar = false;
    bool foto = false;
};

TEST_F(EmailOrdem, TheSupplierReceivesTheOrderPdfAndTheTypedPasswordIsRemembered) {
    SmtpServer::Options o;
    o.security = SmtpServer::Security::StartTls;  // a login goes over TLS only
    o.authMechanisms = {"PLAIN"};
    o.user = kComprador;
    o.password = kSenha;
    SmtpServer server(o);
    // Needed for the send to succeed: without the server's CA the connection is refused, as the
    // last test of this suite shows.
    setenv("ZEMPO_MAIL_CA_FILE", server.caFile().c_str(), 1);
    // The login flag is 1 and the secure flag 0, so this also covers a login over STARTTLS that
    // the company did not ask for explicitly.
    empresa(1, 0, server.port());
    foto = true;
    dialogo(kSenha, true);
    // Noted before the send, so the later check for a stray PDF looks in the folder where the send
    // began.
    const auto antes = std::filesystem::current_path();
    envia();

    // The whole list is compared, so a successful send must add no message after the question.
    EXPECT_EQ(messages.texts(), QStringList{kPergunta});
    EXPECT_EQ(messages.shown().at(0).type, ui::MessageType::Warning);
    EXPECT_EQ(messages.shown().at(0).title, "Atenção");
    EXPECT_EQ(modal.shown(), QStringList{"F_AutenticaSenha"});
    EXPECT_EQ(mostrouEmail, kComprador);
    EXPECT_EQ(mostrouSenha, "");
    EXPECT_FALSE(mostrouLembrar);

    const auto mails = server.mails();
    ASSERT_EQ(mails.size(), 1u);
    const test::ReceivedMail& m = mails[0];
    EXPECT_EQ(m.mailFrom, kComprador);
    EXPECT_EQ(m.rcptTo, std::vector<std::string>{kFornecedor});
    EXPECT_EQ(m.authUser, kComprador);
    EXPECT_EQ(m.decodedHeader("Subject"), AssuntoEmailOrdemCompra(1));
    // The literal fixes the wording itself. The check above just ties the header to the function
    // and would still pass if both changed together.
    EXPECT_EQ(m.decodedHeader("Subject"), "Referente à Ordem de Compra 1");
    const auto parts = m.parts();
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0].contentType, "text/plain");
    // The space before the first line break is part of the expected text, and line breaks arrive
    // as CRLF.
    EXPECT_EQ(parts[0].body,
              "Prezado Fornecedor \r\n\r\nSegue e-mail com o arquivo ORDEM_COMPRA.PDF anexado "
              "referente a Ordem de Compra 1");
    EXPECT_EQ(parts[1].fileName, "ORDEM_COMPRA.PDF");
    EXPECT_EQ(parts[1].contentType, "application/pdf");
    // rfind with position 0 can match at the very start alone, so this tests for a prefix: a
    // result of 0 means the body begins with %PDF.
    EXPECT_EQ(parts[1].body.rfind("%PDF", 0), 0u);
    EXPECT_GT(parts[1].body.size(), 1000u);
    // Attached from memory: no copy in the working folder.
    EXPECT_FALSE(std::filesystem::exists(antes / "ORDEM_COMPRA.PDF"));

    EXPECT_EQ(mail::storedPassword(settings, 1), kSenha);
    struct stat st {};
    ASSERT_EQ(::stat(settings.c_str(), &st), 0);
    // The mask drops the file type bits: a regular file with mode 0100600 gives 0600, read and
    // write for the owner and nothing for others.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    semSenhaNoBanco(kSenha);
    EXPECT_TRUE(session
                    ->selectValue("SELECT senha_autenticacao FROM zempo_fis.empresa WHERE "
                                  "codigo_empresa = 1")
                    .isNull());
}

TEST_F(EmailOrdem, TheRememberedPasswordIsOfferedAndForgottenWhenUnticked) {
    SmtpServer::Options o;
    o.security = SmtpServer::Security::StartTls;  // a login goes over TLS only
    o.authMechanisms = {"LOGIN"};
    o.user = kComprador;
    o.password = kSenha;
    SmtpServer server(o);
    setenv("ZEMPO_MAIL_CA_FILE", server.caFile().c_str(), 1);
    empresa(1, 0, server.port());
    // Stored before the dialog opens, so the form must offer the password and show the box ticked.
    mail::rememberPassword(settings, 1, kSenha);
    // The same password is confirmed with the box unticked, so the mail still goes out while the
    // stored copy must disappear.
    dialogo(kSenha, false);
    envia();
    EXPECT_EQ(mostrouSenha, kSenha);
    EXPECT_TRUE(mostrouLembrar);
    ASSERT_EQ(server.mails().size(), 1u);
    EXPECT_EQ(mail::storedPassword(settings, 1), "");
    // Looks at the raw file as well, since an empty storedPassword() alone would not show that the
    // text is gone from disk.
    EXPECT_EQ(conteudo(settings).find(kSenha), std::string::npos);
}

TEST_F(EmailOrdem, WithoutServerLoginNoDialogIsShownAndNothingIsWritten) {
    SmtpServer server;
    // The remember flag is set and a password is stored, yet with the login flag at 0 neither may
    // lead to a dialog or a login.
    empresa(0, 0, server.port(), true);
    mail::rememberPassword(settings, 1, kSenha);
    // Snapshot taken after the password is stored, so the final comparison covers the send alone.
    const std::string antes = conteudo(settings);
    envia();
    EXPECT_TRUE(modal.shown().isEmpty());
    EXPECT_EQ(messages.texts(), QStringList{kPergunta});
    ASSERT_EQ(server.mails().size(), 1u);
    EXPECT_TRUE(server.passwordsTried().empty());
    EXPECT_EQ(conteudo(settings), antes);
}

TEST_F(EmailOrdem, NoOrACancelledDialogSendNothingAndSayNothing) {
    SmtpServer::Options o;
    o.authMechanisms = {"PLAIN"};
    SmtpServer server(o);
    empresa(1, 0, server.port());
    // The No case runs first because modal.shown() is not cleared between passes: it must hold 0
    // dialogs after the first pass and 1 after the second.
    for (bool cancela : {false, true}) {
        SCOPED_TRACE(cancela ? "dialog cancelled" : "question answered No");
        messages.clear();
        if (cancela) dialogo(nullptr, true);
        envia(cancela ? MessageButton::Yes : MessageButton::No);
        EXPECT_EQ(messages.texts(), QStringList{kPergunta});
        EXPECT_EQ(modal.shown().size(), cancela ? 1 : 0);
    }
    // Not even a connection is opened before the dialog is confirmed.
    EXPECT_EQ(server.connectionCount(), 0u);
    EXPECT_FALSE(std::filesystem::exists(settings));
}

TEST_F(EmailOrdem, AMissingOrUnusableAddressStopsWithItsMessage) {
    const std::string comprador = "É necessário configurar o mail do comprador.";
    const std::string fornecedor =
        "É necessário configurar o mail do fornecedor FRIGORIFICO BARRETOS LTDA.";
    // A line break inside an address would let the rest of the text become a further header or
    // SMTP command, so such an address is treated like a missing one.
    const struct {
        const char* nome;
        const char* sqlEndereco;
        db::Value endereco;
        std::string mensagem;
    } casos[] = {
        {"buyer missing", "UPDATE zempo_fis.empresa SET e_mail_comprador = :e", db::Value(),
         comprador},
        {"buyer with a line break", "UPDATE zempo_fis.empresa SET e_mail_comprador = :e",
         db::Value("compras@frigorifico.test\r\nBcc: x@y.test"), comprador},
        {"buyer refused", "UPDATE zempo_fis.empresa SET e_mail_comprador = :e",
         db::Value("compras"), comprador},
        {"supplier missing", "UPDATE zempo_ven.entidade SET e_mail = :e WHERE id_entidade = 101",
         db::Value(), fornecedor},
        {"supplier with a line break",
         "UPDATE zempo_ven.entidade SET e_mail = :e WHERE id_entidade = 101",
         db::Value("jose@fazenda.test\nRCPT TO:<x@y.test>"), fornecedor},
    };
    SmtpServer server;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Both addresses are made valid again on each pass, here the buyer's and next the
        // supplier's, so that the case's own UPDATE leaves exactly one of them unusable.
        empresa(0, 0, server.port());
        session->execute("UPDATE zempo_ven.entidade SET e_mail = :e WHERE id_entidade = 101",
                         {{"e", db::Value(kFornecedor)}});
        session->execute(c.sqlEndereco, {{"e", c.endereco}});
        messages.clear();
        envia();
        EXPECT_EQ(messages.texts(), (QStringList{kPergunta, QString::fromStdString(c.mensagem)}));
        EXPECT_EQ(messages.last().type, ui::MessageType::Error);
    }
    // The counter covers the five cases together: the addresses are checked before the server is
    // contacted.
    EXPECT_EQ(server.connectionCount(), 0u);
}

TEST_F(EmailOrdem, AFailedSendShowsTheTwoMessagesInOrderAndRemembersNothing) {
    SmtpServer::Options o;
    o.security = SmtpServer::Security::StartTls;  // a login goes over TLS only
    o.authMechanisms = {"PLAIN"};
    o.user = kComprador;
    o.password = kSenha;
    SmtpServer server(o);
    setenv("ZEMPO_MAIL_CA_FILE", server.caFile().c_str(), 1);
    test::ClosedPort fechada;
    // The three cases fail at different stages: at the login, at the connection and before any
    // connection. The last one passes a valid port, so the missing host is what stops it.
    const struct {
        const char* nome;
        int porta;
        const char* host;
    } casos[] = {
        {"wrong password", server.port(), "127.0.0.1"},
        {"refused connection", fechada.port(), "127.0.0.1"},
        {"no server configured", server.port(), nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        empresa(1, 0, c.porta, false, c.host);
        dialogo("senha-errada", true);
        messages.clear();
        envia();
        // Question, detailed error, supplier error. This is an ASSERT because the lines below
        // index entries 1 and 2.
        ASSERT_EQ(messages.count(), 3);
        EXPECT_EQ(messages.shown()[1].type, ui::MessageType::Error);
        EXPECT_TRUE(messages.shown()[1].text.startsWith(kFalha1))
            << messages.shown()[1].text.toStdString();
        EXPECT_EQ(messages.shown()[2].text, kFalha2);
        EXPECT_EQ(messages.shown()[2].type, ui::MessageType::Error);
        // That the order was not sent and why is shown, the password never.
        EXPECT_TRUE(messages.shown()[1].text.startsWith(
            QString(kFalha1) + "\r\n\r\nA Ordem de Compra 1 não foi enviada: "))
            << messages.shown()[1].text.toStdString();
        // The text must be longer than the fixed prefix, so a reason really follows the colon.
        EXPECT_GT(messages.shown()[1].text.size(),
                  QString(kFalha1).size() +
                      QString("\r\n\r\nA Ordem de Compra 1 não foi enviada: ").size());
        EXPECT_FALSE(messages.shown()[1].text.contains("senha-errada"));
    }
    EXPECT_TRUE(server.mails().empty());
    // One entry after three sends: just the wrong-password case got as far as a login.
    EXPECT_EQ(server.passwordsTried(), std::vector<std::string>{"senha-errada"});
    // The box was ticked in each case, so a password is remembered after a successful send and not
    // on confirming the dialog.
    EXPECT_FALSE(std::filesystem::exists(settings));
}

TEST_F(EmailOrdem, ASecureConnectionIsRequiredAndVerifiedWithTheConfiguredCa) {
    SmtpServer::Options o;
    o.security = SmtpServer::Security::StartTls;
    o.authMechanisms = {"PLAIN"};
    o.user = kComprador;
    o.password = kSenha;
    SmtpServer server(o);
    empresa(1, 1, server.port());
    // The unknown CA must come first, since the variable stays set once the second pass has set
    // it.
    for (bool confia : {false, true}) {
        SCOPED_TRACE(confia ? "CA configured" : "unknown CA");
        if (confia) setenv("ZEMPO_MAIL_CA_FILE", server.caFile().c_str(), 1);
        dialogo(kSenha, false);
        messages.clear();
        envia();
        // One message is the question of a successful send; three are the question and the two
        // failure messages.
        EXPECT_EQ(messages.count(), confia ? 1 : 3) << messages.texts().join(" | ").toStdString();
        ASSERT_EQ(server.mails().size(), confia ? 1u : 0u);
    }
    // Index 0 exists because the ASSERT in the last pass required exactly one mail.
    EXPECT_TRUE(server.mails()[0].tls);
    // The password went only over the verified connection.
    EXPECT_EQ(server.passwordsTried(), std::vector<std::string>{kSenha});
}

}  // namespace
}  // namespace zempo::lista_oc_test
