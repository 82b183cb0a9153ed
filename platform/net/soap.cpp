#include "platform/net/soap.h"

#include <vector>

namespace zempo::net::soap {

namespace {

constexpr std::string_view kXmlNs = "http://www.w3.org/XML/1998/namespace";

std::string_view prefixOfName(std::string_view name) {
    const size_t colon = name.find(':');
    return colon == std::string_view::npos ? std::string_view{} : name.substr(0, colon);
}

std::string_view afterColon(std::string_view name) {
    const size_t colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

bool isDeclaration(std::string_view attributeName) {
    return attributeName == "xmlns" || attributeName.substr(0, 6) == "xmlns:";
}

struct StringWriter : pugi::xml_writer {
    std::string text;
    void write(const void* data, size_t size) override {
        text.append(static_cast<const char*>(data), size);
    }
};

// Loads XML bytes: in the declared charset, or as the document itself says when none is given.
void loadDocument(pugi::xml_document& doc, std::string_view bytes, std::string_view charset,
                  const char* what) {
    constexpr unsigned kOptions = pugi::parse_default | pugi::parse_ws_pcdata_single;
    pugi::xml_parse_result result;
    if (charset.empty()) {
        result = doc.load_buffer(bytes.data(), bytes.size(), kOptions, pugi::encoding_auto);
    } else {
        const std::string utf8 = toUtf8(bytes, charset);
        result = doc.load_buffer(utf8.data(), utf8.size(), kOptions, pugi::encoding_utf8);
    }
    if (!result)
        throw SoapError(std::string(what) + " inválido: " + result.description() + " (posição " +
                        std::to_string(result.offset) + ")");
}

bool isElement(pugi::xml_node node, std::string_view ns, std::string_view local) {
    return node.type() == pugi::node_element && localName(node) == local &&
           lookupNamespace(node, prefixOfName(node.name())).value_or("\x01") == ns;
}

pugi::xml_node childElement(pugi::xml_node parent, std::string_view ns, std::string_view local) {
    for (pugi::xml_node c : parent.children())
        if (isElement(c, ns, local)) return c;
    return {};
}

// Whether `prefix` stands for the namespace `ns` at `element`.
bool bindsTo(pugi::xml_node element, std::string_view prefix, std::string_view ns) {
    return lookupNamespace(element, prefix) == std::optional<std::string>(ns);
}

// The attribute `local` of `element` in the namespace `ns`: an unprefixed one is in none, a
// prefixed one where `prefixIn(attribute, prefix)` says its prefix names `ns`.
template <class PrefixIn>
pugi::xml_attribute attributeIn(pugi::xml_node element, std::string_view ns, std::string_view local,
                                PrefixIn prefixIn) {
    for (pugi::xml_attribute a : element.attributes()) {
        const std::string_view name = a.name();
        if (isDeclaration(name) || afterColon(name) != local) continue;
        const std::string_view prefix = prefixOfName(name);
        if (prefix.empty()) {
            if (ns.empty()) return a;
            continue;
        }
        if (prefixIn(a, prefix)) return a;
    }
    return {};
}

// An xsi:nil attribute's value marks the element nil ("true" or "1"; absent is not nil).
bool saysNil(pugi::xml_attribute nil) {
    const std::string_view v = nil.value();
    return v == "true" || v == "1";
}

// A child element by local name only: the fault's parts are unqualified, but some services
// qualify them.
pugi::xml_node childByLocalName(pugi::xml_node parent, std::string_view local) {
    for (pugi::xml_node c : parent.children())
        if (c.type() == pugi::node_element && localName(c) == local) return c;
    return {};
}

std::string nodeXml(pugi::xml_node node) {
    if (!node) return {};
    StringWriter w;
    node.print(w, "", pugi::format_raw);
    return w.text;
}

}  // namespace

// ---- namespaces

std::string_view localName(pugi::xml_node element) {
    return afterColon(element.name());
}

std::string_view localName(pugi::xml_attribute attribute) {
    return afterColon(attribute.name());
}

std::optional<std::string> lookupNamespace(pugi::xml_node node, std::string_view prefix) {
    if (prefix == "xml") return std::string(kXmlNs);
    const std::string attr = prefix.empty() ? std::string("xmlns") : "xmlns:" + std::string(prefix);
    for (pugi::xml_node n = node; n; n = n.parent()) {
        if (n.type() != pugi::node_element) continue;
        if (pugi::xml_attribute a = n.attribute(attr.c_str())) return std::string(a.value());
    }
    if (prefix.empty()) return std::string();
    return std::nullopt;
}

std::string namespaceOf(pugi::xml_node element) {
    const std::string_view prefix = prefixOfName(element.name());
    std::optional<std::string> ns = lookupNamespace(element, prefix);
    if (!ns)
        throw SoapError("Prefixo de namespace não declarado: " + std::string(prefix) + " em " +
                        element.name());
    return *ns;
}

pugi::xml_attribute findAttribute(pugi::xml_node element, std::string_view ns,
                                  std::string_view local) {
    return attributeIn(element, ns, local, [&](pugi::xml_attribute, std::string_view prefix) {
        return bindsTo(element, prefix, ns);
    });
}

std::optional<QName> resolveQName(pugi::xml_node node, std::string_view text) {
    const std::string_view prefix = prefixOfName(text);
    std::optional<std::string> ns = lookupNamespace(node, prefix);
    if (!ns) return std::nullopt;
    return QName{*ns, std::string(afterColon(text))};
}

std::string prefixFor(pugi::xml_node node, std::string_view ns, pugi::xml_node declareOn) {
    if (ns.empty())
        throw std::invalid_argument("Um prefixo não pode ligar-se a um namespace vazio");
    for (pugi::xml_node n = node; n; n = n.parent()) {
        if (n.type() != pugi::node_element) continue;
        for (pugi::xml_attribute a : n.attributes()) {
            const std::string_view name = a.name();
            if (name.substr(0, 6) != "xmlns:" || ns != a.value()) continue;
            const std::string_view prefix = name.substr(6);
            // A nearer declaration of the same prefix would hide this one.
            if (lookupNamespace(node, prefix) == std::optional<std::string>(ns))
                return std::string(prefix);
        }
    }
    for (int i = 1;; ++i) {
        const std::string candidate = "ns" + std::to_string(i);
        if (lookupNamespace(node, candidate)) continue;
        declareOn.append_attribute(("xmlns:" + candidate).c_str()) = std::string(ns).c_str();
        return candidate;
    }
}

std::string qnameText(pugi::xml_node node, const QName& name, pugi::xml_node declareOn) {
    if (name.ns.empty()) return name.local;
    return prefixFor(node, name.ns, declareOn) + ":" + name.local;
}

pugi::xml_node appendElement(pugi::xml_node parent, std::string_view ns, std::string_view local) {
    const std::string inScope = lookupNamespace(parent, "").value_or("");
    pugi::xml_node child = parent.append_child(std::string(local).c_str());
    if (ns != inScope) child.append_attribute("xmlns") = std::string(ns).c_str();
    return child;
}

pugi::xml_node appendPrefixedElement(pugi::xml_node parent, std::string_view ns,
                                     std::string_view local) {
    pugi::xml_node child = parent.append_child("_");
    const std::string prefix = prefixFor(child, ns, child);
    child.set_name((prefix + ":" + std::string(local)).c_str());
    return child;
}

bool isNil(pugi::xml_node element) {
    return saysNil(findAttribute(element, kXsiNs, "nil"));
}

std::string textOf(pugi::xml_node element) {
    std::string out;
    for (pugi::xml_node c : element.children())
        if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) out += c.value();
    return out;
}

// ---- base64

namespace {
constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
}

std::string base64Encode(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        const unsigned v = static_cast<unsigned char>(bytes[i]) << 16 |
                           static_cast<unsigned char>(bytes[i + 1]) << 8 |
                           static_cast<unsigned char>(bytes[i + 2]);
        out += kBase64[v >> 18 & 63];
        out += kBase64[v >> 12 & 63];
        out += kBase64[v >> 6 & 63];
        out += kBase64[v & 63];
    }
    if (i < bytes.size()) {
        unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        out += kBase64[v >> 18 & 63];
        out += kBase64[v >> 12 & 63];
        out += i + 1 < bytes.size() ? kBase64[v >> 6 & 63] : '=';
        out += '=';
    }
    return out;
}

