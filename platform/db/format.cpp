/*
 * Converts doubles, day numbers and integers to display text and back, under a DisplaySettings
 * that supplies separators, names and default formats. Number pictures are split into sections,
 * analysed once into a per-thread cache, and laid out from decimal digits rounded as text; a
 * single plain section takes a shorter route on fixed buffers that must give the same result. Date
 * formatting splits the day number once and then walks the format letter by letter, calling itself
 * for formats named inside formats. Parsing runs the other way: the try functions report failure
 * by returning false, and their throwing partners turn that into a ConvertError quoting the text.
 */
#include "platform/db/format.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <system_error>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/db/datetime.h"
#include "platform/text/numbers.h"

namespace zempo::db {

// The one shared settings object, built on the first call. It is returned by reference, so a
// change made through it shows in later conversions that are given this object.
DisplaySettings& displaySettings() {
    static DisplaySettings settings;
    return settings;
}

namespace {

// ---------------------------------------------------------------------------------------------
// Decimal digits of a double: the shortest text that reads back to the same double, as
// digits "d1d2...dn" with the decimal point after `pointPos` digits (may be <= 0 or > n).
struct Decimal {
    std::string digits;  // no leading zeros; empty for zero
    // 123.45 is "12345" with pointPos 3; 0.00123 is "123" with pointPos -2.
    int pointPos = 0;
    // Stays false for negative zero. roundDecimal does not look at it, so the sign is the caller's
    // to write.
    bool negative = false;
};

// Takes the shortest round-trip text in scientific form and pulls it apart: 123.45 prints as
// 1.2345e+02, which gives digits "12345" and pointPos 2 + 1 = 3. Zero, infinities and NaN come
// back with no digits, so callers must sort out the non-finite values first.
Decimal toDecimal(double v) {
    Decimal d;
    d.negative = std::signbit(v) && v != 0;
    v = std::fabs(v);
    if (v == 0 || !std::isfinite(v)) return d;
    char buf[64];
    // One byte is held back for the terminating zero, which atoi needs because to_chars does not
    // write one.
    auto r = std::to_chars(buf, buf + sizeof buf - 1, v, std::chars_format::scientific);
    *r.ptr = '\0';  // d.dddde[+-]xx
    const char* e = std::find(buf, r.ptr, 'e');
    const int exp = std::atoi(e + 1);
    for (const char* c = buf; c < e; ++c)
        if (*c != '.') d.digits += *c;
    while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
    d.pointPos = exp + 1;
    return d;
}

// Rounds half away from zero to `decimals` places. Returns integer digits and exactly
// `decimals` decimal digits.
void roundDecimal(const Decimal& d, int decimals, std::string& intPart, std::string& decPart) {
    // Full digit string aligned: integer part digits then decimals.
    std::string all;  // digits with implied point at position `point`
    int point = d.pointPos;
    all = d.digits;
    // Zeros go in front so that there is at least one integer digit: "123" with pointPos -2
    // becomes "000123" with the point after the first digit. A zero value, with no digits at all,
    // becomes "0".
    if (point <= 0) {
        all.insert(0, static_cast<size_t>(-point + 1), '0');
        point = 1;
    }
    // Stripped trailing zeros of the integer part come back here: 1200 arrives as "12" with the
    // point after 4 digits.
    if (static_cast<int>(all.size()) < point)
        all.append(static_cast<size_t>(point) - all.size(), '0');
    // all = integer digits [0, point) + fraction digits
    const int keep = point + decimals;
    bool roundUp = false;
    if (static_cast<int>(all.size()) > keep) {
        // The first dropped digit alone decides, and it is a digit of the shortest decimal text,
        // not of the binary value. So 1.005 at two decimals keeps "100", drops a '5' and gives
        // 1.01, although the stored double may lie slightly below the half.
        roundUp = all[static_cast<size_t>(keep)] >= '5';
        all.resize(static_cast<size_t>(keep));
    } else {
        all.append(static_cast<size_t>(keep) - all.size(), '0');
    }
    if (roundUp) {
        int i = keep - 1;
        // Carries leftwards through nines. 9.995 at two decimals keeps "999", which turns into
        // "000"; the carry then falls off the front, a '1' is inserted and the point moves, giving
        // "10" and "00".
        while (i >= 0) {
            if (all[static_cast<size_t>(i)] == '9') {
                all[static_cast<size_t>(i)] = '0';
                --i;
            } else {
                ++all[static_cast<size_t>(i)];
                break;
            }
        }
        if (i < 0) {
            all.insert(all.begin(), '1');
            ++point;
        }
    }
    intPart = all.substr(0, static_cast<size_t>(point));
    decPart = all.substr(static_cast<size_t>(point));
    // Leading zeros are removed, so a value below 1 has an empty integer part. layout() puts back
    // as many zeros as the picture requires, and formatFloat relies on the empty part in its zero
    // test.
    size_t nz = intPart.find_first_not_of('0');
    intPart = nz == std::string::npos ? std::string() : intPart.substr(nz);
}

// Splits a picture into its sections at ';' outside quotes.
std::vector<std::string> splitSections(std::string_view pic) {
    // Starts with one empty section, so the result has at least one entry and formatFloat may take
    // sections[0] unchecked. Quotes stay in the text because analyse() and layout() interpret them
    // again. "0;;" gives three sections, the last two empty.
    std::vector<std::string> out(1);
    char quote = 0;
    for (char c : pic) {
        if (quote) {
            if (c == quote) quote = 0;
            out.back() += c;
        } else if (c == '\'' || c == '"') {
            quote = c;
            out.back() += c;
        } else if (c == ';') {
            out.emplace_back();
        } else {
            out.back() += c;
        }
    }
    return out;
}

// What analyse() learns from one section, so that layout() and formatPlain() know the rounding and
// padding before they write the first character.
struct Picture {
    int intPlaceholders = 0;  // '0' and '#' before the decimal point
    // "#,##0" has 4 placeholders and requires 1 digit; "#0#" requires 2, since a '#' after the
    // first '0' counts as well.
    int intRequired = 0;      // digits from the first '0' to the point
    // For "0.0#0#" this is 3 and decTotal is 4: the value is rounded to 4 decimals and trailing
    // zeros are dropped down to 3.
    int decRequired = 0;      // '0's up to the last '0' after the point
    int decTotal = 0;         // all placeholders after the point
    bool grouping = false;
    bool hasPoint = false;
    bool scientific = false;
    char expSign = '+';
    char expChar = 'E';
    // Least number of exponent digits, from the zeros directly after the sign; a longer exponent
    // is written in full.
    int expDigits = 0;
    // Only digit placeholders, group commas and at most one point: the section lays out as
    // the integer digits and then the decimals, with nothing between or around them.
    bool plain = false;
};

// Walks the section once, skipping quoted text so that a '0' or '.' in a literal is not taken for
// a placeholder. Where it treats a character as special, layout() has to do the same, or the
// counts no longer fit the text being written.
Picture analyse(const std::string& sec) {
    Picture p;
    char quote = 0;
    bool firstZeroSeen = false;
    int intCountAtFirstZero = 0;
    for (size_t i = 0; i < sec.size(); ++i) {
        const char c = sec[i];
        if (quote) {
            if (c == quote) quote = 0;
            continue;
        }
        if (c == '\'' || c == '"') {
            quote = c;
            continue;
        }
        // Once the exponent has been seen, later digits are not counted as placeholders; quotes
        // are still followed.
        if (p.scientific) continue;
        // 'E' starts an exponent just when a sign follows; otherwise it is an ordinary literal.
        if ((c == 'E' || c == 'e') && i + 1 < sec.size() &&
            (sec[i + 1] == '+' || sec[i + 1] == '-')) {
            p.scientific = true;
            p.expChar = c;
            p.expSign = sec[i + 1];
            size_t j = i + 2;
            while (j < sec.size() && sec[j] == '0') {
                ++p.expDigits;
                ++j;
            }
            continue;
        }
        if (c == '.') {
            if (!p.hasPoint) p.hasPoint = true;
        } else if (c == ',') {
            // A comma anywhere before the point turns grouping on for the whole integer part; its
            // position does not matter.
            if (!p.hasPoint) p.grouping = true;
        } else if (c == '0' || c == '#') {
            if (!p.hasPoint) {
                if (c == '0' && !firstZeroSeen) {
                    firstZeroSeen = true;
                    intCountAtFirstZero = p.intPlaceholders;
                }
                ++p.intPlaceholders;
            } else {
                ++p.decTotal;
                if (c == '0') p.decRequired = p.decTotal;
            }
        }
    }
    // Counts from the first '0' up to the point, so a picture of '#' alone requires no digit and
    // shows nothing for the integer part of 0.5.
    if (firstZeroSeen) p.intRequired = p.intPlaceholders - intCountAtFirstZero;
    // Literals, quotes, signs, spaces and exponents rule a section out, as formatPlain() writes
    // nothing but digits, separators and a minus sign. At least one placeholder is needed too.
    p.plain = !p.scientific && p.intPlaceholders + p.decTotal > 0 &&
              std::count(sec.begin(), sec.end(), '.') <= 1 &&
              sec.find_first_not_of("0#,.") == std::string::npos;
    return p;
}

// A separator goes before a digit when the number of digits left is a multiple of 3: "1234567"
// gets one at 6 and one at 3 left. Padding zeros are grouped like other digits, so 5 in "0,000"
// shows as 0,005 with a comma separator.
std::string group(const std::string& digits, char sep) {
    std::string out;
    const int n = static_cast<int>(digits.size());
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) out += sep;
        out += digits[static_cast<size_t>(i)];
    }
    return out;
}

