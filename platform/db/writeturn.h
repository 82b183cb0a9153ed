#pragma once
// Turns of the writers of one database file, across the sessions of every process on it.
//
// SQLite lets a waiting writer only poll for the file's write lock, so a writer that commits
// and begins its next unit at once takes the lock again ahead of every writer that has been
// waiting (a loop of approvals, each holding the lock across its post, would stop every other
// clerk's save). Writers that are about to take the database file's write lock therefore queue
// in two rooms of a small lock file of our own beside the database ("<file>-turn", owner only;
// it holds no data and is no database file): the writers of the active room compete for the
// SQLite lock, one at a time as SQLite grants it; a writer arriving while the active room holds
// someone waits in the other room, which becomes the active one once the first is empty. So
// every writer waiting now goes before any writer that comes later, the one that just committed
// included: no writer waits longer than the units of the writers ahead of it.
//
// Membership is an open-file-description lock (F_OFD_SETLK) of the session's own descriptor of
// the lock file, so the sessions of one process queue apart, and the kernel drops every lock of
// a process that dies, wherever it stood: nothing is left locked. Which room is the active one
// is a byte of the file; a stale byte (its room empty) is put right by the next writer.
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
    // Whether it is the writer's turn now (the writers ahead of it have all taken their lock).
    bool myTurn();
    // Leaves the queue (the write lock is taken, or the writer gave up).
    void leave();
    bool queued() const { return m_room >= 0; }

private:
    explicit WriteTurn(int fd) : m_fd(fd) {}
    // Whether a writer of another descriptor is in the room.
    bool occupied(int room) const;
    int active() const;
    void setActive(int room);
    bool lockGuard();
    void unlockGuard();

    int m_fd = -1;
    int m_room = -1;  // the room joined, -1 when not queued
};

}  // namespace zempo::db
