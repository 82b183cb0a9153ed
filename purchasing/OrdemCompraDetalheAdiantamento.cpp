// Advances of an order on the detail's tab "Adiantamentos": the advance query with its update
// statements and totals, the tab's grid and buttons, the advance's defaults and checks around
// its post, the delete guard, the payee-account check, "Gera Título" (the advance turned into
// a payable, or its payable opened) and the receipt.
//
// One payable per advance: before the payable detail opens, the advance's stored-data rules
// run, so an advance that could not take the payable's key refuses before anything is typed;
// the key is then posted onto the advance and applied inside the payable's own save
// transaction, so payable, supplier-advance link and advance commit together or not at all.
#include <QDate>
#include <cmath>
#include <string>

#include "data/Datamodule_Library.h"
#include "data/ZEMPO.h"
#include "payables/TituloAdiantamento.h"
#include "platform/db/abort.h"
#include "platform/db/datasource.h"
#include "platform/db/datetime.h"
#include "platform/db/error.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/db/updatesql.h"
#include "platform/ui/align.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/form.h"
#include "platform/ui/menu.h"
#include "platform/ui/messages.h"
#include "platform/ui/pages.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/widgets.h"
#include "purchasing/OrdemCompra.h"
#include "purchasing/OrdemCompraAdiantamento.h"
#include "purchasing/OrdemCompraDetalhe.h"
#include "purchasing/OrdemCompraDetalheConsulta.h"
#include "purchasing/RAdiantamentoRecibo.h"
#include "purchasing/rules/OrdemCompraRegistro.h"
#include "purchasing/rules/SituacaoOrdemCompra.h"

namespace zempo {

namespace {

using db::Value;

// The quoted aliases are the field names the rest of the tab works with: the grid columns, the
// statements' parameters and the fieldByName calls. Renaming one means renaming it there too.
// BANCO is an inner join, so an advance whose bank code has no match is not listed, while a
// missing commitment or company leaves its description null.
const char* const kSqlAdiantamento = R"(SELECT /*PRG# 3362*/ A.ID_ADIANTAMENTO_COMPRA_GADO,
       A.ID_ORDEM_COMPRA_GADO,
       A.DATA_PAGAMENTO "Data Pagamento",
       A.VALOR "Valor",
       A.TIPO "Tipo",
       A.FAVORECIDO "Favorecido",
       A.CNPJ_CPF_FAVORECIDO,
       A.TIPO_PESSOA_FAVORECIDO,
       A.CODIGO_BANCO "Banco",
       B.NOME "Nome Banco",
       A.AGENCIA "Agência",
       A.DIGITO_AGENCIA,
       A.CONTA_CORRENTE "Conta Corrente",
       A.DIGITO_CONTA_CORRENTE,
       A.TIPO_CONTA,
       A.DEDUZ_ACERTO_FINAL,
       DECODE(A.DEDUZ_ACERTO_FINAL, 0, 'Não', 'Sim') "Deduzir",
       A.SEQUENCIAL_ESPECIE_TITULO,
       A.CODIGO_EMPENHO,
       A.CODIGO_EMPRESA_LOCAL,
       A.SEQUENCIAL_TITULO_PAGAR,
       E.DESCRICAO DESCRICAO_EMPENHO,
       EM.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA
  FROM ZEMPO_PEC.ADIANTAMENTO_COMPRA_GADO A
  JOIN ZEMPO_FIN.BANCO B ON B.CODIGO_BANCO = A.CODIGO_BANCO
  LEFT JOIN ZEMPO_GER.EMPENHO E ON E.CODIGO_EMPENHO = A.CODIGO_EMPENHO
  LEFT JOIN ZEMPO_FIS.EMPRESA EM ON EM.CODIGO_EMPRESA = A.CODIGO_EMPRESA_LOCAL
 WHERE A.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO
/* Clausula WHERE */
/* Clausula ORDER BY */
ORDER BY A.DATA_PAGAMENTO, A.ID_ADIANTAMENTO_COMPRA_GADO)";

// Parameters take their values from the fields of the same name, so they carry the query's aliases
// and not the table's column names. SEQUENCIAL_TITULO_PAGAR is left out: a new advance is stored
// without a payable, and the key comes later through the modify statement.
const char* const kSqlInsereAdiantamento =
    R"(INSERT /*PRG# 3362*/ INTO ZEMPO_PEC.ADIANTAMENTO_COMPRA_GADO
  (ID_ADIANTAMENTO_COMPRA_GADO, ID_ORDEM_COMPRA_GADO, DATA_PAGAMENTO, VALOR, TIPO, FAVORECIDO,
   CNPJ_CPF_FAVORECIDO, TIPO_PESSOA_FAVORECIDO, CODIGO_BANCO, AGENCIA, DIGITO_AGENCIA,
   CONTA_CORRENTE, DIGITO_CONTA_CORRENTE, TIPO_CONTA, DEDUZ_ACERTO_FINAL,
   SEQUENCIAL_ESPECIE_TITULO, CODIGO_EMPENHO, CODIGO_EMPRESA_LOCAL)
VALUES
  (:ID_ADIANTAMENTO_COMPRA_GADO, :ID_ORDEM_COMPRA_GADO, :"Data Pagamento", :Valor, :Tipo,
   :Favorecido, :CNPJ_CPF_FAVORECIDO, :TIPO_PESSOA_FAVORECIDO, :Banco, :"Agência",
   :DIGITO_AGENCIA, :"Conta Corrente", :DIGITO_CONTA_CORRENTE, :TIPO_CONTA,
   :DEDUZ_ACERTO_FINAL, :SEQUENCIAL_ESPECIE_TITULO, :CODIGO_EMPENHO, :CODIGO_EMPRESA_LOCAL))";

