/*
 * Connects to a new test database, attaches that session to a data module and publishes the module
 * in the global DataModule_Library, so tests derived from the fixture start connected.
 */
#pragma once
// A data module attached to a fresh ERP database's session, as DBSync leaves it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "data/Datamodule_Library.h"
#include "platform/db/session.h"
#include "tests/support/testdb.h"

namespace zempo::test {

class DataModuleTest : public ::testing::Test {
protected:
    void SetUp() override {
        isolateSettings();
        session = database.connect("USUARIO1", "senha1");
        dataModule = std::make_unique<TDataModule_Library>();
        DataModule_Library = dataModule.get();
        dataModule->Database1.attach(session.get());
    }
    void TearDown() override {
        // The module only borrows the session, so it detaches while the session still exists.
        dataModule->Database1.close();
        DataModule_Library = nullptr;
        dataModule.reset();
    }

    TestDatabase database;
    std::unique_ptr<db::Session> session;
    std::unique_ptr<TDataModule_Library> dataModule;
};

}  // namespace zempo::test
