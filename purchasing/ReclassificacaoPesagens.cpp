/*
 * Lets a user correct the weighings of one slaughter lot in a grid, hands the corrected rows over
 * for storing and can start the closing of the lot. FormShow sets up the columns and lists, then
 * abrePesagens loads the lot; the same method reloads it after each confirmation. Edits stay in
 * the cached rows of Q_Pesagens until B_ConfirmaClick copies every row out of the query, so that
 * cache is the state the handlers share. AlteraClassificacaoLote opens the screen from the order
 * detail and afterwards refreshes the price lines there.
 */
#include "purchasing/ReclassificacaoPesagens.h"

#include <QTimer>

#include "data/Datamodule_Library.h"
#include "data/ZEMPO.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/format.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/db/updatesql.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/guard.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal.h"
#include "platform/ui/toolbar.h"
#include "purchasing/OrdemCompraDetalhe.h"
#include "purchasing/OrdemCompraDetalheConsulta.h"
#include "weighing/EncerramentoLote.h"

namespace zempo {

namespace {

using db::Value;

const char* const kFormatoPeso = "##,###,##0.00";

// One row per weighing of the lot. A weighing without a slaughter registration shows its row
// number as the sequence. The dead animals are those whose destination of half A is the
// company's transport or quarantine destination.
constexpr const char* kSqlPesagens = R"(SELECT NVL(RA.SEQUENCIA_ABATE, ROWNUM) SEQ,
       C.ID_CARCACA_PESAGEM,
       C.ID_ESPECIE_GADO ESPECIE_A,
       E.ID_ESPECIE_GADO || '-' || E.DESCRICAO DESCRICAO_ESPECIE,
       C.ID_TIPIFICACAO_GADO TIPIFICACAO_A,
       C.ID_QUALIDADE_CARCACA QUALIDADE_A,
       C.PESO1 PESO_A,
       C.ID_TIPIFICACAO_GADO_B TIPIFICACAO_B,
       C.ID_QUALIDADE_CARCACA_B QUALIDADE_B,
       C.PESO2 PESO_B,
       C.PESO1 + C.PESO2 PESO_TOTAL,
       C.ID_CLASSIFICACAO_PESAGEM CLASSIFICACAO,
       C.ID_ESPECIE_GADO,
       C.ID_TIPIFICACAO_GADO,
       C.ID_QUALIDADE_CARCACA,
       C.ID_TIPIFICACAO_GADO_B,
       C.ID_QUALIDADE_CARCACA_B,
       C.ID_CLASSIFICACAO_PESAGEM,
       C.ID_LOTE_ABATE,
       (SELECT COUNT(*)
          FROM ZEMPO_PEC.CARCACA_PESAGEM X
         WHERE X.ID_LOTE_ABATE = L.ID_LOTE_ABATE) PESADAS,
       (SELECT COUNT(*)
          FROM ZEMPO_PEC.CARCACA_PESAGEM X
          JOIN ZEMPO_PEC.PARAMETROS P ON P.CODIGO_EMPRESA = O.CODIGO_EMPRESA
         WHERE X.ID_LOTE_ABATE = L.ID_LOTE_ABATE
           AND X.ID_TIPIFICACAO_GADO = P.TIPIFICACAO_MORTOS) QUANTIDADE_MORTOS_VIAGEM,
       (SELECT NVL(SUM(X.PESO1 + X.PESO2), 0)
          FROM ZEMPO_PEC.CARCACA_PESAGEM X
          JOIN ZEMPO_PEC.PARAMETROS P ON P.CODIGO_EMPRESA = O.CODIGO_EMPRESA
         WHERE X.ID_LOTE_ABATE = L.ID_LOTE_ABATE
           AND X.ID_TIPIFICACAO_GADO = P.TIPIFICACAO_MORTOS) PESO_MORTOS_VIAGEM,
       (SELECT COUNT(*)
          FROM ZEMPO_PEC.CARCACA_PESAGEM X
          JOIN ZEMPO_PEC.PARAMETROS P ON P.CODIGO_EMPRESA = O.CODIGO_EMPRESA
         WHERE X.ID_LOTE_ABATE = L.ID_LOTE_ABATE
           AND X.ID_TIPIFICACAO_GADO = P.TIPIFICACAO_SEQUESTRO) QUANTIDADE_MORTOS_SEQUESTRO,
       (SELECT NVL(SUM(X.PESO1 + X.PESO2), 0)
          FROM ZEMPO_PEC.CARCACA_PESAGEM X
          JOIN ZEMPO_PEC.PARAMETROS P ON P.CODIGO_EMPRESA = O.CODIGO_EMPRESA
         WHERE X.ID_LOTE_ABATE = L.ID_LOTE_ABATE
           AND X.ID_TIPIFICACAO_GADO = P.TIPIFICACAO_SEQUESTRO) PESO_MORTOS_SEQUESTRO,
       (SELECT NVL(SUM(LC.QUANTIDADE_MORTO), 0)
          FROM ZEMPO_PEC.LOTE_ABATE_CURRAL LC
         WHERE LC.ID_LOTE_ABATE = L.ID_LOTE_ABATE) QUANTIDADE_MORTO,
       O.CODIGO_EMPRESA,
       L.DATA_ENCERRAMENTO
  FROM ZEMPO_PEC.CARCACA_PESAGEM C
  JOIN ZEMPO_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = C.ID_ESPECIE_GADO
  JOIN ZEMPO_PEC.TIPIFICACAO_GADO TA ON TA.ID_TIPIFICACAO_GADO = C.ID_TIPIFICACAO_GADO
  JOIN ZEMPO_PEC.QUALIDADE_CARCACA QA ON QA.ID_QUALIDADE_CARCACA = C.ID_QUALIDADE_CARCACA
  JOIN ZEMPO_PEC.CLASSIFICACAO_PESAGEM CP
    ON CP.ID_CLASSIFICACAO_PESAGEM = C.ID_CLASSIFICACAO_PESAGEM
  LEFT JOIN ZEMPO_PEC.TIPIFICACAO_GADO TB ON TB.ID_TIPIFICACAO_GADO = C.ID_TIPIFICACAO_GADO_B
  LEFT JOIN ZEMPO_PEC.QUALIDADE_CARCACA QB ON QB.ID_QUALIDADE_CARCACA = C.ID_QUALIDADE_CARCACA_B
  JOIN ZEMPO_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = C.ID_LOTE_ABATE
  JOIN ZEMPO_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO
  LEFT JOIN ZEMPO_PEC.REGISTRO_ABATE RA ON RA.ID_CARCACA_PESAGEM = C.ID_CARCACA_PESAGEM
 WHERE C.ID_LOTE_ABATE = :ID_LOTE_ABATE
 ORDER BY SEQ)";

// The lot's company and close date, also for a lot without weighings.
constexpr const char* kSqlLote = R"(SELECT O.CODIGO_EMPRESA, L.DATA_ENCERRAMENTO
  FROM ZEMPO_PEC.LOTE_ABATE L
  JOIN ZEMPO_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO
 WHERE L.ID_LOTE_ABATE = :ID_LOTE_ABATE)";