// Of the three statements this is the one that writes SEQUENCIAL_TITULO_PAGAR, so "Gera Título"
// links the payable by editing the advance. The deduction flag is read from "Deduzir" here but
// from DEDUZ_ACERTO_FINAL in the insert, so both fields must agree before a post. The order's key
// is not changed.
const char* const kSqlModificaAdiantamento =
    R"(UPDATE /*PRG# 3362*/ ZEMPO_PEC.ADIANTAMENTO_COMPRA_GADO
   SET DATA_PAGAMENTO = :"Data Pagamento",
       VALOR = :Valor,
       TIPO = :Tipo,
       FAVORECIDO = :Favorecido,
       CNPJ_CPF_FAVORECIDO = :CNPJ_CPF_FAVORECIDO,
       TIPO_PESSOA_FAVORECIDO = :TIPO_PESSOA_FAVORECIDO,
       CODIGO_BANCO = :Banco,
       AGENCIA = :"Agência",
       DIGITO_AGENCIA = :DIGITO_AGENCIA,
       CONTA_CORRENTE = :"Conta Corrente",
       DIGITO_CONTA_CORRENTE = :DIGITO_CONTA_CORRENTE,
       TIPO_CONTA = :TIPO_CONTA,
       DEDUZ_ACERTO_FINAL = :Deduzir,
       SEQUENCIAL_ESPECIE_TITULO = :SEQUENCIAL_ESPECIE_TITULO,
       CODIGO_EMPENHO = :CODIGO_EMPENHO,
       CODIGO_EMPRESA_LOCAL = :CODIGO_EMPRESA_LOCAL,
       SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR
 WHERE ID_ADIANTAMENTO_COMPRA_GADO = :OLD_ID_ADIANTAMENTO_COMPRA_GADO)";

// The OLD_ parameter is the key as it was read, so the row is found by its stored identity.
const char* const kSqlExcluiAdiantamento =
    R"(DELETE /*PRG# 3362*/ FROM ZEMPO_PEC.ADIANTAMENTO_COMPRA_GADO
 WHERE ID_ADIANTAMENTO_COMPRA_GADO = :OLD_ID_ADIANTAMENTO_COMPRA_GADO)";

const char* const kSqlTotalAdiantamento = R"(SELECT /*PRG# 3362*/ SUM(VALOR) "Valor Total",
       SUM(DECODE(DEDUZ_ACERTO_FINAL, 1, VALOR, 0)) "TOTAL SIM"
  FROM ZEMPO_PEC.ADIANTAMENTO_COMPRA_GADO
 WHERE ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO)";

// The company's city and state come from its city register; its state registration is read
// also as the register formats it, the form the receipt prints beside the rancher's.
const char* const kSqlEmpresaRecibo = R"(SELECT E.CODIGO_EMPRESA,
       E.RAZAO_SOCIAL,
       C.UF,
       E.ENDERECO || ' ' || E.NUMERO "Filial",
       C.DESCRICAO || '-' || E.CEP "Endereço",
       C.DESCRICAO CIDADE,
       E.TELEFONE FAX,
       E.CGC,
       E.INSCRICAO_ESTADUAL,
       ZEMPO.FORMATA_RG_INSCRICAO(E.INSCRICAO_ESTADUAL) INSCRICAO_ESTADUAL_FORMATADO
  FROM ZEMPO_FIS.EMPRESA E
  LEFT JOIN ZEMPO_FIN.CIDADE C ON C.ID_CIDADE = E.CODIGO_CIDADE
 WHERE E.CODIGO_EMPRESA = :CODIGO_EMPRESA)";

