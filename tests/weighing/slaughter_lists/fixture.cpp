/*
 * Builds the rows the slaughter-list tests print from, adds weighings to them and fetches the
 * expected output. The constructor changes data that the base classes have already created, then
 * shifts the session's clock. insere writes one weighing, and muitas repeats it inside a single
 * transaction. esperado takes the bytes a test produced and returns those to compare them with.
 */
#include "tests/weighing/slaughter_lists/fixture.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/db/format.h"
#include "platform/db/session.h"
#include "platform/ui/translation.h"

namespace zempo::abate_test {

using db::Value;

ListasTest::ListasTest() {
    ui::translator().setLanguage(ui::Portuguese);
    for (const char* sql : {
             "INSERT INTO zempo_ven.entidade (id_entidade, codigo_entidade, nome) VALUES (102, "
             "102, 'AGROPECUARIA BOA VISTA')",
             "INSERT INTO zempo_fin.cidade (id_cidade, codigo, descricao, uf) VALUES (1, 1, "
             "'BARRETOS', 'SP')",
             "INSERT INTO zempo_fin.cep (cep, codigo_cidade) VALUES ('14780-120', 1)",
             "INSERT INTO zempo_pec.propriedade_rural (id_propriedade_rural, id_entidade, "
             "descricao, cep) VALUES (201, 101, 'FAZENDA SANTA RITA', '14780-120')",
             "UPDATE zempo_pec.ordem_compra_gado SET id_entidade_acessor = 102, "
             "id_propriedade_rural = 201",
             "UPDATE zempo_pec.recebimento_gado SET id_propriedade_rural = 201",
             "INSERT INTO zempo_pec.qualidade_carcaca (id_qualidade_carcaca, descricao) VALUES "
             "(2, 'REGULAR')",
             "INSERT INTO zempo_pec.qualidade_carcaca (id_qualidade_carcaca, descricao) VALUES "
             "(3, 'FRACO')",
             "INSERT INTO zempo_pec.qualidade_carcaca (id_qualidade_carcaca, descricao) VALUES "
             "(4, 'CONSERVA')",
             "INSERT INTO zempo_pec.tipificacao_gado (id_tipificacao_gado, descricao, sigla, "
             "condenacao, desconto) VALUES (6, 'TF', 'TF', 1, 10)",
             "INSERT INTO zempo_pec.tipificacao_gado (id_tipificacao_gado, descricao, sigla, "
             "condenacao, desconto) VALUES (7, 'DESCARTE', 'DC', 1, 0)",
             "INSERT INTO zempo_pec.classificacao_pesagem (id_classificacao_pesagem, "
             "id_especie_gado, descricao, codigo_empresa, ativo, peso_inicial, peso_final) VALUES "
             "(30, 2, 'VACA UNICA', 1, 1, 0, 9999)",
         })
        executa(sql);
    // Without a WHERE clause this dates every order, whereas the start time below goes to lot 10
    // alone.
    executa("UPDATE zempo_pec.ordem_compra_gado SET data_abate = :d",
            {{"d", Value::date(db::strToDate("15/12/2026"))}});
    executa("UPDATE zempo_pec.lote_abate SET data_inicio = :d WHERE id_lote_abate = 10",
            {{"d", Value::date(db::strToDateTime("15/12/2026 07:30"))}});
    // Both values count days, so the difference times 86400 is the shift in seconds: a clock
    // reading 15/12/2026 10:00 is one day behind and gets +86400.
    const double alvo = db::strToDateTime("16/12/2026 10:00");
    s().setClockOffsetSeconds((alvo - s().sysdate()) * 86400.0);
}

ListasTest::~ListasTest() {
    // The handler is set on the class, not on `doc`, so one left by a test would outlive it and
    // reach the next.
    print::TextPrinter::setSetupHandler({});
}

// The carcass numbers come from the id, 5 and 6 for id 3, so different whole ids never share one.
// A negative discount is bound as an empty Value, while 0 is stored as 0.
void ListasTest::insere(const Pesagem& p) {
    executa(
        "INSERT INTO zempo_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, "
        "id_especie_gado, carcaca1, peso1, carcaca2, peso2, id_classificacao_pesagem, "
        "id_qualidade_carcaca, id_tipificacao_gado, percentual_desconto_peso) VALUES (:id, :lote, "
        ":especie, :id * 2 - 1, :p1, :id * 2, :p2, :classe, :q, :t, :d)",
        {{"id", Value(p.id)},
         {"lote", Value(p.lote)},
         {"especie", Value(p.especie)},
         {"p1", Value(p.peso1)},
         {"p2", Value(p.peso2)},
         {"classe", Value(p.classe)},
         {"q", Value(p.qualidade)},
         {"t", Value(p.tipificacao)},
         {"d", p.desconto < 0 ? Value() : Value(p.desconto)}});
}

void ListasTest::muitas(int n, double primeiro) {
    s().startTransaction();
    for (int i = 0; i < n; ++i) {
        const double id = primeiro + i;
        // Weights depend on the id alone, so repeated runs give the same rows. Id 2 gives 114.5
        // and 146, together 260.5 and so class 11; id 5 gives 105.5 and 125, together 230.5 and so
        // class 10.
        const double p1 = 100 + static_cast<int>(id * 37) % 60 + 0.5;
        const double p2 = 100 + static_cast<int>(id * 53) % 60;
        insere({id, p1, p2, 1, p1 + p2 <= 240 ? 10.0 : p1 + p2 <= 270 ? 11.0 : 12.0});
    }
    s().commit();
}

std::string ListasTest::esperado(const std::string& nome, const std::string& atual) {
    const std::string caminho = std::string(ZEMPO_TEST_DIR) + "/expected/" + nome;
    if (const char* u = std::getenv("ZEMPO_UPDATE_EXPECTED"); u && std::string(u) == "1") {
        // The stream closes at the end of this block, which flushes it before the file is read
        // back.
        std::ofstream out(caminho, std::ios::binary);
        out << atual;
    }
    return leArquivo(caminho);
}

// A file that cannot be opened yields an empty string, not an error. Binary mode keeps line ends
// as they are.
std::string leArquivo(const std::string& caminho) {
    std::ifstream in(caminho, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace zempo::abate_test
