// Saving an advance in its dialog: the rules before the post (first failure wins, exact texts
// and kinds), the inactive-account refusal, the question that registers a new account (Yes,
// No, and a failed save that takes it back), "Atualizar Conta no Cadastro do Fornecedor", and
// leaving "Tipo" (the registered account of the kind, the ICMS of the purchase).
#include <gtest/gtest.h>

#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/messages.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/widgets.h"
#include "tests/purchasing/advances/fixture.h"

namespace zempo::adiantamento_test {
namespace {

using db::Value;
using test::clickButton;
using ui::MessageButton;
using ui::MessageType;

// Drives a save the way a user makes it: the detail's tab is entered, the next dialog is given its
// script, and the button that adds an advance is clicked, so the script runs inside that click.
// The tests then read the database and the message log once everything is closed. executa is made
// public because the case tables reach it through a plain Gravacao&, and a protected member of the
// base could not be called that way from a test body.
class Gravacao : public AdiantamentosTest {
public:
    using AdiantamentosTest::executa;

protected:
    // A new advance typed in the dialog (the defaults, then preenche), saved with "&Grava";
    // the dialog is left without saving when the save refused.
    void gravaNovo(const std::function<void(db::Query&)>& preenche) {
        // The order matters: noDialogo only arms the script, and the click on SpeedButton18 shows
        // the dialog that consumes it. Arming after the click would come too late. Capturing by
        // reference is enough, since the script has finished when the click returns.
        naAba(1, [&](TF_OrdemCompraDetalhe& d) {
            noDialogo([&](TF_OrdemCompraAdiantamento& f, db::Query& a) {
                preenche(a);
                EXPECT_TRUE(clickButton(&f, "B_Grava"));
                // A save that goes through closes the dialog, so a form still visible means a
                // refusal. The answer must be registered before B_Sair is clicked, because leaving
                // with unsaved changes asks the question; No drops the advance and lets the test
                // count zero rows.
                if (f.isVisible()) {
                    messages.answerWhen("Dados alterados", MessageButton::No);
                    EXPECT_TRUE(clickButton(&f, "B_Sair"));
                }
            });
            EXPECT_TRUE(clickButton(&d, "SpeedButton18"));
        });
    }
    // Types the same account as the rancher's supplier row and leaves the payee's name and number
    // to the dialog's defaults. Callers run it first and then blank or overwrite single fields, so
    // each case differs from a storable advance only in what it names. Being static, it can be
    // passed directly as preenche and called from lambdas that capture nothing.
    static void contaValida(db::Query& a) {
        a.fieldByName("Tipo").setValue(Value("COMPRA"));
        a.fieldByName("Valor").setValue(Value(1500));
        a.fieldByName("Banco").setValue(Value(1));
        a.fieldByName("Agência").setValue(Value("0295"));
        a.fieldByName("DIGITO_AGENCIA").setValue(Value("6"));
        a.fieldByName("Conta Corrente").setValue(Value("12345"));
        a.fieldByName("DIGITO_CONTA_CORRENTE").setValue(Value("9"));
    }
    // Counts the whole table and not just order 1, so loops that store something must empty the
    // table before the next pass.
    int64_t adiantamentos() {
        return linhas("SELECT COUNT(*) FROM zempo_pec.adiantamento_compra_gado");
    }
};

// Each case pairs a database state with a typed advance. Three of them break two rules at once,
// which is what fixes the order: a live settlement wins over the ICMS payee, the ICMS payee wins
// over the missing bank, and the missing bank wins over the empty agency.
TEST_F(Gravacao, RulesBeforeThePostFirstFailureWins) {
    const char* acerto =
        "ATENÇÃO: É necessário desfazer os acertos referentes à esta Ordem de Compra para "
        "incluir ou modificar Adiantamento(s)! ";
    const char* icms =
        "Para ICMS de COMPRA, é necessário que os dados do Favorecido estejam preenchidos "
        "corretamente! ";
    const char* contaContabil =
        "Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo "
        "Financeiro! É necessário configurá-la no cadastro de Plano de Contas! ";
    const char* banco = "ATENÇÃO: Banco Inexistente ou não informado! ";
    // A case with a null mensagem expects one stored row and ignores tipo; the others expect that
    // text and kind as the first message and no row.
    struct Caso {
        const char* nome;
        std::function<void(Gravacao&)> prepara;
        std::function<void(db::Query&)> preenche;
        const char* mensagem;  // nullptr: stored
        MessageType tipo = MessageType::Warning;
    };
    auto semAgencia = [](db::Query& a) {
        contaValida(a);
        a.fieldByName("Agência").setValue(Value());
    };
    // Breaks two rules together: without a bank the ICMS payee is incomplete and the bank is also
    // not informed. It serves both the settlement case and the ICMS case, each expecting the
    // earlier rule's text.
    auto icmsSemBanco = [](db::Query& a) {
        contaValida(a);
        a.fieldByName("Tipo").setValue(Value("ICMS COMPRA"));
        a.fieldByName("Banco").setValue(Value());
    };
    // Builds a filler for one commitment code. The code is captured by value because the returned
    // function runs long after this parameter is gone.
    auto conta = [](int codigo) {
        return [codigo](db::Query& a) {
            contaValida(a);
            a.fieldByName("CODIGO_EMPENHO").setValue(Value(codigo));
        };
    };
    // A settlement of order 1. Only a live one that carries an advance amount blocks the save: 500
    // with cancelado 0 refuses, while 500 with cancelado 1, and 0 with cancelado 0, both store.
    auto acertoCom = [](double adiantamento, int cancelado) {
        return [adiantamento, cancelado](Gravacao& t) {
            t.executa(
                "INSERT INTO zempo_pec.acerto (id_acerto, id_ordem_compra_gado, "
                "valor_adiantamento, cancelado) VALUES (1, 1, :v, :c)",
                {{"v", adiantamento}, {"c", cancelado}});
        };
    };
    // Turns the unified chart on and gives each code one property to test. 4101 is a leaf because
    // its row points to row 1 as parent, which in turn makes 4100 a grouping account. 4400 does
    // have a ledger row in company 1, so its refusal can come only from the commitment being
    // inactive.
    auto planoUnificado = [](Gravacao& t) {
        t.executa("UPDATE zempo.config_zempo SET plano_contas_unificado = 1");
        for (const char* sql : {
                 "INSERT INTO zempo_ger.empenho (codigo_empenho, descricao) VALUES (4101, "
                 "'COMPRA DE GADO')",
                 "INSERT INTO zempo_ger.empenho (codigo_empenho, descricao) VALUES (4100, "
                 "'COMPRAS')",
                 "INSERT INTO zempo_ger.empenho (codigo_empenho, descricao) VALUES (4200, "
                 "'FILIAL')",
                 "INSERT INTO zempo_ger.empenho (codigo_empenho, descricao) VALUES (4300, "
                 "'OUTRA EMPRESA')",
                 "INSERT INTO zempo_ger.empenho (codigo_empenho, descricao, ativo) VALUES "
                 "(4400, 'INATIVO', 0)",
                 // 4100 groups 4101 in company 1; 4200 is of company 3, a branch of 1's
                 // ledger; 4300 of company 2 only.
                 "INSERT INTO zempo_fis.conta_contabil (codigo_conta_contabil, codigo_empresa, "
                 "conta, descricao) VALUES (1, 1, 4100, 'COMPRAS')",
                 "INSERT INTO zempo_fis.conta_contabil (codigo_conta_contabil, codigo_empresa, "
                 "conta, descricao, codigo_conta_contabil_pai) VALUES (2, 1, 4101, 'COMPRA DE "
                 "GADO', 1)",
                 "INSERT INTO zempo_fis.conta_contabil (codigo_conta_contabil, codigo_empresa, "
                 "conta, descricao) VALUES (3, 3, 4200, 'FILIAL')",
                 "INSERT INTO zempo_fis.conta_contabil (codigo_conta_contabil, codigo_empresa, "
                 "conta, descricao) VALUES (4, 2, 4300, 'OUTRA')",
                 "INSERT INTO zempo_fis.conta_contabil (codigo_conta_contabil, codigo_empresa, "
                 "conta, descricao) VALUES (5, 1, 4400, 'INATIVO')",
                 "INSERT INTO zempo_fis.filial (codigo_empresa, codigo_empresa_filial) VALUES "
                 "(3, 1)",
             })
            t.executa(sql);
    };
    // The last commitment case types 4300 with the chart flag off and no commitment or ledger rows
    // at all, and still stores: the account rule applies only under the unified chart.
    const Caso casos[] = {
        {"valid", {}, contaValida, nullptr},
        {"live settlement before an incomplete ICMS payee", acertoCom(500, 0), icmsSemBanco,
         acerto},
        {"cancelled settlement", acertoCom(500, 1), contaValida, nullptr},
        {"settlement without advances", acertoCom(0, 0), contaValida, nullptr},
        {"ICMS payee incomplete before the bank", {}, icmsSemBanco, icms, MessageType::Error},
        {"leaf account of the company", planoUnificado, conta(4101), nullptr},
        {"account of a company it is a branch of", planoUnificado, conta(4200), nullptr},
        {"grouping account", planoUnificado, conta(4100), contaContabil, MessageType::Error},
        {"account of another company", planoUnificado, conta(4300), contaContabil,
         MessageType::Error},
        {"inactive commitment", planoUnificado, conta(4400), contaContabil, MessageType::Error},
        {"commitment without the unified chart", {}, conta(4300), nullptr},
        {"bank missing",
         {},
         [](db::Query& a) {
             contaValida(a);
             a.fieldByName("Banco").setValue(Value(999));
             a.fieldByName("Agência").setValue(Value());
         },
         banco},
        {"name empty",
         {},
         [](db::Query& a) {
             contaValida(a);
             a.fieldByName("Favorecido").setValue(Value());
         },
         "ATENÇÃO: Nome do Favorecido não informado! "},
        {"agency empty", {}, semAgencia, "ATENÇÃO: Agência do Favorecido não informada! "},
        {"account empty",
         {},
         [](db::Query& a) {
             contaValida(a);
             a.fieldByName("Conta Corrente").setValue(Value());
         },
         "ATENÇÃO: Conta Corrente do Favorecido não informada! "},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // All cases run in one test and so on one database. Without this reset the settlement key
        // 1 would be inserted three times and the chart rows five times, an earlier settlement
        // would block later cases, and the row counts would add up.
        for (const char* sql :
             {"DELETE FROM zempo_pec.adiantamento_compra_gado", "DELETE FROM zempo_pec.acerto",
              "DELETE FROM zempo_fis.filial", "DELETE FROM zempo_fis.conta_contabil",
              "DELETE FROM zempo_ger.empenho", "DELETE FROM zempo_fin.conta_corrente_entidade",
              "UPDATE zempo.config_zempo SET plano_contas_unificado = 0"})
            executa(sql);
        // Cases without a database step hold an empty std::function, and calling one throws.
        if (c.prepara) c.prepara(*this);
        // Clears what earlier cases logged, so that the first message read below belongs to this
        // case.
        messages.clear();
        // Only a stored advance reaches the account question.
        if (!c.mensagem) messages.answerWhen("Deseja incluir no cadastro", MessageButton::No);
        gravaNovo(c.preenche);
        EXPECT_EQ(adiantamentos(), c.mensagem ? 0 : 1);
        if (c.mensagem) {
            // The assertion stops the test before front() is read from an empty list. At least one
            // is asked for, not exactly one, because leaving the refused dialog adds the "Dados
            // alterados" question after the rule's message.
            ASSERT_GE(messages.count(), 1);
            EXPECT_EQ(messages.shown().front().text, QString::fromUtf8(c.mensagem));
            EXPECT_EQ(messages.shown().front().type, c.tipo);
        } else {
            // Comparing the full list also proves that no rule warned and that the dialog closed
            // without asking about unsaved changes.
            EXPECT_EQ(messages.texts(),
                      QStringList{"Deseja incluir no cadastro de contas correntes?"});
        }
    }
}

// Joins the row into one string so that every column is checked in a single comparison. Species 3
// and company 1 are never typed here, so they come from the dialog's defaults. The closing 0 is
// NVL standing in for a Null payable key: saving the advance alone links no payable.
TEST_F(Gravacao, StoredValuesOfTheAdvance) {
    messages.answerWhen("Deseja incluir no cadastro", MessageButton::No);
    gravaNovo([](db::Query& a) {
        contaValida(a);
        a.fieldByName("DEDUZ_ACERTO_FINAL").setValue(Value(0));
    });
    EXPECT_EQ(valor("SELECT id_ordem_compra_gado || '/' || tipo || '/' || valor || '/' || "
                    "codigo_banco || '/' || agencia || '-' || digito_agencia || '/' || "
                    "conta_corrente || '-' || digito_conta_corrente || '/' || deduz_acerto_final "
                    "|| '/' || sequencial_especie_titulo || '/' || codigo_empresa_local || '/' || "
                    "NVL(sequencial_titulo_pagar, 0) FROM zempo_pec.adiantamento_compra_gado")
                  .asString(),
              "1/COMPRA/1500/1/0295-6/12345-9/0/3/1/0");
}

TEST_F(Gravacao, AnInactiveAccountOfTheRancherIsRefused) {
    // The defaults of Conta have the bank, agency and account that contaValida types, so the
    // account is matched and only ativa = 0 can cause the refusal.
    insereConta({.id = 7, .ativa = 0});
    gravaNovo(contaValida);
    EXPECT_EQ(adiantamentos(), 0);
    // The refusal, then the dialog's own question when it is left with the advance unsaved;
    // the account question never comes.
    EXPECT_EQ(messages.texts(),
              (QStringList{"Atenção! Conta Corrente do Favorecido esta Inativa no Cadastro de "
                           "Fornecedor! Não pode ser utilizada, por favor verifique.",
                           "Dados alterados. Deseja gravar o registro?"}));
    EXPECT_EQ(messages.shown().front().title, "Atenção");
    EXPECT_EQ(messages.shown().front().type, MessageType::Warning);
}

// The advance is stored with either answer; the answer decides only whether a register row
// appears. That row combines typed values with defaults of the dialog: the taxpayer number, kept
// as bare digits, and the account type 1 are not typed by this test.
TEST_F(Gravacao, TheAccountQuestionRegistersOnYesOnly) {
    for (MessageButton resposta : {MessageButton::Yes, MessageButton::No}) {
        SCOPED_TRACE(resposta == MessageButton::Yes ? "Yes" : "No");
        // The account registered in the Yes pass has to go, or the No pass would find it already
        // registered, the question would not come, and the final count would be 1.
        executa("DELETE FROM zempo_fin.conta_corrente_entidade");
        executa("DELETE FROM zempo_pec.adiantamento_compra_gado");
        messages.answerWhen("Deseja incluir no cadastro", resposta);
        gravaNovo([](db::Query& a) {
            contaValida(a);
            a.fieldByName("TIPO_PESSOA_FAVORECIDO").setValue(Value("F"));
        });
        EXPECT_EQ(adiantamentos(), 1);
        if (resposta == MessageButton::Yes)
            EXPECT_EQ(valor("SELECT id_entidade || '/' || codigo_banco || '/' || agencia || '-' || "
                            "digito_agencia || '/' || conta || '-' || digito_conta || '/' || nome "
                            "|| '/' || ativa || '/' || tipo || '/' || cnpj_cpf_favorecido || '/' "
                            "|| tipo_pessoa_favorecido || '/' || tipo_conta FROM "
                            "zempo_fin.conta_corrente_entidade")
                          .asString(),
                      "101/1/0295-6/12345-9/JOSE CARLOS MENEZES/1/COMPRA/31415926590/F/1");
        else
            EXPECT_EQ(linhas("SELECT COUNT(*) FROM zempo_fin.conta_corrente_entidade"), 0);
    }
}

// The Conta helper has no member for a taxpayer number, and contaValida types none either: the
// number found afterwards is the payee number the dialog filled by default, written to the matched
// account by the save.
TEST_F(Gravacao, AnAccountAlreadyRegisteredTakesTheAdvancesTaxpayerNumber) {
    insereConta({.id = 7});
    gravaNovo(contaValida);
    // A matched active account raises no registration question, and a stored advance raises none
    // on closing, so the log must stay empty. On failure the texts are printed.
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join("|").toStdString();
    EXPECT_EQ(valor("SELECT cnpj_cpf_favorecido FROM zempo_fin.conta_corrente_entidade").asString(),
              "31415926590");
}

// The account registered on Yes goes when the advance's own write fails in the same save.
TEST_F(Gravacao, AFailedSaveTakesTheRegisteredAccountBack) {
    messages.answerWhen("Deseja incluir no cadastro", MessageButton::Yes);
    // Written out instead of using gravaNovo, because the test has to act between typing and
    // saving, and has to catch the exception itself.
    naAba(1, [&](TF_OrdemCompraDetalhe& d) {
        noDialogo([&](TF_OrdemCompraAdiantamento& f, db::Query& a) {
            contaValida(a);
            // Another advance took the key meanwhile: the insert fails.
            executa(
                "INSERT INTO zempo_pec.adiantamento_compra_gado (id_adiantamento_compra_gado, "
                "id_ordem_compra_gado, valor) VALUES (:id, 1, 1)",
                {{"id", a.fieldByName("ID_ADIANTAMENTO_COMPRA_GADO").value()}});
            // The handler is called directly so that its exception arrives here. By then the
            // question has been answered Yes, so the account belongs to the same failed save.
            EXPECT_ANY_THROW(f.B_GravaClick(f.B_Grava));
            EXPECT_TRUE(f.isVisible());
            // Counted while the dialog is still open: the account must be gone through the failure
            // itself, not through leaving the form afterwards.
            EXPECT_EQ(linhas("SELECT COUNT(*) FROM zempo_fin.conta_corrente_entidade"), 0);
            messages.answerWhen("Dados alterados", MessageButton::No);
            EXPECT_TRUE(clickButton(&f, "B_Sair"));
        });
        EXPECT_TRUE(clickButton(&d, "SpeedButton18"));
    });
    EXPECT_EQ(linhas("SELECT COUNT(*) FROM zempo_fin.conta_corrente_entidade"), 0);
    // The one row left is the competing one inserted above; the typed advance was never stored.
    EXPECT_EQ(adiantamentos(), 1);
}

// "Atualizar Conta": the supplier row takes the advance's account, and only the register account
// with the advance's bank, agency and account takes the payee's person type.
TEST_F(Gravacao, UpdatingTheSupplierAccountTouchesOnlyTheMatchedAccount) {
    // Both accounts start with person type F, the default of Conta. Account 7 has the bank, agency
    // and number typed below and account 8 differs in all three, so an update without a filter
    // would show up as a change in account 8.
    insereConta({.id = 7, .banco = 341, .agencia = "1410", .conta = "77031"});
    insereConta({.id = 8, .banco = 237, .agencia = "3391", .conta = "40021", .tipo = "FRETE"});
    naAba(1, [&](TF_OrdemCompraDetalhe& d) {
        noDialogo([&](TF_OrdemCompraAdiantamento& f, db::Query& a) {
            contaValida(a);
            // Replaces the whole account, digits included, and keeps only the kind and the value
            // from contaValida. Every part therefore differs from the supplier row's 1, 0295-6 and
            // 12345-9, and a column left out of the update would show its old value.
            a.fieldByName("Banco").setValue(Value(341));
            a.fieldByName("Agência").setValue(Value("1410"));
            a.fieldByName("DIGITO_AGENCIA").setValue(Value("2"));
            a.fieldByName("Conta Corrente").setValue(Value("77031"));
            a.fieldByName("DIGITO_CONTA_CORRENTE").setValue(Value("4"));
            a.fieldByName("TIPO_CONTA").setValue(Value(2));
            // The person type is chosen through the radio group, not the field, so the test also
            // covers the way from index 0 to the stored "J".
            f.rdgTipoFavorecido->setItemIndex(0);  // "Pessoa Jurídica"
            f.ckbAtualizaConta->setChecked(true);
            EXPECT_TRUE(clickButton(&f, "B_Grava"));
            EXPECT_FALSE(f.isVisible());
        });
        EXPECT_TRUE(clickButton(&d, "SpeedButton18"));
    });
    // No answer is prepared for the registration question: the typed account is already registered
    // as number 7, so nothing may be asked.
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join("|").toStdString();
    EXPECT_EQ(valor("SELECT codigo_banco || '/' || codigo_agencia || '-' || digito_agencia || '/' "
                    "|| conta_corrente_fornecedor || '-' || digito_conta_corrente || '/' || "
                    "tipo_conta FROM zempo_mat.fornecedor WHERE codigo_fornecedor = 101")
                  .asString(),
              "341/1410-2/77031-4/2");
    // Reads the person type of one register account by its key.
    auto pessoa = [this](int conta) {
        return valor(
                   "SELECT tipo_pessoa_favorecido FROM zempo_fin.conta_corrente_entidade WHERE "
                   "id_conta_corrente_entidade = :c",
                   {{"c", conta}})
            .asString();
    };
    EXPECT_EQ(pessoa(7), "J");
    EXPECT_EQ(pessoa(8), "F");
    EXPECT_EQ(adiantamentos(), 1);
}

// With the box ticked an empty account field is caught by a check of its own, ahead of the
// ordinary rules. An empty agency gives "ATENÇÃO: Agência do Favorecido não informada! " in a
// plain save, but "Atenção! Agência do Favorecido não informado!" here. Since no case stores
// anything, the loop needs no cleanup of tables.
TEST_F(Gravacao, UpdatingTheSupplierAccountNeedsTheAccount) {
    // foco is the object name of the control that must hold the focus after the refusal.
    const struct {
        const char* campo;
        const char* mensagem;
        const char* foco;
    } casos[] = {
        {"Banco", "Atenção! Banco do Favorecido não informado!", "DBEditBanco"},
        {"Agência", "Atenção! Agência do Favorecido não informado!", "DBEditAgencia"},
        {"Conta Corrente", "Atenção! Conta Corrente do Favorecido não informado!", "DBEditConta"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.campo);
        messages.clear();
        QString foco;
        naAba(1, [&](TF_OrdemCompraDetalhe& d) {
            noDialogo([&](TF_OrdemCompraAdiantamento& f, db::Query& a) {
                contaValida(a);
                a.fieldByName(c.campo).setValue(Value());
                f.ckbAtualizaConta->setChecked(true);
                EXPECT_TRUE(clickButton(&f, "B_Grava"));
                // Read straight after the refused save, because the question and the closing of
                // the dialog move the focus away. The comparison waits until the forms are closed.
                foco = test::focusedName();
                messages.answerWhen("Dados alterados", MessageButton::No);
                EXPECT_TRUE(clickButton(&f, "B_Sair"));
            });
            EXPECT_TRUE(clickButton(&d, "SpeedButton18"));
        });
        ASSERT_GE(messages.count(), 1);
        EXPECT_EQ(messages.shown().front().text, QString::fromUtf8(c.mensagem));
        EXPECT_EQ(foco, c.foco);
        EXPECT_EQ(adiantamentos(), 0);
        // The supplier still has bank 1 from the fixture: a refused save must not have updated the
        // supplier row first.
        EXPECT_EQ(valor("SELECT codigo_banco FROM zempo_mat.fornecedor").asInteger(), 1);
    }
}

// Leaving "Tipo": the rancher's account registered for the kind fills an advance whose bank,
// agency and account are empty, though the payee name is there; an "ICMS COMPRA" advance
// without a value takes the purchase's ICMS and the company's ICMS commitment.
TEST_F(Gravacao, LeavingTheKind) {
    // The commitment 4103 is what the company's parameters name for ICMS advances; the row
    // inserted next supplies the description that the dialog shows beside it.
    executa("UPDATE zempo_pec.parametros SET empenho_adiantamento_icms = 4103");
    executa("INSERT INTO zempo_ger.empenho (codigo_empenho, descricao) VALUES (4103, 'ICMS')");
    // The base of the expected ICMS: 10 head at 2000 make 20000, and 12 % of that is the 2400 in
    // the table.
    insereItem(1, 1, {.quantidade = 10, .valorPauta = 2000});
    // Registered for freight under a name other than the rancher's, so the cases show whether the
    // payee name is replaced along with the account.
    insereConta({.id = 7,
                 .banco = 341,
                 .agencia = "1410",
                 .conta = "77031",
                 .tipo = "FRETE",
                 .nome = "TRANSPORTADORA RIO GRANDE LTDA"});
    // Expected fields are joined by "/", with nothing between two slashes for an empty one.
    // "77031///" thus means no value, no commitment and no description. In the rows with a typed
    // account the bank name stays empty, since setting the bank's code on the field does not look
    // the name up. A typed ICMS value of 100 also keeps the commitment from being filled in.
    const struct {
        const char* nome;
        const char* tipo;
        Value valorDigitado;
        bool contaDigitada;
        const char* esperado;  // favorecido/banco/nome banco/agencia/conta/valor/empenho/descricao
    } casos[] = {
        {"freight fills its account", "FRETE", Value(), false,
         "TRANSPORTADORA RIO GRANDE LTDA/341/ITAÚ UNIBANCO S.A./1410/77031///"},
        {"a typed account stays", "FRETE", Value(), true, "JOSE CARLOS MENEZES/1//0295/12345///"},
        {"kind without an account", "COMPRA", Value(), false, "JOSE CARLOS MENEZES///////"},
        {"ICMS value and commitment", "ICMS COMPRA", Value(), true,
         "JOSE CARLOS MENEZES/1//0295/12345/2400/4103/ICMS"},
        {"a typed ICMS value stays", "ICMS COMPRA", Value(100), true,
         "JOSE CARLOS MENEZES/1//0295/12345/100//"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        std::string obtido;
        naAba(1, [&](TF_OrdemCompraDetalhe& d) {
            noDialogo([&](TF_OrdemCompraAdiantamento& f, db::Query& a) {
                if (c.contaDigitada) {
                    a.fieldByName("Banco").setValue(Value(1));
                    a.fieldByName("Agência").setValue(Value("0295"));
                    a.fieldByName("Conta Corrente").setValue(Value("12345"));
                }
                // Set in every case, Null included, so that an empty value is certain and does not
                // depend on what the dialog starts with.
                a.fieldByName("Valor").setValue(c.valorDigitado);
                a.fieldByName("Tipo").setValue(Value(c.tipo));
                // Setting the field moves no focus, so the exit handler is called by hand. The
                // kind must be set before it, because the handler decides by it.
                f.DBComboBox1Exit(f.DBComboBox1);
                for (const char* campo : {"Favorecido", "Banco", "Nome Banco", "Agência",
                                          "Conta Corrente", "Valor", "CODIGO_EMPENHO"})
                    obtido += a.fieldByName(campo).asString() + "/";
                obtido += a.fieldByName("DESCRICAO_EMPENHO").asString();
                // The result has been read by now, and cancelling would discard it. Cancelling
                // before leaving also keeps "Dados alterados" from being asked, for which no
                // answer is registered here.
                a.cancel();
                EXPECT_TRUE(clickButton(&f, "B_Sair"));
            });
            EXPECT_TRUE(clickButton(&d, "SpeedButton18"));
        });
        EXPECT_EQ(obtido, c.esperado);
    }
}

}  // namespace
}  // namespace zempo::adiantamento_test
