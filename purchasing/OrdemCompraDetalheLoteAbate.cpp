// The slaughter lots of the order on the tab "Lotes Abate": the lot list with the state of each
// lot, the remark for the settlement and the European-Union flag written as soon as a row is
// posted, and the focused lot driving the records of the lot group "Preços do Lote" and which of
// its buttons may act. The checks the schedule dialog and the invoicing release run on lots
// live here too.
#include <cmath>
#include <string>

#include "data/Datamodule_Library.h"
#include "data/ZEMPO.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"
#include "platform/db/updatesql.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal.h"
#include "platform/ui/pages.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/widgets.h"
#include "purchasing/OrdemCompra.h"
#include "purchasing/OrdemCompraAlteraEscalaAbate.h"
#include "purchasing/OrdemCompraDetalhe.h"
#include "purchasing/OrdemCompraDetalheConsulta.h"
#include "purchasing/ReclassificacaoPesagens.h"

namespace zempo {

namespace {

using db::Value;

// The states of a lot as the lot list shows them.
struct SituacaoLoteAbate {
    static constexpr const char* Curral = "CURRAL";    // no carcass weighed yet
    static constexpr const char* Abatido = "ABATIDO";  // at least one weighing
};

using detalhe_oc::defineParametro;
using detalhe_oc::kFormatoCabecas;
using detalhe_oc::kFormatoValor;
using detalhe_oc::numero;

// The first 40 characters of the pens, the species, rancher and property texts and the state;
// the heads in the lot's pens that belong to receivings of the order (null without pens).
// The data of the first received item put into the lot decide city, state, property and its
// European-Union flag. An order priced by carcass weight leaves out lots that started without
// heads; an order whose weight kind is neither 0 nor 1 lists none. Every lot is of the order
// :ID_ORDEM_COMPRA: the order's rancher, property and expected heads are subqueries on it alone,
// which the database reads once for the list, not once per lot.
constexpr const char* kSqlLoteAbate = R"(SELECT /*PRG# 3362*/ X.*
  FROM (SELECT A.ID_LOTE_ABATE,
               A.NUMERO_LOTE,
               SUBSTR(ZEMPO_PEC.PKG_LOTE_ABATE.CURRAIS(A.ID_LOTE_ABATE), 1, 40) CURRAL,
               A.SEQUENCIA,
               A.DATA,
               A.DATA_INICIO,
               A.DATA_FIM,
               A.ID_ORDEM_COMPRA_GADO,
               O.PESO_MORTO,
               SUBSTR(ZEMPO_PEC.PKG_ESPECIE_GADO.ESPECIE_GADO(O.ID_ORDEM_COMPRA_GADO, NULL,
                                                               A.ID_LOTE_ABATE), 1, 200) ESPECIE,
               SUBSTR(CASE
                        WHEN ZEMPO_PEC.PKG_LOTE_ABATE.NOME_PECUARISTA_LOTE(A.ID_LOTE_ABATE) IS NOT NULL
                          THEN ZEMPO_PEC.PKG_LOTE_ABATE.NOME_PECUARISTA_LOTE(A.ID_LOTE_ABATE)
                        WHEN O.ID_ENTIDADE_PROPRIETARIO IS NULL THEN ASS.NOME
                        WHEN (SELECT ZEMPO_PEC.PKG_LOTE_ABATE.NOME_PECUARISTA(:ID_ORDEM_COMPRA)
                                FROM DUAL) IS NOT NULL
                          THEN (SELECT ZEMPO_PEC.PKG_LOTE_ABATE.NOME_PECUARISTA(:ID_ORDEM_COMPRA)
                                  FROM DUAL)
                        ELSE PRO.NOME
                      END, 1, 200) PECUARISTA,
               ASS.NOME ASSESSOR,
               SUBSTR(NVL(ZEMPO_PEC.PKG_LOTE_ABATE.PROPRIEDADE_RURAL_LOTE(A.ID_LOTE_ABATE),
                          (SELECT ZEMPO_PEC.PKG_LOTE_ABATE.PROPRIEDADE_RURAL(:ID_ORDEM_COMPRA)
                             FROM DUAL)), 1, 200) PROCEDENCIA,
               CI1.DESCRICAO CIDADE,
               CI1.UF,
               UF1.DESCRICAO NOMEUF,
               (SELECT SUM(LC.QUANTIDADE)
                  FROM ZEMPO_PEC.LOTE_ABATE_CURRAL LC
                  JOIN ZEMPO_PEC.ITEM_RECEBIMENTO_GADO I
                    ON I.ID_ITEM_RECEBIMENTO_GADO = LC.ID_ITEM_RECEBIMENTO_GADO
                  JOIN ZEMPO_PEC.RECEBIMENTO_GADO R ON R.ID_RECEBIMENTO_GADO = I.ID_RECEBIMENTO_GADO
                 WHERE LC.ID_LOTE_ABATE = A.ID_LOTE_ABATE
                   AND R.ID_ORDEM_COMPRA_GADO = A.ID_ORDEM_COMPRA_GADO) QUANTIDADE,
               P1.DESCRICAO PROPRIEDADE_RURAL,
               CASE WHEN EXISTS (SELECT 1
                                   FROM ZEMPO_PEC.CARCACA_PESAGEM C
                                  WHERE C.ID_LOTE_ABATE = A.ID_LOTE_ABATE)
                    THEN 'ABATIDO' ELSE 'CURRAL' END SITUACAO,
               (SELECT SUM(IT.QUANTIDADE)
                  FROM ZEMPO_PEC.ITEM_ORDEM_COMPRA_GADO IT
                 WHERE IT.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA) QUANTIDADE_PREVISTA,
               O.SITUACAO SITUACAO_OC,
               CASE WHEN EXISTS (SELECT 1
                                   FROM ZEMPO_PEC.ACERTO_LOTE AL
                                   JOIN ZEMPO_PEC.ACERTO AC ON AC.ID_ACERTO = AL.ID_ACERTO
                                  WHERE AL.ID_LOTE_ABATE = A.ID_LOTE_ABATE
                                    AND AC.ENCERRADO = 1
                                    AND AC.CANCELADO = 0)
                    THEN 1 ELSE 0 END EXISTE_ACERTO,
               A.DATA_ENCERRAMENTO,
               A.USUARIO_ENCERRAMENTO,
               NVL(A.DATA_LIBERACAO_FAT, A.DATA_LIBERACAO_FAT_WF) DATA_LIBERACAO_FAT,
               A.OBSERVACOES_ACERTO,
               A.HABILITADO_UE,
               CASE WHEN P1.ID_PROPRIEDADE_RURAL IS NOT NULL THEN NVL(P1.HABILITADO_UE, 0)
                    ELSE NVL(PO.HABILITADO_UE, 0) END PROPRIEDADE_HABILITADO_UE,
               ZEMPO_PEC.PKG_LOTE_ABATE.QUANTIDADE_GRAXARIA(A.ID_LOTE_ABATE) QUANTIDADE_GRAXARIA,
               A.DATA_FECHAMENTO,
               A.SITUACAO_LOTE
          FROM ZEMPO_PEC.LOTE_ABATE A
          JOIN ZEMPO_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = A.ID_ORDEM_COMPRA_GADO
          LEFT JOIN ZEMPO_VEN.ENTIDADE ASS ON ASS.ID_ENTIDADE = O.ID_ENTIDADE_ACESSOR
          LEFT JOIN ZEMPO_VEN.ENTIDADE PRO ON PRO.ID_ENTIDADE = O.ID_ENTIDADE_PROPRIETARIO
          LEFT JOIN ZEMPO_PEC.PROPRIEDADE_RURAL PO ON PO.ID_PROPRIEDADE_RURAL = O.ID_PROPRIEDADE_RURAL
          LEFT JOIN ZEMPO_PEC.ITEM_RECEBIMENTO_GADO I1
            ON I1.ID_ITEM_RECEBIMENTO_GADO = (SELECT MIN(LC1.ID_ITEM_RECEBIMENTO_GADO)
                                                FROM ZEMPO_PEC.LOTE_ABATE_CURRAL LC1
                                               WHERE LC1.ID_LOTE_ABATE = A.ID_LOTE_ABATE)
          LEFT JOIN ZEMPO_PEC.RECEBIMENTO_GADO R1 ON R1.ID_RECEBIMENTO_GADO = I1.ID_RECEBIMENTO_GADO
          LEFT JOIN ZEMPO_PEC.PROPRIEDADE_RURAL P1 ON P1.ID_PROPRIEDADE_RURAL = R1.ID_PROPRIEDADE_RURAL
          LEFT JOIN ZEMPO_FIN.CEP CP1 ON CP1.CEP = P1.CEP
          LEFT JOIN ZEMPO_FIN.CIDADE CI1 ON CI1.ID_CIDADE = CP1.CODIGO_CIDADE
          LEFT JOIN ZEMPO_MAT.ESTADO UF1 ON UF1.UF = CI1.UF
         WHERE A.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA) X
 WHERE X.PESO_MORTO = 0
    OR (X.PESO_MORTO = 1 AND (X.DATA_INICIO IS NULL OR X.QUANTIDADE IS NULL OR X.QUANTIDADE > 0))
 ORDER BY X.SEQUENCIA)";

}  // namespace

