/*
 * Lets a clerk pick or type the payee's bank account for a purchase order, working on the row that
 * the detail screen holds in Q_AcertoContasBancarias. The controls are bound to that query's
 * source, and the code reaches the query through contas() and its connection through sessao(), so
 * the detail must outlive the dialog. A search reads an account and copies it field by field into
 * the row, which is put into edit first when it is not there yet. Saving checks the account, then
 * posts and applies the row in one transaction; closing cancels a row still in edit.
 */
#include "purchasing/OrdemCompraContaFavorecido.h"

#include <string>

#include "data/Datamodule_Library.h"
#include "data/ZEMPO.h"
#include "forms/base/ConstrucaoTela.h"
#include "forms/base/DetailGrid5.h"
#include "forms/base/EntryGrid5.h"
#include "forms/base/PesquisaGlobal5.h"
#include "forms/base/UnidadeSemEspera.h"
#include "platform/db/abort.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/db/transaction.h"
#include "platform/db/updatesql.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/messages.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/widgets.h"
#include "purchasing/ContaFavorecido.h"
#include "purchasing/OrdemCompraDetalhe.h"
#include "purchasing/OrdemCompraDetalheConsulta.h"

namespace zempo {

TF_OrdemCompraContaFavorecido* F_OrdemCompraContaFavorecido = nullptr;

namespace {

using db::Value;

// Reads one supplier row by its key. GravaContaFornecedor assigns every column listed here except
// ID_ENTIDADE and CGC, so a new bank field has to be added both here and there.
const char* const kSqlFornecedorConta = R"(SELECT ID_ENTIDADE,
       CGC,
       CODIGO_BANCO,
       CODIGO_AGENCIA,
       DIGITO_AGENCIA,
       CONTA_CORRENTE_FORNECEDOR,
       DIGITO_CONTA_CORRENTE,
       TIPO_CONTA
  FROM ZEMPO_MAT.FORNECEDOR
 WHERE ID_ENTIDADE = :ID_ENTIDADE)";

}  // namespace

