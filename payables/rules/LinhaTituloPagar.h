#pragma once
// The payable's row as its rules read and write it: the fields of ZEMPO_FIN.TITULO_PAGAR under
// the names of the list's query Q_TituloPagar (with the names it joins, RAZAO_SOCIAL_FORNECEDOR,
// DESC_TIPO_DESCONTO, ...), whether the row is being inserted or edited, and the session it
// belongs to. A screen hands in its query's current row through LinhaConsultaTituloPagar; a
// caller without a query (a test) builds the row it needs.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/db/value.h"

namespace zempo::db {
class Query;
class Session;
}  // namespace zempo::db

namespace zempo {

class LinhaTituloPagar {
public:
    enum class Estado { Lida, Inserindo, Editando };

    virtual ~LinhaTituloPagar() = default;

    // The session the rules read and write on.
    virtual db::Session& sessao() const = 0;
    virtual Estado estado() const = 0;

    // A field, by its name (any case); a field the row does not have is an error. As a query's
    // field reads it: its value, its text, its number (Null: 0) and its date as a day number
    // (Null: 0).
    virtual db::Value valor(std::string_view campo) const = 0;
    virtual std::string texto(std::string_view campo) const = 0;
    virtual double numero(std::string_view campo) const = 0;
    virtual double data(std::string_view campo) const = 0;

    // Writes a field, as the user's change of the row.
    virtual void define(std::string_view campo, const db::Value& valor) = 0;
    // Takes values read again from the database as the row's values as read: no change of the
    // user's, and the values an edit compares with.
    virtual void releu(const std::vector<std::pair<std::string, db::Value>>& valores) = 0;
};

// The current row of a query with the list's fields (Q_TituloPagar, the detail's MainTable). A
// query reached as const gives a row that is only read: writing it is an error.
class LinhaConsultaTituloPagar final : public LinhaTituloPagar {
public:
    explicit LinhaConsultaTituloPagar(db::Query& q);
    explicit LinhaConsultaTituloPagar(const db::Query& q);

    db::Session& sessao() const override;
    Estado estado() const override;
    db::Value valor(std::string_view campo) const override;
    std::string texto(std::string_view campo) const override;
    double numero(std::string_view campo) const override;
    double data(std::string_view campo) const override;
    void define(std::string_view campo, const db::Value& valor) override;
    void releu(const std::vector<std::pair<std::string, db::Value>>& valores) override;

private:
    db::Query& escrita() const;

    const db::Query& m_consulta;
    db::Query* m_escrita = nullptr;
};

}  // namespace zempo
