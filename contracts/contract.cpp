/*
 * Builds a contract unit in two phases and looks up its definitions. The add methods record
 * classes, arrays, enumerations, text types and interfaces with their types still as words;
 * finish() then links aliases, resolves the words to TypeRefs and checks the fields. Until
 * finish() has run, the types in the definitions are unset, and after it nothing more can be
 * added. A TypeRef points at definitions inside the unit, so the unit must outlive whatever uses
 * them. The find methods give null for an unknown name, while classDef and its siblings throw.
 */
#include "contracts/contract.h"

#include <stdexcept>

namespace zempo::contracts {

namespace {

struct ScalarWord {
    std::string_view word;
    Kind kind;
};
// Words are matched exactly, case included, and before declared names, so a type declared as
// "string" could not be reached by that word. string and widestring share one kind.
constexpr ScalarWord kScalarWords[] = {
    {"string", Kind::String},     {"widestring", Kind::String}, {"integer", Kind::Integer},
    {"smallint", Kind::SmallInt}, {"byte", Kind::Byte},         {"int64", Kind::Int64},
    {"double", Kind::Double},     {"boolean", Kind::Boolean},   {"variant", Kind::Variant},
    {"dateTime", Kind::DateTime}, {"decimal", Kind::Decimal},   {"XML document", Kind::XmlDocument},
};

constexpr std::string_view kArrayOf = "array of ";

template <class Def>
Def* findIn(std::deque<Def>& defs, std::string_view name) {
    for (Def& d : defs)
        if (d.name == name) return &d;
    return nullptr;
}

template <class Def>
const Def* findIn(const std::deque<Def>& defs, std::string_view name) {
    for (const Def& d : defs)
        if (d.name == name) return &d;
    return nullptr;
}

// Turns a find result into a reference; when it is null, the error names the sort of definition,
// the name sought and the unit.
template <class Def>
const Def& need(const Def* def, std::string_view what, std::string_view name,
                const std::string& unit) {
    if (!def)
        throw std::out_of_range(std::string(what) + " " + std::string(name) +
                                " não declarado na unidade " + unit);
    return *def;
}

// Needs a.element already resolved, since the element decides the kind: an array of byte becomes a
// ByteStream, any other an Array.
TypeRef arrayRef(const ArrayDef& a) {
    TypeRef t;
    t.kind = a.element.kind == Kind::Byte ? Kind::ByteStream : Kind::Array;
    t.array = &a;
    return t;
}

}  // namespace

const ParamDef* OperationDef::param(std::string_view name) const {
    for (const ParamDef& p : params)
        if (p.name == name) return &p;
    return nullptr;
}

const OperationDef* InterfaceDef::operation(std::string_view name) const {
    for (const OperationDef& o : operations)
        if (o.name == name) return &o;
    return nullptr;
}

ContractUnit::ContractUnit(std::string name) : m_name(std::move(name)) {}

// One set of names covers all five sorts of declaration, so a class and an array cannot share a
// name. The add methods call it before they store anything, so a refused name leaves the unit
// unchanged.
void ContractUnit::checkNew(std::string_view name) const {
    if (m_finished)
        throw std::logic_error("A unidade " + m_name + " já foi concluída: " + std::string(name));
    if (findClass(name) || findArray(name) || findEnumeration(name) || findTextType(name) ||
        findInterface(name))
        throw std::logic_error("Nome declarado duas vezes na unidade " + m_name + ": " +
                               std::string(name));
}

ClassDef& ContractUnit::addClass(std::string_view name, std::vector<FieldSpec> fields) {
    return addClassRows(name, fields);
}

ClassDef& ContractUnit::addClassRows(std::string_view name, std::span<const FieldSpec> fields) {
    checkNew(name);
    ClassDef& c = m_classes.emplace_back(std::string(name), this);
    // The index and the alias list keep addresses of elements, so m_classes must be a container
    // whose elements stay in place as it grows.
    m_classIndex.emplace(c.name, &c);
    return addFields(c, fields);
}

ClassDef& ContractUnit::addFields(ClassDef& c, std::span<const FieldSpec> fields) {
    c.ownFields.reserve(fields.size());
    for (const FieldSpec& f : fields) {
        FieldDef def;
        def.name = f.name;
        def.typeWord = f.type;
        try {
            def.flags = parseFlags(f.flags);
        } catch (const std::invalid_argument& e) {
            throw std::logic_error(c.name + "." + def.name + ": " + e.what());
        }
        c.ownFields.push_back(std::move(def));
    }
    return c;
}

ClassDef& ContractUnit::addAlias(std::string_view name, std::string_view className) {
    checkNew(name);
    ClassDef& c = m_classes.emplace_back(std::string(name), this);
    m_classIndex.emplace(c.name, &c);
    // Only the target's name is kept, so the class may be declared later or be an alias itself;
    // finish() turns the name into a pointer.
    m_aliasTargets.emplace_back(&c, std::string(className));
    return c;
}

ArrayDef& ContractUnit::addArray(std::string_view name, std::string_view elementType) {
    checkNew(name);
    ArrayDef& a = m_arrays.emplace_back(std::string(name), this, std::string(elementType));
    m_arrayIndex.emplace(a.name, &a);
    return a;
}

EnumDef& ContractUnit::addEnumeration(std::string_view name, std::vector<std::string> members) {
    checkNew(name);
    EnumDef& e = m_enums.emplace_back(std::string(name), this, std::move(members));
    m_enumIndex.emplace(e.name, &e);
    return e;
}

EnumDef& ContractUnit::addEnumerationRows(std::string_view name,
                                          std::span<const std::string_view> members) {
    return addEnumeration(name, std::vector<std::string>(members.begin(), members.end()));
}

TextDef& ContractUnit::addTextType(std::string_view name) {
    checkNew(name);
    return m_texts.emplace_back(std::string(name), this);
}

OperationDef ContractUnit::operation(const InterfaceDef& i, std::string_view name,
                                     std::span<const ParamSpec> params,
                                     std::string_view result) const {
    // Sees just the operations already stored, so the callers have to push each one before
    // building the next.
    if (i.operation(name))
        throw std::logic_error(i.name + ": operação declarada duas vezes: " + std::string(name));
    OperationDef op;
    op.name = name;
    op.resultWord = result;
    op.params.reserve(params.size());
    for (const ParamSpec& p : params)
        op.params.push_back(ParamDef{std::string(p.name), std::string(p.type), {}, p.direction});
    return op;
}

InterfaceDef& ContractUnit::addInterface(std::string_view name, std::string_view guid,
                                         std::vector<OperationSpec> operations) {
    checkNew(name);
    InterfaceDef& i = m_interfaces.emplace_back(std::string(name), std::string(guid), this);
    for (const OperationSpec& o : operations)
        i.operations.push_back(operation(i, o.name, o.params, o.result));
    return i;
}

InterfaceDef& ContractUnit::addInterfaceRows(std::string_view name, std::string_view guid,
                                             std::span<const OperationRow> operations) {
    checkNew(name);
    InterfaceDef& i = m_interfaces.emplace_back(std::string(name), std::string(guid), this);
    i.operations.reserve(operations.size());
    for (const OperationRow& o : operations)
        i.operations.push_back(operation(i, o.name, o.params, o.result));
    return i;
}

// Resolves a single word in fixed order: scalars, classes, enumerations, text types, arrays. The
// context goes into the error text, and the value "element" also forbids arrays, so arrays do not
// nest.
TypeRef ContractUnit::resolveElement(std::string_view word, std::string_view context) {
    for (const ScalarWord& s : kScalarWords)
        if (s.word == word) return TypeRef{s.kind};
    if (const ClassDef* c = findClass(word)) return TypeRef{Kind::Object, c};
    if (const EnumDef* e = findEnumeration(word)) return TypeRef{Kind::Enumeration, nullptr, e};
    // A text type has the kind String; only the pointer to its definition sets it apart from a
    // plain string.
    if (const TextDef* t = findTextType(word))
        return TypeRef{Kind::String, nullptr, nullptr, nullptr, t};
    if (const ArrayDef* a = findArray(word)) {
        if (context == "element")
            throw std::logic_error(m_name + ": um array não guarda arrays: " + std::string(word));
        return arrayRef(*a);
    }
    throw std::logic_error(m_name + ": tipo desconhecido em " + std::string(context) + ": " +
                           std::string(word));
}

TypeRef ContractUnit::resolve(std::string_view word) {
    if (word.substr(0, kArrayOf.size()) != kArrayOf) return resolveElement(word, word);
    const std::string_view element = word.substr(kArrayOf.size());
    const TypeRef item = resolveElement(element, "element");
    // Prefers the first named array with a matching element. With CepStructArray declared, "array
    // of CepStruct" leaves "CepStruct" after nine characters; its kind and class match, so the
    // result refers to CepStructArray.
    for (const ArrayDef& a : m_arrays) {
        const TypeRef& e = a.element;
        if (e.kind == item.kind && e.cls == item.cls && e.enumeration == item.enumeration)
            return arrayRef(a);
    }
    // Without a named match, a nameless array is made once per element word and shared by later
    // uses. It is not entered in the index, so findArray does not give it.
    for (const ArrayDef& a : m_fieldArrays)
        if (a.elementWord == element) return arrayRef(a);
    ArrayDef& a = m_fieldArrays.emplace_back(std::string(), this, std::string(element));
    a.element = item;
    return arrayRef(a);
}

void ContractUnit::finish() {
    if (m_finished) return;
    // Aliases are linked first. The target is sought in the class index, so the name of an array
    // or enumeration is refused, as is the alias's own.
    for (auto& [alias, target] : m_aliasTargets) {
        const auto found = m_classIndex.find(target);
        ClassDef* base = found == m_classIndex.end() ? nullptr : found->second;
        if (!base || base == alias)
            throw std::logic_error(m_name + ": o alias " + alias->name + " não tem classe " +
                                   target);
        alias->base = base;
    }
    for (ClassDef& c : m_classes)
        for (const ClassDef* b = c.base; b; b = b->base)
            if (b == &c) throw std::logic_error(m_name + ": alias circular " + c.name);
    // Named array types first, so that "array of X" fields find them.
    for (ArrayDef& a : m_arrays) a.element = resolveElement(a.elementWord, "element");
    for (ClassDef& c : m_classes) {
        for (size_t i = 0; i < c.ownFields.size(); ++i) {
            FieldDef& f = c.ownFields[i];
            f.type = resolve(f.typeWord);
            // emplace reports false when the name is already taken. Only the class's own fields
            // are compared, not those of a base.
            if (!c.index.emplace(f.name, static_cast<int>(i)).second)
                throw std::logic_error(m_name + ": campo duplicado " + c.name + "." + f.name);
            // Enumerations and byte streams count as scalar here, so an "array of byte" field may
            // be an attribute, yet it fails the unbounded test below, which wants the kind Array.
            const bool scalar = f.type.kind != Kind::Object && f.type.kind != Kind::Array &&
                                f.type.kind != Kind::XmlDocument;
            if ((f.flags & (flag::attribute | flag::text)) && !scalar)
                throw std::logic_error(m_name + ": " + c.name + "." + f.name +
                                       " não pode ser atributo nem texto");
            if ((f.flags & flag::unbounded) && f.type.kind != Kind::Array)
                throw std::logic_error(m_name + ": " + c.name + "." + f.name + " não é um array");
        }
    }
    for (InterfaceDef& i : m_interfaces) {
        for (OperationDef& o : i.operations) {
            for (ParamDef& p : o.params) p.type = resolve(p.typeWord);
            // An empty result word marks an operation that returns nothing; its result keeps the
            // default TypeRef.
            if (!o.resultWord.empty()) o.result = resolve(o.resultWord);
        }
    }
    // Set last, so a unit whose checks threw does not count as finished.
    m_finished = true;
}

const ClassDef* ContractUnit::findClass(std::string_view name) const {
    // Aliases are entered in this index too, so they are found like classes.
    const auto found = m_classIndex.find(name);
    return found == m_classIndex.end() ? nullptr : found->second;
}
const ArrayDef* ContractUnit::findArray(std::string_view name) const {
    const auto found = m_arrayIndex.find(name);
    return found == m_arrayIndex.end() ? nullptr : found->second;
}
const EnumDef* ContractUnit::findEnumeration(std::string_view name) const {
    const auto found = m_enumIndex.find(name);
    return found == m_enumIndex.end() ? nullptr : found->second;
}
const TextDef* ContractUnit::findTextType(std::string_view name) const {
    // Text types, like interfaces, have no index and are scanned in declaration order, so a lookup
    // costs more as their number grows.
    return findIn(m_texts, name);
}
const InterfaceDef* ContractUnit::findInterface(std::string_view name) const {
    return findIn(m_interfaces, name);
}
const ClassDef& ContractUnit::classDef(std::string_view name) const {
    return need(findClass(name), "Classe", name, m_name);
}
const ArrayDef& ContractUnit::arrayDef(std::string_view name) const {
    return need(findArray(name), "Array", name, m_name);
}
const EnumDef& ContractUnit::enumDef(std::string_view name) const {
    return need(findEnumeration(name), "Enumeração", name, m_name);
}
const InterfaceDef& ContractUnit::interfaceDef(std::string_view name) const {
    return need(findInterface(name), "Interface", name, m_name);
}

}  // namespace zempo::contracts
