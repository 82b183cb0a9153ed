// Oracle number and date format models: TO_CHAR output, TO_DATE / TO_NUMBER parsing, decimal
// rounding, and TRUNC / ROUND of dates. Numbers are handled on their decimal digits (as
// Oracle's NUMBER is decimal), read from the double at 15 significant digits.
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>

#include "platform/db/datetime.h"
#include "platform/db/error.h"
#include "platform/db/functions.h"
#include "platform/db/functions_internal.h"

namespace zempo::db {
namespace detail {

// ======================================================================= decimal numbers

Decimal decimalFromDouble(double v) {
    Decimal d;
    if (v == 0 || !std::isfinite(v)) return d;
    const double a = std::fabs(v);
    char buf[64];
    const int precision = a >= 1e15 ? 16 : 14;
    auto res = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific, precision);
    const char* end = res.ptr;
    const char* e = std::find(static_cast<const char*>(buf), end, 'e');
    for (const char* c = buf; c < e; ++c) {
        if (*c >= '0' && *c <= '9') d.digits.push_back(*c);
    }
    int exponent = 0;
    const char* ep = e + 1;
    if (ep < end && *ep == '+') ++ep;
    std::from_chars(ep, end, exponent);
    d.exp = exponent + 1;
    size_t first = d.digits.find_first_not_of('0');
    if (first == std::string::npos) return Decimal{};
    if (first > 0) {
        d.digits.erase(0, first);
        d.exp -= static_cast<int>(first);
    }
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    d.neg = v < 0;
    return d;
}

Decimal decimalFromInt(int64_t v) {
    Decimal d;
    if (v == 0) return d;
    d.neg = v < 0;
    uint64_t u = d.neg ? uint64_t(0) - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, u);
    d.digits.assign(buf, res.ptr);
    d.exp = static_cast<int>(d.digits.size());
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    return d;
}

static void normalize(Decimal& d) {
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    if (d.digits.empty()) d = Decimal{};
}

void roundDecimalInPlace(Decimal& d, int places) {
    if (d.isZero()) return;
    const long keep = long{d.exp} + places;
    if (keep >= static_cast<long>(d.digits.size())) return;
    if (keep < 0) {
        d = Decimal{};
        return;
    }
    const bool up = d.digits[keep] >= '5';
    d.digits.resize(keep);
    if (up) {
        long i = keep - 1;
        while (i >= 0 && d.digits[i] == '9') {
            d.digits[i] = '0';
            --i;
        }
        if (i < 0) {
            d.digits.insert(d.digits.begin(), '1');
            ++d.exp;
        } else {
            ++d.digits[i];
        }
    }
    normalize(d);
}

void truncDecimalInPlace(Decimal& d, int places) {
    if (d.isZero()) return;
    const long keep = long{d.exp} + places;
    if (keep >= static_cast<long>(d.digits.size())) return;
    if (keep <= 0) {
        d = Decimal{};
        return;
    }
    d.digits.resize(keep);
    normalize(d);
}

double decimalToDouble(const Decimal& d) {
    if (d.isZero()) return 0.0;
    char buf[96];
    size_t n = 0;
    if (d.neg) buf[n++] = '-';
    buf[n++] = '0';
    buf[n++] = '.';
    const size_t len = std::min<size_t>(d.digits.size(), 60);
    std::memcpy(buf + n, d.digits.data(), len);
    n += len;
    buf[n++] = 'e';
    auto res = std::to_chars(buf + n, buf + sizeof buf, d.exp);
    double out = 0;
    std::from_chars(buf, res.ptr, out);
    return out;
}

int decimalPlaces(const Decimal& d) {
    return std::max(0, static_cast<int>(d.digits.size()) - d.exp);
}

std::string oracleNumberText(const Decimal& d, char decimal) {
    if (d.isZero()) return "0";
    std::string out;
    if (d.neg) out.push_back('-');
    const int size = static_cast<int>(d.digits.size());
    if (d.exp > 40 || d.exp < -38) {
        out.push_back(d.digits[0]);
        if (size > 1) {
            out.push_back(decimal);
            out.append(d.digits, 1);
        }
        const int e = d.exp - 1;
        out.push_back('E');
        out.push_back(e < 0 ? '-' : '+');
        const int ae = std::abs(e);
        if (ae < 10) out.push_back('0');
        out += std::to_string(ae);
        return out;
    }
    if (d.exp <= 0) {
        out.push_back(decimal);
        out.append(static_cast<size_t>(-d.exp), '0');
        out += d.digits;
    } else if (d.exp >= size) {
        out += d.digits;
        out.append(static_cast<size_t>(d.exp - size), '0');
    } else {
        out.append(d.digits, 0, d.exp);
        out.push_back(decimal);
        out.append(d.digits, d.exp);
    }
    return out;
}

std::string oracleNumberText(const Decimal& d) {
    return oracleNumberText(d, '.');
}
std::string oracleNumberText(double v) {
    return oracleNumberText(decimalFromDouble(v));
}
std::string oracleNumberText(int64_t v) {
    return oracleNumberText(decimalFromInt(v));
}

// ======================================================================= number models

struct NumberModel {
    enum class Sign { Default, Leading, Trailing, Minus, Brackets };
    bool fm = false;
    bool blankZero = false;
    bool dollar = false;
    bool tm = false;
    bool eeee = false;
    bool hex = false;
    bool hexLower = false;
    bool hexZeroPad = false;
    int hexDigits = 0;
    Sign sign = Sign::Default;
    std::string intElems;  // '9', '0', 'G' (NLS group), ',' (literal comma), left to right
    int intDigits = 0;
    int firstZero = -1;  // index (from the left) of the first '0' digit position
    char point = 0;      // 'D' (NLS decimal), '.' or 0
    int fracDigits = 0;
    int lastFracZero = -1;  // index of the last '0' after the point
    int width = 0;          // characters of the result without FM
};

void NumberModelDeleter::operator()(NumberModel* m) const {
    delete m;
}

[[noreturn]] static void badNumberModel() {
    throw Error(1481, "invalid number format model");
}

static bool startsWithCi(std::string_view s, size_t i, std::string_view word) {
    if (s.size() - i < word.size()) return false;
    for (size_t k = 0; k < word.size(); ++k) {
        char c = s[i + k];
        if (c >= 'a' && c <= 'z') c -= 32;
        if (c != word[k]) return false;
    }
    return true;
}

bool isNumberModel(std::string_view fmt) {
    bool inQuote = false;
    for (size_t i = 0; i < fmt.size(); ++i) {
        const char c = fmt[i];
        if (c == '"') inQuote = !inQuote;
        if (inQuote) continue;
        if (c == '9' || c == '0' || c == 'X' || c == 'x') return true;
        if (startsWithCi(fmt, i, "TM") &&
            (i + 2 == fmt.size() || fmt[i + 2] == '9' || fmt[i + 2] == 'e' || fmt[i + 2] == 'E'))
            return true;
    }
    return false;
}

