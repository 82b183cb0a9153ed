/*
 * Lays out the item dialog and keeps codes, descriptions and the commission rate of the current
 * item in step. A search button writes the chosen code through define and then calls the matching
 * exit handler, which looks the code up and writes the description the same way, so typed and
 * searched codes share one path. FormShow reads the order, the parameters and the agent's
 * commission settings to decide what is locked or visible, and the species handler later relies on
 * those settings. Links waiting on the detail are applied at commit and dropped at close.
 */
#include "purchasing/OrdemCompraItens.h"

#include "data/ZEMPO.h"
#include "forms/base/ConstrucaoTela.h"
#include "forms/base/PesquisaGlobal.h"
#include "platform/db/abort.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/menu.h"
#include "platform/ui/messages.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/widgets.h"
#include "purchasing/OrdemCompra.h"
#include "purchasing/OrdemCompraDetalheConsulta.h"
#include "purchasing/rules/OrdemCompraRegistro.h"
#include "purchasing/rules/SituacaoOrdemCompra.h"

namespace zempo {

TF_OrdemCompraItens* F_OrdemCompraItens = nullptr;

namespace {

using db::Value;

// The quoted aliases are the field names that the data controls and handlers use, accents
// included, so renaming one breaks its binding. Breed and the two classifications are outer
// joined, so an item without them still appears, while the species join is inner. A null SITUACAO
// reads as 'O' and shows 'Ok'; a state outside the CASE list gets a null description.
constexpr const char* kSqlItens = R"(SELECT /*PRG# 3362*/ E.ID_ESPECIE_GADO "Código",
       E.DESCRICAO "Espécie do Gado",
       I.QUANTIDADE "Quantidade",
       I.PESO_MEDIO "Média de Peso",
       I.VALOR_PAUTA "Valor Pauta",
       I.VALOR_ARROBA "Valor Arroba",
       I.ID_ITEM_ORDEM_COMPRA_GADO,
       I.ID_ORDEM_COMPRA_GADO,
       I.OBSERVACAO,
       I.FORMA_PAGAMENTO,
       I.ID_RACA,
       I.JUSTIFICATIVA,
       I.USUARIO_CRIACAO,
       I.DATA_CRIACAO,
       R.CODIGO_RACA,
       R.DESCRICAO DESCRICAO_RACA,
       NVL(I.SITUACAO, 'O') SITUACAO,
       CASE NVL(I.SITUACAO, 'O')
            WHEN 'O' THEN 'Ok'
            WHEN 'L' THEN 'Liberado'
            WHEN 'A' THEN 'Ag. Liberação'
            WHEN 'PO' THEN 'Preço Ok'
            WHEN 'DM' THEN 'Preço Dentro da Margem'
            WHEN 'AM' THEN 'Preço Acima da Margem'
       END DESCRICAO_SITUACAO,
       I.ALIQUOTA_COMISSAO,
       I.DE_CLASSIFICACAO,
       CD.DESCRICAO DESCRICAO_DE_CLASSIFICACAO,
       I.PARA_CLASSIFICACAO,
       CP.DESCRICAO DESCRICAO_PARA_CLASSIFICACAO
  FROM ZEMPO_PEC.ITEM_ORDEM_COMPRA_GADO I
  JOIN ZEMPO_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = I.ID_ESPECIE_GADO
  LEFT JOIN ZEMPO_PEC.RACA R ON R.ID_RACA = I.ID_RACA
  LEFT JOIN ZEMPO_PEC.CLASSIFICACAO_PESAGEM CD ON CD.ID_CLASSIFICACAO_PESAGEM = I.DE_CLASSIFICACAO
  LEFT JOIN ZEMPO_PEC.CLASSIFICACAO_PESAGEM CP ON CP.ID_CLASSIFICACAO_PESAGEM = I.PARA_CLASSIFICACAO
 WHERE I.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO
/* Clausula WHERE */
/* Clausula ORDER BY */
ORDER BY I.ID_ITEM_ORDEM_COMPRA_GADO)";

constexpr const char* kSqlPesquisaEspecie =
    "select id_especie_gado \"Código\", descricao \"Descrição\" from zempo_pec.especie_gado "
    "where ativo = 1";
constexpr const char* kSqlPesquisaRaca =
    "select codigo_raca \"Código\", descricao \"Descrição\" from zempo_pec.raca";

// The 88 pixels between the two heights are the room for the justification label and memo at the
// bottom of the panel.
constexpr int kAlturaComJustificativa = 344;
constexpr int kAlturaSemJustificativa = 256;

}  // namespace

const char* SqlItensOrdemCompra() {
    return kSqlItens;
}

