// Cached updates written back through an update object: :X and :OLD_X, comment-only and
// swapped statements, atomic applies that leave the cache intact on failure, and the cache
// operations.
#include <gtest/gtest.h>

#include "platform/db/abort.h"
#include "platform/db/dataseterror.h"
#include "platform/db/error.h"
#include "platform/db/query.h"
#include "tests/platform/db/query/fixture.h"

using namespace zempo;
using db::Value;

namespace {

// The list query of orders joined to suppliers, editable through its update object.
struct Orders {
    explicit Orders(db::Session& s) : q(s, "MainTable"), upd("UPD_MainTable") {
        q.sql().add("select p.id, p.codigo_fornecedor, f.nome, p.valor, p.obs");
        q.sql().add(
            "from zempo.qt_pedido p join zempo.qt_fornecedor f on f.codigo = p.codigo_fornecedor");
        q.sql().add("order by p.id");
        upd.modifySql().add(
            "update zempo.qt_pedido set codigo_fornecedor = :CODIGO_FORNECEDOR, valor = :VALOR, "
            "obs = :OBS where id = :OLD_ID");
        upd.insertSql().add(
            "insert into zempo.qt_pedido (id, codigo_fornecedor, valor, obs) values (:ID, "
            ":CODIGO_FORNECEDOR, :VALOR, :OBS)");
        upd.deleteSql().add("delete from zempo.qt_pedido where id = :OLD_ID");
        q.setCachedUpdates(true);
        q.setUpdateObject(&upd);
        q.open();
    }
    db::Query q;
    db::UpdateSql upd;
};

Value stored(db::Session& s, const char* column, int id) {
    return s.selectValue(std::string("select ") + column + " from zempo.qt_pedido where id = :id",
                         {{"id", id}});
}

TEST(CachedUpdates, JoinedResultEditedAppliedAndRolledBackWithTheCacheIntact) {
    test::QueryFixture fx;
    db::Session& s = fx.session();
    Orders o(s);
    db::Query& q = o.q;

    // The joined column is writable in the cache; only the statement's columns are written.
    ASSERT_TRUE(q.locate("ID", Value(10)));
    q.edit();
    q.fieldByName("VALOR").setAsFloat(111);
    q.fieldByName("NOME").setAsString("NOME SO NA TELA");
    q.post();
    EXPECT_TRUE(q.updatesPending());
    EXPECT_EQ(q.updateStatus(), db::UpdateStatus::Modified);
    EXPECT_EQ(q.fieldByName("NOME").asString(), "NOME SO NA TELA");
    EXPECT_EQ(stored(s, "valor", 10), Value(100.5));

    s.startTransaction();
    q.applyUpdates();
    s.commit();
    q.commitUpdates();
    EXPECT_FALSE(q.updatesPending());
    EXPECT_EQ(stored(s, "valor", 10), Value(111));
    EXPECT_EQ(s.selectValue("select nome from zempo.qt_fornecedor where codigo = 1"),
              Value("FAZENDA BOA VISTA"));

    // Two edits, the second refused by the database: nothing is written, the cache keeps both.
    q.locate("ID", Value(11));
    q.edit();
    q.fieldByName("VALOR").setAsFloat(222);
    q.post();
    q.locate("ID", Value(12));
    q.edit();
    q.fieldByName("CODIGO_FORNECEDOR").clear();  // NOT NULL in the table
    q.post();
    s.startTransaction();
    EXPECT_THROW(q.applyUpdates(), db::Error);
    s.rollback();
    EXPECT_EQ(stored(s, "valor", 11), Value(200));
    EXPECT_TRUE(q.updatesPending());
    ASSERT_TRUE(q.locate("ID", Value(11)));
    EXPECT_EQ(q.updateStatus(), db::UpdateStatus::Modified);
    EXPECT_EQ(q.fieldByName("VALOR").asFloat(), 222);
    EXPECT_EQ(q.fieldByName("VALOR").oldValue(), Value(200));

    // Without a transaction of the caller the apply is still all or nothing.
    EXPECT_THROW(q.applyUpdates(), db::Error);
    EXPECT_FALSE(s.inTransaction());
    EXPECT_EQ(stored(s, "valor", 11), Value(200));

    // Corrected, the next apply writes both.
    q.locate("ID", Value(12));
    q.edit();
    q.fieldByName("CODIGO_FORNECEDOR").setAsInteger(3);
    q.post();
    q.applyUpdates();
    q.commitUpdates();
    EXPECT_EQ(stored(s, "valor", 11), Value(222));
    EXPECT_EQ(stored(s, "codigo_fornecedor", 12), Value(3));
}

TEST(CachedUpdates, OldValuesBindOldParametersAndEveryKindIsWritten) {
    test::QueryFixture fx;
    db::Session& s = fx.session();
    s.execute("insert into zempo.qt_anexo (id, nome) values (1, 'um')");
    s.execute("insert into zempo.qt_anexo (id, nome) values (2, 'dois')");
    db::Query q(s, "Q_Anexo");
    db::UpdateSql upd;
    q.sql().add("select id \"Código Anexo\", nome from zempo.qt_anexo order by id");
    upd.modifySql().add(
        "update zempo.qt_anexo set id = :\"Código Anexo\", nome = :nome where id = :\"OLD_Código "
        "Anexo\"");
    upd.insertSql().add("insert into zempo.qt_anexo (id, nome) values (:\"Código Anexo\", :NOME)");
    upd.deleteSql().add("delete from zempo.qt_anexo where id = :\"old_Código Anexo\"");
    q.setCachedUpdates(true);
    q.setUpdateObject(&upd);
    q.open();

    q.edit();  // the key itself changes: the old key finds the row
    q.fieldByName("Código Anexo").setAsInteger(5);
    q.fieldByName("NOME").setAsString("cinco");
    EXPECT_EQ(q.fieldByName("Código Anexo").oldValue(), Value(1));
    EXPECT_EQ(q.fieldByName("Código Anexo").newValue(), Value(5));
    q.post();
    q.next();
    q.deleteRecord();
    q.append();
    q.fieldByName("Código Anexo").setAsInteger(7);
    q.fieldByName("NOME").setAsString("sete");
    q.post();
    EXPECT_EQ(q.updateStatus(), db::UpdateStatus::Inserted);
    EXPECT_TRUE(q.fieldByName("NOME").oldValue().isNull());
    q.applyUpdates();
    q.commitUpdates();
    EXPECT_EQ(s.selectValue(
                  "select listagg(id || nome, ',') within group (order by id) from zempo.qt_anexo"),
              Value("5cinco,7sete"));
}

TEST(CachedUpdates, CommentOnlyStatementsRunAsNoOps) {
    test::QueryFixture fx;
    db::Session& s = fx.session();
    db::Query q(s, "Q_Criterio");
    db::UpdateSql upd("Upd_Criterio");
    q.sql().add(
        "select rpad(' ',2) conector, rpad(' ',30) campo, rpad(' ',15) operador, rpad(' ',40) "
        "valor1, rpad(' ',40) valor2 from dual where 1 = 0");
    upd.modifySql().add("/* inserido para permitir alterar */");
    upd.insertSql().add("/* inserido para permitir inserir */");
    upd.deleteSql().add("/* inserido para permitir excluir */");
    q.setCachedUpdates(true);
    q.setUpdateObject(&upd);
    q.open();
    std::vector<std::string> log;
    s.setStatementLog([&](const std::string& t) { log.push_back(t); });

    q.edit();  // on an empty dataset: an insert
    EXPECT_EQ(q.state(), db::DataSetState::Insert);
    q.fieldByName("CONECTOR").setAsString("E");
    q.fieldByName("CAMPO").setAsString("VALOR");
    q.post();
    q.append();
    q.fieldByName("CONECTOR").setAsString("OU");
    q.post();
    q.first();
    q.edit();
    q.fieldByName("OPERADOR").setAsString("IGUAL");
    q.post();
    q.last();
    q.deleteRecord();
    q.applyUpdates();
    s.startTransaction();
    q.applyUpdates();
    s.commit();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.fieldByName("OPERADOR").asString(), "IGUAL");

