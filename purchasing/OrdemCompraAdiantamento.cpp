/*
 * Builds the dialog for one cattle-order advance, holds the rules an advance must pass, and writes
 * the payee's account back to the supplier row on request. The bound controls and the handlers
 * work on the same current row of the detail's Q_Adiantamento, so a value set in code and a value
 * typed by the user meet in one place. Search buttons write the chosen code and then call the
 * matching exit handler, which refreshes the description next to it. FormShow must run before the
 * dialog is used, because it opens the species list and reads the chart-of-accounts setting that
 * the commitment search depends on. On save, B_GravaClick makes its checks, raises m_atualizaConta
 * and hands over to the base form, whose commit hook then calls atualizaCadastroFornecedor.
 */
#include "purchasing/OrdemCompraAdiantamento.h"

#include <QScopedValueRollback>
#include <string>

#include "data/Datamodule_Library.h"
#include "data/ZEMPO.h"
#include "forms/base/ConstrucaoTela.h"
#include "forms/base/PesquisaGlobal5.h"
#include "platform/db/abort.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/ui/align.h"
#include "platform/ui/colors.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/messages.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/widgets.h"
#include "purchasing/OrdemCompraDetalhe.h"
#include "purchasing/OrdemCompraDetalheConsulta.h"
#include "purchasing/RAdiantamentoRecibo.h"

namespace zempo {

namespace {

using db::Value;

// A null field and an empty text count alike as not filled in. The rules, the exit handlers and
// the save checks share this test, so a change here moves them together.
bool semValorAdiantamento(const db::Field& f) {
    return f.isNull() || f.asString().empty();
}

// The left join keeps accounts that have no cost object, and DISTINCT folds an account with
// several cost objects into one row.
const std::string& sqlEmpenhoUnificado() {
    // Built on the first call and kept until the program ends, so CondicaoContaContabil is read
    // once. SqlPesquisaEmpenho hands out a pointer into this string, which is why it must stay
    // static and must not be modified.
    static const std::string sql = R"(SELECT /*PRG# 3357*/ DISTINCT
       P.DESCRICAO "Descrição",
       P.CODIGO_EMPENHO "Código Conta Contábil"
  FROM ZEMPO_GER.EMPENHO P
  JOIN ZEMPO_FIS.CONTA_CONTABIL C ON C.CONTA = P.CODIGO_EMPENHO
  LEFT JOIN ZEMPO_FIS.CONTA_CONTABIL_OBJETO_CUSTO O ON O.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL
 WHERE )" + CondicaoContaContabil();
    return sql;
}

// Reaches the commitments through the connected database user: USER gives the employee, the
// employee his cost objects, and those the commitments of the company. A commitment linked to two
// of his cost objects would come out twice without DISTINCT. The alias OF_ carries the underscore
// because OF is a reserved word in Oracle.
const char* const kSqlEmpenhoFuncionario = R"(SELECT /*PRG# 3357*/ DISTINCT
       P.DESCRICAO "Descrição",
       P.CODIGO_EMPENHO "Código Empenho"
  FROM ZEMPO_RH.FUNCIONARIO F
  JOIN ZEMPO_GER.OBJETO_CUSTO_FUNCIONARIO OF_ ON OF_.CODIGO_FUNCIONARIO = F.CODIGO_FUNCIONARIO
  JOIN ZEMPO_GER.EMPENHO_CONTA EC ON EC.CODIGO_OBJETO_CUSTO = OF_.CODIGO_OBJETO_CUSTO
  JOIN ZEMPO_GER.GRUPO_EMPENHO G ON G.CODIGO_GRUPO_EMPENHO = EC.CODIGO_GRUPO_EMPENHO
  JOIN ZEMPO_GER.EMPENHO P ON P.CODIGO_EMPENHO = EC.CODIGO_EMPENHO
 WHERE F.USERNAME = USER
   AND EC.CODIGO_EMPRESA = :CODIGO_EMPRESA
   AND P.ATIVO = 1
   AND P.TIPO_EMPENHO_FINANCEIRO = 1)";

}  // namespace

// These texts are both what the combo shows and what the field stores. "ICMS COMPRA" is also
// compared literally in VerificaRegrasAdiantamento and DBComboBox1Exit, so a changed spelling here
// must be changed there too.
QStringList TiposAdiantamento() {
    return {"COMPRA", "ICMS COMPRA", "FRETE", "ICMS FRETE", "TAXA", "GTA", "OUTROS"};
}

// ---------------------------------------------------------------- rules

