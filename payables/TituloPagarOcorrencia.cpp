// The occurrences of a payable: the history query of the detail with its defaults, save checks
// and deletion rules, the add and delete flows of the "Ocorrências" tab (each followed by the
// reload of the payable, which the database may have changed), the dialog and the note viewer.
#include "payables/TituloPagarOcorrencia.h"

#include "data/Datamodule_Library.h"
#include "data/ZEMPO.h"
#include "forms/base/ConstrucaoTela.h"
#include "forms/base/PesquisaGlobal.h"
#include "payables/TituloPagar.h"
#include "payables/TituloPagarDetalhe.h"
#include "platform/db/abort.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/db/updatesql.h"
#include "platform/ui/colors.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/format.h"
#include "platform/ui/menu.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal.h"
#include "platform/ui/pages.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/widgets.h"

namespace zempo {

namespace {

using db::Value;
using ui::qs;

// H.* brings the stored columns, and the joins add what the screen and the rules need.
// OBSERVACAO_MOSTRAR is the note cut to 250 characters for the grid and the viewer. The logistics
// join is an outer one, so ordinary occurrences keep their row with a null
// ID_OCORRENCIA_LOGISTICA, and b_del_ocorrenciaClick refuses those where it is filled.
const char* const kSqlHistoricoOcorrencia = R"(SELECT /*PRG #4044*/ H.*,
       O.DESCRICAO DESCRICAO_OCORRENCIA, O.CAMPO_MODIFICACAO,
       SUBSTR(H.OBSERVACAO, 1, 250) OBSERVACAO_MOSTRAR,
       OL.ID_OCORRENCIA_LOGISTICA
  FROM ZEMPO_FIN.HISTORICO_OCORRENCIA H
  JOIN ZEMPO_FIN.OCORRENCIA_PAGAR O ON O.ID_OCORRENCIA_PAGAR = H.ID_OCORRENCIA_PAGAR
  LEFT JOIN ZEMPO_FIN.OCORRENCIA_LOGISTICA OL ON OL.ID_HISTORICO_OCORRENCIA = H.ID_HISTORICO_OCORRENCIA
 WHERE H.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR
 ORDER BY H.DATA_CRIACAO, H.SEQUENCIAL_TITULO_PAGAR)";

// leTipo reads the result by position, so the order of these five columns is part of the contract.
// The permission is worked out by the database for the given type.
const char* const kSqlTipo =
    "SELECT /*PRG #4044*/ TIPO_COMPLEMENTO, DESCRICAO, CAMPO_MODIFICACAO, COMPLEMENTO "
    "TEM_COMPLEMENTO, ZEMPO_FIN.PKG_OCORRENCIA_PAGAR.PERMISSAO_USUARIO(ID_OCORRENCIA_PAGAR) "
    "PERMISSAO FROM ZEMPO_FIN.OCORRENCIA_PAGAR WHERE ID_OCORRENCIA_PAGAR = :CODIGO";

// What the dialog and the save check need to know of an occurrence type. The defaults describe a
// type that was not found, so the other members mean something only when existe is true.
struct TipoOcorrencia {
    bool existe = false;
    std::string tipoComplemento, descricao, campo;
    bool temComplemento = false;
    bool permitido = false;
};

// Reads one occurrence type. An empty code returns the defaults without asking the database, and
// an unknown code returns the same defaults after asking.
TipoOcorrencia leTipo(db::Session& s, const Value& codigo) {
    TipoOcorrencia t;
    if (codigo.isNull()) return t;
    auto st = s.prepare(kSqlTipo);
    st->bind("CODIGO", codigo);
    st->execute();
    if (!st->hasRow()) return t;
    t.existe = true;
    t.tipoComplemento = st->value(0).asString();
    t.descricao = st->value(1).asString();
    t.campo = st->value(2).asString();
    // Only the value 1 counts as yes, and null counts as no. The permission on the next line
    // follows the same rule, so a missing answer refuses the user.
    t.temComplemento = !st->value(3).isNull() && st->value(3).asFloat() == 1;
    t.permitido = !st->value(4).isNull() && st->value(4).asFloat() == 1;
    return t;
}

// The trimmed upper-case form serves only the messages. The history row stores UsuarioBanco() as
// it comes.
std::string usuarioOcorrencia() {
    return QString::fromStdString(UsuarioBanco()).trimmed().toUpper().toStdString();
}

}  // namespace

