/*
 * Shows the slaughter lots of one day, company and production line, and lets the user add, delete
 * or reorder them. FormShow picks the line and the day from the open purchase order forms, then
 * Localiza reads the list, its totals and the locks. Localiza runs again after each successful
 * change, so what is shown comes from the database. Adding and deleting go through the cached
 * updates of MainTable, which gravaCache writes at once from the after-post and after-delete
 * events; moving calls a database package. The flag m_bloqueado, set by aplicaBloqueio, is checked
 * by the actions that change lots.
 */
#include "purchasing/OrdemCompraAlteraEscalaAbate.h"

#include <cmath>
#include <exception>
#include <string>

#include "data/Datamodule_Library.h"
#include "data/ZEMPO.h"
#include "forms/base/DetailGrid5.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/format.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/db/updatesql.h"
#include "platform/ui/colors.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/menu.h"
#include "platform/ui/messages.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/widgets.h"
#include "purchasing/OrdemCompra.h"
#include "purchasing/OrdemCompraDetalhe.h"

namespace zempo {

namespace {

using db::Value;

// The lots of the day of the company's orders of the line (0: every line), with their pens,
// origin, rancher, species, heads by kind and, over all rows, the day's totals.
//
// The statements of the day read the day's lots and nothing of other days: the day is a range
// on the lot's date, which its index finds, and the lots are joined to their orders as a cross
// join with the join's condition in the WHERE clause, which keeps the lots as the outer table
// (SQLite does not reorder a cross join; without it, it starts from every order of the company,
// a plant's whole history). The heads are summed over the pens of that day's lots only.
constexpr const char* kSqlEscala = R"(SELECT X.*,
       SUM(X.QUANTIDADE) OVER () QUANTIDADE_TOTAL,
       SUM(X.QUANTIDADE_TOURO) OVER () QUANTIDADE_TOURO_TOTAL,
       SUM(X.QUANTIDADE_OVINOS) OVER () QUANTIDADE_OVINOS_TOTAL,
       SUM(X.QUANTIDADE_BOI) OVER () QUANTIDADE_BOI_TOTAL,
       SUM(X.QUANTIDADE_VACA) OVER () QUANTIDADE_VACA_TOTAL,
       SUM(X.QUANTIDADE_PREVISTA) OVER () QUANTIDADE_PREVISTA_TOTAL
  FROM (SELECT /*PRG# 3359*/
               L.DATA,
               L.ID_ORDEM_COMPRA_GADO,
               L.ID_LOTE_ABATE,
               L.SEQUENCIA,
               L.NUMERO_LOTE,
               L.SITUACAO_LOTE,
               L.DATA_INICIO,
               L.DATA_FIM,
               SUBSTR(ZEMPO_PEC.PKG_LOTE_ABATE.CURRAIS(L.ID_LOTE_ABATE), 1, 40) CURRAL,
               SUBSTR(NVL(ZEMPO_PEC.PKG_LOTE_ABATE.PROPRIEDADE_RURAL_LOTE(L.ID_LOTE_ABATE),
                          NVL(ZEMPO_PEC.PKG_LOTE_ABATE.PROPRIEDADE_RURAL(O.ID_ORDEM_COMPRA_GADO),
                              PR.DESCRICAO)), 1, 200) PROCEDENCIA,
               SUBSTR(CASE
                        WHEN ZEMPO_PEC.PKG_LOTE_ABATE.NOME_PECUARISTA_LOTE(L.ID_LOTE_ABATE) IS NOT NULL
                          THEN ZEMPO_PEC.PKG_LOTE_ABATE.NOME_PECUARISTA_LOTE(L.ID_LOTE_ABATE)
                        WHEN ZEMPO_PEC.PKG_LOTE_ABATE.NOME_PECUARISTA(O.ID_ORDEM_COMPRA_GADO) IS NOT NULL
                          THEN ZEMPO_PEC.PKG_LOTE_ABATE.NOME_PECUARISTA(O.ID_ORDEM_COMPRA_GADO)
                        WHEN O.ID_ENTIDADE_PROPRIETARIO IS NULL THEN ASS.NOME
                        ELSE PRO.NOME
                      END, 1, 200) PECUARISTA,
               SUBSTR(ZEMPO_PEC.PKG_ESPECIE_GADO.ESPECIE_GADO(O.ID_ORDEM_COMPRA_GADO, NULL,
                                                               L.ID_LOTE_ABATE), 1, 200) ESPECIE,
               C.QUANTIDADE,
               NVL(C.QUANTIDADE, (SELECT SUM(IT.QUANTIDADE)
                                    FROM ZEMPO_PEC.ITEM_ORDEM_COMPRA_GADO IT
                                   WHERE IT.ID_ORDEM_COMPRA_GADO = O.ID_ORDEM_COMPRA_GADO)) QUANTIDADE_PREVISTA,
               L.OBSERVACOES,
               NVL(C.QUANTIDADE_TOURO, 0) QUANTIDADE_TOURO,
               NVL(C.QUANTIDADE_OVINOS, 0) QUANTIDADE_OVINOS,
               NVL(C.QUANTIDADE_BOI, 0) QUANTIDADE_BOI,
               NVL(C.QUANTIDADE_VACA, 0) QUANTIDADE_VACA,
               NVL(O.OBSERVACAO_RECEBIMENTO, L.OBSERVACAO_CURRAIS) OBSERVACAO_RECEBIMENTO,
               NVL(O.RASTREADO, 0) RASTREADO,
               PR.DESCRICAO DESCRICAO_PROPRIEDADE
          FROM ZEMPO_PEC.LOTE_ABATE L
         CROSS JOIN ZEMPO_PEC.ORDEM_COMPRA_GADO O
          LEFT JOIN ZEMPO_VEN.ENTIDADE ASS ON ASS.ID_ENTIDADE = O.ID_ENTIDADE_ACESSOR
          LEFT JOIN ZEMPO_VEN.ENTIDADE PRO ON PRO.ID_ENTIDADE = O.ID_ENTIDADE_PROPRIETARIO
          LEFT JOIN ZEMPO_PEC.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = O.ID_PROPRIEDADE_RURAL
          LEFT JOIN (SELECT LC.ID_LOTE_ABATE,
                            R.ID_ORDEM_COMPRA_GADO,
                            SUM(LC.QUANTIDADE) QUANTIDADE,
                            SUM(CASE WHEN UPPER(E.DESCRICAO) LIKE '%TOURO%' THEN LC.QUANTIDADE ELSE 0 END) QUANTIDADE_TOURO,
                            SUM(CASE WHEN UPPER(E.DESCRICAO) LIKE '%OVIN%' THEN LC.QUANTIDADE ELSE 0 END) QUANTIDADE_OVINOS,
                            SUM(CASE WHEN E.SEXO = 'M' AND UPPER(E.DESCRICAO) NOT LIKE '%TOURO%'
                                      AND UPPER(E.DESCRICAO) NOT LIKE '%OVIN%' THEN LC.QUANTIDADE ELSE 0 END) QUANTIDADE_BOI,
                            SUM(CASE WHEN E.SEXO = 'F' AND UPPER(E.DESCRICAO) NOT LIKE '%OVIN%'
                                     THEN LC.QUANTIDADE ELSE 0 END) QUANTIDADE_VACA
                       FROM ZEMPO_PEC.LOTE_ABATE LD
                       JOIN ZEMPO_PEC.LOTE_ABATE_CURRAL LC ON LC.ID_LOTE_ABATE = LD.ID_LOTE_ABATE
                       JOIN ZEMPO_PEC.ITEM_RECEBIMENTO_GADO I
                         ON I.ID_ITEM_RECEBIMENTO_GADO = LC.ID_ITEM_RECEBIMENTO_GADO
                       JOIN ZEMPO_PEC.RECEBIMENTO_GADO R ON R.ID_RECEBIMENTO_GADO = I.ID_RECEBIMENTO_GADO
                       LEFT JOIN ZEMPO_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = I.ID_ESPECIE_GADO
                      WHERE LD.DATA >= :DATA_ABATE
                        AND LD.DATA < :DATA_ABATE + 1
                      GROUP BY LC.ID_LOTE_ABATE, R.ID_ORDEM_COMPRA_GADO) C
            ON C.ID_LOTE_ABATE = L.ID_LOTE_ABATE AND C.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO
         WHERE L.DATA >= :DATA_ABATE
           AND L.DATA < :DATA_ABATE + 1
           AND O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO
           AND O.CODIGO_EMPRESA = :CODIGO_EMPRESA
           AND (:ID_LINHA_PRODUCAO = 0 OR O.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO)) X
 ORDER BY X.SEQUENCIA, X.NUMERO_LOTE)";

// The sequence is the day's highest of the company and line plus one, read by the statement
// that inserts, inside its transaction.
constexpr const char* kSqlInsere = R"(INSERT /*PRG# 3359*/ INTO ZEMPO_PEC.LOTE_ABATE
       (ID_LOTE_ABATE, SEQUENCIA, DATA, ID_ORDEM_COMPRA_GADO)
VALUES (:ID_LOTE_ABATE,
        (SELECT NVL(MAX(L.SEQUENCIA), 0) + 1
           FROM ZEMPO_PEC.LOTE_ABATE L
          CROSS JOIN ZEMPO_PEC.ORDEM_COMPRA_GADO O
          WHERE L.DATA >= TRUNC(:DATA)
            AND L.DATA < TRUNC(:DATA) + 1
            AND O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO
            AND O.CODIGO_EMPRESA = :ESCALA_EMPRESA
            AND (:ESCALA_LINHA = 0 OR O.ID_LINHA_PRODUCAO = :ESCALA_LINHA)),
        :DATA,
        :ID_ORDEM_COMPRA_GADO))";

