#include "platform/net/http.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstdint>
#include <mutex>

#include "platform/net/sigpipe.h"
#include "platform/text/encoding.h"

namespace zempo::net {

namespace {

char lowerChar(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = lowerChar(c);
    return out;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (lowerChar(a[i]) != lowerChar(b[i])) return false;
    return true;
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() &&
           (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}

bool hasLineBreak(std::string_view s) {
    return s.find('\r') != std::string_view::npos || s.find('\n') != std::string_view::npos;
}

void globalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

using Clock = std::chrono::steady_clock;

// State of one transfer, shared with libcurl's callbacks.
struct Transfer {
    Response* response = nullptr;
    std::chrono::milliseconds readTimeout{0};
    size_t maxReplyBytes = 0;
    bool connected = false;
    bool idleTimedOut = false;
    bool tooLarge = false;
    // The blank line that ends the headers of the final (non-1xx) reply has arrived.
    bool headersComplete = false;
    bool interim = false;
    curl_off_t lastDown = 0, lastUp = 0;
    Clock::time_point lastActivity;
};

size_t onBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    if (n > t->maxReplyBytes - t->response->body.size()) {
        // Returning less than given makes libcurl stop the transfer.
        t->tooLarge = true;
        return 0;
    }
    t->response->body.append(data, n);
    return n;
}

size_t onHeader(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const std::string_view line = trimmed(std::string_view(data, size * count));
    if (line.substr(0, 5) == "HTTP/") {
        // A new status line (after an interim 1xx reply): the headers start over.
        t->response->headers.clear();
        t->response->reason.clear();
        t->headersComplete = false;
        const size_t s1 = line.find(' ');
        const size_t s2 = s1 == std::string_view::npos ? s1 : line.find(' ', s1 + 1);
        if (s2 != std::string_view::npos) t->response->reason = std::string(line.substr(s2 + 1));
        t->interim = s1 != std::string_view::npos && line.size() > s1 + 1 && line[s1 + 1] == '1';
    } else if (line.empty()) {
        // libcurl hands over the blank line only once it has read it whole.
        if (!t->interim) t->headersComplete = true;
    } else if (const size_t colon = line.find(':'); colon != std::string_view::npos) {
        t->response->headers.emplace_back(std::string(trimmed(line.substr(0, colon))),
                                          std::string(trimmed(line.substr(colon + 1))));
    }
    return size * count;
}

// Called once the connection is up (or reused), right before the request goes out: from here
// on the read time-out counts.
int onConnected(void* user, char*, char*, int, int) {
    auto* t = static_cast<Transfer*>(user);
    t->connected = true;
    t->lastActivity = Clock::now();
    return CURL_PREREQFUNC_OK;
}

int onProgress(void* user, curl_off_t, curl_off_t down, curl_off_t, curl_off_t up) {
    auto* t = static_cast<Transfer*>(user);
    if (!t->connected) return 0;
    const auto now = Clock::now();
    if (down != t->lastDown || up != t->lastUp) {
        t->lastDown = down;
        t->lastUp = up;
        t->lastActivity = now;
        return 0;
    }
    if (now - t->lastActivity > t->readTimeout) {
        t->idleTimedOut = true;
        return 1;
    }
    return 0;
}

const char* failureText(FailureKind k) {
    switch (k) {
        case FailureKind::Refused:
            return "Conexão recusada";
        case FailureKind::Timeout:
            return "Tempo de espera esgotado";
        case FailureKind::Tls:
            return "Falha na conexão segura (TLS)";
        case FailureKind::Dns:
            return "Endereço do servidor não encontrado";
        case FailureKind::Connect:
            return "Falha ao conectar ao servidor";
        case FailureKind::TooLarge:
            return "Resposta do servidor maior que o limite";
        case FailureKind::Incomplete:
            return "Resposta do servidor interrompida";
        case FailureKind::Other:
            break;
    }
    return "Falha na comunicação com o servidor";
}

struct SlistDeleter {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};
struct MimeDeleter {
    void operator()(curl_mime* m) const { curl_mime_free(m); }
};

void check(CURLcode rc, const char* what) {
    if (rc != CURLE_OK)
        throw std::invalid_argument(std::string("Requisição HTTP inválida (") + what +
                                    "): " + curl_easy_strerror(rc));
}

}  // namespace

// ---- FormPart

FormPart FormPart::field(std::string name, std::string value) {
    FormPart p;
    p.name = std::move(name);
    p.value = std::move(value);
    return p;
}

FormPart FormPart::file(std::string name, std::string path, std::string mimeType,
                        std::string fileName) {
    FormPart p;
    p.name = std::move(name);
    if (fileName.empty()) {
        const size_t slash = path.find_last_of('/');
        fileName = slash == std::string::npos ? path : path.substr(slash + 1);
    }
    p.fileName = std::move(fileName);
    p.filePath = std::move(path);
    p.mimeType = std::move(mimeType);
    p.isFile = true;
    return p;
}

FormPart FormPart::fileData(std::string name, std::string fileName, std::string bytes,
                            std::string mimeType) {
    FormPart p;
    p.name = std::move(name);
    p.fileName = std::move(fileName);
    p.value = std::move(bytes);
    p.mimeType = std::move(mimeType);
    p.isFile = true;
    return p;
}

// ---- Response

std::string Response::header(std::string_view name) const {
    for (const auto& [n, v] : headers)
        if (equalsIgnoringCase(n, name)) return v;
    return {};
}

std::string Response::charset() const {
    const std::string type = contentType();
    const std::string low = lower(type);
    size_t at = low.find("charset=");
    if (at == std::string::npos) return {};
    std::string_view v = std::string_view(low).substr(at + 8);
    if (const size_t semi = v.find(';'); semi != std::string_view::npos) v = v.substr(0, semi);
    v = trimmed(v);
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
    return std::string(v);
}

std::string Response::text() const {
    return toUtf8(body, charset());
}

// ---- failures

const char* failureKindName(FailureKind kind) {
    switch (kind) {
        case FailureKind::Refused:
            return "refused";
        case FailureKind::Timeout:
            return "timeout";
        case FailureKind::Tls:
            return "tls";
        case FailureKind::Dns:
            return "dns";
        case FailureKind::Connect:
            return "connect";
        case FailureKind::TooLarge:
            return "too-large";
        case FailureKind::Incomplete:
            return "incomplete";
        case FailureKind::Other:
            break;
    }
    return "other";
}

TransportError::TransportError(FailureKind kind, const std::string& message, int curlCode)
    : std::runtime_error(message), m_kind(kind), m_curlCode(curlCode) {}

FailureKind classifyTransferFailure(int curlCode, long osErrno) {
    switch (static_cast<CURLcode>(curlCode)) {
        case CURLE_COULDNT_CONNECT:
            return osErrno == ECONNREFUSED ? FailureKind::Refused : FailureKind::Connect;
        case CURLE_OPERATION_TIMEDOUT:
            return FailureKind::Timeout;
        case CURLE_FILESIZE_EXCEEDED:
            return FailureKind::TooLarge;
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
            return FailureKind::Dns;
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ENGINE_NOTFOUND:
        case CURLE_SSL_ENGINE_SETFAILED:
        case CURLE_SSL_ENGINE_INITFAILED:
        case CURLE_SSL_SHUTDOWN_FAILED:
        case CURLE_SSL_CRL_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        case CURLE_SSL_INVALIDCERTSTATUS:
        case CURLE_SSL_CLIENTCERT:
        case CURLE_USE_SSL_FAILED:
            return FailureKind::Tls;
        default:
            return FailureKind::Other;
    }
}

// ---- charsets

std::string toUtf8(std::string_view bytes, std::string_view charset) {
    const std::string cs = lower(trimmed(charset));
    if (cs.empty() || cs == "utf-8" || cs == "utf8" || bytes.empty()) return std::string(bytes);
    const text::Decoder<std::string> decoder(cs);
    if (!decoder.isOpen()) return std::string(bytes);
    std::string out;
    decoder.append(bytes, out);
    return out;
}

// ---- HttpClient

struct HttpClient::Impl {
    CURL* curl = nullptr;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    ~Impl() {
        if (curl) curl_easy_cleanup(curl);
    }
};

HttpClient::HttpClient() : d(std::make_unique<Impl>()) {
    globalInit();
    d->curl = curl_easy_init();
    if (!d->curl) throw std::runtime_error("Não foi possível iniciar o cliente HTTP");
    // Cookies allowed, kept in memory for the client's life: an empty cookie line starts the
    // handle's cookie engine once, and the per-request reset keeps it and its cookies. Naming
    // a cookie file instead would leave a copy of the name behind at every reset.
    curl_easy_setopt(d->curl, CURLOPT_COOKIELIST, "");
}

HttpClient::~HttpClient() = default;

Response HttpClient::send(const Request& request) {
    const std::string scheme = lower(request.url.substr(0, request.url.find(':')));
    if (request.url.find("://") == std::string::npos || (scheme != "http" && scheme != "https"))
        throw std::invalid_argument(
            "Endereço HTTP inválido: apenas http:// e https:// são aceitos");
    if (request.connectTimeout.count() <= 0 || request.readTimeout.count() <= 0 ||
        request.deadline.count() <= 0)
        throw std::invalid_argument("Tempo limite da requisição HTTP inválido");
    if (request.maxReplyBytes == 0)
        throw std::invalid_argument("Tamanho máximo da resposta HTTP inválido");
    if (request.method.empty() || hasLineBreak(request.method) ||
        request.method.find(' ') != std::string::npos)
        throw std::invalid_argument("Método HTTP inválido");

    CURL* c = d->curl;
    curl_easy_reset(c);
    Response response;
    Transfer transfer;
    transfer.response = &response;
    transfer.readTimeout = request.readTimeout;
    transfer.maxReplyBytes = request.maxReplyBytes;
    d->errorBuffer[0] = '\0';

    check(curl_easy_setopt(c, CURLOPT_URL, request.url.c_str()), "URL");
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(c, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!request.caFile.empty()) curl_easy_setopt(c, CURLOPT_CAINFO, request.caFile.c_str());
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS,
                     static_cast<long>(request.connectTimeout.count()));
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(request.deadline.count()));
    // A declared length over the cap is refused before the body comes; a longer body without
    // one is stopped by onBody.
    curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE,
                     static_cast<curl_off_t>(std::min<size_t>(request.maxReplyBytes, INT64_MAX)));
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, d->errorBuffer);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, onHeader);
    curl_easy_setopt(c, CURLOPT_HEADERDATA, &transfer);
    curl_easy_setopt(c, CURLOPT_PREREQFUNCTION, onConnected);
    curl_easy_setopt(c, CURLOPT_PREREQDATA, &transfer);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);

    if (request.basicAuth) {
        // Basic only: libcurl then sends the credentials with the first request.
        curl_easy_setopt(c, CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_BASIC));
        curl_easy_setopt(c, CURLOPT_USERNAME, request.basicAuth->user.c_str());
        curl_easy_setopt(c, CURLOPT_PASSWORD, request.basicAuth->password.c_str());
    }

    // Headers. libcurl adds none of its own but Accept, Host and what the body needs; an
    // "Expect: 100-continue" round trip is never asked for.
    std::unique_ptr<curl_slist, SlistDeleter> headers;
    auto addHeader = [&](const std::string& line) {
        curl_slist* l = curl_slist_append(headers.get(), line.c_str());
        if (!l) throw std::bad_alloc();
        (void)headers.release();
        headers.reset(l);
    };
    bool hasContentType = false, hasExpect = false;
    const bool isForm = !request.form.empty();
    for (const auto& [name, value] : request.headers) {
        if (name.empty() || name.find(':') != std::string::npos || hasLineBreak(name) ||
            hasLineBreak(value))
            throw std::invalid_argument("Cabeçalho HTTP inválido: " + name);
        const bool isContentType = equalsIgnoringCase(name, "Content-Type");
        // A multipart body names its own type with its boundary.
        if (isContentType && isForm) continue;
        hasContentType = hasContentType || isContentType;
        hasExpect = hasExpect || equalsIgnoringCase(name, "Expect");
        addHeader(value.empty() ? name + ";" : name + ": " + value);
    }
    if (!hasExpect) addHeader("Expect:");

    const std::string method = [&] {
        std::string m = request.method;
        for (char& ch : m)
            if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
        return m;
    }();
    std::unique_ptr<curl_mime, MimeDeleter> mime;
    if (isForm) {
        mime.reset(curl_mime_init(c));
        for (const FormPart& p : request.form) {
            curl_mimepart* part = curl_mime_addpart(mime.get());
            curl_mime_name(part, p.name.c_str());
            if (!p.isFile) {
                curl_mime_data(part, p.value.data(), p.value.size());
                continue;
            }
            if (!p.filePath.empty()) {
                if (curl_mime_filedata(part, p.filePath.c_str()) != CURLE_OK)
                    throw std::invalid_argument("Arquivo não encontrado: " + p.filePath);
            } else {
                curl_mime_data(part, p.value.data(), p.value.size());
            }
            curl_mime_filename(part, p.fileName.c_str());
            curl_mime_type(part,
                           p.mimeType.empty() ? "application/octet-stream" : p.mimeType.c_str());
        }
        curl_easy_setopt(c, CURLOPT_MIMEPOST, mime.get());
        if (method != "POST") curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, method.c_str());
    } else if (method == "GET" && request.body.empty()) {
        curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
    } else if (method == "HEAD" && request.body.empty()) {
        curl_easy_setopt(c, CURLOPT_NOBODY, 1L);
    } else {
        // Any other method, and GET with a body: the body goes as given (also an empty one,
        // so that a Content-Length of 0 tells the server there is nothing to wait for).
        curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(request.body.size()));
        curl_easy_setopt(c, CURLOPT_POSTFIELDS, request.body.data());
        if (method != "POST") curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, method.c_str());
        // libcurl would call the body a form otherwise.
        if (!hasContentType) addHeader("Content-Type:");
    }
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());

    CURLcode rc;
    {
        const SigpipeGuard sinal;
        rc = curl_easy_perform(c);
    }
    // Nothing of this request may outlive it in the handle.
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, nullptr);
    curl_easy_setopt(c, CURLOPT_MIMEPOST, nullptr);
    curl_easy_setopt(c, CURLOPT_USERNAME, nullptr);
    curl_easy_setopt(c, CURLOPT_PASSWORD, nullptr);

    if (rc != CURLE_OK) {
        long osErrno = 0;
        curl_easy_getinfo(c, CURLINFO_OS_ERRNO, &osErrno);
        if (transfer.idleTimedOut) {
            throw TransportError(FailureKind::Timeout,
                                 std::string(failureText(FailureKind::Timeout)) +
                                     ": nenhuma resposta em " +
                                     std::to_string(request.readTimeout.count()) + " ms",
                                 rc);
        }
        if (transfer.tooLarge || rc == CURLE_FILESIZE_EXCEEDED) {
            throw TransportError(FailureKind::TooLarge,
                                 std::string(failureText(FailureKind::TooLarge)) + " de " +
                                     std::to_string(request.maxReplyBytes) + " bytes",
                                 rc);
        }
        if (rc == CURLE_OPERATION_TIMEDOUT && transfer.connected) {
            throw TransportError(FailureKind::Timeout,
                                 std::string(failureText(FailureKind::Timeout)) +
                                     ": a resposta não terminou em " +
                                     std::to_string(request.deadline.count()) + " ms",
                                 rc);
        }
        const FailureKind kind = transfer.connected && !transfer.headersComplete &&
                                         rc != CURLE_OPERATION_TIMEDOUT &&
                                         classifyTransferFailure(rc, osErrno) == FailureKind::Other
                                     ? FailureKind::Incomplete
                                     : classifyTransferFailure(rc, osErrno);
        const std::string detail = d->errorBuffer[0] ? d->errorBuffer : curl_easy_strerror(rc);
        throw TransportError(kind, std::string(failureText(kind)) + ": " + detail, rc);
    }
    if (!transfer.headersComplete) {
        // libcurl takes a connection closed inside the headers for the end of the reply.
        throw TransportError(
            FailureKind::Incomplete,
            std::string(failureText(FailureKind::Incomplete)) + " antes do fim dos cabeçalhos",
            CURLE_PARTIAL_FILE);
    }
    long status = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    response.status = static_cast<int>(status);
    return response;
}

}  // namespace zempo::net
