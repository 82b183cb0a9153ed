#pragma once
// The codes a payment instruction is paid by, without screens:
// - the bank slip (boleto): its 44-digit bar code and its 47-digit typed line, checked by the
//   check-digit routines of payment_instructions/rules/DigitosVerificadores.h;
// - the collection code of bills and taxes (arrecadação): 44 digits, or four blocks of 11
//   digits each followed by its check digit, with the value in cents at positions 5-15 and the
//   due date (YYYYMMDD) at the start of the free field.
// Positions are 1-based, as the layouts count them. Texts are UTF-8; a length counts
// characters as typed (no trimming, no separators removed).
#include <string>
#include <string_view>

namespace zempo {

// ---- bank slips

// The bar code of a typed line: positions 1-3, 4, 33, 34-47, 5-9, 11-20 and 22-31 of the line
// (the three field check digits dropped). A shorter text yields only the characters present at
// those positions.
std::string LinhaDigitavelParaCodBarra(std::string_view linha);

// Why a slip code was refused.
enum class FalhaBoleto {
    Nenhuma,
    TamanhoCodigo,  // a bar code of more than 44 characters
    DigitoCodigo,   // its general check digit disagrees, or a character is not a digit
    TamanhoLinha,   // a typed line of 48 characters or more
    DigitoLinha,    // a field check digit or the general check digit disagrees, or a non-digit
};

// A bar code of at most 44 characters whose general check digit agrees (missing positions
// count as 0).
FalhaBoleto ChecaCodigoBarraBoleto(std::string_view codigo);
// A typed line of at most 47 characters whose three field check digits agree and whose bar
// code (the line padded with zeros to 47 and converted) has a general check digit that agrees.
FalhaBoleto ChecaLinhaDigitavelBoleto(std::string_view linha);

// Characters of a UTF-8 text (code points); each byte of a malformed sequence counts as one
// character, as it reads back, so a text never counts fewer characters than it holds.
int QuantidadeCaracteres(std::string_view texto);
// Every character is "0" to "9" (an empty text too).
bool SomenteDigitos(std::string_view texto);

// ---- collection codes of bills and taxes

// The decomposition of a collection code: the code as entered, its four typed-line blocks (11
// characters of the code and their check digit), the due date (a day number; 0 for none) and
// the value.
struct TCodBarFEBRABAN {
    std::string codigoBarra;
    std::string linhaDigitavelBloco1;
    std::string linhaDigitavelBloco2;
    std::string linhaDigitavelBloco3;
    std::string linhaDigitavelBloco4;
    double DataVencimento = 0;
    double Valor = 0;
};

enum class FalhaArrecadacao {
    Nenhuma,
    Tamanho,  // more than 44 characters
    Digito,   // the general check digit (position 4) disagrees, or a character (the general
              // check digit too) is not a digit
};

struct Arrecadacao {
    TCodBarFEBRABAN codigo;
    FalhaArrecadacao falha = FalhaArrecadacao::Nenhuma;
};

// The modulus of a collection code's check digits by its third character: 10 for "6" or "7",
// 11 for anything else.
int ModuloArrecadacao(std::string_view codigo);
// The code cut into blocks, value and due date, its general check digit checked. The due date
// counts only when it is a valid date not earlier than the emission date (a day number).
Arrecadacao DecompoeArrecadacao(std::string_view codigo, double dataEmissao);
// The due date a collection code carries (the free field starts at 24 when the segment,
// character 2, is "6", else at 20): a day number, or 0 when its eight characters are no date or
// the date is earlier than the emission date.
double VencimentoArrecadacao(std::string_view codigo, double dataEmissao);
// True exactly when the code has 44 characters and carries a usable due date.
bool VencimentoValidoCodBarra(std::string_view codigo, double dataEmissao);
// A block of exactly 12 digits whose last one is the check digit of its first 11 by the
// modulus; any other length, or a character that is not a digit, fails the block.
bool BlocoArrecadacaoConfere(std::string_view bloco, int modulo);

}  // namespace zempo