    // An empty update object writes nothing either.
    db::UpdateSql none;
    q.setUpdateObject(&none);
    q.append();
    q.fieldByName("CONECTOR").setAsString("E");
    q.post();
    q.applyUpdates();
    EXPECT_TRUE(log.empty());
    s.execute("update dual set dummy = dummy");  // the log does see real statements
    EXPECT_EQ(log.size(), 1u);
}

TEST(CachedUpdates, SwappedModifyStatementAndFailedUpdates) {
    test::QueryFixture fx;
    db::Session& s = fx.session();
    Orders o(s);
    db::Query& q = o.q;
    // The refresh trick: a dummy modify statement reaches the server, then the old one is back.
    const db::SqlLines kept = o.upd.modifySql();
    o.upd.modifySql().setText("UPDATE DUAL SET DUMMY = DUMMY");
    q.edit();
    q.fieldByName("VALOR").setAsFloat(1);
    q.post();
    q.applyUpdates();
    q.commitUpdates();
    o.upd.modifySql() = kept;
    EXPECT_EQ(stored(s, "valor", 10), Value(100.5));

    // A modify statement that finds no row is a failure, not a silent success.
    s.execute("delete from zempo.qt_pedido where id = 11");
    q.next();
    q.edit();
    q.fieldByName("VALOR").setAsFloat(5);
    q.post();
    try {
        q.applyUpdates();
        ADD_FAILURE() << "no error";
    } catch (const db::DatasetError& e) {
        EXPECT_STREQ(e.what(), "MainTable: Update failed");
    }
    EXPECT_TRUE(q.updatesPending());

    // An error handler may skip a record and let the others through.
    q.prior();
    q.edit();
    q.fieldByName("OBS").setAsString("gravado");
    q.post();
    int reported = 0;
    q.onUpdateError = [&](db::Query&, db::UpdateKind k, const std::exception&) {
        ++reported;
        EXPECT_EQ(k, db::UpdateKind::Modify);
        return db::UpdateAction::Skip;
    };
    q.applyUpdates();
    EXPECT_EQ(reported, 1);
    EXPECT_EQ(stored(s, "obs", 10), Value("gravado"));

    // A parameter that names no field is a clear error.
    o.upd.deleteSql().setText("delete from zempo.qt_pedido where id = :OLD_NADA");
    q.onUpdateError = nullptr;
    q.commitUpdates();
    q.first();
    q.deleteRecord();
    EXPECT_THROW(q.applyUpdates(), db::DatasetError);
}

