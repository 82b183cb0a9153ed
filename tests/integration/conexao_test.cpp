// The integration API client against a loopback server: look-ups, requests, the judgement of
// the reply and the call log written on the client's own connection.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>

#include "data/Datamodule_Library.h"
#include "data/core/database.h"
#include "integration/Webhooks.API.Conn.h"
#include "platform/db/session.h"
#include "platform/erp/erp.h"
#include "platform/erp/packages.h"
#include "platform/net/http.h"
#include "platform/net/json.h"
#include "tests/support/httpserver.h"
#include "tests/support/testdb.h"

namespace zempo {
namespace {

using namespace std::chrono_literals;
using test::HttpServer;
using test::ScriptedReply;

// Raised when a 2xx reply does not contain both words, status and message, anywhere in its text.
// The tests compare it whole, so any change to the client's wording has to be made here too.
const char* const kForaDoPadrao =
    "Atenção Json fora do padrão esperado pelo Korvanta ERP! Campos esperados: status e "
    "message, por favor verifique!";
// The resource's path as kept in integracao_recurso.stored_procedure. The client joins it to the
// API's URL, and the log finds its resource row by it.
const char* const kServico = "webhooks/ordem-compra";
// base64("integrador:s3cr3t0-forte"): what the Authorization header carries.
const char* const kCredencial = "aW50ZWdyYWRvcjpzM2NyM3QwLWZvcnRl";

// One row of integracao_log. log() fills it by position, so the members must stay in the order of
// the columns there. pendente is resolve_integracao: 1 while the row waits for a later success or
// retry, 0 once it is settled; resolvidoPor then holds the id of the row that settled it.
struct LinhaLog {
    int64_t id;
    int64_t recurso;
    std::string identificador, chave, situacao, envio, retorno, mensagem;
    int64_t pendente;
    int64_t resolvidoPor;  // 0 when null
    bool temData;
};

// The role's password is needed by the step that runs after a connection opens, and creating a
// client fails without it. The two HTTP settings are removed so that values in the environment of
// whoever runs the tests cannot change the limits. The qualified call reaches the shared helper
// instead of this function itself.
void isolateSettings() {
    test::isolateSettings();
    setenv("ZEMPO_ROLE_PASSWORD", "papel:secreto", 1);
    unsetenv("ZEMPO_HTTP_DEADLINE_MS");
    unsetenv("ZEMPO_HTTP_MAX_REPLY_BYTES");
}

// Two connections matter here: session stands for the ERP's own and is attached to compartilhada,
// while each TConexao opens another from the same parameters and writes its log there. The tests
// act and read through session, so they see what the client has really committed.
class ConexaoTest : public ::testing::Test {
protected:
    void SetUp() override {
        isolateSettings();
        session = database.connect("USUARIO1", "senha1");
        compartilhada.setParams({"SERVER NAME=" + database.file(), "USER NAME=USUARIO1",
                                 "PASSWORD=senha1", "DEFAULT COMPANY=1"});
        // The shared Database works on the very session the tests use, so a transaction started on
        // session is also the one that the client's look-ups run in.
        compartilhada.attach(session.get());
        // One trailing slash on the URL, blanks around the credentials.
        apiComUrl(1, "KorvantaWebhooks", server.url() + "/");
        // The client has to trim both values before it encodes them: the Authorization header
        // expected by the tests is built from the texts without their blanks.
        session->execute(
            "UPDATE zempo_mat.integracao_api SET usuario = ' integrador ', "
            "senha = ' s3cr3t0-forte ' WHERE id_integracao_api = 1");
        recurso(10, 1, "OrdemCompraAnimais", kServico);
        server.setReply({200, "{\"status\":\"OK\",\"message\":\"recebido\"}"});
    }
    // The role's password is taken out of the environment again, so that it does not leak into
    // tests that do not use this fixture.
    void TearDown() override {
        compartilhada.close();
        unsetenv("ZEMPO_ROLE_PASSWORD");
    }

    // The API gets no user or password here. SetUp adds them to API 1 afterwards, the only one
    // whose Authorization header is checked.
    void apiComUrl(int id, const std::string& nome, const std::string& url) {
        session->execute(
            "INSERT INTO zempo_mat.integracao_api (id_integracao_api, nome, url) "
            "VALUES (:id, :nome, :url)",
            {{"id", id}, {"nome", nome}, {"url", url}});
    }
    void recurso(int id, int api, const std::string& nome, const std::string& servico) {
        session->execute(
            "INSERT INTO zempo_mat.integracao_recurso (id_integracao_recurso, "
            "id_integracao_api, nome_recurso, stored_procedure) VALUES (:id, :api, :nome, :sp)",
            {{"id", id}, {"api", api}, {"nome", nome}, {"sp", servico}});
    }

    // Creation opens the client's own connection and reads the HTTP limits from the environment,
    // so a test must change settings or shared parameters before calling this. The short time-outs
    // make a hanging exchange fail within seconds; tests may still lower them on the returned
    // object.
    std::unique_ptr<TConexao> cliente() {
        auto c = std::make_unique<TConexao>(compartilhada);
        c->TempoLimiteConexao = 2s;
        c->TempoLimiteLeitura = 3s;
        return c;
    }

    // The head carries 4711 whatever key the post is made with. A log row with another chave
    // therefore shows that the key was taken from the call's argument and not from the document.
    static net::Json documento(const std::string& operacao = "insert") {
        net::Json doc = TConexao::RetornaHeadJson("OrdemCompraAnimais", operacao, "4711");
        doc["dados"] = {{"fornecedor", "Agropecuária São José"}, {"quantidade", 42}};
        return doc;
    }

    // A post as the approval makes it, with the reply mode and letters given.
    std::string post(TConexao& c, int32_t& status, const std::string& operacao = "I",
                     const std::string& modo = "N", const std::string& chave = "4711",
                     const std::string& metodoLog = "I") {
        // operacao selects the HTTP method and metodoLog is the letter handed on for the log. In
        // mode "N" the reply is judged: "OK" comes back or the refusal is raised. In mode "S" the
        // reply text itself is returned, a refused one too.
        return c.RequestJson("KorvantaWebhooks", operacao, kServico, chave, documento(), status,
                             metodoLog, modo);
    }

    // The failure's text of a post that must fail (an empty text, and a test failure, when it
    // does not).
    std::string falhaDoPost(TConexao& c, int32_t& status, const std::string& chave) {
        try {
            post(c, status, "I", "N", chave);
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
            return e.what();
        }
        return {};
    }

