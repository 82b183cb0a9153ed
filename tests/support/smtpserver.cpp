/*
 * Runs a small SMTP server on its own thread and reads back the messages it took. The constructor
 * prepares TLS if asked, binds a loopback socket and starts the thread; run() accepts connections
 * one after another, and serve() leads each through greeting, EHLO, STARTTLS, AUTH, MAIL, RCPT and
 * DATA. What the server records and what the test scripts cross between the two threads under one
 * mutex, and the accessors hand out copies. The MIME helpers hold no state: ReceivedMail parses
 * its stored text again on each call.
 */
#include "tests/support/smtpserver.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "platform/net/sigpipe.h"
#include "tests/support/testcert.h"

namespace zempo::test {

// Own namespace: the folder is built as one unit, beside the HTTP server's helpers.
namespace smtp {
namespace {

constexpr size_t kMaxLine = 1000;
// A client that sends more commands than this is dropped without a reply. The lines of a message
// inside DATA and the credential lines of AUTH do not count.
constexpr size_t kMaxCommands = 500;

// ASCII only, by hand: tolower() follows the process locale, which the tests change. One byte in
// gives one byte out, so positions in a lowered copy match the original.
char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string lowered(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = lower(c);
    return out;
}

bool startsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (lower(s[i]) != lower(prefix[i])) return false;
    return true;
}

std::string trim(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t' || s[b] == '\r' || s[b] == '\n')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r' || s[e - 1] == '\n'))
        --e;
    return std::string(s.substr(b, e - b));
}

// The six-bit value of a base64 character, or -1 for one outside the alphabet, the padding '='
// included.
int base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

// Decodes base64, skipping line breaks and other characters outside the alphabet.
std::string fromBase64(std::string_view in) {
    std::string out;
    // Six bits come in per character and a byte goes out once eight are there. For "QUJD", Q=16
    // and U=20 give 1044 in 12 bits; 1044 >> 4 is 65, "A", and 4 bits wait for the next character.
    // Bits already written out stay above the rest, and the 0xff mask drops them.
    unsigned acc = 0;
    int bits = 0;
    for (char c : in) {
        // Padding ends the data; the fewer than eight bits still waiting are dropped.
        if (c == '=') break;
        const int v = base64Value(c);
        if (v < 0) continue;
        acc = (acc << 6) | static_cast<unsigned>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((acc >> bits) & 0xff);
        }
    }
    return out;
}

// The header section and the body of a MIME entity.
std::pair<std::string, std::string> splitEntity(const std::string& text) {
    size_t sep = text.find("\r\n\r\n");
    size_t skip = 4;
    // A text with no CR LF blank line is tried with bare LF. With no blank line at all, the whole
    // text counts as headers and the body is empty.
    if (sep == std::string::npos) {
        sep = text.find("\n\n");
        skip = 2;
    }
    if (sep == std::string::npos) return {text, {}};
    return {text.substr(0, sep), text.substr(sep + skip)};
}

// Unfolded header lines "Name: value".
std::vector<std::pair<std::string, std::string>> headerList(const std::string& section) {
    std::vector<std::pair<std::string, std::string>> out;
    std::string current;
    // Stores the header gathered so far. It runs when the next header starts and once more after
    // the loop for the last one. A line without a colon is dropped.
    auto flush = [&] {
        if (current.empty()) return;
        const size_t colon = current.find(':');
        if (colon != std::string::npos)
            out.emplace_back(trim(current.substr(0, colon)), trim(current.substr(colon + 1)));
        current.clear();
    };
    size_t pos = 0;
    while (pos <= section.size()) {
        size_t end = section.find('\n', pos);
        if (end == std::string::npos) end = section.size();
        std::string line = section.substr(pos, end - pos);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // A line that starts with a blank continues the header before it. Only the line break goes
        // and the blank stays: "Subject: a", then " b", gives "Subject: a b".
        if (!line.empty() && (line[0] == ' ' || line[0] == '\t'))
            current += line;
        else {
            flush();
            current = line;
        }
        pos = end + 1;
    }
    flush();
    return out;
}

