/*
 * Checks settings, from a file already read and from the environment, against one constant table
 * of sections and keys, and words what does not fit in Portuguese or English. checkSettings walks
 * the lines and remembers the section it is in; knownSetting finds a key's entry, usable tests the
 * value and nearest looks for a name the writer may have meant. checkSettingsEnvironment puts the
 * number settings' variables through the same value test. reportSettingsIssues joins both lists,
 * has describeSettingsIssue word each issue, and keeps the messages already said in a set that its
 * calls share under a mutex.
 */
#include "platform/text/known_settings.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/text/numbers.h"

namespace zempo::text {

namespace {

// Every setting read from the file. A reader of a new key adds it here: the module's
// settingValue refuses a key the table does not have, and the start-up check warns about
// every line whose key is not here.
const KnownSetting kKnownSettings[] = {
    // The connection: the host's login, and the module's own connection without DBSync.
    {"connection", "server_name", SettingKind::Text, false, 0, "ZEMPO_SERVER_NAME"},
    {"connection", "user_name", SettingKind::Text, false, 0, "ZEMPO_USER_NAME"},
    {"connection", "password", SettingKind::Secret, false, 0, "ZEMPO_PASSWORD"},
    {"connection", "role_password", SettingKind::Secret, false, 0, "ZEMPO_ROLE_PASSWORD"},
    // The limits of every outside HTTP call: a day and a gigabyte, beyond which a value is a
    // typing error, not a need.
    {"http", "deadline_ms", SettingKind::WholeNumber, false, 86'400'000u},
    {"http", "max_reply_bytes", SettingKind::WholeNumber, false, 1024u * 1024u * 1024u},
    // The postal-code service.
    {"cep", "host", SettingKind::Text},
    {"cep", "token", SettingKind::Secret},
    // Origin monitoring.
    {"niceplanet", "ca_file", SettingKind::Text},
    // The order's e-mail: trusted certificates and each company's remembered password.
    {"mail", "ca_file", SettingKind::Text},
    {"mail", "password_", SettingKind::Secret, true},
    // The SOAP contracts' namespaces.
    {"contratos", "sivirafull_host", SettingKind::Text},
    {"contratos", "safetrace_host", SettingKind::Text},
    {"contratos", "pamcard_host", SettingKind::Text},
    {"contratos", "cargas_cliente", SettingKind::Text},
    // The weighing generator's quality and typification.
    {"pesagem", "QualidadeGerada", SettingKind::DecimalNumber},
    {"pesagem", "TipificacaoGerada", SettingKind::DecimalNumber},
};

// A plain range test works for any char; std::isdigit must not be given a negative value, which a
// byte of UTF-8 text can be.
bool isAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}

// Bytes other than A to Z come back unchanged, so accented letters in UTF-8 are compared byte for
// byte, case included.
char lowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool sameIgnoringCase(std::string_view a, std::string_view b) {
    // Equal sizes are what makes b[i] valid in the loop below.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (lowerAscii(a[i]) != lowerAscii(b[i])) return false;
    return true;
}

bool allDigits(std::string_view t) {
    // all_of is true for an empty range, so the empty text is refused first; otherwise "password_"
    // without a number would pass as a numbered key.
    return !t.empty() && std::all_of(t.begin(), t.end(), isAsciiDigit);
}

// An ordinary key must be equal, case included. A numbered one needs its prefix and then digits
// alone: "password_7" matches "password_", while "password_" and "password_7a" do not. The size is
// tested first because substr throws when it starts past the end.
bool matches(const KnownSetting& s, std::string_view key) {
    if (!s.numbered) return key == s.key;
    const std::string_view prefix(s.key);
    return key.size() > prefix.size() && key.substr(0, prefix.size()) == prefix &&
           allDigits(key.substr(prefix.size()));
}

bool isKnownSection(std::string_view section) {
    return std::any_of(std::begin(kKnownSettings), std::end(kKnownSettings),
                       [&](const KnownSetting& s) { return section == s.section; });
}

// Edits (insertions, deletions, substitutions) from a to b, compared without regard to case.
size_t editDistance(std::string_view a, std::string_view b) {
    // One row of the distance table is enough. When pass i begins, row[j] is the distance from the
    // first i - 1 characters of a to the first j of b; the starting row is j insertions from an
    // empty text.
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        // The previous row's value at j - 1, kept here because the inner loop overwrites row[j -
        // 1] before row[j] needs it.
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            const size_t above = row[j];
            const size_t change = lowerAscii(a[i - 1]) == lowerAscii(b[j - 1]) ? 0 : 1;
            // On the right, row[j] still belongs to the previous row (drop a's character), row[j -
            // 1] is already this row's (insert b's), and diagonal pairs the two characters at no
            // cost when they are equal. A swap of neighbours therefore costs two: "cpe" to "cep"
            // is 2.
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + change});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// The known name that `written` likely stands for: the same but for case, else the nearest
// within two edits (fewer for a short name); empty when none is that near.
std::string nearest(std::string_view written, const std::vector<std::string>& known) {
    for (const std::string& k : known)
        if (sameIgnoringCase(written, k)) return k;
    // In a name of up to four characters two edits would change half of it or more. So "htp" finds
    // "http" at one edit, but "cpe" finds nothing, "cep" being two away.
    const size_t limit = written.size() <= 4 ? 1 : 2;
    std::string best;
    // Starting one past the limit makes the single test d < bestDistance enforce the limit too.
    // Between names equally near, the first in the list stays.
    size_t bestDistance = limit + 1;
    for (const std::string& k : known) {
        const size_t d = editDistance(written, k);
        if (d < bestDistance) {
            best = k;
            bestDistance = d;
        }
    }
    return best;
}

