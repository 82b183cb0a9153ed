/*
 * Runs a SQL text on a session and keeps the whole result in memory as a dataset that can be
 * scrolled, searched and edited. open() fills and binds the parameters, then copies the rows into
 * an arena that records points into; field reads go through readRef and refAt, which choose
 * between stored row, edit buffer and calculated values. Edits change only this memory until
 * applyUpdates sends them to the database, and commitUpdates then makes them the new baseline.
 * Events reach data sources and, through them, linked detail queries, while a registry per session
 * lets a session detach its queries.
 */
#include "platform/db/query.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <unordered_map>

#include "platform/db/abort.h"
#include "platform/db/dataset_impl.h"
#include "platform/db/dataseterror.h"
#include "platform/db/datetime.h"
#include "platform/db/format.h"
#include "platform/db/params.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"
#include "platform/db/tokenizer.h"
#include "platform/db/transaction.h"

namespace zempo::db {

using detail::Record;
using detail::ValueRef;

// ---------------------------------------------------------------------------------------------
// Registry of queries per session.

namespace {
// Function-local statics are built on first use, so a query constructed during static
// initialisation elsewhere still finds them ready.
std::mutex& registryMutex() {
    static std::mutex m;
    return m;
}
std::unordered_map<Session*, std::vector<Query*>>& registry() {
    static std::unordered_map<Session*, std::vector<Query*>> r;
    return r;
}
// Returns a copy, so callers can loop without holding the lock. Closing or detaching a query may
// call setRegistered, which takes the same non-recursive mutex and changes the same vector.
std::vector<Query*> queriesOf(Session& s) {
    std::lock_guard lock(registryMutex());
    auto it = registry().find(&s);
    return it == registry().end() ? std::vector<Query*>{} : it->second;
}
// Compares the pointer without following it. Callers use this to find out whether a query in their
// copied list still exists, since an event handler run for an earlier query may have destroyed it.
bool isRegistered(Session& s, Query* q) {
    std::lock_guard lock(registryMutex());
    auto it = registry().find(&s);
    return it != registry().end() &&
           std::find(it->second.begin(), it->second.end(), q) != it->second.end();
}
}  // namespace

// Moves this query from one session's list to another's; null only removes it. An entry that
// becomes empty is erased, so the map keeps no key for a session without queries.
void Query::Impl::setRegistered(Session* s) {
    if (registeredWith == s) return;
    std::lock_guard lock(registryMutex());
    if (registeredWith) {
        auto it = registry().find(registeredWith);
        if (it != registry().end()) {
            std::erase(it->second, &q);
            if (it->second.empty()) registry().erase(it);
        }
    }
    if (s) {
        registry()[s].push_back(&q);
        // A session closing takes its queries' connection with it: detach them first.
        Session::setTeardownHook(&detachAllDatasets);
    }
    registeredWith = s;
}

// The queries stay registered and keep their session, so they can be opened again.
void closeAllDatasets(Session& s) {
    for (Query* q : queriesOf(s))
        if (isRegistered(s, q)) q->close();
}

void detachAllDatasets(Session& s) {
    for (Query* q : queriesOf(s)) {
        if (!isRegistered(s, q)) continue;
        q->close();
        q->setSession(nullptr);
        // setSession returns at once when the query has no session of its own, as with one opened
        // through a provider, so the registration is removed here explicitly.
        q->d->setRegistered(nullptr);
    }
}

// ---------------------------------------------------------------------------------------------
// Master-detail link: a link on the master's data source that reopens the detail when the
// values its parameters take from the master change.

namespace detail {
class MasterLink : public DataLink {
public:
    explicit MasterLink(Query::Impl& d) : m_d(d) {}
    void dataEvent(DataEvent e, Field*) override {
        // These events may mean different master values. masterChanged compares the values itself,
        // so an event that leaves them alone does not reopen the detail.
        switch (e) {
            case DataEvent::StateChange:
            case DataEvent::DataSetChange:
            case DataEvent::DataSetScroll:
            case DataEvent::RecordChange:
                m_d.masterChanged();
                break;
            default:
                break;
        }
    }

private:
    Query::Impl& m_d;
};
}  // namespace detail

// ---------------------------------------------------------------------------------------------
// Impl

Query::Impl::Impl(Query& owner) : q(owner) {
    // A result set belongs to the SQL it was opened with, so a changed text closes it. Parsing
    // waits for ensureParams, so several edits in a row cost one parse.
    sql.setOnChange([this] {
        if (state != DataSetState::Inactive) q.close();
        paramsDirty = true;
    });
}

Query::Impl::~Impl() = default;

void Query::Impl::fail(const std::string& message) const {
    throw DatasetError(prefix() + message);
}

// A session set directly wins over the provider, which is asked anew on each call. Without either,
// fail throws, so the function never runs off its end.
Session& Query::Impl::resolveSession() {
    if (session) return *session;
    if (provider) return provider();
    fail("No database session");
}

// Rebuilds the parameter list after the SQL has changed and carries over the values of names that
// are still there: adding ":B" to a text with ":A" keeps the value of A. The old Param objects are
// replaced, so references taken before the change must not be used afterwards.
void Query::Impl::ensureParams() {
    if (!paramsDirty) return;
    const ParsedSql parsed = parseParameters(sql.text());
    Params fresh;
    for (const std::string& n : parsed.names) {
        Param& p = fresh.add(n);
        if (const Param* old = params.findParam(n)) p.assignValue(*old);
    }
    params = std::move(fresh);
    paramsDirty = false;
}

void Query::Impl::checkActive() const {
    if (state == DataSetState::Inactive) fail("Cannot perform this operation on a closed dataset");
}

// Editing needs both cached updates and an update object, because changes reach the database only
// through applyUpdates and its statements.
void Query::Impl::checkCanModify() const {
    if (!cached || !updateObject) fail("Cannot modify a read-only dataset");
}

// Reads one column of an encoded row. Values lie one after another, so a column is found by
// skipping those before it. The positions found are kept for the last row used: after reading
// column 3, column 1 is a plain lookup. The cache is keyed by the row's address, so offsetsRow
// must be cleared when the arena is emptied and addresses may come back with other contents.
ValueRef Query::Impl::rowRef(const char* row, size_t column) const {
    if (!row) return {};
    if (offsetsRow != row) {
        const char* p = row;
        offsetsColumns = detail::rowColumns(p);
        offsets.clear();
        offsets.push_back(p);
        offsetsRow = row;
    }
    // A column beyond those encoded in the row yields an empty reference and no read past its end.
    if (column >= offsetsColumns) return {};
    while (offsets.size() <= column) offsets.push_back(detail::skipValue(offsets.back()));
    return detail::readValue(offsets[column]);
}

// Reads a field of the current row. While refAt runs onCalcFields for another row, peekRow names
// that row and the handler's field reads are led to it.
ValueRef Query::Impl::readRef(const Field& f) const {
    if (f.m_column < 0 || state == DataSetState::Inactive) return {};
    const auto col = static_cast<size_t>(f.m_column);
    if (f.m_kind == FieldKind::Calculated) {
        const std::vector<Value>& c = peekRow >= 0 ? peekCalc : calc;
        return col < c.size() ? ValueRef::of(c[col]) : ValueRef{};
    }
    const int row = peekRow >= 0 ? peekRow : cur;
    if (row < 0 || row >= static_cast<int>(records.size())) return {};
    // The row being edited is read from the buffer, so unposted changes are visible at once; other
    // rows come from the arena.
    if (row == cur && editingState()) return col < buf.size() ? ValueRef::of(buf[col]) : ValueRef{};
    return rowRef(records[static_cast<size_t>(row)].cur, col);
}

// Reads a field of any row without moving the cursor. For a calculated field of another row, the
// reference points into scratchCalc and holds only until the next such read, so callers that keep
// the value must copy it.
ValueRef Query::Impl::refAt(int row, const Field& f) {
    if (f.m_column < 0 || row < 0 || row >= static_cast<int>(records.size())) return {};
    const auto col = static_cast<size_t>(f.m_column);
    if (f.m_kind != FieldKind::Calculated) {
        if (row == cur && editingState())
            return col < buf.size() ? ValueRef::of(buf[col]) : ValueRef{};
        return rowRef(records[static_cast<size_t>(row)].cur, col);
    }
    // The current row's calculated values are already in calc. Inside a peek that shortcut is not
    // taken, and the handler runs for the row asked for.
    if (row == cur && peekRow < 0) return col < calc.size() ? ValueRef::of(calc[col]) : ValueRef{};
    // Another row: run onCalcFields with that row as the one read.
    const int savedPeek = peekRow;
    // The handler may itself ask for a calculated field of a further row, so the complete peek
    // state is saved and put back, also when it throws.
    const DataSetState savedState = state;
    const DataSetState savedCalcState = calcSavedState;
    std::vector<Value> savedCalc = std::move(peekCalc);
    peekCalc.assign(calcCount, Value());
    peekRow = row;
    // In a nested call the state is already CalcFields; copying it would lose the real state from
    // before the first handler.
    if (state != DataSetState::CalcFields) calcSavedState = state;
    state = DataSetState::CalcFields;
    try {
        if (q.onCalcFields) q.onCalcFields(q);
    } catch (...) {
        peekRow = savedPeek;
        state = savedState;
        calcSavedState = savedCalcState;
        peekCalc = std::move(savedCalc);
        throw;
    }
    peekRow = savedPeek;
    state = savedState;
    calcSavedState = savedCalcState;
    // The result moves to scratchCalc before the outer peekCalc returns; otherwise the returned
    // reference would point at values that are gone.
    scratchCalc = std::move(peekCalc);
    peekCalc = std::move(savedCalc);
    return col < scratchCalc.size() ? ValueRef::of(scratchCalc[col]) : ValueRef{};
}

// Events sent while controls are disabled are dropped, not queued; enableControls makes up for
// them with a summary. A handler may attach or detach sources, so the loop walks a copy and skips
// any source that has left the list meanwhile.
void Query::Impl::dataEvent(DataEvent e, Field* f) {
    if (disableCount > 0 || sources.empty()) return;
    const std::vector<DataSource*> list = sources;
    for (DataSource* ds : list)
        if (std::find(sources.begin(), sources.end(), ds) != sources.end()) ds->notify(e, f);
}

void Query::Impl::setState(DataSetState s) {
    if (state == s) return;
    state = s;
    dataEvent(DataEvent::StateChange);
}

// Computes the calculated fields of the current row. They start out Null each time, so a value the
// handler does not set cannot linger from the row before.
void Query::Impl::calculate() {
    if (calcCount == 0) return;
    calc.assign(calcCount, Value());
    if (!q.onCalcFields || cur < 0 || state == DataSetState::Inactive) return;
    const DataSetState saved = state;
    calcSavedState = state;
    // The state is assigned directly, not through setState, so listeners get no StateChange for
    // the short time the handler runs.
    state = DataSetState::CalcFields;
    try {
        q.onCalcFields(q);
    } catch (...) {
        state = saved;
        throw;
    }
    state = saved;
}

// Writes the edit buffer as a new row in the arena. The earlier encoding stays in place, which is
// what lets originals keep pointing at it.
const char* Query::Impl::encodeBuffer() {
    buf.resize(storedColumns);
    return detail::storeValues(arena, buf.data(), buf.size(), storedColumns);
}

// Decodes the row into owned values, which then can change without touching the stored row. The
// modified flags start clear.
void Query::Impl::loadBuffer(int row) {
    buf.assign(storedColumns, Value());
    const char* data = records[static_cast<size_t>(row)].cur;
    for (size_t i = 0; i < storedColumns; ++i) buf[i] = rowRef(data, i).toValue();
    bufModified.assign(storedColumns, 0);
    modified = false;
}

// records, deleted and originals hold pointers into the arena, so they must be emptied together
// with it. Ids restart at 1, which leaves 0 free to mean no record.
void Query::Impl::clearRows() {
    records.clear();
    deleted.clear();
    originals.clear();
    arena.clear();
    buf.clear();
    bufModified.clear();
    modified = false;
    insertedRow = -1;
    cur = -1;
    eof = bof = true;
    offsetsRow = nullptr;
    calc.assign(calcCount, Value());
    nextId = 1;
}

// Run after cur has moved, so that calc describes the new row.
void Query::Impl::afterMove() {
    offsetsRow = nullptr;
    calculate();
}

int Query::Impl::rowOfId(uint32_t id) const {
    for (size_t i = 0; i < records.size(); ++i)
        if (records[i].id == id) return static_cast<int>(i);
    return -1;
}

// Lays out the columns. Data fields come first in result order, Extra fields take the stored slots
// after them, and Calculated fields are numbered apart, as indexes into calc. With 3 data, 1 extra
// and 2 calculated fields, the extra one gets column 3, the calculated ones 0 and 1, and
// storedColumns is 4. Data fields with column -1 are left out.
void Query::Impl::relist() {
    fields.clear();
    std::vector<Field*> data;
    for (auto& f : allFields)
        if (f->m_kind == FieldKind::Data && f->m_column >= 0) data.push_back(f.get());
    std::sort(data.begin(), data.end(),
              [](Field* a, Field* b) { return a->m_column < b->m_column; });
    fields = data;
    dataColumns = data.size();
    size_t extra = 0, calcs = 0;
    for (auto& f : allFields) {
        if (f->m_kind == FieldKind::Extra) {
            f->m_column = static_cast<int>(dataColumns + extra++);
            fields.push_back(f.get());
        } else if (f->m_kind == FieldKind::Calculated) {
            f->m_column = static_cast<int>(calcs++);
            fields.push_back(f.get());
        }
    }
    storedColumns = dataColumns + extra;
    calcCount = calcs;
    calc.assign(calcCount, Value());
    for (size_t i = 0; i < fields.size(); ++i) fields[i]->m_index = static_cast<int>(i);
}

// Matches the result's columns with Field objects. An object with the same name is used again, so
// a Field pointer kept by a caller survives a reopen; one that finds no column stays in allFields
// with column -1.
void Query::Impl::buildFields(const std::vector<ColumnInfo>& columns) {
    for (auto& f : allFields)
        if (f->m_kind == FieldKind::Data) {
            // Column -1 also marks the field as not yet claimed, which the search below relies on
            // to give each column its own object.
            f->m_column = -1;
            f->m_index = -1;
        }
    std::vector<std::string> names;
    for (size_t i = 0; i < columns.size(); ++i) {
        const std::string& base = columns[i].name;
        auto taken = [&](const std::string& n) {
            for (const auto& x : names)
                if (iequals(x, n)) return true;
            return false;
        };
        std::string name = base;
        // Repeated column names get a number: three columns called ID become ID, ID_1 and ID_2.
        // The comparison ignores case.
        for (int k = 1; taken(name); ++k) name = base + "_" + std::to_string(k);
        names.push_back(name);
        Field* field = nullptr;
        for (auto& f : allFields)
            if (f->m_kind == FieldKind::Data && f->m_column < 0 && iequals(f->m_name, name)) {
                field = f.get();
                break;
            }
        if (!field) {
            allFields.push_back(std::unique_ptr<Field>(new Field(q, FieldKind::Data, name)));
            field = allFields.back().get();
        }
        // The match ignored case, so the name is overwritten with the spelling of this result.
        field->m_name = name;
        field->m_type = columns[i].type;
        field->m_size = columns[i].size;
        field->m_precision = columns[i].precision;
        field->m_scale = columns[i].scale;
        field->m_column = static_cast<int>(i);
    }
    relist();
}

// Collects what the master would supply now. The walk must mirror fillLinkedParams, with one entry
// per unbound parameter in list order and Null where the master has no such field, because
// masterChanged compares the two lists directly.
std::vector<Value> Query::Impl::currentLinkValues() {
    std::vector<Value> out;
    DataSource* ms = masterLink ? masterLink->dataSource() : nullptr;
    Query* m = ms ? ms->dataSet() : nullptr;
    if (!m || m == &q || !m->active()) return out;
    ensureParams();
    for (const Param& p : params) {
        if (p.bound()) continue;
        const Field* f = m->findField(p.name());
        out.push_back(f ? f->value() : Value());
    }
    return out;
}

// Copies master fields into the unbound parameters of the same name and remembers the values in
// linkValues. A parameter bound by the program is left alone, and one without a matching field
// keeps its value.
void Query::Impl::fillLinkedParams() {
    DataSource* ms = masterLink ? masterLink->dataSource() : nullptr;
    Query* m = ms ? ms->dataSet() : nullptr;
    linkValues.clear();
    if (!m || m == &q || !m->active()) return;
    for (Param& p : params) {
        if (p.bound()) continue;
        const Field* f = m->findField(p.name());
        if (!f) {
            linkValues.push_back(Value());
            continue;
        }
        p.setDataType(f->dataType());
        p.setValue(f->value());
        // setValue has marked the parameter bound; undoing that lets the next open take the
        // master's value again.
        p.setBound(false);
        linkValues.push_back(p.value());
    }
}

// Reopens the detail when the linked values differ from those of the last open. A closed detail
// stays closed, and a master that is missing or closed leaves the current rows as they are.
void Query::Impl::masterChanged() {
    if (state == DataSetState::Inactive) return;
    DataSource* ms = masterLink ? masterLink->dataSource() : nullptr;
    Query* m = ms ? ms->dataSet() : nullptr;
    if (!m || !m->active()) return;
    if (currentLinkValues() == linkValues) return;
    // With controls disabled, listeners do not see the moment in which the detail is closed; they
    // get one refresh at the end.
    q.disableControls();
    try {
        q.close();
        q.open();
    } catch (...) {
        // Without this a failed reopen would leave the count raised and events suppressed.
        q.enableControls();
        throw;
    }
    q.enableControls();
}

// The position in the statement's own name list is the bind index. bindValue may throw
// ConvertError when text does not convert.
void Query::Impl::bindParams(Statement& st) {
    const auto& names = st.paramNames();
    for (size_t i = 0; i < names.size(); ++i) {
        const Param* p = params.findParam(names[i]);
        if (!p) fail("Parameter '" + names[i] + "' not found");
        st.bind(static_cast<int>(i), p->bindValue());
    }
}

// Drops all rows, including an unposted edit and cached changes not yet applied. The destructor
// passes false so that no event handler runs on an object being destroyed.
void Query::Impl::doClose(bool events) {
    if (state == DataSetState::Inactive) return;
    if (events) fire(q.beforeClose);
    clearRows();
    setState(DataSetState::Inactive);
    if (events) fire(q.afterClose);
}

// ---------------------------------------------------------------------------------------------
// Query

Query::Query(Session* session, std::string name) : d(std::make_unique<Impl>(*this)) {
    d->name = std::move(name);
    d->session = session;
    d->setRegistered(session);
}

Query::Query(Session& session, std::string name) : Query(&session, std::move(name)) {}

// Each data source loses its pointer before it is notified, so a listener finds no dataset and not
// one half destroyed. The registration goes last, so the registry keeps no dead pointer.
Query::~Query() {
    d->doClose(false);
    const std::vector<DataSource*> srcs = d->sources;
    d->sources.clear();
    for (DataSource* ds : srcs) {
        ds->m_dataSet = nullptr;
        ds->notify(DataEvent::StateChange, nullptr);
    }
    d->masterLink.reset();
    d->setRegistered(nullptr);
}

const std::string& Query::name() const {
    return d->name;
}
void Query::setName(std::string name) {
    d->name = std::move(name);
}

Session* Query::session() const {
    return d->session;
}

void Query::setSession(Session* session) {
    if (d->session == session) return;
    // Closed before the switch, while the old session is still the query's own, since the rows
    // came from there.
    close();
    d->session = session;
    d->setRegistered(session);
}

void Query::setSessionProvider(std::function<Session&()> provider) {
    d->provider = std::move(provider);
}

SqlLines& Query::sql() {
    return d->sql;
}
const SqlLines& Query::sql() const {
    return d->sql;
}

Params& Query::params() {
    d->ensureParams();
    return d->params;
}

const Params& Query::params() const {
    d->ensureParams();
    return d->params;
}

Param& Query::paramByName(std::string_view name) {
    d->ensureParams();
    if (Param* p = d->params.findParam(name)) return *p;
    d->fail("Parameter '" + std::string(name) + "' not found");
}

Param* Query::findParam(std::string_view name) {
    d->ensureParams();
    return d->params.findParam(name);
}

// The statement is local and is dropped on return, so open() asks the session for one again. What
// the caller gains is the exception if the SQL or its columns are rejected.
void Query::prepare() {
    d->ensureParams();
    Session& s = d->resolveSession();
    auto st = s.prepare(d->sql.text());
    if (st->kind() == StatementKind::Query) (void)st->columns();
}

// Does nothing on an open query. The parameters must be parsed before the master fills them, and
// filled before they are bound. The cursor and the state are set only after the rows are complete,
// so a failure on the way leaves the query closed.
void Query::open() {
    Impl& m = *d;
    if (m.state != DataSetState::Inactive) return;
    m.fire(beforeOpen);
    Session& s = m.resolveSession();
    // A session that comes from the provider is known only now, so this is where the query enters
    // its list.
    m.setRegistered(&s);
    m.ensureParams();
    m.fillLinkedParams();
    std::unique_ptr<Statement> st = s.prepare(m.sql.text());
    if (st->kind() != StatementKind::Query) m.fail("The SQL statement returns no result set");
    m.bindParams(*st);
    try {
        m.clearRows();
        st->execute();
        const std::vector<ColumnInfo> columns = st->columns();
        m.buildFields(columns);
        const size_t n = columns.size();
        // Columns without a declared type take it from their first value that is not Null. For
        // Null, 5, 2.5 the column becomes LargeInt at the 5, and later rows do not change it.
        // toInfer ends this check for the remaining rows once each column has its type.
        std::vector<char> infer(n, 0);
        size_t toInfer = 0;
        for (size_t i = 0; i < n; ++i)
            if (m.fields[i]->m_type == DataType::Unknown) {
                infer[i] = 1;
                ++toInfer;
            }
        std::vector<detail::ValueRef> row(n);
        while (st->hasRow()) {
            for (size_t i = 0; i < n; ++i) {
                const Statement::View v = st->view(static_cast<int>(i));
                row[i].kind = v.kind;
                row[i].i = v.i;
                row[i].f = v.f;
                row[i].bytes = v.bytes;
            }
            if (toInfer) {
                for (size_t i = 0; i < n; ++i) {
                    if (!infer[i] || row[i].isNull()) continue;
                    Field* f = m.fields[i];
                    switch (row[i].kind) {
                        case Value::Kind::Integer:
                            f->m_type = DataType::LargeInt;
                            break;
                        case Value::Kind::Float:
                            f->m_type = DataType::Float;
                            break;
                        case Value::Kind::Date:
                            f->m_type = DataType::DateTime;
                            break;
                        case Value::Kind::Blob:
                            f->m_type = DataType::Blob;
                            break;
                        default:
                            f->m_type = DataType::String;
                            break;
                    }
                    infer[i] = 0;
                    --toInfer;
                }
            }
            // The row is encoded into the arena before the statement moves on. The width passed is
            // storedColumns, which counts the Extra fields after the n columns read.
            const char* data = detail::storeRefs(m.arena, row.data(), n, m.storedColumns);
            m.records.push_back(Record{data, m.nextId++, UpdateStatus::Unmodified});
            st->next();
        }
        // A column that was Null in each row gave nothing to go by and becomes String.
        for (size_t i = 0; i < n; ++i)
            if (infer[i]) m.fields[i]->m_type = DataType::String;
    } catch (...) {
        m.clearRows();
        throw;
    }
    // Bookmarks carry the generation, so those from an earlier open stop matching even though ids
    // start again at 1.
    ++m.generation;
    m.cur = m.records.empty() ? -1 : 0;
    m.bof = true;
    m.eof = m.records.empty();
    m.setState(DataSetState::Browse);
    m.dataEvent(DataEvent::DataSetChange);
    m.calculate();
    m.fire(afterOpen);
    if (!m.records.empty()) m.fire(afterScroll);
}

void Query::close() {
    d->doClose(true);
}

bool Query::active() const {
    return d->state != DataSetState::Inactive;
}

void Query::setActive(bool a) {
    if (a)
        open();
    else
        close();
}

// Runs the statement without touching rows this query may have open. Linked parameters are filled
// first, as in open().
void Query::execSql() {
    Impl& m = *d;
    Session& s = m.resolveSession();
    m.ensureParams();
    m.fillLinkedParams();
    std::unique_ptr<Statement> st = s.prepare(m.sql.text());
    m.bindParams(*st);
    m.rowsAffected = st->execute();
    // Only a block hands values back here, and only to parameters marked Output, InputOutput or
    // Result. setValue marks them bound, so a master will not overwrite them in a later run.
    if (st->kind() == StatementKind::Block) {
        const auto& names = st->paramNames();
        for (size_t i = 0; i < names.size(); ++i) {
            Param* p = m.params.findParam(names[i]);
            if (p &&
                (p->paramType() == ParamType::Output || p->paramType() == ParamType::InputOutput ||
                 p->paramType() == ParamType::Result))
                p->setValue(st->boundValue(static_cast<int>(i)));
        }
    }
    st->reset();
}

int64_t Query::rowsAffected() const {
    return d->rowsAffected;
}

// ---- fields

int Query::fieldCount() const {
    return static_cast<int>(d->fields.size());
}

Field& Query::field(int i) {
    if (i < 0 || i >= fieldCount()) d->fail("Field index out of range");
    return *d->fields[static_cast<size_t>(i)];
}

const Field& Query::field(int i) const {
    return const_cast<Query*>(this)->field(i);
}

namespace {
// Compares without allocating, since fields are often looked up by name in loops. Only ASCII
// letters are folded; other bytes must be equal.
inline bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x == y) continue;
        if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
        if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
        if (x != y) return false;
    }
    return true;
}
}  // namespace

