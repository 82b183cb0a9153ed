// The payable detail's "Modalidade Pagamento": the payment instructions of the payable, their
// query with its update object and rules (after open, new row, before post), the grid and its
// buttons, and the instruction editor they open.
#include "payment_instructions/TituloPagarDetalheModalidade.h"

#include <algorithm>
#include <cmath>

#include "data/Datamodule_Library.h"
#include "data/ZEMPO.h"
#include "forms/base/ConstrucaoTela.h"
#include "forms/base/MostraVerificacao.h"
#include "payables/TituloPagar.h"
#include "payables/TituloPagarDetalhe.h"
#include "payables/TituloPagarDetalheSubformularios.h"
#include "payment_instructions/rules/RegrasModalidade.h"
#include "platform/db/abort.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/db/updatesql.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/menu.h"
#include "platform/ui/pages.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/widgets.h"

namespace zempo {

namespace {

using db::Value;

// The first active account of the supplier's entity is the one with the lowest key. The row
// keeps branch and account as numbers: a branch shows its four digits ("0295" stored as 295),
// an account the registered text it is the number of (its leading zeros), else its digits.
const char* const kSqlModalidade = R"(SELECT /*PRG #4044*/
       NVL(M.CODIGO_BANCO_FORNECEDOR, NVL(F.CODIGO_BANCO, CCE.CODIGO_BANCO)) CODIGO_BANCO_FORNECEDOR,
       CASE WHEN M.CODIGO_AGENCIA_FORNECEDOR IS NULL THEN NVL(F.CODIGO_AGENCIA, CCE.AGENCIA)
            WHEN M.CODIGO_AGENCIA_FORNECEDOR < 1000
            THEN LPAD(TO_CHAR(M.CODIGO_AGENCIA_FORNECEDOR), 4, '0')
            ELSE TO_CHAR(M.CODIGO_AGENCIA_FORNECEDOR) END CODIGO_AGENCIA_FORNECEDOR,
       NVL(M.DIGITO_AGENCIA_FORNECEDOR, NVL(F.DIGITO_AGENCIA, CCE.DIGITO_AGENCIA)) DIGITO_AGENCIA_FORNECEDOR,
       CASE WHEN M.CONTA_CORRENTE_FORNECEDOR IS NULL THEN NVL(F.CONTA_CORRENTE_FORNECEDOR, CCE.CONTA)
            WHEN LTRIM(F.CONTA_CORRENTE_FORNECEDOR, '0') = TO_CHAR(M.CONTA_CORRENTE_FORNECEDOR)
            THEN F.CONTA_CORRENTE_FORNECEDOR
            WHEN LTRIM(CCE.CONTA, '0') = TO_CHAR(M.CONTA_CORRENTE_FORNECEDOR) THEN CCE.CONTA
            ELSE TO_CHAR(M.CONTA_CORRENTE_FORNECEDOR) END CONTA_CORRENTE_FORNECEDOR,
       NVL(M.DIGITO_CONTA_FORNECEDOR, NVL(F.DIGITO_CONTA_CORRENTE, CCE.DIGITO_CONTA)) DIGITO_CONTA_FORNECEDOR,
       NVL(M.TIPO_PESSOA_FAVORECIDO, F.TIPO_PESSOA) TIPO_PESSOA_FAVORECIDO,
       NVL(M.TIPO_CHAVE, F.TIPO_CHAVE) TIPO_CHAVE,
       NVL(M.CHAVE_PIX, F.CHAVE_PIX) CHAVE_PIX,
       M.*,
       B.NOME BANCO_CREDITO, BM.NOME BANCO_MODALIDADE, BM.LEIAUTE_PAGFOR,
       P.CODIGO CODIGO_PARAMETRO_PAG_INSS, SUBSTR(P.DESCRICAO, 1, 250) DESCRICAO_PARAMETRO_PAG_INSS,
       NVL((SELECT SUM(X.VALOR) FROM ZEMPO_FIN.TITULO_PAGAR_MODALIDADE X
             WHERE X.SEQUENCIAL_TITULO_PAGAR = M.SEQUENCIAL_TITULO_PAGAR
               AND EXISTS (SELECT 1 FROM ZEMPO_FIN.ITEM_PAGAMENTO_ELETRONICO I
                            WHERE I.ID_TITULO_PAGAR_MODALIDADE = X.ID_TITULO_PAGAR_MODALIDADE
                              AND I.RETORNO = 'O')), 0) VALOR_TOTAL_LIQUIDADO,
       NVL((SELECT SUM(X.VALOR) FROM ZEMPO_FIN.TITULO_PAGAR_MODALIDADE X
             WHERE X.SEQUENCIAL_TITULO_PAGAR = M.SEQUENCIAL_TITULO_PAGAR
               AND EXISTS (SELECT 1 FROM ZEMPO_FIN.ITEM_PAGAMENTO_ELETRONICO I
                            WHERE I.ID_TITULO_PAGAR_MODALIDADE = X.ID_TITULO_PAGAR_MODALIDADE
                              AND I.RETORNO = 'R')), 0) VALOR_TOTAL_REJEITADO,
       NVL((SELECT SUM(X.VALOR) FROM ZEMPO_FIN.TITULO_PAGAR_MODALIDADE X
             WHERE X.SEQUENCIAL_TITULO_PAGAR = M.SEQUENCIAL_TITULO_PAGAR), 0) VALOR_TOTAL_LANCADO,
       SUBSTR(M.LINHA_DIGITAVEL_BOLETO, 1, 12) LINHA_DIGITAVEL_BLOCO1,
       SUBSTR(M.LINHA_DIGITAVEL_BOLETO, 13, 12) LINHA_DIGITAVEL_BLOCO2,
       SUBSTR(M.LINHA_DIGITAVEL_BOLETO, 25, 12) LINHA_DIGITAVEL_BLOCO3,
       SUBSTR(M.LINHA_DIGITAVEL_BOLETO, 37, 12) LINHA_DIGITAVEL_BLOCO4
  FROM ZEMPO_FIN.TITULO_PAGAR_MODALIDADE M
  JOIN ZEMPO_FIN.TITULO_PAGAR PAG ON PAG.SEQUENCIAL_TITULO_PAGAR = M.SEQUENCIAL_TITULO_PAGAR
  LEFT JOIN ZEMPO_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = PAG.CODIGO_FORNECEDOR
  LEFT JOIN ZEMPO_FIN.CONTA_CORRENTE_ENTIDADE CCE
    ON CCE.ID_CONTA_CORRENTE_ENTIDADE = (SELECT MIN(C.ID_CONTA_CORRENTE_ENTIDADE)
                                           FROM ZEMPO_FIN.CONTA_CORRENTE_ENTIDADE C
                                          WHERE C.ID_ENTIDADE = F.ID_ENTIDADE AND C.ATIVA = 1)
  LEFT JOIN ZEMPO_FIN.BANCO B ON B.CODIGO_BANCO = M.CODIGO_BANCO_FORNECEDOR
  LEFT JOIN ZEMPO_FIN.BANCO BM ON BM.CODIGO_BANCO = M.CODIGO_BANCO_MODALIDADE
  LEFT JOIN ZEMPO_RH.PARAMETRO_PAGAMENTO_INSS P ON P.ID_PARAMETRO_PAGAMENTO_INSS = M.ID_PARAMETRO_PAGAMENTO_INSS
 WHERE M.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR
 ORDER BY M.ID_TITULO_PAGAR_MODALIDADE)";

// One row per instruction of the payable, each with the live total (entered less rejected)
// and the part of it already settled.
const char* const kSqlTotalModalidade = R"(SELECT /*PRG #4044*/
       NVL((SELECT SUM(X.VALOR) FROM ZEMPO_FIN.TITULO_PAGAR_MODALIDADE X
             WHERE X.SEQUENCIAL_TITULO_PAGAR = M.SEQUENCIAL_TITULO_PAGAR), 0)
     - NVL((SELECT SUM(X.VALOR) FROM ZEMPO_FIN.TITULO_PAGAR_MODALIDADE X
             WHERE X.SEQUENCIAL_TITULO_PAGAR = M.SEQUENCIAL_TITULO_PAGAR
               AND EXISTS (SELECT 1 FROM ZEMPO_FIN.ITEM_PAGAMENTO_ELETRONICO I
                            WHERE I.ID_TITULO_PAGAR_MODALIDADE = X.ID_TITULO_PAGAR_MODALIDADE
                              AND I.RETORNO = 'R')), 0) VALOR_TOTAL,
       NVL((SELECT SUM(X.VALOR) FROM ZEMPO_FIN.TITULO_PAGAR_MODALIDADE X
             WHERE X.SEQUENCIAL_TITULO_PAGAR = M.SEQUENCIAL_TITULO_PAGAR
               AND EXISTS (SELECT 1 FROM ZEMPO_FIN.PAGAMENTO_TITULO PT
                            WHERE PT.ID_TITULO_PAGAR_MODALIDADE = X.ID_TITULO_PAGAR_MODALIDADE)), 0)
       VALOR_MODALIDADE_BAIXADA
  FROM ZEMPO_FIN.TITULO_PAGAR_MODALIDADE M
 WHERE M.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR)";

