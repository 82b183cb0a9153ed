// Closing and cancelling an order from the list, and their undos: the checks that refuse
// before the package is called, the package call, the justification of a price above the
// table, the automatic approval, the approval attachment, the futures-acceptance document and
// the order's state read back into the list.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/db/query.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/modal.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/widgets.h"
#include "purchasing/JustificativaOrdemCompraGado.h"
#include "purchasing/OrdemCompra.h"
#include "purchasing/OrdemCompraJustificativaPreco.h"
#include "tests/purchasing/transicao_fixture.h"

namespace zempo::lista_oc_test {
namespace {

using ui::MessageButton;

class TransicoesTest : public TransicaoOrdemCompraTest {
protected:
    // The text goes into the SET clause as it stands, so one call can change several parameters,
    // as in "aprovacao_preco_acima_wf = 1, validar_cota_oc = 2". Only company 1 is changed, which
    // is the default company of the orders inserted here.
    void parametroCompra(const std::string& atribuicoes) {
        executa("UPDATE zempo_pec.parametro_ordem_compra_gado SET " + atribuicoes +
                " WHERE codigo_empresa = 1");
    }
    // The next modal form is the justification of a price above the table, given that text.
    void justificaPreco(const QString& texto) {
        // Call this before the click that closes the order. The text is captured by value, because
        // the dialog opens only during that click.
        modal.next([texto](ui::Form& f) {
            auto* d = dynamic_cast<TF_OrdemCompraJustificativaPreco*>(&f);
            ASSERT_NE(d, nullptr) << f.objectName().toStdString();
            d->MemoJustificativa->setPlainText(texto);
            EXPECT_TRUE(test::clickButton(&f, "B_Sair"));
        });
    }
};

// ---------------------------------------------------------------- closing

TEST_F(TransicoesTest, ClosingIsRefusedBeforeThePackageUntilThePaymentFormsMakeAHundred) {
    // The sums are 0, 60 + 39 = 99 and 60 + 50 = 110. The first two are refused before any
    // question, while 110 gets past that check and is refused only after the user has confirmed.
    struct Caso {
        const char* nome;
        std::vector<double> porcentagens;
        const char* mensagem;
        bool perguntaAntes;  // the list's check passes and the close is asked first
    } casos[] = {
        {"no payment form",
         {},
         "Somente é permitido fazer o fechamento da ordem de compra caso o percentual de "
         "pagamento seja igual a 100%! \rPercentual informado na Ordem de Compra: 0%!",
         false},
        {"99 %",
         {60, 39},
         "Somente é permitido fazer o fechamento da ordem de compra caso o percentual de "
         "pagamento seja igual a 100%! \rPercentual informado na Ordem de Compra: 99%!",
         false},
        {"over 100 %",
         {60, 50},
         "A soma dos Percentuais das Formas de Pagamento ultrapassou 100%! ",
         true},
    };
    int ordem = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case works on an order of its own, 1 to 3, so a refusal in one case cannot affect
        // the next.
        insere({++ordem});
        // Form ids start from ten times the order number: order 2 gets 21 and 22, order 3 gets 31
        // and 32, so they never collide.
        int forma = ordem * 10;
        for (double p : c.porcentagens) formaPagamento(++forma, ordem, p);
        auto f = listaEm(ordem);
        // Messages raised before the click are dropped, so the checks below see only what the
        // click produced.
        messages.clear();
        if (c.perguntaAntes) messages.answerWhen("Deseja fechar", MessageButton::Yes);
        clica(*f, "SpeedButton1");
        ASSERT_FALSE(messages.shown().empty());
        EXPECT_EQ(messages.last().text, QString::fromUtf8(c.mensagem));
        // The refusal has to leave both the stored row and the list's copy of it unchanged.
        EXPECT_EQ(situacaoNoBanco(ordem), "PE");
        EXPECT_EQ(naLista(*f, "Situação"), "PE");
    }
}

TEST_F(TransicoesTest, ClosingAndUndoingTheClose) {
    insere({1});
    // 33.33 + 33.33 + 33.34 = 100. None of these fractions is exact in binary, so this also checks
    // that the sum is accepted as a hundred.
    formaPagamento(1, 1, 33.33);
    formaPagamento(2, 1, 33.33);
    formaPagamento(3, 1, 33.34);
    auto f = listaEm(1);
    fecha(*f);
    EXPECT_EQ(situacaoNoBanco(1), "FE");
    EXPECT_EQ(naLista(*f, "Situação"), "FE");
    EXPECT_EQ(naLista(*f, "Descrição Situação"), "Fechada");
    EXPECT_EQ(naLista(*f, "USUARIO_FECHAMENTO"), "USUARIO1");
    // Showing the new state in the list must not leave its record with unsaved changes, or a later
    // post would write them over the row.
    EXPECT_FALSE(f->MainTable->updatesPending());
    EXPECT_EQ(f->SpeedButton1->hint(), "Desfazer fechamento");

    // The same button closes an order and undoes the close; the order's state decides which, and
    // the hint checked above follows it.
    confirmaEClica(*f, "Deseja desfazer o fechamento?", "SpeedButton1");
    EXPECT_EQ(situacaoNoBanco(1), "PE");
    EXPECT_EQ(naLista(*f, "Situação"), "PE");
    EXPECT_EQ(naLista(*f, "DATA_FECHAMENTO"), "");
    EXPECT_EQ(naLista(*f, "USUARIO_FECHAMENTO"), "");

    // Declining leaves the order as it is.
    messages.answerWhen("Deseja fechar a ordem selecionada?", MessageButton::No);
    clica(*f, "SpeedButton1");
    EXPECT_EQ(situacaoNoBanco(1), "PE");
}

TEST_F(TransicoesTest, AFinishedTransportPlanningKeepsTheOrderClosed) {
    // The order is stored as closed from the start, so only the undo is exercised here.
    insere({1, "FE"});
    formaPagamento(1, 1, 100);
    executa(
        "INSERT INTO zempo_pec.transporte_animal (id_transporte_animal, id_ordem_compra_gado, "
        "data_encerramento) VALUES (1, 1, TRUNC(SYSDATE))");
    auto f = listaEm(1);
    clica(*f, "SpeedButton1");
    // No answer is scripted for the undo question. A single message shows that the refusal came
    // instead of the question, not after it.
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().text,
              QString::fromUtf8(
                  "ATENÇÃO: Não será possível reabrir esta ordem de compra, pois há planejamento "
                  "de transporte finalizado para a mesma.\rPara realizar essa operação será "
                  "necessário desfazer a finalização do(s) planejamento(s) de transporte desta "
                  "ordem de compra!"));
    EXPECT_EQ(situacaoNoBanco(1), "FE");
    // A planning not finished does not block.
    executa("UPDATE zempo_pec.transporte_animal SET data_encerramento = NULL");
    // The list has stayed open since the refusal, so this passes only if the planning is looked up
    // again at the click.
    confirmaEClica(*f, "Deseja desfazer o fechamento?", "SpeedButton1");
    EXPECT_EQ(situacaoNoBanco(1), "PE");
}

