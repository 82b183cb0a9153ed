// Queries: SQL lines, parameters, metadata (also of an empty result), duplicate column names,
// navigation, locate and bookmarks, and the session registry.
#include "platform/db/query.h"

#include <gtest/gtest.h>

#include "platform/db/dataseterror.h"
#include "platform/db/error.h"
#include "platform/db/format.h"
#include "tests/platform/db/query/fixture.h"

using namespace zempo;
using db::Value;

namespace {

const char* kOrders =
    "select p.id, p.valor, f.nome, p.data_pedido, p.obs from zempo.qt_pedido p "
    "join zempo.qt_fornecedor f on f.codigo = p.codigo_fornecedor order by p.id";

std::vector<int64_t> ids(db::Query& q, const char* field = "ID") {
    std::vector<int64_t> out;
    q.first();
    while (!q.eof()) {
        out.push_back(q.fieldByName(field).asInteger());
        q.next();
    }
    return out;
}

TEST(SqlLines, EditsAsTheModuleRewritesIt) {
    db::SqlLines l;
    l.setText(
        "select *\r\nfrom t\n/* Clausula WHERE */\nwhere a = 1\n/* Clausula ORDER BY */\norder by "
        "1\n");
    ASSERT_EQ(l.count(), 6);
    EXPECT_EQ(l[1], "from t");
    EXPECT_EQ(l.lastIndexContaining("/* Clausula ORDER BY */"), 4);
    EXPECT_EQ(l.firstIndexContaining("Clausula"), 2);
    EXPECT_EQ(l.indexOf("FROM T"), 1);
    EXPECT_EQ(l.indexOf("nothing"), -1);
    l.removeFrom(4);
    l.insert(0, "-- first");
    l.add("order by 2");
    EXPECT_EQ(l.text(),
              "-- first\nselect *\nfrom t\n/* Clausula WHERE */\nwhere a = 1\norder by 2\n");
    l.remove(0);
    EXPECT_EQ(l.count(), 5);
    EXPECT_THROW(l.insert(9, "x"), std::out_of_range);
    int changes = 0;
    l.setOnChange([&] { ++changes; });
    l.setLine(0, "select a");
    l.clear();
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(l.text(), "");
}

TEST(QueryParams, ParsedFromTheTextTypedAndKeptAcrossSqlChanges) {
    test::QueryFixture fx;
    db::Query q(fx.session(), "Q");
    q.sql().add("select id from zempo.qt_pedido where codigo_fornecedor = :Fornecedor");
    q.sql().add("and valor >= :valor and (obs = :OBS or :obs is null) order by id");
    ASSERT_EQ(q.params().count(), 3);
    EXPECT_EQ(q.params()[0].name(), "Fornecedor");
    q.paramByName("FORNECEDOR").setAsInteger(1);
    q.paramByName("valor").setAsFloat(150);
    q.paramByName("obs").clear();
    EXPECT_EQ(q.params()[0].dataType(), db::DataType::Integer);
    q.open();
    EXPECT_EQ(ids(q), (std::vector<int64_t>{11}));

    // Changing the text closes the query; a parameter of the same name keeps its value.
    q.sql().setLine(1, "and valor >= :VALOR order by id");
    EXPECT_FALSE(q.active());
    ASSERT_EQ(q.params().count(), 2);
    EXPECT_DOUBLE_EQ(q.paramByName("valor").asFloat(), 150);
    q.paramByName("valor").setAsString("100,5");  // text converts with the module's settings
    q.paramByName("valor").setDataType(db::DataType::Float);
    q.open();
    EXPECT_EQ(ids(q), (std::vector<int64_t>{10, 11}));
    EXPECT_THROW(q.paramByName("nada"), db::DatasetError);
}

TEST(QueryParams, TextIntoNumberAndDateParametersConverts) {
    db::Param p("x", db::DataType::Float);
    p.setValue(Value("12,5"));
    EXPECT_EQ(p.bindValue(), Value(12.5));
    p.setDataType(db::DataType::Integer);
    p.setValue(Value("12"));
    EXPECT_EQ(p.bindValue(), Value(12));
    p.setDataType(db::DataType::Date);
    p.setValue(Value("05/03/2024"));
    EXPECT_EQ(p.bindValue().kind(), Value::Kind::Date);
    p.setDataType(db::DataType::Float);
    p.setValue(Value("doze"));
    EXPECT_THROW(p.bindValue(), db::ConvertError);
    p.setAsString("");
    EXPECT_TRUE(p.isNull());
    EXPECT_TRUE(p.bound());
}

TEST(QueryMetadata, FieldsOfAnEmptyResult) {
    test::QueryFixture fx;
    db::Query q(fx.session(), "Q_Criterio_Filtro2");
    q.sql().add(
        "select rpad(' ',2) conector, rpad(' ',30) campo, rpad(' ',15) operador, rpad(' ',40) "
        "valor1, rpad(' ',40) valor2 from dual where 1 = 0");
    q.open();
    EXPECT_TRUE(q.isEmpty());
    EXPECT_TRUE(q.eof());
    EXPECT_TRUE(q.bof());
    EXPECT_EQ(q.recordCount(), 0);
    EXPECT_EQ(q.recNo(), 0);
    struct Expected {
        const char* name;
        int size;
    } expected[] = {
        {"CONECTOR", 2}, {"CAMPO", 30}, {"OPERADOR", 15}, {"VALOR1", 40}, {"VALOR2", 40}};
    ASSERT_EQ(q.fieldCount(), 5);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(q.field(i).fieldName(), expected[i].name);
        EXPECT_EQ(q.field(i).dataType(), db::DataType::String);
        EXPECT_EQ(q.field(i).size(), expected[i].size);
        EXPECT_TRUE(q.field(i).isNull());
    }
    EXPECT_EQ(&q.fieldByName("Campo"), &q.field(1));

