/*
 * Edits the cancellation text directly in the order record behind the caller's data source, so the
 * window keeps no copy of its own. The memo's pending text enters the record in onClose, and
 * B_SairClick then saves the record.
 */
#include "purchasing/JustificativaOrdemCompraGado.h"

#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/toolbar.h"

namespace zempo {

TF_JustificativaOrdemCompraGado::TF_JustificativaOrdemCompraGado(db::DataSource& ordem,
                                                                 QWidget* parent,
                                                                 const QString& name)
    : TF_Single_Form5(parent, name), m_ordem(ordem) {
    setCaption("Justificativa Ordem de Compra Gado");
    resize(460, 260);
    B_Sair->setCaption("&Gravar");
    DBMemo1 = new ui::DBMemo(this, "DBMemo1");
    DBMemo1->setGeometry(8, kToolBarPanelHeight + 8, 444, 206);
    DBMemo1->setDataSource(&ordem);
    DBMemo1->setDataField("JUSTIFICATIVA_CANCELAMENTO");
    // Whichever way the window closes, what was typed reaches the record in memory.
    onClose = [this](QObject*, ui::CloseAction&) { DBMemo1->commitPending(); };
}

void TF_JustificativaOrdemCompraGado::B_SairClick(QObject* Sender) {
    TF_Single_Form5::B_SairClick(Sender);
    db::Query& ordem = *m_ordem.dataSet();
    // The base click comes first so that the closing window has handed over the memo's text before
    // the post; a record not in edit has nothing to post.
    if (ordem.isEditing()) ordem.post();
    ordem.applyUpdates();
    ordem.commitUpdates();
    ordem.edit();
}

}  // namespace zempo
