/*
 * Runs the detail screen of one cattle purchase order: it creates the queries, fills and locks the
 * pages for the order at show, and tidies up at close. MainTable holds the order, and most side
 * queries are reopened through abreComOrdem with its number. FormShow works in numbered steps
 * whose order matters, since later ones read parameter and employee rows that earlier ones opened.
 * It also sets a database package variable to 1 and remembers the modification id; FormClose
 * resets the first and compares the second. Closing also posts pending rows and offers to correct
 * lot lines whose stored net weight differs from the computed one.
 */
#include "purchasing/OrdemCompraDetalhe.h"

#include <QString>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "data/Datamodule_Library.h"
#include "data/ZEMPO.h"
#include "forms/base/EntryGrid5.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/format.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"
#include "platform/db/updatesql.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/menu.h"
#include "platform/ui/messages.h"
#include "platform/ui/pages.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/widgets.h"
#include "purchasing/OrdemCompra.h"
#include "purchasing/OrdemCompraAdiantamento.h"
#include "purchasing/OrdemCompraDetalheConsulta.h"
#include "purchasing/OrdemCompraDetalhePrioridadeMonitoramento.h"
#include "purchasing/OrdemCompraItens.h"
#include "purchasing/rules/OrdemCompraRegistro.h"
#include "purchasing/rules/SituacaoOrdemCompra.h"

