#pragma once
// The SQL rewrites of the search dialogs. A dialog's statement is the caller's complete SELECT
// wrapped as a sub-query, followed by the marker lines "/* Clausula WHERE */" and
// "/* Clausula ORDER BY */"; a search replaces what lies between the markers with one WHERE
// line over the chosen column, and a click on a column title replaces what follows the second
// marker with one ORDER BY line.
//
// The typed value never enters the statement's text: the WHERE line names the parameter
// kParametroPesquisa, and the caller binds the returned value to it as text.
#include <QString>
#include <string>
#include <string_view>

namespace zempo::db {
class SqlLines;
}

namespace zempo::pesquisa {

inline constexpr const char* kMarcadorWhere = "/* Clausula WHERE */";
inline constexpr const char* kMarcadorOrderBy = "/* Clausula ORDER BY */";
// The parameter the WHERE line compares with.
inline constexpr const char* kParametroPesquisa = "PESQUISA_VALOR";

enum class Operador {
    Contendo,
    Iniciado,
    Finalizado,
    Igual,
    Menor,
    MenorIgual,
    Maior,
    MaiorIgual,
    Diferente
};

// The case options: "&Maiúsculas" compares Upper(column) with the value in upper case,
// "Mi&núsculas" Lower(column) with the value in lower case, "&Idêntico" the column and the
// value as they are.
enum class Caixa { Maiusculas, Minusculas, Identico };

// The operator named as the dialogs list it ("Contendo", "Iniciado", "Finalizado", "=", "<",
// "<=", ">", ">=", "<>"); Contendo for any other text.
Operador operadorDe(const QString& texto);

// The text between two delimiters, any delimiter inside doubled: a quoted identifier with '"',
// an SQL text literal with '\''.
std::string entreDelimitadores(std::string_view texto, char delimitador);
// A column name as a quoted identifier: "Name", with any double quote inside doubled.
inline std::string nomeEntreAspas(std::string_view coluna) {
    return entreDelimitadores(coluna, '"');
}

// The WHERE line: "WHERE " + the column expression + " " + the predicate on :PESQUISA_VALOR.
std::string linhaWhere(std::string_view coluna, Operador op, Caixa caixa);
// The value to bind: the trimmed text in the case of the option, with the "%" of a LIKE.
QString valorPesquisa(const QString& texto, Operador op, Caixa caixa);

// Deletes the lines from the last line holding the WHERE marker up to the line before the last
// line holding the ORDER BY marker, and puts the WHERE marker and the WHERE line in their place
// (at the end when a marker is missing). Returns the value to bind to kParametroPesquisa.
QString aplicaWhere(db::SqlLines& sql, std::string_view coluna, Operador op, Caixa caixa,
                    const QString& texto);

// Deletes the last line holding the ORDER BY marker and every line after it, then appends the
// marker and "ORDER BY " + the quoted column.
void aplicaOrderBy(db::SqlLines& sql, std::string_view coluna);

}  // namespace zempo::pesquisa