// Searches the current layout, so a data field that the last result did not contain is not found
// although its object still exists.
Field* Query::findField(std::string_view name) {
    for (Field* f : d->fields)
        if (sameName(f->m_name, name)) return f;
    return nullptr;
}

const Field* Query::findField(std::string_view name) const {
    return const_cast<Query*>(this)->findField(name);
}

Field& Query::fieldByName(std::string_view name) {
    if (Field* f = findField(name)) return *f;
    d->fail("Field '" + std::string(name) + "' not found");
}

const Field& Query::fieldByName(std::string_view name) const {
    return const_cast<Query*>(this)->fieldByName(name);
}

std::vector<std::string> Query::fieldNames() const {
    std::vector<std::string> out;
    for (const Field* f : d->fields) out.push_back(f->m_name);
    return out;
}

// Allowed only while closed, because relist changes the column layout and stored rows are encoded
// with the old one. A declared name may equal a result column; findField then returns the data
// field, which comes first.
Field& Query::Impl::addDeclared(FieldKind kind, std::string name, DataType type, int size) {
    if (state != DataSetState::Inactive) fail("Cannot perform this operation on an open dataset");
    for (auto& f : allFields)
        if (f->m_kind != FieldKind::Data && iequals(f->m_name, name))
            fail("Duplicate field name '" + name + "'");
    allFields.push_back(std::unique_ptr<Field>(new Field(q, kind, std::move(name))));
    Field& f = *allFields.back();
    f.m_type = type;
    f.m_size = size;
    relist();
    return f;
}

