/*
 * Edits one purchase-order parameter on the list's own main query, with its payment-form template
 * and the exception species beside it. The constructor builds the queries, then the controls bound
 * to them, then the translations; FormShow loads the data and decides what a new or a stored
 * record leaves open. The parameter is posted under the list's save rules, while payment rows use
 * a cached query applied after the post. A payment row needs a stored parent, so adding one to a
 * new record saves the parameter first. Exception species are flags on the species table, written
 * at once.
 */
#include "purchasing/ParametroDetalhe.h"

#include <stdexcept>

#include "data/Datamodule_Library.h"
#include "data/ZEMPO.h"
#include "forms/base/PesquisaGlobal5.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/db/transaction.h"
#include "platform/db/updatesql.h"
#include "platform/ui/colors.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/guard.h"
#include "platform/ui/menu.h"
#include "platform/ui/messages.h"
#include "platform/ui/pages.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/translation.h"
#include "platform/ui/widgets.h"
#include "purchasing/Parametro.h"

namespace zempo {

// Set early in the constructor, before the controls exist. The list's before-post handler reads
// the company, title species and category lookups through it, so MainTable must not be posted
// while the form is still being built.
TF_ParametroDetalhe* F_ParametroDetalhe = nullptr;

namespace {

// One name serves as the field of MainTable and of Q_Pagamento and as the parameter of both the
// payment query and the total query.
const char* const kChave = "ID_PARAMETRO_ORDEM_COMPRA_GADO";

// A percentage total is compared on the column's four decimals, not on the binary sum.
constexpr double kFolga = 0.00005;

// Builds a closed query on "Data_Base" from its lines; the caller owns it through the returned
// pointer. Nothing is read until someone opens it, so the constructor can prepare the whole set
// before any key is known.
std::unique_ptr<db::Query> consulta(const char* nome, std::initializer_list<const char*> sql) {
    auto q = std::make_unique<db::Query>(nullptr, nome);
    setDatabaseName(*q, "Data_Base");
    for (const char* l : sql) q->sql().add(l);
    return q;
}

// The close is what makes the open run the statement again; without it, rows changed in the
// meantime would not show up.
void reabre(db::Query& q) {
    q.close();
    q.open();
}

}  // namespace

// The order of the steps matters. Queries come first, then the data sources over them, then the
// three layout methods that hand those sources to the controls. The translations come last,
// because they use the control pointers and look up labels by name.
TF_ParametroDetalhe::TF_ParametroDetalhe(TF_Parametro& lista, QWidget* parent)
    : TF_DetailGrid5(parent, "F_ParametroDetalhe"), m_lista(lista) {
    setCaption("Detalhe dos Parâmetros para Ordem de Compra");
    setClientSize(880, 708);
    F_ParametroDetalhe = this;

    // ---- data
    m_empresa =
        consulta("Q_Empresa", {"SELECT /*PRG# 3381*/ E.CODIGO_EMPRESA,",
                               "       '(' || LPAD(TO_CHAR(E.CODIGO_EMPRESA), "
                               "GREATEST(LENGTH(TO_CHAR(E.CODIGO_EMPRESA)), 2), '0') || ') ' || "
                               "E.RAZAO_SOCIAL DESCRICAO",
                               "  FROM ZEMPO_FIS.EMPRESA E",
                               " WHERE ZEMPO.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) = 1",
                               " ORDER BY E.RAZAO_SOCIAL"});
    // The combo shows CODIGO_ESPECIE, but the key it returns is SEQUENCIAL_ESPECIE_TITULO, the
    // value kept in the parameter.
    m_especieTitulo =
        consulta("Q_EspecieTitulo", {"SELECT SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO",
                                     "  FROM ZEMPO_FIN.ESPECIE_TITULO ORDER BY CODIGO_ESPECIE"});
    // Only active categories are offered, which matches the first save rule. A stored record whose
    // category has since been switched off finds no entry here.
    m_categoria =
        consulta("Q_Categoria_Entrada",
                 {"SELECT CODIGO_CATEGORIA, DESCRICAO FROM ZEMPO_MAT.CATEGORIA_NOTA_ENTRADA",
                  " WHERE ATIVA = 1 ORDER BY DESCRICAO"});
    // The LEFT JOINs keep a template row visible even when its payment form or title species is
    // missing. "Descrição", ESPECIE_TITULO and "Quantidade Dias" come from the joined tables and
    // are for display; DBGrid_PagamentoColExit refills them while a row is edited. Ordering by the
    // sequence key lists the rows as they were entered.
    m_pagamento = consulta(
        "Q_Pagamento",
        {"SELECT /*PRG# 3381*/ PFP.ID_PARAMETRO_FORMA_PAGAMENTO,",
         "       PFP.ID_PARAMETRO_ORDEM_COMPRA_GADO,",
         "       PFP.CODIGO_FORMA_PAGAMENTO \"Código\",", "       FP.DESCRICAO \"Descrição\",",
         "       PFP.SEQUENCIAL_ESPECIE_TITULO,", "       ET.CODIGO_ESPECIE ESPECIE_TITULO,",
         "       FP.DIAS \"Quantidade Dias\",", "       PFP.PORCENTAGEM \"Porcentagem\"",
         "  FROM ZEMPO_PEC.PARAMETRO_FORMA_PAGAMENTO PFP",
         "  LEFT JOIN ZEMPO_MAT.FORMA_PAGAMENTO FP ON FP.CODIGO_FORMA_PAGAMENTO = "
         "PFP.CODIGO_FORMA_PAGAMENTO",
         "  LEFT JOIN ZEMPO_FIN.ESPECIE_TITULO ET ON ET.SEQUENCIAL_ESPECIE_TITULO = "
         "PFP.SEQUENCIAL_ESPECIE_TITULO",
         " WHERE PFP.ID_PARAMETRO_ORDEM_COMPRA_GADO = :ID_PARAMETRO_ORDEM_COMPRA_GADO",
         " ORDER BY PFP.ID_PARAMETRO_FORMA_PAGAMENTO"});
    // The statements write the five columns of the template table and none of the joined ones. A
    // query over joins cannot be written back by itself, so a new stored column has to be added to
    // the UPDATE and to the INSERT by hand.
    m_updPagamento = std::make_unique<db::UpdateSql>("UPD_Pagamento");
    m_updPagamento->modifySql().add(
        "UPDATE /*PRG# 3381*/ ZEMPO_PEC.PARAMETRO_FORMA_PAGAMENTO SET "
        "ID_PARAMETRO_FORMA_PAGAMENTO = :ID_PARAMETRO_FORMA_PAGAMENTO, "
        "ID_PARAMETRO_ORDEM_COMPRA_GADO = :ID_PARAMETRO_ORDEM_COMPRA_GADO, "
        "CODIGO_FORMA_PAGAMENTO = :\"Código\", PORCENTAGEM = :\"Porcentagem\", "
        "SEQUENCIAL_ESPECIE_TITULO = :SEQUENCIAL_ESPECIE_TITULO "
        "WHERE ID_PARAMETRO_FORMA_PAGAMENTO = :OLD_ID_PARAMETRO_FORMA_PAGAMENTO");
    m_updPagamento->insertSql().add(
        "INSERT /*PRG# 3381*/ INTO ZEMPO_PEC.PARAMETRO_FORMA_PAGAMENTO "
        "(ID_PARAMETRO_FORMA_PAGAMENTO, ID_PARAMETRO_ORDEM_COMPRA_GADO, CODIGO_FORMA_PAGAMENTO, "
        "PORCENTAGEM, SEQUENCIAL_ESPECIE_TITULO) VALUES (:ID_PARAMETRO_FORMA_PAGAMENTO, "
        ":ID_PARAMETRO_ORDEM_COMPRA_GADO, :\"Código\", :\"Porcentagem\", "
        ":SEQUENCIAL_ESPECIE_TITULO)");
    m_updPagamento->deleteSql().add(
        "DELETE /*PRG# 3381*/ FROM ZEMPO_PEC.PARAMETRO_FORMA_PAGAMENTO "
        "WHERE ID_PARAMETRO_FORMA_PAGAMENTO = :OLD_ID_PARAMETRO_FORMA_PAGAMENTO");
    UPD_Pagamento = m_updPagamento.get();
    // With cached updates a post only changes the local copy. Q_PagamentoAfterPost sends it to the
    // database, which is also why a blank row can be dropped there without a trace.
    m_pagamento->setCachedUpdates(true);
    m_pagamento->setUpdateObject(UPD_Pagamento);
    m_pagamento->onNewRecord = [this](db::Query& q) { Q_PagamentoNewRecord(q); };
    m_pagamento->beforePost = [this](db::Query& q) { Q_PagamentoBeforePost(q); };
    m_pagamento->afterPost = [this](db::Query& q) { Q_PagamentoAfterPost(q); };
    // Adds up the shares already in the database for one parameter. The row being posted is not
    // yet counted, or is counted with its old share; Q_PagamentoBeforePost corrects for that.
    m_porcentagem = consulta("Q_Porcentagem", {"SELECT /*PRG# 3381*/ SUM(PORCENTAGEM) TOTAL",
                                               "  FROM ZEMPO_PEC.PARAMETRO_FORMA_PAGAMENTO",
                                               " WHERE ID_PARAMETRO_ORDEM_COMPRA_GADO = "
                                               ":ID_PARAMETRO_ORDEM_COMPRA_GADO"});
    // An exception is a flag on the species itself, with no link to a parameter row. The list is
    // therefore the same whichever company's record is open, and a change made here shows for the
    // others too.
    m_especieExcecao = consulta(
        "Q_EspecieExcecao",
        {"SELECT ID_ESPECIE_GADO \"Código\", DESCRICAO \"Descrição\" FROM ZEMPO_PEC.ESPECIE_GADO",
         " WHERE MANTER_PRECO_NEGOCIADO = 1 ORDER BY ID_ESPECIE_GADO"});
    // These plain pointers only refer to the queries held by the unique_ptr members; they must not
    // be deleted.
    Q_Empresa = m_empresa.get();
    Q_EspecieTitulo = m_especieTitulo.get();
    Q_Categoria_Entrada = m_categoria.get();
    Q_Pagamento = m_pagamento.get();
    Q_Porcentagem = m_porcentagem.get();
    Q_EspecieExcecao = m_especieExcecao.get();
    // The payment total gets no data source because no control shows it.
    m_dsEmpresa = std::make_unique<db::DataSource>(Q_Empresa, "DS_Empresa");
    m_dsEspecieTitulo = std::make_unique<db::DataSource>(Q_EspecieTitulo, "DS_EspecieTitulo");
    m_dsCategoria = std::make_unique<db::DataSource>(Q_Categoria_Entrada, "DS_Categoria_Entrada");
    m_dsPagamento = std::make_unique<db::DataSource>(Q_Pagamento, "DS_Pagamento");
    m_dsEspecieExcecao = std::make_unique<db::DataSource>(Q_EspecieExcecao, "DS_EspecieExcecao");
    DS_Pagamento = m_dsPagamento.get();
    DS_EspecieExcecao = m_dsEspecieExcecao.get();

    // montaGeral, montaFormaPagamento and montaAbas fill the control members, so they must run
    // before the translations and before cbEmpresa can take the focus.
    montaGeral();
    montaFormaPagamento();
    montaAbas();
    montaTraducoes();
    setActiveControl(cbEmpresa);
}

TF_ParametroDetalhe::~TF_ParametroDetalhe() {
    // The members that own the data sources are destroyed right after this body, whereas the child
    // controls live on until the QWidget base deletes them. Detaching here keeps the controls from
    // reaching a source that is gone. DS_MainTable belongs to the list and outlives the form, so
    // it must not keep these controls either.
    for (db::DataSource* ds : {m_lista.DS_MainTable, DS_Pagamento, DS_EspecieExcecao})
        DesligaControles(this, ds);
    // The three lookups hang on their sources through the list side, not through a bound field, so
    // they are detached separately.
    for (ui::DBLookupComboBox* c : {cbEmpresa, cbEspecieTitulo, cbCategoriaEntrada})
        c->setListSource(nullptr);
    if (F_ParametroDetalhe == this) F_ParametroDetalhe = nullptr;
}

// ---------------------------------------------------------------- layout

namespace {

// The object name matters beyond layout: montaTraducoes finds labels that have no member through
// it, so renaming one here means renaming it there.
ui::Label* rotulo(QWidget* pai, const char* nome, const QString& texto, int x, int y) {
    auto* l = new ui::Label(pai, nome, texto);
    l->move(x, y);
    return l;
}

ui::ToolButton* botao(QWidget* pai, const char* nome, const QString& texto, int x, int y, int w,
                      int h = 22) {
    auto* b = new ui::ToolButton(pai, nome, texto);
    b->setGeometry(x, y, w, h);
    return b;
}

// Makes controls bound to fields of one data source.
struct Vinculados {
    // Not owned. It is the list's DS_MainTable in both places that make a Vinculados.
    db::DataSource* ds;

