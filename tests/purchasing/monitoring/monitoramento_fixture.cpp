/*
 * Builds the small ERP world in which the monitoring tests run and reads back what a call left
 * behind. The constructor seeds the database, points API 1 at the loopback server, installs the
 * request handler and publishes the data module through the global DataModule_Library; the
 * destructor takes the global parts down again. Replies scripted by a test land in a map that the
 * handler searches on every request, which is why both sides take the same mutex. The insert and
 * query helpers use the session the data module is attached to, so tests and tested code share one
 * view of the data.
 */
#include "tests/purchasing/monitoring/monitoramento_fixture.h"

#include <cstdlib>

#include "platform/db/statement.h"
#include "platform/ui/translation.h"

namespace zempo::monitoramento_test {

namespace {
// The position decides the row id, because the constructor numbers these names from 10:
// autenticacao is 10, solicitacao 27, solicitacao_consulta 28 and monitoramento 29. Tests compare
// logged resource ids with such numbers, so a name added anywhere but at the end shifts them.
const char* const kRecursos[] = {
    "autenticacao",
    "pecuarista_novo",
    "pecuarista_editar",
    "pecuarista_files_novo",
    "pecuarista_files_editar",
    "propriedade_nova",
    "propriedade_editar",
    "propriedade_files_novo",
    "propriedade_files_editar",
    "vinculo_novo",
    "vinculo_editar",
    "nfe_nova",
    "nfe_editar",
    "gta_nova",
    "pecuarista",
    "propriedade",
    "vinculos",
    "solicitacao",
    "solicitacao_consulta",
    "monitoramento",
};
}  // namespace

MonitoramentoTest::MonitoramentoTest() {
    test::isolateSettings();
    // Must be in place before a test creates an API object, so that the loopback server's
    // certificate can be verified. The final 1 overwrites a value inherited from the environment.
    setenv("ZEMPO_NICEPLANET_CA_FILE", servidor.caFile().c_str(), 1);
    session = database.connect("USUARIO1", "senha1");
    // Rows that others refer to go in first, such as city 1 before company 1, and entity 101
    // before its rancher and properties. API 1 is named here by the purchase parameters but
    // created only by the next statement.
    for (const char* sql : {
             "INSERT INTO zempo_fin.cidade (id_cidade, codigo, descricao, uf) VALUES (1, 1, "
             "'BARRETOS', 'SP')",
             "INSERT INTO zempo_fis.empresa (codigo_empresa, razao_social, cgc, codigo_cidade) "
             "VALUES (1, 'FRIGORIFICO BARRETOS LTDA', '48276153000192', 1)",
             "INSERT INTO zempo.permissao_empresa (usuario, codigo_empresa) VALUES ('USUARIO1', "
             "1)",
             "INSERT INTO zempo.direito_usuario (usuario, no_insert, no_update, no_delete) "
             "VALUES ('USUARIO1', 0, 0, 0)",
             "INSERT INTO zempo_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao, "
             "tipo_processo, ativa) VALUES (1, 1, 'ABATE BARRETOS', 'M', 1)",
             "INSERT INTO zempo_fin.indice (codigo_indice, descricao) VALUES (1, 'REAL')",
             "INSERT INTO zempo_pec.parametros (codigo_empresa, aprovacao_ordem_compra, "
             "dias_limite_abate) VALUES (1, 0, 30)",
             "INSERT INTO zempo_pec.parametro_ordem_compra_gado (id_parametro_ordem_compra_gado, "
             "codigo_empresa, utiliza_integracao_niceplanet, niceplanet_id_api, "
             "niceplanet_codigo_unidade) VALUES (1, 1, 1, 1, 'UN01')",
             "INSERT INTO zempo_ven.entidade (id_entidade, codigo_entidade, nome, cpf_cnpj, ativa, "
             "tipo_entidade, uf) VALUES (101, 101, 'JOSE CARLOS MENEZES', '31415926590', 1, 'F', "
             "'SP')",
             "INSERT INTO zempo_ven.entidade (id_entidade, codigo_entidade, nome, ativa, "
             "tipo_entidade) VALUES (201, 201, 'PAULO HENRIQUE ASSIS', 1, 'F')",
             "INSERT INTO zempo_ven.tipo_entidade (id_tipo_entidade, codigo_tipo_entidade, "
             "descricao) VALUES (5, 5, 'PECUARISTA')",
             "INSERT INTO zempo_ven.tipo_entidade (id_tipo_entidade, codigo_tipo_entidade, "
             "descricao) VALUES (6, 6, 'ASSESSOR PECUARIO')",
             "INSERT INTO zempo_ven.relacionamento_entidade (id_entidade, id_tipo_entidade) "
             "VALUES (101, 5)",
             "INSERT INTO zempo_ven.relacionamento_entidade (id_entidade, id_tipo_entidade) "
             "VALUES (201, 6)",
             "INSERT INTO zempo_pec.pecuarista (id_pecuarista, id_entidade, id_integracao) "
             "VALUES (101, 101, 'PEC-9')",
             "INSERT INTO zempo_pec.propriedade_rural (id_propriedade_rural, id_entidade, "
             "descricao, numero_car, codigo_fazenda_integracao) VALUES (301, 101, "
             "'FAZENDA SANTA HELENA', 'SP-301', 'FAZ-301')",
             "INSERT INTO zempo_pec.propriedade_rural (id_propriedade_rural, id_entidade, "
             "descricao, numero_car, codigo_fazenda_integracao) VALUES (302, 101, "
             "'FAZENDA BOA VISTA', 'SP-302', 'FAZ-302')",
             "INSERT INTO zempo_pec.especie_gado (id_especie_gado, descricao) VALUES (1, 'BOI')",
         })
        session->execute(sql);
    // The address is bound because it is known only once the server runs. Its trailing slash
    // matters: resource paths are stored without a leading one, as in "smgeo/solicitacao".
    session->execute(
        "INSERT INTO zempo_mat.integracao_api (id_integracao_api, nome, url, usuario, senha, "
        "dominio) VALUES (1, 'SMGEO', :url, 'compras@frigorifico.example', :senha, 'FRIGO')",
        {{"url", servidor.url() + "/"}, {"senha", kSenha}});
    int id = 10;
    for (const char* r : kRecursos)
        session->execute(
            "INSERT INTO zempo_mat.integracao_recurso (id_integracao_recurso, id_integracao_api, "
            "nome_recurso, stored_procedure) VALUES (:id, 1, :nome, :caminho)",
            {{"id", id++}, {"nome", r}, {"caminho", std::string("smgeo/") + r}});
    // Runs for each request the server receives, and holds the lock until the reply has been
    // copied out, so a concurrent responde cannot replace the entry being read.
    servidor.setHandler([this](const test::RecordedRequest& r) {
        std::lock_guard<std::mutex> lock(m_mutex);
        const test::ScriptedReply* melhor = nullptr;
        size_t tamanho = 0;
        // With "/smgeo/solicitacao" and "/smgeo/solicitacao_consulta/" both registered, a request
        // for "/smgeo/solicitacao_consulta/88" matches both and takes the longer. Different keys
        // of equal length cannot both start one path, so >= settles no tie; it only lets an empty
        // key serve as a catch-all.
        for (const auto& [caminho, resposta] : m_respostas)
            if (r.path.rfind(caminho, 0) == 0 && caminho.size() >= tamanho) {
                melhor = &resposta;
                tamanho = caminho.size();
            }
        return melhor ? *melhor : test::ScriptedReply(404, "{\"message\":\"not found\"}");
    });
    // Default login reply; a test that registers the same path replaces it.
    respondeJson("/smgeo/autenticacao", std::string("{\"X-Token\":\"") + kToken + "\"}");

    dataModule = std::make_unique<TDataModule_Library>();
    // The global is a plain pointer; the fixture keeps ownership of the module and of the session
    // attached below.
    DataModule_Library = dataModule.get();
    dataModule->Database1.attach(session.get());
    // The tests compare Portuguese texts, such as "Em Análise".
    ui::translator().setLanguage(ui::Portuguese);
}

// Closes the database while the session still exists, and clears the global before the module is
// destroyed so that it never points at a dead object.
MonitoramentoTest::~MonitoramentoTest() {
    dataModule->Database1.close();
    DataModule_Library = nullptr;
    dataModule.reset();
    unsetenv("ZEMPO_NICEPLANET_CA_FILE");
}

// A second call for the same path overwrites the first, which lets a loop of cases script a new
// reply on each pass.
void MonitoramentoTest::responde(const std::string& path, test::ScriptedReply reply) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_respostas[path] = std::move(reply);
}

