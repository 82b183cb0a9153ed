// The species of an order's cattle (ZEMPO_PEC.PKG_ESPECIE_GADO.ESPECIE_GADO), called as the
// weighing lists and the lot screens call it.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/testdb.h"

using namespace zempo;
using db::Value;

namespace {

// Looks up a lot that has pens together with its order, asks the species function about them with
// numeric binds, and takes that answer as the reference. The same call is then repeated with the
// order, the lot or both bound as text, and with the order as a floating-point value, and must
// give the same string.
TEST(PkgEspecieGado, TakesTheOrderAndTheLotAsNumbersAlsoWhenHandedAsText) {
    test::TestDatabase tdb(true);
    auto s = tdb.connect();
    // A lot of the demo plant whose pens hold received cattle.
    auto st = s->prepare(
        "SELECT LC.ID_LOTE_ABATE, R.ID_ORDEM_COMPRA_GADO FROM ZEMPO_PEC.LOTE_ABATE_CURRAL LC "
        "  JOIN ZEMPO_PEC.ITEM_RECEBIMENTO_GADO I "
        "    ON I.ID_ITEM_RECEBIMENTO_GADO = LC.ID_ITEM_RECEBIMENTO_GADO "
        "  JOIN ZEMPO_PEC.RECEBIMENTO_GADO R ON R.ID_RECEBIMENTO_GADO = I.ID_RECEBIMENTO_GADO "
        " WHERE LC.ID_LOTE_ABATE IS NOT NULL AND I.ID_ESPECIE_GADO IS NOT NULL "
        " ORDER BY LC.ID_LOTE_ABATE");
    st->execute();
    ASSERT_TRUE(st->hasRow()) << "the demo plant has a lot with pens";
    const int64_t lote = st->value(0).asInteger();
    const int64_t ordem = st->value(1).asInteger();
    const char* const kEspecie =
        "SELECT ZEMPO_PEC.PKG_ESPECIE_GADO.ESPECIE_GADO(:o, NULL, :l) FROM DUAL";
    const std::string esperado =
        s->selectValue(kEspecie, {{"o", Value(ordem)}, {"l", Value(lote)}}).asString();
    // Without this check a function that answered with an empty string for all forms of the binds
    // would pass the cases below.
    ASSERT_FALSE(esperado.empty());
    // Only the type of the binds changes from case to case: an order 12 goes in as 12, as "12" or
    // as 12.0.
    const struct {
        const char* caso;
        Value ordem, lote;
    } casos[] = {
        {"order as text", Value(std::to_string(ordem)), Value(lote)},
        {"lot as text", Value(ordem), Value(std::to_string(lote))},
        {"both as text", Value(std::to_string(ordem)), Value(std::to_string(lote))},
        {"order as a whole float", Value(static_cast<double>(ordem)), Value(lote)},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        EXPECT_EQ(s->selectValue(kEspecie, {{"o", c.ordem}, {"l", c.lote}}).asString(), esperado);
    }
}

}  // namespace
