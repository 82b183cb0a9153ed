/*
 * Finds a unit in the load list by name, builds it, registers it into registries owned by the
 * object, and looks up its types and fields.
 */
#include "tests/contracts/support/registered_unit.h"

#include <stdexcept>

namespace zempo::test {

using namespace contracts;

const UnidadeContrato& listedUnit(std::string_view name) {
    for (const UnidadeContrato& u : UnidadesContratos())
        if (u.nome == name) return u;
    throw std::out_of_range("no unit " + std::string(name));
}

// listed is initialized before unit because it is declared first, and unit is built from it.
RegisteredUnit::RegisteredUnit(std::string_view name, const LeituraConfiguracao& settings)
    : listed(listedUnit(name)), unit(listed.monta()) {
    listed.registra(*unit, interfaces, types, settings);
}

void RegisteredUnit::registerAgain() {
    listed.registra(*unit, interfaces, types, {});
}

// Classes are tried first, then arrays; a name found in neither is taken as an enumeration.
TypeEntry RegisteredUnit::of(const char* name) const {
    if (const ClassDef* c = unit->findClass(name)) return *types.entryOf(*c);
    if (const ArrayDef* a = unit->findArray(name)) return *types.entryOf(*a);
    return *types.entryOf(unit->enumDef(name));
}

const FieldDef& RegisteredUnit::field(const char* cls, const char* name) const {
    const ClassDef& c = unit->classDef(cls);
    const int at = c.indexOf(name);
    if (at < 0) throw std::out_of_range(std::string(cls) + "." + name);
    return c.fields()[static_cast<size_t>(at)];
}

}  // namespace zempo::test
