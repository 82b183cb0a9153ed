/*
 * Turns the text of a criterion memo and a list of sort columns into a SELECT that has been tried
 * on the database. The dialog's handlers only edit the memo or move columns between the two sort
 * lists; constroi does the conversion, the joining and the trial. Filtro comes first, because it
 * sets MTable, the source of column types and parameters, and it reaches constroi either directly
 * or through B_OKClick. The caller sets SQL_MAINTABLE, and CONDICAO_EXTRA if wanted, before Filtro
 * and reads ParametersValues after it.
 */
#include "forms/base/FiltroGlobal.h"

#include <charconv>

#include "data/Datamodule_Library.h"
#include "forms/base/Global_Form5.h"
#include "forms/base/InputQuery.h"
#include "forms/base/PesquisaSql.h"
#include "platform/db/datetime.h"
#include "platform/db/format.h"
#include "platform/db/query.h"
#include "platform/db/tokenizer.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal.h"
#include "platform/ui/pages.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/widgets.h"

namespace zempo {

namespace {
// Start of both error boxes of constroi; the reason is appended straight after the last \r.
const char* const kErroFiltro =
    "Erro no filtro!\rVerifique se o CRITÉRIO DE SELEÇÃO não possui erros.\r";

std::string trim(const std::string& s) {
    return QString::fromStdString(s).trimmed().toStdString();
}

// The blank is part of the suffix, so a column named CODDESC is not taken for a descending one.
// Any letter case of "desc" counts.
bool terminaComDesc(const QString& item) {
    return item.endsWith(" desc", Qt::CaseInsensitive);
}
// Cuts the five characters of " desc": "NOME desc" has 9, so the left 4 remain, "NOME". An item
// without the suffix comes back unchanged.
QString semDesc(const QString& item) {
    return terminaComDesc(item) ? item.left(item.size() - 5) : item;
}

// The failure of a build after its message: the dialog stays open, a hidden build reaches
// the caller.
struct FalhaFiltro : std::runtime_error {
    using std::runtime_error::runtime_error;
};
}  // namespace

// The items a b, c"d and e become "a b","c""d",e. An empty item is written as "" so that
// ListaDeVirgulas can still see it, even at the end of the text.
QString TextoComVirgulas(const QStringList& itens) {
    QStringList partes;
    for (const QString& i : itens) {
        if (i.contains(' ') || i.contains(',') || i.contains('"') || i.isEmpty()) {
            QString q = i;
            q.replace("\"", "\"\"");
            partes << "\"" + q + "\"";
        } else {
            partes << i;
        }
    }
    return partes.join(',');
}

// Reads one item per round and then steps over its comma. Between two commas an empty item is
// kept, but a comma at the very end adds none: a,,b gives three items and a, gives one. Blanks are
// trimmed around unquoted items and kept inside quotes.
QStringList ListaDeVirgulas(const QString& texto) {
    QStringList itens;
    int i = 0;
    const int n = int(texto.size());
    while (i < n) {
        while (i < n && texto[i] == ' ') ++i;
        if (i >= n) break;
        QString item;
        if (texto[i] == '"') {
            ++i;
            while (i < n) {
                if (texto[i] == '"') {
                    // A doubled quote stands for one quote in the item; a single one ends it.
                    // Whatever follows the closing quote up to the next comma is dropped, and an
                    // item whose quote is never closed runs to the end of the text.
                    if (i + 1 < n && texto[i + 1] == '"') {
                        item += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                item += texto[i++];
            }
            while (i < n && texto[i] != ',') ++i;
        } else {
            while (i < n && texto[i] != ',') item += texto[i++];
            item = item.trimmed();
        }
        if (i < n && texto[i] == ',') ++i;
        itens << item;
    }
    return itens;
}

TF_FiltroGlobal::TF_FiltroGlobal(QWidget* parent, const QString& name) : ui::Form(parent, name) {
    setCaption("Filtro");
    setBorderStyle(ui::BorderStyle::Single);
    setBorderIcons(true, false, false);
    setPosition(ui::FormPosition::ScreenCenter);
    resize(640, 450);

    const ToolBarFrame frame = buildToolBarFrame(*this, false);
    ToolBar1 = frame.bar;
    B_OK = ToolBar1->addButton("B_OK", "&OK");
    B_OK->setHint("Aplica o filtro");
    B_Cancela = ToolBar1->addButton("B_Cancela", "&Cancela");
    B_Cancela->setHint("Fecha sem filtrar");
    B_OK->onClick = [this](QObject* s) { B_OKClick(s); };
    B_Cancela->onClick = [this](QObject* s) { B_CancelaClick(s); };
    setCancelControl(B_Cancela);

    PageControl1 = new ui::PageControl(this, "PageControl1");
    PageControl1->setAlign(ui::Align::Client);
    TabCriterio = new ui::TabSheet(PageControl1, "TabCriterio", "Critério de Seleção");
    TabClassificacao = new ui::TabSheet(PageControl1, "TabClassificacao", "Classificação");

    // ---- condition
    (new ui::Label(TabCriterio, "Label1", "Campos disponíveis"))->move(8, 8);
    ListFieldWhere = new ui::ListBox(TabCriterio, "ListFieldWhere");
    ListFieldWhere->setGeometry(8, 26, 180, 356);
    (new ui::Label(TabCriterio, "Label2", "Critério"))->move(196, 8);
    MemoWhere = new ui::Memo(TabCriterio, "MemoWhere");
    MemoWhere->setGeometry(196, 26, 426, 140);
    B_Limpar = new ui::Button(TabCriterio, "B_Limpar", "&Limpar");
    B_Limpar->setGeometry(196, 172, 90, 26);
    B_Restaurar = new ui::Button(TabCriterio, "B_Restaurar", "&Restaurar");
    B_Restaurar->setGeometry(292, 172, 90, 26);
    B_Limpar->onClick = [this](QObject*) { MemoWhere->setText({}); };
    // StrWhere is read at the click, not now; Filtro stores the memo's text there each time the
    // dialog is opened.
    B_Restaurar->onClick = [this](QObject*) {
        MemoWhere->setText(QString::fromStdString(StrWhere));
    };

    GroupOperadores = new ui::GroupBox(TabCriterio, "GroupOperadores", "Operadores");
    GroupOperadores->setGeometry(196, 206, 426, 176);
    // One row per operator button. alvo is the address of the member that receives the button, so
    // the loop below has to run before the onClick assignments that use those members.
    struct Botao {
        ui::Button** alvo;
        const char* nome;
        const char* legenda;
        const char* dica;
    };
    const Botao botoes[] = {
        {&B_Igual, "B_Igual", "=", "Igual"},
        {&B_AbreParenteses, "B_AbreParenteses", "(", "Abre Parênteses"},
        {&B_FechaParenteses, "B_FechaParenteses", ")", "Fecha Parênteses"},
        {&B_Diferente, "B_Diferente", "<>", "Diferente"},
        {&B_IniciadoPor, "B_IniciadoPor", "Iniciado por", ""},
        {&B_Ou, "B_Ou", "OU", ""},
        {&B_E, "B_E", "E", ""},
        {&B_FinalizadoPor, "B_FinalizadoPor", "Finalizado por", ""},
        {&B_Contendo, "B_Contendo", "Contendo", ""},
        {&B_Periodo, "B_Periodo", "Período", ""},
        {&B_MenorIgual, "B_MenorIgual", "<=", "Menor ou Igual"},
        {&B_Menor, "B_Menor", "<", "Menor"},
        {&B_MaiorIgual, "B_MaiorIgual", ">=", "Maior ou Igual"},
        {&B_Maior, "B_Maior", ">", "Maior"},
    };
    int n = 0;
    for (const Botao& b : botoes) {
        // Qt reads a single & in a button's caption as a shortcut mark, hence the doubling.
        auto* botao = new ui::Button(GroupOperadores, b.nome,
                                     QString::fromUtf8(b.legenda).replace("&", "&&"));
        // Four buttons to a row: B_Ou is number 5, so column 1 and row 1, at x = 10 + 102 = 112
        // and y = 22 + 37 = 59. The last one, number 13, lands in row 3 and ends at y = 163,
        // inside the group's height of 176.
        botao->setGeometry(10 + (n % 4) * 102, 22 + (n / 4) * 37, 98, 30);
        if (*b.dica) botao->setHint(QString::fromUtf8(b.dica));
        // Without this a click would move the keyboard focus from the memo to the button, and the
        // user could not go on typing.
        botao->setFocusPolicy(Qt::NoFocus);
        *b.alvo = botao;
        ++n;
    }
    B_AbreParenteses->onClick = [this](QObject*) { acrescenta(" ( "); };
    B_FechaParenteses->onClick = [this](QObject*) { acrescenta(" ) "); };
    B_E->onClick = [this](QObject*) { acrescenta(" AND "); };
    B_Ou->onClick = [this](QObject*) { acrescenta(" OR "); };
    B_Igual->onClick = [this](QObject*) { comparacao("Valor igual a", "="); };
    B_Diferente->onClick = [this](QObject*) { comparacao("Diferente de", "<>"); };
    B_Menor->onClick = [this](QObject*) { comparacao("Menor que", "<"); };
    B_Maior->onClick = [this](QObject*) { comparacao("Maior que", ">"); };
    B_MenorIgual->onClick = [this](QObject*) { comparacao("Menor ou igual a", "<="); };
    B_MaiorIgual->onClick = [this](QObject*) { comparacao("Maior ou igual a", ">="); };
    // The two flags ask for a % before and after the value: "Iniciado por" has it only after,
    // "Contendo" on both sides, "Finalizado por" only before.
    B_IniciadoPor->onClick = [this](QObject*) { semelhanca("Iniciado por", false, true); };
    B_Contendo->onClick = [this](QObject*) { semelhanca("Contendo", true, true); };
    B_FinalizadoPor->onClick = [this](QObject*) { semelhanca("Finalizado por", true, false); };
    B_Periodo->onClick = [this](QObject*) { periodo(); };

    // ---- sorting
    (new ui::Label(TabClassificacao, "Label3", "Campos disponíveis"))->move(8, 8);
    ListFieldOrder = new ui::ListBox(TabClassificacao, "ListFieldOrder");
    ListFieldOrder->setGeometry(8, 26, 230, 356);
    B_Adiciona = new ui::Button(TabClassificacao, "B_Adiciona", "&Adiciona >>");
    B_Adiciona->setGeometry(250, 110, 120, 28);
    B_Remove = new ui::Button(TabClassificacao, "B_Remove", "<< &Remove");
    B_Remove->setGeometry(250, 146, 120, 28);
    ckDesc = new ui::CheckBox(TabClassificacao, "ckDesc", "Decrescente");
    ckDesc->setGeometry(254, 184, 116, 22);
    (new ui::Label(TabClassificacao, "Label4", "Classificar por"))->move(382, 8);
    ListFieldOrderSelect = new ui::ListBox(TabClassificacao, "ListFieldOrderSelect");
    ListFieldOrderSelect->setGeometry(382, 26, 240, 356);
    B_Adiciona->onClick = [this](QObject* s) { B_AdicionaClick(s); };
    B_Remove->onClick = [this](QObject* s) { B_RemoveClick(s); };
    ListFieldOrder->onDblClick = [this](QObject* s) { B_AdicionaClick(s); };
    ListFieldOrderSelect->onDblClick = [this](QObject* s) { B_RemoveClick(s); };

    // m_query1 owns the query; the public Query1 is a plain pointer to it, valid as long as the
    // form lives.
    m_query1 = std::make_unique<db::Query>(nullptr, "Query1");
    Query1 = m_query1.get();
    setDatabaseName(*Query1, "Data_Base");
}

// Defined here because the header only declares db::Query, and the unique_ptr needs the complete
// type to delete it.
TF_FiltroGlobal::~TF_FiltroGlobal() = default;

// Adds at the end of the memo, wherever the cursor stands. Callers pass text with a leading blank
// so that it does not run into what is already there.
void TF_FiltroGlobal::acrescenta(const std::string& texto) {
    MemoWhere->setText(MemoWhere->text() + QString::fromStdString(texto));
}

QString TF_FiltroGlobal::colunaEscolhida() const {
    const int i = ListFieldWhere->itemIndex();
    return i >= 0 ? ListFieldWhere->item(i)->text() : QString();
}

// Chooses the form of the literal by the type of the column's field in MTable; with no MTable or
// no such field the value is treated as text. saida is written only when the result is true.
bool TF_FiltroGlobal::literal(const QString& coluna, const QString& valor, std::string& saida) {
    const db::Field* f = MTable ? MTable->findField(coluna.toStdString()) : nullptr;
    const db::DataType tipo = f ? f->dataType() : db::DataType::String;
    if (db::isDateType(tipo)) {
        double dias = 0;
        if (!leDataDMA(valor.toStdString(), dias)) {
            ui::messages().error("Data Inválida!\n\rEstilo válido : DD/MM/AAAA");
            return false;
        }
        saida = "TO_DATE('" + db::formatDateTime("dd/mm/yyyy", dias) + "', 'DD-MM-YYYY')";
        return true;
    }
    if (db::isNumericType(tipo)) {
        // Read with the module's decimal separator, written for SQL with a point.
        const std::string texto = valor.trimmed().toStdString();
        double v = 0;
        bool ok = db::tryStrToFloat(texto, v);
        if (!ok) {
            // Second try, with a point as decimal separator whatever the module's own is. The
            // pointer check demands that the whole text is used up: "12abc" would stop after 12
            // and is refused.
            auto r = std::from_chars(texto.data(), texto.data() + texto.size(), v);
            ok = !texto.empty() && r.ec == std::errc() && r.ptr == texto.data() + texto.size();
        }
        if (!ok) {
            ui::messages().error("Número inválido!");
            return false;
        }
        saida = db::formatNumberCanonical(v);
        return true;
    }
    saida = literalTexto(valor.toStdString());
    return true;
}

// Nothing is added to the memo when no column is chosen, the input is cancelled or empty, or the
// value does not fit the column. Choosing PRECO and typing 10 under "Menor que" adds the column's
// name, < and 10.
void TF_FiltroGlobal::comparacao(const QString& titulo, const std::string& operador) {
    const QString coluna = colunaEscolhida();
    if (coluna.isEmpty()) {
        ui::messages().error("Selecione um campo disponível!");
        return;
    }
    QString valor;
    if (!InputQuery(titulo, coluna, valor) || valor.isEmpty()) return;
    std::string lit;
    if (!literal(coluna, valor, lit)) return;
    acrescenta(" " + pesquisa::nomeEntreAspas(coluna.toStdString()) + " " + operador + " " + lit);
}

// Unlike comparacao this does not look at the column's type: the value goes in as text. With both
// flags set, abc becomes the pattern %abc%.
void TF_FiltroGlobal::semelhanca(const QString& titulo, bool inicio, bool fim) {
    const QString coluna = colunaEscolhida();
    if (coluna.isEmpty()) {
        ui::messages().error("Nenhum campo foi selecionado !");
        return;
    }
    QString valor;
    if (!InputQuery(titulo, coluna, valor) || valor.isEmpty()) return;
    const QString padrao = (inicio ? "%" : "") + valor + (fim ? "%" : "");
    acrescenta(" " + pesquisa::nomeEntreAspas(coluna.toStdString()) + " like " +
               literalTexto(padrao.toStdString()));
}

void TF_FiltroGlobal::periodo() {
    const QString coluna = colunaEscolhida();
    if (coluna.isEmpty()) {
        ui::messages().error("Selecione um campo disponível!");
        return;
    }
    QString inicial, final_;
    if (!InputQuery("Valor Inicial", coluna, inicial) || inicial.isEmpty()) return;
    if (!InputQuery("Valor Final", coluna, final_) || final_.isEmpty()) return;
    std::string a, b;
    // Both values are converted before the memo is touched, so a refused second value leaves no
    // half-written BETWEEN behind.
    if (!literal(coluna, inicial, a) || !literal(coluna, final_, b)) return;
    acrescenta(" " + pesquisa::nomeEntreAspas(coluna.toStdString()) + " BETWEEN " + a + " AND " +
               b);
}

void TF_FiltroGlobal::B_AdicionaClick(QObject*) {
    const int i = ListFieldOrder->itemIndex();
    if (i < 0) return;
    const QString coluna = ListFieldOrder->item(i)->text();
    // takeItem hands the item over to the caller, so the unique_ptr deletes it. The text has to be
    // read before, because afterwards row i is the next item.
    const std::unique_ptr<QListWidgetItem> tirado(ListFieldOrder->takeItem(i));
    ListFieldOrderSelect->addItem(ckDesc->isChecked() ? coluna + " desc" : coluna);
}

void TF_FiltroGlobal::B_RemoveClick(QObject*) {
    const int i = ListFieldOrderSelect->itemIndex();
    if (i < 0) return;
    const QString coluna = semDesc(ListFieldOrderSelect->item(i)->text());
    const std::unique_ptr<QListWidgetItem> tirado(ListFieldOrderSelect->takeItem(i));
    // Back to its place among the available columns.
    const QStringList todas = ListFieldWhere->items();
    // ListFieldWhere keeps all columns in their original order and serves as the reference. With
    // A, B, C, D there and A, D still available, B has position 1; D is the first with a higher
    // one, so B goes in at row 1, giving A, B, D. A column that is no longer in the reference goes
    // to the end.
    const int pos = int(todas.indexOf(coluna));
    int destino = ListFieldOrder->count();
    if (pos >= 0)
        for (int k = 0; k < ListFieldOrder->count(); ++k)
            if (todas.indexOf(ListFieldOrder->item(k)->text()) > pos) {
                destino = k;
                break;
            }
    ListFieldOrder->insertItem(destino, coluna);
}

// Works in two stages: first the memo, the extra condition and the sort list become SQL text, then
// that text is opened on Query1. Failures of the first stage leave as FalhaFiltro, those of the
// second as the exception that was thrown; both have been shown to the user by then.
void TF_FiltroGlobal::constroi() {
    std::vector<std::string> colunas;
    for (const QString& c : ListFieldWhere->items()) colunas.push_back(c.toStdString());
    std::vector<std::string> ocupados;
    std::vector<ParametroFiltro> parametros;
    if (MTable)
        for (const db::Param& p : MTable->params()) {
            // The names already used by the list query go to converteCriterio along with the
            // columns, since its parameters share one statement with them and binding is by name.
            ocupados.push_back(p.name());
            parametros.push_back({p.name(), p.value(), p.dataType()});
        }

    std::string condicao, ordem;
    try {
        const std::string memo = trim(MemoWhere->text().toStdString());
        CriterioConvertido criterio;
        if (!memo.empty()) criterio = converteCriterio(memo, colunas, ocupados);
        const std::string extra = trim(CONDICAO_EXTRA);
        // Each part gets its own parentheses because AND binds tighter than OR. For A = 1 OR B = 2
        // with the extra C = 3, the extra would otherwise limit only B = 2.
        if (!memo.empty() && !extra.empty())
            condicao = "(" + criterio.sql + ") AND (" + extra + ")";
        else if (!memo.empty())
            condicao = "(" + criterio.sql + ")";
        else if (!extra.empty())
            condicao = "(" + extra + ")";
        // With an empty memo criterio was never filled, so this adds nothing. The list query's own
        // parameters stay in front.
        for (ParametroFiltro& p : criterio.parametros) parametros.push_back(std::move(p));

        QStringList itens;
        for (const QString& item : ListFieldOrderSelect->items()) {
            // An item must name a column of the list, and it is the column's own spelling that
            // enters the SQL, not the item's text. An exact match is tried first; letter case is
            // ignored only if that fails, so columns differing just in case stay distinct. coluna
            // points into colunas, which must not change meanwhile.
            const QString nome = semDesc(item.trimmed());
            const std::string* coluna = nullptr;
            for (const std::string& c : colunas)
                if (QString::fromStdString(c) == nome) coluna = &c;
            if (!coluna)
                for (const std::string& c : colunas)
                    if (QString::fromStdString(c).compare(nome, Qt::CaseInsensitive) == 0)
                        coluna = &c;
            if (!coluna)
                throw CriterioInvalido(
                    "Campo de classificação desconhecido: " + nome.toStdString() + ".");
            itens << QString::fromStdString(pesquisa::nomeEntreAspas(*coluna)) +
                         (terminaComDesc(item.trimmed()) ? " desc" : "");
        }
        ordem = itens.join(", ").toStdString();
    } catch (const CriterioInvalido& e) {
        ui::messages().error(QString(kErroFiltro) + QString::fromStdString(e.what()));
        throw FalhaFiltro(e.what());
    }

    const std::string base = "SELECT * FROM ( " + SQL_MAINTABLE + ") X";
    const std::string ordemSql =
        ordem.empty() ? std::string()
                      : std::string(pesquisa::kMarcadorOrderBy) + " order by " + ordem;
    // For a memo of A = 1 and a sort by B desc, this is the wrapped base, where, the condition in
    // parentheses, the marker and the order by. With neither, it is the wrapped base alone.
    ResultCommand = base + (condicao.empty() ? "" : " where " + condicao) + ordemSql;
    // The same statement with a condition that is never true: the database has to accept its
    // columns, types and sort list, yet returns no rows. The parentheses put around condicao above
    // make 1 = 0 apply to the whole of it, even when it contains an OR.
    const std::string teste =
        base + (condicao.empty() ? " where 1 = 0" : " where " + condicao + " and 1 = 0") + ordemSql;

    try {
        Query1->close();
        Query1->sql().setText(teste);
        // Values are matched by name without regard to letter case, not by position, so the order
        // of parametros does not matter here.
        for (db::Param& p : Query1->params())
            for (const ParametroFiltro& v : parametros)
                if (db::iequals(v.nome, p.name())) {
                    p.setValue(v.valor);
                    p.setDataType(v.tipo);
                }
        Query1->open();
        Query1->close();
    } catch (const std::exception& e) {
        Query1->close();
        ui::messages().error(QString(kErroFiltro) + QString::fromStdString(e.what()));
        throw;
    }
    // Replaced only after the trial has succeeded. After a failed OK followed by Cancel, the list
    // still holds the query's own parameters from Filtro, which fit the statement returned then.
    ParametersValues = std::move(parametros);
    ParametersCount = static_cast<int>(ParametersValues.size());
}

void TF_FiltroGlobal::B_OKClick(QObject*) {
    try {
        constroi();
    } catch (const std::exception&) {
        // Shown already; the dialog stays open.
        return;
    }
    setModalResult(ui::mrOk);
}

void TF_FiltroGlobal::B_CancelaClick(QObject*) {
    setModalResult(ui::mrCancel);
}

// MTable keeps pointing at MainTable after the return, so the query has to outlive any further use
// of the dialog. The memo and the chosen sort columns are not reset: a second call starts from the
// criterion left by the first.
std::string TF_FiltroGlobal::Filtro(db::Query& MainTable, bool Oculto) {
    MTable = &MainTable;
    ParametersValues.clear();
    for (const db::Param& p : MainTable.params())
        ParametersValues.push_back({p.name(), p.value(), p.dataType()});
    ParametersCount = static_cast<int>(ParametersValues.size());

    QStringList colunas;
    for (const std::string& n : MainTable.fieldNames()) colunas << QString::fromStdString(n);
    ListFieldWhere->setItems(colunas);
    QStringList escolhidas;
    // Columns already chosen for sorting, with or without " desc", are left out of the available
    // list, so that none is offered twice.
    for (const QString& item : ListFieldOrderSelect->items()) escolhidas << semDesc(item.trimmed());
    QStringList disponiveis;
    for (const QString& c : colunas)
        if (!escolhidas.contains(c)) disponiveis << c;
    ListFieldOrder->setItems(disponiveis);
    // Has to come before the dialog is shown, since it is the text "Restaurar" goes back to.
    StrWhere = MemoWhere->text().toStdString();

    if (Oculto) {
        try {
            constroi();
        } catch (const FalhaFiltro& e) {
            // Gives the caller the public exception type in place of the one local to this file. A
            // database error from the trial is not caught here and passes on as it is.
            throw CriterioInvalido(e.what());
        }
        return ResultCommand;
    }
    if (ui::showModal(*this) == ui::mrOk) return ResultCommand;
    // After Cancel the caller still gets a usable statement, the one the query already has, so it
    // need not tell the two cases apart.
    return MainTable.sql().text();
}

}  // namespace zempo
