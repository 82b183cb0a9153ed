#pragma once
// Module-wide number and date display, independent of the process locale: one settings object
// (Brazilian defaults: "," decimal, "." thousands, "dd/mm/yyyy") and the formatters with the
// original platform's picture syntax. Used by fields (display text, text conversion), grids,
// edits and reports. Qt-free.
//
//   formatFloat("##,###,##0.00", 1234.5)  -> "1.234,50"
//   formatFloat("0.00##", 2.5)            -> "2,50"
//   formatFloat("#,0.00;-#,0.00", -3)     -> "-3,00"
//   formatDateTime("dd/mm/yyyy hh:nn:ss", d)
#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace zempo::db {

struct DisplaySettings {
    char decimalSeparator = ',';
    char thousandSeparator = '.';
    char dateSeparator = '/';  // what "/" in a date format prints
    char timeSeparator = ':';  // what ":" in a date format prints
    std::string shortDateFormat = "dd/mm/yyyy";
    std::string longDateFormat = "dddd, d 'de' mmmm 'de' yyyy";
    std::string shortTimeFormat = "hh:nn";
    std::string longTimeFormat = "hh:nn:ss";
    std::array<std::string, 12> shortMonthNames{"jan", "fev", "mar", "abr", "mai", "jun",
                                                "jul", "ago", "set", "out", "nov", "dez"};
    std::array<std::string, 12> longMonthNames{"janeiro",  "fevereiro", "março",    "abril",
                                               "maio",     "junho",     "julho",    "agosto",
                                               "setembro", "outubro",   "novembro", "dezembro"};
    // Sunday first.
    std::array<std::string, 7> shortDayNames{"dom", "seg", "ter", "qua", "qui", "sex", "sáb"};
    std::array<std::string, 7> longDayNames{"domingo",      "segunda-feira", "terça-feira",
                                            "quarta-feira", "quinta-feira",  "sexta-feira",
                                            "sábado"};
};

// The one module-wide settings object (never the process locale).
DisplaySettings& displaySettings();

// A text that does not read as the number or date asked for. The clerk reads its message: the
// text as it was read and, for a date, the form it takes, in Portuguese.
class ConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    // "'abc' não é um número válido"
    static ConvertError notNumber(std::string_view text);
    // "'12,5' não é um número inteiro válido"
    static ConvertError notInteger(std::string_view text);
    // "Data Inválida! '31/02/2026'" and, on a line of its own, "Formato válido : DD/MM/AAAA"
    // (the settings' short date form).
    static ConvertError notDate(std::string_view text,
                                const DisplaySettings& s = displaySettings());
    // The same with the time: "Formato válido : DD/MM/AAAA HH:MM:SS".
    static ConvertError notDateTime(std::string_view text,
                                    const DisplaySettings& s = displaySettings());
};

// FormatFloat picture syntax: up to three sections "positive;negative;zero"; '0' a digit that
// is always shown, '#' a digit shown when significant, the first '.' the decimal separator
// position, a ',' anywhere in the digit part switches on thousand grouping, "E+"/"E-"/"e+"/
// "e-" followed by '0's scientific notation, text in single or double quotes literal, any other
// character literal. The value is rounded half away from zero on its decimal value at the
// number of decimal places of the picture. A negative section prints without a minus sign; a
// negative value that rounds to zero prints as zero. An empty picture gives floatToStr.
std::string formatFloat(std::string_view picture, double value,
                        const DisplaySettings& s = displaySettings());

// FormatDateTime syntax on a day number: d dd ddd dddd ddddd (short date) dddddd (long date),
// m mm mmm mmmm (minutes right after h/hh), yy yyyy, h hh, n nn, s ss, z zzz, am/pm, a/p,
// ampm, c (short date + long time, the time left out at midnight), t (short time),
// tt (long time), '/' and ':' the separators, quoted text literal.
std::string formatDateTime(std::string_view format, double days,
                           const DisplaySettings& s = displaySettings());

// FloatToStr: general format, 15 significant digits, the settings' decimal separator,
// scientific notation only for very large or small magnitudes.
std::string floatToStr(double value, const DisplaySettings& s = displaySettings());
std::string dateToStr(double days, const DisplaySettings& s = displaySettings());
std::string timeToStr(double days, const DisplaySettings& s = displaySettings());
// Date and long time; the time left out when the value is at midnight.
std::string dateTimeToStr(double days, const DisplaySettings& s = displaySettings());

// Parsing as the original's StrToFloat / StrToInt / StrToDate / StrToDateTime: surrounding
// blanks ignored; a number uses the settings' decimal separator (no grouping); a date is
// day, month, year in the short date order with the date separator (also '-' and '.'), an
// optional time "hh:nn[:ss]". A two-digit year is 20yy below 50, else 19yy. Throws
// ConvertError (notNumber, notInteger, notDate, notDateTime).
double strToFloat(std::string_view text, const DisplaySettings& s = displaySettings());
int64_t strToInt(std::string_view text);
double strToDate(std::string_view text, const DisplaySettings& s = displaySettings());
double strToDateTime(std::string_view text, const DisplaySettings& s = displaySettings());
bool tryStrToFloat(std::string_view text, double& out,
                   const DisplaySettings& s = displaySettings());
bool tryStrToDateTime(std::string_view text, double& out,
                      const DisplaySettings& s = displaySettings());

}  // namespace zempo::db
