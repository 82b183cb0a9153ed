// The write of a lot's reclassified weighings without the screen: a failure halfway undoes the
// whole run, inside the caller's transaction the caller's work is neither committed nor undone,
// and the price lines of a lot not released follow its weighings.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include "platform/db/session.h"
#include "platform/db/statement.h"
#include "purchasing/rules/ReclassificacaoPesagens.h"
#include "tests/purchasing/fixture.h"

namespace zempo {
namespace {

using db::Value;

// Order 1 of company 1 with lot 10; the species BOI (1) and VACA (2), typification and quality
// 1 and 2, and weight classes: BOI 101 up to 240 kg and 102 above, VACA 201 up to 200 and 202
// up to 300 (an inactive one above 300, and one of company 2).
class GravaReclassificacaoTest : public test::ComprasTest {
protected:
    GravaReclassificacaoTest() {
        session = s.get();
        session->setCompany(1);
        insereOrdem(1, "AP");
        for (const char* sql : {
                 "INSERT INTO zempo_pec.especie_gado (id_especie_gado, descricao) VALUES (1, "
                 "'BOI')",
                 "INSERT INTO zempo_pec.especie_gado (id_especie_gado, descricao) VALUES (2, "
                 "'VACA')",
                 "INSERT INTO zempo_pec.tipificacao_gado (id_tipificacao_gado, descricao) VALUES "
                 "(1, 'NORMAL')",
                 "INSERT INTO zempo_pec.tipificacao_gado (id_tipificacao_gado, descricao) VALUES "
                 "(2, 'TF')",
                 "INSERT INTO zempo_pec.qualidade_carcaca (id_qualidade_carcaca, descricao) "
                 "VALUES (1, 'NORMAL')",
                 "INSERT INTO zempo_pec.qualidade_carcaca (id_qualidade_carcaca, descricao) "
                 "VALUES (2, 'REGULAR')",
                 "INSERT INTO zempo_pec.classificacao_pesagem (id_classificacao_pesagem, "
                 "id_especie_gado, descricao, codigo_empresa, ativo, peso_inicial, peso_final) "
                 "VALUES (101, 1, 'BOI ATE 240', 1, 1, 0, 240)",
                 "INSERT INTO zempo_pec.classificacao_pesagem (id_classificacao_pesagem, "
                 "id_especie_gado, descricao, codigo_empresa, ativo, peso_inicial, peso_final) "
                 "VALUES (102, 1, 'BOI ACIMA 240', 1, 1, 240.01, 9999)",
                 "INSERT INTO zempo_pec.classificacao_pesagem (id_classificacao_pesagem, "
                 "id_especie_gado, descricao, codigo_empresa, ativo, peso_inicial, peso_final) "
                 "VALUES (201, 2, 'VACA ATE 200', 1, 1, 0, 200)",
                 "INSERT INTO zempo_pec.classificacao_pesagem (id_classificacao_pesagem, "
                 "id_especie_gado, descricao, codigo_empresa, ativo, peso_inicial, peso_final) "
                 "VALUES (202, 2, 'VACA 200 A 300', 1, 1, 200.01, 300)",
                 "INSERT INTO zempo_pec.classificacao_pesagem (id_classificacao_pesagem, "
                 "id_especie_gado, descricao, codigo_empresa, ativo, peso_inicial, peso_final) "
                 "VALUES (203, 2, 'VACA ACIMA 300 INATIVA', 1, 0, 300.01, 9999)",
                 "INSERT INTO zempo_pec.classificacao_pesagem (id_classificacao_pesagem, "
                 "id_especie_gado, descricao, codigo_empresa, ativo, peso_inicial, peso_final) "
                 "VALUES (204, 2, 'VACA ACIMA 300 EMPRESA 2', 2, 1, 300.01, 9999)",
                 "INSERT INTO zempo_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, "
                 "numero_lote, sequencia, data) VALUES (10, 1, 1, 1, TRUNC(SYSDATE))",
             })
            executa(sql);
    }
    void executa(const std::string& sql, const db::Binds& binds = {}) { s->execute(sql, binds); }
    // A weighing of BOI of 250 kg in class 102, typification and quality 1 on both halves, and
    // its slaughter registration.
    void insereCarcaca(int id) {
        const db::Binds b{{"id", Value(id)}};
        executa(
            "INSERT INTO zempo_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, "
            "id_especie_gado, carcaca1, peso1, carcaca2, peso2, id_classificacao_pesagem, "
            "id_tipificacao_gado, id_qualidade_carcaca, id_tipificacao_gado_b, "
            "id_qualidade_carcaca_b, modificado) VALUES (:id, 10, 1, 2 * :id - 1, 125, 2 * :id, "
            "125, 102, 1, 1, 1, 1, 0)",
            b);
        // The stand-in registers a new weighing for the slaughter by itself.
        executa("DELETE FROM zempo_pec.registro_abate WHERE id_carcaca_pesagem = :id", b);
        executa(
            "INSERT INTO zempo_pec.registro_abate (id_carcaca_pesagem, id_lote_abate, "
            "sequencia_abate, id_especie, id_qualidade, id_tipificacao, id_tipificacao_b, "
            "id_qualidade_b) VALUES (:id, 10, :id, 1, 1, 1, 1, 1)",
            b);
    }
    // The order's BOI item (10 heads) at that price per arroba.
    void insereItemBoi(double valorArroba) {
        executa(
            "INSERT INTO zempo_pec.item_ordem_compra_gado (id_item_ordem_compra_gado, "
            "id_ordem_compra_gado, id_especie_gado, quantidade, peso_medio, valor_arroba, "
            "valor_pauta) VALUES (1, 1, 1, 10, 0, :a, 0)",
            {{"a", valorArroba}});
    }
    // A column of a weighing as stored.
    int64_t inteiro(const char* tabela, const char* campo, int id) {
        return s
            ->selectValue(std::string("SELECT ") + campo + " FROM zempo_pec." + tabela +
                              " WHERE id_carcaca_pesagem = :id",
                          {{"id", id}})
            .asInteger();
    }