// The detail is both the widget parent and m_detalhe. It must not be null: the binding loop below
// reads its data source. Controls are first made with field names only and get their source
// together afterwards.
TF_OrdemCompraContaFavorecido::TF_OrdemCompraContaFavorecido(TF_OrdemCompraDetalhe* detalhe,
                                                             const QString& name)
    : TF_Single_Form5(detalhe, name), m_detalhe(detalhe) {
    setCaption("Contas Bancárias do Favorecido");
    setBorderStyle(ui::BorderStyle::Single);
    setClientSize(560, 290);
    F_OrdemCompraContaFavorecido = this;

    B_Grava = ToolBar1->addButton("B_Grava", "&Grava", [this](QObject* s) { B_GravaClick(s); });
    B_Grava->setHint("Gravar e fechar a tela");
    // After the bar's separator (tag 0): "&Grava", then "&Sair".
    B_Grava->setTag(1);
    B_Sair->setTag(2);

    // The unique_ptr owns the update object; the public UPD_Fornecedor is a plain pointer to it
    // and is valid only while the dialog exists.
    m_updFornecedor = std::make_unique<db::UpdateSql>("UPD_Fornecedor");
    UPD_Fornecedor = m_updFornecedor.get();
    UPD_Fornecedor->modifySql().setText(SqlAtualizaContaFornecedor());
    Q_Fornecedor = CriaConsulta(m_fornecedor, "Q_Fornecedor", kSqlFornecedorConta);
    // With cached updates a post stays in memory until applyUpdates sends it through
    // UPD_Fornecedor. The afterPost and afterDelete handlers below do that at once, so no caller
    // has to remember it.
    Q_Fornecedor->setCachedUpdates(true);
    Q_Fornecedor->setUpdateObject(UPD_Fornecedor);
    Q_Fornecedor->afterPost = [this](db::Query& q) { Q_FornecedorAfterPost(q); };
    Q_Fornecedor->afterDelete = [this](db::Query& q) { Q_FornecedorAfterDelete(q); };

    using construcao::edit;
    using construcao::pesquisa;
    using construcao::rotulo;
    const int topo = kToolBarPanelHeight + 8;
    const int x = 90;
    GroupBox1 = new ui::GroupBox(this, "GroupBox1", " Favorecido ");
    // The box fills the client width between two margins of 8: 8 + 544 + 8 = 560, the width set
    // above.
    GroupBox1->setGeometry(8, topo, 544, 236);
    Label1 = rotulo(GroupBox1, "Label1", "Nome", 8, 22);
    DBEdit1 = edit(GroupBox1, "DBEdit1", "FAVORECIDO", {x, 22, 410, 22});
    DBEdit1->setCharCase(ui::CharCase::Upper);
    SpeedButton3 = pesquisa(DBEdit1, "SpeedButton3");
    rdgTipoFavorecido = construcao::vinculado(
        new ui::DBRadioGroup(GroupBox1, "rdgTipoFavorecido", "Tipo Favorecido"),
        "TIPO_PESSOA_FAVORECIDO", {8, 50, 270, 44});
    // Captions and stored values pair up by position: the first choice stores J, the second F.
    // Reordering one list without the other would store the wrong type.
    rdgTipoFavorecido->setItems({"Pessoa Jurídica", "Pessoa Física"});
    rdgTipoFavorecido->setValues({"J", "F"});
    rdgTipoFavorecido->setColumns(2);
    LabelCnpjCpf = rotulo(GroupBox1, "LabelCnpjCpf", "CNPJ/CPF", 292, 64);
    DBEdit2 = edit(GroupBox1, "DBEdit2", "CNPJ_CPF_FAVORECIDO", {360, 64, 170, 22});
    Label3 = rotulo(GroupBox1, "Label3", "Banco", 8, 104);
    DBEdit3 = edit(GroupBox1, "DBEdit3", "CODIGO_BANCO", {x, 104, 60, 22});
    SpeedButton12 = pesquisa(DBEdit3, "SpeedButton12");
    DBText1 = construcao::vinculado(new ui::DBText(GroupBox1, "DBText1"), "DESCRICAO",
                                    {x + 90, 107, 350, 18});
    Label4 = rotulo(GroupBox1, "Label4", "Agência", 8, 132);
    DBEdit4 = edit(GroupBox1, "DBEdit4", "AGENCIA", {x, 132, 90, 22});
    Label5 = rotulo(GroupBox1, "Label5", "Dígito", 196, 132);
    DBEdit5 = edit(GroupBox1, "DBEdit5", "DIGITO_AGENCIA", {240, 132, 40, 22});
    Label6 = rotulo(GroupBox1, "Label6", "Conta", 8, 160);
    DBEdit6 = edit(GroupBox1, "DBEdit6", "CONTA", {x, 160, 90, 22});
    Label7 = rotulo(GroupBox1, "Label7", "Dígito", 196, 160);
    DBEdit7 = edit(GroupBox1, "DBEdit7", "DIGITO_CONTA", {240, 160, 40, 22});
    rdgTipoConta = construcao::vinculado(new ui::DBRadioGroup(GroupBox1, "rdgTipoConta", "Tipo"),
                                         "TIPO_CONTA", {8, 186, 300, 44});
    rdgTipoConta->setItems({"Conta Corrente", "Conta Poupança"});
    rdgTipoConta->setValues({"1", "2"});
    rdgTipoConta->setColumns(2);

    // Every data control edits the detail's link row.
    for (QWidget* w : findChildren<QWidget*>()) {
        // DataBinding is a separate base of the bound controls, hence the dynamic_cast. Labels and
        // search buttons have no binding or no field name and are passed over. A data control
        // created after this loop would stay without a source.
        auto* b = dynamic_cast<ui::DataBinding*>(w);
        if (b && !b->dataField().isEmpty()) b->setDataSource(m_detalhe->DS_AcertoContasBancarias);
    }

    SpeedButton3->onClick = [this](QObject* s) { SpeedButton3Click(s); };
    SpeedButton12->onClick = [this](QObject* s) { SpeedButton12Click(s); };
    DBEdit3->onExit = [this](QObject* s) { DBEdit3Exit(s); };
    rdgTipoFavorecido->onChange = [this](QObject* s) { rdgTipoFavorecidoClick(s); };
    onActivate = [this](QObject* s) { FormActivate(s); };
    onClose = [this](QObject* s, ui::CloseAction& a) { FormClose(s, a); };
    FirstTabField = DBEdit1;
}

