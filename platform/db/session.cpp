#include "platform/db/session.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <iterator>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/db/block.h"
#include "platform/db/compiled.h"
#include "platform/db/database_file.h"
#include "platform/db/datetime.h"
#include "platform/db/dialect.h"
#include "platform/db/dialect_functions.h"
#include "platform/db/error.h"
#include "platform/db/functions.h"
#include "platform/db/limits.h"
#include "platform/db/params.h"
#include "platform/db/sqlite_values.h"
#include "platform/db/tokenizer.h"
#include "platform/db/writeturn.h"

namespace zempo::db {

namespace {

constexpr int kSequenceCache = 20;
constexpr int kPoolLimit = 4;
constexpr int kHashIterations = 10000;

bool fileExists(const std::string& path) {
    return inspectDatabaseFile(path).exists();
}

std::string companionFile(const std::string& file) {
    return file + "-aux";
}

// Faults of the database files, each with its own Oracle-shaped code.
constexpr int kResourceBusy = 54;          // ORA-00054: locked by another connection
constexpr int kCannotOpenFile = 1116;      // ORA-01116: error in opening database file
constexpr int kCannotCreateFile = 1119;    // ORA-01119: error in creating database file
constexpr int kFailedVerification = 1122;  // ORA-01122: not a database, or damaged
constexpr int kReadOnlyAccess = 16000;     // ORA-16000: open for read-only access

// The database files hold password hashes and the integration log: owner only.
constexpr mode_t kPrivateMode = 0600;

// "the database file X" or "the companion file X-aux of X".
std::string describeFile(const std::string& file, const std::string& mainFile) {
    if (file == mainFile) return "the database file " + file;
    return "the companion file " + file + " of " + mainFile;
}

// A failure of SQLite while opening or checking a database file.
[[noreturn]] void throwFileError(int rc, const std::string& sqliteMessage,
                                 const std::string& what) {
    switch (rc & 0xff) {
        case SQLITE_NOTADB:
            throw Error(kFailedVerification,
                        "database file failed verification check: " + what + " is not a database");
        case SQLITE_CORRUPT:
            throw Error(kFailedVerification, "database file failed verification check: " + what +
                                                 " is damaged (" + sqliteMessage + ")");
        case SQLITE_READONLY:
            throw Error(kReadOnlyAccess,
                        "database open for read-only access: " + what + " cannot be written");
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            throw Error(kResourceBusy,
                        "resource busy and acquire with NOWAIT specified or timeout expired: " +
                            what + " is locked by another connection");
        default:
            throw Error(kCannotOpenFile,
                        "error in opening database file: " + what + " (" + sqliteMessage + ")");
    }
}

struct DbCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
// An open connection, closed on every road out of the code that opened it.
using DbHandle = std::unique_ptr<sqlite3, DbCloser>;

// Runs SQL of the stand-in's own on a connection being opened; a failure names the file.
void execOnFile(sqlite3* db, const char* sql, const std::string& what) {
    char* err = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        const std::string msg = err ? err : sqlite3_errstr(rc);
        sqlite3_free(err);
        throwFileError(sqlite3_extended_errcode(db), msg, what);
    }
}

// Whether the files of the database beside mainFile have no room to grow by a page: the disk
// (its blocks free to this user) is full, or a file is within a page of the file-size limit.
bool noRoomToGrow(const std::string& mainFile) {
    constexpr off_t kLargestFrame = 65536 + 24;  // a WAL frame of SQLite's largest page
    const size_t slash = mainFile.rfind('/');
    const std::string dir = slash == std::string::npos ? "." : mainFile.substr(0, slash + 1);
    struct statvfs fs {};
    if (::statvfs(dir.c_str(), &fs) == 0 &&
        (fs.f_bfree == 0 || (::geteuid() != 0 && fs.f_bavail == 0)))
        return true;
    struct rlimit lim {};
    if (::getrlimit(RLIMIT_FSIZE, &lim) != 0 || lim.rlim_cur == RLIM_INFINITY) return false;
    for (const char* suffix : {"", "-wal", "-aux", "-aux-wal"}) {
        const DatabaseFileFacts f = inspectDatabaseFile(mainFile + suffix);
        if (f.exists() && static_cast<rlim_t>(f.size + kLargestFrame) > lim.rlim_cur) return true;
    }
    return false;
}

// Whether a failure of SQLite on db is a write that found no room: the disk is full, or the
// file would outgrow the process's file-size limit (a short write is SQLITE_FULL, the next one
// an I/O error with EFBIG).
bool isDiskFull(sqlite3* db, int rc) {
    const int ext = sqlite3_extended_errcode(db);
    if ((rc & 0xff) == SQLITE_FULL || (ext & 0xff) == SQLITE_FULL) return true;
    if ((rc & 0xff) != SQLITE_IOERR && (ext & 0xff) != SQLITE_IOERR) return false;
    const int sysErr = sqlite3_system_errno(db);
    if (sysErr == ENOSPC || sysErr == EFBIG) return true;
    // A write that fails while SQLite commits its log does not always keep its cause: look
    // for it where it would be.
    if (sysErr != 0 ||
        (ext != SQLITE_IOERR_WRITE && ext != SQLITE_IOERR_FSYNC && ext != SQLITE_IOERR_TRUNCATE))
        return false;
    const char* file = sqlite3_db_filename(db, "main");
    return file && *file && noRoomToGrow(file);
}

Error diskFullError(const std::string& file) {
    return Error(ora::NoDiskSpace, "Não há espaço em disco para gravar no banco de dados " + file);
}

// SQLite undoes the failed statement and sometimes the whole transaction: undo all of it, so
// that what the transaction wrote before is never kept without the rest.
void rollbackAfterDiskFull(sqlite3* db) {
    if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
}

// Raw helpers for the stand-in's own system statements, on connections whose users undo a
// failed transaction themselves (closing the connection or rolling back); a session's
// statements in the caller's transaction go through Session::execOwn.
void execRaw(sqlite3* db, const char* sql) {
    char* err = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        std::string msg = err ? err : "unknown error";
        sqlite3_free(err);
        if (isDiskFull(db, rc)) {
            const char* file = sqlite3_db_filename(db, "main");
            throw diskFullError(file ? file : "");
        }
        throw Error(600, "internal error: " + msg);
    }
}

struct RawStmt {
    sqlite3_stmt* s = nullptr;
    RawStmt(sqlite3* db, const char* sql) {
        if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK)
            throw Error(600, std::string("internal error: ") + sqlite3_errmsg(db));
    }
    ~RawStmt() { sqlite3_finalize(s); }
    RawStmt(const RawStmt&) = delete;
    RawStmt& operator=(const RawStmt&) = delete;
    void text(int i, const std::string& v) {
        sqlite3_bind_text(s, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
    }
    void blob(int i, const std::vector<unsigned char>& v) {
        sqlite3_bind_blob(s, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
    }
    void integer(int i, int64_t v) { sqlite3_bind_int64(s, i, v); }
    int step() { return sqlite3_step(s); }
};

// Whether the schema of the attached database `schema` has the table `name`; a file that
// cannot be read fails here with its own error.
bool hasTable(sqlite3* db, const char* schema, const char* name, const std::string& what) {
    const std::string sql = std::string("SELECT 1 FROM ") + schema +
                            ".sqlite_schema WHERE type = 'table' AND name = ?1";
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql.c_str(), -1, &raw, nullptr);
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> st(raw, sqlite3_finalize);
    if (rc == SQLITE_OK) {
        sqlite3_bind_text(raw, 1, name, -1, SQLITE_STATIC);
        rc = sqlite3_step(raw);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
    }
    throwFileError(sqlite3_extended_errcode(db), sqlite3_errmsg(db), what);
}

