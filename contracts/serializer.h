#pragma once
// Writes and reads the values of the contracts' types as SOAP 1.1 XML, as the remotable-type
// registry binds them.
//
// Document style, literal use (WSDL 1.1):
// - the elements of a class stand in field order, named by the field's registered external name
//   or else its own, qualified with the class's registered namespace unless unqualified (q);
// - an optional element (o) is written only when its stored-test is true; on reading, an absent
//   element leaves the field at its initial value with the flag down, a present one goes through
//   the setter;
// - a missing object is written as an empty element with xsi:nil="true", and reading that form
//   leaves the field empty; a missing object in an element without n is written so too;
// - an array (u) is a run of elements named after the field; any other array is one element
//   named after the field with one child per item, named by the registered item name, else by
//   the XML name of the item type ("string", "int", the class's XML name); items are qualified
//   with the namespace of the array type where it is registered, else of the item class, else
//   as the field;
// - an attribute (a) or text (t) member is written on or as the text of the enclosing element;
// - a ref (r) member is written as the global element it refers to: an XML document as its root
//   element, an object under its class's XML name and namespace;
// - an object whose class travels as another XML type than the field's class carries xsi:type;
//   a class and its aliases are one XML type, so they carry none.
//
// Rpc style with the encoding of SOAP 1.1 section 5: members unqualified, each with its xsi:type
// (xsd types, the registered XML type of a class or enumeration); arrays as SOAP-ENC:Array with
// SOAP-ENC:arrayType and "item" children; on reading, href="#id" references are followed and
// items are taken whatever their names.
//
// Reading matches elements by local name, so a service that qualifies differently is still read.
// A value that does not fit its type raises net::soap::SoapError.
#include <optional>
#include <string>
#include <vector>

#include "contracts/registry.h"
#include "contracts/remotable.h"
#include "platform/net/soap.h"

namespace zempo::contracts {

enum class Style { Document, Rpc };

// How one field, parameter or return element shows in the XML.
struct Member {
    std::string name;
    std::string ns;  // of the element; "" unqualified
    const TypeRef* type = nullptr;
    ElementFlags flags = 0;
    std::string itemName;  // of the items of a wrapped array; "" for the default
};

class Serializer {
public:
    // reply: the reply being read, whose multi-references are followed.
    Serializer(const RemotableTypeRegistry& types, Style style,
               const net::soap::Reply* reply = nullptr);

    // Where new namespace prefixes of xsi:type values are declared (default: on the element
    // that needs one).
    void setDeclarationScope(pugi::xml_node scope) { m_scope = scope; }

    // Writes a member into parent. Throws std::invalid_argument for a value of another type and
    // std::logic_error for a class without a registry entry.
    void writeMember(pugi::xml_node parent, const Member& member, const Value& value) const;
    // Reads a member of parent; nullopt when the XML does not hold it.
    std::optional<Value> readMember(pugi::xml_node parent, const Member& member) const;
    // Reads one element as a value of the type.
    Value readElement(pugi::xml_node element, const TypeRef& type) const;

    // The fields of an instance as the content of an element, and back.
    void writeFields(pugi::xml_node element, const TRemotable& object) const;
    void readFields(pugi::xml_node element, TRemotable& object) const;

    // The XML type of a type: an xsd type, or the registered namespace and XML name.
    net::soap::QName xmlType(const TypeRef& type) const;
    // The XML type a class travels as (its own entry, else that of the class it aliases).
    net::soap::QName classXmlType(const ClassDef& cls) const;

private:
    struct ClassNames;
    ClassNames namesOf(const ClassDef& cls) const;

    void writeElement(pugi::xml_node parent, std::string_view name, std::string_view ns,
                      const TypeRef& type, const Value& value, ElementFlags flags) const;
    void writeContent(pugi::xml_node element, const TypeRef& type, const Value& value) const;
    void writeArray(pugi::xml_node parent, const Member& member, const Value& value) const;
    void writeRpc(pugi::xml_node parent, std::string_view name, const TypeRef& type,
                  const Value& value) const;
    void setXsiType(pugi::xml_node element, const net::soap::QName& type) const;
    void setNil(pugi::xml_node element) const;
    std::string defaultItemName(const TypeRef& item) const;
    std::string itemNamespace(const ArrayDef& array, std::string_view memberNs) const;
    const ClassDef& classOf(pugi::xml_node element, const ClassDef& declared) const;
    pugi::xml_node resolved(pugi::xml_node element) const;

    const RemotableTypeRegistry& m_types;
    Style m_style;
    const net::soap::Reply* m_reply;
    pugi::xml_node m_scope;
};

}  // namespace zempo::contracts