// The stored columns, in the table's order (the key first).
const char* const kColunas[] = {"ID_TITULO_PAGAR_MODALIDADE",
                                "SEQUENCIAL_TITULO_PAGAR",
                                "VALOR",
                                "MODALIDADE_PAGAMENTO",
                                "RAZAO_SOCIAL_FAVORECIDO",
                                "TIPO_PESSOA_FAVORECIDO",
                                "CNPJ_CPF_FAVORECIDO",
                                "CODIGO_BANCO_FORNECEDOR",
                                "CODIGO_AGENCIA_FORNECEDOR",
                                "DIGITO_AGENCIA_FORNECEDOR",
                                "CONTA_CORRENTE_FORNECEDOR",
                                "DIGITO_CONTA_FORNECEDOR",
                                "TIPO_DOCUMENTO",
                                "CAMPO_LIVRE",
                                "FINALIDADE_DOC",
                                "TIPO_CONTA",
                                "INSTRUCAO",
                                "CARTEIRA",
                                "VALOR_DOCUMENTO",
                                "FATOR_VENCIMENTO",
                                "CODIGO_BANCO",
                                "CODIGO_EMPRESA_LOCAL",
                                "DIGITO_CODIGO_BARRA",
                                "NOSSO_NUMERO",
                                "HORA_CONSULTA_SALDO",
                                "CODIGO_BANCO_MODALIDADE",
                                "CODIGO_COMPENSACAO",
                                "ID_PARAMETRO_PAGAMENTO_INSS",
                                "DESCRICAO_MODALIDADE",
                                "TIPO_CONTRIBUINTE",
                                "ID_CONTRIBUINTE",
                                "NOME_CONTRIBUINTE",
                                "CODIGO_RECEITA_TRIBUTO",
                                "NUMERO_REFERENCIA_TRIBUTO",
                                "CODIGO_DIVIDA_ATIVA",
                                "INSCRICAO_ESTADUAL",
                                "NUMERO_PARCELA_NOTIFICACAO",
                                "EXERCICIO",
                                "RENAVAM",
                                "UNIDADE_FEDERATIVA",
                                "CODIGO_MUNICIPIO",
                                "PLACA",
                                "VALOR_RECEITA_BRUTA_ACUMULADA",
                                "PAGAMENTO_FGTS",
                                "ID_FGTS",
                                "NUMERO_LACRE_CONECT_SOCIAL",
                                "DIGITO_LACRE_CONECT_SOCIAL",
                                "CODIGO_FILIAL",
                                "LINHA_DIGITAVEL_BOLETO",
                                "VALOR_HONORARIO",
                                "CODIGO_INDICE",
                                "CODIGO_BARRA_BOLETO",
                                "VALOR_OUTRAS_ENTIDADES",
                                "ID_TIPO_CODBAR",
                                "NOVO_RENAVAM",
                                "CODIGO_RASTREAMENTO",
                                "RECONHECIMENTO_DIVIDA",
                                "CODIGO_MOTIVO_ALEGACAO",
                                "MOEDA",
                                "DATA_VENCIMENTO_BOLETO",
                                "DATA_PAGAMENTO_BOLETO",
                                "RAZAO_SOCIAL_PAGADOR",
                                "TIPO_PESSOA_PAGADOR",
                                "CNPJ_CPF_PAGADOR",
                                "RAZAO_SOCIAL_SACADOR",
                                "TIPO_PESSOA_SACADOR",
                                "CNPJ_CPF_SACADOR",
                                "TIPO_CHAVE",
                                "CHAVE_PIX",
                                "PIX_QRCODE",
                                "INDICATIVO_FORMA_PAGAMENTO",
                                "COMP_TIPO_SERVICO",
                                "FINALIDADE_TED"};

