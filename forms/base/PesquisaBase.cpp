/*
 * Runs the search dialogs over one query: the frame owns the query, its data source and the grid,
 * and gives back the chosen row; the heir adds the word panel and rewrites the SQL. abrePesquisa
 * wraps the caller's SELECT, opens it, fills the panel from the result and goes modal in executa,
 * which closes the query at the end. While the dialog is up, title clicks and word searches close
 * that query, assign new lines and open it again. montaGrade has to run before Query or DBGrid1 is
 * used.
 */
#include "forms/base/PesquisaBase.h"

#include <QStringList>

#include "data/Datamodule_Library.h"
#include "forms/base/Global_Form5.h"
#include "forms/base/PesquisaSql.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/tokenizer.h"
#include "platform/ui/application.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/menu.h"
#include "platform/ui/modal.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/widgets.h"

namespace zempo {

namespace {

// Numbers of the result shown as the rest of the module shows them: a column of s decimals
// with thousands and its s decimals ("#,##0.00" for money), whole numbers as they are. Set at
// every open, since the same dialog lists one search's columns after another's.
void formataNumeros(db::Query& q) {
    for (int i = 0; i < q.fieldCount(); ++i) {
        db::Field& f = q.field(i);
        if (!f.isNumeric()) continue;
        const int casas = f.scale();
        const bool inteiro = f.dataType() == db::DataType::SmallInt ||
                             f.dataType() == db::DataType::Integer ||
                             f.dataType() == db::DataType::LargeInt;
        // A Float of scale 3 gets "#,##0.000", and a Currency without a usable scale falls back to
        // two decimals. The rest get an empty format, which also clears one set earlier.
        if (!inteiro && casas > 0 && casas <= 10)
            f.setDisplayFormat("#,##0." + std::string(static_cast<size_t>(casas), '0'));
        else if (f.dataType() == db::DataType::Currency)
            f.setDisplayFormat("#,##0.00");
        else
            f.setDisplayFormat({});
    }
}

}  // namespace

// ---------------------------------------------------------------- MolduraPesquisa

MolduraPesquisa::MolduraPesquisa(QWidget* parent, const QString& name, int largura, int altura)
    : ui::Form(parent, name) {
    setCaption("Pesquisa ");
    setBorderStyle(ui::BorderStyle::Sizeable);
    setBorderIcons(true, false, true);
    setPosition(ui::FormPosition::ScreenCenter);
    resize(largura, altura);

    const ToolBarFrame frame = buildToolBarFrame(*this, false);
    Panel_ToolBar = frame.panel;
    ToolBar1 = frame.bar;
    B_OK = ToolBar1->addButton("B_OK", "&OK");
    B_OK->setHint("Confirma a seleção");
    B_Cancela = ToolBar1->addButton("B_Cancela", "&Cancela");
    B_Cancela->setHint("Cancela a pesquisa");
    B_Tabela = ToolBar1->addButton("B_Tabela", "&Tabela");
    B_Tabela->hide();

    Panel1 = new ui::Panel(this, "Panel1");
    Panel1->setBevelOuter(ui::BevelStyle::None);
    Panel1->resize(width(), 62);
    Panel1->setAlign(ui::Align::Top);
    Word_Search = new ui::Edit(Panel1, "Word_Search");

    B_OK->onClick = [this](QObject* s) { B_OKClick(s); };
    B_Cancela->onClick = [this](QObject* s) { B_CancelaClick(s); };
    onShow = [this](QObject* s) { FormShow(s); };
}

// Called from the heir's constructor, which chooses the kind of grid and what F3 runs.
void MolduraPesquisa::montaGrade(ui::Kind tipoGrade, ui::NotifyEvent pesquisar) {
    // m_query and m_dataSource own the objects; Query and DataSource1 are plain pointers to them,
    // valid as long as the form.
    m_query = std::make_unique<db::Query>(nullptr, "Query");
    Query = m_query.get();
    setDatabaseName(*Query, "Data_Base");
    Query->afterOpen = formataNumeros;
    m_dataSource = std::make_unique<db::DataSource>(Query, "DataSource1");
    DataSource1 = m_dataSource.get();

    DBGrid1 = new ui::DataGrid(this, "DBGrid1", tipoGrade);
    DBGrid1->setDataSource(DataSource1);
    DBGrid1->setReadOnly(true);
    DBGrid1->setRowSelect(true);
    DBGrid1->setAlign(ui::Align::Client);
    // Double click, the Enter item and the button go through the same click, so B_OK's handler
    // decides for the three of them.
    DBGrid1->onDblClick = [this](QObject*) { B_OK->click(); };

    PopupMenu1 = new ui::PopupMenu(this, "PopupMenu1");
    Pesquisar1 = PopupMenu1->addItem("Pesquisar1", "&Pesquisar", ui::textToShortCut("F3"),
                                     std::move(pesquisar));
    OK1 = PopupMenu1->addItem("OK1", "OK", ui::textToShortCut("Enter"),
                              [this](QObject*) { B_OK->click(); });
    Cancela1 = PopupMenu1->addItem("Cancela1", "Cancela", ui::textToShortCut("Esc"),
                                   [this](QObject*) { B_Cancela->click(); });
    setPopupMenu(PopupMenu1);
}

MolduraPesquisa::~MolduraPesquisa() {
    // The grid (a child widget, deleted after this) lets go of the data source first.
    if (DBGrid1) DBGrid1->setDataSource(nullptr);
}

void MolduraPesquisa::B_OKClick(QObject*) {
    setModalResult(ui::mrOk);
}
void MolduraPesquisa::B_CancelaClick(QObject*) {
    setModalResult(ui::mrCancel);
}
void MolduraPesquisa::FormShow(QObject*) {}

db::Value MolduraPesquisa::executa(int ResultField, std::vector<db::Value>* linha) {
    // Closes the query however this method is left, by an exception too. The result is built
    // before the destructor runs, so the field is still read from an open query.
    struct Fecha {
        db::Query* q;
        ~Fecha() { q->close(); }
    } fecha{Query};
    const int r = ui::showModal(*this);
    // A cancelled dialog, a closed query and an empty result give the same default value, and
    // linha is then left as it was.
    if (r != ui::mrOk || !Query->active() || Query->isEmpty()) return db::Value();
    // Values are appended in field order; what linha already held stays in front.
    if (linha)
        for (int i = 0; i < Query->fieldCount(); ++i) linha->push_back(Query->field(i).value());
    // ResultField counts from 1: 2 reads field(1).
    return Query->field(ResultField - 1).value();
}

// ---------------------------------------------------------------- TF_PesquisaGlobalBase

TF_PesquisaGlobalBase::TF_PesquisaGlobalBase(QWidget* parent, const QString& name,
                                             const QStringList& operadores, bool gridDaBiblioteca)
    : MolduraPesquisa(parent, name, 640, 440) {
    Word_Search->setGeometry(8, 8, 250, 23);
    Word_Search->setHint("Texto a pesquisar");
    ComboBox1 = new ui::ComboBox(Panel1, "ComboBox1");
    ComboBox1->setStyle(ui::ComboStyle::DropDownList);
    ComboBox1->setGeometry(264, 8, 160, 23);
    ComboBox1->setHint("Campo da pesquisa");
    ComboBox2 = new ui::ComboBox(Panel1, "ComboBox2");
    ComboBox2->setStyle(ui::ComboStyle::DropDownList);
    ComboBox2->setItems(operadores);
    ComboBox2->setGeometry(430, 8, 100, 23);
    ComboBox2->setHint("Operador");
    RadioMaiuscula = new ui::RadioButton(Panel1, "RadioMaiuscula", "&Maiúsculas");
    RadioMaiuscula->setGeometry(8, 36, 100, 20);
    RadioMinuscula = new ui::RadioButton(Panel1, "RadioMinuscula", "Mi&núsculas");
    RadioMinuscula->setGeometry(112, 36, 100, 20);
    RadioIdentico = new ui::RadioButton(Panel1, "RadioIdentico", "&Idêntico");
    RadioIdentico->setGeometry(216, 36, 100, 20);
    RadioMaiuscula->setChecked(true);

    montaGrade(gridDaBiblioteca ? ui::Kind::LibGrid : ui::Kind::DBGrid,
               [this](QObject* s) { Pesquisa(s); });
    // Takes the place of the handler set by montaGrade, so it has to call formataNumeros itself.
    Query->afterOpen = [this](db::Query& q) {
        formataNumeros(q);
        // Looked at on each open, so the flag must be set before the query opens.
        if (!m_escondeRowid) return;
        for (int i = 0; i < q.fieldCount(); ++i)
            if (db::iequals(q.field(i).fieldName(), "ROWID")) q.field(i).setVisible(false);
    };
    DBGrid1->onTitleClick = [this](ui::DataGrid&, ui::GridColumn& c) {
        DBGrid1TitleClick(c.fieldName());
    };

    PopupMenu2 = new ui::PopupMenu(this, "PopupMenu2");
    Localizar1 = PopupMenu2->addItem("Localizar1", "Localizar", ui::textToShortCut("Enter"),
                                     [this](QObject* s) {
                                         Pesquisa(s);
                                         // The focus moves only if the window is still shown after
                                         // the search. From the grid, the form menu's Enter item
                                         // can then confirm the row.
                                         if (isVisible()) DBGrid1->setFocusIfCan();
                                     });
    // Gives the edit its own menu, whose Enter item searches, while the form's menu binds Enter to
    // OK.
    Word_Search->setPopupMenu(PopupMenu2);
}

ui::ToolButton* TF_PesquisaGlobalBase::criaBotaoLocaliza() {
    m_localiza = new ui::ToolButton(ToolBar1, "B_Localiza", "&Localizar");
    m_localiza->setHint("Localiza um registro");
    ToolBar1->addControl(m_localiza);
    m_localiza->onClick = [this](QObject* s) { Pesquisa(s); };
    return m_localiza;
}

void TF_PesquisaGlobalBase::mostraBotaoPesquisa(bool mostra) {
    // The button exists only after criaBotaoLocaliza; a dialog without it passes through here
    // unchanged.
    if (m_localiza) m_localiza->setVisible(mostra);
}

void TF_PesquisaGlobalBase::FormShow(QObject*) {
    // Tag comes from preparaPainel, which therefore has to run before the window is shown: 1 when
    // the word panel is in use, 0 when there is only the grid.
    if (Tag == 1) {
        Word_Search->setFocusIfCan();
        Word_Search->selectAll();
    } else {
        DBGrid1->setFocusIfCan();
    }
}

void TF_PesquisaGlobalBase::DBGrid1TitleClick(const QString& fieldName) {
    ui::WaitCursor espera;
    // The sort is written into a copy, so the open query is left alone until the new lines are
    // ready.
    db::SqlLines linhas = Query->sql();
    pesquisa::aplicaOrderBy(linhas, fieldName.toStdString());
    Query->close();
    Query->sql().assign(linhas);
    Query->open();
}

void TF_PesquisaGlobalBase::preparaConsulta(const std::vector<std::string>& linhas,
                                            const db::Binds& parametros) {
    Query->close();
    Query->sql().assign(linhas);
    // Parameters are found by the names in the SQL, so the text is assigned first. The query is
    // left closed for the caller to open.
    for (const auto& [nome, valor] : parametros) Query->paramByName(nome).setValue(valor);
}

void TF_PesquisaGlobalBase::preparaPainel(int Style, int DefaultField, int DefaultOperator,
                                          bool semRowid, const QStringList& semColunas) {
    const bool palavra = Style == pgWordSearch;
    mostraBotaoPesquisa(palavra);
    Panel1->setVisible(palavra);
    Pesquisar1->setEnabled(palavra);
    Tag = palavra ? 1 : 0;
    // Without the word panel the combo boxes are not shown, so they are not filled.
    if (!palavra) return;

    QStringList colunas;
    // The choices are the columns of the result, which is why abrePesquisa opens the query before
    // calling this.
    for (const std::string& n : Query->fieldNames()) colunas << QString::fromStdString(n);
    ComboBox1->setItems(colunas);
    // DefaultField counts from 1 over the full column list, before any name is removed: with 5
    // columns, 3 selects index 2, while 0 or 6 falls back to the first.
    ComboBox1->setItemIndex(DefaultField >= 1 && DefaultField <= colunas.size() ? DefaultField - 1
                                                                                : 0);
    auto remove = [this](const QString& nome) {
        // Goes backwards because removing an item shifts the ones after it.
        for (int i = ComboBox1->count() - 1; i >= 0; --i)
            if (ComboBox1->itemText(i).compare(nome, Qt::CaseInsensitive) == 0)
                ComboBox1->removeItem(i);
    };
    if (semRowid) remove("ROWID");
    for (const QString& c : semColunas) remove(c);
    // If the removals took the selected column away and left nothing selected, the first remaining
    // one is chosen.
    if (ComboBox1->itemIndex() < 0 && ComboBox1->count() > 0) ComboBox1->setItemIndex(0);
    ComboBox2->setItemIndex(
        DefaultOperator >= 1 && DefaultOperator <= ComboBox2->count() ? DefaultOperator - 1 : 0);
}

db::Value TF_PesquisaGlobalBase::abrePesquisa(const std::string& SQL, const std::string& ordem,
                                              const db::Binds& parametros, int ResultField,
                                              int DefaultField, int DefaultOperator, int Style,
                                              bool semRowid) {
    // The caller's SELECT becomes an inner query, so a condition added after the WHERE marker
    // applies to its result columns and does not mix with conditions of its own. ordem goes after
    // the ORDER BY marker, as the last line.
    std::vector<std::string> linhas{"SELECT * FROM (", SQL, ")", pesquisa::kMarcadorWhere,
                                    pesquisa::kMarcadorOrderBy};
    if (!ordem.empty()) linhas.push_back(ordem);
    try {
        preparaConsulta(linhas, parametros);
        Query->open();
        preparaPainel(Style, DefaultField, DefaultOperator, semRowid);
    } catch (...) {
        // executa, which normally closes the query, is not reached on this path, so it is closed
        // here before the error goes on.
        Query->close();
        throw;
    }
    return executa(ResultField);
}

// linhas is taken by value, so each search edits its own copy and the caller's lines can serve as
// the starting point again.
void TF_PesquisaGlobalBase::reabreComPesquisa(db::SqlLines linhas,
                                              const std::vector<std::string>& extras) {
    const std::string coluna = ComboBox1->text().toStdString();
    // With no column to search in, nothing is changed and the query stays as it is.
    if (coluna.empty()) return;
    pesquisa::Caixa caixa = pesquisa::Caixa::Maiusculas;
    if (RadioMinuscula->isChecked()) caixa = pesquisa::Caixa::Minusculas;
    if (RadioIdentico->isChecked()) caixa = pesquisa::Caixa::Identico;
    // Adds the condition to linhas and returns the text to compare with, which is bound further
    // down.
    const QString valor = pesquisa::aplicaWhere(
        linhas, coluna, pesquisa::operadorDe(ComboBox2->text()), caixa, Word_Search->text());
    // Added after the condition, at the very end of the SQL.
    for (const std::string& e : extras) linhas.add(e);
    Query->close();
    Query->sql().assign(linhas);
    // Bound after the assignment, because the parameter belongs to the new text, and before the
    // open, which needs its value.
    Query->paramByName(pesquisa::kParametroPesquisa).setAsString(valor.toStdString());
    Query->open();
}

}  // namespace zempo
