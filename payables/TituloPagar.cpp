/*
 * Runs the payables list: search, grid, report, receipts, and the row events behind new, alter and
 * delete. The searches only bind parameters and open Q_TituloPagar; its before-open event then
 * rebuilds the statement by switching the optional CRITERIO blocks on and adding the search field.
 * Inserting, editing, posting and deleting pass the row through LinhaConsultaTituloPagar to rule
 * functions, while the detail form does the editing on the same query. The constructor builds
 * queries, layout and report in that order, and FormCreate adds the detail and keeps the designed
 * statement that later openings start from.
 */
#include "payables/TituloPagar.h"

#include <QEvent>
#include <QHeaderView>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QTableView>
#include <cmath>
#include <cstdio>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "data/Datamodule_Library.h"
#include "data/ZEMPO.h"
#include "forms/base/Logotipo.h"
#include "forms/base/MostraVerificacao.h"
#include "forms/base/Preview.h"
#include "payables/TituloPagarDataPagamento.h"
#include "payables/TituloPagarDetalhe.h"
#include "payables/TituloPagarSql.h"
#include "payables/rules/LinhaTituloPagar.h"
#include "payables/rules/RegrasTituloPagar.h"
#include "platform/db/abort.h"
#include "platform/db/datasource.h"
#include "platform/db/datetime.h"
#include "platform/db/error.h"
#include "platform/db/format.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/db/transaction.h"
#include "platform/db/updatesql.h"
#include "platform/print/report.h"
#include "platform/ui/application.h"
#include "platform/ui/colors.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/format.h"
#include "platform/ui/guard.h"
#include "platform/ui/menu.h"
#include "platform/ui/messages.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/widgets.h"

namespace zempo {

// Points to the list built last; a list clears it on destruction only if it still points to that
// list.
TF_Titulo_Pagar* F_Titulo_Pagar = nullptr;

namespace {

using db::Value;
using ui::qs;
using ui::ss;

// The search fields: the item shown (the caption of the field's column), the parameter bound
// and how. The items' order is the blocks' numbering ("CRITERIO-00" to "CRITERIO-10").
enum class Tipo { Texto, Numero, Data };
// One search field. Its type decides how aplicaPesquisa converts the typed text before binding it.
struct CampoPesquisa {
    const char* item;
    const char* parametro;
    Tipo tipo;
};
// The position ties three things together: the item index in ComboBox1, the block tag (index 9,
// "Valor", is CRITERIO-09) and the index test in ComboBox1Change. An entry put in the middle
// shifts them all.
const CampoPesquisa kCampos[] = {
    {"Número", "NUMERO_TITULO", Tipo::Texto},
    {"Chave", "CHAVE", Tipo::Numero},
    {"Espécie", "CODIGO_ESPECIE", Tipo::Texto},
    {"Nº Título Banco", "NUMERO_TITULO_BANCO", Tipo::Texto},
    {"Favorecido", "FAVORECIDO", Tipo::Texto},
    {"Nome Fantasia", "NOME_FANTASIA", Tipo::Texto},
    {"Emissão", "DATA_EMISSAO", Tipo::Data},
    {"Vencimento", "DATA_VENCIMENTO", Tipo::Data},
    {"Liquidação", "DATA_BAIXA", Tipo::Data},
    {"Valor", "VALOR", Tipo::Numero},
    {"Código Fornecedor", "CODIGO_FORNECEDOR", Tipo::Texto},
};
// The first three are not SQL operators: aplicaPesquisa adds the wildcards for them and
// MontaCriterioTexto writes LIKE.
const QStringList kOperadoresTexto = {"Contendo", "Iniciado", "Finalizado", "=", "<",
                                      "<=",       ">",        ">=",         "<>"};
// For keys, dates and amounts, whose text must still convert to a number or a date, which a "%"
// would prevent.
const QStringList kOperadoresRelacionais = {"=", "<", "<=", ">", ">=", "<>"};

// The width of the grid's "PagFor" column, which holds only its icon.
constexpr int kLarguraPagFor = 40;

// Hands every mouse release on the watched widgets to the handler (inside the guard) and lets
// the widget handle it as before.
class SolturaMouse : public QObject {
public:
    // The parent owns the filter and is also what the handler receives as sender, in place of the
    // viewport that got the mouse event.
    SolturaMouse(QObject* parent, std::function<void(QObject*)> handler)
        : QObject(parent), m_handler(std::move(handler)) {}

protected:
    // The handler runs before the widget has dealt with the release. The base filter's result is
    // returned, so the event is not swallowed.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonRelease)
            ui::guard([&] { m_handler(parent()); }, parent());
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void(QObject*)> m_handler;
};

const char* const kFormatoValor = ",0.00";
// Amount columns that get two decimals after an opening. A name the statement does not return is
// passed over, so the list may be wider than the query.
const char* const kColunasValor[] = {"VALOR",
                                     "VALOR_TITULO",
                                     "VALOR_PAGO",
                                     "VALOR_LIQUIDO",
                                     "DESPESAS",
                                     "ABATIMENTO",
                                     "DESCONTO",
                                     "MULTA",
                                     "MORA_DIARIA",
                                     "JUROS_MULTA",
                                     "JUROS_MORA",
                                     "DESCONTO_DIARIO",
                                     "VALOR_JUROS",
                                     "VALOR_CARTEIRA",
                                     "TAXA_BOLETO",
                                     "VALOR_ATUALIZADO",
                                     "VALOR_ATUALIZADO_DOLAR",
                                     "VALOR_TOTAL",
                                     "VALOR_LIQUIDO_DOLAR"};
// Exchange values, shown with four decimals instead of two.
const char* const kColunasCambio[] = {"VALOR_FECHAMENTO_CAMBIO", "VALOR_CAMBIO", "COTACAO_HOJE"};

// What the "PagFor" column's icons stand for, in words (a workbook of the list writes them).
const char* const kAguardandoRetorno = "Aguardando retorno do banco";
const char* const kSemRetornoPendente = "Sem retorno pendente";

// A 16 x 16 icon of the "PagFor" column: a clock for items awaiting the bank, a tick otherwise.
QImage icone(bool pendente) {
    QImage img(16, 16, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels until it is filled.
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    if (pendente) {
        p.setPen(QPen(QColor(0xC0, 0x70, 0x00), 1.6));
        p.setBrush(QColor(0xFF, 0xE0, 0x80));
        // The inset leaves room for the outline: half of the 1.6 pen reaches out to 0.7 and 15.3,
        // inside the 16 pixels.
        p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
        p.drawLine(QPointF(8, 8), QPointF(8, 4));
        p.drawLine(QPointF(8, 8), QPointF(11, 9));
    } else {
        p.setPen(QPen(QColor(0x20, 0x90, 0x30), 2.2, Qt::SolidLine, Qt::RoundCap));
        p.drawPolyline(QPolygonF({QPointF(3, 8.5), QPointF(6.5, 12), QPointF(13, 4)}));
    }
    return img;
}

// Removes spaces and tabs at both ends, so "  12 " gives "12"; line breaks stay. Text of blanks
// alone is emptied by the first loop and comes back empty.
std::string aparado(std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.pop_back();
    size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    return s.substr(i);
}

}  // namespace

// Blanks a cell whose whole text equals the given placeholder. Only the text shown changes, not
// the field's value, and a column the grid lacks is ignored.
void SemPagamentoEmBranco(ui::GridColumn* coluna, const QString& semPagamento) {
    if (!coluna) return;
    coluna->onGetText = [semPagamento](ui::GridColumn&, int, QString& t) {
        if (t == semPagamento) t.clear();
    };
}

// Rewrites the comparison in the lines that carry the tag and copies the other lines unchanged.
// With "Iniciado" a tagged "X = :P" becomes "X LIKE :P"; with ">=" it becomes "X >= :P". It relies
// on the designed line being written with "=", so it has to work on the designed text and not on
// one already rewritten.
std::string MontaCriterioTexto(const std::string& sql, const std::string& tag,
                               const std::string& operador) {
    const bool like = operador == "Contendo" || operador == "Iniciado" || operador == "Finalizado";
    const std::string troca = like ? "LIKE" : operador;
    std::string out;
    size_t inicio = 0;
    // The "<=" gives a last, empty pass to text that ends in a line break. For "a" and a break,
    // the size is 2: the passes start at 0 and 2, then 3 ends the loop, and the break is copied
    // exactly once.
    while (inicio <= sql.size()) {
        size_t fim = sql.find('\n', inicio);
        if (fim == std::string::npos) fim = sql.size();
        std::string linha = sql.substr(inicio, fim - inicio);
        if (linha.find(tag) != std::string::npos) linha = SubstituiTexto(linha, "=", troca);
        out += linha;
        if (fim < sql.size()) out += '\n';
        inicio = fim + 1;
    }
    return out;
}

// ---------------------------------------------------------------- construction

TF_Titulo_Pagar::TF_Titulo_Pagar(QWidget* parent, const QString& name)
    : TF_EntryGrid2(parent, name) {
    setCaption("Título a Pagar");
    resize(1100, 640);
    // The order matters: the layout binds its controls to the data sources made here, and the
    // report takes the list's query as its data.
    criaConsultas();
    criaLayout();
    criaRelatorio();
    F_Titulo_Pagar = this;
}

TF_Titulo_Pagar::~TF_Titulo_Pagar() {
    // The combo and the grid are Qt children and are deleted by the base class after this class's
    // members, so they must let go of the data sources first.
    Combo_Empresa->setListSource(nullptr);
    DBGrid1->setDataSource(nullptr);
    // The detail's controls listen to the list's data source.
    m_detalhe.reset();
    // FormDestroy may have emptied both pointers already; resetting them again does nothing.
    m_dataPagamento.reset();
    if (F_Titulo_Pagar == this) F_Titulo_Pagar = nullptr;
}

// Builds the queries, their data sources and the event hooks, and gives the parameters values
// under which the list can be opened before a search has bound them.
void TF_Titulo_Pagar::criaConsultas() {
    // The extra row with code 0 stands for all companies, and the before-open event leaves the
    // company block off for it. TO_CHAR with '09' pads to two digits and keeps a place for the
    // sign, so company 5 reads "( 05) " before its name.
    Q_Empresa = CriaConsulta(m_empresa, "Q_Empresa",
                             R"(SELECT /*PRG #4043*/ X.CODIGO_EMPRESA, X.RAZAO_SOCIAL
  FROM (SELECT E.CODIGO_EMPRESA,
               '(' || TO_CHAR(E.CODIGO_EMPRESA, '09') || ') ' || E.RAZAO_SOCIAL RAZAO_SOCIAL
          FROM ZEMPO_FIS.EMPRESA E
         WHERE ZEMPO.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) = 1
        UNION ALL
        SELECT 0 CODIGO_EMPRESA, '<Todas>' RAZAO_SOCIAL FROM DUAL) X
 ORDER BY X.RAZAO_SOCIAL)");
    m_dsEmpresa = std::make_unique<db::DataSource>(Q_Empresa, "DSEmpresa");
    DSEmpresa = m_dsEmpresa.get();

