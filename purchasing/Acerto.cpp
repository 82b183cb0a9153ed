/*
 * Lists the calculated settlements of one purchase order and hands the current row to the detail
 * form for its ICMS data. The constructor installs the SELECT, the UPDATE and the handlers.
 * Showing the form then opens the query: the order id is bound just before, the display formats
 * are set just after, and the company read from the opened row selects the parameters. The list
 * and the detail share one query, so the detail works on the row the list stands on. The order id
 * must therefore be set before the form is shown, and the detail exists only between FormCreate
 * and FormDestroy.
 */
#include "purchasing/Acerto.h"

#include "data/Datamodule_Library.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/updatesql.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/menu.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/translation.h"
#include "purchasing/AcertoDetalhe.h"
#include "purchasing/rules/OrdemCompraRegistro.h"

namespace zempo {

TF_Acerto* F_Acerto = nullptr;

namespace {

// The order's producer invoices come through its lots; DISTINCT keeps one row per settlement.
const char* const kSqlAcertos = R"(SELECT DISTINCT A.ID_ACERTO,
       A.ID_ORDEM_COMPRA_GADO,
       A.DATA,
       A.USUARIO,
       A.ID_PROPRIEDADE_RURAL,
       A.SEQUENCIAL_NOTA_ENTRADA,
       A.VALOR_BRUTO,
       A.ICMS_ORIGEM,
       A.ALIQUOTA_FUNRURAL,
       A.VALOR_ADIANTAMENTO,
       A.VALOR_FUNRURAL,
       A.VALOR_LIQUIDO,
       A.VALOR_DESPESAS,
       A.ENCERRADO,
       A.SITUACAO_ACERTO,
       A.CANCELADO,
       A.DATA_ICMS,
       A.CIDADE_ICMS,
       A.ESPECIE_ICMS,
       A.SERIE_ICMS,
       SUBSTR(A.DOCUMENTO_ICMS, 1, 400) DOCUMENTO_ICMS,
       E.CODIGO_ENTIDADE,
       E.NOME PROPRIETARIO,
       PR.INSCRICAO_PRODUTOR,
       PR.DESCRICAO,
       N.NOTA_ENTRADA,
       N.SITUACAO,
       O.COMPRA_TRANSFERENCIA,
       O.CODIGO_EMPRESA "Empresa",
       SUBSTR(ZEMPO_PEC.PKG_LOTE_ABATE.NOTAS_FISCAIS(L.ID_LOTE_ABATE), 1, 70) "NFP",
       A.VALOR_LIQUIDO "Valor Total",
       CASE WHEN EXISTS (SELECT 1
                           FROM ZEMPO_PEC.ACERTO_LOTE AL
                          WHERE AL.ID_ACERTO = A.ID_ACERTO) THEN 0 ELSE 1 END DEVOLUCAO,
       CI.UF,
       NVL((SELECT SUM(T.IMPOSTO_CREDITADO)
              FROM ZEMPO_MAT.TRIBUTACAO_ENTRADA T
             WHERE T.SEQUENCIAL_NOTA_ENTRADA = A.SEQUENCIAL_NOTA_ENTRADA
               AND T.CODIGO_TIPO_TRIBUTACAO = 1
               AND T.CODIGO_TIPO_IMPOSTO = 5), 0) VALOR_IRRF,
       NVL((SELECT SUM(T.IMPOSTO_CREDITADO)
              FROM ZEMPO_MAT.TRIBUTACAO_ENTRADA T
             WHERE T.SEQUENCIAL_NOTA_ENTRADA = A.SEQUENCIAL_NOTA_ENTRADA
               AND T.CODIGO_TIPO_TRIBUTACAO = 1
               AND T.CODIGO_TIPO_IMPOSTO = 11), 0) VALOR_CSLL
  FROM ZEMPO_PEC.ACERTO A
  JOIN ZEMPO_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = A.ID_ORDEM_COMPRA_GADO
  JOIN ZEMPO_PEC.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = A.ID_PROPRIEDADE_RURAL
  JOIN ZEMPO_VEN.ENTIDADE E ON E.ID_ENTIDADE = PR.ID_ENTIDADE
  LEFT JOIN ZEMPO_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = A.SEQUENCIAL_NOTA_ENTRADA
  LEFT JOIN ZEMPO_PEC.NOTA_FISCAL_PRODUTOR NF ON NF.ID_ORDEM_COMPRA_GADO = A.ID_ORDEM_COMPRA_GADO
  LEFT JOIN ZEMPO_PEC.LOTE_ABATE L ON L.ID_ORDEM_COMPRA_GADO = NF.ID_ORDEM_COMPRA_GADO
  LEFT JOIN ZEMPO_FIN.CEP CP ON CP.CEP = PR.CEP
  LEFT JOIN ZEMPO_FIN.CIDADE CI ON CI.ID_CIDADE = CP.CODIGO_CIDADE
 WHERE A.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO
   AND A.SITUACAO_ACERTO = 'C'
/* Clausula WHERE */
/* Clausula ORDER BY */
ORDER BY A.DATA, A.ID_ACERTO)";

// Only the ICMS statement is written; the document when it was changed (DECODE takes two
// Nulls as equal).
const char* const kSqlGravaIcms = R"(UPDATE ZEMPO_PEC.ACERTO
   SET DATA_ICMS = :DATA_ICMS,
       CIDADE_ICMS = :CIDADE_ICMS,
       ESPECIE_ICMS = :ESPECIE_ICMS,
       SERIE_ICMS = :SERIE_ICMS,
       DOCUMENTO_ICMS = DECODE(:DOCUMENTO_ICMS, :OLD_DOCUMENTO_ICMS, DOCUMENTO_ICMS,
                               :DOCUMENTO_ICMS)
 WHERE ID_ACERTO = :OLD_ID_ACERTO)";

