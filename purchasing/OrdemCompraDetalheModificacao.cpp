// Opening a modification of an approved or received order, and the gate of the negotiated
// value and term.
#include <exception>

#include "data/Datamodule_Library.h"
#include "data/ZEMPO.h"
#include "platform/db/abort.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/db/transaction.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal.h"
#include "purchasing/LoginOrdemCompra.h"
#include "purchasing/OrdemCompraDetalhe.h"
#include "purchasing/rules/AprovacaoOrdemCompra.h"
#include "purchasing/rules/OrdemCompraRegistro.h"
#include "purchasing/rules/SituacaoOrdemCompra.h"

namespace zempo {

namespace {

using db::Value;

// Runs the package's modification of the order and, when it undid an approval, writes the
// history row of the undo, both in one transaction of the session: the history then always
// says what the package did, and a failure leaves neither. The screen shows the modification
// as done, so it is committed here: other work pending on the connection is refused rather
// than made its host.
void geraModificacao(db::Session& s, double ordem) {
    db::Transaction transacao(s, db::Transaction::Scope::Alone);
    const bool aprovada = s.selectValue(
                               "SELECT SITUACAO FROM ZEMPO_PEC.ORDEM_COMPRA_GADO "
                               "WHERE ID_ORDEM_COMPRA_GADO = :ORDEM",
                               {{"ORDEM", Value(ordem)}})
                              .asString() == SituacaoOrdemCompra::Aprovada;
    ExecutaPacoteOrdemCompra("gera_log_modificao_oc", ordem);
    if (aprovada) InsereHistoricoAprovacao(s, ordem, TipoHistoricoAprovacao::DesfazAprovacao);
    transacao.commit();
}

}  // namespace

void TF_OrdemCompraDetalhe::btnModificarClick(QObject*) {
    if (sessao()
            .selectValue("SELECT COUNT(*) FROM ZEMPO_PEC.RECEBIMENTO_GADO "
                         "WHERE ID_ORDEM_COMPRA_GADO = :ORDEM",
                         {{"ORDEM", Value(ordem())}})
            .asInteger() > 0) {
        ui::messages().error(
            "Operação não permitida. A ordem de compra já possui recebimento, exclua o "
            "recebimento para modificar!",
            caption());
        return;
    }

    PermiteAlterarValorNegociado();

    try {
        geraModificacao(sessao(), ordem());
    } catch (const std::exception&) {
        ui::messages().error(
            "Operação Cancelada! Falha ao habilitar Ordem de Compra para modificação.");
        return;
    }

    // The state, the closing marks and ID_MODIFICA_OC as the package left them: the list's
    // update statement never writes them, so only a read shows them.
    RelerOrdemCompra(*MainTable);
    AtivaBotoes(*MainTable);
}

bool TF_OrdemCompraDetalhe::PermiteAlterarValorNegociado() {
    if (ValidaSeExistenciaAcerto(sessao(), ordem())) {
        ui::messages().warning(
            "Operação não permitida! Já existe(m) acerto(s) relacionado(s) a esta Ordem de "
            "Compra!");
        db::silentAbort();
    }

    if (!Reautentica(this)) db::silentAbort();

    const auto direitos = LeDireitosFuncionario(sessao(), UsuarioBanco());
    if (!direitos || !direitos->alterarValorNegociado) {
        ui::messages().warning(
            "Usuário sem permissão para alterar o Valor e Prazo Negociado! Verifique as "
            "permissões no cadastro de funcionário.");
        db::silentAbort();
    }
    return true;
}

}  // namespace zempo
