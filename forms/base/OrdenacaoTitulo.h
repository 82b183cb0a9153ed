#pragma once
// Re-sorting a query by a click on a grid column title: the query's SQL keeps its sort part at
// the end, after the marker line "/* Clausula ORDER BY */"; a click replaces that part by an
// ORDER BY on the clicked field and reopens the query.
#include <string>
#include <vector>

namespace zempo {

namespace db {
class Query;
}

// When the line "/* Clausula WHERE */" is appended before the new sort part.
enum class MarcadorWhere {
    SeAusenteNoTexto,     // only when no line holds the WHERE marker (list forms)
    SempreQueSemOrderBy,  // whenever no earlier ORDER BY marker was found (detail forms)
};

// Rewrites the SQL lines of a query to sort by one field: the last line holding
// "/* Clausula ORDER BY */" and every line after it are removed when that line is not the first
// (a marker on the first line counts as not found); then the WHERE marker is appended as `regra`
// says, and the lines "/* Clausula ORDER BY */" and "ORDER BY \"campo\"" (a double quote inside
// the name doubled), followed by a blank and `direcao` when that is not empty.
void ReescreveOrdenacao(std::vector<std::string>& linhas, const std::string& campo,
                        MarcadorWhere regra, const std::string& direcao = {});

// Title click on a query: shows the hourglass, rewrites the query's SQL with ReescreveOrdenacao
// and reopens it. A failed reopen leaves the query closed and the error goes on.
void CliqueTituloQuery(db::Query& query, const std::string& campo, MarcadorWhere regra,
                       const std::string& direcao = {});

}  // namespace zempo
