#pragma once
// Data sources (the original's TDataSource): the link between a query and the controls bound
// to it. A query tells each of its data sources what happened; a data source tells its links
// (bound controls, detail queries). While the query's controls are disabled
// (disableControls) nothing is told; enableControls then sends one StateChange (when the
// state differs) and one DataSetChange.
//
// Names map to the original's API: DataSet -> dataSet(), Enabled, AutoEdit, State ->
// state(), Edit -> edit(), OnStateChange -> onStateChange, OnDataChange -> onDataChange,
// OnUpdateData -> onUpdateData. A data-aware control derives from DataLink (or subscribes a
// function) and re-reads its field on DataSetChange, DataSetScroll, RecordChange, and
// FieldChange of its own field; on UpdateRecord it writes its pending text into its field.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zempo::db {

class Query;
class Field;
class DataSource;
enum class DataSetState;

enum class DataEvent {
    StateChange,    // opened, closed, edit / insert / browse (also after post and cancel)
    DataSetChange,  // the rows may all be different (open, post, cancel, insert, delete, ...)
    DataSetScroll,  // the cursor moved to another row
    RecordChange,   // the current record changed as a whole (edit began, revert)
    FieldChange,    // one field of the current record changed (field given)
    UpdateRecord,   // a post is about to run: write pending control text into the fields
    LayoutChange,   // field list or a field's label, visibility or read-only flag changed
};

// An observer of a data source. Destroying it unlinks it.
class DataLink {
public:
    DataLink() = default;
    virtual ~DataLink();
    DataLink(const DataLink&) = delete;
    DataLink& operator=(const DataLink&) = delete;

    DataSource* dataSource() const { return m_source; }
    void setDataSource(DataSource* source);
    // The data source's query, or nullptr.
    Query* dataSet() const;
    // The data source is enabled and its query is open.
    bool active() const;

    // field is set for FieldChange, nullptr otherwise.
    virtual void dataEvent(DataEvent event, Field* field) {}

private:
    friend class DataSource;
    DataSource* m_source = nullptr;
};

class DataSource {
public:
    explicit DataSource(Query* dataSet = nullptr, std::string name = {});
    ~DataSource();
    DataSource(const DataSource&) = delete;
    DataSource& operator=(const DataSource&) = delete;

    const std::string& name() const { return m_name; }
    void setName(std::string n) { m_name = std::move(n); }

    Query* dataSet() const { return m_dataSet; }
    void setDataSet(Query* q);

    // A disabled data source shows its links an inactive data set.
    bool enabled() const { return m_enabled; }
    void setEnabled(bool e);
    // Whether edit() may put the query into edit mode (controls call it when typing starts).
    bool autoEdit() const { return m_autoEdit; }
    void setAutoEdit(bool a) { m_autoEdit = a; }

    // The query's state; Inactive without a query, when closed or when disabled.
    DataSetState state() const;
    // Puts a browsing query into edit mode when autoEdit is set.
    void edit();

    std::function<void(DataSource&)> onStateChange;
    std::function<void(DataSource&, Field*)> onDataChange;  // field set for a field change
    std::function<void(DataSource&)> onUpdateData;

    // A link that calls fn for every event; unlinks when the returned object is destroyed.
    std::unique_ptr<DataLink> subscribe(std::function<void(DataEvent, Field*)> fn);

    // Called by the query.
    void notify(DataEvent event, Field* field);

private:
    friend class DataLink;
    friend class Query;
    void addLink(DataLink* l);
    void removeLink(DataLink* l);

    std::string m_name;
    Query* m_dataSet = nullptr;
    bool m_enabled = true;
    bool m_autoEdit = true;
    std::vector<DataLink*> m_links;
};

}  // namespace zempo::db
