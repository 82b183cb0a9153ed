/*
 * Modal-style prompt for a monitoring request: it offers a list of rural properties, a priority
 * and a free remark, and records whether the user confirmed. The constructor builds the controls
 * and the property query but opens nothing; each showing resets the confirmation and the remark,
 * reads the list again and preselects a property. The rows under kPropriedadesOferecidas in
 * ZEMPO.CLAUSULA_IN and the value of PropriedadeInicial must therefore be in place before the form
 * is shown.
 */
#include "purchasing/OrdemCompraDetalhePrioridadeMonitoramento.h"

#include "data/Datamodule_Library.h"
#include "data/ZEMPO.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/widgets.h"

namespace zempo {

TF_OrdemCompraDetalhePrioridadeMonitoramento* F_OrdemCompraDetalhePrioridadeMonitoramento = nullptr;

TF_OrdemCompraDetalhePrioridadeMonitoramento::TF_OrdemCompraDetalhePrioridadeMonitoramento(
    QWidget* parent, const QString& name)
    : TF_Single_Form5(parent, name) {
    setCaption("Prioridade Solicitação Monitoramento");
    resize(470, 300);
    B_Sair->setCaption("&Cancelar");
    btnSolicitar = ToolBar1->addButton("btnSolicitar", "&Solicitar");
    btnSolicitar->setHint("Solicitar");
    btnSolicitar->onClick = [this](QObject* s) { btnSolicitarClick(s); };
    // "&Solicitar" first, then "&Cancelar".
    btnSolicitar->setTag(0);
    B_Sair->setTag(1);

    // Only the text is set here; FormShow opens it. The quoted alias "Descrição" must stay equal
    // to the combo's list field, and the id after the description keeps properties of the same
    // name in a fixed order.
    Q_Propriedade = CriaConsulta(m_propriedade, "Q_Propriedade",
                                 "SELECT P.ID_PROPRIEDADE_RURAL,\n"
                                 "       P.DESCRICAO \"Descrição\",\n"
                                 "       P.CEP \"Cep\",\n"
                                 "       P.ENDERECO || ' ' || P.NUMERO \"Endereço\",\n"
                                 "       P.TELEFONE \"Telefone\"\n"
                                 "  FROM ZEMPO_PEC.PROPRIEDADE_RURAL P\n"
                                 " WHERE P.ID_PROPRIEDADE_RURAL IN (SELECT C.NUMERO\n"
                                 "                                    FROM ZEMPO.CLAUSULA_IN C\n"
                                 "                                   WHERE C.CHAVE = " +
                                     std::to_string(kPropriedadesOferecidas) +
                                     ")\n"
                                     " ORDER BY P.DESCRICAO, P.ID_PROPRIEDADE_RURAL");
    // m_dsPropriedade owns the data source; DS_Propriedade is a plain pointer to it and must not
    // be deleted.
    m_dsPropriedade = std::make_unique<db::DataSource>(Q_Propriedade, "DS_Propriedade");
    DS_Propriedade = m_dsPropriedade.get();

    // Offsets from topo leave gaps of 6: the panel ends at 30 and the priority starts at 36, ends
    // at 84, and the remark starts at 90.
    const int topo = kToolBarPanelHeight + 8;
    pnlPropriedade = new ui::Panel(this, "pnlPropriedade");
    pnlPropriedade->setBevelOuter(ui::BevelStyle::None);
    pnlPropriedade->setGeometry(8, topo, 454, 30);
    lblPropriedade = new ui::Label(pnlPropriedade, "lblPropriedade", "Propriedade Rural");
    lblPropriedade->move(0, 6);
    cmbPropriedade = new ui::DBLookupComboBox(pnlPropriedade, "cmbPropriedade");
    cmbPropriedade->setGeometry(110, 3, 340, 22);
    cmbPropriedade->setStyle(ui::ComboStyle::DropDownList);
    cmbPropriedade->setListSource(DS_Propriedade);
    cmbPropriedade->setKeyField("ID_PROPRIEDADE_RURAL");
    cmbPropriedade->setListField("Descrição");

    rdgPrioridade = new ui::RadioGroup(this, "rdgPrioridade", "Prioridade da Consulta");
    rdgPrioridade->setGeometry(8, topo + 36, 454, 48);
    rdgPrioridade->setItems({"Normal", "Urgente"});
    rdgPrioridade->setColumns(2);
    rdgPrioridade->setItemIndex(0);

    gbObservacao = new ui::GroupBox(this, "gbObservacao", "Observação");
    gbObservacao->setGeometry(8, topo + 90, 454, 160);
    edtObservacao = new ui::Memo(gbObservacao, "edtObservacao");
    edtObservacao->setGeometry(8, 20, 438, 132);
}

TF_OrdemCompraDetalhePrioridadeMonitoramento::~TF_OrdemCompraDetalhePrioridadeMonitoramento() {
    // Another instance may have taken the global pointer, so it is cleared only when it still
    // points here.
    if (F_OrdemCompraDetalhePrioridadeMonitoramento == this)
        F_OrdemCompraDetalhePrioridadeMonitoramento = nullptr;
    // Members are destroyed before the base class deletes the child widgets, so the combo must let
    // go of the data source first.
    cmbPropriedade->setListSource(nullptr);
}

void TF_OrdemCompraDetalhePrioridadeMonitoramento::FormShow(QObject* Sender) {
    TF_Single_Form5::FormShow(Sender);
    // Nothing confirmed yet, the toolbar laid out, the remark empty.
    vConfirmaSolicitacao = false;
    OrganizaToolBar(ToolBar1);
    edtObservacao->setText({});
    // The properties offered, the order's origin chosen when it is among them.
    Q_Propriedade->close();
    Q_Propriedade->open();
    if (!Q_Propriedade->isEmpty()) {
        // The locate also moves the cursor. With 10 and 20 offered, an initial 20 stays selected;
        // a null or 30 falls back to the first by description.
        if (PropriedadeInicial.isNull() ||
            !Q_Propriedade->locate("ID_PROPRIEDADE_RURAL", PropriedadeInicial))
            Q_Propriedade->first();
        // Set even for a single property, whose panel is then hidden, so the combo still holds its
        // key.
        cmbPropriedade->setKeyValue(Q_Propriedade->fieldByName("ID_PROPRIEDADE_RURAL").value());
    }
    // The property is chosen only when there are several.
    pnlPropriedade->setVisible(Q_Propriedade->recordCount() > 1);
}

void TF_OrdemCompraDetalhePrioridadeMonitoramento::btnSolicitarClick(QObject*) {
    // Set before closing; a close by another way leaves the false from FormShow.
    vConfirmaSolicitacao = true;
    closeForm();
}

}  // namespace zempo
