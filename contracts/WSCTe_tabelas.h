#pragma once
// The rows of the transport-bill contract's types, one table file per group of classes, in the
// unit's declaration order: the shared registers (parties, places, cargo and fleet), the
// transport-bill document and its parts, then the requests, replies and pages.
#include <span>

#include "contracts/tables.h"

namespace zempo::contracts::ws_cte {

std::span<const TypeRow> TiposCTe();

std::span<const ClassRow> ClassesCadastros();
std::span<const ClassRow> ClassesDocumento();
std::span<const ClassRow> ClassesRetorno();

// The class tables above in declaration order.
struct GrupoClasses {
    const char* nome;
    std::span<const ClassRow> (*classes)();
};
std::span<const GrupoClasses> GruposClassesCTe();

}  // namespace zempo::contracts::ws_cte
