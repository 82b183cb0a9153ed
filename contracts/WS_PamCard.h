#pragma once
// The PamCard service's transactional contract (WSTransacional, document style): one
// operation taking a request of a context and key-value fields, with requestTO, fieldTO and
// responseTO.
#include <memory>

#include "contracts/Contratos.h"

namespace zempo::contracts::ws_pamcard {

// The unit's declarations, built afresh.
std::unique_ptr<ContractUnit> MontaWS_PamCard();
// Registers the interface, its operation's return and parameter information and the types.
// Its namespace is the service's host alone, the setting [contratos] pamcard_host
// ("localhost" when not set).
void RegistraWS_PamCard(const ContractUnit& unidade, InvokableRegistry& interfaces,
                        RemotableTypeRegistry& tipos, const LeituraConfiguracao& configuracao);

}  // namespace zempo::contracts::ws_pamcard