Field& Query::addCalculatedField(std::string name, DataType type, int size) {
    return d->addDeclared(FieldKind::Calculated, std::move(name), type, size);
}

// An Extra field has a slot in the stored row, so its value goes through edit and post with the
// rest, while a Calculated one is worked out again by the handler.
Field& Query::addExtraField(std::string name, DataType type, int size) {
    return d->addDeclared(FieldKind::Extra, std::move(name), type, size);
}

// ---- navigation

void Query::first() {
    Impl& m = *d;
    m.checkActive();
    // Finishes a pending edit before the row is left, by posting or cancelling it. A post that
    // throws ends the move here with the cursor unchanged.
    checkBrowseMode();
    m.fire(beforeScroll);
    m.cur = m.records.empty() ? -1 : 0;
    m.bof = true;
    m.eof = m.records.empty();
    m.dataEvent(DataEvent::DataSetChange);
    m.afterMove();
    m.fire(afterScroll);
}

void Query::last() {
    Impl& m = *d;
    m.checkActive();
    checkBrowseMode();
    m.fire(beforeScroll);
    m.cur = static_cast<int>(m.records.size()) - 1;
    m.eof = true;
    m.bof = m.records.empty();
    m.dataEvent(DataEvent::DataSetChange);
    m.afterMove();
    m.fire(afterScroll);
}

