/*
 * Turns the state code of a purchase order into what the list shows: texts, planner colours and
 * the condition of its four buttons. Text and font colour come from one table searched by code,
 * while the buttons start out disabled and a chain of comparisons switches on what the state
 * permits. Nothing is kept between calls, and an unknown code gives a neutral answer (empty text,
 * black, disabled buttons) instead of an error.
 */
#include "purchasing/rules/SituacaoOrdemCompra.h"

#include "platform/db/format.h"

namespace zempo {

namespace {
struct Estado {
    std::string_view codigo;
    const char* descricao;
    const char* cor;
};

const Estado kEstados[] = {
    {SituacaoOrdemCompra::Pendente, "Pendente", "clBlack"},
    {SituacaoOrdemCompra::Fechada, "Fechada", "clRed"},
    {SituacaoOrdemCompra::Aprovada, "Aprovada", "clBlue"},
    {SituacaoOrdemCompra::Calculada, "Calculada", "clPurple"},
    {SituacaoOrdemCompra::Recebida, "Recebida", "clGreen"},
    {SituacaoOrdemCompra::Cancelada, "Cancelada", "clFuchsia"},
};

// The match is exact, so "pe" or "PE " finds no row. Callers must handle the null this gives.
const Estado* estado(std::string_view codigo) {
    for (const Estado& e : kEstados)
        if (e.codigo == codigo) return &e;
    return nullptr;
}

constexpr std::string_view kImagemRetorna = "ImageRetorna";
}  // namespace

std::string SituacaoOrdemCompra::Descricao(std::string_view codigo) {
    const Estado* e = estado(codigo);
    return e ? e->descricao : std::string();
}

bool TipoHistoricoAprovacao::Valido(std::string_view tipo) {
    return tipo == Aprovacao || tipo == DesfazAprovacao;
}

// The answer's time is read only for "A" and "R"; for "P", an empty code or an unknown one it has
// no effect.
std::string SituacaoNegociacaoMercadoFuturo::Descricao(std::string_view codigo,
                                                       double respostaDias) {
    if (codigo == Aceita) return "Aceita - " + db::formatDateTime("dd/mm/yyyy hh:nn", respostaDias);
    if (codigo == Recusada)
        return "Recusada - " + db::formatDateTime("dd/mm/yyyy hh:nn", respostaDias);
    return "Pendente";
}

CoresItemOrdemCompra CorItemOrdemCompra(std::string_view situacao, bool utilizaFechamentoPrevisao,
                                        std::string_view situacaoEscala) {
    const Estado* e = estado(situacao);
    CoresItemOrdemCompra cores;
    cores.fonte = e ? e->cor : "clBlack";
    if (utilizaFechamentoPrevisao && situacaoEscala == SituacaoPrevisaoEscala::Fechada)
        cores.fundo = "clBtnFace";
    return cores;
}

BotoesSituacao BotoesOrdemCompra(std::string_view situacao, const CondicoesAprovacao& aprovacao) {
    BotoesSituacao b;
    b.fechar = {false, false, "ImageFechar", "Fecha Ordem Compra"};
    b.cancelar = {false, false, "ImageCancelar", "Cancela Aprovação"};
    b.calcular = {false, false, "ImageCalcular", "Calcula Ordem Compra"};
    b.aprovar = {false, false, "ImageAprovar", "Aprova Ordem Compra"};
    // Leaves habilitado as it was, so a state must enable the button separately. That is how "AC"
    // shows an undo hint on a disabled button.
    auto desfazer = [](BotaoSituacao& botao, std::string_view dica) {
        botao.desfazer = true;
        botao.imagem = kImagemRetorna;
        botao.dica = dica;
    };
    // Both conditions must hold: with approval in use but no permission, an "FE" order can be
    // reopened but not approved.
    const bool podeAprovar = aprovacao.aprovacaoEmUso && aprovacao.permissao;
    if (situacao == SituacaoOrdemCompra::Pendente) {
        b.fechar.habilitado = true;
        b.cancelar.habilitado = true;
    } else if (situacao == SituacaoOrdemCompra::Fechada) {
        b.fechar.habilitado = true;
        desfazer(b.fechar, "Desfazer fechamento");
        b.aprovar.habilitado = podeAprovar;
    } else if (situacao == SituacaoOrdemCompra::Cancelada) {
        b.cancelar.habilitado = true;
        desfazer(b.cancelar, "Desfazer cancelamento");
    } else if (situacao == SituacaoOrdemCompra::Calculada) {
        desfazer(b.calcular, "Desfazer calculo de acerto");
    } else if (situacao == SituacaoOrdemCompra::Aprovada) {
        b.aprovar.habilitado = podeAprovar;
        desfazer(b.aprovar, "Desfazer aprovação");
    }
    return b;
}

}  // namespace zempo
