#pragma once
// Queries and datasets (the original's TQuery with its cached client rows): SQL text as lines,
// named parameters, open / close / exec, fields, navigation, locate and bookmarks, the
// browse / edit / insert states with the original's events in the original's order, cached
// updates written back through an update object, master-detail parameter links, and the
// notifications bound controls hear through data sources.
//
// API names map to the original's one to one, in camelCase:
//   SQL.Add / SQL.Clear / SQL.Text  -> sql().add() / sql().clear() / sql().text(), setText()
//   ParamByName("X").AsString = v   -> paramByName("X").setAsString(v)
//   Params[i], ParamCount           -> params()[i], params().count()
//   Open, Close, Active, ExecSQL, RowsAffected, Prepare -> open(), close(), active() /
//                                      setActive(), execSql(), rowsAffected(), prepare()
//   FieldByName("X").AsFloat        -> fieldByName("X").asFloat()
//   Fields[i], FieldCount, FindField, GetFieldNames -> field(i), fieldCount(), findField(),
//                                      fieldNames()
//   First, Next, Prior, Last, MoveBy, Eof, Bof, RecNo, RecordCount, IsEmpty -> first(), ...
//   Locate("A;B", values, [loCaseInsensitive, loPartialKey]) -> locate("A;B", values, {..})
//   Lookup, GetBookmark / GotoBookmark / BookmarkValid -> lookup(), bookmark() /
//                                      gotoBookmark() / bookmarkValid()
//   State, Edit, Insert, Append, Post, Cancel, Delete, Modified -> state(), edit(), insert(),
//                                      append(), post(), cancel(), deleteRecord(), modified()
//   CachedUpdates, UpdateObject, UpdatesPending, ApplyUpdates, CommitUpdates, CancelUpdates,
//   RevertRecord, UpdateStatus      -> cachedUpdates() / setCachedUpdates(), ...
//   DataSource (master)             -> dataSource() / setDataSource()
//   DisableControls / EnableControls / ControlsDisabled -> disableControls() / ...
//   BeforeOpen ... OnCalcFields     -> beforeOpen ... onCalcFields (std::function members)
//
// Behaviour kept from the original:
// - Changing the SQL closes the query; the parameters are parsed again from the text (see
//   params.h) and keep the value and type of a parameter of the same name.
// - Open reads every row into memory; fields (with type and size) exist also for an empty
//   result. A repeated column name: the first keeps it, later ones get "_1", "_2", ...
// - Field objects are kept across reopen while the result has a column of their name, with
//   their properties and events; they live as long as the query.
// - Edit on an empty dataset inserts. Navigation while editing posts a modified record and
//   cancels an unmodified one. Delete while inserting cancels. Close drops pending edits and
//   the cache.
// - Editing needs cached updates and an update object ("Cannot modify a read-only dataset"
//   otherwise); the cache accepts writes to every column (joined and computed ones too); the
//   update object writes back only what its statements name.
// - Events, in order:
//     open:   beforeOpen, afterOpen, afterScroll (when not empty)
//     close:  beforeClose, afterClose
//     insert: beforeInsert, beforeScroll, onNewRecord, afterInsert, afterScroll
//     edit:   beforeEdit, afterEdit
//     post:   (controls write their text), beforePost, required check, afterPost
//     cancel: beforeCancel, afterCancel
//     delete: beforeDelete, beforeScroll, afterDelete, afterScroll
//     moves:  beforeScroll, afterScroll (locate: afterScroll only when found)
//   onCalcFields runs for the current record after every move, edit, post and field change,
//   and for other rows read through valueAt. An exception in a before-event (Abort for a
//   silent one) stops the operation and leaves the state as it was; a refused post stays in
//   edit. Field writes: onValidate, store, onChange.
// - applyUpdates runs, for every pending record (deletions first, then the other records in
//   row order), the update object's statement of its kind on the query's session; :X binds
//   the new value, :OLD_X the value as read. It runs atomically (inside a savepoint when a
//   transaction is open, else in a transaction of its own). On failure it throws and the cache
//   is left exactly as it was; a later applyUpdates writes everything again. commitUpdates
//   then empties the cache; cancelUpdates drops every pending change.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/db/dataseterror.h"
#include "platform/db/field.h"
#include "platform/db/paramlist.h"
#include "platform/db/sqllines.h"
#include "platform/db/updatesql.h"
#include "platform/db/value.h"

