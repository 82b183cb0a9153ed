// The monitoring request of a purchase (obterMonitoramento) against the loopback service: new
// requests, follow-ups, the monitoring element's members, the boxes and the log; and the
// failures of a bad exchange, which come back in the record.
#include <gtest/gtest.h>

#include <string>

#include "integration/NicePlanetAPI.h"
#include "platform/db/datetime.h"
#include "tests/purchasing/monitoring/monitoramento_fixture.h"

namespace zempo::monitoramento_test {

namespace {

// Adds order 500, which the requests below name, and two shortcuts that differ in the request id:
// novo passes an empty one and so opens a request, consulta passes an existing one and so follows
// it up.
class PedidoTest : public MonitoramentoTest {
protected:
    // Uses the defaults: situation "PE" and no receiving property, so 301 is the order's only
    // property.
    PedidoTest() { insereOrdem(500); }
    Database& banco() { return dataModule->Database1; }
    // Each call builds its own API object, so the login happens again and appears in the log
    // before the request. The priority "1" and the note "urgente" reappear in the body that
    // NewRequestAccepted checks.
    TMonitoramento novo(bool mensagem = true, const std::string& car = "SP-301",
                        const std::string& propriedade = "301") {
        tNicePlanetAPI api(banco());
        return api.obterMonitoramento(car, "UN01", "500", "", mensagem, "1", "urgente",
                                      propriedade);
    }
    // The id alone identifies the request here; priority, note and property carry the fillers "0",
    // a blank and "0".
    TMonitoramento consulta(const std::string& id = "88", bool mensagem = true) {
        tNicePlanetAPI api(banco());
        return api.obterMonitoramento("SP-301", "UN01", "500", id, mensagem, "0", " ", "0");
    }
};

// The types matter: insert_id is a number and status_solicitacao a text. NewRequestFailures shows
// that an insert_id sent as text is refused.
const char* const kAceita =
    "{\"error\":false,\"message\":\"ok\",\"status_solicitacao\":\"1\",\"insert_id\":88,"
    "\"data_solicitacao\":\"2026-12-01T10:20:30\",\"data_conclusao\":\"\",\"status\":\"recebida\"}";

// Unlike the reply to a new request, this one is an array holding one object, and its date has a
// blank where the other has a T.
const char* const kConsultaRespondida =
    "[{\"status\":\"concluida\",\"status_solicitacao\":\"2\",\"parecer\":\"sem pendências\","
    "\"data_conclusao\":\"2026-12-03 08:00:00\"}]";

// Follows one accepted request through the returned record, the body sent, the message box and the
// log.
TEST_F(PedidoTest, NewRequestAccepted) {
    respondeJson("/smgeo/solicitacao", kAceita);
    const TMonitoramento m = novo();
    // The numeric insert_id 88 comes back as text.
    EXPECT_EQ(m.idSolicitacao, "88");
    EXPECT_EQ(m.status_solicitacao, "1");
    EXPECT_EQ(m.status_solicitacao_descricao, "Em Análise");
    EXPECT_EQ(m.status_servico, "recebida");
    // A new request asks for no monitoring, so both verdict fields stay empty, unlike after a
    // failure, where the status is "0".
    EXPECT_EQ(m.status_monitoramento, "");
    EXPECT_EQ(m.status_monitoramento_descricao, "");
    EXPECT_EQ(m.data_solicitacao, db::toDayNumber(2026, 12, 1, 10, 20, 30));
    // The reply's empty data_conclusao yields 0, the value for no date.
    EXPECT_EQ(m.data_conclusao, 0);
    // The request as sent: string members in order, with the token.
    const auto p = pedidos("/smgeo/solicitacao");
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].method, "POST");
    EXPECT_EQ(p[0].header("X-Token"), kToken);
    // The service receives its own ids, PEC-9 and FAZ-301, in place of the ERP's 101 and 301.
    EXPECT_EQ(p[0].body,
              "{\"pecuarista\":\"PEC-9\",\"propriedade\":\"FAZ-301\",\"unidade_origem\":\"UN01\","
              "\"prioridade\":\"1\",\"observacoes\":\"urgente\"}");
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().type, ui::MessageType::Information);
    EXPECT_EQ(messages.last().text, QString::fromUtf8("Operação realizada com sucesso!"));
    const auto l = logs();
    ASSERT_EQ(l.size(), 2u);  // the login and the request
    // Success files the entry under the id the service gave; a failure, having none, is filed
    // under "OC 500".
    EXPECT_EQ(l[1].chave, "idSolicitacao: 88");
    EXPECT_EQ(l[1].identificador, "Ordem Compra Gado - 500");
    EXPECT_EQ(l[1].situacao, "Executada");
    EXPECT_EQ(l[1].envio, p[0].body);
    EXPECT_EQ(l[1].retorno, kAceita);
}

