#pragma once
// The settings file that the host and the module read their connection and services from: a
// plain "key=value" file with [sections], lines starting with ';' or '#' being comments, a
// value everything after the first '=', trimmed, taken literally.
//
// It is read only when it is a regular file of at most kSettingsFileLimit bytes. Anything else
// named by the path (a FIFO, a device such as /dev/zero, a folder) is neither waited on nor
// read: the caller says so and goes on with its defaults.
//
// The text is UTF-8; a UTF-8 byte-order mark (which editors on other desktops write) is
// skipped. A file that begins with the byte-order mark of UTF-16 or UTF-32 is not read either:
// its keys would never match, so it is said as a file not read, naming its encoding.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace zempo::text {

// A settings file holds a few dozen short lines; 1 MiB leaves room for any number of comments
// and is still read at once, where a larger file is a mistake (or a device) in its place.
inline constexpr std::uintmax_t kSettingsFileLimit = 1024 * 1024;

enum class SettingsFileState {
    Read,        // its lines are in lines
    Missing,     // no such file (or no path): nothing set
    NotRegular,  // a FIFO, a device, a folder, ...: not read
    TooLarge,    // more than kSettingsFileLimit bytes: not read
    Unreadable,  // it exists but could not be opened or read
    NotUtf8,     // UTF-16 or UTF-32 by its byte-order mark: not read
};

struct SettingsFile {
    SettingsFileState state = SettingsFileState::Missing;
    std::vector<std::string> lines;  // without their line ends
    std::string encoding;            // NotUtf8: "UTF-16LE", "UTF-16BE", "UTF-32LE", "UTF-32BE"
    unsigned mode = 0;               // Read: the permission bits of the file that was read
};

SettingsFile readSettingsFile(const std::string& path);

// Each "key=value" line of the section, key and value trimmed, in the file's order (so the
// last of several equal keys is the one visited last).
void forEachSetting(
    const SettingsFile& file, const std::string& section,
    const std::function<void(const std::string& key, const std::string& value)>& visit);

// Blanks and tabs (and a carriage return) off both ends.
std::string trimmedSetting(const std::string& text);

// What keeps a file that is there from being read, as the module's messages say it after the
// file's name ("não é um arquivo comum"); empty when it was read or is missing.
std::string settingsFileProblem(const SettingsFile& file);

}  // namespace zempo::text