// Thousands are grouped and two decimals are shown even when they are zero; the list and both
// totals share it so their figures read alike.
const char* const kFormatoValorAdiantamento = "##,###,##0.00";

}  // namespace

// ---------------------------------------------------------------- creation

void TF_OrdemCompraDetalhe::criaAdiantamento() {
    Q_Adiantamento = CriaConsulta(m_adiantamento, "Q_Adiantamento", kSqlAdiantamento);
    // The query goes on using this object whenever it applies updates, so a member owns it and
    // UpdAdiantamento is just a plain pointer to it.
    m_updAdiantamento = std::make_unique<db::UpdateSql>("UpdAdiantamento");
    UpdAdiantamento = m_updAdiantamento.get();
    UpdAdiantamento->insertSql().setText(kSqlInsereAdiantamento);
    UpdAdiantamento->modifySql().setText(kSqlModificaAdiantamento);
    UpdAdiantamento->deleteSql().setText(kSqlExcluiAdiantamento);
    // With cached updates a post changes the row in memory and applyUpdates sends the statements.
    // The payable step depends on this split: it can write the advance inside the payable's
    // transaction and settle the cache afterwards, when the outcome is known.
    Q_Adiantamento->setCachedUpdates(true);
    Q_Adiantamento->setUpdateObject(UpdAdiantamento);
    m_dsAdiantamento = std::make_unique<db::DataSource>(Q_Adiantamento, "DS_Adiantamento");
    DS_Adiantamento = m_dsAdiantamento.get();
    Q_Total_Adiantamento =
        CriaConsulta(m_totalAdiantamento, "Q_Total_Adiantamento", kSqlTotalAdiantamento);
    m_dsTotalAdiantamento =
        std::make_unique<db::DataSource>(Q_Total_Adiantamento, "DS_Total_Adiantamento");
    DS_Total_Adiantamento = m_dsTotalAdiantamento.get();
    Q_Empresa = CriaConsulta(m_empresaRecibo, "Q_Empresa", kSqlEmpresaRecibo);

    // The handlers hang on the query and not on the dialog, so they run for a post made by the
    // dialog and equally for the post that "Gera Título" makes when it stores the payable's key.
    db::Query& q = *Q_Adiantamento;
    q.afterOpen = [this](db::Query& d) { Q_AdiantamentoAfterOpen(d); };
    q.afterInsert = [this](db::Query& d) { Q_AdiantamentoAfterInsert(d); };
    q.beforePost = [this](db::Query& d) { Q_AdiantamentoBeforePost(d); };
    q.afterPost = [this](db::Query& d) { Q_AdiantamentoAfterPost(d); };
    q.beforeDelete = [this](db::Query& d) { Q_AdiantamentoBeforeDelete(d); };
    q.afterScroll = [this](db::Query& d) { Q_AdiantamentoAfterScroll(d); };
    Q_Total_Adiantamento->afterOpen = [this](db::Query& d) { Q_Total_AdiantamentoAfterOpen(d); };

    // ---- the tab: buttons on the right, totals below, the grid in the rest
    auto* barra = new ui::Panel(Panel40, "pnlBotoesAdiantamento");
    barra->setBevelOuter(ui::BevelStyle::None);
    barra->resize(96, Panel40->height());
    ui::setAlign(barra, ui::Align::Right);
    auto botao = [barra](const char* nome, const QString& legenda, const QString& dica, int y,
                         int largura) {
        auto* b = new ui::ToolButton(barra, nome, legenda);
        b->setGeometry(4, y, largura, 26);
        b->setHint(dica);
        return b;
    };
    SpeedButton18 = botao("SpeedButton18", "+", "Inclui Adiantamento na Ordem de Compra", 4, 26);
    SpeedButton19 = botao("SpeedButton19", "...", "Altera Adiantamento da Ordem de Compra", 34, 26);
    SpeedButton20 = botao("SpeedButton20", "-", "Exclui Adiantamento da Ordem de Compra", 64, 26);
    SpeedButton7 = botao("SpeedButton7", "Gera Título", "Gera Título", 100, 88);
    SpeedButton8 = botao("SpeedButton8", "Recibo", "Imprimir Recibo", 130, 88);

    auto* totais = new ui::Panel(Panel40, "pnlTotaisAdiantamento");
    totais->setBevelOuter(ui::BevelStyle::None);
    totais->resize(Panel40->width(), 28);
    ui::setAlign(totais, ui::Align::Bottom);
    LabelTotalAdiantado = new ui::Label(totais, "LabelTotalAdiantado", "Total do Valor Adiantado:");
    LabelTotalAdiantado->move(8, 7);
    DBTextTotalAdiantado = new ui::DBText(totais, "DBTextTotalAdiantado");
    DBTextTotalAdiantado->setGeometry(160, 7, 100, 16);
    DBTextTotalAdiantado->setDataField("Valor Total");
    LabelTotalDeduzir =
        new ui::Label(totais, "LabelTotalDeduzir", "Total a Deduzir do Acerto Final:");
    LabelTotalDeduzir->move(290, 7);
    DBTextTotalDeduzir = new ui::DBText(totais, "DBTextTotalDeduzir");
    DBTextTotalDeduzir->setGeometry(480, 7, 100, 16);
    DBTextTotalDeduzir->setDataField("TOTAL SIM");
    // Both texts read the one row of the totals query, each through its own field.
    for (ui::DBText* t : {DBTextTotalAdiantado, DBTextTotalDeduzir}) {
        t->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        t->setDataSource(DS_Total_Adiantamento);
    }

    DBGrid15 = new ui::DataGrid(Panel40, "DBGrid15", ui::Kind::DBGrid);
    DBGrid15->setAlign(ui::Align::Client);
    // Each entry gives a field alias, a heading and a width. The column headed "Chave" is the
    // payable's key, so it shows which advances already have one.
    const struct {
        const char* campo;
        const char* titulo;
        int largura;
    } colunas[] = {{"Data Pagamento", "Data", 76},
                   {"Tipo", "Tipo", 90},
                   // Wide enough for a carrier's name ("TRANSPORTADORA RIO GRANDE LTDA").
                   {"Favorecido", "Favorecido", 216},
                   {"Banco", "Banco", 48},
                   {"Agência", "Agência", 60},
                   {"Conta Corrente", "Conta Corrente", 90},
                   {"Valor", "Valor", 90},
                   {"Deduzir", "Deduzir", 52},
                   {"SEQUENCIAL_TITULO_PAGAR", "Chave", 60}};
    for (const auto& c : colunas) DBGrid15->addColumn(c.campo, c.titulo, c.largura);
    // Changes go through the dialog, where a double click opens the row; nothing is typed in the
    // grid itself.
    DBGrid15->setReadOnly(true);
    DBGrid15->setDataSource(DS_Adiantamento);
    DBGrid15->setPopupMenu(PopupMenu2);

    // Buttons, popup items and the grid's double click share one handler, which tells the action
    // from the sender. A new control wired to it also needs its own place in that handler's tests,
    // or its click just reloads the tab.
    auto clique = [this](QObject* s) { SpeedButton18Click(s); };
    for (ui::ToolButton* b : {SpeedButton18, SpeedButton19, SpeedButton20}) b->onClick = clique;
    for (ui::MenuItem* m : {Adiciona2, Modifica2, Exclui2}) m->onClick = clique;
    DBGrid15->onDblClick = clique;
    DBGrid15->onTitleClick = [this](ui::DataGrid& g, ui::GridColumn& c) {
        DBGrid15TitleClick(g, c);
    };
    SpeedButton7->onClick = [this](QObject* s) { SpeedButton7Click(s); };
    SpeedButton8->onClick = [this](QObject* s) { SpeedButton8Click(s); };
    // Both act on the current advance, so they stay off until Ativa_Adiantamento finds at least
    // one row.
    SpeedButton7->setEnabled(false);
    SpeedButton8->setEnabled(false);
}