NumberModelPtr compileNumberModel(std::string_view fmt) {
    NumberModelPtr m(new NumberModel);
    bool ended = false;  // after MI / PR / a trailing S nothing may follow
    bool anyDigit = false;
    size_t i = 0;
    const size_t n = fmt.size();
    while (i < n) {
        if (ended) badNumberModel();
        const char c = fmt[i];
        const char u = (c >= 'a' && c <= 'z') ? char(c - 32) : c;
        if (startsWithCi(fmt, i, "FM")) {
            m->fm = true;
            i += 2;
        } else if (startsWithCi(fmt, i, "TM")) {
            m->tm = true;
            i += 2;
            if (i < n && (fmt[i] == '9' || fmt[i] == 'e' || fmt[i] == 'E')) ++i;
            if (i != n) badNumberModel();
        } else if (startsWithCi(fmt, i, "EEEE")) {
            if (!anyDigit || m->eeee) badNumberModel();
            m->eeee = true;
            i += 4;
        } else if (startsWithCi(fmt, i, "MI")) {
            if (!anyDigit || m->sign != NumberModel::Sign::Default) badNumberModel();
            m->sign = NumberModel::Sign::Minus;
            ended = true;
            i += 2;
        } else if (startsWithCi(fmt, i, "PR")) {
            if (!anyDigit || m->sign != NumberModel::Sign::Default) badNumberModel();
            m->sign = NumberModel::Sign::Brackets;
            ended = true;
            i += 2;
        } else if (u == 'S') {
            if (m->sign != NumberModel::Sign::Default) badNumberModel();
            if (anyDigit) {
                m->sign = NumberModel::Sign::Trailing;
                ended = true;
            } else {
                m->sign = NumberModel::Sign::Leading;
            }
            ++i;
        } else if (c == '$') {
            if (m->dollar) badNumberModel();
            m->dollar = true;
            ++i;
        } else if (u == 'B') {
            m->blankZero = true;
            ++i;
        } else if (u == 'X') {
            if (m->point || m->eeee || m->intElems.find_first_not_of('0') != std::string::npos)
                badNumberModel();
            if (!m->hex) {
                m->hex = true;
                m->hexZeroPad = !m->intElems.empty();
                m->hexDigits = static_cast<int>(m->intElems.size());
                m->hexLower = c == 'x';
            }
            ++m->hexDigits;
            anyDigit = true;
            ++i;
        } else if (c == '9' || c == '0') {
            if (m->hex || m->eeee) badNumberModel();
            anyDigit = true;
            if (m->point) {
                if (c == '0') m->lastFracZero = m->fracDigits;
                ++m->fracDigits;
            } else {
                if (c == '0' && m->firstZero < 0) m->firstZero = m->intDigits;
                ++m->intDigits;
                m->intElems.push_back(c);
            }
            ++i;
        } else if (u == 'G' || c == ',') {
            if (m->point || m->intDigits == 0 || m->hex || m->eeee) badNumberModel();
            m->intElems.push_back(u == 'G' ? 'G' : ',');
            ++i;
        } else if (u == 'D' || c == '.') {
            if (m->point || m->hex || m->eeee) badNumberModel();
            m->point = u == 'D' ? 'D' : '.';
            ++i;
        } else {
            badNumberModel();
        }
    }
    if (m->tm) return m;
    if (!anyDigit) badNumberModel();
    if (m->hex) {
        if (m->sign != NumberModel::Sign::Default || m->dollar) badNumberModel();
        m->width = m->hexDigits + 1;
        return m;
    }
    int width = static_cast<int>(m->intElems.size()) + m->fracDigits + (m->point ? 1 : 0) +
                (m->dollar ? 1 : 0) + (m->eeee ? 4 : 0);
    switch (m->sign) {
        case NumberModel::Sign::Brackets:
            width += 2;
            break;
        default:
            width += 1;
            break;
    }
    m->width = width;
    return m;
}

static std::string padLeft(std::string s, int width) {
    const int len = static_cast<int>(utf8Length(s));
    if (len < width) s.insert(0, static_cast<size_t>(width - len), ' ');
    return s;
}

static std::string applySign(const NumberModel& m, std::string core, bool neg) {
    std::string s;
    switch (m.sign) {
        case NumberModel::Sign::Default:
            s = neg ? "-" + core : core;
            break;
        case NumberModel::Sign::Leading:
            s = (neg ? "-" : "+") + core;
            break;
        case NumberModel::Sign::Trailing:
            s = core + (neg ? "-" : "+");
            break;
        case NumberModel::Sign::Minus:
            s = core + (neg ? "-" : (m.fm ? "" : " "));
            break;
        case NumberModel::Sign::Brackets:
            s = neg ? "<" + core + ">" : (m.fm ? core : " " + core + " ");
            break;
    }
    return m.fm ? s : padLeft(std::move(s), m.width);
}

static std::string formatHex(const NumberModel& m, const Decimal& v) {
    Decimal r = v;
    roundDecimalInPlace(r, 0);
    if (r.neg && !r.isZero()) return std::string(static_cast<size_t>(m.width), '#');
    if (r.exp > 19) return std::string(static_cast<size_t>(m.width), '#');
    uint64_t u = 0;
    for (int k = 0; k < r.exp; ++k) {
        u = u * 10 + (k < static_cast<int>(r.digits.size()) ? r.digits[k] - '0' : 0);
    }
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, u, 16);
    std::string h(buf, res.ptr);
    if (!m.hexLower) {
        for (char& c : h) {
            if (c >= 'a' && c <= 'f') c -= 32;
        }
    }
    if (static_cast<int>(h.size()) > m.hexDigits)
        return std::string(static_cast<size_t>(m.width), '#');
    if (m.hexZeroPad) h.insert(0, static_cast<size_t>(m.hexDigits) - h.size(), '0');
    return m.fm ? h : padLeft(h, m.width);
}

static std::string formatScientific(const NumberModel& m, const Decimal& v, char decimal) {
    Decimal r = v;
    int e = 0;
    if (!r.isZero()) {
        e = r.exp - 1;
        r.exp = 1;
        roundDecimalInPlace(r, m.fracDigits);
        if (r.exp == 2) {
            r.exp = 1;
            ++e;
        }
    }
    std::string core;
    if (m.dollar) core.push_back('$');
    core.push_back(r.isZero() ? '0' : r.digits[0]);
    if (m.point) {
        core.push_back(m.point == 'D' ? decimal : '.');
        for (int k = 1; k <= m.fracDigits; ++k) {
            core.push_back(k < static_cast<int>(r.digits.size()) ? r.digits[k] : '0');
        }
    }
    core.push_back('E');
    core.push_back(e < 0 ? '-' : '+');
    const int ae = std::abs(e);
    if (ae < 10) core.push_back('0');
    core += std::to_string(ae);
    return applySign(m, std::move(core), r.neg && !r.isZero());
}

