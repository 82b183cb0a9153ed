/*
 * Sets up the purchase-order save rules for testing: a database with a small set of rows, the
 * order as a cached record, and a context whose questions and registration queries are answered by
 * the test. A test changes the record with define and posts it with grava. The beforePost handler
 * then runs the rules, records a refusal and aborts the post, which grava reports as false. Posted
 * changes are not applied here and stay in the cache, while SQL run through the session reaches
 * the database. A row changed by SQL must therefore be read again before the record shows it.
 */
#include "tests/purchasing/rules/regras_fixture.h"

#include <cstdlib>

#include "platform/db/abort.h"
#include "purchasing/rules/OrdemCompraRegistro.h"

namespace zempo::test {

using db::Value;
using namespace plantel;

namespace {

// The order record under the field names of the list query.
const char* const kConsulta = R"(
SELECT C.ID_ORDEM_COMPRA_GADO "Número Ordem Compra", C.DATA_COMPRA "Data",
       C.CODIGO_EMPRESA "Empresa", C.DATA_ABATE "Data Abate", C.SITUACAO "Situação",
       C.CODIGO_FUNCIONARIO "Código Funcionário",
       A.CODIGO_ENTIDADE "Código Assessor", A.NOME "Assessor Pecuário",
       P.CODIGO_ENTIDADE "Código Pecuarista", P.NOME "Pecuarista", P.TIPO_ENTIDADE,
       PE.ID_PECUARISTA, D.SIGLA, PA.HABILITADO_UE,
       PA.UTILIZA_VALIDADE_OC, PR.NUMERO_CAR, 0 CAMPO_RESOURCE,
       'O.C: Nº ' || C.ID_ORDEM_COMPRA_GADO NUMERO_DESCRICAO_OC, C.*
  FROM ZEMPO_PEC.ORDEM_COMPRA_GADO C
  JOIN ZEMPO_PEC.PARAMETROS PA ON PA.CODIGO_EMPRESA = C.CODIGO_EMPRESA
  LEFT JOIN ZEMPO_VEN.ENTIDADE A ON A.ID_ENTIDADE = C.ID_ENTIDADE_ACESSOR
  LEFT JOIN ZEMPO_VEN.ENTIDADE P ON P.ID_ENTIDADE = C.ID_ENTIDADE_PROPRIETARIO
  LEFT JOIN ZEMPO_PEC.PECUARISTA PE ON PE.ID_ENTIDADE = C.ID_ENTIDADE_PROPRIETARIO
  LEFT JOIN ZEMPO_PEC.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = C.ID_PROPRIEDADE_RURAL
  LEFT JOIN ZEMPO_PEC.DESTINO_ABATE D ON D.ID_DESTINO_ABATE = C.ID_DESTINO_ABATE
 WHERE C.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO)";

// The statements run in this order, and later rows refer to earlier ones. Property 12 leads
// through its postal code to a city in GO, while its owner, entity 51, is in SP, so a test can
// tell which of the two a state came from.
const char* const kPlantel[] = {
    "INSERT INTO zempo_pec.parametros (codigo_empresa, dias_limite_abate) VALUES (1, 30)",
    "INSERT INTO zempo_pec.parametro_ordem_compra_gado (id_parametro_ordem_compra_gado, "
    "codigo_empresa) VALUES (1, 1)",
    "INSERT INTO zempo_fin.cidade (id_cidade, codigo, descricao, uf) VALUES (1, 1, 'RIO VERDE', "
    "'GO')",
    "INSERT INTO zempo_fin.cep (cep, codigo_cidade) VALUES ('75901-000', 1)",
    "INSERT INTO zempo_ven.entidade (id_entidade, codigo_entidade, nome, cpf_cnpj, tipo_entidade, "
    "uf) VALUES (50, 500, 'JOÃO BATISTA DE OLIVEIRA NETO', '12345678909', 'F', 'SP')",
    "INSERT INTO zempo_ven.entidade (id_entidade, codigo_entidade, nome, cpf_cnpj, tipo_entidade, "
    "uf) VALUES (51, 510, 'AGROPECUARIA TRES RIOS LTDA', '09331827000152', 'J', 'SP')",
    "INSERT INTO zempo_ven.entidade (id_entidade, codigo_entidade, nome, tipo_entidade) "
    "VALUES (60, 600, 'ASSESSORIA PECUÁRIA DO VALE', 'J')",
    "INSERT INTO zempo_pec.pecuarista (id_pecuarista, id_entidade) VALUES (1, 50)",
    "INSERT INTO zempo_pec.pecuarista (id_pecuarista, id_entidade) VALUES (2, 51)",
    "INSERT INTO zempo_pec.propriedade_rural (id_propriedade_rural, id_entidade, descricao, "
    "numero_car) VALUES (10, 50, 'FAZENDA SANTA RITA', 'SP-3505500-1')",
    "INSERT INTO zempo_pec.propriedade_rural (id_propriedade_rural, id_entidade, descricao, "
    "numero_car) VALUES (11, 50, 'SITIO BOA VISTA', 'SP-3505500-2')",
    "INSERT INTO zempo_pec.propriedade_rural (id_propriedade_rural, id_entidade, descricao, "
    "numero_car, cep) VALUES (12, 51, 'FAZENDA TRES RIOS', 'GO-5218805-1', '75901-000')",
    "INSERT INTO zempo_pec.destino_abate (id_destino_abate, sigla, exige_conferencia_assinatura) "
    "VALUES (1, 'MI', 0)",
    "INSERT INTO zempo_pec.destino_abate (id_destino_abate, sigla, exige_conferencia_assinatura) "
    "VALUES (2, 'UE', 1)",
    "INSERT INTO zempo_pec.ordem_compra_gado (id_ordem_compra_gado, situacao, codigo_empresa, "
    "id_linha_producao, data_compra, data_abate, id_propriedade_rural, id_entidade_proprietario, "
    "id_entidade_acessor, id_destino_abate, cabeca, tipo_abate) VALUES (1000, 'PE', 1, 1, "
    "TRUNC(SYSDATE), TRUNC(SYSDATE), 10, 50, 60, 1, 12, 'P')",
};

}  // namespace

