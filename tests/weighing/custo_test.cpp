// What choosing a lot and walking its grid cost the database, counted in SQLite's steps (see
// tests/support/passos.h): the list of a lot costs in proportion to its weighings and nothing
// more for a settlement history beside it, and a move in the grid costs the same whatever the
// lot's size. The totals under the grid still follow every change on the next move: a weight
// written here, another clerk's weighing, a change undone.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"
#include "platform/ui/toolbar.h"
#include "tests/support/passos.h"
#include "tests/weighing/support/fixture.h"
#include "weighing/CarcacaPesagem.h"
#include "weighing/rules/CarcacaPesagemRegistro.h"

namespace zempo::pesagem_test {
namespace {

using db::Value;

class Custo : public TelaPesagemTest {
protected:
    // Lot 10 with n weighings of its own, every tenth dead in transport, every seventh in
    // quarantine.
    void pesagens(int n) {
        executa("DELETE FROM zempo_pec.carcaca_pesagem");
        session->startTransaction();
        for (int i = 1; i <= n; ++i)
            insere({double(i), 10, 120, 125, "M", 1, i % 10 == 0 ? 4.0 : i % 7 == 0 ? 5.0 : 1.0});
        session->commit();
    }
    // The work of choosing lot 10.
    int64_t escolhe(TF_CarcacaPesagem& f, int esperadas) {
        test::ContaPassos conta(*session);
        escolheLote(f, 10);
        EXPECT_EQ(f.MainTable->recordCount(), esperadas);
        return conta.passos();
    }
    // The work of one move down the grid, walking it from the first row to the last.
    double porMovimento(TF_CarcacaPesagem& f) {
        f.MainTable->first();
        int movimentos = 0;
        test::ContaPassos conta(*session);
        while (f.MainTable->moveBy(1) == 1) ++movimentos;
        EXPECT_EQ(movimentos, f.MainTable->recordCount() - 1);
        return movimentos > 0 ? double(conta.passos()) / movimentos : 0;
    }
    // Settled lots of order 3 beside the lot: each with a closed settlement of its own.
    void historico(int lotes) {
        session->startTransaction();
        for (int l = 1000; l < 1000 + lotes; ++l) {
            executa(
                "INSERT INTO zempo_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, "
                "numero_lote, sequencia, data) VALUES (:l, 3, :l, 1, :d)",
                {{"l", Value(l)}, {"d", Value::date(hoje - 30)}});
            acerto(l, l, 1, 0);
        }
        session->commit();
    }
};

TEST_F(Custo, ChoosingALotCostsInProportionToItsWeighings) {
    auto f = abre();
    pesagens(100);
    const int64_t cem = escolhe(*f, 100);
    pesagens(400);
    const int64_t quatrocentas = escolhe(*f, 400);
    // Four times the weighings: at most four times the work (the lot's own reads come on top
    // of its rows once), where reading the lot's values per weighing made it sixteen.
    EXPECT_LT(quatrocentas, 4 * cem) << "100 weighings: " << cem << " steps, 400: " << quatrocentas;
    // The lot's values are those of every row.
    EXPECT_EQ(f->MainTable->fieldByName("QUANTIDADE_MORTOS_VIAGEM").asFloat(), 40);
    EXPECT_EQ(f->MainTable->fieldByName("QUANTIDADE_MORTOS_SEQUESTRO").asFloat(), 52);
    EXPECT_EQ(f->MainTable->fieldByName("QTDE_PESADAS").asFloat(), 400);
}

TEST_F(Custo, ASettlementHistoryBesideTheLotCostsItsListNothing) {
    auto f = abre();
    pesagens(100);
    acerto(1, 10, 1, 0);
    const int64_t sem = escolhe(*f, 100);
    historico(3000);
    const int64_t com = escolhe(*f, 100);
    EXPECT_LT(com, sem + sem / 10) << "no history: " << sem << " steps, 3000 settled lots: " << com;
    EXPECT_EQ(f->MainTable->fieldByName("ACERTO_ENCERRADO").asFloat(), 1);
    EXPECT_EQ(f->SpeedButton3->caption(), "&Encerrar");
}

TEST_F(Custo, AMoveInTheGridCostsTheSameWhateverTheLotsSize) {
    auto f = abre();
    pesagens(50);
    escolheLote(*f, 10);
    const double cinquenta = porMovimento(*f);
    pesagens(200);
    escolheLote(*f, 10);
    const double duzentas = porMovimento(*f);
    EXPECT_LE(duzentas, cinquenta + 1)
        << "per move on 50 weighings: " << cinquenta << " steps, on 200: " << duzentas;
    EXPECT_EQ(f->Q_Total->fieldByName("TOTAL_CABECAS").asFloat(), 200);
}

TEST_F(Custo, TheTotalsFollowEveryChangeOnTheNextMove) {
    executa("DELETE FROM zempo_pec.carcaca_pesagem");
    insere({1, 10});
    insere({2, 10});
    auto f = abre();
    escolheLote(*f, 10);
    auto outra = database.connect("USUARIO2", "senha2");
    const struct {
        const char* caso;
        std::function<void()> muda;
        double cabecas, peso;
        bool relidos;  // whether the move reads the totals again
        std::function<void()> depois;
    } casos[] = {
        {"nothing changed", [] {}, 2, 490, false, {}},
        {"a weight written here",
         [&] {
             executa(
                 "UPDATE zempo_pec.carcaca_pesagem SET peso1 = 130 WHERE id_carcaca_pesagem = 1");
         },
         2,
         500,
         true,
         {}},
        {"another clerk's weighing",
         [&] {
             outra->execute(
                 "INSERT INTO zempo_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, "
                 "id_especie_gado, carcaca1, peso1, carcaca2, peso2, id_classificacao_pesagem, "
                 "id_qualidade_carcaca, id_tipificacao_gado, origem) VALUES (3, 10, 1, 5, 100, 6, "
                 "100, 10, 1, 1, 'M')");
         },
         3,
         700,
         true,
         {}},
        {"a weighing deleted inside a transaction",
         [&] {
             session->startTransaction();
             executa("DELETE FROM zempo_pec.carcaca_pesagem WHERE id_carcaca_pesagem = 3");
         },
         2,
         500,
         true,
         {}},
        {"that transaction rolled back", [&] { session->rollback(); }, 3, 700, true, {}},
        {"a weighing deleted, the list refreshed, the deletion undone to a savepoint",
         [&] {
             session->startTransaction();
             session->savepoint("CUSTO");
             executa("DELETE FROM zempo_pec.carcaca_pesagem WHERE id_carcaca_pesagem = 3");
             f->B_LocalizaClick(f->B_Localiza);
             session->rollbackToSavepoint("CUSTO");
         },
         3, 700, true, [&] { session->commit(); }},
    };
    const std::string totais = session->prepare(SqlTotalLote())->sqliteText();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        int lidos = 0;
        session->setStatementLog([&](const std::string& t) { lidos += t == totais; });
        c.muda();
        lidos = 0;
        f->MainTable->first();
        f->MainTable->moveBy(1);
        session->setStatementLog({});
        EXPECT_EQ(lidos > 0, c.relidos);
        EXPECT_EQ(f->Q_Total->fieldByName("TOTAL_CABECAS").asFloat(), c.cabecas);
        EXPECT_EQ(f->Q_Total->fieldByName("PESO_TOTAL").asFloat(), c.peso);
        if (c.depois) c.depois();
    }
}

}  // namespace
}  // namespace zempo::pesagem_test
