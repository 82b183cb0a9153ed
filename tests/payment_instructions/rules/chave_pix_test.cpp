// The payment instruction rules that read no row: a CPF or CNPJ PIX key as the directory keeps
// it, and the payment-type codes the range tests read as numbers.
#include <gtest/gtest.h>

#include <optional>

#include "payment_instructions/rules/RegrasModalidade.h"

namespace zempo::modalidade_test {
namespace {

const char* const M3 =
    "Tipo Chave CPF/CNPJ precisa conter 11 ou 14 caracteres!\r\nFavor verificar.";
const char* const CNPJ_DV =
    "Tipo Chave CPF/CNPJ com dígito verificador inválido!\r\nFavor verificar.";

// A CPF/CNPJ key: a CPF of 11 digits, or a CNPJ of 14 characters whose first 12 may be
// letters (the alphanumeric CNPJ) and whose check digits are digits; the directory keeps it in
// upper case.
TEST(RegrasChavePix, ACpfOrCnpjKeyAsATable) {
    const char* const soNumeros =
        "Tipo Chave CPF/CNPJ deve conter somente números!\r\nFavor verificar.";
    const char* const letrasENumeros =
        "Tipo Chave CPF/CNPJ deve conter somente letras e números!\r\nFavor verificar.";
    const struct {
        const char* chave;
        const char* recusa;  // "" when the key is taken
        const char* guardada;
    } casos[] = {
        {"12ABC34501DE35", "", "12ABC34501DE35"},
        {"ZX9FRIGO000120", "", "ZX9FRIGO000120"},
        {"12abc34501de35", "", "12ABC34501DE35"},
        {" 12ABC34501DE35  ", "", " 12ABC34501DE35  "},
        {"12ABC34501DE36", CNPJ_DV, "12ABC34501DE36"},
        {"12ABC34501DEA5", CNPJ_DV, "12ABC34501DEA5"},
        {"12ABC345/1DE35", letrasENumeros, "12ABC345/1DE35"},
        {"12ABÇ34501DE35", letrasENumeros, "12ABÇ34501DE35"},
        {"12ABC34501DE3", M3, "12ABC34501DE3"},
        {"09331827000152", "", "09331827000152"},
        {"09331827000153", CNPJ_DV, "09331827000153"},
        {"31415926590", "", "31415926590"},
        {"3141592659A", soNumeros, "3141592659A"},
        {"12ABC34501D", soNumeros, "12ABC34501D"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.chave);
        EXPECT_EQ(RecusaChavePixCpfCnpj(c.chave), c.recusa);
        EXPECT_EQ(NormalizaChavePix("03", c.chave), c.guardada);
    }
}

TEST(RegrasFaixas, ACodeThatIsNoNumberMatchesNoRange) {
    const struct {
        const char* codigo;
        std::optional<long> numero;
    } casos[] = {{"01", 1},          {"16", 16},           {"071", 71}, {"AB", std::nullopt},
                 {"", std::nullopt}, {"1A", std::nullopt}, {" 45 ", 45}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo);
        EXPECT_EQ(ModalidadeComoNumero(c.codigo), c.numero);
    }
}

}  // namespace
}  // namespace zempo::modalidade_test