// Shared by the two places that check the permission of a type, the exit of the code field and the
// save of the row, so both refuse with the same words.
QString MensagemSemPermissaoOcorrencia(const std::string& usuario, const std::string& tipo) {
    return "Operação não permitida! Usuário: \"" + qs(usuario) +
           "\", não tem permissão na oocorrencia a pagar: \"" + qs(tipo) +
           "\".  Por favor, verifique!";
}

// ---------------------------------------------------------------- the dialog

TF_Titulo_Pagar_Detalhe_Ocorrencia::TF_Titulo_Pagar_Detalhe_Ocorrencia(QWidget* parent,
                                                                       const QString& name)
    : TF_DetailGrid2(parent, name) {
    setCaption("Detalhes Ocorrências");
    resize(560, 300);
    auto* p = new ui::Panel(this, "Panel1");
    p->setAlign(ui::Align::Client);
    construcao::rotulo(p, "Label1", "Data", 8, 10);
    AdrockDBDateTimeEdit1 = construcao::vinculado(new ui::DBDateEdit(p, "AdrockDBDateTimeEdit1"),
                                                  "DATA", {100, 8, 110, 22});
    construcao::rotulo(p, "Label2", "Ocorrência", 8, 36);
    DBEdit1 = construcao::edit(p, "DBEdit1", "ID_OCORRENCIA_PAGAR", {100, 34, 70, 22});
    b_ocorrencia = construcao::pesquisa(DBEdit1, "b_ocorrencia");
    DBText3 = construcao::vinculado(new ui::DBText(p, "DBText3"), "DESCRICAO_OCORRENCIA",
                                    {200, 37, 340, 18});
    construcao::rotulo(p, "Label3", "Complemento", 8, 62);
    // This edit has no data field. AdrockMaskEdit1Change copies its text into COMPLEMENTO, which
    // allows the mask and the enabled state to follow the occurrence type.
    AdrockMaskEdit1 = new ui::MaskEdit(p, "AdrockMaskEdit1");
    AdrockMaskEdit1->setGeometry(100, 60, 240, 22);
    construcao::rotulo(p, "Label4", "Observação", 8, 88);
    DBMemo1 = new ui::DBMemo(p, "DBMemo1");
    DBMemo1->setDataField("OBSERVACAO");
    DBMemo1->setMaxLength(1024);
    DBMemo1->setGeometry(100, 88, 440, 150);
    b_ocorrencia->onClick = [this](QObject* s) { b_ocorrenciaClick(s); };
    DBEdit1->onExit = [this](QObject* s) { DBEdit1Exit(s); };
    AdrockMaskEdit1->onChange = [this](QObject* s) { AdrockMaskEdit1Change(s); };
}

// Attaches the dialog to its detail form. It must be called after criaConsultasOcorrencia, which
// creates the data source, and the detail must outlive the dialog's use of the pointer.
void TF_Titulo_Pagar_Detalhe_Ocorrencia::Liga(TF_Titulo_Pagar_Detalhe* detalhe) {
    Detalhe = detalhe;
    // The binding is a separate base class of the bound widgets, so each child is tested by a
    // cast. Widgets that name no field, such as the mask edit, are passed over.
    for (QWidget* w : findChildren<QWidget*>())
        if (auto* b = dynamic_cast<ui::DataBinding*>(w); b && !b->dataField().isEmpty())
            b->setDataSource(detalhe->DS_HistoricoOcorrencia);
}