// Each section once, in the table's order, though the table repeats a section for each of its
// keys.
std::vector<std::string> knownSections() {
    std::vector<std::string> out;
    for (const KnownSetting& s : kKnownSettings)
        if (std::find(out.begin(), out.end(), s.section) == out.end()) out.emplace_back(s.section);
    return out;
}

// The keys of a known section as a reader would take `written`: a numbered key's prefix with
// the number that was written, so "Password_7" gives "password_7".
std::vector<std::string> keysOf(std::string_view section, std::string_view written) {
    std::vector<std::string> out;
    for (const KnownSetting& s : kKnownSettings) {
        if (section != s.section) continue;
        if (!s.numbered) {
            out.emplace_back(s.key);
            continue;
        }
        const std::string_view prefix(s.key);
        // Only the length and the digits after the prefix are tested here; how near the front is,
        // nearest decides. "passwort_12" yields "password_12", one edit away.
        if (written.size() > prefix.size() && allDigits(written.substr(prefix.size())))
            out.push_back(std::string(prefix) + std::string(written.substr(prefix.size())));
    }
    return out;
}

// Whether a key names a password or token in some section, also when mistyped ("pasword") or
// written in a section no reader knows ("[Connection]"): its value is a secret all the same.
bool looksSecret(std::string_view key) {
    for (const KnownSetting& s : kKnownSettings) {
        if (s.kind != SettingKind::Secret) continue;
        const std::string_view name(s.key);
        if (s.numbered) {
            // A numbered key must have the prefix exactly but for case, then digits: "PASSWORD_7"
            // counts as a secret.
            if (key.size() > name.size() && sameIgnoringCase(key.substr(0, name.size()), name) &&
                allDigits(key.substr(name.size())))
                return true;
        } else if (editDistance(key, name) <= 2) {
            // Two edits are allowed whatever the key's length, unlike in nearest: "pasword" and
            // "tokn" are one edit from "password" and "token".
            return true;
        }
    }
    return false;
}