std::optional<RecusaAdiantamento> VerificaRegrasAdiantamento(db::Session& s, const db::Query& a,
                                                             double ordem, double empresa,
                                                             bool planoUnificado) {
    // Builds a refusal that leaves the second member of RecusaAdiantamento at its default, while
    // erro below sets it to true. The caller can tell the two kinds apart by that member.
    auto aviso = [](const char* texto) {
        return std::optional<RecusaAdiantamento>(RecusaAdiantamento{QString::fromUtf8(texto)});
    };
    auto erro = [](const char* texto) {
        return std::optional<RecusaAdiantamento>(
            RecusaAdiantamento{QString::fromUtf8(texto), true});
    };
    // No advance is added or changed while a settlement of the order counts advances.
    if (!s.selectValue("SELECT 1 FROM ZEMPO_PEC.ACERTO WHERE ID_ORDEM_COMPRA_GADO = :ORDEM AND "
                       "VALOR_ADIANTAMENTO > 0 AND CANCELADO = 0",
                       {{"ORDEM", Value(ordem)}})
             .isNull())
        return aviso(
            "ATENÇÃO: É necessário desfazer os acertos referentes à esta Ordem de Compra para "
            "incluir ou modificar Adiantamento(s)! ");
    // These references stay tied to the current row of the query, so the row must not move until
    // the function returns.
    const db::Field& favorecido = a.fieldByName("Favorecido");
    const db::Field& banco = a.fieldByName("Banco");
    const db::Field& agencia = a.fieldByName("Agência");
    const db::Field& conta = a.fieldByName("Conta Corrente");
    // A purchase ICMS advance needs the payee's name, bank, agency and account.
    if (a.fieldByName("Tipo").asString() == "ICMS COMPRA" &&
        (semValorAdiantamento(favorecido) || semValorAdiantamento(banco) ||
         semValorAdiantamento(agencia) || semValorAdiantamento(conta)))
        return erro(
            "Para ICMS de COMPRA, é necessário que os dados do Favorecido estejam preenchidos "
            "corretamente! ");
    // Under the unified chart the commitment is an account valid for the company.
    const db::Field& empenho = a.fieldByName("CODIGO_EMPENHO");
    // An empty commitment passes this rule, and so does any commitment when the unified chart is
    // off. The validity query runs just for a filled commitment under the unified chart.
    if (planoUnificado && !semValorAdiantamento(empenho) &&
        !ContaContabilValida(s, empenho.value(), empresa, "/*PRG# 3362*/"))
        return std::optional<RecusaAdiantamento>(
            RecusaAdiantamento{MensagemContaContabilInvalida(), true});
    // The payee's bank exists, and his name, agency and account are filled.
    return VerificaDadosFavorecido(s, banco.value(), favorecido.value(), agencia.value(),
                                   conta.value());
}

// The values fill ContaBancaria by position, so their order must stay that of its members.
// Swapping two lines here would still compile and would put, say, an agency where the account
// belongs.
ContaBancaria ContaDoAdiantamento(const db::Query& a) {
    auto v = [&a](const char* campo) { return a.fieldByName(campo).value(); };
    return {v("Banco"),
            v("Agência"),
            v("DIGITO_AGENCIA"),
            v("Conta Corrente"),
            v("DIGITO_CONTA_CORRENTE"),
            v("TIPO_CONTA"),
            v("Favorecido"),
            v("CNPJ_CPF_FAVORECIDO"),
            v("TIPO_PESSOA_FAVORECIDO"),
            v("Tipo")};
}

// ---------------------------------------------------------------- the dialog

