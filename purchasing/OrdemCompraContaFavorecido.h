#pragma once
// TF_OrdemCompraContaFavorecido ("Contas Bancárias do Favorecido"): the dialog that adds a
// payee account to the order shown on the purchase-order detail. Its data controls are bound
// to the detail's DS_AcertoContasBancarias, so it edits the link row the detail inserted. The
// detail makes it for one add and releases it afterwards.
//
// "&Grava" checks the account against the rancher's register, then posts the link row (the
// detail's before-post rules register a new account, refresh a found one, copy the account to
// the rancher's supplier row through Q_Fornecedor and give the account the payee's person type)
// and writes it, all in one transaction: a failure anywhere leaves nothing written and the row
// in edit for correction. "&Sair" and closing cancel the link row.
//
// A plain form with the record-form conveniences built in: the first field focused at show,
// Enter moving to the next control (in a data-bound grid to the next column, wrapping), and a
// read-only mode (SomenteLeitura) that disables every tool button but "&Sair" and makes grids
// read-only while it is shown.
#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

#include "forms/base/Form5.h"
#include "platform/db/value.h"

namespace zempo::db {
class Query;
class Session;
class UpdateSql;
}  // namespace zempo::db
namespace zempo::ui {
class DBEdit;
class DBRadioGroup;
class DBText;
class GroupBox;
class Label;
class ToolButton;
}  // namespace zempo::ui

namespace zempo {

class TF_OrdemCompraDetalhe;

class TF_OrdemCompraContaFavorecido : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_OrdemCompraContaFavorecido(TF_OrdemCompraDetalhe* detalhe,
                                           const QString& name = "F_OrdemCompraContaFavorecido");
    ~TF_OrdemCompraContaFavorecido() override;

    // ---- controls
    ui::ToolButton* B_Grava;              // "&Grava" (hint "Gravar e fechar a tela")
    ui::GroupBox* GroupBox1;              // " Favorecido "
    ui::Label* Label1;                    // "Nome"
    ui::DBEdit* DBEdit1;                  // FAVORECIDO, upper case
    ui::ToolButton* SpeedButton3;         // account search
    ui::DBRadioGroup* rdgTipoFavorecido;  // TIPO_PESSOA_FAVORECIDO: 'J', 'F'
    ui::Label* LabelCnpjCpf;              // "CNPJ" or "CPF"
    ui::DBEdit* DBEdit2;                  // CNPJ_CPF_FAVORECIDO
    ui::Label* Label3;                    // "Banco"
    ui::DBEdit* DBEdit3;                  // CODIGO_BANCO (F3: the bank search)
    ui::ToolButton* SpeedButton12;        // bank search
    ui::DBText* DBText1;                  // DESCRICAO, the bank's name
    ui::Label* Label4;                    // "Agência"
    ui::DBEdit* DBEdit4;                  // AGENCIA
    ui::Label* Label5;                    // "Dígito"
    ui::DBEdit* DBEdit5;                  // DIGITO_AGENCIA
    ui::Label* Label6;                    // "Conta"
    ui::DBEdit* DBEdit6;                  // CONTA
    ui::Label* Label7;                    // "Dígito"
    ui::DBEdit* DBEdit7;                  // DIGITO_CONTA
    ui::DBRadioGroup* rdgTipoConta;       // "Tipo": '1' "Conta Corrente", '2' "Conta Poupança"

    // ---- the rancher's supplier row (ID_ENTIDADE, CGC and its bank account), written through
    // UPD_Fornecedor's modify statement
    db::Query* Q_Fornecedor;
    db::UpdateSql* UPD_Fornecedor;

    // ---- record-form conveniences
    // The control focused at every show.
    QPointer<QWidget> FirstTabField;
    // Hooks of the record forms; no-ops here.
    std::function<void(int)> OnCommit;
    std::function<void()> OnCancel;
    // While set, the next showing disables every tool button but "&Sair" and makes grids
    // read-only; their states come back when the form closes.
    bool SomenteLeitura = false;

    // ---- handlers
    void FormCreate(QObject* Sender) override;
    void FormShow(QObject* Sender) override;
    void FormActivate(QObject* Sender);
    void FormClose(QObject* Sender, ui::CloseAction& Action);
    void B_GravaClick(QObject* Sender);
    void SpeedButton3Click(QObject* Sender);
    void SpeedButton12Click(QObject* Sender);
    void DBEdit3Exit(QObject* Sender);
    void rdgTipoFavorecidoClick(QObject* Sender);
    void Q_FornecedorAfterPost(db::Query& DataSet);
    void Q_FornecedorAfterDelete(db::Query& DataSet);

    // Step of the link row's post: the rancher's supplier row takes the row's bank account.
    // Nothing happens when the rancher has no supplier row.
    void GravaContaFornecedor(const db::Value& idEntidade);

private:
    db::Query& contas() const;
    db::Session& sessao() const;
    // The link row in edit mode (a browse row is put into edit).
    void edita();
    // The payee type's label and the taxpayer-number mask, by the radio.
    void AtualizaTipoFavorecido();
    // Copies the account a search key stands for into the link row.
    void copiaConta(const db::Value& chave);
    void entraSomenteLeitura();
    void saiSomenteLeitura();

    TF_OrdemCompraDetalhe* m_detalhe;
    std::unique_ptr<db::UpdateSql> m_updFornecedor;
    std::unique_ptr<db::Query> m_fornecedor;
    // The controls the read-only mode locked, with the state each had.
    struct Travado {
        QPointer<QWidget> controle;
        bool estado;
    };
    std::vector<Travado> m_travados;
};

// The dialog while it is open; nullptr otherwise.
extern TF_OrdemCompraContaFavorecido* F_OrdemCompraContaFavorecido;

}  // namespace zempo