// The grid's lookup columns and the messages that refuse an empty cell.
struct ColunaLookup {
    // Alias in kSqlPesagens that serves as the grid column's field. The constructor also tests
    // this text to pick the lookup list, and abrePesagens looks the field up by it, so it must
    // match the query.
    const char* campo;
    const char* legenda;
    // Marks the columns that FormShow hides when the company does not declassify by half.
    bool bandaB;
    const char* obrigatorio;
};
// The order here is the order of the grid columns. The constructor slips PESO_A in after
// QUALIDADE_A and adds PESO_B after the loop, so each half's weight follows its own typification
// and quality.
const ColunaLookup kLookups[] = {
    {"ESPECIE_A", "Espécie", false, "Espécie é um campo obrigatório. Por favor, verifique!"},
    {"TIPIFICACAO_A", "Tipificação", false,
     "Tipificação é um campo obrigatório. Por favor, verifique!"},
    {"QUALIDADE_A", "Qualidade", false, "Qualidade é um campo obrigatório. Por favor, verifique!"},
    {"TIPIFICACAO_B", "Tipificação", true,
     "Tipificação é campo obrigatório. Por favor, verifique!"},
    {"QUALIDADE_B", "Qualidade", true, "Qualidade é um campo obrigatório. Por favor, verifique!"},
};

}  // namespace

// ---------------------------------------------------------------- the screen