namespace zempo::db {

class Session;
class DataSource;

enum class DataSetState { Inactive, Browse, Edit, Insert, CalcFields };

enum class UpdateStatus { Unmodified, Modified, Inserted, Deleted };

// Answer of onUpdateError: Fail stops the apply (the default); Skip leaves that record in the
// cache unwritten and goes on with the next.
enum class UpdateAction { Fail, Skip };

// Identifies a record of an open query; stays valid while the record exists and the query is
// not reopened.
struct Bookmark {
    uint32_t generation = 0;
    uint32_t id = 0;
    bool isNull() const { return id == 0; }
    friend bool operator==(const Bookmark&, const Bookmark&) = default;
};

struct LocateOptions {
    bool caseInsensitive = false;
    bool partialKey = false;  // a text key matches a field that starts with it
};

class Query {
public:
    explicit Query(Session* session = nullptr, std::string name = {});
    explicit Query(Session& session, std::string name = {});
    // Closes (the cache is dropped) and unlinks its data sources and update object.
    ~Query();
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    // Object name ("MainTable"); used in error texts.
    const std::string& name() const;
    void setName(std::string name);

    // The session the query runs on. Setting another closes the query. When none is set, the
    // provider (if any) is asked at each open or exec (the data module's connection opens on
    // first use). Without either, open throws DatasetError.
    Session* session() const;
    void setSession(Session* session);
    void setSessionProvider(std::function<Session&()> provider);

    // ---- SQL and parameters
    SqlLines& sql();
    const SqlLines& sql() const;
    Params& params();
    const Params& params() const;
    Param& paramByName(std::string_view name);  // throws DatasetError when absent
    Param* findParam(std::string_view name);
    // Parses the parameters and compiles the statement (errors show here, not at open).
    void prepare();

    // ---- open, close, exec
    void open();
    void close();
    bool active() const;
    void setActive(bool a);
    // Runs a statement that returns no rows (DML, block). Parameters are bound as for open.
    void execSql();
    int64_t rowsAffected() const;

    // ---- fields
    int fieldCount() const;
    Field& field(int i);
    const Field& field(int i) const;
    Field* findField(std::string_view name);  // case-insensitive; first of that name
    const Field* findField(std::string_view name) const;
    Field& fieldByName(std::string_view name);  // throws DatasetError("Q: Field 'X' not found")
    const Field& fieldByName(std::string_view name) const;
    std::vector<std::string> fieldNames() const;
    // Declared by code before or after open; kept across reopen. A calculated field is filled
    // in onCalcFields; an extra field is kept with each row (Null on read) and never written
    // back.
    Field& addCalculatedField(std::string name, DataType type, int size = 0);
    Field& addExtraField(std::string name, DataType type, int size = 0);

    // ---- navigation
    void first();
    void next();
    void prior();
    void last();
    int moveBy(int distance);  // rows actually moved
    bool eof() const;
    bool bof() const;
    int recNo() const;  // 1-based; 0 when there is no record
    void setRecNo(int recNo);
    int recordCount() const;  // posted records (a record being inserted not counted)
    bool isEmpty() const;     // no record (a record being inserted counts)

    // keyFields: names separated by ';'. Moves to the first matching record and returns true;
    // otherwise the cursor stays and it returns false.
    bool locate(std::string_view keyFields, const std::vector<Value>& keyValues,
                LocateOptions options = {});
    bool locate(std::string_view keyField, const Value& keyValue, LocateOptions options = {});
    // The result field's value of the first matching record, without moving; Null when none.
    Value lookup(std::string_view keyFields, const std::vector<Value>& keyValues,
                 std::string_view resultField);

