/*
 * Builds the module's record-list forms: a bar of buttons whose menu twins click them, a main
 * query, and handlers reached through virtual calls, so that an heir's override runs. On show, the
 * rights are read before the main query opens, because its open, post and delete events recompute
 * the buttons from those rights and from whether a record exists. The filter dialog works on a
 * copy of the kept criteria, which are replaced only on OK. Title clicks re-sort the query behind
 * the grid, and printing takes the first grid that is set. Two free functions serve the list
 * bases: one reads the rights, the other unbinds controls from a data source.
 */
#include "forms/base/EntryGrid5.h"

#include "data/Datamodule_Library.h"
#include "data/ZEMPO.h"
#include "forms/base/FiltroGlobal2.h"
#include "forms/base/Form5.h"
#include "forms/base/Global_Form5.h"
#include "forms/base/Listagem.h"
#include "forms/base/Listagem5.h"
#include "forms/base/OrdenacaoTitulo.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/db/updatesql.h"
#include "platform/print/report.h"
#include "platform/ui/application.h"
#include "platform/ui/colors.h"
#include "platform/ui/dataaware.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/menu.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/translation.h"
#include "platform/ui/widgets.h"

namespace zempo {

// ---------------------------------------------------------------- shared by the list bases

DireitosLista LeDireitosLista() {
    // The server flags are prohibitions: 1 forbids the operation, while 0, or a null turned into 0
    // by NVL, allows it. A row of 0, 1, 0 therefore gives NO_Update true and the other two false.
    db::Query q(nullptr, "Q_Direitos");
    setDatabaseName(q, "Data_Base");
    q.sql().add(
        "SELECT NVL(zempo.pkg_zempo.get_NO_INSERT,0) NO_INSERT, "
        "NVL(zempo.pkg_zempo.get_NO_UPDATE,0) NO_UPDATE, "
        "NVL(zempo.pkg_zempo.get_NO_DELETE,0) NO_DELETE from DUAL");
    q.open();
    DireitosLista d;
    d.NO_Insert = q.fieldByName("NO_INSERT").asInteger() == 1;
    d.NO_Update = q.fieldByName("NO_UPDATE").asInteger() == 1;
    d.NO_Delete = q.fieldByName("NO_DELETE").asInteger() == 1;
    return d;
}

// Walks all descendants of root, though not root itself, and clears only bindings to this very
// source. Grids are recognised by their Qt class; other controls by a dynamic_cast to the binding
// interface. With a null root or source nothing is touched.
void DesligaControles(QWidget* root, db::DataSource* source) {
    if (!root || !source) return;
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (auto* g = qobject_cast<ui::DataGrid*>(w); g && g->dataSource() == source)
            g->setDataSource(nullptr);
        else if (auto* b = dynamic_cast<ui::DataBinding*>(w); b && b->dataSource() == source)
            b->setDataSource(nullptr);
    }
}

// ---------------------------------------------------------------- BaseLista

