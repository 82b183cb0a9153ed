// Checks per second of the payment codes through the module's routines: N generated bank-slip
// bar codes (ChecaCodigoBarraBoleto), typed lines (ChecaLinhaDigitavelBoleto, field and general
// check digits) and collection codes of bills (DecompoeArrecadacao: blocks, value, due date,
// check digits), each against a bare loop that checks the same digits held in arrays made
// beforehand; medians of several rounds. Codes are valid but for one in sixteen, whose check
// digit is changed.
//
//   barcode_bench [--codes 1000000] [--rounds 3]
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "bench/args.h"
#include "bench/support.h"
#include "payment_instructions/CodigoBarras.h"

using namespace zempo;

namespace {

using bench::median;
using bench::timeMs;
using Digitos = std::array<uint8_t, 48>;

// ---- the bare checks, on digits

// The slip's general check digit over 44 digits (position 5 skipped).
inline bool dvBoleto(const uint8_t* d) {
    // Weights run 2 to 9 from the right and start again at 2. The skipped digit uses up no weight:
    // index 5 gets 8 and index 3 gets 9.
    int soma = 0, peso = 2;
    for (int i = 43; i >= 0; --i) {
        if (i == 4) continue;
        soma += d[i] * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int r = soma % 11;
    // Remainders 0 and 1 would give 11 and 10, which are not single digits, so they become 1;
    // remainder 10 gives 1 either way. A remainder of 4 expects 7 in d[4].
    return (r == 0 || r == 1 || r == 10 ? 1 : 11 - r) == d[4];
}

// Weights 2 and 1 alternate from the right and the digits of each product are added. For 1, 8: 8 *
// 2 = 16 adds 7, 1 * 1 adds 1, the sum is 8 and the check digit 2. The outer % 10 turns 10 into 0
// when the sum is a multiple of ten.
inline int mod10(const uint8_t* d, int n) {
    int soma = 0, peso = 2;
    for (int i = n - 1; i >= 0; --i) {
        const int p = d[i] * peso;
        soma += p / 10 + p % 10;
        peso = peso == 2 ? 1 : 2;
    }
    return (10 - soma % 10) % 10;
}

// Uses the weights of dvBoleto but skips no digit, and remainders 0 and 1 give 0 here, not 1. For
// 1, 8: 8 * 2 + 1 * 3 = 19, remainder 8, check digit 3.
inline int mod11(const uint8_t* d, int n) {
    int soma = 0, peso = 2;
    for (int i = n - 1; i >= 0; --i) {
        soma += d[i] * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int r = soma % 11;
    return r <= 1 ? 0 : 11 - r;
}

// Typed line: the three field digits, then the general one over the converted code.
inline bool linhaNua(const uint8_t* l) {
    // The fields hold 9, 10 and 10 digits, each followed by its check digit at index 9, 20 and 31.
    if (mod10(l, 9) != l[9] || mod10(l + 10, 10) != l[20] || mod10(l + 21, 10) != l[31])
        return false;
    // Puts the 44 digits back in bar code order: the general digit moves from index 32 to 4, the
    // 14 digits after it follow, and the rest of the three fields, without their check digits,
    // fills 19 to 43. linhaDe does the reverse, so the two index maps must change together.
    uint8_t c[44];
    int n = 0;
    for (int i = 0; i < 4; ++i) c[n++] = l[i];
    c[n++] = l[32];
    for (int i = 33; i < 47; ++i) c[n++] = l[i];
    for (int i = 4; i < 9; ++i) c[n++] = l[i];
    for (int i = 10; i < 20; ++i) c[n++] = l[i];
    for (int i = 21; i < 31; ++i) c[n++] = l[i];
    return dvBoleto(c);
}

// Collection code: the general digit, then the four blocks' digits.
inline bool contaNua(const uint8_t* d, int blocos[4]) {
    const bool dez = d[2] == 6 || d[2] == 7;
    // The general digit at index 3 is left out of its own sum, which leaves 43 digits.
    uint8_t sem[43];
    for (int i = 0; i < 3; ++i) sem[i] = d[i];
    for (int i = 4; i < 44; ++i) sem[i - 1] = d[i];
    if ((dez ? mod10(sem, 43) : mod11(sem, 43)) != d[3]) return false;
    // The 44 digits split into four blocks of 11. The block digits are handed to the caller and do
    // not affect the result; blocos stays unset when the general digit is wrong.
    for (int b = 0; b < 4; ++b) blocos[b] = dez ? mod10(d + 11 * b, 11) : mod11(d + 11 * b, 11);
    return true;
}

// ---- generated codes

std::string texto(const Digitos& d, int n) {
    std::string s(size_t(n), '0');
    for (int i = 0; i < n; ++i) s[size_t(i)] = char('0' + d[size_t(i)]);
    return s;
}

Digitos boleto(std::mt19937& rng) {
    Digitos d{};
    std::uniform_int_distribution<int> dig(0, 9);
    for (int i = 0; i < 44; ++i) d[size_t(i)] = uint8_t(dig(rng));
    // Fixed before the sum below, which includes this digit.
    d[3] = 9;
    // Same weights and remainder rule as dvBoleto. If they drift apart, the generated slips stop
    // being valid for the bare loop.
    int soma = 0, peso = 2;
    for (int i = 43; i >= 0; --i) {
        if (i == 4) continue;
        soma += d[size_t(i)] * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int r = soma % 11;
    d[4] = uint8_t(r == 0 || r == 1 || r == 10 ? 1 : 11 - r);
    return d;
}

// Each field's check digit is computed after its digits are in place, and n is then set past it:
// to 10, 21 and 33. The general digit is copied from the slip, as the conversion leaves the 44
// digits unchanged.
Digitos linhaDe(const Digitos& c) {
    Digitos l{};
    int n = 0;
    for (int i = 0; i < 4; ++i) l[size_t(n++)] = c[size_t(i)];
    for (int i = 19; i < 24; ++i) l[size_t(n++)] = c[size_t(i)];
    l[9] = uint8_t(mod10(l.data(), 9));
    n = 10;
    for (int i = 24; i < 34; ++i) l[size_t(n++)] = c[size_t(i)];
    l[20] = uint8_t(mod10(l.data() + 10, 10));
    n = 21;
    for (int i = 34; i < 44; ++i) l[size_t(n++)] = c[size_t(i)];
    l[31] = uint8_t(mod10(l.data() + 21, 10));
    l[32] = c[4];
    n = 33;
    for (int i = 5; i < 19; ++i) l[size_t(n++)] = c[size_t(i)];
    return l;
}

Digitos conta(std::mt19937& rng) {
    Digitos d{};
    std::uniform_int_distribution<int> dig(0, 9);
    for (int i = 0; i < 44; ++i) d[size_t(i)] = uint8_t(dig(rng));
    d[0] = 8;
    // Of the ten equally likely draws, three give 6, three give 7, two give 8 and two give 9.
    d[2] = uint8_t(6 + dig(rng) % 4);  // 6, 7: modulus 10; 8, 9: modulus 11
    // A due date in 2025 at the start of the free field (position 20, 24 for segment 6).
    const int inicio = d[1] == 6 ? 23 : 19;
    // Months 1 to 10 and days 10 to 19 make a real date whatever is drawn. Draws of 3 and 5 give
    // 20250415.
    const int mes = 1 + dig(rng), dia = 10 + dig(rng);
    const int data[8] = {2, 0, 2, 5, mes / 10, mes % 10, dia / 10, dia % 10};
    for (int i = 0; i < 8; ++i) d[size_t(inicio + i)] = uint8_t(data[i]);
    uint8_t sem[43];
    for (int i = 0; i < 3; ++i) sem[i] = d[size_t(i)];
    for (int i = 4; i < 44; ++i) sem[i - 1] = d[size_t(i)];
    // Comes last because the sum covers the date digits written above. d[2] is 6 to 9 here, so the
    // test picks the same modulus as contaNua.
    d[3] = uint8_t(d[2] <= 7 ? mod10(sem, 43) : mod11(sem, 43));
    return d;
}

// The two times are medians for checking all codes once; aceitos is the count from a single round,
// not a total over the rounds.
struct Medida {
    double rotinaMs;
    double nuaMs;
    long aceitos;
};

template <class Gera, class Rotina, class Nua>
Medida mede(int n, int rodadas, int posDigito, int tamanho, Gera gera, Rotina rotina, Nua nua) {
    // The fixed seed makes the slips and the typed lines come from the same sequence of generated
    // bar codes.
    std::mt19937 rng(20250410);
    std::vector<Digitos> digitos(static_cast<size_t>(n));
    std::vector<std::string> textos(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        Digitos d = gera(rng);
        // With 1000000 codes this spoils 62500, so 937500 should be accepted. A digit of 9 wraps
        // to 0. The text is made afterwards, so both forms carry the change.
        if (i % 16 == 15) d[size_t(posDigito)] = uint8_t((d[size_t(posDigito)] + 1) % 10);
        digitos[size_t(i)] = d;
        textos[size_t(i)] = texto(d, tamanho);
    }
    std::vector<double> tr, tn;
    long aceitosRotina = 0, aceitosNua = 0;
    for (int r = 0; r < rodadas; ++r) {
        long a = 0;
        tr.push_back(timeMs([&] {
            for (const std::string& t : textos) a += rotina(t);
        }));
        aceitosRotina = a;
        long b = 0;
        tn.push_back(timeMs([&] {
            for (const Digitos& d : digitos) b += nua(d.data());
        }));
        aceitosNua = b;
    }
    // Times are comparable only if both sides reach the same verdicts, so differing counts end the
    // run before any figure of this kind is printed.
    if (aceitosRotina != aceitosNua) {
        std::fprintf(stderr, "the routine accepted %ld codes, the bare loop %ld\n", aceitosRotina,
                     aceitosNua);
        std::exit(1);
    }
    return {median(tr), median(tn), aceitosRotina};
}

void imprime(const char* nome, int n, const Medida& m) {
    std::printf("%s accepted: %ld of %d\n", nome, m.aceitos, n);
    // Milliseconds become seconds first: 1000000 codes in 250 ms are 4000000 checks/s.
    std::printf("%s checked: %.0f checks/s\n", nome, n / (m.rotinaMs / 1000));
    std::printf("%s bare loop: %.0f checks/s\n", nome, n / (m.nuaMs / 1000));
    std::printf("ratio %s: %.2f\n", nome, m.rotinaMs / m.nuaMs);
}

}  // namespace

int main(int argc, char** argv) {
    bench::Args args(argc, argv);
    const int n = args.number("codes", 1000000, "codes of each kind checked per round");
    const int rodadas = args.number("rounds", 3, "rounds");
    args.done();
    const double emissao = 45658;  // 01/01/2025
    imprime("slips", n,
            mede(
                n, rodadas, 4, 44, boleto,
                [](const std::string& t) {
                    return ChecaCodigoBarraBoleto(t) == FalhaBoleto::Nenhuma ? 1 : 0;
                },
                [](const uint8_t* d) { return dvBoleto(d) ? 1 : 0; }));
    imprime("typed lines", n,
            mede(
                n, rodadas, 20, 47, [](std::mt19937& rng) { return linhaDe(boleto(rng)); },
                [](const std::string& t) {
                    return ChecaLinhaDigitavelBoleto(t) == FalhaBoleto::Nenhuma ? 1 : 0;
                },
                [](const uint8_t* d) { return linhaNua(d) ? 1 : 0; }));
    imprime("bills", n,
            mede(
                n, rodadas, 3, 44, conta,
                [&](const std::string& t) {
                    const Arrecadacao a = DecompoeArrecadacao(t, emissao);
                    // A bill counts only if its due date and the fourth typed block came out as
                    // well. That is why conta places a date in each code.
                    return a.falha == FalhaArrecadacao::Nenhuma && a.codigo.DataVencimento > 0 &&
                                   !a.codigo.linhaDigitavelBloco4.empty()
                               ? 1
                               : 0;
                },
                [](const uint8_t* d) {
                    int blocos[4];
                    // The order matters: blocos is filled only when contaNua returns true, and &&
                    // keeps it from being read otherwise.
                    return contaNua(d, blocos) && blocos[3] >= 0 ? 1 : 0;
                }));
    return 0;
}
