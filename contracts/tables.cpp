/*
 * Turns rows of constant tables into contract types and registry entries. declareTypes adds
 * enumerations, arrays, classes and aliases to a unit; registerTypes then looks the same rows up
 * in that unit by name and binds them to XML names and namespaces, so it has to run second.
 * registerExtras adds the names and flags of operations and their parameters. Short namespace keys
 * in the rows are expanded by registrationNamespace.
 */
#include "contracts/tables.h"

#include "contracts/namespaces.h"
#include "contracts/registry.h"

namespace zempo::contracts {

namespace {

// Gives an empty view when the XML name is absent or equal to the type's own, so only a real
// difference is registered.
std::string_view externalName(std::string_view name, std::string_view xmlName) {
    return xmlName.empty() || xmlName == name ? std::string_view() : xmlName;
}

// Builds the bracketed option text: an item name "x" alone gives [ArrayItemName="x"], a namespace
// before it adds a comma between them, and neither gives an empty string without brackets.
std::string extendedInfo(const std::string& ns, std::string_view itemName) {
    std::string info;
    if (!ns.empty()) info = "Namespace=\"" + ns + "\"";
    if (!itemName.empty()) {
        if (!info.empty()) info += ", ";
        info += "ArrayItemName=\"" + std::string(itemName) + "\"";
    }
    return info.empty() ? info : "[" + info + "]";
}

}  // namespace

std::string registrationNamespace(std::string_view key, const std::string& unitNamespace) {
    // An empty key means the unit's own namespace. The "#" keys must match exactly, and any key
    // not recognised here reaches dataContractNamespace at the end.
    if (key.empty()) return unitNamespace;
    if (key == "#default") return serviceDefaultNamespace();
    if (key == "#arrays") return serializationArraysNamespace();
    if (key == "#message") return messageNamespace();
    if (key.substr(0, 4) == "urn:") return urnNamespace(key);
    return dataContractNamespace(key);
}

void declareTypes(ContractUnit& unit, std::span<const TypeRow> types,
                  std::span<const ClassRow> classes) {
    // A row without an element type is an enumeration, otherwise an array; registerTypes applies
    // the same test.
    for (const TypeRow& t : types) {
        if (t.element.empty())
            unit.addEnumerationRows(t.name, t.members);
        else
            unit.addArray(t.name, t.element);
    }
    for (const ClassRow& c : classes) {
        unit.addClassRows(c.name, c.fields);
        if (!c.alias.empty()) unit.addAlias(c.alias, c.name);
    }
}

void registerTypes(const ContractUnit& unit, RemotableTypeRegistry& registry,
                   std::span<const TypeRow> types, std::span<const ClassRow> classes,
                   std::span<const ItemNameRow> itemNames, const std::string& unitNamespace) {
    for (const TypeRow& t : types) {
        // The cast gives both branches the common base type, which the conditional operator needs.
        const TypeDef& def = t.element.empty() ? static_cast<const TypeDef&>(unit.enumDef(t.name))
                                               : unit.arrayDef(t.name);
        registry.RegisterXSInfo(def, registrationNamespace(t.ns, unitNamespace), t.name,
                                externalName(t.name, t.xmlName));
    }
    for (const ClassRow& c : classes) {
        const std::string ns = registrationNamespace(c.ns, unitNamespace);
        const ClassDef& cls = unit.classDef(c.name);
        registry.RegisterXSClass(cls, ns, c.name, externalName(c.name, c.xmlName));
        // The alias shares the class's namespace and XML name. For class A with alias B and XML
        // name "A", A registers no external name and B registers "A".
        if (!c.alias.empty())
            registry.RegisterXSClass(unit.classDef(c.alias), ns, c.alias,
                                     externalName(c.alias, c.xmlName));
        for (const ItemNameRow& i : itemNames)
            if (i.cls == c.name)
                registry.RegisterExternalPropName(cls, i.field, extendedInfo({}, i.item));
    }
}

void registerExtras(const InterfaceDef& interface, InvokableRegistry& registry,
                    std::span<const MethodRow> methods, std::span<const ParamRow> params,
                    const std::string& unitNamespace) {
    for (const MethodRow& m : methods) {
        registry.RegisterMethodInfo(interface, m.operation, "",
                                    "[ReturnName=\"" + std::string(m.returnName) + "\"]",
                                    parseFlags(m.returnFlags));
        for (const ParamRow& p : params) {
            if (p.operation != m.operation) continue;
            // An empty key here means no namespace option at all, not the unit's namespace that
            // registrationNamespace would return.
            const std::string ns =
                p.ns.empty() ? std::string() : registrationNamespace(p.ns, unitNamespace);
            registry.RegisterParamInfo(interface, p.operation, p.param, "",
                                       extendedInfo(ns, p.itemName), parseFlags(p.flags));
        }
    }
}

}  // namespace zempo::contracts
