/*
 * Builds the namespace and SOAP-action strings that are passed to the registries. The functions
 * keep no state and work on text alone; the action patterns leave a placeholder that
 * InterfaceEntry::soapAction fills in later.
 */
#include "contracts/namespaces.h"

#include <stdexcept>

namespace zempo::contracts {

std::string serviceDefaultNamespace() {
    return "http://tempuri.org/";
}

std::string dataContractNamespace(std::string_view clrNamespace) {
    return "http://schemas.datacontract.org/2004/07/" + std::string(clrNamespace);
}

std::string serializationArraysNamespace() {
    return "http://schemas.microsoft.com/2003/10/Serialization/Arrays";
}

std::string messageNamespace() {
    return "http://schemas.microsoft.com/Message";
}

std::string urnNamespace(std::string_view urn) {
    // The comparison is case-sensitive, so "URN:x" is refused; text shorter than four characters
    // simply fails it.
    if (urn.substr(0, 4) != "urn:")
        throw std::invalid_argument("Namespace URN inválido: " + std::string(urn));
    return std::string(urn);
}

std::string serviceOwnNamespace(std::string_view host, std::string_view path) {
    while (!host.empty() && (host.front() == ' ')) host.remove_prefix(1);
    while (!host.empty() && (host.back() == ' ' || host.back() == '/')) host.remove_suffix(1);
    // Tested after trimming, so a host of blanks or slashes counts as empty.
    if (host.empty())
        throw std::invalid_argument("O host do namespace do serviço não está configurado");
    std::string ns = host.find("://") == std::string_view::npos ? "http://" + std::string(host)
                                                                : std::string(host);
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    // Exactly one "/" joins the parts: host "h/" with path "/a" ends in "h/a". An empty path
    // leaves the "/" at the end.
    ns += '/';
    ns += path;
    return ns;
}

std::string serviceHostNamespace(std::string_view host) {
    std::string ns = serviceOwnNamespace(host);
    ns.pop_back();  // the "/" serviceOwnNamespace puts before the path
    return ns;
}

std::string wcfSoapActionPattern(std::string_view ns, std::string_view interfaceName) {
    // No separator is put between the namespace and the interface name, so ns must bring its own
    // trailing "/".
    return std::string(ns) + std::string(interfaceName) + "/%operationName%";
}

std::string asmxSoapActionPattern(std::string_view ns) {
    return std::string(ns) + "%operationName%";
}

}  // namespace zempo::contracts
