#include "forms/base/Rotinas.h"

namespace zempo {

namespace {

int charCount(std::string_view s) {
    return static_cast<int>(CaracteresUtf8(s));
}

std::string firstChars(std::string_view s, int n) {
    return n <= 0 ? std::string() : CortaCaracteres(s, static_cast<size_t>(n));
}

}  // namespace

size_t CaracteresUtf8(std::string_view texto) {
    size_t n = 0;
    for (char c : texto)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

std::string CortaCaracteres(std::string_view texto, size_t maximo) {
    size_t caracteres = 0;
    for (size_t i = 0; i < texto.size(); ++i) {
        if ((static_cast<unsigned char>(texto[i]) & 0xC0) == 0x80) continue;
        if (caracteres++ == maximo) return std::string(texto.substr(0, i));
    }
    return std::string(texto);
}

std::string Citacao(std::string_view texto) {
    std::string cortado = CortaCaracteres(texto, kCitacaoMaxima);
    if (cortado.size() < texto.size()) cortado += "…";
    return cortado;
}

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

}  // namespace zempo