// Moves by a number of rows and returns how far it really went. From index 7 of 10 rows, moveBy(5)
// aims at 12, stops at 9, sets eof and returns 2. The scroll handlers run even when nothing moves.
int Query::moveBy(int distance) {
    Impl& m = *d;
    m.checkActive();
    checkBrowseMode();
    m.fire(beforeScroll);
    int moved = 0;
    // eof is set only by trying to go past the last row, not by landing on it, so a loop of next()
    // until eof still handles the last row.
    if ((distance > 0 && !m.eof) || (distance < 0 && !m.bof)) {
        m.eof = m.bof = false;
        const int n = static_cast<int>(m.records.size());
        if (n == 0) {
            m.eof = m.bof = true;
        } else {
            int target = m.cur + distance;
            if (target >= n) {
                target = n - 1;
                m.eof = true;
            }
            if (target < 0) {
                target = 0;
                m.bof = true;
            }
            moved = target - m.cur;
            m.cur = target;
        }
        // A step past either end changes only a flag, so neither a data event nor a new
        // calculation is needed.
        if (moved != 0) {
            m.dataEvent(DataEvent::DataSetScroll);
            m.afterMove();
        }
    }
    m.fire(afterScroll);
    return moved;
}

void Query::next() {
    moveBy(1);
}
void Query::prior() {
    moveBy(-1);
}
bool Query::eof() const {
    return d->eof;
}
bool Query::bof() const {
    return d->bof;
}
// Counts from 1; cur is -1 without a row, which gives 0.
int Query::recNo() const {
    return d->cur + 1;
}