// Uses the same day, company and line conditions as the subselect of kSqlInsere, so both see the
// same lots; a change to one filter belongs in the other too. NVL turns a day without lots into 0.
// With sequences 1, 2 and 5 stored it gives 5, and the new row is shown as 6.
constexpr const char* kSqlMaxSequencia = R"(SELECT NVL(MAX(L.SEQUENCIA), 0)
  FROM ZEMPO_PEC.LOTE_ABATE L
 CROSS JOIN ZEMPO_PEC.ORDEM_COMPRA_GADO O
 WHERE L.DATA >= :DATA_ABATE
   AND L.DATA < :DATA_ABATE + 1
   AND O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO
   AND O.CODIGO_EMPRESA = :CODIGO_EMPRESA
   AND (:ID_LINHA_PRODUCAO = 0 OR O.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO))";

// Without a GROUP BY the aggregate returns exactly one row, and NVL makes its sums 0 when no pen
// is allocated. The species is a left join, so heads without a known sex count in TOTAL_GERAL
// alone: 30 male, 20 female and 5 without species give 30, 20 and 55. TOTAL_BOI takes every male,
// bulls and sheep included, unlike QUANTIDADE_BOI in kSqlEscala.
constexpr const char* kSqlTotal =
    R"(SELECT NVL(SUM(CASE WHEN E.SEXO = 'M' THEN LC.QUANTIDADE ELSE 0 END), 0) TOTAL_BOI,
       NVL(SUM(CASE WHEN E.SEXO = 'F' THEN LC.QUANTIDADE ELSE 0 END), 0) TOTAL_VACA,
       NVL(SUM(LC.QUANTIDADE), 0) TOTAL_GERAL
  FROM ZEMPO_PEC.LOTE_ABATE L
 CROSS JOIN ZEMPO_PEC.ORDEM_COMPRA_GADO O
  JOIN ZEMPO_PEC.LOTE_ABATE_CURRAL LC ON LC.ID_LOTE_ABATE = L.ID_LOTE_ABATE
  JOIN ZEMPO_PEC.ITEM_RECEBIMENTO_GADO I ON I.ID_ITEM_RECEBIMENTO_GADO = LC.ID_ITEM_RECEBIMENTO_GADO
  LEFT JOIN ZEMPO_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = I.ID_ESPECIE_GADO
 WHERE L.DATA >= :DATA_ABATE
   AND L.DATA < :DATA_ABATE + 1
   AND O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO
   AND O.CODIGO_EMPRESA = :CODIGO_EMPRESA
   AND (:ID_LINHA_PRODUCAO = 0 OR O.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO))";