// ---------------------------------------------------------------- the tab

bool TF_OrdemCompraDetalhe::adiantamentoEditavel() {
    // A received or cancelled order locks its advances whatever the parameters say.
    const std::string situacao = SituacaoDaOrdem(MainTable);
    if (situacao == SituacaoOrdemCompra::Recebida || situacao == SituacaoOrdemCompra::Cancelada)
        return false;
    // Approval locks the advances when APROVACAO_ORDEM_COMPRA is 1. An approved order with the
    // parameter at 1 gives false; the same order with another value, or an order not yet approved
    // with the parameter at 1, gives true.
    return !(InteiroDoCampo(Q_Parametros, "APROVACAO_ORDEM_COMPRA") == 1 &&
             situacao == SituacaoOrdemCompra::Aprovada);
}

// Loads the tab for the current order and sets its controls; the other handlers call it after an
// action to show the stored state again. Including, changing and deleting follow the order's
// status, while payable and receipt depend on there being a row, so the receipt of a locked order
// can still be printed.
void TF_OrdemCompraDetalhe::Ativa_Adiantamento() {
    if (!MainTable) return;
    abreComOrdem(*Q_Adiantamento, "ID_ORDEM_COMPRA_GADO");
    // The totals are a separate query on the table, so they have to be reopened with the list or
    // they would keep the previous sums.
    abreComOrdem(*Q_Total_Adiantamento, "ID_ORDEM_COMPRA_GADO");
    const bool editavel = adiantamentoEditavel();
    detalhe_oc::habilita({SpeedButton18, SpeedButton19, SpeedButton20}, editavel);
    for (ui::MenuItem* m : {Adiciona2, Modifica2, Exclui2}) m->setEnabled(editavel);
    const bool linha = !Q_Adiantamento->isEmpty();
    detalhe_oc::habilita({SpeedButton7, SpeedButton8}, linha);
}