std::string base64Decode(std::string_view text) {
    std::string out;
    unsigned acc = 0;
    int bits = 0;
    size_t padding = 0;
    for (char ch : text) {
        if (ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n') continue;
        if (ch == '=') {
            ++padding;
            continue;
        }
        const char* p = (ch == 0) ? nullptr : std::char_traits<char>::find(kBase64, 64, ch);
        if (!p || padding) throw std::invalid_argument("Texto base64 inválido");
        acc = acc << 6 | static_cast<unsigned>(p - kBase64);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>(acc >> bits & 0xFF);
        }
    }
    if (padding > 2 || bits >= 6 || (acc & ((1u << bits) - 1)) != 0)
        throw std::invalid_argument("Texto base64 inválido");
    return out;
}

// ---- errors

SoapError::SoapError(const std::string& message, int httpStatus)
    : std::runtime_error(message), m_httpStatus(httpStatus) {}

SoapFault::SoapFault(std::string faultCode, std::string faultString, std::string faultActor,
                     std::string detail)
    : std::runtime_error(faultString.empty() ? "Falha SOAP " + faultCode : faultString),
      m_code(std::move(faultCode)),
      m_string(std::move(faultString)),
      m_actor(std::move(faultActor)),
      m_detail(std::move(detail)) {}

// ---- envelope

