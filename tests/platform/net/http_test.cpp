// The HTTP client against loopback servers the tests start themselves.
#include "platform/net/http.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <fstream>
#include <thread>

#include "tests/support/httpserver.h"
#include "tests/support/testdb.h"

namespace zempo {
namespace {

using namespace std::chrono_literals;
using net::FailureKind;
using net::HttpClient;
using net::Request;
using test::HttpServer;
using test::ScriptedReply;

Request request(const std::string& method, const std::string& url, const std::string& body = {}) {
    Request r;
    r.method = method;
    r.url = url;
    r.body = body;
    r.connectTimeout = 2s;
    r.readTimeout = 5s;
    return r;
}

// A loopback server of raw bytes, for replies no HTTP library would send: it takes one
// connection, reads the request's head, writes the scripted bytes (a piece at a time with a
// pause between pieces when asked) and closes. Bounded: it gives up on a client after a few
// seconds, stops writing as soon as the client has gone, and stops when the object goes away.
class RawServer {
public:
    explicit RawServer(std::string bytes, size_t piece = 0, std::chrono::milliseconds pause = {})
        : m_bytes(std::move(bytes)), m_piece(piece ? piece : m_bytes.size() + 1), m_pause(pause) {
        m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        if (m_fd < 0 || ::bind(m_fd, reinterpret_cast<sockaddr*>(&a), len) != 0 ||
            ::listen(m_fd, 1) != 0 || ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&a), &len))
            throw std::runtime_error("raw server: no loopback socket");
        m_port = ntohs(a.sin_port);
        m_thread = std::thread([this] { serve(); });
    }
    ~RawServer() {
        m_stop = true;
        m_thread.join();
        ::close(m_fd);
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(m_port); }

private:
    bool wait(int fd, short events, int ms) {
        pollfd p{fd, events, 0};
        return ::poll(&p, 1, ms) > 0;
    }
    void serve() {
        int client = -1;
        for (int i = 0; i < 50 && client < 0 && !m_stop; ++i)
            if (wait(m_fd, POLLIN, 100)) client = ::accept(m_fd, nullptr, nullptr);
        if (client < 0) return;
        std::string head;
        char buf[4096];
        for (int i = 0; i < 50 && head.find("\r\n\r\n") == std::string::npos && !m_stop; ++i) {
            if (!wait(client, POLLIN, 100)) continue;
            const ssize_t n = ::recv(client, buf, sizeof buf, 0);
            if (n <= 0) break;
            head.append(buf, static_cast<size_t>(n));
        }
        for (size_t at = 0; at < m_bytes.size() && !m_stop; at += m_piece) {
            const std::string piece = m_bytes.substr(at, m_piece);
            if (::send(client, piece.data(), piece.size(), MSG_NOSIGNAL) < 0) break;
            // The pause ends early when the client hangs up.
            if (m_pause.count() > 0 && wait(client, POLLIN, static_cast<int>(m_pause.count())) &&
                ::recv(client, buf, sizeof buf, MSG_DONTWAIT) == 0)
                break;
        }
        ::close(client);
    }

    std::string m_bytes;
    size_t m_piece;
    std::chrono::milliseconds m_pause;
    int m_fd = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

FailureKind failureOf(HttpClient& client, const Request& r) {
    try {
        client.send(r);
    } catch (const net::TransportError& e) {
        return e.kind();
    }
    ADD_FAILURE() << "no transport error";
    return FailureKind::Other;
}

TEST(HttpClient, EachVerbReachesTheServerWithItsBody) {
    struct Case {
        const char* method;
        const char* body;
    };
    const Case cases[] = {
        {"GET", ""},    {"POST", "{\"a\":1}"},  {"PUT", "{\"b\":2}"}, {"DELETE", "{\"c\":3}"},
        {"DELETE", ""}, {"PATCH", "{\"d\":4}"}, {"POST", ""},
    };
    HttpServer server;
    server.setReply({200, "{\"ok\":true}"});
    HttpClient client;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.method) + " '" + c.body + "'");
        net::Response res =
            client.send(request(c.method, server.url() + "/api/v1/doc?x=1", c.body));
        EXPECT_EQ(res.status, 200);
        EXPECT_EQ(res.body, "{\"ok\":true}");
        const test::RecordedRequest got = server.lastRequest();
        EXPECT_EQ(got.method, c.method);
        EXPECT_EQ(got.path, "/api/v1/doc");
        EXPECT_EQ(got.target, "/api/v1/doc?x=1");
        EXPECT_EQ(got.body, c.body);
        // libcurl invents neither a body type nor a 100-continue round trip.
        EXPECT_FALSE(got.hasHeader("Expect"));
        EXPECT_FALSE(got.hasHeader("Content-Type"));
    }
}