void TF_OrdemCompraDetalhe::SpeedButton18Click(QObject* Sender) {
    if (!F_OrdemCompra || !MainTable) return;
    if (!F_OrdemCompra->VerificaSituacao(false)) return;
    // The button's state stands for the whole group, since Ativa_Adiantamento sets them together.
    // A double click on the grid does not pass through a disabled button, and this test is what
    // stops it on a locked order.
    if (!SpeedButton18->isEnabled()) return;
    // The destructor reloads the tab on each way out from here on, including the early returns for
    // an empty list and an exception from the dialog. It is declared before the order is saved so
    // that a failed save is covered too. It swallows its own errors because an exception leaving a
    // destructor would end the program.
    struct Reativa {
        TF_OrdemCompraDetalhe* d;
        ~Reativa() {
            try {
                d->Ativa_Adiantamento();
            } catch (...) {
            }
        }
    } reativa{this};
    // The advance refers to a stored order.
    if (MainTable->state() == db::DataSetState::Insert) gravaEEditaOrdem();
    TF_OrdemCompraAdiantamento& dialogo = *F_OrdemCompraAdiantamento;
    if (Sender == SpeedButton18 || Sender == Adiciona2) {
        dialogo.NovoRegistro(*Q_Adiantamento);
    } else if (Sender == SpeedButton19 || Sender == Modifica2 || Sender == DBGrid15) {
        // Changing and deleting need a current row; including does not, so the test sits in these
        // branches and not at the top.
        if (Q_Adiantamento->isEmpty()) return;
        dialogo.AlteraRegistro(*Q_Adiantamento);
    } else if (Sender == SpeedButton20 || Sender == Exclui2) {
        if (Q_Adiantamento->isEmpty()) return;
        dialogo.MainTable = Q_Adiantamento;
        dialogo.ExcluiRegistro(*Q_Adiantamento, true, 0);
    }
}

void TF_OrdemCompraDetalhe::DBGrid15TitleClick(ui::DataGrid&, ui::GridColumn& Column) {
    CliqueTitulo(Column);
}

// ---------------------------------------------------------------- dataset events

void TF_OrdemCompraDetalhe::Q_AdiantamentoAfterOpen(db::Query& DataSet) {
    DataSet.fieldByName("Valor").setDisplayFormat(kFormatoValorAdiantamento);
}

// Runs at each opening of the totals, so the format holds after every reload of the tab.
void TF_OrdemCompraDetalhe::Q_Total_AdiantamentoAfterOpen(db::Query& DataSet) {
    DataSet.fieldByName("Valor Total").setDisplayFormat(kFormatoValorAdiantamento);
    DataSet.fieldByName("TOTAL SIM").setDisplayFormat(kFormatoValorAdiantamento);
}

