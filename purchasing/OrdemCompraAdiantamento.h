#pragma once
// TF_OrdemCompraAdiantamento ("Adiantamentos"): the dialog that edits one advance of the order
// shown on the purchase-order detail. Its data controls are bound to the detail's advance data
// source, so it edits the current row of the detail's Q_Adiantamento directly; the detail makes
// it once (in its create step) and opens it with NovoRegistro, AlteraRegistro or
// ExcluiRegistro over that query.
//
// The save checks the payee's account against the rancher's register, optionally writes the
// advance's bank account to the rancher's supplier row, then posts and applies the advance in
// the detail base's one transaction.
//
// The checks an advance must pass before it is stored are plain functions below, so that the
// payable road of the detail runs them before a payable is made. The payee's account routines
// it shares with the payee-account dialog are in ContaFavorecido.h.
#include <QString>
#include <memory>
#include <optional>

#include "forms/base/DetailGrid5.h"
#include "platform/db/value.h"
#include "purchasing/ContaFavorecido.h"

namespace zempo::db {
class DataSource;
class Query;
class Session;
}  // namespace zempo::db
namespace zempo::ui {
class CheckBox;
class DBCheckBox;
class DBComboBox;
class DBDateEdit;
class DBEdit;
class DBLookupComboBox;
class DBNumberEdit;
class DBRadioGroup;
class DBText;
class GroupBox;
class Label;
class ToolButton;
}  // namespace zempo::ui

namespace zempo {

class TF_OrdemCompraDetalhe;
struct DadosRelatorioAdiantamento;

// The kinds of advance, as stored.
QStringList TiposAdiantamento();

// The stored-data rules an advance (the current row of adiantamento, fields under the advance
// query's names) must pass before it is stored, in order; the first failure is returned:
// a settlement of the order that is not cancelled and carries advances; an "ICMS COMPRA"
// advance with its payee incomplete; with the unified chart of accounts (planoUnificado) a
// commitment that is no visible leaf account of the order's company (empresa) or of one of its
// branches; a bank that does not exist; the payee's name, agency or account empty.
std::optional<RecusaAdiantamento> VerificaRegrasAdiantamento(db::Session& s,
                                                             const db::Query& adiantamento,
                                                             double ordem, double empresa,
                                                             bool planoUnificado);

// The payee's account of the current advance (fields under the advance query's names).
ContaBancaria ContaDoAdiantamento(const db::Query& adiantamento);

class TF_OrdemCompraAdiantamento : public TF_DetailGrid5 {
    Q_OBJECT
public:
    // detalhe: the order detail whose advance source the controls are bound to.
    explicit TF_OrdemCompraAdiantamento(TF_OrdemCompraDetalhe* detalhe,
                                        const QString& name = "F_OrdemCompraAdiantamento");
    ~TF_OrdemCompraAdiantamento() override;

    // ---- controls
    ui::Label* Label1;  // "Data Pagamento"
    ui::DBDateEdit* DBDateEdit1;
    ui::Label* Label2;  // "Tipo"
    ui::DBComboBox* DBComboBox1;
    ui::Label* Label3;  // "Valor"
    ui::DBNumberEdit* DBEdit1;
    ui::Label* Label4;  // "Espécie Título"
    ui::DBLookupComboBox* DBLookupComboBox1;
    ui::Label* LabelEmpenho;  // "Empenho" or "Conta Contábil"
    ui::DBEdit* DBEditEmpenho;
    ui::ToolButton* SpeedButtonEmpenho;
    ui::DBText* DBTextEmpenho;  // DESCRICAO_EMPENHO
    ui::Label* Label5;          // "Local"
    ui::DBEdit* DBEditLocal;
    ui::ToolButton* SpeedButtonLocal;
    ui::DBText* DBTextLocal;      // RAZAO_SOCIAL_EMPRESA
    ui::DBCheckBox* DBCheckBox1;  // "Deduzir do Acerto Final"
    ui::GroupBox* GroupBox1;      // "Favorecido"
    ui::Label* Label6;            // "Nome"
    ui::DBEdit* DBEditFavorecido;
    ui::ToolButton* SpeedButtonConta;  // payee-account search
    ui::DBRadioGroup* rdgTipoFavorecido;
    ui::Label* LabelCnpjCpf;  // "CNPJ" or "CPF"
    ui::DBEdit* DBEditCnpjCpf;
    ui::Label* Label7;  // "Banco"
    ui::DBEdit* DBEditBanco;
    ui::ToolButton* SpeedButtonBanco;
    ui::DBText* DBTextBanco;  // "Nome Banco"
    ui::Label* Label8;        // "Agência"
    ui::DBEdit* DBEditAgencia;
    ui::Label* Label9;  // "Dígito"
    ui::DBEdit* DBEditDigitoAgencia;
    ui::Label* Label10;  // "Conta"
    ui::DBEdit* DBEditConta;
    ui::Label* Label11;  // "Dígito"
    ui::DBEdit* DBEditDigitoConta;
    ui::DBRadioGroup* rdgTipoConta;  // "Tipo": 1 "Conta Corrente", 2 "Conta Poupança"
    ui::CheckBox* ckbAtualizaConta;  // "Atualizar Conta no Cadastro do Fornecedor"
    ui::ToolButton* B_Imprimir;      // "&Imprimir"

    // ---- queries
    db::Query* Q_Especie_Titulo;  // species the connected user may use
    db::DataSource* DS_Especie_Titulo;

    // plano_contas_unificado read at show.
    int plano_contas_unificado = 0;

    // ---- handlers
    void FormCreate(QObject* Sender) override;
    void FormShow(QObject* Sender) override;
    void FormClose(QObject* Sender, ui::CloseAction& Action) override;
    void B_GravaClick(QObject* Sender) override;
    void B_ImprimirClick(QObject* Sender);
    void rdgTipoFavorecidoClick(QObject* Sender);
    void AtualizaTipoFavorecido();
    void DBComboBox1Exit(QObject* Sender);
    void SpeedButtonBancoClick(QObject* Sender);
    void DBEditBancoExit(QObject* Sender);
    void SpeedButtonEmpenhoClick(QObject* Sender);
    void DBEditEmpenhoExit(QObject* Sender);
    void SpeedButtonLocalClick(QObject* Sender);
    void DBEditLocalExit(QObject* Sender);
    void SpeedButtonContaClick(QObject* Sender);

    // The SQL of the commitment search for the chart setting (parameter :CODIGO_EMPRESA).
    static const char* SqlPesquisaEmpenho(bool planoUnificado);
    // The values of the report of "&Imprimir": the order's parts and the dialog's controls as
    // shown.
    DadosRelatorioAdiantamento DadosDoRelatorio() const;
    // Copies the payee account of a search result key into the advance.
    void CopiaContaFavorecido(const db::Value& chave);

private:
    TF_OrdemCompraDetalhe* m_detalhe;
    db::Query& adiantamento() const;
    db::Session& sessao() const;
    // The advance in edit mode (browse rows are put into edit).
    void edita();
    // Writes a field of the advance in edit mode.
    void define(const char* campo, const db::Value& valor);
    // Refuses the save with a warning, focusing the control given.
    [[noreturn]] void recusa(const QString& mensagem, QWidget* foco);
    // The save's own writes to the rancher's register (inside the save's transaction).
    void atualizaCadastroFornecedor();
    bool m_atualizaConta = false;
    std::unique_ptr<db::Query> m_especieTitulo;
    std::unique_ptr<db::DataSource> m_dsEspecieTitulo;
};

}  // namespace zempo