// Both queries start without a session, because it is opened only in the body. They get it through
// setSession before they are opened.
RegrasTest::RegrasTest() : m_ordem(nullptr, "MainTable"), m_parametroCompra(nullptr) {
    test::isolateSettings();
    m_sessao = m_banco.connect();
    // The rows must be in place before the queries open, or there would be no order to edit and no
    // parameters to read.
    for (const char* sql : kPlantel) m_sessao->execute(sql);
    m_conexao.liga(*m_sessao);

    ConfiguraUpdateOrdemCompra(m_atualizacao);
    m_ordem.setSession(m_sessao.get());
    m_ordem.sql().setText(kConsulta);
    m_ordem.paramByName("ID_ORDEM_COMPRA_GADO").setValue(Value(kOrdem));
    m_ordem.setCachedUpdates(true);
    m_ordem.setUpdateObject(&m_atualizacao);
    // The list's handler: the rules decide; a refusal is shown, its field focused and the post
    // stopped (a refusal without a message is the user's own "No": nothing is shown).
    m_ordem.beforePost = [this](db::Query&) {
        const Verificacao v = AplicaRegrasGravacaoOrdemCompra(contexto);
        if (v) return;
        // Every refusal is kept here, but its text only if it has one. After a user's "No",
        // recusas has an entry while the texts hold just the question.
        recusas.push_back(v);
        if (!v.mensagem.empty()) m_textos.push_back(v.mensagem);
        if (!v.foco.empty()) focos.push_back(v.foco);
        // The exception raised here keeps the post from completing; grava catches it.
        db::silentAbort();
    };
    m_ordem.open();

    m_parametroCompra.setSession(m_sessao.get());
    m_parametroCompra.sql().setText(
        "SELECT * FROM ZEMPO_PEC.PARAMETRO_ORDEM_COMPRA_GADO WHERE CODIGO_EMPRESA = 1");
    m_parametroCompra.open();

    contexto.sessao = m_sessao.get();
    contexto.ordem = &m_ordem;
    contexto.parametroCompra = &m_parametroCompra;
    contexto.empresaLista = 1;
    contexto.detalheVisivel = true;
    contexto.confirma = [this](const std::string& pergunta) {
        // Questions go into the same list as the messages, so a test can check the order in which
        // both appeared.
        m_textos.push_back(pergunta);
        // ADD_FAILURE marks the test as failed but lets it run on, so an answer is still needed;
        // "No" stops the save.
        if (respostas.empty()) {
            ADD_FAILURE() << "an unexpected question: " << pergunta;
            return false;
        }
        const bool sim = respostas.front();
        respostas.pop_front();
        return sim;
    };
    contexto.consultaCNPJ = [this](double empresa, const std::string& cnpj, const std::string& uf) {
        consultas.push_back({empresa, cnpj, uf});
        return respostaCNPJ;
    };
}

