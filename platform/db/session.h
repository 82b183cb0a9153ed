#pragma once
// A database session of the stand-in ERP: one SQLite connection on one database file (all ERP
// schemas as tables named "schema.table"), with the companion file of autonomous writes and
// sequences attached, session-private TEMP tables, the session user, company, rights, package
// variables, NLS settings and a clock that tests can shift.
#include <chrono>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/db/nls.h"
#include "platform/db/routines.h"
#include "platform/db/statement.h"
#include "platform/db/value.h"

struct sqlite3;
struct sqlite3_stmt;

namespace zempo::db {

class Error;
class Session;
class Transaction;
class WriteTurn;

// Hears of a write of a session that waits for another session's writer (the user interface
// shows that the save waits). The calls come on the waiting thread, between the pauses of the
// wait; none of them may use the waiting session: a statement of it meanwhile is refused with
// ORA-00054.
class LockWaitNotice {
public:
    // The write has to wait (for its turn or for the write lock); the time waited counts from
    // here.
    virtual void waitStarted(Session& session) = 0;
    // After each pause of the wait, a tenth of a second at most apart, with the time waited.
    virtual void stillWaiting(Session& session, std::chrono::milliseconds waited) = 0;
    // The wait is over: the write took the lock, or it was refused.
    virtual void waitEnded(Session& session) = 0;

protected:
    ~LockWaitNotice() = default;
};

// How long a write on the database file waits for another session's writer by default: longer
// than the longest outside call made inside a write transaction with the default limits (an
// HTTP call's 60 s deadline) and the unit's own work around it (docs/database.md).
inline constexpr int kDefaultWriteLockTimeoutMs = 90000;

struct ConnectOptions {
    std::string file;      // the ERP database file; its companion is file + "-aux"
    std::string user;      // database user (any case; the session user is upper case)
    std::string password;  // checked against the stored salted hash
    // The wait for a file another connection locks while the session opens, and the sequences'
    // wait for the companion file's writer.
    int busyTimeoutMs = 10000;
    // The wait of a write on the database file (a unit of work taking the write lock, a single
    // statement) for another session's writer; past it the write is refused with ORA-00054.
    int writeLockTimeoutMs = kDefaultWriteLockTimeoutMs;
    // Translated statements (with their prepared SQLite statements) kept for reuse; the least
    // recently used one goes when a new text would exceed this many.
    size_t statementCacheSize = 256;
};

// Named binds for the convenience calls.
using Binds = std::vector<std::pair<std::string, Value>>;

// A hook that fills a new session's routine registry (the ERP's packages).
using RoutineInstaller = std::function<void(RoutineRegistry&)>;

struct CompiledSql;

class Session {
public:
    // Opens a session; a wrong user or password throws Error(ora::LogonDenied,
    // "invalid username/password; logon denied").
    static std::unique_ptr<Session> connect(const ConnectOptions& options,
                                            const RoutineInstaller& installRoutines = {});
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // ---- database files (no session needed)
    // Creates an empty database and companion file with the stand-in's system tables (users,
    // sequences, DUAL), readable and writable by their owner only. Fails when the file exists,
    // and when a companion file (or a write-ahead log) of an earlier database is still there:
    // it keeps that database's integration log, so it is never overwritten.
    static void createDatabase(const std::string& file);
    // Runs DDL written in Oracle types (CREATE TABLE / INDEX / SEQUENCE / VIEW, ';'-separated)
    // on a database file, outside any session.
    // A comment "/* AUTONOMOUS */" before CREATE TABLE puts the table in the companion file
    // (rows a second session writes while the first holds a transaction); CREATE GLOBAL
    // TEMPORARY TABLE makes a session-private table that every session creates for itself.
    // routines lets views call registered functions. missingIndexesOnly runs only the index
    // creations, bringing a file an earlier build made to today's indexes: a look-up index the
    // file lacks is created, an index on other columns than today's is made again (a UNIQUE one
    // only where the stored rows allow it; a missing UNIQUE one is not added), and an index as
    // today's costs no write lock.
    static void runDdl(const std::string& file, const std::string& ddl,
                       const RoutineRegistry* routines = nullptr, bool missingIndexesOnly = false);
    // Users: name any case (stored upper case), password salted and hashed.
    static void createUser(const std::string& file, const std::string& user,
                           const std::string& password);

