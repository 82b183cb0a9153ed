#pragma once
// JSON documents as the outside services exchange them: members keep their order of insertion
// (nlohmann::ordered_json), text is written as UTF-8 characters rather than \u escapes, and a
// number can be written exactly as a text gives it ("12345", "1.50"), which a double could not
// keep.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace zempo::net {

using Json = nlohmann::ordered_json;

// A JSON number that is written exactly as text gives it. Throws std::invalid_argument when the
// text is not a JSON number (leading zeros, blanks, a sign "+", "NaN" ...).
Json jsonNumber(std::string_view text);
// Whether text is one JSON number as the grammar defines it.
bool isJsonNumberText(std::string_view text);
// Whether the value was made by jsonNumber; its text then.
bool isVerbatimNumber(const Json& value);
std::string verbatimNumberText(const Json& value);

// The compact JSON text of a value: members in order, non-ASCII characters as UTF-8, numbers
// made by jsonNumber as given. Throws std::invalid_argument when a text is not valid UTF-8.
std::string toJsonText(const Json& value);

// The deepest nesting of arrays and objects parseJson takes. Outside replies are read within it,
// so that no document can exhaust the stack of the code that walks or writes it later.
inline constexpr int kMaxJsonDepth = 512;

// Parses a JSON text; throws std::invalid_argument naming the position of the fault, and only
// that, for any text: invalid UTF-8, a number out of range ("1e999"), nesting deeper than
// maxDepth. The message never quotes the text itself.
Json parseJson(std::string_view text, int maxDepth = kMaxJsonDepth);

// Whether text is valid UTF-8 (no overlong forms, surrogates or code points past U+10FFFF).
bool isValidUtf8(std::string_view text);
// The text with every byte that is not part of a valid UTF-8 sequence replaced by U+FFFD.
std::string toValidUtf8(std::string_view text);

// The text of a value as the original's JSON values give it: a string as it is (no quotes),
// every other value as its JSON text ("12", "true", "null").
std::string jsonValueText(const Json& value);

}  // namespace zempo::net