// A picture split into its sections, each analysed: kept per picture text, since a report
// formats thousands of values with the same few pictures.
struct ParsedPicture {
    // sections[i] and pictures[i] belong together; both are filled in the same order.
    std::vector<std::string> sections;
    std::vector<Picture> pictures;
};

// Returns a reference into a cache of the calling thread, so no lock is needed. The reference
// holds until a later call on this thread empties the cache, so use it before asking for many
// other pictures and do not store it.
const ParsedPicture& parsePicture(std::string_view picture) {
    thread_local std::unordered_map<std::string, ParsedPicture> cache;
    // The last pictures asked for, compared as they stand before any hashing: a list formats
    // its rows with a handful of them, one after the other. They point into the cache, whose
    // entries stay where they are until it is cleared.
    struct Recent {
        std::string text;
        const ParsedPicture* parsed = nullptr;
    };
    thread_local std::array<Recent, 8> recent;
    thread_local size_t nextRecent = 0;
    // The pointer test keeps an unused slot, whose text is empty, from matching an empty picture.
    for (const Recent& r : recent)
        if (r.parsed && r.text == picture) return *r.parsed;
    auto it = cache.find(std::string(picture));
    if (it == cache.end()) {
        // Emptying the whole cache bounds its memory. The recent slots must be reset in the same
        // step, because they point at the entries being destroyed.
        if (cache.size() >= 256) {  // a caller building pictures on the fly
            cache.clear();
            for (Recent& r : recent) r.parsed = nullptr;
        }
        ParsedPicture p;
        p.sections = splitSections(picture);
        for (const auto& sec : p.sections) p.pictures.push_back(analyse(sec));
        it = cache.emplace(std::string(picture), std::move(p)).first;
    }
    // Slots are overwritten in turn, the oldest first. Pointers to map elements survive rehashing,
    // so adding pictures does not disturb the other slots.
    recent[nextRecent] = {it->first, &it->second};
    nextRecent = (nextRecent + 1) % recent.size();
    return it->second;
}