TEST(HttpClient, SendsHeadersAndBasicAuthenticationWithTheFirstRequest) {
    HttpServer server;
    HttpClient client;
    Request r = request("POST", server.url() + "/x", "{}");
    r.headers = {{"Content-Type", "application/json"},
                 {"Content-Encoding", "UTF-8"},
                 {"Accept", "text/html,*/*;q=0.8"},
                 {"User-Agent", "Mozilla/3.0 (compatible; Indy Library)"}};
    r.basicAuth = net::BasicAuth{"usuario", "s3nh@:x"};
    EXPECT_EQ(client.send(r).status, 200);
    ASSERT_EQ(server.requestCount(), 1u);  // no challenge round trip
    const test::RecordedRequest got = server.lastRequest();
    EXPECT_EQ(got.header("content-type"), "application/json");
    EXPECT_EQ(got.header("Content-Encoding"), "UTF-8");
    EXPECT_EQ(got.header("Accept"), "text/html,*/*;q=0.8");
    EXPECT_EQ(got.header("User-Agent"), "Mozilla/3.0 (compatible; Indy Library)");
    // base64("usuario:s3nh@:x")
    EXPECT_EQ(got.header("Authorization"), "Basic dXN1YXJpbzpzM25oQDp4");
}

TEST(HttpClient, ReturnsEveryStatusWithItsBodyReasonAndCharset) {
    struct Case {
        int status;
        const char* contentType;
        std::string body;
        const char* charset;
        std::string text;
    };
    const Case cases[] = {
        {200, "application/json; charset=utf-8", "{\"m\":\"a\xC3\xA7\xC3\xA3o\"}", "utf-8",
         "{\"m\":\"a\xC3\xA7\xC3\xA3o\"}"},
        {201, "text/plain; charset=ISO-8859-1", "a\xE7\xE3o", "iso-8859-1", "a\xC3\xA7\xC3\xA3o"},
        {200, "text/plain; charset=\"windows-1252\"", "\x80 5", "windows-1252", "\xE2\x82\xAC 5"},
        {200, "application/json", "a\xC3\xA7", "", "a\xC3\xA7"},
        {404, "text/plain", "nada", "", "nada"},
        {500, "application/json", "{\"status\":\"Erro\"}", "", "{\"status\":\"Erro\"}"},
        {403, "", "", "", ""},
    };
    HttpServer server;
    HttpClient client;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.status) + " " + c.contentType);
        server.setReply({c.status, c.body, c.contentType});
        net::Response res = client.send(request("POST", server.url() + "/r", "{}"));
        EXPECT_EQ(res.status, c.status);
        EXPECT_EQ(res.body, c.body);
        EXPECT_EQ(res.charset(), c.charset);
        EXPECT_EQ(res.text(), c.text);
    }
    server.setReply({404, "x", "text/plain"});
    EXPECT_EQ(client.send(request("GET", server.url() + "/r")).reason, "Not Found");
}

TEST(HttpClient, SendsAMultipartFormWithAMimeTypePerFile) {
    test::TempDir dir;
    const std::string pdf = dir.file("laudo.pdf");
    std::ofstream(pdf, std::ios::binary) << "%PDF-1.4 conteudo";
    HttpServer server;
    HttpClient client;
    Request r = request("POST", server.url() + "/upload");
    r.headers = {{"Content-Type", "multipart/form-data"}};
    r.form = {
        net::FormPart::field("idPropriedade", "42"),
        net::FormPart::file("file", pdf, "application/pdf"),
        net::FormPart::fileData("foto", "mapa.png", std::string("\x89PNG\0\1", 6), "image/png")};
    EXPECT_EQ(client.send(r).status, 200);
    const test::RecordedRequest got = server.lastRequest();
    EXPECT_EQ(got.header("Content-Type").rfind("multipart/form-data; boundary=", 0), 0u);
    ASSERT_EQ(got.parts.size(), 3u);
    ASSERT_NE(got.part("idPropriedade"), nullptr);
    EXPECT_EQ(got.part("idPropriedade")->content, "42");
    ASSERT_NE(got.part("file"), nullptr);
    EXPECT_EQ(got.part("file")->fileName, "laudo.pdf");
    EXPECT_EQ(got.part("file")->contentType, "application/pdf");
    EXPECT_EQ(got.part("file")->content, "%PDF-1.4 conteudo");
    ASSERT_NE(got.part("foto"), nullptr);
    EXPECT_EQ(got.part("foto")->contentType, "image/png");
    EXPECT_EQ(got.part("foto")->content, std::string("\x89PNG\0\1", 6));

    Request missing = request("POST", server.url() + "/upload");
    missing.form = {net::FormPart::file("file", dir.file("nao-existe.pdf"), "application/pdf")};
    EXPECT_THROW(client.send(missing), std::invalid_argument);
}

