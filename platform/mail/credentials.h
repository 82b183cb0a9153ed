#pragma once
// The remembered mail password of a company's buyer, kept in the settings file (section
// [mail], key password_<company>) and never in the database. The environment variable
// ZEMPO_MAIL_PASSWORD_<company> takes precedence over the file, as for every setting.
//
// The file is the "key=value" file with [sections] that the module's settings read: lines
// starting with ';' or '#' are comments, a value is everything after the first '=', trimmed,
// and the last of several equal keys wins. Writing keeps every other line as it was and
// leaves the file owner-only (0600), written whole beside it and renamed into place, so a
// failure halfway leaves the old file.
#include <cstdint>
#include <string>

namespace zempo::mail {

// "password_<company>".
std::string passwordKey(int64_t company);

// The password remembered for the company; empty when there is none (also when the file is
// missing). Throws std::runtime_error when the file exists but cannot be read or is larger
// than 1 MiB.
std::string storedPassword(const std::string& settingsPath, int64_t company);

// Stores the password for the company, creating the file (and its folder, 0700) when needed.
// Throws std::invalid_argument for a password that the file cannot hold as typed (empty,
// a line break or other control character, blanks at either end) and std::runtime_error when
// the file cannot be written (its text names the file, never the password).
void rememberPassword(const std::string& settingsPath, int64_t company,
                      const std::string& password);

// Removes the company's password from the file; nothing happens when it holds none.
void forgetPassword(const std::string& settingsPath, int64_t company);

}  // namespace zempo::mail