// The first match wins. An absent header and one with an empty value both give an empty string.
std::string headerOf(const std::vector<std::pair<std::string, std::string>>& list,
                     std::string_view name) {
    for (const auto& [n, v] : list)
        if (lowered(n) == lowered(name)) return v;
    return {};
}

// A parameter of a header value ("boundary", "name", "filename", "charset").
std::string parameter(const std::string& value, std::string_view name) {
    // The search runs on the lowered copy, but the value is cut from the original, so a file name
    // keeps its case.
    const std::string lv = lowered(value);
    const std::string key = lowered(name) + "=";
    size_t pos = 0;
    while ((pos = lv.find(key, pos)) != std::string::npos) {
        // The name must start the value or follow a separator. Otherwise "name=" would be found
        // inside "filename=", and a disposition's file name would pass for its name.
        if (pos == 0 || lv[pos - 1] == ';' || lv[pos - 1] == ' ' || lv[pos - 1] == '\t') break;
        ++pos;
    }
    if (pos == std::string::npos) return {};
    pos += key.size();
    if (pos < value.size() && value[pos] == '"') {
        const size_t end = value.find('"', pos + 1);
        // A quoted value may hold ';'. If the closing quote is missing, the rest of the text is
        // taken.
        return value.substr(pos + 1, end == std::string::npos ? std::string::npos : end - pos - 1);
    }
    const size_t end = value.find(';', pos);
    return trim(value.substr(pos, end == std::string::npos ? std::string::npos : end - pos));
}

std::string bareType(const std::string& contentType) {
    return lowered(trim(contentType.substr(0, contentType.find(';'))));
}

// Reads one entity, headers and body. A part that is itself multipart is not split further; its
// body stays as text. Without a Content-Type it counts as text/plain, and only base64 is decoded:
// another encoding leaves the body as sent.
ReceivedMail::Part partOf(const std::string& entity) {
    const auto [section, body] = splitEntity(entity);
    const auto headers = headerList(section);
    ReceivedMail::Part p;
    const std::string type = headerOf(headers, "Content-Type");
    p.contentType = type.empty() ? "text/plain" : bareType(type);
    p.charset = lowered(parameter(type, "charset"));
    p.fileName = parameter(headerOf(headers, "Content-Disposition"), "filename");
    if (p.fileName.empty()) p.fileName = parameter(type, "name");
    const std::string encoding = lowered(headerOf(headers, "Content-Transfer-Encoding"));
    p.body = encoding == "base64" ? fromBase64(body) : body;
    return p;
}

// Decodes the Q form of an encoded word: '_' is a space and "=C3" is the byte 12 * 16 + 3 = 195.
// An '=' without two hex digits after it is kept as it stands.
std::string decodeQ(std::string_view s) {
    auto hex = [](char c) {
        if (c >= '0' && c <= '9') return c - '0';
        c = lower(c);
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '_')
            out += ' ';
        else if (s[i] == '=' && i + 2 < s.size() && hex(s[i + 1]) >= 0 && hex(s[i + 2]) >= 0) {
            out += static_cast<char>(hex(s[i + 1]) * 16 + hex(s[i + 2]));
            i += 2;
        } else
            out += s[i];
    }
    return out;
}

