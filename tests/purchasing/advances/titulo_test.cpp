// "Gera Título" on the real payable screens: a saved payable of origin 'A' with the advance's
// values, keyed on the advance and linked to its supplier advance in the same save; nothing
// when the payable detail closes unsaved or when a settlement with advances appears before the
// save; the same payable opened by a second press; a rancher without a supplier row; a user
// who may not use the advance's species.
#include <gtest/gtest.h>

#include "payables/TituloPagarDetalhe.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/toolbar.h"
#include "tests/purchasing/advances/fixture.h"

namespace zempo::adiantamento_test {
namespace {

using db::Value;
using test::clickButton;
using ui::MessageButton;

// Each test starts with advance 1 stored, worth 1500 and due in 2 days, and without a payable. A
// test opens order 1 on its advances through naAba, presses the button through gera, and then
// checks three places: the order's dataset, the stored advance and the payable table.
class GeraTitulo : public AdiantamentosTest {
protected:
    // The row is inserted while the fixture is constructed, so it is already stored when a test
    // body opens the order.
    GeraTitulo() { insereAdiantamento({.id = 1, .valor = 1500, .dias = 2}); }

    // Presses "Gera Título" on the order's tab with acao on the payable detail.
    void gera(TF_OrdemCompraDetalhe& d, const std::function<void(TF_Titulo_Pagar_Detalhe&)>& acao) {
        // The action has to be queued before the press: the payable detail runs modally inside the
        // click, so clickButton returns after acao has finished and the detail has closed. That is
        // also why callers can check the order's dataset straight after gera.
        modal.next([acao](ui::Form& f) {
            auto* t = dynamic_cast<TF_Titulo_Pagar_Detalhe*>(&f);
            // A fatal assertion leaves this handler alone, not the test. With another form on
            // screen acao is skipped instead of dereferencing null, and the form's name is
            // reported.
            ASSERT_NE(t, nullptr) << f.objectName().toStdString();
            acao(*t);
        });
        EXPECT_TRUE(clickButton(&d, "SpeedButton7"));
    }
    // Reads the stored key rather than the one the order's tab shows, so a test can tell a
    // committed link from one held in the dataset. The value is null while the advance has no
    // payable.
    Value chaveDoAdiantamento() {
        return valor(
            "SELECT sequencial_titulo_pagar FROM zempo_pec.adiantamento_compra_gado WHERE "
            "id_adiantamento_compra_gado = 1");
    }
    // Counts the whole table without a filter, so the expected 0 or 1 holds because no payable
    // exists before the press.
    int64_t titulos() { return linhas("SELECT COUNT(*) FROM zempo_fin.titulo_pagar"); }
};

TEST_F(GeraTitulo, ASavedPayableKeysTheAdvanceWithItsLink) {
    messages.answerWhen("Deseja incluir no cadastro", MessageButton::No);
    // Zero marks a handler that never ran. ASSERT_NE on chave further down stops the test in that
    // case, before a zero key could be compared.
    double chave = 0;
    naAba(1, [&](TF_OrdemCompraDetalhe& d) {
        gera(d, [&](TF_Titulo_Pagar_Detalhe& t) {
            db::Query& q = *t.MainTable;
            // The new record has its key before it is saved, which lets the supplier advance below
            // refer to a payable that is not in the table yet.
            chave = q.fieldByName("SEQUENCIAL_TITULO_PAGAR").asFloat();
            EXPECT_EQ(q.fieldByName("ORIGEM").asString(), "A");
            EXPECT_EQ(q.fieldByName("NUMERO_TITULO").asString(), "1");
            EXPECT_EQ(q.fieldByName("CODIGO_FORNECEDOR").asInteger(), 101);
            EXPECT_EQ(q.fieldByName("RAZAO_SOCIAL_FORNECEDOR").asString(), "JOSE CARLOS MENEZES");
            EXPECT_DOUBLE_EQ(q.fieldByName("VALOR").asFloat(), 1500);
            // The due date follows from the fixture's dias = 2, counted from today.
            EXPECT_EQ(q.fieldByName("DATA_VENCIMENTO").asFloat(), hoje + 2);
            EXPECT_EQ(q.fieldByName("CODIGO_ESPECIE").asString(), "ADT");
            // Orders of company 1 are approved: the payable waits for the approval.
            EXPECT_EQ(q.fieldByName("COMPRA_GADO_APROVADA").asInteger(), 0);
            EXPECT_FALSE(t.RG_Origem->isEnabled());
            EXPECT_TRUE(t.DBEdit7->isReadOnly());
            // This row is written behind the open detail and carries the unsaved payable's key.
            // The save has to pick it up and store 77 in the payable's id_adiantamento_fornecedor,
            // which the joined string below checks.
            executa(
                "INSERT INTO zempo_fin.adiantamento_fornecedor (id_adiantamento_fornecedor, "
                "sequencial_titulo_pagar, valor_adiantamento) VALUES (77, :c, 1500)",
                {{"c", chave}});
            EXPECT_TRUE(clickButton(&t, "B_Grava"));
            EXPECT_FALSE(t.isVisible());
        });
        // The order's own dataset must show the new key with no update pending; otherwise closing
        // the order would ask about changes the user did not make there.
        EXPECT_EQ(d.Q_Adiantamento->fieldByName("SEQUENCIAL_TITULO_PAGAR").asFloat(), chave);
        EXPECT_FALSE(d.Q_Adiantamento->updatesPending());
        EXPECT_EQ(d.SpeedButton7->hint(), "Modifica Título");
    });
    ASSERT_NE(chave, 0);
    EXPECT_EQ(chaveDoAdiantamento().asFloat(), chave);
    EXPECT_EQ(titulos(), 1);
    // Five columns are joined into one string so that a single comparison covers them all. The
    // query has no WHERE and relies on the one row counted just above.
    EXPECT_EQ(valor("SELECT origem || '/' || valor || '/' || id_adiantamento_fornecedor || '/' || "
                    "codigo_fornecedor || '/' || numero_titulo FROM zempo_fin.titulo_pagar")
                  .asString(),
              "A/1500/77/101/1");
    // Comparing the full list also proves that the save raised no other question or error.
    EXPECT_EQ(messages.texts(), QStringList{"Deseja incluir no cadastro de contas correntes?"});
}

TEST_F(GeraTitulo, ClosedUnsavedWritesNothing) {
    naAba(1, [&](TF_OrdemCompraDetalhe& d) {
        gera(d, [&](TF_Titulo_Pagar_Detalhe& t) {
            // The answer is set before B_Sair because the question appears during that click.
            // Answering No discards the new payable and lets the detail close.
            messages.answerWhen("Dados alterados", MessageButton::No);
            EXPECT_TRUE(clickButton(&t, "B_Sair"));
        });
        EXPECT_FALSE(d.Q_Adiantamento->updatesPending());
        EXPECT_TRUE(d.Q_Adiantamento->fieldByName("SEQUENCIAL_TITULO_PAGAR").isNull());
    });
    EXPECT_EQ(titulos(), 0);
    EXPECT_TRUE(chaveDoAdiantamento().isNull());
}

// The payable and the advance's key commit together: a settlement made while the payable is
// typed refuses the key, and the payable goes with it; its detail stays open.
TEST_F(GeraTitulo, ASettlementAppearingBeforeTheSaveLeavesNoPayable) {
    // The text is compared whole, including the space at its end.
    const char* acerto =
        "ATENÇÃO: É necessário desfazer os acertos referentes à esta Ordem de Compra para "
        "incluir ou modificar Adiantamento(s)! ";
    naAba(1, [&](TF_OrdemCompraDetalhe& d) {
        gera(d, [&](TF_Titulo_Pagar_Detalhe& t) {
            // The settlement is inserted after the detail has opened, so the check made at the
            // press has already passed and the one made during the save must catch it.
            executa(
                "INSERT INTO zempo_pec.acerto (id_acerto, id_ordem_compra_gado, "
                "valor_adiantamento, cancelado) VALUES (1, 1, 1500, 0)");
            // The click reports true even though the save is refused. The refusal shows in the
            // detail staying visible and in the payable count of 0.
            EXPECT_TRUE(clickButton(&t, "B_Grava"));
            EXPECT_TRUE(t.isVisible());
            EXPECT_EQ(titulos(), 0);
            // The payable is still unsaved after the refusal, so leaving the detail asks about the
            // changes.
            messages.answerWhen("Dados alterados", MessageButton::No);
            EXPECT_TRUE(clickButton(&t, "B_Sair"));
        });
        EXPECT_FALSE(d.Q_Adiantamento->updatesPending());
        EXPECT_FALSE(d.Q_Adiantamento->isEditing());
    });
    EXPECT_EQ(titulos(), 0);
    EXPECT_TRUE(chaveDoAdiantamento().isNull());
    ASSERT_GE(messages.count(), 1);
    // The refusal is the first message; the question about unsaved changes comes after it, so the
    // last message would be the wrong one to compare.
    EXPECT_EQ(messages.shown().front().text, QString::fromUtf8(acerto));
}

TEST_F(GeraTitulo, APayableAnotherClerkGaveTheAdvanceMeanwhileIsKept) {
    naAba(1, [&](TF_OrdemCompraDetalhe& d) {
        gera(d, [&](TF_Titulo_Pagar_Detalhe& t) {
            // Another clerk, whose tab showed the advance without a payable too, saves first.
            auto outra = database.connect("USUARIO1", "senha1");
            // One block writes both the payable and the link, leaving the advance in the state a
            // finished save by the other clerk would.
            outra->execute(
                "BEGIN INSERT INTO zempo_fin.titulo_pagar (sequencial_titulo_pagar, "
                "codigo_empresa, origem, valor) VALUES (50, 1, 'A', 1500); UPDATE "
                "zempo_pec.adiantamento_compra_gado SET sequencial_titulo_pagar = 50 WHERE "
                "id_adiantamento_compra_gado = 1; END;");
            // The order's tab still shows an advance without a payable here, so the conflict has
            // to be found in the database during the save.
            EXPECT_TRUE(clickButton(&t, "B_Grava"));
            EXPECT_TRUE(t.isVisible());
            messages.answerWhen("Dados alterados", MessageButton::No);
            EXPECT_TRUE(clickButton(&t, "B_Sair"));
        });
    });
    // Key 50 must survive, and the count of 1 is the other clerk's row: this clerk's payable was
    // not left behind without an advance.
    EXPECT_EQ(chaveDoAdiantamento().asFloat(), 50);
    EXPECT_EQ(titulos(), 1);
    EXPECT_TRUE(messages.texts().join("\n").contains(QString::fromUtf8(
        "Este adiantamento já está vinculado a um Título a Pagar.\rTitulo a Pagar Chave: 50")))
        << messages.texts().join(" | ").toStdString();
}

TEST_F(GeraTitulo, ASettlementBeforeThePressOpensNoPayable) {
    executa(
        "INSERT INTO zempo_pec.acerto (id_acerto, id_ordem_compra_gado, valor_adiantamento, "
        "cancelado) VALUES (1, 1, 1500, 0)");
    // No modal action is queued, since the press must stop at the message. The list of shown forms
    // confirms that the detail never opened.
    naAba(1, [&](TF_OrdemCompraDetalhe& d) { EXPECT_TRUE(clickButton(&d, "SpeedButton7")); });
    EXPECT_FALSE(modal.shown().contains("F_Titulo_Pagar_Detalhe"));
    EXPECT_EQ(titulos(), 0);
    ASSERT_EQ(messages.count(), 1);
    EXPECT_TRUE(messages.shown().front().text.startsWith("ATENÇÃO: É necessário desfazer"));
}

TEST_F(GeraTitulo, ASecondPressOpensTheSamePayable) {
    messages.answerWhen("Deseja incluir no cadastro", MessageButton::No);
    // Both keys start at 0, so comparing them alone would pass if neither handler ran; the check
    // that chave is not 0 closes that gap.
    double chave = 0, aberta = 0;
    naAba(1, [&](TF_OrdemCompraDetalhe& d) {
        gera(d, [&](TF_Titulo_Pagar_Detalhe& t) {
            chave = t.MainTable->fieldByName("SEQUENCIAL_TITULO_PAGAR").asFloat();
            EXPECT_TRUE(clickButton(&t, "B_Grava"));
        });
        gera(d, [&](TF_Titulo_Pagar_Detalhe& t) {
            // Edit state shows that the second press loaded the stored row instead of starting a
            // new one, and the equal keys show it is the same payable.
            EXPECT_EQ(t.MainTable->state(), db::DataSetState::Edit);
            aberta = t.MainTable->fieldByName("SEQUENCIAL_TITULO_PAGAR").asFloat();
            EXPECT_FALSE(t.B_Novo->isVisible());
            // No discard answer is set for this close because nothing was changed in the reopened
            // payable.
            EXPECT_TRUE(clickButton(&t, "B_Sair"));
        });
    });
    EXPECT_NE(chave, 0);
    EXPECT_EQ(aberta, chave);
    EXPECT_EQ(titulos(), 1);
    EXPECT_EQ(chaveDoAdiantamento().asFloat(), chave);
}

TEST_F(GeraTitulo, ARancherWithoutSupplierRowGetsNoSupplier) {
    executa("DELETE FROM zempo_mat.fornecedor");
    // Starts false so that the test also fails if the detail never opens and the handler does not
    // run.
    bool semFornecedor = false;
    naAba(1, [&](TF_OrdemCompraDetalhe& d) {
        gera(d, [&](TF_Titulo_Pagar_Detalhe& t) {
            semFornecedor = t.MainTable->fieldByName("CODIGO_FORNECEDOR").isNull() &&
                            t.MainTable->fieldByName("RAZAO_SOCIAL_FORNECEDOR").isNull();
            messages.answerWhen("Dados alterados", MessageButton::No);
            EXPECT_TRUE(clickButton(&t, "B_Sair"));
        });
    });
    EXPECT_TRUE(semFornecedor);
    EXPECT_EQ(titulos(), 0);
}

TEST_F(GeraTitulo, AUserWithoutTheSpeciesIsRefused) {
    // Moves the advance to species 1, which the test user may not use. The refusal comes at the
    // press, before a detail is opened or a payable written.
    executa("UPDATE zempo_pec.adiantamento_compra_gado SET sequencial_especie_titulo = 1");
    naAba(1, [&](TF_OrdemCompraDetalhe& d) { EXPECT_TRUE(clickButton(&d, "SpeedButton7")); });
    EXPECT_EQ(messages.texts(),
              QStringList{"Espécie de Título não permitida para o usuário! Por favor, verifique!"});
    EXPECT_FALSE(modal.shown().contains("F_Titulo_Pagar_Detalhe"));
    EXPECT_EQ(titulos(), 0);
}

}  // namespace
}  // namespace zempo::adiantamento_test
