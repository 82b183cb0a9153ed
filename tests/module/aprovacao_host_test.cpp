// The main road as the ERP drives it: the module loaded by the host, DBSync on the demo
// database, the export of the purchase-order screen, a closed order chosen in its planner and
// approved with the re-authentication, its document posted to a loopback integration API.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>
#include <functional>
#include <memory>

#include "platform/db/session.h"
#include "platform/ui/form.h"
#include "platform/ui/planner.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/widgets.h"
#include "tests/module/module_host.h"
#include "tests/support/httpserver.h"
#include "tests/support/testdb.h"
#include "tests/support/ui/uitest.h"

namespace zempo::test {
namespace {

// Approves one purchase order through the module's exported screen and follows the effects into
// the database and out to an HTTP server in the same process. The fixture prepares what the module
// will read: permissions, the integration's address and the session rows of the ERP. The test then
// loads the module, hands it the host's session with DBSync and opens the screen modally, while
// handlers play the user. Tear-down calls LibExit before unloading, and only then gives the
// message service back.
class AprovacaoNoHost : public ::testing::Test {
protected:
    void SetUp() override {
        isolateSettings();
        // The module is loaded into this process and so sees this variable; TearDown removes it
        // again for the tests that follow.
        setenv("ZEMPO_ROLE_PASSWORD", "papel", 1);
        // The recorder is a member of the fixture, so the service it replaces is kept and put back
        // before the recorder is destroyed.
        previousMessages = ui::setMessageService(&messages);
        host = database.connect("USUARIO1", "senha1");
        // The user needs the right to approve for company 1 as well as access to it. The second
        // row is inserted only when the data does not hold it yet.
        for (const char* sql : {
                 "INSERT INTO zempo_pec.permissao_aprovacao (usuario, codigo_empresa) VALUES "
                 "('USUARIO1', 1)",
                 "INSERT INTO zempo.permissao_empresa (usuario, codigo_empresa) SELECT "
                 "'USUARIO1', 1 FROM dual WHERE NOT EXISTS (SELECT 1 FROM "
                 "zempo.permissao_empresa WHERE usuario = 'USUARIO1' AND codigo_empresa = 1)",
             })
            host->execute(sql);
        // The address is bound as a parameter because the server's port is known only at run time.
        host->execute(
            "INSERT INTO zempo_mat.integracao_api (id_integracao_api, nome, url, usuario, senha) "
            "VALUES (91, 'KorvantaWebhooks', :url, 'integrador', 's3cr3t0')",
            {{"url", servidor.url()}});
        // Ties the document OrdemCompraAnimais to API 91. The stored_procedure column carries the
        // path that is joined to the API's url, here giving /webhooks/ordem-compra.
        host->execute(
            "INSERT INTO zempo_mat.integracao_recurso (id_integracao_recurso, id_integracao_api, "
            "nome_recurso, stored_procedure) VALUES (91, 91, 'OrdemCompraAnimais', "
            "'webhooks/ordem-compra')");
        servidor.setReply(ScriptedReply(200, R"({"status":"OK","message":"recebido"})"));
        // What the ERP hands over to the module before it calls a screen.
        int ordem = 0;
        // The rows are numbered 1 to 4 in n_value, the column that sets the order in which DBSync
        // reads them.
        for (const auto& [nome, valor] :
             {std::pair<const char*, std::string>{"*BDE*SERVER NAME", database.file()},
              {"*BDE*USER NAME", "USUARIO1"},
              {"*BDE*PASSWORD", "senha1"},
              {"*BDE*DEFAULT COMPANY", "1"}})
            host->execute(
                "INSERT INTO zempo.zempo_session (name, c_value, n_value) VALUES (:n, :v, :o)",
                {{"n", db::Value(nome)}, {"v", db::Value(valor)}, {"o", db::Value(++ordem)}});
    }
    void TearDown() override {
        // LibExit has to run while the library is still loaded, as its address is no longer valid
        // after the unload.
        if (module && module->loaded()) module->libExit();
        module.reset();
        ui::setMessageService(previousMessages);
        unsetenv("ZEMPO_ROLE_PASSWORD");
    }
    // Reads the order's state over the host's session: "FE" while closed, "AP" once approved.
    std::string situacao(int ordem) {
        return host
            ->selectValue(
                "SELECT situacao FROM zempo_pec.ordem_compra_gado "
                "WHERE id_ordem_compra_gado = :id",
                {{"id", db::Value(ordem)}})
            .asString();
    }

