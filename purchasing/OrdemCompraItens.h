#pragma once
// TF_OrdemCompraItens ("Itens da Compra de Gado"): the dialog that edits one cattle item of the
// order shown on the purchase-order detail. Its data controls are bound to the detail's item
// source, so it edits the current row of the detail's Q_Item_Ordem_Compra_Gado; the detail
// makes a fresh one for every add, modify and delete and releases it afterwards.
//
// Saving posts the item (the detail's checks and price classification run before the post)
// and applies it in the detail base's one transaction; the discount-table links the accepted
// item asks for are written inside that same transaction.
#include <QString>
#include <string>

#include "forms/base/DetailGrid5.h"
#include "purchasing/OrdemCompraDetalhe.h"

namespace zempo::ui {
class DBEdit;
class DBMemo;
class DBNumberEdit;
class DBRadioGroup;
class DBText;
class Label;
class ToolButton;
}  // namespace zempo::ui

namespace zempo {

// The items query of the order detail (parameter :ID_ORDEM_COMPRA_GADO).
const char* SqlItensOrdemCompra();

// Whether the dialog locks the breed, the species, the average weight, "new" and the
// commission: an item being edited on a closed order under modification, or on an order that
// still takes items (habilitaBotaoInclui) while species are not checked against the
// negotiation.
bool ItemOrdemCompraTravado(bool editando, const std::string& situacaoOrdem, double idModificaOc,
                            bool habilitaInclui, int validarEspecieNegociada);

class TF_OrdemCompraItens : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_OrdemCompraItens(TF_OrdemCompraDetalhe* detalhe,
                                 const QString& name = "F_OrdemCompraItens");
    ~TF_OrdemCompraItens() override;

    // ---- controls
    ui::Label* LabelRaca;  // "Raça"
    ui::DBEdit* DBEdit5;   // CODIGO_RACA
    ui::ToolButton* b_raca;
    ui::DBText* DBTextRaca;   // DESCRICAO_RACA
    ui::Label* LabelEspecie;  // "Espécie"
    ui::DBEdit* DBEdit1;      // "Código"
    ui::ToolButton* SpeedButton12;
    ui::DBText* DBTextEspecie;         // "Espécie do Gado"
    ui::Label* LabelQuantidade;        // "Quantidade"
    ui::DBNumberEdit* DBEdit2;         // "Quantidade"
    ui::Label* LabelMediaPeso;         // "Média de Peso"
    ui::DBNumberEdit* DBEdit3;         // "Média de Peso"
    ui::Label* Label7;                 // the purchase unit
    ui::Label* LabelValor;             // "Valor Unitário"
    ui::DBNumberEdit* DBEdit4;         // "Valor Arroba"
    ui::DBRadioGroup* DBRadioGroup1;   // "Forma de Pagamento": "VI" / "PR"
    ui::Label* LabelComissao;          // "Comissáo (%)"
    ui::DBNumberEdit* DBEditComissao;  // ALIQUOTA_COMISSAO
    ui::Label* LabelJustificativa;     // "Justificativa"
    ui::DBMemo* mmJustificativa;       // JUSTIFICATIVA

    // The commission settings of the order's agent, read at show.
    TF_OrdemCompraDetalhe::TComissaoEspecie comissao;
    // "Quantidade" when its edit was entered.
    double quantidade_anterior = 0;

    // ---- handlers
    void FormCreate(QObject* Sender) override;
    void FormShow(QObject* Sender) override;
    void FormClose(QObject* Sender, ui::CloseAction& Action) override;
    void B_NovoClick(QObject* Sender) override;
    void SpeedButton12Click(QObject* Sender);
    void DBEdit1Exit(QObject* Sender);
    void b_racaClick(QObject* Sender);
    void DBEdit5Exit(QObject* Sender);
    void DBEdit2Enter(QObject* Sender);

private:
    TF_OrdemCompraDetalhe* m_detalhe;
    db::Query& itens() const;
    // Writes a field of the item, putting it into edit when it is browsed.
    void define(const char* campo, const db::Value& valor);
};

// The dialog while the detail has one made; nullptr otherwise.
extern TF_OrdemCompraItens* F_OrdemCompraItens;

}  // namespace zempo
