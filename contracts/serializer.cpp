/*
 * Turns contract values into SOAP XML and back, steered by type descriptions and the names a
 * registry gives them. Writing enters at writeMember, which checks the value and branches by
 * style; in either style a single value gets its element filled by writeContent, which recurses
 * through writeFields for objects. Reading mirrors this: readMember finds a member's XML,
 * readElement builds the value, and readFields hands it to the object's setter. The free functions
 * at the top convert simple values to and from text. The style steers both directions, the reply
 * only reading, and the declaration scope only writing.
 */
#include "contracts/serializer.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace zempo::contracts {

namespace soap = net::soap;

namespace {

// Goes by the kind alone, without the registry. Kinds that have no simple xsd type leave the
// switch by break and share "anyType" with Variant. Listing them instead of using a default lets
// the compiler warn when a new kind is not handled.
const char* xsdName(Kind kind) {
    switch (kind) {
        case Kind::String:
            return "string";
        case Kind::Integer:
            return "int";
        case Kind::SmallInt:
            return "short";
        case Kind::Byte:
            return "unsignedByte";
        case Kind::Int64:
            return "long";
        case Kind::Double:
            return "double";
        case Kind::Boolean:
            return "boolean";
        case Kind::Variant:
            return "anyType";
        case Kind::DateTime:
            return "dateTime";
        case Kind::Decimal:
            return "decimal";
        case Kind::ByteStream:
            return "base64Binary";
        case Kind::Enumeration:
        case Kind::Object:
        case Kind::Array:
        case Kind::XmlDocument:
            break;
    }
    return "anyType";
}

// The result is a view into the argument, so it must not outlive that text. Text made of blanks
// alone comes back empty, which the numeric parsers below reject.
std::string_view trimmed(std::string_view s) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

// xsd:double spells its special values INF, -INF and NaN, unlike to_chars, so they are settled
// first. For the rest to_chars gives the shortest digits that read back as the same double, 0.1 as
// "0.1", whatever the locale. It adds no terminator, so the end of the text comes from r.ptr.
std::string doubleText(double v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "INF" : "-INF";
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

// The lexical form of a simple value.
std::string lexical(const Value& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::string>) {
                return v;
            } else if constexpr (std::is_same_v<T, std::int64_t>) {
                return std::to_string(v);
            } else if constexpr (std::is_same_v<T, double>) {
                return doubleText(v);
            } else if constexpr (std::is_same_v<T, bool>) {
                return v ? "true" : "false";
            } else if constexpr (std::is_same_v<T, std::unique_ptr<TXSDateTime>> ||
                                 std::is_same_v<T, std::unique_ptr<TXSDecimal>>) {
                // The stored text is used as it stands, without reformatting; a null pointer gives
                // empty text instead of being dereferenced.
                return v ? v->text : std::string();
            } else if constexpr (std::is_same_v<T, Bytes>) {
                return soap::base64Encode(v.data);
            } else {
                // Alternatives with no simple form, such as an empty value, an object or an array,
                // end up here and give empty text.
                return {};
            }
        },
        value);
}

// The xsd type a variant's value travels as.
soap::QName variantType(const Value& value) {
    // The smallest fitting type is named by range: 2147483647 travels as int, 2147483648 as long.
    if (const auto* i = std::get_if<std::int64_t>(&value))
        return {soap::kXsdNs, (*i >= std::numeric_limits<std::int32_t>::min() &&
                               *i <= std::numeric_limits<std::int32_t>::max())
                                  ? "int"
                                  : "long"};
    if (std::holds_alternative<double>(value)) return {soap::kXsdNs, "double"};
    if (std::holds_alternative<bool>(value)) return {soap::kXsdNs, "boolean"};
    // Whatever else a variant holds is labelled string, matching the text lexical gives for it.
    return {soap::kXsdNs, "string"};
}

// Being noreturn, it can end a function that must return a value, as in parseBoolean. The message
// quotes the text as received, blanks included.
[[noreturn]] void badValue(std::string_view text, const TypeRef& type) {
    throw soap::SoapError("Valor inválido na resposta para " + typeWord(type) + ": '" +
                          std::string(text) + "'");
}

