#include "tests/support/testcert.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <stdexcept>

namespace zempo::test {

// Own namespace: the folder is built as one unit, beside the test servers' helpers.
namespace testcert {

// Outside the anonymous namespace: TestCertificates::Impl holds them.
struct KeyFree {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct CertFree {
    void operator()(X509* x) const { X509_free(x); }
};
using KeyPtr = std::unique_ptr<EVP_PKEY, KeyFree>;
using CertPtr = std::unique_ptr<X509, CertFree>;

namespace {

[[noreturn]] void fail(const char* what) {
    throw std::runtime_error(std::string("test certificate: ") + what);
}

void addExtension(X509* cert, X509* issuer, int nid, const std::string& value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.c_str());
    if (!ext) fail("extension");
    X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
}

CertPtr makeCertificate(EVP_PKEY* key, const std::string& commonName, long serial, X509* issuer,
                        EVP_PKEY* issuerKey, bool isCa, const std::string& host) {
    CertPtr cert(X509_new());
    if (!cert) fail("X509_new");
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), serial);
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 2 * 86400);
    X509_set_pubkey(cert.get(), key);
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>(commonName.c_str()), -1, -1,
                               0);
    X509* signer = issuer ? issuer : cert.get();
    X509_set_issuer_name(cert.get(), X509_get_subject_name(signer));
    addExtension(cert.get(), signer, NID_subject_key_identifier, "hash");
    if (isCa) {
        addExtension(cert.get(), signer, NID_basic_constraints, "critical,CA:TRUE");
        addExtension(cert.get(), signer, NID_key_usage, "critical,keyCertSign,cRLSign");
    } else {
        addExtension(cert.get(), signer, NID_authority_key_identifier, "keyid:always");
        addExtension(cert.get(), signer, NID_basic_constraints, "critical,CA:FALSE");
        addExtension(cert.get(), signer, NID_key_usage, "critical,digitalSignature");
        addExtension(cert.get(), signer, NID_ext_key_usage, "serverAuth");
        in_addr probe{};
        const bool isIp = inet_pton(AF_INET, host.c_str(), &probe) == 1;
        addExtension(cert.get(), signer, NID_subject_alt_name, (isIp ? "IP:" : "DNS:") + host);
    }
    if (X509_sign(cert.get(), issuerKey, EVP_sha256()) <= 0) fail("X509_sign");
    return cert;
}

std::string newCaFilePath() {
    static std::atomic<int> counter{0};
    const auto dir = std::filesystem::temp_directory_path();
    return (dir / ("zempo-test-smtp-ca-" + std::to_string(::getpid()) + "-" +
                   std::to_string(counter.fetch_add(1)) + ".pem"))
        .string();
}

}  // namespace
}  // namespace testcert

struct TestCertificates::Impl {
    testcert::KeyPtr caKey, serverKey;
    testcert::CertPtr ca, server;
    std::string caFile;
};

TestCertificates::TestCertificates(const std::string& host) : d(std::make_unique<Impl>()) {
    d->caKey.reset(EVP_EC_gen("P-256"));
    d->serverKey.reset(EVP_EC_gen("P-256"));
    if (!d->caKey || !d->serverKey) testcert::fail("key");
    d->ca = testcert::makeCertificate(d->caKey.get(), "zempo test CA", 1, nullptr, d->caKey.get(),
                                      true, {});
    d->server = testcert::makeCertificate(d->serverKey.get(), host, 2, d->ca.get(), d->caKey.get(),
                                          false, host);
    d->caFile = testcert::newCaFilePath();
    FILE* f = std::fopen(d->caFile.c_str(), "w");
    if (!f) testcert::fail("CA file");
    PEM_write_X509(f, d->ca.get());
    std::fclose(f);
}

TestCertificates::~TestCertificates() {
    std::error_code ec;
    std::filesystem::remove(d->caFile, ec);
}

X509* TestCertificates::certificate() const {
    return d->server.get();
}

EVP_PKEY* TestCertificates::key() const {
    return d->serverKey.get();
}

const std::string& TestCertificates::caFile() const {
    return d->caFile;
}

}  // namespace zempo::test
