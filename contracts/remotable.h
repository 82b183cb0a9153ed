#pragma once
// The remotable types of the SOAP contracts, as data: each contract unit declares its classes,
// aliases, array types and enumerations in tables (see contract.h), and one generic instance
// type, TRemotable, holds an object of any of those classes. The serialiser writes and reads
// instances as the registries bind the types (serializer.h).
//
// An instance behaves as the contracts' type classes do:
// - every field starts at its initial value and every optional element's specified flag false;
// - the setter of an optional element assigns and raises the flag, and nothing lowers it again;
//   the flag, not the value, decides whether the element is written (the stored-test);
// - text is copied, an array is shared by reference, an object (a type object, a date-time or
//   decimal holder) is taken over and owned from then on: unique_ptr keeps one object out of two
//   holders;
// - destroying an instance first releases every item of its object arrays and empties those
//   arrays, then its single objects, gives up its XML document references, in field order;
//   destroying the root of a tree destroys the whole tree, every object once.
#include <cstdint>
#include <map>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace zempo::contracts {

// ---- element flags: how an element shows in the XML

using ElementFlags = unsigned;
namespace flag {
inline constexpr ElementFlags optional = 0x1;     // o: written only when its stored-test is true
inline constexpr ElementFlags unbounded = 0x2;    // u: an array as a run of elements, no wrapper
inline constexpr ElementFlags nillable = 0x4;     // n: a missing object as xsi:nil="true"
inline constexpr ElementFlags unqualified = 0x8;  // q: the element name without a namespace
inline constexpr ElementFlags attribute = 0x10;   // a: an attribute of the enclosing element
inline constexpr ElementFlags text = 0x20;        // t: the text of the enclosing element
inline constexpr ElementFlags ref = 0x80;         // r: named as the global element it refers to
}  // namespace flag

// The flags of letters as the contract tables write them ("o n", "o u n q"; blanks optional).
// Throws std::invalid_argument for any other letter.
ElementFlags parseFlags(std::string_view letters);
// The letters of the flags in table order, separated by blanks.
std::string flagLetters(ElementFlags flags);

// ---- types

enum class Kind {
    String,  // string, widestring
    Integer,
    SmallInt,
    Byte,
    Int64,
    Double,
    Boolean,
    Variant,      // text, number, boolean or nothing, written with its xsi:type
    Enumeration,  // by member name
    DateTime,     // TXSDateTime holder
    Decimal,      // TXSDecimal holder
    Object,       // an instance of a class of the same unit
    Array,
    XmlDocument,
    ByteStream,  // array of byte, written as base64
};

class ContractUnit;
struct ClassDef;
struct EnumDef;
struct ArrayDef;
struct TextDef;

// The type of a field, a parameter or an array item.
struct TypeRef {
    Kind kind = Kind::String;
    const ClassDef* cls = nullptr;         // Object
    const EnumDef* enumeration = nullptr;  // Enumeration
    const ArrayDef* array = nullptr;       // Array and ByteStream
    const TextDef* textType = nullptr;     // String under a name of the contract's own
};

// A type that the remotable-type registry can hold: a class, an array type, an enumeration or
// a named text type of one contract unit. Definitions live in their unit and never move.
struct TypeDef {
    enum class Category { Class, Array, Enumeration, Text };
    TypeDef(Category category, std::string name, const ContractUnit* unit)
        : category(category), name(std::move(name)), unit(unit) {}
    virtual ~TypeDef() = default;
    TypeDef(const TypeDef&) = delete;
    TypeDef& operator=(const TypeDef&) = delete;

    Category category;
    std::string name;  // empty for an array type a field declares in place ("array of X")
    const ContractUnit* unit;
};

struct EnumDef : TypeDef {
    EnumDef(std::string name, const ContractUnit* unit, std::vector<std::string> members)
        : TypeDef(Category::Enumeration, std::move(name), unit), members(std::move(members)) {}
    bool has(std::string_view member) const;
    std::vector<std::string> members;  // in declaration order; the first is the initial value
};

// A text type a contract names (a result that is a string of its own XML type).
struct TextDef : TypeDef {
    TextDef(std::string name, const ContractUnit* unit)
        : TypeDef(Category::Text, std::move(name), unit) {}
};

struct ArrayDef : TypeDef {
    ArrayDef(std::string name, const ContractUnit* unit, std::string elementWord)
        : TypeDef(Category::Array, std::move(name), unit), elementWord(std::move(elementWord)) {}
    std::string elementWord;
    TypeRef element;  // never an array
};