TF_OrdemCompraAdiantamento::TF_OrdemCompraAdiantamento(TF_OrdemCompraDetalhe* detalhe,
                                                       const QString& name)
    : TF_DetailGrid5(detalhe, name), m_detalhe(detalhe) {
    // The steps below depend on their order: the species source exists before the lookup control
    // that lists from it, and the controls exist before the loop that binds them to the advance.
    setCaption("Adiantamentos");
    setClientSize(600, 470);
    B_Imprimir =
        ToolBar1->addButton("B_Imprimir", "&Imprimir", [this](QObject* s) { B_ImprimirClick(s); });
    ToolBar1->arrange();

    // The query is created closed. Its USUARIO parameter is filled and the list opened in
    // FormShow, so a reopened dialog sees the user's current species.
    Q_Especie_Titulo = CriaConsulta(m_especieTitulo, "Q_Especie_Titulo",
                                    R"(SELECT /*PRG# 3357*/ E.SEQUENCIAL_ESPECIE_TITULO,
       E.DESCRICAO
  FROM ZEMPO_FIN.ESPECIE_TITULO E
 WHERE EXISTS (SELECT 1
                 FROM ZEMPO_FIN.ESPECIE_TITULO_USUARIO U
                WHERE U.ID_ESPECIE_TITULO = E.SEQUENCIAL_ESPECIE_TITULO
                  AND U.USUARIO = :USUARIO)
 ORDER BY E.DESCRICAO)");
    // The data source refers to the query, so the query comes first here. In the class it is also
    // declared first, which makes the data source the first of the two to be destroyed.
    m_dsEspecieTitulo = std::make_unique<db::DataSource>(Q_Especie_Titulo, "DS_Especie_Titulo");
    DS_Especie_Titulo = m_dsEspecieTitulo.get();

    using construcao::edit;
    using construcao::pesquisa;
    using construcao::rotulo;
    auto* painel = new ui::Panel(this, "Panel1");
    painel->setBevelOuter(ui::BevelStyle::None);
    painel->resize(width(), height());
    painel->setAlign(ui::Align::Client);
    auto texto = [](QWidget* pai, const char* nome, const char* campo, const QRect& r) {
        return construcao::vinculado(new ui::DBText(pai, nome), campo, r);
    };
    // Left edge of the entry fields on the panel. Inside GroupBox1, which itself starts at 6, the
    // fields use x - 6 = 104, and 6 + 104 = 110 keeps both groups in one column.
    const int x = 110;

    Label1 = rotulo(painel, "Label1", "Data Pagamento", 8, 8);
    DBDateEdit1 = construcao::vinculado(new ui::DBDateEdit(painel, "DBDateEdit1"), "Data Pagamento",
                                        {x, 8, 100, 22});
    Label2 = rotulo(painel, "Label2", "Tipo", 230, 8);
    DBComboBox1 =
        construcao::vinculado(new ui::DBComboBox(painel, "DBComboBox1"), "Tipo", {270, 8, 140, 22});
    DBComboBox1->setItems(TiposAdiantamento());
    Label3 = rotulo(painel, "Label3", "Valor", 8, 36);
    DBEdit1 =
        construcao::vinculado(new ui::DBNumberEdit(painel, "DBEdit1"), "Valor", {x, 36, 100, 22});
    Label4 = rotulo(painel, "Label4", "Espécie Título", 230, 36);
    DBLookupComboBox1 = construcao::vinculado(new ui::DBLookupComboBox(painel, "DBLookupComboBox1"),
                                              "SEQUENCIAL_ESPECIE_TITULO", {330, 36, 250, 22});
    DBLookupComboBox1->setKeyField("SEQUENCIAL_ESPECIE_TITULO");
    DBLookupComboBox1->setListField("DESCRICAO");
    DBLookupComboBox1->setListSource(DS_Especie_Titulo);
    LabelEmpenho = rotulo(painel, "LabelEmpenho", "Empenho", 8, 64);
    // The field ends at 110 + 80 = 190 and the description starts at x + 110 = 220, which leaves
    // 30 pixels for the search button between them.
    DBEditEmpenho = edit(painel, "DBEditEmpenho", "CODIGO_EMPENHO", {x, 64, 80, 22});
    SpeedButtonEmpenho = pesquisa(DBEditEmpenho, "SpeedButtonEmpenho");
    DBTextEmpenho = texto(painel, "DBTextEmpenho", "DESCRICAO_EMPENHO", {x + 110, 67, 370, 18});
    Label5 = rotulo(painel, "Label5", "Local", 8, 92);
    DBEditLocal = edit(painel, "DBEditLocal", "CODIGO_EMPRESA_LOCAL", {x, 92, 80, 22});
    SpeedButtonLocal = pesquisa(DBEditLocal, "SpeedButtonLocal");
    DBTextLocal = texto(painel, "DBTextLocal", "RAZAO_SOCIAL_EMPRESA", {x + 110, 95, 370, 18});
    DBCheckBox1 =
        construcao::vinculado(new ui::DBCheckBox(painel, "DBCheckBox1", "Deduzir do Acerto Final"),
                              "DEDUZ_ACERTO_FINAL", {x, 120, 200, 22});
    // Ticked stores "1" in DEDUZ_ACERTO_FINAL and unticked stores "0".
    DBCheckBox1->setValues("1", "0");

    GroupBox1 = new ui::GroupBox(painel, "GroupBox1", "Favorecido");
    GroupBox1->setGeometry(6, 148, 586, 270);
    Label6 = rotulo(GroupBox1, "Label6", "Nome", 8, 22);
    DBEditFavorecido = edit(GroupBox1, "DBEditFavorecido", "Favorecido", {x - 6, 22, 420, 22});
    DBEditFavorecido->setCharCase(ui::CharCase::Upper);
    SpeedButtonConta = pesquisa(DBEditFavorecido, "SpeedButtonConta");
    rdgTipoFavorecido = construcao::vinculado(
        new ui::DBRadioGroup(GroupBox1, "rdgTipoFavorecido", "Tipo Favorecido"),
        "TIPO_PESSOA_FAVORECIDO", {8, 50, 280, 44});
    rdgTipoFavorecido->setItems({"Pessoa Jurídica", "Pessoa Física"});
    // Values pair with the items by position: "Pessoa Jurídica" stores J and "Pessoa Física"
    // stores F. Reordering one list without the other would store the wrong person type.
    rdgTipoFavorecido->setValues({"J", "F"});
    rdgTipoFavorecido->setColumns(2);
    LabelCnpjCpf = rotulo(GroupBox1, "LabelCnpjCpf", "CNPJ", 300, 64);
    DBEditCnpjCpf = edit(GroupBox1, "DBEditCnpjCpf", "CNPJ_CPF_FAVORECIDO", {350, 64, 170, 22});
    Label7 = rotulo(GroupBox1, "Label7", "Banco", 8, 104);
    DBEditBanco = edit(GroupBox1, "DBEditBanco", "Banco", {x - 6, 104, 60, 22});
    SpeedButtonBanco = pesquisa(DBEditBanco, "SpeedButtonBanco");
    // Same spacing as on the panel: the bank field ends at 104 + 60 = 164 and the name starts at
    // 110 + 84 = 194, again 30 pixels for the button.
    DBTextBanco = texto(GroupBox1, "DBTextBanco", "Nome Banco", {x + 84, 107, 380, 18});
    Label8 = rotulo(GroupBox1, "Label8", "Agência", 8, 132);
    DBEditAgencia = edit(GroupBox1, "DBEditAgencia", "Agência", {x - 6, 132, 90, 22});
    Label9 = rotulo(GroupBox1, "Label9", "Dígito", 210, 132);
    DBEditDigitoAgencia =
        edit(GroupBox1, "DBEditDigitoAgencia", "DIGITO_AGENCIA", {260, 132, 40, 22});
    Label10 = rotulo(GroupBox1, "Label10", "Conta", 8, 160);
    DBEditConta = edit(GroupBox1, "DBEditConta", "Conta Corrente", {x - 6, 160, 90, 22});
    Label11 = rotulo(GroupBox1, "Label11", "Dígito", 210, 160);
    DBEditDigitoConta =
        edit(GroupBox1, "DBEditDigitoConta", "DIGITO_CONTA_CORRENTE", {260, 160, 40, 22});
    rdgTipoConta = construcao::vinculado(new ui::DBRadioGroup(GroupBox1, "rdgTipoConta", "Tipo"),
                                         "TIPO_CONTA", {8, 188, 300, 44});
    rdgTipoConta->setItems({"Conta Corrente", "Conta Poupança"});
    // Paired by position with the items above, so the first choice stores "1" and the second "2".
    rdgTipoConta->setValues({"1", "2"});
    rdgTipoConta->setColumns(2);
    // A plain check box with no field behind it: the choice belongs to one save and is not stored
    // with the advance. FormShow clears it each time the dialog opens.
    ckbAtualizaConta = new ui::CheckBox(GroupBox1, "ckbAtualizaConta",
                                        "Atualizar Conta no Cadastro do Fornecedor");
    ckbAtualizaConta->setGeometry(8, 240, 320, 22);

    // Every data control edits the detail's current advance.
    for (QWidget* w : findChildren<QWidget*>()) {
        // The search covers nested children, so the controls inside GroupBox1 are found as well.
        // Labels and buttons fail the cast, and a control without a field name is left alone. A
        // data control created after this loop would stay unbound.
        auto* b = dynamic_cast<ui::DataBinding*>(w);
        if (b && !b->dataField().isEmpty()) b->setDataSource(m_detalhe->DS_Adiantamento);
    }

    // The handlers are attached last, when the controls they touch already exist.
    rdgTipoFavorecido->onChange = [this](QObject* s) { rdgTipoFavorecidoClick(s); };
    DBComboBox1->onExit = [this](QObject* s) { DBComboBox1Exit(s); };
    SpeedButtonBanco->onClick = [this](QObject* s) { SpeedButtonBancoClick(s); };
    DBEditBanco->onExit = [this](QObject* s) { DBEditBancoExit(s); };
    SpeedButtonEmpenho->onClick = [this](QObject* s) { SpeedButtonEmpenhoClick(s); };
    DBEditEmpenho->onExit = [this](QObject* s) { DBEditEmpenhoExit(s); };
    SpeedButtonLocal->onClick = [this](QObject* s) { SpeedButtonLocalClick(s); };
    DBEditLocal->onExit = [this](QObject* s) { DBEditLocalExit(s); };
    SpeedButtonConta->onClick = [this](QObject* s) { SpeedButtonContaClick(s); };
    FirstTabField = DBDateEdit1;
}