// Opens an existing database file (or, with create, the empty file createDatabase made) for
// reading and writing after checking it: a file that is no database, damaged, read-only,
// locked past the busy time-out or without the table requiredTable (the stand-in's own,
// telling its files from others) fails with its own error and is left as it was, its mode
// included. The connection is not set up yet: configureConnection does that once every file of
// the database passed its checks, so that a refused database keeps its files' modes.
DbHandle openChecked(const std::string& file, bool create, int busyMs, const char* requiredTable,
                     const std::string& mainFile = {}) {
    const std::string what = describeFile(file, mainFile.empty() ? file : mainFile);
    // The header is read before SQLite opens the file for a connection, so that a file that is
    // no database (a text, an empty file) is refused as it is: no journal made beside it.
    const DatabaseFileFacts facts = inspectDatabaseFile(file, !create);
    if (!facts.exists())
        throw Error(kCannotOpenFile, "error in opening database file: " + what + " (" +
                                         std::strerror(facts.statError) + ")");
    if (!facts.regular)
        throw Error(kCannotOpenFile,
                    "error in opening database file: " + what + " is not a regular file");
    // A file without its owner's write permission is read-only also to a superuser, who would
    // otherwise write it regardless.
    if ((facts.mode & S_IWUSR) == 0 || ::access(file.c_str(), W_OK) != 0)
        throw Error(kReadOnlyAccess,
                    "database open for read-only access: " + what + " cannot be written");
    // An empty file is an empty database to SQLite, and none of the stand-in's: only the file
    // created empty to become one is opened so.
    if (!create && facts.size == 0)
        throw Error(kFailedVerification, "database file failed verification check: " + what +
                                             " is no file of an ERP database");
    if (!create && facts.header == DatabaseFileFacts::Header::Other)
        throw Error(kFailedVerification,
                    "database file failed verification check: " + what + " is not a database");
    sqlite3* raw = nullptr;
    const int flags =
        SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0) | SQLITE_OPEN_NOMUTEX;
    const int rc = sqlite3_open_v2(file.c_str(), &raw, flags, nullptr);
    DbHandle db(raw);
    if (rc != SQLITE_OK)
        throwFileError(db ? sqlite3_extended_errcode(db.get()) : rc,
                       db ? sqlite3_errmsg(db.get()) : sqlite3_errstr(rc), what);
    sqlite3_busy_timeout(db.get(), busyMs);
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    sqlite3_extended_result_codes(db.get(), 1);
    // Reading the schema first: a foreign, damaged or locked file fails before anything is
    // written to it.
    execOnFile(db.get(), "SELECT count(*) FROM sqlite_schema", what);
    if (sqlite3_db_readonly(db.get(), "main") == 1)
        throw Error(kReadOnlyAccess,
                    "database open for read-only access: " + what + " cannot be written");
    if (requiredTable && !hasTable(db.get(), "main", requiredTable, what))
        throw Error(kFailedVerification, "database file failed verification check: " + what +
                                             " is no file of an ERP database");
    return db;
}

// Sets up a connection that openChecked opened on file: owner-only modes, WAL journal, foreign
// keys on, Oracle's quoting.
void configureConnection(sqlite3* db, const std::string& file, const std::string& what) {
    // The write-ahead log and shared-memory files take the main file's mode when SQLite makes
    // them: the main file is owner only first.
    tightenDatabaseFileModes(file);
    execOnFile(db,
               "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA foreign_keys=ON;"
               "PRAGMA case_sensitive_like=ON;"
               // A list of a large lot sorts tens of thousands of rows: with SQLite's 2 MiB
               // default the sorter spills to temporary files. The pages come out of the
               // connection's memory only as a statement needs them.
               "PRAGMA cache_size=-16384;",
               what);
    // The write-ahead log and shared-memory files now exist: owner only as well.
    tightenDatabaseFileModes(file);
}

// One database file alone, checked and set up (openChecked, configureConnection).
DbHandle openRaw(const std::string& file, bool create, int busyMs, const char* requiredTable,
                 const std::string& mainFile = {}) {
    DbHandle db = openChecked(file, create, busyMs, requiredTable, mainFile);
    configureConnection(db.get(), file, describeFile(file, mainFile.empty() ? file : mainFile));
    return db;
}

// Opens the database file with its companion file of autonomous writes and sequences attached.
// Both files pass their checks before either is changed (its mode tightened, its journal mode
// set). A missing companion is an error (ATTACH would create an empty one and lose the link to
// the integration log).
DbHandle openWithCompanion(const std::string& file, bool create, int busyMs,
                           const char* requiredTable) {
    DbHandle db = openChecked(file, create, busyMs, requiredTable);
    const std::string aux = companionFile(file);
    const std::string what = describeFile(aux, file);
    if (!fileExists(aux))
        throw Error(kCannotOpenFile, "error in opening database file: " + what +
                                         " is missing; restore it beside the database file");
    {
        // The same checks as for the main file, on a connection of its own that closes once
        // both files are set up.
        DbHandle checked =
            openChecked(aux, create, busyMs, create ? nullptr : "sys.sequences", file);
        configureConnection(checked.get(), aux, what);
        configureConnection(db.get(), file, describeFile(file, file));
    }
    RawStmt st(db.get(), "ATTACH DATABASE ?1 AS aux");
    st.text(1, aux);
    if (st.step() != SQLITE_DONE)
        throwFileError(sqlite3_extended_errcode(db.get()), sqlite3_errmsg(db.get()), what);
    execOnFile(db.get(), "PRAGMA aux.journal_mode=WAL; PRAGMA aux.synchronous=NORMAL;", what);
    return db;
}

std::vector<unsigned char> hashPassword(const std::string& password,
                                        const std::vector<unsigned char>& salt) {
    std::vector<unsigned char> out(32);
    PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
                      static_cast<int>(salt.size()), kHashIterations, EVP_sha256(),
                      static_cast<int>(out.size()), out.data());
    return out;
}

std::string upperName(const std::string& s) {
    std::string r = toUpperAscii(s);
    size_t b = r.find_first_not_of(' ');
    size_t e = r.find_last_not_of(' ');
    return b == std::string::npos ? std::string() : r.substr(b, e - b + 1);
}

// First significant words of a statement, upper case.
std::vector<std::string> leadingWords(std::string_view sql, size_t count) {
    std::vector<std::string> words;
    for (const Token& t : tokenize(sql)) {
        if (t.isTrivia()) continue;
        if (t.kind == TokenKind::End || words.size() >= count) break;
        words.push_back(toUpperAscii(t.text));
    }
    return words;
}

// CREATE SEQUENCE name [START WITH n] [INCREMENT BY n] [...]: the name, start and step.
struct SequenceDdl {
    std::string name;
    int64_t start = 1;
    int64_t increment = 1;
};

SequenceDdl parseSequenceDdl(std::string_view sql) {
    auto toks = significantTokens(tokenize(sql));
    SequenceDdl d;
    size_t i = 2;  // after CREATE SEQUENCE
    std::string name;
    while (i < toks.size() && toks[i].kind != TokenKind::End) {
        if (toks[i].kind == TokenKind::Identifier || toks[i].kind == TokenKind::QuotedName) {
            name += toks[i].kind == TokenKind::QuotedName ? unquote(toks[i].text)
                                                          : toLowerAscii(toks[i].text);
            ++i;
            if (i < toks.size() && toks[i].isOp(".")) {
                name += '.';
                ++i;
                continue;
            }
        }
        break;
    }
    d.name = name;
    auto number = [&](size_t j) -> int64_t {
        bool neg = false;
        if (j < toks.size() && toks[j].isOp("-")) {
            neg = true;
            ++j;
        }
        if (j >= toks.size() || toks[j].kind != TokenKind::Number)
            throw Error(ora::InvalidSql, "invalid CREATE SEQUENCE");
        int64_t v = std::stoll(std::string(toks[j].text));
        return neg ? -v : v;
    };
    for (; i < toks.size(); ++i) {
        if (toks[i].isWord("START") && i + 2 < toks.size() && toks[i + 1].isWord("WITH"))
            d.start = number(i + 2);
        else if (toks[i].isWord("INCREMENT") && i + 2 < toks.size() && toks[i + 1].isWord("BY"))
            d.increment = number(i + 2);
    }
    if (d.name.empty()) throw Error(ora::InvalidSql, "invalid CREATE SEQUENCE");
    return d;
}

std::string tableNameOfCreate(const std::string& translated) {
    // The first quoted or plain name after CREATE [TEMP] TABLE.
    auto toks = significantTokens(tokenize(translated));
    for (size_t i = 0; i + 1 < toks.size(); ++i) {
        if (toks[i].isWord("TABLE")) {
            const Token& t = toks[i + 1];
            return t.kind == TokenKind::QuotedName ? unquote(t.text) : toLowerAscii(t.text);
        }
    }
    return {};
}