// Shared by the footer labels and the grid's fields, so both write heads alike. The final 0 in the
// pattern makes a zero appear as a digit instead of a blank.
const char* const kFormatoQuantidade = "##,###,##0";

// Binds the filter shared by the list and the totals. The date must be a whole day, as dataAbate()
// gives it, because the statements read from DATA_ABATE up to, but not including, DATA_ABATE + 1.
void parametrosDia(db::Query& q, double data, double empresa, double linha) {
    q.paramByName("DATA_ABATE").setAsDate(data);
    q.paramByName("CODIGO_EMPRESA").setAsFloat(empresa);
    // findParam lets a statement without a line filter use this helper too; a line of 0 switches
    // the filter off inside the SQL.
    if (db::Param* p = q.findParam("ID_LINHA_PRODUCAO")) p->setAsFloat(linha);
}

// The panel passed as pai becomes the label's parent and owns it, so callers keep a plain pointer
// and do not delete it.
ui::Label* rotulo(QWidget* pai, const char* nome, const QString& texto, int x, int y) {
    auto* l = new ui::Label(pai, nome, texto);
    l->move(x, y);
    return l;
}

}  // namespace

// Builds the queries first and the widgets after them, since the combo box and the grid are bound
// to data sources that must already exist. Nothing is read from the database for the list here;
// that waits for FormShow.
TF_OrdemCompraAlteraEscalaAbate::TF_OrdemCompraAlteraEscalaAbate(QWidget* parent)
    : TF_EntryGrid5(parent, "F_OrdemCompraAlteraEscalaAbate") {
    setCaption("Altera Escala de Abate");
    resize(1000, 560);

    // ---- queries
    Q_Empresa = CriaConsulta(m_empresa, "Q_Empresa", R"(SELECT /*PRG# 3359*/ L.ID_LINHA_PRODUCAO,
       L.CODIGO_EMPRESA,
       L.DESCRICAO,
       CASE WHEN L.CODIGO_EMPRESA = ZEMPO.PKG_ZEMPO.GET_EMPRESA THEN 1 ELSE 2 END CAMPO_ORDEM
  FROM ZEMPO_PCP.LINHA_PRODUCAO L
 WHERE L.ATIVA = 1
   AND ZEMPO.PERMISSAO_EMPRESA(L.CODIGO_EMPRESA) = 1
 ORDER BY CAMPO_ORDEM, L.DESCRICAO)");
    // The unique_ptr members own the objects, and the public pointers are only views of them.
    // m_dsEmpresa is declared after m_empresa, so it is destroyed first, while the query it refers
    // to still exists.
    m_dsEmpresa = std::make_unique<db::DataSource>(Q_Empresa, "DS_Empresa");
    DS_Empresa = m_dsEmpresa.get();
    Q_Total = CriaConsulta(m_total, "Q_Total", kSqlTotal);
    // A null parameter reads as 0, which leaves moving open. A company without a row in PARAMETROS
    // gives an empty result, and AtivaBotoes treats that the same way.
    Q_Parametros = CriaConsulta(m_parametros, "Q_Parametros",
                                "SELECT NVL(FECHAMENTO_ESCALA_ABATE, 0) FECHAMENTO_ESCALA_ABATE "
                                "FROM ZEMPO_PEC.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA");
    // There is no line condition: one weighed carcass on any line of the company counts for the
    // whole day, so it also stops moves on the lines that have not started.
    Q_CarcacaPesagem =
        CriaConsulta(m_carcacaPesagem, "Q_CarcacaPesagem", R"(SELECT COUNT(1) ABATIDOS
  FROM ZEMPO_PEC.LOTE_ABATE L
 CROSS JOIN ZEMPO_PEC.ORDEM_COMPRA_GADO O
  JOIN ZEMPO_PEC.CARCACA_PESAGEM CP ON CP.ID_LOTE_ABATE = L.ID_LOTE_ABATE
 WHERE L.DATA >= :DATA_ABATE
   AND L.DATA < :DATA_ABATE + 1
   AND O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO
   AND O.CODIGO_EMPRESA = :CODIGO_EMPRESA)");
    // Tells whether the INAC user exists before its table is touched. Where it does not, opening
    // Q_INAC would fail, and aplicaBloqueio would take that failure for a lock.
    Q_Usuario = CriaConsulta(m_usuario, "Q_Usuario",
                             "SELECT COUNT(*) EXISTE FROM ALL_USERS WHERE USERNAME = 'INAC'");
    // Exports are looked up by day and company without the line, so one export locks the day's
    // schedule for every line of the company.
    Q_INAC = CriaConsulta(m_inac, "Q_INAC", R"(SELECT COUNT(*) EXPORTADA
  FROM INAC.HISTORICO_EXPORTACAO_ESCALA
 WHERE DATA_ABATE >= :DATA_ABATE
   AND DATA_ABATE < :DATA_ABATE + 1
   AND CODIGO_EMPRESA = :CODIGO_EMPRESA)");

    MainTable->sql().setText(kSqlEscala);
    // Gives the parameters initial values as soon as the statement is set; Localiza replaces them
    // with the real day, company and line before it opens the query.
    parametrosDia(*MainTable, 0, 0, 0);
    // These two fields are not columns of kSqlEscala. They carry the company and line of the new
    // row to the parameters of the same names in kSqlInsere, which needs them to find the highest
    // sequence.
    MainTable->addExtraField("ESCALA_EMPRESA", db::DataType::Float);
    MainTable->addExtraField("ESCALA_LINHA", db::DataType::Float);
    // Only an insert and a delete are set here, because the order of lots is changed by the
    // package procedures called in move() and not by editing rows.
    UPD_MainTable->insertSql().setText(kSqlInsere);
    UPD_MainTable->deleteSql().setText(
        "DELETE /*PRG# 3359*/ FROM ZEMPO_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = :OLD_ID_LOTE_ABATE");
    // MainTableAfterInsert is not an override like the after-open, after-post and after-delete
    // handlers, so it has to be attached here. Without it a new row would reach the insert without
    // its key, date and order.
    MainTable->afterInsert = [this](db::Query& q) { MainTableAfterInsert(q); };

    // ---- layout
    B_Altera->hide();
    B_Print->hide();
    B_Novo->onClick = [this](QObject* s) { B_NovoClick(s); };
    B_Exclui->onClick = [this](QObject* s) { B_ExcluiClick(s); };

    Panel1 = new ui::Panel(this, "Panel1");
    Panel1->setBevelOuter(ui::BevelStyle::None);
    Panel1->resize(width(), 40);
    Panel1->setAlign(ui::Align::Top);
    Label1 = rotulo(Panel1, "Label1", "Linha Produção", 8, 12);
    DBLookupComboBox1 = new ui::DBLookupComboBox(Panel1, "DBLookupComboBox1");
    DBLookupComboBox1->setGeometry(100, 8, 300, 22);
    DBLookupComboBox1->setStyle(ui::ComboStyle::DropDownList);
    DBLookupComboBox1->setListSource(DS_Empresa);
    DBLookupComboBox1->setKeyField("ID_LINHA_PRODUCAO");
    DBLookupComboBox1->setListField("DESCRICAO");
    DBLookupComboBox1->onCloseUp = [this](QObject* s) { DBLookupComboBox1CloseUp(s); };
    Label2 = rotulo(Panel1, "Label2", "Data do Abate", 420, 12);
    cxDataAbate = new ui::DateEdit(Panel1, "cxDataAbate");
    cxDataAbate->setGeometry(510, 8, 110, 22);
    auto* barra = new ui::ToolBar(Panel1, "ToolBar2");
    barra->setGeometry(640, 4, 180, 32);
    barra->setButtonSize(80, 30);
    SpeedButton1 = barra->addButton("SpeedButton1", "Adianta");
    SpeedButton1->setHint("Adianta Ordem de Abate do Lote Selecinado");
    SpeedButton2 = barra->addButton("SpeedButton2", "Retarda");
    SpeedButton2->setHint("Retarda a Sequência de Abate do Lote Selecionado");
    SpeedButton1->onClick = [this](QObject* s) { SpeedButton1Click(s); };
    SpeedButton2->onClick = [this](QObject* s) { SpeedButton2Click(s); };

    Panel2 = new ui::Panel(this, "Panel2");
    Panel2->setBevelOuter(ui::BevelStyle::None);
    Panel2->resize(width(), 30);
    Panel2->setAlign(ui::Align::Bottom);
    LabelBois = rotulo(Panel2, "LabelBois", "Bois", 8, 8);
    lblBois = rotulo(Panel2, "lblBois", "0", 50, 8);
    LabelVacas = rotulo(Panel2, "LabelVacas", "Vacas", 140, 8);
    lblVacas = rotulo(Panel2, "lblVacas", "0", 190, 8);
    LabelTotalGado = rotulo(Panel2, "LabelTotalGado", "Total de Gado", 280, 8);
    lblTotalGado = rotulo(Panel2, "lblTotalGado", "0", 370, 8);
    LabelTotalPrevisto = rotulo(Panel2, "LabelTotalPrevisto", "Total Previsto", 460, 8);
    lblTotalPrevisto = rotulo(Panel2, "lblTotalPrevisto", "0", 550, 8);
    for (ui::Label* l : {lblBois, lblVacas, lblTotalGado, lblTotalPrevisto}) l->setBold(true);

    cxGrid1DBTableView1 = new ui::DataGrid(this, "cxGrid1DBTableView1", ui::Kind::LibGrid);
    cxGrid1DBTableView1->setAlign(ui::Align::Client);
    cxGrid1DBTableView1->setDataSource(DS_MainTable);
    // The cells are not edited in place: SEQUENCIA changes through the two move buttons, and whole
    // rows through the add and delete buttons.
    cxGrid1DBTableView1->setReadOnly(true);
    cxGrid1DBTableView1->setRowSelect(true);
    ui::GridColumn* sequencia = cxGrid1DBTableView1->addColumn("SEQUENCIA", "Sequência", 70);
    sequencia->setBold(true);
    sequencia->setFontColor(ui::colorFromName("clRed"));
    sequencia->setColor(QColor(0xFF, 0xF8, 0xE1));
    cxGrid1DBTableView1->addColumn("NUMERO_LOTE", "Lote", 50);
    cxGrid1DBTableView1->addColumn("CURRAL", "Curral", 120);
    cxGrid1DBTableView1->addColumn("ID_ORDEM_COMPRA_GADO", "O. Compra", 70);
    cxGrid1DBTableView1->addColumn("PECUARISTA", "Pecuarista", 200);
    cxGrid1DBTableView1->addColumn("OBSERVACAO_RECEBIMENTO", "Observação", 160);
    cxGrid1DBTableView1->addColumn("ESPECIE", "Espécie", 120);
    cxGrid1DBTableView1->addColumn("QUANTIDADE_PREVISTA", "Qtd. Prevista", 80);
    cxGrid1DBTableView1->addColumn("QUANTIDADE", "Quantidade", 80);
    cxGridTV = cxGrid1DBTableView1;
}

