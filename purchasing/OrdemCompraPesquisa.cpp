/*
 * Collects filters for purchase orders and applies them to the list's own query, which is closed,
 * given new parameters and reopened, so results appear in the list and not here. Entity codes are
 * resolved to ids as each edit is left; the ids wait in assessor and proprietario until the search
 * reads them. The two supplier edits share proprietario, so using one disables the other. A value
 * of 0 is how the search passes an unused number filter. FormShow has to open the entity-type
 * query before a code can be checked or searched.
 */
#include "purchasing/OrdemCompraPesquisa.h"

#include <cmath>
#include <string>

#include "data/Datamodule_Library.h"
#include "data/ZEMPO.h"
#include "forms/base/DetailGrid5.h"
#include "forms/base/NumEdit.h"
#include "forms/base/PesquisaGlobal5.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/erp/lookup_cache.h"
#include "platform/ui/colors.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/messages.h"
#include "platform/ui/pages.h"
#include "platform/ui/planner.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/widgets.h"
#include "purchasing/OrdemCompra.h"

namespace zempo {

TF_OrdemCompraPesquisa* F_OrdemCompraPesquisa = nullptr;

namespace {

using db::Value;

// Entities of one kind (bound :ID_TIPO_ENTIDADE), as the search dialog lists them.
const std::string kSqlPesquisaEntidade =
    "SELECT DISTINCT E.CODIGO_ENTIDADE \"Entidade\", E.NOME \"Nome\", E.CPF_CNPJ "
    "  FROM ZEMPO_VEN.ENTIDADE E "
    "  JOIN ZEMPO_VEN.RELACIONAMENTO_ENTIDADE R ON R.ID_ENTIDADE = E.ID_ENTIDADE "
    " WHERE R.ID_TIPO_ENTIDADE = :ID_TIPO_ENTIDADE";

const char* const kTodos = "<Todos>";
// The order must follow CheckBox1 to CheckBox6, since the search pairs state and box by index.
const char* const kSituacoes[] = {"PE", "FE", "RE", "AC", "AP", "CA"};
// Parameter names in the order of RadioGroup1's items; the item index selects the flag that is set
// to 1.
const char* const kFlagsData[] = {"ORDEM_COMPRA", "ABATE", "FECHAMENTO", "EMISSAO"};

// A value typed into a numeric edit (0 when empty).
double valor(const TNumEdit* e) {
    return e->text().trimmed().isEmpty() ? 0 : e->Value();
}

// Greys the edit as well as disabling it, so an excluded supplier edit is visibly out of use.
void cor(TNumEdit* e, bool habilitado) {
    e->setEnabled(habilitado);
    e->setColor(habilitado ? ui::colors::window() : ui::colors::menu());
}

// The label sits 3 pixels below the given y so that its text lines up with an edit placed at that
// same y.
ui::Label* rotuloDoCampo(QWidget* pai, const char* nome, const QString& texto, int x, int y) {
    auto* l = new ui::Label(pai, nome, texto);
    l->move(x, y + 3);
    return l;
}

TNumEdit* numero(QWidget* pai, const char* nome, int x, int y) {
    auto* e = new TNumEdit(pai, nome);
    e->setGeometry(x, y, 90, 22);
    e->setDecimals(0);
    return e;
}

// Places the button from the edit's geometry, so the edit must be positioned first. An edit at x
// 110 with width 90 has right() 199, which puts the button at 201.
ui::ToolButton* botao(QWidget* pai, const char* nome, const char* dica, TNumEdit* edit) {
    const QRect r = edit->geometry();
    auto* b = new ui::ToolButton(pai, nome, "...");
    b->setGeometry(r.right() + 2, r.y(), 22, r.height());
    b->setHint(dica);
    edit->setSearchButton(b);
    return b;
}

}  // namespace

TF_OrdemCompraPesquisa::TF_OrdemCompraPesquisa(QWidget* parent)
    : TF_Pesquisa5(parent, "F_OrdemCompraPesquisa") {
    setCaption("Pesquisa Ordem de Compra");
    resize(470, 250);

    // Selecting from DUAL gives exactly one row with both type ids side by side; a type code that
    // is not found leaves its column null instead of removing the row.
    Q_Tipo_Entidade = CriaConsulta(m_tipoEntidade, "Q_Tipo_Entidade", R"(SELECT
       (SELECT ID_TIPO_ENTIDADE FROM ZEMPO_VEN.TIPO_ENTIDADE
         WHERE CODIGO_TIPO_ENTIDADE = :CODIGO_TIPO_ASSESSOR) "Assessor",
       (SELECT ID_TIPO_ENTIDADE FROM ZEMPO_VEN.TIPO_ENTIDADE
         WHERE CODIGO_TIPO_ENTIDADE = :CODIGO_TIPO_PECUARISTA) "Pecuarista"
  FROM DUAL)");
    Q_Entidade = CriaConsulta(m_entidade, "Q_Entidade",
                              "SELECT ID_ENTIDADE, CODIGO_ENTIDADE, NOME FROM ZEMPO_VEN.ENTIDADE "
                              "WHERE CODIGO_ENTIDADE = :ENTIDADE");
    // The added row with id 0 stands for no species filter, and ordering by the id puts it ahead
    // of positive ids.
    Q_EspecieGado = CriaConsulta(m_especieGado, "Q_EspecieGado",
                                 R"(SELECT 0 ID_ESPECIE_GADO, '<Todas>' DESCRICAO FROM DUAL
UNION ALL
SELECT ID_ESPECIE_GADO, DESCRICAO FROM ZEMPO_PEC.ESPECIE_GADO
ORDER BY 1)");
    m_dsEspecieGado = std::make_unique<db::DataSource>(Q_EspecieGado, "DS_EspecieGado");
    DS_EspecieGado = m_dsEspecieGado.get();

    const int topo = kToolBarPanelHeight + 4;
    PageControl1 = new ui::PageControl(this, "PageControl1");
    PageControl1->setGeometry(4, topo, 460, 200);
    TabSheet1 = new ui::TabSheet(PageControl1, "TabSheet1", "Detalhes");
    TabSheet2 = new ui::TabSheet(PageControl1, "TabSheet2", "Período");
    TabSheet3 = new ui::TabSheet(PageControl1, "TabSheet3", "Situação");

    // ---- "Detalhes"
    rotuloDoCampo(TabSheet1, "LabelNumero", "Número OC", 8, 10);
    NumEdit6 = numero(TabSheet1, "NumEdit6", 110, 10);
    // No order number typed: any order.
    NumEdit6->setText({});
    rotuloDoCampo(TabSheet1, "LabelAssessor", "Assessor", 8, 40);
    NumEdit4 = numero(TabSheet1, "NumEdit4", 110, 40);
    SpeedButton2 = botao(TabSheet1, "SpeedButton2", "Pesquisa assessores", NumEdit4);
    Label6 = rotuloDoCampo(TabSheet1, "Label6", kTodos, 230, 40);
    rotuloDoCampo(TabSheet1, "LabelPecuaristaOC", "Pecuarista OC", 8, 70);
    NumEdit5 = numero(TabSheet1, "NumEdit5", 110, 70);
    SpeedButton3 = botao(TabSheet1, "SpeedButton3", "Pesquisa proprietários", NumEdit5);
    Label7 = rotuloDoCampo(TabSheet1, "Label7", kTodos, 230, 70);
    rotuloDoCampo(TabSheet1, "LabelPecuaristaNota", "Pecuarista Nota", 8, 100);
    NumEdit1 = numero(TabSheet1, "NumEdit1", 110, 100);
    SpeedButton4 = botao(TabSheet1, "SpeedButton4", "Pesquisa proprietários", NumEdit1);
    Label8 = rotuloDoCampo(TabSheet1, "Label8", kTodos, 230, 100);
    rotuloDoCampo(TabSheet1, "LabelEspecie", "Espécie", 8, 130);
    DBLookupComboBox1 = new ui::DBLookupComboBox(TabSheet1, "DBLookupComboBox1");
    DBLookupComboBox1->setGeometry(110, 130, 200, 22);
    DBLookupComboBox1->setStyle(ui::ComboStyle::DropDownList);
    DBLookupComboBox1->setListSource(DS_EspecieGado);
    DBLookupComboBox1->setKeyField("ID_ESPECIE_GADO");
    DBLookupComboBox1->setListField("DESCRICAO");
    SpeedButton2->onClick = [this](QObject* s) { SpeedButton2Click(s); };
    SpeedButton3->onClick = [this](QObject* s) { SpeedButton3Click(s); };
    SpeedButton4->onClick = [this](QObject* s) { SpeedButton4Click(s); };
    NumEdit4->onExit = [this](QObject* s) { NumEdit4Exit(s); };
    NumEdit5->onExit = [this](QObject* s) { NumEdit5Exit(s); };
    NumEdit1->onExit = [this](QObject* s) { NumEdit1Exit(s); };

    // ---- "Período"
    CheckBox7 = new ui::CheckBox(TabSheet2, "CheckBox7", "Selecionar Data");
    CheckBox7->move(8, 8);
    RadioGroup1 = new ui::RadioGroup(TabSheet2, "RadioGroup1");
    RadioGroup1->setGeometry(8, 32, 200, 120);
    RadioGroup1->setItems({"Ordem de Compra", "Abate", "Fechamento", "Emissão"});
    // Index 1 is "Abate", the same date the search uses when no period is ticked.
    RadioGroup1->setItemIndex(1);
    rotuloDoCampo(TabSheet2, "LabelDataInicial", "Data Inicial", 230, 40);
    cxDataInicial = new ui::DateEdit(TabSheet2, "cxDataInicial");
    cxDataInicial->setGeometry(310, 40, 110, 22);
    rotuloDoCampo(TabSheet2, "LabelDataFinal", "Data Final", 230, 70);
    cxDataFinal = new ui::DateEdit(TabSheet2, "cxDataFinal");
    cxDataFinal->setGeometry(310, 70, 110, 22);
    // They start disabled to match the unticked CheckBox7, whose click handler switches them.
    for (QWidget* w : std::initializer_list<QWidget*>{RadioGroup1, cxDataInicial, cxDataFinal})
        w->setEnabled(false);
    CheckBox7->onClick = [this](QObject* s) { CheckBox7Click(s); };

    // ---- "Situação"
    const struct {
        ui::CheckBox*& caixa;
        const char* nome;
        const char* texto;
        bool marcada;
    } situacoes[] = {
        {CheckBox1, "CheckBox1", "Pendentes", true},  {CheckBox2, "CheckBox2", "Fechadas", true},
        {CheckBox3, "CheckBox3", "Recebidas", true},  {CheckBox4, "CheckBox4", "Calculadas", false},
        {CheckBox5, "CheckBox5", "Aprovadas", false}, {CheckBox6, "CheckBox6", "Canceladas", false},
    };
    int y = 8;
    for (const auto& s : situacoes) {
        s.caixa = new ui::CheckBox(TabSheet3, s.nome, s.texto);
        s.caixa->move(8, y);
        s.caixa->setChecked(s.marcada);
        y += 24;
    }

    onShow = [this](QObject* s) { FormShow(s); };
    F_OrdemCompraPesquisa = this;
}

TF_OrdemCompraPesquisa::~TF_OrdemCompraPesquisa() {
    // The data source is a member and is destroyed before the base class deletes the child
    // widgets, so the combo has to let go of it first.
    DBLookupComboBox1->setListSource(nullptr);
    if (F_OrdemCompraPesquisa == this) F_OrdemCompraPesquisa = nullptr;
}

// Resets the entity, species and date filters each time the dialog is shown; the order number, the
// state boxes and the period tick are not touched. Both queries are closed first so that they are
// read afresh.
void TF_OrdemCompraPesquisa::FormShow(QObject*) {
    Q_Tipo_Entidade->close();
    Q_Tipo_Entidade->paramByName("CODIGO_TIPO_ASSESSOR").setAsInteger(6);
    Q_Tipo_Entidade->paramByName("CODIGO_TIPO_PECUARISTA").setAsInteger(5);
    Q_Tipo_Entidade->open();
    Q_EspecieGado->close();
    Q_EspecieGado->open();
    const double hoje = std::floor(DataServidor());
    cxDataInicial->setDate(hoje);
    cxDataFinal->setDate(hoje);
    // Set after the species query is open, so that key 0 can find its "<Todas>" row.
    DBLookupComboBox1->setKeyValue(Value(0));
    // Blank, which the search reads as 0: any agent, any supplier.
    for (TNumEdit* e : {NumEdit4, NumEdit5, NumEdit1}) e->setText({});
    for (ui::Label* l : {Label6, Label7, Label8}) l->setCaption({});
    assessor = 0;
    proprietario = 0;
}

// Ticking always starts again from today's server date, whatever was there before; unticking
// empties both dates. The search looks at the tick itself, so empty dates are not read in that
// case.
void TF_OrdemCompraPesquisa::CheckBox7Click(QObject*) {
    const bool marcada = CheckBox7->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{RadioGroup1, cxDataInicial, cxDataFinal})
        w->setEnabled(marcada);
    if (marcada) {
        const double hoje = std::floor(DataServidor());
        cxDataInicial->setDate(hoje);
        cxDataFinal->setDate(hoje);
    } else {
        cxDataInicial->clear();
        cxDataFinal->clear();
    }
}

