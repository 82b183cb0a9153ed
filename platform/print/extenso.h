#pragma once
// Amounts in words in Brazilian Portuguese (the original component pack's TExtenso): reais and
// centavos, thousands, millions, billions, with the "e" rules of the language:
//   0,01 -> "um centavo"          1.001,00 -> "mil e um reais"
//   21,50 -> "vinte e um reais e cinquenta centavos"
//   2.000.000,00 -> "dois milhões de reais"
//   1.234.567,89 -> "um milhão, duzentos e trinta e quatro mil, quinhentos e sessenta e sete
//                    reais e oitenta e nove centavos"
// The amount is first rounded to cents, halves away from zero on its decimal value. Zero is
// "zero reais"; a negative amount is "menos " and the words of its magnitude. Amounts of a
// quadrillion or more are refused (PrintError).
#include <string>

namespace zempo::print {

class Extenso {
public:
    // The currency names (the component's properties).
    std::string moedaSingular = "real";
    std::string moedaPlural = "reais";
    std::string centavoSingular = "centavo";
    std::string centavoPlural = "centavos";

    std::string getExtenso(double valor) const;
};

// The words of a whole number (0 to 999 999 999 999 999): "zero", "mil e um", ...
std::string numeroPorExtenso(long long n);

}  // namespace zempo::print