TEST(CachedUpdates, CancelRevertAndTheSavePattern) {
    test::QueryFixture fx;
    db::Session& s = fx.session();
    Orders o(s);
    db::Query& q = o.q;
    q.edit();
    q.fieldByName("VALOR").setAsFloat(1);
    q.post();
    q.next();
    q.deleteRecord();
    q.append();
    q.fieldByName("ID").setAsInteger(20);
    q.fieldByName("CODIGO_FORNECEDOR").setAsInteger(2);
    q.post();
    EXPECT_EQ(q.recordCount(), 4);
    q.cancelUpdates();
    EXPECT_FALSE(q.updatesPending());
    std::vector<int64_t> ids;
    std::vector<double> values;
    for (q.first(); !q.eof(); q.next()) {
        ids.push_back(q.fieldByName("ID").asInteger());
        values.push_back(q.fieldByName("VALOR").asFloat());
    }
    EXPECT_EQ(ids, (std::vector<int64_t>{10, 11, 12, 13}));
    EXPECT_EQ(values, (std::vector<double>{100.5, 200, 300.25, 50}));

    q.first();
    q.edit();
    q.fieldByName("VALOR").setAsFloat(2);
    q.post();
    q.revertRecord();
    EXPECT_EQ(q.fieldByName("VALOR").asFloat(), 100.5);
    EXPECT_FALSE(q.updatesPending());

    // The detail form's save: post, apply, commit, cache marked committed; on failure roll
    // back and go back to edit with the change still there.
    q.beforePost = [](db::Query& t) {
        if (t.fieldByName("VALOR").asFloat() > 1000)
            throw std::runtime_error("Valor acima do limite");
    };
    auto grava = [&] {
        if (!s.inTransaction()) s.startTransaction();
        try {
            q.post();
            q.applyUpdates();
            if (s.inTransaction()) s.commit();
        } catch (...) {
            if (s.inTransaction()) s.rollback();
            q.edit();
            throw;
        }
        q.commitUpdates();
    };
    q.edit();
    q.fieldByName("VALOR").setAsFloat(5000);
    EXPECT_THROW(grava(), std::runtime_error);
    EXPECT_EQ(q.state(), db::DataSetState::Edit);
    EXPECT_EQ(q.fieldByName("VALOR").asFloat(), 5000);
    q.fieldByName("VALOR").setAsFloat(500);
    grava();
    EXPECT_EQ(stored(s, "valor", 10), Value(500));
    EXPECT_FALSE(q.updatesPending());
}

