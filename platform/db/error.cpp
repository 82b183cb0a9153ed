/*
 * Puts the code, padded to five digits (60 gives "ORA-00060: "), before the message for what(),
 * and keeps both parts separately.
 */
#include "platform/db/error.h"

#include <cstdio>

namespace zempo::db {

namespace {
std::string formatOracle(int code, const std::string& message) {
    char prefix[32];
    std::snprintf(prefix, sizeof prefix, "ORA-%05d: ", code);
    return prefix + message;
}
}  // namespace

Error::Error(int code, const std::string& message)
    : std::runtime_error(formatOracle(code, message)), m_code(code), m_message(message) {}

}  // namespace zempo::db