    // ---- statements
    std::unique_ptr<Statement> prepare(std::string_view oracleText);
    int64_t execute(std::string_view oracleText, const Binds& binds = {});
    // First column of the first row, or NULL when there is no row.
    Value selectValue(std::string_view oracleText, const Binds& binds = {});
    // Used by the block interpreter: text already parameter-parsed, with its own names.
    std::shared_ptr<const CompiledSql> compileParsed(const std::string& parsedText,
                                                     const std::vector<std::string>& names,
                                                     const std::string& oracleText);

    // ---- transactions. Outside a transaction every statement commits at once. A unit of work
    // runs in a db::Transaction (platform/db/transaction.h).
    // The file whose write lock a transaction takes at its start: the database file, the
    // companion file (a unit that writes only the autonomous tables, such as the integration
    // log while another session of the process holds the database file), or none (a unit that
    // only reads).
    enum class WriteLock { DatabaseFile, CompanionFile, None };
    // Begins a transaction holding the write lock at once, waiting up to writeLockTimeoutMs for
    // another session's writer; past that ORA-00054 and no transaction.
    void startTransaction(WriteLock lock = WriteLock::DatabaseFile);
    void commit();
    void rollback();
    bool inTransaction() const { return m_inTransaction; }
    // A block's COMMIT / ROLLBACK: ends the open transaction and, when the session's caller
    // believes one is open, starts the next one at once (as Oracle's next DML would) with the
    // same write lock, and opens the savepoints of the units still running again.
    void blockCommit();
    void blockRollback();
    // Savepoints of SQL text (SAVEPOINT x, ROLLBACK TO x).
    void savepoint(const std::string& name);
    void releaseSavepoint(const std::string& name);
    void rollbackToSavepoint(const std::string& name);

    // The wait of a write for another session's writer (ConnectOptions::writeLockTimeoutMs).
    int writeLockTimeoutMs() const { return m_writeLockTimeoutMs; }
    void setWriteLockTimeoutMs(int ms);
    // Called whenever a write begins to wait for another connection's lock or for its turn,
    // before it waits (tests synchronise on it); nothing by default. It must not use the
    // session.
    void setLockWaitObserver(std::function<void()> observer) {
        m_lockWaitObserver = std::move(observer);
    }
    // The notice told of the session's waits (not owned: it outlives the session, or is set
    // to nullptr first); none by default.
    void setLockWaitNotice(LockWaitNotice* notice) { m_lockWaitNotice = notice; }
    LockWaitNotice* lockWaitNotice() const { return m_lockWaitNotice; }
    // The notice that sessions connected from now on start with (nullptr: none).
    static void setDefaultLockWaitNotice(LockWaitNotice* notice);
    static LockWaitNotice* defaultLockWaitNotice();
    // Whether a write of the session is waiting (between waitStarted and waitEnded).
    bool waitingForLock() const { return m_waiting; }

    // ---- sequences (non-transactional: a value drawn is never handed out again)
    int64_t nextVal(std::string_view sequence);  // "schema.name", any case
    int64_t currVal(std::string_view sequence) const;

    // ---- session state
    const std::string& user() const { return m_user; }  // upper case
    int64_t uid() const { return m_uid; }
    const std::string& file() const { return m_file; }
    const std::string& password() const { return m_password; }  // for a second connection
    int64_t company() const { return m_company; }
    void setCompany(int64_t c) { m_company = c; }
    // Rights flags (1 = denied; NULL allowed), read from the rights table at connect.
    Value noInsert() const { return m_noInsert; }
    Value noUpdate() const { return m_noUpdate; }
    Value noDelete() const { return m_noDelete; }
    void setRights(Value noInsert, Value noUpdate, Value noDelete);

    Value packageVariable(std::string_view name) const;
    void setPackageVariable(std::string_view name, Value v);
    bool hasPackageVariable(std::string_view name) const;