// Whether the value can be used as the setting's kind says (an empty value is an absent one).
bool usable(const KnownSetting& s, const std::string& value) {
    if (value.empty()) return true;
    switch (s.kind) {
        case SettingKind::WholeNumber:
            return wholeNumberSetting(value, s.maximum).has_value();
        case SettingKind::DecimalNumber:
            return toDouble(value).has_value();
        // Text and secrets take any value, so they never become an UnusableValue issue. That
        // matters because the message of such an issue prints the value: a form test added for
        // secrets would show them.
        case SettingKind::Text:
        case SettingKind::Secret:
            break;
    }
    return true;
}

// Leaves line at 0 and variable empty: checkSettings fills in the first, checkSettingsEnvironment
// the second.
SettingsIssue unusable(const KnownSetting& s, std::string key, std::string value) {
    SettingsIssue issue;
    issue.kind = SettingsIssueKind::UnusableValue;
    issue.section = s.section;
    issue.key = std::move(key);
    issue.value = std::move(value);
    issue.settingKind = s.kind;
    issue.maximum = s.maximum;
    return issue;
}

// The mask drops the file type bits and leaves at most four octal digits, which fit buf with their
// terminator: 0100644 gives "0644".
std::string octalMode(unsigned mode) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%04o", mode & 07777u);
    return buf;
}

// Tells how to write the value. Anything but WholeNumber gets the decimal advice, which holds
// because usable refuses values of the two number kinds only; another kind with a form of its own
// needs its text here.
std::string expected(const SettingsIssue& i, MessageLanguage language) {
    const bool pt = language == MessageLanguage::Portuguese;
    if (i.settingKind == SettingKind::WholeNumber)
        return (pt ? "informe um número inteiro entre 1 e " : "give a whole number from 1 to ") +
               std::to_string(i.maximum);
    return pt ? "informe um número decimal com ponto, como 24.5"
              : "give a decimal number with a point, such as 24.5";
}

}  // namespace

// The pointer is into the constant table, so it stays valid and the caller does not free it.
const KnownSetting* knownSetting(std::string_view section, std::string_view key) {
    for (const KnownSetting& s : kKnownSettings)
        if (section == s.section && matches(s, key)) return &s;
    return nullptr;
}

std::string settingVariable(std::string_view section, std::string_view key) {
    std::string name = "ZEMPO_";
    name.append(section);
    name += '_';
    name.append(key);
    // Starts after the six characters of "ZEMPO_". Case is the only change to a letter, so no
    // underscore is put between words: [pesagem] QualidadeGerada gives
    // ZEMPO_PESAGEM_QUALIDADEGERADA. Each byte of an accented UTF-8 letter becomes its own '_'.
    for (size_t i = 6; i < name.size(); ++i) {
        char& c = name[i];
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        else if (!((c >= 'A' && c <= 'Z') || isAsciiDigit(c)))
            c = '_';
    }
    return name;
}

std::optional<std::string> settingFromEnvironment(std::string_view section, std::string_view key) {
    const KnownSetting* s = knownSetting(section, key);
    // A variable that is set but empty still counts as set: an empty alias gives an empty value
    // and the long name is not looked at. A key the table lacks skips this step and is looked up
    // by its long name alone.
    if (s && s->alias)
        if (const char* v = std::getenv(s->alias)) return std::string(v);
    if (const char* v = std::getenv(settingVariable(section, key).c_str())) return std::string(v);
    return std::nullopt;
}

std::optional<std::uint64_t> wholeNumberSetting(std::string_view text, std::uint64_t maximum) {
    // Nineteen digits reach at most 9999999999999999999, below the 18446744073709551615 a uint64_t
    // holds, so the loop cannot overflow. Leading zeros count among the nineteen.
    if (!allDigits(text) || text.size() > 19) return std::nullopt;
    std::uint64_t value = 0;
    for (char c : text) value = value * 10 + static_cast<std::uint64_t>(c - '0');
    // With a maximum of 0, the default in KnownSetting, nothing is accepted, so a WholeNumber
    // entry in the table must state its maximum.
    if (value == 0 || value > maximum) return std::nullopt;
    return value;
}

