#include "payment_instructions/CodigoBarras.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "payment_instructions/rules/DigitosVerificadores.h"
#include "platform/db/datetime.h"
#include "platform/text/utf8.h"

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
    for (size_t i = 0; i < texto.size(); ++n)
        i += std::max<size_t>(text::sequenceLength(texto, i), 1);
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
    // The code is read once into its digits, in place: no text is built per check.
    std::array<uint8_t, 44> d;
    // A character that is not a digit is a wrong code, not a failure of the check.
    if (!LeDigitos(codigo, d.data(), d.size())) return FalhaBoleto::DigitoCodigo;
    return DigitoGeralBoletoConfere(d.data(), codigo.size()) ? FalhaBoleto::Nenhuma
                                                             : FalhaBoleto::DigitoCodigo;
}

FalhaBoleto ChecaLinhaDigitavelBoleto(std::string_view linha) {
    if (linha.size() > 47)
        return QuantidadeCaracteres(linha) >= 48 ? FalhaBoleto::TamanhoLinha
                                                 : FalhaBoleto::DigitoLinha;
    std::array<uint8_t, 47> l{};  // missing positions count as 0
    if (!LeDigitos(linha, l.data(), l.size())) return FalhaBoleto::DigitoLinha;
    if (!CamposLinhaDigitavelConferem(l.data())) return FalhaBoleto::DigitoLinha;
    // The field check digits leave the due-date factor and the value unchecked: the general
    // check digit of the converted code covers them.
    std::array<uint8_t, 44> codigo;
    for (size_t k = 0; k < 44; ++k) codigo[k] = l[kOrigemCodBarra[k]];
    return DigitoGeralBoletoConfere(codigo.data(), 44) ? FalhaBoleto::Nenhuma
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
    if (!LeDigitos(bloco, d.data(), d.size())) return false;
    return DigitoModulo(d.data(), 11, modulo) == d[11];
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
    if (!LeDigitos(codigo, d.data(), d.size())) {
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
    if (DigitoModulo(semDigito.data(), k, m) != (n > 3 ? d[3] : 0)) {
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
        bloco[tamanho] = char('0' + DigitoModulo(d.data() + de, tamanho, m));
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
