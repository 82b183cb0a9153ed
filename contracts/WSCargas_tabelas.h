#pragma once
// The rows of the cargo contract's types, one table file per namespace group, in the unit's
// declaration order: the first half of the classes (loads, results, transport bills, parties
// and places, fleet and invoices), then the second half (shipper domain, the load record).
//
// The rows of the customer-specific namespace of the REST value objects carry the empty
// namespace key: they take the unit's own namespace of its types, which the registration
// builds from the setting [contratos] cargas_cliente.
#include <span>

#include "contracts/tables.h"

namespace zempo::contracts::ws_cargas {

std::span<const TypeRow> TiposCargas();

std::span<const ClassRow> ClassesCarga();
std::span<const ClassRow> ClassesRetorno();
std::span<const ClassRow> ClassesCTe();
std::span<const ClassRow> ClassesPessoas();
std::span<const ClassRow> ClassesFrota();
std::span<const ClassRow> ClassesEmbarcador();
std::span<const ClassRow> ClassesCargaIntegracao();

// The class tables above in declaration order.
struct GrupoClasses {
    const char* nome;
    std::span<const ClassRow> (*classes)();
};
std::span<const GrupoClasses> GruposClassesCargas();

}  // namespace zempo::contracts::ws_cargas
