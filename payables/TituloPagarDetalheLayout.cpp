// The controls of the payable detail: tool bar, header, twelve tabs and their grids. The
// payable's own controls get their field names here and are bound to the list's
// DS_TituloPagar when the screen is first shown (ligaControles).
#include "forms/base/ConstrucaoTela.h"
#include "payables/TituloPagar.h"
#include "payables/TituloPagarDetalhe.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/ui/colors.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/menu.h"
#include "platform/ui/pages.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/widgets.h"

namespace zempo {

namespace {

// Like campoData and campoTexto below, this gives the control its field name and rectangle but no
// data source; ligaControles supplies that later.
ui::DBNumberEdit* campoNumero(QWidget* pai, const char* nome, const char* campo, const QRect& r) {
    return construcao::vinculado(new ui::DBNumberEdit(pai, nome), campo, r);
}
ui::DBDateEdit* campoData(QWidget* pai, const char* nome, const char* campo, const QRect& r) {
    return construcao::vinculado(new ui::DBDateEdit(pai, nome), campo, r);
}
ui::DBText* campoTexto(QWidget* pai, const char* nome, const char* campo, const QRect& r) {
    auto* t = construcao::vinculado(new ui::DBText(pai, nome), campo, r);
    // With auto size off the text keeps the rectangle it was given, so a long company name cannot
    // spread over the controls beside it.
    t->setAutoSize(false);
    return t;
}
// A search button beside a code edit (F3 in the edit clicks it).
ui::Panel* painel(QWidget* pai, const char* nome, const QRect& r) {
    // Creates a plain container placed by its rectangle. Where the caller then aligns it to the
    // top or bottom, the height given here remains and the width follows the parent.
    auto* p = new ui::Panel(pai, nome);
    p->setGeometry(r);
    return p;
}
// Builds a read-only grid that fills what its parent has left, with columns in the order of the
// list, each starting 90 wide. The data source is the caller's concern, because the grids show
// different data sets.
ui::DataGrid* grade(QWidget* pai, const char* nome,
                    std::initializer_list<std::pair<const char*, const char*>> colunas) {
    auto* g = new ui::DataGrid(pai, nome, ui::Kind::DBGrid);
    g->setAlign(ui::Align::Client);
    g->setReadOnly(true);
    // The captions are UTF-8 literals and need the explicit conversion to keep their accents.
    for (const auto& [campo, legenda] : colunas)
        g->addColumn(campo, QString::fromUtf8(legenda), 90);
    return g;
}

// A line caption of the payment summary: on its line's top, as the line's values are. The
// lines stand 13 to 15 pixels apart and the block is only as high as its lines, so a caption
// set lower would lie over the next line's caption and below the block's bottom.
ui::Label* legendaLinha(QWidget* pai, const char* nome, const QString& texto, int topo) {
    auto* l = new ui::Label(pai, nome, texto);
    l->move(4, topo);
    return l;
}

}  // namespace

// Builds the controls once, parents before children, because each control is created inside its
// container. ToolBar1, B_Sair and the data sources used here must exist before the call. Field
// controls stay without a source until ligaControles runs; the grids for costs and payments get
// theirs on the spot.
void TF_Titulo_Pagar_Detalhe::criaLayout() {
    resize(980, 620);
    // ---- tool bar: "G&erar Parcelas" after the divider
    ToolButton1 = findChild<QWidget*>("ToolButton1");
    b_parcela = ToolBar1->addButton("b_parcela", "G&erar Parcelas");
    b_parcela->setHint("Gera as parcelas do Título");
    b_parcela->onClick = [this](QObject* s) { b_parcelaClick(s); };
    // The exit button is pushed far past the right edge before arrange() lays the bar out, so that
    // it ends up behind the button just added.
    B_Sair->move(ToolBar1->width() + 10000, B_Sair->y());
    ToolBar1->arrange();

    // ---- header
    Panel1 = new ui::Panel(this, "Panel1");
    Panel1->setBevelOuter(ui::BevelStyle::None);
    // The height of 150 is what counts, as the top alignment sets the width. The last row of edits
    // starts at 126 and is 22 high, ending at 148, so another row needs a taller panel.
    Panel1->resize(width(), 150);
    Panel1->setAlign(ui::Align::Top);
    RG_Origem = criaRadioOrigem(Panel1);
    RG_Origem->setDataField("ORIGEM");
    RG_Origem->setGeometry(6, 4, 300, 140);
    RG_Origem->setColumns(2);
    // The radio group ends at 306, so the column starts 10 pixels to its right. The other
    // positions in the header derive from x, and moving the column means changing this one value.
    const int x = 316;
    // The labels of the column start a little further left: "Local de cobrança" needs the room.
    const int xl = x - 8;
    construcao::rotulo(Panel1, "Label1", "Chave", xl, 6);
    DBText1 = campoTexto(Panel1, "DBText1", "SEQUENCIAL_TITULO_PAGAR", {x + 96, 9, 90, 18});
    DBText1->setBold(true);
    construcao::rotulo(Panel1, "Label2", "Empresa", xl, 30);
    // Header rows are 24 pixels apart. This edit ends at x + 146 and the description starts at x +
    // 176, which leaves 30 pixels for the search button; the supplier's wider edit shifts its
    // description to x + 196 for the same gap. Descriptions sit 3 pixels lower than the edits so
    // that their text lines up.
    DBEdit20 = construcao::edit(Panel1, "DBEdit20", "CODIGO_EMPRESA", {x + 96, 30, 50, 22});
    // The search button is made from its edit, so the edit has to be created first; the same holds
    // for each pair below.
    b_Empresa = construcao::pesquisa(DBEdit20, "b_Empresa");
    DBText2 = campoTexto(Panel1, "DBText2", "RAZAO_SOCIAL_EMPRESA", {x + 176, 33, 330, 18});
    construcao::rotulo(Panel1, "Label3", "Local de cobrança", xl, 54);
    DBEdit13 = construcao::edit(Panel1, "DBEdit13", "CODIGO_EMPRESA_LOCAL", {x + 96, 54, 50, 22});
    B_Local = construcao::pesquisa(DBEdit13, "B_Local");
    DBText3 = campoTexto(Panel1, "DBText3", "RAZAO_SOCIAL_LOCAL", {x + 176, 57, 330, 18});
    construcao::rotulo(Panel1, "Label4", "Espécie", xl, 78);
    DBEdit15 = construcao::edit(Panel1, "DBEdit15", "CODIGO_ESPECIE", {x + 96, 78, 50, 22});
    B_Especie = construcao::pesquisa(DBEdit15, "B_Especie");
    DBText4 = campoTexto(Panel1, "DBText4", "DESCRICAO_ESPECIE_TITULO", {x + 176, 81, 160, 18});
    construcao::rotulo(Panel1, "Label5", "Número", x + 340, 78);
    DBEdit1 = construcao::edit(Panel1, "DBEdit1", "NUMERO_TITULO", {x + 390, 78, 120, 22});
    construcao::rotulo(Panel1, "Label7", "Fornecedor", xl, 102);
    DBEdit2 = construcao::edit(Panel1, "DBEdit2", "CODIGO_FORNECEDOR", {x + 96, 102, 70, 22});
    b_Fornecedor = construcao::pesquisa(DBEdit2, "b_Fornecedor");
    DBText5 = campoTexto(Panel1, "DBText5", "RAZAO_SOCIAL_FORNECEDOR", {x + 196, 105, 310, 18});
    Label40 = construcao::rotulo(Panel1, "Label40", "Contrato", xl, 126);
    DBEdit18 = construcao::edit(Panel1, "DBEdit18", "ID_CONTRATO", {x + 96, 126, 70, 22});
    B_Contrato = construcao::pesquisa(DBEdit18, "B_Contrato");
    lblDocumento = construcao::rotulo(Panel1, "lblDocumento", "Documento", x + 220, 126);
    dbdtDocumento = construcao::edit(Panel1, "dbdtDocumento", "DOCUMENTO", {x + 290, 126, 110, 22});
    b_Matricula = construcao::pesquisa(dbdtDocumento, "b_Matricula");
    Label32 = construcao::rotulo(Panel1, "Label32", "Título com nota / contrato / adiantamento",
                                 x + 440, 126);
    // The label starts hidden, and its place in the last header row stays reserved for it.
    Label32->hide();

    // ---- pages
    PageControl1 = new ui::PageControl(this, "PageControl1");
    // Client alignment gives the pages what the tool bar and the 150 pixel header leave, so they
    // grow with the window.
    PageControl1->setAlign(ui::Align::Client);
    // Tabs appear in the order of creation, not in that of their names: TabSheet4 stands before
    // TabSheet3. Inserting a page in the middle shifts the index of those after it, which matters
    // to code that compares page numbers.
    TabSheet1 = new ui::TabSheet(PageControl1, "TabSheet1", "Documento");
    TabSheet2 = new ui::TabSheet(PageControl1, "TabSheet2", "Distribuição Financeira");
    tbFavorecido = new ui::TabSheet(PageControl1, "tbFavorecido", "Favorecido");
    TabSheet4 = new ui::TabSheet(PageControl1, "TabSheet4", "Modalidade Pagamento");
    TabSheet3 = new ui::TabSheet(PageControl1, "TabSheet3", "Histórico Pagamento");
    TabSheet5 = new ui::TabSheet(PageControl1, "TabSheet5", "Ocorrências");
    tabAnexos = new ui::TabSheet(PageControl1, "tabAnexos", "Anexos");
    TabSheet6 = new ui::TabSheet(PageControl1, "TabSheet6", "Nota Entrada");
    TabSheet7 = new ui::TabSheet(PageControl1, "TabSheet7", "Histórico Cancelamento PagFor");
    tbs_Conversao = new ui::TabSheet(PageControl1, "tbs_Conversao", "Conversão");
    tabTitulosAdiantamento =
        new ui::TabSheet(PageControl1, "tabTitulosAdiantamento", "Títulos de Adiantamento");
    tbHistoricoCancelamentoBaixa =
        new ui::TabSheet(PageControl1, "tbHistoricoCancelamentoBaixa", "Hist. Cancelamento Baixa");
    // These three pages start without a tab, leaving nine of the twelve to be seen at first. Their
    // page objects exist all the same, so controls can be placed on them.
    for (ui::TabSheet* t : {TabSheet7, tbs_Conversao, tabTitulosAdiantamento})
        t->setTabVisible(false);
    // The handler is attached once the twelve pages exist, so adding them cannot run
    // PageControl1Change on a half-built form.
    PageControl1->onChange = [this](QObject* s) { PageControl1Change(s); };

    // ---- "Documento": dates, currency and amounts
    QWidget* d = TabSheet1;
    Label6 = construcao::rotulo(d, "Label6", "Emissão", 8, 8);
    DBDateEdit1 = campoData(d, "DBDateEdit1", "DATA_EMISSAO", {110, 8, 100, 22});
    construcao::rotulo(d, "Label10", "Vencto. Original", 8, 34);
    DBDateEdit2 = campoData(d, "DBDateEdit2", "DATA_VENCIMENTO_ORIGINAL", {110, 34, 100, 22});
    construcao::rotulo(d, "Label11", "Vencimento", 8, 60);
    DBDateEdit3 = campoData(d, "DBDateEdit3", "DATA_VENCIMENTO", {110, 60, 100, 22});
    construcao::rotulo(d, "Label12", "Moeda", 8, 86);
    DBEdit4 = construcao::edit(d, "DBEdit4", "CODIGO_INDICE", {110, 86, 50, 22});
    b_indice = construcao::pesquisa(DBEdit4, "b_indice");
    DBText6 = campoTexto(d, "DBText6", "DESCRICAO_INDICE", {190, 89, 120, 18});
    construcao::rotulo(d, "Label13", "Valor", 8, 112);
    DBEdit7 = campoNumero(d, "DBEdit7", "VALOR", {110, 112, 110, 22});
    construcao::rotulo(d, "Label14", "Valor Líquido", 8, 138);
    // VALOR_LIQUIDO as a number with its format, whatever type the list's column has.
    DBText7 = campoTexto(d, "DBText7", "VALOR_LIQUIDO_EXIBIDO", {110, 141, 110, 18});
    DBText7->setBold(true);
    Label45 = construcao::rotulo(d, "Label45", "Cotação Dia", 8, 164);
    DBText28 = campoTexto(d, "DBText28", "COTACAO_DIA", {110, 167, 200, 18});

    construcao::rotulo(d, "Label15", "Multa %", 330, 8);
    // Percentage and amount share one caption and one row: the first edit ends at 490 and the
    // second starts at 496. They are bound to separate fields, and nothing here computes one from
    // the other. The daily interest row below is built alike.
    dbMultaPerc = campoNumero(d, "dbMultaPerc", "JUROS_MULTA", {420, 8, 70, 22});
    DBEdit8 = campoNumero(d, "DBEdit8", "MULTA", {496, 8, 100, 22});
    construcao::rotulo(d, "Label16", "Mora % dia", 330, 34);
    dbMoraPerc = campoNumero(d, "dbMoraPerc", "JUROS_MORA", {420, 34, 70, 22});
    DBEdit9 = campoNumero(d, "DBEdit9", "MORA_DIARIA", {496, 34, 100, 22});
    construcao::rotulo(d, "Label17", "Juros", 330, 60);
    DBEdit12 = campoNumero(d, "DBEdit12", "VALOR_JUROS", {420, 60, 100, 22});
    construcao::rotulo(d, "Label18", "Taxa Boleto", 330, 86);
    dbEdtTaxaBoleto = campoNumero(d, "dbEdtTaxaBoleto", "TAXA_BOLETO", {420, 86, 100, 22});
    construcao::rotulo(d, "Label19", "Desconto", 330, 112);
    AdrockDBCalcEdit4 = campoNumero(d, "AdrockDBCalcEdit4", "DESCONTO", {420, 112, 100, 22});
    // The field holds the sign itself as text. The list style allows no typing, so a choice made
    // here stores either "%" or "$", and a field with other text matches no item.
    DBComboBox1 = construcao::vinculado(new ui::DBComboBox(d, "DBComboBox1"), "DESC_TIPO_DESCONTO",
                                        {524, 112, 44, 22});
    DBComboBox1->setStyle(ui::ComboStyle::DropDownList);
    DBComboBox1->setItems({"%", "$"});
    construcao::rotulo(d, "Label20", "Data Desconto", 330, 138);
    DBDateEdit4 = campoData(d, "DBDateEdit4", "DATA_DESCONTO", {420, 138, 100, 22});
    construcao::rotulo(d, "Label21", "Desconto Diário", 330, 164);
    DBEdit16 = campoNumero(d, "DBEdit16", "DESCONTO_DIARIO", {420, 164, 100, 22});

    construcao::rotulo(d, "Label22", "Banco", 620, 8);
    DBEdit10 = construcao::edit(d, "DBEdit10", "CODIGO_BANCO", {720, 8, 50, 22});
    b_Banco = construcao::pesquisa(DBEdit10, "b_Banco");
    construcao::rotulo(d, "Label23", "Nº Título Banco", 620, 34);
    DBEdit11 = construcao::edit(d, "DBEdit11", "NUMERO_TITULO_BANCO", {720, 34, 140, 22});
    construcao::rotulo(d, "Label24", "Despesas", 620, 60);
    DBEdit14 = campoNumero(d, "DBEdit14", "DESPESAS", {720, 60, 100, 22});

    // Date and amount of the exchange closing sit on one panel so that they appear and disappear
    // together. Their coordinates count from the panel's corner: the date at 120, 4 stands at 740,
    // 94 on the page.
    pnlFechamentoCambio = painel(d, "pnlFechamentoCambio", {620, 90, 250, 60});
    construcao::rotulo(pnlFechamentoCambio, "Label25", "Fechamento Câmbio", 4, 4);
    DBDateEdit5 =
        campoData(pnlFechamentoCambio, "DBDateEdit5", "DATA_FECHAMENTO_CAMBIO", {120, 4, 100, 22});
    construcao::rotulo(pnlFechamentoCambio, "Label26", "Valor Câmbio", 4, 30);
    DBEdit30 =
        campoNumero(pnlFechamentoCambio, "DBEdit30", "VALOR_FECHAMENTO_CAMBIO", {120, 30, 100, 22});
    pnlFechamentoCambio->hide();

    // Placed 6 pixels below the exchange panel, which ends at 150, and fixed there even while that
    // one is hidden. It ends at 216, just above the notes at 222.
    pnlUsuarios = painel(d, "pnlUsuarios", {620, 156, 250, 60});
    construcao::rotulo(pnlUsuarios, "Label27", "Criação", 4, 4);
    // Neither text is kept in a member; ligaControles still reaches both because it searches the
    // children of the form.
    campoTexto(pnlUsuarios, "DBText8", "USUARIO_CRIACAO", {80, 7, 160, 18});
    construcao::rotulo(pnlUsuarios, "Label28", "Aprovação", 4, 30);
    campoTexto(pnlUsuarios, "DBText9", "USUARIO_APROVACAO", {80, 33, 160, 18});

    pgcObservacao = new ui::PageControl(d, "pgcObservacao");
    pgcObservacao->setGeometry(8, 222, 860, 130);
    tsObservacao = new ui::TabSheet(pgcObservacao, "tsObservacao", "Observação");
    tsObservacaoPagEletronico = new ui::TabSheet(pgcObservacao, "tsObservacaoPagEletronico",
                                                 "Observação Pagamento Eletrônico");
    edmObservacao = new ui::DBMemo(tsObservacao, "edmObservacao");
    edmObservacao->setDataField("OBSERVACAO");
    // The two notes have separate fields and limits: 1024 characters here and only 40 for the
    // electronic payment, so text copied from one to the other may not fit.
    edmObservacao->setMaxLength(1024);
    edmObservacao->setAlign(ui::Align::Client);
    edmObservacaoPagEletronico =
        new ui::DBMemo(tsObservacaoPagEletronico, "edmObservacaoPagEletronico");
    edmObservacaoPagEletronico->setDataField("OBSERVACAO_PAGFOR");
    edmObservacaoPagEletronico->setMaxLength(40);
    edmObservacaoPagEletronico->setAlign(ui::Align::Client);

    // ---- "Distribuição Financeira"
    auto* barraCusto = painel(TabSheet2, "Panel11", {0, 0, 880, 34});
    barraCusto->setAlign(ui::Align::Top);
    b_adiciona = construcao::botao(barraCusto, "b_adiciona", "A&diciona", {4, 4, 90, 26});
    b_modifica = construcao::botao(barraCusto, "b_modifica", "M&odifica", {98, 4, 90, 26});
    b_exclui = construcao::botao(barraCusto, "b_exclui", "E&xclui", {192, 4, 90, 26});
    Panel12 = painel(barraCusto, "Panel12", {300, 2, 400, 30});
    construcao::rotulo(Panel12, "Label43", "Tabela de Rateio", 4, 4);
    // Hiding the panel hides the caption on it too, so the cost allocation table is switched as a
    // block.
    Panel12->hide();
    DBGrid2 = grade(TabSheet2, "DBGrid2",
                    {{"VALOR", "Valor"},
                     {"DESCRICAO_OBJETO_CUSTO", "Objeto Custo"},
                     {"DESCRICAO_EMPENHO", "Empenho"}});
    // This grid lists the payable's cost rows, not the payable, so it gets its own source here.
    // ligaControles leaves a control alone once it has a source.
    DBGrid2->setDataSource(DS_Custo_Titulo_Pagar);

    // ---- "Favorecido"
    QWidget* f = tbFavorecido;
    construcao::rotulo(f, "Label29", "Favorecido", 8, 8);
    DBEdit40 = construcao::edit(f, "DBEdit40", "CODIGO_FAVORECIDO", {110, 8, 70, 22});
    campoTexto(f, "DBText10", "RAZAO_FAVORECIDO", {190, 11, 300, 18});
    lblCNPJ = construcao::rotulo(f, "lblCNPJ", "CNPJ", 8, 34);
    DBEdit41 = construcao::edit(f, "DBEdit41", "CGC_FAVORECIDO", {110, 34, 160, 22});
    // The tax number is displayed in an edit, but the user cannot change it here.
    DBEdit41->setReadOnly(true);
    construcao::rotulo(f, "Label30", "Banco", 8, 60);
    campoTexto(f, "DBText11", "BANCO_FAV", {110, 63, 300, 18});
    construcao::rotulo(f, "Label31", "Agência", 8, 84);
    campoTexto(f, "DBText12", "CODIGO_AGENCIA_FAV", {110, 87, 120, 18});
    construcao::rotulo(f, "Label33", "Conta", 8, 108);
    campoTexto(f, "DBText13", "CONTA_CORRENTE_FAV", {110, 111, 160, 18});

    // ---- "Modalidade Pagamento"
    criaLayoutModalidade();

    // ---- "Histórico Pagamento"
    auto* resumo = painel(TabSheet3, "Panel14", {0, 0, 880, 110});
    resumo->setAlign(ui::Align::Bottom);
    pLegenda = painel(resumo, "pLegenda", {0, 0, 180, 110});
    construcao::rotulo(pLegenda, "Label35", "Legenda", 4, 4)->setBold(true);
    construcao::rotulo(pLegenda, "Label36", "Liquidação", 4, 24);
    // Red is also the text colour DBGrid1 gives to reversed payments; a change of one has to be
    // made in the other.
    construcao::rotulo(pLegenda, "Label37", "Estorno", 4, 42)->setFontColor(Qt::red);
    // This panel reaches to 793 and so runs beneath pCotacao, from 602, and pMoedaEstrangeira,
    // from 680. Those two are created later and therefore lie on top of it when shown; while they
    // are hidden the national block has the full width.
    pMoedaNacional = painel(resumo, "pMoedaNacional", {185, 0, 608, 110});
    lbMoedaNacional = construcao::rotulo(pMoedaNacional, "lbMoedaNacional", "Moeda Nacional", 4, 4);
    lbMoedaNacional->setBold(true);
    legendaLinha(pMoedaNacional, "Label38", "Original", 23);
    legendaLinha(pMoedaNacional, "Label39", "Atualizado", 38);
    // The three "Liquidado" captions are kept in members because their state varies. The print
    // reads this one and LbEstrangeira1, both for visibility and for the caption text, so a change
    // to either also changes the printed summary.
    LbNacional = legendaLinha(pMoedaNacional, "LbNacional", "Liquidado", 53);
    LbEstrangeira1 = legendaLinha(pMoedaNacional, "LbEstrangeira1", "Liquidado", 68);
    LbEstrangeira2 = legendaLinha(pMoedaNacional, "LbEstrangeira2", "Liquidado", 81);
    // The last line starts at 94 and has only 16 pixels to the bottom of the block. One more line
    // would need a higher panel or a closer spacing.
    legendaLinha(pMoedaNacional, "Label40", "Em Aberto", 94);
    pCotacao = painel(resumo, "pCotacao", {602, 0, 78, 110});
    construcao::rotulo(pCotacao, "Label41", "Cotação", 4, 4)->setBold(true);
    pMoedaEstrangeira = painel(resumo, "pMoedaEstrangeira", {680, 0, 190, 110});
    lbMoedaEstrangeira = construcao::rotulo(pMoedaEstrangeira, "lbMoedaEstrangeira", "", 4, 4);
    lbMoedaEstrangeira->setBold(true);
    // Quotation and foreign currency start hidden, and the heading of the foreign block is still
    // empty at this point, so its text must be set before the block is shown.
    pCotacao->hide();
    pMoedaEstrangeira->hide();
    auto* barraBaixa = painel(TabSheet3, "Panel15", {0, 0, 880, 34});
    barraBaixa->setAlign(ui::Align::Top);
    b_imprimir = construcao::botao(barraBaixa, "b_imprimir", "&Imprime", {4, 4, 90, 26});
    // The print has its own column table with 13 of these 17 fields; it leaves out quotation,
    // situation, notes and creation date. A column added here does not reach the print by itself.
    // The bank, branch and account columns must stay in this list, as they are looked up by field
    // name below.
    DBGrid1 = grade(TabSheet3, "DBGrid1",
                    {{"CONCILIADO", "Conc."},
                     {"DATA", "Data"},
                     {"CODIGO_TIPO_BAIXA", "Tipo"},
                     {"CIFRA", "Moeda"},
                     {"VALOR_BRUTO", "Bruto"},
                     {"ACRESCIMOS", "Acréscimos"},
                     {"DESCONTOS", "Descontos"},
                     {"VALOR_LIQUIDO", "Líquido"},
                     {"VALOR_COTACAO", "Cotação"},
                     {"CODIGO_BANCO", "Banco"},
                     {"CODIGO_AGENCIA", "Agência"},
                     {"NUMERO_CONTA", "Conta"},
                     {"SITUACAO", "Situação"},
                     {"DOCUMENTO", "Documento"},
                     {"OBSERVACAO", "Observações"},
                     {"USUARIO", "Usuário"},
                     {"DATA_CRIACAO", "Data Criação"}});
    DBGrid1->setDataSource(DS_Baixa);
    // A payment that went through no bank account (a compensation, cash) has no bank, branch
    // or account.
    for (const char* campo : {"CODIGO_BANCO", "CODIGO_AGENCIA", "NUMERO_CONTA"})
        SemPagamentoEmBranco(DBGrid1->columnByField(campo));
    // Sets the text colour for one cell at a time. A selected cell in the focused grid turns white
    // and returns early, so the reversal colour cannot override it; a selected cell in a grid
    // without focus still shows red or black.
    DBGrid1->onCellStyle = [this](ui::DataGrid&, const ui::GridCell& cell, ui::CellStyle& st) {
        if (cell.selected && cell.gridFocused) {
            st.textColor = Qt::white;
            return;
        }
        // Q_Baixa must deliver ESTORNO although no column shows it.
        const db::Field& e = Q_Baixa->fieldByName("ESTORNO");
        // The value is taken from the row of the cell being drawn, not from the current record;
        // otherwise the whole grid would take the colour of the selected payment. A row with
        // ESTORNO 1 turns red, any other value black.
        st.textColor =
            Q_Baixa->valueAt(cell.row, e).asInteger() == 1 ? QColor(Qt::red) : QColor(Qt::black);
    };

    // ---- "Ocorrências"; their grid, the attachments and the history tabs: criaAbasHistorico
    auto* barraOcorrencia = painel(TabSheet5, "Panel16", {0, 0, 880, 34});
    barraOcorrencia->setAlign(ui::Align::Top);
    b_add_ocorrencia =
        construcao::botao(barraOcorrencia, "b_add_ocorrencia", "&Adiciona", {4, 4, 90, 26});
    b_del_ocorrencia =
        construcao::botao(barraOcorrencia, "b_del_ocorrencia", "&Exclui", {98, 4, 90, 26});
    gbNotaEntrada = new ui::GroupBox(TabSheet6, "gbNotaEntrada", "Nota Entrada");
    gbNotaEntrada->setAlign(ui::Align::Client);
    // The returned pointer is not kept, so later code has to find this grid by its object name.
    grade(gbNotaEntrada, "DBGrid5",
          {{"NOTA_ENTRADA", "Nota Entrada"},
           {"ESPECIE", "Espécie"},
           {"SERIE", "Série"},
           {"DATA_ENTRADA", "Data Entrada"},
           {"DATA_EMISSAO", "Data Emissão"},
           {"DESC_CATEGORIA", "Categoria"},
           {"VALOR_TOTAL", "Valor Total"},
           {"VALOR_PAGO", "Valor Pago"},
           {"ADIANTAMENTO", "Valor Adiantamento"},
           {"ORDEM_COMPRA", "Ordem Compra"}});
    // Comes last because the history tabs are filled on pages created above.
    criaAbasHistorico();
}

// Binds the payable's controls to the list's data source, so that this screen and the list work on
// the same record. Without a list it returns at once and the controls stay unbound. Calling it
// again does no harm: controls bound the first time are skipped.
void TF_Titulo_Pagar_Detalhe::ligaControles() {
    if (!Lista) return;
    db::DataSource* ds = Lista->DS_TituloPagar;
    // The search goes through all levels, so edits inside nested panels and the inner notes pages
    // are found as well.
    for (QWidget* w : findChildren<QWidget*>()) {
        // The cast yields null for widgets without data binding, such as captions and panels. Of
        // the rest, those with no field name or with a source already set are passed over.
        // DBText8, for example, has USUARIO_CRIACAO and no source, so it gets this one. A control
        // meant for another data set must therefore have its source before this runs.
        auto* b = dynamic_cast<ui::DataBinding*>(w);
        if (b && !b->dataField().isEmpty() && !b->dataSource()) b->setDataSource(ds);
    }
}

}  // namespace zempo