TEST_F(TransicoesTest, TheTacNumberIsRequiredWithTheMonitoringIntegration) {
    parametroCompra("utiliza_integracao_niceplanet = 1");
    insere({1});
    formaPagamento(1, 1, 100);
    auto f = listaEm(1);
    fecha(*f);
    EXPECT_EQ(
        messages.last().text,
        QString::fromUtf8("Atenção! É necessário informar o campo \"Nº. Monitoramento TAC\" "));
    // The payment forms do make a hundred here, so the missing number alone keeps the order open.
    EXPECT_EQ(situacaoNoBanco(1), "PE");

    // No WHERE is needed, since order 1 is the only one stored.
    executa("UPDATE zempo_pec.ordem_compra_gado SET numero_monitoramento_tac = 'TAC-77'");
    // The list is opened again so that its current record is read with the number just stored.
    f = listaEm(1);
    fecha(*f);
    EXPECT_EQ(situacaoNoBanco(1), "FE");
}

TEST_F(TransicoesTest, APriceAboveTheTableNeedsAJustificationAndStaysClosed) {
    // Automatic approval is on: a price above the table still waits for approval.
    parametroCompra("aprovacao_preco_acima_wf = 1");
    insere({1});
    formaPagamento(1, 1, 100);
    // The item's state "AM" is what brings up the justification in this test; the next test uses
    // "NT" and gets none.
    item(11, 1, "AM");
    auto f = listaEm(1);

    messages.answerWhen("Deseja fechar a ordem selecionada?", MessageButton::Yes);
    // Three spaces must count as no justification: the warning appears and nothing is stored in
    // the order.
    justificaPreco("   ");
    clica(*f, "SpeedButton1");
    EXPECT_EQ(messages.last().text,
              QString::fromUtf8(
                  "Atenção Informe a Justificativa da Negociação Acima da Tabela de Preços"));
    // The close itself stands; the list and its buttons show it.
    EXPECT_EQ(situacaoNoBanco(1), "FE");
    EXPECT_EQ(naLista(*f, "Situação"), "FE");
    EXPECT_EQ(f->SpeedButton1->hint(), "Desfazer fechamento");
    EXPECT_EQ(valorColuna(1, "justificativa_acima_tabela"), "");

    // A second order is needed because the first one is already closed, and its button would now
    // undo the close.
    insere({2});
    formaPagamento(2, 2, 100);
    item(21, 2, "AM");
    f = listaEm(2);
    messages.answerWhen("Deseja fechar a ordem selecionada?", MessageButton::Yes);
    justificaPreco("Lote de qualidade superior");
    clica(*f, "SpeedButton1");
    EXPECT_EQ(situacaoNoBanco(2), "FE");
    EXPECT_EQ(valorColuna(2, "justificativa_acima_tabela"), "Lote de qualidade superior");
    // The order stops at FE with no history even though automatic approval is on, so a justified
    // price does not approve the order by itself.
    EXPECT_TRUE(historico(2).empty());
    EXPECT_FALSE(f->MainTable->updatesPending());
}

