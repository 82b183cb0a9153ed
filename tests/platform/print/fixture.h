#pragma once
// Shared by the printing tests: a small database of items in groups and of suppliers with
// orders, a session on it, the headless application and the message and modal responders.
#include <QByteArray>
#include <memory>
#include <string>

#include "platform/db/query.h"
#include "platform/db/session.h"
#include "tests/support/testdb.h"
#include "tests/support/ui/uitest.h"

namespace zempo::test {

class PrintTest : public UiTest {
protected:
    PrintTest();
    db::Session& session() { return *m_session; }
    // Items 1..count in groups of groupSize: GRUPO, NOME_GRUPO, ITEM, DESCRICAO, VALOR (= 1.5
    // times the item), DATA (day 45000 + item), OBS (null).
    void fillItems(int count, int groupSize);
    std::unique_ptr<db::Query> query(const std::string& sql);
    std::string tempFile(const std::string& name) const { return m_db.dir() + "/" + name; }

private:
    TestDatabase m_db;
    std::unique_ptr<db::Session> m_session;
};

// Number of pages of a PDF (its page objects).
int pdfPageCount(const QByteArray& pdf);
QByteArray readFile(const std::string& path);

}  // namespace zempo::test
