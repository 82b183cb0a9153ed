// Oracle built-in functions as SQLite functions, under their Oracle names. They follow Oracle:
// an empty text is NULL (no function returns ""), NULL arguments give NULL (except NVL, NVL2,
// DECODE and the concatenation), text arguments convert to numbers and dates as the session's
// NLS settings say, and failures carry Oracle's error text ("ORA-01722: invalid number").
#include "platform/db/functions.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/datetime.h"
#include "platform/db/error.h"
#include "platform/db/functions_internal.h"

namespace zempo::db {
namespace {

using namespace detail;

// ----------------------------------------------------------------------- plumbing

const NlsSettings& nlsOf(sqlite3_context* ctx) {
    static const NlsSettings defaults;
    auto* env = static_cast<FunctionEnv*>(sqlite3_user_data(ctx));
    return env && env->nls ? *env->nls : defaults;
}

Clock clockOf(sqlite3_context* ctx) {
    auto* env = static_cast<FunctionEnv*>(sqlite3_user_data(ctx));
    if (env && env->sysdate) return Clock{env->sysdate, env->owner};
    return Clock{};
}

[[noreturn]] void invalidNumber() {
    throw Error(1722, "invalid number");
}

[[noreturn]] void outOfRange(std::string_view what) {
    throw Error(1428, "argument '" + std::string(what) + "' is out of range");
}

using SqlFn = void (*)(sqlite3_context*, int, sqlite3_value**);

template <SqlFn F>
void guarded(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    try {
        F(ctx, argc, argv);
    } catch (const Error& e) {
        char code[16];
        std::snprintf(code, sizeof code, "ORA-%05d: ", e.code());
        const std::string msg = code + e.message();
        sqlite3_result_error(ctx, msg.c_str(), static_cast<int>(msg.size()));
    } catch (const std::bad_alloc&) {
        sqlite3_result_error_nomem(ctx);
    } catch (const std::exception& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

int typeOf(sqlite3_value* v) {
    return sqlite3_value_type(v);
}

// Oracle: NULL, and the empty text, is NULL.
bool isNull(sqlite3_value* v) {
    const int t = typeOf(v);
    return t == SQLITE_NULL || (t == SQLITE_TEXT && sqlite3_value_bytes(v) == 0);
}

bool isNumeric(sqlite3_value* v) {
    const int t = typeOf(v);
    return t == SQLITE_INTEGER || t == SQLITE_FLOAT;
}

std::string_view rawText(sqlite3_value* v) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return p ? std::string_view(p, static_cast<size_t>(sqlite3_value_bytes(v)))
             : std::string_view();
}

std::string numberText(sqlite3_value* v, const NlsSettings& nls) {
    if (typeOf(v) == SQLITE_INTEGER)
        return oracleNumberText(decimalFromInt(sqlite3_value_int64(v)), nls.decimal);
    return oracleNumberText(decimalFromDouble(sqlite3_value_double(v)), nls.decimal);
}

// A text view of an argument: text as is, numbers as Oracle writes them (TO_CHAR without a
// format). Valid while the holder lives.
class TextArg {
public:
    TextArg() = default;
    explicit TextArg(std::string_view external) : m_external(external) {}
    explicit TextArg(std::string owned) : m_owned(true), m_storage(std::move(owned)) {}
    std::string_view view() const { return m_owned ? std::string_view(m_storage) : m_external; }

private:
    bool m_owned = false;
    std::string_view m_external;
    std::string m_storage;
};

TextArg textArg(sqlite3_value* v, const NlsSettings& nls) {
    switch (typeOf(v)) {
        case SQLITE_INTEGER:
        case SQLITE_FLOAT:
            return TextArg(numberText(v, nls));
        case SQLITE_NULL:
            return TextArg();
        case SQLITE_BLOB: {
            const auto* p = static_cast<const char*>(sqlite3_value_blob(v));
            return TextArg(
                std::string_view(p ? p : "", static_cast<size_t>(sqlite3_value_bytes(v))));
        }
        default:
            return TextArg(rawText(v));
    }
}

double numberArg(sqlite3_value* v, const NlsSettings& nls) {
    switch (typeOf(v)) {
        case SQLITE_INTEGER:
            return static_cast<double>(sqlite3_value_int64(v));
        case SQLITE_FLOAT:
            return sqlite3_value_double(v);
        case SQLITE_TEXT: {
            double d = 0;
            if (!parseNumberImplicit(rawText(v), nls.decimal, d)) invalidNumber();
            return d;
        }
        default:
            invalidNumber();
    }
}

Decimal decimalArg(sqlite3_value* v, const NlsSettings& nls) {
    if (typeOf(v) == SQLITE_INTEGER) return decimalFromInt(sqlite3_value_int64(v));
    return decimalFromDouble(numberArg(v, nls));
}

// Whole-number arguments (positions, lengths, counts): Oracle truncates the fraction.
int64_t intArg(sqlite3_value* v, const NlsSettings& nls) {
    if (typeOf(v) == SQLITE_INTEGER) return sqlite3_value_int64(v);
    const double d = std::trunc(numberArg(v, nls));
    if (d >= 9.2e18) return std::numeric_limits<int64_t>::max();
    if (d <= -9.2e18) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(d);
}

double parseSessionDate(std::string_view text, const NlsSettings& nls, const Clock& clock) {
    thread_local std::string cachedFormat;
    thread_local DateModelPtr cachedModel;
    if (!cachedModel || cachedFormat != nls.dateFormat) {
        cachedModel = compileDateModel(nls.dateFormat);
        cachedFormat = nls.dateFormat;
    }
    return parseDate(*cachedModel, text, nls, clock);
}

// Oracle's dates run from 1 January 4712 BC to 31 December 9999.
[[noreturn]] void yearOutOfRange() {
    throw Error(1841, "(full) year must be between -4713 and +9999, and not be 0");
}

double checkedDate(double d) {
    static const double first = toDayNumber(-4712, 1, 1);
    static const double last = toDayNumber(9999, 12, 31, 23, 59, 59);
    if (!(d >= first - 0.5 / 86400 && d < last + 1.0 / 86400)) yearOutOfRange();
    return d;
}

// A DATE argument: a day number, or text in the session's date format; within Oracle's range.
double dateArg(sqlite3_context* ctx, sqlite3_value* v) {
    if (isNumeric(v)) return checkedDate(sqlite3_value_double(v));
    if (typeOf(v) == SQLITE_TEXT)
        return checkedDate(parseSessionDate(rawText(v), nlsOf(ctx), clockOf(ctx)));
    throw Error(1858, "a non-numeric character was found where a numeric was expected");
}

void resultText(sqlite3_context* ctx, std::string_view s) {
    if (s.empty()) {
        sqlite3_result_null(ctx);
        return;
    }
    sqlite3_result_text64(ctx, s.data(), s.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

void resultNumber(sqlite3_context* ctx, double d) {
    if (!std::isfinite(d)) invalidNumber();
    sqlite3_result_double(ctx, d == 0 ? 0.0 : d);
}

// Integer in, integer out (as SQLite's own functions do); a double otherwise.
void resultLike(sqlite3_context* ctx, sqlite3_value* like, double d) {
    if (typeOf(like) == SQLITE_INTEGER && d >= -9.2e18 && d <= 9.2e18 && d == std::trunc(d)) {
        sqlite3_result_int64(ctx, static_cast<int64_t>(d));
    } else {
        resultNumber(ctx, d);
    }
}

bool anyNull(int argc, sqlite3_value** argv) {
    for (int i = 0; i < argc; ++i) {
        if (isNull(argv[i])) return true;
    }
    return false;
}

// NLS overrides of TO_CHAR / TO_DATE / TO_NUMBER's third argument, e.g.
// "NLS_NUMERIC_CHARACTERS = ',.'" or "NLS_DATE_LANGUAGE = ENGLISH".
NlsSettings withNlsParams(const NlsSettings& base, std::string_view params) {
    NlsSettings nls = base;
    std::string s = toUpperUtf8(params);
    auto valueAfter = [&](const char* key) -> std::optional<std::string> {
        const size_t k = s.find(key);
        if (k == std::string::npos) return std::nullopt;
        size_t p = s.find('=', k);
        if (p == std::string::npos) return std::nullopt;
        ++p;
        while (p < s.size() && s[p] == ' ') ++p;
        size_t end = p;
        if (p < s.size() && s[p] == '\'') {
            end = s.find('\'', p + 1);
            if (end == std::string::npos) return std::nullopt;
            return std::string(params.substr(p + 1, end - p - 1));
        }
        while (end < s.size() && s[end] != ' ' && s[end] != ',') ++end;
        return std::string(params.substr(p, end - p));
    };
    if (auto v = valueAfter("NLS_NUMERIC_CHARACTERS")) {
        if (v->size() != 2)
            throw Error(12705, "Cannot access NLS data files or invalid environment specified");
        nls.decimal = (*v)[0];
        nls.group = (*v)[1];
    }
    if (auto v = valueAfter("NLS_DATE_LANGUAGE")) nls.dateLanguage = *v;
    return nls;
}

// Compiled format models, kept by SQLite with a constant format argument.
struct CompiledFormat {
    bool number = false;
    NumberModelPtr numberModel;
    DateModelPtr dateModel;
};

void deleteCompiled(void* p) {
    delete static_cast<CompiledFormat*>(p);
}

// The compiled model of a format argument: SQLite's copy when the argument is constant, else a
// fresh one. keep() hands a fresh one to SQLite; call it last, as SQLite may free it at once.
class FormatHandle {
public:
    FormatHandle(sqlite3_context* ctx, sqlite3_value** argv, int index, bool dateOnly,
                 bool numberOnly)
        : m_ctx(ctx), m_index(index) {
        m_cached = static_cast<CompiledFormat*>(sqlite3_get_auxdata(ctx, index));
        if (m_cached) return;
        const std::string_view fmt = rawText(argv[index]);
        m_owned = std::make_unique<CompiledFormat>();
        m_owned->number = numberOnly || (!dateOnly && isNumberModel(fmt));
        if (m_owned->number)
            m_owned->numberModel = compileNumberModel(fmt);
        else
            m_owned->dateModel = compileDateModel(fmt);
    }
    const CompiledFormat& operator*() const { return m_cached ? *m_cached : *m_owned; }
    const CompiledFormat* operator->() const { return &**this; }
    void keep() {
        if (m_owned) sqlite3_set_auxdata(m_ctx, m_index, m_owned.release(), deleteCompiled);
    }

private:
    sqlite3_context* m_ctx;
    int m_index;
    CompiledFormat* m_cached = nullptr;
    std::unique_ptr<CompiledFormat> m_owned;
};

// Snaps binary noise away before whole-number steps and comparisons (3 * 0.1 / 0.3 is 1, as in
// Oracle).
double snapped(double v) {
    return decimalToDouble(decimalFromDouble(v));
}

// ----------------------------------------------------------------------- NULL handling

void fnNvl(sqlite3_context* ctx, int, sqlite3_value** argv) {
    sqlite3_value* r = isNull(argv[0]) ? argv[1] : argv[0];
    if (isNull(r))
        sqlite3_result_null(ctx);
    else
        sqlite3_result_value(ctx, r);
}

void fnNvl2(sqlite3_context* ctx, int, sqlite3_value** argv) {
    sqlite3_value* r = isNull(argv[0]) ? argv[2] : argv[1];
    if (isNull(r))
        sqlite3_result_null(ctx);
    else
        sqlite3_result_value(ctx, r);
}

// DECODE compares as the first search value's type says: numbers as numbers, text as text.
void fnDecode(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (argc < 3) throw Error(938, "not enough arguments for function");
    const NlsSettings& nls = nlsOf(ctx);
    sqlite3_value* expr = argv[0];
    const bool exprNull = isNull(expr);
    int mode = 0;  // 1 numeric, 2 text, 0 by each pair
    if (!isNull(argv[1])) mode = isNumeric(argv[1]) ? 1 : 2;
    double exprNum = 0;
    TextArg exprText;
    if (!exprNull) {
        if (mode == 1)
            exprNum = numberArg(expr, nls);
        else
            exprText = textArg(expr, nls);
    }
    int i = 1;
    for (; i + 1 < argc; i += 2) {
        sqlite3_value* search = argv[i];
        bool match = false;
        if (isNull(search)) {
            match = exprNull;
        } else if (!exprNull) {
            int m = mode;
            if (m == 0) m = (isNumeric(search) && isNumeric(expr)) ? 1 : 2;
            if (m == 1) {
                const double a = mode == 1 ? exprNum : numberArg(expr, nls);
                if (typeOf(expr) == SQLITE_INTEGER && typeOf(search) == SQLITE_INTEGER)
                    match = sqlite3_value_int64(expr) == sqlite3_value_int64(search);
                else  // on the decimal values, as Oracle's NUMBER compares
                    match = snapped(a) == snapped(numberArg(search, nls));
            } else {
                const TextArg s = textArg(search, nls);
                match = s.view() == exprText.view();
            }
        }
        if (match) {
            if (isNull(argv[i + 1]))
                sqlite3_result_null(ctx);
            else
                sqlite3_result_value(ctx, argv[i + 1]);
            return;
        }
    }
    if (i < argc && !isNull(argv[i]))
        sqlite3_result_value(ctx, argv[i]);
    else
        sqlite3_result_null(ctx);
}

// a || b || ...: NULL counts as empty; the result is NULL when it would be empty.
void fnConcat(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    const NlsSettings& nls = nlsOf(ctx);
    std::string out;
    for (int i = 0; i < argc; ++i) {
        switch (typeOf(argv[i])) {
            case SQLITE_NULL:
                break;
            case SQLITE_INTEGER:
            case SQLITE_FLOAT:
                out += numberText(argv[i], nls);
                break;
            case SQLITE_BLOB:
                out += textArg(argv[i], nls).view();
                break;
            default:
                out += rawText(argv[i]);
                break;
        }
    }
    resultText(ctx, out);
}

// ----------------------------------------------------------------------- numbers

// A number from text, or (for TRUNC / ROUND) a date written in the session's format.
bool textIsNumber(sqlite3_value* v, const NlsSettings& nls, double& out) {
    return parseNumberImplicit(rawText(v), nls.decimal, out);
}

void roundOrTrunc(sqlite3_context* ctx, int argc, sqlite3_value** argv, bool round) {
    if (anyNull(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    const NlsSettings& nls = nlsOf(ctx);
    sqlite3_value* x = argv[0];
    double textNumber = 0;
    const bool dateUnitGiven =
        argc == 2 && typeOf(argv[1]) == SQLITE_TEXT && !textIsNumber(argv[1], nls, textNumber);
    if (dateUnitGiven) {
        const double d = dateArg(ctx, x);
        const std::string_view unit = rawText(argv[1]);
        resultNumber(ctx, round ? roundDate(d, unit) : truncDate(d, unit));
        return;
    }
    // TRUNC(text) / ROUND(text): a number, else a date in the session's format.
    if (argc == 1 && typeOf(x) == SQLITE_TEXT && !textIsNumber(x, nls, textNumber)) {
        double d = 0;
        try {
            d = dateArg(ctx, x);
        } catch (const Error&) {
            invalidNumber();
        }
        resultNumber(ctx, round ? roundDate(d, "DD") : truncDate(d, "DD"));
        return;
    }
    const int64_t places64 = argc == 2 ? intArg(argv[1], nls) : 0;
    const int places = static_cast<int>(std::clamp<int64_t>(places64, -400, 400));
    if (typeOf(x) == SQLITE_INTEGER && places >= 0) {
        sqlite3_result_value(ctx, x);
        return;
    }
    // A double (or text read as one) rounds by the routine the C++ code rounds money with, so
    // that a total computed on either side comes out the same.
    if (round && typeOf(x) != SQLITE_INTEGER)
        return resultNumber(ctx, roundDecimal(numberArg(x, nls), places));
    Decimal d = decimalArg(x, nls);
    if (round)
        roundDecimalInPlace(d, places);
    else
        truncDecimalInPlace(d, places);
    resultLike(ctx, x, decimalToDouble(d));
}

void fnRound(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    roundOrTrunc(ctx, argc, argv, true);
}
void fnTrunc(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    roundOrTrunc(ctx, argc, argv, false);
}

void fnMod(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    const NlsSettings& nls = nlsOf(ctx);
    if (typeOf(argv[0]) == SQLITE_INTEGER && typeOf(argv[1]) == SQLITE_INTEGER) {
        const int64_t m = sqlite3_value_int64(argv[0]), n = sqlite3_value_int64(argv[1]);
        if (n == 0 || n == -1)
            sqlite3_result_int64(ctx, n == 0 ? m : 0);
        else
            sqlite3_result_int64(ctx, m % n);
        return;
    }
    const double m = numberArg(argv[0], nls), n = numberArg(argv[1], nls);
    if (n == 0) return resultNumber(ctx, m);
    // Exact on the decimal values when both fit in whole numbers at a common scale.
    const Decimal dm = decimalFromDouble(m), dn = decimalFromDouble(n);
    const int scale = std::max(decimalPlaces(dm), decimalPlaces(dn));
    const double f = std::pow(10.0, scale);
    const double sm = std::round(m * f), sn = std::round(n * f);
    if (scale <= 15 && std::fabs(sm) < 9e15 && std::fabs(sn) < 9e15 && sn != 0) {
        const auto im = static_cast<int64_t>(sm), in = static_cast<int64_t>(sn);
        return resultNumber(ctx, snapped(static_cast<double>(im % in) / f));
    }
    resultNumber(ctx, std::fmod(m, n));
}

void fnSign(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (isNull(argv[0])) return sqlite3_result_null(ctx);
    const double v = numberArg(argv[0], nlsOf(ctx));
    sqlite3_result_int(ctx, v > 0 ? 1 : (v < 0 ? -1 : 0));
}

void fnAbs(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (isNull(argv[0])) return sqlite3_result_null(ctx);
    if (typeOf(argv[0]) == SQLITE_INTEGER) {
        const int64_t v = sqlite3_value_int64(argv[0]);
        if (v != std::numeric_limits<int64_t>::min())
            return sqlite3_result_int64(ctx, v < 0 ? -v : v);
    }
    resultNumber(ctx, std::fabs(numberArg(argv[0], nlsOf(ctx))));
}

void fnCeil(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (isNull(argv[0])) return sqlite3_result_null(ctx);
    if (typeOf(argv[0]) == SQLITE_INTEGER) return sqlite3_result_value(ctx, argv[0]);
    resultNumber(ctx, std::ceil(snapped(numberArg(argv[0], nlsOf(ctx)))));
}

void fnFloor(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (isNull(argv[0])) return sqlite3_result_null(ctx);
    if (typeOf(argv[0]) == SQLITE_INTEGER) return sqlite3_result_value(ctx, argv[0]);
    resultNumber(ctx, std::floor(snapped(numberArg(argv[0], nlsOf(ctx)))));
}

void fnPower(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    const NlsSettings& nls = nlsOf(ctx);
    const double m = numberArg(argv[0], nls), n = numberArg(argv[1], nls);
    if (m < 0 && n != std::trunc(n)) outOfRange(oracleNumberText(n));
    if (m == 0 && n < 0) outOfRange(oracleNumberText(n));
    const double r = std::pow(m, n);
    if (!std::isfinite(r)) throw Error(1426, "numeric overflow");
    resultNumber(ctx, r);
}

void fnSqrt(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (isNull(argv[0])) return sqlite3_result_null(ctx);
    const double v = numberArg(argv[0], nlsOf(ctx));
    if (v < 0) outOfRange(oracleNumberText(v));
    resultNumber(ctx, std::sqrt(v));
}

// GREATEST / LEAST: the first argument's type decides how all compare; NULL if any is NULL.
void extreme(sqlite3_context* ctx, int argc, sqlite3_value** argv, bool greatest) {
    if (argc < 1) throw Error(938, "not enough arguments for function");
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    const NlsSettings& nls = nlsOf(ctx);
    if (isNumeric(argv[0])) {
        int best = 0;
        double bestValue = numberArg(argv[0], nls);
        bool allInt = true;
        for (int i = 0; i < argc; ++i) {
            if (typeOf(argv[i]) != SQLITE_INTEGER) allInt = false;
            const double v = numberArg(argv[i], nls);
            if (greatest ? v > bestValue : v < bestValue) {
                best = i;
                bestValue = v;
            }
        }
        if (isNumeric(argv[best]))
            sqlite3_result_value(ctx, argv[best]);
        else
            resultNumber(ctx, bestValue);
        (void)allInt;
        return;
    }
    TextArg best = textArg(argv[0], nls);
    for (int i = 1; i < argc; ++i) {
        TextArg v = textArg(argv[i], nls);
        const int c = v.view().compare(best.view());
        if (greatest ? c > 0 : c < 0) best = std::move(v);
    }
    resultText(ctx, best.view());
}

void fnGreatest(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    extreme(ctx, argc, argv, true);
}
void fnLeast(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    extreme(ctx, argc, argv, false);
}

// ----------------------------------------------------------------------- conversions

void fnToChar(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    sqlite3_value* x = argv[0];
    if (isNull(x) || (argc >= 2 && isNull(argv[1]))) return sqlite3_result_null(ctx);
    const NlsSettings& base = nlsOf(ctx);
    if (argc == 1) {
        if (isNumeric(x)) return resultText(ctx, numberText(x, base));
        return resultText(ctx, textArg(x, base).view());
    }
    NlsSettings overridden;
    const NlsSettings* nls = &base;
    if (argc == 3 && !isNull(argv[2])) {
        overridden = withNlsParams(base, rawText(argv[2]));
        nls = &overridden;
    }
    FormatHandle f(ctx, argv, 1, false, false);
    const std::string out = f->number ? formatNumber(*f->numberModel, decimalArg(x, *nls), *nls)
                                      : formatDate(*f->dateModel, dateArg(ctx, x), *nls);
    f.keep();
    resultText(ctx, out);
}

void fnToDate(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    sqlite3_value* x = argv[0];
    if (isNull(x) || (argc >= 2 && isNull(argv[1]))) return sqlite3_result_null(ctx);
    // A value that is already a date (a day number) stays as it is.
    if (isNumeric(x)) return resultNumber(ctx, sqlite3_value_double(x));
    const NlsSettings& base = nlsOf(ctx);
    if (argc == 1) return resultNumber(ctx, parseSessionDate(rawText(x), base, clockOf(ctx)));
    NlsSettings overridden;
    const NlsSettings* nls = &base;
    if (argc == 3 && !isNull(argv[2])) {
        overridden = withNlsParams(base, rawText(argv[2]));
        nls = &overridden;
    }
    FormatHandle f(ctx, argv, 1, true, false);
    const double d = parseDate(*f->dateModel, textArg(x, *nls).view(), *nls, clockOf(ctx));
    f.keep();
    resultNumber(ctx, d);
}

void fnToNumber(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    sqlite3_value* x = argv[0];
    if (isNull(x) || (argc >= 2 && isNull(argv[1]))) return sqlite3_result_null(ctx);
    if (isNumeric(x)) return sqlite3_result_value(ctx, x);
    const NlsSettings& base = nlsOf(ctx);
    if (argc == 1) return resultNumber(ctx, numberArg(x, base));
    NlsSettings overridden;
    const NlsSettings* nls = &base;
    if (argc == 3 && !isNull(argv[2])) {
        overridden = withNlsParams(base, rawText(argv[2]));
        nls = &overridden;
    }
    FormatHandle f(ctx, argv, 1, false, true);
    const double d = parseNumber(*f->numberModel, rawText(x), *nls);
    f.keep();
    resultNumber(ctx, d);
}

// ----------------------------------------------------------------------- text

bool isAscii(std::string_view s) {
    for (char c : s) {
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    }
    return true;
}

std::u32string toCodePoints(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) out.push_back(nextCodePoint(s, i));
    return out;
}

void fnUpper(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (isNull(argv[0])) return sqlite3_result_null(ctx);
    resultText(ctx, toUpperUtf8(textArg(argv[0], nlsOf(ctx)).view()));
}

void fnLower(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (isNull(argv[0])) return sqlite3_result_null(ctx);
    resultText(ctx, toLowerUtf8(textArg(argv[0], nlsOf(ctx)).view()));
}

void fnInitCap(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (isNull(argv[0])) return sqlite3_result_null(ctx);
    resultText(ctx, initCapUtf8(textArg(argv[0], nlsOf(ctx)).view()));
}

void fnLength(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (isNull(argv[0])) return sqlite3_result_null(ctx);
    if (typeOf(argv[0]) == SQLITE_BLOB)
        return sqlite3_result_int(ctx, sqlite3_value_bytes(argv[0]));
    sqlite3_result_int64(ctx,
                         static_cast<int64_t>(utf8Length(textArg(argv[0], nlsOf(ctx)).view())));
}

void fnSubstr(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    const NlsSettings& nls = nlsOf(ctx);
    const TextArg s = textArg(argv[0], nls);
    int64_t pos = intArg(argv[1], nls);
    const bool ascii = isAscii(s.view());
    const int64_t n = static_cast<int64_t>(ascii ? s.view().size() : utf8Length(s.view()));
    if (pos == 0) pos = 1;
    int64_t start = pos > 0 ? pos - 1 : n + pos;
    if (start < 0 || start >= n) return sqlite3_result_null(ctx);
    int64_t count = n - start;
    if (argc == 3) {
        const int64_t len = intArg(argv[2], nls);
        if (len < 1) return sqlite3_result_null(ctx);
        count = std::min(count, len);
    }
    if (ascii) return resultText(ctx, s.view().substr(start, count));
    const size_t b = utf8Offset(s.view(), static_cast<size_t>(start));
    const size_t e = b + utf8Offset(s.view().substr(b), static_cast<size_t>(count));
    resultText(ctx, s.view().substr(b, e - b));
}

void fnInstr(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    const NlsSettings& nls = nlsOf(ctx);
    const TextArg s = textArg(argv[0], nls);
    const TextArg sub = textArg(argv[1], nls);
    const int64_t pos = argc >= 3 ? intArg(argv[2], nls) : 1;
    const int64_t occ = argc >= 4 ? intArg(argv[3], nls) : 1;
    if (occ <= 0) outOfRange(std::to_string(occ));
    if (pos == 0) return sqlite3_result_int(ctx, 0);
    const std::u32string hs = toCodePoints(s.view()), nd = toCodePoints(sub.view());
    const int64_t n = static_cast<int64_t>(hs.size()), m = static_cast<int64_t>(nd.size());
    int64_t found = 0;
    if (pos > 0) {
        for (int64_t i = pos - 1; i + m <= n; ++i) {
            if (hs.compare(static_cast<size_t>(i), static_cast<size_t>(m), nd) == 0 &&
                ++found == occ)
                return sqlite3_result_int64(ctx, i + 1);
        }
    } else {
        for (int64_t i = std::min(n + pos, n - m); i >= 0; --i) {
            if (hs.compare(static_cast<size_t>(i), static_cast<size_t>(m), nd) == 0 &&
                ++found == occ)
                return sqlite3_result_int64(ctx, i + 1);
        }
    }
    sqlite3_result_int(ctx, 0);
}

void pad(sqlite3_context* ctx, int argc, sqlite3_value** argv, bool left) {
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    const NlsSettings& nls = nlsOf(ctx);
    const TextArg s = textArg(argv[0], nls);
    const int64_t width = intArg(argv[1], nls);
    if (width <= 0) return sqlite3_result_null(ctx);
    if (width > 32767)
        throw Error(6502, "PL/SQL: numeric or value error: character string buffer too small");
    TextArg fill;
    if (argc == 3)
        fill = textArg(argv[2], nls);
    else
        fill = TextArg(std::string_view(" "));
    const size_t len = utf8Length(s.view());
    const size_t w = static_cast<size_t>(width);
    if (len >= w) return resultText(ctx, s.view().substr(0, utf8Offset(s.view(), w)));
    const size_t need = w - len;
    std::string padding;
    padding.reserve(need * (isAscii(fill.view()) ? 1 : 2));
    size_t got = 0;
    while (got < need) {
        for (size_t i = 0; i < fill.view().size() && got < need; ++got) {
            const size_t startByte = i;
            nextCodePoint(fill.view(), i);
            padding.append(fill.view().substr(startByte, i - startByte));
        }
    }
    std::string out;
    out.reserve(padding.size() + s.view().size());
    if (left) {
        out = std::move(padding);
        out.append(s.view());
    } else {
        out.assign(s.view());
        out += padding;
    }
    resultText(ctx, out);
}

void fnLpad(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    pad(ctx, argc, argv, true);
}
void fnRpad(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    pad(ctx, argc, argv, false);
}

void fnReplace(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (isNull(argv[0])) return sqlite3_result_null(ctx);
    const NlsSettings& nls = nlsOf(ctx);
    const TextArg s = textArg(argv[0], nls);
    if (isNull(argv[1])) return resultText(ctx, s.view());
    const TextArg from = textArg(argv[1], nls);
    TextArg to;
    if (argc == 3 && !isNull(argv[2])) to = textArg(argv[2], nls);
    std::string out;
    out.reserve(s.view().size());
    size_t p = 0;
    while (true) {
        const size_t q = s.view().find(from.view(), p);
        if (q == std::string_view::npos) break;
        out.append(s.view().substr(p, q - p));
        out.append(to.view());
        p = q + from.view().size();
    }
    out.append(s.view().substr(p));
    resultText(ctx, out);
}

// Trims characters of a set from the left and/or the right.
void trimSet(sqlite3_context* ctx, int argc, sqlite3_value** argv, bool leftSide, bool rightSide) {
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    const NlsSettings& nls = nlsOf(ctx);
    const TextArg s = textArg(argv[0], nls);
    TextArg set;
    if (argc == 2)
        set = textArg(argv[1], nls);
    else
        set = TextArg(std::string_view(" "));
    std::string_view v = s.view();
    if (isAscii(set.view())) {
        if (leftSide) {
            const size_t b = v.find_first_not_of(set.view());
            v = b == std::string_view::npos ? std::string_view() : v.substr(b);
        }
        if (rightSide && !v.empty()) {
            // Stop at a multi-byte character: its bytes are never in an ASCII set.
            const size_t e = v.find_last_not_of(set.view());
            v = e == std::string_view::npos ? std::string_view() : v.substr(0, e + 1);
        }
        return resultText(ctx, v);
    }
    const std::u32string chars = toCodePoints(set.view());
    auto inSet = [&](char32_t c) { return chars.find(c) != std::u32string::npos; };
    if (leftSide) {
        size_t i = 0;
        while (i < v.size()) {
            size_t j = i;
            if (!inSet(nextCodePoint(v, j))) break;
            i = j;
        }
        v.remove_prefix(i);
    }
    if (rightSide) {
        size_t keep = 0;
        for (size_t i = 0; i < v.size();) {
            const char32_t c = nextCodePoint(v, i);
            if (!inSet(c)) keep = i;
        }
        v = v.substr(0, keep);
    }
    resultText(ctx, v);
}

void fnTrim(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    trimSet(ctx, argc, argv, true, true);
}
void fnLtrim(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    trimSet(ctx, argc, argv, true, false);
}
void fnRtrim(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    trimSet(ctx, argc, argv, false, true);
}

// CHR(n): codes below 256 are the Latin-1 characters (the ERP's single-byte character set);
// larger codes are Unicode code points.
void fnChr(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (isNull(argv[0])) return sqlite3_result_null(ctx);
    const int64_t n = intArg(argv[0], nlsOf(ctx));
    if (n < 0 || n > 0x10FFFF) outOfRange(std::to_string(n));
    std::string out;
    appendUtf8(out, static_cast<char32_t>(n));
    sqlite3_result_text64(ctx, out.data(), out.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

void fnAscii(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (isNull(argv[0])) return sqlite3_result_null(ctx);
    const TextArg s = textArg(argv[0], nlsOf(ctx));
    size_t i = 0;
    sqlite3_result_int64(ctx, static_cast<int64_t>(nextCodePoint(s.view(), i)));
}

// ----------------------------------------------------------------------- dates

void fnAddMonths(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    const double d = snapToSecond(dateArg(ctx, argv[0]));
    const int64_t months = intArg(argv[1], nlsOf(ctx));
    // No date is more than 14712 years (176544 months) from another.
    if (months > 200000 || months < -200000) yearOutOfRange();
    const CivilTime t = toCivil(d);
    const int64_t total = int64_t{t.year} * 12 + (t.month - 1) + months;
    const int year = static_cast<int>(total >= 0 ? total / 12 : (total - 11) / 12);
    const int month = static_cast<int>(total - int64_t{year} * 12) + 1;
    if (year < -4712 || year > 9999) yearOutOfRange();
    const int last = daysInMonth(year, month);
    const bool wasLastDay = t.day == daysInMonth(t.year, t.month);
    const int day = wasLastDay ? last : std::min(t.day, last);
    resultNumber(ctx, toDayNumber(year, month, day, t.hour, t.minute, t.second));
}

void fnLastDay(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (isNull(argv[0])) return sqlite3_result_null(ctx);
    const CivilTime t = toCivil(snapToSecond(dateArg(ctx, argv[0])));
    resultNumber(ctx, toDayNumber(t.year, t.month, daysInMonth(t.year, t.month), t.hour, t.minute,
                                  t.second));
}

void fnMonthsBetween(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    const CivilTime a = toCivil(snapToSecond(dateArg(ctx, argv[0])));
    const CivilTime b = toCivil(snapToSecond(dateArg(ctx, argv[1])));
    const double months = (a.year - b.year) * 12.0 + (a.month - b.month);
    const bool aLast = a.day == daysInMonth(a.year, a.month);
    const bool bLast = b.day == daysInMonth(b.year, b.month);
    if (a.day == b.day || (aLast && bLast)) return resultNumber(ctx, months);
    const double secondsA = a.hour * 3600.0 + a.minute * 60.0 + a.second;
    const double secondsB = b.hour * 3600.0 + b.minute * 60.0 + b.second;
    const double fraction = ((a.day - b.day) * 86400.0 + (secondsA - secondsB)) / (31 * 86400.0);
    resultNumber(ctx, months + fraction);
}

// A value written into a NUMBER column: text converts as the session's NLS say.
void fnWriteNumber(sqlite3_context* ctx, int, sqlite3_value** argv) {
    sqlite3_value* x = argv[0];
    if (isNull(x)) return sqlite3_result_null(ctx);
    switch (typeOf(x)) {
        case SQLITE_INTEGER:
        case SQLITE_FLOAT:
            return sqlite3_result_value(ctx, x);
        case SQLITE_TEXT: {
            const double d = numberArg(x, nlsOf(ctx));
            if (d == std::trunc(d) && std::fabs(d) < 9e15)
                return sqlite3_result_int64(ctx, static_cast<int64_t>(d));
            return resultNumber(ctx, d);
        }
        default:
            throw Error(932, "inconsistent datatypes: expected NUMBER got BLOB");
    }
}

// A value written into a DATE column: a day number, or text in the session's date format.
void fnWriteDate(sqlite3_context* ctx, int, sqlite3_value** argv) {
    sqlite3_value* x = argv[0];
    if (isNull(x)) return sqlite3_result_null(ctx);
    switch (typeOf(x)) {
        case SQLITE_INTEGER:
        case SQLITE_FLOAT:
            return sqlite3_result_value(ctx, x);
        case SQLITE_TEXT:
            return resultNumber(
                ctx, checkedDate(parseSessionDate(rawText(x), nlsOf(ctx), clockOf(ctx))));
        default:
            throw Error(932, "inconsistent datatypes: expected DATE got BLOB");
    }
}

void fnSysdate(sqlite3_context* ctx, int, sqlite3_value**) {
    resultNumber(ctx, snapToSecond(clockOf(ctx).read()));
}

// ----------------------------------------------------------------------- registration

struct Registration {
    const char* name;
    int nArg;
    SqlFn fn;
    bool deterministic;
};

#define ZF(name, n, fn) \
    { name, n, &guarded<fn>, true }
const Registration kFunctions[] = {
    ZF("nvl", 2, fnNvl),
    ZF("nvl2", 3, fnNvl2),
    ZF("decode", -1, fnDecode),
    ZF("zempo_concat", -1, fnConcat),
    ZF("round", 1, fnRound),
    ZF("round", 2, fnRound),
    ZF("trunc", 1, fnTrunc),
    ZF("trunc", 2, fnTrunc),
    ZF("mod", 2, fnMod),
    ZF("sign", 1, fnSign),
    ZF("abs", 1, fnAbs),
    ZF("ceil", 1, fnCeil),
    ZF("floor", 1, fnFloor),
    ZF("power", 2, fnPower),
    ZF("sqrt", 1, fnSqrt),
    ZF("greatest", -1, fnGreatest),
    ZF("least", -1, fnLeast),
    ZF("to_char", 1, fnToChar),
    ZF("to_char", 2, fnToChar),
    ZF("to_char", 3, fnToChar),
    ZF("to_date", 1, fnToDate),
    ZF("to_date", 2, fnToDate),
    ZF("to_date", 3, fnToDate),
    ZF("to_number", 1, fnToNumber),
    ZF("to_number", 2, fnToNumber),
    ZF("to_number", 3, fnToNumber),
    ZF("upper", 1, fnUpper),
    ZF("lower", 1, fnLower),
    ZF("initcap", 1, fnInitCap),
    ZF("length", 1, fnLength),
    ZF("substr", 2, fnSubstr),
    ZF("substr", 3, fnSubstr),
    ZF("instr", 2, fnInstr),
    ZF("instr", 3, fnInstr),
    ZF("instr", 4, fnInstr),
    ZF("lpad", 2, fnLpad),
    ZF("lpad", 3, fnLpad),
    ZF("rpad", 2, fnRpad),
    ZF("rpad", 3, fnRpad),
    ZF("replace", 2, fnReplace),
    ZF("replace", 3, fnReplace),
    ZF("trim", 1, fnTrim),
    ZF("trim", 2, fnTrim),
    ZF("ltrim", 1, fnLtrim),
    ZF("ltrim", 2, fnLtrim),
    ZF("rtrim", 1, fnRtrim),
    ZF("rtrim", 2, fnRtrim),
    ZF("chr", 1, fnChr),
    ZF("ascii", 1, fnAscii),
    ZF("add_months", 2, fnAddMonths),
    ZF("last_day", 1, fnLastDay),
    ZF("months_between", 2, fnMonthsBetween),
    ZF("zempo_number", 1, fnWriteNumber),
    ZF("zempo_date", 1, fnWriteDate),
    {"zempo_sysdate", 0, &guarded<fnSysdate>, false},
};
#undef ZF

}  // namespace

void registerOracleFunctions(sqlite3* db, FunctionEnv* env) {
    for (const Registration& r : kFunctions) {
        const int flags = SQLITE_UTF8 | (r.deterministic ? SQLITE_DETERMINISTIC : 0);
        const int rc = sqlite3_create_function_v2(db, r.name, r.nArg, flags, env, r.fn, nullptr,
                                                  nullptr, nullptr);
        if (rc != SQLITE_OK) {
            throw Error(ora::InvalidSql, std::string("cannot register function ") + r.name + ": " +
                                             sqlite3_errstr(rc));
        }
    }
}

}  // namespace zempo::db
