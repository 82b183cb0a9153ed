// Declared types of block variables and the conversions of assignment.
#include <cmath>
#include <cstdlib>

#include "platform/db/block_program.h"
#include "platform/db/error.h"
#include "platform/db/functions.h"
#include "platform/db/functions_internal.h"
#include "platform/db/tokenizer.h"

namespace zempo::db::plsql {

namespace {

// Callers pass an empty detail for the bare message. Since this never returns, the switch branches
// that end in it need no value and cannot fall into the next case.
[[noreturn]] void valueError(const std::string& detail) {
    throw Error(ora::ValueError, "PL/SQL: numeric or value error" +
                                     (detail.empty() ? std::string() : ": " + detail));
}

// Oracle's implicit number-to-text: no exponent, no leading zero before the decimal
// separator (".5"), the session's decimal character.
std::string numberText(const Value& v, const NlsSettings& nls) {
    if (v.kind() == Value::Kind::Integer) return std::to_string(v.asInteger());
    std::string s = formatNumberCanonical(v.asFloat());
    // "0.5" becomes ".5" and "-0.5" becomes "-.5". A plain "0" has no "0." prefix and stays whole.
    // This runs before the separator is swapped because the tests look for a dot.
    if (s.rfind("0.", 0) == 0)
        s.erase(0, 1);
    else if (s.rfind("-0.", 0) == 0)
        s.erase(1, 1);
    for (char& c : s)
        if (c == '.') c = nls.decimal;
    return s;
}

// A date counts as its number of days. Text is read by the session's rules, and null, a blob or
// unreadable text raises the value error.
double toNumber(const Value& v, const NlsSettings& nls) {
    switch (v.kind()) {
        case Value::Kind::Integer:
        case Value::Kind::Float:
            return v.asFloat();
        case Value::Kind::Date:
            return v.asDateTime().days;
        case Value::Kind::Text: {
            std::string t = *v.textPtr();
            size_t b = t.find_first_not_of(' '), e = t.find_last_not_of(' ');
            // Text of blanks alone skips the trim, because substr would throw on npos, and reaches
            // textToNumber unchanged.
            if (b != std::string::npos) t = t.substr(b, e - b + 1);
            auto n = nls.textToNumber(t);
            if (!n) valueError("character to number conversion error");
            return *n;
        }
        default:
            valueError("");
    }
}

// Whole results become Integer values (3.0 gives 3, 2.5 stays a Float). The 9e15 bound lies below
// 2^53, where a double still holds every whole number exactly, so the cast loses nothing. Infinity
// and NaN fail the first test and stay Float.
Value numberValue(double d) {
    if (std::abs(d) < 9e15 && d == std::floor(d)) return Value(static_cast<long long>(d));
    return Value(d);
}

}  // namespace

// The type is chosen by the first matching prefix, so the order of the tests matters: "LONG RAW"
// must come before "LONG", and "BINARY_INTEGER" before "BINARY_". A name that matches nothing
// keeps the base a new VarType starts with.
VarType typeFromDeclared(const std::string& declared) {
    VarType t;
    const std::string u = toUpperAscii(declared);
    auto starts = [&](const char* p) { return u.rfind(p, 0) == 0; };
    // Reads the numbers in parentheses: "NUMBER(15,2)" gives 15 and 2, "VARCHAR2(40 CHAR)" gives
    // 40 and -1, and no parentheses give 0 and -1.
    auto args = [&](int& a, int& b) {
        a = 0;
        b = -1;
        const size_t p = u.find('(');
        if (p == std::string::npos) return;
        char* end = nullptr;
        a = static_cast<int>(std::strtol(u.c_str() + p + 1, &end, 10));
        while (end && *end == ' ') ++end;
        if (end && *end == ',') b = static_cast<int>(std::strtol(end + 1, nullptr, 10));
    };
    int a = 0, b = -1;
    if (starts("VARCHAR") || starts("NVARCHAR") || starts("STRING")) {
        args(a, b);
        t.base = VarType::Base::Text;
        t.size = a;
    } else if (starts("CHAR") || starts("NCHAR")) {
        args(a, b);
        t.base = VarType::Base::Char;
        // CHAR without a length holds one character, so the padding in convertForType has a
        // positive size to work with.
        t.size = a > 0 ? a : 1;
    } else if (starts("CLOB") || starts("NCLOB")) {
        t.base = VarType::Base::Clob;
    } else if (starts("LONG RAW") || starts("BLOB") || starts("RAW")) {
        t.base = VarType::Base::Blob;
    } else if (starts("LONG")) {
        t.base = VarType::Base::Text;
    } else if (starts("DATE") || starts("TIMESTAMP")) {
        t.base = VarType::Base::Date;
    } else if (starts("INTEGER") || starts("INT") || starts("SMALLINT") || starts("PLS_INTEGER") ||
               starts("BINARY_INTEGER")) {
        t.base = VarType::Base::Integer;
    } else if (starts("NUMBER") || starts("NUMERIC") || starts("DECIMAL")) {
        args(a, b);
        t.base = VarType::Base::Number;
        t.precision = a;
        // NUMBER(5) means scale 0 and rounds to whole numbers, while plain NUMBER keeps -1, which
        // convertForType takes as no rounding.
        t.scale = a > 0 && b < 0 ? 0 : b;
    } else if (starts("FLOAT") || starts("REAL") || starts("DOUBLE") || starts("BINARY_")) {
        t.base = VarType::Base::Number;
    } else if (starts("BOOLEAN")) {
        t.base = VarType::Base::Boolean;
    }
    return t;
}

Value convertForType(const VarType& type, const Value& v, const NlsSettings& nls) {
    // Null fits each type, so no size, range or kind check applies to it.
    if (v.isNull()) return v;
    switch (type.base) {
        case VarType::Base::Any:
            return v;
        case VarType::Base::Number: {
            if (v.kind() == Value::Kind::Blob) valueError("");
            double d = toNumber(v, nls);
            // Rounding comes before the range check because it can add a digit: for NUMBER(3,1)
            // the limit is 10^2, so 99.94 is stored as 99.9 but 99.96 becomes 100.0 and is
            // refused.
            if (type.scale >= 0) d = roundDecimal(d, type.scale);
            if (type.precision > 0 &&
                std::abs(d) >= std::pow(10.0, type.precision - std::max(type.scale, 0)))
                valueError("number precision too large");
            // With no scale, a number goes back untouched, sparing a large integer the trip
            // through double that would cost it its last digits.
            if (type.scale < 0 && v.isNumber()) return v;
            return numberValue(d);
        }
        case VarType::Base::Integer: {
            if (v.kind() == Value::Kind::Blob) valueError("");
            if (v.kind() == Value::Kind::Integer) return v;
            return numberValue(roundDecimal(toNumber(v, nls), 0));
        }
        case VarType::Base::Boolean: {
            if (!v.isNumber()) valueError("");
            return Value(v.asFloat() != 0 ? 1 : 0);
        }
        case VarType::Base::Date: {
            switch (v.kind()) {
                case Value::Kind::Date:
                    return v;
                // A number is taken as a day count, the same measure toNumber yields for a date.
                case Value::Kind::Integer:
                case Value::Kind::Float:
                    return Value::date(v.asFloat());
                case Value::Kind::Text: {
                    auto d = nls.textToDate(*v.textPtr());
                    if (!d) throw Error(1861, "literal does not match format string");
                    return Value::date(*d);
                }
                default:
                    valueError("");
            }
        }
        case VarType::Base::Blob:
            if (v.kind() != Value::Kind::Blob) valueError("");
            return v;
        case VarType::Base::Text:
        case VarType::Base::Char:
        case VarType::Base::Clob: {
            std::string s;
            switch (v.kind()) {
                case Value::Kind::Text:
                    s = *v.textPtr();
                    break;
                case Value::Kind::Integer:
                case Value::Kind::Float:
                    s = numberText(v, nls);
                    break;
                case Value::Kind::Date:
                    s = oracleToCharDate(v.asDateTime().days, nls.dateFormat, nls);
                    break;
                default:
                    valueError("");
            }
            const size_t len = detail::utf8Length(s);
            // The limit is held against utf8Length, not the byte count of s. A size of 0 means no
            // limit.
            if (type.size > 0 && len > static_cast<size_t>(type.size))
                valueError("character string buffer too small");
            // CHAR values are filled with blanks to their full length: "AB" in a CHAR(5) gets
            // three.
            if (type.base == VarType::Base::Char && len < static_cast<size_t>(type.size))
                s.append(static_cast<size_t>(type.size) - len, ' ');
            return Value(std::move(s));
        }
    }
    return v;
}

}  // namespace zempo::db::plsql
