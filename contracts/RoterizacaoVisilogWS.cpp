/*
 * Declares the three operations of VisiLog_Rotas_PRO_WSSoap and registers the interface as
 * document style. All parameters and results are plain strings, so the type registry and the
 * settings reader go unused.
 */
#include "contracts/RoterizacaoVisilogWS.h"

#include "contracts/contract.h"
#include "contracts/namespaces.h"
#include "contracts/registry.h"
#include "contracts/tables.h"

namespace zempo::contracts::roterizacao_visilog_ws {

namespace {

constexpr ParamSpec k_getRotas[] = {
    {"SeacAut", "string"}, {"Lote", "string"}, {"status", "string"},
    {"codRota", "string"}, {"date", "string"},
};
constexpr ParamSpec k_deletePedidosLote[] = {
    {"SeacAut", "string"},
    {"Lote", "string"},
    {"Justificativa", "string"},
};
// Like getRotas, but the single date gives way to dateI and dateF; both are strings, so no date
// format is fixed here.
constexpr ParamSpec k_getRotasPer[] = {
    {"SeacAut", "string"}, {"Lote", "string"},  {"status", "string"},
    {"codRota", "string"}, {"dateI", "string"}, {"dateF", "string"},
};
// The third column is the result type: each answer comes back as one string, which the caller has
// to interpret.
constexpr OperationRow kOperacoes[] = {
    {"getRotas", k_getRotas, "string"},
    {"deletePedidosLote", k_deletePedidosLote, "string"},
    {"getRotasPer", k_getRotasPer, "string"},
};

}  // namespace

std::unique_ptr<ContractUnit> MontaRoterizacaoVisilogWS() {
    auto u = std::make_unique<ContractUnit>("U_RoterizacaoVisilogWS");
    // The same name is the look-up key in RegistraRoterizacaoVisilogWS, so the two have to agree.
    u->addInterfaceRows("VisiLog_Rotas_PRO_WSSoap", "{7B4C1F96-8A3D-4E52-B17C-9D2F6A4E0B70}",
                        kOperacoes);
    u->finish();
    return u;
}

void RegistraRoterizacaoVisilogWS(const ContractUnit& u, InvokableRegistry& interfaces,
                                  RemotableTypeRegistry&, const LeituraConfiguracao&) {
    const std::string ns = serviceDefaultNamespace();
    const InterfaceDef& visilog = u.interfaceDef("VisiLog_Rotas_PRO_WSSoap");
    interfaces.RegisterInterface(visilog, ns, "utf-8", "", "");
    interfaces.RegisterDefaultSOAPAction(visilog, asmxSoapActionPattern(ns));
    interfaces.RegisterInvokeOptions(visilog, InvokeOption::Document);
}

}  // namespace zempo::contracts::roterizacao_visilog_ws