// The dialog is reused, so mask, text, colour and enabled state left by the previous occurrence
// are reset before the base class shows it. The date stays disabled because
// Q_HistoricoOcorrenciaAfterInsert sets it from the server's clock.
void TF_Titulo_Pagar_Detalhe_Ocorrencia::FormShow(QObject* Sender) {
    FirstTabField = AdrockDBDateTimeEdit1;
    AdrockDBDateTimeEdit1->setEnabled(false);
    AdrockMaskEdit1->setEditMask({});
    AdrockMaskEdit1->setText({});
    AdrockMaskEdit1->setEnabled(true);
    AdrockMaskEdit1->setColor(Qt::white);
    TF_DetailGrid2::FormShow(Sender);
}

void TF_Titulo_Pagar_Detalhe_Ocorrencia::B_NovoClick(QObject* Sender) {
    DBEdit1->setFocusIfCan();
    TF_DetailGrid2::B_NovoClick(Sender);
}

// Lets the user pick a type by its description and then treats the code as if it had been typed.
void TF_Titulo_Pagar_Detalhe_Ocorrencia::b_ocorrenciaClick(QObject*) {
    DBEdit1->setFocusIfCan();
    // The search form is a shared global object. If it has not been created, that is a programming
    // error and not a user's mistake, hence the exception instead of a message.
    if (!F_PesquisaGlobal) throw std::logic_error("F_PesquisaGlobal não criado");
    TF_PesquisaGlobal& d = *F_PesquisaGlobal;
    d.Query->close();
    d.Query->sql().clear();
    // Types the user has no permission for are left out of the list already. A code typed by hand
    // escapes this filter, which is why DBEdit1Exit and the save check test it again.
    d.Query->sql().add(
        "SELECT /*PRG #4044*/ DESCRICAO \"Descrição\", ID_OCORRENCIA_PAGAR \"Código\" FROM "
        "ZEMPO_FIN.OCORRENCIA_PAGAR WHERE DESCRICAO LIKE :WordSearch AND "
        "ZEMPO_FIN.PKG_OCORRENCIA_PAGAR.PERMISSAO_USUARIO(ID_OCORRENCIA_PAGAR) = 1");
    // Counts from one: the second column of the select above, the code, is returned and not the
    // description. Reordering the columns would need a change here.
    d.ResultField = 2;
    d.WordSearch = true;
    const Value codigo = d.Open();
    // An empty result means nothing was chosen, and the row stays as it was.
    if (codigo.isNull() || !MainTable) return;
    if (!MainTable->isEditing()) MainTable->edit();
    MainTable->fieldByName("ID_OCORRENCIA_PAGAR").setValue(codigo);
    // Assigning the field from code is not an exit from the edit, so the handler is called
    // directly to check the permission, prepare the complement and fill in the description.
    DBEdit1Exit(DBEdit1);
}

