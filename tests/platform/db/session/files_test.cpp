// The database files of the stand-in: owner-only modes, and a clear error that changes nothing
// for each file fault (no database, damaged, read-only, locked, companion missing or foreign, a
// companion left from a deleted database), without a connection left open behind it.
#include <dirent.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "platform/db/database_file.h"
#include "platform/db/error.h"
#include "platform/db/session.h"
#include "platform/erp/erp.h"
#include "tests/support/clerk.h"
#include "tests/support/testdb.h"

using namespace zempo;

namespace {

// The tests read and damage database files through SQLite's descriptors, as the product
// looks at them: a descriptor of the test's own would drop its connections' locks.
std::string slurp(const std::string& file) {
    return test::readDatabaseFile(file);
}

void spit(const std::string& file, const std::string& bytes) {
    test::writeDatabaseFile(file, bytes);
}

mode_t modeOf(const std::string& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) return 0;
    return st.st_mode & 0777;
}

int openDescriptors() {
    int n = 0;
    if (DIR* d = ::opendir("/proc/self/fd")) {
        while (::readdir(d)) ++n;
        ::closedir(d);
    }
    return n;
}

struct Failure {
    int code = 0;
    std::string text;
};

Failure failureOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const db::Error& e) {
        return {e.code(), e.what()};
    }
    return {};
}

// Restores the process's umask at scope end.
struct Umask {
    explicit Umask(mode_t m) : old(::umask(m)) {}
    ~Umask() { ::umask(old); }
    mode_t old;
};

const char* const kFileSuffixes[] = {"", "-wal", "-shm", "-aux", "-aux-wal", "-aux-shm"};

TEST(DatabaseFiles, ANewDatabaseAndItsJournalsAreOwnerOnly) {
    Umask loose(0);  // what a careless environment gives: files readable by everyone
    test::TestDatabase tdb;
    auto s = tdb.connect();
    s->execute("INSERT INTO ZEMPO.LOG_ZEMPO (USUARIO, FORM) VALUES (USER, 'modos')");
    s->selectValue("SELECT ZEMPO_FIN.SQ_CIDADE.NEXTVAL FROM DUAL");
    for (const char* suffix : kFileSuffixes) {
        SCOPED_TRACE(suffix);
        const std::string f = tdb.file() + suffix;
        ASSERT_TRUE(std::filesystem::exists(f));  // the open session keeps its journals
        EXPECT_EQ(modeOf(f), 0600u);
    }
}

TEST(DatabaseFiles, LooserModesOfAnExistingDatabaseAreTightened) {
    test::TestDatabase tdb;
    {
        auto s = tdb.connect();  // leaves journals behind while open
        for (const char* suffix : kFileSuffixes) ::chmod((tdb.file() + suffix).c_str(), 0664);
        auto t = tdb.connect();
        for (const char* suffix : kFileSuffixes) {
            SCOPED_TRACE(suffix);
            EXPECT_EQ(modeOf(tdb.file() + suffix), 0600u);
        }
    }
    ::chmod(tdb.file().c_str(), 0644);
    ::chmod((tdb.file() + "-aux").c_str(), 0640);
    auto s = tdb.connect();
    EXPECT_EQ(modeOf(tdb.file()), 0600u);
    EXPECT_EQ(modeOf(tdb.file() + "-aux"), 0600u);
}

