/*
 * Shows the sub-tab that fits a payment row's modality code for four banks, and gives new rows
 * that modality's default columns. criaControlesBancosLista must run first: it renames the generic
 * page controls and adds the remaining ones under the names held in one ControlesBanco table per
 * bank. MostraTabModalidadeLista then picks the bank by its code and runs a view routine followed
 * by a column adjuster. Both work on the same current row and find widgets by name, the view
 * through the Vista helper. V_ModalidadePagamento carries the last adjusted modality over to the
 * next call, so that a change between payment kinds can be noticed.
 */
#include "payment_instructions/ModalidadeRegrasBancos.h"

#include <QString>

#include "data/ZEMPO.h"
#include "forms/base/ConstrucaoTela.h"
#include "payment_instructions/CampoExercicio.h"
#include "payment_instructions/TituloPagarDetalheModalidade.h"
#include "platform/db/query.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/pages.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/widgets.h"

namespace zempo {

// The test is a plain substring search, so codigo must be a whole code as the lists spell it. The
// ", " separators keep a two-digit code from matching across two neighbours. The empty check is
// needed because find("") succeeds at position 0 and would put a row without a modality in every
// group.
bool ModalidadeNoGrupo(const char* lista, const std::string& codigo) {
    return !codigo.empty() && std::string(lista).find(codigo) != std::string::npos;
}

namespace {

using db::Value;
using P = PassoTela;

// The literals in this file carry accents, so they are decoded explicitly as UTF-8.
QString u8(const char* s) {
    return QString::fromUtf8(s);
}

// The controls one of these banks' rules name, by role.
struct ControlesBanco {
    // A null name means the bank has no such control. Vista::mostra skips null names, which lets
    // the same loop run over all five pages of any bank.
    const char* paginas;
    const char* credito;
    const char* boleto;
    const char* contas;   // bills and taxes with a bar code; nullptr: none
    const char* tributo;  // nullptr: none
    const char* pix;      // nullptr: none
    const char* favorecido;
    const char* camara;  // clearing-house radio group
    const char* bancoCredito;
    const char* bancoBoleto;
    const char* codBarraBoleto;
    const char* lblBancoBoleto;
    const char* lblTipoCodBarra;
    const char* leiauteContas;
    // The order is fixed, because controlesTributo reads it by index: label, edit, label, edit,
    // search button, description text. A bank that goes through that function needs all six
    // entries.
    std::vector<const char*> tributos;  // shown for "16" only
    const char* lblExercicio;
    const char* edtExercicio;
};

// The PIX page is null here because this bank's PIX controls sit in a panel on the credit page,
// shown for modality 45 along with the other credits.
const ControlesBanco kBanrisul = {
    "pgcBanrisulTipoDocumentos",
    "tabBanrisulContaCorrente",
    "tabBanrisulTT",
    "tabBanrisulContasTributosComCodigoBarras",
    "tabBanrisulTributo",
    nullptr,
    "PnlBanrisulFavorecido",
    "rgpBanrisulCamaraCompensacao",
    "edtBanrisulBancoFornecedor",
    "edtBanrisulBancoFornecedorTT",
    "edtBanrisulCodBarraTT",
    "LblBancoFornBanrisul",
    "LblTipoCodigoBarraBanrisul",
    "RdGTipoLayoutTributosBanrisul",
    {"lblBanrisulTributoNumeroReferencia", "edtBanrisulTributoNumeroReferencia",
     "lblBanrisulTributoCodPagamento", "edtBanrisulTributoCodPagamento",
     "btnBanrisulTributoCodPagamento", "ettBanrisulTributoCodPagamento"},
    "LblExercicioBanrisul",
    "edtExercicioBanrisul"};

// Only the credit and slip pages exist for this bank. The null and empty entries are never used,
// since its view and adjuster have no bill or tax branch.
const ControlesBanco kSafra = {"pgcSafraTipoDocumentos",
                               "tabSafraContaCorrente",
                               "tabSafraTitulo",
                               nullptr,
                               nullptr,
                               nullptr,
                               "PnlSafraFavorecido",
                               "rgpSafraCamaraCompensacao",
                               "edtSafraBancoFornecedor",
                               "edtSafraBancoFornecedorTT",
                               "edtSafraCodBarraTT",
                               "LblBancoFornSafra",
                               "LblTipoCodigoBarraSafra",
                               nullptr,
                               {},
                               nullptr,
                               nullptr};

// The only table of the four with a PIX page of its own.
const ControlesBanco kSofisa = {
    "pgcSofisaTipoDocumentos",
    "tabSofisaContaCorrente",
    "tabSofisaTT",
    "tabSofisaContasTributosComCodigoBarras",
    "tabSofisaTributo",
    "tabSofisaPIX",
    "pnlSofisaFavorecido",
    "rgpSofisaCamaraCompensacao",
    "edtSofisaBancoFornecedor",
    "edtSofisaBancoFornecedorTT",
    "edtSofisaCodBarraTT",
    "LblBancoFornSofisa",
    "LblTipoCodigoBarraSofisa",
    "RdGTipoLayoutTributosSofisa",
    {"lblSofisaTributoNumeroReferencia", "edtSofisaTributoNumeroReferencia",
     "lblSofisaTributoCodPagamento", "edtSofisaTributoCodPagamento", "btnSofisaTributoCodPagamento",
     "ettSofisaTributoCodPagamento"},
    "LblExercicioSofisa",
    "edtExercicioSofisa"};

// These names follow no pattern, so each must match exactly the name given in
// criaControlesBancosLista or already present on the form.
const ControlesBanco kSicoob = {"PgCSicoob",
                                "TbSCreditoCCSicoob",
                                "TbSDupBancariaSicoob",
                                "TbSContasTributosComCodigoBarrasSicoob",
                                "TbSTributoSicoob",
                                nullptr,
                                "PnlFavorecidoCPF_CNPJSicoob",
                                "cxDBRadioGroup28",
                                "DBEdit156",
                                "DBEdtCodBancoFornSicoob",
                                "EdtCodBarraSicoob",
                                "LblBancoFornSicoob",
                                "LblTipoCodigoBarraSicoob",
                                "RdGTipoLayoutTributosSicoob",
                                {"Label310", "DBEdit189", "Label320", "Edt_CodigoPagamentoSicoob",
                                 "SpBCodigoPagamentoSicoob", "DBText25"},
                                "LblExercicioSicoob",
                                "DBEditExercicioSicoob"};

// Columns cleared by the adjusters.
const std::vector<const char*> kLinhaDigitavel = {
    "LINHA_DIGITAVEL_BLOCO1", "LINHA_DIGITAVEL_BLOCO2", "LINHA_DIGITAVEL_BLOCO3",
    "LINHA_DIGITAVEL_BLOCO4"};
// A: what a credit does not use.
const std::vector<const char*> kListaA = {"CODIGO_BARRA_BOLETO",
                                          "LINHA_DIGITAVEL_BLOCO1",
                                          "LINHA_DIGITAVEL_BLOCO2",
                                          "LINHA_DIGITAVEL_BLOCO3",
                                          "LINHA_DIGITAVEL_BLOCO4",
                                          "DATA_VENCIMENTO_BOLETO",
                                          "DATA_PAGAMENTO_BOLETO",
                                          "ID_FGTS",
                                          "NUMERO_LACRE_CONECT_SOCIAL",
                                          "DIGITO_LACRE_CONECT_SOCIAL",
                                          "INDICATIVO_FORMA_PAGAMENTO",
                                          "CODIGO_RECEITA_TRIBUTO",
                                          "NUMERO_REFERENCIA_TRIBUTO",
                                          "TIPO_CONTRIBUINTE",
                                          "ID_CONTRIBUINTE",
                                          "NOME_CONTRIBUINTE",
                                          "EXERCICIO",
                                          "VALOR_OUTRAS_ENTIDADES",
                                          "CODIGO_PARAMETRO_PAG_INSS",
                                          "DESCRICAO_PARAMETRO_PAG_INSS",
                                          "ID_PARAMETRO_PAGAMENTO_INSS",
                                          "VALOR_DOCUMENTO"};
// B: what a bank slip does not use.
const std::vector<const char*> kListaB = {"CODIGO_COMPENSACAO",
                                          "COMP_TIPO_SERVICO",
                                          "FINALIDADE_TED",
                                          "INDICATIVO_FORMA_PAGAMENTO",
                                          "ID_FGTS",
                                          "NUMERO_LACRE_CONECT_SOCIAL",
                                          "DIGITO_LACRE_CONECT_SOCIAL",
                                          "CODIGO_RECEITA_TRIBUTO",
                                          "NUMERO_REFERENCIA_TRIBUTO",
                                          "TIPO_CONTRIBUINTE",
                                          "ID_CONTRIBUINTE",
                                          "NOME_CONTRIBUINTE",
                                          "EXERCICIO",
                                          "VALOR_OUTRAS_ENTIDADES",
                                          "CODIGO_PARAMETRO_PAG_INSS",
                                          "ID_PARAMETRO_PAGAMENTO_INSS",
                                          "DESCRICAO_PARAMETRO_PAG_INSS",
                                          "CODIGO_BARRA_BOLETO",
                                          "LINHA_DIGITAVEL_BLOCO1",
                                          "LINHA_DIGITAVEL_BLOCO2",
                                          "LINHA_DIGITAVEL_BLOCO3",
                                          "LINHA_DIGITAVEL_BLOCO4",
                                          "DATA_VENCIMENTO_BOLETO",
                                          "DATA_PAGAMENTO_BOLETO"};
// C: what a tax without bar code does not use.
const std::vector<const char*> kListaC = {"CODIGO_COMPENSACAO",     "COMP_TIPO_SERVICO",
                                          "FINALIDADE_TED",         "INDICATIVO_FORMA_PAGAMENTO",
                                          "CODIGO_BARRA_BOLETO",    "LINHA_DIGITAVEL_BLOCO1",
                                          "LINHA_DIGITAVEL_BLOCO2", "LINHA_DIGITAVEL_BLOCO3",
                                          "LINHA_DIGITAVEL_BLOCO4", "DATA_VENCIMENTO_BOLETO",
                                          "DATA_PAGAMENTO_BOLETO",  "ID_TIPO_CODBAR",
                                          "VALOR_DOCUMENTO"};
// The payee's account columns, emptied as a block where a PIX key or QR code can take the place of
// the account.
const std::vector<const char*> kContaFavorecido = {
    "CODIGO_BANCO_FORNECEDOR",   "BANCO_CREDITO",
    "CODIGO_AGENCIA_FORNECEDOR", "DIGITO_AGENCIA_FORNECEDOR",
    "CONTA_CORRENTE_FORNECEDOR", "DIGITO_CONTA_FORNECEDOR"};

// Gives back a copy of the list without one column and leaves the shared list untouched. Names are
// compared as text, since two equal literals need not share an address. The adjuster of bank 422
// uses it to protect a value it has just written.
std::vector<const char*> sem(const std::vector<const char*>& lista, const char* fora) {
    std::vector<const char*> v;
    for (const char* c : lista)
        if (std::string(c) != fora) v.push_back(c);
    return v;
}

// ---------------------------------------------------------------- layout helpers

ui::Label* rotulo(QWidget* pai, const char* nome, const char* texto, int x, int y) {
    return construcao::rotulo(pai, nome, u8(texto), x, y);
}
// Items and values pair up by position, so both lists need the same length and order: with {"DOC",
// "TED"} and {"700", "018"}, choosing TED stands for "018". Mind the two similar parameters:
// coluna is the database column, colunas the number of columns the buttons are laid out in.
ui::DBRadioGroup* grupo(QWidget* pai, const char* nome, const char* legenda, const char* coluna,
                        const QStringList& itens, const QStringList& valores, const QRect& r,
                        int colunas) {
    auto* g = new ui::DBRadioGroup(pai, nome, u8(legenda));
    g->setItems(itens);
    g->setValues(valores);
    g->setDataField(coluna);
    g->setColumns(colunas);
    g->setGeometry(r);
    return g;
}
// The search is recursive and a missing control is simply skipped. Once renamed, the control can
// no longer be found under its old name, so later code must use the new one.
void renomeia(QWidget* raiz, const QString& antigo, const char* novo) {
    if (QWidget* w = raiz->findChild<QWidget*>(antigo)) w->setObjectName(novo);
}
// Returns nullptr when nothing has that name. Callers that use the result unchecked rely on the
// page already being built.
QWidget* filho(QWidget* raiz, const char* nome) {
    return raiz->findChild<QWidget*>(nome);
}

// The slip page's bank-name and bar-code-type labels.
void rotulosBoleto(QWidget* pg, const ControlesBanco& c) {
    auto* banco = rotulo(pg, c.lblBancoBoleto, "", 214, 140);
    // Both labels start with an empty caption and get their text later. A fixed size keeps room
    // for it instead of letting the label shrink to nothing.
    banco->setAutoSize(false);
    banco->resize(300, 18);
    auto* tipo = rotulo(pg, c.lblTipoCodBarra, "", 500, 140);
    tipo->setAutoSize(false);
    tipo->resize(300, 18);
}

// The tax page's reference number, payment code and exercise.
void controlesTributo(QWidget* pg, const ControlesBanco& c) {
    // Requires six entries in c.tributos and non-null exercise names, so it is called just for the
    // three banks that have a tax page.
    const auto& t = c.tributos;
    rotulo(pg, t[0], "Número de Referência", 8, 94);
    construcao::edit(pg, t[1], "NUMERO_REFERENCIA_TRIBUTO", {130, 94, 160, 22});
    rotulo(pg, t[2], "Código Pagamento", 8, 122);
    auto* cod = construcao::edit(pg, t[3], "CODIGO_PARAMETRO_PAG_INSS", {130, 122, 60, 22});
    construcao::pesquisa(cod, t[4]);
    auto* desc = new ui::DBText(pg, t[5]);
    desc->setDataField("DESCRICAO_PARAMETRO_PAG_INSS");
    desc->setAutoSize(false);
    desc->setGeometry(220, 125, 400, 18);
    // The exercise label and edit stay out of c.tributos on purpose: the view routines hide that
    // list for codes other than "16", while the exercise remains visible for each tax. The caption
    // set here is the starting one and is switched later between month and full-date form.
    auto* l = new RotuloExercicio(pg, u8(c.lblExercicio), u8("Exercício (MMAAAA)"));
    l->move(8, 153);
    auto* ex = new EditExercicio(pg, u8(c.edtExercicio));
    construcao::vinculado(ex, "EXERCICIO", {130, 150, 90, 22});
    l->setEdit(ex);
}

// An existing group of that name is reused, so a second call adds no duplicate. Item 0 is the bar
// code and item 1 the typed line; the view routines turn them into "B" and "L", so the item order
// must not change.
ui::RadioGroup* leiauteContas(QWidget* pg, const char* nome) {
    if (auto* g = pg->findChild<ui::RadioGroup*>(nome)) return g;
    auto* g = new ui::RadioGroup(pg, nome, u8(" Tipo Lay-Out "));
    g->setItems({u8("Código de Barra"), u8("Linha Digitável")});
    g->setColumns(2);
    g->setItemIndex(0);
    g->setGeometry(500, 2, 260, 44);
    return g;
}

// A clearing-house radio group beside the selector of its tab.
void camaraAoLado(QWidget* aba, const char* seletor, const char* nome, const QStringList& itens,
                  const QStringList& valores) {
    QWidget* sel = filho(aba, seletor);
    // The group is lined up with the modality selector, 18 pixels above it to make room for its
    // frame and caption. Without a selector y falls back to 100, which puts the top at 82.
    const int y = sel ? sel->y() : 100;
    grupo(aba, nome, "Câmara de Compensação", "CODIGO_COMPENSACAO", itens, valores,
          {490, y - 18, 380, 46}, int(itens.size()));
}

// Positions matter here: the view routine selects item 5, "Outros", as the default, and that must
// stay paired with "OUT" in the values list.
const QStringList kTiposDocumentoSafra = {"Nota Fiscal", "Fatura",   "Nota Fiscal / Fatura",
                                          "Duplicata",   "Contrato", "Outros"};
const QStringList kValoresDocumentoSafra = {"NF", "FAT", "NFF", "DUP", "CTR", "OUT"};
// Item 0 is the default in the view routine and pairs with "01", the same value the adjuster
// writes to INDICATIVO_FORMA_PAGAMENTO on a new row.
const QStringList kOcorrenciasSafra = {u8("Inclusão"), u8("Alteração"), u8("Exclusão")};
const QStringList kValoresOcorrenciaSafra = {"01", "02", "03"};

}  // namespace

// ---------------------------------------------------------------- the controls

void TF_Titulo_Pagar_Detalhe_Modalidade::criaControlesBancosLista() {
    // The payee account of a credit page under the names the rules use.
    const auto conta = [this](const char* pagina, const char* prefixo, const char* botao) {
        // Generic controls carry their page's name as a suffix, which makes them unique across
        // banks. So "edtBancoFornecedortabBanrisulContaCorrente" becomes
        // "edtBanrisulBancoFornecedor", built from the prefix "edtBanrisul". The search button has
        // a different prefix and is therefore passed with its full name.
        const QString s = pagina;
        const std::string p = prefixo;
        renomeia(this, "edtBancoFornecedor" + s, (p + "BancoFornecedor").c_str());
        renomeia(this, "psqBancoFornecedor" + s, botao);
        renomeia(this, "edtAgencia" + s, (p + "AgenciaFornecedor").c_str());
        renomeia(this, "edtDigitoAgencia" + s, (p + "DigitoAgenciaFornecedor").c_str());
        renomeia(this, "edtConta" + s, (p + "ContaCorrenteFornecedor").c_str());
        renomeia(this, "edtDigitoConta" + s, (p + "DigitoContaCorrenteFornecedor").c_str());
    };
    // Does for a slip page what conta does for a credit page, then adds the two caption labels.
    // The slip page must exist, because the labels are created on it without a check.
    const auto boleto = [this](const ControlesBanco& c) {
        const QString s = c.boleto;
        renomeia(this, "edtBancoFornecedor" + s, c.bancoBoleto);
        renomeia(this, "edtCodBar" + s, c.codBarraBoleto);
        rotulosBoleto(filho(this, c.boleto), c);
    };

    // Banrisul
    conta("tabBanrisulContaCorrente", "edtBanrisul", "btnBanrisulBancoFornecedor");
    boleto(kBanrisul);
    leiauteContas(filho(this, kBanrisul.contas), kBanrisul.leiauteContas);
    controlesTributo(filho(this, kBanrisul.tributo), kBanrisul);
    if (QWidget* cc = filho(this, kBanrisul.credito)) {
        // Groups the PIX controls in one frameless panel so that the view routine can enable or
        // disable them together.
        auto* pix = new ui::Panel(cc, "pnlBanrisulPix");
        pix->setBevelOuter(ui::BevelStyle::None);
        pix->setGeometry(0, 126, 880, 130);
        for (const char* n :
             {"ckb_Banrisul_tipo_chave_pix", "lblChavePixBanrisul", "edt_Banrisul_chave_pix"})
            if (QWidget* w = filho(cc, n)) {
                // Positions are relative to the parent, so the panel's own offset is taken off to
                // keep each control where it was: y 130 on the page becomes 4 in the panel. It has
                // to be computed before setParent, which moves the widget to the origin.
                const QPoint pos = w->pos() - QPoint(0, 126);
                w->setParent(pix);
                w->move(pos);
                // Qt hides a widget when its parent changes, so it must be shown again.
                w->show();
            }
        grupo(pix, "ckb_Banrisul_tipo_conta_pix", "Tipo Conta", "TIPO_CONTA",
              {"Conta Corrente", u8("Conta Poupança")}, {"1", "2"}, {8, 78, 300, 44}, 2);
    }

    // Safra
    conta("tabSafraContaCorrente", "edtSafra", "btnSafraBancoFornecedor");
    boleto(kSafra);
    // Wraps the existing clearing-house group in a panel of the same place and size. The view
    // routine hides this panel for a "CHQ" payment, where no clearing house is chosen.
    if (auto* rg = findChild<ui::DBRadioGroup*>("rgpSafraCamaraCompensacao")) {
        QWidget* aba = rg->parentWidget();
        auto* pnl = new ui::Panel(aba, "pnlSafraCamaraCompensacao");
        pnl->setBevelOuter(ui::BevelStyle::None);
        // The panel takes the group's geometry before the group moves inside it; afterwards the
        // group's position would be relative to the panel.
        pnl->setGeometry(rg->geometry());
        rg->setParent(pnl);
        rg->move(0, 0);
        rg->show();
    }
    // The credit page and the slip page each get their own document and occurrence groups. Both
    // pairs are bound to the same two columns, so only the "TT" suffix on the slip page tells them
    // apart when searching by name.
    if (QWidget* cc = filho(this, kSafra.credito)) {
        grupo(cc, "rgSafraTipoDocumento", "Tipo de Documento", "TIPO_DOCUMENTO",
              kTiposDocumentoSafra, kValoresDocumentoSafra, {8, 130, 420, 70}, 3);
        grupo(cc, "rgSafraCodigoOcorrencia", "Código de Ocorrência", "INDICATIVO_FORMA_PAGAMENTO",
              kOcorrenciasSafra, kValoresOcorrenciaSafra, {440, 130, 300, 70}, 3);
    }
    if (QWidget* tt = filho(this, kSafra.boleto)) {
        grupo(tt, "rgSafraTipoDocumentoTT", "Tipo de Documento", "TIPO_DOCUMENTO",
              kTiposDocumentoSafra, kValoresDocumentoSafra, {8, 166, 420, 70}, 3);
        grupo(tt, "rgSafraCodigoOcorrenciaTT", "Código de Ocorrência", "INDICATIVO_FORMA_PAGAMENTO",
              kOcorrenciasSafra, kValoresOcorrenciaSafra, {440, 166, 300, 70}, 3);
    }

    // Sofisa
    camaraAoLado(tabSofisa, "cmbSofisaModalidade", kSofisa.camara, {"DOC", "TED"}, {"700", "018"});
    conta("tabSofisaContaCorrente", "edtSofisa", "btnSofisaBancoFornecedor");
    boleto(kSofisa);
    leiauteContas(filho(this, kSofisa.contas), kSofisa.leiauteContas);
    controlesTributo(filho(this, kSofisa.tributo), kSofisa);
    renomeia(this, "rgTipoChavetabSofisaPIX", "ckb_Sofisa_tipo_chave_pix");
    renomeia(this, "edtChavePixtabSofisaPIX", "edt_Sofisa_chave_pix");
    renomeia(this, "edtQrCodetabSofisaPIX", "edt_sofisa_pix_qrcode");
    // The payment type is kept in FINALIDADE_DOC, the column that the other modalities fill with a
    // DOC purpose. Item 0, stored as "01", is what the view routine preselects.
    if (QWidget* pix = filho(this, kSofisa.pix))
        grupo(pix, "ckb_sofisa_tipo_do_pagamento", "Tipo do Pagamento", "FINALIDADE_DOC",
              {u8("Crédito em Conta"), "Pagamento de Fornecedores", "Outros"}, {"01", "05", "99"},
              {320, 6, 420, 64}, 2);

    // Sicoob
    camaraAoLado(TbSSicoob, "DBLkC_ModalidadeSicoob", kSicoob.camara, {"DOC", "TED"},
                 {"700", "018"});
    // The conta helper is not used here, since the bank edit is the one payee control of this page
    // that the shared routines look up by name.
    renomeia(this, "edtBancoFornecedorTbSCreditoCCSicoob", "DBEdit156");
    boleto(kSicoob);
    leiauteContas(filho(this, kSicoob.contas), kSicoob.leiauteContas);
    controlesTributo(filho(this, kSicoob.tributo), kSicoob);
}

// ---------------------------------------------------------------- the dispatch's part

bool TF_Titulo_Pagar_Detalhe_Modalidade::MostraTabModalidadeLista() {
    // MainTable wins when it is set; otherwise the data module's query is used. False tells the
    // caller that nothing was shown, either because there is no open query or because the bank is
    // not one of these four.
    db::Query* q = MainTable ? MainTable : m_dados.Titulo_Modalidade;
    if (!q || !q->active()) return false;
    const double banco = q->fieldByName("CODIGO_BANCO_MODALIDADE").asFloat();
    if (banco == 41) {
        // The view runs before the adjuster, and the order matters on a new row. For modality 10
        // the view leaves the clearing-house group enabled, and the adjuster then sets "018" and
        // locks it.
        MostraTabModalidadeBanrisul();
        AjustaCamposModalidadeBanrisul();
    } else if (banco == 422) {
        MostraTabModalidadeSafra();
        AjustaCamposModalidadeSafra();
    } else if (banco == 637) {
        MostraTabModalidadeSofisa();
        AjustaCamposModalidadeSofisa();
    } else if (banco == 756) {
        MostraTabModalidadeSicoob();
        AjustaCamposModalidadeSicoob();
    } else {
        return false;
    }
    return true;
}

namespace {

// Shared steps of the view routines, on the editor's controls by name.
struct Vista {
    TF_Titulo_Pagar_Detalhe_Modalidade& e;
    const ControlesBanco& c;

