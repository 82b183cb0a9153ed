/*
 * Builds, checks, reads and destroys the values that contract instances hold. A TRemotable keeps
 * one value per field of its class definition, at the same index, beside a specified flag per
 * field. Writes by name resolve to an index and end in setAt, which runs checkValue before it
 * stores anything; appending to an array runs the same check against the element type. Typed reads
 * go through get and look at the alternative the variant holds, not at the declared kind. Class,
 * enumeration and array definitions are held by plain pointer, so they must outlive the instances
 * and arrays made from them.
 */
#include "contracts/remotable.h"

#include <atomic>
#include <limits>
#include <stdexcept>

namespace zempo::contracts {

namespace {

// Raised by the constructor and lowered by the destructor of TRemotable; atomic, so instances may
// be made and destroyed on several threads without losing a count.
std::atomic<size_t> g_liveInstances{0};

// One table serves both directions: parseFlags maps letter to bit and flagLetters bit to letter,
// so a flag added here is read and written alike.
struct FlagLetter {
    char letter;
    ElementFlags flag;
};
// In the order the contract tables list them.
constexpr FlagLetter kFlagLetters[] = {
    {'o', flag::optional},  {'u', flag::unbounded}, {'n', flag::nillable}, {'q', flag::unqualified},
    {'a', flag::attribute}, {'t', flag::text},      {'r', flag::ref},
};

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Counts the digits at pos and moves past them.
size_t digitsAt(std::string_view s, size_t& pos) {
    const size_t start = pos;
    while (pos < s.size() && isDigit(s[pos])) ++pos;
    return pos - start;
}

// Moves pos only on a match, so a failed try leaves the position free for another alternative, as
// the sign tests do.
bool expect(std::string_view s, size_t& pos, char c) {
    if (pos < s.size() && s[pos] == c) {
        ++pos;
        return true;
    }
    return false;
}

// Checks the shape by counting digits and matching separators from left to right. The helpers
// advance p as a side effect, so the order of the || operands is the order of the text and must
// stay. For "2024-05-01T08:30:00-03:00" the long condition consumes up to the seconds, no fraction
// is found, and the last two steps take the sign and "03:00".
bool isXsdDateTime(std::string_view s) {
    size_t p = 0;
    // The result is ignored because the minus of a negative year may be absent. The year then
    // needs four digits or more, the other parts exactly two.
    expect(s, p, '-');
    if (digitsAt(s, p) < 4 || !expect(s, p, '-') || digitsAt(s, p) != 2 || !expect(s, p, '-') ||
        digitsAt(s, p) != 2 || !expect(s, p, 'T') || digitsAt(s, p) != 2 || !expect(s, p, ':') ||
        digitsAt(s, p) != 2 || !expect(s, p, ':') || digitsAt(s, p) != 2)
        return false;
    // A point must be followed by at least one digit: "08:30:00.5" goes on, "08:30:00." is
    // refused. Without a point the && stops before any digit is counted.
    if (expect(s, p, '.') && digitsAt(s, p) == 0) return false;
    if (p == s.size() || (expect(s, p, 'Z') && p == s.size())) return p == s.size();
    if (!expect(s, p, '+') && !expect(s, p, '-')) return false;
    return digitsAt(s, p) == 2 && expect(s, p, ':') && digitsAt(s, p) == 2 && p == s.size();
}

bool isXsdDecimal(std::string_view s) {
    size_t p = 0;
    // At most one sign is consumed: after a minus no plus is tried, so "-+1" stops at the plus and
    // fails the end test below.
    if (!expect(s, p, '-')) expect(s, p, '+');
    const size_t whole = digitsAt(s, p);
    size_t fraction = 0;
    if (expect(s, p, '.')) fraction = digitsAt(s, p);
    // Digits may be missing on one side of the point but not on both: "5." and ".5" pass, while
    // ".", "-" and the empty text have a digit sum of 0 and fail.
    return p == s.size() && whole + fraction > 0;
}

// Gives the fixed words of the built-in kinds. The four kinds at the end take their word from a
// definition, which typeWord handles before it falls back to this function, so the empty result
// does not reach it.
const char* kindWord(Kind kind) {
    switch (kind) {
        case Kind::String:
            return "string";
        case Kind::Integer:
            return "integer";
        case Kind::SmallInt:
            return "smallint";
        case Kind::Byte:
            return "byte";
        case Kind::Int64:
            return "int64";
        case Kind::Double:
            return "double";
        case Kind::Boolean:
            return "boolean";
        case Kind::Variant:
            return "variant";
        case Kind::DateTime:
            return "dateTime";
        case Kind::Decimal:
            return "decimal";
        case Kind::XmlDocument:
            return "XML document";
        case Kind::Enumeration:
        case Kind::Object:
        case Kind::Array:
        case Kind::ByteStream:
            break;
    }
    return "";
}

// Being noreturn, it lets callers dereference the pointer they have just tested without an else
// branch.
[[noreturn]] void wrongValue(const TypeRef& type, std::string_view what, std::string_view why) {
    throw std::invalid_argument("Valor inválido para " + std::string(what) + " (" + typeWord(type) +
                                "): " + std::string(why));
}

// Both bounds are inclusive. Only the int64 alternative counts as an integer: a bool or a double
// is refused, not converted.
void checkRange(const TypeRef& type, const Value& value, std::string_view what, std::int64_t lo,
                std::int64_t hi) {
    const auto* v = std::get_if<std::int64_t>(&value);
    if (!v) wrongValue(type, what, "não é um número inteiro");
    if (*v < lo || *v > hi) wrongValue(type, what, "fora da faixa");
}

}  // namespace

// Order and repetition of letters make no difference, since the bits are or-ed: "o n" and "n o"
// both give 0x1 | 0x4 = 0x5. Only the blank is skipped; a tab counts as an unknown letter. Empty
// text gives 0.
ElementFlags parseFlags(std::string_view letters) {
    ElementFlags flags = 0;
    for (char c : letters) {
        if (c == ' ') continue;
        bool known = false;
        for (const FlagLetter& f : kFlagLetters) {
            if (f.letter == c) {
                flags |= f.flag;
                known = true;
            }
        }
        if (!known)
            throw std::invalid_argument("Indicador de elemento desconhecido: " + std::string(1, c));
    }
    return flags;
}

// The output follows the table, not the text the flags came from: 0x5 gives "o n" even if it was
// parsed from "n o". No flags give empty text, and a bit without a table row is left out.
std::string flagLetters(ElementFlags flags) {
    std::string out;
    for (const FlagLetter& f : kFlagLetters) {
        if (!(flags & f.flag)) continue;
        if (!out.empty()) out += ' ';
        out += f.letter;
    }
    return out;
}

// Exact, case-sensitive comparison.
bool EnumDef::has(std::string_view member) const {
    for (const std::string& m : members)
        if (m == member) return true;
    return false;
}

// An alias passes the question down to its base, just as fields() does, so the index always
// belongs to the list fields() returns. The alias's own index map is not consulted.
int ClassDef::indexOf(std::string_view field) const {
    if (base) return base->indexOf(field);
    const auto it = index.find(field);
    return it == index.end() ? -1 : it->second;
}

// Definitions are compared by address, not by name. The walk goes only from alias to base: an
// alias derives from its class, but the class does not derive from its alias.
bool ClassDef::derivesFrom(const ClassDef& cls) const {
    for (const ClassDef* c = this; c; c = c->base)
        if (c == &cls) return true;
    return false;
}

// The accepted text is stored unchanged, with its fraction and zone as written; nothing is
// normalised.
std::unique_ptr<TXSDateTime> TXSDateTime::fromText(std::string_view text) {
    if (!isXsdDateTime(text))
        throw std::invalid_argument("Data e hora inválida: " + std::string(text));
    return std::make_unique<TXSDateTime>(TXSDateTime{std::string(text)});
}

std::unique_ptr<TXSDecimal> TXSDecimal::fromText(std::string_view text) {
    if (!isXsdDecimal(text)) throw std::invalid_argument("Decimal inválido: " + std::string(text));
    return std::make_unique<TXSDecimal>(TXSDecimal{std::string(text)});
}

// ---- values

void Array::append(Value item) {
    // Checked before the push, so a refused item leaves the array as it was. The TypeRef is put
    // together only to get the array's word for the message, such as "item de array of string".
    checkValue(type->element, item,
               "item de " + typeWord(TypeRef{Kind::Array, nullptr, nullptr, type}));
    items.push_back(std::move(item));
}

std::shared_ptr<Array> makeArray(const ArrayDef& type) {
    return std::make_shared<Array>(type);
}

// Nothing can take two forms, the empty alternative or a null pointer inside a pointer
// alternative, and both count as missing. Empty text, 0, false and an array without items are
// values and do not.
bool isMissing(const Value& value) {
    return std::visit(
        [](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return true;
            } else if constexpr (std::is_same_v<T, std::unique_ptr<TRemotable>> ||
                                 std::is_same_v<T, std::unique_ptr<TXSDateTime>> ||
                                 std::is_same_v<T, std::unique_ptr<TXSDecimal>> ||
                                 std::is_same_v<T, std::shared_ptr<Array>> ||
                                 std::is_same_v<T, XmlDocument>) {
                return v == nullptr;
            } else {
                return false;
            }
        },
        value);
}

