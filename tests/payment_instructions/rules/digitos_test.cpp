// The check digits of bank slips and of the modulus-10 and modulus-11 rules: the number of a
// bank branch or account, digit runs by either modulus, bar codes and typed lines.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "payment_instructions/rules/DigitosVerificadores.h"
#include "platform/db/format.h"

namespace zempo {
namespace {

TEST(DigitosVerificadores, CheckDigits) {
    EXPECT_EQ(DigitoModulo11Sete("1234567"), "4");  // sum 106, 106 mod 11 = 7
    EXPECT_EQ(DigitoModulo11Sete("1234"), "3");
    EXPECT_EQ(DigitoModulo11Sete("12345"), "5");
    EXPECT_EQ(DigitoModulo11Sete(""), "0");
    EXPECT_EQ(DigitoModulo11Sete(" 1234 "), "3");  // blanks around are dropped
    EXPECT_THROW(DigitoModulo11Sete("12a4"), db::ConvertError);
    EXPECT_THROW(DigitoModulo11Sete("12345678"), db::ConvertError);
    EXPECT_THROW(DigitoModulo11Sete("\xc3\xa9"
                                    "12"),
                 db::ConvertError);  // "é12"

    struct Case {
        const char* digits;
        int modulo;
        int dv;
    };
    const Case cases[] = {
        {"001905009", 10, 5},    // products 0,0,2,9,0,5,0,0,18 (9): sum 25
        {"0.0190-5009", 10, 5},  // non-digits are skipped and keep the weight
        {"0", 10, 0},
        {"", 11, 0},
        {"81650000001", 10, 2},  // the blocks of a collection code
        {"23450001202", 10, 1},
        {"81830000001", 11, 8},
        {"78901234567", 11, 5},
        {"8180000000000400012025031512345678901234567", 11, 0},  // remainder 1 gives 0
        {"8180000000001100012025031512345678901234567", 11, 1},  // remainder 10 gives 1
    };
    for (const Case& c : cases)
        EXPECT_EQ(CalculaDigitoModulo(c.digits, c.modulo), c.dv) << c.digits << " " << c.modulo;
    EXPECT_THROW(CalculaDigitoModulo("123", 9), std::invalid_argument);
}

TEST(DigitosVerificadores, BarCodes) {
    struct Case {
        const char* code;
        bool valid;
    };
    const Case cases[] = {
        {"23792900000000123451234567890123456789012345", true},
        {"23793900000000123451234567890123456789012345", false},  // digit changed to 3
        {"23791900000000123451234567890123456789012340", true},   // remainder 10: digit 1
        {"23791900000000123451234567890123456789012341", true},   // remainder 1: digit 1
        {"23791900000000123451234567890123456789012346", true},   // remainder 0: digit 1
        {"23791900000000123451234567890123456789012342", false},  // remainder 3: digit 8
        {"2379190000000012345123456789012345678901234", true},    // short: zeros after
        {"", false},  // all zeros: the check digit would be 1
        {"237929000000001234512345678901234567890123450", false},  // 45 characters
    };
    for (const Case& c : cases) EXPECT_EQ(ValidaCodigoBarras(c.code), c.valid) << c.code;
    EXPECT_TRUE(ValidaCodigoBarras("00001"));
    EXPECT_THROW(ValidaCodigoBarras("2379 900000000123451234567890123456789012345"),
                 db::ConvertError);
}

TEST(DigitosVerificadores, TypedLines) {
    const std::string good = "23791234546789012345767890123457290000000012345";
    std::string wrongGeneral = good;
    wrongGeneral[32] = '5';  // position 33 is not checked
    std::string wrongField1 = good;
    wrongField1[9] = '9';
    std::string wrongField3 = good;
    wrongField3[31] = '0';
    struct Case {
        std::string line;
        bool valid;
    };
    const Case cases[] = {
        {good, true},         {wrongGeneral, true},       {wrongField1, false},
        {wrongField3, false}, {good.substr(0, 32), true},  // short: zeros after
        {good + "0", false},                               // 48 characters
    };
    for (const Case& c : cases) EXPECT_EQ(ValidaLinhaDigitavel(c.line), c.valid) << c.line;
    EXPECT_THROW(ValidaLinhaDigitavel("2379123454.789"), db::ConvertError);
}

}  // namespace
}  // namespace zempo
