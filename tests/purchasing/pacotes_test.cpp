// The cattle-purchase packages of the stand-in ERP, called the way the screens call them:
// procedures from anonymous blocks with the order bound as a float, functions from SELECT.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/db/error.h"
#include "platform/db/statement.h"
#include "tests/purchasing/fixture.h"

using namespace zempo;
using db::Value;

namespace {

// Fixture for the order tests. The fixture's erro() runs a block and gives back 0 when it went
// through, or the positive error number such as 20102 when it was refused, leaving the message in
// ultimoErro. The tests therefore check codes and texts rather than catching exceptions.
class PacoteOrdemCompra : public test::ComprasTest {
protected:
    // The procedure name is joined into the block because an identifier cannot be a bind variable,
    // while the id stays a bind so that a test can pass a float or a null. The block has no
    // COMMIT, which leaves the outcome to the caller's transaction; the rollback tests depend on
    // that.
    int chama(const std::string& procedimento, const Value& id) {
        return erro("BEGIN ZEMPO_PEC.PKG_ORDEM_COMPRA_GADO." + procedimento +
                        "(:ID_ORDEM_COMPRA_GADO); END;",
                    {{"ID_ORDEM_COMPRA_GADO", id}});
    }
};

// Runs the full matrix of six procedures against six states, 36 combinations, each on a fresh
// order. Eight are allowed, three of them for CANCELAR, and the other 28 must be refused with
// state and marks untouched. A new transition needs a row in casos, and a new state an entry in
// estados.
TEST_F(PacoteOrdemCompra, EachTransitionRunsFromItsStateOnlyAndKeepsItsColumns) {
    // What a transition does to the closing and to the approval marks (date and user).
    enum Marca { Poe, Limpa, Mantem };
    // One transition with its source states, its target and what happens to the two pairs of
    // marks. The pairs are independent: APROVAR sets the approval and keeps the closing, while
    // DESFAZER_APROVAR clears the approval and stamps the closing anew.
    struct Caso {
        const char* procedimento;
        const char* de;  // the states it runs from, separated by commas
        const char* para;
        Marca fechamento;
        Marca aprovacao;
    } casos[] = {
        {"FECHAR", "PE", "FE", Poe, Mantem},
        {"DESFAZER_FECHAR", "FE", "PE", Limpa, Mantem},
        {"CANCELAR", "PE,FE,AP", "CA", Limpa, Limpa},
        {"DESFAZER_CANCELAR", "CA", "PE", Limpa, Mantem},
        {"APROVAR", "FE", "AP", Mantem, Poe},
        {"DESFAZER_APROVAR", "AP", "FE", Poe, Limpa},
    };
    // AC and RE appear in no row's list of source states, so they exercise the refusal of all six
    // procedures.
    const char* estados[] = {"PE", "FE", "AP", "AC", "RE", "CA"};
    // Checks one pair of marks, a date column and its user column, against the expected effect.
    // diaPosto matters for Poe alone, so the calls that expect Mantem can pass 0.
    auto confere = [&](int id, Marca m, const char* data, const char* usuario, double diaPosto) {
        switch (m) {
            case Poe:
                // The stored date may carry a time of day, so it is cut to the whole day before
                // being compared with hoje().
                EXPECT_EQ(std::floor(coluna(id, data).asFloat()), diaPosto) << data;
                EXPECT_EQ(coluna(id, usuario).asString(), "ZEMPO") << usuario;
                break;
            case Limpa:
                EXPECT_TRUE(coluna(id, data).isNull()) << data;
                EXPECT_TRUE(coluna(id, usuario).isNull()) << usuario;
                break;
            case Mantem:
                // OUTRO was written before the call and a transition stamps ZEMPO, so finding
                // OUTRO here shows that the user mark was neither overwritten nor cleared.
                EXPECT_EQ(coluna(id, usuario).asString(), "OUTRO") << usuario;
                break;
        }
    };
    // Counts on across both loops, so no combination reuses an order that an earlier transition
    // has changed.
    int id = 0;
    for (const Caso& c : casos) {
        for (const char* estado : estados) {
            SCOPED_TRACE(std::string(c.procedimento) + " from " + estado);
            insereOrdem(++id, estado);
            // Marks of an earlier life of the order, which the transition sets, clears or keeps.
            s->execute(
                "UPDATE zempo_pec.ordem_compra_gado SET data_fechamento = TRUNC(SYSDATE) - 9, "
                "usuario_fechamento = 'OUTRO', data_aprovacao = TRUNC(SYSDATE) - 8, "
                "usuario_aprovacao = 'OUTRO' "
                "WHERE id_ordem_compra_gado = :id",
                {{"id", id}});
            const int codigo = chama(c.procedimento, Value(static_cast<double>(id)));
            // Both sides are wrapped in commas so that whole codes are compared: for CANCELAR,
            // ",FE," is found in ",PE,FE,AP,", while ",AC," is not and takes the refusal branch.
            if ((std::string(",") + c.de + ",").find(std::string(",") + estado + ",") ==
                std::string::npos) {
                // A refusal must leave no trace: the code is 20102, the state is the one inserted
                // and both user marks are still OUTRO.
                EXPECT_EQ(codigo, 20102) << ultimoErro;
                EXPECT_EQ(situacao(id), estado);
                confere(id, Mantem, "data_fechamento", "usuario_fechamento", 0);
                confere(id, Mantem, "data_aprovacao", "usuario_aprovacao", 0);
                continue;
            }
            // Fatal on purpose: if an allowed transition failed, the checks of state and marks
            // below would only add misleading failures.
            ASSERT_EQ(codigo, 0) << ultimoErro;
            EXPECT_EQ(situacao(id), c.para);
            confere(id, c.fechamento, "data_fechamento", "usuario_fechamento", hoje());
            confere(id, c.aprovacao, "data_aprovacao", "usuario_aprovacao", hoje());
        }
    }
}

// Separates three refusals by code: 20102 for an order in the wrong state, 20101 for an order that
// does not exist and 20103 for a null id. ultimoErro is read directly after the call it belongs
// to, since the next call replaces it. The last check feeds in a message with its ORA-20102 prefix
// and expects the bare text back.
TEST_F(PacoteOrdemCompra, RefusalsNameTheOrderAndItsState) {
    insereOrdem(7, "AP");
    EXPECT_EQ(chama("FECHAR", Value(7.0)), 20102);
    EXPECT_EQ(ultimoErro, "Ordem de Compra 7 está Aprovada: não é possível fechar.");
    EXPECT_EQ(chama("APROVAR", Value(8.0)), 20101);
    EXPECT_EQ(ultimoErro, "Ordem de Compra 8 não encontrada.");
    EXPECT_EQ(chama("CANCELAR", Value()), 20103);
    // The error form shows the package's own wording.
    EXPECT_EQ(s->selectValue(
                   "SELECT ZEMPO.PKG_ERRO.MENSAGEM_ERRO(:m) FROM DUAL",
                   {{"m", "ORA-20102: Ordem de Compra 7 está Aprovada: não é possível fechar."}})
                  .asString(),
              "Ordem de Compra 7 está Aprovada: não é possível fechar.");
}

// Both orders are inserted before any transaction starts, so the rollbacks undo the package's
// changes and leave the rows in place to be read afterwards. A COMMIT inside the procedures would
// make the rollback checks fail.
TEST_F(PacoteOrdemCompra, RollbackUndoesTheApprovalAndCommitKeepsIt) {
    insereOrdem(1, "FE");
    insereOrdem(2, "FE");
    s->startTransaction();
    ASSERT_EQ(chama("APROVAR", Value(1.0)), 0) << ultimoErro;
    EXPECT_EQ(situacao(1), "AP");
    s->rollback();
    EXPECT_EQ(situacao(1), "FE");
    EXPECT_TRUE(coluna(1, "data_aprovacao").isNull());
    EXPECT_TRUE(coluna(1, "usuario_aprovacao").isNull());

    s->startTransaction();
    ASSERT_EQ(chama("APROVAR", Value(2.0)), 0) << ultimoErro;
    s->commit();
    EXPECT_EQ(situacao(2), "AP");

    // Undoing an approval is rolled back as well.
    s->startTransaction();
    ASSERT_EQ(chama("DESFAZER_APROVAR", Value(2.0)), 0) << ultimoErro;
    s->rollback();
    EXPECT_EQ(situacao(2), "AP");
    // DESFAZER_APROVAR clears this user, so a value here shows that the rollback restored the mark
    // along with the state.
    EXPECT_FALSE(coluna(2, "usuario_aprovacao").isNull());
}

// A modification request is accepted from two states with different effects: an approved order
// goes back to FE, a received one stays RE. The other four states are refused with 20102 and must
// leave no request row, no link on the order and no changed user mark.
TEST_F(PacoteOrdemCompra, ModificationOpensARequestOnApprovedOrReceivedOrdersOnly) {
    struct Caso {
        const char* de;
        const char* para;  // nullptr: refused
    } casos[] = {{"AP", "FE"},    {"RE", "RE"},    {"PE", nullptr},
                 {"FE", nullptr}, {"CA", nullptr}, {"AC", nullptr}};
    int id = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.de);
        insereOrdem(++id, c.de);
        s->execute(
            "UPDATE zempo_pec.ordem_compra_gado SET data_fechamento = TRUNC(SYSDATE) - 9, "
            "usuario_fechamento = 'OUTRO', data_aprovacao = TRUNC(SYSDATE) - 8, "
            "usuario_aprovacao = 'OUTRO' WHERE id_ordem_compra_gado = :id",
            {{"id", id}});
        const int codigo = chama("gera_log_modificao_oc", Value(static_cast<double>(id)));
        // Captures id by reference and queries when called, so it counts the requests of the
        // current order after the procedure has run.
        const auto pedidos = [&] {
            return s
                ->selectValue(
                    "SELECT COUNT(*) FROM zempo_pec.modifica_oc WHERE id_ordem_compra_gado = :id",
                    {{"id", id}})
                .asInteger();
        };
        if (!c.para) {
            EXPECT_EQ(codigo, 20102) << ultimoErro;
            EXPECT_EQ(situacao(id), c.de);
            EXPECT_TRUE(coluna(id, "id_modifica_oc").isNull());
            EXPECT_EQ(coluna(id, "usuario_aprovacao").asString(), "OUTRO");
            EXPECT_EQ(pedidos(), 0);
            continue;
        }
        ASSERT_EQ(codigo, 0) << ultimoErro;
        EXPECT_EQ(situacao(id), c.para);
        // The order keeps the id of its open request in this column. The request is then read
        // through that link, which proves that the link and the row agree, not merely that both
        // exist.
        const Value modificacao = coluna(id, "id_modifica_oc");
        ASSERT_FALSE(modificacao.isNull());
        auto st = s->prepare(
            "SELECT id_ordem_compra_gado, TRUNC(data), usuario, situacao "
            "FROM zempo_pec.modifica_oc WHERE id_modifica_oc = :m");
        st->bind("m", modificacao);
        st->execute();
        ASSERT_TRUE(st->hasRow());
        EXPECT_EQ(st->value(0).asInteger(), id);
        EXPECT_EQ(st->value(1).asFloat(), hoje());
        EXPECT_EQ(st->value(2).asString(), "ZEMPO");
        // A new request starts as P; gera_aprov_modificacao_oc later turns it into A, as the test
        // of the modification approval shows.
        EXPECT_EQ(st->value(3).asString(), "P");
        if (std::string(c.de) == "AP") {
            // Back to closed as undoing the approval leaves it.
            EXPECT_EQ(coluna(id, "data_fechamento").asFloat(), hoje());
            EXPECT_EQ(coluna(id, "usuario_fechamento").asString(), "ZEMPO");
            EXPECT_TRUE(coluna(id, "data_aprovacao").isNull());
            EXPECT_TRUE(coluna(id, "usuario_aprovacao").isNull());
        } else {
            // A received order keeps its state, so its earlier closing and approval users must
            // survive the request.
            EXPECT_EQ(coluna(id, "usuario_fechamento").asString(), "OUTRO");
            EXPECT_EQ(coluna(id, "usuario_aprovacao").asString(), "OUTRO");
        }
    }

    // It joins the caller's transaction: a rollback leaves neither request nor state change.
    insereOrdem(++id, "AP");
    s->startTransaction();
    ASSERT_EQ(chama("gera_log_modificao_oc", Value(static_cast<double>(id))), 0) << ultimoErro;
    s->rollback();
    EXPECT_EQ(situacao(id), "AP");
    EXPECT_TRUE(coluna(id, "id_modifica_oc").isNull());
    EXPECT_EQ(s->selectValue("SELECT COUNT(*) FROM zempo_pec.modifica_oc WHERE "
                             "id_ordem_compra_gado = :id",
                             {{"id", id}})
                  .asInteger(),
              0);
}

