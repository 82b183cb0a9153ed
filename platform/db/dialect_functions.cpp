#include "platform/db/dialect_functions.h"

#include <sqlite3.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/dialect.h"
#include "platform/db/value.h"

namespace zempo::db {

namespace {

// Owns a copy of an SQLite value, because the arguments of a step are valid only during that call
// while the sort keys are needed at the end. Move-only, so that each copy is freed once; moving
// out leaves null, which sqlite3_value_free() ignores.
struct SqlValue {
    sqlite3_value* v = nullptr;
    explicit SqlValue(sqlite3_value* src) : v(sqlite3_value_dup(src)) {}
    SqlValue(SqlValue&& o) noexcept : v(o.v) { o.v = nullptr; }
    SqlValue& operator=(SqlValue&& o) noexcept {
        std::swap(v, o.v);
        return *this;
    }
    SqlValue(const SqlValue&) = delete;
    ~SqlValue() { sqlite3_value_free(v); }
};

struct ListaggRow {
    std::string text;
    std::vector<SqlValue> keys;
};

// The separator and the directions come from the first row seen; dirs[k] belongs to keys[k] of
// each row.
struct ListaggState {
    std::string separator;
    bool separatorSet = false;
    std::vector<int> dirs;
    std::vector<ListaggRow> rows;
};

// Empty text counts as NULL, as in Oracle.
bool isNullish(sqlite3_value* v) {
    const int t = sqlite3_value_type(v);
    return t == SQLITE_NULL || (t == SQLITE_TEXT && sqlite3_value_bytes(v) == 0);
}

std::string textOf(sqlite3_value* v) {
    switch (sqlite3_value_type(v)) {
        case SQLITE_INTEGER:
            return std::to_string(sqlite3_value_int64(v));
        case SQLITE_FLOAT:
            return formatNumberCanonical(sqlite3_value_double(v));
        default: {
            // The text is fetched before its byte count, since fetching may convert the value and
            // change its length.
            const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
            return p ? std::string(p, static_cast<size_t>(sqlite3_value_bytes(v))) : std::string();
        }
    }
}

// Oracle order of two non-NULL keys: numbers by value, text by bytes, numbers before text.
int compareKeys(sqlite3_value* a, sqlite3_value* b) {
    // Text that looks like a number is classed as one, so '9' sorts before '10'.
    const int ta = sqlite3_value_numeric_type(a), tb = sqlite3_value_numeric_type(b);
    const bool na = ta == SQLITE_INTEGER || ta == SQLITE_FLOAT;
    const bool nb = tb == SQLITE_INTEGER || tb == SQLITE_FLOAT;
    if (na && nb) {
        const double x = sqlite3_value_double(a), y = sqlite3_value_double(b);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (na != nb) return na ? -1 : 1;
    const std::string x = textOf(a), y = textOf(b);
    return x.compare(y) < 0 ? -1 : (x == y ? 0 : 1);
}

// SQLite zeroes this memory on first use, so the slot starts as a null pointer. It holds a pointer
// because SQLite releases the memory without running destructors. With create false nothing is
// allocated, and the result is null if no step asked for the slot.
ListaggState** stateSlot(sqlite3_context* ctx, bool create) {
    return static_cast<ListaggState**>(
        sqlite3_aggregate_context(ctx, create ? static_cast<int>(sizeof(ListaggState*)) : 0));
}

void listaggStep(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    // The arguments are the value, the separator, then pairs of sort key and direction, so their
    // number is even and at least two.
    if (argc < 2 || argc % 2 != 0) {
        sqlite3_result_error(ctx, "ORA-00909: invalid number of arguments", -1);
        return;
    }
    ListaggState** slot = stateSlot(ctx, true);
    if (!slot) {
        sqlite3_result_error_nomem(ctx);
        return;
    }
    try {
        if (!*slot) *slot = new ListaggState();
        ListaggState& s = **slot;
        // Done before the NULL test below, so that a first row with a NULL value still sets the
        // separator and directions.
        if (!s.separatorSet) {
            s.separator = isNullish(argv[1]) ? std::string() : textOf(argv[1]);
            s.separatorSet = true;
            for (int i = 3; i < argc; i += 2) s.dirs.push_back(sqlite3_value_int(argv[i]));
        }
        if (isNullish(argv[0])) return;
        ListaggRow row;
        row.text = textOf(argv[0]);
        for (int i = 2; i < argc; i += 2) row.keys.emplace_back(argv[i]);
        // Exceptions must not cross SQLite's C frames, hence the catch that turns them into an
        // SQLite error.
        s.rows.push_back(std::move(row));
    } catch (const std::exception&) {
        sqlite3_result_error_nomem(ctx);
    }
}

void listaggFinal(sqlite3_context* ctx) {
    ListaggState** slot = stateSlot(ctx, false);
    // Takes ownership of the state, so it is freed on each way out, including the early NULL
    // result.
    std::unique_ptr<ListaggState> s(slot ? *slot : nullptr);
    if (!s || s->rows.empty()) {
        sqlite3_result_null(ctx);
        return;
    }
    try {
        const auto& dirs = s->dirs;
        // Stable, so rows with equal keys keep the order in which they arrived.
        std::stable_sort(
            s->rows.begin(), s->rows.end(), [&](const ListaggRow& a, const ListaggRow& b) {
                for (size_t k = 0; k < a.keys.size() && k < dirs.size(); ++k) {
                    // Bit 0 means descending and bit 1 NULLs first, so 3 is both. The place of
                    // NULLs does not depend on the descending bit.
                    const bool desc = dirs[k] & 1, nullsFirst = dirs[k] & 2;
                    const bool an = isNullish(a.keys[k].v), bn = isNullish(b.keys[k].v);
                    if (an || bn) {
                        if (an && bn) continue;
                        return an ? nullsFirst : !nullsFirst;
                    }
                    const int c = compareKeys(a.keys[k].v, b.keys[k].v);
                    if (c != 0) return desc ? c > 0 : c < 0;
                }
                return false;
            });
        std::string out;
        for (size_t i = 0; i < s->rows.size(); ++i) {
            if (i) out += s->separator;
            out += s->rows[i].text;
        }
        // SQLite has to copy the text, as out is destroyed on return.
        sqlite3_result_text(ctx, out.data(), static_cast<int>(out.size()), SQLITE_TRANSIENT);
    } catch (const std::exception&) {
        sqlite3_result_error_nomem(ctx);
    }
}

}  // namespace

// Oracle divides numbers exactly (7 / 2 = 3.5) and refuses a zero divisor; SQLite divides
// integers as integers and gives NULL for a zero divisor.
static void divide(sqlite3_context* ctx, int, sqlite3_value** argv) {
    // NULL is tested before the divisor, so NULL / 0 is NULL and not an error.
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const double b = sqlite3_value_double(argv[1]);
    if (b == 0) {
        sqlite3_result_error(ctx, "ORA-01476: divisor is equal to zero", -1);
        return;
    }
    const double q = sqlite3_value_double(argv[0]) / b;
    // A whole quotient goes back as an integer: 6 / 2 gives 3, not 3.0.
    if (q == static_cast<double>(static_cast<sqlite3_int64>(q)) && q > -9e15 && q < 9e15)
        sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(q));
    else
        sqlite3_result_double(ctx, q);
}

// SQLite's sqlite_compileoption_used(), which the CHECK of a text column's length calls only when
// the text is too long, with kLengthCheckPrefix and ORA-12899's message: on the session's
// connections that call raises the error (with the actual length, which a constraint's name
// cannot carry); every other argument gets SQLite's own answer.
static void compileOptionUsed(sqlite3_context* ctx, int, sqlite3_value** argv) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    if (!text) {
        sqlite3_result_null(ctx);
        return;
    }
    const std::string_view arg(text, static_cast<size_t>(sqlite3_value_bytes(argv[0])));
    if (arg.starts_with(kLengthCheckPrefix)) {
        const std::string message =
            "ORA-12899: " + std::string(arg.substr(kLengthCheckPrefix.size()));
        sqlite3_result_error(ctx, message.c_str(), static_cast<int>(message.size()));
        return;
    }
    sqlite3_result_int(ctx, sqlite3_compileoption_used(text));
}

// Functions belong to one connection, so each connection that runs translated SQL needs this call
// first.
void registerDialectFunctions(sqlite3* db) {
    // The same name and argument count replace SQLite's built-in on this connection.
    // SQLITE_INNOCUOUS lets a CHECK in the schema call it even where SQLite does not trust the
    // schema.
    sqlite3_create_function(db, "sqlite_compileoption_used", 1,
                            SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr,
                            compileOptionUsed, nullptr, nullptr);
    sqlite3_create_function(db, "zempo_div", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, divide,
                            nullptr, nullptr);
    // -1 admits any number of arguments; listaggStep() checks the count itself.
    sqlite3_create_function(db, "zempo_listagg", -1, SQLITE_UTF8, nullptr, nullptr, listaggStep,
                            listaggFinal);
}

}  // namespace zempo::db
