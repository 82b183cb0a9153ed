// Items of an order on the detail's tab "&Itens": the items query's update statements and
// events (defaults, the checks and price classification before a post, the discount-table
// links of the species), the grid's colours and sorting, and the tab's add, modify and delete
// through a fresh item dialog each time.
//
// Discount-table links follow the stored items: a post or delete that passes every check only
// notes the links it asks for; the item dialog's save or delete transaction writes them, so a
// refused or rolled-back item leaves none behind.
#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "data/Datamodule_Library.h"
#include "data/ZEMPO.h"
#include "forms/base/MostraVerificacao.h"
#include "platform/db/abort.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/db/updatesql.h"
#include "platform/ui/colors.h"
#include "platform/ui/control.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/menu.h"
#include "platform/ui/messages.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/widgets.h"
#include "purchasing/OrdemCompra.h"
#include "purchasing/OrdemCompraDetalhe.h"
#include "purchasing/OrdemCompraDetalheConsulta.h"
#include "purchasing/OrdemCompraItens.h"
#include "purchasing/VerificaCotaItem.h"
#include "purchasing/rules/OrdemCompraRegistro.h"

namespace zempo {

namespace {

using db::Value;

// The parameters carry the dataset's field names, quoted where they hold spaces or accents, so
// renaming a field in the items query breaks the statement. "Código" is the species id. The
// order's id and the creation user and date are not in the SET list, so a change keeps them.
constexpr const char* kSqlModificaItem = R"(UPDATE /*PRG# 3362*/ ZEMPO_PEC.ITEM_ORDEM_COMPRA_GADO
   SET ID_ESPECIE_GADO = :"Código",
       QUANTIDADE = :Quantidade,
       PESO_MEDIO = :"Média de Peso",
       VALOR_ARROBA = :"Valor Arroba",
       OBSERVACAO = :OBSERVACAO,
       FORMA_PAGAMENTO = :FORMA_PAGAMENTO,
       VALOR_PAUTA = :"Valor Pauta",
       ID_RACA = :ID_RACA,
       SITUACAO = :SITUACAO,
       ALIQUOTA_COMISSAO = :ALIQUOTA_COMISSAO,
       JUSTIFICATIVA = :JUSTIFICATIVA
 WHERE ID_ITEM_ORDEM_COMPRA_GADO = :OLD_ID_ITEM_ORDEM_COMPRA_GADO)";

// The values come from two events: AfterInsert gives the keys, the creation data and the first
// price state, and BeforePost adds ID_RACA and the price results. CODIGO_RACA and
// DESCRICAO_SITUACAO are not stored; they only serve the screen and the checks.
constexpr const char* kSqlInsereItem = R"(INSERT /*PRG# 3362*/ INTO ZEMPO_PEC.ITEM_ORDEM_COMPRA_GADO
  (ID_ITEM_ORDEM_COMPRA_GADO, ID_ORDEM_COMPRA_GADO, ID_ESPECIE_GADO, QUANTIDADE, PESO_MEDIO,
   VALOR_ARROBA, OBSERVACAO, FORMA_PAGAMENTO, VALOR_PAUTA, ID_RACA, SITUACAO, ALIQUOTA_COMISSAO,
   JUSTIFICATIVA, USUARIO_CRIACAO, DATA_CRIACAO)
VALUES
  (:ID_ITEM_ORDEM_COMPRA_GADO, :ID_ORDEM_COMPRA_GADO, :"Código", :Quantidade, :"Média de Peso",
   :"Valor Arroba", :OBSERVACAO, :FORMA_PAGAMENTO, :"Valor Pauta", :ID_RACA, :SITUACAO,
   :ALIQUOTA_COMISSAO, :JUSTIFICATIVA, :USUARIO_CRIACAO, :DATA_CRIACAO))";

// Deletes by key alone, so a change another user made to the row meanwhile does not prevent it.
constexpr const char* kSqlExcluiItem = R"(DELETE /*PRG# 3362*/ FROM ZEMPO_PEC.ITEM_ORDEM_COMPRA_GADO
 WHERE ID_ITEM_ORDEM_COMPRA_GADO = :OLD_ID_ITEM_ORDEM_COMPRA_GADO)";