std::string insertAfterTableKeyword(const std::string& translated, const std::string& what) {
    for (const Token& t : tokenize(translated)) {
        if (t.isWord("TABLE")) {
            std::string r = translated;
            r.insert(t.pos + t.text.size(), " " + what);
            return r;
        }
    }
    return translated;
}

void createSystemTables(sqlite3* db) {
    execRaw(
        db,
        "CREATE TABLE dual (DUMMY VARCHAR2(1));"
        "INSERT INTO dual VALUES ('X');"
        "CREATE TABLE \"zempo.dual\" (DUMMY VARCHAR2(1));"
        "INSERT INTO \"zempo.dual\" VALUES ('X');"
        "CREATE TABLE \"sys.users\" (USERNAME VARCHAR2(30) PRIMARY KEY, USER_ID INTEGER NOT NULL,"
        " SALT BLOB NOT NULL, HASH BLOB NOT NULL, CREATED DATE);"
        "CREATE VIEW all_users AS SELECT USERNAME, USER_ID, CREATED FROM \"sys.users\";"
        "CREATE TABLE \"sys.temp_tables\" (NAME TEXT PRIMARY KEY, DDL TEXT NOT NULL);"
        "CREATE TABLE aux.\"sys.sequences\" (NAME TEXT PRIMARY KEY, NEXT_VALUE INTEGER NOT NULL,"
        " INCREMENT INTEGER NOT NULL);");
}

DialectContext registryContext(const RoutineRegistry* routines) {
    DialectContext ctx;
    ctx.isFunction = [routines](const std::string& n) {
        return routines && routines->hasFunction(n);
    };
    ctx.isPackageVariable = [routines](const std::string& n) {
        return routines && routines->hasPackageVariable(n);
    };
    ctx.columnDeclType = [](const std::string&, const std::string&) -> std::optional<std::string> {
        return std::nullopt;
    };
    return ctx;
}

// Whether a DDL statement creates an index that only speeds look-ups (no UNIQUE: such an index
// may refuse rows a file holds).
bool createsPlainIndex(const std::vector<std::string>& words) {
    return words.size() >= 2 && words[0] == "CREATE" &&
           (words[1] == "INDEX" ||
            (words[1] == "BITMAP" && words.size() >= 3 && words[2] == "INDEX"));
}

bool createsUniqueIndex(const std::vector<std::string>& words) {
    return words.size() >= 3 && words[0] == "CREATE" && words[1] == "UNIQUE" && words[2] == "INDEX";
}

// An index's definition from its name on, as SQLite keeps it in the schema ("name ON table
// (columns)"), without white space and in lower case: two texts are equal when the index is
// the same.
std::string indexDefinitionKey(std::string_view fromName) {
    std::string key;
    key.reserve(fromName.size());
    for (const char c : fromName)
        if (!std::isspace(static_cast<unsigned char>(c)))
            key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return key;
}

// Brings one index of today's schema (translated CREATE [UNIQUE] INDEX text) into a file an
// earlier build made: a missing look-up index is created; one whose columns differ from
// today's is made again, a unique one only where the stored rows allow it (else it stays as it
// was); one as today's costs only the read of the schema.
void bringIndexUpToDate(sqlite3* db, const std::string& sql, bool unique) {
    const auto toks = significantTokens(tokenize(sql));
    size_t i = 0;
    while (i < toks.size() && !toks[i].isWord("INDEX")) ++i;
    if (i + 1 >= toks.size()) throw Error(ora::InvalidSql, "DDL failed: no index name in: " + sql);
    std::string schema = "main";
    size_t n = i + 1;
    if (n + 2 < toks.size() && toks[n].isWord("aux") && toks[n + 1].isOp(".")) {
        schema = "aux";
        n += 2;
    }
    const Token& nameTok = toks[n];
    const std::string name =
        nameTok.kind == TokenKind::QuotedName ? unquote(nameTok.text) : toLowerAscii(nameTok.text);
    const std::string wanted = indexDefinitionKey(std::string_view(sql).substr(nameTok.pos));
    std::optional<std::string> stored;
    {
        RawStmt st(
            db, ("SELECT sql FROM " + schema + ".sqlite_schema WHERE type = 'index' AND name = ?1")
                    .c_str());
        st.text(1, name);
        if (st.step() == SQLITE_ROW) {
            const char* text = reinterpret_cast<const char*>(sqlite3_column_text(st.s, 0));
            std::string_view t = text ? text : "";
            const size_t at = toUpperAscii(t).find("INDEX ");
            stored = indexDefinitionKey(at == std::string::npos ? t : t.substr(at + 6));
        }
    }
    if (stored == wanted) return;
    if (!stored && unique) return;  // a unique index is never added: it could refuse stored rows
    if (!stored) {
        execRaw(db, sql.c_str());
        return;
    }
    execRaw(db, "SAVEPOINT zempo_index");
    std::string quoted = "\"";
    for (const char c : name) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    quoted += '"';
    execRaw(db, ("DROP INDEX " + schema + "." + quoted).c_str());
    char* err = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err);
    const std::string msg = err ? err : "error";
    sqlite3_free(err);
    if (rc != SQLITE_OK) {
        sqlite3_exec(db, "ROLLBACK TO SAVEPOINT zempo_index", nullptr, nullptr, nullptr);
        sqlite3_exec(db, "RELEASE SAVEPOINT zempo_index", nullptr, nullptr, nullptr);
        // The stored rows break today's unique index: the file keeps the one it had.
        if (unique && (rc & 0xff) == SQLITE_CONSTRAINT) return;
        throw Error(ora::InvalidSql, "DDL failed: " + msg + " in: " + sql.substr(0, 200));
    }
    execRaw(db, "RELEASE SAVEPOINT zempo_index");
}

// Runs one DDL statement on a raw connection (outside any session). indexesOnly: run only the
// index creations, each bringing the file's index up to today's (bringIndexUpToDate).
void runOneDdl(sqlite3* db, std::string_view oracle, const DialectContext& ctx,
               bool indexesOnly = false) {
    auto words = leadingWords(oracle, 4);
    const bool unique = createsUniqueIndex(words);
    if (indexesOnly && !unique && !createsPlainIndex(words)) return;
    if (words.size() >= 2 && words[0] == "CREATE" && words[1] == "SEQUENCE") {
        SequenceDdl d = parseSequenceDdl(oracle);
        RawStmt st(
            db,
            "INSERT INTO aux.\"sys.sequences\" (NAME, NEXT_VALUE, INCREMENT) VALUES (?1, ?2, ?3)");
        st.text(1, d.name);
        st.integer(2, d.start);
        st.integer(3, d.increment);
        if (st.step() != SQLITE_DONE)
            throw Error(955, "name is already used by an existing object: " + d.name);
        return;
    }
    const bool temporary = words.size() >= 3 && words[0] == "CREATE" && words[1] == "GLOBAL" &&
                           words[2] == "TEMPORARY";
    const bool autonomous = oracle.find("/* AUTONOMOUS */") != std::string_view::npos;
    ParsedSql parsed = parseParameters(oracle);
    Translation tr = translate(parsed.text, ctx);
    if (temporary) {
        RawStmt st(db, "INSERT INTO \"sys.temp_tables\" (NAME, DDL) VALUES (?1, ?2)");
        st.text(1, tableNameOfCreate(tr.sql));
        st.text(2, tr.sql);
        if (st.step() != SQLITE_DONE)
            throw Error(955, "name is already used by an existing object");
        return;
    }
    std::string sql = tr.sql;
    if (autonomous) {
        // The table (or an index of a companion table) lives in the companion file: insert
        // the schema before the name.
        for (const Token& t : tokenize(sql)) {
            if (t.kind == TokenKind::QuotedName ||
                (t.kind == TokenKind::Identifier && !t.isWord("CREATE") && !t.isWord("TABLE") &&
                 !t.isWord("UNIQUE") && !t.isWord("INDEX"))) {
                sql.insert(t.pos, "aux.");
                break;
            }
        }
    }
    if (indexesOnly) {
        bringIndexUpToDate(db, sql, unique);
        return;
    }
    char* err = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
        std::string msg = err ? err : "error";
        sqlite3_free(err);
        throw Error(ora::InvalidSql,
                    "DDL failed: " + msg + " in: " + std::string(oracle.substr(0, 200)));
    }
}

