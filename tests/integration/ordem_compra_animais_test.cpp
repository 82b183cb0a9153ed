// The document "OrdemCompraAnimais" of a purchase order and its post to the integration API,
// against a loopback server: the document byte for byte, the encoding of each column type and
// of nulls, the members left out, and the results of a post that is not enabled, refused or
// finds no order.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>

#include "data/Datamodule_Library.h"
#include "integration/Webhooks.API.OrdemCompraAnimais.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/net/json.h"
#include "tests/support/httpserver.h"
#include "tests/support/testdb.h"

namespace zempo {
namespace {

// Used on both sides: SetUp stores it as the resource's path, and the tests expect the request at
// "/" plus this text.
const char* const kServico = "webhooks/ordem-compra-animais";
// The same text is checked in two places: as the result of a post and as the message of the
// exception thrown when only the document is built.
const char* const kNaoEncontrada = "Ordem de Compra Animais não foi encontrada, Verifique.";

// Reads in binary mode, so line endings reach the byte comparison unchanged. A missing file throws
// instead of returning an empty text that would look like a wrong document.
std::string arquivo(const std::string& nome) {
    std::ifstream in(std::string(ZEMPO_TEST_DIR) + "/" + nome, std::ios::binary);
    if (!in) throw std::runtime_error("missing " + nome);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The data module attached to a session of USUARIO1 (as DBSync leaves it), the webhooks API
// pointing at the loopback server with the resource "OrdemCompraAnimais", and three orders:
//   4711  company 1, complete: supplier with CNPJ, a traced destination, three monitoring
//         requests, two payment forms and two items;
//   4712  company 1, bare: supplier without CNPJ, no destination, dates or monitoring number,
//         no payment forms or items;
//   4713  company 2, which has no purchasing parameters.
class OrdemCompraAnimaisTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::isolateSettings();
        // Has to be in place before a post, because the API client needs it to open its own
        // connection. NeverRaisesAFailureOfTheClientIsTheResult removes it to provoke that
        // failure.
        setenv("ZEMPO_ROLE_PASSWORD", "papel:secreto", 1);
        session = database.connect("USUARIO1", "senha1");
        modulo = std::make_unique<TDataModule_Library>();
        DataModule_Library = modulo.get();
        // The parameters name the same database file and user as the attached session, with
        // company 1 as the default.
        modulo->Database1.setParams({"SERVER NAME=" + database.file(), "USER NAME=USUARIO1",
                                     "PASSWORD=senha1", "DEFAULT COMPANY=1"});
        modulo->Database1.attach(session.get());

        // The loopback server is a member, so it already exists and has its URL when this row is
        // written.
        exec(
            "INSERT INTO zempo_mat.integracao_api (id_integracao_api, nome, url, usuario, senha) "
            "VALUES (1, 'KorvantaWebhooks', :url, 'integrador', 's3cr3t0-forte')",
            {{"url", server.url()}});
        // The resource hangs on API 1, and its id 10 is the one the log rows are later counted by.
        // The request path is kept in the stored_procedure column.
        exec(
            "INSERT INTO zempo_mat.integracao_recurso (id_integracao_recurso, "
            "id_integracao_api, nome_recurso, stored_procedure) "
            "VALUES (10, 1, 'OrdemCompraAnimais', :sp)",
            {{"sp", kServico}});
        // The default answer is an acceptance; a test that needs a refusal replaces it before
        // posting.
        server.setReply({200, "{\"status\":\"OK\",\"message\":\"recebido\"}"});

        // Only company 1 gets a row here. Orders 4711 and 4713 share supplier 501, so this row is
        // what lets the first be found and the second not.
        exec("INSERT INTO zempo_pec.parametros (codigo_empresa) VALUES (1)");
        exec(
            "INSERT INTO zempo_ven.entidade (id_entidade, nome, cpf_cnpj) "
            "VALUES (501, 'Agropecuária Três Rios', '09331827000152')");
        // Without a CNPJ the document of order 4712 still has the "cnpj" member, as an empty text.
        exec("INSERT INTO zempo_ven.entidade (id_entidade, nome) VALUES (502, 'João Sem CNPJ')");
        exec(
            "INSERT INTO zempo_pec.destino_abate (id_destino_abate, sigla, rastreado) "
            "VALUES (7, 'UE', 1)");
        exec(
            "INSERT INTO zempo_pec.especie_gado (id_especie_gado, descricao, "
            "codigo_material_recebimento) VALUES (3, 'Boi', 880101)");
        exec(
            "INSERT INTO zempo_pec.especie_gado (id_especie_gado, descricao, "
            "codigo_material_recebimento) VALUES (4, 'Vaca', 880102)");

        // The order's own rastreado is 0: the document tells the destination's.
        exec(
            "INSERT INTO zempo_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, "
            "id_propriedade_rural, id_entidade_proprietario, data_emissao, data_embarque, "
            "data_abate, tipo_abate, rastreado, id_destino_abate, peso_morto, pesar_balanca, "
            "funrural_livre) VALUES (4711, 1, 3021, 501, TO_DATE('02/05/2024', 'dd/mm/yyyy'), "
            "TO_DATE('10/05/2024', 'dd/mm/yyyy'), "
            "TO_DATE('11/05/2024 14:30', 'dd/mm/yyyy hh24:mi'), 'P', 0, 7, 1, 0, 0)");
        exec(
            "INSERT INTO zempo_pec.ordem_compra_monitoramento (id_ordem_compra_monitoramento, "
            "id_ordem_compra_gado, id_monitoramento) VALUES (61, 4711, 'MON-2024-0007')");
        exec(
            "INSERT INTO zempo_pec.ordem_compra_monitoramento (id_ordem_compra_monitoramento, "
            "id_ordem_compra_gado, id_monitoramento) VALUES (62, 4711, 'MON-2024-0012')");
        // The third request has no monitoring number, so the order mixes numbered and unnumbered
        // requests.
        exec(
            "INSERT INTO zempo_pec.ordem_compra_monitoramento (id_ordem_compra_monitoramento, "
            "id_ordem_compra_gado) VALUES (63, 4711)");
        exec(
            "INSERT INTO zempo_pec.forma_pagamento_ordem_compra (id_forma_pagamen_ordem_compra, "
            "id_ordem_compra_gado, codigo_forma_pagamento, forma_pagamento, porcentagem, data, "
            "sequencial_especie_titulo) VALUES (9001, 4711, 1, 'VI', 40, "
            "TO_DATE('11/05/2024', 'dd/mm/yyyy'), 12)");
        // This payment date has a time of day, 09:15, while the first form's is at midnight; the
        // expected document file fixes how both are written.
        exec(
            "INSERT INTO zempo_pec.forma_pagamento_ordem_compra (id_forma_pagamen_ordem_compra, "
            "id_ordem_compra_gado, codigo_forma_pagamento, forma_pagamento, porcentagem, data, "
            "sequencial_especie_titulo) VALUES (9002, 4711, 2, 'PR', 60, "
            "TO_DATE('10/06/2024 09:15', 'dd/mm/yyyy hh24:mi'), 14)");
        // The numbers give a round total: 20 x 18.5 x 310 = 114700, which the field type test
        // reads back as "114.700,00".
        exec(
            "INSERT INTO zempo_pec.item_ordem_compra_gado (id_item_ordem_compra_gado, "
            "id_ordem_compra_gado, id_especie_gado, quantidade, peso_medio, valor_arroba, "
            "id_raca) VALUES (8001, 4711, 3, 20, 18.5, 310, 5)");
        // The same product here is 12 x 17.333 x 305.55 = 63553.1778, with more than two decimals,
        // and this item has no breed.
        exec(
            "INSERT INTO zempo_pec.item_ordem_compra_gado (id_item_ordem_compra_gado, "
            "id_ordem_compra_gado, id_especie_gado, quantidade, peso_medio, valor_arroba) "
            "VALUES (8002, 4711, 4, 12, 17.333, 305.55)");

        // The two explicit NULLs keep a column default from filling these fields. The columns left
        // out of the list take whatever the table gives them.
        exec(
            "INSERT INTO zempo_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, "
            "id_entidade_proprietario, tipo_abate, peso_morto) VALUES (4712, 1, 502, NULL, NULL)");
        // A request without a number: the order's document shows it as an empty text, and
        // ConvertsEachColumnTypeAndItsNull uses this row as its row of nulls.
        exec(
            "INSERT INTO zempo_pec.ordem_compra_monitoramento (id_ordem_compra_monitoramento, "
            "id_ordem_compra_gado) VALUES (64, 4712)");

        exec(
            "INSERT INTO zempo_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, "
            "id_entidade_proprietario) VALUES (4713, 2, 501)");
    }
    // The connection is closed while the session still exists, and the global is cleared before
    // the module goes. The variable is removed from the environment because it would otherwise
    // stay set for later tests in the same process.
    void TearDown() override {
        modulo->Database1.close();
        DataModule_Library = nullptr;
        modulo.reset();
        unsetenv("ZEMPO_ROLE_PASSWORD");
    }

