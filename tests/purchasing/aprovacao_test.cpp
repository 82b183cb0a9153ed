// Approving an order from the list, end to end: the re-authentication, the approval right, the
// package call, the history row and the document posted to a loopback integration API, all in
// one transaction that a refused post rolls back.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/db/query.h"
#include "platform/net/json.h"
#include "platform/ui/toolbar.h"
#include "purchasing/OrdemCompra.h"
#include "tests/purchasing/transicao_fixture.h"

namespace zempo::lista_oc_test {
namespace {

using ui::MessageButton;

// Order 1 is closed ('FE') and ready to approve; order 2 is already approved ('AP') and serves the
// undo. The user holds the approval right, but the integration is left unconfigured, so each test
// that expects a post calls configuraIntegracao itself.
class AprovacaoTest : public TransicaoOrdemCompraTest {
protected:
    void SetUp() override {
        insere({1, "FE"});
        formaPagamento(1, 1, 100);
        // The price 312.45 and breed 4 come back in the posted document as valor_unitario and
        // id_raca.
        item(11, 1, nullptr, 312.45, db::Value(4));
        insere({2, "AP", 1});
        formaPagamento(2, 2, 100);
        permiteAprovar();
    }
    // Parses the latest request body, for tests that need single fields instead of the exact
    // bytes. It needs a request to have arrived first.
    net::Json documentoRecebido() { return net::parseJson(servidor.lastRequest().body); }
};

TEST_F(AprovacaoTest, AnAcceptedDocumentCommitsTheApprovalWithItsHistoryRow) {
    configuraIntegracao();
    auto f = listaEm(1);
    aprova(*f);

    EXPECT_EQ(situacaoNoBanco(1), "AP");
    EXPECT_EQ(historico(1), std::vector<std::string>{"AP"});
    EXPECT_EQ(valorColuna(1, "usuario_aprovacao"), "USUARIO1");
    // The approval must close the transaction it opened; one left open would hold the changes
    // uncommitted and block the next approval.
    EXPECT_FALSE(session->inTransaction());
    // The list shows what the package stored.
    EXPECT_EQ(naLista(*f, "Situação"), "AP");
    EXPECT_EQ(f->MainTable->fieldByName("Descrição Situação").asString(), "Aprovada");
    EXPECT_FALSE(f->MainTable->fieldByName("DATA_APROVACAO").isNull());
    EXPECT_FALSE(f->MainTable->updatesPending());

    ASSERT_EQ(servidor.requestCount(), 1u);
    const test::RecordedRequest pedido = servidor.lastRequest();
    EXPECT_EQ(pedido.method, "POST");
    EXPECT_EQ(pedido.path, std::string("/") + kServico);
    // The document as the peer receives it, to the byte.
    const std::string dia =
        session->selectValue("SELECT TO_CHAR(SYSDATE, 'YYYY-MM-DD') FROM DUAL").asString();
    // Key order, nulls and number formats all count in this comparison: data_embarque is null
    // while id_monitoramento is an empty string. The item total is quantity times average weight
    // times price: 10 * 17.5 * 312.45 = 54678.75.
    EXPECT_EQ(pedido.body,
              R"({"documento":"OrdemCompraAnimais","operacao":"insert","id_integracao":1,)"
              R"("dados":{"codigo_empresa":1,"documento":"1","cnpj":"31415926590",)"
              R"("id_propriedade_rural":301,"data_emissao":")" +
                  dia + R"(","data_embarque":null,"data_abate":")" + dia +
                  R"(","tipo_abate":"P","rastreado":0,"id_procedencia":null,"peso_morto":1,)"
                  R"("pesar_balancao":1,"funrural_livre":0,"id_monitoramento":"",)"
                  R"("forma_pagamento":[{"codigo_forma_pagamento":1,"codigo_especie_titulo":3,)"
                  R"("data_pagamento":")" +
                  dia +
                  R"(","porcentagem":100}],"itens":[{"id_raca":4,"codigo_produto":null,)"
                  R"("quantidade":10,"media_peso":17.5,"valor_unitario":312.45,)"
                  R"("valor_total":54678.75}]}})");
    // The undo is offered now.
    EXPECT_TRUE(f->SpeedButton4->isEnabled());
    EXPECT_EQ(f->SpeedButton4->hint(), "Desfazer aprovação");
}

