// The mail client against the loopback SMTP server: the message as received, login with each
// mechanism, the TLS rules (required, tried, implicit, certificates verified, a login never in
// clear), refused arguments, refused connections, every scripted refusal of the server and an
// answer the protocol does not expect.
#include "platform/mail/mail.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/httpserver.h"
#include "tests/support/smtpserver.h"

namespace zempo::mail {
namespace {

using test::SmtpServer;

const std::string kComprador = "compras@frigorifico.test";
const std::string kSenha = "senha-do-comprador";
const std::string kFornecedor = "jose.menezes@fazenda.test";

// Bytes like a PDF's: binary, with line breaks and lines that start with a dot.
std::string pdfFalso() {
    // The lines starting with a dot, above all the lone one, would be altered or would end the
    // message early if the transfer did not protect them. The loop then adds 600 bytes: 0 to 255
    // twice and 0 to 87 once, NUL included.
    std::string s = "%PDF-1.4\r\n.dot line\n..two\r\n.\r\n";
    for (int i = 0; i < 600; ++i) s += static_cast<char>(i % 256);
    return s + "\r\n%%EOF";
}

// A complete set of arguments for Enviar whose defaults are acceptable except for the port, which
// each test takes from its server. A test changes only the fields it is about, so a failure points
// at that change.
struct Envio {
    int porta = 0;
    int autentica = 0;
    int ssl = 0;
    std::string senha = kSenha;
    std::string host = "127.0.0.1";
    std::string de = kComprador;
    std::string para = kFornecedor;
    std::string assunto = "Referente à Ordem de Compra 1234";
    // The last member stays empty, yet the first test expects the part to arrive as
    // application/pdf.
    Attachment anexo{"ORDEM_COMPRA.PDF", pdfFalso(), {}};
    std::string corpo = "Prezado Fornecedor \r\n\r\nSegue e-mail com o arquivo ORDEM_COMPRA.PDF";
    std::string caFile;

    // Returns what Enviar returns, 1 for sent and 0 for not sent, with the reason in causa.
    int enviar(std::string* causa) const {
        Options o;
        o.caFile = caFile;
        // Many neighbouring arguments are strings, so a swapped pair would still compile. The
        // sender is also passed as the user name, which is why the login tests expect the buyer's
        // address as the authenticated user.
        return Enviar(host, 110, de, senha, host, porta, de, senha, de, "", para, assunto, anexo,
                      corpo, autentica, ssl, "text/plain", 0, 1, o, causa);
    }
};

// Searching backwards from position 0 can match only at the start, so "MAIL" finds the MAIL
// command but not a line that merely contains the word.
bool contem(const std::vector<std::string>& linhas, const std::string& prefixo) {
    for (const std::string& l : linhas)
        if (l.rfind(prefixo, 0) == 0) return true;
    return false;
}

TEST(Mail, TheServerReceivesOneMessageWithTheTextAndTheAttachment) {
    SmtpServer server;
    Envio e;
    e.porta = server.port();
    // Starts with text in it, so the empty value checked after the send shows that a success
    // clears the cause.
    std::string causa = "x";
    ASSERT_EQ(e.enviar(&causa), 1) << causa;
    EXPECT_EQ(causa, "");
    const auto mails = server.mails();
    // An assertion that stops the test, because front() on an empty list would be undefined.
    ASSERT_EQ(mails.size(), 1u);
    const test::ReceivedMail& m = mails.front();
    EXPECT_EQ(m.mailFrom, kComprador);
    EXPECT_EQ(m.rcptTo, std::vector<std::string>{kFornecedor});
    EXPECT_FALSE(m.tls);
    EXPECT_EQ(m.authMechanism, "");
    EXPECT_EQ(m.header("From"), "<" + kComprador + ">");
    EXPECT_EQ(m.header("To"), "<" + kFornecedor + ">");
    EXPECT_EQ(m.decodedHeader("Subject"), e.assunto);
    for (const char* h : {"Date", "From", "To", "Subject", "Message-ID", "MIME-Version"})
        EXPECT_EQ(m.headerCount(h), 1) << h;
    const auto parts = m.parts();
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0].contentType, "text/plain");
    EXPECT_EQ(parts[0].charset, "utf-8");
    // Compared byte for byte, so the line breaks and the trailing space of the text must survive
    // the transfer.
    EXPECT_EQ(parts[0].body, e.corpo);
    EXPECT_EQ(parts[1].contentType, "application/pdf");
    EXPECT_EQ(parts[1].fileName, "ORDEM_COMPRA.PDF");
    // Covers the dot lines, the NUL bytes and the end without a line break of the made-up PDF.
    EXPECT_EQ(parts[1].body, e.anexo.data);
}