std::int64_t parseInteger(std::string_view text, const TypeRef& type) {
    std::string_view t = trimmed(text);
    // from_chars takes a leading minus but no plus, while xsd integers allow both, so "+5" is cut
    // to "5" first.
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    std::int64_t v = 0;
    const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
    // The whole trimmed text has to be consumed: "12a" stops at the "a" and is refused, as are
    // empty text and a number beyond 64 bits, which from_chars reports through ec.
    if (t.empty() || r.ec != std::errc() || r.ptr != t.data() + t.size()) badValue(text, type);
    return v;
}

double parseDouble(std::string_view text, const TypeRef& type) {
    const std::string_view t = trimmed(text);
    // The xsd spellings of the special values are matched exactly and before the numeric parse;
    // they are the same three that doubleText writes.
    if (t == "INF") return std::numeric_limits<double>::infinity();
    if (t == "-INF") return -std::numeric_limits<double>::infinity();
    if (t == "NaN") return std::numeric_limits<double>::quiet_NaN();
    double v = 0;
    const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
    if (t.empty() || r.ec != std::errc() || r.ptr != t.data() + t.size()) badValue(text, type);
    return v;
}

bool parseBoolean(std::string_view text, const TypeRef& type) {
    const std::string_view t = trimmed(text);
    if (t == "true" || t == "1") return true;
    if (t == "false" || t == "0") return false;
    badValue(text, type);
}

// A simple value from its lexical form.
Value parseSimple(std::string_view text, const TypeRef& type) {
    // A std::invalid_argument from a conversion or from checkValue is turned, by the catch below,
    // into the same SoapError that a malformed number raises, with the type and the text in its
    // message.
    try {
        switch (type.kind) {
            case Kind::String:
            case Kind::Variant:
                // Text is kept untrimmed, since blanks can be part of a string; the other kinds
                // ignore the blanks around their value.
                return std::string(text);
            case Kind::Integer:
            case Kind::SmallInt:
            case Kind::Byte:
            case Kind::Int64: {
                // Each integer kind is parsed at 64 bits, so parseInteger uses the type only for
                // its message. The declared type is applied afterwards by checkValue.
                Value v = parseInteger(text, type);
                checkValue(type, v, "valor");
                return v;
            }
            case Kind::Double:
                return parseDouble(text, type);
            case Kind::Boolean:
                return parseBoolean(text, type);
            case Kind::Enumeration: {
                const std::string_view t = trimmed(text);
                // Only a registered member of the enumeration passes. It is stored trimmed, so " A
                // " becomes "A".
                if (!type.enumeration->has(t)) badValue(text, type);
                return std::string(t);
            }
            case Kind::DateTime:
                return TXSDateTime::fromText(trimmed(text));
            case Kind::Decimal:
                return TXSDecimal::fromText(trimmed(text));
            case Kind::ByteStream:
                return Bytes{soap::base64Decode(text)};
            case Kind::Object:
            case Kind::Array:
            case Kind::XmlDocument:
                break;
        }
    } catch (const std::invalid_argument&) {
        badValue(text, type);
    }
    // Reached by the kinds that break out of the switch: an object, array or XML document has no
    // lexical form, for instance as an attribute.
    badValue(text, type);
}

bool isSimple(Kind kind) {
    return kind != Kind::Object && kind != Kind::Array && kind != Kind::XmlDocument;
}

// Kinds whose value may be empty. readElement turns xsi:nil into an empty Value for these and into
// the type's initial value for the others, such as integers and strings.
bool holdsNothing(Kind kind) {
    return kind == Kind::Object || kind == Kind::Array || kind == Kind::XmlDocument ||
           kind == Kind::DateTime || kind == Kind::Decimal || kind == Kind::Variant;
}

// The first match in document order wins, so later duplicates are ignored. No match gives a null
// node, which tests as false.
pugi::xml_node childByLocalName(pugi::xml_node parent, std::string_view local) {
    for (pugi::xml_node c : parent.children())
        if (c.type() == pugi::node_element && soap::localName(c) == local) return c;
    return {};
}

pugi::xml_attribute attributeByLocalName(pugi::xml_node element, std::string_view local) {
    for (pugi::xml_attribute a : element.attributes()) {
        const std::string_view name = a.name();
        // Namespace declarations are attributes to pugixml; without this skip, xmlns:id would pass
        // for an attribute with the local name "id".
        if (name == "xmlns" || name.substr(0, 6) == "xmlns:") continue;
        if (soap::localName(a) == local) return a;
    }
    return {};
}

