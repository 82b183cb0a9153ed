#pragma once
// Free routines without state: text layout for fixed-width printouts (cut, pad, centre, trim;
// widths in characters, the blank being the space character only) and the check digits of
// Brazilian bank slips (the 44-digit bar code and the 47-digit typed line) and of the
// modulus-10 and modulus-11 rules. Texts are UTF-8; a character is a code point.
#include <cstddef>
#include <cstdint>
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

// The general check digit (position 5) of a bank-slip bar code. Positions missing up to 44
// count as 0; a character that is not a digit throws db::ConvertError; a text of more than 44
// characters is no bar code (false).
bool ValidaCodigoBarras(std::string_view codigo);
// The check digits of the first three fields of a typed line (positions 10, 21 and 32), by
// modulus 10. Positions missing up to 47 count as 0; a character that is not a digit throws
// db::ConvertError; a text of more than 47 characters is no typed line (false).
bool ValidaLinhaDigitavel(std::string_view linha);
// Modulus-11 check digit of a number of up to 7 digits, weights 2, 7, 6, 5, 4, 3, 2; a
// character that is not a digit, or more than 7 digits, throws db::ConvertError.
std::string DigitoModulo11Sete(std::string_view numero);
// Check digit of the digits of the text (others skipped) by modulus 10 or 11; any other
// modulus throws std::invalid_argument.
int CalculaDigitoModulo(std::string_view digitos, int modulo);

// The same rules on digits already read (values 0 to 9, one a position), for checks that
// read a code once and test it several ways without building a text per check.

// The characters of the text as digits, in place; false when the text is longer than the
// room or a character is no digit (the other positions then hold no meaning).
bool LeDigitos(std::string_view texto, uint8_t* digitos, size_t capacidade);
// Check digit of n digits by modulus 10: weights 2, 1, 2 ... from the right, the digits of
// each product added.
int DigitoModulo10(const uint8_t* digitos, size_t n);
// Check digit of n digits by modulus 11: weights 2 to 9 from the right, repeating; the
// remainders 0 and 1 give 0.
int DigitoModulo11(const uint8_t* digitos, size_t n);
// By modulus 10, or 11 for any other.
int DigitoModulo(const uint8_t* digitos, size_t n, int modulo);
// The general check digit (position 5) of a bank-slip bar code over its first n digits of
// 44 (missing ones count as 0).
bool DigitoGeralBoletoConfere(const uint8_t* digitos, size_t n);
// The check digits of the three fields of a typed line of 47 digits (missing ones as 0).
bool CamposLinhaDigitavelConferem(const uint8_t* linha);

}  // namespace zempo
