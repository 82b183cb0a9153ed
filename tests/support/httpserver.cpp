// The system's cpp-httplib is a compiled library built with these features; its class layouts
// depend on them, so they are set exactly as it was built (its pkg-config flags set them too).
#ifndef CPPHTTPLIB_OPENSSL_SUPPORT
#define CPPHTTPLIB_OPENSSL_SUPPORT
#endif
#ifndef CPPHTTPLIB_ZLIB_SUPPORT
#define CPPHTTPLIB_ZLIB_SUPPORT
#endif
#ifndef CPPHTTPLIB_BROTLI_SUPPORT
#define CPPHTTPLIB_BROTLI_SUPPORT
#endif
#include "tests/support/httpserver.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "tests/support/testcert.h"

namespace zempo::test {

namespace {

// Folds only the ASCII letters A to Z, so the result does not depend on the locale. The size check
// keeps the index valid for both strings.
bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

}  // namespace

// ---- RecordedRequest

std::string RecordedRequest::header(std::string_view name) const {
    for (const auto& [n, v] : headers)
        if (equalsIgnoringCase(n, name)) return v;
    return {};
}

// Tells a header with an empty value from a missing one; header() returns an empty string for
// both.
bool RecordedRequest::hasHeader(std::string_view name) const {
    for (const auto& [n, v] : headers)
        if (equalsIgnoringCase(n, name)) return true;
    return false;
}

// The pointer leads into this request's own parts and holds only while the request lives
// unchanged. lastRequest() returns a copy, so keep that copy in a variable while using the part.
const RecordedRequest::Part* RecordedRequest::part(std::string_view name) const {
    for (const Part& p : parts)
        if (p.name == name) return &p;
    return nullptr;
}

// ---- HttpServer

struct HttpServer::Impl {
    Options options;
    std::unique_ptr<httplib::Server> server;
    std::thread listener;
    std::thread watchdog;
    int port = 0;
    std::unique_ptr<TestCertificates> certificates;  // TLS only

    // Guards the state below, which worker threads use in handle() while the test's thread sets
    // replies or reads the records. options and port are set before the threads start and are read
    // without it.
    mutable std::mutex mutex;
    std::condition_variable stopped;  // wakes delayed replies and the watchdog
    bool stopping = false;
    size_t answered = 0;
    std::vector<RecordedRequest> recorded;
    std::deque<ScriptedReply> queue;
    ScriptedReply reply;
    std::function<ScriptedReply(const RecordedRequest&)> handler;