    // Reads through the ERP's session, not through the client's connection, so a row appears only
    // once the client has committed it. The ids rise with each call, so back() is the newest row
    // and a failure's row follows that of its exchange.
    std::vector<LinhaLog> log() {
        auto st = session->prepare(
            "SELECT id_integracao_log, id_integracao_recurso, identificador, chave, situacao, "
            "json_envio, json_retorno, mensagem_retorno, resolve_integracao, "
            "id_resolve_integracao, timestamp_log FROM zempo_mat.integracao_log "
            "ORDER BY id_integracao_log");
        std::vector<LinhaLog> rows;
        for (st->execute(); st->hasRow(); st->next())
            rows.push_back(
                {st->value(0).asInteger(), st->value(1).asInteger(), st->value(2).asString(),
                 st->value(3).asString(), st->value(4).asString(), st->value(5).asString(),
                 st->value(6).asString(), st->value(7).asString(), st->value(8).asInteger(),
                 st->value(9).asInteger(), !st->value(10).isNull()});
        return rows;
    }
    std::string ultimaMensagem(int recursoId = 10) {
        return session
            ->selectValue(
                "SELECT ultima_mensagem FROM zempo_mat.integracao_recurso WHERE "
                "id_integracao_recurso = :id",
                {{"id", recursoId}})
            .asString();
    }

    // Members are destroyed from last to first: the shared Database goes before the session
    // attached to it, and the session before the database file it has open.
    test::TestDatabase database;
    HttpServer server;
    std::unique_ptr<db::Session> session;
    Database compartilhada{"Data_Base"};
};

// The expected error object, built by the client's own function. Its errorCode is "404" whatever
// went wrong, so comparisons with it tell failures apart by the message alone.
std::string erroJson(const std::string& mensagem) {
    return net::toJsonText(TConexao::RetornaErroJson(mensagem));
}

// ---- look-ups and helpers

TEST_F(ConexaoTest, PostsToTheApiOfTheNameAndCountsWhatTheApprovalCountsAsEnabled) {
    // The name contains that of API 1. That separates the two ways of matching: being enabled
    // accepts a contained name, while finding a path or a URL needs the whole name.
    apiComUrl(2, "KorvantaWebhooksHomologacao", server.url());
    recurso(20, 2, "Pedido", "homologacao/pedido");
    session->execute(
        "INSERT INTO zempo_mat.integracao_api (id_integracao_api, nome) VALUES (3, 'SemUrl')");
    recurso(30, 3, "Pedido", "sem-url/pedido");
    recurso(11, 1, "SemCaminho", "");

    struct Case {
        const char* api;
        const char* recurso;
        bool habilitado;
        // When no path is found, the resource's own name comes back: "Pedido" belongs only to the
        // second API, so asked for under the first it gives "Pedido" and not "homologacao/pedido".
        // A resource that is found but has no path gives an empty text.
        const char* servico;
    };
    const Case cases[] = {
        {"KorvantaWebhooks", "OrdemCompraAnimais", true, kServico},
        {"korvantawebhooks", "ORDEMCOMPRAANIMAIS", true, kServico},
        // A longer name that contains the given one counts as enabled, as the approval's gate
        // counts it; its path is not taken for the API of the given name.
        {"KorvantaWebhooks", "Pedido", true, "Pedido"},
        {"Korvanta", "OrdemCompraAnimais", true, "OrdemCompraAnimais"},
        {"SemUrl", "Pedido", false, "Pedido"},
        {"KorvantaWebhooks", "Inexistente", false, "Inexistente"},
        {"KorvantaWebhooks", "SemCaminho", true, ""},
    };
    auto c = cliente();
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.api) + "/" + k.recurso);
        EXPECT_EQ(c->RecursoHabilitado(k.api, k.recurso), k.habilitado);
        EXPECT_EQ(c->RetornaNomeServico(k.api, k.recurso), k.servico);
    }
    // The opposite look-up, from path to resource name, also ignores case. A path that belongs to
    // another API is returned unchanged, which a caller can tell from a name only by comparing.
    EXPECT_EQ(c->RetornaNomeRecurso("KorvantaWebhooks", "WEBHOOKS/ORDEM-COMPRA"),
              "OrdemCompraAnimais");
    EXPECT_EQ(c->RetornaNomeRecurso("KorvantaWebhooks", "homologacao/pedido"),
              "homologacao/pedido");

    // Only an API of exactly the name is posted to: an enabled resource of a misnamed API ends
    // in the error object, never in a post.
    int32_t status = -1;
    EXPECT_EQ(c->RequestJson("Korvanta", "I", kServico, "1", documento(), status, "I", "N"),
              erroJson("URL API não informado."));
    EXPECT_EQ(c->RequestJson("SemUrl", "I", "sem-url/pedido", "1", documento(), status, "I", "N"),
              erroJson("URL API não informado."));
    // The failure is returned as text and not raised. The status stays as the caller set it, so -1
    // here means that no exchange took place.
    EXPECT_EQ(status, -1);
    EXPECT_EQ(server.requestCount(), 0u);
    EXPECT_TRUE(log().empty());
}

TEST(Conexao, OperationWordsHeadAndErrorObjects) {
    struct Case {
        const char* letra;
        const char* operacao;
        TTipoOperacao tipo;
    };
    // Only the first character counts, and it is case-sensitive: "Delete" is a deletion, but "i"
    // is no insertion and falls to the default, toPatch with "update". "G" and "P" share the word
    // "update" although their types differ.
    const Case cases[] = {
        {"I", "insert", TTipoOperacao::toInsert},      {"U", "update", TTipoOperacao::toUpdate},
        {"G", "update", TTipoOperacao::toConsulta},    {"D", "delete", TTipoOperacao::toDelete},
        {"P", "update", TTipoOperacao::toPatch},       {"i", "update", TTipoOperacao::toPatch},
        {"Delete", "delete", TTipoOperacao::toDelete},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TConexao::RetornaOperacao(c.letra), c.operacao) << c.letra;
        EXPECT_EQ(TConexao::RetornaTipoOperacao(c.letra), c.tipo) << c.letra;
    }
    EXPECT_THROW(TConexao::RetornaOperacao(""), std::invalid_argument);

    // id_integracao is written as a bare JSON number, in the digits it was given: "12.50" keeps
    // its last zero, which a conversion through a floating-point value would drop.
    EXPECT_EQ(net::toJsonText(TConexao::RetornaHeadJson("OrdemCompraAnimais", "insert", "12")),
              "{\"documento\":\"OrdemCompraAnimais\",\"operacao\":\"insert\",\"id_integracao\":"
              "12}");
    EXPECT_EQ(net::toJsonText(TConexao::RetornaHeadJson("OrdemCompraAnimais", "delete", "12.50")),
              "{\"documento\":\"OrdemCompraAnimais\",\"operacao\":\"delete\",\"id_integracao\":"
              "12.50}");
    // Since the id goes into the document without quotes, a text that is not a JSON number must be
    // refused. "00012" is among these because JSON allows no leading zeros.
    for (const char* id : {"12; DROP", "", "00012", "abc"})
        EXPECT_THROW(TConexao::RetornaHeadJson("OrdemCompraAnimais", "insert", id),
                     std::invalid_argument)
            << id;
    EXPECT_EQ(erroJson("Falhou \"aqui\""),
              "{\"errorCode\":\"404\",\"status\":\"Erro\",\"message\":\"Falhou \\\"aqui\\\"\"}");
}

