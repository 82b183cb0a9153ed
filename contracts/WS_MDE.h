#pragma once
// The invoice-distribution service's contract (ISDM, rpc style): the generic data-provider
// operations and the two invoice operations, with NFeStruct and NFeStructArray.
#include <memory>

#include "contracts/Contratos.h"

namespace zempo::contracts::ws_mde {

// The unit's declarations, built afresh.
std::unique_ptr<ContractUnit> MontaWS_MDE();
// Registers ISDM, NFeStruct and NFeStructArray.
void RegistraWS_MDE(const ContractUnit& unidade, InvokableRegistry& interfaces,
                    RemotableTypeRegistry& tipos, const LeituraConfiguracao& configuracao);

}  // namespace zempo::contracts::ws_mde
