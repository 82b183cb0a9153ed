/*
 * Holds a payable's row in memory as a map of values, so that the rules can run on it without an
 * open query. Values are read through valor, which throws on a name not held; define writes one
 * and raises the changed mark, while releu writes many and clears it.
 */
#include "tests/payables/rules/support/linha.h"

#include <stdexcept>

#include "platform/db/format.h"

namespace zempo::titulos_test {

namespace {
std::string nome(std::string_view campo) {
    std::string n(campo);
    for (char& c : n)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return n;
}
}  // namespace

db::Value LinhaTeste::valor(std::string_view campo) const {
    const auto i = m_campos.find(nome(campo));
    if (i == m_campos.end())
        throw std::out_of_range("a linha de teste não tem o campo " + std::string(campo));
    return i->second;
}

std::string LinhaTeste::texto(std::string_view campo) const {
    const db::Value v = valor(campo);
    // Both cases read the same asFloat, so the kind alone decides whether the number is written as
    // a number or as a day.
    switch (v.kind()) {
        case db::Value::Kind::Float:
            return db::floatToStr(v.asFloat());
        case db::Value::Kind::Date:
            return db::dateToStr(v.asFloat());
        default:
            return v.asString();
    }
}

double LinhaTeste::numero(std::string_view campo) const {
    return valor(campo).asFloat();
}

double LinhaTeste::data(std::string_view campo) const {
    return valor(campo).asFloat();
}

void LinhaTeste::define(std::string_view campo, const db::Value& v) {
    m_campos[nome(campo)] = v;
    m_alterada = true;
}

void LinhaTeste::releu(const std::vector<std::pair<std::string, db::Value>>& valores) {
    // Merges into the row: fields missing from valores keep what they held.
    for (const auto& [campo, v] : valores) m_campos[nome(campo)] = v;
    m_alterada = false;
}

bool LinhaTeste::tem(std::string_view campo) const {
    return m_campos.count(nome(campo)) > 0;
}

}  // namespace zempo::titulos_test