// An unknown code such as XX gives NULL instead of an error. The SUBSTR to ten characters cuts
// none of the expected texts, the longest of which, such as Cancelada, have nine.
TEST_F(PacoteOrdemCompra, DescricaoSituacaoOfEveryCode) {
    struct Caso {
        const char* codigo;
        const char* texto;  // nullptr: NULL
    } casos[] = {{"PE", "Pendente"}, {"FE", "Fechada"},   {"AP", "Aprovada"}, {"AC", "Calculada"},
                 {"RE", "Recebida"}, {"CA", "Cancelada"}, {"XX", nullptr},    {"", nullptr}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        const Value v = s->selectValue(
            "SELECT SUBSTR(ZEMPO_PEC.PKG_ORDEM_COMPRA_GADO.DESCRICAO_SITUACAO(:s), 1, 10) FROM "
            "DUAL",
            {{"s", c.codigo}});
        if (c.texto)
            EXPECT_EQ(v.asString(), c.texto);
        else
            EXPECT_TRUE(v.isNull());
    }
}

// ---- slaughter forecast

class PrevisaoEscala : public test::ComprasTest {
protected:
    // Returns F for a closed day of a production line and P for an open one. The day is a number
    // whose fraction is the time, so dia + 0.6 is 14:24 on the same day.
    std::string situacaoPrevisao(int linha, double dia) {
        return s
            ->selectValue(
                "SELECT ZEMPO_PEC.PKG_ESCALA_ORDEM_COMPRA.SITUACAO_PREVISAO_EMPRESA(:linha, :data) "
                "FROM DUAL",
                {{"linha", linha}, {"data", Value::date(dia)}})
            .asString();
    }
    // Unlike the helper for orders, this block commits after the procedure, so a close or reopen
    // is already permanent when the call returns. A refusal raises before the COMMIT is reached.
    int chama(const std::string& procedimento, int linha, double dia) {
        return erro("BEGIN zempo_pec.pkg_escala_ordem_compra." + procedimento +
                        "(:id_linha_producao, :data_abate); COMMIT; END;",
                    {{"id_linha_producao", linha}, {"data_abate", Value::date(dia)}});
    }
};

