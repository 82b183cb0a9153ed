// The module-wide number and date formatter: the original's picture syntax with the Brazilian
// separators, and the text conversions fields and parameters use.
#include "platform/db/format.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/db/datetime.h"
#include "tests/support/locale.h"

using namespace zempo;

namespace {

TEST(FormatFloat, PicturesAsTheModuleWritesThem) {
    struct Case {
        const char* picture;
        double value;
        const char* expected;
    } cases[] = {
        {"##,###,##0.00", 1234.5, "1.234,50"},
        {"##,###,##0.00", 0, "0,00"},
        {"##,###,##0.00", -1234.567, "-1.234,57"},
        {"##,###,###,##0.00", 999999999999.99, "999.999.999.999,99"},
        {"##,###,##0.000", 0.0005, "0,001"},
        {"##,########,##0.00######", 1234567.125, "1.234.567,125"},
        {"##,###,##0.00%", 12.5, "12,50%"},
        {"###,##0.00", 12, "12,00"},
        {"##,###,##0", 1234.5, "1.235"},
        {"0.00##", 2.5, "2,50"},
        {"0.00##", 2.12345, "2,1235"},
        {"0.##", 3, "3"},
        {"0.##", 3.1, "3,1"},
        {"#.##", 0.5, ",5"},
        {"000", 7, "007"},
        {"0", 2.5, "3"},
        {"0.00", 2.675, "2,68"},
        {"0.00", 1.005, "1,01"},
        {"0.00", -0.001, "0,00"},
        {"#,0.00;-#,0.00", -3, "-3,00"},
        {"#,##0.00;(#,##0.00)", -5, "(5,00)"},
        {"#,##0.00;(#,##0.00);'zero'", 0, "zero"},
        {"'R$ '#,##0.00", 10, "R$ 10,00"},
        {"0.00E+00", 12345, "1,23E+04"},
        {"", 0.1 + 0.2, "0,3"},
        // Carries, padding and grouping, tiny and huge values.
        {"000.0", 99.96, "100,0"},
        {"000.00", 0.995, "001,00"},
        {"#,000,000", 5, "000.005"},
        {"#,##0", 999999.5, "1.000.000"},
        {"0000", 12.5, "0013"},
        // Head counts: padded, the half of a half carcass only when there is one.
        {"00000.#", 16, "00016"},
        {"00000.#", 16.5, "00016,5"},
        {"##,###,##0.#", 1234, "1.234"},
        {"#", 0, ""},
        {"0.0", 0.05, "0,1"},
        {"0.00", -0.004, "0,00"},
        {"0.00", -0.005, "-0,01"},
        {"0.00", 1e-30, "0,00"},
        {"#,##0.00", 1e17, "100.000.000.000.000.000,00"},
        {"#,##0.00", 1e20, "100.000.000.000.000.000.000,00"},
        {"0.000000", 123456789.123456789, "123456789,123457"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.picture) + " " + std::to_string(c.value));
        EXPECT_EQ(db::formatFloat(c.picture, c.value), c.expected);
    }
}

TEST(FormatFloat, FollowsTheModuleWideSettings) {
    db::DisplaySettings s;
    s.decimalSeparator = '.';
    s.thousandSeparator = ',';
    EXPECT_EQ(db::formatFloat("##,###,##0.00", 1234.5, s), "1,234.50");
    EXPECT_EQ(db::floatToStr(12.5, s), "12.5");
    EXPECT_EQ(db::floatToStr(12.5), "12,5");
    EXPECT_EQ(db::floatToStr(1e20), "1E20");
}

// The formatter's own settings decide the separators, never the process's locale: under a
// Brazilian desktop's, the C library wrote the general format's "12,5" whatever the settings
// said.
TEST(FormatFloat, TheProcessLocaleChangesNothing) {
    const test::ScopedLocale brasil;
    ASSERT_TRUE(brasil.active());
    db::DisplaySettings s;
    s.decimalSeparator = '.';
    s.thousandSeparator = ',';
    EXPECT_EQ(db::floatToStr(12.5, s), "12.5");
    EXPECT_EQ(db::floatToStr(1.5e20, s), "1.5E20");
    EXPECT_EQ(db::floatToStr(12.5), "12,5");
    EXPECT_EQ(db::floatToStr(0.1 + 0.2), "0,3");
    EXPECT_EQ(db::formatFloat("##,###,##0.00", 1234.5, s), "1,234.50");
    EXPECT_EQ(db::formatFloat("##,###,##0.00", 1234.5), "1.234,50");
    EXPECT_EQ(db::strToFloat("1234,5"), 1234.5);
    EXPECT_EQ(db::strToFloat("1234.5", s), 1234.5);
}