// Members are destroyed before the QWidget base deletes its child widgets. Without this detachment
// the combo box would still point to DS_Empresa after m_dsEmpresa had released it.
TF_OrdemCompraAlteraEscalaAbate::~TF_OrdemCompraAlteraEscalaAbate() {
    DBLookupComboBox1->setListSource(nullptr);
    cxGrid1DBTableView1->setDataSource(nullptr);
}

// ---------------------------------------------------------------- the day shown

double TF_OrdemCompraAlteraEscalaAbate::empresa() const {
    // A closed or empty query has no current line, so the company is 0. linha() tests the same
    // thing, which keeps the pair consistent: both come from the same row or both are 0.
    if (!Q_Empresa->active() || Q_Empresa->isEmpty()) return 0;
    return Q_Empresa->fieldByName("CODIGO_EMPRESA").asFloat();
}

// The 0 returned without a current line means every line in the SQL conditions, but it always
// comes together with company 0 from empresa().
double TF_OrdemCompraAlteraEscalaAbate::linha() const {
    if (!Q_Empresa->active() || Q_Empresa->isEmpty()) return 0;
    return Q_Empresa->fieldByName("ID_LINHA_PRODUCAO").asFloat();
}

// Cuts off the time of day so that the value starts the day's range: 45000.75 becomes 45000, and
// the statements read from 45000 up to 45001. An empty date edit gives 0.
double TF_OrdemCompraAlteraEscalaAbate::dataAbate() const {
    const auto d = cxDataAbate->date();
    return d ? std::floor(*d) : 0;
}

