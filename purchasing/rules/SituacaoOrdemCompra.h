#pragma once
// The codes of a cattle purchase order and what the screens make of them: the state codes
// with their texts and planner colours, the approval-history kinds, the supplier's answer to a
// futures negotiation, the forecast state of the order's day, the origin-monitoring status,
// and which of the list's four state buttons a state enables.
//
// Plain C++ without widgets: the list form applies the results to its planner and buttons.
#include <string>
#include <string_view>

namespace zempo {

// SITUACAO of an order. Every change after the creation is made by the ERP's package
// ZEMPO_PEC.PKG_ORDEM_COMPRA_GADO; "RE" and "AC" are set by the receiving and settlement
// processes.
struct SituacaoOrdemCompra {
    static constexpr std::string_view Pendente = "PE";
    static constexpr std::string_view Fechada = "FE";
    static constexpr std::string_view Aprovada = "AP";
    static constexpr std::string_view Calculada = "AC";
    static constexpr std::string_view Recebida = "RE";
    static constexpr std::string_view Cancelada = "CA";

    // "Pendente", "Fechada", "Aprovada", "Calculada", "Recebida", "Cancelada"; empty for a code
    // that is no state. The texts a screen writes into "Descrição Situação" when it mirrors a
    // state change.
    static std::string Descricao(std::string_view codigo);
};

// Kinds of the approval history rows (zempo_pec.historico_aprovacao_compra.tipo).
struct TipoHistoricoAprovacao {
    static constexpr std::string_view Aprovacao = "AP";        // the order was approved
    static constexpr std::string_view DesfazAprovacao = "CA";  // its approval was undone

    static bool Valido(std::string_view tipo);
};

// SITUACAO_NEGOCIACAO_M_FUTURO: the supplier's answer to a futures negotiation.
struct SituacaoNegociacaoMercadoFuturo {
    static constexpr std::string_view Pendente = "P";  // also when null
    static constexpr std::string_view Aceita = "A";
    static constexpr std::string_view Recusada = "R";

    // "Pendente"; "Aceita - " / "Recusada - " and the answer's date and time
    // ("dd/mm/yyyy hh:nn"; respostaDias is a day number, RESPOSTA_NEGOCIACAO_M_FUTURO).
    static std::string Descricao(std::string_view codigo, double respostaDias);
};

// The forecast state of an order's day (SITUACAO_ESCALA_OC, from
// PKG_ESCALA_ORDEM_COMPRA.SITUACAO_PREVISAO_EMPRESA).
struct SituacaoPrevisaoEscala {
    static constexpr std::string_view Aberta = "P";
    static constexpr std::string_view Fechada = "F";

    // Only "P" is open: any other value offers reopening.
    static bool PermiteReabrir(std::string_view codigo) { return codigo != Aberta; }
};

// Colours of an order's planner item, as colour names (ui::colorFromName reads them).
struct CoresItemOrdemCompra {
    std::string fonte;  // text colour by state
    std::string fundo;  // background; empty: the planner's own
};

// "PE" black, "FE" red, "RE" green, "AP" blue, "AC" purple, "CA" fuchsia (black for anything
// else); the background turns button-face grey when the company closes forecasts
// (UTILIZA_FECHAMENTO_PREVISAO = 1) and the order's day is closed ("F").
CoresItemOrdemCompra CorItemOrdemCompra(std::string_view situacao, bool utilizaFechamentoPrevisao,
                                        std::string_view situacaoEscala);

// One of the list's state buttons: enabled or not, and its glyph and hint. The button that
// undoes the order's current state shows the "ImageRetorna" glyph and its undo hint.
struct BotaoSituacao {
    bool habilitado = false;
    bool desfazer = false;
    std::string_view imagem;  // object name of the hidden image that gives the glyph
    std::string_view dica;
};

// "&Fechar" (SpeedButton1), "&Cancelar" (SpeedButton2), "C&alcular" (SpeedButton3), "A&provar"
// (SpeedButton4).
struct BotoesSituacao {
    BotaoSituacao fechar, cancelar, calcular, aprovar;
};

// What the approve button needs besides the state: the company of the order works with
// approval (APROVACAO_ORDEM_COMPRA = 1) and the session user may approve its orders.
struct CondicoesAprovacao {
    bool aprovacaoEmUso = false;
    bool permissao = false;
};

// The list's state buttons for an order's state:
//   PE: close and cancel enabled;
//   FE: close enabled as undo; approve enabled with approval in use and permission;
//   CA: cancel enabled as undo;
//   AC: calculate keeps its undo hint but stays disabled (no state enables it);
//   AP: approve enabled as undo with approval in use and permission;
//   RE, and no order or an unknown code: nothing enabled.
BotoesSituacao BotoesOrdemCompra(std::string_view situacao, const CondicoesAprovacao& aprovacao);

}  // namespace zempo
