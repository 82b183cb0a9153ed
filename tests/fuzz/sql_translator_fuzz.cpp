// libFuzzer harness of the Oracle-to-SQLite translator: any text is either translated or
// refused with a db::Error, never a crash, a hang or undefined behaviour. What translates is
// prepared and run on an in-memory database with the Oracle functions, so their argument
// handling is fuzzed too (bounded: a small size limit and a step budget).
#include <sqlite3.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/db/dialect.h"
#include "platform/db/dialect_functions.h"
#include "platform/db/error.h"
#include "platform/db/functions.h"
#include "platform/db/params.h"

using namespace zempo::db;

namespace {

std::optional<std::string> declType(const std::string& table, const std::string& column) {
    if (table != "zempo.t" && table != "dual") return std::nullopt;
    const std::string c = [&] {
        std::string u = column;
        for (char& ch : u)
            if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 32);
        return u;
    }();
    if (c == "ID" || c == "VALOR") return std::string("NUMBER(15,2)");
    if (c == "DATA") return std::string("DATE");
    if (c == "NOME" || c == "DUMMY") return std::string("VARCHAR2(20)");
    return std::nullopt;
}

const DialectContext& context() {
    static const DialectContext ctx = [] {
        DialectContext c;
        c.isFunction = [](const std::string& n) {
            return n == "zempo.pkg_zempo.get_empresa" || n == "zempo.f_teste";
        };
        c.isPackageVariable = [](const std::string& n) { return n == "zempo.pkg_zempo.g_x"; };
        c.columnDeclType = declType;
        c.columnNames = [](const std::string& t) -> std::vector<std::string> {
            if (t == "zempo.t") return {"ID", "VALOR", "DATA", "NOME"};
            if (t == "dual") return {"DUMMY"};
            return {};
        };
        return c;
    }();
    return ctx;
}

double fixedNow(void*) {
    return 45000.5;
}

int& steps() {
    static int n = 0;
    return n;
}

sqlite3* database() {
    static NlsSettings nls;
    static FunctionEnv env{&nls, &fixedNow, nullptr};
    static sqlite3* db = [] {
        sqlite3* d = nullptr;
        sqlite3_open(":memory:", &d);
        sqlite3_limit(d, SQLITE_LIMIT_LENGTH, 1 << 20);
        sqlite3_limit(d, SQLITE_LIMIT_SQL_LENGTH, 1 << 20);
        registerOracleFunctions(d, &env);
        registerDialectFunctions(d);
        sqlite3_exec(d,
                     "CREATE TABLE dual (DUMMY VARCHAR2(1)); INSERT INTO dual VALUES ('X');"
                     "CREATE TABLE \"zempo.t\" (ID NUMBER(15,2), VALOR NUMBER(15,2), DATA DATE,"
                     " NOME VARCHAR2(20));"
                     "INSERT INTO \"zempo.t\" VALUES (1, 2.5, 45000, 'a');",
                     nullptr, nullptr, nullptr);
        // A step budget keeps recursive queries and huge joins short.
        sqlite3_progress_handler(
            d, 1000, [](void* p) { return ++*static_cast<int*>(p) > 200 ? 1 : 0; }, &steps());
        return d;
    }();
    return db;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Translation tr;
    try {
        ParsedSql parsed = parseParameters(text);
        tr = translate(parsed.text, context());
    } catch (const Error&) {
        return 0;
    }
    if (tr.sql.empty() || (tr.kind != StatementKind::Query && tr.kind != StatementKind::Dml))
        return 0;
    sqlite3* db = database();
    sqlite3_exec(db, "SAVEPOINT fuzz", nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, tr.sql.c_str(), static_cast<int>(tr.sql.size()), &st, nullptr) ==
        SQLITE_OK) {
        steps() = 0;
        for (int rows = 0; rows < 100 && sqlite3_step(st) == SQLITE_ROW; ++rows) {
        }
    }
    sqlite3_finalize(st);
    sqlite3_exec(db, "ROLLBACK TO fuzz; RELEASE fuzz", nullptr, nullptr, nullptr);
    return 0;
}
