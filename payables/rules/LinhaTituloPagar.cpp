#include "payables/rules/LinhaTituloPagar.h"

#include <stdexcept>

#include "data/core/Banco.h"
#include "platform/db/query.h"

namespace zempo {

LinhaConsultaTituloPagar::LinhaConsultaTituloPagar(db::Query& q) : m_consulta(q), m_escrita(&q) {}

LinhaConsultaTituloPagar::LinhaConsultaTituloPagar(const db::Query& q) : m_consulta(q) {}

db::Session& LinhaConsultaTituloPagar::sessao() const {
    return ConexaoDe(m_consulta);
}

LinhaTituloPagar::Estado LinhaConsultaTituloPagar::estado() const {
    switch (m_consulta.state()) {
        case db::DataSetState::Insert:
            return Estado::Inserindo;
        case db::DataSetState::Edit:
            return Estado::Editando;
        default:
            return Estado::Lida;
    }
}

db::Value LinhaConsultaTituloPagar::valor(std::string_view campo) const {
    return m_consulta.fieldByName(campo).value();
}

std::string LinhaConsultaTituloPagar::texto(std::string_view campo) const {
    return m_consulta.fieldByName(campo).asString();
}

double LinhaConsultaTituloPagar::numero(std::string_view campo) const {
    return m_consulta.fieldByName(campo).asFloat();
}

double LinhaConsultaTituloPagar::data(std::string_view campo) const {
    return m_consulta.fieldByName(campo).asDateTime();
}

void LinhaConsultaTituloPagar::define(std::string_view campo, const db::Value& valor) {
    escrita().fieldByName(campo).setValue(valor);
}

void LinhaConsultaTituloPagar::releu(
    const std::vector<std::pair<std::string, db::Value>>& valores) {
    escrita().refreshFields(valores);
}

db::Query& LinhaConsultaTituloPagar::escrita() const {
    if (!m_escrita)
        throw std::logic_error("A linha do título de " + m_consulta.name() +
                               " é somente de leitura.");
    return *m_escrita;
}

}  // namespace zempo
