#pragma once
// What every search dialog shares (MolduraPesquisa, also the base of the oldest dialog
// TF_PesquisaGlobal): the white tool bar with "&OK", "&Cancela" and the hidden "&Tabela", the
// search panel with its text, the read-only grid over the dialog's query, and the pop-up menu
// with the search command (F3), "OK" (Enter) and "Cancela" (Esc).
//
// What the search dialogs TF_PesquisaGlobal2, TF_PesquisaGlobal5 and TF_PesquisaGlobal5Report
// share beyond that (TF_PesquisaGlobalBase): the column, the operator and the case options of
// the search panel, and the menu of the search text whose Enter runs the search and then
// focuses the grid.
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

class MolduraPesquisa : public ui::Form {
    Q_OBJECT
public:
    ~MolduraPesquisa() override;

    // ---- components
    ui::Panel* Panel_ToolBar;
    ui::ToolBar* ToolBar1;
    ui::ToolButton* B_OK;
    ui::ToolButton* B_Cancela;
    ui::ToolButton* B_Tabela;  // hidden, without function
    ui::Panel* Panel1;         // the search panel
    ui::Edit* Word_Search;
    ui::DataGrid* DBGrid1 = nullptr;
    ui::PopupMenu* PopupMenu1 = nullptr;
    ui::MenuItem* Pesquisar1 = nullptr;  // the search command (F3)
    ui::MenuItem* OK1 = nullptr;         // Enter
    ui::MenuItem* Cancela1 = nullptr;    // Esc
    db::Query* Query = nullptr;          // on the alias "Data_Base"
    db::DataSource* DataSource1 = nullptr;

    // ---- handlers
    virtual void B_OKClick(QObject* Sender);
    virtual void B_CancelaClick(QObject* Sender);
    virtual void FormShow(QObject* Sender);

protected:
    // The frame of the given size up to the search text (the first control of the search
    // panel); the heir adds the panel's other controls and then calls montaGrade.
    MolduraPesquisa(QWidget* parent, const QString& name, int largura, int altura);
    // The query, its data source, the grid of that kind over it (a double click accepts) and
    // the pop-up menu, whose search command runs `pesquisar`.
    void montaGrade(ui::Kind tipoGrade, ui::NotifyEvent pesquisar);
    // Runs the modal dialog; the value of column ResultField (1-based) of the current row on
    // OK (every column of that row into `linha` when it is given), Null on cancel. The query is
    // closed afterwards in every case.
    db::Value executa(int ResultField, std::vector<db::Value>* linha = nullptr);

private:
    std::unique_ptr<db::Query> m_query;
    std::unique_ptr<db::DataSource> m_dataSource;
};

class TF_PesquisaGlobalBase : public MolduraPesquisa {
    Q_OBJECT
public:
    // ---- components (and those of MolduraPesquisa)
    ui::ComboBox* ComboBox1;  // the column
    ui::ComboBox* ComboBox2;  // the operator
    ui::RadioButton* RadioMaiuscula;
    ui::RadioButton* RadioMinuscula;
    ui::RadioButton* RadioIdentico;
    ui::PopupMenu* PopupMenu2;  // the menu of the search text (or of the search panel)
    ui::MenuItem* Localizar1;   // Enter: search, then focus the grid

    // 1 while the search panel is offered (pgWordSearch), 0 otherwise.
    int Tag = 0;

    // ---- handlers
    // The search (B_Localiza of TF_PesquisaGlobal5, B_Pesquisa of TF_PesquisaGlobal2).
    virtual void Pesquisa(QObject* Sender) = 0;
    // Rewrites the ORDER BY part for the column's field and reopens.
    virtual void DBGrid1TitleClick(const QString& fieldName);
    void FormShow(QObject* Sender) override;

protected:
    TF_PesquisaGlobalBase(QWidget* parent, const QString& name, const QStringList& operadores,
                          bool gridDaBiblioteca);

    // Closes the query and gives it the lines, binding the caller's values.
    void preparaConsulta(const std::vector<std::string>& linhas, const db::Binds& parametros);
    // Shows or hides the search panel by the style, fills the column list from the open query
    // (preselecting DefaultField, dropping ROWID when asked) and preselects DefaultOperator.
    void preparaPainel(int Style, int DefaultField, int DefaultOperator, bool semRowid,
                       const QStringList& semColunas = {});
    // Open of TF_PesquisaGlobal5 and TF_PesquisaGlobal2: the caller's SELECT as
    // "SELECT * FROM (", SQL, ")" and the two marker lines, then `ordem` when it is not empty;
    // opened with the caller's values, the panel prepared, and the modal dialog run (see
    // executa). A failure before the dialog closes the query and goes on.
    db::Value abrePesquisa(const std::string& SQL, const std::string& ordem,
                           const db::Binds& parametros, int ResultField, int DefaultField,
                           int DefaultOperator, int Style, bool semRowid);
    // Rebuilds the WHERE part of the lines for the panel's column, operator, case option and
    // text, appends the extra lines, and reopens with the typed value bound.
    void reabreComPesquisa(db::SqlLines linhas, const std::vector<std::string>& extras = {});
    // Hides every column named ROWID (any case) after each open.
    void setEscondeRowid(bool esconde) { m_escondeRowid = esconde; }
    // The tool-bar search button "&Localizar" (B_Localiza) of the heirs that have one, running
    // the search; mostraBotaoPesquisa shows or hides it.
    ui::ToolButton* criaBotaoLocaliza();
    // Shows or hides the heir's search button by the style.
    virtual void mostraBotaoPesquisa(bool mostra);

private:
    ui::ToolButton* m_localiza = nullptr;
    bool m_escondeRowid = false;
};

}  // namespace zempo
