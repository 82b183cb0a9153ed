#pragma once
// The base of the consultation screens: "&Localizar", "&Detalhes", "&Imprime", "&Gráfico" and
// the inherited "&Sair" on the tool bar, and the title-click sorting of a data-bound grid.
#include "forms/base/Form5.h"

namespace zempo::ui {
class GridColumn;
}

namespace zempo {

class TF_Consult_Form5 : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_Consult_Form5(QWidget* parent = nullptr, const QString& name = "F_Consult_Form5");

    ui::ToolButton* B_Localiza;
    ui::ToolButton* B_Detalhes;
    ui::ToolButton* B_Imprime;
    ui::ToolButton* B_Grafico;

    // Clears the active control (its exit runs); heirs then run their search.
    virtual void B_LocalizaClick(QObject* sender);
    // Sorts the column's grid by its field: the SQL from the last "/* Clausula ORDER BY */"
    // line on is replaced (a marker on the first line is kept), "/* Clausula WHERE */" is
    // appended when no such line was found, then "/* Clausula ORDER BY */" and "ORDER BY
    // "field"", and the query reopens. Nothing happens when the grid shows no query.
    void CliqueTitulo(ui::GridColumn& column);
};

}  // namespace zempo
