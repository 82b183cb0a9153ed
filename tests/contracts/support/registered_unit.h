#pragma once
// A unit of the module's load list declared afresh and registered alone into registries of its
// own (the module's global registries stay untouched), with the look-ups its tests share.
#include <memory>
#include <string>
#include <string_view>

#include "contracts/Contratos.h"
#include "contracts/contract.h"
#include "contracts/registry.h"

namespace zempo::test {

// The unit of the load list of that name; throws std::out_of_range for another.
const contracts::UnidadeContrato& listedUnit(std::string_view name);

struct RegisteredUnit {
    explicit RegisteredUnit(std::string_view name,
                            const contracts::LeituraConfiguracao& settings = {});

    // Registers the same declarations again into the same registries.
    void registerAgain();
    contracts::InterfaceEntry entry(const char* interface) const {
        return *interfaces.find(unit->interfaceDef(interface));
    }
    // The entry of the class, array or enumeration of that name.
    contracts::TypeEntry of(const char* name) const;
    const contracts::FieldDef& field(const char* cls, const char* name) const;

    const contracts::UnidadeContrato& listed;
    std::unique_ptr<contracts::ContractUnit> unit;
    contracts::InvokableRegistry interfaces;
    contracts::RemotableTypeRegistry types;
};

}  // namespace zempo::test
