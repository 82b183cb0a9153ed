// The cost tab of the payable detail ("Distribuição Financeira"): the totals of the cost rows,
// the add, modify and delete buttons with their permission check, the events of the cost
// query, the cost rows an entry invoice gives its payable, and the check that a compulsory
// distribution matches the payable's value.
#include <cmath>

#include "data/Datamodule_Library.h"
#include "data/ZEMPO.h"
#include "forms/base/ConstrucaoTela.h"
#include "forms/base/MostraVerificacao.h"
#include "payables/GerarParcelasContasPagar.h"
#include "payables/TituloPagarDetalhe.h"
#include "payables/TituloPagarDetalheCusto.h"
#include "payables/rules/RegrasCustoTituloPagar.h"
#include "platform/db/abort.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/menu.h"
#include "platform/ui/messages.h"
#include "platform/ui/pages.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/widgets.h"

namespace zempo {

namespace {

using db::Value;

// The inner join with GROUP BY gives no row at all for a payable without cost rows, not a row of
// zeros, so callers test isEmpty() and take the whole value as undistributed. With a stored value
// of 1000 and cost rows of 300 and 450 it gives 750 distributed and 250 still to distribute.
// T.VALOR is the stored value, so one typed but not yet saved does not count.
const char* const kSqlTotalCusto = R"(SELECT /*PRG #4044*/ C.SEQUENCIAL_TITULO_PAGAR,
       SUM(C.VALOR) VALOR_DISTRIBUIDO,
       T.VALOR - SUM(C.VALOR) A_DISTRIBUIR
  FROM ZEMPO_FIN.CUSTO_TITULO_PAGAR C
  JOIN ZEMPO_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = C.SEQUENCIAL_TITULO_PAGAR
 WHERE C.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR
 GROUP BY C.SEQUENCIAL_TITULO_PAGAR, T.VALOR)";

// Verbs for the refusal messages, indexed by the Tipo of VerificaPermissaoDistribuicao: 0 adds, 1
// modifies, 2 deletes. The order must follow the numbers the button handlers pass.
const char* const kTipos[] = {"adicionar", "alterar", "excluir"};

// True only while the payable is in edit and its VALOR differs, compared as text, from the value
// the row had before. Once the row is posted it answers false, so it must be asked before the
// post.
bool valorCustoMudou(const db::Query& t) {
    const db::Field& v = t.fieldByName("VALOR");
    return t.isEditing() && v.oldValue().asString() != v.value().asString();
}

}  // namespace

