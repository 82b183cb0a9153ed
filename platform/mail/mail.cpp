/*
 * Sends one e-mail over SMTP with libcurl. The path runs through send: it checks the connection
 * and the message, composes the complete MIME text in memory, sets up a fresh curl handle and lets
 * readUpload feed that text to it, then turns curl's code and the server's reply into a Result.
 * Failed checks throw Refused, which send catches before any network work, so the caller gets a
 * cause in Portuguese instead of an exception. Enviar offers the same send behind a flat argument
 * list and returns 1 or 0. Calls share just curl's one-time initialisation and a random generator
 * behind a mutex.
 */
#include "platform/mail/mail.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <memory>
#include <mutex>
#include <random>
#include <stdexcept>
#include <string_view>

#include "platform/net/sigpipe.h"

namespace zempo::mail {

namespace {

// An inclusive limit in bytes. The refusal texts spell out the number 255, so they must change
// together with it.
constexpr size_t kShortString = 255;

// curl_global_init is not thread-safe in every libcurl build; call_once makes concurrent first
// sends wait for a single initialisation.
void globalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// A refused argument: the message names the argument, never its value when it is secret.
struct Refused : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Covers CR and LF, which in a header value would end the line and start another header. Bytes
// from 0x80 up pass, so UTF-8 text is accepted.
bool hasControl(std::string_view s) {
    return std::any_of(s.begin(), s.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7f;
    });
}

// Counts bytes, so an accented letter in UTF-8 uses two of the 255. The message leaves the value
// out.
void checkShort(std::string_view value, const char* what) {
    if (value.size() > kShortString)
        throw Refused(std::string(what) + " com mais de 255 caracteres");
    if (hasControl(value))
        throw Refused(std::string(what) + " com quebra de linha ou caractere de controle");
}

void checkAddress(std::string_view value, const char* what) {
    if (value.empty()) throw Refused(std::string(what) + " não informado");
    checkShort(value, what);
    // There must be text on both sides of the last '@'. Angle brackets are refused because the
    // address is later wrapped in "<" and ">", and commas and semicolons because the field holds a
    // single address.
    const size_t at = value.rfind('@');
    if (at == std::string_view::npos || at == 0 || at + 1 == value.size() ||
        value.find_first_of(" <>,;\"()[]\\") != std::string_view::npos)
        throw Refused(std::string(what) + " inválido: " + std::string(value));
}

void checkHost(std::string_view host) {
    if (host.empty()) throw Refused("Servidor de saída (SMTP) não informado");
    checkShort(host, "Servidor de saída");
    // These characters would change how the URL built in send is split into user, host, path and
    // query. A ':' is let through for IPv6 addresses, which hostForUrl puts in brackets.
    if (host.find_first_of(" /@?#\\") != std::string_view::npos)
        throw Refused("Servidor de saída inválido: " + std::string(host));
}

// True for an empty string, so an empty subject goes out as it is.
bool isPlainAscii(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u >= 0x20 && u < 0x7f;
    });
}