// Hands out the lot list's text, which is local to this source, so another unit can run the same
// query. Whoever runs it has to fill ID_ORDEM_COMPRA, its one parameter, used in several places of
// the text.
const char* detalhe_oc::SqlLoteAbate() {
    return kSqlLoteAbate;
}

namespace {

// The lot's totals per invoice species over the lines of the order's weight type, with the
// bonus percents of the lot's rancher and the Funrural of its live settlements (shared among
// the settlement's lots in cents as the statements share it, the first lot taking the
// remainder, so the lots' panels add up to the settlement) or, without it, of the lines.
constexpr const char* kSqlTotalLAPreco = R"(SELECT Y.*,
       Y.TOTAL_GERAL - Y.VALOR_FUNRURAL + Y.BONUS_FIDELIDADE + Y.BONUS_UE + Y.BONUS_QUALIDADE VALOR_LIQUIDO
  FROM (SELECT X.*,
               CASE WHEN :PROGRAMA_BONUS = 1 AND :PARTICIPA_PROGRAMA_BONUS = 1
                    THEN ROUND((X.TOTAL_GERAL - X.VALOR_FUNRURAL) * X.PERC_BONUS_FIDELIDADE / 100, 2)
                    ELSE 0 END BONUS_FIDELIDADE,
               CASE WHEN :PROGRAMA_BONUS = 1 AND :PARTICIPA_PROGRAMA_BONUS = 1
                         AND :PROPRIEDADE_HABILITADO_UE = 1
                    THEN ROUND((X.TOTAL_GERAL - X.VALOR_FUNRURAL) * X.PERC_BONUS_UE / 100, 2)
                    ELSE 0 END BONUS_UE,
               CASE WHEN :PROGRAMA_BONUS = 1 AND :PARTICIPA_PROGRAMA_BONUS = 1
                    THEN ROUND((X.TOTAL_GERAL - X.VALOR_FUNRURAL) * X.PERC_BONUS_QUALIDADE / 100, 2)
                    ELSE 0 END BONUS_QUALIDADE
          FROM (SELECT T.ID_ESPECIE_GADO_NOTA,
                       T.TOTAL_GERAL,
                       T.TOTAL_CABECAS,
                       T.VALOR_DESCONTO_FUNRURAL,
                       CASE WHEN NVL(F.FUNRURAL, 0) <> 0 THEN F.FUNRURAL
                            ELSE T.VALOR_DESCONTO_FUNRURAL END VALOR_FUNRURAL,
                       NVL(B.BONUS_FIDELIDADE, 0) PERC_BONUS_FIDELIDADE,
                       NVL(B.BONUS_UE, 0) PERC_BONUS_UE,
                       NVL(B.BONUS_PESO, 0) + NVL(B.BONUS_ACABAMENTO, 0) + NVL(B.BONUS_IDADE, 0) PERC_BONUS_QUALIDADE
                  FROM (SELECT L.ID_ESPECIE_GADO_NOTA,
                               ROUND(SUM(L.LINHA), 2) TOTAL_GERAL,
                               SUM(L.QUANTIDADE_ACERTO) TOTAL_CABECAS,
                               SUM(CASE WHEN L.FUNRURAL_LIVRE = 1 THEN 0
                                        ELSE ROUND(L.LINHA * :ALIQUOTA_FUNRURAL / 100, 2) END) VALOR_DESCONTO_FUNRURAL
                          FROM (SELECT P.ID_ESPECIE_GADO_NOTA,
                                       NVL(P.QUANTIDADE_ACERTO, P.QUANTIDADE) QUANTIDADE_ACERTO,
                                       NVL(O.FUNRURAL_LIVRE, 0) FUNRURAL_LIVRE,
                                       CASE WHEN NVL(PC.UNIDADE_COMPRA, 'A') = 'A'
                                            THEN NVL(P.PESO_LIQUIDO, 0) * NVL(P.VALOR_UNITARIO, 0) / 15
                                            ELSE NVL(P.PESO_LIQUIDO, 0) * NVL(P.VALOR_UNITARIO, 0) END LINHA
                                  FROM ZEMPO_PEC.LOTE_ABATE_PRECO P
                                  JOIN ZEMPO_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA
                                  LEFT JOIN ZEMPO_PEC.PARAMETRO_ORDEM_COMPRA_GADO PC
                                    ON PC.CODIGO_EMPRESA = :CODIGO_EMPRESA
                                 WHERE P.ID_LOTE_ABATE = :ID_LOTE_ABATE
                                   AND P.TIPO_PESO = CASE WHEN O.PESO_MORTO = 0 THEN 'V' ELSE 'M' END) L
                         GROUP BY L.ID_ESPECIE_GADO_NOTA) T
                  LEFT JOIN (SELECT SUM(BP.BONUS_FIDELIDADE) BONUS_FIDELIDADE, SUM(BP.BONUS_UE) BONUS_UE,
                                    SUM(BP.BONUS_PESO) BONUS_PESO, SUM(BP.BONUS_ACABAMENTO) BONUS_ACABAMENTO,
                                    SUM(BP.BONUS_IDADE) BONUS_IDADE
                               FROM ZEMPO_PEC.BONUS_PECUARISTA BP
                               JOIN ZEMPO_PEC.BONUS_PECUARISTA_LOTE BL
                                 ON BL.ID_BONUS_PECUARISTA = BP.ID_BONUS_PECUARISTA
                              WHERE BL.ID_LOTE_ABATE = :ID_LOTE_ABATE) B ON 1 = 1
                  LEFT JOIN (SELECT SUM(CASE WHEN S.ID_LOTE_ABATE = S.PRIMEIRO_LOTE
                                             THEN S.VALOR_FUNRURAL
                                                  - ROUND(S.VALOR_FUNRURAL / S.LOTES, 2) * (S.LOTES - 1)
                                             ELSE ROUND(S.VALOR_FUNRURAL / S.LOTES, 2) END) FUNRURAL
                               FROM (SELECT AL.ID_LOTE_ABATE,
                                            AC.VALOR_FUNRURAL,
                                            (SELECT COUNT(*) FROM ZEMPO_PEC.ACERTO_LOTE AL2
                                              WHERE AL2.ID_ACERTO = AC.ID_ACERTO) LOTES,
                                            (SELECT MIN(AL2.ID_LOTE_ABATE) FROM ZEMPO_PEC.ACERTO_LOTE AL2
                                              WHERE AL2.ID_ACERTO = AC.ID_ACERTO) PRIMEIRO_LOTE
                                       FROM ZEMPO_PEC.ACERTO AC
                                       JOIN ZEMPO_PEC.ACERTO_LOTE AL ON AL.ID_ACERTO = AC.ID_ACERTO
                                       JOIN ZEMPO_PEC.ORDEM_COMPRA_GADO O2 ON O2.ID_ORDEM_COMPRA_GADO = AC.ID_ORDEM_COMPRA_GADO
                                       JOIN ZEMPO_PEC.PARAMETROS PA ON PA.CODIGO_EMPRESA = O2.CODIGO_EMPRESA
                                      WHERE AL.ID_LOTE_ABATE = :ID_LOTE_ABATE
                                        AND NVL(AC.CANCELADO, 0) = 0
                                        AND NVL(PA.IMPRIME_INSS, 0) = 1
                                        AND NVL(O2.FUNRURAL_LIVRE, 0) = 0) S) F ON 1 = 1) X) Y
 ORDER BY Y.ID_ESPECIE_GADO_NOTA)";

}  // namespace

