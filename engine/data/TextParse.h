#pragma once
// Strict readers of numbers and flags in the invariant culture, and the small text cutters the
// game's data files need. A reader returns nothing for any text that is not exactly its form.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Unicode white space: space separators, line and paragraph separators, U+0009..U+000D, U+0085.
bool IsWhiteSpace(char32_t cp);
std::string_view Trim(std::string_view text);

// [white space][+|-]digits[white space]; a value outside the 32-bit range fails.
std::optional<int32_t> TryParseInt32(std::string_view text);
// The same form for 64-bit integers.
std::optional<int64_t> TryParseInt64(std::string_view text);
// "true" or "false" in any case, with surrounding white space.
std::optional<bool> TryParseBool(std::string_view text);
// [white space][+|-]digits[.digits][(e|E)[+|-]digits][white space], a point as the decimal
// separator and no group separators. A value too large for a float fails; one too small for a float
// (but not for a double) reads as 0.
std::optional<float> TryParseFloat(std::string_view text);

// The float form read as a double; a value too large for a double fails.
std::optional<double> TryParseDouble(std::string_view text);

// Cuts at every separator and keeps empty fields: "a,,b," gives "a", "", "b", "".
std::vector<std::string> Split(std::string_view text, char separator);

}  // namespace engine