// Fills a new advance from the order on screen, so MainTable must be set and on that order. These
// are starting values in the row; the rules are checked later, at the post.
void TF_OrdemCompraDetalhe::Q_AdiantamentoAfterInsert(db::Query& DataSet) {
    const db::Query& ordemCompra = *MainTable;
    auto define = [&DataSet](const char* campo, const Value& v) {
        DataSet.fieldByName(campo).setValue(v);
    };
    // The key is taken when the row is created and not when it is posted, so the row can be
    // identified from the start.
    define("ID_ADIANTAMENTO_COMPRA_GADO",
           Value(ProximoSequencial("ZEMPO_PEC.SQ_ADIANTAMENTO_COMPRA_GADO")));
    define("ID_ORDEM_COMPRA_GADO", Value(ordem()));
    // The clock is a count of days with the time as its fraction; floor drops the fraction, so
    // 45000.73 becomes 45000, the date alone.
    define("Data Pagamento", Value::date(std::floor(db::localNowDays())));
    // A new advance is deducted from the final settlement unless this is changed, and so counts in
    // "TOTAL SIM".
    define("DEDUZ_ACERTO_FINAL", Value(1));
    const Value empresa = ordemCompra.fieldByName("Empresa").value();
    // The company's name comes from a join that runs when the list is opened, so a new row has to
    // look it up to show it.
    define("CODIGO_EMPRESA_LOCAL", empresa);
    define("RAZAO_SOCIAL_EMPRESA",
           BuscaValor("ZEMPO_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", "", empresa));
    // The payee starts as the order's rancher, with the document number looked up by the rancher's
    // code.
    define("Favorecido", ordemCompra.fieldByName("Pecuarista").value());
    define("CNPJ_CPF_FAVORECIDO",
           BuscaValor("ZEMPO_VEN.ENTIDADE", "CPF_CNPJ", "CODIGO_ENTIDADE", "",
                      ordemCompra.fieldByName("Código Pecuarista").value()));
    define("TIPO_CONTA", Value(1));
    define("TIPO_PESSOA_FAVORECIDO", Value("J"));
}

// Completes the row, then checks it: the fields are set first so that the rules see the values
// about to be stored. A refusal ends the post, and when the post comes from the payable's save the
// exception also makes that save fail.
void TF_OrdemCompraDetalhe::Q_AdiantamentoBeforePost(db::Query& DataSet) {
    // The species chosen in the dialog's list.
    if (F_OrdemCompraAdiantamento) {
        // With the list closed or empty, the row keeps the species it already has.
        const db::Query& especies = *F_OrdemCompraAdiantamento->Q_Especie_Titulo;
        if (especies.active() && !especies.isEmpty())
            DataSet.fieldByName("SEQUENCIAL_ESPECIE_TITULO")
                .setValue(especies.fieldByName("SEQUENCIAL_ESPECIE_TITULO").value());
    }
    // The modify statement stores "Deduzir" (the check box writes DEDUZ_ACERTO_FINAL).
    DataSet.fieldByName("Deduzir").setValue(
        Value(DataSet.fieldByName("DEDUZ_ACERTO_FINAL").asInteger() == 1 ? 1 : 0));
    // The advance's rules: no live settlement, the ICMS payee, the commitment, the account.
    const bool planoUnificado = F_OrdemCompraAdiantamento
                                    ? F_OrdemCompraAdiantamento->plano_contas_unificado == 1
                                    : ValorConfig("PLANO_CONTAS_UNIFICADO").asInteger() == 1;
    const auto recusa = VerificaRegrasAdiantamento(
        sessao(), DataSet, ordem(), MainTable->fieldByName("Empresa").asFloat(), planoUnificado);
    // No result means no objection, and the post goes on.
    if (!recusa) return;
    // The flag decides how the message is shown, not whether the post continues: an error and a
    // warning both lead to the abort below.
    if (recusa->erro)
        ui::messages().error(recusa->mensagem);
    else
        ui::messages().warning(recusa->mensagem);
    // The reason has already been shown, so the post is stopped with an abort that carries no
    // message of its own.
    db::silentAbort();
}

// Compares the advance's account with the accounts registered for the order's owner. A non-null
// result from AtualizaContaCadastrada ends the matter; null leads to the question whether to
// register the account.
void TF_OrdemCompraDetalhe::Q_AdiantamentoAfterPost(db::Query& DataSet) {
    db::Session& s = sessao();
    const Value entidade = MainTable->fieldByName("ID_ENTIDADE_PROPRIETARIO").value();
    const ContaBancaria conta = ContaDoAdiantamento(DataSet);
    if (!AtualizaContaCadastrada(s, entidade, conta).isNull()) return;
    // Any answer other than Yes leaves the register as it is; the advance has been posted by then
    // and is not affected.
    if (ui::messages().confirm("Deseja incluir no cadastro de contas correntes?") !=
        ui::MessageButton::Yes)
        return;
    CadastraConta(s, entidade, conta);
}