// Fills the lot list's query, its update object and the helper queries, and hangs the handlers on
// the list, its grid and two buttons. It has to run before the list is first opened, because
// opening relies on the text set here and on the scroll and open handlers to load the focused
// lot's records.
void TF_OrdemCompraDetalhe::criaLoteAbate() {
    Q_LoteAbate->sql().setText(kSqlLoteAbate);
    // The unique_ptr member owns the update object; UpdLoteAbate is a plain pointer to the same
    // object and must not be deleted or outlive it.
    m_updLoteAbate = std::make_unique<db::UpdateSql>("UpdLoteAbate");
    UpdLoteAbate = m_updLoteAbate.get();
    // Of the list's columns just the remark and the European-Union flag are written back. The
    // others are joined, computed or kept by other steps, so an edit to one of them would not
    // reach the table through this statement.
    UpdLoteAbate->modifySql().setText(R"(UPDATE ZEMPO_PEC.LOTE_ABATE
   SET OBSERVACOES_ACERTO = :OBSERVACOES_ACERTO,
       HABILITADO_UE = :HABILITADO_UE
 WHERE ID_LOTE_ABATE = :OLD_ID_LOTE_ABATE)");
    // With cached updates a posted row waits in the query until applyUpdates sends it through the
    // update object, because the joined list is no table the query could write by itself.
    // Q_LoteAbateAfterPost does that right after the post.
    Q_LoteAbate->setCachedUpdates(true);
    Q_LoteAbate->setUpdateObject(UpdLoteAbate);
    Q_LoteAbate->afterInsert = [this](db::Query& q) { Q_LoteAbateAfterInsert(q); };
    Q_LoteAbate->afterPost = [this](db::Query& q) { Q_LoteAbateAfterPost(q); };
    // Moving to another lot runs the whole refresh of prices, totals and buttons, so code that
    // steps through this list pays for several queries per row.
    Q_LoteAbate->afterScroll = [this](db::Query&) { cxGrid2DBTableView1FocusedRecordChanged(); };
    // An empty list has no record to scroll to: its buttons follow "no lot" all the same.
    Q_LoteAbate->afterOpen = [this](db::Query& q) {
        if (q.isEmpty()) cxGrid2DBTableView1FocusedRecordChanged();
    };

    // A sum without GROUP BY returns one row even for a lot without settlements or a null lot, and
    // NVL turns its null into 0, so the focus handler can read ADIANTAMENTO without testing for an
    // empty result.
    Q_AdiantamentoLote = CriaConsulta(m_adiantamentoLote, "Q_AdiantamentoLote",
                                      R"(SELECT NVL(SUM(A.VALOR_ADIANTAMENTO), 0) ADIANTAMENTO
  FROM ZEMPO_PEC.ACERTO A
  JOIN ZEMPO_PEC.ACERTO_LOTE L ON L.ID_ACERTO = A.ID_ACERTO
 WHERE A.CANCELADO = 0
   AND L.ID_LOTE_ABATE = :ID_LOTE_ABATE)");
    // QUANTIDADE takes the settled heads where a line has them, QUANTIDADE_TOTAL the lot's own
    // heads: a line with 10 heads of which 9 are settled adds 9 to the first and 10 to the second.
    // Lines whose weight is zero or null drop out of all three sums.
    Q_TotalLoteAbatePreco =
        CriaConsulta(m_totalLoteAbatePreco, "Q_TotalLoteAbatePreco",
                     R"(SELECT SUM(NVL(QUANTIDADE_ACERTO, QUANTIDADE)) QUANTIDADE,
       SUM(PESO) PESO,
       SUM(QUANTIDADE) QUANTIDADE_TOTAL
  FROM ZEMPO_PEC.LOTE_ABATE_PRECO
 WHERE ID_LOTE_ABATE = :ID_LOTE_ABATE
   AND PESO <> 0
   AND TIPO_PESO = :TIPO_PESO)");
    // Worked through for one line in unit A, which is also the unit when the company has none set:
    // 3000 of net weight at 300 gives 3000 * 300 / 15 = 60000. A Funrural of 1.5 percent takes
    // 900. A fidelity bonus of 2 percent is reckoned after that deduction, (60000 - 900) * 2 / 100
    // = 1182, so with no other bonus VALOR_LIQUIDO is 60000 - 900 + 1182 = 60282. In another unit
    // the division by 15 falls away.
    Q_TotalLAPreco = CriaConsulta(m_totalLAPreco, "Q_TotalLAPreco", kSqlTotalLAPreco);
    Q_TotalLAPreco->afterOpen = [](db::Query& q) {
        // The loop gives TOTAL_CABECAS the money format as well, and the statement after it
        // replaces that, so the two must stay in this order. The species column is left out
        // because it holds a key, not an amount.
        for (int i = 0; i < q.fieldCount(); ++i)
            if (q.field(i).fieldName() != "ID_ESPECIE_GADO_NOTA")
                q.field(i).setDisplayFormat(kFormatoValor);
        // Heads are counted, not measured: whole, with a half carcass's half where there is one.
        if (db::Field* f = q.findField("TOTAL_CABECAS")) f->setDisplayFormat(kFormatoCabecas);
    };
    m_dsTotalLAPreco = std::make_unique<db::DataSource>(Q_TotalLAPreco, "DS_TotalLAPreco");
    DS_TotalLAPreco = m_dsTotalLAPreco.get();
    // Lists the focused lot's weighings marked as modified. It is reopened with the other lot
    // queries on each change of focus, so its rows belong to the lot shown.
    Q_RetornaPesagens = CriaConsulta(m_retornaPesagens, "Q_RetornaPesagens",
                                     R"(SELECT ID_CARCACA_PESAGEM
  FROM ZEMPO_PEC.CARCACA_PESAGEM
 WHERE ID_LOTE_ABATE = :ID_LOTE_ABATE
   AND MODIFICADO = 1)");

    // The European-Union check box is posted (and so written) as soon as it changes.
    if (ui::GridColumn* ue = cxGrid2DBTableView1->columnByField("HABILITADO_UE")) {
        ue->setImmediatePost(true);
        // This is just the starting state. The focus handler sets the column's read-only flag
        // again for each lot, from the European-Union flag of the property.
        ue->setReadOnly(false);
    }
    cxGrid2DBTableView1->onCellClick = [this](ui::DataGrid& g, ui::GridColumn& c, int row) {
        cxGrid2DBTableView1CellClick(g, c, row);
    };
    // The same handler serves the double click on the lot grid further down, which is why the
    // handler itself looks at whether the button is enabled.
    SpeedButton39->onClick = [this](QObject* s) { SpeedButton39Click(s); };
    SpeedButton4->onClick = [this](QObject*) { AlteraClassificacaoLote(*this); };
    cxGrid2DBTableView1->onDblClick = [this](QObject* s) { SpeedButton39Click(s); };
}

