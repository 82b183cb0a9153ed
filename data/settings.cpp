#include "data/settings.h"

#include <cstdlib>
#include <functional>
#include <iostream>
#include <mutex>
#include <set>
#include <string>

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
    std::string envName = "ZEMPO_" + section + "_" + key;
    for (char& c : envName) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        else if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            c = '_';
    }
    if (const char* v = std::getenv(envName.c_str())) return v;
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
    auto override = [](std::string& field, const char* name) {
        if (const char* v = std::getenv(name)) field = v;
    };
    override(s.serverName, "ZEMPO_SERVER_NAME");
    override(s.userName, "ZEMPO_USER_NAME");
    override(s.password, "ZEMPO_PASSWORD");
    override(s.rolePassword, "ZEMPO_ROLE_PASSWORD");
    return s;
}

}  // namespace zempo
