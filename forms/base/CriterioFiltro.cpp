#include "forms/base/CriterioFiltro.h"

#include <algorithm>
#include <charconv>
#include <set>

#include "forms/base/PesquisaSql.h"
#include "platform/db/datetime.h"
#include "platform/db/error.h"
#include "platform/db/tokenizer.h"

namespace zempo {

namespace {

// dd?mm?yyyy with one of the separators; blanks around allowed.
bool leData(std::string_view texto, std::string_view separadores, double& dias) {
    while (!texto.empty() && texto.front() == ' ') texto.remove_prefix(1);
    while (!texto.empty() && texto.back() == ' ') texto.remove_suffix(1);
    int partes[3] = {0, 0, 0};
    int digitos[3] = {0, 0, 0};
    int parte = 0;
    char separador = 0;
    for (char c : texto) {
        if (c >= '0' && c <= '9') {
            partes[parte] = partes[parte] * 10 + (c - '0');
            if (++digitos[parte] > 4) return false;
        } else if (separadores.find(c) != std::string_view::npos && parte < 2 &&
                   (separador == 0 || separador == c)) {
            separador = c;
            ++parte;
        } else {
            return false;
        }
    }
    if (parte != 2 || digitos[0] < 1 || digitos[0] > 2 || digitos[1] < 1 || digitos[1] > 2 ||
        digitos[2] != 4)
        return false;
    const int dia = partes[0], mes = partes[1], ano = partes[2];
    if (ano < 1 || mes < 1 || mes > 12 || dia < 1 || dia > db::daysInMonth(ano, mes)) return false;
    dias = db::toDayNumber(ano, mes, dia);
    return true;
}

bool mascaraDiaMesAno(std::string_view mascara) {
    std::string letras;
    for (char c : mascara)
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) letras += char(c & ~0x20);
    return letras == "DDMMYYYY";
}

// Parentheses a condition may nest: far more than anyone types, and within what the database
// engine reads once the condition sits inside the list's statement.
constexpr int kProfundidadeMaxima = 50;

const std::set<std::string> kPalavras = {"AND", "OR", "NOT", "LIKE", "IN", "BETWEEN", "IS", "NULL"};
const std::set<std::string> kOperadores = {"=", "<>", "<", ">", "<=", ">=", "(", ")", ","};

[[noreturn]] void recusa(const std::string& motivo) {
    throw CriterioInvalido(motivo);
}

}  // namespace

bool leDataDMA(std::string_view texto, double& dias) {
    return leData(texto, "/", dias);
}

std::string literalTexto(std::string_view texto) {
    return pesquisa::entreDelimitadores(texto, '\'');
}