TEST_F(ConexaoTest, SequencesComeFromTheSharedConnectionOrFailByName) {
    auto c = cliente();
    // The blanks around the name are ignored: the next call, without them, draws from the same
    // sequence and must get a higher number.
    const double a = c->RetornaSequencial(" zempo_mat.sq_integracao_log ");
    EXPECT_GT(c->RetornaSequencial("zempo_mat.sq_integracao_log"), a);
    // The second name has a statement after it. It must end in the same message as a sequence that
    // simply does not exist, with the name quoted as it was given.
    for (const char* nome : {"zempo_mat.sq_nao_existe", "dual; DELETE zempo.log_zempo"}) {
        try {
            c->RetornaSequencial(nome);
            ADD_FAILURE() << nome;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), std::string("Sequence ") + nome + " não existe!");
        }
    }
}

// ---- creation

TEST_F(ConexaoTest, OpensItsOwnConnectionFromTheSharedParameters) {
    {
        auto c = cliente();
        EXPECT_TRUE(c->Conexao.connected());
        // The handles must differ, since a log written on the shared session would vanish when the
        // ERP rolls its transaction back.
        EXPECT_NE(c->Conexao.handle(), session.get());
        EXPECT_EQ(c->Conexao.handle()->user(), "USUARIO1");
        EXPECT_EQ(c->Conexao.paramValue("DEFAULT COMPANY"), "1");
    }
    // Without the role's password setting the after-connect step fails, and so does creation.
    unsetenv("ZEMPO_ROLE_PASSWORD");
    EXPECT_THROW(cliente(), std::runtime_error);
    // The setting is put back so that the next two failures come from the parameters alone: first
    // a wrong password, then a missing server name.
    setenv("ZEMPO_ROLE_PASSWORD", "papel:secreto", 1);
    compartilhada.setParams(
        {"SERVER NAME=" + database.file(), "USER NAME=USUARIO1", "PASSWORD=errada"});
    EXPECT_THROW(cliente(), std::exception);
    compartilhada.setParams({"USER NAME=USUARIO1", "PASSWORD=senha1"});
    EXPECT_THROW(cliente(), std::exception);
}

TEST_F(ConexaoTest, CreatedWithoutArgumentsItUsesTheDataModulesConnection) {
    // The default constructor finds its shared connection through the global DataModule_Library,
    // so the pointer and the module's attached session must both be in place before the client is
    // created.
    auto modulo = std::make_unique<TDataModule_Library>();
    DataModule_Library = modulo.get();
    modulo->Database1.setParams(compartilhada.params());
    modulo->Database1.attach(session.get());
    {
        TConexao c;
        EXPECT_TRUE(c.RecursoHabilitado("KorvantaWebhooks", "OrdemCompraAnimais"));
        int32_t status = 0;
        EXPECT_EQ(post(c, status), "OK");
    }
    // The client lives in the inner block and is gone before the module's connection closes. The
    // global is then cleared, because the module dies with this test and a later default-created
    // client would otherwise follow a dangling pointer.
    modulo->Database1.close();
    DataModule_Library = nullptr;
}

// ---- the request

TEST_F(ConexaoTest, SendsEachOperationWithItsMethodHeadersAndBody) {
    struct Case {
        const char* letra;
        const char* metodo;  // nullptr: no request
        const char* palavra;
    };
    // Only the letters I, U and D have an HTTP method. G and P still have a word for the log, so
    // their calls leave a row although nothing is sent.
    const Case cases[] = {
        {"I", "POST", "INCLUSÃO"},  {"U", "PUT", "ALTERAÇÃO"}, {"D", "DELETE", "EXCLUSÃO"},
        {"G", nullptr, "CONSULTA"}, {"P", nullptr, "PATCH"},
    };
    auto c = cliente();
    const std::string corpo = net::toJsonText(documento());
    EXPECT_NE(corpo.find("Agropecuária São José"), std::string::npos);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.letra);
        server.clearRequests();
        const size_t antes = server.requestCount();
        const size_t linhas = log().size();
        int32_t status = -1;
        if (k.metodo) {
            EXPECT_EQ(post(*c, status, k.letra, "N", "4711", k.letra), "OK");
            EXPECT_EQ(status, 200);
            const test::RecordedRequest r = server.lastRequest();
            EXPECT_EQ(r.method, k.metodo);
            EXPECT_EQ(r.target, std::string("/") + kServico);
            EXPECT_EQ(r.body, corpo);
            EXPECT_EQ(r.header("Content-Type"), "application/json");
            EXPECT_EQ(r.header("Content-Encoding"), "UTF-8");
            EXPECT_EQ(r.header("Accept"),
                      "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8");
            EXPECT_EQ(r.header("User-Agent"), "Mozilla/3.0 (compatible; Indy Library)");
            EXPECT_EQ(r.header("Authorization"), std::string("Basic ") + kCredencial);
            EXPECT_EQ(server.requestCount(), antes + 1);
        } else {
            // No method for these letters: nothing goes out and the empty reply is out of form.
            try {
                // Without a request the reply is empty, and an empty reply lacks the two expected
                // words. The call therefore ends in the out-of-form error with the status still at
                // -1.
                post(*c, status, k.letra, "N", "4711", k.letra);
                ADD_FAILURE() << "no error";
            } catch (const std::runtime_error& e) {
                EXPECT_EQ(std::string(e.what()), kForaDoPadrao);
            }
            EXPECT_EQ(status, -1);
            EXPECT_EQ(server.requestCount(), antes);
        }
        const std::vector<LinhaLog> rows = log();
        // Exactly one row per call, the unsent ones included. Those are pending on the client's
        // side, so the log also shows documents that never left.
        ASSERT_EQ(rows.size(), linhas + 1);
        EXPECT_EQ(rows.back().identificador, k.palavra);
        EXPECT_EQ(rows.back().envio, corpo);
        EXPECT_EQ(rows.back().situacao,
                  k.metodo ? "Integração Concluida" : "Integração Pendente (Cliente)");
    }
}

