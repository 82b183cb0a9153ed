#pragma once
// The manifest service's contract (IMDFe, document style): searching, closing, sending and
// requesting electronic cargo manifests, and the types they exchange.
#include <memory>

#include "contracts/Contratos.h"

namespace zempo::contracts::ws_mdfe {

// The unit's declarations, built afresh.
std::unique_ptr<ContractUnit> MontaWSMDFe();
// Registers IMDFe with its operations' return and parameter information, then the types.
void RegistraWSMDFe(const ContractUnit& unidade, InvokableRegistry& interfaces,
                    RemotableTypeRegistry& tipos, const LeituraConfiguracao& configuracao);

}  // namespace zempo::contracts::ws_mdfe