    Q_TituloPagar = CriaConsulta(m_titulos, "Q_TituloPagar", SqlListaTituloPagar());
    m_upd = std::make_unique<db::UpdateSql>("UpdateSQL1");
    UpdateSQL1 = m_upd.get();
    ConfiguraUpdateTituloPagar(*UpdateSQL1);
    // With cached updates a posted row stays in memory until the updates are applied, and
    // UpdateSQL1 then supplies the statements that write it.
    Q_TituloPagar->setCachedUpdates(true);
    Q_TituloPagar->setUpdateObject(UpdateSQL1);
    m_dsTitulos = std::make_unique<db::DataSource>(Q_TituloPagar, "DS_TituloPagar");
    DS_TituloPagar = m_dsTitulos.get();
    // These hooks run for this query wherever it is opened or edited, so the detail form and the
    // advance's road pass through the same rules as the list's own buttons.
    Q_TituloPagar->beforeOpen = [this](db::Query& q) { Q_TituloPagarBeforeOpen(q); };
    Q_TituloPagar->afterOpen = [this](db::Query& q) { Q_TituloPagarAfterOpen(q); };
    Q_TituloPagar->afterInsert = [this](db::Query& q) { Q_TituloPagarAfterInsert(q); };
    Q_TituloPagar->afterEdit = [this](db::Query& q) { Q_TituloPagarAfterEdit(q); };
    Q_TituloPagar->beforePost = [this](db::Query& q) { Q_TituloPagarBeforePost(q); };
    Q_TituloPagar->afterPost = [this](db::Query& q) { Q_TituloPagarAfterPost(q); };
    Q_TituloPagar->beforeDelete = [this](db::Query& q) { Q_TituloPagarBeforeDelete(q); };
    // The net value as the screens show it. VALOR_LIQUIDO comes from a package call and has no
    // column type of its own: on a list without rows it is text, and the net value a new
    // payable computes would show without its thousands separator ("2500,75").
    Q_TituloPagar->addCalculatedField("VALOR_LIQUIDO_EXIBIDO", db::DataType::Float)
        .setDisplayFormat("##,###,##0.00");
    // Runs for the rows as they are calculated and copies the net value into the display field.
    Q_TituloPagar->onCalcFields = [](db::Query& q) {
        const db::Field& campo = q.fieldByName("VALOR_LIQUIDO");
        db::Field& exibido = q.fieldByName("VALOR_LIQUIDO_EXIBIDO");
        // The format the detail gives the net value (the currency's) goes with it.
        if (!campo.displayFormat().empty() && exibido.displayFormat() != campo.displayFormat())
            exibido.setDisplayFormat(campo.displayFormat());
        Value liquido = campo.value();
        // Text that reads as a number is turned into one; text that does not leaves the display
        // field empty instead of raising an error.
        if (liquido.kind() == Value::Kind::Text) {
            double numero = 0;
            liquido = db::tryStrToFloat(*liquido.textPtr(), numero) ? Value(numero) : Value();
        }
        exibido.setValue(liquido);
    };
    // Nothing is listed until a company, a user and the states are bound.
    for (const char* p : {"EMPRESA", "CHAVE"}) Q_TituloPagar->paramByName(p).setAsFloat(0);
    // Only 1 switches CRITERIO-R on. GeraTituloAdiantamento does not bind this parameter and
    // relies on the value given here.
    Q_TituloPagar->paramByName("RETORNO_PAGFOR").setAsFloat(0);
    for (const char* p : {"ABERTO", "LIQUIDADO", "VENCIDO"})
        Q_TituloPagar->paramByName(p).setAsString("N");
    Q_TituloPagar->paramByName("USUARIO").setAsString("");