TEST(Mail, ALongAccentedSubjectArrivesWhole) {
    SmtpServer server;
    Envio e;
    e.porta = server.port();
    e.assunto.clear();
    // Builds 314 bytes, ten pieces of 26 and two of 27, since accented letters take two bytes each
    // in UTF-8. Cut to 250 it stays below the 256 bytes refused in another test, but is far too
    // long for one encoded word of a header.
    for (int i = 0; i < 12; ++i) e.assunto += "Ação à vista número " + std::to_string(i) + " ";
    e.assunto.resize(250);  // may cut a character in half: the bytes still arrive as sent
    std::string causa;
    ASSERT_EQ(e.enviar(&causa), 1) << causa;
    EXPECT_EQ(server.mails().at(0).decodedHeader("Subject"), e.assunto);
}

TEST(Mail, LogsInWithTheMechanismTheServerOffers) {
    // Each mechanism is offered alone, once with the right password and once with a wrong one, so
    // the client cannot succeed by way of the other mechanism.
    const struct {
        const char* mecanismo;
        std::string senha;
        bool enviado;
    } casos[] = {
        {"PLAIN", kSenha, true},
        {"LOGIN", kSenha, true},
        {"PLAIN", "senha-errada", false},
        {"LOGIN", "senha-errada", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.mecanismo) + " " + c.senha);
        // With the secure flag 0 the login still goes over TLS, which the server offers.
        SmtpServer::Options o;
        o.security = SmtpServer::Security::StartTls;
        o.authMechanisms = {c.mecanismo};
        SmtpServer server(o);
        Envio e;
        e.porta = server.port();
        e.autentica = 1;
        e.senha = c.senha;
        // The server's certificate comes from its own CA; without this file verification would
        // fail before any login.
        e.caFile = server.caFile();
        std::string causa;
        EXPECT_EQ(e.enviar(&causa), c.enviado ? 1 : 0) << causa;
        // Exactly one attempt: a refused password is not tried again.
        EXPECT_EQ(server.passwordsTried(), std::vector<std::string>{c.senha});
        // The cause may be shown to a user, so it must not contain the password, not even a wrong
        // one. The word "senha" alone is allowed and is looked for below.
        EXPECT_EQ(causa.find(c.senha), std::string::npos) << causa;
        if (c.enviado) {
            ASSERT_EQ(server.mails().size(), 1u);
            EXPECT_TRUE(server.mails()[0].tls);
            EXPECT_EQ(server.mails()[0].authMechanism, c.mecanismo);
            EXPECT_EQ(server.mails()[0].authUser, kComprador);
        } else {
            EXPECT_TRUE(server.mails().empty());
            EXPECT_NE(causa.find("senha"), std::string::npos) << causa;
        }
    }
}