TF_OrdemCompraAdiantamento::~TF_OrdemCompraAdiantamento() {
    // The child widgets are deleted later, by the Qt base class destructor, so they are detached
    // from the data source of the detail while this object is still whole.
    for (QWidget* w : findChildren<QWidget*>())
        if (auto* b = dynamic_cast<ui::DataBinding*>(w)) b->setDataSource(nullptr);
}

// Resolved on each call rather than kept, so the dialog follows whatever row the detail has made
// current.
db::Query& TF_OrdemCompraAdiantamento::adiantamento() const {
    return *m_detalhe->Q_Adiantamento;
}

// Uses the connection of the advance query itself, so the lookups and the supplier update run on
// the same session as the advance.
db::Session& TF_OrdemCompraAdiantamento::sessao() const {
    return ConexaoDe(*m_detalhe->Q_Adiantamento);
}

void TF_OrdemCompraAdiantamento::edita() {
    // The state is tested first so that a row being inserted or already edited is not put into
    // edit again.
    if (!adiantamento().isEditing()) adiantamento().edit();
}

// The search buttons write through here because the advance may still be in browse state when a
// button is clicked. The exit handlers return early on a row that is not being edited, so this
// must come before them.
void TF_OrdemCompraAdiantamento::define(const char* campo, const Value& valor) {
    edita();
    adiantamento().fieldByName(campo).setValue(valor);
}

// Ends the save by raising a silent abort after the warning, so callers need no return after it
// and no second message appears. The focus is set before the abort because nothing runs after it.
void TF_OrdemCompraAdiantamento::recusa(const QString& mensagem, QWidget* foco) {
    ui::messages().warning(mensagem);
    if (foco) setActiveControl(foco);
    db::silentAbort();
}

// ---------------------------------------------------------------- show and close

