#pragma once
// A loopback SMTP server that a test starts itself: it listens on 127.0.0.1 on a free port,
// serves one connection at a time, records every command line and every message it accepts
// and refuses what the test scripts. Plain SMTP, STARTTLS or TLS from the first byte, with a
// certificate made for the run whose CA caFile() names (clients that do not trust that file
// must refuse it). AUTH PLAIN and LOGIN against one user and password.
//
// It is bounded: at most maxConnections connections, lines of at most 1000 bytes, messages of
// at most maxMessageBytes, a read that waits longer than the idle time ends the connection,
// and it stops by itself when its lifetime ends, so a test cannot hang on it.
#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zempo::test {

// A message as the server got it, with a small reader of its headers and MIME parts.
struct ReceivedMail {
    struct Part {
        std::string contentType;  // the type without parameters, lower case ("text/plain")
        std::string charset;      // lower case; empty when none is declared
        std::string fileName;     // Content-Disposition's filename, else Content-Type's name
        std::string body;         // decoded (base64 or as sent)
    };

    bool tls = false;           // the message came over TLS
    std::string authMechanism;  // "PLAIN", "LOGIN"; empty without AUTH
    std::string authUser;       // the user of a successful AUTH
    std::string mailFrom;       // the address inside MAIL FROM:<...>
    std::vector<std::string> rcptTo;
    std::string data;  // the DATA as sent, dot-stuffing undone, without the final "."

    // The first top-level header of that name (any case), unfolded, as sent; empty if absent.
    std::string header(std::string_view name) const;
    // The same with UTF-8 encoded words ("=?UTF-8?B?...?=", "=?UTF-8?Q?...?=") decoded.
    std::string decodedHeader(std::string_view name) const;
    // How many top-level headers of that name there are.
    int headerCount(std::string_view name) const;
    // The parts of a multipart body; a single part for any other body.
    std::vector<Part> parts() const;
};

class SmtpServer {
public:
    enum class Security { Plain, StartTls, Implicit };
    // Where a scripted refusal answers instead of the usual reply.
    enum class Stage { Greeting, Ehlo, StartTls, Auth, MailFrom, RcptTo, Data, EndOfData };

    struct Options {
        Security security = Security::Plain;
        // The mechanisms offered ("PLAIN", "LOGIN"); empty offers no AUTH. With STARTTLS they are
        // offered only once TLS is on. When any is offered, MAIL needs a successful AUTH.
        std::vector<std::string> authMechanisms;
        std::string user = "compras@frigorifico.test";
        std::string password = "senha-do-comprador";
        std::string certificateHost = "127.0.0.1";
        size_t maxConnections = 50;
        size_t maxMessageBytes = 8 * 1024 * 1024;
        std::chrono::milliseconds idle{5000};
        std::chrono::seconds lifetime{120};
    };

    SmtpServer();
    explicit SmtpServer(Options options);
    ~SmtpServer();
    SmtpServer(const SmtpServer&) = delete;
    SmtpServer& operator=(const SmtpServer&) = delete;

    int port() const;
    // The CA certificate (PEM file) that signed the server's certificate; empty for Plain.
    const std::string& caFile() const;

    // Answers code and text at the stage on every connection from now on; code 0 closes the
    // connection there without a word.
    void refuse(Stage stage, int code, std::string text = "Recusado");
    void clearRefusals();

    std::vector<ReceivedMail> mails() const;
    // The command lines received, in order, over every connection; the lines of an AUTH
    // exchange after the command are recorded as "<credentials>".
    std::vector<std::string> commands() const;
    // The password of every AUTH exchange, successful or not, in order (for checking what a
    // client sent).
    std::vector<std::string> passwordsTried() const;
    size_t connectionCount() const;

    void stop();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace zempo::test