TEST_F(TransicoesTest, WithinTheToleranceTheCloseRunsTheWholeApproval) {
    parametroCompra("aprovacao_preco_acima_wf = 1");
    configuraIntegracao();
    insere({1});
    formaPagamento(1, 1, 100);
    // With "NT" no justification dialog is scripted. Neither autentica nor permiteAprovar is
    // called either: the close question is the only answer prepared for the whole path from PE to
    // AP.
    item(11, 1, "NT");
    auto f = listaEm(1);
    fecha(*f);
    EXPECT_EQ(situacaoNoBanco(1), "AP");
    EXPECT_EQ(valorColuna(1, "usuario_aprovacao"), "USUARIO1");
    EXPECT_EQ(historico(1), std::vector<std::string>{"AP"});
    // Exactly one document is sent, as an insert. The count is asserted first because lastRequest
    // has nothing to return when no request arrived.
    ASSERT_EQ(servidor.requestCount(), 1u);
    EXPECT_NE(servidor.lastRequest().body.find(R"("operacao":"insert")"), std::string::npos);
    EXPECT_EQ(naLista(*f, "Situação"), "AP");

    // A refused document leaves the order closed, not approved.
    servidor.setReply(test::ScriptedReply(200, R"({"status":"ERRO","message":"fora do ar"})"));
    insere({2});
    formaPagamento(2, 2, 100);
    f = listaEm(2);
    fecha(*f);
    EXPECT_EQ(situacaoNoBanco(2), "FE");
    EXPECT_TRUE(historico(2).empty());
    EXPECT_EQ(naLista(*f, "Situação"), "FE");
}

TEST_F(TransicoesTest, AnInconsistentApprovalSetupStopsAfterTheClose) {
    parametroCompra("aprovacao_preco_acima_wf = 1, validar_cota_oc = 2");
    // The setup contradicts itself: automatic approval is on in the order parameters, while
    // approval of orders is switched off in the company's parameters.
    executa("UPDATE zempo_pec.parametros SET aprovacao_ordem_compra = 0 WHERE codigo_empresa = 1");
    insere({1});
    formaPagamento(1, 1, 100);
    auto f = listaEm(1);
    fecha(*f);
    EXPECT_TRUE(messages.last().text.startsWith(
        QString::fromUtf8("Atenção! Está configurada Aprovar Automaticamente O.C.")));
    // The setup is checked after the package has closed the order, so the warning does not undo
    // the close; only the approval is left out.
    EXPECT_EQ(situacaoNoBanco(1), "FE");
    EXPECT_EQ(naLista(*f, "Situação"), "FE");
    EXPECT_TRUE(historico(1).empty());
}