TF_ReclassificacaoPesagens::TF_ReclassificacaoPesagens(double idLoteAbate,
                                                       int informarAnimaisMortos, QWidget* parent,
                                                       const QString& name)
    : TF_Single_Form5(parent, name),
      ID_LOTE_ABATE(idLoteAbate),
      informar_animais_mortos(informarAnimaisMortos) {
    setCaption("Reclassificação Pesagens");
    setClientSize(1120, 420);

    B_Confirma = ToolBar1->addButton("B_Confirma", "&Confirmar Alterações");
    btnEncerrarLote = ToolBar1->addButton("btnEncerrarLote", "&Encerrar Lote");
    B_Confirma->onClick = [this](QObject* s) { B_ConfirmaClick(s); };
    btnEncerrarLote->onClick = [this](QObject* s) { btnEncerrarLoteClick(s); };

    Q_Pesagens = CriaConsulta(m_pesagens, "Q_Pesagens", kSqlPesagens);
    m_updPesagens = std::make_unique<db::UpdateSql>("UpdPesagens");
    // The plain pointers are views of what the unique_ptr members own; they must not be deleted.
    UpdPesagens = m_updPesagens.get();
    // With cached updates a post changes the row in memory only. That lets abrePesagens post after
    // each lookup choice without touching the tables, and lets updatesPending tell the close
    // question that work is unconfirmed.
    Q_Pesagens->setCachedUpdates(true);
    Q_Pesagens->setUpdateObject(UpdPesagens);
    // One line per weighing: none is added or removed here.
    Q_Pesagens->beforeInsert = [](db::Query&) { ui::silentAbort(); };
    Q_Pesagens->beforeDelete = [](db::Query&) { ui::silentAbort(); };
    // Set in afterOpen so that every reopening by abrePesagens gives the weight fields their
    // format again.
    Q_Pesagens->afterOpen = [](db::Query& q) {
        for (const char* campo : {"PESO_A", "PESO_B", "PESO_TOTAL"})
            q.fieldByName(campo).setDisplayFormat(kFormatoPeso);
    };
    // The sources are declared after the queries in the class, so they are destroyed first and do
    // not outlive the query they point to.
    m_dsPesagens = std::make_unique<db::DataSource>(Q_Pesagens, "DS_Pesagens");
    DS_Pesagens = m_dsPesagens.get();

    Q_Especie = CriaConsulta(m_especie, "Q_Especie", R"(SELECT ID_ESPECIE_GADO, DESCRICAO
  FROM ZEMPO_PEC.ESPECIE_GADO
 WHERE ATIVO = 1
 ORDER BY ID_ESPECIE_GADO)");
    Q_Tipificacao =
        CriaConsulta(m_tipificacao, "Q_Tipificacao", R"(SELECT ID_TIPIFICACAO_GADO, DESCRICAO
  FROM ZEMPO_PEC.TIPIFICACAO_GADO
 WHERE ATIVO = 1
 ORDER BY ID_TIPIFICACAO_GADO)");
    // Unlike the other three lists this one has no ATIVO condition, so every quality is offered.
    Q_Qualidade = CriaConsulta(m_qualidade, "Q_Qualidade", R"(SELECT ID_QUALIDADE_CARCACA, DESCRICAO
  FROM ZEMPO_PEC.QUALIDADE_CARCACA
 ORDER BY ID_QUALIDADE_CARCACA)");
    // The company is bound in abrePesagens once the lot has been read, which is why FormShow
    // leaves this query out of its opening loop.
    Q_Classificacao = CriaConsulta(m_classificacao, "Q_Classificacao",
                                   R"(SELECT ID_CLASSIFICACAO_PESAGEM, DESCRICAO
  FROM ZEMPO_PEC.CLASSIFICACAO_PESAGEM
 WHERE ATIVO = 1
   AND CODIGO_EMPRESA = :CODIGO_EMPRESA
 ORDER BY ID_CLASSIFICACAO_PESAGEM)");
    m_dsEspecie = std::make_unique<db::DataSource>(Q_Especie, "DS_Especie");
    m_dsTipificacao = std::make_unique<db::DataSource>(Q_Tipificacao, "DS_Tipificacao");
    m_dsQualidade = std::make_unique<db::DataSource>(Q_Qualidade, "DS_Qualidade");
    m_dsClassificacao = std::make_unique<db::DataSource>(Q_Classificacao, "DS_Classificacao");

    cxGrid1DBTableView1 = new ui::DataGrid(this, "cxGrid1DBTableView1", ui::Kind::LibGrid);
    cxGrid1DBTableView1->setAlign(ui::Align::Client);
    cxGrid1DBTableView1->setEnterMovesToNextColumn(true);
    cxGrid1DBTableView1->addColumn("SEQ", "Seq.", 50)->setReadOnly(true);
    for (const ColunaLookup& c : kLookups) {
        const bool especie = std::string(c.campo) == "ESPECIE_A";
        // Searching from position 0 backwards makes this a prefix test, so QUALIDADE_A and
        // QUALIDADE_B both match.
        const bool qualidade = std::string(c.campo).rfind("QUALIDADE", 0) == 0;
        // A typification ("MORTO NO TRANSPORTE") reads whole beside the cell's search button.
        ui::GridColumn* col =
            cxGrid1DBTableView1->addColumn(c.campo, c.legenda, especie || qualidade ? 120 : 144);
        col->setAlignment(ui::TextAlign::Left);
        // Whatever is neither species nor quality gets the typification list. An entry of another
        // kind added to kLookups needs a branch of its own here.
        if (especie)
            col->setLookup(m_dsEspecie.get(), "ID_ESPECIE_GADO", "DESCRICAO");
        else if (qualidade)
            col->setLookup(m_dsQualidade.get(), "ID_QUALIDADE_CARCACA", "DESCRICAO");
        else
            col->setLookup(m_dsTipificacao.get(), "ID_TIPIFICACAO_GADO", "DESCRICAO");
        const QString mensagem = QString::fromUtf8(c.obrigatorio);
        // Text made only of blanks counts as empty and is refused with the column's message; any
        // other text leaves aceita and erro as they came in.
        col->onValidate = [mensagem](ui::GridColumn&, QString& texto, bool& aceita, QString& erro) {
            if (!texto.trimmed().isEmpty()) return;
            aceita = false;
            erro = mensagem;
        };
        if (std::string(c.campo) == "QUALIDADE_A")
            cxGrid1DBTableView1->addColumn("PESO_A", "Peso Banda A", 90)->setReadOnly(true);
    }
    cxGrid1DBTableView1->addColumn("PESO_B", "Peso Banda B", 90)->setReadOnly(true);
    cxGrid1DBTableView1->addColumn("PESO_TOTAL", "Peso Total", 90)->setReadOnly(true);
    // The weight class is shown but not chosen here: B_ConfirmaClick does not pass it on, and a
    // new class appears when the lot is loaded again.
    ui::GridColumn* classe =
        cxGrid1DBTableView1->addColumn("CLASSIFICACAO", "Classificação Pesagem", 150);
    classe->setLookup(m_dsClassificacao.get(), "ID_CLASSIFICACAO_PESAGEM", "DESCRICAO");
    classe->setReadOnly(true);
    classe->setAlignment(ui::TextAlign::Left);
    for (const char* f : {"PESO_A", "PESO_B", "PESO_TOTAL"})
        cxGrid1DBTableView1->columnByField(f)->setAlignment(ui::TextAlign::Right);
    cxGrid1DBTableView1->setDataSource(DS_Pesagens);

    onCloseQuery = [this](QObject* s, bool& podeFechar) { FormCloseQuery(s, podeFechar); };
}