    void exec(const std::string& sql, const db::Binds& binds = {}) { session->execute(sql, binds); }
    // Counts the whole log, whatever the order or resource, so zero means that nothing was logged
    // at all.
    int64_t linhasDoLog() {
        return session->selectValue("SELECT COUNT(*) FROM zempo_mat.integracao_log").asInteger();
    }
    static std::string post(const std::string& id, const std::string& operacao) {
        // A starting text that is neither "OK" nor empty, so a call that never sets its result
        // cannot pass for a success.
        std::string resultado = "(não definido)";
        // This local has the name of the fixture's data module but is the object under test; the
        // function is static and does not see the member.
        TOrdemCompraAnimais modulo;
        modulo.Post_OrdemCompraAnimais(id, operacao, resultado, "N");
        return resultado;
    }

    // Members are destroyed from the last to the first, so the session goes before the database it
    // is connected to.
    test::TestDatabase database;
    test::HttpServer server;
    std::unique_ptr<db::Session> session;
    std::unique_ptr<TDataModule_Library> modulo;
};

// ---- the document

TEST_F(OrdemCompraAnimaisTest, PostsTheDocumentOfAnApprovedOrderByteForByte) {
    EXPECT_EQ(post("4711", "I"), "OK");
    // Stops the test when nothing arrived, since the checks below read the last request.
    ASSERT_EQ(server.requestCount(), 1u);
    const test::RecordedRequest r = server.lastRequest();
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.target, std::string("/") + kServico);
    EXPECT_EQ(r.header("Content-Type"), "application/json");
    // Compared as raw text, not as parsed JSON: a change in member order, spacing or number format
    // fails here, as does a line break at the end of the file.
    EXPECT_EQ(r.body, arquivo("ordem_compra_animais_documento.json"));
    // The call is logged under the order's number, with the document sent.
    EXPECT_EQ(session
                  ->selectValue("SELECT json_envio FROM zempo_mat.integracao_log "
                                "WHERE chave = '4711' AND identificador = 'INCLUSÃO'")
                  .asString(),
              r.body);
}

