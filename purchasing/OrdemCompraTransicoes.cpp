// The list's state buttons and the transition routines the list and the detail share. The
// package procedures move the stored order; after each call the order's state is read back
// into the list's cached record (RelerOrdemCompra), so the screens show what the package set
// and nothing stale is written over it later.
#include <QString>

#include "data/ZEMPO.h"
#include "forms/base/DetailGrid5.h"
#include "platform/db/abort.h"
#include "platform/db/format.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/db/value.h"
#include "platform/print/report.h"
#include "platform/ui/form.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal.h"
#include "platform/ui/planner.h"
#include "platform/ui/widgets.h"
#include "purchasing/AprovacaoOrdemCompra.h"
#include "purchasing/LoginOrdemCompra.h"
#include "purchasing/OrdemCompra.h"
#include "purchasing/OrdemCompraDetalhe.h"
#include "purchasing/OrdemCompraDetalheConsulta.h"
#include "purchasing/OrdemCompraJustificativaPreco.h"
#include "purchasing/RelatorioOrdemCompra.h"
#include "purchasing/rules/AprovacaoOrdemCompra.h"
#include "purchasing/rules/OrdemCompraRegistro.h"
#include "purchasing/rules/SituacaoOrdemCompra.h"

namespace zempo {

namespace {

QString qs(const std::string& s) {
    return QString::fromStdString(s);
}

using Situacao = SituacaoOrdemCompra;

// The detail form the list creates, never shown, to run a transition on its queries; the
// global points to it while the action runs and is put back afterwards, also on failure.
class DetalheDaAcao {
public:
    DetalheDaAcao() : m_anterior(F_OrdemCompraDetalhe) {
        m_detalhe = ui::make<TF_OrdemCompraDetalhe>();
        F_OrdemCompraDetalhe = m_detalhe.get();
    }
    ~DetalheDaAcao() { F_OrdemCompraDetalhe = m_anterior; }
    DetalheDaAcao(const DetalheDaAcao&) = delete;
    DetalheDaAcao& operator=(const DetalheDaAcao&) = delete;
    TF_OrdemCompraDetalhe* operator->() { return m_detalhe.get(); }

private:
    TF_OrdemCompraDetalhe* m_anterior;
    ui::FormPtr<TF_OrdemCompraDetalhe> m_detalhe;
};

// Shows the order's new state when it goes, also when the action stops after the package
// moved the order.
struct MostraSituacao {
    TF_OrdemCompra& lista;
    ~MostraSituacao() {
        try {
            lista.MostraSituacaoOrdem();
        } catch (...) {
        }
    }
};

}  // namespace

// ---------------------------------------------------------------- the list's buttons

void TF_OrdemCompra::SpeedButton1Click(QObject*) {
    const std::string situacao = SituacaoDaOrdem(MainTable);
    if (situacao.empty()) return;
    const double ordem = NumeroDaOrdem(*MainTable);
    if (situacao == Situacao::Fechada && !ValidaPlanejamentos()) return;
    DetalheDaAcao detalhe;
    validaFormaPagamento(ordem);
    if (!detalhe->Fechar(*MainTable)) return;
    // The order has moved: the planner and the buttons follow it also when a later step
    // (the justification, the attachment) stops the action.
    MostraSituacao mostra{*this};
    if (situacao != Situacao::Fechada) {
        if (validarParametrizacaoAprovacaoPrecoAcimaTabela()) {
            fecharOrdemCompraGado();
            gerarAnexoParaAprovacao();
            if (NegociacaoFutura(*MainTable)) gravaPDFOrdemCompra(ordem);
        }
    }
}

void TF_OrdemCompra::SpeedButton2Click(QObject*) {
    if (SituacaoDaOrdem(MainTable).empty()) return;
    DetalheDaAcao detalhe;
    if (detalhe->Cancelar(*MainTable)) MostraSituacaoOrdem();
}

// No state enables "C&alcular": the settlement calculation is the settlement's own process.
void TF_OrdemCompra::SpeedButton3Click(QObject*) {}

void TF_OrdemCompra::SpeedButton4Click(QObject*) {
    if (SituacaoDaOrdem(MainTable).empty()) return;
    if (!AutorizaAprovacao(*MainTable, this)) return;
    DetalheDaAcao detalhe;
    if (detalhe->Aprovar(*MainTable)) MostraSituacaoOrdem();
}

void TF_OrdemCompra::MostraSituacaoOrdem() {
    DBPlanner2->rebuild();
    AtivaBotoes(*MainTable);
}

bool TF_OrdemCompra::NegociacaoFutura(const db::Query& M_Table) const {
    return InteiroDoCampo(Q_Parametro_Compra, "ACEITE_NEGOCIACAO_FUTURA") == 1 &&
           M_Table.fieldByName("NEGOCIACAO_MERCADO_FUTURO").asInteger() == 1;
}

bool TF_OrdemCompra::AutorizaAprovacao(db::Query& M_Table, QWidget* dono) {
    if (!Reautentica(dono)) {
        ui::messages().warning("Usuário e Senha não conferem!");
        return false;
    }
    // The right of the order's own company, read now.
    if (!PermissaoAprovacao(sessao(), M_Table.fieldByName("Empresa").asFloat(), UsuarioBanco())) {
        ui::messages().warning("Usuário sem permissão para esta operação!");
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- checks

void TF_OrdemCompra::validaFormaPagamento(double id_ordem_compra) {
    // Rounded to the percentages' two decimals: 33.33 + 33.33 + 33.34 is 100.
    const double soma = sessao()
                            .selectValue(
                                "SELECT /*PRG# 7173*/ ROUND(NVL(SUM(F.PORCENTAGEM), 0), 2) "
                                "FROM ZEMPO_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA F "
                                "WHERE F.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO",
                                {{"ID_ORDEM_COMPRA_GADO", db::Value(id_ordem_compra)}})
                            .asFloat();
    if (soma < 100) {
        ui::messages().error(
            qs("Somente é permitido fazer o fechamento da ordem de compra caso o percentual de "
               "pagamento seja igual a 100%! \rPercentual informado na Ordem de Compra: " +
               db::floatToStr(soma) + "%!"));
        db::silentAbort();
    }
}

bool TF_OrdemCompra::ValidaPlanejamentos() {
    const int64_t finalizados =
        sessao()
            .selectValue(
                "SELECT /*PRG# 3356*/ COUNT(*) FROM ZEMPO_PEC.TRANSPORTE_ANIMAL T "
                "WHERE T.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO "
                "AND T.DATA_ENCERRAMENTO IS NOT NULL",
                {{"ID_ORDEM_COMPRA_GADO", db::Value(NumeroDaOrdem(*MainTable))}})
            .asInteger();
    if (finalizados > 0) {
        ui::messages().warning(
            "ATENÇÃO: Não será possível reabrir esta ordem de compra, pois há planejamento de "
            "transporte finalizado para a mesma.\rPara realizar essa operação será necessário "
            "desfazer a finalização do(s) planejamento(s) de transporte desta ordem de compra!");
        return false;
    }
    return true;
}

bool TF_OrdemCompra::validarParametrizacaoAprovacaoPrecoAcimaTabela() {
    if (InteiroDoCampo(Q_Parametro_Compra, "APROVACAO_PRECO_ACIMA_WF") == 1 &&
        InteiroDoCampo(Q_Parametro_Compra, "VALIDAR_COTA_OC") == 2 &&
        InteiroDoCampo(Q_Parametros, "APROVACAO_ORDEM_COMPRA") == 0) {
        ui::messages().warning(
            "Atenção! Está configurada Aprovar Automaticamente O.C. com Preços dentro da "
            "Tolerância. É ncessário habilitar \"Utiliza Aprovação de Ordens de Compra\" nos "
            "Parâmetros de Compra de Matéria-Prima");
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- after a close

void TF_OrdemCompra::fecharOrdemCompraGado() {
    db::Query& ordem = *MainTable;
    const double id = NumeroDaOrdem(ordem);
    const bool acimaDaTabela = !sessao()
                                    .selectValue(
                                        " select 1 Justificar from zempo_pec.ordem_compra_gado oc "
                                        "join zempo_pec.item_ordem_compra_gado ic "
                                        "on ic.id_ordem_compra_gado = oc.id_ordem_compra_gado "
                                        "where ic.situacao = 'AM' "
                                        "and oc.id_ordem_compra_gado = :id_ordem_compra_gado",
                                        {{"id_ordem_compra_gado", db::Value(id)}})
                                    .isNull();
    const bool editava = ordem.isEditing();
    detalhe_oc::postaLinha(ordem);

    if (acimaDaTabela) {
        ui::FormPtr<TF_OrdemCompraJustificativaPreco> dialogo =
            ui::make<TF_OrdemCompraJustificativaPreco>();
        ui::showModal(*dialogo);
        const QString texto = dialogo->MemoJustificativa->text();
        if (texto.trimmed().isEmpty()) {
            if (editava) ordem.edit();
            ui::messages().warning(
                "Atenção Informe a Justificativa da Negociação Acima da Tabela de Preços");
            db::silentAbort();
        }
        ordem.edit();
        ordem.fieldByName("JUSTIFICATIVA_ACIMA_TABELA").setAsString(texto.toStdString());
        detalhe_oc::postaLinha(ordem);
    } else if (InteiroDoCampo(Q_Parametro_Compra, "APROVACAO_PRECO_ACIMA_WF") == 1) {
        // Approved at once within the tolerance: the whole approval road, so the approval
        // carries its date, user, history row and the document the integration expects.
        AprovaOrdemCompra(id, false, EnviaOrdemCompraAnimais);
        RelerOrdemCompra(ordem);
    }
    if (editava && !ordem.isEditing()) ordem.edit();
}

void TF_OrdemCompra::gerarAnexoParaAprovacao() {
    const double id = NumeroDaOrdem(*MainTable);
    const RelatorioOrdemCompra::Aberto aberto(*m_relatorio, id);
    if (Q_Relatorio->isEmpty() ||
        Q_Relatorio->fieldByName("APROVACAO_ORDEM_COMPRA").asInteger() != 1)
        return;
    // Rendered in memory: no file under a guessable name in a shared folder.
    const db::Blob pdf = ppReportAnexo->pdfBlob();
    if (pdf.empty()) return;
    GravaAnexoAprovacao(sessao(), id, pdf);
}

void TF_OrdemCompra::gravaPDFOrdemCompra(double AIdOrdemCompraGado) {
    db::Blob pdf;
    {
        const RelatorioOrdemCompra::Aberto aberto(*m_relatorio, AIdOrdemCompraGado);
        pdf = ppReport1->pdfBlob();
    }
    if (pdf.empty()) return;
    sessao().execute(
        "UPDATE ZEMPO_PEC.ORDEM_COMPRA_GADO SET PDF_ACEITE_NEGOCIACAO_M_FUTURO = :PDF "
        "WHERE ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO",
        {{"PDF", db::Value(pdf)}, {"ID_ORDEM_COMPRA_GADO", db::Value(AIdOrdemCompraGado)}});
}

}  // namespace zempo
