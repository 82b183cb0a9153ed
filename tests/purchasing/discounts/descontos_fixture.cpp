/*
 * Prepares the discount tables that the discount tests link to an order, and gives those tests
 * ways to read, add and block the links. The constructor builds weight classes, carcass types and
 * percentages for two companies, then one order with no link made here. Tests can then create
 * links directly or install triggers that make the database refuse a write. The helpers work on
 * the fixture's own session, and the triggers last on that connection until they are dropped.
 */
#include "tests/purchasing/discounts/descontos_fixture.h"

#include <sqlite3.h>

#include "platform/db/session.h"
#include "platform/db/statement.h"

namespace zempo::lista_oc_test {

DescontosTest::DescontosTest() {
    insereEspecieVaca();
    // The two ox classes of company 1 meet without overlapping: a weight of 240 belongs to class
    // 11, and 240.001 is the first of class 12. Class 91 belongs to company 2 and covers the whole
    // range for the same species.
    for (const char* sql : {
             "UPDATE zempo_pec.parametro_ordem_compra_gado SET controle_desconto = 1 WHERE "
             "codigo_empresa = 1",
             "INSERT INTO zempo_pec.classificacao_pesagem (id_classificacao_pesagem, "
             "id_especie_gado, descricao, codigo_empresa, peso_inicial, peso_final) VALUES (11, 1, "
             "'BOI LEVE', 1, 0, 240)",
             "INSERT INTO zempo_pec.classificacao_pesagem (id_classificacao_pesagem, "
             "id_especie_gado, descricao, codigo_empresa, peso_inicial, peso_final) VALUES (12, 1, "
             "'BOI PESADO', 1, 240.001, 9999)",
             "INSERT INTO zempo_pec.classificacao_pesagem (id_classificacao_pesagem, "
             "id_especie_gado, descricao, codigo_empresa, peso_inicial, peso_final) VALUES (21, 2, "
             "'VACA UNICA', 1, 0, 9999)",
             "INSERT INTO zempo_pec.classificacao_pesagem (id_classificacao_pesagem, "
             "id_especie_gado, descricao, codigo_empresa, peso_inicial, peso_final) VALUES (91, 1, "
             "'BOI ARAGUAINA', 2, 0, 9999)",
             "INSERT INTO zempo_pec.tipificacao_gado (id_tipificacao_gado, descricao) VALUES (1, "
             "'NORMAL')",
             "INSERT INTO zempo_pec.tipificacao_gado (id_tipificacao_gado, descricao) VALUES (2, "
             "'TF')",
             "INSERT INTO zempo_pec.qualidade_carcaca (id_qualidade_carcaca, descricao) VALUES (1, "
             "'NORMAL')",
             "INSERT INTO zempo_pec.qualidade_carcaca (id_qualidade_carcaca, descricao) VALUES (2, "
             "'REGULAR')",
         })
        executa(sql);
    // Fields run in declaration order, so {3, 1, 12, 1, 2, 3} is table 3 of company 1: class 12,
    // type 1, quality 2, at 3 percent. Table 9 is the only one of company 2.
    const struct {
        int id, empresa, classe, tipificacao, qualidade;
        double percentual;
    } tabelas[] = {{1, 1, 11, 1, 1, 2}, {2, 1, 11, 2, 1, 1}, {3, 1, 12, 1, 2, 3},
                   {4, 1, 21, 1, 1, 4}, {5, 1, 21, 2, 2, 5}, {9, 2, 91, 1, 1, 7}};
    for (const auto& t : tabelas)
        executa(
            "INSERT INTO zempo_pec.tabela_desconto (id_tabela_desconto, codigo_empresa, "
            "id_classificacao_pesagem, id_tipificacao_gado, id_qualidade_carcaca, "
            "percentual_desconto) VALUES (:id, :e, :c, :t, :q, :p)",
            {{"id", t.id},
             {"e", t.empresa},
             {"c", t.classe},
             {"t", t.tipificacao},
             {"q", t.qualidade},
             {"p", t.percentual}});
    insere({1});
}

// Sorted by table id, so a test can compare the result with a literal list whatever the order of
// linking. An order without links gives an empty vector.
std::vector<int> DescontosTest::vinculadas(int ordem) {
    auto st = session->prepare(
        "SELECT id_tabela_desconto FROM zempo_pec.ordem_compra_tabela_desconto WHERE "
        "id_ordem_compra_gado = :o ORDER BY id_tabela_desconto");
    st->bind("o", db::Value(ordem));
    std::vector<int> ids;
    for (st->execute(); st->hasRow(); st->next()) ids.push_back(int(st->value(0).asInteger()));
    return ids;
}

// Copies the percentage from the discount table as it is now, dated three days back under user
// ZEMPO. The link's id is 100 + tabela, so table 3 gives 103 and linking the same table twice
// would repeat the id. An unknown table selects no row and inserts nothing.
void DescontosTest::vincula(int tabela, int ordem) {
    executa(
        "INSERT INTO zempo_pec.ordem_compra_tabela_desconto (id_oc_tabela_desconto, "
        "id_tabela_desconto, id_ordem_compra_gado, percentual_desconto, data_criacao, "
        "usuario_criacao) SELECT :id, id_tabela_desconto, :o, percentual_desconto, "
        "TRUNC(SYSDATE) - 3, 'ZEMPO' FROM zempo_pec.tabela_desconto WHERE id_tabela_desconto = :t",
        {{"id", 100 + tabela}, {"o", ordem}, {"t", tabela}});
}

// Runs on the raw SQLite handle, for statements meant for SQLite itself such as its triggers. A
// failed ASSERT_EQ leaves only this function, so the calling test goes on with the failure
// recorded.
void DescontosTest::sqlite(const std::string& sql) {
    char* erro = nullptr;
    ASSERT_EQ(sqlite3_exec(session->handle(), sql.c_str(), nullptr, nullptr, &erro), SQLITE_OK)
        << (erro ? erro : "");
}

// Refuses the link of one table and lets the others through: with 3, tables 1 and 2 can still be
// linked. ABORT undoes the refused statement but not earlier ones of the transaction. The quoted
// name is a single identifier, dot included. The trigger's name is fixed, so a second call needs
// semRecusas first.
void DescontosTest::recusaVinculo(int tabela) {
    sqlite(
        "CREATE TEMP TRIGGER recusa_vinculo BEFORE INSERT ON "
        "\"zempo_pec.ordem_compra_tabela_desconto\" WHEN NEW.id_tabela_desconto = " +
        std::to_string(tabela) + " BEGIN SELECT RAISE(ABORT, 'vinculo recusado'); END");
}

// Has no WHEN clause, so an update that touches any link row is refused, while inserts and deletes
// still work.
void DescontosTest::recusaAlteracao() {
    sqlite(
        "CREATE TEMP TRIGGER recusa_alteracao BEFORE UPDATE ON "
        "\"zempo_pec.ordem_compra_tabela_desconto\" BEGIN SELECT RAISE(ABORT, 'alteracao "
        "recusada'); END");
}

// IF EXISTS allows the call when only one of the triggers, or neither, was installed.
void DescontosTest::semRecusas() {
    sqlite("DROP TRIGGER IF EXISTS recusa_vinculo");
    sqlite("DROP TRIGGER IF EXISTS recusa_alteracao");
}

}  // namespace zempo::lista_oc_test
