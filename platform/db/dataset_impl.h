#pragma once
// Internal: the state of a query (rows, cache, cursor, edit buffer, links), shared by
// query.cpp, field.cpp and datasource.cpp.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/db/dataset_store.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"

namespace zempo::db {

namespace detail {

// 16 bytes a row: the values as read of a modified record are kept aside (Query::Impl::
// originals), those of an unmodified one are its current values.
struct Record {
    const char* cur = nullptr;  // current values; nullptr while the record is being inserted
    uint32_t id = 0;
    UpdateStatus status = UpdateStatus::Unmodified;
};

struct DeletedRecord {
    const char* orig = nullptr;  // values as read
    uint32_t id = 0;
};

class MasterLink;

// A value converted to the type the field stores (what a write through the field stores).
Value coerceFieldValue(const Field& f, const Value& v);

// A stored value as text: what a field of that type reads as a string (a date value as a date
// or a date and time, as the type says).
std::string refText(const ValueRef& r, DataType type);

// Text to number: the module-wide decimal separator, or the canonical '.'.
bool parseNumber(std::string_view t, double& out);

}  // namespace detail

struct Query::Impl {
    explicit Impl(Query& owner);
    ~Impl();

    Query& q;
    std::string name;
    Session* session = nullptr;
    Session* registeredWith = nullptr;
    std::function<Session&()> provider;

    SqlLines sql;
    Params params;
    bool paramsDirty = true;
    std::unique_ptr<Statement> prepared;
    int64_t rowsAffected = 0;

    // Every field object ever made (stable addresses), and the current list.
    std::vector<std::unique_ptr<Field>> allFields;
    std::vector<Field*> fields;
    size_t storedColumns = 0;  // data + extra columns of each row
    size_t dataColumns = 0;
    size_t calcCount = 0;

    detail::Arena arena;
    detail::ChunkedList<detail::Record> records;
    std::vector<detail::DeletedRecord> deleted;           // in order of deletion
    std::unordered_map<uint32_t, const char*> originals;  // of modified records, by id
    uint32_t nextId = 1;
    uint32_t generation = 0;
    int cur = -1;
    bool eof = true;
    bool bof = true;
    DataSetState state = DataSetState::Inactive;
    DataSetState calcSavedState = DataSetState::Inactive;

    // The record being edited or inserted.
    std::vector<Value> buf;
    std::vector<char> bufModified;
    bool modified = false;
    int insertedRow = -1;  // row of the record being inserted

    // Calculated values of the current record, and of a row read through valueAt.
    std::vector<Value> calc;
    std::vector<Value> peekCalc;
    std::vector<Value> scratchCalc;  // the last other row's calculated values
    int peekRow = -1;
    int insertPrevCur = -1;

    // Column positions of the last row read, found as far as asked for.
    mutable const char* offsetsRow = nullptr;
    mutable std::vector<const char*> offsets;
    mutable size_t offsetsColumns = 0;  // columns stored in that row

    bool cached = false;
    UpdateSql* updateObject = nullptr;

    DataSource* master = nullptr;
    std::unique_ptr<detail::MasterLink> masterLink;
    std::vector<Value> linkValues;  // master values used at the last open
    std::vector<DataSource*> sources;
    int disableCount = 0;
    DataSetState disableState = DataSetState::Inactive;

    std::string scratch;  // encoding buffer

    // ---- helpers
    std::string prefix() const { return name.empty() ? std::string() : name + ": "; }
    [[noreturn]] void fail(const std::string& message) const;
    Session& resolveSession();
    void setRegistered(Session* s);
    void ensureParams();
    bool editingState() const {
        const DataSetState s = state == DataSetState::CalcFields ? calcSavedState : state;
        return s == DataSetState::Edit || s == DataSetState::Insert;
    }
    bool isEditing() const { return state == DataSetState::Edit || state == DataSetState::Insert; }
    int postedCount() const {
        return static_cast<int>(records.size()) - (state == DataSetState::Insert ? 1 : 0);
    }
    void checkActive() const;
    void checkCanModify() const;

    // Reading.
    detail::ValueRef readRef(const Field& f) const;
    detail::ValueRef rowRef(const char* row, size_t column) const;
    detail::ValueRef refAt(int row, const Field& f);

    // Events and notifications.
    void fire(const Notify& n) {
        if (n) n(q);
    }
    void dataEvent(DataEvent e, Field* f = nullptr);
    void setState(DataSetState s);
    void calculate();

    // Rows.
    const char* encodeBuffer();
    void loadBuffer(int row);
    void clearRows();
    void buildFields(const std::vector<ColumnInfo>& columns);
    void relist();
    Field& addDeclared(FieldKind kind, std::string name, DataType type, int size);
    int findRow(std::string_view keyFields, const std::vector<Value>& keyValues,
                LocateOptions options);
    void beginInsert(bool atEnd);
    // The end of a post or a cancel: the edit buffer dropped, browsing again with the calculated
    // fields worked out anew, the controls told, then `after` fired.
    void leaveEdit(const Notify& after);
    void afterMove();
    int rowOfId(uint32_t id) const;
    // Values as read of a record: nullptr for one inserted in the cache.
    const char* origOf(const detail::Record& r) const {
        if (r.status == UpdateStatus::Inserted) return nullptr;
        if (r.status == UpdateStatus::Modified) {
            auto it = originals.find(r.id);
            return it == originals.end() ? nullptr : it->second;
        }
        return r.cur;
    }

    // Master-detail.
    std::vector<Value> currentLinkValues();
    void fillLinkedParams();
    void masterChanged();

    void bindParams(Statement& st);
    void doClose(bool events);
};

}  // namespace zempo::db