    // Null names are accepted, which is how banks without a given page pass through the common
    // loops.
    void mostra(const char* nome, bool v) {
        if (nome) e.AplicaPassos({{nome, v ? P::Mostra : P::Esconde}});
    }
    void habilita(const char* nome, bool v) {
        if (QWidget* w = e.controle(nome)) w->setEnabled(v);
    }
    void editavel(const char* nome, bool v) { DefineEditavelControle(e.controle(nome), v ? 1 : 0); }
    // Hides the page control and every sub-tab, shows the payee panel.
    void inicio() {
        // Every view routine starts from this state, because controls keep what the previous
        // modality left. A code that matches no group therefore ends with the page control hidden,
        // and the tax branches must hide the payee panel again themselves.
        if (QWidget* pc = e.controle(c.paginas)) pc->hide();
        for (const char* t : {c.credito, c.boleto, c.contas, c.tributo, c.pix}) mostra(t, false);
        mostra(c.favorecido, true);
    }
    // The sub-tab becomes visible and active (and its page control visible).
    void aba(const char* nome) {
        // Visibility comes before activation, since a hidden page cannot usefully be made active.
        // As inicio has hidden the other sub-tabs, the chosen one ends up alone. A missing page
        // leaves everything hidden.
        auto* pg = qobject_cast<ui::TabSheet*>(e.controle(nome));
        if (!pg) return;
        pg->pageControl()->show();
        pg->setTabVisible(true);
        pg->pageControl()->setActivePage(pg);
    }
    void legenda(const char* nome, const char* texto) {
        if (auto* ctl = ui::asControl(e.controle(nome))) ctl->setCaption(u8(texto));
    }
    void radio(const char* nome, int item) {
        if (auto* g = qobject_cast<ui::RadioGroup*>(e.controle(nome))) g->setItemIndex(item);
    }
    // Gives -1 for a missing group, the usual value for no selection as well, so callers can't
    // tell the two apart. In the layout test, where only 0 means "B", -1 counts as "L".
    int indice(const char* nome) {
        auto* g = qobject_cast<ui::RadioGroup*>(e.controle(nome));
        return g ? g->itemIndex() : -1;
    }
    QString texto(const char* nome) {
        auto* l = qobject_cast<QLineEdit*>(e.controle(nome));
        return l ? l->text() : QString();
    }
    // Empties what is on screen, either an edit or a label, and ignores other kinds of control.
    // Columns are cleared separately through the query.
    void vazio(const char* nome) {
        if (auto* l = qobject_cast<QLineEdit*>(e.controle(nome)))
            l->clear();
        else if (auto* r = qobject_cast<ui::Label*>(e.controle(nome)))
            r->setCaption({});
    }
};

}  // namespace

// ---- view routines

void TF_Titulo_Pagar_Detalhe_Modalidade::MostraTabModalidadeBanrisul() {
    db::Query& q = linha();
    Vista v{*this, kBanrisul};
    // Reads the column afresh at each call, so a test made after a handler has run sees the row's
    // current modality rather than a saved copy.
    const auto cod = [&] { return q.fieldByName("MODALIDADE_PAGAMENTO").asString(); };
    const auto em = [&](const char* lista) { return ModalidadeNoGrupo(lista, cod()); };
    const bool editavel = q.isEditing();
    v.inicio();
    // On a new row the clearing house and key type of an earlier modality must not linger. This
    // comes first so that the branches below can write their fixed codes afterwards.
    if (inserindo()) {
        q.fieldByName("CODIGO_COMPENSACAO").clear();
        q.fieldByName("TIPO_CHAVE").clear();
    }
    if (em("01, 03, 05, 10, 41, 43, 45")) {
        v.aba(kBanrisul.credito);
        v.habilita(kBanrisul.camara, true);
        // The branch first sets the plain-credit state, with PIX off and the account editable, and
        // only then opens PIX for "45". Without this reset, going from 45 to 01 would leave the
        // PIX controls enabled.
        for (const char* n :
             {"pnlBanrisulPix", "ckb_Banrisul_tipo_chave_pix", "ckb_Banrisul_tipo_conta_pix"})
            v.habilita(n, false);
        v.editavel("edt_Banrisul_chave_pix", false);
        for (const char* n :
             {"edtBanrisulAgenciaFornecedor", "edtBanrisulBancoFornecedor",
              "edtBanrisulDigitoAgenciaFornecedor", "edtBanrisulContaCorrenteFornecedor",
              "edtBanrisulDigitoContaCorrenteFornecedor"})
            v.editavel(n, true);
        v.habilita("btnBanrisulBancoFornecedor", true);
        // Refreshes what depends on the payee bank by calling the handler directly, and only for a
        // positive bank code.
        if (q.fieldByName("CODIGO_BANCO_FORNECEDOR").asFloat() > 0)
            SaidaBancoFornecedor(controle(kBanrisul.bancoCredito));
        // Within this group only 01 and 10 leave the choice open; the others have their code fixed
        // just below.
        v.habilita(kBanrisul.camara, !em("03, 05, 41, 43, 45"));
        if (em("01, 03, 05, 41, 43")) {
            // Writes happen only while the row is being edited, so merely browsing doesn't change
            // data. Codes 03 and 05 give "700", 41 and 43 give "018", and 01 keeps whatever is
            // there.
            if (editavel && em("03, 05")) q.fieldByName("CODIGO_COMPENSACAO").setAsString("700");
            if (editavel && em("41, 43")) q.fieldByName("CODIGO_COMPENSACAO").setAsString("018");
        } else if (cod() == "45") {
            for (const char* n :
                 {"pnlBanrisulPix", "ckb_Banrisul_tipo_chave_pix", "ckb_Banrisul_tipo_conta_pix"})
                v.habilita(n, true);
            v.editavel("edt_Banrisul_chave_pix", true);
            v.habilita(kBanrisul.camara, false);
            if (editavel) q.fieldByName("CODIGO_COMPENSACAO").setAsString("009");
        }
        // Called last, once the PIX controls have their final enabled state, so that its effect is
        // not overwritten by the lines above.
        ckb_Banrisul_tipo_chave_pixClick(controle("ckb_Banrisul_tipo_chave_pix"));
    } else if (em("20, 30, 31")) {
        v.aba(kBanrisul.boleto);
        MontaGridCamposBoleto();
        // A bank field holding only spaces counts as empty and does not trigger the handler.
        if (!v.texto(kBanrisul.bancoBoleto).trimmed().isEmpty())
            SaidaBancoFornecedor(controle(kBanrisul.bancoBoleto));
    } else if (cod() == "11") {
        v.aba(kBanrisul.contas);
        AlternaEntradaCodBarra(v.indice(kBanrisul.leiauteContas) != 0 ? "L" : "B");
    } else if (em("16, 17, 18")) {
        v.aba(kBanrisul.tributo);
        // All six are hidden first and shown again for "16" alone, so moving from 16 to 17 doesn't
        // leave the reference and payment-code fields on the page.
        for (const char* n : kBanrisul.tributos) v.mostra(n, false);
        v.mostra(kBanrisul.favorecido, false);
        // Codes 16 and 18 ask for a full day, while 17 asks for month and year only.
        const bool dia = em("16, 18");
        v.legenda(kBanrisul.lblExercicio, dia ? "Exercício (DDMMAAAA)" : "Exercício (MMAAAA)");
        if (cod() == "16")
            for (const char* n : kBanrisul.tributos) v.mostra(n, true);
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::MostraTabModalidadeSafra() {
    db::Query& q = linha();
    Vista v{*this, kSafra};
    const auto cod = [&] { return q.fieldByName("MODALIDADE_PAGAMENTO").asString(); };
    const auto em = [&](const char* lista) { return ModalidadeNoGrupo(lista, cod()); };
    v.inicio();
    if (inserindo()) {
        q.fieldByName("CODIGO_COMPENSACAO").clear();
        q.fieldByName("TIPO_CHAVE").clear();
    }
    if (em("CC, DOC, TED, CHQ")) {
        v.aba(kSafra.credito);
        const bool cheque = cod() == "CHQ";
        v.mostra("pnlSafraCamaraCompensacao", !cheque);
        if (!cheque) {
            v.legenda(kSafra.credito, "DOC / TED / Crédito em Conta");
            // The modality itself decides the item: DOC is 0, TED is 1, and what remains here, CC,
            // is 2. The group is then disabled because it only mirrors that decision.
            v.radio(kSafra.camara, cod() == "DOC" ? 0 : cod() == "TED" ? 1 : 2);
            v.habilita(kSafra.camara, false);
        } else {
            v.legenda(kSafra.credito, "Cheque Administrativo");
        }
        for (const char* n : {"edtSafraAgenciaFornecedor", "edtSafraBancoFornecedor",
                              "edtSafraDigitoAgenciaFornecedor", "edtSafraContaCorrenteFornecedor",
                              "edtSafraDigitoContaCorrenteFornecedor"})
            v.editavel(n, true);
        v.habilita("btnSafraBancoFornecedor", true);
        if (q.fieldByName("CODIGO_BANCO_FORNECEDOR").asFloat() > 0)
            SaidaBancoFornecedor(controle(kSafra.bancoCredito));
        // Selects "Outros" and "Inclusão" each time this branch runs, whatever was selected
        // before.
        v.radio("rgSafraTipoDocumento", 5);
        v.radio("rgSafraCodigoOcorrencia", 0);
    } else if (em("CAB, COB")) {
        v.aba(kSafra.boleto);
        v.legenda(kSafra.boleto, "Liquidação de cobrança");
        MontaGridCamposBoleto();
        if (!v.texto(kSafra.bancoBoleto).trimmed().isEmpty())
            SaidaBancoFornecedor(controle(kSafra.bancoBoleto));
        // On the slip page a default is given only when nothing is selected yet, so an existing
        // choice is kept.
        if (v.indice("rgSafraTipoDocumentoTT") < 0) v.radio("rgSafraTipoDocumentoTT", 5);
        if (v.indice("rgSafraCodigoOcorrenciaTT") < 0) v.radio("rgSafraCodigoOcorrenciaTT", 0);
    }
}

namespace {

// The view routine of Sofisa and Sicoob, which differ in their lists and Sofisa's PIX.
struct ListasVista {
    // In each set the credit, slip and tax codes don't overlap, and camaraFixa must be a subset of
    // credito because it is tested only inside the credit branch.
    const char* credito;
    const char* camaraFixa;  // credit codes with a fixed clearing-house code
    const char* tributo;
};

}  // namespace

void TF_Titulo_Pagar_Detalhe_Modalidade::MostraTabModalidadeSofisa() {
    db::Query& q = linha();
    // One routine serves two banks and tells them apart by the row itself: 637 takes the first set
    // of names and lists, and any other value takes the second. This is why the routine for bank
    // 756 can simply call it.
    const bool sofisa = q.fieldByName("CODIGO_BANCO_MODALIDADE").asFloat() == 637;
    const ControlesBanco& c = sofisa ? kSofisa : kSicoob;
    const ListasVista l = sofisa
                              ? ListasVista{"01, 03, 04, 05, 41, 43, 44, 50, 70", "03, 41, 43, 44",
                                            "16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27"}
                              : ListasVista{"01, 03, 05, 41, 43", "03, 41, 43", "16, 17, 18"};
    Vista v{*this, c};
    const auto cod = [&] { return q.fieldByName("MODALIDADE_PAGAMENTO").asString(); };
    const auto em = [&](const char* lista) { return ModalidadeNoGrupo(lista, cod()); };
    v.inicio();
    if (em(l.credito)) {
        v.aba(c.credito);
        if (q.fieldByName("CODIGO_BANCO_FORNECEDOR").asFloat() > 0)
            SaidaBancoFornecedor(controle(c.bancoCredito));
        const bool fixa = em(l.camaraFixa);
        v.habilita(c.camara, !fixa);
        db::Field& camara = q.fieldByName("CODIGO_COMPENSACAO");
        // An open clearing house is emptied while the row is in edit, so the user has to choose
        // again. A fixed one is written instead: 03 gives "700", and 41, 43 or 44 give "018", with
        // the group locked.
        if (!fixa) {
            if (q.isEditing()) camara.clear();
        } else if (editando())
            camara.setAsString(cod() == "03" ? "700" : "018");
    } else if (em("30, 31")) {
        v.aba(c.boleto);
        MontaGridCamposBoleto();
        if (!v.texto(c.bancoBoleto).trimmed().isEmpty())
            SaidaBancoFornecedor(controle(c.bancoBoleto));
    } else if (cod() == "11") {
        v.aba(c.contas);
        AlternaEntradaCodBarra(v.indice(c.leiauteContas) != 0 ? "L" : "B");
    } else if (em(l.tributo)) {
        // The tax list of bank 637 runs from 16 to 27. Codes 19 to 27 behave like 17:
        // month-and-year exercise and none of the fields kept for 16.
        v.aba(c.tributo);
        for (const char* n : c.tributos) v.mostra(n, false);
        v.mostra(c.favorecido, false);
        const bool dia = em("16, 18");
        v.legenda(c.lblExercicio, dia ? "Exercício (DDMMAAAA)" : "Exercício (MMAAAA)");
        if (cod() == "16")
            for (const char* n : c.tributos) v.mostra(n, true);
    } else if (sofisa && em("45, 47")) {
        v.aba(c.pix);
        v.habilita("ckb_Sofisa_tipo_chave_pix", cod() == "45");
        v.habilita("edt_Sofisa_chave_pix", cod() == "45");
        v.habilita("edt_sofisa_pix_qrcode", cod() == "47");
        v.radio("ckb_sofisa_tipo_do_pagamento", 0);
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::MostraTabModalidadeSicoob() {
    MostraTabModalidadeSofisa();
}

// ---- column adjusters (new rows only)

namespace {

// The differences of the adjusters of Banrisul, Sofisa and Sicoob.
struct Ajuste {
    // The lists are matched with ModalidadeNoGrupo, so they use the same comma-and-space form. The
    // credit group is tested first, then slip, tax and PIX.
    const ControlesBanco& c;
    const char* credito;
    const char* anterior;  // the previous modality's credit group
    bool padraoSoVazio;    // FINALIDADE_TED, FINALIDADE_DOC, COMP_TIPO_SERVICO only when empty
    // Holds exactly one code and not a list: the adjuster compares it with == to decide between
    // "700" and "018", so a second code added here would get "018".
    const char* setecentos;
    const char* zeroDezoito;
    const char* boleto;
    const char* tributo;
    // Here PIX is a special case inside the credit branch, while pixSofisa switches on a separate
    // branch that comes after the tax one.
    bool pixBanrisul;
    bool pixSofisa;
};

}  // namespace

void TF_Titulo_Pagar_Detalhe_Modalidade::AjustaCamposModalidadeBanrisul() {
    // An existing row keeps its stored values; the defaults and clearings below are for rows being
    // inserted.
    if (!inserindo()) return;
    db::Query& q = linha();
    const double banco = q.fieldByName("CODIGO_BANCO_MODALIDADE").asFloat();
    // Three banks share this adjuster and the row's bank code selects the settings, with the last
    // set serving bank 756. Modality 11 is in none of the lists, so such a row receives only the
    // common defaults.
    const Ajuste a = banco == 41    ? Ajuste{kBanrisul,
                                          "01, 03, 10, 41, 43, 45",
                                          "01, 10, 03, 41, 43, 45",
                                          true,
                                          "03",
                                          "41, 43, 10",
                                          "20, 30, 31",
                                          "16, 17, 18",
                                          true,
                                          false}
                     : banco == 637 ? Ajuste{kSofisa,
                                             "01, 03, 04, 05, 41, 43, 44, 50, 70",
                                             "01, 03, 05, 41, 43, 44",
                                             false,
                                             "03",
                                             "41, 43, 44",
                                             "30, 31",
                                             "16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27",
                                             false,
                                             true}
                                    : Ajuste{kSicoob,
                                             "01, 03, 05, 41, 43",
                                             "01, 03, 05, 41, 43",
                                             false,
                                             "03",
                                             "41, 43",
                                             "30, 31",
                                             "16, 17, 18",
                                             false,
                                             false};
    Vista v{*this, a.c};
    const std::string cod = q.fieldByName("MODALIDADE_PAGAMENTO").asString();
    const auto em = [&](const char* lista) { return ModalidadeNoGrupo(lista, cod); };
    const auto limpa = [&](const std::vector<const char*>& colunas) {
        for (const char* c : colunas) q.fieldByName(c).clear();
    };
    // Spaces alone count as empty, so a padded blank column still gets its default.
    const auto vazio = [&](const char* c) {
        return QString::fromStdString(q.fieldByName(c).asString()).trimmed().isEmpty();
    };
    // With padraoSoVazio set, as for bank 41, a value already present survives; for the other two
    // it is overwritten. A FINALIDADE_TED of "10" stays "10" in the first case and becomes "5" in
    // the second.
    const auto padrao = [&](const char* c, const char* valor) {
        if (!a.padraoSoVazio || vazio(c)) q.fieldByName(c).setAsString(valor);
    };

    q.fieldByName("TIPO_PESSOA_FAVORECIDO").setAsString("F");
    // This default lasts only where the column isn't cleared afterwards. kListaA and kListaB both
    // contain it, so credits and slips end with it empty, while taxes keep "2".
    q.fieldByName("TIPO_CONTRIBUINTE").setAsString("2");
    {
        db::Field& f = q.fieldByName("CODIGO_BANCO_FORNECEDOR");
        // A bank code of zero stands for no bank and is turned into null, so the column doesn't
        // hold a meaningless 0.
        if (!f.isNull() && f.asFloat() == 0) f.clear();
    }
    if (em(a.credito)) {
        v.habilita(a.c.camara, true);
        limpa(kListaA);
        v.vazio(a.c.codBarraBoleto);
        // Bar-code leftovers are removed only when the row comes from another kind of payment: 30
        // to 01 clears them, 03 to 01 does not. The first pass, with no previous modality, leaves
        // them alone. V_ModalidadePagamento must be updated after this test, or the old code would
        // be lost.
        if (!V_ModalidadePagamento.empty() &&
            !ModalidadeNoGrupo(a.anterior, V_ModalidadePagamento)) {
            q.fieldByName("ID_TIPO_CODBAR").clear();
            v.vazio(a.c.lblBancoBoleto);
            v.vazio(a.c.lblTipoCodBarra);
        }
        padrao("FINALIDADE_TED", "5");
        padrao("FINALIDADE_DOC", "20");
        padrao("COMP_TIPO_SERVICO", "01");
        // kListaA has just emptied this column, so a credit row ends with "01". The clearing has
        // to stay ahead of this step.
        if (vazio("INDICATIVO_FORMA_PAGAMENTO"))
            q.fieldByName("INDICATIVO_FORMA_PAGAMENTO").setAsString("01");
        // Fixed codes lock the group and are written at once. The remaining credits, such as 01,
        // get an empty column and leave the choice to the user.
        if (em(a.setecentos) || em(a.zeroDezoito)) {
            v.habilita(a.c.camara, false);
            q.fieldByName("CODIGO_COMPENSACAO").setAsString(cod == a.setecentos ? "700" : "018");
        } else {
            q.fieldByName("CODIGO_COMPENSACAO").clear();
        }
        V_ModalidadePagamento = cod;
        if (a.pixBanrisul && cod == "45") {
            // Modality 45 is in neither fixed list, so the step above has just cleared this
            // column. That is why "009" is written here and not earlier.
            q.fieldByName("CODIGO_COMPENSACAO").setAsString("009");
            // A key type with index 0 to 3, or none selected (-1), drops the account together with
            // the old key. From index 4 up, the account columns are kept.
            if (v.indice("ckb_Banrisul_tipo_chave_pix") < 4) {
                limpa(kContaFavorecido);
                limpa({"TIPO_CHAVE", "CHAVE_PIX"});
            }
            limpa({"PIX_QRCODE", "DATA_VENCIMENTO_BOLETO", "DATA_PAGAMENTO_BOLETO"});
            limpa(kLinhaDigitavel);
            // Runs after the clearing, so nothing it writes to these columns is wiped. The click
            // handler follows it and so works on the row's final key data.
            chavePixFornecedor();
            ckb_Banrisul_tipo_chave_pixClick(controle("ckb_Banrisul_tipo_chave_pix"));
        }
    } else if (em(a.boleto)) {
        limpa(kListaB);
        // FINALIDADE_DOC is not in kListaB, so without this line a purpose left by a credit, such
        // as "20", would remain on the slip.
        q.fieldByName("FINALIDADE_DOC").setAsString("3");
        V_ModalidadePagamento = cod;
    } else if (em(a.tributo)) {
        limpa(kListaC);
        v.vazio(a.c.codBarraBoleto);
        v.vazio(a.c.lblBancoBoleto);
        v.vazio(a.c.lblTipoCodBarra);
        // kListaC leaves these columns alone because code 16 needs them. For the other taxes they
        // are cleared here, in step with the view, which hides the matching fields.
        if (cod != "16")
            limpa({"NUMERO_REFERENCIA_TRIBUTO", "CODIGO_PARAMETRO_PAG_INSS",
                   "ID_PARAMETRO_PAGAMENTO_INSS", "DESCRICAO_PARAMETRO_PAG_INSS"});
        q.fieldByName("FINALIDADE_DOC").setAsString("3");
        V_ModalidadePagamento = cod;
    } else if (a.pixSofisa && em("45, 47")) {
        // The payee is identified by key or QR code, so account, slip dates and typed line are all
        // emptied, and the key data starts blank as well.
        limpa(kContaFavorecido);
        limpa({"TIPO_CHAVE", "CHAVE_PIX", "PIX_QRCODE", "DATA_VENCIMENTO_BOLETO",
               "DATA_PAGAMENTO_BOLETO"});
        limpa(kLinhaDigitavel);
    }
}

// The shared adjuster reads the bank code from the row, so plain forwarding is enough to get the
// right settings. The same holds for the next method.
void TF_Titulo_Pagar_Detalhe_Modalidade::AjustaCamposModalidadeSofisa() {
    AjustaCamposModalidadeBanrisul();
}
void TF_Titulo_Pagar_Detalhe_Modalidade::AjustaCamposModalidadeSicoob() {
    AjustaCamposModalidadeBanrisul();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::AjustaCamposModalidadeSafra() {
    if (!inserindo()) return;
    db::Query& q = linha();
    Vista v{*this, kSafra};
    const std::string cod = q.fieldByName("MODALIDADE_PAGAMENTO").asString();
    const auto limpa = [&](const std::vector<const char*>& colunas) {
        for (const char* c : colunas) q.fieldByName(c).clear();
    };
    q.fieldByName("TIPO_PESSOA_FAVORECIDO").setAsString("F");
    q.fieldByName("TIPO_CONTRIBUINTE").setAsString("2");
    {
        db::Field& f = q.fieldByName("CODIGO_BANCO_FORNECEDOR");
        if (!f.isNull() && f.asFloat() == 0) f.clear();
    }
    // Written before the lists are cleared. Both lists name this column, so the branches below
    // pass them through sem to keep the "01".
    q.fieldByName("INDICATIVO_FORMA_PAGAMENTO").setAsString("01");
    q.fieldByName("TIPO_DOCUMENTO").setAsString("OUT");
    if (ModalidadeNoGrupo("CC, DOC, TED, CHQ", cod)) {
        limpa(sem(kListaA, "INDICATIVO_FORMA_PAGAMENTO"));
        // Unlike the shared adjuster, which writes a DOC purpose for credits and slips, this bank
        // leaves the column empty in both of its branches.
        q.fieldByName("FINALIDADE_DOC").clear();
        v.vazio(kSafra.codBarraBoleto);
        V_ModalidadePagamento = cod;
    } else if (ModalidadeNoGrupo("CAB, COB", cod)) {
        limpa(sem(kListaB, "INDICATIVO_FORMA_PAGAMENTO"));
        // The bar-code type and both captions describe a slip read earlier, so they go together
        // with the bar code and typed line that kListaB clears.
        limpa({"FINALIDADE_DOC", "ID_TIPO_CODBAR"});
        v.vazio(kSafra.lblBancoBoleto);
        v.vazio(kSafra.lblTipoCodBarra);
        V_ModalidadePagamento = cod;
    }
}

}  // namespace zempo
