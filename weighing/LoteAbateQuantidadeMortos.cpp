/*
 * Compares the dead-animal counts of a slaughter lot with its weighings and saves them on the lot
 * only when they agree. The constructor builds two queries and six bound edits; the caller opens
 * the main query for the lot and fills its placeholder columns. Leaving an edit refreshes the
 * total, and saving posts the record, which runs the checks in MainTableBeforePost. That handler
 * switches vConfirmado on first, and each failed check goes through recusa, which switches it off
 * and aborts the post.
 */
#include "weighing/LoteAbateQuantidadeMortos.h"

#include <cmath>

#include "data/Datamodule_Library.h"
#include "forms/base/ConstrucaoTela.h"
#include "platform/db/abort.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/updatesql.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/messages.h"
#include "platform/ui/translation.h"
#include "platform/ui/widgets.h"

namespace zempo {

TF_LoteAbateQuantidadeMortos* F_LoteAbateQuantidadeMortos = nullptr;

namespace {

const char* const kFormatoPeso = "##,###,##0.00";

// A null counts as zero, so sums and comparisons need no null test of their own.
double numero(const db::Field& f) {
    return f.isNull() ? 0 : f.asFloat();
}

// Counts are kept as doubles; rounding first makes 21 heads read 21 in the warning, without
// decimals.
QString inteiro(double v) {
    return QString::number(static_cast<long long>(std::llround(v)));
}

}  // namespace

TF_LoteAbateQuantidadeMortos::TF_LoteAbateQuantidadeMortos(QWidget* parent, const QString& name)
    : TF_DetailGrid5(parent, name) {
    F_LoteAbateQuantidadeMortos = this;
    setCaption("Quantidade Animais Mortos Lote");
    setClientSize(470, 170);
    B_Novo->hide();

    // Only the two counts come from the lot. The zero casts make numeric columns the caller can
    // fill: the weights for display, CODIGO_EMPRESA and QTDE_PESADAS as input to the checks in
    // MainTableBeforePost. The update below leaves all of them out.
    Q_MainTable = CriaConsulta(m_mainTable, "MainTable", R"(SELECT L.ID_LOTE_ABATE,
       NVL(L.QTDE_MORTOS_VIAGEM, 0) QTDE_MORTOS_VIAGEM,
       NVL(L.QTDE_MORTOS_SEQUESTRO, 0) QTDE_MORTOS_SEQUESTRO,
       NVL(L.QTDE_MORTOS_VIAGEM, 0) + NVL(L.QTDE_MORTOS_SEQUESTRO, 0) TOTAL_MORTOS,
       CAST(0 AS NUMBER(15,3)) PESO_MORTOS_VIAGEM,
       CAST(0 AS NUMBER(15,3)) PESO_MORTOS_SEQUESTRO,
       CAST(0 AS NUMBER(15,3)) PESO_TOTAL_MORTOS,
       CAST(0 AS NUMBER(4)) CODIGO_EMPRESA,
       CAST(0 AS NUMBER(10)) QTDE_PESADAS
  FROM ZEMPO_PEC.LOTE_ABATE L
 WHERE L.ID_LOTE_ABATE = :ID_LOTE_ABATE)");
    m_upd = std::make_unique<db::UpdateSql>("UPD_MainTable");
    UPD_MainTable = m_upd.get();
    UPD_MainTable->modifySql().setText(R"(UPDATE ZEMPO_PEC.LOTE_ABATE
   SET QTDE_MORTOS_VIAGEM = :QTDE_MORTOS_VIAGEM,
       QTDE_MORTOS_SEQUESTRO = :QTDE_MORTOS_SEQUESTRO
 WHERE ID_LOTE_ABATE = :OLD_ID_LOTE_ABATE)");
    Q_MainTable->setCachedUpdates(true);
    Q_MainTable->setUpdateObject(UPD_MainTable);
    Q_MainTable->afterOpen = [this](db::Query& q) { MainTableAfterOpen(q); };
    Q_MainTable->beforePost = [this](db::Query& q) { MainTableBeforePost(q); };
    m_ds = std::make_unique<db::DataSource>(Q_MainTable, "DS_MainTable");
    DS_MainTable = m_ds.get();
    MainTable = Q_MainTable;

    // The parameters are left-joined, so a company without them still returns a row, with null
    // destinations. Comparing a weighing with a null destination matches nothing, so both weighing
    // counts are then 0. Received heads add the two quantities of each pen row: 1 dead and 19
    // others give 20.
    Q_ValidaDados = CriaConsulta(m_validaDados, "Q_ValidaDados", R"(SELECT P.TIPIFICACAO_MORTOS,
       P.TIPIFICACAO_SEQUESTRO,
       (SELECT COUNT(*)
          FROM ZEMPO_PEC.CARCACA_PESAGEM C
         WHERE C.ID_LOTE_ABATE = L.ID_LOTE_ABATE
           AND C.ID_TIPIFICACAO_GADO = P.TIPIFICACAO_SEQUESTRO) QTDE_MORTOS_SEQUESTRO,
       (SELECT COUNT(*)
          FROM ZEMPO_PEC.CARCACA_PESAGEM C
         WHERE C.ID_LOTE_ABATE = L.ID_LOTE_ABATE
           AND C.ID_TIPIFICACAO_GADO = P.TIPIFICACAO_MORTOS) QTDE_MORTOS_VIAGEM,
       (SELECT NVL(SUM(NVL(LC.QUANTIDADE_MORTO, 0) + NVL(LC.QUANTIDADE, 0)), 0)
          FROM ZEMPO_PEC.LOTE_ABATE_CURRAL LC
         WHERE LC.ID_LOTE_ABATE = L.ID_LOTE_ABATE) QTDE_RECEBIDA
  FROM ZEMPO_PEC.LOTE_ABATE L
  LEFT JOIN ZEMPO_PEC.PARAMETROS P ON P.CODIGO_EMPRESA = :CODIGO_EMPRESA
 WHERE L.ID_LOTE_ABATE = :ID_LOTE_ABATE)");

    // The table: three columns of dead animals, a row of heads and a row of weights.
    lblMortosViagem = construcao::rotulo(this, "lblMortosViagem", "Mortos Viagem", 150, 48);
    lblMortosSequestro =
        construcao::rotulo(this, "lblMortosSequestro", "Mortos Sequestro", 254, 48);
    lblTotalMortos = construcao::rotulo(this, "lblTotalMortos", "Total Mortos", 358, 48);
    lblQuantidade = construcao::rotulo(this, "lblQuantidade", "Quantidade Animais", 12, 76);
    lblPeso = construcao::rotulo(this, "lblPeso", "Peso", 12, 106);
    DBEdit7 = construcao::edit(this, "DBEdit7", "QTDE_MORTOS_VIAGEM", {150, 76, 96, 22});
    DBEdit9 = construcao::edit(this, "DBEdit9", "QTDE_MORTOS_SEQUESTRO", {254, 76, 96, 22});
    DBEdit8 = construcao::edit(this, "DBEdit8", "TOTAL_MORTOS", {358, 76, 96, 22});
    DBEdit1 = construcao::edit(this, "DBEdit1", "PESO_MORTOS_VIAGEM", {150, 106, 96, 22});
    DBEdit2 = construcao::edit(this, "DBEdit2", "PESO_MORTOS_SEQUESTRO", {254, 106, 96, 22});
    DBEdit3 = construcao::edit(this, "DBEdit3", "PESO_TOTAL_MORTOS", {358, 106, 96, 22});
    for (ui::DBEdit* e : {DBEdit7, DBEdit9, DBEdit8, DBEdit1, DBEdit2, DBEdit3}) {
        e->setDataSource(DS_MainTable);
        if (e != DBEdit9) {
            e->setReadOnly(true);
            e->setFocusPolicy(Qt::NoFocus);
        }
    }
    DBEdit7->onExit = [this](QObject* s) { DBEdit9Exit(s); };
    DBEdit9->onExit = [this](QObject* s) { DBEdit9Exit(s); };
    FirstTabField = DBEdit9;
    montaTraducoes();
}

// The edits belong to the form and are destroyed by its base class, after the members declared
// here, m_ds among them. Detaching them first keeps them from reaching a data source that is
// already gone.
TF_LoteAbateQuantidadeMortos::~TF_LoteAbateQuantidadeMortos() {
    for (ui::DBEdit* e : {DBEdit7, DBEdit9, DBEdit8, DBEdit1, DBEdit2, DBEdit3})
        e->setDataSource(nullptr);
    // A newer instance may have taken the global pointer over; only the one it points at clears
    // it.
    if (F_LoteAbateQuantidadeMortos == this) F_LoteAbateQuantidadeMortos = nullptr;
}

void TF_LoteAbateQuantidadeMortos::montaTraducoes() {
    ui::Translations& t = *siLang_F_DetailGrid5;
    t.caption(this, "Quantidade Animais Mortos Lote", "Cantidad de Animales Muertos del Lote",
              "Dead Animals of the Lot");
    t.caption(lblMortosViagem, "Mortos Viagem", "Muertos Viaje", "Dead in Transport");
    t.caption(lblMortosSequestro, "Mortos Sequestro", "Muertos Cuarentena", "Dead in Quarantine");
    t.caption(lblTotalMortos, "Total Mortos", "Total Muertos", "Total Dead");
    t.caption(lblQuantidade, "Quantidade Animais", "Cantidad Animales", "Animals");
    t.caption(lblPeso, "Peso", "Peso", "Weight");
    t.apply();
}

void TF_LoteAbateQuantidadeMortos::FormShow(QObject* Sender) {
    TF_DetailGrid5::FormShow(Sender);
    // Without this, a form shown a second time and left without saving would still read as
    // confirmed from the earlier save.
    vConfirmado = false;
    DBEdit9->setFocusIfCan();
}

void TF_LoteAbateQuantidadeMortos::DBEdit9Exit(QObject*) {
    db::Query& q = *Q_MainTable;
    // Focus can leave the edit while the query is closed or only browsing, when no record is open
    // for change. Otherwise the total follows the counts: 2 in transport and 3 in quarantine give
    // 5.
    if (!q.active() || !q.isEditing()) return;
    q.fieldByName("TOTAL_MORTOS")
        .setAsFloat(numero(q.fieldByName("QTDE_MORTOS_VIAGEM")) +
                    numero(q.fieldByName("QTDE_MORTOS_SEQUESTRO")));
}

void TF_LoteAbateQuantidadeMortos::MainTableAfterOpen(db::Query& DataSet) {
    for (const char* c : {"PESO_MORTOS_VIAGEM", "PESO_MORTOS_SEQUESTRO", "PESO_TOTAL_MORTOS"})
        if (db::Field* f = DataSet.findField(c)) f->setDisplayFormat(kFormatoPeso);
}

void TF_LoteAbateQuantidadeMortos::B_GravaClick(QObject* Sender) {
    // The count being typed reaches the record and its total before the checks.
    ExecutaOnExit();
    TF_DetailGrid5::B_GravaClick(Sender);
}

void TF_LoteAbateQuantidadeMortos::B_SairClick(QObject* Sender) {
    TF_DetailGrid5::B_SairClick(Sender);
    clearActiveControl();
}

// Clears the flag before the message and then leaves by silentAbort, so nothing after a recusa
// call runs and the user sees one warning for each attempt.
void TF_LoteAbateQuantidadeMortos::recusa(const QString& mensagem) {
    vConfirmado = false;
    ui::messages().warning(mensagem);
    db::silentAbort();
}

void TF_LoteAbateQuantidadeMortos::MainTableBeforePost(db::Query& DataSet) {
    // The lot's figures as the weighings and the purchase parameters give them.
    vConfirmado = true;
    // Reopened on each save so the comparison uses the weighings as they stand now, not those of
    // an earlier attempt. The company comes from the CODIGO_EMPRESA placeholder, which the caller
    // must have filled.
    Q_ValidaDados->close();
    Q_ValidaDados->paramByName("ID_LOTE_ABATE")
        .setValue(DataSet.fieldByName("ID_LOTE_ABATE").value());
    Q_ValidaDados->paramByName("CODIGO_EMPRESA")
        .setValue(DataSet.fieldByName("CODIGO_EMPRESA").value());
    Q_ValidaDados->open();
    // No row and a null both read as 0, which the destination checks below take as not configured.
    auto valida = [this](const char* campo) {
        return Q_ValidaDados->isEmpty() ? 0.0 : numero(Q_ValidaDados->fieldByName(campo));
    };

    // Destinations for the dead on the road and in the pen; a company without parameters has none.
    if (valida("TIPIFICACAO_MORTOS") == 0)
        recusa(
            "Atenção! Não existe Destino parametrizado para Animais Mortos em Viagem nos "
            "Parametros de Compra Gado! Verifique!");
    // Both destinations are tested before the counts: with a destination missing, its weighing
    // count is 0, and a typed 0 would agree with it.
    if (valida("TIPIFICACAO_SEQUESTRO") == 0)
        recusa(
            "Atenção! Não existe Destino parametrizado para Animais Mortos em Sequestro nos "
            "Parametros de Compra Gado! Verifique!");

    // The dead counts typed agree with the weighings.
    if (numero(DataSet.fieldByName("QTDE_MORTOS_SEQUESTRO")) != valida("QTDE_MORTOS_SEQUESTRO"))
        recusa(
            "\"Atenção! A quantidade de animais mortos em sequestro não confere com as pesagens "
            "cadastradas para este Lote! Verifique!");
    if (numero(DataSet.fieldByName("QTDE_MORTOS_VIAGEM")) != valida("QTDE_MORTOS_VIAGEM"))
        recusa(
            "\"Atenção! A quantidade de animais mortos em Viagem não confere com as pesagens "
            "cadastradas para este Lote! Verifique!");

    // No more heads weighed than received; as many is fine.
    const double pesadas = numero(DataSet.fieldByName("QTDE_PESADAS"));
    // With 20 received, 20 weighed passes and 21 is refused. A lot without pen rows counts as 0
    // received, so one weighed head is enough to refuse it.
    const double recebida = valida("QTDE_RECEBIDA");
    if (recebida < pesadas)
        recusa("\"Operação não permitida! Quantidade de animais Pesadas(" + inteiro(pesadas) +
               ") ultrapassou a quantidade Recebida(" + inteiro(recebida) + ")!");
}

}  // namespace zempo