TEST(FormatDateTime, Specifiers) {
    const double d = db::toDayNumber(2024, 3, 5, 14, 7, 9);
    const double midnight = db::toDayNumber(2024, 3, 5);
    struct Case {
        const char* format;
        double value;
        const char* expected;
    } cases[] = {
        {"dd/mm/yyyy", d, "05/03/2024"},
        {"dd/mm/yyyy hh:nn:ss", d, "05/03/2024 14:07:09"},
        {"DD/MM/YYYY HH:NN", d, "05/03/2024 14:07"},
        {"hh:mm", d, "14:07"},
        {"d/m/yy", d, "5/3/24"},
        {"d 'de' mmmm 'de' yyyy", d, "5 de março de 2024"},
        {"ddd dd mmm", d, "ter 05 mar"},
        {"dddd", d, "terça-feira"},
        {"h:nn am/pm", d, "2:07 pm"},
        {"c", d, "05/03/2024 14:07:09"},
        {"c", midnight, "05/03/2024"},
        {"mmyyyy", d, "032024"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(db::formatDateTime(c.format, c.value), c.expected);
    }
    EXPECT_EQ(db::dateToStr(d), "05/03/2024");
    EXPECT_EQ(db::dateTimeToStr(d), "05/03/2024 14:07:09");
}

TEST(TextConversion, NumbersAndDatesReadWithTheSettings) {
    EXPECT_DOUBLE_EQ(db::strToFloat(" 1234,5 "), 1234.5);
    EXPECT_DOUBLE_EQ(db::strToFloat("-0,25"), -0.25);
    EXPECT_EQ(db::strToInt("42"), 42);
    EXPECT_DOUBLE_EQ(db::strToDateTime("05/03/2024 14:07"), db::toDayNumber(2024, 3, 5, 14, 7, 0));
    EXPECT_DOUBLE_EQ(db::strToDateTime("5-3-24"), db::toDayNumber(2024, 3, 5));
    EXPECT_DOUBLE_EQ(db::strToDate("29/02/2024"), db::toDayNumber(2024, 2, 29));

    const char* notNumbers[] = {"", "1.5", "12a", "1,2,3", ","};
    for (const char* t : notNumbers) {
        SCOPED_TRACE(t);
        EXPECT_THROW(db::strToFloat(t), db::ConvertError);
    }
    const char* notDates[] = {"31/02/2024", "2024", "05/13/2024", "05/03/2024 25:00", "abc"};
    for (const char* t : notDates) {
        SCOPED_TRACE(t);
        EXPECT_THROW(db::strToDateTime(t), db::ConvertError);
    }
    EXPECT_THROW(db::strToInt("12,0"), db::ConvertError);
}

// What a clerk reads when a text is not what was asked for: the text as read and, for a date,
// the form it takes, in Portuguese.
TEST(TextConversion, RefusalsReadInPortuguese) {
    const struct {
        const char* name;
        std::function<void()> convert;
        const char* message;
    } cases[] = {
        {"number", [] { db::strToFloat("abc"); }, "'abc' não é um número válido"},
        {"whole number", [] { db::strToInt("12,0"); }, "'12,0' não é um número inteiro válido"},
        {"date", [] { db::strToDate("/24/1220"); },
         "Data Inválida! '/24/1220'\nFormato válido : DD/MM/AAAA"},
        {"date and time", [] { db::strToDateTime("05/03/2024 25:00"); },
         "Data Inválida! '05/03/2024 25:00'\nFormato válido : DD/MM/AAAA HH:MM:SS"},
        {"the settings' separator",
         [] {
             db::DisplaySettings s;
             s.dateSeparator = '-';
             db::strToDate("31-02-2024", s);
         },
         "Data Inválida! '31-02-2024'\nFormato válido : DD-MM-AAAA"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.convert();
            ADD_FAILURE() << "no error";
        } catch (const db::ConvertError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

}  // namespace
