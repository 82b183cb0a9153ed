#include "forms/base/Rotinas.h"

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

// The digits of a text of at most `size` characters, padded with zeros on the right.
std::vector<int> paddedDigits(std::string_view s, size_t size) {
    std::vector<int> d(size, 0);
    for (size_t i = 0; i < s.size(); ++i) d[i] = digitOf(s[i]);
    return d;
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

bool ValidaCodigoBarras(std::string_view codigo) {
    if (codigo.size() > 44) return false;
    std::vector<int> d = paddedDigits(codigo, 44);
    int sum = 0, weight = 2;
    for (int pos = 44; pos >= 1; --pos) {
        if (pos == 5) continue;
        sum += d[static_cast<size_t>(pos - 1)] * weight;
        weight = weight == 9 ? 2 : weight + 1;
    }
    int r = sum % 11;
    int dv = (r == 0 || r == 1 || r == 10) ? 1 : 11 - r;
    return dv == d[4];
}

bool ValidaLinhaDigitavel(std::string_view linha) {
    if (linha.size() > 47) return false;
    std::vector<int> d = paddedDigits(linha, 47);
    // Fields as (first, last) positions, 1-based; the check digit follows the last.
    const int fields[3][2] = {{1, 9}, {11, 20}, {22, 31}};
    for (const auto& f : fields) {
        int sum = 0, weight = 2;
        for (int pos = f[1]; pos >= f[0]; --pos) {
            int p = d[static_cast<size_t>(pos - 1)] * weight;
            sum += p / 10 + p % 10;
            weight = weight == 2 ? 1 : 2;
        }
        int dv = (10 - sum % 10) % 10;
        if (dv != d[static_cast<size_t>(f[1])]) return false;
    }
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
