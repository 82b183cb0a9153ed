#pragma once
// The search window of the purchase-order list: it narrows the orders of the list's planner by
// agent, supplier of the order or of the producer invoice (one of the two at a time), species,
// order number, a date range on one of four dates and the states wanted. It filters nothing
// itself: it fills the parameters of the list's query and reads the list again; it stays open.
//
// Without "Selecionar Data" the search keeps the planner's slaughter window (as the list's own
// reading does), so it reads only orders the planner can show. A date range includes the whole
// of its last day.
#include <memory>

#include "forms/base/Pesquisa5.h"

namespace zempo::db {
class DataSource;
class Query;
}  // namespace zempo::db
namespace zempo::ui {
class CheckBox;
class DateEdit;
class DBLookupComboBox;
class Label;
class PageControl;
class RadioGroup;
class TabSheet;
class ToolButton;
}  // namespace zempo::ui

namespace zempo {

class TNumEdit;

class TF_OrdemCompraPesquisa : public TF_Pesquisa5 {
    Q_OBJECT
public:
    explicit TF_OrdemCompraPesquisa(QWidget* parent = nullptr);
    ~TF_OrdemCompraPesquisa() override;

    // Entity ids of the chosen agent and supplier (of the order or of the invoice).
    double assessor = 0;
    double proprietario = 0;

    ui::PageControl* PageControl1;
    ui::TabSheet* TabSheet1;  // "Detalhes"
    ui::TabSheet* TabSheet2;  // "Período"
    ui::TabSheet* TabSheet3;  // "Situação"
    TNumEdit* NumEdit6;       // "Número OC"
    TNumEdit* NumEdit4;       // "Assessor"
    ui::Label* Label6;
    ui::ToolButton* SpeedButton2;  // "Pesquisa assessores"
    TNumEdit* NumEdit5;            // "Pecuarista OC"
    ui::Label* Label7;
    ui::ToolButton* SpeedButton3;  // "Pesquisa proprietários"
    TNumEdit* NumEdit1;            // "Pecuarista Nota"
    ui::Label* Label8;
    ui::ToolButton* SpeedButton4;             // "Pesquisa proprietários"
    ui::DBLookupComboBox* DBLookupComboBox1;  // "Espécie"
    ui::CheckBox* CheckBox7;                  // "Selecionar Data"
    ui::RadioGroup* RadioGroup1;  // "Ordem de Compra", "Abate", "Fechamento", "Emissão"
    ui::DateEdit* cxDataInicial;
    ui::DateEdit* cxDataFinal;
    ui::CheckBox* CheckBox1;  // "Pendentes"
    ui::CheckBox* CheckBox2;  // "Fechadas"
    ui::CheckBox* CheckBox3;  // "Recebidas"
    ui::CheckBox* CheckBox4;  // "Calculadas"
    ui::CheckBox* CheckBox5;  // "Aprovadas"
    ui::CheckBox* CheckBox6;  // "Canceladas"

    db::Query* Q_Tipo_Entidade;  // "Assessor" and "Pecuarista" entity kinds
    db::Query* Q_Entidade;       // an entity by its code (:ENTIDADE)
    db::Query* Q_EspecieGado;    // every species and 0 "<Todas>"
    db::DataSource* DS_EspecieGado;

    void FormShow(QObject* Sender);
    void SpeedButton2Click(QObject* Sender);
    void SpeedButton3Click(QObject* Sender);
    void SpeedButton4Click(QObject* Sender);
    void NumEdit4Exit(QObject* Sender);
    void NumEdit5Exit(QObject* Sender);
    void NumEdit1Exit(QObject* Sender);
    void CheckBox7Click(QObject* Sender);
    // Fills the list query's parameters and reads the list again.
    void SpeedButton1Click(QObject* Sender) override;

private:
    // The entity of the code into the label; true when it has the relationship of that kind.
    bool escolheEntidade(TNumEdit* edit, ui::Label* rotulo, double& id, const char* tipo,
                         const QString& mensagem);
    void pesquisaEntidade(TNumEdit* edit, const char* tipo);
    void alternaPecuarista(TNumEdit* outro, ui::ToolButton* botao, bool habilita);

    std::unique_ptr<db::Query> m_tipoEntidade, m_entidade, m_especieGado;
    std::unique_ptr<db::DataSource> m_dsEspecieGado;
};

// The list's search window while it exists.
extern TF_OrdemCompraPesquisa* F_OrdemCompraPesquisa;

}  // namespace zempo
