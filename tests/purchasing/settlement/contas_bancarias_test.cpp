// The payee accounts of an order (tab "Contas Bancárias"): the tab and its buttons by the
// parameter and the locks, a new link's defaults, the register written as an account is added
// (one account for the same bank, agency and account; a found account's name kept; an inactive
// one refused; the person type of that account only), everything undone by a failure halfway,
// the payee-account search read back by its key, and the delete after its question.
#include <gtest/gtest.h>

#include <QDir>
#include <exception>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal.h"
#include "platform/ui/pages.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/widgets.h"
#include "tests/purchasing/settlement/fixture.h"
#include "tests/support/ui/uitest.h"

namespace zempo::acerto_test {
namespace {

using db::Value;
using test::clickButton;
using ui::MessageButton;
using ui::MessageType;

// Each test starts from order 1, which the constructor inserts, with no links and an empty
// register. A test arms what the dialog must do through noDialogoConta or adicionaConta, presses
// the tab's button, and then compares three places in the database: the links (vinculos), the
// register (cadastradas) and the account on the rancher's supplier row (contaFornecedor). Saving
// touches all three, so a refusal or a failure is proved by none of them having moved. Checks made
// inside a dialog callback count only if the dialog opened, which several tests confirm with a
// flag.
class ContasBancarias : public AcertoTest {
protected:
    ContasBancarias() { insere({.id = 1}); }
    // Counts links over the whole table, not per order, so the exact counts expected below hold
    // because order 1 is the one order whose links a test creates.
    int64_t vinculos() { return linhas("SELECT COUNT(*) FROM zempo_pec.acerto_conta_bancaria"); }
    int64_t cadastradas() {
        return linhas("SELECT COUNT(*) FROM zempo_fin.conta_corrente_entidade");
    }
    // Folds the supplier row's account into one string: bank/agency-digit/account-digit/type. The
    // untouched row reads "1/0295-6/12345-9/1", that is bank 1, agency 0295 digit 6, account 12345
    // digit 9, type 1, and tests compare with it to show that nothing was written.
    std::string contaFornecedor() {
        return valor(
                   "SELECT codigo_banco || '/' || codigo_agencia || '-' || digito_agencia || '/' "
                   "|| conta_corrente_fornecedor || '-' || digito_conta_corrente || '/' || "
                   "tipo_conta FROM zempo_mat.fornecedor WHERE id_entidade = 101")
            .asString();
    }
    // The valid account most tests type: bank 237, agency 1234, account 56789. These match the
    // defaults of insereConta, so a register row inserted without a bank, agency or account is the
    // one this finds. It is static so that it can be passed as a plain function and called from
    // lambdas that do not capture the fixture.
    static void contaNova(db::Query& c) {
        digitaConta(c, 237, "1234", "56789", "JOSE CARLOS MENEZES");
    }
};

TEST_F(ContasBancarias, TheTabFollowsTheParameterAndItsButtonsTheLocks) {
    insereConta({.id = 7});
    executa(
        "INSERT INTO zempo_pec.acerto_conta_bancaria (id_acerto_conta_bancaria, "
        "id_ordem_compra_gado, id_conta_corrente_entidade) VALUES (1, 1, 7)");
    naAbaContas(1, [](TF_OrdemCompraDetalhe& d) {
        EXPECT_TRUE(d.tabContaBancaria->tabVisible());
        EXPECT_TRUE(d.btn_NovoContaBancaria->isEnabled());
        EXPECT_TRUE(d.btn_ExcluiContaBancaria->isEnabled());
        EXPECT_EQ(d.btn_NovoContaBancaria->hint(), "Inclui Conta Bancária na Ordem de Compra");
        EXPECT_EQ(d.btn_ExcluiContaBancaria->hint(), "Exclui Conta Bancária da Ordem de Compra");
        db::Query& c = *d.Q_AcertoContasBancarias;
        ASSERT_EQ(c.recordCount(), 1);
        EXPECT_EQ(c.fieldByName("DESCRICAO").asString(), "BANCO BRADESCO S.A.");
        EXPECT_EQ(c.fieldByName("TIPO_CONTA").asString(), "Corrente");
        EXPECT_EQ(c.fieldByName("FAVORECIDO").asString(), "JOSE CARLOS MENEZES");
        // Collects the captions of the shown columns in grid order, so a column moved, hidden or
        // renamed fails the comparison. Of the 12 columns 7 are visible; the other 5 must exist
        // but stay hidden.
        QStringList visiveis;
        for (int i = 0; i < d.DBGridContaBancaria->columnCount(); ++i)
            if (d.DBGridContaBancaria->column(i)->visible())
                visiveis << d.DBGridContaBancaria->column(i)->caption();
        EXPECT_EQ(visiveis, (QStringList{"Banco", "Descrição", "Agência", "DV", "Conta", "Tipo",
                                         "CNPJ/CPF"}));
        EXPECT_EQ(d.DBGridContaBancaria->columnCount(), 12);
    });

    // The list's consultation mode and a settled lot lock both buttons.
    lista = abreLista();
    // The consultation mode is tried before the lot and its settlement are inserted, so buttons
    // found locked here cannot owe it to a settled lot. Swapping the two steps would let this
    // check pass even if the mode locked nothing.
    lista->form = "C";
    altera(*lista, 1, [](TF_OrdemCompraDetalhe& d) {
        EXPECT_FALSE(d.btn_NovoContaBancaria->isEnabled());
        EXPECT_FALSE(d.btn_ExcluiContaBancaria->isEnabled());
        // Drops an edit the detail screen may have opened on the order, so that it is not left
        // with a change pending when the callback ends.
        if (d.MainTable->isEditing()) d.MainTable->cancel();
    });
    insereLote(100, 1);
    insereAcerto(1000, 1, 100, 1);
    altera(1, [](TF_OrdemCompraDetalhe& d) {
        EXPECT_FALSE(d.btn_NovoContaBancaria->isEnabled());
        EXPECT_FALSE(d.btn_ExcluiContaBancaria->isEnabled());
        if (d.MainTable->isEditing()) d.MainTable->cancel();
    });

    // Without the parameter the tab is hidden.
    executa("UPDATE zempo_pec.parametro_ordem_compra_gado SET conta_bancaria_favorecido = 0");
    altera(1, [](TF_OrdemCompraDetalhe& d) { EXPECT_FALSE(d.tabContaBancaria->tabVisible()); });
}

// A new link starts from the order's rancher; leaving the dialog writes nothing and the tab is
// read again from the database.
TEST_F(ContasBancarias, ANewLinkStartsFromTheRancherAndACancelLeavesNothing) {
    // Set inside the dialog callback and checked at the end: if the button opened no dialog, the
    // expectations in the callback would not run and the test would otherwise pass without them.
    bool mostrado = false;
    naAbaContas(1, [&](TF_OrdemCompraDetalhe& d) {
        // The callback has to be armed before the button is clicked, because the click opens a
        // modal dialog and comes back only once that dialog is closed. The checks after the click
        // therefore see the tab as the dialog left it.
        noDialogoConta([&](TF_OrdemCompraContaFavorecido& f, db::Query& c) {
            mostrado = true;
            EXPECT_EQ(f.caption(), "Contas Bancárias do Favorecido");
            EXPECT_EQ(c.state(), db::DataSetState::Insert);
            // The link has its key already while the row is still being inserted, before any save.
            // The bound of 1000 keeps it clear of the small ids the tests insert by hand.
            EXPECT_GE(c.fieldByName("ID_ACERTO_CONTA_BANCARIA").asInteger(), 1000);
            EXPECT_EQ(c.fieldByName("ID_ORDEM_COMPRA_GADO").asInteger(), 1);
            EXPECT_EQ(c.fieldByName("FAVORECIDO").asString(), "JOSE CARLOS MENEZES");
            EXPECT_EQ(c.fieldByName("CNPJ_CPF_FAVORECIDO").asString(), "31415926590");
            EXPECT_EQ(c.fieldByName("TIPO_CONTA").asString(), "1");
            // The rancher is a person: his CPF comes in a CPF mask.
            EXPECT_EQ(c.fieldByName("TIPO_PESSOA_FAVORECIDO").asString(), "F");
            EXPECT_EQ(f.rdgTipoFavorecido->itemIndex(), 1);
            EXPECT_EQ(f.LabelCnpjCpf->caption(), "CPF");
            // The field holds the bare digits, as the 11 characters above show; the points and the
            // dash come from the mask alone.
            EXPECT_EQ(c.fieldByName("CNPJ_CPF_FAVORECIDO").editMask(), "999.999.999-99;0;_");
            EXPECT_EQ(test::focusedName(), "DBEdit1");
            // Item 0 is the company and item 1 the person. Changing the item must switch the label
            // and the mask at once, without saving or moving to another field.
            f.rdgTipoFavorecido->setItemIndex(0);
            EXPECT_EQ(f.LabelCnpjCpf->caption(), "CNPJ");
            EXPECT_EQ(c.fieldByName("CNPJ_CPF_FAVORECIDO").editMask(), "99.999.999/9999-99;0;_");
            // A complete, valid account is typed before leaving, so the empty tables checked at
            // the end show that the exit discards the row, not that there was nothing to save.
            contaNova(c);
            EXPECT_TRUE(clickButton(&f, "B_Sair"));
        });
        EXPECT_TRUE(clickButton(&d, "btn_NovoContaBancaria"));
        EXPECT_EQ(d.Q_AcertoContasBancarias->state(), db::DataSetState::Browse);
        EXPECT_EQ(d.Q_AcertoContasBancarias->recordCount(), 0);
    });
    EXPECT_TRUE(mostrado);
    EXPECT_EQ(vinculos(), 0);
    EXPECT_EQ(cadastradas(), 0);
    EXPECT_EQ(contaFornecedor(), "1/0295-6/12345-9/1");
    EXPECT_EQ(messages.count(), 0);
}

// The payee type of a new link follows the rancher's person type, as the taxpayer number
// that comes with him; the dialog is photographed as a clerk sees it for a person.
TEST_F(ContasBancarias, ANewLinkTakesTheRanchersPersonType) {
    // The third case is the edge: a rancher whose person type is null is treated as a company,
    // giving "J", item 0 and the CNPJ mask, exactly like the "J" case.
    const struct {
        const char* nome;
        Value tipoEntidade;  // the rancher's TIPO_ENTIDADE
        const char* tipo;    // the link's payee type
        int item;            // the radio's item
        const char* rotulo;
        const char* mascara;
    } casos[] = {
        {"person", Value("F"), "F", 1, "CPF", "999.999.999-99;0;_"},
        {"company", Value("J"), "J", 0, "CNPJ", "99.999.999/9999-99;0;_"},
        {"no type", Value(), "J", 0, "CNPJ", "99.999.999/9999-99;0;_"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // The same rancher is changed for each case and order 1 is opened afresh, so the dialog
        // reads the new type. Every case leaves by the exit button without saving, which keeps the
        // cases independent and lets one count of links after the loop cover them all.
        executa("UPDATE zempo_ven.entidade SET tipo_entidade = :t WHERE codigo_entidade = 101",
                {{"t", caso.tipoEntidade}});
        naAbaContas(1, [&](TF_OrdemCompraDetalhe& d) {
            noDialogoConta([&](TF_OrdemCompraContaFavorecido& f, db::Query& c) {
                EXPECT_EQ(c.fieldByName("TIPO_PESSOA_FAVORECIDO").asString(), caso.tipo);
                EXPECT_EQ(f.rdgTipoFavorecido->itemIndex(), caso.item);
                EXPECT_EQ(f.LabelCnpjCpf->caption(), caso.rotulo);
                EXPECT_EQ(c.fieldByName("CNPJ_CPF_FAVORECIDO").editMask(), caso.mascara);
                if (std::string(caso.nome) == "person") {
                    const QString dir =
                        QString(ZEMPO_BINARY_DIR) + "/screenshots/purchasing_settlement";
                    // Creates the whole folder path before the picture is written; a folder
                    // already there from an earlier run counts as success.
                    QDir().mkpath(dir);
                    EXPECT_TRUE(test::writeScreenshot(f, dir + "/conta_favorecido_pessoa.png"));
                }
                EXPECT_TRUE(clickButton(&f, "B_Sair"));
            });
            EXPECT_TRUE(clickButton(&d, "btn_NovoContaBancaria"));
        });
    }
    EXPECT_EQ(vinculos(), 0);
}

TEST_F(ContasBancarias, TheSameAccountTwiceIsOneRegisterAccountAndTwoLinks) {
    // The first call finds no such account and registers it; the second finds that row and reuses
    // it. Hence one register account but two links, as adding the same account to an order twice
    // is not refused.
    adicionaConta(1, contaNova);
    adicionaConta(1, contaNova);
    EXPECT_EQ(messages.count(), 0) << messages.texts().join("|").toStdString();
    EXPECT_EQ(cadastradas(), 1);
    EXPECT_EQ(vinculos(), 2);
    // The join makes sure that the shared id belongs to an existing register row; two links
    // holding the same dangling id would give 0 here instead of 1.
    EXPECT_EQ(linhas("SELECT COUNT(DISTINCT a.id_conta_corrente_entidade) FROM "
                     "zempo_pec.acerto_conta_bancaria a JOIN zempo_fin.conta_corrente_entidade c "
                     "ON c.id_conta_corrente_entidade = a.id_conta_corrente_entidade"),
              1);
    // Spells out the whole register row, so one comparison covers what the save fills in: rancher
    // 101, the typed account with its digits 3 and 4, active 1, the rancher's taxpayer number,
    // person type F and account type 1. NVL turns the empty tipo column into "-" so that its being
    // null is part of the check.
    EXPECT_EQ(valor("SELECT id_entidade || '/' || codigo_banco || '/' || agencia || '-' || "
                    "digito_agencia || '/' || conta || '-' || digito_conta || '/' || nome || '/' "
                    "|| ativa || '/' || cnpj_cpf_favorecido || '/' || tipo_pessoa_favorecido || "
                    "'/' || tipo_conta || '/' || NVL(tipo, '-') FROM "
                    "zempo_fin.conta_corrente_entidade")
                  .asString(),
              "101/237/1234-3/56789-4/JOSE CARLOS MENEZES/1/31415926590/F/1/-");
    // The rancher's supplier row takes the account.
    EXPECT_EQ(contaFornecedor(), "237/1234-3/56789-4/1");
}

TEST_F(ContasBancarias, AFoundAccountKeepsItsNameAndTakesTheTaxpayerNumber) {
    // The row is the same bank, agency and account as the one typed, but with another name and a
    // taxpayer number of zeros, so each kept or replaced column can be told apart. Its check
    // digits are the defaults 1 and 2 while the typed account has 3 and 4: the digits take no part
    // in finding the account.
    insereConta({.id = 7, .nome = "JOSE C. MENEZES", .cnpj = "00000000000"});
    adicionaConta(1, [](db::Query& c) {
        digitaConta(c, 237, "1234", "56789", "OUTRO NOME");
        c.fieldByName("CNPJ_CPF_FAVORECIDO").setValue(Value("12345678909"));
    });
    EXPECT_EQ(cadastradas(), 1);
    // The register's own name wins over "OUTRO NOME", while the taxpayer number typed in the
    // dialog replaces the zeros.
    EXPECT_EQ(valor("SELECT nome || '/' || cnpj_cpf_favorecido FROM "
                    "zempo_fin.conta_corrente_entidade")
                  .asString(),
              "JOSE C. MENEZES/12345678909");
    // The link must point at row 7 itself, so the found account was used and not copied under a
    // new id.
    EXPECT_EQ(
        valor("SELECT id_conta_corrente_entidade FROM zempo_pec.acerto_conta_bancaria").asInteger(),
        7);
}

TEST_F(ContasBancarias, AnInactiveAccountIsRefused) {
    // The inactive row is the very account that contaNova types. The register count must stay at 1
    // afterwards: an inactive account must not be got round by registering an active twin beside
    // it.
    insereConta({.id = 7, .ativa = 0});
    adicionaConta(1, contaNova);
    EXPECT_EQ(messages.texts(),
              QStringList{"Atenção! Conta Corrente do Favorecido esta Inativa no Cadastro de "
                          "Fornecedor! Não pode ser utilizada, por favor verifique."});
    EXPECT_EQ(messages.last().title, "Atenção");
    EXPECT_EQ(messages.last().type, MessageType::Warning);
    EXPECT_EQ(vinculos(), 0);
    EXPECT_EQ(cadastradas(), 1);
    EXPECT_EQ(contaFornecedor(), "1/0295-6/12345-9/1");
}

// The checks before the link is posted, first failure wins; nothing is written.
TEST_F(ContasBancarias, TheLinksChecksBeforeItIsPosted) {
    // Each case starts from the valid account and then overwrites the listed fields, so just those
    // can cause the refusal. The first case breaks two rules, an unknown bank 999 and an empty
    // agency, and expects the bank's message alone, which fixes the order of the checks.
    const struct {
        const char* nome;
        std::vector<std::pair<const char*, Value>> muda;  // on the new account typed
        const char* mensagem;
    } casos[] = {
        {"unknown bank before a missing agency",
         {{"CODIGO_BANCO", Value(999)}, {"AGENCIA", Value()}},
         "ATENÇÃO: Banco Inexistente ou não informado! "},
        {"no payee", {{"FAVORECIDO", Value()}}, "ATENÇÃO: Nome do Favorecido não informado! "},
        {"no agency", {{"AGENCIA", Value()}}, "ATENÇÃO: Agência do Favorecido não informada! "},
        {"no account",
         {{"CONTA", Value()}},
         "ATENÇÃO: Conta Corrente do Favorecido não informada! "},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // The message log keeps growing within a test; without clearing it, the second case would
        // also see the first one's message and the comparison with a single text would fail.
        messages.clear();
        adicionaConta(1, [&c](db::Query& q) {
            contaNova(q);
            for (const auto& [campo, v] : c.muda) q.fieldByName(campo).setValue(v);
        });
        EXPECT_EQ(messages.texts(), QStringList{QString::fromUtf8(c.mensagem)});
        EXPECT_EQ(vinculos(), 0);
        EXPECT_EQ(cadastradas(), 0);
    }
    EXPECT_EQ(contaFornecedor(), "1/0295-6/12345-9/1");
}

// The link's refusal box waits for the clerk with the database file free: another clerk's
// session writes at once meanwhile.
TEST_F(ContasBancarias, ARefusalBoxWaitsWithTheFileFree) {
    const std::unique_ptr<db::Session> outra = database.connect("USUARIO2", "senha2");
    // With no waiting time the second session fails immediately if the file is locked. Waiting
    // could not help, since the write runs inside the message box's handler and the first session
    // cannot go on to release its lock until that handler returns.
    outra->setWriteLockTimeoutMs(0);
    // Three outcomes stay distinct: "not shown" if the box never appeared, an empty string if the
    // other session's write was committed, and the database's error text if it was refused.
    std::string escreveu = "not shown";
    messages.onNext([&](const ui::Message&) {
        try {
            outra->startTransaction();
            outra->execute(
                "UPDATE zempo_pec.parametros SET dias_limite_abate = 31 WHERE codigo_empresa = 2");
            outra->commit();
            escreveu.clear();
        } catch (const std::exception& e) {
            // The error is kept as text rather than thrown on through the message box, and the
            // rollback leaves the second session without an open transaction.
            outra->rollback();
            escreveu = e.what();
        }
        return MessageButton::Ok;
    });
    adicionaConta(1, [](db::Query& q) {
        contaNova(q);
        q.fieldByName("FAVORECIDO").setValue(Value());
    });
    EXPECT_EQ(escreveu, "");
    EXPECT_EQ(messages.texts(),
              QStringList{QString::fromUtf8("ATENÇÃO: Nome do Favorecido não informado! ")});
    EXPECT_EQ(vinculos(), 0);
}

// A failure after the register account, the supplier row and the person type were written
// (the link's insert) takes all of them back.
TEST_F(ContasBancarias, AFailureAfterTheRegisterInsertLeavesNothing) {
    // An unrelated account that must survive. The register count of 1 at the end is this row, so
    // the new account's insert has been undone without touching what was there before.
    insereConta({.id = 8, .banco = 341, .agencia = "1410", .conta = "77031", .pessoa = "J"});
    // The trigger makes just the link's insert fail, after the earlier writes have gone through.
    // In SQLite, ABORT undoes the failing statement but leaves the transaction's previous changes
    // in place, so the register account and the supplier row go back only if the save itself rolls
    // back. Being temporary, the trigger lasts no longer than its connection.
    sqlite(
        "CREATE TEMP TRIGGER recusa_vinculo BEFORE INSERT ON \"zempo_pec.acerto_conta_bancaria\" "
        "BEGIN SELECT RAISE(ABORT, 'vinculo recusado'); END");
    bool mostrado = false;
    naAbaContas(1, [&](TF_OrdemCompraDetalhe& d) {
        noDialogoConta([&](TF_OrdemCompraContaFavorecido& f, db::Query& c) {
            mostrado = true;
            contaNova(c);
            EXPECT_TRUE(clickButton(&f, "B_Grava"));
            // The failure is shown and the row stays for correction.
            EXPECT_TRUE(f.isVisible());
            EXPECT_TRUE(c.isEditing());
            ASSERT_EQ(messages.count(), 1);
            EXPECT_TRUE(messages.last().text.contains("vinculo recusado"))
                << messages.last().text.toStdString();
            EXPECT_TRUE(clickButton(&f, "B_Sair"));
        });
        EXPECT_TRUE(clickButton(&d, "btn_NovoContaBancaria"));
        EXPECT_EQ(d.Q_AcertoContasBancarias->recordCount(), 0);
    });
    EXPECT_TRUE(mostrado);
    EXPECT_EQ(vinculos(), 0);
    EXPECT_EQ(cadastradas(), 1);
    EXPECT_EQ(contaFornecedor(), "1/0295-6/12345-9/1");
}

// The inactive-account check itself failing in the database: the failure is shown, not taken
// for a refusal or a pass, and nothing is written.
TEST_F(ContasBancarias, AFailingAccountCheckIsShownAndWritesNothing) {
    // The account typed must already be in the register, so that the check has a row whose active
    // flag it needs to read.
    insereConta({.id = 7});
    bool mostrado = false;
    naAbaContas(1, [&](TF_OrdemCompraDetalhe& d) {
        noDialogoConta([&](TF_OrdemCompraContaFavorecido& f, db::Query& c) {
            mostrado = true;
            contaNova(c);
            // Reading the register's active flag fails while this view hides the register.
            sqlite(
                "CREATE TEMP VIEW \"zempo_fin.conta_corrente_entidade\" AS SELECT "
                "id_conta_corrente_entidade, id_entidade, codigo_banco, agencia, conta, "
                "json('{') ativa FROM main.\"zempo_fin.conta_corrente_entidade\"");
            // SQLite looks up an unqualified name among temporary objects first, so the save reads
            // the view instead of the table. The columns used to find the account come through
            // unchanged, but json('{') raises "malformed JSON" as soon as the active flag is
            // evaluated, so the failure falls in the check itself.
            EXPECT_TRUE(clickButton(&f, "B_Grava"));
            // Dropped through the temp schema so that the real table is left alone. From here on
            // the same name means the table again, which the exit and the counts below rely on.
            sqlite("DROP VIEW temp.\"zempo_fin.conta_corrente_entidade\"");
            EXPECT_TRUE(f.isVisible());
            ASSERT_EQ(messages.count(), 1);
            // The type separates the two outcomes: a real refusal of an inactive account is a
            // Warning, a failure to find out is an Error.
            EXPECT_EQ(messages.last().type, MessageType::Error);
            EXPECT_TRUE(messages.texts().join("").contains("malformed JSON"))
                << messages.texts().join("|").toStdString();
            EXPECT_TRUE(clickButton(&f, "B_Sair"));
        });
        EXPECT_TRUE(clickButton(&d, "btn_NovoContaBancaria"));
    });
    EXPECT_TRUE(mostrado);
    EXPECT_EQ(vinculos(), 0);
    EXPECT_EQ(cadastradas(), 1);
    EXPECT_EQ(contaFornecedor(), "1/0295-6/12345-9/1");
}

TEST_F(ContasBancarias, OnlyTheAccountAddedTakesThePayeesPersonType) {
    // The carrier's account of the rancher's register, and the account about to be added.
    insereConta({.id = 7,
                 .banco = 341,
                 .agencia = "1410",
                 .conta = "77031",
                 .pessoa = "J",
                 .nome = "TRANSPORTADORA RIO GRANDE LTDA"});
    // This row has the bank, agency and account that contaNova types, so the save finds it rather
    // than registering a new one. Both rows start as "J"; afterwards 8 must be "F" and 7 still
    // "J", which an update reaching all of the rancher's accounts would break.
    insereConta({.id = 8, .pessoa = "J"});
    adicionaConta(1, [](db::Query& c) {
        contaNova(c);
        c.fieldByName("TIPO_PESSOA_FAVORECIDO").setValue(Value("F"));
    });
    auto pessoa = [this](int id) {
        return valor(
                   "SELECT tipo_pessoa_favorecido FROM zempo_fin.conta_corrente_entidade WHERE "
                   "id_conta_corrente_entidade = :id",
                   {{"id", id}})
            .asString();
    };
    EXPECT_EQ(pessoa(7), "J");
    EXPECT_EQ(pessoa(8), "F");
    EXPECT_EQ(vinculos(), 1);
}

// The search lists the rancher's active register accounts and, once, his supplier row's
// account; the row chosen is read again by its key.
TEST_F(ContasBancarias, TheAccountSearchIsReadBackByItsKey) {
    insereConta({.id = 7, .pessoa = "J", .nome = "MARIA FAVORECIDA", .cnpj = "11222333000181"});
    insereConta({.id = 8, .banco = 341, .agencia = "1410", .conta = "77031"});
    // Inactive, so it must be missing from the search, yet cadastradas still counts it: three rows
    // before the first save and four after.
    insereConta({.id = 9, .banco = 1, .agencia = "0001", .conta = "99999", .ativa = 0});
    // The supplier row's account, in no register account yet: listed once, registered when the
    // link to it is saved.
    std::vector<std::string> oferecidos;
    naAbaContas(1, [&](TF_OrdemCompraDetalhe& d) {
        noDialogoConta([&](TF_OrdemCompraContaFavorecido& f, db::Query& c) {
            // The search key starts with "C" plus the id for a register account and with "F" plus
            // the rancher's code for his supplier row, so the two sources cannot collide. The
            // choice is armed before the click that opens the search.
            escolheNaPesquisa("Chave", Value("F101"), &oferecidos);
            EXPECT_TRUE(clickButton(&f, "SpeedButton3"));
            EXPECT_EQ(c.fieldByName("CODIGO_BANCO").asInteger(), 1);
            EXPECT_EQ(c.fieldByName("CONTA").asString(), "12345");
            // An account taken from the supplier row has no register id yet. The save that follows
            // creates the register row, which is looked up below by its bank, agency and account.
            EXPECT_TRUE(c.fieldByName("ID_CONTA_CORRENTE_ENTIDADE").isNull());
            EXPECT_TRUE(clickButton(&f, "B_Grava"));
        });
        EXPECT_TRUE(clickButton(&d, "btn_NovoContaBancaria"));
    });
    EXPECT_EQ(oferecidos, (std::vector<std::string>{"C7", "C8", "F101"}));
    EXPECT_EQ(cadastradas(), 4);
    const Value nova = valor(
        "SELECT id_conta_corrente_entidade FROM zempo_fin.conta_corrente_entidade WHERE "
        "codigo_banco = 1 AND agencia = '0295' AND conta = '12345' AND ativa = 1");
    // Stops the test here if the row was not registered, because the expected search list further
    // down is built from this id.
    ASSERT_FALSE(nova.isNull());

    // A register account chosen is read again by its id; the supplier row, now registered, is
    // no longer offered apart.
    oferecidos.clear();
    naAbaContas(1, [&](TF_OrdemCompraDetalhe& d) {
        noDialogoConta([&](TF_OrdemCompraContaFavorecido& f, db::Query& c) {
            escolheNaPesquisa("Chave", Value("C7"), &oferecidos);
            EXPECT_TRUE(clickButton(&f, "SpeedButton3"));
            EXPECT_EQ(c.fieldByName("FAVORECIDO").asString(), "MARIA FAVORECIDA");
            EXPECT_EQ(c.fieldByName("CNPJ_CPF_FAVORECIDO").asString(), "11222333000181");
            EXPECT_EQ(c.fieldByName("CODIGO_BANCO").asInteger(), 237);
            EXPECT_EQ(c.fieldByName("DESCRICAO").asString(), "BANCO BRADESCO S.A.");
            EXPECT_EQ(c.fieldByName("ID_CONTA_CORRENTE_ENTIDADE").asInteger(), 7);
            // The digits 1 and 2 come from the register row, so the dialog shows the account as
            // stored.
            EXPECT_EQ(c.fieldByName("AGENCIA").asString() + "-" +
                          c.fieldByName("DIGITO_AGENCIA").asString() + "/" +
                          c.fieldByName("CONTA").asString() + "-" +
                          c.fieldByName("DIGITO_CONTA").asString(),
                      "1234-1/56789-2");
            EXPECT_EQ(c.fieldByName("TIPO_CONTA").asString(), "1");
            EXPECT_EQ(c.fieldByName("TIPO_PESSOA_FAVORECIDO").asString(), "J");
            EXPECT_EQ(f.LabelCnpjCpf->caption(), "CNPJ");
            EXPECT_TRUE(clickButton(&f, "B_Grava"));
            EXPECT_FALSE(f.isVisible());
        });
        EXPECT_TRUE(clickButton(&d, "btn_NovoContaBancaria"));
        // Two links: the supplier row's account saved in the first round and account 7 saved now.
        EXPECT_EQ(d.Q_AcertoContasBancarias->recordCount(), 2);
    });
    // The supplier row's account is still listed, but under its new register key, and "F101" is
    // gone. Listing both would offer the same account twice.
    EXPECT_EQ(oferecidos, (std::vector<std::string>{"C7", "C8", "C" + nova.asString()}));
    EXPECT_EQ(cadastradas(), 4);
    EXPECT_EQ(linhas("SELECT COUNT(*) FROM zempo_pec.acerto_conta_bancaria WHERE "
                     "id_conta_corrente_entidade = 7"),
              1);
    EXPECT_EQ(messages.count(), 0) << messages.texts().join("|").toStdString();
}

TEST_F(ContasBancarias, TheBankSearchAndItsExit) {
    naAbaContas(1, [&](TF_OrdemCompraDetalhe& d) {
        noDialogoConta([&](TF_OrdemCompraContaFavorecido& f, db::Query& c) {
            escolheNaPesquisa("Banco", Value(341));
            EXPECT_TRUE(clickButton(&f, "SpeedButton12"));
            EXPECT_EQ(c.fieldByName("CODIGO_BANCO").asInteger(), 341);
            EXPECT_EQ(f.DBText1->text(), "ITAÚ UNIBANCO S.A.");
            EXPECT_TRUE(test::typeInto(f.DBEdit3, "0"));
            // The bank is checked when the field loses the focus, so typing alone would not bring
            // up the message. Moving to the next field triggers it, and the description of bank
            // 341 must be cleared along with it, or the dialog would show a name that does not
            // belong to the code.
            EXPECT_TRUE(test::focusOn(f.DBEdit4));
            EXPECT_EQ(messages.texts(), QStringList{"Este Banco não existe!"});
            EXPECT_TRUE(c.fieldByName("DESCRICAO").isNull());
            EXPECT_TRUE(clickButton(&f, "B_Sair"));
        });
        EXPECT_TRUE(clickButton(&d, "btn_NovoContaBancaria"));
    });
}

TEST_F(ContasBancarias, DeletingALinkAsksFirstAndKeepsTheRegisterAccount) {
    insereConta({.id = 7});
    executa(
        "INSERT INTO zempo_pec.acerto_conta_bancaria (id_acerto_conta_bancaria, "
        "id_ordem_compra_gado, id_conta_corrente_entidade) VALUES (1, 1, 7)");
    const QString pergunta =
        QString::fromUtf8("Deseja reamlmente excluir a conta bancária do favorecido selecionada?");
    naAbaContas(1, [&](TF_OrdemCompraDetalhe& d) {
        // The answer is armed before the click because the question is asked while the click is
        // being handled. "No" is tried first, while the link still exists, so the same row then
        // serves for "Yes".
        messages.answerWhen("Deseja reamlmente", MessageButton::No);
        EXPECT_TRUE(clickButton(&d, "btn_ExcluiContaBancaria"));
        EXPECT_EQ(vinculos(), 1);
        messages.answerWhen("Deseja reamlmente", MessageButton::Yes);
        EXPECT_TRUE(clickButton(&d, "btn_ExcluiContaBancaria"));
        EXPECT_TRUE(d.Q_AcertoContasBancarias->isEmpty());
        // The delete has reached the database and is not waiting in the query for a later save of
        // the order.
        EXPECT_FALSE(d.Q_AcertoContasBancarias->updatesPending());
    });
    EXPECT_EQ(messages.texts(), (QStringList{pergunta, pergunta}));
    EXPECT_EQ(messages.shown().front().type, MessageType::Confirmation);
    EXPECT_EQ(vinculos(), 0);
    // Only the link goes; the register account stays for the rancher's other orders.
    EXPECT_EQ(cadastradas(), 1);
}

// The dialog's read-only mode: while it is shown every tool button but "&Sair" is off; the
// buttons are back once it closes.
TEST_F(ContasBancarias, TheReadOnlyModeLeavesOnlyTheExit) {
    naAbaContas(1, [&](TF_OrdemCompraDetalhe& d) {
        // The dialog is built by hand instead of through the tab's button, because the read-only
        // flag has to be set before it is shown. It works on the tab's own query, so the new row
        // the button would have started is appended here.
        d.Q_AcertoContasBancarias->append();
        auto f = ui::make<TF_OrdemCompraContaFavorecido>(&d);
        f->SomenteLeitura = true;
        modal.next([](ui::Form& g) {
            auto& c = dynamic_cast<TF_OrdemCompraContaFavorecido&>(g);
            for (ui::ToolButton* b : {c.B_Grava, c.SpeedButton3, c.SpeedButton12})
                EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
            EXPECT_TRUE(clickButton(&c, "B_Sair"));
        });
        ui::showModal(*f);
        // The buttons are checked after the dialog closes, on the same form object: the lock lasts
        // for one showing and must not stick. Leaving has also dropped the appended row, so the
        // query is no longer editing.
        EXPECT_TRUE(f->B_Grava->isEnabled());
        EXPECT_FALSE(d.Q_AcertoContasBancarias->isEditing());
    });
    EXPECT_EQ(vinculos(), 0);
}

}  // namespace
}  // namespace zempo::acerto_test
