#pragma once
// TF_Acerto ("Acerto"): the calculated settlements ('C') of one purchase order, with the
// rancher of each settlement's property, its entry invoice, the order's producer invoices
// ("NFP"), whether it is a return (DEVOLUCAO 1: no lot), the property's state and the income
// tax and CSLL credited on the entry invoice. The order's calculation writes the settlements;
// this list neither creates nor deletes them ("&Novo" and "&Exclui" are hidden). "&Altera" and
// a double click open the settlement in TF_AcertoDetalhe, made with the list and released
// with it.
//
// The settlement's figures are the calculation's: the list's update object writes back only
// the ICMS statement the detail edits (DATA_ICMS, CIDADE_ICMS, ESPECIE_ICMS, SERIE_ICMS and
// DOCUMENTO_ICMS, by ID_ACERTO). DOCUMENTO_ICMS is read cut to its first 400 characters and
// written only when it was changed, so a longer stored text is never cut.
#include <memory>

#include "forms/base/EntryGrid5.h"
#include "platform/db/value.h"

namespace zempo::db {
class Query;
}
namespace zempo::ui {
class DataGrid;
class GridColumn;
}  // namespace zempo::ui

namespace zempo {

class TF_AcertoDetalhe;

class TF_Acerto : public TF_EntryGrid5 {
    Q_OBJECT
public:
    explicit TF_Acerto(QWidget* parent = nullptr, const QString& name = "F_Acerto");
    ~TF_Acerto() override;

    // The order whose settlements are listed; set before the list is shown.
    double FIdOrdemCompraGado = 0;

    // "Data", "Pecuarista", "Nome", "Propriedade Rural", "Nome"; read-only.
    ui::DataGrid* DBGrid1;
    // Every column of ZEMPO_PEC.PARAMETROS for the company of the current settlement.
    db::Query* Q_Parametros;

    // ---- handlers
    // Base behaviour, then the settlement detail (F_AcertoDetalhe) is made.
    void FormCreate(QObject* Sender) override;
    // The settlement detail is released, then the base behaviour.
    void FormDestroy(QObject* Sender) override;
    // Base behaviour (the list opens), then Q_Parametros for the settlement's "Empresa".
    void FormShow(QObject* Sender) override;
    // The detail's AlteraRegistro over the list query (a list without rows opens nothing).
    void B_AlteraClick(QObject* Sender) override;
    void DBGrid1DblClick(QObject* Sender);
    void DBGrid1TitleClick(ui::GridColumn& Column);
    // Binds ID_ORDEM_COMPRA_GADO to FIdOrdemCompraGado.
    void MainTableBeforeOpen(db::Query& DataSet);
    // Base behaviour, then the display formats.
    void MainTableAfterOpen(db::Query& DataSet) override;

    // The settlement detail while the list lives.
    TF_AcertoDetalhe* detalhe() const { return m_detalhe.get(); }

private:
    std::unique_ptr<db::Query> m_parametros;
    ui::FormPtr<TF_AcertoDetalhe> m_detalhe;
};

// The list while it exists (set by its constructor, cleared by its destructor).
extern TF_Acerto* F_Acerto;

}  // namespace zempo