// Blanks are held in gap until it is known what follows, because those between two encoded words
// do not belong to the text. "=?UTF-8?Q?a?= =?UTF-8?Q?b?=" gives "ab", while "=?UTF-8?Q?a?= b"
// gives "a b". The charset is not looked at; the decoded bytes go out as they are.
std::string decodeWords(const std::string& v) {
    std::string out, gap;
    bool lastWasWord = false;
    size_t i = 0;
    while (i < v.size()) {
        if (v.compare(i, 2, "=?") == 0) {
            const size_t q1 = v.find('?', i + 2);
            const size_t q2 = q1 == std::string::npos ? q1 : v.find('?', q1 + 1);
            // The search starts after the second '?'. In "=?UTF-8?Q?=C3=A9?=" that '?' and the '='
            // behind it would otherwise pass for the end of the word. A word without an end is
            // copied as plain text.
            const size_t end = q2 == std::string::npos ? q2 : v.find("?=", q2 + 1);
            if (end != std::string::npos) {
                const char enc = lower(v[q1 + 1]);
                const std::string_view text(v.data() + q2 + 1, end - q2 - 1);
                if (!lastWasWord) out += gap;
                gap.clear();
                out += enc == 'b' ? fromBase64(text) : decodeQ(text);
                lastWasWord = true;
                i = end + 2;
                continue;
            }
        }
        if (v[i] == ' ' || v[i] == '\t') {
            gap += v[i++];
            continue;
        }
        out += gap;
        gap.clear();
        out += v[i++];
        lastWasWord = false;
    }
    return out + gap;
}

}  // namespace
}  // namespace smtp

// ---- ReceivedMail

std::string ReceivedMail::header(std::string_view name) const {
    return smtp::headerOf(smtp::headerList(smtp::splitEntity(data).first), name);
}

std::string ReceivedMail::decodedHeader(std::string_view name) const {
    return smtp::decodeWords(header(name));
}

// Shows a duplicated header, which header() hides by returning the first one.
int ReceivedMail::headerCount(std::string_view name) const {
    int n = 0;
    for (const auto& [h, v] : smtp::headerList(smtp::splitEntity(data).first))
        if (smtp::lowered(h) == smtp::lowered(name)) ++n;
    return n;
}

std::vector<ReceivedMail::Part> ReceivedMail::parts() const {
    const auto [section, body] = smtp::splitEntity(data);
    const std::string type = smtp::headerOf(smtp::headerList(section), "Content-Type");
    const std::string boundary = smtp::parameter(type, "boundary");
    // A multipart type without a boundary cannot be split, so it too comes back as one part.
    if (smtp::bareType(type).rfind("multipart/", 0) != 0 || boundary.empty())
        return {smtp::partOf(data)};
    std::vector<Part> out;
    std::string current;
    bool inPart = false;
    size_t pos = 0;
    while (pos < body.size()) {
        size_t end = body.find('\n', pos);
        if (end == std::string::npos) end = body.size();
        std::string line = body.substr(pos, end - pos);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        pos = end + 1;
        if (line == "--" + boundary || line == "--" + boundary + "--") {
            // A part is stored when the delimiter after it arrives, so one with no delimiter
            // behind it is not returned. inPart is still false at the first delimiter, which keeps
            // the text before it out of the list.
            if (inPart) out.push_back(smtp::partOf(current));
            current.clear();
            inPart = line == "--" + boundary;
            // The closing delimiter ends the reading; text after it is ignored.
            if (!inPart) break;
            continue;
        }
        if (inPart) current += line + "\r\n";
    }
    return out;
}

// ---- SmtpServer

struct SmtpServer::Impl {
    // The fields from here to end, the thread aside, are set before the thread starts and only
    // read while it runs, so they need no lock. The certificates and the context exist only when
    // the security is not Plain.
    Options options;
    std::unique_ptr<TestCertificates> certificates;
    SSL_CTX* ctx = nullptr;
    int listenFd = -1;
    int port = 0;
    std::thread thread;
    std::atomic<bool> stopping{false};
    // Looked at between connections: once it has passed, run() accepts no more.
    std::chrono::steady_clock::time_point end;

    // Guards the fields below it. It is mutable so that const readers can lock it.
    mutable std::mutex mutex;
    // The connection being served, or -1. stop() shuts it down to wake a read that is waiting on
    // it.
    int activeFd = -1;
    // Each entry is a stage with its code and text. The first entry for a stage wins, so a second
    // refuse() for the same stage has no effect until clearRefusals().
    std::vector<std::pair<Stage, std::pair<int, std::string>>> refusals;
    std::vector<ReceivedMail> mails;
    std::vector<std::string> commands;
    std::vector<std::string> passwords;
    size_t connections = 0;