// Amounts show two decimals and at least one integer digit, so zero is not blank.
const char* const kFormatoValorAcerto = "##,###,##0.00";
// Four decimals for the rate: with the two of the amounts, 0.0123 would show as 0.01.
const char* const kFormatoAliquota = "##,###,##0.0000";

}  // namespace

TF_Acerto::TF_Acerto(QWidget* parent, const QString& name) : TF_EntryGrid5(parent, name) {
    setCaption("Acerto");
    resize(640, 360);
    F_Acerto = this;

    MainTable->sql().setText(kSqlAcertos);
    UPD_MainTable->modifySql().setText(kSqlGravaIcms);
    // Bound at each open rather than once here, because the order id is still 0 while the
    // constructor runs.
    MainTable->beforeOpen = [this](db::Query& q) { MainTableBeforeOpen(q); };
    // Only prepared here; the company is not known until the list has a row, so FormShow opens it.
    Q_Parametros = CriaConsulta(m_parametros, "Q_Parametros",
                                "SELECT * FROM ZEMPO_PEC.PARAMETROS WHERE CODIGO_EMPRESA = "
                                ":CODIGO_EMPRESA");

    // Settlements come from the order's calculation and are never deleted here.
    for (QWidget* w : {static_cast<QWidget*>(B_Novo), static_cast<QWidget*>(B_Exclui)}) w->hide();
    // The menu entries are hidden along with the buttons, otherwise both commands would stay
    // reachable from the menu.
    Novo1->setVisible(false);
    Exclui1->setVisible(false);
    // Comes after the hiding, so the toolbar is laid out with the final set of buttons.
    ToolBar1->arrange();

    DBGrid1 = new ui::DataGrid(this, "DBGrid1");
    DBGrid1->setGeometry(8, 48, 624, 304);
    DBGrid1->setDataSource(DS_MainTable);
    DBGrid1->setReadOnly(true);
    DBGrid1->setRowSelect(true);
    DBGrid1->addColumn("DATA", "Data", 80);
    DBGrid1->addColumn("CODIGO_ENTIDADE", "Pecuarista", 70);
    DBGrid1->addColumn("PROPRIETARIO", "Nome", 190);
    DBGrid1->addColumn("ID_PROPRIEDADE_RURAL", "Propriedade Rural", 120);
    DBGrid1->addColumn("DESCRICAO", "Nome", 136);
    DBGrid1->onDblClick = [this](QObject* s) { DBGrid1DblClick(s); };
    DBGrid1->onTitleClick = [this](ui::DataGrid&, ui::GridColumn& c) { DBGrid1TitleClick(c); };
    // The inherited Grid has to point at this form's grid, which the base class does not create.
    Grid = DBGrid1;

    // Portuguese, Spanish and English titles; registered before apply() so that it covers them.
    siLang_F_EntryGrid5->caption(this, "Acerto", "Liquidación", "Settlement");
    siLang_F_EntryGrid5->apply();
}

