#pragma once
// A payable's row built by a test, as the list's query holds it for the rules: its fields by
// name (any case), whether it is being inserted or edited, and the session of the world. A
// field read before it was ever written is an error, as on a query without that column.
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "payables/rules/LinhaTituloPagar.h"
#include "platform/db/session.h"
#include "platform/db/value.h"

namespace zempo::titulos_test {

class LinhaTeste final : public LinhaTituloPagar {
public:
    explicit LinhaTeste(db::Session& s, Estado estado = Estado::Inserindo)
        : m_sessao(s), m_estado(estado) {}

    db::Session& sessao() const override { return m_sessao; }
    Estado estado() const override { return m_estado; }
    void poeEstado(Estado e) { m_estado = e; }

    db::Value valor(std::string_view campo) const override;
    // As a query's field: a number as the program writes it, a date as a date.
    std::string texto(std::string_view campo) const override;
    double numero(std::string_view campo) const override;
    double data(std::string_view campo) const override;
    void define(std::string_view campo, const db::Value& valor) override;
    void releu(const std::vector<std::pair<std::string, db::Value>>& valores) override;

    // Whether a field was written since the row was made or last read again.
    bool alterada() const { return m_alterada; }
    // The fields the row holds.
    bool tem(std::string_view campo) const;

private:
    db::Session& m_sessao;
    Estado m_estado;
    std::map<std::string, db::Value> m_campos;  // by upper-case name
    bool m_alterada = false;
};

}  // namespace zempo::titulos_test
