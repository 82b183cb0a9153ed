/*
 * Sets up orders for their state changes and drives those changes through the list's buttons. Some
 * helpers write rows straight into the test database, others queue answers in modal and messages
 * and click, and the rest read the outcome back from the list's current record or from the tables,
 * so a test can compare the two. An order must be stored before its payment forms are added, and
 * answers must be queued before the click that raises the dialog.
 */
#include "tests/purchasing/transicao_fixture.h"

#include <cstdlib>

#include "platform/ui/widgets.h"
#include "purchasing/Login.h"
#include "purchasing/rules/OrdemCompraRegistro.h"

namespace zempo::lista_oc_test {

TransicaoOrdemCompraTest::TransicaoOrdemCompraTest() {
    servidor.setReply(test::ScriptedReply(200, kRespostaOk));
    // The integration client opens its own connection from the module's parameters, as the
    // host's handover leaves them.
    setenv("ZEMPO_ROLE_PASSWORD", "papel:secreto", 1);
    // SERVER NAME is the file of this fixture's own database, so a connection opened from these
    // parameters reaches the same rows as session.
    dataModule->Database1.setParams({"SERVER NAME=" + database.file(), "USER NAME=USUARIO1",
                                     "PASSWORD=senha1", "DEFAULT COMPANY=1"});
}

TransicaoOrdemCompraTest::~TransicaoOrdemCompraTest() {
    // The variable belongs to the whole process, so it is removed here to keep it from reaching
    // tests that run later.
    unsetenv("ZEMPO_ROLE_PASSWORD");
}

// The due date is copied from the order's data_abate by the SELECT. If the order is not stored
// yet, the SELECT gives no row and nothing is inserted, without an error.
void TransicaoOrdemCompraTest::formaPagamento(int id, int ordem, double porcentagem) {
    session->execute(
        "INSERT INTO zempo_pec.forma_pagamento_ordem_compra (id_forma_pagamen_ordem_compra, "
        "id_ordem_compra_gado, codigo_forma_pagamento, forma_pagamento, porcentagem, data, "
        "sequencial_especie_titulo) SELECT :id, :ordem, 1, 'AV', :p, data_abate, 3 "
        "FROM zempo_pec.ordem_compra_gado WHERE id_ordem_compra_gado = :ordem",
        {{"id", id}, {"ordem", ordem}, {"p", porcentagem}});
}

void TransicaoOrdemCompraTest::permiteAprovar() {
    session->execute(
        "INSERT INTO zempo_pec.permissao_aprovacao (usuario, codigo_empresa) VALUES ('USUARIO1', "
        "1)");
}

void TransicaoOrdemCompraTest::configuraIntegracao() {
    session->execute(
        "INSERT INTO zempo_mat.integracao_api (id_integracao_api, nome, url, usuario, senha) "
        "VALUES (1, 'KorvantaWebhooks', :url, 'integrador', 's3cr3t0')",
        {{"url", servidor.url()}});
    session->execute(
        "INSERT INTO zempo_mat.integracao_recurso (id_integracao_recurso, id_integracao_api, "
        "nome_recurso, stored_procedure) VALUES (10, 1, 'OrdemCompraAnimais', :sp)",
        {{"sp", kServico}});
}

void TransicaoOrdemCompraTest::autentica(const std::string& senha) {
    // The password is captured by value because the callback runs later, inside the click that
    // opens the login.
    modal.next([senha](ui::Form& f) {
        auto* login = dynamic_cast<TCF_Login*>(&f);
        ASSERT_NE(login, nullptr) << f.objectName().toStdString();
        ASSERT_TRUE(test::typeInto(login->Edit2, QString::fromStdString(senha)));
        test::pressKey(Qt::Key_Return, Qt::NoModifier, "\r");
        // A form still visible after Return did not accept the password. It is cancelled so that
        // the modal ends and control returns to the test.
        if (f.isVisible()) {
            EXPECT_TRUE(test::clickButton(&f, "B_Cancel"));
        }
    });
}

ui::FormPtr<TF_OrdemCompra> TransicaoOrdemCompraTest::listaEm(int ordem) {
    auto f = abreLista();
    seleciona(*f, ordem);
    return f;
}

void TransicaoOrdemCompraTest::clica(TF_OrdemCompra& f, const char* botao) {
    EXPECT_TRUE(test::clickButton(&f, botao)) << botao << " is not enabled";
    test::settle();
}

void TransicaoOrdemCompraTest::confirmaEClica(TF_OrdemCompra& f, const char* pergunta,
                                              const char* botao) {
    // The question comes up while the click is being handled, so its answer has to be queued
    // first.
    messages.answerWhen(QString::fromUtf8(pergunta), ui::MessageButton::Yes);
    clica(f, botao);
}

void TransicaoOrdemCompraTest::fecha(TF_OrdemCompra& f) {
    confirmaEClica(f, "Deseja fechar a ordem selecionada?", "SpeedButton1");
}

void TransicaoOrdemCompraTest::aprova(TF_OrdemCompra& f, const char* pergunta) {
    // The login is answered through modal and the question through messages, two separate queues,
    // so it does not matter which of them the screen raises first.
    autentica();
    confirmaEClica(f, pergunta, "SpeedButton4");
}

std::string TransicaoOrdemCompraTest::situacaoNoBanco(int ordem) {
    return valorColuna(ordem, "situacao");
}

void TransicaoOrdemCompraTest::item(int id, int ordem, const char* situacao, double valorArroba,
                                    const db::Value& raca) {
    // A null situacao pointer and the default raca are both stored as NULL.
    session->execute(
        "INSERT INTO zempo_pec.item_ordem_compra_gado (id_item_ordem_compra_gado, "
        "id_ordem_compra_gado, id_especie_gado, quantidade, peso_medio, valor_arroba, situacao, "
        "id_raca) VALUES (:id, :ordem, 1, 10, 17.5, :valor, :s, :raca)",
        {{"id", id},
         {"ordem", ordem},
         {"valor", valorArroba},
         {"s", situacao ? db::Value(situacao) : db::Value()},
         {"raca", raca}});
}

std::string TransicaoOrdemCompraTest::naLista(TF_OrdemCompra& f, const char* campo) {
    return TextoDoCampo(f.MainTable, campo);
}

// The column name is joined into the SQL because a name cannot be a bound parameter, so pass only
// literal column names. NULL and empty text both come back as "".
std::string TransicaoOrdemCompraTest::valorColuna(int ordem, const std::string& coluna) {
    const db::Value v = valor(
        "SELECT " + coluna + " FROM zempo_pec.ordem_compra_gado WHERE id_ordem_compra_gado = :id",
        {{"id", ordem}});
    return v.isNull() ? std::string() : v.asString();
}

std::vector<std::string> TransicaoOrdemCompraTest::historico(int ordem) {
    // Sorting by the history id gives a fixed order to compare with; an order with no history
    // gives an empty vector.
    auto st = session->prepare(
        "SELECT tipo FROM zempo_pec.historico_aprovacao_compra WHERE id_ordem_compra_gado = :id "
        "ORDER BY id_historico_aprovacao_compra");
    st->bind("id", ordem);
    std::vector<std::string> tipos;
    for (st->execute(); st->hasRow(); st->next()) tipos.push_back(st->value(0).asString());
    return tipos;
}

int64_t TransicaoOrdemCompraTest::linhasDeLog() {
    return conta("SELECT COUNT(*) FROM zempo_mat.integracao_log");
}

}  // namespace zempo::lista_oc_test
