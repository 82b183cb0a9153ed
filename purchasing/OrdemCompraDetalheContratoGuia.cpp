// The order detail's read-only views of the sales contracts linked to the order and of the ICMS
// collection guides paid for its entry invoices ("Guia Recolhimento ICMS").
#include "data/Datamodule_Library.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/updatesql.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/toolbar.h"
#include "purchasing/OrdemCompraDetalhe.h"

namespace zempo {

namespace {

// Column names as the guide query's SELECT returns them: VALOR_ICMS comes from the entry invoice,
// the other five from the guide row. Renaming a column there means renaming it here too, because
// the after-open handler looks each one up by name.
constexpr const char* kCamposValorGuia[] = {"VALOR_ICMS", "VALOR_PAGAMENTO", "FRETE", "ICMS_PAUTA",
                                            "TAXA",       "APROVEITAMENTO"};

// VALOR shown with the mask of the contract's own currency.
void aplicaMascaraMoeda(db::Query& q) {
    // Without a row there is no currency to read, so the field keeps the mask it had.
    if (q.isEmpty()) return;
    // The mask belongs to the field, not to a row, so it follows the contract under the cursor and
    // has to be set again whenever the cursor moves.
    q.fieldByName("VALOR").setDisplayFormat(q.fieldByName("MASCARA_MOEDA").asString());
}

}  // namespace

// Prepares both queries without opening them; each takes the order's key as its parameter. The
// guide grid and the signature card button must already exist, since both are used here.
void TF_OrdemCompraDetalhe::criaContratoGuia() {
    Q_ContratoVenda =
        CriaConsulta(m_contratoVenda, "Q_ContratoVenda", R"(SELECT OC.ID_ORDEM_COMPRA_GADO_CONTRATO,
       OC.ID_ORDEM_COMPRA_GADO,
       OC.ID_CONTRATO,
       C.DESCRICAO DESCRICAO_CONTRATO,
       C.DATA_CONTRATO,
       C.VALOR,
       CASE C.SITUACAO
            WHEN 1 THEN 'Ag. Liberação'
            WHEN 2 THEN 'Em Produção'
            WHEN 3 THEN 'Suspenso'
            WHEN 4 THEN 'Concluído'
       END SITUACAO_CONTRATO,
       CASE C.TIPO WHEN 'I' THEN 'Consumo Interno' WHEN 'E' THEN 'Exportação' END TIPO_CONTRATO,
       NVL(I.MASCARA, ',0.00') MASCARA_MOEDA,
       CL.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE,
       R.RAZAO_SOCIAL RAZAO_SOCIAL_REPRESENTANTE
  FROM ZEMPO_PEC.ORDEM_COMPRA_GADO_CONTRATO OC
  JOIN ZEMPO_PCP.CONTRATO C ON C.ID_CONTRATO = OC.ID_CONTRATO
  LEFT JOIN ZEMPO_FIN.INDICE I ON I.CODIGO_INDICE = C.CODIGO_MOEDA
  LEFT JOIN ZEMPO_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = C.CODIGO_CLIENTE
  LEFT JOIN ZEMPO_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = C.TRADER
 WHERE OC.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO
 ORDER BY OC.ID_CONTRATO)");
    // The link rows by their key; nothing on the screen applies them.
    m_updContratoVenda = std::make_unique<db::UpdateSql>("UpdContratoVenda");
    UpdContratoVenda = m_updContratoVenda.get();
    // The key is matched by its OLD_ value and is not in the SET list, so an update can change
    // only the link's order and contract.
    UpdContratoVenda->modifySql().setText(R"(UPDATE ZEMPO_PEC.ORDEM_COMPRA_GADO_CONTRATO
   SET ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO,
       ID_CONTRATO = :ID_CONTRATO
 WHERE ID_ORDEM_COMPRA_GADO_CONTRATO = :OLD_ID_ORDEM_COMPRA_GADO_CONTRATO)");
    UpdContratoVenda->insertSql().setText(R"(INSERT INTO ZEMPO_PEC.ORDEM_COMPRA_GADO_CONTRATO
  (ID_ORDEM_COMPRA_GADO_CONTRATO, ID_ORDEM_COMPRA_GADO, ID_CONTRATO)
VALUES
  (:ID_ORDEM_COMPRA_GADO_CONTRATO, :ID_ORDEM_COMPRA_GADO, :ID_CONTRATO))");
    UpdContratoVenda->deleteSql().setText(R"(DELETE FROM ZEMPO_PEC.ORDEM_COMPRA_GADO_CONTRATO
 WHERE ID_ORDEM_COMPRA_GADO_CONTRATO = :OLD_ID_ORDEM_COMPRA_GADO_CONTRATO)");
    // Posted changes stay in the query's cache, and the three statements above run only on
    // applyUpdates.
    Q_ContratoVenda->setCachedUpdates(true);
    Q_ContratoVenda->setUpdateObject(UpdContratoVenda);
    Q_ContratoVenda->afterOpen = [this](db::Query& q) { Q_ContratoVendaAfterOpen(q); };

    // TRUNC drops the decimals of the operation code, so 1101.02 is listed as CFOP 1101. No column
    // comes from NOTA_FISCAL, but its join limits the list to guides whose entry invoice has a row
    // there.
    Qr_OrdemComprasGuia =
        CriaConsulta(m_guias, "Qr_OrdemComprasGuia", R"(SELECT G.ID_ORDEM_COMPRA_GUIA_REC_ICMS,
       G.ID_ORDEM_COMPRA_GADO,
       G.SEQUENCIAL_NOTA_ENTRADA,
       TRUNC(G.CODIGO_NATUREZA_OPERACAO) CFOP,
       G.NUMERO_GUIA,
       G.VALOR_PAGAMENTO,
       G.FRETE,
       G.ICMS_PAUTA,
       G.TAXA,
       G.APROVEITAMENTO,
       NE.CODIGO_EMPRESA,
       NE.NOTA_ENTRADA,
       NE.VALOR_ICMS,
       NE.SEQUENCIAL_NOTA_ENTRADA SEQUENCIAL_NOTA,
       NE.ID_NOTA_FISCAL,
       E.CODIGO_ENTIDADE CODIGO_PECUARISTA,
       TRIM(E.NOME) NOME_PECUARISTA,
       E.UF
  FROM ZEMPO_PEC.ORDEM_COMPRA_GUIA_REC_ICMS G
  JOIN ZEMPO_MAT.NOTA_ENTRADA NE ON NE.SEQUENCIAL_NOTA_ENTRADA = G.SEQUENCIAL_NOTA_ENTRADA
  JOIN ZEMPO_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = NE.ID_NOTA_FISCAL
  LEFT JOIN ZEMPO_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = NE.CODIGO_FORNECEDOR
  JOIN ZEMPO_VEN.ENTIDADE E ON E.ID_ENTIDADE = F.ID_ENTIDADE
 WHERE G.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO
 ORDER BY NE.NOTA_ENTRADA)");
    Qr_OrdemComprasGuia->afterOpen = [this](db::Query& q) { Qr_OrdemComprasGuiaAfterOpen(q); };
    m_dsGuias = std::make_unique<db::DataSource>(Qr_OrdemComprasGuia, "DS_OrdemComprasGuia");
    // Borrowed pointer: m_dsGuias owns the data source and must outlive its use by the grid.
    DS_OrdemComprasGuia = m_dsGuias.get();
    DBGridGuiaRecolhimento->setDataSource(DS_OrdemComprasGuia);

    // The button needs no state check here, because AbreCartaoAssinatura answers with a message
    // when the card query is closed, empty or has no file name.
    bVisualizarCartaoAssinatura->onClick = [this](QObject* s) {
        bVisualizarCartaoAssinaturaClick(s);
    };
}

void TF_OrdemCompraDetalhe::Q_ContratoVendaAfterOpen(db::Query& DataSet) {
    aplicaMascaraMoeda(DataSet);
    // Each later cursor move applies the mask again; the call above covers the row the query opens
    // on. Reopening just assigns the same function.
    DataSet.afterScroll = aplicaMascaraMoeda;
}

// One fixed mask serves all rows, so unlike the contracts this needs no scroll handler and no
// check for an empty result.
void TF_OrdemCompraDetalhe::Qr_OrdemComprasGuiaAfterOpen(db::Query& DataSet) {
    for (const char* campo : kCamposValorGuia)
        DataSet.fieldByName(campo).setDisplayFormat("##,###,##0.00");
}

}  // namespace zempo
