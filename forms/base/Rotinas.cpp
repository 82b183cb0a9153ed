#include "forms/base/Rotinas.h"

#include <array>
#include <stdexcept>
#include <vector>

#include "platform/db/format.h"

namespace zempo {

namespace {

// Byte offsets of the code points of a UTF-8 text (plus the end).
std::vector<size_t> charStarts(std::string_view s) {
    std::vector<size_t> out;
    for (size_t i = 0; i < s.size(); ++i)
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) out.push_back(i);
    out.push_back(s.size());
    return out;
}

int charCount(std::string_view s) {
    return static_cast<int>(charStarts(s).size()) - 1;
}

std::string firstChars(std::string_view s, int n) {
    if (n <= 0) return {};
    std::vector<size_t> starts = charStarts(s);
    if (n >= static_cast<int>(starts.size()) - 1) return std::string(s);
    return std::string(s.substr(0, starts[static_cast<size_t>(n)]));
}

int digitOf(char c) {
    if (c < '0' || c > '9')
        throw db::ConvertError("'" + std::string(1, c) + "' is not a valid integer value");
    return c - '0';
}

}  // namespace

std::string SomenteNumeros(std::string_view texto) {
    std::string out;
    for (char c : texto)
        if (c >= '0' && c <= '9') out += c;
    return out;
}

std::string TiraEspacosEsquerda(std::string_view texto) {
    size_t i = texto.find_first_not_of(' ');
    return i == std::string_view::npos ? std::string() : std::string(texto.substr(i));
}

std::string TiraEspacosDireita(std::string_view texto) {
    size_t i = texto.find_last_not_of(' ');
    return i == std::string_view::npos ? std::string() : std::string(texto.substr(0, i + 1));
}

std::string TiraEspacos(std::string_view texto) {
    return TiraEspacosDireita(TiraEspacosEsquerda(texto));
}

std::string ReplicaCaractere(char caractere, int quantidade) {
    return quantidade > 0 ? std::string(static_cast<size_t>(quantidade), caractere) : std::string();
}

std::string AlinhaDireita(std::string_view texto, int n) {
    std::string t = TiraEspacos(texto);
    int len = charCount(t);
    if (len > n) return firstChars(t, n);
    return ReplicaCaractere(' ', n - len) + t;
}

std::string AlinhaEsquerda(std::string_view texto, int n) {
    std::string t = TiraEspacos(texto);
    int len = charCount(t);
    if (len > n) return firstChars(t, n);
    return t + ReplicaCaractere(' ', n - len);
}

std::string PreencheDireita(std::string_view texto, int n) {
    std::string t = TiraEspacos(texto);
    return t + ReplicaCaractere(' ', n - charCount(t));
}

std::string Centraliza(std::string_view texto, int n) {
    std::string t = TiraEspacos(texto);
    return ReplicaCaractere(' ', (n - charCount(t)) / 2) + t;
}

std::string ZerosEsquerda(std::string_view texto, int n) {
    std::string t = TiraEspacos(texto);
    return ReplicaCaractere('0', n - charCount(t)) + t;
}

namespace {

// Weights of a bar code's positions for its general check digit: 2 to 9 from the right,
// repeating, over the 43 positions other than the digit itself (position 5, weight 0).
constexpr std::array<int, 44> pesosCodigoBarras() {
    std::array<int, 44> p{};
    int weight = 2;
    for (int pos = 44; pos >= 1; --pos) {
        if (pos == 5) continue;
        p[static_cast<size_t>(pos - 1)] = weight;
        weight = weight == 9 ? 2 : weight + 1;
    }
    return p;
}
constexpr std::array<int, 44> kPesosCodigoBarras = pesosCodigoBarras();

// The typed line's positions: a field's digit with weight 2 (alternating with 1, 2 on the
// field's rightmost digit), or a field's check digit; the general check digit and the due
// factor and value (positions 33-47) are in no field.
struct PosicaoLinha {
    int campo = -1;  // 0, 1, 2; -1: none
    bool dobra = false;
    bool digito = false;
};
constexpr std::array<PosicaoLinha, 47> posicoesLinha() {
    std::array<PosicaoLinha, 47> p{};
    const int fields[3][2] = {{1, 9}, {11, 20}, {22, 31}};
    for (int f = 0; f < 3; ++f) {
        bool dobra = true;
        for (int pos = fields[f][1]; pos >= fields[f][0]; --pos) {
            p[static_cast<size_t>(pos - 1)] = {f, dobra, false};
            dobra = !dobra;
        }
        p[static_cast<size_t>(fields[f][1])] = {f, false, true};
    }
    return p;
}
constexpr std::array<PosicaoLinha, 47> kPosicoesLinha = posicoesLinha();
// The digits of twice a digit, added.
constexpr int kDobro[10] = {0, 2, 4, 6, 8, 1, 3, 5, 7, 9};

}  // namespace

bool ValidaCodigoBarras(std::string_view codigo) {
    if (codigo.size() > 44) return false;
    // Positions missing up to 44 are zeros: they add nothing.
    int sum = 0, digito = 0;
    for (size_t i = 0; i < codigo.size(); ++i) {
        const int d = digitOf(codigo[i]);
        sum += d * kPesosCodigoBarras[i];
        if (i == 4) digito = d;
    }
    int r = sum % 11;
    int dv = (r == 0 || r == 1 || r == 10) ? 1 : 11 - r;
    return dv == digito;
}

bool ValidaLinhaDigitavel(std::string_view linha) {
    if (linha.size() > 47) return false;
    // Positions missing up to 47 are zeros: they add nothing.
    int sum[3] = {0, 0, 0}, digito[3] = {0, 0, 0};
    for (size_t i = 0; i < linha.size(); ++i) {
        const int d = digitOf(linha[i]);
        const PosicaoLinha& p = kPosicoesLinha[i];
        if (p.campo < 0) continue;
        if (p.digito)
            digito[p.campo] = d;
        else
            sum[p.campo] += p.dobra ? kDobro[d] : d;
    }
    for (int f = 0; f < 3; ++f)
        if ((10 - sum[f] % 10) % 10 != digito[f]) return false;
    return true;
}

std::string DigitoModulo11Sete(std::string_view numero) {
    std::string n = ZerosEsquerda(numero, 7);
    if (n.size() > 7)
        throw db::ConvertError("'" + std::string(numero) + "' has more than 7 digits");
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
    int sum = 0, weight = 2;
    for (size_t i = digitos.size(); i-- > 0;) {
        char c = digitos[i];
        if (c < '0' || c > '9') continue;
        int p = (c - '0') * weight;
        if (modulo == 10) {
            sum += p / 10 + p % 10;
            weight = weight == 2 ? 1 : 2;
        } else {
            sum += p;
            weight = weight == 9 ? 2 : weight + 1;
        }
    }
    int r = sum > 0 ? sum % modulo : 0;
    if (r == 0) return 0;
    if (modulo == 10) return 10 - r;
    return r == 1 ? 0 : 11 - r;
}

}  // namespace zempo