TF_OrdemCompraContaFavorecido::~TF_OrdemCompraContaFavorecido() {
    // Clears the global only when it still points here, so destroying an older dialog does not
    // wipe the pointer to a newer one.
    if (F_OrdemCompraContaFavorecido == this) F_OrdemCompraContaFavorecido = nullptr;
    // The source belongs to the detail and outlives the dialog. The controls are dealt with while
    // they still exist, since Qt deletes child widgets only later, in the base class destructor.
    DesligaControles(this, m_detalhe->DS_AcertoContasBancarias);
}

db::Query& TF_OrdemCompraContaFavorecido::contas() const {
    return *m_detalhe->Q_AcertoContasBancarias;
}

// Uses the connection of the row's own query, so that the transaction opened in B_GravaClick
// covers what that query writes.
db::Session& TF_OrdemCompraContaFavorecido::sessao() const {
    return ConexaoDe(*m_detalhe->Q_AcertoContasBancarias);
}

// A row already being edited is left alone, which keeps what was typed so far. Both searches come
// through here before their first setValue.
void TF_OrdemCompraContaFavorecido::edita() {
    if (!contas().isEditing()) contas().edit();
}

// ---------------------------------------------------------------- create, show and close

void TF_OrdemCompraContaFavorecido::FormCreate(QObject* Sender) {
    TF_Single_Form5::FormCreate(Sender);
    // Calling an empty std::function throws, so both hooks get a body that does nothing and can be
    // called without a test.
    OnCommit = [](int) {};
    OnCancel = [] {};
}

void TF_OrdemCompraContaFavorecido::FormShow(QObject* Sender) {
    TF_Single_Form5::FormShow(Sender);
    OrganizaToolBar(ToolBar1);
    // FirstTabField is a QPointer and turns null when its control is deleted; a disabled control
    // is passed over too.
    if (FirstTabField && FirstTabField->isEnabled()) setActiveControl(FirstTabField);
    AtualizaTipoFavorecido();
}

void TF_OrdemCompraContaFavorecido::FormActivate(QObject*) {
    // A window can be activated many times while it is open. Without the empty() test a second
    // pass would record the already locked states as the original ones, and closing would restore
    // the lock instead of lifting it.
    if (SomenteLeitura && m_travados.empty()) entraSomenteLeitura();
}

void TF_OrdemCompraContaFavorecido::FormClose(QObject*, ui::CloseAction&) {
    // After a successful save the row is no longer in edit, so this touches only entries that were
    // abandoned. The lock is lifted in either case.
    if (contas().active() && contas().isEditing()) contas().cancel();
    saiSomenteLeitura();
}

// Notes each control's state before changing it, so a button that was already disabled is still
// disabled after the restore. In the note, estado means "enabled" for a button but "read-only" for
// a grid; saiSomenteLeitura tells them apart by type.
void TF_OrdemCompraContaFavorecido::entraSomenteLeitura() {
    for (ui::ToolButton* b : findChildren<ui::ToolButton*>()) {
        if (b == B_Sair) continue;
        m_travados.push_back({b, b->isEnabled()});
        b->setEnabled(false);
    }
    for (ui::DataGrid* g : findChildren<ui::DataGrid*>()) {
        m_travados.push_back({g, g->readOnly()});
        g->setReadOnly(true);
    }
}

void TF_OrdemCompraContaFavorecido::saiSomenteLeitura() {
    for (const Travado& t : m_travados) {
        if (!t.controle) continue;
        if (auto* g = qobject_cast<ui::DataGrid*>(t.controle.data()))
            g->setReadOnly(t.estado);
        else
            t.controle->setEnabled(t.estado);
    }
    // Emptying the list is also what allows FormActivate to lock the form again at a later
    // showing.
    m_travados.clear();
}

// ---------------------------------------------------------------- payee and searches

void TF_OrdemCompraContaFavorecido::rdgTipoFavorecidoClick(QObject*) {
    AtualizaTipoFavorecido();
}