TEST_F(ConexaoTest, KeepsOneOfTwoTrailingSlashes) {
    // One slash is removed from the end of the URL and one is put before the path. "host/" thus
    // gives "/webhooks/ordem-compra", as in the other tests, and "host//" gives
    // "//webhooks/ordem-compra".
    session->execute("UPDATE zempo_mat.integracao_api SET url = :url WHERE id_integracao_api = 1",
                     {{"url", server.url() + "//"}});
    auto c = cliente();
    int32_t status = 0;
    EXPECT_EQ(post(*c, status), "OK");
    EXPECT_EQ(server.lastRequest().target, std::string("//") + kServico);
}

TEST_F(ConexaoTest, JudgesTheReply) {
    // The cases follow the order in which the client decides: the HTTP status first, then whether
    // both words occur in the text, then the JSON itself. The point where a reply drops out
    // determines how many rows it leaves and whether an error is raised.
    struct Case {
        const char* nome;
        const char* modo;
        int httpStatus;
        std::string resposta;
        std::string resultado;  // the result, or the error's message when erro
        bool erro;
        // A reply that arrives well but is refused leaves two rows: the exchange as "Integração
        // Concluida", then the failure as pending. A reply out of form leaves only the pending
        // row, and one outside 2xx a single row with the situation of its status.
        std::vector<std::string> situacoes;  // of the log rows written
        std::string retornoUltimaLinha;      // json_retorno of the last row; "" = not checked
    };
    const std::string foraDoPadrao = kForaDoPadrao;
    // The form check looks at the text and not at the members: {"message":"status pendente"}
    // passes it and, having no status member, comes back whole, while {"message":"x"} fails. A
    // status that is present must be "OK", so the number 1 is a refusal. The first "mensagem" is
    // renamed to "message" before any of this, in raw mode too. Outside 2xx nothing is judged; an
    // empty or blank body is replaced by an error object with the code and its reason.
    const Case cases[] = {
        {"OK",
         "N",
         200,
         "{\"status\":\"OK\",\"message\":\"recebido\"}",
         "OK",
         false,
         {"Integração Concluida"},
         "{\"status\":\"OK\",\"message\":\"recebido\"}"},
        {"mensagem renomeada",
         "N",
         200,
         "{\"status\":\"OK\",\"mensagem\":\"gravado\"}",
         "OK",
         false,
         {"Integração Concluida"},
         "{\"status\":\"OK\",\"message\":\"gravado\"}"},
        {"status recusado",
         "N",
         200,
         "{\"status\":\"Erro\",\"message\":\"Pedido inválido\"}",
         "Pedido inválido",
         true,
         {"Integração Concluida", "Integração Pendente (Cliente)"},
         erroJson("Pedido inválido")},
        {"sem status e message",
         "N",
         200,
         "recebido",
         foraDoPadrao,
         true,
         {"Integração Pendente (Cliente)"},
         "recebido"},
        {"só message",
         "N",
         200,
         "{\"message\":\"x\"}",
         foraDoPadrao,
         true,
         {"Integração Pendente (Cliente)"},
         "{\"message\":\"x\"}"},
        {"status só no texto",
         "N",
         200,
         "{\"message\":\"status pendente\"}",
         "{\"message\":\"status pendente\"}",
         false,
         {"Integração Concluida"},
         ""},
        {"status numérico",
         "N",
         200,
         "{\"status\":1,\"message\":\"falhou\"}",
         "falhou",
         true,
         {"Integração Concluida", "Integração Pendente (Cliente)"},
         ""},
        {"sem member message",
         "N",
         200,
         "{\"status\":\"Erro\",\"x\":\"message\"}",
         "Resposta da integração recusada sem mensagem.",
         true,
         {"Integração Concluida", "Integração Pendente (Cliente)"},
         erroJson("Resposta da integração recusada sem mensagem.")},
        {"não é JSON",
         "N",
         200,
         "status: OK, message: ok",
         "",
         true,
         {"Integração Concluida", "Integração Pendente (Cliente)"},
         ""},
        {"array",
         "N",
         200,
         "[\"status\",\"message\"]",
         "Resposta da integração não é um objeto JSON.",
         true,
         {"Integração Concluida", "Integração Pendente (Cliente)"},
         erroJson("Resposta da integração não é um objeto JSON.")},
        {"OK cru",
         "S",
         200,
         "{\"status\":\"OK\",\"message\":\"m\"}",
         "{\"status\":\"OK\",\"message\":\"m\"}",
         false,
         {"Integração Concluida"},
         ""},
        {"recusado cru",
         "S",
         200,
         "{\"status\":\"Erro\",\"message\":\"m\"}",
         "{\"status\":\"Erro\",\"message\":\"m\"}",
         false,
         {"Integração Concluida"},
         ""},
        {"só a primeira mensagem",
         "S",
         200,
         "{\"mensagem\":\"a\",\"status\":\"OK\",\"d\":{\"mensagem\":\"b\"}}",
         "{\"message\":\"a\",\"status\":\"OK\",\"d\":{\"mensagem\":\"b\"}}",
         false,
         {"Integração Concluida"},
         ""},
        {"HTTP 500 com corpo",
         "N",
         500,
         "{\"status\":\"Erro\",\"message\":\"falhou\"}",
         "{\"status\":\"Erro\",\"message\":\"falhou\"}",
         false,
         {"Integração Pendente (Servidor)"},
         "{\"status\":\"Erro\",\"message\":\"falhou\"}"},
        {"HTTP 500 cru",
         "S",
         500,
         "erro interno",
         "erro interno",
         false,
         {"Integração Pendente (Servidor)"},
         "erro interno"},
        {"HTTP 403 vazio",
         "N",
         403,
         "",
         erroJson("403 : Permissão negada"),
         false,
         {"Integração Pendente (Cliente)"},
         erroJson("403 : Permissão negada")},
        {"HTTP 403 em branco",
         "N",
         403,
         "  \r\n",
         erroJson("403 : Permissão negada"),
         false,
         {"Integração Pendente (Cliente)"},
         ""},
        {"HTTP 404 vazio",
         "N",
         404,
         "",
         erroJson("404 : Not Found"),
         false,
         {"Integração Pendente (Cliente)"},
         ""},
    };
    auto c = cliente();
    // Each case posts under a key of its own, from 101 up. A later row supersedes the pending ones
    // of the same key, so a shared key would tie the cases together.
    int chave = 100;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.nome);
        server.setReply({k.httpStatus, k.resposta});
        const size_t antes = log().size();
        int32_t status = -1;
        const std::string chaveTexto = std::to_string(++chave);
        try {
            const std::string r = post(*c, status, "I", k.modo, chaveTexto);
            EXPECT_FALSE(k.erro) << "no error raised, result " << r;
            EXPECT_EQ(r, k.resultado);
        } catch (const std::runtime_error& e) {
            EXPECT_TRUE(k.erro) << e.what();
            // An empty expectation means that the error's wording is left open, as for the reply
            // that is not JSON; that an error is raised at all is still checked.
            if (!k.resultado.empty()) {
                EXPECT_EQ(std::string(e.what()), k.resultado);
            }
        }
        // The status is handed out even when the call ends in an error, because the reply had
        // arrived before it was judged.
        EXPECT_EQ(status, k.httpStatus);
        const std::vector<LinhaLog> rows = log();
        ASSERT_EQ(rows.size(), antes + k.situacoes.size());
        for (size_t i = 0; i < k.situacoes.size(); ++i) {
            EXPECT_EQ(rows[antes + i].situacao, k.situacoes[i]) << i;
            EXPECT_EQ(rows[antes + i].chave, chaveTexto);
            EXPECT_EQ(rows[antes + i].recurso, 10);
            EXPECT_TRUE(rows[antes + i].temData);
        }
        if (!k.retornoUltimaLinha.empty()) {
            EXPECT_EQ(rows.back().retorno, k.retornoUltimaLinha);
        }
    }
}