// Lays out one section for a non-negative value; `rounded` gives the value's integer and
// decimal digits already rounded to the section's decimals (non-scientific sections only).
std::string layout(const std::string& sec, const Picture& p, double absValue,
                   const DisplaySettings& s,
                   const std::pair<std::string, std::string>* rounded = nullptr) {
    std::string intDigits, decDigits;
    int exponent = 0;
    if (rounded && !p.scientific) {
        intDigits = rounded->first;
        decDigits = rounded->second;
    } else if (p.scientific) {
        Decimal d = toDecimal(absValue);
        if (!d.digits.empty()) {
            // Moves the point so that the mantissa fills the integer placeholders, at least one.
            // With "0.00E+00", 12345 has its point after 5 digits, so the exponent is 4, the
            // mantissa rounds to 1.23 and the text is 1.23E+04.
            exponent = d.pointPos - std::max(p.intPlaceholders, 1);
            d.pointPos -= exponent;
        }
        roundDecimal(d, p.decTotal, intDigits, decDigits);
        // A carry may add a digit: renormalise.
        if (static_cast<int>(intDigits.size()) > std::max(p.intPlaceholders, 1)) {
            // 9.996 in "0.00E+00" rounds to "10" and "00". The last integer digit moves to the
            // front of the decimals, one decimal is dropped to keep their number, and the exponent
            // goes up, giving 1.00E+01.
            decDigits.insert(decDigits.begin(), intDigits.back());
            intDigits.pop_back();
            decDigits.pop_back();
            ++exponent;
        }
    } else {
        roundDecimal(toDecimal(absValue), p.decTotal, intDigits, decDigits);
    }
    // Drops zeros that stand under a '#': 1.5 in "0.0#" is rounded to "50" and shown as 1.5. Zeros
    // up to the last '0' of the picture remain.
    while (static_cast<int>(decDigits.size()) > p.decRequired && !decDigits.empty() &&
           decDigits.back() == '0')
        decDigits.pop_back();
    // Padding comes before grouping so that separators count the added zeros. It also restores the
    // "0" in front of 0.5 for a picture such as "0.00"; with "#.00" the text starts at the
    // separator.
    if (static_cast<int>(intDigits.size()) < p.intRequired)
        intDigits.insert(0, static_cast<size_t>(p.intRequired) - intDigits.size(), '0');
    const std::string intText = p.grouping ? group(intDigits, s.thousandSeparator) : intDigits;

    std::string out;
    char quote = 0;
    bool intEmitted = false;
    bool inDecimals = false;
    size_t decIndex = 0;
    for (size_t i = 0; i < sec.size(); ++i) {
        const char c = sec[i];
        if (quote) {
            if (c == quote)
                quote = 0;
            else
                out += c;
            continue;
        }
        if (c == '\'' || c == '"') {
            quote = c;
            continue;
        }
        if (p.scientific && (c == 'E' || c == 'e') && i + 1 < sec.size() &&
            (sec[i + 1] == '+' || sec[i + 1] == '-')) {
            // A section without integer placeholders still gets its integer digits ahead of the
            // exponent.
            if (!intEmitted) {
                out += intText;
                intEmitted = true;
            }
            out += c;
            // A minus sign is written under both E+ and E-; a plus sign appears just for E+.
            if (exponent < 0)
                out += '-';
            else if (sec[i + 1] == '+')
                out += '+';
            std::string e = std::to_string(std::abs(exponent));
            if (static_cast<int>(e.size()) < p.expDigits)
                e.insert(0, static_cast<size_t>(p.expDigits) - e.size(), '0');
            out += e;
            // Steps over the sign and the exponent zeros, which have been used already and would
            // otherwise be read as placeholders.
            i += 1;
            while (i + 1 < sec.size() && sec[i + 1] == '0') ++i;
            continue;
        }
        if (c == '0' || c == '#') {
            if (!inDecimals) {
                // The first integer placeholder writes the whole integer text and the others write
                // nothing, so a number with more digits than placeholders is not cut: 1234 in "0"
                // shows as 1234.
                if (!intEmitted) {
                    out += intText;
                    intEmitted = true;
                }
            } else {
                // The index moves on even when the digit was trimmed, so leftover '#' places
                // simply print nothing.
                if (decIndex < decDigits.size()) out += decDigits[decIndex];
                ++decIndex;
            }
            continue;
        }
        if (c == ',') continue;
        if (c == '.' && !inDecimals) {
            if (!intEmitted) {
                out += intText;
                intEmitted = true;
            }
            inDecimals = true;
            // No separator without decimals: 5 in "0.##" shows as 5.
            if (!decDigits.empty()) out += s.decimalSeparator;
            continue;
        }
        out += c;
    }
    if (!intEmitted && (p.intPlaceholders > 0 || p.decTotal > 0)) out += intText;
    return out;
}

