/*
 * Declares and registers a SOAP contract with one operation whose parameters and result are all
 * text, so no types are registered; its namespace is worked out from the configuration at
 * registration, not when the unit is built.
 */
#include "contracts/WSIntegracaoSafeTrace.h"

#include "contracts/contract.h"
#include "contracts/namespaces.h"
#include "contracts/registry.h"
#include "contracts/tables.h"

namespace zempo::contracts::ws_integracao_safetrace {

namespace {

constexpr ParamSpec k_xml[] = {
    {"xml", "widestring"},
    {"codigoEmpresa", "widestring"},
    {"senha", "widestring"},
};
// The operation and its first parameter are both called xml, so renaming one must not be carried
// over to the other.
constexpr OperationRow kOperacoes[] = {
    {"xml", k_xml, "widestring"},
};

}  // namespace

std::unique_ptr<ContractUnit> MontaWSIntegracaoSafeTrace() {
    auto u = std::make_unique<ContractUnit>("WSIntegracaoSafeTrace");
    u->addInterfaceRows("LeitorCarnesWS", "{4A6C0E72-9D1B-4F38-A5C2-8B3E6D1F7A40}", kOperacoes);
    u->finish();
    return u;
}

void RegistraWSIntegracaoSafeTrace(const ContractUnit& u, InvokableRegistry& interfaces,
                                   RemotableTypeRegistry&,
                                   const LeituraConfiguracao& configuracao) {
    const std::string ns =
        serviceOwnNamespace(HostServicoContratos(configuracao, "safetrace_host"));
    const InterfaceDef& leitor = u.interfaceDef("LeitorCarnesWS");
    interfaces.RegisterInterface(leitor, ns, "UTF-8", "", "");
    interfaces.RegisterDefaultSOAPAction(leitor, "");
    interfaces.RegisterInvokeOptions(leitor, InvokeOption::Document);
}

}  // namespace zempo::contracts::ws_integracao_safetrace
