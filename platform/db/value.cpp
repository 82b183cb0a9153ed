/*
 * Converts a stored value to the type a reader asks for, switching on the kind it holds. Null
 * reads as zero, an empty string or day number 0, so a caller that must tell null apart has to
 * test for it first. Text goes through strict parsing and raises an Oracle-numbered error when it
 * does not fit. Dates are day numbers with the time as the fraction, which is why they convert to
 * and from plain numbers.
 */
#include "platform/db/value.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

#include "platform/db/datetime.h"
#include "platform/db/error.h"

namespace zempo::db {

const char* dataTypeName(DataType t) {
    switch (t) {
        case DataType::Unknown:
            return "Unknown";
        case DataType::String:
            return "String";
        case DataType::Memo:
            return "Memo";
        case DataType::SmallInt:
            return "SmallInt";
        case DataType::Integer:
            return "Integer";
        case DataType::LargeInt:
            return "LargeInt";
        case DataType::Float:
            return "Float";
        case DataType::Currency:
            return "Currency";
        case DataType::Bcd:
            return "BCD";
        case DataType::Date:
            return "Date";
        case DataType::DateTime:
            return "DateTime";
        case DataType::Blob:
            return "Blob";
        case DataType::Boolean:
            return "Boolean";
    }
    return "Unknown";
}

// Boolean counts as a number here, while dates do not, although asFloat can read them.
bool isNumericType(DataType t) {
    switch (t) {
        case DataType::SmallInt:
        case DataType::Integer:
        case DataType::LargeInt:
        case DataType::Float:
        case DataType::Currency:
        case DataType::Bcd:
        case DataType::Boolean:
            return true;
        default:
            return false;
    }
}
bool isDateType(DataType t) {
    return t == DataType::Date || t == DataType::DateTime;
}
bool isTextType(DataType t) {
    return t == DataType::String || t == DataType::Memo;
}

std::string formatNumberCanonical(double v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Inf" : "-Inf";
    // Also catches negative zero, which would otherwise print with a sign.
    if (v == 0) return "0";
    // Below 1e15 a double holds whole numbers exactly and the cast to int64_t cannot overflow, so
    // 1200.0 prints as 1200.
    if (std::fabs(v) < 1e15 && v == std::trunc(v)) {
        char buf[32];
        auto r = std::to_chars(buf, buf + sizeof buf, static_cast<int64_t>(v));
        return std::string(buf, r.ptr);
    }
    char buf[64];
    // Without a precision, to_chars writes the fewest digits that read back as the same double:
    // 0.1 gives 0.1, whatever the locale.
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    // Plain notation is kept up to 40 characters. Longer results, or ones that overflow the
    // buffer, are written again in the shorter of the two notations, so 1e300 becomes 1e+300.
    if (r.ec == std::errc() && (r.ptr - buf) <= 40) return std::string(buf, r.ptr);
    r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

namespace {
[[noreturn]] void invalidNumber() {
    throw Error(ora::InvalidNumber, "invalid number");
}

double parseNumberText(const std::string& s) {
    const char* b = s.data();
    const char* e = b + s.size();
    while (b < e && (*b == ' ' || *b == '\t')) ++b;
    while (e > b && (e[-1] == ' ' || e[-1] == '\t')) --e;
    // Empty or blank text reads as 0, like null, rather than as an error.
    if (b == e) return 0;
    // from_chars accepts a leading minus but not a plus.
    if (*b == '+') ++b;
    double v = 0;
    auto r = std::from_chars(b, e, v);
    // The whole text must be used up: 12abc stops at the a and is refused, as is 1,5, since only a
    // point separates decimals.
    if (r.ec != std::errc() || r.ptr != e) invalidNumber();
    return v;
}
}  // namespace

int64_t Value::asInteger() const {
    switch (kind()) {
        case Kind::Null:
            return 0;
        case Kind::Integer:
            return std::get<int64_t>(m_v);
        case Kind::Float:
            // Rounds halves away from zero instead of cutting them off: 2.5 gives 3 and -2.5 gives
            // -3.
            return static_cast<int64_t>(std::llround(std::get<double>(m_v)));
        case Kind::Text:
            return static_cast<int64_t>(std::llround(parseNumberText(std::get<std::string>(m_v))));
        case Kind::Date:
            // Drops the time of day. Floor keeps dates before day 0 on their own day: -0.25 gives
            // -1, where a cast would give 0.
            return static_cast<int64_t>(std::floor(std::get<DateTime>(m_v).days));
        case Kind::Blob:
            invalidNumber();
    }
    return 0;
}

double Value::asFloat() const {
    switch (kind()) {
        case Kind::Null:
            return 0;
        case Kind::Integer:
            return static_cast<double>(std::get<int64_t>(m_v));
        case Kind::Float:
            return std::get<double>(m_v);
        case Kind::Text:
            return parseNumberText(std::get<std::string>(m_v));
        case Kind::Date:
            return std::get<DateTime>(m_v).days;
        case Kind::Blob:
            invalidNumber();
    }
    return 0;
}

std::string Value::asString() const {
    switch (kind()) {
        case Kind::Null:
            return {};
        case Kind::Integer:
            return std::to_string(std::get<int64_t>(m_v));
        case Kind::Float:
            return formatNumberCanonical(std::get<double>(m_v));
        case Kind::Text:
            return std::get<std::string>(m_v);
        case Kind::Date:
            return formatDateCanonical(std::get<DateTime>(m_v).days);
        case Kind::Blob: {
            const Blob& b = std::get<Blob>(m_v);
            // The bytes are copied as they are, zero bytes included, with no change of encoding.
            return std::string(b.begin(), b.end());
        }
    }
    return {};
}

DateTime Value::asDateTime() const {
    switch (kind()) {
        case Kind::Null:
            return DateTime{0};
        case Kind::Integer:
            // A number is taken as a day number, the reverse of asFloat on a date.
            return DateTime{static_cast<double>(std::get<int64_t>(m_v))};
        case Kind::Float:
            return DateTime{std::get<double>(m_v)};
        case Kind::Date:
            return std::get<DateTime>(m_v);
        case Kind::Text: {
            auto d = parseDateCanonical(std::get<std::string>(m_v));
            if (!d)
                throw Error(1858, "a non-numeric character was found where a numeric was expected");
            return DateTime{*d};
        }
        case Kind::Blob:
            throw Error(ora::InvalidNumber, "invalid number");
    }
    return DateTime{0};
}

// Gives a reference, not a copy, so it is good only while this value lives and keeps its content.
// Any other kind, text included, yields the shared empty blob instead of an error.
const Blob& Value::asBlob() const {
    static const Blob kEmpty;
    if (auto* b = std::get_if<Blob>(&m_v)) return *b;
    return kEmpty;
}

}  // namespace zempo::db