// formatFloat for a single plain section, on fixed buffers: the same digits, rounding and
// layout as the general path, which a list printing thousands of figures would otherwise pay
// for in short-lived strings. False when the value needs the general path.
// The shortest digits that read back as v (0 < v < 1e9) when six decimals or fewer do: the
// same digits as the shortest round-trip text, found without its general algorithm. Below
// 1e9 a double's spacing is finer than a millionth, so at most one candidate of each scale
// can read back, and the first scale that does has the fewest digits.
bool shortDigits(double v, char* digits, int& n, int& point) {
    // kScale[k] is 10 to the power k, each exactly representable as a double.
    static const double kScale[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6};
    if (!(v > 0 && v < 1e9)) return false;
    for (int k = 0; k <= 6; ++k) {
        // 12.5 fails at k = 0, since 12 is not 12.5, and succeeds at k = 1 with 125 / 10. The
        // digits are then "125" and the point is 3 - 1 = 2.
        const double r = std::nearbyint(v * kScale[k]);
        if (r / kScale[k] != v) continue;
        auto m = static_cast<unsigned long long>(r);
        char rev[24];
        int len = 0;
        // Digits come out lowest first and are reversed below. m stays at or below 1e15, well
        // within the 24 places.
        while (m) {
            rev[len++] = static_cast<char>('0' + m % 10);
            m /= 10;
        }
        for (int i = 0; i < len; ++i) digits[i] = rev[len - 1 - i];
        n = len;
        // Taken before trailing zeros are stripped, so 1200 ends as "12" with the point still
        // after 4 digits.
        point = len - k;
        while (n > 1 && digits[n - 1] == '0') --n;
        return true;
    }
    return false;
}

// Joins toDecimal, roundDecimal and layout in one pass over stack buffers. A change to rounding,
// trimming or grouping in those must be repeated here, or the same value would look different
// depending on the picture. On false, out is untouched and the caller goes on with the general
// path.
bool formatPlain(const Picture& p, double value, const DisplaySettings& s, std::string& out) {
    const double v = std::fabs(value);
    // These limits size the buffers below: at most 18 integer digits, 19 after a carry, 40
    // required zeros and 40 decimals. The negated comparison turns NaN away as well.
    if (!(v < 1e18) || p.decTotal > 40 || p.intRequired > 40) return false;
    char all[128];
    int len = 0;
    int point = 0;
    if (v != 0) {
        int n = 0;
        char digits[32];
        if (!shortDigits(v, digits, n, point)) {
            char buf[64];
            auto r = std::to_chars(buf, buf + sizeof buf - 1, v, std::chars_format::scientific);
            *r.ptr = '\0';
            const char* e = std::find(buf, r.ptr, 'e');
            point = std::atoi(e + 1) + 1;
            for (const char* c = buf; c < e; ++c)
                if (*c != '.') digits[n++] = *c;
            while (n > 1 && digits[n - 1] == '0') --n;
        }
        // Same padding as in roundDecimal: 0.05 is "5" with the point at -1, so two zeros go in
        // front and "005" has its point after the first digit. Very small values would need too
        // many zeros and go to the general path.
        if (point <= 0) {
            const int pad = -point + 1;
            if (pad > 40) return false;
            std::fill(all, all + pad, '0');
            len = pad;
            point = 1;
        }
        std::copy(digits, digits + n, all + len);
        len += n;
    }
    // Fills the integer part up to the point, as for 1200. Zero skips this: its length and point
    // are both 0 and its integer part stays empty.
    if (len < point) {
        std::fill(all + len, all + point, '0');
        len = point;
    }
    const int keep = point + p.decTotal;
    bool roundUp = false;
    if (len > keep) {
        roundUp = all[keep] >= '5';
        len = keep;
    } else {
        std::fill(all + len, all + keep, '0');
        len = keep;
    }
    // all[0, len) holds the digits, the point after the first `point` of them.
    if (roundUp) {
        // Same carry as in roundDecimal; if the nines run out at the front, the digits shift right
        // by one to make room for a leading '1'.
        int i = keep - 1;
        while (i >= 0 && all[i] == '9') all[i--] = '0';
        if (i >= 0) {
            ++all[i];
        } else {
            // Copying from the end is needed because source and target overlap.
            std::copy_backward(all, all + len, all + len + 1);
            all[0] = '1';
            ++len;
            ++point;
        }
    }
    int intFrom = 0;
    while (intFrom < point && all[intFrom] == '0') ++intFrom;
    const int intLen = point - intFrom;
    int decLen = len - point;
    // Tested on the rounded digits, before trimming, so that -0.004 in "0.00" shows as 0.00
    // without a minus sign.
    const bool isZero =
        intLen == 0 && std::all_of(all + point, all + len, [](char c) { return c == '0'; });
    while (decLen > p.decRequired && decLen > 0 && all[point + decLen - 1] == '0') --decLen;
    // The text is put together in place and handed over once.
    char text[256];
    int nt = 0;
    if (value < 0 && !isZero) text[nt++] = '-';
    char intText[64];
    int ni = 0;
    for (int i = intLen; i < p.intRequired; ++i) intText[ni++] = '0';
    std::copy(all + intFrom, all + point, intText + ni);
    ni += intLen;
    // Groups while copying, by the same rule as group(): 1234567.891 in "#,##0.00" gives
    // 1,234,567.89 with a comma and a point as separators.
    for (int i = 0; i < ni; ++i) {
        if (p.grouping && i > 0 && (ni - i) % 3 == 0) text[nt++] = s.thousandSeparator;
        text[nt++] = intText[i];
    }
    if (p.hasPoint && decLen > 0) {
        text[nt++] = s.decimalSeparator;
        std::copy(all + point, all + point + decLen, text + nt);
        nt += decLen;
    }
    out.assign(text, static_cast<size_t>(nt));
    return true;
}

