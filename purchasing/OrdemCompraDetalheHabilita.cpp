// Enabling of the purchase-order detail by the order's state, the company's parameters and the
// user's rights: the state rule AtivaBotoes, the locks the show applies, the negotiation and
// header rules, the item-add rule and the TAC and monitoring set-up.
//
// Rights: CANCELAR_ORDEM_COMPRA_GADO and ALTERA_TAB_DESCONTO_GADO of Q_Funcionario (the
// database user's employee row; no row holds nothing). The approval right is the company's
// APROVACAO_ORDEM_COMPRA = 1 together with a row of the list's Q_Permissao, which is read
// again for the order's own company and the session user every time the rule runs: the list
// reads it once, for the company of its line, and an order of another company must not borrow
// that answer.
#include <QIcon>
#include <QPixmap>
#include <initializer_list>
#include <string>
#include <string_view>

#include "data/ZEMPO.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"
#include "platform/ui/colors.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/menu.h"
#include "platform/ui/pages.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/widgets.h"
#include "purchasing/OrdemCompra.h"
#include "purchasing/OrdemCompraDetalhe.h"
#include "purchasing/OrdemCompraDetalheConsulta.h"
#include "purchasing/rules/OrdemCompraRegistro.h"
#include "purchasing/rules/SituacaoOrdemCompra.h"