// Joins kColunas into two lists in one pass, the column names and parameters of the same names, so
// both stay in step: the first pass gives "ID_TITULO_PAGAR_MODALIDADE" and
// ":ID_TITULO_PAGAR_MODALIDADE", the second appends ", SEQUENCIAL_TITULO_PAGAR" and ",
// :SEQUENCIAL_TITULO_PAGAR". A column added to kColunas enters this statement and the one of
// sqlAltera at once, so the query must have a field of that name.
std::string sqlInsere() {
    std::string cols, vals;
    for (const char* c : kColunas) {
        // The separator depends on the list being still empty, so the first column gets no comma
        // and the array can be reordered or extended without touching this code.
        cols += std::string(cols.empty() ? "" : ", ") + c;
        vals += std::string(vals.empty() ? ":" : ", :") + c;
    }
    return "INSERT /*PRG #4044*/ INTO ZEMPO_FIN.TITULO_PAGAR_MODALIDADE (" + cols + ") VALUES (" +
           vals + ")";
}
// Builds the SET list from the same array as sqlInsere, one "COLUMN = :COLUMN" pair for each
// stored column except the key. The row is found by the key under the OLD_ prefix, the same
// parameter the delete statement uses.
std::string sqlAltera() {
    std::string sets;
    for (const char* c : kColunas) {
        // The key identifies the row and is not rewritten. The array holds plain C strings, so one
        // side is turned into std::string to compare the text and not the pointers.
        if (std::string(c) == "ID_TITULO_PAGAR_MODALIDADE") continue;
        sets += std::string(sets.empty() ? "" : ", ") + c + " = :" + c;
    }
    return "UPDATE /*PRG #4044*/ ZEMPO_FIN.TITULO_PAGAR_MODALIDADE SET " + sets +
           " WHERE ID_TITULO_PAGAR_MODALIDADE = :OLD_ID_TITULO_PAGAR_MODALIDADE";
}

}  // namespace

