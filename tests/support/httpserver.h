#pragma once
// A loopback HTTP(S) server that a test starts itself: it listens on 127.0.0.1 on a free port,
// records every request (method, path, headers, body, multipart parts) and answers as the test
// scripts it. It is bounded: after maxRequests it answers 503 without recording, and it stops by
// itself when its lifetime ends (a test that forgets it cannot hang the run). A reply with a
// delay gives up waiting as soon as the server stops.
//
// With tls on it serves HTTPS with a certificate made for the run, signed by a CA of its own
// whose certificate caFile() names; clients that do not trust that file must refuse it.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zempo::test {

using HeaderList = std::vector<std::pair<std::string, std::string>>;

struct RecordedRequest {
    struct Part {
        std::string name;
        std::string fileName;
        std::string contentType;
        std::string content;
    };
    std::string method;
    std::string path;    // decoded path, without the query
    std::string target;  // path and query as sent
    HeaderList headers;
    std::string body;
    std::vector<Part> parts;  // of a multipart/form-data body

    // The first header of that name (any case); empty when missing.
    std::string header(std::string_view name) const;
    bool hasHeader(std::string_view name) const;
    const Part* part(std::string_view name) const;
};

struct ScriptedReply {
    ScriptedReply() = default;
    ScriptedReply(int status, std::string body,
                  std::string contentType = "application/json; charset=utf-8",
                  HeaderList headers = {}, std::chrono::milliseconds delay = {})
        : status(status),
          body(std::move(body)),
          contentType(std::move(contentType)),
          headers(std::move(headers)),
          delay(delay) {}

    int status = 200;
    std::string body;
    // Empty: no Content-Type header at all.
    std::string contentType = "application/json; charset=utf-8";
    HeaderList headers;
    std::chrono::milliseconds delay{0};  // waited before the reply is written
};

class HttpServer {
public:
    struct Options {
        bool tls = false;
        // What the certificate is made for: an IP address or a DNS name.
        std::string certificateHost = "127.0.0.1";
        size_t maxRequests = 1000;
        std::chrono::seconds lifetime{120};
        bool record = true;  // off: only counted (benchmarks)
    };

    HttpServer();
    explicit HttpServer(Options options);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    int port() const;
    // "http://127.0.0.1:<port>" or "https://127.0.0.1:<port>".
    std::string url() const;
    // The CA certificate (PEM file) that signed the server's certificate; empty without tls.
    const std::string& caFile() const;

    // The reply to every request that no queued reply or handler answers.
    void setReply(ScriptedReply reply);
    // Replies to the next requests, in order, before the handler and the default.
    void enqueue(ScriptedReply reply);
    void setHandler(std::function<ScriptedReply(const RecordedRequest&)> handler);

    std::vector<RecordedRequest> requests() const;
    size_t requestCount() const;  // answered requests, recorded or not
    // The last recorded request; throws std::runtime_error when there is none.
    RecordedRequest lastRequest() const;
    void clearRequests();

    void stop();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// A port on 127.0.0.1 that is bound but not listening, so that a connection to it is refused
// at once; held until the object goes away.
class ClosedPort {
public:
    ClosedPort();
    ~ClosedPort();
    ClosedPort(const ClosedPort&) = delete;
    ClosedPort& operator=(const ClosedPort&) = delete;
    int port() const { return m_port; }
    std::string url() const;

private:
    int m_fd = -1;
    int m_port = 0;
};

}  // namespace zempo::test
