/*
 * Reads a printed list back as text, adds up its weighing lines and compares the sums with the
 * totals printed on it. Each check walks the lines once and switches from weighings to summary
 * when it meets the summary's heading, so the heading has to come between the two. Sums gather in
 * Soma values, and confere compares them after the walk or, for the two-column list, also at each
 * section's end.
 */
#include "tests/weighing/slaughter_lists/somas.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <sstream>
#include <vector>

#include "tests/support/impresso.h"

namespace zempo::abate_test {

namespace {

double numero(const std::string& texto) {
    return test::numeroImpresso(texto);
}

// A trailing carriage return is dropped, so text with either kind of line end splits alike.
std::vector<std::string> linhasDe(const std::string& texto) {
    std::vector<std::string> linhas;
    std::istringstream in(texto);
    for (std::string l; std::getline(in, l);) {
        if (!l.empty() && l.back() == '\r') l.pop_back();
        linhas.push_back(l);
    }
    return linhas;
}

// Runs of blanks count as one separator. Callers pick words by index, so a species name of two
// words would shift every figure after it.
std::vector<std::string> palavras(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> out;
    for (std::string p; in >> p;) out.push_back(p);
    return out;
}

struct Soma {
    double cabecas = 0, bruto = 0, liquido = 0;
    void mais(double c, double b, double l) {
        cabecas += c;
        bruto += b;
        liquido += l;
    }
};

// Half of the last printed place: it absorbs binary rounding, yet a difference of 0,01 still
// fails.
constexpr double kCentavo = 0.005;

void confere(const Soma& lido, const Soma& esperado, const std::string& onde, bool liquido) {
    EXPECT_NEAR(lido.cabecas, esperado.cabecas, kCentavo) << onde << ": heads";
    EXPECT_NEAR(lido.bruto, esperado.bruto, kCentavo) << onde << ": weight";
    if (liquido) {
        EXPECT_NEAR(lido.liquido, esperado.liquido, kCentavo) << onde << ": net weight";
    }
}

}  // namespace

void ConfereSomasAbate(const std::string& texto, bool desconto) {
    // A line: sequence, species, the halves, the gross weight (then, with the discount, the
    // discounted halves and the net weight).
    const std::regex linha("^\\d{3} ");
    // A summary row: the species first, then the heads and the gross weight (with the
    // discount the loss and the net weight follow).
    const std::regex resumo(
        desconto ? "^(\\S+) .* (\\d{4}) (\\d+,\\d\\d)\\s+(\\d+,\\d\\d)\\s+(\\d+,\\d\\d)"
                 : "^(\\S+) .* (\\d{4}) (\\d+,\\d\\d)");
    std::map<std::string, Soma> linhas, resumos;
    Soma todasLinhas, todosResumos, total;
    bool noResumo = false, temTotal = false;
    for (const std::string& l : linhasDe(texto)) {
        if (l.find("RESUMO DO ROMANEIO") != std::string::npos) {
            noResumo = true;
            continue;
        }
        std::smatch m;
        if (!noResumo) {
            if (!std::regex_search(l, linha)) continue;
            const std::vector<std::string> p = palavras(l);
            ASSERT_GE(p.size(), desconto ? 8u : 5u) << l;
            const double bruto = numero(p[4]);
            const double liquido = desconto ? numero(p[7]) : bruto;
            // In "001 BOI 120,50 125,00 245,50" word 1 is the species and word 4 the gross weight.
            // With the discount, words 5 and 6 are the reduced halves and word 7 the net weight.
            linhas[p[1]].mais(1, bruto, liquido);
            todasLinhas.mais(1, bruto, liquido);
        } else if (std::regex_search(l, m, resumo)) {
            const double liquido = desconto ? numero(m[5]) : numero(m[3]);
            if (m[1] == "TOTAL:") {
                total.mais(numero(m[2]), numero(m[3]), liquido);
                temTotal = true;
                if (desconto) {
                    // Group 4 is the loss, so gross less loss has to give the printed net weight.
                    EXPECT_NEAR(numero(m[3]) - numero(m[4]), liquido, kCentavo) << l;
                }
            } else {
                resumos[m[1]].mais(numero(m[2]), numero(m[3]), liquido);
                todosResumos.mais(numero(m[2]), numero(m[3]), liquido);
            }
        } else if (l.find("TOTAL:") != std::string::npos) {
            // "TOTAL:" stands indented, after the blank species column.
            const std::vector<std::string> p = palavras(l);
            ASSERT_GE(p.size(), desconto ? 5u : 3u) << l;
            // Word 0 is "TOTAL:" itself, followed by heads, gross weight and, with the discount,
            // loss and net weight.
            total.mais(numero(p[1]), numero(p[2]), desconto ? numero(p[4]) : numero(p[2]));
            temTotal = true;
            if (desconto) {
                EXPECT_NEAR(numero(p[2]) - numero(p[3]), numero(p[4]), kCentavo) << l;
            }
        }
    }
    // With no weighing line read, zero sums could agree with zero totals and prove nothing. A
    // failed ASSERT leaves this function only, not the calling test.
    ASSERT_GT(todasLinhas.cabecas, 0) << texto;
    ASSERT_TRUE(temTotal) << texto;
    confere(total, todasLinhas, "TOTAL: against the lines", desconto);
    confere(todosResumos, todasLinhas, "the summary rows against the lines", desconto);
    // Looking up a species the summary lacks creates a zero entry, which then fails against its
    // lines. The size comparison afterwards therefore catches the opposite case, a species that
    // stands only in the summary.
    for (const auto& [especie, soma] : linhas)
        confere(resumos[especie], soma, especie + " in the summary", desconto);
    EXPECT_EQ(resumos.size(), linhas.size());
}

void ConfereSomasDuasColunas(const std::string& texto) {
    // A weighing: "<half> + <half> = <total>", two a line.
    const std::regex pesagem("(\\d+,\\d) \\+ (\\d+,\\d) = (\\d+,\\d)");
    // A summary row, its "TOTAIS:" and the "TOTAL GERAL:": heads, weight and mean last.
    const std::regex linhaResumo("^(.*\\S)\\s+(\\d{4})\\s+(\\d+,\\d)\\s+(\\d+,\\d)\\s*$");
    Soma pesagens, secao, secoes, geral;
    int totais = 0;
    bool noResumo = false, temGeral = false;
    for (const std::string& l : linhasDe(texto)) {
        if (l.find("RESUMO DE ") != std::string::npos) {
            noResumo = true;
            continue;
        }
        std::smatch m;
        if (!noResumo) {
            for (auto it = std::sregex_iterator(l.begin(), l.end(), pesagem);
                 it != std::sregex_iterator(); ++it) {
                const double a = numero((*it)[1]), b = numero((*it)[2]), t = numero((*it)[3]);
                EXPECT_NEAR(a + b, t, kCentavo) << l;
                // The printed total is what gets added, after the halves were checked against it.
                pesagens.mais(1, t, 0);
            }
            continue;
        }
        if (!std::regex_search(l, m, linhaResumo)) continue;
        const Soma lida{numero(m[2]), numero(m[3]), 0};
        if (m[1] == "TOTAIS:") {
            // Rows gathered since the previous "TOTAIS:" belong to this section; the reset below
            // starts the next one from zero.
            confere(lida, secao, "TOTAIS: against its rows", false);
            secoes.mais(lida.cabecas, lida.bruto, 0);
            secao = {};
            ++totais;
        } else if (m[1] == "TOTAL GERAL:") {
            geral = lida;
            temGeral = true;
        } else {
            secao.mais(lida.cabecas, lida.bruto, 0);
        }
    }
    ASSERT_GT(pesagens.cabecas, 0) << texto;
    ASSERT_TRUE(temGeral) << texto;
    EXPECT_GE(totais, 1);
    confere(geral, pesagens, "TOTAL GERAL: against the weighings", false);
    // Rows that no "TOTAIS:" line follows never reach `secoes`, so this comparison falls short and
    // reports them.
    confere(secoes, pesagens, "the sections against the weighings", false);
}

}  // namespace zempo::abate_test
