/*
 * Asks for a reason from a lookup list and stores its key on one lot price row. The list runs from
 * Q_MotivoReclassificacao through DS_MotivoReclassificacao into the combo box and is queried
 * afresh on each showing. OK takes the combo's key and the row id from the caller's query and
 * sends both in a direct UPDATE before the base class ends the dialog. The caller's query is held
 * by reference, so it must stay alive and on the same row until then.
 */
#include "purchasing/OrdemCompraDetalheJustificativa.h"

#include "data/Datamodule_Library.h"
#include "forms/base/Global_Form5.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/messages.h"
#include "platform/ui/widgets.h"

namespace zempo {

TF_OrdemCompraDetalheJustificativa::TF_OrdemCompraDetalheJustificativa(db::Query& loteAbatePreco,
                                                                       QWidget* parent,
                                                                       const QString& name)
    : TFilter5(parent, name),
      Q_MotivoReclassificacao(std::make_unique<db::Query>(nullptr, "Q_MotivoReclassificacao")),
      DS_MotivoReclassificacao(std::make_unique<db::DataSource>(Q_MotivoReclassificacao.get(),
                                                                "DS_MotivoReclassificacao")),
      Q_LoteAbatePreco(loteAbatePreco) {
    setCaption("Justificativa");
    resize(420, 150);
    setDatabaseName(*Q_MotivoReclassificacao, "Data_Base");
    Q_MotivoReclassificacao->sql().setText(
        "SELECT /*PRG# 8018*/ *\n"
        "  FROM ZEMPO_PEC.MOTIVO_RECLASSIFICACAO");
    const int topo = TF_Global_Form5::kToolBarPanelHeight;
    Label1 =
        new ui::Label(this, "Label1", "Informe a justificativa por modificar o valor unitário");
    Label1->move(12, topo + 14);
    DBLookupComboBox1 = new ui::DBLookupComboBox(this, "DBLookupComboBox1");
    DBLookupComboBox1->setGeometry(12, topo + 38, 396, 23);
    DBLookupComboBox1->setListSource(DS_MotivoReclassificacao.get());
    DBLookupComboBox1->setKeyField("ID_MOTIVO_RECLASSIFICACAO");
    DBLookupComboBox1->setListField("DESCRICAO");
    onShow = [this](QObject* s) { FormShow(s); };
}

TF_OrdemCompraDetalheJustificativa::~TF_OrdemCompraDetalheJustificativa() {
    // The list goes before its data source and query.
    DBLookupComboBox1->setListSource(nullptr);
}

void TF_OrdemCompraDetalheJustificativa::FormShow(QObject*) {
    Q_MotivoReclassificacao->close();
    Q_MotivoReclassificacao->open();
}

void TF_OrdemCompraDetalheJustificativa::SpeedButton2Click(QObject* Sender) {
    const db::Value motivo = DBLookupComboBox1->keyValue();
    // Returning before the base handler runs keeps the dialog open; nothing has been written yet.
    if (motivo.isNull()) {
        ui::messages().error("É necessário informar a Justificativa! ");
        return;
    }
    // The UPDATE does not go through the Q_LoteAbatePreco dataset, so the row loaded there keeps
    // its old reason until it is read again.
    DataModule_Library->Database1.session().execute(
        " update /*PRG# 8018*/ zempo_pec.lote_abate_preco \n"
        "    set id_motivo_reclassificacao = :id_motivo_reclassificacao \n"
        "  where id_lote_abate_preco = :id_lote_abate_preco ",
        {{"id_motivo_reclassificacao", motivo},
         {"id_lote_abate_preco", Q_LoteAbatePreco.fieldByName("id_lote_abate_preco").value()}});
    // Comes last, so that an exception from the UPDATE skips the base handler and no OK is
    // reported.
    TFilter5::SpeedButton2Click(Sender);
}

}  // namespace zempo
