#pragma once
// TF_AcertoDetalhe ("Detalhe Acerto"): one settlement of the list TF_Acerto, whose main query
// it edits (its controls are bound to the list's DS_MainTable). It shows the settlement's
// figures read-only ("Faturamento"), keeps its payment forms ("Pagamento": the grid over
// Q_FormaPagamento and its three buttons, each action in a TF_AcertoDetalheItem made for it)
// and records its ICMS statement ("Demonstrativo de ICMS"), which "&Grava" writes through the
// list's update object. "&Novo" is hidden: settlements come from the order's calculation.
//
// A new payment form gets its key from ZEMPO_PEC.SQ_ACERTO_FORMA_PAGAMENTO, the settlement's
// ID_ACERTO and SITUACAO_PAGAMENTO 'C', the state of the rows the grid lists.
#include <memory>

#include "forms/base/DetailGrid5.h"

namespace zempo::db {
class DataSource;
class Query;
class UpdateSql;
}  // namespace zempo::db
namespace zempo::ui {
class DataGrid;
class DBDateEdit;
class DBEdit;
class DBMemo;
class GroupBox;
class Label;
class ToolButton;
}  // namespace zempo::ui

namespace zempo {

class TF_Acerto;

class TF_AcertoDetalhe : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_AcertoDetalhe(TF_Acerto* lista, const QString& name = "F_AcertoDetalhe");
    ~TF_AcertoDetalhe() override;

    // ---- header
    ui::Label* Label1;                       // "Data"
    ui::DBEdit* DBEditData;                  // DATA
    ui::Label* Label2;                       // "Pecuarista"
    ui::DBEdit* DBEditPecuarista;            // CODIGO_ENTIDADE
    ui::ToolButton* SpeedButtonPecuarista;   // no action: disabled
    ui::DBEdit* DBEditNomePecuarista;        // PROPRIETARIO
    ui::Label* Label3;                       // "Propriedade Rural"
    ui::DBEdit* DBEditPropriedade;           // ID_PROPRIEDADE_RURAL
    ui::ToolButton* SpeedButtonPropriedade;  // no action: disabled
    ui::DBEdit* DBEditNomePropriedade;       // DESCRICAO

    // ---- "Faturamento" (read-only)
    ui::GroupBox* GroupBoxFaturamento;
    ui::DBEdit* DBEditValorBruto;        // VALOR_BRUTO
    ui::DBEdit* DBEditIcmsOrigem;        // ICMS_ORIGEM
    ui::DBEdit* DBEditNFP;               // "NFP"
    ui::DBEdit* DBEditDesconto;          // VALOR_FUNRURAL
    ui::DBEdit* DBEditAliquotaFunrural;  // ALIQUOTA_FUNRURAL, beside "%"
    ui::DBEdit* DBEditAdiantamentos;     // VALOR_ADIANTAMENTO
    ui::DBEdit* DBEditLiquido;           // VALOR_LIQUIDO
    ui::DBEdit* DBEditIrrf;              // VALOR_IRRF
    ui::DBEdit* DBEditCsll;              // VALOR_CSLL

    // ---- "Pagamento"
    ui::GroupBox* GroupBoxPagamento;
    ui::DataGrid* DBGrid1;         // on Q_FormaPagamento, read-only; double click alters
    ui::ToolButton* SpeedButton1;  // "Inclui Forma Pagamento"
    ui::ToolButton* SpeedButton5;  // "Altera Forma Pagamento"
    ui::ToolButton* SpeedButton2;  // "Exclui Forma Pagamento"

    // ---- "Demonstrativo de ICMS" (upper case)
    ui::GroupBox* GroupBoxIcms;
    ui::DBDateEdit* DBDateEditIcms;   // DATA_ICMS
    ui::DBEdit* DBEditCidadeIcms;     // CIDADE_ICMS
    ui::DBEdit* DBEditEspecieIcms;    // ESPECIE_ICMS
    ui::DBEdit* DBEditSerieIcms;      // SERIE_ICMS
    ui::DBMemo* DBMemoDocumentoIcms;  // DOCUMENTO_ICMS

    // ---- payment forms of the settlement (SITUACAO_PAGAMENTO 'C'), cached and written through
    // Upd_FormaPagamento by the item dialog's save
    db::Query* Q_FormaPagamento;
    db::UpdateSql* Upd_FormaPagamento;
    db::DataSource* DS_FormaPagamento;

    // ---- handlers
    // Base behaviour, then the payment forms of the current settlement.
    void FormShow(QObject* Sender) override;
    // Base behaviour; the document's own lock of the show is taken off again.
    void FormClose(QObject* Sender, ui::CloseAction& Action) override;
    // Add, modify or delete by the sender (the three buttons, the grid's double click and the
    // menu items Adiciona1, Modifica1, Exclui1); nothing while "Inclui Forma Pagamento" is
    // disabled. Afterwards the payment forms are read again and the settlement is in edit.
    void SpeedButton1Click(QObject* Sender);
    void Q_FormaPagamentoAfterOpen(db::Query& DataSet);
    void Q_FormaPagamentoAfterInsert(db::Query& DataSet);
    // With the unified chart of accounts a commitment must be a visible leaf account of the
    // settlement's company or of one of its branches.
    void Q_FormaPagamentoBeforePost(db::Query& DataSet);

    // Reopens the payment forms for the current settlement.
    void AbreFormaPagamento();
    TF_Acerto* lista() const { return m_lista; }

private:
    TF_Acerto* m_lista;
    std::unique_ptr<db::UpdateSql> m_updFormaPagamento;
    std::unique_ptr<db::Query> m_formaPagamento;
    std::unique_ptr<db::DataSource> m_dsFormaPagamento;
    bool m_documentoTravado = false;  // the show locked the ICMS document
};

// The settlement detail while its list exists; nullptr otherwise.
extern TF_AcertoDetalhe* F_AcertoDetalhe;

}  // namespace zempo