TEST_F(ConexaoTest, AReplyThatIsNoJsonIsAFailureWithItsRowsAndTheReplyStoredOnce) {
    struct Case {
        const char* nome;
        std::string resposta;
        const char* causa;  // part of the failure's message
    };
    // All three contain both words and so pass the form check, but cannot be parsed: a broken
    // UTF-8 sequence, a number beyond the range of a double, and 2000 nested arrays. Each cause
    // must still be recognizable in the message.
    const Case cases[] = {
        {"UTF-8 inválido", "{\"status\":\"OK\",\"message\":\"ok \xFF\xC3\"}", "UTF-8"},
        {"número fora do alcance", "{\"status\":\"OK\",\"message\":\"ok\",\"valor\":1e999}",
         "1e999"},
        {"aninhamento demais",
         "{\"status\":\"OK\",\"message\":" + std::string(2000, '[') + std::string(2000, ']') + "}",
         "aninhamento"},
    };
    auto c = cliente();
    int chave = 200;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.nome);
        server.setReply({200, k.resposta});
        const size_t antes = log().size();
        int32_t status = -1;
        const std::string erro = falhaDoPost(*c, status, std::to_string(++chave));
        EXPECT_EQ(erro.rfind("Resposta da integração não é um objeto JSON: ", 0), 0u) << erro;
        EXPECT_NE(erro.find(k.causa), std::string::npos) << erro;
        // The first reply holds invalid bytes. The error must not carry them on, because it goes
        // into the error object, which has to be valid JSON itself.
        EXPECT_TRUE(net::isValidUtf8(erro));
        EXPECT_EQ(status, 200);
        // The exchange, with the reply as it came, then the failure, whose error object is
        // valid JSON and does not carry the reply again.
        const std::vector<LinhaLog> rows = log();
        ASSERT_EQ(rows.size(), antes + 2);
        EXPECT_EQ(rows[antes].situacao, "Integração Concluida");
        EXPECT_EQ(rows[antes].retorno, k.resposta);
        EXPECT_EQ(rows[antes + 1].situacao, "Integração Pendente (Cliente)");
        EXPECT_EQ(rows[antes + 1].retorno, erroJson(erro));
        EXPECT_EQ(rows[antes + 1].mensagem, erroJson(erro));
        EXPECT_EQ(net::parseJson(rows[antes + 1].retorno)["message"], erro);
        // The nested reply alone has 4000 brackets, so a failure row that quoted it would be far
        // beyond this limit.
        EXPECT_LT(rows[antes + 1].retorno.size(), 400u);
    }
    // Returned as it came in the raw mode, bytes and all.
    server.setReply({200, cases[0].resposta});
    int32_t status = 0;
    // Raw mode does not parse, so the bytes that make mode "N" fail come back unchanged and no
    // error is raised.
    EXPECT_EQ(post(*c, status, "I", "S", "300"), cases[0].resposta);
}

TEST_F(ConexaoTest, ATransferOverItsLimitsIsAFailureLoggedOnce) {
    auto c = cliente();
    // The reply below has over 2000 bytes, so the transfer is broken off before there is anything
    // to judge. That is why one row is expected and not the pair of exchange and failure.
    c->TamanhoMaximoResposta = 1000;
    server.setReply({200, "{\"status\":\"OK\",\"message\":\"" + std::string(2000, 'x') + "\"}"});
    int32_t status = -1;
    try {
        post(*c, status);
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(
            std::string(e.what()).find("Resposta do servidor maior que o limite de 1000 bytes"),
            std::string::npos)
            << e.what();
    }
    EXPECT_EQ(status, -1);  // no reply came
    const std::vector<LinhaLog> rows = log();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].situacao, "Integração Pendente (Cliente)");
    // The part received before the break must not end up in the log either.
    EXPECT_EQ(rows[0].retorno.find("xxxx"), std::string::npos);
    EXPECT_EQ(ultimaMensagem(), "Integração com pendências");
}

TEST_F(ConexaoTest, TheDeadlineAndTheReplyCapAreSettings) {
    {
        auto c = cliente();
        EXPECT_EQ(c->TempoLimiteTotal, net::kDefaultDeadline);
        EXPECT_EQ(c->TamanhoMaximoResposta, net::kDefaultMaxReplyBytes);
    }
    setenv("ZEMPO_HTTP_DEADLINE_MS", "1500", 1);
    // Settings are read when a client is created and copied into its fields, so each change here
    // is followed by a new client. The deadline is in milliseconds, the cap in bytes.
    setenv("ZEMPO_HTTP_MAX_REPLY_BYTES", "2048", 1);
    {
        auto c = cliente();
        EXPECT_EQ(c->TempoLimiteTotal, 1500ms);
        EXPECT_EQ(c->TamanhoMaximoResposta, 2048u);
    }
    // Zero, a negative number, a decimal comma, a word and a number too large to hold: none of
    // them falls back to the default. Creation fails and names the setting, so a typing error does
    // not go unnoticed as a different limit.
    for (const char* ruim : {"0", "-5", "1,5", "dez", "99999999999999999999"}) {
        setenv("ZEMPO_HTTP_DEADLINE_MS", ruim, 1);
        try {
            cliente();
            ADD_FAILURE() << ruim;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("[http] deadline_ms"), std::string::npos)
                << e.what();
        }
    }
    unsetenv("ZEMPO_HTTP_DEADLINE_MS");
    unsetenv("ZEMPO_HTTP_MAX_REPLY_BYTES");
}

