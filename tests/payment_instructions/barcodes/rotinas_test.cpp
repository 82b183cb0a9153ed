// The payment codes without screens: bank slips (bar code, typed line, both directions) and the
// collection codes of bills and taxes, on vectors the tests build themselves from their fields
// (check digits from the small functions below, weights written out); the routines accept each
// vector and refuse it with any one of its check digits changed. Then the edge cases of the
// checks and the decomposition, and the cut of a code into an instruction row by its layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "payment_instructions/CodigoBarras.h"
#include "payment_instructions/LayoutBoleto.h"
#include "payment_instructions/rules/DigitosVerificadores.h"
#include "platform/db/datetime.h"
#include "platform/db/format.h"
#include "platform/db/query.h"
#include "platform/db/updatesql.h"
#include "tests/payment_instructions/barcodes/codigos.h"
#include "tests/payment_instructions/support/fixture.h"
#include "tests/support/testdb.h"

namespace zempo::modalidade_test {
namespace {

using namespace codigos;

int digitoBloco(const std::string& codigo, int n) {
    return bloco(codigo, n)[11] - '0';
}

double dia(int d, int m, int a) {
    return db::toDayNumber(a, m, d);
}

// ---- bank slips

struct CasoBoleto {
    const char* nome;
    const char *banco, *fator, *valor, *livre;
    int dv;
    int resto;      // -1: not asserted
    int campos[3];  // -1: not asserted
};

TEST(CodigoBarras, SlipVectorsAcceptedAndEachCheckDigitMatters) {
    const std::vector<CasoBoleto> casos = {
        {"001", "001", "1000", "0000150075", "0000001234567000000012317", 9, -1, {9, 4, 4}},
        {"001 free ending 0",
         "001",
         "1000",
         "0000150075",
         "0000001234567000000012310",
         1,
         10,
         {-1, -1, -1}},
        {"001 free ending 1",
         "001",
         "1000",
         "0000150075",
         "0000001234567000000012311",
         1,
         1,
         {-1, -1, -1}},
        {"001 free ending 6",
         "001",
         "1000",
         "0000150075",
         "0000001234567000000012316",
         1,
         0,
         {-1, -1, -1}},
        {"341", "341", "1012", "0000098766", "1091234567800057123457000", 6, -1, {3, 6, 1}},
        {"237", "237", "1200", "0000012000", "1234090000001234500765430", 7, -1, {5, 1, 9}},
    };
    for (const CasoBoleto& c : casos) {
        SCOPED_TRACE(c.nome);
        int resto = -1;
        const std::string codigo = boleto(c.banco, "9", c.fator, c.valor, c.livre, &resto);
        ASSERT_EQ(codigo.size(), 44u);
        EXPECT_EQ(codigo[4] - '0', c.dv);
        if (c.resto >= 0) {
            EXPECT_EQ(resto, c.resto);
        }
        const std::string linha = linhaDe(codigo);
        ASSERT_EQ(linha.size(), 47u);
        for (int f = 0; f < 3; ++f)
            if (c.campos[f] >= 0) {
                EXPECT_EQ(linha[size_t(9 + 11 * f)] - '0', c.campos[f]);
            }

        EXPECT_TRUE(ValidaCodigoBarras(codigo));
        EXPECT_EQ(ChecaCodigoBarraBoleto(codigo), FalhaBoleto::Nenhuma);
        EXPECT_TRUE(ValidaLinhaDigitavel(linha));
        EXPECT_EQ(ChecaLinhaDigitavelBoleto(linha), FalhaBoleto::Nenhuma);
        EXPECT_EQ(LinhaDigitavelParaCodBarra(linha), codigo);

        // Every other general digit is refused.
        for (int d = 0; d <= 9; ++d) {
            if (d == c.dv) continue;
            std::string outro = codigo;
            outro[4] = char('0' + d);
            EXPECT_EQ(ChecaCodigoBarraBoleto(outro), FalhaBoleto::DigitoCodigo) << d;
        }
        // Each of the typed line's four digits changed: the three fields and the general one.
        for (size_t pos : {10u, 21u, 32u, 33u})
            EXPECT_EQ(ChecaLinhaDigitavelBoleto(troca(linha, pos)), FalhaBoleto::DigitoLinha)
                << "position " << pos;
        // Field digits alone leave the value unchecked; the general digit catches it.
        EXPECT_TRUE(ValidaLinhaDigitavel(troca(linha, 47)));
        EXPECT_EQ(ChecaLinhaDigitavelBoleto(troca(linha, 47)), FalhaBoleto::DigitoLinha);
    }
}

TEST(CodigoBarras, SlipLengthsAndCharacters) {
    const std::string codigo =
        boleto("001", "9", "1000", "0000150075", "0000001234567000000012317");
    const std::string linha = linhaDe(codigo);
    struct Caso {
        const char* nome;
        std::string texto;
        bool digitavel;
        FalhaBoleto falha;
    };
    // A code ending in 0 checks the same without its last position (missing ones count as 0).
    const std::string zero = boleto("001", "9", "1000", "0000150075", "0000001234567000000012310");
    const std::vector<Caso> casos = {
        {"45 characters", codigo + "0", false, FalhaBoleto::TamanhoCodigo},
        {"43 characters padded", zero.substr(0, 43), false, FalhaBoleto::Nenhuma},
        {"43 characters wrong", codigo.substr(0, 43), false, FalhaBoleto::DigitoCodigo},
        {"a letter", codigo.substr(0, 20) + "A" + codigo.substr(21), false,
         FalhaBoleto::DigitoCodigo},
        {"blanks", " " + codigo.substr(1), false, FalhaBoleto::DigitoCodigo},
        {"44 characters, 45 bytes", codigo.substr(0, 43) + "é", false, FalhaBoleto::DigitoCodigo},
        {"48 characters", linha + "0", true, FalhaBoleto::TamanhoLinha},
        {"dots of a pasted line", linha.substr(0, 5) + "." + linha.substr(5, 41), true,
         FalhaBoleto::DigitoLinha},
        {"46 characters", linha.substr(0, 46), true, FalhaBoleto::DigitoLinha},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(
            c.digitavel ? ChecaLinhaDigitavelBoleto(c.texto) : ChecaCodigoBarraBoleto(c.texto),
            c.falha);
    }
    // The check routines themselves still fail on a non-digit with the conversion error.
    EXPECT_THROW(ValidaCodigoBarras("0019A"), db::ConvertError);
    EXPECT_THROW(ValidaLinhaDigitavel("0019A"), db::ConvertError);
}

// The check routines keep each position's weight in a table made once: with any digit at any
// position, of a whole text or a shorter one (missing positions count as zeros), a code is
// accepted exactly with the check digits this file's small functions give it.
TEST(CodigoBarras, EachPositionWeighsAsTheRuleSays) {
    const auto dvDe = [](std::string c) {
        c.resize(44, '0');
        return dvBoleto(c.substr(0, 4) + c.substr(5));
    };
    // The typed line's field check digits (positions 10, 21, 32), 0-based where they stand.
    const size_t digitos[3] = {9, 20, 31};
    const auto camposDe = [](std::string l) {
        l.resize(47, '0');
        return std::vector<int>{mod10(l.substr(0, 9)), mod10(l.substr(10, 10)),
                                mod10(l.substr(21, 10))};
    };
    for (const std::string& codigo :
         {boleto("001", "9", "1000", "0000150075", "0000001234567000000012317"),
          boleto("341", "9", "1012", "0000098766", "1091234567800057123457000"),
          boleto("237", "9", "1200", "0000012000", "1234090000001234500765430")}) {
        SCOPED_TRACE(codigo);
        for (size_t n : {44u, 43u, 30u, 5u}) {
            SCOPED_TRACE(n);
            for (size_t i = 0; i < n; ++i) {
                if (i == 4) continue;
                for (char d = '0'; d <= '9'; ++d) {
                    std::string c = codigo.substr(0, n);
                    c[i] = d;
                    const int dv = dvDe(c);
                    for (int g = 0; g <= 9; ++g) {
                        c[4] = char('0' + g);
                        EXPECT_EQ(ValidaCodigoBarras(c), g == dv) << c;
                    }
                }
            }
        }
        // Shorter than the general digit's position: judged as if it were 0.
        for (size_t n = 0; n < 5; ++n)
            EXPECT_EQ(ValidaCodigoBarras(codigo.substr(0, n)), dvDe(codigo.substr(0, n)) == 0) << n;

        const std::string linha = linhaDe(codigo);
        for (size_t n : {47u, 32u, 21u, 9u}) {
            SCOPED_TRACE(n);
            for (size_t i = 0; i < n; ++i) {
                if (i == 9 || i == 20 || i == 31) continue;
                for (char d = '0'; d <= '9'; ++d) {
                    std::string l = linha.substr(0, n);
                    l[i] = d;
                    const std::vector<int> dv = camposDe(l);
                    for (int f = 0; f < 3; ++f)
                        if (digitos[f] < n) l[digitos[f]] = char('0' + dv[size_t(f)]);
                    // A field digit past the end counts as 0.
                    bool esperado = true;
                    for (int f = 0; f < 3; ++f)
                        if (digitos[f] >= n && dv[size_t(f)] != 0) esperado = false;
                    EXPECT_EQ(ValidaLinhaDigitavel(l), esperado) << l;
                    // Any other digit in a field's place is refused.
                    for (int f = 0; f < 3; ++f) {
                        if (digitos[f] >= n) continue;
                        std::string outra = l;
                        outra[digitos[f]] = char('0' + (dv[size_t(f)] + 1 + d % 9) % 10);
                        EXPECT_FALSE(ValidaLinhaDigitavel(outra)) << outra;
                    }
                }
            }
        }
        // A character that is not a digit fails the conversion wherever it stands, in a field
        // of the typed line or past them.
        for (size_t i : {0u, 4u, 43u})
            EXPECT_THROW(ValidaCodigoBarras(codigo.substr(0, i) + "x" + codigo.substr(i + 1)),
                         db::ConvertError);
        for (size_t i : {0u, 9u, 32u, 46u})
            EXPECT_THROW(ValidaLinhaDigitavel(linha.substr(0, i) + "x" + linha.substr(i + 1)),
                         db::ConvertError);
    }
}

TEST(CodigoBarras, TypedLineConversionOrder) {
    // Position n of the line holds a character of its own.
    std::string linha;
    for (int i = 0; i < 47; ++i) linha += char(i < 26 ? 'a' + i : 'A' + (i - 26));
    std::string esperado;
    for (int pos : {1, 2, 3, 4, 33}) esperado += linha[size_t(pos - 1)];
    for (int pos = 34; pos <= 47; ++pos) esperado += linha[size_t(pos - 1)];
    for (int pos = 5; pos <= 9; ++pos) esperado += linha[size_t(pos - 1)];
    for (int pos = 11; pos <= 20; ++pos) esperado += linha[size_t(pos - 1)];
    for (int pos = 22; pos <= 31; ++pos) esperado += linha[size_t(pos - 1)];
    EXPECT_EQ(LinhaDigitavelParaCodBarra(linha), esperado);
    // A shorter line yields the characters present.
    EXPECT_EQ(LinhaDigitavelParaCodBarra(linha.substr(0, 12)),
              linha.substr(0, 4) + linha.substr(4, 5) + linha.substr(10, 2));
}

// ---- collection codes

struct CasoConta {
    const char* nome;
    const char *cabeca, *valor, *resto;
    int dv;
    int restoDv;  // -1: not asserted
    int blocos[4];
    double valorEsperado;
    double vencimento;
};

TEST(CodigoBarras, BillVectorsDecomposedAndEachCheckDigitMatters) {
    const double emissao = dia(1, 1, 2025);
    const std::vector<CasoConta> casos = {
        {"826",
         "826",
         "00000025990",
         "01472025041000012345678901234",
         9,
         -1,
         {5, 7, 0, 5},
         259.90,
         dia(10, 4, 2025)},
        {"826 ending 8",
         "826",
         "00000025990",
         "01472025041000012345678901238",
         0,
         -1,
         {-1, -1, -1, -1},
         259.90,
         dia(10, 4, 2025)},
        {"838",
         "838",
         "00000013470",
         "00622025042800098765432100017",
         6,
         -1,
         {8, 3, 3, 7},
         134.70,
         dia(28, 4, 2025)},
        {"838 ending 14",
         "838",
         "00000013470",
         "00622025042800098765432100014",
         1,
         10,
         {-1, -1, -1, -1},
         134.70,
         dia(28, 4, 2025)},
        {"838 ending 15",
         "838",
         "00000013470",
         "00622025042800098765432100015",
         0,
         1,
         {-1, -1, -1, -1},
         134.70,
         dia(28, 4, 2025)},
        {"838 ending 06",
         "838",
         "00000013470",
         "00622025042800098765432100006",
         0,
         0,
         {-1, -1, -1, -1},
         134.70,
         dia(28, 4, 2025)},
        // Segment 6: the taxpayer's CNPJ base, the due date at position 24.
        {"866",
         "866",
         "00000100000",
         "12345678202505200001234567890",
         9,
         -1,
         {-1, -1, -1, -1},
         1000.00,
         dia(20, 5, 2025)},
    };
    for (const CasoConta& c : casos) {
        SCOPED_TRACE(c.nome);
        int resto = -1;
        const std::string codigo = conta(c.cabeca, c.valor, c.resto, &resto);
        ASSERT_EQ(codigo.size(), 44u);
        EXPECT_EQ(codigo[3] - '0', c.dv);
        if (c.restoDv >= 0) {
            EXPECT_EQ(resto, c.restoDv);
        }
        const Arrecadacao a = DecompoeArrecadacao(codigo, emissao);
        ASSERT_EQ(a.falha, FalhaArrecadacao::Nenhuma);
        EXPECT_EQ(a.codigo.codigoBarra, codigo);
        const std::string* blocos[4] = {
            &a.codigo.linhaDigitavelBloco1, &a.codigo.linhaDigitavelBloco2,
            &a.codigo.linhaDigitavelBloco3, &a.codigo.linhaDigitavelBloco4};
        for (int b = 0; b < 4; ++b) {
            ASSERT_EQ(blocos[b]->size(), 12u);
            EXPECT_EQ(blocos[b]->substr(0, 11), codigo.substr(size_t(11 * b), 11));
            EXPECT_EQ((*blocos[b])[11] - '0', digitoBloco(codigo, b));
            if (c.blocos[b] >= 0) {
                EXPECT_EQ((*blocos[b])[11] - '0', c.blocos[b]) << "block " << b;
            }
            const int modulo = ModuloArrecadacao(codigo);
            EXPECT_TRUE(BlocoArrecadacaoConfere(*blocos[b], modulo));
            EXPECT_FALSE(BlocoArrecadacaoConfere(troca(*blocos[b], 12), modulo));
        }
        EXPECT_DOUBLE_EQ(a.codigo.Valor, c.valorEsperado);
        EXPECT_EQ(a.codigo.DataVencimento, c.vencimento);
        EXPECT_TRUE(VencimentoValidoCodBarra(codigo, emissao));
        EXPECT_EQ(DecompoeArrecadacao(troca(codigo, 4), emissao).falha, FalhaArrecadacao::Digito);
    }
}

TEST(CodigoBarras, BillEdgeCases) {
    const double emissao = dia(10, 4, 2025);
    const std::string codigo = conta("826", "00000025990", "01472025041000012345678901234");
    // The due date against the emission date: earlier is not taken, equal is.
    EXPECT_EQ(VencimentoArrecadacao(codigo, emissao), emissao);
    EXPECT_EQ(VencimentoArrecadacao(codigo, emissao + 1), 0);
    EXPECT_FALSE(VencimentoValidoCodBarra(codigo, emissao + 1));
    // Segment 6 reads 24-31, any other segment 20-27.
    const std::string seis = conta("866", "00000100000", "12345678202505200001234567890");
    EXPECT_EQ(VencimentoArrecadacao(seis, 0), dia(20, 5, 2025));
    EXPECT_EQ(VencimentoArrecadacao("8" + std::string("5") + seis.substr(2), 0), 0);
    // No date there: 20251399 has no month 13.
    const std::string semData = conta("826", "00000025990", "01472025139900012345678901234");
    const Arrecadacao a = DecompoeArrecadacao(semData, 0);
    EXPECT_EQ(a.falha, FalhaArrecadacao::Nenhuma);
    EXPECT_EQ(a.codigo.DataVencimento, 0);
    EXPECT_FALSE(VencimentoValidoCodBarra(semData, 0));
    // A date needs the whole code.
    EXPECT_FALSE(VencimentoValidoCodBarra(codigo.substr(0, 43), 0));
    // Value: eleven digits of 12345 cents.
    EXPECT_DOUBLE_EQ(
        DecompoeArrecadacao(conta("836", "00000012345", "00622025042800098765432100017"), 0)
            .codigo.Valor,
        123.45);
    // Lengths: 45 refused by the count; 43 judged by its check digit.
    EXPECT_EQ(DecompoeArrecadacao(codigo + "1", 0).falha, FalhaArrecadacao::Tamanho);
    EXPECT_EQ(DecompoeArrecadacao(codigo.substr(0, 43), 0).falha, FalhaArrecadacao::Digito);
    const std::string curto = conta("826", "00000025990", "0147202504100001234567890123");
    ASSERT_EQ(curto.size(), 43u);
    EXPECT_EQ(DecompoeArrecadacao(curto, 0).falha, FalhaArrecadacao::Nenhuma);
    // A letter is refused, even where the digit routine, passing over it, would agree.
    {
        const std::string resto = "0062202504280009876543210001A";
        std::string semLetra = "838" + std::string("00000013470") + resto;
        semLetra.erase(semLetra.find('A'), 1);
        const std::string comLetra = "838" + digito(mod11(semLetra)) + "00000013470" + resto;
        ASSERT_EQ(comLetra.size(), 44u);
        EXPECT_EQ(CalculaDigitoModulo(comLetra.substr(0, 3) + comLetra.substr(4), 11),
                  comLetra[3] - '0');
        EXPECT_EQ(DecompoeArrecadacao(comLetra, 0).falha, FalhaArrecadacao::Digito);
        const std::string bloco = "12345678A01" + digito(mod11("1234567801"));
        EXPECT_EQ(CalculaDigitoModulo(bloco.substr(0, 11), 11), bloco[11] - '0');
        EXPECT_FALSE(BlocoArrecadacaoConfere(bloco, 11));
    }
    // Moduli by the third character; a first character other than 8 is decomposed the same.
    for (const char* cabeca : {"826", "827", "828", "829", "126"}) {
        SCOPED_TRACE(cabeca);
        const std::string c = conta(cabeca, "00000025990", "01472025041000012345678901234");
        EXPECT_EQ(ModuloArrecadacao(c), cabeca[2] <= '7' ? 10 : 11);
        EXPECT_EQ(DecompoeArrecadacao(c, 0).falha, FalhaArrecadacao::Nenhuma);
    }
}

// What a bill's code holds beyond its digits: a general check digit that is no digit (read as
// 0 it would agree), bytes a count of characters would skip, blocks of another length.
TEST(CodigoBarras, BillCodesHoldNothingButDigits) {
    const std::string codigo = conta("826", "00000025990", "01472025041000012345678901234");
    // The general check digit of these 43 digits is 0: any character read as 0 would agree.
    const std::string dvZero = "8160000000150020241231000000000000000000009";
    ASSERT_EQ(mod10(dvZero), 0);
    const auto comDigito = [&](char c) {
        std::string s = dvZero;
        s.insert(s.begin() + 3, c);
        return s;
    };
    ASSERT_EQ(DecompoeArrecadacao(comDigito('0'), 0).falha, FalhaArrecadacao::Nenhuma);
    const struct {
        const char* nome;
        std::string texto;
        FalhaArrecadacao falha;
    } casos[] = {
        {"a letter as the general check digit", comDigito('X'), FalhaArrecadacao::Digito},
        {"a symbol as the general check digit", comDigito('&'), FalhaArrecadacao::Digito},
        {"a blank as the general check digit", comDigito(' '), FalhaArrecadacao::Digito},
        {"two stray continuation bytes after 44 digits", codigo + "\x80\xBF",
         FalhaArrecadacao::Tamanho},
        {"a cut sequence after 44 digits", codigo + "\xC3", FalhaArrecadacao::Tamanho},
        {"an accented letter in 44 characters", codigo.substr(0, 43) + "\xC3\xA9",
         FalhaArrecadacao::Digito},
        {"a cut sequence at the end of 43 digits", codigo.substr(0, 43) + "\xC3",
         FalhaArrecadacao::Digito},
        {"a stray continuation byte inside", codigo.substr(0, 20) + "\x80" + codigo.substr(21),
         FalhaArrecadacao::Digito},
        {"a NUL byte inside", codigo.substr(0, 20) + std::string(1, '\0') + codigo.substr(21),
         FalhaArrecadacao::Digito},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(DecompoeArrecadacao(c.texto, 0).falha, c.falha);
    }
    // Slips the same: stray bytes after a whole code or line are counted, never skipped.
    const std::string slip = boleto("001", "9", "1000", "0000150075", "0000001234567000000012317");
    ASSERT_EQ(ChecaCodigoBarraBoleto(slip), FalhaBoleto::Nenhuma);
    EXPECT_EQ(ChecaCodigoBarraBoleto(slip + "\x80\x80"), FalhaBoleto::TamanhoCodigo);
    ASSERT_EQ(ChecaLinhaDigitavelBoleto(linhaDe(slip)), FalhaBoleto::Nenhuma);
    EXPECT_EQ(ChecaLinhaDigitavelBoleto(linhaDe(slip) + "\x80"), FalhaBoleto::TamanhoLinha);
    // A block is exactly its 11 digits and their check digit.
    const std::string b1 = bloco(codigo, 0);
    ASSERT_TRUE(BlocoArrecadacaoConfere(b1, 10));
    for (const std::string& b : {b1 + "0", b1 + "7", b1.substr(0, 11), b1.substr(0, 11) + "X",
                                 b1.substr(0, 11) + " ", b1 + "\x80", std::string()}) {
        SCOPED_TRACE(b);
        EXPECT_FALSE(BlocoArrecadacaoConfere(b, 10));
    }
}

TEST(CodigoBarras, CharactersCountedAsTheyReadBack) {
    const struct {
        const char* texto;
        int caracteres;
    } casos[] = {
        {"", 0},
        {"0123", 4},
        {"a\xC3\xA7\xC3\xA3o", 4},  // "ação"
        {"\xE2\x82\xAC", 1},        // the euro sign
        {"\xF0\x9F\x90\x84", 1},    // four bytes, one character
        {"\x80", 1},                // a stray continuation byte
        {"12\x80\xBF", 4},
        {"1\xC3", 2},  // a cut sequence
        {"\xE2\x82", 2},
        {"\xC0\xAF", 2},          // an overlong "/"
        {"\xED\xA0\x80", 3},      // a surrogate
        {"\xF4\x90\x80\x80", 4},  // past the last code point
        {"\xFF", 1},
    };
    for (const auto& c : casos) EXPECT_EQ(QuantidadeCaracteres(c.texto), c.caracteres) << c.texto;
}

// ---- the cut

class CorteTest : public ModalidadeTest {
protected:
    CorteTest() : linha(session.get(), "Q_Linha") {
        insere({.chave = 1});
        instrucao(1, 1, "30", 100);
        linha.sql().add("SELECT * FROM zempo_fin.titulo_pagar_modalidade");
        linha.setCachedUpdates(true);
        linha.setUpdateObject(&nada);
        linha.open();
        linha.edit();
        linha.fieldByName("NOSSO_NUMERO").setAsString("ANTES");
    }
    db::UpdateSql nada;
    db::Query linha;
};

TEST_F(CorteTest, TheCutAsATable) {
    const std::string codigo =
        boleto("001", "9", "1000", "0000150075", "0000001234567000000012317");
    struct Caso {
        const char* nome;
        std::vector<CampoLayoutBoleto> layout;
        std::vector<std::pair<const char*, const char*>> esperado;  // column, text
    };
    const std::vector<Caso> casos = {
        {"cents",
         {{"VALOR_DOCUMENTO", "VALOR", 10, 10}, {"FATOR_VENCIMENTO", "FATOR", 6, 4}},
         {{"VALOR_DOCUMENTO", "1500,75"}, {"FATOR_VENCIMENTO", "1000"}, {"NOSSO_NUMERO", "ANTES"}}},
        {"a column from two rows",
         {{"NOSSO_NUMERO", "NOSSO", 26, 5}, {"NOSSO_NUMERO", "NOSSO", 31, 4}},
         {{"NOSSO_NUMERO", "123456700"}}},
        {"a text column cleared before its pieces",
         {{"CAMPO_LIVRE", "LIVRE", 20, 25}, {"MOEDA", "MOEDA", 4, 1}, {"CODIGO_BANCO", "B", 1, 3}},
         {{"CAMPO_LIVRE", "0000001234567000000012317"}, {"MOEDA", "9"}, {"CODIGO_BANCO", "1"}}},
        // The second piece follows the first's value written "0.##": 1500,75 then "00".
        {"a floating-point column met twice",
         {{"VALOR_DOCUMENTO", "VALOR", 10, 10}, {"VALOR_DOCUMENTO", "VALOR", 20, 2}},
         {{"VALOR_DOCUMENTO", "1500,75"}}},
        {"a piece past the code's end is shorter",
         {{"CARTEIRA", "CARTEIRA", 43, 5}},
         {{"CARTEIRA", "17"}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        CortaCodigoBoleto(c.layout, 44, codigo, linha);
        for (const auto& [coluna, texto] : c.esperado)
            EXPECT_EQ(linha.fieldByName(coluna).asString(), texto) << coluna;
    }
    // Met twice with cents in the first value: 12,5 followed by "34" reads 12,534.
    CortaCodigoBoleto({{"VALOR_DOCUMENTO", "V", 1, 4}, {"VALOR_DOCUMENTO", "V", 5, 2}}, 6, "125034",
                      linha);
    EXPECT_DOUBLE_EQ(linha.fieldByName("VALOR_DOCUMENTO").asFloat(), 12.534);
}

TEST_F(CorteTest, RefusedCutsLeaveTheRowAsItWas) {
    const std::string codigo =
        boleto("001", "9", "1000", "0000150075", "0000001234567000000012317");
    linha.fieldByName("CAMPO_LIVRE").setAsString("LIVRE");
    const auto intacta = [&] {
        EXPECT_EQ(linha.fieldByName("NOSSO_NUMERO").asString(), "ANTES");
        EXPECT_EQ(linha.fieldByName("CAMPO_LIVRE").asString(), "LIVRE");
        EXPECT_TRUE(linha.fieldByName("VALOR_DOCUMENTO").isNull());
    };
    // Shorter than the layout reaches: both numbers told.
    try {
        CortaCodigoBoleto({{"NOSSO_NUMERO", "N", 26, 19}}, 44, codigo.substr(0, 43), linha);
        ADD_FAILURE() << "not refused";
    } catch (const CodigoCurtoBoleto& e) {
        EXPECT_EQ(e.posicaoMaxima, 44);
        EXPECT_EQ(e.tamanhoCodigo, 43);
    }
    intacta();
    // A column no layout may fill.
    try {
        CortaCodigoBoleto({{"NOSSO_NUMERO", "N", 26, 5}, {"VALOR", "V", 10, 10}}, 44, codigo,
                          linha);
        ADD_FAILURE() << "not refused";
    } catch (const CampoProibidoBoleto& e) {
        EXPECT_EQ(e.nomeCampo, "VALOR");
    }
    intacta();
    // A value that is no number fails after the clearing: the row is put back.
    EXPECT_THROW(CortaCodigoBoleto({{"CAMPO_LIVRE", "L", 20, 5}, {"VALOR_DOCUMENTO", "V", 1, 6}},
                                   44, "00A19" + codigo.substr(5), linha),
                 db::ConvertError);
    intacta();
    // No layout rows: nothing changes, whatever the code.
    CortaCodigoBoleto({}, 0, "1", linha);
    intacta();
    EXPECT_TRUE(CampoLayoutBoletoPermitido("nosso_numero"));
    EXPECT_FALSE(CampoLayoutBoletoPermitido("ID_TITULO_PAGAR_MODALIDADE"));
}

// The demo layouts of the four banks with a default type: a slip cut by its bar-code layout
// and its typed line cut by the typed-line layout fill the same columns with the same pieces.
TEST(LayoutsDemo, BarCodeAndTypedLineCutAlike) {
    test::isolateSettings();
    test::TestDatabase demo(true);
    auto s = demo.connect();
    const std::vector<const char*> colunas = {
        "CODIGO_BANCO",     "MOEDA",           "DIGITO_CODIGO_BARRA",
        "FATOR_VENCIMENTO", "VALOR_DOCUMENTO", "CAMPO_LIVRE",
        "NOSSO_NUMERO",     "CARTEIRA",        "CODIGO_EMPRESA_LOCAL"};
    const auto corta = [&](int tipoCodBar, int tipo, const std::string& codigo) {
        db::Query c(s.get(), "Q_Layout");
        c.sql().add(
            "SELECT C.*, MAX(C.posicao + C.tamanho - 1) OVER () posicao_maxima FROM "
            "zempo_fin.v_config_boleto C WHERE C.id_tipo_codbar = :t AND C.tipo = :tipo ORDER BY "
            "C.ordem");
        c.paramByName("t").setAsInteger(tipoCodBar);
        c.paramByName("tipo").setAsInteger(tipo);
        c.open();
        std::vector<CampoLayoutBoleto> layout;
        int maxima = 0;
        for (; !c.eof(); c.next()) {
            layout.push_back({c.fieldByName("NOME_CAMPO").asString(), "",
                              int(c.fieldByName("POSICAO").asInteger()),
                              int(c.fieldByName("TAMANHO").asInteger())});
            maxima = int(c.fieldByName("POSICAO_MAXIMA").asInteger());
        }
        EXPECT_FALSE(layout.empty()) << tipoCodBar << "/" << tipo;
        db::UpdateSql nada;
        db::Query linha(s.get(), "Q_Linha");
        linha.sql().add("SELECT * FROM zempo_fin.titulo_pagar_modalidade WHERE 1 = 0");
        linha.setCachedUpdates(true);
        linha.setUpdateObject(&nada);
        linha.open();
        linha.append();
        CortaCodigoBoleto(layout, maxima, codigo, linha);
        std::vector<std::string> v;
        for (const char* n : colunas)
            v.push_back(std::string(n) + "=" + linha.fieldByName(n).asString());
        return v;
    };
    for (const char* banco : {"001", "033", "237", "341"}) {
        SCOPED_TRACE(banco);
        const int tipoCodBar =
            int(s->selectValue("SELECT id_tipo_codbar FROM zempo_fin.tipo_codbar WHERE "
                               "codigo_barra_padrao = 1 AND codigo_banco = " +
                               std::to_string(std::stoi(banco)))
                    .asInteger());
        ASSERT_GT(tipoCodBar, 0);
        const std::string codigo =
            boleto(banco, "9", "1012", "0000098766", "1091234567800057123457000");
        const std::vector<std::string> porCodigo = corta(tipoCodBar, 0, codigo);
        EXPECT_EQ(corta(tipoCodBar, 1, linhaDe(codigo)), porCodigo);
        EXPECT_NE(std::find(porCodigo.begin(), porCodigo.end(), "VALOR_DOCUMENTO=987,66"),
                  porCodigo.end());
    }
}

}  // namespace
}  // namespace zempo::modalidade_test