// Splits DDL text at top-level semicolons.
std::vector<std::string> splitStatements(const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0;
    int depth = 0;
    for (const Token& t : tokenize(text)) {
        if (t.isOp("(")) ++depth;
        if (t.isOp(")")) --depth;
        if ((t.isOp(";") && depth == 0) || t.kind == TokenKind::End) {
            std::string s = text.substr(start, t.pos - start);
            bool blank = true;
            for (const Token& u : tokenize(s))
                if (!u.isTrivia() && u.kind != TokenKind::End) blank = false;
            if (!blank) out.push_back(s);
            start = t.pos + t.text.size();
        }
    }
    return out;
}

// ---- SQLite functions bound to the session

Session* sessionOf(sqlite3_context* ctx) {
    return static_cast<Session*>(sqlite3_user_data(ctx));
}

void fnUser(sqlite3_context* ctx, int, sqlite3_value**) {
    const std::string& u = sessionOf(ctx)->user();
    sqlite3_result_text(ctx, u.data(), static_cast<int>(u.size()), SQLITE_TRANSIENT);
}

void fnUid(sqlite3_context* ctx, int, sqlite3_value**) {
    sqlite3_result_int64(ctx, sessionOf(ctx)->uid());
}

std::string textArg(sqlite3_value* v) {
    const unsigned char* p = sqlite3_value_text(v);
    return p ? std::string(reinterpret_cast<const char*>(p),
                           static_cast<size_t>(sqlite3_value_bytes(v)))
             : std::string();
}

