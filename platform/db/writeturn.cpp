#include "platform/db/writeturn.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace zempo::db {

namespace {

// The lock file's bytes: the guard held while a writer joins or looks at the rooms, the two
// rooms, and the number of the active room.
constexpr off_t kGuard = 0;
constexpr off_t kRooms[2] = {1, 2};
constexpr off_t kActive = 8;

struct flock byteRange(short type, off_t byte) {
    struct flock fl {};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = byte;
    fl.l_len = 1;
    fl.l_pid = 0;  // open-file-description locks want 0 here
    return fl;
}

int lockCall(int fd, int command, struct flock* fl) {
    int rc;
    do {
        rc = ::fcntl(fd, command, fl);
    } while (rc != 0 && errno == EINTR);
    return rc;
}

}  // namespace

std::string WriteTurn::lockFile(const std::string& databaseFile) {
    // One lock file for every spelling of the database's path (relative, through a link).
    std::error_code ec;
    const std::filesystem::path real = std::filesystem::canonical(databaseFile, ec);
    return (ec ? databaseFile : real.string()) + "-turn";
}

std::unique_ptr<WriteTurn> WriteTurn::open(const std::string& databaseFile) {
    const std::string path = lockFile(databaseFile);
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return nullptr;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return nullptr;
    }
    // Owner only, as the database files beside it.
    if ((st.st_mode & 077) != 0 && st.st_uid == ::geteuid()) ::fchmod(fd, 0600);
    struct flock probe = byteRange(F_WRLCK, kGuard);
    if (lockCall(fd, F_OFD_GETLK, &probe) != 0) {
        ::close(fd);
        return nullptr;
    }
    return std::unique_ptr<WriteTurn>(new WriteTurn(fd));
}

WriteTurn::~WriteTurn() {
    // Every lock of the descriptor goes with it (the file holds no other lock of the process).
    ::close(m_fd);
}

bool WriteTurn::occupied(int room) const {
    struct flock fl = byteRange(F_WRLCK, kRooms[room]);
    if (lockCall(m_fd, F_OFD_GETLK, &fl) != 0) return false;
    return fl.l_type != F_UNLCK;
}

int WriteTurn::active() const {
    char c = '0';
    return ::pread(m_fd, &c, 1, kActive) == 1 && c == '1' ? 1 : 0;
}

void WriteTurn::setActive(int room) {
    const char c = room == 1 ? '1' : '0';
    (void)!::pwrite(m_fd, &c, 1, kActive);
}

bool WriteTurn::lockGuard() {
    // Held for a few system calls by whoever holds it; a process that dies holding it lets go.
    struct flock fl = byteRange(F_WRLCK, kGuard);
    return lockCall(m_fd, F_OFD_SETLKW, &fl) == 0;
}

void WriteTurn::unlockGuard() {
    struct flock fl = byteRange(F_UNLCK, kGuard);
    lockCall(m_fd, F_OFD_SETLK, &fl);
}

bool WriteTurn::join() {
    if (m_room >= 0) return myTurn();
    if (!lockGuard()) return true;
    int current = active();
    // The writers of the active room have all taken their lock (or died): the other room's
    // writers are next.
    if (!occupied(current) && occupied(1 - current)) {
        current = 1 - current;
        setActive(current);
    }
    // Behind everyone waiting now, or first when nobody waits.
    const int room = occupied(current) ? 1 - current : current;
    struct flock fl = byteRange(F_RDLCK, kRooms[room]);
    const bool joined = lockCall(m_fd, F_OFD_SETLK, &fl) == 0;
    unlockGuard();
    if (!joined) return true;
    m_room = room;
    return room == current;
}

bool WriteTurn::myTurn() {
    if (m_room < 0) return true;
    if (!lockGuard()) return true;
    int current = active();
    if (current != m_room && !occupied(current)) {
        current = m_room;
        setActive(current);
    }
    unlockGuard();
    return current == m_room;
}

void WriteTurn::leave() {
    if (m_room < 0) return;
    struct flock fl = byteRange(F_UNLCK, kRooms[m_room]);
    lockCall(m_fd, F_OFD_SETLK, &fl);
    m_room = -1;
}

}  // namespace zempo::db