// The order matters: the line and the date must be in place before Localiza, which reads both.
// Q_Empresa is opened again at each showing, so changes to lines or permissions are picked up.
void TF_OrdemCompraAlteraEscalaAbate::FormShow(QObject* Sender) {
    TF_EntryGrid5::FormShow(Sender);
    Q_Empresa->close();
    Q_Empresa->open();
    // Places Q_Empresa on the production line of the current order. Without an open order list it
    // stays on the first row, which the statement's sort makes a line of the session's company
    // when there is one.
    if (F_OrdemCompra && F_OrdemCompra->MainTable->active() && !F_OrdemCompra->MainTable->isEmpty())
        Q_Empresa->locate("ID_LINHA_PRODUCAO",
                          F_OrdemCompra->MainTable->fieldByName("ID_LINHA_PRODUCAO").value());
    // The combo box keeps its own key value, so it is set from the row Q_Empresa stands on.
    // empresa() and linha() read the query, not the combo box, and the two must agree.
    DBLookupComboBox1->setKeyValue(
        Q_Empresa->isEmpty() ? Value() : Q_Empresa->fieldByName("ID_LINHA_PRODUCAO").value());
    PosicionaDataAbate();
    // Line and date follow the purchase order the user came from, so both are locked against
    // editing here.
    DBLookupComboBox1->setEnabled(false);
    cxDataAbate->setEnabled(false);
    Localiza();
}

