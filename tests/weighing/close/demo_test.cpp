// The demo plant's slaughter lots: the demo database is created with its pens numbered, the
// weighed lots negotiated, and a weighed lot closes and reopens through the lot package.
#include <gtest/gtest.h>

#include <memory>

#include "platform/db/session.h"
#include "tests/support/testdb.h"

namespace zempo {
namespace {

using db::Value;

TEST(DemoLotes, WeighedLotsAreNegotiatedAndCloseAndReopenThroughThePackage) {
    test::TestDatabase banco{true};
    auto s = banco.connect();
    // NULL becomes -1, so that a MIN over an empty table fails the check for a lot above 0 instead
    // of passing as a number.
    auto numero = [&](const char* sql) {
        const Value v = s->selectValue(sql);
        return v.isNull() ? -1.0 : v.asFloat();
    };
    EXPECT_EQ(numero("SELECT COUNT(*) FROM zempo_pec.lote_abate_curral WHERE numero_curral IS "
                     "NULL"),
              0);
    // The lot is taken from the weighings, not from the lots, so it is sure to have carcasses to
    // close.
    const double lote = numero("SELECT MIN(id_lote_abate) FROM zempo_pec.carcaca_pesagem");
    ASSERT_GT(lote, 0) << "the demo has weighed lots";
    EXPECT_EQ(s->selectValue("SELECT rendimento_negociado FROM zempo_pec.lote_abate WHERE "
                             "id_lote_abate = :l",
                             {{"l", Value(lote)}})
                  .asFloat(),
              53);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM zempo_pec.bonus_pecuarista_lote"), 1);
    EXPECT_GE(numero("SELECT COUNT(*) FROM zempo_pec.registro_abate_ocorrencia"), 1);

    // The package refuses to release a lot that is already released for invoicing, so the
    // invoicing dates are emptied before the close and release below.
    s->execute(
        "UPDATE zempo_pec.lote_abate SET data_liberacao_fat = NULL, "
        "data_liberacao_fat_wf = NULL WHERE id_lote_abate = :l",
        {{"l", Value(lote)}});
    // The package is called directly, without the screen: closing has to build the lot's price
    // rows.
    s->execute("BEGIN zempo_pec.pkg_lote_abate.encerrar_pesagem(:l, 1); END;",
               {{"l", Value(lote)}});
    EXPECT_GT(s->selectValue("SELECT COUNT(*) FROM zempo_pec.lote_abate_preco WHERE "
                             "id_lote_abate = :l",
                             {{"l", Value(lote)}})
                  .asFloat(),
              0);
    // Releasing has to undo both effects of the close: the closing date is NULL again and the
    // price rows are gone. The demo lot thus ends open.
    s->execute("BEGIN zempo_pec.pkg_lote_abate.liberar_pesagem(:l, 1); END;", {{"l", Value(lote)}});
    EXPECT_TRUE(s->selectValue("SELECT data_encerramento FROM zempo_pec.lote_abate WHERE "
                               "id_lote_abate = :l",
                               {{"l", Value(lote)}})
                    .isNull());
    EXPECT_EQ(s->selectValue("SELECT COUNT(*) FROM zempo_pec.lote_abate_preco WHERE "
                             "id_lote_abate = :l",
                             {{"l", Value(lote)}})
                  .asFloat(),
              0);
}

}  // namespace
}  // namespace zempo