void TF_OrdemCompraDetalhe::Q_AdiantamentoBeforeDelete(db::Query& DataSet) {
    const db::Field& chave = DataSet.fieldByName("SEQUENCIAL_TITULO_PAGAR");
    // Null and 0 both mean that the advance has no payable, and the delete goes on.
    if (chave.isNull() || chave.asFloat() == 0) return;
    // The query turns the settlement date into a flag: no DATA_BAIXA gives 0, a date gives 1. Both
    // values block the delete; the flag just chooses the text.
    const auto titulo = detalhe_oc::primeiraLinha(
        sessao(),
        "SELECT /*PRG# 3362*/ CASE WHEN DATA_BAIXA IS NULL THEN 0 ELSE 1 END Titulo_baixado "
        "FROM ZEMPO_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR",
        {{"SEQUENCIAL_TITULO_PAGAR", chave.value()}});
    // A key whose payable is gone holds nothing back.
    if (titulo.empty()) return;
    // A payable still due stays linked too: deleting its advance would leave it payable while
    // the settlement no longer deducts it.
    const QString texto =
        titulo[0].asInteger() == 1
            ? QStringLiteral(
                  "Este adiantamento não pode ser excluído, pois está vinculado a um "
                  "Título a Pagar Baixado(Liquidado).")
            : QStringLiteral(
                  "Este adiantamento não pode ser excluído, pois está vinculado a um "
                  "Título a Pagar.");
    // The payable's key is added to the message so that the clerk can find the title that holds
    // the advance.
    ui::messages().warning(texto +
                           "\rTitulo a Pagar Chave: " + QString::fromStdString(chave.asString()));
    // The abort leaves the handler by exception, which is what keeps the row from being deleted.
    db::silentAbort();
}

// The hint follows the current row and uses the same test as the click: with a key the button
// opens the existing payable, without one it creates a payable.
void TF_OrdemCompraDetalhe::Q_AdiantamentoAfterScroll(db::Query& DataSet) {
    const db::Field& chave = DataSet.fieldByName("SEQUENCIAL_TITULO_PAGAR");
    SpeedButton7->setHint(chave.isNull() || chave.asFloat() == 0 ? "Gera Título"
                                                                 : "Modifica Título");
}

// ---------------------------------------------------------------- "Gera Título"