// The first matching rule wins. An item being inserted is not locked at all. When editing, a
// closed order with idModificaOc 12 locks whatever the other arguments are; with idModificaOc 0
// the last line decides, so habilitaInclui true locks when validarEspecieNegociada is 0 and leaves
// the item open when it is 1.
bool ItemOrdemCompraTravado(bool editando, const std::string& situacaoOrdem, double idModificaOc,
                            bool habilitaInclui, int validarEspecieNegociada) {
    if (!editando) return false;
    if (situacaoOrdem == SituacaoOrdemCompra::Fechada && idModificaOc > 0) return true;
    return habilitaInclui && validarEspecieNegociada == 0;
}

// ---------------------------------------------------------------- layout

TF_OrdemCompraItens::TF_OrdemCompraItens(TF_OrdemCompraDetalhe* detalhe, const QString& name)
    : TF_DetailGrid5(detalhe, name), m_detalhe(detalhe) {
    setCaption("Itens da Compra de Gado");
    setClientSize(470, kAlturaComJustificativa);

    using construcao::edit;
    using construcao::pesquisa;
    using construcao::rotulo;
    auto* painel = new ui::Panel(this, "Panel1");
    painel->setBevelOuter(ui::BevelStyle::None);
    painel->resize(width(), height());
    painel->setAlign(ui::Align::Client);
    auto texto = [](QWidget* pai, const char* nome, const char* campo, const QRect& r) {
        return construcao::vinculado(new ui::DBText(pai, nome), campo, r);
    };
    auto numero = [](QWidget* pai, const char* nome, const char* campo, const QRect& r) {
        return construcao::vinculado(new ui::DBNumberEdit(pai, nome), campo, r);
    };
    // Left edge of the edits. Descriptions start 100 further right, at 220, which clears a 70-wide
    // edit ending at 190 and leaves room for its search button.
    const int x = 120;

    LabelRaca = rotulo(painel, "LabelRaca", "Raça", 8, 8);
    DBEdit5 = edit(painel, "DBEdit5", "CODIGO_RACA", {x, 8, 70, 22});
    b_raca = pesquisa(DBEdit5, "b_raca");
    DBTextRaca = texto(painel, "DBTextRaca", "DESCRICAO_RACA", {x + 100, 11, 240, 18});
    LabelEspecie = rotulo(painel, "LabelEspecie", "Espécie", 8, 36);
    DBEdit1 = edit(painel, "DBEdit1", "Código", {x, 36, 70, 22});
    SpeedButton12 = pesquisa(DBEdit1, "SpeedButton12");
    SpeedButton12->setHint("Pesquisa Espécie");
    DBTextEspecie = texto(painel, "DBTextEspecie", "Espécie do Gado", {x + 100, 39, 240, 18});
    LabelQuantidade = rotulo(painel, "LabelQuantidade", "Quantidade", 8, 64);
    DBEdit2 = numero(painel, "DBEdit2", "Quantidade", {x, 64, 90, 22});
    LabelMediaPeso = rotulo(painel, "LabelMediaPeso", "Média de Peso", 8, 92);
    DBEdit3 = numero(painel, "DBEdit3", "Média de Peso", {x, 92, 90, 22});
    Label7 = rotulo(painel, "Label7", "@", x + 96, 92);
    LabelValor = rotulo(painel, "LabelValor", "Valor Unitário", 8, 120);
    DBEdit4 = numero(painel, "DBEdit4", "Valor Arroba", {x, 120, 90, 22});
    DBRadioGroup1 =
        construcao::vinculado(new ui::DBRadioGroup(painel, "DBRadioGroup1", "Forma de Pagamento"),
                              "FORMA_PAGAMENTO", {8, 148, 250, 44});
    DBRadioGroup1->setItems({"A vista", "A prazo"});
    // Stored values pair with the captions by position: "A vista" writes "VI" and "A prazo" writes
    // "PR". Both lists must keep the same order.
    DBRadioGroup1->setValues({"VI", "PR"});
    DBRadioGroup1->setColumns(2);
    LabelComissao = rotulo(painel, "LabelComissao", "Comissáo (%)", 270, 162);
    DBEditComissao = numero(painel, "DBEditComissao", "ALIQUOTA_COMISSAO", {360, 162, 90, 22});
    LabelJustificativa = rotulo(painel, "LabelJustificativa", "Justificativa", 8, 198);
    mmJustificativa = construcao::vinculado(new ui::DBMemo(painel, "mmJustificativa"),
                                            "JUSTIFICATIVA", {8, 218, 450, 80});

    // Every data control edits the detail's current item.
    for (QWidget* w : findChildren<QWidget*>()) {
        auto* b = dynamic_cast<ui::DataBinding*>(w);
        // Controls with no field name are left alone. A data control created after this loop would
        // stay without a source.
        if (b && !b->dataField().isEmpty()) b->setDataSource(detalhe->DS_Item_Ordem_Compra_Gado);
    }

    SpeedButton12->onClick = [this](QObject* s) { SpeedButton12Click(s); };
    DBEdit1->onExit = [this](QObject* s) { DBEdit1Exit(s); };
    b_raca->onClick = [this](QObject* s) { b_racaClick(s); };
    DBEdit5->onExit = [this](QObject* s) { DBEdit5Exit(s); };
    DBEdit2->onEnter = [this](QObject* s) { DBEdit2Enter(s); };
    FirstTabField = DBEdit5;
    F_OrdemCompraItens = this;
}