void fnNextval(sqlite3_context* ctx, int, sqlite3_value** argv) {
    try {
        sqlite3_result_int64(ctx, sessionOf(ctx)->nextVal(textArg(argv[0])));
    } catch (const std::exception& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

void fnCurrval(sqlite3_context* ctx, int, sqlite3_value** argv) {
    try {
        sqlite3_result_int64(ctx, sessionOf(ctx)->currVal(textArg(argv[0])));
    } catch (const std::exception& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

void fnPkgvar(sqlite3_context* ctx, int, sqlite3_value** argv) {
    resultValue(ctx, sessionOf(ctx)->packageVariable(textArg(argv[0])));
}

void fnCall(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    Session* s = sessionOf(ctx);
    try {
        if (argc < 1) throw Error(ora::InvalidSql, "zempo_call without a routine name");
        // The routine of a call in a statement is looked up once per run of the statement:
        // SQLite keeps it with the call's constant name until the statement is reset.
        using Entry = RoutineRegistry::FunctionEntry;
        const auto* fn = static_cast<const Entry*>(sqlite3_get_auxdata(ctx, 0));
        if (!fn) {
            const std::string name = textArg(argv[0]);
            fn = s->routines().findFunction(name, argc - 1);
            if (!fn)
                throw Error(ora::InvalidIdentifier, "invalid identifier: " + toUpperAscii(name));
            sqlite3_set_auxdata(ctx, 0, const_cast<Entry*>(fn), nullptr);
        }
        std::vector<Value> args;
        args.reserve(static_cast<size_t>(argc - 1));
        for (int i = 1; i < argc; ++i) args.push_back(valueFromSqlite(argv[i]));
        resultValue(ctx, fn->fn(*s, args));
    } catch (const std::exception& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

double sysdateThunk(void* owner) {
    return static_cast<Session*>(owner)->sysdate();
}

}  // namespace

struct Session::FunctionEnvHolder {
    FunctionEnv env;
};

// ---------------------------------------------------------------- database files

namespace {

// Creates a new, empty file for owner only; false when it exists already.
bool createPrivateFile(const std::string& file) {
    const int err = createEmptyDatabaseFile(file, kPrivateMode);
    if (err == 0) return true;
    if (err == EEXIST) return false;
    throw Error(kCannotCreateFile,
                "error in creating database file " + file + " (" + std::strerror(err) + ")");
}

void removeWithJournals(const std::string& file) {
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) ::unlink((file + suffix).c_str());
}

}  // namespace

void Session::createDatabase(const std::string& file) {
    const std::string aux = companionFile(file);
    if (fileExists(file))
        throw Error(kCannotCreateFile,
                    "error in creating database file " + file + ": the file exists already");
    // What an earlier database of that name left behind would be taken up by the new one (its
    // write-ahead log replayed, its companion's tables in the way) or overwritten.
    for (const std::string& left : {file + "-wal", aux, aux + "-wal"}) {
        if (fileExists(left))
            throw Error(kCannotCreateFile,
                        "error in creating database file " + file + ": " + left +
                            " of an earlier database is still there; move it away first (it "
                            "holds that database's integration log and sequences)");
    }
    if (!createPrivateFile(file))
        throw Error(kCannotCreateFile,
                    "error in creating database file " + file + ": the file exists already");
    bool auxCreated = false;
    try {
        auxCreated = createPrivateFile(aux);
        if (!auxCreated)
            throw Error(kCannotCreateFile, "error in creating database file " + file + ": " + aux +
                                               " appeared while the database was being created");
        DbHandle db = openWithCompanion(file, true, 10000, nullptr);
        execRaw(db.get(), "BEGIN");
        createSystemTables(db.get());
        execRaw(db.get(), "COMMIT");
    } catch (...) {
        // Only the files made here go: they are new and hold nothing yet.
        removeWithJournals(file);
        if (auxCreated) removeWithJournals(aux);
        throw;
    }
}

void Session::runDdl(const std::string& file, const std::string& ddl,
                     const RoutineRegistry* routines, bool missingIndexesOnly) {
    DbHandle db = openWithCompanion(file, false, 10000, "sys.users");
    FunctionEnv env;
    static const NlsSettings kNls;
    env.nls = &kNls;
    env.sysdate = [](void*) { return localNowDays(); };
    registerOracleFunctions(db.get(), &env);
    registerDialectFunctions(db.get());
    const DialectContext ctx = registryContext(routines);
    // A failure leaves the transaction open: closing the connection rolls it back.
    execRaw(db.get(), "BEGIN");
    for (const std::string& stmt : splitStatements(ddl))
        runOneDdl(db.get(), stmt, ctx, missingIndexesOnly);
    execRaw(db.get(), "COMMIT");
}

void Session::createUser(const std::string& file, const std::string& user,
                         const std::string& password) {
    DbHandle db = openRaw(file, false, 10000, "sys.users");
    std::vector<unsigned char> salt(16);
    if (RAND_bytes(salt.data(), static_cast<int>(salt.size())) != 1)
        throw Error(600, "internal error: no random source for the password salt");
    RawStmt st(db.get(),
               "INSERT INTO \"sys.users\" (USERNAME, USER_ID, SALT, HASH, CREATED) VALUES "
               "(?1, (SELECT COALESCE(MAX(USER_ID), 99) + 1 FROM \"sys.users\"), ?2, ?3, ?4)");
    st.text(1, upperName(user));
    st.blob(2, salt);
    st.blob(3, hashPassword(password, salt));
    sqlite3_bind_double(st.s, 4, localNowDays());
    const int rc = st.step();
    if (rc == SQLITE_DONE) return;
    if ((rc & 0xff) == SQLITE_CONSTRAINT)
        throw Error(1920,
                    "user name '" + upperName(user) + "' conflicts with another user or role name");
    throwFileError(sqlite3_extended_errcode(db.get()), sqlite3_errmsg(db.get()),
                   describeFile(file, file));
}

// ---------------------------------------------------------------- connect

std::unique_ptr<Session> Session::connect(const ConnectOptions& options,
                                          const RoutineInstaller& installRoutines) {
    if (!fileExists(options.file))
        throw Error(12154, "TNS:could not resolve the connect identifier specified");
    std::unique_ptr<Session> s(new Session());
    s->m_file = options.file;
    s->m_cacheLimit = std::max<size_t>(1, options.statementCacheSize);
    s->m_db = openWithCompanion(options.file, false, options.busyTimeoutMs, "sys.users").release();
    noteDatabaseOpened(s->m_file);  // while m_db is open
    // From here on a write waits for another session's writer as long as the write-lock wait
    // says (reads do not wait for writers in WAL mode).
    s->setWriteLockTimeoutMs(options.writeLockTimeoutMs);
    sqlite3_busy_handler(s->m_db, &Session::waitForLock, s.get());
    s->loadUser(options);
    s->m_password = options.password;

    s->m_env = std::make_unique<FunctionEnvHolder>();
    s->m_env->env.nls = &s->m_nls;
    s->m_env->env.sysdate = &sysdateThunk;
    s->m_env->env.owner = s.get();
    // Every rollback of the connection, asked for or forced by a failure, counts for dataMark.
    sqlite3_rollback_hook(
        s->m_db, [](void* self) { ++static_cast<Session*>(self)->m_rollbacks; }, s.get());
    registerOracleFunctions(s->m_db, &s->m_env->env);
    registerDialectFunctions(s->m_db);
    const int flags = SQLITE_UTF8;
    sqlite3_create_function(s->m_db, "zempo_user", 0, flags, s.get(), fnUser, nullptr, nullptr);
    sqlite3_create_function(s->m_db, "zempo_uid", 0, flags, s.get(), fnUid, nullptr, nullptr);
    sqlite3_create_function(s->m_db, "zempo_nextval", 1, flags, s.get(), fnNextval, nullptr,
                            nullptr);
    sqlite3_create_function(s->m_db, "zempo_currval", 1, flags, s.get(), fnCurrval, nullptr,
                            nullptr);
    sqlite3_create_function(s->m_db, "zempo_pkgvar", 1, flags, s.get(), fnPkgvar, nullptr, nullptr);
    sqlite3_create_function(s->m_db, "zempo_call", -1, flags, s.get(), fnCall, nullptr, nullptr);

    s->m_seqDb = openRaw(companionFile(options.file), false, options.busyTimeoutMs, "sys.sequences",
                         options.file)
                     .release();
    s->createTempTables();
    if (installRoutines) installRoutines(s->m_routines);
    for (const auto& [name, value] : s->m_routines.packageVariableDefaults())
        s->m_packageVars[name] = value;

    // Writers of the database file take turns (platform/db/writeturn.h).
    s->m_turn = WriteTurn::open(options.file);
    s->m_lockWaitNotice = defaultLockWaitNotice();

    // Rights of the session user, when the rights table exists.
    {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(
                s->m_db,
                "SELECT NO_INSERT, NO_UPDATE, NO_DELETE FROM \"zempo.direito_usuario\" "
                "WHERE USUARIO = ?1",
                -1, &st, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(st, 1, s->m_user.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(st) == SQLITE_ROW) {
                s->m_noInsert = valueFromSqlite(sqlite3_column_value(st, 0));
                s->m_noUpdate = valueFromSqlite(sqlite3_column_value(st, 1));
                s->m_noDelete = valueFromSqlite(sqlite3_column_value(st, 2));
            }
        }
        sqlite3_finalize(st);
    }
    return s;
}

void Session::loadUser(const ConnectOptions& options) {
    const std::string name = upperName(options.user);
    bool ok = false;
    {
        RawStmt st(m_db, "SELECT USER_ID, SALT, HASH FROM \"sys.users\" WHERE USERNAME = ?1");
        st.text(1, name);
        const int rc = st.step();
        if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            throwFileError(sqlite3_extended_errcode(m_db), sqlite3_errmsg(m_db),
                           describeFile(options.file, options.file));
        if (rc == SQLITE_ROW) {
            const auto* sp = static_cast<const unsigned char*>(sqlite3_column_blob(st.s, 1));
            std::vector<unsigned char> salt(sp, sp + sqlite3_column_bytes(st.s, 1));
            const auto* hp = static_cast<const unsigned char*>(sqlite3_column_blob(st.s, 2));
            std::vector<unsigned char> stored(hp, hp + sqlite3_column_bytes(st.s, 2));
            std::vector<unsigned char> given = hashPassword(options.password, salt);
            ok = stored.size() == given.size() &&
                 CRYPTO_memcmp(stored.data(), given.data(), given.size()) == 0;
            m_uid = sqlite3_column_int64(st.s, 0);
        }
    }
    if (!ok || name.empty()) {
        sqlite3_close(m_db);
        m_db = nullptr;
        noteDatabaseClosed(m_file);
        throw Error(ora::LogonDenied, "invalid username/password; logon denied");
    }
    m_user = name;
}

void Session::createTempTables() {
    std::vector<std::string> ddls;
    {
        RawStmt st(m_db, "SELECT DDL FROM \"sys.temp_tables\" ORDER BY NAME");
        while (st.step() == SQLITE_ROW)
            ddls.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st.s, 0)));
    }
    for (const std::string& ddl : ddls) {
        // "CREATE TABLE x" -> "CREATE TEMP TABLE x": private to this connection.
        std::string sql = ddl;
        for (const Token& t : tokenize(sql)) {
            if (t.isWord("TABLE")) {
                sql.insert(t.pos, "TEMP ");
                break;
            }
        }
        execRaw(m_db, sql.c_str());
    }
    // Oracle's dictionary view of the columns: one row per column of every ERP table and view
    // ("schema.name", the session's private tables included, the stand-in's own "sys." tables
    // not), owner and names in upper case, COLUMN_ID from 1. A view of the connection, so that
    // every database file has it whenever it was made.
    execRaw(
        m_db,
        "CREATE TEMP VIEW all_tab_columns AS"
        " SELECT UPPER(SUBSTR(m.name, 1, INSTR(m.name, '.') - 1)) AS OWNER,"
        " UPPER(SUBSTR(m.name, INSTR(m.name, '.') + 1)) AS TABLE_NAME,"
        " UPPER(p.name) AS COLUMN_NAME, p.cid + 1 AS COLUMN_ID"
        " FROM (SELECT name FROM main.sqlite_master"
        " WHERE type IN ('table', 'view') AND INSTR(name, '.') > 1 AND SUBSTR(name, 1, 4) <> 'sys.'"
        " UNION SELECT name FROM temp.sqlite_master"
        " WHERE type IN ('table', 'view') AND INSTR(name, '.') > 1) m,"
        " pragma_table_info(m.name) p");
}

namespace {
std::atomic<Session::TeardownHook> g_teardownHook{nullptr};
}

void Session::setTeardownHook(TeardownHook hook) {
    g_teardownHook.store(hook);
}

Session::~Session() {
    if (TeardownHook hook = g_teardownHook.load()) {
        try {
            hook(*this);
        } catch (...) {
        }
    }
    while (!m_cacheOrder.empty()) evictCompiled(std::prev(m_cacheOrder.end()));
    if (m_db) {
        sqlite3_close_v2(m_db);
        noteDatabaseClosed(m_file);
    }
    if (m_seqDb) sqlite3_close_v2(m_seqDb);
}

// ---------------------------------------------------------------- statements

std::shared_ptr<const CompiledSql> Session::compile(std::string_view oracleText) {
    refuseDuringWait();
    auto it = m_compiled.find(oracleText);
    if (it != m_compiled.end()) {
        m_cacheOrder.splice(m_cacheOrder.begin(), m_cacheOrder, it->second);
        return it->second->second;
    }
    std::string key(oracleText);
    ParsedSql parsed = parseParameters(oracleText);
    auto c = compileParsed(parsed.text, parsed.names, key);
    while (m_compiled.size() >= m_cacheLimit) evictCompiled(std::prev(m_cacheOrder.end()));
    m_cacheOrder.emplace_front(std::move(key), c);
    m_compiled.emplace(m_cacheOrder.front().first, m_cacheOrder.begin());
    return c;
}

// Drops a text from the cache: its idle prepared statements go now, those still running when
// their statement finishes (see releaseStatement).
void Session::evictCompiled(CacheList::iterator it) {
    const CompiledSql& c = *it->second;
    for (sqlite3_stmt* st : c.pool) sqlite3_finalize(st);
    c.pool.clear();
    c.evicted = true;
    m_compiled.erase(std::string_view(it->first));
    m_cacheOrder.erase(it);
}

std::shared_ptr<const CompiledSql> Session::compileParsed(const std::string& parsedText,
                                                          const std::vector<std::string>& names,
                                                          const std::string& oracleText) {
    auto c = std::make_shared<CompiledSql>();
    c->oracleText = oracleText;
    c->paramNames = names;
    c->kind = classify(parsedText);
    switch (c->kind) {
        case StatementKind::Block:
            c->block = parseBlock(parsedText);
            break;
        case StatementKind::SetRole:
            break;
        case StatementKind::Control: {
            DialectContext ctx = registryContext(&m_routines);
            c->sqliteText = translate(parsedText, ctx).sql;
            break;
        }
        default: {
            auto words = leadingWords(parsedText, 3);
            if (words.size() >= 2 && words[0] == "CREATE" &&
                (words[1] == "SEQUENCE" || words[1] == "GLOBAL")) {
                c->sessionDdl = true;
                c->sqliteText = parsedText;
                break;
            }
            DialectContext ctx;
            ctx.isFunction = [this](const std::string& n) { return m_routines.hasFunction(n); };
            ctx.isPackageVariable = [this](const std::string& n) {
                return m_routines.hasPackageVariable(n) || m_packageVars.count(n) > 0;
            };
            ctx.columnDeclType = [this](const std::string& t, const std::string& col) {
                return columnDeclType(t, col);
            };
            ctx.columnNames = [this](const std::string& t) { return tableColumns(m_db, t); };
            Translation tr = translate(parsedText, ctx);
            c->kind = tr.kind;
            c->sqliteText = std::move(tr.sql);
            c->paramHints = std::move(tr.paramHints);
            c->columnHints = std::move(tr.columnHints);
            c->rownumColumn = tr.rownumColumn;
            if (c->kind == StatementKind::Other) m_declTypes.clear();
        }
    }
    return c;
}

std::unique_ptr<Statement> Session::prepare(std::string_view oracleText) {
    auto c = compile(oracleText);
    if (c->sessionDdl) {
        // CREATE SEQUENCE / GLOBAL TEMPORARY TABLE through a session: run now, as a no-row
        // statement; they are rare and never cached as prepared statements.
        auto words = leadingWords(c->sqliteText, 2);
        if (words[1] == "SEQUENCE") {
            SequenceDdl d = parseSequenceDdl(c->sqliteText);
            RawStmt st(m_db,
                       "INSERT INTO aux.\"sys.sequences\" (NAME, NEXT_VALUE, INCREMENT) VALUES "
                       "(?1, ?2, ?3)");
            st.text(1, d.name);
            st.integer(2, d.start);
            st.integer(3, d.increment);
            if (st.step() != SQLITE_DONE)
                throw Error(955, "name is already used by an existing object");
        } else {
            DialectContext ctx = registryContext(&m_routines);
            Translation tr = translate(c->sqliteText, ctx);
            std::string sql = insertAfterTableKeyword(tr.sql, "");
            for (const Token& t : tokenize(sql)) {
                if (t.isWord("TABLE")) {
                    sql.insert(t.pos, "TEMP ");
                    break;
                }
            }
            execOwn(sql.c_str());
        }
        if (auto it = m_compiled.find(oracleText); it != m_compiled.end())
            evictCompiled(it->second);
        m_declTypes.clear();
        auto noop = std::make_shared<CompiledSql>();
        noop->kind = StatementKind::SetRole;  // runs as nothing
        noop->oracleText = std::string(oracleText);
        return std::make_unique<Statement>(*this, noop);
    }
    return std::make_unique<Statement>(*this, std::move(c));
}

int64_t Session::execute(std::string_view oracleText, const Binds& binds) {
    auto st = prepare(oracleText);
    for (const auto& [name, value] : binds) st->bind(name, value);
    return st->execute();
}

Value Session::selectValue(std::string_view oracleText, const Binds& binds) {
    auto st = prepare(oracleText);
    for (const auto& [name, value] : binds) st->bind(name, value);
    st->execute();
    Value v = st->hasRow() ? st->value(0) : Value();
    st->reset();
    return v;
}

sqlite3_stmt* Session::acquireStatement(const CompiledSql& c) {
    refuseDuringWait();
    if (!c.pool.empty()) {
        sqlite3_stmt* st = c.pool.back();
        c.pool.pop_back();
        return st;
    }
    sqlite3_stmt* st = nullptr;
    const int rc =
        sqlite3_prepare_v3(m_db, c.sqliteText.c_str(), static_cast<int>(c.sqliteText.size()),
                           SQLITE_PREPARE_PERSISTENT, &st, nullptr);
    endWait();
    if (rc != SQLITE_OK) {
        sqlite3_finalize(st);
        throwSqliteError(rc, "prepare");
    }
    if (!c.columnsKnown) {
        const int n = sqlite3_column_count(st);
        c.columns.clear();
        c.columns.reserve(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            ColumnInfo info;
            const char* name = sqlite3_column_name(st, i);
            info.name = name ? name : "";
            const char* decl = sqlite3_column_decltype(st, i);
            if (decl) applyDeclType(info, decl);
            if (info.type == DataType::Unknown && static_cast<size_t>(i) < c.columnHints.size()) {
                info.type = c.columnHints[static_cast<size_t>(i)].type;
                info.size = c.columnHints[static_cast<size_t>(i)].size;
            }
            c.columns.push_back(std::move(info));
        }
        c.columnsKnown = true;
    }
    return st;
}

void Session::releaseStatement(const CompiledSql& c, sqlite3_stmt* st) {
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    if (!c.evicted && static_cast<int>(c.pool.size()) < kPoolLimit)
        c.pool.push_back(st);
    else
        sqlite3_finalize(st);
}

namespace {
uint64_t newStepId() {
    static std::atomic<uint64_t> last{0};
    return ++last;
}
}  // namespace

Session::StepScope::StepScope(Session& s, bool reads)
    : m_session(s), m_outer(s.m_stepId), m_reads(reads) {
    if (m_session.m_stepDepth++ == 0)
        m_session.m_stepId = reads ? newStepId() : 0;
    else if (!reads)
        m_session.m_stepId = 0;
}

Session::StepScope::~StepScope() {
    if (--m_session.m_stepDepth == 0)
        m_session.m_stepId = 0;
    else if (!m_reads && m_outer != 0)
        m_session.m_stepId = newStepId();
}

void Session::dataChangedInStep() {
    // Only the outermost step may have kept reads: a write nested in a write keeps 0.
    if (m_stepDepth > 0 && m_stepId != 0) m_stepId = newStepId();
}

void Session::logStatement(const std::string& text) const {
    if (m_log) m_log(text);
}

std::optional<std::string> Session::columnDeclType(const std::string& table,
                                                   const std::string& column) {
    const std::string key = table + '\x1f' + toUpperAscii(column);
    auto it = m_declTypes.find(key);
    if (it != m_declTypes.end()) return it->second;
    std::optional<std::string> result;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(m_db, "SELECT type FROM pragma_table_info(?1) WHERE upper(name) = ?2",
                           -1, &st, nullptr) == SQLITE_OK) {
        sqlite3_bind_text(st, 1, table.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, toUpperAscii(column).c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(st) == SQLITE_ROW)
            result = std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    }
    sqlite3_finalize(st);
    m_declTypes.emplace(key, result);
    return result;
}