    // Declared first and so destroyed last, after the module and the session that use it.
    TestDatabase database{true};
    std::unique_ptr<db::Session> host;
    std::unique_ptr<ModuleLibrary> module;
    RecordedMessages messages;
    ui::MessageService* previousMessages = nullptr;
    HttpServer servidor;
};

TEST_F(AprovacaoNoHost, AClosedDemoOrderIsApprovedFromTheExportedScreen) {
    constexpr int kOrdem = 16;  // closed, slaughtered today, Barretos' slaughter line
    // Checks the starting point, so that an order in another state fails here and not later at a
    // disabled button.
    ASSERT_EQ(situacao(kOrdem), "FE");
    module = std::make_unique<ModuleLibrary>();
    ZempoStatus status{};
    ASSERT_EQ(module->dbSync(&status, host.get()), ZEMPO_OK) << status.text;

    ModalHandler modal;
    bool aprovou = false;
    // This handler is bound to the form's name, while the one for the re-authentication is queued
    // just before the click that opens it. The second form runs inside the first one's handler.
    modal.on("F_OrdemCompra", [&](ui::Form& lista) {
        auto* planner = lista.findChild<ui::Planner*>("DBPlanner2");
        ASSERT_NE(planner, nullptr);
        const ui::PlannerItem* item = nullptr;
        for (const ui::PlannerItem& it : planner->items())
            if (it.key.asInteger() == kOrdem) item = &it;
        ASSERT_NE(item, nullptr) << "order " << kOrdem << " is not in the planner";
        planner->selectItem(item);
        // Lets the events of the selection run, so that the approve button can follow the selected
        // order before it is clicked.
        settle();
        // The re-authentication, answered with the session user's password.
        modal.next([](ui::Form& login) {
            auto* senha = login.findChild<ui::Edit*>("Edit2");
            ASSERT_NE(senha, nullptr);
            ASSERT_TRUE(typeInto(senha, "senha1"));
            EXPECT_TRUE(clickButton(&login, "B_Ok"));
        });
        ASSERT_TRUE(clickButton(&lista, "SpeedButton4")) << "A&provar is not enabled";
        settle();
        // An ASSERT that fails in the handler leaves only the handler, and the screen could still
        // return ZEMPO_OK. The flag is set after the last step, so the test stops unless the whole
        // road was walked.
        aprovou = true;
    });
    ASSERT_EQ(module->ordemCompra(&status, 1), ZEMPO_OK) << status.text;
    ASSERT_TRUE(aprovou);
    // The recorder answers a message with its first button, which is how this question gets its
    // consent.
    EXPECT_TRUE(messages.texts.contains("Deseja aprovar a ordem selecionada?"))
        << messages.texts.join(" | ").toStdString();

    EXPECT_EQ(situacao(kOrdem), "AP");
    EXPECT_EQ(host->selectValue("SELECT usuario_aprovacao FROM zempo_pec.ordem_compra_gado "
                                "WHERE id_ordem_compra_gado = 16")
                  .asString(),
              "USUARIO1");
    // Exactly one history entry: an approval recorded twice fails as well.
    EXPECT_EQ(host->selectValue("SELECT COUNT(*) FROM zempo_pec.historico_aprovacao_compra "
                                "WHERE id_ordem_compra_gado = 16 AND tipo = 'AP'")
                  .asInteger(),
              1);
    // The document goes out once. The count is asserted first because lastRequest() has nothing to
    // give without a request.
    ASSERT_EQ(servidor.requestCount(), 1u);
    const RecordedRequest pedido = servidor.lastRequest();
    EXPECT_EQ(pedido.method, "POST");
    EXPECT_EQ(pedido.path, "/webhooks/ordem-compra");
    // Compared as one piece of text, so the order of the fields and the absence of blanks count
    // too; 16 is the order's number.
    EXPECT_NE(pedido.body.find(R"("documento":"OrdemCompraAnimais","operacao":"insert",)"
                               R"("id_integracao":16,)"),
              std::string::npos)
        << pedido.body;
    // Only the presence of the header is checked, not its value.
    EXPECT_FALSE(pedido.header("Authorization").empty());
}

}  // namespace
}  // namespace zempo::test
