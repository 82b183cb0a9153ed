/*
 * Trims, cuts and pads text for columns of fixed width. The layout functions trim first, measure
 * in characters through charCount and leave the padding to ReplicaCaractere, whose empty result
 * for a negative count lets the functions that never cut return a long text whole.
 */
#include "forms/base/Rotinas.h"

#include "platform/text/utf8.h"

namespace zempo {

namespace {

int charCount(std::string_view s) {
    return static_cast<int>(text::codePoints(s));
}

std::string firstChars(std::string_view s, int n) {
    // A negative n cast to size_t would become a huge length, hence the test first.
    return n <= 0 ? std::string() : text::cut(s, static_cast<size_t>(n));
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

// "São" is 4 bytes but 3 characters, so with n = 5 it gets 2 blanks; counting bytes would shift
// lines with accents.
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

// "abc" with n = 8 gets (8 - 3) / 2 = 2 blanks, so the result has 5 characters, not 8.
std::string Centraliza(std::string_view texto, int n) {
    std::string t = TiraEspacos(texto);
    return ReplicaCaractere(' ', (n - charCount(t)) / 2) + t;
}

std::string ZerosEsquerda(std::string_view texto, int n) {
    std::string t = TiraEspacos(texto);
    return ReplicaCaractere('0', n - charCount(t)) + t;
}

}  // namespace zempo