std::string formatNumber(const NumberModel& m, const Decimal& v, const NlsSettings& nls) {
    if (m.tm) return oracleNumberText(v, nls.decimal);
    if (m.hex) return formatHex(m, v);
    if (m.eeee) return formatScientific(m, v, nls.decimal);

    Decimal r = v;
    roundDecimalInPlace(r, m.fracDigits);
    if (m.blankZero && r.isZero()) return m.fm ? std::string() : std::string(m.width, ' ');
    const bool neg = r.neg && !r.isZero();
    const int size = static_cast<int>(r.digits.size());
    const int intLen = std::max(0, r.exp);
    if (intLen > m.intDigits) return std::string(static_cast<size_t>(m.width), '#');

    auto intDigitAt = [&](int k) {  // k-th integer digit from the right
        const int idx = r.exp - 1 - k;
        return (idx >= 0 && idx < size) ? r.digits[idx] : '0';
    };
    auto printed = [&](int k) {  // is the k-th digit position from the right shown?
        if (k < intLen) return true;
        return m.firstZero >= 0 && (m.intDigits - 1 - k) >= m.firstZero;
    };

    std::string intPart;  // built right to left, reversed at the end
    int k = 0;
    for (auto it = m.intElems.rbegin(); it != m.intElems.rend(); ++it) {
        const char e = *it;
        if (e == '9' || e == '0') {
            if (!printed(k)) break;
            intPart.push_back(intDigitAt(k));
            ++k;
        } else {
            if (!printed(k)) break;
            intPart.push_back(e == 'G' ? nls.group : ',');
        }
    }
    std::reverse(intPart.begin(), intPart.end());
    if (intPart.empty() && m.fracDigits == 0 && m.intDigits > 0) intPart = "0";

    std::string frac;
    frac.reserve(static_cast<size_t>(m.fracDigits));
    for (int f = 0; f < m.fracDigits; ++f) {
        const int idx = r.exp + f;
        frac.push_back((idx >= 0 && idx < size) ? r.digits[idx] : '0');
    }
    if (m.fm) {
        while (static_cast<int>(frac.size()) > m.lastFracZero + 1 && !frac.empty() &&
               frac.back() == '0')
            frac.pop_back();
    }

    std::string core;
    core.reserve(intPart.size() + frac.size() + 4);
    if (m.dollar) core.push_back('$');
    core += intPart;
    if (m.point) core.push_back(m.point == 'D' ? nls.decimal : '.');
    core += frac;
    return applySign(m, std::move(core), neg);
}

static bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

static std::string_view trimBlanks(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

[[noreturn]] static void invalidNumber() {
    throw Error(1722, "invalid number");
}

static double digitsToDouble(bool neg, std::string_view intDigits, std::string_view fracDigits) {
    std::string buf;
    buf.reserve(intDigits.size() + fracDigits.size() + 3);
    if (neg) buf.push_back('-');
    buf.append(intDigits.empty() ? std::string_view("0") : intDigits);
    if (!fracDigits.empty()) {
        buf.push_back('.');
        buf.append(fracDigits);
    }
    double out = 0;
    auto res = std::from_chars(buf.data(), buf.data() + buf.size(), out);
    if (res.ec != std::errc()) invalidNumber();
    return out == 0 ? 0.0 : out;
}

bool parseNumberImplicit(std::string_view text, char decimal, double& out) {
    std::string_view s = trimBlanks(text);
    if (s.empty()) return false;
    std::string buf;
    buf.reserve(s.size());
    size_t i = 0;
    if (s[i] == '+' || s[i] == '-') {
        if (s[i] == '-') buf.push_back('-');
        ++i;
    }
    int digits = 0;
    bool point = false;
    char pointChar = 0;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        if (c >= '0' && c <= '9') {
            buf.push_back(c);
            ++digits;
        } else if ((c == decimal || c == '.') && !point) {
            point = true;
            pointChar = c;
            buf.push_back('.');
        } else {
            break;
        }
    }
    (void)pointChar;
    if (digits == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        buf.push_back('e');
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) buf.push_back(s[i++]);
        int expDigits = 0;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
            buf.push_back(s[i++]);
            ++expDigits;
        }
        if (expDigits == 0) return false;
    }
    if (i != s.size()) return false;
    if (buf.size() > 1 && buf.back() == '.') buf.pop_back();
    if (buf.front() == '.' || (buf.size() > 1 && buf[0] == '-' && buf[1] == '.'))
        buf.insert(buf[0] == '-' ? 1 : 0, "0");
    double v = 0;
    auto res = std::from_chars(buf.data(), buf.data() + buf.size(), v);
    if (res.ec != std::errc() || res.ptr != buf.data() + buf.size() || !std::isfinite(v))
        return false;
    out = v == 0 ? 0.0 : v;
    return true;
}

double parseNumber(const NumberModel& m, std::string_view text, const NlsSettings& nls) {
    std::string_view s = trimBlanks(text);
    if (m.tm) {
        double v = 0;
        if (!parseNumberImplicit(s, nls.decimal, v)) invalidNumber();
        return v;
    }
    if (s.empty()) invalidNumber();
    bool neg = false;
    switch (m.sign) {
        case NumberModel::Sign::Brackets:
            if (s.size() >= 2 && s.front() == '<' && s.back() == '>') {
                neg = true;
                s = trimBlanks(s.substr(1, s.size() - 2));
            }
            break;
        case NumberModel::Sign::Minus:
        case NumberModel::Sign::Trailing:
            if (!s.empty() && (s.back() == '-' || s.back() == '+')) {
                neg = s.back() == '-';
                s = trimBlanks(s.substr(0, s.size() - 1));
            } else if (m.sign == NumberModel::Sign::Trailing) {
                invalidNumber();
            }
            break;
        case NumberModel::Sign::Leading:
            if (s.empty() || (s.front() != '-' && s.front() != '+')) invalidNumber();
            neg = s.front() == '-';
            s.remove_prefix(1);
            break;
        case NumberModel::Sign::Default:
            if (!s.empty() && s.front() == '-') {
                neg = true;
                s.remove_prefix(1);
            }
            break;
    }
    if (m.dollar) {
        if (s.empty() || s.front() != '$') invalidNumber();
        s.remove_prefix(1);
    }
    if (s.empty()) invalidNumber();
    if (m.hex) {
        uint64_t u = 0;
        auto res = std::from_chars(s.data(), s.data() + s.size(), u, 16);
        if (res.ec != std::errc() || res.ptr != s.data() + s.size() ||
            static_cast<int>(s.size()) > m.hexDigits)
            invalidNumber();
        return static_cast<double>(u);
    }
    const bool hasNlsGroup = m.intElems.find('G') != std::string::npos;
    const bool hasComma = m.intElems.find(',') != std::string::npos;
    const char pointChar = m.point == 'D' ? nls.decimal : '.';
    std::string intDigits, fracDigits;
    bool inFrac = false;
    size_t i = 0;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        if (c >= '0' && c <= '9') {
            (inFrac ? fracDigits : intDigits).push_back(c);
        } else if (m.point && !inFrac && c == pointChar) {
            inFrac = true;
        } else if (!inFrac && ((hasNlsGroup && c == nls.group) || (hasComma && c == ','))) {
            if (intDigits.empty()) invalidNumber();
        } else {
            break;
        }
    }
    if (m.eeee && i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        double v = 0;
        std::string buf = intDigits.empty() ? "0" : intDigits;
        if (!fracDigits.empty()) buf += "." + fracDigits;
        buf.append(s.substr(i));
        auto res = std::from_chars(buf.data(), buf.data() + buf.size(), v);
        if (res.ec != std::errc() || res.ptr != buf.data() + buf.size()) invalidNumber();
        return neg ? -v : v;
    }
    if (i != s.size() || (intDigits.empty() && fracDigits.empty())) invalidNumber();
    const size_t lead = intDigits.find_first_not_of('0');
    const size_t significant = lead == std::string::npos ? 0 : intDigits.size() - lead;
    if (static_cast<int>(significant) > m.intDigits ||
        static_cast<int>(fracDigits.size()) > m.fracDigits)
        invalidNumber();
    return digitsToDouble(neg, intDigits, fracDigits);
}

