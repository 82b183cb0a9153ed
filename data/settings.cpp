#include "data/settings.h"

#include <cstdlib>
#include <functional>
#include <iostream>
#include <mutex>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>

#include "platform/text/known_settings.h"
#include "platform/text/settings_file.h"

namespace zempo {

namespace {
std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

// The settings file, read. A file that is there but not read (not a regular file, larger than
// the limit, unreadable) is said once on standard error, per file and problem, since the
// settings are read again on every call of a service; its settings are then the defaults
// (none).
text::SettingsFile readFile(const std::string& path) {
    text::SettingsFile file = text::readSettingsFile(path);
    const std::string problem = text::settingsFileProblem(file);
    if (!problem.empty()) {
        static std::mutex mutex;
        static std::set<std::string> said;
        const std::lock_guard<std::mutex> lock(mutex);
        if (said.insert(path + '\n' + problem).second)
            std::cerr << "zempo: o arquivo de configuração " << path << " " << problem
                      << "; ele não é lido e valem os valores padrão\n";
    }
    return file;
}

void forEachInSection(
    const std::string& path, const std::string& section,
    const std::function<void(const std::string& key, const std::string& value)>& visit) {
    text::forEachSetting(readFile(path), section, visit);
}

void readSection(const std::string& path, const std::string& section, ConnectionSettings& out) {
    forEachInSection(path, section, [&](const std::string& key, const std::string& value) {
        if (key == "server_name")
            out.serverName = value;
        else if (key == "user_name")
            out.userName = value;
        else if (key == "password")
            out.password = value;
        else if (key == "role_password")
            out.rolePassword = value;
    });
}
}  // namespace

std::string settingValue(const std::string& section, const std::string& key) {
    // Every key read is in the one table that the start-up check holds the file against.
    if (!text::knownSetting(section, key))
        throw std::logic_error("the setting [" + section + "] " + key +
                               " is missing from the table of known settings");
    if (std::optional<std::string> v = text::settingFromEnvironment(section, key)) return *v;
    std::string value;
    if (const std::string path = settingsFilePath(); !path.empty())
        forEachInSection(path, section, [&](const std::string& k, const std::string& v) {
            if (k == key) value = v;
        });
    return value;
}

std::string settingsFilePath() {
    if (std::string p = env("ZEMPO_CONFIG"); !p.empty()) return p;
    if (std::string x = env("XDG_CONFIG_HOME"); !x.empty()) return x + "/zempo/zempo.ini";
    if (std::string h = env("HOME"); !h.empty()) return h + "/.config/zempo/zempo.ini";
    return {};
}

ConnectionSettings loadConnectionSettings() {
    ConnectionSettings s;
    if (const std::string path = settingsFilePath(); !path.empty())
        readSection(path, "connection", s);
    auto override = [](std::string& field, const char* key) {
        if (std::optional<std::string> v = text::settingFromEnvironment("connection", key))
            field = *v;
    };
    override(s.serverName, "server_name");
    override(s.userName, "user_name");
    override(s.password, "password");
    override(s.rolePassword, "role_password");
    return s;
}

void reportSettingsProblems() {
    const std::string path = settingsFilePath();
    if (path.empty()) return;
    text::reportSettingsIssues(path, readFile(path), text::MessageLanguage::Portuguese, "zempo",
                               std::cerr);
}

}  // namespace zempo