// Space and tab; a line break is not blank here and makes the parsers refuse the text.
bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// Returns a view into the caller's text, which has to outlive it.
std::string_view trim(std::string_view t) {
    while (!t.empty() && isBlank(t.front())) t.remove_prefix(1);
    while (!t.empty() && isBlank(t.back())) t.remove_suffix(1);
    return t;
}

std::string quoteText(std::string_view t) {
    return "'" + std::string(t) + "'";
}

// A date or time format as a clerk is told it: "dd/mm/yyyy" as "DD/MM/AAAA", "hh:nn:ss" as
// "HH:MM:SS", with the settings' separators.
std::string formatShown(std::string_view f, const DisplaySettings& s) {
    std::string out;
    for (char c : f) {
        switch (c) {
            case 'y':
            case 'Y':
                out += 'A';
                break;
            // Minutes are 'n' in a format but 'M' for the reader, the same letter as the month.
            case 'n':
            case 'N':
                out += 'M';
                break;
            case '/':
                out += s.dateSeparator;
                break;
            case ':':
                out += s.timeSeparator;
                break;
            default:
                out += c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
        }
    }
    return out;
}

}  // namespace

// These functions build the error and leave the throw to the caller. The text is quoted as passed
// in, before trimming.
ConvertError ConvertError::notNumber(std::string_view text) {
    return ConvertError(quoteText(text) + " não é um número válido");
}

ConvertError ConvertError::notInteger(std::string_view text) {
    return ConvertError(quoteText(text) + " não é um número inteiro válido");
}

// The message shows the expected layout from the settings in force, so it follows a changed short
// date format.
ConvertError ConvertError::notDate(std::string_view text, const DisplaySettings& s) {
    return ConvertError("Data Inválida! " + quoteText(text) +
                        "\nFormato válido : " + formatShown(s.shortDateFormat, s));
}

ConvertError ConvertError::notDateTime(std::string_view text, const DisplaySettings& s) {
    return ConvertError("Data Inválida! " + quoteText(text) + "\nFormato válido : " +
                        formatShown(s.shortDateFormat, s) + ' ' + formatShown(s.longTimeFormat, s));
}

// Order matters here: non-finite values leave first because toDecimal would make them look like
// zero. The sections are positive, negative and zero, in that order; sections after the third are
// ignored.
std::string formatFloat(std::string_view picture, double value, const DisplaySettings& s) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
    if (picture.empty()) return floatToStr(value, s);
    const ParsedPicture& parsed = parsePicture(picture);
    const std::vector<std::string>& sections = parsed.sections;
    const std::string& positive = sections[0];
    const Picture& pp = parsed.pictures[0];
    if (sections.size() == 1 && pp.plain) {
        std::string out;
        if (formatPlain(pp, value, s, out)) return out;
    }
    // Zero test on the value as the positive section would show it; the same digits serve
    // the positive section's layout (they do not depend on the sign).
    std::pair<std::string, std::string> digits;
    // Rounding before choosing the section makes -0.004 in "0.00;(0.00)" count as zero and show
    // 0.00, not (0.00). A scientific section has no fixed number of decimals, so it is tested at
    // 15.
    roundDecimal(toDecimal(value), pp.scientific ? 15 : pp.decTotal, digits.first, digits.second);
    const bool isZero =
        digits.first.empty() && digits.second.find_first_not_of('0') == std::string::npos;
    if (isZero) {
        // An empty or absent zero section falls back to the positive one.
        if (sections.size() >= 3 && !sections[2].empty())
            return layout(sections[2], parsed.pictures[2], 0, s);
        return layout(positive, pp, 0, s);
    }
    if (value < 0) {
        // The negative section receives the absolute value and no automatic minus, so it has to
        // carry its own mark: -5 in "0.00;(0.00)" gives (5.00). The digits rounded above are not
        // passed on, since this section may have a different number of decimals.
        if (sections.size() >= 2 && !sections[1].empty())
            return layout(sections[1], parsed.pictures[1], -value, s);
        // Without a negative section the minus goes in front of the whole layout, ahead of any
        // leading literal.
        return "-" + layout(positive, pp, -value, s, &digits);
    }
    return layout(positive, pp, value, s, &digits);
}

std::string floatToStr(double value, const DisplaySettings& s) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
    // Covers negative zero too, which would otherwise risk a sign.
    if (value == 0) return "0";
    const std::string t = text::number(value, 'G', 15);
    std::string out;
    // The exponent is set aside so that zeros are trimmed from the mantissa alone: 1.500E+20
    // becomes 1.5E20, without plus sign or padding.
    const size_t e = t.find('E');
    std::string mant = e == std::string::npos ? t : t.substr(0, e);
    // Trimming needs a point in the mantissa; without this test 100 would shrink to 1.
    if (mant.find('.') != std::string::npos) {
        while (!mant.empty() && mant.back() == '0') mant.pop_back();
        if (!mant.empty() && mant.back() == '.') mant.pop_back();
    }
    for (char c : mant) out += c == '.' ? s.decimalSeparator : c;
    if (e != std::string::npos) {
        const int exp = std::atoi(t.c_str() + e + 1);
        out += 'E';
        out += std::to_string(exp);
    }
    return out;
}

// ---------------------------------------------------------------------------------------------
// Dates

