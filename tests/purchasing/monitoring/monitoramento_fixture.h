#pragma once
// The origin-monitoring tests: a fresh ERP database with one company (1, Barretos) whose
// purchase parameters use the monitoring service (API 1 "SMGEO" on a loopback HTTPS server
// started by the test, unit code "UN01"), a rancher (entity and code 101, service id "PEC-9")
// with a main property 301 (CAR "SP-301", service id "FAZ-301") and a receiving property 302
// (CAR "SP-302", service id "FAZ-302"), an agent (201), the data module attached to a session
// of USUARIO1 and the scripted message and modal services.
//
// The fake service answers by path: each resource of the API is "/smgeo/" + its name; a
// scripted reply is chosen by the longest registered path that starts the request's path
// (so "/smgeo/monitoramento/" answers every id). The login answers with the token kToken
// unless the test scripts another reply.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "data/Datamodule_Library.h"
#include "platform/db/session.h"
#include "tests/support/httpserver.h"
#include "tests/support/testdb.h"
#include "tests/support/ui/uitest.h"

namespace zempo::monitoramento_test {

inline constexpr const char* kToken = "tok-5f1e2d3c4b5a";
inline constexpr const char* kSenha = "s3nh@-Servico";

class MonitoramentoTest : public test::UiTest {
protected:
    MonitoramentoTest();
    ~MonitoramentoTest() override;

    // The reply to requests whose path starts with path (the longest such path wins).
    void responde(const std::string& path, test::ScriptedReply reply);
    void respondeJson(const std::string& path, const std::string& body, int status = 200) {
        responde(path, test::ScriptedReply(status, body));
    }
    // The recorded requests whose path starts with path.
    std::vector<test::RecordedRequest> pedidos(const std::string& path) const;

    // An order of company 1 with main property 301 (and receiving property receb when not 0).
    void insereOrdem(int id, const std::string& situacao = "PE", int receb = 0);
    // A request row; ordem 0 leaves the order empty.
    struct Linha {
        int id;
        int ordem;
        int propriedade;
        std::string solicitacao;  // empty: Null
        db::Value situacao;
        std::string monitoramento;  // empty: Null
    };
    void insereLinha(const Linha& l);

    void executa(const std::string& sql, const db::Binds& binds = {});
    db::Value valor(const std::string& sql, const db::Binds& binds = {});
    // The integration log rows, oldest first: chave, situacao, json_envio, json_retorno,
    // mensagem_retorno, identificador.
    struct Log {
        std::string chave, situacao, envio, retorno, mensagem, identificador;
        int64_t recurso;
    };
    std::vector<Log> logs();

    test::TestDatabase database;
    std::unique_ptr<db::Session> session;
    std::unique_ptr<TDataModule_Library> dataModule;
    test::HttpServer servidor{test::HttpServer::Options{true}};

private:
    mutable std::mutex m_mutex;
    std::map<std::string, test::ScriptedReply> m_respostas;
};

}  // namespace zempo::monitoramento_test
