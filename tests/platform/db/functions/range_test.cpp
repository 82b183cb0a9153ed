// Arguments out of Oracle's ranges raise Oracle's range errors instead of overflowing: dates
// beyond 31/12/9999 or before 4712 BC, month counts beyond any date, huge sizes and positions.
// In-range neighbours of each case still give their value.
#include "sql_fixture.h"

namespace zempo::db::testing {
namespace {

using Ranges = OracleSql;

constexpr const char* kYearRange =
    "error: ORA-01841: (full) year must be between -4713 and +9999, and not be 0";

TEST_F(Ranges, DatesOutOfRange) {
    checkCases({
        {"ADD_MONTHS(45000, 9223372036854775807)", kYearRange},
        {"ADD_MONTHS(45000, -9223372036854775807)", kYearRange},
        {"ADD_MONTHS(45000, 1e300)", kYearRange},
        {"ADD_MONTHS(45000, 200000)", kYearRange},
        {"ADD_MONTHS(1e300, 1)", kYearRange},
        {"ADD_MONTHS(-1e300, 1)", kYearRange},
        {"TO_CHAR(ADD_MONTHS(TO_DATE('31/01/2024','DD/MM/YYYY'), 1), 'DD/MM/YYYY')",
         "'29/02/2024'"},
        {"TO_CHAR(ADD_MONTHS(TO_DATE('15/06/9999','DD/MM/YYYY'), 7), 'DD/MM/YYYY')", kYearRange},
        {"LAST_DAY(1e300)", kYearRange},
        {"LAST_DAY(-9.2e18)", kYearRange},
        {"TO_CHAR(LAST_DAY(TO_DATE('10/02/2024','DD/MM/YYYY')), 'DD/MM/YYYY')", "'29/02/2024'"},
        {"TO_CHAR(1e300, 'DD/MM/YYYY')", kYearRange},
        {"TO_CHAR(-1e18, 'DD/MM/YYYY HH24:MI:SS')", kYearRange},
        {"TO_CHAR(2958465.9999, 'DD/MM/YYYY')", "'31/12/9999'"},
        {"TO_CHAR(2958466.5, 'DD/MM/YYYY')", kYearRange},
        {"MONTHS_BETWEEN(1e300, 0)", kYearRange},
        {"TRUNC(1e300, 'MM')", kYearRange},
        {"ROUND(-1e300, 'YYYY')", kYearRange},
    });
}

TEST_F(Ranges, SizesAndPositions) {
    checkCases({
        {"LPAD('x', 1e300)",
         "error: ORA-06502: PL/SQL: numeric or value error: character string buffer too small"},
        {"RPAD('x', -1e300)", "<null>"},
        {"SUBSTR('abc', 1e300)", "<null>"},
        {"SUBSTR('abc', -1e300, 2)", "<null>"},
        {"SUBSTR('abc', 2, 1e300)", "'bc'"},
        {"INSTR('abc', 'b', -9223372036854775807)", "0"},
        {"INSTR('abc', 'b', 1, 9223372036854775807)", "0"},
        {"ROUND(1.5, 9223372036854775807)", "1.5"},
        {"TRUNC(1.5, -9223372036854775807)", "0.0"},
        {"CHR(1e300)", "error: ORA-01428: argument '9223372036854775807' is out of range"},
        {"MOD(-9223372036854775807 - 1, -1)", "0"},
        {"ABS(-9223372036854775807 - 1)", "9223372036854775808.0"},
    });
}

// Values written into typed columns: text converts as the session says or is refused.
TEST_F(Ranges, WritesIntoTypedColumns) {
    checkCases({
        {"zempo_number('12,5')", "12.5"},
        {"zempo_number('7')", "7"},
        {"zempo_number(NULL)", "<null>"},
        {"zempo_number('abc')", "error: ORA-01722: invalid number"},
        {"zempo_number('1e999')", "error: ORA-01722: invalid number"},
        {"zempo_number(x'00')",
         "error: ORA-00932: inconsistent datatypes: expected NUMBER got BLOB"},
        {"zempo_date('05/03/2024')", "45356.0"},
        {"zempo_date(45356.5)", "45356.5"},
        {"zempo_date('31/04/2024')",
         "error: ORA-01847: day of month must be between 1 and last day of month"},
        {"zempo_date('01/13/2024')", "error: ORA-01843: not a valid month"},
        {"zempo_date('hoje')",
         "error: ORA-01858: a non-numeric character was found where a numeric was expected"},
    });
}

}  // namespace
}  // namespace zempo::db::testing
