#pragma once
// The cargo-insurance endorsement service's contract (ATMWebSvrPortType, rpc style,
// ISO-8859-1): endorsements from the XML of a transport bill or invoice, or from data.
#include <memory>

#include "contracts/Contratos.h"

namespace zempo::contracts::averbacao_seguro_atm {

// The unit's declarations, built afresh.
std::unique_ptr<ContractUnit> MontaAverbacaoSeguroATM();
// Registers the interface.
void RegistraAverbacaoSeguroATM(const ContractUnit& unidade, InvokableRegistry& interfaces,
                                RemotableTypeRegistry& tipos,
                                const LeituraConfiguracao& configuracao);

}  // namespace zempo::contracts::averbacao_seguro_atm
