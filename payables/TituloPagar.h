#pragma once
// TF_Titulo_Pagar: the list of supplier payables. It narrows the list by company, by state
// (open, settled, overdue, awaiting an electronic payment's return) and by one search field,
// prints a listing, and creates, alters, views or deletes a payable through the payable
// detail. Its query Q_TituloPagar is the one cached copy of the payable row: the detail edits
// its current record, and its dataset events run the row's rules (RegrasTituloPagar.h).
//
// Every opening of the list starts from the designed statement: the optional blocks are
// switched by the state boxes, the company, the user's rights and, when no key is asked for
// (CHAVE 0), the search field; a search value reaches the database only as a bound parameter.
#include <QString>
#include <memory>
#include <string>

#include "forms/base/EntryGrid2.h"

namespace zempo::db {
class DataSource;
class Query;
class Session;
class UpdateSql;
}  // namespace zempo::db
namespace zempo::print {
class Report;
}
namespace zempo::ui {
class Button;
class CheckBox;
class ComboBox;
class DBLookupComboBox;
class DataGrid;
class Edit;
class GridColumn;
class Image;
class Label;
class Panel;
class RadioButton;
class ToolButton;
}  // namespace zempo::ui

namespace zempo {

class TF_Titulo_Pagar_Detalhe;
class TF_Titulo_Pagar_DataPagamento;

class TF_Titulo_Pagar : public TF_EntryGrid2 {
    Q_OBJECT
public:
    explicit TF_Titulo_Pagar(QWidget* parent = nullptr, const QString& name = "F_Titulo_Pagar");
    ~TF_Titulo_Pagar() override;

    // ---- search panel
    ui::Panel* Panel1;
    ui::Label* Label1;
    ui::DBLookupComboBox* Combo_Empresa;  // "E&mpresa": key CODIGO_EMPRESA, 0 "<Todas>"
    ui::Label* Label2;
    ui::ComboBox* ComboBox1;  // search field
    ui::ComboBox* ComboBox2;  // operator
    ui::Edit* Word_Search;
    ui::RadioButton* RadioMaiuscula;
    ui::RadioButton* RadioMinuscula;
    ui::RadioButton* RadioIdentico;
    ui::CheckBox* CheckBox1;  // "Abertos"
    ui::CheckBox* CheckBox2;  // "Liquidados"
    ui::CheckBox* CheckBox3;  // "Vencidos"
    ui::CheckBox* CheckBox4;  // "PagFor"
    ui::Button* B_Pesquisa;
    ui::ToolButton* B_Recibo;  // "&Recibo"
    ui::DataGrid* DBGrid1;
    ui::Image* Image1;  // nothing awaiting the bank's return
    ui::Image* Image2;  // electronic payment items awaiting the bank's return

    // ---- data (alias "Data_Base")
    db::Query* Q_Empresa;
    db::DataSource* DSEmpresa;
    db::Query* Q_TituloPagar;
    db::DataSource* DS_TituloPagar;
    db::UpdateSql* UpdateSQL1;
    db::Query* Q_BloqueiaAlteracaoTitulo;  // ALTERA_TITULO_PAGAR of a company (:CODIGO_EMPRESA)
    print::Report* ppRelatorio;

    // ---- fields
    std::string sql_titulo_pagar;  // the list statement as designed
    QString v_origem = "O";        // "T" once the list has been shown
    int titulo = 0;                // 1: a caller outside the list inserted the row
    // The key the last insert drew (0 when none): the row a caller's road saves.
    double chaveInserida = 0;

    // The payable detail and the receipt-date form, made with the list.
    TF_Titulo_Pagar_Detalhe* F_Titulo_Pagar_Detalhe = nullptr;
    TF_Titulo_Pagar_DataPagamento* F_Titulo_Pagar_DataPagamento = nullptr;

    // ---- handlers
    void FormCreate(QObject* Sender) override;
    void FormShow(QObject* Sender) override;
    void FormDestroy(QObject* Sender) override;
    // Enter: in the grid the next column (the last wraps to the first), elsewhere the next
    // control.
    void FormKeyPress(QObject* Sender, QChar& Key) override;
    // F9 runs the search.
    void FormKeyDown(QObject* Sender, int& Key, ui::ShiftState Shift);
    void Combo_EmpresaCloseUp(QObject* Sender);
    void ComboBox1Change(QObject* Sender);
    void B_PesquisaClick(QObject* Sender);
    void CheckBox4Click(QObject* Sender);
    void CheckBox2Click(QObject* Sender);
    // After any mouse release on the grid: the "PagFor" column back to its 40 pixels (or its
    // title's width, where the title needs more); the other columns keep their widths.
    void DBGrid1MouseUp(QObject* Sender);
    void Q_TituloPagarBeforeOpen(db::Query& DataSet);
    void Q_TituloPagarAfterOpen(db::Query& DataSet);
    void Q_TituloPagarAfterInsert(db::Query& DataSet);
    void Q_TituloPagarAfterEdit(db::Query& DataSet);
    void Q_TituloPagarBeforePost(db::Query& DataSet);
    void Q_TituloPagarAfterPost(db::Query& DataSet);
    void Q_TituloPagarBeforeDelete(db::Query& DataSet);
    void B_NovoClick(QObject* Sender) override;
    void B_AlteraClick(QObject* Sender) override;
    void B_ExcluiClick(QObject* Sender) override;
    // The listing "Listagem de Títulos a Pagar" in the preview.
    void B_PrintClick(QObject* Sender) override;
    // "&Recibo": the payment receipts of the selected payables (their keys into the session's
    // key list 0, then the receipt-date form prints them).
    void B_ReciboClick(QObject* Sender);
    void ppRelatorioBeforePrint();

    // ---- emission-date window, for the rules and the detail
    int DiasEmissaoTituloAvulso();
    bool habilitarDataEmissao(const db::Query& Row);

    // The company of the combo's current row (0: all).
    double empresaCombo() const;

private:
    void criaConsultas();
    void criaLayout();
    void criaRelatorio();
    // Binds the search-field block's value (step 8 of the block step).
    void aplicaPesquisa(db::Query& q);
    // The row's "PagFor" state: electronic payment items still awaiting the bank's return.
    bool aguardandoRetorno(int row) const;

    std::unique_ptr<db::Query> m_empresa, m_titulos, m_bloqueia;
    std::unique_ptr<db::UpdateSql> m_upd;
    std::unique_ptr<db::DataSource> m_dsEmpresa, m_dsTitulos;
    std::unique_ptr<print::Report> m_relatorio;
    ui::FormPtr<TF_Titulo_Pagar_Detalhe> m_detalhe;
    ui::FormPtr<TF_Titulo_Pagar_DataPagamento> m_dataPagamento;
    bool m_criterioBusca = true;  // the search value applies to this opening
};

// The list while it exists; nullptr otherwise.
extern TF_Titulo_Pagar* F_Titulo_Pagar;

// The list statement's text for one search field and operator: every "=" of the lines holding
// the tag becomes the operator ("LIKE" for "Contendo", "Iniciado" and "Finalizado").
std::string MontaCriterioTexto(const std::string& sql, const std::string& tag,
                               const std::string& operador);

// A payment's bank, branch, account or document where no bank movement stands behind it (no
// payment yet, a compensation, cash): the queries give it as semPagamento ("0", "(0) 0"), which
// would read as bank number 0; the column shows it blank.
void SemPagamentoEmBranco(ui::GridColumn* coluna,
                          const QString& semPagamento = QStringLiteral("0"));

}  // namespace zempo