// Creates the totals query and its labels and hangs the events on controls and a cost query that
// must already exist, since they are used without a null test.
void TF_Titulo_Pagar_Detalhe::criaAbaCusto() {
    Q_Total_Custo = CriaConsulta(m_totalCusto, "Q_Total_Custo", kSqlTotalCusto);
    m_dsTotalCusto = std::make_unique<db::DataSource>(Q_Total_Custo, "DS_Total_Custo");
    DS_Total_Custo = m_dsTotalCusto.get();
    Q_Total_Custo->afterOpen = [this](db::Query& q) {
        // The mask comes from the payable's own row, so it is read again at each opening of the
        // totals; a missing or empty one falls back to two decimals.
        const db::Field* mascara =
            MainTable && MainTable->active() ? MainTable->findField("MASCARA") : nullptr;
        const std::string formato =
            mascara && !mascara->asString().empty() ? mascara->asString() : "##,###,##0.00";
        // The format must be set before the labels are filled, because mostraTotaisCusto copies
        // the fields' display text.
        for (const char* c : {"VALOR_DISTRIBUIDO", "A_DISTRIBUIR"})
            q.fieldByName(c).setDisplayFormat(formato);
        // Reopening the query is what refreshes the labels: ReabreTotalCusto itself never touches
        // them.
        mostraTotaisCusto();
    };

    // The totals under the grid.
    auto* totais = new ui::Panel(TabSheet2, "Panel13");
    totais->setGeometry(0, 0, 880, 30);
    totais->setAlign(ui::Align::Bottom);
    construcao::rotulo(totais, "Label46", "Valor Título", 8, 4);
    lblValorTitulo = construcao::rotulo(totais, "lblValorTitulo", "", 100, 4);
    lblValorTitulo->setBold(true);
    construcao::rotulo(totais, "Label47", "Distribuído", 260, 4);
    lblDistribuido = construcao::rotulo(totais, "lblDistribuido", "", 340, 4);
    lblDistribuido->setBold(true);
    construcao::rotulo(totais, "Label48", "A Distribuir", 500, 4);
    lblADistribuir = construcao::rotulo(totais, "lblADistribuir", "", 590, 4);
    lblADistribuir->setBold(true);

    b_adiciona->onClick = [this](QObject* s) { b_adicionaClick(s); };
    b_modifica->onClick = [this](QObject* s) { b_modificaClick(s); };
    b_exclui->onClick = [this](QObject* s) { b_excluiClick(s); };
    // The double click and the popup items share the buttons' handlers, so they pass the same
    // permission check.
    DBGrid2->onDblClick = [this](QObject* s) { b_modificaClick(s); };
    DBGrid2->setPopupMenu(PopupMenu2);
    Adiciona1->onClick = [this](QObject* s) { b_adicionaClick(s); };
    Modifica1->onClick = [this](QObject* s) { b_modificaClick(s); };
    Exclui1->onClick = [this](QObject* s) { b_excluiClick(s); };

    db::Query& c = *Q_Custo_Titulo_Pagar;
    // The totals follow the rows' scroll, and an opening without rows scrolls to none: they are
    // read for it here, so that a payable without cost rows shows its own totals (its value
    // still to distribute), never those of the payable shown before.
    c.afterOpen = [this, formatos = std::move(c.afterOpen)](db::Query& q) {
        // The handler that was already on the query was moved into this lambda and still runs
        // first; assigning afterOpen without it would lose it.
        if (formatos) formatos(q);
        if (q.isEmpty()) ReabreTotalCusto();
    };
    c.afterInsert = [this](db::Query& q) { Q_Custo_Titulo_PagarAfterInsert(q); };
    c.afterScroll = [this](db::Query&) { ReabreTotalCusto(); };
    c.beforePost = [this](db::Query& q) { Q_Custo_Titulo_PagarBeforePost(q); };
    // With cost rows present, GeraCustoTituloPagar goes on only if the payable is in edit with a
    // changed value, so an ordinary post of a cost row does not regenerate the rows.
    c.afterPost = [this](db::Query&) { GeraCustoTituloPagar(); };
    c.beforeDelete = [this](db::Query& q) { Q_Custo_Titulo_PagarBeforeDelete(q); };
}

// Both subforms must have been created before this runs, as they are used without a null test.
void TF_Titulo_Pagar_Detalhe::ligaSubformulariosCusto() {
    F_Titulo_Pagar_Detalhe_Custo->Liga(this);
    F_GerarParcelasContasPagar->Liga(this);
    // The payable's save writes its row, then (in the same transaction) the invoice's cost rows.
    OnCommit = [this](int tipo) {
        // Only commit type 0 picks up the generation that GeraCustoTituloPagar postponed.
        if (tipo == 0) geraCustoPendente();
    };
}

// Second half of the postponed generation: GeraCustoTituloPagar sets m_custoPendente when the
// payable is posted but unwritten, and this runs it once the row is stored. The flag is cleared
// before the call, so one request runs once even if the call fails.
void TF_Titulo_Pagar_Detalhe::geraCustoPendente() {
    if (!m_custoPendente) return;
    m_custoPendente = false;
    m_rodandoPendente = true;
    // Resets m_rodandoPendente on every way out, exceptions included. While it is true
    // GeraCustoTituloPagar skips its postponing test, which would otherwise set the request again
    // instead of doing the work.
    struct Fim {
        bool& b;
        ~Fim() { b = false; }
    } fim{m_rodandoPendente};
    GeraCustoTituloPagar();
}

// ---------------------------------------------------------------- totals

void TF_Titulo_Pagar_Detalhe::ReabreTotalCusto() {
    // Without an open payable there is no key to ask for, and the totals already shown stay as
    // they are.
    if (!MainTable || !MainTable->active()) return;
    Q_Total_Custo->close();
    Q_Total_Custo->paramByName("SEQUENCIAL_TITULO_PAGAR")
        .setValue(MainTable->fieldByName("SEQUENCIAL_TITULO_PAGAR").value());
    Q_Total_Custo->open();
}

