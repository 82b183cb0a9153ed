#pragma once
// The base of the module's record lists: a tool bar (new, alter, delete, find, filter, print,
// exit) with menu twins and shortcuts, the main query MainTable with cached updates, the
// user's insert, update and delete rights read from the server at every show, the enabling of
// the buttons by rights and by the presence of a current record, re-sorting by a click on a
// column title, the criteria filter with its criteria kept between two uses of the dialog,
// and a printed listing built from the grid's columns.
//
// Handlers are virtual and bound by the base: an heir that declares one calls the base handler
// first and then does its own work. B_NovoClick, B_AlteraClick and B_ExcluiClick do nothing
// in the base: heirs open their detail form there. Heirs set Grid (or cxGridTV / cxGridBandTV) to
// the grid the listing prints, and bind their grids' title clicks to CliqueTitulo or
// CliqueTituloCxGrid. A grid bound to CliqueTituloCxGrid keeps titleClickSorts off: the base sets
// the sort indicator itself.
//
// BaseLista holds what the second-generation list (EntryGrid2.h) shares with this one.
#include <QString>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "forms/base/FiltroGlobal2.h"
#include "platform/ui/form.h"

namespace zempo::db {
class DataSource;
class Query;
class UpdateSql;
}  // namespace zempo::db
namespace zempo::ui {
class Bevel;
class DataGrid;
class GridColumn;
class MenuItem;
class Panel;
class PopupMenu;
class ToolBar;
class ToolButton;
class Translations;
}  // namespace zempo::ui

namespace zempo {

// What both list generations share: the tool bar and its menu twins (made from a table of
// items, so each generation gives its own order), the rights, the grids the listing prints,
// the audit remark, and the handlers whose work is the same.
class BaseLista : public ui::Form {
    Q_OBJECT
public:
    ~BaseLista() override;

    // ---- layout
    ui::Panel* Panel_ToolBar;
    ui::Panel* Panel_TopToolBar;
    ui::ToolBar* ToolBar1;
    ui::Bevel* Bevel_Panel;
    ui::ToolButton* B_Novo;
    ui::ToolButton* B_Altera;
    ui::ToolButton* B_Exclui;
    ui::ToolButton* B_Filtro;
    ui::ToolButton* B_Print;
    ui::ToolButton* B_Sair;
    ui::PopupMenu* PopupMenu1;
    ui::MenuItem* Novo1;
    ui::MenuItem* Altera1;
    ui::MenuItem* Exclui1;
    ui::MenuItem* Filtro1;
    ui::MenuItem* Imprime1;
    ui::MenuItem* Sair1;

    // ---- public fields
    // The list's query: the form's own in TF_EntryGrid5, the heir's in TF_EntryGrid2.
    db::Query* MainTable = nullptr;
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
    // The first of these that is set is what the listing prints.
    ui::DataGrid* Grid = nullptr;          // a data-bound grid
    ui::DataGrid* cxGridTV = nullptr;      // a grid-library table view
    ui::DataGrid* cxGridBandTV = nullptr;  // a grid-library banded view
    // The audit remark heirs collect for GravaLogAuditoria.
    std::string Log_Zempo;

    // ---- handlers (FormShow, FormKeyPress, B_FiltroClick and B_PrintClick are each
    // generation's own; here they do nothing)
    // Sets the module-wide audit flag.
    virtual void FormCreate(QObject* Sender);
    virtual void FormShow(QObject* Sender);
    // Closes MainTable.
    virtual void FormDestroy(QObject* Sender);
    virtual void FormKeyPress(QObject* Sender, QChar& Key);
    virtual void B_NovoClick(QObject* Sender);
    virtual void B_AlteraClick(QObject* Sender);
    virtual void B_ExcluiClick(QObject* Sender);
    virtual void B_FiltroClick(QObject* Sender);
    virtual void B_PrintClick(QObject* Sender);
    // Closes the form.
    virtual void B_SairClick(QObject* Sender);

protected:
    // One item of the tool bar: a button with its hint and, when `menu` is set, its menu twin
    // with the same caption and a shortcut; an item without a name is a divider.
    struct ItemBarra {
        const char* nome;
        const char* legenda = nullptr;
        const char* dica = nullptr;
        const char* menu = nullptr;
        const char* atalho = nullptr;
    };
    // The frame, then the items in order (B_Novo, B_Altera, B_Exclui, B_Filtro, B_Print and
    // B_Sair among them); the handlers are bound to the virtual ones.
    BaseLista(QWidget* parent, const QString& name, std::initializer_list<ItemBarra> itens);
    // Reads the session user's rights into NO_Insert, NO_Update and NO_Delete.
    void LeDireitos();
    // Previews the listing of the first grid set, titled `titulo`.
    void Imprime(const QString& titulo, bool listagemAntiga);
    // Each of these menu twins takes its button's enabled state.
    static void SincronizaMenus(std::initializer_list<std::pair<ui::ToolButton*, ui::MenuItem*>>);
};

class TF_EntryGrid5 : public BaseLista {
    Q_OBJECT
public:
    explicit TF_EntryGrid5(QWidget* parent = nullptr, const QString& name = "F_EntryGrid5");
    ~TF_EntryGrid5() override;

