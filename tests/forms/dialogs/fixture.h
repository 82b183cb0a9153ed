#pragma once
// The dialogs' tests: a fresh ERP database with a small supplier table, the data module
// attached to a session of the user USUARIO1 (as DBSync leaves it), and the scripted message
// and modal services.
#include <gtest/gtest.h>

#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "data/Datamodule_Library.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "tests/support/testdb.h"
#include "tests/support/ui/uitest.h"

namespace zempo::test {

class DialogsTest : public UiTest {
protected:
    DialogsTest();
    ~DialogsTest() override;

    db::Session& sessao() { return *session; }
    // An open query on the data module's connection.
    std::unique_ptr<db::Query> consulta(const std::string& sql);
    // The values of one column of a query's rows, in order, as text.
    static std::vector<std::string> coluna(db::Query& q, const std::string& campo);
    // Where the screenshots go.
    static QString pastaImagens();

    TestDatabase database;
    std::unique_ptr<db::Session> session;
    std::unique_ptr<TDataModule_Library> dataModule;
};

}  // namespace zempo::test