// ---------------------------------------------------------------- the entity edits

void TF_OrdemCompraPesquisa::pesquisaEntidade(TNumEdit* edit, const char* tipo) {
    // Without focus on the edit or without the shared search dialog there is nothing to do, and
    // the filter stays as it was.
    if (!setActiveControl(edit) || !F_PesquisaGlobal5) return;
    // The entity type bound below is read from this query's row, so it has to be open.
    if (!Q_Tipo_Entidade->active()) FormShow(this);
    const Value codigo =
        F_PesquisaGlobal5->Open(kSqlPesquisaEntidade, 1, 2, 3, pgWordSearch, {},
                                {{"ID_TIPO_ENTIDADE", Q_Tipo_Entidade->fieldByName(tipo).value()}});
    if (codigo.isNull()) return;
    edit->setValue(codigo.asFloat());
    // Setting the value does not leave the edit, so its exit handler is run here to check the
    // code, show the name and store the id.
    if (edit->onExit) edit->onExit(edit);
}

void TF_OrdemCompraPesquisa::SpeedButton2Click(QObject*) {
    pesquisaEntidade(NumEdit4, "Assessor");
}
void TF_OrdemCompraPesquisa::SpeedButton3Click(QObject*) {
    pesquisaEntidade(NumEdit5, "Pecuarista");
}
void TF_OrdemCompraPesquisa::SpeedButton4Click(QObject*) {
    pesquisaEntidade(NumEdit1, "Pecuarista");
}

