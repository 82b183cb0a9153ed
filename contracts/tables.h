#pragma once
// Contract units declared and registered from static tables of rows: the classes with their
// fields, the array and enumeration types, the array item names and the registered extras of
// operations and parameters. One loop declares them into a unit and one registers them, so a
// unit's file holds only constant data.
//
// Namespaces in the rows are keys, resolved by registrationNamespace(): empty for the unit's
// own namespace of its types, "#default" (the WCF default service namespace), "#arrays" (the
// serialization-arrays namespace), "#message" (the message namespace), a URN as given, and
// otherwise a CLR namespace under the WCF data-contract base.
#include <span>
#include <string>
#include <string_view>

#include "contracts/contract.h"

namespace zempo::contracts {

class InvokableRegistry;
class RemotableTypeRegistry;

struct ClassRow {
    std::string_view name;
    std::string_view xmlName;
    std::string_view ns;     // namespace key
    std::string_view alias;  // empty: the class has none
    std::span<const FieldSpec> fields;
};

// An array type (element set) or an enumeration (members set).
struct TypeRow {
    std::string_view name;
    std::string_view xmlName;  // empty: its name
    std::string_view ns;       // namespace key
    std::string_view element;
    std::span<const std::string_view> members;
};

struct ItemNameRow {
    std::string_view cls;
    std::string_view field;
    std::string_view item;
};

struct MethodRow {
    std::string_view operation;
    std::string_view returnName;
    std::string_view returnFlags;  // letters
};

// One parameter registration; the return element is registered under its return name.
struct ParamRow {
    std::string_view operation;
    std::string_view param;
    std::string_view ns;  // namespace key; empty: none registered
    std::string_view itemName;
    std::string_view flags;  // letters
};

std::string registrationNamespace(std::string_view key, const std::string& unitNamespace);

// Declares the array and enumeration types and then the classes, each followed by its alias.
void declareTypes(ContractUnit& unit, std::span<const TypeRow> types,
                  std::span<const ClassRow> classes);

// Registers the types of declareTypes in one pass: the array and enumeration types in their
// order, then each class, its alias and the item names of its array fields. A class or type is
// registered under its name, with its XML name as external name where the two differ.
void registerTypes(const ContractUnit& unit, RemotableTypeRegistry& registry,
                   std::span<const TypeRow> types, std::span<const ClassRow> classes,
                   std::span<const ItemNameRow> itemNames, const std::string& unitNamespace);

// For each method row in order, RegisterMethodInfo (no external name) and then the rows of its
// parameters in their order.
void registerExtras(const InterfaceDef& interface, InvokableRegistry& registry,
                    std::span<const MethodRow> methods, std::span<const ParamRow> params,
                    const std::string& unitNamespace);

}  // namespace zempo::contracts
