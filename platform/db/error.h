#pragma once
// Database errors in Oracle's shape: a code and a text, shown as "ORA-nnnnn: text".
#include <stdexcept>
#include <string>

namespace zempo::db {

class Error : public std::runtime_error {
public:
    // code: the Oracle error number (1 unique constraint, 1403 no data found, 1017 logon denied,
    // 20000-20999 application errors, ...). message: the text after "ORA-nnnnn: ".
    Error(int code, const std::string& message);

    int code() const { return m_code; }
    const std::string& message() const { return m_message; }

private:
    int m_code;
    std::string m_message;
};

// Well-known codes used by the stand-in.
namespace ora {
constexpr int UniqueConstraint = 1;           // ORA-00001
constexpr int InvalidSql = 900;               // ORA-00900 (also: a construct the stand-in lacks)
constexpr int InvalidIdentifier = 904;        // ORA-00904
constexpr int TableNotFound = 942;            // ORA-00942
constexpr int LogonDenied = 1017;             // ORA-01017
constexpr int CannotInsertNull = 1400;        // ORA-01400
constexpr int NoDataFound = 1403;             // ORA-01403
constexpr int TooManyRows = 1422;             // ORA-01422
constexpr int InvalidNumber = 1722;           // ORA-01722
constexpr int ValueTooLarge = 1438;           // ORA-01438: beyond a NUMBER column's precision
constexpr int TextTooLong = 12899;            // ORA-12899: beyond a text column's length
constexpr int DateFormat = 1830;              // ORA-01830 / 1840 / 1843 family
constexpr int NotConnected = 3114;            // ORA-03114
constexpr int SequenceNotFound = 2289;        // ORA-02289
constexpr int IntegrityParent = 2291;         // ORA-02291
constexpr int IntegrityChild = 2292;          // ORA-02292
constexpr int UnhandledUserException = 6510;  // ORA-06510
constexpr int PlsqlError = 6550;              // ORA-06550
constexpr int ValueError = 6502;              // ORA-06502
constexpr int ApplicationError = 20000;       // ORA-20000: the ERP's own refusal, with its reason
constexpr int Deadlock = 60;                  // ORA-00060 (also: database busy)
constexpr int NoDiskSpace = 1653;             // ORA-01653: the database file cannot grow
}  // namespace ora

// A write that found no room on the disk (or hit the file-size limit). The session's whole
// transaction is rolled back with it, so a handler must not carry on as if only the failed
// statement were lost.
inline bool isNoDiskSpace(const Error& e) {
    return e.code() == ora::NoDiskSpace;
}

}  // namespace zempo::db