struct FieldDef {
    std::string name;
    std::string typeWord;  // as the table gives it: "widestring", "array of CepStruct", ...
    TypeRef type;
    ElementFlags flags = 0;
    bool isOptional() const { return (flags & flag::optional) != 0; }
};

struct ClassDef : TypeDef {
    ClassDef(std::string name, const ContractUnit* unit)
        : TypeDef(Category::Class, std::move(name), unit) {}

    // The fields in declaration order; an alias has those of its class.
    const std::vector<FieldDef>& fields() const { return base ? base->fields() : ownFields; }
    // The index of a field in fields(); -1 when there is none of that name.
    int indexOf(std::string_view field) const;
    // Whether this is cls itself or an alias (of an alias ...) of it.
    bool derivesFrom(const ClassDef& cls) const;
    bool isAlias() const { return base != nullptr; }

    const ClassDef* base = nullptr;  // the class an alias derives from
    std::vector<FieldDef> ownFields;
    std::map<std::string, int, std::less<>> index;  // built when the unit is finished
};

// ---- values

class TRemotable;
struct Array;

// xsd:dateTime, kept as its lexical form ("2024-05-01T08:30:00-03:00").
struct TXSDateTime {
    std::string text;
    // Throws std::invalid_argument unless text is an xsd:dateTime.
    static std::unique_ptr<TXSDateTime> fromText(std::string_view text);
};

// xsd:decimal, kept as its lexical form so that no digit is lost ("1234.50").
struct TXSDecimal {
    std::string text;
    // Throws std::invalid_argument unless text is an xsd:decimal.
    static std::unique_ptr<TXSDecimal> fromText(std::string_view text);
};

struct Bytes {
    std::string data;
    bool operator==(const Bytes&) const = default;
};

using XmlDocument = std::shared_ptr<pugi::xml_document>;

// One value of a field, parameter or item. The empty alternative is "nothing": a missing object,
// holder, array or XML document, or a variant without value. Integers of every width are held as
// int64 and checked against their type's range.
using Value = std::variant<std::monostate, std::string, std::int64_t, double, bool,
                           std::unique_ptr<TRemotable>, std::unique_ptr<TXSDateTime>,
                           std::unique_ptr<TXSDecimal>, std::shared_ptr<Array>, XmlDocument, Bytes>;

// An ordered array of values of one element type, shared by reference between its holders.
struct Array {
    explicit Array(const ArrayDef& type) : type(&type) {}
    // Appends an item; throws std::invalid_argument when it is not of the element type.
    void append(Value item);
    const ArrayDef* type;
    std::vector<Value> items;
};
std::shared_ptr<Array> makeArray(const ArrayDef& type);

// Whether a value stands for a missing object (or an empty variant).
bool isMissing(const Value& value);
// What a new instance holds in a field of that type: "", 0, false, the first member, nothing.
Value initialValue(const TypeRef& type);
// Throws std::invalid_argument naming `what` when value is no value of the type.
void checkValue(const TypeRef& type, const Value& value, std::string_view what);
// The type word of a type ("integer", "CepStruct", "array of string", ...).
std::string typeWord(const TypeRef& type);

// ---- instances

class TRemotable {
public:
    explicit TRemotable(const ClassDef& cls);
    ~TRemotable();
    TRemotable(const TRemotable&) = delete;
    TRemotable& operator=(const TRemotable&) = delete;

    const ClassDef& classDef() const { return *m_class; }
    const std::vector<FieldDef>& fields() const { return m_class->fields(); }

    // The property of a field. Throws std::invalid_argument for a name the class lacks.
    const Value& get(std::string_view field) const;
    // Writes the property: for an optional element through its setter, which raises the
    // specified flag; any other element is written directly. Throws std::invalid_argument for
    // an unknown field or a value of another type; the instance is then unchanged.
    void set(std::string_view field, Value value);
    // The stored-test: the specified flag of an optional element, true for any other.
    bool stored(std::string_view field) const;

    // The same by index in fields().
    const Value& at(size_t index) const { return m_values.at(index); }
    void setAt(size_t index, Value value);
    bool storedAt(size_t index) const;

    // Typed reads; each throws std::invalid_argument when the field holds another kind.
    std::string text(std::string_view field) const;  // string and enumeration
    std::int64_t integer(std::string_view field) const;
    bool boolean(std::string_view field) const;
    TRemotable* object(std::string_view field) const;  // nullptr when missing
    std::shared_ptr<Array> array(std::string_view field) const;

    // Instances alive in the process, so that tests can tell every object was released once.
    static size_t liveInstances();

private:
    size_t indexOf(std::string_view field) const;

    const ClassDef* m_class;
    std::vector<Value> m_values;
    std::vector<bool> m_specified;
};

}  // namespace zempo::contracts
