#include "tests/platform/db/query/fixture.h"

namespace zempo::test {

QueryFixture::QueryFixture() {
    db::Session::runDdl(m_db.file(), R"(
        CREATE TABLE ZEMPO.QT_FORNECEDOR (
            CODIGO NUMBER(10) NOT NULL PRIMARY KEY,
            NOME VARCHAR2(40) NOT NULL);
        CREATE TABLE ZEMPO.QT_PEDIDO (
            ID NUMBER(10) NOT NULL PRIMARY KEY,
            CODIGO_FORNECEDOR NUMBER(10) NOT NULL REFERENCES ZEMPO.QT_FORNECEDOR (CODIGO),
            VALOR NUMBER(15,2),
            DATA_PEDIDO DATE,
            OBS VARCHAR2(60));
        CREATE TABLE ZEMPO.QT_ANEXO (
            ID NUMBER(10) NOT NULL PRIMARY KEY,
            NOME VARCHAR2(60),
            ARQUIVO BLOB);
    )");
    m_session = m_db.connect();
    m_session->execute(
        "insert into zempo.qt_fornecedor (codigo, nome) values (1, 'FAZENDA BOA VISTA')");
    m_session->execute(
        "insert into zempo.qt_fornecedor (codigo, nome) values (2, 'SITIO SANTA RITA')");
    m_session->execute(
        "insert into zempo.qt_fornecedor (codigo, nome) values (3, 'AGROPECUARIA SOL')");
    const char* orders[] = {
        "insert into zempo.qt_pedido values (10, 1, 100.50, to_date('01/03/2024','dd/mm/yyyy'), "
        "'primeiro')",
        "insert into zempo.qt_pedido values (11, 1, 200, to_date('02/03/2024','dd/mm/yyyy'), null)",
        "insert into zempo.qt_pedido values (12, 2, 300.25, to_date('03/03/2024','dd/mm/yyyy'), "
        "'terceiro')",
        "insert into zempo.qt_pedido values (13, 3, 50, null, 'quarto')",
    };
    for (const char* o : orders) m_session->execute(o);
}

}  // namespace zempo::test
