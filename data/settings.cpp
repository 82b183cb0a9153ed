#include "data/settings.h"

#include <cstdlib>
#include <fstream>

namespace zempo {

namespace {
std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

std::string trimmed(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t' || s[b] == '\r')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r')) --e;
    return s.substr(b, e - b);
}

// A plain "key=value" file with [sections]; lines starting with ';' or '#' are comments. The
// value is everything after the first '=', trimmed, taken literally.
template <typename Visit>
void forEachInSection(const std::string& path, const std::string& section, Visit visit) {
    std::ifstream in(path);
    if (!in) return;
    std::string line, current;
    while (std::getline(in, line)) {
        const std::string t = trimmed(line);
        if (t.empty() || t[0] == ';' || t[0] == '#') continue;
        if (t.front() == '[' && t.back() == ']') {
            current = trimmed(t.substr(1, t.size() - 2));
            continue;
        }
        if (current != section) continue;
        const size_t eq = t.find('=');
        if (eq == std::string::npos) continue;
        visit(trimmed(t.substr(0, eq)), trimmed(t.substr(eq + 1)));
    }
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