TEST_F(AprovacaoTest, ARefusedDocumentRollsTheApprovalBackAndKeepsTheLogRow) {
    configuraIntegracao();
    // The reply is HTTP 200 with an error status in its body, so the refusal has to be read from
    // the document and not from the HTTP code.
    servidor.setReply(test::ScriptedReply(200, R"({"status":"ERRO","message":"x"})"));
    auto f = listaEm(1);
    aprova(*f);

    ASSERT_FALSE(messages.shown().empty());
    const ui::Message& erro = messages.last();
    EXPECT_EQ(erro.type, ui::MessageType::Error);
    EXPECT_EQ(ui::normalizeLineBreaks(erro.text), "Erro ao comunicar com o WebHooks \nx");
    // One request did arrive, so the approval was undone after the post and not stopped before it.
    EXPECT_EQ(servidor.requestCount(), 1u);
    EXPECT_EQ(situacaoNoBanco(1), "FE");
    EXPECT_TRUE(historico(1).empty());
    EXPECT_TRUE(valorColuna(1, "data_aprovacao").empty());
    // The client logs on its own connection: the rollback leaves the call on record.
    EXPECT_GT(linhasDeLog(), 0);
    EXPECT_FALSE(session->inTransaction());
    EXPECT_EQ(naLista(*f, "Situação"), "FE");
}

TEST_F(AprovacaoTest, WithoutTheResourceNothingIsPostedAndTheApprovalCommits) {
    // Without configuraIntegracao there is no resource to post to, and the approval must then
    // commit by itself.
    auto f = listaEm(1);
    aprova(*f);
    EXPECT_EQ(situacaoNoBanco(1), "AP");
    EXPECT_EQ(historico(1), std::vector<std::string>{"AP"});
    EXPECT_EQ(servidor.requestCount(), 0u);
    EXPECT_EQ(naLista(*f, "Situação"), "AP");
}

TEST_F(AprovacaoTest, AMisnamedApiFailsThePostAndRollsTheApprovalBack) {
    // Only a longer name that contains the one the approval asks for: the approval's gate
    // finds it, the client posts to an API of exactly that name only.
    session->execute(
        "INSERT INTO zempo_mat.integracao_api (id_integracao_api, nome, url, usuario, senha) "
        "VALUES (1, 'KorvantaWebhooksHomologacao', :url, 'integrador', 's3cr3t0')",
        {{"url", servidor.url()}});
    // The resource row belongs to the misnamed API, so the approval finds a resource and goes on
    // to post; the failure comes later, when the client looks up the exact name.
    session->execute(
        "INSERT INTO zempo_mat.integracao_recurso (id_integracao_recurso, id_integracao_api, "
        "nome_recurso, stored_procedure) VALUES (10, 1, 'OrdemCompraAnimais', :servico)",
        {{"servico", kServico}});
    auto f = listaEm(1);
    aprova(*f);

    ASSERT_FALSE(messages.shown().empty());
    const ui::Message& erro = messages.last();
    EXPECT_EQ(erro.type, ui::MessageType::Error);
    // The expected text goes through the same JSON writer as the message, so key order and spacing
    // agree. The 404 is produced by the client itself: the server receives no request.
    EXPECT_EQ(
        ui::normalizeLineBreaks(erro.text),
        QString::fromStdString(
            "Erro ao comunicar com o WebHooks \n" +
            net::toJsonText(net::Json{
                {"errorCode", "404"}, {"status", "Erro"}, {"message", "URL API não informado."}})));
    EXPECT_EQ(servidor.requestCount(), 0u);
    EXPECT_EQ(situacaoNoBanco(1), "FE");
    EXPECT_TRUE(historico(1).empty());
    EXPECT_TRUE(valorColuna(1, "data_aprovacao").empty());
    EXPECT_EQ(linhasDeLog(), 0);  // no API row of that name: nothing to log against
    EXPECT_FALSE(session->inTransaction());
    EXPECT_EQ(naLista(*f, "Situação"), "FE");
}

