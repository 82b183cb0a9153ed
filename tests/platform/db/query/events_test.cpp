// Dataset and field events in the original's order, silent aborts, data-source notifications,
// disabled controls and master-detail links.
#include <gtest/gtest.h>

#include "platform/db/abort.h"
#include "platform/db/dataseterror.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "tests/platform/db/query/fixture.h"

using namespace zempo;
using db::Value;

namespace {

using Log = std::vector<std::string>;

// An editable query over the orders whose every event writes its name into a log.
struct Logged {
    explicit Logged(db::Session& s) : q(s, "Q") {
        q.sql().add("select id, codigo_fornecedor, valor, obs from zempo.qt_pedido order by id");
        // No insert or delete text is given. The tests built on this struct edit, insert and
        // delete in the cache and never call applyUpdates.
        upd.modifySql().add(
            "update zempo.qt_pedido set valor = :VALOR, obs = :OBS where id = :OLD_ID");
        q.setCachedUpdates(true);
        q.setUpdateObject(&upd);
        // Each handler keeps this object's address and the name pointer, so a Logged has to stay
        // where it was constructed for as long as its query can raise events.
        auto on = [this](const char* name) {
            return [this, name](db::Query&) { log.push_back(name); };
        };
        q.beforeOpen = on("BeforeOpen");
        q.afterOpen = on("AfterOpen");
        q.beforeClose = on("BeforeClose");
        q.afterClose = on("AfterClose");
        q.beforeInsert = on("BeforeInsert");
        q.afterInsert = on("AfterInsert");
        q.beforeEdit = on("BeforeEdit");
        q.afterEdit = on("AfterEdit");
        q.beforePost = on("BeforePost");
        q.afterPost = on("AfterPost");
        q.beforeCancel = on("BeforeCancel");
        q.afterCancel = on("AfterCancel");
        q.beforeDelete = on("BeforeDelete");
        q.afterDelete = on("AfterDelete");
        q.beforeScroll = on("BeforeScroll");
        q.afterScroll = on("AfterScroll");
        q.onNewRecord = on("OnNewRecord");
        q.open();
        watch("VALOR");
        watch("OBS");
        // Drops what the open above logged (BeforeOpen, AfterOpen, AfterScroll), so a test's first
        // comparison sees only its own events.
        log.clear();
    }
    // The name is captured as a pointer and read when the event fires, so it must outlive the
    // query, as the literals passed by the constructor do.
    void watch(const char* name) {
        db::Field& f = q.fieldByName(name);
        f.onValidate = [this, name](db::Field&) {
            log.push_back(std::string(name) + ".OnValidate");
        };
        f.onChange = [this, name](db::Field&) { log.push_back(std::string(name) + ".OnChange"); };
    }
    // Hands over the events since the last call and leaves the log empty, so consecutive steps are
    // compared separately.
    Log take() {
        Log out;
        out.swap(log);
        return out;
    }
    db::Query q;
    db::UpdateSql upd;
    Log log;
};

TEST(DatasetEvents, InTheOriginalsOrder) {
    test::QueryFixture fx;
    Logged l(fx.session());
    db::Query& q = l.q;
    // The steps share one query and each starts from the record and state the previous one left,
    // so they can't be reordered or run alone. For example, "next" goes from order 10 to 11,
    // "edit" works there, and "close" throws away the cached delete and order 30 before the
    // locates run on freshly read rows.
    struct Step {
        const char* name;
        std::function<void()> action;
        Log expected;
    } steps[] = {
        {"next", [&] { q.next(); }, {"BeforeScroll", "AfterScroll"}},
        {"edit", [&] { q.edit(); }, {"BeforeEdit", "AfterEdit"}},
        {"field",
         [&] { q.fieldByName("VALOR").setAsFloat(7); },
         {"VALOR.OnValidate", "VALOR.OnChange"}},
        {"post", [&] { q.post(); }, {"BeforePost", "AfterPost"}},
        {"insert",
         [&] { q.insert(); },
         {"BeforeInsert", "BeforeScroll", "OnNewRecord", "AfterInsert", "AfterScroll"}},
        {"cancel", [&] { q.cancel(); }, {"BeforeCancel", "AfterCancel"}},
        {"append",
         [&] { q.append(); },
         {"BeforeInsert", "BeforeScroll", "OnNewRecord", "AfterInsert", "AfterScroll"}},
        {"move posts a modified record",
         [&] {
             // ID isn't watched, so this write logs nothing itself. It only marks the appended
             // record as modified, which makes first() post it instead of cancelling it.
             q.fieldByName("ID").setAsInteger(30);
             q.first();
         },
         {"BeforePost", "AfterPost", "BeforeScroll", "AfterScroll"}},
        {"move cancels an unmodified edit",
         [&] {
             // No field is written between the edit and the move, so there is nothing to post and
             // next() cancels the edit before scrolling.
             q.edit();
             q.next();
         },
         {"BeforeEdit", "AfterEdit", "BeforeCancel", "AfterCancel", "BeforeScroll", "AfterScroll"}},
        {"delete",
         [&] { q.deleteRecord(); },
         {"BeforeDelete", "BeforeScroll", "AfterDelete", "AfterScroll"}},
        {"delete while inserting cancels",
         [&] {
             q.insert();
             // Discards the five events of the insert, leaving only those of deleteRecord(). On a
             // record still being inserted that is a cancel, with no BeforeDelete.
             l.take();
             q.deleteRecord();
         },
         {"BeforeCancel", "AfterCancel"}},
        {"close", [&] { q.close(); }, {"BeforeClose", "AfterClose"}},
        {"open", [&] { q.open(); }, {"BeforeOpen", "AfterOpen", "AfterScroll"}},
        {"locate found", [&] { q.locate("ID", Value(12)); }, {"BeforeScroll", "AfterScroll"}},
        {"locate not found", [&] { q.locate("ID", Value(99)); }, {"BeforeScroll"}},
    };
    // The last two steps differ by one event: BeforeScroll is raised before the search result is
    // known, so a locate that misses leaves it without an AfterScroll.
    for (Step& s : steps) {
        SCOPED_TRACE(s.name);
        s.action();
        EXPECT_EQ(l.take(), s.expected);
    }
}

TEST(DatasetEvents, ASilentAbortStopsTheOperationAndKeepsTheState) {
    test::QueryFixture fx;
    Logged l(fx.session());
    db::Query& q = l.q;
    // Replaces the logging handler. It refuses only negative values, so the same record can be
    // posted once VALOR is set to 1.
    q.beforePost = [](db::Query& t) {
        if (t.fieldByName("VALOR").asFloat() < 0) db::silentAbort();
    };
    q.edit();
    q.fieldByName("VALOR").setAsFloat(-1);
    EXPECT_THROW(q.post(), db::Abort);
    EXPECT_EQ(q.state(), db::DataSetState::Edit);
    EXPECT_EQ(q.fieldByName("VALOR").asFloat(), -1);
    EXPECT_THROW(q.next(), db::Abort);  // the move posts first and stops with it
    EXPECT_EQ(q.recNo(), 1);
    EXPECT_FALSE(q.updatesPending());
    q.fieldByName("VALOR").setAsFloat(1);
    q.post();
    EXPECT_EQ(q.state(), db::DataSetState::Browse);
    EXPECT_TRUE(q.updatesPending());

    // Before-insert and before-delete refuse the same way; a failing new-record handler
    // takes its record back.
    q.beforeInsert = [](db::Query&) { db::silentAbort(); };
    EXPECT_THROW(q.insert(), db::Abort);
    EXPECT_EQ(q.state(), db::DataSetState::Browse);
    EXPECT_EQ(q.recordCount(), 4);
    q.beforeInsert = nullptr;
    // OnNewRecord runs when the insert is already under way, so a throw has to undo it: the row
    // count is 4 again and the cursor is back on order 10. An ordinary exception is used here to
    // show that this doesn't depend on db::Abort.
    q.onNewRecord = [](db::Query&) { throw std::runtime_error("sem padrão"); };
    EXPECT_THROW(q.append(), std::runtime_error);
    EXPECT_EQ(q.state(), db::DataSetState::Browse);
    EXPECT_EQ(q.rowCount(), 4);
    EXPECT_EQ(q.fieldByName("ID").asInteger(), 10);
    q.beforeDelete = [](db::Query&) { db::silentAbort(); };
    EXPECT_THROW(q.deleteRecord(), db::Abort);
    EXPECT_EQ(q.recordCount(), 4);

    // A refused field value is not stored.
    q.fieldByName("OBS").onValidate = [](db::Field& f) {
        // While the handler runs, the field already reads as the proposed value. The abort then
        // brings back "primeiro" and leaves the record unmodified.
        if (f.asString() == "proibido") db::silentAbort();
    };
    q.edit();
    EXPECT_THROW(q.fieldByName("OBS").setAsString("proibido"), db::Abort);
    EXPECT_EQ(q.fieldByName("OBS").asString(), "primeiro");
    EXPECT_FALSE(q.modified());
}

TEST(DatasetEvents, NewRecordDefaultsDoNotCountAsChanges) {
    test::QueryFixture fx;
    Logged l(fx.session());
    db::Query& q = l.q;
    // The default goes through the ordinary setter, which elsewhere marks the record as modified;
    // inside this event it must not.
    q.onNewRecord = [](db::Query& t) { t.fieldByName("OBS").setAsString("padrão"); };
    q.append();
    EXPECT_EQ(q.fieldByName("OBS").asString(), "padrão");
    EXPECT_FALSE(q.modified());
    // Had the default counted as a change, this move would have posted the record and the count
    // below would be 5.
    q.first();  // unmodified: cancelled
    EXPECT_EQ(q.recordCount(), 4);
}

TEST(FieldFlags, ReadOnlyRequiredAndFormatsAtRunTime) {
    test::QueryFixture fx;
    Logged l(fx.session());
    db::Query& q = l.q;
    q.fieldByName("ID").setReadOnly(true);
    q.fieldByName("CODIGO_FORNECEDOR").setRequired(true);
    q.edit();
    try {
        q.fieldByName("ID").setAsInteger(99);
        ADD_FAILURE() << "no error";
    } catch (const db::DatasetError& e) {
        EXPECT_STREQ(e.what(), "Field 'ID' cannot be modified");
    }
    // Clearing a required field is accepted at once; the rule is checked only by post(). A
    // read-only field, in contrast, refuses the write itself.
    q.fieldByName("CODIGO_FORNECEDOR").clear();
    try {
        q.post();
        ADD_FAILURE() << "no error";
    } catch (const db::DatasetError& e) {
        EXPECT_STREQ(e.what(), "Field 'CODIGO_FORNECEDOR' must have a value");
    }
    EXPECT_EQ(q.state(), db::DataSetState::Edit);
    // The refused post left the record in edit with the cleared field, so the edit is dropped
    // before the display checks.
    q.cancel();

    db::Field& valor = q.fieldByName("VALOR");
    EXPECT_EQ(valor.displayText(), "100,5");
    // The pattern is written with a decimal point, while the text comes out with a decimal comma:
    // 100.5 changes from "100,5" to "100,50".
    valor.setDisplayFormat("##,###,##0.00");
    EXPECT_EQ(valor.displayText(), "100,50");
    valor.setEditMask("!99/99/0000;0;_");
    EXPECT_EQ(valor.editMask(), "!99/99/0000;0;_");
    // Rows are counted from 0, so 2 is order 12 with 300.25, read while the cursor stays on order
    // 10. The edit mask set above has no effect on the display text.
    EXPECT_EQ(valor.displayTextAt(2), "300,25");
    // Kept across a reopen.
    q.close();
    q.open();
    // Closing keeps the field object itself, so references to it and its format stay usable after
    // the reopen.
    EXPECT_EQ(&q.fieldByName("VALOR"), &valor);
    EXPECT_EQ(valor.displayText(), "100,50");
}

TEST(CalculatedFields, FilledPerRecordAndAfterChanges) {
    test::QueryFixture fx;
    db::Query q(fx.session());
    db::UpdateSql upd;
    // Editing is refused without both cached updates and an update object. An empty one is enough
    // here because nothing is applied.
    q.setCachedUpdates(true);
    q.setUpdateObject(&upd);
    q.sql().add("select id, valor from zempo.qt_pedido order by id");
    // Both added fields are declared before the open; once the query is open, addCalculatedField
    // throws, as the last line of this test checks.
    db::Field& dobro = q.addCalculatedField("DOBRO", db::DataType::Float);
    db::Field& marca = q.addExtraField("MARCA", db::DataType::String, 1);
    int calls = 0;
    q.onCalcFields = [&](db::Query& t) {
        ++calls;
        t.fieldByName("DOBRO").setAsFloat(t.fieldByName("VALOR").asFloat() * 2);
        // Only calculated fields may be written in this handler. Writing a data field throws, even
        // when the handler runs during an edit.
        EXPECT_THROW(t.fieldByName("VALOR").setAsFloat(0), db::DatasetError);
    };
    q.open();
    EXPECT_EQ(q.fieldCount(), 4);
    EXPECT_DOUBLE_EQ(dobro.asFloat(), 201);
    EXPECT_DOUBLE_EQ(dobro.valueAt(2).asFloat(), 600.5);  // another row, cursor unmoved
    EXPECT_EQ(q.recNo(), 1);
    q.edit();
    q.fieldByName("VALOR").setAsFloat(1);
    // Writing VALOR recalculates at once, before any post: 1 * 2 = 2 instead of the earlier 201.
    EXPECT_DOUBLE_EQ(dobro.asFloat(), 2);
    EXPECT_TRUE(marca.isNull());
    marca.setAsString("X");
    q.post();
    q.next();
    q.prior();
    EXPECT_EQ(marca.asString(), "X");  // kept with the row in the cache
    // A lower bound only, so the test doesn't fix how often a record is recalculated.
    EXPECT_GT(calls, 3);
    EXPECT_THROW(q.addCalculatedField("OUTRO", db::DataType::Float), db::DatasetError);
}

TEST(DataSources, NotifyBoundControlsAndRespectDisabledControls) {
    test::QueryFixture fx;
    Logged l(fx.session());
    db::Query& q = l.q;
    db::DataSource ds(&q, "DS_MainTable");
    std::vector<std::pair<db::DataEvent, std::string>> events;
    auto link = ds.subscribe(
        [&](db::DataEvent e, db::Field* f) { events.emplace_back(e, f ? f->fieldName() : ""); });
    int dataChanges = 0, stateChanges = 0, updates = 0;
    ds.onDataChange = [&](db::DataSource&, db::Field*) { ++dataChanges; };
    ds.onStateChange = [&](db::DataSource&) { ++stateChanges; };
    ds.onUpdateData = [&](db::DataSource&) { ++updates; };
    events.clear();

    q.next();
    ds.edit();  // auto edit
    EXPECT_EQ(q.state(), db::DataSetState::Edit);
    q.fieldByName("OBS").setAsString("x");
    q.post();
    using E = db::DataEvent;
    // One scroll from next(), two events from edit(), one from the field write and three from
    // post(). UpdateRecord comes before the state change, so controls are asked for their data
    // while the record is still in edit.
    const std::vector<std::pair<E, std::string>> expected = {
        {E::DataSetScroll, ""},  {E::StateChange, ""},  {E::RecordChange, ""},
        {E::FieldChange, "OBS"}, {E::UpdateRecord, ""}, {E::StateChange, ""},
        {E::DataSetChange, ""},
    };
    EXPECT_EQ(events, expected);
    EXPECT_EQ(stateChanges, 2);
    EXPECT_EQ(updates, 1);
    // The scroll, record, field and data set changes each count once, 4 in all; the state changes
    // and UpdateRecord go to the other two handlers.
    EXPECT_EQ(dataChanges, 4);

    // A bulk walk with the controls disabled: nothing is told until they are enabled again.
    events.clear();
    // Disabling nests. After two calls the first enableControls() still reports nothing, and the
    // second sends a single DataSetChange in place of the whole walk's events.
    q.disableControls();
    q.disableControls();
    for (q.first(); !q.eof(); q.next()) {
    }
    q.enableControls();
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(q.controlsDisabled());
    q.enableControls();
    EXPECT_EQ(events, (std::vector<std::pair<E, std::string>>{{E::DataSetChange, ""}}));

    // A disabled data source shows its links an inactive data set.
    ds.setEnabled(false);
    EXPECT_EQ(ds.state(), db::DataSetState::Inactive);
    EXPECT_FALSE(link->active());
    events.clear();
    q.next();
    EXPECT_TRUE(events.empty());
    // Enabled again before the close, so that the link is told of the state change.
    ds.setEnabled(true);
    q.close();
    EXPECT_EQ(events.back().first, E::StateChange);
    EXPECT_FALSE(link->active());
}

TEST(DataSources, OutliveOrDieBeforeTheirQuery) {
    test::QueryFixture fx;
    // Held by pointer so that it can be destroyed between the query, which goes first, and the
    // link, which goes last.
    auto ds = std::make_unique<db::DataSource>();
    std::unique_ptr<db::DataLink> link;
    {
        db::Query q(fx.session());
        q.sql().add("select 1 x from dual");
        q.open();
        ds->setDataSet(&q);
        link = ds->subscribe(nullptr);
        EXPECT_TRUE(link->active());
        EXPECT_EQ(link->dataSet(), &q);
    }
    // The destroyed query has detached itself, so the data source holds null, not a dangling
    // pointer. The reset below does the same for the link.
    EXPECT_EQ(ds->dataSet(), nullptr);
    EXPECT_FALSE(link->active());
    ds.reset();
    EXPECT_EQ(link->dataSource(), nullptr);
}

TEST(MasterDetail, TheDetailFollowsTheMastersRecord) {
    test::QueryFixture fx;
    db::Query master(fx.session(), "Q_Fornecedor");
    master.sql().add("select codigo, nome from zempo.qt_fornecedor order by codigo");
    db::DataSource ds(&master);
    db::Query detail(fx.session(), "Q_Pedido");
    detail.sql().add(
        "select id from zempo.qt_pedido where codigo_fornecedor = :CODIGO order by id");
    detail.setDataSource(&ds);
    int opens = 0;
    detail.afterOpen = [&](db::Query&) { ++opens; };
    // Reads the rows through valueAt, so checking the detail doesn't move its cursor.
    auto detailIds = [&] {
        std::vector<int64_t> out;
        for (int r = 0; r < detail.rowCount(); ++r)
            out.push_back(detail.fieldByName("ID").valueAt(r).asInteger());
        return out;
    };
    master.open();
    // Opened after the master, so :CODIGO can be filled from the master's current record, supplier
    // 1, by the matching field name.
    detail.open();
    EXPECT_EQ(detailIds(), (std::vector<int64_t>{10, 11}));
    master.next();
    EXPECT_EQ(detailIds(), (std::vector<int64_t>{12}));
    master.next();
    EXPECT_EQ(detailIds(), (std::vector<int64_t>{13}));
    // One for the explicit open and one for each of the two moves to another supplier.
    EXPECT_EQ(opens, 3);

    // Moves with the master's controls disabled do not refresh the detail until enabled.
    master.disableControls();
    master.first();
    EXPECT_EQ(detailIds(), (std::vector<int64_t>{13}));
    master.enableControls();
    EXPECT_EQ(detailIds(), (std::vector<int64_t>{10, 11}));

    // The same key again refreshes nothing; a parameter set by code is left alone.
    const int before = opens;
    master.first();
    EXPECT_EQ(opens, before);
    detail.close();
    // With the value set by code the detail stops following: it keeps order 12 of supplier 2
    // although master.last() moves away from supplier 1.
    detail.paramByName("CODIGO").setAsInteger(2);
    detail.open();
    master.last();
    EXPECT_EQ(detailIds(), (std::vector<int64_t>{12}));
    // The data source shows the master itself, so this link would make the query its own master.
    EXPECT_THROW(master.setDataSource(&ds), db::DatasetError);
}

}  // namespace
