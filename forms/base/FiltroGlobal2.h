#pragma once
// The filter dialog of the list forms: criterion rows (connector, column, operator, one or two
// values) rewrite the WHERE part of the list query between its marker lines. Each value is a
// bound parameter typed by its column (text, date, number); the column must be one of the
// query's. The rebuilt statement is first tried with "1 = 0" added, and applied only when it
// opens.
//
// The caller may put rows into Q_Criterio before Filtro (the criteria kept from an earlier
// use) and read them back afterwards.
#include <memory>
#include <string>
#include <vector>

#include "platform/db/value.h"
#include "platform/ui/form.h"

namespace zempo::db {
class DataLink;
class DataSource;
class Query;
class UpdateSql;
}  // namespace zempo::db
namespace zempo::ui {
class DBComboBox;
class DBEdit;
class Label;
class Panel;
class ToolBar;
class ToolButton;
}  // namespace zempo::ui

namespace zempo {

class ControlGrid;

// The in-memory criterion rows of the filter dialog, and the copy a list keeps of them between
// two uses of the dialog: a query on "Data_base" that gives the text columns CONECTOR (2),
// CAMPO (30), OPERADOR (15), VALOR1 (40) and VALOR2 (40) and no row, with cached updates
// through the update object "Upd_Criterio", whose statements are comments, so that rows can be
// appended and edited without touching the database.
struct CriteriosFiltro {
    std::unique_ptr<db::UpdateSql> update;  // declared first: outlives its query
    std::unique_ptr<db::Query> query;
};
CriteriosFiltro CriaCriteriosFiltro(const std::string& nomeQuery);

class TF_FiltroGlobal2 : public ui::Form {
    Q_OBJECT
public:
    explicit TF_FiltroGlobal2(QWidget* parent = nullptr, const QString& name = "F_FiltroGlobal2");
    ~TF_FiltroGlobal2() override;

    // ---- components
    ui::ToolBar* ToolBar1;
    ui::ToolButton* B_OK;
    ui::ToolButton* B_Cancela;
    ui::Panel* Panel_Titulos;
    ControlGrid* DBCtrlGrid1;
    ui::DBComboBox* DBComboBox3;  // connector: "E", "OU"
    ui::DBComboBox* DBComboBox1;  // column
    ui::DBComboBox* DBComboBox2;  // operator
    ui::DBEdit* DBEdit1;          // first value
    ui::DBEdit* DBEdit2;          // second value (ENTRE)
    ui::Panel* DBNavigator1;
    ui::ToolButton* nbInsert;
    ui::ToolButton* nbDelete;
    db::Query* Q_Criterio;  // open from creation on; in-memory rows
    db::DataSource* DS_Criterio;
    db::UpdateSql* Upd_Criterio;
    db::Query* QryTeste;

    // ---- fields
    bool OK = false;                          // the last Filtro applied a new condition
    std::string CampoDefault;                 // the list query's first column
    std::vector<db::Value> ParametersValues;  // the list query's parameter values, by position

    // Shows the dialog; on OK rebuilds the query's condition from the rows and reopens it.
    void Filtro(db::Query& MTable);

    // ---- handlers
    void B_OKClick(QObject* Sender);
    void B_CancelaClick(QObject* Sender);
    void Q_CriterioNewRecord();
    void OperadorChange();

private:
    // Rebuilds and applies; false (after a message) when nothing was applied.
    bool aplica(db::Query& MTable);
    void ajustaValores();
    std::vector<std::string> m_nomesParametros;
    CriteriosFiltro m_criterios;
    std::unique_ptr<db::Query> m_teste;
    std::unique_ptr<db::DataSource> m_dsCriterio;
    std::unique_ptr<db::DataLink> m_ajuste;
};

}  // namespace zempo
