#include "payment_instructions/CodigoBarras.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "platform/db/datetime.h"

namespace zempo {

namespace {

// Characters from..to (1-based, inclusive) of the text; fewer where it ends first.
std::string_view trecho(std::string_view s, size_t de, size_t ate) {
    if (de > s.size()) return {};
    return s.substr(de - 1, ate - de + 1);
}

// Where each position of the bar code comes from in the typed line (0-based): 1-3, 4, 33,
// 34-47, 5-9, 11-20 and 22-31, the field check digits 10, 21 and 32 left out.
constexpr std::array<size_t, 44> origemCodBarra() {
    std::array<size_t, 44> o{};
    size_t k = 0;
    const size_t trechos[7][2] = {{1, 3}, {4, 4}, {33, 33}, {34, 47}, {5, 9}, {11, 20}, {22, 31}};
    for (const auto& t : trechos)
        for (size_t i = t[0]; i <= t[1]; ++i) o[k++] = i - 1;
    return o;
}
constexpr std::array<size_t, 44> kOrigemCodBarra = origemCodBarra();

// The checks read each code once into its digits, in place: no text is built per check.
// A code holds at most 47 characters (a typed line); false when a character is no digit.
template <size_t N>
bool leDigitos(std::string_view t, std::array<uint8_t, N>& d) {
    if (t.size() > N) return false;
    bool ok = true;
    for (size_t i = 0; i < t.size(); ++i) {
        const unsigned v = static_cast<unsigned char>(t[i]) - unsigned('0');
        ok &= v < 10;
        d[i] = static_cast<uint8_t>(v);
    }
    return ok;
}

// The digits of twice a digit, added (modulus 10 with weights 2 and 1).
constexpr uint8_t kDobro[10] = {0, 2, 4, 6, 8, 1, 3, 5, 7, 9};

// Check digit of n digits by modulus 10: weights 2, 1, 2 ... from the right.
int modulo10(const uint8_t* d, size_t n) {
    int soma = 0;
    bool dobra = true;
    for (size_t i = n; i-- > 0;) {
        soma += dobra ? kDobro[d[i]] : d[i];
        dobra = !dobra;
    }
    const int r = soma % 10;
    return r == 0 ? 0 : 10 - r;
}

// Check digit of n digits by modulus 11: weights 2 to 9 from the right, repeating; the
// remainders 0 and 1 give 0.
int modulo11(const uint8_t* d, size_t n) {
    int soma = 0, peso = 2;
    for (size_t i = n; i-- > 0;) {
        soma += d[i] * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int r = soma % 11;
    return r <= 1 ? 0 : 11 - r;
}

int modulo(const uint8_t* d, size_t n, int m) {
    return m == 10 ? modulo10(d, n) : modulo11(d, n);
}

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

// The slip's general check digit over the first n digits of its 44 (missing ones count as 0).
bool digitoGeralBoletoConfere(const uint8_t* d, size_t n) {
    int soma = 0;
    for (size_t i = 0; i < n; ++i) soma += d[i] * kPesosBoleto[i];
    const int r = soma % 11;
    const int dv = r == 0 || r == 1 || r == 10 ? 1 : 11 - r;
    return dv == (n > 4 ? d[4] : 0);
}

// A date of eight digits YYYYMMDD as a day number; nothing when it is none.
bool dataAAAAMMDD(std::string_view t, double& dia) {
    if (t.size() != 8 || !SomenteDigitos(t)) return false;
    const auto numero = [&](size_t de, size_t n) {
        int v = 0;
        for (size_t i = de; i < de + n; ++i) v = v * 10 + (t[i] - '0');
        return v;
    };
    const int ano = numero(0, 4), mes = numero(4, 2), d = numero(6, 2);
    if (ano < 1 || mes < 1 || mes > 12 || d < 1 || d > db::daysInMonth(ano, mes)) return false;
    dia = db::toDayNumber(ano, mes, d);
    return true;
}

}  // namespace

// ---------------------------------------------------------------- bank slips

std::string LinhaDigitavelParaCodBarra(std::string_view linha) {
    std::string codigo;
    codigo.reserve(44);
    for (size_t origem : kOrigemCodBarra)
        if (origem < linha.size()) codigo += linha[origem];
    return codigo;
}

int QuantidadeCaracteres(std::string_view texto) {
    // Each well-formed sequence is one character; every byte of a malformed one (a stray
    // continuation byte, a cut, overlong or surrogate sequence) counts as one of its own, as
    // it is read back (one replacement character each), so no byte passes uncounted.
    int n = 0;
    const auto* p = reinterpret_cast<const unsigned char*>(texto.data());
    const size_t tamanho = texto.size();
    size_t i = 0;
    while (i < tamanho) {
        const unsigned char c = p[i];
        ++n;
        if (c < 0x80) {
            ++i;
            continue;
        }
        size_t extra = 0;
        unsigned minimo = 0, cp = 0;
        if (c >= 0xC2 && c <= 0xDF) {
            extra = 1, minimo = 0x80, cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2, minimo = 0x800, cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3, minimo = 0x10000, cp = c & 0x07;
        } else {
            ++i;  // a continuation byte or a byte that starts nothing
            continue;
        }
        bool ok = i + extra < tamanho;
        for (size_t k = 1; ok && k <= extra; ++k) {
            if ((p[i + k] & 0xC0) != 0x80)
                ok = false;
            else
                cp = (cp << 6) | (p[i + k] & 0x3F);
        }
        if (ok && (cp < minimo || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
        i += ok ? extra + 1 : 1;
    }
    return n;
}

bool SomenteDigitos(std::string_view texto) {
    for (char c : texto)
        if (c < '0' || c > '9') return false;
    return true;
}

FalhaBoleto ChecaCodigoBarraBoleto(std::string_view codigo) {
    // A text of at most 44 bytes has at most 44 characters; only a longer one is counted.
    if (codigo.size() > 44) {
        // More bytes than characters: some character is no digit.
        return QuantidadeCaracteres(codigo) > 44 ? FalhaBoleto::TamanhoCodigo
                                                 : FalhaBoleto::DigitoCodigo;
    }
    std::array<uint8_t, 44> d;
    // A character that is not a digit is a wrong code, not a failure of the check.
    if (!leDigitos(codigo, d)) return FalhaBoleto::DigitoCodigo;
    return digitoGeralBoletoConfere(d.data(), codigo.size()) ? FalhaBoleto::Nenhuma
                                                             : FalhaBoleto::DigitoCodigo;
}

FalhaBoleto ChecaLinhaDigitavelBoleto(std::string_view linha) {
    if (linha.size() > 47)
        return QuantidadeCaracteres(linha) >= 48 ? FalhaBoleto::TamanhoLinha
                                                 : FalhaBoleto::DigitoLinha;
    std::array<uint8_t, 47> l{};  // missing positions count as 0
    if (!leDigitos(linha, l)) return FalhaBoleto::DigitoLinha;
    // The three fields (positions 1-9, 11-20, 22-31) and their check digits 10, 21 and 32.
    if (modulo10(l.data(), 9) != l[9] || modulo10(l.data() + 10, 10) != l[20] ||
        modulo10(l.data() + 21, 10) != l[31])
        return FalhaBoleto::DigitoLinha;
    // The field check digits leave the due-date factor and the value unchecked: the general
    // check digit of the converted code covers them.
    std::array<uint8_t, 44> codigo;
    for (size_t k = 0; k < 44; ++k) codigo[k] = l[kOrigemCodBarra[k]];
    return digitoGeralBoletoConfere(codigo.data(), 44) ? FalhaBoleto::Nenhuma
                                                       : FalhaBoleto::DigitoLinha;
}

// ---------------------------------------------------------------- collection codes

int ModuloArrecadacao(std::string_view codigo) {
    const char c = codigo.size() >= 3 ? codigo[2] : '\0';
    return c == '6' || c == '7' ? 10 : 11;
}

double VencimentoArrecadacao(std::string_view codigo, double dataEmissao) {
    const size_t inicio = codigo.size() >= 2 && codigo[1] == '6' ? 24 : 20;
    double dia = 0;
    if (!dataAAAAMMDD(trecho(codigo, inicio, inicio + 7), dia)) return 0;
    return dataEmissao > dia ? 0 : dia;
}

bool VencimentoValidoCodBarra(std::string_view codigo, double dataEmissao) {
    return QuantidadeCaracteres(codigo) == 44 && VencimentoArrecadacao(codigo, dataEmissao) != 0;
}

bool BlocoArrecadacaoConfere(std::string_view bloco, int modulo) {
    // Eleven digits and their check digit: nothing more, nothing less, no other character.
    if (bloco.size() != 12) return false;
    std::array<uint8_t, 12> d;
    if (!leDigitos(bloco, d)) return false;
    return zempo::modulo(d.data(), 11, modulo == 10 ? 10 : 11) == d[11];
}

Arrecadacao DecompoeArrecadacao(std::string_view codigo, double dataEmissao) {
    Arrecadacao r;
    if (codigo.size() > 44) {
        // A longer text whose characters are fewer holds characters that are no digits.
        r.falha = QuantidadeCaracteres(codigo) > 44 ? FalhaArrecadacao::Tamanho
                                                    : FalhaArrecadacao::Digito;
        return r;
    }
    // A character that is not a digit is a wrong code, whatever the digits of the others say;
    // the general check digit (position 4) above all.
    std::array<uint8_t, 44> d;
    if (!leDigitos(codigo, d)) {
        r.falha = FalhaArrecadacao::Digito;
        return r;
    }
    const size_t n = codigo.size();
    const int m = ModuloArrecadacao(codigo);
    // Positions 1-3 and 5-44 in a row, the general check digit left out.
    std::array<uint8_t, 43> semDigito{};
    size_t k = 0;
    for (size_t i = 0; i < n; ++i)
        if (i != 3) semDigito[k++] = d[i];
    if (modulo(semDigito.data(), k, m) != (n > 3 ? d[3] : 0)) {
        r.falha = FalhaArrecadacao::Digito;
        return r;
    }
    TCodBarFEBRABAN& c = r.codigo;
    c.codigoBarra.assign(codigo);
    std::string* blocos[4] = {&c.linhaDigitavelBloco1, &c.linhaDigitavelBloco2,
                              &c.linhaDigitavelBloco3, &c.linhaDigitavelBloco4};
    for (size_t b = 0; b < 4; ++b) {
        // Eleven characters (fewer, or none, past a short code's end) and their check digit:
        // within the short-string room, no allocation.
        const size_t de = std::min(n, 11 * b), tamanho = std::min(n, de + 11) - de;
        char bloco[12];
        if (tamanho > 0) codigo.copy(bloco, tamanho, de);
        bloco[tamanho] = char('0' + modulo(d.data() + de, tamanho, m));
        blocos[b]->assign(bloco, tamanho + 1);
    }
    // The value in cents at positions 5-15.
    int64_t centavos = 0;
    for (size_t i = 4; i < std::min<size_t>(n, 15); ++i) centavos = centavos * 10 + d[i];
    c.Valor = double(centavos) / 100;
    c.DataVencimento = VencimentoArrecadacao(codigo, dataEmissao);
    return r;
}

}  // namespace zempo
