// Writes of a dataset through its update object and through a parameterised query: text that is
// no number or no date, meeting a NUMBER or DATE column, is refused with Oracle's error and the
// whole apply is undone, the cache kept for a corrected try.
#include <gtest/gtest.h>

#include "platform/db/error.h"
#include "platform/db/query.h"
#include "platform/db/updatesql.h"
#include "tests/platform/db/query/fixture.h"

using namespace zempo;
using db::Value;

namespace {

Value storedValue(db::Session& s, const char* column, int id) {
    return s.selectValue(std::string("select ") + column + " from zempo.qt_pedido where id = :id",
                         {{"id", Value(id)}});
}

// The update object writes a text field (OBS) into the NUMBER and DATE columns: what each row's
// text holds decides. The first row converts, the second is refused, and nothing stays.
TEST(TypedWrites, CachedUpdatesOfTextIntoTypedColumns) {
    const struct {
        const char* modify;
        const char* good;
        const char* bad;
        const char* error;
    } cases[] = {
        {"update zempo.qt_pedido set valor = :OBS where id = :OLD_ID", "12,5", "doze",
         "ORA-01722: invalid number"},
        {"update zempo.qt_pedido set valor = nvl(:OBS, 0) where id = :OLD_ID", "12,5", "doze",
         "ORA-01722: invalid number"},
        {"update zempo.qt_pedido set data_pedido = :OBS where id = :OLD_ID", "05/03/2024",
         "30/02/2024", "ORA-01847: day of month must be between 1 and last day of month"},
        {"update zempo.qt_pedido set data_pedido = trim(:OBS) where id = :OLD_ID", "05/03/2024",
         "05/13/2024", "ORA-01843: not a valid month"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.modify);
        test::QueryFixture fx;
        db::Session& s = fx.session();
        db::Query q(s, "Q_Pedido");
        db::UpdateSql upd;
        q.sql().add("select id, obs from zempo.qt_pedido where id in (10, 12) order by id");
        upd.modifySql().add(c.modify);
        q.setCachedUpdates(true);
        q.setUpdateObject(&upd);
        q.open();
        q.edit();
        q.fieldByName("OBS").setAsString(c.good);
        q.post();
        q.next();
        q.edit();
        q.fieldByName("OBS").setAsString(c.bad);
        q.post();
        try {
            q.applyUpdates();
            ADD_FAILURE() << "applied";
        } catch (const db::Error& e) {
            EXPECT_EQ(std::string(e.what()), c.error);
        }
        EXPECT_FALSE(s.inTransaction());
        EXPECT_EQ(storedValue(s, "valor", 10), Value(100.5));
        EXPECT_EQ(storedValue(s, "to_char(data_pedido, 'DD/MM/YYYY')", 10), Value("01/03/2024"));
        EXPECT_TRUE(q.updatesPending());
    }
}

// A plain parameterised statement of a query component converts and refuses the same way.
TEST(TypedWrites, QueryExecWithTextParameters) {
    test::QueryFixture fx;
    db::Session& s = fx.session();
    db::Query q(s, "Q_Exec");
    q.sql().add("insert into zempo.qt_pedido values (:id, 1, :valor, :data, null)");
    q.paramByName("id").setValue(Value(20));
    q.paramByName("valor").setValue(Value("1234,5"));
    q.paramByName("data").setValue(Value("29/02/2024 08:00:00"));
    q.execSql();
    EXPECT_EQ(storedValue(s, "valor", 20), Value(1234.5));
    EXPECT_EQ(storedValue(s, "to_char(data_pedido, 'DD/MM/YYYY HH24:MI')", 20),
              Value("29/02/2024 08:00"));
    q.paramByName("id").setValue(Value(21));
    q.paramByName("valor").setValue(Value("mil"));
    EXPECT_THROW(q.execSql(), db::Error);
    q.paramByName("valor").setValue(Value(1));
    q.paramByName("data").setValue(Value("29/02/2023"));
    try {
        q.execSql();
        ADD_FAILURE() << "executed";
    } catch (const db::Error& e) {
        EXPECT_EQ(std::string(e.what()),
                  "ORA-01847: day of month must be between 1 and last day of month");
    }
    EXPECT_TRUE(storedValue(s, "id", 21).isNull());
}

}  // namespace
