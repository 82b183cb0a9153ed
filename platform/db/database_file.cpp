/*
 * Answers questions about SQLite database files by path where stat is enough, and through SQLite's
 * own file handle where bytes are needed. A header check runs from inspectDatabaseFile through
 * readThroughSqlite to withFileThroughSqlite, which opens a connection, lends its file to a
 * callback and closes it again. Separately, a process-wide list under one mutex records the main
 * files that sessions have open, and isFileOfOpenDatabase compares a path with them and their side
 * files. Failures come back as flags or errno values.
 */
#include "platform/db/database_file.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <mutex>
#include <set>

namespace zempo::db {

namespace {

bool namesSharedMemoryIndex(const std::string& path) {
    // The length test comes first because size() - 4 would wrap around for a shorter path.
    return path.size() >= 4 && path.compare(path.size() - 4, 4, "-shm") == 0;
}

std::mutex& openDatabasesMutex() {
    static std::mutex m;
    return m;
}

// A multiset, because several sessions may hold the same file: each open adds an entry and each
// close takes one away. Hold openDatabasesMutex while using it.
std::multiset<std::string>& openDatabases() {
    static std::multiset<std::string> files;
    return files;
}

struct ProbeCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};

}  // namespace

DatabaseFileFacts inspectDatabaseFile(const std::string& path, bool readHeader) {
    DatabaseFileFacts facts;
    struct stat st {};
    // When stat fails, the other facts keep their defaults and the header stays NotRead.
    if (::stat(path.c_str(), &st) != 0) {
        facts.statError = errno;
        return facts;
    }
    facts.regular = S_ISREG(st.st_mode);
    facts.mode = st.st_mode & 07777;
    facts.owner = st.st_uid;
    facts.size = st.st_size;
    if (readHeader && facts.regular) {
        static constexpr char kHeader[] = "SQLite format 3";  // with its NUL, the first 16 bytes
        std::string head;
        if (!readThroughSqlite(path, 0, sizeof kHeader, head)) {
            facts.header = DatabaseFileFacts::Header::Unreadable;
        } else {
            // A file shorter than 16 bytes, an empty one included, counts as Other, and the size
            // test keeps memcmp within head.
            facts.header = head.size() == sizeof kHeader &&
                                   std::memcmp(head.data(), kHeader, sizeof kHeader) == 0
                               ? DatabaseFileFacts::Header::Sqlite
                               : DatabaseFileFacts::Header::Other;
        }
    }
    return facts;
}

void tightenDatabaseFileModes(const std::string& file) {
    for (const char* suffix : {"", "-wal", "-shm"}) {
        const std::string f = file + suffix;
        const DatabaseFileFacts facts = inspectDatabaseFile(f);
        // Only the owner's bits survive: 0644 becomes 0600. Files already closed to group and
        // other are skipped.
        if (!facts.exists() || !facts.regular || (facts.mode & 077) == 0) continue;
        ::chmod(f.c_str(), facts.mode & 0700);
    }
}

int createEmptyDatabaseFile(const std::string& path, mode_t mode) {
    // O_EXCL makes an existing path fail instead of being opened. The umask trims the mode given
    // to open (0660 under 022 yields 0640), hence the fchmod after it.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0) return errno;
    ::fchmod(fd, mode);
    ::close(fd);
    return 0;
}

bool withFileThroughSqlite(const std::string& path, bool writable,
                           const std::function<void(sqlite3_file&)>& use) {
    if (namesSharedMemoryIndex(path)) return false;
    // Opening a connection opens the file and reads its first page's header, nothing more: no
    // schema, no lock, no journal or log until a statement runs, and none runs here.
    sqlite3* raw = nullptr;
    // Without SQLITE_OPEN_CREATE a missing file is a failure and is not created.
    const int flags =
        (writable ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY) | SQLITE_OPEN_NOMUTEX;
    const int rc = sqlite3_open_v2(path.c_str(), &raw, flags, nullptr);
    // Takes ownership before rc is tested, since a failed open can still hand back a connection
    // that must be closed.
    std::unique_ptr<sqlite3, ProbeCloser> db(raw);
    if (rc != SQLITE_OK) return false;
    sqlite3_file* file = nullptr;
    if (sqlite3_file_control(db.get(), "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK ||
        !file || !file->pMethods)
        return false;
    // The file belongs to db and closes with it on return, so use must not keep the reference.
    use(*file);
    return true;
}

void noteDatabaseOpened(const std::string& file) {
    std::lock_guard<std::mutex> lock(openDatabasesMutex());
    openDatabases().insert(file);
}

void noteDatabaseClosed(const std::string& file) {
    std::lock_guard<std::mutex> lock(openDatabasesMutex());
    auto& files = openDatabases();
    // Erasing by iterator removes a single entry. Erasing by value would drop them all and forget
    // a file another session still has open.
    if (auto it = files.find(file); it != files.end()) files.erase(it);
}

bool isFileOfOpenDatabase(const std::string& path) {
    struct stat target {};
    if (path.empty() || ::stat(path.c_str(), &target) != 0) return false;
    static const char* const kSuffixes[] = {"",     "-wal",     "-shm",     "-journal",
                                            "-aux", "-aux-wal", "-aux-shm", "-aux-journal"};
    std::lock_guard<std::mutex> lock(openDatabasesMutex());
    for (const std::string& file : openDatabases()) {
        for (const char* suffix : kSuffixes) {
            struct stat st {};
            // Device and inode identify a file whatever name leads to it, hard links included.
            if (::stat((file + suffix).c_str(), &st) == 0 && st.st_dev == target.st_dev &&
                st.st_ino == target.st_ino)
                return true;
        }
    }
    return false;
}

bool readThroughSqlite(const std::string& path, int64_t offset, size_t length, std::string& out) {
    bool ok = false;
    const bool opened = withFileThroughSqlite(path, false, [&](sqlite3_file& f) {
        sqlite3_int64 size = 0;
        if (f.pMethods->xFileSize(&f, &size) != SQLITE_OK) return;
        // Clamping to the file's end avoids a short-read error from xRead: with 100 bytes, offset
        // 96 and length 16, four bytes are read. An offset past the end succeeds with an empty
        // out.
        const sqlite3_int64 available = size > offset ? size - offset : 0;
        const size_t n = static_cast<size_t>(
            std::min<sqlite3_int64>(available, static_cast<sqlite3_int64>(length)));
        out.assign(n, '\0');
        for (size_t done = 0; done < n;) {
            // The VFS reads and writes at most a page's worth (64 KiB) at once.
            const int chunk = static_cast<int>(std::min<size_t>(n - done, 65536));
            if (f.pMethods->xRead(&f, out.data() + done, chunk,
                                  offset + static_cast<sqlite3_int64>(done)) != SQLITE_OK)
                return;
            done += static_cast<size_t>(chunk);
        }
        ok = true;
    });
    return opened && ok;
}

}  // namespace zempo::db