// ======================================================================= date models

// The element kinds stay outside the anonymous namespace: DateModel, declared in the
// internal header, holds them.
enum class DateElem {
    Literal,
    FM,
    FX,
    SYYYY,
    YYYY,
    YYY,
    YY,
    Y,
    RRRR,
    RR,
    CC,
    Q,
    MM,
    MON,
    MONTH,
    RM,
    WW,
    IW,
    W,
    DDD,
    DD,
    D,
    DAY,
    DY,
    J,
    HH12,
    HH24,
    MI,
    SS,
    SSSSS,
    AM,     // AM / PM
    AMDOT,  // A.M. / P.M.
};

enum class NameCase { Upper, Capital, Lower };

namespace {

struct DateElement {
    const char* text;
    DateElem elem;
};

// Longest first, so "MONTH" wins over "MON" and "MM".
constexpr DateElement kElems[] = {
    {"SSSSS", DateElem::SSSSS}, {"SYYYY", DateElem::SYYYY}, {"MONTH", DateElem::MONTH},
    {"HH24", DateElem::HH24},   {"HH12", DateElem::HH12},   {"YYYY", DateElem::YYYY},
    {"RRRR", DateElem::RRRR},   {"A.M.", DateElem::AMDOT},  {"P.M.", DateElem::AMDOT},
    {"YYY", DateElem::YYY},     {"DDD", DateElem::DDD},     {"MON", DateElem::MON},
    {"DAY", DateElem::DAY},     {"YY", DateElem::YY},       {"RR", DateElem::RR},
    {"MM", DateElem::MM},       {"RM", DateElem::RM},       {"DD", DateElem::DD},
    {"DY", DateElem::DY},       {"HH", DateElem::HH12},     {"MI", DateElem::MI},
    {"SS", DateElem::SS},       {"AM", DateElem::AM},       {"PM", DateElem::AM},
    {"WW", DateElem::WW},       {"IW", DateElem::IW},       {"CC", DateElem::CC},
    {"FM", DateElem::FM},       {"FX", DateElem::FX},       {"Y", DateElem::Y},
    {"D", DateElem::D},         {"Q", DateElem::Q},         {"W", DateElem::W},
    {"J", DateElem::J},
};

bool isNumericElem(DateElem e) {
    switch (e) {
        case DateElem::SYYYY:
        case DateElem::YYYY:
        case DateElem::YYY:
        case DateElem::YY:
        case DateElem::Y:
        case DateElem::RRRR:
        case DateElem::RR:
        case DateElem::MM:
        case DateElem::DDD:
        case DateElem::DD:
        case DateElem::D:
        case DateElem::J:
        case DateElem::HH12:
        case DateElem::HH24:
        case DateElem::MI:
        case DateElem::SS:
        case DateElem::SSSSS:
        case DateElem::CC:
        case DateElem::Q:
        case DateElem::WW:
        case DateElem::IW:
        case DateElem::W:
            return true;
        default:
            return false;
    }
}

int baseWidth(DateElem e) {
    switch (e) {
        case DateElem::SYYYY:
        case DateElem::YYYY:
        case DateElem::RRRR:
            return 4;
        case DateElem::YYY:
        case DateElem::DDD:
            return 3;
        case DateElem::YY:
        case DateElem::RR:
        case DateElem::MM:
        case DateElem::DD:
        case DateElem::HH12:
        case DateElem::HH24:
        case DateElem::MI:
        case DateElem::SS:
        case DateElem::CC:
        case DateElem::WW:
        case DateElem::IW:
            return 2;
        case DateElem::SSSSS:
            return 5;
        case DateElem::J:
            return 7;
        default:
            return 1;
    }
}

struct Names {
    std::array<std::string, 12> month[3];
    std::array<std::string, 12> monthAbbr[3];
    std::array<std::string, 7> day[3];
    std::array<std::string, 7> dayAbbr[3];
    std::array<std::string, 12> monthFold, monthAbbrFold;
    std::array<std::string, 7> dayFold, dayAbbrFold;
    int monthWidth = 0;
    int dayWidth = 0;
};

template <size_t N>
void fill(std::array<std::string, N> (&out)[3], std::array<std::string, N>& fold,
          const std::array<const char*, N>& upper, int* width) {
    for (size_t i = 0; i < N; ++i) {
        out[0][i] = upper[i];
        out[1][i] = initCapUtf8(upper[i]);
        out[2][i] = toLowerUtf8(upper[i]);
        fold[i] = foldForMatch(upper[i]);
        if (width) *width = std::max(*width, static_cast<int>(utf8Length(upper[i])));
    }
}

Names makeNames(bool portuguese) {
    Names n;
    if (portuguese) {
        fill(n.month, n.monthFold,
             std::array<const char*, 12>{"JANEIRO", "FEVEREIRO", "MARÇO", "ABRIL", "MAIO", "JUNHO",
                                         "JULHO", "AGOSTO", "SETEMBRO", "OUTUBRO", "NOVEMBRO",
                                         "DEZEMBRO"},
             &n.monthWidth);
        fill(n.monthAbbr, n.monthAbbrFold,
             std::array<const char*, 12>{"JAN", "FEV", "MAR", "ABR", "MAI", "JUN", "JUL", "AGO",
                                         "SET", "OUT", "NOV", "DEZ"},
             nullptr);
        fill(n.day, n.dayFold,
             std::array<const char*, 7>{"DOMINGO", "SEGUNDA-FEIRA", "TERÇA-FEIRA", "QUARTA-FEIRA",
                                        "QUINTA-FEIRA", "SEXTA-FEIRA", "SÁBADO"},
             &n.dayWidth);
        fill(n.dayAbbr, n.dayAbbrFold,
             std::array<const char*, 7>{"DOM", "SEG", "TER", "QUA", "QUI", "SEX", "SÁB"}, nullptr);
    } else {
        fill(n.month, n.monthFold,
             std::array<const char*, 12>{"JANUARY", "FEBRUARY", "MARCH", "APRIL", "MAY", "JUNE",
                                         "JULY", "AUGUST", "SEPTEMBER", "OCTOBER", "NOVEMBER",
                                         "DECEMBER"},
             &n.monthWidth);
        fill(n.monthAbbr, n.monthAbbrFold,
             std::array<const char*, 12>{"JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG",
                                         "SEP", "OCT", "NOV", "DEC"},
             nullptr);
        fill(n.day, n.dayFold,
             std::array<const char*, 7>{"SUNDAY", "MONDAY", "TUESDAY", "WEDNESDAY", "THURSDAY",
                                        "FRIDAY", "SATURDAY"},
             &n.dayWidth);
        fill(n.dayAbbr, n.dayAbbrFold,
             std::array<const char*, 7>{"SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT"}, nullptr);
    }
    return n;
}

const Names& names(const NlsSettings& nls) {
    static const Names pt = makeNames(true);
    static const Names en = makeNames(false);
    return isPortuguese(nls) ? pt : en;
}

constexpr std::array<const char*, 12> kRoman = {"I",   "II",   "III", "IV", "V",  "VI",
                                                "VII", "VIII", "IX",  "X",  "XI", "XII"};

}  // namespace

