#pragma once
// Outgoing mail: one message with one attachment, sent over SMTP by libcurl, synchronously on
// the caller's thread, with a connect time-out, an idle time-out and an overall deadline on
// every send, and TLS certificates always verified (trusted chain and host name).
//
// The message is one text part (UTF-8, base64) and the attachment (base64), in a
// multipart/mixed body with Date, From, To, Subject (encoded when it is not plain ASCII),
// Message-ID and MIME-Version headers.
//
// Enviar keeps the argument list of the mail library the module was written against, so its
// callers pass what they always passed; send() is the same transfer with named fields. Causes
// of a failure never carry the password.
#include <chrono>
#include <string>

namespace zempo::mail {

// How the connection is secured. A send with a login always goes over TLS: None and TryTls
// count as StartTls then, so a server that offers no STARTTLS (or a path that strips it from
// the EHLO reply) is refused before any credential is sent, with a cause that says so.
enum class Security {
    None,      // plain SMTP; STARTTLS is never sent (without a login only)
    TryTls,    // STARTTLS when the server offers it, else plain (without a login only)
    StartTls,  // STARTTLS required: a server that does not offer it is refused
    Implicit,  // TLS from the first byte (SMTPS)
};

// The security of a send to that port with the caller's "secure connection" flag: required
// with flag 1 (implicit on port 465, STARTTLS on any other port), tried when offered with 0.
Security securityFor(int port, int sslFlag);

struct Attachment {
    std::string name;  // the file name the recipient sees
    std::string data;  // its bytes
    // Empty: taken from the name's extension (".pdf" is application/pdf, else
    // application/octet-stream).
    std::string contentType;
};

struct Message {
    std::string from;
    std::string to;
    std::string subject;
    std::string body;                     // UTF-8
    std::string bodyType = "text/plain";  // the body's MIME type
    Attachment attachment;                // no name: the message has no attachment
};

struct Connection {
    std::string host;
    int port = 25;
    Security security = Security::TryTls;
    bool authenticate = false;  // AUTH with user and password (a mechanism the server offers)
    std::string user;
    std::string password;
    // A PEM file of further trusted certificates instead of the system's; verification stays on.
    std::string caFile;
    std::chrono::milliseconds connectTimeout{10000};
    // The longest wait, once connected, during which nothing moves.
    std::chrono::milliseconds idleTimeout{30000};
    // The longest the whole send may take, connecting included.
    std::chrono::milliseconds deadline{120000};
};

struct Result {
    bool sent = false;  // the server accepted the message
    // Why it was not sent (empty when sent): a refused argument, the connection, TLS, the
    // login or the server's refusal with its reply code.
    std::string cause;
    long replyCode = 0;  // the server's last reply code, 0 when none came
};

// Sends the message; never throws for a failure of the transfer or a refused argument.
// Refused before any connection: an empty host, a port outside 1..65535, an address, host,
// subject or attachment name with a line break or other control character or longer than 255
// characters, an address without "@", an empty sender or recipient.
Result send(const Connection& connection, const Message& message);

// The extra settings of Enviar that its argument list has no place for.
struct Options {
    std::string caFile;
    std::chrono::milliseconds connectTimeout{10000};
    std::chrono::milliseconds idleTimeout{30000};
    std::chrono::milliseconds deadline{120000};
};

// The mail library's call: 1 when the server accepted the message, else 0, the reason in
// *cause when it is given. The incoming server's host and port (1, 2), the account and its
// password (3, 4), the reply-to (10) and the last two integers (18, 19) are taken and unused:
// the message goes to the outgoing host and port (5, 6), logging in with 7 and 8 when
// authenticate (15) is 1, secured as securityFor(6, 16) says (and always over TLS when it
// logs in), from 9 to 11, with subject 12, the attachment 13, the body 14 of the MIME type 17.
int Enviar(const std::string& incomingHost, int incomingPort, const std::string& account,
           const std::string& accountPassword, const std::string& outgoingHost, int outgoingPort,
           const std::string& user, const std::string& password, const std::string& from,
           const std::string& replyTo, const std::string& to, const std::string& subject,
           const Attachment& attachment, const std::string& body, int authenticate, int sslFlag,
           const std::string& bodyType, int reserved1, int reserved2,
           const Options& options = Options(), std::string* cause = nullptr);

}  // namespace zempo::mail