// Fills the three labels and hands the last two texts to the cost subform, so both show the same
// figures. The title value is the one in memory while the other two come from the stored rows, so
// they can disagree until an edited value is saved.
void TF_Titulo_Pagar_Detalhe::mostraTotaisCusto() {
    const QString valor =
        MainTable && MainTable->active()
            ? QString::fromStdString(MainTable->fieldByName("VALOR").displayText())
            : QString();
    // No total row means nothing is distributed: for a value of 500 the distributed label is blank
    // and the remainder shows the 500.
    const bool linha = Q_Total_Custo->active() && !Q_Total_Custo->isEmpty();
    const QString distribuido =
        linha
            ? QString::fromStdString(Q_Total_Custo->fieldByName("VALOR_DISTRIBUIDO").displayText())
            : QString();
    const QString aDistribuir =
        linha ? QString::fromStdString(Q_Total_Custo->fieldByName("A_DISTRIBUIR").displayText())
              : valor;
    lblValorTitulo->setCaption(valor);
    lblDistribuido->setCaption(distribuido);
    lblADistribuir->setCaption(aDistribuir);
    if (F_Titulo_Pagar_Detalhe_Custo)
        F_Titulo_Pagar_Detalhe_Custo->MostraTotais(distribuido, aDistribuir);
}

// ---------------------------------------------------------------- the buttons

void TF_Titulo_Pagar_Detalhe::VerificaPermissaoDistribuicao(int Tipo) {
    // Refuses by message and silentAbort rather than by a result, so the button handlers call it
    // first and simply go on when it returns. Every action needs the first employee flag; approved
    // or endorsed payables need a second one.
    db::Query& t = linha();
    db::Session& s = ConexaoDe(t);
    // An index outside 0 to 2 takes the first verb, which affects only the wording of the message.
    const QString tipo = kTipos[Tipo < 0 || Tipo > 2 ? 0 : Tipo];
    const Value permite = s.selectValue(
        "SELECT /*PRG #4050*/ PERMITE_EXCLUIR_DISTRIB_FIN FROM ZEMPO_RH.FUNCIONARIO WHERE "
        "USERNAME = USER");
    if (permite.isNull() || permite.asInteger() == 0) {
        ui::messages().information("Usuário não possui permissão para " + tipo +
                                   " a Distribuição Financeira !");
        db::silentAbort();
    }
    const std::string situacao = t.fieldByName("SITUACAO_APROVACAO").asString();
    // The second flag matters only when the approval switch is "1", the state is A or V and the
    // origin is not P; in all other cases the first check is enough.
    if (ValorConfig("APROVACAO_PAGAMENTO").asString() != "1" ||
        (situacao != "A" && situacao != "V") || t.fieldByName("ORIGEM").asString() == "P")
        return;
    auto st = s.prepare(
        "SELECT /*PRG #4044*/ ALTERAR_DISTRIBUICAO FROM ZEMPO_RH.FUNCIONARIO WHERE USERNAME = "
        "USER");
    st->execute();
    // Only a row whose flag reads as 0 refuses. No row lets the action through, unlike the first
    // check, where a null refuses.
    if (st->hasRow() && st->value(0).asFloat() == 0) {
        ui::messages().information("Usuário não possui permissão para " + tipo +
                                   " a Distribuição Financeira de Títulos Aprovados ou Vistados !");
        db::silentAbort();
    }
}

void TF_Titulo_Pagar_Detalhe::b_adicionaClick(QObject*) {
    VerificaPermissaoDistribuicao(0);
    db::Query& t = linha();
    // The payable is stored before a row may name it; a browsed payable is only put in edit.
    if (t.isEditing() || valorCustoMudou(t)) Gravar(t);
    // Saving can take the payable out of edit, and it must be in edit again before the subform
    // opens the new cost row.
    if (!t.isEditing()) t.edit();
    F_Titulo_Pagar_Detalhe_Custo->NovoRegistro(*Q_Custo_Titulo_Pagar);
    if (!t.isEditing()) t.edit();
    // The origin items are locked again after the save and the return to edit.
    desabilita_origem_avulso();
}

