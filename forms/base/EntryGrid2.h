#pragma once
// The second-generation list base (the payables lists): the job of TF_EntryGrid5 with these
// differences. The heir sets MainTable (a query of its own); the buttons follow the rights
// only, not the presence of a record, and "&Altera" reads "&Visualiza" without the update
// right. The filter is the SQL filter dialog TF_FiltroGlobal, whose condition, sort list and
// extra condition the list keeps between uses and can apply again without showing it
// (AplicaFiltro). A title click sorts by the column, toggling the direction on a second click.
// The listing prints through the older TF_Listagem from a data-bound grid, through
// TF_Listagem5 from a grid-library view. No captions are translated.
//
// Handlers are virtual: an heir that declares one calls the base handler first.
#include <QString>
#include <string>

#include "forms/base/EntryGrid5.h"

namespace zempo {

class TF_EntryGrid2 : public BaseLista {
    Q_OBJECT
public:
    explicit TF_EntryGrid2(QWidget* parent = nullptr, const QString& name = "F_EntryGrid2");
    ~TF_EntryGrid2() override;

    // ---- layout (the bar of BaseLista; B_Print is disabled and the base never enables it)
    ui::MenuItem* Permisses1;  // "Permissões", no handler

    // ---- public fields (and those of BaseLista; MainTable is the heir's query)
    db::Query* MainTableFiltro = nullptr;  // what the filter works on; MainTable unless set

    // ---- filter state
    std::string SQL_INICIAL_Filtro;      // the filter query's SQL at show, before any filter
    std::string ULTIMO_CRITERIO_Filtro;  // the last condition typed in the filter dialog
    std::string ULTIMO_ORDER_BY_Filtro;  // the last sort list, comma-separated
    std::string ULTIMA_CONDICAO_EXTRA;   // the last extra condition given by AplicaFiltro

    void SetMaintableFiltro(db::Query* Query) { MainTableFiltro = Query; }
    const std::string& GetCriterioFiltro() const { return ULTIMO_CRITERIO_Filtro; }
    const std::string& GetSQLPrincipal() const { return SQL_INICIAL_Filtro; }

    // Applies the kept condition and sort list with this extra condition (the caller's
    // constant, not user text) without showing the dialog. A condition that does not build is
    // reported and its failure reaches the caller; nothing changes then.
    void AplicaFiltro(const std::string& Condicao);
    // Reads the current record of MainTable again from the server: the row of the list's
    // initial SQL whose key column (the heir's constant) holds the record's key is copied into
    // it and written back through a no-op statement, so the record shows the server's values
    // without pending changes. Refused while MainTable holds other unsaved changes. The update
    // object's modify statement is restored afterwards, also on failure; a failure leaves the
    // record as it was.
    void AtualizaValueFields(const std::string& pChaveUnica);
    // Sorts the column's query by the column: ascending, descending on a second click on the
    // same column. The first click wraps the SQL once as "SELECT * FROM (" ... ") X"; later ones
    // replace the order part after "/* Clausula ORDER BY */". On the filter query the sort
    // becomes the kept sort list.
    void OnCliqueTitulo(ui::GridColumn& Column);

    // ---- handlers
    // Keeps the filter query's SQL, reads the rights, enables the buttons, opens MainTable.
    void FormShow(QObject* Sender) override;
    // Enter moves to the next control (also out of grids and memos).
    void FormKeyPress(QObject* Sender, QChar& Key) override;
    // Shows the filter dialog with the kept state; reopens the query when its SQL changed.
    void B_FiltroClick(QObject* Sender) override;
    // The listing titled "Listagem " followed by the form's caption: the older one from a
    // data-bound grid, the current one from a grid-library view.
    void B_PrintClick(QObject* Sender) override;

private:
    // The filter dialog over MainTableFiltro, shown or not.
    void filtra(bool oculto, const std::string& condicaoExtra);
};

}  // namespace zempo
