#pragma once
// The state transitions' tests: the detail's database and services, with payment forms, the
// approval right of USUARIO1 in company 1, a loopback integration API taking the orders'
// documents, and the user's answers to the re-authentication, the justification dialogs and
// the confirmations.
#include <string>
#include <vector>

#include "tests/purchasing/support/detalhe_fixture.h"
#include "tests/support/httpserver.h"

namespace zempo::lista_oc_test {

class TransicaoOrdemCompraTest : public DetalheOrdemCompraTest {
protected:
    TransicaoOrdemCompraTest();
    ~TransicaoOrdemCompraTest() override;

    // A payment form of an order (percentage of its value, due at the slaughter).
    void formaPagamento(int id, int ordem, double porcentagem);
    // An item of 10 head of species 1, 17.5 arrobas each.
    void item(int id, int ordem, const char* situacao, double valorArroba = 300,
              const db::Value& raca = {});
    // A column of the list's current order as text ("" for null).
    static std::string naLista(TF_OrdemCompra& f, const char* campo);
    // USUARIO1 may approve the orders of company 1.
    void permiteAprovar();
    // The integration API "KorvantaWebhooks" at the loopback server, with the resource
    // "OrdemCompraAnimais" on the service path "webhooks/ordem-compra".
    void configuraIntegracao();
    // The next modal form is the re-authentication, answered with that password.
    void autentica(const std::string& senha = "senha1");
    // The list open on line 1 with the order selected.
    ui::FormPtr<TF_OrdemCompra> listaEm(int ordem);
    // Clicks a state button of the list.
    void clica(TF_OrdemCompra& f, const char* botao);
    // Clicks the button with Yes scripted for its question.
    void confirmaEClica(TF_OrdemCompra& f, const char* pergunta, const char* botao);
    // "&Fechar" answering Yes to the close; "A&provar" with the login and Yes to pergunta.
    void fecha(TF_OrdemCompra& f);
    void aprova(TF_OrdemCompra& f, const char* pergunta = "Deseja aprovar a ordem selecionada?");

    std::string situacaoNoBanco(int ordem);
    // A column of the stored order as text ("" for null).
    std::string valorColuna(int ordem, const std::string& coluna);
    // The approval history kinds of an order, in order.
    std::vector<std::string> historico(int ordem);
    int64_t linhasDeLog();

    test::HttpServer servidor;
    static constexpr const char* kServico = "webhooks/ordem-compra";
    static constexpr const char* kRespostaOk = R"({"status":"OK","message":"recebido"})";
};

}  // namespace zempo::lista_oc_test