// Resolves a typed code in two steps: first the entity by code, which gives the name and id, then
// a check that this id is related to the wanted type. An entity that exists but has another type
// is refused like an unknown one. On refusal the edit, label and id are cleared together, so no id
// outlives the code it came from, and the focus returns to the edit.
bool TF_OrdemCompraPesquisa::escolheEntidade(TNumEdit* edit, ui::Label* rotulo, double& id,
                                             const char* tipo, const QString& mensagem) {
    if (!Q_Tipo_Entidade->active()) FormShow(this);
    Q_Entidade->close();
    Q_Entidade->paramByName("ENTIDADE").setAsFloat(valor(edit));
    Q_Entidade->open();
    const bool existe = !Q_Entidade->isEmpty();
    rotulo->setCaption(existe ? QString::fromStdString(Q_Entidade->fieldByName("NOME").asString())
                              : QString());
    id = existe ? Q_Entidade->fieldByName("ID_ENTIDADE").asFloat() : 0;
    // The second query runs only when the entity was found. A null result means there is no row
    // linking it to the type.
    const bool relacionada =
        existe && !ConexaoDe(*Q_Entidade)
                       .selectValue(
                           "SELECT 1 FROM ZEMPO_VEN.RELACIONAMENTO_ENTIDADE "
                           "WHERE ID_ENTIDADE = :ID_ENTIDADE "
                           "AND ID_TIPO_ENTIDADE = :ID_TIPO_ENTIDADE",
                           {{"ID_ENTIDADE", Value(id)},
                            {"ID_TIPO_ENTIDADE", Q_Tipo_Entidade->fieldByName(tipo).value()}})
                       .isNull();
    if (relacionada) return true;
    ui::messages().information(mensagem);
    edit->setValue(0);
    // The text is blanked after the value is set to 0, so the edit ends up empty and does not show
    // a zero.
    edit->setText({});
    rotulo->setCaption({});
    id = 0;
    edit->setFocusIfCan();
    return false;
}

