#pragma once
// The import tests' world on top of the weighing world: the scale supplier 500 (integration
// supplier 1) with its codes (genus B BOI, V VACA, N NOVILHA, T TOURO; destination N; carcass
// typification 1; quality 1; age A 12, B 24, C 36 and D 99 months), the male species TOURO (4)
// and a weight class for every species of company 1, and the layout of company 1: ";"-separated,
// every field in its own position (Sequência Abate 1 ... Animal Selecionado 11), none of them
// read until a test says so.
#include <ostream>
#include <string>
#include <vector>

#include "tests/weighing/rules/support/mundo.h"
#include "weighing/rules/ImportacaoPesagem.h"

namespace zempo::importacao_test {

using pesagem_test::Carcaca;

struct CampoLayout {
    const char* nome;
    int csv;
    int inicial;
    int final;
};
// The layout's field rows (id 1..11), in this order.
extern const CampoLayout kCampos[11];

// Lot 10 of company 1 slaughtered on the day hoje, as the weighing screen hands it over.
LoteImportacao loteDez(double hoje);

class Importacao : public pesagem_test::Mundo {
public:
    Importacao();
    // Reads these fields (by name); the others not.
    void le(const std::vector<std::string>& nomes);
    void formato(const char* f);
    void layout(const std::string& coluna, const db::Value& valor);
    // Lot 10 of company 1, as the weighing screen hands it over.
    LoteImportacao lote10() const;
    ImportacaoPesagem motor(const LoteImportacao& l);
    // Stages the text's lines for lot 10 (raises the first refusal).
    std::vector<CarcacaImportada> prepara(const std::string& texto);
    // Stages and writes the text for lot 10.
    void importa(const std::string& texto);
    // The weighings of a lot and its import flag, to see that a refusal wrote nothing.
    struct Estado {
        double carcacas, registros, importadas;
        bool operator==(const Estado&) const = default;
        friend void PrintTo(const Estado& e, std::ostream* os) {
            *os << "{carcacas " << e.carcacas << ", registros " << e.registros << ", importadas "
                << e.importadas << "}";
        }
    };
    Estado estado(double lote = 10);
    std::string arquivo(const std::string& nome) const;
};

}  // namespace zempo::importacao_test