void Query::setRecNo(int recNo) {
    Impl& m = *d;
    m.checkActive();
    checkBrowseMode();
    // A number out of range or the current one is ignored without scroll events, though a pending
    // edit has already been finished by then.
    if (recNo < 1 || recNo > static_cast<int>(m.records.size()) || recNo == m.cur + 1) return;
    m.fire(beforeScroll);
    m.cur = recNo - 1;
    m.eof = m.bof = false;
    m.dataEvent(DataEvent::DataSetScroll);
    m.afterMove();
    m.fire(afterScroll);
}

int Query::recordCount() const {
    return active() ? d->postedCount() : 0;
}
bool Query::isEmpty() const {
    return d->records.empty();
}

namespace {
// Case folding for locate: ASCII and the Latin-1 letters of UTF-8.
std::string fold(std::string_view s) {
    std::string out(s);
    for (size_t i = 0; i < out.size(); ++i) {
        const auto c = static_cast<unsigned char>(out[i]);
        if (c >= 'A' && c <= 'Z') {
            out[i] = static_cast<char>(c - 'A' + 'a');
        } else if (c == 0xC3 && i + 1 < out.size()) {
            const auto c2 = static_cast<unsigned char>(out[i + 1]);
            // In UTF-8 the capitals from À to Þ are C3 80 to C3 9E, and their small forms lie 0x20
            // higher: É, C3 89, becomes é, C3 A9. C3 97 is the multiplication sign and has no
            // small form.
            if (c2 >= 0x80 && c2 <= 0x9E && c2 != 0x97) out[i + 1] = static_cast<char>(c2 + 0x20);
            ++i;
        }
    }
    return out;
}

// Brings integers, floats, dates and numeric text to one double for comparison; Null and Blob
// values report false.
bool refNumber(const ValueRef& r, double& out) {
    switch (r.kind) {
        case Value::Kind::Integer:
            out = static_cast<double>(r.i);
            return true;
        case Value::Kind::Float:
        case Value::Kind::Date:
            out = r.f;
            return true;
        case Value::Kind::Text:
            return detail::parseNumber(r.bytes, out);
        default:
            return false;
    }
}

bool matches(const ValueRef& have, const Value& key, const Field& f, LocateOptions o) {
    // A Null key finds Null fields only, and a Null field matches no other key.
    if (key.isNull()) return have.isNull();
    if (have.isNull()) return false;
    const ValueRef k = ValueRef::of(key);
    const bool numericField = f.isNumeric() || isDateType(f.dataType()) ||
                              have.kind == Value::Kind::Integer ||
                              have.kind == Value::Kind::Float || have.kind == Value::Kind::Date;
    // Numbers and dates compare by value, so formatting does not matter. A partial text key is the
    // exception and compares as text, so "12" finds 123.
    if (numericField && !(o.partialKey && k.kind == Value::Kind::Text)) {
        double a = 0, b = 0;
        if (isDateType(f.dataType()) && k.kind == Value::Kind::Text) {
            // Key text that is no date simply matches nothing, so a search does not throw over it.
            if (!tryStrToDateTime(std::string(k.bytes), b)) return false;
        } else if (!refNumber(k, b)) {
            return false;
        }
        if (!refNumber(have, a)) return false;
        return a == b;
    }
    std::string a = detail::refText(have, f.dataType());
    std::string b = detail::refText(k, f.dataType());
    if (o.caseInsensitive) {
        a = fold(a);
        b = fold(b);
    }
    // compare clips at the end of a, so a field shorter than the key does not match.
    if (o.partialKey) return a.compare(0, b.size(), b) == 0;
    return a == b;
}

// Splits at semicolons, trims spaces and drops empty parts: "A; B;" gives A and B.
std::vector<std::string> splitNames(std::string_view names) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i <= names.size()) {
        size_t j = names.find(';', i);
        if (j == std::string_view::npos) j = names.size();
        std::string_view part = names.substr(i, j - i);
        while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
        while (!part.empty() && part.back() == ' ') part.remove_suffix(1);
        if (!part.empty()) out.emplace_back(part);
        i = j + 1;
    }
    return out;
}
}  // namespace

// Returns the first row, counted from the top, in which all keys match, or -1. Names are resolved
// once before the scan, so an unknown one throws before any row is read. Reading goes through
// refAt, so calculated fields can be keys, at the price of running onCalcFields for the rows
// scanned.
int Query::Impl::findRow(std::string_view keyFields, const std::vector<Value>& keyValues,
                         LocateOptions options) {
    const std::vector<std::string> names = splitNames(keyFields);
    if (names.empty() || names.size() != keyValues.size())
        fail("Locate: " + std::to_string(names.size()) + " key fields for " +
             std::to_string(keyValues.size()) + " values");
    std::vector<Field*> keys;
    for (const auto& n : names) keys.push_back(&q.fieldByName(n));
    for (size_t r = 0; r < records.size(); ++r) {
        bool ok = true;
        for (size_t k = 0; k < keys.size() && ok; ++k)
            ok = matches(refAt(static_cast<int>(r), *keys[k]), keyValues[k], *keys[k], options);
        if (ok) return static_cast<int>(r);
    }
    return -1;
}

// The search starts at the first row, not after the current one. When nothing is found the cursor
// stays where it was, though a pending edit has already been posted or cancelled.
bool Query::locate(std::string_view keyFields, const std::vector<Value>& keyValues,
                   LocateOptions options) {
    Impl& m = *d;
    m.checkActive();
    checkBrowseMode();
    m.fire(beforeScroll);
    const int row = m.findRow(keyFields, keyValues, options);
    if (row < 0) return false;
    m.cur = row;
    m.eof = m.bof = false;
    m.dataEvent(DataEvent::DataSetScroll);
    m.afterMove();
    m.fire(afterScroll);
    return true;
}

bool Query::locate(std::string_view keyField, const Value& keyValue, LocateOptions options) {
    return locate(keyField, std::vector<Value>{keyValue}, options);
}

// Finds a row as locate does but neither moves the cursor nor ends an edit; the row being edited
// is compared by its buffer. A closed query or a missing row gives Null.
Value Query::lookup(std::string_view keyFields, const std::vector<Value>& keyValues,
                    std::string_view resultField) {
    Impl& m = *d;
    if (m.state == DataSetState::Inactive) return Value();
    const Field& result = fieldByName(resultField);
    const int row = m.findRow(keyFields, keyValues, {});
    return row < 0 ? Value() : m.refAt(row, result).toValue();
}

// Built from the record id and not the position, so it still finds its row after others are
// inserted or deleted.
Bookmark Query::bookmark() const {
    if (d->cur < 0 || d->state == DataSetState::Inactive) return {};
    return Bookmark{d->generation, d->records[static_cast<size_t>(d->cur)].id};
}

bool Query::bookmarkValid(const Bookmark& b) const {
    return rowOf(b) >= 0;
}

void Query::gotoBookmark(const Bookmark& b) {
    Impl& m = *d;
    m.checkActive();
    checkBrowseMode();
    // Looked up after checkBrowseMode, because cancelling an insert there shifts the rows below
    // it.
    const int row = rowOf(b);
    if (row < 0) m.fail("Record not found");
    m.fire(beforeScroll);
    m.cur = row;
    m.eof = m.bof = false;
    m.dataEvent(DataEvent::DataSetScroll);
    m.afterMove();
    m.fire(afterScroll);
}

// Includes a record that is still being inserted.
int Query::rowCount() const {
    return active() ? static_cast<int>(d->records.size()) : 0;
}
int Query::currentRow() const {
    return active() ? d->cur : -1;
}

Value Query::valueAt(int row, const Field& f) const {
    // A field's column number has meaning only in its own query's layout.
    if (&f.dataSet() != this) d->fail("Field '" + f.fieldName() + "' belongs to another dataset");
    return d->refAt(row, f).toValue();
}

