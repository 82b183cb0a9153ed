#pragma once
// Every section and key that the host and the module read from the settings file, in one
// table, with the form each value must have; the environment variable that gives each of
// them; and the check of a whole file against the table, so that a mistyped line is named at
// start-up instead of ending, much later, in a missing password or a refused outside call.
//
// What the check names (each with the file and its line, from 1):
//   warning  a section that no reader knows ("[Connection]": section and key names are exact,
//            lower case as the table has them), a key no reader knows in a known section
//            ("pasword="), a key above the first section, a line that is neither "[section]"
//            nor "key=value": the line is ignored, and the message names the known name it
//            was likely meant as;
//   error    a value of a known key that cannot be used ("deadline_ms=dez"): it is not
//            replaced by the default either, what needs it refuses it until it is mended;
//   warning  a file that holds a password or token and that its group or others may read.
// No message repeats the value of a line that may hold a secret: only names, line numbers
// and the values of the number settings.
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/settings_file.h"

namespace zempo::text {

enum class SettingKind {
    Text,           // taken as written
    Secret,         // a password or token: taken as written, never shown
    WholeNumber,    // from 1 to the setting's maximum, digits only
    DecimalNumber,  // a decimal number with '.', as text::toDouble reads it
};

struct KnownSetting {
    const char* section;
    const char* key;  // with numbered, the prefix of the key: "password_" for "password_7"
    SettingKind kind;
    bool numbered = false;        // the key is `key` followed by a whole number (a company)
    std::uint64_t maximum = 0;    // WholeNumber: the largest value taken
    const char* alias = nullptr;  // a shorter environment variable, before ZEMPO_<SECTION>_<KEY>
};

// The table's entry for [section] key (exact names), or nullptr.
const KnownSetting* knownSetting(std::string_view section, std::string_view key);

// The environment variable of [section] key: ZEMPO_<SECTION>_<KEY>, upper case, every character
// other than a letter or digit as '_' ("ZEMPO_CONNECTION_PASSWORD", "ZEMPO_MAIL_PASSWORD_7").
std::string settingVariable(std::string_view section, std::string_view key);

// The value the environment gives [section] key, which takes precedence over the file: the
// setting's alias when set (ZEMPO_PASSWORD for [connection] password), else its
// ZEMPO_<SECTION>_<KEY>; nothing when neither is set.
std::optional<std::string> settingFromEnvironment(std::string_view section, std::string_view key);

// A WholeNumber setting's value: digits only, from 1 to maximum; nothing for anything else.
std::optional<std::uint64_t> wholeNumberSetting(std::string_view text, std::uint64_t maximum);

enum class SettingsIssueKind {
    UnknownSection,    // warning: its lines are ignored
    UnknownKey,        // warning: the line is ignored
    OutsideSection,    // warning: a key above the first [section], ignored
    NotASetting,       // warning: neither [section] nor key=value, ignored
    UnusableValue,     // error: the value of a known key has the wrong form
    ReadableByOthers,  // warning: the file holds a secret and its group or others may read it
};

struct SettingsIssue {
    SettingsIssueKind kind = SettingsIssueKind::NotASetting;
    int line = 0;               // from 1; 0 for the file as a whole or a variable
    std::string section;        // as written
    std::string key;            // as written
    std::string value;          // UnusableValue
    std::string variable;       // UnusableValue given by the environment: the variable (line 0)
    std::string suggestion;     // the known name it was likely meant as; may be empty
    unsigned mode = 0;          // ReadableByOthers: the file's permission bits
    std::uint64_t maximum = 0;  // UnusableValue of a WholeNumber
    SettingKind settingKind = SettingKind::Text;  // UnusableValue

    bool isError() const { return kind == SettingsIssueKind::UnusableValue; }
};

// The issues of a file that was read (none for one that was not), in the order of its lines.
std::vector<SettingsIssue> checkSettings(const SettingsFile& file);

// The number settings given by the environment whose value cannot be used.
std::vector<SettingsIssue> checkSettingsEnvironment();

enum class MessageLanguage { Portuguese, English };

// One line, without a line end: "<path>:<line>: aviso: ..." / "<path>:<line>: warning: ...".
std::string describeSettingsIssue(const SettingsIssue& issue, const std::string& path,
                                  MessageLanguage language);

// Says each issue of the file and of the environment on out, one line each, after
// "<program>: ". The host and the module share this layer, and both check the file when they
// start: an issue already said by this process is not said again.
void reportSettingsIssues(const std::string& path, const SettingsFile& file,
                          MessageLanguage language, const std::string& program, std::ostream& out);

}  // namespace zempo::text
