// The monitoring client against the loopback service: where it finds the service, what it
// sends, how it reads the replies of the registrations and listings, and what it logs.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "integration/NicePlanetAPI.h"
#include "tests/purchasing/monitoring/monitoramento_fixture.h"

namespace zempo::monitoramento_test {

namespace {

// Each TEST_F starts from a new fixture object, so order 500 is inserted before the test body
// runs. A test scripts the service with respondeJson, builds a tNicePlanetAPI on banco() and then
// checks three things: the record returned, the requests servidor kept, and the rows that logs()
// reads back. Nothing is reset between the cases of one test, so the loops clear the log, the
// requests or the changed rows themselves before they count.
class ClienteTest : public MonitoramentoTest {
protected:
    ClienteTest() { insereOrdem(500); }
    Database& banco() { return dataModule->Database1; }
    std::string corpo(const char* path) {
        const auto p = pedidos(path);
        return p.empty() ? "<none>" : p.back().body;
    }
};

// Plain substring search, sensitive to case. An empty parte is found in any text, so
// EXPECT_FALSE(contem(t, "")) would fail whatever t holds.
bool contem(const std::string& texto, const std::string& parte) {
    return texto.find(parte) != std::string::npos;
}

// ---------------------------------------------------------------- helpers

TEST(NicePlanetHelpers, TextHelpers) {
    // Text without braces gives an empty string, not the text itself.
    EXPECT_EQ(recortarJson("sem chave"), "");
    // The cut is made after the last "}", not the first: stopping at the first would give
    // {"a":{"b":1} and lose the brace that closes the outer object.
    EXPECT_EQ(recortarJson("{\"a\":{\"b\":1}} lixo"), "{\"a\":{\"b\":1}}");
    // Positions count from 1: the last "/" of "a/b/c" has index 3 in C++ and is reported as 4.
    // That leaves 0 free to mean not found, as the next case expects.
    EXPECT_EQ(ultimaPosicao("a/b/c", "/"), 4);
    EXPECT_EQ(ultimaPosicao("abc", "/"), 0);
    // The expected result is 0 although "abc" begins with "ab", so with a separator of two
    // characters a 0 does not prove that the text is absent.
    EXPECT_EQ(ultimaPosicao("abc", "ab"), 0);
    EXPECT_EQ(formatarDataIso("   "), "");
    EXPECT_EQ(formatarDataIso("2026-12-01 10:20:30"), "01/12/2026 10:20:30");
    // Quotes and backslashes in the message are escaped, so the error text stays one valid JSON
    // string however the message is written.
    EXPECT_EQ(jsonErro("aspas \" e \\ barra"), "{\"Erro\":\"aspas \\\" e \\\\ barra\"}");
    // The "/" and "?" of an id are encoded, so the id stays one segment of the path and cannot
    // start a query. The dots are left alone here because they are part of a longer segment.
    EXPECT_EQ(codificaSegmento("12/../x?y"), "12%2F..%2Fx%3Fy");
    // A segment made of nothing but ".." is encoded as well, since a bare ".." in a path means the
    // parent folder.
    EXPECT_EQ(codificaSegmento(".."), "%2E%2E");
}

// ---------------------------------------------------------------- resources and login

TEST_F(ClienteTest, ResourceLookup) {
    // The second API copies the URL of row 1 and appends 'outra/', so it reaches the same loopback
    // service without the test knowing its address. The extra folder in the path then shows which
    // of the two rows the client used, and the different user, password and domain show the same
    // in the body.
    const std::string secundaria =
        "INSERT INTO zempo_mat.integracao_api (id_integracao_api, nome, url, usuario, senha, "
        "dominio, id_integracao_api_principal) SELECT 2, 'SMGEO LOGIN', url || 'outra/', "
        "'outro@x', 'senha-outra', 'D2', 1 FROM zempo_mat.integracao_api WHERE "
        "id_integracao_api = 1";
    const std::string semRecurso =
        "DELETE FROM zempo_mat.integracao_recurso WHERE nome_recurso = 'autenticacao'";
    // Compared whole with e.what(), so both missing cases must give exactly this text.
    const std::string faltando =
        "Autenticação SMGEO - Recurso autenticacao não parametrizado na KorvantaAPI! Por "
        "farvor verifique";
    // One table serves both outcomes: an esperado that begins with "/" is a path the login must
    // reach, and any other text is the error it must raise. For an error corpo stays empty and is
    // not compared.
    struct Caso {
        const char* nome;
        std::vector<std::string> sql;  // run before the login
        std::string esperado;          // the path the login reaches, or the error
        std::string corpo;             // of the login, when it is sent
    };
    // The first case shows that the resource name is matched without regard to case. In the
    // second, resource 10 points at API 2, so URL, user, password and domain must all come from
    // row 2. The last renames the API row, and the error must still be the same text.
    const Caso casos[] = {
        {"name in capitals",
         {"UPDATE zempo_mat.integracao_recurso SET nome_recurso = 'AUTENTICACAO' WHERE "
          "nome_recurso = 'autenticacao'"},
         "/smgeo/autenticacao",
         std::string("{\"email\":\"compras@frigorifico.example\",\"senha\":\"") + kSenha +
             "\",\"dominio\":\"FRIGO\"}"},
        {"secondary API",
         {secundaria,
          "UPDATE zempo_mat.integracao_recurso SET id_integracao_api = 2, stored_procedure = "
          "'smgeo/autenticacao2' WHERE id_integracao_recurso = 10"},
         "/outra/smgeo/autenticacao2",
         "{\"email\":\"outro@x\",\"senha\":\"senha-outra\",\"dominio\":\"D2\"}"},
        {"missing, with an SMGEO row", {semRecurso}, faltando, ""},
        {"missing, without an SMGEO row",
         {semRecurso, "UPDATE zempo_mat.integracao_api SET nome = 'OUTRO'"},
         faltando,
         ""},
    };
    // The secondary login has a path of its own and needs its own scripted reply. The first case
    // scripts none here and relies on the reply the fixture already gives for the ordinary login.
    respondeJson("/outra/smgeo/autenticacao2", std::string("{\"X-Token\":\"") + kToken + "\"}");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        servidor.clearRequests();
        for (const std::string& sql : c.sql) executa(sql);
        // Built after the case's SQL has run, so the client sees the changed rows whether it reads
        // them when constructed or at the login.
        tNicePlanetAPI api(banco());
        if (c.esperado[0] == '/') {
            const TAutenticacao a = api.autenticacao("500", "OC");
            EXPECT_EQ(a.token, kToken);
            ASSERT_EQ(servidor.requests().size(), 1u);
            EXPECT_EQ(servidor.lastRequest().path, c.esperado);
            EXPECT_EQ(servidor.lastRequest().method, "POST");
            EXPECT_EQ(servidor.lastRequest().body, c.corpo);
        } else {
            // A try block instead of EXPECT_THROW because the text of the exception is checked
            // too. ADD_FAILURE records the missing error when the call returns normally.
            try {
                api.autenticacao("500", "OC");
                ADD_FAILURE() << "no error";
            } catch (const std::exception& e) {
                EXPECT_EQ(e.what(), c.esperado);
            }
            // The lookup has to fail before anything goes out, so not even a partial login may
            // reach the service.
            EXPECT_EQ(servidor.requests().size(), 0u);
        }
        // Back to the fixture's rows for the next case.
        executa("DELETE FROM zempo_mat.integracao_log");
        // Resource 10 is removed before API 2, because the second case made it point there; in
        // this order no resource is left pointing at a deleted API. It is inserted again last,
        // once row 1 has its name back. For the cases that removed the resource themselves the
        // delete simply finds nothing.
        executa("DELETE FROM zempo_mat.integracao_recurso WHERE id_integracao_recurso = 10");
        executa("DELETE FROM zempo_mat.integracao_api WHERE id_integracao_api = 2");
        executa("UPDATE zempo_mat.integracao_api SET nome = 'SMGEO' WHERE id_integracao_api = 1");
        executa(
            "INSERT INTO zempo_mat.integracao_recurso (id_integracao_recurso, id_integracao_api, "
            "nome_recurso, stored_procedure) VALUES (10, 1, 'autenticacao', 'smgeo/autenticacao')");
    }
}

// Sends one login that succeeds and one that is refused, each with a reply that repeats a secret,
// and compares what the service received with what the client returns and logs. The password must
// be in the request body, while the returned record and the log row hold eight asterisks in its
// place.
TEST_F(ClienteTest, LoginWithAndWithoutTokenNeverStoresTheSecrets) {
    struct Caso {
        const char* nome;
        std::string resposta;
        const char* status;
        const char* smessage;
        const char* situacao;
    };
    // The first reply carries the token twice, under its own key and under "eco", so masking the
    // X-Token field alone would not pass. The second has no token: the status stays empty, the
    // service's message is returned with the password masked, and the log row gets the failure
    // situation.
    const Caso casos[] = {
        {"token", std::string("{\"X-Token\":\"") + kToken + "\",\"eco\":\"" + kToken + "\"}",
         "Autenticado", "", "Executada"},
        {"no token", std::string("{\"message\":\"Senha incorreta: ") + kSenha + "\"}", "",
         "Senha incorreta: ********", "Falha na Execução"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Emptied for each case, so the single row expected below belongs to this login.
        executa("DELETE FROM zempo_mat.integracao_log");
        respondeJson("/smgeo/autenticacao", c.resposta);
        tNicePlanetAPI api(banco());
        const TAutenticacao a = api.autenticacao("500", "OC");
        EXPECT_EQ(a.status, c.status);
        EXPECT_EQ(a.smessage, c.smessage);
        // jsonEnviado is the masked copy of the request. The body that really went out is compared
        // further down, with the password in clear.
        EXPECT_EQ(a.jsonEnviado,
                  "{\"email\":\"compras@frigorifico.example\",\"senha\":\"********\","
                  "\"dominio\":\"FRIGO\"}");
        EXPECT_FALSE(contem(a.jsonRetorno, kToken));
        // The password goes to the service, and only there.
        EXPECT_EQ(servidor.lastRequest().body,
                  std::string("{\"email\":\"compras@frigorifico.example\",\"senha\":\"") + kSenha +
                      "\",\"dominio\":\"FRIGO\"}");
        // The login is the call that obtains the token, so it has none to send.
        EXPECT_FALSE(servidor.lastRequest().hasHeader("X-Token"));
        const auto l = logs();
        ASSERT_EQ(l.size(), 1u);
        EXPECT_EQ(l[0].chave, "OC 500");
        EXPECT_EQ(l[0].identificador, "OC - 500");
        EXPECT_EQ(l[0].situacao, c.situacao);
        // 10 is the id of the 'autenticacao' resource, the same row that ResourceLookup deletes
        // and inserts again.
        EXPECT_EQ(l[0].recurso, 10);
        // Every text column read from the row is searched for both secrets. Streaming t into the
        // failure shows which of the three texts held one.
        for (const std::string& t : {l[0].envio, l[0].retorno, l[0].mensagem}) {
            EXPECT_FALSE(contem(t, kSenha)) << t;
            EXPECT_FALSE(contem(t, kToken)) << t;
        }
    }
}

// A password that is a JSON word or a year, or one of three characters: the replies are stored
// as the service sent them, and the password is masked where it is echoed.
TEST_F(ClienteTest, ShortAndWordLikePasswordsAreMaskedOnlyWhereTheyAreEchoed) {
    // eco where the reply echoes the password; the note holds it only inside longer words.
    auto resposta = [](const std::string& eco, const std::string& senha) {
        // The two arguments separate echoes from lookalikes. With the password "2024" the year,
        // the date and the note "2024s e 2024/25" must survive, while "eco" and the message are
        // masked; with "true" the same holds for the JSON literal after "ativo".
        return "{\"error\":false,\"insert_id\":55,\"ativo\":true,\"ano\":2024,"
               "\"data\":\"2024-12-01T10:20:30\",\"eco\":\"" +
               eco + "\",\"message\":\"senha " + eco + " recebida\",\"nota\":\"" + senha +
               "s e 2024/25\"}";
    };
    // recusa is raw JSON source, spliced between quotes as it stands, while mensagemRecusa is the
    // text after decoding. They differ in more than the mask only where the message has escapes,
    // and there retornoRecusa gives the form expected in the stored reply.
    struct Caso {
        const char* senha;
        std::string recusa;          // the refusal's "message" as the service writes it in JSON
        std::string mensagemRecusa;  // the message stored, with the password masked
        std::string retornoRecusa;   // the message in the stored reply, when not mensagemRecusa
    };
    // The first three passwords are a JSON word, a year and a short word, each standing between
    // spaces. The others put "abc" beside a different neighbour, such as "=", ":", "/", "&", a
    // comma or a quote, and each of these must count as the edge of a word. "abd" stays readable
    // because it is another word.
    const Caso casos[] = {
        {"true", "Senha true incorreta.", "Senha ******** incorreta.", ""},
        {"2024", "Senha 2024 incorreta.", "Senha ******** incorreta.", ""},
        {"abc", "Senha abc incorreta.", "Senha ******** incorreta.", ""},
        // An error text echoes the password as a value, a key's or a path's.
        {"abc", "token=abc inválido", "token=******** inválido", ""},
        {"abc", "senha:abc", "senha:********", ""},
        {"abc", "caminho /abc recusado", "caminho /******** recusado", ""},
        {"abc", "usuario=x&senha=abc&dominio=FRIGO", "usuario=x&senha=********&dominio=FRIGO", ""},
        {"abc", "senha abc&dominio=FRIGO", "senha ********&dominio=FRIGO", ""},
        {"abc", "chave abc= recusada", "chave ********= recusada", ""},
        {"abc", "senhas tentadas: xyz,abc;abd", "senhas tentadas: xyz,********;abd", ""},
        // An escaped literal is written again as the JSON writer writes it.
        {"abc", "Senha \\\"abc\\\"\\nincorreta.", "Senha \"********\"\nincorreta.",
         "Senha \\\"********\\\"\\nincorreta."},
    };
    // Each case has two halves on one client: a registration that succeeds while echoing the
    // password, and then a login that is refused while quoting it.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.recusa);
        // Written before the client is built, so the login below sends this password. It is bound
        // as a parameter and needs no quoting in the SQL.
        executa("UPDATE zempo_mat.integracao_api SET senha = :s", {{"s", c.senha}});
        executa("DELETE FROM zempo_mat.integracao_log");
        respondeJson("/smgeo/autenticacao", std::string("{\"X-Token\":\"") + kToken + "\"}");
        // Here the echo and the note both use the real password. The expected text differs in the
        // first argument alone, so any masking outside the two echoes makes the comparison fail.
        const std::string enviada = resposta(c.senha, c.senha);
        // What the service sent, with the echoes alone masked: "true", 2024 and the dates stay.
        const std::string guardada = resposta("********", c.senha);
        respondeJson("/smgeo/pecuarista_novo", enviada);
        tNicePlanetAPI api(banco());
        std::string retorno;
        // One call makes two exchanges, the login and then the registration. That is why two log
        // rows are expected, with the login at index 0 and the registration at index 1.
        const TPecuarista p = api.inserirPecuarista("101", "{\"nome\":\"JOSE\"}", retorno);
        EXPECT_EQ(p.idPecuarista, "55");
        EXPECT_EQ(retorno, guardada);
        auto l = logs();
        // ASSERT rather than EXPECT: it leaves the test before the indexes below could read past
        // the end of a shorter log.
        ASSERT_EQ(l.size(), 2u);
        EXPECT_EQ(l[0].envio,
                  "{\"email\":\"compras@frigorifico.example\",\"senha\":\"********\","
                  "\"dominio\":\"FRIGO\"}");
        EXPECT_EQ(l[0].retorno, "{\"X-Token\":\"********\"}");
        EXPECT_EQ(l[1].envio, "{\"nome\":\"JOSE\"}");
        EXPECT_EQ(l[1].retorno, guardada);
        EXPECT_EQ(l[1].chave, "PEC 101");
        // The service got the password as it is.
        EXPECT_NE(pedidos("/smgeo/autenticacao")
                      .back()
                      .body.find(std::string("\"senha\":\"") + c.senha + "\""),
                  std::string::npos);

        // A refusal that quotes the password shows it masked, in the record and in the log.
        executa("DELETE FROM zempo_mat.integracao_log");
        respondeJson("/smgeo/autenticacao", "{\"message\":\"" + c.recusa + "\"}");
        // The client already logged in for the registration, yet an explicit autenticacao sends a
        // new login: the refusal scripted just before is what comes back, and the cleared log
        // gains one row.
        const TAutenticacao a = api.autenticacao("500", "OC");
        EXPECT_EQ(a.smessage, c.mensagemRecusa);
        // The reply is expected masked but still valid JSON. In the last case the quotes around
        // the password stay escaped and the line break stays as \n, whereas smessage holds the
        // decoded characters.
        EXPECT_EQ(a.jsonRetorno,
                  "{\"message\":\"" +
                      (c.retornoRecusa.empty() ? c.mensagemRecusa : c.retornoRecusa) + "\"}");
        l = logs();
        ASSERT_EQ(l.size(), 1u);
        EXPECT_EQ(l[0].mensagem, c.mensagemRecusa);
        EXPECT_EQ(l[0].retorno, a.jsonRetorno);
    }
}

// ---------------------------------------------------------------- registrations

TEST_F(ClienteTest, RegistrationReplies) {
    // id and status are the fields of the record returned; situacao is what the log row of the
    // registration must say about the same reply.
    struct Caso {
        const char* nome;
        std::string resposta;
        std::string id;
        std::string status;
        const char* situacao;
    };
    // "dados" outranks "error": the first reply says error true, yet its id 77 is taken and the
    // call counts as executed. A reply without insert_id gives "0" and also counts as executed,
    // but an insert_id that is a string, or an empty "dados" list, is a failure with no id.
    const Caso casos[] = {
        {"error with dados", "{\"error\":true,\"dados\":[{\"id\":\"77\",\"status\":\"ativo\"}]}",
         "77", "ativo", "Executada"},
        {"error without dados", "{\"error\":true,\"message\":\"CPF já cadastrado\"}", "",
         "CPF já cadastrado", "Falha"},
        {"insert_id", "{\"error\":false,\"insert_id\":55}", "55", "", "Executada"},
        {"nothing at all", "{}", "0", "", "Executada"},
        {"insert_id of another type", "{\"insert_id\":\"55\"}", "",
         "Resposta inválida do serviço SMGEO: \"insert_id\" de tipo inesperado.", "Falha"},
        {"cut reply", "{\"error\":false,\"insert", "", "Resposta inválida do serviço SMGEO.",
         "Falha"},
        {"empty dados", "{\"dados\":[]}", "",
         "Resposta inválida do serviço SMGEO: \"dados\" de tipo inesperado.", "Falha"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        executa("DELETE FROM zempo_mat.integracao_log");
        respondeJson("/smgeo/pecuarista_novo", c.resposta);
        tNicePlanetAPI api(banco());
        std::string retorno;
        const TPecuarista p = api.inserirPecuarista("101", "{\"nome\":\"JOSE\"}", retorno);
        EXPECT_EQ(p.idPecuarista, c.id);
        EXPECT_EQ(p.status, c.status);
        // The caller's JSON is forwarded as given, without being rewritten.
        EXPECT_EQ(corpo("/smgeo/pecuarista_novo"), "{\"nome\":\"JOSE\"}");
        // The registration goes out after the login, so the last request is the registration, and
        // its header carries the token from the login's reply.
        EXPECT_EQ(servidor.lastRequest().header("X-Token"), kToken);
        const auto l = logs();
        ASSERT_EQ(l.size(), 2u);  // the login and the registration
        EXPECT_EQ(l[1].chave, "PEC 101");
        EXPECT_EQ(l[1].identificador, "Pecuarista - 101");
        EXPECT_EQ(l[1].situacao, c.situacao);
        EXPECT_EQ(l[1].recurso, 11);
        // The caller gets the reply text unchanged in every case of the table, including the one
        // cut short that could not be read as JSON.
        EXPECT_EQ(retorno, c.resposta);
    }
}

// The two missing inputs stop the call at different points. Without a key the login still takes
// place and a row is logged for the registration; without JSON the call ends before the login and
// leaves no trace in the service or the log.
TEST_F(ClienteTest, RegistrationWithoutKeyOrJson) {
    {
        SCOPED_TRACE("empty key: nothing sent, logged under the login resource");
        tNicePlanetAPI api(banco());
        // Starts with a value, so the check below proves that the call empties retorno and does
        // not merely leave it alone.
        std::string retorno = "x";
        const TPecuarista p = api.inserirPecuarista("", "{\"nome\":\"JOSE\"}", retorno);
        EXPECT_EQ(p.idPecuarista, "");
        EXPECT_EQ(p.status, "");
        EXPECT_EQ(retorno, "");
        EXPECT_TRUE(pedidos("/smgeo/pecuarista_novo").empty());
        const auto l = logs();
        ASSERT_EQ(l.size(), 2u);
        EXPECT_EQ(l[1].chave, "PEC ");
        EXPECT_EQ(l[1].situacao, "Executada");
        // 10 is the login's resource. A registration that is sent is logged under its own, 11 in
        // RegistrationReplies.
        EXPECT_EQ(l[1].recurso, 10);
    }
    // The second block expects no log row and no request at all, so what the first block's login
    // left has to go first.
    executa("DELETE FROM zempo_mat.integracao_log");
    servidor.clearRequests();
    {
        SCOPED_TRACE("empty JSON: no login, nothing logged on a new client");
        tNicePlanetAPI api(banco());
        std::string retorno;
        // The refusal is given twice: as plain text in status and, wrapped in an "Erro" object, in
        // retorno. No exception is raised.
        const TVinculo v = api.inserirVinculo("7", "", retorno);
        EXPECT_EQ(v.status, "JSON de Envio está vazio.");
        EXPECT_EQ(retorno, "{\"Erro\":\"JSON de Envio está vazio.\"}");
        EXPECT_EQ(servidor.requests().size(), 0u);
        EXPECT_TRUE(logs().empty());
    }
}

TEST_F(ClienteTest, RegistrationTable) {
    struct Caso {
        const char* path;
        const char* metodo;
        const char* chave;  // of the log
        const char* identificador;
        // The operations return different record types, each with its own id field. The lambda
        // reduces them to one signature that returns the id as text, so the loop can treat them
        // alike.
        std::function<std::string(tNicePlanetAPI&, std::string&)> chama;
    };
    // The lambdas in the table capture this by reference, so it has to be declared before them and
    // stay alive while the loop runs.
    const std::string envio = "{\"a\":1}";
    // Each row ties a path and an HTTP method to the prefix written in the log. The prefix is
    // shared by the new and the edit operation of one kind: both vinculo calls log "VCL 5", for
    // example. A new operation needs a row here with its own lambda.
    const Caso casos[] = {
        {"/smgeo/pecuarista_editar", "PUT", "PEC 5", "Pecuarista - 5",
         [&](tNicePlanetAPI& a, std::string& r) {
             return a.alterarPecuarista("5", envio, r).idPecuarista;
         }},
        {"/smgeo/propriedade_nova", "POST", "PRO 5", "Propriedade - 5",
         [&](tNicePlanetAPI& a, std::string& r) {
             return a.inserirPropriedade("5", envio, r).idPropriedade;
         }},
        {"/smgeo/propriedade_editar", "PUT", "PRO 5", "Propriedade - 5",
         [&](tNicePlanetAPI& a, std::string& r) {
             return a.alterarPropriedade("5", envio, r).idPropriedade;
         }},
        {"/smgeo/vinculo_novo", "POST", "VCL 5", "Vinculo - 5",
         [&](tNicePlanetAPI& a, std::string& r) {
             return a.inserirVinculo("5", envio, r).idVinculo;
         }},
        {"/smgeo/vinculo_editar", "PUT", "VCL 5", "Vinculo - 5",
         [&](tNicePlanetAPI& a, std::string& r) {
             return a.alterarVinculo("5", envio, r).idVinculo;
         }},
        {"/smgeo/nfe_nova", "POST", "NFe 5", "NFe - 5",
         [&](tNicePlanetAPI& a, std::string& r) { return a.inserirNFe("5", envio, r).idNFe; }},
        {"/smgeo/nfe_editar", "PUT", "NFe 5", "NFe - 5",
         [&](tNicePlanetAPI& a, std::string& r) { return a.alterarNFe("5", envio, r).idNFe; }},
        {"/smgeo/gta_nova", "POST", "GTA 5", "GTA - 5",
         [&](tNicePlanetAPI& a, std::string& r) { return a.inserirGTA("5", envio, r).idGTA; }},
        {"/smgeo/pecuarista_files_editar", "PUT", "APC 5", "Arquivo Pecuarista - 5",
         [&](tNicePlanetAPI& a, std::string& r) {
             return a.alterarArquivoPecuarista("5", envio, r).idArquivo;
         }},
        {"/smgeo/propriedade_files_editar", "PUT", "APR 5", "Arquivo Proprietario - 5",
         [&](tNicePlanetAPI& a, std::string& r) {
             return a.alterarArquivoPropriedade("5", envio, r).idArquivo;
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.path);
        executa("DELETE FROM zempo_mat.integracao_log");
        // Text after the last "}" is cut by the invoice and permit operations only; the others
        // cannot read such a reply.
        const bool recorta = contem(c.path, "nfe") || contem(c.path, "gta");
        // The text " fim" after the object makes the cut visible. Only the replies that are
        // expected to be cut get it.
        respondeJson(c.path, recorta ? "{\"insert_id\":9} fim" : "{\"insert_id\":9}");
        tNicePlanetAPI api(banco());
        std::string retorno;
        const std::string id = c.chama(api, retorno);
        // The reply says 9 in every case. A new record takes that id from the service, but an edit
        // keeps the key it was called with, so the expected id is "5" for PUT and "9" for POST.
        const bool alteracao = std::string(c.metodo) == "PUT";
        EXPECT_EQ(id, alteracao ? "5" : "9");
        // retorno is the text after the cut, so " fim" must be gone from what the caller receives
        // and not merely be skipped while reading.
        if (recorta) {
            EXPECT_EQ(retorno, "{\"insert_id\":9}");
        }
        // Stops the test here when nothing was sent, because back() on an empty vector is
        // undefined.
        ASSERT_FALSE(pedidos(c.path).empty());
        EXPECT_EQ(pedidos(c.path).back().method, c.metodo);
        EXPECT_EQ(pedidos(c.path).back().body, envio);
        const auto l = logs();
        ASSERT_EQ(l.size(), 2u);
        EXPECT_EQ(l[1].chave, c.chave);
        EXPECT_EQ(l[1].identificador, c.identificador);
        EXPECT_EQ(l[1].situacao, "Executada");
    }
}

TEST_F(ClienteTest, Uploads) {
    const std::string arquivo = database.dir() + "/car.pdf";
    {
        // The inner block closes the stream, which flushes the content to disk before the client
        // opens the file. Binary mode keeps the bytes exactly as written, as the comparison of the
        // part needs.
        std::ofstream f(arquivo, std::ios::binary);
        f << "%PDF-1.4 conteudo";
    }
    // comArquivo says whether a part named "file" must arrive. The other fields are expected in
    // every case, since an unusable path does not stop the upload.
    struct Caso {
        const char* nome;
        std::string corpo;
        bool comArquivo;
    };
    // The key is matched exactly: with "File" the upload has no part of either spelling. A path
    // that does not exist and a path to a folder both lead to the same request, with the fields
    // but without a file.
    const Caso casos[] = {
        {"fields and file", "{\"descricao\":\"CAR\",\"tipo\":3,\"file\":\"" + arquivo + "\"}",
         true},
        {"missing file", "{\"descricao\":\"CAR\",\"tipo\":3,\"file\":\"" + arquivo + ".nao\"}",
         false},
        {"a folder is no file",
         "{\"descricao\":\"CAR\",\"tipo\":3,\"file\":\"" + database.dir() + "\"}", false},
        {"File in capitals", "{\"descricao\":\"CAR\",\"tipo\":3,\"File\":\"" + arquivo + "\"}",
         false},
    };
    // Here "dados" is an object that holds insert_id, not the list of the registrations. The URL
    // has its slashes escaped as \/, which a JSON reader gives back as plain "/".
    respondeJson(
        "/smgeo/propriedade_files_novo",
        "{\"dados\":{\"insert_id\":31,\"url\":\"https:\\\\/\\\\/arq.example\\\\/31.pdf\"}}");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        servidor.clearRequests();
        tNicePlanetAPI api(banco());
        std::string retorno;
        const TArquivo a = api.inserirArquivoPropriedade("301", c.corpo, retorno);
        EXPECT_EQ(a.idArquivo, "31");
        EXPECT_EQ(a.url, "https://arq.example/31.pdf");
        const auto p = pedidos("/smgeo/propriedade_files_novo");
        ASSERT_EQ(p.size(), 1u);
        EXPECT_EQ(p[0].header("X-Token"), kToken);
        // The pointer is tested with ASSERT because the next check dereferences it; a missing part
        // ends the test instead of crashing it.
        ASSERT_NE(p[0].part("descricao"), nullptr);
        EXPECT_EQ(p[0].part("descricao")->content, "CAR");
        ASSERT_NE(p[0].part("tipo"), nullptr);
        // The number 3 of the JSON becomes the text "3", since the parts of a form carry text.
        EXPECT_EQ(p[0].part("tipo")->content, "3");
        EXPECT_EQ(p[0].part("File"), nullptr);
        const auto* parte = p[0].part("file");
        EXPECT_EQ(parte != nullptr, c.comArquivo);
        // The EXPECT before this does not stop the test, so a missing part has to be checked again
        // before its content is read.
        if (parte && c.comArquivo) {
            EXPECT_EQ(parte->content, "%PDF-1.4 conteudo");
            EXPECT_EQ(parte->contentType, "application/pdf");
        }
    }
    {
        SCOPED_TRACE("upload data that is no object: nothing sent, failure logged");
        servidor.clearRequests();
        executa("DELETE FROM zempo_mat.integracao_log");
        tNicePlanetAPI api(banco());
        std::string retorno;
        // The data is valid JSON but a list, so there are no named fields to make parts from. The
        // failure comes back in status, not as an exception, and the message is compared by a
        // fragment because more text may surround it.
        const TArquivo a = api.inserirArquivoPecuarista("101", "[1,2]", retorno);
        EXPECT_EQ(a.idArquivo, "");
        EXPECT_EQ(a.url, "");
        EXPECT_TRUE(contem(a.status, "Sem resposta do serviço SMGEO")) << a.status;
        EXPECT_TRUE(pedidos("/smgeo/pecuarista_files_novo").empty());
        EXPECT_EQ(logs().back().situacao, "Falha");
    }
}

// ---------------------------------------------------------------- listings

TEST_F(ClienteTest, ListarPecuarista) {
    // status is what the caller receives and mensagem is what the log row stores; the table shows
    // that a failure may fill one and leave the other empty.
    struct Caso {
        const char* nome;
        std::string resposta;
        std::string id, status;
        const char* situacao;
        const char* mensagem;
    };
    // A bare false, in capitals or not, means that no rancher was found: the log has the message,
    // but the record returned is empty in both fields. For an object it is the other way round:
    // its message goes into the status, framed by the operation and the number asked for, and the
    // log message stays empty.
    const Caso casos[] = {
        {"false", "false", "", "", "Falha na Execução", "Pecuarista não localizado!"},
        {"FALSE", "FALSE", "", "", "Falha na Execução", "Pecuarista não localizado!"},
        {"array", "[{\"id\":\"P1\",\"status\":\"ok\"}]", "P1", "ok", "Executada", ""},
        {"object", "{\"message\":\"sem acesso\"}", "",
         "Listar Pecuarista - sem acesso - CPF: 314.159.265-90", "Falha na Execução", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        executa("DELETE FROM zempo_mat.integracao_log");
        respondeJson("/smgeo/pecuarista", c.resposta);
        tNicePlanetAPI api(banco());
        const TPecuarista p = api.listarPecuarista("314.159.265-90", "500");
        EXPECT_EQ(p.idPecuarista, c.id);
        EXPECT_EQ(p.status, c.status);
        EXPECT_EQ(corpo("/smgeo/pecuarista"), "{\"cpf\":\"314.159.265-90\"}");
        const auto l = logs();
        ASSERT_EQ(l.size(), 2u);
        EXPECT_EQ(l[1].chave, "OC 500");
        EXPECT_EQ(l[1].situacao, c.situacao);
        EXPECT_EQ(l[1].mensagem, c.mensagem);
    }
    // An empty number is answered through the status as well, so callers have to look at it and
    // cannot count on an exception.
    tNicePlanetAPI api(banco());
    EXPECT_EQ(api.listarPecuarista("", "500").status, "CPF não Informado");
}

TEST_F(ClienteTest, ListarPropriedade) {
    // No rancher found by the taxpayer number: the property's links give him.
    respondeJson("/smgeo/propriedade", "[{\"id\":\"FAZ-301\",\"status\":\"ativa\"}]");
    // The false answer is what forces the second way of finding the rancher, through the links
    // scripted next.
    respondeJson("/smgeo/pecuarista", "false");
    // The first link belongs to another property, so taking the first row would give P-X. The
    // client has to match on "propriedade" to arrive at P-7. The property id is appended to this
    // path in the real request.
    respondeJson("/smgeo/vinculos/",
                 "[{\"propriedade\":\"FAZ-999\",\"pecuarista\":\"P-X\"},"
                 "{\"propriedade\":\"FAZ-301\",\"pecuarista\":\"P-7\"}]");
    tNicePlanetAPI api(banco());
    // The third argument is a token the caller already holds; it must be the one sent with the
    // property request in place of one from a new login.
    const TPropriedade p = api.listarPropriedade("SP-301", "500", "token-dado");
    EXPECT_EQ(p.idPropriedade, "FAZ-301");
    EXPECT_EQ(p.status, "ativa");
    EXPECT_EQ(p.pecuarista.idPecuarista, "P-7");
    EXPECT_EQ(corpo("/smgeo/propriedade"), "{\"car\":\"SP-301\"}");
    EXPECT_EQ(pedidos("/smgeo/propriedade").back().header("X-Token"), "token-dado");
    ASSERT_EQ(pedidos("/smgeo/vinculos/").size(), 1u);
    EXPECT_EQ(pedidos("/smgeo/vinculos/")[0].path, "/smgeo/vinculos/FAZ-301");
    EXPECT_EQ(pedidos("/smgeo/vinculos/")[0].method, "GET");
    EXPECT_EQ(pedidos("/smgeo/vinculos/")[0].body, "");
    // The rancher's number as the entity stores it (11 digits: a CPF), formatted.
    EXPECT_EQ(corpo("/smgeo/pecuarista"), "{\"cpf\":\"314.159.265-90\"}");
    // The token was given: the service's login is asked only by listarPecuarista.
    EXPECT_EQ(pedidos("/smgeo/autenticacao").size(), 1u);

    // A rancher number of 14 digits is a CNPJ, whatever its stored length.
    executa("UPDATE zempo_pec.pecuarista SET cpf_cnpj = '48276153000192' WHERE id_entidade = 101");
    // The result is ignored, as only the request matters here. The key stays "cpf" even when the
    // number in it is a CNPJ.
    api.listarPropriedade("SP-301", "500", "token-dado");
    EXPECT_EQ(corpo("/smgeo/pecuarista"), "{\"cpf\":\"48.276.153/0001-92\"}");

    // A property that is not found raises an exception, unlike a rancher that is not found, which
    // leads to the search through the links.
    respondeJson("/smgeo/propriedade", "false");
    try {
        api.listarPropriedade("SP-301", "500", "token-dado");
        ADD_FAILURE() << "no error";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(),
                     "Propriedade não encontrada para o car SP-301! Por forvor verifique");
    }
}

// Checks the lookup that uses the database alone. The SQL of the cases adds up, because nothing is
// restored between them, so their order matters: each case starts from the rows that the earlier
// ones left.
TEST_F(ClienteTest, OfflinePrecedence) {
    struct Caso {
        const char* nome;
        const char* sql;
        const char* propriedade;  // the given property
        std::string idPropriedade, status, idPecuarista, statusPecuarista;
    };
    // In the fourth case the CASE has no ELSE, so 301 gets its code back and every other property,
    // 302 included, becomes NULL. The fifth clears 301 too, and the last two run with no property
    // code at all; they look at the rancher alone.
    const Caso casos[] = {
        // The given property's own id, also when the order's main property has one.
        {"the given property", "", "302", "FAZ-302", "", "PEC-9", ""},
        {"no property given: the order's own", "", "0", "FAZ-301", "", "PEC-9", ""},
        {"the given one without a code on the order's",
         "UPDATE zempo_pec.propriedade_rural SET codigo_fazenda_integracao = NULL WHERE "
         "id_propriedade_rural = 301",
         "302", "FAZ-302", "", "PEC-9", ""},
        {"the given one has no code of its own",
         "UPDATE zempo_pec.propriedade_rural SET codigo_fazenda_integracao = CASE "
         "id_propriedade_rural WHEN 301 THEN 'FAZ-301' END",
         "302", "", "Propriedade Rural não encontrado para este domínio!", "PEC-9", ""},
        {"no code anywhere",
         "UPDATE zempo_pec.propriedade_rural SET codigo_fazenda_integracao = NULL", "302", "",
         "Propriedade Rural não encontrado para este domínio!", "PEC-9", ""},
        {"the property's owner when the supplier has no id",
         "UPDATE zempo_pec.ordem_compra_gado SET id_entidade_proprietario = 201", "302", "", "",
         "PEC-9", ""},
        {"no rancher id", "UPDATE zempo_pec.pecuarista SET id_integracao = NULL", "302", "", "", "",
         "Pecuarista não encontrado para este domínio!"},
    };
    // One client serves all the cases while the rows change beneath it, so an answer kept from an
    // earlier call would make a later case fail.
    tNicePlanetAPI api(banco());
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // An empty string means that the case runs on the rows as they are, so no statement is
        // sent.
        if (*c.sql) executa(c.sql);
        const TPropriedade p = api.listarPropriedadeOffline("500", c.propriedade);
        // When both expected texts are empty the property is not compared. The last two cases use
        // this, because there it still has no code and the rancher is what they are about.
        if (!c.idPropriedade.empty() || !c.status.empty()) {
            EXPECT_EQ(p.idPropriedade, c.idPropriedade);
            EXPECT_EQ(p.status, c.status);
        }
        EXPECT_EQ(p.pecuarista.idPecuarista, c.idPecuarista);
        EXPECT_EQ(p.pecuarista.status, c.statusPecuarista);
    }
    // The order arrives as text, and one that is not a number must raise an error rather than be
    // looked up as some other order.
    EXPECT_THROW(api.listarPropriedadeOffline("quinhentos", "302"), std::exception);
    // Counted over the whole test: no case may contact the service, not even for a login.
    EXPECT_EQ(servidor.requests().size(), 0u);
}

}  // namespace

}  // namespace zempo::monitoramento_test
