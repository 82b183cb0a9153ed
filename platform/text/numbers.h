#pragma once
// Numbers to and from text for what the program itself reads back or hands on: files, SQL,
// settings, peers. The text is the same whatever locale the process runs in ('.' the decimal
// point, no grouping), where the C library's strtod, printf and std::to_string follow the
// locale the host set (a Brazilian desktop reads "1.5" as 1 and writes 1.5 as "1,5"). What a
// user reads is formatted by the display formatters (platform/db/format.h), never here.
//
//   toDouble("100.5")           -> 100.5        toDouble("1,5") -> nothing
//   number(0.1)                 -> "0.1"        (the shortest text that reads back the same)
//   number(2.5, 'f', 2)         -> "2.50"       (printf's "%.2f" in the C locale)
#include <optional>
#include <string>
#include <string_view>

namespace zempo::text {

// The whole text as a decimal number: an optional sign ('+' or '-'), digits with an optional
// '.' and fraction (at least one digit in all), an optional exponent ("e-3", "E+10"). Nothing
// for anything else (blanks, a decimal comma, "inf", hexadecimal) and for a value a double
// cannot hold (its magnitude beyond the double's range either way: "1e400", "1e-400").
std::optional<double> toDouble(std::string_view text);

// The shortest text that reads back as the same double: "0.1", "-2.5", "100", "1e+300".
// Infinities and NaN as "inf", "-inf", "nan".
std::string number(double v);

// printf's conversions in the C locale: format 'f' ("%.*f"), 'e' ("%.*e"), 'g' ("%.*g"), or
// 'E' / 'G' for their upper-case forms; any other format is taken as 'g'.
std::string number(double v, char format, int precision);

// While alive, the C library's number conversions on the calling thread (printf, strtod) use
// the C locale's decimal point, whatever locale the process has; everything else of the
// thread's locale stays, and other threads are not affected. For a library that prints the
// numbers of a file with printf (the spreadsheet writer does): wrap the calls that write.
//
// Scopes of one thread may end in any order (two writers, the first destroyed first): the
// thread keeps the C point while any of them lives, and gets back the locale it had before the
// first when the last ends. A scope ends on the thread that made it.
class CNumericScope {
public:
    CNumericScope();
    ~CNumericScope();
    CNumericScope(const CNumericScope&) = delete;
    CNumericScope& operator=(const CNumericScope&) = delete;

private:
    bool m_counted = false;  // false when no locale could be made: the scope does nothing
};

}  // namespace zempo::text