// Runs at show, on a radio change and after an account search. The zempo:: prefix in the call
// selects the free function; without it the name would resolve to this method. A closed query is
// skipped because its field is needed for the mask.
void TF_OrdemCompraContaFavorecido::AtualizaTipoFavorecido() {
    if (!contas().active()) return;
    // The radio's choice: a click reaches here before the radio writes it into the field.
    zempo::AtualizaTipoFavorecido(sessao(), rdgTipoFavorecido->value(), *LabelCnpjCpf,
                                  contas().fieldByName("CNPJ_CPF_FAVORECIDO"));
}

void TF_OrdemCompraContaFavorecido::SpeedButton3Click(QObject*) {
    if (!F_PesquisaGlobal5 || !m_detalhe->MainTable) return;
    // The label and mask follow the payee type also when the copy fails.
    struct Tipo {
        TF_OrdemCompraContaFavorecido* f;
        ~Tipo() {
            // A destructor must not let an exception out: it would end the program, and an error
            // from the copy may already be on its way to the caller.
            try {
                f->AtualizaTipoFavorecido();
            } catch (...) {
            }
        }
    } tipo{this};
    const PesquisaContaFavorecido pesquisa = SqlPesquisaContaFavorecido(true);
    const Value chave = F_PesquisaGlobal5->Open(
        pesquisa.sql, pesquisa.colunaChave, 8, 3, pgWordSearch, {},
        {{"ID_ENTIDADE", m_detalhe->MainTable->fieldByName("ID_ENTIDADE_PROPRIETARIO").value()}});
    // A null key means nothing was chosen, and the row stays as it was.
    if (!chave.isNull()) copiaConta(chave);
}

void TF_OrdemCompraContaFavorecido::copiaConta(const Value& chave) {
    // The account is read before the row is touched, so a key that finds no account does not even
    // put the row into edit.
    const auto conta = LeContaFavorecido(sessao(), chave, true);
    if (!conta) return;
    edita();
    db::Query& c = contas();
    c.fieldByName("FAVORECIDO").setValue(conta->nome);
    c.fieldByName("CNPJ_CPF_FAVORECIDO").setValue(conta->cnpjCpf);
    c.fieldByName("CODIGO_BANCO").setValue(conta->banco);
    // Setting the field from code does not make the control lose focus, so its exit routine is
    // called by hand to bring DESCRICAO in line with the new bank code.
    DBEdit3Exit(DBEdit3);
    c.fieldByName("ID_CONTA_CORRENTE_ENTIDADE").setValue(conta->idContaCorrente);
    c.fieldByName("AGENCIA").setValue(conta->agencia);
    c.fieldByName("DIGITO_AGENCIA").setValue(conta->digitoAgencia);
    c.fieldByName("CONTA").setValue(conta->conta);
    c.fieldByName("DIGITO_CONTA").setValue(conta->digitoConta);
    // The radio's values are the account type's codes as text.
    c.fieldByName("TIPO_CONTA")
        .setValue(conta->tipoConta.isNull() ? Value()
                                            : Value(std::to_string(conta->tipoConta.asInteger())));
    c.fieldByName("TIPO_PESSOA_FAVORECIDO").setValue(conta->tipoPessoa);
    // This mask goes by the account's entity. On return, the Tipo object in SpeedButton3Click
    // still runs AtualizaTipoFavorecido, which handles the same field by the radio's value.
    c.fieldByName("CNPJ_CPF_FAVORECIDO")
        .setEditMask(MascaraCnpjCpf(sessao(), conta->idEntidade).toStdString());
}

void TF_OrdemCompraContaFavorecido::SpeedButton12Click(QObject*) {
    const Value banco = detalhe_oc::pesquisa(SqlPesquisaBanco());
    if (banco.isNull()) return;
    edita();
    contas().fieldByName("CODIGO_BANCO").setValue(banco);
    DBEdit3Exit(DBEdit3);
}

void TF_OrdemCompraContaFavorecido::DBEdit3Exit(QObject*) {
    SaidaBanco(contas(), "CODIGO_BANCO", "DESCRICAO");
}

// ---------------------------------------------------------------- save