struct DateModel {
    struct Token {
        DateElem elem = DateElem::Literal;
        NameCase nameCase = NameCase::Upper;
        int width = 0;        // digits read when parsing (numeric elements)
        std::string literal;  // Literal
        bool quoted = false;  // Literal came from "..."
    };
    std::vector<Token> tokens;
};

void DateModelDeleter::operator()(DateModel* m) const {
    delete m;
}

[[noreturn]] static void badDateModel() {
    throw Error(1821, "date format not recognized");
}

static bool isAsciiAlnum(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

DateModelPtr compileDateModel(std::string_view fmt) {
    DateModelPtr m(new DateModel);
    size_t i = 0;
    const size_t n = fmt.size();
    auto addLiteral = [&](std::string_view text, bool quoted) {
        if (!m->tokens.empty() && m->tokens.back().elem == DateElem::Literal &&
            m->tokens.back().quoted == quoted && !quoted) {
            m->tokens.back().literal.append(text);
            return;
        }
        DateModel::Token t;
        t.literal.assign(text);
        t.quoted = quoted;
        m->tokens.push_back(std::move(t));
    };
    while (i < n) {
        const char c = fmt[i];
        if (c == '"') {
            const size_t close = fmt.find('"', i + 1);
            if (close == std::string_view::npos) badDateModel();
            if (close > i + 1) addLiteral(fmt.substr(i + 1, close - i - 1), true);
            i = close + 1;
            continue;
        }
        if (!isAsciiAlnum(c)) {
            const size_t start = i;
            while (i < n && !isAsciiAlnum(fmt[i]) && fmt[i] != '"') {
                // Keep multi-byte characters whole.
                nextCodePoint(fmt, i);
            }
            addLiteral(fmt.substr(start, i - start), false);
            continue;
        }
        if (c >= '0' && c <= '9') badDateModel();
        const DateElement* match = nullptr;
        for (const DateElement& element : kElems) {
            if (startsWithCi(fmt, i, element.text)) {
                match = &element;
                break;
            }
        }
        if (!match) badDateModel();
        DateModel::Token t;
        t.elem = match->elem;
        const char c1 = fmt[i];
        const char c2 = i + 1 < n ? fmt[i + 1] : 'A';
        if (c1 >= 'a' && c1 <= 'z')
            t.nameCase = NameCase::Lower;
        else if (c2 >= 'a' && c2 <= 'z')
            t.nameCase = NameCase::Capital;
        else
            t.nameCase = NameCase::Upper;
        t.width = baseWidth(t.elem);
        i += std::strlen(match->text);
        m->tokens.push_back(std::move(t));
    }
    // Years that may be written with four digits take them unless another number follows
    // at once ("YYMMDD").
    for (size_t k = 0; k < m->tokens.size(); ++k) {
        auto& t = m->tokens[k];
        if (t.elem == DateElem::RR || t.elem == DateElem::YY) {
            const bool numberFollows =
                k + 1 < m->tokens.size() && isNumericElem(m->tokens[k + 1].elem);
            t.width = numberFollows ? 2 : 4;
        }
    }
    return m;
}

bool isPortuguese(const NlsSettings& nls) {
    const std::string lang = toUpperUtf8(nls.dateLanguage);
    return lang.find("PORTUG") != std::string::npos || lang.find("BRAZIL") != std::string::npos ||
           lang == "PTB" || lang == "PT";
}

double snapToSecond(double days) {
    return std::round(days * 86400.0) / 86400.0;
}

static int dayOfYear(const CivilTime& t) {
    return static_cast<int>(toDayNumber(t.year, t.month, t.day) - toDayNumber(t.year, 1, 1)) + 1;
}

// ISO 8601 week number and the Monday that starts it.
static int isoWeek(double dayNumber) {
    const double day = std::floor(dayNumber);
    const int dow = dayOfWeek(day);             // 1 = Sunday
    const int isoDow = dow == 1 ? 7 : dow - 1;  // 1 = Monday
    const double thursday = day - isoDow + 4;
    const CivilTime th = toCivil(thursday);
    const double jan1 = toDayNumber(th.year, 1, 1);
    return static_cast<int>((thursday - jan1) / 7) + 1;
}

static void appendPadded(std::string& out, long long v, int width, bool fm) {
    std::string s = std::to_string(v < 0 ? -v : v);
    if (!fm && static_cast<int>(s.size()) < width) s.insert(0, width - s.size(), '0');
    if (v < 0) out.push_back('-');
    out += s;
}

static void appendName(std::string& out, const std::string& name, int width, bool fm) {
    out += name;
    if (!fm) {
        const int len = static_cast<int>(utf8Length(name));
        if (len < width) out.append(static_cast<size_t>(width - len), ' ');
    }
}

static int caseIndex(NameCase c) {
    return static_cast<int>(c);
}

std::string formatDate(const DateModel& m, double days, const NlsSettings& nls) {
    const double snapped = snapToSecond(days);
    const CivilTime t = toCivil(snapped);
    const Names& nm = names(nls);
    std::string out;
    out.reserve(m.tokens.size() * 3);
    bool fm = false;
    for (const auto& tok : m.tokens) {
        const int ci = caseIndex(tok.nameCase);
        switch (tok.elem) {
            case DateElem::Literal:
                out += tok.literal;
                break;
            case DateElem::FM:
                fm = !fm;
                break;
            case DateElem::FX:
                break;
            case DateElem::SYYYY:
                if (t.year < 0)
                    out.push_back('-');
                else if (!fm)
                    out.push_back(' ');
                appendPadded(out, std::abs(t.year), 4, fm);
                break;
            case DateElem::YYYY:
            case DateElem::RRRR:
                appendPadded(out, std::abs(t.year), 4, fm);
                break;
            case DateElem::YYY:
                appendPadded(out, std::abs(t.year) % 1000, 3, fm);
                break;
            case DateElem::YY:
            case DateElem::RR:
                appendPadded(out, std::abs(t.year) % 100, 2, fm);
                break;
            case DateElem::Y:
                appendPadded(out, std::abs(t.year) % 10, 1, fm);
                break;
            case DateElem::CC:
                appendPadded(out, (std::abs(t.year) + 99) / 100, 2, fm);
                break;
            case DateElem::Q:
                appendPadded(out, (t.month - 1) / 3 + 1, 1, fm);
                break;
            case DateElem::MM:
                appendPadded(out, t.month, 2, fm);
                break;
            case DateElem::MON:
                out += nm.monthAbbr[ci][t.month - 1];
                break;
            case DateElem::MONTH:
                appendName(out, nm.month[ci][t.month - 1], nm.monthWidth, fm);
                break;
            case DateElem::RM: {
                std::string r = kRoman[t.month - 1];
                if (tok.nameCase == NameCase::Lower) r = toLowerUtf8(r);
                appendName(out, r, 4, fm);
                break;
            }
            case DateElem::WW:
                appendPadded(out, (dayOfYear(t) - 1) / 7 + 1, 2, fm);
                break;
            case DateElem::IW:
                appendPadded(out, isoWeek(snapped), 2, fm);
                break;
            case DateElem::W:
                appendPadded(out, (t.day - 1) / 7 + 1, 1, fm);
                break;
            case DateElem::DDD:
                appendPadded(out, dayOfYear(t), 3, fm);
                break;
            case DateElem::DD:
                appendPadded(out, t.day, 2, fm);
                break;
            case DateElem::D:
                appendPadded(out, dayOfWeek(std::floor(snapped)), 1, fm);
                break;
            case DateElem::DAY:
                appendName(out, nm.day[ci][dayOfWeek(std::floor(snapped)) - 1], nm.dayWidth, fm);
                break;
            case DateElem::DY:
                out += nm.dayAbbr[ci][dayOfWeek(std::floor(snapped)) - 1];
                break;
            case DateElem::J:
                appendPadded(out, static_cast<long long>(std::floor(snapped)) + 2415019, 7, fm);
                break;
            case DateElem::HH12:
                appendPadded(out, t.hour % 12 == 0 ? 12 : t.hour % 12, 2, fm);
                break;
            case DateElem::HH24:
                appendPadded(out, t.hour, 2, fm);
                break;
            case DateElem::MI:
                appendPadded(out, t.minute, 2, fm);
                break;
            case DateElem::SS:
                appendPadded(out, t.second, 2, fm);
                break;
            case DateElem::SSSSS:
                appendPadded(out, t.hour * 3600 + t.minute * 60 + t.second, 5, fm);
                break;
            case DateElem::AM: {
                const char* s = t.hour < 12 ? "AM" : "PM";
                out += tok.nameCase == NameCase::Lower ? toLowerUtf8(s) : std::string(s);
                break;
            }
            case DateElem::AMDOT: {
                const char* s = t.hour < 12 ? "A.M." : "P.M.";
                out += tok.nameCase == NameCase::Lower ? toLowerUtf8(s) : std::string(s);
                break;
            }
        }
    }
    return out;
}

double Clock::read() const {
    return now ? now(owner) : localNowDays();
}

namespace {

// Matches one of the folded names at text[p] (case and accent blind); longest wins.
template <size_t N>
int matchName(std::string_view text, size_t& p, const std::array<std::string, N>& full,
              const std::array<std::string, N>& abbr) {
    int best = -1;
    size_t bestEnd = p;
    auto tryOne = [&](const std::string& cand, int index) {
        size_t q = p;
        size_t k = 0;
        while (k < cand.size() && q < text.size()) {
            if (foldCp(nextCodePoint(text, q)) != static_cast<unsigned char>(cand[k])) return;
            ++k;
        }
        if (k == cand.size() && q > bestEnd) {
            best = index;
            bestEnd = q;
        }
    };
    for (size_t i = 0; i < N; ++i) {
        tryOne(full[i], static_cast<int>(i));
        tryOne(abbr[i], static_cast<int>(i));
    }
    if (best >= 0) p = bestEnd;
    return best;
}

struct Fields {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    int ddd = 0, sssss = -1;
    long long julian = 0;
    bool hasYear = false, hasMonth = false, hasDay = false, hasDdd = false, hasJulian = false;
    bool hour12 = false, hasMeridian = false, pm = false;
    bool yearNeedsCentury = false;  // YY / RR / Y / YYY read short
    DateElem yearElem = DateElem::YYYY;
    int yearDigits = 0;
};

}  // namespace

double parseDate(const DateModel& m, std::string_view text, const NlsSettings& nls,
                 const Clock& clock) {
    const Names& nm = names(nls);
    Fields f;
    unsigned seen = 0;  // one bit per field group, to refuse a code given twice
    auto mark = [&](int bit) {
        if (seen & (1u << bit)) throw Error(1810, "format code appears twice");
        seen |= 1u << bit;
    };
    bool fx = false;
    size_t p = 0;
    const size_t n = text.size();
    auto skipSpaces = [&] {
        while (p < n && isBlank(text[p])) ++p;
    };
    auto skipSeparators = [&] {
        while (p < n && static_cast<unsigned char>(text[p]) < 0x80 && !isAsciiAlnum(text[p])) ++p;
    };

    for (const auto& tok : m.tokens) {
        if (tok.elem == DateElem::FM) continue;
        if (tok.elem == DateElem::FX) {
            fx = !fx;
            continue;
        }
        if (p >= n) {
            if (fx) throw Error(1840, "input value not long enough for date format");
            break;
        }
        if (tok.elem == DateElem::Literal) {
            if (fx || tok.quoted) {
                if (!fx) skipSpaces();
                const std::string want = foldForMatch(tok.quoted ? trimBlanks(tok.literal)
                                                                 : std::string_view(tok.literal));
                size_t q = p, k = 0;
                while (k < want.size() && q < n) {
                    size_t qq = q, kk = k;
                    if (foldCp(nextCodePoint(text, qq)) != nextCodePoint(want, kk)) break;
                    q = qq;
                    k = kk;
                }
                if (k != want.size()) throw Error(1861, "literal does not match format string");
                p = q;
                if (!fx) skipSpaces();
            } else {
                skipSeparators();
            }
            continue;
        }
        if (isNumericElem(tok.elem)) {
            switch (tok.elem) {
                case DateElem::CC:
                case DateElem::Q:
                case DateElem::WW:
                case DateElem::IW:
                case DateElem::W:
                    throw Error(1820, "format code cannot appear in date input format");
                default:
                    break;
            }
            if (!fx) skipSeparators();
            if (p >= n) break;
            // MM also takes a month name.
            if (tok.elem == DateElem::MM && !fx && !(text[p] >= '0' && text[p] <= '9')) {
                mark(1);
                const int idx = matchName(text, p, nm.monthFold, nm.monthAbbrFold);
                if (idx < 0) throw Error(1843, "not a valid month");
                f.hasMonth = true;
                f.month = idx + 1;
                continue;
            }
            bool negative = false;
            if (tok.elem == DateElem::SYYYY && (text[p] == '-' || text[p] == '+')) {
                negative = text[p] == '-';
                ++p;
            }
            long long v = 0;
            int count = 0;
            while (p < n && count < tok.width && text[p] >= '0' && text[p] <= '9') {
                v = v * 10 + (text[p] - '0');
                ++p;
                ++count;
            }
            if (count == 0) {
                throw Error(1858, "a non-numeric character was found where a numeric was expected");
            }
            if (fx && count != baseWidth(tok.elem))
                throw Error(1862, "the numeric value does not match the length of the format item");
            switch (tok.elem) {
                case DateElem::SYYYY:
                case DateElem::YYYY:
                case DateElem::YYY:
                case DateElem::YY:
                case DateElem::Y:
                case DateElem::RRRR:
                case DateElem::RR:
                    mark(0);
                    f.hasYear = true;
                    f.year = static_cast<int>(negative ? -v : v);
                    f.yearElem = tok.elem;
                    f.yearDigits = count;
                    break;
                case DateElem::MM:
                    mark(1);
                    f.hasMonth = true;
                    f.month = static_cast<int>(v);
                    if (f.month < 1 || f.month > 12) throw Error(1843, "not a valid month");
                    break;
                case DateElem::DD:
                    mark(2);
                    f.hasDay = true;
                    f.day = static_cast<int>(v);
                    if (f.day < 1 || f.day > 31)
                        throw Error(1847, "day of month must be between 1 and last day of month");
                    break;
                case DateElem::DDD:
                    mark(3);
                    f.hasDdd = true;
                    f.ddd = static_cast<int>(v);
                    break;
                case DateElem::D:
                    mark(4);
                    if (v < 1 || v > 7) throw Error(1846, "not a valid day of the week");
                    break;
                case DateElem::J:
                    mark(5);
                    f.hasJulian = true;
                    f.julian = v;
                    break;
                case DateElem::HH12:
                case DateElem::HH24:
                    mark(6);
                    f.hour = static_cast<int>(v);
                    f.hour12 = tok.elem == DateElem::HH12;
                    if (f.hour12 && (f.hour < 1 || f.hour > 12))
                        throw Error(1849, "hour must be between 1 and 12");
                    if (f.hour > 23) throw Error(1850, "hour must be between 0 and 23");
                    break;
                case DateElem::MI:
                    mark(7);
                    f.minute = static_cast<int>(v);
                    if (f.minute > 59) throw Error(1851, "minutes must be between 0 and 59");
                    break;
                case DateElem::SS:
                    mark(8);
                    f.second = static_cast<int>(v);
                    if (f.second > 59) throw Error(1852, "seconds must be between 0 and 59");
                    break;
                case DateElem::SSSSS:
                    mark(9);
                    f.sssss = static_cast<int>(v);
                    break;
                default:
                    break;
            }
            continue;
        }
        // Names.
        skipSpaces();
        switch (tok.elem) {
            case DateElem::MON:
            case DateElem::MONTH: {
                mark(1);
                const int idx = matchName(text, p, nm.monthFold, nm.monthAbbrFold);
                if (idx < 0) throw Error(1843, "not a valid month");
                f.hasMonth = true;
                f.month = idx + 1;
                break;
            }
            case DateElem::RM: {
                mark(1);
                int best = -1;
                size_t bestLen = 0;
                for (int r = 0; r < 12; ++r) {
                    const size_t len = std::strlen(kRoman[r]);
                    if (len > bestLen && startsWithCi(text, p, kRoman[r])) {
                        best = r;
                        bestLen = len;
                    }
                }
                if (best < 0) throw Error(1843, "not a valid month");
                p += bestLen;
                f.hasMonth = true;
                f.month = best + 1;
                break;
            }
            case DateElem::DAY:
            case DateElem::DY: {
                mark(4);
                if (matchName(text, p, nm.dayFold, nm.dayAbbrFold) < 0)
                    throw Error(1846, "not a valid day of the week");
                break;
            }
            case DateElem::AM:
            case DateElem::AMDOT: {
                mark(10);
                const char* opts[] = {"A.M.", "P.M.", "AM", "PM"};
                bool ok = false;
                for (const char* o : opts) {
                    if (startsWithCi(text, p, o)) {
                        f.hasMeridian = true;
                        f.pm = o[0] == 'P';
                        p += std::strlen(o);
                        ok = true;
                        break;
                    }
                }
                if (!ok) throw Error(1855, "AM/A.M. or PM/P.M. required");
                break;
            }
            default:
                break;
        }
    }
    skipSpaces();
    if (p < n) throw Error(1830, "date format picture ends before converting entire input string");

    // Fields the text left out.
    int currentYear = 0, currentMonth = 0;
    const bool shortYear = f.hasYear && f.yearElem != DateElem::YYYY &&
                           f.yearElem != DateElem::SYYYY &&
                           !((f.yearElem == DateElem::RRRR || f.yearElem == DateElem::RR ||
                              f.yearElem == DateElem::YY) &&
                             f.yearDigits > 2);
    if (!f.hasYear || !f.hasMonth || shortYear) {
        const CivilTime now = toCivil(clock.read());
        currentYear = now.year;
        currentMonth = now.month;
    }
    int year = f.hasYear ? f.year : currentYear;
    if (shortYear) {
        switch (f.yearElem) {
            case DateElem::Y:
                year = currentYear - currentYear % 10 + f.year;
                break;
            case DateElem::YYY:
                year = currentYear - currentYear % 1000 + f.year;
                break;
            case DateElem::YY:
                year = currentYear - currentYear % 100 + f.year;
                break;
            case DateElem::RR:
            case DateElem::RRRR: {
                const int cc = currentYear % 100;
                const int century = currentYear - cc;
                if (f.year < 50)
                    year = cc < 50 ? century + f.year : century + 100 + f.year;
                else
                    year = cc < 50 ? century - 100 + f.year : century + f.year;
                break;
            }
            default:
                break;
        }
    }
    if (year == 0 || year < -4713 || year > 9999)
        throw Error(1841, "(full) year must be between -4713 and +9999, and not be 0");

    int hour = f.hour;
    if (f.hour12 || f.hasMeridian) {
        if (f.hour12 && (hour < 1 || hour > 12)) throw Error(1849, "hour must be between 1 and 12");
        if (f.hour12) hour = hour % 12 + (f.pm ? 12 : 0);
    }
    if (hour > 23) throw Error(1850, "hour must be between 0 and 23");
    if (f.minute > 59) throw Error(1851, "minutes must be between 0 and 59");
    if (f.second > 59) throw Error(1852, "seconds must be between 0 and 59");
    int minute = f.minute, second = f.second;
    if (f.sssss >= 0) {
        if (f.sssss > 86399) throw Error(1853, "seconds in day must be between 0 and 86399");
        hour = f.sssss / 3600;
        minute = f.sssss / 60 % 60;
        second = f.sssss % 60;
    }
    const double timeOfDay = (hour * 3600 + minute * 60 + second) / 86400.0;

    if (f.hasJulian) {
        if (f.julian < 1 || f.julian > 5373484)
            throw Error(1854, "julian date must be between 1 and 5373484");
        return static_cast<double>(f.julian - 2415019) + timeOfDay;
    }
    if (f.hasDdd) {
        const int len = isLeapYear(year) ? 366 : 365;
        if (f.ddd < 1 || f.ddd > len)
            throw Error(1848, "day of year must be between 1 and 365 (366 for leap year)");
        return toDayNumber(year, 1, 1) + (f.ddd - 1) + timeOfDay;
    }
    const int month = f.hasMonth ? f.month : currentMonth;
    if (month < 1 || month > 12) throw Error(1843, "not a valid month");
    const int day = f.hasDay ? f.day : 1;
    if (day < 1 || day > daysInMonth(year, month))
        throw Error(1847, "day of month must be between 1 and last day of month");
    return toDayNumber(year, month, day, hour, minute, second);
}

// ======================================================================= TRUNC / ROUND dates

namespace {

enum class DateUnit {
    Century,
    Year,
    Quarter,
    Month,
    WeekOfYear,
    IsoWeek,
    WeekOfMonth,
    Day,
    WeekStart,
    Hour,
    Minute
};

DateUnit dateUnit(std::string_view unit) {
    std::string u = toUpperUtf8(trimBlanks(unit));
    static const std::pair<const char*, DateUnit> table[] = {
        {"CC", DateUnit::Century},    {"SCC", DateUnit::Century},   {"SYYYY", DateUnit::Year},
        {"YYYY", DateUnit::Year},     {"YEAR", DateUnit::Year},     {"SYEAR", DateUnit::Year},
        {"YYY", DateUnit::Year},      {"YY", DateUnit::Year},       {"Y", DateUnit::Year},
        {"RRRR", DateUnit::Year},     {"RR", DateUnit::Year},       {"Q", DateUnit::Quarter},
        {"MONTH", DateUnit::Month},   {"MON", DateUnit::Month},     {"MM", DateUnit::Month},
        {"RM", DateUnit::Month},      {"WW", DateUnit::WeekOfYear}, {"IW", DateUnit::IsoWeek},
        {"W", DateUnit::WeekOfMonth}, {"DDD", DateUnit::Day},       {"DD", DateUnit::Day},
        {"J", DateUnit::Day},         {"DAY", DateUnit::WeekStart}, {"DY", DateUnit::WeekStart},
        {"D", DateUnit::WeekStart},   {"HH", DateUnit::Hour},       {"HH12", DateUnit::Hour},
        {"HH24", DateUnit::Hour},     {"MI", DateUnit::Minute},
    };
    for (const auto& [name, value] : table) {
        if (u == name) return value;
    }
    throw Error(1899, "bad precision specifier");
}

double unitStart(double s, const CivilTime& t, DateUnit unit) {
    const double day = std::floor(s);
    switch (unit) {
        case DateUnit::Century: {
            const int y = t.year > 0 ? (t.year - 1) / 100 * 100 + 1 : t.year;
            return toDayNumber(y, 1, 1);
        }
        case DateUnit::Year:
            return toDayNumber(t.year, 1, 1);
        case DateUnit::Quarter:
            return toDayNumber(t.year, (t.month - 1) / 3 * 3 + 1, 1);
        case DateUnit::Month:
            return toDayNumber(t.year, t.month, 1);
        case DateUnit::WeekOfYear: {
            const double jan1 = toDayNumber(t.year, 1, 1);
            return jan1 + std::floor((day - jan1) / 7) * 7;
        }
        case DateUnit::IsoWeek: {
            const int dow = dayOfWeek(day);
            return day - (dow == 1 ? 6 : dow - 2);
        }
        case DateUnit::WeekOfMonth: {
            const double first = toDayNumber(t.year, t.month, 1);
            return first + std::floor((day - first) / 7) * 7;
        }
        case DateUnit::Day:
            return day;
        case DateUnit::WeekStart:
            return day - (dayOfWeek(day) - 1);
        case DateUnit::Hour:
            return day + t.hour / 24.0;
        case DateUnit::Minute:
            return day + (t.hour * 60 + t.minute) / 1440.0;
    }
    return day;
}

}  // namespace

double truncDate(double days, std::string_view unit) {
    const DateUnit u = dateUnit(unit);
    const double s = snapToSecond(days);
    return snapToSecond(unitStart(s, toCivil(s), u));
}

double roundDate(double days, std::string_view unit) {
    const DateUnit u = dateUnit(unit);
    const double s = snapToSecond(days);
    const CivilTime t = toCivil(s);
    const double start = unitStart(s, t, u);
    double next = start;
    bool up = false;
    switch (u) {
        case DateUnit::Century: {
            const int y = t.year > 0 ? (t.year - 1) / 100 * 100 + 1 : t.year;
            next = toDayNumber(y + 100, 1, 1);
            up = t.year - y >= 50;
            break;
        }
        case DateUnit::Year:
            next = toDayNumber(t.year + 1, 1, 1);
            up = t.month >= 7;
            break;
        case DateUnit::Quarter: {
            const int qm = (t.month - 1) / 3 * 3 + 1;
            next = qm + 3 > 12 ? toDayNumber(t.year + 1, 1, 1) : toDayNumber(t.year, qm + 3, 1);
            up = t.month > qm + 1 || (t.month == qm + 1 && t.day >= 16);
            break;
        }
        case DateUnit::Month:
            next =
                t.month == 12 ? toDayNumber(t.year + 1, 1, 1) : toDayNumber(t.year, t.month + 1, 1);
            up = t.day >= 16;
            break;
        case DateUnit::WeekOfYear:
        case DateUnit::IsoWeek:
        case DateUnit::WeekOfMonth:
        case DateUnit::WeekStart:
            next = start + 7;
            up = s - start >= 3.5;
            break;
        case DateUnit::Day:
            next = start + 1;
            up = s - start >= 0.5;
            break;
        case DateUnit::Hour:
            next = start + 1.0 / 24;
            up = t.minute >= 30;
            break;
        case DateUnit::Minute:
            next = start + 1.0 / 1440;
            up = t.second >= 30;
            break;
    }
    return snapToSecond(up ? next : start);
}

}  // namespace detail