// The namespace look-ups of a reply in constant time through its index; of another document
// through the ancestors.
pugi::xml_attribute xsiAttribute(const soap::Reply* reply, pugi::xml_node e, const char* local) {
    return reply ? reply->findAttribute(e, soap::kXsiNs, local)
                 : soap::findAttribute(e, soap::kXsiNs, local);
}

std::optional<soap::QName> qnameValue(const soap::Reply* reply, pugi::xml_node e,
                                      pugi::xml_attribute a) {
    return reply ? reply->resolveQName(e, a) : soap::resolveQName(e, a.value());
}

bool nil(const soap::Reply* reply, pugi::xml_node e) {
    return reply ? reply->isNil(e) : soap::isNil(e);
}

XmlDocument documentOf(pugi::xml_node root) {
    // The copy is deep, so the document does not depend on the reply's tree. A null root leaves it
    // empty.
    auto doc = std::make_shared<pugi::xml_document>();
    if (root) {
        pugi::xml_node copy = doc->append_copy(root);
        // Namespaces declared above the root inside the reply go with it.
        for (pugi::xml_node n = root.parent(); n && n.type() == pugi::node_element; n = n.parent())
            for (pugi::xml_attribute a : n.attributes()) {
                const std::string_view name = a.name();
                // The walk goes outwards and skips a declaration the copy already has, so the
                // nearest one wins as XML scoping demands. If the root binds xmlns:a and its
                // parent binds xmlns:a otherwise, the root's binding stays.
                if ((name == "xmlns" || name.substr(0, 6) == "xmlns:") && !copy.attribute(a.name()))
                    copy.append_attribute(a.name()) = a.value();
            }
    }
    return doc;
}

}  // namespace

// The registry entries along a class and the classes it aliases, fetched once per object.
struct Serializer::ClassNames {
    // Ordered from the class itself along its base links, so in the look-ups below a name
    // registered closer to the class hides one further along.
    std::vector<TypeEntry> entries;
    std::string propName(const FieldDef& f) const {
        for (const TypeEntry& e : entries)
            if (std::string n = e.externalPropName(f.name); !n.empty()) return n;
        return f.name;
    }
    // Empty when no entry names the items; writeArray then falls back to defaultItemName.
    std::string itemName(const FieldDef& f) const {
        for (const TypeEntry& e : entries)
            if (std::string n = e.arrayItemName(f.name); !n.empty()) return n;
        return {};
    }
};

// The registry is kept by reference and the reply by pointer, so both must outlive the serializer.
// Without a reply, href references are not followed.
Serializer::Serializer(const RemotableTypeRegistry& types, Style style, const soap::Reply* reply)
    : m_types(types), m_style(style), m_reply(reply) {}

Serializer::ClassNames Serializer::namesOf(const ClassDef& cls) const {
    ClassNames names;
    // Classes without an entry are skipped, so the first entry is that of the nearest registered
    // class.
    for (const ClassDef* c = &cls; c; c = c->base)
        if (std::optional<TypeEntry> e = m_types.entryOf(*c))
            names.entries.push_back(std::move(*e));
    // Throwing here guarantees at least one entry, which writeFields and readFields rely on when
    // they call front().
    if (names.entries.empty())
        throw std::logic_error("Classe não registrada: " + cls.name + " da unidade " +
                               (cls.unit ? cls.unit->name() : std::string()));
    return names;
}

soap::QName Serializer::classXmlType(const ClassDef& cls) const {
    std::optional<TypeEntry> e = m_types.classEntry(cls);
    if (!e)
        throw std::logic_error("Classe não registrada: " + cls.name + " da unidade " +
                               (cls.unit ? cls.unit->name() : std::string()));
    return {e->ns, e->xmlName()};
}

