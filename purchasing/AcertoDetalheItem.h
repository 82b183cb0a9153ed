#pragma once
// TF_AcertoDetalheItem ("Itens do Acerto Forma de Pagamento"): one payment form of the
// settlement shown in TF_AcertoDetalhe, whose Q_FormaPagamento row it edits (its controls are
// bound to the detail's DS_FormaPagamento). The detail makes one for each add, modify or delete
// and releases it afterwards; its save is the detail base's (post, the update statement, commit).
//
// Leaving the payment form gives its description, the due date (the server's date plus the
// form's days, locked; form 99 lets the date be typed) and the commitment: the purchasing
// parameters' transfer commitment for a transfer purchase, else the configuration's term
// commitment (EMPENHO_A_PRAZO) for more than 10 days and its cash commitment (EMPENHO_A_VISTA)
// otherwise. Leaving the percentage fills an empty value with that share of the settlement's
// net value, rounded to cents (halves to even); a value already typed stays.
#include <memory>
#include <string>

#include "forms/base/DetailGrid5.h"

namespace zempo::db {
class DataSource;
class Query;
class Session;
}  // namespace zempo::db
namespace zempo::ui {
class DBEdit;
class DBLookupComboBox;
class DBText;
class Label;
class ToolButton;
}  // namespace zempo::ui

namespace zempo {

class TF_AcertoDetalhe;

class TF_AcertoDetalheItem : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_AcertoDetalheItem(TF_AcertoDetalhe* detalhe,
                                  const QString& name = "F_AcertoDetalheItem");
    ~TF_AcertoDetalheItem() override;

    // ---- controls
    ui::Label* Label1;                        // "Forma Pagamento"
    ui::DBEdit* DBEdit1;                      // CODIGO_FORMA_PAGAMENTO (F3: the search)
    ui::ToolButton* SpeedButton12;            // payment-form search
    ui::DBText* DBText1;                      // "Forma Pagamento"
    ui::Label* Label2;                        // "Espécie Título"
    ui::DBLookupComboBox* DBLookupComboBox1;  // SEQUENCIAL_ESPECIE_TITULO, shows CODIGO_ESPECIE
    ui::Label* Label3;                        // "Vencimento"
    ui::DBEdit* DBEdit4;                      // DATA ("DD/MM/YYYY")
    ui::Label* Label4;                        // "Porcentagem"
    ui::DBEdit* DBEdit3;                      // PERCENTAGEM
    ui::Label* Label5;                        // "%"
    ui::Label* Label6;                        // "Valor"
    ui::DBEdit* DBEdit5;                      // VALOR
    ui::Label* LabelEmpenho;                  // "Empenho" or "Conta Contábil"
    ui::DBEdit* DBEdit2;                      // CODIGO_EMPENHO (F3: the search)
    ui::ToolButton* SpeedButton1;             // commitment search
    ui::DBText* DBText2;                      // "Empenho"

    // Every title species (ZEMPO_FIN.ESPECIE_TITULO).
    db::Query* Q_EspecieTitulo;
    db::DataSource* DS_EspecieTitulo;

    // plano_contas_unificado of ZEMPO.CONFIG_ZEMPO, read at show.
    int plano_contas_unificado = 0;

    // ---- handlers
    void FormShow(QObject* Sender) override;
    void SpeedButton12Click(QObject* Sender);
    void DBEdit1Exit(QObject* Sender);
    void DBEdit3Exit(QObject* Sender);
    void SpeedButton1Click(QObject* Sender);
    void DBEdit2Exit(QObject* Sender);

    // valor rounded to casas decimals: times 10 to the power casas, to the nearest integer
    // (halves to the even neighbour), divided by 10 to the power casas.
    static double Redonda(int casas, double valor);
    // The commitment search for the chart setting (parameters :GRUPO_EMPENHO and, with the
    // unified chart, :CODIGO_EMPRESA); result column 1.
    static std::string SqlPesquisaEmpenho(bool planoUnificado);

private:
    TF_AcertoDetalhe* m_detalhe;
    db::Query& forma() const;
    db::Session& sessao() const;
    // The due date typed (payment form 99) or computed and locked.
    void liberaVencimento(bool libera);
    std::unique_ptr<db::Query> m_especieTitulo;
    std::unique_ptr<db::DataSource> m_dsEspecieTitulo;
};

// The payment-form dialog while it exists; nullptr otherwise.
extern TF_AcertoDetalheItem* F_AcertoDetalheItem;

}  // namespace zempo