TEST_F(ConexaoTest, ALogRowKeepsTheFailureMessageBesideTheRawReply) {
    server.setReply({200, "recebido"});
    auto c = cliente();
    int32_t status = 0;
    EXPECT_THROW(post(*c, status), std::runtime_error);
    const LinhaLog row = log().back();
    // For a reply out of form the two columns differ: json_retorno keeps the server's text and
    // mensagem_retorno says why it was turned down. For a refused JSON reply, as below, both hold
    // the error object.
    EXPECT_EQ(row.retorno, "recebido");
    EXPECT_EQ(row.mensagem, kForaDoPadrao);
    EXPECT_EQ(row.pendente, 1);

    // Without a raw reply the row's message is the reply text (the error object).
    server.setReply({200, "{\"status\":\"Erro\",\"message\":\"Pedido inválido\"}"});
    EXPECT_THROW(post(*c, status, "I", "N", "77"), std::runtime_error);
    EXPECT_EQ(log().back().mensagem, erroJson("Pedido inválido"));
    EXPECT_EQ(log().back().retorno, erroJson("Pedido inválido"));
}

// A refusal's message is quoted within 40 characters in the error and the failure's log row,
// whatever its size; the exchange's row keeps the reply as it came.
TEST_F(ConexaoTest, ARefusalQuotesTheStartOfItsMessage) {
    const std::string quarenta = "Pedido recusado: fornecedor sem cadastro";  // 40 characters
    struct Caso {
        const char* nome;
        std::string mensagem;
        std::string citada;
    } casos[] = {
        {"a megabyte", std::string(1 << 20, 'x'), std::string(40, 'x') + "…"},
        {"accented, one character too long", std::string(41, 'a') + "ção",
         std::string(40, 'a') + "…"},
        {"accented at the cut", std::string(39, 'a') + "ção", std::string(39, 'a') + "ç…"},
        {"forty characters", quarenta, quarenta},
    };
    auto c = cliente();
    int chave = 500;
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        const std::string resposta =
            net::toJsonText(net::Json{{"status", "Erro"}, {"message", k.mensagem}});
        server.setReply({200, resposta});
        int32_t status = 0;
        const std::string erro = falhaDoPost(*c, status, std::to_string(++chave));
        EXPECT_EQ(erro, k.citada);
        const std::vector<LinhaLog> rows = log();
        // The last two rows belong to this post: first the exchange, which keeps even a megabyte
        // of message in full, then the failure with the quoted part only.
        ASSERT_GE(rows.size(), 2u);
        EXPECT_EQ(rows[rows.size() - 2].retorno, resposta);
        EXPECT_EQ(rows.back().retorno, erroJson(k.citada));
        EXPECT_EQ(rows.back().mensagem, erroJson(k.citada));
    }
}

TEST_F(ConexaoTest, ARefusedConnectionAndATimeOutAreLoggedAndRaised) {
    test::ClosedPort fechada;
    // The URL is read from the table at every call and not held by the client: the same object
    // posts to the closed port first and, after the second update, to the live server.
    session->execute("UPDATE zempo_mat.integracao_api SET url = :url WHERE id_integracao_api = 1",
                     {{"url", fechada.url()}});
    auto c = cliente();
    int32_t status = -1;
    try {
        post(*c, status);
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("Conexão recusada"), std::string::npos) << e.what();
    }
    EXPECT_EQ(status, -1);
    LinhaLog row = log().back();
    // A refused connection has a situation and a resource message of its own, so an offline server
    // can be told from one that answered with an error.
    EXPECT_EQ(row.situacao, "Conexão Recusada (Servidor não está online)");
    EXPECT_EQ(row.pendente, 1);
    EXPECT_NE(row.retorno.find("Conexão recusada"), std::string::npos);
    EXPECT_EQ(ultimaMensagem(), "Não Houve Integração");

    session->execute("UPDATE zempo_mat.integracao_api SET url = :url WHERE id_integracao_api = 1",
                     {{"url", server.url()}});
    // The reply is held back for 5000 ms while the client waits at most 200 ms to read, so the
    // read time-out strikes well before the client's overall deadline matters.
    server.setReply({200, "{\"status\":\"OK\",\"message\":\"m\"}", "application/json", {}, 5000ms});
    c->TempoLimiteLeitura = 200ms;
    try {
        post(*c, status, "I", "N", "4712");
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("Tempo de espera esgotado"), std::string::npos)
            << e.what();
    }
    row = log().back();
    EXPECT_EQ(row.chave, "4712");
    EXPECT_EQ(row.situacao, "Integração Pendente (Cliente)");  // logged as 404
}

TEST_F(ConexaoTest, NeitherTheLogNorAnErrorShowsTheCredentials) {
    // A server that echoes the request's Authorization header back.
    server.setHandler([](const test::RecordedRequest& r) {
        return ScriptedReply(200, "{\"status\":\"Erro\",\"message\":\"cabeçalho " +
                                      r.header("Authorization") + " senha s3cr3t0-forte\"}");
    });
    auto c = cliente();
    int32_t status = 0;
    std::string erro;
    try {
        post(*c, status);
    } catch (const std::runtime_error& e) {
        erro = e.what();
    }
    // Only the value is masked and the scheme stays readable. The mask has to cover the encoded
    // pair as well as the plain password, since a server may echo either one.
    EXPECT_NE(erro.find("cabeçalho Basic ********"), std::string::npos) << erro;
    // Row 0 is the exchange, which elsewhere keeps the reply as it came; here the credentials must
    // be masked there too, not only in the failure's row 1.
    for (const std::string& texto : {erro, log()[0].retorno, log()[1].retorno, log()[1].mensagem}) {
        EXPECT_EQ(texto.find(kCredencial), std::string::npos) << texto;
        EXPECT_EQ(texto.find("s3cr3t0-forte"), std::string::npos) << texto;
    }
}

// ---- the log