// Adjusts the complement to the chosen type. A type may need no complement, a date, a free text
// that starts from a field of the payable, or a fixed mark. Where nothing is to be typed, "." is
// used, because the save refuses an empty complement.
void TF_Titulo_Pagar_Detalhe_Ocorrencia::DBEdit1Exit(QObject*) {
    if (!MainTable || !MainTable->active() || !MainTable->isEditing()) return;
    db::Query& h = *MainTable;
    const TipoOcorrencia t = leTipo(ConexaoDe(h), h.fieldByName("ID_OCORRENCIA_PAGAR").value());
    if (t.existe) {
        h.fieldByName("COMPLEMENTO").setEditMask({});
        // The abort leaves the handler before the description is filled in, and the focus goes
        // back to the code so the user can choose another type.
        if (!t.permitido) {
            ui::messages().error(MensagemSemPermissaoOcorrencia(usuarioOcorrencia(), t.descricao));
            DBEdit1->setFocusIfCan();
            db::silentAbort();
        }
        if (t.temComplemento) {
            AdrockMaskEdit1->setEnabled(true);
            AdrockMaskEdit1->setColor(Qt::white);
            if (t.tipoComplemento == "D") {
                // The mask asks for day, month and year. Its 0 in the second part keeps the
                // slashes out of the value, so ten characters on screen become eight digits in
                // COMPLEMENTO.
                AdrockMaskEdit1->setEditMask("!99/99/0000;0;");
            } else if (t.tipoComplemento == "C") {
                AdrockMaskEdit1->setEditMask({});
                // The payable is reached through the detail form, which is absent until Liga has
                // run. In that case the suggestion is skipped and the user types the text.
                db::Query* titulo = Detalhe ? Detalhe->MainTable : nullptr;
                if (t.campo == "U" && titulo) {
                    // The present number is offered as a starting text to be changed. It is not
                    // written to the row here: the text of the edit reaches COMPLEMENTO by way of
                    // AdrockMaskEdit1Change.
                    AdrockMaskEdit1->setText(qs(titulo->fieldByName("NUMERO_TITULO").asString()));
                } else if (t.campo == "R" && titulo) {
                    AdrockMaskEdit1->setText(
                        qs(titulo->fieldByName("NUMERO_TITULO_BANCO").asString()));
                } else if (t.campo == "G") {
                    // This type takes no text from the user, so the mark goes in and the edit is
                    // locked and greyed.
                    AdrockMaskEdit1->setText(".");
                    AdrockMaskEdit1->setEnabled(false);
                    AdrockMaskEdit1->setColor(ui::colors::buttonFace());
                }
            } else if (t.tipoComplemento == "V") {
                // Here the mark is written straight to the row, and the edit is only locked.
                h.fieldByName("COMPLEMENTO").setAsString(".");
                AdrockMaskEdit1->setEnabled(false);
            }
        } else {
            // A type without a complement gets the mark as well, so that
            // Q_HistoricoOcorrenciaBeforePost does not ask for a text the user has no way to type.
            h.fieldByName("COMPLEMENTO").setAsString(".");
            AdrockMaskEdit1->setEnabled(false);
            AdrockMaskEdit1->setColor(ui::colors::menu());
        }
    }
    // An unknown or empty code clears the description, so no name of an earlier type stays beside
    // it. The field is for display only and appears in neither the insert nor the update
    // statement.
    h.fieldByName("DESCRICAO_OCORRENCIA").setValue(t.existe ? Value(t.descricao) : Value());
}

// Carries the unbound edit's text into the row. FormShow also changes the text, possibly when no
// row is being edited, so the handler has to do nothing in that case.
void TF_Titulo_Pagar_Detalhe_Ocorrencia::AdrockMaskEdit1Change(QObject*) {
    if (!MainTable || !MainTable->active() || !MainTable->isEditing()) return;
    // With a mask the stored text (its literals dropped; blanks only: nothing typed).
    const QString texto = AdrockMaskEdit1->editMask().isEmpty()
                              ? AdrockMaskEdit1->text()
                              : AdrockMaskEdit1->value().trimmed();
    // An emptied edit stores an empty text, which the save check then refuses.
    MainTable->fieldByName("COMPLEMENTO").setAsString(texto.toStdString());
}

// ---------------------------------------------------------------- the note viewer

TF_Titulo_Pagar_Ocorrencia::TF_Titulo_Pagar_Ocorrencia(QWidget* parent, const QString& name)
    : TF_Single_Form5(parent, name) {
    setCaption("Observação");
    resize(480, 260);
    mObservacao = new ui::Memo(this, "mObservacao");
    mObservacao->setAlign(ui::Align::Client);
    // The viewer shows a copy of the note and is not bound to the query, so nothing typed could be
    // stored.
    mObservacao->setReadOnly(true);
    mObservacao->setWordWrap(true);
    mObservacao->setText({});
}

// ---------------------------------------------------------------- the detail's history query