    void run();
    void serve(int fd);
    // Copies the reply out under the lock, because the test may change the list as soon as the
    // lock is released.
    bool refusal(Stage s, int* code, std::string* text) const {
        std::lock_guard lock(mutex);
        for (const auto& [stage, reply] : refusals)
            if (stage == s) {
                *code = reply.first;
                *text = reply.second;
                return true;
            }
        return false;
    }
    void record(std::string line) {
        std::lock_guard lock(mutex);
        commands.push_back(std::move(line));
    }
};

namespace smtp {
namespace {

// One client connection: plain or TLS, with a read buffer.
struct Link {
    // Borrowed from run(), which closes it after serve() has returned. The destructor can
    // therefore still send the TLS closing message through it.
    int fd = -1;
    SSL* ssl = nullptr;
    // Bytes received but not yet read as lines; one read may bring several commands.
    std::string buffer;
    // Must be set before the first readLine(), which reads through it.
    const std::atomic<bool>* stopping = nullptr;

    ~Link() {
        if (ssl) {
            SSL_shutdown(ssl);
            SSL_free(ssl);
        }
    }
    bool startTls(SSL_CTX* ctx) {
        buffer.clear();  // nothing sent before the handshake may count after it
        ssl = SSL_new(ctx);
        if (!ssl) return false;
        SSL_set_fd(ssl, fd);
        // On failure ssl stays set and the destructor frees it; the caller only has to leave the
        // connection.
        return SSL_accept(ssl) == 1;
    }
    bool write(const std::string& s) {
        size_t done = 0;
        while (done < s.size()) {
            // One call may send only part of the text, hence the loop. MSG_NOSIGNAL covers the
            // plain socket; SSL_write() has no such flag and relies on the guard that run() holds.
            const int n = ssl ? SSL_write(ssl, s.data() + done, int(s.size() - done))
                              : int(::send(fd, s.data() + done, s.size() - done, MSG_NOSIGNAL));
            if (n <= 0) return false;
            done += size_t(n);
        }
        return true;
    }
    bool reply(int code, const std::string& text) {
        return write(std::to_string(code) + " " + text + "\r\n");
    }
    // One line without its CR LF; false on end, error, time-out or a line over the limit.
    bool readLine(std::string& line, bool* tooLong = nullptr) {
        for (;;) {
            // A line ends at LF, with or without a CR before it. Lines already in the buffer are
            // served before the socket is read again.
            const size_t nl = buffer.find('\n');
            if (nl != std::string::npos) {
                line = buffer.substr(0, nl);
                buffer.erase(0, nl + 1);
                if (!line.empty() && line.back() == '\r') line.pop_back();
                return true;
            }
            // Checked while no line end has come yet, so a client that sends none cannot make the
            // buffer grow without bound.
            if (buffer.size() > kMaxLine) {
                if (tooLong) *tooLong = true;
                return false;
            }
            // Covers a stop() that came before this read; one that comes during the read wakes it
            // by shutting the socket down.
            if (stopping->load()) return false;
            char chunk[4096];
            const int n =
                ssl ? SSL_read(ssl, chunk, sizeof chunk) : int(::recv(fd, chunk, sizeof chunk, 0));
            // Zero is the client's close; a negative result is an error or the idle time running
            // out.
            if (n <= 0) return false;
            buffer.append(chunk, size_t(n));
        }
    }
};

}  // namespace
}  // namespace smtp

void SmtpServer::Impl::run() {
    // A client that gives up (a refused certificate) must not end the test program when the
    // server then writes to it.
    const zempo::net::SigpipeGuard sinal;
    while (!stopping.load() && std::chrono::steady_clock::now() < end) {
        pollfd p{listenFd, POLLIN, 0};
        // A short wait, so that stopping and the end of the lifetime are noticed within about 100
        // ms when no client comes.
        const int r = ::poll(&p, 1, 100);
        if (r <= 0) continue;
        const int fd = ::accept(listenFd, nullptr, nullptr);
        if (fd < 0) continue;
        bool over;
        {
            std::lock_guard lock(mutex);
            // A connection over the limit is accepted and closed at once without a greeting, and
            // connectionCount() does not include it.
            over = connections >= options.maxConnections;
            if (!over) {
                ++connections;
                activeFd = fd;
            }
        }
        if (!over) serve(fd);
        {
            // Cleared before the close. After it the system may give the same number to another
            // descriptor, and stop() would shut that one down.
            std::lock_guard lock(mutex);
            activeFd = -1;
        }
        ::close(fd);
    }
}

