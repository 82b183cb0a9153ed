#pragma once
// The list bases' tests: a fresh ERP database with one small table of suppliers, the data
// module attached to a session of USUARIO1 (as DBSync leaves it), the scripted message and
// modal services, and example heirs of both list generations over that table.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/Datamodule_Library.h"
#include "forms/base/EntryGrid2.h"
#include "forms/base/EntryGrid5.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/db/updatesql.h"
#include "tests/support/testdb.h"
#include "tests/support/ui/uitest.h"

namespace zempo::ui {
class DataGrid;
class Edit;
}  // namespace zempo::ui

namespace zempo::lista_test {

// The table's rows, by CODIGO: 1 "FRIGORIFICO BOM BOI" (CAMPO GRANDE, 1500.5), 2 "AGROPECUARIA
// SANTA FE" (DOURADOS, 800), 3 "FAZENDA BOA VISTA" (CAMPO GRANDE, 2500), 4 "SITIO RECANTO"
// (no city, 300).
class ListaTest : public test::UiTest {
protected:
    ListaTest();
    ~ListaTest() override;

    // The values of one column of a query's rows, in order, as text.
    static std::vector<std::string> coluna(db::Query& q, const std::string& campo);
    void direitos(db::Value noInsert, db::Value noUpdate, db::Value noDelete);

    test::TestDatabase database;
    std::unique_ptr<db::Session> session;
    std::unique_ptr<TDataModule_Library> dataModule;
};

// The SQL of the example lists' query.
std::vector<std::string> sqlLista();

// A list screen of the current generation: the suppliers in a data-bound grid (DBGrid1) and
// in a grid-library table view (cxGrid1DBTableView1), both sorting by a title click, and an
// edit beside them.
class TF_ListaFornecedor : public TF_EntryGrid5 {
    Q_OBJECT
public:
    explicit TF_ListaFornecedor(QWidget* parent = nullptr);
    ~TF_ListaFornecedor() override;
    void B_AlteraClick(QObject* Sender) override;

    ui::DataGrid* DBGrid1;
    ui::DataGrid* cxGrid1DBTableView1;
    ui::Edit* Edit1;
    int alteracoes = 0;  // presses of "&Altera" that reached the heir
};

// The same list on the second-generation base; the heir owns its query.
class TF_ListaFornecedor2 : public TF_EntryGrid2 {
    Q_OBJECT
public:
    explicit TF_ListaFornecedor2(QWidget* parent = nullptr);
    ~TF_ListaFornecedor2() override;

    ui::DataGrid* DBGrid1;
    ui::Edit* Edit1;
    db::UpdateSql UPD_Fornecedor{"UPD_Fornecedor"};
    db::Query Q_Fornecedor{nullptr, "Q_Fornecedor"};
    std::unique_ptr<db::DataSource> DS_Fornecedor;
    int aberturas = 0;  // opens of the list query
};

}  // namespace zempo::lista_test