// The body runs before the members are destroyed, so the queries close while their session still
// exists.
RegrasTest::~RegrasTest() {
    m_ordem.close();
    m_parametroCompra.close();
}

// Takes the day from the database clock, cut to midnight, so that it equals the TRUNC(SYSDATE) of
// the inserted rows.
double RegrasTest::hoje() {
    return valor("SELECT TRUNC(SYSDATE) FROM DUAL").asFloat();
}

void RegrasTest::abreOrdem(int id) {
    // Closing first makes the next open run the query again, with the new number and with whatever
    // executa has changed since.
    m_ordem.close();
    m_ordem.paramByName("ID_ORDEM_COMPRA_GADO").setValue(Value(id));
    m_ordem.open();
}

void RegrasTest::editaOrdem() {
    m_ordem.edit();
}

void RegrasTest::novaOrdem() {
    m_ordem.append();
    // The number 2000 stays clear of the stored order 1000.
    PreencheNovaOrdemCompra(m_ordem, {2000, hoje(), "ZEMPO", 1, 1});
    definePecuarista(kPecuarista);
    define("ID_PROPRIEDADE_RURAL", kPropriedade);
    define("ID_ENTIDADE_ACESSOR", kAssessor);
    define("Código Assessor", kCodigoAssessor);
    define("ID_DESTINO_ABATE", kDestinoMI);
    // The query reads this and the next three fields from joined tables. A new row was never read,
    // so they are filled by hand to match the chosen destination, property and company.
    define("SIGLA", "MI");
    define("NUMERO_CAR", "SP-3505500-1");
    define("HABILITADO_UE", 0);
    define("UTILIZA_VALIDADE_OC", 0);
    define("CABECA", 12);
}

void RegrasTest::definePecuarista(int idEntidade) {
    define("ID_ENTIDADE_PROPRIETARIO", idEntidade);
    // The entity number goes in here, whereas the query delivers the rancher's own: 51 against 2
    // for the company supplier.
    define("ID_PECUARISTA", idEntidade);
    define("Código Pecuarista",
           valor("SELECT codigo_entidade FROM zempo_ven.entidade WHERE id_entidade = :id",
                 {{"id", idEntidade}}));
    define("Pecuarista", valor("SELECT nome FROM zempo_ven.entidade WHERE id_entidade = :id",
                               {{"id", idEntidade}}));
}

void RegrasTest::define(const char* campo, const Value& v) {
    m_ordem.fieldByName(campo).setValue(v);
}

// Only the abort of a refused post becomes false. Other exceptions pass through and fail the test,
// so a database error can't look like a refusal.
bool RegrasTest::grava() {
    try {
        m_ordem.post();
        return true;
    } catch (const db::Abort&) {
        EXPECT_TRUE(m_ordem.isEditing()) << "a refused post leaves the record in edit";
        return false;
    }
}

// The column name is part of the SQL text, since it can't be bound. The rules read the parameters
// from the open query, so without opening it again they would see the old value.
void RegrasTest::parametroCompra(const std::string& coluna, const Value& v) {
    executa("UPDATE zempo_pec.parametro_ordem_compra_gado SET " + coluna +
                " = :v WHERE codigo_empresa = 1",
            {{"v", v}});
    m_parametroCompra.close();
    m_parametroCompra.open();
}

// No query is opened again here. Values the order's own query takes from this table show up only
// after abreOrdem.
void RegrasTest::parametros(const std::string& coluna, const Value& v) {
    executa("UPDATE zempo_pec.parametros SET " + coluna + " = :v WHERE codigo_empresa = 1",
            {{"v", v}});
}

void RegrasTest::executa(const std::string& sql, const db::Binds& binds) {
    m_sessao->execute(sql, binds);
}

Value RegrasTest::valor(const std::string& sql, const db::Binds& binds) {
    return m_sessao->selectValue(sql, binds);
}

// Focus, registration queries and queued answers are left alone; a test that checks those in
// several rounds clears them itself.
void RegrasTest::limpa() {
    m_textos.clear();
    recusas.clear();
}

}  // namespace zempo::test
