#pragma once
// The free condition of the filter dialog TF_FiltroGlobal, checked and turned into SQL with
// bound values. A condition may hold only:
//   - the list's columns, quoted ("NOME") or unquoted (NOME, read in upper case);
//   - the operators =, <>, <, >, <=, >=, LIKE, IN, BETWEEN, IS [NOT] NULL, the connectors
//     AND, OR, NOT, parentheses (nested at most 50 deep) and commas (of IN lists);
//   - literals: texts in single quotes, numbers (with an optional leading minus), NULL, and
//     dates written TO_DATE('dd/mm/yyyy'[, 'DD-MM-YYYY']).
// Each literal becomes a bound parameter; anything else (functions, sub-queries, comments,
// semicolons, parameters, other operators, unknown names) is refused with CriterioInvalido,
// whose text says what was refused.
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/value.h"

namespace zempo {

class CriterioInvalido : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ParametroFiltro {
    std::string nome;  // without the colon
    db::Value valor;
    db::DataType tipo = db::DataType::Unknown;
};

struct CriterioConvertido {
    std::string sql;  // the condition with ":name" in place of each literal
    std::vector<ParametroFiltro> parametros;
};

// nomesOcupados: parameter names already in use (compared without regard to case); the
// literals get "FILTRO_1", "FILTRO_2", ... skipping those.
CriterioConvertido converteCriterio(std::string_view criterio,
                                    const std::vector<std::string>& colunas,
                                    const std::vector<std::string>& nomesOcupados = {});

// A date typed as day/month/year with a four-digit year ("05/03/2024"); false otherwise.
bool leDataDMA(std::string_view texto, double& dias);

// A text between single quotes with every quote inside doubled.
std::string literalTexto(std::string_view texto);

}  // namespace zempo
