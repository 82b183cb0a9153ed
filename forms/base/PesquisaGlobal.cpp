/*
 * Runs a modal search over a SELECT that the caller has put into Query: the caller sets WordSearch
 * and ResultField, calls Open, and can read further columns through GetResults. FormShow makes the
 * first open and B_PesquisaClick repeats it; with the panel in use both go through ligaPalavra to
 * bind the typed text. A click on a column title rewrites the ORDER BY of that same statement, so
 * a later search keeps the sort.
 */
#include "forms/base/PesquisaGlobal.h"

#include <QString>

#include "data/Datamodule_Library.h"
#include "forms/base/Global_Form5.h"
#include "forms/base/PesquisaSql.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/db/tokenizer.h"
#include "platform/ui/application.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/menu.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/widgets.h"

namespace zempo {

TF_PesquisaGlobal* F_PesquisaGlobal = nullptr;

TF_PesquisaGlobal::TF_PesquisaGlobal(QWidget* parent, const QString& name)
    : MolduraPesquisa(parent, name, 600, 420) {
    Word_Search->setGeometry(8, 8, 330, 23);
    Word_Search->setText("%");
    B_Pesquisa = new ui::Button(Panel1, "B_Pesquisa", "&Pesquisar");
    B_Pesquisa->setGeometry(346, 7, 90, 25);
    Label1 = new ui::Label(Panel1, "Label1", "Modo de Pesquisa:");
    Label1->move(8, 39);
    RadioButton1 = new ui::RadioButton(Panel1, "RadioButton1", "Conteúdo");
    RadioButton1->setGeometry(120, 36, 90, 20);
    RadioButton1->setHint("Considera o conteúdo do campo para executar a pesquisa");
    RadioButton2 = new ui::RadioButton(Panel1, "RadioButton2", "Iniciado por");
    RadioButton2->setGeometry(214, 36, 100, 20);
    RadioButton2->setHint("Considera o início do campo para executar a pesquisa");
    RadioButton3 = new ui::RadioButton(Panel1, "RadioButton3", "Finalizado por");
    RadioButton3->setGeometry(318, 36, 110, 20);
    RadioButton3->setHint("Considera o final do campo para executar a pesquisa");
    RadioButton1->setChecked(true);

    // Must come before the lines below, because DBGrid1 is null until montaGrade has run.
    montaGrade(ui::Kind::DBGrid, [this](QObject* s) { B_PesquisaClick(s); });
    DBGrid1->onTitleClick = [this](ui::DataGrid& g, ui::GridColumn& c) {
        OrdenaGridPorColuna(g, c.fieldName());
    };
    B_Pesquisa->onClick = [this](QObject* s) { B_PesquisaClick(s); };
}

void TF_PesquisaGlobal::ligaPalavra() {
    db::Param* p = Query->findParam("WordSearch");
    // A SELECT without :WordSearch runs unchanged. For the text " abc " the three modes bind
    // %ABC%, ABC% and %ABC; an empty text gives %% or %, which a LIKE matches with every value
    // that is not Null.
    if (!p) return;
    const QString texto = Word_Search->text().trimmed().toUpper();
    QString valor = "%" + texto + "%";
    if (RadioButton2->isChecked()) valor = texto + "%";
    if (RadioButton3->isChecked()) valor = "%" + texto;
    p->setAsString(valor.toStdString());
}

void TF_PesquisaGlobal::FormShow(QObject*) {
    Pesquisar1->setEnabled(WordSearch);
    // Cleared before ligaPalavra, so each showing starts from the pattern for an empty text and
    // not from the last one typed.
    Word_Search->clear();
    Query->close();
    if (WordSearch) {
        Panel1->show();
        Word_Search->setFocusIfCan();
        ligaPalavra();
    } else {
        Panel1->hide();
    }
    Query->open();
    if (!WordSearch) DBGrid1->setFocusIfCan();
}

void TF_PesquisaGlobal::B_PesquisaClick(QObject*) {
    ui::WaitCursor espera;
    Query->close();
    ligaPalavra();
    Query->open();
}

db::Value TF_PesquisaGlobal::Open() {
    // Emptied first, so that after a cancel GetResults finds no row of an earlier run.
    Results.clear();
    return executa(ResultField, &Results);
}

db::Value TF_PesquisaGlobal::GetResults(int Index) const {
    if (Index < 1 || Index > static_cast<int>(Results.size())) return db::Value();
    return Results[static_cast<size_t>(Index - 1)];
}

void TF_PesquisaGlobal::OrdenaGridPorColuna(ui::DataGrid& Grid, const QString& fieldName) {
    db::Query* q = Grid.dataSet();
    if (!q) return;
    ui::WaitCursor espera;
    const db::Params parametros = q->params();
    const db::SqlLines anterior = q->sql();

    std::string texto = q->sql().text();
    if (!texto.empty() && texto.back() == '\n') texto.pop_back();
    // Positions found in the lower-cased copy are applied to the original, which keeps the case of
    // literals. In "select * from T where A = 1 order by B", pw is 16 and po is 28: pw + 6 skips
    // "where " and yields "A = 1 ", po + 9 skips "order by " and yields "B".
    const std::string minusculo = db::toLowerAscii(texto);
    const size_t pw = minusculo.find("where");
    const size_t po = minusculo.find("order by");
    // npos is the largest size_t, so the minimum is the part that exists, or npos when neither
    // does.
    const size_t primeiro = std::min(pw, po);
    const std::string cabeca = primeiro == std::string::npos ? texto : texto.substr(0, primeiro);
    std::string condicao;
    if (pw != std::string::npos) {
        const size_t inicio = std::min(pw + 6, texto.size());
        const size_t fim = po != std::string::npos && po > pw ? po : texto.size();
        if (fim > inicio) condicao = texto.substr(inicio, fim - inicio);
    }
    std::string ordemAntiga;
    if (po != std::string::npos) ordemAntiga = texto.substr(std::min(po + 9, texto.size()));

    const std::string coluna = pesquisa::nomeEntreAspas(fieldName.toStdString());
    const std::string asc = " ASC /* ORDER ASC */";
    // The comment after ASC marks a sort made by an earlier click: the first click finds none and
    // sorts ascending, the second finds it and turns to DESC, the third sorts ascending again.
    const std::string direcao =
        minusculo.find(db::toLowerAscii(" order by " + coluna + asc)) != std::string::npos
            ? " DESC /* ORDER DESC */"
            : asc;

    const QString cond = QString::fromStdString(condicao).trimmed();
    std::string novo = cabeca;
    if (!cond.isEmpty()) novo += " where " + cond.toStdString();
    if (QString::fromStdString(ordemAntiga).trimmed().toStdString() != coluna)
        novo += " order by " + coluna + direcao;

    q->close();
    q->sql().setText(novo);
    q->params().assignValues(parametros);
    try {
        q->open();
    } catch (const std::exception&) {
        ui::messages().error("Erro no filtro!");
        q->close();
        q->sql().assign(anterior);
        q->params().assignValues(parametros);
        q->open();
    }
}

}  // namespace zempo