void TF_Titulo_Pagar_Detalhe::b_modificaClick(QObject*) {
    VerificaPermissaoDistribuicao(1);
    // The double click and the menu item can arrive while the button is disabled, so its state is
    // tested here as well.
    if (!b_modifica->isEnabled()) return;
    db::Query& c = *Q_Custo_Titulo_Pagar;
    if (!c.active() || c.isEmpty()) return;
    db::Query& t = linha();
    // A payable still being inserted, or one with a changed value, is stored before its cost row
    // is worked on; the row is then put in edit explicitly.
    if (inserindo() || valorCustoMudou(t)) {
        Gravar(t);
        c.edit();
    }
    F_Titulo_Pagar_Detalhe_Custo->AlteraRegistro(c);
}

void TF_Titulo_Pagar_Detalhe::b_excluiClick(QObject*) {
    VerificaPermissaoDistribuicao(2);
    db::Query& c = *Q_Custo_Titulo_Pagar;
    if (!c.active() || c.isEmpty()) return;
    F_Titulo_Pagar_Detalhe_Custo->ExcluiRegistro(c);
    // The deleted row changes the remainder, so the totals are read again before the warning is
    // decided.
    ReabreTotalCusto();
    const bool linhaTotal = !Q_Total_Custo->isEmpty();
    const double falta = linhaTotal ? Q_Total_Custo->fieldByName("A_DISTRIBUIR").asFloat()
                                    : linha().fieldByName("VALOR").asFloat();
    // With a value of 500 and 320 left in the rows it warns of 180; at exactly 500, or above it,
    // falta is zero or negative and nothing is shown. Deleting the last row leaves no total row,
    // and the full value is reported.
    if (!linhaTotal || falta > 0)
        ui::messages().warning("Atenção! Faltam " +
                               QString::fromStdString(Value(falta).asString()) +
                               " a serem distribuídos na apuração dos custos!!!");
}

// ---------------------------------------------------------------- the cost query's events

void TF_Titulo_Pagar_Detalhe::Q_Custo_Titulo_PagarAfterInsert(db::Query& q) {
    // A new cost row gets its key from the sequence and the payable's key from the current row,
    // before any other default.
    q.fieldByName("ID_CUSTO_TITULO_PAGAR")
        .setAsFloat(ProximoSequencial("ZEMPO_FIN.SQ_CUSTO_TITULO_PAGAR"));
    q.fieldByName("SEQUENCIAL_TITULO_PAGAR")
        .setValue(linha().fieldByName("SEQUENCIAL_TITULO_PAGAR").value());
    ReabreTotalCusto();
    // The new row proposes what is left: 1000 with 600 already distributed gives 400, and the
    // first row of a payable gets the full value. The totals are reopened just above so that this
    // remainder is current.
    q.fieldByName("VALOR").setValue(!Q_Total_Custo->isEmpty()
                                        ? Q_Total_Custo->fieldByName("A_DISTRIBUIR").value()
                                        : linha().fieldByName("VALOR").value());
}

void TF_Titulo_Pagar_Detalhe::Q_Custo_Titulo_PagarBeforePost(db::Query& q) {
    TF_Titulo_Pagar_Detalhe_Custo* f = F_Titulo_Pagar_Detalhe_Custo;
    // The rules get all they need through this context. Without the subform the account query
    // stays null, the unified plan counts as off and no account check is supplied.
    ContextoGravacaoCustoTituloPagar ctx;
    ctx.custo = &q;
    ctx.titulo = &linha();
    ctx.contaContabil = f ? f->Q_ContaContabil : nullptr;
    ctx.unificado = f && f->plano_contas_unificado == 1;
    if (f) ctx.verificaContaContabil = [f](const Value& e) { f->verifica_conta_contabil(e); };
    ExigeVerificacao(AplicaRegrasGravacaoCustoTituloPagar(ctx));
}

void TF_Titulo_Pagar_Detalhe::Q_Custo_Titulo_PagarBeforeDelete(db::Query& q) {
    // Whether a cost row may go is decided from the payable, not from the row being deleted.
    ExigeVerificacao(AplicaRegrasExclusaoCustoTituloPagar(ConexaoDe(q), linha()));
}

// ---------------------------------------------------------------- the seams other Parts call