// TIPO "I": the company's tables of the species' weight classes the order does not link yet.
// TIPO "D": the tables of the species the order links that another item of the species uses.
constexpr const char* kSqlConsultaTabelaDesconto =
    R"(SELECT /*PRG# 3362*/ T.ID_TABELA_DESCONTO,
       T.PERCENTUAL_DESCONTO
  FROM ZEMPO_PEC.TABELA_DESCONTO T
  JOIN ZEMPO_PEC.CLASSIFICACAO_PESAGEM C ON C.ID_CLASSIFICACAO_PESAGEM = T.ID_CLASSIFICACAO_PESAGEM
 WHERE :TIPO = 'I'
   AND T.CODIGO_EMPRESA = :CODIGO_EMPRESA
   AND C.ID_ESPECIE_GADO = :ID_ESPECIE_GADO
   AND NOT EXISTS (SELECT 1
                     FROM ZEMPO_PEC.ORDEM_COMPRA_TABELA_DESCONTO O
                    WHERE O.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO
                      AND O.ID_TABELA_DESCONTO = T.ID_TABELA_DESCONTO)
UNION ALL
SELECT T.ID_TABELA_DESCONTO,
       T.PERCENTUAL_DESCONTO
  FROM ZEMPO_PEC.TABELA_DESCONTO T
  JOIN ZEMPO_PEC.CLASSIFICACAO_PESAGEM C ON C.ID_CLASSIFICACAO_PESAGEM = T.ID_CLASSIFICACAO_PESAGEM
  JOIN ZEMPO_PEC.ORDEM_COMPRA_TABELA_DESCONTO O ON O.ID_TABELA_DESCONTO = T.ID_TABELA_DESCONTO
 WHERE :TIPO = 'D'
   AND O.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO
   AND T.CODIGO_EMPRESA = :CODIGO_EMPRESA
   AND C.ID_ESPECIE_GADO = :ID_ESPECIE_GADO
   AND EXISTS (SELECT 1
                 FROM ZEMPO_PEC.ITEM_ORDEM_COMPRA_GADO I
                WHERE I.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO
                  AND I.ID_ESPECIE_GADO = :ID_ESPECIE_GADO
                  AND I.ID_ITEM_ORDEM_COMPRA_GADO <> :ID_ITEM_ORDEM_COMPRA_GADO))";

// One link, only while the order has none for the table; the caller's transaction commits it.
constexpr const char* kSqlIncluiVinculo = R"(BEGIN
  INSERT /*PRG# 3362*/ INTO ZEMPO_PEC.ORDEM_COMPRA_TABELA_DESCONTO
    (ID_OC_TABELA_DESCONTO, ID_TABELA_DESCONTO, ID_ORDEM_COMPRA_GADO, PERCENTUAL_DESCONTO,
     DATA_CRIACAO, USUARIO_CRIACAO)
  SELECT ZEMPO_PEC.SQ_ORDEM_COMPRA_TABELA_DESCONT.NEXTVAL, :ID_TABELA_DESCONTO,
         :ID_ORDEM_COMPRA_GADO, :PERCENTUAL_DESCONTO, SYSDATE, USER
    FROM DUAL
   WHERE NOT EXISTS (SELECT 1
                       FROM ZEMPO_PEC.ORDEM_COMPRA_TABELA_DESCONTO O
                      WHERE O.ID_TABELA_DESCONTO = :ID_TABELA_DESCONTO
                        AND O.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO);
END;)";

// Removes the order's links to all the company's tables of the species, whichever screen created
// them. It has no COMMIT: the links go or stay with the caller's transaction.
constexpr const char* kSqlExcluiVinculos = R"(BEGIN
  DELETE /*PRG# 3362*/ FROM ZEMPO_PEC.ORDEM_COMPRA_TABELA_DESCONTO O
   WHERE O.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO
     AND O.ID_TABELA_DESCONTO IN (SELECT T.ID_TABELA_DESCONTO
                                    FROM ZEMPO_PEC.TABELA_DESCONTO T
                                    JOIN ZEMPO_PEC.CLASSIFICACAO_PESAGEM C
                                      ON C.ID_CLASSIFICACAO_PESAGEM = T.ID_CLASSIFICACAO_PESAGEM
                                   WHERE C.ID_ESPECIE_GADO = :ID_ESPECIE_GADO
                                     AND T.CODIGO_EMPRESA = :CODIGO_EMPRESA);
END;)";

// DISTINCT folds equal prices into one row. If different values remain, BeforePost takes the first
// one returned, and the statement sets no order.
constexpr const char* kSqlPautaEspecie = R"(SELECT /*PRG# 3362*/ DISTINCT C.VALOR
  FROM ZEMPO_MAT.ESTADO E
  JOIN ZEMPO_PEC.PAUTA_COMPRA_GADO C ON C.UF = E.UF
 WHERE E.UF = :UF
   AND C.ID_ESPECIE_GADO = :ID_ESPECIE_GADO)";