Bookmark Query::bookmarkAt(int row) const {
    if (row < 0 || row >= rowCount()) return {};
    return Bookmark{d->generation, d->records[static_cast<size_t>(row)].id};
}

int Query::rowOf(const Bookmark& b) const {
    // The generation must be compared first, since the same id names a different record after a
    // reopen.
    if (b.isNull() || b.generation != d->generation || !active()) return -1;
    return d->rowOfId(b.id);
}

// ---- states and editing

DataSetState Query::state() const {
    return d->state;
}
bool Query::isEditing() const {
    return d->isEditing();
}

// On an empty dataset this starts an insert, as there is no row to edit. Calling it again during
// an edit or insert changes nothing.
void Query::edit() {
    Impl& m = *d;
    m.checkActive();
    if (m.isEditing()) return;
    if (m.records.empty()) {
        insert();
        return;
    }
    m.checkCanModify();
    m.fire(beforeEdit);
    // The buffer is filled before the state changes, because in the Edit state reads of this row
    // come from it.
    m.loadBuffer(m.cur);
    m.setState(DataSetState::Edit);
    m.calculate();
    m.dataEvent(DataEvent::RecordChange);
    m.fire(afterEdit);
}

void Query::Impl::beginInsert(bool atEnd) {
    checkActive();
    q.checkBrowseMode();
    checkCanModify();
    fire(q.beforeInsert);
    fire(q.beforeScroll);
    // insert() takes the current position and pushes that row down; append() and an empty dataset
    // use the end.
    const int pos = atEnd || cur < 0 ? static_cast<int>(records.size()) : cur;
    const int prevCur = cur;
    const bool prevEof = eof, prevBof = bof;
    // The record gets an id but no stored row. A null cur marks it as not yet posted, and
    // updatesPending, applyUpdates and commitUpdates pass over it.
    records.insert(static_cast<size_t>(pos), Record{nullptr, nextId++, UpdateStatus::Inserted});
    insertPrevCur = prevCur;
    cur = pos;
    insertedRow = pos;
    eof = bof = false;
    buf.assign(storedColumns, Value());
    bufModified.assign(storedColumns, 0);
    modified = false;
    offsetsRow = nullptr;
    setState(DataSetState::Insert);
    try {
        calculate();
        fire(q.onNewRecord);
    } catch (...) {
        // When onNewRecord throws, the placeholder is taken out and the old position comes back,
        // as if the insert had not begun.
        records.erase(static_cast<size_t>(pos));
        insertedRow = -1;
        cur = prevCur;
        eof = prevEof;
        bof = prevBof;
        buf.clear();
        setState(DataSetState::Browse);
        dataEvent(DataEvent::DataSetChange);
        afterMove();
        throw;
    }
    // Defaults set by onNewRecord do not count as changes, so checkBrowseMode cancels a new record
    // the user never touched and does not post it.
    modified = false;
    std::fill(bufModified.begin(), bufModified.end(), 0);
    dataEvent(DataEvent::DataSetChange);
    fire(q.afterInsert);
    fire(q.afterScroll);
}

// Common end of post and cancel. The state returns to Browse before calculate, so onCalcFields
// reads the stored row and not the emptied buffer.
void Query::Impl::leaveEdit(const Notify& after) {
    buf.clear();
    bufModified.clear();
    modified = false;
    offsetsRow = nullptr;
    setState(DataSetState::Browse);
    calculate();
    dataEvent(DataEvent::DataSetChange);
    fire(after);
}

void Query::insert() {
    d->beginInsert(false);
}
void Query::append() {
    d->beginInsert(true);
}

// Stores the buffer in memory; nothing is sent to the database here. updateRecord comes first so
// that data sources can deliver pending input before beforePost and the required check. If either
// throws, the edit goes on with its buffer intact.
void Query::post() {
    Impl& m = *d;
    if (!m.isEditing()) return;
    updateRecord();
    m.fire(beforePost);
    for (Field* f : m.fields)
        if (f->m_kind == FieldKind::Data && f->m_required && !f->m_readOnly && f->isNull())
            throw DatasetError("Field '" + f->displayName() + "' must have a value");
    Record& r = m.records[static_cast<size_t>(m.cur)];
    if (m.state == DataSetState::Insert) {
        r.cur = m.encodeBuffer();
        r.status = UpdateStatus::Inserted;
        m.insertedRow = -1;
    } else {
        // An edit that ends with the values it began with leaves the row and its status alone, so
        // it causes no update later.
        bool changed = false;
        for (size_t i = 0; i < m.storedColumns && !changed; ++i)
            changed = !(m.rowRef(r.cur, i).toValue() == m.buf[i]);
        if (changed) {
            const char* before = r.cur;
            r.cur = m.encodeBuffer();
            if (r.status == UpdateStatus::Unmodified) {
                // Only the first change saves the earlier row. Later edits find the status
                // Modified, so originals keeps the values from before all of them.
                m.originals[r.id] = before;
                r.status = UpdateStatus::Modified;
            }
        }
    }
    m.leaveEdit(afterPost);
}

// An edit needs only its buffer dropped, since the stored row was not touched. An insert also has
// its placeholder removed, and the cursor returns to the row it was on.
void Query::cancel() {
    Impl& m = *d;
    if (!m.isEditing()) return;
    m.fire(beforeCancel);
    if (m.state == DataSetState::Insert && m.insertedRow >= 0) {
        m.records.erase(static_cast<size_t>(m.insertedRow));
        m.insertedRow = -1;
        m.cur = m.insertPrevCur;
        // Keeps the cursor within the rows that remain, with -1 only for an empty dataset.
        if (m.cur >= static_cast<int>(m.records.size()))
            m.cur = static_cast<int>(m.records.size()) - 1;
        if (m.cur < 0 && !m.records.empty()) m.cur = 0;
    }
    m.eof = m.bof = m.records.empty();
    m.leaveEdit(afterCancel);
}

// During an insert this is a cancel. Otherwise the row leaves the list at once and is remembered
// in deleted until the updates are applied and committed, or cancelled.
void Query::deleteRecord() {
    Impl& m = *d;
    m.checkActive();
    if (m.state == DataSetState::Insert) {
        cancel();
        return;
    }
    if (m.records.empty()) m.fail("Cannot perform this operation on an empty dataset");
    m.checkCanModify();
    m.fire(beforeDelete);
    m.fire(beforeScroll);
    // A copy is needed, because erasing the record would leave a reference pointing at something
    // else.
    const Record r = m.records[static_cast<size_t>(m.cur)];
    // A record inserted here and not committed is unknown to the database, so it needs no delete
    // statement. For others the original values are kept, as those are what the database still
    // holds.
    if (r.status != UpdateStatus::Inserted) {
        m.deleted.push_back(detail::DeletedRecord{m.origOf(r), r.id});
        m.originals.erase(r.id);
    }
    m.records.erase(static_cast<size_t>(m.cur));
    // The next row moves into the gap; after deleting the last one, the cursor steps back. With
    // five rows, deleting index 4 leaves it at 3.
    if (m.cur >= static_cast<int>(m.records.size())) m.cur = static_cast<int>(m.records.size()) - 1;
    m.eof = m.bof = m.records.empty();
    m.buf.clear();
    m.bufModified.clear();
    m.modified = false;
    m.offsetsRow = nullptr;
    m.setState(DataSetState::Browse);
    m.calculate();
    m.dataEvent(DataEvent::DataSetChange);
    m.fire(afterDelete);
    m.fire(afterScroll);
}

bool Query::modified() const {
    return d->isEditing() && d->modified;
}

