#pragma once
// Calendar arithmetic on Oracle DATE day numbers (days since 1899-12-30, time as the fraction).
#include <cstdint>
#include <optional>
#include <string>

namespace zempo::db {

struct CivilTime {
    int year = 1899, month = 12, day = 30;
    int hour = 0, minute = 0, second = 0;
};

// Whole seconds are kept exact: conversions round to the nearest second.
double toDayNumber(const CivilTime& t);
double toDayNumber(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
CivilTime toCivil(double days);

int64_t toUnixSeconds(double days);
double fromUnixSeconds(int64_t seconds);
double localNowDays();  // the machine's local wall-clock time as a day number

bool isLeapYear(int year);
int daysInMonth(int year, int month);
int dayOfWeek(double days);  // 1 = Sunday ... 7 = Saturday

// "dd/mm/yyyy" when the time is midnight, else "dd/mm/yyyy hh:mm:ss".
std::string formatDateCanonical(double days);
// Reads "dd/mm/yyyy", "dd/mm/yyyy hh:mm", "dd/mm/yyyy hh:mm:ss" (also '-' and '.' separators,
// two-digit years as 20yy below 50 else 19yy) and ISO "yyyy-mm-dd[ hh:mm[:ss]]".
std::optional<double> parseDateCanonical(const std::string& text);

}  // namespace zempo::db