namespace zempo {

namespace {

using db::Value;
using Situacao = SituacaoOrdemCompra;
using detalhe_oc::habilita;

// How a cell of the state table sets its control.
enum class Estado : unsigned char {
    Mantem,           // left as it is
    Desliga,          // disabled
    Liga,             // enabled
    DireitoCancelar,  // by the cancel right
    DireitoAprovar,   // by the approval right
    DireitoDesconto,  // by the discount-table right
    Inclui,           // by habilitaBotaoInclui
};

// The glyph of a state button: one of the list's hidden images.
enum class Glifo : unsigned char { Fechar, Cancelar, Aprovar, Retorna };

// Which ID_MODIFICA_OC a row of the table asks for.
enum class Modificacao : unsigned char {
    Qualquer,
    Vazia,     // Null: no modification was ever opened
    Positiva,  // > 0: a modification is in progress
};

struct RegraSituacao {
    std::string_view situacao;
    Modificacao modificacao;
    Estado fechar, cancelar, aprovar, modificar;
    const char* dicaFechar;
    const char* dicaCancelar;
    const char* dicaAprovar;
    Glifo glifoFechar, glifoCancelar, glifoAprovar;
    Estado desconto;       // both discount-table buttons
    Estado futuros;        // the futures check box
    Estado pagamento;      // payment add and delete
    Estado gradeEditavel;  // the payment grid takes typing
    Estado itemInclui;     // item add
    Estado itemAltera;     // item alter and delete
};

constexpr const char* kFecha = "Fecha Ordem Compra";
constexpr const char* kDesfazFechamento = "Desfazer fechamento";
constexpr const char* kCancela = "Cancela Aprovação";
constexpr const char* kDesfazCancelamento = "Desfazer cancelamento";
constexpr const char* kAprova = "Aprova Ordem Compra";
constexpr const char* kDesfazAprovacao = "Desfazer aprovação";

using E = Estado;
using G = Glifo;
using M = Modificacao;

// Checked in this order; the first row that matches applies. A record in FE whose
// ID_MODIFICA_OC is present but not above 0, and any other code, matches none.
constexpr RegraSituacao kRegras[] = {
    {Situacao::Pendente, M::Qualquer, E::Liga, E::Liga, E::Desliga, E::Mantem, kFecha, kCancela,
     kAprova, G::Fechar, G::Cancelar, G::Aprovar, E::Liga, E::Liga, E::Liga, E::Liga, E::Liga,
     E::Liga},
    {Situacao::Fechada, M::Vazia, E::Liga, E::DireitoCancelar, E::DireitoAprovar, E::Desliga,
     kDesfazFechamento, kCancela, kAprova, G::Retorna, G::Cancelar, G::Aprovar, E::DireitoDesconto,
     E::Desliga, E::Mantem, E::Mantem, E::Mantem, E::Mantem},
    {Situacao::Cancelada, M::Qualquer, E::Desliga, E::Liga, E::Desliga, E::Desliga, kFecha,
     kDesfazCancelamento, kAprova, G::Fechar, G::Retorna, G::Aprovar, E::Liga, E::Desliga,
     E::Mantem, E::Mantem, E::Mantem, E::Mantem},
    {Situacao::Calculada, M::Qualquer, E::Desliga, E::Desliga, E::Desliga, E::Desliga, kFecha,
     kCancela, kAprova, G::Fechar, G::Cancelar, G::Aprovar, E::Liga, E::Desliga, E::Mantem,
     E::Mantem, E::Mantem, E::Mantem},
    {Situacao::Fechada, M::Positiva, E::Desliga, E::DireitoCancelar, E::DireitoAprovar, E::Desliga,
     kDesfazFechamento, kCancela, kAprova, G::Fechar, G::Cancelar, G::Retorna, E::DireitoDesconto,
     E::Desliga, E::Liga, E::Mantem, E::Liga, E::Liga},
    {Situacao::Aprovada, M::Qualquer, E::Desliga, E::DireitoCancelar, E::DireitoAprovar, E::Liga,
     kFecha, kCancela, kDesfazAprovacao, G::Fechar, G::Cancelar, G::Retorna, E::DireitoDesconto,
     E::Desliga, E::Mantem, E::Mantem, E::Mantem, E::Mantem},
    {Situacao::Recebida, M::Qualquer, E::Desliga, E::Desliga, E::Desliga, E::Liga, kFecha, kCancela,
     kAprova, G::Fechar, G::Cancelar, G::Aprovar, E::DireitoDesconto, E::Desliga, E::Mantem,
     E::Mantem, E::Inclui, E::Liga},
};

const RegraSituacao* regraDe(std::string_view situacao, const db::Field* modifica) {
    for (const RegraSituacao& r : kRegras) {
        if (r.situacao != situacao) continue;
        if (r.modificacao == M::Vazia && !(modifica == nullptr || modifica->isNull())) continue;
        if (r.modificacao == M::Positiva && !(modifica && modifica->asFloat() > 0)) continue;
        return &r;
    }
    return nullptr;
}

ui::Image* imagemDe(Glifo g) {
    if (!F_OrdemCompra) return nullptr;
    switch (g) {
        case Glifo::Fechar:
            return F_OrdemCompra->ImageFechar;
        case Glifo::Cancelar:
            return F_OrdemCompra->ImageCancelar;
        case Glifo::Aprovar:
            return F_OrdemCompra->ImageAprovar;
        case Glifo::Retorna:
            return F_OrdemCompra->ImageRetorna;
    }
    return nullptr;
}

void defineBotao(ui::ToolButton* botao, const char* dica, Glifo glifo) {
    botao->setHint(QString::fromUtf8(dica));
    if (ui::Image* imagem = imagemDe(glifo))
        botao->setGlyph(QIcon(QPixmap::fromImage(imagem->picture())));
}

// Payment add and delete, and typing into the payment grid.
void habilitaPagamento(TF_OrdemCompraDetalhe& f, bool habilitado) {
    habilita({f.SpeedButton15, f.SpeedButton16}, habilitado);
    f.DBGrid14->setReadOnly(!habilitado);
}

// The situation of the list's order when the company approves its orders and that order is
// closed, approved or received; empty otherwise (the approved-order rules do not apply).
std::string situacaoEmAprovacao(const db::Query* parametros) {
    if (!F_OrdemCompra || InteiroDoCampo(parametros, "APROVACAO_ORDEM_COMPRA") != 1) return {};
    std::string situacao = SituacaoDaOrdem(F_OrdemCompra->MainTable);
    if (situacao == Situacao::Aprovada || situacao == Situacao::Recebida ||
        situacao == Situacao::Fechada)
        return situacao;
    return {};
}

// What an approved order keeps open (BloqueiaAlteracoesOrdemAprovada), and the negotiation by
// BLOQ_NEGOCIACAO_OC_APROVADA (= 1: only the dates). Without the block, reabrePagamento opens
// the payment forms again (the state rule) or leaves their buttons alone (the show's lock).
void bloqueiaOrdemAprovada(TF_OrdemCompraDetalhe& f, bool travaPagamento, bool reabrePagamento) {
    f.BloqueiaAlteracoesOrdemAprovada(travaPagamento);
    const bool bloqueia = InteiroDoCampo(f.Q_Parametros, "BLOQ_NEGOCIACAO_OC_APROVADA") == 1;
    habilita({f.cxDBRadioGroup1, f.DBCheckBox2, f.cxDBRadioGroupNegociacao, f.DBEdit4, f.b_moeda},
             !bloqueia);
    if (bloqueia) {
        habilita({f.AdrockDBDateTimeEdit1, f.AdrockDBDateTimeEdit2}, true);
        habilitaPagamento(f, false);
    } else if (reabrePagamento) {
        habilitaPagamento(f, true);
    }
}

// The SQL of the settlement button's two reads (bound :ORDEM_COMPRA_GADO).
constexpr const char* kSqlPrecosCompletos =
    "SELECT LP.ID_LOTE_ABATE_PRECO"
    "  FROM ZEMPO_PEC.LOTE_ABATE_PRECO LP"
    "  JOIN ZEMPO_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = LP.ID_LOTE_ABATE"
    " WHERE L.ID_ORDEM_COMPRA_GADO = :ORDEM_COMPRA_GADO"
    "   AND LP.VALOR_UNITARIO IS NOT NULL"
    "   AND LP.ID_ESPECIE_GADO_NOTA IS NOT NULL"
    "   AND LP.ESPECIE_PAUTA IS NOT NULL"
    "   AND LP.DESCONTO IS NOT NULL"
    "   AND LP.PESO_LIQUIDO IS NOT NULL";
constexpr const char* kSqlAcertoNotas =
    "SELECT AC.ENCERRADO, MAX(ANF.SEQUENCIAL_NOTA_ENTRADA) SEQUENCIAL_NOTA_ENTRADA"
    "  FROM ZEMPO_PEC.ACERTO AC"
    "  JOIN ZEMPO_PEC.ACERTO_NOTA_FISCAL ANF ON ANF.ID_ACERTO = AC.ID_ACERTO"
    " WHERE AC.ID_ORDEM_COMPRA_GADO = :ORDEM_COMPRA_GADO"
    " GROUP BY AC.ENCERRADO"
    " ORDER BY 2";

}  // namespace

// ---------------------------------------------------------------- items of an approved order

bool TF_OrdemCompraDetalhe::habilitaBotaoInclui() {
    if (!F_OrdemCompra) return false;
    const std::string situacao = SituacaoDaOrdem(F_OrdemCompra->MainTable);
    if (situacao != Situacao::Aprovada && situacao != Situacao::Recebida) return false;
    if (InteiroDoCampo(F_OrdemCompra->Q_Parametro_Compra, "VALIDAR_COTA_OC") == 1) return true;
    return InteiroDoCampo(Q_Parametros, "VALIDAR_ESPECIE_NEGOCIADA_OC") == 1;
}

void TF_OrdemCompraDetalhe::BloqueiaAlteracoesOrdemAprovada(bool travaPagamento) {
    SpeedButton6->setEnabled(habilitaBotaoInclui());
    habilita({SpeedButton11, SpeedButton13}, false);
    HabilitaCamposFornecedor(false);
    if (travaPagamento) habilitaPagamento(*this, false);
    habilita({AdrockDBDateTimeEdit1, AdrockDBDateTimeEdit2}, false);
    DBGrid14->setReadOnly(true);
}

// ---------------------------------------------------------------- the state rule

void TF_OrdemCompraDetalhe::AtivaBotoes(db::Query& M_Table) {
    ConfiguraMonitoramentoTAC();

    const std::string situacao = SituacaoDaOrdem(&M_Table);
    const db::Field* modifica = M_Table.active() ? M_Table.findField("ID_MODIFICA_OC") : nullptr;
    const bool aprovacaoEmUso = InteiroDoCampo(Q_Parametros, "APROVACAO_ORDEM_COMPRA") == 1;

    if (const RegraSituacao* r = regraDe(situacao, modifica)) {
        auto direitoAprovar = [&] {
            return aprovacaoEmUso &&
                   PermissaoAprovacao(ConexaoDe(M_Table), M_Table.fieldByName("Empresa").asFloat(),
                                      UsuarioBanco());
        };
        auto aplica = [&](Estado e, std::initializer_list<QWidget*> controles) {
            switch (e) {
                case Estado::Mantem:
                    return;
                case Estado::Desliga:
                    return habilita(controles, false);
                case Estado::Liga:
                    return habilita(controles, true);
                case Estado::DireitoCancelar:
                    return habilita(controles, InteiroDoCampo(Q_Funcionario,
                                                              "CANCELAR_ORDEM_COMPRA_GADO") == 1);
                case Estado::DireitoAprovar:
                    return habilita(controles, direitoAprovar());
                case Estado::DireitoDesconto:
                    return habilita(controles,
                                    InteiroDoCampo(Q_Funcionario, "ALTERA_TAB_DESCONTO_GADO") == 1);
                case Estado::Inclui:
                    return habilita(controles, habilitaBotaoInclui());
            }
        };
        aplica(r->fechar, {SpeedButton25});
        aplica(r->cancelar, {SpeedButton28});
        aplica(r->aprovar, {SpeedButton38});
        aplica(r->modificar, {btnModificar});
        defineBotao(SpeedButton25, r->dicaFechar, r->glifoFechar);
        defineBotao(SpeedButton28, r->dicaCancelar, r->glifoCancelar);
        defineBotao(SpeedButton38, r->dicaAprovar, r->glifoAprovar);
        aplica(r->desconto, {btnIncluirTabelaDesconto, btnAlterarTabelaDesconto});
        aplica(r->futuros, {ckbNegociacaoMercadoFuturo});
        aplica(r->pagamento, {SpeedButton15, SpeedButton16});
        if (r->gradeEditavel == Estado::Liga) DBGrid14->setReadOnly(false);
        aplica(r->itemInclui, {SpeedButton6});
        aplica(r->itemAltera, {SpeedButton11, SpeedButton13});
    }

    // The approved-order part.
    const std::string emAprovacao = situacaoEmAprovacao(Q_Parametros);
    if (!emAprovacao.empty())
        bloqueiaOrdemAprovada(
            *this, emAprovacao == Situacao::Recebida || emAprovacao == Situacao::Aprovada, true);

    // Once the current lot is released for invoicing its discount tables no longer change.
    abreComOrdem(*Q_LoteAbate, "ID_ORDEM_COMPRA");
    if (!Q_LoteAbate->isEmpty() && !Q_LoteAbate->fieldByName("DATA_LIBERACAO_FAT").isNull())
        habilita({btnIncluirTabelaDesconto, btnAlterarTabelaDesconto}, false);

    // The settlement button.
    if (gera_faturamento_ordem_compra != 1) return;
    const db::Binds ordem{
        {"ORDEM_COMPRA_GADO", M_Table.fieldByName("Número Ordem Compra").value()}};
    db::Session& s = ConexaoDe(M_Table);
    const auto acerto = detalhe_oc::primeiraLinha(s, kSqlPrecosCompletos, ordem).empty()
                            ? std::vector<Value>()
                            : detalhe_oc::primeiraLinha(s, kSqlAcertoNotas, ordem);
    if (acerto.empty()) {
        btnAcerto->setEnabled(false);
        return;
    }
    if (situacao != Situacao::Calculada) return;
    const Value& encerrado = acerto[0];
    const Value& nota = acerto[1];
    if (nota.isNull() || encerrado.asInteger() == 1) btnAcerto->setEnabled(true);
}

// ---------------------------------------------------------------- the locks of the show

void TF_OrdemCompraDetalhe::BloqueioConsulta() {
    m_bloqueioConsulta = true;
    HabilitaControles(this, false);
    B_Sair->setEnabled(true);
    for (ui::MenuItem* item :
         {Detalhe1, Detalhe2, MenuItem7, Detalhes1, Adiciona1, Adiciona2, Adiciona4, Adiciona5,
          Modifica1, Modifica2, Modifica4, MenuItem12, Exclui1, Exclui2, Exclui4, Exclui5})
        if (item) item->setEnabled(false);
    habilita({DBCheckBox2, cxDBRadioGroupNegociacao, DBCheckBox4, btnImprimeListaPesagem}, false);
}

void TF_OrdemCompraDetalhe::BloqueioEscala() {
    if (!F_OrdemCompra || !F_OrdemCompra->VerificaExisteEscalaAbate()) return;
    habilita({DBEdit2, SpeedButton9, DBEdit3, SpeedButton10, DBEDT_ResponsavelAbate,
              BTN_ResponsavelAbate},
             false);
}

void TF_OrdemCompraDetalhe::BloqueioAcerto() {
    if (!LoteComAcertoEncerrado()) return;
    BloqueioConsulta();
    DBGrid14->setReadOnly(true);
}

void TF_OrdemCompraDetalhe::BloqueioOrdemAprovada() {
    const std::string situacao = situacaoEmAprovacao(Q_Parametros);
    if (situacao.empty()) return;
    const bool loteComAcerto = InteiroDoCampo(Q_LoteAbate, "EXISTE_ACERTO") == 1;
    bloqueiaOrdemAprovada(
        *this, (loteComAcerto && situacao == Situacao::Recebida) || situacao == Situacao::Aprovada,
        false);
}

// ---------------------------------------------------------------- negotiation and header

void TF_OrdemCompraDetalhe::liberaDadosNegociacao(bool libera) {
    const bool escalaFechada = F_OrdemCompra && F_OrdemCompra->VerificaExisteEscalaAbate();
    // Each search button follows its edit.
    habilita({DBEdit1, SpeedButton12}, libera);
    habilita({DBEdit2, SpeedButton9, DBEDT_ResponsavelAbate, BTN_ResponsavelAbate, DBEdit3,
              SpeedButton10},
             !escalaFechada);
    habilita({DBEdit4, b_moeda, AdrockDBDateTimeEdit1, AdrockDBDateTimeEdit2, cxDBRadioGroup1,
              DBEdt_Procedencia, b_destino_abate, DBCheckBox2, cxDBRadioGroupNegociacao,
              DBCheckBox4, DBCheckBox1, SpeedButton15, SpeedButton16, edtPesoOrigem,
              edtRendimentoNegociado, edtLucroLote, edtReducaoCusto},
             libera);
    auto cor = [](bool habilitado) {
        return habilitado ? ui::colors::window() : ui::colors::menu();
    };
    for (ui::DBEdit* edit : {DBEdit1, DBEdit4, DBEdt_Procedencia}) edit->setColor(cor(libera));
    for (ui::DBEdit* edit : {DBEdit2, DBEDT_ResponsavelAbate, DBEdit3})
        edit->setColor(cor(!escalaFechada));
    for (ui::DBNumberEdit* edit :
         {edtPesoOrigem, edtRendimentoNegociado, edtLucroLote, edtReducaoCusto})
        edit->setColor(libera ? ui::colors::window() : ui::colors::buttonFace());
    // Advances are given once the slaughter schedule is closed.
    HabilitaControles(Panel40, escalaFechada);
}

void TF_OrdemCompraDetalhe::HabilitaCamposFornecedor(bool habilitaCampos) {
    if (InteiroDoCampo(Q_Parametros, "APROVACAO_ORDEM_COMPRA") != 1) return;
    habilita({DBEdit1, SpeedButton12, DBEdit2, SpeedButton9, DBEdit3, SpeedButton10,
              DBEDT_ResponsavelAbate, BTN_ResponsavelAbate},
             habilitaCampos);
}

// ---------------------------------------------------------------- TAC and origin monitoring

void TF_OrdemCompraDetalhe::ConfiguraMonitoramentoTAC() {
    const bool integracao = F_OrdemCompra && InteiroDoCampo(F_OrdemCompra->Q_Parametro_Compra,
                                                            "UTILIZA_INTEGRACAO_NICEPLANET") == 1;
    pnlNumeroMonitoramentoTac->setVisible(integracao);
    tbPropriedadeRecebimento->setTabVisible(integracao);
    db::Query* ordem = MainTable ? MainTable : (F_OrdemCompra ? F_OrdemCompra->MainTable : nullptr);
    const bool pendente = SituacaoDaOrdem(ordem) == Situacao::Pendente;
    habilita({DBEditNumeroMonitoramentoTac, DBEditNumeroMonitTacReceb}, pendente);
    if (!integracao || !ordem) {
        tabMonitoramento->setTabVisible(false);
        return;
    }
    // The monitoring request query reads the order's main and receiving property under key 25.
    constexpr int kPropriedades = 25;
    LimpaClausulaIn(kPropriedades);
    // A new order has no property yet: nothing goes into the list for it.
    const db::Field& propriedade = ordem->fieldByName("ID_PROPRIEDADE_RURAL");
    if (!propriedade.isNull()) InsereClausulaIn(kPropriedades, propriedade.value());
    const db::Field& recebimento = ordem->fieldByName("ID_PROPRIEDADE_RURAL_RECEB");
    if (recebimento.asFloat() != 0) InsereClausulaIn(kPropriedades, recebimento.value());
    tabMonitoramento->setTabVisible(true);
    AbreMonitoramento();
}

}  // namespace zempo
