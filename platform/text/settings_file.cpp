/*
 * Loads a settings file into lines and picks the key/value pairs of one section out of them.
 * readSettingsFile does the disk work and reports its outcome as a state; lines is filled only
 * when that state is Read. forEachSetting then walks those lines in memory, so after a failed read
 * it visits nothing, and settingsFileProblem turns the state into a Portuguese phrase for
 * messages.
 */
#include "platform/text/settings_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/text/encoding.h"

namespace zempo::text {

namespace {

// Closes the descriptor on every way out.
struct Descriptor {
    int fd = -1;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

bool isRegular(const struct stat& st) {
    return S_ISREG(st.st_mode);
}

}  // namespace

SettingsFile readSettingsFile(const std::string& path) {
    SettingsFile result;
    if (path.empty()) return result;
    // Looked at before opening, so a device is not even opened; looked at again on the opened
    // descriptor, for a file swapped in between. O_NONBLOCK: opening a FIFO does not wait for
    // a writer.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        result.state = errno == ENOENT || errno == ENOTDIR ? SettingsFileState::Missing
                                                           : SettingsFileState::Unreadable;
        return result;
    }
    // The state is set ahead of the checks it stands for, so their bare returns report it:
    // NotRegular covers both isRegular checks, TooLarge the size check and the read loop.
    result.state = SettingsFileState::NotRegular;
    if (!isRegular(st)) return result;
    Descriptor file;
    file.fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (file.fd < 0) {
        result.state = errno == ENOENT ? SettingsFileState::Missing : SettingsFileState::Unreadable;
        return result;
    }
    if (::fstat(file.fd, &st) != 0) {
        result.state = SettingsFileState::Unreadable;
        return result;
    }
    if (!isRegular(st)) return result;
    result.state = SettingsFileState::TooLarge;
    if (static_cast<std::uintmax_t>(st.st_size) > kSettingsFileLimit) return result;

    // Read up to one byte past the limit: a file grown since fstat is refused as well.
    std::string text;
    char buf[8192];
    // read may hand over fewer bytes than asked for, so only a result of 0 means the text is
    // complete.
    for (;;) {
        const ssize_t n = ::read(file.fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            result.state = SettingsFileState::Unreadable;
            return result;
        }
        if (n == 0) break;
        text.append(buf, static_cast<size_t>(n));
        if (text.size() > kSettingsFileLimit) return result;
    }
    const ByteOrderMark mark = byteOrderMark(text);
    if (mark.encoding != ByteOrderMark::Encoding::None &&
        mark.encoding != ByteOrderMark::Encoding::Utf8) {
        result.state = SettingsFileState::NotUtf8;
        result.encoding = mark.name();
        return result;
    }
    result.state = SettingsFileState::Read;
    // st was refilled by fstat, so the mode belongs to the file actually read, whatever the path
    // names by now.
    result.mode = static_cast<unsigned>(st.st_mode) & 07777u;
    size_t from = mark.size;
    // A final line feed adds no empty last line: "a=1\nb=2\n" and "a=1\nb=2" both give two lines.
    // A '\r' before the line feed stays on the line until trimmedSetting drops it.
    while (from < text.size()) {
        size_t end = text.find('\n', from);
        if (end == std::string::npos) end = text.size();
        result.lines.push_back(text.substr(from, end - from));
        from = end + 1;
    }
    return result;
}

std::string trimmedSetting(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t' || s[b] == '\r')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r')) --e;
    return s.substr(b, e - b);
}

void forEachSetting(
    const SettingsFile& file, const std::string& section,
    const std::function<void(const std::string& key, const std::string& value)>& visit) {
    // Lines above the first header belong to the section "", so an empty section name visits
    // those.
    std::string current;
    for (const std::string& line : file.lines) {
        const std::string t = trimmedSetting(line);
        if (t.empty() || t[0] == ';' || t[0] == '#') continue;
        if (t.size() >= 2 && t.front() == '[' && t.back() == ']') {
            // Blanks inside the brackets do not count: "[ db ]" opens "db". The comparison with
            // section is exact, case included.
            current = trimmedSetting(t.substr(1, t.size() - 2));
            continue;
        }
        if (current != section) continue;
        const size_t eq = t.find('=');
        if (eq == std::string::npos) continue;
        // Only the first '=' splits: "k = a=b" gives "k" and "a=b", and "=x" is visited with an
        // empty key.
        visit(trimmedSetting(t.substr(0, eq)), trimmedSetting(t.substr(eq + 1)));
    }
}

std::string settingsFileProblem(const SettingsFile& file) {
    switch (file.state) {
        case SettingsFileState::Read:
        case SettingsFileState::Missing:
            return {};
        case SettingsFileState::NotRegular:
            return "não é um arquivo comum";
        case SettingsFileState::TooLarge:
            return "tem mais de " + std::to_string(kSettingsFileLimit / 1024) + " KiB";
        case SettingsFileState::NotUtf8:
            return "está codificado em " + file.encoding + ", não em UTF-8";
        case SettingsFileState::Unreadable:
            break;
    }
    return "não pôde ser lido";
}

}  // namespace zempo::text
