#pragma once
// The rows of the electronic-invoice contract's types, one table file per namespace group, in
// the unit's declaration order: results, pages and invoices; parties, places, freight and
// products; the cargo and fleet vocabulary.
#include <span>

#include "contracts/tables.h"

namespace zempo::contracts::ws_nfe {

std::span<const TypeRow> TiposNFe();

std::span<const ClassRow> ClassesNotaFiscal();
std::span<const ClassRow> ClassesPessoas();
std::span<const ClassRow> ClassesCarga();

// The class tables above in declaration order.
struct GrupoClasses {
    const char* nome;
    std::span<const ClassRow> (*classes)();
};
std::span<const GrupoClasses> GruposClassesNFe();

}  // namespace zempo::contracts::ws_nfe
