#pragma once
// The module's configuration: the connection it opens by itself when the host does not hand
// over its session, and the password of the application role. Nothing of it is built in.
//
// Read from the settings file (ZEMPO_CONFIG, else $XDG_CONFIG_HOME/zempo/zempo.ini, else
// ~/.config/zempo/zempo.ini), section [connection], keys server_name (the database file),
// user_name, password, role_password; the environment takes precedence, ZEMPO_SERVER_NAME,
// ZEMPO_USER_NAME, ZEMPO_PASSWORD and ZEMPO_ROLE_PASSWORD before ZEMPO_CONNECTION_<KEY> (see
// platform/text/known_settings.h). Only a regular file of at most 1 MiB is read; anything else
// is said once on standard error and the defaults apply (see platform/text/settings_file.h).
#include <string>

namespace zempo {

struct ConnectionSettings {
    std::string serverName;
    std::string userName;
    std::string password;
    std::string rolePassword;
};

ConnectionSettings loadConnectionSettings();

// One value of the settings file, [section] key=value, trimmed; empty when absent. The
// environment variable ZEMPO_<SECTION>_<KEY> (upper case) takes precedence, so services'
// hosts and tokens can be set per run without touching the file. The key must be one of the
// table of known settings (platform/text/known_settings.cpp); any other is a std::logic_error.
std::string settingValue(const std::string& section, const std::string& key);

// The module's start-up check of its settings: each line of the file that no reader takes or
// whose value cannot be used, and a number setting of the environment that cannot be used, on
// standard error with the file and line, once per process (see platform/text/known_settings.h).
void reportSettingsProblems();

// The path of the settings file that loadConnectionSettings reads.
std::string settingsFilePath();

}  // namespace zempo
