#pragma once
// Free routines without state: text layout for fixed-width printouts (cut, pad, centre, trim;
// widths in characters, the blank being the space character only). Texts are UTF-8; a
// character is a code point.
#include <string>
#include <string_view>

namespace zempo {

// The characters "0" to "9" of the text, in order.
std::string SomenteNumeros(std::string_view texto);
std::string TiraEspacos(std::string_view texto);
std::string TiraEspacosEsquerda(std::string_view texto);
std::string TiraEspacosDireita(std::string_view texto);
// The character repeated; empty for a count of 0 or less.
std::string ReplicaCaractere(char caractere, int quantidade);
// The trimmed text right-aligned in n (blanks in front); a longer one is cut to its first n.
std::string AlinhaDireita(std::string_view texto, int n);
// The trimmed text left-aligned in n (blanks after); a longer one is cut to its first n.
std::string AlinhaEsquerda(std::string_view texto, int n);
// The trimmed text with blanks after it up to n; never cut.
std::string PreencheDireita(std::string_view texto, int n);
// (n - length) / 2 blanks, rounded toward zero, in front of the trimmed text; nothing after
// it; never cut.
std::string Centraliza(std::string_view texto, int n);
// The trimmed text with zeros in front up to n; never cut.
std::string ZerosEsquerda(std::string_view texto, int n);

}  // namespace zempo
