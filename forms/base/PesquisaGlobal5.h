#pragma once
// The search dialog most screens use for their lookups: the caller's complete SELECT in a grid,
// narrowed by a column, an operator and a text, re-sorted by a click on a column title; a
// search that finds exactly one row accepts it at once. A column named ROWID is hidden.
#include <string>

#include "forms/base/PesquisaBase.h"

namespace zempo {

class TF_PesquisaGlobal5 : public TF_PesquisaGlobalBase {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5(QWidget* parent = nullptr,
                                const QString& name = "F_PesquisaGlobal5");

    ui::ToolButton* B_Localiza;  // "&Localizar", disabled while the search text is empty

    // SQL: a complete SELECT. ResultField, DefaultField, DefaultOperator: 1-based positions
    // of the column returned, the column and the operator preselected ("Iniciado",
    // "Finalizado", "Contendo", "=", "<", "<=", ">", ">=", "<>"). Style: pgSingle (grid only)
    // or pgWordSearch (search panel). OrderField: a column to sort by at first (may be
    // empty). Parametros: values for the parameters the SELECT names, bound by name.
    // Returns the result column of the accepted row, or Null when the user cancels.
    db::Value Open(const std::string& SQL, int ResultField, int DefaultField, int DefaultOperator,
                   int Style, const std::string& OrderField = {}, const db::Binds& Parametros = {});

    // B_LocalizaClick: rebuilds the WHERE part and reopens; one row found is accepted, two or
    // more leave the first current.
    void Pesquisa(QObject* Sender) override;
    void B_LocalizaClick(QObject* Sender) { Pesquisa(Sender); }

protected:
    // Also enables the search button by the search text.
    void mostraBotaoPesquisa(bool mostra) override;
};

// The instance created at load and freed by LibExit; nullptr outside that time.
extern TF_PesquisaGlobal5* F_PesquisaGlobal5;

}  // namespace zempo