// ---------------------------------------------------------------- the lot rows

void TF_OrdemCompraDetalhe::Q_LoteAbateAfterInsert(db::Query& DataSet) {
    // The key is drawn from the sequence as soon as the row is inserted, so the new lot can be
    // referred to before it is posted. A row given up afterwards leaves a gap in the numbers.
    DataSet.fieldByName("ID_LOTE_ABATE").setAsFloat(ProximoSequencial("ZEMPO_PEC.SQ_LOTE_ABATE"));
    // The lot starts with the slaughter date of the order, read from the order's record as it
    // stands at that moment, including a date not yet stored.
    DataSet.fieldByName("DATA").setValue(MainTable->fieldByName("Data Abate").value());
}

// Sends the posted row to the database at once and then recalculates the totals. The order counts:
// if applyUpdates throws, commitUpdates is not reached and the change is not taken as written.
void TF_OrdemCompraDetalhe::Q_LoteAbateAfterPost(db::Query& DataSet) {
    if (DataSet.updatesPending()) {
        DataSet.applyUpdates();
        DataSet.commitUpdates();
    }
    // The European-Union flag just posted decides one of the bonuses, so the totals panel has to
    // be read again even though no price line changed.
    AbreTotalLAPreco();
}

// Reopens the totals per species for the focused lot. The lot and its flag come from the lot list,
// the order, company, rate and participation from the order's record, but the lines are summed in
// the database, so an edited price line counts only after it has been stored.
void TF_OrdemCompraDetalhe::AbreTotalLAPreco() {
    db::Query& q = *Q_TotalLAPreco;
    q.close();
    const bool comLote = Q_LoteAbate->active() && !Q_LoteAbate->isEmpty();
    // Without a focused lot the parameter is null. No line matches a null lot, so the query opens
    // without rows and the panel is cleared instead of keeping the former lot's totals.
    const Value lote = comLote ? Q_LoteAbate->fieldByName("ID_LOTE_ABATE").value() : Value();
    q.paramByName("ID_LOTE_ABATE").setValue(lote);
    q.paramByName("ID_ORDEM_COMPRA")
        .setValue(MainTable->fieldByName("Número Ordem Compra").value());
    // The three bonuses are paid only where this parameter and PROGRAMA_BONUS are both 1;
    // otherwise the query sets them to 0 and the net value is the total less Funrural.
    q.paramByName("PARTICIPA_PROGRAMA_BONUS")
        .setAsFloat(numero(MainTable->findField("PARTICIPA_PROGRAMA_BONUS")));
    // Despite the parameter's name, the value sent is the lot's own flag, the one the check box in
    // the lot grid changes, and not the list column PROPRIEDADE_HABILITADO_UE. That is what makes
    // ticking the box move the bonus.
    q.paramByName("PROPRIEDADE_HABILITADO_UE")
        .setAsFloat(comLote ? numero(Q_LoteAbate->findField("HABILITADO_UE")) : 0);
    // The setting comes from the order list form. When that form is absent 0 is sent, which
    // switches the bonuses off rather than failing.
    q.paramByName("PROGRAMA_BONUS")
        .setAsFloat(F_OrdemCompra
                        ? numero(F_OrdemCompra->Q_Parametro_Compra->findField("PROGRAMA_BONUS"))
                        : 0);
    q.paramByName("CODIGO_EMPRESA").setValue(MainTable->fieldByName("Empresa").value());
    // The rate is a percentage, applied and rounded line by line, and gives way to the Funrural of
    // the lot's settlements when that is not zero. A settlement's 100.00 over three lots gives
    // ROUND(100 / 3, 2) = 33.33 to two of them and 100.00 - 66.66 = 33.34 to the one with the
    // lowest id.
    q.paramByName("ALIQUOTA_FUNRURAL")
        .setAsFloat(numero(MainTable->findField("ALIQUOTA_FUNRURAL")));
    q.open();
}

