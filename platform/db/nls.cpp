// Implicit text conversions of a session, as Oracle does them under its NLS settings.
#include "platform/db/nls.h"

#include "platform/db/error.h"
#include "platform/db/functions_internal.h"

namespace zempo::db {

std::optional<double> NlsSettings::textToNumber(const std::string& text) const {
    double v = 0;
    if (!detail::parseNumberImplicit(text, decimal, v)) return std::nullopt;
    return v;
}

std::optional<double> NlsSettings::textToDate(const std::string& text) const {
    try {
        return detail::parseDateImplicit(*this, text);
    } catch (const Error&) {
        return std::nullopt;
    }
}

double detail::parseDateImplicit(const NlsSettings& nls, const std::string& text) {
    // The session format rarely changes: keep its compiled model per thread.
    thread_local std::string cachedFormat;
    thread_local detail::DateModelPtr cachedModel;
    if (!cachedModel || cachedFormat != nls.dateFormat) {
        cachedModel = detail::compileDateModel(nls.dateFormat);
        cachedFormat = nls.dateFormat;
    }
    return detail::parseDate(*cachedModel, text, nls, detail::Clock{});
}

}  // namespace zempo::db