TEST_F(PrevisaoEscala, CloseAndReopenADayOfALine) {
    const double dia = hoje() + 2;
    EXPECT_EQ(situacaoPrevisao(1, dia), "P");  // a day without a row is open

    // The time of the date given does not matter: the day is closed.
    ASSERT_EQ(chama("fechar_previsao_escala", 1, dia + 0.6), 0) << ultimoErro;
    EXPECT_EQ(situacaoPrevisao(1, dia), "F");
    EXPECT_EQ(situacaoPrevisao(1, dia + 0.9), "F");
    EXPECT_EQ(situacaoPrevisao(1, dia + 1), "P");
    EXPECT_EQ(situacaoPrevisao(2, dia), "P");
    EXPECT_EQ(chama("fechar_previsao_escala", 1, dia), 20112);

    ASSERT_EQ(chama("reabrir_previsao_escala", 1, dia), 0) << ultimoErro;
    EXPECT_EQ(situacaoPrevisao(1, dia), "P");
    EXPECT_EQ(chama("reabrir_previsao_escala", 1, dia), 20113);
    EXPECT_EQ(chama("reabrir_previsao_escala", 1, dia + 5), 20113);

    // Closing again after a reopening.
    ASSERT_EQ(chama("fechar_previsao_escala", 1, dia), 0) << ultimoErro;
    EXPECT_EQ(situacaoPrevisao(1, dia), "F");
    EXPECT_EQ(
        s->selectValue("SELECT usuario_fechamento FROM zempo_pec.previsao_escala_abate").asString(),
        "ZEMPO");
}