// The alternative chosen here is the one checkValue expects for the kind, hence the explicit int64
// for every integer width. Kinds held through a pointer, and variants, start as the empty
// alternative.
Value initialValue(const TypeRef& type) {
    switch (type.kind) {
        case Kind::String:
            return std::string();
        case Kind::Integer:
        case Kind::SmallInt:
        case Kind::Byte:
        case Kind::Int64:
            return std::int64_t{0};
        case Kind::Double:
            return 0.0;
        case Kind::Boolean:
            return false;
        case Kind::Enumeration:
            return type.enumeration->members.empty() ? std::string()
                                                     : type.enumeration->members.front();
        case Kind::ByteStream:
            return Bytes{};
        case Kind::Variant:
        case Kind::DateTime:
        case Kind::Decimal:
        case Kind::Object:
        case Kind::Array:
        case Kind::XmlDocument:
            break;
    }
    return std::monostate{};
}

// Tests the held alternative first and then, where the kind needs it, the content. No conversion
// takes place: an int64 is refused for a Double field. The empty alternative passes only for
// variants, date-times, decimals, objects, arrays and XML documents.
void checkValue(const TypeRef& type, const Value& value, std::string_view what) {
    switch (type.kind) {
        case Kind::String:
            if (!std::holds_alternative<std::string>(value)) wrongValue(type, what, "não é texto");
            return;
        case Kind::Integer:
            return checkRange(type, value, what, std::numeric_limits<std::int32_t>::min(),
                              std::numeric_limits<std::int32_t>::max());
        case Kind::SmallInt:
            return checkRange(type, value, what, std::numeric_limits<std::int16_t>::min(),
                              std::numeric_limits<std::int16_t>::max());
        case Kind::Byte:
            return checkRange(type, value, what, 0, 255);
        case Kind::Int64:
            // These bounds admit every int64, so only the test for the integer alternative can
            // fail here.
            return checkRange(type, value, what, std::numeric_limits<std::int64_t>::min(),
                              std::numeric_limits<std::int64_t>::max());
        case Kind::Double:
            if (!std::holds_alternative<double>(value)) wrongValue(type, what, "não é um número");
            return;
        case Kind::Boolean:
            if (!std::holds_alternative<bool>(value)) wrongValue(type, what, "não é lógico");
            return;
        case Kind::Variant:
            if (!std::holds_alternative<std::monostate>(value) &&
                !std::holds_alternative<std::string>(value) &&
                !std::holds_alternative<std::int64_t>(value) &&
                !std::holds_alternative<double>(value) && !std::holds_alternative<bool>(value))
                wrongValue(type, what, "um variante guarda só texto, número ou lógico");
            return;
        case Kind::Enumeration: {
            const auto* v = std::get_if<std::string>(&value);
            if (!v || !type.enumeration->has(*v))
                wrongValue(type, what, "não é membro da enumeração");
            return;
        }
        case Kind::DateTime:
            if (!std::holds_alternative<std::monostate>(value) &&
                !std::holds_alternative<std::unique_ptr<TXSDateTime>>(value))
                wrongValue(type, what, "não é data e hora");
            return;
        case Kind::Decimal:
            if (!std::holds_alternative<std::monostate>(value) &&
                !std::holds_alternative<std::unique_ptr<TXSDecimal>>(value))
                wrongValue(type, what, "não é decimal");
            return;
        case Kind::Object: {
            if (std::holds_alternative<std::monostate>(value)) return;
            const auto* v = std::get_if<std::unique_ptr<TRemotable>>(&value);
            if (!v) wrongValue(type, what, "não é um objeto");
            // A null pointer passes as a missing object. A field of a class also accepts an
            // instance of its alias, but a field typed as the alias refuses an instance of the
            // plain class.
            if (*v && !(*v)->classDef().derivesFrom(*type.cls))
                wrongValue(type, what, "objeto da classe " + (*v)->classDef().name);
            return;
        }
        case Kind::Array: {
            if (std::holds_alternative<std::monostate>(value)) return;
            const auto* v = std::get_if<std::shared_ptr<Array>>(&value);
            if (!v) wrongValue(type, what, "não é um array");
            // Two array definitions may describe the same content, for example when fields declare
            // "array of X" in place. So a different definition is accepted if the element kind,
            // class and enumeration are the same; here the class must be identical, and an alias
            // does not match.
            if (*v && (*v)->type != type.array) {
                const TypeRef& mine = type.array->element;
                const TypeRef& theirs = (*v)->type->element;
                if (mine.kind != theirs.kind || mine.cls != theirs.cls ||
                    mine.enumeration != theirs.enumeration)
                    wrongValue(type, what, "array de outro tipo");
            }
            return;
        }
        case Kind::XmlDocument:
            if (!std::holds_alternative<std::monostate>(value) &&
                !std::holds_alternative<XmlDocument>(value))
                wrongValue(type, what, "não é um documento XML");
            return;
        case Kind::ByteStream:
            if (!std::holds_alternative<Bytes>(value)) wrongValue(type, what, "não são bytes");
            return;
    }
}