std::vector<SettingsIssue> checkSettings(const SettingsFile& file) {
    std::vector<SettingsIssue> issues;
    if (file.state != SettingsFileState::Read) return issues;
    const std::vector<std::string> sections = knownSections();
    std::string current;
    bool inSection = false, currentKnown = false, holdsSecret = false;
    int number = 0;
    for (const std::string& line : file.lines) {
        // Counted before blank and comment lines are skipped, so the number is the line's place in
        // the file.
        ++number;
        const std::string t = trimmedSetting(line);
        if (t.empty() || t[0] == ';' || t[0] == '#') continue;
        SettingsIssue issue;
        issue.line = number;
        if (t.size() >= 2 && t.front() == '[' && t.back() == ']') {
            current = trimmedSetting(t.substr(1, t.size() - 2));
            // Never reset: OutsideSection can only be said of lines above the first header, known
            // or not.
            inSection = true;
            currentKnown = isKnownSection(current);
            if (!currentKnown) {
                issue.kind = SettingsIssueKind::UnknownSection;
                issue.section = current;
                issue.suggestion = nearest(current, sections);
                issues.push_back(std::move(issue));
            }
            continue;
        }
        // The first '=' splits the line, so a value may contain others: "token=ab=cd" has the
        // value "ab=cd".
        const size_t eq = t.find('=');
        const std::string key =
            eq == std::string::npos ? std::string() : trimmedSetting(t.substr(0, eq));
        // Stands before the unknown-section skip so that a password under "[Connection]" still
        // counts for the permission check at the end. The key test comes first: a key that is not
        // empty means eq was found, so eq + 1 is a real position. A secret left empty does not
        // count.
        if (!key.empty() && looksSecret(key) && !trimmedSetting(t.substr(eq + 1)).empty())
            holdsSecret = true;
        // The lines of an unknown section were said with its header.
        if (inSection && !currentKnown) continue;
        // Empty both for a line without '=' and for one with nothing before it, such as "=abc".
        if (key.empty()) {
            issue.kind = SettingsIssueKind::NotASetting;
            issue.section = current;
            issues.push_back(std::move(issue));
            continue;
        }
        issue.key = key;
        if (!inSection) {
            issue.kind = SettingsIssueKind::OutsideSection;
            issues.push_back(std::move(issue));
            continue;
        }
        const KnownSetting* s = knownSetting(current, key);
        if (!s) {
            issue.kind = SettingsIssueKind::UnknownKey;
            issue.section = current;
            // Only keys of the current section are offered; a key that belongs to another section
            // gets no hint of that.
            issue.suggestion = nearest(key, keysOf(current, key));
            issues.push_back(std::move(issue));
            continue;
        }
        std::string value = trimmedSetting(t.substr(eq + 1));
        if (!usable(*s, value)) {
            SettingsIssue bad = unusable(*s, key, std::move(value));
            bad.line = number;
            issues.push_back(std::move(bad));
        }
    }
    if (holdsSecret && (file.mode & (S_IRGRP | S_IROTH)) != 0) {
        SettingsIssue issue;
        issue.kind = SettingsIssueKind::ReadableByOthers;
        issue.mode = file.mode;
        issues.push_back(std::move(issue));
    }
    return issues;
}

std::vector<SettingsIssue> checkSettingsEnvironment() {
    std::vector<SettingsIssue> issues;
    for (const KnownSetting& s : kKnownSettings) {
        // A numbered entry holds only a prefix, which names no single variable to look up, and
        // text and secrets have no form to fail.
        if (s.numbered || s.kind == SettingKind::Text || s.kind == SettingKind::Secret) continue;
        const std::optional<std::string> value = settingFromEnvironment(s.section, s.key);
        if (!value || usable(s, *value)) continue;
        SettingsIssue issue = unusable(s, s.key, *value);
        // The number settings in the table have no alias, so the value above came from this
        // variable. Give one an alias and the message could name the wrong variable.
        issue.variable = settingVariable(s.section, s.key);
        issues.push_back(std::move(issue));
    }
    return issues;
}