    // Tells whether a company lets approved payables be altered. A null parameter counts as 0,
    // which keeps them locked.
    Q_BloqueiaAlteracaoTitulo =
        CriaConsulta(m_bloqueia, "Q_BloqueiaAlteracaoTitulo",
                     "SELECT /*PRG #4043*/ NVL(ALTERA_TITULO_PAGAR, 0) ALTERA_TITULO_PAGAR FROM "
                     "ZEMPO_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA");
    MainTable = Q_TituloPagar;
}

void TF_Titulo_Pagar::criaLayout() {
    B_Recibo = ToolBar1->addButton("B_Recibo", "&Recibo");
    B_Recibo->setHint("Imprime o recibo de pagamento");
    B_Recibo->onClick = [this](QObject* s) { B_ReciboClick(s); };
    // Moved far to the right before arrange(), so that the exit button comes after the receipt
    // button just added.
    B_Sair->move(ToolBar1->width() + 10000, B_Sair->y());
    ToolBar1->arrange();
    B_Print->setEnabled(true);
    Imprime1->setEnabled(true);

    Panel1 = new ui::Panel(this, "Panel1");
    Panel1->setBevelOuter(ui::BevelStyle::None);
    Panel1->resize(width(), 64);
    Panel1->setAlign(ui::Align::Top);
    Label1 = new ui::Label(Panel1, "Label1", "E&mpresa");
    Label1->move(8, 9);
    Combo_Empresa = new ui::DBLookupComboBox(Panel1, "Combo_Empresa");
    Combo_Empresa->setGeometry(64, 6, 330, 22);
    Combo_Empresa->setStyle(ui::ComboStyle::DropDownList);
    Combo_Empresa->setListSource(DSEmpresa);
    Combo_Empresa->setKeyField("CODIGO_EMPRESA");
    Combo_Empresa->setListField("RAZAO_SOCIAL");
    // Choosing a company lists again at once, whereas the state boxes wait for the next listing.
    Combo_Empresa->onCloseUp = [this](QObject* s) { Combo_EmpresaCloseUp(s); };

    Label2 = new ui::Label(Panel1, "Label2", "Pesquisa");
    Label2->move(8, 38);
    ComboBox1 = new ui::ComboBox(Panel1, "ComboBox1");
    ComboBox1->setStyle(ui::ComboStyle::DropDownList);
    ComboBox1->setGeometry(64, 35, 170, 22);
    QStringList campos;
    // The items are taken from kCampos so that the combo's index can be used directly as the
    // table's index.
    for (const CampoPesquisa& c : kCampos) campos << QString::fromUtf8(c.item);
    ComboBox1->setItems(campos);
    ComboBox1->onChange = [this](QObject* s) { ComboBox1Change(s); };
    ComboBox2 = new ui::ComboBox(Panel1, "ComboBox2");
    ComboBox2->setStyle(ui::ComboStyle::DropDownList);
    ComboBox2->setGeometry(238, 35, 96, 22);
    ComboBox2->setItems(kOperadoresTexto);
    Word_Search = new ui::Edit(Panel1, "Word_Search");
    Word_Search->setGeometry(338, 35, 180, 22);
    RadioMaiuscula = new ui::RadioButton(Panel1, "RadioMaiuscula", "&Maiúsculas");
    RadioMaiuscula->setGeometry(526, 36, 90, 20);
    // Typed text is searched in capitals unless another case is chosen.
    RadioMaiuscula->setChecked(true);
    RadioMinuscula = new ui::RadioButton(Panel1, "RadioMinuscula", "Mi&núsculas");
    RadioMinuscula->setGeometry(618, 36, 90, 20);
    RadioIdentico = new ui::RadioButton(Panel1, "RadioIdentico", "&Idêntico");
    RadioIdentico->setGeometry(710, 36, 80, 20);
    B_Pesquisa = new ui::Button(Panel1, "B_Pesquisa", "&Pesquisa");
    B_Pesquisa->setGeometry(800, 34, 90, 24);
    B_Pesquisa->onClick = [this](QObject* s) { B_PesquisaClick(s); };
    CheckBox1 = new ui::CheckBox(Panel1, "CheckBox1", "Abertos");
    CheckBox1->setGeometry(410, 8, 80, 20);
    CheckBox1->setChecked(true);
    CheckBox2 = new ui::CheckBox(Panel1, "CheckBox2", "Liquidados");
    CheckBox2->setGeometry(490, 8, 90, 20);
    CheckBox3 = new ui::CheckBox(Panel1, "CheckBox3", "Vencidos");
    CheckBox3->setGeometry(580, 8, 80, 20);
    CheckBox4 = new ui::CheckBox(Panel1, "CheckBox4", "PagFor");
    CheckBox4->setGeometry(660, 8, 80, 20);
    CheckBox4->onClick = [this](QObject* s) { CheckBox4Click(s); };
    CheckBox2->onClick = [this](QObject* s) { CheckBox2Click(s); };

    Image1 = new ui::Image(this, "Image1");
    // The two images stay hidden and only hold the pictures that the cell style draws in the
    // "PagFor" column.
    Image1->setPicture(icone(false));
    Image1->hide();
    Image2 = new ui::Image(this, "Image2");
    Image2->setPicture(icone(true));
    Image2->hide();

    DBGrid1 = new ui::DataGrid(this, "DBGrid1", ui::Kind::DBGrid);
    DBGrid1->setAlign(ui::Align::Client);
    DBGrid1->setReadOnly(true);
    // Several rows can be marked because the receipts are printed for the marked payables.
    DBGrid1->setMultiSelect(true);
    DBGrid1->setEnterMovesToNextColumn(true);
    // The order matters: "PagFor" must stay at index 10, which the column settings below, the cell
    // style and DBGrid1MouseUp use as a fixed number.
    const struct {
        const char* campo;
        const char* legenda;
        int largura;
    } colunas[] = {{"CODIGO_EMPRESA", "Empresa", 55},
                   {"SEQUENCIAL_TITULO_PAGAR", "Chave", 60},
                   {"CODIGO_ESPECIE", "Espécie", 55},
                   {"NUMERO_TITULO", "Número", 90},
                   {"CODIGO_FORNECEDOR", "Fornecedor", 70},
                   {"RAZAO_SOCIAL_FORNECEDOR", "Favorecido", 220},
                   {"DATA_VENCIMENTO", "Vencimento", 80},
                   {"CIFRA", "Moeda", 45},
                   {"VALOR", "Valor", 90},
                   {"SITUACAO", "Situação", 80},
                   {"RETORNO", "PagFor", kLarguraPagFor},
                   {"VALOR_ATUALIZADO", "Valor Atualizado", 100},
                   {"VALOR_PAGO", "Valor Pago", 90},
                   {"NUMERO_TITULO_BANCO", "Nº Título Banco", 100},
                   {"DATA_VENCIMENTO_ORIGINAL", "Vencto Original", 90},
                   {"DATA_BAIXA", "Liquidação", 80},
                   {"CODIGO_TIPO_BAIXA", "Tipo Baixa", 70},
                   {"DESCRICAO_MODALIDADE_PAGAMENTO", "Modalidade Pagamento", 140},
                   {"CODIGO_BANCO_PAGAMENTO", "Banco Pagamento", 100},
                   {"CODIGO_AGENCIA_PAGAMENTO", "Agência Pagamento", 100},
                   {"NUMERO_CONTA_PAGAMENTO", "Conta Corrente Pagamento", 140},
                   {"DOCUMENTO_PAGAMENTO", "Documento Pagamento", 140}};
    for (const auto& c : colunas)
        DBGrid1->addColumn(c.campo, QString::fromUtf8(c.legenda), c.largura);
    for (const char* campo :
         {"CODIGO_BANCO_PAGAMENTO", "CODIGO_AGENCIA_PAGAMENTO", "NUMERO_CONTA_PAGAMENTO"})
        SemPagamentoEmBranco(DBGrid1->columnByField(campo));
    // The document column has a placeholder of its own, compared as a whole: "(0) 0" is blanked,
    // "(0) 01" is not.
    SemPagamentoEmBranco(DBGrid1->columnByField("DOCUMENTO_PAGAMENTO"), QStringLiteral("(0) 0"));
    DBGrid1->column(10)->setAlignment(ui::TextAlign::Center);
    // The cell shows an icon in place of the field's text; the next handler supplies the words for
    // that icon.
    DBGrid1->column(10)->onGetText = [](ui::GridColumn&, int, QString& t) { t.clear(); };
    DBGrid1->column(10)->onGetIconText = [this](ui::GridColumn&, int row, QString& t) {
        t = QString::fromUtf8(aguardandoRetorno(row) ? kAguardandoRetorno : kSemRetornoPendente);
    };
    DBGrid1->setDataSource(DS_TituloPagar);
    DBGrid1->onTitleClick = [this](ui::DataGrid&, ui::GridColumn& c) { OnCliqueTitulo(c); };
    // A double click takes the same path as the alter button, including its choice between editing
    // and viewing.
    DBGrid1->onDblClick = [this](QObject* s) { B_AlteraClick(s); };
    // Row colours: overdue red, open blue, settled as they are; the "PagFor" icon.
    DBGrid1->onCellStyle = [this](ui::DataGrid&, const ui::GridCell& cell, ui::CellStyle& st) {
        db::Query& q = *Q_TituloPagar;
        // White text is kept for the selected row while the grid has the focus; without the focus
        // the row shows its state colour again.
        if (cell.selected && cell.gridFocused) {
            st.textColor = Qt::white;
        } else {
            const db::Field& baixa = q.fieldByName("DATA_BAIXA");
            // The current row is read through the field, which also carries values not yet posted;
            // other rows are read by their number.
            const Value vBaixa =
                cell.row == q.currentRow() ? baixa.value() : q.valueAt(cell.row, baixa);
            if (vBaixa.isNull()) {
                const db::Field& venc = q.fieldByName("DATA_VENCIMENTO");
                const Value vVenc =
                    cell.row == q.currentRow() ? venc.value() : q.valueAt(cell.row, venc);
                // Both sides are cut to whole days, so a payable due today is not overdue: due
                // 45000 against 45000.6 compares 45000 with 45000 and stays blue. One without a
                // due date is blue too.
                const bool vencido =
                    !vVenc.isNull() && std::floor(vVenc.asFloat()) < std::floor(DataServidor());
                st.textColor = vencido ? QColor(Qt::red) : QColor(Qt::blue);
            }
        }
        if (cell.column == 10) {
            st.icon =
                QPixmap::fromImage((aguardandoRetorno(cell.row) ? Image2 : Image1)->picture());
            st.iconPos = QPoint(14, 2);
        }
    };
    // Mouse releases on the cells and on the titles (where a column is dragged wider).
    auto* soltura = new SolturaMouse(DBGrid1, [this](QObject* s) { DBGrid1MouseUp(s); });
    // Cells and titles have separate viewports, and Qt sends the mouse events to those, so the
    // filter is installed on both.
    DBGrid1->tableView()->viewport()->installEventFilter(soltura);
    DBGrid1->tableView()->horizontalHeader()->viewport()->installEventFilter(soltura);
    Grid = DBGrid1;
    onKeyDown = [this](QObject* s, int& k, ui::ShiftState sh) { FormKeyDown(s, k, sh); };
    // Lets the form's key handlers see a key before the focused control does, so the search key
    // works from the grid and from the search fields.
    setKeyPreview(true);
}

// Builds the report once. Texts that depend on the moment of printing are left empty here and
// filled in by ppRelatorioBeforePrint.
void TF_Titulo_Pagar::criaRelatorio() {
    m_relatorio = std::make_unique<print::Report>("ppRelatorio");
    ppRelatorio = m_relatorio.get();
    print::Report& r = *ppRelatorio;
    r.setDocumentTitle("Listagem de Títulos a Pagar");
    // The report reads the list's own query, so it prints the rows of the last search.
    r.setDataPipeline(Q_TituloPagar);
    print::Band& cab = r.pageHeader();
    cab.setHeight(34);
    cab.addImage("ppLogo", {0, 0, 30, 14});
    cab.addLabel("ppTitulo", {35, 2, 160, 8}, "Listagem de Títulos a Pagar").setFont({14, true});
    // In the order of CheckBox1 to CheckBox4. B_PrintClick looks the boxes up by the names
    // ppCheckBox1 to ppCheckBox4 and copies the states by position.
    const char* caixas[] = {"Abertos", "Liquidados", "Vencidos", "PagFor"};
    for (int i = 0; i < 4; ++i)
        cab.addCheckBox("ppCheckBox" + std::to_string(i + 1), {35.0 + i * 30, 12, 28, 5},
                        caixas[i]);
    cab.addLabel("ppLabelEmpresa", {0, 19, 18, 5}, "Empresa:").setFont({9, true});
    cab.addLabel("ppEmpresa", {18, 19, 170, 5}, "");
    // One table for the captions, the rows and the totals, so that they stand over each other.
    // The supplier's name leaves the amounts room for captions that do not run into each other
    // ("Vr. Aberto", "Vr. Atualizado").
    const struct {
        const char* titulo;
        const char* campo;
        double x, w;
        // Marks the amounts: they are right aligned, formatted with two decimals and totalled in
        // the summary.
        bool valor;
    } colunas[] = {{"Emp.", "CODIGO_EMPRESA", 0, 9, false},
                   {"Chave", "SEQUENCIAL_TITULO_PAGAR", 9, 14, false},
                   {"Esp.", "CODIGO_ESPECIE", 23, 10, false},
                   {"Número", "NUMERO_TITULO", 33, 22, false},
                   {"Favorecido", "RAZAO_SOCIAL_FORNECEDOR", 55, 40, false},
                   {"Emissão", "DATA_EMISSAO", 95, 16, false},
                   {"Vencimento", "DATA_VENCIMENTO", 111, 16, false},
                   {"Vr. Original", "VALOR", 127, 17, true},
                   {"Vr. Aberto", "VALOR_ABERTO", 144, 17, true},
                   {"Vr. Atualizado", "VALOR_ATUALIZADO", 163, 18, true},
                   {"Vr.Pago", "VALOR_PAGO", 181, 16, true}};
    int n = 0;
    for (const auto& c : colunas) {
        auto& l = cab.addLabel("ppTit" + std::to_string(n++), {c.x, 28, c.w, 5}, c.titulo);
        l.setFont({6, true});
        // The amounts' captions stand over their right-aligned figures.
        if (c.valor) l.setAlignment(print::HAlign::Right);
    }
    print::Band& det = r.detail();
    det.setHeight(4.5);
    for (const auto& c : colunas) {
        // A text longer than its column is cut a millimetre short of the next one.
        auto& t = det.addDBText(std::string("pp") + c.campo, {c.x, 0, c.valor ? c.w : c.w - 1, 4.5},
                                c.campo);
        t.setFont({7, false});
        if (c.valor) t.setDisplayFormat("##,##0.00").setAlignment(print::HAlign::Right);
    }
    print::Band& sum = r.summary();
    sum.setHeight(7);
    sum.addLabel("ppTotal", {95, 1, 30, 5}, "Total").setFont({8, true});
    for (const auto& c : colunas) {
        if (!c.valor) continue;
        // Placed with the x and width of its column, so a column that is moved takes its total
        // along.
        sum.addDBCalc(std::string("ppSoma") + c.campo, {c.x, 1, c.w, 5}, c.campo)
            .setDisplayFormat("##,##0.00")
            .setAlignment(print::HAlign::Right)
            .setFont({7, true});
    }
    print::Band& rod = r.pageFooter();
    rod.setHeight(6);
    rod.addLabel("ppProduto", {0, 0, 60, 5}, "ZEMPO - Gestão de Frigoríficos").setFont({7, false});
    rod.addLabel("ppEmissao", {62, 0, 60, 5}, "").setFont({7, false});
    rod.addSystemVariable("ppPagina", {130, 0, 25, 5}, print::SystemVariable::PageNumber)
        .setFont({7, false});
    rod.addLabel("ppUsuario", {157, 0, 40, 5}, "").setFont({7, false});
    // Run at print time, because company, user and logo can differ from one print to the next
    // while the report object stays the same.
    r.beforePrint = [this](print::Report&) { ppRelatorioBeforePrint(); };
}

// ---------------------------------------------------------------- lifecycle

void TF_Titulo_Pagar::FormCreate(QObject* Sender) {
    TF_EntryGrid2::FormCreate(Sender);
    // Made after the base class has run and kept for the life of the form. The row events look for
    // this detail, and GeraTituloAdiantamento uses it right after making the list.
    m_detalhe = ui::make<TF_Titulo_Pagar_Detalhe>(this);
    F_Titulo_Pagar_Detalhe = m_detalhe.get();
    m_dataPagamento = ui::make<TF_Titulo_Pagar_DataPagamento>(this);
    F_Titulo_Pagar_DataPagamento = m_dataPagamento.get();
    MainTable = Q_TituloPagar;
    F_Titulo_Pagar_Detalhe->Lista = this;
    F_Titulo_Pagar_Detalhe->MainTable = Q_TituloPagar;
    // Stays "O" in a list that is never shown, such as the one made for an advance; FormShow
    // changes it to "T". The delete rules are told which of the two applies.
    v_origem = "O";
    // The statement as designed, before blocks are switched or operators replaced. Until it is
    // stored here, the before-open event has nothing to restore and leaves the text alone.
    sql_titulo_pagar = Q_TituloPagar->sql().text();
    Q_BloqueiaAlteracaoTitulo->close();
    // Opened for the current company; B_AlteraClick binds the payable's own company before it
    // relies on the answer.
    Q_BloqueiaAlteracaoTitulo->paramByName("CODIGO_EMPRESA").setAsFloat(double(EmpresaAtual()));
    Q_BloqueiaAlteracaoTitulo->open();
}

// Shared by the icon and its wording, so the two cannot disagree. A value other than 0 means the
// row awaits the bank.
bool TF_Titulo_Pagar::aguardandoRetorno(int row) const {
    const db::Query& q = *Q_TituloPagar;
    const db::Field& r = q.fieldByName("RETORNO");
    const Value v = row == q.currentRow() ? r.value() : q.valueAt(row, r);
    return v.asInteger() != 0;
}

void TF_Titulo_Pagar::DBGrid1MouseUp(QObject*) {
    // The grid lays "PagFor" out again (40 pixels, or its title's width where the title needs
    // more); the widths the user gave the other columns stay.
    QTableView* tabela = DBGrid1->tableView();
    // Taken before "PagFor" is set, because that call lays the other columns out again too.
    std::vector<int> larguras;
    for (int i = 0; i < DBGrid1->columnCount(); ++i) larguras.push_back(tabela->columnWidth(i));
    DBGrid1->column(10)->setWidth(kLarguraPagFor);
    // Qt reports a width of 0 for a hidden column; writing that back would leave the column
    // without width when it is shown again.
    for (int i = 0; i < DBGrid1->columnCount(); ++i)
        if (i != 10 && !tabela->isColumnHidden(i)) tabela->setColumnWidth(i, larguras[size_t(i)]);
}

// Sets the starting state of the search. The company and the search fields must be set before the
// button is clicked, since that click reads them and opens the list.
void TF_Titulo_Pagar::FormShow(QObject* Sender) {
    Q_Empresa->close();
    Q_Empresa->open();
    // Key 0 is the "<Todas>" row, so the first listing is not limited to one company.
    Combo_Empresa->setKeyValue(Value(0));
    ComboBox1->setItemIndex(0);
    ComboBox2->setItems(kOperadoresTexto);
    ComboBox2->setItemIndex(0);
    B_Pesquisa->click();
    B_Recibo->setVisible(ValorConfig("Recibo_Titulo_Pagar").asString() == "1");
    titulo = 0;
    // From here on the delete rules are told that the list was opened as a screen of its own.
    v_origem = "T";
    TF_EntryGrid2::FormShow(Sender);
}

void TF_Titulo_Pagar::FormDestroy(QObject* Sender) {
    TF_EntryGrid2::FormDestroy(Sender);
    m_detalhe.reset();
    // Cleared along with the object, because the row events test this pointer before they touch
    // the detail.
    F_Titulo_Pagar_Detalhe = nullptr;
    m_dataPagamento.reset();
    F_Titulo_Pagar_DataPagamento = nullptr;
}

void TF_Titulo_Pagar::FormKeyPress(QObject* Sender, QChar& Key) {
    // In the grid, Enter moves to the next column and wraps around: with 22 columns, index 21 goes
    // to (21 + 1) % 22 = 0. The key is cleared and the base handler skipped, so it is not acted on
    // twice.
    if (Key == QChar('\r') && DBGrid1->hasFocus()) {
        Key = QChar();
        const int n = DBGrid1->columnCount();
        if (n > 0) DBGrid1->setSelectedIndex((DBGrid1->selectedIndex() + 1) % n);
        return;
    }
    TF_EntryGrid2::FormKeyPress(Sender, Key);
}

void TF_Titulo_Pagar::FormKeyDown(QObject*, int& Key, ui::ShiftState) {
    // This key does the same as the search button; setting it to 0 marks it as handled.
    if (Key == 120) {
        Key = 0;
        B_PesquisaClick(B_Pesquisa);
    }
}

// Gives the company for the searches and for a new payable. A chosen 0 is returned as it is and
// means all companies.
double TF_Titulo_Pagar::empresaCombo() const {
    const Value v = Combo_Empresa->keyValue();
    if (!v.isNull()) return v.asFloat();
    // No company chosen yet: the combo stands on the company list's current row.
    if (Q_Empresa->active() && !Q_Empresa->isEmpty())
        return Q_Empresa->fieldByName("CODIGO_EMPRESA").asFloat();
    // Without a company list the result is 0, which leaves the company block off.
    return 0;
}

// ---------------------------------------------------------------- searching

void TF_Titulo_Pagar::B_PesquisaClick(QObject*) {
    ui::WaitCursor espera;
    db::Query& q = *Q_TituloPagar;
    // Closed before the statement and parameters change. If the typed search value is refused
    // during the opening, the list stays closed and does not show rows of an earlier search.
    q.close();
    q.sql().setText(sql_titulo_pagar);
    q.paramByName("EMPRESA").setAsFloat(empresaCombo());
    q.paramByName("USUARIO").setAsString(UsuarioBanco());
    // A key left from an earlier opening would override the state boxes and switch the search
    // field off, so it is put back to 0.
    q.paramByName("CHAVE").setAsFloat(0);
    q.paramByName("ABERTO").setAsString(CheckBox1->isChecked() ? "S" : "N");
    q.paramByName("LIQUIDADO").setAsString(CheckBox2->isChecked() ? "S" : "N");
    q.paramByName("VENCIDO").setAsString(CheckBox3->isChecked() ? "S" : "N");
    q.paramByName("RETORNO_PAGFOR").setAsFloat(CheckBox4->isChecked() ? 1 : 0);
    q.open();
}

// Lists again for the chosen company with the current state boxes. The statement needs no
// resetting here, because the before-open event restores the designed text; the search field
// applies as in a normal search.
void TF_Titulo_Pagar::Combo_EmpresaCloseUp(QObject*) {
    db::Query& q = *Q_TituloPagar;
    q.close();
    q.paramByName("EMPRESA").setAsFloat(empresaCombo());
    q.paramByName("USUARIO").setAsString(UsuarioBanco());
    q.paramByName("CHAVE").setAsFloat(0);
    q.paramByName("ABERTO").setAsString(CheckBox1->isChecked() ? "S" : "N");
    q.paramByName("LIQUIDADO").setAsString(CheckBox2->isChecked() ? "S" : "N");
    q.paramByName("VENCIDO").setAsString(CheckBox3->isChecked() ? "S" : "N");
    q.open();
}

void TF_Titulo_Pagar::ComboBox1Change(QObject*) {
    const int i = ComboBox1->itemIndex();
    // Index 1 is the key, 6 to 8 are the dates and 9 is the amount. The supplier's code at 10 is
    // bound as text and so keeps the text operators.
    const bool relacional = i == 1 || (i >= 6 && i <= 9);
    ComboBox2->setItems(relacional ? kOperadoresRelacionais : kOperadoresTexto);
    // The old index could point at a different operator in the new list, so the choice returns to
    // "Contendo" or "=".
    ComboBox2->setItemIndex(0);
}

// Ticking "PagFor" selects open and overdue payables and drops the settled ones, which makes the
// next listing use CRITERIO-A for the states together with CRITERIO-R. Unticking it leaves the
// other boxes as they are.
void TF_Titulo_Pagar::CheckBox4Click(QObject*) {
    if (!CheckBox4->isChecked()) return;
    CheckBox1->setChecked(true);
    CheckBox3->setChecked(true);
    CheckBox2->setChecked(false);
    CheckBox4->setChecked(true);
}

// The counterpart of CheckBox4Click: settled payables and "PagFor" exclude each other. It reacts
// only to ticking, so when CheckBox4Click unticks this box "PagFor" stays ticked.
void TF_Titulo_Pagar::CheckBox2Click(QObject*) {
    if (CheckBox2->isChecked()) CheckBox4->setChecked(false);
}

void TF_Titulo_Pagar::Q_TituloPagarBeforeOpen(db::Query& q) {
    // Every opening starts from the designed statement (the parameters keep their values).
    if (!sql_titulo_pagar.empty() && q.sql().text() != sql_titulo_pagar)
        q.sql().setText(sql_titulo_pagar);
    // The list's blocks are all switched off first, so the ones collected below are the only ones
    // in force.
    AlternaBlocosSQL(q, BlocosListaTituloPagar(), false);
    // A whole day, so comparisons with due dates do not depend on the time of the search.
    q.paramByName("HOJE").setAsDate(std::floor(DataServidor()));
    const std::string usuario = aparado(UsuarioBanco());
    q.paramByName("USUARIO").setAsString(usuario);

    std::vector<std::string> ligar;
    const Value ve = ConexaoDe(q).selectValue(
        "SELECT /*PRG #4043*/ NVL(VISUALIZAR_TITULO_PAGAR, 0) FROM ZEMPO_RH.FUNCIONARIO WHERE "
        "USERNAME = :USUARIO",
        {{"USUARIO", Value(usuario)}});
    // A user without an employee row is treated like one without the right to view the payables:
    // CRITERIO-U applies to both.
    if (ve.isNull() || ve.asInteger() == 0) ligar.push_back("CRITERIO-U");
    ligar.push_back("CRITERIO-U2");
    if (q.paramByName("EMPRESA").value().asFloat() != 0) ligar.push_back("CRITERIO-E");
    if (q.paramByName("RETORNO_PAGFOR").value().asFloat() == 1) ligar.push_back("CRITERIO-R");
    // A key takes the place of the state blocks, so the payable is found whether it is open,
    // settled or overdue. The user blocks and, if bound, the company block still apply, which is
    // why a search by key can come back empty.
    const bool chave = q.paramByName("CHAVE").value().asFloat() != 0;
    if (chave) {
        ligar.push_back("CRITERIO-01");
    } else {
        // The three states choose the blocks. Open alone, the form's starting state, gives A and
        // B; open with overdue gives A; overdue alone gives A and C. With none or all three set,
        // no state block is added and the list is not limited by state.
        const bool a = q.paramByName("ABERTO").value().asString() == "S";
        const bool l = q.paramByName("LIQUIDADO").value().asString() == "S";
        const bool v = q.paramByName("VENCIDO").value().asString() == "S";
        if (a && !l && !v)
            ligar.insert(ligar.end(), {"CRITERIO-A", "CRITERIO-B"});
        else if (a && l && !v)
            ligar.push_back("CRITERIO-F");
        else if (a && !l && v)
            ligar.push_back("CRITERIO-A");
        else if (!a && l && !v)
            ligar.push_back("CRITERIO-D");
        else if (!a && l && v)
            ligar.push_back("CRITERIO-C");
        else if (!a && !l && v)
            ligar.insert(ligar.end(), {"CRITERIO-A", "CRITERIO-C"});
    }
    AlternaBlocosSQL(q, ligar, true);
    // A key asked for lists that payable: the search field does not filter it away.
    if (!chave) aplicaPesquisa(q);
}

// Adds the search field to the statement being opened: it converts the typed text, binds it,
// switches the field's block on and puts the chosen operator into it. An empty box adds nothing.
void TF_Titulo_Pagar::aplicaPesquisa(db::Query& q) {
    std::string valor = ss(Word_Search->text());
    if (valor.empty()) return;
    const int indice = ComboBox1->itemIndex();
    // Covers a combo without a choice (-1) as well as an index beyond the table.
    if (indice < 0 || indice >= int(std::size(kCampos))) return;
    const CampoPesquisa& campo = kCampos[indice];
    char n[4];
    // Two digits to match the block names: index 7 gives CRITERIO-07, index 10 gives CRITERIO-10.
    std::snprintf(n, sizeof n, "%02d", indice);
    const std::string tag = std::string("CRITERIO-") + n;
    const std::string operador = ss(ComboBox2->text());

    valor = aparado(valor);
    // Kept before the case change and the wildcards, so an error message quotes the user's own
    // text.
    const std::string digitado = valor;
    // The change of case goes through Qt strings so that accented letters change too, "ação" to
    // "AÇÃO". "Idêntico" leaves the text as typed.
    if (RadioMaiuscula->isChecked())
        valor = ss(qs(valor).toUpper());
    else if (RadioMinuscula->isChecked())
        valor = ss(qs(valor).toLower());
    // With the starting settings "silva" is bound as "%SILVA%". The operators offered for numbers
    // and dates match none of these cases, so their text stays convertible.
    if (operador == "Contendo")
        valor = "%" + valor + "%";
    else if (operador == "Iniciado")
        valor = valor + "%";
    else if (operador == "Finalizado")
        valor = "%" + valor;

    // The value is checked before the statement changes: a bad one leaves the list closed.
    db::Param& p = q.paramByName(campo.parametro);
    switch (campo.tipo) {
        case Tipo::Texto:
            p.setAsString(valor);
            break;
        case Tipo::Numero: {
            double v = 0;
            if (!db::tryStrToFloat(valor, v))
                throw db::Error(
                    1722, "\"" + digitado + "\" não é um número válido para " + campo.item + ".");
            p.setAsFloat(v);
            break;
        }
        case Tipo::Data: {
            double d = 0;
            bool ok = true;
            // A failed conversion is caught and raised again as a message that names the field and
            // the expected form of the date.
            try {
                d = db::strToDate(valor);
            } catch (...) {
                ok = false;
            }
            if (!ok)
                throw db::Error(1858, "\"" + digitado + "\" não é uma data válida para " +
                                          campo.item + " (dd/mm/aaaa).");
            // Bound as a whole day, without a time of day.
            p.setAsDate(std::floor(d));
            break;
        }
    }
    // The block is switched on first, then the operator is replaced in the lines that carry its
    // tag. The before-open event starts from the designed text, so those lines still hold the
    // original "=".
    AlternaBlocosSQL(q, {tag}, true);
    q.sql().setText(MontaCriterioTexto(q.sql().text(), tag, operador));
}

// Gives the value columns their formats after an opening. A field the statement lacks is skipped,
// and one that already has the format is not set again.
void TF_Titulo_Pagar::Q_TituloPagarAfterOpen(db::Query& q) {
    auto formata = [&q](const char* campo, const char* formato) {
        db::Field* f = q.findField(campo);
        if (f && f->displayFormat() != formato) f->setDisplayFormat(formato);
    };
    for (const char* c : kColunasValor) formata(c, kFormatoValor);
    for (const char* c : kColunasCambio) formata(c, ",0.0000");
}

// ---------------------------------------------------------------- the row's events

void TF_Titulo_Pagar::Q_TituloPagarAfterInsert(db::Query& q) {
    LinhaConsultaTituloPagar linha(q);
    // Fills the new row with its starting values; the company comes from the combo, or from the
    // company list when nothing is chosen.
    PreencheNovoTituloPagar(linha, empresaCombo());
    // The charges take over the format of VALOR, so the amounts of a new payable are shown alike.
    const std::string formato = q.fieldByName("VALOR").displayFormat();
    for (const char* f : {"MULTA", "MORA_DIARIA", "DESPESAS", "ABATIMENTO"})
        q.fieldByName(f).setDisplayFormat(formato);
    // Read after the row has been filled, when the key is in it. GeraTituloAdiantamento uses it to
    // tell later whether this row was saved.
    chaveInserida = q.fieldByName("SEQUENCIAL_TITULO_PAGAR").asFloat();
}

void TF_Titulo_Pagar::Q_TituloPagarAfterEdit(db::Query& q) {
    q.fieldByName("VALOR_LIQUIDO").setDisplayFormat("##,###,##0.00");
    LinhaConsultaTituloPagar linha(q);
    AtualizaTituloPagarAoEditar(linha);
    // The detail may be gone already when FormDestroy has run, hence the test.
    if (F_Titulo_Pagar_Detalhe) F_Titulo_Pagar_Detalhe->desabilita_origem_avulso();
}

// Collects what the rules need beyond the row itself, namely the day, whether cost rows exist and
// a way to lock the issue date, and hands their result to ExigeVerificacao with a function that
// moves the focus.
void TF_Titulo_Pagar::Q_TituloPagarBeforePost(db::Query& q) {
    LinhaConsultaTituloPagar linha(q);
    ContextoGravacaoTituloPagar ctx;
    // The context only points to the row adapter, which must therefore outlive it; both are locals
    // of this function.
    ctx.titulo = &linha;
    ctx.hoje = std::floor(DataServidor());
    TF_Titulo_Pagar_Detalhe* d = F_Titulo_Pagar_Detalhe;
    // Without a detail, or with its cost query closed, the payable counts as having no costs.
    ctx.possuiCustos =
        d && d->Q_Custo_Titulo_Pagar->active() && !d->Q_Custo_Titulo_Pagar->isEmpty();
    if (d)
        ctx.bloqueiaDataEmissao = [d] {
            d->DBDateEdit1->setEnabled(false);
            d->DBDateEdit1->setColor(ui::colors::buttonFace());
        };
    ExigeVerificacao(AplicaRegrasGravacaoTituloPagar(ctx), [d](const std::string& campo) {
        if (!d) return;
        // A result for another field moves no focus.
        if (campo == "DATA_DESCONTO")
            d->DBDateEdit4->setFocusIfCan();
        else if (campo == "CODIGO_ESPECIE")
            d->DBEdit15->setFocusIfCan();
    });
}

void TF_Titulo_Pagar::Q_TituloPagarAfterPost(db::Query& q) {
    TF_Titulo_Pagar_Detalhe* d = F_Titulo_Pagar_Detalhe;
    if (!d) return;
    // The cost rows follow the posted payable, so they are made here and not before the post.
    d->GeraCustoTituloPagar();
    // With data replication in use, the company of a posted payable can no longer be changed in
    // the detail.
    if (ValorConfig("utiliza_replicacao_dados").asString() == "1" &&
        !q.fieldByName("CODIGO_EMPRESA").isNull()) {
        d->DBEdit20->setReadOnly(true);
        d->DBEdit20->setColor(ui::colors::buttonFace());
        d->b_Empresa->setEnabled(false);
    }
    // The position of an item in RG_Origem, which sits one place further on when the academic
    // option is in use: items 6 and 7 are then concerned, otherwise 5 and 6.
    const int conversao = ValorConfig("utiliza_academico").asString() == "1" ? 6 : 5;
    // A payable of origin "O" has the whole origin group locked; for the others only single items
    // are switched off.
    if (q.fieldByName("ORIGEM").asString() == "O")
        d->RG_Origem->setEnabled(false);
    else
        d->RG_Origem->setItemEnabled(conversao, false);
    d->RG_Origem->setItemEnabled(conversao + 1, false);
    d->RG_Origem->setItemEnabled(2, d->AdiantamentoFornecedorDetalhe);
    d->desabilita_origem_avulso();
}

void TF_Titulo_Pagar::Q_TituloPagarBeforeDelete(db::Query& q) {
    // The second argument is false in a list that was never shown, where v_origem is still "O".
    ExigeVerificacao(AplicaRegrasExclusaoTituloPagar(LinhaConsultaTituloPagar(q), v_origem != "O"));
}

// ---------------------------------------------------------------- new, alter, delete

void TF_Titulo_Pagar::B_NovoClick(QObject* Sender) {
    TF_EntryGrid2::B_NovoClick(Sender);
    TF_Titulo_Pagar_Detalhe& d = *F_Titulo_Pagar_Detalhe;
    // The flag and the instalment button are set before NovoRegistro, because the detail is kept
    // between uses and still has the state of its last one.
    d.AtivaOuDesativa = true;
    d.b_parcela->setEnabled(true);
    d.NovoRegistro(*Q_TituloPagar);
}

void TF_Titulo_Pagar::B_AlteraClick(QObject* Sender) {
    TF_EntryGrid2::B_AlteraClick(Sender);
    db::Query& q = *Q_TituloPagar;
    if (!q.active() || q.isEmpty()) return;
    TF_Titulo_Pagar_Detalhe& d = *F_Titulo_Pagar_Detalhe;
    // A payable with neither an approval nor a "visto" can be edited. With one of them the
    // company's parameter decides, so approval 1 and parameter 0 lead to a view.
    bool altera = q.fieldByName("EXISTE_APROVACAO").asInteger() == 0 &&
                  q.fieldByName("EXISTE_VISTO").asInteger() == 0;
    if (!altera) {
        // Asked again for the payable's own company, which can differ from the current one that
        // FormCreate bound.
        Q_BloqueiaAlteracaoTitulo->close();
        Q_BloqueiaAlteracaoTitulo->paramByName("CODIGO_EMPRESA")
            .setValue(q.fieldByName("CODIGO_EMPRESA").value());
        Q_BloqueiaAlteracaoTitulo->open();
        altera = !Q_BloqueiaAlteracaoTitulo->isEmpty() &&
                 Q_BloqueiaAlteracaoTitulo->fieldByName("ALTERA_TITULO_PAGAR").asInteger() != 0;
    }
    // Read before the detail runs, so the total below belongs to the payable that was opened even
    // if the list moves to another row.
    const Value chave = q.fieldByName("SEQUENCIAL_TITULO_PAGAR").value();
    if (altera) {
        d.AtivaOuDesativa = true;
        // Composed before the editing starts, while the row still holds its old values.
        Log_Zempo = LogAlteracaoTituloPagar(LinhaConsultaTituloPagar(q));
        // Instalments are offered for a new payable, not for one being altered.
        d.b_parcela->setEnabled(false);
        d.AlteraRegistro(q);
    } else {
        // A view: the row stays in browse and nothing typed reaches it.
        d.AtivaOuDesativa = false;
        d.ConsultaRegistro(q);
    }
    d.Q_Total->close();
    d.Q_Total->paramByName("Chave").setValue(chave);
    d.Q_Total->open();
}

void TF_Titulo_Pagar::B_ExcluiClick(QObject* Sender) {
    TF_EntryGrid2::B_ExcluiClick(Sender);
    if (!Q_TituloPagar->active() || Q_TituloPagar->isEmpty()) return;
    TF_Titulo_Pagar_Detalhe& d = *F_Titulo_Pagar_Detalhe;
    d.AtivaOuDesativa = true;
    // Composed while the row still exists; after the deletion its values could not be read.
    Log_Zempo = LogExclusaoTituloPagar(LinhaConsultaTituloPagar(*Q_TituloPagar));
    d.ExcluiRegistro(*Q_TituloPagar);
}

// ---------------------------------------------------------------- printing

void TF_Titulo_Pagar::B_PrintClick(QObject* Sender) {
    if (Sender != B_Print) return;
    print::Report& r = *ppRelatorio;
    const ui::CheckBox* caixas[] = {CheckBox1, CheckBox2, CheckBox3, CheckBox4};
    // The printed boxes show the states as they are ticked now.
    for (int i = 0; i < 4; ++i)
        if (auto* c = dynamic_cast<print::CheckBox*>(
                r.findComponent("ppCheckBox" + std::to_string(i + 1))))
            c->setChecked(caixas[i]->isChecked());
    // The report moves through the list's own query, and the grid would otherwise follow it row by
    // row. The small object below switches the controls on again on the way out, also after an
    // exception.
    Q_TituloPagar->disableControls();
    struct Reabilita {
        db::Query* q;
        ~Reabilita() { q->enableControls(); }
    } reabilita{Q_TituloPagar};
    r.setDeviceType(print::Report::Device::Screen);
    ui::FormPtr<TF_Preview> preview = ui::make<TF_Preview>(this);
    preview->Execute(r);
}

void TF_Titulo_Pagar::ppRelatorioBeforePrint() {
    print::Report& r = *ppRelatorio;
    // A component that is missing or of another type makes the cast null, and its text is then
    // left alone.
    if (auto* l = dynamic_cast<print::Label*>(r.findComponent("ppEmpresa")))
        l->setText(ss(Combo_Empresa->text()));
    if (auto* l = dynamic_cast<print::Label*>(r.findComponent("ppEmissao")))
        l->setText("Emissão: " + ss(ui::formatDateTime("mm/dd/yyyy h:nn:ss", DataServidor())));
    if (auto* l = dynamic_cast<print::Label*>(r.findComponent("ppUsuario")))
        l->setText("Usuário: " + UsuarioBanco());
    CarregaLogotipoEmpresa({dynamic_cast<print::Image*>(r.findComponent("ppLogo"))});
}

void TF_Titulo_Pagar::B_ReciboClick(QObject*) {
    db::Query& q = *Q_TituloPagar;
    // Ends the action without a message when there is nothing to print.
    if (!q.active() || q.isEmpty()) db::silentAbort();
    db::BookmarkList& selecionados = DBGrid1->selectedRows();
    // The current row must be among the marked ones; marked rows elsewhere in the list are not
    // enough.
    if (selecionados.count() == 0 || !selecionados.currentRowSelected()) {
        ui::messages().information("ATENÇÃO: É necessário selecionar o(s) Título(s) !");
        DBGrid1->setFocusIfCan();
        db::silentAbort();
    }
    // The selection replaces the session's key list 0 as a whole. The list is the session's own
    // (a temporary table): the unit takes no lock of the database file, so another clerk's save
    // does not hold the print back.
    {
        db::Transaction tx(ConexaoDe(q), db::Session::WriteLock::None);
        // Emptied first, so that keys from an earlier print do not bring their receipts along.
        LimpaClausulaIn(0);
        const db::Field& chave = q.fieldByName("SEQUENCIAL_TITULO_PAGAR");
        // The keys are read by row number from the bookmarks, so the list does not have to be
        // moved to each marked payable.
        for (const db::Bookmark& b : selecionados.items())
            InsereClausulaIn(0, q.valueAt(q.rowOf(b), chave));
        tx.commit();
    }
    // Called after the commit, when the key list is complete and the transaction is closed.
    F_Titulo_Pagar_DataPagamento->ImprimeRecibos(q, this);
}

// ---------------------------------------------------------------- emission window

int TF_Titulo_Pagar::DiasEmissaoTituloAvulso() {
    // The qualifier is needed: without it the name would find this method again and the call would
    // never end.
    return zempo::DiasEmissaoTituloAvulso();
}

bool TF_Titulo_Pagar::habilitarDataEmissao(const db::Query& Row) {
    // Applies the number of days given by the method above to the row passed in, which need not be
    // the list's own query.
    return HabilitaDataEmissao(LinhaConsultaTituloPagar(Row), DiasEmissaoTituloAvulso());
}

}  // namespace zempo