    // ---- layout (and the bar of BaseLista, inside Template_Panel1)
    ui::Panel* Template_Panel1;
    ui::ToolButton* B_Localiza;
    ui::ToolButton* B_Pesquisa_Principal;  // hidden in the base
    // Captions in the three languages and the text IDS_0 ("Listagem ").
    ui::Translations* siLang_F_EntryGrid5;

    // ---- data (MainTable and its update object on the alias "Data_Base"; the heir fills in
    // the SQL of both)
    db::UpdateSql* UPD_MainTable;
    db::DataSource* DS_MainTable;
    // The filter criteria kept between two uses of the filter dialog (in memory only).
    db::Query* Q_Criterio_Filtro2;
    db::UpdateSql* Upd_Criterio;
    // The filter dialog while it is open.
    TF_FiltroGlobal2* F_FiltroGlobal2 = nullptr;

    // ---- handlers
    // Opens the (empty) criteria holder, reads the rights, opens MainTable, enables the
    // buttons.
    void FormShow(QObject* Sender) override;
    // Closes the criteria holder: the kept criteria are dropped.
    virtual void FormClose(QObject* Sender, ui::CloseAction& Action);
    // Enter: in a data-bound grid the next column (from the last back to the first, the key
    // staying with the grid); elsewhere the key is swallowed and the focus moves on.
    void FormKeyPress(QObject* Sender, QChar& Key) override;
    // Clears the active control, so that the field being typed runs its exit handler.
    virtual void B_LocalizaClick(QObject* Sender);
    // The filter dialog over MainTable with the kept criteria; OK keeps the criteria it ends
    // with.
    void B_FiltroClick(QObject* Sender) override;
    // The listing of the first grid set, titled IDS_0 followed by the form's caption.
    void B_PrintClick(QObject* Sender) override;
    virtual void MainTableAfterOpen(db::Query& DataSet);
    virtual void MainTableAfterPost(db::Query& DataSet);
    virtual void MainTableAfterDelete(db::Query& DataSet);

    // Sorts the column's query by the column's field (rewriting the part after the marker
    // "/* Clausula ORDER BY */") and reopens it; a failed reopen leaves the query closed.
    void CliqueTitulo(ui::GridColumn& Column);
    // The same for a grid-library view, toggling the direction: "DESC" when the column's sort
    // indicator shows ascending, "ASC" otherwise; the indicator then shows the new order.
    void CliqueTituloCxGrid(ui::DataGrid& View, ui::GridColumn& Column);

    // "&Novo" by the insert right; "&Altera" and "&Imprime" by the presence of a record,
    // "&Exclui" by both; the menu twins follow their buttons.
    void Ativa_Desativa_Botoes();

private:
    // Destroyed in reverse order: update objects outlive their queries, data sources go first.
    std::unique_ptr<db::UpdateSql> m_updMainTable;
    std::unique_ptr<db::Query> m_mainTable;
    CriteriosFiltro m_criterios;
    std::unique_ptr<db::DataSource> m_dsMainTable;
};

// ---- shared by the list bases

// The session user's rights: "SELECT NVL(zempo.pkg_zempo.get_NO_INSERT,0) NO_INSERT, ..." on a
// query of its own on "Data_Base" (freed also on failure); each is whether its column is 1.
struct DireitosLista {
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
};
DireitosLista LeDireitosLista();

// Unbinds every data-aware control and grid under root from the data source (before the
// source goes away with its form).
void DesligaControles(QWidget* root, db::DataSource* source);

}  // namespace zempo