// Holds an exclusive lock on a database file from another connection.
struct ExclusiveLock {
    explicit ExclusiveLock(const std::string& file) {
        sqlite3_open(file.c_str(), &db);
        sqlite3_exec(db, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr,
                     nullptr);
    }
    ~ExclusiveLock() {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    sqlite3* db = nullptr;
};

TEST(DatabaseFiles, EachFaultOfAnExistingFileHasItsOwnErrorAndChangesNothing) {
    struct Case {
        const char* name;
        std::function<void(const std::string& file)> damage;
        int code;
        const char* says;
        const char* names;  // the file the text names: "" main, "-aux" the companion
    } cases[] = {
        {"not a database", [](const std::string& f) { spit(f, std::string(8192, 'x')); }, 1122,
         "is not a database", ""},
        {"damaged schema page",
         [](const std::string& f) {
             std::string bytes = slurp(f);
             for (size_t i = 100; i < 4096 && i < bytes.size(); ++i) bytes[i] = '\xff';
             spit(f, bytes);
         },
         1122, "is damaged", ""},
        {"an empty file", [](const std::string& f) { spit(f, ""); }, 1122,
         "is no file of an ERP database", ""},
        {"read-only", [](const std::string& f) { ::chmod(f.c_str(), 0444); }, 16000,
         "cannot be written", ""},
        {"companion missing",
         [](const std::string& f) { std::filesystem::rename(f + "-aux", f + "-aux.moved"); }, 1116,
         "is missing", "-aux"},
        {"companion not a database", [](const std::string& f) { spit(f + "-aux", "não é"); }, 1122,
         "is not a database", "-aux"},
        {"companion a folder",
         [](const std::string& f) {
             std::filesystem::remove(f + "-aux");
             std::filesystem::create_directory(f + "-aux");
         },
         1116, "is not a regular file", "-aux"},
        {"companion read-only", [](const std::string& f) { ::chmod((f + "-aux").c_str(), 0400); },
         16000, "cannot be written", "-aux"},
        {"companion of another database",
         [](const std::string& f) {
             sqlite3* db = nullptr;
             sqlite3_open((f + "-aux").c_str(), &db);
             sqlite3_exec(db, "DROP TABLE \"sys.sequences\"", nullptr, nullptr, nullptr);
             sqlite3_close(db);
         },
         1122, "is no file of an ERP database", "-aux"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TestDatabase tdb;
        const std::string file = tdb.file();
        // Readable by everyone, as a copy made by hand can be: a refused file keeps that mode.
        ::chmod(file.c_str(), 0644);
        ::chmod((file + "-aux").c_str(), 0644);
        c.damage(file);
        const mode_t mainMode = modeOf(file), auxMode = modeOf(file + "-aux");
        const std::string main = slurp(file);
        const bool auxIsFile = std::filesystem::is_regular_file(file + "-aux");
        const std::string aux = auxIsFile ? slurp(file + "-aux") : "";
        const int descriptors = openDescriptors();

        const Failure f = failureOf([&] { tdb.connect(); });
        EXPECT_EQ(f.code, c.code) << f.text;
        EXPECT_NE(f.text.find(c.says), std::string::npos) << f.text;
        EXPECT_NE(f.text.find(file + c.names + " "), std::string::npos) << f.text;
        EXPECT_EQ(f.text.find("internal error"), std::string::npos) << f.text;
        // The tools that work on the main file alone fail the same way.
        if (!*c.names) {
            EXPECT_EQ(failureOf([&] { db::Session::createUser(file, "OUTRO", "senha"); }).code,
                      c.code);
        }

        EXPECT_EQ(openDescriptors(), descriptors) << "a connection was left open";
        EXPECT_EQ(modeOf(file), mainMode);
        EXPECT_EQ(modeOf(file + "-aux"), auxMode);
        EXPECT_EQ(slurp(file), main);
        EXPECT_EQ(std::filesystem::is_regular_file(file + "-aux"), auxIsFile);
        if (auxIsFile) {
            EXPECT_EQ(slurp(file + "-aux"), aux);
        }
        EXPECT_FALSE(std::filesystem::exists(file + "-wal"));
    }
}

TEST(DatabaseFiles, ALockedFileIsBusyAfterTheTimeOutAndChangesNothing) {
    for (const char* suffix : {"", "-aux"}) {
        SCOPED_TRACE(*suffix ? suffix : "main");
        test::TestDatabase tdb;
        const std::string file = tdb.file();
        const std::string main = slurp(file);
        const std::string aux = slurp(file + "-aux");
        const int descriptors = openDescriptors();
        {
            ExclusiveLock lock(file + suffix);
            db::ConnectOptions options{file, "ZEMPO", "zempo"};
            options.busyTimeoutMs = 0;
            const Failure f = failureOf([&] { db::Session::connect(options); });
            EXPECT_EQ(f.code, 54) << f.text;
            EXPECT_NE(f.text.find(file + suffix + " "), std::string::npos) << f.text;
            EXPECT_NE(f.text.find("is locked by another connection"), std::string::npos) << f.text;
        }
        EXPECT_EQ(openDescriptors(), descriptors);
        EXPECT_EQ(slurp(file), main);
        EXPECT_EQ(slurp(file + "-aux"), aux);
        // Once the lock is gone the same file opens.
        EXPECT_NO_THROW(tdb.connect());
    }
}

TEST(DatabaseFiles, ANewDatabaseBesideALeftOverCompanionIsRefusedAndTheCompanionKept) {
    test::TempDir dir;
    const std::string file = dir.file("erp.db");
    erp::createDatabase(file, {false, {{"ZEMPO", "zempo"}}});
    {
        auto s = erp::connect({file, "ZEMPO", "zempo"});
        s->execute(
            "INSERT INTO ZEMPO_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME) VALUES (1, 'ERP')");
    }
    // The database is deleted; its companion, with the integration tables, stays.
    std::filesystem::remove(file);
    const std::string aux = slurp(file + "-aux");
    const int descriptors = openDescriptors();

    const Failure f = failureOf([&] { erp::createDatabase(file, {false, {{"ZEMPO", "zempo"}}}); });
    EXPECT_EQ(f.code, 1119) << f.text;
    EXPECT_NE(f.text.find(file + "-aux of an earlier database"), std::string::npos) << f.text;
    EXPECT_NE(f.text.find("move it away"), std::string::npos) << f.text;
    EXPECT_EQ(openDescriptors(), descriptors);
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(slurp(file + "-aux"), aux);

    // A left-over write-ahead log is refused the same way; an existing main file as well.
    std::filesystem::rename(file + "-aux", dir.file("guardado-aux"));
    spit(file + "-wal", "log");
    EXPECT_EQ(failureOf([&] { db::Session::createDatabase(file); }).code, 1119);
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_FALSE(std::filesystem::exists(file + "-aux"));
    std::filesystem::remove(file + "-wal");
    db::Session::createDatabase(file);
    const Failure again = failureOf([&] { db::Session::createDatabase(file); });
    EXPECT_EQ(again.code, 1119);
    EXPECT_NE(again.text.find("exists already"), std::string::npos) << again.text;
}

// The header and the bytes of a file are read through SQLite's own descriptor: nothing is made
// beside the file (no journal, log or index), its mode stays, and a shared-memory index, whose
// locks SQLite keeps apart, is never opened so.
TEST(DatabaseFiles, ReadingAFileThroughSqliteMakesNothingBesideItAndChangesNothing) {
    test::TempDir dir;
    const std::string text = dir.file("notas.db");
    test::writeDatabaseFile(text, "Lote 915: 42 carcaças\n");
    test::TestDatabase tdb;
    for (const std::string& f : {text, tdb.file(), tdb.file() + "-aux"}) ::chmod(f.c_str(), 0644);
    const struct {
        std::string file;
        db::DatabaseFileFacts::Header header;
    } cases[] = {{text, db::DatabaseFileFacts::Header::Other},
                 {tdb.file(), db::DatabaseFileFacts::Header::Sqlite},
                 {tdb.file() + "-aux", db::DatabaseFileFacts::Header::Sqlite}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string bytes = slurp(c.file);
        const db::DatabaseFileFacts f = db::inspectDatabaseFile(c.file, true);
        EXPECT_EQ(f.header, c.header);
        EXPECT_EQ(f.size, static_cast<off_t>(bytes.size()));
        EXPECT_EQ(f.mode, 0644u);
        EXPECT_EQ(modeOf(c.file), 0644u);
        EXPECT_EQ(slurp(c.file), bytes);
        for (const char* suffix : {"-wal", "-shm", "-journal"})
            EXPECT_FALSE(std::filesystem::exists(c.file + suffix)) << suffix;
    }
    auto s = tdb.connect();
    ASSERT_TRUE(std::filesystem::exists(tdb.file() + "-shm"));
    EXPECT_FALSE(db::withFileThroughSqlite(tdb.file() + "-shm", false, [](sqlite3_file&) {}));
}

// A process that looks at its own database's files while its session holds them keeps its
// locks: another clerk's process that ends meanwhile leaves the logs in place, and what this
// process writes afterwards the next clerk sees.
TEST(DatabaseFiles, LookingAtTheFilesOfAnOpenSessionKeepsItsLocks) {
    test::TestDatabase tdb;
    auto s = tdb.connect();
    s->execute("INSERT INTO zempo.log_zempo (usuario, form) VALUES (USER, 'antes')");
    {
        test::Clerk other(ZEMPO_CLERK_PATH, tdb.file(), "outro");
        ASSERT_EQ(other.ask("connect USUARIO1 senha1"), "ok");
        for (const char* suffix : {"", "-aux", "-wal", "-aux-wal"}) {
            EXPECT_EQ(db::inspectDatabaseFile(tdb.file() + suffix, true).header,
                      *suffix == 0 || std::string(suffix) == "-aux"
                          ? db::DatabaseFileFacts::Header::Sqlite
                          : db::DatabaseFileFacts::Header::Other)
                << suffix;
            slurp(tdb.file() + suffix);
        }
        // A second session of the process, as the module's data connection is.
        auto second = tdb.connect();
        EXPECT_EQ(other.end(), 0);
    }
    for (const char* suffix : {"-wal", "-shm", "-aux-wal", "-aux-shm"})
        EXPECT_TRUE(std::filesystem::exists(tdb.file() + suffix)) << suffix;
    s->execute("INSERT INTO zempo.log_zempo (usuario, form) VALUES (USER, 'depois')");
    const int64_t key = s->nextVal("zempo_fin.sq_titulo_pagar");
    test::Clerk next(ZEMPO_CLERK_PATH, tdb.file(), "seguinte");
    ASSERT_EQ(next.ask("connect USUARIO1 senha1"), "ok");
    const std::string answer = next.ask("write 1");
    ASSERT_EQ(answer.substr(0, 3), "ok ");
    // The sequence hands out blocks of values to each session; the next clerk's is past ours.
    EXPECT_GT(std::stoll(answer.substr(3)), key);
    EXPECT_EQ(next.end(), 0);
    EXPECT_EQ(s->selectValue("SELECT COUNT(*) FROM zempo.log_zempo WHERE form IN ('antes', "
                             "'depois', 'seguinte')")
                  .asInteger(),
              3);
}

// The index names of a database file and of its companion.
std::set<std::string> indexNames(const std::string& file) {
    std::set<std::string> out;
    for (const std::string& f : {file, file + "-aux"}) {
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open_v2(f.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(
            db, "SELECT name FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL", -1, &st,
            nullptr);
        while (sqlite3_step(st) == SQLITE_ROW)
            out.insert(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
        sqlite3_close(db);
    }
    return out;
}

void execOn(const std::string& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* err = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
    sqlite3_free(err);
    sqlite3_close(db);
}

TEST(DatabaseFiles, AFileOfAnEarlierBuildGainsTheIndexesItLacksAndKeepsItsRows) {
    test::TempDir dir;
    const std::string file = dir.file("erp.db");
    erp::createDatabase(file, {false, {{"ZEMPO", "zempo"}}});
    const std::set<std::string> all = indexNames(file);
    ASSERT_TRUE(all.count("zempo_pec.ix_acerto_lote_lote")) << "the settlement look-up index";
    {
        auto s = erp::connect({file, "ZEMPO", "zempo"});
        s->execute("INSERT INTO ZEMPO.CACHE_CADASTRO (CNPJ, UF) VALUES ('1', 'MS')");
    }
    // As an earlier build left it: without the look-up indexes a later schema added.
    execOn(file, "DROP INDEX \"zempo_pec.ix_acerto_lote_lote\"");
    ASSERT_FALSE(indexNames(file).count("zempo_pec.ix_acerto_lote_lote"));

    erp::addMissingIndexes(file);
    EXPECT_EQ(indexNames(file), all);
    auto s = erp::connect({file, "ZEMPO", "zempo"});
    EXPECT_EQ(
        s->selectValue("SELECT COUNT(*) FROM ZEMPO.CACHE_CADASTRO WHERE UF = 'MS'").asInteger(), 1);

    // A file that has every index is only read: another clerk's write does not hold it up.
    s->startTransaction();
    s->execute("INSERT INTO ZEMPO.CACHE_CADASTRO (CNPJ, UF) VALUES ('2', 'GO')");
    erp::addMissingIndexes(file);
    s->commit();
    EXPECT_EQ(indexNames(file), all);
}

// The definitions of a file's indexes by name, as SQLite keeps them.
std::map<std::string, std::string> indexDefinitions(const std::string& file) {
    std::map<std::string, std::string> out;
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(
        db, "SELECT name, sql FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL", -1, &st,
        nullptr);
    while (sqlite3_step(st) == SQLITE_ROW)
        out[reinterpret_cast<const char*>(sqlite3_column_text(st, 0))] =
            reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out;
}

TEST(DatabaseFiles, AnIndexOfAnEarlierBuildOnOtherColumnsIsMadeAsTodaysWhereTheRowsAllow) {
    test::TempDir dir;
    const std::string file = dir.file("erp.db");
    erp::createDatabase(file, {false, {{"ZEMPO", "zempo"}}});
    const auto today = indexDefinitions(file);
    const std::string aprovacao = "zempo_fin.ix_tp_aprovacao", raca = "zempo_pec.ux_raca_codigo";
    ASSERT_TRUE(today.count(aprovacao) && today.count(raca));
    // As an earlier build left it: the approvals' index on the payable alone, and a unique
    // index on two columns whose rows today's one-column index would refuse.
    execOn(file,
           "DROP INDEX \"zempo_fin.ix_tp_aprovacao\";"
           "CREATE INDEX \"zempo_fin.ix_tp_aprovacao\" ON \"zempo_fin.titulo_pagar_aprovacao\" "
           "(sequencial_titulo_pagar);"
           "DROP INDEX \"zempo_pec.ux_raca_codigo\";"
           "CREATE UNIQUE INDEX \"zempo_pec.ux_raca_codigo\" ON \"zempo_pec.raca\" "
           "(codigo_raca, descricao);"
           "INSERT INTO \"zempo_pec.raca\" VALUES (1, 'NEL', 'NELORE'), (2, 'NEL', 'NELORE PO');");
    const auto antes = indexDefinitions(file);

    erp::addMissingIndexes(file);
    auto depois = indexDefinitions(file);
    EXPECT_EQ(depois[aprovacao], today.at(aprovacao)) << "made again on today's columns";
    EXPECT_EQ(depois[raca], antes.at(raca)) << "the stored rows keep the unique index they had";
    {
        auto s = erp::connect({file, "ZEMPO", "zempo"});
        EXPECT_EQ(s->selectValue("SELECT COUNT(*) FROM ZEMPO_PEC.RACA").asInteger(), 2);
    }

    // Where the rows allow it, the unique index is made as today's too; and a file whose
    // indexes are all today's is left as it is.
    execOn(file, "DELETE FROM \"zempo_pec.raca\" WHERE id_raca = 2");
    erp::addMissingIndexes(file);
    EXPECT_EQ(indexDefinitions(file), today);
    erp::addMissingIndexes(file);
    EXPECT_EQ(indexDefinitions(file), today);
}

// ---- the statement cache

int preparedStatements(sqlite3* db) {
    int n = 0;
    for (sqlite3_stmt* st = sqlite3_next_stmt(db, nullptr); st; st = sqlite3_next_stmt(db, st)) ++n;
    return n;
}

TEST(StatementCache, StaysBoundedAndAnEvictedTextRunsAgainAlsoWhileInUse) {
    test::TestDatabase tdb;
    db::ConnectOptions options{tdb.file(), "ZEMPO", "zempo"};
    options.statementCacheSize = 8;
    auto s = db::Session::connect(options, erp::installRoutines);
    for (int i = 1; i <= 3; ++i)
        s->execute("INSERT INTO ZEMPO.LOG_ZEMPO (USUARIO, FORM) VALUES (USER, :f)",
                   {{"f", db::Value("f" + std::to_string(i))}});

    // A query stepping through its rows while its text is pushed out of the cache.
    const char* const kList = "SELECT FORM FROM ZEMPO.LOG_ZEMPO ORDER BY FORM";
    auto running = s->prepare(kList);
    running->execute();
    ASSERT_TRUE(running->hasRow());
    EXPECT_EQ(running->value(0).asString(), "f1");

    const int baseline = preparedStatements(s->handle());
    for (int i = 0; i < 2000; ++i) {
        const std::string sql = "SELECT " + std::to_string(i) + " FROM DUAL";
        ASSERT_EQ(s->selectValue(sql).asInteger(), i);
        ASSERT_LE(s->statementCacheCount(), 8u);
    }
    EXPECT_LE(preparedStatements(s->handle()), baseline + 8 * 4);

    ASSERT_TRUE(running->next());
    EXPECT_EQ(running->value(0).asString(), "f2");
    ASSERT_TRUE(running->next());
    EXPECT_EQ(running->value(0).asString(), "f3");
    EXPECT_FALSE(running->next());
    running->reset();
    running->execute();  // the evicted text's statement runs again
    EXPECT_EQ(running->value(0).asString(), "f1");
    running.reset();  // finalized, not pooled: its text is no longer cached

    // Prepared again after its eviction, the text translates and runs anew.
    EXPECT_EQ(s->selectValue(kList).asString(), "f1");
    EXPECT_EQ(s->selectValue("SELECT 0 FROM DUAL").asInteger(), 0);
    EXPECT_LE(s->statementCacheCount(), 8u);
}

}  // namespace
