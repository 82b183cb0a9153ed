#pragma once
// Parameter parsing as the original query component does it: ":name" (also ":1" and
// ':"Quoted Name"') marks a parameter; "::" is a literal colon, so a text's "::=" reaches the
// database as ":=". Names match without regard to case; every occurrence of a name is one
// parameter. Parameters are also found inside comments (as the original parser does); string
// literals are skipped.
#include <string>
#include <string_view>
#include <vector>

namespace zempo::db {

struct ParsedSql {
    // The text with each parameter replaced by "?N" (N = 1-based index into names) and "::"
    // replaced by ":".
    std::string text;
    // Distinct names in order of first occurrence, as first written (without ':' or quotes).
    std::vector<std::string> names;

    // Index of a name (case-insensitive) or -1.
    int indexOf(std::string_view name) const;
};

ParsedSql parseParameters(std::string_view sql);

}  // namespace zempo::db
