#pragma once
// The payment codes the tests build from their fields: check digits by the small functions
// below, with their weights written out, so that no vector comes from a sample file or from
// the routines under test.
#include <string>
#include <vector>

namespace zempo::modalidade_test::codigos {

// The digits of the text from the right, each times its weight (the weights repeating).
inline int somaPonderada(const std::string& d, const std::vector<int>& pesos, bool somaAlgarismos) {
    int soma = 0;
    for (size_t i = 0; i < d.size(); ++i) {
        const int p = (d[d.size() - 1 - i] - '0') * pesos[i % pesos.size()];
        soma += somaAlgarismos ? p / 10 + p % 10 : p;
    }
    return soma;
}

// The slip's general digit over its other 43 digits: weights 2 to 9, 1 for remainders 0, 1, 10.
inline int dvBoleto(const std::string& semDigito, int* resto = nullptr) {
    const int r = somaPonderada(semDigito, {2, 3, 4, 5, 6, 7, 8, 9}, false) % 11;
    if (resto) *resto = r;
    return r == 0 || r == 1 || r == 10 ? 1 : 11 - r;
}

// Modulus 10: weights 2 and 1, the digits of each product added.
inline int mod10(const std::string& d) {
    return (10 - somaPonderada(d, {2, 1}, true) % 10) % 10;
}

// Modulus 11 of collection codes: weights 2 to 9, 0 for remainders 0 and 1.
inline int mod11(const std::string& d, int* resto = nullptr) {
    const int r = somaPonderada(d, {2, 3, 4, 5, 6, 7, 8, 9}, false) % 11;
    if (resto) *resto = r;
    return r <= 1 ? 0 : 11 - r;
}

inline std::string digito(int d) {
    return std::string(1, char('0' + d));
}

// A slip's bar code from its fields: bank, currency, due-date factor, value, free field.
inline std::string boleto(const std::string& banco, const std::string& moeda,
                          const std::string& fator, const std::string& valor,
                          const std::string& livre, int* resto = nullptr) {
    const int dv = dvBoleto(banco + moeda + fator + valor + livre, resto);
    return banco + moeda + digito(dv) + fator + valor + livre;
}

// Its typed line: three fields each followed by its digit, the general digit, factor and value.
inline std::string linhaDe(const std::string& c) {
    const std::string f1 = c.substr(0, 4) + c.substr(19, 5);
    const std::string f2 = c.substr(24, 10);
    const std::string f3 = c.substr(34, 10);
    return f1 + digito(mod10(f1)) + f2 + digito(mod10(f2)) + f3 + digito(mod10(f3)) +
           c.substr(4, 1) + c.substr(5, 14);
}

// A collection code from its head (product, segment, kind of value), value and the rest; the
// modulus by the kind of value.
inline std::string conta(const std::string& cabeca, const std::string& valor,
                         const std::string& resto, int* r = nullptr) {
    const std::string sem = cabeca + valor + resto;
    const bool dez = cabeca[2] == '6' || cabeca[2] == '7';
    const int dv = dez ? mod10(sem) : mod11(sem, r);
    return cabeca + digito(dv) + valor + resto;
}

// Block n (0 to 3) of a collection code's typed line: 11 characters and their digit.
inline std::string bloco(const std::string& codigo, int n) {
    const std::string b = codigo.substr(size_t(11 * n), 11);
    const bool dez = codigo[2] == '6' || codigo[2] == '7';
    return b + digito(dez ? mod10(b) : mod11(b));
}

// The digit at the (1-based) position moved on by one.
inline std::string troca(std::string s, size_t posicao) {
    s[posicao - 1] = char('0' + (s[posicao - 1] - '0' + 1) % 10);
    return s;
}

}  // namespace zempo::modalidade_test::codigos