Envelope::Envelope(bool encoded) : m_encoded(encoded) {
    pugi::xml_node root = m_doc.append_child("SOAP-ENV:Envelope");
    root.append_attribute("xmlns:SOAP-ENV") = kEnvelopeNs;
    root.append_attribute("xmlns:xsd") = kXsdNs;
    root.append_attribute("xmlns:xsi") = kXsiNs;
    if (encoded) {
        root.append_attribute("xmlns:SOAP-ENC") = kEncodingNs;
        root.append_attribute("SOAP-ENV:encodingStyle") = kEncodingNs;
    }
    root.append_child("SOAP-ENV:Body");
}

pugi::xml_node Envelope::envelope() const {
    return m_doc.document_element();
}

pugi::xml_node Envelope::body() const {
    return envelope().first_child();
}

std::string Envelope::toString(std::string_view charset) const {
    pugi::xml_encoding encoding;
    const char* declared;
    if (charset == "utf-8" || charset == "UTF-8") {
        encoding = pugi::encoding_utf8;
        declared = "utf-8";
    } else if (charset == "iso-8859-1" || charset == "ISO-8859-1") {
        encoding = pugi::encoding_latin1;
        declared = "ISO-8859-1";
    } else {
        throw std::invalid_argument("Codificação de envelope não suportada: " +
                                    std::string(charset));
    }
    pugi::xml_document head;
    pugi::xml_node decl = head.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = declared;
    StringWriter w;
    head.save(w, "", pugi::format_raw | pugi::format_no_declaration, encoding);
    m_doc.save(w, "", pugi::format_raw | pugi::format_no_declaration, encoding);
    return w.text;
}

// ---- reply

// What one pass over a reply learns: the namespace of each prefixed attribute, the namespace a
// QName-valued attribute's prefix stands for, the default namespace where attributes may need
// it, and for each id the element its chain of references ends at (or why it does not).
struct Reply::Index {
    struct Target {
        pugi::xml_node node;  // empty when the chain fails
        std::string error;
    };
    // nullptr for an unbound prefix. An attribute or element missing here is of another
    // document.
    std::unordered_map<const void*, const char*> attributeNs;  // prefixed attributes
    std::unordered_map<const void*, const char*> valueNs;      // values "p:l"
    std::unordered_map<const void*, const char*> defaultNs;    // elements with attributes
    std::unordered_map<std::string_view, pugi::xml_node> ids;
    std::unordered_map<std::string_view, Target> targets;
    std::string unbound;  // the first unbound prefix in the body, reported after a fault
};

