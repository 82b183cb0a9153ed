/*
 * Runs a list screen over MainTable: showing it applies the user's rights and opens the query, and
 * from then on filtering and sorting work by rewriting SQL text and reopening. The text captured
 * at show is the common base: each filter is built from it, and the refresh of a single record
 * queries it again by key. The last criterion, sort fields and extra condition are kept between
 * filter runs, and a title click feeds the sort field back into them.
 */
#include "forms/base/EntryGrid2.h"

#include "data/Datamodule_Library.h"
#include "forms/base/FiltroGlobal.h"
#include "forms/base/PesquisaSql.h"
#include "platform/db/dataseterror.h"
#include "platform/db/query.h"
#include "platform/db/tokenizer.h"
#include "platform/db/updatesql.h"
#include "platform/ui/application.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/menu.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/widgets.h"

namespace zempo {

namespace {

// The title click searches the SQL for these exact texts to learn the current direction, so what
// it appends and what it looks for must stay identical.
const char* const kOrdemAsc = " ASC /* ORDER ASC */";
const char* const kOrdemDesc = " DESC /* ORDER DESC */";

}  // namespace

TF_EntryGrid2::TF_EntryGrid2(QWidget* parent, const QString& name)
    : BaseLista(parent, name,
                {{"B_Novo", "&Novo", "Cria um novo registro", "Novo1", "Ins"},
                 {"B_Altera", "&Altera", "Altera o registro corrente", "Altera1", "Alt+Enter"},
                 {"B_Exclui", "&Exclui", "Exclui o registro corrente", "Exclui1", "Ctrl+Del"},
                 {nullptr},
                 {"B_Filtro", "&Filtro", "Filtra os dados", "Filtro1", "Ctrl+F"},
                 {"B_Print", "&Imprime", "Imprime relatório de conferência", "Imprime1", "Ctrl+P"},
                 {nullptr},
                 {"B_Sair", "&Sair", "Fechar a tela", "Sair1", "Alt+F4"}}) {
    setCaption("F_EntryGrid2");
    Permisses1 = PopupMenu1->addItem("Permisses1", "Permissões");
    B_Print->setEnabled(false);
}

TF_EntryGrid2::~TF_EntryGrid2() = default;

void TF_EntryGrid2::FormShow(QObject*) {
    // The base text is taken before the query opens; a filter query already assigned takes
    // precedence over MainTable.
    if (!MainTableFiltro) MainTableFiltro = MainTable;
    if (MainTableFiltro) SQL_INICIAL_Filtro = MainTableFiltro->sql().text();
    ui::processMessages();
    LeDireitos();
    B_Novo->setEnabled(!NO_Insert);
    // Without the update right the button stays enabled and only its caption changes, since the
    // record may still be viewed.
    B_Altera->setCaption(NO_Update ? "&Visualiza" : "&Altera");
    B_Exclui->setEnabled(!NO_Delete);
    SincronizaMenus({{B_Novo, Novo1}, {B_Altera, Altera1}, {B_Exclui, Exclui1}});
    if (MainTable) MainTable->open();
}

void TF_EntryGrid2::FormKeyPress(QObject*, QChar& Key) {
    if (Key != QChar('\r')) return;
    // Clearing the key keeps Enter from also reaching the focused control.
    Key = QChar();
    selectNext(true);
}

void TF_EntryGrid2::B_FiltroClick(QObject*) {
    filtra(false, ULTIMA_CONDICAO_EXTRA);
}

void TF_EntryGrid2::AplicaFiltro(const std::string& Condicao) {
    filtra(true, Condicao);
}

// Starts from the base text rather than the current one, so a new filter replaces the previous one
// instead of nesting in it.
void TF_EntryGrid2::filtra(bool oculto, const std::string& condicaoExtra) {
    if (!MainTableFiltro) return;
    db::Query& q = *MainTableFiltro;
    const std::string anterior = q.sql().text();

    std::string novo, criterio, ordem, extra;
    std::vector<ParametroFiltro> parametros;
    {
        auto dialogo = ui::make<TF_FiltroGlobal>(this);
        dialogo->SQL_MAINTABLE = SQL_INICIAL_Filtro;
        dialogo->MemoWhere->setText(QString::fromStdString(ULTIMO_CRITERIO_Filtro));
        dialogo->CONDICAO_EXTRA = condicaoExtra;
        dialogo->ListFieldOrderSelect->setItems(
            ListaDeVirgulas(QString::fromStdString(ULTIMO_ORDER_BY_Filtro)));
        novo = dialogo->Filtro(q, oculto);
        parametros = dialogo->ParametersValues;
        criterio = dialogo->MemoWhere->text().toStdString();
        ordem = TextoComVirgulas(dialogo->ListFieldOrderSelect->items()).toStdString();
        extra = dialogo->CONDICAO_EXTRA;
    }
    // Same text, ignoring case: the query is not reopened and the remembered criteria stay as they
    // were.
    if (db::iequals(novo, anterior)) return;

    ULTIMO_CRITERIO_Filtro = criterio;
    ULTIMO_ORDER_BY_Filtro = ordem;
    // Only a hidden run replaces the extra condition; the interactive filter passes the stored one
    // in and leaves it unchanged.
    if (oculto) ULTIMA_CONDICAO_EXTRA = extra;
    ui::WaitCursor espera;
    q.close();
    q.sql().setText(novo);
    // Values go in after the new text and before the open, matched by name; a parameter without a
    // match is left alone.
    for (db::Param& p : q.params())
        for (const ParametroFiltro& v : parametros)
            if (db::iequals(v.nome, p.name())) {
                p.setDataType(v.tipo);
                p.setValue(v.valor);
            }
    q.open();
}

void TF_EntryGrid2::OnCliqueTitulo(ui::GridColumn& Column) {
    ui::WaitCursor espera;
    db::Field* campo = Column.field();
    db::Query* q = campo ? &campo->dataSet() : Column.grid() ? Column.grid()->dataSet() : nullptr;
    if (!q) return;
    const std::string texto = q->sql().text();
    const size_t marcador = texto.find(pesquisa::kMarcadorOrderBy);
    const std::string nome =
        pesquisa::nomeEntreAspas(campo ? campo->fieldName() : Column.fieldName().toStdString());
    // The first click on a column sorts ascending, the second finds the ascending text and turns
    // it to descending, and the third, no longer finding it, sorts ascending again.
    const std::string direcao =
        texto.find("ORDER BY " + nome + kOrdemAsc) != std::string::npos ? kOrdemDesc : kOrdemAsc;

    // The first sort wraps the whole statement, so SELECT A FROM T becomes SELECT * FROM (SELECT A
    // FROM T) X; later ones cut at the marker, so wrappers don't pile up with each click.
    const std::string base = marcador != std::string::npos ? texto.substr(0, marcador)
                                                           : "SELECT * FROM (" + texto + ") X";
    q->close();
    q->sql().setText(base);
    q->sql().add(pesquisa::kMarcadorOrderBy);
    q->sql().add("ORDER BY " + nome + direcao);
    q->open();
    // The name is kept without its direction, for the next filter dialog.
    if (q == MainTableFiltro) ULTIMO_ORDER_BY_Filtro = nome;
}

// Refreshes the current record in place, without reopening the list. pChaveUnica serves both as a
// column in the SQL and as a field of MainTable, so it must name both.
void TF_EntryGrid2::AtualizaValueFields(const std::string& pChaveUnica) {
    if (!MainTable) return;
    db::Query& mt = *MainTable;
    db::UpdateSql* upd = mt.updateObject();
    if (!upd) throw db::DatasetError(mt.name() + ": no update object");
    // The no-op statement would mark any other pending change as written.
    if (mt.updatesPending())
        throw db::DatasetError(
            "Existem alterações não gravadas na lista; grave-as ou cancele-as antes de "
            "atualizar o registro.");

    // A copy, because the statement is overwritten below; the guard puts it back on every exit,
    // including the early return and exceptions.
    const db::SqlLines guardado = upd->modifySql();
    struct Restaura {
        db::UpdateSql& upd;
        const db::SqlLines& linhas;
        ~Restaura() { upd.modifySql().assign(linhas); }
    } restaura{*upd, guardado};

    db::Query q(nullptr, "Q_AtualizaValueFields");
    setDatabaseName(q, "Data_Base");
    q.sql().add("SELECT * FROM ( " + SQL_INICIAL_Filtro + " )");
    q.sql().add(" WHERE " + pChaveUnica + " = :pChaveUnica");
    // The base text comes first, so its parameters pair by position with MainTable's: with two of
    // them, indexes 0 and 1 copy from MainTable and index 2 takes the key.
    for (int i = 0; i < q.params().count(); ++i) {
        db::Param& p = q.params()[i];
        if (db::iequals(p.name(), "pChaveUnica")) {
            p.assignField(mt.fieldByName(pChaveUnica));
        } else if (i < mt.params().count()) {
            p.setDataType(mt.params()[i].dataType());
            p.setValue(mt.params()[i].value());
        }
    }
    q.open();
    if (q.isEmpty()) return;

    // Applying the cached edit runs this statement, which changes no data, so the values just read
    // are not written back to their table.
    upd->modifySql().setText("UPDATE DUAL SET DUMMY = DUMMY");
    try {
        mt.edit();
        // Fields pair by index, so both queries must return their columns in the same order.
        const int n = std::min(mt.fieldCount(), q.fieldCount());
        for (int i = 0; i < n; ++i)
            if (mt.field(i).kind() == db::FieldKind::Data) mt.field(i).setValue(q.field(i).value());
        // Before the post a failure leaves an open edit to cancel; after it, a cached change to
        // revert.
        mt.post();
        mt.applyUpdates();
        mt.commitUpdates();
    } catch (...) {
        // The record goes back to what it showed.
        if (mt.isEditing())
            mt.cancel();
        else if (mt.updatesPending())
            mt.revertRecord();
        throw;
    }
}

void TF_EntryGrid2::B_PrintClick(QObject*) {
    Imprime("Listagem " + caption(), true);
}

}  // namespace zempo
