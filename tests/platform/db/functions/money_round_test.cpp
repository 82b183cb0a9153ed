// Money rounds one way on both sides: the C++ code's cents (roundDecimal) and the SQL's ROUND
// through a session give the same amount for every half cent, as Oracle's decimal NUMBER does
// (halves away from zero on the decimal value). std::round(v * 100) / 100 does not: 1.005 * 100
// is 100.49999999999999, so it makes 1.00 of 1.005, 10.07 of 10.075 and 0.28 of 0.285.
#include <gtest/gtest.h>

#include <string>

#include "platform/db/functions.h"
#include "platform/db/session.h"
#include "platform/db/value.h"
#include "platform/text/numbers.h"
#include "tests/support/testdb.h"

namespace zempo::db {
namespace {

TEST(MoneyRounding, CppAndSqlRoundEveryHalfCentAlikeAsATable) {
    const struct {
        double v;
        int places;
        double expected;
    } cases[] = {
        {1.005, 2, 1.01},
        {10.075, 2, 10.08},
        {0.285, 2, 0.29},
        {2.675, 2, 2.68},
        {0.575, 2, 0.58},
        {1.015, 2, 1.02},
        {-1.005, 2, -1.01},
        {-10.075, 2, -10.08},
        {-0.285, 2, -0.29},
        {1234567.505, 2, 1234567.51},
        {-1234567.505, 2, -1234567.51},
        {999999999.995, 2, 1000000000},
        {123456789012.345, 2, 123456789012.35},
        {20.15 * 50 / 100, 2, 10.08},           // half of 20.15
        {10.10 - 25.0 / 100 * 10.10, 2, 7.58},  // 10.10 less 25 %
        {1.004999, 2, 1},
        {0.1 + 0.2, 2, 0.3},
        {-0.004, 2, 0},
        {200.7 - 200.7 * 1.5 / 100, 3, 197.69},  // a weight less 1.5 %, kept to the gram
        {3.3 / 3.2, 4, 1.0313},                  // a rate kept to 4 places
        {0.5, 0, 1},
        {-2.5, 0, -3},
    };
    test::TestDatabase db;
    auto s = db.connect();
    for (const auto& c : cases) {
        SCOPED_TRACE(text::number(c.v) + " to " + std::to_string(c.places) + " places");
        EXPECT_EQ(roundDecimal(c.v, c.places), c.expected);
        // The value as a bound number and as the SQL's own literal.
        EXPECT_EQ(s->selectValue("SELECT ROUND(:v, :p) FROM dual",
                                 {{"v", Value(c.v)}, {"p", Value(c.places)}})
                      .asFloat(),
                  c.expected);
        EXPECT_EQ(s->selectValue("SELECT ROUND(" + text::number(c.v) + ", " +
                                 std::to_string(c.places) + ") FROM dual")
                      .asFloat(),
                  c.expected);
    }
}

}  // namespace
}  // namespace zempo::db
