#pragma once
// TF_CarcacaPesagem: the carcass weighing screen, the screen the export Ex_F_CarcacaPesagem
// opens. The clerk picks a company, a slaughter date and a slaughter lot; the list shows the
// lot's weighings (only those written by the module under stock-control version 2) with the
// lot's totals below. Half-carcass weights are typed in the grid and written at once with the
// weight class looked up; weighings are deleted one by one through the record form
// TF_CarcacaPesagemDetalhe (never shown), or all at once by undoing an import. Rows are never
// inserted here.
//
// A lot is taken only when it has pens, is slaughtered on the header's date and belongs to an
// order of the chosen company. The company's parameters are read again whenever the company
// changes. Deleting a carcass already quartered into the stock reverses its quartering first;
// when the reversal fails the weighing stays.
//
// The dialogs of the weighing (generation, import, import layout, closing) reach the open
// screen through F_CarcacaPesagem: its lot field, dates, company, parameters, the list and the
// action button, and B_Localiza to refresh it.
#include <QString>
#include <memory>
#include <string>

#include "forms/base/EntryGrid5.h"
#include "platform/db/session.h"

namespace zempo::db {
class DataSource;
class Query;
class Session;
class UpdateSql;
}  // namespace zempo::db
namespace zempo::ui {
class DataGrid;
class DateEdit;
class DBLookupComboBox;
class DBText;
class Label;
class Panel;
class ToolButton;
}  // namespace zempo::ui

namespace zempo {

class TNumEdit;

// The SQL of the list (parameter ID_LOTE_ABATE) and of the lot search (DATA_ABATE,
// CODIGO_EMPRESA).
const std::string& SqlListaCarcacaPesagem();
const std::string& SqlPesquisaLoteAbate();

class TF_CarcacaPesagem : public TF_EntryGrid5 {
    Q_OBJECT
public:
    explicit TF_CarcacaPesagem(QWidget* parent = nullptr, const QString& name = "F_CarcacaPesagem");
    ~TF_CarcacaPesagem() override;

    // ---- tool bar (besides the base's B_Exclui, B_Localiza and B_Sair)
    ui::ToolButton* SpeedButton3;           // "&Encerrar" or "Li&berar"
    ui::ToolButton* bGerarCarcacas;         // "&Gerar Carcaças"
    ui::ToolButton* bImportarCarcaca;       // "&Importar Carcaças" or "&Desfazer Importação"
    ui::ToolButton* bConfigurarImportacao;  // "&Configurar Importação"
    // ---- header
    ui::Panel* pnlTop;
    ui::Label* Label1;  // "Empresa"
    ui::DBLookupComboBox* DBLookupComboBox1;
    ui::Label* Label2;  // "Data do Abate"
    ui::DateEdit* AdrockDateTimeEdit1;
    ui::Label* Label3;  // "Lote"
    TNumEdit* NumEdit1;
    ui::ToolButton* SpeedButton1;  // the lot search
    ui::Label* Label4;             // "Horário de Início"
    ui::DateEdit* AdrockDateTimeEdit2;
    ui::Label* Label5;  // "Horário de Término"
    ui::DateEdit* AdrockDateTimeEdit3;
    // ---- the list and the totals
    ui::DataGrid* DBGrid1;
    ui::Panel* pnlTotal;
    ui::Label* Label6;  // "Peso Total"
    ui::DBText* DBTextPesoTotal;
    ui::Label* Label7;  // "Total de Cabeças"
    ui::DBText* DBTextTotalCabecas;
    ui::Label* Label8;  // "Média (Peso)"
    ui::DBText* DBTextMediaPeso;

    // ---- queries (alias "Data_Base")
    db::Query* Q_Empresa;
    db::DataSource* DS_Empresa;
    db::Query* Q_Parametro;
    db::Query* Q_loteAbate;
    db::DataSource* DsloteAbate;
    db::Query* Q_ImportacaoCarcaca;
    db::DataSource* DsImportarCarcaca;
    db::UpdateSql* UPD_ImportacaoCarcaca;
    db::Query* Q_ClassificacaoPesagem;
    db::Query* Q_Total;
    db::DataSource* DS_Total;
    db::Query* Q_ParametroBalanca;

