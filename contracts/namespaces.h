#pragma once
// The namespaces of the contracts, named by kind. The WCF ones have their standard values; the
// host of a service's own namespace is a setting of the installation, which the caller reads
// and passes in (this library reads no settings itself).
#include <string>
#include <string_view>

namespace zempo::contracts {

// The WCF default service namespace, with its trailing "/".
std::string serviceDefaultNamespace();
// The WCF data-contract namespace base followed by a CLR namespace.
std::string dataContractNamespace(std::string_view clrNamespace);
// The WCF serialization namespace of arrays of primitives.
std::string serializationArraysNamespace();
// The WCF namespace of stream bodies.
std::string messageNamespace();
// A URN, as given; throws std::invalid_argument unless it begins with "urn:".
std::string urnNamespace(std::string_view urn);
// A service's own namespace: the host from the settings ("www.example.com", or with its
// scheme, "https://www.example.com"; http:// when none is given) followed by its path part.
// Throws std::invalid_argument for an empty host.
std::string serviceOwnNamespace(std::string_view host, std::string_view path = {});
// A service's own namespace that is its host alone, with no path and no trailing "/"
// ("http://www.example.com"). Throws std::invalid_argument for an empty host.
std::string serviceHostNamespace(std::string_view host);

// SOAP-action patterns: the WCF form (namespace, interface name, "/", the operation) and the
// asmx form (namespace followed by the operation).
std::string wcfSoapActionPattern(std::string_view ns, std::string_view interfaceName);
std::string asmxSoapActionPattern(std::string_view ns);

}  // namespace zempo::contracts