TEST_F(ConexaoTest, TheLogSituationFollowsTheStatus) {
    struct Case {
        int status;
        const char* situacao;
        const char* mensagemRecurso;
        int pendente;
    };
    // The values sit on the edges of the ranges: 200 to 299 is done, 302 to 414 pending on the
    // client's side, 500 to 511 pending on the server's side. 415 to 499 and 512 upwards are
    // unknown errors, yet they stay pending like the rest.
    const Case cases[] = {
        {200, "Integração Concluida", "Integração OK", 0},
        {204, "Integração Concluida", "Integração OK", 0},
        {299, "Integração Concluida", "Integração OK", 0},
        {302, "Integração Pendente (Cliente)", "Integração com pendências", 1},
        {404, "Integração Pendente (Cliente)", "Integração com pendências", 1},
        {414, "Integração Pendente (Cliente)", "Integração com pendências", 1},
        {415, "ERRO DESCONHECIDO", "Integração com pendências", 1},
        {422, "ERRO DESCONHECIDO", "Integração com pendências", 1},
        {499, "ERRO DESCONHECIDO", "Integração com pendências", 1},
        {500, "Integração Pendente (Servidor)", "Integração com pendências", 1},
        {511, "Integração Pendente (Servidor)", "Integração com pendências", 1},
        {512, "ERRO DESCONHECIDO", "Integração com pendências", 1},
        {599, "ERRO DESCONHECIDO", "Integração com pendências", 1},
    };
    auto c = cliente();
    // A new key for each status, so that no row supersedes an earlier one; the success of one case
    // would otherwise also keep the resource's message from being written.
    int chave = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.status);
        // 204 carries no body: raw mode returns it as it came.
        server.setReply({k.status, k.status == 204 ? "" : "{\"status\":\"x\",\"message\":\"y\"}"});
        int32_t status = 0;
        try {
            post(*c, status, "I", "S", std::to_string(++chave));
        } catch (const std::runtime_error&) {
            EXPECT_EQ(k.status, 204);  // an empty 2xx reply is out of form
        }
        const LinhaLog row = log().back();
        EXPECT_EQ(row.chave, std::to_string(chave));
        // Raw mode still requires the two words in a 2xx reply. The empty 204 therefore ends in
        // the out-of-form failure and its pending row, and the remaining checks do not apply to
        // it.
        EXPECT_EQ(row.situacao, k.status == 204 ? "Integração Pendente (Cliente)" : k.situacao);
        if (k.status == 204) continue;
        EXPECT_EQ(row.pendente, k.pendente);
        EXPECT_EQ(ultimaMensagem(), k.mensagemRecurso);
    }
}

TEST_F(ConexaoTest, ALaterCallSupersedesThePendingRowsOfItsKeyAndWord) {
    auto c = cliente();
    int32_t status = 0;
    // In mode "N" a 500 is returned as text and not raised, so these posts need no try block; the
    // failure shows only in the log.
    server.setReply({500, "erro 1"});
    post(*c, status);
    const std::string ponteiroDaPrimeira =
        session
            ->selectValue(
                "SELECT TO_CHAR(ponteiro_integracao, 'DD/MM/YYYY HH24:MI:SS') FROM "
                "zempo_mat.integracao_recurso WHERE id_integracao_recurso = 10")
            .asString();
    EXPECT_FALSE(ponteiroDaPrimeira.empty());
    EXPECT_EQ(ultimaMensagem(), "Integração com pendências");
    server.setReply({500, "erro 2"});
    post(*c, status);
    std::vector<LinhaLog> rows = log();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].pendente, 0);
    // The second post failed as well and still takes the first row over. Only the newest attempt
    // for a key and word stays pending, so retries do not pile up.
    EXPECT_EQ(rows[0].resolvidoPor, rows[1].id);
    EXPECT_EQ(rows[1].pendente, 1);

    // A pending insertion is not resolved by a deletion of the same key.
    server.setReply({200, "{\"status\":\"OK\",\"message\":\"excluido\"}"});
    EXPECT_EQ(post(*c, status, "D", "N", "4711", "D"), "OK");
    rows = log();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1].pendente, 1);
    EXPECT_EQ(rows[2].identificador, "EXCLUSÃO");
    EXPECT_EQ(ultimaMensagem(), "Integração OK");  // the deletion found nothing pending

    // Nor by the same word on another key; the success of the same key resolves it.
    EXPECT_EQ(post(*c, status, "I", "N", "9999"), "OK");
    EXPECT_EQ(log()[1].pendente, 1);
    // A marker that the client never writes. If it is still there after the next post, the
    // resource row was not touched.
    session->execute(
        "UPDATE zempo_mat.integracao_recurso SET ultima_mensagem = 'marca' WHERE "
        "id_integracao_recurso = 10");
    EXPECT_EQ(post(*c, status), "OK");
    rows = log();
    // The rows so far: two failed insertions of 4711, its deletion, the insertion of 9999 and this
    // success. The success settles row 1, while row 0 stays settled by row 1.
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[1].pendente, 0);
    EXPECT_EQ(rows[1].resolvidoPor, rows[4].id);
    EXPECT_EQ(rows[4].pendente, 0);
    EXPECT_EQ(rows[4].resolvidoPor, 0);
    // It resolved earlier rows, so the resource row is left as it was.
    EXPECT_EQ(ultimaMensagem(), "marca");
}

