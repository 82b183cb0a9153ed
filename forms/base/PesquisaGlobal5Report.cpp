/*
 * Shows the caller's SELECT with optional check boxes for several rows and an optional filter by
 * an active flag, and returns the chosen values as strings. The caller fills parametrosPesquisa
 * and calls Open, which opens the statement once to learn its fields, binds the grid to them and
 * shows the dialog. FormShow and the two check boxes then go through Pesquisa, which builds the
 * statement anew from linhasBase. Ticks live in the query's field SEL, which marcaTodos writes and
 * selecionados reads before Open closes the query and resets the parameters.
 */
#include "forms/base/PesquisaGlobal5Report.h"

#include <QFontMetrics>
#include <QTimer>
#include <stdexcept>

#include "forms/base/PesquisaSql.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/db/tokenizer.h"
#include "platform/db/updatesql.h"
#include "platform/ui/application.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/menu.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/widgets.h"

namespace zempo {

TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report = nullptr;

namespace {
// The active-flag column is written into the statement: it must be a plain column name.
void verificaNomeColuna(const std::string& nome) {
    // Accepts up to 30 ASCII letters, digits, "_", "$" or "#", not starting with a digit: "ATIVO"
    // passes, while "T.ATIVO", "1X" and an empty name throw.
    bool ok = !nome.empty() && nome.size() <= 30 && !(nome[0] >= '0' && nome[0] <= '9');
    for (char c : nome)
        ok = ok && ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                    c == '_' || c == '$' || c == '#');
    if (!ok) throw std::invalid_argument("Nome de campo ativo inválido: " + nome);
}

// The grid has this fixed number of data columns; ligaColunas hides the unused ones, and fields
// beyond them get no column.
constexpr int kColunasDados = 9;
}  // namespace

TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(QWidget* parent, const QString& name)
    : TF_PesquisaGlobalBase(parent, name,
                            {"Iniciado", "Finalizado", "Contendo", "=", "<", "<=", ">", ">=", "<>"},
                            true) {
    resize(700, 460);
    B_Localiza = criaBotaoLocaliza();
    Pesquisar1->setCaption("&Localizar");

    pnlAtivo = new ui::Panel(this, "pnlAtivo");
    pnlAtivo->setBevelOuter(ui::BevelStyle::None);
    pnlAtivo->resize(width(), 26);
    pnlAtivo->setAlign(ui::Align::Top);
    chkAtivos = new ui::CheckBox(pnlAtivo, "chkAtivos", "Ativos");
    chkAtivos->setGeometry(8, 3, 80, 20);
    chkInativos = new ui::CheckBox(pnlAtivo, "chkInativos", "Inativos");
    chkInativos->setGeometry(92, 3, 80, 20);
    chkAtivos->onClick = [this](QObject* s) { chkAtivosClick(s); };
    chkInativos->onClick = [this](QObject* s) { chkAtivosClick(s); };

    pnlMultiplasSelecao = new ui::Panel(this, "pnlMultiplasSelecao");
    pnlMultiplasSelecao->setBevelOuter(ui::BevelStyle::None);
    pnlMultiplasSelecao->resize(width(), 34);
    pnlMultiplasSelecao->setAlign(ui::Align::Bottom);
    b_SelecionarTodos =
        new ui::Button(pnlMultiplasSelecao, "b_SelecionarTodos", "Selecionar Todos");
    b_SelecionarTodos->setGeometry(8, 4, 130, 26);
    b_DesmarcarTodos = new ui::Button(pnlMultiplasSelecao, "b_DesmarcarTodos", "Desmarcar Todos");
    b_DesmarcarTodos->setGeometry(144, 4, 130, 26);
    b_InverterSelecao =
        new ui::Button(pnlMultiplasSelecao, "b_InverterSelecao", "Inverter Seleção");
    b_InverterSelecao->setGeometry(280, 4, 130, 26);
    b_SelecionarTodos->onClick = [this](QObject* s) { b_SelecionarTodosClick(s); };
    b_DesmarcarTodos->onClick = [this](QObject* s) { b_DesmarcarTodosClick(s); };
    b_InverterSelecao->onClick = [this](QObject* s) { b_InverterSelecaoClick(s); };

    // The check-box column and the selection flag are the only things a user can change.
    m_marcacao = std::make_unique<db::UpdateSql>("UPD_Selecao");
    m_marcacao->modifySql().add("/* a seleção fica só na tela */");
    m_marcacao->insertSql().add("/* a seleção fica só na tela */");
    m_marcacao->deleteSql().add("/* a seleção fica só na tela */");
    // Cached updates let the rows be edited in the query, and the three statements above consist
    // of an SQL comment alone, so a tick changes no table.
    Query->setCachedUpdates(true);
    Query->setUpdateObject(m_marcacao.get());
    DBGrid1->setReadOnly(false);
    DBGrid1->setRowSelect(false);
    grdColunSelecionado = DBGrid1->addColumn("", "", 28);
    grdColunSelecionado->setName("grdColunSelecionado");
    grdColunSelecionado->setType(ui::ColumnType::CheckBox);
    grdColunSelecionado->setCheckValues("1", "0");
    grdColunSelecionado->setImmediatePost(true);
    for (int i = 0; i < kColunasDados; ++i) {
        ui::GridColumn* c = DBGrid1->addColumn("", "", 100);
        c->setName(QString("grdColuna%1").arg(i + 1));
        c->setReadOnly(true);
        c->setEditable(false);
        grdColunas.push_back(c);
    }
    grdAtivo = DBGrid1->addColumn("", "", 0);
    grdAtivo->setName("grdAtivo");
    grdAtivo->setVisible(false);
    grdAtivo->setReadOnly(true);
    // Takes the place of the plain acceptance that montaGrade gave the double click, so that the
    // row can be ticked first.
    DBGrid1->onDblClick = [this](QObject* s) { DBGrid1DblClick(s); };
    DBGrid1->onCellStyle = [this](ui::DataGrid&, const ui::GridCell& cell, ui::CellStyle& style) {
        // The current cell is handled first and returns, so its white on blue wins over the red of
        // an inactive row.
        if (cell.current) {
            style.textColor = Qt::white;
            style.background = QColor(0, 0, 128);
            return;
        }
        style.textColor = Qt::black;
        if (!m_ativoVisivel || !Query->active()) return;
        if (const db::Field* f = Query->findField(parametrosPesquisa.nomeCampoAtivo)) {
            const db::Value v = Query->valueAt(cell.row, *f);
            // Only a flag of 0 turns the text red; with 1 or Null it stays black.
            if (!v.isNull() && v.asFloat() == 0) style.textColor = Qt::red;
        }
    };
    LimparParametros();
}

