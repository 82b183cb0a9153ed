#pragma once
// "Altera Escala de Abate": every slaughter lot of one day, company and production line in
// slaughter order. A lot is added for the current purchase order of the list (its sequence the
// day's highest of the company and line plus one, taken by the insert statement itself, so two
// workstations adding at once cannot get the same number), deleted while no pen is allocated
// to it, and moved one place earlier or later through ZEMPO_PEC.PKG_LOTE_ABATE.
//
// When the outside system that owns the schema INAC is installed (its database user exists)
// and has exported the day's schedule of the company, nothing can be added, deleted or moved;
// when that export history cannot be read, the same lock holds and the error is shown. With
// FECHAMENTO_ESCALA_ABATE = 1 in the company's parameters, lots are no longer moved once a
// carcass of the day and company is weighed.
#include <QString>
#include <memory>

#include "forms/base/EntryGrid5.h"
#include "platform/db/value.h"

namespace zempo::db {
class DataSource;
class Query;
}  // namespace zempo::db
namespace zempo::ui {
class DataGrid;
class DateEdit;
class DBLookupComboBox;
class Label;
class Panel;
class ToolButton;
}  // namespace zempo::ui

namespace zempo {

class TF_OrdemCompraAlteraEscalaAbate : public TF_EntryGrid5 {
    Q_OBJECT
public:
    explicit TF_OrdemCompraAlteraEscalaAbate(QWidget* parent = nullptr);
    ~TF_OrdemCompraAlteraEscalaAbate() override;

    // ---- layout
    ui::Panel* Panel1;
    ui::Label* Label1;  // "Linha Produção"
    ui::DBLookupComboBox* DBLookupComboBox1;
    ui::Label* Label2;  // "Data do Abate"
    ui::DateEdit* cxDataAbate;
    ui::ToolButton* SpeedButton1;  // earlier in the day
    ui::ToolButton* SpeedButton2;  // later in the day
    ui::DataGrid* cxGrid1DBTableView1;
    ui::Panel* Panel2;
    ui::Label* LabelBois;
    ui::Label* LabelVacas;
    ui::Label* LabelTotalGado;
    ui::Label* LabelTotalPrevisto;
    ui::Label* lblBois;
    ui::Label* lblVacas;
    ui::Label* lblTotalGado;
    ui::Label* lblTotalPrevisto;

    // ---- queries (alias "Data_Base")
    db::Query* Q_Empresa;  // active lines of permitted companies, the session company's first
    db::DataSource* DS_Empresa;
    db::Query* Q_Total;       // heads of the day by sex
    db::Query* Q_Parametros;  // FECHAMENTO_ESCALA_ABATE of the line's company
    db::Query* Q_CarcacaPesagem;
    db::Query* Q_Usuario;
    db::Query* Q_INAC;

    // The highest sequence found when the last lot was added.
    int SequenciaAbateCorrente = 0;

    // ---- handlers
    void FormShow(QObject* Sender) override;
    void B_LocalizaClick(QObject* Sender) override;
    void B_NovoClick(QObject* Sender) override;
    void B_ExcluiClick(QObject* Sender) override;
    void SpeedButton1Click(QObject* Sender);
    void SpeedButton2Click(QObject* Sender);
    void DBLookupComboBox1CloseUp(QObject* Sender);
    void MainTableAfterOpen(db::Query& DataSet) override;
    void MainTableAfterInsert(db::Query& DataSet);
    void MainTableAfterPost(db::Query& DataSet) override;
    void MainTableAfterDelete(db::Query& DataSet) override;

    // max(sequencia) of the day's lots of the company and line shown; 0 when none or on error.
    int UltimaSequenciaAbate();
    // The date edit takes the date of the detail's current lot, else the order's slaughter date.
    void PosicionaDataAbate();
    // The two move buttons: off without lots; with FECHAMENTO_ESCALA_ABATE = 1 only while no
    // carcass of the day and company is weighed.
    void AtivaBotoes();
    // Reads the list again and goes back to the lot that was current.
    void Reposiciona_Registro();
    // The list, its totals and the locks for the day, company and line shown.
    void Localiza();

    // The day's schedule is locked by its export (or by a failed read of the export history).
    bool bloqueadoPorExportacao() const { return m_bloqueado; }

private:
    double empresa() const;
    double linha() const;
    double dataAbate() const;
    void move(const char* rotina);
    // Writes the cached insert or delete and commits it; a failure drops it from the list.
    void gravaCache(db::Query& DataSet);
    void aplicaBloqueio();

    std::unique_ptr<db::Query> m_empresa, m_total, m_parametros, m_carcacaPesagem, m_usuario,
        m_inac;
    std::unique_ptr<db::DataSource> m_dsEmpresa;
    bool m_bloqueado = false;
    QString m_erroExportacao;
};

}  // namespace zempo