// Leaves the item itself out, so an item being changed does not collide with its own row. A new
// item already has its sequence number, which matches no stored row, so the count then covers the
// whole order.
constexpr const char* kSqlEspecieRepetida = R"(SELECT COUNT(id_item_ordem_compra_gado)
  FROM zempo_pec.item_ordem_compra_gado
 WHERE id_ordem_compra_gado = :id_ordem_compra_gado
   AND id_especie_gado = :id_especie_gado
   AND id_item_ordem_compra_gado <> :id_item_ordem_compra_gado)";

// An aggregate without GROUP BY returns exactly one row: 1 if at least one lot of the order is
// closed, null if none is. A lot counts as closed only when both the date and the user of the
// closing are set.
constexpr const char* kSqlLoteEncerrado = R"(SELECT max(1) encerrado
  FROM zempo_pec.lote_abate
 WHERE data_encerramento IS NOT NULL
   AND usuario_encerramento IS NOT NULL
   AND id_ordem_compra_gado = :id_ordem_compra_gado)";

// Choices for operacaoItem, where deletion is the default branch; a new operation needs a case of
// its own there, or it would delete.
enum OperacaoItem { kIncluiItem, kAlteraItem, kExcluiItem };

// A text of nothing but blanks counts as empty, like a null.
bool itemVazio(const db::Field& f) {
    return QString::fromStdString(f.asString()).trimmed().isEmpty();
}

// The order's state check of the list, with this screen's rule for adding items to an
// approved or received order.
bool situacaoPermite(db::Session& s, double ordem, bool habilitaInclui) {
    return MostraVerificacao(VerificaSituacao(s, ordem, true, habilitaInclui));
}

// The audit text of the current item, its figures as the grid shows them.
std::string textoAuditoriaItem(const db::Query& itens) {
    auto texto = [&](const char* campo) { return itens.fieldByName(campo).displayText(); };
    return "Espécie: " + texto("Espécie do Gado") + " - Quantidade: " + texto("Quantidade") +
           " - Peso: " + texto("Média de Peso") + " - Valor: " + texto("Valor Arroba");
}

// Does not return: the abort unwinds out of the event, so the post does not happen. The code after
// each call relies on that, for instance when it reads especieGado[0] without testing it again.
[[noreturn]] void recusaItem(const QString& texto) {
    ui::messages().warning(texto);
    db::silentAbort();
}

}  // namespace

// ---------------------------------------------------------------- creation

void TF_OrdemCompraDetalhe::criaItens() {
    // The unique_ptr owns the update object; UpdItem_Ordem_Compra_Gado is only a plain pointer to
    // it and must not be deleted.
    m_updItens = std::make_unique<db::UpdateSql>("UpdItem_Ordem_Compra_Gado");
    UpdItem_Ordem_Compra_Gado = m_updItens.get();
    UpdItem_Ordem_Compra_Gado->modifySql().setText(kSqlModificaItem);
    UpdItem_Ordem_Compra_Gado->insertSql().setText(kSqlInsereItem);
    UpdItem_Ordem_Compra_Gado->deleteSql().setText(kSqlExcluiItem);
    db::Query& q = *Q_Item_Ordem_Compra_Gado;
    // With cached updates a post stays in the dataset until the updates are applied, and then the
    // three statements above are what runs. That gap is why the discount links are noted at the
    // post instead of being written there.
    q.setCachedUpdates(true);
    q.setUpdateObject(UpdItem_Ordem_Compra_Gado);
    q.afterOpen = [this](db::Query& d) { Q_Item_Ordem_Compra_GadoAfterOpen(d); };
    q.afterInsert = [this](db::Query& d) { Q_Item_Ordem_Compra_GadoAfterInsert(d); };
    q.beforePost = [this](db::Query& d) { Q_Item_Ordem_Compra_GadoBeforePost(d); };
    q.beforeDelete = [this](db::Query& d) { Q_Item_Ordem_Compra_GadoBeforeDelete(d); };
    q.afterPost = [this](db::Query& d) { Q_Item_Ordem_Compra_GadoAfterPost(d); };
    q.afterDelete = [this](db::Query& d) { Q_Item_Ordem_Compra_GadoAfterDelete(d); };

    Q_ConsultaTabelaDesconto = CriaConsulta(m_consultaTabelaDesconto, "Q_ConsultaTabelaDesconto",
                                            kSqlConsultaTabelaDesconto);

    // Room for the species' names and the longest price status ("Preço Dentro da Margem").
    for (const auto& [campo, largura] :
         {std::pair{"Espécie do Gado", 140}, {"DESCRICAO_SITUACAO", 160}})
        if (ui::GridColumn* c = DBGrid13->columnByField(campo)) c->setWidth(largura);
    DBGrid13->onTitleClick = [this](ui::DataGrid& g, ui::GridColumn& c) {
        DBGrid13TitleClick(g, c);
    };
    // Cells can be painted while the query is closed or the grid still holds old rows, hence the
    // range test. The state is read from the row being painted, not from the current record.
    DBGrid13->onCellStyle = [this](ui::DataGrid&, const ui::GridCell& cell, ui::CellStyle& style) {
        const db::Query& itens = *Q_Item_Ordem_Compra_Gado;
        if (!itens.active() || cell.row < 0 || cell.row >= itens.rowCount()) return;
        if (itens.valueAt(cell.row, itens.fieldByName("SITUACAO")).asString() ==
            SituacaoPrecoItem::AgLiberacao)
            style.textColor = Qt::red;
        // Comes last so that white wins over red on the focused cell.
        if (cell.focused && cell.gridFocused) style.textColor = Qt::white;
    };
    SpeedButton6->onClick = [this](QObject* s) { SpeedButton6Click(s); };
    SpeedButton11->onClick = [this](QObject* s) { SpeedButton11Click(s); };
    SpeedButton13->onClick = [this](QObject* s) { SpeedButton13Click(s); };
    // The menu entries run the same handlers as the buttons, which is why those handlers test the
    // button's enabled state themselves.
    Adiciona1->onClick = [this](QObject* s) { SpeedButton6Click(s); };
    Modifica1->onClick = [this](QObject* s) { SpeedButton11Click(s); };
    Exclui1->onClick = [this](QObject* s) { SpeedButton13Click(s); };
}