void TF_OrdemCompraDetalhe::cxGrid2DBTableView1CellClick(ui::DataGrid& Grid, ui::GridColumn&, int) {
    // The lot is remembered only when exactly one row is selected. A click that extends a
    // selection leaves the id of the earlier click in place.
    if (Grid.selectedRowCount() == 1 && Q_LoteAbate->active() && !Q_LoteAbate->isEmpty())
        id_lote_abate = Q_LoteAbate->fieldByName("ID_LOTE_ABATE").value();
}

void TF_OrdemCompraDetalhe::SpeedButton39Click(QObject*) {
    // A double click on the grid arrives here without passing through the button, so the disabled
    // state has to be tested by hand.
    if (!SpeedButton39->isEnabled()) return;
    // A new lot hangs off the stored order.
    if (MainTable->isEditing()) gravaEEditaOrdem();
    // The list of lots and the prices of the focused one are read again, also after a failure.
    try {
        // The dialog is a local of the try block, so it is already gone when the lots are read
        // again, both on the normal road and in the handler below.
        ui::FormPtr<TF_OrdemCompraAlteraEscalaAbate> escala =
            ui::make<TF_OrdemCompraAlteraEscalaAbate>(this);
        ui::showModal(*escala);
    } catch (...) {
        // A second failure while rereading the list is swallowed here, because it would otherwise
        // replace the first error, the one the user needs to see.
        try {
            abreComOrdem(*Q_LoteAbate, "ID_ORDEM_COMPRA");
        } catch (...) {
        }
        // Rethrows the exception of the dialog, not the one of the reread: the inner handler has
        // ended by now, so the outer exception is the current one again.
        throw;
    }
    // Reopening goes through the scroll handler, or through afterOpen when the list is empty, so
    // prices, totals and buttons are refreshed without a further call.
    abreComOrdem(*Q_LoteAbate, "ID_ORDEM_COMPRA");
}

