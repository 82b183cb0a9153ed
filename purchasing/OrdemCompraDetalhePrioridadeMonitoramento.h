#pragma once
// The dialog of a new origin-monitoring request: the property (offered only when the order has
// more than one under scratch key 26), the priority (Normal 0, Urgente 1) and an observation.
// "&Solicitar" confirms and closes; "&Cancelar" only closes. The order detail creates it with
// itself and reads vConfirmaSolicitacao, the priority, the observation and the property after
// the modal run.
#include <memory>

#include "forms/base/Form5.h"
#include "platform/db/value.h"

namespace zempo::db {
class DataSource;
class Query;
}  // namespace zempo::db
namespace zempo::ui {
class DBLookupComboBox;
class GroupBox;
class Label;
class Memo;
class Panel;
class RadioGroup;
}  // namespace zempo::ui

namespace zempo {

// The scratch key under which the detail puts the properties the dialog offers.
inline constexpr int kPropriedadesOferecidas = 26;

class TF_OrdemCompraDetalhePrioridadeMonitoramento : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_OrdemCompraDetalhePrioridadeMonitoramento(
        QWidget* parent = nullptr,
        const QString& name = "F_OrdemCompraDetalhePrioridadeMonitoramento");
    ~TF_OrdemCompraDetalhePrioridadeMonitoramento() override;

    ui::ToolButton* btnSolicitar;  // "&Solicitar"
    ui::Panel* pnlPropriedade;
    ui::Label* lblPropriedade;  // "Propriedade Rural"
    ui::DBLookupComboBox* cmbPropriedade;
    ui::RadioGroup* rdgPrioridade;  // "Prioridade da Consulta": "Normal", "Urgente"
    ui::GroupBox* gbObservacao;     // "Observação"
    ui::Memo* edtObservacao;

    // The properties under scratch key 26: ID_PROPRIEDADE_RURAL, "Descrição", "Cep",
    // "Endereço", "Telefone".
    db::Query* Q_Propriedade;
    db::DataSource* DS_Propriedade;

    // True when the user asked for the request.
    bool vConfirmaSolicitacao = false;
    // The property the list starts on when it is offered (the order's main property); the
    // first one when it is not.
    db::Value PropriedadeInicial;

    void FormShow(QObject* Sender) override;
    void btnSolicitarClick(QObject* Sender);

private:
    std::unique_ptr<db::Query> m_propriedade;
    std::unique_ptr<db::DataSource> m_dsPropriedade;
};

// The dialog while the order detail exists; nullptr otherwise.
extern TF_OrdemCompraDetalhePrioridadeMonitoramento* F_OrdemCompraDetalhePrioridadeMonitoramento;

}  // namespace zempo