TF_PesquisaGlobal5Report::~TF_PesquisaGlobal5Report() {
    // m_marcacao belongs to this class and is destroyed before the query held by the base, so the
    // query must let go of it first.
    Query->setUpdateObject(nullptr);
}

void TF_PesquisaGlobal5Report::LimparParametros() {
    // No multiple selection, no active column, ResultField 1, DefaultField 2, DefaultOperator
    // 3, the word-search style, no statement.
    parametrosPesquisa = TParametrosPesquisa{};
}

std::vector<std::string> TF_PesquisaGlobal5Report::linhasBase() const {
    // As a subquery named T, the caller's statement keeps its own WHERE and ORDER BY inside the
    // parentheses, and conditions added outside can name its result columns.
    return {"SELECT T.*  FROM (", parametrosPesquisa.Sql, ") T ", pesquisa::kMarcadorWhere,
            pesquisa::kMarcadorOrderBy};
}

void TF_PesquisaGlobal5Report::ligaColunas(bool multipla) {
    // With multiple selection the grid columns follow the fields: field 0 goes to the check box,
    // so SEL must come first in the SELECT, and field 1 to grdColuna1. Otherwise everything moves
    // by one: the check box gets index -1 and is hidden, and field 0 goes to grdColuna1.
    const int deslocamento = multipla ? 0 : 1;
    std::vector<ui::GridColumn*> colunas{grdColunSelecionado};
    colunas.insert(colunas.end(), grdColunas.begin(), grdColunas.end());
    int visiveis = 0;
    for (int g = 0; g < static_cast<int>(colunas.size()); ++g) {
        ui::GridColumn* c = colunas[static_cast<size_t>(g)];
        const int f = g - deslocamento;
        if (f >= 0 && f < Query->fieldCount()) {
            const db::Field& campo = Query->field(f);
            c->setFieldName(QString::fromStdString(campo.fieldName()));
            if (g > 0) c->setCaption(QString::fromStdString(campo.displayLabel()));
            c->setVisible(true);
            if (g > 0) ++visiveis;
        } else {
            c->setFieldName("");
            c->setVisible(false);
        }
    }
    grdAtivo->setFieldName(QString::fromStdString(parametrosPesquisa.nomeCampoAtivo));
    grdAtivo->setVisible(false);

    // More than three columns: each as wide as its contents; otherwise spread over the grid.
    const QFontMetrics fm(DBGrid1->font());
    // A grid 700 wide with the check box at 28 leaves 700 - 28 - 24 = 648, so three visible
    // columns get 216 each; none gets less than 60.
    const int livre = DBGrid1->width() - (multipla ? grdColunSelecionado->width() : 0) - 24;
    for (ui::GridColumn* c : grdColunas) {
        if (!c->visible()) continue;
        if (visiveis > 3) {
            int w = fm.horizontalAdvance(c->caption());
            const db::Field* f = Query->findField(c->fieldName().toStdString());
            // Measures the caption and at most the first 200 rows, which bounds the time on long
            // results. A widest text of 120 gives 136, and the width stops at 400.
            for (int r = 0; f && r < Query->rowCount() && r < 200; ++r)
                w = std::max(w, fm.horizontalAdvance(QString::fromStdString(f->displayTextAt(r))));
            c->setWidth(std::min(w + 16, 400));
        } else if (visiveis > 0) {
            c->setWidth(std::max(60, livre / visiveis));
        }
    }
}

