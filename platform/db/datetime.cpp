#include "platform/db/datetime.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace zempo::db {

namespace {
// Days from civil date (proleptic Gregorian), after H. Hinnant's algorithm.
int64_t daysFromCivil(int64_t y, unsigned m, unsigned d) {
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void civilFromDays(int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t yy = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yy + (m <= 2));
}

// Unix day number of 1899-12-30.
constexpr int64_t kEpochOffset = -25569;
}  // namespace

double toDayNumber(const CivilTime& t) {
    return toDayNumber(t.year, t.month, t.day, t.hour, t.minute, t.second);
}

double toDayNumber(int year, int month, int day, int hour, int minute, int second) {
    const int64_t days =
        daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) -
        kEpochOffset;
    const int64_t secs = int64_t{hour} * 3600 + int64_t{minute} * 60 + second;
    return static_cast<double>(days) + static_cast<double>(secs) / 86400.0;
}

CivilTime toCivil(double days) {
    // Far beyond any date (callers refuse those first): kept where the arithmetic below holds.
    if (!(days > -1e8)) days = -1e8;
    if (days > 1e8) days = 1e8;
    // Round to the nearest second first so 0.99999999 of a day never shows as 23:59:59.
    const int64_t totalSeconds = static_cast<int64_t>(std::llround(days * 86400.0));
    int64_t day = totalSeconds / 86400;
    int64_t rem = totalSeconds % 86400;
    if (rem < 0) {
        rem += 86400;
        --day;
    }
    CivilTime t;
    civilFromDays(day + kEpochOffset, t.year, t.month, t.day);
    t.hour = static_cast<int>(rem / 3600);
    t.minute = static_cast<int>(rem % 3600 / 60);
    t.second = static_cast<int>(rem % 60);
    return t;
}

int64_t toUnixSeconds(double days) {
    if (!(days > -1e8)) days = -1e8;
    if (days > 1e8) days = 1e8;
    return static_cast<int64_t>(std::llround((days + kEpochOffset) * 86400.0));
}

double fromUnixSeconds(int64_t seconds) {
    return static_cast<double>(seconds) / 86400.0 - static_cast<double>(kEpochOffset);
}

double localNowDays() {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    std::tm local{};
    time_t secs = ts.tv_sec;
    localtime_r(&secs, &local);
    const double whole = toDayNumber(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                                     local.tm_hour, local.tm_min, local.tm_sec);
    return whole + static_cast<double>(ts.tv_nsec) / 1e9 / 86400.0;
}

bool isLeapYear(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int daysInMonth(int year, int month) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2 && isLeapYear(year)) return 29;
    return kDays[((month - 1) % 12 + 12) % 12];
}

int dayOfWeek(double days) {
    if (!(days > -1e8)) days = -1e8;
    if (days > 1e8) days = 1e8;
    // 1899-12-30 was a Saturday.
    int64_t d = static_cast<int64_t>(std::floor(days));
    int64_t w = (d + 6) % 7;  // 0 = Sunday
    if (w < 0) w += 7;
    return static_cast<int>(w) + 1;
}

std::string formatDateCanonical(double days) {
    const CivilTime t = toCivil(days);
    char buf[32];
    if (t.hour == 0 && t.minute == 0 && t.second == 0)
        std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", t.day, t.month, t.year);
    else
        std::snprintf(buf, sizeof buf, "%02d/%02d/%04d %02d:%02d:%02d", t.day, t.month, t.year,
                      t.hour, t.minute, t.second);
    return buf;
}

std::optional<double> parseDateCanonical(const std::string& text) {
    int nums[6] = {0, 0, 0, 0, 0, 0};
    int count = 0;
    size_t i = 0;
    const size_t n = text.size();
    while (i < n && text[i] == ' ') ++i;
    int firstLen = 0;
    bool iso = false;
    while (i < n && count < 6) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return std::nullopt;
        int v = 0, len = 0;
        while (i < n && std::isdigit(static_cast<unsigned char>(text[i]))) {
            v = v * 10 + (text[i] - '0');
            ++i;
            ++len;
            if (len > 4) return std::nullopt;
        }
        if (count == 0) {
            firstLen = len;
            iso = len == 4;
        }
        nums[count++] = v;
        if (i >= n) break;
        char sep = text[i];
        if (count < 3) {
            if (sep != '/' && sep != '-' && sep != '.') return std::nullopt;
        } else if (count == 3) {
            if (sep != ' ' && sep != 'T') return std::nullopt;
        } else {
            if (sep != ':') return std::nullopt;
        }
        ++i;
        while (count == 3 && i < n && text[i] == ' ') ++i;
    }
    while (i < n && text[i] == ' ') ++i;
    if (i != n || count < 3 || count == 4) return std::nullopt;
    (void)firstLen;
    int year, month, day;
    if (iso) {
        year = nums[0];
        month = nums[1];
        day = nums[2];
    } else {
        day = nums[0];
        month = nums[1];
        year = nums[2];
        if (year < 100) year += year < 50 ? 2000 : 1900;
    }
    if (month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month)) return std::nullopt;
    if (nums[3] > 23 || nums[4] > 59 || nums[5] > 59) return std::nullopt;
    return toDayNumber(year, month, day, nums[3], nums[4], nums[5]);
}

}  // namespace zempo::db