TF_OrdemCompraItens::~TF_OrdemCompraItens() {
    // The global is cleared only while it still points here, because a dialog made later may
    // already have replaced it.
    if (F_OrdemCompraItens == this) F_OrdemCompraItens = nullptr;
    // The controls go before the detail's item source they listen to.
    for (QWidget* w : findChildren<QWidget*>())
        if (auto* b = dynamic_cast<ui::DataBinding*>(w)) b->setDataSource(nullptr);
}

db::Query& TF_OrdemCompraItens::itens() const {
    return *m_detalhe->Q_Item_Ordem_Compra_Gado;
}

void TF_OrdemCompraItens::define(const char* campo, const Value& valor) {
    db::Query& q = itens();
    if (!q.isEditing()) q.edit();
    q.fieldByName(campo).setValue(valor);
}

// ---------------------------------------------------------------- handlers

void TF_OrdemCompraItens::FormCreate(QObject* Sender) {
    TF_DetailGrid5::FormCreate(Sender);
    // The discount-table links of the accepted item are written with it, or not at all.
    OnCommit = [this](int) { m_detalhe->AplicaVinculosDescontoPendentes(); };
}

void TF_OrdemCompraItens::FormClose(QObject* Sender, ui::CloseAction& Action) {
    TF_DetailGrid5::FormClose(Sender, Action);
    // Action None means the close was refused and editing goes on, so the pending links must be
    // kept for the next attempt to save.
    if (Action != ui::CloseAction::None) m_detalhe->DescartaVinculosDescontoPendentes();
}

void TF_OrdemCompraItens::FormShow(QObject* Sender) {
    TF_DetailGrid5::FormShow(Sender);
    TF_OrdemCompraDetalhe& d = *m_detalhe;
    db::Query& ordem = *d.MainTable;
    db::Query& item = itens();

    const std::string unidade = TextoDoCampo(F_OrdemCompra->Q_Parametro_Compra, "UNIDADE_COMPRA");
    // Unit "A" is displayed as "@"; another unit is shown as it is stored.
    Label7->setCaption(unidade == "A" ? QStringLiteral("@") : QString::fromStdString(unidade));

    // Fills comissao before the visibility and locking below depend on it. DBEdit1Exit uses the
    // same copy later to propose a rate.
    d.ComissaoEspecie(QString::fromStdString(ordem.fieldByName("Código Assessor").asString()),
                      comissao);
    const bool porEspecie = comissao.utiliza == 1;
    LabelComissao->setVisible(porEspecie);
    DBEditComissao->setVisible(porEspecie);

    // Only the Edit state counts here; a row in Insert gives false and so escapes the lock.
    const bool editando = item.state() == db::DataSetState::Edit;
    const bool inclui = d.habilitaBotaoInclui();
    const bool trava = ItemOrdemCompraTravado(
        editando, SituacaoDaOrdem(&ordem), ordem.fieldByName("ID_MODIFICA_OC").asFloat(), inclui,
        static_cast<int>(InteiroDoCampo(d.Q_Parametros, "VALIDAR_ESPECIE_NEGOCIADA_OC")));
    // The quantity edit is deliberately absent from this list: when the item is locked its enabled
    // state is not touched, and when it is not locked it is enabled below. Novo1 follows B_Novo so
    // that both ways of starting a new item agree.
    detalhe_oc::habilita({DBEdit5, b_raca, DBEdit1, SpeedButton12, DBEdit3, B_Novo}, !trava);
    Novo1->setEnabled(!trava);
    if (trava) {
        DBEditComissao->setEnabled(false);
    } else {
        DBEdit2->setEnabled(true);
        // The rate can be typed only when the agent works with commission by species and the
        // settings also allow it to be altered.
        DBEditComissao->setEnabled(porEspecie && comissao.permite_alterar_aliquota == 1);
    }

    // The memo shows only while the order takes items, and then either for a new item or for one
    // that already has text. An edited item whose justification holds just spaces is trimmed to
    // empty and gets the short form.
    const bool justifica =
        inclui &&
        (item.state() == db::DataSetState::Insert ||
         !QString::fromStdString(item.fieldByName("JUSTIFICATIVA").asString()).trimmed().isEmpty());
    LabelJustificativa->setVisible(justifica);
    mmJustificativa->setVisible(justifica);
    // The first show has fixed the dialog's size (its border is not sizeable): the height
    // changes through the fixed size.
    setFixedHeight(justifica ? kAlturaComJustificativa : kAlturaSemJustificativa);
}