namespace {

// Prefix bindings in scope during a walk: for each prefix the URIs declared on the open
// elements, innermost last.
class ScopeStack {
public:
    // Declares the element's namespaces; returns how many were pushed (for leave()). Last
    // attribute first: of a prefix declared twice on one element the first declaration counts,
    // as for lookupNamespace.
    size_t enter(pugi::xml_node element) {
        size_t pushed = 0;
        for (pugi::xml_attribute a = element.last_attribute(); a; a = a.previous_attribute()) {
            const std::string_view name = a.name();
            if (name == "xmlns") {
                push("", a.value());
                ++pushed;
            } else if (name.size() > 6 && name.substr(0, 6) == "xmlns:") {
                push(name.substr(6), a.value());
                ++pushed;
            }
        }
        return pushed;
    }
    void leave(size_t pushed) {
        for (; pushed > 0; --pushed) {
            auto& uris = m_bindings[m_order.back()];
            uris.pop_back();
            m_order.pop_back();
        }
    }
    // The URI bound to the prefix, nullptr when unbound ("" for the undeclared default).
    const char* lookup(std::string_view prefix) const {
        if (prefix == "xml") return kXmlNsText;
        auto it = m_bindings.find(prefix);
        if (it != m_bindings.end() && !it->second.empty()) return it->second.back();
        return prefix.empty() ? "" : nullptr;
    }

private:
    static constexpr const char* kXmlNsText = "http://www.w3.org/XML/1998/namespace";
    void push(std::string_view prefix, const char* uri) {
        m_bindings[prefix].push_back(uri);
        m_order.push_back(prefix);
    }
    std::unordered_map<std::string_view, std::vector<const char*>> m_bindings;
    std::vector<std::string_view> m_order;
};

}  // namespace

Reply::Reply()
    : m_doc(std::make_unique<pugi::xml_document>()), m_index(std::make_unique<Index>()) {}
Reply::Reply(Reply&&) noexcept = default;
Reply& Reply::operator=(Reply&&) noexcept = default;
Reply::~Reply() = default;