TEST_F(ConexaoTest, ARefusedLogRowLeavesThePendingRowsAsTheyWere) {
    auto c = cliente();
    int32_t status = 0;
    server.setReply({500, "erro 1"});
    post(*c, status);
    ASSERT_EQ(log().size(), 1u);
    // The trigger lets the INSERT of the log row fail and nothing else. It is stored in the
    // attached companion file and is not temporary, so it also acts on the client's separate
    // connection, not just on the session that creates it.
    ASSERT_EQ(log()[0].pendente, 1);
    // The companion file refuses the next log row: the superseding of the pending row and the
    // resource row must not be written without it.
    ASSERT_EQ(sqlite3_exec(session->handle(),
                           "CREATE TRIGGER aux.recusa_log BEFORE INSERT ON "
                           "\"zempo_mat.integracao_log\" BEGIN SELECT RAISE(ABORT, 'recusada'); "
                           "END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(session->handle());
    session->execute(
        "UPDATE zempo_mat.integracao_recurso SET ultima_mensagem = 'marca' WHERE "
        "id_integracao_recurso = 10");
    server.setReply({200, "{\"status\":\"OK\",\"message\":\"ok\"}"});
    EXPECT_EQ(post(*c, status), "OK");  // the document went out; only its log is refused
    const std::vector<LinhaLog> rows = log();
    ASSERT_EQ(rows.size(), 1u);
    // Superseding this row and writing the new one have to stand or fall together. Were the old
    // row settled without the new one, the pending document would disappear from the log and point
    // to an id that does not exist.
    EXPECT_EQ(rows[0].pendente, 1);
    EXPECT_EQ(rows[0].resolvidoPor, 0);
    EXPECT_EQ(ultimaMensagem(), "marca");
}

TEST_F(ConexaoTest, APathWithoutAResourceRowIsNotLogged) {
    auto c = cliente();
    int32_t status = 0;
    // A log row needs a resource id, and an unknown path has none. The document is sent and judged
    // all the same, so a missing resource row costs the log entry and not the post.
    EXPECT_EQ(c->RequestJson("KorvantaWebhooks", "I", "outro/caminho", "1", documento(), status,
                             "I", "N"),
              "OK");
    // A path that only contains the resource's path is not the resource's path.
    EXPECT_EQ(c->RequestJson("KorvantaWebhooks", "I", "ordem", "1", documento(), status, "I", "N"),
              "OK");
    EXPECT_EQ(server.requestCount(), 2u);
    EXPECT_TRUE(log().empty());
}

TEST_F(ConexaoTest, TheLogSurvivesARollbackOfTheCallersTransaction) {
    auto c = cliente();
    int32_t status = 0;
    // The approval's transaction holds the write lock of the ERP's tables.
    session->startTransaction();
    // An actual write, so that the transaction really holds its lock while the client logs. The
    // client must neither wait for this transaction nor join it.
    session->execute("INSERT INTO zempo.log_zempo (usuario, form) VALUES (USER, 'aprovacao')");
    EXPECT_TRUE(c->RecursoHabilitado("KorvantaWebhooks", "OrdemCompraAnimais"));
    server.setReply({200, "{\"status\":\"Erro\",\"message\":\"Pedido recusado\"}"});
    EXPECT_THROW(post(*c, status), std::runtime_error);
    session->rollback();
    // Shows that the rollback took effect: the ERP's row is gone while both of the client's rows
    // remain. Without this check the rows might have survived merely because nothing was rolled
    // back.
    EXPECT_EQ(session->selectValue("SELECT COUNT(*) FROM zempo.log_zempo").asInteger(), 0);
    std::vector<LinhaLog> rows = log();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].situacao, "Integração Concluida");
    EXPECT_EQ(rows[1].pendente, 1);
    EXPECT_EQ(ultimaMensagem(), "Integração com pendências");

    // The ids drawn inside the rolled-back transaction are never handed out again.
    server.setReply({200, "{\"status\":\"OK\",\"message\":\"ok\"}"});
    EXPECT_EQ(post(*c, status, "I", "N", "4711"), "OK");
    rows = log();
    ASSERT_EQ(rows.size(), 3u);
    // Were an id given out twice, the superseding link could name the wrong row. The new row must
    // lie above the earlier ones, and the pending failure of 4711 must point to it.
    EXPECT_GT(rows[2].id, rows[1].id);
    EXPECT_EQ(rows[1].resolvidoPor, rows[2].id);
}

// ---- the ERP's log package

TEST(PacoteIntegracaoLog, InserirLogWritesOneRowInTheCallersTransaction) {
    test::TestDatabase database;
    // The session gets its routines when it is opened. The log package is installed only if
    // installRoutines has not already registered the procedure, so that it is not registered
    // twice.
    auto s = db::Session::connect({database.file(), "ZEMPO", "zempo"}, [](db::RoutineRegistry& r) {
        erp::installRoutines(r);
        if (!r.hasProcedure("zempo_mat.pkg_integracao_log.inserir_log"))
            erp::installPackageIntegracao(r);
    });
    s->execute(
        "INSERT INTO zempo_mat.integracao_api (id_integracao_api, nome) VALUES (1, 'SMGEO')");
    s->execute(
        "INSERT INTO zempo_mat.integracao_recurso (id_integracao_recurso, id_integracao_api, "
        "nome_recurso) VALUES (5, 1, 'login')");
    // Called directly, the procedure takes the pending flag from its caller: p_resolve_pendencia
    // is 0 here, and the stored resolve_integracao is expected to be 0 as well.
    const std::string bloco =
        "BEGIN zempo_mat.pkg_integracao_log.inserir_log(p_id_integracao_recurso => :r, "
        "p_identificador => :i, p_chave => :c, p_situacao => :s, p_jsonenvio => :e, "
        "p_jsonretorno => :t, p_mensagemretorno => :m, p_resolve_pendencia => 0, "
        "p_id_korvantaapi_contingencia => 0); END;";
    const db::Binds binds = {{"r", 5},         {"i", "Autenticação"},        {"c", "OC 12"},
                             {"s", "Falha"},   {"e", "{\"senha\":\"***\"}"}, {"t", "{}"},
                             {"m", "recusado"}};
    // The procedure writes in the transaction of whoever calls it, so this rollback removes its
    // row. The log of TConexao outlives a rollback only because it is written on a separate
    // connection.
    s->startTransaction();
    s->execute(bloco, binds);
    s->rollback();
    EXPECT_EQ(s->selectValue("SELECT COUNT(*) FROM zempo_mat.integracao_log").asInteger(), 0);
    // The same binds twice, now outside an explicit transaction, must give two separate rows with
    // rising ids: the procedure neither merges equal entries nor rejects them.
    s->execute(bloco, binds);
    s->execute(bloco, binds);
    auto st = s->prepare(
        "SELECT id_integracao_log, situacao, chave, mensagem_retorno, resolve_integracao, "
        "timestamp_log FROM zempo_mat.integracao_log ORDER BY id_integracao_log");
    st->execute();
    ASSERT_TRUE(st->hasRow());
    const int64_t primeiro = st->value(0).asInteger();
    EXPECT_EQ(st->value(1).asString(), "Falha");
    EXPECT_EQ(st->value(2).asString(), "OC 12");
    EXPECT_EQ(st->value(3).asString(), "recusado");
    EXPECT_EQ(st->value(4).asInteger(), 0);
    EXPECT_FALSE(st->value(5).isNull());
    // This step and the last one together fix the count at exactly two rows, so the rolled-back
    // call left nothing behind.
    ASSERT_TRUE(st->next());
    EXPECT_GT(st->value(0).asInteger(), primeiro);
    EXPECT_FALSE(st->next());
}

}  // namespace
}  // namespace zempo