TEST_F(TransicoesTest, TheCloseStoresTheApprovalAttachmentAndTheFuturesDocument) {
    parametroCompra("aceite_negociacao_futura = 1");
    insere({1});
    formaPagamento(1, 1, 100);
    executa("UPDATE zempo_pec.ordem_compra_gado SET negociacao_mercado_futuro = 1");
    // An attachment of an earlier close is replaced.
    executa(
        "INSERT INTO zempo_ger.workflow_anexo (id_workflow_anexo, id_tabela_base, chave, "
        "nome_anexo) VALUES (900, 8, '1', 'OC_MATERIA_PRIMA1')");
    // Key '12' begins with the key of order 1. It must survive, which shows that the replacement
    // matches the whole key and not a prefix.
    executa(
        "INSERT INTO zempo_ger.workflow_anexo (id_workflow_anexo, id_tabela_base, chave, "
        "nome_anexo) VALUES (901, 8, '12', 'OC_MATERIA_PRIMA12')");
    auto f = listaEm(1);
    fecha(*f);
    ASSERT_EQ(situacaoNoBanco(1), "FE");

    auto st = session->prepare(
        "SELECT id_workflow_anexo, nome_anexo, usuario_criacao, anexo FROM "
        "zempo_ger.workflow_anexo "
        "WHERE id_tabela_base = 8 AND chave = '1'");
    st->execute();
    ASSERT_TRUE(st->hasRow());
    // An id other than 900 shows that the old row was replaced by a new one, not updated in place.
    EXPECT_NE(st->value(0).asInteger(), 900);
    EXPECT_EQ(st->value(1).asString(), "OC_MATERIA_PRIMA1");
    EXPECT_EQ(st->value(2).asString(), "USUARIO1");
    const db::Blob anexo = st->value(3).asBlob();
    // The size is asserted first because the next line reads four bytes from the start of the
    // blob.
    ASSERT_GT(anexo.size(), 4u);
    EXPECT_EQ(std::string(anexo.begin(), anexo.begin() + 4), "%PDF");
    // There must be no second row for the key, or the attachment of the earlier close would still
    // be there.
    st->next();
    EXPECT_FALSE(st->hasRow());
    EXPECT_EQ(conta("SELECT COUNT(*) FROM zempo_ger.workflow_anexo WHERE chave = '12'"), 1);

    const db::Value futuro = session->selectValue(
        "SELECT pdf_aceite_negociacao_m_futuro FROM zempo_pec.ordem_compra_gado "
        "WHERE id_ordem_compra_gado = 1");
    ASSERT_FALSE(futuro.isNull());
    const db::Blob pdf = futuro.asBlob();
    ASSERT_GT(pdf.size(), 4u);
    EXPECT_EQ(std::string(pdf.begin(), pdf.begin() + 4), "%PDF");
}

TEST_F(TransicoesTest, WithoutApprovalInUseNoAttachmentIsStored) {
    // Without a WHERE this switches approval off for both companies.
    executa("UPDATE zempo_pec.parametros SET aprovacao_ordem_compra = 0");
    insere({1});
    formaPagamento(1, 1, 100);
    auto f = listaEm(1);
    fecha(*f);
    EXPECT_EQ(situacaoNoBanco(1), "FE");
    EXPECT_EQ(conta("SELECT COUNT(*) FROM zempo_ger.workflow_anexo"), 0);
    // The futures parameter is not set in this test, so the close must leave the order's document
    // column null as well.
    EXPECT_TRUE(session
                    ->selectValue("SELECT pdf_aceite_negociacao_m_futuro FROM "
                                  "zempo_pec.ordem_compra_gado WHERE id_ordem_compra_gado = 1")
                    .isNull());
}