const char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string base64(std::string_view in) {
    std::string out;
    out.reserve((in.size() + 2) / 3 * 4);
    size_t i = 0;
    // Written as i + 2 < size because size - 2 would wrap around for inputs shorter than two
    // bytes.
    for (; i + 2 < in.size(); i += 3) {
        const unsigned v = (static_cast<unsigned char>(in[i]) << 16) |
                           (static_cast<unsigned char>(in[i + 1]) << 8) |
                           static_cast<unsigned char>(in[i + 2]);
        out += kBase64[(v >> 18) & 63];
        out += kBase64[(v >> 12) & 63];
        out += kBase64[(v >> 6) & 63];
        out += kBase64[v & 63];
    }
    // One or two bytes are left over and the group is filled up with '='. "M" gives "TQ==" and
    // "Ma" gives "TWE=".
    if (i < in.size()) {
        unsigned v = static_cast<unsigned char>(in[i]) << 16;
        if (i + 1 < in.size()) v |= static_cast<unsigned char>(in[i + 1]) << 8;
        out += kBase64[(v >> 18) & 63];
        out += kBase64[(v >> 12) & 63];
        out += i + 1 < in.size() ? kBase64[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

// Base64 in lines of 76 characters, each ended by CR LF.
std::string base64Lines(std::string_view in) {
    const std::string flat = base64(in);
    std::string out;
    // Room for two bytes of line ending for each full line, plus two more for a shorter last one.
    out.reserve(flat.size() + flat.size() / 76 * 2 + 2);
    for (size_t i = 0; i < flat.size(); i += 76) {
        out.append(flat, i, 76);
        out += "\r\n";
    }
    return out;
}

// A header value as encoded words (UTF-8, base64) of at most 45 bytes each, never splitting a
// character, folded onto continuation lines; plain ASCII stays as it is.
std::string encodedHeader(std::string_view value) {
    if (isPlainAscii(value)) return std::string(value);
    std::string out;
    size_t i = 0;
    while (i < value.size()) {
        // 45 bytes become 60 base64 characters; with the 12 of "=?UTF-8?B?" and "?=" the word has
        // 72, within the 75 that the standard for encoded words allows. If the byte at position 45
        // is the second half of a "ç", n drops to 44 and the whole letter goes into the next word.
        size_t n = std::min<size_t>(45, value.size() - i);
        // Back off to the start of a character.
        while (n > 0 && i + n < value.size() &&
               (static_cast<unsigned char>(value[i + n]) & 0xC0) == 0x80)
            --n;
        // Reached when nothing but continuation bytes follow, which is not valid UTF-8. Cutting at
        // 45 anyway keeps n above zero; otherwise the loop would never advance.
        if (n == 0) n = std::min<size_t>(45, value.size() - i);
        // The leading space makes this a continuation of the same header. Readers drop the white
        // space between neighbouring encoded words, so the text joins up again.
        if (!out.empty()) out += "\r\n ";
        out += "=?UTF-8?B?" + base64(value.substr(i, n)) + "?=";
        i += n;
    }
    return out;
}

// The names come from fixed tables because the header needs English ones, while strftime follows
// the program's locale. The time is UTC, which is why the offset is the constant +0000.
std::string dateHeader() {
    static const char* const days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const std::time_t now = std::time(nullptr);
    std::tm t{};
    gmtime_r(&now, &t);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%s, %02d %s %04d %02d:%02d:%02d +0000", days[t.tm_wday],
                  t.tm_mday, months[t.tm_mon], t.tm_year + 1900, t.tm_hour, t.tm_min, t.tm_sec);
    return buf;
}

// Returns two characters for each byte, so randomHex(16) has 32. The generator is shared by all
// threads and changes with each draw, hence the lock. The values serve to be distinct, in message
// ids and boundaries; they are not meant as secrets.
std::string randomHex(size_t bytes) {
    static std::mutex m;
    static std::mt19937_64 gen{std::random_device{}()};
    std::lock_guard lock(m);
    static const char hex[] = "0123456789abcdef";
    std::string out;
    for (size_t i = 0; i < bytes; ++i) {
        const auto b = static_cast<unsigned>(gen() & 0xff);
        out += hex[b >> 4];
        out += hex[b & 15];
    }
    return out;
}

// A type given by the caller wins; otherwise the name decides, in either letter case, so
// "NOTA.PDF" is a PDF. Folding just A to Z keeps the result independent of the locale.
std::string attachmentType(const Attachment& a) {
    if (!a.contentType.empty()) return a.contentType;
    std::string lower = a.name;
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (lower.size() >= 4 && lower.compare(lower.size() - 4, 4, ".pdf") == 0)
        return "application/pdf";
    return "application/octet-stream";
}

// Must pass before composeMessage, which pastes these values into headers without escaping them.
void checkMessage(const Message& m) {
    checkAddress(m.from, "Remetente");
    checkAddress(m.to, "Destinatário");
    checkShort(m.subject, "Assunto");
    checkShort(m.bodyType, "Tipo do conteúdo");
    // Parameters are refused because composeMessage adds its own "; charset=UTF-8" after the type.
    if (m.bodyType.find('/') == std::string::npos ||
        m.bodyType.find_first_of(" ;\"") != std::string::npos)
        throw Refused("Tipo do conteúdo inválido: " + m.bodyType);
    // An empty name means there is no attachment, even if data is present; composeMessage decides
    // the same way.
    if (!m.attachment.name.empty()) {
        checkShort(m.attachment.name, "Nome do anexo");
        // The name goes between double quotes in two headers, where a quote or a backslash would
        // break the quoting.
        if (m.attachment.name.find_first_of("\"\\/") != std::string::npos)
            throw Refused("Nome do anexo inválido: " + m.attachment.name);
        const std::string type = attachmentType(m.attachment);
        checkShort(type, "Tipo do anexo");
        if (type.find_first_of(" ;\"") != std::string::npos)
            throw Refused("Tipo do anexo inválido: " + type);
    }
}

std::string domainOf(const std::string& address) {
    // Relies on checkAddress having found an '@'. Without one, npos + 1 wraps to 0 and the whole
    // address comes back.
    return address.substr(address.rfind('@') + 1);
}

// The whole message as the DATA of the transfer, lines ended by CR LF.
std::string composeMessage(const Message& m) {
    std::string out;
    out += "Date: " + dateHeader() + "\r\n";
    out += "From: <" + m.from + ">\r\n";
    out += "To: <" + m.to + ">\r\n";
    out += "Subject: " + encodedHeader(m.subject) + "\r\n";
    out += "Message-ID: <" + randomHex(16) + "@" + domainOf(m.from) + ">\r\n";
    out += "MIME-Version: 1.0\r\n";
    // Content headers, blank line and encoded body in one piece: it closes a message without
    // attachment, or becomes the first part of a multipart one.
    const std::string text = "Content-Type: " + m.bodyType +
                             "; charset=UTF-8\r\n"
                             "Content-Transfer-Encoding: base64\r\n\r\n" +
                             base64Lines(m.body);
    if (m.attachment.name.empty()) return out + text;
    // Base64 lines and the headers never hold "=_", so no part can contain the boundary.
    const std::string boundary = "=_zempo_" + randomHex(12);
    // The empty line after this header ends the message's own headers; from here on each part
    // brings its own.
    out += "Content-Type: multipart/mixed; boundary=\"" + boundary + "\"\r\n\r\n";
    out += "--" + boundary + "\r\n" + text;
    // The text before it ends in CR LF even for an empty body, so the delimiter starts at the
    // beginning of a line, as MIME requires.
    out += "--" + boundary + "\r\n";
    const std::string type = attachmentType(m.attachment);
    out += "Content-Type: " + type + "; name=\"" + m.attachment.name + "\"\r\n";
    out += "Content-Transfer-Encoding: base64\r\n";
    out += "Content-Disposition: attachment; filename=\"" + m.attachment.name + "\"\r\n\r\n";
    out += base64Lines(m.attachment.data);
    // The two trailing hyphens mark the end of the last part.
    out += "--" + boundary + "--\r\n";
    return out;
}

// The read position of one transfer. It does not own the text, which must stay alive and unchanged
// until curl_easy_perform returns.
struct Upload {
    const std::string* data;
    size_t offset = 0;
};

// Called by libcurl until it returns 0, which means the end of the data. The offset never passes
// the size, so the subtraction cannot wrap; at the end n is 0.
size_t readUpload(char* buffer, size_t size, size_t count, void* user) {
    auto* u = static_cast<Upload*>(user);
    const size_t n = std::min(size * count, u->data->size() - u->offset);
    std::memcpy(buffer, u->data->data() + u->offset, n);
    u->offset += n;
    return n;
}

struct CurlDeleter {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct SlistDeleter {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

std::string hostForUrl(const std::string& host) {
    // "::1" becomes "[::1]", so that its colons are not taken for the one before the port. A host
    // already in brackets stays as it is.
    if (host.find(':') != std::string::npos && host.front() != '[') return "[" + host + "]";
    return host;
}

// The security a send uses: a password never crosses a connection that is not encrypted, so a
// login requires TLS whatever the connection asks for.
Security effectiveSecurity(const Connection& connection) {
    // TryTls would go on in clear text with a server that offers no TLS, while StartTls makes the
    // send fail there. Implicit is encrypted from the start and stays.
    if (connection.authenticate &&
        (connection.security == Security::None || connection.security == Security::TryTls))
        return Security::StartTls;
    return connection.security;
}

// The command of libcurl's "MAIL failed: 250"-style detail; empty for any other text.
std::string commandThatFailed(const char* detail) {
    if (!detail) return {};
    const std::string_view d(detail);
    const size_t at = d.find(" failed: ");
    if (at == std::string_view::npos || at == 0) return {};
    const std::string_view word = d.substr(0, at);
    // Tells a command from ordinary prose: "DATA failed: 250" gives "DATA", while a text such as
    // "Connection failed: x" has lower-case letters and gives nothing.
    if (!std::all_of(word.begin(), word.end(), [](char ch) { return ch >= 'A' && ch <= 'Z'; }))
        return {};
    return std::string(word);
}

// Builds the text in layers: a sentence for the curl code, curl's detail in parentheses, then the
// server's reply. A refused login with the detail "Login denied" and reply 535 ends in "(Login
// denied) [resposta 535]". A reply of 0 means the server gave none.
std::string causeOf(CURLcode rc, const char* detail, const Connection& c, long reply) {
    const std::string where = c.host + ":" + std::to_string(c.port);
    std::string cause;
    switch (rc) {
        case CURLE_COULDNT_CONNECT:
            cause = "Não foi possível conectar ao servidor " + where;
            break;
        case CURLE_COULDNT_RESOLVE_HOST:
            cause = "Servidor não encontrado: " + c.host;
            break;
        case CURLE_OPERATION_TIMEDOUT:
            cause = "Tempo esgotado na comunicação com o servidor " + where;
            break;
        case CURLE_LOGIN_DENIED:
            cause = "O servidor recusou o usuário ou a senha";
            break;
        case CURLE_USE_SSL_FAILED:
            cause = "O servidor " + where + " não oferece conexão segura";
            if (c.authenticate) cause += "; a senha não foi enviada";
            break;
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_CERTPROBLEM:
            cause = "Falha na conexão segura com o servidor " + where;
            break;
        case CURLE_GOT_NOTHING:
        case CURLE_RECV_ERROR:
        case CURLE_SEND_ERROR:
        case CURLE_WEIRD_SERVER_REPLY: {
            // "DATA failed: 250": the server answered the command, with a code that is no
            // refusal but not the one the protocol asks for either.
            const std::string command = commandThatFailed(detail);
            // The order matters: a code from 400 up is a refusal whatever the command; a lower one
            // with a known command is an unexpected answer; what remains is treated as a closed
            // connection.
            if (reply >= 400)
                cause = "O servidor " + where + " recusou o envio";
            else if (!command.empty() && reply > 0)
                cause = "O servidor " + where + " deu uma resposta inesperada ao comando " +
                        command + "; a mensagem não foi enviada";
            else
                cause = "O servidor " + where + " encerrou a conexão";
            break;
        }
        default:
            cause = std::string("Falha no envio: ") + curl_easy_strerror(rc);
            break;
    }
    // The error buffer starts zeroed, so an empty detail means curl wrote nothing and no empty
    // parentheses are added.
    if (detail && *detail) {
        std::string d = detail;
        while (!d.empty() && (d.back() == '\n' || d.back() == '\r')) d.pop_back();
        cause += " (" + d + ")";
    }
    if (reply > 0) cause += " [resposta " + std::to_string(reply) + "]";
    return cause;
}

}  // namespace

Security securityFor(int port, int sslFlag) {
    // With flag 1, port 465 gives Implicit and any other port, such as 587, gives StartTls. None
    // never comes from here; a caller of send has to choose it.
    if (sslFlag != 1) return Security::TryTls;
    return port == 465 ? Security::Implicit : Security::StartTls;
}

Result send(const Connection& connection, const Message& message) {
    Result result;
    std::string data;
    // Just the checks and the composing are covered. Refused turns into a cause; other exceptions,
    // such as a failed allocation, go on to the caller.
    try {
        checkHost(connection.host);
        if (connection.port < 1 || connection.port > 65535)
            throw Refused("Porta do servidor de saída inválida: " +
                          std::to_string(connection.port));
        checkMessage(message);
        if (connection.authenticate) {
            checkShort(connection.user, "Usuário");
            if (connection.user.empty()) throw Refused("Usuário não informado");
            if (connection.password.size() > kShortString)
                throw Refused("Senha com mais de 255 caracteres");
            if (connection.password.empty()) throw Refused("Senha não informada");
        }
        // Zero must not reach libcurl, where it means no limit or a default one rather than an
        // immediate time-out.
        if (connection.connectTimeout.count() <= 0 || connection.idleTimeout.count() <= 0 ||
            connection.deadline.count() <= 0)
            throw Refused("Tempo limite inválido");
        data = composeMessage(message);
    } catch (const Refused& e) {
        result.cause = e.what();
        return result;
    }

    globalInit();
    std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl) {
        result.cause = "Falha ao iniciar o envio";
        return result;
    }
    CURL* c = curl.get();
    const Security security = effectiveSecurity(connection);
    const bool implicit = security == Security::Implicit;
    const std::string url = std::string(implicit ? "smtps://" : "smtp://") +
                            hostForUrl(connection.host) + ":" + std::to_string(connection.port);
    char error[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error);
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    // Keeps libcurl from using signals for its time-outs, which would disturb other threads. It
    // then leaves SIGPIPE alone too, hence the guard around the transfer below.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    // CURLUSESSL_TRY continues unencrypted when the server offers no TLS; CURLUSESSL_ALL fails the
    // send instead, which effectiveSecurity counts on for logins.
    long useSsl = CURLUSESSL_NONE;
    switch (security) {
        case Security::None:
            useSsl = CURLUSESSL_NONE;
            break;
        case Security::TryTls:
            useSsl = CURLUSESSL_TRY;
            break;
        case Security::StartTls:
        case Security::Implicit:
            useSsl = CURLUSESSL_ALL;
            break;
    }
    curl_easy_setopt(c, CURLOPT_USE_SSL, useSsl);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    // The value 2 requires the certificate to match the host name, in addition to the check of its
    // chain.
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    // Without a file, libcurl uses its default certificate authorities.
    if (!connection.caFile.empty()) curl_easy_setopt(c, CURLOPT_CAINFO, connection.caFile.c_str());
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS,
                     static_cast<long>(connection.connectTimeout.count()));
    // Bounds the whole operation, connecting included, however steadily the data flows. The cast
    // matters because curl_easy_setopt is variadic and reads a long here.
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(connection.deadline.count()));
    // Idle: less than one byte a second for the whole idle time-out.
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    // The option takes whole seconds, so the time is rounded up: 1500 ms gives 2 and 1 ms gives 1.
    // Rounding down could give 0, which turns the check off.
    curl_easy_setopt(
        c, CURLOPT_LOW_SPEED_TIME,
        std::max<long>(1, static_cast<long>((connection.idleTimeout.count() + 999) / 1000)));
    // Without authentication, a user or password in the connection is ignored.
    if (connection.authenticate) {
        curl_easy_setopt(c, CURLOPT_USERNAME, connection.user.c_str());
        curl_easy_setopt(c, CURLOPT_PASSWORD, connection.password.c_str());
    }
    const std::string from = "<" + message.from + ">";
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, from.c_str());
    std::unique_ptr<curl_slist, SlistDeleter> rcpt(
        curl_slist_append(nullptr, ("<" + message.to + ">").c_str()));
    // libcurl keeps the pointer and does not copy the list, so rcpt must live until the transfer
    // is over.
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, rcpt.get());
    Upload upload{&data};
    curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(c, CURLOPT_READFUNCTION, readUpload);
    curl_easy_setopt(c, CURLOPT_READDATA, &upload);
    // Gives the size in advance, so libcurl can announce it to servers that support the SIZE
    // extension. The cast is needed because the variadic call expects a curl_off_t.
    curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(data.size()));

    CURLcode rc;
    {
        // A server that hangs up mid-transfer is a failed send, never the end of the program.
        const net::SigpipeGuard sinal;
        rc = curl_easy_perform(c);
    }
    // Stays 0 when the server never answered, for instance when the connection failed.
    long reply = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &reply);
    result.replyCode = reply;
    // The password is handed to libcurl only; clear the handle's copy before it goes.
    curl_easy_setopt(c, CURLOPT_PASSWORD, nullptr);
    // Both are required: curl may finish without an error and still hold a last reply outside 2xx.
    if (rc == CURLE_OK && reply >= 200 && reply < 300) {
        result.sent = true;
        return result;
    }
    result.cause = rc == CURLE_OK ? "O servidor não aceitou a mensagem"
                                  : causeOf(rc, error, connection, reply);
    // causeOf already adds the reply to its own texts, so it is added here just for the case that
    // did not go through it.
    if (rc == CURLE_OK && reply > 0) result.cause += " [resposta " + std::to_string(reply) + "]";
    return result;
}