// Ends a pending edit before a move or an update. updateRecord must come before the test, since
// data sources may still write input into the buffer and so set modified.
void Query::checkBrowseMode() {
    d->checkActive();
    if (!d->isEditing()) return;
    updateRecord();
    if (d->modified)
        post();
    else
        cancel();
}

void Query::updateRecord() {
    if (!d->isEditing()) d->fail("Dataset not in edit or insert mode");
    d->dataEvent(DataEvent::UpdateRecord);
}

// ---- cached updates

bool Query::cachedUpdates() const {
    return d->cached;
}

void Query::setCachedUpdates(bool on) {
    Impl& m = *d;
    if (m.cached == on) return;
    // Without cached mode the pending changes could no longer be applied, so they are undone
    // first.
    if (!on && m.state != DataSetState::Inactive) cancelUpdates();
    m.cached = on;
}

UpdateSql* Query::updateObject() const {
    return d->updateObject;
}
void Query::setUpdateObject(UpdateSql* u) {
    d->updateObject = u;
}

bool Query::updatesPending() const {
    const Impl& m = *d;
    if (!m.deleted.empty()) return true;
    for (size_t i = 0; i < m.records.size(); ++i) {
        const Record& r = m.records[i];
        if (r.status != UpdateStatus::Unmodified && r.cur) return true;
    }
    return false;
}

UpdateStatus Query::updateStatus() const {
    if (d->cur < 0 || d->state == DataSetState::Inactive) return UpdateStatus::Unmodified;
    return d->records[static_cast<size_t>(d->cur)].status;
}

namespace {
bool startsWithOld(std::string_view name) {
    // At least one character must follow the prefix: "OLD_ID" qualifies, "OLD_" alone does not.
    return name.size() > 4 && iequals(name.substr(0, 4), "OLD_");
}
}  // namespace

// Sends the cached changes to the database as one unit. Statuses and originals stay as they are,
// so after a failure the same changes can be sent again; after success the caller runs
// commitUpdates to clear them.
void Query::applyUpdates() {
    Impl& m = *d;
    if (!m.cached) m.fail("Not in cached update mode");
    if (m.state == DataSetState::Inactive) return;
    checkBrowseMode();
    struct Item {
        UpdateKind kind;
        const char* newRow;
        const char* oldRow;
        int row;  // -1 for a deleted record
    };
    // Deletions come first, so a key they free can be used by a record inserted in the same run.
    // Modified and inserted rows follow in row order.
    std::vector<Item> items;
    for (const detail::DeletedRecord& r : m.deleted)
        items.push_back({UpdateKind::Delete, r.orig, r.orig, -1});
    for (size_t i = 0; i < m.records.size(); ++i) {
        const Record& r = m.records[i];
        if (!r.cur) continue;
        if (r.status == UpdateStatus::Modified)
            items.push_back({UpdateKind::Modify, r.cur, m.origOf(r), static_cast<int>(i)});
        else if (r.status == UpdateStatus::Inserted)
            items.push_back({UpdateKind::Insert, r.cur, nullptr, static_cast<int>(i)});
    }
    if (items.empty()) return;
    UpdateSql* upd = m.updateObject;
    if (!upd) m.fail("No update object to apply the cached updates");
    Session& s = m.resolveSession();

    // One prepared statement per kind, with each parameter resolved to a field once.
    struct Prepared {
        bool checked = false;
        bool noOp = true;
        std::unique_ptr<Statement> st;
        std::vector<std::pair<const Field*, bool>> binds;  // field, old value
    };
    Prepared prepared[3];
    auto prepareKind = [&](UpdateKind k) -> Prepared& {
        Prepared& p = prepared[static_cast<int>(k)];
        if (p.checked) return p;
        p.checked = true;
        if (upd->isNoOp(k)) return p;
        p.noOp = false;
        p.st = s.prepare(upd->sql(k).text());
        for (const std::string& name : p.st->paramNames()) {
            // A parameter OLD_ID takes the original value of field ID, while plain ID takes the
            // current one. The original is what finds the row when its key has been edited.
            const bool old = startsWithOld(name);
            const std::string_view fieldName =
                old ? std::string_view(name).substr(4) : std::string_view(name);
            const Field* f = findField(fieldName);
            if (!f)
                throw DatasetError((upd->name().empty() ? m.prefix() : upd->name() + ": ") +
                                   "No field for update parameter '" + name + "'");
            p.binds.emplace_back(f, old);
        }
        return p;
    };

    // One unit: a transaction of its own, or a savepoint in the caller's.
    Transaction unit(s);
    for (const Item& it : items) {
        try {
            Prepared& p = prepareKind(it.kind);
            // The update object has declared this kind a no-op, so its rows send nothing.
            if (p.noOp) continue;
            Statement& st = *p.st;
            for (size_t i = 0; i < p.binds.size(); ++i) {
                const Field* f = p.binds[i].first;
                const bool old = p.binds[i].second;
                Value v;
                if (f->m_kind == FieldKind::Calculated) {
                    // A calculated value needs a live row for the handler to run on, so a deleted
                    // record and OLD_ parameters get Null.
                    if (!old && it.row >= 0) v = m.refAt(it.row, *f).toValue();
                } else {
                    // A deletion carries its original row in both places, so ID and OLD_ID bind
                    // alike. An insertion has no old row, and its OLD_ parameters are Null.
                    const char* row = old ? it.oldRow : it.newRow;
                    v = row ? m.rowRef(row, static_cast<size_t>(f->m_column)).toValue() : Value();
                }
                st.bind(static_cast<int>(i), v);
            }
            const int64_t n = st.execute();
            st.reset();
            // Each change is meant for exactly one row. A count of 0 means that the row is gone or
            // no longer matches, and more than 1 that the condition was too wide.
            if (st.kind() == StatementKind::Dml && n != 1)
                throw DatasetError(m.prefix() + "Update failed");
        } catch (const Abort&) {
            // An Abort passes straight on, without asking onUpdateError.
            throw;
        } catch (const std::exception& e) {
            if (onUpdateError && onUpdateError(*this, it.kind, e) == UpdateAction::Skip) continue;
            throw;
        }
    }
    // Reached only when the loop ends without an exception leaving it.
    unit.commit();
}

// Sends no SQL: it makes the present rows the new baseline, after which they can no longer be
// reverted. A record still being inserted keeps its status.
void Query::commitUpdates() {
    Impl& m = *d;
    for (size_t i = 0; i < m.records.size(); ++i) {
        Record& r = m.records[i];
        if (!r.cur) continue;
        r.status = UpdateStatus::Unmodified;
    }
    m.originals.clear();
    m.deleted.clear();
}

// Returns to the baseline: inserted records go, modified ones get their original row back and
// deleted ones reappear. Nothing needs to be read from the database, because the original rows are
// still in the arena.
void Query::cancelUpdates() {
    Impl& m = *d;
    if (m.state == DataSetState::Inactive) return;
    if (m.isEditing()) cancel();
    const uint32_t curId = m.cur >= 0 ? m.records[static_cast<size_t>(m.cur)].id : 0;
    std::vector<Record> kept;
    kept.reserve(m.records.size() + m.deleted.size());
    for (size_t i = 0; i < m.records.size(); ++i) {
        Record r = m.records[i];
        if (r.status == UpdateStatus::Inserted) continue;
        r.cur = m.origOf(r);
        r.status = UpdateStatus::Unmodified;
        kept.push_back(r);
    }
    for (const detail::DeletedRecord& r : m.deleted)
        kept.push_back(Record{r.orig, r.id, UpdateStatus::Unmodified});
    m.originals.clear();
    // Records read from the database have ids in their original order.
    std::stable_sort(kept.begin(), kept.end(),
                     [](const Record& a, const Record& b) { return a.id < b.id; });
    m.records.assign(kept);
    m.deleted.clear();
    // The cursor follows its record by id. If that was an inserted one and is gone, the nearest
    // position is used: index 7 with 5 rows left becomes 4.
    int row = curId ? m.rowOfId(curId) : -1;
    if (row < 0)
        row = m.records.empty()
                  ? -1
                  : std::min<int>(std::max(m.cur, 0), static_cast<int>(m.records.size()) - 1);
    m.cur = row;
    m.eof = m.bof = m.records.empty();
    m.afterMove();
    m.dataEvent(DataEvent::DataSetChange);
}