void TF_Titulo_Pagar_Detalhe::criaConsultasOcorrencia() {
    // Same ownership as for the instructions: the member keeps the query alive, and the plain
    // pointer is what the other methods use.
    Q_HistoricoOcorrencia =
        CriaConsulta(m_historicoOcorrencia, "Q_HistoricoOcorrencia", kSqlHistoricoOcorrencia);
    m_updOcorrencia = std::make_unique<db::UpdateSql>("Upd_HistoricoOcorrencia");
    Upd_HistoricoOcorrencia = m_updOcorrencia.get();
    // Only the table's own columns are written. Descriptions and the logistics key come from the
    // joins and are left out.
    Upd_HistoricoOcorrencia->insertSql().setText(
        "INSERT /*PRG #4044*/ INTO ZEMPO_FIN.HISTORICO_OCORRENCIA (ID_HISTORICO_OCORRENCIA, "
        "ID_OCORRENCIA_PAGAR, SEQUENCIAL_TITULO_PAGAR, DATA, USUARIO, COMPLEMENTO, OBSERVACAO, "
        "DATA_CRIACAO) VALUES (:ID_HISTORICO_OCORRENCIA, :ID_OCORRENCIA_PAGAR, "
        ":SEQUENCIAL_TITULO_PAGAR, :DATA, :USUARIO, :COMPLEMENTO, :OBSERVACAO, :DATA_CRIACAO)");
    // DATA_CRIACAO is missing here on purpose of order: Q_HistoricoOcorrenciaBeforeDelete decides
    // by it which occurrence is the latest, so a later change must not move it.
    Upd_HistoricoOcorrencia->modifySql().setText(
        "UPDATE /*PRG #4044*/ ZEMPO_FIN.HISTORICO_OCORRENCIA SET ID_OCORRENCIA_PAGAR = "
        ":ID_OCORRENCIA_PAGAR, SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR, DATA = :DATA, "
        "USUARIO = :USUARIO, COMPLEMENTO = :COMPLEMENTO, OBSERVACAO = :OBSERVACAO WHERE "
        "ID_HISTORICO_OCORRENCIA = :OLD_ID_HISTORICO_OCORRENCIA");
    Upd_HistoricoOcorrencia->deleteSql().setText(
        "DELETE /*PRG #4044*/ FROM ZEMPO_FIN.HISTORICO_OCORRENCIA WHERE ID_HISTORICO_OCORRENCIA "
        "= :OLD_ID_HISTORICO_OCORRENCIA");
    Q_HistoricoOcorrencia->setCachedUpdates(true);
    Q_HistoricoOcorrencia->setUpdateObject(Upd_HistoricoOcorrencia);
    // These four events hold the life of a row: defaults on insert, the checks before a post, the
    // log text after it and the refusals before a delete. Since they hang on the query, they also
    // apply when the dialog does the work.
    Q_HistoricoOcorrencia->afterInsert = [this](db::Query& q) {
        Q_HistoricoOcorrenciaAfterInsert(q);
    };
    Q_HistoricoOcorrencia->beforePost = [this](db::Query& q) {
        Q_HistoricoOcorrenciaBeforePost(q);
    };
    Q_HistoricoOcorrencia->afterPost = [this](db::Query& q) { Q_HistoricoOcorrenciaAfterPost(q); };
    Q_HistoricoOcorrencia->beforeDelete = [this](db::Query& q) {
        Q_HistoricoOcorrenciaBeforeDelete(q);
    };
    m_dsOcorrencia =
        std::make_unique<db::DataSource>(Q_HistoricoOcorrencia, "DS_HistoricoOcorrencia");
    DS_HistoricoOcorrencia = m_dsOcorrencia.get();
}

void TF_Titulo_Pagar_Detalhe::Q_HistoricoOcorrenciaAfterInsert(db::Query& h) {
    // The server's time is read once and used for both dates, so they cannot fall on different
    // days around midnight, and the clock of the user's machine plays no part.
    const double agora = DataServidor();
    h.fieldByName("ID_HISTORICO_OCORRENCIA")
        .setAsFloat(ProximoSequencial("zempo_fin.sq_historico_ocorrencia"));
    h.fieldByName("SEQUENCIAL_TITULO_PAGAR")
        .setValue(linha().fieldByName("SEQUENCIAL_TITULO_PAGAR").value());
    h.fieldByName("USUARIO").setAsString(UsuarioBanco());
    // The whole part of the number is the day and the fraction the time: 100.75 gives 100 here,
    // while DATA_CRIACAO below receives the full 100.75 to keep occurrences of one day in order.
    h.fieldByName("DATA").setValue(Value::date(std::floor(agora)));
    h.fieldByName("DATA_CRIACAO").setValue(Value::date(agora));
}

