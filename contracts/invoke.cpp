/*
 * Turns one call on a declared interface into a SOAP exchange and back. RemoteInterface::invoke
 * takes a copy of the interface's registration, settles the endpoint, has writeRequest fill the
 * envelope, sends it and hands the reply to readResponse. Both directions describe parameters
 * through parameterMember, so a registered name, namespace or flag holds for request and reply
 * alike. The registration's document flag picks the style throughout and has to agree with the
 * envelope. A proxy keeps plain pointers to the interface definition and the two registries, which
 * must outlive it.
 */
#include "contracts/invoke.h"

#include <stdexcept>

namespace zempo::contracts {

namespace soap = net::soap;

namespace {

// Folds just A to Z in text ('H', 72, plus 32 is 'h', 104), whatever the locale. The prefix is
// compared as given, so it must be passed in lower case or it can't match.
bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        const char a = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] + 32) : text[i];
        if (a != prefix[i]) return false;
    }
    return true;
}

// How a parameter (or the return element) of an operation shows, with what is registered for it.
Member parameterMember(const InterfaceEntry& interface, const OperationDef& operation,
                       std::string_view name, const TypeRef& type) {
    // Built in layers: the declared name and the interface's namespace come first, then registered
    // values replace them where they are not empty. The member keeps a pointer to the type, so the
    // operation definition must outlive it.
    Member m;
    m.name = name;
    m.type = &type;
    if (interface.document) m.ns = interface.ns;
    if (const ParamInfo* p = interface.param(operation.name, name)) {
        if (!p->externalName.empty()) m.name = p->externalName;
        if (interface.document && !p->ns.empty()) m.ns = p->ns;
        m.flags = p->flags;
        m.itemName = p->itemName;
    }
    // Comes last so that the flag wins over both the interface's namespace and one registered for
    // the parameter.
    if (m.flags & flag::unqualified) m.ns.clear();
    return m;
}

}  // namespace

// The pointer leads into outputs and is good while this CallResult lives and outputs is unchanged.
// Null also stands for a var or out parameter that the reply left out.
const Value* CallResult::output(std::string_view name) const {
    for (const auto& [n, v] : outputs)
        if (n == name) return &v;
    return nullptr;
}

void writeRequest(soap::Envelope& envelope, const InterfaceEntry& interface,
                  const OperationDef& operation, const std::vector<Value>& args,
                  const RemotableTypeRegistry& types) {
    // Checked before the body is touched. Out parameters count too, because args is indexed by
    // declaration position: for (in a, out b, in c) three values are needed and args[1] is
    // ignored.
    if (args.size() != operation.params.size())
        throw std::invalid_argument("A operação " + operation.name + " espera " +
                                    std::to_string(operation.params.size()) + " argumentos");
    const bool rpc = !interface.document;
    if (rpc != envelope.encoded())
        throw std::invalid_argument("Envelope de outro estilo para " + operation.name);
    Serializer serializer(types, rpc ? Style::Rpc : Style::Document);
    const std::string wire = interface.wireName(operation);
    // An rpc wrapper carries its namespace by prefix. A default namespace declared on it would be
    // inherited by unprefixed parameter elements, which in rpc style belong to no namespace.
    pugi::xml_node element = rpc ? soap::appendPrefixedElement(envelope.body(), interface.ns, wire)
                                 : soap::appendElement(envelope.body(), interface.ns, wire);
    serializer.setDeclarationScope(element);
    for (size_t i = 0; i < operation.params.size(); ++i) {
        const ParamDef& p = operation.params[i];
        if (p.direction == Direction::Out) continue;
        serializer.writeMember(element, parameterMember(interface, operation, p.name, p.type),
                               args[i]);
    }
}

CallResult readResponse(const soap::Reply& reply, const InterfaceEntry& interface,
                        const OperationDef& operation, const RemotableTypeRegistry& types) {
    Serializer serializer(types, interface.document ? Style::Document : Style::Rpc, &reply);
    const pugi::xml_node response = reply.resolve(reply.payload());
    CallResult result;
    if (operation.result) {
        const MethodInfo* method = interface.method(operation.name);
        if (method && !method->returnName.empty()) {
            Member m = parameterMember(interface, operation, method->returnName, *operation.result);
            // Flags can come from two registrations, RegisterParamInfo under the return name and
            // RegisterMethodInfo, and both sets apply.
            m.flags |= method->returnFlags;
            std::optional<Value> v = serializer.readMember(response, m);
            // A function's result falls back to the type's initial value when the element is
            // missing, so a caller can't tell the two cases apart from the result alone.
            result.result = v ? std::move(*v) : initialValue(*operation.result);
        } else {
            // Without a registered name the return value is the first element of the reply.
            pugi::xml_node first = response.find_child(
                [](pugi::xml_node n) { return n.type() == pugi::node_element; });
            // Position alone decides here and the element's name is not looked at. An operation
            // whose reply puts something else first needs a registered return name.
            result.result = first ? serializer.readElement(first, *operation.result)
                                  : initialValue(*operation.result);
        }
    }
    for (const ParamDef& p : operation.params) {
        if (p.direction == Direction::In) continue;
        std::optional<Value> v =
            serializer.readMember(response, parameterMember(interface, operation, p.name, p.type));
        // Unlike the result, a missing parameter gets no initial value: it is left out, and
        // output() then returns null.
        if (v) result.outputs.emplace_back(p.name, std::move(*v));
    }
    return result;
}