Reply Reply::parse(std::string_view bytes, std::string_view charset) {
    Reply reply;
    loadDocument(*reply.m_doc, bytes, charset, "XML da resposta SOAP");
    Index& index = *reply.m_index;
    pugi::xml_node root = reply.m_doc->document_element();

    // One walk, without recursion: depth, namespaces in scope, ids.
    ScopeStack scopes;
    struct Open {
        pugi::xml_node element;
        size_t declared;
    };
    std::vector<Open> open;
    pugi::xml_node body;
    const char* envelopeNs = nullptr;
    for (pugi::xml_node n = root; n;) {
        if (n.type() == pugi::node_element) {
            if (static_cast<int>(open.size()) >= kMaxReplyDepth)
                throw SoapError("A resposta SOAP aninha elementos além do limite de " +
                                std::to_string(kMaxReplyDepth) + " níveis");
            open.push_back({n, scopes.enter(n)});
            const bool inBody = body && open.size() > 2 && open[1].element == body;
            const char* ns = scopes.lookup(prefixOfName(n.name()));
            if (open.size() == 1) envelopeNs = ns;
            if (open.size() == 2 && !body && ns && envelopeNs &&
                std::string_view(ns) == kEnvelopeNs &&
                std::string_view(envelopeNs) == kEnvelopeNs && localName(n) == "Body")
                body = n;
            if (!ns && inBody && index.unbound.empty())
                index.unbound =
                    "Prefixo de namespace não declarado: " + std::string(prefixOfName(n.name())) +
                    " em " + n.name();
            bool hasAttributes = false;
            for (pugi::xml_attribute a : n.attributes()) {
                const std::string_view name = a.name();
                if (isDeclaration(name)) continue;
                hasAttributes = true;
                const std::string_view prefix = prefixOfName(name);
                if (!prefix.empty()) {
                    const char* attributeNs = scopes.lookup(prefix);
                    index.attributeNs.emplace(a.internal_object(), attributeNs);
                    if (!attributeNs && inBody && index.unbound.empty())
                        index.unbound = "Prefixo de namespace não declarado: " + std::string(name);
                }
                const std::string_view value = a.value();
                if (const std::string_view valuePrefix = prefixOfName(value); !valuePrefix.empty())
                    index.valueNs.emplace(a.internal_object(), scopes.lookup(valuePrefix));
            }
            if (hasAttributes) index.defaultNs.emplace(n.internal_object(), scopes.lookup(""));
            if (inBody)
                if (pugi::xml_attribute id = n.attribute("id")) index.ids.emplace(id.value(), n);
            if (n.first_child()) {
                n = n.first_child();
                continue;
            }
        }
        // Leave the elements that end here, then go on with the next sibling.
        for (;;) {
            if (n.type() == pugi::node_element) {
                scopes.leave(open.back().declared);
                open.pop_back();
            }
            if (n == root) {
                n = {};
                break;
            }
            if (n.next_sibling()) {
                n = n.next_sibling();
                break;
            }
            n = n.parent();
        }
    }

    if (!isElement(root, kEnvelopeNs, "Envelope"))
        throw SoapError("A resposta não é um envelope SOAP 1.1");
    reply.m_body = body;
    if (!reply.m_body) throw SoapError("O envelope SOAP da resposta não tem corpo");
    if (pugi::xml_node fault = childElement(reply.m_body, kEnvelopeNs, "Fault")) {
        throw SoapFault(textOf(childByLocalName(fault, "faultcode")),
                        textOf(childByLocalName(fault, "faultstring")),
                        textOf(childByLocalName(fault, "faultactor")),
                        nodeXml(childByLocalName(fault, "detail")));
    }
    // A name whose prefix nothing binds makes the reply malformed.
    if (!index.unbound.empty()) throw SoapError(index.unbound);

    // Where each id's chain of references ends, each id followed once.
    for (const auto& [id, node] : index.ids) {
        if (index.targets.count(id)) continue;
        std::vector<std::string_view> chain;
        std::unordered_map<std::string_view, size_t> onChain;
        Index::Target end;
        std::string_view at = id;
        for (;;) {
            if (auto known = index.targets.find(at); known != index.targets.end()) {
                end = known->second;
                break;
            }
            if (onChain.count(at)) {
                end.error = "Referência SOAP circular";
                break;
            }
            onChain.emplace(at, chain.size());
            chain.push_back(at);
            const pugi::xml_node element = index.ids.at(at);
            const pugi::xml_attribute href = element.attribute("href");
            if (!href) {
                end.node = element;
                break;
            }
            const std::string_view target = href.value();
            if (target.empty() || target.front() != '#') {
                end.error = "Referência SOAP externa não suportada: " + std::string(target);
                break;
            }
            if (!index.ids.count(target.substr(1))) {
                end.error = "Referência SOAP sem destino: " + std::string(target);
                break;
            }
            at = target.substr(1);
        }
        for (std::string_view c : chain) index.targets.emplace(c, end);
    }
    return reply;
}

pugi::xml_node Reply::payload() const {
    for (pugi::xml_node c : m_body.children())
        if (c.type() == pugi::node_element) return c;
    throw SoapError("O corpo da resposta SOAP está vazio");
}

pugi::xml_node Reply::resolve(pugi::xml_node element) const {
    const pugi::xml_attribute href = element.attribute("href");
    if (!href) return element;
    const std::string_view target = href.value();
    if (target.empty() || target.front() != '#')
        throw SoapError("Referência SOAP externa não suportada: " + std::string(target));
    const auto it = m_index->targets.find(target.substr(1));
    if (it == m_index->targets.end())
        throw SoapError("Referência SOAP sem destino: " + std::string(target));
    if (!it->second.node) throw SoapError(it->second.error);
    return it->second.node;
}

pugi::xml_attribute Reply::findAttribute(pugi::xml_node element, std::string_view ns,
                                         std::string_view local) const {
    return attributeIn(element, ns, local, [&](pugi::xml_attribute a, std::string_view prefix) {
        const auto it = m_index->attributeNs.find(a.internal_object());
        if (it == m_index->attributeNs.end()) return bindsTo(element, prefix, ns);
        return it->second && ns == it->second;
    });
}