// An array declared in place has no name and is described by its element, as in "array of string".
// The recursion goes one level deep because an element is never an array. ByteStream reads
// type.array too, so that pointer must be set for both kinds.
std::string typeWord(const TypeRef& type) {
    switch (type.kind) {
        case Kind::Enumeration:
            return type.enumeration->name;
        case Kind::Object:
            return type.cls->name;
        case Kind::String:
            return type.textType ? type.textType->name : "string";
        case Kind::Array:
        case Kind::ByteStream:
            if (!type.array->name.empty()) return type.array->name;
            return "array of " + typeWord(type.array->element);
        default:
            return kindWord(type.kind);
    }
}

// ---- instances

TRemotable::TRemotable(const ClassDef& cls) : m_class(&cls) {
    const std::vector<FieldDef>& fields = cls.fields();
    m_values.reserve(fields.size());
    // Values are added in the order of fields(), which is what makes a field index valid in
    // m_values and m_specified as well.
    for (const FieldDef& f : fields) m_values.push_back(initialValue(f.type));
    m_specified.assign(fields.size(), false);
    // Counted last: if an earlier step throws, the destructor does not run and the count stays
    // right.
    ++g_liveInstances;
}

TRemotable::~TRemotable() {
    const std::vector<FieldDef>& fields = m_class->fields();
    // Object arrays first: each item released and its slot cleared, then the array emptied.
    // The array may be shared with another holder, which then sees it empty.
    for (size_t i = 0; i < fields.size(); ++i) {
        // Arrays of other element types are not emptied; this instance just drops its reference,
        // and another holder keeps the items.
        if (fields[i].type.kind != Kind::Array ||
            fields[i].type.array->element.kind != Kind::Object)
            continue;
        // The field may hold the empty alternative or a null array pointer, and both are passed
        // over. Clearing an item's slot destroys the object it owns, which runs this destructor
        // again for the subtree below it.
        if (auto* a = std::get_if<std::shared_ptr<Array>>(&m_values[i]); a && *a) {
            for (Value& item : (*a)->items) item = std::monostate{};
            (*a)->items.clear();
        }
    }
    // Then the single objects, in field order; XML documents are only given up.
    for (size_t i = 0; i < fields.size(); ++i) {
        const Kind k = fields[i].type.kind;
        if (k == Kind::Object || k == Kind::DateTime || k == Kind::Decimal ||
            k == Kind::XmlDocument)
            m_values[i] = std::monostate{};
    }
    --g_liveInstances;
}