TEST(CachedUpdates, EditingNeedsCachedUpdatesAndAnUpdateObject) {
    test::QueryFixture fx;
    db::Query q(fx.session(), "Q");
    q.sql().add("select id, obs from zempo.qt_pedido");
    q.open();
    for (auto op : {+[](db::Query& x) { x.edit(); }, +[](db::Query& x) { x.insert(); },
                    +[](db::Query& x) { x.deleteRecord(); }}) {
        try {
            op(q);
            ADD_FAILURE() << "no error";
        } catch (const db::DatasetError& e) {
            EXPECT_STREQ(e.what(), "Q: Cannot modify a read-only dataset");
        }
    }
    EXPECT_THROW(q.applyUpdates(), db::DatasetError);
    // Writing a field outside edit mode fails as on the original.
    try {
        q.fieldByName("OBS").setAsString("x");
        ADD_FAILURE() << "no error";
    } catch (const db::DatasetError& e) {
        EXPECT_STREQ(e.what(), "Q: Dataset not in edit or insert mode");
    }
}

}  // namespace

TEST(CachedUpdates, RefreshedFieldsBecomeTheValuesAsReadAndKeepOtherPendingChanges) {
    test::QueryFixture fx;
    db::Session& s = fx.session();
    Orders o(s);
    db::Query& q = o.q;

    // Unmodified record: the refreshed value is simply the record's value.
    ASSERT_TRUE(q.locate("ID", Value(10)));
    q.refreshFields({{"OBS", Value("lida de novo")}});
    EXPECT_EQ(q.fieldByName("OBS").asString(), "lida de novo");
    EXPECT_EQ(q.updateStatus(), db::UpdateStatus::Unmodified);
    EXPECT_FALSE(q.updatesPending());

    // A pending change of another column stays; the refreshed one is no change of it.
    q.edit();
    q.fieldByName("VALOR").setAsFloat(222);
    q.post();
    s.execute("update zempo.qt_pedido set obs = 'do servidor' where id = 10");
    q.refreshFields({{"OBS", Value("do servidor")}});
    EXPECT_EQ(q.fieldByName("OBS").asString(), "do servidor");
    EXPECT_EQ(q.fieldByName("OBS").oldValue(), Value("do servidor"));
    EXPECT_EQ(q.fieldByName("VALOR").asFloat(), 222);

    // In edit the buffer takes it too, without a change of the user's.
    q.edit();
    q.refreshFields({{"OBS", Value("outra vez")}});
    EXPECT_EQ(q.fieldByName("OBS").asString(), "outra vez");
    EXPECT_FALSE(q.modified());
    q.post();
    q.applyUpdates();
    q.commitUpdates();
    EXPECT_EQ(stored(s, "valor", 10), Value(222));

    EXPECT_THROW(q.refreshFields({{"NAO_EXISTE", Value(1)}}), db::DatasetError);
    q.append();
    EXPECT_THROW(q.refreshFields({{"OBS", Value("x")}}), db::DatasetError);
    q.cancel();
}