// The detail's lot comes first, and a null date there falls through to the order. A null slaughter
// date on the order clears the edit, while without any open order the edit keeps the date it had.
void TF_OrdemCompraAlteraEscalaAbate::PosicionaDataAbate() {
    TF_OrdemCompraDetalhe* detalhe = F_OrdemCompraDetalhe;
    if (detalhe && detalhe->Q_LoteAbate->active() && !detalhe->Q_LoteAbate->isEmpty()) {
        const db::Field& data = detalhe->Q_LoteAbate->fieldByName("DATA");
        if (!data.isNull()) {
            cxDataAbate->setDate(std::floor(data.asFloat()));
            return;
        }
    }
    if (F_OrdemCompra && F_OrdemCompra->MainTable->active() &&
        !F_OrdemCompra->MainTable->isEmpty()) {
        const db::Field& abate = F_OrdemCompra->MainTable->fieldByName("Data Abate");
        cxDataAbate->setDate(abate.isNull() ? std::nullopt
                                            : std::optional<double>(std::floor(abate.asFloat())));
    }
}

void TF_OrdemCompraAlteraEscalaAbate::B_LocalizaClick(QObject* Sender) {
    TF_EntryGrid5::B_LocalizaClick(Sender);
    Localiza();
}

void TF_OrdemCompraAlteraEscalaAbate::DBLookupComboBox1CloseUp(QObject*) {
    // The current row of Q_Empresa is what empresa() and linha() read, so it must move to the
    // chosen line before the list is read again.
    Q_Empresa->locate("ID_LINHA_PRODUCAO", DBLookupComboBox1->keyValue());
    Localiza();
}

// Q_Parametros is opened before MainTable because MainTableAfterOpen calls AtivaBotoes, which
// reads FECHAMENTO_ESCALA_ABATE. aplicaBloqueio comes last, since it needs to know whether the
// list has lots and has the final word on the buttons.
void TF_OrdemCompraAlteraEscalaAbate::Localiza() {
    // The parameters of the company of the line shown.
    Q_Parametros->close();
    Q_Parametros->paramByName("CODIGO_EMPRESA").setAsFloat(empresa());
    Q_Parametros->open();

    MainTable->close();
    parametrosDia(*MainTable, dataAbate(), empresa(), linha());
    MainTable->open();
    Q_Total->close();
    parametrosDia(*Q_Total, dataAbate(), empresa(), linha());
    Q_Total->open();
    // No test for an empty result is needed, because kSqlTotal returns one row even on a day
    // without lots.
    auto cabecas = [this](const char* campo) {
        return QString::fromStdString(
            db::formatFloat(kFormatoQuantidade, Q_Total->fieldByName(campo).asFloat()));
    };
    lblBois->setCaption(cabecas("TOTAL_BOI"));
    lblVacas->setCaption(cabecas("TOTAL_VACA"));
    lblTotalGado->setCaption(cabecas("TOTAL_GERAL"));
    // The expected total is a window sum repeated on every row: lots of 20, 30 and 10 heads each
    // carry 60, so the current row is enough. An empty list has no row to read, hence the fixed
    // zero. displayText gives the format that MainTableAfterOpen put on the field.
    lblTotalPrevisto->setCaption(
        MainTable->isEmpty()
            ? QString("0")
            : QString::fromStdString(
                  MainTable->fieldByName("QUANTIDADE_PREVISTA_TOTAL").displayText()));
    aplicaBloqueio();
}

// Decides the lock again at each reading of the list and then sets buttons and menu items to
// match. Errors of the two lookups are caught here, so a failed check leaves the list visible but
// locked.
void TF_OrdemCompraAlteraEscalaAbate::aplicaBloqueio() {
    // A schedule whose export cannot be checked is treated as exported: adding, deleting or
    // moving lots the outside system may already hold would set the two apart.
    bool bloqueia = false;
    QString erro;
    try {
        Q_Usuario->close();
        Q_Usuario->open();
        // The export history is queried only where the INAC user exists; elsewhere the schedule
        // stays unlocked.
        if (Q_Usuario->fieldByName("EXISTE").asInteger() > 0) {
            Q_INAC->close();
            Q_INAC->paramByName("DATA_ABATE").setAsDate(dataAbate());
            Q_INAC->paramByName("CODIGO_EMPRESA").setAsFloat(empresa());
            Q_INAC->open();
            bloqueia = Q_INAC->fieldByName("EXPORTADA").asInteger() > 0;
        }
    } catch (const std::exception& e) {
        bloqueia = true;
        erro = QString::fromStdString(e.what());
    }
    // Must be stored before the buttons are set, because AtivaBotoes below reads it and would
    // otherwise apply the lock of the previous reading.
    m_bloqueado = bloqueia;
    if (bloqueia) {
        // The menu items are disabled along with the buttons, since they lead to the same actions.
        for (QWidget* w :
             std::initializer_list<QWidget*>{B_Novo, B_Exclui, SpeedButton1, SpeedButton2})
            w->setEnabled(false);
        for (ui::MenuItem* m : {Novo1, Altera1, Exclui1}) m->setEnabled(false);
    } else {
        // The buttons follow the rights and the presence of a lot, as in every list.
        Ativa_Desativa_Botoes();
        Altera1->setEnabled(!MainTable->isEmpty());
        AtivaBotoes();
    }
    // The same failure is told once, not at every reading of the list.
    if (!erro.isEmpty() && erro != m_erroExportacao)
        ui::messages().error("Não foi possível verificar a exportação da escala de abate.\r" +
                             erro);
    // A successful check stores an empty text, so the memory is cleared. Two failures in a row
    // with the same text give one message; failure, success and the same failure again give two.
    m_erroExportacao = erro;
}

