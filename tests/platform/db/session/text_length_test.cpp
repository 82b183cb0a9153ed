// A text column's declared length, on the roads a script cannot take: a bound value of a
// megabyte, and a connection of its own (the sqlite3 tool's) to the same file.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

#include "platform/db/error.h"
#include "platform/db/session.h"
#include "tests/support/testdb.h"

namespace zempo::test {
namespace {

class TextLength : public ::testing::Test {
protected:
    TextLength() {
        db::Session::runDdl(
            tdb.file(), "CREATE TABLE zempo_mat.tl_rua (id NUMBER(10), logradouro VARCHAR2(100))");
    }
    TestDatabase tdb;
};

TEST_F(TextLength, AMegabyteBoundIsRefusedWithBothLengthsAndNothingKept) {
    auto s = tdb.connect();
    const std::string rua(1 << 20, 'R');
    try {
        s->execute("INSERT INTO zempo_mat.tl_rua (id, logradouro) VALUES (1, :r)",
                   {{"r", db::Value(rua)}});
        ADD_FAILURE() << "the street was stored";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.code(), db::ora::TextTooLong);
        EXPECT_EQ(e.message(),
                  "value too large for column \"ZEMPO_MAT\".\"TL_RUA\".\"LOGRADOURO\" (actual: "
                  "1048576, maximum: 100)");
    }
    EXPECT_EQ(s->selectValue("SELECT COUNT(*) FROM zempo_mat.tl_rua").asInteger(), 0);
    s->execute("INSERT INTO zempo_mat.tl_rua (id, logradouro) VALUES (2, :r)",
               {{"r", db::Value(rua.substr(0, 100))}});
    EXPECT_EQ(s->selectValue("SELECT COUNT(*) FROM zempo_mat.tl_rua").asInteger(), 1);
}

TEST_F(TextLength, AnotherConnectionIsHeldToTheLengthToo) {
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open_v2(tdb.file().c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    char* err = nullptr;
    const int rc = sqlite3_exec(
        raw, "INSERT INTO \"zempo_mat.tl_rua\" (ID, LOGRADOURO) VALUES (1, printf('%.101c', 'x'))",
        nullptr, nullptr, &err);
    const std::string message = err ? err : "";
    sqlite3_free(err);
    EXPECT_EQ(rc, SQLITE_CONSTRAINT);
    EXPECT_EQ(message, "CHECK constraint failed: zempo_length ZEMPO_MAT.TL_RUA.LOGRADOURO");
    // Text that fits is written, and SQLite's own function answers as it always does.
    EXPECT_EQ(
        sqlite3_exec(raw, "INSERT INTO \"zempo_mat.tl_rua\" (ID, LOGRADOURO) VALUES (2, 'Rua A')",
                     nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close(raw);
}

}  // namespace
}  // namespace zempo::test
