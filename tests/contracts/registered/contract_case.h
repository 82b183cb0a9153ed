#pragma once
// What the service contracts of the load list register, as data: one case per contract, checked
// by the same tests (registered_contract_test.cpp). A namespace is written as its CLR name,
// "#arrays" (the serialization arrays), "#message" (the message namespace), "#cliente" (the cargo
// customer's namespace with no setting) or "" (none).
#include <cstddef>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "contracts/remotable.h"

namespace zempo::test {

// The URI of a namespace as the cases write it.
std::string caseNamespace(std::string_view key);

struct ContractCase {
    const char* name;       // of the test instance
    const char* unit;       // of the load list
    const char* interface;  // the unit's one interface

    // What the unit declares and registers in all.
    struct Totals {
        size_t operations, booleanResults, params;
        size_t classes, aliases, arrays, enumerations;
        size_t entries, classEntries, arrayEntries, enumerationEntries;
        size_t itemNames, classesWithItemNames, xmlTypes;
    };
    Totals totals;
    std::vector<std::string> operationsWithoutParameters = {};

    // The entries of each namespace: classes (each with its alias), arrays and enumerations.
    struct Namespace {
        const char* ns;
        size_t classes, arrays, enumerations;
    };
    std::vector<Namespace> namespaces = {};
    // A type and the namespace its entry has.
    std::vector<std::pair<const char*, const char*>> typeNamespaces = {};

    // The operations in declaration order; the kinds their parameters take; the booleans and
    // decimals registered as nillable (operation, parameter), no other.
    struct Operation {
        const char* name;
        size_t params;
        const char* result;
    };
    std::vector<Operation> operations = {};
    std::set<contracts::Kind> parameterKinds = {};
    std::set<std::pair<std::string, std::string>> nillableScalars = {};
    // Registered parameters as the service has them; ns nullptr for one that is not registered.
    struct Parameter {
        const char* operation;
        const char* param;
        const char* ns;
        const char* item;
        const char* flags;
    };
    std::vector<Parameter> parameters = {};
    // Parameters an operation neither declares nor registers (operation, parameter).
    std::vector<std::pair<const char*, const char*>> undeclaredParams = {};

    // The aliases registered under an XML name of their own (with their class's), the arrays
    // and enumerations registered under another XML name, and namesakes told apart by
    // namespace: a look-up of (namespace, XML name) finds that type.
    struct RenamedAlias {
        const char* alias;
        const char* cls;
        const char* xml;
    };
    std::vector<RenamedAlias> renamedAliases = {};
    struct RenamedType {
        const char* name;
        const char* xml;
        const char* ns;
    };
    std::vector<RenamedType> renamedTypes = {};
    struct Namesake {
        const char* ns;
        const char* xml;
        const char* type;
    };
    std::vector<Namesake> namesakes = {};

    // The kinds the items of array fields take; a few item names (class, field, item) and the
    // first item name of one class.
    std::set<contracts::Kind> itemKinds = {};
    struct ItemName {
        const char* cls;
        const char* field;
        const char* item;
    };
    std::vector<ItemName> itemNames = {};
    ItemName firstItemName = {};

    // The kind of a field as the service types it, the type it names ("" for a scalar) and its
    // flags.
    struct Field {
        const char* cls;
        const char* field;
        contracts::Kind kind;
        const char* type;
        const char* flags;
    };
    std::vector<Field> fieldKinds = {};

    // Names as the service spells them: parameters of an operation, parameters of some
    // operation, fields of a class, fields of some class, fields a class does not have,
    // classes, enumeration members, enumeration sizes and members at their place.
    std::vector<std::pair<const char*, const char*>> spelledParams = {};
    std::vector<const char*> spelledParamsAnywhere = {};
    std::vector<std::pair<const char*, const char*>> spelledFields = {};
    std::vector<const char*> spelledFieldsAnywhere = {};
    std::vector<std::pair<const char*, const char*>> absentFields = {};
    std::vector<const char*> spelledClasses = {};
    std::vector<std::pair<const char*, const char*>> spelledMembers = {};
    std::vector<std::pair<const char*, size_t>> enumerationSizes = {};
    struct Member {
        const char* enumeration;
        size_t at;
        const char* member;
    };
    std::vector<Member> membersAt = {};
};

const ContractCase& cargoContractCase();
const ContractCase& cteContractCase();
const ContractCase& nfeContractCase();

}  // namespace zempo::test
