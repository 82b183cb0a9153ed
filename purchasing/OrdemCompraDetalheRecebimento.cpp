// Where the cattle of an order actually come from. The tab "Recebimento" lists the order's
// cattle receipts with the heads of each species and links the order to the receiving order
// that registered the cattle's arrival before the purchase, through the order package; the
// link is locked once a lot of the order is released for invoicing. The page "Propriedade
// Recebimento" records the rancher and the rural property the cattle are received from when
// they differ from the order's own, checked as the header's supplier and property are.
#include <string>

#include "data/Datamodule_Library.h"
#include "data/ZEMPO.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/ui/control.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/guard.h"
#include "platform/ui/menu.h"
#include "platform/ui/messages.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/widgets.h"
#include "purchasing/OrdemCompra.h"
#include "purchasing/OrdemCompraDetalhe.h"
#include "purchasing/OrdemCompraDetalheConsulta.h"

namespace zempo {

namespace {

using db::Value;
using detalhe_oc::preenchido;

// Both captions also act as state. b_vincularOrdemRecebimentoClick compares the button's text with
// this one to decide whether it links or unlinks, so a button given any other text would be taken
// as a request to unlink.
const QString kVincularRecebimento = QStringLiteral("Vincular Recebimento");
const QString kDesfazerVinculo = QStringLiteral("Desfazer Vínculo");

// The receipts of the order and those of the receiving order it links, with their heads; the
// origin is the receiving order's own text, else the receipt's owner and property.
constexpr const char* kSqlRecebimento = R"(SELECT /*PRG# 3362*/ R.ID_RECEBIMENTO_GADO "Número",
       R.DATA_EMISSAO "Data",
       NVL(O.PROCEDENCIA, P.NOME || '-' || PR.DESCRICAO) PROCEDENCIA,
       R.SEQUENCIAL_TRANSPORTADORA,
       T.RAZAO_SOCIAL,
       R.PLACA_CAMINHAO,
       R.CONFERENTE "Conferente",
       SUBSTR(R.OBSERVACAO, 1, 100) "Observação",
       R.ID_RECEBIMENTO_GADO,
       R.ID_ORDEM_COMPRA_GADO,
       (SELECT SUM(I.QUANTIDADE)
          FROM ZEMPO_PEC.ITEM_RECEBIMENTO_GADO I
         WHERE I.ID_RECEBIMENTO_GADO = R.ID_RECEBIMENTO_GADO) QUANTIDADE
  FROM ZEMPO_PEC.RECEBIMENTO_GADO R
  JOIN ZEMPO_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = R.ID_ORDEM_COMPRA_GADO
  LEFT JOIN ZEMPO_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = R.SEQUENCIAL_TRANSPORTADORA
  LEFT JOIN ZEMPO_PEC.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = R.ID_PROPRIEDADE_RURAL
  LEFT JOIN ZEMPO_VEN.ENTIDADE P ON P.ID_ENTIDADE = R.ID_ENTIDADE_PROPRIETARIO
 WHERE R.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO
    OR R.ID_ORDEM_COMPRA_GADO = (SELECT C.ID_ORDEM_RECEBIMENTO
                                   FROM ZEMPO_PEC.ORDEM_COMPRA_GADO C
                                  WHERE C.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO)
 ORDER BY R.ID_RECEBIMENTO_GADO)";

// Gives one row per species of a single receipt, with the breeds added together: 10 heads of one
// breed and 5 of another in the same species come out as one row of 15. A null receipt number
// matches no row.
constexpr const char* kSqlGadoRecebido = R"(SELECT /*PRG# 3362*/ I.ID_RECEBIMENTO_GADO "Código",
       E.DESCRICAO "Espécie Gado",
       E.ID_ESPECIE_GADO,
       SUM(I.QUANTIDADE) "Quantidade"
  FROM ZEMPO_PEC.ITEM_RECEBIMENTO_GADO I
  JOIN ZEMPO_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = I.ID_ESPECIE_GADO
  LEFT JOIN ZEMPO_PEC.RACA RA ON RA.ID_RACA = I.ID_RACA
 WHERE I.ID_RECEBIMENTO_GADO = :ID_RECEBIMENTO_GADO
 GROUP BY I.ID_RECEBIMENTO_GADO, E.DESCRICAO, E.ID_ESPECIE_GADO
 ORDER BY E.DESCRICAO)";