// ---------------------------------------------------------------- focusing a lot

void TF_OrdemCompraDetalhe::cxGrid2DBTableView1FocusedRecordChanged() {
    // Brings everything that depends on the focused lot into step with it. The steps build on one
    // another: the advance is a parameter of the price lines, the starting weight and heads come
    // from the queries opened before, and the buttons are set last. The lot list can fire before
    // the order is open, and then there is nothing to follow.
    if (!MainTable || !MainTable->active()) return;
    const bool comLote = Q_LoteAbate->active() && !Q_LoteAbate->isEmpty();
    // A null lot is passed on purpose when the list is empty, so that the queries below are still
    // reopened and no longer show the previous lot.
    const Value lote = comLote ? Q_LoteAbate->fieldByName("ID_LOTE_ABATE").value() : Value();
    const bool pesoMorto = numero(MainTable->findField("Peso Morto")) != 0;

    // 1. The weighing header record follows the lot list by its link.
    // 2.
    Q_AdiantamentoLote->close();
    Q_AdiantamentoLote->paramByName("ID_LOTE_ABATE").setValue(lote);
    Q_AdiantamentoLote->open();
    // Read before the price lines are opened, because their query takes the advance as a
    // parameter.
    const Value adiantamento = Q_AdiantamentoLote->fieldByName("ADIANTAMENTO").value();

    // 3.
    if (Q_LoteAbate->active()) {
        db::Query& precos = *Q_LoteAbatePreco;
        // A price line still being edited belongs to the lot being left. It has to be posted
        // before the query is closed, or the edit would go with the closed rows.
        detalhe_oc::postaLinha(precos);
        precos.close();
        defineParametro(precos, "ID_LOTE_ABATE", lote);
        defineParametro(precos, "ADIANTAMENTO", adiantamento);
        defineParametro(precos, "ID_ORDEM_COMPRA",
                        MainTable->fieldByName("Número Ordem Compra").value());
        defineParametro(precos, "CODIGO_EMPRESA", MainTable->fieldByName("Empresa").value());
        // The lines are now those of the new lot. Code further down that reads QUANTIDADE_TOTAL
        // from them relies on this open having taken place.
        precos.open();
    }

    // 4.
    Q_TotalLoteAbatePreco->close();
    Q_TotalLoteAbatePreco->paramByName("ID_LOTE_ABATE").setValue(lote);
    // M for an order by carcass weight, V otherwise, the same split the totals per species make
    // from the order's row, so both panels add up lines of the same weight type.
    Q_TotalLoteAbatePreco->paramByName("TIPO_PESO").setAsString(pesoMorto ? "M" : "V");
    Q_TotalLoteAbatePreco->open();
    // Has to come after the pending price line was posted above, since it sums the lines from the
    // table.
    AbreTotalLAPreco();
    Q_RetornaPesagens->close();
    Q_RetornaPesagens->paramByName("ID_LOTE_ABATE").setValue(lote);
    Q_RetornaPesagens->open();

    // 5.
    peso_inicial = numero(Q_TotalLoteAbatePreco->findField("PESO"));
    if (Q_LoteAbatePreco->active()) {
        // The heads are taken from the price query when it carries the column, and then an empty
        // query counts as 0. Without the column they come from the totals query opened above.
        const db::Field* total = Q_LoteAbatePreco->findField("QUANTIDADE_TOTAL");
        const double q = total ? (Q_LoteAbatePreco->isEmpty() ? 0 : numero(total))
                               : numero(Q_TotalLoteAbatePreco->findField("QUANTIDADE_TOTAL"));
        // A count of zero does not overwrite the value: after a lot with 40 heads, focusing one
        // without lines leaves quantidade_inicial at 40, while peso_inicial is replaced at every
        // change.
        if (q > 0) quantidade_inicial = q;
    }

    // 6.-7. The order's negotiation data follow the release mode only while the lots are the
    // page shown: the show's state and approval rules decide them otherwise.
    habilitaBotoesLote();
    // The box is locked when the property is not enabled for the European Union. The list takes
    // that flag from the property of the lot's first received item, or from the order's property
    // where the item leads to none, and reads a missing flag as 0.
    if (ui::GridColumn* ue = cxGrid2DBTableView1->columnByField("HABILITADO_UE"))
        ue->setReadOnly(comLote &&
                        numero(Q_LoteAbate->findField("PROPRIEDADE_HABILITADO_UE")) == 0);
}