void Session::throwSqliteError(int rc, const std::string& context) const {
    std::string msg = sqlite3_errmsg(m_db);
    const int ext = sqlite3_extended_errcode(m_db);
    if (isDiskFull(m_db, rc)) throwDiskFull();
    // Errors raised by our functions and routines carry their Oracle code already.
    if (msg.rfind("ORA-", 0) == 0 && msg.size() > 10 && msg[9] == ':') {
        const int code = std::atoi(msg.substr(4, 5).c_str());
        throw Error(code, msg.substr(11));
    }
    switch (ext) {
        case SQLITE_CONSTRAINT_UNIQUE:
        case SQLITE_CONSTRAINT_PRIMARYKEY:
            throw Error(ora::UniqueConstraint, "unique constraint violated (" + msg + ")");
        case SQLITE_CONSTRAINT_NOTNULL:
            throw Error(ora::CannotInsertNull, "cannot insert NULL (" + msg + ")");
        case SQLITE_CONSTRAINT_FOREIGNKEY:
            throw Error(ora::IntegrityParent, "integrity constraint violated (" + msg + ")");
        case SQLITE_CONSTRAINT_CHECK: {
            const size_t at = msg.find(kPrecisionCheckPrefix);
            if (at != std::string::npos)
                throw Error(ora::ValueTooLarge,
                            "value larger than specified precision allowed for this column (" +
                                msg.substr(at + kPrecisionCheckPrefix.size()) + ")");
            throw Error(2290, "check constraint violated (" + msg + ")");
        }
        case SQLITE_CONSTRAINT_TRIGGER: {
            // A trigger's refusal is the ERP's own: an application error with its reason, as
            // RAISE_APPLICATION_ERROR in an Oracle trigger shows it.
            Error e(ora::ApplicationError, msg);
            // RAISE(ROLLBACK) ended the caller's transaction.
            if (sqlite3_get_autocommit(m_db)) markTransactionLost(e);
            throw e;
        }
        default:
            if ((ext & 0xff) == SQLITE_CONSTRAINT)
                throw Error(2290, "check constraint violated (" + msg + ")");
            break;
    }
    if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED)
        throw Error(54, "resource busy and acquire with NOWAIT specified or timeout expired");
    if (msg.rfind("no such table", 0) == 0)
        throw Error(ora::TableNotFound, "table or view does not exist (" + msg + ")");
    if (msg.rfind("no such column", 0) == 0)
        throw Error(ora::InvalidIdentifier, "invalid identifier (" + msg + ")");
    if (msg.rfind("no such function", 0) == 0)
        throw Error(ora::InvalidIdentifier, "invalid identifier (" + msg + ")");
    if (msg.find("syntax error") != std::string::npos ||
        msg.find("incomplete input") != std::string::npos)
        throw Error(ora::InvalidSql, "invalid SQL statement (" + msg + ")");
    if (limits::isSqliteLimit(rc, msg)) limits::throwSqliteLimit(msg);
    throw Error(600, "internal error in " + context + ": " + msg);
}