// The receiving orders no order links yet; the origin is the owner's name for an owner origin.
const std::string kSqlPesquisaOrdemRecebimento =
    R"(SELECT /*PRG# 3362*/ O.ID_ORDEM_COMPRA_GADO "Código",
       CASE WHEN O.TIPO_PROCEDENCIA = 'C' THEN E.NOME ELSE O.PROCEDENCIA END "Procedência"
  FROM ZEMPO_PEC.ORDEM_COMPRA_GADO O
  LEFT JOIN ZEMPO_VEN.ENTIDADE E ON E.ID_ENTIDADE = O.ID_ENTIDADE_PROPRIETARIO
 WHERE O.TIPO_REGISTRO = 'R'
   AND NOT EXISTS (SELECT 1
                     FROM ZEMPO_PEC.ORDEM_COMPRA_GADO V
                    WHERE V.ID_ORDEM_RECEBIMENTO = O.ID_ORDEM_COMPRA_GADO))";

}  // namespace

// Builds the two queries and their data sources once, then wires the tab's controls. The m_
// members own the objects, and Q_Recebimento, DS_Recebimento and the others are plain pointers to
// them. It has to run before AbreRecebimento, which uses both queries.
void TF_OrdemCompraDetalhe::criaRecebimento() {
    Q_Recebimento = CriaConsulta(m_recebimento, "Q_Recebimento", kSqlRecebimento);
    Q_Recebimento->afterScroll = [this](db::Query& q) { Q_RecebimentoAfterScroll(q); };
    m_dsRecebimento = std::make_unique<db::DataSource>(Q_Recebimento, "DS_Recebimento");
    DS_Recebimento = m_dsRecebimento.get();
    Q_GadoRecebido = CriaConsulta(m_gadoRecebido, "Q_GadoRecebido", kSqlGadoRecebido);
    m_dsGadoRecebido = std::make_unique<db::DataSource>(Q_GadoRecebido, "DS_GadoRecebido");
    DS_GadoRecebido = m_dsGadoRecebido.get();
    DBGridRecebimento->setDataSource(DS_Recebimento);
    DBGridGadoRecebido->setDataSource(DS_GadoRecebido);

    // The exit handlers test MainTable when they run, so they can be wired before the order's
    // record is there.
    DBEditOrdemRecebimento->onExit = [this](QObject* s) { DBEditOrdemRecebimentoExit(s); };
    bPesquisaOrdemRecebimento->onClick = [this](QObject* s) { bPesquisaOrdemRecebimentoClick(s); };
    b_vincularOrdemRecebimento->onClick = [this](QObject* s) {
        b_vincularOrdemRecebimentoClick(s);
    };
    btnPecuaristaReceb->onClick = [this](QObject* s) { btnPecuaristaRecebClick(s); };
    edtPecuaristaReceb->onExit = [this](QObject* s) { edtPecuaristaRecebExit(s); };
    btnPropriedadeReceb->onClick = [this](QObject* s) { btnPropriedadeRecebClick(s); };
    edtPropriedadeReceb->onExit = [this](QObject* s) { edtPropriedadeRecebExit(s); };
}

// ---------------------------------------------------------------- receipts