    // Declared types of table columns, and labels.
    db::Query t(fx.session());
    t.sql().setText("select id, valor, obs, data_pedido from zempo.qt_pedido where 1 = 0");
    t.open();
    EXPECT_TRUE(t.fieldByName("ID").isNumeric());
    EXPECT_EQ(t.fieldByName("VALOR").dataType(), db::DataType::Float);
    EXPECT_EQ(t.fieldByName("OBS").size(), 60);
    EXPECT_EQ(t.fieldByName("DATA_PEDIDO").dataType(), db::DataType::DateTime);
    EXPECT_EQ(t.fieldByName("VALOR").alignment(), db::Alignment::Right);
    EXPECT_EQ(t.fieldByName("OBS").alignment(), db::Alignment::Left);
    t.fieldByName("OBS").setDisplayLabel("Observação");
    EXPECT_EQ(t.fieldByName("OBS").displayName(), "Observação");
    EXPECT_EQ(t.fieldNames(), (std::vector<std::string>{"ID", "VALOR", "OBS", "DATA_PEDIDO"}));
}

TEST(QueryMetadata, DuplicateColumnNamesTheFirstWins) {
    test::QueryFixture fx;
    db::Query q(fx.session());
    q.sql().add(
        "select f.nome obs, p.obs, p.id, f.nome obs from zempo.qt_pedido p join "
        "zempo.qt_fornecedor f on f.codigo = p.codigo_fornecedor where p.id = 10");
    q.open();
    EXPECT_EQ(q.fieldNames(), (std::vector<std::string>{"OBS", "OBS_1", "ID", "OBS_2"}));
    EXPECT_EQ(q.fieldByName("obs").asString(), "FAZENDA BOA VISTA");
    EXPECT_EQ(q.fieldByName("OBS_1").asString(), "primeiro");
}

TEST(QueryOpen, BadSqlLeavesTheQueryClosedAndNamesTheCause) {
    test::QueryFixture fx;
    db::Query q(fx.session(), "Q");
    q.sql().add("select nada from zempo.qt_pedido");
    EXPECT_THROW(q.open(), db::Error);
    EXPECT_FALSE(q.active());
    q.sql().setText("update zempo.qt_pedido set obs = obs");
    EXPECT_THROW(q.open(), db::DatasetError);
    EXPECT_FALSE(q.active());
    db::Query noSession;
    noSession.sql().add("select 1 from dual");
    EXPECT_THROW(noSession.open(), db::DatasetError);
}

TEST(QueryExec, RunsStatementsAndBlocks) {
    test::QueryFixture fx;
    db::Query q(fx.session());
    q.sql().add("update zempo.qt_pedido set obs = :obs where codigo_fornecedor = :f");
    q.paramByName("obs").setAsString("revisto");
    q.paramByName("f").setAsInteger(1);
    q.execSql();
    EXPECT_EQ(q.rowsAffected(), 2);
    EXPECT_EQ(
        fx.session().selectValue("select count(*) from zempo.qt_pedido where obs = 'revisto'"),
        Value(2));
}

TEST(QueryNavigation, EofBofRecNoAsTheOriginal) {
    test::QueryFixture fx;
    db::Query q(fx.session());
    q.sql().add(kOrders);
    q.open();
    EXPECT_TRUE(q.bof());
    EXPECT_FALSE(q.eof());
    EXPECT_EQ(q.recNo(), 1);
    EXPECT_EQ(q.recordCount(), 4);
    EXPECT_EQ(ids(q), (std::vector<int64_t>{10, 11, 12, 13}));
    EXPECT_TRUE(q.eof());
    EXPECT_EQ(q.recNo(), 4);  // the cursor stays on the last record
    q.last();
    EXPECT_TRUE(q.eof());
    EXPECT_FALSE(q.bof());
    std::vector<int64_t> back;
    while (!q.bof()) {
        back.push_back(q.fieldByName("ID").asInteger());
        q.prior();
    }
    EXPECT_EQ(back, (std::vector<int64_t>{13, 12, 11, 10}));
    q.setRecNo(3);
    EXPECT_EQ(q.fieldByName("ID").asInteger(), 12);
    EXPECT_EQ(q.moveBy(5), 1);
    EXPECT_TRUE(q.eof());
    q.close();
    EXPECT_THROW(q.next(), db::DatasetError);
}

