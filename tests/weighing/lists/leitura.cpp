/*
 * Turns the text of a printed list back into figures the tests can add up. LeLista makes one pass
 * over the lines with a single index: up to "TOTAL GERAL" it gathers weighings and the piece
 * count, after it the summaries. There the block and the table last opened are the state that
 * decides where a line of figures goes, so the order of the checks matters. The species found
 * become blocks, which blocoDe later matches with the short names printed beside the weighings.
 */
#include "tests/weighing/lists/leitura.h"

#include <algorithm>
#include <cctype>
#include <regex>
#include <sstream>
#include <utility>

#include "tests/support/impresso.h"

namespace zempo::romaneio_test {

namespace {

std::string aparado(const std::string& s) {
    const size_t i = s.find_first_not_of(' ');
    if (i == std::string::npos) return {};
    return s.substr(i, s.find_last_not_of(' ') - i + 1);
}

// Searching backwards from position 0 can match only at the start, so the rest of the line is not
// scanned.
bool comeca(const std::string& s, const char* prefixo) {
    return s.rfind(prefixo, 0) == 0;
}

bool temDigito(const std::string& s) {
    // The unsigned char matters: isdigit is undefined for the negative values that accented bytes
    // may have as plain char.
    return std::any_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); });
}

std::vector<std::string> palavras(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> out;
    for (std::string p; in >> p;) out.push_back(p);
    return out;
}

// Lines may end before the column asked for, where substr would throw; such a column reads as
// empty.
std::string trecho(const std::string& s, size_t inicio, size_t tamanho) {
    return inicio < s.size() ? s.substr(inicio, tamanho) : std::string();
}

}  // namespace

const BlocoLido* ListaLida::blocoDe(const std::string& especie) const {
    if (especie.size() < 2) return nullptr;
    const BlocoLido* achado = nullptr;
    for (const BlocoLido& b : especies)
        if (comeca(b.nome, especie.c_str())) {
            // The walk goes on after the first match, so a prefix shared by two blocks gives
            // nullptr rather than whichever came first.
            if (achado) return nullptr;
            achado = &b;
        }
    return achado;
}

ListaLida LeLista(const std::string& texto) {
    ListaLida lista;
    std::vector<std::string> linhas;
    {
        std::istringstream in(texto);
        for (std::string l; std::getline(in, l);) {
            // A carriage return left here would survive aparado, which strips blanks only, and
            // "TOTAL GERAL" would never compare equal.
            if (!l.empty() && l.back() == '\r') l.pop_back();
            linhas.push_back(l);
        }
    }
    // A weighing: "= <total>" and, on the lists that print it there, its species.
    const std::regex pesagem("=\\s+([0-9][0-9.,]*)(\\s+([A-Za-z]+))?");
    const std::regex pecas("Total Pecas:\\s*([0-9.,]+)\\s+([0-9.,]+)\\s+Kg");
    const std::regex animais("QUANT\\. DE ANIMAIS:\\s*([0-9.,]+)\\s+TOTAL:\\s*([0-9.,]+)");
    size_t i = 0;
    for (; i < linhas.size() && aparado(linhas[i]) != "TOTAL GERAL"; ++i) {
        const std::string& l = linhas[i];
        std::smatch m;
        if (std::regex_search(l, m, pecas)) {
            lista.pecas = test::numeroImpresso(m[1]);
            lista.pesoPecas = test::numeroImpresso(m[2]);
            continue;
        }
        // One line may hold several weighings side by side, so each match is taken; the third
        // group is empty when no letters follow the total.
        for (auto it = std::sregex_iterator(l.begin(), l.end(), pesagem);
             it != std::sregex_iterator(); ++it)
            lista.pesagens.push_back({(*it)[3].str(), test::numeroImpresso((*it)[1])});
    }
    // The summaries. A page break may fall anywhere, so blank lines end nothing: a heading
    // opens a table, a line without a figure names a block, the figures of a line belong to
    // the table open.
    BlocoLido* bloco = nullptr;
    std::vector<LinhaLida>* tabela = nullptr;
    bool tabelaDeEspecies = false;
    for (++i; i < linhas.size(); ++i) {
        const std::string& l = linhas[i];
        const std::string t = aparado(l);
        if (t.empty() || t.find_first_not_of('-') == std::string::npos || comeca(t, "TOTAL@:"))
            continue;
        std::smatch m;
        if (std::regex_search(l, m, animais)) {
            if (bloco) {
                bloco->animais = test::numeroImpresso(m[1]);
                bloco->total = test::numeroImpresso(m[2]);
            }
            tabela = nullptr;
            continue;
        }
        // Has to come before the test for lines without digits, which would take this heading for
        // a block name.
        if (comeca(t, "ESPECIE ") && t.find("CLASSIFICACAO") != std::string::npos) {
            tabela = &lista.tabelaEspecies;
            tabelaDeEspecies = true;
            continue;
        }
        if (comeca(t, "CLASSIFICACAO") || comeca(t, "TIPIFICACAO") || comeca(t, "QUALIDADE")) {
            tabela = nullptr;
            tabelaDeEspecies = false;
            if (!bloco) continue;
            const std::string titulo = palavras(t).front();
            // Indexing creates the table even if no row follows, and a heading met again in the
            // same block adds to the rows already there.
            tabela = &bloco->tabelas[titulo];
            if (titulo == "CLASSIFICACAO" && t.find("VALOR@") != std::string::npos)
                bloco->classificacaoComPrecos = true;
            continue;
        }
        if (!temDigito(t)) {
            tabela = nullptr;
            tabelaDeEspecies = false;
            BlocoLido novo;
            novo.nome = t;
            if (t == "RESUMO") {
                lista.resumo = std::move(novo);
                bloco = &*lista.resumo;
            } else {
                // Growing the vector can move the blocks, so bloco is taken again after each
                // insertion and tabela, which may point into one, was cleared above.
                lista.especies.push_back(std::move(novo));
                bloco = &lista.especies.back();
            }
            continue;
        }
        if (!tabela) continue;
        LinhaLida linha;
        // The quantity and weight columns touch, so full fields would run together if split at
        // blanks; they are cut by position, column 53 being index 52.
        if (tabelaDeEspecies) {
            // Species in 15 at 1, the quantity in 6 at 53, the weight in 10 at 59.
            linha = {aparado(trecho(l, 0, 15)), test::numeroImpresso(aparado(trecho(l, 52, 6))),
                     test::numeroImpresso(aparado(trecho(l, 58, 10)))};
        } else {
            // The description in 15 at 1; then the quantity and the weight.
            const std::vector<std::string> p = palavras(trecho(l, 15, std::string::npos));
            if (p.size() < 2) continue;
            linha = {aparado(trecho(l, 0, 15)), test::numeroImpresso(p[0]),
                     test::numeroImpresso(p[1])};
        }
        tabela->push_back(linha);
    }
    return lista;
}

}  // namespace zempo::romaneio_test