void TF_OrdemCompraDetalhe::SpeedButton7Click(QObject*) {
    // There are two paths from here. An advance with a key just opens its payable; one without a
    // key goes through the checks of species and rules, then opens a new payable together with a
    // step that links the two during its save.
    if (!F_OrdemCompra || !MainTable) return;
    if (!F_OrdemCompra->VerificaSituacao(false)) return;
    db::Query& q = *Q_Adiantamento;
    if (!q.active() || q.isEmpty()) return;
    db::Session& s = sessao();
    const db::Query& ordemCompra = *MainTable;

    DadosAdiantamentoTitulo dados;
    dados.chaveTitulo = q.fieldByName("SEQUENCIAL_TITULO_PAGAR").asFloat();
    // For an existing payable the key is the one value passed, and no step goes with it because
    // the link is already stored.
    if (dados.chaveTitulo != 0) {
        GeraTituloAdiantamento(this, dados);
        Ativa_Adiantamento();
        return;
    }

    // The supplier is found through the entity that owns the order. None found is not a refusal:
    // the payable then receives 0 as its supplier.
    const Value fornecedor = s.selectValue(
        "SELECT /*PRG# 3362*/ CODIGO_FORNECEDOR FROM ZEMPO_MAT.FORNECEDOR WHERE ID_ENTIDADE = "
        ":ID_ENTIDADE ",
        {{"ID_ENTIDADE", ordemCompra.fieldByName("ID_ENTIDADE_PROPRIETARIO").value()}});
    const Value especie = q.fieldByName("SEQUENCIAL_ESPECIE_TITULO").value();
    // The species must be listed for the database user in ESPECIE_TITULO_USUARIO. The test comes
    // before the payable opens, so nothing is typed in vain.
    if (s.selectValue("SELECT 1 FROM ZEMPO_FIN.ESPECIE_TITULO_USUARIO WHERE USUARIO = :USUARIO "
                      "AND ID_ESPECIE_TITULO = :ESPECIE",
                      {{"USUARIO", Value(UsuarioBanco())}, {"ESPECIE", especie}})
            .isNull()) {
        ui::messages().warning(
            "Espécie de Título não permitida para o usuário! Por favor, verifique!");
        return;
    }
    // The advance must be able to take the payable's key before the payable is typed.
    const auto recusa =
        VerificaRegrasAdiantamento(s, q, ordem(), ordemCompra.fieldByName("Empresa").asFloat(),
                                   ValorConfig("PLANO_CONTAS_UNIFICADO").asInteger() == 1);
    // Nothing is being posted at this point, so a refusal simply returns; the same rules run again
    // when the key is posted.
    if (recusa) {
        if (recusa->erro)
            ui::messages().error(recusa->mensagem);
        else
            ui::messages().warning(recusa->mensagem);
        return;
    }

    // The order's company and the company set on the advance are passed as separate values.
    dados.empresa = ordemCompra.fieldByName("Empresa").asFloat();
    dados.empresaLocal = q.fieldByName("CODIGO_EMPRESA_LOCAL").asFloat();
    dados.fornecedor = fornecedor.isNull() ? 0 : fornecedor.asFloat();
    // The date travels as its day number, the same form in which the default date was set.
    dados.dataPagamento = q.fieldByName("Data Pagamento").asFloat();
    dados.valor = q.fieldByName("Valor").asFloat();
    dados.numeroOrdem = ordem();
    dados.empenho = q.fieldByName("CODIGO_EMPENHO").asFloat();
    dados.especie = especie.asFloat();
    // Copied out of the dataset because the current row may have changed by the time the payable
    // is saved; the step finds the advance again by this key.
    const Value idAdiantamento = q.fieldByName("ID_ADIANTAMENTO_COMPRA_GADO").value();

    // Inside the payable's save: the advance takes the key (its rules and account step run as
    // in a normal save) and is written. A save repeated after a rolled-back one writes it
    // again; one after a committed one finds it written. An advance another clerk has given a
    // payable since the tab was read keeps it, and this payable is not saved.
    auto passo = [&q, idAdiantamento](db::Session& sessao, double chave) {
        // The stored key is read through the session handed to the step, not from the grid, which
        // may be out of date. For a payable with key 812, a stored null or 0 goes on to the link,
        // a stored 812 returns with nothing to do, and a stored 790 raises the error.
        const Value gravada = sessao.selectValue(
            "SELECT SEQUENCIAL_TITULO_PAGAR FROM ZEMPO_PEC.ADIANTAMENTO_COMPRA_GADO WHERE "
            "ID_ADIANTAMENTO_COMPRA_GADO = :ID",
            {{"ID", idAdiantamento}});
        if (!gravada.isNull() && gravada.asFloat() == chave) return;
        if (!gravada.isNull() && gravada.asFloat() != 0)
            throw db::Error(20001,
                            "Este adiantamento já está vinculado a um Título a Pagar.\rTitulo a "
                            "Pagar Chave: " +
                                gravada.asString());
        try {
            if (!q.locate("ID_ADIANTAMENTO_COMPRA_GADO", idAdiantamento))
                throw db::Error(20001, "O adiantamento não está mais na lista.");
            // The link is an ordinary edit, so the before-post and after-post handlers run here
            // and can still refuse it. applyUpdates must follow the post, as the post alone would
            // leave the key in the cache and out of the transaction.
            q.edit();
            q.fieldByName("SEQUENCIAL_TITULO_PAGAR").setAsFloat(chave);
            q.post();
            q.applyUpdates();
        } catch (...) {
            // Takes the row out of edit mode so that a repeated save can start afresh. The
            // exception is then passed on, since swallowing it would let the payable be saved
            // without its advance.
            if (q.isEditing()) q.cancel();
            throw;
        }
    };
    // A returned key means that the payable was saved, so the cache accepts the row as written.
    // Without one, a key already posted in memory is thrown away; otherwise the advance would look
    // linked to a payable that was not stored.
    const std::optional<double> chave = GeraTituloAdiantamento(this, dados, passo);
    if (chave)
        q.commitUpdates();
    else if (q.updatesPending())
        q.cancelUpdates();
    // Shows the key, the button's hint and the totals as they now stand in the database.
    Ativa_Adiantamento();
}

// ---------------------------------------------------------------- receipt

void TF_OrdemCompraDetalhe::SpeedButton8Click(QObject*) {
    // The receipt is for the current advance, so there must be an open list with a row in it.
    if (!MainTable || !Q_Adiantamento->active() || Q_Adiantamento->isEmpty()) return;
    // Closed first so that the open below runs with the new company; the company printed is the
    // order's, not the one set on the advance.
    Q_Empresa->close();
    Q_Empresa->paramByName("CODIGO_EMPRESA").setValue(MainTable->fieldByName("Empresa").value());
    Q_Empresa->open();
    TF_RAdiantamentoRecibo recibo(*Q_Adiantamento, *Q_Empresa, *MainTable);
    recibo.Preview(this);
}

}  // namespace zempo
