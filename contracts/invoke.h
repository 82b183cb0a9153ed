#pragma once
// Calls an operation of a registered interface over SOAP 1.1: the request is written in the
// interface's registered style (document/literal wrapped in an element named after the
// operation, in the interface's namespace; or rpc/encoded), sent with the operation's SOAP
// action, and the reply read back into values.
//
// A document-style parameter element is qualified with its registered namespace, else with the
// interface's, and carries its registered name, flags and item name. The return element is the
// registered return name's, else the reply's first element; out and var parameters come back by
// name.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "contracts/registry.h"
#include "contracts/serializer.h"
#include "platform/net/soap.h"

namespace zempo::contracts {

struct CallResult {
    Value result;                                        // nothing for a procedure
    std::vector<std::pair<std::string, Value>> outputs;  // var and out parameters in the reply
    const Value* output(std::string_view name) const;
};

// Writes an operation's request into the body of the envelope (which must be encoded for an rpc
// interface). args holds one value per parameter in declaration order; those of out parameters
// are not written. Throws std::invalid_argument for a wrong count or a value of another type.
void writeRequest(net::soap::Envelope& envelope, const InterfaceEntry& interface,
                  const OperationDef& operation, const std::vector<Value>& args,
                  const RemotableTypeRegistry& types);
// Reads an operation's reply.
CallResult readResponse(const net::soap::Reply& reply, const InterfaceEntry& interface,
                        const OperationDef& operation, const RemotableTypeRegistry& types);

// The proxy of one registered interface at one endpoint, or at the endpoint that a WSDL names
// for a service and port (fetched at the first call).
class RemoteInterface {
public:
    RemoteInterface(const InterfaceDef& interface, std::string url,
                    net::soap::CallOptions options = {},
                    const InvokableRegistry& interfaces = InvRegistry(),
                    const RemotableTypeRegistry& types = RemTypeRegistry());
    static RemoteInterface fromWsdl(const InterfaceDef& interface, std::string wsdlUrl,
                                    std::string service, std::string port,
                                    net::soap::CallOptions options = {},
                                    const InvokableRegistry& interfaces = InvRegistry(),
                                    const RemotableTypeRegistry& types = RemTypeRegistry());
    RemoteInterface(RemoteInterface&&) noexcept;
    RemoteInterface& operator=(RemoteInterface&&) noexcept;
    ~RemoteInterface();

    // Calls the operation. Throws std::logic_error when the interface is not registered or does
    // not declare the operation, net::TransportError when no reply came, net::soap::SoapFault for
    // the service's fault and net::soap::SoapError for any other failed reply. A WSDL fetched over
    // HTTPS must name an HTTPS endpoint.
    CallResult invoke(std::string_view operation, const std::vector<Value>& args);

    // The endpoint; through a WSDL empty until the first call has read it.
    const std::string& url() const { return m_url; }

private:
    RemoteInterface(const InterfaceDef& interface, net::soap::CallOptions options,
                    const InvokableRegistry& interfaces, const RemotableTypeRegistry& types);
    void resolveEndpoint();

    const InterfaceDef* m_interface;
    std::string m_url;
    std::string m_wsdlUrl, m_service, m_port;
    net::soap::CallOptions m_options;
    const InvokableRegistry* m_interfaces;
    const RemotableTypeRegistry* m_types;
    std::unique_ptr<net::HttpClient> m_client;
};

}  // namespace zempo::contracts