// ---------------------------------------------------------------- the tab's operations

void TF_OrdemCompraDetalhe::gravaOrdemAntesDoItem() {
    // An order that is not being edited needs nothing. Otherwise it is written before the item,
    // whose row refers to it by ID_ORDEM_COMPRA_GADO, and Altera has to follow Grava so that the
    // user can go on editing. The payment query is reopened last, against the stored order.
    if (!MainTable->isEditing()) return;
    Grava();
    Altera();
    abreComOrdem(*Q_Forma_Pagamento, "ID_ORDEM_COMPRA_GADO");
}

// True means the operation may go on. Unless the parameter is 1, that is the answer without asking
// the database.
bool TF_OrdemCompraDetalhe::validarLoteEncerradoComNegociacaoOC() {
    if (InteiroDoCampo(Q_Parametros, "VALIDAR_ESPECIE_NEGOCIADA_OC") != 1) return true;
    const Value encerrado =
        sessao().selectValue(kSqlLoteEncerrado, {{"id_ordem_compra_gado", Value(ordem())}});
    // Null, the result when no lot is closed, takes this way out too.
    if (encerrado.asInteger() != 1) return true;
    ui::messages().show(ui::MessageType::Warning, "Atenção!! O Lote já foi encerrado.",
                        ui::buttons::ok(), "Atenção");
    return false;
}

// The dialog lives in the inner block, so it is destroyed before the advance and the totals are
// refreshed. An exception inside skips both refreshes.
void TF_OrdemCompraDetalhe::operacaoItem(int operacao) {
    db::Query& itens = *Q_Item_Ordem_Compra_Gado;
    {
        // Released also when opening it fails.
        auto dialogo = ui::make<TF_OrdemCompraItens>(this);
        switch (operacao) {
            case kIncluiItem:
                dialogo->NovoRegistro(itens);
                break;
            case kAlteraItem:
                // Skipped only when the add button is enabled and habilitaBotaoInclui() is false.
                // It has to come before AlteraRegistro, which opens the item.
                if (!SpeedButton6->isEnabled() || habilitaBotaoInclui())
                    PermiteAlterarValorNegociado();
                dialogo->AlteraRegistro(itens);
                break;
            default:
                dialogo->MainTable = &itens;
                dialogo->ExcluiRegistro(itens, true, 0);
                break;
        }
    }
    Ativa_Adiantamento();
    CalculaTotais();
}

// The checks run from the order's state to the button and the closed lot, and the order is saved
// only after all of them have passed, so a refused click writes nothing.
void TF_OrdemCompraDetalhe::SpeedButton6Click(QObject*) {
    if (!F_OrdemCompra || !MainTable) return;
    if (!situacaoPermite(sessao(), ordem(), habilitaBotaoInclui())) return;
    if (!SpeedButton6->isEnabled() || !validarLoteEncerradoComNegociacaoOC()) return;
    gravaOrdemAntesDoItem();
    operacaoItem(kIncluiItem);
}