void TF_OrdemCompraAdiantamento::FormShow(QObject* Sender) {
    TF_DetailGrid5::FormShow(Sender);
    db::Query& a = adiantamento();
    // The date first; the species list holds those the user may use.
    DBDateEdit1->setFocusIfCan();
    // Closed before the parameter changes, so the list is read again for the user at every show.
    Q_Especie_Titulo->close();
    Q_Especie_Titulo->paramByName("USUARIO").setAsString(UsuarioBanco());
    Q_Especie_Titulo->open();
    // The species the advance holds is the list's current one (a new advance takes the
    // first the user may use, as its save would).
    const bool inserindo = a.state() == db::DataSetState::Insert;
    // A new advance has no species yet or may hold one the user cannot use; in both cases it gets
    // the list's current one. An existing advance keeps its species even when the user's list
    // lacks it, so merely opening the dialog does not change stored data.
    db::Field& especie = a.fieldByName("SEQUENCIAL_ESPECIE_TITULO");
    // With no species granted to the user there is nothing to choose, and the field keeps what it
    // holds. For a filled species, locate also moves the list to that row.
    if (!Q_Especie_Titulo->isEmpty()) {
        if (especie.isNull() ||
            !Q_Especie_Titulo->locate("SEQUENCIAL_ESPECIE_TITULO", especie.value()))
            if (inserindo)
                especie.setValue(
                    Q_Especie_Titulo->fieldByName("SEQUENCIAL_ESPECIE_TITULO").value());
    }
    // The place can be chosen just while the advance is new. The field, its search button and the
    // background colour change together, so a locked field also looks locked.
    DBEditLocal->setEnabled(inserindo);
    SpeedButtonLocal->setEnabled(inserindo);
    DBEditLocal->setColor(inserindo ? ui::colors::window() : ui::colors::buttonFace());
    // Printing is offered for an advance that already exists, not for one still being inserted.
    B_Imprimir->setEnabled(!inserindo);
    // The same dialog object is shown again for other advances, so a tick left from the previous
    // one would otherwise update the register unasked.
    ckbAtualizaConta->setChecked(false);
    // The commitment's caption follows the chart of accounts in use.
    plano_contas_unificado = static_cast<int>(ValorConfig("PLANO_CONTAS_UNIFICADO").asInteger());
    // The setting 1 means the unified chart. SpeedButtonEmpenhoClick makes the same comparison, so
    // caption and search agree for as long as the dialog is shown.
    LabelEmpenho->setCaption(plano_contas_unificado == 1 ? "Conta Contábil" : "Empenho");
    // The taxpayer number's caption and mask follow the payee's person type.
    AtualizaTipoFavorecido();
}

void TF_OrdemCompraAdiantamento::FormClose(QObject* Sender, ui::CloseAction& Action) {
    // The base form may refuse the close by setting Action to None. The dialog then stays on
    // screen and still needs its species list open.
    TF_DetailGrid5::FormClose(Sender, Action);
    if (Action == ui::CloseAction::None) return;
    // The species list speaks for the advance only while the dialog is open.
    Q_Especie_Titulo->close();
}

// ---------------------------------------------------------------- payee and kind

void TF_OrdemCompraAdiantamento::rdgTipoFavorecidoClick(QObject*) {
    AtualizaTipoFavorecido();
}

void TF_OrdemCompraAdiantamento::AtualizaTipoFavorecido() {
    // The radio can report a change while the advance query is closed, when there is no field to
    // mask.
    if (!adiantamento().active()) return;
    // The radio's choice: a click reaches here before the radio writes it into the field.
    zempo::AtualizaTipoFavorecido(sessao(), rdgTipoFavorecido->value(), *LabelCnpjCpf,
                                  adiantamento().fieldByName("CNPJ_CPF_FAVORECIDO"));
}

