#pragma once
// Case mapping of UTF-8 text in any script, with the culture-independent (invariant) rules:
// one code point maps to one code point. Bytes that are not valid UTF-8 are kept as they are.

#include <string>
#include <string_view>

namespace engine {

std::string ToUpper(std::string_view text);
std::string ToLower(std::string_view text);
// The first letter of every word in title case, the rest of the word in lower case. A word is a
// run of letters, marks, digits and apostrophes; "o'neil's 3rd CAR" gives "O'neil's 3rd Car".
std::string ToTitleCase(std::string_view text);

char32_t ToUpperInvariant(char32_t cp);
char32_t ToLowerInvariant(char32_t cp);
bool IsLowerCase(char32_t cp);

// Equal after mapping both to lower case, code point by code point.
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

}  // namespace engine