// Repeats the permission check of DBEdit1Exit at the last moment, as a row can be posted without
// the code field having been left. Both refusals abort the post, so the row stays in edit with
// what was typed.
void TF_Titulo_Pagar_Detalhe::Q_HistoricoOcorrenciaBeforePost(db::Query& h) {
    TF_Titulo_Pagar_Detalhe_Ocorrencia* d = F_Titulo_Pagar_Detalhe_Ocorrencia;
    const TipoOcorrencia t = leTipo(ConexaoDe(h), h.fieldByName("ID_OCORRENCIA_PAGAR").value());
    if (t.existe && !t.permitido) {
        ui::messages().error(MensagemSemPermissaoOcorrencia(usuarioOcorrencia(), t.descricao));
        // The dialog pointer may be null, in which case only the message is shown.
        if (d) d->DBEdit1->setFocusIfCan();
        db::silentAbort();
    }
    // Applies to each type, which works because DBEdit1Exit puts "." where no text is wanted.
    if (h.fieldByName("COMPLEMENTO").asString().empty()) {
        ui::messages().warning("Por Favor informe o Complemento!");
        if (d) d->DBEdit1->setFocusIfCan();
        db::silentAbort();
    }
}

// Leaves a one-line summary of the payable in the list form after an occurrence is posted. Without
// a list form there is nowhere to put it. Each post replaces the previous text.
void TF_Titulo_Pagar_Detalhe::Q_HistoricoOcorrenciaAfterPost(db::Query&) {
    if (!Lista) return;
    const db::Query& t = linha();
    // Dates are taken as displayed, while amounts go through a fixed format with grouped thousands
    // and two decimals.
    auto data = [&](const char* c) { return t.fieldByName(c).displayText(); };
    auto valor = [&](const char* c) {
        return ui::formatFloat("###,###,##0.00", t.fieldByName(c).asFloat()).toStdString();
    };
    Lista->Log_Zempo = "Chave: " + t.fieldByName("SEQUENCIAL_TITULO_PAGAR").asString() +
                       "; Emissao: " + data("DATA_EMISSAO") +
                       "; Vencimento: " + data("DATA_VENCIMENTO") + "; Valor: " + valor("VALOR") +
                       "; Baixa: " + data("DATA_BAIXA") + "; Valor Pago: " + valor("VALOR_PAGO") +
                       "; Local de cobrança: " + t.fieldByName("CODIGO_EMPRESA_LOCAL").asString();
}