std::optional<QName> Reply::resolveQName(pugi::xml_node element, pugi::xml_attribute value) const {
    const std::string_view text = value.value();
    if (prefixOfName(text).empty()) {
        const auto it = m_index->defaultNs.find(element.internal_object());
        if (it == m_index->defaultNs.end()) return soap::resolveQName(element, text);
        return QName{it->second, std::string(afterColon(text))};
    }
    const auto it = m_index->valueNs.find(value.internal_object());
    if (it == m_index->valueNs.end()) return soap::resolveQName(element, text);
    if (!it->second) return std::nullopt;
    return QName{it->second, std::string(afterColon(text))};
}

bool Reply::isNil(pugi::xml_node element) const {
    return saysNil(findAttribute(element, kXsiNs, "nil"));
}

// ---- the call

Reply call(HttpClient& client, const std::string& url, std::string_view soapAction,
           const Envelope& envelope, const CallOptions& options, std::string_view charset) {
    if (soapAction.find('"') != std::string_view::npos)
        throw std::invalid_argument("Ação SOAP com aspas");
    Request request;
    request.method = "POST";
    request.url = url;
    const std::string body = envelope.toString(charset);
    const std::string declared =
        (charset == "utf-8" || charset == "UTF-8") ? "utf-8" : "ISO-8859-1";
    request.headers = {{"Content-Type", "text/xml; charset=" + declared},
                       {"SOAPAction", "\"" + std::string(soapAction) + "\""}};
    request.body = body;
    request.connectTimeout = options.connectTimeout;
    request.readTimeout = options.readTimeout;
    request.caFile = options.caFile;

    const Response response = client.send(request);
    const std::string failure = "HTTP " + std::to_string(response.status) +
                                (response.reason.empty() ? "" : " " + response.reason);
    if (response.body.empty()) {
        if (!response.isSuccess()) throw SoapError(failure, response.status);
        throw SoapError("Resposta SOAP vazia", response.status);
    }
    try {
        Reply reply = Reply::parse(response.body, response.charset());
        if (!response.isSuccess()) throw SoapError(failure, response.status);
        return reply;
    } catch (const SoapFault&) {
        throw;
    } catch (const SoapError& e) {
        if (!response.isSuccess()) throw SoapError(failure, response.status);
        throw SoapError(e.what(), response.status);
    }
}

std::string wsdlSoapAddress(std::string_view wsdl, std::string_view service, std::string_view port,
                            std::string_view charset) {
    pugi::xml_document doc;
    loadDocument(doc, wsdl, charset, "WSDL");
    pugi::xml_node definitions = doc.document_element();
    if (!isElement(definitions, kWsdlNs, "definitions"))
        throw SoapError("O documento não é um WSDL 1.1");
    for (pugi::xml_node s : definitions.children()) {
        if (!isElement(s, kWsdlNs, "service") || s.attribute("name").value() != service) continue;
        for (pugi::xml_node p : s.children()) {
            if (!isElement(p, kWsdlNs, "port") || p.attribute("name").value() != port) continue;
            pugi::xml_node address = childElement(p, kWsdlSoapNs, "address");
            const std::string location = address.attribute("location").value();
            if (location.empty())
                throw SoapError("A porta " + std::string(port) + " do WSDL não tem soap:address");
            return location;
        }
        throw SoapError("O WSDL não descreve a porta " + std::string(port) + " do serviço " +
                        std::string(service));
    }
    throw SoapError("O WSDL não descreve o serviço " + std::string(service));
}

std::string fetchWsdlSoapAddress(HttpClient& client, const std::string& wsdlUrl,
                                 std::string_view service, std::string_view port,
                                 const CallOptions& options) {
    Request request;
    request.method = "GET";
    request.url = wsdlUrl;
    request.connectTimeout = options.connectTimeout;
    request.readTimeout = options.readTimeout;
    request.caFile = options.caFile;
    const Response response = client.send(request);
    if (!response.isSuccess())
        throw SoapError("WSDL: HTTP " + std::to_string(response.status) +
                            (response.reason.empty() ? "" : " " + response.reason),
                        response.status);
    return wsdlSoapAddress(response.body, service, port, response.charset());
}

}  // namespace zempo::net::soap