namespace {

std::string pad2(int v) {
    char b[16];
    std::snprintf(b, sizeof b, "%02d", v);
    return b;
}

struct DateParts {
    CivilTime t;
    int ms = 0;
    // The name lists are indexed with dow - 1, so Sunday comes first in them.
    int dow = 1;  // 1 = Sunday
};

// Rounds the whole value to milliseconds before taking it apart, so a time a hair before midnight
// becomes 00:00:00.000 of the next day instead of showing 60 seconds or 1000 milliseconds.
DateParts split(double days) {
    DateParts p;
    // Milliseconds kept; seconds rounded as the calendar layer does when no ms are shown.
    const double totalMs = std::round(days * 86400000.0);
    // floor, not truncation, keeps the milliseconds within 0 to 999 for negative day numbers: -1
    // ms is second -1 plus 999 ms.
    const double wholeSeconds = std::floor(totalMs / 1000.0);
    p.ms = static_cast<int>(totalMs - wholeSeconds * 1000.0);
    p.t = toCivil(wholeSeconds / 86400.0);
    p.dow = dayOfWeek(std::floor(wholeSeconds / 86400.0));
    return p;
}

// Just s is lowered, so w must be given in lower case. i must not exceed s.size(), as the unsigned
// subtraction would wrap.
bool startsWithCi(std::string_view s, size_t i, std::string_view w) {
    if (s.size() - i < w.size()) return false;
    for (size_t k = 0; k < w.size(); ++k) {
        char a = s[i + k];
        if (a >= 'A' && a <= 'Z') a = static_cast<char>(a - 'A' + 'a');
        if (a != w[k]) return false;
    }
    return true;
}

void formatDateInto(std::string& out, std::string_view f, const DateParts& p,
                    const DisplaySettings& s, int depth);

// Appends to out, so nested formats continue the same text. Each letter run is consumed whole and
// its length picks the form. The parts in p are shared by all levels, which keeps date and time of
// one value consistent.
void formatDateInto(std::string& out, std::string_view f, const DateParts& p,
                    const DisplaySettings& s, int depth) {
    // The settings' formats may themselves contain 'c', 't' or "ddddd" and so refer to each other
    // in a circle. Below the third nested level nothing more is added, which ends such a loop.
    if (depth > 3) return;
    // Looked up in advance because the hour usually stands before the am/pm mark that changes how
    // it is written. Each nested format decides this for itself.
    const bool twelve = [&] {
        for (size_t i = 0; i < f.size(); ++i)
            if (startsWithCi(f, i, "am/pm") || startsWithCi(f, i, "a/p") ||
                startsWithCi(f, i, "ampm"))
                return true;
        return false;
    }();
    // Tells minutes from months for 'm'. In "hh:mm dd/mm" the first "mm" follows the hour and is
    // minutes; "dd" clears the flag, so the second is the month.
    bool lastWasHour = false;
    size_t i = 0;
    while (i < f.size()) {
        const char c = f[i];
        const char lc = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        // Counts a run of one letter in either case; ch must be lower case.
        auto run = [&](char ch) {
            size_t n = 0;
            while (i + n < f.size() &&
                   (f[i + n] == ch || f[i + n] == static_cast<char>(ch - 'a' + 'A')))
                ++n;
            return static_cast<int>(n);
        };
        // Quoted text is copied without its quotes. An unclosed quote runs to the end of the
        // format.
        if (c == '\'' || c == '"') {
            size_t j = f.find(c, i + 1);
            if (j == std::string_view::npos) j = f.size();
            out.append(f.substr(i + 1, j - i - 1));
            i = j + 1;
            continue;
        }
        // For "am/pm" and "a/p" the case of the first letter sets the case of the output, while
        // "ampm" gives capitals. Any other 'a' is copied as it stands.
        if (lc == 'a') {
            const int hour = p.t.hour;
            if (startsWithCi(f, i, "am/pm")) {
                const bool upper = f[i] == 'A';
                out += hour < 12 ? (upper ? "AM" : "am") : (upper ? "PM" : "pm");
                i += 5;
            } else if (startsWithCi(f, i, "a/p")) {
                const bool upper = f[i] == 'A';
                out += hour < 12 ? (upper ? 'A' : 'a') : (upper ? 'P' : 'p');
                i += 3;
            } else if (startsWithCi(f, i, "ampm")) {
                out += hour < 12 ? "AM" : "PM";
                i += 4;
            } else {
                out += c;
                ++i;
            }
            continue;
        }
        switch (lc) {
            // One or two letters give the number, three or four the day name, five the short date
            // format and six or more the long one.
            case 'd': {
                const int n = run('d');
                i += static_cast<size_t>(n);
                if (n == 1)
                    out += std::to_string(p.t.day);
                else if (n == 2)
                    out += pad2(p.t.day);
                else if (n == 3)
                    out += s.shortDayNames[static_cast<size_t>(p.dow - 1)];
                else if (n == 4)
                    out += s.longDayNames[static_cast<size_t>(p.dow - 1)];
                else if (n == 5)
                    formatDateInto(out, s.shortDateFormat, p, s, depth + 1);
                else
                    formatDateInto(out, s.longDateFormat, p, s, depth + 1);
                lastWasHour = false;
                continue;
            }
            case 'm': {
                const int n = run('m');
                i += static_cast<size_t>(n);
                // Three or more letters mean a month name even right after an hour.
                if (lastWasHour && n <= 2) {
                    out += n == 1 ? std::to_string(p.t.minute) : pad2(p.t.minute);
                } else if (n == 1) {
                    out += std::to_string(p.t.month);
                } else if (n == 2) {
                    out += pad2(p.t.month);
                } else if (n == 3) {
                    out += s.shortMonthNames[static_cast<size_t>(p.t.month - 1)];
                } else {
                    out += s.longMonthNames[static_cast<size_t>(p.t.month - 1)];
                }
                lastWasHour = false;
                continue;
            }
            case 'y': {
                const int n = run('y');
                i += static_cast<size_t>(n);
                // 2005 is 05 for one or two letters and 2005 for three or more.
                if (n <= 2)
                    out += pad2(p.t.year % 100);
                else {
                    char b[16];
                    std::snprintf(b, sizeof b, "%04d", p.t.year);
                    out += b;
                }
                lastWasHour = false;
                continue;
            }
            case 'h': {
                const int n = run('h');
                i += static_cast<size_t>(n);
                int h = p.t.hour;
                // On the 12-hour clock 0 shows as 12 and 13 as 1.
                if (twelve) {
                    h %= 12;
                    if (h == 0) h = 12;
                }
                out += n == 1 ? std::to_string(h) : pad2(h);
                lastWasHour = true;
                continue;
            }
            case 'n': {
                const int n = run('n');
                i += static_cast<size_t>(n);
                out += n == 1 ? std::to_string(p.t.minute) : pad2(p.t.minute);
                lastWasHour = false;
                continue;
            }
            case 's': {
                const int n = run('s');
                i += static_cast<size_t>(n);
                out += n == 1 ? std::to_string(p.t.second) : pad2(p.t.second);
                lastWasHour = false;
                continue;
            }
            case 'z': {
                const int n = run('z');
                i += static_cast<size_t>(n);
                if (n >= 3) {
                    char b[16];
                    std::snprintf(b, sizeof b, "%03d", p.ms);
                    out += b;
                } else {
                    out += std::to_string(p.ms);
                }
                lastWasHour = false;
                continue;
            }
            // A time of exactly midnight is left out, so a pure date shows without 00:00:00.
            case 'c': {
                ++i;
                formatDateInto(out, s.shortDateFormat, p, s, depth + 1);
                if (p.t.hour || p.t.minute || p.t.second || p.ms) {
                    out += ' ';
                    formatDateInto(out, s.longTimeFormat, p, s, depth + 1);
                }
                lastWasHour = false;
                continue;
            }
            case 't': {
                const int n = run('t');
                i += static_cast<size_t>(n);
                formatDateInto(out, n == 1 ? s.shortTimeFormat : s.longTimeFormat, p, s, depth + 1);
                lastWasHour = false;
                continue;
            }
            case '/':
                out += s.dateSeparator;
                ++i;
                continue;
            // lastWasHour is left as it is, which is what lets "mm" after "hh:" mean minutes.
            case ':':
                out += s.timeSeparator;
                ++i;
                continue;
            default:
                out += c;
                ++i;
                continue;
        }
    }
}

// Order of day, month and year in the short date format ("dmy", "mdy", "ymd").
std::string dateOrder(const DisplaySettings& s) {
    std::string order;
    for (char c : s.shortDateFormat) {
        char lc = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        if ((lc == 'd' || lc == 'm' || lc == 'y') && order.find(lc) == std::string::npos)
            order += lc;
    }
    // parseDatePart reads three positions from the result, so a format lacking day, month or year
    // must still yield three letters.
    return order.size() == 3 ? order : "dmy";
}

// Moves i past the digits read and returns false if there were none. The digit limit rules out
// overflow; a surplus digit stays in the text, where the caller's next check meets it.
bool readInt(std::string_view t, size_t& i, int& v, int maxDigits) {
    const size_t start = i;
    v = 0;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9' && static_cast<int>(i - start) < maxDigits)
        v = v * 10 + (t[i++] - '0');
    return i > start;
}

// Needs all three numbers. Besides the settings' separator it takes '/', '-' and '.', so
// 01-02-2024 is read under a "dd/mm/yyyy" format as well. out is written on success alone, while i
// may have moved on failure.
bool parseDatePart(std::string_view t, size_t& i, double& out, const DisplaySettings& s) {
    int a[3];
    int lens[3];
    for (int k = 0; k < 3; ++k) {
        const size_t st = i;
        if (!readInt(t, i, a[k], 4)) return false;
        lens[k] = static_cast<int>(i - st);
        if (k < 2) {
            if (i >= t.size()) return false;
            const char sep = t[i];
            if (sep != s.dateSeparator && sep != '/' && sep != '-' && sep != '.') return false;
            ++i;
        }
    }
    const std::string order = dateOrder(s);
    int d = 0, m = 0, y = 0, ylen = 0;
    for (int k = 0; k < 3; ++k) {
        if (order[static_cast<size_t>(k)] == 'd') d = a[k];
        if (order[static_cast<size_t>(k)] == 'm') m = a[k];
        if (order[static_cast<size_t>(k)] == 'y') {
            y = a[k];
            ylen = lens[k];
        }
    }
    // Goes by the digits typed, not the value: 49 becomes 2049 and 50 becomes 1950, while 0050
    // stays year 50.
    if (ylen <= 2) y += y < 50 ? 2000 : 1900;
    // The month is checked first, so daysInMonth is asked about months 1 to 12 alone.
    if (m < 1 || m > 12 || d < 1 || d > daysInMonth(y, m) || y < 1) return false;
    out = toDayNumber(y, m, d);
    return true;
}

// Hours and minutes are required, seconds optional. 12:30 gives 45000 / 86400, about 0.5208 of a
// day. Whatever follows is left for the caller to judge.
bool parseTimePart(std::string_view t, size_t& i, double& out, const DisplaySettings& s) {
    int h = 0, n = 0, sec = 0;
    if (!readInt(t, i, h, 2)) return false;
    if (i >= t.size() || (t[i] != ':' && t[i] != s.timeSeparator)) return false;
    ++i;
    if (!readInt(t, i, n, 2)) return false;
    if (i < t.size() && (t[i] == ':' || t[i] == s.timeSeparator)) {
        ++i;
        if (!readInt(t, i, sec, 2)) return false;
    }
    // 24:00 is refused; the last time accepted is 23:59:59.
    if (h > 23 || n > 59 || sec > 59) return false;
    out = (h * 3600 + n * 60 + sec) / 86400.0;
    return true;
}

}  // namespace

