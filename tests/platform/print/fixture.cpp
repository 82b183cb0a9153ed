/*
 * Creates three tables in a test database, connects to it and offers helpers for filling rows,
 * opening queries and reading printed files back. The constructor runs the DDL before it connects.
 * A test then adds rows, opens a query over them and hands it to a report, and the resulting file
 * goes through readFile to pdfPageCount.
 */
#include "tests/platform/print/fixture.h"

#include <QFile>
#include <QRegularExpression>

namespace zempo::test {

PrintTest::PrintTest() {
    db::Session::runDdl(m_db.file(), R"(
        CREATE TABLE ZEMPO.TP_ITEM (
            ITEM NUMBER(10) NOT NULL PRIMARY KEY,
            GRUPO NUMBER(10) NOT NULL,
            NOME_GRUPO VARCHAR2(40),
            DESCRICAO VARCHAR2(400),
            VALOR NUMBER(15,2),
            DATA DATE,
            OBS VARCHAR2(4000));
        CREATE TABLE ZEMPO.TP_FORNECEDOR (
            CODIGO NUMBER(10) NOT NULL PRIMARY KEY,
            NOME VARCHAR2(40) NOT NULL);
        CREATE TABLE ZEMPO.TP_PEDIDO (
            ID NUMBER(10) NOT NULL PRIMARY KEY,
            CODIGO_FORNECEDOR NUMBER(10) NOT NULL,
            VALOR NUMBER(15,2));
    )");
    m_session = m_db.connect();
}

void PrintTest::fillItems(int count, int groupSize) {
    m_session->startTransaction();
    for (int i = 1; i <= count; ++i) {
        // Integer division numbers the groups from 1: with groupSize 20, item 20 gives 19 / 20 + 1
        // = 1 and item 21 gives 2. groupSize must not be 0.
        int g = (i - 1) / groupSize + 1;
        m_session->execute(
            "insert into zempo.tp_item (item, grupo, nome_grupo, descricao, valor, data) "
            "values (:i, :g, :n, :d, :v, :dt)",
            {{"i", i},
             {"g", g},
             {"n", "GRUPO " + std::to_string(g)},
             {"d", "Item " + std::to_string(i)},
             {"v", i * 1.5},
             {"dt", db::Value::date(45000 + i)}});
    }
    m_session->commit();
}

std::unique_ptr<db::Query> PrintTest::query(const std::string& sql) {
    auto q = std::make_unique<db::Query>(*m_session, "Q_Teste");
    q->sql().setText(sql);
    q->open();
    return q;
}

int pdfPageCount(const QByteArray& pdf) {
    // The lookahead keeps /Type /Pages, the page tree node, out of the count.
    static const QRegularExpression re(QStringLiteral("/Type\\s*/Page(?![a-zA-Z])"));
    int n = 0;
    auto it = re.globalMatch(QString::fromLatin1(pdf));
    while (it.hasNext()) {
        it.next();
        ++n;
    }
    return n;
}

QByteArray readFile(const std::string& path) {
    QFile f(QString::fromStdString(path));
    // A file that cannot be opened gives empty bytes, so its page count is 0.
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

}  // namespace zempo::test