// A server that offers AUTH and no STARTTLS (or a path that strips STARTTLS from its EHLO
// reply) never sees the password: the send fails and says why. Without a login the message
// may still go in clear when the secure flag is 0.
TEST(Mail, ALoginNeverCrossesAConnectionThatIsNotEncrypted) {
    // The seguranca column is used only when send() is called directly; through Enviar the mode
    // follows from the secure flag, which stays 0 here.
    const struct {
        const char* nome;
        std::vector<std::string> mecanismos;
        int autentica;
        Security seguranca;  // for send(): the connection's own choice
        bool enviado;
    } casos[] = {
        {"flag 0 with a login, PLAIN offered", {"PLAIN"}, 1, Security::TryTls, false},
        {"flag 0 with a login, LOGIN offered", {"LOGIN", "PLAIN"}, 1, Security::TryTls, false},
        {"plain asked for with a login", {"PLAIN"}, 1, Security::None, false},
        {"flag 0 without a login", {}, 0, Security::TryTls, true},
    };
    for (const auto& c : casos) {
        for (bool pelaChamada : {true, false}) {
            SCOPED_TRACE(std::string(c.nome) + (pelaChamada ? " (Enviar)" : " (send)"));
            // Enviar takes only a port and a flag, and none of the pairs checked in
            // SecurityFollowsThePortAndTheFlag gives None. The case therefore runs through send()
            // alone, making seven runs from four cases.
            if (pelaChamada && c.seguranca == Security::None) continue;
            SmtpServer::Options o;
            o.authMechanisms = c.mecanismos;
            SmtpServer server(o);
            std::string causa;
            bool enviado = false;
            if (pelaChamada) {
                Envio e;
                e.porta = server.port();
                e.autentica = c.autentica;
                enviado = e.enviar(&causa) == 1;
            } else {
                Connection con;
                con.host = "127.0.0.1";
                con.port = server.port();
                con.security = c.seguranca;
                con.authenticate = c.autentica == 1;
                con.user = kComprador;
                con.password = kSenha;
                Message m;
                m.from = kComprador;
                m.to = kFornecedor;
                m.subject = "Teste";
                m.body = "corpo";
                const Result r = send(con, m);
                enviado = r.sent;
                causa = r.cause;
            }
            EXPECT_EQ(enviado, c.enviado) << causa;
            // Checked for the successful case as well: with no login asked for, no AUTH command
            // may appear either.
            EXPECT_FALSE(contem(server.commands(), "AUTH"));
            EXPECT_TRUE(server.passwordsTried().empty());
            if (c.enviado) {
                ASSERT_EQ(server.mails().size(), 1u);
                EXPECT_FALSE(server.mails()[0].tls);
            } else {
                EXPECT_TRUE(server.mails().empty());
                // The client has to give up before the envelope, so the server does not learn even
                // the sender.
                EXPECT_FALSE(contem(server.commands(), "MAIL"));
                // The user must learn both why the send failed and that the password stayed on
                // this side.
                EXPECT_NE(causa.find("não oferece conexão segura"), std::string::npos) << causa;
                EXPECT_NE(causa.find("a senha não foi enviada"), std::string::npos) << causa;
                EXPECT_EQ(causa.find(kSenha), std::string::npos) << causa;
            }
        }
    }
}

// The server offers AUTH and the client holds a password, but the flag is 0. The password must
// stay unused, and the server's 530 answer, which asks for authentication, becomes the cause.
TEST(Mail, WithoutTheLoginFlagNoCredentialIsSent) {
    SmtpServer::Options o;
    o.authMechanisms = {"PLAIN"};
    SmtpServer server(o);
    Envio e;
    e.porta = server.port();
    std::string causa;
    EXPECT_EQ(e.enviar(&causa), 0);
    EXPECT_TRUE(server.passwordsTried().empty());
    EXPECT_FALSE(contem(server.commands(), "AUTH"));
    EXPECT_NE(causa.find("530"), std::string::npos) << causa;
}

// Only the flag value 1 makes TLS mandatory, implicit on port 465 and by STARTTLS on the others.
// Any other value, such as 2, only tries it, and then port 465 gets no special treatment.
TEST(Mail, SecurityFollowsThePortAndTheFlag) {
    const struct {
        int porta, ssl;
        Security esperado;
    } casos[] = {
        {465, 1, Security::Implicit}, {587, 1, Security::StartTls}, {25, 1, Security::StartTls},
        {465, 0, Security::TryTls},   {587, 0, Security::TryTls},   {25, 2, Security::TryTls},
    };
    for (const auto& c : casos)
        EXPECT_EQ(securityFor(c.porta, c.ssl), c.esperado) << c.porta << " " << c.ssl;
}

