/*
 * Reads, stores and removes one password per company in the [mail] section of a settings file.
 * Reading tries the environment first and then scans the file; storing and removing both load the
 * lines, drop the company's key through withoutKey and write the whole file back through
 * writeLines. Nothing is cached between calls, so each one works on the file as it is at that
 * moment. There is no lock around the read and the later rename: of two overlapping writers, the
 * last rename decides the content.
 */
#include "platform/mail/credentials.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/text/settings_file.h"

namespace zempo::mail {

namespace {

constexpr const char* kSection = "mail";

std::string trimmed(const std::string& s) {
    return text::trimmedSetting(s);
}

// The file's lines; none when it does not exist. A FIFO, a device or a folder in its place, or a
// file past the settings limit, is refused: the credentials are never read from it.
std::vector<std::string> readLines(const std::string& path) {
    text::SettingsFile file = text::readSettingsFile(path);
    if (const std::string problem = text::settingsFileProblem(file); !problem.empty())
        throw std::runtime_error("O arquivo de configuração " + path + " " + problem);
    // A member of a local object is not moved implicitly on return; without std::move the lines
    // would be copied.
    return std::move(file.lines);
}

// Expects a trimmed line. "[ mail ]" gives the name "mail", and "[]" is a section with an empty
// name. The name may be null when the caller wants just the answer.
bool isSection(const std::string& t, std::string* name) {
    if (t.size() < 2 || t.front() != '[' || t.back() != ']') return false;
    if (name) *name = trimmed(t.substr(1, t.size() - 2));
    return true;
}

// Expects a trimmed line; a blank line counts as a comment too.
bool isComment(const std::string& t) {
    return t.empty() || t[0] == ';' || t[0] == '#';
}

// The key of a "key=value" line (trimmed); empty when the line has none.
std::string keyOf(const std::string& t) {
    const size_t eq = t.find('=');
    return eq == std::string::npos ? std::string() : trimmed(t.substr(0, eq));
}

// Reads errno at the moment of the throw, so a caller that has made other system calls since the
// failure must put the value back first.
void fail(const std::string& what, const std::string& path) {
    throw std::runtime_error(what + " " + path + ": " + std::strerror(errno));
}

// Writes the lines to a new file beside path (0600), flushed, then renamed over it.
void writeLines(const std::string& path, const std::vector<std::string>& lines) {
    namespace fs = std::filesystem;
    const fs::path target(path);
    const fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::error_code ec;
    if (!fs::exists(dir, ec)) {
        fs::create_directories(dir, ec);
        if (ec)
            throw std::runtime_error("Não foi possível criar a pasta " + dir.string() + ": " +
                                     ec.message());
        // Done just for a folder created here; one that already existed keeps its permissions.
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::replace, ec);
    }
    // The temporary file sits in the target's own folder because rename replaces a file atomically
    // only within one file system.
    std::string temp = (dir / (target.filename().string() + ".XXXXXX")).string();
    std::vector<char> name(temp.begin(), temp.end());
    name.push_back('\0');
    const int fd = ::mkstemp(name.data());
    if (fd < 0) fail("Não foi possível gravar o arquivo de configuração", path);
    temp = name.data();
    std::string text;
    for (const std::string& l : lines) text += l + "\n";
    // The mode is set before the first byte is written, so the password is never in a file with
    // wider permissions.
    bool ok = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0;
    size_t done = 0;
    // write may take fewer bytes than asked, so the loop goes on from done; an interrupted call is
    // simply repeated.
    while (ok && done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = false;
            break;
        }
        done += static_cast<size_t>(n);
    }
    // Flushed before the rename, so that a crash cannot leave the new name pointing at content
    // that never reached the disk.
    ok = ok && ::fsync(fd) == 0;
    // close and unlink may change errno. It is kept here for a failed write, and read after rename
    // when that was the step that failed.
    const int savedErrno = errno;
    ::close(fd);
    if (!ok || ::rename(temp.c_str(), path.c_str()) != 0) {
        const int e = ok ? errno : savedErrno;
        ::unlink(temp.c_str());
        errno = e;
        fail("Não foi possível gravar o arquivo de configuração", path);
    }
}

