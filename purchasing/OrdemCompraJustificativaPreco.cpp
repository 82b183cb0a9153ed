/*
 * Puts a memo under the toolbar and relabels the inherited exit button as the confirming one, next
 * to an added cancel button.
 */
#include "purchasing/OrdemCompraJustificativaPreco.h"

#include "platform/ui/toolbar.h"
#include "platform/ui/widgets.h"

namespace zempo {

TF_OrdemCompraJustificativaPreco::TF_OrdemCompraJustificativaPreco(QWidget* parent,
                                                                   const QString& name)
    : TF_Single_Form5(parent, name) {
    setCaption("Justifique Negociação Acima da Tabela de Preços");
    resize(460, 240);
    // Only the caption changes; the inherited click behaviour stays, and this class sets no modal
    // result to tell confirming from cancelling.
    B_Sair->setCaption("&Confirmar");
    bCancelar = ToolBar1->addButton("bCancelar", "C&ancelar");
    bCancelar->setHint("Fechar a tela");
    bCancelar->onClick = [this](QObject* s) { bCancelarClick(s); };
    MemoJustificativa = new ui::Memo(this, "MemoJustificativa");
    MemoJustificativa->setGeometry(8, kToolBarPanelHeight + 8, 444, 186);
}

void TF_OrdemCompraJustificativaPreco::bCancelarClick(QObject*) {
    closeForm();
}

}  // namespace zempo
