#pragma once
// HTTP(S) client on libcurl, synchronous like the original's: one request at a time on the
// caller's thread, with a connect and a read time-out, an overall deadline and a cap on the
// reply's size on every call, TLS certificates always
// verified (trusted chain and host name), basic authentication sent with the first request,
// custom headers, a body on any method (DELETE too) or a multipart form with a MIME type per
// file. Only http:// and https:// URLs are accepted and redirects are not followed.
//
// A reply with any status is a Response; only a request that got no complete reply throws a
// TransportError, whose kind tells a refused connection, a time-out, a TLS failure, a name
// that does not resolve, a reply over the cap and a reply cut off before its headers ended
// apart. Error texts never carry the credentials or the request headers.
#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zempo::net {

// The defaults of every call's overall deadline and reply cap; the module's callers take theirs
// from the settings, these are what a Request carries when nobody says otherwise.
inline constexpr std::chrono::milliseconds kDefaultDeadline{60000};
inline constexpr size_t kDefaultMaxReplyBytes = 16u * 1024u * 1024u;

// Header lines in order; names compare without regard to case.
using Headers = std::vector<std::pair<std::string, std::string>>;

struct BasicAuth {
    std::string user;
    std::string password;
};

// One part of a multipart/form-data body: a text field, or a file with its MIME type, read from
// a path when the request is sent or given as bytes.
struct FormPart {
    std::string name;
    std::string value;     // the text of a field, or the bytes of a file part without a path
    std::string fileName;  // the file name the server sees; set for a file part
    std::string filePath;  // a file part read from this file
    std::string mimeType;  // of a file part; "application/octet-stream" when empty
    bool isFile = false;

    static FormPart field(std::string name, std::string value);
    // fileName empty: the last component of path.
    static FormPart file(std::string name, std::string path, std::string mimeType,
                         std::string fileName = {});
    static FormPart fileData(std::string name, std::string fileName, std::string bytes,
                             std::string mimeType);
};

struct Request {
    std::string method = "GET";  // GET, POST, PUT, DELETE, PATCH, HEAD ...
    std::string url;             // http:// or https://
    Headers headers;
    std::string body;  // sent whenever it is not empty, whatever the method
    std::optional<BasicAuth> basicAuth;
    std::vector<FormPart> form;  // not empty: the body is this multipart form (body unused)
    // Both time-outs must be positive.
    std::chrono::milliseconds connectTimeout{10000};
    // The longest wait, once connected, during which no byte is sent or received.
    std::chrono::milliseconds readTimeout{30000};
    // The longest the whole call may take, connecting included, however steadily the server
    // keeps sending; positive.
    std::chrono::milliseconds deadline = kDefaultDeadline;
    // The largest reply body accepted (positive); a longer one fails the call as TooLarge.
    size_t maxReplyBytes = kDefaultMaxReplyBytes;
    // A PEM file of further trusted certificates instead of the system's; verification stays on.
    std::string caFile;
};

struct Response {
    int status = 0;
    std::string reason;  // the reason phrase of the status line ("Not Found")
    Headers headers;
    std::string body;  // the bytes as received

    // The first header of that name (any case); empty when there is none.
    std::string header(std::string_view name) const;
    std::string contentType() const { return header("Content-Type"); }
    // The charset the Content-Type declares, lower case; empty when it declares none.
    std::string charset() const;
    // The body decoded to UTF-8 by the declared charset; UTF-8 when none is declared.
    std::string text() const;
    bool isSuccess() const { return status >= 200 && status <= 299; }
};

enum class FailureKind {
    Refused,     // nothing listens on the port: the connection was refused
    Timeout,     // connect or read time-out, or the call's deadline passed
    Tls,         // handshake or certificate verification failed
    Dns,         // the host name does not resolve
    Connect,     // another failure to connect (unreachable network, ...)
    TooLarge,    // the reply body is longer than the call's cap
    Incomplete,  // the connection ended before the status line and headers were complete
    Other,       // the body broke off, a malformed URL, ...
};
const char* failureKindName(FailureKind kind);

class TransportError : public std::runtime_error {
public:
    TransportError(FailureKind kind, const std::string& message, int curlCode = 0);
    FailureKind kind() const { return m_kind; }
    int curlCode() const { return m_curlCode; }

private:
    FailureKind m_kind;
    int m_curlCode;
};

// The kind of a failed transfer from libcurl's result code and, for a failed connect, the
// socket's error number.
FailureKind classifyTransferFailure(int curlCode, long osErrno);

// Decodes bytes in a charset ("utf-8", "iso-8859-1", "windows-1252", ...) to UTF-8. UTF-8 and
// an empty or unknown charset leave the bytes as they are; a byte the charset cannot map
// becomes U+FFFD.
std::string toUtf8(std::string_view bytes, std::string_view charset);

class HttpClient {
public:
    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Sends a request and returns the reply, whatever its status. Throws TransportError when
    // no reply came, std::invalid_argument for a request that cannot be sent as given (another
    // URL scheme, a line break inside a header, an unreadable file part, a time-out, deadline
    // or cap of 0).
    // Connections and cookies are kept between the requests of one client.
    Response send(const Request& request);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace zempo::net