    void handle(const httplib::Request& req, httplib::Response& res);
    void shutDown();
};

// Runs on the server's worker threads, possibly several at a time. The reply is chosen under the
// lock, but the handler call and the writing of the reply happen outside it, so a slow request
// does not hold up the others.
void HttpServer::Impl::handle(const httplib::Request& req, httplib::Response& res) {
    RecordedRequest r;
    r.method = req.method;
    r.path = req.path;
    r.target = req.target;
    r.body = req.body;
    for (const auto& [name, value] : req.headers) {
        // cpp-httplib files the peer's addresses among the headers; they were not sent.
        if (name == "REMOTE_ADDR" || name == "REMOTE_PORT" || name == "LOCAL_ADDR" ||
            name == "LOCAL_PORT")
            continue;
        r.headers.emplace_back(name, value);
    }
    for (const auto& [name, f] : req.files)
        r.parts.push_back({f.name, f.filename, f.content_type, f.content});

    ScriptedReply answer;
    std::function<ScriptedReply(const RecordedRequest&)> h;
    {
        std::lock_guard lock(mutex);
        // With maxRequests 2, the first two requests find 0 and 1 here and pass; the third finds 2
        // and gets 503. clearRequests() does not set the count back.
        if (stopping || answered >= options.maxRequests) {
            res.status = 503;
            return;
        }
        ++answered;
        // A queued reply is moved out and serves one request, while the handler and the default
        // reply stay for later ones.
        if (!queue.empty()) {
            answer = std::move(queue.front());
            queue.pop_front();
        } else if (handler) {
            h = handler;
        } else {
            answer = reply;
        }
    }
    // Called through a copy and without the mutex, which is not recursive: a handler that calls
    // enqueue() or requests() would otherwise block on itself. State that a handler shares between
    // calls needs its own guard.
    if (h) answer = h(r);
    if (options.record) {
        // Recorded after the handler, which needs r intact, and before the delay, so a test can
        // already see a request whose reply is still waiting.
        std::lock_guard lock(mutex);
        recorded.push_back(std::move(r));
    }
    if (answer.delay.count() > 0) {
        std::unique_lock lock(mutex);
        if (stopped.wait_for(lock, answer.delay, [this] { return stopping; })) {
            res.status = 503;
            return;
        }
    }
    res.status = answer.status;
    for (const auto& [name, value] : answer.headers) res.set_header(name, value);
    if (answer.contentType.empty())
        res.body = answer.body;
    else
        res.set_content(answer.body, answer.contentType);
}

void HttpServer::Impl::shutDown() {
    {
        std::lock_guard lock(mutex);
        // stopping alone does not mean the shutdown is done: the watchdog sets it when the
        // lifetime ends and leaves the joining to this method. Only when the server is gone too is
        // there nothing left to do.
        if (stopping && !server) return;
        stopping = true;
    }
    // Delayed replies are woken before the join, because the listener ends only after its workers
    // and a long delay would hold it up.
    stopped.notify_all();
    if (server) server->stop();
    if (listener.joinable()) listener.join();
    if (watchdog.joinable() && watchdog.get_id() != std::this_thread::get_id()) watchdog.join();
    // Comes last, since both threads use the server until they are joined.
    server.reset();
}

HttpServer::HttpServer() : HttpServer(Options{}) {}

HttpServer::HttpServer(Options options) : d(std::make_unique<Impl>()) {
    d->options = options;
    if (options.tls) {
        d->certificates = std::make_unique<TestCertificates>(options.certificateHost);
        d->server = std::make_unique<httplib::SSLServer>(d->certificates->certificate(),
                                                         d->certificates->key());
    } else {
        d->server = std::make_unique<httplib::Server>();
    }
    if (!d->server->is_valid()) throw std::runtime_error("test HTTP server could not be set up");
    // An idle kept-alive connection holds its worker until this time-out even after stop(), so
    // it is short: a server goes away within a second of its last client.
    d->server->set_keep_alive_max_count(100000);
    d->server->set_keep_alive_timeout(1);
    d->server->set_tcp_nodelay(true);
    auto route = [impl = d.get()](const httplib::Request& req, httplib::Response& res) {
        impl->handle(req, res);
    };
    const std::string any = R"(.*)";
    d->server->Get(any, route);
    d->server->Post(any, route);
    d->server->Put(any, route);
    d->server->Delete(any, route);
    d->server->Patch(any, route);
    d->server->Options(any, route);
    // Bound here rather than in the listening thread, so port() and url() are right once the
    // constructor returns and a failed bind is thrown to the test.
    d->port = d->server->bind_to_any_port("127.0.0.1");
    if (d->port <= 0) throw std::runtime_error("test HTTP server could not bind 127.0.0.1");
    d->listener = std::thread([impl = d.get()] { impl->server->listen_after_bind(); });
    // A stop() that comes before the listening loop runs would be lost and leave the thread
    // blocked in accept(); the server counts as started only once it is running.
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!d->server->is_running()) {
        if (std::chrono::steady_clock::now() > limite) {
            // The thread is ended and joined before the throw, because destroying a std::thread
            // that is still joinable terminates the program.
            d->server->stop();
            d->listener.join();
            throw std::runtime_error("test HTTP server did not start listening");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Sleeps until the lifetime has passed or shutDown() wakes it; in the second case wait_for()
    // returns true and the thread simply ends.
    d->watchdog = std::thread([impl = d.get()] {
        std::unique_lock lock(impl->mutex);
        if (!impl->stopped.wait_for(lock, impl->options.lifetime,
                                    [impl] { return impl->stopping; })) {
            // The lifetime is over: stop accepting; the destructor joins.
            impl->stopping = true;
            lock.unlock();
            impl->stopped.notify_all();
            impl->server->stop();
        }
    });
}

HttpServer::~HttpServer() {
    stop();
}

void HttpServer::stop() {
    d->shutDown();
}

int HttpServer::port() const {
    return d->port;
}

std::string HttpServer::url() const {
    return std::string(d->options.tls ? "https" : "http") +
           "://127.0.0.1:" + std::to_string(d->port);
}

const std::string& HttpServer::caFile() const {
    // Static, because a reference to it is returned.
    static const std::string none;
    return d->certificates ? d->certificates->caFile() : none;
}

void HttpServer::setReply(ScriptedReply reply) {
    std::lock_guard lock(d->mutex);
    d->reply = std::move(reply);
}

void HttpServer::enqueue(ScriptedReply reply) {
    std::lock_guard lock(d->mutex);
    d->queue.push_back(std::move(reply));
}

// An empty function removes the handler, and the default reply applies again. A call already
// running keeps its own copy.
void HttpServer::setHandler(std::function<ScriptedReply(const RecordedRequest&)> handler) {
    std::lock_guard lock(d->mutex);
    d->handler = std::move(handler);
}

std::vector<RecordedRequest> HttpServer::requests() const {
    std::lock_guard lock(d->mutex);
    return d->recorded;
}

size_t HttpServer::requestCount() const {
    std::lock_guard lock(d->mutex);
    return d->answered;
}

RecordedRequest HttpServer::lastRequest() const {
    std::lock_guard lock(d->mutex);
    if (d->recorded.empty()) throw std::runtime_error("the test server received no request");
    return d->recorded.back();
}

void HttpServer::clearRequests() {
    std::lock_guard lock(d->mutex);
    d->recorded.clear();
}

// ---- ClosedPort

ClosedPort::ClosedPort() {
    m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (m_fd < 0) throw std::runtime_error("socket");
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free port, which getsockname() then reads back.
    addr.sin_port = 0;
    if (::bind(m_fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(m_fd);
        throw std::runtime_error("bind 127.0.0.1");
    }
    socklen_t len = sizeof addr;
    ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&addr), &len);
    // The port is stored in network byte order: 8080 is the bytes 1F 90, which a little-endian
    // machine would read as 36895 without the conversion.
    m_port = ntohs(addr.sin_port);
}

ClosedPort::~ClosedPort() {
    if (m_fd >= 0) ::close(m_fd);
}

std::string ClosedPort::url() const {
    return "http://127.0.0.1:" + std::to_string(m_port);
}

}  // namespace zempo::test