void TF_OrdemCompraItens::B_NovoClick(QObject* Sender) {
    // Focus moves before the base handler runs, so an exit handler set off by the move still works
    // on the present item.
    DBEdit5->setFocusIfCan();
    TF_DetailGrid5::B_NovoClick(Sender);
}

void TF_OrdemCompraItens::SpeedButton12Click(QObject*) {
    // If the code edit cannot take the focus the search is not offered, so nothing is written to
    // the item.
    if (!setActiveControl(DBEdit1)) return;
    if (!F_PesquisaGlobal) throw std::logic_error("F_PesquisaGlobal não criado");
    TF_PesquisaGlobal& dialogo = *F_PesquisaGlobal;
    dialogo.Query->close();
    dialogo.Query->sql().setText(kSqlPesquisaEspecie);
    dialogo.ResultField = 1;
    // The search dialog is shared, so each caller closes its query and sets the text and options
    // again. Here word search is on; the breed search turns it off.
    dialogo.WordSearch = true;
    const Value codigo = dialogo.Open();
    if (codigo.isNull()) return;
    define("Código", codigo);
    // Writing the field does not leave the edit, so the exit handler is called by hand to check
    // the code and fill in the name and rate.
    DBEdit1Exit(DBEdit1);
}

// Does nothing while the item is merely browsed. A null, zero or unknown code blanks the species
// name without a message; only an inactive species is announced and sent back to the edit.
void TF_OrdemCompraItens::DBEdit1Exit(QObject*) {
    db::Query& item = itens();
    if (!item.isEditing()) return;
    const db::Field& codigo = item.fieldByName("Código");
    if (codigo.isNull() || codigo.asFloat() == 0) {
        define("Espécie do Gado", Value());
        return;
    }
    const auto especie = detalhe_oc::primeiraLinha(
        ConexaoDe(item),
        "SELECT DESCRICAO, ATIVO FROM ZEMPO_PEC.ESPECIE_GADO WHERE ID_ESPECIE_GADO = :ESPECIE",
        {{"ESPECIE", codigo.value()}});
    if (especie.empty()) {
        define("Espécie do Gado", Value());
        return;
    }
    // A null ATIVO counts as active; only an explicit 0 is refused. The name is blanked and the
    // focus returned before the abort.
    if (!especie[1].isNull() && especie[1].asInteger() == 0) {
        ui::messages().information("Atenção! Esta espécie " +
                                   QString::fromStdString(especie[0].asString()) +
                                   " está inativado no sistema!");
        define("Espécie do Gado", Value());
        DBEdit1->setFocusIfCan();
        db::silentAbort();
    }
    define("Espécie do Gado", especie[0]);
    const db::Field& aliquota = item.fieldByName("ALIQUOTA_COMISSAO");
    // A rate is proposed only when the item has none, so one already entered survives a change of
    // species: 2.5 stays 2.5, while 0 is replaced by the rate for the new code.
    if (comissao.utiliza == 1 && aliquota.asFloat() == 0)
        define("ALIQUOTA_COMISSAO", Value(m_detalhe->aliquotaComissaoEspecie(
                                        comissao.idEspecieComissao, codigo.asFloat())));
}

void TF_OrdemCompraItens::b_racaClick(QObject*) {
    if (!setActiveControl(DBEdit5)) return;
    if (!F_PesquisaGlobal) throw std::logic_error("F_PesquisaGlobal não criado");
    TF_PesquisaGlobal& dialogo = *F_PesquisaGlobal;
    dialogo.Query->close();
    dialogo.Query->sql().setText(kSqlPesquisaRaca);
    dialogo.ResultField = 1;
    dialogo.WordSearch = false;
    const Value codigo = dialogo.Open();
    if (codigo.isNull()) return;
    define("CODIGO_RACA", codigo);
    DBEdit5Exit(DBEdit5);
}

// Unlike the species, the breed gets no check for inactive or unknown codes; the description
// simply becomes what the lookup returns. CODIGO_RACA is what the user types, while the item's own
// key to the breed is ID_RACA.
void TF_OrdemCompraItens::DBEdit5Exit(QObject*) {
    db::Query& item = itens();
    if (!item.isEditing()) return;
    define("DESCRICAO_RACA", BuscaValor("ZEMPO_PEC.RACA", "DESCRICAO", "CODIGO_RACA", "",
                                        item.fieldByName("CODIGO_RACA").value()));
}

void TF_OrdemCompraItens::DBEdit2Enter(QObject*) {
    quantidade_anterior = itens().fieldByName("Quantidade").asFloat();
}

}  // namespace zempo