BaseLista::BaseLista(QWidget* parent, const QString& name, std::initializer_list<ItemBarra> itens)
    : ui::Form(parent, name) {
    setPosition(ui::FormPosition::ScreenCenter);
    setColor(ui::colors::buttonFace());
    // Lets the form see keys before the focused control does, which FormKeyPress relies on.
    setKeyPreview(true);
    resize(640, 420);
    // Has to come before the items: ToolBar1 is not assigned in this constructor, yet the loop
    // below adds buttons to it.
    applyToolBarFrame(*this, false);
    PopupMenu1 = new ui::PopupMenu(this, "PopupMenu1");
    setPopupMenu(PopupMenu1);

    // Dividers have no name in the table, so they are numbered as they come: Divisor1, Divisor2
    // and so on.
    int divisores = 0;
    for (const ItemBarra& i : itens) {
        if (!i.nome) {
            ToolBar1->addSeparator(QString("Divisor%1").arg(++divisores));
            continue;
        }
        ui::ToolButton* botao = ToolBar1->addButton(i.nome, i.legenda);
        botao->setHint(i.dica);
        if (i.menu) {
            ui::MenuItem* menu =
                PopupMenu1->addItem(i.menu, i.legenda, ui::textToShortCut(i.atalho));
            // The twin clicks the button instead of calling a handler, so whatever is later bound
            // to the button's onClick serves both.
            menu->onClick = [botao](QObject*) { botao->click(); };
        }
    }
    // The fields are filled by name from what the loop has just created. The six buttons are
    // dereferenced further down without a check, so an heir's table must contain all of them.
    auto botao = [this](const char* n) { return ToolBar1->findChild<ui::ToolButton*>(n); };
    auto menu = [this](const char* n) { return PopupMenu1->item(n); };
    B_Novo = botao("B_Novo");
    B_Altera = botao("B_Altera");
    B_Exclui = botao("B_Exclui");
    B_Filtro = botao("B_Filtro");
    B_Print = botao("B_Print");
    B_Sair = botao("B_Sair");
    Novo1 = menu("Novo1");
    Altera1 = menu("Altera1");
    Exclui1 = menu("Exclui1");
    Filtro1 = menu("Filtro1");
    Imprime1 = menu("Imprime1");
    Sair1 = menu("Sair1");

    // The lambdas make virtual calls when the event fires, by which time the heir is constructed;
    // binding here therefore still reaches its overrides.
    onCreate = [this](QObject* s) { FormCreate(s); };
    onShow = [this](QObject* s) { FormShow(s); };
    onDestroy = [this](QObject* s) { FormDestroy(s); };
    onKeyPress = [this](QObject* s, QChar& k) { FormKeyPress(s, k); };
    B_Novo->onClick = [this](QObject* s) { B_NovoClick(s); };
    B_Altera->onClick = [this](QObject* s) { B_AlteraClick(s); };
    B_Exclui->onClick = [this](QObject* s) { B_ExcluiClick(s); };
    B_Filtro->onClick = [this](QObject* s) { B_FiltroClick(s); };
    B_Print->onClick = [this](QObject* s) { B_PrintClick(s); };
    B_Sair->onClick = [this](QObject* s) { B_SairClick(s); };
}

BaseLista::~BaseLista() = default;

void BaseLista::FormCreate(QObject*) {
    LogAuditoriaAtivo = true;
}

void BaseLista::FormDestroy(QObject*) {
    // MainTable stays null in a list whose heir has not set it yet.
    if (MainTable) MainTable->close();
}

void BaseLista::FormShow(QObject*) {}
void BaseLista::FormKeyPress(QObject*, QChar&) {}
void BaseLista::B_FiltroClick(QObject*) {}
void BaseLista::B_PrintClick(QObject*) {}
void BaseLista::B_NovoClick(QObject*) {}
void BaseLista::B_AlteraClick(QObject*) {}
void BaseLista::B_ExcluiClick(QObject*) {}

void BaseLista::B_SairClick(QObject*) {
    closeForm();
}

void BaseLista::LeDireitos() {
    const DireitosLista d = LeDireitosLista();
    NO_Insert = d.NO_Insert;
    NO_Update = d.NO_Update;
    NO_Delete = d.NO_Delete;
}

void BaseLista::SincronizaMenus(
    std::initializer_list<std::pair<ui::ToolButton*, ui::MenuItem*>> pares) {
    // Both pointers are dereferenced, so a button without a twin, such as B_Localiza, must not be
    // passed here.
    for (const auto& [botao, menu] : pares) menu->setEnabled(botao->isEnabled());
}

