// The futures-market negotiation box of the order detail: the check box that makes the order a
// futures negotiation, the negotiation's situation coloured by the answer, and the
// justification of a refusal (read-only; the answer is written outside the module).
#include <QColor>
#include <initializer_list>
#include <string>

#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/widgets.h"
#include "purchasing/OrdemCompraDetalhe.h"
#include "purchasing/rules/SituacaoOrdemCompra.h"

namespace zempo {

namespace {

using Negociacao = SituacaoNegociacaoMercadoFuturo;

QColor corDaSituacao(const std::string& situacao) {
    if (situacao == Negociacao::Aceita) return QColor(158, 189, 121);
    if (situacao == Negociacao::Recusada) return QColor(189, 113, 118);
    return QColor(255, 244, 147);
}

}  // namespace

void TF_OrdemCompraDetalhe::criaMercadoFuturo() {
    ckbNegociacaoMercadoFuturo->onClick = [this](QObject* s) {
        ckbNegociacaoMercadoFuturoClick(s);
    };
}

void TF_OrdemCompraDetalhe::HabilitaNegociacaoMercadoFuturo(bool AHabilitar) {
    const bool editando = MainTable && MainTable->isEditing();
    auto limpa = [&](std::initializer_list<const char*> campos) {
        for (const char* c : campos) MainTable->fieldByName(c).clear();
    };

    if (!AHabilitar) {
        txtDescricaoSituacaoMercadoFuturo->hide();
        edtJustificativaMercadoFuturo->hide();
        if (editando)
            limpa({"SITUACAO_NEGOCIACAO_M_FUTURO", "RESPOSTA_NEGOCIACAO_M_FUTURO",
                   "DESCR_SIT_NEGOCIACAO_M_FUTURO", "JUSTIFICA_RECUSA_NEGOCIACAO"});
        return;
    }

    // An answered negotiation keeps its answer; only a negotiation not yet started begins.
    if (editando && MainTable->fieldByName("SITUACAO_NEGOCIACAO_M_FUTURO").isNull()) {
        MainTable->fieldByName("SITUACAO_NEGOCIACAO_M_FUTURO")
            .setAsString(std::string(Negociacao::Pendente));
        MainTable->fieldByName("DESCR_SIT_NEGOCIACAO_M_FUTURO")
            .setAsString(Negociacao::Descricao(Negociacao::Pendente, 0));
        limpa({"RESPOSTA_NEGOCIACAO_M_FUTURO", "JUSTIFICA_RECUSA_NEGOCIACAO"});
    }
    txtDescricaoSituacaoMercadoFuturo->show();
    edtJustificativaMercadoFuturo->show();
    const std::string situacao =
        MainTable ? MainTable->fieldByName("SITUACAO_NEGOCIACAO_M_FUTURO").asString() : "";
    txtDescricaoSituacaoMercadoFuturo->setColor(corDaSituacao(situacao));
    edtJustificativaMercadoFuturo->setReadOnly(true);
}

void TF_OrdemCompraDetalhe::ckbNegociacaoMercadoFuturoClick(QObject*) {
    HabilitaNegociacaoMercadoFuturo(ckbNegociacaoMercadoFuturo->isChecked());
}

}  // namespace zempo
