#pragma once
// TF_OrdemCompra: the purchase-order list, the screen the export Ex_F_OrdemCompra opens. The
// orders of the chosen production line are shown in a planner by slaughter day, from 14 days
// before to 14 days after the base date, one slot per order within its day, coloured by state.
// The list's main query MainTable is the one cached copy of the order record that the detail
// and the dialogs edit; its before-post handler runs the save rules of an order whichever
// screen posts it.
//
// Approval: "A&provar" is offered by the state of the current order and the approval
// conditions of that order's company, read for the session user when the buttons are set
// (trimmed, upper-cased user names compared for equality).
#include <QString>
#include <memory>
#include <string>

#include "forms/base/EntryGrid5.h"

namespace zempo::db {
class DataSource;
class Query;
class Session;
}  // namespace zempo::db
namespace zempo::print {
class Report;
}
namespace zempo::ui {
class DBLookupComboBox;
class DateEdit;
class Image;
class Label;
class Panel;
class Planner;
struct PlannerItem;
class ToolBar;
class ToolButton;
}  // namespace zempo::ui

namespace zempo {

class RelatorioOrdemCompra;
class TF_SEFAZ;

// The SQL of the list query (tag "/*PRG# 3356*/").
const std::string& SqlListaOrdemCompra();
// The parameters the list gives its query for a production line: the line's company and line,
// every state, orders slaughtered from inicio to fim (day numbers), no other filter.
void ParametrosListaOrdemCompra(db::Query& q, double empresa, double linha, double inicio,
                                double fim);
// The slaughter-date condition of the list query, "(:ABATE = 0 OR C.DATA_ABATE BETWEEN ...)",
// keeps SQLite from searching the (company, slaughter date) index, whatever :ABATE holds: the
// list would read every order the company ever had. The text therefore also carries the plain
// date range as an optional block (tag "FILTRO_ABATE", switched off in SqlListaOrdemCompra, so
// the text alone is right for any binding). This switches the block on when the bound :ABATE
// filters by the slaughter date and off when it does not; the rows are the same either way.
// The list runs it before every open of MainTable, whoever set the parameters.
void AjustaBlocoDataAbate(db::Query& q);

class TF_OrdemCompra : public TF_EntryGrid5 {
    Q_OBJECT
public:
    explicit TF_OrdemCompra(QWidget* parent = nullptr, const QString& name = "F_OrdemCompra");
    ~TF_OrdemCompra() override;

    // ---- tool bar (besides the base's buttons)
    ui::ToolButton* b_enviar;
    ui::ToolButton* btnReprogramar;
    ui::ToolButton* btnFecharPrevisao;
    // ---- top panel: production line and base date
    ui::Panel* Panel1;
    ui::Label* Label1;
    ui::DBLookupComboBox* DBLookupComboBox1;
    ui::Label* Label2;
    ui::DateEdit* cxDatePeriodo;
    // ---- the planner
    ui::Planner* DBPlanner2;
    // ---- bottom bar: state buttons and legend
    ui::Panel* Panel2;
    ui::ToolBar* ToolBar2;
    ui::ToolButton* SpeedButton1;  // "&Fechar"
    ui::ToolButton* SpeedButton2;  // "&Cancelar"
    ui::ToolButton* SpeedButton3;  // "C&alcular"
    ui::ToolButton* SpeedButton4;  // "A&provar"
    ui::Label* LabelLegenda;
    ui::Label* LabelPendentes;
    ui::Label* LabelFechadas;
    ui::Label* LabelAprovadas;
    ui::Label* LabelRecebidas;
    ui::Label* LabelCalculadas;
    ui::Label* LabelCanceladas;
    // ---- hidden images with the glyphs of the state buttons
    ui::Image* ImageFechar;
    ui::Image* ImageCancelar;
    ui::Image* ImageCalcular;
    ui::Image* ImageAprovar;
    ui::Image* ImageRetorna;
    ui::Image* ImageDesfazCalcular;

    // ---- queries (alias "Data_Base")
    // Production lines offered: the current row is the line and company the list works on.
    db::Query* Q_Empresa;
    db::DataSource* DS_Empresa;
    // Users who may approve the orders of the company (parameters EMPRESA, USUARIO).
    db::Query* Q_Permissao;
    db::Query* Q_Parametros;
    // The company's purchase-order parameters, read by the detail and the dialogs.
    db::Query* Q_Parametro_Compra;
    // The latest blocking row of a property (:id_propriedade_rural).
    db::Query* Q_VerificaSituacao;
    // The price tables in force (:codigo_empresa, :data_filtro).
    db::Query* QPrecoOriginacao;
    // The order report's data and layouts.
    db::Query* Q_Relatorio;
    db::Query* Q_RelatorioAdiantamento;
    print::Report* ppReport1;
    print::Report* ppReportAnexo;
    // The taxpayer-registration query of the save rules, made on first use.
    TF_SEFAZ* F_SEFAZ = nullptr;