// Builds the two queries of the tab and wires the rules to their events. The unique_ptr members
// own the objects, while the plain pointers beside them are only shortcuts for the rest of the
// form. No parameter is set and nothing is opened here: that is left to ReabreModalidades. This
// has to run before criaLayoutModalidade, which hands DS_Titulo_Modalidade to the grid.
void TF_Titulo_Pagar_Detalhe::criaConsultasModalidade() {
    Q_Titulo_Modalidade = CriaConsulta(m_modalidade, "Q_Titulo_Modalidade", kSqlModalidade);
    m_updModalidade = std::make_unique<db::UpdateSql>("Upd_Titulo_Modalidade");
    Upd_Titulo_Modalidade = m_updModalidade.get();
    // The query joins supplier, bank and INSS tables, so its rows are written through three
    // statements of their own that touch TITULO_PAGAR_MODALIDADE alone. The names fetched from the
    // joined tables, such as BANCO_CREDITO, are therefore never stored.
    Upd_Titulo_Modalidade->insertSql().setText(sqlInsere());
    Upd_Titulo_Modalidade->modifySql().setText(sqlAltera());
    Upd_Titulo_Modalidade->deleteSql().setText(
        "DELETE /*PRG #4044*/ FROM ZEMPO_FIN.TITULO_PAGAR_MODALIDADE WHERE "
        "ID_TITULO_PAGAR_MODALIDADE = :OLD_ID_TITULO_PAGAR_MODALIDADE");
    Q_Titulo_Modalidade->setCachedUpdates(true);
    Q_Titulo_Modalidade->setUpdateObject(Upd_Titulo_Modalidade);
    Q_Titulo_Modalidade->afterOpen = [this](db::Query& q) { Q_Titulo_ModalidadeAfterOpen(q); };
    // The key is drawn before the row exists, so a missing sequence leaves no row behind.
    Q_Titulo_Modalidade->beforeInsert = [this](db::Query&) {
        // The number waits in this member until Q_Titulo_ModalidadeAfterInsert writes it into the
        // new row, so the two handlers work as a pair.
        m_proximaModalidade = ProximoSequencial("ZEMPO_FIN.SQ_TITULO_PAGAR_MODALIDADE");
    };
    Q_Titulo_Modalidade->afterInsert = [this](db::Query& q) { Q_Titulo_ModalidadeAfterInsert(q); };
    Q_Titulo_Modalidade->beforePost = [this](db::Query& q) { Q_Titulo_ModalidadeBeforePost(q); };
    m_dsModalidade = std::make_unique<db::DataSource>(Q_Titulo_Modalidade, "DS_Titulo_Modalidade");
    DS_Titulo_Modalidade = m_dsModalidade.get();
    // This query has no update object or events: it only supplies the totals that
    // RegrasModalidadePagamento receives for the default value of a new row and for the checks
    // before a post.
    Q_Total_Modalidade = CriaConsulta(m_totalModalidade, "Q_Total_Modalidade", kSqlTotalModalidade);
}