// Each way a new request can fail must give the same outcome: the failure text in status_servico
// and smessage, fixed status codes, one warning box and one failed log entry. The cases differ in
// whether the request leaves the program at all.
TEST_F(PedidoTest, NewRequestFailures) {
    struct Caso {
        const char* nome;
        std::vector<std::string> sql;
        std::string resposta;  // of "solicitacao"
        std::string falha;
        bool enviada;  // the request reached the service
    };
    // An empty resposta stands for an HTTP 500 reply. The two cases with SQL remove an integration
    // id beforehand, so they fail before sending although an accepting reply is scripted.
    const Caso casos[] = {
        {"refused by the service",
         {},
         "{\"error\":true,\"message\":\"Propriedade embargada\"}",
         "Propriedade embargada",
         true},
        {"no integration code on either property",
         {"UPDATE zempo_pec.propriedade_rural SET codigo_fazenda_integracao = NULL"},
         kAceita,
         "Propriedade Rural não encontrado para este domínio!",
         false},
        {"no rancher at the service",
         {"UPDATE zempo_pec.pecuarista SET id_integracao = NULL"},
         kAceita,
         "Vínculo não localizado para a propriedade CAR SP-301",
         false},
        {"reply that is no object", {}, "[1]", "Resposta inválida do serviço SMGEO.", true},
        {"insert_id as text",
         {},
         "{\"insert_id\":\"88\",\"status_solicitacao\":\"1\"}",
         "Resposta inválida do serviço SMGEO: \"insert_id\" de tipo inesperado.",
         true},
        {"server error",
         {},
         "",
         "Sem resposta do serviço SMGEO: HTTP 500 Internal Server Error.",
         true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Log, requests and boxes are emptied on each pass, so the counts below belong to one case
        // alone.
        executa("DELETE FROM zempo_mat.integracao_log");
        servidor.clearRequests();
        messages.clear();
        for (const std::string& sql : c.sql) executa(sql);
        if (c.resposta.empty())
            respondeJson("/smgeo/solicitacao", "{}", 500);
        else
            respondeJson("/smgeo/solicitacao", c.resposta);
        const TMonitoramento m = novo();
        EXPECT_EQ(m.idSolicitacao, "");
        EXPECT_EQ(m.status_servico, c.falha);
        EXPECT_EQ(m.smessage, c.falha);
        // Failure is marked by "3" for the request and "0" for the monitoring. The description
        // stays empty, so the "3" is not translated as a service status would be.
        EXPECT_EQ(m.status_solicitacao, "3");
        EXPECT_EQ(m.status_monitoramento, "0");
        EXPECT_EQ(m.status_solicitacao_descricao, "");
        EXPECT_EQ(pedidos("/smgeo/solicitacao").size(), c.enviada ? 1u : 0u);
        ASSERT_EQ(messages.count(), 1);
        EXPECT_EQ(messages.last().type, ui::MessageType::Warning);
        EXPECT_EQ(messages.last().text, QString::fromStdString(c.falha));
        const auto l = logs();
        // The login is logged first even when the request is never sent, so the failure is at
        // index 1. ASSERT ends the test on a wrong size, before l[1] could read past the end.
        ASSERT_EQ(l.size(), 2u);
        EXPECT_EQ(l[1].chave, "OC 500");
        EXPECT_EQ(l[1].situacao, "Falha");
        EXPECT_EQ(l[1].mensagem, c.falha);
        // Whatever the service answered is logged unchanged, even when it could not be used. The
        // HTTP 500 case is left out because its resposta does not hold the body sent.
        if (c.enviada && !c.resposta.empty()) {
            EXPECT_EQ(l[1].retorno, c.resposta);
        }
        // Puts back what a case's SQL removed, or later cases would fail for the wrong reason. The
        // expression rebuilds the seeded codes: id 301 gives FAZ-301 and 302 gives FAZ-302.
        executa(
            "UPDATE zempo_pec.propriedade_rural SET codigo_fazenda_integracao = 'FAZ-' || "
            "id_propriedade_rural");
        executa("UPDATE zempo_pec.pecuarista SET id_integracao = 'PEC-9'");
    }
}

// Dates are read leniently: a T or a blank may separate the time, outer blanks are ignored and a
// date alone is enough. An impossible, unreadable or empty date gives 0 and does not fail the
// request, which still returns id 5.
TEST_F(PedidoTest, RequestDates) {
    struct Caso {
        const char* data;
        double esperado;
    };
    const Caso casos[] = {
        {"2026-12-01T10:20:30", db::toDayNumber(2026, 12, 1, 10, 20, 30)},
        {"2026-12-01 10:20:30", db::toDayNumber(2026, 12, 1, 10, 20, 30)},
        {" 2026-12-01 ", db::toDayNumber(2026, 12, 1)},
        {"2026-13-45 99:99:99", 0},
        {"amanhã", 0},
        {"", 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.data);
        respondeJson("/smgeo/solicitacao",
                     std::string("{\"status_solicitacao\":\"0\",\"insert_id\":5,"
                                 "\"data_solicitacao\":\"") +
                         c.data + "\"}");
        const TMonitoramento m = novo(false);
        EXPECT_EQ(m.idSolicitacao, "5");
        EXPECT_EQ(m.status_solicitacao_descricao, "Em Aberto");
        EXPECT_EQ(m.data_solicitacao, c.esperado);
    }
}

// A follow-up takes two GETs, one for the state of the request and one for its monitoring, and
// merges both replies into one record. The monitoring reply mixes JSON types on purpose, to show
// how each is turned into text.
TEST_F(PedidoTest, FollowUpAnswered) {
    respondeJson("/smgeo/solicitacao_consulta/", kConsultaRespondida);
    respondeJson(
        "/smgeo/monitoramento/",
        "[{\"situacao\":2,\"id\":\"MON-1\",\"biomas\":\"Cerrado\",\"latitude\":-20.5,"
        "\"longitude\":\"-48.6\",\"coordenadas_alteradas\":false,\"tipo_monitoramento\":\"A\","
        "\"data_monitoramento\":\"2026-12-02 09:30:00\",\"analista\":null,\"status\":\"ok\","
        "\"latitudeDecimal\":-20.5123,\"id_smba\":12,\"nao_teve_comercializacao\":true,"
        "\"data_cadastro_partida\":\"02/12/2026 07:00:00\",\"blockChainHash\":\"0xabc\","
        "\"PDF\":\"https:\\\\/\\\\/nice.example\\\\/r\\\\/1.pdf\",\"parecer\":\"Alerta de "
        "desmatamento\"}]");
    const TMonitoramento m = consulta();
    EXPECT_EQ(m.idSolicitacao, "88");
    EXPECT_EQ(m.status_solicitacao, "2");
    EXPECT_EQ(m.status_solicitacao_descricao, "Respondida");
    // Both replies have a "status"; this field keeps the consultation's "concluida", not the
    // monitoring element's "ok".
    EXPECT_EQ(m.status_servico, "concluida");
    EXPECT_EQ(m.data_conclusao, db::toDayNumber(2026, 12, 3, 8, 0, 0));
    EXPECT_EQ(m.status_monitoramento, "2");
    EXPECT_EQ(m.status_monitoramento_descricao, "Alerta");
    EXPECT_EQ(m.monitoramento, "MON-1");
    EXPECT_EQ(m.bioma, "Cerrado");
    // A JSON number is written with a decimal comma, so -20.5 becomes "-20,5", while the
    // longitude, sent as text, keeps its point.
    EXPECT_EQ(m.latitude, "-20,5");
    EXPECT_EQ(m.longitude, "-48.6");
    EXPECT_EQ(m.coordenadas_alteradas, "False");
    EXPECT_EQ(m.data_monitoramento, db::toDayNumber(2026, 12, 2, 9, 30, 0));
    // A null member and an absent one both end up empty: analista is null in the reply, anotacoes
    // and longitudeDecimal are not in it.
    EXPECT_EQ(m.analista, "");
    EXPECT_EQ(m.anotacoes, "");
    EXPECT_EQ(m.latitudeDecimal, "-20,5123");
    EXPECT_EQ(m.longitudeDecimal, "");
    EXPECT_EQ(m.id_smba, "12");
    EXPECT_EQ(m.nao_teve_comercializacao, "True");
    // This member comes as day/month/year, so 02/12/2026 is 2 December, unlike the year-first
    // dates elsewhere in the replies.
    EXPECT_EQ(m.data_cadastro_partida, db::toDayNumber(2026, 12, 2, 7, 0, 0));
    EXPECT_EQ(m.blockChainHash, "0xabc");
    // Once the JSON is decoded, the text still has a backslash before each slash; the record must
    // hold the address without them.
    EXPECT_EQ(m.pdf, "https://nice.example/r/1.pdf");
    // Both replies bring a parecer; the monitoring's replaces the consultation's "sem pendências".
    EXPECT_EQ(m.parecer, "Alerta de desmatamento");
    // Both GETs carry the token and no body, to the request's own path.
    for (const char* path : {"/smgeo/solicitacao_consulta/", "/smgeo/monitoramento/"}) {
        const auto p = pedidos(path);
        ASSERT_EQ(p.size(), 1u) << path;
        EXPECT_EQ(p[0].method, "GET");
        EXPECT_EQ(p[0].path, std::string(path) + "88");
        EXPECT_EQ(p[0].body, "");
        EXPECT_EQ(p[0].header("X-Token"), kToken);
    }
    const auto l = logs();
    ASSERT_EQ(l.size(), 3u);  // login, consultation, the whole call
    EXPECT_EQ(l[1].chave, "idSolicitacao: 88");
    EXPECT_EQ(l[1].retorno, kConsultaRespondida);
    // Resource ids follow kRecursos: solicitacao_consulta is at index 18, hence 28, and
    // monitoramento at index 19, hence 29.
    EXPECT_EQ(l[1].recurso, 28);
    EXPECT_EQ(l[2].chave, "idSolicitacao: 88");
    EXPECT_EQ(l[2].envio, "idSolicitacao: 88");
    EXPECT_EQ(l[2].recurso, 29);
    EXPECT_EQ(l[2].situacao, "Executada");
}

// The verdict code may come as number or text with the same result. An unknown code such as 7 is
// kept with an empty description, and null leaves code and description empty.
TEST_F(PedidoTest, MonitoringVerdicts) {
    respondeJson("/smgeo/solicitacao_consulta/", kConsultaRespondida);
    struct Caso {
        const char* elemento;
        const char* situacao;
        const char* descricao;
        const char* anotacoes;
    };
    const Caso casos[] = {
        {"{\"situacao\":2,\"anotacoes\":null}", "2", "Alerta", ""},
        {"{\"situacao\":\"2\",\"anotacoes\":\"área embargada\"}", "2", "Alerta", "área embargada"},
        {"{\"situacao\":\"1\"}", "1", "Liberado", ""},
        {"{\"situacao\":3}", "3", "Bloqueado", ""},
        {"{\"situacao\":\"7\"}", "7", "", ""},
        {"{\"situacao\":null}", "", "", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.elemento);
        respondeJson("/smgeo/monitoramento/", std::string("[") + c.elemento + "]");
        const TMonitoramento m = consulta("88", false);
        EXPECT_EQ(m.status_monitoramento, c.situacao);
        EXPECT_EQ(m.status_monitoramento_descricao, c.descricao);
        EXPECT_EQ(m.anotacoes, c.anotacoes);
        EXPECT_EQ(m.smessage, "");
    }
    // Checked once after the loop: messages are not cleared between cases, so this covers every
    // call made with mensagem false.
    EXPECT_EQ(messages.count(), 0);
}

// The service knows the request but returns an empty monitoring list. The consultation's parecer
// explains the failure only when the status is "3" and the text is not empty; otherwise the
// general message is used. A parecer of the wrong type, the number 7, does not raise a type error
// here.
TEST_F(PedidoTest, FollowUpWithoutMonitoring) {
    struct Caso {
        const char* consulta;
        const char* falha;
        const char* situacao;
    };
    const Caso casos[] = {
        {"[{\"status\":\"x\",\"status_solicitacao\":\"3\",\"parecer\":\"CAR cancelado\"}]",
         "CAR cancelado", "3"},
        {"[{\"status\":\"x\",\"status_solicitacao\":\"3\",\"parecer\":\"\"}]",
         "Monitoramento não localizado!", "3"},
        {"[{\"status\":\"x\",\"status_solicitacao\":\"1\",\"parecer\":\"em análise\"}]",
         "Monitoramento não localizado!", "1"},
        {"[{\"status\":\"x\",\"status_solicitacao\":\"1\",\"parecer\":7}]",
         "Monitoramento não localizado!", "1"},
    };
    respondeJson("/smgeo/monitoramento/", "[]");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.consulta);
        messages.clear();
        respondeJson("/smgeo/solicitacao_consulta/", c.consulta);
        const TMonitoramento m = consulta();
        // Unlike a failed new request, the record keeps the request id and the status given by the
        // service, so "1" stays "1".
        EXPECT_EQ(m.idSolicitacao, "88");
        EXPECT_EQ(m.smessage, c.falha);
        EXPECT_EQ(m.status_monitoramento, "0");
        EXPECT_EQ(m.status_solicitacao, c.situacao);
        ASSERT_EQ(messages.count(), 1);
        EXPECT_EQ(messages.last().type, ui::MessageType::Warning);
    }
}