// Refuses two kinds of deletion by aborting: an occurrence created by the automatic rule, and one
// that is not the latest among those that change the payable. Returning normally lets the deletion
// go on.
void TF_Titulo_Pagar_Detalhe::Q_HistoricoOcorrenciaBeforeDelete(db::Query& h) {
    // Written by the fixed-days due-date rule: only that rule undoes it.
    if (!h.fieldByName("SEQUENCIAL_NOTA_ENTRADA").isNull() &&
        h.fieldByName("ORIGEM").asString() == "A" &&
        h.fieldByName("OBSERVACAO").asString().rfind("(CVF)", 0) == 0) {
        // All three signs must be present: an entry note, origin "A" and a note that begins with
        // "(CVF)". The same mark later in the text does not count.
        ui::messages().error(
            "Operação não Permitida. A Ocorrência foi gerada automaticamente conforme Regra de "
            "Vencimento em dias Fixo. Por favor verifique.");
        db::silentAbort();
    }
    db::Session& s = ConexaoDe(h);
    const Value atualiza = s.selectValue(
        "SELECT /*PRG #4044*/ ATUALIZA_TITULO FROM ZEMPO_FIN.OCORRENCIA_PAGAR WHERE "
        "ID_OCORRENCIA_PAGAR = :ID",
        {{"ID", h.fieldByName("ID_OCORRENCIA_PAGAR").value()}});
    // Types that do not update the payable can be deleted in any order. A null flag is treated the
    // same way.
    if (atualiza.isNull() || atualiza.asFloat() != 1) return;
    // The maximum covers only occurrences whose type updates the payable, so a later one of
    // another type does not block the deletion.
    const Value ultima = s.selectValue(
        "SELECT /*PRG #4044*/ MAX(H.DATA_CRIACAO) FROM ZEMPO_FIN.HISTORICO_OCORRENCIA H JOIN "
        "ZEMPO_FIN.OCORRENCIA_PAGAR O ON O.ID_OCORRENCIA_PAGAR = H.ID_OCORRENCIA_PAGAR WHERE "
        "H.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR AND O.ATUALIZA_TITULO = 1",
        {{"SEQUENCIAL_TITULO_PAGAR", h.fieldByName("SEQUENCIAL_TITULO_PAGAR").value()}});
    const db::Field& criacao = h.fieldByName("DATA_CRIACAO");
    // Deletions run backwards through time. With rows created at 10.25, 10.5 and 11.0, only 11.0
    // may go, and once it is gone 10.5 becomes the latest. A row without a creation time is
    // refused as long as a latest one exists, and if the search finds none the deletion passes.
    if (!ultima.isNull() && (criacao.isNull() || ultima.asFloat() != criacao.asFloat())) {
        ui::messages().error(
            "Exclusão Não Permitida! As instruções que estão configuradas para atualizar dados "
            "do titulo devem ser excluídas de acordo com a ordem de criação das mesmas, a última "
            "criada deverá ser a primeira a ser excluída.");
        db::silentAbort();
    }
}

// ---------------------------------------------------------------- the tab's flows

void TF_Titulo_Pagar_Detalhe::b_add_ocorrenciaClick(QObject*) {
    // The flow saves the payable, opens the dialog for a new occurrence and reloads the payable
    // and history on the way out.
    if (!MainTable || !MainTable->active()) return;
    db::Query& t = linha();
    if (t.state() == db::DataSetState::Insert) {
        // A new payable has to be saved first, because the history row refers to it by key.
        Grava();
        if (!t.isEditing()) t.edit();
    } else if (t.fieldByName("DATA_BAIXA").isNull() && t.state() == db::DataSetState::Edit) {
        // For an existing payable, pending edits are saved only while it is unsettled. They must
        // be stored before the dialog because the payable is reloaded afterwards.
        Grava();
        if (!t.isEditing()) t.edit();
    }
    // The work after the dialog sits in a destructor so that it runs however the dialog ends, also
    // when an aborted save leaves by an exception. The catch-all is required: an exception leaving
    // a destructor would end the program.
    struct Depois {
        TF_Titulo_Pagar_Detalhe* d;
        ~Depois() {
            try {
                // The payable is reloaded before it is put back in edit, since a reload would
                // discard that state. The history comes last and takes its key from the reloaded
                // row.
                d->RecarregaTituloAposOcorrencia();
                db::Query& t = d->linha();
                if (!t.isEditing() && d->AtivaOuDesativa) t.edit();
                d->reabreChave(*d->Q_HistoricoOcorrencia, "SEQUENCIAL_TITULO_PAGAR");
            } catch (...) {
                // The dialog's own failure is the one shown.
            }
        }
    } depois{this};
    // The guard object is already alive at this point, which is what makes the reload certain.
    F_Titulo_Pagar_Detalhe_Ocorrencia->NovoRegistro(*Q_HistoricoOcorrencia);
}