// Chooses one row of switch states from the lot's situation and applies it in one place, so a new
// rule means a new row and not scattered calls. The cases are tested from the strongest lock
// downwards: no lot, closed settlement, carcass-weight lot not closed at slaughter, not yet
// released, released.
void TF_OrdemCompraDetalhe::habilitaBotoesLote() {
    // Mantem is not a third state of a control: it leaves the control as the previous lot or other
    // code set it. Desliga is 0, so a row that is value-initialised switches everything off.
    enum { Mantem = -1, Desliga = 0, Liga = 1 };
    struct Linha {
        // The rows below are filled by position, so a field added or moved here has to be added or
        // moved in each of them.
        int precos, pesagens, romaneio, classificacao, acerto, libera, comissao;
        bool desfazer;  // the release button undoes the release
    };
    const bool comLote = Q_LoteAbate->active() && !Q_LoteAbate->isEmpty();
    Linha l{};
    if (!comLote) {
        // Without a lot the settlement controls are left alone, while everything that works on a
        // single lot is switched off.
        l = {Desliga, Desliga, Desliga, Desliga, Mantem, Desliga, Desliga, false};
    } else if (numero(Q_LoteAbate->findField("EXISTE_ACERTO")) == 1) {
        // EXISTE_ACERTO is 1 for a settlement that is closed and not cancelled. Prices and release
        // are then final, and what remains are the controls of romaneio and acerto.
        l = {Desliga, Desliga, Liga, Desliga, Liga, Desliga, Desliga, false};
    } else {
        // Date and user must both be there, the same rule VerificaLoteEncerrado applies to the
        // stored lot.
        const bool encerrado = !Q_LoteAbate->fieldByName("DATA_ENCERRAMENTO").isNull() &&
                               !Q_LoteAbate->fieldByName("USUARIO_ENCERRAMENTO").isNull();
        // Only an order by carcass weight has to wait for the lot to be closed: Peso Morto 1
        // without closing is not eligible, Peso Morto 0 is. The release button may thus be on for
        // an open lot, and the click still refuses it through VerificaLoteEncerrado.
        const bool elegivel = encerrado || numero(MainTable->findField("Peso Morto")) != 1;
        // The list fills this column from either of two release dates of the lot, so one of them
        // is enough for the lot to count as released.
        const bool liberado = !Q_LoteAbate->fieldByName("DATA_LIBERACAO_FAT").isNull();
        if (!elegivel) {
            l = {Desliga, Liga, Liga, Mantem, Liga, Desliga, Desliga, false};
        } else if (!liberado) {
            // The one case in which prices and the commission value can be edited, and in which
            // the button releases the lot.
            l = {Liga, Liga, Liga, Mantem, Liga, Liga, Liga, false};
        } else {
            // A settlement of any state that is not cancelled holds the lot.
            const bool comAcerto =
                ConexaoDe(*Q_LoteAbate)
                    .selectValue(
                        "SELECT COUNT(*) FROM ZEMPO_PEC.ACERTO_LOTE AL "
                        "JOIN ZEMPO_PEC.ACERTO A ON A.ID_ACERTO = AL.ID_ACERTO "
                        "WHERE AL.ID_LOTE_ABATE = :l AND NVL(A.CANCELADO, 0) = 0",
                        {{"l", Q_LoteAbate->fieldByName("ID_LOTE_ABATE").value()}})
                    .asInteger() > 0;
            // A settlement that is still open does not show in EXISTE_ACERTO and so gets this far.
            // It blocks undoing the release; without one the button stays on and undoes it. Prices
            // stay locked in both cases.
            l = comAcerto ? Linha{Desliga, Liga, Liga, Mantem, Liga, Desliga, Desliga, false}
                          : Linha{Desliga, Liga, Liga, Mantem, Liga, Liga, Desliga, true};
        }
    }
    // Skips the controls altogether for Mantem, so setEnabled is not called and their present
    // state survives.
    auto aplica = [](int estado, std::initializer_list<QWidget*> controles) {
        if (estado == Mantem) return;
        for (QWidget* w : controles) w->setEnabled(estado == Liga);
    };
    aplica(l.precos, {SpeedButton1});
    aplica(l.pesagens, {SpeedButton2});
    aplica(l.romaneio, {SpeedButton3});
    aplica(l.classificacao, {SpeedButton4});
    aplica(l.acerto, {SpeedButton5, cbReciboUnico});
    aplica(l.libera, {b_LiberaFaturamento});
    if (l.libera == Liga) {
        // Sets the button's picture and hint and also liberado_faturamento, which the click reads
        // to choose its road. That flag is true while the lot can still be released and false once
        // the click would undo the release, the reverse of what its name suggests. With the button
        // off it keeps its former value.
        ModoLiberaFaturamento(!l.desfazer);
        if (PageControl2->activePage() == TabSheet12) liberaDadosNegociacao(!l.desfazer);
    }
    // Runs for every case, unlike the release mode above, so the commission value is closed again
    // on leaving a lot that allowed it.
    HabilitaValorComissao(l.comissao == Liga);
}

// ---------------------------------------------------------------- checks on lots