std::string describeSettingsIssue(const SettingsIssue& i, const std::string& path,
                                  MessageLanguage language) {
    const bool pt = language == MessageLanguage::Portuguese;
    const std::string where = path + ":" + std::to_string(i.line) + ": ";
    const std::string warning = where + (pt ? "aviso: " : "warning: ");
    switch (i.kind) {
        case SettingsIssueKind::UnknownSection: {
            std::string m =
                warning + (pt ? "seção [" + i.section + "] desconhecida; suas linhas são ignoradas"
                              : "unknown section [" + i.section + "]; its lines are ignored");
            if (!i.suggestion.empty())
                m += pt ? " (seria [" + i.suggestion + "]?)"
                        : " (did you mean [" + i.suggestion + "]?)";
            return m;
        }
        case SettingsIssueKind::UnknownKey: {
            std::string m = warning + (pt ? "chave " + i.key + " desconhecida na seção [" +
                                                i.section + "]; a linha é ignorada"
                                          : "unknown key " + i.key + " in [" + i.section +
                                                "]; the line is ignored");
            if (!i.suggestion.empty())
                m +=
                    pt ? " (seria " + i.suggestion + "?)" : " (did you mean " + i.suggestion + "?)";
            return m;
        }
        case SettingsIssueKind::OutsideSection:
            return warning +
                   (pt ? "a chave " + i.key + " está antes de qualquer [seção]; a linha é ignorada"
                       : "the key " + i.key + " stands before any [section]; the line is ignored");
        case SettingsIssueKind::NotASetting:
            return warning + (pt ? "a linha não é uma [seção] nem chave=valor; ela é ignorada"
                                 : "the line is neither a [section] nor key=value; it is "
                                   "ignored");
        case SettingsIssueKind::UnusableValue: {
            const std::string setting = "[" + i.section + "] " + i.key;
            // From the environment the variable comes first, as in "ZEMPO_HTTP_DEADLINE_MS ([http]
            // deadline_ms)", since that is what has to be changed.
            const std::string what =
                i.variable.empty() ? setting : i.variable + " (" + setting + ")";
            const std::string head = i.variable.empty() ? where + (pt ? "erro: " : "error: ")
                                                        : std::string(pt ? "erro: " : "error: ");
            // The one message that repeats a value, possible because only number settings get
            // here.
            return head + what + " = \"" + i.value + "\"" +
                   (pt ? " não pode ser usado: " : " cannot be used: ") + expected(i, language) +
                   (pt ? "; o que depende dele é recusado até que seja corrigido"
                       : "; what needs it is refused until it is mended");
        }
        case SettingsIssueKind::ReadableByOthers:
            return pt ? "aviso: o arquivo de configuração " + path +
                            " guarda uma senha e outros usuários podem lê-lo (modo " +
                            octalMode(i.mode) + "); deixe-o só para o dono: chmod 600 " + path
                      : "warning: the settings file " + path +
                            " holds a password and other users can read it (mode " +
                            octalMode(i.mode) + "); make it its owner's only: chmod 600 " + path;
    }
    // Each kind returns above; this serves only a value outside the enumeration.
    return {};
}

void reportSettingsIssues(const std::string& path, const SettingsFile& file,
                          MessageLanguage language, const std::string& program, std::ostream& out) {
    static std::mutex mutex;
    // Grows for the life of the process and is never cleared. The text includes path and line, so
    // an issue that moves to another line is said again.
    static std::set<std::string> said;
    std::vector<SettingsIssue> issues = checkSettings(file);
    for (SettingsIssue& i : checkSettingsEnvironment()) issues.push_back(std::move(i));
    // Taken after the checks, which share nothing. It covers the set and the writing, so the lines
    // of two threads calling this do not mix.
    const std::lock_guard<std::mutex> lock(mutex);
    for (const SettingsIssue& i : issues) {
        // The issue itself, whatever the language it is said in.
        const std::string id = describeSettingsIssue(i, path, MessageLanguage::English);
        if (said.insert(id).second)
            out << program << ": " << describeSettingsIssue(i, path, language) << "\n";
    }
    out.flush();
}

}  // namespace zempo::text
