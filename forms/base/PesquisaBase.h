#pragma once
// What the search dialogs TF_PesquisaGlobal2, TF_PesquisaGlobal5 and TF_PesquisaGlobal5Report
// share: the white tool bar with "&OK" and "&Cancela", the search panel (the text, the column,
// the operator and the case options), the read-only grid over the dialog's query, the pop-up
// menu with the search command (F3), "OK" (Enter) and "Cancela" (Esc), and the menu of the
// search text whose Enter runs the search and then focuses the grid.
//
// The statement is rebuilt between its marker lines (see PesquisaSql.h); the typed value and
// the caller's extra values are bound parameters, never part of the text.
#include <QStringList>
#include <memory>
#include <string>
#include <vector>

#include "platform/db/session.h"
#include "platform/db/value.h"
#include "platform/ui/form.h"

namespace zempo::db {
class DataSource;
class Query;
class SqlLines;
}  // namespace zempo::db

namespace zempo::ui {
class ComboBox;
class DataGrid;
class Edit;
class MenuItem;
class Panel;
class PopupMenu;
class RadioButton;
class ToolBar;
class ToolButton;
}  // namespace zempo::ui

namespace zempo {

// The style argument of the dialogs' Open.
enum pgStyle { pgSingle = 0, pgWordSearch = 1 };

class TF_PesquisaGlobalBase : public ui::Form {
    Q_OBJECT
public:
    ~TF_PesquisaGlobalBase() override;

    // ---- components
    ui::Panel* Panel_ToolBar;
    ui::ToolBar* ToolBar1;
    ui::ToolButton* B_OK;
    ui::ToolButton* B_Cancela;
    ui::ToolButton* B_Tabela;  // hidden, without function
    ui::Panel* Panel1;         // the search panel
    ui::Edit* Word_Search;
    ui::ComboBox* ComboBox1;  // the column
    ui::ComboBox* ComboBox2;  // the operator
    ui::RadioButton* RadioMaiuscula;
    ui::RadioButton* RadioMinuscula;
    ui::RadioButton* RadioIdentico;
    ui::DataGrid* DBGrid1;
    ui::PopupMenu* PopupMenu1;
    ui::MenuItem* Pesquisar1;   // the search command (F3)
    ui::MenuItem* OK1;          // Enter
    ui::MenuItem* Cancela1;     // Esc
    ui::PopupMenu* PopupMenu2;  // the menu of the search text (or of the search panel)
    ui::MenuItem* Localizar1;   // Enter: search, then focus the grid
    db::Query* Query;           // on the alias "Data_Base"
    db::DataSource* DataSource1;

    // 1 while the search panel is offered (pgWordSearch), 0 otherwise.
    int Tag = 0;

    // ---- handlers
    virtual void B_OKClick(QObject* Sender);
    virtual void B_CancelaClick(QObject* Sender);
    // The search (B_Localiza of TF_PesquisaGlobal5, B_Pesquisa of TF_PesquisaGlobal2).
    virtual void Pesquisa(QObject* Sender) = 0;
    // Rewrites the ORDER BY part for the column's field and reopens.
    virtual void DBGrid1TitleClick(const QString& fieldName);
    virtual void FormShow(QObject* Sender);

protected:
    TF_PesquisaGlobalBase(QWidget* parent, const QString& name, const QStringList& operadores,
                          bool gridDaBiblioteca);

    // Closes the query and gives it the lines, binding the caller's values.
    void preparaConsulta(const std::vector<std::string>& linhas, const db::Binds& parametros);
    // Shows or hides the search panel by the style, fills the column list from the open query
    // (preselecting DefaultField, dropping ROWID when asked) and preselects DefaultOperator.
    void preparaPainel(int Style, int DefaultField, int DefaultOperator, bool semRowid,
                       const QStringList& semColunas = {});
    // Runs the modal dialog; the value of column ResultField (1-based) of the current row on
    // OK, Null on cancel. The query is closed afterwards in every case.
    db::Value executa(int ResultField);
    // Rebuilds the WHERE part of the lines for the panel's column, operator, case option and
    // text, appends the extra lines, and reopens with the typed value bound.
    void reabreComPesquisa(db::SqlLines linhas, const std::vector<std::string>& extras = {});
    // Hides every column named ROWID (any case) after each open.
    void setEscondeRowid(bool esconde) { m_escondeRowid = esconde; }
    // The search button of the heir, enabled or not by the heir.
    virtual void mostraBotaoPesquisa(bool mostra) {}

private:
    std::unique_ptr<db::Query> m_query;
    std::unique_ptr<db::DataSource> m_dataSource;
    bool m_escondeRowid = false;
};

}  // namespace zempo