std::unique_ptr<std::vector<std::string>> TF_PesquisaGlobal5Report::Open() {
    // Stays null when the user cancels; OK over an empty result, or with no row ticked among
    // several, gives an empty list instead.
    std::unique_ptr<std::vector<std::string>> lista;
    try {
        TParametrosPesquisa& p = parametrosPesquisa;
        m_multipla = p.utilizaMultiplasSelecao;
        pnlMultiplasSelecao->setVisible(m_multipla);
        // When the caller names no flag column, the letters ATIVO anywhere in the statement, in
        // either case, switch the filter on with that name.
        if (p.nomeCampoAtivo.empty() && QString::fromStdString(p.Sql).toUpper().contains("ATIVO"))
            p.nomeCampoAtivo = "ATIVO";
        m_ativoVisivel = !p.nomeCampoAtivo.empty();
        // Must precede the first search, because Pesquisa writes the name into the statement as it
        // stands.
        if (m_ativoVisivel) verificaNomeColuna(p.nomeCampoAtivo);
        pnlAtivo->setVisible(m_ativoVisivel);

        preparaConsulta(linhasBase(), {});
        // The query has to be open before the next calls, since ligaColunas and preparaPainel take
        // their columns from its fields.
        Query->open();
        ligaColunas(m_multipla);
        QStringList semColunas{"SEL"};
        if (m_ativoVisivel) semColunas << QString::fromStdString(p.nomeCampoAtivo);
        preparaPainel(p.Style, static_cast<int>(p.DefaultField.asInteger()),
                      static_cast<int>(p.DefaultOperator.asInteger()), false, semColunas);
        {
            // While this is set chkAtivosClick does nothing, so presetting the boxes starts no
            // search. Active rows alone are the starting choice.
            m_carregando = true;
            chkAtivos->setChecked(true);
            chkInativos->setChecked(false);
            m_carregando = false;
        }

        const int resultado = ui::showModal(*this);
        if (resultado == ui::mrOk && Query->active())
            lista = std::make_unique<std::vector<std::string>>(selecionados());
    } catch (...) {
        m_carregando = false;
        Query->close();
        // Parameters serve one Open only, also after a failure, so the caller fills them again
        // before each call.
        LimparParametros();
        throw;
    }
    Query->close();
    LimparParametros();
    return lista;
}

std::vector<std::string> TF_PesquisaGlobal5Report::selecionados() {
    std::vector<std::string> valores;
    Query->checkBrowseMode();
    if (Query->isEmpty()) return valores;
    // ResultField counts from 1 without the check-box column, while field indexes count from 0. A
    // ResultField of 1 therefore means field 1 behind SEL with multiple selection, and field 0
    // without it.
    const int coluna =
        static_cast<int>(parametrosPesquisa.ResultField.asInteger()) - (m_multipla ? 0 : 1);
    // A single row is returned whether it is ticked or not, which lets Pesquisa accept a lone hit;
    // without multiple selection it is the current row that counts.
    if (!m_multipla || Query->recordCount() == 1) {
        valores.push_back(Query->field(coluna).asString());
        return valores;
    }
    const db::Field& sel = Query->fieldByName("SEL");
    const db::Bookmark atual = Query->bookmark();
    // The loop moves the current row, so the grid is detached meanwhile; both ways out attach it
    // again, since a grid left detached would stop following the query.
    Query->disableControls();
    try {
        for (Query->first(); !Query->eof(); Query->next())
            if (sel.asString() == "1") valores.push_back(Query->field(coluna).asString());
    } catch (...) {
        Query->enableControls();
        throw;
    }
    if (Query->bookmarkValid(atual)) Query->gotoBookmark(atual);
    Query->enableControls();
    return valores;
}