    db::Session* session = nullptr;
};

TEST_F(GravaReclassificacaoTest, AFailingUpdateHalfwayRollsTheWholeRunBack) {
    insereCarcaca(1);
    insereCarcaca(2);
    // The second weighing's registration update fails, after the first weighing is written.
    ASSERT_EQ(sqlite3_exec(session->handle(),
                           "CREATE TEMP TRIGGER falha_registro BEFORE UPDATE ON "
                           "\"zempo_pec.registro_abate\" WHEN NEW.id_carcaca_pesagem = 2 BEGIN "
                           "SELECT RAISE(ABORT, 'registro bloqueado'); END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    std::vector<PesagemReclassificada> pesagens;
    for (int id : {1, 2})
        pesagens.push_back(
            {Value(id), Value(2), Value(2), Value(2), Value(), Value(), 250, Value(1), "1-BOI"});
    EXPECT_ANY_THROW(GravaReclassificacao(*session, pesagens, false));
    EXPECT_FALSE(session->inTransaction());
    for (int id : {1, 2}) {
        EXPECT_EQ(inteiro("carcaca_pesagem", "id_especie_gado", id), 1) << id;
        EXPECT_EQ(inteiro("carcaca_pesagem", "modificado", id), 0) << id;
        EXPECT_EQ(inteiro("registro_abate", "id_especie", id), 1) << id;
    }
    EXPECT_EQ(session->packageVariable("zempo.pkg_rpl.g_replication_mode").asInteger(), 0);
}

TEST_F(GravaReclassificacaoTest,
       InsideTheCallersTransactionTheCallersWorkIsNeitherCommittedNorUndone) {
    insereCarcaca(1);
    struct Caso {
        const char* nome;
        std::vector<PesagemReclassificada> pesagens;
        bool recusa;
    };
    // VACA has no active class of company 1 above 300 kg.
    const Caso casos[] = {
        {"no weighing", {}, false},
        {"a weighing refused",
         {{Value(1), Value(2), Value(2), Value(2), Value(), Value(), 310, Value(1), "1-BOI"}},
         true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        executa("DELETE FROM zempo.log_zempo");
        auto outra = database.connect("USUARIO1", "senha1");
        session->startTransaction();
        executa("INSERT INTO zempo.log_zempo (usuario, form) VALUES (USER, 'antes')");
        if (c.recusa)
            EXPECT_ANY_THROW(GravaReclassificacao(*session, c.pesagens, false));
        else
            EXPECT_NO_THROW(GravaReclassificacao(*session, c.pesagens, false));
        EXPECT_TRUE(session->inTransaction());
        EXPECT_EQ(outra->selectValue("SELECT COUNT(*) FROM zempo.log_zempo").asInteger(), 0);
        session->commit();
        EXPECT_EQ(outra->selectValue("SELECT COUNT(*) FROM zempo.log_zempo").asInteger(), 1);
        EXPECT_EQ(inteiro("carcaca_pesagem", "id_especie_gado", 1), 1);
    }
}

// The price lines of lot 10 as the close built them from three BOI heads of 250 kg (class
// 102, NORMAL), one line of 3 heads, with the unit price the clerk adjusted (310 over the
// item's 300) and a 2 % discount he typed; weighing 1 then moves to REGULAR, or nothing
// changes. A lot not released gets lines that follow its weighings again (REGULAR a line of
// its own at the item's price, so no head is left unpaid; NORMAL keeps the clerk's price and
// discount); a lot released, or one whose weighings kept their groups, keeps its lines as they
// were.
TEST_F(GravaReclassificacaoTest, ThePriceLinesOfALotNotReleasedFollowItsWeighings) {
    struct Linha {
        int qualidade;
        int cabecas;
        double peso, liquido, unitario;
        double desconto;  // -1: none typed
        bool operator==(const Linha&) const = default;
    };
    struct Caso {
        const char* nome;
        int qualidade1;  // weighing 1's new quality
        bool liberado;
        bool comLinhas;  // the lot was closed and has its lines
        std::vector<Linha> linhas;
    };
    const Linha comoEstava{1, 3, 750, 735, 310, 2};
    const Caso casos[] = {
        {"reclassified, not released",
         2,
         false,
         true,
         {{1, 2, 500, 490, 310, 2}, {2, 1, 250, 250, 300, -1}}},
        {"nothing changed", 1, false, true, {comoEstava}},
        {"reclassified, released", 2, true, true, {comoEstava}},
        {"reclassified, still being weighed", 2, false, false, {}},
    };
    insereItemBoi(300);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        executa("DELETE FROM zempo_pec.lote_abate_preco");
        executa("DELETE FROM zempo_pec.registro_abate");
        executa("DELETE FROM zempo_pec.carcaca_pesagem");
        for (int id : {1, 2, 3}) insereCarcaca(id);
        if (c.comLinhas)
            executa(
                "INSERT INTO zempo_pec.lote_abate_preco (id_lote_abate_preco, id_lote_abate, "
                "tipo_peso, id_classificacao_pesagem, id_tipificacao_gado, id_qualidade_carcaca, "
                "quantidade, quantidade_acerto, peso, peso_liquido, desconto, desconto_peso, "
                "valor_unitario_original, valor_unitario) VALUES (1, 10, 'M', 102, 1, 1, 3, 3, "
                "750, 735, 2, 0, 300, 310)");
        executa(
            "UPDATE zempo_pec.lote_abate SET data_liberacao_fat = CASE WHEN :l = 1 THEN "
            "TRUNC(SYSDATE) END",
            {{"l", c.liberado ? 1 : 0}});
        std::vector<PesagemReclassificada> pesagens;
        for (int id : {1, 2, 3})
            pesagens.push_back({Value(id), Value(1), Value(1), Value(id == 1 ? c.qualidade1 : 1),
                                Value(), Value(), 250, Value(1), "1-BOI"});
        GravaReclassificacao(*session, pesagens, false);
        EXPECT_FALSE(session->inTransaction());

        std::vector<Linha> linhas;
        auto st = session->prepare(
            "SELECT id_qualidade_carcaca, quantidade_acerto, peso, peso_liquido, valor_unitario, "
            "desconto FROM zempo_pec.lote_abate_preco WHERE tipo_peso = 'M' "
            "ORDER BY id_qualidade_carcaca");
        for (st->execute(); st->hasRow(); st->next()) {
            const Value d = st->value(5);
            linhas.push_back({static_cast<int>(st->value(0).asInteger()),
                              static_cast<int>(st->value(1).asInteger()), st->value(2).asFloat(),
                              st->value(3).asFloat(), st->value(4).asFloat(),
                              d.isNull() ? -1 : d.asFloat()});
        }
        EXPECT_EQ(linhas, c.linhas);
    }
}

// A rebuild of the lines that fails undoes the weighings' reclassification too.
TEST_F(GravaReclassificacaoTest, AFailingRebuildOfTheLinesLeavesTheWeighingsAsTheyWere) {
    for (int id : {1, 2}) insereCarcaca(id);
    executa(
        "INSERT INTO zempo_pec.lote_abate_preco (id_lote_abate_preco, id_lote_abate, tipo_peso, "
        "id_classificacao_pesagem, id_tipificacao_gado, id_qualidade_carcaca, quantidade, "
        "quantidade_acerto, peso, peso_liquido) VALUES (1, 10, 'M', 102, 1, 1, 2, 2, 500, 500)");
    ASSERT_EQ(sqlite3_exec(session->handle(),
                           "CREATE TEMP TRIGGER falha_linha BEFORE INSERT ON "
                           "\"zempo_pec.lote_abate_preco\" BEGIN "
                           "SELECT RAISE(ABORT, 'linha bloqueada'); END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    EXPECT_ANY_THROW(GravaReclassificacao(
        *session,
        {{Value(1), Value(1), Value(1), Value(2), Value(), Value(), 250, Value(1), "1-BOI"}},
        false));
    EXPECT_FALSE(session->inTransaction());
    EXPECT_EQ(inteiro("carcaca_pesagem", "id_qualidade_carcaca", 1), 1);
    EXPECT_EQ(inteiro("carcaca_pesagem", "modificado", 1), 0);
    EXPECT_EQ(s->selectValue("SELECT COUNT(*) FROM zempo_pec.lote_abate_preco WHERE quantidade = 2")
                  .asInteger(),
              1);
}

}  // namespace
}  // namespace zempo
