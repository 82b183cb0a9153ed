// The live-weight negotiation per lot (tab "Peso Vivo" of the order's general data): the farm
// weight and the negotiated yield of each lot, with the weighed carcass weight, the slaughter
// discounts and the real yield. A change of the farm weight is written at once and rebuilds the
// lot's price lines through the order package; a change of the yield alone is discarded.
#include <cfenv>
#include <cmath>

#include "data/Datamodule_Library.h"
#include "platform/db/abort.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/db/updatesql.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/messages.h"
#include "platform/ui/toolbar.h"
#include "purchasing/OrdemCompraDetalhe.h"

namespace zempo {

namespace {

using db::Value;

const char* const kFormato = "##,###,##0.00";

// The yield of a lot whose net farm weight is 0 is 0, as is that of a lot without farm weight.
constexpr const char* kSqlNegociacao = R"(SELECT X.*,
       CASE WHEN NVL(X.PESO_FAZENDA, 0) > 0 THEN NVL(X.PESO_FAZENDA, 0) - X.DESCONTO_QUILOS
            ELSE 0 END PESO_FAZENDA_LIQUIDO,
       CASE WHEN NVL(X.PESO_FAZENDA, 0) > 0 AND NVL(X.PESO_FAZENDA, 0) - X.DESCONTO_QUILOS <> 0
            THEN ROUND(X.PESO_ABATE / (NVL(X.PESO_FAZENDA, 0) - X.DESCONTO_QUILOS) * 100, 2)
            ELSE 0 END RENDIMENTO
  FROM (SELECT A.ID_LOTE_ABATE,
               A.SEQUENCIA,
               A.DATA,
               SUBSTR(ZEMPO_PEC.PKG_ESPECIE_GADO.ESPECIE_GADO(A.ID_ORDEM_COMPRA_GADO, NULL,
                                                               A.ID_LOTE_ABATE), 1, 200) ESPECIE,
               A.PESO_FAZENDA,
               A.RENDIMENTO_NEGOCIADO,
               NVL(A.DATA_LIBERACAO_FAT, A.DATA_LIBERACAO_FAT_WF) DATA_LIBERACAO_FAT,
               NVL((SELECT SUM(NVL(C.PESO1, 0) + NVL(C.PESO2, 0))
                      FROM ZEMPO_PEC.CARCACA_PESAGEM C
                     WHERE C.ID_LOTE_ABATE = A.ID_LOTE_ABATE), 0) PESO_ABATE,
               NVL((SELECT SUM(RO.DESCONTO_QUILOS)
                      FROM ZEMPO_PEC.REGISTRO_ABATE RA
                      JOIN ZEMPO_PEC.REGISTRO_ABATE_OCORRENCIA RO
                        ON RO.ID_CARCACA_PESAGEM = RA.ID_CARCACA_PESAGEM
                     WHERE RA.ID_LOTE_ABATE = A.ID_LOTE_ABATE), 0) DESCONTO_QUILOS
          FROM ZEMPO_PEC.LOTE_ABATE A
         WHERE A.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA) X
 ORDER BY X.SEQUENCIA)";

double numero(const db::Field& f) {
    return f.isNull() ? 0 : f.asFloat();
}

// x rounded to 2 decimals, halves to the even neighbour, on extended precision.
double arredondaValor(double x) {
    const int modo = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const long double r = std::nearbyint(static_cast<long double>(x) * 100.0L) / 100.0L;
    std::fesetround(modo);
    return static_cast<double>(r);
}

}  // namespace

void TF_OrdemCompraDetalhe::criaLoteAbateNegociacao() {
    Q_LoteAbateNegociacao->sql().setText(kSqlNegociacao);
    m_updLoteAbateNegociacao = std::make_unique<db::UpdateSql>("UpdLoteAbateNegociacao");
    UpdLoteAbateNegociacao = m_updLoteAbateNegociacao.get();
    UpdLoteAbateNegociacao->modifySql().setText(R"(UPDATE ZEMPO_PEC.LOTE_ABATE
   SET PESO_FAZENDA = :PESO_FAZENDA,
       RENDIMENTO_NEGOCIADO = :RENDIMENTO_NEGOCIADO
 WHERE ID_LOTE_ABATE = :OLD_ID_LOTE_ABATE)");
    Q_LoteAbateNegociacao->setCachedUpdates(true);
    Q_LoteAbateNegociacao->setUpdateObject(UpdLoteAbateNegociacao);
    Q_LoteAbateNegociacao->afterOpen = [this](db::Query& q) { Q_LoteAbateNegociacaoAfterOpen(q); };
    Q_LoteAbateNegociacao->beforePost = [this](db::Query& q) {
        Q_LoteAbateNegociacaoBeforePost(q);
    };
    Q_LoteAbateNegociacao->afterPost = [this](db::Query& q) { Q_LoteAbateNegociacaoAfterPost(q); };

    // Only the farm weight and the negotiated yield are typed.
    ui::DataGrid& g = *cxGrid6DBBandedTableView1;
    for (int i = 0; i < g.columnCount(); ++i) {
        ui::GridColumn* c = g.column(i);
        const QString campo = c->fieldName();
        const bool digita = campo == "PESO_FAZENDA" || campo == "RENDIMENTO_NEGOCIADO";
        c->setEditable(digita);
        c->setFocusable(digita);
    }
    g.setReadOnly(true);
    bNegociacaoPesoVivoLote->onClick = [this](QObject* s) { bNegociacaoPesoVivoLoteClick(s); };
}