// ======================================================================= public entry points

std::string oracleToCharNumber(double v, const std::string& format, const NlsSettings& nls) {
    auto m = detail::compileNumberModel(format);
    return detail::formatNumber(*m, detail::decimalFromDouble(v), nls);
}

std::string oracleToCharDate(double days, const std::string& format, const NlsSettings& nls) {
    auto m = detail::compileDateModel(format);
    return detail::formatDate(*m, days, nls);
}

double oracleToDate(const std::string& text, const std::string& format, const NlsSettings& nls) {
    auto m = detail::compileDateModel(format);
    return detail::parseDate(*m, text, nls, detail::Clock{});
}

double oracleToNumber(const std::string& text, const std::string& format, const NlsSettings& nls) {
    auto m = detail::compileNumberModel(format);
    return detail::parseNumber(*m, text, nls);
}

namespace {

// ROUND of a double on its decimal value without the decimal digits, where that cannot differ
// from them: with s = |v| * 10^places below 1e9, s is within 2e-7 of the 15-digit decimal of
// |v| scaled alike, so unless s lies within 1e-6 of a half the rounded whole number is the
// same, and dividing it (exact below 2^53) by the exact power of ten gives the double nearest
// to the rounded decimal, as reading the decimal's text does. False where the digits decide.
bool roundQuickly(double v, int places, double& out) {
    static constexpr double kPow10[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
    if (places < 0 || places > 9 || !std::isfinite(v)) return false;
    const double s = std::fabs(v) * kPow10[places];
    if (!(s < 1e9)) return false;
    const double whole = std::floor(s);
    const double fraction = s - whole;
    if (std::fabs(fraction - 0.5) <= 1e-6) return false;
    const double r = (whole + (fraction > 0.5 ? 1 : 0)) / kPow10[places];
    out = v < 0 && r != 0 ? -r : r;
    return true;
}

}  // namespace

double roundDecimal(double v, int places) {
    if (!std::isfinite(v)) return v;
    double quick = 0;
    if (roundQuickly(v, places, quick)) return quick;
    detail::Decimal d = detail::decimalFromDouble(v);
    detail::roundDecimalInPlace(d, places);
    return detail::decimalToDouble(d);
}

double truncDecimal(double v, int places) {
    if (!std::isfinite(v)) return v;
    detail::Decimal d = detail::decimalFromDouble(v);
    detail::truncDecimalInPlace(d, places);
    return detail::decimalToDouble(d);
}

}  // namespace zempo::db