    NlsSettings& nls() { return m_nls; }
    const NlsSettings& nls() const { return m_nls; }

    // SYSDATE: local time plus an offset that tests shift.
    double sysdate() const;
    void setClockOffsetSeconds(double seconds) { m_clockOffsetSeconds = seconds; }
    double clockOffsetSeconds() const { return m_clockOffsetSeconds; }

    RoutineRegistry& routines() { return m_routines; }
    const RoutineRegistry& routines() const { return m_routines; }

    // The number of the outermost query step running on the session, 0 when none runs or the
    // outermost statement writes: a routine called from SQL runs inside one. Numbers are never
    // used twice in the process. During a query's step the data stays as it is, so a routine
    // may keep what it read for the rest of the step: the calls a statement repeats for one row
    // then read the tables once. Should a routine write all the same (a function called from
    // SQL only reads in Oracle; here nothing stops it), the number is 0 while its statement
    // runs and a new one after it, as after a rollback to a savepoint inside the step: nothing
    // read before the change is taken for the data after it.
    uint64_t stepId() const { return m_stepId; }
    // Internal: marks a statement's step (`reads`: the statement only reads); a nested one
    // that reads keeps the outermost's number.
    class StepScope {
    public:
        StepScope(Session& s, bool reads);
        ~StepScope();
        StepScope(const StepScope&) = delete;
        StepScope& operator=(const StepScope&) = delete;

    private:
        Session& m_session;
        uint64_t m_outer;  // the number before a nested write, for a new one after it
        bool m_reads;
    };

    // Declared Oracle type of a column ("VARCHAR2(40)") from the DDL, or nullopt.
    std::optional<std::string> columnDeclType(const std::string& table, const std::string& column);

    // A mark of the rows of the ERP file as this session sees them. Two marks are equal only
    // while nothing changed in between: no row written by this session, no rollback of its
    // work (whole or to a savepoint) and no commit of another connection. A reader may keep
    // what it read under a mark while the mark stays; taking one costs the same whatever the
    // tables hold.
    struct DataMark {
        int64_t ownWrites = 0;
        int64_t rollbacks = 0;
        int64_t fileVersion = 0;
        bool operator==(const DataMark&) const = default;
    };
    DataMark dataMark() const;

    // Statement log (translated texts, no secrets): tests read it; empty by default.
    void setStatementLog(std::function<void(const std::string&)> log) { m_log = std::move(log); }
    void logStatement(const std::string& text) const;

    sqlite3* handle() const { return m_db; }

    // Called with every session about to close, before its connection goes: the dataset layer
    // detaches the queries still bound to it.
    using TeardownHook = void (*)(Session&);
    static void setTeardownHook(TeardownHook hook);

    // Internal: the statement cache.
    size_t statementCacheCount() const { return m_compiled.size(); }
    sqlite3_stmt* acquireStatement(const CompiledSql& compiled);
    void releaseStatement(const CompiledSql& compiled, sqlite3_stmt* stmt);
    // Map a SQLite failure to an Oracle-shaped error.
    [[noreturn]] void throwSqliteError(int rc, const std::string& context) const;

private:
    friend class Transaction;
    Session() = default;
    std::shared_ptr<const CompiledSql> compile(std::string_view oracleText);
    // BEGIN, and the write lock the transaction takes.
    void beginLocked(WriteLock lock);
    // SQLite's busy handler: waits for another connection's lock up to the write-lock wait.
    static int waitForLock(void* session, int attempt);
    // Waits until the writers queued ahead have taken their lock (WriteTurn), within the
    // write-lock wait; past it ORA-00054.
    void waitForTurn();
    // A wait of a write: its start (the observer and the notice told), each pause's end and
    // its end; the notice's calls run with the session refusing statements.
    void startWait();
    void tellStillWaiting();
    void endWait();
    long long waitedMs() const;
    // ORA-00054 while the session is inside a call of its wait (the observer, the notice):
    // SQLite's connection cannot be used from within its busy handler.
    void refuseDuringWait() const;
    // The units of work nested in the open transaction: each a savepoint the session knows, so
    // that a block's COMMIT can open them again. Names are unique within the session.
    std::string beginUnit();
    // Releases the unit's savepoint, after undoing its work unless keep; nothing when the
    // savepoint went with the transaction (a COMMIT of SQL text, a rollback of all of it).
    void endUnit(const std::string& name, bool keep);
    // Undoes the unit's work and keeps it open.
    void undoUnit(const std::string& name);
    // Whether SQLite holds a transaction, whoever began it.
    bool sqliteTransactionOpen() const;
    // A transaction SQLite holds that the session did not begin becomes the session's, so that
    // its commit() and rollback() end it; nothing when there is none or the session knows it.
    void adoptOpenTransaction();
    // After a block's COMMIT or ROLLBACK inside the caller's transaction: the next transaction
    // and the running units' savepoints.
    void reopenAfterBlockEnd();
    void loadUser(const ConnectOptions& options);
    void createTempTables();

