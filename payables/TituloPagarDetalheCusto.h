#pragma once
// TF_Titulo_Pagar_Detalhe_Custo ("Distribuição Financeira"): one cost row of the payable
// detail's Q_Custo_Titulo_Pagar: value, commitment (an accounting account under the unified
// chart), cost object, remark and accounting history, with their searches, exit checks and the
// account line. Its save posts the row through the detail's query, whose before-post runs the
// cost rules (RegrasCustoTituloPagar.h), and commits it.
#include <memory>

#include "forms/base/DetailGrid2.h"
#include "platform/db/session.h"
#include "platform/db/value.h"

namespace zempo::db {
class Query;
}
namespace zempo::ui {
class DBEdit;
class DBMemo;
class DBNumberEdit;
class DBText;
class GroupBox;
class Label;
class Panel;
class ToolButton;
}  // namespace zempo::ui

namespace zempo {

class TF_Titulo_Pagar_Detalhe;

class TF_Titulo_Pagar_Detalhe_Custo : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Titulo_Pagar_Detalhe_Custo(QWidget* parent = nullptr,
                                           const QString& name = "F_Titulo_Pagar_Detalhe_Custo");
    ~TF_Titulo_Pagar_Detalhe_Custo() override;

    // The detail whose cost rows and payable the dialog edits; binds the controls.
    void Liga(TF_Titulo_Pagar_Detalhe* detalhe);
    TF_Titulo_Pagar_Detalhe* Detalhe = nullptr;

    // ---- controls
    ui::DBNumberEdit* DBEdit1;  // VALOR
    ui::GroupBox* GroupBox1;    // "Destino"
    ui::Label* Label3;          // "Empenho" / "Conta Contábil"
    ui::DBEdit* DBEdit3;        // CODIGO_EMPENHO
    ui::ToolButton* b_empenho;
    ui::DBText* DBText1;  // DESCRICAO_EMPENHO
    ui::DBEdit* DBEdit2;  // CODIGO_OBJETO_CUSTO
    ui::ToolButton* b_objeto;
    ui::DBText* DBText2;  // DESCRICAO_OBJETO_CUSTO
    ui::Label* L_Conta_Contabil;
    ui::DBMemo* DBMemo1;  // OBSERVACAO
    ui::Panel* Panelhistorico;
    ui::DBEdit* DBEdit4;  // CODIGO_HISTORICO
    ui::ToolButton* btn_historico;
    ui::DBText* DBText3;        // DESCRICAO_HISTORICO
    ui::Label* lblDistribuido;  // "Distribuído"
    ui::Label* lblADistribuir;  // "A Distribuir"

    // The account look-up of the last commitment (parameters codigo_empenho, codigo_empresa).
    db::Query* Q_ContaContabil;
    int plano_contas_unificado = 0;

    // ---- handlers
    void FormShow(QObject* Sender) override;
    void FormClose(QObject* Sender, ui::CloseAction& Action) override;
    void B_GravaClick(QObject* Sender) override;
    void b_empenhoClick(QObject* Sender);
    void b_objetoClick(QObject* Sender);
    void btn_historicoClick(QObject* Sender);
    void DBEdit3Exit(QObject* Sender);
    void DBEdit2Exit(QObject* Sender);
    void DBEdit4Exit(QObject* Sender);
    // Reopens the look-up for the commitment and fills, locks or clears the cost object.
    void verifica_conta_contabil(const db::Value& Empenho);

    // The totals of the detail shown in the dialog.
    void MostraTotais(const QString& distribuido, const QString& aDistribuir);

private:
    db::Query& custo() const;
    db::Query& titulo() const;
    db::Value empresa() const;
    // The search SQL of the commitment (narrowed to :CODIGO when a code is given).
    std::string sqlEmpenho(bool narrowed) const;
    std::string sqlObjeto(bool narrowed) const;
    db::Binds bindsObjeto() const;
    // A search over the SQL; the chosen value or Null.
    db::Value pesquisa(const std::string& sql, int resultado, int coluna, int operador,
                       const db::Binds& binds);
    void atualizaLinhaConta();
    std::unique_ptr<db::Query> m_contaContabil;
};

}  // namespace zempo
