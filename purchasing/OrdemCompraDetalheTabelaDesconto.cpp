// The order detail's "&Tabela de Descontos": the company's discount tables linked to the order,
// linked through TF_OrdemCompraDetalheInsereTabelaDesconto and altered (the percentage only)
// through TF_TabelaDescontoDetalhe.
#include "data/Datamodule_Library.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/updatesql.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/menu.h"
#include "platform/ui/modal.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/widgets.h"
#include "purchasing/OrdemCompraDetalhe.h"
#include "purchasing/OrdemCompraDetalheInsereTabelaDesconto.h"
#include "purchasing/TabelaDescontoDetalhe.h"
#include "purchasing/rules/OrdemCompraRegistro.h"

namespace zempo {

// Builds the tab from the inside out: query, update statement, data source, grid, then the
// buttons. The query must exist before the update object and the data source are attached to it.
void TF_OrdemCompraDetalhe::criaTabelaDesconto() {
    // The tables are inner joined, so a link whose discount table lacks a class, typification or
    // quality does not appear in the list.
    Q_TabelaDesconto =
        CriaConsulta(m_tabelaDesconto, "Q_TabelaDesconto", R"(SELECT OTD.ID_OC_TABELA_DESCONTO,
       OTD.ID_ORDEM_COMPRA_GADO,
       TD.ID_TABELA_DESCONTO,
       TD.CODIGO_EMPRESA,
       TO_CHAR(E.CODIGO_EMPRESA, '09') || ' - ' || E.RAZAO_SOCIAL DESC_EMPRESA,
       TD.ID_CLASSIFICACAO_PESAGEM,
       CP.DESCRICAO DESC_CLASSIFICACAO_PESAGEM,
       CP.PESO_INICIAL,
       CP.PESO_FINAL,
       CP.ID_ESPECIE_GADO,
       EG.DESCRICAO DESC_ESPECIE_GADO,
       TD.ID_TIPIFICACAO_GADO,
       TG.DESCRICAO DESC_TIPIFICACAO_GADO,
       TD.ID_QUALIDADE_CARCACA,
       QC.DESCRICAO DESC_QUALIDADE_CARCACA,
       OTD.PERCENTUAL_DESCONTO,
       OTD.DATA_ALTERACAO,
       OTD.USUARIO_ALTERACAO,
       OTD.DATA_CRIACAO,
       OTD.USUARIO_CRIACAO
  FROM ZEMPO_PEC.ORDEM_COMPRA_TABELA_DESCONTO OTD
  JOIN ZEMPO_PEC.TABELA_DESCONTO TD ON TD.ID_TABELA_DESCONTO = OTD.ID_TABELA_DESCONTO
  JOIN ZEMPO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = TD.CODIGO_EMPRESA
  JOIN ZEMPO_PEC.CLASSIFICACAO_PESAGEM CP ON CP.ID_CLASSIFICACAO_PESAGEM = TD.ID_CLASSIFICACAO_PESAGEM
  JOIN ZEMPO_PEC.ESPECIE_GADO EG ON EG.ID_ESPECIE_GADO = CP.ID_ESPECIE_GADO
  JOIN ZEMPO_PEC.TIPIFICACAO_GADO TG ON TG.ID_TIPIFICACAO_GADO = TD.ID_TIPIFICACAO_GADO
  JOIN ZEMPO_PEC.QUALIDADE_CARCACA QC ON QC.ID_QUALIDADE_CARCACA = TD.ID_QUALIDADE_CARCACA
 WHERE OTD.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO
 ORDER BY OTD.ID_OC_TABELA_DESCONTO)");
    // The unique_ptr owns the object and UpdTabelaDesconto is a plain pointer to it; the data
    // source below follows the same pattern.
    m_updTabelaDesconto = std::make_unique<db::UpdateSql>("UpdTabelaDesconto");
    UpdTabelaDesconto = m_updTabelaDesconto.get();
    // Writes the percentage and stamps date and user on the database side. The OLD_ parameter
    // finds the row by the key as it was read, and no other column of the joined list is saved.
    UpdTabelaDesconto->modifySql().setText(R"(UPDATE ZEMPO_PEC.ORDEM_COMPRA_TABELA_DESCONTO
   SET PERCENTUAL_DESCONTO = :PERCENTUAL_DESCONTO,
       DATA_ALTERACAO = SYSDATE,
       USUARIO_ALTERACAO = USER
 WHERE ID_OC_TABELA_DESCONTO = :OLD_ID_OC_TABELA_DESCONTO)");
    // The list joins several tables, so edits are held in the query's cache and reach the database
    // through UpdTabelaDesconto, which targets the link table alone.
    Q_TabelaDesconto->setCachedUpdates(true);
    Q_TabelaDesconto->setUpdateObject(UpdTabelaDesconto);
    Q_TabelaDesconto->afterOpen = [this](db::Query& q) { Q_TabelaDescontoAfterOpen(q); };
    m_dsTabelaDesconto = std::make_unique<db::DataSource>(Q_TabelaDesconto, "DS_TabelaDesconto");
    DS_TabelaDesconto = m_dsTabelaDesconto.get();
    DBGridTabelaDesconto->setDataSource(DS_TabelaDesconto);

    btnIncluirTabelaDesconto->setHint("Incluir Itens Tabela Desconto");
    btnAlterarTabelaDesconto->setHint("Altera Itens Tabela Desconto");
    btnIncluirTabelaDesconto->onClick = [this](QObject* s) { btnIncluirTabelaDescontoClick(s); };
    btnAlterarTabelaDesconto->onClick = [this](QObject* s) { btnAlterarTabelaDescontoClick(s); };
    DBGridTabelaDesconto->onDblClick = [this](QObject* s) { tbvTabelaDescontoDblClick(s); };
}

// Runs after each open, so the formats also hold after the reopenings below. Percentages show two
// decimals and weights three: 12.5 appears with 50 after the separator, 180 with 000.
void TF_OrdemCompraDetalhe::Q_TabelaDescontoAfterOpen(db::Query& DataSet) {
    DataSet.fieldByName("PERCENTUAL_DESCONTO").setDisplayFormat("##,###,##0.00");
    DataSet.fieldByName("PESO_INICIAL").setDisplayFormat("##,###,##0.000");
    DataSet.fieldByName("PESO_FINAL").setDisplayFormat("##,###,##0.000");
}

// The test of the button's state also covers a call made from code, as a handler can be invoked
// without a click.
void TF_OrdemCompraDetalhe::btnIncluirTabelaDescontoClick(QObject*) {
    if (!btnIncluirTabelaDesconto->isEnabled()) return;
    {
        // The inner block destroys the dialog before the list is read again.
        auto dialogo = ui::make<TF_OrdemCompraDetalheInsereTabelaDesconto>(
            ordem(), MainTable->fieldByName("Empresa").asFloat(), this);
        ui::showModal(*dialogo);
    }
    // Reopened whatever the dialog's outcome, so newly linked tables appear.
    abreComOrdem(*Q_TabelaDesconto, "ID_ORDEM_COMPRA_GADO");
}

// Also reached by double-click on the grid, which a disabled button would not stop; the first test
// makes both ways obey the button.
void TF_OrdemCompraDetalhe::btnAlterarTabelaDescontoClick(QObject*) {
    if (!btnAlterarTabelaDesconto->isEnabled()) return;
    // Nothing to alter on an empty tab.
    if (!Q_TabelaDesconto->active() || Q_TabelaDesconto->isEmpty()) return;
    {
        auto detalhe = ui::make<TF_TabelaDescontoDetalhe>(this);
        // Both controls are hidden before the form opens, leaving this use with the change of the
        // current row.
        detalhe->Grava1->setVisible(false);
        detalhe->B_Novo->setVisible(false);
        detalhe->AlteraRegistro(*Q_TabelaDesconto);
    }
    // The alteration date and user are filled in by the database, so the list has to be read again
    // to show them.
    abreComOrdem(*Q_TabelaDesconto, "ID_ORDEM_COMPRA_GADO");
}

// Goes through the button's handler to share its checks on the button's state and on an empty
// list.
void TF_OrdemCompraDetalhe::tbvTabelaDescontoDblClick(QObject*) {
    btnAlterarTabelaDescontoClick(btnAlterarTabelaDesconto);
}

}  // namespace zempo
