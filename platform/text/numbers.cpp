#include "platform/text/numbers.h"

#include <locale.h>

#include <charconv>
#include <system_error>

namespace zempo::text {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// True when text is exactly [+-] (digits [. digits] | . digits) [(e|E) [+-] digits].
bool isDecimalNumber(std::string_view t) {
    size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    size_t digits = 0;
    while (i < t.size() && isDigit(t[i])) ++i, ++digits;
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (i < t.size() && isDigit(t[i])) ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        const size_t start = i;
        while (i < t.size() && isDigit(t[i])) ++i;
        if (i == start) return false;
    }
    return i == t.size();
}

}  // namespace

std::optional<double> toDouble(std::string_view text) {
    if (!isDecimalNumber(text)) return std::nullopt;
    // from_chars takes a minus sign but no plus sign.
    if (text.front() == '+') text.remove_prefix(1);
    double v = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return std::nullopt;
    return v;
}

std::string number(double v) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

std::string number(double v, char format, int precision) {
    const bool upper = format == 'E' || format == 'G';
    std::chars_format f = std::chars_format::general;
    if (format == 'f' || format == 'F')
        f = std::chars_format::fixed;
    else if (format == 'e' || format == 'E')
        f = std::chars_format::scientific;
    if (precision < 0) precision = 6;  // as printf takes a negative precision
    // The longest fixed text of a double is its 309 integer digits and the precision.
    std::string out(static_cast<size_t>(precision) + 340, '\0');
    const auto r = std::to_chars(out.data(), out.data() + out.size(), v, f, precision);
    out.resize(r.ec == std::errc() ? static_cast<size_t>(r.ptr - out.data()) : 0);
    // By hand: toupper follows the locale, and a Turkish one does not give "I" for 'i'.
    if (upper)
        for (char& c : out)
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

namespace {

// The one locale with the C point that a thread uses while any of its scopes lives, and the
// locale it had before the first of them. Kept per thread, not per scope: a scope that restored
// what it found would, ended before a later one, put the thread back on the desktop's comma
// while the later one still writes, and that one would then restore a locale already freed.
struct ThreadNumericLocale {
    int live = 0;
    locale_t own = nullptr;
    locale_t previous = nullptr;

    // A thread that ends with a scope still alive does not leak the locale.
    ~ThreadNumericLocale() {
        if (!own) return;
        uselocale(previous);
        freelocale(own);
    }
};

thread_local ThreadNumericLocale t_numeric;

}  // namespace

CNumericScope::CNumericScope() {
    ThreadNumericLocale& t = t_numeric;
    if (t.live == 0) {
        // A copy of the thread's locale (the process's when the thread has none of its own)
        // with the C locale's numeric part.
        const locale_t base = duplocale(uselocale(static_cast<locale_t>(nullptr)));
        if (!base) return;
        const locale_t own = newlocale(LC_NUMERIC_MASK, "C", base);
        if (!own) {
            freelocale(base);
            return;
        }
        t.own = own;
        t.previous = uselocale(own);
    } else if (uselocale(static_cast<locale_t>(nullptr)) != t.own) {
        // Something switched the thread's locale meanwhile; the C point holds for this scope too.
        uselocale(t.own);
    }
    ++t.live;
    m_counted = true;
}

CNumericScope::~CNumericScope() {
    ThreadNumericLocale& t = t_numeric;
    if (!m_counted || t.live == 0) return;
    if (--t.live > 0) return;
    uselocale(t.previous);
    freelocale(t.own);
    t.own = nullptr;
    t.previous = nullptr;
}

}  // namespace zempo::text