void SmtpServer::Impl::serve(int fd) {
    // The idle time in seconds and microseconds: 1500 ms becomes 1 s and 500000 us. It limits each
    // single read or write on the socket, not the whole connection.
    timeval tv{};
    tv.tv_sec = options.idle.count() / 1000;
    tv.tv_usec = (options.idle.count() % 1000) * 1000;
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
    smtp::Link link;
    link.fd = fd;
    link.stopping = &stopping;
    int code = 0;
    std::string text;
    // With implicit TLS the handshake comes before the greeting, so the client reads nothing in
    // clear.
    if (options.security == Security::Implicit && !link.startTls(ctx)) return;
    // Asks refusal() directly: refused() throws for code 0, and this point is still outside the
    // try block.
    if (refusal(Stage::Greeting, &code, &text)) {
        if (code != 0) link.reply(code, text);
        return;
    }
    if (!link.reply(220, "zempo-test ESMTP")) return;

    // The state of this connection. rcpt is emptied wherever haveMail is cleared, so a non-empty
    // rcpt implies an accepted MAIL.
    bool greeted = false, authenticated = false, haveMail = false;
    std::string authMechanism, authUser, mailFrom;
    std::vector<std::string> rcpt;
    const bool needsAuth = !options.authMechanisms.empty();
    // True when the stage was refused and answered, and the command must then change nothing. Code
    // 0 throws instead, which leaves the command loop from any depth; call it only inside the try
    // below.
    auto refused = [&](Stage s) {
        if (!refusal(s, &code, &text)) return false;
        if (code == 0) throw std::runtime_error("closed");
        link.reply(code, text);
        return true;
    };
    // In StartTls mode AUTH waits for the handshake, so that no password is asked for in clear.
    // The other two modes offer it from the start.
    auto authOffered = [&] {
        return needsAuth && (options.security != Security::StartTls || link.ssl);
    };
    // False when the connection ends or when the client cancels with "*". The line itself goes to
    // the caller only; the command record gets a placeholder.
    auto readCredentials = [&](std::string& out) {
        if (!link.readLine(out)) return false;
        record("<credentials>");
        return out != "*";
    };

    try {
        for (size_t n = 0; n < smtp::kMaxCommands; ++n) {
            std::string line;
            bool tooLong = false;
            if (!link.readLine(line, &tooLong)) {
                // The rest of the long line is still on its way and would be read as commands, so
                // the connection ends here.
                if (tooLong) link.reply(500, "5.5.2 Line too long");
                return;
            }
            const std::string verb = smtp::lowered(line.substr(0, line.find(' ')));
            const std::string arg =
                smtp::trim(line.size() > verb.size() ? line.substr(verb.size()) : "");
            if (verb == "auth") {
                const size_t sp = arg.find(' ');
                // An initial response on the AUTH line is replaced before recording, so "AUTH
                // PLAIN abc" is listed as "AUTH PLAIN <credentials>".
                record("AUTH " + arg.substr(0, sp) +
                       (sp == std::string::npos ? "" : " <credentials>"));
            } else {
                record(line);
            }
            if (verb == "ehlo" || verb == "helo") {
                if (refused(Stage::Ehlo)) continue;
                // A new greeting drops a message in progress but keeps a successful AUTH.
                greeted = true;
                haveMail = false;
                rcpt.clear();
                if (verb == "helo") {
                    link.reply(250, "zempo-test");
                    continue;
                }
                // In a reply of several lines "250-" announces another line and "250 " closes it,
                // so the 8BITMIME line must stay last.
                std::string r = "250-zempo-test\r\n";
                if (options.security == Security::StartTls && !link.ssl) r += "250-STARTTLS\r\n";
                if (authOffered()) {
                    r += "250-AUTH";
                    for (const std::string& m : options.authMechanisms) r += " " + m;
                    r += "\r\n";
                }
                r += "250-SIZE " + std::to_string(options.maxMessageBytes) + "\r\n";
                r += "250 8BITMIME\r\n";
                if (!link.write(r)) return;
            } else if (verb == "starttls") {
                if (options.security != Security::StartTls || link.ssl) {
                    link.reply(502, "5.5.1 STARTTLS not offered");
                    continue;
                }
                if (refused(Stage::StartTls)) continue;
                // This answer still goes out in clear; the client starts its handshake after
                // reading it.
                link.reply(220, "2.0.0 Ready to start TLS");
                if (!link.startTls(ctx)) return;
                // What was said before TLS no longer counts: the client must send EHLO again, and
                // gets the extension list that fits the encrypted connection.
                greeted = authenticated = haveMail = false;
                rcpt.clear();
            } else if (verb == "auth") {
                if (!greeted || !authOffered()) {
                    link.reply(503, "5.5.1 AUTH not offered");
                    continue;
                }
                const size_t sp = arg.find(' ');
                const std::string mech = smtp::lowered(arg.substr(0, sp));
                std::string initial = sp == std::string::npos ? "" : smtp::trim(arg.substr(sp + 1));
                bool offered = false;
                for (const std::string& m : options.authMechanisms)
                    if (smtp::lowered(m) == mech) offered = true;
                if (!offered) {
                    link.reply(504, "5.5.4 Unrecognized authentication type");
                    continue;
                }
                std::string user, password;
                if (mech == "plain") {
                    // Neither a missing initial response nor "=" carries credentials, so an empty
                    // challenge asks for them.
                    if (initial.empty() || initial == "=") {
                        link.write("334 \r\n");
                        if (!readCredentials(initial)) {
                            link.reply(501, "5.7.0 Authentication cancelled");
                            continue;
                        }
                    }
                    const std::string decoded = smtp::fromBase64(initial);
                    // PLAIN packs three fields separated by NUL bytes, and the one before the
                    // first NUL is ignored. For NUL "ana" NUL "x1", z1 is 0 and z2 is 4, which
                    // gives the user "ana" and the password "x1".
                    const size_t z1 = decoded.find('\0');
                    const size_t z2 = z1 == std::string::npos ? z1 : decoded.find('\0', z1 + 1);
                    if (z2 == std::string::npos) {
                        link.reply(501, "5.5.2 Malformed credentials");
                        continue;
                    }
                    user = decoded.substr(z1 + 1, z2 - z1 - 1);
                    password = decoded.substr(z2 + 1);
                } else {
                    // An offered mechanism other than PLAIN takes the LOGIN exchange: user, then
                    // password, each in base64 on a line of its own. The user may already come
                    // with the command, which saves the first prompt.
                    if (initial.empty()) {
                        link.write("334 VXNlcm5hbWU6\r\n");
                        if (!readCredentials(initial)) {
                            link.reply(501, "5.7.0 Authentication cancelled");
                            continue;
                        }
                    }
                    user = smtp::fromBase64(initial);
                    std::string p;
                    link.write("334 UGFzc3dvcmQ6\r\n");
                    if (!readCredentials(p)) {
                        link.reply(501, "5.7.0 Authentication cancelled");
                        continue;
                    }
                    password = smtp::fromBase64(p);
                }
                {
                    // Stored before the scripted refusal and the comparison, so a rejected attempt
                    // can be checked as well.
                    std::lock_guard lock(mutex);
                    passwords.push_back(password);
                }
                if (refused(Stage::Auth)) continue;
                if (user != options.user || password != options.password) {
                    link.reply(535, "5.7.8 Authentication credentials invalid");
                    continue;
                }
                authenticated = true;
                authMechanism = mech == "plain" ? "PLAIN" : "LOGIN";
                authUser = user;
                link.reply(235, "2.7.0 Authentication successful");
            } else if (verb == "mail") {
                if (!greeted) {
                    link.reply(503, "5.5.1 EHLO first");
                    continue;
                }
                if (needsAuth && !authenticated) {
                    link.reply(530, "5.7.0 Authentication required");
                    continue;
                }
                if (refused(Stage::MailFrom)) continue;
                // The address is what stands between the brackets, and parameters after them are
                // ignored. In "MAIL FROM:<x> SIZE=100" lt is 10 and gt is 12, which leaves "x". An
                // empty "<>" is accepted.
                const size_t lt = line.find('<'), gt = line.find('>');
                if (!smtp::startsWithNoCase(arg, "from:") || lt == std::string::npos ||
                    gt == std::string::npos || gt < lt) {
                    link.reply(501, "5.5.4 Syntax: MAIL FROM:<address>");
                    continue;
                }
                mailFrom = line.substr(lt + 1, gt - lt - 1);
                haveMail = true;
                rcpt.clear();
                link.reply(250, "2.1.0 Ok");
            } else if (verb == "rcpt") {
                if (!haveMail) {
                    link.reply(503, "5.5.1 MAIL first");
                    continue;
                }
                // A refused recipient is not added, but those accepted before it stay, so DATA can
                // still follow for them.
                if (refused(Stage::RcptTo)) continue;
                const size_t lt = line.find('<'), gt = line.find('>');
                if (!smtp::startsWithNoCase(arg, "to:") || lt == std::string::npos ||
                    gt == std::string::npos || gt < lt) {
                    link.reply(501, "5.5.4 Syntax: RCPT TO:<address>");
                    continue;
                }
                rcpt.push_back(line.substr(lt + 1, gt - lt - 1));
                link.reply(250, "2.1.5 Ok");
            } else if (verb == "data") {
                if (rcpt.empty()) {
                    link.reply(503, "5.5.1 RCPT first");
                    continue;
                }
                if (refused(Stage::Data)) continue;
                link.reply(354, "End data with <CR><LF>.<CR><LF>");
                std::string data, l;
                bool tooBig = false;
                for (;;) {
                    bool longLine = false;
                    if (!link.readLine(l, &longLine)) {
                        if (longLine) link.reply(500, "5.5.2 Line too long");
                        return;
                    }
                    // Tested before the leading dot is removed: a sent ".." is a content line "."
                    // and must not end the message.
                    if (l == ".") break;
                    if (!l.empty() && l[0] == '.') l.erase(0, 1);
                    // The 2 is the CR LF added to each line. With a limit of 10, two lines of 3
                    // bytes fit exactly and a third makes the message too big.
                    if (data.size() + l.size() + 2 > options.maxMessageBytes) tooBig = true;
                    // A message that is too big is still read to its final dot but no longer
                    // stored. Answering earlier would leave the rest of it to be read as commands.
                    if (!tooBig) data += l + "\r\n";
                }
                if (tooBig) {
                    link.reply(552, "5.3.4 Message too big");
                } else if (!refused(Stage::EndOfData)) {
                    ReceivedMail m;
                    m.tls = link.ssl != nullptr;
                    m.authMechanism = authMechanism;
                    m.authUser = authUser;
                    m.mailFrom = mailFrom;
                    m.rcptTo = rcpt;
                    m.data = std::move(data);
                    {
                        // Stored before the reply goes out, so a client that has seen the 250
                        // finds its message in mails().
                        std::lock_guard lock(mutex);
                        mails.push_back(std::move(m));
                    }
                    link.reply(250, "2.0.0 Ok: queued");
                }
                // The envelope is used up whatever the outcome; the AUTH stays, and another MAIL
                // may follow on the same connection.
                haveMail = false;
                rcpt.clear();
            } else if (verb == "rset") {
                haveMail = false;
                rcpt.clear();
                link.reply(250, "2.0.0 Ok");
            } else if (verb == "noop") {
                link.reply(250, "2.0.0 Ok");
            } else if (verb == "quit") {
                link.reply(221, "2.0.0 Bye");
                return;
            } else {
                link.reply(502, "5.5.2 Command not recognized");
            }
        }
    } catch (const std::runtime_error&) {
        // A scripted refusal that closes the connection.
    }
}