TEST_F(AprovacaoTest, UndoingAnApprovalPostsDeleteAndClosesTheOrderToday) {
    configuraIntegracao();
    auto f = listaEm(2);
    // The undo uses the same helper and button as the approval; the state of order 2 decides which
    // question is asked.
    aprova(*f, "Deseja desfazer aprovação?");

    EXPECT_EQ(situacaoNoBanco(2), "FE");
    // The history records the undo as 'CA' although the order itself returns to 'FE'.
    EXPECT_EQ(historico(2), std::vector<std::string>{"CA"});
    ASSERT_EQ(servidor.requestCount(), 1u);
    EXPECT_EQ(servidor.lastRequest().method, "POST");
    EXPECT_EQ(documentoRecebido()["operacao"], "delete");
    EXPECT_EQ(naLista(*f, "Situação"), "FE");
    EXPECT_EQ(f->MainTable->fieldByName("Descrição Situação").asString(), "Fechada");
    // The stored value includes the time of day in its fraction; floor keeps the day so it can be
    // compared with hoje.
    EXPECT_EQ(std::floor(f->MainTable->fieldByName("DATA_FECHAMENTO").asFloat()), hoje);
    EXPECT_EQ(f->MainTable->fieldByName("USUARIO_FECHAMENTO").asString(), "USUARIO1");
}

TEST_F(AprovacaoTest, NothingRunsWithoutTheLoginTheRightOrTheConfirmation) {
    configuraIntegracao();
    // Each case breaks one condition and leaves the others met, so the last message tells which
    // check stopped the approval.
    struct Caso {
        const char* nome;
        const char* senha;
        bool tiraDireito;
        bool confirma;
        const char* mensagem;  // the last message shown; empty: none
    } casos[] = {
        {"wrong password", "errada", false, true, "Usuário e Senha não conferem!"},
        {"right taken away after the list was read", "senha1", true, true,
         "Usuário sem permissão para esta operação!"},
        {"confirmation declined", "senha1", false, false, "Deseja aprovar a ordem selecionada?"},
    };
    // The cases share one database and server, so a row or post left by one case would also fail
    // the checks of those after it.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto f = listaEm(1);
        // The right is removed after the list has been opened, so the approval must check it again
        // at the press rather than trust what the list read.
        if (c.tiraDireito) executa("DELETE FROM zempo_pec.permissao_aprovacao");
        // Drops messages from the previous case and from opening the list, so the last one belongs
        // to this press.
        messages.clear();
        autentica(c.senha);
        if (!c.confirma)
            messages.answerWhen("Deseja aprovar a ordem selecionada?", MessageButton::No);
        clica(*f, "SpeedButton4");
        ASSERT_FALSE(messages.shown().empty());
        // When the confirmation is declined, the question itself is the last message, since
        // nothing more is shown after it.
        EXPECT_EQ(messages.last().text, QString::fromUtf8(c.mensagem));
        EXPECT_EQ(situacaoNoBanco(1), "FE");
        EXPECT_TRUE(historico(1).empty());
        EXPECT_EQ(servidor.requestCount(), 0u);
        EXPECT_FALSE(session->inTransaction());
        // Gives the right back so that the next case fails for its own reason.
        if (c.tiraDireito) permiteAprovar();
    }
}

TEST_F(AprovacaoTest, AnOpenTransactionOfSomeoneElseIsNeitherJoinedNorEnded) {
    configuraIntegracao();
    auto f = listaEm(1);
    // The transaction is opened on the session the list uses, with an uncommitted change to order
    // 2. Joining it would let the approval commit or roll back work that is not its own.
    session->startTransaction();
    executa(
        "UPDATE zempo_pec.ordem_compra_gado SET observacao = 'pendente' "
        "WHERE id_ordem_compra_gado = 2");
    aprova(*f);
    EXPECT_EQ(messages.last().type, ui::MessageType::Error);
    EXPECT_TRUE(messages.last().text.contains(QString::fromUtf8("alterações pendentes")))
        << messages.last().text.toStdString();
    EXPECT_TRUE(session->inTransaction());
    EXPECT_EQ(situacaoNoBanco(1), "FE");
    EXPECT_EQ(servidor.requestCount(), 0u);
    // The pending text is still readable inside the open transaction, so the refused approval did
    // not roll it back.
    EXPECT_EQ(valorColuna(2, "observacao"), "pendente");
    // This rollback proves the other half: had the approval committed the transaction, 'pendente'
    // would survive it.
    session->rollback();
    EXPECT_EQ(valorColuna(2, "observacao"), "");
}

}  // namespace
}  // namespace zempo::lista_oc_test
