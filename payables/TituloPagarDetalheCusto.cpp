/*
 * Drives a dialog that edits one row of a dataset owned by the detail form: controls bind to that
 * row, and searches and typed codes write into it. Liga must run before the dialog is shown,
 * because the row and the session both come from the detail it stores. A search ends by calling
 * the exit handler of its field, so picked and typed codes get the same checks and descriptions.
 * The flag plano_contas_unificado, read in FormShow, selects the SQL and the parameters; under it,
 * Q_ContaContabil keeps the last account look-up, which the cost object search then reads.
 */
#include "payables/TituloPagarDetalheCusto.h"

#include "data/ZEMPO.h"
#include "forms/base/ConstrucaoTela.h"
#include "forms/base/PesquisaGlobal2.h"
#include "payables/TituloPagarDetalhe.h"
#include "payables/rules/RegrasCustoTituloPagar.h"
#include "platform/db/abort.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/menu.h"
#include "platform/ui/messages.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/widgets.h"

namespace zempo {

namespace {

using db::Value;

QString qstrCusto(const std::string& s) {
    return QString::fromStdString(s);
}

// The employee of the session user may use the cost object O.
const char* const kObjetoDoUsuario =
    "EXISTS (SELECT 1 FROM ZEMPO_GER.OBJETO_CUSTO_FUNCIONARIO OCF JOIN ZEMPO_RH.FUNCIONARIO F ON "
    "F.CODIGO_FUNCIONARIO = OCF.CODIGO_FUNCIONARIO WHERE OCF.CODIGO_OBJETO_CUSTO = "
    "O.CODIGO_OBJETO_CUSTO AND F.USERNAME = USER)";

}  // namespace

TF_Titulo_Pagar_Detalhe_Custo::TF_Titulo_Pagar_Detalhe_Custo(QWidget* parent, const QString& name)
    : TF_DetailGrid2(parent, name) {
    setCaption("Distribuição Financeira");
    resize(620, 400);
    auto* corpo = new ui::Panel(this, "Panel1");
    corpo->setBevelOuter(ui::BevelStyle::None);
    corpo->setAlign(ui::Align::Client);

    // The controls get only their field names here; the data source arrives in Liga, so until then
    // they show no row.
    construcao::rotulo(corpo, "Label1", "Valor", 8, 8);
    DBEdit1 = construcao::vinculado(new ui::DBNumberEdit(corpo, "DBEdit1"), "VALOR",
                                    QRect(110, 8, 120, 22));

    GroupBox1 = new ui::GroupBox(corpo, "GroupBox1", "Destino");
    GroupBox1->setGeometry(4, 36, 600, 110);
    Label3 = construcao::rotulo(GroupBox1, "Label3", "Empenho", 8, 20);
    DBEdit3 = construcao::edit(GroupBox1, "DBEdit3", "CODIGO_EMPENHO", {106, 20, 80, 22});
    b_empenho = construcao::pesquisa(DBEdit3, "b_empenho");
    DBText1 = construcao::vinculado(new ui::DBText(GroupBox1, "DBText1"), "DESCRICAO_EMPENHO",
                                    QRect(216, 23, 370, 18));
    construcao::rotulo(GroupBox1, "Label2", "Objeto Custo", 8, 48);
    DBEdit2 = construcao::edit(GroupBox1, "DBEdit2", "CODIGO_OBJETO_CUSTO", {106, 48, 80, 22});
    b_objeto = construcao::pesquisa(DBEdit2, "b_objeto");
    DBText2 = construcao::vinculado(new ui::DBText(GroupBox1, "DBText2"), "DESCRICAO_OBJETO_CUSTO",
                                    QRect(216, 51, 370, 18));
    L_Conta_Contabil = construcao::rotulo(GroupBox1, "L_Conta_Contabil", "", 8, 78);
    L_Conta_Contabil->setBold(true);

    construcao::rotulo(corpo, "Label4", "Observação", 8, 152);
    DBMemo1 = new ui::DBMemo(corpo, "DBMemo1");
    DBMemo1->setDataField("OBSERVACAO");
    DBMemo1->setMaxLength(500);
    DBMemo1->setGeometry(110, 152, 494, 70);

    Panelhistorico = new ui::Panel(corpo, "Panelhistorico");
    Panelhistorico->setGeometry(4, 228, 600, 34);
    construcao::rotulo(Panelhistorico, "Label5", "Histórico Contábil", 4, 6);
    DBEdit4 = construcao::edit(Panelhistorico, "DBEdit4", "CODIGO_HISTORICO", {106, 6, 80, 22});
    btn_historico = construcao::pesquisa(DBEdit4, "btn_historico");
    DBText3 = construcao::vinculado(new ui::DBText(Panelhistorico, "DBText3"),
                                    "DESCRICAO_HISTORICO", QRect(216, 9, 370, 18));
    // Stays hidden until FormShow has read the parameter that decides whether the history is
    // shown.
    Panelhistorico->hide();

    construcao::rotulo(corpo, "Label6", "Distribuído", 8, 272);
    lblDistribuido = construcao::rotulo(corpo, "lblDistribuido", "", 110, 272);
    lblDistribuido->setBold(true);
    construcao::rotulo(corpo, "Label7", "A Distribuir", 260, 272);
    lblADistribuir = construcao::rotulo(corpo, "lblADistribuir", "", 360, 272);
    lblADistribuir->setBold(true);

    // The search handlers also call the exit handlers directly, so a change to an exit check
    // affects both typing and searching.
    b_empenho->onClick = [this](QObject* s) { b_empenhoClick(s); };
    b_objeto->onClick = [this](QObject* s) { b_objetoClick(s); };
    btn_historico->onClick = [this](QObject* s) { btn_historicoClick(s); };
    DBEdit3->onExit = [this](QObject* s) { DBEdit3Exit(s); };
    DBEdit2->onExit = [this](QObject* s) { DBEdit2Exit(s); };
    DBEdit4->onExit = [this](QObject* s) { DBEdit4Exit(s); };

    // The query is created without an owner because the unique_ptr owns it; Q_ContaContabil is
    // only an alias to it and must not be deleted.
    m_contaContabil = std::make_unique<db::Query>(nullptr, "Q_ContaContabil");
    Q_ContaContabil = m_contaContabil.get();
    Q_ContaContabil->sql().setText(kSqlContaContabilCusto);
}

// The controls are child widgets, which Qt deletes only after this body has run. They are unbound
// first so that none of them still refers to the detail's data source while it is being torn down.
// DataBinding is reached by dynamic_cast because the search is made over plain widgets.
TF_Titulo_Pagar_Detalhe_Custo::~TF_Titulo_Pagar_Detalhe_Custo() {
    for (QWidget* w : findChildren<QWidget*>())
        if (auto* b = dynamic_cast<ui::DataBinding*>(w)) b->setDataSource(nullptr);
}

void TF_Titulo_Pagar_Detalhe_Custo::Liga(TF_Titulo_Pagar_Detalhe* detalhe) {
    Detalhe = detalhe;
    MainTable = detalhe->Q_Custo_Titulo_Pagar;
    // The provider is a callback, so the connection is taken from the cost query when it is asked
    // for, not fixed at this point. Capturing this is possible because the dialog owns the query.
    Q_ContaContabil->setSessionProvider([this]() -> db::Session& { return ConexaoDe(custo()); });
    for (QWidget* w : findChildren<QWidget*>())
        if (auto* b = dynamic_cast<ui::DataBinding*>(w))
            b->setDataSource(detalhe->DS_Custo_Titulo_Pagar);
}

// Throws instead of returning a null row, so the handlers can use the result without testing it; a
// call before Liga ends in a DatasetError.
db::Query& TF_Titulo_Pagar_Detalhe_Custo::custo() const {
    if (!Detalhe) throw db::DatasetError("F_Titulo_Pagar_Detalhe_Custo: no cost rows");
    return *Detalhe->Q_Custo_Titulo_Pagar;
}

// Detalhe->MainTable is the payable, whereas this dialog's own MainTable is the cost query set in
// Liga. The two must not be swapped.
db::Query& TF_Titulo_Pagar_Detalhe_Custo::titulo() const {
    if (!Detalhe || !Detalhe->MainTable)
        throw db::DatasetError("F_Titulo_Pagar_Detalhe_Custo: no payable row");
    return *Detalhe->MainTable;
}

// The company is read from the payable, not from the cost row, so every look-up that binds it
// follows the payable being edited.
Value TF_Titulo_Pagar_Detalhe_Custo::empresa() const {
    return titulo().fieldByName("CODIGO_EMPRESA").value();
}

// Shows texts that are ready for display; the dialog does no arithmetic on the totals itself.
void TF_Titulo_Pagar_Detalhe_Custo::MostraTotais(const QString& distribuido,
                                                 const QString& aDistribuir) {
    lblDistribuido->setCaption(distribuido);
    lblADistribuir->setCaption(aDistribuir);
}

// ---------------------------------------------------------------- show and close

void TF_Titulo_Pagar_Detalhe_Custo::FormShow(QObject* Sender) {
    // Set before the base FormShow runs, so that the base class finds the first field already
    // chosen.
    FirstTabField = DBEdit1;
    TF_DetailGrid2::FormShow(Sender);
    for (QWidget* w : std::initializer_list<QWidget*>{B_Grava, B_Novo}) w->setEnabled(true);
    Grava1->setEnabled(true);
    // Must be read before DBEdit2Exit and verifica_conta_contabil are used below, since the SQL,
    // the parameters and the messages depend on it.
    plano_contas_unificado = int(ValorConfig("plano_contas_unificado").asInteger());
    db::Query& c = custo();
    // A row with origin "A" keeps its commitment and cost object locked. Disabling the edits also
    // switches off their exit checks, because DBEdit3Exit and DBEdit2Exit test isEnabled first.
    const bool automatica = c.fieldByName("ORIGEM").asString() == "A";
    for (QWidget* w : std::initializer_list<QWidget*>{DBEdit3, DBEdit2, b_objeto, b_empenho})
        w->setEnabled(!automatica);
    // A new row has no account line to show yet. An existing one goes through the cost object's
    // exit handler, which checks the stored code, refreshes its description and builds the account
    // line.
    if (c.state() == db::DataSetState::Insert) {
        L_Conta_Contabil->setCaption("");
    } else {
        try {
            DBEdit2Exit(this);
        } catch (const db::Abort&) {
            // The warning has been shown; the dialog opens on the row all the same.
        }
    }
    // The look-up writes to the cost row and would itself start an edit, so on opening it runs
    // only when the row is in edit state by now. DBEdit2Exit may have put it there a moment
    // earlier.
    if (c.state() == db::DataSetState::Edit && plano_contas_unificado == 1)
        verifica_conta_contabil(c.fieldByName("CODIGO_EMPENHO").value());
    Label3->setCaption(plano_contas_unificado == 1 ? "Conta Contábil" : "Empenho");
    L_Conta_Contabil->setVisible(plano_contas_unificado != 1);
    // A null parameter value counts as off: only the value 1 makes the history panel visible.
    const Value historico = ConexaoDe(c).selectValue(
        "SELECT /*PRG #6101*/ VALOR_N FROM ZEMPO_FIS.PARAMETRO_CONTABIL WHERE NOME = "
        "'p$_visualiza_historico_titulo_pagar'");
    Panelhistorico->setVisible(!historico.isNull() && historico.asInteger() == 1);
}

void TF_Titulo_Pagar_Detalhe_Custo::FormClose(QObject* Sender, ui::CloseAction& Action) {
    TF_DetailGrid2::FormClose(Sender, Action);
    // The base class can leave the action at None, which means the dialog stays open; the detail's
    // total is then not reopened.
    if (Action == ui::CloseAction::None) return;
    if (Detalhe) Detalhe->ReabreTotalCusto();
}

void TF_Titulo_Pagar_Detalhe_Custo::B_GravaClick(QObject* Sender) {
    // Pending text in DBEdit3 has to reach the field before the null test, or a code just typed
    // would be taken as missing. With no commitment, silentAbort leaves the method before the base
    // class saves.
    DBEdit3->commitPending();
    if (custo().fieldByName("CODIGO_EMPENHO").isNull()) {
        ui::messages().information("Cadastre um empenho válido!");
        DBEdit3->setFocusIfCan();
        db::silentAbort();
    }
    TF_DetailGrid2::B_GravaClick(Sender);
}

// ---------------------------------------------------------------- the account look-up

void TF_Titulo_Pagar_Detalhe_Custo::verifica_conta_contabil(const Value& Empenho) {
    // Looks up the account for a commitment and the payable's company, then decides from two
    // counts what happens to the cost object. With centre 1 and object 1, the single object is
    // filled in and locked. With centre 1 and object 3, the current object stays and the field
    // opens for a choice. With centre 0, the object is cleared and locked. The query stays open
    // afterwards, because sqlObjeto and bindsObjeto read its current row.
    db::Query& c = custo();
    Q_ContaContabil->close();
    Q_ContaContabil->paramByName("codigo_empenho").setValue(Empenho);
    Q_ContaContabil->paramByName("codigo_empresa").setValue(empresa());
    Q_ContaContabil->open();
    // Starts the edit before any branch is chosen, so calling this puts the row in edit state even
    // when no field changes.
    if (!c.isEditing()) c.edit();
    // No account found gives 0 for both counts and so ends in the last branch, which clears the
    // cost object.
    const bool linha = !Q_ContaContabil->isEmpty();
    const int centro =
        linha ? int(Q_ContaContabil->fieldByName("POSSUI_CENTRO_CUSTO").asInteger()) : 0;
    const int objetos =
        linha ? int(Q_ContaContabil->fieldByName("POSSUI_OBJETO_CUSTO").asInteger()) : 0;
    if (centro == 1 && objetos == 1) {
        c.fieldByName("CODIGO_OBJETO_CUSTO")
            .setValue(Q_ContaContabil->fieldByName("CODIGO_OBJETO_CUSTO").value());
        c.fieldByName("DESCRICAO_OBJETO_CUSTO")
            .setValue(Q_ContaContabil->fieldByName("DESCRICAO").value());
        b_objeto->setEnabled(false);
        DefineEditavel(DBEdit2, 0);
    } else if (centro != 0) {
        // Rows of origin "A" stay locked as FormShow left them, even if the account allows a
        // choice of objects.
        if (c.fieldByName("ORIGEM").asString() != "A") {
            b_objeto->setEnabled(true);
            DefineEditavel(DBEdit2, 1);
        }
    } else {
        c.fieldByName("CODIGO_OBJETO_CUSTO").clear();
        c.fieldByName("DESCRICAO_OBJETO_CUSTO").clear();
        b_objeto->setEnabled(false);
        DefineEditavel(DBEdit2, 0);
    }
}

// ---------------------------------------------------------------- searches

Value TF_Titulo_Pagar_Detalhe_Custo::pesquisa(const std::string& sql, int resultado, int coluna,
                                              int operador, const db::Binds& binds) {
    // Uses the shared search dialog when there is one; otherwise it creates one that lives only
    // for this call, held by proprio until the chosen value has been returned.
    TF_PesquisaGlobal2* dialogo = F_PesquisaGlobal2;
    ui::FormPtr<TF_PesquisaGlobal2> proprio;
    if (!dialogo) {
        proprio = ui::make<TF_PesquisaGlobal2>(this);
        dialogo = proprio.get();
    }
    return dialogo->Open(sql, resultado, coluna, operador, pgWordSearch, binds);
}

std::string TF_Titulo_Pagar_Detalhe_Custo::sqlEmpenho(bool narrowed) const {
    std::string sql;
    // Both variants put the description first and the code second, which is why b_empenhoClick
    // asks for result column 2. Both need EMPRESA, and CODIGO only when narrowed. The unified
    // variant takes accounts without children, from the company itself or from one that FILIAL
    // links to it.
    if (plano_contas_unificado == 1) {
        sql =
            "SELECT DISTINCT E.DESCRICAO \"Descrição\", E.CODIGO_EMPENHO \"Conta Contábil\" FROM "
            "ZEMPO_GER.EMPENHO E JOIN ZEMPO_GER.GRUPO_EMPENHO G ON G.CODIGO_GRUPO_EMPENHO = "
            "E.CODIGO_GRUPO_EMPENHO JOIN ZEMPO_FIS.CONTA_CONTABIL C ON C.CONTA = E.CODIGO_EMPENHO "
            "AND (C.CODIGO_EMPRESA = :EMPRESA OR C.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM "
            "ZEMPO_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :EMPRESA)) WHERE G.TIPO IN ('D', "
            "'I') AND E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1 AND "
            "ZEMPO_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) = 0";
    } else {
        // This variant keeps commitments tied, for the company, to a cost object that the session
        // user's employee may use. The joins yield a row for each such object, so a commitment
        // with three permitted objects would appear three times without DISTINCT.
        sql =
            "SELECT DISTINCT E.DESCRICAO \"Descrição\", E.CODIGO_EMPENHO \"Código Empenho\" FROM "
            "ZEMPO_GER.EMPENHO E JOIN ZEMPO_GER.GRUPO_EMPENHO G ON G.CODIGO_GRUPO_EMPENHO = "
            "E.CODIGO_GRUPO_EMPENHO JOIN ZEMPO_GER.EMPENHO_CONTA EC ON EC.CODIGO_EMPENHO = "
            "E.CODIGO_EMPENHO AND EC.CODIGO_EMPRESA = :EMPRESA JOIN "
            "ZEMPO_GER.OBJETO_CUSTO_FUNCIONARIO OCF ON OCF.CODIGO_OBJETO_CUSTO = "
            "EC.CODIGO_OBJETO_CUSTO JOIN ZEMPO_RH.FUNCIONARIO F ON F.CODIGO_FUNCIONARIO = "
            "OCF.CODIGO_FUNCIONARIO AND F.USERNAME = USER WHERE G.TIPO IN ('D', 'I') AND "
            "E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1";
    }
    if (narrowed) sql += " AND E.CODIGO_EMPENHO = :CODIGO";
    return sql;
}

std::string TF_Titulo_Pagar_Detalhe_Custo::sqlObjeto(bool narrowed) const {
    std::string sql = std::string(
                          "SELECT O.DESCRICAO \"Descrição\", O.CODIGO_OBJETO_CUSTO \"Código\" FROM "
                          "ZEMPO_GER.OBJETO_CUSTO O WHERE O.ATIVO = 1 AND ")
                          .append(kObjetoDoUsuario);
    if (plano_contas_unificado == 1) {
        // The list is limited to the account's own objects only when the look-up counted more than
        // one. With a count of 0 or 1, or with no open look-up, only the active and user
        // conditions apply, and the SQL then has no CONTA or EMPENHO parameter.
        if (Q_ContaContabil->active() && !Q_ContaContabil->isEmpty() &&
            Q_ContaContabil->fieldByName("POSSUI_OBJETO_CUSTO").asInteger() > 1)
            sql +=
                " AND O.CODIGO_OBJETO_CUSTO IN (SELECT CO.CODIGO_OBJETO_CUSTO FROM "
                "ZEMPO_FIS.CONTA_CONTABIL_OBJETO_CUSTO CO JOIN ZEMPO_FIS.CONTA_CONTABIL C ON "
                "C.CODIGO_CONTA_CONTABIL = CO.CODIGO_CONTA_CONTABIL WHERE "
                "CO.CODIGO_CONTA_CONTABIL = :CONTA AND C.CONTA = :EMPENHO)";
    } else {
        sql +=
            " AND EXISTS (SELECT 1 FROM ZEMPO_GER.EMPENHO_CONTA EC WHERE EC.CODIGO_OBJETO_CUSTO = "
            "O.CODIGO_OBJETO_CUSTO AND EC.CODIGO_EMPENHO = :EMPENHO AND EC.CODIGO_EMPRESA = "
            ":EMPRESA)";
    }
    if (narrowed) sql += " AND O.CODIGO_OBJETO_CUSTO = :CODIGO";
    return sql;
}

// Supplies exactly the parameters that sqlObjeto puts in its text, so both must change together.
// CODIGO is left out; a caller that narrows the search adds it.
db::Binds TF_Titulo_Pagar_Detalhe_Custo::bindsObjeto() const {
    const Value empenho = custo().fieldByName("CODIGO_EMPENHO").value();
    if (plano_contas_unificado != 1) return {{"EMPENHO", empenho}, {"EMPRESA", empresa()}};
    // Tests the generated SQL instead of repeating the condition on the count, so the binds cannot
    // drift from the text. Without the account filter the unified SQL has no parameters and the
    // list is empty.
    if (sqlObjeto(false).find(":CONTA") == std::string::npos) return {};
    return {{"CONTA", Q_ContaContabil->fieldByName("CODIGO_CONTA_CONTABIL").value()},
            {"EMPENHO", empenho}};
}

void TF_Titulo_Pagar_Detalhe_Custo::b_empenhoClick(QObject*) {
    DBEdit3->setFocusIfCan();
    const Value escolha = pesquisa(sqlEmpenho(false), 2, 1, 1, {{"EMPRESA", empresa()}});
    // A null choice leaves the row untouched and does not start an edit.
    if (escolha.isNull()) return;
    db::Query& c = custo();
    if (!c.isEditing()) c.edit();
    c.fieldByName("CODIGO_EMPENHO").setValue(escolha);
    // Setting the field from code is followed by an explicit call to the exit handler, which
    // validates the choice and fills the description.
    DBEdit3Exit(DBEdit3);
}

void TF_Titulo_Pagar_Detalhe_Custo::b_objetoClick(QObject*) {
    DBEdit2->setFocusIfCan();
    // Runs before the SQL is built, because under the unified chart both the filter and its binds
    // come from the look-up of the current commitment.
    if (plano_contas_unificado == 1)
        verifica_conta_contabil(custo().fieldByName("CODIGO_EMPENHO").value());
    const Value escolha = pesquisa(sqlObjeto(false), 2, 1, 1, bindsObjeto());
    if (escolha.isNull()) return;
    db::Query& c = custo();
    if (!c.isEditing()) c.edit();
    c.fieldByName("CODIGO_OBJETO_CUSTO").setValue(escolha);
    DBEdit2Exit(DBEdit2);
}

void TF_Titulo_Pagar_Detalhe_Custo::btn_historicoClick(QObject*) {
    // Here the code is the first column and the description the second, the reverse of the other
    // two searches, so the result column is 1.
    const Value escolha = pesquisa(
        "SELECT /*PRG #6101*/ CODIGO_HISTORICO \"Código\", DESCRICAO \"Descrição\" FROM "
        "ZEMPO_FIS.HISTORICO ORDER BY DESCRICAO",
        1, 2, 3, {});
    if (escolha.isNull()) return;
    db::Query& c = custo();
    if (!c.isEditing()) c.edit();
    c.fieldByName("CODIGO_HISTORICO").setValue(escolha);
    // The row stores the history's internal id beside its code; it is looked up from the code just
    // chosen.
    c.fieldByName("ID_HISTORICO")
        .setValue(
            BuscaValor("ZEMPO_FIS.HISTORICO", "ID_HISTORICO", "CODIGO_HISTORICO", "", escolha));
    DBEdit4Exit(DBEdit4);
}

// ---------------------------------------------------------------- exits

void TF_Titulo_Pagar_Detalhe_Custo::DBEdit3Exit(QObject*) {
    db::Query& c = custo();
    const Value codigo = c.fieldByName("CODIGO_EMPENHO").value();
    // Locked or empty commitments are accepted without a check; B_GravaClick is what refuses an
    // empty one.
    if (!DBEdit3->isEnabled() || codigo.isNull()) return;
    // Comes before the existence check, so the cost object may already have been filled, unlocked
    // or cleared when the warning below appears.
    if (plano_contas_unificado == 1) verifica_conta_contabil(codigo);
    // Wraps the search's own SQL, narrowed to this code, in a count. A typed code is therefore
    // accepted under the same conditions that would list it in the search.
    const Value existe = ConexaoDe(c).selectValue("SELECT COUNT(*) FROM (" + sqlEmpenho(true) + ")",
                                                  {{"EMPRESA", empresa()}, {"CODIGO", codigo}});
    if (existe.asInteger() == 0) {
        ui::messages().warning(
            plano_contas_unificado == 1
                ? "Esta conta contábil pode não estar cadastrada, pode não estar ativa ou não "
                  "estar marcada como visível para o módulo financeiro! Verifique o cadastro de "
                  "Conta Contábil!"
                : "Este empenho pode não estar cadastrado ou então não permitido para o usuário, "
                  "pode não estar ativo ou não ser um empenho financeiro! Verifique no cadastro "
                  "de empenho!");
        DBEdit3->setFocusIfCan();
        // Leaves by exception, so the description is not written and a caller such as
        // b_empenhoClick stops too.
        db::silentAbort();
    }
    if (!c.isEditing()) c.edit();
    // The description carries the code in front: code 120 with the description FRETE becomes
    // "(120) FRETE".
    c.fieldByName("DESCRICAO_EMPENHO")
        .setValue(BuscaValor("ZEMPO_GER.EMPENHO",
                             "'(' || TRIM(TO_CHAR(CODIGO_EMPENHO)) || ') ' || TRIM(DESCRICAO)",
                             "CODIGO_EMPENHO", "", codigo));
}

// Fills L_Conta_Contabil with the account the database function finds for commitment, company and
// cost object. MIN makes the query return one value whatever the number of matches, and null when
// there is none, which empties the label.
void TF_Titulo_Pagar_Detalhe_Custo::atualizaLinhaConta() {
    db::Query& c = custo();
    std::string sql =
        "SELECT MIN(C.CONTA || ' - ' || C.DESCRICAO) FROM ZEMPO_FIS.CONTA_CONTABIL C WHERE "
        "C.CONTA = ZEMPO_FIN.PROCURA_CONTA_EMPENHO(:EMPENHO, :EMPRESA, :OBJETO)";
    // With the cost object field disabled, the account is shown only if EMPENHO_CONTA holds the
    // combination. A null cost object is compared as 0 there, since a comparison with null would
    // match nothing.
    if (!DBEdit2->isEnabled())
        sql +=
            " AND EXISTS (SELECT 1 FROM ZEMPO_GER.EMPENHO_CONTA EC WHERE EC.CODIGO_EMPENHO = "
            ":EMPENHO AND EC.CODIGO_EMPRESA = :EMPRESA AND EC.CODIGO_OBJETO_CUSTO = NVL(:OBJETO, "
            "0))";
    const Value linha =
        ConexaoDe(c).selectValue(sql, {{"EMPENHO", c.fieldByName("CODIGO_EMPENHO").value()},
                                       {"EMPRESA", empresa()},
                                       {"OBJETO", c.fieldByName("CODIGO_OBJETO_CUSTO").value()}});
    L_Conta_Contabil->setCaption(linha.isNull() ? QString() : qstrCusto(linha.asString()));
}

void TF_Titulo_Pagar_Detalhe_Custo::DBEdit2Exit(QObject*) {
    db::Query& c = custo();
    const Value codigo = c.fieldByName("CODIGO_OBJETO_CUSTO").value();
    if (DBEdit2->isEnabled() && !codigo.isNull()) {
        if (plano_contas_unificado == 1)
            verifica_conta_contabil(c.fieldByName("CODIGO_EMPENHO").value());
        // Read again because the look-up may have replaced or cleared the object. If 15 was typed
        // and the account's single object is 20, the check runs for 20; if the field was cleared,
        // it runs for the typed 15.
        const Value objeto = c.fieldByName("CODIGO_OBJETO_CUSTO").value();
        // Must follow the look-up above, so that the binds and the SQL built below see the same
        // state of Q_ContaContabil.
        db::Binds binds = bindsObjeto();
        binds.push_back({"CODIGO", objeto.isNull() ? codigo : objeto});
        const Value existe =
            ConexaoDe(c).selectValue("SELECT COUNT(*) FROM (" + sqlObjeto(true) + ")", binds);
        if (existe.asInteger() == 0) {
            ui::messages().warning(
                plano_contas_unificado == 1
                    ? "Este objeto de custo pode não estar cadastrado ou então não permitido para "
                      "o usuário, pode não estar ativo ou não pertencer a esta conta contábil! "
                      "Verifique no cadastro de Conta Contábil!"
                    : "Este objeto de custo pode não estar cadastrado ou então não permitido para "
                      "o usuário, pode não estar ativo ou não pertencer a este empenho! Verifique "
                      "no cadastro de empenho!");
            DBEdit2->setFocusIfCan();
            // The exception also skips the account line, which keeps its earlier text. FormShow
            // catches it so that the dialog can still open.
            db::silentAbort();
        }
        if (!c.isEditing()) c.edit();
        c.fieldByName("DESCRICAO_OBJETO_CUSTO")
            .setValue(BuscaValor("ZEMPO_GER.OBJETO_CUSTO", "DESCRICAO", "CODIGO_OBJETO_CUSTO", "",
                                 c.fieldByName("CODIGO_OBJETO_CUSTO").value()));
    }
    // Runs for locked and empty cost objects as well, since the account line depends on the
    // commitment too.
    atualizaLinhaConta();
}

void TF_Titulo_Pagar_Detalhe_Custo::DBEdit4Exit(QObject*) {
    db::Query& c = custo();
    const std::string codigo = c.fieldByName("CODIGO_HISTORICO").asString();
    // An empty code skips the look-up and yields a null description, so clearing the code also
    // clears the text shown beside it.
    const Value descricao = codigo.empty()
                                ? Value()
                                : BuscaValor("ZEMPO_FIS.HISTORICO", "DESCRICAO", "CODIGO_HISTORICO",
                                             "", c.fieldByName("CODIGO_HISTORICO").value());
    // The description is written in both cases, so leaving this field puts the row in edit state
    // even when the code did not change.
    if (!c.isEditing()) c.edit();
    c.fieldByName("DESCRICAO_HISTORICO").setValue(descricao);
}

}  // namespace zempo