TEST_F(OrdemCompraAnimaisTest, AnOrderWithoutFormsOrItemsLeavesThoseMembersOutAndEncodesNulls) {
    // Builds the document without posting it. The empty order shows the rules side by side: a null
    // text becomes "", a null number or date becomes null, and the payment and item members are
    // absent rather than empty arrays. The order number appears twice, as a number in
    // id_integracao and as text in documento.
    TOrdemCompraAnimais m;
    EXPECT_EQ(net::toJsonText(m.DocumentoOrdemCompraAnimais("4712", "D")),
              "{\"documento\":\"OrdemCompraAnimais\",\"operacao\":\"delete\",\"id_integracao\":"
              "4712,\"dados\":{\"codigo_empresa\":1,\"documento\":\"4712\",\"cnpj\":\"\","
              "\"id_propriedade_rural\":null,\"data_emissao\":null,\"data_embarque\":null,"
              "\"data_abate\":null,\"tipo_abate\":\"\",\"rastreado\":0,\"id_procedencia\":null,"
              "\"peso_morto\":null,\"pesar_balancao\":1,\"funrural_livre\":0,"
              "\"id_monitoramento\":\"\"}}");
}

// The types our database layer reports for the document's columns decide their encoding (see
// the data module); a change of one of them changes the document.
TEST_F(OrdemCompraAnimaisTest, PinsTheFieldTypeOfEveryDocumentColumn) {
    TOrdemCompraAnimais m;
    // Called for what it leaves behind: the object's queries stay open on order 4711, and the
    // checks below read their fields. The returned document is not needed.
    m.DocumentoOrdemCompraAnimais("4711", "I");
    using db::DataType;
    struct Case {
        db::Query* query;
        const char* coluna;
        DataType tipo;
    };
    const Case cases[] = {
        {m.TDadosOrdemCompraAnimais, "CODIGO_EMPRESA", DataType::SmallInt},
        {m.TDadosOrdemCompraAnimais, "DOCUMENTO", DataType::String},
        {m.TDadosOrdemCompraAnimais, "CNPJ", DataType::String},
        {m.TDadosOrdemCompraAnimais, "ID_PROPRIEDADE_RURAL", DataType::LargeInt},
        {m.TDadosOrdemCompraAnimais, "DATA_EMISSAO", DataType::DateTime},
        {m.TDadosOrdemCompraAnimais, "DATA_EMBARQUE", DataType::DateTime},
        {m.TDadosOrdemCompraAnimais, "DATA_ABATE", DataType::DateTime},
        {m.TDadosOrdemCompraAnimais, "TIPO_ABATE", DataType::String},
        {m.TDadosOrdemCompraAnimais, "RASTREADO", DataType::LargeInt},
        {m.TDadosOrdemCompraAnimais, "ID_PROCEDENCIA", DataType::LargeInt},
        {m.TDadosOrdemCompraAnimais, "PESO_MORTO", DataType::SmallInt},
        {m.TDadosOrdemCompraAnimais, "PESAR_BALANCAO", DataType::SmallInt},
        {m.TDadosOrdemCompraAnimais, "FUNRURAL_LIVRE", DataType::SmallInt},
        {m.TDadosOrdemCompraAnimais, "ID_MONITORAMENTO", DataType::String},
        {m.TFormaPagamentoOrdemCompraAnimais, "CODIGO_FORMA_PAGAMENTO", DataType::LargeInt},
        {m.TFormaPagamentoOrdemCompraAnimais, "CODIGO_ESPECIE_TITULO", DataType::LargeInt},
        {m.TFormaPagamentoOrdemCompraAnimais, "DATA_PAGAMENTO", DataType::DateTime},
        {m.TFormaPagamentoOrdemCompraAnimais, "PORCENTAGEM", DataType::Float},
        {m.TItemOrdemCompraAnimal, "ID_RACA", DataType::LargeInt},
        {m.TItemOrdemCompraAnimal, "CODIGO_PRODUTO", DataType::LargeInt},
        {m.TItemOrdemCompraAnimal, "QUANTIDADE", DataType::Integer},
        {m.TItemOrdemCompraAnimal, "MEDIA_PESO", DataType::Float},
        {m.TItemOrdemCompraAnimal, "VALOR_UNITARIO", DataType::Float},
        {m.TItemOrdemCompraAnimal, "VALOR_TOTAL", DataType::Float},
    };
    // Compares the names of the types, so a failure prints readable words, and adds the query and
    // column it concerns.
    for (const Case& c : cases)
        EXPECT_EQ(db::dataTypeName(c.query->fieldByName(c.coluna).dataType()),
                  std::string(db::dataTypeName(c.tipo)))
            << c.query->name() << "." << c.coluna;

    // The value columns show "###,##0.00"; the document keeps the number.
    const db::Field& total = m.TItemOrdemCompraAnimal->fieldByName("VALOR_TOTAL");
    EXPECT_EQ(total.displayFormat(), "###,##0.00");
    EXPECT_EQ(m.TItemOrdemCompraAnimal->fieldByName("VALOR_UNITARIO").displayFormat(),
              "###,##0.00");
    // In the mask the comma and the point only mark the places of the separators; the text uses
    // the module's own, a point for thousands and a comma for decimals. The value is that of the
    // first item, 20 x 18.5 x 310.
    EXPECT_EQ(total.displayText(), "114.700,00");
}