// A registered name wins where there is one. Unregistered enumerations, arrays and strings fall
// back to a standard type, but an unregistered class has none and throws in classXmlType.
soap::QName Serializer::xmlType(const TypeRef& type) const {
    switch (type.kind) {
        case Kind::Object:
            return classXmlType(*type.cls);
        case Kind::Enumeration:
            if (std::optional<TypeEntry> e = m_types.entryOf(*type.enumeration))
                return {e->ns, e->xmlName()};
            return {soap::kXsdNs, "string"};
        case Kind::Array:
            if (std::optional<TypeEntry> e = m_types.entryOf(*type.array))
                return {e->ns, e->xmlName()};
            return {soap::kEncodingNs, "Array"};
        case Kind::ByteStream:
            if (std::optional<TypeEntry> e = m_types.entryOf(*type.array))
                return {e->ns, e->xmlName()};
            return {soap::kXsdNs, "base64Binary"};
        case Kind::String:
            if (type.textType)
                if (std::optional<TypeEntry> e = m_types.entryOf(*type.textType))
                    return {e->ns, e->xmlName()};
            return {soap::kXsdNs, "string"};
        default:
            return {soap::kXsdNs, xsdName(type.kind)};
    }
}

std::string Serializer::defaultItemName(const TypeRef& item) const {
    // Only objects and enumerations are looked up in the registry. Strings are named by kind, so
    // the items are called "string" even where the text type has a registered name.
    if (item.kind == Kind::Object || item.kind == Kind::Enumeration) return xmlType(item).local;
    return xsdName(item.kind);
}

std::string Serializer::itemNamespace(const ArrayDef& array, std::string_view memberNs) const {
    // The array type is asked first, so its namespace applies even when the item class is
    // registered under another one.
    if (std::optional<TypeEntry> e = m_types.entryOf(array)) return e->ns;
    if (array.element.kind == Kind::Object) return classXmlType(*array.element.cls).ns;
    return std::string(memberNs);
}

void Serializer::setXsiType(pugi::xml_node element, const soap::QName& type) const {
    // The scope must be the element or one of its ancestors, because a prefix is only visible
    // below its declaration. The prefix is obtained before the attribute is added, as it is part
    // of the attribute's name.
    pugi::xml_node scope = m_scope ? m_scope : element;
    const std::string xsi = soap::prefixFor(element, soap::kXsiNs, scope);
    element.append_attribute((xsi + ":type").c_str()) =
        soap::qnameText(element, type, scope).c_str();
}

void Serializer::setNil(pugi::xml_node element) const {
    pugi::xml_node scope = m_scope ? m_scope : element;
    const std::string xsi = soap::prefixFor(element, soap::kXsiNs, scope);
    element.append_attribute((xsi + ":nil").c_str()) = "true";
}

// ---- writing

void Serializer::writeMember(pugi::xml_node parent, const Member& member,
                             const Value& value) const {
    const TypeRef& type = *member.type;
    // Checked before any node is added, so a value refused here leaves the parent unchanged.
    checkValue(type, value, member.name);
    // Rpc style branches off before the flags are looked at, so attribute, text, ref and unbounded
    // have no effect there.
    if (m_style == Style::Rpc) return writeRpc(parent, member.name, type, value);
    if (member.flags & (flag::attribute | flag::text)) {
        if (!isSimple(type.kind))
            throw std::invalid_argument(member.name + " não pode ser atributo nem texto");
        // An attribute or text has no counterpart to xsi:nil, so an empty value is simply left
        // out.
        if (std::holds_alternative<std::monostate>(value)) return;
        if (member.flags & flag::attribute)
            parent.append_attribute(member.name.c_str()) = lexical(value).c_str();
        else
            parent.append_child(pugi::node_pcdata).set_value(lexical(value).c_str());
        return;
    }
    if (type.kind == Kind::Array) return writeArray(parent, member, value);
    writeElement(parent, member.name, member.ns, type, value, member.flags);
}