void TF_OrdemCompraAdiantamento::DBComboBox1Exit(QObject*) {
    // Fills in defaults when the user leaves the kind. A row that is merely being browsed is left
    // untouched, so tabbing through the dialog changes nothing.
    db::Query& a = adiantamento();
    if (!a.active() || !a.isEditing()) return;
    db::Session& s = sessao();
    // Read once, before the fields below are written, and used for both the account lookup and the
    // ICMS test.
    const Value tipo = a.fieldByName("Tipo").value();
    // The payee name every new advance starts with does not keep the rancher's registered
    // account for the kind from being offered; an account already typed does.
    if (semValorAdiantamento(a.fieldByName("Banco")) &&
        semValorAdiantamento(a.fieldByName("Agência")) &&
        semValorAdiantamento(a.fieldByName("Conta Corrente"))) {
        // Looks for the account that the order's rancher has registered for this very kind, for
        // example "FRETE". Another kind gives another account or none.
        const auto conta = detalhe_oc::primeiraLinha(
            s,
            "SELECT /*PRG# 3357*/ CODIGO_BANCO, AGENCIA, CONTA, NOME FROM "
            "ZEMPO_FIN.CONTA_CORRENTE_ENTIDADE WHERE TIPO = :TIPO AND ID_ENTIDADE = :ID_ENTIDADE",
            {{"TIPO", tipo},
             {"ID_ENTIDADE",
              m_detalhe->MainTable->fieldByName("ID_ENTIDADE_PROPRIETARIO").value()}});
        // Without a registered account the payee fields stay as they were, including the name. The
        // indexes follow the SELECT: 0 is the bank, 1 the agency, 2 the account and 3 the name.
        if (!conta.empty()) {
            a.fieldByName("Favorecido").setValue(conta[3]);
            a.fieldByName("Banco").setValue(conta[0]);
            // The bank name is a separate field of the advance and is not in the account row, so
            // it is looked up from the bank code just copied.
            a.fieldByName("Nome Banco")
                .setValue(BuscaValor("ZEMPO_FIN.BANCO", "NOME", "CODIGO_BANCO", "", conta[0]));
            a.fieldByName("Agência").setValue(Value(conta[1].asString()));
            a.fieldByName("Conta Corrente").setValue(conta[2]);
        }
    }
    // A purchase ICMS advance without a value takes the order's ICMS and its commitment.
    if (tipo.asString() == "ICMS COMPRA" && a.fieldByName("Valor").isNull()) {
        // DUAL with a left join yields a row even when the company has no parameters. The ICMS
        // value is then still offered and the commitment comes back null.
        const auto icms = detalhe_oc::primeiraLinha(
            s,
            "SELECT P.EMPENHO_ADIANTAMENTO_ICMS, "
            "ZEMPO_PEC.PKG_ADIANTAMENTO_COMPRA_GADO.VALOR_ADIANTAMENTO_ICMS(:ID_ORDEM_COMPRA_GADO) "
            "VALOR_ICMS FROM DUAL LEFT JOIN ZEMPO_PEC.PARAMETROS P ON P.CODIGO_EMPRESA = :EMPRESA",
            {{"ID_ORDEM_COMPRA_GADO", a.fieldByName("ID_ORDEM_COMPRA_GADO").value()},
             {"EMPRESA", m_detalhe->MainTable->fieldByName("Empresa").value()}});
        if (!icms.empty()) {
            // The indexes follow the SELECT again: 1 is the value and 0 the commitment. A value
            // already entered, even 0, is not null and so is never replaced here.
            a.fieldByName("Valor").setValue(icms[1]);
            a.fieldByName("CODIGO_EMPENHO").setValue(icms[0]);
            // Refreshes the description for the commitment just set; a null commitment clears it.
            DBEditEmpenhoExit(DBEditEmpenho);
        }
    }
}

// ---------------------------------------------------------------- lookups

void TF_OrdemCompraAdiantamento::SpeedButtonBancoClick(QObject*) {
    // A null result means nothing was chosen, and the advance is left as it was, without even
    // entering edit. The other search buttons follow the same pattern.
    const Value banco = detalhe_oc::pesquisa(SqlPesquisaBanco());
    if (banco.isNull()) return;
    define("Banco", banco);
    DBEditBancoExit(DBEditBanco);
}

void TF_OrdemCompraAdiantamento::DBEditBancoExit(QObject*) {
    SaidaBanco(adiantamento(), "Banco", "Nome Banco");
}

// Both results outlive the call, one being a static string and the other a literal, so the caller
// may keep the pointer.
const char* TF_OrdemCompraAdiantamento::SqlPesquisaEmpenho(bool planoUnificado) {
    return planoUnificado ? sqlEmpenhoUnificado().c_str() : kSqlEmpenhoFuncionario;
}

void TF_OrdemCompraAdiantamento::SpeedButtonEmpenhoClick(QObject*) {
    if (!F_PesquisaGlobal5) return;
    // The company comes from the order, not from the place chosen for the advance, so the
    // commitments offered are those of the buying company.
    const Value empenho = F_PesquisaGlobal5->Open(
        SqlPesquisaEmpenho(plano_contas_unificado == 1), 2, 1, 3, pgWordSearch, {},
        {{"CODIGO_EMPRESA", m_detalhe->MainTable->fieldByName("Empresa").value()}});
    if (empenho.isNull()) return;
    define("CODIGO_EMPENHO", empenho);
    DBEditEmpenhoExit(DBEditEmpenho);
}

void TF_OrdemCompraAdiantamento::DBEditEmpenhoExit(QObject*) {
    db::Query& a = adiantamento();
    if (!a.active() || !a.isEditing()) return;
    const db::Field& empenho = a.fieldByName("CODIGO_EMPENHO");
    // An emptied commitment clears its description, so the text of the previous code does not
    // remain beside an empty field.
    a.fieldByName("DESCRICAO_EMPENHO")
        .setValue(semValorAdiantamento(empenho)
                      ? Value()
                      : BuscaValor("ZEMPO_GER.EMPENHO", "DESCRICAO", "CODIGO_EMPENHO", "",
                                   empenho.value()));
}

void TF_OrdemCompraAdiantamento::SpeedButtonLocalClick(QObject*) {
    const Value empresa = detalhe_oc::pesquisa(
        R"(SELECT /*PRG# 3357*/ CODIGO_EMPRESA "Código",RAZAO_SOCIAL "Razão Social" FROM ZEMPO_FIS.EMPRESA)");
    if (empresa.isNull()) return;
    define("CODIGO_EMPRESA_LOCAL", empresa);
    DBEditLocalExit(DBEditLocal);
}