TEST(QueryLocate, KeysOptionsAndLookup) {
    test::QueryFixture fx;
    db::Query q(fx.session());
    q.sql().add(kOrders);
    q.open();
    struct Case {
        const char* name;
        const char* fields;
        std::vector<Value> values;
        db::LocateOptions options;
        int64_t id;  // 0: not found
    } cases[] = {
        {"number", "ID", {12}, {}, 12},
        {"number as text", "id", {"13"}, {}, 13},
        {"two keys", "NOME;OBS", {"FAZENDA BOA VISTA", Value()}, {}, 11},
        {"case differs", "NOME", {"sitio santa rita"}, {}, 0},
        {"case-insensitive", "NOME", {"sitio santa rita"}, {true, false}, 12},
        {"partial", "NOME", {"AGRO"}, {false, true}, 13},
        {"partial, any case", "OBS", {"TERC"}, {true, true}, 12},
        {"float", "VALOR", {300.25}, {}, 12},
        {"missing", "ID", {99}, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        q.first();
        const bool found = q.locate(c.fields, c.values, c.options);
        EXPECT_EQ(found, c.id != 0);
        EXPECT_EQ(q.fieldByName("ID").asInteger(), c.id ? c.id : 10);  // not found: stays
    }
    EXPECT_EQ(q.lookup("ID", {11}, "NOME"), Value("FAZENDA BOA VISTA"));
    EXPECT_TRUE(q.lookup("ID", {99}, "NOME").isNull());
    EXPECT_THROW(q.locate("NADA", Value(1)), db::DatasetError);
}

TEST(QueryBookmarks, SurviveInsertsAndDeletesAndSelectRows) {
    test::QueryFixture fx;
    db::Query q(fx.session());
    db::UpdateSql upd;
    q.setCachedUpdates(true);
    q.setUpdateObject(&upd);
    q.sql().add(kOrders);
    q.open();
    q.setRecNo(3);
    const db::Bookmark b12 = q.bookmark();
    db::BookmarkList selected(q);
    selected.setCurrentRowSelected(true);
    q.first();
    selected.add(q.bookmark());
    EXPECT_EQ(selected.count(), 2);
    EXPECT_EQ(selected[0], q.bookmark());  // row order
    EXPECT_FALSE(selected.contains(db::Bookmark{}));

    q.insert();
    q.fieldByName("ID").setAsInteger(9);
    q.post();
    q.gotoBookmark(b12);
    EXPECT_EQ(q.fieldByName("ID").asInteger(), 12);
    EXPECT_TRUE(selected.currentRowSelected());
    q.deleteRecord();
    EXPECT_FALSE(q.bookmarkValid(b12));
    EXPECT_EQ(selected.count(), 1);
    EXPECT_THROW(q.gotoBookmark(b12), db::DatasetError);
    q.close();
    q.open();
    EXPECT_EQ(selected.count(), 0);  // bookmarks do not outlive a reopen
}

TEST(QueryRegistry, CloseEveryDatasetOfASession) {
    test::QueryFixture fx;
    auto other = fx.database().connect();
    db::Query a(fx.session()), b(fx.session()), c(*other);
    for (db::Query* q : {&a, &b, &c}) {
        q->sql().add("select 1 x from dual");
        q->open();
    }
    int closed = 0;
    a.afterClose = [&](db::Query&) { ++closed; };
    db::closeAllDatasets(fx.session());
    EXPECT_FALSE(a.active());
    EXPECT_FALSE(b.active());
    EXPECT_TRUE(c.active());
    EXPECT_EQ(closed, 1);
    a.open();
    db::detachAllDatasets(fx.session());
    EXPECT_FALSE(a.active());
    EXPECT_EQ(a.session(), nullptr);
    EXPECT_THROW(a.open(), db::DatasetError);
}

TEST(QueryRegistry, AQueryOutlivingItsSessionIsDetached) {
    test::QueryFixture fx;
    auto other = fx.database().connect();
    db::Query q(*other);
    q.sql().add("select 1 x from dual");
    q.open();
    other.reset();  // the session goes first
    EXPECT_FALSE(q.active());
    EXPECT_EQ(q.session(), nullptr);
    EXPECT_THROW(q.open(), db::DatasetError);
}

TEST(QueryRegistry, ASessionProviderIsAskedAtOpen) {
    test::QueryFixture fx;
    int asked = 0;
    db::Query q;
    q.setSessionProvider([&]() -> db::Session& {
        ++asked;
        return fx.session();
    });
    q.sql().add("select 1 x from dual");
    q.open();
    EXPECT_EQ(asked, 1);
    db::closeAllDatasets(fx.session());
    EXPECT_FALSE(q.active());
}

}  // namespace