void Serializer::writeArray(pugi::xml_node parent, const Member& member, const Value& value) const {
    const ArrayDef& arrayType = *member.type->array;
    const auto* holder = std::get_if<std::shared_ptr<Array>>(&value);
    const Array* array = holder ? holder->get() : nullptr;
    const TypeRef& item = arrayType.element;
    // With no wrapper to carry xsi:nil, a missing array and an empty one both write nothing, and
    // readMember reports both as absent.
    if (member.flags & flag::unbounded) {
        if (array)
            for (const Value& v : array->items)
                writeElement(parent, member.name, member.ns, item, v, member.flags);
        return;
    }
    pugi::xml_node wrapper = soap::appendElement(parent, member.ns, member.name);
    // Here the two cases stay apart: a missing array is a nil wrapper, an empty array a wrapper
    // without children.
    if (!array) {
        setNil(wrapper);
        return;
    }
    const std::string itemName = member.itemName.empty() ? defaultItemName(item) : member.itemName;
    const std::string itemNs = itemNamespace(arrayType, member.ns);
    // Items get no flags, since the member's flags describe the wrapper. Integers 1 and 2 with no
    // registered item name become two "int" children; in the unbounded form above they would both
    // carry the member's name.
    for (const Value& v : array->items) writeElement(wrapper, itemName, itemNs, item, v, 0);
}

void Serializer::writeElement(pugi::xml_node parent, std::string_view name, std::string_view ns,
                              const TypeRef& type, const Value& value, ElementFlags flags) const {
    // Copies, because a ref to an object replaces both the name and the namespace.
    std::string elementName(name), elementNs(ns);
    if (flags & flag::ref) {
        if (type.kind == Kind::XmlDocument) {
            const XmlDocument* doc = std::get_if<XmlDocument>(&value);
            // The root is copied with its own name and the member's name is not used. A document
            // without a root has nothing to copy and falls through to an element under the
            // member's name.
            if (doc && *doc && (*doc)->document_element()) {
                parent.append_copy((*doc)->document_element());
                return;
            }
        } else if (type.kind == Kind::Object) {
            // The name comes from the declared class, not from the object's own, because
            // readMember searches for the declared name; a derived object is told apart by the
            // xsi:type that writeContent adds.
            const soap::QName global = classXmlType(*type.cls);
            elementName = global.local;
            elementNs = global.ns;
        }
    }
    writeContent(soap::appendElement(parent, elementNs, elementName), type, value);
}

// The content of an element of the type: with SOAP encoding every value names its xsi:type,
// literally only variants and objects of another XML type than the declared one.
void Serializer::writeContent(pugi::xml_node e, const TypeRef& type, const Value& value) const {
    // Must come first: the cases below dereference the pointers the value holds.
    if (isMissing(value)) return setNil(e);
    const bool encoded = m_style == Style::Rpc;
    switch (type.kind) {
        case Kind::Variant:
            setXsiType(e, variantType(value));
            e.text().set(lexical(value).c_str());
            return;
        case Kind::Object: {
            const TRemotable& object = *std::get<std::unique_ptr<TRemotable>>(value);
            const soap::QName actual = classXmlType(object.classDef());
            // XML types are compared, not classes. The fields that follow are those of the
            // object's actual class, so a reader needs xsi:type whenever that class travels under
            // another name.
            if (encoded || actual != classXmlType(*type.cls)) setXsiType(e, actual);
            return writeFields(e, object);
        }
        case Kind::XmlDocument:
            // The document's root becomes a child of the element, unlike a ref member, where the
            // root stands in place of it. A document without a root leaves the element empty.
            if (pugi::xml_node root = std::get<XmlDocument>(value)->document_element())
                e.append_copy(root);
            return;
        default: {
            // Bytes are named base64Binary outright, bypassing xmlType, which would prefer a
            // registered array name.
            if (encoded)
                setXsiType(e, type.kind == Kind::ByteStream
                                  ? soap::QName{soap::kXsdNs, "base64Binary"}
                                  : xmlType(type));
            const std::string text = lexical(value);
            // Empty text adds no text node, so an empty string is an element without content and
            // without xsi:nil, distinct from a missing value.
            if (!text.empty()) e.text().set(text.c_str());
            return;
        }
    }
}