void Query::revertRecord() {
    Impl& m = *d;
    m.checkActive();
    if (m.isEditing()) cancel();
    if (m.cur < 0) return;
    Record& r = m.records[static_cast<size_t>(m.cur)];
    // A posted insert has no earlier version to return to, so the row itself is removed. A
    // modified one gets its original row back and leaves originals.
    if (r.status == UpdateStatus::Inserted) {
        m.records.erase(static_cast<size_t>(m.cur));
        if (m.cur >= static_cast<int>(m.records.size()))
            m.cur = static_cast<int>(m.records.size()) - 1;
        m.eof = m.bof = m.records.empty();
    } else if (r.status == UpdateStatus::Modified) {
        r.cur = m.origOf(r);
        m.originals.erase(r.id);
        r.status = UpdateStatus::Unmodified;
    }
    m.afterMove();
    m.dataEvent(DataEvent::DataSetChange);
}

// Puts values known to be in the database into the current row without making it a pending change:
// the status stays as it was.
void Query::refreshFields(const std::vector<std::pair<std::string, Value>>& values) {
    Impl& m = *d;
    m.checkActive();
    if (m.state == DataSetState::Insert) m.fail("Cannot refresh a record being inserted");
    if (m.cur < 0) m.fail("No record to refresh");
    // All names are resolved and values converted before anything is written, so an error leaves
    // the row untouched.
    std::vector<std::pair<size_t, Value>> novos;
    for (const auto& [nome, valor] : values) {
        Field& f = fieldByName(nome);
        if (f.m_kind == FieldKind::Calculated || f.m_column < 0)
            m.fail("Field '" + nome + "' is not read from the database");
        novos.emplace_back(static_cast<size_t>(f.m_column), detail::coerceFieldValue(f, valor));
    }
    Record& r = m.records[static_cast<size_t>(m.cur)];
    // Rows are not changed in place: the row is decoded, the new values are put in and the result
    // is stored as a new one.
    auto recodifica = [&](const char* linha) {
        std::vector<Value> v(m.storedColumns);
        for (size_t i = 0; i < m.storedColumns; ++i) v[i] = m.rowRef(linha, i).toValue();
        for (const auto& [coluna, valor] : novos) v[coluna] = valor;
        return detail::storeValues(m.arena, v.data(), v.size(), m.storedColumns);
    };
    // The original takes the new values too. Otherwise OLD_ parameters and a later cancelUpdates
    // would still work with the outdated ones.
    if (r.status == UpdateStatus::Modified) {
        auto it = m.originals.find(r.id);
        if (it != m.originals.end()) it->second = recodifica(it->second);
    }
    r.cur = recodifica(r.cur);
    // The open buffer is updated as well, or the next post would write the old values back.
    if (m.state == DataSetState::Edit)
        for (const auto& [coluna, valor] : novos)
            if (coluna < m.buf.size()) m.buf[coluna] = valor;
    m.offsetsRow = nullptr;
    m.calculate();
    m.dataEvent(DataEvent::DataSetChange);
}

// ---- master-detail and controls

DataSource* Query::dataSource() const {
    return d->masterLink ? d->masterLink->dataSource() : nullptr;
}

void Query::setDataSource(DataSource* master) {
    Impl& m = *d;
    if (dataSource() == master) return;
    // A query that was its own master would reopen itself on its own events.
    if (master && master->dataSet() == this) m.fail("Circular datalinks are not allowed");
    m.masterLink.reset();
    if (master) {
        m.masterLink = std::make_unique<detail::MasterLink>(m);
        m.masterLink->setDataSource(master);
    }
}

// Calls nest. The outermost one records the state, so that enableControls can tell whether it has
// changed in between.
void Query::disableControls() {
    if (d->disableCount++ == 0) d->disableState = d->state;
}

void Query::enableControls() {
    Impl& m = *d;
    // A call without a matching disableControls is ignored, so the count does not go below zero.
    if (m.disableCount == 0) return;
    if (--m.disableCount > 0) return;
    // One summary replaces the events dropped meanwhile. Closing and reopening ends in Browse as
    // it began, so listeners get a single DataSetChange and no StateChange.
    if (m.disableState != m.state) m.dataEvent(DataEvent::StateChange);
    if (m.disableState != DataSetState::Inactive && m.state != DataSetState::Inactive)
        m.dataEvent(DataEvent::DataSetChange);
}

bool Query::controlsDisabled() const {
    return d->disableCount > 0;
}

// An estimate: each entry of originals is counted as key, pointer and two links, and field objects
// and edit buffers are left out.
size_t Query::storageBytes() const {
    const Impl& m = *d;
    return m.arena.bytesReserved() + m.records.bytesReserved() +
           m.deleted.capacity() * sizeof(detail::DeletedRecord) +
           m.originals.size() * (sizeof(uint32_t) + sizeof(const char*) + 2 * sizeof(void*));
}

// ---------------------------------------------------------------------------------------------
// BookmarkList

void BookmarkList::tidy() const {
    // Brings the list into row order and drops bookmarks whose row is gone. It runs on reading, so
    // the list need not be told when rows are deleted or the query is reopened.
    std::vector<std::pair<int, Bookmark>> rows;
    for (const Bookmark& b : m_items) {
        const int r = m_query->rowOf(b);
        if (r >= 0) rows.emplace_back(r, b);
    }
    std::sort(rows.begin(), rows.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    m_items.clear();
    // Equal bookmarks share a row and so lie side by side after the sort, which makes comparing
    // with the last one enough to remove repeats.
    for (const auto& [r, b] : rows)
        if (m_items.empty() || !(m_items.back() == b)) m_items.push_back(b);
}

// The count can fall without a call to remove, once selected rows have been deleted.
int BookmarkList::count() const {
    tidy();
    return static_cast<int>(m_items.size());
}

// The index follows row order, not the order of selection. The list is tidied on each access, so a
// loop over many entries is cheaper through items().
Bookmark BookmarkList::operator[](int i) const {
    tidy();
    return m_items.at(static_cast<size_t>(i));
}

bool BookmarkList::contains(const Bookmark& b) const {
    if (b.isNull()) return false;
    // This does not tidy the list, so the bookmark must be both listed and still lead to a row.
    return std::find(m_items.begin(), m_items.end(), b) != m_items.end() && m_query->rowOf(b) >= 0;
}

bool BookmarkList::currentRowSelected() const {
    return contains(m_query->bookmark());
}

void BookmarkList::setCurrentRowSelected(bool selected) {
    const Bookmark b = m_query->bookmark();
    // Without a current row there is nothing to select.
    if (b.isNull()) return;
    if (selected)
        add(b);
    else
        remove(b);
}

void BookmarkList::add(const Bookmark& b) {
    if (b.isNull() || std::find(m_items.begin(), m_items.end(), b) != m_items.end()) return;
    m_items.push_back(b);
}

void BookmarkList::remove(const Bookmark& b) {
    std::erase(m_items, b);
}

// The reference is to the list itself, so later calls that tidy or change it also change what the
// caller sees.
const std::vector<Bookmark>& BookmarkList::items() const {
    tidy();
    return m_items;
}

}  // namespace zempo::db