// The sources are members and go as soon as this body ends, while the grid, created with the form
// as parent, is deleted later by the base class. Without the detachment it would still point to a
// destroyed source.
TF_ReclassificacaoPesagens::~TF_ReclassificacaoPesagens() {
    // The grid lets go of the sources before they go.
    cxGrid1DBTableView1->setDataSource(nullptr);
}

void TF_ReclassificacaoPesagens::FormShow(QObject* Sender) {
    TF_Single_Form5::FormShow(Sender);
    // Read for the session's company, whereas the weight classes in abrePesagens go by the company
    // of the lot's order.
    const Value banda =
        BuscaValor("ZEMPO_PEC.PARAMETROS", "UTILIZA_DESCLASSIFICACAO_BANDA", "CODIGO_EMPRESA", "",
                   Value(static_cast<long long>(EmpresaAtual())));
    // Null, whether from a missing row or an empty column, counts as off; only the value 1 shows
    // the half B columns.
    m_bandaB = !banda.isNull() && banda.asFloat() == 1;
    for (const ColunaLookup& c : kLookups)
        if (c.bandaB) cxGrid1DBTableView1->columnByField(c.campo)->setVisible(m_bandaB);
    // Closing first makes a second showing of the form read the lists again.
    for (db::Query* q : {Q_Especie, Q_Tipificacao, Q_Qualidade}) {
        q->close();
        q->open();
    }
    abrePesagens();
}