// Needs a current item, because the audit text is built from it. The text is taken before the
// dialog opens and so holds the figures as they stood before the change.
void TF_OrdemCompraDetalhe::SpeedButton11Click(QObject*) {
    if (!F_OrdemCompra || !MainTable) return;
    db::Query& itens = *Q_Item_Ordem_Compra_Gado;
    if (!itens.active() || itens.isEmpty()) return;
    GravaLogAuditoria(textoAuditoriaItem(itens), "update", "F_OrdemCompraItens");
    if (!SpeedButton11->isEnabled() || !validarLoteEncerradoComNegociacaoOC()) return;
    gravaOrdemAntesDoItem();
    operacaoItem(kAlteraItem);
}

// Combines the state check of the add with the current-item check of the modify. The audit text
// has to be built first, while the row still exists.
void TF_OrdemCompraDetalhe::SpeedButton13Click(QObject*) {
    if (!F_OrdemCompra || !MainTable) return;
    if (!situacaoPermite(sessao(), ordem(), habilitaBotaoInclui())) return;
    db::Query& itens = *Q_Item_Ordem_Compra_Gado;
    if (!itens.active() || itens.isEmpty()) return;
    GravaLogAuditoria(textoAuditoriaItem(itens), "update", "F_OrdemCompraItens");
    if (!SpeedButton13->isEnabled() || !validarLoteEncerradoComNegociacaoOC()) return;
    gravaOrdemAntesDoItem();
    operacaoItem(kExcluiItem);
}

void TF_OrdemCompraDetalhe::DBGrid13TitleClick(ui::DataGrid&, ui::GridColumn& Column) {
    CliqueTitulo(Column);
}

// ---------------------------------------------------------------- discount-table links

void TF_OrdemCompraDetalhe::IncluiTabelaDescontoEspecie(double ordemCompra, double especie,
                                                        double empresa) {
    // The query is shared with ExcluiTabelaDescontoEspecie, so each use closes it and sets all
    // five parameters again; a value left from the other use would change the result.
    db::Query& consulta = *Q_ConsultaTabelaDesconto;
    consulta.close();
    consulta.paramByName("TIPO").setAsString("I");
    consulta.paramByName("ID_ORDEM_COMPRA_GADO").setAsFloat(ordemCompra);
    consulta.paramByName("ID_ESPECIE_GADO").setAsFloat(especie);
    consulta.paramByName("CODIGO_EMPRESA").setAsFloat(empresa);
    // Only the 'D' half of the statement compares the item, so an inclusion leaves it null.
    consulta.paramByName("ID_ITEM_ORDEM_COMPRA_GADO").setValue(Value());
    consulta.open();
    db::Session& s = sessao();
    // Each link gets its own copy of the percentage as it is now. The inserts are not committed
    // here, so they follow the fate of the item's transaction.
    for (consulta.first(); !consulta.eof(); consulta.next())
        s.execute(kSqlIncluiVinculo,
                  {{"ID_TABELA_DESCONTO", consulta.fieldByName("ID_TABELA_DESCONTO").value()},
                   {"ID_ORDEM_COMPRA_GADO", Value(ordemCompra)},
                   {"PERCENTUAL_DESCONTO", consulta.fieldByName("PERCENTUAL_DESCONTO").value()}});
    consulta.close();
    // Refreshes the list of links only if it is already on screen; a closed query is left closed.
    if (Q_TabelaDesconto->active()) abreComOrdem(*Q_TabelaDesconto, "ID_ORDEM_COMPRA_GADO");
}

// Keeps the links while another item of the order has the species. The item itself is left out by
// its id, so the answer does not depend on whether its change has been written yet. For example,
// deleting item 10 of species 3 removes the links unless, say, item 11 is of species 3 as well.
void TF_OrdemCompraDetalhe::ExcluiTabelaDescontoEspecie(double item, double ordemCompra,
                                                        double especie, double empresa) {
    db::Query& consulta = *Q_ConsultaTabelaDesconto;
    consulta.close();
    consulta.paramByName("TIPO").setAsString("D");
    consulta.paramByName("ID_ORDEM_COMPRA_GADO").setAsFloat(ordemCompra);
    consulta.paramByName("ID_ESPECIE_GADO").setAsFloat(especie);
    consulta.paramByName("CODIGO_EMPRESA").setAsFloat(empresa);
    consulta.paramByName("ID_ITEM_ORDEM_COMPRA_GADO").setAsFloat(item);
    consulta.open();
    // No rows can also mean that the order has no links of the species; the delete then simply
    // matches nothing.
    const bool emUso = !consulta.isEmpty();
    consulta.close();
    if (!emUso)
        sessao().execute(kSqlExcluiVinculos, {{"ID_ORDEM_COMPRA_GADO", Value(ordemCompra)},
                                              {"ID_ESPECIE_GADO", Value(especie)},
                                              {"CODIGO_EMPRESA", Value(empresa)}});
    if (Q_TabelaDesconto->active()) abreComOrdem(*Q_TabelaDesconto, "ID_ORDEM_COMPRA_GADO");
}