void Session::markTransactionLost(const Error& e) const {
    // The units' savepoints went with the transaction.
    m_units.clear();
    if (!m_inTransaction) return;
    // The caller still holds its transaction and will roll it back (or try to commit it):
    // keep one open, and refuse to commit what would be only its later part.
    sqlite3_exec(m_db, "BEGIN", nullptr, nullptr, nullptr);
    m_lostTransaction = LostTransaction{e.code(), e.message()};
}

void Session::throwDiskFull() const {
    Error e = diskFullError(m_file);
    rollbackAfterDiskFull(m_db);
    markTransactionLost(e);
    throw e;
}

void Session::execOwn(const char* sql) {
    refuseDuringWait();
    dataChangedInStep();
    const int rc = sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr);
    // A begin's wait goes on until it holds the write lock.
    if (!m_waitInBegin) endWait();
    if (rc == SQLITE_OK) return;
    if (isDiskFull(m_db, rc)) throwDiskFull();
    throw Error(600, std::string("internal error: ") + sqlite3_errmsg(m_db));
}

// ---------------------------------------------------------------- transactions

void Session::setWriteLockTimeoutMs(int ms) {
    m_writeLockTimeoutMs = std::max(0, ms);
}

namespace {

std::atomic<LockWaitNotice*> g_defaultLockWaitNotice{nullptr};

// The pause after the attempt-th look at the lock or the turn: short ones first (another
// writer's commit is usually a matter of milliseconds), then a tenth of a second at a time, so
// that the notice hears of the wait at least that often; never past the wait's end.
int pauseMs(int attempt, long long remainingMs) {
    static constexpr int kPauses[] = {1, 2, 5, 10, 15, 20, 25, 25, 25, 50, 50, 100};
    constexpr int kPauseCount = static_cast<int>(std::size(kPauses));
    const int pause = attempt < kPauseCount ? kPauses[attempt] : 100;
    return static_cast<int>(std::max<long long>(0, std::min<long long>(pause, remainingMs)));
}

constexpr const char* kTimeoutText =
    "resource busy and acquire with NOWAIT specified or timeout expired";

}  // namespace

void Session::setDefaultLockWaitNotice(LockWaitNotice* notice) {
    g_defaultLockWaitNotice.store(notice);
}

LockWaitNotice* Session::defaultLockWaitNotice() {
    return g_defaultLockWaitNotice.load();
}

long long Session::waitedMs() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 m_waitStarted)
        .count();
}

void Session::refuseDuringWait() const {
    if (m_inWaitCall > 0)
        throw Error(kResourceBusy,
                    "resource busy: the session is waiting for another session's write and runs "
                    "no statement meanwhile");
}

void Session::startWait() {
    m_waiting = true;
    m_waitStarted = std::chrono::steady_clock::now();
    m_waitNotice = m_lockWaitNotice;
    // Nothing may escape into SQLite's busy handler: a failure of the user interface's notice
    // leaves the wait as it is.
    ++m_inWaitCall;
    try {
        if (m_lockWaitObserver) m_lockWaitObserver();
        if (m_waitNotice) m_waitNotice->waitStarted(*this);
    } catch (...) {
    }
    --m_inWaitCall;
}

void Session::tellStillWaiting() {
    if (!m_waiting || !m_waitNotice) return;
    ++m_inWaitCall;
    try {
        m_waitNotice->stillWaiting(*this, std::chrono::milliseconds(waitedMs()));
    } catch (...) {
    }
    --m_inWaitCall;
}

void Session::endWait() {
    if (!m_waiting) return;
    m_waiting = false;
    LockWaitNotice* notice = std::exchange(m_waitNotice, nullptr);
    if (!notice) return;
    ++m_inWaitCall;
    try {
        notice->waitEnded(*this);
    } catch (...) {
    }
    --m_inWaitCall;
}

int Session::waitForLock(void* session, int attempt) {
    auto* s = static_cast<Session*>(session);
    // A new wait, unless it goes on with the wait of the same begin for its turn.
    if (attempt == 0 && !(s->m_waitInBegin && s->m_waiting)) {
        s->endWait();
        s->startWait();
    }
    const long long waited = s->waitedMs();
    if (waited >= s->m_writeLockTimeoutMs) return 0;
    sqlite3_sleep(pauseMs(attempt, s->m_writeLockTimeoutMs - waited));
    s->tellStillWaiting();
    return 1;
}

void Session::waitForTurn() {
    startWait();
    for (int attempt = 0;; ++attempt) {
        const long long waited = waitedMs();
        if (waited >= m_writeLockTimeoutMs) throw Error(kResourceBusy, kTimeoutText);
        sqlite3_sleep(pauseMs(attempt, m_writeLockTimeoutMs - waited));
        if (m_turn->myTurn()) return;
        tellStillWaiting();
    }
}

void Session::beginLocked(WriteLock lock) {
    refuseDuringWait();
    // The wait begun here, for the turn and then for SQLite's lock, ends here, and the writer
    // leaves the queue once it holds the lock or gives up.
    struct Begin {
        Session& s;
        ~Begin() {
            s.m_waitInBegin = false;
            if (s.m_turn) s.m_turn->leave();
            s.endWait();
        }
    } begin{*this};
    m_waitInBegin = true;
    // Only the database file's writers queue: the companion file's are the integration log's
    // connection, which writes while its caller's approval holds the database file.
    if (lock == WriteLock::DatabaseFile && m_turn && !m_turn->join()) waitForTurn();
    execOwn("BEGIN");
    if (lock == WriteLock::None) return;
    // A write to no row takes the file's write lock, as the transaction's first statement: SQLite
    // waits for another writer only while the transaction has read nothing yet (a transaction
    // that read first and then asks to write is refused at once). BEGIN IMMEDIATE would lock
    // the companion file too, where the sequences and the autonomous tables are written by
    // other connections while this one holds its transaction.
    const char* take = lock == WriteLock::DatabaseFile
                           ? "UPDATE main.dual SET DUMMY = DUMMY WHERE 0"
                           : "UPDATE aux.\"sys.sequences\" SET NAME = NAME WHERE 0";
    const int rc = sqlite3_exec(m_db, take, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) return;
    const std::string message = sqlite3_errmsg(m_db);
    sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED)
        throw Error(kResourceBusy, kTimeoutText);
    throw Error(600, "internal error: " + message);
}

