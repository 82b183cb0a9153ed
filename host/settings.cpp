/*
 * Finds the settings file, reads the login from it and writes a new login back into it.
 * loadSettings reports problems on standard error and still returns settings, with the environment
 * laid over the file. storeLogin instead throws on the same problems, since it would otherwise
 * replace a file whose content it does not know. Both take the path from settingsFilePath and
 * judge the file by problemOf, so they agree on which file is meant and when it counts as read.
 */
#include "host/settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/text/known_settings.h"
#include "platform/text/settings_file.h"

namespace zempo::host {

namespace {
// An unset variable and one set to nothing both come back empty, so the callers fall through to
// their next choice in either case.
std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

// The size is tested first because front and back of an empty string are undefined. "[]" passes,
// as a section with an empty name.
bool isSection(const std::string& t) {
    return t.size() >= 2 && t.front() == '[' && t.back() == ']';
}

std::string keyOf(const std::string& t) {
    // Cut at the first '=', so "password=a=b" still has the key "password". A line without '='
    // gives an empty key and matches nothing that storeLogin looks for.
    const size_t eq = t.find('=');
    return eq == std::string::npos ? std::string() : text::trimmedSetting(t.substr(0, eq));
}

// What is wrong with a settings file that was not read; empty when nothing is.
std::string problemOf(const text::SettingsFile& file, const std::string& path) {
    // Missing counts as no problem: loadSettings then stays quiet, and storeLogin may create the
    // file.
    switch (file.state) {
        case text::SettingsFileState::Read:
        case text::SettingsFileState::Missing:
            return {};
        case text::SettingsFileState::NotRegular:
            return "the settings file " + path + " is not a regular file";
        case text::SettingsFileState::TooLarge:
            return "the settings file " + path + " is larger than " +
                   std::to_string(text::kSettingsFileLimit / 1024) + " KiB";
        case text::SettingsFileState::NotUtf8:
            return "the settings file " + path + " is encoded in " + file.encoding +
                   ", not in UTF-8";
        case text::SettingsFileState::Unreadable:
            break;
    }
    return "the settings file " + path + " cannot be read";
}
}  // namespace

std::string settingsFilePath() {
    if (std::string p = env("ZEMPO_CONFIG"); !p.empty()) return p;
    if (std::string x = env("XDG_CONFIG_HOME"); !x.empty()) return x + "/zempo/zempo.ini";
    if (std::string h = env("HOME"); !h.empty()) return h + "/.config/zempo/zempo.ini";
    return {};
}

HostSettings loadSettings() {
    HostSettings s;
    const std::string path = settingsFilePath();
    const text::SettingsFile file = text::readSettingsFile(path);
    if (const std::string problem = problemOf(file, path); !problem.empty())
        std::cerr << "zempo-host: " << problem << "; it is not read and the defaults apply\n";
    // Every line that no reader takes is named before the login is looked for, so that a
    // mistyped key is seen beside the missing password it ends in.
    text::reportSettingsIssues(path, file, text::MessageLanguage::English, "zempo-host", std::cerr);
    text::forEachSetting(file, "connection", [&](const std::string& key, const std::string& value) {
        if (key == "server_name")
            s.serverName = value;
        else if (key == "user_name")
            s.userName = value;
        else if (key == "password")
            s.password = value;
    });
    // Applied after the file has been read, which is what gives the environment precedence. A
    // field keeps the file's value when there is no variable for its key. The name is an ordinary
    // identifier here, as "override" is special only in a member declaration.
    auto override = [](std::string& field, const char* key) {
        if (std::optional<std::string> v = text::settingFromEnvironment("connection", key))
            field = *v;
    };
    override(s.serverName, "server_name");
    override(s.userName, "user_name");
    override(s.password, "password");
    return s;
}

std::string defaultDatabaseFile() {
    std::string base = env("XDG_DATA_HOME");
    if (base.empty()) {
        const std::string home = env("HOME");
        // Reached only when both XDG_DATA_HOME and HOME are unset or empty.
        if (home.empty())
            throw std::runtime_error("no data folder: set HOME, XDG_DATA_HOME or --db");
        base = home + "/.local/share";
    }
    return base + "/zempo/zempo.db";
}

void storeLogin(const std::string& userName, const std::string& password) {
    const std::string path = settingsFilePath();
    if (path.empty()) throw std::runtime_error("no settings file: set HOME or ZEMPO_CONFIG");
    const text::SettingsFile file = text::readSettingsFile(path);
    // A file that is not read is not replaced either: what the user put there stays.
    if (const std::string problem = problemOf(file, path); !problem.empty())
        throw std::runtime_error("cannot store the login: " + problem);
    const std::vector<std::string>& lines = file.lines;

    // Replace the keys inside [connection], or add them (and the section) when missing.
    bool inSection = false, sawSection = false, wroteUser = false, wrotePassword = false;
    std::vector<std::string> out;
    // Setting both flags makes a later call add nothing. With two [connection] sections, a missing
    // key is therefore added at the end of the first one only.
    auto flushMissing = [&] {
        if (!wroteUser) out.push_back("user_name=" + userName);
        if (!wrotePassword) out.push_back("password=" + password);
        wroteUser = wrotePassword = true;
    };
    for (const std::string& line : lines) {
        const std::string t = text::trimmedSetting(line);
        if (isSection(t)) {
            // Missing keys must go in before the next header, or they would belong to that
            // section. For "[connection]", "user_name=a", "[other]", the password line lands just
            // above "[other]".
            if (inSection) flushMissing();
            inSection = text::trimmedSetting(t.substr(1, t.size() - 2)) == "connection";
            sawSection = sawSection || inSection;
            out.push_back(line);
            continue;
        }
        if (inSection && keyOf(t) == "user_name") {
            out.push_back("user_name=" + userName);
            wroteUser = true;
        } else if (inSection && keyOf(t) == "password") {
            out.push_back("password=" + password);
            wrotePassword = true;
        } else {
            out.push_back(line);
        }
    }
    // No header follows when [connection] is the last section, so its missing keys are added here.
    if (inSection) flushMissing();
    if (!sawSection) {
        out.push_back("[connection]");
        flushMissing();
    }
    std::ostringstream text;
    for (const std::string& l : out) text << l << '\n';

    // Written beside, then renamed over: a failure leaves the old file as it was.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    const std::string tmp = path + ".tmp";
    // The mode is given to the open itself, so that a newly created file is closed to other users
    // before the password is written into it.
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) throw std::runtime_error("cannot write " + tmp);
    const std::string data = text.str();
    // A short write counts as a failure. The fsync comes before the rename so that the new name
    // does not point to data that has not reached the disk.
    const bool ok = ::write(fd, data.data(), data.size()) == static_cast<ssize_t>(data.size()) &&
                    ::fsync(fd) == 0;
    ::close(fd);
    if (!ok || std::rename(tmp.c_str(), path.c_str()) != 0) {
        std::remove(tmp.c_str());
        throw std::runtime_error("cannot write " + path);
    }
    ::chmod(path.c_str(), 0600);
}

std::string generatePassword() {
    static const char kAlphabet[] = "abcdefghijkmnopqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    std::random_device rd;
    std::uniform_int_distribution<size_t> pick(0, sizeof kAlphabet - 2);
    std::string p;
    for (int i = 0; i < 20; ++i) p += kAlphabet[pick(rd)];
    return p;
}

}  // namespace zempo::host
