#pragma once
// TF_LoteAbateQuantidadeMortos ("Quantidade Animais Mortos Lote"): before the weighing of a
// slaughter lot is closed, confirms how many of its animals died in transport and in quarantine
// and stores both counts on the lot. The caller opens MainTable for the lot, puts it in edit,
// presets the counts and weights, shows the form with the detail base's edit step and reads
// vConfirmado afterwards: true only when a save passed every check and wrote the counts.
// Only the quarantine count is typed; the transport count is the dead found in the pens.
#include <memory>

#include "forms/base/DetailGrid5.h"

namespace zempo::db {
class DataSource;
class Query;
class UpdateSql;
}  // namespace zempo::db
namespace zempo::ui {
class DBEdit;
class Label;
}  // namespace zempo::ui

namespace zempo {

class TF_LoteAbateQuantidadeMortos : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_LoteAbateQuantidadeMortos(QWidget* parent = nullptr,
                                          const QString& name = "F_LoteAbateQuantidadeMortos");
    ~TF_LoteAbateQuantidadeMortos() override;

    // ---- layout: column heads, row heads and the six fields
    ui::Label* lblMortosViagem;     // "Mortos Viagem"
    ui::Label* lblMortosSequestro;  // "Mortos Sequestro"
    ui::Label* lblTotalMortos;      // "Total Mortos"
    ui::Label* lblQuantidade;       // "Quantidade Animais"
    ui::Label* lblPeso;             // "Peso"
    ui::DBEdit* DBEdit7;            // QTDE_MORTOS_VIAGEM (read-only)
    ui::DBEdit* DBEdit9;            // QTDE_MORTOS_SEQUESTRO
    ui::DBEdit* DBEdit8;            // TOTAL_MORTOS (read-only)
    ui::DBEdit* DBEdit1;            // PESO_MORTOS_VIAGEM (read-only)
    ui::DBEdit* DBEdit2;            // PESO_MORTOS_SEQUESTRO (read-only)
    ui::DBEdit* DBEdit3;            // PESO_TOTAL_MORTOS (read-only)

    // ---- queries (alias "Data_Base")
    // The lot's counts (cached; parameter ID_LOTE_ABATE) with the caller's placeholders.
    db::Query* Q_MainTable;
    db::UpdateSql* UPD_MainTable;
    db::DataSource* DS_MainTable;
    // The company's dead-animal destinations and the lot's weighings and received heads
    // (parameters ID_LOTE_ABATE, CODIGO_EMPRESA).
    db::Query* Q_ValidaDados;

    // The counts were accepted and written.
    bool vConfirmado = false;

    void FormShow(QObject* Sender) override;
    void B_GravaClick(QObject* Sender) override;
    void B_SairClick(QObject* Sender) override;
    void DBEdit9Exit(QObject* Sender);
    void MainTableAfterOpen(db::Query& DataSet);
    void MainTableBeforePost(db::Query& DataSet);

private:
    void montaTraducoes();
    // A failed check: vConfirmado off, the warning, the save refused.
    [[noreturn]] void recusa(const QString& mensagem);
    std::unique_ptr<db::Query> m_mainTable, m_validaDados;
    std::unique_ptr<db::UpdateSql> m_upd;
    std::unique_ptr<db::DataSource> m_ds;
};

// The dialog while it exists; nullptr otherwise.
extern TF_LoteAbateQuantidadeMortos* F_LoteAbateQuantidadeMortos;

}  // namespace zempo
