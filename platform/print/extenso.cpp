#include "platform/print/extenso.h"

#include <cmath>
#include <vector>

#include "platform/db/format.h"
#include "platform/print/printerror.h"

namespace zempo::print {

namespace {

const char* const kUnits[] = {"",       "um",        "dois",      "três",    "quatro",
                              "cinco",  "seis",      "sete",      "oito",    "nove",
                              "dez",    "onze",      "doze",      "treze",   "quatorze",
                              "quinze", "dezesseis", "dezessete", "dezoito", "dezenove"};
const char* const kTens[] = {"",          "",         "vinte",   "trinta",  "quarenta",
                             "cinquenta", "sessenta", "setenta", "oitenta", "noventa"};
const char* const kHundreds[] = {
    "",           "cento",      "duzentos",   "trezentos",  "quatrocentos",
    "quinhentos", "seiscentos", "setecentos", "oitocentos", "novecentos"};

// 1..999
std::string below1000(int n) {
    if (n == 100) return "cem";
    std::string out;
    int h = n / 100, rest = n % 100;
    if (h > 0) out = kHundreds[h];
    if (rest > 0) {
        if (!out.empty()) out += " e ";
        if (rest < 20) {
            out += kUnits[rest];
        } else {
            out += kTens[rest / 10];
            if (rest % 10) {
                out += " e ";
                out += kUnits[rest % 10];
            }
        }
    }
    return out;
}

struct Scale {
    const char* singular;
    const char* plural;
};
// Index 1 is the thousands: "mil" for one thousand too.
const Scale kScales[] = {{"", ""},
                         {"mil", "mil"},
                         {"milhão", "milhões"},
                         {"bilhão", "bilhões"},
                         {"trilhão", "trilhões"}};

constexpr long long kLimit = 1000000000000000LL;  // a quadrillion

}  // namespace

std::string numeroPorExtenso(long long n) {
    if (n < 0 || n >= kLimit) throw PrintError("Valor fora do limite para escrever por extenso");
    if (n == 0) return "zero";
    std::vector<int> groups;  // lowest first
    for (long long v = n; v > 0; v /= 1000) groups.push_back(static_cast<int>(v % 1000));
    int lastNonZero = 0;  // the lowest group that is not zero
    while (groups[static_cast<size_t>(lastNonZero)] == 0) ++lastNonZero;
    std::string out;
    for (int i = static_cast<int>(groups.size()) - 1; i >= 0; --i) {
        int g = groups[static_cast<size_t>(i)];
        if (g == 0) continue;
        std::string words;
        if (i == 1 && g == 1) {
            words = "mil";
        } else {
            words = below1000(g);
            if (i > 0) {
                words += ' ';
                words += g == 1 ? kScales[i].singular : kScales[i].plural;
            }
        }
        if (!out.empty()) {
            // The last group joins with "e" when it is below a hundred or whole hundreds.
            if (i == lastNonZero && (g < 100 || g % 100 == 0))
                out += " e ";
            else
                out += ", ";
        }
        out += words;
    }
    return out;
}

std::string Extenso::getExtenso(double valor) const {
    if (!std::isfinite(valor)) throw PrintError("Valor inválido para escrever por extenso");
    db::DisplaySettings plain;
    plain.decimalSeparator = '.';
    plain.thousandSeparator = ',';
    std::string text = db::formatFloat("0.00", std::fabs(valor), plain);
    size_t dot = text.find('.');
    std::string intPart = text.substr(0, dot);
    if (intPart.size() > 15) throw PrintError("Valor fora do limite para escrever por extenso");
    long long reais = std::stoll(intPart);
    int centavos = dot == std::string::npos ? 0 : std::stoi(text.substr(dot + 1, 2));
    if (reais >= kLimit) throw PrintError("Valor fora do limite para escrever por extenso");
    std::string out;
    if (reais == 0 && centavos == 0) return "zero " + moedaPlural;
    if (reais > 0) {
        out = numeroPorExtenso(reais);
        // Whole millions (and above) take "de": "dois milhões de reais".
        if (reais >= 1000000 && reais % 1000000 == 0) out += " de";
        out += ' ';
        out += reais == 1 ? moedaSingular : moedaPlural;
    }
    if (centavos > 0) {
        if (!out.empty()) out += " e ";
        out += numeroPorExtenso(centavos);
        out += ' ';
        out += centavos == 1 ? centavoSingular : centavoPlural;
    }
    if (valor < 0) out = "menos " + out;
    return out;
}

}  // namespace zempo::print
