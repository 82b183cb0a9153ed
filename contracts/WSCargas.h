#pragma once
// The cargo service's contract (ICargas, document style) of the transport-management
// platform: loads and their orders, documents, cancellations, loadings, tolls and bookings,
// and the types they exchange. Registered before the platform's invoice, transport-bill and
// manifest contracts, so that the look-ups of the XML types they share find its classes.
#include <memory>
#include <string>

#include "contracts/Contratos.h"

namespace zempo::contracts::ws_cargas {

// The unit's declarations, built afresh.
std::unique_ptr<ContractUnit> MontaWSCargas();
// Registers ICargas with its operations' return and parameter information, then the types.
void RegistraWSCargas(const ContractUnit& unidade, InvokableRegistry& interfaces,
                      RemotableTypeRegistry& tipos, const LeituraConfiguracao& configuracao);

// The customer-specific namespace of the REST value objects: the data-contract namespace of
// Dominio.ObjetosDeValor.WebService.Rest, a ".", and the customer's segment from the setting
// [contratos] cargas_cliente (trimmed of blanks; "Cliente" when it is not set).
std::string NamespaceClienteCargas(const LeituraConfiguracao& configuracao);

}  // namespace zempo::contracts::ws_cargas
