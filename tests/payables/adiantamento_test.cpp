// The road by which an order's advance becomes a payable: the saved key with the supplier
// advance linked and the caller's step in the same transaction; no key when the detail closes
// unsaved, also when a payable 1 exists; a payable the user may not see; and an existing
// payable opened for altering.
#include <gtest/gtest.h>

#include "payables/TituloAdiantamento.h"
#include "platform/db/error.h"
#include "platform/db/query.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/menu.h"
#include "platform/ui/toolbar.h"
#include "tests/payables/support/fixture.h"

namespace zempo::titulos_test {
namespace {

using db::Value;
using test::clickButton;
using ui::MessageButton;

// The tests share one advance and set chaveTitulo only when they want an existing payable opened
// instead of a new one made.
class AdiantamentoTitulo : public TitulosTest {
protected:
    DadosAdiantamentoTitulo adiantamento() {
        DadosAdiantamentoTitulo a;
        a.empresa = 2;
        a.empresaLocal = 1;
        a.fornecedor = 101;
        // Seven days ahead by the test's own clock; the first test subtracts TRUNC(SYSDATE) from
        // the stored due date and expects 7, so hoje and the database must agree on the day.
        a.dataPagamento = hoje + 7;
        a.valor = 12500;
        // The order number comes back as the payable's NUMERO_TITULO, "4711", and kind 3 as the
        // code "ADT".
        a.numeroOrdem = 4711;
        a.especie = 3;
        return a;
    }
};

TEST_F(AdiantamentoTitulo, TheSavedKeyWithItsLinkAndTheCallersStep) {
    // Company 2 gets its parameter row with order approval set to 1, and the new payable is still
    // expected to start with COMPRA_GADO_APROVADA at 0.
    executa(
        "INSERT INTO zempo_pec.parametros (codigo_empresa, aprovacao_ordem_compra) VALUES (2, 1)");
    bool travado = false;
    double chaveTela = 0;
    // Registered before the call, because the detail is shown and handled inside
    // GeraTituloAdiantamento; everything in this handler happens before the function returns.
    modal.on("F_Titulo_Pagar_Detalhe", [&](ui::Form& f) {
        auto& d = static_cast<TF_Titulo_Pagar_Detalhe&>(f);
        db::Query& t = *d.MainTable;
        // The key is already in the unsaved row, which lets the handler insert an advance that
        // refers to it and lets the test compare it later with the returned key.
        chaveTela = t.fieldByName("SEQUENCIAL_TITULO_PAGAR").asFloat();
        // Gathered into a flag that starts false and is asserted after the call, so the test also
        // fails if the detail was never shown.
        travado = !d.RG_Origem->isEnabled() && d.RG_Origem->readOnly() && !d.DBEdit2->isEnabled() &&
                  !d.b_Fornecedor->isEnabled() && !d.B_Novo->isEnabled() && d.DBEdit7->isReadOnly();
        EXPECT_EQ(t.fieldByName("ORIGEM").asString(), "A");
        EXPECT_EQ(t.fieldByName("NUMERO_TITULO").asString(), "4711");
        EXPECT_EQ(t.fieldByName("CODIGO_ESPECIE").asString(), "ADT");
        EXPECT_EQ(t.fieldByName("COMPRA_GADO_APROVADA").asInteger(), 0);
        // The supplier advance of the payable exists when it is saved.
        executa(
            "INSERT INTO zempo_fin.adiantamento_fornecedor (id_adiantamento_fornecedor, "
            "sequencial_titulo_pagar, valor_adiantamento) VALUES (77, :c, 12500)",
            {{"c", chaveTela}});
        EXPECT_TRUE(clickButton(&d, "B_Grava"));
    });
    double chavePasso = 0;
    bool noMesmoTransacao = false;
    // The caller's step gets the session and the key; its key must match the one seen on screen,
    // and inTransaction is read inside the step because it would mean nothing after the call.
    const std::optional<double> chave =
        GeraTituloAdiantamento(nullptr, adiantamento(), [&](db::Session& s, double c) {
            chavePasso = c;
            noMesmoTransacao = s.inTransaction();
        });
    // An ASSERT, since the lines below dereference the optional.
    ASSERT_TRUE(chave.has_value());
    EXPECT_TRUE(travado);
    EXPECT_EQ(*chave, chaveTela);
    EXPECT_EQ(chavePasso, chaveTela);
    EXPECT_TRUE(noMesmoTransacao);
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join("|").toStdString();
    // One string checks six columns at once. The 77 is the id the handler gave its advance row,
    // and nothing in the test writes it into titulo_pagar, so finding it there proves that the
    // save made the link.
    EXPECT_EQ(valor("SELECT codigo_empresa || '/' || codigo_empresa_local || '/' || valor || '/' "
                    "|| origem || '/' || id_adiantamento_fornecedor || '/' || numero_titulo_banco "
                    "FROM zempo_fin.titulo_pagar WHERE sequencial_titulo_pagar = :c",
                    {{"c", *chave}})
                  .asString(),
              "2/1/12500/A/77/.");
    // No key in the condition: the payable just saved is the only row in the table.
    EXPECT_EQ(
        valor("SELECT data_vencimento - TRUNC(SYSDATE) FROM zempo_fin.titulo_pagar").asInteger(),
        7);
}

TEST_F(AdiantamentoTitulo, ClosedUnsavedGivesNoneThoughPayableOneExists) {
    insere({.chave = 1});
    bool passo = false;
    messages.answerWhen("Dados alterados", MessageButton::No);
    modal.on("F_Titulo_Pagar_Detalhe",
             [&](ui::Form& f) { EXPECT_TRUE(clickButton(&f, "B_Sair")); });
    // The No answer registered above discards the new payable when B_Sair leaves it unsaved. The
    // result must be empty, not the key 1 of the row already there, and the step must not run.
    const std::optional<double> chave = GeraTituloAdiantamento(
        nullptr, adiantamento(), [&](db::Session&, double) { passo = true; });
    EXPECT_FALSE(chave.has_value());
    EXPECT_FALSE(passo);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM zempo_fin.titulo_pagar").asInteger(), 1);
    // Payable 1 must also stay unlinked; NVL turns its null advance id into 0.
    EXPECT_EQ(
        valor("SELECT NVL(id_adiantamento_fornecedor, 0) FROM zempo_fin.titulo_pagar").asInteger(),
        0);
}

// A failing step of the caller rolls the payable back with it.
TEST_F(AdiantamentoTitulo, AFailingCallersStepRollsThePayableBack) {
    messages.answerWhen("Dados alterados", MessageButton::No);
    modal.on("F_Titulo_Pagar_Detalhe", [&](ui::Form& f) {
        // The click itself succeeds although the step throws during the save. The detail stays
        // open with its data still unsaved, so leaving by B_Sair needs the No answer.
        EXPECT_TRUE(clickButton(&f, "B_Grava"));
        EXPECT_TRUE(f.isVisible());
        EXPECT_TRUE(clickButton(&f, "B_Sair"));
    });
    const std::optional<double> chave =
        GeraTituloAdiantamento(nullptr, adiantamento(), [](db::Session&, double) {
            throw db::Error(20999, "O adiantamento não pôde ser gravado.");
        });
    // The step's error does not escape the call: the caller sees an empty key, and the count of 0
    // shows that the payable's insert was undone too.
    EXPECT_FALSE(chave.has_value());
    EXPECT_EQ(valor("SELECT COUNT(*) FROM zempo_fin.titulo_pagar").asInteger(), 0);
}

TEST_F(AdiantamentoTitulo, APayableTheUserMayNotSee) {
    insere({.chave = 9, .especie = 1, .usuario = "USUARIO2"});
    // Without a WHERE the right is taken from every employee row, whichever one belongs to the
    // test's user; payable 9 was entered by USUARIO2.
    executa("UPDATE zempo_rh.funcionario SET visualizar_titulo_pagar = 0");
    DadosAdiantamentoTitulo a = adiantamento();
    a.chaveTitulo = 9;
    EXPECT_FALSE(GeraTituloAdiantamento(nullptr, a).has_value());
    EXPECT_EQ(messages.texts(),
              QStringList{"Usuário não possui direitos para alterar este vencimento !"});
    // The refusal comes before any form is shown, which is why no handler is registered here.
    EXPECT_TRUE(modal.shown().isEmpty());
}

TEST_F(AdiantamentoTitulo, AnExistingPayableIsOpenedForAltering) {
    insere({.chave = 9, .origem = "A", .especie = 3});
    bool emEdicao = false, semNovo = false;
    modal.on("F_Titulo_Pagar_Detalhe", [&](ui::Form& f) {
        auto& d = static_cast<TF_Titulo_Pagar_Detalhe&>(f);
        // Edit state and key 9 together show that the existing row was opened and no new one
        // inserted.
        emEdicao = d.MainTable->state() == db::DataSetState::Edit &&
                   d.MainTable->fieldByName("SEQUENCIAL_TITULO_PAGAR").asInteger() == 9;
        semNovo = !d.B_Novo->isVisible() && d.B_Novo->caption().isEmpty() && !d.Novo1->isVisible();
        EXPECT_TRUE(clickButton(&d, "B_Sair"));
    });
    DadosAdiantamentoTitulo a = adiantamento();
    a.chaveTitulo = 9;
    // Left without a save, the call gives no key even though chaveTitulo named a payable that
    // exists.
    EXPECT_FALSE(GeraTituloAdiantamento(nullptr, a).has_value());
    EXPECT_TRUE(emEdicao);
    EXPECT_TRUE(semNovo);
}

}  // namespace
}  // namespace zempo::titulos_test