// Every column type, with a value and null, through the generic row conversion.
TEST_F(OrdemCompraAnimaisTest, ConvertsEachColumnTypeAndItsNull) {
    // Fills request 61 with values that would expose a lossy conversion: a time with hours,
    // minutes and seconds, and a text with quotes that JSON has to escape. Request 64 is left as
    // it is.
    exec(
        "UPDATE zempo_pec.ordem_compra_monitoramento SET data_solicitacao = "
        "TO_DATE('03/05/2024 08:05:09', 'dd/mm/yyyy hh24:mi:ss'), situacao_solicitacao = 2, "
        "mensagem = 'Análise \"ok\"' WHERE id_ordem_compra_monitoramento = 61");
    // Only order 4711 gets a weight. Request 64 belongs to order 4712, so its row shows what a
    // null in this column becomes.
    exec(
        "UPDATE zempo_pec.ordem_compra_gado SET peso_origem = 1234.5 "
        "WHERE id_ordem_compra_gado = 4711");

    // Selects one row with values and one with nulls. The ordering by request id makes 61 the
    // first record and 64 the second, which the indexes below rely on.
    db::Query q(*session, "Q");
    q.sql().setText(
        "SELECT m.id_monitoramento, m.data_solicitacao, m.situacao_solicitacao, "
        "o.peso_origem, m.mensagem FROM zempo_pec.ordem_compra_monitoramento m "
        "JOIN zempo_pec.ordem_compra_gado o ON o.id_ordem_compra_gado = m.id_ordem_compra_gado "
        "WHERE m.id_ordem_compra_monitoramento IN (61, 64) "
        "ORDER BY m.id_ordem_compra_monitoramento");
    // Types no column of the ERP's tables reports, as calculated fields.
    q.addCalculatedField("Valor_Moeda", db::DataType::Currency);
    q.addCalculatedField("Valor_Bcd", db::DataType::Bcd);
    q.addCalculatedField("Marcado", db::DataType::Boolean);
    q.addCalculatedField("Dia", db::DataType::Date);
    // Runs per record and skips the one without a monitoring number, so its calculated fields stay
    // null. On the other, "Dia" receives the full date and time, and its Date type is what reduces
    // it to "2024-05-03".
    q.onCalcFields = [](db::Query& d) {
        if (d.fieldByName("ID_MONITORAMENTO").isNull()) return;
        d.fieldByName("Valor_Moeda").setAsFloat(1234.5);
        d.fieldByName("Valor_Bcd").setAsFloat(12.5);
        d.fieldByName("Marcado").setAsBoolean(true);
        d.fieldByName("Dia").setValue(d.fieldByName("DATA_SOLICITACAO").value());
    };
    q.open();

    // Converts the current record only, with the column names in lower case. The numeric types
    // differ: Currency becomes a text with two decimals, "1234.50", while Bcd and the float stay
    // numbers, 12.5 and 1234.5.
    EXPECT_EQ(net::toJsonText(DadosParaJson(q)),
              "{\"id_monitoramento\":\"MON-2024-0007\",\"data_solicitacao\":\"2024-05-03 "
              "08:05:09\",\"situacao_solicitacao\":2,\"peso_origem\":1234.5,\"mensagem\":"
              "\"Análise \\\"ok\\\"\",\"valor_moeda\":\"1234.50\",\"valor_bcd\":12.5,"
              "\"marcado\":true,\"dia\":\"2024-05-03\"}");
    // A date-and-time column named as a pure date loses its time; names in any case.
    EXPECT_EQ(DadosParaJson(q, {"Data_Solicitacao"})["data_solicitacao"], "2024-05-03");

    // The list of pure dates applies to each record, and a null in a listed column stays null. In
    // this second record the null weight comes out as 0, whereas the null integer, Currency and
    // Bcd columns come out as null.
    const net::Json todos = RegistrosParaJson(q, {"data_solicitacao"});
    ASSERT_EQ(todos.size(), 2u);
    EXPECT_EQ(net::toJsonText(todos[1]),
              "{\"id_monitoramento\":\"\",\"data_solicitacao\":null,\"situacao_solicitacao\":"
              "null,\"peso_origem\":0,\"mensagem\":\"\",\"valor_moeda\":null,\"valor_bcd\":null,"
              "\"marcado\":null,\"dia\":null}");
    EXPECT_EQ(q.recNo(), 1) << "the cursor stays where it was";

    // The separator of a peer, not the module's display settings (decimal comma).
    EXPECT_EQ(q.fieldByName("Valor_Moeda").asString(), "1234,5");

    // An empty dataset gives an empty array.
    db::Query vazia(*session, "Vazia");
    vazia.sql().setText("SELECT id_raca FROM zempo_pec.item_ordem_compra_gado WHERE 1 = 0");
    vazia.open();
    EXPECT_EQ(net::toJsonText(RegistrosParaJson(vazia)), "[]");

    // A binary column has no JSON form.
    db::Query binaria(*session, "Binaria");
    // The insert of order 4711 gives this column no value, and the conversion still throws.
    binaria.sql().setText(
        "SELECT pdf_aceite_negociacao_m_futuro FROM zempo_pec.ordem_compra_gado "
        "WHERE id_ordem_compra_gado = 4711");
    binaria.open();
    EXPECT_THROW(DadosParaJson(binaria), std::invalid_argument);
}

