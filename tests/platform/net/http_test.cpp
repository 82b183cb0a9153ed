// The HTTP client against loopback servers the tests start themselves.
#include "platform/net/http.h"

#include <curl/curl.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>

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
