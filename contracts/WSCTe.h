#pragma once
// The transport-bill service's contract (ICTe, document style) of the transport-management
// platform: querying transport bills by protocol, load, occurrence, bank slip and period,
// confirmations, correction letters, payments and receivables, insurance endorsements,
// annulment and the sending of bills and their predecessors, and the types they exchange.
// Registered after the platform's cargo and invoice contracts, whose classes the look-ups of
// the XML types they share find first, and before the manifest contract.
#include <memory>

#include "contracts/Contratos.h"

namespace zempo::contracts::ws_cte {

// The unit's declarations, built afresh.
std::unique_ptr<ContractUnit> MontaWSCTe();
// Registers ICTe with its operations' return and parameter information, then the types.
void RegistraWSCTe(const ContractUnit& unidade, InvokableRegistry& interfaces,
                   RemotableTypeRegistry& tipos, const LeituraConfiguracao& configuracao);

}  // namespace zempo::contracts::ws_cte