// Lays out the button bar above the grid and routes buttons, double click and popup menu to the
// same three click handlers, so that a rule put in a handler holds for each way of reaching it.
void TF_Titulo_Pagar_Detalhe::criaLayoutModalidade() {
    auto* barra = new ui::Panel(TabSheet4, "Panel13");
    barra->setGeometry(0, 0, 880, 34);
    barra->setAlign(ui::Align::Top);
    construcao::rotulo(barra, "Label34", "Valor Carteira", 4, 6);
    // VALOR_CARTEIRA belongs to the payable, not to the instruction. Q_Titulo_ModalidadeAfterOpen
    // recalculates it as the amount that instructions do not cover yet.
    DBEdit42 = construcao::vinculado(new ui::DBNumberEdit(barra, "DBEdit42"), "VALOR_CARTEIRA",
                                     {100, 6, 100, 22});
    SpeedButton1 = construcao::botao(barra, "SpeedButton1", "Ad&iciona", {220, 4, 90, 26});
    SpeedButton2 = construcao::botao(barra, "SpeedButton2", "&Modifica", {314, 4, 90, 26});
    SpeedButton3 = construcao::botao(barra, "SpeedButton3", "Excl&ui", {408, 4, 90, 26});
    SpeedButton1->onClick = [this](QObject* s) { SpeedButton1Click(s); };
    SpeedButton2->onClick = [this](QObject* s) { SpeedButton2Click(s); };
    SpeedButton3->onClick = [this](QObject* s) { SpeedButton3Click(s); };
    DBGrid3 = new ui::DataGrid(TabSheet4, "DBGrid3", ui::Kind::DBGrid);
    DBGrid3->setAlign(ui::Align::Client);
    // Nothing is typed in the grid. Rows change through the editor, whose posts pass the
    // before-post rules.
    DBGrid3->setReadOnly(true);
    // The captions hold accented letters in UTF-8, hence the explicit conversion below. "Dígito"
    // appears twice on purpose of position: the first belongs to the branch before it, the second
    // to the account before it, so the order of the pairs matters.
    for (const auto& [campo, legenda] : std::initializer_list<std::pair<const char*, const char*>>{
             {"CODIGO_BANCO_MODALIDADE", "Banco"},
             {"MODALIDADE_PAGAMENTO", "Modalidade"},
             {"DESCRICAO_MODALIDADE", "Descrição"},
             {"VALOR", "Valor"},
             {"CODIGO_BANCO_FORNECEDOR", "Banco Fornecedor"},
             {"CODIGO_AGENCIA_FORNECEDOR", "Agencia Fornecedor"},
             {"DIGITO_AGENCIA_FORNECEDOR", "Dígito"},
             {"CONTA_CORRENTE_FORNECEDOR", "CC Fornecedor"},
             {"DIGITO_CONTA_FORNECEDOR", "Dígito"}})
        DBGrid3->addColumn(campo, QString::fromUtf8(legenda), 90);
    // The payment type's description ("Crédito Conta Corrente", "Transferências via PIX")
    // takes the room the tab leaves beside the other columns, so that it reads whole.
    DBGrid3->columnByField("DESCRICAO_MODALIDADE")->setWidth(210);
    // The data source exists only after criaConsultasModalidade, which fixes the order of the two
    // calls.
    DBGrid3->setDataSource(DS_Titulo_Modalidade);
    DBGrid3->onDblClick = [this](QObject* s) { DBGrid3DblClick(s); };
    PopupMenu3 = new ui::PopupMenu(DBGrid3, "PopupMenu3");
    // The menu entry does not look at the button's state because SpeedButton1Click tests it
    // itself. The same holds for the delete entry further down.
    PopupMenu3->addItem("Adiciona2", "Ad&iciona", QKeySequence(Qt::Key_Insert),
                        [this](QObject* s) { SpeedButton1Click(s); });
    // SpeedButton2Click does not test whether its button is enabled, so the menu has to do it
    // here, as DBGrid3DblClick does for the double click. Without the test, Return on an empty
    // grid would still run the handler.
    PopupMenu3->addItem("Modifica2", "&Modifica", QKeySequence(Qt::Key_Return), [this](QObject* s) {
        if (SpeedButton2->isEnabled()) SpeedButton2Click(s);
    });
    PopupMenu3->addItem("Exclui2", "Excl&ui", QKeySequence(Qt::CTRL | Qt::Key_Delete),
                        [this](QObject* s) { SpeedButton3Click(s); });
    DBGrid3->setPopupMenu(PopupMenu3);
}

