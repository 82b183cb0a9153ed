#include "tests/support/testdb.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <openssl/evp.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <map>
#include <mutex>
#include <random>
#include <stdexcept>

#include "platform/db/database_file.h"
#include "platform/erp/embedded.h"
#include "platform/erp/erp.h"

namespace zempo::test {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void fail(const std::string& what, const std::string& path) {
    throw std::runtime_error(what + " " + path + ": " + std::strerror(errno));
}

fs::path tempRoot() {
    const char* base = std::getenv("ZEMPO_TEST_TMP");
    fs::path root = base && *base ? fs::path(base) : fs::temp_directory_path();
    fs::create_directories(root);
    return root;
}

// A folder of ours only: created 0700, or an existing one that is a real folder (not a link)
// owned by this user and closed to everyone else.
bool privateDir(const fs::path& p) {
    if (::mkdir(p.c_str(), 0700) != 0 && errno != EEXIST) return false;
    struct stat st {};
    if (::lstat(p.c_str(), &st) != 0) return false;
    return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 077) == 0;
}

// Copies a database file into a new owner-only file (never over an existing one), through
// SQLite's descriptors of both.
void copyPrivate(const fs::path& from, const fs::path& to) {
    const std::string bytes = readDatabaseFile(from.string());
    const int err = db::createEmptyDatabaseFile(to.string(), 0600);
    if (err != 0) {
        errno = err;
        fail("cannot create", to);
    }
    writeDatabaseFile(to.string(), bytes);
}

// The database files of a folder: the main file, the companion file and a write-ahead log
// left by the last connection (never the shared-memory index, which SQLite rebuilds).
void copyDatabaseFiles(const fs::path& fromDir, const fs::path& toDir) {
    for (const fs::directory_entry& e : fs::directory_iterator(fromDir)) {
        const std::string name = e.path().filename().string();
        if (!e.is_regular_file() || name.ends_with("-shm")) continue;
        copyPrivate(e.path(), toDir / name);
    }
}

// Identifies a loaded library (or the program) by path, size and modification time, so that a
// rebuilt schema runner or package set never reuses a template made by the old one.
std::string binaryIdentity(const void* symbol) {
    std::string path = "/proc/self/exe";
    Dl_info info{};
    if (::dladdr(symbol, &info) && info.dli_fname && *info.dli_fname) path = info.dli_fname;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return path;
    return path + ":" + std::to_string(st.st_size) + ":" + std::to_string(st.st_mtim.tv_sec) + "." +
           std::to_string(st.st_mtim.tv_nsec);
}

std::string sha256Hex(const std::string& data) {
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    EVP_Digest(data.data(), data.size(), md, &len, EVP_sha256(), nullptr);
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < len; ++i) {
        out += hex[md[i] >> 4];
        out += hex[md[i] & 15];
    }
    return out;
}

const std::vector<erp::DatabaseUser>& testUsers() {
    static const std::vector<erp::DatabaseUser> users = {
        {"ZEMPO", "zempo"}, {"USUARIO1", "senha1"}, {"USUARIO2", "senha2"}};
    return users;
}

// The template's key: everything its contents depend on. The embedded schema and demo text,
// the users, the binaries that run them, and the day (the demo data is dated from today).
std::string templateKey(bool demoData) {
    std::string k = demoData ? "demo\n" : "schema\n";
    for (const erp::DatabaseUser& u : testUsers()) k += u.name + "/" + u.password + "\n";
    for (const erp::EmbeddedFile& f : erp::embeddedFiles()) {
        k += f.name;
        k += '\n';
        k += f.text;
        k += '\n';
    }
    k += binaryIdentity(reinterpret_cast<const void*>(&erp::createDatabase)) + "\n";
    k += binaryIdentity(reinterpret_cast<const void*>(&db::Session::createDatabase)) + "\n";
    const std::time_t now = std::time(nullptr);
    std::tm day{};
    ::localtime_r(&now, &day);
    k += std::to_string(day.tm_year) + "-" + std::to_string(day.tm_yday) + "\n";
    return sha256Hex(k).substr(0, 24);
}

void buildTemplate(const fs::path& dir, bool demoData) {
    erp::CreateOptions options;
    options.demoData = demoData;
    options.users = testUsers();
    erp::createDatabase((dir / "erp.db").string(), options);
    for (const fs::directory_entry& e : fs::directory_iterator(dir))
        if (e.is_regular_file() && ::chmod(e.path().c_str(), 0600) != 0)
            fail("cannot protect", e.path());
}

