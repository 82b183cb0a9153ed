// "Acerto" of the lot group on the detail's tab "Lotes Abate": the order's settlements with the
// supplier (TF_Acerto, Acerto.h), shown after what is being typed on the lots and lot prices is
// written, so the settlement screens read the lots as they are.
#include "platform/db/query.h"
#include "platform/ui/form.h"
#include "platform/ui/modal.h"
#include "platform/ui/toolbar.h"
#include "purchasing/Acerto.h"
#include "purchasing/OrdemCompraDetalhe.h"
#include "purchasing/OrdemCompraDetalheConsulta.h"

namespace zempo {

void TF_OrdemCompraDetalhe::criaAcerto() {
    btnAcerto->setHint("Acerto");
    btnAcerto->onClick = [this](QObject* s) { btnAcertoClick(s); };
}

void TF_OrdemCompraDetalhe::btnAcertoClick(QObject*) {
    if (!MainTable || !btnAcerto->isEnabled()) return;
    detalhe_oc::postaLinha(*Q_LoteAbate);
    detalhe_oc::postaLinha(*Q_LoteAbatePreco);
    // Released when the action ends, also when it fails.
    auto acerto = ui::make<TF_Acerto>(this);
    acerto->FIdOrdemCompraGado = ordem();
    ui::showModal(*acerto);
}

}  // namespace zempo
