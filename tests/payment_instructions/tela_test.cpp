// The instruction tab of the payable detail and the instruction editor: add, modify and delete
// through the editor (rows in the database, closing unsaved, rights), the paying bank typed in
// the header (each default level of the payee bank, the lists of the banks with database
// lists, a bank not enabled), the show steps as a table (the tab of each bank, Bradesco's
// layout, the payee lock, the PIX clearing, the supplier's account), the payee and payer
// defaults as a table, the Banrisul PIX guards, the after-open rules of the tab, a visit that
// changes nothing (nothing asked, nothing written), the payee branch and account with their
// leading zeros, and screenshots of the tab and of the editor on every bank tab.
#include <gtest/gtest.h>

#include <QFileInfo>

#include "platform/db/abort.h"
#include "platform/db/query.h"
#include "platform/ui/colors.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/pages.h"
#include "platform/ui/toolbar.h"
#include "tests/payment_instructions/support/fixture.h"

namespace zempo::modalidade_test {
namespace {

using db::Value;
using test::clickButton;
using test::typeInto;
using ui::MessageButton;
using Editor = TF_Titulo_Pagar_Detalhe_Modalidade;

// Object names of the pages of PageControl1, spelled as the form spells them, mixed case included.
// abasVisiveis dereferences the result of each lookup, so a name listed here has to exist on the
// form. The order of this list is also the order of the names it returns.
const QStringList kAbas = {
    "TabBrasil", "TabSantander", "tabBanrisul", "TabBradesco", "TabBradescoCNAB240",
    "TabItau",   "TabReal",      "TabHSBC",     "TabUnibanco", "TabCitibank",
    "tabSofisa", "TbSSicoob",    "tabSafra"};

// Reads the tabVisible flag of the pages, which is not the same as asking which page is in front.
// Returning names instead of pointers lets a failed comparison print the tabs that were showing.
QStringList abasVisiveis(Editor& e) {
    QStringList v;
    for (const QString& a : kAbas)
        if (e.PageControl1->pageByName(a)->tabVisible()) v << a;
    return v;
}

// Opens the editor the way the instruction tab does. The editor is modal, so a test passes its
// steps as an Acao that runs while the form is up, and that action must also close the form,
// through fecha, B_Grava or B_Sair. Checks written after adiciona or modifica see the state once
// the editor has gone.
class Tela : public ModalidadeTest {
protected:
    using Acao = std::function<void(Editor&)>;
    // The editor on a new row through "Ad&iciona", handled by acao.
    void adiciona(TF_Titulo_Pagar_Detalhe& d, const Acao& acao) {
        // Registered before the click, because the click is what shows the form. The lambda holds
        // acao by reference, so the handler is valid just while this call is running.
        modal.on("F_Titulo_Pagar_Detalhe_Modalidade",
                 [&](ui::Form& f) { acao(static_cast<Editor&>(f)); });
        // Reopening the instructions runs the rules that enable or disable the add button. A
        // payable whose amount is fully covered leaves it disabled: 1000 covered by an instruction
        // of 1000 has nothing left to add.
        d.ReabreModalidades();
        EXPECT_TRUE(d.SpeedButton1->isEnabled());
        // The click handler is called directly, which a disabled button would not prevent. That is
        // why the enabled state is checked separately just before.
        d.SpeedButton1Click(d.SpeedButton1);
    }
    // The editor on the current instruction through "&Modifica".
    void modifica(TF_Titulo_Pagar_Detalhe& d, const Acao& acao) {
        // Unlike adiciona, this does not reopen the instructions. A test that stored its row with
        // SQL has to call ReabreModalidades first, or the tab has no current row to modify.
        modal.on("F_Titulo_Pagar_Detalhe_Modalidade",
                 [&](ui::Form& f) { acao(static_cast<Editor&>(f)); });
        d.SpeedButton2Click(d.SpeedButton2);
    }
    // Closes the editor dropping whatever the row holds (no question asked).
    static void fecha(Editor& e) {
        // Cancelling first leaves nothing pending, so the "Dados alterados" question does not come
        // up. Tests about that question must therefore click B_Sair themselves instead of calling
        // this.
        if (e.MainTable && e.MainTable->isEditing()) e.MainTable->cancel();
        EXPECT_TRUE(clickButton(&e, "B_Sair"));
    }
    // Types the paying bank into the header and leaves the edit.
    static void banco(Editor& e, const QString& codigo) {
        EXPECT_TRUE(typeInto(e.DBEdit2, codigo));
        // The key takes no target and goes to the edit that was just typed into. The tabs, the
        // bank's name and the payee defaults are checked after this point, because they follow
        // from leaving the edit and not from the typing.
        test::pressKey(Qt::Key_Return);
    }
};

// Takes a single row through its whole life: inserted with 400, changed to 321.5, then deleted.
// The three steps share one detail form, so each works on what the previous one left in the tab,
// without a reload from the test in between.
TEST_F(Tela, AddModifyAndDeleteThroughTheEditor) {
    insere({.chave = 1, .valor = 1000});
    comDetalhe(1, [&](TF_Titulo_Pagar_Detalhe& d) {
        adiciona(d, [&](Editor& e) {
            EXPECT_EQ(e.MainTable->state(), db::DataSetState::Insert);
            // A new row has no paying bank yet, so there is no bank tab to choose. Typing bank 1
            // then brings up TabBrasil alone.
            EXPECT_TRUE(abasVisiveis(e).isEmpty());
            banco(e, "1");
            EXPECT_EQ(abasVisiveis(e), QStringList{"TabBrasil"});
            EXPECT_EQ(e.MainTable->fieldByName("BANCO_MODALIDADE").asString(), "BANCO DO BRASIL");
            e.MainTable->fieldByName("VALOR").setAsFloat(400);
            EXPECT_TRUE(clickButton(&e, "B_Grava"));
        });
        EXPECT_EQ(d.Q_Titulo_Modalidade->recordCount(), 1);
        // The instruction page is brought to the front first, so that the picture shows it and not
        // the page the detail opened on.
        d.PageControl1->setActivePage(d.TabSheet4);
        foto(d, "AbaModalidadePagamento");
        modifica(d, [&](Editor& e) {
            EXPECT_EQ(e.MainTable->state(), db::DataSetState::Edit);
            EXPECT_EQ(abasVisiveis(e), QStringList{"TabBrasil"});
            e.MainTable->fieldByName("VALOR").setAsFloat(321.5);
            EXPECT_TRUE(clickButton(&e, "B_Grava"));
        });
        // Read from the database and not from the form's query, which proves the save was written
        // and not just kept in memory.
        EXPECT_DOUBLE_EQ(valor("SELECT valor FROM zempo_fin.titulo_pagar_modalidade").asFloat(),
                         321.5);
        // The answer has to be in place before the click, because the question is asked and
        // answered inside the handler.
        messages.answerWhen("Deseja excluir registro?", MessageButton::Yes);
        d.SpeedButton3Click(d.SpeedButton3);
    });
    EXPECT_EQ(valor("SELECT COUNT(*) FROM zempo_fin.titulo_pagar_modalidade").asInteger(), 0);
    // The list holds the messages of the whole test, so this one entry also proves that neither
    // the insert nor the change asked or warned about anything.
    EXPECT_EQ(messages.texts(), QStringList{"Deseja excluir registro?"});
}

// Types the paying bank and nothing else, so the remaining columns hold defaults. The amount is
// the payable's full 1000, as no other instruction covers part of it; the payee columns are those
// of the supplier.
TEST_F(Tela, TheStoredRowCarriesWhatTheUserSaw) {
    insere({.chave = 1, .valor = 1000});
    comDetalhe(1, [&](TF_Titulo_Pagar_Detalhe& d) {
        adiciona(d, [&](Editor& e) {
            banco(e, "1");
            EXPECT_TRUE(clickButton(&e, "B_Grava"));
        });
    });
    // Checked before the row itself: if a guard had stopped the save, its text would appear here
    // and explain the missing row.
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join("|").toStdString();
    auto st = session->prepare(
        "SELECT codigo_banco_modalidade, modalidade_pagamento, valor, codigo_banco_fornecedor, "
        "codigo_agencia_fornecedor, digito_agencia_fornecedor, conta_corrente_fornecedor, "
        "digito_conta_fornecedor, razao_social_favorecido, tipo_pessoa_favorecido, "
        "cnpj_cpf_favorecido, tipo_conta, sequencial_titulo_pagar FROM "
        "zempo_fin.titulo_pagar_modalidade");
    st->execute();
    ASSERT_TRUE(st->hasRow());
    // Collected as text so that one comparison covers all thirteen columns and prints the whole
    // row on failure. The expected values follow the order of the SELECT list. The branch reads
    // "295" because the column holds a number; its leading zero is restored for display elsewhere.
    std::vector<std::string> linha;
    for (int i = 0; i < st->columnCount(); ++i) linha.push_back(st->value(i).asString());
    EXPECT_EQ(linha,
              (std::vector<std::string>{"1", "01", "1000", "1", "295", "6", "12345", "9",
                                        "JOSE CARLOS MENEZES", "F", "31415926590", "2", "1"}));
}

// Uses B_Sair with the row still in insert state, so the question about changed data is really
// asked, and answers it with No. Calling fecha here would cancel the row first and leave the
// question untested.
TEST_F(Tela, ClosingUnsavedLeavesNothing) {
    insere({.chave = 1});
    messages.answerWhen("Dados alterados", MessageButton::No);
    comDetalhe(1, [&](TF_Titulo_Pagar_Detalhe& d) {
        adiciona(d, [&](Editor& e) {
            banco(e, "1");
            EXPECT_TRUE(clickButton(&e, "B_Sair"));
        });
        EXPECT_TRUE(d.Q_Titulo_Modalidade->isEmpty());
        // An empty query is not enough: an insert still waiting in the cache could be written by a
        // later apply. No pending update means the row was dropped altogether.
        EXPECT_FALSE(d.Q_Titulo_Modalidade->updatesPending());
    });
    EXPECT_EQ(valor("SELECT COUNT(*) FROM zempo_fin.titulo_pagar_modalidade").asInteger(), 0);
}

TEST_F(Tela, WithoutTheInsertRightNothingIsAdded) {
    insere({.chave = 1});
    session->setRights(Value(1), Value(), Value(0));
    comDetalhe(1, [&](TF_Titulo_Pagar_Detalhe& d) {
        // Calls the handler without adiciona, since no editor is expected and there is nothing for
        // an action to run in. The proof is twofold: no form with "Modalidade" in its name was
        // shown, and the user was told why.
        d.ReabreModalidades();
        d.SpeedButton1Click(d.SpeedButton1);
        EXPECT_TRUE(d.Q_Titulo_Modalidade->isEmpty());
    });
    EXPECT_TRUE(modal.shown().filter("Modalidade").isEmpty());
    EXPECT_TRUE(messages.texts().contains("Usuário sem permissão para incluir registros."))
        << messages.texts().join("|").toStdString();
}

// Makes the insert collide with an existing key and checks that the user loses nothing: the editor
// stays open with the row still in edit. The final count of 1 is the row that took the key, so
// nothing of the editor's own row reached the table.
TEST_F(Tela, AFailingApplyRollsBackAndStaysInEdit) {
    insere({.chave = 1});
    // A trigger-free way to make the insert fail: the key is already taken.
    comDetalhe(1, [&](TF_Titulo_Pagar_Detalhe& d) {
        adiciona(d, [&](Editor& e) {
            banco(e, "1");
            // The order matters: the editor's row already has its key by now, so a second row can
            // be stored and moved onto that key. The UPDATE needs no WHERE because this is the
            // sole row in the table.
            instrucao(1, 1, "01", 1);
            executa("UPDATE zempo_fin.titulo_pagar_modalidade SET id_titulo_pagar_modalidade = :k",
                    {{"k", e.MainTable->fieldByName("ID_TITULO_PAGAR_MODALIDADE").value()}});
            e.MainTable->fieldByName("VALOR").setAsFloat(1);
            // True here although the save fails: the result reports that the button was clicked,
            // not that the row was stored. The two checks that follow show the outcome.
            EXPECT_TRUE(clickButton(&e, "B_Grava"));
            EXPECT_TRUE(e.isVisible());
            EXPECT_TRUE(e.MainTable->isEditing());
            // The failed row still counts as changed data, so leaving asks about it. The answer is
            // registered just before the exit that needs it.
            messages.answerWhen("Dados alterados", MessageButton::No);
            EXPECT_TRUE(clickButton(&e, "B_Sair"));
        });
    });
    EXPECT_EQ(valor("SELECT COUNT(*) FROM zempo_fin.titulo_pagar_modalidade").asInteger(), 1);
}

TEST_F(Tela, TheTabOfEachBankAndBradescosLayout) {
    insere({.chave = 1, .valor = 1000});
    // Each case gives the paying bank, the layout text written to its record and the tabs
    // expected. The layout matters for 237: "CNAB 240" with the blank shows TabBradescoCNAB240,
    // while "CNAB240" and an empty layout both show TabBradesco. Banks 275 and 104 have no tab of
    // their own and expect an empty list.
    const struct {
        int banco;
        const char* leiaute;
        QStringList abas;
    } casos[] = {
        {1, "CNAB 240", {"TabBrasil"}},
        {33, "CNAB 240", {"TabSantander"}},
        {41, "CNAB 240", {"tabBanrisul"}},
        {237, "CNAB 240", {"TabBradescoCNAB240"}},
        {237, "CNAB240", {"TabBradesco"}},
        {237, "", {"TabBradesco"}},
        {341, "CNAB 240", {"TabItau"}},
        {356, "CNAB 240", {"TabReal"}},
        {399, "CNAB 240", {"TabHSBC"}},
        {409, "CNAB 240", {"TabUnibanco"}},
        {422, "CNAB 240", {"tabSafra"}},
        {637, "CNAB 240", {"tabSofisa"}},
        {745, "CNAB 240", {"TabCitibank"}},
        {756, "CNAB 240", {"TbSSicoob"}},
        {275, "CNAB 240", {}},
        {104, "CNAB 240", {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.banco);
        SCOPED_TRACE(c.leiaute);
        // The previous case's row goes first, so that the instruction opened by modifica is the
        // one of this case. The layout is written before the detail opens and stays in the bank's
        // record, which is why the three cases of 237 all set their own.
        executa("DELETE FROM zempo_fin.titulo_pagar_modalidade");
        executa("UPDATE zempo_fin.banco SET leiaute_pagfor = :l WHERE codigo_banco = :b",
                {{"l", c.leiaute}, {"b", c.banco}});
        instrucao(1, c.banco, "01", 100);
        comDetalhe(1, [&](TF_Titulo_Pagar_Detalhe& d) {
            d.ReabreModalidades();
            modifica(d, [&](Editor& e) {
                EXPECT_EQ(abasVisiveis(e), c.abas);
                // Banks without a tab have no page to photograph, and taking the first name of an
                // empty list would be out of range.
                if (!c.abas.isEmpty()) {
                    e.PageControl1->setActivePage(e.PageControl1->pageByName(c.abas[0]));
                    foto(e, "Editor_" + c.abas[0]);
                }
                fecha(e);
            });
        });
    }
}

// Opening a stored Pagfor row has to restore the page of its payment type, without anything being
// picked. Types share pages: 01 and 05 both use TabSheet_cc and differ in the caption, while 07
// and 08 both use TabSheet_doc but 07 alone locks the amount.
TEST_F(Tela, BradescoPagforPagesByPaymentType) {
    insere({.chave = 1, .valor = 1000});
    executa("UPDATE zempo_fin.banco SET leiaute_pagfor = 'PAGFOR' WHERE codigo_banco = 237");
    const struct {
        const char* tipo;
        const char* pagina;
        const char* legenda;
        bool valorSomenteLeitura;
    } casos[] = {{"01", "TabSheet_cc", "Crédito em Conta Corrente", false},
                 {"05", "TabSheet_cc", "Crédito em Conta Corrente Real Time", false},
                 {"02", "TabSheet_ChequeOp", "Cheque OP", true},
                 {"07", "TabSheet_doc", "TED CIP", true},
                 {"08", "TabSheet_doc", "TED STR", false},
                 {"31", "TabSheet_terceiro", "Título de Terceiro", true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipo);
        executa("DELETE FROM zempo_fin.titulo_pagar_modalidade");
        instrucao(1, 237, c.tipo, 100);
        comDetalhe(1, [&](TF_Titulo_Pagar_Detalhe& d) {
            d.ReabreModalidades();
            modifica(d, [&](Editor& e) {
                ui::TabSheet* ativa = e.PageControl2->activePage();
                // Ends this handler before a null page is dereferenced; an ASSERT returns from the
                // lambda it stands in and not from the whole test.
                ASSERT_TRUE(ativa);
                EXPECT_EQ(ativa->objectName().toStdString(), c.pagina);
                EXPECT_EQ(ativa->caption(), QString::fromUtf8(c.legenda));
                int visiveis = 0;
                // A bool adds as 0 or 1, so the sum is the number of tabs offered among the first
                // four pages. Together with the check of the active page, 1 means that the other
                // types' pages were hidden.
                for (int i = 0; i < 4; ++i) visiveis += e.PageControl2->page(i)->tabVisible();
                EXPECT_EQ(visiveis, 1);
                EXPECT_EQ(e.DBEdit1->readOnly(), c.valorSomenteLeitura);
                fecha(e);
            });
        });
    }
}

// The payable belongs to supplier 101 but names 103 as payee, so the payee data must come from
// there and may not be edited in the instruction. The lock has to hold on the tabs of all banks,
// not just on the visible one of bank 1.
TEST_F(Tela, ThePayeeIsLockedWhenThePayableNamesOne) {
    insere({.chave = 1, .fornecedor = 101, .favorecido = 103});
    instrucao(1, 1, "01", 100);
    comDetalhe(1, [&](TF_Titulo_Pagar_Detalhe& d) {
        d.ReabreModalidades();
        modifica(d, [&](Editor& e) {
            for (const char* nome :
                 {"psqBancoBB1", "psqBancoItau1", "SpeedButton29", "SpeedButton2"})
                EXPECT_FALSE(test::findWidget(&e, nome)->isEnabled()) << nome;
            // The edits are found by the column they are bound to, not by widget name, because
            // several bank tabs repeat the same payee columns. An edit added later for one of
            // these seven columns is then covered without touching the test.
            for (ui::DBEdit* ed : e.findChildren<ui::DBEdit*>()) {
                const QString campo = ed->dataField().toUpper();
                const bool doFavorecido =
                    QStringList{"CODIGO_BANCO_FORNECEDOR",   "CODIGO_AGENCIA_FORNECEDOR",
                                "DIGITO_AGENCIA_FORNECEDOR", "DIGITO_CONTA_FORNECEDOR",
                                "RAZAO_SOCIAL_FAVORECIDO",   "CONTA_CORRENTE_FORNECEDOR",
                                "CNPJ_CPF_FAVORECIDO"}
                        .contains(campo);
                if (doFavorecido) {
                    EXPECT_TRUE(ed->readOnly()) << ed->objectName().toStdString();
                    // The button-face colour is how the user sees that the field is locked, so it
                    // is checked along with the read-only flag.
                    EXPECT_EQ(ed->color(), ui::colors::buttonFace())
                        << ed->objectName().toStdString();
                }
            }
            // The payee's person type is a radio group and not an edit, so the loop over the edits
            // does not reach it.
            for (ui::DBRadioGroup* g : e.findChildren<ui::DBRadioGroup*>()) {
                if (g->dataField().toUpper() == "TIPO_PESSOA_FAVORECIDO") {
                    EXPECT_TRUE(g->readOnly()) << g->objectName().toStdString();
                }
            }
            // With the payee locked there is nothing to send back to the register from here, so
            // this button has to be off as well.
            EXPECT_FALSE(e.B_AtualizaCadForn->isEnabled());
            fecha(e);
        });
    });
}

// Shows that merely opening a PIX row empties the columns its type does not use. Type 45 pays to a
// key and loses bank, branch, account and QR code; type 47 pays by QR code and loses the account
// and the key. Type 01 is the control: the same data goes in and stays.
TEST_F(Tela, PixRowsLoseTheAccountTheyDoNotUse) {
    insere({.chave = 1, .valor = 1000});
    const struct {
        const char* tipo;
        std::vector<const char*> vazias;
        std::vector<const char*> mantidas;
    } casos[] = {
        {"45",
         {"CODIGO_BANCO_FORNECEDOR", "CODIGO_AGENCIA_FORNECEDOR", "CONTA_CORRENTE_FORNECEDOR",
          "DIGITO_CONTA_FORNECEDOR", "PIX_QRCODE"},
         {"TIPO_CHAVE", "CHAVE_PIX"}},
        {"47",
         {"CODIGO_BANCO_FORNECEDOR", "CONTA_CORRENTE_FORNECEDOR", "TIPO_CHAVE", "CHAVE_PIX"},
         {"PIX_QRCODE"}},
        {"01", {}, {"CODIGO_BANCO_FORNECEDOR", "CONTA_CORRENTE_FORNECEDOR", "PIX_QRCODE"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipo);
        executa("DELETE FROM zempo_fin.titulo_pagar_modalidade");
        const int k = instrucao(1, 341, c.tipo, 100);
        // All three types get the same bank, account and QR code, so a column found null later was
        // emptied by the editor and was not missing from the start.
        executa(
            "UPDATE zempo_fin.titulo_pagar_modalidade SET codigo_banco_fornecedor = 1, "
            "conta_corrente_fornecedor = 555, pix_qrcode = 'QR' WHERE "
            "id_titulo_pagar_modalidade = :k",
            {{"k", k}});
        comDetalhe(1, [&](TF_Titulo_Pagar_Detalhe& d) {
            d.ReabreModalidades();
            modifica(d, [&](Editor& e) {
                for (const char* col : c.vazias)
                    EXPECT_TRUE(e.MainTable->fieldByName(col).isNull()) << col;
                for (const char* col : c.mantidas)
                    EXPECT_FALSE(e.MainTable->fieldByName(col).isNull()) << col;
                fecha(e);
            });
        });
    }
}

TEST_F(Tela, ThePayingBankAndItsDefaults) {
    insere({.chave = 1, .fornecedor = 101});
    insere({.chave = 2, .fornecedor = 103});
    // Supplier 101's bank; supplier 103's first active account (the lowest key: 8, Bradesco).
    const struct {
        int titulo;
        const char* banco;
        int bancoFornecedor;
    } casos[] = {{1, "341", 1}, {2, "341", 237}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.titulo);
        comDetalhe(c.titulo, [&](TF_Titulo_Pagar_Detalhe& d) {
            adiciona(d, [&](Editor& e) {
                // Empties what the new row already received, so the value checked after typing the
                // bank must have been filled in by that step.
                e.MainTable->fieldByName("CODIGO_BANCO_FORNECEDOR").clear();
                banco(e, c.banco);
                EXPECT_EQ(e.MainTable->fieldByName("CODIGO_BANCO_FORNECEDOR").asInteger(),
                          c.bancoFornecedor);
                // The layout of the paying bank is loaded together with the bank, and it is what
                // chooses between tabs such as the two of Bradesco.
                EXPECT_EQ(e.leiaute_pagfor, "CNAB 240");
                fecha(e);
            });
        });
    }
}

// All four banks are typed in turn into one open editor, so the list has to be replaced at each
// change. When 41 follows 756, for instance, the two rows of 756 must be gone and the two of 41
// present.
TEST_F(Tela, TheListsOfTheBanksWithDatabaseLists) {
    insere({.chave = 1});
    comDetalhe(1, [&](TF_Titulo_Pagar_Detalhe& d) {
        adiciona(d, [&](Editor& e) {
            const struct {
                const char* banco;
                int linhas;
            } casos[] = {{"756", 2}, {"41", 2}, {"422", 1}, {"637", 1}};
            for (const auto& c : casos) {
                SCOPED_TRACE(c.banco);
                banco(e, c.banco);
                db::Query& l = *e.Q_ModalidadePagFor;
                ASSERT_TRUE(l.active());
                EXPECT_EQ(l.recordCount(), c.linhas);
                // The right number of rows could still belong to the wrong bank, so the bank code
                // of each row is compared with the one typed.
                for (int r = 0; r < l.rowCount(); ++r)
                    EXPECT_EQ(l.valueAt(r, l.fieldByName("CODIGO_BANCO")).asString(), c.banco);
                // Puts the focus back in the bank's edit, so that the next round enters it and
                // leaves it again as a user would.
                test::focusOn(e.DBEdit2);
            }
            fecha(e);
        });
    });
}

// Starts from bank 1 with its tab showing, so that the empty list after 104 is a real change and
// not the starting state. The focus must end up back in DBEdit2, where the code can be corrected.
TEST_F(Tela, ABankNotEnabledHidesEveryTab) {
    insere({.chave = 1});
    comDetalhe(1, [&](TF_Titulo_Pagar_Detalhe& d) {
        adiciona(d, [&](Editor& e) {
            banco(e, "1");
            EXPECT_EQ(abasVisiveis(e), QStringList{"TabBrasil"});
            // Dropped here so that the comparison below sees just what typing 104 produced.
            messages.clear();
            banco(e, "104");
            EXPECT_TRUE(abasVisiveis(e).isEmpty());
            EXPECT_EQ(messages.texts(), QStringList{"Banco não Localizado! Por favor, verifique!"});
            EXPECT_EQ(test::focusedName(), "DBEdit2");
            // The refused bank leaves a row that cannot be kept, so it is cancelled explicitly;
            // fecha then finds nothing in edit and simply closes.
            e.MainTable->cancel();
            fecha(e);
        });
    });
}

// The payee defaults depend on which payee panels are shown, and this table pins that down. With
// the bank's own panels hidden nothing is filled. For Banrisul, pnlFavorecidoBB alone brings the
// name but not the CPF, and with no listed panel neither comes. When the payable names a payee,
// that payee's data wins over the supplier's.
TEST_F(Tela, PayeeAndPayerDefaults) {
    insere({.chave = 1, .fornecedor = 101});
    insere({.chave = 2, .fornecedor = 101, .favorecido = 103});
    const QStringList paineisPasso1 = {
        "pnlFavorecidoBradesco",  "pnlFavorecidoBB",      "pnlFavorecidoReal",
        "pnlFavorecidoSantander", "pnlFavorecidoUnb",     "pnlFavorecidoCtb",
        "PnlFavorecidoSicoob",    "pnlDadosFavorecidoBB", "pnlDadosFavorecidoReal",
        "pnlDadosFavorecidoUnb",  "pnlDadosFavorecidoCtb"};
    // Only Banco do Brasil's payee panel shown, on its tab hidden for a Banrisul row.
    QStringList semBB = paineisPasso1;
    // This is a list of panels to hide, so removing pnlFavorecidoBB from it means that this panel
    // is the one left showing.
    semBB.removeAll("pnlFavorecidoBB");
    const struct {
        const char* nome;
        int titulo;
        const char* banco;
        QStringList escondidos;  // panels hidden before the bank is typed
        const char* favorecido;  // the row's payee name afterwards ("" none)
        const char* cpf;
        // A payment type whose page keeps the bank's payee panels hidden (the default type
        // shows them again).
        const char* modalidade = nullptr;
    } casos[] = {
        {"all panels shown", 1, "1", {}, "JOSE CARLOS MENEZES", "31415926590"},
        {"the bank's own panels hidden",
         1,
         "1",
         {"pnlFavorecidoBB", "pnlDadosFavorecidoBB"},
         "",
         "",
         "16"},
        {"Banrisul through another bank's hidden panel", 1, "41", semBB, "JOSE CARLOS MENEZES", ""},
        {"Banrisul with no panel of the list", 1, "41", paineisPasso1, "", ""},
        {"named payee", 2, "1", {}, "AGROPECUARIA TRES RIOS", "09331827000152"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        comDetalhe(c.titulo, [&](TF_Titulo_Pagar_Detalhe& d) {
            // The reused editor keeps its panels' flags: set before it is shown, they already
            // count for the defaults of its show.
            Editor& editor = d.EditorModalidade();
            // Everything is shown before the case's own panels are hidden, so each case starts
            // from the same state whatever the editor's flags were.
            for (const QString& p : paineisPasso1) test::findWidget(&editor, p)->show();
            for (const QString& p : c.escondidos) test::findWidget(&editor, p)->hide();
            adiciona(d, [&](Editor& e) {
                if (QString(c.banco) == "41") {
                    // Banrisul's panel counts only for the removal steps.
                    test::findWidget(&e, "PnlBanrisulFavorecido")->show();
                    for (const char* p : {"TabHSBC", "TabBradesco", "TabBradescoCNAB240"})
                        EXPECT_FALSE(e.PageControl1->pageByName(p)->tabVisible());
                }
                // Set before the bank is typed, because the defaults run when the bank's edit is
                // left. Type 16 keeps the payee panels hidden, whereas the default type would show
                // them again and fill the columns.
                if (c.modalidade)
                    e.MainTable->fieldByName("MODALIDADE_PAGAMENTO").setAsString(c.modalidade);
                banco(e, c.banco);
                EXPECT_EQ(e.MainTable->fieldByName("RAZAO_SOCIAL_FAVORECIDO").asString(),
                          c.favorecido);
                EXPECT_EQ(e.MainTable->fieldByName("CNPJ_CPF_FAVORECIDO").asString(), c.cpf);
                fecha(e);
            });
        });
    }
}

TEST_F(Tela, AnItauRowTakesThePayingCompanyAsPayer) {
    insere({.chave = 1});
    comDetalhe(1, [&](TF_Titulo_Pagar_Detalhe& d) {
        adiciona(d, [&](Editor& e) {
            banco(e, "341");
            db::Query& q = *e.MainTable;
            EXPECT_EQ(q.fieldByName("RAZAO_SOCIAL_PAGADOR").asString(),
                      "FRIGORIFICO BARRETOS LTDA");
            EXPECT_EQ(q.fieldByName("TIPO_PESSOA_PAGADOR").asString(), "J");
            EXPECT_EQ(q.fieldByName("CNPJ_CPF_PAGADOR").asString(), "11222333000181");
            // Compared with the row's own payee name instead of a literal: the rule is that the
            // drawer repeats the payee, whoever that is.
            EXPECT_EQ(q.fieldByName("RAZAO_SOCIAL_SACADOR").asString(),
                      q.fieldByName("RAZAO_SOCIAL_FAVORECIDO").asString());
            fecha(e);
        });
    });
}

// The guards run at saving and stop at the first rule broken: the second case lacks both the key
// type and the key, yet one message is expected. Key type "05" is the exception that may go
// without a key, so that case is saved.
TEST_F(Tela, TheBanrisulPixGuards) {
    insere({.chave = 1, .fornecedor = 103});
    const char* const titulo = ".:: Opção Não Disponível ::.";
    const struct {
        const char* nome;
        const char* tipo;
        const char* compensacao;
        const char* tipoChave;
        const char* chave;
        const char* mensagem;  // nullptr: saved
    } casos[] = {
        {"PIX clearing for a credit", "01", "009", nullptr, nullptr,
         "Atenção: Somente é permitido PIX para Forma de Lançamento = \"Transferências via PIX\""},
        {"PIX without key type", "45", "009", nullptr, nullptr,
         "Atenção: para Forma de Lançamento = \"Transferências via PIX\" é obrigatório o campo "
         "\"Tipo PIX\" prenchido! Por favor verifique"},
        {"PIX phone without key", "45", "009", "01", nullptr,
         "Atenção: para Forma de Lançamento = \"Transferências via PIX\" é obrigatório o campo "
         "\"CHAVE PIX\" prenchido! Por favor verifique"},
        {"PIX bank data needs no key", "45", "009", "05", nullptr, nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        executa("DELETE FROM zempo_fin.titulo_pagar_modalidade");
        const int k = instrucao(1, 41, c.tipo, 100);
        // An absent key type or key has to reach the database as null, so the null pointers of the
        // table are turned into empty Values before binding.
        executa(
            "UPDATE zempo_fin.titulo_pagar_modalidade SET codigo_compensacao = :c, "
            "tipo_chave = :t, chave_pix = :p WHERE id_titulo_pagar_modalidade = :k",
            {{"c", c.compensacao},
             {"t", c.tipoChave ? Value(c.tipoChave) : Value()},
             {"p", c.chave ? Value(c.chave) : Value()},
             {"k", k}});
        messages.clear();
        comDetalhe(1, [&](TF_Titulo_Pagar_Detalhe& d) {
            d.ReabreModalidades();
            modifica(d, [&](Editor& e) {
                // A real change, so there is something to write and the database can tell the
                // outcomes apart: 99 after a save, still the original 100 after a refusal.
                e.MainTable->fieldByName("VALOR").setAsFloat(99);
                EXPECT_TRUE(clickButton(&e, "B_Grava"));
                // A form still visible after B_Grava is the sign of a refused save. The row then
                // remains changed, so the exit asks and needs an answer; after a successful save
                // the editor has closed by itself.
                if (c.mensagem) {
                    EXPECT_TRUE(e.isVisible());
                    ASSERT_EQ(messages.count(), 1);
                    EXPECT_EQ(messages.last().text, QString::fromUtf8(c.mensagem));
                    EXPECT_EQ(messages.last().title, QString::fromUtf8(titulo));
                    EXPECT_EQ(messages.last().type, ui::MessageType::Information);
                    messages.answerWhen("Dados alterados", MessageButton::No);
                    EXPECT_TRUE(clickButton(&e, "B_Sair"));
                } else {
                    EXPECT_FALSE(e.isVisible());
                }
            });
        });
        EXPECT_DOUBLE_EQ(valor("SELECT valor FROM zempo_fin.titulo_pagar_modalidade").asFloat(),
                         c.mensagem ? 100 : 99);
    }
}

// The uncovered amount is the payable's value less its instructions: 1000 - 0 = 1000, 1000 - 400 =
// 600 and 1000 - 1000 = 0. The add button stays enabled while something is left, and DBEdit40 is
// enabled just for the payable without instructions.
TEST_F(Tela, AfterOpenTheUncoveredAmountAndTheAddButton) {
    insere({.chave = 1, .valor = 1000});
    insere({.chave = 2, .valor = 1000});
    instrucao(2, 1, "01", 400);
    insere({.chave = 3, .valor = 1000});
    instrucao(3, 1, "01", 1000);
    const struct {
        int titulo;
        double carteira;
        bool adiciona;
        bool favorecido;
    } casos[] = {{1, 1000, true, true}, {2, 600, true, false}, {3, 0, false, false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.titulo);
        comDetalhe(c.titulo, [&](TF_Titulo_Pagar_Detalhe& d) {
            d.ReabreModalidades();
            EXPECT_DOUBLE_EQ(d.MainTable->fieldByName("VALOR_CARTEIRA").asFloat(), c.carteira);
            EXPECT_EQ(d.SpeedButton1->isEnabled(), c.adiciona);
            EXPECT_EQ(d.DBEdit40->isEnabled(), c.favorecido);
        });
        // The amount is not merely shown: once the detail has closed, the payable's own record
        // holds it too.
        EXPECT_DOUBLE_EQ(valor("SELECT valor_carteira FROM zempo_fin.titulo_pagar WHERE "
                               "sequencial_titulo_pagar = :t",
                               {{"t", c.titulo}})
                             .asFloat(),
                         c.carteira);
    }
}

// The instruction's payee branch as the editor shows it (its edits on the shown page).
QStringList agenciasMostradas(Editor& e) {
    QStringList t;
    // Several bank tabs have an edit for this column. isVisibleTo drops those on pages that are
    // not in front, so the result has one text per branch edit the user can actually see.
    for (ui::DBEdit* edit : e.findChildren<ui::DBEdit*>())
        if (edit->dataField() == "CODIGO_AGENCIA_FORNECEDOR" && edit->isVisibleTo(&e))
            t << edit->text();
    return t;
}

// "&Modifica" then "&Sair" on a stored instruction whose payee account the supplier's register
// gives: the editor fills in what it shows (the payer and drawer, the bank's name) and nothing
// is asked or written; a real change stores those defaults with it, and the branch read back
// from its number column shows its four digits, so that the next visit asks nothing either.
TEST_F(Tela, AVisitThatChangesNothingAsksNothing) {
    executa(
        "UPDATE zempo_mat.fornecedor SET codigo_agencia = '0295' WHERE codigo_fornecedor = 101");
    insere({.chave = 1, .valor = 20000});
    instrucao(1, 1, "01", 15900);
    // Fills what belongs to the payment type and the payee's identity. The payee's bank, branch
    // and account and the payer stay null, which is what the editor will complete on screen.
    executa(
        "UPDATE zempo_fin.titulo_pagar_modalidade SET descricao_modalidade = 'Crédito Conta "
        "Corrente', razao_social_favorecido = 'JOSE CARLOS MENEZES', tipo_pessoa_favorecido = "
        "'F', cnpj_cpf_favorecido = '31415926590', tipo_conta = '1'");
    // Reads the table directly, past the form's cached query. Nulls become "<null>" so that they
    // cannot be mistaken for empty text, and a missing row gives an empty vector, because the loop
    // condition also tests hasRow.
    const auto gravada = [&] {
        auto st = session->prepare(
            "SELECT valor, codigo_banco_fornecedor, codigo_agencia_fornecedor, "
            "conta_corrente_fornecedor, razao_social_pagador FROM "
            "zempo_fin.titulo_pagar_modalidade");
        st->execute();
        std::vector<std::string> r;
        for (int i = 0; st->hasRow() && i < st->columnCount(); ++i)
            r.push_back(st->value(i).isNull() ? "<null>" : st->value(i).asString());
        return r;
    };
    const std::vector<std::string> antes = {"15900", "<null>", "<null>", "<null>", "<null>"};
    EXPECT_EQ(gravada(), antes);
    comDetalhe(1, [&](TF_Titulo_Pagar_Detalhe& d) {
        d.ReabreModalidades();
        // The first visit meets a row with null defaults and must leave it untouched. A change to
        // 15000 is then saved, and the second visit meets the completed row and must be just as
        // silent.
        for (int visita = 1; visita <= 2; ++visita) {
            SCOPED_TRACE(visita);
            modifica(d, [&](Editor& e) {
                EXPECT_EQ(agenciasMostradas(e), QStringList{"0295"});
                EXPECT_EQ(e.MainTable->fieldByName("BANCO_CREDITO").asString(), "BANCO DO BRASIL");
                if (visita == 2) foto(e, "InstrucaoAgenciaComQuatroDigitos");
                // B_Sair is clicked directly, with no answer registered: fecha would cancel the
                // row and so hide a question asked by mistake.
                EXPECT_TRUE(clickButton(&e, "B_Sair"));
            });
            EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join("|").toStdString();
            const std::vector<std::string> depois = {"15000", "1", "295", "12345",
                                                     "FRIGORIFICO BARRETOS LTDA"};
            // After the first visit the database still has its nulls, although the editor
            // displayed the defaults. After the second it holds what the save in between stored,
            // with the branch as the number 295.
            EXPECT_EQ(gravada(), visita == 1 ? antes : depois);
            EXPECT_EQ(d.Q_Titulo_Modalidade->fieldByName("CODIGO_AGENCIA_FORNECEDOR").asString(),
                      "0295");
            // The second visit ends the test here, before the change below would be made again.
            if (visita == 2) break;
            // A real change: the payee defaults shown are stored with it.
            modifica(d, [&](Editor& e) {
                e.MainTable->fieldByName("VALOR").setAsFloat(15000);
                EXPECT_TRUE(clickButton(&e, "B_Grava"));
            });
            EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join("|").toStdString();
        }
    });
}

// The payee branch and account as the instruction shows them: a branch stored as a number
// shows its four digits, an account the registered text it is the number of (its leading
// zeros), else its own digits; a row without them shows the register's texts.
TEST_F(Tela, BranchAndAccountShowTheirLeadingZeros) {
    insere({.chave = 1, .valor = 1000});
    // Traced through the cases: branch 295 is padded to "0295" even when the register says "295",
    // 12 becomes "0012", and 12345 is longer than four digits and stays. Account 12345 shows as
    // "012345" because the register's text is that same number, while 555 matches nothing there
    // and keeps its own digits.
    const struct {
        const char* nome;
        Value agencia, conta;  // the row's
        const char *cadastroAgencia, *cadastroConta;
        const char *agenciaMostrada, *contaMostrada;
    } casos[] = {
        {"the register's texts", Value(), Value(), "0295", "012345", "0295", "012345"},
        {"the same numbers stored", Value(295), Value(12345), "0295", "012345", "0295", "012345"},
        {"a register without zeros", Value(295), Value(12345), "295", "12345", "0295", "12345"},
        {"other numbers stored", Value(12), Value(555), "0295", "012345", "0012", "555"},
        {"four digits", Value(3391), Value(40021), "0295", "012345", "3391", "40021"},
        {"five digits", Value(12345), Value(40021), "0295", "012345", "12345", "40021"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        executa("DELETE FROM zempo_fin.titulo_pagar_modalidade");
        const int k = instrucao(1, 1, "01", 100);
        executa(
            "UPDATE zempo_fin.titulo_pagar_modalidade SET codigo_agencia_fornecedor = :a, "
            "conta_corrente_fornecedor = :c WHERE id_titulo_pagar_modalidade = :k",
            {{"a", c.agencia}, {"c", c.conta}, {"k", k}});
        // Bound as strings, so that the leading zeros reach the register; as numbers, "0295" and
        // "295" would be the same value.
        executa(
            "UPDATE zempo_mat.fornecedor SET codigo_agencia = :a, conta_corrente_fornecedor = :c "
            "WHERE codigo_fornecedor = 101",
            {{"a", Value(std::string(c.cadastroAgencia))},
             {"c", Value(std::string(c.cadastroConta))}});
        comDetalhe(1, [&](TF_Titulo_Pagar_Detalhe& d) {
            d.ReabreModalidades();
            // Checks the query behind the tab and opens no editor: the zeros must already be there
            // once the instructions are open.
            const db::Query& q = *d.Q_Titulo_Modalidade;
            EXPECT_EQ(q.fieldByName("CODIGO_AGENCIA_FORNECEDOR").asString(), c.agenciaMostrada);
            EXPECT_EQ(q.fieldByName("CONTA_CORRENTE_FORNECEDOR").asString(), c.contaMostrada);
        });
    }
}

}  // namespace
}  // namespace zempo::modalidade_test