void TF_PesquisaGlobal5Report::Pesquisa(QObject*) {
    // With neither state ticked no row could qualify, so the rows of the last search stay and the
    // user is asked to choose.
    if (m_ativoVisivel && !chkAtivos->isChecked() && !chkInativos->isChecked()) {
        ui::messages().information("Informe uma das situações, \"Ativo\" ou \"Inativo\" !");
        return;
    }
    ui::WaitCursor espera;
    const bool comWhere = Tag == 1 && !ComboBox1->text().isEmpty();
    std::vector<std::string> extras;
    // Both boxes ticked means no condition, which also lets rows with a Null flag through. With
    // only "Ativos" ticked the line is "WHERE ATIVO = 1 " on its own, or " AND ATIVO = 1 " behind
    // the panel's condition.
    if (m_ativoVisivel && chkAtivos->isChecked() != chkInativos->isChecked()) {
        const std::string valor = chkAtivos->isChecked() ? " = 1 " : " = 0 ";
        extras.push_back((comWhere ? " AND " : "WHERE ") + parametrosPesquisa.nomeCampoAtivo +
                         valor);
    }
    db::SqlLines linhas;
    // Starting from the base lines instead of the query's current ones drops the previous
    // condition and any sort made by a title click.
    linhas.assign(linhasBase());
    if (comWhere) {
        reabreComPesquisa(linhas, extras);
    } else {
        for (const std::string& e : extras) linhas.add(e);
        Query->close();
        Query->sql().assign(linhas);
        Query->open();
    }
    if (Query->recordCount() == 1) {
        // Accepted as TF_PesquisaGlobal5 does; while the dialog is still being shown the
        // acceptance waits for the show to end.
        QTimer::singleShot(0, this, [this] {
            // Checked again when the timer fires, as the dialog may have been closed since.
            // Passing this as the context also cancels the call if the dialog is destroyed first.
            if (isVisible() && runningModal()) B_OK->click();
        });
    } else if (Query->recordCount() > 1) {
        Query->first();
    }
}

void TF_PesquisaGlobal5Report::FormShow(QObject* Sender) {
    TF_PesquisaGlobalBase::FormShow(Sender);
    // Replaces the unfiltered rows that Open read, so the list starts with the active ones when
    // there is a flag column, and a lone row is accepted at once.
    Pesquisa(Sender);
}

void TF_PesquisaGlobal5Report::chkAtivosClick(QObject* Sender) {
    if (m_carregando || !isVisible()) return;
    Pesquisa(Sender);
}

// Sets SEL in every row: 1 ticks, 0 unticks and a negative value inverts. Without a SEL field or
// rows it does nothing.
void TF_PesquisaGlobal5Report::marcaTodos(int valor) {
    if (!Query->active() || Query->isEmpty() || !Query->findField("SEL")) return;
    Query->checkBrowseMode();
    const db::Bookmark atual = Query->bookmark();
    Query->disableControls();
    try {
        db::Field& sel = Query->fieldByName("SEL");
        for (Query->first(); !Query->eof(); Query->next()) {
            const bool marcado = sel.asString() == "1";
            const bool novo = valor < 0 ? !marcado : valor == 1;
            // Rows already in the wanted state are skipped, but a Null flag is always written: it
            // reads as unticked, so it becomes "0" when unticking and "1" when inverting.
            if (novo == marcado && !sel.isNull()) continue;
            Query->edit();
            sel.setAsString(novo ? "1" : "0");
            Query->post();
        }
    } catch (...) {
        Query->enableControls();
        throw;
    }
    // Returns to the row that was current before the loop, if it can still be reached.
    if (Query->bookmarkValid(atual)) Query->gotoBookmark(atual);
    Query->enableControls();
}

void TF_PesquisaGlobal5Report::b_SelecionarTodosClick(QObject*) {
    marcaTodos(1);
}
void TF_PesquisaGlobal5Report::b_DesmarcarTodosClick(QObject*) {
    marcaTodos(0);
}
void TF_PesquisaGlobal5Report::b_InverterSelecaoClick(QObject*) {
    marcaTodos(-1);
}

void TF_PesquisaGlobal5Report::DBGrid1DblClick(QObject*) {
    // The double-clicked row joins those already ticked, so accepting returns all of them and not
    // this row alone.
    if (m_multipla && Query->active() && !Query->isEmpty()) {
        Query->edit();
        Query->fieldByName("SEL").setAsString("1");
        Query->post();
    }
    B_OK->click();
}

}  // namespace zempo
