// The controls of the payment-type pages of the banks with fixed sub-tabs, added to the tabs the
// editor lays out: tax panels with their exercise labels, service-type radio groups with their
// items and values, the account-type, clearing-house and FGTS panels, the PIX key and QR-code
// memos, the Bradesco Pagfor DDA panel and the Citibank branch. The payee account edits of the
// credit pages take the names the payment-type rules use.
#include <QStringList>
#include <memory>

#include "forms/base/ConstrucaoTela.h"
#include "payment_instructions/CampoExercicio.h"
#include "payment_instructions/ModalidadeSubAbas.h"
#include "payment_instructions/TituloPagarDetalheModalidade.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/pages.h"
#include "platform/ui/widgets.h"

namespace zempo::subabas_leiaute {

// Decodes the literal as UTF-8, so this source must stay saved in that encoding or captions such
// as "Exercício" come out garbled. A null pointer gives a null string.
QString tx(const char* s) {
    return QString::fromUtf8(s);
}

// The label is placed 3 pixels below the y it is given, so a caller passes the same y for a label
// and the 22-pixel edit beside it and the text lines up. contaCredito takes the 3 off again when
// it reads a label's position.
ui::Label* etiqueta(QWidget* pai, const QString& nome, const char* texto, int x, int y) {
    auto* l = new ui::Label(pai, nome, tx(texto));
    l->move(x, y + 3);
    return l;
}

// The rectangle is relative to the parent, and controls put inside the panel then count from the
// panel's own corner.
ui::Panel* quadro(QWidget* pai, const QString& nome, const QRect& r) {
    auto* p = new ui::Panel(pai, nome);
    p->setBevelOuter(ui::BevelStyle::None);
    p->setGeometry(r);
    return p;
}

template <class C>
C* liga(C* c, const char* coluna, const QRect& r) {
    c->setDataField(coluna);
    c->setGeometry(r);
    // Handing the control back lets a caller create, bind and place it in one expression and still
    // keep the typed pointer.
    return c;
}

// Each item pairs the caption shown with the value stored in the column, so {"Tributos", "22"}
// shows the first and writes the second.
ui::DBRadioGroup* radios(QWidget* pai, const QString& nome, const char* legenda, const char* coluna,
                         const std::vector<std::pair<const char*, const char*>>& itens, int colunas,
                         const QRect& r) {
    auto* g = new ui::DBRadioGroup(pai, nome, tx(legenda));
    QStringList legendas, valores;
    // One loop fills both lists, which keeps caption and value at the same index. An entry added
    // to only one of them would shift the values of those after it.
    for (const auto& [l, v] : itens) {
        legendas << tx(l);
        valores << tx(v);
    }
    g->setItems(legendas);
    g->setValues(valores);
    g->setColumns(colunas);
    // Binding comes last, so the group already has its captions and values when it gets its
    // column.
    return liga(g, coluna, r);
}

// A panel holding the label and edit of one column (tax data, FGTS, clearing house ...).
ui::Panel* painelCampo(QWidget* pai, const char* nome, const char* rotulo, const char* texto,
                       const char* coluna, bool numero, const QRect& r) {
    // The control names derive from the panel's: the first three letters are cut and replaced, so
    // pnlParcelaTributoBB holds lblParcelaTributoBB and dbeParcelaTributoBB. The name must
    // therefore start with a three-letter prefix, and renaming a panel renames its edit too.
    auto* p = quadro(pai, tx(nome), r);
    etiqueta(p, rotulo ? tx(rotulo) : "lbl" + tx(nome).mid(3), texto, 4, 2);
    const QString edit = "dbe" + tx(nome).mid(3);
    // The edit starts after a 150-pixel label column and stops 6 pixels short of the panel's right
    // edge: a 420-pixel panel gets an edit 264 wide.
    const QRect re{150, 2, r.width() - 156, 22};
    if (numero)
        liga(new ui::DBNumberEdit(p, edit), coluna, re);
    else
        liga(new ui::DBEdit(p, edit), coluna, re);
    return p;
}

// The exercise panel: its label sizes the edit by the format it names.
ui::Panel* painelExercicio(QWidget* pai, const char* nome, const char* rotulo, const QRect& r) {
    // Only the edit's name is derived from the panel's here. The label's is passed in because it
    // does not follow the prefix swap: pnlDataExercicioBB goes with dbeDataExercicioBB but
    // lblExercicioBB.
    auto* p = quadro(pai, tx(nome), r);
    auto* l = new RotuloExercicio(p, tx(rotulo), tx("Exercício"));
    l->move(4, 5);
    auto* ed = new EditExercicio(p, "dbe" + tx(nome).mid(3));
    liga(ed, "EXERCICIO", {150, 2, r.width() - 156, 22});
    // The link is made last because it needs the edit to exist, and by now the edit has its
    // starting geometry too.
    l->setEdit(ed);
    return p;
}

// ---------------------------------------------------------------- radio items

using Itens = std::vector<std::pair<const char*, const char*>>;

// Built on the first call and kept for the life of the program, so the returned reference stays
// valid. The credit page and the PIX page of Itaú share it, and a change here shows on both.
const Itens& itensServicoItau() {
    static const Itens t = {{"Dividendos", "10"},
                            {"Debêntures ", "15"},
                            {"Fornecedores", "20"},
                            {"Tributos", "22"},
                            {"Salários", "30"},
                            {"Fundos De Investimentos", "40"},
                            {"Sinistros De Seguros", "50"},
                            {"Despesas Viajante Em Trânsito", "60"},
                            {"Representantes Autorizados", "80"},
                            {"Benefícios", "90"},
                            {"Diversos", "98"}};
    return t;
}

// The values can't be worked out from an entry's position: after "Outros" with 13 comes "Pagamento
// de bolsa auxílio" with 16. The CNAB 240 credit page and the PIX page of Bradesco share the list.
const Itens& itensServicoBradesco() {
    static const Itens t = {{" Crédito em Conta", "01"},
                            {"Pagamento de Aluguel/Condomínio", "02"},
                            {"Pagamento de Duplicata/Títulos", "03"},
                            {"Pagamento de Dividendos", "04"},
                            {"Pagamento de Mensalidade Escolar", "05"},
                            {"Pagamento de Salários", "06"},
                            {"Pagamento a Fornecedores", "07"},
                            {"Operações de Câmbios/Fundos/Bolsa de Valores", "08"},
                            {"Repasse de Arrecadação/Pagamento de Tributos", "09"},
                            {"Transferência Internacional em Real", "10"},
                            {"DOC para Poupança", "11"},
                            {"DOC para Depósito Judicial", "12"},
                            {"Outros", "13"},
                            {"Pagamento de bolsa auxílio", "16"},
                            {"Remuneração à cooperado", "17"},
                            {"Pagamento de honorários", "18"},
                            {"Pagamento de prebenda (Remuneração a padres e sacerdotes)", "19"}};
    return t;
}

// Shared by the TabDupBancaria pages of Itaú, Bradesco, Banco do Brasil and Banco Real, so an
// entry changed for one bank changes for all four.
const Itens& itensServicoBoleto() {
    static const Itens t = {
        {"Pagamento Fornecedores", "20"}, {"Pagamentos Diversos", "98"}, {"Tributos", "22"}};
    return t;
}

// The service type of a tax page.
const Itens& itensServicoTributo() {
    // Unibanco's tax page does not use this list; it passes its own single entry with the value 6.
    static const Itens t = {{"Pagamento de Tributos", "22"}, {"Pagamentos Diversos", "98"}};
    return t;
}

// ---------------------------------------------------------------- pages

// The payee account of a credit page, under the names the rules use (nullptr: name kept).
struct NomesConta {
    // The names are given by position in cria, so the order of the fields is part of the contract:
    // two swapped fields still compile but put the names on the wrong controls.
    const char* banco;
    const char* agencia;
    const char* digitoAgencia;
    const char* conta;
    const char* digitoConta;
    // This name decides whether contaCredito rearranges the row. The four label names are given
    // together or left null together, and when they are given the agency and account names are
    // needed as well.
    const char* lblAgencia;
    const char* lblDigitoAgencia;
    const char* lblConta;
    const char* lblDigitoConta;
};

// A null new name keeps the old one, and a control that is not found is skipped silently, so a
// misspelt old name shows up only later, when something looks for the new one.
void renomeia(QWidget* pg, const QString& antigo, const char* novo) {
    if (!novo) return;
    if (QWidget* w = pg->findChild<QWidget*>(antigo)) w->setObjectName(tx(novo));
}

void contaCredito(TF_Titulo_Pagar_Detalhe_Modalidade& e, const char* pagina, const NomesConta& n) {
    // The page must already exist, with its generic controls named by a prefix plus the page's
    // name: on TabCreditoCCBB, edtAgenciaTabCreditoCCBB becomes dbAgFornBB.
    QWidget* pg = e.controle(tx(pagina));
    const QString s = tx(pagina);
    renomeia(pg, "edtBancoFornecedor" + s, n.banco);
    renomeia(pg, "edtAgencia" + s, n.agencia);
    renomeia(pg, "edtDigitoAgencia" + s, n.digitoAgencia);
    renomeia(pg, "edtConta" + s, n.conta);
    renomeia(pg, "edtDigitoConta" + s, n.digitoConta);
    // Santander and Banco Real stop here: their edits are renamed where a name is given, but
    // nothing is moved and no digit labels are added.
    if (!n.lblAgencia) return;
    // One label per edit: agency, its digit, account, its digit.
    const auto poe = [&](const char* nome, const QRect& r) {
        // Looks the edits up by their new names, so it works only after the renames above.
        if (QWidget* w = e.controle(tx(nome))) w->setGeometry(r);
    };
    // The two existing labels are reused under new names, while the two digit labels are created
    // below. Both must be on the page, since they are used without a test.
    auto* la = static_cast<ui::Label*>(pg->findChild<QWidget*>("lblAgencia" + s));
    la->setObjectName(tx(n.lblAgencia));
    la->setCaption(tx("Agência"));
    auto* lc = static_cast<ui::Label*>(pg->findChild<QWidget*>("lblConta" + s));
    lc->setObjectName(tx(n.lblConta));
    lc->setCaption("Conta");
    lc->move(290, lc->y());
    // Takes off the 3 pixels a label sits below its row. With the label at 43 the row is 40: the
    // edits go to 40, and etiqueta puts the new labels back at 43.
    const int y = la->y() - 3;
    etiqueta(pg, tx(n.lblDigitoAgencia), "Dígito", 196, y);
    etiqueta(pg, tx(n.lblDigitoConta), "Dígito", 446, y);
    // Left to right the edits span 130 to 190, 240 to 270, 330 to 430 and 490 to 520, with the
    // labels at 196, 290 and 446 in the gaps. Widening one means moving all that follow it.
    poe(n.agencia, {130, y, 60, 22});
    poe(n.digitoAgencia, {240, y, 30, 22});
    poe(n.conta, {330, y, 100, 22});
    poe(n.digitoConta, {490, y, 30, 22});
}

// The panel names of a tax page (nullptr: the page has none of that kind).
struct NomesTributo {
    // Also filled by position in cria. A null panel name creates nothing and takes up no space on
    // the page, so the panels after it move up.
    const char* fgts;
    const char* exercicio;
    const char* lblExercicio;
    const char* parcela;
    const char* receita;
    const char* outras;
    const char* ie;
    const char* divida;
    const char* honorario;
    const char* codigoPagamento;
    const char* tipoServico;
    const char* referencia;     // a panel holding the reference number
    const char* lblReferencia;  // or its label and edit straight on the page
    const char* dbeReferencia;
    const char* tipoDocumento;
};

void paineisTributo(TF_Titulo_Pagar_Detalhe_Modalidade& e, const char* pagina,
                    const NomesTributo& n, const QString& sufixo, const Itens& servico) {
    // Panels are laid out in the order of the tests below, not in the order of the struct's
    // fields: FGTS is the first field but is placed next to last.
    QWidget* pg = e.controle(tx(pagina));
    const int w = 420;
    int y = 96, x = 4;
    // Hands out the next free rectangle and moves on, so it must be called only for a panel that
    // is really created. Normal panels start at 96, 124, 152, 180, 208 and 236; the sixth brings y
    // to 264, past 250, and the next goes to x 440, y 96. The second column never wraps, whatever
    // its height.
    const auto proximo = [&](int altura = 26) {
        QRect r{x, y, w, altura};
        y += altura + 2;
        if (y > 250 && x == 4) {
            x = 440;
            y = 96;
        }
        return r;
    };
    if (n.exercicio) painelExercicio(pg, n.exercicio, n.lblExercicio, proximo());
    if (n.parcela)
        painelCampo(pg, n.parcela, nullptr, "Nº Parcela / Notificação",
                    "NUMERO_PARCELA_NOTIFICACAO", false, proximo());
    if (n.receita)
        painelCampo(pg, n.receita, nullptr, "Receita Bruta Acumulada",
                    "VALOR_RECEITA_BRUTA_ACUMULADA", true, proximo());
    if (n.outras)
        painelCampo(pg, n.outras, nullptr, "Valor Outras Entidades", "VALOR_OUTRAS_ENTIDADES", true,
                    proximo());
    if (n.ie)
        painelCampo(pg, n.ie, nullptr, "Inscrição Estadual", "INSCRICAO_ESTADUAL", false,
                    proximo());
    if (n.divida)
        painelCampo(pg, n.divida, nullptr, "Dívida Ativa / Etiqueta", "CODIGO_DIVIDA_ATIVA", false,
                    proximo());
    if (n.honorario)
        painelCampo(pg, n.honorario, nullptr, "Valor Honorários", "VALOR_HONORARIO", true,
                    proximo());
    if (n.referencia)
        painelCampo(pg, n.referencia, nullptr, "Número de Referência", "NUMERO_REFERENCIA_TRIBUTO",
                    false, proximo());
    // This variant has no panel of its own, so label and edit must be shown or hidden one by one.
    // It still takes one slot, and the added 4 and 2 repeat the offsets inside painelCampo, which
    // keeps it in line with its neighbours.
    if (n.lblReferencia) {
        const QRect r = proximo();
        etiqueta(pg, tx(n.lblReferencia), "Número de Referência", r.x() + 4, r.y() + 2);
        liga(new ui::DBEdit(pg, tx(n.dbeReferencia)), "NUMERO_REFERENCIA_TRIBUTO",
             {r.x() + 150, r.y() + 2, w - 156, 22});
    }
    if (n.tipoDocumento)
        painelCampo(pg, n.tipoDocumento, nullptr, "Tipo de Documento", "TIPO_DOCUMENTO", false,
                    proximo());
    // The controls inside take their names from the suffix, not from the panel: Itaú's panel is
    // plain pnlCodigoPagamento, yet its edit is dbeCodigoPagamentoItau.
    if (n.codigoPagamento) {
        auto* p = quadro(pg, tx(n.codigoPagamento), proximo(44));
        etiqueta(p, "lblCodigoPagamento" + sufixo, "Código Pagamento INSS", 4, 2);
        auto* cod = liga(new ui::DBEdit(p, "dbeCodigoPagamento" + sufixo),
                         "CODIGO_PARAMETRO_PAG_INSS", {150, 2, 60, 22});
        // The converted name is a temporary that lives only until this call ends, so the pointer
        // must not be kept for later use.
        construcao::pesquisa(cod, ("psqCodigoPagamento" + sufixo).toUtf8().constData());
        auto* d = liga(new ui::DBText(p, "txtCodigoPagamento" + sufixo),
                       "DESCRICAO_PARAMETRO_PAG_INSS", {4, 26, w - 8, 18});
        // Keeps the description in its fixed box, 412 by 18 in a 420-pixel panel, however long the
        // text is.
        d->setAutoSize(false);
    }
    // Three columns share this panel, so it takes 54 pixels: the identifier on the first row, the
    // seal number and its digit side by side on the second.
    if (n.fgts) {
        auto* p = quadro(pg, tx(n.fgts), proximo(54));
        etiqueta(p, "lblIdFgts" + sufixo, "Identificador FGTS", 4, 2);
        liga(new ui::DBEdit(p, "dbeIdFgts" + sufixo), "ID_FGTS", {150, 2, 160, 22});
        etiqueta(p, "lblLacre" + sufixo, "Lacre Conectividade / Dígito", 4, 28);
        liga(new ui::DBEdit(p, "dbeLacre" + sufixo), "NUMERO_LACRE_CONECT_SOCIAL",
             {150, 28, 110, 22});
        liga(new ui::DBEdit(p, "dbeDigitoLacre" + sufixo), "DIGITO_LACRE_CONECT_SOCIAL",
             {264, 28, 30, 22});
    }
    if (n.tipoServico) {
        auto* p = quadro(pg, tx(n.tipoServico), proximo(48));
        // As many columns as entries puts all the choices on one row, which is what the 46-pixel
        // height allows for.
        radios(p, "rgTipoServicoTributo" + sufixo, "Tipo de Serviço", "FINALIDADE_DOC", servico,
               int(servico.size()), {0, 0, w, 46});
    }
}

// The PIX page of Itaú and Bradesco CNAB 240: key type, key and QR code, and the service type.
void paginaPix(TF_Titulo_Pagar_Detalhe_Modalidade& e, const char* pagina, const char* tipoChave,
               const char* chave, const char* qrCode, const char* servico, const Itens& itens) {
    QWidget* pg = e.controle(tx(pagina));
    const QString s = tx(pagina);
    // The key-type group is already on the page and is only renamed; the memos and the service
    // group below are new.
    renomeia(pg, "rgTipoChave" + s, tipoChave);
    // The generic one-line edits give way to the memos of the key and the QR code.
    for (const QString& nome :
         {"edtChavePix" + s, "edtQrCode" + s, "lblChavePix" + s, "lblQrCode" + s})
        std::unique_ptr<QWidget> fora(pg->findChild<QWidget*>(nome));
    // The four generic controls are destroyed by now, not hidden: each unique_ptr deletes its
    // widget at the end of its pass, which also takes it off the page. A name that was not found
    // gives a null pointer and deletes nothing.
    etiqueta(pg, "lblChave" + s, "Chave Pix", 8, 76);
    liga(new ui::DBMemo(pg, tx(chave)), "CHAVE_PIX", {130, 76, 360, 24});
    // This name differs from the removed lblQrCode only in case, and object names are
    // case-sensitive.
    etiqueta(pg, "lblQRCode" + s, "Pix QR-CODE", 8, 104);
    liga(new ui::DBMemo(pg, tx(qrCode)), "PIX_QRCODE", {130, 104, 460, 24});
    // Three columns have to hold both banks' lists in 130 pixels: 11 entries make 4 rows for Itaú,
    // 17 make 6 for Bradesco.
    radios(pg, tx(servico), "Tipo de Pagamento", "FINALIDADE_DOC", itens, 3, {8, 160, 860, 130});
}

// The pages must exist before this runs, and it can run only once: contaCredito looks for the
// generic names, which the first run has replaced. Within a bank the order matters wherever a step
// looks up a control that an earlier one created or renamed.
void cria(TF_Titulo_Pagar_Detalhe_Modalidade& e) {
    const auto pg = [&](const char* nome) { return e.controle(tx(nome)); };

    // ---- Itaú
    contaCredito(e, "TabCreditoCCItau",
                 {nullptr, "dbAgFornItau", "dbDigAgFornItau", "dbCcFornItau", "dbDigCcFornItau",
                  "lblAgFornItau", "lblDigAgFornItau", "lblContaFornItau", "lblDigContaFornItau"});
    // The service groups of all pages write the same column, FINALIDADE_DOC. A value chosen on one
    // page may have no entry on another: 10 is in this list but not in the boleto list of the next
    // group.
    radios(pg("TabCreditoCCItau"), "rgTipoServicoItau", "Tipo de Serviço", "FINALIDADE_DOC",
           itensServicoItau(), 3, {8, 100, 860, 110});
    radios(pg("TabDupBancariaItau"), "rgTipoServicoDupItau", "Tipo de Serviço", "FINALIDADE_DOC",
           itensServicoBoleto(), 3, {8, 140, 600, 46});
    paineisTributo(e, "TabTributoItau",
                   {nullptr, "pnlDataExercicioItau", "lblExercicioItau", "pnlParcelaTributoItau",
                    "pnlReceitaTributoItau", "pnlValorOutrasEntidadesItau", "pnlIeTributoItau",
                    "pnlDividaAtivaTributoItau", "pnlHonorarioItau", "pnlCodigoPagamento",
                    "pnlTipoServicoTributoItau", "pnlNumReferenciaItau", nullptr, nullptr, nullptr},
                   "Itau", itensServicoTributo());
    // The names passed here follow no common pattern and differ from Bradesco's, so they must be
    // copied exactly wherever they are looked up. The page is tbPIX here and TabPix there, two
    // separate pages.
    paginaPix(e, "tbPIX", "cxTipoChave", "memoChave", "memoQRCode", "cxDBRG_itau_pix",
              itensServicoItau());

    // ---- Bradesco CNAB 240
    contaCredito(e, "TabCreditoCCBradesco",
                 {nullptr, "dbAgFornBradesco", "dbDigAgFornBradesco", "dbCcFornBradesco",
                  "dbDigCcFornBradesco", "lblAgFornBradesco", "lblDigAgFornBradesco",
                  "lblContaFornBradesco", "lblDigContaFornBradesco"});
    radios(pg("TabCreditoCCBradesco"), "rgTipoServicoBradesco", "Tipo de Serviço", "FINALIDADE_DOC",
           itensServicoBradesco(), 3, {8, 100, 860, 140});
    radios(pg("TabDupBancariaBradesco"), "rgTipoServicoDupBradesco", "Tipo de Serviço",
           "FINALIDADE_DOC", itensServicoBoleto(), 3, {8, 140, 600, 46});
    paineisTributo(
        e, "TabTributoBradesco",
        {nullptr, "pnlDataExercicioBradesco", "lblExercicioBradesco", "pnlParcelaTributoBradesco",
         "pnlReceitaTributoBradesco", "pnlValorOutrasEntidadesBradesco", "pnlIeTributoBradesco",
         "pnlDividaAtivaTributoBradesco", "pnlHonorarioBradesco", "pnlCodigoPagamentoBradesco",
         "pnlTipoServicoTributoBradesco", "pnlNumReferenciaBradesco", nullptr, nullptr, nullptr},
        "Bradesco", itensServicoTributo());
    paginaPix(e, "TabPix", "cxDBRG_tipo_chave_pix", "DBM_chave_pix", "DBM_pix_qrcode",
              "cxDBRG_tipo_do_pagamento", itensServicoBradesco());

    // ---- Bradesco Pagfor: the DDA page's bar-code data
    {
        // Positions inside count from the panel, so the rows at 2 and 30 appear at 42 and 70 on
        // the page.
        auto* p = quadro(pg("TabDDA"), "Panel14", {0, 40, 870, 90});
        etiqueta(p, "Label11", "Moeda", 8, 2);
        liga(new ui::DBEdit(p, "DBEdit_moeda"), "MOEDA", {130, 2, 30, 22});
        etiqueta(p, "Label12", "Campo Livre", 180, 2);
        liga(new ui::DBEdit(p, "DBEdit_campo_livre"), "CAMPO_LIVRE", {260, 2, 220, 22});
        etiqueta(p, "Label13", "Dígito Cód. Barras", 500, 2);
        liga(new ui::DBEdit(p, "DBEdit_digito_codbar"), "DIGITO_CODIGO_BARRA", {620, 2, 30, 22});
        etiqueta(p, "Label14", "Reconhecimento Dívida", 8, 30);
        liga(new ui::DBEdit(p, "DBEdit_reconhecimento"), "RECONHECIMENTO_DIVIDA",
             {130, 30, 30, 22});
        etiqueta(p, "Label15", "Motivo Alegação", 180, 30);
        liga(new ui::DBEdit(p, "DBEdit_motivo_alegacao"), "CODIGO_MOTIVO_ALEGACAO",
             {260, 30, 60, 22});
    }

    // ---- Santander
    contaCredito(e, "TabCreditoCCSantander",
                 {"dbeCodBancoFornSantander", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                  nullptr, nullptr});
    {
        // Only the bank edit was renamed above. Agency, account and their digits keep the generic
        // names, such as edtContaTabCreditoCCSantander.
        QWidget* cc = pg("TabCreditoCCSantander");
        // Each group sits in a panel of its own, so showing, hiding or disabling the panel acts on
        // the group as well.
        auto* conta = quadro(cc, "pnlTipoContaSantander", {4, 100, 420, 48});
        radios(conta, "rgTipoContaSantander", "Tipo de Conta", "TIPO_CONTA",
               {{"Conta Corrente", "1"}, {"Conta Poupança", "2"}}, 2, {0, 0, 420, 46});
        // The values are text, and the leading zeros of 000 and 018 are part of them.
        auto* camara = quadro(cc, "pnlCamaraCompensacaoSantander", {440, 100, 420, 48});
        radios(camara, "rgCamaraCompensacaoSantander", "Câmara de Compensação",
               "CODIGO_COMPENSACAO", {{"Crédito em Conta", "000"}, {"DOC", "700"}, {"TED", "018"}},
               3, {0, 0, 420, 46});
        auto* servico = quadro(cc, "pnlTipoServicoSantander", {4, 152, 860, 48});
        radios(
            servico, "rgTipoServicoSantander", "Tipo de Serviço", "FINALIDADE_DOC",
            {{"Pagamento Fornecedores", "20"}, {"Salários", "30"}, {"Pagamentos Diversos", "98"}},
            3, {0, 0, 860, 46});
    }
    // The first six panels fill the left column. In the right one the reference number is at 96,
    // FGTS at 124 and the service type at 180.
    paineisTributo(
        e, "TabTributoSantander",
        {"pnlFGTSSantander", "pnlDataExercicioSantander", "lblExercicioSantander",
         "pnlParcelaTributoSantander", "pnlReceitaTributoSantander",
         "pnlValorOutrasEntidadesSantander", "pnlIeTributoSantander",
         "pnlDividaAtivaTributoSantander", nullptr, nullptr, "pnlTipoServicoTributoSantander",
         nullptr, "lblReferenciaTributoSantander", "dbeReferenciaTributoSantander", nullptr},
        "Santander", itensServicoTributo());

    // ---- Banco do Brasil
    contaCredito(e, "TabCreditoCCBB",
                 {"dbeCodBancoForn", "dbAgFornBB", "dbDigAgFornBB", "dbCcFornBB", "dbDigCcFornBB",
                  "lblAgFornBB", "lblDigAgFornBB", "lblContaFornBB", "lblDigContaFornBB"});
    {
        auto* p = quadro(pg("TabCreditoCCBB"), "pnlTipoServPagBB", {4, 100, 860, 48});
        radios(p, "rgTipoServicoBB", "Tipo de Serviço", "FINALIDADE_DOC",
               {{"Pagamento Fornecedor", "20"},
                {"Pagamento de Salários", "30"},
                {"Pagamentos Diversos", "98"}},
               3, {0, 0, 860, 46});
        QWidget* dup = pg("TabDupBancariaBB");
        radios(dup, "rgTipoServicoDupBB", "Tipo de Serviço", "FINALIDADE_DOC", itensServicoBoleto(),
               3, {8, 140, 600, 46});
        // The checkbox stores 1 when ticked and 0 when not, and these values are set before the
        // column is bound.
        auto* fgts = new ui::DBCheckBox(dup, "ckPagFGTSBB", tx("Pagamento de FGTS"));
        fgts->setValues("1", "0");
        liga(fgts, "PAGAMENTO_FGTS", {620, 150, 200, 22});
    }
    // With no reference, fee, payment-code or document-type panel, FGTS opens the right column at
    // 96 and the service type follows at 152.
    paineisTributo(e, "TabTributoBB",
                   {"pnlFGTSBB", "pnlDataExercicioBB", "lblExercicioBB", "pnlParcelaTributoBB",
                    "pnlReceitaTributoBB", "pnlValorOutrasEntidadesBB", "pnlIeTributoBB",
                    "pnlDividaAtivaTributoBB", nullptr, nullptr, "pnlTipoServicoTributoBB", nullptr,
                    nullptr, nullptr, nullptr},
                   "BB", itensServicoTributo());

    // ---- Banco Real
    contaCredito(e, "TabCreditoCCReal",
                 {"dbeCodBancoFornReal", nullptr, nullptr, "dbCcFornReal", "dbDigCcFornReal",
                  nullptr, nullptr, nullptr, nullptr});
    {
        QWidget* dup = pg("TabDupBancariaReal");
        radios(dup, "rgTipoServicoDupReal", "Tipo de Serviço", "FINALIDADE_DOC",
               itensServicoBoleto(), 3, {8, 140, 600, 46});
        auto* fgts = new ui::DBCheckBox(dup, "ckPagFGTSReal", tx("Pagamento de FGTS"));
        fgts->setValues("1", "0");
        liga(fgts, "PAGAMENTO_FGTS", {620, 150, 200, 22});
        // The edit becomes dbeParcelaIpvaReal and writes the same column as the instalment panel
        // of the tax page, so both pages show one value of the row.
        painelCampo(pg("TabIpvaReal"), "pnlParcelaIpvaReal", nullptr, "Nº Parcela",
                    "NUMERO_PARCELA_NOTIFICACAO", false, {4, 66, 420, 26});
    }
    // Several names here carry no bank ending, such as pnlDataExercicio and dbeReferenciaTributo,
    // and the exercise edit is therefore dbeDataExercicio.
    paineisTributo(e, "TabTributoReal",
                   {"pnlFGTSReal", "pnlDataExercicio", "lblExercicio", "pnlParcelaTributoReal",
                    "pnlReceitaTributoReal", "pnlValorOutrasEntidadesReal", "pnlIeTributoReal",
                    "pnlDividaAtivaTributoReal", nullptr, nullptr, "pnlTipoServicoTributoReal",
                    nullptr, "lblReferenciaTributo", "dbeReferenciaTributo", nullptr},
                   "Real", itensServicoTributo());

    // ---- Unibanco
    {
        // No contaCredito call for this bank: its account edits keep the generic names that end in
        // the page's name.
        QWidget* cc = pg("TabCreditoCCUnb");
        // This is the column Santander's clearing-house group writes, with other values: TED is 7
        // here and 018 there. A stored code can be read only together with the paying bank.
        radios(cc, "rgCamaraCompensacaoUnb", "Câmara de Compensação", "CODIGO_COMPENSACAO",
               {{"DOC", "5"}, {"TED", "7"}, {"TED Especial", "8"}}, 3, {8, 100, 420, 46});
        // The numbering is this bank's own: salaries are 1 here but 30 in the lists of Itaú,
        // Santander and Banco do Brasil.
        radios(cc, "rgTipoServicoUnb", "Tipo de Serviço", "FINALIDADE_DOC",
               {{"Pagamento Salários", "1"},
                {"Pagamento de Fornecedores", "2"},
                {"Pagamento de Terceiros", "3"},
                {"Seviços", "4"},
                {"Ordem de Pagamento", "7"},
                {"Cheque Administrativo", "8"}},
               3, {8, 150, 860, 70});
    }
    // The service list is a temporary that lasts until the call returns, which is enough because
    // radios copies its texts into lists of its own.
    paineisTributo(
        e, "TabTributoUnb",
        {"pnlFGTSUnb", "pnlDataExercicioUnb", "lblExercicioUnb", "pnlParcelaTributoUnb",
         "pnlReceitaTributoUnb", "pnlValorOutrasEntidadesUnb", "pnlIeTributoUnb",
         "pnlDividaAtivaTributoUnb", nullptr, nullptr, "pnlTipoServicoTributoUnb", nullptr,
         "lblReferenciaTributoUnb", "dbeReferenciaTributoUnb", "pnlTipoDocumentoTribUnb"},
        "Unb", {{"Pagamento de Tributos", "6"}});
    {
        // The GPS payment code with its search button beside the document type.
        auto* doc = static_cast<ui::Panel*>(pg("pnlTipoDocumentoTribUnb"));
        auto* cod = liga(new ui::DBEdit(doc, "dbeCodPagGPSUnb"), "CODIGO_PARAMETRO_PAG_INSS",
                         {300, 2, 60, 22});
        // Makes room for the payment code. At its default width of 264 the document-type edit
        // would run from 150 to 414, under the new edit at 300; cut to 140 it ends at 290.
        doc->findChild<QWidget*>("dbeTipoDocumentoTribUnb")->resize(140, 22);
        construcao::pesquisa(cod, "psqCodPagGPSUnb");
    }

    // ---- Citibank: the branch of an administrative cheque
    {
        auto* p = quadro(pg("TabCreditoCCCtb"), "pnlFilialCCCtb", {4, 100, 860, 28});
        etiqueta(p, "lblFilialCtb", "Filial", 4, 2);
        auto* filial =
            liga(new ui::DBEdit(p, "dbeFilialCitiBank"), "CODIGO_FILIAL", {126, 2, 50, 22});
        construcao::pesquisa(filial, "psqFilialCitiBank");
        // Starts without a caption. With automatic sizing off it keeps its 400-pixel width even
        // while empty, and its y of 5 matches the 3-pixel drop etiqueta gives the label in front.
        auto* nome = new ui::Label(p, "lblFilialCitiBank");
        nome->setAutoSize(false);
        nome->setGeometry(210, 5, 400, 18);
        // Leaving the branch edit runs the editor's own handler. The lambda holds the editor by
        // reference, so the edit must not outlive it.
        filial->onExit = [&e](QObject* s) { e.dbeFilialCitiBankExit(s); };
    }
}

}  // namespace zempo::subabas_leiaute

namespace zempo {

// The helpers stay in their own namespace so that short names such as cria, radios and tx do not
// land in zempo; this function is the way in from outside.
void CriaControlesSubAbas(TF_Titulo_Pagar_Detalhe_Modalidade& e) {
    subabas_leiaute::cria(e);
}

}  // namespace zempo
