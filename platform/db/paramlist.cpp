/*
 * Holds the values of SQL parameters and converts them between text, numbers, dates and bytes on
 * request. The typed setters store a value together with its data type and go through setValue,
 * which also marks the parameter bound. bindValue makes the last conversion, from the stored value
 * to the declared type, when a statement is about to take it. Params keeps the parameters in
 * order, finds them by name without regard to case, and assignValues carries values from one list
 * to another by name.
 */
#include "platform/db/paramlist.h"

#include <cmath>
#include <fstream>
#include <iterator>

#include "platform/db/dataseterror.h"
#include "platform/db/datetime.h"
#include "platform/db/field.h"
#include "platform/db/format.h"
#include "platform/db/tokenizer.h"

namespace zempo::db {

namespace {
std::string valueText(const Value& v, DataType type) {
    switch (v.kind()) {
        case Value::Kind::Null:
            return {};
        case Value::Kind::Integer:
            return std::to_string(v.asInteger());
        case Value::Kind::Float:
            return floatToStr(v.asFloat());
        case Value::Kind::Text:
            return *v.textPtr();
        case Value::Kind::Date:
            // The value itself does not say whether its time part matters, so the parameter's type
            // decides whether the time is written.
            return type == DataType::Date ? dateToStr(v.asDateTime().days)
                                          : dateTimeToStr(v.asDateTime().days);
        case Value::Kind::Blob: {
            const Blob& b = v.asBlob();
            return std::string(b.begin(), b.end());
        }
    }
    return {};
}

double textNumber(const std::string& t) {
    double d = 0;
    if (tryStrToFloat(t, d)) return d;
    // Second try with '.' as the decimal separator, for number text that the module-wide settings
    // reject. ConvertError is thrown only when both tries fail.
    DisplaySettings canonical;
    canonical.decimalSeparator = '.';
    if (tryStrToFloat(t, d, canonical)) return d;
    throw ConvertError::notNumber(t);
}
}  // namespace

Param::Param(std::string name, DataType type, ParamType paramType)
    : m_name(std::move(name)), m_type(type), m_paramType(paramType) {}

void Param::setValue(Value v) {
    m_value = std::move(v);
    m_bound = true;
}

void Param::clear() {
    m_value = Value();
    m_bound = true;
}

std::string Param::asString() const {
    return valueText(m_value, m_type);
}

void Param::setAsString(std::string_view text) {
    m_type = DataType::String;
    setValue(Value(text));
}

double Param::asFloat() const {
    if (const std::string* t = m_value.textPtr()) return textNumber(*t);
    return m_value.asFloat();
}

void Param::setAsFloat(double v) {
    m_type = DataType::Float;
    setValue(Value(v));
}

int64_t Param::asInteger() const {
    // nearbyint follows the current rounding mode, by default half to even: 2.5 gives 2 and 3.5
    // gives 4. A bare cast would cut 2.9 down to 2.
    if (m_value.kind() == Value::Kind::Float)
        return static_cast<int64_t>(std::nearbyint(m_value.asFloat()));
    if (const std::string* t = m_value.textPtr())
        return static_cast<int64_t>(std::nearbyint(textNumber(*t)));
    return m_value.asInteger();
}

void Param::setAsInteger(int64_t v) {
    m_type = DataType::Integer;
    setValue(Value(static_cast<long long>(v)));
}

double Param::asDateTime() const {
    if (const std::string* t = m_value.textPtr()) return strToDateTime(*t);
    return m_value.isNull() ? 0 : m_value.asDateTime().days;
}

void Param::setAsDateTime(double days) {
    m_type = DataType::DateTime;
    setValue(Value::date(days));
}

void Param::setAsDate(double days) {
    m_type = DataType::Date;
    setValue(Value::date(days));
}

bool Param::asBoolean() const {
    if (const std::string* t = m_value.textPtr()) {
        // Only the first character decides: "Yes" and "1" are true, "No" and "0" are false. Index
        // 0 of an empty std::string is its terminator, so empty text gives false.
        const char c = (*t)[0];
        return c == 'T' || c == 't' || c == 'Y' || c == 'y' || c == 'S' || c == 's' || c == '1';
    }
    return m_value.isNull() ? false : m_value.asFloat() != 0;
}

void Param::setAsBoolean(bool v) {
    m_type = DataType::Boolean;
    setValue(Value(v ? 1 : 0));
}

Blob Param::asBlob() const {
    if (m_value.kind() == Value::Kind::Blob) return m_value.asBlob();
    const std::string t = asString();
    return Blob(t.begin(), t.end());
}

void Param::setAsBlob(Blob bytes) {
    m_type = DataType::Blob;
    // An empty blob is Null, as an empty string is.
    if (bytes.empty())
        setValue(Value());
    else
        setValue(Value(std::move(bytes)));
}

void Param::loadFromFile(const std::string& path, DataType type) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw DatasetError("Cannot open file \"" + path + "\"");
    // The extra parentheses around the first iterator keep the line from being parsed as a
    // function declaration.
    Blob bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw DatasetError("Cannot read file \"" + path + "\"");
    if (type == DataType::Blob) {
        setAsBlob(std::move(bytes));
    } else {
        // The text is stored unconverted under the requested type. For a numeric or date type
        // bindValue converts it later, so bad text in the file raises its error there and not
        // here.
        m_type = type;
        setValue(Value(std::string(bytes.begin(), bytes.end())));
    }
}

