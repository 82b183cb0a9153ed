#pragma once
// The fleet-monitoring service's contract (SiviraFull): its SOAP binding and its HTTP GET and
// HTTP POST bindings, and the types they exchange, all in the service's own namespace.
#include <memory>

#include "contracts/Contratos.h"

namespace zempo::contracts::ws_integracao_ravex {

// The unit's declarations, built afresh.
std::unique_ptr<ContractUnit> MontaWSIntegracaoRavex();
// Registers the three bindings and the types. The host of the service's namespace is the
// setting [contratos] sivirafull_host ("localhost" when not set).
void RegistraWSIntegracaoRavex(const ContractUnit& unidade, InvokableRegistry& interfaces,
                               RemotableTypeRegistry& tipos,
                               const LeituraConfiguracao& configuracao);

}  // namespace zempo::contracts::ws_integracao_ravex
