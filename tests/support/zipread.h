#pragma once
// Reads one member of a zip file (stored or deflated), for checking the spreadsheets the
// export writes. The inflater is the system's zlib.
#include <string>
#include <vector>

namespace zempo::test {

// The member's bytes; throws std::runtime_error when the file or member is missing.
std::string zipMember(const std::string& zipPath, const std::string& member);
std::vector<std::string> zipMembers(const std::string& zipPath);

}  // namespace zempo::test
