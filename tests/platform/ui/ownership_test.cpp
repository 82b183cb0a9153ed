// Controls that outlive their data source: the grid, a bound edit, a lookup combo, a grid's
// lookup column and the planner detach when it goes, show nothing and stay usable (repainted,
// refreshed, typed into) instead of reading a data source that is gone.
#include <gtest/gtest.h>

#include <QTableView>

#include "platform/db/field.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/form.h"
#include "platform/ui/planner.h"
#include "tests/support/ui/uidata.h"

namespace zempo::ui {
namespace {

using test::focusOn;
using test::showForm;
using test::typeText;

class OwnershipTest : public test::UiDataTest {};

TEST_F(OwnershipTest, BoundControlsOutliveTheirDataSources) {
    items();
    species();
    auto source = std::make_unique<db::DataSource>(&items(), "DS_Itens");
    auto list = std::make_unique<db::DataSource>(&species(), "DS_Especies");

    auto f = make<Form>(nullptr, "F_Dono");
    f->resize(620, 420);
    auto* grid = new DataGrid(f.get(), "Grid");
    grid->setGeometry(8, 8, 600, 160);
    grid->setDataSource(source.get());
    grid->addColumn("NOME", "Nome", 180);
    GridColumn* especie = grid->addColumn("ESPECIE", "Espécie", 120);
    especie->setLookup(list.get(), "ID", "DESCRICAO");
    auto* edit = new DBEdit(f.get(), "edtNome");
    edit->setGeometry(8, 180, 200, 24);
    edit->setDataSource(source.get());
    edit->setDataField("NOME");
    auto* combo = new DBLookupComboBox(f.get(), "cbxEspecie");
    combo->setGeometry(220, 180, 200, 24);
    combo->setDataSource(source.get());
    combo->setDataField("ESPECIE");
    combo->setListSource(list.get());
    combo->setKeyField("ID");
    combo->setListField("DESCRICAO");
    auto* planner = new Planner(f.get(), "Planner");
    planner->setGeometry(8, 220, 600, 190);
    planner->setDataSource(source.get());
    showForm(*f);
    ASSERT_EQ(grid->tableView()->model()->rowCount(), 3);
    ASSERT_EQ(edit->text(), "FAZENDA BOA VISTA");
    ASSERT_GT(combo->count(), 0);

    // The form's data sources go first (as a data module's would), the controls stay.
    source.reset();
    list.reset();
    EXPECT_EQ(grid->dataSource(), nullptr);
    EXPECT_EQ(grid->dataSet(), nullptr);
    EXPECT_EQ(especie->lookupSource(), nullptr);
    EXPECT_EQ(edit->dataSource(), nullptr);
    EXPECT_EQ(combo->dataSource(), nullptr);
    EXPECT_EQ(combo->listSource(), nullptr);
    EXPECT_EQ(planner->dataSource(), nullptr);
    EXPECT_EQ(planner->dataSet(), nullptr);

    // Repainted and used, they show nothing and change nothing.
    grid->refresh();
    EXPECT_EQ(grid->tableView()->model()->rowCount(), 0);
    EXPECT_FALSE(f->grab().isNull());
    EXPECT_EQ(edit->text(), "");
    ASSERT_TRUE(focusOn(edit));
    typeText("OUTRO");
    combo->refreshList();
    EXPECT_EQ(combo->count(), 0);
    EXPECT_EQ(items().state(), db::DataSetState::Browse);
    EXPECT_EQ(items().fieldByName("NOME").asString(), "FAZENDA BOA VISTA");

    // A new data source binds again.
    db::DataSource again(&items());
    grid->setDataSource(&again);
    edit->setDataSource(&again);
    EXPECT_EQ(grid->tableView()->model()->rowCount(), 3);
    EXPECT_EQ(edit->text(), "FAZENDA BOA VISTA");
    grid->setDataSource(nullptr);
    edit->setDataSource(nullptr);
}

TEST_F(OwnershipTest, AGridOutlivesTheQueryAndTheDataSourceOfAClosedForm) {
    // The order of a print form's teardown: the query, then its data source, then the grid.
    auto query = std::make_unique<db::Query>(session(), "Q_Lista");
    query->sql().setText("select id, nome from zempo.ui_item order by id");
    query->open();
    auto source = std::make_unique<db::DataSource>(query.get());
    auto f = make<Form>(nullptr, "F_Lista");
    auto* grid = new DataGrid(f.get(), "Grid");
    grid->setDataSource(source.get());
    showForm(*f);
    EXPECT_EQ(grid->tableView()->model()->rowCount(), 3);
    query.reset();
    EXPECT_EQ(grid->dataSet(), nullptr);
    EXPECT_EQ(grid->tableView()->model()->rowCount(), 0);
    source.reset();
    EXPECT_EQ(grid->dataSource(), nullptr);
    grid->refresh();
    EXPECT_FALSE(f->grab().isNull());
}

}  // namespace
}  // namespace zempo::ui