// The formats are applied at each opening and only where they differ. A field missing from the
// result is skipped. Localiza depends on this when it copies the text of QUANTIDADE_PREVISTA_TOTAL
// to the footer.
void TF_OrdemCompraAlteraEscalaAbate::MainTableAfterOpen(db::Query& DataSet) {
    TF_EntryGrid5::MainTableAfterOpen(DataSet);
    // Heads, allocated or foreseen, read as whole numbers with the thousands separator.
    for (const char* campo : {"QUANTIDADE", "QUANTIDADE_PREVISTA", "QUANTIDADE_PREVISTA_TOTAL"})
        if (db::Field* f = DataSet.findField(campo); f && f->displayFormat() != kFormatoQuantidade)
            f->setDisplayFormat(kFormatoQuantidade);
    AtivaBotoes();
}

// The weighings are counted only when there are lots and the company closes its schedule, which
// spares a query in the other cases. When called from MainTableAfterOpen it still sees the lock of
// the previous reading; aplicaBloqueio corrects the buttons afterwards.
void TF_OrdemCompraAlteraEscalaAbate::AtivaBotoes() {
    bool move = MainTable->active() && !MainTable->isEmpty();
    if (move && Q_Parametros->active() && !Q_Parametros->isEmpty() &&
        Q_Parametros->fieldByName("FECHAMENTO_ESCALA_ABATE").asInteger() == 1) {
        Q_CarcacaPesagem->close();
        Q_CarcacaPesagem->paramByName("DATA_ABATE").setAsDate(dataAbate());
        Q_CarcacaPesagem->paramByName("CODIGO_EMPRESA").setAsFloat(empresa());
        Q_CarcacaPesagem->open();
        move = Q_CarcacaPesagem->fieldByName("ABATIDOS").asInteger() == 0;
    }
    if (m_bloqueado) move = false;
    SpeedButton1->setEnabled(move);
    SpeedButton2->setEnabled(move);
}

// Serves the number shown on a new row, not the one stored, which kSqlInsere works out itself.
// That is why an error may end as 0 here: the row would show 1 until Localiza reads the list
// again.
int TF_OrdemCompraAlteraEscalaAbate::UltimaSequenciaAbate() {
    try {
        return static_cast<int>(
            ConexaoDe(*MainTable)
                .selectValue(kSqlMaxSequencia, {{"DATA_ABATE", Value::date(dataAbate())},
                                                {"CODIGO_EMPRESA", Value(empresa())},
                                                {"ID_LINHA_PRODUCAO", Value(linha())}})
                .asInteger());
    } catch (const std::exception&) {
        return 0;
    }
}

void TF_OrdemCompraAlteraEscalaAbate::Reposiciona_Registro() {
    // The key is kept before Localiza closes the query and loses the current row. An empty list
    // gives a null key and no search.
    const Value lote =
        MainTable->isEmpty() ? Value() : MainTable->fieldByName("ID_LOTE_ABATE").value();
    Localiza();
    if (!lote.isNull()) MainTable->locate("ID_LOTE_ABATE", lote);
}

// ---------------------------------------------------------------- adding, deleting, moving

void TF_OrdemCompraAlteraEscalaAbate::gravaCache(db::Query& DataSet) {
    // Called from the after-post and after-delete events, so the cache holds a single change at a
    // time and is left alone when nothing is waiting.
    if (!DataSet.updatesPending()) return;
    try {
        DataSet.applyUpdates();
    } catch (...) {
        // The list shows what is stored: the change that could not be written goes.
        DataSet.cancelUpdates();
        // Passing the error on also ends the calling button handler, so its remaining steps, such
        // as reading the list again, do not run.
        throw;
    }
    // Reached only when applyUpdates succeeded, so the cached change is accepted as stored and is
    // not sent a second time.
    DataSet.commitUpdates();
}

// append fires MainTableAfterInsert, which fills the row, and post fires MainTableAfterPost, which
// writes it through gravaCache. The final Localiza replaces the provisional sequence with the one
// the insert statement stored.
void TF_OrdemCompraAlteraEscalaAbate::B_NovoClick(QObject* Sender) {
    TF_EntryGrid5::B_NovoClick(Sender);
    // The conditions are tested here as well as through the disabled buttons, because
    // MainTableAfterInsert uses F_OrdemCompra without testing it.
    if (m_bloqueado || !F_OrdemCompra || F_OrdemCompra->MainTable->isEmpty()) return;
    const double ordem = F_OrdemCompra->MainTable->fieldByName("Número Ordem Compra").asFloat();
    // When the detail form exists it can refuse the lot by returning false, and this happens
    // before a row is created, so there is nothing to undo.
    if (F_OrdemCompraDetalhe && !F_OrdemCompraDetalhe->LancarLoteAbatePreco(ordem)) return;
    MainTable->append();
    MainTable->post();
    AtivaBotoes();
    Localiza();
}