void Serializer::writeRpc(pugi::xml_node parent, std::string_view name, const TypeRef& type,
                          const Value& value) const {
    pugi::xml_node e = soap::appendElement(parent, "", name);
    if (type.kind == Kind::Array) {
        const auto* holder = std::get_if<std::shared_ptr<Array>>(&value);
        const Array* array = holder ? holder->get() : nullptr;
        // A missing array counts as zero and is written like an empty one, with no xsi:nil.
        const size_t count = array ? array->items.size() : 0;
        setXsiType(e, {soap::kEncodingNs, "Array"});
        pugi::xml_node scope = m_scope ? m_scope : e;
        const std::string enc = soap::prefixFor(e, soap::kEncodingNs, scope);
        // The size follows the item type: three integers give the qualified name of int followed
        // by "[3]". Each item then goes through writeRpc again, so an item that is itself an array
        // gets its own arrayType.
        e.append_attribute((enc + ":arrayType").c_str()) =
            (soap::qnameText(e, xmlType(type.array->element), scope) + "[" + std::to_string(count) +
             "]")
                .c_str();
        if (array)
            for (const Value& v : array->items) writeRpc(e, "item", type.array->element, v);
        return;
    }
    writeContent(e, type, value);
}

void Serializer::writeFields(pugi::xml_node element, const TRemotable& object) const {
    const ClassNames names = namesOf(object.classDef());
    // All qualified fields take the namespace of the first entry, even when a later entry supplies
    // the field's external name.
    const std::string& ns = names.entries.front().ns;
    const std::vector<FieldDef>& fields = object.fields();
    for (size_t i = 0; i < fields.size(); ++i) {
        const FieldDef& f = fields[i];
        // The position i addresses the same field in fields(), storedAt and at, so the loop must
        // not reorder or filter the list.
        if (!object.storedAt(i)) continue;
        Member m{names.propName(f), (f.flags & flag::unqualified) ? std::string() : ns, &f.type,
                 f.flags, names.itemName(f)};
        writeMember(element, m, object.at(i));
    }
}

// ---- reading

pugi::xml_node Serializer::resolved(pugi::xml_node element) const {
    return m_reply ? m_reply->resolve(element) : element;
}

// Picks the class to instantiate for an element: the declared one, unless xsi:type names a
// registered class derived from it. An undeclared prefix or an incompatible class is an error,
// while a type name the registry does not know is tolerated.
const ClassDef& Serializer::classOf(pugi::xml_node element, const ClassDef& declared) const {
    const pugi::xml_attribute type = xsiAttribute(m_reply, element, "type");
    if (!type) return declared;
    const std::optional<soap::QName> name = qnameValue(m_reply, element, type);
    if (!name)
        throw soap::SoapError("Prefixo não declarado em xsi:type: " + std::string(type.value()));
    // Tested before the registry look-up, since an alias shares its XML type with its class; the
    // look-up could otherwise return the other of the two.
    if (*name == classXmlType(declared)) return declared;
    const std::optional<TypeEntry> entry = m_types.find(name->ns, name->local);
    // The category test also makes the downcast below valid, as the registry holds enumerations
    // and arrays too.
    if (!entry || entry->type->category != TypeDef::Category::Class) return declared;
    const auto& found = static_cast<const ClassDef&>(*entry->type);
    if (!found.derivesFrom(declared))
        throw soap::SoapError("Tipo " + name->local + " incompatível com " + declared.name);
    return found;
}

std::optional<Value> Serializer::readMember(pugi::xml_node parent, const Member& member) const {
    const TypeRef& type = *member.type;
    // Returning nullopt means absent and leaves the field alone; an optional holding an empty
    // Value means present but nil, and readFields still passes that to the setter.
    if (m_style == Style::Document) {
        if (member.flags & flag::attribute) {
            const pugi::xml_attribute a = attributeByLocalName(parent, member.name);
            if (!a) return std::nullopt;
            return parseSimple(a.value(), type);
        }
        // There is no absent case here: the parent's text is always parsed, so blank text for a
        // number raises SoapError.
        if (member.flags & flag::text) return parseSimple(soap::textOf(parent), type);
        if (type.kind == Kind::Array && (member.flags & flag::unbounded)) {
            // Created at the first matching element, so a run of none is reported as absent
            // instead of as an empty array.
            std::shared_ptr<Array> array;
            for (pugi::xml_node c : parent.children()) {
                if (c.type() != pugi::node_element || soap::localName(c) != member.name) continue;
                if (!array) array = makeArray(*type.array);
                array->items.push_back(readElement(c, type.array->element));
            }
            if (!array) return std::nullopt;
            return array;
        }
        if (member.flags & flag::ref) {
            if (type.kind == Kind::XmlDocument) {
                pugi::xml_node root = childByLocalName(parent, member.name);
                if (!root) return std::nullopt;
                if (nil(m_reply, root)) return std::monostate{};
                return documentOf(root);
            }
            if (type.kind == Kind::Object) {
                // Searched under the declared class's XML name, the one writeElement uses for a
                // ref, and not under the member's name.
                pugi::xml_node e = childByLocalName(parent, classXmlType(*type.cls).local);
                if (!e) return std::nullopt;
                return readElement(e, type);
            }
        }
    }
    // Reached by every Rpc member and by Document members not settled above, wrapped arrays
    // included.
    pugi::xml_node e = childByLocalName(parent, member.name);
    if (!e) return std::nullopt;
    return readElement(e, type);
}

