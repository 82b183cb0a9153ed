/*
 * Keeps a control in step with one field of a data source. Link receives the source's events and
 * turns them into fieldChanged() or writePending() on the owner, while beginEdit() goes the other
 * way and starts an edit for the user's typing. m_pending marks text not yet in the field, and
 * m_beginning mutes the state and record events that beginEdit() itself causes.
 */
#include "platform/ui/dataaware.h"

#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/guard.h"

namespace zempo::ui {

class DataBinding::Link : public db::DataLink {
public:
    explicit Link(DataBinding& owner) : m_owner(owner) {}
    void dataEvent(db::DataEvent event, db::Field* f) override {
        switch (event) {
            case db::DataEvent::UpdateRecord:
                if (m_owner.m_pending) m_owner.writePending();
                break;
            case db::DataEvent::FieldChange:
                // Changes of other fields are ignored, and an event without a field matches
                // nothing, even when the control has no field either.
                if (f && f == m_owner.field()) m_owner.fieldChanged();
                break;
            case db::DataEvent::StateChange:
            case db::DataEvent::RecordChange:
                // The edit the user's typing starts leaves the text being typed alone.
                if (!m_owner.m_beginning) m_owner.fieldChanged();
                break;
            default:
                m_owner.fieldChanged();
                break;
        }
    }

private:
    DataBinding& m_owner;
};

DataBinding::DataBinding() : m_link(std::make_unique<Link>(*this)) {}
DataBinding::~DataBinding() = default;

db::DataSource* DataBinding::dataSource() const {
    return m_link->dataSource();
}

void DataBinding::setDataSource(db::DataSource* s) {
    m_link->setDataSource(s);
    // Text typed for the old source is dropped, so it cannot end up in a field of the new one.
    m_pending = false;
    fieldChanged();
}

void DataBinding::setDataField(const QString& name) {
    m_field = name;
    m_pending = false;
    fieldChanged();
}

db::Query* DataBinding::dataSet() const {
    return m_link->dataSet();
}

bool DataBinding::active() const {
    return m_link->active();
}

db::Field* DataBinding::field() const {
    if (!active() || m_field.isEmpty()) return nullptr;
    return dataSet()->findField(m_field.toStdString());
}

bool DataBinding::editing() const {
    if (!active()) return false;
    const db::DataSetState s = dataSource()->state();
    return s == db::DataSetState::Edit || s == db::DataSetState::Insert;
}

bool DataBinding::canModify() const {
    db::Field* f = field();
    if (!f || f->readOnly() || controlReadOnly()) return false;
    return editing() ||
           (dataSource()->autoEdit() && dataSource()->state() == db::DataSetState::Browse);
}

bool DataBinding::beginEdit() {
    if (!canModify()) return false;
    if (editing()) return true;
    // Raised just around the call: a failure ends in the guard, so the flag is lowered again and
    // the result is read from the dataset's state.
    m_beginning = true;
    guard([&] { dataSource()->edit(); });
    m_beginning = false;
    return editing();
}

}  // namespace zempo::ui
