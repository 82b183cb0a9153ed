/*
 * Declares and registers a document-style contract with a single operation, execute, from constant
 * rows. MontaWS_PamCard builds the unit from the operation, class and type rows;
 * RegistraWS_PamCard registers it and adds what those calls do not declare: the namespace, the
 * item names and the return and parameter information.
 */
#include "contracts/WS_PamCard.h"

#include "contracts/contract.h"
#include "contracts/namespaces.h"
#include "contracts/registry.h"
#include "contracts/tables.h"

namespace zempo::contracts::ws_pamcard {

namespace {

constexpr ParamSpec k_execute[] = {
    {"arg0", "requestTO"},
};
constexpr OperationRow kOperacoes[] = {
    {"execute", k_execute, "responseTO"},
};
// fields has the same type, responseTO, as the result of execute, so a change to that type affects
// request and reply alike.
constexpr FieldSpec krequestTO[] = {
    {"context", "string", "o q"},
    {"fields", "responseTO", "o u n q"},
};
constexpr FieldSpec kfieldTO[] = {
    {"key", "string", "o q"},
    {"value", "string", "o q"},
};
constexpr ClassRow kClasses[] = {
    {"requestTO", "requestTO", "", "", krequestTO},
    {"fieldTO", "fieldTO", "", "", kfieldTO},
};
constexpr TypeRow kTipos[] = {
    {"responseTO", "", "", "fieldTO", {}},
};
constexpr ItemNameRow kItens[] = {
    {"requestTO", "fields", "fields"},
};
constexpr MethodRow kMetodos[] = {
    {"execute", "return", "o q"},
};
// The names must match kOperacoes and k_execute; return stands for the result, which k_execute
// does not list.
constexpr ParamRow kParametros[] = {
    {"execute", "arg0", "", "", "q"},
    {"execute", "return", "", "fields", "q"},
};

}  // namespace

std::unique_ptr<ContractUnit> MontaWS_PamCard() {
    auto u = std::make_unique<ContractUnit>("WS_PamCard");
    u->addInterfaceRows("WSTransacional", "{9D3F5B18-2E4A-4C60-8E7B-1A5C3F9D2B50}", kOperacoes);
    declareTypes(*u, kTipos, kClasses);
    u->finish();
    return u;
}

void RegistraWS_PamCard(const ContractUnit& u, InvokableRegistry& interfaces,
                        RemotableTypeRegistry& tipos, const LeituraConfiguracao& configuracao) {
    // One namespace, worked out from the settings at registration, goes to the interface, the
    // extras and the types alike.
    const std::string ns = serviceHostNamespace(HostServicoContratos(configuracao, "pamcard_host"));
    const InterfaceDef& transacional = u.interfaceDef("WSTransacional");
    interfaces.RegisterInterface(transacional, ns, "", "", "");
    interfaces.RegisterDefaultSOAPAction(transacional, "");
    interfaces.RegisterInvokeOptions(transacional, InvokeOption::Document);
    registerExtras(transacional, interfaces, kMetodos, kParametros, ns);
    registerTypes(u, tipos, kTipos, kClasses, kItens, ns);
}

}  // namespace zempo::contracts::ws_pamcard