void TF_OrdemCompraDetalhe::AbreRecebimento() {
    // The receipts query uses this parameter twice, once for the order's own receipts and once to
    // find the receiving order it links.
    abreComOrdem(*Q_Recebimento, "ID_ORDEM_COMPRA_GADO");
    // An empty list scrolls to no receipt: its cattle are read for none.
    if (Q_Recebimento->isEmpty()) {
        // Called by hand so that the species grid is emptied too and doesn't keep the cattle of
        // the order shown before.
        Q_RecebimentoAfterScroll(*Q_Recebimento);
        for (ui::MenuItem* m : {Adiciona4, Modifica4, Exclui4}) m->setEnabled(false);
    }
}

// Keeps the species grid on the receipt selected above it. It runs from the afterScroll of
// Q_Recebimento and directly from AbreRecebimento when the list is empty.
void TF_OrdemCompraDetalhe::Q_RecebimentoAfterScroll(db::Query& DataSet) {
    Q_GadoRecebido->close();
    // The parameter changes while the query is closed, and the open below reads the new receipt.
    // With no receipt it is bound to null, and a comparison with null is not true for any row, so
    // the grid comes out empty.
    Q_GadoRecebido->paramByName("ID_RECEBIMENTO_GADO")
        .setValue(DataSet.isEmpty() ? Value() : DataSet.fieldByName("ID_RECEBIMENTO_GADO").value());
    Q_GadoRecebido->open();
}

// ---------------------------------------------------------------- link to a receiving order

bool TF_OrdemCompraDetalhe::AtivaVinculoRecebimento(bool mostrarMensagem) {
    // The result is true only when a released lot locks the link. False also covers a missing
    // record or a hidden panel, where neither the caption nor the controls are touched, so it
    // doesn't prove that the controls were enabled.
    if (!MainTable || !ui::visibleFlag(pnlOrdemRecebimento)) return false;
    // The link controls start enabled.
    const auto controles = {static_cast<QWidget*>(DBEditOrdemRecebimento),
                            static_cast<QWidget*>(bPesquisaOrdemRecebimento),
                            static_cast<QWidget*>(b_vincularOrdemRecebimento)};
    // Enabling first undoes the lock that an earlier order may have left on the same controls. The
    // lock further down disables them again when it applies.
    detalhe_oc::habilita(controles, true);
    // The link as stored, not as the record holds it.
    const db::Binds doPedido{{"ORDEM", Value(ordem())}};
    // A number typed in the edit but not linked yet must not turn the button into "Desfazer
    // Vínculo", so the answer comes from the table.
    const bool vinculado = !sessao()
                                .selectValue(
                                    "SELECT ID_ORDEM_RECEBIMENTO FROM ZEMPO_PEC.ORDEM_COMPRA_GADO "
                                    "WHERE ID_ORDEM_COMPRA_GADO = :ORDEM",
                                    doPedido)
                                .isNull();
    b_vincularOrdemRecebimento->setCaption(vinculado ? kDesfazerVinculo : kVincularRecebimento);
    // A lot released for invoicing locks them.
    const bool liberado = sessao()
                              .selectValue(
                                  "SELECT COUNT(*) FROM ZEMPO_PEC.LOTE_ABATE "
                                  "WHERE ID_ORDEM_COMPRA_GADO = :ORDEM "
                                  "AND DATA_LIBERACAO_FAT IS NOT NULL",
                                  doPedido)
                              .asInteger() > 0;
    // One released lot is enough: with three lots and one of them released the count is 1 and the
    // link is locked. Lots without DATA_LIBERACAO_FAT don't count.
    if (!liberado) return false;
    detalhe_oc::habilita(controles, false);
    if (mostrarMensagem)
        ui::messages().warning(
            "Operação não permitida! Ordem de Compra Liberada para Faturamento!");
    return true;
}