// The lines without the company's key in [mail]; the index after the last line of the first
// [mail] section (npos when there is none).
std::vector<std::string> withoutKey(const std::vector<std::string>& lines, const std::string& key,
                                    size_t* sectionEnd) {
    // sectionEnd counts positions in out, not in lines. With "[mail]", "password_7=x", "", "[db]"
    // and the key password_7, out has two lines when "[db]" arrives, so the end is 2; stepping
    // back over the blank line makes it 1, right below "[mail]".
    std::vector<std::string> out;
    std::string current;
    *sectionEnd = std::string::npos;
    bool inFirstMail = false, sawMail = false;
    for (const std::string& line : lines) {
        const std::string t = trimmed(line);
        std::string name;
        if (isSection(t, &name)) {
            if (inFirstMail) *sectionEnd = out.size();
            current = name;
            inFirstMail = current == kSection && !sawMail;
            if (current == kSection) sawMail = true;
            out.push_back(line);
            continue;
        }
        // Drops the key from every [mail] section, not just the first. A copy left in a later
        // section would win over the entry that rememberPassword puts in the first one, since the
        // last equal key counts.
        if (current == kSection && !isComment(t) && keyOf(t) == key) continue;
        out.push_back(line);
    }
    // The first [mail] section may run to the end of the file, with no later header to close it.
    if (inFirstMail) *sectionEnd = out.size();
    if (*sectionEnd != std::string::npos) {
        // Before the blank lines that end the section.
        while (*sectionEnd > 0 && trimmed(out[*sectionEnd - 1]).empty()) --*sectionEnd;
    }
    return out;
}

}  // namespace

std::string passwordKey(int64_t company) {
    return "password_" + std::to_string(company);
}

std::string storedPassword(const std::string& settingsPath, int64_t company) {
    const std::string env = "ZEMPO_MAIL_PASSWORD_" + std::to_string(company);
    // A variable that is set but empty also wins over the file, and the result is then empty.
    if (const char* v = std::getenv(env.c_str())) return v;
    if (settingsPath.empty()) return {};
    const std::string key = passwordKey(company);
    std::string current, value;
    for (const std::string& line : readLines(settingsPath)) {
        const std::string t = trimmed(line);
        if (isComment(t)) continue;
        std::string name;
        if (isSection(t, &name)) {
            current = name;
            continue;
        }
        if (current != kSection) continue;
        // Splits at the first '=', so a password may itself contain '='.
        const size_t eq = t.find('=');
        if (eq != std::string::npos && trimmed(t.substr(0, eq)) == key)
            value = trimmed(t.substr(eq + 1));
    }
    return value;
}

void rememberPassword(const std::string& settingsPath, int64_t company,
                      const std::string& password) {
    if (password.empty()) throw std::invalid_argument("A senha está vazia");
    for (char c : password) {
        // Without the cast, the bytes of an accented letter could be negative where char is
        // signed, and would be refused as control characters.
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f)
            throw std::invalid_argument(
                "A senha tem um caractere de controle e não pode ser lembrada");
    }
    // The reader trims values, so blanks at either end would be lost and another password would
    // come back.
    if (password.front() == ' ' || password.back() == ' ')
        throw std::invalid_argument("A senha começa ou termina em branco e não pode ser lembrada");
    if (settingsPath.empty())
        throw std::runtime_error("Não há arquivo de configuração para lembrar a senha");
    const std::string key = passwordKey(company);
    size_t end = 0;
    std::vector<std::string> lines = withoutKey(readLines(settingsPath), key, &end);
    const std::string entry = key + "=" + password;
    if (end == std::string::npos) {
        // Sets the new section apart with one blank line, unless the file is empty or already ends
        // in one.
        if (!lines.empty() && !trimmed(lines.back()).empty()) lines.emplace_back();
        lines.push_back("[" + std::string(kSection) + "]");
        lines.push_back(entry);
    } else {
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(end), entry);
    }
    writeLines(settingsPath, lines);
}

void forgetPassword(const std::string& settingsPath, int64_t company) {
    if (settingsPath.empty()) return;
    const std::vector<std::string> before = readLines(settingsPath);
    if (before.empty()) return;
    size_t end = 0;
    const std::vector<std::string> after = withoutKey(before, passwordKey(company), &end);
    // The same number of lines means the key was not there, so the file is left untouched.
    if (after.size() == before.size()) return;
    writeLines(settingsPath, after);
}

}  // namespace zempo::mail