void Session::startTransaction(WriteLock lock) {
    if (m_inTransaction) throw Error(600, "a transaction is already active");
    beginLocked(lock);
    m_inTransaction = true;
    m_writeLock = lock;
    m_units.clear();
    m_lostTransaction.reset();
}

void Session::refuseLostTransaction() {
    if (!m_lostTransaction) return;
    const LostTransaction lost = *m_lostTransaction;
    rollback();
    throw Error(lost.code, lost.message);
}

void Session::commit() {
    refuseDuringWait();
    if (!m_inTransaction) return;
    refuseLostTransaction();
    if (!sqlite3_get_autocommit(m_db)) {
        if (sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
            throwSqliteError(sqlite3_errcode(m_db), "commit");
    }
    m_inTransaction = false;
    m_units.clear();
}

void Session::rollback() {
    refuseDuringWait();
    m_lostTransaction.reset();
    m_units.clear();
    if (!m_inTransaction) return;
    if (!sqlite3_get_autocommit(m_db)) execOwn("ROLLBACK");
    m_inTransaction = false;
}

void Session::blockCommit() {
    refuseDuringWait();
    if (m_inTransaction) refuseLostTransaction();
    if (!sqlite3_get_autocommit(m_db)) {
        if (sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
            throwSqliteError(sqlite3_errcode(m_db), "commit");
    }
    reopenAfterBlockEnd();
}

void Session::blockRollback() {
    refuseDuringWait();
    m_lostTransaction.reset();
    if (!sqlite3_get_autocommit(m_db)) execOwn("ROLLBACK");
    reopenAfterBlockEnd();
}

void Session::reopenAfterBlockEnd() {
    // The caller still believes in its transaction: the next work is transactional again, and
    // each running unit undoes exactly the work done after this point.
    if (!m_inTransaction) {
        m_units.clear();
        return;
    }
    try {
        beginLocked(m_writeLock);
        for (const std::string& name : m_units) execOwn(("SAVEPOINT " + name).c_str());
    } catch (...) {
        // No transaction could be opened again: the caller's commit has nothing to commit.
        m_units.clear();
        if (!sqlite3_get_autocommit(m_db))
            sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        m_inTransaction = false;
        throw;
    }
}

bool Session::sqliteTransactionOpen() const {
    return !sqlite3_get_autocommit(m_db);
}

std::string Session::beginUnit() {
    std::string name = "zempo_unit_" + std::to_string(++m_unitSerial);
    execOwn(("SAVEPOINT " + name).c_str());
    m_units.push_back(name);
    return name;
}

void Session::endUnit(const std::string& name, bool keep) {
    const auto it = std::find(m_units.begin(), m_units.end(), name);
    if (it == m_units.end()) return;
    // Units inside this one that did not end themselves end with it.
    m_units.erase(it, m_units.end());
    if (!keep) {
        // Undone to its savepoint: what a reader kept under an earlier mark no longer stands.
        ++m_rollbacks;
        execOwn(("ROLLBACK TO SAVEPOINT " + name).c_str());
    }
    execOwn(("RELEASE SAVEPOINT " + name).c_str());
}

void Session::undoUnit(const std::string& name) {
    const auto it = std::find(m_units.begin(), m_units.end(), name);
    if (it == m_units.end())
        throw Error(600, "internal error: the unit's savepoint went with its transaction");
    m_units.erase(std::next(it), m_units.end());
    ++m_rollbacks;
    execOwn(("ROLLBACK TO SAVEPOINT " + name).c_str());
}

void Session::adoptOpenTransaction() {
    if (m_inTransaction || !sqliteTransactionOpen()) return;
    m_inTransaction = true;
    m_writeLock = WriteLock::None;
    m_units.clear();
    m_lostTransaction.reset();
}

void Session::savepoint(const std::string& name) {
    // As in Oracle, a savepoint belongs to a transaction: outside one it begins it, and the
    // session's COMMIT or ROLLBACK ends it (SQLite would otherwise hold a transaction that
    // only a RELEASE of SQL text, which Oracle has not, could end).
    execOwn(("SAVEPOINT " + name).c_str());
    adoptOpenTransaction();
}
void Session::releaseSavepoint(const std::string& name) {
    execOwn(("RELEASE SAVEPOINT " + name).c_str());
}
void Session::rollbackToSavepoint(const std::string& name) {
    // Undoes this session's rows without ending its transaction: no rollback hook is told.
    ++m_rollbacks;
    execOwn(("ROLLBACK TO SAVEPOINT " + name).c_str());
}

Session::DataMark Session::dataMark() const {
    refuseDuringWait();
    DataMark m;
    m.ownWrites = sqlite3_total_changes64(m_db);
    m.rollbacks = m_rollbacks;
    // The pragma reads the file's state afresh, so a commit of another connection since the
    // last statement counts too.
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(m_db, "PRAGMA main.data_version", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
        m.fileVersion = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    return m;
}

// ---------------------------------------------------------------- sequences

int64_t Session::nextVal(std::string_view sequence) {
    const std::string name = RoutineRegistry::key(sequence);
    SeqCache& c = m_sequences[name];
    if (c.last < 0 || c.next > c.last) {
        // Reserve a block of values on the sequence connection, committed at once: values
        // drawn are never handed out again, whatever this session rolls back.
        int64_t start = 0, inc = 1;
        execRaw(m_seqDb, "BEGIN IMMEDIATE");
        try {
            RawStmt sel(m_seqDb,
                        "SELECT NEXT_VALUE, INCREMENT FROM \"sys.sequences\" WHERE NAME = ?1");
            sel.text(1, name);
            if (sel.step() != SQLITE_ROW) {
                m_sequences.erase(name);
                throw Error(ora::SequenceNotFound, "sequence does not exist");
            }
            start = sqlite3_column_int64(sel.s, 0);
            inc = sqlite3_column_int64(sel.s, 1);
            RawStmt upd(m_seqDb, "UPDATE \"sys.sequences\" SET NEXT_VALUE = ?2 WHERE NAME = ?1");
            upd.text(1, name);
            upd.integer(2, start + inc * kSequenceCache);
            if (upd.step() != SQLITE_DONE)
                throw Error(600, "internal error: sequence update failed");
            execRaw(m_seqDb, "COMMIT");
        } catch (...) {
            sqlite3_exec(m_seqDb, "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
        SeqCache& cc = m_sequences[name];
        cc.next = start;
        cc.last = start + inc * (kSequenceCache - 1);
        cc.increment = inc;
        return nextVal(sequence);
    }
    const int64_t v = c.next;
    c.next += c.increment;
    c.current = v;
    c.hasCurrent = true;
    return v;
}

int64_t Session::currVal(std::string_view sequence) const {
    auto it = m_sequences.find(RoutineRegistry::key(sequence));
    if (it == m_sequences.end() || !it->second.hasCurrent)
        throw Error(8002, "sequence CURRVAL is not yet defined in this session");
    return it->second.current;
}

// ---------------------------------------------------------------- session state

void Session::setRights(Value noInsert, Value noUpdate, Value noDelete) {
    m_noInsert = std::move(noInsert);
    m_noUpdate = std::move(noUpdate);
    m_noDelete = std::move(noDelete);
}

Value Session::packageVariable(std::string_view name) const {
    auto it = m_packageVars.find(RoutineRegistry::key(name));
    return it == m_packageVars.end() ? Value() : it->second;
}

void Session::setPackageVariable(std::string_view name, Value v) {
    m_packageVars[RoutineRegistry::key(name)] = std::move(v);
}

bool Session::hasPackageVariable(std::string_view name) const {
    const std::string k = RoutineRegistry::key(name);
    return m_packageVars.count(k) > 0 || m_routines.hasPackageVariable(k);
}

double Session::sysdate() const {
    return localNowDays() + m_clockOffsetSeconds / 86400.0;
}

}  // namespace zempo::db
