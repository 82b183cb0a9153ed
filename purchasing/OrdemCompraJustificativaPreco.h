#pragma once
// The justification of a negotiation above the price table: a plain memo. Both buttons only
// close; the caller reads MemoJustificativa afterwards, whichever closed the dialog.
#include "forms/base/Form5.h"

namespace zempo::ui {
class Memo;
}

namespace zempo {

class TF_OrdemCompraJustificativaPreco : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_OrdemCompraJustificativaPreco(
        QWidget* parent = nullptr, const QString& name = "F_OrdemCompraJustificativaPreco");

    ui::Memo* MemoJustificativa;
    ui::ToolButton* bCancelar;

    virtual void bCancelarClick(QObject* Sender);
};

}  // namespace zempo
