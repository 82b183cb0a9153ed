// Each service contract's unit registered alone into registries of its own: what it declares
// and registers, per namespace and per operation, its external and item names, the namesakes it
// tells apart by namespace, the kinds of its fields, the names as the service spells them and
// registration run again; the contracts differ in their data only (contract_case.h).
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <set>

#include "contracts/Contratos.h"
#include "contracts/WSCargas.h"
#include "contracts/contract.h"
#include "contracts/namespaces.h"
#include "contracts/registry.h"
#include "tests/contracts/registered/contract_case.h"
#include "tests/contracts/support/fixture.h"
#include "tests/contracts/support/registered_unit.h"

namespace zempo::test {

using namespace contracts;

std::string caseNamespace(std::string_view key) {
    if (key == "#arrays") return serializationArraysNamespace();
    if (key == "#message") return messageNamespace();
    if (key == "#cliente") return ws_cargas::NamespaceClienteCargas({});
    if (key.empty()) return std::string();
    return dataContractNamespace(key);
}

namespace {

class RegisteredContract : public ::testing::TestWithParam<const ContractCase*> {
protected:
    const ContractCase& k = *GetParam();
    RegisteredUnit c{k.unit};
    const InterfaceDef& interfaceDef() const { return c.unit->interfaceDef(k.interface); }
};

TEST_P(RegisteredContract, TheUnitAloneRegistersTheWholeContract) {
    const ContractCase::Totals& want = k.totals;
    const InterfaceDef& i = interfaceDef();
    ASSERT_EQ(c.unit->interfaces().size(), 1u);
    EXPECT_EQ(i.operations.size(), want.operations);
    size_t booleans = 0;
    std::vector<std::string> withoutParameters;
    for (const OperationDef& o : i.operations) {
        if (o.resultWord == "RetornoOfboolean2") ++booleans;
        if (o.params.empty()) withoutParameters.push_back(o.name);
    }
    EXPECT_EQ(booleans, want.booleanResults);
    EXPECT_EQ(withoutParameters, k.operationsWithoutParameters);

    const InterfaceEntry e = c.entry(k.interface);
    EXPECT_EQ(c.interfaces.size(), 1u);
    EXPECT_EQ(e.methods.size(), want.operations);
    size_t params = 0;
    for (const MethodInfo& m : e.methods) params += m.params.size();
    EXPECT_EQ(params, want.params);

    size_t classes = 0, aliases = 0;
    for (const ClassDef& cls : c.unit->classes()) (cls.isAlias() ? aliases : classes)++;
    EXPECT_EQ(classes, want.classes);
    EXPECT_EQ(aliases, want.aliases);
    EXPECT_EQ(c.unit->arrays().size(), want.arrays);
    EXPECT_EQ(c.unit->enumerations().size(), want.enumerations);

    const std::vector<TypeEntry> entries = c.types.entries();
    EXPECT_EQ(entries.size(), want.entries);
    std::map<TypeDef::Category, size_t> byCategory;
    size_t itemNames = 0, withItemNames = 0;
    std::set<std::pair<std::string, std::string>> pairs;
    for (const TypeEntry& t : entries) {
        ++byCategory[t.type->category];
        itemNames += t.propNames.size();
        if (!t.propNames.empty()) ++withItemNames;
        pairs.emplace(t.ns, t.xmlName());
    }
    EXPECT_EQ(byCategory[TypeDef::Category::Class], want.classEntries);
    EXPECT_EQ(byCategory[TypeDef::Category::Array], want.arrayEntries);
    EXPECT_EQ(byCategory[TypeDef::Category::Enumeration], want.enumerationEntries);
    EXPECT_EQ(itemNames, want.itemNames);
    EXPECT_EQ(withItemNames, want.classesWithItemNames);
    EXPECT_EQ(pairs.size(), want.xmlTypes);
    // Every declaration has its entry.
    for (const ClassDef& cls : c.unit->classes()) EXPECT_TRUE(c.types.entryOf(cls)) << cls.name;
    for (const ArrayDef& a : c.unit->arrays()) EXPECT_TRUE(c.types.entryOf(a)) << a.name;
    for (const EnumDef& en : c.unit->enumerations()) EXPECT_TRUE(c.types.entryOf(en)) << en.name;
}

// What the unit registers in each of its namespaces: classes with their aliases (two entries
// each), arrays and enumerations; the interface's own namespace holds no type, and the arrays
// of the message namespace hold bytes.
TEST_P(RegisteredContract, EntriesPerNamespace) {
    std::map<std::string, std::array<size_t, 3>> got;
    for (const TypeEntry& t : c.types.entries()) {
        std::array<size_t, 3>& n = got[t.ns];
        if (t.type->category == TypeDef::Category::Class) ++n[0];
        if (t.type->category == TypeDef::Category::Array) ++n[1];
        if (t.type->category == TypeDef::Category::Enumeration) ++n[2];
    }
    EXPECT_EQ(got.size(), k.namespaces.size());
    EXPECT_FALSE(got.count(serviceDefaultNamespace()));
    for (const ContractCase::Namespace& r : k.namespaces) {
        SCOPED_TRACE(r.ns);
        const std::array<size_t, 3> want = {2 * r.classes, r.arrays, r.enumerations};
        EXPECT_EQ(got[caseNamespace(r.ns)], want);
    }
    for (const auto& [type, ns] : k.typeNamespaces)
        EXPECT_EQ(c.of(type).ns, caseNamespace(ns)) << type;
    for (const ArrayDef& a : c.unit->arrays()) {
        if (c.types.entryOf(a)->ns == messageNamespace()) {
            EXPECT_EQ(a.element.kind, Kind::Byte) << a.name;
        }
    }
}

// Every operation in declaration order with its parameters and result, its SOAP action and its
// method entry; the parameter entries follow the contracts' uniform rule, checked against the
// registered types the parameters name; then the registrations as the service gives them.
TEST_P(RegisteredContract, EveryOperationAndItsRegisteredParameters) {
    const InterfaceDef& i = interfaceDef();
    const InterfaceEntry e = c.entry(k.interface);
    const std::string action = std::string("http://tempuri.org/") + k.interface + "/";
    EXPECT_EQ(e.ns, "http://tempuri.org/");
    EXPECT_EQ(e.encoding, "utf-8");
    EXPECT_TRUE(e.document);
    EXPECT_EQ(e.documentation, "");
    EXPECT_EQ(e.externalName, "");
    EXPECT_EQ(e.soapActionPattern, action + "%operationName%");
    ASSERT_EQ(i.operations.size(), k.operations.size());
    ASSERT_EQ(e.methods.size(), k.operations.size());
    const std::string ws = dataContractNamespace("SGT.WebService");
    for (size_t n = 0; n < k.operations.size(); ++n) {
        const ContractCase::Operation& want = k.operations[n];
        const OperationDef& o = i.operations[n];
        const MethodInfo& m = e.methods[n];
        SCOPED_TRACE(want.name);
        EXPECT_EQ(o.name, want.name);
        EXPECT_EQ(o.params.size(), want.params);
        EXPECT_EQ(o.resultWord, want.result);
        EXPECT_EQ(e.soapAction(o.name), action + o.name);
        EXPECT_EQ(m.name, o.name);
        EXPECT_EQ(m.externalName, "");
        EXPECT_EQ(m.returnName, o.name + "Result");
        EXPECT_EQ(flagLetters(m.returnFlags), "o n");

        std::vector<ParamInfo> expected;
        for (const ParamDef& p : o.params) {
            EXPECT_EQ(p.direction, Direction::In) << p.name;
            EXPECT_TRUE(k.parameterKinds.count(p.type.kind))
                << "a parameter of another kind: " << p.name;
            ParamInfo info;
            info.name = p.name;
            switch (p.type.kind) {
                case Kind::Object:
                    info.ns = c.types.classEntry(*p.type.cls)->ns;
                    info.flags = flag::nillable;
                    break;
                case Kind::Array: {
                    info.ns = c.types.entryOf(*p.type.array)->ns;
                    const TypeRef& el = p.type.array->element;
                    info.itemName = el.kind == Kind::String ? "string"
                                    : el.kind == Kind::Integer
                                        ? "int"
                                        : c.types.classEntry(*el.cls)->xmlName();
                    info.flags = flag::nillable;
                    break;
                }
                case Kind::ByteStream:
                    info.ns = c.types.entryOf(*p.type.array)->ns;
                    break;
                case Kind::String:
                case Kind::DateTime:
                    info.flags = flag::nillable;
                    break;
                case Kind::Enumeration:
                    info.ns = c.types.entryOf(*p.type.enumeration)->ns;
                    break;
                default:
                    if (k.nillableScalars.count({o.name, p.name})) info.flags = flag::nillable;
                    break;
            }
            if (!info.ns.empty() || info.flags) expected.push_back(info);
        }
        expected.push_back(ParamInfo{m.returnName, "", ws, "", flag::nillable});
        ASSERT_EQ(m.params.size(), expected.size());
        for (size_t p = 0; p < expected.size(); ++p) {
            SCOPED_TRACE(expected[p].name);
            EXPECT_EQ(m.params[p].name, expected[p].name);
            EXPECT_EQ(m.params[p].externalName, "");
            EXPECT_EQ(m.params[p].ns, expected[p].ns);
            EXPECT_EQ(m.params[p].itemName, expected[p].itemName);
            EXPECT_EQ(flagLetters(m.params[p].flags), flagLetters(expected[p].flags));
        }
    }
    for (const auto& [op, param] : k.nillableScalars) EXPECT_TRUE(e.param(op, param)) << op;

    for (const ContractCase::Parameter& p : k.parameters) {
        SCOPED_TRACE(std::string(p.operation) + " " + p.param);
        ASSERT_TRUE(i.operation(p.operation));
        ASSERT_TRUE(i.operation(p.operation)->param(p.param) ||
                    std::string(p.param) == std::string(p.operation) + "Result");
        const ParamInfo* got = e.param(p.operation, p.param);
        if (!p.ns) {
            EXPECT_FALSE(got);
            continue;
        }
        ASSERT_TRUE(got);
        EXPECT_EQ(got->ns, caseNamespace(p.ns));
        EXPECT_EQ(got->itemName, p.item);
        EXPECT_EQ(flagLetters(got->flags), p.flags);
    }
    for (const auto& [op, param] : k.undeclaredParams) {
        ASSERT_TRUE(i.operation(op)) << op;
        EXPECT_FALSE(i.operation(op)->param(param)) << op << " " << param;
        EXPECT_FALSE(e.param(op, param)) << op << " " << param;
    }
}

// Class and alias registered under their names, one XML type in one namespace: the numbered
// class with its XML name as external name, the alias with it only where its name differs; an
// array or enumeration registered under its name, with an external name only where it has
// another XML name.
TEST_P(RegisteredContract, ExternalNamesOfAliasesArraysAndEnumerations) {
    std::set<std::string> renamedAliases;
    for (const ContractCase::RenamedAlias& a : k.renamedAliases) {
        SCOPED_TRACE(a.alias);
        renamedAliases.insert(a.alias);
        const ClassDef& alias = c.unit->classDef(a.alias);
        ASSERT_TRUE(alias.isAlias());
        EXPECT_EQ(alias.base->name, a.cls);
        const TypeEntry ea = c.of(a.alias), ec = c.of(a.cls);
        EXPECT_EQ(ea.registeredName, a.alias);
        EXPECT_EQ(ea.externalName, a.xml);
        EXPECT_EQ(ec.registeredName, a.cls);
        EXPECT_EQ(ec.externalName, a.xml);
        EXPECT_EQ(ea.ns, ec.ns);
    }
    // Every other alias bears its XML name and registers no external name.
    size_t plain = 0;
    for (const ClassDef& cls : c.unit->classes()) {
        if (!cls.isAlias() || renamedAliases.count(cls.name)) continue;
        ++plain;
        const TypeEntry ea = *c.types.entryOf(cls);
        const TypeEntry ec = *c.types.entryOf(*cls.base);
        EXPECT_EQ(ea.registeredName, cls.name);
        EXPECT_EQ(ea.externalName, "") << cls.name;
        EXPECT_EQ(ea.xmlName(), ec.xmlName()) << cls.name;
        EXPECT_EQ(ec.registeredName, cls.base->name) << cls.name;
        EXPECT_EQ(ec.externalName, cls.name) << cls.name;
        EXPECT_EQ(ea.ns, ec.ns) << cls.name;
    }
    EXPECT_EQ(plain, k.totals.aliases - k.renamedAliases.size());

    std::set<std::string> renamedTypes;
    for (const ContractCase::RenamedType& t : k.renamedTypes) {
        SCOPED_TRACE(t.name);
        renamedTypes.insert(t.name);
        const TypeEntry e = c.of(t.name);
        EXPECT_EQ(e.registeredName, t.name);
        EXPECT_EQ(e.externalName, t.xml);
        EXPECT_EQ(e.ns, caseNamespace(t.ns));
    }
    for (const TypeEntry& e : c.types.entries()) {
        if (e.type->category == TypeDef::Category::Class) continue;
        EXPECT_EQ(e.registeredName, e.type->name);
        if (!renamedTypes.count(e.type->name)) {
            EXPECT_EQ(e.externalName, "") << e.type->name;
        }
    }
}

// Namesakes of the unit told apart by namespace: a look-up by namespace and XML name yields the
// type of that namespace, a class before its alias.
TEST_P(RegisteredContract, NamesakesAreToldApartByNamespace) {
    for (const ContractCase::Namesake& r : k.namesakes) {
        SCOPED_TRACE(std::string(r.ns) + " " + r.xml);
        const std::optional<TypeEntry> found = c.types.find(caseNamespace(r.ns), r.xml);
        ASSERT_TRUE(found);
        EXPECT_EQ(found->type->name, r.type);
        EXPECT_EQ(found->type->unit, c.unit.get());
    }
}

// Inside the unit only a class and its alias share a namespace and an XML name, the class
// first, so that a look-up finds the class.
TEST_P(RegisteredContract, OnlyAClassAndItsAliasShareAnXmlType) {
    std::map<std::pair<std::string, std::string>, std::vector<const TypeDef*>> byPair;
    for (const TypeEntry& t : c.types.entries()) byPair[{t.ns, t.xmlName()}].push_back(t.type);
    for (const auto& [pair, defs] : byPair) {
        SCOPED_TRACE(pair.first + " " + pair.second);
        if (defs.size() == 1) {
            EXPECT_NE(defs[0]->category, TypeDef::Category::Class);
            continue;
        }
        ASSERT_EQ(defs.size(), 2u);
        const auto* cls = dynamic_cast<const ClassDef*>(defs[0]);
        const auto* alias = dynamic_cast<const ClassDef*>(defs[1]);
        ASSERT_TRUE(cls && alias);
        EXPECT_FALSE(cls->isAlias());
        EXPECT_EQ(alias->base, cls);
        EXPECT_EQ(c.types.find(pair.first, pair.second)->type, cls);
    }
}

// Every array field of every class has its item name, the XML name of its element type, and
// nothing else is registered as a property name; every class is registered right before its
// alias.
TEST_P(RegisteredContract, ArrayItemNames) {
    size_t count = 0;
    std::set<std::string> classes;
    for (const ClassDef& cls : c.unit->classes()) {
        const TypeEntry e = *c.types.entryOf(cls);
        if (cls.isAlias()) {
            EXPECT_TRUE(e.propNames.empty()) << cls.name;
            continue;
        }
        size_t arrays = 0;
        for (const FieldDef& f : cls.fields()) {
            if (f.type.kind != Kind::Array) continue;
            ++arrays;
            const TypeRef& el = f.type.array->element;
            EXPECT_TRUE(k.itemKinds.count(el.kind)) << cls.name << "." << f.name;
            std::string item;
            switch (el.kind) {
                case Kind::Object:
                    item = c.types.classEntry(*el.cls)->xmlName();
                    break;
                case Kind::Enumeration:
                    item = c.types.entryOf(*el.enumeration)->xmlName();
                    break;
                case Kind::String:
                    item = "string";
                    break;
                case Kind::Integer:
                    item = "int";
                    break;
                case Kind::Variant:
                    item = "anyType";
                    break;
                default:
                    ADD_FAILURE() << cls.name << "." << f.name;
            }
            EXPECT_EQ(e.arrayItemName(f.name), item) << cls.name << "." << f.name;
            // The items travel in the namespace of the unit's named array of their type.
            EXPECT_FALSE(f.type.array->name.empty()) << cls.name << "." << f.name;
            ++count;
            classes.insert(cls.name);
        }
        EXPECT_EQ(e.propNames.size(), arrays) << cls.name;
    }
    EXPECT_EQ(count, k.totals.itemNames);
    EXPECT_EQ(classes.size(), k.totals.classesWithItemNames);
    for (const ContractCase::ItemName& r : k.itemNames)
        EXPECT_EQ(c.of(r.cls).arrayItemName(r.field), r.item) << r.cls << "." << r.field;
    const ContractCase::ItemName& first = k.firstItemName;
    EXPECT_EQ(c.of(first.cls).propNames.front(),
              (std::pair<std::string, std::string>{
                  first.field, std::string("[ArrayItemName=\"") + first.item + "\"]"}));
    const std::vector<TypeEntry> entries = c.types.entries();
    for (size_t n = 0; n < entries.size(); ++n) {
        const auto* cls = dynamic_cast<const ClassDef*>(entries[n].type);
        if (!cls || cls->isAlias()) continue;
        ASSERT_LT(n + 1, entries.size()) << cls->name;
        const auto* alias = dynamic_cast<const ClassDef*>(entries[n + 1].type);
        EXPECT_TRUE(alias && alias->base == cls) << cls->name;
    }
}

// The kind of a field as the service types it, the class, enumeration or array element it
// names and its flags.
TEST_P(RegisteredContract, FieldsKeepTheirOwnTypes) {
    for (const ContractCase::Field& r : k.fieldKinds) {
        SCOPED_TRACE(std::string(r.cls) + "." + r.field);
        const FieldDef& f = c.field(r.cls, r.field);
        EXPECT_EQ(f.type.kind, r.kind);
        EXPECT_EQ(flagLetters(f.flags), r.flags);
        const TypeRef& t = f.type.kind == Kind::Array ? f.type.array->element : f.type;
        const std::string named = t.cls           ? t.cls->name
                                  : t.enumeration ? t.enumeration->name
                                                  : std::string();
        EXPECT_EQ(named, r.type);
    }
}

// Registered again into the same registries, and through the module's load list after release,
// the unit leaves the same entries; declarations built afresh register the same.
TEST_P(RegisteredContract, ASecondRegistrationAddsNothing) {
    const std::string first = registryListing(c.interfaces, c.types);
    c.registerAgain();
    EXPECT_EQ(registryListing(c.interfaces, c.types), first);
    EXPECT_EQ(c.types.size(), k.totals.entries);
    EXPECT_EQ(c.interfaces.size(), 1u);

    const RegisteredUnit other(k.unit);
    EXPECT_EQ(registryListing(other.interfaces, other.types), first);

    RegistraContratos();
    const std::string module = registryListing(InvRegistry(), RemTypeRegistry());
    EXPECT_TRUE(InvRegistry().find(UnidadeContratos(k.unit).interfaceDef(k.interface)));
    LiberaContratos();
    RegistraContratos();
    EXPECT_EQ(registryListing(InvRegistry(), RemTypeRegistry()), module);
    LiberaContratos();
}

// Names as the service spells them: operations' parameters, fields, classes and members.
TEST_P(RegisteredContract, NamesAsSpelt) {
    const InterfaceDef& i = interfaceDef();
    for (const auto& [op, param] : k.spelledParams) {
        const OperationDef* o = i.operation(op);
        ASSERT_TRUE(o) << op;
        EXPECT_TRUE(o->param(param)) << op << " " << param;
    }
    for (const char* param : k.spelledParamsAnywhere) {
        bool found = false;
        for (const OperationDef& o : i.operations) found = found || o.param(param);
        EXPECT_TRUE(found) << param;
    }
    for (const auto& [cls, field] : k.spelledFields)
        EXPECT_GE(c.unit->classDef(cls).indexOf(field), 0) << cls << "." << field;
    for (const char* word : k.spelledFieldsAnywhere) {
        bool found = false;
        for (const ClassDef& cls : c.unit->classes()) found = found || cls.indexOf(word) >= 0;
        EXPECT_TRUE(found) << word;
    }
    for (const auto& [cls, field] : k.absentFields)
        EXPECT_LT(c.unit->classDef(cls).indexOf(field), 0) << cls << "." << field;
    for (const char* cls : k.spelledClasses) EXPECT_TRUE(c.unit->findClass(cls)) << cls;
    for (const auto& [enumeration, member] : k.spelledMembers)
        EXPECT_TRUE(c.unit->enumDef(enumeration).has(member)) << enumeration << " " << member;
    for (const auto& [enumeration, size] : k.enumerationSizes)
        EXPECT_EQ(c.unit->enumDef(enumeration).members.size(), size) << enumeration;
    for (const ContractCase::Member& m : k.membersAt) {
        const EnumDef& en = c.unit->enumDef(m.enumeration);
        ASSERT_LT(m.at, en.members.size()) << m.enumeration;
        EXPECT_EQ(en.members[m.at], m.member) << m.enumeration;
    }
}

INSTANTIATE_TEST_SUITE_P(Contracts, RegisteredContract,
                         ::testing::Values(&cargoContractCase(), &cteContractCase(),
                                           &nfeContractCase()),
                         [](const ::testing::TestParamInfo<const ContractCase*>& info) {
                             return std::string(info.param->name);
                         });

}  // namespace
}  // namespace zempo::test