// The list is moved out before any statement runs, so a failure halfway or a second call cannot
// apply the same links again. The entries run in the order noted: on a change of species the old
// links go before the new ones come.
void TF_OrdemCompraDetalhe::AplicaVinculosDescontoPendentes() {
    const std::vector<VinculoDesconto> vinculos = std::move(m_vinculosPendentes);
    m_vinculosPendentes.clear();
    for (const VinculoDesconto& v : vinculos) {
        if (v.exclui)
            ExcluiTabelaDescontoEspecie(v.item, v.ordem, v.especie, v.empresa);
        else
            IncluiTabelaDescontoEspecie(v.ordem, v.especie, v.empresa);
    }
}

// Forgets the noted links without touching the database, for an item whose write does not go
// through.
void TF_OrdemCompraDetalhe::DescartaVinculosDescontoPendentes() {
    m_vinculosPendentes.clear();
}

// ---------------------------------------------------------------- dataset events

void TF_OrdemCompraDetalhe::Q_Item_Ordem_Compra_GadoAfterOpen(db::Query& DataSet) {
    // These formats also reach the audit entries, because textoAuditoriaItem reads the display
    // text: a price of 98.5 is logged with four decimals.
    for (const char* campo : {"Média de Peso", "Valor Arroba"})
        DataSet.fieldByName(campo).setDisplayFormat("##,###,##0.0000");
    for (const char* campo : {"Valor Pauta", "ALIQUOTA_COMISSAO"})
        DataSet.fieldByName(campo).setDisplayFormat("##,###,##0.00");
    restauraPautaItens(DataSet);
}

// Fills in what the user does not type. The key is drawn when the insert begins, not when it is
// saved, because BeforePost already needs it to search for a repeated species; a cancelled insert
// leaves a gap in the numbers.
void TF_OrdemCompraDetalhe::Q_Item_Ordem_Compra_GadoAfterInsert(db::Query& DataSet) {
    auto define = [&DataSet](const char* campo, const Value& v) {
        DataSet.fieldByName(campo).setValue(v);
    };
    define("ID_ITEM_ORDEM_COMPRA_GADO",
           Value(ProximoSequencial("ZEMPO_PEC.SQ_ITEM_ORDEM_COMPRA_GADO")));
    define("ID_ORDEM_COMPRA_GADO", Value(ordem()));
    define("FORMA_PAGAMENTO", Value("VI"));
    define("USUARIO_CRIACAO", Value(UsuarioBanco()));
    define("DATA_CRIACAO", Value::date(DataServidor()));
    // The starting state. BeforePost replaces it only when VALIDAR_COTA_OC is 1 or 2; with any
    // other setting the item stays Ok.
    define("SITUACAO", Value(SituacaoPrecoItem::Ok));
}