// Works as DBEditEmpenhoExit does, for the company of the place: the name is looked up from the
// code, or cleared when the code is empty.
void TF_OrdemCompraAdiantamento::DBEditLocalExit(QObject*) {
    db::Query& a = adiantamento();
    if (!a.active() || !a.isEditing()) return;
    const db::Field& empresa = a.fieldByName("CODIGO_EMPRESA_LOCAL");
    a.fieldByName("RAZAO_SOCIAL_EMPRESA")
        .setValue(semValorAdiantamento(empresa)
                      ? Value()
                      : BuscaValor("ZEMPO_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", "",
                                   empresa.value()));
}

void TF_OrdemCompraAdiantamento::SpeedButtonContaClick(QObject*) {
    if (!F_PesquisaGlobal5) return;
    // The search is built with the same flag that CopiaContaFavorecido passes to
    // LeContaFavorecido, because the key found here is read there. Changing one call requires
    // changing the other.
    const PesquisaContaFavorecido pesquisa = SqlPesquisaContaFavorecido(false);
    const Value chave = F_PesquisaGlobal5->Open(
        pesquisa.sql, pesquisa.colunaChave, 8, 3, pgWordSearch, {},
        {{"ID_ENTIDADE", m_detalhe->MainTable->fieldByName("ID_ENTIDADE_PROPRIETARIO").value()}});
    if (chave.isNull()) return;
    CopiaContaFavorecido(chave);
}

void TF_OrdemCompraAdiantamento::CopiaContaFavorecido(const Value& chave) {
    // The account is read before the advance enters edit, so a key that finds nothing leaves the
    // row untouched.
    const auto conta = LeContaFavorecido(sessao(), chave, false);
    if (!conta) return;
    // Needed before the first assignment, since the search button can be used on a row that is
    // still in browse state.
    edita();
    db::Query& a = adiantamento();
    a.fieldByName("Favorecido").setValue(conta->nome);
    a.fieldByName("CNPJ_CPF_FAVORECIDO").setValue(conta->cnpjCpf);
    a.fieldByName("Banco").setValue(conta->banco);
    // Called right after the bank code is written, so that the bank name matches the new bank and
    // not the previous one.
    DBEditBancoExit(DBEditBanco);
    a.fieldByName("Agência").setValue(conta->agencia);
    a.fieldByName("DIGITO_AGENCIA").setValue(conta->digitoAgencia);
    a.fieldByName("Conta Corrente").setValue(conta->conta);
    a.fieldByName("DIGITO_CONTA_CORRENTE").setValue(conta->digitoConta);
    a.fieldByName("TIPO_CONTA").setValue(conta->tipoConta);
    a.fieldByName("TIPO_PESSOA_FAVORECIDO").setValue(conta->tipoPessoa);
    // The mask is taken from the entity that owns the account copied, whereas
    // AtualizaTipoFavorecido works from the radio's choice.
    a.fieldByName("CNPJ_CPF_FAVORECIDO")
        .setEditMask(MascaraCnpjCpf(sessao(), conta->idEntidade).toStdString());
}

// ---------------------------------------------------------------- save

void TF_OrdemCompraAdiantamento::B_GravaClick(QObject* Sender) {
    // The checks below run in order and recusa leaves the method at the first failure, so the base
    // save starts when they have all passed.
    db::Query& a = adiantamento();
    // What is being typed counts.
    if (a.isEditing()) ExecutaOnExit();
    // The order row supplies the rancher whose register is consulted; the bank, agency and account
    // come from the advance.
    const db::Query& ordem = *m_detalhe->MainTable;
    // The payee's account is active in the supplier register.
    if (!zempo::ValidaContaFavorecido(
            sessao(), ordem.fieldByName("ID_ENTIDADE_PROPRIETARIO").asFloat(),
            a.fieldByName("Banco").asFloat(),
            QString::fromStdString(a.fieldByName("Agência").asString()),
            QString::fromStdString(a.fieldByName("Conta Corrente").asString())))
        recusa(
            "Atenção! Conta Corrente do Favorecido esta Inativa no Cadastro de Fornecedor! Não "
            "pode ser utilizada, por favor verifique.",
            DBEditBanco);
    // Updating the register needs the payee's name, bank, agency and account.
    const bool atualiza = ckbAtualizaConta->isChecked();
    // These checks apply just when the register is to be updated. They stop an incomplete account
    // from overwriting the one in the supplier row, and each puts the focus on the control to be
    // filled.
    if (atualiza) {
        if (semValorAdiantamento(ordem.fieldByName("Pecuarista")))
            recusa("Atenção! Nome do Favorecido não informado!", DBEditFavorecido);
        if (semValorAdiantamento(a.fieldByName("Banco")))
            recusa("Atenção! Banco do Favorecido não informado!", DBEditBanco);
        if (semValorAdiantamento(a.fieldByName("Agência")))
            recusa("Atenção! Agência do Favorecido não informado!", DBEditAgencia);
        if (semValorAdiantamento(a.fieldByName("Conta Corrente")))
            recusa("Atenção! Conta Corrente do Favorecido não informado!", DBEditConta);
    }
    // The register's writes go with the advance in the save's transaction.
    const QScopedValueRollback<bool> conta(m_atualizaConta, atualiza);
    // m_atualizaConta carries the check box's choice for the length of this call, where the commit
    // hook reads it. It returns to its former value even when the save ends in an exception, so a
    // failed save does not leave an update pending for the next one.
    TF_DetailGrid5::B_GravaClick(Sender);
}