TEST_F(PrevisaoEscala, TheListReadsTheStateOfEachOrdersDay) {
    insereOrdem(1, "AP", 2);
    insereOrdem(2, "FE", 2, 3);
    insereOrdem(3, "PE", 3);
    ASSERT_EQ(chama("fechar_previsao_escala", 1, hoje() + 2), 0) << ultimoErro;
    auto st = s->prepare(
        "SELECT C.ID_ORDEM_COMPRA_GADO, "
        "ZEMPO_PEC.PKG_ESCALA_ORDEM_COMPRA.SITUACAO_PREVISAO_EMPRESA(C.ID_LINHA_PRODUCAO, "
        "C.DATA_ABATE) "
        "SITUACAO_ESCALA_OC FROM ZEMPO_PEC.ORDEM_COMPRA_GADO C ORDER BY 1");
    std::vector<std::string> estados;
    // execute() already stands on the first row when there is one, so the loop tests hasRow()
    // before reading and calls next() afterwards. ORDER BY 1 makes the positions in estados follow
    // the order ids.
    for (st->execute(); st->hasRow(); st->next()) estados.push_back(st->value(1).asString());
    EXPECT_EQ(estados, (std::vector<std::string>{"F", "P", "P"}));
}

// The block is written out here because chama() takes the day as a double and cannot pass a null
// date. The procedure refuses the null with 20111, whereas the function answers P, so a list row
// without line or day reads as open and does not fail.
TEST_F(PrevisaoEscala, MissingArgumentsAreRefused) {
    EXPECT_EQ(erro("BEGIN zempo_pec.pkg_escala_ordem_compra.fechar_previsao_escala(:l, :d); END;",
                   {{"l", 1}, {"d", Value()}}),
              20111);
    EXPECT_EQ(s->selectValue(
                   "SELECT zempo_pec.pkg_escala_ordem_compra.situacao_previsao_empresa(NULL, NULL) "
                   "FROM DUAL")
                  .asString(),
              "P");
}

