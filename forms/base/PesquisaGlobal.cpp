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
    : ui::Form(parent, name) {
    setCaption("Pesquisa ");
    setBorderStyle(ui::BorderStyle::Sizeable);
    setBorderIcons(true, false, true);
    setPosition(ui::FormPosition::ScreenCenter);
    resize(600, 420);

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

    m_query = std::make_unique<db::Query>(nullptr, "Query");
    Query = m_query.get();
    setDatabaseName(*Query, "Data_Base");
    m_dataSource = std::make_unique<db::DataSource>(Query, "DataSource1");
    DataSource1 = m_dataSource.get();

    DBGrid1 = new ui::DataGrid(this, "DBGrid1", ui::Kind::DBGrid);
    DBGrid1->setDataSource(DataSource1);
    DBGrid1->setReadOnly(true);
    DBGrid1->setRowSelect(true);
    DBGrid1->setAlign(ui::Align::Client);
    DBGrid1->onTitleClick = [this](ui::DataGrid& g, ui::GridColumn& c) {
        OrdenaGridPorColuna(g, c.fieldName());
    };
    DBGrid1->onDblClick = [this](QObject*) { B_OK->click(); };

    PopupMenu1 = new ui::PopupMenu(this, "PopupMenu1");
    Pesquisar1 = PopupMenu1->addItem("Pesquisar1", "&Pesquisar", ui::textToShortCut("F3"),
                                     [this](QObject* s) { B_PesquisaClick(s); });
    OK1 = PopupMenu1->addItem("OK1", "OK", ui::textToShortCut("Enter"),
                              [this](QObject*) { B_OK->click(); });
    Cancela1 = PopupMenu1->addItem("Cancela1", "Cancela", ui::textToShortCut("Esc"),
                                   [this](QObject*) { B_Cancela->click(); });
    setPopupMenu(PopupMenu1);

    B_OK->onClick = [this](QObject* s) { B_OKClick(s); };
    B_Cancela->onClick = [this](QObject* s) { B_CancelaClick(s); };
    B_Pesquisa->onClick = [this](QObject* s) { B_PesquisaClick(s); };
    onShow = [this](QObject* s) { FormShow(s); };
}

TF_PesquisaGlobal::~TF_PesquisaGlobal() {
    DBGrid1->setDataSource(nullptr);
}

void TF_PesquisaGlobal::ligaPalavra() {
    db::Param* p = Query->findParam("WordSearch");
    if (!p) return;
    const QString texto = Word_Search->text().trimmed().toUpper();
    QString valor = "%" + texto + "%";
    if (RadioButton2->isChecked()) valor = texto + "%";
    if (RadioButton3->isChecked()) valor = "%" + texto;
    p->setAsString(valor.toStdString());
}

void TF_PesquisaGlobal::FormShow(QObject*) {
    Pesquisar1->setEnabled(WordSearch);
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

void TF_PesquisaGlobal::B_OKClick(QObject*) {
    setModalResult(ui::mrOk);
}
void TF_PesquisaGlobal::B_CancelaClick(QObject*) {
    setModalResult(ui::mrCancel);
}

db::Value TF_PesquisaGlobal::Open() {
    struct Fecha {
        db::Query* q;
        ~Fecha() { q->close(); }
    } fecha{Query};
    Results.clear();
    const int r = ui::showModal(*this);
    if (r != ui::mrOk || !Query->active() || Query->isEmpty()) return db::Value();
    for (int i = 0; i < Query->fieldCount(); ++i) Results.push_back(Query->field(i).value());
    return Query->field(ResultField - 1).value();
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
    const std::string minusculo = db::toLowerAscii(texto);
    const size_t pw = minusculo.find("where");
    const size_t po = minusculo.find("order by");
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