    // ---- state
    bool reposicionar_calendario = false;  // re-centre the planner on the base date
    QString form;                          // "O" on show
    bool EntrouPrevisoes = false;
    QString SitOrdem;

    // ---- handlers
    void FormShow(QObject* Sender) override;
    // "&Novo", "&Altera" and "&Exclui" (and their menu twins): the detail's NovoRegistro,
    // AlteraRegistro or ExcluiRegistro (with its question) on MainTable.
    void B_NovoClick(QObject* Sender) override;
    void B_Pesquisa_PrincipalClick(QObject* Sender);
    // Reads the parameters of the current line's company and the list again.
    void B_LocalizaClick(QObject* Sender) override;
    // The order report of the current order in the preview.
    void B_PrintClick(QObject* Sender) override;
    void b_enviarClick(QObject* Sender);
    void btnFecharPrevisaoClick(QObject* Sender);
    void btnReprogramarClick(QObject* Sender);
    void SpeedButton1Click(QObject* Sender);
    void SpeedButton2Click(QObject* Sender);
    void SpeedButton3Click(QObject* Sender);
    void SpeedButton4Click(QObject* Sender);
    // A line chosen: the list for its company.
    void DBLookupComboBox1CloseUp(QObject* Sender);
    void DBPlanner2ItemDblClick(ui::Planner& Sender, const ui::PlannerItem& Item);
    // Text and colours of an order's item.
    void DBPeriodSource1FieldsToItem(ui::Planner& Sender, ui::PlannerItem& Item);
    void MainTableAfterOpen(db::Query& DataSet) override;
    void MainTableAfterInsert(db::Query& DataSet);
    void MainTableBeforePost(db::Query& DataSet);
    void MainTableBeforeDelete(db::Query& DataSet);
    void MainTableAfterScroll(db::Query& DataSet);
    void Q_Parametro_CompraAfterOpen(db::Query& DataSet);

    // The state buttons for the current order of M_Table.
    void AtivaBotoes(db::Query& M_Table);
    // The planner's period from base - 14 to base + 14 days, the base date in view when
    // reposicionar_calendario is set.
    void ReposicionarCalendario();
    // The steps of B_LocalizaClick after the base's.
    void Localiza();

    // ---- checks of the current order for the detail and the dialogs (a refusal shows its
    // warning and answers false)
    bool VerificaSituacao(bool validar_recebimento);
    bool ValidaPropriedade(double id_propriedade, double id_proprietario);
    bool validarOCTerceiro();
    bool VerificaExisteAbate();
    bool VerificaExisteEscalaAbate();

    // ---- state transitions of the current order (OrdemCompraTransicoes.cpp); the list's
    // buttons and the detail's share them
    // Aborts with its error when the order's payment forms do not reach 100 %.
    void validaFormaPagamento(double id_ordem_compra);
    // False (after its warning) when a finished transport planning blocks reopening the order.
    bool ValidaPlanejamentos();
    // False (after its warning) when automatic approval within the price tolerance is set
    // without order approval in use.
    bool validarParametrizacaoAprovacaoPrecoAcimaTabela();
    // After a close: the justification of a price above the table, or the automatic approval.
    void fecharOrdemCompraGado();
    // Stores the order's PDF as the attachment of its approval request.
    void gerarAnexoParaAprovacao();
    // Stores the order's PDF as the document of its futures-market acceptance.
    void gravaPDFOrdemCompra(double AIdOrdemCompraGado);
    // The planner and the state buttons redrawn for the current order's state.
    void MostraSituacaoOrdem();
    // The company accepts futures negotiations (ACEITE_NEGOCIACAO_FUTURA) and the order is one.
    bool NegociacaoFutura(const db::Query& M_Table) const;
    // The re-authentication of an approval (owned by dono) and the approval right of the
    // session user for the order's company; false after their warning.
    bool AutorizaAprovacao(db::Query& M_Table, QWidget* dono);

    // The base date of the planner (a day number).
    double dataBase() const;
    // The current production line and its company (0 when there is none).
    double linhaProducao() const;
    double empresaLinha() const;

private:
    db::Session& sessao() const;
    void criaConsultas();
    void criaLayout();

    std::unique_ptr<db::Query> m_empresa, m_permissao, m_parametros, m_parametroCompra,
        m_verificaSituacao, m_precoOriginacao;
    std::unique_ptr<db::DataSource> m_dsEmpresa;
    std::unique_ptr<RelatorioOrdemCompra> m_relatorio;
    ui::FormPtr<TF_SEFAZ> m_sefaz;
};

// The open list while it exists; nullptr otherwise.
extern TF_OrdemCompra* F_OrdemCompra;

}  // namespace zempo
