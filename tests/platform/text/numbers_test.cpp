// The locale-free number conversions: the same text under the C locale and under the locale of
// the plant's desktops, whose C library writes 1.5 as "1,5" and reads "1.5" as 1.
#include "platform/text/numbers.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "tests/support/locale.h"

namespace zempo::text {
namespace {

// Runs the check under the process's locale and again under the Brazilian one.
template <typename Check>
void underBothLocales(const Check& check) {
    {
        SCOPED_TRACE("C locale");
        const test::ScopedLocale c("C");
        check();
    }
    SCOPED_TRACE(test::kBrazilianLocale);
    const test::ScopedLocale brasil;
    ASSERT_TRUE(brasil.active());
    check();
}

TEST(ToDouble, ReadsDecimalNumbersOnlyAsATable) {
    const struct {
        const char* text;
        std::optional<double> expected;
    } cases[] = {
        {"100.5", 100.5},
        {"-2", -2},
        {"+1.25", 1.25},
        {".5", 0.5},
        {"5.", 5},
        {"1e3", 1000},
        {"2.5E-2", 0.025},
        {"0.1", 0.1},
        {"123456789.125", 123456789.125},
        {"1,5", std::nullopt},
        {"", std::nullopt},
        {" 1", std::nullopt},
        {"1 ", std::nullopt},
        {".", std::nullopt},
        {"-", std::nullopt},
        {"+-1", std::nullopt},
        {"1e", std::nullopt},
        {"e5", std::nullopt},
        {"1.2.3", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"0x10", std::nullopt},
        {"1e400", std::nullopt},
        {"1e-400", std::nullopt},
    };
    underBothLocales([&] {
        for (const auto& c : cases) EXPECT_EQ(toDouble(c.text), c.expected) << c.text;
    });
}

TEST(Number, WritesThePointAsATable) {
    const struct {
        double v;
        char format;
        int precision;  // -1: the shortest form
        const char* expected;
    } cases[] = {
        {1.5, 0, -1, "1.5"},
        {0.1, 0, -1, "0.1"},
        {0.1 + 0.2, 0, -1, "0.30000000000000004"},
        {100, 0, -1, "100"},
        {-2.5, 0, -1, "-2.5"},
        {1e300, 0, -1, "1e+300"},
        {0.009995, 0, -1, "0.009995"},
        {std::numeric_limits<double>::infinity(), 0, -1, "inf"},
        {2.5, 'f', 2, "2.50"},
        {-0.125, 'f', 1, "-0.1"},
        {1e20, 'f', 0, "100000000000000000000"},
        {1234.5, 'g', 10, "1234.5"},
        {100.5, 'g', 10, "100.5"},
        {1.5e20, 'G', 15, "1.5E+20"},
        {0.000123, 'e', 2, "1.23e-04"},
        {0.000123, 'E', 2, "1.23E-04"},
        {std::numeric_limits<double>::infinity(), 'G', 15, "INF"},
        {2.5, 'g', -1, "2.5"},  // a negative precision is printf's default of 6
    };
    underBothLocales([&] {
        for (const auto& c : cases) {
            const std::string got = c.format ? number(c.v, c.format, c.precision) : number(c.v);
            EXPECT_EQ(got, c.expected) << c.v << " as " << (c.format ? c.format : '-');
        }
    });
}

TEST(Number, ReadsBackTheSameDouble) {
    for (const double v : {0.1, 1.0 / 3, 2.675, -1234567.505, 5e-324, 1.7976931348623157e308}) {
        const std::optional<double> back = toDouble(number(v));
        ASSERT_TRUE(back.has_value()) << number(v);
        EXPECT_EQ(*back, v);
    }
}

// The scope gives the C library's printf the C locale's point on this thread, and puts the
// Brazilian comma back after.
TEST(CNumericScope, PrintfWritesThePointOnlyWhileItLives) {
    const test::ScopedLocale brasil;
    ASSERT_TRUE(brasil.active());
    auto printed = [] {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.1f", 1.5);
        return std::string(buf);
    };
    EXPECT_EQ(printed(), "1,5");
    {
        const CNumericScope numbers;
        EXPECT_EQ(printed(), "1.5");
        // The process's locale stays, and so does another thread's printf.
        EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), test::kBrazilianLocale);
        std::string outro;
        std::thread([&] { outro = printed(); }).join();
        EXPECT_EQ(outro, "1,5");
    }
    EXPECT_EQ(printed(), "1,5");
}

// Two writers whose scopes end in the order they began (the first writer destroyed first): the
// second still writes the point, and once both are gone printf follows the process's locale
// again, under either locale, on a locale that is still there.
TEST(CNumericScope, ScopesMayEndInTheOrderTheyBegan) {
    auto printed = [] {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.2f", 1.5);
        return std::string(buf);
    };
    const struct {
        const char* locale;
        const char* after;  // what printf writes once every scope has ended
    } cases[] = {{"C", "1.50"}, {test::kBrazilianLocale, "1,50"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        const test::ScopedLocale locale(c.locale);
        ASSERT_TRUE(locale.active());
        auto first = std::make_unique<CNumericScope>();
        auto second = std::make_unique<CNumericScope>();
        EXPECT_EQ(printed(), "1.50");
        first.reset();
        EXPECT_EQ(printed(), "1.50") << "the later scope still lives";
        second.reset();
        EXPECT_EQ(printed(), c.after);
        // A new pair after the first works as the first did.
        {
            const CNumericScope again;
            EXPECT_EQ(printed(), "1.50");
        }
        EXPECT_EQ(printed(), c.after);
    }
}

}  // namespace
}  // namespace zempo::text
