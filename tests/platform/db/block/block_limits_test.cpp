// Hostile blocks: nesting at and beyond the parser's limit, on a small thread stack, and writes
// of text that is no number or date into typed columns through variables and binds. Each fails
// with its own clear error and the block leaves nothing written.
#include <gtest/gtest.h>
#include <pthread.h>

#include <functional>
#include <string>

#include "platform/db/block.h"
#include "platform/db/error.h"
#include "platform/db/session.h"
#include "tests/support/testdb.h"

namespace zempo {
namespace {

std::string repeat(const std::string& s, int n) {
    std::string r;
    for (int i = 0; i < n; ++i) r += s;
    return r;
}

void onSmallStack(const std::function<void()>& fn) {
    pthread_attr_t attr;
    ASSERT_EQ(pthread_attr_init(&attr), 0);
    ASSERT_EQ(pthread_attr_setstacksize(&attr, 512 * 1024), 0);
    pthread_t t;
    auto call = [](void* p) -> void* {
        (*static_cast<const std::function<void()>*>(p))();
        return nullptr;
    };
    ASSERT_EQ(pthread_create(&t, &attr, call, const_cast<std::function<void()>*>(&fn)), 0);
    pthread_attr_destroy(&attr);
    pthread_join(t, nullptr);
}

std::string errorOf(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const db::Error& e) {
        return e.what();
    }
    return "";
}

// Nested n levels deep, each level inserting its number, the innermost failing when asked to.
const struct {
    const char* name;
    std::function<std::string(int)> block;
} kShapes[] = {
    {"BEGIN",
     [](int n) {
         return repeat("BEGIN INSERT INTO zempo.bl_t (id) VALUES (1); ", n) + "NULL;" +
                repeat(" END;", n);
     }},
    {"IF",
     [](int n) {
         return "BEGIN " + repeat("IF 1 = 1 THEN INSERT INTO zempo.bl_t (id) VALUES (1); ", n - 1) +
                "NULL;" + repeat(" END IF;", n - 1) + " END;";
     }},
    {"LOOP",
     [](int n) {
         return "BEGIN " + repeat("LOOP INSERT INTO zempo.bl_t (id) VALUES (1); ", n - 1) +
                "EXIT;" + repeat(" EXIT; END LOOP;", n - 1) + " END;";
     }},
};

class BlockLimits : public ::testing::Test {
protected:
    void SetUp() override {
        s = db.connect();
        s->execute(
            "CREATE TABLE zempo.bl_t (id NUMBER(10), valor NUMBER(15,2), data DATE, nome "
            "VARCHAR2(20))");
    }
    int64_t rows() { return s->selectValue("select count(*) from zempo.bl_t").asInteger(); }

