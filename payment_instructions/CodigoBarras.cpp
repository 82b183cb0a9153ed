#include "payment_instructions/CodigoBarras.h"

#include <array>

#include "forms/base/Rotinas.h"
#include "platform/db/datetime.h"
#include "platform/db/format.h"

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

int digitoOuZero(char c) {
    return c >= '0' && c <= '9' ? c - '0' : 0;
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
    int n = 0;
    for (char c : texto)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

bool SomenteDigitos(std::string_view texto) {
    for (char c : texto)
        if (c < '0' || c > '9') return false;
    return true;
}

FalhaBoleto ChecaCodigoBarraBoleto(std::string_view codigo) {
    // A text of at most 44 bytes has at most 44 characters; only a longer one is counted.
    if (codigo.size() > 44 && QuantidadeCaracteres(codigo) > 44) return FalhaBoleto::TamanhoCodigo;
    try {
        if (!ValidaCodigoBarras(codigo)) return FalhaBoleto::DigitoCodigo;
    } catch (const db::ConvertError&) {
        // A character that is not a digit is a wrong code, not a failure of the check.
        return FalhaBoleto::DigitoCodigo;
    }
    return FalhaBoleto::Nenhuma;
}

FalhaBoleto ChecaLinhaDigitavelBoleto(std::string_view linha) {
    if (linha.size() >= 48 && QuantidadeCaracteres(linha) >= 48) return FalhaBoleto::TamanhoLinha;
    try {
        if (!ValidaLinhaDigitavel(linha)) return FalhaBoleto::DigitoLinha;
    } catch (const db::ConvertError&) {
        return FalhaBoleto::DigitoLinha;
    }
    // The field check digits leave the due-date factor and the value unchecked: the general
    // check digit of the converted code covers them. Missing positions count as 0, as they do
    // for the field check digits.
    std::array<char, 44> codigo;
    for (size_t k = 0; k < 44; ++k) {
        const size_t origem = kOrigemCodBarra[k];
        codigo[k] = origem < linha.size() ? linha[origem] : '0';
    }
    if (!ValidaCodigoBarras(std::string_view(codigo.data(), codigo.size())))
        return FalhaBoleto::DigitoLinha;
    return FalhaBoleto::Nenhuma;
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
    if (bloco.size() < 12) return false;
    // The digit routine passes over a character that is not a digit: such a block is wrong,
    // never one whose other digits happen to agree.
    if (!SomenteDigitos(bloco.substr(0, 11))) return false;
    return CalculaDigitoModulo(bloco.substr(0, 11), modulo) == digitoOuZero(bloco[11]);
}

Arrecadacao DecompoeArrecadacao(std::string_view codigo, double dataEmissao) {
    Arrecadacao r;
    if (QuantidadeCaracteres(codigo) > 44) {
        r.falha = FalhaArrecadacao::Tamanho;
        return r;
    }
    TCodBarFEBRABAN& c = r.codigo;
    c.codigoBarra = std::string(codigo);
    c.linhaDigitavelBloco1 = trecho(codigo, 1, 11);
    c.linhaDigitavelBloco2 = trecho(codigo, 12, 22);
    c.linhaDigitavelBloco3 = trecho(codigo, 23, 33);
    c.linhaDigitavelBloco4 = trecho(codigo, 34, 44);
    double valor = 0;
    if (db::tryStrToFloat(trecho(codigo, 5, 15), valor)) c.Valor = valor / 100;
    c.DataVencimento = VencimentoArrecadacao(codigo, dataEmissao);
    const int modulo = ModuloArrecadacao(codigo);
    std::string semDigito(trecho(codigo, 1, 3));
    semDigito += trecho(codigo, 5, 44);
    const char geral = codigo.size() >= 4 ? codigo[3] : '\0';
    // A character that is not a digit is a wrong code, whatever the digits of the others say.
    if (!SomenteDigitos(semDigito) ||
        CalculaDigitoModulo(semDigito, modulo) != digitoOuZero(geral)) {
        r.falha = FalhaArrecadacao::Digito;
        return r;
    }
    for (std::string* b : {&c.linhaDigitavelBloco1, &c.linhaDigitavelBloco2,
                           &c.linhaDigitavelBloco3, &c.linhaDigitavelBloco4})
        *b += char('0' + CalculaDigitoModulo(*b, modulo));
    return r;
}

}  // namespace zempo