// Checks the item, fills in its derived fields and notes its discount links, in that order of
// dependence: the lookups need the required fields, and the price checks need the species row. A
// refusal unwinds from wherever it occurs and the post is dropped. F_OrdemCompra must exist, since
// its parameter query decides which rules apply.
void TF_OrdemCompraDetalhe::Q_Item_Ordem_Compra_GadoBeforePost(db::Query& DataSet) {
    // Cleared first so that a refused post cannot leave the links of an earlier one to be applied.
    m_vinculosPendentes.clear();
    db::Query& ordemCompra = *MainTable;
    db::Query& parametros = *F_OrdemCompra->Q_Parametro_Compra;
    db::Session& s = sessao();
    const bool inserindo = DataSet.state() == db::DataSetState::Insert;
    db::Field& especie = DataSet.fieldByName("Código");
    // Only a change counts: an insert has no earlier species. When the species stays the same, the
    // duplicate check and the link changes are both skipped.
    const bool trocouEspecie = !inserindo && !(especie.value() == especie.oldValue());
    const Value item = DataSet.fieldByName("ID_ITEM_ORDEM_COMPRA_GADO").value();
    const Value empresa = ordemCompra.fieldByName("Empresa").value();

    // The advisor's commission type, for the rate the item takes last.
    TComissaoEspecie comissao;
    ComissaoEspecie(QString::fromStdString(ordemCompra.fieldByName("Código Assessor").asString()),
                    comissao);

    // Breed, species, quantity, average weight and unit price are required.
    const struct {
        const char* campo;
        const char* mensagem;
    } obrigatorios[] = {
        {"CODIGO_RACA", "ATENÇÃO: Raça não informada! "},
        {"Código", "ATENÇÃO: Espécie não informada! "},
        {"Quantidade", "ATENÇÃO: Quantidade não informada! "},
        {"Média de Peso", "ATENÇÃO: Média de peso não informada! "},
        {"Valor Arroba", "ATENÇÃO: Valor unitário não informado! "},
    };
    // The first blank field in the table's order stops the post, so the user sees one message at a
    // time.
    for (const auto& o : obrigatorios)
        if (itemVazio(DataSet.fieldByName(o.campo))) recusaItem(QString::fromUtf8(o.mensagem));

    // The breed and the species must be registered.
    const Value codigoRaca = DataSet.fieldByName("CODIGO_RACA").value();
    // The user types the breed's code, but the item stores its id. Null means the code is unknown.
    const Value idRaca =
        s.selectValue("SELECT ID_RACA FROM ZEMPO_PEC.RACA WHERE CODIGO_RACA = :CODIGO_RACA",
                      {{"CODIGO_RACA", codigoRaca}});
    if (idRaca.isNull()) recusaItem("Atenção: Raça não cadastrada!");
    // Reads the description, not just the row's existence, because the origination price check
    // below needs the name.
    const auto especieGado = detalhe_oc::primeiraLinha(
        s, "SELECT DESCRICAO FROM ZEMPO_PEC.ESPECIE_GADO WHERE ID_ESPECIE_GADO = :ESPECIE",
        {{"ESPECIE", especie.value()}});
    if (especieGado.empty()) recusaItem("Atenção: Espécie não cadastrada!");

    // A species only once per order.
    if ((inserindo || trocouEspecie) &&
        s.selectValue(kSqlEspecieRepetida, {{"id_ordem_compra_gado", Value(ordem())},
                                            {"id_especie_gado", especie.value()},
                                            {"id_item_ordem_compra_gado", item}})
                .asInteger() > 0) {
        // Shown as an error, whereas recusaItem warns; the abort is the same.
        ui::messages().error(
            "Atenção: A espécie informada já foi cadastrada para esta ordem de compra.");
        db::silentAbort();
    }

    // The breed's key.
    DataSet.fieldByName("ID_RACA").setValue(idRaca);

    // The price-list value of the species in the order's state.
    const auto pauta = detalhe_oc::primeiraLinha(
        s, kSqlPautaEspecie,
        {{"UF", ordemCompra.fieldByName("UF").value()}, {"ID_ESPECIE_GADO", especie.value()}});
    // Without a listed price the field keeps the value it had.
    if (!pauta.empty()) DataSet.fieldByName("Valor Pauta").setValue(pauta[0]);

    // The price against the quota or the origination price; the item's price state.
    const int64_t validarCota = InteiroDoCampo(&parametros, "VALIDAR_COTA_OC");
    db::Field& situacao = DataSet.fieldByName("SITUACAO");
    const double valorUnitario = DataSet.fieldByName("Valor Arroba").asFloat();
    // With 1 the price is checked against the quota, with 2 against the origination price; any
    // other value checks nothing and leaves the state as it is.
    if (validarCota == 1) {
        DadosCotaItem dados;
        dados.empresa = empresa;
        dados.ordem = Value(ordem());
        const char* campoData =
            InteiroDoCampo(&parametros, "COTA_ABATE_DATA_DIGITACAO") == 1 ? "Data" : "Data Abate";
        // The floor drops the time of day, so 45000.75 becomes 45000 and the quota is looked up by
        // whole date.
        dados.dataCota = Value::date(std::floor(ordemCompra.fieldByName(campoData).asDateTime()));
        dados.uf = ordemCompra.fieldByName("UF").value();
        dados.especie = especie.value();
        dados.formaPagamento =
            QString::fromStdString(DataSet.fieldByName("FORMA_PAGAMENTO").asString());
        dados.valorUnitario = valorUnitario;
        const ResultadoPreco r = VerificaCotaItem(
            s, dados, QString::fromStdString(TextoDoCampo(&parametros, "VALIDAR_COTA_METODO")));
        // A result carries either a refusal text or a price state; the state is only used once the
        // refusal has been ruled out.
        if (r.recusa) recusaItem(*r.recusa);
        situacao.setValue(Value(r.situacao.toStdString()));
    } else if (validarCota == 2) {
        const ResultadoPreco r = VerificaPrecoOriginacaoItem(
            s, ordemCompra.fieldByName("ID_PRECO_ORIGINACAO").value(), especie.value(),
            QString::fromStdString(especieGado[0].asString()), valorUnitario);
        if (r.recusa) recusaItem(*r.recusa);
        situacao.setValue(Value(r.situacao.toStdString()));
        DataSet.fieldByName("DESCRICAO_SITUACAO")
            .setValue(Value(DescricaoSituacaoPrecoItem(r.situacao).toStdString()));
    }

    // The state's description, where the origination price has not given it.
    if (validarCota != 2) {
        // Covers the quota check and the case without any check. Every code other than Ok and
        // Liberado reads as awaiting release.
        const std::string codigo = situacao.asString();
        DataSet.fieldByName("DESCRICAO_SITUACAO")
            .setValue(Value(codigo == SituacaoPrecoItem::Ok         ? "Ok"
                            : codigo == SituacaoPrecoItem::Liberado ? "Liberado"
                                                                    : "Ag. Liberação"));
    }

    // Noted here, written with the item once every check below has passed.
    std::vector<VinculoDesconto> vinculos;
    // Traced for item 10 changed from species 3 to 5: first a removal with item 10 and the old
    // species 3, then an inclusion with species 5. An insert notes only the inclusion, and an
    // unchanged species notes nothing. The inclusion carries item 0 because
    // AplicaVinculosDescontoPendentes does not pass the item on for it.
    if (InteiroDoCampo(&parametros, "CONTROLE_DESCONTO") == 1) {
        const double o = ordem(), e = empresa.asFloat();
        if (trocouEspecie)
            vinculos.push_back({true, item.asFloat(), o, especie.oldValue().asFloat(), e});
        if (inserindo || trocouEspecie) vinculos.push_back({false, 0, o, especie.asFloat(), e});
    }

    // A justification where the items dialog asks for one.
    if (F_OrdemCompraItens && !vLiberandoFaturamento &&
        ui::visibleFlag(F_OrdemCompraItens->mmJustificativa) &&
        itemVazio(DataSet.fieldByName("JUSTIFICATIVA")))
        recusaItem("É necessário informar uma Justificativa para a inclusão do item!");

    // The species has a weighing classification in the company.
    if (s.selectValue(
             "SELECT 1 FROM zempo_pec.classificacao_pesagem "
             "WHERE id_especie_gado = :id_especie_gado AND codigo_empresa = :codigo_empresa",
             {{"id_especie_gado", especie.value()}, {"codigo_empresa", empresa}})
            .isNull())
        recusaItem("Atenção! Não existe classificação pesagem para a Espécie Informada!");

    // The item takes its species' commission rate when it has none.
    db::Field& aliquota = DataSet.fieldByName("ALIQUOTA_COMISSAO");
    // Only a null rate is filled in, so a rate already entered is kept. The commission data was
    // read at the top of this method.
    if (comissao.utiliza == 1 && aliquota.isNull())
        aliquota.setValue(
            Value(aliquotaComissaoEspecie(comissao.idEspecieComissao, especie.asFloat())));

    // Must stay the last step: every refusal above leaves the pending list empty, so a refused
    // item asks for no links.
    m_vinculosPendentes = std::move(vinculos);
}

