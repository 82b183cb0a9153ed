#pragma once
// A printed carcass-weighing list read back as a clerk adds it up: the weight of every weighing
// on the lines (with the species the line names, when it names one), the "Total Pecas" line,
// the species blocks (animals and total, the rows of their classification, typification and
// quality tables), the species table and the lot summary "RESUMO".
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace zempo::romaneio_test {

struct PesagemLida {
    std::string especie;  // as printed (a name or its first letters); empty when not printed
    double peso = 0;
};

struct LinhaLida {
    std::string descricao;  // the species table: the species
    double quantidade = 0;
    double peso = 0;
};

struct BlocoLido {
    std::string nome;
    double animais = 0;
    double total = 0;
    // By the first word of the table's heading: "CLASSIFICACAO", "TIPIFICACAO", "QUALIDADE".
    std::map<std::string, std::vector<LinhaLida>> tabelas;
    bool classificacaoComPrecos = false;  // the classification of the lot's priced classes only
};

struct ListaLida {
    std::vector<PesagemLida> pesagens;
    std::optional<double> pecas, pesoPecas;  // the "Total Pecas" line
    std::vector<BlocoLido> especies;
    std::optional<BlocoLido> resumo;
    std::vector<LinhaLida> tabelaEspecies;
    // The species block a printed species belongs to: the one whose name it is or begins;
    // nullptr when none or more than one.
    const BlocoLido* blocoDe(const std::string& especie) const;
};

ListaLida LeLista(const std::string& texto);

}  // namespace zempo::romaneio_test
