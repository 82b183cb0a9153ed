// The session's data mark: it stays while nothing changes the rows the session sees and moves
// with every change: a row this session writes, a rollback of its work (whole, to a savepoint,
// of a unit of work, or one a failing block makes), a commit of another connection to the same
// file.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

#include "platform/db/session.h"
#include "platform/db/transaction.h"
#include "tests/support/testdb.h"

using namespace zempo;

namespace {

const char* const kEscreve = "UPDATE zempo_pec.especie_gado SET descricao = descricao || 'I'";

TEST(SessionDataMark, MovesWithEveryChangeOfTheRowsTheSessionSees) {
    test::TestDatabase tdb;
    auto s = tdb.connect();
    auto outra = tdb.connect("USUARIO1", "senha1");
    s->execute("INSERT INTO zempo_pec.especie_gado (id_especie_gado, descricao) VALUES (1, 'BOI')");
    std::optional<db::Transaction> unidade;  // a unit inside the caller's transaction
    const struct {
        const char* caso;
        std::function<void()> antes;  // not measured
        std::function<void()> entre;  // between the two marks
        bool muda;
    } casos[] = {
        {"nothing", {}, [] {}, false},
        {"reads only",
         {},
         [&] { s->selectValue("SELECT COUNT(*) FROM zempo_pec.especie_gado"); },
         false},
        {"a transaction begun and committed without a write",
         {},
         [&] {
             s->startTransaction();
             s->commit();
         },
         false},
        {"a row written and committed at once", {}, [&] { s->execute(kEscreve); }, true},
        {"a row written inside a transaction", [&] { s->startTransaction(); },
         [&] { s->execute(kEscreve); }, true},
        {"that transaction rolled back", {}, [&] { s->rollback(); }, true},
        {"work undone to a savepoint",
         [&] {
             s->startTransaction();
             s->savepoint("MARCA");
             s->execute(kEscreve);
         },
         [&] {
             s->rollbackToSavepoint("MARCA");
             s->commit();
         },
         true},
        {"a unit inside the caller's transaction ended without its commit",
         [&] {
             s->startTransaction();
             unidade.emplace(*s);
             s->execute(kEscreve);
         },
         [&] {
             unidade.reset();
             s->commit();
         },
         true},
        {"a unit's work undone, the unit going on",
         [&] {
             s->startTransaction();
             unidade.emplace(*s);
             s->execute(kEscreve);
         },
         [&] { unidade->undo(); }, true},
        {"that unit and its transaction ended with nothing written",
         {},
         [&] {
             unidade->commit();
             unidade.reset();
             s->commit();
         },
         false},
        {"a failing block undoing its own write",
         {},
         [&] {
             try {
                 s->execute(
                     "BEGIN UPDATE zempo_pec.especie_gado SET descricao = descricao || 'I'; "
                     "RAISE_APPLICATION_ERROR(-20001, 'recusa'); END;");
             } catch (const std::exception&) {
             }
         },
         true},
        {"another connection's commit", {}, [&] { outra->execute(kEscreve); }, true},
        {"another connection's rollback",
         {},
         [&] {
             outra->startTransaction();
             outra->execute(kEscreve);
             outra->rollback();
         },
         false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        if (c.antes) c.antes();
        const db::Session::DataMark antes = s->dataMark();
        c.entre();
        EXPECT_EQ(s->dataMark() == antes, !c.muda);
    }
}

}  // namespace