// ---- the post

TEST_F(OrdemCompraAnimaisTest, TheOperationLetterReachesTheDocumentButEveryPostIsAPost) {
    // The letter passed in, the word expected in the document and the word expected in the log.
    struct Case {
        const char* letra;
        const char* operacao;
        const char* palavraLog;
    };
    const Case cases[] = {
        {"I", "insert", "INCLUSÃO"},
        {"D", "delete", "EXCLUSÃO"},
        {"U", "update", "ALTERAÇÃO"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.letra);
        // Forgets the previous letter's request, so the last request can only be the one sent in
        // this round.
        server.clearRequests();
        EXPECT_EQ(post("4711", c.letra), "OK");
        const test::RecordedRequest r = server.lastRequest();
        EXPECT_EQ(r.method, "POST");
        EXPECT_EQ(r.target, std::string("/") + kServico);
        const net::Json doc = net::parseJson(r.body);
        EXPECT_EQ(doc["operacao"], c.operacao);
        // Compared as JSON text to tell the number 4711 from the string "4711", which is what
        // "documento" holds on the next line.
        EXPECT_EQ(net::toJsonText(doc["id_integracao"]), "4711");
        EXPECT_EQ(doc["dados"]["documento"], "4711");
        // The log is not emptied between rounds. The count is still 1 because each letter logs
        // under its own word.
        EXPECT_EQ(session
                      ->selectValue("SELECT COUNT(*) FROM zempo_mat.integracao_log "
                                    "WHERE identificador = :p",
                                    {{"p", c.palavraLog}})
                      .asInteger(),
                  1);
    }
}