// ---- monitoring status, distances and the purchase unit

TEST_F(PacoteOrdemCompra, StatusMonitoramentoFollowsTheLatestRequest) {
    // The pairs are inserted in the order listed, so the last one is the latest request and
    // decides the status. With a first value of 2 the second value picks Liberado, Alerta or
    // Bloqueado; 0 and 1 give Em Análise, and 3 gives Dados Insuficientes.
    struct Caso {
        const char* nome;
        std::vector<std::pair<Value, Value>>
            pedidos;  // (situacao_solicitacao, situacao_monitoramento)
        const char* status;
    } casos[] = {
        {"no request", {}, "Não Solicitado"},
        {"open request", {{0, Value()}}, "Em Análise"},
        {"under analysis", {{1, 0}}, "Em Análise"},
        {"released", {{2, 1}}, "Liberado"},
        {"alert", {{2, 2}}, "Alerta"},
        {"blocked", {{2, 3}}, "Bloqueado"},
        {"insufficient data", {{3, Value()}}, "Dados Insuficientes"},
        {"a new request after a block", {{2, 3}, {1, Value()}}, "Em Análise"},
        {"released after a block", {{2, 3}, {2, 1}}, "Liberado"},
    };
    // ordem separates the cases, so requests of one never affect another. pedido runs on across
    // all cases, which keeps the ids unique and makes a later request carry the higher id.
    int ordem = 0, pedido = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ++ordem;
        for (const auto& [solicitacao, monitoramento] : c.pedidos)
            s->execute(
                "INSERT INTO zempo_pec.ordem_compra_monitoramento (id_ordem_compra_monitoramento, "
                "id_ordem_compra_gado, situacao_solicitacao, situacao_monitoramento) VALUES (:id, "
                ":ordem, :sol, :mon)",
                {{"id", ++pedido}, {"ordem", ordem}, {"sol", solicitacao}, {"mon", monitoramento}});
        EXPECT_EQ(s->selectValue(
                       "SELECT ZEMPO_PEC.PKG_ORDEM_COMPRA_MONITORAMENTO.STATUS_MONITORAMENTO(:o) "
                       "FROM DUAL",
                       {{"o", ordem}})
                      .asString(),
                  c.status);
    }
}