TEST(HttpClient, KeepsCookiesBetweenRequests) {
    HttpServer server;
    server.enqueue({200, "{}", "application/json", {{"Set-Cookie", "sessao=abc123; Path=/"}}});
    HttpClient client;
    client.send(request("GET", server.url() + "/login"));
    client.send(request("GET", server.url() + "/dados"));
    EXPECT_EQ(server.lastRequest().header("Cookie"), "sessao=abc123");
}

TEST(HttpClient, ClassifiesARefusedConnectionAndATimeOut) {
    HttpServer server;
    HttpClient client;
    test::ClosedPort closed;
    try {
        client.send(request("POST", closed.url() + "/x", "{}"));
        FAIL() << "no error";
    } catch (const net::TransportError& e) {
        EXPECT_EQ(e.kind(), FailureKind::Refused);
        EXPECT_NE(std::string(e.what()).find("Conexão recusada"), std::string::npos) << e.what();
    }

    server.setReply({200, "{}", "application/json", {}, 5000ms});
    Request slow = request("POST", server.url() + "/lento", "{}");
    slow.readTimeout = 200ms;
    EXPECT_EQ(failureOf(client, slow), FailureKind::Timeout);
    // The same client goes on working after a failure.
    server.setReply({200, "{}"});
    EXPECT_EQ(client.send(request("GET", server.url() + "/")).status, 200);
}

TEST(HttpClient, ATricklingServerMeetsTheCallsDeadline) {
    // A byte every 50 ms keeps the read time-out from ever firing; the deadline ends the call.
    RawServer server("HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n" + std::string(1000, 'x'), 1,
                     50ms);
    HttpClient client;
    Request r = request("GET", server.url() + "/lento");
    r.deadline = 200ms;
    try {
        client.send(r);
        FAIL() << "no error";
    } catch (const net::TransportError& e) {
        EXPECT_EQ(e.kind(), FailureKind::Timeout);
        EXPECT_NE(std::string(e.what()).find("não terminou em 200 ms"), std::string::npos)
            << e.what();
    }
}

TEST(HttpClient, AReplyOverTheCapFailsTheCall) {
    HttpServer server;
    HttpClient client;
    Request r = request("GET", server.url() + "/grande");
    r.maxReplyBytes = 1000;
    server.setReply({200, std::string(1000, 'a')});
    EXPECT_EQ(client.send(r).body.size(), 1000u);  // the cap itself is allowed
    // With a declared length, and without one (the body runs to the close).
    server.setReply({200, std::string(1001, 'a')});
    EXPECT_EQ(failureOf(client, r), FailureKind::TooLarge);
    RawServer semTamanho("HTTP/1.0 200 OK\r\n\r\n" + std::string(5000, 'b'));
    r.url = semTamanho.url() + "/grande";
    try {
        client.send(r);
        FAIL() << "no error";
    } catch (const net::TransportError& e) {
        EXPECT_EQ(e.kind(), FailureKind::TooLarge);
        EXPECT_NE(std::string(e.what()).find("1000 bytes"), std::string::npos) << e.what();
    }
}