void TF_OrdemCompraPesquisa::NumEdit4Exit(QObject*) {
    // The id kept in assessor is not reset here. The search tests the edit before the id and
    // passes 0 when the edit is blank.
    if (valor(NumEdit4) == 0) {
        Label6->setCaption(kTodos);
        return;
    }
    escolheEntidade(NumEdit4, Label6, assessor, "Assessor",
                    "O Código selecionado não é um assessor válido! ");
}

// Keeps an edit and its search button in the same state, so the excluded supplier cannot be filled
// through the button either.
void TF_OrdemCompraPesquisa::alternaPecuarista(TNumEdit* outro, ui::ToolButton* botao,
                                               bool habilita) {
    cor(outro, habilita);
    botao->setEnabled(habilita);
}

// A supplier typed here shuts the invoice supplier, because both write proprietario. After a
// refused code the edit is blank and focused while the other pair stays disabled; leaving it blank
// then takes the first branch and enables that pair again.
void TF_OrdemCompraPesquisa::NumEdit5Exit(QObject*) {
    if (valor(NumEdit5) == 0) {
        Label7->setCaption(kTodos);
        alternaPecuarista(NumEdit1, SpeedButton4, true);
        return;
    }
    alternaPecuarista(NumEdit1, SpeedButton4, false);
    escolheEntidade(NumEdit5, Label7, proprietario, "Pecuarista",
                    "O Código selecionado não é um pecuarista válido! ");
}