// ---------------------------------------------------------------- the grid's buttons

void TF_Titulo_Pagar_Detalhe::ReabreModalidades() {
    // The key is read once, before anything is closed, because opening the instructions below runs
    // the after-open rules, and these can save the payable and put it in edit again.
    const Value chave = linha().fieldByName("SEQUENCIAL_TITULO_PAGAR").value();
    // The totals are reopened first, so they are already fresh when the instructions open and
    // their rules run. They must not lag behind the rows: Q_Titulo_ModalidadeAfterInsert takes the
    // default value of the next instruction from them.
    Q_Total_Modalidade->close();
    Q_Total_Modalidade->paramByName("SEQUENCIAL_TITULO_PAGAR").setValue(chave);
    Q_Total_Modalidade->open();
    // A new parameter value takes effect only with a new open, hence close, set and open in this
    // order. The open triggers Q_Titulo_ModalidadeAfterOpen, which sets the buttons and the
    // uncovered amount again.
    Q_Titulo_Modalidade->close();
    Q_Titulo_Modalidade->paramByName("SEQUENCIAL_TITULO_PAGAR").setValue(chave);
    Q_Titulo_Modalidade->open();
}

// Saves the payable, lets the editor add an instruction and reloads both queries. When the button
// is disabled or the payable is not being edited, the editor is skipped, but the payable is still
// put in edit and the lists are still reloaded.
void TF_Titulo_Pagar_Detalhe::SpeedButton1Click(QObject*) {
    db::Query& t = linha();
    if (SpeedButton1->isEnabled() && t.isEditing()) {
        // An instruction points to its payable by key, and the query joins the two tables on it,
        // so the payable is saved before the editor opens. If saving ended the edit state, it is
        // resumed at once.
        Grava();
        if (!t.isEditing()) t.edit();
        // The new row draws its key in beforeInsert, gets its defaults in
        // Q_Titulo_ModalidadeAfterInsert and is checked in Q_Titulo_ModalidadeBeforePost.
        EditorModalidade().NovoRegistro(*Q_Titulo_Modalidade);
    }
    if (!t.isEditing()) t.edit();
    ReabreModalidades();
}

