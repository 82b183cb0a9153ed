#pragma once
// The InvoiceCare service's contract (InvoiceCareServicesSoap, document style), whose two
// operations answer with named text types.
#include <memory>

#include "contracts/Contratos.h"

namespace zempo::contracts::invoice_care_services1 {

// The unit's declarations, built afresh.
std::unique_ptr<ContractUnit> MontaInvoiceCareServices1();
// Registers the interface and its two text types.
void RegistraInvoiceCareServices1(const ContractUnit& unidade, InvokableRegistry& interfaces,
                                  RemotableTypeRegistry& tipos,
                                  const LeituraConfiguracao& configuracao);

}  // namespace zempo::contracts::invoice_care_services1
