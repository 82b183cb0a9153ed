#include "platform/db/datasource.h"

#include <algorithm>

#include "platform/db/dataset_impl.h"
#include "platform/db/query.h"

namespace zempo::db {

// ---- DataLink

DataLink::~DataLink() {
    setDataSource(nullptr);
}

void DataLink::setDataSource(DataSource* source) {
    if (m_source == source) return;
    if (m_source) m_source->removeLink(this);
    m_source = source;
    if (m_source) {
        m_source->addLink(this);
        dataEvent(DataEvent::StateChange, nullptr);
    }
}

Query* DataLink::dataSet() const {
    return m_source ? m_source->dataSet() : nullptr;
}

bool DataLink::active() const {
    return m_source && m_source->state() != DataSetState::Inactive;
}

// ---- DataSource

DataSource::DataSource(Query* dataSet, std::string name) : m_name(std::move(name)) {
    setDataSet(dataSet);
}

DataSource::~DataSource() {
    if (m_dataSet) std::erase(m_dataSet->d->sources, this);
    m_dataSet = nullptr;
    // The links are told that their data set is gone (bound controls then show nothing) and
    // outlive their source detached. A link destroyed meanwhile has left m_links.
    const std::vector<DataLink*> links = m_links;
    for (DataLink* l : links)
        if (std::find(m_links.begin(), m_links.end(), l) != m_links.end())
            l->dataEvent(DataEvent::StateChange, nullptr);
    for (DataLink* l : m_links) l->m_source = nullptr;
    m_links.clear();
}

void DataSource::setDataSet(Query* q) {
    if (m_dataSet == q) return;
    if (m_dataSet) std::erase(m_dataSet->d->sources, this);
    m_dataSet = q;
    if (m_dataSet) m_dataSet->d->sources.push_back(this);
    notify(DataEvent::StateChange, nullptr);
}

void DataSource::setEnabled(bool e) {
    if (m_enabled == e) return;
    m_enabled = e;
    notify(DataEvent::StateChange, nullptr);
}

DataSetState DataSource::state() const {
    if (!m_dataSet || !m_enabled) return DataSetState::Inactive;
    return m_dataSet->state();
}

void DataSource::edit() {
    if (m_autoEdit && state() == DataSetState::Browse) m_dataSet->edit();
}

void DataSource::addLink(DataLink* l) {
    if (std::find(m_links.begin(), m_links.end(), l) == m_links.end()) m_links.push_back(l);
}

void DataSource::removeLink(DataLink* l) {
    std::erase(m_links, l);
}

void DataSource::notify(DataEvent event, Field* field) {
    if (event != DataEvent::StateChange && state() == DataSetState::Inactive) return;
    const std::vector<DataLink*> links = m_links;
    for (DataLink* l : links)
        if (std::find(m_links.begin(), m_links.end(), l) != m_links.end())
            l->dataEvent(event, field);
    switch (event) {
        case DataEvent::StateChange:
            if (onStateChange) onStateChange(*this);
            break;
        case DataEvent::FieldChange:
            if (onDataChange) onDataChange(*this, field);
            break;
        case DataEvent::RecordChange:
        case DataEvent::DataSetChange:
        case DataEvent::DataSetScroll:
        case DataEvent::LayoutChange:
            if (onDataChange) onDataChange(*this, nullptr);
            break;
        case DataEvent::UpdateRecord:
            if (onUpdateData) onUpdateData(*this);
            break;
    }
}

namespace {
class FunctionLink : public DataLink {
public:
    explicit FunctionLink(std::function<void(DataEvent, Field*)> fn) : m_fn(std::move(fn)) {}
    void dataEvent(DataEvent e, Field* f) override {
        if (m_fn) m_fn(e, f);
    }

private:
    std::function<void(DataEvent, Field*)> m_fn;
};
}  // namespace

std::unique_ptr<DataLink> DataSource::subscribe(std::function<void(DataEvent, Field*)> fn) {
    auto link = std::make_unique<FunctionLink>(std::move(fn));
    link->setDataSource(this);
    return link;
}

}  // namespace zempo::db