void TF_Titulo_Pagar_Detalhe::GeraCustoTituloPagar() {
    if (!MainTable || !MainTable->active() || MainTable->isEmpty()) return;
    // Writing the payable below posts it, and its after-post runs this again.
    if (m_gerandoCusto) return;
    // Clears the mark on each of the returns below and on exceptions; a mark left set would block
    // every later generation.
    struct Marca {
        bool& b;
        ~Marca() { b = false; }
    } marca{m_gerandoCusto};
    m_gerandoCusto = true;
    // The value's own exit runs first.
    if (DBEdit7->hasFocus()) dbMultaPerc->setFocusIfCan();
    db::Query& t = *MainTable;
    const Value nota = t.fieldByName("SEQUENCIAL_NOTA_ENTRADA").value();
    // Only payables that come from an entry invoice have generated cost rows.
    if (nota.isNull()) return;
    // Posted but not yet written (the payable's after-post inside its save): the invoice's
    // package reads the stored payable, so it runs once the save has written it.
    if (!m_rodandoPendente && !t.isEditing() && t.updatesPending()) {
        // geraCustoPendente takes this up from OnCommit, when the row is already written.
        m_custoPendente = true;
        return;
    }
    const bool semCustos = !Q_Custo_Titulo_Pagar->active() || Q_Custo_Titulo_Pagar->isEmpty();
    // Existing cost rows, including those entered by hand, are kept unless the payable's value is
    // being changed.
    if (!semCustos && !valorCustoMudou(t)) return;
    const Value desde = ValorConfig("Data_Sistema_Custo_NE");
    const db::Field& emissao = t.fieldByName("DATA_EMISSAO");
    // Invoices issued before the configured start date are left alone, and one issued on that very
    // day is included. A missing date on either side also stops the generation.
    if (desde.isNull() || emissao.isNull() || desde.asFloat() > emissao.asFloat()) return;
    db::Session& s = ConexaoDe(t);
    const Value chave = t.fieldByName("SEQUENCIAL_TITULO_PAGAR").value();
    // Both writes join the transaction of a save in progress, so a refused save keeps neither;
    // outside one each commits at once.
    if (t.isEditing()) {
        s.execute(
            "UPDATE ZEMPO_FIN.TITULO_PAGAR SET VALOR = :VALOR WHERE "
            "SEQUENCIAL_TITULO_PAGAR = :CHAVE",
            {{"VALOR", t.fieldByName("VALOR").value()}, {"CHAVE", chave}});
        Gravar(t);
    }
    s.execute(
        "BEGIN ZEMPO_MAT.PKG_NOTA_ENTRADA_CUSTO.GERA_CUSTO_TITULO_PAGAR(:SEQUENCIAL_NOTA_ENTRADA, "
        ":SEQUENCIAL_TITULO_PAGAR, :DATA_VENCIMENTO); END;",
        {{"SEQUENCIAL_NOTA_ENTRADA", nota},
         {"SEQUENCIAL_TITULO_PAGAR", chave},
         {"DATA_VENCIMENTO", t.fieldByName("DATA_VENCIMENTO").value()}});
    // The package wrote the rows directly in the database, so the query has to be reopened to show
    // them.
    Q_Custo_Titulo_Pagar->close();
    Q_Custo_Titulo_Pagar->paramByName("SEQUENCIAL_TITULO_PAGAR").setValue(chave);
    Q_Custo_Titulo_Pagar->open();
    ReabreTotalCusto();
}

// True means the caller may go on, which includes a view and a form without a payable, where there
// is nothing to check. On a mismatch the payable is put back in edit before the message, so the
// user can correct it at once.
bool TF_Titulo_Pagar_Detalhe::Verifica_Rateio() {
    if (!AtivaOuDesativa || !MainTable || !MainTable->active() || MainTable->isEmpty()) return true;
    db::Query& t = *MainTable;
    const ConferenciaRateio c = ConfereRateio(ConexaoDe(t), t);
    if (c.confere) return true;
    // Drops the number held by the instalment form, since the operation does not go ahead.
    if (F_GerarParcelasContasPagar) F_GerarParcelasContasPagar->v_new_sequencial = 0;
    if (!t.isEditing()) t.edit();
    ui::messages().error(QString::fromStdString(MensagemRateio(c)));
    return false;
}

}  // namespace zempo
