#pragma once
// The oldest search dialog: the caller fills the dialog's query with a complete SELECT (which
// may compare a column with the parameter :WordSearch), sets ResultField and WordSearch, and
// calls Open. With WordSearch a search panel offers the match modes "Conteúdo", "Iniciado por"
// and "Finalizado por"; the typed text reaches the query only as the bound :WordSearch.
#include <memory>
#include <string>
#include <vector>

#include "platform/db/value.h"
#include "platform/ui/form.h"

namespace zempo::db {
class DataSource;
class Query;
}  // namespace zempo::db

namespace zempo::ui {
class Button;
class DataGrid;
class Edit;
class Label;
class MenuItem;
class Panel;
class PopupMenu;
class RadioButton;
class ToolBar;
class ToolButton;
}  // namespace zempo::ui

namespace zempo {

class TF_PesquisaGlobal : public ui::Form {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal(QWidget* parent = nullptr, const QString& name = "F_PesquisaGlobal");
    ~TF_PesquisaGlobal() override;

    // ---- components
    ui::Panel* Panel_ToolBar;
    ui::ToolBar* ToolBar1;
    ui::ToolButton* B_OK;
    ui::ToolButton* B_Cancela;
    ui::ToolButton* B_Tabela;  // hidden, without function
    ui::Panel* Panel1;
    ui::Edit* Word_Search;
    ui::Button* B_Pesquisa;
    ui::Label* Label1;              // "Modo de Pesquisa:"
    ui::RadioButton* RadioButton1;  // "Conteúdo"
    ui::RadioButton* RadioButton2;  // "Iniciado por"
    ui::RadioButton* RadioButton3;  // "Finalizado por"
    ui::DataGrid* DBGrid1;
    ui::PopupMenu* PopupMenu1;
    ui::MenuItem* Pesquisar1;  // F3
    ui::MenuItem* OK1;         // Enter
    ui::MenuItem* Cancela1;    // Esc
    db::Query* Query;          // on the alias "Data_Base"; filled by the caller
    db::DataSource* DataSource1;

    // ---- set by the caller before Open
    int ResultField = 1;      // 1-based column returned
    bool WordSearch = false;  // show the search panel
    // Every column of the accepted row.
    std::vector<db::Value> Results;

    // Shows the dialog modally: the value of column ResultField of the accepted row (every
    // column copied into Results), or Null on cancel. The query is closed afterwards.
    db::Value Open();
    // A column of the accepted row (1-based); Null when there is none.
    db::Value GetResults(int Index) const;

    // ---- handlers
    virtual void FormShow(QObject* Sender);
    // Binds :WordSearch to the trimmed, upper-cased text with "%" by the match mode, and
    // reopens.
    virtual void B_PesquisaClick(QObject* Sender);
    virtual void B_OKClick(QObject* Sender);
    virtual void B_CancelaClick(QObject* Sender);
    // Sorts by the column: toggles ascending and descending on repeated clicks, keeping the
    // condition and the parameters. A statement that no longer opens is put back.
    void OrdenaGridPorColuna(ui::DataGrid& Grid, const QString& fieldName);

private:
    void ligaPalavra();
    std::unique_ptr<db::Query> m_query;
    std::unique_ptr<db::DataSource> m_dataSource;
};

// The instance created at load and freed by LibExit; nullptr outside that time.
extern TF_PesquisaGlobal* F_PesquisaGlobal;

}  // namespace zempo