SmtpServer::SmtpServer() : SmtpServer(Options{}) {}

SmtpServer::SmtpServer(Options options) : d(std::make_unique<Impl>()) {
    d->options = std::move(options);
    if (d->options.security != Security::Plain) {
        d->certificates = std::make_unique<TestCertificates>(d->options.certificateHost);
        d->ctx = SSL_CTX_new(TLS_server_method());
        // The certificate goes in before the key, so that OpenSSL can check that the two belong
        // together.
        if (!d->ctx || SSL_CTX_use_certificate(d->ctx, d->certificates->certificate()) != 1 ||
            SSL_CTX_use_PrivateKey(d->ctx, d->certificates->key()) != 1)
            throw std::runtime_error("test SMTP server: TLS set-up failed");
    }
    d->listenFd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (d->listenFd < 0) throw std::runtime_error("test SMTP server: socket");
    const int one = 1;
    ::setsockopt(d->listenFd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    // The port stays 0, which lets the system pick a free one; getsockname() reads it back below.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(d->listenFd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(d->listenFd, 8) != 0) {
        ::close(d->listenFd);
        throw std::runtime_error("test SMTP server could not listen on 127.0.0.1");
    }
    socklen_t len = sizeof addr;
    ::getsockname(d->listenFd, reinterpret_cast<sockaddr*>(&addr), &len);
    d->port = ntohs(addr.sin_port);
    d->end = std::chrono::steady_clock::now() + d->options.lifetime;
    // Started last, since run() uses the socket, the context and the end time. The thread holds a
    // plain pointer to Impl, which stays valid because the destructor joins the thread before Impl
    // goes.
    d->thread = std::thread([impl = d.get()] { impl->run(); });
}