// With no grid set, nothing is printed. The older listing is used only when Grid is set and
// listagemAntiga is true; for example, with only cxGridTV set and listagemAntiga true, the result
// is still TF_Listagem5, with VisaoTabela as its source.
void BaseLista::Imprime(const QString& titulo, bool listagemAntiga) {
    ui::DataGrid* origem = Grid ? Grid : cxGridTV ? cxGridTV : cxGridBandTV;
    if (!origem) return;
    std::unique_ptr<RelatorioListagem> listagem;
    if (Grid && listagemAntiga) {
        auto antiga = std::make_unique<TF_Listagem>();
        antiga->CriaRelatorio(*Grid);
        listagem = std::move(antiga);
    } else {
        auto atual = std::make_unique<TF_Listagem5>();
        atual->CriaRelatorio(*origem, Grid       ? OrigemGrade::Grade
                                      : cxGridTV ? OrigemGrade::VisaoTabela
                                                 : OrigemGrade::VisaoBandas);
        listagem = std::move(atual);
    }
    listagem->QRLabel1->setText(titulo.toStdString());
    listagem->Preview();
}

// ---------------------------------------------------------------- TF_EntryGrid5

TF_EntryGrid5::TF_EntryGrid5(QWidget* parent, const QString& name)
    : BaseLista(parent, name,
                {{"B_Novo", "&Novo", "Cria um novo registro", "Novo1", "Ins"},
                 {"B_Altera", "&Altera", "Altera o registro corrente", "Altera1", "Alt+Enter"},
                 {"B_Exclui", "&Exclui", "Exclui o registro corrente", "Exclui1", "Ctrl+Del"},
                 {"B_Localiza", "&Localiza", "Localiza um registro"},
                 {"B_Pesquisa_Principal", "&Pesquisa", "Localiza um registro"},
                 {"B_Filtro", "&Filtro", "Filtra os dados", "Filtro1", "Ctrl+F"},
                 {"B_Print", "&Imprime", "Imprime relatório de conferência", "Imprime1", "Ctrl+P"},
                 {"B_Sair", "&Sair", "Fechar a janela", "Sair1", "Alt+F4"}}) {
    // The bar sits inside the template panel.
    Template_Panel1 = new ui::Panel(this, "Template_Panel1");
    Template_Panel1->setBevelOuter(ui::BevelStyle::None);
    Template_Panel1->resize(width(), 41);
    Template_Panel1->setAlign(ui::Align::Top);
    Panel_ToolBar->setParent(Template_Panel1);
    Panel_ToolBar->setAlign(ui::Align::Top);
    // Changing a Qt widget's parent hides it, so the bar must be shown again.
    Panel_ToolBar->show();
    // These two buttons exist only in this generation's table, so the base constructor does not
    // look them up.
    B_Localiza = ToolBar1->findChild<ui::ToolButton*>("B_Localiza");
    B_Pesquisa_Principal = ToolBar1->findChild<ui::ToolButton*>("B_Pesquisa_Principal");
    B_Pesquisa_Principal->hide();

    siLang_F_EntryGrid5 = new ui::Translations(this);
    siLang_F_EntryGrid5->setObjectName("siLang_F_EntryGrid5");
    const struct {
        QObject *botao, *menu;
        const char *pt, *es, *en;
    } legendas[] = {
        {B_Novo, Novo1, "&Novo", "&Nuevo", "&New"},
        {B_Altera, Altera1, "&Altera", "&Edita", "&Edit"},
        {B_Exclui, Exclui1, "&Exclui", "&Borra", "&Delete"},
        {B_Localiza, nullptr, "&Localiza", "En&contra", "&Find"},
        {B_Filtro, Filtro1, "&Filtro", "&Filtro", "&Filter"},
        {B_Print, Imprime1, "&Imprime", "&Imprime", "&Print"},
        {B_Sair, Sair1, "&Sair", "&Salir", "E&xit"},
    };
    // B_Localiza has no menu twin, hence the null check. B_Pesquisa_Principal is not in the table
    // and keeps the caption it was created with.
    for (const auto& l : legendas) {
        siLang_F_EntryGrid5->caption(l.botao, l.pt, l.es, l.en);
        if (l.menu) siLang_F_EntryGrid5->caption(l.menu, l.pt, l.es, l.en);
    }
    siLang_F_EntryGrid5->string("IDS_0", "Listagem ", "Listado", "Report");
    siLang_F_EntryGrid5->apply();

    // ---- data
    m_updMainTable = std::make_unique<db::UpdateSql>("UPD_MainTable");
    // The public pointers are plain views of objects owned by the private unique_ptr members; they
    // must not be deleted or kept beyond the form.
    UPD_MainTable = m_updMainTable.get();
    m_mainTable = std::make_unique<db::Query>(nullptr, "MainTable");
    MainTable = m_mainTable.get();
    setDatabaseName(*MainTable, "Data_Base");
    MainTable->setCachedUpdates(true);
    MainTable->setUpdateObject(UPD_MainTable);
    MainTable->afterOpen = [this](db::Query& q) { MainTableAfterOpen(q); };
    MainTable->afterPost = [this](db::Query& q) { MainTableAfterPost(q); };
    MainTable->afterDelete = [this](db::Query& q) { MainTableAfterDelete(q); };
    m_dsMainTable = std::make_unique<db::DataSource>(MainTable, "DS_MainTable");
    DS_MainTable = m_dsMainTable.get();

    m_criterios = CriaCriteriosFiltro("Q_Criterio_Filtro2");
    Upd_Criterio = m_criterios.update.get();
    Q_Criterio_Filtro2 = m_criterios.query.get();

    onClose = [this](QObject* s, ui::CloseAction& a) { FormClose(s, a); };
    B_Localiza->onClick = [this](QObject* s) { B_LocalizaClick(s); };
}

