#pragma once
// The host's settings: the database file and the login it connects with, read from the same
// settings file as the module's own connection (ZEMPO_CONFIG, else
// $XDG_CONFIG_HOME/zempo/zempo.ini, else ~/.config/zempo/zempo.ini; section [connection], keys
// server_name, user_name, password), the environment taking precedence: ZEMPO_SERVER_NAME,
// ZEMPO_USER_NAME and ZEMPO_PASSWORD, else ZEMPO_CONNECTION_<KEY>. No credential is built in.
// Only a regular file of at most 1 MiB is read; for anything else the host says so on standard
// error and goes on with the defaults (see platform/text/settings_file.h). Each line of the
// file that no reader takes, or whose value cannot be used, is named on standard error with
// its file and line (platform/text/known_settings.h).
#include <string>

namespace zempo::host {

struct HostSettings {
    std::string serverName;  // the database file; empty: the default under the data folder
    std::string userName;
    std::string password;
};

std::string settingsFilePath();
HostSettings loadSettings();

// The default database file: $XDG_DATA_HOME/zempo/zempo.db, else ~/.local/share/zempo/zempo.db.
std::string defaultDatabaseFile();

// Writes user_name and password into the [connection] section of the settings file, keeping
// every other line; the file is created readable by its owner only. Throws on failure, and
// when the path names a file that is not read (it is then left as it is).
void storeLogin(const std::string& userName, const std::string& password);

// A random password for a new demo database's user.
std::string generatePassword();

}  // namespace zempo::host