size_t TRemotable::liveInstances() {
    return g_liveInstances.load();
}

// Turns the -1 of the class look-up into an exception, so callers may use the result as an index
// without a further test.
size_t TRemotable::indexOf(std::string_view field) const {
    const int i = m_class->indexOf(field);
    if (i < 0)
        throw std::invalid_argument("A classe " + m_class->name + " não tem o campo " +
                                    std::string(field));
    return static_cast<size_t>(i);
}

const Value& TRemotable::get(std::string_view field) const {
    return m_values[indexOf(field)];
}

void TRemotable::set(std::string_view field, Value value) {
    setAt(indexOf(field), std::move(value));
}

bool TRemotable::stored(std::string_view field) const {
    return storedAt(indexOf(field));
}

// The order matters: at() throws std::out_of_range for a bad index and checkValue throws for a
// wrong value, both before the assignment, so a failure changes neither value nor flag. The
// assignment destroys an object the field owned before. Storing "nothing" in an optional element
// raises its flag as well.
void TRemotable::setAt(size_t index, Value value) {
    const FieldDef& f = fields().at(index);
    checkValue(f.type, value, m_class->name + "." + f.name);
    m_values[index] = std::move(value);
    if (f.isOptional()) m_specified[index] = true;
}

bool TRemotable::storedAt(size_t index) const {
    return !fields().at(index).isOptional() || m_specified.at(index);
}