// Keeps the order of arrival. The match is by prefix, so "/smgeo/solicitacao" also returns
// requests to "/smgeo/solicitacao_consulta/"; end the path with a slash to narrow it.
std::vector<test::RecordedRequest> MonitoramentoTest::pedidos(const std::string& path) const {
    std::vector<test::RecordedRequest> out;
    for (const test::RecordedRequest& r : servidor.requests())
        if (r.path.rfind(path, 0) == 0) out.push_back(r);
    return out;
}

// With receb 0 both receiving columns stay Null; with 302, say, the receiving owner becomes 101,
// the entity that owns both seeded properties.
void MonitoramentoTest::insereOrdem(int id, const std::string& situacao, int receb) {
    session->execute(
        "INSERT INTO zempo_pec.ordem_compra_gado (id_ordem_compra_gado, tipo_registro, "
        "situacao, codigo_empresa, id_linha_producao, data_compra, data_emissao, data_abate, "
        "id_entidade_proprietario, id_propriedade_rural, id_entidade_acessor, codigo_indice, "
        "cabeca, id_propriedade_rural_receb, id_entidade_proprietario_receb) VALUES (:id, 'C', "
        ":situacao, 1, 1, TRUNC(SYSDATE), TRUNC(SYSDATE), TRUNC(SYSDATE), 101, 301, 201, 1, 10, "
        ":receb, :entidadeReceb)",
        {{"id", id},
         {"situacao", situacao},
         {"receb", receb == 0 ? db::Value() : db::Value(receb)},
         {"entidadeReceb", receb == 0 ? db::Value() : db::Value(101)}});
}