// A null receiving order means unlink. A caller that wants to link must therefore refuse an empty
// number beforehand, or the existing link would be removed instead. Exceptions from either block
// pass through to the caller.
void TF_OrdemCompraDetalhe::VinculaOrdemRecebimento(const Value& ordemCompra,
                                                    const Value& ordemRecebimento) {
    if (ordemRecebimento.isNull()) {
        detalhe_oc::executaBloco(
            "Q_DesvinculaOrdemRecebimento",
            " begin zempo_pec.pkg_ordem_compra_gado.desvincular_ordem_recebimento("
            ":p_id_ordem_compra_gado); end; ",
            {{"p_id_ordem_compra_gado", ordemCompra}});
        return;
    }
    detalhe_oc::executaBloco(
        "Q_VinculaOrdemRecebimento",
        " begin zempo_pec.pkg_ordem_compra_gado.vincular_ordem_recebimento("
        ":p_id_ordem_compra_gado, :p_id_ordem_recebimento); end; ",
        {{"p_id_ordem_compra_gado", ordemCompra}, {"p_id_ordem_recebimento", ordemRecebimento}});
}

// Brings the origin text in line with the receiving order's number in the record. The unlink path
// calls it too, after emptying the number, and the origin is then emptied as well.
void TF_OrdemCompraDetalhe::DBEditOrdemRecebimentoExit(QObject*) {
    if (!MainTable) return;
    const db::Field& id = MainTable->fieldByName("ID_ORDEM_RECEBIMENTO");
    defineCampo("PROCEDENCIA_ORDEM_RECEBIMENTO",
                preenchido(id) ? BuscaValor("ZEMPO_PEC.ORDEM_COMPRA_GADO", "PROCEDENCIA",
                                            "ID_ORDEM_COMPRA_GADO", "", id.value())
                               : Value());
}

// Choosing a number here makes no link. That is done by b_vincularOrdemRecebimentoClick through
// the package.
void TF_OrdemCompraDetalhe::bPesquisaOrdemRecebimentoClick(QObject*) {
    escolheCodigo(DBEditOrdemRecebimento, "ID_ORDEM_RECEBIMENTO", kSqlPesquisaOrdemRecebimento);
}

// Links or unlinks in a fixed order: check the lock, read the action, check the number, run the
// block, then bring the record and the lists up to date.
void TF_OrdemCompraDetalhe::b_vincularOrdemRecebimentoClick(QObject*) {
    if (!MainTable) return;
    // No link change once a lot is released for invoicing.
    if (AtivaVinculoRecebimento(true)) return;
    // The caption tells the action; a refused block puts it back.
    const QString acao = b_vincularOrdemRecebimento->caption();
    // The lock check above has just set the caption from the stored link when the panel is
    // visible, so the action follows the database and not an old screen state.
    const bool vincula = acao == kVincularRecebimento;
    const db::Field& recebimento = MainTable->fieldByName("ID_ORDEM_RECEBIMENTO");
    // Without this check an empty number would reach VinculaOrdemRecebimento as null and run the
    // unlink block.
    if (vincula && !preenchido(recebimento)) {
        ui::messages().warning("Informe a Ordem de Recebimento!");
        DBEditOrdemRecebimento->setFocusIfCan();
        return;
    }
    b_vincularOrdemRecebimento->setCaption(vincula ? kDesfazerVinculo : kVincularRecebimento);
    // The caption was already switched above, so a failure has to restore it, or the next click
    // would take the opposite action. The exception is thrown on so that the error is still
    // reported and the refresh below is skipped.
    try {
        VinculaOrdemRecebimento(Value(ordem()), vincula ? recebimento.value() : Value());
    } catch (...) {
        b_vincularOrdemRecebimento->setCaption(acao);
        throw;
    }
    // After an unlink the record still holds the old number. It is emptied here, and the exit
    // handler then empties the origin text. A link needs no such step because the record already
    // holds the number.
    if (!vincula) {
        editaOrdem();
        defineCampo("ID_ORDEM_RECEBIMENTO", Value());
        DBEditOrdemRecebimentoExit(DBEditOrdemRecebimento);
    }
    // The receiving order's data and the species read again.
    AbreRecebimento();
    // Both lists are read after the block has run: the receipts query follows the stored
    // ID_ORDEM_RECEBIMENTO, so reading it earlier would show the rows of the previous link.
    abreComOrdem(*Q_EspecieGado, "ID_ORDEM_COMPRA_GADO");
}