TEST(Mail, TlsIsRequiredWithTheFlagTriedWithoutItAndAlwaysVerified) {
    using S = SmtpServer::Security;
    // The tls column counts only where the message is sent. In the last case trying TLS must not
    // turn into sending in clear when the certificate fails: a bad certificate is a failure, not a
    // missing offer.
    const struct {
        const char* nome;
        S servidor;
        int ssl;
        bool confia;  // the client trusts the server's CA
        bool enviado;
        bool tls;
    } casos[] = {
        {"STARTTLS required and offered", S::StartTls, 1, true, true, true},
        {"STARTTLS tried and offered", S::StartTls, 0, true, true, true},
        {"STARTTLS required, plain server", S::Plain, 1, true, false, false},
        // A login never goes in clear, not even with the flag 0.
        {"plain server with a login", S::Plain, 0, true, false, false},
        {"unknown CA with TLS required", S::StartTls, 1, false, false, false},
        {"unknown CA with TLS tried", S::StartTls, 0, false, false, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        SmtpServer::Options o;
        o.security = c.servidor;
        o.authMechanisms = {"PLAIN"};
        SmtpServer server(o);
        Envio e;
        e.porta = server.port();
        e.autentica = 1;
        e.ssl = c.ssl;
        // Left empty otherwise, so the client does not know the CA that signed the server's
        // certificate.
        if (c.confia) e.caFile = server.caFile();
        std::string causa;
        EXPECT_EQ(e.enviar(&causa), c.enviado ? 1 : 0) << causa;
        // Stops the test on a mismatch, since the next check reads the first message.
        ASSERT_EQ(server.mails().size(), c.enviado ? 1u : 0u);
        if (c.enviado) {
            EXPECT_EQ(server.mails()[0].tls, c.tls);
        }
        // The password goes only where it was meant to.
        if (!c.enviado) {
            // Covers the unknown CA too: the certificate has to be rejected before the login
            // starts, not after.
            EXPECT_TRUE(server.passwordsTried().empty());
            EXPECT_FALSE(causa.empty());
        }
    }
}

// Calls send() directly because securityFor picks implicit TLS only for port 465, while the
// loopback server has a port of its own. Here the mode is set by hand.
TEST(Mail, ImplicitTlsIsVerifiedToo) {
    for (bool confia : {true, false}) {
        SCOPED_TRACE(confia ? "trusted" : "unknown CA");
        SmtpServer::Options o;
        o.security = SmtpServer::Security::Implicit;
        SmtpServer server(o);
        Connection c;
        c.host = "127.0.0.1";
        c.port = server.port();
        c.security = Security::Implicit;
        if (confia) c.caFile = server.caFile();
        Message m;
        m.from = kComprador;
        m.to = kFornecedor;
        m.subject = "Teste";
        m.body = "corpo";
        const Result r = send(c, m);
        // The trusted run shows that the setup works, so the other failure can be put down to the
        // certificate.
        EXPECT_EQ(r.sent, confia) << r.cause;
        ASSERT_EQ(server.mails().size(), confia ? 1u : 0u);
        if (confia) {
            EXPECT_TRUE(server.mails()[0].tls);
            // Without an attachment the message is the text alone.
            const auto parts = server.mails()[0].parts();
            ASSERT_EQ(parts.size(), 1u);
            EXPECT_EQ(parts[0].body, "corpo");
        }
    }
}

TEST(Mail, ARefusedConnectionIsAFailureWithItsCause) {
    test::ClosedPort fechada;
    Envio e;
    e.porta = fechada.port();
    std::string causa;
    EXPECT_EQ(e.enviar(&causa), 0);
    EXPECT_NE(causa.find("conectar"), std::string::npos) << causa;
    // The port in the cause lets the user tell a wrong setting from a server that is down.
    EXPECT_NE(causa.find(std::to_string(fechada.port())), std::string::npos) << causa;
}

TEST(Mail, ArgumentsThatCouldChangeTheMessageAreRefusedBeforeConnecting) {
    // Each entry spoils one thing in an otherwise valid send. The lambdas capture nothing, which
    // is what lets them be stored as plain function pointers. The long recipient has 257
    // characters, 250 plus the 7 of its domain part, and the long subject has 256, six more than
    // the one accepted above.
    const struct {
        const char* nome;
        void (*muda)(Envio&);
    } casos[] = {
        {"empty host", [](Envio& e) { e.host = ""; }},
        {"host with a path", [](Envio& e) { e.host = "127.0.0.1/x"; }},
        {"port 0", [](Envio& e) { e.porta = 0; }},
        {"port 70000", [](Envio& e) { e.porta = 70000; }},
        {"sender with a line break", [](Envio& e) { e.de = kComprador + "\r\nRCPT TO:<x@y.z>"; }},
        {"recipient missing", [](Envio& e) { e.para = ""; }},
        {"recipient without @", [](Envio& e) { e.para = "fornecedor"; }},
        {"recipient with >", [](Envio& e) { e.para = "a@b.test>, <c@d.test"; }},
        {"recipient too long", [](Envio& e) { e.para = std::string(250, 'a') + "@b.test"; }},
        {"subject with a header", [](Envio& e) { e.assunto = "Ordem\r\nBcc: x@y.z"; }},
        {"subject too long", [](Envio& e) { e.assunto = std::string(256, 's'); }},
        {"attachment name with a quote", [](Envio& e) { e.anexo.name = "a\".pdf"; }},
        {"attachment name with a line break", [](Envio& e) { e.anexo.name = "a\n.pdf"; }},
        {"login without a password",
         [](Envio& e) {
             // The flag has to be set as well, since an empty password matters only when a login
             // is asked for.
             e.autentica = 1;
             e.senha = "";
         }},
    };
    // One server for all the cases, so the connection count after the loop covers every one of
    // them.
    SmtpServer server;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        Envio e;
        e.porta = server.port();
        // Runs after the port is filled in; the other way round, the cases for port 0 and port
        // 70000 would be overwritten with a valid port.
        c.muda(e);
        std::string causa;
        EXPECT_EQ(e.enviar(&causa), 0);
        EXPECT_FALSE(causa.empty());
    }
    // An empty mailbox alone would also fit a refusal by the server; no connection at all shows
    // that the arguments were checked first.
    EXPECT_EQ(server.connectionCount(), 0u);
    EXPECT_TRUE(server.mails().empty());
}