void TF_OrdemCompraAlteraEscalaAbate::MainTableAfterInsert(db::Query& DataSet) {
    // A list without records starts from 0 and spares the query, so its first lot is shown as 1.
    SequenciaAbateCorrente = DataSet.recordCount() == 0 ? 0 : UltimaSequenciaAbate();
    db::Query& ordens = *F_OrdemCompra->MainTable;
    // The key is drawn before the post, so the insert receives it as a parameter and the row can
    // be identified from the start.
    DataSet.fieldByName("ID_LOTE_ABATE").setAsFloat(ProximoSequencial("ZEMPO_PEC.SQ_LOTE_ABATE"));
    DataSet.fieldByName("ID_ORDEM_COMPRA_GADO")
        .setValue(ordens.fieldByName("Número Ordem Compra").value());
    // Fills the column for display; kSqlInsere stores just the lot's key, sequence, date and
    // order.
    DataSet.fieldByName("PECUARISTA").setValue(ordens.fieldByName("Pecuarista").value());
    DataSet.fieldByName("DATA").setAsDateTime(dataAbate());
    // Provisional: the insert has no parameter for this value and computes its own. If another
    // workstation adds lot 6 in between, this row shows 6 but is stored as 7.
    DataSet.fieldByName("SEQUENCIA").setAsFloat(SequenciaAbateCorrente + 1);
    DataSet.fieldByName("RASTREADO").setAsFloat(0);
    DataSet.fieldByName("ESCALA_EMPRESA").setAsFloat(empresa());
    DataSet.fieldByName("ESCALA_LINHA").setAsFloat(linha());
}

void TF_OrdemCompraAlteraEscalaAbate::MainTableAfterPost(db::Query& DataSet) {
    TF_EntryGrid5::MainTableAfterPost(DataSet);
    gravaCache(DataSet);
}

// A deletion runs from deleteRecord through MainTableAfterDelete to gravaCache, so the lot is
// already gone from the database when the list is read again.
void TF_OrdemCompraAlteraEscalaAbate::B_ExcluiClick(QObject* Sender) {
    TF_EntryGrid5::B_ExcluiClick(Sender);
    if (m_bloqueado || MainTable->isEmpty()) return;
    const Value lote = MainTable->fieldByName("ID_LOTE_ABATE").value();
    // Allocations are counted in the database and not taken from the QUANTIDADE shown, so pens
    // allocated since the list was read also prevent the deletion.
    if (ConexaoDe(*MainTable)
            .selectValue("SELECT COUNT(*) FROM ZEMPO_PEC.LOTE_ABATE_CURRAL WHERE ID_LOTE_ABATE = "
                         ":ID_LOTE_ABATE",
                         {{"ID_LOTE_ABATE", lote}})
            .asInteger() > 0) {
        ui::messages().warning(
            "O Lote não pode ser excluído.\rVerifique na Escala do Abate a Alocação de Currais",
            "Atenção");
        return;
    }
    MainTable->deleteRecord();
    AtivaBotoes();
    Localiza();
    // The detail's lots are read again before PosicionaDataAbate, which takes its date from their
    // current row. In the opposite order the date could come from the lot just deleted.
    if (TF_OrdemCompraDetalhe* detalhe = F_OrdemCompraDetalhe) {
        db::Query& lotes = *detalhe->Q_LoteAbate;
        lotes.close();
        lotes.paramByName("ID_ORDEM_COMPRA")
            .setValue(detalhe->MainTable->fieldByName("Número Ordem Compra").value());
        lotes.open();
    }
    PosicionaDataAbate();
}

void TF_OrdemCompraAlteraEscalaAbate::MainTableAfterDelete(db::Query& DataSet) {
    TF_EntryGrid5::MainTableAfterDelete(DataSet);
    gravaCache(DataSet);
}

// This name hides QWidget::move inside the class, so moving the window from here needs the
// qualified call. rotina is joined to the statement because a procedure name cannot be a bound
// parameter; both callers pass a literal.
void TF_OrdemCompraAlteraEscalaAbate::move(const char* rotina) {
    if (m_bloqueado || MainTable->isEmpty()) return;
    // The block commits by itself, right after the procedure, so the new order is stored before
    // the list is read again. If the procedure fails, neither the COMMIT nor the rereading is
    // reached.
    ConexaoDe(*MainTable)
        .execute(std::string("BEGIN ZEMPO_PEC.PKG_LOTE_ABATE.") + rotina +
                     "(:ID_LOTE_ABATE, :DATA, :CODIGO_EMPRESA, :ID_LINHA_PRODUCAO); COMMIT; END;",
                 {{"ID_LOTE_ABATE", MainTable->fieldByName("ID_LOTE_ABATE").value()},
                  {"DATA", Value::date(dataAbate())},
                  {"CODIGO_EMPRESA", Value(empresa())},
                  {"ID_LINHA_PRODUCAO",
                   Value(F_OrdemCompra ? F_OrdemCompra->linhaProducao() : linha())}});
    // Returns to the same lot at its new place, so repeated clicks keep moving that lot.
    Reposiciona_Registro();
}

void TF_OrdemCompraAlteraEscalaAbate::SpeedButton1Click(QObject*) {
    move("ADIANTA_ABATE");
}

void TF_OrdemCompraAlteraEscalaAbate::SpeedButton2Click(QObject*) {
    move("RETARDA_ABATE");
}

}  // namespace zempo
