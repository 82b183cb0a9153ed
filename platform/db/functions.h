#pragma once
// Oracle built-in functions that SQLite lacks (or has with other semantics), registered on a
// connection as SQLite functions: NVL, NVL2, DECODE, TRUNC, ROUND (decimal-exact), TO_CHAR,
// TO_DATE, TO_NUMBER, LPAD, RPAD, SUBSTR, INSTR, ADD_MONTHS, LAST_DAY, MONTHS_BETWEEN, UPPER,
// LOWER (accent-aware), the null-as-empty concatenation, and the session pseudo-columns.
#include <cstdint>
#include <string>

#include "platform/db/nls.h"

struct sqlite3;

namespace zempo::db {

// Per-connection state the functions read. Owned by the session; must outlive the connection.
struct FunctionEnv {
    const NlsSettings* nls = nullptr;
    // Server clock (SYSDATE) as a day number.
    double (*sysdate)(void* owner) = nullptr;
    void* owner = nullptr;
};

void registerOracleFunctions(sqlite3* db, FunctionEnv* env);

// Number formatting and parsing with Oracle format models ("FM99G999G990D00", "09", "FM90.00",
// "9990D000", ...) and date format models ("DD/MM/YYYY HH24:MI:SS", "dd/mm/rrrr", "MM",
// "YYYY", "Month", "MON", "DY", ...). Exposed for the dataset and print layers.
std::string oracleToCharNumber(double v, const std::string& format, const NlsSettings& nls);
std::string oracleToCharDate(double days, const std::string& format, const NlsSettings& nls);
double oracleToDate(const std::string& text, const std::string& format, const NlsSettings& nls);
double oracleToNumber(const std::string& text, const std::string& format, const NlsSettings& nls);

// ROUND on the decimal value of a double (2.675 -> 2.68, 1.005 -> 1.01), halves away from
// zero, as Oracle's NUMBER rounds. The SQL's ROUND of a number runs this, and so does every
// rounding of money in C++ (cents, or the places a column keeps), so that a total computed on
// either side is the same; std::round(v * 100) / 100 is not (1.005 * 100 is 100.49999...).
double roundDecimal(double v, int places);
// TRUNC toward zero at a number of decimal places, on the decimal value.
double truncDecimal(double v, int places);

}  // namespace zempo::db
