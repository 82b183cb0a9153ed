#pragma once
// Turns of the writers of one database file, across the sessions of every process on it.
//
// SQLite lets a waiting writer only poll for the file's write lock, so a writer that commits
// and begins its next unit at once takes the lock again ahead of every writer that has been
// waiting (a loop of approvals, each holding the lock across its post, would stop every other
// clerk's save). Writers that are about to take the database file's write lock therefore queue,
// in the order they come, in a small lock file of our own beside the database
// ("<file>-turn", owner only; it holds no data and is no database file): each draws the next
// number, holds a lock on the byte of its number while it queues, and competes for SQLite's
// lock only once no lower number is held any more. So a writer goes after the writers that
// were waiting when it came, the one that just committed included, and no writer waits longer
// than the units of the writers ahead of it.
//
// A number's lock is an open-file-description lock (F_OFD_SETLK) of the session's own
// descriptor of the lock file, so the sessions of one process queue apart, and the kernel drops
// every lock of a process that dies, wherever it stood: a writer that died while queued holds
// up nobody, and nothing is left locked.
#include <cstdint>
#include <memory>
#include <string>

namespace zempo::db {

class WriteTurn {
public:
    // The turns of the database file, or nullptr where the lock file cannot be opened or
    // locked (a read-only folder, a file system without such locks): writers then wait as
    // SQLite lets them, without turns.
    static std::unique_ptr<WriteTurn> open(const std::string& databaseFile);
    ~WriteTurn();
    WriteTurn(const WriteTurn&) = delete;
    WriteTurn& operator=(const WriteTurn&) = delete;

    // The lock file of a database file.
    static std::string lockFile(const std::string& databaseFile);

    // Queues up; true when it is the writer's turn at once. A failure of the lock file counts
    // as the turn (the writer then only waits for SQLite's lock).
    bool join();
    // Whether it is the writer's turn now: every writer queued before it has taken its lock
    // (or gone).
    bool myTurn() const;
    // Leaves the queue (the write lock is taken, or the writer gave up).
    void leave();
    bool queued() const { return m_number >= 0; }

private:
    explicit WriteTurn(int fd) : m_fd(fd) {}

    int m_fd = -1;
    int64_t m_number = -1;  // the number drawn, -1 when not queued
};

}  // namespace zempo::db
