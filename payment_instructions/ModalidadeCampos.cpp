// The supplier write-back ("&Atualizar Fornecedor": the row's payee account, or for a PIX
// payment its key, into the supplier register at once) and the small rules of the tabs: the
// payee's person type, the DOC page's walk through its fields, the HSBC and DDA defaults, the
// FGTS boxes, the clearing-house radios of Banrisul and Safra and the buttons that clear a bill's
// bar code or typed line.
#include <QString>
#include <cmath>
#include <optional>
#include <stdexcept>

#include "data/ZEMPO.h"
#include "forms/base/ConstrucaoTela.h"
#include "forms/base/DetailGrid5.h"
#include "payment_instructions/EditCpfCnpj.h"
#include "payment_instructions/TituloPagarDetalheModalidade.h"
#include "payment_instructions/rules/RegrasModalidade.h"
#include "platform/db/abort.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/db/transaction.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/messages.h"
#include "platform/ui/pages.h"
#include "platform/ui/widgets.h"

namespace zempo {

namespace {

using db::Value;

QString tc(const char* s) {
    return QString::fromUtf8(s);
}

using Itens = std::vector<std::pair<const char*, const char*>>;

// Values and captions are filled in step, so item i of one list belongs to item i of the other.
// The order of the pairs matters to code that reads itemIndex, as AdrockRadioGroup2Click does.
void itensDoGrupo(ui::DBRadioGroup* g, const Itens& itens, int colunas) {
    QStringList legendas, valores;
    for (const auto& [v, l] : itens) {
        valores << tc(v);
        legendas << tc(l);
    }
    g->setItems(legendas);
    g->setValues(valores);
    g->setColumns(colunas);
}

ui::DBRadioGroup* novoGrupo(QWidget* pai, const char* nome, const char* legenda, const char* coluna,
                            const Itens& itens, int colunas, const QRect& r) {
    auto* g = new ui::DBRadioGroup(pai, nome, tc(legenda));
    itensDoGrupo(g, itens, colunas);
    g->setDataField(coluna);
    g->setGeometry(r);
    return g;
}

// The first code of each pair is what the row stores. AdrockRadioGroup2Exit proposes "1", so that
// code has to stay in the list.
const Itens kFinalidadeDoc = {{"1", "Crédito em Conta Corrente"},
                              {"2", "Pagamento de Aluguel/Condomínios"},
                              {"3", "Pagamento de Duplicatas/Títulos"},
                              {"4", "Pagamento de Dividendos"},
                              {"5", "Pagamento de Mensalidades Escolares"},
                              {"6", "Pagamento de Salários"},
                              {"7", "Pagamento de Fornec/Honor."},
                              {"8", "Operações de Câmbio/Fundos/Bolsa Valores"},
                              {"9", "Repasse Arrec./Pagto Tributos"},
                              {"10", "Transferência Internac. em Reais"},
                              {"11", "DOC/TED para Poupança"},
                              {"12", "DOC/TED para Depósito Judicial"},
                              {"13", "Pensão Alimentícia"},
                              {"14", "Restituição de Imposto de Renda"},
                              {"99", "Outros"}};
// Two-digit codes, unlike kTipoConta, though groups of both lists are bound to the same column,
// TIPO_CONTA. AdrockRadioGroup3Exit turns a "1" or "2" found there into "01", since this list has
// no such items.
const Itens kTipoContaDoc = {{"01", "Conta Corrente Individual"},
                             {"02", "Conta Poupança Individual"},
                             {"03", "Cota Depósito judicial/Dep. consignação Individual"},
                             {"11", "Conta Corrente Conjunta"},
                             {"12", "Conta Poupança Conjunta"},
                             {"13", "Conta depósito judicial/Dep. consignação conjunta"}};
const Itens kTipoConta = {{"1", "1 - Conta Corrente"}, {"2", "2 - Poupança"}};
// cxDBRadioGroup10Exit proposes "01" from this list when the row has no document type yet.
const Itens kTipoDocumento = {{"01", "Nota Fiscal / Fatura"},
                              {"02", "Fatura"},
                              {"03", "Nota Fiscal"},
                              {"04", "Duplicata"},
                              {"05", "Outros"}};

// A clear button of a bills-and-taxes page: the bar-code edit it empties (or the four blocks of
// a typed line) and the row's column it clears. The slip pages' buttons come with their
// bar-code entry.
struct Limpeza {
    // The object name of the button; LimpaCodigoClick finds its entry by comparing it with the
    // sender's name, so a name may appear only once in the table.
    const char* botao;
    // Must not be empty: the button is placed beside the last edit. A single edit also means a bar
    // code, and the focus returns to it after clearing.
    std::vector<const char*> edits;
    const char* coluna;
};

// One table serves both criaCampos, which places and connects the buttons, and LimpaCodigoClick,
// which looks up what to empty. A new entry therefore needs no further code.
const std::vector<Limpeza>& limpezas() {
    static const std::vector<Limpeza> t = {
        {"SpeedButton27", {"edtCodBarraBradescoCtaTriComCodigoBarra"}, "CODIGO_BARRA_BOLETO"},
        {"SpeedButton13",
         {"edtLinDig1BradescoCtaTriComCodigoBarra", "edtLinDig2BradescoCtaTriComCodigoBarra",
          "edtLinDig3BradescoCtaTriComCodigoBarra", "edtLinDig4BradescoCtaTriComCodigoBarra"},
         "LINHA_DIGITAVEL_BOLETO"},
        {"SpeedButton24", {"edtCodBarraSantanderCtaTriComCodigoBarra"}, "CODIGO_BARRA_BOLETO"},
        {"SpeedButton28",
         {"edtLinDig1SantanderCtaTriComCodigoBarra", "edtLinDig2SantanderCtaTriComCodigoBarra",
          "edtLinDig3SantanderCtaTriComCodigoBarra", "edtLinDig4SantanderCtaTriComCodigoBarra"},
         "LINHA_DIGITAVEL_BOLETO"},
        {"SpeedButton30", {"EdtCodBarraSicoobCtaTriComCodigoBarra"}, "CODIGO_BARRA_BOLETO"},
        {"SpeedButton32",
         {"EdtLinDig1SicoobCtaTriComCodigoBarra", "EdtLinDig2SicoobCtaTriComCodigoBarra",
          "EdtLinDig3SicoobCtaTriComCodigoBarra", "EdtLinDig4SicoobCtaTriComCodigoBarra"},
         "LINHA_DIGITAVEL_BOLETO"},
        {"btnCodBarraSofisaCtaTriComCodigoBarra",
         {"EdtCodBarraSofisaCtaTriComCodigoBarra"},
         "CODIGO_BARRA_BOLETO"},
        {"SpeedButton39", {"EdtCodBarraBanrisulCtaTriComCodigoBarra"}, "CODIGO_BARRA_BOLETO"},
    };
    return t;
}

// A code "within" a group of codes: the editor's substring test ("4" and "45" are in "45").
bool noGrupo(const std::string& codigo, const char* grupo) {
    // The empty code is ruled out first because find would report it at position 0 of any group.
    // For the group "45" the codes "4", "5" and "45" pass, and "47" does not.
    return !codigo.empty() && std::string(grupo).find(codigo) != std::string::npos;
}

// The supplier of the payable whose instruction is edited (null without one).
Value codigoFornecedor(db::Query* titulo) {
    // With no payable the null value goes on to the caller. Bound in "codigo_fornecedor =
    // :fornecedor" a null matches no row, so the update writes nothing and its row count exposes
    // that.
    return titulo ? Value(titulo->fieldByName("CODIGO_FORNECEDOR").asFloat()) : Value();
}

}  // namespace

// ---------------------------------------------------------------- the controls

void TF_Titulo_Pagar_Detalhe_Modalidade::criaCampos() {
    // Controls are looked up by name, and one that is not on the screen is skipped. Most of those
    // built here are created only when their name is still free, but the method is meant to run
    // once per screen: the balance time and its label are moved relative to where they stand, so a
    // second run would push them down another 44 pixels.
    B_AtualizaCadForn->setHint("Atualizar dados de conta corrente no cadastro do fornecedor");
    B_AtualizaCadForn->onClick = [this](QObject* s) { B_AtualizaCadFornClick(s); };

    // Bradesco Pagfor and HSBC: the payee above the pages.
    const auto favorecidoAcima = [this](ui::TabSheet* aba, ui::PageControl* pc, const char* nome,
                                        const char* cpf) {
        if (!aba || !pc || controle(nome)) return;
        // The pages give up a 30-pixel strip at the top for the payee while their bottom edge
        // stays: y 40 and height 400 become y 70 and height 370, still ending at 440. The test for
        // an existing edit just above keeps them from being shrunk twice.
        pc->setGeometry(pc->x(), pc->y() + 30, pc->width(), pc->height() - 30);
        construcao::rotulo(aba, (std::string("lbl") + nome).c_str(), "Favorecido", 8, 36);
        construcao::edit(aba, nome, "RAZAO_SOCIAL_FAVORECIDO", {100, 36, 330, 22});
        // Bradesco passes no name for the tax number, so its strip holds the payee's name alone;
        // HSBC gets both.
        if (cpf) {
            construcao::rotulo(aba, (std::string("lbl") + cpf).c_str(), "CPF / CNPJ", 450, 36);
            construcao::vinculado(new EditCpfCnpj(aba, cpf), "CNPJ_CPF_FAVORECIDO",
                                  {540, 36, 160, 22});
        }
    };
    favorecidoAcima(TabBradesco, PageControl2, "DBEdit32", nullptr);
    favorecidoAcima(TabHSBC, PageControl3, "DBEdit4", "DBEdit5");
    // The renaming has to come before the handlers are attached, because the loop below looks
    // these edits up by their new names. An edit keeps its old name when another control already
    // has the new one.
    for (const auto& [antigo, novo] : std::initializer_list<std::pair<const char*, const char*>>{
             {"edtFavorecidoSofisa", "edtSofisaFavorecido"},
             {"edtFavorecidoBanrisul", "edtBanrisulFavorecido"},
             {"edtFavorecidoSafra", "edtSafraFavorecido"}})
        if (QWidget* w = controle(antigo); w && !controle(novo)) w->setObjectName(novo);
    for (const char* n :
         {"DBEdit32", "edtSofisaFavorecido", "edtBanrisulFavorecido", "edtSafraFavorecido"})
        if (auto* c = ui::asControl(controle(n)))
            c->onExit = [this](QObject* s) { DBEdit32Exit(s); };
    if (auto* c = ui::asControl(controle("DBEdit4")))
        c->onExit = [this](QObject* s) { DBEdit4Exit(s); };
    if (auto* c = ui::asControl(controle("DBEdit5")))
        c->onExit = [this](QObject* s) { DBEdit5Exit(s); };

    // The DOC page: ownership, the two purpose lists at one place (one shows at a time), the
    // balance time and the account type.
    if (QWidget* doc = controle("TabSheet_doc")) {
        if (auto* g = findChild<ui::DBRadioGroup*>("AdrockRadioGroup2")) {
            // "D" has to stay second: AdrockRadioGroup2Click takes item index 1 for same
            // ownership.
            itensDoGrupo(g, {{"C", "C (Outra Titularidade)"}, {"D", "D (Mesma Titularidade)"}}, 2);
            g->setCaption("Tipo DOC/TED");
            g->resize(460, g->height());
            g->onClick = [this](QObject* s) { AdrockRadioGroup2Click(s); };
            g->onExit = [this](QObject* s) { AdrockRadioGroup2Exit(s); };
        }
        if (auto* g = findChild<ui::DBRadioGroup*>("AdrockRadioGroup3")) {
            itensDoGrupo(g, kFinalidadeDoc, 3);
            g->setCaption("Finalidade");
            g->setGeometry(8, 118, 860, 112);
            g->onExit = [this](QObject* s) { AdrockRadioGroup3Exit(s); };
        }
        if (auto* g = findChild<ui::DBRadioGroup*>("AdrockRadioGroup4")) {
            g->setCaption("Finalidade");
            g->setGeometry(8, 118, 860, 112);
            // Both purpose lists occupy the same rectangle, so one starts hidden.
            // AdrockRadioGroup2Click later swaps them by the ownership chosen.
            g->hide();
        }
        for (const char* n : {"Label2", "AdrockDBDateTimeEdit4"})
            if (QWidget* w = controle(n)) w->move(w->x(), w->y() + 44);
        if (auto* c = ui::asControl(controle("AdrockDBDateTimeEdit4")))
            c->onExit = [this](QObject* s) { AdrockDBDateTimeEdit4Exit(s); };
        if (!controle("AdrockDBRadioGroup1"))
            novoGrupo(doc, "AdrockDBRadioGroup1", "Tipo Conta", "TIPO_CONTA", kTipoContaDoc, 3,
                      {8, 268, 860, 64});
    }

    // HSBC credit page: the account type; the DDA page: account and document type.
    if (QWidget* t1 = controle("TabSheet1"); t1 && !controle("AdrockDBRadioGroup6"))
        novoGrupo(t1, "AdrockDBRadioGroup6", "Tipo Conta", "TIPO_CONTA", kTipoConta, 1,
                  {580, 94, 280, 70});
    // Looked up again, outside the creation above, so that a group which already stood on the
    // screen gets the handler too.
    if (auto* c = ui::asControl(controle("AdrockDBRadioGroup6")))
        c->onExit = [this](QObject* s) { AdrockDBRadioGroup6Exit(s); };
    if (QWidget* dda = controle("TabDDA")) {
        if (!controle("cxDBRadioGroup10"))
            novoGrupo(dda, "cxDBRadioGroup10", "Tipo Conta", "TIPO_CONTA", kTipoConta, 2,
                      {8, 170, 300, 44});
        if (!controle("cxDBRadioGroup18"))
            novoGrupo(dda, "cxDBRadioGroup18", "Tipo de Documento", "TIPO_DOCUMENTO",
                      kTipoDocumento, 3, {320, 170, 540, 70});
        if (auto* c = ui::asControl(controle("cxDBRadioGroup10")))
            c->onExit = [this](QObject* s) { cxDBRadioGroup10Exit(s); };
    }

    // The FGTS boxes of the bills pages of Sicoob, Sofisa and Banrisul, and of the Banco do
    // Brasil and Banco Real slip pages.
    for (const auto& [nome, pagina] : std::initializer_list<std::pair<const char*, const char*>>{
             {"CkBPgtoFGTSSicoob", "TbSContasTributosComCodigoBarrasSicoob"},
             {"cxDBCheckBox1", "tabSofisaContasTributosComCodigoBarras"},
             {"cxDBCheckBox2", "tabBanrisulContasTributosComCodigoBarras"}})
        if (QWidget* pg = controle(pagina); pg && !controle(nome)) {
            auto* f = new ui::DBCheckBox(pg, nome, tc("Pagamento de FGTS"));
            // The ticked value "1" is the one CkBPgtoFGTSSicoobPropertiesChange compares the
            // column with.
            f->setValues("1", "0");
            f->setDataField("PAGAMENTO_FGTS");
            f->setGeometry(660, 76, 200, 22);
        }
    for (const char* n :
         {"CkBPgtoFGTSSicoob", "cxDBCheckBox1", "cxDBCheckBox2", "ckPagFGTSReal", "ckPagFGTSBB"})
        if (auto* c = ui::asControl(controle(n)))
            c->onClick = [this](QObject* s) { CkBPgtoFGTSSicoobPropertiesChange(s); };

    // The groups the walks move the focus to take it themselves.
    for (const char* n : {"AdrockRadioGroup2", "AdrockRadioGroup3", "AdrockRadioGroup4",
                          "AdrockDBRadioGroup1", "cxDBRadioGroup18"})
        if (QWidget* w = controle(n)) w->setFocusPolicy(Qt::StrongFocus);

    for (const char* n : {"rgpBanrisulCamaraCompensacao", "rgpSafraCamaraCompensacao"})
        if (auto* c = ui::asControl(controle(n)))
            c->onClick = [this](QObject* s) { rgpBanrisulCamaraCompensacaoClick(s); };

    // The clear buttons beside their edits.
    for (const Limpeza& l : limpezas()) {
        // The last edit is the anchor: a bar code's only edit, or the fourth block of a typed
        // line. The button stands 4 pixels to its right and shares its parent; where the edit is
        // missing, no button is made or connected.
        QWidget* alvo = controle(l.edits.back());
        if (!alvo) continue;
        QWidget* b = controle(l.botao);
        if (!b)
            b = construcao::botao(alvo->parentWidget(), l.botao, "X",
                                  {alvo->x() + alvo->width() + 4, alvo->y(), 22, 22});
        // Without a focus policy a click on the button does not take the focus from the edit being
        // typed in, which is what lets a typed line's clearing leave the focus in place.
        b->setFocusPolicy(Qt::NoFocus);
        if (auto* c = ui::asControl(b)) c->onClick = [this](QObject* s) { LimpaCodigoClick(s); };
    }
}

// ---------------------------------------------------------------- the supplier write-back

namespace {

// The supplier's payee data as registered, or as the instruction would write it.
struct DadosPagamentoFornecedor {
    std::string banco, agencia, digitoAgencia, conta, digitoConta, tipoChave, chave;
};

// The registered payee data of the payable's supplier; nothing when the supplier is gone.
std::optional<DadosPagamentoFornecedor> cadastroFornecedor(db::Session& s,
                                                           const Value& fornecedor) {
    auto st = s.prepare(
        "SELECT /*PRG #6018 */ codigo_banco, codigo_agencia, digito_agencia, "
        "conta_corrente_fornecedor, digito_conta_corrente, tipo_chave, chave_pix FROM "
        "zempo_mat.fornecedor WHERE codigo_fornecedor = :fornecedor");
    st->bind("fornecedor", fornecedor);
    st->execute();
    if (!st->hasRow()) return std::nullopt;
    // NULL columns become empty text, so that comDigito can leave out the hyphen and the question
    // can be put together without further tests.
    const auto v = [&](int i) {
        return st->value(i).isNull() ? std::string() : st->value(i).asString();
    };
    // The values are taken by position: the order of the columns in the SELECT and the order of
    // the members in DadosPagamentoFornecedor must be changed together, or data would land
    // silently in the wrong member, all of them being strings.
    return DadosPagamentoFornecedor{v(0), v(1), v(2), v(3), v(4), v(5), v(6)};
}

std::string nomeTipoChave(const std::string& tipo) {
    static const std::pair<const char*, const char*> nomes[] = {{"01", "Telefone"},
                                                                {"02", "E-mail"},
                                                                {"03", "CPF/CNPJ"},
                                                                {"04", "Aleatória"},
                                                                {"05", "Dados Bancários"}};
    for (const auto& [codigo, nome] : nomes)
        if (tipo == codigo) return nome;
    // A code outside the list is shown as it stands, so the question and the audit remark still
    // tell what was registered.
    return tipo;
}

// Account "1234" with digit "5" reads "1234-5"; without a digit it reads "1234", with no hyphen
// left hanging.
std::string comDigito(const std::string& numero, const std::string& digito) {
    return digito.empty() ? numero : numero + "-" + digito;
}

// One line of the question and of the audit remark: the account or the key.
std::string descreve(const DadosPagamentoFornecedor& d, bool pix) {
    if (pix) return "Chave " + nomeTipoChave(d.tipoChave) + " " + d.chave;
    return "Banco " + d.banco + ", Agência " + comDigito(d.agencia, d.digitoAgencia) + ", Conta " +
           comDigito(d.conta, d.digitoConta);
}

}  // namespace

// Runs in a fixed order: permission, required fields, the registered data, the clerk's
// confirmation, and only then the write. The refusals before the confirmation therefore touch
// nothing in the register. The branches that refuse end in silentAbort, and the code after them
// counts on it not returning: the registered data are dereferenced right after the test that they
// were found.
void TF_Titulo_Pagar_Detalhe_Modalidade::B_AtualizaCadFornClick(QObject*) {
    db::Query& q = linha();
    const double banco = q.fieldByName("CODIGO_BANCO_MODALIDADE").asFloat();
    const std::string tipo = q.fieldByName("MODALIDADE_PAGAMENTO").asString();
    // Both conditions must hold for the key to be written instead of the account. Bank 341 with
    // modality "45" updates the key; a bank outside the four with the same modality goes the
    // account way and has the account fields required.
    const bool pix = (banco == 341 || banco == 237 || banco == 41 || banco == 637) &&
                     (tipo == "45" || tipo == "47");
    if (NO_Update) {
        ui::messages().warning(tc("Usuário sem permissão para alterar registros."));
        db::silentAbort();
    }
    // An empty account or key would overwrite the registered one with nothing.
    const auto exige = [&](const char* coluna, const char* rotulo) {
        if (!q.fieldByName(coluna).asString().empty()) return;
        ui::messages().warning(tc("O campo \"") + tc(rotulo) +
                               tc("\" está vazio: o cadastro do fornecedor não foi atualizado."));
        db::silentAbort();
    };
    if (pix) {
        exige("TIPO_CHAVE", "Tipo Chave");
        exige("CHAVE_PIX", "Chave PIX");
    } else {
        // The check digits of branch and account are not required here: they may be blank, and a
        // blank one is written to the supplier as well.
        exige("CODIGO_BANCO_FORNECEDOR", "Banco do Fornecedor");
        exige("CODIGO_AGENCIA_FORNECEDOR", "Agência");
        exige("CONTA_CORRENTE_FORNECEDOR", "Conta Corrente");
    }
    const auto falhou = [] {
        ui::messages().warning(tc("Não foi possível atualizar os dados no cad. do forncedor!"));
        db::silentAbort();
    };
    db::Session& conexao = ConexaoDe(q);
    const Value fornecedor = codigoFornecedor(m_dados.Titulo);
    // The registered data stand beside the new in the question, so that the clerk sees which
    // account or key is replaced; a supplier no longer registered has nothing to replace.
    std::optional<DadosPagamentoFornecedor> antes;
    // A failed read is treated like a supplier that is not registered: antes stays empty in both
    // cases, and also when there is no payable, so one warning serves them all.
    try {
        if (!fornecedor.isNull()) antes = cadastroFornecedor(conexao, fornecedor);
    } catch (const std::exception&) {
    }
    if (!antes) falhou();
    const auto col = [&](const char* c) { return q.fieldByName(c).asString(); };
    // Starts as a copy of the registered data, so the half that is not being updated, key or
    // account, keeps its registered values and only the columns read below differ.
    DadosPagamentoFornecedor depois = *antes;
    if (pix) {
        depois.tipoChave = col("TIPO_CHAVE");
        // The question shows the key in its normalised form while the row is still as typed; the
        // row's own key is dealt with only after the clerk agrees.
        depois.chave = NormalizaChavePix(depois.tipoChave, col("CHAVE_PIX"));
    } else {
        depois.banco = col("CODIGO_BANCO_FORNECEDOR");
        depois.agencia = col("CODIGO_AGENCIA_FORNECEDOR");
        depois.digitoAgencia = col("DIGITO_AGENCIA_FORNECEDOR");
        depois.conta = col("CONTA_CORRENTE_FORNECEDOR");
        depois.digitoConta = col("DIGITO_CONTA_FORNECEDOR");
    }
    // Any answer other than Yes leaves without writing, and without a message.
    if (ui::messages().show(ui::MessageType::Information,
                            tc("Confirma a atualização dos dados referente \r a banco, agência e "
                               "conta-corrente no cadastro do fornecedor?\r\rCadastro atual: ") +
                                tc(descreve(*antes, pix).c_str()) + tc("\rNovos dados: ") +
                                tc(descreve(depois, pix).c_str()),
                            ui::buttons::yesNo()) != ui::MessageButton::Yes)
        return;
    // The supplier's row and its audit row go together or not at all; inside a transaction the
    // caller holds, a failure keeps the caller's work.
    try {
        // The key edit's exit handler runs before the transaction opens, as if the clerk had left
        // the field, because the button can be pressed before that happens. The UPDATE then reads
        // the type and the key from the row again instead of using the values prepared for the
        // question.
        if (pix) DBM_chave_pixExit(controle("DBM_chave_pix"));
        db::Transaction tx(conexao);
        if (pix) {
            // No supplier row written (no payable, or its supplier gone) is no update.
            if (conexao.execute(
                    "UPDATE /*PRG #6018 */ zempo_mat.fornecedor SET tipo_chave = :tipo_chave, "
                    "chave_pix = :chave_pix WHERE codigo_fornecedor = :fornecedor",
                    {{"tipo_chave", Value(col("TIPO_CHAVE"))},
                     {"chave_pix", Value(col("CHAVE_PIX"))},
                     {"fornecedor", fornecedor}}) != 1)
                throw std::runtime_error("fornecedor não encontrado");
            // The audit remark must tell the key that was really written, which is the row's after
            // the exit handler and not necessarily the one shown in the question.
            depois.chave = col("CHAVE_PIX");
        } else {
            AtualizaContaFornecedor();
        }
        // Placed after the update and before the commit: an update that threw is never recorded,
        // and a failure to record ends in the same handler as a failed update, with the commit not
        // reached.
        GravaLogAuditoria("Fornecedor " + fornecedor.asString() + " - " +
                              (pix ? "chave PIX" : "conta corrente") + " alterada de " +
                              descreve(*antes, pix) + " para " + descreve(depois, pix),
                          "update", objectName().toStdString());
        tx.commit();
    } catch (const std::exception&) {
        // The transaction object was destroyed on the way out of the try block, before this
        // handler began, so the warning does not keep it open while it waits for the clerk.
        falhou();
    }
    // Reached only after the commit. A key update ends without this message.
    if (!pix) ui::messages().warning("Dados atualizados!");
}

// Writes the account half for B_AtualizaCadFornClick, which holds the transaction, has already
// required bank, branch and account, and turns an exception from here into its warning. It neither
// commits nor asks anything itself, so another caller would have to provide both the checks and
// the transaction.
void TF_Titulo_Pagar_Detalhe_Modalidade::AtualizaContaFornecedor() {
    db::Query& q = linha();
    // Whole numbers as integers: the supplier keeps branch and account as their digits, those
    // shown with their leading zeros ("0295") as they read.
    const auto numero = [&](const char* c) {
        const std::string t = q.fieldByName(c).asString();
        // Digits with a leading zero go as text, since a number would lose the zero: "0295" stays
        // "0295", while "1295" passes on as the integer 1295. Text of more than 20 characters is
        // left to the numeric way below.
        if (!t.empty() && t.size() <= 20 &&
            t.find_first_not_of("0123456789") == std::string::npos && t[0] == '0')
            return Value(t);
        const double v = q.fieldByName(c).asFloat();
        // Below 1e15 a double holds every whole number exactly, so the conversion to an integer
        // loses nothing and cannot overflow. A value with a fraction, or a larger one, is passed
        // on as the double it is.
        return v == std::floor(v) && std::fabs(v) < 1e15 ? Value(int64_t(v)) : Value(v);
    };
    // Check digits go as text because they need not be digits: some banks use a letter such as X.
    const auto texto = [&](const char* c) { return Value(q.fieldByName(c).asString()); };
    const int64_t escritas = ConexaoDe(q).execute(
        "UPDATE /*PRG #6018 */ zempo_mat.fornecedor SET codigo_banco = :banco, codigo_agencia = "
        ":agencia, digito_agencia = :digito_agencia, conta_corrente_fornecedor = :conta, "
        "digito_conta_corrente = :digito_conta WHERE codigo_fornecedor = :fornecedor",
        {{"banco", numero("CODIGO_BANCO_FORNECEDOR")},
         {"agencia", numero("CODIGO_AGENCIA_FORNECEDOR")},
         {"digito_agencia", texto("DIGITO_AGENCIA_FORNECEDOR")},
         {"conta", numero("CONTA_CORRENTE_FORNECEDOR")},
         {"digito_conta", texto("DIGITO_CONTA_FORNECEDOR")},
         {"fornecedor", codigoFornecedor(m_dados.Titulo)}});
    // No supplier row written (no payable, or its supplier gone) is no update.
    if (escritas != 1)
        throw std::runtime_error("fornecedor " + codigoFornecedor(m_dados.Titulo).asString() +
                                 " não encontrado");
}

// ---------------------------------------------------------------- field rules

void TF_Titulo_Pagar_Detalhe_Modalidade::DBEdit32Exit(QObject*) {
    // Leaving the payee's name with something in it sets the person type to "F", whatever the
    // column held before. An empty name, or a row that is not being edited, leaves it alone.
    db::Query& q = linha();
    if (q.isEditing() && !q.fieldByName("RAZAO_SOCIAL_FAVORECIDO").asString().empty())
        q.fieldByName("TIPO_PESSOA_FAVORECIDO").setAsString("F");
}

// Attached to HSBC's payee name, it applies the same rule as the payee names of the other banks.
void TF_Titulo_Pagar_Detalhe_Modalidade::DBEdit4Exit(QObject* Sender) {
    DBEdit32Exit(Sender);
}

// First step of the DOC page's walk: balance time, ownership, purpose, account type. On this page
// CAMPO_LIVRE carries the ownership letter, so anything other than "C" or "D", an empty column
// included, is replaced by "C". The focus moves on even when the row is not being edited.
void TF_Titulo_Pagar_Detalhe_Modalidade::AdrockDBDateTimeEdit4Exit(QObject*) {
    db::Query& q = linha();
    const std::string c = q.fieldByName("CAMPO_LIVRE").asString();
    if (q.isEditing() && c != "C" && c != "D") q.fieldByName("CAMPO_LIVRE").setAsString("C");
    Foca("AdrockRadioGroup2");
}

void TF_Titulo_Pagar_Detalhe_Modalidade::AdrockRadioGroup2Click(QObject*) {
    auto* g = findChild<ui::DBRadioGroup*>("AdrockRadioGroup2");
    // With nothing selected, or with the group missing, this is false and the list for other
    // ownership shows, so one of the two lists is always the one on view.
    const bool mesma = g && g->itemIndex() == 1;
    if (QWidget* w = controle("AdrockRadioGroup4")) w->setVisible(mesma);
    if (QWidget* w = controle("AdrockRadioGroup3")) w->setVisible(!mesma);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::AdrockRadioGroup2Exit(QObject*) {
    db::Query& q = linha();
    // The walk steps in only when the purpose is still null. Once it has a value, leaving the
    // group changes nothing and the focus follows its ordinary course.
    if (!q.isEditing() || !q.fieldByName("FINALIDADE_DOC").isNull()) return;
    q.fieldByName("FINALIDADE_DOC").setAsString("1");
    // The purpose has two lists in one place, and the focus must go to the one on view, as
    // AdrockRadioGroup2Click left them.
    Foca(Mostrado("AdrockRadioGroup3") ? "AdrockRadioGroup3" : "AdrockRadioGroup4");
}

void TF_Titulo_Pagar_Detalhe_Modalidade::AdrockRadioGroup3Exit(QObject*) {
    db::Query& q = linha();
    const db::Field& f = q.fieldByName("TIPO_CONTA");
    const std::string t = f.asString();
    // A null type, or one in the one-digit codes of the HSBC and DDA pages, is replaced: "2"
    // becomes "01", while "12" is already a code of this page and stops the walk here, with the
    // focus not moved.
    if (!q.isEditing() || !(f.isNull() || t == "1" || t == "2")) return;
    q.fieldByName("TIPO_CONTA").setAsString("01");
    Foca("AdrockDBRadioGroup1");
}

void TF_Titulo_Pagar_Detalhe_Modalidade::AdrockDBRadioGroup6Exit(QObject*) {
    db::Query& q = linha();
    // Only a null purpose is filled, so one already chosen survives each later exit. Leaving the
    // tax number runs the same rule through DBEdit5Exit, so the default is set whichever of the
    // two fields is left first.
    if (q.isEditing() && q.fieldByName("FINALIDADE_DOC").isNull())
        q.fieldByName("FINALIDADE_DOC").setAsString("20");
}

void TF_Titulo_Pagar_Detalhe_Modalidade::DBEdit5Exit(QObject* Sender) {
    AdrockDBRadioGroup6Exit(Sender);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::cxDBRadioGroup10Exit(QObject*) {
    // With the document type not on view nothing is proposed and the focus is not moved, so the
    // row does not receive a value the clerk could not see.
    if (!Mostrado("cxDBRadioGroup18")) return;
    db::Query& q = linha();
    if (q.isEditing() && q.fieldByName("TIPO_DOCUMENTO").isNull())
        q.fieldByName("TIPO_DOCUMENTO").setAsString("01");
    Foca("cxDBRadioGroup18");
}

void TF_Titulo_Pagar_Detalhe_Modalidade::CkBPgtoFGTSSicoobPropertiesChange(QObject*) {
    db::Query& q = linha();
    if (!q.isEditing()) return;
    // The taxpayer type is proposed only for a row being inserted with the box ticked; an existing
    // row keeps its own. Unticking the box does not undo the proposal.
    if (inserindo() && q.fieldByName("PAGAMENTO_FGTS").asString() == "1")
        q.fieldByName("TIPO_CONTRIBUINTE").setAsString("2");
    // Runs for ticking and unticking alike, so the pages are shown again for the new state of the
    // box.
    MostraTabModalidade();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::rgpBanrisulCamaraCompensacaoClick(QObject*) {
    db::Query& q = linha();
    const bool pixMarcado = rgpBanrisulCamaraCompensacao->itemIndex() == 2;
    // Qt sets this attribute on a widget that was itself disabled, not on one greyed only because
    // its parent is. When the group has been disabled on purpose, the state of the PIX controls is
    // left as it was set elsewhere.
    if (!rgpBanrisulCamaraCompensacao->testAttribute(Qt::WA_ForceDisabled)) {
        for (const char* n :
             {"pnlBanrisulPix", "ckb_Banrisul_tipo_chave_pix", "ckb_Banrisul_tipo_conta_pix"})
            if (QWidget* w = controle(n)) w->setEnabled(pixMarcado);
        DefineEditavelControle(edt_Banrisul_chave_pix, pixMarcado ? 1 : 0);
    }
    const bool tipoPix = noGrupo(q.fieldByName("MODALIDADE_PAGAMENTO").asString(), "45");
    // A key left over from an earlier choice must not stay on a payment that is not PIX, so it is
    // cleared for whichever radio was clicked. This comes before the message below because the
    // abort there ends the method.
    if (!tipoPix && q.isEditing()) {
        q.fieldByName("CHAVE_PIX").clear();
        q.fieldByName("TIPO_CHAVE").clear();
    }
    // Refuses the PIX radio for another payment form. The controls have been switched and the key
    // cleared by this point; the abort stops only what would follow.
    if (pixMarcado && !tipoPix) {
        ui::messages().show(ui::MessageType::Information,
                            tc("Atenção: Somente é permitido PIX para Forma de Lançamento = "
                               "\"Transferências via PIX\""),
                            ui::buttons::ok(), tc(".:: Opção Não Disponível ::."));
        db::silentAbort();
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::LimpaCodigoClick(QObject* Sender) {
    const QString n = Sender ? Sender->objectName() : QString();
    for (const Limpeza& l : limpezas()) {
        if (n != l.botao) continue;
        db::Query& q = linha();
        // Taken once for the whole clearing: the columns are touched only while the row is in edit
        // or insert, since a clear outside it would not belong to any pending change.
        const bool editando = q.isEditing();
        for (const char* e : l.edits) {
            QWidget* w = controle(e);
            auto* b = dynamic_cast<ui::DataBinding*>(w);
            // An edit bound to a column is emptied through the column, and only during editing, so
            // screen and row do not drift apart. One without a column, like a block that is only
            // typed into, has its own text cleared in either state. A name not found on the screen
            // gives null in both casts and is passed over.
            if (b && !b->dataField().isEmpty()) {
                if (editando) q.fieldByName(b->dataField().toStdString()).clear();
            } else if (auto* le = qobject_cast<QLineEdit*>(w)) {
                le->clear();
            }
        }
        // The row's column is cleared separately because edits without a binding would otherwise
        // empty the screen and leave the old code stored.
        if (l.coluna && editando) q.fieldByName(l.coluna).clear();
        // A bar code is typed again at once; a typed line's blocks leave the focus where it was.
        if (l.edits.size() == 1) Foca(l.edits.front());
        return;
    }
}

}  // namespace zempo