// Opens the editor on the current instruction. Callers other than the button itself must check
// that the button is enabled. The reload at the end runs even if no row was there to change.
void TF_Titulo_Pagar_Detalhe::SpeedButton2Click(QObject*) {
    db::Query& t = linha();
    // Only a payable still being inserted is saved first. One in edit state already has its row,
    // and its pending changes stay pending while the editor is open.
    if (t.state() == db::DataSetState::Insert) {
        Grava();
        if (!t.isEditing()) t.edit();
    }
    if (Q_Titulo_Modalidade->active() && !Q_Titulo_Modalidade->isEmpty())
        EditorModalidade().AlteraRegistro(*Q_Titulo_Modalidade);
    ReabreModalidades();
}

// Deletes the current instruction through the editor without saving the payable first. The reload
// afterwards may enable the add button again, since the deleted amount no longer counts as
// entered.
void TF_Titulo_Pagar_Detalhe::SpeedButton3Click(QObject*) {
    if (!SpeedButton3->isEnabled()) return;
    if (Q_Titulo_Modalidade->active() && !Q_Titulo_Modalidade->isEmpty())
        EditorModalidade().ExcluiRegistro(*Q_Titulo_Modalidade);
    ReabreModalidades();
}

// With no rows the after-open rules disable SpeedButton2, so a double click on an empty grid does
// nothing.
void TF_Titulo_Pagar_Detalhe::DBGrid3DblClick(QObject* Sender) {
    if (SpeedButton2->isEnabled()) SpeedButton2Click(Sender);
}

// ---------------------------------------------------------------- the rules of the query

void TF_Titulo_Pagar_Detalhe::Q_Titulo_ModalidadeAfterOpen(db::Query& q) {
    // Formats belong to the field objects and are set on each open, before the early return below,
    // so the amounts are formatted even when there is no payable row to apply the other rules to.
    for (const char* c : {"VALOR", "VALOR_DOCUMENTO", "VALOR_RECEITA_BRUTA_ACUMULADA",
                          "VALOR_HONORARIO", "VALOR_OUTRAS_ENTIDADES"})
        q.fieldByName(c).setDisplayFormat("##,###,##0.00");
    // The remaining rules read and write the payable, so they need an open table with a row.
    if (!MainTable || !MainTable->active() || MainTable->isEmpty()) return;
    db::Query& t = *MainTable;
    // 2. the open amount: net value less what was paid outside instructions
    const double aberto = ValorLiquidoAtual() - ValorBaixadoSemModalidade();
    reabreBaixa();
    // 3, 4
    const double lancado = q.isEmpty() ? 0
                                       : q.fieldByName("VALOR_TOTAL_LANCADO").asFloat() -
                                             q.fieldByName("VALOR_TOTAL_REJEITADO").asFloat();
    // The totals are repeated on each row of the query, so the current row is enough. With 1000
    // open, 700 entered and 200 of that rejected, 1000 - (700 - 200) = 500 is left and adding is
    // allowed. With 1000 entered and nothing rejected, 0 is left and the button goes off.
    SpeedButton1->setEnabled(aberto - lancado > 0);
    // 5. the amount not yet covered by instructions
    if (t.fieldByName("DATA_BAIXA").isNull() && (q.isEmpty() || aberto > 0)) {
        // VALOR_CARTEIRA can be assigned only while the payable is being edited, so merely opening
        // the instructions of an unsettled payable can put it in edit.
        if (!t.isEditing()) t.edit();
        // Without instructions the whole open amount is uncovered. Otherwise it is the open amount
        // less the live instructions, never below zero: 300 open against 400 entered gives 0, not
        // -100.
        t.fieldByName("VALOR_CARTEIRA")
            .setAsFloat(std::max(0.0, q.isEmpty() ? aberto : aberto - lancado));
        Calcula_Valor_Liquido();
        // A payable in edit is saved with its new amount and put back in edit. One still being
        // inserted is left alone, so that opening the tab does not save a payable the user has not
        // finished.
        if (t.state() == db::DataSetState::Edit) {
            Grava();
            if (!t.isEditing()) t.edit();
        }
    }
    // 6. the payable's payee is chosen only before its first instruction
    const bool semModalidade = q.isEmpty();
    // The two widgets are looked up by object name, so renaming them elsewhere would silently drop
    // this rule. A name that is not found is skipped.
    for (const char* nome : {"edtFavorecido", "btnFavorecido"})
        if (auto* w = findChild<QWidget*>(nome)) w->setEnabled(semModalidade);
    DBEdit40->setEnabled(semModalidade);
    const bool linhas = !q.isEmpty();
    // Changing and deleting need a row. DBGrid3DblClick, the menu and SpeedButton3Click all rely
    // on the state set here.
    SpeedButton2->setEnabled(linhas);
    SpeedButton3->setEnabled(linhas);
}

