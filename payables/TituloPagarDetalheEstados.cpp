// The control states of the payable detail: the steps of the show sequence that decide what the
// user may change (by the row's state, origin and approval, the system switches, the user's
// employee flags, the list's state and the payable's links), the rule blocks they apply and
// the opener's editable/view switch (AtivaDesativaControle). Later steps win over earlier ones.
#include <QPointer>
#include <QStringList>
#include <map>
#include <vector>

#include "data/Datamodule_Library.h"
#include "data/ZEMPO.h"
#include "forms/base/DetailGrid5.h"
#include "payables/TituloPagar.h"
#include "payables/TituloPagarDetalhe.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/ui/colors.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/menu.h"
#include "platform/ui/pages.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/widgets.h"

namespace zempo {

namespace {

using db::Value;

// Null entries are skipped, so a list may name controls that do not exist on the screen.
void ligaEstado(std::initializer_list<QWidget*> controles, bool e) {
    for (QWidget* w : controles)
        if (w) w->setEnabled(e);
}

void ligaMenusEstado(std::initializer_list<ui::MenuItem*> itens, bool e) {
    for (ui::MenuItem* m : itens)
        if (m) m->setEnabled(e);
}

// Writable (true) or read-only memos.
void memosEditaveis(std::initializer_list<ui::DBMemo*> memos, bool e) {
    // Read-only instead of disabled, so this switch leaves the memo's enabled state to the other
    // rules.
    for (ui::DBMemo* m : memos)
        if (m) m->setReadOnly(!e);
}

// A system switch "is 1" when its value is the number 1.
bool parametroUm(const char* nome) {
    // A missing value counts as off, and so does any number other than 1.
    const Value v = ValorConfig(nome);
    return !v.isNull() && v.asFloat() == 1;
}

bool faturamentoMetodoC() {
    return ValorConfig("CALCULO_FATURAMENTO").asString() == "METODO_C";
}

// The controls that a tax entry's lock changed, with what they had before, so that the next
// payable shown starts from the state before the lock.
struct EstadoAntesTributacao {
    // QPointer turns null when the widget is destroyed, so the restore in step 4 can skip controls
    // that no longer exist.
    QPointer<QWidget> w;
    bool enabled;
    bool readOnly;
};
// One list per screen, so two open details do not mix their saved states. The first request for a
// screen creates an empty list, and the reference stays valid when other screens are added,
// because std::map does not move its elements.
std::vector<EstadoAntesTributacao>& travasTributacao(const QObject* tela) {
    static std::map<const QObject*, std::vector<EstadoAntesTributacao>> porTela;
    return porTela[tela];
}

}  // namespace

// Finds an item by its origin code rather than by a fixed position; a code the group does not hold
// gives -1.
int TF_Titulo_Pagar_Detalhe::itemOrigem(const char* origem) const {
    return int(RG_Origem->values().indexOf(QString::fromLatin1(origem)));
}

// ---------------------------------------------------------------- the steps

void TF_Titulo_Pagar_Detalhe::passoEstado(int passo) {
    // The steps read the current payable, so without an open table none of them does anything.
    if (!MainTable || !MainTable->active()) return;
    db::Query& t = *MainTable;
    const std::string origem = t.fieldByName("ORIGEM").asString();
    switch (passo) {
        case 2: {
            // The entry-note tab of an advance shows how it was compensated.
            const bool adiantamento = origem == "A";
            TabSheet6->setCaption(adiantamento ? "Compensação" : "Nota Entrada");
            if (adiantamento) {
                // The compensation total is read only for advances, and the query is closed first
                // so that it reopens with this payable's key.
                Q_Total->close();
                Q_Total->paramByName("Chave").setValue(
                    t.fieldByName("SEQUENCIAL_TITULO_PAGAR").value());
                Q_Total->open();
            }
            LayoutNotaEntrada(adiantamento);
            break;
        }
        case 4: {
            // A tax entry's lock of the previous show is undone before this payable's rules.
            auto& travas = travasTributacao(this);
            // Each control goes back to the enabled and read-only state it had before
            // blocoTributacao. This has to come before the other rules, or it would overwrite what
            // they decide for the new payable.
            for (const EstadoAntesTributacao& e : travas) {
                if (!e.w) continue;
                e.w->setEnabled(e.enabled);
                if (ui::Control* c = ui::asControl(e.w)) c->setReadOnly(e.readOnly);
            }
            // Emptied after use, so a later show does not restore the same old states a second
            // time.
            travas.clear();
            if (faturamentoMetodoC()) Label6->setCaption("Movimento");
            break;
        }
        case 15:
            reabreNotaEntrada();
            break;
        case 18:
            // One block at most applies: a new payable takes the insertion rules whatever its
            // approval; an existing one is split by approval only when the approval switch is on.
            // With the switch off, an existing payable gets no block from this step.
            if (inserindo())
                blocoInsercao();
            else if (parametroUm("APROVACAO_PAGAMENTO")) {
                const std::string situacao = t.fieldByName("SITUACAO_APROVACAO").asString();
                if (situacao == "A" || situacao == "V")
                    blocoAprovado();
                else
                    blocoAprovacaoPendente();
            }
            break;
        case 19:
            // An integrated payable, with both a date and a record number other than zero, gets
            // its origin group back even if the approval block has just disabled it.
            if (!t.fieldByName("Data_Integracao").isNull() &&
                t.fieldByName("Numero_Recno_DataFlex").asFloat() != 0)
                RG_Origem->setEnabled(true);
            break;
        case 21:
            // The opener's switch comes after the approval blocks and can reverse them: an
            // approved payable has DBEdit13 disabled in step 18, and this step enables it again
            // when the payable is open for change.
            AtivaDesativaControle();
            break;
        case 22:
            if (faturamentoMetodoC()) {
                const Value recno = ConexaoDe(t).selectValue(
                    "SELECT /*PRG #4044*/ numero_recno_dataflex, data_integracao FROM "
                    "zempo_fin.titulo_pagar WHERE sequencial_titulo_pagar = :CHAVE",
                    {{"CHAVE", t.fieldByName("SEQUENCIAL_TITULO_PAGAR").value()}});
                // A stored record number reopens the collection place and the supplier, whatever
                // step 21 decided for them.
                if (!recno.isNull()) {
                    ligaEstado({DBEdit13, B_Local, DBEdit2, b_Fornecedor}, true);
                    DBEdit2->setColor(ui::colors::window());
                }
            }
            break;
        case 23:
            if (editando() && faturamentoMetodoC()) blocoLocalCobranca();
            break;
        case 24:
            // A payable with payments keeps its currency.
            if (DBEdit4->isEnabled()) {
                const bool pago = Q_Baixa->active() && !Q_Baixa->isEmpty();
                ligaEstado({DBEdit4, b_indice}, !pago);
                DBEdit4->setColor(pago ? ui::colors::buttonFace() : ui::colors::window());
            }
            break;
        case 25:
            // A new payable must be able to receive its company, so this lifts the replication
            // lock that step 21 applied through regraEmpresa.
            if (inserindo()) {
                DBEdit20->setEnabled(true);
                DBEdit20->setReadOnly(false);
                b_Empresa->setEnabled(true);
            }
            break;
        case 26:
            DefineLocalCobranca();
            break;
        case 27: {
            const bool unificado = plano_contas_unificado == 1;
            // With the unified chart of accounts the third grid column, index 2, carries the
            // accounting account instead of the commitment.
            Panel12->setVisible(unificado);
            if (ui::GridColumn* c = DBGrid2->column(2))
                c->setCaption(unificado ? "Conta Contábil" : "Empenho");
            break;
        }
        case 28:
            // Origin O is closed in both directions: a payable that has it cannot leave it, and
            // the others cannot choose it.
            if (origem == "O")
                RG_Origem->setEnabled(false);
            else
                RG_Origem->setItemEnabled(itemOrigem("O"), false);
            break;
        case 29:
            // An existing payable cannot be turned into origin L; a new one is not restricted by
            // this step.
            if (editando()) RG_Origem->setItemEnabled(itemOrigem("L"), false);
            break;
        case 30:
            if (origem == "L") blocoFolha();
            break;
        case 32:
            // The item at position 2 follows the AdiantamentoFornecedorDetalhe switch both ways,
            // so it may be enabled as well as disabled.
            RG_Origem->setItemEnabled(2, AdiantamentoFornecedorDetalhe);
            break;
        case 33:
            if (origem == "A") ligaEstado({RG_Origem, DBEdit2, b_Fornecedor, b_parcela}, false);
            break;
        case 34:
            desabilita_origem_avulso();
            break;
        case 35:
            // Applies only when the payable is being edited with the list on screen; an insertion
            // or a caller outside the list does not get these locks.
            if (t.state() == db::DataSetState::Edit && Lista && Lista->isVisible()) blocoLista();
            break;
        case 36:
            if (!t.fieldByName("SEQUENCIAL_TRIBUTACAO_ENTRADA").isNull()) blocoTributacao();
            break;
        case 37:
            habilita_origem_previsao();
            break;
        case 40:
            // With "Novo" hidden, the other toolbar buttons close up to the left: save goes to 0,
            // exit to 76, the separator to 152 and the instalment button to 160, each keeping its
            // height. The menu item also loses its shortcut, so the keyboard cannot start what the
            // toolbar no longer offers.
            if (origem == "T") {
                B_Novo->hide();
                B_Novo->setEnabled(false);
                B_Grava->move(0, B_Grava->y());
                B_Sair->move(76, B_Sair->y());
                if (ToolButton1) ToolButton1->move(152, ToolButton1->y());
                b_parcela->move(160, b_parcela->y());
                Novo1->setVisible(false);
                Novo1->setEnabled(false);
                Novo1->setShortCut(QKeySequence());
            }
            break;
        case 41:
            // A payable with origin M keeps its company and supplier, even where earlier steps
            // enabled them.
            if (origem == "M") ligaEstado({DBEdit20, b_Empresa, DBEdit2, b_Fornecedor}, false);
            break;
        case 42:
            // The colours are set last, because they must follow the final enabled state after all
            // the other steps. Only being enabled counts: an edit that is enabled but read-only
            // still gets the window colour.
            for (QWidget* w : std::initializer_list<QWidget*>{DBEdit20, DBEdit15, DBEdit1,
                                                              DBDateEdit1, DBDateEdit2, DBDateEdit3,
                                                              DBEdit7, DBEdit2, DBEdit4})
                if (ui::Control* c = ui::asControl(w))
                    c->setColor(w->isEnabled() ? ui::colors::window() : ui::colors::buttonFace());
            break;
        default:
            break;
    }
}

// ---------------------------------------------------------------- rules and blocks

// R: with data replication the company is fixed.
void TF_Titulo_Pagar_Detalhe::regraEmpresa() {
    // Sets both states in both directions, so without replication it also reopens the company and
    // makes it writable. A caller that wants the edit read-only for another reason must set that
    // after this call.
    const bool replicacao = parametroUm("utiliza_replicacao_dados");
    ligaEstado({DBEdit20, b_Empresa}, !replicacao);
    DBEdit20->setReadOnly(replicacao);
}

// N: the entry-note tab belongs to payables of entry invoices, contracts and advances.
void TF_Titulo_Pagar_Detalhe::regraNotaEntrada() {
    // Label and tab are switched together, so changing from an advance to another kind of payable
    // hides what the previous one showed.
    const std::string origem = linha().fieldByName("ORIGEM").asString();
    const bool nota = origem == "M" || origem == "T" || origem == "A";
    Label32->setVisible(nota);
    TabSheet6->setTabVisible(nota);
}

// Opens the identifying fields of a new payable. The company is enabled directly, without
// regraEmpresa; step 25 does the same after the opener's switch has run.
void TF_Titulo_Pagar_Detalhe::blocoInsercao() {
    ligaEstado({RG_Origem, DBEdit20, b_Empresa, DBEdit15, B_Especie, DBEdit1, DBDateEdit2,
                DBDateEdit3, DBEdit4, b_indice, DBEdit7, DBEdit2, b_Fornecedor},
               true);
    regraNotaEntrada();
}

// A payable awaiting approval may still change its identification, value and supplier, but its
// company remains subject to the replication rule.
void TF_Titulo_Pagar_Detalhe::blocoAprovacaoPendente() {
    ligaEstado(
        {RG_Origem, DBEdit15, B_Especie, DBEdit1, DBDateEdit2, DBDateEdit3, DBEdit4, b_indice,
         DBEdit7, DBEdit2, b_Fornecedor, AdrockDBCalcEdit4, DBComboBox1, DBDateEdit4},
        true);
    DBComboBox1->setColor(ui::colors::window());
    regraNotaEntrada();
    regraEmpresa();
}

void TF_Titulo_Pagar_Detalhe::blocoAprovado() {
    db::Query& t = linha();
    // Approval closes the payable except for a forecast, origin P, whose own fields remain open.
    if (t.fieldByName("ORIGEM").asString() != "P") {
        ligaEstado({DBEdit13, B_Local, RG_Origem, DBEdit15, B_Especie, DBDateEdit1, DBDateEdit2,
                    DBDateEdit3, DBEdit4, b_indice, DBEdit7, DBEdit2, b_Fornecedor,
                    AdrockDBCalcEdit4, DBComboBox1, DBDateEdit4},
                   false);
        DBComboBox1->setColor(ui::colors::menu());
        // The number and the two observations are what an approved payable still accepts here; the
        // memos are only made writable, their enabled state is left as it was.
        DBEdit1->setEnabled(true);
        // Shown for every approved payable that is not a forecast, without the origin test of
        // regraNotaEntrada.
        TabSheet6->setTabVisible(true);
        memosEditaveis({edmObservacao, edmObservacaoPagEletronico}, true);
    } else {
        // A forecast keeps its species, number, dates, currency and value.
        ligaEstado({RG_Origem, DBEdit15, B_Especie, DBEdit1, DBDateEdit2, DBDateEdit3, DBEdit4,
                    b_indice, DBEdit7},
                   true);
        TabSheet6->setTabVisible(false);
    }
    regraEmpresa();
    auto st = ConexaoDe(t).prepare(
        "SELECT /*PRG #4044*/ ALTERAR_DISTRIBUICAO FROM ZEMPO_RH.FUNCIONARIO\n"
        "WHERE USERNAME = USER");
    st->execute();
    // The employee flag decides the cost buttons, and it is kept in altera_distribuicao because
    // AtivaDesativaControle later leaves these buttons alone in a view when it is true. Without an
    // employee row both the flag and the buttons keep their previous state.
    if (st->hasRow()) {
        altera_distribuicao = st->value(0).asFloat() != 0;
        ligaEstado({b_adiciona, b_modifica, b_exclui}, altera_distribuicao);
    }
}

void TF_Titulo_Pagar_Detalhe::blocoLocalCobranca() {
    db::Query& t = linha();
    // The days left are counted by the database's date, with the times cut off, from the original
    // due date in the row on screen; the other columns come from the stored payable.
    auto st = ConexaoDe(t).prepare(
        "SELECT /*PRG #4044*/ (TRUNC(:data_vencimento_original) - TRUNC(SYSDATE)) dias, "
        "numero_recno_dataflex, data_integracao, situacao_aprovacao FROM zempo_fin.titulo_pagar "
        "WHERE sequencial_titulo_pagar = :sequencial_titulo_pagar");
    st->bind("data_vencimento_original", t.fieldByName("DATA_VENCIMENTO_ORIGINAL").value());
    st->bind("sequencial_titulo_pagar", t.fieldByName("SEQUENCIAL_TITULO_PAGAR").value());
    st->execute();
    const bool existe = st->hasRow();
    // No stored row gives nulls and an empty state, which none of the tests below takes as a
    // reason to enable the place.
    const Value dias = existe ? st->value(0) : Value();
    const Value recno = existe ? st->value(1) : Value();
    const std::string situacao = existe ? st->value(3).asString() : std::string();
    const bool emEdicao = t.state() == db::DataSetState::Edit;
    // A record number opens the place outright. Otherwise, in edit, more than one day must remain:
    // due on the 10th, it is open on the 8th with 2 days left and closed on the 9th with 1.
    if (!recno.isNull())
        ligaEstado({DBEdit13, B_Local}, true);
    else if (emEdicao)
        ligaEstado({DBEdit13, B_Local}, !dias.isNull() && dias.asFloat() > 1);
    // This test and the next can only open the place, never close it, so a payable selected in the
    // list or not yet approved overrides the day limit.
    if (emEdicao && Lista && Lista->titulo != 0) ligaEstado({DBEdit13, B_Local}, true);
    if (emEdicao && situacao == "N") ligaEstado({DBEdit13, B_Local}, true);
}

// Locks practically the whole payable of origin L, whatever the approval steps and the opener's
// switch enabled before. The electronic payment observation is the one field opened again at the
// end.
void TF_Titulo_Pagar_Detalhe::blocoFolha() {
    ligaEstado({DBEdit1,     DBEdit2,       DBEdit13,        DBEdit15,          DBEdit18,
                DBEdit20,    DBEdit4,       DBEdit7,         dbMultaPerc,       dbMoraPerc,
                DBEdit12,    DBEdit8,       DBEdit9,         DBEdit14,          DBEdit11,
                DBEdit16,    DBEdit10,      dbEdtTaxaBoleto, dbdtDocumento,     B_Local,
                b_Empresa,   B_Especie,     b_Fornecedor,    B_Contrato,        b_Matricula,
                b_indice,    b_Banco,       DBDateEdit1,     DBDateEdit2,       DBDateEdit3,
                DBDateEdit4, edmObservacao, DBComboBox1,     AdrockDBCalcEdit4, RG_Origem},
               false);
    edmObservacaoPagEletronico->setEnabled(true);
    // Editable while the payable is open for change; a view takes nothing into it.
    edmObservacaoPagEletronico->setReadOnly(!AtivaOuDesativa);
}

// Only disables. What the earlier steps closed stays closed, and controls not named, such as the
// cost buttons, keep their state.
void TF_Titulo_Pagar_Detalhe::blocoLista() {
    ligaEstado({DBEdit20, b_Empresa, DBEdit15, B_Especie, DBEdit1, DBEdit2, b_Fornecedor,
                DBDateEdit2, DBDateEdit3, DBEdit4, b_indice, DBEdit7, DBEdit11, RG_Origem,
                AdrockDBCalcEdit4, DBDateEdit4},
               false);
}

void TF_Titulo_Pagar_Detalhe::blocoTributacao() {
    // The states have to be recorded before the first control is locked; recorded later, they
    // would hold the lock itself and step 4 would restore a locked screen.
    auto& travas = travasTributacao(this);
    for (QWidget* raiz : {static_cast<QWidget*>(Panel1), static_cast<QWidget*>(PageControl1)})
        for (QWidget* w : raiz->findChildren<QWidget*>())
            if (ui::Control* c = ui::asControl(w))
                travas.push_back({w, w->isEnabled(), c->readOnly()});
    HabilitaControles(Panel1, false);
    HabilitaControles(PageControl1, false);
    // The calculator edits of the amounts are edits as well: they lock with the others.
    for (QWidget* raiz : {static_cast<QWidget*>(Panel1), static_cast<QWidget*>(PageControl1)})
        for (QWidget* w : raiz->findChildren<QWidget*>())
            if (ui::kindOf(w) == ui::Kind::LibDBCalcEdit) w->setEnabled(false);
    // Exceptions to the lock come after it: cost rows may be modified but not added or deleted, so
    // the distribution keeps its rows.
    ligaEstado({b_modifica, SpeedButton2}, true);
    ligaEstado({b_adiciona, b_parcela, SpeedButton3, b_exclui}, false);
    ligaEstado({edmObservacao, edmObservacaoPagEletronico, SpeedButton3, TabSheet5,
                b_add_ocorrencia, b_del_ocorrencia},
               true);
    // The tab has its own switch besides the page widget's enabled state, and both must be on for
    // the user to reach the page.
    TabSheet5->setTabEnabled(true);
    // The observations stay open for change; a view takes nothing into them.
    memosEditaveis({edmObservacao, edmObservacaoPagEletronico}, AtivaOuDesativa);
}

// ---------------------------------------------------------------- the opener's switch

void TF_Titulo_Pagar_Detalhe::AtivaDesativaControle() {
    // New payables come only from a payable the user may change and with the insert right.
    const bool podeParcelar = AtivaOuDesativa && !NO_Insert;
    // The editable branch enables broadly and returns; the rest of the method is the view. Both
    // set nearly the same controls, because the form is reused and would otherwise keep the states
    // of the payable shown before.
    if (AtivaOuDesativa) {
        regraEmpresa();
        ligaEstado({DBEdit13, B_Local}, true);
        // A caller outside the list (the list never shown) locked the origin and "Novo" for
        // its own payable: those locks stay.
        if (Lista && Lista->isVisible()) {
            RG_Origem->setReadOnly(false);
            B_Novo->show();
            Novo1->setEnabled(true);
        }
        b_parcela->setEnabled(podeParcelar);
        // The buttons are enabled without asking for the employee's rights; each click still goes
        // through VerificaPermissaoDistribuicao, which can refuse it.
        ligaEstado({b_adiciona, b_modifica, b_exclui}, true);
        ligaMenusEstado({Adiciona1, Modifica1, Exclui1}, true);
        ligaEstado(
            {DBEdit4, dbMultaPerc, dbMoraPerc, DBEdit12, DBEdit8, DBEdit9, DBEdit16, DBEdit10,
             DBEdit11, DBEdit14, b_indice, b_Banco, b_add_ocorrencia, b_del_ocorrencia},
            true);
        memosEditaveis({edmObservacaoPagEletronico, edmObservacao}, true);
        ligaEstado({DBEdit1, b_Matricula, dbEdtTaxaBoleto, cxGridAnexos}, true);
        return;
    }
    // A view.
    ligaEstado({DBEdit13, B_Local}, false);
    RG_Origem->setReadOnly(true);
    // In a view podeParcelar is false by definition, so this disables the instalment button.
    b_parcela->setEnabled(podeParcelar);
    // A user with the distribution right found by blocoAprovado keeps the cost buttons even in a
    // view; only the menu items are disabled regardless.
    if (!altera_distribuicao) ligaEstado({b_adiciona, b_modifica, b_exclui}, false);
    ligaMenusEstado({Novo1, Adiciona1, Modifica1, Exclui1}, false);
    B_Novo->setEnabled(false);
    ligaEstado({DBEdit4, dbMultaPerc, dbMoraPerc, DBEdit12, DBEdit8, DBEdit9, DBEdit16, DBEdit10,
                DBEdit11, DBEdit14, b_indice, b_Banco, dbEdtTaxaBoleto},
               false);
    // Stays false when there is no list, or when its query is closed or empty, so the right to
    // change the title must be stated explicitly.
    bool alteraTitulo = false;
    if (Lista && Lista->Q_BloqueiaAlteracaoTitulo->active() &&
        !Lista->Q_BloqueiaAlteracaoTitulo->isEmpty())
        alteraTitulo =
            Lista->Q_BloqueiaAlteracaoTitulo->fieldByName("ALTERA_TITULO_PAGAR").asFloat() != 0;
    regraEmpresa();
    // The company edit may stay enabled, but a view takes nothing typed or searched into it:
    // the row would go into edit and a later immediate save (a new cost row) would store it.
    DBEdit20->setReadOnly(true);
    // With that right a view still opens the identification, supplier, dates and value.
    // DBDateEdit1 is not among them and keeps its state, and only the general observation becomes
    // writable.
    if (alteraTitulo) {
        ligaEstado({DBEdit15, DBEdit2, B_Especie, b_Fornecedor, DBDateEdit2, DBDateEdit3, DBEdit7,
                    AdrockDBCalcEdit4, DBComboBox1, DBDateEdit4, DBEdit1, b_Matricula},
                   true);
        DBComboBox1->setColor(ui::colors::window());
        edmObservacao->setReadOnly(false);
        edmObservacaoPagEletronico->setReadOnly(true);
    } else {
        ligaEstado(
            {DBEdit15, DBEdit2, B_Especie, b_Fornecedor, DBDateEdit1, DBDateEdit2, DBDateEdit3,
             DBEdit7, AdrockDBCalcEdit4, DBComboBox1, DBDateEdit4, DBEdit1, b_Matricula},
            false);
        // The combo's colour is set together with its enabled state, since step 42 does not
        // repaint it.
        DBComboBox1->setColor(ui::colors::menu());
        memosEditaveis({edmObservacao, edmObservacaoPagEletronico}, false);
    }
}

// ---------------------------------------------------------------- origin items

void TF_Titulo_Pagar_Detalhe::habilita_origem_previsao() {
    if (!Lista || !Lista->Q_TituloPagar) return;
    db::Query& q = *Lista->Q_TituloPagar;
    // Works on the list's query, which must be in edit, and on the origin selected in the group,
    // not on the one stored in the row.
    if (q.state() != db::DataSetState::Edit || RG_Origem->value() != "P") return;
    const std::string situacao = q.fieldByName("SITUACAO_APROVACAO").asString();
    // Only the states N and V reopen a forecast; any other leaves the controls as the earlier
    // steps set them.
    if (situacao != "N" && situacao != "V") return;
    for (QWidget* w :
         std::initializer_list<QWidget*>{DBDateEdit2, DBDateEdit3, DBEdit7, DBEdit1, DBEdit15}) {
        w->setEnabled(true);
        if (ui::Control* c = ui::asControl(w)) c->setColor(Qt::white);
    }
    ligaEstado({B_Especie, edmObservacao, edmObservacaoPagEletronico, b_adiciona, b_modifica,
                b_exclui, RG_Origem},
               true);
    // The group is enabled but only the item at position 3 can be chosen, so the origin can change
    // in one direction only.
    for (int i = 0; i < RG_Origem->count(); ++i) RG_Origem->setItemEnabled(i, i == 3);
}

void TF_Titulo_Pagar_Detalhe::desabilita_origem_avulso() {
    // Does nothing unless the list is visible with its query open, so callers outside the list
    // keep their own origin locks. The add button of the cost tab also calls this, after putting
    // the payable back in edit.
    if (!Lista || !Lista->isVisible() || !Lista->Q_TituloPagar->active()) return;
    const std::string origem = Lista->Q_TituloPagar->fieldByName("ORIGEM").asString();
    // Other origins are left to the steps that deal with them.
    if (origem != "D" && origem != "P") return;
    // A forecast may become "Outras Despesas", never the reverse, and neither another origin.
    for (int i : {0, 1, 2, 4, 5, 6})
        if (i < RG_Origem->count()) RG_Origem->setItemEnabled(i, false);
    // Enabled explicitly, since an earlier rule may have disabled it and no other item would then
    // be available.
    RG_Origem->setItemEnabled(3, true);
}

}  // namespace zempo
