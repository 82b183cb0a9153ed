#pragma once
// SOAP 1.1 over HTTP on pugixml: an envelope writer, a reply reader that turns a SOAP fault into
// an exception carrying its faultstring, namespace helpers (pugixml keeps prefixes as part of the
// names and resolves nothing itself), multi-reference resolution of SOAP encoding, the call over
// HttpClient and the soap:address of a WSDL's service port.
//
// Every value reaches the XML through pugixml, which escapes it; nothing here builds XML text by
// joining strings. Replies are parsed without document types or external entities.
#include <chrono>
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/net/http.h"

namespace zempo::net::soap {

inline constexpr const char* kEnvelopeNs = "http://schemas.xmlsoap.org/soap/envelope/";
inline constexpr const char* kEncodingNs = "http://schemas.xmlsoap.org/soap/encoding/";
inline constexpr const char* kXsiNs = "http://www.w3.org/2001/XMLSchema-instance";
inline constexpr const char* kXsdNs = "http://www.w3.org/2001/XMLSchema";
inline constexpr const char* kWsdlNs = "http://schemas.xmlsoap.org/wsdl/";
inline constexpr const char* kWsdlSoapNs = "http://schemas.xmlsoap.org/wsdl/soap/";

// The prefixes the envelope declares on its root.
inline constexpr const char* kEnvelopePrefix = "SOAP-ENV";
inline constexpr const char* kEncodingPrefix = "SOAP-ENC";
inline constexpr const char* kXsiPrefix = "xsi";
inline constexpr const char* kXsdPrefix = "xsd";

struct QName {
    std::string ns;  // empty: no namespace
    std::string local;
    bool operator==(const QName&) const = default;
};

// ---- namespaces on pugixml

// The name without its prefix.
std::string_view localName(pugi::xml_node element);
std::string_view localName(pugi::xml_attribute attribute);
// The URI bound to a prefix at the node; nullopt when the prefix is not bound. The default
// namespace ("" as prefix) is "" where none is declared; "xml" is always bound.
std::optional<std::string> lookupNamespace(pugi::xml_node node, std::string_view prefix);
// The namespace of an element ("" when it has none). Throws SoapError for an unbound prefix.
std::string namespaceOf(pugi::xml_node element);
// The attribute with that namespace ("" for an unprefixed one) and local name; empty when absent.
pugi::xml_attribute findAttribute(pugi::xml_node element, std::string_view ns,
                                  std::string_view local);
// A QName-valued text ("NS2:CepStruct") resolved at the node; nullopt for an unbound prefix.
std::optional<QName> resolveQName(pugi::xml_node node, std::string_view text);
// A prefix bound to ns in scope at node; when there is none, a new one ("ns1", "ns2", ...) is
// declared on declareOn, which must be node or one of its ancestors.
std::string prefixFor(pugi::xml_node node, std::string_view ns, pugi::xml_node declareOn);
// "prefix:local" of a QName for an attribute value written at node (see prefixFor).
std::string qnameText(pugi::xml_node node, const QName& name, pugi::xml_node declareOn);

// A child element in namespace ns ("" unqualified), qualified through the default namespace:
// it declares xmlns="ns" (or xmlns="") only where the default in scope differs.
pugi::xml_node appendElement(pugi::xml_node parent, std::string_view ns, std::string_view local);
// A child element qualified through a prefix (see prefixFor; declared on the element itself).
pugi::xml_node appendPrefixedElement(pugi::xml_node parent, std::string_view ns,
                                     std::string_view local);

// Whether xsi:nil is "true" or "1".
bool isNil(pugi::xml_node element);
// The element's own text: its text and CDATA children joined, child elements left out.
std::string textOf(pugi::xml_node element);

// ---- base64 (xsd:base64Binary)

std::string base64Encode(std::string_view bytes);
// Blanks and line breaks are skipped; throws std::invalid_argument for any other fault.
std::string base64Decode(std::string_view text);

// ---- errors

// A reply that is no SOAP envelope, or an HTTP failure status without a SOAP fault.
class SoapError : public std::runtime_error {
public:
    explicit SoapError(const std::string& message, int httpStatus = 0);
    int httpStatus() const { return m_httpStatus; }

private:
    int m_httpStatus;
};

// A SOAP fault of the service; what() is its faultstring.
class SoapFault : public std::runtime_error {
public:
    SoapFault(std::string faultCode, std::string faultString, std::string faultActor = {},
              std::string detail = {});
    const std::string& faultCode() const { return m_code; }
    const std::string& faultString() const { return m_string; }
    const std::string& faultActor() const { return m_actor; }
    const std::string& detail() const { return m_detail; }  // the detail element as XML text

private:
    std::string m_code, m_string, m_actor, m_detail;
};

// ---- envelope writer

class Envelope {
public:
    // encoded: SOAP section 5 encoding, declared on the envelope with its prefix.
    explicit Envelope(bool encoded = false);
    Envelope(const Envelope&) = delete;
    Envelope& operator=(const Envelope&) = delete;

