/*
 * Builds two supplier list forms, one on each generation of the list base, and the fixture that
 * tests them against a small test table. Both forms share one helper that fills in the SQL, the
 * grid, the audit text and the reread of the list, so they differ mainly in who owns the query and
 * how its events are attached. Button clicks run the base handler and then open the matching
 * detail form through executa. Posts and deletes on the query lead to audita, whose log rows the
 * fixture reads back.
 */
#include "tests/forms/bases/heir_fixture.h"

#include <ostream>

#include "data/Datamodule_Library.h"
#include "data/ZEMPO.h"
#include "platform/ui/datagrid.h"

namespace zempo::herdeiro_test {

// ---------------------------------------------------------------- what both lists share

void ListaFornecedores::prepara(db::Query& q, db::UpdateSql& upd, db::DataSource* ds) {
    q.sql().assign(lista_test::sqlLista());
    // The row is found by :OLD_CODIGO, the key as it was read, and CODIGO is not in the SET list,
    // so an edit never changes a stored key.
    upd.modifySql().add(
        "UPDATE ZEMPO.TESTE_LISTA SET NOME = :NOME, CIDADE = :CIDADE, VALOR = :VALOR "
        "WHERE CODIGO = :OLD_CODIGO");
    upd.insertSql().add(
        "INSERT INTO ZEMPO.TESTE_LISTA (CODIGO, NOME, CIDADE, VALOR) "
        "VALUES (:CODIGO, :NOME, :CIDADE, :VALOR)");
    upd.deleteSql().add("DELETE FROM ZEMPO.TESTE_LISTA WHERE CODIGO = :OLD_CODIGO");
    // A new record gets the highest stored code plus one: 12 gives 13, and NVL turns the null of
    // an empty table into 0, so the first code is 1. Rows still waiting in a query's cache are not
    // counted.
    q.onNewRecord = [](db::Query& novo) {
        const std::unique_ptr<db::Query> proximo =
            AbreConsulta("SELECT NVL(MAX(CODIGO), 0) + 1 PROXIMO FROM ZEMPO.TESTE_LISTA");
        novo.fieldByName("CODIGO").setValue(proximo->fieldByName("PROXIMO").value());
        novo.fieldByName("VALOR").setAsFloat(0);
    };

    DBGrid1 = new ui::DataGrid(&m_lista, "DBGrid1");
    DBGrid1->setGeometry(8, 48, 620, 300);
    DBGrid1->setDataSource(ds);
    DBGrid1->addColumn("CODIGO", "Código", 60);
    DBGrid1->addColumn("NOME", "Nome", 220);
    DBGrid1->addColumn("CIDADE", "Cidade", 140);
    DBGrid1->addColumn("VALOR", "Valor", 90);
    // The base reaches the grid through this pointer, so it is set once the columns exist.
    m_lista.Grid = DBGrid1;
}

// Code 7 with the name PADARIA gives "Fornecedor: 7 - PADARIA".
std::string ListaFornecedores::descricao(db::Query& q) {
    return "Fornecedor: " + q.fieldByName("CODIGO").asString() + " - " +
           q.fieldByName("NOME").asString();
}

void ListaFornecedores::audita(db::Query& q) {
    // A null action means there is nothing to log for this change.
    if (!m_acao) return;
    // A deleted record is described before the delete.
    if (std::string(m_acao) != "delete") m_lista.Log_Zempo = descricao(q);
    // For a delete, Log_Zempo must already hold the text, since the row is gone by now. The form's
    // object name is logged too, which tells F_Fornecedor from F_Fornecedor2.
    GravaLogAuditoria(m_lista.Log_Zempo, m_acao, m_lista.objectName().toStdString());
}

void ListaFornecedores::releLista() {
    // The key is taken before close(), while the row can still be read. A closed or empty query
    // leaves it null, and the list then stays where open() puts it.
    db::Query& q = *m_lista.MainTable;
    const db::Value chave =
        q.active() && !q.isEmpty() ? q.fieldByName("CODIGO").value() : db::Value();
    q.close();
    q.open();
    if (!chave.isNull()) q.locate("CODIGO", chave);
}

// ---------------------------------------------------------------- the current generation

TF_Fornecedor5::TF_Fornecedor5()
    : TF_EntryGrid5(nullptr, "F_Fornecedor"), ListaFornecedores(static_cast<BaseLista&>(*this)) {
    setCaption("Fornecedores");
    // MainTable, its update object and the data source come from the base here, so only their
    // contents are filled in.
    prepara(*MainTable, *UPD_MainTable, DS_MainTable);
    DBGrid1->onDblClick = [this](QObject*) { executa<Detalhe5>(Comando::Consulta, DS_MainTable); };
}

TF_Fornecedor5::~TF_Fornecedor5() = default;

void TF_Fornecedor5::B_NovoClick(QObject* Sender) {
    // The base handler runs first; if it throws, the detail is not opened.
    TF_EntryGrid5::B_NovoClick(Sender);
    executa<Detalhe5>(Comando::Novo, DS_MainTable);
}
void TF_Fornecedor5::B_AlteraClick(QObject* Sender) {
    TF_EntryGrid5::B_AlteraClick(Sender);
    executa<Detalhe5>(Comando::Altera, DS_MainTable);
}
void TF_Fornecedor5::B_ExcluiClick(QObject* Sender) {
    TF_EntryGrid5::B_ExcluiClick(Sender);
    executa<Detalhe5>(Comando::Exclui, DS_MainTable);
}
void TF_Fornecedor5::MainTableAfterPost(db::Query& DataSet) {
    // The base's own work on the post is done before the change is logged.
    TF_EntryGrid5::MainTableAfterPost(DataSet);
    audita(DataSet);
}
void TF_Fornecedor5::MainTableAfterDelete(db::Query& DataSet) {
    TF_EntryGrid5::MainTableAfterDelete(DataSet);
    audita(DataSet);
}

// ---------------------------------------------------------------- the second generation

TF_Fornecedor2::TF_Fornecedor2()
    : TF_EntryGrid2(nullptr, "F_Fornecedor2"), ListaFornecedores(static_cast<BaseLista&>(*this)) {
    setCaption("Fornecedores");
    setDatabaseName(Q_Fornecedor, "Data_Base");
    // Posted changes wait in the cache until they are applied, and the update object then supplies
    // the statements that prepara fills in below.
    Q_Fornecedor.setCachedUpdates(true);
    Q_Fornecedor.setUpdateObject(&UPD_Fornecedor);
    // This generation attaches the audit to its own query's events, where the other overrides the
    // base's handlers.
    Q_Fornecedor.afterPost = [this](db::Query& q) { audita(q); };
    Q_Fornecedor.afterDelete = [this](db::Query& q) { audita(q); };
    DS_Fornecedor = std::make_unique<db::DataSource>(&Q_Fornecedor, "DS_Fornecedor");
    // The base and releLista work through MainTable, so it must point at this form's query.
    MainTable = &Q_Fornecedor;
    prepara(Q_Fornecedor, UPD_Fornecedor, DS_Fornecedor.get());
    DBGrid1->onDblClick = [this](QObject*) {
        executa<Detalhe2>(Comando::Consulta, DS_Fornecedor.get());
    };
}

TF_Fornecedor2::~TF_Fornecedor2() {
    // DS_Fornecedor is a member and is destroyed right after this body, before the base form. The
    // controls must let go of it first.
    DesligaControles(this, DS_Fornecedor.get());
}

void TF_Fornecedor2::B_NovoClick(QObject* Sender) {
    TF_EntryGrid2::B_NovoClick(Sender);
    executa<Detalhe2>(Comando::Novo, DS_Fornecedor.get());
}
void TF_Fornecedor2::B_AlteraClick(QObject* Sender) {
    TF_EntryGrid2::B_AlteraClick(Sender);
    executa<Detalhe2>(Comando::Altera, DS_Fornecedor.get());
}
void TF_Fornecedor2::B_ExcluiClick(QObject* Sender) {
    TF_EntryGrid2::B_ExcluiClick(Sender);
    executa<Detalhe2>(Comando::Exclui, DS_Fornecedor.get());
}

// ---------------------------------------------------------------- the fixture

void PrintTo(const LinhaAuditoria& l, std::ostream* os) {
    *os << "{" << l.usuario << ", " << l.form << ", " << l.action << ", " << l.observacao << "}";
}

HerdeiroTest::HerdeiroTest() {
    // The foreign key makes the database refuse to delete a list row that still has items. The
    // second table has no constraints and only keeps a copy of the starting rows.
    db::Session::runDdl(database.file(), R"(
        CREATE TABLE ZEMPO.TESTE_LISTA_ITEM (
            ID NUMBER(6) NOT NULL PRIMARY KEY,
            CODIGO NUMBER(6) NOT NULL REFERENCES ZEMPO.TESTE_LISTA (CODIGO));
        CREATE TABLE ZEMPO.TESTE_LISTA_INICIAL (
            CODIGO NUMBER(6),
            NOME VARCHAR2(40),
            CIDADE VARCHAR2(30),
            VALOR NUMBER(12,2),
            CADASTRO DATE);
    )");
    // SELECT * copies by position, so both tables must keep their columns in the same order.
    session->execute("INSERT INTO ZEMPO.TESTE_LISTA_INICIAL SELECT * FROM ZEMPO.TESTE_LISTA");
}

void HerdeiroTest::restaura() {
    // Items go first because they reference the list rows; the list must be empty before the copy
    // is put back, or its keys would clash.
    for (const char* l : {"DELETE FROM ZEMPO.TESTE_LISTA_ITEM", "DELETE FROM ZEMPO.TESTE_LISTA",
                          "INSERT INTO ZEMPO.TESTE_LISTA SELECT * FROM ZEMPO.TESTE_LISTA_INICIAL",
                          "DELETE FROM ZEMPO.LOG_ZEMPO"})
        session->execute(l);
    direitos(0, 0, 0);
    messages.clear();
}

std::vector<std::string> HerdeiroTest::gravados() {
    std::vector<std::string> out;
    // A query of its own reads the stored rows, so changes still cached in the form do not show
    // up.
    const std::unique_ptr<db::Query> q =
        AbreConsulta("SELECT CODIGO, NOME FROM ZEMPO.TESTE_LISTA ORDER BY CODIGO");
    for (q->first(); !q->eof(); q->next())
        out.push_back(q->fieldByName("CODIGO").asString() + " " +
                      q->fieldByName("NOME").asString());
    return out;
}

std::vector<std::string> HerdeiroTest::linhas(db::Query& q) {
    std::vector<std::string> out;
    const std::vector<std::string> codigos = coluna(q, "CODIGO"), nomes = coluna(q, "NOME");
    // Both columns come from the same query, so one index serves both. Unlike gravados, this shows
    // the rows as the given query holds them.
    for (size_t i = 0; i < codigos.size(); ++i) out.push_back(codigos[i] + " " + nomes[i]);
    return out;
}

void HerdeiroTest::auditoria(const db::Value& ativa) {
    // Old settings are removed first, so a null argument leaves the table with no row at all, a
    // different case from a row that holds a value.
    session->execute("DELETE FROM ZEMPO.CONFIG_ZEMPO");
    if (!ativa.isNull())
        session->execute(
            "INSERT INTO ZEMPO.CONFIG_ZEMPO (ID_CONFIG_ZEMPO, ATIVA_LOG_AUDITORIA) VALUES (1, :a)",
            {{"a", ativa}});
}

std::vector<LinhaAuditoria> HerdeiroTest::auditadas() {
    std::vector<LinhaAuditoria> out;
    // A fixed sort order lets a test compare the whole list of entries at once.
    const std::unique_ptr<db::Query> q = AbreConsulta(
        "SELECT USUARIO, FORM, ACTION, OBSERVACAO FROM ZEMPO.LOG_ZEMPO ORDER BY ROWID");
    for (q->first(); !q->eof(); q->next())
        out.push_back({q->fieldByName("USUARIO").asString(), q->fieldByName("FORM").asString(),
                       q->fieldByName("ACTION").asString(),
                       q->fieldByName("OBSERVACAO").asString()});
    return out;
}

}  // namespace zempo::herdeiro_test