    // The workstation, read when the form is shown.
    QString nomeTerminal;

    // ---- handlers
    void FormShow(QObject* Sender) override;
    void DBLookupComboBox1CloseUp(QObject* Sender);
    void AdrockDateTimeEdit1Exit(QObject* Sender);
    void SpeedButton1Click(QObject* Sender);
    void NumEdit1KeyDown(QObject* Sender, int& Key);
    void NumEdit1Exit(QObject* Sender);
    void B_LocalizaClick(QObject* Sender) override;
    // B_Novo, B_Altera and B_Exclui (and their menu twins).
    void B_NovoClick(QObject* Sender) override;
    void SpeedButton3Click(QObject* Sender);
    void bGerarCarcacasClick(QObject* Sender);
    void bImportarCarcacaClick(QObject* Sender);
    void bConfigurarImportacaoClick(QObject* Sender);
    void MainTableAfterOpen(db::Query& DataSet) override;
    void MainTableAfterPost(db::Query& DataSet) override;
    void MainTableAfterDelete(db::Query& DataSet) override;
    void MainTableBeforeInsert(db::Query& DataSet);
    void MainTableBeforePost(db::Query& DataSet);
    void MainTableBeforeDelete(db::Query& DataSet);
    void MainTableAfterScroll(db::Query& DataSet);
    void Q_TotalAfterOpen(db::Query& DataSet);

    // ---- public methods of the weighing dialogs
    // False (after its warning) when q more weighings exceed the lot's remaining heads and the
    // company does not inform dead animals.
    bool VerificarLoteEsgotado(double quantidade, double lote);
    // The "Destino B" column by the company's band flag; the workstation's scale settings.
    void Verifica_Parametros();
    // validar = false: resultado := the address search of the header's company and date (its
    // parameters in ParametrosEndereco()); validar = true: resultado := the description of
    // the address when that search offers it, else empty. Without a lot or a date the error
    // is shown and resultado stays empty. False when resultado is empty.
    bool validaEndereco(bool validar, std::string& resultado, double endereco = 0);
    db::Binds ParametrosEndereco() const;

    // The lot of the header (0 when none), the combo's company, the header's slaughter date.
    double lote() const;
    double empresa() const;
    double dataAbate() const;

    // The session of the data module's connection.
    db::Session& sessao() const;

private:
    void criaConsultas();
    void criaLayout();
    // The company's parameters again.
    void leParametros();
    // Clears the lot field and the list after a refused lot.
    void recusaLote(const QString& mensagem);
    // Reopens a query with one parameter.
    static void reabre(db::Query& q, const char* parametro, double valor);
    // First checks of a delete: a lot is chosen and it is not closed (false after the message).
    bool podeAlterarLote();
    void desfazImportacao();
    // The company's import layout is there (after a warning when it is not).
    bool temLayoutImportacao();
    // The states of the list, the action button and the import button.
    void aplicaEstados();
    // "Horário de Início/Término" from the lot just read.
    void mostraHorarios();

    double m_loteHorarios = 0;  // the lot whose times the two edits show
    // The lot Q_Total was last opened for and the database's mark just before: a move in the
    // grid re-reads the totals only when either is no longer so.
    double m_loteTotais = -1;
    db::Session::DataMark m_marcaTotais;
    std::unique_ptr<db::Query> m_empresa, m_parametro, m_loteAbate, m_importacao, m_classificacao,
        m_total, m_parametroBalanca;
    std::unique_ptr<db::UpdateSql> m_updImportacao;
    std::unique_ptr<db::DataSource> m_dsEmpresa, m_dsLoteAbate, m_dsImportacao, m_dsTotal;
};

// The open screen while it exists; nullptr otherwise.
extern TF_CarcacaPesagem* F_CarcacaPesagem;

}  // namespace zempo