void TF_OrdemCompraContaFavorecido::B_GravaClick(QObject*) {
    // The account is checked even when the row is not in edit; in that case the save block is
    // skipped and the form just closes.
    db::Query& c = contas();
    // What is being typed counts: the control writes its field and runs its exit.
    if (!clearActiveControl()) return;
    const db::Query& ordem = *m_detalhe->MainTable;
    // 1. A failure of the check itself reaches the error form.
    if (!ValidaContaFavorecido(sessao(), ordem.fieldByName("ID_ENTIDADE_PROPRIETARIO").asFloat(),
                               c.fieldByName("CODIGO_BANCO").asFloat(),
                               QString::fromStdString(c.fieldByName("AGENCIA").asString()),
                               QString::fromStdString(c.fieldByName("CONTA").asString()))) {
        ui::messages().warning(
            "Atenção! Conta Corrente do Favorecido esta Inativa no Cadastro de Fornecedor! Não "
            "pode ser utilizada, por favor verifique.",
            "Atenção");
        // The dialog stays open with the row still in edit, so the clerk can change the bank data
        // and save again.
        setActiveControl(DBEdit3);
        return;
    }
    // 2. The register, the supplier row, the person type and the link go together.
    // The row's checks run in the unit; their boxes wait for the clerk once it has ended.
    if (c.isEditing()) {
        ExecutaSemEspera(
            sessao(),
            [&] {
                // Joins a transaction the caller holds; its own one is rolled back on failure.
                db::Transaction transacao(sessao());
                // Posting runs the row's before-post rules, so the transaction has to be open
                // already for their writes to be part of it.
                c.post();
                c.applyUpdates();
                ExigeNadaPendente();
                // Commit comes last: an exception from any step above destroys the transaction
                // object uncommitted.
                transacao.commit();
            },
            [&] {
                // The row stays for correction: back in edit when it was posted.
                try {
                    // An error while returning to edit is swallowed so that it does not take the
                    // place of the failure that led here.
                    if (c.active() && !c.isEditing()) c.edit();
                } catch (...) {
                }
            });
        // The cached changes are dropped only after the database commit. Dropping them earlier
        // would leave nothing to apply again after a failed save.
        c.commitUpdates();
    }
    closeForm();
}

void TF_OrdemCompraContaFavorecido::GravaContaFornecedor(const Value& idEntidade) {
    const db::Query& c = contas();
    db::Query& f = *Q_Fornecedor;
    // The query is closed first because a new parameter value takes effect only when it is opened
    // again.
    f.close();
    f.paramByName("ID_ENTIDADE").setValue(idEntidade);
    f.open();
    if (f.isEmpty()) return;
    f.edit();
    // Column names differ between the two rows: CONTA goes to CONTA_CORRENTE_FORNECEDOR and
    // AGENCIA to CODIGO_AGENCIA, while each check digit keeps its own column.
    f.fieldByName("CODIGO_BANCO").setValue(c.fieldByName("CODIGO_BANCO").value());
    f.fieldByName("CONTA_CORRENTE_FORNECEDOR").setValue(c.fieldByName("CONTA").value());
    f.fieldByName("CODIGO_AGENCIA").setValue(c.fieldByName("AGENCIA").value());
    f.fieldByName("DIGITO_CONTA_CORRENTE").setValue(c.fieldByName("DIGITO_CONTA").value());
    f.fieldByName("DIGITO_AGENCIA").setValue(c.fieldByName("DIGITO_AGENCIA").value());
    f.fieldByName("TIPO_CONTA").setAsString(c.fieldByName("TIPO_CONTA").asString());
    // This post triggers Q_FornecedorAfterPost, which writes the supplier row at once.
    f.post();
}

// Applies first and clears the cache second; the reverse order would discard the change before it
// reached the database.
void TF_OrdemCompraContaFavorecido::Q_FornecedorAfterPost(db::Query& DataSet) {
    DataSet.applyUpdates();
    DataSet.commitUpdates();
}

void TF_OrdemCompraContaFavorecido::Q_FornecedorAfterDelete(db::Query& DataSet) {
    DataSet.applyUpdates();
    DataSet.commitUpdates();
}

}  // namespace zempo
