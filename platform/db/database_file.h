#pragma once
// The one place the process looks at a database file other than through a connection: the
// main file, its companion (-aux), their write-ahead logs (-wal), shared-memory indexes (-shm)
// and journals.
//
// SQLite's locks on these files are POSIX record locks, and the system drops every such lock
// the process holds on a file as soon as the process closes any descriptor of that file, its
// connections' own included. A process that opened and closed a database file by itself (a
// header check, a copy, a size read through a stream) would keep working without locks, and
// the next clerk's process to close its last connection would take itself for the file's last
// user: it checkpoints and deletes -wal and -shm under the others, who then write through logs
// nobody else sees. So no descriptor of these files is opened outside SQLite: what is known by
// path (existence, kind, mode, size) comes from stat, and what is read from a file comes
// through SQLite's own descriptor of it, which its unix VFS closes only once no connection of
// the process holds a lock on the file (docs/database.md).
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

struct sqlite3_file;

namespace zempo::db {

// What the path of a database file names, by path alone (no descriptor is opened).
struct DatabaseFileFacts {
    int statError = 0;  // errno of a path that names nothing stat can see, else 0
    bool regular = false;
    mode_t mode = 0;  // the permission bits
    uid_t owner = 0;
    off_t size = 0;
    // Only when asked for: whether the file begins as every SQLite database does; Unreadable
    // when SQLite cannot open it (its own open then says why).
    enum class Header { NotRead, Sqlite, Other, Unreadable };
    Header header = Header::NotRead;

    bool exists() const { return statError == 0; }
};

// Every check of a database file's existence, kind, mode, size or header goes through here.
// With readHeader, the first 16 bytes of a regular file are read through SQLite
// (readThroughSqlite): nothing is created beside the file and nothing of it changes.
DatabaseFileFacts inspectDatabaseFile(const std::string& path, bool readHeader = false);

// Group and other lose their access to an existing database file and to its -wal and -shm
// (chmod by path). A file of another owner is left as it is.
void tightenDatabaseFileModes(const std::string& file);

// Runs use with the file at path as SQLite's unix VFS opens it for a database (read-only, or
// for reading and writing when writable and permitted), on a connection that reads no schema,
// takes no lock and makes no journal; false when SQLite cannot open it. The descriptor is
// SQLite's: closing it keeps the locks of the process's other connections on the file. A
// shared-memory index (-shm) is refused (false): SQLite keeps its locks apart from the
// files it opens as databases, so only its own connections may open one.
bool withFileThroughSqlite(const std::string& path, bool writable,
                           const std::function<void(sqlite3_file&)>& use);

// Creates a new, empty file with mode (whatever the umask): 0, or the errno of the failure
// (EEXIST when the path names something already). A file that did not exist until this call
// holds no lock of any connection, so its own descriptor may open and close.
int createEmptyDatabaseFile(const std::string& path, mode_t mode);

// The database files the process's sessions have open: a session notes its main file while it
// is open (Session::connect and its end). isFileOfOpenDatabase tells whether a path (by any
// name: a link, another spelling) is one of those files, its companion or one of their logs,
// indexes or journals: a file a clerk chooses to read or write with a descriptor of the
// process's own (an import, an attachment, an export) must not be one of them.
void noteDatabaseOpened(const std::string& file);
void noteDatabaseClosed(const std::string& file);
bool isFileOfOpenDatabase(const std::string& path);

// Reads up to length bytes at offset through withFileThroughSqlite into out (shorter at the
// file's end); false when the file cannot be opened or read.
bool readThroughSqlite(const std::string& path, int64_t offset, size_t length, std::string& out);

}  // namespace zempo::db