void TF_ReclassificacaoPesagens::abrePesagens() {
    // The company and close date come from a query of their own because a lot without weighings
    // gives no row in Q_Pesagens to read them from. The indexes below follow the column order of
    // kSqlLote.
    const std::vector<Value> lote = detalhe_oc::primeiraLinha(
        DatabaseByName("Data_Base").session(), kSqlLote, {{"ID_LOTE_ABATE", Value(ID_LOTE_ABATE)}});
    // A lot that is not found leaves the company null and counts as not closed.
    m_empresa = lote.empty() ? Value() : lote[0];
    m_encerrado = !lote.empty() && !lote[1].isNull();

    // Reopening drops the edits held in the cache, so the grid returns to the stored rows. Callers
    // that want to keep edits must have them written before.
    Q_Pesagens->close();
    Q_Pesagens->paramByName("ID_LOTE_ABATE").setAsFloat(ID_LOTE_ABATE);
    Q_Pesagens->open();
    // A lookup chosen in the grid is posted to the row at once, once the grid is done writing
    // the cell.
    for (const ColunaLookup& c : kLookups)
        Q_Pesagens->fieldByName(c.campo).onChange = [this](db::Field&) {
            // A zero timer runs once control is back in the event loop. Giving the form as context
            // drops the call if the form is destroyed first.
            QTimer::singleShot(0, this, [this] {
                // The timer's callback has no caller of ours above it, so an error from the post
                // has to be dealt with here instead of escaping into the event loop.
                ui::guard(
                    [this] {
                        // Checked when the timer fires and not when it is set, because a
                        // confirmation or a reload may have posted the row or closed the query in
                        // between.
                        if (Q_Pesagens->active() && Q_Pesagens->isEditing()) Q_Pesagens->post();
                    },
                    this);
            });
        };
    Q_Classificacao->close();
    // With a null company the SQL comparison is true for no row, so the class list opens empty.
    Q_Classificacao->paramByName("CODIGO_EMPRESA").setValue(m_empresa);
    Q_Classificacao->open();
    // An empty lot has no row to put into edit.
    if (!Q_Pesagens->isEmpty()) Q_Pesagens->edit();
    btnEncerrarLote->setEnabled(!m_encerrado);
    cxGrid1DBTableView1->refresh();
}

bool TF_ReclassificacaoPesagens::alteracoesPendentes() const {
    // updatesPending covers rows already posted to the cache, modified covers the row still being
    // typed. Being in edit would be no sign of a change, since abrePesagens puts the first row
    // into edit by itself.
    return Q_Pesagens->active() && (Q_Pesagens->updatesPending() || Q_Pesagens->modified());
}

void TF_ReclassificacaoPesagens::FormCloseQuery(QObject*, bool& CanClose) {
    // With nothing pending CanClose keeps the value it came in with.
    if (!alteracoesPendentes()) return;
    CanClose = ui::messages().askDestructive(
        "As alterações realizadas não serão salvas. Deseja realmente sair?");
}

