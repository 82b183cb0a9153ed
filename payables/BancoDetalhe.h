#pragma once
// The record of one bank ("Banco Detalhe"): its code, name, web page and default current
// account, bound to the list's DS_MainTable, with two tabs: "Pagamento Eletrônico", the bank's
// bank-slip field layout rows (Q_Config_Boleto, read from ZEMPO_FIN.V_CONFIG_BOLETO ordered by
// TIPO and ORDEM, written to ZEMPO_FIN.CONFIG_BOLETO by the layout row dialog's save), and
// "Modelos", the cheque layout editor and the slip-printing procedure's name.
//
// The layout buttons, "&Boleto" and "C&heque" first save a bank being inserted or edited and put
// it back in edit, so that a layout row always has a stored bank. "&Grava" and "C&heque" save
// the bank, open the cheque layout editor and close the detail when the editor closes (asking
// about what the editor changed).
#include <memory>

#include "forms/base/DetailGrid5.h"

namespace zempo::db {
class DataSource;
class Query;
class UpdateSql;
}  // namespace zempo::db
namespace zempo::ui {
class DataGrid;
class DBEdit;
class DBText;
class GridColumn;
class PageControl;
class TabSheet;
class ToolButton;
}  // namespace zempo::ui

namespace zempo {

class TF_Banco;
class TF_BancoConfigBoleto;

class TF_BancoDetalhe : public TF_DetailGrid5 {
    Q_OBJECT
public:
    // The header controls are bound to the list's DS_MainTable.
    explicit TF_BancoDetalhe(TF_Banco& lista, QWidget* parent = nullptr);
    ~TF_BancoDetalhe() override;

    TF_Banco& Lista() const { return m_lista; }

    // ---- header
    ui::DBEdit* DBEdit1;  // "Banco": CODIGO_BANCO
    ui::DBEdit* DBEdit2;  // "Nome": NOME, upper case
    ui::DBEdit* DBEdit3;  // "Página Web": HOME_PAGE
    ui::DBEdit* DBEdit4;  // "Conta Corrente Default": NUMERO_CONTA
    ui::ToolButton* b_conta;
    ui::DBText* DBText1;  // NOME_CONTA_CORRENTE

    // ---- tabs
    ui::PageControl* PageControl1;
    ui::TabSheet* TabSheet1;  // "Pagamento Eletrônico"
    // "Ordem", "Descrição", "Campo", "Posição", "Tamanho", "Tipo".
    ui::DataGrid* DBGrid1;
    ui::ToolButton* SpeedButton2;  // "Adiciona Pagamento Eletrônico"
    ui::ToolButton* SpeedButton3;  // "Modifica Pagamento Eletrônico"
    ui::ToolButton* SpeedButton4;  // "Exclui Pagamento Eletrônico"
    ui::ToolButton* SpeedButton6;  // "Cópia"
    ui::TabSheet* TabSheet2;       // "Modelos"
    ui::ToolButton* B_Cheque;      // "C&heque"
    ui::ToolButton* B_Boleto;      // "&Boleto"

    // ---- the bank's layout rows (cached updates through Upd_Config_Boleto)
    db::Query* Q_Config_Boleto;
    db::UpdateSql* Upd_Config_Boleto;
    db::DataSource* DS_Config_Boleto;

    // The layout row dialog, owned by the detail (made by FormCreate).
    TF_BancoConfigBoleto* F_BancoConfigBoleto = nullptr;

    // ---- handlers
    // Makes the layout row dialog (released with the detail).
    void FormCreate(QObject* Sender) override;
    // The base show, the bank's layout rows read again, the first tab shown.
    void FormShow(QObject* Sender) override;
    // Saves the bank, opens the cheque layout editor, then closes the detail.
    void B_GravaClick(QObject* Sender) override;
    void b_contaClick(QObject* Sender);
    // NOME_CONTA_CORRENTE of the typed account number; empty when unknown.
    void DBEdit4Exit(QObject* Sender);
    void SpeedButton2Click(QObject* Sender);
    void SpeedButton3Click(QObject* Sender);
    void SpeedButton4Click(QObject* Sender);
    void SpeedButton6Click(QObject* Sender);
    void B_BoletoClick(QObject* Sender);
    void DBGrid1TitleClick(ui::GridColumn& Column);

    // Reads the bank's layout rows again (for the bank's current CODIGO_BANCO).
    void AbreConfigBoleto();
    // A bank being inserted or edited is saved (Grava) and put back in edit.
    void GravaSeEditando();

private:
    TF_Banco& m_lista;
    std::unique_ptr<db::UpdateSql> m_updConfig;
    std::unique_ptr<db::Query> m_config;
    std::unique_ptr<db::DataSource> m_dsConfig;
    ui::FormPtr<TF_BancoConfigBoleto> m_configBoleto;
};

}  // namespace zempo
