/*
 * Lets the user build a condition row by row and rewrites a list query with it. Filtro loads the
 * query's columns and parameter names, shows the dialog and, on OK, hands over to aplica, which
 * turns each row of Q_Criterio into one SQL line with bound parameters. The grid controls, the
 * event handlers and aplica all work on Q_Criterio, so a pending edit has to be posted before the
 * rows are read. aplica relies on the parameter names Filtro has just collected, so it must not
 * run on its own. A refused criterion travels as a CriterioRecusado to the end of aplica, where
 * its message is shown.
 */
#include "forms/base/FiltroGlobal2.h"

#include <QStringList>

#include "data/Datamodule_Library.h"
#include "forms/base/ControlGrid.h"
#include "forms/base/CriterioFiltro.h"
#include "forms/base/Global_Form5.h"
#include "forms/base/PesquisaSql.h"
#include "platform/db/datasource.h"
#include "platform/db/format.h"
#include "platform/db/query.h"
#include "platform/db/tokenizer.h"
#include "platform/db/updatesql.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/widgets.h"

namespace zempo {

namespace {
const char* const kErroCriterio = "Erro no Critério de Seleção!";

// The criterion columns are blank-padded text, so values are trimmed before they are compared or
// bound; "E " must equal "E".
std::string trimText(const std::string& s) {
    return QString::fromStdString(s).trimmed().toStdString();
}

// A criterion that cannot be applied; its message has been shown (or is shown by the caller).
struct CriterioRecusado {
    std::string mensagem;
};

// The panel layout of one criterion row: left and width of each control.
constexpr int kAlturaPainel = 30;
// Titles and controls share these offsets, so a column is moved in one place. Each control ends 6
// pixels before the next: 4 + 120 = 124, then 130; 130 + 180 = 310, then 316.
constexpr int kConectorX = 4, kConectorL = 120;
constexpr int kCampoX = 130, kCampoL = 180;
constexpr int kOperadorX = 316, kOperadorL = 124;
constexpr int kValor1X = 446, kValorL = 136;
constexpr int kValor2X = 588;
}  // namespace

CriteriosFiltro CriaCriteriosFiltro(const std::string& nomeQuery) {
    CriteriosFiltro c;
    c.update = std::make_unique<db::UpdateSql>("Upd_Criterio");
    c.update->modifySql().add("/* inserido para permitir alterar */");
    c.update->insertSql().add("/* inserido para permitir inserir */");
    c.update->deleteSql().add("/* inserido para permitir excluir */");
    c.query = std::make_unique<db::Query>(nullptr, nomeQuery);
    setDatabaseName(*c.query, "Data_base");
    // The rpad calls fix the width of each text column, and "1 = 0" makes the query open with no
    // row.
    c.query->sql().add(
        "select rpad(' ',2) conector, rpad(' ',30) campo, rpad(' ',15) operador, "
        "rpad(' ',40) valor1, rpad(' ',40) valor2 from dual where 1 = 0");
    c.query->setCachedUpdates(true);
    // The query keeps a plain pointer to the update object. That object is on the heap, so
    // returning the struct moves only its owner and the pointer stays good.
    c.query->setUpdateObject(c.update.get());
    return c;
}

// Builds the dialog from the data side outwards: the query, then its data source, then the
// controls bound to it. Opening the query is left to onCreate.
TF_FiltroGlobal2::TF_FiltroGlobal2(QWidget* parent, const QString& name) : ui::Form(parent, name) {
    setCaption("Filtro");
    setBorderStyle(ui::BorderStyle::Single);
    setBorderIcons(true, false, false);
    setPosition(ui::FormPosition::ScreenCenter);
    resize(760, 370);

    const ToolBarFrame frame = buildToolBarFrame(*this, false);
    ToolBar1 = frame.bar;
    B_OK = ToolBar1->addButton("B_OK", "&OK");
    B_OK->setHint("Aplica os critérios");
    B_Cancela = ToolBar1->addButton("B_Cancela", "&Cancela");
    B_Cancela->setHint("Fecha sem filtrar");
    B_OK->onClick = [this](QObject* s) { B_OKClick(s); };
    B_Cancela->onClick = [this](QObject* s) { B_CancelaClick(s); };
    setCancelControl(B_Cancela);

    // ---- the in-memory criterion rows
    m_criterios = CriaCriteriosFiltro("Q_Criterio");
    // m_criterios, m_dsCriterio and m_teste own the objects; the public members are plain pointers
    // to them and must not be deleted.
    Upd_Criterio = m_criterios.update.get();
    Q_Criterio = m_criterios.query.get();
    Q_Criterio->onNewRecord = [this](db::Query&) { Q_CriterioNewRecord(); };
    m_dsCriterio = std::make_unique<db::DataSource>(Q_Criterio, "DS_Criterio");
    DS_Criterio = m_dsCriterio.get();
    m_teste = std::make_unique<db::Query>(nullptr, "QryTeste");
    QryTeste = m_teste.get();
    setDatabaseName(*QryTeste, "Data_Base");

    // ---- titles, the control grid and its navigator
    Panel_Titulos = new ui::Panel(this, "Panel_Titulos");
    Panel_Titulos->setBevelOuter(ui::BevelStyle::None);
    Panel_Titulos->setGeometry(10, 46, 740, 20);
    const struct {
        const char* texto;
        int x;
    } titulos[] = {{"Critério de Seleção", kConectorX},
                   {"Campo", kCampoX},
                   {"Operador", kOperadorX},
                   {"Valor", kValor1X}};
    for (const auto& t : titulos) {
        auto* l = new ui::Label(Panel_Titulos, {}, QString::fromUtf8(t.texto));
        l->setBold(true);
        l->move(t.x, 2);
    }

    DBCtrlGrid1 = new ControlGrid(this, "DBCtrlGrid1");
    DBCtrlGrid1->setRowCount(8);
    DBCtrlGrid1->setPanelHeight(kAlturaPainel);
    // Eight rows of 30 plus 4 give a height of 244, so the grid ends at 310 and the navigator
    // starts at 316.
    DBCtrlGrid1->setGeometry(8, 66, 744, 8 * kAlturaPainel + 4);
    QWidget* painel = DBCtrlGrid1->panel();
    auto combo = [&](const char* nome, int x, int largura) {
        auto* c = new ui::DBComboBox(painel, nome);
        c->setStyle(ui::ComboStyle::DropDownList);
        c->setDataSource(DS_Criterio);
        c->setGeometry(x, 4, largura, 22);
        return c;
    };
    DBComboBox3 = combo("DBComboBox3", kConectorX, kConectorL);
    DBComboBox3->setDataField("CONECTOR");
    // aplica compares with "OU" and treats other text as "E", so a new connector needs a case
    // there too.
    DBComboBox3->setItems({"E", "OU"});
    DBComboBox1 = combo("DBComboBox1", kCampoX, kCampoL);
    DBComboBox1->setDataField("CAMPO");
    DBComboBox2 = combo("DBComboBox2", kOperadorX, kOperadorL);
    DBComboBox2->setDataField("OPERADOR");
    DBComboBox2->setSorted(true);
    // These texts are stored in the row and compared literally in aplica. An operator added here
    // without a branch there is refused with the criterion error.
    DBComboBox2->setItems({"CONTENDO", "DENTRO", "DIFERENTE", "ENTRE", "FINALIZADO", "IGUAL",
                           "INICIADO", "MAIOR", "MAIOR IGUAL", "MENOR", "MENOR IGUAL", "NULO"});
    auto edit = [&](const char* nome, const char* campo, int x) {
        auto* e = new ui::DBEdit(painel, nome);
        e->setDataSource(DS_Criterio);
        e->setDataField(campo);
        e->setGeometry(x, 4, kValorL, 22);
        return e;
    };
    DBEdit1 = edit("DBEdit1", "VALOR1", kValor1X);
    DBEdit2 = edit("DBEdit2", "VALOR2", kValor2X);

    DBNavigator1 = new ui::Panel(this, "DBNavigator1");
    DBNavigator1->setBevelOuter(ui::BevelStyle::None);
    DBNavigator1->setGeometry(8, 66 + 8 * kAlturaPainel + 10, 200, 28);
    nbInsert = new ui::ToolButton(DBNavigator1, "nbInsert", "+");
    nbInsert->setHint("Inclui um critério");
    nbInsert->setGeometry(0, 0, 40, 26);
    nbDelete = new ui::ToolButton(DBNavigator1, "nbDelete", "−");
    nbDelete->setHint("Exclui o critério");
    nbDelete->setGeometry(44, 0, 40, 26);
    nbInsert->onClick = [this](QObject*) {
        if (Q_Criterio->active()) Q_Criterio->append();
        DBComboBox1->setFocusIfCan();
    };
    nbDelete->onClick = [this](QObject*) {
        if (Q_Criterio->active() && !Q_Criterio->isEmpty()) Q_Criterio->deleteRecord();
    };

    DBCtrlGrid1->setDataSource(DS_Criterio);
    // Keeps the two value boxes in step with the current row, for example when the user moves from
    // an ENTRE row to a NULO row.
    m_ajuste = DS_Criterio->subscribe([this](db::DataEvent e, db::Field*) {
        if (e != db::DataEvent::UpdateRecord) ajustaValores();
    });

    onCreate = [this](QObject*) {
        Q_Criterio->open();
        Q_Criterio->fieldByName("OPERADOR").onChange = [this](db::Field&) { OperadorChange(); };
        ajustaValores();
    };
}

TF_FiltroGlobal2::~TF_FiltroGlobal2() {
    // The subscription goes first, so that detaching the controls below cannot call ajustaValores
    // on a half-closed form.
    m_ajuste.reset();
    DBCtrlGrid1->setDataSource(nullptr);
    // Child widgets are deleted by the base destructor, after the members of this class. Without
    // this loop the controls would still point to a data source that m_dsCriterio has already
    // destroyed.
    for (ui::DataBinding* b : std::initializer_list<ui::DataBinding*>{
             DBComboBox3, DBComboBox1, DBComboBox2, DBEdit1, DBEdit2})
        b->setDataSource(nullptr);
}

// Gives a new row its defaults. CAMPO is filled only when blank, and CampoDefault is itself empty
// until Filtro has run.
void TF_FiltroGlobal2::Q_CriterioNewRecord() {
    Q_Criterio->fieldByName("CONECTOR").setAsString("E");
    Q_Criterio->fieldByName("OPERADOR").setAsString("IGUAL");
    if (trimText(Q_Criterio->fieldByName("CAMPO").asString()).empty())
        Q_Criterio->fieldByName("CAMPO").setAsString(CampoDefault);
}

// Drops values the new operator does not use, so they cannot linger unseen in the row. Going from
// ENTRE to IGUAL clears only VALOR2; going to NULO clears both.
void TF_FiltroGlobal2::OperadorChange() {
    const std::string op = trimText(Q_Criterio->fieldByName("OPERADOR").asString());
    if (op == "NULO") Q_Criterio->fieldByName("VALOR1").clear();
    if (op != "ENTRE") Q_Criterio->fieldByName("VALOR2").clear();
    ajustaValores();
}

// Without a current row the operator counts as empty, which leaves the first box enabled and the
// second disabled.
void TF_FiltroGlobal2::ajustaValores() {
    std::string op;
    if (Q_Criterio->active() && !Q_Criterio->isEmpty())
        op = trimText(Q_Criterio->fieldByName("OPERADOR").asString());
    DBEdit1->setEnabled(op != "NULO");
    DBEdit2->setEnabled(op == "ENTRE");
}

void TF_FiltroGlobal2::B_OKClick(QObject*) {
    // Leaving the focused control comes before checkBrowseMode, so that text still being typed
    // reaches the row before the row is posted.
    clearActiveControl();
    if (Q_Criterio->active()) Q_Criterio->checkBrowseMode();
    setModalResult(ui::mrOk);
}

// Discards only the row being edited. Rows posted earlier stay in Q_Criterio and are there at the
// next use.
void TF_FiltroGlobal2::B_CancelaClick(QObject*) {
    if (Q_Criterio->active() && Q_Criterio->isEditing()) Q_Criterio->cancel();
    setModalResult(ui::mrCancel);
}

// The column list and parameter names are taken afresh at each call, because the same dialog can
// serve different queries.
void TF_FiltroGlobal2::Filtro(db::Query& MTable) {
    QStringList colunas;
    for (const std::string& n : MTable.fieldNames()) colunas << QString::fromStdString(n);
    DBComboBox1->setItems(colunas);
    CampoDefault = colunas.isEmpty() ? std::string() : colunas.first().toStdString();
    ParametersValues.clear();
    m_nomesParametros.clear();
    for (const db::Param& p : MTable.params()) {
        ParametersValues.push_back(p.value());
        m_nomesParametros.push_back(p.name());
    }

    if (!Q_Criterio->active()) Q_Criterio->open();
    Q_Criterio->first();
    // Reset before the dialog opens, so a cancelled dialog does not report the result of an
    // earlier call.
    OK = false;
    if (ui::showModal(*this) != ui::mrOk) return;
    OK = aplica(MTable);
}

// Works on copies of the SQL lines until the test query has opened; MTable is not closed or
// changed before that point.
bool TF_FiltroGlobal2::aplica(db::Query& MTable) {
    // A copy, because MTable's SQL is replaced later; the same values serve the test, the new
    // statement and the way back.
    const db::Params mantidos = MTable.params();
    std::vector<std::string> colunas = MTable.fieldNames();

    db::SqlLines linhas = MTable.sql();
    const int w = linhas.lastIndexContaining(pesquisa::kMarcadorWhere);
    const int o = linhas.lastIndexContaining(pesquisa::kMarcadorOrderBy);
    std::vector<std::string> ordem;
    if (o > 0) {
        for (int i = o; i < linhas.count(); ++i) ordem.push_back(linhas[i]);
        linhas.removeFrom(o);
    }
    // Checked against the shortened list: a WHERE marker that stood after the ORDER BY marker is
    // already gone and must not be cut again.
    if (w > 0 && w < linhas.count()) linhas.removeFrom(w);

    std::vector<ParametroFiltro> parametros;
    int proximo = 1;
    // Stores a value under an unused name and returns its placeholder. The counter never goes
    // back, so names do not repeat within a run. If the query still has FILTRO_1 from an earlier
    // filter, the first new one is FILTRO_2, and the kept value is not mixed up with the new one.
    auto novoParametro = [&](db::Value valor, db::DataType tipo) {
        std::string nome;
        bool ocupado = true;
        while (ocupado) {
            nome = "FILTRO_" + std::to_string(proximo++);
            ocupado = false;
            for (const std::string& n : m_nomesParametros)
                ocupado = ocupado || db::iequals(n, nome);
        }
        parametros.push_back({nome, std::move(valor), tipo});
        return ":" + nome;
    };

    try {
        if (Q_Criterio->active()) Q_Criterio->checkBrowseMode();
        const int linhasCriterio = Q_Criterio->active() ? Q_Criterio->rowCount() : 0;
        const db::Field& fConector = Q_Criterio->fieldByName("CONECTOR");
        const db::Field& fCampo = Q_Criterio->fieldByName("CAMPO");
        const db::Field& fOperador = Q_Criterio->fieldByName("OPERADOR");
        const db::Field& fValor1 = Q_Criterio->fieldByName("VALOR1");
        const db::Field& fValor2 = Q_Criterio->fieldByName("VALOR2");
        for (int r = 0; r < linhasCriterio; ++r) {
            const std::string conector = trimText(Q_Criterio->valueAt(r, fConector).asString());
            const std::string campo = trimText(Q_Criterio->valueAt(r, fCampo).asString());
            const std::string operador =
                db::toUpperAscii(trimText(Q_Criterio->valueAt(r, fOperador).asString()));
            const std::string valor1 = trimText(Q_Criterio->valueAt(r, fValor1).asString());
            const std::string valor2 = trimText(Q_Criterio->valueAt(r, fValor2).asString());

            const db::Field* coluna = nullptr;
            for (const std::string& c : colunas)
                if (c == campo) coluna = MTable.findField(c);
            // A blank or unknown column stops here. The match is exact, including case, and
            // matters because the column name becomes part of the SQL text while the values are
            // bound.
            if (!coluna) throw CriterioRecusado{kErroCriterio};
            const db::DataType tipo = coluna->dataType();
            // A value bound with the column's type.
            auto valor = [&](const std::string& texto) -> std::string {
                if (db::isDateType(tipo)) {
                    double dias = 0;
                    if (!leDataDMA(texto, dias))
                        throw CriterioRecusado{"Data Inválida!\n\rFormato válido : DD/MM/AAAA"};
                    return novoParametro(db::Value::date(dias), db::DataType::Date);
                }
                if (db::isNumericType(tipo)) {
                    // An empty number is not refused: it binds an empty Value typed as Float,
                    // without going through the conversion.
                    if (texto.empty()) return novoParametro(db::Value(), db::DataType::Float);
                    double v = 0;
                    if (!db::tryStrToFloat(texto, v)) throw CriterioRecusado{kErroCriterio};
                    return novoParametro(db::Value(v), db::DataType::Float);
                }
                return novoParametro(db::Value(texto), db::DataType::String);
            };
            // Patterns are bound as text whatever the column's type, since "12%" could not be
            // converted to a number or a date.
            auto padrao = [&](const std::string& texto) {
                return novoParametro(db::Value(texto), db::DataType::String);
            };

            std::string predicado;
            // Each branch yields only what follows the column name. IGUAL with 10 on a numeric
            // column gives "= :FILTRO_1", with 10 bound as Float. ENTRE makes two parameters, each
            // placeholder tied to its own value.
            if (operador == "IGUAL")
                predicado = "= " + valor(valor1);
            else if (operador == "DIFERENTE")
                predicado = "<> " + valor(valor1);
            else if (operador == "MAIOR")
                predicado = "> " + valor(valor1);
            else if (operador == "MAIOR IGUAL")
                predicado = ">= " + valor(valor1);
            else if (operador == "MENOR")
                predicado = "< " + valor(valor1);
            else if (operador == "MENOR IGUAL")
                predicado = "<= " + valor(valor1);
            else if (operador == "INICIADO")
                predicado = "LIKE " + padrao(valor1 + "%");
            else if (operador == "CONTENDO")
                predicado = "LIKE " + padrao("%" + valor1 + "%");
            else if (operador == "FINALIZADO")
                predicado = "LIKE " + padrao("%" + valor1);
            else if (operador == "ENTRE")
                predicado = "BETWEEN " + valor(valor1) + " AND " + valor(valor2);
            else if (operador == "NULO")
                predicado = "IS NULL";
            else if (operador == "DENTRO") {
                // The first value is a comma-separated list; each element its own parameter.
                QStringList elementos;
                // "10, 20" becomes "IN (:FILTRO_1, :FILTRO_2)". An empty text still splits into
                // one empty element, so the brackets are never left empty.
                for (QString e : QString::fromStdString(valor1).split(',')) {
                    e = e.trimmed();
                    // Quotes around an element are optional and removed, because the value is
                    // bound and not written into the SQL: 'D''B' is bound as D'B.
                    if (e.size() >= 2 && e.startsWith('\'') && e.endsWith('\''))
                        e = e.mid(1, e.size() - 2).replace("''", "'");
                    elementos << QString::fromStdString(valor(e.toStdString()));
                }
                predicado = "IN (" + elementos.join(", ").toStdString() + ")";
            } else {
                throw CriterioRecusado{kErroCriterio};
            }

            // The marker is written again with the condition, so the next use can find and replace
            // it. With no rows neither line is added and the list is unfiltered.
            if (r == 0) {
                linhas.add(pesquisa::kMarcadorWhere);
                linhas.add("WHERE ");
            }
            // The first row's connector is ignored, as nothing precedes it. Rows are joined
            // without brackets, so SQL's own precedence applies: AND binds before OR.
            const std::string ligacao = r == 0 ? "" : conector == "OU" ? "OR " : "AND ";
            linhas.add(ligacao + pesquisa::nomeEntreAspas(campo) + " " + predicado);
        }

        // Tried first: the rebuilt statement must open.
        db::SqlLines teste = linhas;
        // With rows there is already a WHERE to extend; without rows the test has to start one.
        teste.add(linhasCriterio > 0 ? "AND 1 = 0" : "WHERE 1 = 0");
        // Used for both the test query and MTable, so both run with the same values. The kept
        // values go in first, then the new parameters by name.
        auto liga = [&](db::Query& q) {
            q.params().assignValues(mantidos);
            for (const ParametroFiltro& p : parametros) {
                db::Param& alvo = q.paramByName(p.nome);
                alvo.setValue(p.valor);
                alvo.setDataType(p.tipo);
            }
        };
        try {
            QryTeste->close();
            QryTeste->sql().assign(teste);
            liga(*QryTeste);
            QryTeste->open();
            QryTeste->close();
        } catch (const std::exception&) {
            QryTeste->close();
            // The database's own error is replaced by the general criterion message; MTable still
            // shows its old rows.
            throw CriterioRecusado{kErroCriterio};
        }

        // The ordering returns only after the test, so the test covers the condition without it.
        for (const std::string& l : ordem) linhas.add(l);
        const db::SqlLines anterior = MTable.sql();
        MTable.close();
        MTable.sql().assign(linhas);
        liga(MTable);
        try {
            MTable.open();
        } catch (const std::exception&) {
            // The list goes back to what it showed.
            MTable.close();
            // Restores text and values before reopening. If this open fails too, its exception is
            // not a CriterioRecusado and passes on to the caller of Filtro.
            MTable.sql().assign(anterior);
            MTable.params().assignValues(mantidos);
            MTable.open();
            throw CriterioRecusado{kErroCriterio};
        }
        return true;
    } catch (const CriterioRecusado& e) {
        ui::messages().error(QString::fromStdString(e.mensagem));
        return false;
    }
}

}  // namespace zempo
