// The formatting and conversion entry points the dataset and print layers call directly.
#include <gtest/gtest.h>

#include "platform/db/datetime.h"
#include "platform/db/error.h"
#include "platform/db/functions.h"
#include "platform/db/nls.h"

namespace zempo::db {
namespace {

TEST(RoundDecimal, RoundsTheDecimalValueHalfAwayFromZero) {
    const struct {
        double v;
        int places;
        double expected;
    } cases[] = {
        {2.675, 2, 2.68},     {-2.675, 2, -2.68},
        {1.005, 2, 1.01},     {0.5, 0, 1},
        {-0.5, 0, -1},        {1.45, 1, 1.5},
        {0.1 + 0.2, 1, 0.3},  {1234.5678, -2, 1200},
        {1e-20, 2, 0},        {123456789.125, 2, 123456789.13},
        {2.5, 0, 3},          {99.995, 2, 100},
        {4.35 * 100, 0, 435}, {0, 2, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(roundDecimal(c.v, c.places), c.expected) << c.v << " at " << c.places;
}

TEST(TruncDecimal, CutsTheDecimalValueTowardZero) {
    const struct {
        double v;
        int places;
        double expected;
    } cases[] = {
        {2.679, 2, 2.67},   {-2.679, 2, -2.67}, {0.3 / 0.1, 0, 3},
        {1234.5, -2, 1200}, {0.0099, 2, 0},     {8.2300000000000004, 3, 8.23},
    };
    for (const auto& c : cases)
        EXPECT_EQ(truncDecimal(c.v, c.places), c.expected) << c.v << " at " << c.places;
}

TEST(OracleToChar, NumbersAndDates) {
    const NlsSettings nls;
    EXPECT_EQ(oracleToCharNumber(1234.5, "FM99G999G990D00", nls), "1.234,50");
    EXPECT_EQ(oracleToCharNumber(5, "09", nls), " 05");
    EXPECT_EQ(oracleToCharNumber(5, "fm00000000", nls), "00000005");
    const double d = toDayNumber(2026, 12, 1, 7, 5, 3);
    EXPECT_EQ(oracleToCharDate(d, "DD/MM/YYYY HH24:MI:SS", nls), "01/12/2026 07:05:03");
    EXPECT_EQ(oracleToCharDate(d, "fmDD \"de\" Month \"de\" YYYY", nls), "1 de Dezembro de 2026");
    EXPECT_EQ(oracleToCharDate(d, "Dy, DD/Mon", nls), "Ter, 01/Dez");
    EXPECT_THROW(oracleToCharNumber(5, "9X9", nls), Error);
    try {
        oracleToCharDate(d, "DD/XX", nls);
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_EQ(e.code(), 1821);
        EXPECT_EQ(e.message(), "date format not recognized");
    }
}

TEST(OracleToDate, ParsesAndReportsOracleErrors) {
    const NlsSettings nls;
    EXPECT_EQ(oracleToDate("31/12/2026", "DD-MM-YYYY", nls), toDayNumber(2026, 12, 31));
    EXPECT_EQ(oracleToDate("31/12/2026 13:14:15", "DD/MM/YYYY HH24:MI:SS", nls),
              toDayNumber(2026, 12, 31, 13, 14, 15));
    try {
        oracleToDate("31/12/2026 13", "DD/MM/YYYY", nls);
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_EQ(e.code(), 1830);
    }
    EXPECT_EQ(oracleToNumber("1.234,56", "99G999D99", nls), 1234.56);
    EXPECT_THROW(oracleToNumber("1.234,567", "99G999D99", nls), Error);
}

TEST(NlsSettings, ImplicitNumberConversion) {
    NlsSettings nls;
    EXPECT_EQ(nls.textToNumber("12,5"), 12.5);
    EXPECT_EQ(nls.textToNumber("12.5"), 12.5);
    EXPECT_EQ(nls.textToNumber(" -3 "), -3.0);
    EXPECT_EQ(nls.textToNumber("1e2"), 100.0);
    EXPECT_EQ(nls.textToNumber("1.234,5"), std::nullopt);
    EXPECT_EQ(nls.textToNumber("12,5,1"), std::nullopt);
    EXPECT_EQ(nls.textToNumber("abc"), std::nullopt);
    EXPECT_EQ(nls.textToNumber(""), std::nullopt);
    EXPECT_EQ(nls.textToNumber("-"), std::nullopt);
    nls.decimal = '.';
    nls.group = ',';
    EXPECT_EQ(nls.textToNumber("12.5"), 12.5);
    EXPECT_EQ(nls.textToNumber("12,5"), std::nullopt);
}

TEST(NlsSettings, ImplicitDateConversion) {
    NlsSettings nls;
    EXPECT_EQ(nls.textToDate("31/12/2026"), toDayNumber(2026, 12, 31));
    EXPECT_EQ(nls.textToDate("31/12/2026 08:30:00"), toDayNumber(2026, 12, 31, 8, 30, 0));
    EXPECT_EQ(nls.textToDate("31/12/2026 08:30"), toDayNumber(2026, 12, 31, 8, 30, 0));
    EXPECT_EQ(nls.textToDate("31/02/2026"), std::nullopt);
    EXPECT_EQ(nls.textToDate("hoje"), std::nullopt);
    nls.dateFormat = "YYYY-MM-DD";
    EXPECT_EQ(nls.textToDate("2026-12-31"), toDayNumber(2026, 12, 31));
    EXPECT_EQ(nls.textToDate("31/12/2026"), std::nullopt);
}

}  // namespace
}  // namespace zempo::db
