#include "payment_instructions/rules/DigitosVerificadores.h"

#include <array>
#include <stdexcept>
#include <vector>

#include "platform/db/format.h"

namespace zempo {

namespace {

int digitOf(char c) {
    if (c < '0' || c > '9') throw db::ConvertError::notInteger(std::string(1, c));
    return c - '0';
}

// The digits of twice a digit, added (modulus 10 with weights 2 and 1).
constexpr uint8_t kDobro[10] = {0, 2, 4, 6, 8, 1, 3, 5, 7, 9};

// Weights of a slip bar code's positions for its general check digit: 2 to 9 from the right,
// repeating, over the 43 positions other than the digit itself (position 5, weight 0).
constexpr std::array<uint8_t, 44> pesosBoleto() {
    std::array<uint8_t, 44> p{};
    int peso = 2;
    for (int pos = 44; pos >= 1; --pos) {
        if (pos == 5) continue;
        p[static_cast<size_t>(pos - 1)] = static_cast<uint8_t>(peso);
        peso = peso == 9 ? 2 : peso + 1;
    }
    return p;
}
constexpr std::array<uint8_t, 44> kPesosBoleto = pesosBoleto();

// The digits of a text that fits the room; a character that is no digit throws, naming the
// first one.
void leDigitosOuFalha(std::string_view texto, uint8_t* digitos, size_t capacidade) {
    if (!LeDigitos(texto, digitos, capacidade))
        for (char c : texto) digitOf(c);
}

}  // namespace

bool LeDigitos(std::string_view texto, uint8_t* digitos, size_t capacidade) {
    if (texto.size() > capacidade) return false;
    bool ok = true;
    for (size_t i = 0; i < texto.size(); ++i) {
        const unsigned v = static_cast<unsigned char>(texto[i]) - unsigned('0');
        ok &= v < 10;
        digitos[i] = static_cast<uint8_t>(v);
    }
    return ok;
}

int DigitoModulo10(const uint8_t* digitos, size_t n) {
    int soma = 0;
    bool dobra = true;
    for (size_t i = n; i-- > 0;) {
        soma += dobra ? kDobro[digitos[i]] : digitos[i];
        dobra = !dobra;
    }
    const int r = soma % 10;
    return r == 0 ? 0 : 10 - r;
}

int DigitoModulo11(const uint8_t* digitos, size_t n) {
    int soma = 0, peso = 2;
    for (size_t i = n; i-- > 0;) {
        soma += digitos[i] * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int r = soma % 11;
    return r <= 1 ? 0 : 11 - r;
}

int DigitoModulo(const uint8_t* digitos, size_t n, int modulo) {
    return modulo == 10 ? DigitoModulo10(digitos, n) : DigitoModulo11(digitos, n);
}

bool DigitoGeralBoletoConfere(const uint8_t* digitos, size_t n) {
    int soma = 0;
    for (size_t i = 0; i < n; ++i) soma += digitos[i] * kPesosBoleto[i];
    const int r = soma % 11;
    const int dv = r == 0 || r == 1 || r == 10 ? 1 : 11 - r;
    return dv == (n > 4 ? digitos[4] : 0);
}

bool CamposLinhaDigitavelConferem(const uint8_t* linha) {
    // Positions 1-9, 11-20 and 22-31, checked by positions 10, 21 and 32.
    return DigitoModulo10(linha, 9) == linha[9] && DigitoModulo10(linha + 10, 10) == linha[20] &&
           DigitoModulo10(linha + 21, 10) == linha[31];
}

bool ValidaCodigoBarras(std::string_view codigo) {
    if (codigo.size() > 44) return false;
    std::array<uint8_t, 44> d;
    leDigitosOuFalha(codigo, d.data(), d.size());
    return DigitoGeralBoletoConfere(d.data(), codigo.size());
}

bool ValidaLinhaDigitavel(std::string_view linha) {
    if (linha.size() > 47) return false;
    std::array<uint8_t, 47> d{};  // missing positions count as 0
    leDigitosOuFalha(linha, d.data(), d.size());
    return CamposLinhaDigitavelConferem(d.data());
}

std::string DigitoModulo11Sete(std::string_view numero) {
    const size_t a = numero.find_first_not_of(' ');
    const std::string_view t = a == std::string_view::npos
                                   ? std::string_view()
                                   : numero.substr(a, numero.find_last_not_of(' ') - a + 1);
    // A character outside ASCII takes more than one byte: such a text, padded to seven
    // characters, is longer than seven digits.
    bool ascii = true;
    for (char c : t) ascii &= static_cast<unsigned char>(c) < 0x80;
    if (t.size() > 7 || !ascii)
        throw db::ConvertError("'" + std::string(numero) + "' tem mais de 7 dígitos");
    const std::string n = std::string(7 - t.size(), '0') + std::string(t);
    static const int weights[7] = {2, 7, 6, 5, 4, 3, 2};
    int sum = 0;
    for (size_t i = 0; i < 7; ++i) sum += digitOf(n[i]) * weights[i];
    int r = sum % 11;
    return std::to_string(r <= 1 ? 0 : 11 - r);
}

int CalculaDigitoModulo(std::string_view digitos, int modulo) {
    if (modulo != 10 && modulo != 11)
        throw std::invalid_argument("CalculaDigitoModulo: módulo " + std::to_string(modulo) +
                                    " inválido (10 ou 11)");
    // Other characters are skipped: the weights run over the digits alone.
    std::vector<uint8_t> d;
    d.reserve(digitos.size());
    for (char c : digitos)
        if (c >= '0' && c <= '9') d.push_back(static_cast<uint8_t>(c - '0'));
    return DigitoModulo(d.data(), d.size(), modulo);
}

}  // namespace zempo