    Bookmark bookmark() const;  // null when there is no record
    bool bookmarkValid(const Bookmark& b) const;
    void gotoBookmark(const Bookmark& b);  // throws DatasetError("Record not found")

    // Rows for grids and reports, without moving the cursor: rowCount() counts a record
    // being inserted too; currentRow() is the cursor's row (0-based, -1 when none).
    int rowCount() const;
    int currentRow() const;
    Value valueAt(int row, const Field& f) const;
    Bookmark bookmarkAt(int row) const;
    int rowOf(const Bookmark& b) const;  // -1 when not found

    // ---- states and editing
    DataSetState state() const;
    bool isEditing() const;  // edit or insert
    void edit();
    void insert();  // before the current record
    void append();  // after the last record
    void post();
    void cancel();
    void deleteRecord();    // the original's Delete
    bool modified() const;  // a field was written since edit / insert began
    // Posts a modified record, cancels an unmodified one (what moves do first).
    void checkBrowseMode();
    // Asks the bound controls to write their pending text (runs before every post).
    void updateRecord();

    // ---- cached updates
    bool cachedUpdates() const;
    void setCachedUpdates(bool on);  // switching off drops the cache
    UpdateSql* updateObject() const;
    void setUpdateObject(UpdateSql* u);
    bool updatesPending() const;
    UpdateStatus updateStatus() const;  // of the current record
    void applyUpdates();
    void commitUpdates();
    void cancelUpdates();
    void revertRecord();  // drops the pending change of the current record
    // Puts values read again from the database into the current record as its values as read,
    // for the named fields only: an unmodified record takes them as they are; a modified one
    // takes them both as read and as current, so its pending change of other columns stays
    // and these compare equal to their values as read. In edit the edit buffer takes
    // them too, without counting as a change of the user's. An unknown or calculated field
    // throws DatasetError; so does a record being inserted (it was never read).
    void refreshFields(const std::vector<std::pair<std::string, Value>>& values);
    std::function<UpdateAction(Query&, UpdateKind, const std::exception&)> onUpdateError;

    // ---- master-detail: parameters not set by code take the master's field of the same
    // name; an open detail reopens when the master moves (not while the master's controls are
    // disabled).
    DataSource* dataSource() const;
    void setDataSource(DataSource* master);

    // ---- bound controls
    void disableControls();
    void enableControls();
    bool controlsDisabled() const;

    // Bytes the open dataset holds for its rows: row data, record index and cache.
    size_t storageBytes() const;

    // ---- events
    using Notify = std::function<void(Query&)>;
    Notify beforeOpen, afterOpen, beforeClose, afterClose;
    Notify beforeInsert, afterInsert, beforeEdit, afterEdit;
    Notify beforePost, afterPost, beforeCancel, afterCancel;
    Notify beforeDelete, afterDelete, beforeScroll, afterScroll;
    Notify onNewRecord, onCalcFields;

    struct Impl;  // rows, cache, cursor (dataset_*.cpp)

private:
    friend class Field;
    friend class DataSource;
    friend void detachAllDatasets(Session& s);
    std::unique_ptr<Impl> d;
};

// A set of selected records (a grid's multi-row selection), kept in row order.
class BookmarkList {
public:
    explicit BookmarkList(Query& q) : m_query(&q) {}
    int count() const;  // drops bookmarks of records that no longer exist first
    bool isEmpty() const { return count() == 0; }
    Bookmark operator[](int i) const;
    bool contains(const Bookmark& b) const;
    bool currentRowSelected() const;
    void setCurrentRowSelected(bool selected);
    void add(const Bookmark& b);
    void remove(const Bookmark& b);
    void clear() { m_items.clear(); }
    const std::vector<Bookmark>& items() const;  // row order

private:
    void tidy() const;
    Query* m_query;
    mutable std::vector<Bookmark> m_items;
};

// The queries on a session (set, or given by the provider at the last open).
void closeAllDatasets(Session& s);  // closes every open query on s (the cache is dropped)
// Closes them and forgets s (call before destroying s): a later open throws, or asks the
// query's session provider again.
void detachAllDatasets(Session& s);

}  // namespace zempo::db
