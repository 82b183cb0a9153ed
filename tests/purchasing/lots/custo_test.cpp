// What the order detail's lot list costs the database, counted in SQLite's steps (see
// tests/support/passos.h): an order of four times the lots and items costs at most four times
// the work. The order's own values (its rancher, property and expected heads) are read once for
// the list, and a lot's species are reached from its own pens, not from every item the order
// received.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "purchasing/OrdemCompraDetalheConsulta.h"
#include "tests/support/passos.h"
#include "tests/support/testdb.h"

namespace zempo::lista_oc_test {
namespace {

using db::Value;

class CustoLotes : public ::testing::Test {
protected:
    CustoLotes() {
        test::isolateSettings();
        session = database.connect();
        for (const char* sql : {
                 "INSERT INTO zempo_pec.especie_gado (id_especie_gado, descricao) VALUES (1, "
                 "'BOI')",
                 "INSERT INTO zempo_pec.especie_gado (id_especie_gado, descricao) VALUES (2, "
                 "'VACA')",
                 "INSERT INTO zempo_ven.entidade (id_entidade, codigo_entidade, nome) VALUES "
                 "(101, 101, 'JOSE CARLOS MENEZES')",
                 "INSERT INTO zempo_pec.propriedade_rural (id_propriedade_rural, id_entidade, "
                 "descricao) VALUES (201, 101, 'FAZENDA SANTA RITA')",
             })
            session->execute(sql);
    }
    // Order o of n lots and n items; the order's receiving has n received items, each in the
    // pen of its own lot (BOI and VACA in turn).
    void ordem(int o, int n) {
        session->startTransaction();
        const db::Binds b = {{"o", Value(o)}};
        session->execute(
            "INSERT INTO zempo_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, "
            "situacao, id_entidade_proprietario, id_propriedade_rural, peso_morto) VALUES (:o, "
            "1, 'AP', 101, 201, 0)",
            b);
        session->execute(
            "INSERT INTO zempo_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, "
            "id_entidade_proprietario, id_propriedade_rural) VALUES (:o, :o, 101, 201)",
            b);
        for (int i = 0; i < n; ++i) {
            const db::Binds k = {{"k", Value(o * 1000 + i)},
                                 {"o", Value(o)},
                                 {"i", Value(i + 1)},
                                 {"e", Value(1 + i % 2)}};
            for (const char* sql : {
                     "INSERT INTO zempo_pec.item_ordem_compra_gado (id_item_ordem_compra_gado, "
                     "id_ordem_compra_gado, id_especie_gado, quantidade) VALUES (:k, :o, :e, 10)",
                     "INSERT INTO zempo_pec.item_recebimento_gado (id_item_recebimento_gado, "
                     "id_recebimento_gado, id_especie_gado, quantidade) VALUES (:k, :o, :e, 10)",
                     "INSERT INTO zempo_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, "
                     "numero_lote, sequencia) VALUES (:k, :o, :i, :i)",
                     "INSERT INTO zempo_pec.lote_abate_curral (id_lote_abate, "
                     "id_item_recebimento_gado, quantidade, quantidade_morto) VALUES (:k, :k, 10, "
                     "0)",
                 }) {
                auto st = session->prepare(sql);
                for (const auto& [nome, valor] : k)
                    if (st->paramIndex(nome) >= 0) st->bind(nome, valor);
                st->execute();
            }
        }
        session->commit();
    }
    // The work of opening the order's lot list; the list is left open in q.
    int64_t abre(db::Query& q, int o, int lotes) {
        q.sql().setText(detalhe_oc::SqlLoteAbate());
        q.paramByName("ID_ORDEM_COMPRA").setAsFloat(o);
        test::ContaPassos conta(*session);
        q.open();
        EXPECT_EQ(q.recordCount(), lotes);
        return conta.passos();
    }

    test::TestDatabase database;
    std::unique_ptr<db::Session> session;
};

TEST_F(CustoLotes, FourTimesTheLotsAndItemsCostAtMostFourTimesTheWork) {
    ordem(1, 25);
    ordem(2, 100);
    db::Query pequena(*session, "Q_LoteAbate"), grande(*session, "Q_LoteAbate");
    const int64_t vinteCinco = abre(pequena, 1, 25);
    const int64_t cem = abre(grande, 2, 100);
    EXPECT_LT(cem, 4 * vinteCinco) << "25 lots: " << vinteCinco << " steps, 100: " << cem;
    // Each lot with the order's values and its own species.
    grande.first();
    EXPECT_EQ(grande.fieldByName("QUANTIDADE_PREVISTA").asFloat(), 1000);
    EXPECT_EQ(grande.fieldByName("PECUARISTA").asString(), "JOSE CARLOS MENEZES");
    EXPECT_EQ(grande.fieldByName("PROCEDENCIA").asString(), "FAZENDA SANTA RITA");
    EXPECT_EQ(grande.fieldByName("ESPECIE").asString(), "BOI");
    grande.next();
    EXPECT_EQ(grande.fieldByName("ESPECIE").asString(), "VACA");
    EXPECT_EQ(grande.fieldByName("QUANTIDADE").asFloat(), 10);
}

}  // namespace
}  // namespace zempo::lista_oc_test
