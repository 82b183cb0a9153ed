#pragma once
// Reclassification of the weighings of one slaughter lot after slaughter: the buyer corrects
// species, typification and quality of every carcass (half A, and half B where the company
// declassifies by half), "&Confirmar Alterações" re-derives each weight class from the new
// species and rewrites every weighing and its slaughter registration, and "&Encerrar Lote"
// closes the lot's weighing through the routine the carcass weighing screen shares.
//
// The confirmation's writes are GravaReclassificacao (purchasing/rules/ReclassificacaoPesagens.h).
#include <memory>
#include <string>
#include <vector>

#include "forms/base/Form5.h"
#include "platform/db/value.h"
#include "purchasing/rules/ReclassificacaoPesagens.h"

namespace zempo::db {
class DataSource;
class Query;
class Session;
class UpdateSql;
}  // namespace zempo::db
namespace zempo::ui {
class DataGrid;
class ToolButton;
}  // namespace zempo::ui

namespace zempo {

class TF_OrdemCompraDetalhe;

class TF_ReclassificacaoPesagens : public TF_Single_Form5 {
    Q_OBJECT
public:
    // idLoteAbate: the lot; informarAnimaisMortos: the company's purchase parameter
    // informar_animais_mortos (1 asks for the dead animals before the lot is closed).
    TF_ReclassificacaoPesagens(double idLoteAbate, int informarAnimaisMortos,
                               QWidget* parent = nullptr,
                               const QString& name = "F_ReclassificacaoPesagens");
    ~TF_ReclassificacaoPesagens() override;

    ui::ToolButton* B_Confirma;         // "&Confirmar Alterações"
    ui::ToolButton* btnEncerrarLote;    // "&Encerrar Lote"
    ui::DataGrid* cxGrid1DBTableView1;  // "Pesagens"

    db::Query* Q_Pesagens;  // the lot's weighings (cached; nothing is written through it)
    db::UpdateSql* UpdPesagens;
    db::DataSource* DS_Pesagens;
    db::Query* Q_Especie;        // active species
    db::Query* Q_Tipificacao;    // active typifications (bands A and B)
    db::Query* Q_Qualidade;      // carcass qualities (bands A and B)
    db::Query* Q_Classificacao;  // active weight classes of the order's company

    double ID_LOTE_ABATE;
    int informar_animais_mortos;

    // UTILIZA_DESCLASSIFICACAO_BANDA of the session company's parameters is 1.
    bool UtilizaBandaB() const { return m_bandaB; }

    void FormShow(QObject* Sender) override;
    void FormCloseQuery(QObject* Sender, bool& CanClose);
    void B_ConfirmaClick(QObject* Sender);
    void btnEncerrarLoteClick(QObject* Sender);

private:
    // Opens the weighings of the lot, reads its company and close date, and puts the first row
    // into edit.
    void abrePesagens();
    // Changes typed in the grid and not confirmed yet.
    bool alteracoesPendentes() const;

    // The update object outlives its query.
    std::unique_ptr<db::UpdateSql> m_updPesagens;
    std::unique_ptr<db::Query> m_pesagens, m_especie, m_tipificacao, m_qualidade, m_classificacao;
    std::unique_ptr<db::DataSource> m_dsPesagens, m_dsEspecie, m_dsTipificacao, m_dsQualidade,
        m_dsClassificacao;
    bool m_bandaB = false;
    db::Value m_empresa;
    bool m_encerrado = false;
};

// "Alterar Classificação" of the order detail's lot group: writes the pending lot and price
// line edits, opens the reclassification of the focused lot modally and reads the lot's price
// lines and totals again (also after a failure).
void AlteraClassificacaoLote(TF_OrdemCompraDetalhe& detalhe);

}  // namespace zempo
