#pragma once
// Session NLS settings: how text converts to numbers and dates and back, as Oracle's
// NLS_NUMERIC_CHARACTERS / NLS_DATE_FORMAT / NLS_DATE_LANGUAGE say.
#include <optional>
#include <string>

namespace zempo::db {

struct NlsSettings {
    char decimal = ',';  // "D" in number formats; decimal separator of implicit conversions
    char group = '.';    // "G"
    std::string dateFormat = "DD/MM/YYYY HH24:MI:SS";   // implicit date <-> text
    std::string dateLanguage = "BRAZILIAN PORTUGUESE";  // month and day names

    // Implicit conversions used when text meets a NUMBER or DATE column or argument.
    // Accept the session's decimal separator and also '.' when unambiguous.
    std::optional<double> textToNumber(const std::string& text) const;
    std::optional<double> textToDate(const std::string& text) const;
};

}  // namespace zempo::db
