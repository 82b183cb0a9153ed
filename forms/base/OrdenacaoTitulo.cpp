/*
 * Sorts a query by rewriting its SQL as a list of lines. CliqueTituloQuery copies the lines out,
 * lets ReescreveOrdenacao change the copy, then closes the query, assigns the new text and opens
 * it again.
 */
#include "forms/base/OrdenacaoTitulo.h"

#include "forms/base/PesquisaSql.h"
#include "platform/db/query.h"
#include "platform/ui/application.h"

namespace zempo {

using pesquisa::kMarcadorOrderBy;
using pesquisa::kMarcadorWhere;
using pesquisa::nomeEntreAspas;

void ReescreveOrdenacao(std::vector<std::string>& linhas, const std::string& campo,
                        MarcadorWhere regra, const std::string& direcao) {
    int marcador = -1;
    // Searched from the end, so an earlier marker, such as one inside an inner query, stays in
    // place.
    for (int i = static_cast<int>(linhas.size()) - 1; i >= 0; --i) {
        if (linhas[static_cast<size_t>(i)].find(kMarcadorOrderBy) != std::string::npos) {
            marcador = i;
            break;
        }
    }
    const bool achou = marcador > 0;
    if (achou) linhas.erase(linhas.begin() + marcador, linhas.end());

    bool acrescentaWhere = false;
    if (regra == MarcadorWhere::SempreQueSemOrderBy) {
        acrescentaWhere = !achou;
    } else {
        acrescentaWhere = true;
        // Looks only at what the cut above left: a WHERE marker that stood after the ORDER BY
        // marker is gone and is appended again.
        for (const std::string& l : linhas)
            if (l.find(kMarcadorWhere) != std::string::npos) acrescentaWhere = false;
    }
    if (acrescentaWhere) linhas.emplace_back(kMarcadorWhere);

    linhas.emplace_back(kMarcadorOrderBy);
    std::string ordem = "ORDER BY " + nomeEntreAspas(campo);
    if (!direcao.empty()) ordem += " " + direcao;
    linhas.push_back(std::move(ordem));
}

void CliqueTituloQuery(db::Query& query, const std::string& campo, MarcadorWhere regra,
                       const std::string& direcao) {
    ui::WaitCursor wait;
    std::vector<std::string> linhas = query.sql().lines();
    ReescreveOrdenacao(linhas, campo, regra, direcao);
    query.close();
    query.sql().assign(linhas);
    query.open();
}

}  // namespace zempo