TEST(Mail, EveryRefusalOfTheServerIsAFailure) {
    using St = SmtpServer::Stage;
    // A code of 0 makes the server close the connection instead of answering. The refusals run
    // from the greeting to the end of the data, where the whole message has been transferred but
    // not accepted and must still count as not sent.
    const struct {
        const char* nome;
        St etapa;
        int codigo;
    } casos[] = {
        {"greeting", St::Greeting, 554},
        {"closed at once", St::Greeting, 0},
        {"EHLO", St::Ehlo, 550},
        {"MAIL", St::MailFrom, 550},
        {"RCPT", St::RcptTo, 550},
        {"DATA", St::Data, 554},
        {"end of data", St::EndOfData, 554},
        {"closed after DATA", St::EndOfData, 0},
        {"AUTH", St::Auth, 454},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        SmtpServer::Options o;
        // Only this stage needs TLS, a mechanism and the login flag; without them the client would
        // stop before AUTH and the refusal would never be reached. The other stages run in clear
        // with no login.
        if (c.etapa == St::Auth) {
            // A login goes over TLS only.
            o.security = SmtpServer::Security::StartTls;
            o.authMechanisms = {"LOGIN"};
        }
        SmtpServer server(o);
        server.refuse(c.etapa, c.codigo, "Recusado pelo teste");
        Envio e;
        e.porta = server.port();
        e.autentica = c.etapa == St::Auth ? 1 : 0;
        if (c.etapa == St::Auth) e.caFile = server.caFile();
        std::string causa;
        EXPECT_EQ(e.enviar(&causa), 0);
        EXPECT_FALSE(causa.empty());
        EXPECT_EQ(causa.find(kSenha), std::string::npos) << causa;
        EXPECT_TRUE(server.mails().empty());
        // A closed connection brings no code, so there is none to look for in the cause.
        if (c.codigo != 0) {
            EXPECT_NE(causa.find(std::to_string(c.codigo)), std::string::npos) << causa;
        }
    }
}

// A server that answers a command with a code that is neither the protocol's nor a refusal
// (250 to DATA, where 354 is due) did not close the connection: the cause says what it did.
TEST(Mail, AnUnexpectedAnswerIsToldAsSuch) {
    using St = SmtpServer::Stage;
    // The second case is the contrast: there the connection really is closed, and the cause has to
    // say so.
    const struct {
        const char* nome;
        St etapa;
        int codigo;
        const char* causa;
    } casos[] = {
        {"250 to DATA", St::Data, 250, "deu uma resposta inesperada ao comando DATA"},
        {"closed after DATA", St::EndOfData, 0, "encerrou a conexão"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        SmtpServer server;
        // Both cases use a harmless reply text, so the wording looked for below has to come from
        // the client and not from the server.
        server.refuse(c.etapa, c.codigo, "OK");
        Envio e;
        e.porta = server.port();
        std::string causa;
        EXPECT_EQ(e.enviar(&causa), 0);
        EXPECT_NE(causa.find(c.causa), std::string::npos) << causa;
        EXPECT_TRUE(server.mails().empty());
        // For the wrong code the cause must not claim that the server hung up, which would send
        // whoever reads it after a network problem.
        if (c.codigo != 0) {
            EXPECT_EQ(causa.find("encerrou"), std::string::npos) << causa;
        }
    }
}

}  // namespace
}  // namespace zempo::mail