Value Serializer::readElement(pugi::xml_node element, const TypeRef& type) const {
    // The reference is followed first, because xsi:nil, xsi:type and the content are then read
    // from the element it points to.
    pugi::xml_node e = resolved(element);
    if (nil(m_reply, e)) return holdsNothing(type.kind) ? Value{} : initialValue(type);
    switch (type.kind) {
        case Kind::Array: {
            std::shared_ptr<Array> array = makeArray(*type.array);
            // Every child element counts as an item whatever its name; text and comments between
            // them are skipped.
            for (pugi::xml_node c : e.children())
                if (c.type() == pugi::node_element)
                    array->items.push_back(readElement(c, type.array->element));
            return array;
        }
        case Kind::Object: {
            // The object is built as the class chosen by xsi:type, so readFields runs over that
            // class's fields and not just the declared ones.
            auto object = std::make_unique<TRemotable>(classOf(e, *type.cls));
            readFields(e, *object);
            return object;
        }
        case Kind::XmlDocument:
            // Only the first child element becomes the document. With none, the result is a
            // document without a root, not an empty Value.
            for (pugi::xml_node c : e.children())
                if (c.type() == pugi::node_element) return documentOf(c);
            return std::make_shared<pugi::xml_document>();
        case Kind::Variant: {
            const pugi::xml_attribute xsiType = xsiAttribute(m_reply, e, "type");
            // A missing or unresolvable xsi:type is no error for a variant; its content is then
            // kept as text.
            const std::optional<soap::QName> name =
                xsiType ? qnameValue(m_reply, e, xsiType) : std::nullopt;
            const std::string text = soap::textOf(e);
            if (name && name->ns == soap::kXsdNs) {
                static const char* const kIntegers[] = {
                    "int",          "long",          "short",       "byte",
                    "unsignedByte", "unsignedShort", "unsignedInt", "integer"};
                // All listed integer types widen to 64 bits, so an unsignedInt of 4294967295 fits.
                // The TypeRef passed on serves only the error message.
                for (const char* n : kIntegers)
                    if (name->local == n) return parseInteger(text, TypeRef{Kind::Int64});
                // A decimal becomes a double here, with a double's precision; only a field
                // declared as Decimal keeps its text.
                if (name->local == "double" || name->local == "float" || name->local == "decimal")
                    return parseDouble(text, TypeRef{Kind::Double});
                if (name->local == "boolean") return parseBoolean(text, TypeRef{Kind::Boolean});
            }
            // Strings, dates and types outside the xsd namespace stay text, with their blanks.
            return text;
        }
        default:
            return parseSimple(soap::textOf(e), type);
    }
}

void Serializer::readFields(pugi::xml_node element, TRemotable& object) const {
    const ClassNames names = namesOf(object.classDef());
    const std::string& ns = names.entries.front().ns;
    const std::vector<FieldDef>& fields = object.fields();
    // Members are looked up in field order, not in document order, so the setters run in the same
    // order however the sender arranged the elements.
    for (size_t i = 0; i < fields.size(); ++i) {
        const FieldDef& f = fields[i];
        Member m{names.propName(f), (f.flags & flag::unqualified) ? std::string() : ns, &f.type,
                 f.flags, names.itemName(f)};
        std::optional<Value> v = readMember(element, m);
        if (!v) continue;
        // A setter may refuse a value that parsed correctly; its std::invalid_argument is reported
        // as a SoapError, like other bad content in a reply.
        try {
            object.setAt(i, std::move(*v));
        } catch (const std::invalid_argument& e) {
            throw soap::SoapError(e.what());
        }
    }
}

}  // namespace zempo::contracts