void MonitoramentoTest::insereLinha(const Linha& l) {
    session->execute(
        "INSERT INTO zempo_pec.ordem_compra_monitoramento (id_ordem_compra_monitoramento, "
        "id_ordem_compra_gado, id_solicitacao, data_solicitacao, situacao_solicitacao, "
        "id_monitoramento, usuario_solicitacao, id_propriedade_rural) VALUES (:id, :ordem, :sol, "
        "TRUNC(SYSDATE), :sit, :mon, 'USUARIO1', :prop)",
        {{"id", l.id},
         {"ordem", l.ordem == 0 ? db::Value() : db::Value(l.ordem)},
         {"sol", l.solicitacao.empty() ? db::Value() : db::Value(l.solicitacao)},
         {"sit", l.situacao},
         {"mon", l.monitoramento.empty() ? db::Value() : db::Value(l.monitoramento)},
         {"prop", l.propriedade}});
}

void MonitoramentoTest::executa(const std::string& sql, const db::Binds& binds) {
    session->execute(sql, binds);
}

db::Value MonitoramentoTest::valor(const std::string& sql, const db::Binds& binds) {
    return session->selectValue(sql, binds);
}

// Sorting by id gives the order of writing, so index 0 is the earliest entry since the table was
// last emptied. The selected columns must stay in the order of Log's members, which are filled by
// position.
std::vector<MonitoramentoTest::Log> MonitoramentoTest::logs() {
    std::vector<Log> out;
    auto st = session->prepare(
        "SELECT chave, situacao, json_envio, json_retorno, mensagem_retorno, identificador, "
        "id_integracao_recurso FROM zempo_mat.integracao_log ORDER BY id_integracao_log");
    st->execute();
    // Null becomes an empty string, so a test cannot tell the two apart in these columns.
    auto texto = [&](int i) {
        const db::Value v = st->value(i);
        return v.isNull() ? std::string() : v.asString();
    };
    for (; st->hasRow(); st->next())
        out.push_back(
            {texto(0), texto(1), texto(2), texto(3), texto(4), texto(5), st->value(6).asInteger()});
    return out;
}

}  // namespace zempo::monitoramento_test
