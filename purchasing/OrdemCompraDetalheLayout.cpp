// The controls of the purchase-order detail: header panels, state tool bar, the three levels of
// tabs, grids and pop-up menu items. The order's own controls get their field names here and
// are bound to the list's DS_MainTable when the screen is shown (liga()).
#include <QPointer>
#include <algorithm>
#include <utility>
#include <vector>

#include "forms/base/ConstrucaoTela.h"
#include "platform/db/datasource.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/menu.h"
#include "platform/ui/pages.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/widgets.h"
#include "purchasing/OrdemCompraDetalhe.h"
#include "purchasing/OrdemCompraDetalheConsulta.h"

namespace zempo {

namespace {

// Gives the text its field name and rectangle but passes no data source. A text that reads
// something other than the order's main table therefore needs a setDataSource of its own after
// this call.
ui::DBText* texto(QWidget* pai, const char* nome, const char* campo, const QRect& r) {
    return construcao::vinculado(new ui::DBText(pai, nome), campo, r);
}

ui::DBCheckBox* caixa(QWidget* pai, const char* nome, const QString& legenda, const char* campo,
                      const QRect& r) {
    auto* c = construcao::vinculado(new ui::DBCheckBox(pai, nome, legenda), campo, r);
    // The field holds the characters 1 and 0, not a boolean. Each check box made through this
    // helper shares that pair, so a column with other values needs its own setValues afterwards.
    c->setValues("1", "0");
    return c;
}

// The memo fills its parent, so the caller sizes the group box around it and not the memo. As with
// texto, no data source is passed: DBMemoObservacaoAcerto gets its own later, the memos of the
// remarks tab do not.
ui::DBMemo* memo(QWidget* pai, const char* nome, const char* campo) {
    auto* m = new ui::DBMemo(pai, nome);
    m->setDataField(campo);
    m->setAlign(ui::Align::Client);
    return m;
}

// A search button beside a code edit (F3 in the edit clicks it).
// The size across the alignment: the height of a top or bottom part, the width of a left or
// right one.
void alinha(QWidget* w, QWidget* pai, ui::Align a, int tamanho) {
    // Turns the single size into a width or a height. Left with 400 in a parent 64 high gives 400
    // x 64; Top with 28 in a parent 1000 wide gives 1000 x 28. Client takes the second branch too,
    // so there the number is only a starting height before the part fills the space left over.
    const bool lateral = a == ui::Align::Left || a == ui::Align::Right;
    w->resize(lateral ? tamanho : pai->width(), lateral ? pai->height() : tamanho);
    ui::setAlign(w, a);
}

// A bare strip without a bevel, used as a holder for other controls. It starts from the parent's
// present size, so the parent should have its own size first. Strips on the same edge are made in
// the order in which they are to stack, from the edge inwards.
ui::Panel* painel(QWidget* pai, const char* nome, ui::Align a, int tamanho) {
    auto* p = new ui::Panel(pai, nome);
    p->setBevelOuter(ui::BevelStyle::None);
    alinha(p, pai, a, tamanho);
    return p;
}

// Same sizing as painel, but with a frame and a caption. The frame's title takes the top of the
// box, which is why controls placed by hand inside one start about 18 to 22 pixels down.
ui::GroupBox* caixaGrupo(QWidget* pai, const char* nome, const QString& legenda, ui::Align a,
                         int tamanho) {
    auto* g = new ui::GroupBox(pai, nome, legenda);
    alinha(g, pai, a, tamanho);
    return g;
}

// Columns are made in the order of the list, and callers rely on this when they address them by
// index. Each starts 90 wide until a caller changes it. A null fonte leaves the grid unbound, and
// an empty list leaves it without columns; in both cases the rest has to be supplied after
// criaLayout's call.
ui::DataGrid* grade(QWidget* pai, const char* nome, ui::Kind tipo, db::DataSource* fonte,
                    std::initializer_list<std::pair<const char*, const char*>> colunas) {
    auto* g = new ui::DataGrid(pai, nome, tipo);
    g->setAlign(ui::Align::Client);
    for (const auto& [campo, legenda] : colunas) g->addColumn(campo, legenda, 90);
    if (fonte) g->setDataSource(fonte);
    return g;
}

// A label and the read-only text beside it.
struct RotuloTexto {
    // A reference to the form's own pointer member: linhaDeTextos assigns the new label through
    // it, so the member is set as a side effect of laying out the line. The same holds for texto
    // below.
    ui::Label*& rotulo;
    const char* nomeRotulo;
    const char* legenda;
    ui::DBText*& texto;
    const char* nomeTexto;
    const char* campo;
    // Width in pixels reserved for the value, whatever its length. It also decides where the next
    // pair starts.
    int largura;
};

// Pairs of label and text in one line from the left edge.
// Each text keeps its slot: a long value is cut at the slot's end rather than running over
// the next pair.
void linhaDeTextos(QWidget* pai, int y, bool negrito, std::initializer_list<RotuloTexto> pares,
                   int x = 8) {
    // x walks along the line. With x = 8, a caption 50 wide and a slot of 70, the text starts at 8
    // + 50 + 4 = 62 and the next caption at 62 + 70 + 10 = 142. Nothing wraps, so the caller has
    // to choose slots that fit the parent's width.
    for (const RotuloTexto& p : pares) {
        p.rotulo = construcao::rotulo(pai, p.nomeRotulo, p.legenda, x, y);
        p.rotulo->setBold(negrito);
        // Measured after setBold, because bold captions are wider; measuring first would let the
        // text start on top of its caption.
        x += p.rotulo->sizeHint().width() + 4;
        p.texto = texto(pai, p.nomeTexto, p.campo, {x, y + 3, p.largura, 18});
        // Automatic sizing goes off before the final geometry is set, otherwise the control could
        // grow with its value and leave the slot. The height then comes from the font instead of
        // the provisional 18. The 3 pixels added to y match the texts placed by hand, such as row
        // 6 with its text at 9.
        p.texto->setAutoSize(false);
        p.texto->setGeometry(x, y + 3, p.largura, p.texto->fontMetrics().height());
        x += p.largura + 10;
    }
}

}  // namespace

// Builds the whole screen once, parents before children, and stores the controls in the form's
// members. ToolBar1, PopupMenu1, PopupMenu2 and the DS_ data sources must exist before the call,
// since they are used or handed over by pointer here. ordenaTabulacao has to run afterwards
// because it copies the block pointers set in this method.
void TF_OrdemCompraDetalhe::criaLayout() {
    setCaption("Ordem de Compra");
    // Set before any panel is made: painel takes its starting width from the parent, so the strips
    // below begin 1000 wide.
    setClientSize(1000, 700);

    // ---- main tool bar: the signature card after "&Sair" (shown when a card is attached)
    bVisualizarCartaoAssinatura =
        ToolBar1->addButton("bVisualizarCartaoAssinatura", "&Cartão Assinatura");
    bVisualizarCartaoAssinatura->hide();

    // ---- header Panel64
    Panel64 = painel(this, "Panel64", ui::Align::Top, 28);
    // The slots take 70 + 80 + 80 + 80 + 130 + 80 = 520 pixels and the gaps 6 x 14 = 84. With the
    // left edge of 8, about 388 of the 1000 pixels remain for the six bold captions, which is the
    // limit to watch when a pair is added or widened.
    linhaDeTextos(Panel64, 4, true,
                  {
                      {LabelNumero, "LabelNumero", "Número", DBTextNumero, "DBTextNumero",
                       "Número Ordem Compra", 70},
                      {LabelAbertura, "LabelAbertura", "Abertura", DBTextAbertura, "DBTextAbertura",
                       "Data", 80},
                      {LabelFechamento, "LabelFechamento", "Fechamento", DBTextFechamento,
                       "DBTextFechamento", "DATA_FECHAMENTO", 80},
                      {LabelSituacao, "LabelSituacao", "Situação", DBTextSituacao, "DBTextSituacao",
                       "Descrição Situação", 80},
                      {LabelAprovacao, "LabelAprovacao", "Aprovação", DBTextAprovacao,
                       "DBTextAprovacao", "DATA_APROVACAO", 130},
                      {LabelValidade, "LabelValidade", "Validade", DBTextValidade, "DBTextValidade",
                       "DATA_VALIDADE", 80},
                  });

    // ---- Panel25: advisor, supplier, property, slaughter responsible
    Panel25 = painel(this, "Panel25", ui::Align::Top, 150);
    Label1 = construcao::rotulo(Panel25, "Label1", "Assessor Pecuário", 8, 6);
    // The rows of this panel are 26 apart (6, 32, 58). The edit ends at 130 + 80 = 210 and the
    // name starts at 240, which leaves 30 pixels for the search button that construcao::pesquisa
    // puts beside the edit.
    DBEdit1 = construcao::edit(Panel25, "DBEdit1", "Código Assessor", {130, 6, 80, 22});
    SpeedButton12 = construcao::pesquisa(DBEdit1, "SpeedButton12");
    DBTextAssessor = texto(Panel25, "DBTextAssessor", "Assessor Pecuário", {240, 9, 300, 18});
    Label2 = construcao::rotulo(Panel25, "Label2", "Pecuarista", 8, 32);
    DBEdit2 = construcao::edit(Panel25, "DBEdit2", "Código Pecuarista", {130, 32, 80, 22});
    SpeedButton9 = construcao::pesquisa(DBEdit2, "SpeedButton9");
    DBText_Pecuarista = texto(Panel25, "DBText_Pecuarista", "Pecuarista", {240, 35, 300, 18});
    Label3 = construcao::rotulo(Panel25, "Label3", "Propriedade Rural", 8, 58);
    DBEdit3 = construcao::edit(Panel25, "DBEdit3", "ID_PROPRIEDADE_RURAL", {130, 58, 80, 22});
    SpeedButton10 = construcao::pesquisa(DBEdit3, "SpeedButton10");
    DBText_Propriedade =
        texto(Panel25, "DBText_Propriedade", "Propriedade Rural", {240, 61, 300, 18});
    linhaDeTextos(
        Panel25, 86, false,
        {
            {LabelCidade, "LabelCidade", "Cidade", DBTextCidade, "DBTextCidade", "Cidade", 130},
            {LabelUF, "LabelUF", "UF", DBTextUF, "DBTextUF", "UF", 24},
            {LabelDistanciaTerra, "LabelDistanciaTerra", "Terra", DBTextDistanciaTerra,
             "DBTextDistanciaTerra", "Distância Terra", 40},
            {LabelDistanciaAsfalto, "LabelDistanciaAsfalto", "Asfalto", DBTextDistanciaAsfalto,
             "DBTextDistanciaAsfalto", "Distância Asfalto", 40},
            {LabelDistanciaTotal, "LabelDistanciaTotal", "Total", DBTextDistanciaTotal,
             "DBTextDistanciaTotal", "Distância Total", 40},
            {LabelCAR, "LabelCAR", "CAR", DBTextCAR, "DBTextCAR", "NUMERO_CAR", 420},
        });
    // Starts at x = 600 because the left part of this strip belongs to PNL_ResponsavelAbate, which
    // covers x 0 to 560 and y 112 to 142. Starting at the usual 8 would put the coordinates under
    // that panel.
    linhaDeTextos(Panel25, 116, false,
                  {
                      {LabelLatitude, "LabelLatitude", "Latitude", DBTextLatitude, "DBTextLatitude",
                       "LATITUDE", 90},
                      {LabelLongitude, "LabelLongitude", "Longitude", DBTextLongitude,
                       "DBTextLongitude", "LONGITUDE", 90},
                  },
                  600);
    // Shown for a slaughter done by others.
    PNL_ResponsavelAbate = new ui::Panel(Panel25, "PNL_ResponsavelAbate");
    PNL_ResponsavelAbate->setBevelOuter(ui::BevelStyle::None);
    // The caption, edit, button and name below are children of this panel, with positions relative
    // to it, so showing or hiding the panel switches all of them together. Its edit keeps x = 130
    // and its name x = 240, in line with the rows above.
    PNL_ResponsavelAbate->setGeometry(0, 112, 560, 30);
    LabelResponsavelAbate = construcao::rotulo(PNL_ResponsavelAbate, "LabelResponsavelAbate",
                                               "Responsável Abate", 8, 4);
    DBEDT_ResponsavelAbate = construcao::edit(PNL_ResponsavelAbate, "DBEDT_ResponsavelAbate",
                                              "CODIGO_RESPONSAVEL_ABATE", {130, 4, 80, 22});
    BTN_ResponsavelAbate = construcao::pesquisa(DBEDT_ResponsavelAbate, "BTN_ResponsavelAbate");
    DBTextResponsavelAbate = texto(PNL_ResponsavelAbate, "DBTextResponsavelAbate",
                                   "RESPONSAVEL_ABATE", {240, 7, 300, 18});
    // The supplier's signature card, when the origin asks for it.
    pnlCartaoAssinatura = new ui::Panel(Panel25, "pnlCartaoAssinatura");
    pnlCartaoAssinatura->setGeometry(600, 86, 390, 24);
    // Starts hidden, and the label below starts with an empty caption. Whoever shows the panel
    // should set the text first, or only a blank strip appears.
    pnlCartaoAssinatura->hide();
    lblCartaoAssinatura = construcao::rotulo(pnlCartaoAssinatura, "lblCartaoAssinatura", "", 6, 4);
    lblCartaoAssinatura->setFontColor(Qt::white);
    lblCartaoAssinatura->setBold(true);
    LabelRoteiro = construcao::rotulo(Panel25, "LabelRoteiro", "Roteiro", 600, 6);
    cxDBRoteiro = new ui::DBMemo(Panel25, "cxDBRoteiro", ui::Kind::LibDBMemo);
    cxDBRoteiro->setGeometry(650, 6, 340, 76);
    cxDBRoteiro->setDataField("ROTEIRO");
    cxDBRoteiro->setReadOnly(true);
    // The route belongs to the rural property and not to the order, so the memo gets its own data
    // source here instead of waiting for the order's controls to be bound. It is read-only for the
    // same reason: this screen only displays it.
    cxDBRoteiro->setDataSource(DS_PropriedadeRural);

    // ---- Panel5: buyer
    Panel5 = painel(this, "Panel5", ui::Align::Top, 30);
    LabelComprador = construcao::rotulo(Panel5, "LabelComprador", "Comprador", 8, 4);
    DBEdit7 = construcao::edit(Panel5, "DBEdit7", "Código Funcionário", {130, 4, 80, 22});
    SpeedButton14 = construcao::pesquisa(DBEdit7, "SpeedButton14");
    DBTextComprador = texto(Panel5, "DBTextComprador", "Comprador Ordem Compra", {240, 7, 300, 18});

    // ---- state buttons at the bottom, all off until the state rule runs
    ToolBar2 = new ui::ToolBar(this, "ToolBar2");
    // Sized and aligned before PageControl2, which then fills what is left above it. The bar's 44
    // pixels hold buttons 40 high.
    ToolBar2->resize(width(), 44);
    ToolBar2->setButtonSize(90, 40);
    ToolBar2->setAlign(ui::Align::Bottom);
    SpeedButton25 = ToolBar2->addButton("SpeedButton25", "&Fechar");
    SpeedButton28 = ToolBar2->addButton("SpeedButton28", "&Cancelar");
    SpeedButton38 = ToolBar2->addButton("SpeedButton38", "A&provar");
    btnModificar = ToolBar2->addButton("btnModificar", "&Modificar");
    for (ui::ToolButton* b : {SpeedButton25, SpeedButton28, SpeedButton38, btnModificar})
        b->setEnabled(false);

    // ---- main tabs
    PageControl2 = new ui::PageControl(this, "PageControl2");
    // 420 is only a starting height; the Client alignment decides the real one. Of the 700 pixels,
    // the header strips take 28 + 150 + 30 and the bottom bar 44, which leaves 448 less whatever
    // the main tool bar needs.
    PageControl2->resize(width(), 420);
    PageControl2->setAlign(ui::Align::Client);
    // The tabs appear in the order in which the sheets are made here, which differs from the
    // numbers in their member names. Moving one of these lines moves the tab on the screen.
    TabSheet2 = new ui::TabSheet(PageControl2, "TabSheet2", "Negociação");
    TabSheet5 = new ui::TabSheet(PageControl2, "TabSheet5", "Adiantamentos");
    TabSheet12 = new ui::TabSheet(PageControl2, "TabSheet12", "Lotes Abate");
    TabSheet9 = new ui::TabSheet(PageControl2, "TabSheet9", "Recebimento");
    tabContaBancaria = new ui::TabSheet(PageControl2, "tabContaBancaria", "Contas Bancárias");
    tabApiIntegracao = new ui::TabSheet(PageControl2, "tabApiIntegracao", "API Integração");
    TabSheet3 = new ui::TabSheet(PageControl2, "TabSheet3", "Observação");
    tabMonitoramento = new ui::TabSheet(PageControl2, "tabMonitoramento", "Monitoramento");
    TbS_GuiaRecolhimentoICMS =
        new ui::TabSheet(PageControl2, "TbS_GuiaRecolhimentoICMS", "Guia Recolhimento ICMS");
    // The lambda keeps a plain this. That holds because the page control is a child of the form
    // and is destroyed with it, so the handler cannot outlive the object it calls.
    PageControl2->onChange = [this](QObject* s) { PageControl2Change(s); };

    // ---- "Negociação": totals at the bottom, payment forms and transport above them, the
    // inner tabs filling the rest
    pnlTotais = painel(TabSheet2, "pnlTotais", ui::Align::Bottom, 28);
    LabelValorTotal = construcao::rotulo(pnlTotais, "LabelValorTotal", "Valor Total", 8, 4);
    DBTextValorTotal = texto(pnlTotais, "DBTextValorTotal", "Valor Total", {90, 7, 100, 16});
    LabelValorLiquido = construcao::rotulo(pnlTotais, "LabelValorLiquido", "Valor Líquido", 200, 4);
    // Nothing computes the order's net value on this tab: it stays blank rather than reading
    // as a net of zero beside the gross.
    ValorLiquido = construcao::rotulo(pnlTotais, "ValorLiquido", "", 290, 4);
    Label27 = construcao::rotulo(pnlTotais, "Label27", "Funrural", 400, 4);
    // A plain label, not tied to a field: it reads 0,00 until code sets its text.
    // DBTextValorFunrural at the end of the line, by contrast, follows VALOR_FUNRURAL in the
    // record.
    lblFunrural = construcao::rotulo(pnlTotais, "lblFunrural", "0,00", 480, 4);
    LabelPercentualFunrural = construcao::rotulo(pnlTotais, "LabelPercentualFunrural", "%", 520, 4);
    DBTextValorFunrural =
        texto(pnlTotais, "DBTextValorFunrural", "VALOR_FUNRURAL", {540, 7, 100, 16});

    // The object name matters here. The panel has no member, and ordenaTabulacao finds it by this
    // string. If only one of the two is renamed, the search gives null and these controls fall
    // back to rank 3, mixed with the inner tabs, instead of rank 4.
    auto* baixo = painel(TabSheet2, "pnlFormaPagamentoTransporte", ui::Align::Bottom, 150);
    // The right-hand group takes a fixed 380 pixels, so the payment group made after it gets the
    // rest, about 620 at the opening width.
    GroupTransporte = caixaGrupo(baixo, "GroupTransporte", "Transporte", ui::Align::Right, 380);
    AdrockDBRadioGroup1 = construcao::vinculado(
        new ui::DBRadioGroup(GroupTransporte, "AdrockDBRadioGroup1", "Frete a Cargo"), "Tipo Frete",
        {8, 18, 200, 40});
    AdrockDBRadioGroup1->setItems({"Comprador", "Produtor"});
    // Items and values pair up by position: Comprador stores C and Produtor stores P. Both lists
    // have to be changed together and kept in the same order.
    AdrockDBRadioGroup1->setValues({"C", "P"});
    AdrockDBRadioGroup1->setColumns(2);
    construcao::rotulo(GroupTransporte, "LabelTransportadora", "Transportadora", 8, 68);
    DBEdit6 =
        construcao::edit(GroupTransporte, "DBEdit6", "Código Transportadora", {100, 68, 70, 22});
    b_transportadora = construcao::pesquisa(DBEdit6, "b_transportadora");
    DBTextTransportadora = texto(GroupTransporte, "DBTextTransportadora",
                                 "Razão Social Transportadora", {100, 96, 270, 18});
    GroupBox15 = caixaGrupo(baixo, "GroupBox15", "Forma de &Pagamento", ui::Align::Client, 150);
    // A strip 28 wide holds buttons of 24 with 2 pixels on each side. They start at y = 20 to
    // clear the group box title and follow every 28 pixels (20, 48); the strips that stand
    // directly on a tab start at 2 instead.
    auto* barraPagamento = painel(GroupBox15, "pnlBotoesFormaPagamento", ui::Align::Right, 28);
    SpeedButton15 = construcao::botao(barraPagamento, "SpeedButton15", "+", {2, 20, 24, 24});
    SpeedButton15->setHint("Inclui Forma de Pagamento");
    SpeedButton16 = construcao::botao(barraPagamento, "SpeedButton16", "-", {2, 48, 24, 24});
    SpeedButton16->setHint("Exclui Forma de Pagamento");
    DBGrid14 = grade(GroupBox15, "DBGrid14", ui::Kind::DBGrid, DS_Forma_Pagamento,
                     {{"Código", "Código"},
                      {"Descrição", "Descrição"},
                      {"DESCRICAO_FORMA_PAGAMENTO", "Forma Pag."},
                      {"ESPECIE_TITULO", "Espécie"},
                      {"Data", "Data"},
                      {"Percentual", "Percentual"}});
    // Indexes count from zero in the order of the list above, so 1 is Descrição and 4 is Data. The
    // other columns stay open for typing. A column inserted before either of them would shift the
    // lock to the wrong one.
    DBGrid14->column(1)->setReadOnly(true);
    DBGrid14->column(4)->setReadOnly(true);
    DBGrid14->setTitleClickSorts(true);
    // The handler is told only which column was clicked; the grid argument is dropped because this
    // grid alone is connected to it here.
    DBGrid14->onTitleClick = [this](ui::DataGrid&, ui::GridColumn& c) { CliqueTitulo(c); };

    PageControl1 = new ui::PageControl(TabSheet2, "PageControl1");
    PageControl1->setAlign(ui::Align::Client);
    TabGeral = new ui::TabSheet(PageControl1, "TabGeral", "Geral");
    TabPesoVivo = new ui::TabSheet(PageControl1, "TabPesoVivo", "Peso Vivo");
    tbPropriedadeRecebimento =
        new ui::TabSheet(PageControl1, "tbPropriedadeRecebimento", "Propriedade Recebimento");
    // Carries the same caption as TabPesoVivo. That one holds the four figures of the whole order,
    // this one a grid with a line per lot. Nothing here hides either of them, so code that chooses
    // between the two has to go by the member, not by the caption.
    TabPesoVivoLote = new ui::TabSheet(PageControl1, "TabPesoVivoLote", "Peso Vivo");
    tabItens = new ui::TabSheet(PageControl1, "tabItens", "&Itens");
    tabTabelaDesconto = new ui::TabSheet(PageControl1, "tabTabelaDesconto", "&Tabela de Descontos");
    PageControl1->onChange = [this](QObject* s) { PageControl1Change(s); };

    // ---- "Geral"
    LabelEmbarque = construcao::rotulo(TabGeral, "LabelEmbarque", "Embarque", 8, 8);
    AdrockDBDateTimeEdit1 = construcao::vinculado(
        new ui::DBDateEdit(TabGeral, "AdrockDBDateTimeEdit1"), "Data Embarque", {90, 8, 100, 22});
    LabelAbate = construcao::rotulo(TabGeral, "LabelAbate", "Abate", 210, 8);
    AdrockDBDateTimeEdit2 = construcao::vinculado(
        new ui::DBDateEdit(TabGeral, "AdrockDBDateTimeEdit2"), "Data Abate", {260, 8, 100, 22});
    LabelMoeda = construcao::rotulo(TabGeral, "LabelMoeda", "Moeda", 380, 8);
    DBEdit4 = construcao::edit(TabGeral, "DBEdit4", "Código Moeda", {430, 8, 50, 22});
    b_moeda = construcao::pesquisa(DBEdit4, "b_moeda");
    DBTextMoeda = texto(TabGeral, "DBTextMoeda", "Descrição Moeda", {510, 11, 200, 18});

    pnlTipoAbate = new ui::Panel(TabGeral, "pnlTipoAbate");
    pnlTipoAbate->setBevelOuter(ui::BevelStyle::None);
    // The radio group fills this panel completely (200 x 60), so hiding or disabling the panel
    // acts on the slaughter type alone and leaves the neighbouring groups untouched.
    pnlTipoAbate->setGeometry(8, 36, 200, 60);
    cxDBRadioGroup1 =
        construcao::vinculado(new ui::DBRadioGroup(pnlTipoAbate, "cxDBRadioGroup1", "Tipo Abate",
                                                   ui::Kind::LibDBRadioGroup),
                              "TIPO_ABATE", {0, 0, 200, 60});
    cxDBRadioGroup1->setItems({"Próprio", "Terceiros"});
    // Paired by position with the items: Próprio stores P and Terceiros stores T.
    cxDBRadioGroup1->setValues({"P", "T"});
    cxDBRadioGroupNegociacao =
        construcao::vinculado(new ui::DBRadioGroup(TabGeral, "cxDBRadioGroupNegociacao",
                                                   "Negociação", ui::Kind::LibDBRadioGroup),
                              "Peso Morto", {216, 36, 220, 60});
    cxDBRadioGroupNegociacao->setItems({"Peso de Carcaça (Morto)", "Peso Vivo"});
    // The field is named after the first choice, so the values read as yes and no to dead weight:
    // Peso de Carcaça (Morto) stores 1 and Peso Vivo stores 0. Code that tests for a live weight
    // deal therefore looks for 0.
    cxDBRadioGroupNegociacao->setValues({"1", "0"});

    DBCheckBox2 =
        caixa(TabGeral, "DBCheckBox2", "Pesar no Balanção", "Pesar Balança", {450, 36, 160, 20});
    DBCheckBox4 = caixa(TabGeral, "DBCheckBox4", "Funrural Livre", "Funrural", {450, 58, 160, 20});
    // Hidden, yet still created with its field name, so the member remains valid for code that
    // refers to it. It keeps its place under DBCheckBox2 should it be shown.
    DBCheckBox4->hide();
    DBCheckBox1 = caixa(TabGeral, "DBCheckBox1", "Compra/Transferência", "COMPRA_TRANSFERENCIA",
                        {620, 36, 180, 20});
    DBCheckBox5 = caixa(TabGeral, "DBCheckBox5", "Participa Programa Bônus Fidelidade/Qualidade",
                        "PARTICIPA_PROGRAMA_BONUS", {620, 58, 330, 20});
    DBCheckBoxDesconsideraDespesa =
        caixa(TabGeral, "DBCheckBoxDesconsideraDespesa", "Desconsidera Despesas Acessórias",
              "DESCONSIDERA_DESPESA_ACESSORIA", {620, 80, 330, 20});
    DBCheckBoxDesconsideraDespesa->setHint(
        "Utilizado para considerar ou não o ICMS e ICMS de Frete como despesas acessórias.");

    LabelProcedencia = construcao::rotulo(TabGeral, "LabelProcedencia", "Procedência", 8, 104);
    // This edit holds the short SIGLA and not a numeric code like the edits of the header, hence
    // the narrower 60 pixels. The description to its right is a separate field of the same record.
    DBEdt_Procedencia = construcao::edit(TabGeral, "DBEdt_Procedencia", "SIGLA", {90, 104, 60, 22});
    b_destino_abate = construcao::pesquisa(DBEdt_Procedencia, "b_destino_abate");
    DBTextProcedencia =
        texto(TabGeral, "DBTextProcedencia", "DESCRICAO_DESTINO_ABATE", {180, 107, 240, 18});
    DBCheckBoxRastreado =
        caixa(TabGeral, "DBCheckBoxRastreado", "Rastreado", "RASTREADO", {430, 104, 100, 20});
    DBCheckBoxRastreado->setHint("Preenchido automaticamente conforme Procedência");
    // The user cannot tick this box; as its hint says, the value follows the Procedência, so a
    // change has to come through that field.
    DBCheckBoxRastreado->setReadOnly(true);

    pnlNumeroMonitoramentoTac = new ui::Panel(TabGeral, "pnlNumeroMonitoramentoTac");
    pnlNumeroMonitoramentoTac->setBevelOuter(ui::BevelStyle::None);
    // Ends at x = 8 + 520 = 528, just short of the futures group that starts at 540. Caption,
    // number and request button are its children and are shown or hidden together. Widening the
    // panel means moving that group as well.
    pnlNumeroMonitoramentoTac->setGeometry(8, 132, 520, 28);
    LabelNumeroMonitoramentoTac = construcao::rotulo(
        pnlNumeroMonitoramentoTac, "LabelNumeroMonitoramentoTac", "Nº Monitoramento TAC", 0, 2);
    DBEditNumeroMonitoramentoTac =
        construcao::edit(pnlNumeroMonitoramentoTac, "DBEditNumeroMonitoramentoTac",
                         "NUMERO_MONITORAMENTO_TAC", {140, 2, 160, 22});
    btnIntegracaoNicePlanet =
        construcao::botao(pnlNumeroMonitoramentoTac, "btnIntegracaoNicePlanet",
                          "Solicitar Monitoramento", {310, 0, 160, 26});

    gbNegociacaoMercadoFuturo =
        new ui::GroupBox(TabGeral, "gbNegociacaoMercadoFuturo", "Mercado Futuro");
    // Starts at y = 108, below the last check box of the column above it, which ends at 80 + 20 =
    // 100.
    gbNegociacaoMercadoFuturo->setGeometry(540, 108, 410, 104);
    ckbNegociacaoMercadoFuturo =
        caixa(gbNegociacaoMercadoFuturo, "ckbNegociacaoMercadoFuturo", "Negociação Mercado Futuro",
              "NEGOCIACAO_MERCADO_FUTURO", {8, 22, 180, 20});
    ckbNegociacaoMercadoFuturo->setLayoutDirection(Qt::RightToLeft);  // caption on the left
    txtDescricaoSituacaoMercadoFuturo =
        texto(gbNegociacaoMercadoFuturo, "txtDescricaoSituacaoMercadoFuturo",
              "DESCR_SIT_NEGOCIACAO_M_FUTURO", {196, 22, 206, 20});
    // A fixed box is needed for the centring on the next line: a text that shrinks to its value
    // would have no room to be centred in. The box ends at 196 + 206 = 402, level with the memo
    // below (8 + 394).
    txtDescricaoSituacaoMercadoFuturo->setAutoSize(false);
    txtDescricaoSituacaoMercadoFuturo->setTextAlign(ui::TextAlign::Center);
    edtJustificativaMercadoFuturo = construcao::vinculado(
        new ui::DBMemo(gbNegociacaoMercadoFuturo, "edtJustificativaMercadoFuturo"),
        "JUSTIFICA_RECUSA_NEGOCIACAO", {8, 48, 394, 48});
    // The reason for a refusal is only displayed here, so the user can read and copy it but not
    // change it.
    edtJustificativaMercadoFuturo->setReadOnly(true);

    // ---- "Peso Vivo" of the order
    const struct {
        // A reference to the form's member, as in RotuloTexto: the loop below assigns each new
        // edit through it. A further figure needs only a member and a line in this table.
        ui::DBNumberEdit*& edit;
        const char* nome;
        const char* legenda;
        const char* campo;
    } pesoVivo[] = {
        {edtPesoOrigem, "edtPesoOrigem", "Peso Origem", "PESO_ORIGEM"},
        {edtRendimentoNegociado, "edtRendimentoNegociado", "Rendimento Negociado (%)",
         "RENDIMENTO_NEGOCIADO"},
        {edtLucroLote, "edtLucroLote", "Prejuízo/Lucro Lote", "PREJUIZO_LUCRO_LOTE"},
        {edtReducaoCusto, "edtReducaoCusto", "Aumento/Diminuição Custo",
         "AUMENTO_DIMINUICAO_CUSTO"},
    };
    // The rows fall at 8, 36, 64 and 92, since y grows by 28 after each entry; the order of the
    // table is the order on the screen.
    int y = 8;
    for (const auto& p : pesoVivo) {
        // These captions get no object name and no member, so they cannot be looked up later. Only
        // the edits beside them can be reached from other code.
        construcao::rotulo(TabPesoVivo, "", p.legenda, 8, y);
        p.edit = construcao::vinculado(new ui::DBNumberEdit(TabPesoVivo, p.nome), p.campo,
                                       {170, y, 110, 22});
        y += 28;
    }

    // ---- "Propriedade Recebimento": the rancher and property the cattle are received from
    construcao::rotulo(tbPropriedadeRecebimento, "LabelPecuaristaReceb", "Pecuarista", 8, 8);
    // The fields ending in RECEB are separate columns from the header's rancher and property, so
    // the place of receipt can differ from the supplier's without touching DBEdit2 and DBEdit3.
    edtPecuaristaReceb = construcao::edit(tbPropriedadeRecebimento, "edtPecuaristaReceb",
                                          "CODIGO_ENTIDADE_RECEB", {160, 8, 80, 22});
    btnPecuaristaReceb = construcao::pesquisa(edtPecuaristaReceb, "btnPecuaristaReceb");
    btnPecuaristaReceb->setHint("Pesquisa Proprietários");
    DBTextPecuaristaReceb = texto(tbPropriedadeRecebimento, "DBTextPecuaristaReceb",
                                  "NOME_ENTIDADE_RECEB", {272, 11, 360, 18});
    construcao::rotulo(tbPropriedadeRecebimento, "LabelPropriedadeRecebimento", "Propriedade Rural",
                       8, 36);
    edtPropriedadeReceb = construcao::edit(tbPropriedadeRecebimento, "edtPropriedadeReceb",
                                           "ID_PROPRIEDADE_RURAL_RECEB", {160, 36, 80, 22});
    btnPropriedadeReceb = construcao::pesquisa(edtPropriedadeReceb, "btnPropriedadeReceb");
    btnPropriedadeReceb->setHint("Pesquisa Propriedades Rurais");
    DBTextPropriedadeRecebimento = texto(tbPropriedadeRecebimento, "DBTextPropriedadeRecebimento",
                                         "DESC_PROPRIEDADE_RECEBIMENTO", {272, 39, 360, 18});
    // Keeps both names at their 360 pixels, from x = 272 to 632, so that a long value is cut there
    // instead of widening the control.
    for (ui::DBText* t : {DBTextPecuaristaReceb, DBTextPropriedadeRecebimento})
        t->setAutoSize(false);
    construcao::rotulo(tbPropriedadeRecebimento, "LabelNumeroMonitTacReceb", "Nº Monitoramento TAC",
                       8, 64);
    DBEditNumeroMonitTacReceb =
        construcao::edit(tbPropriedadeRecebimento, "DBEditNumeroMonitTacReceb",
                         "NUMERO_MONIT_TAC_RECEB", {160, 64, 160, 22});
    btnSolicitacaoReceb = construcao::botao(tbPropriedadeRecebimento, "btnSolicitacaoReceb",
                                            "Solicitar Monitoramento", {330, 62, 160, 26});

    // ---- "Peso Vivo" per lot
    auto* barraNegociacaoLote =
        painel(TabPesoVivoLote, "pnlNegociacaoPesoVivoLote", ui::Align::Top, 32);
    // Stands in a strip of its own above the grid, which is made next and fills the rest of the
    // tab.
    bNegociacaoPesoVivoLote = construcao::botao(barraNegociacaoLote, "bNegociacaoPesoVivoLote",
                                                "Alterar Negociação Peso Vivo", {4, 2, 200, 28});
    cxGrid6DBBandedTableView1 = grade(TabPesoVivoLote, "cxGrid6DBBandedTableView1",
                                      ui::Kind::LibGrid, DS_LoteAbateNegociacao,
                                      {{"SEQUENCIA", "Lote"},
                                       {"ESPECIE", "Espécie"},
                                       {"PESO_FAZENDA", "Fazenda"},
                                       {"DESCONTO_QUILOS", "Desconto (Kg)"},
                                       {"PESO_FAZENDA_LIQUIDO", "Líquido"},
                                       {"PESO_ABATE", "Peso"},
                                       {"RENDIMENTO_NEGOCIADO", "Negociado"},
                                       {"RENDIMENTO", "Real"}});
    // The banded view is chosen before the bands are added, and the bands are numbered from zero
    // in the order in which they are added. The loop below depends on that numbering.
    cxGrid6DBBandedTableView1->setView(ui::DataGrid::View::Banded);
    cxGrid6DBBandedTableView1->addBand("Peso Origem");
    cxGrid6DBBandedTableView1->addBand("Abate");
    cxGrid6DBBandedTableView1->addBand("Rendimento (%)");
    // Columns 0 to 4, from SEQUENCIA to PESO_FAZENDA_LIQUIDO, go under Peso Origem, column 5
    // (PESO_ABATE) under Abate, and 6 and 7 under Rendimento (%). A column added or moved in the
    // list above needs new limits here, or it lands under the wrong heading.
    for (int i = 0; i < cxGrid6DBBandedTableView1->columnCount(); ++i)
        cxGrid6DBBandedTableView1->column(i)->setBand(i < 5 ? 0 : i == 5 ? 1 : 2);

    // ---- "&Itens"
    auto* barraItens = painel(tabItens, "pnlBotoesItens", ui::Align::Right, 28);
    SpeedButton6 = construcao::botao(barraItens, "SpeedButton6", "+", {2, 2, 24, 24});
    SpeedButton11 = construcao::botao(barraItens, "SpeedButton11", "...", {2, 30, 24, 24});
    SpeedButton13 = construcao::botao(barraItens, "SpeedButton13", "-", {2, 58, 24, 24});
    // The order's head count and value below the items.
    auto* totaisItens = painel(tabItens, "pnlTotaisItens", ui::Align::Bottom, 26);
    construcao::rotulo(totaisItens, "LabelCabecaItens", "Cabeças", 8, 3);
    // A head count beside the items' quantities: whole heads, not the list's money picture.
    texto(totaisItens, "DBTextCabecaItens", "CABECA", {70, 6, 80, 18})
        ->setDisplayFormat(detalhe_oc::kFormatoCabecas);
    construcao::rotulo(totaisItens, "LabelValorTotalItens", "Valor Total", 170, 3);
    // The same field as DBTextValorTotal in the totals strip, shown again beside the items.
    // Neither this text nor the head count has a member; they can be reached only by their object
    // names.
    texto(totaisItens, "DBTextValorTotalItens", "Valor Total", {250, 6, 120, 18});
    // Captions and field names do not always agree: the column headed Valor Unitário reads the
    // field Valor Arroba. Code has to use the field name, the user will quote the caption.
    DBGrid13 = grade(tabItens, "DBGrid13", ui::Kind::DBGrid, DS_Item_Ordem_Compra_Gado,
                     {{"Código", "Código"},
                      {"Espécie do Gado", "Espécie do Gado"},
                      {"Quantidade", "Quantidade"},
                      {"Média de Peso", "Média de Peso"},
                      {"Valor Pauta", "Valor Pauta"},
                      {"Valor Arroba", "Valor Unitário"},
                      {"DESCRICAO_SITUACAO", "Situação Preço"},
                      {"ALIQUOTA_COMISSAO", "Comissão (%)"}});
    // Nothing is typed into the cells. Unlike the payment grid, which locks two columns, this one
    // is closed as a whole, and the three buttons beside it stand for adding, opening and removing
    // an item.
    DBGrid13->setReadOnly(true);

    // ---- "&Tabela de Descontos"
    auto* barraDesconto =
        painel(tabTabelaDesconto, "pnlBotoesTabelaDesconto", ui::Align::Right, 28);
    btnIncluirTabelaDesconto =
        construcao::botao(barraDesconto, "btnIncluirTabelaDesconto", "+", {2, 2, 24, 24});
    btnAlterarTabelaDesconto =
        construcao::botao(barraDesconto, "btnAlterarTabelaDesconto", "...", {2, 30, 24, 24});
    // Made without a data source, so it stays empty until one is attached. Whatever is attached
    // must deliver fields with exactly these names, since the columns are fixed here.
    DBGridTabelaDesconto =
        grade(tabTabelaDesconto, "DBGridTabelaDesconto", ui::Kind::DBGrid, nullptr,
              {{"DESC_ESPECIE_GADO", "Espécie"},
               {"DESC_CLASSIFICACAO_PESAGEM", "Classificação"},
               {"PESO_INICIAL", "Peso Inicial"},
               {"PESO_FINAL", "Peso Final"},
               {"ID_TIPIFICACAO_GADO", "Tipificação"},
               {"DESC_TIPIFICACAO_GADO", "Descrição Tipificação"},
               {"DESC_QUALIDADE_CARCACA", "Qualidade"},
               {"PERCENTUAL_DESCONTO", "% Desconto"},
               {"DATA_ALTERACAO", "Data Alteração"},
               {"USUARIO_ALTERACAO", "Usuário Alteração"},
               {"DATA_CRIACAO", "Data Criação"},
               {"USUARIO_CRIACAO", "Usuário Criação"}});
    // Read-only as a whole. The strip beside it offers only + and ..., with no button for deleting
    // a line.
    DBGridTabelaDesconto->setReadOnly(true);

    // ---- "Adiantamentos"
    Panel40 = painel(TabSheet5, "Panel40", ui::Align::Client, 300);

    // ---- "Lotes Abate": lots above, their prices below
    // Low enough to leave the lot prices below room for their lines: the buttons in two
    // columns beside the lots.
    auto* lotes = painel(TabSheet12, "pnlLotes", ui::Align::Top, 108);
    // The three buttons of the first column end at 70 + 30 = 100 in a strip 108 high, so a fourth
    // would not fit below them. The second column starts at 92 and ends at 92 + 86 = 178 of the
    // 180 pixels.
    auto* barraLotes = painel(lotes, "pnlBotoesLotes", ui::Align::Right, 180);
    btnAcerto = construcao::botao(barraLotes, "btnAcerto", "Acerto", {2, 2, 86, 30});
    // Off from the start, unlike its neighbours, so it does nothing until other code enables it
    // for the lot at hand.
    btnAcerto->setEnabled(false);
    btnImprimeListaPesagem =
        construcao::botao(barraLotes, "SpeedButton3", "Romaneio", {2, 36, 86, 30});
    // Two members point to one button, whose object name is SpeedButton3. Enabling, hiding or
    // connecting it through either member affects the same control, so it must not be treated as
    // two buttons.
    SpeedButton3 = btnImprimeListaPesagem;
    SpeedButton39 = construcao::botao(barraLotes, "SpeedButton39", "Escala", {2, 70, 86, 30});
    SpeedButton39->setHint("Cadastrar Escala de Abate");
    // The commission typed on the order, for advisors paid a value of their own.
    LabelValorComissao =
        construcao::rotulo(barraLotes, "LabelValorComissao", "Valor Comissão", 92, 2);
    edtValorComissao = new ui::DBNumberEdit(barraLotes, "edtValorComissao");
    edtValorComissao->setGeometry(92, 24, 86, 22);
    // Only the field name is set here, as for the order's other controls. The label and the edit
    // are hidden together just below and have to be shown together too.
    edtValorComissao->setDataField("VALOR_COMISSAO");
    LabelValorComissao->hide();
    edtValorComissao->hide();
    cxGrid2DBTableView1 = grade(lotes, "cxGrid2DBTableView1", ui::Kind::LibGrid, DS_LoteAbate,
                                {{"NUMERO_LOTE", "Lote"},
                                 {"PECUARISTA", "Pecuarista"},
                                 {"PROCEDENCIA", "Procedência"},
                                 {"ESPECIE", "Espécie(s)"},
                                 {"QUANTIDADE", "Qtde Recebida"},
                                 {"QUANTIDADE_GRAXARIA", "Graxaria"},
                                 {"DATA", "Data Abate"},
                                 {"SEQUENCIA", "Sequência"},
                                 {"SITUACAO", "Situação"},
                                 {"HABILITADO_UE", "Habilitado União Européia"}});
    cxGrid2DBTableView1->setReadOnly(true);
    // Several lots can be marked at once, so code acting on the lots has to tell the marked lines
    // from the current record, which is still a single one.
    cxGrid2DBTableView1->setMultiSelect(true);
    // The heading is Espécie(s): one lot can list more than one kind of cattle, which does not fit
    // the usual 90 pixels.
    cxGrid2DBTableView1->columnByField("ESPECIE")->setWidth(154);
    ui::GridColumn* ue = cxGrid2DBTableView1->columnByField("HABILITADO_UE");
    ue->setType(ui::ColumnType::CheckBox);
    // The column stores 1 or 0 like the check boxes made by caixa; with these values it is drawn
    // as a tick instead of a digit.
    ue->setCheckValues("1", "0");
    ue->setImmediatePost(true);

    // The lot group "Preços do Lote": its buttons above the lot prices.
    auto* precosLote = painel(TabSheet12, "pnlPrecosLote", ui::Align::Top, 32);
    // The strip is filled from left to right with gaps of 4: 4 + 80 gives 84, so the next starts
    // at 88, and so on through 172, 272, 356 and 510. Widening any control before the last means
    // shifting the ones after it.
    SpeedButton1 = construcao::botao(precosLote, "SpeedButton1", "Preços", {4, 2, 80, 28});
    SpeedButton1->setHint("Altera Preços do Lote");
    SpeedButton2 = construcao::botao(precosLote, "SpeedButton2", "Pesagens", {88, 2, 80, 28});
    SpeedButton2->setHint("Gerar Pesagens");
    SpeedButton4 = construcao::botao(precosLote, "SpeedButton4", "Classificação", {172, 2, 96, 28});
    SpeedButton4->setHint("Alterar Classificação");
    // Has the same caption as btnAcerto beside the lots, but it is another button: its hint says
    // that it prints the settlement. The check box to its right is about the receipt.
    SpeedButton5 = construcao::botao(precosLote, "SpeedButton5", "Acerto", {272, 2, 80, 28});
    SpeedButton5->setHint("Imprimir Acerto");
    cbReciboUnico = new ui::CheckBox(precosLote, "cbReciboUnico", "Impimir recibo único");
    cbReciboUnico->setGeometry(356, 8, 150, 18);
    b_LiberaFaturamento =
        construcao::botao(precosLote, "b_LiberaFaturamento", "Faturamento", {510, 2, 96, 28});
    // Wide enough for the whole caption beside the release or undo glyph the focused lot sets.
    const int larguraLibera =
        b_LiberaFaturamento->fontMetrics().horizontalAdvance(b_LiberaFaturamento->text()) +
        b_LiberaFaturamento->iconSize().width() + 24;
    // The width is caption + icon + 24, but at least 96. A caption of 75 with an icon of 16 needs
    // 115 and gets it; one of 50 needs 90 and gets 96. It is measured once, so a longer caption
    // set later is not taken into account. As the last control of the strip, the button can grow
    // without covering another.
    b_LiberaFaturamento->resize(std::max(96, larguraLibera), 28);
    b_LiberaFaturamento->setHint("Libera Ordem de Compra para o Faturamento.");

    // The quality bonus and the remark for the settlement share the bottom strip.
    auto* rodapeLotes = painel(TabSheet12, "pnlRodapeLotes", ui::Align::Bottom, 64);
    // A fixed 400 pixels on the left; the remark made next takes the remaining width of the strip.
    pnlBonusQualidade = painel(rodapeLotes, "pnlBonusQualidade", ui::Align::Left, 400);
    GroupObservacaoAcerto = caixaGrupo(rodapeLotes, "GroupObservacaoAcerto",
                                       "Observação para o Acerto", ui::Align::Client, 64);
    DBMemoObservacaoAcerto =
        memo(GroupObservacaoAcerto, "DBMemoObservacaoAcerto", "OBSERVACOES_ACERTO");
    // The remark belongs to the current lot, not to the order. The memo therefore shares
    // DS_LoteAbate with the grid of lots and changes its text as the user moves from one lot to
    // another.
    DBMemoObservacaoAcerto->setDataSource(DS_LoteAbate);

    LabelBonusFidelidade =
        construcao::rotulo(pnlBonusQualidade, "LabelBonusFidelidade", "Bônus Fidelidade", 8, 2);
    // This value and the U.E. one below are plain labels that start at 0,00, and the percentages
    // start as a lone % sign. None of them follows a record by itself, so code has to refresh them
    // when the lot or its prices change.
    ValorBonusFidelidade =
        construcao::rotulo(pnlBonusQualidade, "ValorBonusFidelidade", "0,00", 120, 2);
    LabelPercentualBonusFidelidade =
        construcao::rotulo(pnlBonusQualidade, "LabelPercentualBonusFidelidade", "%", 170, 2);
    LabelBonusUE = construcao::rotulo(pnlBonusQualidade, "LabelBonusUE", "Bônus U.E.", 220, 2);
    ValorBonusUE = construcao::rotulo(pnlBonusQualidade, "ValorBonusUE", "0,00", 300, 2);
    LabelPercentualBonusUE =
        construcao::rotulo(pnlBonusQualidade, "LabelPercentualBonusUE", "%", 350, 2);

    PageControlPrecosLote = new ui::PageControl(TabSheet12, "PageControlPrecosLote");
    // Made last on this tab, so it gets the height that remains after 108 for the lots, 32 for the
    // price buttons and 64 for the bottom strip, 204 in all.
    PageControlPrecosLote->setAlign(ui::Align::Client);
    tabCarcacasAbatidas =
        new ui::TabSheet(PageControlPrecosLote, "tabCarcacasAbatidas", "Carcaças Abatidas");
    // Only the empty page is created in this method; its sibling tabCarcacasAbatidas receives the
    // price grid right below.
    tabPrecosPesoVivo = new ui::TabSheet(PageControlPrecosLote, "tabPrecosPesoVivo", "Peso Vivo");
    cxGrid1DBBandedTableView1 = grade(tabCarcacasAbatidas, "cxGrid1DBBandedTableView1",
                                      ui::Kind::LibGrid, DS_LoteAbatePreco,
                                      {{"QUANTIDADE", "Qtde"},
                                       {"PESO", "Peso Bruto"},
                                       {"DESCONTO", "Desc(%)"},
                                       {"DESCONTO_PESO", "Desc(Kg)"},
                                       {"PESO_LIQUIDO", "Peso Líq.(Kg)"},
                                       {"QUANTIDADE_ACERTO", "Qtde"},
                                       {"VALOR_UNITARIO", "Unit. Ajustado"},
                                       {"VALOR_DESCONTO_FUNRURAL", "Vlr.Funrural"}});
    // Two columns carry the caption Qtde, QUANTIDADE and QUANTIDADE_ACERTO. The bands tell them
    // apart for the user: the first stands under Pesagem, the second under Nota Fiscal de Entrada.
    cxGrid1DBBandedTableView1->setView(ui::DataGrid::View::Banded);
    cxGrid1DBBandedTableView1->addBand("Pesagem");
    cxGrid1DBBandedTableView1->addBand("Nota Fiscal de Entrada");
    // The first five columns, QUANTIDADE to PESO_LIQUIDO, are the weighing; the last three, from
    // QUANTIDADE_ACERTO on, belong to the invoice. The limit of 5 has to move with the column
    // list.
    for (int i = 0; i < cxGrid1DBBandedTableView1->columnCount(); ++i)
        cxGrid1DBBandedTableView1->column(i)->setBand(i < 5 ? 0 : 1);
    // The footer has to be on for the two sums to be seen. Gross and net weight are added up over
    // the lines; the discounts and unit values get no sum, since percentages and prices do not add
    // up to anything meaningful.
    cxGrid1DBBandedTableView1->setShowFooter(true);
    cxGrid1DBBandedTableView1->columnByField("PESO")->setSummary(ui::SummaryKind::Sum,
                                                                 "##,###,##0.00");
    cxGrid1DBBandedTableView1->columnByField("PESO_LIQUIDO")
        ->setSummary(ui::SummaryKind::Sum, "##,###,##0.00");

    // ---- "Recebimento": the link to a receiving order above, the receipts of the order and
    // the cattle of the current receipt below it
    pnlOrdemRecebimento = painel(TabSheet9, "pnlOrdemRecebimento", ui::Align::Top, 58);
    GroupRecebimentoProcedencia = caixaGrupo(pnlOrdemRecebimento, "GroupRecebimentoProcedencia",
                                             "Recebimento / Procedência", ui::Align::Client, 58);
    construcao::rotulo(GroupRecebimentoProcedencia, "LabelOrdemRecebimento", "Ordem Recebimento", 8,
                       22);
    DBEditOrdemRecebimento = construcao::edit(GroupRecebimentoProcedencia, "DBEditOrdemRecebimento",
                                              "ID_ORDEM_RECEBIMENTO", {130, 22, 80, 22});
    bPesquisaOrdemRecebimento =
        construcao::pesquisa(DBEditOrdemRecebimento, "bPesquisaOrdemRecebimento");
    bPesquisaOrdemRecebimento->setHint("Pesquisa Ordem Recebimento");
    DBTextProcedenciaRecebimento =
        texto(GroupRecebimentoProcedencia, "DBTextProcedenciaRecebimento",
              "PROCEDENCIA_ORDEM_RECEBIMENTO", {244, 25, 400, 18});
    // Keeps the text within its 400 pixels, from 244 to 644; a longer origin would otherwise run
    // under the link button at 660.
    DBTextProcedenciaRecebimento->setAutoSize(false);
    b_vincularOrdemRecebimento =
        construcao::botao(GroupRecebimentoProcedencia, "b_vincularOrdemRecebimento",
                          "Vincular Recebimento", {660, 19, 150, 28});
    auto* gado =
        caixaGrupo(TabSheet9, "GroupGadoRecebido", "Gado Recebido", ui::Align::Bottom, 140);
    // Neither this grid nor the one for the receipts gets a data source here. Both have to be
    // attached later, and this one should follow the current line of the receipts, as it shows the
    // cattle of a single receipt.
    DBGridGadoRecebido = grade(
        gado, "DBGridGadoRecebido", ui::Kind::DBGrid, nullptr,
        {{"Código", "Código"}, {"Espécie Gado", "Espécie Gado"}, {"Quantidade", "Quantidade"}});
    DBGridGadoRecebido->columnByField("Espécie Gado")->setWidth(200);
    DBGridGadoRecebido->setReadOnly(true);
    DBGridRecebimento = grade(TabSheet9, "DBGridRecebimento", ui::Kind::DBGrid, nullptr,
                              {{"Número", "Número"},
                               {"Data", "Data"},
                               {"PROCEDENCIA", "Procedência"},
                               {"RAZAO_SOCIAL", "Transportadora"},
                               {"PLACA_CAMINHAO", "Placa"},
                               {"Conferente", "Conferente"},
                               {"QUANTIDADE", "Quantidade"},
                               {"Observação", "Observação"}});
    // Replaces the standard 90 pixels for each of the eight columns. The widths add up to 1060, so
    // at the opening size of 1000 the grid is wider than the form. The names have to match the
    // column list above exactly, because the result of columnByField is used without a check.
    for (const auto& [campo, largura] :
         {std::pair{"Número", 70}, std::pair{"Data", 80}, std::pair{"PROCEDENCIA", 190},
          std::pair{"RAZAO_SOCIAL", 190}, std::pair{"PLACA_CAMINHAO", 70},
          std::pair{"Conferente", 130}, std::pair{"QUANTIDADE", 70}, std::pair{"Observação", 260}})
        DBGridRecebimento->columnByField(campo)->setWidth(largura);
    DBGridRecebimento->setReadOnly(true);

    // ---- "Contas Bancárias"
    auto* barraContas = painel(tabContaBancaria, "pnlBotoesContaBancaria", ui::Align::Right, 28);
    btn_NovoContaBancaria =
        construcao::botao(barraContas, "btn_NovoContaBancaria", "+", {2, 2, 24, 24});
    btn_NovoContaBancaria->setHint("Inclui Conta Bancária na Ordem de Compra");
    btn_ExcluiContaBancaria =
        construcao::botao(barraContas, "btn_ExcluiContaBancaria", "-", {2, 30, 24, 24});
    btn_ExcluiContaBancaria->setHint("Exclui Conta Bancária da Ordem de Compra");
    // The last five columns use their field names as captions, since they are hidden further down.
    // They still have to be in the list so that their values are available through the grid.
    DBGridContaBancaria = grade(tabContaBancaria, "DBGridContaBancaria", ui::Kind::DBGrid, nullptr,
                                {{"CODIGO_BANCO", "Banco"},
                                 {"DESCRICAO", "Descrição"},
                                 {"AGENCIA", "Agência"},
                                 {"DIGITO_AGENCIA", "DV"},
                                 {"CONTA", "Conta"},
                                 {"TIPO_CONTA", "Tipo"},
                                 {"CNPJ_CPF_FAVORECIDO", "CNPJ/CPF"},
                                 {"ID_ACERTO_CONTA_BANCARIA", "ID_ACERTO_CONTA_BANCARIA"},
                                 {"ID_ORDEM_COMPRA_GADO", "ID_ORDEM_COMPRA_GADO"},
                                 {"ID_CONTA_CORRENTE_ENTIDADE", "ID_CONTA_CORRENTE_ENTIDADE"},
                                 {"DIGITO_CONTA", "DIGITO_CONTA"},
                                 {"TIPO_PESSOA_FAVORECIDO", "TIPO_PESSOA_FAVORECIDO"}});
    // Covers just the seven columns that the user sees, 660 pixels in all; the five others keep
    // the standard width, which has no effect while they are hidden.
    for (const auto& [campo, largura] :
         {std::pair{"CODIGO_BANCO", 50}, std::pair{"DESCRICAO", 220}, std::pair{"AGENCIA", 60},
          std::pair{"DIGITO_AGENCIA", 30}, std::pair{"CONTA", 90}, std::pair{"TIPO_CONTA", 80},
          std::pair{"CNPJ_CPF_FAVORECIDO", 130}})
        DBGridContaBancaria->columnByField(campo)->setWidth(largura);
    // The key, the order, the account id, the account digit and the person type are there for
    // the code, not for the user.
    for (const char* campo :
         {"ID_ACERTO_CONTA_BANCARIA", "ID_ORDEM_COMPRA_GADO", "ID_CONTA_CORRENTE_ENTIDADE",
          "DIGITO_CONTA", "TIPO_PESSOA_FAVORECIDO"})
        DBGridContaBancaria->columnByField(campo)->setVisible(false);
    // Accounts are added and removed with the two buttons beside the grid, so no cell can be
    // edited.
    DBGridContaBancaria->setReadOnly(true);

    // ---- "API Integração"
    LabelOrdemCompraOrigem =
        construcao::rotulo(tabApiIntegracao, "LabelOrdemCompraOrigem", "Ordem Compra Origem", 8, 8);
    // Holds the id of the order in the system it came from, a different field from the order
    // number in the header.
    DBEditOrdemCompraOrigem = construcao::edit(tabApiIntegracao, "DBEditOrdemCompraOrigem",
                                               "ID_ORDEM_COMPRA_INTEGRACAO", {140, 8, 200, 22});

    // ---- "Observação"
    GroupObservacaoTransporte =
        caixaGrupo(TabSheet3, "GroupObservacaoTransporte", "Transporte", ui::Align::Bottom, 120);
    DBMemoTransporte = memo(GroupObservacaoTransporte, "DBMemoTransporte", "OBSERVACAO_TRANSPORTE");
    GroupObservacaoRecebimento =
        caixaGrupo(TabSheet3, "GroupObservacaoRecebimento", "Recebimento", ui::Align::Top, 120);
    DBMemoRecebimento =
        memo(GroupObservacaoRecebimento, "DBMemoRecebimento", "Observação Recebimento");
    GroupObservacaoGeral =
        caixaGrupo(TabSheet3, "GroupObservacaoGeral", "Geral", ui::Align::Client, 120);
    // This group takes the space between Recebimento at the top and Transporte at the bottom, each
    // 120 high, so a taller window gives more room to the general remark alone.
    DBMemoGeral = memo(GroupObservacaoGeral, "DBMemoGeral", "Observação");

    // ---- "Monitoramento": the requests above, the result of the selected one below
    gbMonitoramento =
        caixaGrupo(tabMonitoramento, "gbMonitoramento", "Monitoramento", ui::Align::Bottom, 150);
    // An empty column list: this grid and DBGridMonitoramento have no columns after this method,
    // so they must be given them before any code looks one up by field.
    DBGridMonitoramentoHistorico =
        grade(gbMonitoramento, "DBGridMonitoramentoHistorico", ui::Kind::DBGrid, nullptr, {});
    gbSolicitacao =
        caixaGrupo(tabMonitoramento, "gbSolicitacao", "Solicitação", ui::Align::Client, 150);
    auto* barraMonitoramento = painel(gbSolicitacao, "pnlBotoesMonitoramento", ui::Align::Top, 32);
    bNovaSolicitacao = construcao::botao(barraMonitoramento, "bNovaSolicitacao",
                                         "Solicitar Monitoramento", {4, 2, 160, 28});
    bNovaSolicitacao->setHint("Inserir Solicitação de Monitoramento");
    btnAtualizaSolicitacao = construcao::botao(barraMonitoramento, "btnAtualizaSolicitacao",
                                               "Consultar Monitoramento", {170, 2, 160, 28});
    btnAtualizaSolicitacao->setHint("Consultar Solicitação de Monitoramento");
    DBGridMonitoramento =
        grade(gbSolicitacao, "DBGridMonitoramento", ui::Kind::DBGrid, nullptr, {});
    // Requests are made and refreshed with the two buttons above, so neither grid accepts typing.
    for (ui::DataGrid* g : {DBGridMonitoramento, DBGridMonitoramentoHistorico})
        g->setReadOnly(true);

    // ---- "Guia Recolhimento ICMS"
    DBGridGuiaRecolhimento =
        grade(TbS_GuiaRecolhimentoICMS, "DBGridGuiaRecolhimento", ui::Kind::DBGrid, nullptr,
              {{"NOTA_ENTRADA", "Nota Entrada"},
               {"CODIGO_PECUARISTA", "Pecuarista"},
               {"NOME_PECUARISTA", "Nome"},
               {"UF", "UF"},
               {"CFOP", "CFOP"},
               {"VALOR_ICMS", "Valor ICMS"},
               {"NUMERO_GUIA", "Guia"},
               {"VALOR_PAGAMENTO", "Valor Pagamento"},
               {"FRETE", "Frete"},
               {"ICMS_PAUTA", "ICMS Pauta"},
               {"TAXA", "Taxa"},
               {"APROVEITAMENTO", "Aproveitamento"}});
    DBGridGuiaRecolhimento->setReadOnly(true);
    // Needed for the sums set in the loop below, which would not be visible without a footer.
    DBGridGuiaRecolhimento->setShowFooter(true);
    for (const char* campo :
         {"VALOR_ICMS", "VALOR_PAGAMENTO", "FRETE", "ICMS_PAUTA", "TAXA", "APROVEITAMENTO"})
        DBGridGuiaRecolhimento->columnByField(campo)->setSummary(ui::SummaryKind::Sum, "#,0.00");
    // Only four of the six summed columns get this picture; VALOR_ICMS and APROVEITAMENTO keep the
    // format of their fields in the cells. The part after the semicolon is for negative amounts
    // and puts the minus sign in front.
    for (const char* campo : {"VALOR_PAGAMENTO", "FRETE", "ICMS_PAUTA", "TAXA"})
        DBGridGuiaRecolhimento->columnByField(campo)->setDisplayFormat(",0.00;-,0.00");
    DBGridGuiaRecolhimento->columnByField("NOME_PECUARISTA")->setWidth(200);
    // Room for a whole guide number.
    DBGridGuiaRecolhimento->columnByField("NUMERO_GUIA")->setWidth(130);

    // ---- pop-up menu items of the child grids (the payment grid has a menu of its own)
    const struct {
        // A reference to the form's member, filled by the loop below. Several entries share a
        // caption, for example Detalhe1, Detalhe2 and MenuItem7, so the members are what tells
        // them apart.
        ui::MenuItem*& item;
        const char* nome;
        const char* legenda;
    } itens[] = {
        {Detalhe1, "Detalhe1", "&Detalhe"},      {Detalhe2, "Detalhe2", "&Detalhe"},
        {MenuItem7, "MenuItem7", "&Detalhe"},    {Detalhes1, "Detalhes1", "&Detalhes"},
        {Adiciona2, "Adiciona2", "&Adiciona"},   {Adiciona4, "Adiciona4", "&Adiciona"},
        {Modifica2, "Modifica2", "&Modifica"},   {Modifica4, "Modifica4", "&Modifica"},
        {MenuItem12, "MenuItem12", "&Modifica"}, {Exclui2, "Exclui2", "&Exclui"},
        {Exclui4, "Exclui4", "&Exclui"},
    };
    // All eleven items go into the one PopupMenu2 in the order of the table, and none is hidden
    // here. Because the grids below share this menu, code that opens it has to pick out the items
    // meant for the grid that was clicked.
    for (const auto& i : itens) i.item = PopupMenu2->addItem(i.nome, i.legenda);
    VisualizarTudo1 = PopupMenu1->addItem("VisualizarTudo1", "Visualizar Tudo");
    // Created so that the member is valid, but kept out of sight until other code shows it.
    VisualizarTudo1->setVisible(false);
    // These five grids share a single menu object, so hiding or disabling an item for one changes
    // it for the others as well. DBGrid14 is left out on purpose because it has its own menu.
    for (ui::DataGrid* g : {DBGrid13, cxGrid2DBTableView1, cxGrid1DBBandedTableView1,
                            DBGridRecebimento, DBGridContaBancaria})
        g->setPopupMenu(PopupMenu2);

    // The opening pages are chosen at the end, when all the sheets and their contents exist:
    // Negociação outside, Geral inside it, and Carcaças Abatidas on the lots tab.
    PageControl2->setActivePage(TabSheet2);
    PageControl1->setActivePage(TabGeral);
    PageControlPrecosLote->setActivePage(tabCarcacasAbatidas);
    // The advisor's code is the first field of the header that takes input; the strip above it
    // holds only texts.
    FirstTabField = DBEdit1;
}

// Installs tabRank, the function that gives each control its block number. It must run after
// criaLayout: the block pointers are copied into the function at this moment, and any that are
// still null would simply be passed over.
void TF_OrdemCompraDetalhe::ordenaTabulacao() {
    // The negotiation page's blocks below its inner tabs are aligned (so made) before them, and
    // the tabs' later controls joined the chain at its end: Tab ranks each control by the block
    // of the screen it stands in and keeps the chain's order within a block, and from the last
    // control goes round to the first.
    QWidget* formasTransporte = TabSheet2->findChild<QWidget*>("pnlFormaPagamentoTransporte");
    // The position in this list is the rank: 0 for Panel64 down to 6 for ToolBar2, following the
    // screen from top to bottom. QPointer becomes null when its widget is destroyed, so the
    // function, which lives on after this method, skips a missing block instead of using a dead
    // pointer.
    const std::vector<QPointer<QWidget>> blocos = {
        Panel64, Panel25, Panel5, PageControl1, formasTransporte, pnlTotais, ToolBar2};
    tabRank = [this, blocos](const QWidget* w) {
        // The blocks are tried before PageControl2, which also contains three of them; asked
        // first, it would give the payment and totals blocks 3 instead of 4 and 5. So DBEdit7 in
        // Panel5 gets 2, DBEdit6 in the transport group 4, and DBGridRecebimento, in no block but
        // inside PageControl2, gets 3. The test for equality is needed because a widget is not its
        // own ancestor.
        for (size_t i = 0; i < blocos.size(); ++i)
            if (blocos[i] && (blocos[i] == w || blocos[i]->isAncestorOf(w))) return int(i);
        // The other main pages stand where the negotiation page's inner tabs do.
        if (PageControl2->isAncestorOf(w)) return 3;
        // For controls outside the listed blocks and outside the main pages, such as those of the
        // main tool bar. The value means no rank, so it must not be used as an index.
        return -1;
    };
}

}  // namespace zempo