// Reached through the commit hook of FormCreate while the advance is being saved. Calling it on
// its own would write the supplier row outside that save.
void TF_OrdemCompraAdiantamento::atualizaCadastroFornecedor() {
    db::Session& s = sessao();
    const ContaBancaria conta = ContaDoAdiantamento(adiantamento());
    const Value entidade = m_detalhe->MainTable->fieldByName("ID_ENTIDADE_PROPRIETARIO").value();
    // The supplier row is found by the order's rancher, not by the payee's name or taxpayer
    // number. An advance payable to someone else therefore still writes to the rancher's row.
    s.execute(SqlAtualizaContaFornecedor(), {{"CODIGO_BANCO", conta.banco},
                                             {"CODIGO_AGENCIA", conta.agencia},
                                             {"DIGITO_AGENCIA", conta.digitoAgencia},
                                             {"CONTA_CORRENTE_FORNECEDOR", conta.conta},
                                             {"DIGITO_CONTA_CORRENTE", conta.digitoConta},
                                             {"TIPO_CONTA", conta.tipoConta},
                                             {"OLD_ID_ENTIDADE", entidade}});
    // The person type is taken from the radio as shown rather than from the field in conta.
    AtualizaTipoPessoaConta(s, entidade, conta, Value(rdgTipoFavorecido->value().toStdString()));
}

// ---------------------------------------------------------------- report

DadosRelatorioAdiantamento TF_OrdemCompraAdiantamento::DadosDoRelatorio() const {
    const db::Query& ordem = *m_detalhe->MainTable;
    const db::Query& a = adiantamento();
    // Reads from the queries what the dialog has no control for: the order's number, assessor,
    // rancher and rural property. The remaining values come from the controls, so the report shows
    // them formatted as on screen, including edits not yet saved.
    auto campo = [](const db::Query& q, const char* nome) {
        return QString::fromStdString(q.fieldByName(nome).asString());
    };
    // Joins code and name, so "12" and "Matriz" give "12 - Matriz". With both empty the dash alone
    // remains.
    auto codigoNome = [](const QString& codigo, const QString& nome) {
        return codigo + " - " + nome;
    };
    DadosRelatorioAdiantamento d;
    d.ordem = campo(a, "ID_ORDEM_COMPRA_GADO");
    d.assessor = codigoNome(campo(ordem, "Código Assessor"), campo(ordem, "Assessor Pecuário"));
    d.pecuarista = codigoNome(campo(ordem, "Código Pecuarista"), campo(ordem, "Pecuarista"));
    d.propriedade =
        codigoNome(campo(ordem, "ID_PROPRIEDADE_RURAL"), campo(ordem, "Propriedade Rural"));
    d.dataPagamento = DBDateEdit1->text();
    d.local = codigoNome(DBEditLocal->text(), DBTextLocal->text());
    d.tipo = DBComboBox1->currentText();
    d.valor = DBEdit1->text();
    d.especie = DBLookupComboBox1->currentText();
    d.contaContabil = codigoNome(DBEditEmpenho->text(), DBTextEmpenho->text());
    d.nome = DBEditFavorecido->text();
    d.banco = codigoNome(DBEditBanco->text(), DBTextBanco->text());
    d.agencia = DBEditAgencia->text();
    d.digitoAgencia = DBEditDigitoAgencia->text();
    d.conta = DBEditConta->text();
    d.digitoConta = DBEditDigitoConta->text();
    // The index is negative when no account type is chosen, and the report then gets an empty
    // text. Index 1 gives "Conta Poupança".
    const int tipoConta = rdgTipoConta->itemIndex();
    d.tipoConta = tipoConta >= 0 ? rdgTipoConta->items().value(tipoConta) : QString();
    d.cnpjCpf = DBEditCnpjCpf->text();
    d.usuario = QString::fromStdString(UsuarioBanco());
    return d;
}

void TF_OrdemCompraAdiantamento::B_ImprimirClick(QObject*) {
    // The report works on values gathered before the preview opens, not on the live controls.
    RelatorioAdiantamento relatorio(DadosDoRelatorio());
    relatorio.Preview(this);
    // Leaves the advance in edit state once the preview returns, even when it was being browsed
    // before.
    edita();
}

void TF_OrdemCompraAdiantamento::FormCreate(QObject* Sender) {
    TF_DetailGrid5::FormCreate(Sender);
    // Hook 0 is the one that writes the register; other hook numbers pass through without effect.
    // Outside B_GravaClick the flag is false, so a commit reached another way does not touch the
    // supplier row.
    OnCommit = [this](int gancho) {
        if (gancho == 0 && m_atualizaConta) atualizaCadastroFornecedor();
    };
}

}  // namespace zempo