CriterioConvertido converteCriterio(std::string_view criterio,
                                    const std::vector<std::string>& colunas,
                                    const std::vector<std::string>& nomesOcupados) {
    std::vector<db::Token> todos;
    try {
        todos = db::tokenize(criterio);
    } catch (const db::Error&) {
        recusa("Texto ou nome entre aspas sem fechamento no critério.");
    }
    for (const db::Token& t : todos)
        if (t.is(db::TokenKind::Comment)) recusa("Comentários não são permitidos no critério.");
    const std::vector<db::Token> t = db::significantTokens(todos);

    CriterioConvertido out;
    std::vector<std::string> pedacos;
    int proximo = 1;
    auto ocupado = [&](const std::string& nome) {
        for (const std::string& n : nomesOcupados)
            if (db::iequals(n, nome)) return true;
        return false;
    };
    auto parametro = [&](db::Value valor, db::DataType tipo) {
        std::string nome;
        do {
            nome = "FILTRO_" + std::to_string(proximo++);
        } while (ocupado(nome));
        out.parametros.push_back({nome, std::move(valor), tipo});
        pedacos.push_back(":" + nome);
    };
    auto numero = [&](std::string_view texto, bool negativo) {
        const bool inteiro = texto.find_first_of(".eE") == std::string_view::npos;
        if (inteiro) {
            long long v = 0;
            auto r = std::from_chars(texto.data(), texto.data() + texto.size(), v);
            if (r.ec == std::errc() && r.ptr == texto.data() + texto.size()) {
                parametro(db::Value(negativo ? -v : v), db::DataType::Integer);
                return;
            }
        }
        double v = 0;
        auto r = std::from_chars(texto.data(), texto.data() + texto.size(), v);
        if (r.ec != std::errc() || r.ptr != texto.data() + texto.size())
            recusa("Número inválido no critério: " + std::string(texto));
        parametro(db::Value(negativo ? -v : v), db::DataType::Float);
    };
    auto coluna = [&](const std::string& nome) -> const std::string* {
        for (const std::string& c : colunas)
            if (c == nome) return &c;
        return nullptr;
    };

    int profundidade = 0;
    bool valorAntes = false;  // the previous token ends a value (a column, a literal, ")")
    for (size_t i = 0; i < t.size() && !t[i].is(db::TokenKind::End); ++i) {
        const db::Token& k = t[i];
        const bool abreParenteses = i + 1 < t.size() && t[i + 1].isOp("(");
        switch (k.kind) {
            case db::TokenKind::Identifier: {
                const std::string palavra = db::toUpperAscii(k.text);
                if (kPalavras.count(palavra)) {
                    pedacos.push_back(palavra);
                    valorAntes = palavra == "NULL";
                    break;
                }
                if (palavra == "TO_DATE" && abreParenteses) {
                    // TO_DATE('dd/mm/yyyy'[, 'DD-MM-YYYY']): a date literal.
                    size_t j = i + 2;
                    if (j >= t.size() || !t[j].is(db::TokenKind::String))
                        recusa(
                            "Data inválida no critério: use TO_DATE('dd/mm/aaaa', 'DD-MM-YYYY').");
                    const std::string texto = db::unquote(t[j].text);
                    ++j;
                    if (j < t.size() && t[j].isOp(",")) {
                        if (j + 1 >= t.size() || !t[j + 1].is(db::TokenKind::String) ||
                            !mascaraDiaMesAno(db::unquote(t[j + 1].text)))
                            recusa("Formato de data não aceito no critério: use 'DD-MM-YYYY'.");
                        j += 2;
                    }
                    if (j >= t.size() || !t[j].isOp(")"))
                        recusa(
                            "Data inválida no critério: use TO_DATE('dd/mm/aaaa', 'DD-MM-YYYY').");
                    double dias = 0;
                    if (!leData(texto, "/-.", dias)) recusa("Data inválida no critério: " + texto);
                    parametro(db::Value::date(dias), db::DataType::Date);
                    i = j;
                    valorAntes = true;
                    break;
                }
                if (palavra == "SELECT") recusa("Subconsultas não são permitidas no critério.");
                if (abreParenteses)
                    recusa("Funções não são permitidas no critério: " + std::string(k.text) + ".");
                const std::string* c = coluna(palavra);
                if (!c) recusa("Campo desconhecido no critério: " + std::string(k.text) + ".");
                pedacos.push_back(pesquisa::nomeEntreAspas(*c));
                valorAntes = true;
                break;
            }
            case db::TokenKind::QuotedName: {
                const std::string nome = db::unquote(k.text);
                const std::string* c = coluna(nome);
                if (!c) recusa("Campo desconhecido no critério: " + std::string(k.text) + ".");
                if (abreParenteses)
                    recusa("Funções não são permitidas no critério: " + std::string(k.text) + ".");
                pedacos.push_back(pesquisa::nomeEntreAspas(*c));
                valorAntes = true;
                break;
            }
            case db::TokenKind::String:
                parametro(db::Value(db::unquote(k.text)), db::DataType::String);
                valorAntes = true;
                break;
            case db::TokenKind::Number:
                numero(k.text, false);
                valorAntes = true;
                break;
            case db::TokenKind::Operator: {
                const std::string op(k.text);
                if (op == "-" && !valorAntes && i + 1 < t.size() &&
                    t[i + 1].is(db::TokenKind::Number)) {
                    numero(t[i + 1].text, true);
                    ++i;
                    valorAntes = true;
                    break;
                }
                if (op == ";") recusa("Ponto e vírgula não é permitido no critério.");
                if (!kOperadores.count(op))
                    recusa("Operador não permitido no critério: " + op + ".");
                if (op == "(" && ++profundidade > kProfundidadeMaxima)
                    recusa("Parênteses aninhados demais no critério: no máximo " +
                           std::to_string(kProfundidadeMaxima) + " níveis.");
                if (op == ")" && --profundidade < 0)
                    recusa("Parênteses não balanceados no critério.");
                pedacos.push_back(op);
                valorAntes = op == ")";
                break;
            }
            case db::TokenKind::Parameter:
            case db::TokenKind::Colon:
                recusa("Parâmetros não são permitidos no critério.");
            default:
                recusa("Texto não permitido no critério: " + std::string(k.text) + ".");
        }
    }
    if (profundidade != 0) recusa("Parênteses não balanceados no critério.");

    for (size_t i = 0; i < pedacos.size(); ++i) {
        if (i) out.sql += ' ';
        out.sql += pedacos[i];
    }
    return out;
}

}  // namespace zempo