// ---------------------------------------------------------------- receiving rancher

void TF_OrdemCompraDetalhe::btnPecuaristaRecebClick(QObject*) {
    escolhePecuarista(edtPecuaristaReceb, "CODIGO_ENTIDADE_RECEB");
}

// Turns the typed code into the rancher's id, checks that the entity is active and then has the
// name confirmed. The order's record is put in edit first because the defineCampo calls write to
// it.
void TF_OrdemCompraDetalhe::edtPecuaristaRecebExit(QObject*) {
    if (!MainTable) return;
    editaOrdem();
    const db::Field& codigo = MainTable->fieldByName("CODIGO_ENTIDADE_RECEB");
    if (!preenchido(codigo)) {
        // An emptied code takes the name and the id with it, so that no id of an earlier rancher
        // stays behind a blank field.
        defineCampo("NOME_ENTIDADE_RECEB", Value());
        defineCampo("ID_ENTIDADE_PROPRIETARIO_RECEB", Value());
        return;
    }
    // The id is written before the checks because the next call reads it back from the record. The
    // property handlers below depend on the same field.
    defineCampo("ID_ENTIDADE_PROPRIETARIO_RECEB", idEntidade(codigo.value()));
    detalhe_oc::exigeEntidadeAtiva(
        MainTable->fieldByName("ID_ENTIDADE_PROPRIETARIO_RECEB").value(),
        "Atenção! Esse Pecuarista encontra-se inativado no Sistema. Verificar o Cadastro de "
        "Entidades! ");
    // Reached only when the active check lets the rancher through.
    confirmaPecuarista(edtPecuaristaReceb, "NOME_ENTIDADE_RECEB");
}

// ---------------------------------------------------------------- receiving property

void TF_OrdemCompraDetalhe::btnPropriedadeRecebClick(QObject*) {
    if (!MainTable) return;
    // The property list is asked for by the rancher's id, which comes from this code, so without a
    // code there is no owner to list properties for.
    if (!preenchido(MainTable->fieldByName("CODIGO_ENTIDADE_RECEB"))) {
        ui::messages().warning("Informe o pecuarista!!");
        return;
    }
    escolhePropriedade(edtPropriedadeReceb, "ID_PROPRIEDADE_RURAL_RECEB",
                       MainTable->fieldByName("ID_ENTIDADE_PROPRIETARIO_RECEB").value());
}

// Checks the property against the receiving rancher's id, not the order's own supplier. The
// description is written only after the property has been accepted.
void TF_OrdemCompraDetalhe::edtPropriedadeRecebExit(QObject*) {
    if (!MainTable || !F_OrdemCompra) return;
    editaOrdem();
    const db::Field& propriedade = MainTable->fieldByName("ID_PROPRIEDADE_RURAL_RECEB");
    if (!preenchido(propriedade)) {
        defineCampo("DESC_PROPRIEDADE_RECEBIMENTO", Value());
        return;
    }
    // A refused property keeps the focus and stops a save that left the edit.
    if (!aceitaPropriedade(propriedade.value(),
                           MainTable->fieldByName("ID_ENTIDADE_PROPRIETARIO_RECEB").value())) {
        // The focus has to be set first, since the abort leaves the handler and the description
        // below is then not written.
        edtPropriedadeReceb->setFocusIfCan();
        ui::silentAbort();
    }
    defineCampo("DESC_PROPRIEDADE_RECEBIMENTO",
                sessao().selectValue("SELECT DESCRICAO FROM ZEMPO_PEC.PROPRIEDADE_RURAL "
                                     "WHERE ID_PROPRIEDADE_RURAL = :ID_PROPRIEDADE_RURAL",
                                     {{"ID_PROPRIEDADE_RURAL", propriedade.value()}}));
}

}  // namespace zempo