namespace zempo {

TF_OrdemCompraDetalhe* F_OrdemCompraDetalhe = nullptr;

namespace {

using db::Value;

// Reopens a query with the parameters it holds.
void reabre(db::Query& q) {
    q.close();
    q.open();
}

// The net weight of a price line as the lot prices compute it: the gross weight less its
// discount percent (the line's own when above 0, else, on a carcass line, its typification's
// when above 0), less the weight discount. Rounded to the column's three decimals, so that a
// stored value compares equal to the value computed from it. A line without a gross weight
// has no computed weight.
constexpr const char* kPesoLiquidoCalculado =
    "ROUND(L.PESO - L.PESO * (CASE WHEN NVL(L.DESCONTO, 0) > 0 THEN L.DESCONTO"
    " WHEN NVL(L.TIPO_PESO, 'M') <> 'V' THEN GREATEST(NVL((SELECT T.DESCONTO"
    " FROM ZEMPO_PEC.TIPIFICACAO_GADO T WHERE T.ID_TIPIFICACAO_GADO = L.ID_TIPIFICACAO_GADO),"
    " 0), 0) ELSE 0 END) / 100 - NVL(L.DESCONTO_PESO, 0), 3)";

}  // namespace

// ---------------------------------------------------------------- construction

TF_OrdemCompraDetalhe::TF_OrdemCompraDetalhe(QWidget* parent, const QString& name)
    : TF_DetailGrid5(parent, name) {
    // The queries come first because later steps complete them: criaLoteAbate, for one, supplies
    // the text of a Q_LoteAbate that already exists. The tab order is set last, when all the
    // controls have been made.
    criaConsultas();
    criaLayout();
    criaPagamento();
    criaFornecedor();
    criaNegociacao();
    criaTransicoes();
    criaMercadoFuturo();
    criaAdiantamento();
    criaContaBancaria();
    criaAcerto();
    criaMonitoramento();
    criaRomaneio();
    criaTabelaDesconto();
    criaContratoGuia();
    criaLoteAbate();
    criaRomaneioLote();
    criaLoteAbatePreco();
    criaLoteAbateNegociacao();
    criaItens();
    criaRecebimento();
    criaLiberacao();
    ordenaTabulacao();
}

// Members, including the data sources, are destroyed right after this body, while the child
// widgets live on until the base class destructor. Controls still attached would point to freed
// sources in between. F_OrdemCompra is tested because the order screen may already be gone.
TF_OrdemCompraDetalhe::~TF_OrdemCompraDetalhe() {
    if (F_OrdemCompra) DesligaControles(this, F_OrdemCompra->DS_MainTable);
    // The grids and the memo go before the data sources they listen to.
    for (ui::DataGrid* g : findChildren<ui::DataGrid*>()) g->setDataSource(nullptr);
    if (cxDBRoteiro) cxDBRoteiro->setDataSource(nullptr);
}

void TF_OrdemCompraDetalhe::criaConsultas() {
    // Puts the new source into the owning member, passed by reference, and returns the plain
    // pointer for the public one, so ownership and access are set in one call.
    auto fonte = [](std::unique_ptr<db::DataSource>& dono, db::Query* q, const char* nome) {
        dono = std::make_unique<db::DataSource>(q, nome);
        return dono.get();
    };

    // Holds one company's settings. FormShow reads them by column name, so a setting used there
    // must be listed here as well.
    Q_Parametros = CriaConsulta(m_parametros, "Q_Parametros", R"(SELECT FILTRA_ORDEM_FECHADA,
       APROVACAO_ORDEM_COMPRA,
       UTILIZA_ALIQUOTA_DESCONTO,
       DESCRICAO_FUNRURAL,
       EMPENHO_ADIANTAMENTO_ICMS,
       UTILIZA_MOTIVO_RECLASSIFICACAO,
       COTA_ABATE_DATA_DIGITACAO,
       IMPRIME_INSS,
       FUNCAO,
       IMPR_FRETE_COMISS_DESPESA_GTA,
       PESAGEM_ITEM_RECEBIMENTO,
       UTILIZA_WORKFLOW_PRECO_ACERTO,
       FORMA_CONTROLE_WORKFLOW_ACERTO,
       BLOQ_NEGOCIACAO_OC_APROVADA,
       IMPRIME_DESPESAS_ACESSORIAS_OC,
       VALIDAR_ESPECIE_NEGOCIADA_OC,
       FUNRURAL_PESSOA_FISICA,
       FUNRURAL_PESSOA_JURIDICA,
       DESCRICAO_CAMPO_FUNDEPEC,
       DESCRICAO_CAMPO_FUNDEINFRA,
       INFORMAR_ANIMAIS_MORTOS,
       EMPENHO_TRANSFERENCIA,
       DIGITA_FUNRURAL_ORDEM_COMPRA
  FROM ZEMPO_PEC.PARAMETROS
 WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA)");

    // Equality on the trimmed, upper-cased name: a LIKE would let "_" and "%" in a user name
    // match another employee's row and lend that employee's rights.
    Q_Funcionario =
        CriaConsulta(m_funcionario, "Q_Funcionario", R"(SELECT PERMITE_ALTERAR_PRECOS_LOTE,
       CANCELAR_ORDEM_COMPRA_GADO,
       ALTERA_TAB_DESCONTO_GADO,
       PERMISSAO_ORDEM_COMPRA_GADO
  FROM ZEMPO_RH.FUNCIONARIO
 WHERE UPPER(TRIM(USERNAME)) = UPPER(TRIM(:USERNAME)))");

    // Two scalar subqueries over DUAL give exactly one row even when a type is missing; its column
    // is then null. A code found twice would make Oracle raise an error.
    Q_Tipo_Entidade = CriaConsulta(m_tipoEntidade, "Q_Tipo_Entidade", R"(SELECT
       (SELECT ID_TIPO_ENTIDADE FROM ZEMPO_VEN.TIPO_ENTIDADE
         WHERE CODIGO_TIPO_ENTIDADE = :CODIGO_TIPO_ASSESSOR) "Assessor",
       (SELECT ID_TIPO_ENTIDADE FROM ZEMPO_VEN.TIPO_ENTIDADE
         WHERE CODIGO_TIPO_ENTIDADE = :CODIGO_TIPO_POPRIETARIO) "Proprietario"
  FROM DUAL)");

    // The parameter is the entity's code, not its ID; the ID is what this lookup yields for
    // further queries.
    Q_Entidade = CriaConsulta(m_entidade, "Q_Entidade", R"(SELECT ID_ENTIDADE,
       CODIGO_ENTIDADE,
       NOME
  FROM ZEMPO_VEN.ENTIDADE
 WHERE CODIGO_ENTIDADE = :ENTIDADE)");

    Q_PropriedadeRural = CriaConsulta(m_propriedadeRural, "Q_PropriedadeRural", R"(SELECT ROTEIRO
  FROM ZEMPO_PEC.PROPRIEDADE_RURAL
 WHERE ID_PROPRIEDADE_RURAL = :ID_PROPRIEDADE_RURAL)");
    DS_PropriedadeRural = fonte(m_dsPropriedadeRural, Q_PropriedadeRural, "DS_PropriedadeRural");

    // Only existence counts here: LoteComAcertoEncerrado asks whether a row came back. Settlements
    // that were cancelled do not qualify.
    Q_Consulta_Acerto = CriaConsulta(m_consultaAcerto, "Q_Consulta_Acerto", R"(SELECT A.ENCERRADO
  FROM ZEMPO_PEC.ACERTO A
  JOIN ZEMPO_PEC.ACERTO_LOTE L ON L.ID_ACERTO = A.ID_ACERTO
 WHERE L.ID_LOTE_ABATE = :ID_LOTE_ABATE
   AND A.ENCERRADO = 1
   AND A.CANCELADO = 0)");

    // The lot's lines whose stored net weight differs from the computed one: the net weight of
    // the line's gross weight, with every head weighed in the line settled, so that the heads
    // paid are those the weight is of.
    Q_Atualiza_Pesos = CriaConsulta(m_atualizaPesos, "Q_Atualiza_Pesos", "");
    // The same expression sets the value and picks the lines. Example: gross 500, discount 2
    // percent, weight discount 1.5 gives 500 - 10 - 1.5 = 488.5; a line storing 490 is updated,
    // one storing 488.5 is not. A null net weight counts as -1 and so differs from 488.5. A null
    // gross weight makes the comparison null, and the line is left out.
    Q_Atualiza_Pesos->sql().setText(std::string(R"(UPDATE ZEMPO_PEC.LOTE_ABATE_PRECO L
   SET PESO_LIQUIDO = )") + kPesoLiquidoCalculado +
                                    R"(,
       QUANTIDADE_ACERTO = L.QUANTIDADE
 WHERE L.ID_LOTE_ABATE = :LOTE_ABATE
   AND )" + kPesoLiquidoCalculado + " <> NVL(L.PESO_LIQUIDO, -1)");

    // This species list comes from the order's producer invoices, the next one from the
    // classifications of its lots' price lines, so the two can differ. DISTINCT is needed because
    // several items may share a species.
    Q_EspecieGado =
        CriaConsulta(m_especieGado, "Q_EspecieGado", R"(SELECT DISTINCT E.ID_ESPECIE_GADO,
       E.DESCRICAO
  FROM ZEMPO_PEC.NOTA_FISCAL_PRODUTOR N
  JOIN ZEMPO_PEC.ITEM_NOTA_FISCAL_PRODUTOR I ON I.ID_NOTA_FISCAL_PRODUTOR = N.ID_NOTA_FISCAL_PRODUTOR
  JOIN ZEMPO_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = I.ID_ESPECIE_GADO
 WHERE N.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO
 ORDER BY E.DESCRICAO)");

    Q_EspecieGadoPauta =
        CriaConsulta(m_especieGadoPauta, "Q_EspecieGadoPauta", R"(SELECT DISTINCT E.ID_ESPECIE_GADO,
       E.DESCRICAO
  FROM ZEMPO_PEC.LOTE_ABATE A
  JOIN ZEMPO_PEC.LOTE_ABATE_PRECO P ON P.ID_LOTE_ABATE = A.ID_LOTE_ABATE
  JOIN ZEMPO_PEC.CLASSIFICACAO_PESAGEM C ON C.ID_CLASSIFICACAO_PESAGEM = P.ID_CLASSIFICACAO_PESAGEM
  JOIN ZEMPO_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = C.ID_ESPECIE_GADO
 WHERE A.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO
 ORDER BY E.DESCRICAO)");

    Q_Item_Ordem_Compra_Gado =
        CriaConsulta(m_itens, "Q_Item_Ordem_Compra_Gado", SqlItensOrdemCompra());
    DS_Item_Ordem_Compra_Gado =
        fonte(m_dsItens, Q_Item_Ordem_Compra_Gado, "DS_Item_Ordem_Compra_Gado");

    // The quoted aliases become the field names, so code and update statements must use "Código"
    // or "Data" exactly as written here. The left joins keep a payment row whose form or title
    // type is not found.
    Q_Forma_Pagamento = CriaConsulta(m_formaPagamento, "Q_Forma_Pagamento",
                                     R"(SELECT P.CODIGO_FORMA_PAGAMENTO "Código",
       F.DESCRICAO "Descrição",
       P.DATA "Data",
       P.PORCENTAGEM "Percentual",
       P.ID_FORMA_PAGAMEN_ORDEM_COMPRA,
       P.ID_ORDEM_COMPRA_GADO,
       P.SEQUENCIAL_ESPECIE_TITULO,
       E.CODIGO_ESPECIE ESPECIE_TITULO,
       P.FORMA_PAGAMENTO,
       F.DIAS,
       CASE P.FORMA_PAGAMENTO WHEN 'VI' THEN 'A Vista' WHEN 'PR' THEN 'A Prazo' END DESCRICAO_FORMA_PAGAMENTO
  FROM ZEMPO_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA P
  LEFT JOIN ZEMPO_MAT.FORMA_PAGAMENTO F ON F.CODIGO_FORMA_PAGAMENTO = P.CODIGO_FORMA_PAGAMENTO
  LEFT JOIN ZEMPO_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = P.SEQUENCIAL_ESPECIE_TITULO
 WHERE P.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO)");
    m_updFormaPagamento = std::make_unique<db::UpdateSql>("UpdForma_Pagamento");
    UpdForma_Pagamento = m_updFormaPagamento.get();
    // The OLD_ parameter carries the key as it was read, so the right row is found even though the
    // statement also assigns that key. Only columns of the payment table are written, not the
    // joined descriptions.
    UpdForma_Pagamento->modifySql().setText(R"(UPDATE ZEMPO_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA
   SET CODIGO_FORMA_PAGAMENTO = :"Código",
       PORCENTAGEM = :Percentual,
       ID_FORMA_PAGAMEN_ORDEM_COMPRA = :ID_FORMA_PAGAMEN_ORDEM_COMPRA,
       ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO,
       SEQUENCIAL_ESPECIE_TITULO = :SEQUENCIAL_ESPECIE_TITULO,
       FORMA_PAGAMENTO = :FORMA_PAGAMENTO,
       DATA = :Data
 WHERE ID_FORMA_PAGAMEN_ORDEM_COMPRA = :OLD_ID_FORMA_PAGAMEN_ORDEM_COMPRA)");
    UpdForma_Pagamento->insertSql().setText(R"(INSERT INTO ZEMPO_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA
  (CODIGO_FORMA_PAGAMENTO, PORCENTAGEM, ID_FORMA_PAGAMEN_ORDEM_COMPRA, ID_ORDEM_COMPRA_GADO,
   SEQUENCIAL_ESPECIE_TITULO, FORMA_PAGAMENTO, DATA)
VALUES
  (:"Código", :Percentual, :ID_FORMA_PAGAMEN_ORDEM_COMPRA, :ID_ORDEM_COMPRA_GADO,
   :SEQUENCIAL_ESPECIE_TITULO, :FORMA_PAGAMENTO, :Data))");
    UpdForma_Pagamento->deleteSql().setText(R"(DELETE FROM ZEMPO_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA
 WHERE ID_FORMA_PAGAMEN_ORDEM_COMPRA = :OLD_ID_FORMA_PAGAMEN_ORDEM_COMPRA)");
    // A post changes only the cache until applyUpdates runs the statements above. They are spelled
    // out because the select joins three tables.
    Q_Forma_Pagamento->setCachedUpdates(true);
    Q_Forma_Pagamento->setUpdateObject(UpdForma_Pagamento);
    DS_Forma_Pagamento = fonte(m_dsFormaPagamento, Q_Forma_Pagamento, "DS_Forma_Pagamento");

    // Its text, update object and events: criaLoteAbate (OrdemCompraDetalheLoteAbate.cpp).
    Q_LoteAbate = CriaConsulta(m_loteAbate, "Q_LoteAbate", "");
    DS_LoteAbate = fonte(m_dsLoteAbate, Q_LoteAbate, "DS_LoteAbate");

    // Its text, update object and events: criaLoteAbatePreco
    // (OrdemCompraDetalheLoteAbatePreco.cpp).
    Q_LoteAbatePreco = CriaConsulta(m_loteAbatePreco, "Q_LoteAbatePreco", "");
    Q_LoteAbatePreco->setCachedUpdates(true);
    DS_LoteAbatePreco = fonte(m_dsLoteAbatePreco, Q_LoteAbatePreco, "DS_LoteAbatePreco");

    // Its text, update object and events: criaLoteAbateNegociacao
    // (OrdemCompraDetalheLoteAbateNegociacao.cpp).
    Q_LoteAbateNegociacao = CriaConsulta(m_loteAbateNegociacao, "Q_LoteAbateNegociacao", "");
    DS_LoteAbateNegociacao =
        fonte(m_dsLoteAbateNegociacao, Q_LoteAbateNegociacao, "DS_LoteAbateNegociacao");
}

void TF_OrdemCompraDetalhe::liga() {
    // Without the order screen this is null and the loop changes nothing: an unbound control stays
    // unbound, and one with a source is passed over.
    db::DataSource* origem = F_OrdemCompra ? F_OrdemCompra->DS_MainTable : nullptr;
    for (QWidget* w : findChildren<QWidget*>()) {
        auto* b = dynamic_cast<ui::DataBinding*>(w);
        if (!b || b->dataField().isEmpty()) continue;
        // A control bound to a source of its own (the property's route, the advances' totals,
        // the advance dialog the detail owns) shows that source, not the order record.
        if (b->dataSource() && b->dataSource() != origem) continue;
        // Reached with a difference only when the control has no source yet, so showing the form
        // again does not rebind what is already bound.
        if (b->dataSource() != origem) b->setDataSource(origem);
    }
}

// ---------------------------------------------------------------- routines for other screens

void TF_OrdemCompraDetalhe::AtivaQuery() {
    abreComOrdem(*Q_Item_Ordem_Compra_Gado, "ID_ORDEM_COMPRA_GADO");
}

// Takes the code shown on the order. The result may be empty, so callers test isEmpty before they
// read the ID.
void TF_OrdemCompraDetalhe::AtivaEntidade(const db::Value& codigo) {
    Q_Entidade->close();
    Q_Entidade->paramByName("ENTIDADE").setValue(codigo);
    Q_Entidade->open();
}

bool TF_OrdemCompraDetalhe::LoteComAcertoEncerrado() {
    // Without an open, non-empty lot query there is no lot to ask about, and the answer is false.
    if (!Q_LoteAbate->active() || Q_LoteAbate->isEmpty()) return false;
    Q_Consulta_Acerto->close();
    Q_Consulta_Acerto->paramByName("ID_LOTE_ABATE")
        .setValue(Q_LoteAbate->fieldByName("ID_LOTE_ABATE").value());
    Q_Consulta_Acerto->open();
    const bool encerrado = !Q_Consulta_Acerto->isEmpty();
    // Closed again so that the answer for one lot is not left standing when another becomes
    // current.
    Q_Consulta_Acerto->close();
    return encerrado;
}

void TF_OrdemCompraDetalhe::HabilitaDesconsideraDespesa() {
    DBCheckBoxDesconsideraDespesa->setEnabled(!ValidaSeExistenciaAcerto(sessao(), ordem()));
}

// An Oracle package variable keeps its value for the whole database session. The 1 set at show
// therefore stays in force until FormClose sets 0.
void TF_OrdemCompraDetalhe::defineGerarRegistros(int valor) {
    db::Query bloco(nullptr, "Q_GerarRegistros");
    setDatabaseName(bloco, "Data_Base");
    // In a query text a single colon marks a parameter: the assignment is written "::=".
    bloco.sql().setText("BEGIN ZEMPO_PEC.PKG_LOTE_ABATE_PRECO.g_gerar_registros ::= :VALOR; END;");
    bloco.paramByName("VALOR").setAsInteger(valor);
    bloco.execSql();
}

// ---------------------------------------------------------------- helpers of the show and close

db::Session& TF_OrdemCompraDetalhe::sessao() const {
    return ConexaoDe(*MainTable);
}

double TF_OrdemCompraDetalhe::ordem() const {
    return NumeroDaOrdem(*MainTable);
}

// Depends on FormShow having opened Q_Funcionario. The value 1 shows the lots tab and another
// value hides it.
void TF_OrdemCompraDetalhe::aplicaPermissaoLotes() {
    // The employee row read at show decides; without one the tab keeps what it shows.
    if (Q_Funcionario->active() && !Q_Funcionario->isEmpty())
        TabSheet12->setTabVisible(
            Q_Funcionario->fieldByName("PERMISSAO_ORDEM_COMPRA_GADO").asInteger() == 1);
}

// The parameter name is passed in because the queries differ: some call it ID_ORDEM_COMPRA, others
// ID_ORDEM_COMPRA_GADO. Closing first makes the new number take effect. MainTable must be open on
// the order.
void TF_OrdemCompraDetalhe::abreComOrdem(db::Query& q, const char* parametro) {
    q.close();
    q.paramByName(parametro).setValue(MainTable->fieldByName("Número Ordem Compra").value());
    q.open();
}

// Both parameter queries follow the order's own company. F_OrdemCompra is used without a test,
// which holds because FormShow returns earlier when it is null.
void TF_OrdemCompraDetalhe::abreParametros() {
    const Value empresa = MainTable->fieldByName("Empresa").value();
    for (db::Query* q : {Q_Parametros, F_OrdemCompra->Q_Parametro_Compra}) {
        q->close();
        q->paramByName("CODIGO_EMPRESA").setValue(empresa);
        q->open();
    }
}

void TF_OrdemCompraDetalhe::abreTipoEntidade() {
    Q_Tipo_Entidade->close();
    Q_Tipo_Entidade->paramByName("CODIGO_TIPO_ASSESSOR").setAsInteger(6);
    Q_Tipo_Entidade->paramByName("CODIGO_TIPO_POPRIETARIO").setAsInteger(5);
    Q_Tipo_Entidade->open();
}

void TF_OrdemCompraDetalhe::defineCampo(const char* campo, const Value& valor) {
    db::Field& f = MainTable->fieldByName(campo);
    // Outside edit mode nothing is written. An equal value is skipped too, so whatever listens to
    // the field is not run for a change that is none.
    if (!MainTable->isEditing() || f.value() == valor) return;
    f.setValue(valor);
}

// ---------------------------------------------------------------- handlers

void TF_OrdemCompraDetalhe::FormCreate(QObject* Sender) {
    TF_DetailGrid5::FormCreate(Sender);
    // The items' price-list values a property change rewrote are stored with the order.
    OnCommit = [this](int gancho) {
        // Only hook 0 stores the item values; other hook numbers pass without effect.
        if (gancho == 0) gravaPautaItens();
    };
    // Both dialogs are made once with the form and owned by its members; the globals are plain
    // pointers to them.
    m_dialogoAdiantamento = ui::make<TF_OrdemCompraAdiantamento>(this);
    F_OrdemCompraAdiantamento = m_dialogoAdiantamento.get();
    m_dialogoPrioridade = ui::make<TF_OrdemCompraDetalhePrioridadeMonitoramento>(this);
    F_OrdemCompraDetalhePrioridadeMonitoramento = m_dialogoPrioridade.get();
}

void TF_OrdemCompraDetalhe::FormShow(QObject* Sender) {
    // Binding comes before the base class show, so the controls already have their source when the
    // base prepares the form.
    liga();
    TF_DetailGrid5::FormShow(Sender);
    if (!MainTable || !F_OrdemCompra) return;
    db::Query& ordemCompra = *MainTable;
    db::Query& parametroCompra = *F_OrdemCompra->Q_Parametro_Compra;
    // Reads the field at each call, not here. It can be declared now, but must not be called until
    // abreParametros in step 2 has opened the query for this order's company.
    auto parametro = [&](const char* campo) { return InteiroDoCampo(&parametroCompra, campo); };
    auto visivel = [](std::initializer_list<QWidget*> controles, bool v) {
        for (QWidget* w : controles) w->setVisible(v);
    };

    // 1.
    quantidade_inicial = 0;
    // The working state is reset at every show, so nothing from an order shown before carries
    // over.
    vLiberandoFaturamento = false;
    m_bloqueioConsulta = false;
    v_aliquota_funrural = 0;
    AdrockDBRadioGroup1Click(nullptr);
    // Remembers the modification id at opening; FormClose compares it with the id at closing to
    // tell whether a new modification was made.
    v_id_modifica_oc = ordemCompra.fieldByName("ID_MODIFICA_OC").asFloat();
    // The slaughter's responsible is asked for only when others slaughter ('T').
    PNL_ResponsavelAbate->setVisible(ordemCompra.fieldByName("TIPO_ABATE").asString() == "T");
    // A new order's default currency shows its name, as leaving the currency edit shows it.
    if (ordemCompra.state() == db::DataSetState::Insert) DBEdit4Exit(nullptr);

    // 2.-3. The advisor shown is the one the item rates were written for: showing sets only
    // whether the items show their commission.
    abreParametros();
    vAssessorAnterior = static_cast<int>(ordemCompra.fieldByName("Código Assessor").asInteger());
    AtualizaComissaoItens();
    visivel({LabelValidade, DBTextValidade},
            ordemCompra.fieldByName("utiliza_validade_oc").asInteger() == 1);
    pnlOrdemRecebimento->setVisible(ValorConfig("UTILIZA_ORDEM_RECEBIMENTO").asInteger() == 1);
    AtivaVinculoRecebimento(false);

    // 4.
    gera_faturamento_ordem_compra =
        static_cast<int>(ValorConfig("GERA_FATURAMENTO_ORDEM_COMPRA").asInteger());
    // Hidden to begin with; step 23 shows it again when the rancher's DESTACA_FUNRURAL is 1.
    DBCheckBox4->hide();

    // 6.
    const bool pesoVivo = parametro("VISUALIZA_NEGOCIACAO_PESO_VIVO") == 1;
    const bool pesoVivoLote = parametro("NEGOCIACAO_PESO_VIVO_LOTE") == 1;
    // At most one of the two tabs shows: with live weight on, the lot setting chooses between
    // them; with live weight off, both are hidden whatever the lot setting says.
    TabPesoVivo->setTabVisible(pesoVivo && !pesoVivoLote);
    TabPesoVivoLote->setTabVisible(pesoVivo && pesoVivoLote);

    // 7.-9.
    Q_Funcionario->close();
    Q_Funcionario->paramByName("USERNAME").setAsString(UsuarioBanco());
    Q_Funcionario->open();
    DBCheckBox1->setVisible(parametro("VISUALIZA_COMPRA_TRANSFERENCIA") == 1);
    // The employee's right to the lots applies only in mode "O"; mode "C" gets its restrictions
    // from BloqueioConsulta in step 13.
    if (F_OrdemCompra->form == "O") aplicaPermissaoLotes();

    // 10.-11.
    abreTipoEntidade();
    abreComOrdem(*Q_Forma_Pagamento, "ID_ORDEM_COMPRA_GADO");
    AtivaQuery();
    abreComOrdem(*Q_EspecieGado, "ID_ORDEM_COMPRA_GADO");
    abreComOrdem(*Q_EspecieGadoPauta, "ID_ORDEM_COMPRA_GADO");
    // The key name as the module's shortcut names read it; an empty or unknown name gives none.
    VisualizarTudo1->setShortCut(QString::fromStdString(TextoDoCampo(Q_Parametros, "FUNCAO")));
    abreComOrdem(*Q_ContratoVenda, "ID_ORDEM_COMPRA_GADO");

    // 12.
    DBCheckBox4->setCaption(InteiroDoCampo(Q_Parametros, "UTILIZA_ALIQUOTA_DESCONTO") == 1
                                ? "Funrural Livre"
                                : "Desconto Livre");
    DBCheckBoxDesconsideraDespesa->setVisible(
        InteiroDoCampo(Q_Parametros, "IMPRIME_DESPESAS_ACESSORIAS_OC") != 0);

    // 13.
    if (F_OrdemCompra->form == "O")
        AtivaBotoes(ordemCompra);
    else if (F_OrdemCompra->form == "C")
        BloqueioConsulta();

    // 14.
    abreComOrdem(*Q_LoteAbate, "ID_ORDEM_COMPRA");

    // 15. "Descrição Situação" is the state's text as the list's query (and a new order's
    // values) give it: showing the order does not rewrite it.

    // 16.
    defineGerarRegistros(1);

    // 17.
    if (gera_faturamento_ordem_compra != 0) {
        // The buttons are set a second time here, now that the lots are open. Without billing from
        // the order, the two locks below are used instead, and only for an order in edit, so a new
        // order gets neither.
        AtivaBotoes(ordemCompra);
    } else if (ordemCompra.state() == db::DataSetState::Edit) {
        BloqueioEscala();
        BloqueioAcerto();
    }

    // 18.
    digita_funrural_ordem_compra =
        static_cast<int>(InteiroDoCampo(Q_Parametros, "DIGITA_FUNRURAL_ORDEM_COMPRA"));
    // columnByField may find no such column, so each result is tested before it is used.
    if (ui::GridColumn* c = cxGrid1DBBandedTableView1->columnByField("VALOR_DESCONTO_FUNRURAL"))
        c->setVisible(digita_funrural_ordem_compra != 0);
    forma_pagamento = true;

    // 19.
    BloqueioOrdemAprovada();

    // 20.
    const bool bonus = parametro("PROGRAMA_BONUS") == 1;
    const bool inss = InteiroDoCampo(Q_Parametros, "IMPRIME_INSS") == 1;
    visivel({DBCheckBox5, pnlBonusQualidade, LabelBonusFidelidade, LabelPercentualBonusFidelidade,
             ValorBonusFidelidade, LabelBonusUE, LabelPercentualBonusUE, ValorBonusUE},
            bonus);
    if (ui::GridColumn* c = cxGrid2DBTableView1->columnByField("HABILITADO_UE"))
        c->setVisible(bonus);
    // When the HABILITADO_UE column is shown, ESPECIE gives up 100 units of width, 154 down to 54.
    if (ui::GridColumn* c = cxGrid2DBTableView1->columnByField("ESPECIE"))
        c->setWidth(bonus ? 54 : 154);
    // The net value shows when either setting is on, but the total is relabelled "Valor Bruto"
    // only with the bonus; with INSS alone it stays "Valor Total".
    visivel({LabelValorLiquido, ValorLiquido}, bonus || inss);
    LabelValorTotal->setCaption(bonus ? "Valor Bruto" : "Valor Total");

    // 21.
    if (inss)
        ExibeFunrural();
    else
        visivel({Label27, LabelPercentualFunrural, DBTextValorFunrural, lblFunrural}, false);

    // 22.
    visivel({LabelCAR, DBTextCAR}, true);
    Panel5->setVisible(parametro("INFORMAR_COMPRADOR_OC") == 1);
    // DBEdit1 is only the fallback, tried when DBEdit7 cannot take the focus.
    if (!DBEdit7->setFocusIfCan()) DBEdit1->setFocusIfCan();

    // 23.
    const db::Field& pecuarista = ordemCompra.fieldByName("Código Pecuarista");
    if (detalhe_oc::preenchido(pecuarista)) {
        // The order stores the rancher's code, while PECUARISTA is keyed by ID, so the entity is
        // looked up first. No row in PECUARISTA leaves the checkbox's visibility unchanged.
        AtivaEntidade(pecuarista.value());
        confirmaPecuarista();
        if (!Q_Entidade->isEmpty()) {
            const auto destaca = detalhe_oc::primeiraLinha(
                sessao(),
                "SELECT DESTACA_FUNRURAL FROM ZEMPO_PEC.PECUARISTA WHERE ID_ENTIDADE = :ENTIDADE",
                {{"ENTIDADE", Q_Entidade->fieldByName("ID_ENTIDADE").value()}});
            if (!destaca.empty()) DBCheckBox4->setVisible(destaca[0].asInteger() == 1);
        }
    }

    // 24.
    tabTabelaDesconto->setTabVisible(parametro("CONTROLE_DESCONTO") == 1);
    // The query is opened only when its tab can be seen; steps 32 and 33 treat their tabs the same
    // way.
    if (tabTabelaDesconto->tabVisible()) abreComOrdem(*Q_TabelaDesconto, "ID_ORDEM_COMPRA_GADO");
    PageControl1->setActivePage(tabItens);

    // 25.
    HabilitaDesconsideraDespesa();

    // 26.
    digita_comissao = ComissaoDigitada(ordemCompra.fieldByName("ID_ENTIDADE_ACESSOR").value());

    // 27.
    AtivaContasBancarias();

    // 28.
    Q_PropriedadeRural->close();
    Q_PropriedadeRural->paramByName("ID_PROPRIEDADE_RURAL")
        .setValue(ordemCompra.fieldByName("ID_PROPRIEDADE_RURAL").value());
    Q_PropriedadeRural->open();
    VerificaCartaoAssinatura();
    ConfiguraMonitoramentoTAC();

    // 29.
    tabApiIntegracao->setTabVisible(
        InteiroDoCampo(F_OrdemCompra->Q_Empresa, "UTILIZA_INTEG_API_KORVANTA") == 1);
    PageControl2->setActivePage(TabSheet2);
    gbNegociacaoMercadoFuturo->setVisible(parametro("ACEITE_NEGOCIACAO_FUTURA") == 1);
    if (ordemCompra.fieldByName("NEGOCIACAO_MERCADO_FUTURO").asInteger() == 1)
        HabilitaNegociacaoMercadoFuturo(true);
    else
        visivel({txtDescricaoSituacaoMercadoFuturo, edtJustificativaMercadoFuturo}, false);
    ConfiguraMonitoramentoTAC();
    AtualizaBotoesMonitoramento();

    // 30.
    cxGrid2DBTableView1->setEnabled(true);
    cxGrid1DBBandedTableView1->setEnabled(true);
    DBCheckBoxRastreado->setReadOnly(true);
    // The kind of slaughter can be changed only while VerificaExisteAbate finds none.
    // PageControl2Change repeats this test, since the answer can change while the form is open.
    pnlTipoAbate->setEnabled(!F_OrdemCompra->VerificaExisteAbate());

    // 31. Each page shown once so its controls are laid out; a page whose tab is hidden is
    // skipped, since making it active would show its tab.
    for (int pagina : {1, 0})
        if (ui::TabSheet* p = PageControl1->page(pagina); p && p->tabVisible())
            PageControl1->setActivePage(p);
    PageControl1->setActivePage(TabGeral);
    repaint();

    // 32.
    tabPrecosPesoVivo->setTabVisible(ordemCompra.fieldByName("Peso Morto").asInteger() == 0);
    PageControlPrecosLote->setActivePage(tabCarcacasAbatidas);
    if (TabPesoVivoLote->tabVisible()) abreComOrdem(*Q_LoteAbateNegociacao, "ID_ORDEM_COMPRA");

    // 33.
    TbS_GuiaRecolhimentoICMS->setTabVisible(parametro("INFORMAR_GUIA_RECOLHIMENTO") == 1);
    if (TbS_GuiaRecolhimentoICMS->tabVisible())
        abreComOrdem(*Qr_OrdemComprasGuia, "ID_ORDEM_COMPRA_GADO");
}

void TF_OrdemCompraDetalhe::PageControl2Change(QObject*) {
    // Posts the price line before the page is handled: the lots branch closes and reopens this
    // very query, and a pending row would be lost with it.
    detalhe_oc::postaLinha(*Q_LoteAbatePreco);
    ui::TabSheet* aba = PageControl2->activePage();
    if (aba == TabSheet2) {
        AtivaQuery();
    } else if (aba == TabSheet5) {
        Ativa_Adiantamento();
    } else if (aba == TabSheet9) {
        AbreRecebimento();
    } else if (aba == TabSheet12) {
        // An order in edit without a settlement is saved before the lots are read again, so that
        // they are read against the saved order.
        if (!ValidaSeExistenciaAcerto(sessao(), ordem()) &&
            MainTable->state() == db::DataSetState::Edit)
            gravaEEditaOrdem();
        reabre(*Q_LoteAbate);
        if (!Q_LoteAbate->isEmpty() && MainTable->fieldByName("Peso Morto").asInteger() == 1) {
            // Price lines are loaded only for orders settled by carcass weight ("Peso Morto" = 1),
            // and for the lot that is current after the reopening.
            Q_LoteAbatePreco->close();
            Q_LoteAbatePreco->paramByName("ID_LOTE_ABATE")
                .setValue(Q_LoteAbate->fieldByName("ID_LOTE_ABATE").value());
            Q_LoteAbatePreco->open();
            // Keeps the first line's settled head count as the starting figure for later
            // comparison; a lot without lines gives 0.
            quantidade_anterior =
                Q_LoteAbatePreco->isEmpty()
                    ? 0
                    : Q_LoteAbatePreco->fieldByName("QUANTIDADE_ACERTO").asFloat();
        }
        DigitaValorComissao();
        for (const char* campo :
             {"VALOR_UNITARIO", "PESO", "CLASSIFICACAO", "TIPIFICACAO", "DESCRICAO", "QUANTIDADE"})
            if (ui::GridColumn* c = cxGrid1DBBandedTableView1->columnByField(campo)) {
                // The columns are closed again at each entry to the page, together with the two
                // flags below, so permission to change prices given on an earlier visit does not
                // last.
                c->setEditable(false);
                c->setFocusable(false);
            }
        login_alteracao_LoteAbatePreco = false;
        permite_alterar_precos_lote = false;
    }
    pnlTipoAbate->setEnabled(!F_OrdemCompra->VerificaExisteAbate());
}

void TF_OrdemCompraDetalhe::PageControl1Change(QObject*) {
    // Reopened at each entry, so the page shows the negotiation rows as they are now and not as
    // they were at show.
    if (PageControl1->activePage() == TabPesoVivoLote)
        abreComOrdem(*Q_LoteAbateNegociacao, "ID_ORDEM_COMPRA");
}

void TF_OrdemCompraDetalhe::B_GravaClick(QObject* Sender) {
    // The order is saved by the base class first, then the current lot, then its price line:
    // parent rows before the rows that depend on them.
    TF_DetailGrid5::B_GravaClick(Sender);
    detalhe_oc::postaLinha(*Q_LoteAbate);
    detalhe_oc::postaLinha(*Q_LoteAbatePreco);
}

// The form stays open for a new order, so FormShow does not run again and the parts of its set-up
// that matter here are repeated.
void TF_OrdemCompraDetalhe::B_NovoClick(QObject* Sender) {
    TF_DetailGrid5::B_NovoClick(Sender);
    aplicaPermissaoLotes();
    liberaDadosNegociacao(true);
    PageControl2->setActivePage(TabSheet2);
    // Lifts the locks left by the order shown before. AtivaBotoes comes after it, so that the
    // rules for the new order have the last word on the buttons.
    HabilitaControles(this, true);
    AtivaBotoes(*MainTable);
    for (ui::DBEdit* e : {DBEdit7, DBEdit1, DBEdit2, DBEDT_ResponsavelAbate, DBEdit3})
        e->setEnabled(true);
    DBEdit1->setFocusIfCan();
    AdrockDBRadioGroup1Click(nullptr);
    for (db::Query* q : {Q_Tipo_Entidade, Q_Forma_Pagamento, Q_EspecieGado, Q_EspecieGadoPauta,
                         Q_Parametros, Q_ContratoVenda})
        reabre(*q);
    AtivaQuery();
    DBGrid14->setReadOnly(false);
}

void TF_OrdemCompraDetalhe::B_SairClick(QObject* Sender) {
    // On the lots page the focus moves to the lots grid first, so an edit still open in another
    // control ends before the base class handles the exit.
    if (PageControl2->activePage() == TabSheet12) cxGrid2DBTableView1->setFocusIfCan();
    TF_DetailGrid5::B_SairClick(Sender);
}

void TF_OrdemCompraDetalhe::FormClose(QObject* Sender, ui::CloseAction& Action) {
    // 1. Leaving the focused edit runs its exit handler before the record is looked at.
    if (MainTable && MainTable->isEditing() && DBEdit1->isEnabled()) DBEdit1->setFocusIfCan();

    // 2.
    TF_DetailGrid5::FormClose(Sender, Action);
    // The base class can refuse the close by setting None. The form then stays in use, so the
    // package variable must keep its 1 and none of the closing steps may run.
    if (Action == ui::CloseAction::None || !MainTable || !F_OrdemCompra) return;

    // 3.
    defineGerarRegistros(0);

    // 4.
    corrigePesosDivergentes();

    // 5.
    if (Q_Forma_Pagamento->active() && Q_Forma_Pagamento->isEditing() &&
        Q_Forma_Pagamento->fieldByName("Código").isNull())
        Q_Forma_Pagamento->cancel();
    // A payment row without a code was cancelled just above, so an empty line the clerk never
    // filled in is dropped and does not get posted here.
    detalhe_oc::postaLinha(*Q_Forma_Pagamento);
    // Only a price line in Edit is posted at this step, not one still being inserted; the
    // negotiation rows below follow the same rule.
    if (Q_LoteAbatePreco->active() && Q_LoteAbatePreco->state() == db::DataSetState::Edit)
        detalhe_oc::postaLinha(*Q_LoteAbatePreco);
    detalhe_oc::postaLinha(*Q_LoteAbate);
    if (Q_LoteAbateNegociacao->active() && Q_LoteAbateNegociacao->state() == db::DataSetState::Edit)
        detalhe_oc::postaLinha(*Q_LoteAbateNegociacao);

    // 6.
    const double modifica = MainTable->fieldByName("ID_MODIFICA_OC").asFloat();
    // Runs only for a modification made since the show. Opened with 7 and closed with 7, nothing
    // happens; closed with 9, the block runs; an order without a modification has 0 and is passed
    // over. The block commits by itself, so it follows the posts above.
    if (modifica > 0 && modifica != v_id_modifica_oc) {
        db::Query bloco(nullptr, "Q_GeraAprovModificacao");
        setDatabaseName(bloco, "Data_Base");
        bloco.sql().setText(
            "Begin\n"
            "zempo_pec.pkg_ordem_compra_gado.gera_aprov_modificacao_oc(:id_ordem_compra_gado); "
            "commit;\n"
            "End;");
        bloco.paramByName("id_ordem_compra_gado").setAsFloat(ordem());
        bloco.execSql();
        // Remembering the new id keeps a repeated close from generating the approval a second
        // time.
        v_id_modifica_oc = modifica;
    }

    // 7. The list shows the order as saved, on the same order when it is still listed.
    detalhe_oc::reabreNaMesmaLinha(*F_OrdemCompra->MainTable, "Número Ordem Compra");
}

// Lists the lines of the order whose stored net weight differs from the computed one, asks once
// for all of them and, on "Sim", updates lot by lot. The select and Q_Atualiza_Pesos share one
// weight expression, so what is listed and what is changed follow the same rule.
void TF_OrdemCompraDetalhe::corrigePesosDivergentes() {
    // The diverging lines with the figures they have and those "Sim" gives them.
    auto st = sessao().prepare(std::string(R"(SELECT L.ID_LOTE_ABATE,
       A.NUMERO_LOTE,
       C.DESCRICAO,
       Q.DESCRICAO,
       NVL(L.QUANTIDADE_ACERTO, L.QUANTIDADE),
       L.PESO_LIQUIDO,
       L.QUANTIDADE,
       )") + kPesoLiquidoCalculado +
                               R"(
  FROM ZEMPO_PEC.LOTE_ABATE_PRECO L
  JOIN ZEMPO_PEC.LOTE_ABATE A ON A.ID_LOTE_ABATE = L.ID_LOTE_ABATE
  LEFT JOIN ZEMPO_PEC.CLASSIFICACAO_PESAGEM C
    ON C.ID_CLASSIFICACAO_PESAGEM = L.ID_CLASSIFICACAO_PESAGEM
  LEFT JOIN ZEMPO_PEC.QUALIDADE_CARCACA Q ON Q.ID_QUALIDADE_CARCACA = L.ID_QUALIDADE_CARCACA
 WHERE A.ID_ORDEM_COMPRA_GADO = :ORDEM_COMPRA
   AND )" + kPesoLiquidoCalculado +
                               " <> NVL(L.PESO_LIQUIDO, -1)\n"
                               " ORDER BY L.ID_LOTE_ABATE, L.ID_LOTE_ABATE_PRECO");
    st->bind("ORDEM_COMPRA", Value(ordem()));
    std::vector<Value> lotes;
    std::string linhas;
    int listadas = 0, omitidas = 0;
    // A null description becomes an empty text and a null figure below becomes 0, so a line with
    // gaps can still be listed.
    auto texto = [](const Value& v) { return v.isNull() ? std::string() : v.asString(); };
    auto cabecas = [](const Value& v) {
        return db::formatFloat(detalhe_oc::kFormatoCabecas, v.isNull() ? 0 : v.asFloat());
    };
    auto quilos = [](const Value& v) {
        return db::formatFloat("##,###,##0.000", v.isNull() ? 0 : v.asFloat());
    };
    for (st->execute(); st->hasRow(); st->next()) {
        // The rows come ordered by lot, so comparing with the last one stored is enough to keep
        // each lot once: 10, 10, 12 gives 10 and 12. This stands before the limit of ten, so lots
        // of unlisted lines are corrected too.
        if (lotes.empty() || lotes.back().asFloat() != st->value(0).asFloat())
            lotes.push_back(st->value(0));
        // The message shows at most ten lines; the rest are only counted. With 13 diverging lines,
        // 10 are listed and the text ends with 3 more.
        if (listadas == 10) {
            ++omitidas;
            continue;
        }
        ++listadas;
        linhas += "\rLote " + texto(st->value(1));
        // Classification and quality come from left joins and may be missing; an empty one is left
        // out along with its comma.
        for (int i : {2, 3})
            if (!texto(st->value(i)).empty()) linhas += ", " + texto(st->value(i));
        // Left of the arrow stand the figures as stored, right of it those the update would give.
        // A line without a settled head count shows its weighed count on both sides.
        linhas += ": " + cabecas(st->value(4)) + " cab. " + quilos(st->value(5)) + " kg → " +
                  cabecas(st->value(6)) + " cab. " + quilos(st->value(7)) + " kg";
    }
    // The statement is released before the question, so no cursor stays open while the clerk
    // decides.
    st.reset();
    // With nothing diverging, the form closes without a question.
    if (lotes.empty()) return;
    if (omitidas > 0) linhas += "\r(e mais " + std::to_string(omitidas) + " linha(s))";
    // Which figures "Sim" restores: each line's gross weight less its discounts, with all the
    // heads weighed in the line, not the weighings as they stand now.
    const std::string pergunta =
        "Existe(m) peso(s) divergente(s) na Pesagem e Nota Fiscal de Entrada. Deseja Atualizar?"
        "\r\rSim: o Peso Líquido de cada linha volta ao seu Peso Bruto menos os descontos, com "
        "todas as cabeças da linha no acerto. Não: as linhas ficam como estão." +
        linhas;
    if (ui::messages().confirm(QString::fromStdString(pergunta)) != ui::MessageButton::Yes) return;
    for (const Value& lote : lotes) {
        Q_Atualiza_Pesos->paramByName("LOTE_ABATE").setValue(lote);
        // The update computes the weights afresh and tests each line again, so lines of the lot
        // that already agree keep their settled head count.
        Q_Atualiza_Pesos->execSql();
    }
}

}  // namespace zempo