// Notes the removal while the record can still be read. The old values are used, so the species is
// the one the item was loaded with, even if the field has been edited since.
void TF_OrdemCompraDetalhe::Q_Item_Ordem_Compra_GadoBeforeDelete(db::Query& DataSet) {
    m_vinculosPendentes.clear();
    // Without discount control nothing is noted, and the list just cleared stays empty.
    if (InteiroDoCampo(F_OrdemCompra->Q_Parametro_Compra, "CONTROLE_DESCONTO") != 1) return;
    m_vinculosPendentes.push_back(
        {true, DataSet.fieldByName("ID_ITEM_ORDEM_COMPRA_GADO").oldValue().asFloat(), ordem(),
         DataSet.fieldByName("Código").oldValue().asFloat(),
         MainTable->fieldByName("Empresa").asFloat()});
}

// While the item dialog exists the pending list is left untouched for its own transaction. The
// totals are recalculated in both cases.
void TF_OrdemCompraDetalhe::Q_Item_Ordem_Compra_GadoAfterPost(db::Query&) {
    // Without the dialog (a post of another screen) the links go with that screen's write.
    if (!F_OrdemCompraItens) AplicaVinculosDescontoPendentes();
    CalculaTotais();
}

void TF_OrdemCompraDetalhe::Q_Item_Ordem_Compra_GadoAfterDelete(db::Query&) {
    // The same split as after a post: only without the dialog is the removal noted in BeforeDelete
    // carried out here.
    if (!F_OrdemCompraItens) AplicaVinculosDescontoPendentes();
    CalculaTotais();
}

}  // namespace zempo