// Fills a new instruction so that it can be posted with few changes: key and payable, the payment
// type, zeros for amounts that are often left untouched, the amount still to be instructed and the
// supplier's account type.
void TF_Titulo_Pagar_Detalhe::Q_Titulo_ModalidadeAfterInsert(db::Query& q) {
    db::Query& t = linha();
    // The number was drawn in beforeInsert. Drawing again here would waste it.
    q.fieldByName("ID_TITULO_PAGAR_MODALIDADE").setAsFloat(m_proximaModalidade);
    q.fieldByName("SEQUENCIAL_TITULO_PAGAR")
        .setValue(t.fieldByName("SEQUENCIAL_TITULO_PAGAR").value());
    // Code and description are stored in separate columns and nothing here derives one from the
    // other, so a different default has to change both lines together.
    q.fieldByName("MODALIDADE_PAGAMENTO").setAsString("01");
    q.fieldByName("DESCRICAO_MODALIDADE").setAsString("Crédito Conta Corrente");
    q.fieldByName("VALOR_RECEITA_BRUTA_ACUMULADA").setAsFloat(0);
    q.fieldByName("PAGAMENTO_FGTS").setAsFloat(0);
    q.fieldByName("VALOR_OUTRAS_ENTIDADES").setAsFloat(0);
    q.fieldByName("CODIGO_INDICE").setAsFloat(1);
    RegrasModalidadePagamento regras(t, *Q_Total_Modalidade);
    const RegrasModalidadePagamento::Totais totais = regras.LeTotais();
    // Only the unsettled part of the earlier instructions is deducted from the updated value. With
    // 1000 updated, 600 in instructions and 200 of those settled, the new row starts at 1000 -
    // (600 - 200) = 600.
    q.fieldByName("VALOR").setAsFloat(t.fieldByName("VALOR_ATUALIZADO").asFloat() -
                                      (totais.valorTotal - totais.valorBaixado));
    const Value tipoConta = BuscaValor("ZEMPO_MAT.FORNECEDOR", "TIPO_CONTA", "CODIGO_FORNECEDOR",
                                       "", t.fieldByName("CODIGO_FORNECEDOR").value());
    // Only the supplier's type "2" is carried over. Any other content gives "1", so the field is
    // always filled.
    q.fieldByName("TIPO_CONTA").setAsString(tipoConta.asString() == "2" ? "2" : "1");
}

// Hands the row to the rules object together with three callbacks into the editor, so that the
// rules can use the dialog without knowing its class. The object lives only for this one post.
void TF_Titulo_Pagar_Detalhe::Q_Titulo_ModalidadeBeforePost(db::Query& q) {
    RegrasModalidadePagamento regras(linha(), *Q_Total_Modalidade);
    // The rules read the editor's slip fields and bank layout and put its focus where they
    // refuse: an instruction is posted from the editor, which is built by then.
    TF_Titulo_Pagar_Detalhe_Modalidade* editor = &EditorModalidade();
    // The callbacks must be in place before ChecaGravacao is called below, because the rules run
    // inside that call.
    regras.SetaValorCampoBoleto = [editor] { editor->SetaValorCampoBoleto(true); };
    // The lambda holds the editor and not a copy of the layout, so the rules see the value the
    // editor has at the moment they ask.
    regras.LeiautePagfor = [editor] { return editor->leiaute_pagfor; };
    regras.Foca = [editor](const char* nome) { editor->Foca(nome); };
    // ChecaGravacao only returns its finding. ExigeVerificacao acts on it, so dropping this
    // wrapper would let a refused row be posted.
    ExigeVerificacao(regras.ChecaGravacao(q));
}

}  // namespace zempo