// Never throws: 1 means sent and 0 means anything else, with the reason in cause, which may be
// null. The incoming server and its account, replyTo and the two reserved values are accepted and
// ignored.
int Enviar(const std::string& incomingHost, int incomingPort, const std::string& account,
           const std::string& accountPassword, const std::string& outgoingHost, int outgoingPort,
           const std::string& user, const std::string& password, const std::string& from,
           const std::string& replyTo, const std::string& to, const std::string& subject,
           const Attachment& attachment, const std::string& body, int authenticate, int sslFlag,
           const std::string& bodyType, int reserved1, int reserved2, const Options& options,
           std::string* cause) {
    (void)incomingHost, (void)incomingPort, (void)account, (void)accountPassword, (void)replyTo,
        (void)reserved1, (void)reserved2;
    try {
        Connection c;
        c.host = outgoingHost;
        c.port = outgoingPort;
        c.security = securityFor(outgoingPort, sslFlag);
        // Any value other than 1 sends without a login.
        c.authenticate = authenticate == 1;
        c.user = user;
        c.password = password;
        c.caFile = options.caFile;
        c.connectTimeout = options.connectTimeout;
        c.idleTimeout = options.idleTimeout;
        c.deadline = options.deadline;
        Message m;
        m.from = from;
        m.to = to;
        m.subject = subject;
        m.body = body;
        m.bodyType = bodyType;
        m.attachment = attachment;
        const Result r = send(c, m);
        // Written on success as well, so a text left from an earlier call does not remain.
        if (cause) *cause = r.cause;
        return r.sent ? 1 : 0;
    } catch (const std::exception& e) {
        // Catches what send lets through, such as a failed allocation, so that it also ends as 0.
        if (cause) *cause = std::string("Falha no envio: ") + e.what();
        return 0;
    } catch (...) {
        if (cause) *cause = "Falha no envio";
        return 0;
    }
}

}  // namespace zempo::mail
