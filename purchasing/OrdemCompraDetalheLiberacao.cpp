// The release of the focused slaughter lot for invoicing, the step after which its prices are
// final: the button of the lot group "Preços do Lote" runs the fixed chain of checks
// (LiberacaoFaturamento.h) and the lot package's release, or undoes the release. The price grid
// is locked and the price-change login forgotten after a release; the link to a receiving order
// is refreshed whenever the click ends without a refusal.
#include <QIcon>
#include <QPixmap>

#include "data/ZEMPO.h"
#include "forms/base/MostraVerificacao.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/db/transaction.h"
#include "platform/ui/control.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/format.h"
#include "platform/ui/guard.h"
#include "platform/ui/messages.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/widgets.h"
#include "purchasing/LiberacaoFaturamento.h"
#include "purchasing/OrdemCompra.h"
#include "purchasing/OrdemCompraDetalhe.h"
#include "purchasing/OrdemCompraDetalheConsulta.h"

namespace zempo {

namespace {

using db::Value;

// true for the whole click, false again on every road out of it.
class Liberando {
public:
    explicit Liberando(bool& flag) : m_flag(flag) { m_flag = true; }
    ~Liberando() { m_flag = false; }
    Liberando(const Liberando&) = delete;
    Liberando& operator=(const Liberando&) = delete;

private:
    bool& m_flag;
};

void executaPacoteLote(const char* procedimento, const Value& lote) {
    detalhe_oc::executaBloco("Q_LiberaFaturamento",
                             std::string("BEGIN\n") + procedimento + "(:id_lote_abate);\nEND;",
                             {{"id_lote_abate", lote}});
}

QIcon glifoDaLista(ui::Image* imagem) {
    return imagem ? QIcon(QPixmap::fromImage(imagem->picture())) : QIcon();
}

}  // namespace

void TF_OrdemCompraDetalhe::criaLiberacao() {
    b_LiberaFaturamento->onClick = [this](QObject* s) { b_LiberaFaturamentoClick(s); };
}

void TF_OrdemCompraDetalhe::ModoLiberaFaturamento(bool liberar) {
    ui::Image* imagem = nullptr;
    if (F_OrdemCompra) imagem = liberar ? F_OrdemCompra->ImageAprovar : F_OrdemCompra->ImageRetorna;
    b_LiberaFaturamento->setGlyph(glifoDaLista(imagem));
    b_LiberaFaturamento->setHint(liberar
                                     ? "Libera Ordem de Compra para o Faturamento."
                                     : "Desfaz Liberação da Ordem de Compra para o Faturamento.");
    liberado_faturamento = liberar;
}

void TF_OrdemCompraDetalhe::BloqueiaGradePrecosLote() {
    for (int i = 0; i < cxGrid1DBBandedTableView1->columnCount(); ++i) {
        ui::GridColumn* c = cxGrid1DBBandedTableView1->column(i);
        c->setEditable(false);
        c->setFocusable(false);
    }
}

OrdemLiberacaoFaturamento TF_OrdemCompraDetalhe::dadosLiberacao(const Value& lote) {
    db::Query& o = *MainTable;
    OrdemLiberacaoFaturamento d;
    d.ordem = Value(ordem());
    d.lote = lote;
    d.empresaOrdem = o.fieldByName("Empresa").value();
    d.empresaLista = Value(F_OrdemCompra->empresaLinha());
    d.pesoMorto = detalhe_oc::numero(o.findField("Peso Morto")) != 0;
    d.data = o.fieldByName("Data").value();
    d.dataAbate = o.fieldByName("Data Abate").value();
    d.uf = o.fieldByName("UF").value();
    d.faltaValorComissao =
        ui::visibleFlag(edtValorComissao) && o.fieldByName("VALOR_COMISSAO").isNull();
    return d;
}

void TF_OrdemCompraDetalhe::b_LiberaFaturamentoClick(QObject*) {
    if (!MainTable || !F_OrdemCompra || !Q_LoteAbate->active() || Q_LoteAbate->isEmpty()) return;
    Liberando liberando(vLiberandoFaturamento);

    // The lot's checks read the stored lines and order.
    detalhe_oc::postaLinha(*Q_LoteAbatePreco);
    if (MainTable->isEditing()) gravaEEditaOrdem();
    const Value lote = Q_LoteAbate->fieldByName("ID_LOTE_ABATE").value();

    if (liberado_faturamento) {
        // Every pen received and slaughtered that day in a lot, and the lot closed at slaughter.
        if (VerificaCurralNaoAlocado(ordem(), F_OrdemCompra->empresaLinha(),
                                     MainTable->fieldByName("Data Abate").asDateTime()))
            ui::silentAbort();
        if (!VerificaLoteEncerrado(lote.asFloat())) ui::silentAbort();
        // The clerk confirms.
        if (ui::messages().confirm("Deseja liberar a ordem de compra para o faturamento?") ==
            ui::MessageButton::Yes) {
            // The checks and the release are one unit, so no other clerk's change of
            // the lot comes between them. The quota check may have rewritten the items' price
            // status, which stays also when it refuses.
            Verificacao v = Verificacao::Passou();
            {
                db::Transaction unidade(sessao());
                v = VerificaLiberacaoFaturamento(sessao(), dadosLiberacao(lote));
                if (v) executaPacoteLote("zempo_pec.pkg_lote_abate.liberar_faturamento", lote);
                unidade.commit();
            }
            AtivaQuery();
            ExigeVerificacao(v);
            login_alteracao_LoteAbatePreco = false;
            BloqueiaGradePrecosLote();
            SpeedButton1->setEnabled(false);
            ModoLiberaFaturamento(false);
            liberaDadosNegociacao(false);
            detalhe_oc::reabreNaMesmaLinha(*Q_LoteAbate, "ID_LOTE_ABATE");
            HabilitaValorComissao(false);
        }
    } else if (ui::messages().askDestructive(
                   "Deseja desfazer a liberação da ordem de compra para o faturamento?")) {
        // Undone by the package; the lot's prices and negotiation open again.
        executaPacoteLote("zempo_pec.pkg_lote_abate.desfazer_liberacao_faturamento", lote);
        SpeedButton1->setEnabled(true);
        ModoLiberaFaturamento(true);
        detalhe_oc::reabreNaMesmaLinha(*Q_LoteAbate, "ID_LOTE_ABATE");
        liberaDadosNegociacao(true);
        HabilitaValorComissao(true);
    }
    // The link controls follow the lot (a refusal or a package error above skips this).
    AtivaVinculoRecebimento(false);
}

}  // namespace zempo