// T reads the dirt-road distance and A the asphalt one. A company without a row and a null
// property both give 0, so callers can add up without handling NULL, but an unknown kind such as X
// is an error.
TEST_F(PacoteOrdemCompra, DistanciaPropriedadeRuralPerCompanyAndKind) {
    s->execute(
        "INSERT INTO zempo_pec.propriedade_rural (id_propriedade_rural, id_entidade, descricao) "
        "VALUES (1, 1, 'A')");
    s->execute(
        "INSERT INTO zempo_pec.propriedade_rural_distancia (id_propriedade_rural, codigo_empresa, "
        "distancia_terra, "
        "distancia_asfalto) VALUES (1, 1, 12.5, 40)");
    const char* sql =
        "SELECT zempo_pec.pkg_propriedade_rural_distanc.DISTANCIA_PROPRIEDADE_RURAL(:p, :e, :t) "
        "FROM DUAL";
    EXPECT_EQ(s->selectValue(sql, {{"p", 1}, {"e", 1}, {"t", "T"}}).asFloat(), 12.5);
    EXPECT_EQ(s->selectValue(sql, {{"p", 1}, {"e", 1}, {"t", "A"}}).asFloat(), 40);
    EXPECT_EQ(s->selectValue(sql, {{"p", 1}, {"e", 2}, {"t", "A"}}).asFloat(),
              0);  // no distances for company 2
    EXPECT_EQ(s->selectValue(sql, {{"p", Value()}, {"e", 1}, {"t", "T"}}).asFloat(), 0);
    EXPECT_THROW(s->selectValue(sql, {{"p", 1}, {"e", 1}, {"t", "X"}}), db::Error);
}

// The unit is looked up by company. Company 3 has no parameter row and gets NULL, not a default,
// so a caller has to cope with a missing unit.
TEST_F(PacoteOrdemCompra, UnidadeCompraOfTheCompanyParameters) {
    s->execute(
        "INSERT INTO zempo_pec.parametro_ordem_compra_gado (id_parametro_ordem_compra_gado, "
        "codigo_empresa, "
        "unidade_compra) VALUES (1, 1, 'A')");
    s->execute(
        "INSERT INTO zempo_pec.parametro_ordem_compra_gado (id_parametro_ordem_compra_gado, "
        "codigo_empresa, "
        "unidade_compra) VALUES (2, 2, 'KG')");
    const char* sql = "SELECT ZEMPO_PEC.PKG_PARAM_ORDEM_COMPRA_GADO.UNIDADE_COMPRA(:e) FROM DUAL";
    EXPECT_EQ(s->selectValue(sql, {{"e", 1}}).asString(), "A");
    EXPECT_EQ(s->selectValue(sql, {{"e", 2}}).asString(), "KG");
    EXPECT_TRUE(s->selectValue(sql, {{"e", 3}}).isNull());
}