void TF_OrdemCompraDetalhe::bNegociacaoPesoVivoLoteClick(QObject*) {
    db::Query& q = *Q_LoteAbateNegociacao;
    if (!q.active() || q.isEmpty()) return;
    cxGrid6DBBandedTableView1->setReadOnly(false);
    q.edit();
}

void TF_OrdemCompraDetalhe::Q_LoteAbateNegociacaoAfterOpen(db::Query& DataSet) {
    for (const char* c : {"PESO_FAZENDA", "DESCONTO_QUILOS", "PESO_FAZENDA_LIQUIDO", "PESO_ABATE",
                          "RENDIMENTO_NEGOCIADO", "RENDIMENTO"})
        if (db::Field* f = DataSet.findField(c)) f->setDisplayFormat(kFormato);
}

void TF_OrdemCompraDetalhe::Q_LoteAbateNegociacaoBeforePost(db::Query& DataSet) {
    // Without a new farm weight nothing is written or rebuilt.
    db::Field& pesoFazenda = DataSet.fieldByName("PESO_FAZENDA");
    m_descartaNegociacao =
        DataSet.state() == db::DataSetState::Edit && pesoFazenda.value() == pesoFazenda.oldValue();
    if (m_descartaNegociacao) return;

    // The release is read from the database: a release made elsewhere refuses too.
    const Value liberacao = ConexaoDe(DataSet).selectValue(
        "SELECT NVL(DATA_LIBERACAO_FAT, DATA_LIBERACAO_FAT_WF) FROM ZEMPO_PEC.LOTE_ABATE "
        "WHERE ID_LOTE_ABATE = :ID_LOTE_ABATE",
        {{"ID_LOTE_ABATE", DataSet.fieldByName("ID_LOTE_ABATE").value()}});
    if (!liberacao.isNull()) {
        ui::messages().warning(
            "Atenção! Operção não permitida, os dados da negociação não podem ser alterados com "
            "o Lote Liberado para Faturamento!");
        db::silentAbort();
    }

    // The farm's net weight and the yield of the slaughter weight over it.
    const double fazenda = numero(pesoFazenda);
    const double liquido =
        fazenda > 0 ? fazenda - numero(DataSet.fieldByName("DESCONTO_QUILOS")) : 0;
    DataSet.fieldByName("PESO_FAZENDA_LIQUIDO").setAsFloat(liquido);
    const double abate = numero(DataSet.fieldByName("PESO_ABATE"));
    DataSet.fieldByName("RENDIMENTO")
        .setAsFloat(fazenda > 0 && abate > 0 && liquido != 0 ? arredondaValor(abate / liquido * 100)
                                                             : 0);
}

void TF_OrdemCompraDetalhe::Q_LoteAbateNegociacaoAfterPost(db::Query& DataSet) {
    if (m_descartaNegociacao) {
        m_descartaNegociacao = false;
        DataSet.revertRecord();
        return;
    }
    if (DataSet.updatesPending()) {
        DataSet.applyUpdates();
        DataSet.commitUpdates();
    }
    db::Query bloco(nullptr, "Q_GerarLoteAbatePrecoLote");
    setDatabaseName(bloco, "Data_Base");
    bloco.sql().setText(
        "BEGIN zempo_pec.pkg_ordem_compra_gado.gerar_lote_abate_preco_lote(:id_lote_abate); "
        "END;");
    bloco.paramByName("id_lote_abate").setValue(DataSet.fieldByName("ID_LOTE_ABATE").value());
    bloco.execSql();
}

}  // namespace zempo