TEST(HttpClient, AConnectionClosedBeforeTheHeadersEndIsNoReply) {
    struct Case {
        const char* name;
        std::string bytes;
        FailureKind kind;  // Other: a reply is expected
        int status;
        std::string body;
    };
    const Case cases[] = {
        {"nothing", "", FailureKind::Incomplete, 0, ""},
        {"inside the version", "HTT", FailureKind::Incomplete, 0, ""},
        {"inside the status line", "HTTP/1.1 200 O", FailureKind::Incomplete, 0, ""},
        {"after the status line", "HTTP/1.1 200 OK\r\n", FailureKind::Incomplete, 0, ""},
        {"inside a header", "HTTP/1.1 200 OK\r\nContent-Ty", FailureKind::Incomplete, 0, ""},
        {"before the blank line", "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n",
         FailureKind::Incomplete, 0, ""},
        {"after an interim reply", "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\n",
         FailureKind::Incomplete, 0, ""},
        // Sound replies around them: a body to the close is a whole reply, a body short of
        // its declared length is not.
        {"whole", "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok", FailureKind::Other, 200, "ok"},
        {"to the close", "HTTP/1.0 201 Created\r\n\r\nfeito", FailureKind::Other, 201, "feito"},
        {"empty body", "HTTP/1.1 204 No Content\r\n\r\n", FailureKind::Other, 204, ""},
    };
    HttpClient client;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RawServer server(c.bytes);
        const Request r = request("POST", server.url() + "/x", "{}");
        if (c.status == 0) {
            EXPECT_EQ(failureOf(client, r), c.kind);
            continue;
        }
        const net::Response res = client.send(r);
        EXPECT_EQ(res.status, c.status);
        EXPECT_EQ(res.body, c.body);
    }
    RawServer cortado("HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nabc");
    EXPECT_EQ(failureOf(client, request("GET", cortado.url() + "/x")), FailureKind::Other);
}

TEST(HttpClient, VerifiesTheServerCertificate) {
    HttpServer::Options tls;
    tls.tls = true;
    HttpServer server(tls);
    HttpClient client;
    Request trusted = request("GET", server.url() + "/seguro");
    trusted.caFile = server.caFile();
    EXPECT_EQ(client.send(trusted).status, 200);
    // Signed by a CA the client does not know.
    EXPECT_EQ(failureOf(client, request("GET", server.url() + "/seguro")), FailureKind::Tls);

    // A trusted certificate for another host name.
    tls.certificateHost = "outro.exemplo.com.br";
    HttpServer other(tls);
    Request wrongHost = request("GET", other.url() + "/seguro");
    wrongHost.caFile = other.caFile();
    EXPECT_EQ(failureOf(client, wrongHost), FailureKind::Tls);
}

TEST(HttpClient, RefusesRequestsItCannotSendAsGiven) {
    HttpClient client;
    EXPECT_THROW(client.send(request("GET", "ftp://127.0.0.1/x")), std::invalid_argument);
    EXPECT_THROW(client.send(request("GET", "file:///etc/passwd")), std::invalid_argument);
    EXPECT_THROW(client.send(request("GET", "127.0.0.1/x")), std::invalid_argument);
    Request injected = request("GET", "http://127.0.0.1:1/");
    injected.headers = {{"X-A", "1\r\nAuthorization: Basic x"}};
    EXPECT_THROW(client.send(injected), std::invalid_argument);
    Request noWait = request("GET", "http://127.0.0.1:1/");
    noWait.readTimeout = 0ms;
    EXPECT_THROW(client.send(noWait), std::invalid_argument);
    Request noDeadline = request("GET", "http://127.0.0.1:1/");
    noDeadline.deadline = 0ms;
    EXPECT_THROW(client.send(noDeadline), std::invalid_argument);
    Request noRoom = request("GET", "http://127.0.0.1:1/");
    noRoom.maxReplyBytes = 0;
    EXPECT_THROW(client.send(noRoom), std::invalid_argument);
}

TEST(HttpClient, ClassifiesTransferFailures) {
    struct Case {
        CURLcode code;
        long osErrno;
        FailureKind kind;
    };
    const Case cases[] = {
        {CURLE_COULDNT_CONNECT, ECONNREFUSED, FailureKind::Refused},
        {CURLE_COULDNT_CONNECT, ENETUNREACH, FailureKind::Connect},
        {CURLE_OPERATION_TIMEDOUT, 0, FailureKind::Timeout},
        {CURLE_COULDNT_RESOLVE_HOST, 0, FailureKind::Dns},
        {CURLE_PEER_FAILED_VERIFICATION, 0, FailureKind::Tls},
        {CURLE_SSL_CONNECT_ERROR, 0, FailureKind::Tls},
        {CURLE_GOT_NOTHING, 0, FailureKind::Other},
        {CURLE_RECV_ERROR, 0, FailureKind::Other},
    };
    for (const Case& c : cases)
        EXPECT_EQ(net::classifyTransferFailure(c.code, c.osErrno), c.kind)
            << curl_easy_strerror(c.code);
}

}  // namespace
}  // namespace zempo