// ---- the proxy

RemoteInterface::RemoteInterface(const InterfaceDef& interface, soap::CallOptions options,
                                 const InvokableRegistry& interfaces,
                                 const RemotableTypeRegistry& types)
    : m_interface(&interface),
      m_options(std::move(options)),
      m_interfaces(&interfaces),
      m_types(&types),
      m_client(std::make_unique<net::HttpClient>()) {}

RemoteInterface::RemoteInterface(const InterfaceDef& interface, std::string url,
                                 soap::CallOptions options, const InvokableRegistry& interfaces,
                                 const RemotableTypeRegistry& types)
    : RemoteInterface(interface, std::move(options), interfaces, types) {
    // With an address already set, resolveEndpoint returns at once and no WSDL is read.
    m_url = std::move(url);
}

RemoteInterface RemoteInterface::fromWsdl(const InterfaceDef& interface, std::string wsdlUrl,
                                          std::string service, std::string port,
                                          soap::CallOptions options,
                                          const InvokableRegistry& interfaces,
                                          const RemotableTypeRegistry& types) {
    // m_url stays empty, which is what makes the first invoke fetch the WSDL; nothing goes over
    // the network here.
    RemoteInterface proxy(interface, std::move(options), interfaces, types);
    proxy.m_wsdlUrl = std::move(wsdlUrl);
    proxy.m_service = std::move(service);
    proxy.m_port = std::move(port);
    return proxy;
}

// Moving hands over m_client and leaves null behind, so a moved-from proxy must not be invoked
// until another one is assigned to it.
RemoteInterface::RemoteInterface(RemoteInterface&&) noexcept = default;
RemoteInterface& RemoteInterface::operator=(RemoteInterface&&) noexcept = default;
RemoteInterface::~RemoteInterface() = default;

void RemoteInterface::resolveEndpoint() {
    if (!m_url.empty() || m_wsdlUrl.empty()) return;
    std::string url =
        soap::fetchWsdlSoapAddress(*m_client, m_wsdlUrl, m_service, m_port, m_options);
    // The WSDL must not move a call from a verified connection to one in the clear.
    if (startsWithIgnoringCase(m_wsdlUrl, "https://") && !startsWithIgnoringCase(url, "https://"))
        throw soap::SoapError("O WSDL obtido por HTTPS indica um endereço sem HTTPS: " + url);
    // Stored after the check, so a failed fetch or a refused address leaves m_url empty and the
    // next call reads the WSDL again. Once stored, the address is kept for the life of the proxy.
    m_url = std::move(url);
}

CallResult RemoteInterface::invoke(std::string_view operation, const std::vector<Value>& args) {
    // Looked up anew at each call, so later registrations take effect on an existing proxy. The
    // copy keeps this call consistent even if the registry changes meanwhile.
    const std::optional<InterfaceEntry> entry = m_interfaces->find(*m_interface);
    if (!entry) throw std::logic_error("Interface não registrada: " + m_interface->name);
    const OperationDef* op = m_interface->operation(operation);
    if (!op)
        throw std::logic_error("A interface " + m_interface->name + " não tem a operação " +
                               std::string(operation));
    resolveEndpoint();
    soap::Envelope envelope(!entry->document);
    writeRequest(envelope, *entry, *op, args, *m_types);
    // Matches on the beginning, so "ISO-8859-1" in capitals or with a suffix counts too. Any other
    // registered encoding, an empty one included, is sent as utf-8.
    const std::string charset =
        startsWithIgnoringCase(entry->encoding, "iso-8859-1") ? "iso-8859-1" : "utf-8";
    const soap::Reply reply =
        soap::call(*m_client, m_url, entry->soapAction(op->name), envelope, m_options, charset);
    return readResponse(reply, *entry, *op, *m_types);
}

}  // namespace zempo::contracts