TEST_F(TransicoesTest, UndoingTheCloseReopensAnAnsweredFuturesNegotiation) {
    parametroCompra("aceite_negociacao_futura = 1");
    insere({1, "FE"});
    formaPagamento(1, 1, 100);
    // All three answer columns get a value first, so that the checks below can tell a reset from a
    // column that was empty all along.
    executa(
        "UPDATE zempo_pec.ordem_compra_gado SET negociacao_mercado_futuro = 1, "
        "situacao_negociacao_m_futuro = 'A', resposta_negociacao_m_futuro = SYSDATE - 1, "
        "justifica_recusa_negociacao = 'x'");
    auto f = listaEm(1);
    confirmaEClica(*f, "Deseja desfazer o fechamento?", "SpeedButton1");
    EXPECT_EQ(situacaoNoBanco(1), "PE");
    EXPECT_EQ(valorColuna(1, "situacao_negociacao_m_futuro"), "P");
    EXPECT_EQ(valorColuna(1, "resposta_negociacao_m_futuro"), "");
    EXPECT_EQ(valorColuna(1, "justifica_recusa_negociacao"), "");
    // The list shows the description of the reset state, so the record was read again after the
    // undo.
    EXPECT_EQ(naLista(*f, "DESCR_SIT_NEGOCIACAO_M_FUTURO"), "Pendente");
}

// ---------------------------------------------------------------- cancelling

TEST_F(TransicoesTest, CancellingWithAJustificationAndUndoingIt) {
    insere({1});
    auto f = listaEm(1);
    messages.answerWhen("Deseja cancelar a ordem selecionada?", MessageButton::Yes);
    // The justification is typed into a data-bound memo, so the text reaches the order through the
    // dialog's own record and not through a value returned to the list.
    modal.next([](ui::Form& d) {
        auto* j = dynamic_cast<TF_JustificativaOrdemCompraGado*>(&d);
        ASSERT_NE(j, nullptr) << d.objectName().toStdString();
        ASSERT_TRUE(test::typeInto(j->DBMemo1, "Pecuarista desistiu"));
        EXPECT_TRUE(test::clickButton(&d, "B_Sair"));
    });
    clica(*f, "SpeedButton2");
    EXPECT_EQ(situacaoNoBanco(1), "CA");
    EXPECT_EQ(valorColuna(1, "justificativa_cancelamento"), "Pecuarista desistiu");
    EXPECT_EQ(naLista(*f, "Situação"), "CA");
    EXPECT_EQ(naLista(*f, "Descrição Situação"), "Cancelada");
    EXPECT_EQ(f->SpeedButton2->hint(), "Desfazer cancelamento");

    // The undo goes back to PE, the state the order had before it was cancelled, and asks for no
    // justification.
    confirmaEClica(*f, "Deseja desfazer o cancelamento?", "SpeedButton2");
    EXPECT_EQ(situacaoNoBanco(1), "PE");
    EXPECT_EQ(naLista(*f, "Situação"), "PE");
}

TEST_F(TransicoesTest, AnOrderWithAReceivingOrAProducerInvoiceIsNotCancelled) {
    // The order ids are fixed in the SQL: the receiving belongs to order 1 and the invoice to
    // order 2. The loop relies on this by taking element ordem - 1.
    const char* lancamentos[] = {
        "INSERT INTO zempo_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado) "
        "VALUES (1, 1)",
        "INSERT INTO zempo_pec.nota_fiscal_produtor (id_nota_fiscal_produtor, "
        "id_ordem_compra_gado) VALUES (1, 2)",
    };
    for (int ordem = 1; ordem <= 2; ++ordem) {
        SCOPED_TRACE(ordem);
        insere({ordem});
        executa(lancamentos[ordem - 1]);
        auto f = listaEm(ordem);
        messages.clear();
        clica(*f, "SpeedButton2");
        // One message and no question: the check comes before the user is asked to confirm.
        ASSERT_EQ(messages.count(), 1);
        EXPECT_TRUE(messages.last().text.startsWith(QString::fromUtf8(
            "Atenção! Existe Recebimento Gado e/ou Nota Fiscal do Produtor lançados")));
        EXPECT_EQ(situacaoNoBanco(ordem), "PE");
        // The justification dialog must not have opened either, since a refused cancel has nothing
        // to justify.
        EXPECT_TRUE(modal.shown().isEmpty());
    }
}

}  // namespace
}  // namespace zempo::lista_oc_test