// The day number is split once here, at depth 0; an empty format means "c", the short date
// followed by the time when there is one.
std::string formatDateTime(std::string_view format, double days, const DisplaySettings& s) {
    std::string out;
    const DateParts p = split(days);
    formatDateInto(out, format.empty() ? std::string_view("c") : format, p, s, 0);
    return out;
}

std::string dateToStr(double days, const DisplaySettings& s) {
    return formatDateTime(s.shortDateFormat, days, s);
}

std::string timeToStr(double days, const DisplaySettings& s) {
    return formatDateTime(s.longTimeFormat, days, s);
}

std::string dateTimeToStr(double days, const DisplaySettings& s) {
    return formatDateTime("c", days, s);
}

// Rewrites the text into the form from_chars expects: '.' as the point and no leading plus sign.
// Thousand separators are not skipped, so with a decimal comma "1.234,5" fails at the point. out
// is written on success alone.
bool tryStrToFloat(std::string_view text, double& out, const DisplaySettings& s) {
    std::string_view t = trim(text);
    if (t.empty()) return false;
    std::string buf;
    buf.reserve(t.size());
    size_t i = 0;
    if (t[0] == '+' || t[0] == '-') {
        if (t[0] == '-') buf += '-';
        ++i;
    }
    bool digits = false, point = false, exp = false;
    for (; i < t.size(); ++i) {
        const char c = t[i];
        if (c >= '0' && c <= '9') {
            digits = true;
            buf += c;
        } else if (c == s.decimalSeparator && !point && !exp) {
            point = true;
            buf += '.';
        } else if ((c == 'e' || c == 'E') && digits && !exp) {
            exp = true;
            buf += 'e';
            if (i + 1 < t.size() && (t[i + 1] == '+' || t[i + 1] == '-')) buf += t[++i];
            // The exponent needs digits of its own, so "1e" is refused by the check after the
            // loop.
            digits = false;
        } else {
            return false;
        }
    }
    if (!digits) return false;
    double v = 0;
    auto r = std::from_chars(buf.data(), buf.data() + buf.size(), v);
    // Also refuses numbers outside the range of a double, such as 1e999.
    if (r.ec != std::errc() || r.ptr != buf.data() + buf.size()) return false;
    out = v;
    return true;
}

