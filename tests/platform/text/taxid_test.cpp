// CPF and CNPJ: their check digits, the alphanumeric CNPJ, and the mask a person reads.
#include "platform/text/taxid.h"

#include <gtest/gtest.h>

namespace zempo::text {
namespace {

TEST(TaxId, CpfAndCnpj) {
    struct Case {
        const char* number;
        bool cpf;
        bool valid;
    };
    const Case cases[] = {
        {"529.982.247-25", true, true},
        {"52998224725", true, true},
        {"529.982.247-24", true, false},  // wrong second digit
        {"529.982.247-15", true, false},  // wrong first digit
        {"111.111.111-11", true, false},  // one repeated digit
        {"000.000.000-00", true, false},
        {"5299822472", true, false},      // ten digits
        {"529.982.247-2A", true, false},  // a letter
        {"", true, false},
        {"11.222.333/0001-81", false, true},
        {"11222333000181", false, true},
        {"11.222.333/0001-80", false, false},
        {"00.000.000/0000-00", false, false},
        {"12.ABC.345/01DE-35", false, true},  // alphanumeric
        {"12.abc.345/01de-35", false, true},  // lower case reads as upper case
        {"12.ABC.345/01DE-36", false, false},
        {"12.ABC.345/01DE-3A", false, false},  // the check digits are digits
        {"12.ABC.345/01D#-35", false, false},
        {"11.222.333/0001-8", false, false},
    };
    for (const Case& c : cases) {
        bool got = c.cpf ? cpfValido(c.number) : cnpjValido(c.number);
        EXPECT_EQ(got, c.valid) << c.number;
    }
    EXPECT_EQ(cpfDigitos("529.982.247"), "25");
    EXPECT_EQ(cnpjDigitos("12.ABC.345/01DE"), "35");
    EXPECT_EQ(cnpjDigitos("12345"), "");
    CheckCpf cpf;
    cpf.setNumero("529.982.247-25");
    EXPECT_TRUE(cpf.valido());
    CheckCgc cgc;
    cgc.setNumero("11.222.333/0001-82");
    EXPECT_FALSE(cgc.valido());
}

// A person reads a CPF or CNPJ masked; what is not one of them is shown as it stands.
TEST(TaxId, MasksWhatItRecognises) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"52998224725", "529.982.247-25"},
        {"529.982.247-25", "529.982.247-25"},
        {"11222333000181", "11.222.333/0001-81"},
        {"12abc34501de35", "12.ABC.345/01DE-35"},
        {"", ""},
        {"5299822472", "5299822472"},          // ten digits
        {"12ABC34501DE3A", "12ABC34501DE3A"},  // check digits are digits
        {"ISENTO", "ISENTO"},
        {"529#982", "529#982"},
    };
    for (const Case& c : cases) EXPECT_EQ(mascaraCpfCnpj(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace zempo::text