// Order 9999 does not exist, and with the resource enabled it gives the not-found message, as
// AnOrderNotFoundIsTheResultAndNothingIsSent shows. The "OK" here therefore means that the
// resource is checked before the order.
TEST_F(OrdemCompraAnimaisTest, AResourceNotEnabledIsOkAndSendsNothing) {
    struct Case {
        const char* nome;
        const char* sql;
    };
    const Case cases[] = {
        {"API without a URL", "UPDATE zempo_mat.integracao_api SET url = NULL"},
        {"no resource", "DELETE FROM zempo_mat.integracao_recurso"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nome);
        exec(c.sql);
        // Not even the order is looked for.
        EXPECT_EQ(post("9999", "I"), "OK");
    }
    // Checked once after the loop, so it covers both cases together.
    EXPECT_EQ(server.requestCount(), 0u);
    EXPECT_EQ(linhasDoLog(), 0);
}

TEST_F(OrdemCompraAnimaisTest, ARefusalBecomesTheResultAndIsLogged) {
    // The HTTP status is still 200: the refusal is told by "status" in the body, and its "message"
    // becomes the result.
    server.setReply({200, "{\"status\":\"ERRO\",\"message\":\"x\"}"});
    // Plays a caller that posts inside its own transaction and then gives it up. Log rows written
    // on this connection would vanish with the rollback.
    modulo->Database1.startTransaction();
    EXPECT_EQ(post("4711", "I"), "x");
    modulo->Database1.rollback();
    EXPECT_EQ(server.requestCount(), 1u);
    // The reply and the failure, written on the client's own connection: kept after the
    // caller's rollback.
    EXPECT_EQ(session
                  ->selectValue("SELECT COUNT(*) FROM zempo_mat.integracao_log "
                                "WHERE chave = '4711' AND id_integracao_recurso = 10")
                  .asInteger(),
              2);
}