void Param::assignField(const Field& field) {
    m_type = field.dataType();
    setValue(field.value());
}

void Param::assignValue(const Param& other) {
    m_type = other.m_type;
    m_paramType = other.m_paramType;
    m_value = other.m_value;
    m_bound = other.m_bound;
}

Value Param::bindValue() const {
    if (m_value.isNull()) return m_value;
    const Value::Kind k = m_value.kind();
    // Any nonzero number is sent as 1, so a stored 5 binds as 1.
    if (m_type == DataType::Boolean && k != Value::Kind::Text)
        return Value(m_value.asFloat() != 0 ? 1 : 0);
    if (isNumericType(m_type) && k == Value::Kind::Text) {
        const double d = textNumber(*m_value.textPtr());
        // Whole numbers below 9e15 bind as integers: "12" gives 12, while "12.5" stays a double. A
        // double holds whole numbers exactly up to 2^53, about 9.007e15, so the cast loses
        // nothing. Float, Currency and Bcd parameters keep the double even for "12".
        if (m_type != DataType::Float && m_type != DataType::Currency && m_type != DataType::Bcd &&
            d == std::trunc(d) && std::fabs(d) < 9e15)
            return Value(static_cast<long long>(d));
        return Value(d);
    }
    if (isDateType(m_type)) {
        if (k == Value::Kind::Text) return Value::date(strToDateTime(*m_value.textPtr()));
        if (k == Value::Kind::Integer || k == Value::Kind::Float)
            return Value::date(m_value.asFloat());
    }
    if (m_type == DataType::Blob && k == Value::Kind::Text) {
        const std::string& t = *m_value.textPtr();
        return Value(Blob(t.begin(), t.end()));
    }
    return m_value;
}

Param* Params::findParam(std::string_view name) {
    for (auto& p : m_items)
        if (iequals(p.name(), name)) return &p;
    return nullptr;
}

const Param* Params::findParam(std::string_view name) const {
    // Casting const away is allowed because the search itself changes nothing.
    return const_cast<Params*>(this)->findParam(name);
}

Param& Params::paramByName(std::string_view name) {
    if (Param* p = findParam(name)) return *p;
    throw DatasetError("Parameter '" + std::string(name) + "' not found");
}

const Param& Params::paramByName(std::string_view name) const {
    return const_cast<Params*>(this)->paramByName(name);
}

Param& Params::add(std::string name, DataType type, ParamType paramType) {
    // Names are not checked for duplicates; if two are equal, findParam returns the first.
    m_items.emplace_back(std::move(name), type, paramType);
    return m_items.back();
}

void Params::assignValues(const Params& other) {
    // Parameters without a namesake in other keep what they have, and names found only in other
    // are not added.
    for (auto& p : m_items)
        if (const Param* o = other.findParam(p.name())) p.assignValue(*o);
}

}  // namespace zempo::db
