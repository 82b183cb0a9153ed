/*
 * Sets up and takes down what the dialog tests share. The constructor creates the supplier table,
 * opens the session, fills the table through it, then publishes a data module attached to that
 * session in the global DataModule_Library. Queries from consulta find the connection by the
 * database name Data_Base, so they need the module to be attached.
 */
#include "tests/forms/dialogs/fixture.h"

#include <QDir>
#include <cstdlib>

#include "platform/erp/packages.h"

namespace zempo::test {

DialogsTest::DialogsTest() {
    test::isolateSettings();
    db::Session::runDdl(database.file(), R"(
        CREATE TABLE ZEMPO.TESTE_FORNECEDOR (
            CODIGO NUMBER(6) NOT NULL PRIMARY KEY,
            NOME VARCHAR2(60),
            CIDADE VARCHAR2(40),
            ATIVO NUMBER(1),
            CADASTRO DATE,
            LIMITE NUMBER(12,2));
    )");
    session = database.connect("USUARIO1", "senha1");
    if (!session->routines().hasProcedure(
            "zempo_fis.pkg_inconsistencia_contabil.grava_inconsistencia"))
        erp::installPackageInconsistenciaContabil(session->routines());
    // Tests rely on these exact rows: two share CAMPO GRANDE, 3 and 6 are inactive, 4 holds quotes
    // and SQL text, 5 has accents and a NULL limit, 6 has a NULL city and date.
    const char* linhas[] = {
        "insert into zempo.teste_fornecedor values (1, 'FRIGORIFICO BOM BOI LTDA', 'CAMPO GRANDE', "
        "1, to_date('10/01/2023','dd/mm/yyyy'), 1500.5)",
        "insert into zempo.teste_fornecedor values (2, 'AGROPECUARIA SANTA FE', 'DOURADOS', 1, "
        "to_date('15/03/2023','dd/mm/yyyy'), 800)",
        "insert into zempo.teste_fornecedor values (3, 'FAZENDA BOA VISTA', 'CAMPO GRANDE', 0, "
        "to_date('20/06/2024','dd/mm/yyyy'), 2500)",
        "insert into zempo.teste_fornecedor values (4, 'O''BRIEN GADO'' OR ''1''=''1', 'CUIABÁ', "
        "1, "
        "to_date('01/02/2024','dd/mm/yyyy'), 100)",
        "insert into zempo.teste_fornecedor values (5, 'José da Silva Pecuária', 'São Paulo', 1, "
        "to_date('05/05/2024','dd/mm/yyyy'), NULL)",
        "insert into zempo.teste_fornecedor values (6, 'SITIO RECANTO', NULL, 0, NULL, 300)",
    };
    for (const char* l : linhas) session->execute(l);
    // The session's company (1, as the host opens it), as every ERP database has it.
    session->execute(
        "insert into zempo_fis.empresa (codigo_empresa, razao_social, nome_fantasia) values (1, "
        "'Frigorífico Boi Dourado Ltda', 'Boi Dourado Barretos')");
    dataModule = std::make_unique<TDataModule_Library>();
    DataModule_Library = dataModule.get();
    // Only a raw pointer is handed over; the fixture keeps ownership of the session.
    dataModule->Database1.attach(session.get());
}

DialogsTest::~DialogsTest() {
    // Closed while the session still exists, and the global is cleared before the module it points
    // to is freed.
    dataModule->Database1.close();
    DataModule_Library = nullptr;
    dataModule.reset();
}

std::unique_ptr<db::Query> DialogsTest::consulta(const std::string& sql) {
    auto q = std::make_unique<db::Query>(nullptr, "Q_Teste");
    setDatabaseName(*q, "Data_Base");
    q->sql().setText(sql);
    q->open();
    return q;
}

std::vector<std::string> DialogsTest::coluna(db::Query& q, const std::string& campo) {
    std::vector<std::string> out;
    const db::Field& f = q.fieldByName(campo);
    // Reads by row index, with no call that moves the current record.
    for (int r = 0; r < q.rowCount(); ++r) out.push_back(q.valueAt(r, f).asString());
    return out;
}

QString DialogsTest::pastaImagens() {
    const QString pasta = QString(ZEMPO_BINARY_DIR) + "/screenshots/dialogs";
    QDir().mkpath(pasta);
    return pasta;
}

}  // namespace zempo::test
