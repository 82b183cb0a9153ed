#pragma once
// Internals shared by the Oracle function set: decimal digits of a number, UTF-8 text helpers,
// compiled format models. Not part of the public contract (see functions.h).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/nls.h"
#include "platform/text/utf8.h"

namespace zempo::db::detail {

// ---- decimal view of a number

// value = (neg ? -1 : 1) * 0.d1d2d3... * 10^exp; digits has no leading or trailing zeros and is
// empty for zero.
struct Decimal {
    bool neg = false;
    std::string digits;
    int exp = 0;

    bool isZero() const { return digits.empty(); }
};

// A double read at 15 significant digits (17 from 1e15 upwards), so that binary noise from
// arithmetic (0.1 + 0.2) does not show and 2.675 is the decimal 2.675.
Decimal decimalFromDouble(double v);
Decimal decimalFromInt(int64_t v);
// Rounds (half away from zero) or truncates at a number of decimal places (may be negative).
void roundDecimalInPlace(Decimal& d, int places);
void truncDecimalInPlace(Decimal& d, int places);
double decimalToDouble(const Decimal& d);
// Number of decimal places the value shows (0 for integers).
int decimalPlaces(const Decimal& d);
// Oracle's text of a number without a format: "12", ".5", "-.5", "1234.25".
std::string oracleNumberText(const Decimal& d);
std::string oracleNumberText(const Decimal& d, char decimal);
std::string oracleNumberText(double v);
std::string oracleNumberText(int64_t v);

// ---- UTF-8

// Decodes the code point at s[i] and advances i; an invalid byte reads as itself (Latin-1).
char32_t nextCodePoint(std::string_view s, size_t& i);
using text::appendUtf8;
size_t utf8Length(std::string_view s);
// Byte offset of the character with 0-based index n (s.size() when beyond the end).
size_t utf8Offset(std::string_view s, size_t n);
char32_t toUpperCp(char32_t c);
char32_t toLowerCp(char32_t c);
bool isAlnumCp(char32_t c);
std::string toUpperUtf8(std::string_view s);
std::string toLowerUtf8(std::string_view s);
std::string initCapUtf8(std::string_view s);
// One character upper-cased without its accent ('ç' -> 'C').
char32_t foldCp(char32_t c);
// Upper case without accents ("Março" -> "MARCO"), for lenient name matching.
std::string foldForMatch(std::string_view s);

// ---- format models

struct NumberModel;
struct DateModel;

struct NumberModelDeleter {
    void operator()(NumberModel* m) const;
};
struct DateModelDeleter {
    void operator()(DateModel* m) const;
};
using NumberModelPtr = std::unique_ptr<NumberModel, NumberModelDeleter>;
using DateModelPtr = std::unique_ptr<DateModel, DateModelDeleter>;

// True when the model is a number model (it has a digit element 9, 0 or X, or is TM); date
// models are everything else.
bool isNumberModel(std::string_view fmt);
// Throw Error(1481, "invalid number format model") / Error(1821, "date format not recognized").
NumberModelPtr compileNumberModel(std::string_view fmt);
DateModelPtr compileDateModel(std::string_view fmt);

// Result of a number format: empty for a format that gives nothing (Oracle's NULL).
std::string formatNumber(const NumberModel& m, const Decimal& v, const NlsSettings& nls);
std::string formatDate(const DateModel& m, double days, const NlsSettings& nls);

// Clock for the fields a date text leaves out (year and month default to the current ones).
struct Clock {
    double (*now)(void* owner) = nullptr;
    void* owner = nullptr;
    double read() const;
};
double parseDate(const DateModel& m, std::string_view text, const NlsSettings& nls,
                 const Clock& clock);
double parseNumber(const NumberModel& m, std::string_view text, const NlsSettings& nls);

// Implicit text -> number of a session (see NlsSettings::textToNumber); nullopt-like via ok.
bool parseNumberImplicit(std::string_view text, char decimal, double& out);
// Implicit text -> date of a session (see NlsSettings::textToDate), throwing the date format's
// own error (ORA-01843 not a valid month, ORA-01847 day of month, ORA-01861, ...).
double parseDateImplicit(const NlsSettings& nls, const std::string& text);

// TRUNC / ROUND of a date to a unit ("DD", "MM", "YYYY", "HH24", "MI", "Q", "DAY", ...).
// Throw Error(1899, "bad precision specifier") for an unknown unit.
double truncDate(double days, std::string_view unit);
double roundDate(double days, std::string_view unit);

// Day number rounded to the whole second, as the calendar conversions keep it.
double snapToSecond(double days);

bool isPortuguese(const NlsSettings& nls);

}  // namespace zempo::db::detail
