#pragma once
// The purchasing tests: a fresh ERP database (no demo data) with a session of the schema owner,
// and a few helpers that write the rows a test needs.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/db/error.h"
#include "platform/db/session.h"
#include "tests/support/testdb.h"

namespace zempo::test {

class ComprasTest : public ::testing::Test {
protected:
    ComprasTest() : s(database.connect()) {}

    // An order of company 1, line 1, slaughtered diasAbate days from today.
    void insereOrdem(int id, const std::string& situacao, int diasAbate = 0, int linha = 1) {
        s->execute(
            "INSERT INTO zempo_pec.ordem_compra_gado (id_ordem_compra_gado, situacao, "
            "codigo_empresa, "
            "id_linha_producao, data_abate) VALUES (:id, :situacao, 1, :linha, TRUNC(SYSDATE) + "
            ":dias)",
            {{"id", id}, {"situacao", situacao}, {"linha", linha}, {"dias", diasAbate}});
    }
    db::Value coluna(int id, const std::string& nome) {
        return s->selectValue(
            "SELECT " + nome + " FROM zempo_pec.ordem_compra_gado WHERE id_ordem_compra_gado = :id",
            {{"id", id}});
    }
    std::string situacao(int id) { return coluna(id, "situacao").asString(); }
    // The Oracle code of the error a statement raises; 0 when it runs.
    int erro(const std::string& sql, const db::Binds& binds = {}) {
        try {
            s->execute(sql, binds);
        } catch (const db::Error& e) {
            ultimoErro = e.message();
            return e.code();
        }
        return 0;
    }
    double hoje() { return s->selectValue("SELECT TRUNC(SYSDATE) FROM DUAL").asFloat(); }

    TestDatabase database;
    std::unique_ptr<db::Session> s;
    std::string ultimoErro;
};

}  // namespace zempo::test