// Breaks the exchange at the login, so the request itself is never reached. Each case prepares its
// fault in the API row, in the API object or in the scripted reply, and the failure text must
// start with the login's prefix.
TEST_F(PedidoTest, BadExchanges) {
    struct Caso {
        const char* nome;
        std::function<void(tNicePlanetAPI&)> prepara;
        // Only the beginning is compared, since the rest of a connection failure's text depends on
        // the transport.
        std::string inicioFalha;
    };
    test::ClosedPort fechada;
    const Caso casos[] = {
        {"refused connection",
         [&](tNicePlanetAPI&) {
             executa("UPDATE zempo_mat.integracao_api SET url = :u", {{"u", fechada.url() + "/"}});
         },
         "Autenticação SMGEO - Sem resposta do serviço SMGEO: "},
        {"untrusted certificate", [&](tNicePlanetAPI& api) { api.ArquivoCertificados.clear(); },
         "Autenticação SMGEO - Sem resposta do serviço SMGEO: "},
        {"read time-out",
         [&](tNicePlanetAPI& api) {
             // The reply is held back for 5000 ms against a read limit of 200 ms, so the limit
             // expires first.
             api.TempoLimiteLeitura = std::chrono::milliseconds(200);
             responde("/smgeo/autenticacao", test::ScriptedReply(200, "{}", "application/json", {},
                                                                 std::chrono::milliseconds(5000)));
         },
         "Autenticação SMGEO - Sem resposta do serviço SMGEO: "},
        {"unreadable login reply",
         [&](tNicePlanetAPI&) { respondeJson("/smgeo/autenticacao", "<html>erro</html>"); },
         "Autenticação SMGEO - Resposta inválida do serviço SMGEO."},
        {"token of another type",
         [&](tNicePlanetAPI&) { respondeJson("/smgeo/autenticacao", "{\"X-Token\":12}"); },
         "Autenticação SMGEO - Resposta inválida do serviço SMGEO: \"X-Token\" de tipo "
         "inesperado."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        executa("DELETE FROM zempo_mat.integracao_log");
        messages.clear();
        // A new object on each pass drops the cleared certificate file and the short time-out of
        // earlier cases. It is built before prepara runs, so the changed address must be read
        // after construction.
        tNicePlanetAPI api(banco());
        c.prepara(api);
        const TMonitoramento m =
            api.obterMonitoramento("SP-301", "UN01", "500", "", true, "0", "obs", "301");
        EXPECT_EQ(m.smessage.rfind(c.inicioFalha, 0), 0u) << m.smessage;
        EXPECT_EQ(m.status_servico, m.smessage);
        EXPECT_EQ(m.status_solicitacao, "3");
        EXPECT_EQ(m.status_monitoramento, "0");
        EXPECT_EQ(m.idSolicitacao, "");
        ASSERT_EQ(messages.count(), 1);
        EXPECT_EQ(messages.last().type, ui::MessageType::Warning);
        // The failure is logged under the login resource, with no secret in it.
        const auto l = logs();
        // One entry only, because the failed login stops the call before the request's own entry.
        ASSERT_EQ(l.size(), 1u);
        EXPECT_EQ(l[0].situacao, "Falha");
        EXPECT_EQ(l[0].chave, "OC 500");
        EXPECT_EQ(l[0].mensagem, m.smessage);
        EXPECT_EQ(l[0].mensagem.find(kSenha), std::string::npos);
        // Restores the address and the login reply for the next case; the settings changed on the
        // object vanish with it.
        executa("UPDATE zempo_mat.integracao_api SET url = :u", {{"u", servidor.url() + "/"}});
        respondeJson("/smgeo/autenticacao", std::string("{\"X-Token\":\"") + kToken + "\"}");
    }
}

// An empty CAR is refused before the login, so the server sees no request at all. The second half
// shows that mensagem false also suppresses the box of a successful request.
TEST_F(PedidoTest, EmptyCarAndNoBox) {
    messages.clear();
    const TMonitoramento m = novo(false, "");
    EXPECT_EQ(m.smessage, "Monitoramento Propriedade Rural - CAR não Informado");
    EXPECT_EQ(m.status_solicitacao, "3");
    EXPECT_EQ(messages.count(), 0);
    EXPECT_EQ(servidor.requests().size(), 0u);
    // No resource was looked up: nothing to log under.
    EXPECT_TRUE(logs().empty());

    respondeJson("/smgeo/solicitacao", kAceita);
    EXPECT_EQ(novo(false).idSolicitacao, "88");
    EXPECT_EQ(messages.count(), 0);
}

// An id with special characters must stay one path segment: in "../x?y" the slash becomes %2F and
// the question mark %3F, while the dots remain. Unencoded, it would address another path and start
// a query.
TEST_F(PedidoTest, RequestIdIsEncodedInThePath) {
    respondeJson("/smgeo/solicitacao_consulta/", kConsultaRespondida);
    respondeJson("/smgeo/monitoramento/", "[]");
    consulta("../x?y", false);
    const auto p = pedidos("/smgeo/");
    ASSERT_GE(p.size(), 2u);
    // Index 0 is the login, which the prefix "/smgeo/" matches too, so the consultation is at
    // index 1.
    EXPECT_EQ(p[1].target, "/smgeo/solicitacao_consulta/..%2Fx%3Fy");
}

}  // namespace

}  // namespace zempo::monitoramento_test
