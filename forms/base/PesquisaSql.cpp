/*
 * Rewrites the tail of a search statement held as lines and prepares the value bound to it. The
 * same Operador and Caixa shape both the WHERE line and the value, so the two must be made as a
 * pair, which aplicaWhere does in one call. aplicaOrderBy replaces the sort independently.
 */
#include "forms/base/PesquisaSql.h"

#include "platform/db/sqllines.h"

namespace zempo::pesquisa {

Operador operadorDe(const QString& texto) {
    const QString t = texto.trimmed();
    if (t == "Iniciado") return Operador::Iniciado;
    if (t == "Finalizado") return Operador::Finalizado;
    if (t == "=") return Operador::Igual;
    if (t == "<") return Operador::Menor;
    if (t == "<=") return Operador::MenorIgual;
    if (t == ">") return Operador::Maior;
    if (t == ">=") return Operador::MaiorIgual;
    if (t == "<>") return Operador::Diferente;
    return Operador::Contendo;
}

// With " as delimiter, a"b becomes "a""b"; an empty text gives just the two delimiters.
std::string entreDelimitadores(std::string_view texto, char delimitador) {
    std::string out(1, delimitador);
    for (char c : texto) {
        if (c == delimitador) out += delimitador;
        out += c;
    }
    out += delimitador;
    return out;
}

namespace {
const char* sinal(Operador op) {
    switch (op) {
        case Operador::Igual:
            return "=";
        case Operador::Menor:
            return "<";
        case Operador::MenorIgual:
            return "<=";
        case Operador::Maior:
            return ">";
        case Operador::MaiorIgual:
            return ">=";
        case Operador::Diferente:
            return "<>";
        // Contendo, Iniciado and Finalizado share LIKE; only where valorPesquisa puts the % tells
        // them apart.
        default:
            return "LIKE";
    }
}
}  // namespace

std::string linhaWhere(std::string_view coluna, Operador op, Caixa caixa) {
    std::string expr = nomeEntreAspas(coluna);
    if (caixa == Caixa::Maiusculas) expr = "Upper(" + expr + ")";
    if (caixa == Caixa::Minusculas) expr = "Lower(" + expr + ")";
    return "WHERE " + expr + " " + sinal(op) + " :" + kParametroPesquisa;
}

QString valorPesquisa(const QString& texto, Operador op, Caixa caixa) {
    QString v = texto.trimmed();
    if (caixa == Caixa::Maiusculas) v = v.toUpper();
    if (caixa == Caixa::Minusculas) v = v.toLower();
    // With ab typed and Maiusculas, Contendo gives %AB%, Iniciado AB% and Finalizado %AB.
    switch (op) {
        case Operador::Contendo:
            return "%" + v + "%";
        case Operador::Iniciado:
            return v + "%";
        case Operador::Finalizado:
            return "%" + v;
        default:
            return v;
    }
}

QString aplicaWhere(db::SqlLines& sql, std::string_view coluna, Operador op, Caixa caixa,
                    const QString& texto) {
    const int w = sql.lastIndexContaining(kMarcadorWhere);
    const int o = sql.lastIndexContaining(kMarcadorOrderBy);
    int inicio = w;
    if (w < 0) {
        inicio = o >= 0 ? o : sql.count();
    } else {
        const int fim = o > w ? o : sql.count();
        for (int i = fim - 1; i >= w; --i) sql.remove(i);
    }
    sql.insert(inicio, kMarcadorWhere);
    sql.insert(inicio + 1, linhaWhere(coluna, op, caixa));
    return valorPesquisa(texto, op, caixa);
}

void aplicaOrderBy(db::SqlLines& sql, std::string_view coluna) {
    const int o = sql.lastIndexContaining(kMarcadorOrderBy);
    // Without this cut, a second call would leave two ORDER BY lines in the statement.
    if (o >= 0) sql.removeFrom(o);
    sql.add(kMarcadorOrderBy);
    sql.add("ORDER BY " + nomeEntreAspas(coluna));
}

}  // namespace zempo::pesquisa