bool TF_OrdemCompraDetalhe::LancarLoteAbatePreco(double idOrdemCompra) {
    // Answers whether a first lot may still be entered by hand for the order, and shows the reason
    // itself when it may not, so a caller needs no message of its own. Both counts are taken from
    // the database at the moment of the call.
    db::Session& s = sessao();
    const db::Binds ordem{{"ORDEM", Value(idOrdemCompra)}};
    // Receiving is tested before existing lots. An order that has both gets this message, which
    // sends the user to the schedule program directly instead of telling them to wait for the
    // receiving.
    if (s.selectValue(R"(SELECT COUNT(*)
  FROM ZEMPO_PEC.ITEM_RECEBIMENTO_GADO I
  JOIN ZEMPO_PEC.RECEBIMENTO_GADO R ON R.ID_RECEBIMENTO_GADO = I.ID_RECEBIMENTO_GADO
 WHERE R.ID_ORDEM_COMPRA_GADO = :ORDEM)",
                      ordem)
            .asInteger() > 0) {
        ui::messages().warning(
            "Esta Ordem de Compra já foi recebida.\rCaso deseje incluir um novo lote, faça "
            "através do programa \"Altera Escala do Abate\"",
            "Atenção");
        return false;
    }
    if (s.selectValue(
             "SELECT COUNT(*) FROM ZEMPO_PEC.LOTE_ABATE WHERE ID_ORDEM_COMPRA_GADO = :ORDEM", ordem)
            .asInteger() > 0) {
        ui::messages().warning(
            "Já existe um Lote Abate lançado para esta Ordem de Compra\rCaso deseje incluir um "
            "novo lote, somente será possível após o Recebimento do Gado, através do programa "
            "\"Altera Escala do Abate\"",
            "Atenção");
        return false;
    }
    // Reached only when the order has neither received items nor a lot.
    return true;
}

// Returns true when the lot may go on, the opposite sense of VerificaCurralNaoAlocado below, where
// true means a problem was found. It asks the table and not the lot list, so a lot closed since
// the list was read already counts.
bool TF_OrdemCompraDetalhe::VerificaLoteEncerrado(double idLoteAbate) {
    const Value encerrado = sessao().selectValue(R"(SELECT DISTINCT 1 encerrado
  FROM zempo_pec.lote_abate
 WHERE data_encerramento IS NOT NULL
   AND usuario_encerramento IS NOT NULL
   AND id_lote_abate = :id_lote_abate)",
                                                 {{"id_lote_abate", Value(idLoteAbate)}});
    // An open or unknown lot yields no row, which arrives as a null value; it is tested first so
    // that the number is read only when there is one.
    if (!encerrado.isNull() && encerrado.asInteger() == 1) return true;
    ui::messages().warning(
        "Atenção!! \r\rEste lote não pode ser liberado para o faturamento, pois não foi "
        "encerrado no Abate.",
        "Atenção");
    return false;
}

// Returns true when pens of the order are still without a lot, after naming them in a warning, so
// the caller has to stop on true. The order, company and day must belong together: if they do not
// match the order's row no pen is listed, and the answer is false as if everything were allocated.
bool TF_OrdemCompraDetalhe::VerificaCurralNaoAlocado(double idOrdemCompra, double codigoEmpresa,
                                                     double dataAbate) {
    // A pen row without ID_LOTE_ABATE holds received cattle not yet put into a lot. The day is
    // compared through TRUNC on both sides, so a time of day in either date does not matter. Pen
    // 12 with a species described as BOI is listed as 12 - ( BOI ).
    auto st =
        sessao().prepare(R"(SELECT LC.NUMERO_CURRAL || ' - ' || '( ' || E.DESCRICAO || ' )' CURRAL
  FROM ZEMPO_PEC.LOTE_ABATE_CURRAL LC
  JOIN ZEMPO_PEC.ITEM_RECEBIMENTO_GADO I ON I.ID_ITEM_RECEBIMENTO_GADO = LC.ID_ITEM_RECEBIMENTO_GADO
  JOIN ZEMPO_PEC.RECEBIMENTO_GADO R ON R.ID_RECEBIMENTO_GADO = I.ID_RECEBIMENTO_GADO
  JOIN ZEMPO_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = R.ID_ORDEM_COMPRA_GADO
  LEFT JOIN ZEMPO_VEN.ENTIDADE EO ON EO.ID_ENTIDADE = O.ID_ENTIDADE_PROPRIETARIO
  LEFT JOIN ZEMPO_VEN.ENTIDADE ER ON ER.ID_ENTIDADE = R.ID_ENTIDADE_PROPRIETARIO
  JOIN ZEMPO_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = I.ID_ESPECIE_GADO
  LEFT JOIN ZEMPO_PEC.PROPRIEDADE_RURAL P ON P.ID_PROPRIEDADE_RURAL = R.ID_PROPRIEDADE_RURAL
 WHERE LC.ID_LOTE_ABATE IS NULL
   AND O.ID_ORDEM_COMPRA_GADO = :ORDEM
   AND TRUNC(O.DATA_ABATE) = TRUNC(:DATA_ABATE)
   AND O.CODIGO_EMPRESA = :EMPRESA
 ORDER BY LC.NUMERO_CURRAL)");
    st->bind("ORDEM", Value(idOrdemCompra));
    st->bind("DATA_ABATE", Value::date(dataAbate));
    st->bind("EMPRESA", Value(codigoEmpresa));
    QString currais;
    bool algum = false;
    for (st->execute(); st->hasRow(); st->next()) {
        // Each row becomes a line of the message, so a pen with two species appears once for each
        // of them.
        currais += QString::fromStdString(st->value(0).asString()) + "\r";
        algum = true;
    }
    // With no pen left over the method stays silent, and the release goes on to its next check.
    if (!algum) return false;
    ui::messages().warning("Atenção!\r\rExiste Curral não alocado para o Abate:\r" + currais +
                               "\r\rVerifique a Escala do Abate!",
                           "Atenção");
    return true;
}

}  // namespace zempo
