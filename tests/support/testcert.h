#pragma once
// Certificates made for one test run: a CA of its own and a server certificate it signed for
// 127.0.0.1 (or a given name), the CA's certificate written to a PEM file that clients trust
// for the run. The file goes away with the object.
#include <openssl/types.h>

#include <memory>
#include <string>

namespace zempo::test {

class TestCertificates {
public:
    // host: an IP address or a DNS name, written into the certificate's alternative name.
    explicit TestCertificates(const std::string& host = "127.0.0.1");
    ~TestCertificates();
    TestCertificates(const TestCertificates&) = delete;
    TestCertificates& operator=(const TestCertificates&) = delete;

    X509* certificate() const;
    EVP_PKEY* key() const;
    // The CA certificate (PEM file) that signed certificate().
    const std::string& caFile() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace zempo::test