// Mirror of NumEdit5Exit for the invoice supplier. It stores its id in the same proprietario, and
// the search tells the two apart by which edit holds a value.
void TF_OrdemCompraPesquisa::NumEdit1Exit(QObject*) {
    if (valor(NumEdit1) == 0) {
        Label8->setCaption(kTodos);
        alternaPecuarista(NumEdit5, SpeedButton3, true);
        return;
    }
    alternaPecuarista(NumEdit5, SpeedButton3, false);
    escolheEntidade(NumEdit1, Label8, proprietario, "Pecuarista",
                    "O Código selecionado não é um pecuarista válido! ");
}

// ---------------------------------------------------------------- the search

void TF_OrdemCompraPesquisa::SpeedButton1Click(QObject*) {
    TF_OrdemCompra* lista = F_OrdemCompra;
    if (!lista) return;
    db::Query& q = *lista->MainTable;
    // The list's company and production line.
    q.close();
    q.paramByName("EMPRESA").setAsFloat(lista->empresaLinha());
    q.paramByName("ID_LINHA_PRODUCAO").setAsFloat(lista->linhaProducao());
    // The advisor, when one is typed.
    q.paramByName("ASSESSOR").setAsFloat(valor(NumEdit4) != 0 ? assessor : 0);
    // At most one of the two supplier edits is in use.
    q.paramByName("PROPRIETARIO").setAsFloat(0);
    q.paramByName("PROPRIETARIO_NOTA").setAsFloat(0);
    if (valor(NumEdit5) != 0) {
        q.paramByName("PROPRIETARIO").setAsFloat(proprietario);
    } else if (valor(NumEdit1) != 0) {
        // The same id goes into the same parameter for both supplier edits; PROPRIETARIO_NOTA set
        // to 1 marks that it came from the invoice supplier edit.
        q.paramByName("PROPRIETARIO").setAsFloat(proprietario);
        q.paramByName("PROPRIETARIO_NOTA").setAsFloat(1);
    }
    // The species, when one is chosen.
    const Value especie = DBLookupComboBox1->keyValue();
    // An empty combo, a null key and the "<Todas>" row all end as 0.
    q.paramByName("ID_ESPECIE_GADO")
        .setAsFloat(!DBLookupComboBox1->text().isEmpty() && !especie.isNull() ? especie.asFloat()
                                                                              : 0);
    // The order number; 0 searches every order.
    q.paramByName("ID_ORDEM_COMPRA_GADO").setAsFloat(valor(NumEdit6));
    // The dates typed, by the date the radio names, or else the planner's window.
    if (CheckBox7->isChecked()) {
        const auto inicio = cxDataInicial->date();
        const auto fim = cxDataFinal->date();
        const double hoje = std::floor(DataServidor());
        // Both dates are needed: if either is missing, the one typed is ignored too and the range
        // becomes today alone.
        const bool ambas = inicio && fim;
        q.paramByName("DATA_INICIO").setAsDateTime(ambas ? std::floor(*inicio) : hoje);
        // The range takes in the whole of its last day: closing dates carry their time.
        q.paramByName("DATA_FIM")
            .setAsDateTime((ambas ? std::floor(*fim) : hoje) + 86399.0 / 86400.0);
        // The flag at the chosen index gets 1 and the other three get 0: index 2 sets FECHAMENTO.
        // The loop bound has to match the length of kFlagsData.
        for (int i = 0; i < 4; ++i)
            q.paramByName(kFlagsData[i]).setAsFloat(RadioGroup1->itemIndex() == i ? 1 : 0);
    } else {
        // The planner's window, as the list reads it.
        for (const char* f : kFlagsData) q.paramByName(f).setAsFloat(0);
        // Without a chosen period the slaughter date is the one compared with the planner's
        // window, so the other flags are cleared first.
        q.paramByName("ABATE").setAsFloat(1);
        q.paramByName("DATA_INICIO").setAsDate(lista->DBPlanner2->periodStart());
        q.paramByName("DATA_FIM").setAsDate(lista->DBPlanner2->periodEnd());
    }
    // The states ticked; an unticked one matches nothing.
    const ui::CheckBox* caixas[] = {CheckBox1, CheckBox2, CheckBox3,
                                    CheckBox4, CheckBox5, CheckBox6};
    // Parameters are numbered from 1 and the arrays from 0: CheckBox3 at index 2 puts "RE" into
    // SITUACAO3. With no box ticked all six are null.
    for (int i = 0; i < 6; ++i) {
        db::Param& p = q.paramByName("SITUACAO" + std::to_string(i + 1));
        if (caixas[i]->isChecked())
            p.setAsString(kSituacoes[i]);
        else
            p.setValue(Value());
    }
    // The list's lookups share one cache while it opens.
    const erp::LookupCacheScope consultas(ConexaoDe(q));
    q.open();
}

}  // namespace zempo
