#pragma once
// A contract unit: one name scope of remote interfaces and remotable types, declared from
// tables. The same class and type names recur in several units with different content, so every
// definition belongs to its unit and the registries bind the definitions themselves, never
// their names.
//
// Type words, as the contract tables write them: string, widestring, integer, smallint, byte,
// int64, double, boolean, variant, dateTime, decimal, "XML document", the name of a class, alias,
// array type or enumeration of the same unit, and "array of X" for an array field. An "array of
// X" field takes the unit's array type of element X when the unit declares one (its registered
// namespace then qualifies the items), otherwise an array type of its own. An array of byte is a
// byte stream.
#include <deque>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "contracts/remotable.h"

namespace zempo::contracts {

enum class Direction { In, Var, Out };

struct ParamDef {
    std::string name;
    std::string typeWord;
    TypeRef type;
    Direction direction = Direction::In;
};

struct OperationDef {
    std::string name;
    std::vector<ParamDef> params;
    std::string resultWord;  // empty: a procedure
    std::optional<TypeRef> result;
    const ParamDef* param(std::string_view name) const;
};

struct InterfaceDef {
    InterfaceDef(std::string name, std::string guid, const ContractUnit* unit)
        : name(std::move(name)), guid(std::move(guid)), unit(unit) {}
    InterfaceDef(const InterfaceDef&) = delete;
    InterfaceDef& operator=(const InterfaceDef&) = delete;
    const OperationDef* operation(std::string_view name) const;

    std::string name;
    std::string guid;  // the interface's identity
    const ContractUnit* unit;
    std::vector<OperationDef> operations;  // in declaration order
};

// Rows of the declaration tables.
struct FieldSpec {
    std::string_view name;
    std::string_view type;
    std::string_view flags = {};  // letters: "o n"
};
struct ParamSpec {
    std::string_view name;
    std::string_view type;
    Direction direction = Direction::In;
};
struct OperationSpec {
    std::string_view name;
    std::vector<ParamSpec> params;
    std::string_view result = {};  // empty: a procedure
};
// The same as a row of a static table: a large contract is declared from constant arrays fed
// to the unit by a loop, which compiles in a fraction of the time nested vectors take.
struct OperationRow {
    std::string_view name;
    std::span<const ParamSpec> params;
    std::string_view result = {};  // empty: a procedure
};

class ContractUnit {
public:
    explicit ContractUnit(std::string name);
    ContractUnit(const ContractUnit&) = delete;
    ContractUnit& operator=(const ContractUnit&) = delete;

    const std::string& name() const { return m_name; }

    // Declarations, in declaration order. A type word may name a type declared later: finish()
    // resolves them all. Each throws std::logic_error for a name already declared in the unit.
    ClassDef& addClass(std::string_view name, std::vector<FieldSpec> fields);
    ClassDef& addClassRows(std::string_view name, std::span<const FieldSpec> fields);
    ClassDef& addAlias(std::string_view name, std::string_view className);
    ArrayDef& addArray(std::string_view name, std::string_view elementType);
    EnumDef& addEnumeration(std::string_view name, std::vector<std::string> members);
    EnumDef& addEnumerationRows(std::string_view name, std::span<const std::string_view> members);
    // A text type of the contract's own name; a type word naming it is text of that XML type.
    TextDef& addTextType(std::string_view name);
    InterfaceDef& addInterface(std::string_view name, std::string_view guid,
                               std::vector<OperationSpec> operations);
    InterfaceDef& addInterfaceRows(std::string_view name, std::string_view guid,
                                   std::span<const OperationRow> operations);

    // Resolves every type word and the field indexes. Throws std::logic_error naming the first
    // word that names nothing, an alias of no class, a field twice in a class or bad flags.
    void finish();
    bool finished() const { return m_finished; }

    // Look-ups by name; the throwing forms throw std::out_of_range.
    const ClassDef* findClass(std::string_view name) const;
    const ArrayDef* findArray(std::string_view name) const;
    const EnumDef* findEnumeration(std::string_view name) const;
    const TextDef* findTextType(std::string_view name) const;
    const InterfaceDef* findInterface(std::string_view name) const;
    const ClassDef& classDef(std::string_view name) const;
    const ArrayDef& arrayDef(std::string_view name) const;
    const EnumDef& enumDef(std::string_view name) const;
    const InterfaceDef& interfaceDef(std::string_view name) const;

    // Read-only listings of the declarations, each in declaration order. arrays() holds the
    // named array types only, not those that "array of X" fields declare in place.
    const std::deque<ClassDef>& classes() const { return m_classes; }
    const std::deque<ArrayDef>& arrays() const { return m_arrays; }
    const std::deque<EnumDef>& enumerations() const { return m_enums; }
    const std::deque<TextDef>& textTypes() const { return m_texts; }
    const std::deque<InterfaceDef>& interfaces() const { return m_interfaces; }

    // The type a word names in this unit; throws std::logic_error when it names nothing.
    TypeRef resolve(std::string_view word);

private:
    void checkNew(std::string_view name) const;
    ClassDef& addFields(ClassDef& c, std::span<const FieldSpec> fields);
    OperationDef operation(const InterfaceDef& i, std::string_view name,
                           std::span<const ParamSpec> params, std::string_view result) const;
    TypeRef resolveElement(std::string_view word, std::string_view context);

    std::string m_name;
    bool m_finished = false;
    std::deque<ClassDef> m_classes;
    std::deque<ArrayDef> m_arrays;
    std::deque<ArrayDef> m_fieldArrays;  // the array types fields declare in place
    std::deque<EnumDef> m_enums;
    std::deque<TextDef> m_texts;
    std::deque<InterfaceDef> m_interfaces;
    std::vector<std::pair<ClassDef*, std::string>> m_aliasTargets;
    // Look-ups by name, so that the largest units resolve their thousands of type words without
    // walking every declaration; the keys view the names held by the definitions.
    std::unordered_map<std::string_view, ClassDef*> m_classIndex;
    std::unordered_map<std::string_view, ArrayDef*> m_arrayIndex;
    std::unordered_map<std::string_view, EnumDef*> m_enumIndex;
};

}  // namespace zempo::contracts