// Order 1 has two items and one payment term. Approving its open modification copies them into the
// modification's own tables and moves it from P to A. Without an open modification the call
// succeeds and copies nothing.
TEST_F(PacoteOrdemCompra, ModificationApprovalCopiesItemsAndTermsOfTheOpenModificationOnly) {
    insereOrdem(1, "FE");
    for (const char* sql : {
             "INSERT INTO zempo_pec.especie_gado (id_especie_gado, descricao) VALUES (1, 'BOI')",
             "INSERT INTO zempo_pec.especie_gado (id_especie_gado, descricao) VALUES (2, "
             "'VACA')",
             "INSERT INTO zempo_pec.item_ordem_compra_gado (id_item_ordem_compra_gado, "
             "id_ordem_compra_gado, id_especie_gado, quantidade, peso_medio, valor_arroba) "
             "VALUES (11, 1, 1, 20, 18.5, 310)",
             "INSERT INTO zempo_pec.item_ordem_compra_gado (id_item_ordem_compra_gado, "
             "id_ordem_compra_gado, id_especie_gado, quantidade, peso_medio, valor_arroba) "
             "VALUES (12, 1, 2, 5, 16, 290)",
             "INSERT INTO zempo_pec.forma_pagamento_ordem_compra (id_forma_pagamen_ordem_compra, "
             "id_ordem_compra_gado, codigo_forma_pagamento, porcentagem) VALUES (21, 1, 3, 100)",
         })
        s->execute(sql);
    const std::string bloco =
        "Begin\nzempo_pec.pkg_ordem_compra_gado.gera_aprov_modificacao_oc(:id_ordem_compra_gado); "
        "commit;\nEnd;";
    // No modification open: nothing is generated.
    EXPECT_EQ(erro(bloco, {{"id_ordem_compra_gado", Value(1.0)}}), 0);
    // A table name cannot be bound, so it is joined into the text; the callers pass literals.
    auto conta = [&](const char* tabela) {
        return s->selectValue(std::string("SELECT COUNT(*) FROM zempo_pec.") + tabela).asInteger();
    };
    EXPECT_EQ(conta("modifica_oc_item"), 0);

    // Two modifications of the same order, one after the other: each gets its own copy.
    for (int m : {5, 6}) {
        s->execute(
            "INSERT INTO zempo_pec.modifica_oc (id_modifica_oc, id_ordem_compra_gado, situacao) "
            "VALUES (:m, 1, 'P')",
            {{"m", m}});
        // The order must point at the new modification before the block runs. The UPDATE needs no
        // WHERE because order 1 is the only one inserted here.
        s->execute("UPDATE zempo_pec.ordem_compra_gado SET id_modifica_oc = :m", {{"m", m}});
        ASSERT_EQ(erro(bloco, {{"id_ordem_compra_gado", Value(1.0)}}), 0) << ultimoErro;
        EXPECT_EQ(s->selectValue("SELECT situacao FROM zempo_pec.modifica_oc WHERE "
                                 "id_modifica_oc = :m",
                                 {{"m", m}})
                      .asString(),
                  "A");
    }
    // Two items copied for each of two modifications make 4, and one term for each makes 2. The
    // second run must not add to modification 5, which is already A by then.
    EXPECT_EQ(conta("modifica_oc_item"), 4);
    EXPECT_EQ(conta("modifica_oc_prazo"), 2);
    // The items of order 1 have quantities 20 and 5, so one clean copy sums to 25; a doubled copy
    // would give 50.
    EXPECT_EQ(s->selectValue("SELECT SUM(quantidade) FROM zempo_pec.modifica_oc_item WHERE "
                             "id_modifica_oc = 6")
                  .asInteger(),
              25);
    EXPECT_EQ(s->selectValue("SELECT porcentagem FROM zempo_pec.modifica_oc_prazo WHERE "
                             "id_modifica_oc = 5")
                  .asFloat(),
              100);
}

// A package variable belongs to the session and not to the transaction, so the assignment needs no
// COMMIT to last until it is read on the same connection.
TEST_F(PacoteOrdemCompra, GerarRegistrosFlagLivesPerSession) {
    EXPECT_EQ(erro("BEGIN ZEMPO_PEC.PKG_LOTE_ABATE_PRECO.g_gerar_registros := 1; END;"), 0)
        << ultimoErro;
    EXPECT_EQ(s->packageVariable("zempo_pec.pkg_lote_abate_preco.g_gerar_registros").asInteger(),
              1);
    // A second connection has its own copy of the package state and must see the initial 0,
    // although the first session has set 1.
    auto outra = database.connect();
    EXPECT_EQ(
        outra->packageVariable("zempo_pec.pkg_lote_abate_preco.g_gerar_registros").asInteger(), 0);
}

}  // namespace