    pugi::xml_node envelope() const;
    pugi::xml_node body() const;
    bool encoded() const { return m_encoded; }
    // The XML text with its declaration; charset "utf-8" or "iso-8859-1" (characters outside it
    // become "?"). Throws std::invalid_argument for another charset.
    std::string toString(std::string_view charset = "utf-8") const;

private:
    pugi::xml_document m_doc;
    bool m_encoded;
};

// ---- reply reader

// Elements nested deeper than this (the envelope counting as level 1) make a reply invalid:
// the readers of the contracts walk a reply's structure recursively, and no service answers
// with anything near it.
inline constexpr int kMaxReplyDepth = 500;

class Reply {
public:
    // Parses a reply: bytes in the charset the HTTP reply declares (empty: the XML declaration's
    // or UTF-8). Throws SoapError when it is no SOAP 1.1 envelope with a body, when it nests
    // elements deeper than kMaxReplyDepth, or when a name in the body uses an unbound prefix;
    // SoapFault when the body holds a fault. One pass over the document resolves every
    // namespace and indexes the ids and references, so the cost is linear in its size.
    static Reply parse(std::string_view bytes, std::string_view charset = {});

    Reply(Reply&&) noexcept;
    Reply& operator=(Reply&&) noexcept;
    ~Reply();

    pugi::xml_node body() const { return m_body; }
    // The first element inside the body: the operation's response element.
    pugi::xml_node payload() const;
    // The element itself, or for an element with href="#id" the body element whose id it names
    // (followed further when that one is a reference too). Throws SoapError for a dangling or
    // circular reference.
    pugi::xml_node resolve(pugi::xml_node element) const;

    // The namespace helpers above for nodes of this reply, answered from the parse in constant
    // time (the free functions walk the ancestors). Nodes of another document fall back to them.
    pugi::xml_attribute findAttribute(pugi::xml_node element, std::string_view ns,
                                      std::string_view local) const;
    // The attribute's value read as a QName at its element; nullopt for an unbound prefix.
    std::optional<QName> resolveQName(pugi::xml_node element, pugi::xml_attribute value) const;
    bool isNil(pugi::xml_node element) const;

private:
    Reply();
    struct Index;
    std::unique_ptr<pugi::xml_document> m_doc;
    pugi::xml_node m_body;
    std::unique_ptr<Index> m_index;
};

// ---- the call

struct CallOptions {
    // Both positive (see net::Request); the defaults suit a service answering a person waiting.
    std::chrono::milliseconds connectTimeout{10000};
    std::chrono::milliseconds readTimeout{30000};
    std::string caFile;  // further trusted certificates; verification stays on
};

// Posts the envelope (Content-Type text/xml in the charset, SOAPAction quoted) and parses the
// reply. Throws TransportError when no reply came, SoapFault for a fault whatever the HTTP
// status, SoapError for any other failure status or a reply that is no envelope.
Reply call(HttpClient& client, const std::string& url, std::string_view soapAction,
           const Envelope& envelope, const CallOptions& options = {},
           std::string_view charset = "utf-8");

// The soap:address location of a port of a service in a WSDL document. Throws SoapError when
// the document holds no such service, port or address.
// The bytes are in charset, or as the document declares when it is empty.
std::string wsdlSoapAddress(std::string_view wsdl, std::string_view service, std::string_view port,
                            std::string_view charset = {});
// Fetches the WSDL (GET) and returns wsdlSoapAddress of it. Throws TransportError, or SoapError
// for a failure status.
std::string fetchWsdlSoapAddress(HttpClient& client, const std::string& wsdlUrl,
                                 std::string_view service, std::string_view port,
                                 const CallOptions& options = {});

}  // namespace zempo::net::soap