SmtpServer::~SmtpServer() {
    // Joins the thread first: a connection in progress may still use the TLS context freed next.
    stop();
    if (d->ctx) SSL_CTX_free(d->ctx);
}

// The flag is set before the shutdown, so a connection accepted in between finds it at its first
// read. The listening socket is closed only after the join, because the thread polls it until
// then. A second call finds nothing left to do, so the destructor may follow an explicit stop().
void SmtpServer::stop() {
    d->stopping = true;
    {
        std::lock_guard lock(d->mutex);
        // Shut down, not closed: run() still owns the descriptor and closes it.
        if (d->activeFd >= 0) ::shutdown(d->activeFd, SHUT_RDWR);
    }
    if (d->thread.joinable()) d->thread.join();
    if (d->listenFd >= 0) {
        ::close(d->listenFd);
        d->listenFd = -1;
    }
}

int SmtpServer::port() const {
    return d->port;
}

const std::string& SmtpServer::caFile() const {
    // Gives the returned reference something that outlives the call when there are no
    // certificates.
    static const std::string none;
    return d->certificates ? d->certificates->caFile() : none;
}

// The server looks the list up when it reaches a stage, so an entry added during a connection
// already applies to its later stages.
void SmtpServer::refuse(Stage stage, int code, std::string text) {
    std::lock_guard lock(d->mutex);
    d->refusals.emplace_back(stage, std::make_pair(code, std::move(text)));
}

void SmtpServer::clearRefusals() {
    std::lock_guard lock(d->mutex);
    d->refusals.clear();
}

std::vector<ReceivedMail> SmtpServer::mails() const {
    std::lock_guard lock(d->mutex);
    return d->mails;
}

std::vector<std::string> SmtpServer::commands() const {
    std::lock_guard lock(d->mutex);
    return d->commands;
}

std::vector<std::string> SmtpServer::passwordsTried() const {
    std::lock_guard lock(d->mutex);
    return d->passwords;
}

size_t SmtpServer::connectionCount() const {
    std::lock_guard lock(d->mutex);
    return d->connections;
}

}  // namespace zempo::test
