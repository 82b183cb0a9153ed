#pragma once
// The SafeTrace meat-reader service's contract (LeitorCarnesWS, document style).
#include <memory>

#include "contracts/Contratos.h"

namespace zempo::contracts::ws_integracao_safetrace {

// The unit's declarations, built afresh.
std::unique_ptr<ContractUnit> MontaWSIntegracaoSafeTrace();
// Registers the interface. Its namespace is the service's host with a trailing "/", the
// setting [contratos] safetrace_host ("localhost" when not set).
void RegistraWSIntegracaoSafeTrace(const ContractUnit& unidade, InvokableRegistry& interfaces,
                                   RemotableTypeRegistry& tipos,
                                   const LeituraConfiguracao& configuracao);

}  // namespace zempo::contracts::ws_integracao_safetrace
