// The state transitions of an order (run by the list's buttons on an unshown detail, and by
// the detail's own buttons) and the detail's "&Fechar", "&Cancelar" and "A&provar".
//
// Each transition asks, runs the package procedure and reads the order's state back from the
// database into the list's cached record. The undo of a close resets a futures negotiation in
// the same transaction as the package call, so the two cannot part.
#include <QString>
#include <initializer_list>

#include "data/Datamodule_Library.h"
#include "data/ZEMPO.h"
#include "platform/db/abort.h"
#include "platform/db/datasource.h"
#include "platform/db/functions.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/db/transaction.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/form.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal.h"
#include "platform/ui/toolbar.h"
#include "purchasing/AprovacaoOrdemCompra.h"
#include "purchasing/JustificativaOrdemCompraGado.h"
#include "purchasing/OrdemCompra.h"
#include "purchasing/OrdemCompraDetalhe.h"
#include "purchasing/OrdemCompraDetalheConsulta.h"
#include "purchasing/rules/AprovacaoOrdemCompra.h"
#include "purchasing/rules/OrdemCompraRegistro.h"
#include "purchasing/rules/SituacaoOrdemCompra.h"

namespace zempo {

namespace {

using Situacao = SituacaoOrdemCompra;
using detalhe_oc::habilita;

// Any answer other than Yes, including closing the question, counts as a refusal. The texts hold
// accented letters, hence the conversion from UTF-8.
bool confirma(const char* pergunta) {
    return ui::messages().confirm(QString::fromUtf8(pergunta)) == ui::MessageButton::Yes;
}

// A question that undoes or cancels: "Não" is its default.
bool confirmaDesfazer(const char* pergunta) {
    return ui::messages().askDestructive(QString::fromUtf8(pergunta));
}

// Shows the message and stops the action. As it does not return, callers can go on as if the
// condition had been met.
[[noreturn]] void recusa(const char* mensagem) {
    ui::messages().error(QString::fromUtf8(mensagem));
    db::silentAbort();
}

}  // namespace

// Needed before Fechar, which uses the query created here.
void TF_OrdemCompraDetalhe::criaTransicoes() {
    // The window sum repeats the order's total on each row, so reading the first row is enough:
    // payment forms of 60 and 40 both carry 100.
    Q_ValidaFormaPagamento = CriaConsulta(m_validaFormaPagamento, "Q_ValidaFormaPagamento",
                                          R"(SELECT /*PRG# 3362*/ P.*,
       SUM(P.PORCENTAGEM) OVER() SOMA_PORCENTAGEM
  FROM ZEMPO_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA P
 WHERE P.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO)");
    SpeedButton25->onClick = [this](QObject* s) { SpeedButton25Click(s); };
    SpeedButton28->onClick = [this](QObject* s) { SpeedButton28Click(s); };
    SpeedButton38->onClick = [this](QObject* s) { SpeedButton38Click(s); };
    btnModificar->onClick = [this](QObject* s) { btnModificarClick(s); };
}

// ---------------------------------------------------------------- transitions

bool TF_OrdemCompraDetalhe::Fechar(db::Query& M_Table) {
    // Closes the order, or reopens it when it is already closed. True means the transition ran;
    // false means the user said no or, on other obstacles, the call ends in an abort instead of a
    // return.
    const double id = NumeroDaOrdem(M_Table);
    if (SituacaoDaOrdem(&M_Table) != Situacao::Fechada) {
        if (!confirma("Deseja fechar a ordem selecionada?")) return false;
        Q_ValidaFormaPagamento->close();
        Q_ValidaFormaPagamento->paramByName("ID_ORDEM_COMPRA_GADO").setAsFloat(id);
        Q_ValidaFormaPagamento->open();
        // Checked before the sum, because without payment forms there is no row to read it from.
        if (Q_ValidaFormaPagamento->isEmpty())
            recusa("É necessário cadastrar as Formas de Pagamento! ");
        // Compared at the percentages' two decimals.
        const double soma =
            db::roundDecimal(Q_ValidaFormaPagamento->fieldByName("SOMA_PORCENTAGEM").asFloat(), 2);
        Q_ValidaFormaPagamento->close();
        // Rounding removes binary noise, so 33.33 + 33.33 + 33.34 passes as 100. Three forms of
        // 33.33 give 99.99 and are refused here.
        if (soma < 100) recusa("A soma dos Percentuais das Formas de Pagamento não atingiu 100%! ");
        if (soma > 100) recusa("A soma dos Percentuais das Formas de Pagamento ultrapassou 100%! ");
        // The check has already warned the user, so the action stops without a second message.
        if (!ValidaNumeroMonitoramentoTAC(M_Table)) db::silentAbort();
        ExecutaPacoteOrdemCompra("FECHAR", id);
    } else {
        if (!confirmaDesfazer("Deseja desfazer o fechamento?")) return false;
        db::Session& s = ConexaoDe(M_Table);
        // Opened on the connection of M_Table before the package call. An exception before the
        // commit leaves both the reopening and the reset uncommitted.
        db::Transaction transacao(s);
        ExecutaPacoteOrdemCompra("DESFAZER_FECHAR", id);
        // A reopened futures negotiation waits for a new answer.
        if (F_OrdemCompra && F_OrdemCompra->NegociacaoFutura(M_Table))
            s.execute(
                "UPDATE ZEMPO_PEC.ORDEM_COMPRA_GADO SET SITUACAO_NEGOCIACAO_M_FUTURO = 'P', "
                "RESPOSTA_NEGOCIACAO_M_FUTURO = NULL, JUSTIFICA_RECUSA_NEGOCIACAO = NULL "
                "WHERE ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO",
                {{"ID_ORDEM_COMPRA_GADO", db::Value(id)}});
        transacao.commit();
    }
    // Reached by both branches after the database work, so the cached record shows the state the
    // package left.
    RelerOrdemCompra(M_Table);
    return true;
}

// Asks for the monitoring number only when the purchase parameter is 1. Without the list form,
// which holds that parameter, the check passes.
bool TF_OrdemCompraDetalhe::ValidaNumeroMonitoramentoTAC(db::Query& M_Table) {
    if (!F_OrdemCompra ||
        InteiroDoCampo(F_OrdemCompra->Q_Parametro_Compra, "UTILIZA_INTEGRACAO_NICEPLANET") != 1)
        return true;
    // Trimmed first, so a field holding nothing but spaces counts as empty.
    if (!QString::fromStdString(M_Table.fieldByName("NUMERO_MONITORAMENTO_TAC").asString())
             .trimmed()
             .isEmpty())
        return true;
    ui::messages().warning("Atenção! É necessário informar o campo \"Nº. Monitoramento TAC\" ");
    // The list can run the transition on a detail that is not on the screen, where there is no
    // field to focus.
    if (isVisible()) DBEditNumeroMonitoramentoTac->setFocusIfCan();
    return false;
}

// Cancels the order or, if it is already cancelled, undoes that. The check for receipts and
// invoices applies to cancelling alone.
bool TF_OrdemCompraDetalhe::Cancelar(db::Query& M_Table) {
    const double id = NumeroDaOrdem(M_Table);
    if (SituacaoDaOrdem(&M_Table) != Situacao::Cancelada) {
        // One row from either table is enough to block, so it does not matter which of them
        // produced it. This runs before the question, sparing the user a confirmation that could
        // not be carried out.
        const bool temLancamentos =
            !detalhe_oc::primeiraLinha(ConexaoDe(M_Table),
                                       "SELECT 1 t FROM zempo_pec.recebimento_gado "
                                       "WHERE id_ordem_compra_gado = :id_ordem_compra_gado "
                                       "UNION ALL "
                                       "SELECT 2 t FROM zempo_pec.nota_fiscal_produtor "
                                       "WHERE id_ordem_compra_gado = :id_ordem_compra_gado",
                                       {{"id_ordem_compra_gado", db::Value(id)}})
                 .empty();
        if (temLancamentos) {
            ui::messages().information(
                "Atenção! Existe Recebimento Gado e/ou Nota Fiscal do Produtor lançados para esta "
                "Ordem de Compra,antes de Cancelar a Ordem de Compra é necessário que o "
                "Recebimento e/ou Notas Fiscais sejam excluídos!");
            db::silentAbort();
        }
        if (!confirmaDesfazer("Deseja cancelar a ordem selecionada?")) return false;
        {
            // The justification is taken on the list's data source and its form is destroyed
            // before the package cancels the order.
            ui::FormPtr<TF_JustificativaOrdemCompraGado> justificativa =
                ui::make<TF_JustificativaOrdemCompraGado>(*F_OrdemCompra->DS_MainTable, this);
            ui::showModal(*justificativa);
        }
        ExecutaPacoteOrdemCompra("CANCELAR", id);
    } else {
        if (!confirmaDesfazer("Deseja desfazer o cancelamento?")) return false;
        ExecutaPacoteOrdemCompra("DESFAZER_CANCELAR", id);
    }
    RelerOrdemCompra(M_Table);
    return true;
}

// The current state decides the direction: an approved order is disapproved, one in another state
// is approved.
bool TF_OrdemCompraDetalhe::Aprovar(db::Query& M_Table) {
    const bool desfazer = SituacaoDaOrdem(&M_Table) == Situacao::Aprovada;
    // Undoing uses the question whose default is "Não", approving the plain one.
    if (desfazer ? !confirmaDesfazer("Deseja desfazer aprovação?")
                 : !confirma("Deseja aprovar a ordem selecionada?"))
        return false;
    AprovaOrdemCompra(NumeroDaOrdem(M_Table), desfazer, EnviaOrdemCompraAnimais);
    RelerOrdemCompra(M_Table);
    return true;
}

// ---------------------------------------------------------------- the detail's buttons

void TF_OrdemCompraDetalhe::SpeedButton25Click(QObject*) {
    db::Query& ordem = *MainTable;
    // Pending edits are saved first, so the state, the payment forms and the package all see the
    // order as it is on the screen.
    if (ordem.isEditing()) gravaEEditaOrdem();
    // Read before Fechar changes the state; afterwards it would tell the opposite. It also decides
    // what happens after the transition.
    const bool desfaz = SituacaoDaOrdem(&ordem) == Situacao::Fechada;
    // Planning is checked when reopening a closed order, not when closing one.
    if (desfaz && !F_OrdemCompra->ValidaPlanejamentos()) return;
    F_OrdemCompra->validaFormaPagamento(NumeroDaOrdem(ordem));
    detalhe_oc::postaLinha(*Q_LoteAbate);
    if (!Fechar(ordem)) return;
    // The screen follows the order's new state also when a later step stops the action.
    struct Reabilita {
        // Created after Fechar has succeeded, so a refusal leaves the screen untouched. From here
        // on its destructor runs on each way out, by return or by exception.
        TF_OrdemCompraDetalhe& d;
        bool fornecedor;
        // An exception leaving a destructor, above all while another is unwinding, would end the
        // program, so failures to refresh the screen are swallowed.
        ~Reabilita() {
            try {
                d.AtivaBotoes(*d.MainTable);
                // The supplier fields open up after a reopening (true) and are locked after a
                // close (false).
                d.HabilitaCamposFornecedor(fornecedor);
            } catch (...) {
            }
        }
    } reabilita{*this, desfaz};
    // What follows belongs to closing alone: approval of prices above the table and, for a futures
    // negotiation, the order's PDF.
    if (desfaz) return;
    if (F_OrdemCompra->validarParametrizacaoAprovacaoPrecoAcimaTabela()) {
        F_OrdemCompra->fecharOrdemCompraGado();
        F_OrdemCompra->gerarAnexoParaAprovacao();
        if (F_OrdemCompra->NegociacaoFutura(ordem))
            F_OrdemCompra->gravaPDFOrdemCompra(NumeroDaOrdem(ordem));
    }
}

void TF_OrdemCompraDetalhe::SpeedButton28Click(QObject*) {
    // The buttons are refreshed when the transition ran; after a "Não" the state is unchanged.
    if (Cancelar(*MainTable)) AtivaBotoes(*MainTable);
}

void TF_OrdemCompraDetalhe::SpeedButton38Click(QObject*) {
    db::Query& ordem = *MainTable;
    // Authorization comes before the question, and a refusal ends the click with nothing changed.
    if (!F_OrdemCompra->AutorizaAprovacao(ordem, this)) return;
    if (!Aprovar(ordem)) return;
    AtivaBotoes(ordem);
    if (InteiroDoCampo(Q_Parametros, "APROVACAO_ORDEM_COMPRA") != 1) return;

    // Aprovar has reread the record, so this is the state after the transition.
    const std::string situacao = SituacaoDaOrdem(&ordem);
    if (situacao == Situacao::Aprovada || situacao == Situacao::Recebida) {
        const bool loteAcertado = InteiroDoCampo(Q_LoteAbate, "EXISTE_ACERTO") == 1;
        // An approved order passes true. A received one passes true when its current lot has a
        // settlement (EXISTE_ACERTO = 1) and false otherwise.
        BloqueiaAlteracoesOrdemAprovada((loteAcertado && situacao == Situacao::Recebida) ||
                                        situacao == Situacao::Aprovada);
        return;
    }
    // Reached in states other than approved and received, for instance after an approval is
    // undone: the buttons, supplier fields and dates open for editing again, while DBGrid14 is
    // kept read-only.
    habilita({SpeedButton6, SpeedButton11, SpeedButton13}, true);
    HabilitaCamposFornecedor(true);
    habilita({AdrockDBDateTimeEdit1, AdrockDBDateTimeEdit2}, true);
    DBGrid14->setReadOnly(true);
}

}  // namespace zempo