void TF_Titulo_Pagar_Detalhe::b_del_ocorrenciaClick(QObject*) {
    db::Query& h = *Q_HistoricoOcorrencia;
    if (!MainTable || !h.active() || h.isEmpty()) return;
    db::Query& t = linha();
    db::Session& s = ConexaoDe(h);
    {
        // Two permissions are needed, the employee's general right to delete occurrences and the
        // right to this type. One query reads both for the user of the database session.
        auto st = s.prepare(
            "SELECT /*PRG #4044*/ PERMITE_EXCLUIR_OCORRENCIA, "
            "ZEMPO_FIN.PKG_OCORRENCIA_PAGAR.PERMISSAO_USUARIO(:ID_OCORRENCIA_PAGAR) PERMISSAO "
            "FROM ZEMPO_RH.FUNCIONARIO WHERE USERNAME = TRIM(USER)");
        st->bind("ID_OCORRENCIA_PAGAR", h.fieldByName("ID_OCORRENCIA_PAGAR").value());
        st->execute();
        // No employee row, an empty flag and zero all mean no. The second permission is tested
        // separately because it has its own message.
        if (!st->hasRow() || st->value(0).isNull() || st->value(0).asFloat() == 0) {
            ui::messages().information("Usuário não possui permissão para excluir a Ocorrência !");
            return;
        }
        if (st->value(1).isNull() || st->value(1).asFloat() == 0) {
            ui::messages().error("Operação não permitida! Usuário: \"" +
                                 ui::qs(usuarioOcorrencia()) +
                                 "\", não tem permissão na Ocorrência à pagar.  Por favor, "
                                 "verifique!");
            return;
        }
    }
    // As in the add flow, edits of an unsettled payable are saved before the reload that follows
    // the deletion.
    if (t.fieldByName("DATA_BAIXA").isNull() && t.state() == db::DataSetState::Edit) {
        Grava();
        if (!t.isEditing()) t.edit();
    }
    const Value logistica = h.fieldByName("ID_OCORRENCIA_LOGISTICA").value();
    // An occurrence created from logistics belongs to that screen and has to be deleted there, or
    // the two records would no longer match.
    if (!logistica.isNull() && logistica.asFloat() > 0) {
        ui::messages().information(
            "Operação não permitida! A Ocorrência pertence a Ocorrência de Logística (" +
            ui::qs(logistica.asString()) +
            "). Por favor, efetue a exclusão pela tela de Ocorrência de Logística.");
        return;
    }
    // Declared after all the refusals, so a refused click does not reload anything. From here on
    // the payable is reloaded even if Q_HistoricoOcorrenciaBeforeDelete aborts.
    struct Depois {
        TF_Titulo_Pagar_Detalhe* d;
        ~Depois() {
            try {
                d->RecarregaTituloAposOcorrencia();
                db::Query& t = d->linha();
                if (!t.isEditing() && d->AtivaOuDesativa) t.edit();
            } catch (...) {
                // The deletion's own failure is the one shown.
            }
        }
    } depois{this};
    // The dialog is not shown through NovoRegistro on this path, so it is given its table
    // explicitly.
    F_Titulo_Pagar_Detalhe_Ocorrencia->MainTable = &h;
    F_Titulo_Pagar_Detalhe_Ocorrencia->ExcluiRegistro(h);
}

// Shows the note of the clicked row. Only grid column 4 reacts, so moving the columns would
// require changing that number. Negative rows are ignored.
void TF_Titulo_Pagar_Detalhe::DBGrid4CellClick(int coluna, int linhaGrade) {
    if (coluna != 4 || !Q_HistoricoOcorrencia->active() || linhaGrade < 0) return;
    db::Query& h = *Q_HistoricoOcorrencia;
    // The note is fetched by the clicked row's index and not from the current record.
    const std::string nota = h.valueAt(linhaGrade, h.fieldByName("OBSERVACAO_MOSTRAR")).asString();
    if (nota.empty()) return;
    auto viewer = ui::make<TF_Titulo_Pagar_Ocorrencia>();
    viewer->mObservacao->setLines({qs(nota)});
    ui::showModal(*viewer);
    if (h.state() == db::DataSetState::Browse) h.edit();
}

// Reopens a query of the detail for the current payable. The caller gives only the parameter's
// name, since the value is always the payable's key. The query is closed first so that the open
// really reads again.
void TF_Titulo_Pagar_Detalhe::reabreChave(db::Query& q, const char* parametro) {
    q.close();
    q.paramByName(parametro).setValue(linha().fieldByName("SEQUENCIAL_TITULO_PAGAR").value());
    q.open();
}

}  // namespace zempo
