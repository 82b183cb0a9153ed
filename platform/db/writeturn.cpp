#include "platform/db/writeturn.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace zempo::db {

namespace {

// The lock file: a guard byte held while a writer draws its number, the next number (the
// file's only content), and the bytes of the numbers, far beyond the content (locks need no
// bytes in the file).
constexpr off_t kGuard = 0;
constexpr off_t kNext = 8;
constexpr off_t kNumbers = off_t(1) << 20;
// Numbers start again from 0 well before the offsets could overflow.
constexpr int64_t kLastNumber = int64_t(1) << 60;

struct flock byteRange(short type, off_t start, off_t length) {
    struct flock fl {};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = start;
    fl.l_len = length;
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
    struct flock probe = byteRange(F_WRLCK, kGuard, 1);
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

bool WriteTurn::join() {
    if (m_number >= 0) return myTurn();
    // Held for a few system calls by whoever holds it; a process that dies holding it lets go.
    struct flock guard = byteRange(F_WRLCK, kGuard, 1);
    if (lockCall(m_fd, F_OFD_SETLKW, &guard) != 0) return true;
    int64_t number = 0;
    if (::pread(m_fd, &number, sizeof number, kNext) != static_cast<ssize_t>(sizeof number) ||
        number < 0 || number >= kLastNumber)
        number = 0;
    const int64_t next = number + 1;
    const bool counted =
        ::pwrite(m_fd, &next, sizeof next, kNext) == static_cast<ssize_t>(sizeof next);
    struct flock mine = byteRange(F_RDLCK, kNumbers + number, 1);
    const bool queued = counted && lockCall(m_fd, F_OFD_SETLK, &mine) == 0;
    guard.l_type = F_UNLCK;
    lockCall(m_fd, F_OFD_SETLK, &guard);
    if (!queued) return true;
    m_number = number;
    return myTurn();
}

bool WriteTurn::myTurn() const {
    // A lower number is drawn only before this one: none can come up after the look.
    if (m_number <= 0) return true;
    struct flock ahead = byteRange(F_WRLCK, kNumbers, m_number);
    if (lockCall(m_fd, F_OFD_GETLK, &ahead) != 0) return true;
    return ahead.l_type == F_UNLCK;
}

void WriteTurn::leave() {
    if (m_number < 0) return;
    struct flock mine = byteRange(F_UNLCK, kNumbers + m_number, 1);
    lockCall(m_fd, F_OFD_SETLK, &mine);
    m_number = -1;
}

}  // namespace zempo::db