TF_Acerto::~TF_Acerto() {
    // A list created later may have taken over the pointer; the test keeps this destructor from
    // clearing that one's.
    if (F_Acerto == this) F_Acerto = nullptr;
    // Covers a list destroyed without FormDestroy having run.
    m_detalhe.reset();
    // The grid is a child widget, which Qt deletes only in the QWidget destructor, after this
    // class's members are gone; detached here, it no longer refers to the data source by then.
    DBGrid1->setDataSource(nullptr);
}

void TF_Acerto::FormCreate(QObject* Sender) {
    TF_EntryGrid5::FormCreate(Sender);
    m_detalhe = ui::make<TF_AcertoDetalhe>(this);
}

// Reverse order of FormCreate: the detail goes while the base form it was made with is still
// intact.
void TF_Acerto::FormDestroy(QObject* Sender) {
    m_detalhe.reset();
    TF_EntryGrid5::FormDestroy(Sender);
}

void TF_Acerto::FormShow(QObject* Sender) {
    TF_EntryGrid5::FormShow(Sender);
    // Closed first because the form can be shown again for an order of another company.
    Q_Parametros->close();
    // The company comes from the order, not the settlement, so it is the same in each row and
    // moving through the list needs no reopening.
    Q_Parametros->paramByName("CODIGO_EMPRESA").setValue(ValorDoCampo(MainTable, "Empresa"));
    Q_Parametros->open();
}

void TF_Acerto::B_AlteraClick(QObject* Sender) {
    TF_EntryGrid5::B_AlteraClick(Sender);
    // The detail is null before FormCreate and after FormDestroy, and a closed or empty query has
    // no current row to edit.
    if (!m_detalhe || !MainTable->active() || MainTable->isEmpty()) return;
    m_detalhe->AlteraRegistro(*MainTable);
}

void TF_Acerto::DBGrid1DblClick(QObject*) {
    // Goes through the button, so a double click does nothing while "Altera" is disabled and
    // otherwise takes the same path as a click.
    if (B_Altera->isEnabled()) B_Altera->click();
}

void TF_Acerto::DBGrid1TitleClick(ui::GridColumn& Column) {
    CliqueTitulo(Column);
}

void TF_Acerto::MainTableBeforeOpen(db::Query& DataSet) {
    DataSet.paramByName("ID_ORDEM_COMPRA_GADO").setAsFloat(FIdOrdemCompraGado);
}

void TF_Acerto::MainTableAfterOpen(db::Query& DataSet) {
    TF_EntryGrid5::MainTableAfterOpen(DataSet);
    // These names must match columns or aliases of kSqlAcertos; VALOR_IRRF and VALOR_CSLL exist
    // only as aliases there. Only the display changes, the field values keep their precision.
    for (const char* campo : {"VALOR_BRUTO", "ICMS_ORIGEM", "VALOR_ADIANTAMENTO", "VALOR_LIQUIDO",
                              "VALOR_DESPESAS", "VALOR_FUNRURAL", "VALOR_IRRF", "VALOR_CSLL"})
        DataSet.fieldByName(campo).setDisplayFormat(kFormatoValorAcerto);
    DataSet.fieldByName("ALIQUOTA_FUNRURAL").setDisplayFormat(kFormatoAliquota);
}

}  // namespace zempo
