/*
 * Builds a small supplier table in a test database, connects a session and the global data module
 * to it, and supplies two example lists that read it. The fixture prepares all of this before a
 * test creates a form, and its destructor closes the database component and clears the global
 * pointer. Both lists route grid title clicks to their base class and name DBGrid1 as the base's
 * grid. They differ in ownership: one fills in the query its base provides, the other brings its
 * own query and data source and must detach the controls before these are destroyed.
 */
#include "tests/forms/bases/list_fixture.h"

#include <cstdlib>

#include "platform/db/datasource.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/translation.h"
#include "platform/ui/widgets.h"

namespace zempo::lista_test {

ListaTest::ListaTest() {
    test::isolateSettings();
    db::Session::runDdl(database.file(), R"(
        CREATE TABLE ZEMPO.TESTE_LISTA (
            CODIGO NUMBER(6) NOT NULL PRIMARY KEY,
            NOME VARCHAR2(40),
            CIDADE VARCHAR2(30),
            VALOR NUMBER(12,2),
            CADASTRO DATE);
    )");
    // The table must exist before this point, and the session before the inserts and the rights,
    // which both go through it.
    session = database.connect("USUARIO1", "senha1");
    for (const char* l : {
             "insert into zempo.teste_lista values (1, 'FRIGORIFICO BOM BOI', 'CAMPO GRANDE', "
             "1500.5, to_date('10/01/2023','dd/mm/yyyy'))",
             "insert into zempo.teste_lista values (2, 'AGROPECUARIA SANTA FE', 'DOURADOS', 800, "
             "to_date('15/03/2023','dd/mm/yyyy'))",
             "insert into zempo.teste_lista values (3, 'FAZENDA BOA VISTA', 'CAMPO GRANDE', 2500, "
             "to_date('20/06/2024','dd/mm/yyyy'))",
             "insert into zempo.teste_lista values (4, 'SITIO RECANTO', NULL, 300, NULL)",
         })
        session->execute(l);
    // Zero in all three flags grants everything, so a test states just the rights it withdraws.
    direitos(0, 0, 0);
    dataModule = std::make_unique<TDataModule_Library>();
    DataModule_Library = dataModule.get();
    dataModule->Database1.attach(session.get());
    ui::translator().setLanguage(ui::Portuguese);
}

ListaTest::~ListaTest() {
    // The translator is shared by the whole process, so a test that switched the language must not
    // pass it on to the next.
    ui::translator().setLanguage(ui::Portuguese);
    dataModule->Database1.close();
    // The global pointer is cleared before the module is freed, so it does not dangle. The session
    // is a member destroyed later, after the module that was attached to it.
    DataModule_Library = nullptr;
    dataModule.reset();
}

std::vector<std::string> ListaTest::coluna(db::Query& q, const std::string& campo) {
    std::vector<std::string> out;
    // The field is looked up once and the rows are read by number, in the order the query returned
    // them.
    const db::Field& f = q.fieldByName(campo);
    for (int r = 0; r < q.rowCount(); ++r) out.push_back(q.valueAt(r, f).asString());
    return out;
}

void ListaTest::direitos(db::Value noInsert, db::Value noUpdate, db::Value noDelete) {
    session->setRights(std::move(noInsert), std::move(noUpdate), std::move(noDelete));
}

// The position of each line matters: tests insert a condition at index 2, after the WHERE marker,
// and title sorting replaces the line after the ORDER BY marker.
std::vector<std::string> sqlLista() {
    return {"SELECT CODIGO, NOME, CIDADE, VALOR, CADASTRO FROM ZEMPO.TESTE_LISTA",
            "/* Clausula WHERE */", "/* Clausula ORDER BY */", "ORDER BY CODIGO"};
}

namespace {
// The order matches the SELECT list, and tests address columns by position: CIDADE is column 2 and
// CADASTRO, the last, is 4.
void colunas(ui::DataGrid& g) {
    g.addColumn("CODIGO", "Código", 60);
    g.addColumn("NOME", "Nome", 220);
    g.addColumn("CIDADE", "Cidade", 140);
    g.addColumn("VALOR", "Valor", 90);
    g.addColumn("CADASTRO", "Cadastro", 90);
}
}  // namespace

TF_ListaFornecedor::TF_ListaFornecedor(QWidget* parent)
    : TF_EntryGrid5(parent, "F_ListaFornecedor") {
    setCaption("Fornecedores");
    MainTable->sql().assign(sqlLista());
    UPD_MainTable->modifySql().add(
        "UPDATE ZEMPO.TESTE_LISTA SET NOME = :NOME WHERE CODIGO = :OLD_CODIGO");
    UPD_MainTable->deleteSql().add("DELETE FROM ZEMPO.TESTE_LISTA WHERE CODIGO = :OLD_CODIGO");

    // The edit is created before the grid. Qt's default focus chain follows creation order, so the
    // grid comes next when Enter leaves the edit.
    Edit1 = new ui::Edit(this, "Edit1");
    Edit1->setGeometry(8, 48, 200, 22);
    DBGrid1 = new ui::DataGrid(this, "DBGrid1");
    DBGrid1->setGeometry(8, 76, 620, 160);
    DBGrid1->setDataSource(DS_MainTable);
    colunas(*DBGrid1);
    DBGrid1->onTitleClick = [this](ui::DataGrid&, ui::GridColumn& c) { CliqueTitulo(c); };
    cxGrid1DBTableView1 = new ui::DataGrid(this, "cxGrid1DBTableView1", ui::Kind::LibGrid);
    cxGrid1DBTableView1->setGeometry(8, 240, 620, 160);
    cxGrid1DBTableView1->setDataSource(DS_MainTable);
    colunas(*cxGrid1DBTableView1);
    // This handler also passes the view, whose columns carry the sort direction that the plain
    // grid's handler does not use.
    cxGrid1DBTableView1->onTitleClick = [this](ui::DataGrid& v, ui::GridColumn& c) {
        CliqueTituloCxGrid(v, c);
    };
    Grid = DBGrid1;
}

TF_ListaFornecedor::~TF_ListaFornecedor() = default;

void TF_ListaFornecedor::B_AlteraClick(QObject* Sender) {
    // The base action runs first, so a press is counted after it has returned.
    TF_EntryGrid5::B_AlteraClick(Sender);
    ++alteracoes;
}

TF_ListaFornecedor2::TF_ListaFornecedor2(QWidget* parent)
    : TF_EntryGrid2(parent, "F_ListaFornecedor2") {
    setCaption("Títulos");
    setDatabaseName(Q_Fornecedor, "Data_Base");
    Q_Fornecedor.sql().add(
        "SELECT CODIGO, NOME, CIDADE, VALOR, CADASTRO FROM ZEMPO.TESTE_LISTA ORDER BY CODIGO");
    UPD_Fornecedor.modifySql().add(
        "UPDATE ZEMPO.TESTE_LISTA SET NOME = :NOME, VALOR = :VALOR WHERE CODIGO = :OLD_CODIGO");
    // Edits stay in the query's cache until applied, and the update object supplies the statement
    // for changed rows.
    Q_Fornecedor.setCachedUpdates(true);
    Q_Fornecedor.setUpdateObject(&UPD_Fornecedor);
    Q_Fornecedor.afterOpen = [this](db::Query&) { ++aberturas; };
    DS_Fornecedor = std::make_unique<db::DataSource>(&Q_Fornecedor, "DS_Fornecedor");
    MainTable = &Q_Fornecedor;

    Edit1 = new ui::Edit(this, "Edit1");
    Edit1->setGeometry(8, 48, 200, 22);
    DBGrid1 = new ui::DataGrid(this, "DBGrid1");
    DBGrid1->setGeometry(8, 76, 620, 300);
    DBGrid1->setDataSource(DS_Fornecedor.get());
    colunas(*DBGrid1);
    DBGrid1->onTitleClick = [this](ui::DataGrid&, ui::GridColumn& c) { OnCliqueTitulo(c); };
    Grid = DBGrid1;
}

TF_ListaFornecedor2::~TF_ListaFornecedor2() {
    // Members are destroyed before the QWidget base deletes its child controls. Without this call
    // the grid would outlive the data source and the query it points to.
    DesligaControles(this, DS_Fornecedor.get());
}

}  // namespace zempo::lista_test