TEST_F(OrdemCompraAnimaisTest, AnOrderNotFoundIsTheResultAndNothingIsSent) {
    // Four different ways of not finding an order must give the same message, so a caller cannot
    // tell a missing order from one whose company lacks parameters.
    const char* const ids[] = {
        "9999",  // no such order
        "4713",  // its company has no purchasing parameters
        "abc",   // no number: order 0
        "",
    };
    for (const char* id : ids) {
        SCOPED_TRACE(id);
        // The post turns the exception into its result; the document builder, called directly
        // below, lets it out.
        EXPECT_EQ(post(id, "I"), kNaoEncontrada);
        TOrdemCompraAnimais m;
        // EXPECT_THROW looks only at the exception's type. The inner catch checks the message and
        // throws again, so that the macro still sees the exception.
        EXPECT_THROW(
            {
                try {
                    m.DocumentoOrdemCompraAnimais(id, "I");
                } catch (const std::runtime_error& e) {
                    EXPECT_EQ(std::string(e.what()), kNaoEncontrada);
                    throw;
                }
            },
            std::runtime_error);
    }
    // The order is looked up before anything is sent or logged, so a failed lookup leaves no trace
    // in either place.
    EXPECT_EQ(server.requestCount(), 0u);
    EXPECT_EQ(linhasDoLog(), 0);
}

TEST_F(OrdemCompraAnimaisTest, NeverRaisesAFailureOfTheClientIsTheResult) {
    // Without the application role's password the client cannot open its connection.
    unsetenv("ZEMPO_ROLE_PASSWORD");
    std::string resultado;
    // The assignment sits inside the macro, so one call checks both that nothing is thrown and
    // what the result is.
    EXPECT_NO_THROW(resultado = post("4711", "I"));
    EXPECT_FALSE(resultado.empty());
    // The wording comes from the layers below, so the test only asks for some text other than
    // "OK".
    EXPECT_NE(resultado, "OK");
    // Put back before the second half, so that the next failure can only come from the connection
    // to the server.
    setenv("ZEMPO_ROLE_PASSWORD", "papel:secreto", 1);

    // A server that is not there.
    test::ClosedPort fechada;
    // Redirects the API row to a port where nobody listens. The resource stays enabled, so the
    // post gets as far as trying to connect.
    exec("UPDATE zempo_mat.integracao_api SET url = :url", {{"url", fechada.url()}});
    EXPECT_NO_THROW(resultado = post("4711", "I"));
    EXPECT_NE(resultado, "OK");
    EXPECT_FALSE(resultado.empty());
}

}  // namespace
}  // namespace zempo