    // Returns the control with its own type, so that creating, binding and storing it in a member
    // fit in one expression. The source is set before the field name.
    template <class T>
    T* liga(T* c, const char* campo) const {
        c->setDataSource(ds);
        c->setDataField(campo);
        return c;
    }
    ui::DBEdit* edit(QWidget* pai, const char* nome, const char* campo, int x, int y, int w) const {
        auto* e = new ui::DBEdit(pai, nome);
        e->setGeometry(x, y, w, 22);
        return liga(e, campo);
    }
    // Shows a field without letting the user change it; used for the names that belong to a typed
    // code.
    ui::DBText* texto(QWidget* pai, const char* nome, const char* campo, int x, int y,
                      int w) const {
        auto* t = new ui::DBText(pai, nome);
        t->setAutoSize(false);
        t->setGeometry(x, y, w, 16);
        return liga(t, campo);
    }
    // Checked stores "1" and unchecked "0", the same texts that the save rules and FormShow
    // compare with.
    ui::DBCheckBox* caixa(QWidget* pai, const char* nome, const char* campo, const QString& legenda,
                          int x, int y, int w) const {
        auto* c = new ui::DBCheckBox(pai, nome, legenda);
        c->setGeometry(x, y, w, 20);
        c->setValues("1", "0");
        return liga(c, campo);
    }
    ui::DBMemo* memo(QWidget* pai, const char* nome, const char* campo, QRect r) const {
        auto* m = new ui::DBMemo(pai, nome);
        m->setGeometry(r);
        return liga(m, campo);
    }
    // Captions and stored values are paired by position, so both lists need the same length and
    // order. With the items "Na gravação Ordem Compra" and "Na Liberação Faturamento" and the
    // values "G" and "F", choosing the second stores "F".
    ui::DBRadioGroup* radio(QWidget* pai, const char* nome, const char* campo,
                            const QString& legenda, const QStringList& itens,
                            const QStringList& valores, QRect r) const {
        auto* g = new ui::DBRadioGroup(pai, nome, legenda);
        g->setGeometry(r);
        g->setItems(itens);
        g->setValues(valores);
        return liga(g, campo);
    }
};

}  // namespace

void TF_ParametroDetalhe::montaGeral() {
    // These controls edit the list's current record directly; the form keeps no copy of it.
    const Vinculados v{m_lista.DS_MainTable};
    // Makes a combo with a list source but no data field. Its choice stays in the control:
    // FormShow sets it from the record, and the list's MainTableBeforePost copies it back.
    auto lookup = [](QWidget* pai, const char* nome, db::DataSource* lista, const char* chave,
                     const char* mostra, int x, int y, int w) {
        auto* c = new ui::DBLookupComboBox(pai, nome);
        c->setGeometry(x, y, w, 22);
        c->setListSource(lista);
        c->setKeyField(chave);
        c->setListField(mostra);
        return c;
    };

    // The blocks are stacked by fixed numbers: this panel runs from 40 to 340, where the payment
    // panel starts; that one ends at 490 and the tabs begin at 494. Making one taller means moving
    // those below it.
    Panel_Geral = new ui::Panel(this, "Panel_Geral");
    Panel_Geral->setBevelOuter(ui::BevelStyle::None);
    Panel_Geral->setGeometry(0, 40, 880, 300);

    rotulo(Panel_Geral, "lblEmpresa", "Empresa", 8, 6);
    // DESCRICAO puts the code in parentheses, padded to at least two digits: company 5 shows as
    // "(05)" before its name, while 123 keeps its three digits because the pad length is the
    // greater of 2 and the code's own length.
    cbEmpresa = lookup(Panel_Geral, "cbEmpresa", m_dsEmpresa.get(), "CODIGO_EMPRESA", "DESCRICAO",
                       8, 22, 300);
    rotulo(Panel_Geral, "lblEspecieTitulo", "Espécie do Título à Pagar", 320, 6);
    cbEspecieTitulo = lookup(Panel_Geral, "cbEspecieTitulo", m_dsEspecieTitulo.get(),
                             "SEQUENCIAL_ESPECIE_TITULO", "CODIGO_ESPECIE", 320, 22, 140);
    rotulo(Panel_Geral, "lblUnidadeCompra", "Unidade Compra", 472, 6);
    cbUnidadeCompra = new ui::DBComboBox(Panel_Geral, "cbUnidadeCompra");
    cbUnidadeCompra->setGeometry(472, 22, 80, 22);
    // A pure drop-down takes no free text, so only "@" or "KG" can be chosen. The UPDATE and
    // INSERT turn "@" into "A", and the list query turns it back.
    cbUnidadeCompra->setStyle(ui::ComboStyle::DropDownList);
    cbUnidadeCompra->setItems({"@", "KG"});
    v.liga(cbUnidadeCompra, "Unidade Compra");

    // The category comes before the nature: leaving the nature of a new row stores the row.
    GroupBox_NotasFrete = new ui::GroupBox(Panel_Geral, "GroupBox_NotasFrete", "Notas de Frete");
    GroupBox_NotasFrete->setGeometry(8, 50, 544, 74);
    rotulo(GroupBox_NotasFrete, "lblCategoriaEntrada", "Categoria Entrada", 8, 18);
    cbCategoriaEntrada = lookup(GroupBox_NotasFrete, "cbCategoriaEntrada", m_dsCategoria.get(),
                                "CODIGO_CATEGORIA", "DESCRICAO", 8, 34, 200);
    rotulo(GroupBox_NotasFrete, "lblNaturezaOperacao", "Natureza Operação", 216, 18);
    edtNaturezaOperacao =
        v.edit(GroupBox_NotasFrete, "edtNaturezaOperacao", "NATUREZA_OPERACAO_CT", 216, 34, 60);
    btnNaturezaOperacao = botao(GroupBox_NotasFrete, "btnNaturezaOperacao", "...", 278, 34, 24);
    txtNaturezaOperacao =
        v.texto(GroupBox_NotasFrete, "txtNaturezaOperacao", "Natureza Operacao", 306, 38, 230);
    edtNaturezaOperacao->setSearchButton(btnNaturezaOperacao);
    btnNaturezaOperacao->onClick = [this](QObject* s) { btnNaturezaOperacaoClick(s); };
    // Leaving the field checks the code, fills in the name and, on a new record, saves it and
    // starts the first payment row.
    edtNaturezaOperacao->onExit = [this](QObject* s) { edtNaturezaOperacaoExit(s); };

    GroupBox_NicePlanet = new ui::GroupBox(Panel_Geral, "GroupBox_NicePlanet", "Nice Planet");
    GroupBox_NicePlanet->setGeometry(568, 6, 304, 118);
    chkUtilizaIntegracaoNicePlanet =
        v.caixa(GroupBox_NicePlanet, "chkUtilizaIntegracaoNicePlanet",
                "UTILIZA_INTEGRACAO_NICEPLANET", "Utiliza Integração Nice Planet", 8, 20, 288);
    rotulo(GroupBox_NicePlanet, "lblNicePlanetApi", "Api", 8, 48);
    edtNicePlanetApi =
        v.edit(GroupBox_NicePlanet, "edtNicePlanetApi", "NICEPLANET_ID_API", 8, 64, 60);
    btnNicePlanetApi = botao(GroupBox_NicePlanet, "btnNicePlanetApi", "...", 70, 64, 24);
    txtNicePlanetApi =
        v.texto(GroupBox_NicePlanet, "txtNicePlanetApi", "NICEPLANET_NOME_API", 98, 68, 198);
    edtNicePlanetApi->setSearchButton(btnNicePlanetApi);
    btnNicePlanetApi->onClick = [this](QObject* s) { btnNicePlanetApiClick(s); };
    edtNicePlanetApi->onExit = [this](QObject* s) { edtNicePlanetApiExit(s); };
    // The click only opens or locks the API fields; the value of the switch reaches the record
    // through the box's binding.
    chkUtilizaIntegracaoNicePlanet->onClick = [this](QObject*) {
        HabilitaCamposNicePlanet(chkUtilizaIntegracaoNicePlanet->isChecked());
    };

    // The general check boxes, in two columns.
    const struct {
        // The address of the form's own member, so that the loop can store the new box in it.
        ui::DBCheckBox** caixa;
        const char *nome, *campo, *legenda;
    } caixas[] = {
        {&chkVisualizaCompraTransferencia, "chkVisualizaCompraTransferencia",
         "Visualiza Compra/Transferência", "Visualizar Compra/Transferência"},
        {&chkUtilizaLiberacaoPreco, "chkUtilizaLiberacaoPreco", "UTILIZA_LIBERACAO_PRECO",
         "Utiliza Liberação Preço para Valores Maiores que o Negociado"},
        {&chkProgramaBonus, "chkProgramaBonus", "PROGRAMA_BONUS",
         "Habilitar Programa Bônus Fidelidade/Qualidade"},
        {&chkValidaCadastAmbientalRural, "chkValidaCadastAmbientalRural",
         "VALIDA_CADAST_AMBIENTAL_RURAL", "Validar Cadastro Ambiental Rural"},
        {&chkInformarCompradorOC, "chkInformarCompradorOC", "INFORMAR_COMPRADOR_OC",
         "Informar Funcionário Comprador na Ordem de Compra"},
        {&chkControleDesconto, "chkControleDesconto", "CONTROLE_DESCONTO",
         "Habilitar Controle de Tabela de Desconto Negociada"},
        {&chkContaBancariaFavorecido, "chkContaBancariaFavorecido", "CONTA_BANCARIA_FAVORECIDO",
         "Infomar Contas Bancárias do Favorecido"},
        {&chkUtilizaFechamentoPrevisao, "chkUtilizaFechamentoPrevisao",
         "UTILIZA_FECHAMENTO_PREVISAO", "Utilizar Fechamento de Previsão Abate na Ordem de Compra"},
        {&chkVisualizaNegociacaoPesoVivo, "chkVisualizaNegociacaoPesoVivo",
         "VISUALIZA_NEGOCIACAO_PESO_VIVO", "Visualiza Negociação Peso Vivo"},
        {&chkSegmentarAcertoVivoDestino, "chkSegmentarAcertoVivoDestino",
         "SEGMENTAR_ACERTO_VIVO_DESTINO", "Segmentar Acerto Peso Vivo por Destino Abate"},
        {&chkNegociacaoPesoVivoLote, "chkNegociacaoPesoVivoLote", "NEGOCIACAO_PESO_VIVO_LOTE",
         "Segmentar Negociação por Lote"},
        {&chkAcertoPorIdadeAnimal, "chkAcertoPorIdadeAnimal", "ACERTO_POR_IDADE_ANIMAL",
         "Realizar Acerto de Peso Morto por Idade do Animal"},
        {&chkWorkflowTabelaPreco, "chkWorkflowTabelaPreco", "WORKFLOW_TABELA_PRECO",
         "Utiliza Workflow para Aprovação de Tabela de Preços"},
        {&chkInformarGuiaRecolhimento, "chkInformarGuiaRecolhimento", "INFORMAR_GUIA_RECOLHIMENTO",
         "Informar Guia de Recolhimento do ICMS"},
    };
    int i = 0;
    // Even positions go to the left column at 8 and odd ones to the right at 444, with a new line
    // of 22 pixels for every two boxes. Position 5 gives x 444 and y 132 + 2 * 22 = 176. The
    // fourteenth box, position 13, sits at y 264 and ends at 284, inside the panel's 300.
    for (const auto& c : caixas) {
        *c.caixa = v.caixa(Panel_Geral, c.nome, c.campo, c.legenda, i % 2 ? 444 : 8,
                           132 + (i / 2) * 22, 428);
        ++i;
    }
    // Must follow the loop, which is what gives this pointer its value.
    chkVisualizaNegociacaoPesoVivo->onClick = [this](QObject* s) {
        chkVisualizaNegociacaoPesoVivoClick(s);
    };
}

// Builds the payment template's buttons and grid. The buttons sit in a panel of their own so that
// FormShow can lock them together for a stored record, apart from the grid.
void TF_ParametroDetalhe::montaFormaPagamento() {
    Panel_FormaPagamento = new ui::Panel(this, "Panel_FormaPagamento");
    Panel_FormaPagamento->setBevelOuter(ui::BevelStyle::None);
    Panel_FormaPagamento->setGeometry(0, 340, 880, 150);
    Panel_BotoesPagamento = new ui::Panel(Panel_FormaPagamento, "Panel_BotoesPagamento");
    Panel_BotoesPagamento->setBevelOuter(ui::BevelStyle::None);
    Panel_BotoesPagamento->setGeometry(8, 2, 864, 28);
    btnIncluiFormaPagamento = botao(Panel_BotoesPagamento, "btnIncluiFormaPagamento",
                                    "Inclui Forma de Pagamento", 0, 2, 180, 24);
    btnExcluiFormaPagamento = botao(Panel_BotoesPagamento, "btnExcluiFormaPagamento",
                                    "Exclui Forma de Pagamento", 184, 2, 180, 24);
    btnIncluiFormaPagamento->onClick = [this](QObject* s) { btnIncluiFormaPagamentoClick(s); };
    btnExcluiFormaPagamento->onClick = [this](QObject* s) { btnExcluiFormaPagamentoClick(s); };

    DBGrid_Pagamento = new ui::DataGrid(Panel_FormaPagamento, "DBGrid_Pagamento");
    DBGrid_Pagamento->setGeometry(8, 32, 864, 114);
    DBGrid_Pagamento->setDataSource(DS_Pagamento);
    DBGrid_Pagamento->addColumn("Código", "Código", 70);
    DBGrid_Pagamento->addColumn("Descrição", "Forma de Pagamento", 300);
    DBGrid_Pagamento->addColumn("ESPECIE_TITULO", "Espécie", 90);
    // The days belong to the payment form and are only looked up, so they cannot be typed over.
    DBGrid_Pagamento->addColumn("Quantidade Dias", "Quantidade Dias", 110)->setReadOnly(true);
    DBGrid_Pagamento->addColumn("Porcentagem", "Porcentagem", 110)
        ->setDisplayFormat("##,###,##0.00%");
    DBGrid_Pagamento->setPopupMenu(PopupMenu2);
    // Entering the grid puts the current row in edit, which the F3 search and the column-exit
    // lookups both require.
    DBGrid_Pagamento->onEnter = [this](QObject* s) { DBGrid_PagamentoEnter(s); };
    // The key is passed by reference, so the handler can set it to 0 and keep the grid from acting
    // on it as well.
    DBGrid_Pagamento->onKeyDown = [this](QObject* s, int& k, ui::ShiftState sh) {
        DBGrid_PagamentoKeyDown(s, k, sh);
    };
    DBGrid_Pagamento->onColExit = [this](ui::DataGrid&, ui::GridColumn& c) {
        DBGrid_PagamentoColExit(c);
    };
    // The menu item goes through Adiciona1Click, which checks the button's lock first, instead of
    // calling the button's handler directly.
    Adiciona1->onClick = [this](QObject* s) { Adiciona1Click(s); };
    Exclui1->onClick = [this](QObject* s) { btnExcluiFormaPagamentoClick(s); };
    // The template has no modify command; Enter stays the grid's.
    Modifica1->setEnabled(false);
}

void TF_ParametroDetalhe::montaAbas() {
    const Vinculados v{m_lista.DS_MainTable};

    PageControl1 = new ui::PageControl(this, "PageControl1");
    PageControl1->setGeometry(8, 494, 864, 206);

    // ---- price check
    TabSheet_ValidacaoPreco =
        new ui::TabSheet(PageControl1, "TabSheet_ValidacaoPreco", "Validação Preço");
    // AjustaValidacaoPreco and AjustaAbaEspecieNegociada decide by the position of the chosen
    // item, 0, 1 or 2. Reordering these captions means changing both.
    rgValidarCotaOC =
        v.radio(TabSheet_ValidacaoPreco, "rgValidarCotaOC", "VALIDAR_COTA_OC", "Validação Preço",
                {"Desativada", "Cota Compra Gado", "Tabela de Preços"}, {"0", "1", "2"},
                QRect(8, 8, 200, 92));
    rgCotaAbateDataDigitacao =
        v.radio(TabSheet_ValidacaoPreco, "rgCotaAbateDataDigitacao", "COTA_ABATE_DATA_DIGITACAO",
                "Data para validação", {"Data Abate", "Data Digitação"}, {"0", "1"},
                QRect(216, 8, 180, 70));
    rgValidarCotaMetodo =
        v.radio(TabSheet_ValidacaoPreco, "rgValidarCotaMetodo", "VALIDAR_COTA_METODO", "Método",
                {"Na gravação Ordem Compra", "Na Liberação Faturamento"}, {"G", "F"},
                QRect(404, 8, 240, 70));
    // Takes the place of the method group when the price table is chosen. Its position, 414 and 8,
    // is the group's 404 plus 10 and the group's top, the same sum AjustaValidacaoPreco works out.
    lblFechamentoOrdemCompra = rotulo(TabSheet_ValidacaoPreco, "lblFechamentoOrdemCompra",
                                      "No fechamento da Ordem de Compra", 414, 8);
    lblFechamentoOrdemCompra->hide();
    chkAprovacaoPrecoAcimaWF =
        v.caixa(TabSheet_ValidacaoPreco, "chkAprovacaoPrecoAcimaWF", "APROVACAO_PRECO_ACIMA_WF",
                "Aprovar Automaticamente O.C. com Preços dentro da Tolerância", 8, 108, 600);
    // Starts hidden and appears only with "Tabela de Preços"; AjustaValidacaoPreco decides once
    // the record is shown.
    chkAprovacaoPrecoAcimaWF->hide();
    rgValidarCotaOC->onClick = [this](QObject*) { AjustaValidacaoPreco(); };

    // ---- negotiated x slaughtered species
    TabSheet_EspecieNegociada = new ui::TabSheet(PageControl1, "TabSheet_EspecieNegociada",
                                                 "Espécie Negociada x Espécie Abatida");
    chkPrecoTabelaEspecieDifOC = v.caixa(
        TabSheet_EspecieNegociada, "chkPrecoTabelaEspecieDifOC", "PRECO_TABELA_ESPECIE_DIF_OC",
        "Considerar Preço de Tabela caso Espécie Abatida seja diferente da Espécie Negociada", 8, 8,
        700);
    // Only locks or opens the exception list; the species flags stay as they are when the box is
    // unchecked.
    chkPrecoTabelaEspecieDifOC->onClick = [this](QObject*) { HabilitaEspeciesExcecao(); };
    GroupBox_EspeciesExcecao = new ui::GroupBox(
        TabSheet_EspecieNegociada, "GroupBox_EspeciesExcecao", "Exceto para as seguintes Espécies");
    GroupBox_EspeciesExcecao->setGeometry(8, 32, 600, 140);
    btnIncluiEspecie =
        botao(GroupBox_EspeciesExcecao, "btnIncluiEspecie", "Inclui Espécie", 8, 18, 130, 24);
    btnExcluiEspecie =
        botao(GroupBox_EspeciesExcecao, "btnExcluiEspecie", "Exclui Espécie", 142, 18, 130, 24);
    btnIncluiEspecie->onClick = [this](QObject* s) { btnIncluiEspecieClick(s); };
    btnExcluiEspecie->onClick = [this](QObject* s) { btnExcluiEspecieClick(s); };
    DBGrid_EspecieExcecao = new ui::DataGrid(GroupBox_EspeciesExcecao, "DBGrid_EspecieExcecao");
    DBGrid_EspecieExcecao->setGeometry(8, 46, 584, 88);
    DBGrid_EspecieExcecao->setDataSource(DS_EspecieExcecao);
    // Species are added and removed with the two buttons alone, as the query behind the grid has
    // no update statements.
    DBGrid_EspecieExcecao->setReadOnly(true);
    DBGrid_EspecieExcecao->setRowSelect(true);
    DBGrid_EspecieExcecao->addColumn("Código", "Código", 70);
    DBGrid_EspecieExcecao->addColumn("Descrição", "Descrição", 460);

    // ---- blocked-property notice
    TabSheet_Notificacao =
        new ui::TabSheet(PageControl1, "TabSheet_Notificacao", "Notificação Propriedade Bloqueada");
    // Bound to the computed field of the list query. The table has no such column: the switch
    // lives only in the open record and reads back as 1 when an auto text id is stored.
    chkUtilizaNotificacaoPropBloq = v.caixa(TabSheet_Notificacao, "chkUtilizaNotificacaoPropBloq",
                                            "UTILIZA_NOTIFICACAO_PROP_BLOQ",
                                            "Utiliza Notificação Propriedade Bloqueada", 8, 8, 400);
    // Unchecking the box does more than lock the fields: it also clears them in the record while
    // it is being edited.
    chkUtilizaNotificacaoPropBloq->onClick = [this](QObject*) {
        LiberaCamposNotificacaoPropriedade(chkUtilizaNotificacaoPropBloq->isChecked());
    };
    rotulo(TabSheet_Notificacao, "lblAutoTextoPropriedade", "Auto Texto", 8, 34);
    edtAutoTextoPropriedade = v.edit(TabSheet_Notificacao, "edtAutoTextoPropriedade",
                                     "ID_AUTO_TEXTO_PROPRIEDADE", 8, 50, 60);
    btnAutoTextoPropriedade =
        botao(TabSheet_Notificacao, "btnAutoTextoPropriedade", "...", 70, 50, 24);
    txtAutoTextoPropriedade = v.texto(TabSheet_Notificacao, "txtAutoTextoPropriedade",
                                      "DESCRICAO_AUTO_TEXTO_PROP", 98, 54, 500);
    edtAutoTextoPropriedade->setSearchButton(btnAutoTextoPropriedade);
    btnAutoTextoPropriedade->onClick = [this](QObject* s) { btnAutoTextoPropriedadeClick(s); };
    edtAutoTextoPropriedade->onExit = [this](QObject* s) { edtAutoTextoPropriedadeExit(s); };
    rotulo(TabSheet_Notificacao, "lblDestinatarios", "Destinatário(s)", 8, 78);
    memDestinatarios = v.memo(TabSheet_Notificacao, "memDestinatarios",
                              "EMAIL_DEST_BLOQ_PROPRIEDADE", QRect(8, 94, 700, 70));

    // ---- supplier's acceptance of a futures-market negotiation
    TabSheet_MercadoFuturo =
        new ui::TabSheet(PageControl1, "TabSheet_MercadoFuturo", "Mercado Futuro");
    chkAceiteNegociacaoFutura =
        v.caixa(TabSheet_MercadoFuturo, "chkAceiteNegociacaoFutura", "ACEITE_NEGOCIACAO_FUTURA",
                "Utiliza Aceite do Fornecdor para Negociações no Mercado Futuro", 8, 8, 600);
    // As with the notice, unchecking empties the acceptance fields at once, so checking the box
    // again does not bring the old values back.
    chkAceiteNegociacaoFutura->onClick = [this](QObject*) {
        LiberaCamposAceiteFornecedor(chkAceiteNegociacaoFutura->isChecked());
    };
    rotulo(TabSheet_MercadoFuturo, "lblUrlCriptografia", "URL Criptografia", 8, 32);
    edtUrlCriptografia = v.edit(TabSheet_MercadoFuturo, "edtUrlCriptografia",
                                "URL_CRIPTOGRAFIA_ACEITE_OC", 8, 48, 410);
    rotulo(TabSheet_MercadoFuturo, "lblUrlProcessoWeb", "URL Aplicação WEB", 430, 32);
    edtUrlProcessoWeb = v.edit(TabSheet_MercadoFuturo, "edtUrlProcessoWeb",
                               "URL_PROCESSO_WEB_ACEITE_OC", 430, 48, 410);
    rotulo(TabSheet_MercadoFuturo, "lblAutoTextoAceite", "Auto Texto", 8, 74);
    edtAutoTextoAceite =
        v.edit(TabSheet_MercadoFuturo, "edtAutoTextoAceite", "ID_AUTO_TEXTO_ACEITE_OC", 8, 90, 60);
    btnAutoTextoAceite = botao(TabSheet_MercadoFuturo, "btnAutoTextoAceite", "...", 70, 90, 24);
    txtAutoTextoAceite = v.texto(TabSheet_MercadoFuturo, "txtAutoTextoAceite",
                                 "NOME_AUTO_TEXTO_ACEITE_OC", 98, 94, 320);
    edtAutoTextoAceite->setSearchButton(btnAutoTextoAceite);
    btnAutoTextoAceite->onClick = [this](QObject* s) { btnAutoTextoAceiteClick(s); };
    edtAutoTextoAceite->onExit = [this](QObject* s) { edtAutoTextoAceiteExit(s); };
    rotulo(TabSheet_MercadoFuturo, "lblTermoAceite", "Termo de Aceite", 430, 74);
    memTermoAceite = v.memo(TabSheet_MercadoFuturo, "memTermoAceite", "TERMO_DE_ACEITE",
                            QRect(430, 90, 410, 80));

    // ---- cattle receiving
    TabSheet_Recebimento =
        new ui::TabSheet(PageControl1, "TabSheet_Recebimento", "Recebimento Gado");
    // "Razão Social" stores "R", which is also the default a new record receives, and "Nome
    // Fantasia" stores "F".
    rgExibicaoAssessor = v.radio(
        TabSheet_Recebimento, "rgExibicaoAssessor", "EXIBICAO_ASSESSOR_RECEBIMENTO",
        "Assessor Pecuário", {"Razão Social", "Nome Fantasia"}, {"R", "F"}, QRect(8, 8, 240, 70));
}

void TF_ParametroDetalhe::montaTraducoes() {
    // Labels without a member are found by object name with findChild, which gives null when no
    // child has that name. The names here must therefore match those passed to rotulo.
    ui::Translations& t = *siLang_F_DetailGrid5;
    const struct {
        QObject* alvo;
        const char *pt, *es, *en;
    } legendas[] = {
        {this, "Detalhe dos Parâmetros para Ordem de Compra",
         "Detalle de los Parámetros para Orden de Compra", "Purchase Order Parameters Detail"},
        {findChild<QObject*>("lblEmpresa"), "Empresa", "Empresa", "Company"},
        {findChild<QObject*>("lblEspecieTitulo"), "Espécie do Título à Pagar",
         "Especie del Título a Pagar", "Payable Document Type"},
        {findChild<QObject*>("lblUnidadeCompra"), "Unidade Compra", "Unidad de Compra",
         "Purchase Unit"},
        {GroupBox_NotasFrete, "Notas de Frete", "Notas de Flete", "Freight Invoices"},
        {findChild<QObject*>("lblCategoriaEntrada"), "Categoria Entrada", "Categoría de Entrada",
         "Entry Category"},
        {findChild<QObject*>("lblNaturezaOperacao"), "Natureza Operação", "Naturaleza de Operación",
         "Operation Nature"},
        {chkVisualizaCompraTransferencia, "Visualizar Compra/Transferência",
         "Visualizar Compra/Transferencia", "Show Purchase/Transfer"},
        {chkUtilizaLiberacaoPreco, "Utiliza Liberação Preço para Valores Maiores que o Negociado",
         "Utiliza Liberación de Precio para Valores Mayores que el Negociado",
         "Price Release for Values Above the Negotiated"},
        {chkProgramaBonus, "Habilitar Programa Bônus Fidelidade/Qualidade",
         "Habilitar Programa de Bonos Fidelidad/Calidad", "Enable Loyalty/Quality Bonus Program"},
        {chkValidaCadastAmbientalRural, "Validar Cadastro Ambiental Rural",
         "Validar Registro Ambiental Rural", "Validate Rural Environmental Registry"},
        {chkInformarCompradorOC, "Informar Funcionário Comprador na Ordem de Compra",
         "Informar Empleado Comprador en la Orden de Compra",
         "Inform the Buyer Employee on the Purchase Order"},
        {chkControleDesconto, "Habilitar Controle de Tabela de Desconto Negociada",
         "Habilitar Control de Tabla de Descuento Negociada",
         "Enable Negotiated Discount Table Control"},
        {chkContaBancariaFavorecido, "Infomar Contas Bancárias do Favorecido",
         "Informar Cuentas Bancarias del Beneficiario", "Inform the Payee's Bank Accounts"},
        {chkUtilizaFechamentoPrevisao, "Utilizar Fechamento de Previsão Abate na Ordem de Compra",
         "Utilizar Cierre de Previsión de Faena en la Orden de Compra",
         "Use Slaughter Forecast Closing on the Purchase Order"},
        {chkVisualizaNegociacaoPesoVivo, "Visualiza Negociação Peso Vivo",
         "Visualiza Negociación Peso Vivo", "Show Live Weight Negotiation"},
        {chkSegmentarAcertoVivoDestino, "Segmentar Acerto Peso Vivo por Destino Abate",
         "Segmentar Liquidación Peso Vivo por Destino de Faena",
         "Split Live Weight Settlement by Slaughter Destination"},
        {chkNegociacaoPesoVivoLote, "Segmentar Negociação por Lote",
         "Segmentar Negociación por Lote", "Split Negotiation by Lot"},
        {chkAcertoPorIdadeAnimal, "Realizar Acerto de Peso Morto por Idade do Animal",
         "Realizar Liquidación de Peso Muerto por Edad del Animal",
         "Settle Carcass Weight by Animal Age"},
        {chkWorkflowTabelaPreco, "Utiliza Workflow para Aprovação de Tabela de Preços",
         "Utiliza Workflow para Aprobación de Tabla de Precios",
         "Use Workflow for Price Table Approval"},
        {chkInformarGuiaRecolhimento, "Informar Guia de Recolhimento do ICMS",
         "Informar Guía de Recaudación del ICMS", "Inform the ICMS Payment Slip"},
        {chkUtilizaIntegracaoNicePlanet, "Utiliza Integração Nice Planet",
         "Utiliza Integración Nice Planet", "Use Nice Planet Integration"},
        {btnIncluiFormaPagamento, "Inclui Forma de Pagamento", "Incluye Forma de Pago",
         "Add Payment Form"},
        {btnExcluiFormaPagamento, "Exclui Forma de Pagamento", "Borra Forma de Pago",
         "Delete Payment Form"},
        {TabSheet_ValidacaoPreco, "Validação Preço", "Validación de Precio", "Price Check"},
        {rgValidarCotaOC, "Validação Preço", "Validación de Precio", "Price Check"},
        {rgCotaAbateDataDigitacao, "Data para validação", "Fecha para validación", "Check Date"},
        {rgValidarCotaMetodo, "Método", "Método", "Method"},
        {lblFechamentoOrdemCompra, "No fechamento da Ordem de Compra",
         "En el cierre de la Orden de Compra", "When the Purchase Order Is Closed"},
        {chkAprovacaoPrecoAcimaWF, "Aprovar Automaticamente O.C. com Preços dentro da Tolerância",
         "Aprobar Automáticamente O.C. con Precios dentro de la Tolerancia",
         "Approve P.O. Automatically with Prices within the Tolerance"},
        {TabSheet_EspecieNegociada, "Espécie Negociada x Espécie Abatida",
         "Especie Negociada x Especie Faenada", "Negotiated x Slaughtered Species"},
        {chkPrecoTabelaEspecieDifOC,
         "Considerar Preço de Tabela caso Espécie Abatida seja diferente da Espécie Negociada",
         "Considerar Precio de Tabla si la Especie Faenada es diferente de la Especie Negociada",
         "Use the Table Price when the Slaughtered Species Differs from the Negotiated One"},
        {GroupBox_EspeciesExcecao, "Exceto para as seguintes Espécies",
         "Excepto para las siguientes Especies", "Except for the following Species"},
        {btnIncluiEspecie, "Inclui Espécie", "Incluye Especie", "Add Species"},
        {btnExcluiEspecie, "Exclui Espécie", "Borra Especie", "Delete Species"},
        {TabSheet_Notificacao, "Notificação Propriedade Bloqueada",
         "Notificación Propiedad Bloqueada", "Blocked Property Notice"},
        {chkUtilizaNotificacaoPropBloq, "Utiliza Notificação Propriedade Bloqueada",
         "Utiliza Notificación Propiedad Bloqueada", "Use Blocked Property Notice"},
        {findChild<QObject*>("lblAutoTextoPropriedade"), "Auto Texto", "Auto Texto", "Auto Text"},
        {findChild<QObject*>("lblDestinatarios"), "Destinatário(s)", "Destinatario(s)",
         "Recipient(s)"},
        {TabSheet_MercadoFuturo, "Mercado Futuro", "Mercado Futuro", "Futures Market"},
        {chkAceiteNegociacaoFutura,
         "Utiliza Aceite do Fornecdor para Negociações no Mercado Futuro",
         "Utiliza Aceptación del Proveedor para Negociaciones en el Mercado Futuro",
         "Use the Supplier's Acceptance for Futures Market Negotiations"},
        {findChild<QObject*>("lblUrlCriptografia"), "URL Criptografia", "URL Criptografía",
         "Encryption URL"},
        {findChild<QObject*>("lblUrlProcessoWeb"), "URL Aplicação WEB", "URL Aplicación WEB",
         "WEB Application URL"},
        {findChild<QObject*>("lblAutoTextoAceite"), "Auto Texto", "Auto Texto", "Auto Text"},
        {findChild<QObject*>("lblTermoAceite"), "Termo de Aceite", "Término de Aceptación",
         "Acceptance Term"},
        {TabSheet_Recebimento, "Recebimento Gado", "Recepción de Ganado", "Cattle Receiving"},
        {rgExibicaoAssessor, "Assessor Pecuário", "Asesor Pecuario", "Livestock Agent"},
    };
    // All texts are registered first and applied once at the end.
    for (const auto& l : legendas) t.caption(l.alvo, l.pt, l.es, l.en);
    t.apply();
}

// ---------------------------------------------------------------- show and close

bool TF_ParametroDetalhe::editandoParametro() const {
    // Guards the writes to MainTable's fields in this form, since a field may only be changed
    // while the record is in edit. New records have to pass it too: edtNaturezaOperacaoExit tests
    // it before it looks for the insert state.
    return MainTable && MainTable->active() && MainTable->isEditing();
}

void TF_ParametroDetalhe::FormShow(QObject* Sender) {
    TF_DetailGrid5::FormShow(Sender);
    // The lookups are read afresh at each showing, and before the key values below are set, so
    // that those find their entries in the lists.
    for (db::Query* q : {Q_Empresa, Q_EspecieTitulo, Q_Categoria_Entrada}) reabre(*q);

    db::Query& mt = *MainTable;
    // Taken before anything can save the record: gravaParametro turns an insert into an edit,
    // after which the state no longer tells a new record.
    const bool novo = mt.state() == db::DataSetState::Insert;
    if (novo) {
        // A new record starts on the current company, which the user may still change. No category
        // is preset.
        cbEmpresa->setKeyValue(db::Value(static_cast<long long>(EmpresaAtual())));
        cbEmpresa->setEnabled(true);
        cbEspecieTitulo->setKeyValue(db::Value(1));
    } else {
        // These lookups are not bound, so the stored values have to be put into them by hand.
        // Otherwise the next save would write whatever the combos held before.
        cbEmpresa->setKeyValue(mt.fieldByName("Código").value());
        cbEmpresa->setEnabled(false);
        cbEspecieTitulo->setKeyValue(mt.fieldByName("SEQUENCIAL_ESPECIE_TITULO").value());
        cbCategoriaEntrada->setKeyValue(mt.fieldByName("CATEGORIA_ENTRADA_CT").value());
    }

    // The parameter is changed while the query is closed, and the open then reads the rows of this
    // record. A new record already has its key from the after-insert handler but no rows yet, so
    // the grid opens empty and ready for an insert.
    Q_Pagamento->close();
    Q_Pagamento->paramByName(kChave).setValue(mt.fieldByName(kChave).value());
    Q_Pagamento->open();

    // A stored row keeps its company, title species, freight notes, general switches and
    // payment template.
    const bool libera = novo;
    // Locks or opens the whole panel at once. The single exceptions have to follow it, because it
    // would overwrite them.
    HabilitaControles(Panel_Geral, libera);
    HabilitaControles(Panel_BotoesPagamento, libera);
    cbEspecieTitulo->setEnabled(libera);
    cbCategoriaEntrada->setEnabled(libera);
    DBGrid_Pagamento->setEnabled(libera);
    // These three switches stay changeable on a stored record, so they are opened again after the
    // panel was locked.
    for (ui::DBCheckBox* c : {chkUtilizaIntegracaoNicePlanet, chkUtilizaFechamentoPrevisao,
                              chkInformarGuiaRecolhimento})
        c->setEnabled(true);

    // From here on the dependent fields are matched to their switches. This must come after the
    // panel lock, which has just changed the Nice Planet fields as well.
    HabilitaCamposNicePlanet(chkUtilizaIntegracaoNicePlanet->isChecked());
    AjustaValidacaoPreco();
    LiberaCamposNotificacaoPropriedade(chkUtilizaNotificacaoPropBloq->isChecked());
    PageControl1->setActivePageIndex(0);
    // The box is enabled only if the live-weight switch is both checked and itself open. On a
    // stored record the general switches are locked, so this one stays locked even when live
    // weight is on.
    chkSegmentarAcertoVivoDestino->setEnabled(chkVisualizaNegociacaoPesoVivo->isChecked() &&
                                              chkVisualizaNegociacaoPesoVivo->isEnabled());
    // Reads the field instead of the box. Anything but "1", null included, locks the acceptance
    // fields.
    LiberaCamposAceiteFornecedor(mt.fieldByName("ACEITE_NEGOCIACAO_FUTURA").asString() == "1");
    // The species are loaded before the last call settles whether their group is open.
    abreEspeciesExcecao();
    AjustaAbaEspecieNegociada();
    HabilitaEspeciesExcecao();
}

void TF_ParametroDetalhe::FormClose(QObject* Sender, ui::CloseAction& Action) {
    // The base decides first, as it may change Action to refuse the close.
    TF_DetailGrid5::FormClose(Sender, Action);
    // A refused close keeps what is being edited; reading the list again would drop it.
    if (Action == ui::CloseAction::None) return;
    // Repeats the list's search so that the grid shows the record as it was stored.
    m_lista.B_LocalizaClick(Sender);
}

// ---------------------------------------------------------------- switches

void TF_ParametroDetalhe::liberaCampos(std::initializer_list<QWidget*> campos,
                                       ui::ToolButton* pesquisa, bool libera) {
    // The fields are made read-only instead of disabled, so their text can still be read and
    // selected. The cast is needed because setReadOnly and setColor belong to ui::Control, not to
    // QWidget.
    for (QWidget* w : campos) {
        ui::Control* c = ui::asControl(w);
        c->setReadOnly(!libera);
        // The button-face colour tells the user that the field is locked, since a read-only field
        // would otherwise look open.
        c->setColor(libera ? ui::colors::window() : ui::colors::buttonFace());
    }
    // Locked together with the fields; a search would otherwise fill in a code that cannot be
    // typed.
    pesquisa->setEnabled(libera);
}

// Unlike the notice and acceptance switches, this one leaves the values alone: the API id stays in
// the record when the integration is switched off, and reappears unlocked when it is switched on
// again.
void TF_ParametroDetalhe::HabilitaCamposNicePlanet(bool habilita) {
    edtNicePlanetApi->setEnabled(habilita);
    edtNicePlanetApi->setReadOnly(!habilita);
    btnNicePlanetApi->setEnabled(habilita);
    txtNicePlanetApi->setEnabled(habilita);
}

void TF_ParametroDetalhe::LiberaCamposNotificacaoPropriedade(bool libera) {
    liberaCampos({edtAutoTextoPropriedade, memDestinatarios}, btnAutoTextoPropriedade, libera);
    // Past this point the fields are emptied, which is only possible in edit. A record that is
    // merely shown keeps its values and only has its controls locked.
    if (libera || !editandoParametro()) return;
    // The save rules would null the two stored fields anyway; doing it here as well, along with
    // the auto text's name, makes the screen show at once what will be stored.
    for (const char* c :
         {"ID_AUTO_TEXTO_PROPRIEDADE", "DESCRICAO_AUTO_TEXTO_PROP", "EMAIL_DEST_BLOQ_PROPRIEDADE"})
        MainTable->fieldByName(c).clear();
}

void TF_ParametroDetalhe::LiberaCamposAceiteFornecedor(bool libera) {
    // Four controls cover five fields: the auto text's name is shown by a text control that cannot
    // be edited, so it needs no lock but is cleared below.
    liberaCampos({edtUrlCriptografia, edtUrlProcessoWeb, edtAutoTextoAceite, memTermoAceite},
                 btnAutoTextoAceite, libera);
    if (libera || !editandoParametro()) return;
    for (const char* c :
         {"URL_CRIPTOGRAFIA_ACEITE_OC", "URL_PROCESSO_WEB_ACEITE_OC", "ID_AUTO_TEXTO_ACEITE_OC",
          "NOME_AUTO_TEXTO_ACEITE_OC", "TERMO_DE_ACEITE"})
        MainTable->fieldByName(c).clear();
}

// Matches the price tab to the chosen check and is run both by a click on the group and by
// FormShow. The first two choices also take back the automatic approval, which belongs to the
// price table alone.
void TF_ParametroDetalhe::AjustaValidacaoPreco() {
    // The box is unchecked through its field, so that the record stores 0.
    auto desmarcaAprovacao = [this] {
        // The compare avoids writing a field that already holds 0; a null does not match "0" and
        // is set as well.
        db::Field& f = MainTable->fieldByName("APROVACAO_PRECO_ACIMA_WF");
        if (editandoParametro() && f.asString() != "0") f.setAsInteger(0);
    };
    switch (rgValidarCotaOC->itemIndex()) {
        // Nothing is checked, so date and method are both locked. The method group stays visible,
        // and the label that stands in for it is hidden.
        case 0:  // "Desativada"
            rgCotaAbateDataDigitacao->setEnabled(false);
            rgValidarCotaMetodo->setEnabled(false);
            rgValidarCotaMetodo->show();
            lblFechamentoOrdemCompra->hide();
            chkAprovacaoPrecoAcimaWF->hide();
            desmarcaAprovacao();
            break;
        // The only choice where the user picks the method, so both groups are open.
        case 1:  // "Cota Compra Gado"
            rgCotaAbateDataDigitacao->setEnabled(true);
            rgValidarCotaMetodo->setEnabled(true);
            rgValidarCotaMetodo->show();
            lblFechamentoOrdemCompra->hide();
            chkAprovacaoPrecoAcimaWF->hide();
            desmarcaAprovacao();
            break;
        // The method group gives way to the fixed text, because the moment of the check is no
        // longer a choice. The stored method is not changed.
        case 2:  // "Tabela de Preços": the price table is checked when the order is closed
            rgCotaAbateDataDigitacao->setEnabled(true);
            rgValidarCotaMetodo->setEnabled(false);
            rgValidarCotaMetodo->hide();
            // Worked out from the group's own position, so the label follows if the group is moved
            // in montaAbas.
            lblFechamentoOrdemCompra->move(rgValidarCotaMetodo->x() + 10, rgValidarCotaMetodo->y());
            lblFechamentoOrdemCompra->show();
            chkAprovacaoPrecoAcimaWF->show();
            break;
        // With no item chosen, for instance when the field holds none of the three values, the
        // controls stay as they were.
        default:
            break;
    }
    AjustaAbaEspecieNegociada();
}

void TF_ParametroDetalhe::AjustaAbaEspecieNegociada() {
    // The tab has a meaning only with "Tabela de Preços", the item at position 2, as its switch
    // chooses between the table price and the negotiated one.
    TabSheet_EspecieNegociada->setTabVisible(rgValidarCotaOC->itemIndex() == 2);
}

void TF_ParametroDetalhe::HabilitaEspeciesExcecao() {
    // Covers both buttons and the grid inside the group, so species can be changed only while the
    // switch is checked.
    HabilitaControles(GroupBox_EspeciesExcecao, chkPrecoTabelaEspecieDifOC->isChecked());
}

void TF_ParametroDetalhe::chkVisualizaNegociacaoPesoVivoClick(QObject*) {
    // FormShow also asks whether the live-weight box is enabled; here the click itself shows that
    // it is. The dependent box keeps its value when it is locked.
    chkSegmentarAcertoVivoDestino->setEnabled(chkVisualizaNegociacaoPesoVivo->isChecked());
}

// ---------------------------------------------------------------- lookups

db::Value TF_ParametroDetalhe::pesquisa(const std::string& sql, const std::string& ordem,
                                        int estilo) {
    // The search form is shared and created elsewhere. A missing one is a programming mistake, so
    // it raises an error instead of passing for a search in which nothing was chosen.
    if (!F_PesquisaGlobal5) throw std::logic_error("F_PesquisaGlobal5 não criado");
    // Callers treat a null result as no choice and leave the record as it is.
    return F_PesquisaGlobal5->Open(sql, 1, 2, 3, estilo, ordem);
}

void TF_ParametroDetalhe::btnNaturezaOperacaoClick(QObject*) {
    // The focus moves to the code field first; if it cannot go there, the search is not opened.
    if (!setActiveControl(edtNaturezaOperacao)) return;
    const db::Value codigo = pesquisa(
        "SELECT /*PRG# 3381*/ CODIGO_NATUREZA_OPERACAO \"Código\", NOME \"Nome\" "
        "FROM ZEMPO_MAT.NATUREZA_OPERACAO");
    if (codigo.isNull() || !editandoParametro()) return;
    MainTable->fieldByName("NATUREZA_OPERACAO_CT").setValue(codigo);
    // Setting the field from code does not leave the control, so the exit handler is called by
    // hand. A searched code then gets the same check, name and first save as a typed one.
    edtNaturezaOperacaoExit(edtNaturezaOperacao);
}

void TF_ParametroDetalhe::edtNaturezaOperacaoExit(QObject* Sender) {
    db::Query& mt = *MainTable;
    // An empty or zero code skips the lookup and goes on with a null name, which ends in the same
    // refusal as an unknown code.
    const db::Value codigo = mt.fieldByName("NATUREZA_OPERACAO_CT").value();
    // A code that names no nature is refused like an empty one.
    const db::Value nome = codigo.isNull() || codigo.asFloat() == 0
                               ? db::Value()
                               : BuscaValor("ZEMPO_MAT.NATUREZA_OPERACAO", "NOME",
                                            "CODIGO_NATUREZA_OPERACAO", "", codigo);
    if (nome.isNull()) RecusaParametro("Esta Natureza não existe!");
    if (!editandoParametro()) return;
    mt.fieldByName("Natureza Operacao").setValue(nome);
    // On a new record this saves the parameter and starts the first payment row. The save leaves
    // the record in edit instead of insert, so leaving the field a second time does not start
    // another one.
    if (mt.state() == db::DataSetState::Insert) btnIncluiFormaPagamentoClick(Sender);
}

void TF_ParametroDetalhe::btnNicePlanetApiClick(QObject*) {
    const db::Value id = pesquisa(
        "SELECT ID_INTEGRACAO_API \"ID\", NOME \"Descrição\" FROM ZEMPO_MAT.INTEGRACAO_API", "ID");
    if (id.isNull() || !editandoParametro()) return;
    MainTable->fieldByName("NICEPLANET_ID_API").setValue(id);
    // Calls the exit handler by hand so that the API's name appears next to the chosen id.
    edtNicePlanetApiExit(edtNicePlanetApi);
}

void TF_ParametroDetalhe::edtNicePlanetApiExit(QObject*) {
    const db::Value id = MainTable->fieldByName("NICEPLANET_ID_API").value();
    if (id.isNull() || !editandoParametro()) return;
    const db::Value nome =
        BuscaValor("ZEMPO_MAT.INTEGRACAO_API", "NOME", "ID_INTEGRACAO_API", "", id);
    // An unknown API leaves the name shown as it was.
    if (!nome.isNull()) MainTable->fieldByName("NICEPLANET_NOME_API").setValue(nome);
}

namespace {
// Limits the search to one notification process, the same condition NomeAutoTextoOuRecusa applies,
// so a choice from this list also passes that check. For 8 the text ends in
// "ID_PROCESSO_NOTIFICACAO = 8".
std::string sqlAutoTexto(int processo) {
    return "SELECT ID_AUTO_TEXTO \"Código\", NOME \"Descrição\" FROM ZEMPO.AUTO_TEXTO "
           "WHERE ID_PROCESSO_NOTIFICACAO = " +
           std::to_string(processo);
}
}  // namespace

void TF_ParametroDetalhe::saidaAutoTexto(ui::DBEdit* edit, int processo, const char* campoNome) {
    if (!editandoParametro()) return;
    db::Query& mt = *MainTable;
    // The id's field name is taken from the control's own binding, so one helper serves both auto
    // texts and only the name field has to be passed.
    const db::Value id = mt.fieldByName(edit->dataField().toStdString()).value();
    // Leaving an empty field is allowed here and just clears the name; whether an auto text is
    // required depends on the switches and is decided by the save rules.
    if (id.isNull()) {
        mt.fieldByName(campoNome).clear();
        return;
    }
    mt.fieldByName(campoNome).setValue(NomeAutoTextoOuRecusa(id, processo));
}

void TF_ParametroDetalhe::btnAutoTextoPropriedadeClick(QObject*) {
    // LiberaCamposNotificacaoPropriedade disables this button while the notice is off, so the test
    // keeps the search from filling a locked field.
    if (!btnAutoTextoPropriedade->isEnabled()) return;
    // The 8 here and the one in the exit handler must agree, or a text picked from the list would
    // be refused right afterwards.
    const db::Value id = pesquisa(sqlAutoTexto(8));
    if (id.isNull() || !editandoParametro()) return;
    MainTable->fieldByName("ID_AUTO_TEXTO_PROPRIEDADE").setValue(id);
    edtAutoTextoPropriedadeExit(edtAutoTextoPropriedade);
}

void TF_ParametroDetalhe::edtAutoTextoPropriedadeExit(QObject*) {
    saidaAutoTexto(edtAutoTextoPropriedade, 8, "DESCRICAO_AUTO_TEXTO_PROP");
}

void TF_ParametroDetalhe::btnAutoTextoAceiteClick(QObject*) {
    // The same guard for the acceptance: its button is disabled while the switch is off.
    if (!btnAutoTextoAceite->isEnabled()) return;
    const db::Value id = pesquisa(sqlAutoTexto(2));
    if (id.isNull() || !editandoParametro()) return;
    MainTable->fieldByName("ID_AUTO_TEXTO_ACEITE_OC").setValue(id);
    edtAutoTextoAceiteExit(edtAutoTextoAceite);
}

void TF_ParametroDetalhe::edtAutoTextoAceiteExit(QObject*) {
    // The process is 2 here, as in the search above and in the save rules.
    saidaAutoTexto(edtAutoTextoAceite, 2, "NOME_AUTO_TEXTO_ACEITE_OC");
}

// ---------------------------------------------------------------- payment-form template

void TF_ParametroDetalhe::gravaParametro() {
    // Stores the record and puts it straight back in edit, so the user can go on working on it.
    // For a new record this is the step from insert to edit; from then on payment rows have a
    // stored parent to point to.
    Grava();
    MainTable->edit();
}

void TF_ParametroDetalhe::btnIncluiFormaPagamentoClick(QObject*) {
    // Must come before the insert below, because the new row copies the key of a parent that has
    // to be in the table already.
    if (MainTable->state() == db::DataSetState::Insert) gravaParametro();
    Q_Pagamento->insert();
    // The focus follows the insert, so DBGrid_PagamentoEnter finds a row already being edited and
    // leaves it alone.
    DBGrid_Pagamento->setFocusIfCan();
}

void TF_ParametroDetalhe::Adiciona1Click(QObject* Sender) {
    if (btnIncluiFormaPagamento->isEnabled()) btnIncluiFormaPagamentoClick(Sender);
}

void TF_ParametroDetalhe::Q_PagamentoNewRecord(db::Query& q) {
    // Both keys are set as soon as the row is created, so the total in Q_PagamentoBeforePost can
    // be asked for by the parent's key. The user fills in only the form, the species and the
    // share.
    q.fieldByName("ID_PARAMETRO_FORMA_PAGAMENTO")
        .setAsFloat(ProximoSequencial("ZEMPO_PEC.SQ_PARAMETRO_FORMA_PAGAMENTO"));
    q.fieldByName(kChave).setValue(MainTable->fieldByName(kChave).value());
}

void TF_ParametroDetalhe::DBGrid_PagamentoEnter(QObject*) {
    // An empty template has no row to edit, and calling edit on a row that is already being edited
    // or inserted would serve nothing.
    if (Q_Pagamento->active() && !Q_Pagamento->isEmpty() && !Q_Pagamento->isEditing())
        Q_Pagamento->edit();
}

void TF_ParametroDetalhe::DBGrid_PagamentoKeyDown(QObject*, int& Key, ui::ShiftState) {
    // Other keys, and F3 on a row that is not in edit, go on to the grid untouched.
    if (Key != ui::vk::F3 || !Q_Pagamento->isEditing()) return;
    ui::GridColumn* coluna = DBGrid_Pagamento->selectedColumn();
    if (!coluna) return;
    db::Value escolha;
    if (coluna->fieldName() == "Código") {
        escolha = pesquisa(
            "SELECT /*PRG# 3381*/ CODIGO_FORMA_PAGAMENTO \"Código\", DESCRICAO \"Descrição\" "
            "FROM ZEMPO_MAT.FORMA_PAGAMENTO",
            {}, pgSingle);
        if (!escolha.isNull()) Q_Pagamento->fieldByName("Código").setValue(escolha);
    } else if (coluna->fieldName() == "ESPECIE_TITULO") {
        // The column shows the species code, but the search returns its sequential number. That
        // goes into the unseen SEQUENCIAL_ESPECIE_TITULO, and the call at the end turns it into
        // the code shown.
        escolha = pesquisa(
            "SELECT /*PRG# 3381*/ SEQUENCIAL_ESPECIE_TITULO \"Código\", CODIGO_ESPECIE \"Sigla\", "
            "DESCRICAO \"Descrição\" FROM ZEMPO_FIN.ESPECIE_TITULO",
            {}, pgSingle);
        if (!escolha.isNull())
            Q_Pagamento->fieldByName("SEQUENCIAL_ESPECIE_TITULO").setValue(escolha);
    } else {
        // On the remaining columns there is nothing to search, and the key is left for the grid.
        return;
    }
    // The key counts as handled even when the search was left without a choice.
    Key = 0;
    // The field was set from code, so the lookups that normally follow on leaving the column are
    // run here.
    if (!escolha.isNull()) DBGrid_PagamentoColExit(*coluna);
}

void TF_ParametroDetalhe::DBGrid_PagamentoColExit(ui::GridColumn& Column) {
    if (!Q_Pagamento->isEditing()) return;
    db::Query& q = *Q_Pagamento;
    if (Column.fieldName() == "Código") {
        const db::Value codigo = q.fieldByName("Código").value();
        // Reads one column of the chosen payment form; called twice so that the description and
        // the days always come from the same code.
        auto daForma = [&](const char* coluna) {
            return BuscaValor("ZEMPO_MAT.FORMA_PAGAMENTO", coluna, "CODIGO_FORMA_PAGAMENTO", "",
                              codigo);
        };
        q.fieldByName("Descrição").setValue(daForma("DESCRICAO"));
        q.fieldByName("Quantidade Dias").setValue(daForma("DIAS"));
    } else if (Column.fieldName() == "ESPECIE_TITULO") {
        // The text is rebuilt from the stored number, so anything typed into this column is
        // replaced. The species changes only through the F3 search.
        q.fieldByName("ESPECIE_TITULO")
            .setValue(BuscaValor("ZEMPO_FIN.ESPECIE_TITULO", "CODIGO_ESPECIE",
                                 "SEQUENCIAL_ESPECIE_TITULO", "",
                                 q.fieldByName("SEQUENCIAL_ESPECIE_TITULO").value()));
        // Position 4, counting from 0, is "Porcentagem": the cursor jumps over the read-only days
        // at position 3.
        DBGrid_Pagamento->setSelectedIndex(4);
    }
}

// Runs before a payment row is posted and refuses shares that would bring the template over 100%.
// If the parameter is in edit it is saved first, so posting a payment row also stores pending
// changes of the parameter and runs its save rules.
void TF_ParametroDetalhe::Q_PagamentoBeforePost(db::Query& q) {
    // The template always has a stored parent.
    if (editandoParametro()) gravaParametro();
    // A row without a payment form is not checked, so that a line left blank does not trap the
    // user with a message; Q_PagamentoAfterPost drops it.
    if (q.fieldByName("Código").isNull()) return;

    const db::Value porcentagem = q.fieldByName("Porcentagem").value();
    const double nova = porcentagem.asFloat();
    // The share must be above 0 and at most 100; exactly 100 is accepted for a template with a
    // single form.
    if (porcentagem.isNull() || nova <= 0 || nova > 100)
        RecusaParametro("Atenção, Porcentagem é um campo necessário", ui::MessageType::Warning);

    // The total comes from the database, which already holds the other rows since they are applied
    // as they are posted. With 60 stored, a new row of 40 gives 100 and passes. With 90 stored,
    // raising a row from 30 to 50 gives 90 - 30 + 50 = 110 and is refused.
    Q_Porcentagem->close();
    Q_Porcentagem->paramByName(kChave).setValue(q.fieldByName(kChave).value());
    Q_Porcentagem->open();
    const double gravado = Q_Porcentagem->fieldByName("TOTAL").asFloat();
    Q_Porcentagem->close();
    // An edited row's stored share is in the stored total already.
    const double soma = q.state() == db::DataSetState::Insert
                            ? gravado + nova
                            : gravado - q.fieldByName("Porcentagem").oldValue().asFloat() + nova;
    // Shares such as 33.3333, 33.3333 and 33.3334 can add up to slightly more than 100 in binary,
    // and the tolerance lets them pass. The smallest real excess on four decimals, 100.0001, lies
    // above 100.00005 and is refused.
    if (soma > 100 + kFolga) RecusaParametro("Soma da Porcentagem não deve ultrapassar 100%");
}

void TF_ParametroDetalhe::Q_PagamentoAfterPost(db::Query& q) {
    // A line with neither form nor share was only opened and left. It is taken back from the
    // cache, so nothing is sent to the database for it.
    if (q.fieldByName("Código").isNull() && q.fieldByName("Porcentagem").isNull()) {
        q.revertRecord();
        return;
    }
    // Writes the posted row at once, so that the next total counts it. The cache is settled only
    // after the write went through.
    q.applyUpdates();
    q.commitUpdates();
}

void TF_ParametroDetalhe::btnExcluiFormaPagamentoClick(QObject*) {
    db::Query& q = *Q_Pagamento;
    if (!q.active() || q.isEmpty()) return;
    // The question comes after the test for an empty template, so the user is not asked about a
    // row that does not exist.
    if (!ui::messages().askDestructive(siLang_F_DetailGrid5->text("IDS_0"))) return;
    try {
        // Opened on the query's own connection, so that it covers the statement that applyUpdates
        // sends.
        db::Transaction transacao(ConexaoDe(q));
        q.deleteRecord();
        q.applyUpdates();
        transacao.commit();
    } catch (...) {
        // When an exception arrives here, the transaction object has already been destroyed
        // without a commit. Cancelling the cached delete brings the row back to the grid, and a
        // second error in doing so is swallowed so that the first one reaches the user.
        try {
            q.cancelUpdates();
        } catch (...) {
        }
        throw;
    }
    // The cache is settled only after the commit; before it, a failure could no longer be undone
    // in the grid.
    q.commitUpdates();
}

// ---------------------------------------------------------------- exception species

void TF_ParametroDetalhe::abreEspeciesExcecao() {
    // Run at each showing and after a change of a flag, because the list is filtered by that very
    // flag and its rows come and go with it.
    reabre(*Q_EspecieExcecao);
}

namespace {
// Runs at once on the module's connection: inside its transaction when one is open.
void marcaEspecie(const db::Value& especie, int manter) {
    // Updates a single species by its key: manter 1 puts it in the exception list and 0 takes it
    // out. The statement does not go through MainTable, so cancelling the edit of the parameter
    // does not take it back.
    db::Query q(nullptr, "Q_ManterPreco");
    setDatabaseName(q, "Data_Base");
    q.sql().add(
        "UPDATE ZEMPO_PEC.ESPECIE_GADO SET MANTER_PRECO_NEGOCIADO = :MANTER "
        "WHERE ID_ESPECIE_GADO = :ESPECIE");
    q.paramByName("MANTER").setValue(db::Value(manter));
    q.paramByName("ESPECIE").setValue(especie);
    q.execSql();
}
}  // namespace

void TF_ParametroDetalhe::btnIncluiEspecieClick(QObject*) {
    // Only active species whose flag is 0 are offered, so one already in the list cannot be chosen
    // again. A species whose flag is null does not match the condition and is not offered.
    const db::Value especie = pesquisa(
        "SELECT ID_ESPECIE_GADO \"Código\", DESCRICAO \"Descrição\" "
        "FROM ZEMPO_PEC.ESPECIE_GADO WHERE ATIVO = 1 AND MANTER_PRECO_NEGOCIADO = 0",
        "Código");
    if (especie.isNull()) return;
    marcaEspecie(especie, 1);
    abreEspeciesExcecao();
}

void TF_ParametroDetalhe::btnExcluiEspecieClick(QObject*) {
    db::Query& q = *Q_EspecieExcecao;
    if (!q.active() || q.isEmpty()) return;
    if (!ui::messages().askDestructive("Deseja excluir registro?")) return;
    // "Código" is the list's alias for ID_ESPECIE_GADO. The species itself is kept; only its flag
    // goes back to 0, after which the search of the include button can offer it again if it is
    // active.
    marcaEspecie(q.fieldByName("Código").value(), 0);
    abreEspeciesExcecao();
}

}  // namespace zempo
