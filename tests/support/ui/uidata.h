#pragma once
// A small database for the form-layer tests: items with weights, flags, dates and notes, a
// list of species for lookups, and an open session on it.
#include <memory>

#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/db/updatesql.h"
#include "tests/support/testdb.h"
#include "tests/support/ui/uitest.h"

namespace zempo::test {

class UiDataTest : public UiTest {
protected:
    UiDataTest();
    db::Session& session() { return *m_session; }
    // An open query over the items (ID, NOME, PESO, ATIVO, DATA_ABATE, SLOT, TEXTO, ESPECIE)
    // with cached updates, and its data source.
    db::Query& items();
    db::DataSource& itemsSource() { return *m_itemsSource; }
    // An open query over the species (ID, DESCRICAO) and its data source.
    db::Query& species();
    db::DataSource& speciesSource() { return *m_speciesSource; }

private:
    TestDatabase m_db;
    std::unique_ptr<db::Session> m_session;
    std::unique_ptr<db::UpdateSql> m_itemsUpdate;  // outlives its query
    std::unique_ptr<db::Query> m_items, m_species;
    std::unique_ptr<db::DataSource> m_itemsSource, m_speciesSource;
};

}  // namespace zempo::test