void TF_ReclassificacaoPesagens::B_ConfirmaClick(QObject*) {
    db::Query& q = *Q_Pesagens;
    // The order matters: the open cell goes into the row, then the row into the cache. Only then
    // do the reads below see the last value typed.
    cxGrid1DBTableView1->commitPending();
    if (q.isEditing()) q.post();
    std::vector<PesagemReclassificada> pesagens;
    const db::Field& id = q.fieldByName("ID_CARCACA_PESAGEM");
    const db::Field& especie = q.fieldByName("ESPECIE_A");
    const db::Field& tipA = q.fieldByName("TIPIFICACAO_A");
    const db::Field& qualA = q.fieldByName("QUALIDADE_A");
    const db::Field& tipB = q.fieldByName("TIPIFICACAO_B");
    const db::Field& qualB = q.fieldByName("QUALIDADE_B");
    const db::Field& peso = q.fieldByName("PESO_TOTAL");
    const db::Field& empresa = q.fieldByName("CODIGO_EMPRESA");
    const db::Field& descricao = q.fieldByName("DESCRICAO_ESPECIE");
    // All rows go over, changed or not. They are read by row number, so the grid's current row
    // need not move.
    for (int r = 0; r < q.rowCount(); ++r) {
        // The sum PESO1 + PESO2 is null in Oracle when either half is null; such a weighing goes
        // over with weight 0.
        const Value p = q.valueAt(r, peso);
        // The values must follow the member order of PesagemReclassificada. Most are of the same
        // type, so the compiler would not notice two swapped ones.
        pesagens.push_back({q.valueAt(r, id), q.valueAt(r, especie), q.valueAt(r, tipA),
                            q.valueAt(r, qualA), q.valueAt(r, tipB), q.valueAt(r, qualB),
                            p.isNull() ? 0 : p.asFloat(), q.valueAt(r, empresa),
                            q.valueAt(r, descricao).asString()});
    }
    // The grid shows the weighings as stored afterwards, also after a failure.
    try {
        GravaReclassificacao(DatabaseByName("Data_Base").session(), pesagens, m_bandaB);
    } catch (...) {
        // Guarded so that a failing reload cannot take the place of the error being handled, which
        // the throw below passes on unchanged.
        ui::guard([this] { abrePesagens(); }, this);
        throw;
    }
    abrePesagens();
}

void TF_ReclassificacaoPesagens::btnEncerrarLoteClick(QObject*) {
    // The handler is public and can be called without a click, so the button's state is checked
    // here as well.
    if (!btnEncerrarLote->isEnabled()) return;
    EncerramentoLote e;
    e.lote = ID_LOTE_ABATE;
    // A lot without a known company is passed on as company 0.
    e.empresa = m_empresa.isNull() ? 0 : m_empresa.asFloat();
    e.informarAnimaisMortos = informar_animais_mortos;
    e.legenda = btnEncerrarLote->caption().toStdString();
    e.form = "F_ReclassificacaoPesagens";
    e.bonusTipificacao = true;
    // The form closes only when the routine reports success; otherwise it stays open with its rows
    // as they are.
    if (EncerraPesagemLote(DatabaseByName("Data_Base").session(), e)) closeForm();
}

// ---------------------------------------------------------------- from the order detail

void AlteraClassificacaoLote(TF_OrdemCompraDetalhe& d) {
    if (!d.SpeedButton4->isEnabled()) return;
    // Posted before the other screen works on the same lot, and before the reread at the end,
    // which would find these edits still open.
    detalhe_oc::postaLinha(*d.Q_LoteAbate);
    detalhe_oc::postaLinha(*d.Q_LoteAbatePreco);
    // The focused lot: the price lines are those of this lot, and a lot not yet closed has
    // none to take it from.
    if (!d.Q_LoteAbate->active() || d.Q_LoteAbate->isEmpty()) return;
    const double lote = d.Q_LoteAbate->fieldByName("ID_LOTE_ABATE").asFloat();
    // Three cases lead to 0: no open parameter row, no such column in it, or a null value.
    // findField is used because it gives a null pointer for an absent column.
    const db::Field* informar = d.Q_Parametros->active() && !d.Q_Parametros->isEmpty()
                                    ? d.Q_Parametros->findField("INFORMAR_ANIMAIS_MORTOS")
                                    : nullptr;
    const int informarMortos =
        informar && !informar->isNull() ? static_cast<int>(informar->asFloat()) : 0;
    // The lines, which the confirmation may have built again, and the lot's totals and head
    // counts read from them.
    auto relePrecos = [&d] {
        if (!d.Q_LoteAbatePreco->active()) return;
        d.cxGrid2DBTableView1FocusedRecordChanged();
    };
    try {
        // The form is owned inside the try block, so it is already destroyed when the price lines
        // are read again.
        ui::FormPtr<TF_ReclassificacaoPesagens> f =
            ui::make<TF_ReclassificacaoPesagens>(lote, informarMortos, &d);
        ui::showModal(*f);
    } catch (...) {
        // As in B_ConfirmaClick, the guard keeps the first error the one that reaches the caller.
        ui::guard(relePrecos, &d);
        throw;
    }
    relePrecos();
}

}  // namespace zempo