double strToFloat(std::string_view text, const DisplaySettings& s) {
    double v = 0;
    if (!tryStrToFloat(text, v, s)) throw ConvertError::notNumber(text);
    return v;
}

// Takes whole numbers alone: a decimal separator, an empty text or a value beyond 64 bits throws.
// The plus sign is removed by hand because from_chars does not accept one.
int64_t strToInt(std::string_view text) {
    std::string_view t = trim(text);
    if (!t.empty() && t[0] == '+') t.remove_prefix(1);
    int64_t v = 0;
    auto r = std::from_chars(t.data(), t.data() + t.size(), v);
    if (t.empty() || r.ec != std::errc() || r.ptr != t.data() + t.size())
        throw ConvertError::notInteger(text);
    return v;
}

// Accepts a date, a date with a time, or a time alone. The date gives whole days and the time a
// fraction, and the two are added.
bool tryStrToDateTime(std::string_view text, double& out, const DisplaySettings& s) {
    std::string_view t = trim(text);
    if (t.empty()) return false;
    size_t i = 0;
    double date = 0, time = 0;
    // A text with ':' and the settings' time separator but none of '/', '-' and '.' is a time
    // alone: "10:30" leaves the date at 0 and gives 0.4375.
    const bool timeOnly = t.find(':') != std::string_view::npos &&
                          t.find(s.timeSeparator) < t.find_first_of("/-.") &&
                          t.find_first_of("/-.") == std::string_view::npos;
    if (!timeOnly) {
        if (!parseDatePart(t, i, date, s)) return false;
        while (i < t.size() && isBlank(t[i])) ++i;
    }
    if (i < t.size()) {
        if (!parseTimePart(t, i, time, s)) return false;
        // Text left over after the time makes the whole input invalid.
        if (i != t.size()) return false;
    }
    out = date + time;
    return true;
}

double strToDateTime(std::string_view text, const DisplaySettings& s) {
    double v = 0;
    if (!tryStrToDateTime(text, v, s)) throw ConvertError::notDateTime(text, s);
    return v;
}

// Stricter than strToDateTime: the date must reach the end of the trimmed text, so a time after it
// throws.
double strToDate(std::string_view text, const DisplaySettings& s) {
    std::string_view t = trim(text);
    size_t i = 0;
    double d = 0;
    if (t.empty() || !parseDatePart(t, i, d, s) || i != t.size())
        throw ConvertError::notDate(text, s);
    return d;
}

}  // namespace zempo::db