TF_EntryGrid5::~TF_EntryGrid5() {
    // Must happen in the destructor body, while the data source still exists. The members are
    // destroyed right after it, but the child controls live until the QWidget destructor and would
    // otherwise point to a source already gone.
    DesligaControles(this, DS_MainTable);
}

void TF_EntryGrid5::FormShow(QObject*) {
    // A form shown again without having been closed still has its criteria open, and they are
    // kept.
    if (!Q_Criterio_Filtro2->active()) Q_Criterio_Filtro2->open();
    ui::processMessages();
    // The rights must be known before the open, because MainTableAfterOpen already enables the
    // buttons by them. If reading them fails, MainTable is not opened.
    LeDireitos();
    MainTable->open();
    Ativa_Desativa_Botoes();
}

void TF_EntryGrid5::FormClose(QObject*, ui::CloseAction&) {
    Q_Criterio_Filtro2->close();
}

void TF_EntryGrid5::FormKeyPress(QObject*, QChar& Key) {
    enterAsTab(*this, Key, false);
}

void TF_EntryGrid5::B_LocalizaClick(QObject*) {
    clearActiveControl();
}

namespace {
// Copies every row of one criteria query into another, field by field by position.
void copiaCriterios(db::Query& de, db::Query& para) {
    // The rows are appended to what the target already holds, so the caller must pass an empty one
    // to get an exact copy. A source that is not open copies nothing.
    if (!de.active()) return;
    // Leaves any edit in progress on the source before its rows are read.
    de.checkBrowseMode();
    // Only the columns both queries have by position are copied: with 5 in the source and 4 in the
    // target, the fifth is ignored.
    const int campos = std::min(de.fieldCount(), para.fieldCount());
    for (int r = 0; r < de.rowCount(); ++r) {
        para.append();
        for (int i = 0; i < campos; ++i) para.field(i).setValue(de.valueAt(r, de.field(i)));
        para.post();
    }
}
}  // namespace

