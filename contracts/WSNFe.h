#pragma once
// The electronic-invoice service's contract (INFe, document style) of the transport-management
// platform whose cargo contract is WSCargas: invoices linked to cargos and orders, invoice XML
// files and tokens, insurance endorsement and toll voucher of an integration, delivery-receipt
// stubs and their images, occurrence images, cancellation, deletion and accounting data of
// invoices, and the types they exchange. Registered after the cargo contract, whose classes
// then win the look-ups of the XML types the two share.
#include <memory>

#include "contracts/Contratos.h"

namespace zempo::contracts::ws_nfe {

// The unit's declarations, built afresh.
std::unique_ptr<ContractUnit> MontaWSNFe();
// Registers INFe with its operations' return and parameter information, then the types. The
// contract has no namespace of its service's own, so it reads no setting.
void RegistraWSNFe(const ContractUnit& unidade, InvokableRegistry& interfaces,
                   RemotableTypeRegistry& tipos, const LeituraConfiguracao& configuracao);

}  // namespace zempo::contracts::ws_nfe