    sqlite3* m_db = nullptr;
    sqlite3* m_seqDb = nullptr;  // second connection on the companion file: sequences
    std::string m_file;
    std::string m_user;
    std::string m_password;
    int64_t m_uid = 0;
    int64_t m_company = 1;
    Value m_noInsert, m_noUpdate, m_noDelete;
    bool m_inTransaction = false;
    WriteLock m_writeLock = WriteLock::DatabaseFile;  // of the open transaction
    mutable std::vector<std::string> m_units;         // outermost first
    uint64_t m_unitSerial = 0;
    int m_writeLockTimeoutMs = kDefaultWriteLockTimeoutMs;
    std::chrono::steady_clock::time_point m_waitStarted;
    std::function<void()> m_lockWaitObserver;
    LockWaitNotice* m_lockWaitNotice = nullptr;
    LockWaitNotice* m_waitNotice = nullptr;  // told of the wait under way
    bool m_waiting = false;                  // a wait is under way
    bool m_waitInBegin = false;              // inside beginLocked: its wait goes on in SQLite's
    int m_inWaitCall = 0;                    // inside the observer or the notice
    std::unique_ptr<WriteTurn> m_turn;       // nullptr: no turns on this file
    // Set when a failure inside the caller's transaction rolled all of it back (no room on the
    // disk, a trigger's RAISE(ROLLBACK)): committing what follows would keep only its tail, so
    // the commit fails with the same error.
    struct LostTransaction {
        int code;
        std::string message;
    };
    mutable std::optional<LostTransaction> m_lostTransaction;
    void refuseLostTransaction();
    // After a failure that rolled all of the caller's transaction back, when there is one: opens
    // another in its place and keeps e for the commit to fail with.
    void markTransactionLost(const Error& e) const;
    // A write without room on the disk: rolls the transaction back and raises it.
    [[noreturn]] void throwDiskFull() const;
    // Runs the stand-in's own transaction and savepoint statements on the connection.
    void execOwn(const char* sql);
    // Inside a query's step, what a routine kept no longer stands: a new step number.
    void dataChangedInStep();
    double m_clockOffsetSeconds = 0;
    uint64_t m_stepId = 0;
    int m_stepDepth = 0;
    NlsSettings m_nls;
    RoutineRegistry m_routines;
    std::map<std::string, Value> m_packageVars;
    struct SeqCache {
        int64_t next = 0, last = -1, current = 0, increment = 1;  // next..last reserved for us
        bool hasCurrent = false;
    };
    std::unordered_map<std::string, SeqCache> m_sequences;
    // Most recently used first.
    using CacheList = std::list<std::pair<std::string, std::shared_ptr<const CompiledSql>>>;
    CacheList m_cacheOrder;
    std::unordered_map<std::string_view, CacheList::iterator> m_compiled;
    size_t m_cacheLimit = 256;
    void evictCompiled(CacheList::iterator it);
    std::unordered_map<std::string, std::optional<std::string>> m_declTypes;
    std::function<void(const std::string&)> m_log;
    int64_t m_rollbacks = 0;  // of this connection's work, whole or to a savepoint
    struct FunctionEnvHolder;
    std::unique_ptr<FunctionEnvHolder> m_env;
    friend class Statement;
};

}  // namespace zempo::db
