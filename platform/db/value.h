#pragma once
// Values exchanged with the database stand-in: what a column, a bind or a routine argument holds.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace zempo::db {

using Blob = std::vector<unsigned char>;

// An Oracle DATE: days since 1899-12-30, the time of day as the fraction.
struct DateTime {
    double days = 0;
    friend bool operator==(const DateTime&, const DateTime&) = default;
};

// Declared or inferred type of a column or parameter, as the module distinguishes them.
enum class DataType {
    Unknown,
    String,
    Memo,  // CLOB / LONG text
    SmallInt,
    Integer,
    LargeInt,
    Float,
    Currency,
    Bcd,
    Date,
    DateTime,
    Blob,
    Boolean,
};

const char* dataTypeName(DataType t);
bool isNumericType(DataType t);
bool isDateType(DataType t);
bool isTextType(DataType t);

class Value {
public:
    enum class Kind { Null, Integer, Float, Text, Date, Blob };

    Value() = default;
    Value(std::nullptr_t) {}
    Value(int v) : m_v(int64_t{v}) {}
    Value(long v) : m_v(int64_t{v}) {}
    Value(long long v) : m_v(int64_t(v)) {}
    Value(unsigned v) : m_v(int64_t{v}) {}
    Value(double v) : m_v(v) {}
    Value(bool v) : m_v(int64_t{v ? 1 : 0}) {}
    // Oracle parity: an empty string is NULL.
    Value(std::string v) {
        if (!v.empty()) m_v = std::move(v);
    }
    Value(std::string_view v) : Value(std::string(v)) {}
    Value(const char* v) : Value(std::string(v ? v : "")) {}
    Value(DateTime v) : m_v(v) {}
    Value(Blob v) : m_v(std::move(v)) {}

    static Value date(double days) { return Value(DateTime{days}); }

    Kind kind() const { return static_cast<Kind>(m_v.index()); }
    bool isNull() const { return m_v.index() == 0; }
    bool isNumber() const { return kind() == Kind::Integer || kind() == Kind::Float; }

    // Conversions. Text converts to numbers with '.' as decimal point (a canonical form);
    // NULL gives 0 / "" / day 0. A text that is no number throws db::Error (ORA-01722).
    int64_t asInteger() const;
    double asFloat() const;
    std::string asString() const;  // canonical text: shortest round-trip number, '.' decimal;
                                   // dates as "dd/mm/yyyy" or "dd/mm/yyyy hh:mm:ss"
    DateTime asDateTime() const;
    bool asBool() const { return asInteger() != 0; }
    const Blob& asBlob() const;  // empty for a non-blob

    const std::string* textPtr() const { return std::get_if<std::string>(&m_v); }

    friend bool operator==(const Value& a, const Value& b) { return a.m_v == b.m_v; }

private:
    std::variant<std::monostate, int64_t, double, std::string, DateTime, Blob> m_v;
};

// Canonical text of a number: shortest form that reads back to the same double, '.' decimal,
// no exponent for ordinary magnitudes ("2.675", "12", "-0.5").
std::string formatNumberCanonical(double v);

}  // namespace zempo::db
