/*
 * Checks the spelling of money amounts in Portuguese words, from a table of values and their exact
 * texts, then the upper limit and a replaced currency name.
 */
#include <gtest/gtest.h>

#include "platform/print/extenso.h"
#include "platform/print/printerror.h"

namespace zempo::print {
namespace {

TEST(Extenso, AmountsInWords) {
    struct Case {
        double value;
        const char* words;
    };
    // The table pins the joining words: the last group follows "e" in 1001 and 1100 but a comma in
    // 1234, and "de" precedes the currency for 2000000 but not for 2001000. Rounding can carry
    // into the whole part, as 0.999 becomes 1.00.
    const Case cases[] = {
        {0.01, "um centavo"},
        {0.5, "cinquenta centavos"},
        {1.00, "um real"},
        {2.00, "dois reais"},
        {21.50, "vinte e um reais e cinquenta centavos"},
        {100.00, "cem reais"},
        {101.00, "cento e um reais"},
        {1000.00, "mil reais"},
        {1001.00, "mil e um reais"},
        {1100.00, "mil e cem reais"},
        {1234.00, "mil, duzentos e trinta e quatro reais"},
        {2000.00, "dois mil reais"},
        {1000000.00, "um milhão de reais"},
        {2000000.00, "dois milhões de reais"},
        {2001000.00, "dois milhões e mil reais"},
        {1000100.00, "um milhão e cem reais"},
        {1234567.89,
         "um milhão, duzentos e trinta e quatro mil, quinhentos e sessenta e sete reais e "
         "oitenta e nove centavos"},
        {3000000000.00, "três bilhões de reais"},
        {0.0, "zero reais"},
        {2.675, "dois reais e sessenta e oito centavos"},  // halves up on the decimal value
        {0.999, "um real"},
        {-15.0, "menos quinze reais"},
    };
    Extenso e;
    for (const Case& c : cases) EXPECT_EQ(e.getExtenso(c.value), c.words) << c.value;
    EXPECT_THROW(e.getExtenso(1e15), PrintError);
    Extenso dollars;
    // Only the currency's own names change; the cents keep their default word.
    dollars.moedaSingular = "dólar";
    dollars.moedaPlural = "dólares";
    EXPECT_EQ(dollars.getExtenso(1.01), "um dólar e um centavo");
}

}  // namespace
}  // namespace zempo::print