    test::TestDatabase db;
    std::unique_ptr<db::Session> s;
};

// 255 levels parse and run, also on a thread with a 512 KiB stack; one more is refused before
// anything runs, far more the same, never a stack overflow.
TEST_F(BlockLimits, NestingAtAndBeyondTheLimit) {
    for (const auto& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        s->execute("delete from zempo.bl_t");
        std::string atLimit, beyond, far;
        onSmallStack([&] {
            atLimit = errorOf([&] { s->execute(shape.block(255)); });
            beyond = errorOf([&] { s->execute(shape.block(256)); });
            far = errorOf([&] { s->execute(shape.block(20000)); });
        });
        EXPECT_EQ(atLimit, "");
        EXPECT_EQ(rows(), 254 + (std::string(shape.name) == "BEGIN" ? 1 : 0));
        EXPECT_NE(beyond.find("ORA-06550: "), std::string::npos) << beyond;
        EXPECT_NE(beyond.find("PLS-00123: program too large: more than 255 nested levels of "
                              "blocks, IF, loops and calls"),
                  std::string::npos)
            << beyond;
        EXPECT_NE(far.find("PLS-00123"), std::string::npos) << far;
        EXPECT_EQ(rows(), 254 + (std::string(shape.name) == "BEGIN" ? 1 : 0));
    }
}

// Calls nested in an expression count as levels too.
TEST_F(BlockLimits, NestedCallsInAnExpression) {
    const auto block = [](int n) {
        return "DECLARE v NUMBER; BEGIN v := " + repeat("zempo.f(", n) + "1" + repeat(")", n) +
               "; END;";
    };
    std::string error;
    onSmallStack([&] { error = errorOf([&] { db::parseBlock(block(5000)); }); });
    EXPECT_NE(error.find("PLS-00123"), std::string::npos) << error;
    EXPECT_EQ(errorOf([&] { db::parseBlock(block(200)); }), "");
}

// An expression of 20000 terms, assigned or written, fails with the database engine's limit
// and the block undoes its earlier insert.
TEST_F(BlockLimits, LongExpressions) {
    const std::string terms = "1" + repeat(" + 1", 19999);
    for (const std::string& block :
         {"DECLARE v NUMBER; BEGIN INSERT INTO zempo.bl_t (id) VALUES (1); v := " + terms +
              "; END;",
          "BEGIN INSERT INTO zempo.bl_t (id) VALUES (1); INSERT INTO zempo.bl_t (id) VALUES (" +
              terms + "); END;"}) {
        EXPECT_EQ(errorOf([&] { s->execute(block); }),
                  "ORA-00036: maximum of the database engine exceeded: Expression tree is too "
                  "large (maximum depth 1000)");
        EXPECT_EQ(rows(), 0);
    }
}

// Text that is no number or no date, written through a block's variable, a bind or a literal,
// is refused as Oracle refuses it; the block's earlier writes go with it.
TEST_F(BlockLimits, TypedWritesThroughBlocks) {
    const struct {
        const char* block;
        db::Value bind;
        const char* error;
    } cases[] = {
        {"DECLARE t VARCHAR2(20) := 'abc'; BEGIN INSERT INTO zempo.bl_t (id) VALUES (1); "
         "INSERT INTO zempo.bl_t (id, valor) VALUES (2, t); END;",
         db::Value(), "ORA-01722: invalid number"},
        {"BEGIN INSERT INTO zempo.bl_t (id) VALUES (1); UPDATE zempo.bl_t SET valor = :x; END;",
         db::Value("dez"), "ORA-01722: invalid number"},
        {"DECLARE t VARCHAR2(20) := '31/02/2024'; BEGIN INSERT INTO zempo.bl_t (id) VALUES (1); "
         "INSERT INTO zempo.bl_t VALUES (2, NULL, t, NULL); END;",
         db::Value(), "ORA-01847: day of month must be between 1 and last day of month"},
        {"BEGIN INSERT INTO zempo.bl_t (id) VALUES (1); INSERT INTO zempo.bl_t (id, data) "
         "VALUES (2, :x); END;",
         db::Value("05/13/2024"), "ORA-01843: not a valid month"},
        {"BEGIN INSERT INTO zempo.bl_t (id) VALUES (1); INSERT INTO zempo.bl_t (id, valor) "
         "SELECT 2, 'x' || 1 FROM dual; END;",
         db::Value(), "ORA-01722: invalid number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.block);
        const bool bound = !c.bind.isNull();
        EXPECT_EQ(errorOf([&] {
                      if (bound)
                          s->execute(c.block, {{"x", c.bind}});
                      else
                          s->execute(c.block);
                  }),
                  c.error);
        EXPECT_EQ(rows(), 0);
    }
    // Sound text converts as the session says.
    s->execute(
        "DECLARE t VARCHAR2(20) := '12,5'; BEGIN INSERT INTO zempo.bl_t (id, valor, data) VALUES "
        "(1, t, :d); END;",
        {{"d", db::Value("05/03/2024")}});
    EXPECT_EQ(s->selectValue("select valor from zempo.bl_t").asFloat(), 12.5);
    EXPECT_EQ(s->selectValue("select to_char(data, 'DD/MM/YYYY') from zempo.bl_t").asString(),
              "05/03/2024");
}

}  // namespace
}  // namespace zempo
