// The state buttons of the order detail: the record on screen follows the stored order after
// each transition, and the screen is enabled again by the new state.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/db/query.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/toolbar.h"
#include "purchasing/OrdemCompraDetalhe.h"
#include "purchasing/rules/OrdemCompraRegistro.h"
#include "tests/purchasing/transicao_fixture.h"

namespace zempo::lista_oc_test {
namespace {

using ui::MessageButton;

// Each test drives a real order detail inside altera's callback and compares three views of the
// state: the stored row, the record in MainTable and the enabled controls.
class DetalheSituacaoTest : public TransicaoOrdemCompraTest {
protected:
    // Takes the button's object name, so the click goes through the form as a user's would. A
    // disabled button is reported with its name but does not stop the test, and the checks after
    // it still run.
    void clica(TF_OrdemCompraDetalhe& d, const char* botao) {
        EXPECT_TRUE(test::clickButton(&d, botao)) << botao << " is not enabled";
        test::settle();
    }
};

// SpeedButton25 both closes the order and undoes the close. Its hint follows the state, so PE to
// FE and back to PE is driven through one button with two different questions.
TEST_F(DetalheSituacaoTest, CloseAndUndoTheCloseOnTheDetail) {
    insere({1});
    formaPagamento(1, 1, 100);
    altera(1, [&](TF_OrdemCompraDetalhe& d) {
        // A change typed before the close is saved with it.
        d.MainTable->fieldByName("Observação").setAsString("conferido");
        // The answer is registered before the click because the question comes up while the click
        // is being handled.
        messages.answerWhen("Deseja fechar a ordem selecionada?", MessageButton::Yes);
        clica(d, "SpeedButton25");
        // The stored row and the on-screen record are checked separately: a transition that
        // reached only one of them would fail one of these two lines.
        EXPECT_EQ(situacaoNoBanco(1), "FE");
        EXPECT_EQ(SituacaoDaOrdem(d.MainTable), "FE");
        EXPECT_EQ(d.MainTable->fieldByName("Descrição Situação").asString(), "Fechada");
        EXPECT_EQ(d.SpeedButton25->hint(), "Desfazer fechamento");
        EXPECT_FALSE(d.DBEdit2->isEnabled());

        messages.answerWhen("Deseja desfazer o fechamento?", MessageButton::Yes);
        clica(d, "SpeedButton25");
        EXPECT_EQ(situacaoNoBanco(1), "PE");
        EXPECT_EQ(SituacaoDaOrdem(d.MainTable), "PE");
        EXPECT_TRUE(d.DBEdit2->isEnabled());
        EXPECT_TRUE(test::clickButton(&d, "B_Sair"));
    });
    // Undoing the close puts the state back but keeps the text that was saved with it.
    EXPECT_EQ(valorColuna(1, "observacao"), "conferido");
    EXPECT_EQ(situacaoNoBanco(1), "PE");
}

TEST_F(DetalheSituacaoTest, ApprovingTwiceUndoesTheApprovalAndReenablesTheHeader) {
    configuraIntegracao();
    permiteAprovar();
    insere({1, "FE"});
    formaPagamento(1, 1, 100);
    altera(1, [&](TF_OrdemCompraDetalhe& d) {
        // Called again before the undo below, so each of the two transitions has its own
        // authentication prepared.
        autentica();
        messages.answerWhen("Deseja aprovar a ordem selecionada?", MessageButton::Yes);
        clica(d, "SpeedButton38");
        EXPECT_EQ(situacaoNoBanco(1), "AP");
        EXPECT_EQ(SituacaoDaOrdem(d.MainTable), "AP");
        EXPECT_EQ(d.MainTable->fieldByName("Descrição Situação").asString(), "Aprovada");
        // These header controls are locked by the approval. The streamed object name tells which
        // one failed, since every pass shares the same line.
        for (QWidget* w :
             std::vector<QWidget*>{d.DBEdit1, d.DBEdit2, d.DBEdit3, d.AdrockDBDateTimeEdit1,
                                   d.SpeedButton11, d.SpeedButton15})
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        EXPECT_TRUE(d.DBGrid14->readOnly());

        autentica();
        messages.answerWhen("Deseja desfazer aprovação?", MessageButton::Yes);
        clica(d, "SpeedButton38");
        EXPECT_EQ(situacaoNoBanco(1), "FE");
        EXPECT_EQ(SituacaoDaOrdem(d.MainTable), "FE");
        for (QWidget* w : std::vector<QWidget*>{d.DBEdit1, d.DBEdit2, d.DBEdit3,
                                                d.AdrockDBDateTimeEdit1, d.SpeedButton11})
            EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
        EXPECT_TRUE(test::clickButton(&d, "B_Sair"));
    });
    // The undo adds a second entry to the history instead of removing the first: AP for the
    // approval, then CA for its undoing.
    EXPECT_EQ(historico(1), (std::vector<std::string>{"AP", "CA"}));
    // Asserted, not merely expected, because the lines below index pedidos[0] and pedidos[1].
    ASSERT_EQ(servidor.requestCount(), 2u);
    const auto pedidos = servidor.requests();
    EXPECT_NE(pedidos[0].body.find(R"("operacao":"insert")"), std::string::npos);
    EXPECT_NE(pedidos[1].body.find(R"("operacao":"delete")"), std::string::npos);
    // Closing the detail wrote nothing over the package's state.
    EXPECT_EQ(situacaoNoBanco(1), "FE");
}

TEST_F(DetalheSituacaoTest, CancelOnTheDetail) {
    executa(
        "INSERT INTO zempo_rh.funcionario (codigo_funcionario, nome, username, "
        "cancelar_ordem_compra_gado) VALUES (1, 'USUARIO UM', 'USUARIO1', 1)");
    // The order starts closed, so the cancellation goes straight from FE to CA.
    insere({1, "FE"});
    formaPagamento(1, 1, 100);
    altera(1, [&](TF_OrdemCompraDetalhe& d) {
        messages.answerWhen("Deseja cancelar a ordem selecionada?", MessageButton::Yes);
        // Queued before the click, since the modal form opens while the click is handled. The
        // handler leaves it through B_Sair so that the click can return.
        modal.next([](ui::Form& j) { EXPECT_TRUE(test::clickButton(&j, "B_Sair")); });
        clica(d, "SpeedButton28");
        EXPECT_EQ(situacaoNoBanco(1), "CA");
        EXPECT_EQ(SituacaoDaOrdem(d.MainTable), "CA");
        // A cancelled order carries no closing date, even though this one was closed when the
        // detail opened.
        EXPECT_TRUE(d.MainTable->fieldByName("DATA_FECHAMENTO").isNull());
        EXPECT_EQ(d.SpeedButton28->hint(), "Desfazer cancelamento");
        EXPECT_TRUE(test::clickButton(&d, "B_Sair"));
    });
    EXPECT_EQ(situacaoNoBanco(1), "CA");
}

}  // namespace
}  // namespace zempo::lista_oc_test