// Returns a copy. A variant field that currently holds text can be read this way too.
std::string TRemotable::text(std::string_view field) const {
    const auto* v = std::get_if<std::string>(&get(field));
    if (!v) throw std::invalid_argument(std::string(field) + " não guarda texto");
    return *v;
}

std::int64_t TRemotable::integer(std::string_view field) const {
    const auto* v = std::get_if<std::int64_t>(&get(field));
    if (!v) throw std::invalid_argument(std::string(field) + " não guarda um número inteiro");
    return *v;
}

bool TRemotable::boolean(std::string_view field) const {
    const auto* v = std::get_if<bool>(&get(field));
    if (!v) throw std::invalid_argument(std::string(field) + " não guarda um lógico");
    return *v;
}

// Ownership stays with the field: the pointer is valid until the field is set again or this
// instance is destroyed. A date-time or decimal holder is not an object here and throws.
TRemotable* TRemotable::object(std::string_view field) const {
    const Value& v = get(field);
    if (std::holds_alternative<std::monostate>(v)) return nullptr;
    const auto* o = std::get_if<std::unique_ptr<TRemotable>>(&v);
    if (!o) throw std::invalid_argument(std::string(field) + " não guarda um objeto");
    return o->get();
}

// The caller gets a share of the same array, so items appended through it show up in this
// instance. Such changes bypass setAt and leave the specified flag of an optional element as it
// was.
std::shared_ptr<Array> TRemotable::array(std::string_view field) const {
    const Value& v = get(field);
    if (std::holds_alternative<std::monostate>(v)) return nullptr;
    const auto* a = std::get_if<std::shared_ptr<Array>>(&v);
    if (!a) throw std::invalid_argument(std::string(field) + " não guarda um array");
    return *a;
}

}  // namespace zempo::contracts
