/*
 * Builds the screen on which a payable's payment instruction is filled in, and decides which bank
 * tab, page and fields show for the row's paying bank and payment type. Constant tables describe
 * tabs, pages and per-type steps; criaLayout turns them into controls, which later code finds
 * again by object name. FormShow picks the tab through MostraTabBanco and the page through
 * MostraTabModalidade, which also fills payee and payer defaults. A changed bank goes through
 * DBEdit2Exit, which rereads leiaute_pagfor before the tabs are chosen. The row comes from
 * MainTable or from the data given to Liga, so one of them must be set before the form shows.
 */
#include "payment_instructions/TituloPagarDetalheModalidade.h"

#include <QEvent>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "data/Datamodule_Library.h"
#include "data/ZEMPO.h"
#include "forms/base/ConstrucaoTela.h"
#include "forms/base/PesquisaGlobal.h"
#include "payment_instructions/EditCpfCnpj.h"
#include "payment_instructions/ModalidadeSubAbas.h"
#include "payment_instructions/SeletorModalidade.h"
#include "platform/db/abort.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/ui/colors.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/guard.h"
#include "platform/ui/keys.h"
#include "platform/ui/messages.h"
#include "platform/ui/pages.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/widgets.h"

namespace zempo {

namespace {

using db::Value;

// ---------------------------------------------------------------- the bank tabs as data

enum class TipoPagina { Credito, Boleto, Tributo, Ipva, Contas, Pix };

// One page of a bank tab. The name is both the object name of the tab sheet and the suffix of the
// controls corpoPagina puts on it, so two pages must not share one.
struct Pagina {
    const char* nome;
    const char* legenda;
    TipoPagina tipo;
};

// Tells apart the two tabs of bank 237, which share a bank code. The other banks have a single tab
// and use Qualquer, which accepts whatever layout text the bank holds.
enum class Leiaute { Qualquer, Pagfor, Cnab240 };

// One row makes one tab in criaLayout and decides its visibility in MostraTabBanco. The strings
// become object names that other code looks up as text, for instance in controlesFavorecido,
// TravaFavorecido and FormShow. Renaming one here without those lists makes the lookups miss, and
// several of them skip a missing control without an error.
struct BancoTab {
    int banco;
    Leiaute leiaute;
    const char* aba;
    const char* legenda;
    const char* paginas;  // the tab's page control
    const char* seletor;
    bool seletorLista;          // a lookup over the bank's database list of payment types
    const char* pnlFavorecido;  // payee name (the banks of the newer lists: name and number)
    const char* pnlDados;       // payee person type and number; nullptr: in pnlFavorecido
    // When null, contaFavorecido builds a name from the page instead, such as psqBancoFornecedor
    // followed by the page name.
    const char* psqBanco;       // payee-bank search button of the credit page
    // When null, the edit is called edtCodBar followed by the page name; rgLeiaute falls back in
    // the same way to rgTipoLayout and the page name.
    const char* codBarra;       // bank-slip code edit
    const char* rgLeiaute;      // its layout choice
    const char* sufixo;         // of the names of the controls the screen does not name
    // Empty for the two tabs laid out by hand: criaLayout leaves the loop round for them before it
    // reads this list.
    std::vector<Pagina> lista;
};

// Captions shared by the pages of several banks. They are UTF-8 bytes and pass through u8() on the
// way to a widget, as the accents need.
const char* const kCredito = "Crédito em Conta Corrente";
const char* const kBoleto = "Liquidação de Títulos em Carteira de Cobrança";
const char* const kTributo = "Tributo";
const char* const kIpva = "Ipva";
const char* const kContas = "Contas e Tributos com Código de Barras";

// In the order in which MostraTabBanco sets them. The Bradesco Pagfor and HSBC tabs are laid
// out by hand (their pages carry the controls the page tables name).
const std::vector<BancoTab>& bancos() {
    // Built once, on the first call, and handed out by reference, so loops over it copy nothing.
    // The order of the rows is also the order in which criaLayout creates the tabs.
    static const std::vector<BancoTab> t = {
        {1,
         Leiaute::Qualquer,
         "TabBrasil",
         "Banco do Brasil",
         "pgFormaLancBB",
         "dbFormaLancamento",
         false,
         "pnlFavorecidoBB",
         "pnlDadosFavorecidoBB",
         "psqBancoBB1",
         "edtCodBarBB",
         "rgTipoLayoutBB",
         "BB",
         {{"TabCreditoCCBB", kCredito, TipoPagina::Credito},
          {"TabDupBancariaBB", kBoleto, TipoPagina::Boleto},
          {"TabTributoBB", kTributo, TipoPagina::Tributo}}},
        {33,
         Leiaute::Qualquer,
         "TabSantander",
         "Santander",
         "pgFormaLancSantander",
         "dbFormaLancamentoSantander",
         false,
         "pnlFavorecidoSantander",
         "pnlDadosFavorecidoSantander",
         "psqBancoSantander1",
         "edtCodBarSantander",
         "rgTipoLayoutSantander",
         "Santander",
         {{"TabCreditoCCSantander", kCredito, TipoPagina::Credito},
          {"TabDupBancariaSantander", kBoleto, TipoPagina::Boleto},
          {"TabTributoSantander", kTributo, TipoPagina::Tributo},
          {"TabIpvaSantander", kIpva, TipoPagina::Ipva},
          {"TabContasTributosComCodigoBarrasSantander", kContas, TipoPagina::Contas}}},
        {41,
         Leiaute::Qualquer,
         "tabBanrisul",
         "Banrisul",
         "pgcBanrisulTipoDocumentos",
         "cmbBanrisulModalidade",
         true,
         "PnlBanrisulFavorecido",
         nullptr,
         nullptr,
         nullptr,
         nullptr,
         "Banrisul",
         {{"tabBanrisulContaCorrente", kCredito, TipoPagina::Credito},
          {"tabBanrisulTT", kBoleto, TipoPagina::Boleto},
          {"tabBanrisulContasTributosComCodigoBarras", kContas, TipoPagina::Contas},
          {"tabBanrisulTributo", kTributo, TipoPagina::Tributo}}},
        {237,
         Leiaute::Pagfor,
         "TabBradesco",
         "Bradesco",
         "PageControl2",
         "DBComboBox1",
         false,
         nullptr,
         nullptr,
         nullptr,
         nullptr,
         nullptr,
         "Bradesco",
         {}},
        {237,
         Leiaute::Cnab240,
         "TabBradescoCNAB240",
         "Bradesco",
         "pgFormaLancBradesco",
         "DBCBFormaLancamentoBradesco",
         false,
         "pnlFavorecidoBradesco",
         "pnlDadosFavorecidoBradesco",
         "psqBancoBradesco",
         "edtCodBarBradesco",
         "rgTipoLayoutBradesco",
         "Bradesco240",
         {{"TabCreditoCCBradesco", kCredito, TipoPagina::Credito},
          {"TabDupBancariaBradesco", kBoleto, TipoPagina::Boleto},
          {"TabTributoBradesco", kTributo, TipoPagina::Tributo},
          {"TabIpvaBradeco", kIpva, TipoPagina::Ipva},
          {"TabContasTributosComCodigoBarras", kContas, TipoPagina::Contas},
          {"TabPix", "Pix", TipoPagina::Pix}}},
        {341,
         Leiaute::Qualquer,
         "TabItau",
         "Itaú",
         "pgFormaLancItau",
         "dbFormaLancamentoItau",
         false,
         "pnlFavorecidoItau",
         "pnlDadosFavorecidoItau",
         "psqBancoItau1",
         "edtCodBarItau",
         "rgTipoLayoutItau",
         "Itau",
         {{"TabCreditoCCItau", kCredito, TipoPagina::Credito},
          {"TabDupBancariaItau", kBoleto, TipoPagina::Boleto},
          {"TabTributoItau", kTributo, TipoPagina::Tributo},
          {"TabIpvaItau", kIpva, TipoPagina::Ipva},
          {"tbPIX", "PIX", TipoPagina::Pix}}},
        {356,
         Leiaute::Qualquer,
         "TabReal",
         "Banco Real",
         "pgFormaLancReal",
         "dbFormaLancamentoReal",
         false,
         "pnlFavorecidoReal",
         "pnlDadosFavorecidoReal",
         "psqBancoReal1",
         "edtCodBarReal",
         "rgTipoLayoutReal",
         "Real",
         {{"TabCreditoCCReal", kCredito, TipoPagina::Credito},
          {"TabDupBancariaReal", kBoleto, TipoPagina::Boleto},
          {"TabTributoReal", kTributo, TipoPagina::Tributo},
          {"TabIpvaReal", kIpva, TipoPagina::Ipva}}},
        {399,
         Leiaute::Qualquer,
         "TabHSBC",
         "HSBC",
         "PageControl3",
         "DBComboBox2",
         false,
         nullptr,
         nullptr,
         nullptr,
         nullptr,
         nullptr,
         "HSBC",
         {}},
        {409,
         Leiaute::Qualquer,
         "TabUnibanco",
         "Unibanco",
         "pgFormaLancUnb",
         "dbFormaLancamentoUnb",
         false,
         "pnlFavorecidoUnb",
         "pnlDadosFavorecidoUnb",
         "psqBancoUnb1",
         "edtCodBarUnb",
         "rgTipoLayoutUnb",
         "Unb",
         {{"TabCreditoCCUnb", kCredito, TipoPagina::Credito},
          {"TabDupBancariaUnb", kBoleto, TipoPagina::Boleto},
          {"TabTributoUnb", kTributo, TipoPagina::Tributo}}},
        {745,
         Leiaute::Qualquer,
         "TabCitibank",
         "CitiBank",
         "pgFormaLancCtb",
         "dbFormaLancamentoCtb",
         false,
         "pnlFavorecidoCtb",
         "pnlDadosFavorecidoCtb",
         "psqBancoCtb1",
         "edtCodBarCtb",
         "rgTipoLayoutCtb",
         "Ctb",
         {{"TabCreditoCCCtb", kCredito, TipoPagina::Credito},
          {"TabDupBancariaCtb", kBoleto, TipoPagina::Boleto}}},
        {637,
         Leiaute::Qualquer,
         "tabSofisa",
         "Sofisa",
         "pgcSofisaTipoDocumentos",
         "cmbSofisaModalidade",
         true,
         "pnlSofisaFavorecido",
         nullptr,
         nullptr,
         nullptr,
         nullptr,
         "Sofisa",
         {{"tabSofisaContaCorrente", kCredito, TipoPagina::Credito},
          {"tabSofisaTT", kBoleto, TipoPagina::Boleto},
          {"tabSofisaContasTributosComCodigoBarras", kContas, TipoPagina::Contas},
          {"tabSofisaTributo", kTributo, TipoPagina::Tributo},
          {"tabSofisaPIX", "PIX", TipoPagina::Pix}}},
        {756,
         Leiaute::Qualquer,
         "TbSSicoob",
         "SICOOB",
         "PgCSicoob",
         "DBLkC_ModalidadeSicoob",
         true,
         "PnlFavorecidoSicoob",
         "PnlFavorecidoCPF_CNPJSicoob",
         nullptr,
         nullptr,
         "RdGTipoLayoutSicoob",
         "Sicoob",
         {{"TbSCreditoCCSicoob", kCredito, TipoPagina::Credito},
          {"TbSDupBancariaSicoob", kBoleto, TipoPagina::Boleto},
          {"TbSContasTributosComCodigoBarrasSicoob", kContas, TipoPagina::Contas},
          {"TbSTributoSicoob", kTributo, TipoPagina::Tributo}}},
        {422,
         Leiaute::Qualquer,
         "tabSafra",
         "Safra",
         "pgcSafraTipoDocumentos",
         "cmbSafraModalidade",
         true,
         "PnlSafraFavorecido",
         nullptr,
         nullptr,
         nullptr,
         nullptr,
         "Safra",
         {{"tabSafraContaCorrente", kCredito, TipoPagina::Credito},
          {"tabSafraTitulo", kBoleto, TipoPagina::Boleto}}},
    };
    return t;
}

// The control whose own flag decides the payee name and the payee number of
// a new row, by paying bank; a tab counts by its tab flag.
struct ControleFavorecido {
    // Bank and layout together select the row. PadroesFavorecidoPagador stops at the first match,
    // so a second row for the same pair would have no effect.
    int banco;
    Leiaute leiaute;
    // If this control is not shown, the payee name of a new row is cleared.
    const char* nome;
    // If this control is not shown, the payee's person type and number are cleared together on a
    // new row.
    const char* dados;
};
const std::vector<ControleFavorecido>& controlesFavorecido() {
    // Where a bank keeps name and number in one panel, or is laid out by hand, both columns name
    // the same control, and hiding it clears name and number alike. For bank 341 they differ, so
    // the number can be dropped while the name stays.
    static const std::vector<ControleFavorecido> t = {
        {1, Leiaute::Qualquer, "pnlFavorecidoBB", "pnlDadosFavorecidoBB"},
        {33, Leiaute::Qualquer, "pnlFavorecidoSantander", "pnlDadosFavorecidoSantander"},
        {41, Leiaute::Qualquer, "PnlBanrisulFavorecido", "PnlBanrisulFavorecido"},
        {237, Leiaute::Pagfor, "TabBradesco", "TabBradesco"},
        {237, Leiaute::Cnab240, "pnlDadosFavorecidoBradesco", "pnlDadosFavorecidoBradesco"},
        {341, Leiaute::Qualquer, "pnlFavorecidoItau", "pnlDadosFavorecidoItau"},
        {356, Leiaute::Qualquer, "pnlFavorecidoReal", "pnlDadosFavorecidoReal"},
        {399, Leiaute::Qualquer, "TabHSBC", "TabHSBC"},
        {409, Leiaute::Qualquer, "pnlFavorecidoUnb", "pnlDadosFavorecidoUnb"},
        {422, Leiaute::Qualquer, "PnlSafraFavorecido", "PnlSafraFavorecido"},
        {637, Leiaute::Qualquer, "pnlSofisaFavorecido", "pnlSofisaFavorecido"},
        {745, Leiaute::Qualquer, "pnlFavorecidoCtb", "pnlDadosFavorecidoCtb"},
        {756, Leiaute::Qualquer, "PnlFavorecidoCPF_CNPJSicoob", "PnlFavorecidoCPF_CNPJSicoob"},
    };
    return t;
}

// Compares the text exactly. Pagfor takes everything but "CNAB 240", an empty text included, so
// for bank 237 exactly one of its two tabs matches: "" gives TabBradesco, "CNAB 240" gives
// TabBradescoCNAB240.
bool leiauteConfere(Leiaute l, const std::string& leiaute) {
    switch (l) {
        case Leiaute::Pagfor:
            return leiaute != "CNAB 240";
        case Leiaute::Cnab240:
            return leiaute == "CNAB 240";
        default:
            return true;
    }
}

// The Bradesco Pagfor pages by payment type (set when the form shows).
struct PaginaPagfor {
    // The row's MODALIDADE_PAGAMENTO, compared as text, so the leading zero counts: "1" would not
    // find the entry "01".
    const char* tipo;
    // Must name one of the first four pages of PageControl2, because PaginasPagfor sets the
    // visibility of those four and then activates this one.
    const char* pagina;
    const char* legenda;  // nullptr: kept
    // Run in order by AplicaPassos once the page is active.
    std::vector<PassoTela> passos;
};
const std::vector<PaginaPagfor>& paginasPagfor() {
    using P = PassoTela;
    // Types that share a page set the same controls in opposite directions, so nothing of the
    // former type stays behind: "01" shows Label45 and hides Label3, "05" does the reverse.
    // DBEdit1 stands above the pages and serves all types, hence its step in each entry. The
    // ValorNovo step of "01" gives a new row document type "05", which is the entry "Outros" of
    // AdrockRadioGroup5; a stored row keeps its own value.
    static const std::vector<PaginaPagfor> t = {
        {"01",
         "TabSheet_cc",
         "Crédito em Conta Corrente",
         {{"Edit1", P::Limpa},
          {"Label45", P::Mostra},
          {"AdrockRadioGroup5", P::Mostra},
          {"DBEdit1", P::Editavel},
          {"Label3", P::Esconde},
          {"AdrockDBDateTimeEdit1", P::Esconde},
          {"TIPO_DOCUMENTO", P::ValorNovo, "05"}}},
        {"02", "TabSheet_ChequeOp", nullptr, {{"DBEdit1", P::SomenteLeitura}}},
        {"03",
         "TabSheet_doc",
         "DOC - Documento de Ordem de Crédito",
         {{"AdrockRadioGroup2", P::Habilita},
          {"AdrockRadioGroup3", P::Habilita},
          {"AdrockRadioGroup4", P::Habilita},
          {"DBEdit1", P::Editavel},
          {"Label2", P::Esconde},
          {"AdrockDBDateTimeEdit4", P::Esconde}}},
        {"05",
         "TabSheet_cc",
         "Crédito em Conta Corrente Real Time",
         {{"Label45", P::Esconde},
          {"AdrockRadioGroup5", P::Esconde},
          {"DBEdit1", P::Editavel},
          {"Label3", P::Mostra},
          {"AdrockDBDateTimeEdit1", P::Mostra}}},
        {"07",
         "TabSheet_doc",
         "TED CIP",
         {{"AdrockRadioGroup2", P::Habilita},
          {"AdrockRadioGroup3", P::Habilita},
          {"AdrockRadioGroup4", P::Habilita},
          {"DBEdit1", P::SomenteLeitura},
          {"Label2", P::Mostra},
          {"AdrockDBDateTimeEdit4", P::Mostra}}},
        {"08",
         "TabSheet_doc",
         "TED STR",
         {{"AdrockRadioGroup2", P::Habilita},
          {"AdrockRadioGroup3", P::Habilita},
          {"AdrockRadioGroup4", P::Habilita},
          {"DBEdit1", P::Editavel},
          {"Label2", P::Mostra},
          {"AdrockDBDateTimeEdit4", P::Mostra}}},
        {"31", "TabSheet_terceiro", nullptr, {{"DBEdit1", P::SomenteLeitura}}},
    };
    return t;
}

// The HSBC credit page by payment type (set when the form shows); "30" and "31" show the slip page.
struct PaginaHSBC {
    // Matched as text against MODALIDADE_PAGAMENTO. A type without an entry leaves the caption and
    // the controls of the credit page as they were.
    const char* tipo;
    const char* legenda;
    std::vector<PassoTela> passos;
};
// Turns the switches of one payment type into steps. Each switch yields a step for both outcomes,
// so a change of type undoes the former one. valor has three cases: 1 makes the amount editable, 0
// read-only, and a negative number leaves it alone. For type "05" the call (true, false, true, 1,
// false) locks branch and digit, opens the account and the amount, and hides the payment code.
std::vector<PassoTela> hsbc(bool finalidade, bool agencia, bool conta, int valor, bool gps) {
    using P = PassoTela;
    std::vector<PassoTela> v;
    // Captures the step list by reference; the control names passed in are literals, so the
    // pointers kept in the steps stay valid.
    const auto ed = [&](const char* c, bool e) {
        v.push_back({c, e ? P::Editavel : P::SomenteLeitura});
    };
    ed("AdrockDBRadioGroup12", finalidade);
    ed("DBEdit7", agencia);
    ed("DBEdit9", agencia);
    ed("DBEdit8", conta);
    ed("DBEdit10", conta);
    if (valor >= 0) ed("DBEdit3", valor == 1);
    // The payment code's label, edit, description and search button go together; of the types in
    // the table, "34" alone shows them.
    for (const char* c : {"Label17", "DBEdit11", "DBText4", "SpeedButton9"})
        v.push_back({c, gps ? P::Mostra : P::Esconde});
    return v;
}
const std::vector<PaginaHSBC>& paginasHSBC() {
    static const std::vector<PaginaHSBC> t = {
        {"01", "Crédito em Conta Corrente", hsbc(true, true, true, 1, false)},
        {"02", "Crédito Administrativo", hsbc(true, true, false, 1, false)},
        {"03", "DOC - Documento de Ordem de Crédito", hsbc(true, true, true, 1, false)},
        {"05", "Crédito em Conta Poupança", hsbc(true, false, true, 1, false)},
        {"07", "Emissão de Cheque Salário", hsbc(true, false, false, -1, false)},
        {"34", "Arrecadação de Tributos Federeais", hsbc(false, false, false, -1, true)},
    };
    return t;
}

QString u8(const char* s) {
    return QString::fromUtf8(s);
}

// Takes the y of the edit beside it and sets the label 3 pixels lower, so that its text lines up
// with the taller edit. Callers can pass one y for both.
ui::Label* rotulo(QWidget* pai, const QString& nome, const char* texto, int x, int y) {
    auto* l = new ui::Label(pai, nome, u8(texto));
    l->move(x, y + 3);
    return l;
}
// Binds the column only. The data source is attached later by Liga, which looks for controls with
// a data field, so an edit made here shows nothing until then.
ui::DBEdit* campo(QWidget* pai, const QString& nome, const char* coluna, const QRect& r) {
    auto* e = new ui::DBEdit(pai, nome);
    e->setDataField(coluna);
    e->setGeometry(r);
    return e;
}
ui::DBNumberEdit* numero(QWidget* pai, const QString& nome, const char* coluna, const QRect& r) {
    auto* e = new ui::DBNumberEdit(pai, nome);
    e->setDataField(coluna);
    e->setGeometry(r);
    return e;
}
// Captions and stored values pair up by position: the item at index i writes valores[i] into the
// column, so both lists must have the same length and order. More than two items are laid out in
// two columns, while one or two items stand on a single line. Callers that want three columns set
// them afterwards.
ui::DBRadioGroup* grupo(QWidget* pai, const QString& nome, const char* legenda, const char* coluna,
                        const QStringList& itens, const QStringList& valores, const QRect& r) {
    auto* g = new ui::DBRadioGroup(pai, nome, u8(legenda));
    g->setItems(itens);
    g->setValues(valores);
    g->setDataField(coluna);
    g->setColumns(itens.size() > 2 ? 2 : int(itens.size()));
    g->setGeometry(r);
    return g;
}
ui::Panel* painel(QWidget* pai, const QString& nome, const QRect& r) {
    auto* p = new ui::Panel(pai, nome);
    p->setBevelOuter(ui::BevelStyle::None);
    p->setGeometry(r);
    return p;
}
// This choice is not bound to a column, so it is not stored with the row. Index 0 is the bar code
// and index 1 the typed line; reading code depends on that order, and FormShow puts the choices it
// keeps track of back to 0.
ui::RadioGroup* leiauteCodigo(QWidget* pai, const QString& nome, const QRect& r) {
    auto* g = new ui::RadioGroup(pai, nome, u8(" Tipo Lay-Out "));
    g->setItems({u8("Código de Barra"), u8("Linha Digitável")});
    g->setColumns(2);
    g->setItemIndex(0);
    g->setGeometry(r);
    return g;
}

// The payee's account: bank (with its search button and name), branch and account with digits.
void contaFavorecido(QWidget* pai, const QString& s, const char* edtBanco, const char* psqBanco,
                     int y) {
    // The suffix s makes the names of these controls unique, since the same block is repeated on
    // many pages over the same columns.
    rotulo(pai, "lblBancoFornecedor" + s, "Banco do Fornecedor", 8, y);
    // A caller gives a fixed name where other code looks the edit up, as with DBEdit19; otherwise
    // the name is built from the suffix.
    auto* banco = campo(pai, edtBanco ? u8(edtBanco) : "edtBancoFornecedor" + s,
                        "CODIGO_BANCO_FORNECEDOR", {130, y, 50, 22});
    // The temporary byte array behind constData() lives until the end of this statement. Moving
    // the pointer into a variable first would leave it dangling.
    construcao::pesquisa(banco,
                         psqBanco ? psqBanco : ("psqBancoFornecedor" + s).toUtf8().constData());
    // Shows the bank's name from the row, not from a list, so whatever changes the bank code must
    // also set BANCO_CREDITO, as DBEdit2Exit does. The width is fixed because a bound text has no
    // content yet when it is created.
    auto* nome = new ui::DBText(pai, "txtBancoCredito" + s);
    nome->setDataField("BANCO_CREDITO");
    nome->setAutoSize(false);
    nome->setGeometry(214, y + 3, 300, 18);
    rotulo(pai, "lblAgencia" + s, "Agência / Dígito", 8, y + 28);
    campo(pai, "edtAgencia" + s, "CODIGO_AGENCIA_FORNECEDOR", {130, y + 28, 60, 22});
    campo(pai, "edtDigitoAgencia" + s, "DIGITO_AGENCIA_FORNECEDOR", {194, y + 28, 26, 22});
    rotulo(pai, "lblConta" + s, "Conta / Dígito", 240, y + 28);
    campo(pai, "edtConta" + s, "CONTA_CORRENTE_FORNECEDOR", {330, y + 28, 100, 22});
    campo(pai, "edtDigitoConta" + s, "DIGITO_CONTA_FORNECEDOR", {434, y + 28, 26, 22});
}

// The amount is one column, VALOR, shown again on each page that needs it. The page suffix keeps
// the controls apart while they all edit the same value.
void valorPagina(QWidget* pai, const QString& s, int y, const char* nome = nullptr) {
    rotulo(pai, "lblValor" + s, "Valor a Pagar", 8, y);
    numero(pai, nome ? u8(nome) : "edtValor" + s, "VALOR", {130, y, 110, 22});
}

// The body of a page by its kind.
void corpoPagina(QWidget* pg, const BancoTab& b, const Pagina& p, bool listas,
                 db::DataSource* finalidades) {
    // The page name is the suffix of all generated names, for instance edtAgenciaTabCreditoCCBB.
    // Without it findChild would return the first control of that name, perhaps on another bank's
    // tab.
    const QString s = QString(p.nome);
    switch (p.tipo) {
        case TipoPagina::Credito: {
            // The search button takes the name given in the table, since TravaFavorecido disables
            // these buttons by name.
            contaFavorecido(pg, s, nullptr, b.psqBanco, 10);
            valorPagina(pg, s, 70);
            // The purpose lookup appears only for the banks whose selector is a database list. Its
            // entries come from Q_FinalidadeDocPagto, which AbreListasModalidadeBanco opens for
            // the same banks.
            if (listas) {
                rotulo(pg, "lblFinalidade" + s, "Finalidade", 8, 98);
                auto* l = new ui::DBLookupComboBox(pg, "cmbFinalidade" + s);
                l->setDataField("FINALIDADE_DOC");
                l->setListSource(finalidades);
                l->setKeyField("FINALIDADE_DOC");
                l->setListField("DESCRICAO_FINALIDADE_DOC");
                l->setGeometry(130, 98, 330, 22);
            }
            break;
        }
        case TipoPagina::Boleto: {
            rotulo(pg, "lblCodBar" + s, "Código de Barras", 8, 10);
            // The code typed or read here is not bound to a column. It stays on the screen until
            // code takes it apart, and FormShow empties the named ones on each visit.
            auto* cod = new ui::Edit(pg, b.codBarra ? u8(b.codBarra) : "edtCodBar" + s);
            cod->setMaxLength(47);
            cod->setGeometry(130, 10, 360, 22);
            // The fixed name lets criaLayout find the choice again and add it to the ones reset on
            // show.
            if (b.rgLeiaute)
                leiauteCodigo(pg, b.rgLeiaute, {500, 2, 260, 44});
            else
                leiauteCodigo(pg, "rgTipoLayout" + s, {500, 2, 260, 44});
            contaFavorecido(pg, s, nullptr, nullptr, 52);
            valorPagina(pg, s, 112);
            rotulo(pg, "lblValorDocumento" + s, "Valor do Documento", 260, 112);
            numero(pg, "edtValorDocumento" + s, "VALOR_DOCUMENTO", {380, 112, 110, 22});
            break;
        }
        case TipoPagina::Tributo:
            valorPagina(pg, s, 10);
            rotulo(pg, "lblReceita" + s, "Código da Receita", 8, 38);
            campo(pg, "edtReceita" + s, "CODIGO_RECEITA_TRIBUTO", {130, 38, 80, 22});
            rotulo(pg, "lblContribuinte" + s, "Contribuinte", 8, 66);
            campo(pg, "edtContribuinte" + s, "ID_CONTRIBUINTE", {130, 66, 140, 22});
            campo(pg, "edtNomeContribuinte" + s, "NOME_CONTRIBUINTE", {274, 66, 300, 22});
            break;
        case TipoPagina::Ipva:
            valorPagina(pg, s, 10);
            rotulo(pg, "lblRenavam" + s, "Renavam / Placa", 8, 38);
            campo(pg, "edtRenavam" + s, "RENAVAM", {130, 38, 120, 22});
            campo(pg, "edtPlaca" + s, "PLACA", {254, 38, 80, 22});
            break;
        case TipoPagina::Contas:
            // Unlike the slip page, this page edits CODIGO_BARRA_BOLETO directly, so the typed
            // code goes into the row as it stands.
            rotulo(pg, "lblCodBarContas" + s, "Código de Barras", 8, 10);
            campo(pg, "edtCodBarContas" + s, "CODIGO_BARRA_BOLETO", {130, 10, 360, 22});
            valorPagina(pg, s, 38);
            break;
        case TipoPagina::Pix:
            // The row stores the two-digit code, not the caption: "E-mail" is kept as "02". Bank
            // 41 has its own group over the same column with a fifth choice.
            grupo(pg, "rgTipoChave" + s, "Tipo de Chave", "TIPO_CHAVE",
                  {"Telefone", "E-mail", "CPF/CNPJ", u8("Chave Aleatória")},
                  {"01", "02", "03", "04"}, {8, 6, 300, 64});
            rotulo(pg, "lblChavePix" + s, "Chave Pix", 8, 76);
            campo(pg, "edtChavePix" + s, "CHAVE_PIX", {130, 76, 360, 22});
            rotulo(pg, "lblQrCode" + s, "Pix QR-CODE", 8, 104);
            campo(pg, "edtQrCode" + s, "PIX_QRCODE", {130, 104, 460, 22});
            valorPagina(pg, s, 132);
            break;
    }
}

}  // namespace

// ---------------------------------------------------------------- creation

TF_Titulo_Pagar_Detalhe_Modalidade::TF_Titulo_Pagar_Detalhe_Modalidade(QWidget* parent,
                                                                       const QString& name)
    : TF_DetailGrid2(parent, name) {
    setCaption("Modalidade de Pagamento");
    // The queries and their data sources come first because criaLayout hands them to the lookup
    // controls. The layout follows, since the later steps add to or look up the tabs and pages it
    // creates.
    criaConsultas();
    criaLayout();
    CriaControlesSubAbas(*this);
    criaControlesBancosLista();
    criaSeletores();
    criaCodigoBarras();
    criaPesquisas();
    criaCampos();
    criaPix();
    criaLeitor();
    // Stays last: it looks the tabs up by name and passes over a name it does not find, so a page
    // created after it would get no show handler and no error would tell.
    ligaExibicaoAbas();
}

namespace {

// Runs a handler, inside the failure guard, each time a widget is shown (a tab page is shown
// when it becomes the current page of a visible page control).
class AoExibir : public QObject {
public:
    // The watched widget becomes the parent, so the filter is destroyed along with it and nobody
    // else has to keep or free it.
    AoExibir(QWidget* alvo, std::function<void(QObject*)> acao)
        : QObject(alvo), m_acao(std::move(acao)) {
        alvo->installEventFilter(this);
    }
    // Returns false in each case, so the widget still handles the event itself; the filter only
    // adds the handler.
    bool eventFilter(QObject* o, QEvent* e) override {
        // The guard catches what the handler throws. An exception must not travel out of an event
        // filter into Qt's event loop.
        if (e->type() == QEvent::Show) ui::guard([&] { m_acao(o); }, o);
        return false;
    }

private:
    std::function<void(QObject*)> m_acao;
};

}  // namespace

void TF_Titulo_Pagar_Detalhe_Modalidade::criaPesquisas() {
    // The lookups get the screen, the row and the bar-code default; nothing else of the editor.
    ContextoPesquisas c;
    c.tela = this;
    // A function, not a reference, because the row can change and may not exist yet while the
    // constructor runs. Each call asks linha() anew and throws if there is still none.
    c.linha = [this]() -> db::Query& { return linha(); };
    c.tipoCodBarPadrao = [this](double banco) { return TipoCodBarPadraoBanco(banco); };
    // These three pass addresses of the screen's own members. The SQL texts are filled later, in
    // FormCreate, and are then seen through the pointers; they are still unset at this point.
    c.novoCodBanco = &NovoCodBanco;
    c.sqlTipoDocUnb = &SQL_TipoDocUnb;
    c.sqlFilialCitiBank = &SQL_FilialCitiBank;
    m_pesquisas = new PesquisasModalidade(std::move(c));
    m_pesquisas->criaControles();
}

// Attaches the show handlers by control name. They run on each show, not just the first, so a
// handler must bear being repeated.
void TF_Titulo_Pagar_Detalhe_Modalidade::ligaExibicaoAbas() {
    const auto liga = [this](const char* nome,
                             void (TF_Titulo_Pagar_Detalhe_Modalidade::*h)(QObject*)) {
        // A missing control is passed over. The filter is not leaked: its parent is the control.
        if (QWidget* w = controle(nome)) new AoExibir(w, [this, h](QObject* s) { (this->*h)(s); });
    };
    liga("TabBrasil", &TF_Titulo_Pagar_Detalhe_Modalidade::TabBrasilShow);
    liga("TabReal", &TF_Titulo_Pagar_Detalhe_Modalidade::TabRealShow);
    // The credit pages share one handler.
    for (const char* n : {"TabCreditoCCBB", "TabCreditoCCReal", "TabCreditoCCUnb",
                          "TabCreditoCCItau", "TabCreditoCCSantander", "TabCreditoCCBradesco"})
        liga(n, &TF_Titulo_Pagar_Detalhe_Modalidade::TabCreditoCCBBShow);
}

// Defined here, where the included headers give the full types of the queries and data sources
// that the unique_ptr members delete.
TF_Titulo_Pagar_Detalhe_Modalidade::~TF_Titulo_Pagar_Detalhe_Modalidade() = default;

// Creates the four lists that depend on the paying bank and the query for the local company.
// Nothing is opened here: AbreListasModalidadeBanco opens the lists and PadroesFavorecidoPagador
// the company.
void TF_Titulo_Pagar_Detalhe_Modalidade::criaConsultas() {
    // Stores query and data source in the owning members passed by reference and returns the plain
    // pointer, which stays valid as long as the owner does.
    const auto lista = [](std::unique_ptr<db::Query>& q, std::unique_ptr<db::DataSource>& ds,
                          const char* nome, const char* nomeDs, const std::string& sql) {
        db::Query* r = CriaConsulta(q, nome, sql);
        ds = std::make_unique<db::DataSource>(r, nomeDs);
        return r;
    };
    Q_ModalidadePagFor = lista(
        m_modalidades, m_dsModalidades, "Q_ModalidadePagFor", "DS_ModalidadePagFor",
        "SELECT /*PRG #6018 */ modalidade_pagamento, descricao_modalidade, codigo_banco, tipo, "
        "eviar_observacao FROM zempo_fin.v_descricao_modalidade_pagto WHERE codigo_banco = "
        ":codigo_banco ORDER BY descricao_modalidade");
    Q_FinalidadeDocPagto =
        lista(m_finalidadeDoc, m_dsFinalidadeDoc, "Q_FinalidadeDocPagto", "DS_FinalidadeDocPagto",
              "SELECT /*PRG #6018 */ finalidade_doc, descricao_finalidade_doc, codigo_banco FROM "
              "zempo_fin.v_finalidade_doc_pagto WHERE codigo_banco = :codigo_banco");
    Q_CompTipoServicoPagto = lista(
        m_compTipoServico, m_dsCompTipoServico, "Q_CompTipoServicoPagto", "DS_CompTipoServicoPagto",
        "SELECT /*PRG #6018 */ comp_tipo_servico, descricao_comp_tipo_servico, codigo_banco FROM "
        "zempo_fin.v_comp_tipo_servico_pagto WHERE codigo_banco = :codigo_banco");
    Q_FinalidadeTedPagto =
        lista(m_finalidadeTed, m_dsFinalidadeTed, "Q_FinalidadeTedPagto", "DS_FinalidadeTedPagto",
              "SELECT /*PRG #6018 */ finalidade_ted, descricao_finalidade_ted, codigo_banco FROM "
              "zempo_fin.v_finalidade_ted_pagto WHERE codigo_banco = :codigo_banco");
    // Each parameter gets a value from the start, 0, which is none of the bank codes in the tab
    // table; the paying bank's code replaces it before the lists are used.
    for (db::Query* q :
         {Q_ModalidadePagFor, Q_FinalidadeDocPagto, Q_CompTipoServicoPagto, Q_FinalidadeTedPagto})
        q->paramByName("codigo_banco").setAsFloat(0);
    // Plain pointers to objects owned by the unique_ptr members; they must not be deleted and are
    // set before criaLayout reads them.
    DS_ModalidadePagFor = m_dsModalidades.get();
    DS_FinalidadeDocPagto = m_dsFinalidadeDoc.get();
    DS_CompTipoServicoPagto = m_dsCompTipoServico.get();
    DS_FinalidadeTedPagto = m_dsFinalidadeTed.get();
    Q_EmpresaLocal = CriaConsulta(m_empresaLocal, "Q_EmpresaLocal",
                                  "SELECT /*PRG #6018 */ cgc, razao_social, tipo_pessoa FROM "
                                  "zempo_fis.empresa WHERE codigo_empresa = :codigo_empresa");
}

// Creates the toolbar buttons, the bank line, one tab per entry of bancos(), and then the member
// pointers and extra controls that need the finished tabs. Only columns are bound here; the data
// source follows in Liga.
void TF_Titulo_Pagar_Detalhe_Modalidade::criaLayout() {
    resize(900, 620);
    B_AtualizaCadForn = ToolBar1->addButton("B_AtualizaCadForn", "&Atualizar Fornecedor");
    B_Leitor = ToolBar1->addButton("B_Leitor", "&Leitor");
    // Moved far to the right before arrange() runs, so that the exit button stands beyond the two
    // buttons just added.
    B_Sair->move(ToolBar1->width() + 10000, B_Sair->y());
    ToolBar1->arrange();

    Panel1 = new ui::Panel(this, "Panel1");
    Panel1->setBevelOuter(ui::BevelStyle::None);
    Panel1->resize(width(), 36);
    Panel1->setAlign(ui::Align::Top);
    rotulo(Panel1, "Label1", "Banco", 8, 7);
    // The bank code typed here drives the whole screen: leaving the edit runs DBEdit2Exit, and the
    // search button ends in the same method.
    DBEdit2 = campo(Panel1, "DBEdit2", "CODIGO_BANCO_MODALIDADE", {60, 7, 60, 22});
    SpeedButton6 = construcao::pesquisa(DBEdit2, "SpeedButton6");
    SpeedButton6->setHint("Pesquisa Banco");
    SpeedButton7 = construcao::botao(Panel1, "SpeedButton7", "", {150, 7, 22, 22});
    SpeedButton7->setHint("Cadastrar Bancos");
    DBText2 = new ui::DBText(Panel1, "DBText2");
    DBText2->setDataField("BANCO_MODALIDADE");
    DBText2->setAutoSize(false);
    DBText2->setGeometry(182, 10, 400, 18);
    DBText2->setBold(true);
    DBEdit2->onExit = [this](QObject* s) { DBEdit2Exit(s); };
    SpeedButton6->onClick = [this](QObject* s) { SpeedButton6Click(s); };

    PageControl1 = new ui::PageControl(this, "PageControl1");
    PageControl1->setAlign(ui::Align::Client);
    PageControl1->onChange = [this](QObject* s) { PageControl1Change(s); };

    // Two entries, Pagfor and bank 399, are built by hand and end their round with continue. The
    // rest share the generic layout below, so a new bank of the usual kind needs a table entry
    // rather than code here.
    for (const BancoTab& b : bancos()) {
        auto* aba = new ui::TabSheet(PageControl1, b.aba, u8(b.legenda));
        const QString s = b.sufixo;
        if (b.leiaute == Leiaute::Pagfor) {
            TabBradesco = aba;
            rotulo(aba, "Label4", "Modalidade", 8, 6);
            // The selector is bound to the caption column; the payment-type codes that belong to
            // the captions are not given here.
            DBComboBox1 = new SeletorModalidade(aba, "DBComboBox1");
            DBComboBox1->setDataField("DESCRICAO_MODALIDADE");
            DBComboBox1->setGeometry(100, 6, 330, 22);
            rotulo(aba, "Label5", "Valor a Pagar", 450, 6);
            // Stands above the pages, so it serves all Pagfor types; whether it may be edited is
            // set by the steps of the type in paginasPagfor.
            DBEdit1 = numero(aba, "DBEdit1", "VALOR", {540, 6, 110, 22});
            PageControl2 = new ui::PageControl(aba, "PageControl2");
            PageControl2->setGeometry(0, 36, 880, 420);
            // The order in which the pages are created counts. PaginasPagfor reaches the first
            // four by index: TabSheet_cc, TabSheet_doc, TabSheet_terceiro, TabSheet_ChequeOp. A
            // page put before or between them would shift the set it hides.
            auto* cc = new ui::TabSheet(PageControl2, "TabSheet_cc", u8(kCredito));
            // The two names are fixed: FormShow uses DBEdit19 to look the payee bank up again, and
            // TravaFavorecido disables SpeedButton29.
            contaFavorecido(cc, "_cc", "DBEdit19", "SpeedButton29", 10);
            rotulo(cc, "lblInstrucao", "Instrução", 8, 70);
            new ui::Edit(cc, "Edit1");
            controle("Edit1")->setGeometry(130, 70, 300, 22);
            rotulo(cc, "Label45", "Tipo do Documento", 8, 98);
            grupo(cc, "AdrockRadioGroup5", "", "TIPO_DOCUMENTO",
                  {"Nota Fiscal / Fatura", "Fatura", "Nota Fiscal", "Duplicata", "Outros"},
                  {"01", "02", "03", "04", "05"}, {130, 96, 420, 70});
            rotulo(cc, "Label3", "Hora Consulta Saldo", 8, 176);
            auto* hora =
                new ui::DBDateEdit(cc, "AdrockDBDateTimeEdit1", ui::Kind::DBDateEdit, true);
            hora->setDataField("HORA_CONSULTA_SALDO");
            hora->setGeometry(130, 176, 140, 22);
            auto* doc = new ui::TabSheet(PageControl2, "TabSheet_doc",
                                         u8("DOC - Documento de Ordem de Crédito"));
            contaFavorecido(doc, "_doc", nullptr, nullptr, 10);
            grupo(doc, "AdrockRadioGroup2", "Titularidade", "CAMPO_LIVRE",
                  {"Outra Titularidade", "Mesma Titularidade"}, {"C", "D"}, {8, 70, 300, 44});
            // This group and the next write the same column, FINALIDADE_DOC, so a choice in one
            // replaces the other's. Value "1" exists in both, while "12" belongs to the second
            // group alone.
            grupo(doc, "AdrockRadioGroup3", "Finalidade", "FINALIDADE_DOC",
                  {u8("Crédito em Conta Corrente"), u8("Pagamento de Duplicatas/Títulos"),
                   u8("Pagamento de Salários"), "Outros"},
                  {"1", "3", "6", "99"}, {8, 118, 420, 70});
            grupo(doc, "AdrockRadioGroup4", "Finalidade DOC", "FINALIDADE_DOC",
                  {u8("Crédito em Conta Corrente"), u8("DOC para Depósito Judicial")}, {"1", "12"},
                  {440, 118, 300, 70});
            rotulo(doc, "Label2", "Hora Consulta Saldo", 8, 196);
            auto* hora2 =
                new ui::DBDateEdit(doc, "AdrockDBDateTimeEdit4", ui::Kind::DBDateEdit, true);
            hora2->setDataField("HORA_CONSULTA_SALDO");
            hora2->setGeometry(130, 196, 140, 22);
            auto* terceiro =
                new ui::TabSheet(PageControl2, "TabSheet_terceiro", u8("Título de Terceiro"));
            rotulo(terceiro, "Label6", "Código de Barras", 8, 10);
            // Not bound to a column; SpeedButton1Click and FormShow empty it.
            auto* cod = new ui::Edit(terceiro, "ed_Codigo_Barra");
            cod->setMaxLength(47);
            cod->setGeometry(130, 10, 360, 22);
            auto* limpa = construcao::botao(terceiro, "SpeedButton1", "X", {494, 10, 22, 22});
            limpa->onClick = [this](QObject* s) { SpeedButton1Click(s); };
            leiauteCodigo(terceiro, "rg_Linha_Barra", {530, 2, 260, 44});
            contaFavorecido(terceiro, "_terceiro", nullptr, "SpeedButton8", 52);
            construcao::botao(terceiro, "SpeedButton5", "", {520, 52, 22, 22})
                ->setHint("Cadastrar Bancos");
            rotulo(terceiro, "Label7", "Valor do Documento", 8, 112);
            numero(terceiro, "edtValorDocumentoTerceiro", "VALOR_DOCUMENTO", {130, 112, 110, 22});
            auto* cheque = new ui::TabSheet(PageControl2, "TabSheet_ChequeOp", "Cheque OP");
            rotulo(cheque, "Label8", "Instrução", 8, 10);
            campo(cheque, "edtInstrucao", "INSTRUCAO", {130, 10, 400, 22});
            // Created fifth, hence outside the four pages that PaginasPagfor shows and hides.
            auto* dda =
                new ui::TabSheet(PageControl2, "TabDDA", u8("Rastreamento de Títulos (DDA)"));
            rotulo(dda, "Label9", "Código Rastreamento", 8, 10);
            campo(dda, "edtRastreamento", "CODIGO_RASTREAMENTO", {130, 10, 360, 22});
            continue;
        }
        // This tab has one page for credits and one for slips. PaginasHSBC switches between them
        // and finds the controls by the names given here.
        if (b.banco == 399) {
            TabHSBC = aba;
            rotulo(aba, "Label10", "Modalidade", 8, 6);
            auto* sel = new SeletorModalidade(aba, "DBComboBox2");
            sel->setDataField("DESCRICAO_MODALIDADE");
            sel->setGeometry(100, 6, 330, 22);
            PageControl3 = new ui::PageControl(aba, "PageControl3");
            PageControl3->setGeometry(0, 36, 880, 420);
            auto* t1 = new ui::TabSheet(PageControl3, "TabSheet1", u8(kCredito));
            rotulo(t1, "lblBancoHSBC", "Banco do Fornecedor", 8, 10);
            auto* banco = campo(t1, "edtBancoHSBC", "CODIGO_BANCO_FORNECEDOR", {130, 10, 50, 22});
            construcao::pesquisa(banco, "SpeedButton2");
            auto* nomeBanco = new ui::DBText(t1, "txtBancoCreditoHSBC");
            nomeBanco->setDataField("BANCO_CREDITO");
            nomeBanco->setAutoSize(false);
            nomeBanco->setGeometry(214, 13, 300, 18);
            rotulo(t1, "lblAgenciaHSBC", "Agência / Dígito", 8, 38);
            // DBEdit7 to DBEdit10 are the names the steps made by hsbc() use: 7 and 9 for the
            // branch and its digit, 8 and 10 for the account and its digit.
            campo(t1, "DBEdit7", "CODIGO_AGENCIA_FORNECEDOR", {130, 38, 60, 22});
            campo(t1, "DBEdit9", "DIGITO_AGENCIA_FORNECEDOR", {194, 38, 26, 22});
            rotulo(t1, "lblContaHSBC", "Conta / Dígito", 240, 38);
            campo(t1, "DBEdit8", "CONTA_CORRENTE_FORNECEDOR", {330, 38, 100, 22});
            campo(t1, "DBEdit10", "DIGITO_CONTA_FORNECEDOR", {434, 38, 26, 22});
            rotulo(t1, "lblValorHSBC", "Valor a Pagar", 8, 66);
            numero(t1, "DBEdit3", "VALOR", {130, 66, 110, 22});
            // The steps set this group read-only for type "34" and open it for the other types of
            // the table.
            grupo(t1, "AdrockDBRadioGroup12", "Finalidade", "FINALIDADE_DOC",
                  {"Pagamento de Fornecedores", "Pagamento de Tributos de Impostos",
                   u8("Pagamento Salário"), u8("Pagamento da Guia da Previdência Social")},
                  {"20", "22", "30", "95"}, {8, 94, 560, 70});
            rotulo(t1, "Label17", "Código de Pagamento", 8, 172);
            auto* gps = campo(t1, "DBEdit11", "CODIGO_PARAMETRO_PAG_INSS", {130, 172, 60, 22});
            construcao::pesquisa(gps, "SpeedButton9");
            auto* desc = new ui::DBText(t1, "DBText4");
            desc->setDataField("DESCRICAO_PARAMETRO_PAG_INSS");
            desc->setAutoSize(false);
            desc->setGeometry(220, 175, 400, 18);
            auto* t2 =
                new ui::TabSheet(PageControl3, "TabSheet2",
                                 u8("Liquidação de Títulos em Carteira de Cobrança no HSBC"));
            rotulo(t2, "lblCodBarHSBC", "Código de Barras", 8, 10);
            auto* cod = new ui::Edit(t2, "edtCodBarHSBC");
            cod->setMaxLength(47);
            cod->setGeometry(130, 10, 360, 22);
            leiauteCodigo(t2, "rgTipoLayoutHSBC", {500, 2, 260, 44});
            contaFavorecido(t2, "HSBC2", nullptr, nullptr, 52);
            continue;
        }
        // The payee panels above the pages.
        const bool listas = b.seletorLista;
        // Running top edge of the tab. With a separate number panel: 4, then 34 for that panel, 66
        // for the selector and 96 for the pages. Without one: 4, then 64 for the selector and 94
        // for the pages.
        int y = 4;
        auto* fav = painel(aba, b.pnlFavorecido, {0, y, 880, b.pnlDados ? 30 : 58});
        rotulo(fav, "lblFavorecido" + s, "Favorecido", 8, 4);
        campo(fav, "edtFavorecido" + s, "RAZAO_SOCIAL_FAVORECIDO", {100, 4, 400, 22});
        // Without a panel of its own the number goes into the name panel, which is then 58 high
        // instead of 30, and starts 30 pixels down.
        QWidget* dados = fav;
        int yDados = 30;
        if (b.pnlDados) {
            y += 30;
            // A panel of its own lets the number be hidden while the name stays; Mostrado reads
            // the two flags separately.
            dados = painel(aba, b.pnlDados, {0, y, 880, 30});
            yDados = 2;
        }
        grupo(dados, "rgTipoPessoa" + s, "", "TIPO_PESSOA_FAVORECIDO",
              {u8("Física"), u8("Jurídica")}, {"F", "J"}, {8, yDados - 2, 200, 28});
        rotulo(dados, "lblCnpjCpf" + s, "CPF / CNPJ", 220, yDados);
        {
            // Read beside the slip on every bank's page: masked while not being typed.
            auto* cpf = new EditCpfCnpj(dados, "edtCnpjCpf" + s);
            cpf->setDataField("CNPJ_CPF_FAVORECIDO");
            cpf->setGeometry(300, yDados, 160, 22);
        }
        y += b.pnlDados ? 32 : 60;
        if (b.banco == 341) {
            // Beside the selector: the panel comes and goes with the type, and a row of its
            // own would stand blank whenever it is hidden.
            auto* pag = painel(aba, "pnlPagadorItau", {480, y - 3, 400, 28});
            pnlPagadorItau = pag;
            rotulo(pag, "lblPagadorItau", "Pagador", 8, 3);
            campo(pag, "edtPagadorItau", "RAZAO_SOCIAL_PAGADOR", {70, 3, 320, 22});
        }
        rotulo(aba, "lblFormaLancamento" + s, "Forma de Lançamento", 8, y);
        // The two selectors work on different columns. The lookup writes the code,
        // MODALIDADE_PAGAMENTO, taken from the bank's list; the fixed one is bound to the caption,
        // DESCRICAO_MODALIDADE.
        if (listas) {
            auto* sel = new ui::DBLookupComboBox(aba, b.seletor);
            sel->setDataField("MODALIDADE_PAGAMENTO");
            sel->setListSource(DS_ModalidadePagFor);
            sel->setKeyField("MODALIDADE_PAGAMENTO");
            sel->setListField("DESCRICAO_MODALIDADE");
            sel->setGeometry(140, y, 330, 22);
        } else {
            auto* sel = new SeletorModalidade(aba, b.seletor);
            sel->setDataField("DESCRICAO_MODALIDADE");
            sel->setGeometry(140, y, 330, 22);
        }
        if (b.banco == 41) {
            // The order of the items matters: Grava recognises PIX by index 2 of this group, not
            // by its value "009".
            rgpBanrisulCamaraCompensacao = grupo(
                aba, "rgpBanrisulCamaraCompensacao", "Câmara de Compensação", "CODIGO_COMPENSACAO",
                {"DOC", "TED", "PIX"}, {"700", "018", "009"}, {490, y - 18, 380, 46});
            rgpBanrisulCamaraCompensacao->setColumns(3);
        }
        if (b.banco == 422) {
            // Same column as the group of bank 41 but other codes: DOC is "01" here and "700"
            // there, so the value can be read only together with the paying bank.
            auto* g = grupo(aba, "rgpSafraCamaraCompensacao", "Câmara de Compensação",
                            "CODIGO_COMPENSACAO", {"DOC", "TED", "CC"}, {"01", "02", "03"},
                            {490, y - 18, 380, 46});
            g->setColumns(3);
        }
        if (b.banco == 33) {
            auto* obs = painel(aba, "pnlObservacao", {490, y - 4, 380, 28});
            pnlObservacao = obs;
            rotulo(obs, "lblObservacao", "Observação", 4, 2);
            // The payable's observation for the electronic payment, shown as the payable holds
            // it (it is edited on the payable's own page).
            auto* texto = new ui::Edit(obs, "edtObservacaoPagFor");
            texto->setReadOnly(true);
            texto->setColor(ui::colors::menu());
            texto->setGeometry(80, 2, 296, 22);
        }
        y += 30;
        auto* pc = new ui::PageControl(aba, b.paginas);
        // The height is what is left down to 460, so the pages end at the same place whatever the
        // panels above take: 364 from 96, 366 from 94.
        pc->setGeometry(0, y, 880, 460 - y);
        for (const Pagina& p : b.lista) {
            auto* pg = new ui::TabSheet(pc, p.nome, u8(p.legenda));
            corpoPagina(pg, b, p, listas, DS_FinalidadeDocPagto);
            // Bank 41 has no page of the Pix kind, so its key fields stand on the credit page. The
            // fifth choice, bank data, has index 4; Grava asks for no key there.
            if (b.banco == 41 && p.tipo == TipoPagina::Credito) {
                ckb_Banrisul_tipo_chave_pix =
                    grupo(pg, "ckb_Banrisul_tipo_chave_pix", "Tipo PIX", "TIPO_CHAVE",
                          {"Telefone", "E-mail", "CPF/CNPJ", u8("Chave Aleatória"),
                           u8("Dados Bancários")},
                          {"01", "02", "03", "04", "05"}, {8, 130, 420, 70});
                rotulo(pg, "lblChavePixBanrisul", "Chave PIX", 440, 130);
                edt_Banrisul_chave_pix =
                    campo(pg, "edt_Banrisul_chave_pix", "CHAVE_PIX", {520, 130, 300, 22});
            }
            // Matches the page of the Bradesco CNAB 240 tab alone. The PIX pages of other banks
            // have names of their own and are not reached through this pointer, so hiding TabPix
            // leaves them as they are.
            if (std::string(p.nome) == "TabPix") TabPix = pg;
        }
    }
    // Fills the member pointers of the tabs made from the table. TabBradesco and TabHSBC are not
    // listed because the loop above sets them as it creates them.
    for (const char* nome :
         {"TabBrasil", "TabSantander", "tabBanrisul", "TabBradescoCNAB240", "TabItau", "TabReal",
          "TabUnibanco", "TabCitibank", "tabSofisa", "TbSSicoob", "tabSafra"}) {
        auto* aba = PageControl1->pageByName(nome);
        const QString n(nome);
        if (n == "TabBrasil") TabBrasil = aba;
        if (n == "TabSantander") TabSantander = aba;
        if (n == "tabBanrisul") tabBanrisul = aba;
        if (n == "TabBradescoCNAB240") TabBradescoCNAB240 = aba;
        if (n == "TabItau") TabItau = aba;
        if (n == "TabReal") TabReal = aba;
        if (n == "TabUnibanco") TabUnibanco = aba;
        if (n == "TabCitibank") TabCitibank = aba;
        if (n == "tabSofisa") tabSofisa = aba;
        if (n == "TbSSicoob") TbSSicoob = aba;
        if (n == "tabSafra") tabSafra = aba;
    }
    // FormShow uses this pointer without a null check, so the edit on the Pagfor credit page must
    // keep its name.
    DBEdit19 = findChild<ui::DBEdit*>("DBEdit19");
    // Collects the layout choices that FormShow resets. Those of the slip pages exist by now and
    // are found; the last three names do not and are created.
    for (const char* nome :
         {"rg_Linha_Barra", "rgTipoLayoutHSBC", "rgTipoLayoutBB", "rgTipoLayoutReal",
          "rgTipoLayoutUnb", "rgTipoLayoutCtb", "rgTipoLayoutItau", "rgTipoLayoutSantander",
          "rgTipoLayoutBradesco", "RdGTipoLayoutSicoob", "RdGTipoLayoutTributosSicoob",
          "rgTipoLayoutSantanderCtaTriComCodigoBarra",
          "rgTipoLayoutBradescoCtaTriComCodigoBarra"}) {
        auto* g = findChild<ui::RadioGroup*>(nome);
        // The chain covers exactly the three names that are created here. Its last branch is a
        // catch-all: another name not found on the screen would end up on the Bradesco bills page.
        if (!g) {
            // The bills-and-taxes pages carry their own layout choice.
            const char* pagina = std::string(nome) == "RdGTipoLayoutTributosSicoob"
                                     ? "TbSContasTributosComCodigoBarrasSicoob"
                                 : std::string(nome) == "rgTipoLayoutSantanderCtaTriComCodigoBarra"
                                     ? "TabContasTributosComCodigoBarrasSantander"
                                     : "TabContasTributosComCodigoBarras";
            g = leiauteCodigo(findChild<QWidget*>(pagina), nome, {500, 2, 260, 44});
        }
        // Found or created, the choice goes into the list, so each visit starts with the same
        // layout selected.
        m_layoutsRedefinidos.push_back(g);
    }
    // Puts a bank-register button on each slip page at y = 52, level with the payee-bank line. The
    // page must already exist, since it is the button's parent.
    for (const auto& [botao, nome] : std::initializer_list<std::pair<const char*, const char*>>{
             {"cadBanco", "TabDupBancariaBB"},
             {"SpeedButton11", "TabSheet2"},
             {"SpeedButton15", "TabDupBancariaReal"},
             {"SpeedButton17", "TabDupBancariaUnb"},
             {"SpeedButton19", "TabDupBancariaCtb"},
             {"SpeedButton21", "TabDupBancariaItau"},
             {"SpeedButton14", "TabDupBancariaSantander"},
             {"SpeedButton25", "TabDupBancariaBradesco"},
             {"SpeedButton31", "TbSDupBancariaSicoob"},
             {"SpeedButton35", "tabBanrisulTT"},
             {"SpeedButton36", "tabSofisaTT"},
             {"btnCadastraBancoSafra", "tabSafraTitulo"}})
        construcao::botao(findChild<QWidget*>(nome), botao, "", {520, 52, 22, 22})
            ->setHint("Cadastrar Bancos");
}

// Attaches the row to the screen. It reaches the controls that exist when it is called; one
// created later would need its data source set separately.
void TF_Titulo_Pagar_Detalhe_Modalidade::Liga(const DadosTituloModalidade& dados) {
    m_dados = dados;
    for (QWidget* w : findChildren<QWidget*>()) {
        // The cast picks out the widgets that also carry a data binding. Those without a column,
        // such as the slip-code edits, keep no source.
        auto* b = dynamic_cast<ui::DataBinding*>(w);
        // The slip pages' field grid keeps its own data source.
        if (b && !b->dataField().isEmpty() && b->dataSource() != DS_Grid)
            b->setDataSource(dados.DS_Titulo_Modalidade);
    }
}

// Does nothing if the name is unknown or the widget is not one of the toolkit's controls, so
// callers need not check first.
void TF_Titulo_Pagar_Detalhe_Modalidade::Foca(const char* nome) {
    if (auto* c = ui::asControl(controle(QString::fromUtf8(nome)))) c->setFocusIfCan();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::FormCreate(QObject* Sender) {
    TF_DetailGrid2::FormCreate(Sender);
    SQL_TipoDocUnb = SqlListaGPS();
    SQL_FilialCitiBank = SqlListaFiliaisCitiBank();
    // The marks stand inside quotes, so the database takes them as text and not as comments. As
    // written, the statement returns one row holding the three marks themselves.
    SQL_Boleto =
        " SELECT /*PRG #6018 */ '/*DESCRICAO_CAMPO*/' DESCRICAO_CAMPO, '/*VALOR_CAMPO*/' "
        "VALOR_CAMPO, '/*NOME_CAMPO*/' NOME_CAMPO    FROM DUAL ";
}

// ---------------------------------------------------------------- helpers

db::Query& TF_Titulo_Pagar_Detalhe_Modalidade::linha() const {
    // MainTable wins over the table handed to Liga, so the helpers keep working before FormShow
    // has set MainTable.
    db::Query* q = MainTable ? MainTable : m_dados.Titulo_Modalidade;
    // Throws instead of returning nothing, as callers use the reference at once. Code that has to
    // cope without a row tests the pointers itself, as MostraTabBanco does.
    if (!q) throw db::DatasetError("F_Titulo_Pagar_Detalhe_Modalidade: no instruction row");
    return *q;
}
// Without a row the answer is false, not an error, unlike linha().
bool TF_Titulo_Pagar_Detalhe_Modalidade::inserindo() const {
    db::Query* q = MainTable ? MainTable : m_dados.Titulo_Modalidade;
    return q && q->state() == db::DataSetState::Insert;
}
// True for a stored row under change, not for a new one. FormShow relies on this difference when
// it decides whether to keep the values as read.
bool TF_Titulo_Pagar_Detalhe_Modalidade::editando() const {
    db::Query* q = MainTable ? MainTable : m_dados.Titulo_Modalidade;
    return q && q->state() == db::DataSetState::Edit;
}

// findChild looks below the form but not at the form itself, hence the first test. Returns null
// for an unknown name; each caller decides whether that is an error.
QWidget* TF_Titulo_Pagar_Detalhe_Modalidade::controle(const QString& nome) const {
    if (objectName() == nome) return const_cast<TF_Titulo_Pagar_Detalhe_Modalidade*>(this);
    return findChild<QWidget*>(nome);
}

// Reads the control's own flag, not whether it can be seen right now: a panel on a tab that is not
// current still counts as shown. For a tab sheet the visibility of its tab decides. An unknown
// name counts as not shown.
bool TF_Titulo_Pagar_Detalhe_Modalidade::Mostrado(const QString& nome) const {
    QWidget* w = controle(nome);
    if (!w) return false;
    if (auto* aba = qobject_cast<ui::TabSheet*>(w)) return aba->tabVisible();
    return ui::visibleFlag(w);
}

// Carries out the steps in their given order, on the row or on the controls. A control that does
// not exist stops the run with an error, and the steps before it remain done.
void TF_Titulo_Pagar_Detalhe_Modalidade::AplicaPassos(const std::vector<PassoTela>& passos) {
    for (const PassoTela& p : passos) {
        const QString alvo = QString::fromUtf8(p.alvo);
        // Limpa has two meanings: if a control bears the name, its text is cleared below; if none
        // does, the name is taken as a column and the row's field is cleared. A control named like
        // a column would therefore change what the step does.
        if (p.acao == PassoTela::Valor || p.acao == PassoTela::ValorNovo ||
            (p.acao == PassoTela::Limpa && !controle(alvo))) {
            db::Query& q = linha();
            // Row steps are skipped without a word while the row is only being viewed, and
            // ValorNovo is skipped for stored rows too, so a default never replaces a saved value.
            if (!q.isEditing() || (p.acao == PassoTela::ValorNovo && !inserindo())) continue;
            db::Field& f = q.fieldByName(p.alvo);
            if (p.acao == PassoTela::Limpa)
                f.clear();
            else
                f.setAsString(p.texto ? p.texto : "");
            continue;
        }
        QWidget* w = controle(alvo);
        // A wrong name in a step table shows up at once, with the name in the message.
        if (!w)
            throw db::DatasetError("F_Titulo_Pagar_Detalhe_Modalidade: no control " +
                                   std::string(p.alvo));
        ui::Control* c = ui::asControl(w);
        switch (p.acao) {
            case PassoTela::Mostra:
            case PassoTela::Esconde:
                // A page is shown and hidden through its tab. The widget's own visibility belongs
                // to the page control, which changes it with the current page.
                if (auto* aba = qobject_cast<ui::TabSheet*>(w))
                    aba->setTabVisible(p.acao == PassoTela::Mostra);
                else
                    w->setVisible(p.acao == PassoTela::Mostra);
                break;
            case PassoTela::Habilita:
            case PassoTela::Desabilita:
                w->setEnabled(p.acao == PassoTela::Habilita);
                break;
            case PassoTela::Legenda:
                if (c) c->setCaption(QString::fromUtf8(p.texto ? p.texto : ""));
                break;
            // Applies to tab sheets; on another kind of control the step has no effect.
            case PassoTela::Ativa:
                if (auto* aba = qobject_cast<ui::TabSheet*>(w))
                    aba->pageControl()->setActivePage(aba);
                break;
            case PassoTela::Editavel:
            case PassoTela::SomenteLeitura:
                if (c) {
                    const bool ro = p.acao == PassoTela::SomenteLeitura;
                    c->setReadOnly(ro);
                    // Only edits change colour with the lock. Other controls, such as radio
                    // groups, become read-only without it.
                    if (qobject_cast<ui::Edit*>(w))
                        c->setColor(ro ? ui::colors::menu() : ui::colors::window());
                }
                break;
            // Reached only when a control of that name exists; the case of a column was dealt with
            // above.
            case PassoTela::Limpa:
                if (auto* e = qobject_cast<QLineEdit*>(w)) e->clear();
                break;
            default:
                break;
        }
    }
}

// ---------------------------------------------------------------- show

namespace {

// The values of a stored row's fields read from the database (each name once: the first of a
// name is the one the screen and the statements use).
std::vector<std::pair<std::string, Value>> valoresDaLinha(db::Query& q) {
    std::vector<std::pair<std::string, Value>> v;
    for (int i = 0; i < q.fieldCount(); ++i) {
        const db::Field& f = q.field(i);
        // fieldByName gives the first field of a name, so a second one with the same name has
        // another address and is left out. Calculated fields are left out because they are worked
        // out, not read.
        if (f.kind() == db::FieldKind::Calculated || &q.fieldByName(f.fieldName()) != &f) continue;
        v.emplace_back(f.fieldName(), f.value());
    }
    return v;
}

// Null equals only null: null against "" counts as a change, while two nulls do not. Other values
// are compared as text.
bool mesmoValor(const Value& a, const Value& b) {
    return a.isNull() == b.isNull() && (a.isNull() || a.asString() == b.asString());
}

}  // namespace

// The order of the steps matters. Tabs and pages are settled first, since the defaults depend on
// which panels show; the account is filled next, then cleared for the PIX types; the payee is
// locked after that; the comparison with the values as read closes the method.
void TF_Titulo_Pagar_Detalhe_Modalidade::FormShow(QObject* Sender) {
    // The paying bank's code edit first, on the payable's instruction rows; new rows allowed.
    FirstTabField = DBEdit2;
    // From here on linha(), inserindo() and editando() all see the instruction rows, also if the
    // base form had another table set.
    if (m_dados.Titulo_Modalidade) MainTable = m_dados.Titulo_Modalidade;
    B_Novo->setEnabled(true);
    db::Query& q = linha();
    // What the show fills into a stored row (the payee's and payer's defaults, the banks'
    // names, the columns a payment type does not use) is what the row shows, no change of the
    // clerk's: the row takes it as its values as read, so that a visit that changes nothing
    // asks nothing on leaving, and a real save stores it with the rest.
    const auto lidos =
        editando() ? valoresDaLinha(q) : std::vector<std::pair<std::string, Value>>();
    // A stored row's layout; the Itaú payer panel hidden and the Pagfor remark loaded.
    if (editando()) leiaute_pagfor = q.fieldByName("LEIAUTE_PAGFOR").asString();
    pnlPagadorItau->hide();
    if (auto* obs = findChild<ui::Edit*>("edtObservacaoPagFor")) {
        // The remark is read only from an open payable that has the column; otherwise the edit is
        // emptied, so that no text of an earlier payable stays.
        db::Field* f = m_dados.Titulo && m_dados.Titulo->active()
                           ? m_dados.Titulo->findField("OBSERVACAO_PAGFOR")
                           : nullptr;
        obs->setText(f ? QString::fromStdString(f->asString()) : QString());
    }
    // The paying bank's tab and its payment-type pages, then the base's show.
    MostraTabBanco();
    TF_DetailGrid2::FormShow(Sender);
    // The slip field grid starts closed: reading a code rebuilds it.
    Q_Grid->close();
    // The payee bank's code is looked up again, except for the PIX types.
    const std::string modalidade = q.fieldByName("MODALIDADE_PAGAMENTO").asString();
    // DBEdit19 stands on the Pagfor page but is bound to the payee-bank column, so its text tells
    // whether the row has a payee bank, whichever tab is showing.
    if (modalidade != "45" && modalidade != "47" && !DBEdit19->text().isEmpty())
        SaidaBancoFornecedor(DBEdit19);
    // No bar code read yet on this visit, and every layout radio back at its first item.
    for (const char* nome :
         {"ed_Codigo_Barra", "edtCodBarBradesco", "edtCodBarHSBC", "edtCodBarBB", "edtCodBarReal",
          "edtCodBarUnb", "edtCodBarCtb", "edtCodBarItau", "edtCodBarSantander"})
        if (auto* e = findChild<ui::Edit*>(nome)) e->clear();
    for (ui::RadioGroup* g : m_layoutsRedefinidos) g->setItemIndex(0);
    // The Bradesco Pagfor and HSBC pages that follow the payment type.
    if (TabBradesco->tabVisible() && leiaute_pagfor != "CNAB 240") PaginasPagfor();
    if (TabHSBC->tabVisible()) PaginasHSBC();
    // The PIX tab hidden, then the Banco do Brasil types and the payment type's pages.
    TabPix->setTabVisible(false);
    // Followed by the second run of MostraTabModalidade in this method. The first came from
    // MostraTabBanco, before the Pagfor and HSBC pages were set and the text edits emptied.
    DefineModalidadeBB();
    MostraTabModalidade();
    // A new row takes the supplier's account.
    if (inserindo()) PreencheContaFornecedor();
    // The PIX types keep no account: "45" no QR code, a stored "47" no key.
    const std::string tipo = q.fieldByName("MODALIDADE_PAGAMENTO").asString();
    // Comes after the supplier's account has been filled, so for a new "45" row it takes that
    // account out again. A new "47" row keeps the account, because only a stored one is cleared
    // here.
    if (tipo == "45" || (tipo == "47" && editando())) {
        for (const char* c :
             {"CODIGO_BANCO_FORNECEDOR", "BANCO_CREDITO", "CODIGO_AGENCIA_FORNECEDOR",
              "DIGITO_AGENCIA_FORNECEDOR", "CONTA_CORRENTE_FORNECEDOR", "DIGITO_CONTA_FORNECEDOR"})
            q.fieldByName(c).clear();
        if (tipo == "45")
            q.fieldByName("PIX_QRCODE").clear();
        else {
            q.fieldByName("TIPO_CHAVE").clear();
            q.fieldByName("CHAVE_PIX").clear();
        }
    }
    // The supplier's register is updated from the row only without a payee named on the payable.
    const db::Query* t = m_dados.Titulo;
    // Without a payable at hand the code counts as 0, the same as a payable that names no payee:
    // the register button is enabled and nothing is locked.
    const double favorecido = t ? t->fieldByName("CODIGO_FAVORECIDO").asFloat() : 0;
    B_AtualizaCadForn->setEnabled(favorecido == 0);
    // The bar-code reader of this workstation.
    ConfiguraLeitorCodBar();
    // A payee named on the payable is not changed here.
    if (favorecido > 0) TravaFavorecido();
    // The bank-slip labels start with the bank names the row was read with.
    NovoCodBanco = q.fieldByName("CODIGO_BANCO_FORNECEDOR").asFloat();
    MostraNomesBancoBoleto();
    // Has to stay the last step. A field filled after this comparison would look like a change by
    // the clerk. If a new row was being entered, lidos is empty and nothing is done.
    if (!lidos.empty() && editando()) {
        std::vector<std::pair<std::string, Value>> mostrados;
        // Only the fields that differ are handed back. A bank name that was null when read and was
        // looked up during the show goes into the list; an untouched amount does not.
        for (const auto& [nome, valor] : lidos)
            if (const Value agora = q.fieldByName(nome).value(); !mesmoValor(agora, valor))
                mostrados.emplace_back(nome, agora);
        if (!mostrados.empty()) q.refreshFields(mostrados);
    }
}

// Fills empty account columns from the supplier's register, one lookup per column. Because filled
// columns are skipped, an account that PadroesFavorecidoPagador has already copied from the payee
// named on the payable is kept.
void TF_Titulo_Pagar_Detalhe_Modalidade::PreencheContaFornecedor() {
    db::Query& q = linha();
    const Value fornecedor =
        m_dados.Titulo ? m_dados.Titulo->fieldByName("CODIGO_FORNECEDOR").value() : Value();
    // The first name of each pair is the column of the row, the second that of the supplier's
    // register; they differ in places, as with digito_conta_fornecedor and digito_conta_corrente.
    for (const auto& [coluna, origem] : std::initializer_list<std::pair<const char*, const char*>>{
             {"codigo_banco_fornecedor", "codigo_banco"},
             {"conta_corrente_fornecedor", "conta_corrente_fornecedor"},
             {"digito_conta_fornecedor", "digito_conta_corrente"},
             {"codigo_agencia_fornecedor", "codigo_agencia"},
             {"digito_agencia_fornecedor", "digito_agencia"}}) {
        db::Field& f = q.fieldByName(coluna);
        if (!f.asString().empty()) continue;
        // One lookup that fails must not keep the other columns from being filled. Abort is passed
        // on, since it means that the whole action has to stop.
        try {
            f.setValue(
                BuscaValor("ZEMPO_MAT.FORNECEDOR", origem, "Codigo_Fornecedor", "", fornecedor));
        } catch (const db::Abort&) {
            throw;
        } catch (...) {
            // That column stays empty; the next one is tried.
        }
    }
}

// Makes the payee's data read-only across all tabs, not just the visible one. FormShow calls it
// after the page steps, because an Editavel step run later would open branch and account again.
void TF_Titulo_Pagar_Detalhe_Modalidade::TravaFavorecido() {
    for (const char* nome : {"SpeedButton29", "SpeedButton2", "SpeedButton8", "psqBancoBB1",
                             "psqBancoReal1", "psqBancoUnb1", "psqBancoCtb1", "psqBancoItau1",
                             "psqBancoSantander1", "psqBancoBradesco"})
        if (QWidget* w = controle(nome)) w->setEnabled(false);
    static const QStringList colunas = {"CODIGO_BANCO_FORNECEDOR",   "CODIGO_AGENCIA_FORNECEDOR",
                                        "DIGITO_AGENCIA_FORNECEDOR", "DIGITO_CONTA_FORNECEDOR",
                                        "RAZAO_SOCIAL_FAVORECIDO",   "CONTA_CORRENTE_FORNECEDOR",
                                        "CNPJ_CPF_FAVORECIDO"};
    // By the bound column, so the payee controls of every page are locked, also those added
    // later.
    for (ui::DBEdit* e : findChildren<ui::DBEdit*>()) {
        // The comparison ignores case, so a column name bound in lower case is locked as well.
        if (colunas.contains(e->dataField(), Qt::CaseInsensitive)) e->setReadOnly(true);
        // Colours each read-only edit, including those that a payment type's steps had locked
        // before, so all locked edits look alike.
        if (e->isReadOnly()) e->setColor(ui::colors::buttonFace());
    }
    for (ui::DBRadioGroup* g : findChildren<ui::DBRadioGroup*>())
        if (g->dataField().compare("TIPO_PESSOA_FAVORECIDO", Qt::CaseInsensitive) == 0)
            g->setReadOnly(true);
}

// Applies the first table entry whose type equals the row's and returns. A type that is not in the
// table changes neither pages nor controls.
void TF_Titulo_Pagar_Detalhe_Modalidade::PaginasPagfor() {
    const std::string tipo = linha().fieldByName("MODALIDADE_PAGAMENTO").asString();
    for (const PaginaPagfor& p : paginasPagfor()) {
        if (tipo != p.tipo) continue;
        PageControl2->setVisible(true);
        auto* pagina = PageControl2->pageByName(p.pagina);
        // Goes through the first four pages by index and leaves one of them visible. The bound
        // relies on the creation order in criaLayout; TabDDA, the fifth page, is not touched.
        for (int i = 0; i < 4; ++i)
            PageControl2->page(i)->setTabVisible(PageControl2->page(i) == pagina);
        // Done after the loop, when the page's tab is already visible.
        PageControl2->setActivePage(pagina);
        if (p.legenda) pagina->setCaption(QString::fromUtf8(p.legenda));
        AplicaPassos(p.passos);
        // A third-party slip with a payee bank already in the row has that bank looked up again;
        // with no bank, null counting as 0, there is nothing to look up.
        if (tipo == "31" && linha().fieldByName("CODIGO_BANCO_FORNECEDOR").asFloat() > 0)
            SaidaBancoFornecedor(controle("edBanco"));
        return;
    }
}

// Shows the slip page for types "30" and "31" and the credit page for the others, with the caption
// and steps of the type.
void TF_Titulo_Pagar_Detalhe_Modalidade::PaginasHSBC() {
    const std::string tipo = linha().fieldByName("MODALIDADE_PAGAMENTO").asString();
    auto* t1 = PageControl3->pageByName("TabSheet1");
    auto* t2 = PageControl3->pageByName("TabSheet2");
    if (tipo == "30" || tipo == "31") {
        // The wanted page is shown and made active before the other is hidden, so the page control
        // is not left without a visible page in between. The credit branch below keeps the same
        // order.
        t2->setTabVisible(true);
        PageControl3->setActivePage(t2);
        t1->setTabVisible(false);
        t2->setCaption(tipo == "30" ? u8("Liquidação de Títulos em Carteira de Cobrança no HSBC")
                                    : u8("Liquidação de Títulos em Carteira em outros Bancos"));
        if (linha().fieldByName("CODIGO_BANCO_FORNECEDOR").asFloat() > 0)
            SaidaBancoFornecedor(controle("DBEdit13"));
        return;
    }
    PageControl3->setVisible(true);
    t1->setTabVisible(true);
    PageControl3->setActivePage(t1);
    t2->setTabVisible(false);
    // Without a matching entry the credit page still shows, with the caption and the locks of the
    // type set before.
    for (const PaginaHSBC& p : paginasHSBC()) {
        if (tipo != p.tipo) continue;
        t1->setCaption(QString::fromUtf8(p.legenda));
        AplicaPassos(p.passos);
    }
}

// ---------------------------------------------------------------- the dispatch

void TF_Titulo_Pagar_Detalhe_Modalidade::MostraTabBanco() {
    // Tests the pointers instead of calling linha(), because having no row is allowed here: the
    // bank then counts as 0 and all tabs are hidden.
    db::Query* q = MainTable ? MainTable : m_dados.Titulo_Modalidade;
    const bool aberto = q && q->active();
    const double banco = aberto ? q->fieldByName("CODIGO_BANCO_MODALIDADE").asFloat() : 0;
    // Sets each tab anew, so the former bank's tab goes away. At most one stays visible: the bank
    // codes in the table differ, except for 237, whose two layouts exclude each other.
    for (const BancoTab& b : bancos()) {
        auto* aba = PageControl1->pageByName(b.aba);
        aba->setTabVisible(aberto && banco == b.banco && leiauteConfere(b.leiaute, leiaute_pagfor));
    }
    V_ModalidadePagamento.clear();
    // These are the four banks whose entries have seletorLista set. Both places must agree: a bank
    // with a list selector that is left out here would have lists not opened for it.
    if (banco == 41 || banco == 422 || banco == 637 || banco == 756) AbreListasModalidadeBanco();
    // A closed table has no payment type to go by, so the pages are left alone.
    if (aberto) MostraTabModalidade();
}

// Runs the four lists again for the row's paying bank. Called only with one of the four bank
// codes, so a row is certain to exist.
void TF_Titulo_Pagar_Detalhe_Modalidade::AbreListasModalidadeBanco() {
    const Value banco = linha().fieldByName("CODIGO_BANCO_MODALIDADE").value();
    for (db::Query* l :
         {Q_ModalidadePagFor, Q_FinalidadeDocPagto, Q_CompTipoServicoPagto, Q_FinalidadeTedPagto}) {
        // Closed before the parameter changes and opened after it, since the parameter takes
        // effect when the query is opened.
        l->close();
        l->paramByName("codigo_banco").setValue(banco);
        l->open();
    }
}

// Settles the pages for the row's payment type. It can run several times on one visit, on show and
// on each change of tab, so its steps must give the same result when repeated.
void TF_Titulo_Pagar_Detalhe_Modalidade::MostraTabModalidade() {
    // PIX page and remark panel start out hidden, so that neither stays over from the type set
    // before.
    TabPix->setTabVisible(false);
    pnlObservacao->hide();
    // Both page steps go before PadroesFavorecidoPagador, which asks Mostrado which panels are
    // shown and would otherwise decide by the flags of the former type.
    MostraTabModalidadeSubAbas(*this);
    MostraTabModalidadeLista();
    // The rules of each bank's payment types come with their screens; the payee and payer
    // step runs for every bank.
    PadroesFavorecidoPagador();
}

// Fills payee, payer and drawer from the payable and the local company, then clears what the
// paying bank's tab does not show. Most of it applies to new rows; the Itaú part also completes a
// stored row that is being edited.
void TF_Titulo_Pagar_Detalhe_Modalidade::PadroesFavorecidoPagador() {
    db::Query& q = linha();
    // A row that is only viewed cannot take values, and without a payable there is no source for
    // them.
    if (!q.isEditing() || !m_dados.Titulo) return;
    const db::Query& t = *m_dados.Titulo;
    const bool novo = inserindo();
    // Null and empty text both count as empty, so a default fills either.
    const auto vazio = [&](const char* c) { return q.fieldByName(c).asString().empty(); };
    const auto algum = [&](std::initializer_list<const char*> nomes) {
        for (const char* n : nomes)
            if (Mostrado(n)) return true;
        return false;
    };
    // payee name
    if (novo && vazio("RAZAO_SOCIAL_FAVORECIDO") &&
        algum({"pnlFavorecidoBradesco", "pnlFavorecidoBB", "pnlFavorecidoReal",
               "pnlFavorecidoSantander", "pnlFavorecidoUnb", "pnlFavorecidoCtb",
               "PnlFavorecidoSicoob", "TabBradesco", "TabBradescoCNAB240", "TabHSBC"}))
        q.fieldByName("RAZAO_SOCIAL_FAVORECIDO")
            .setValue(t.fieldByName("RAZAO_SOCIAL_FORNECEDOR").value());
    // Itaú payer and drawer
    if (Mostrado("pnlFavorecidoItau")) {
        // Closed and opened again, because the payable, and with it the local company, may differ
        // from the last time.
        Q_EmpresaLocal->close();
        Q_EmpresaLocal->paramByName("codigo_empresa")
            .setAsFloat(t.fieldByName("CODIGO_EMPRESA_LOCAL").asFloat());
        Q_EmpresaLocal->open();
        // The drawer's name follows the payee's, but only into an empty column, so a name already
        // in the row is kept.
        if (vazio("RAZAO_SOCIAL_SACADOR"))
            q.fieldByName("RAZAO_SOCIAL_SACADOR")
                .setValue(q.fieldByName("RAZAO_SOCIAL_FAVORECIDO").value());
        // The payer's name decides for all three columns. If it is filled, type and number are
        // left alone too, so they are never mixed from two sources; if no company is found, all
        // three stay as they are.
        if (!Q_EmpresaLocal->isEmpty() && vazio("RAZAO_SOCIAL_PAGADOR")) {
            q.fieldByName("RAZAO_SOCIAL_PAGADOR")
                .setValue(Q_EmpresaLocal->fieldByName("RAZAO_SOCIAL").value());
            q.fieldByName("TIPO_PESSOA_PAGADOR")
                .setValue(Q_EmpresaLocal->fieldByName("TIPO_PESSOA").value());
            q.fieldByName("CNPJ_CPF_PAGADOR").setValue(Q_EmpresaLocal->fieldByName("CGC").value());
        }
    }
    // payee number
    if (novo && vazio("CNPJ_CPF_FAVORECIDO") &&
        algum({"TabHSBC", "TabBradesco", "pnlDadosFavorecidoBB", "pnlDadosFavorecidoReal",
               "pnlDadosFavorecidoUnb", "pnlDadosFavorecidoCtb", "pnlFavorecidoSantander",
               "pnlFavorecidoBradesco", "PnlFavorecidoSicoob"})) {
        // Person type and number are set together, because the type tells how the number is to be
        // read.
        q.fieldByName("TIPO_PESSOA_FAVORECIDO")
            .setValue(t.fieldByName("TIPO_PESSOA_FORNECEDOR").value());
        q.fieldByName("CNPJ_CPF_FAVORECIDO").setValue(t.fieldByName("CGC_FORNECEDOR").value());
    }
    // Itaú drawer number
    if (Mostrado("pnlFavorecidoItau") && vazio("CNPJ_CPF_SACADOR")) {
        // Comes after the payee number has been filled, so that the drawer can take over a value
        // set a moment ago.
        q.fieldByName("TIPO_PESSOA_SACADOR")
            .setValue(q.fieldByName("TIPO_PESSOA_FAVORECIDO").value());
        q.fieldByName("CNPJ_CPF_SACADOR").setValue(q.fieldByName("CNPJ_CPF_FAVORECIDO").value());
    }
    // A stored row ends here: what follows overwrites and clears payee data, which is meant for
    // rows still being created.
    if (!novo) return;
    // the payee named on the payable
    if (t.fieldByName("CODIGO_FAVORECIDO").asFloat() != 0) {
        // Copies without testing for empty columns, so the payee named on the payable replaces the
        // supplier's data set above. An empty source value is copied too and empties the column.
        for (const auto& [coluna, origem] :
             std::initializer_list<std::pair<const char*, const char*>>{
                 {"TIPO_PESSOA_FAVORECIDO", "TIPO_PESSOA_FAVORECIDO_CCE"},
                 {"CNPJ_CPF_FAVORECIDO", "CGC_FAVORECIDO"},
                 {"CODIGO_BANCO_FORNECEDOR", "CODIGO_BANCO_FAVORECIDO_CCE"},
                 {"CODIGO_AGENCIA_FORNECEDOR", "AGENCIA_FAVORECIDO_CCE"},
                 {"CONTA_CORRENTE_FORNECEDOR", "CONTA_FAVORECIDO_CCE"},
                 {"DIGITO_AGENCIA_FORNECEDOR", "DIGITO_AGENCIA_CCE"},
                 {"DIGITO_CONTA_FORNECEDOR", "DIGITO_CONTA_FAVORECIDO_CCE"},
                 {"RAZAO_SOCIAL_FAVORECIDO", "RAZAO_FAVORECIDO"}})
            q.fieldByName(coluna).setValue(t.fieldByName(origem).value());
    }
    // the paying bank's payee controls
    const double banco = q.fieldByName("CODIGO_BANCO_MODALIDADE").asFloat();
    // Must follow the copies above, as it takes back what the tab has no control for. A new row
    // would otherwise save a payee that the clerk cannot see.
    for (const ControleFavorecido& c : controlesFavorecido()) {
        // The layout test matters for bank 237 alone, which has two entries.
        if (banco != c.banco || !leiauteConfere(c.leiaute, leiaute_pagfor)) continue;
        if (!q.fieldByName("RAZAO_SOCIAL_FAVORECIDO").isNull() && !Mostrado(c.nome))
            q.fieldByName("RAZAO_SOCIAL_FAVORECIDO").clear();
        // Type and number leave the row together, just as they were set.
        if (!q.fieldByName("CNPJ_CPF_FAVORECIDO").isNull() && !Mostrado(c.dados)) {
            q.fieldByName("TIPO_PESSOA_FAVORECIDO").clear();
            q.fieldByName("CNPJ_CPF_FAVORECIDO").clear();
        }
        break;
    }
}

// ---------------------------------------------------------------- the paying bank

void TF_Titulo_Pagar_Detalhe_Modalidade::DBEdit2Exit(QObject*) {
    db::Query& q = linha();
    const double banco = q.fieldByName("CODIGO_BANCO_MODALIDADE").asFloat();
    // With no bank code the lookups are skipped and MostraTabBanco hides all tabs, since no entry
    // has code 0.
    if (banco != 0) {
        if (q.isEditing()) {
            // Finds the payee bank to propose. The first value that is not null wins: the bank
            // stored for this instruction, then the supplier's, then that of the supplier's active
            // account with the lowest id. For an instruction not stored yet, MIN over no rows
            // gives null and the supplier's bank is next.
            auto st = ConexaoDe(q).prepare(
                "SELECT /*PRG #6018 */ COALESCE((SELECT MIN(M.CODIGO_BANCO_FORNECEDOR) FROM "
                "ZEMPO_FIN.TITULO_PAGAR_MODALIDADE M WHERE M.ID_TITULO_PAGAR_MODALIDADE = "
                ":titulo_modalidade), F.CODIGO_BANCO, CCE.CODIGO_BANCO) CODIGO_BANCO "
                "FROM ZEMPO_FIN.TITULO_PAGAR T "
                "JOIN ZEMPO_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR "
                "LEFT JOIN ZEMPO_FIN.CONTA_CORRENTE_ENTIDADE CCE ON CCE.ID_CONTA_CORRENTE_ENTIDADE "
                "= "
                "(SELECT MIN(C.ID_CONTA_CORRENTE_ENTIDADE) FROM ZEMPO_FIN.CONTA_CORRENTE_ENTIDADE "
                "C "
                "WHERE C.ID_ENTIDADE = F.ID_ENTIDADE AND C.ATIVA = 1) "
                "WHERE T.SEQUENCIAL_TITULO_PAGAR = :titulo");
            // Values are bound by name, so the order of the binds does not matter.
            st->bind("titulo", Value(q.fieldByName("SEQUENCIAL_TITULO_PAGAR").asString()));
            st->bind("titulo_modalidade",
                     Value(q.fieldByName("ID_TITULO_PAGAR_MODALIDADE").asString()));
            st->execute();
            if (st->hasRow()) {
                db::Field& f = q.fieldByName("CODIGO_BANCO_FORNECEDOR");
                // Turns null into 0, so the field gets a number even if none of the three sources
                // has a bank.
                const Value padrao = st->value(0).isNull() ? Value(0) : st->value(0);
                // A new row keeps a bank already in it and takes the proposal only when empty. A
                // row being edited gets the proposal, which is its own stored bank where it has
                // one. A read-only field is left alone.
                if (!f.readOnly() && (!inserindo() || f.asString().empty())) f.setValue(padrao);
                // Looked up from the field, not from the proposal, so the name fits the code that
                // actually stands in the row.
                q.fieldByName("BANCO_CREDITO")
                    .setValue(BuscaValor("ZEMPO_FIN.BANCO", "NOME", "CODIGO_BANCO", "", f.value()));
            }
        }
        // The extra condition restricts the name to banks with electronic payment remittance;
        // other banks are treated as not found.
        q.fieldByName("BANCO_MODALIDADE")
            .setValue(BuscaValor("ZEMPO_FIN.BANCO", "NOME", "CODIGO_BANCO",
                                 "REMESSA_PAGAMENTO_ELETRONICO IS NOT NULL", Value(banco)));
        // Has to be read before MostraTabBanco, which uses it to choose between the two tabs of
        // bank 237.
        leiaute_pagfor = BuscaValor("ZEMPO_FIN.BANCO", "LEIAUTE_PAGFOR", "CODIGO_BANCO",
                                    "REMESSA_PAGAMENTO_ELETRONICO IS NOT NULL", Value(banco))
                             .asString();
        // Trims a copy, used only to test for emptiness; leiaute_pagfor keeps the text as read. A
        // text of three blanks is already emptied by the first erase and then cleared.
        std::string aparado = leiaute_pagfor;
        aparado.erase(0, aparado.find_first_not_of(' '));
        if (aparado.find_last_not_of(' ') != std::string::npos)
            aparado.erase(aparado.find_last_not_of(' ') + 1);
        else
            aparado.clear();
        if (aparado.empty()) {
            ui::messages().error(u8("Banco não Localizado! Por favor, verifique!"));
            // The tab of the bank chosen before must not stay open beside a code that was refused,
            // so all tabs are hidden by hand: the abort below skips MostraTabBanco.
            for (const BancoTab& b : bancos())
                PageControl1->pageByName(b.aba)->setTabVisible(false);
            // Ends the action after the message has been shown, without a second one.
            db::silentAbort();
        }
    }
    MostraTabBanco();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::DBEdit2KeyDown(QObject*, int& Key) {
    if (Key == ui::vk::F3) SpeedButton6->click();
}

// Lets the clerk pick the paying bank in the shared search dialog and then runs the same steps as
// typing its code.
void TF_Titulo_Pagar_Detalhe_Modalidade::SpeedButton6Click(QObject*) {
    DBEdit2->setFocusIfCan();
    // The dialog is a global object made elsewhere; a clear error here is better than using a null
    // pointer.
    if (!F_PesquisaGlobal) throw std::logic_error("F_PesquisaGlobal não criado");
    TF_PesquisaGlobal& dialogo = *F_PesquisaGlobal;
    // The dialog is shared, so its query may still hold another search. It is closed and emptied
    // before the new statement goes in.
    dialogo.Query->close();
    dialogo.Query->sql().clear();
    dialogo.Query->sql().add(
        "SELECT /*PRG #6018 */ NOME \"Nome\", CODIGO_BANCO \"Código\" FROM ZEMPO_FIN.BANCO "
        "WHERE REMESSA_PAGAMENTO_ELETRONICO IS NOT NULL AND NOME LIKE :WordSearch");
    // The second column of the statement, the bank code, is what Open() returns. Swapping the two
    // columns would return the name.
    dialogo.ResultField = 2;
    dialogo.WordSearch = true;
    const Value codigo = dialogo.Open();
    // Null means that nothing was chosen: the row is left untouched and not even put into edit
    // state.
    if (codigo.isNull()) return;
    db::Query& q = linha();
    // A field can be set only while the row is being edited or inserted.
    if (!q.isEditing()) q.edit();
    q.fieldByName("CODIGO_BANCO_MODALIDADE").setAsFloat(codigo.asFloat());
    // Called directly, because a value set by code does not pass through leaving the edit; without
    // it name, layout and tabs would still be those of the former bank.
    DBEdit2Exit(DBEdit2);
}

// A change of bank tab goes through the full page step again, including the payee defaults.
void TF_Titulo_Pagar_Detalhe_Modalidade::PageControl1Change(QObject*) {
    MostraTabModalidade();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::SpeedButton1Click(QObject*) {
    auto* e = findChild<ui::Edit*>("ed_Codigo_Barra");
    e->clear();
    e->setFocusIfCan();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::TabBrasilShow(QObject*) {
    for (const char* n : {"rgTipoPessoaBB"})
        if (QWidget* w = controle(n)) {
            // The font is copied, changed and set again, as Qt hands out no font to be altered in
            // place. Setting both traits explicitly keeps a bold or italic font of the parent from
            // being inherited.
            QFont f = w->font();
            f.setBold(false);
            f.setItalic(false);
            w->setFont(f);
        }
}
void TF_Titulo_Pagar_Detalhe_Modalidade::TabRealShow(QObject*) {
    for (const char* n : {"rgTipoPessoaReal", "rgCamaraCompensacaoReal", "rgTipoServicoReal"})
        if (QWidget* w = controle(n)) {
            QFont f = w->font();
            f.setBold(false);
            f.setItalic(false);
            w->setFont(f);
        }
}
// Shared by the credit pages of six tabs, so it restores the groups of both banks whichever page
// is shown. A group that does not exist is passed over.
void TF_Titulo_Pagar_Detalhe_Modalidade::TabCreditoCCBBShow(QObject* Sender) {
    TabBrasilShow(Sender);
    TabRealShow(Sender);
}

// ---------------------------------------------------------------- saving

void TF_Titulo_Pagar_Detalhe_Modalidade::Grava() {
    // Checks the PIX rules of bank 41, then lets the base form save. A refusal leaves by an abort
    // before the base is reached, so nothing is written.
    db::Query& q = linha();
    if (q.fieldByName("CODIGO_BANCO_MODALIDADE").asFloat() == 41) {
        const std::string tipo = q.fieldByName("MODALIDADE_PAGAMENTO").asString();
        const QString titulo = u8(".:: Opção Não Disponível ::.");
        // Shows the reason and aborts. It does not return to the caller, which is why the tests
        // below need no return of their own.
        const auto recusa = [&](const char* texto) {
            ui::messages().show(ui::MessageType::Information, u8(texto), ui::buttons::ok(), titulo);
            db::silentAbort();
        };
        // Index 2 is PIX in the clearing group. It is allowed only with type "45"; the reverse,
        // "45" with another clearing choice, is not refused here.
        if (rgpBanrisulCamaraCompensacao->itemIndex() == 2 && tipo != "45")
            recusa(
                "Atenção: Somente é permitido PIX para Forma de Lançamento = \"Transferências "
                "via PIX\"");
        if (tipo == "45") {
            // The index is -1 while no key type is chosen, hence the test for less than 0.
            const int chave = ckb_Banrisul_tipo_chave_pix->itemIndex();
            if (chave < 0)
                recusa(
                    "Atenção: para Forma de Lançamento = \"Transferências via PIX\" é "
                    "obrigatório o campo \"Tipo PIX\" prenchido! Por favor verifique");
            // Indexes 0 to 3 are keys that have to be typed, index 4 is the bank data. With
            // "E-mail", index 1, and a key of blanks only, the save is refused; with index 4 an
            // empty key passes.
            if (chave < 4 && edt_Banrisul_chave_pix->text().trimmed().isEmpty())
                recusa(
                    "Atenção: para Forma de Lançamento = \"Transferências via PIX\" é "
                    "obrigatório o campo \"CHAVE PIX\" prenchido! Por favor verifique");
        }
    }
    TF_DetailGrid2::Grava();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::B_GravaClick(QObject* Sender) {
    // Runs before the base handles the click, and for type "45" of any bank, whereas the checks in
    // Grava concern bank 41 alone.
    if (linha().fieldByName("MODALIDADE_PAGAMENTO").asString() == "45") ChecaChavePix();
    TF_DetailGrid2::B_GravaClick(Sender);
}

// ---------------------------------------------------------------- seams

void TF_Titulo_Pagar_Detalhe_Modalidade::DefineModalidadeBB() {
    // Hands the form itself over, so the step works on the controls of this screen; FormShow needs
    // it done before it calls MostraTabModalidade.
    DefineModalidadeBBSubAbas(*this);
}

}  // namespace zempo
