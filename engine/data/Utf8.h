#pragma once
// Walking UTF-8 text one code point at a time. Bytes that are not valid UTF-8 come out as
// single-byte "code points" flagged invalid, so callers can copy them through unchanged.

#include <cstddef>
#include <string>
#include <string_view>

namespace engine::utf8 {

struct CodePoint {
    char32_t value = 0;
    std::size_t length = 0;  // bytes taken from the text
    bool valid = false;
};

// The code point that starts at text[pos]; pos must be inside the text.
CodePoint DecodeAt(std::string_view text, std::size_t pos);
void Append(std::string& out, char32_t cp);
std::size_t CountCodePoints(std::string_view text);

}  // namespace engine::utf8