// Holds an exclusive lock on a file for its lifetime (released by the system also when the
// process dies, so a crashed builder never blocks the others).
class FileLock {
public:
    explicit FileLock(const fs::path& p) {
        m_fd = ::open(p.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (m_fd < 0) fail("cannot open", p);
        while (::flock(m_fd, LOCK_EX) != 0)
            if (errno != EINTR) fail("cannot lock", p);
    }
    ~FileLock() { ::close(m_fd); }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

private:
    int m_fd = -1;
};

// The folder of the template for these options. Templates are built once and shared by every
// test process of this build (ctest -j runs each test case in its own process): under a lock a
// builder makes the template in a scratch folder and renames it to its key's name, so a reader
// that finds the folder finds it complete. Without a private cache folder (a shared /tmp that
// someone else owns) each process builds its own.
fs::path templateDir(bool demoData) {
    static std::mutex mutex;
    static std::map<bool, fs::path> known;
    static std::map<bool, std::unique_ptr<TempDir>> ownTemplates;
    std::lock_guard<std::mutex> guard(mutex);
    if (auto it = known.find(demoData); it != known.end()) return it->second;

    const fs::path cache = tempRoot() / ("zempo-templates-" + std::to_string(::geteuid()));
    if (!privateDir(cache)) {
        auto own = std::make_unique<TempDir>();
        buildTemplate(own->path(), demoData);
        known[demoData] = own->path();
        ownTemplates[demoData] = std::move(own);
        return known[demoData];
    }
    const fs::path dir = cache / templateKey(demoData);
    if (!fs::exists(dir)) {
        FileLock lock(cache / ".lock");
        if (!fs::exists(dir)) {
            // Scratch folders of builders that died are the lock holder's to clear.
            for (const fs::directory_entry& e : fs::directory_iterator(cache))
                if (e.path().filename().string().rfind(".build-", 0) == 0) {
                    std::error_code ec;
                    fs::remove_all(e.path(), ec);
                }
            const fs::path scratch = cache / (".build-" + std::to_string(::getpid()));
            if (::mkdir(scratch.c_str(), 0700) != 0) fail("cannot create", scratch);
            try {
                buildTemplate(scratch, demoData);
            } catch (...) {
                std::error_code ec;
                fs::remove_all(scratch, ec);
                throw;
            }
            if (::rename(scratch.c_str(), dir.c_str()) != 0) fail("cannot rename", scratch);
        }
    }
    known[demoData] = dir;
    return dir;
}

}  // namespace

std::string readDatabaseFile(const std::string& file) {
    const db::DatabaseFileFacts facts = db::inspectDatabaseFile(file);
    std::string bytes;
    if (!facts.exists() || !facts.regular ||
        !db::readThroughSqlite(file, 0, static_cast<size_t>(facts.size), bytes))
        throw std::runtime_error("cannot read " + file);
    return bytes;
}

void writeDatabaseFile(const std::string& file, const std::string& bytes) {
    if (!db::inspectDatabaseFile(file).exists()) {
        const int err = db::createEmptyDatabaseFile(file, 0600);
        if (err != 0 && err != EEXIST) {
            errno = err;
            fail("cannot create", file);
        }
    }
    bool written = false;
    const bool opened = db::withFileThroughSqlite(file, true, [&](sqlite3_file& f) {
        if (f.pMethods->xTruncate(&f, 0) != SQLITE_OK) return;
        for (size_t done = 0; done < bytes.size();) {
            // The VFS writes at most a page's worth (64 KiB) at once.
            const int chunk = static_cast<int>(std::min<size_t>(bytes.size() - done, 65536));
            if (f.pMethods->xWrite(&f, bytes.data() + done, chunk,
                                   static_cast<sqlite3_int64>(done)) != SQLITE_OK)
                return;
            done += static_cast<size_t>(chunk);
        }
        written = true;
    });
    if (!opened || !written) throw std::runtime_error("cannot write " + file);
}

TempDir::TempDir() {
    const fs::path root = tempRoot();
    std::random_device rd;
    for (int attempt = 0; attempt < 100; ++attempt) {
        fs::path p = root / ("zempo-" + std::to_string(rd()));
        if (::mkdir(p.c_str(), 0700) == 0) {
            m_path = p.string();
            return;
        }
        if (errno != EEXIST) fail("cannot create", p);
    }
    throw std::runtime_error("cannot create a temporary folder");
}

TempDir::~TempDir() {
    std::error_code ec;
    fs::remove_all(m_path, ec);
}

TestDatabase::TestDatabase(bool demoData) : m_file(m_dir.file("erp.db")) {
    copyDatabaseFiles(templateDir(demoData), m_dir.path());
}

std::unique_ptr<db::Session> TestDatabase::connect(const std::string& user,
                                                   const std::string& password) const {
    return erp::connect({m_file, user, password});
}

}  // namespace zempo::test