// The dialog lives only for this call. It starts from a copy of the kept criteria, so leaving it
// without OK loses nothing.
void TF_EntryGrid5::B_FiltroClick(QObject*) {
    auto dialogo = ui::make<TF_FiltroGlobal2>(this);
    F_FiltroGlobal2 = dialogo.get();
    // Resets the public pointer on every way out, exceptions included. Being declared after
    // dialogo, it is destroyed first, so F_FiltroGlobal2 never points to a destroyed dialog.
    struct Limpa {
        TF_FiltroGlobal2*& ref;
        ~Limpa() { ref = nullptr; }
    } limpa{F_FiltroGlobal2};

    copiaCriterios(*Q_Criterio_Filtro2, *dialogo->Q_Criterio);
    dialogo->Filtro(*MainTable);
    if (dialogo->modalResult() != ui::mrOk) return;
    // The criteria confirmed replace the kept ones.
    Q_Criterio_Filtro2->close();
    // Closing and reopening empties the in-memory holder. Without it the copy would append: 2 kept
    // rows and 3 confirmed ones would make 5.
    Q_Criterio_Filtro2->open();
    copiaCriterios(*dialogo->Q_Criterio, *Q_Criterio_Filtro2);
}

void TF_EntryGrid5::B_PrintClick(QObject*) {
    Imprime(siLang_F_EntryGrid5->text("IDS_0") + caption(), false);
}

void TF_EntryGrid5::MainTableAfterOpen(db::Query&) {
    Ativa_Desativa_Botoes();
}
void TF_EntryGrid5::MainTableAfterPost(db::Query&) {
    Ativa_Desativa_Botoes();
}
void TF_EntryGrid5::MainTableAfterDelete(db::Query&) {
    // Deleting the last row leaves no current record, so the buttons that need one must go off.
    Ativa_Desativa_Botoes();
}

// Needs the rights already read. On an empty list with no prohibitions only B_Novo is on; with one
// row and NO_Delete set, B_Altera and B_Print are on and B_Exclui stays off.
void TF_EntryGrid5::Ativa_Desativa_Botoes() {
    B_Novo->setEnabled(!NO_Insert);
    const bool temRegistro = MainTable->active() && !MainTable->isEmpty();
    B_Altera->setEnabled(temRegistro);
    B_Print->setEnabled(temRegistro);
    B_Exclui->setEnabled(temRegistro && !NO_Delete);
    // Comes last, since the twins copy the states just set.
    SincronizaMenus(
        {{B_Novo, Novo1}, {B_Altera, Altera1}, {B_Exclui, Exclui1}, {B_Print, Imprime1}});
}

void TF_EntryGrid5::CliqueTitulo(ui::GridColumn& Column) {
    db::Query* q = Column.grid() ? Column.grid()->dataSet() : nullptr;
    // A column outside a grid, or a grid without a data set, is ignored.
    if (!q) return;
    CliqueTituloQuery(*q, Column.fieldName().toStdString(), MarcadorWhere::SeAusenteNoTexto);
}

void TF_EntryGrid5::CliqueTituloCxGrid(ui::DataGrid& View, ui::GridColumn& Column) {
    // The view of that name on the form is the one whose data set is sorted.
    ui::DataGrid* visao =
        View.objectName().isEmpty() ? nullptr : findChild<ui::DataGrid*>(View.objectName());
    // A view without a name, or whose name is not found on the form, is used directly. The
    // nameless case skips the search because Qt's findChild takes a null name as matching any
    // child and would return an unrelated grid.
    if (!visao) visao = &View;
    db::Query* q = visao->dataSet();
    if (!q) return;
    // A header click makes its column the view's current one.
    const bool crescente = Column.sortOrder() == ui::SortOrder::Ascending;
    // With no indicator on the column, successive clicks give ASC, DESC, ASC.
    CliqueTituloQuery(*q, Column.fieldName().toStdString(), MarcadorWhere::SeAusenteNoTexto,
                      crescente ? "DESC" : "ASC");
    // Set only after the sort: if that throws, the indicator keeps the old order and the next
    // click asks for the same direction again.
    if (Column.grid())
        Column.grid()->setSortIndicator(
            Column.index(), crescente ? ui::SortOrder::Descending : ui::SortOrder::Ascending);
}

}  // namespace zempo
