#pragma once
// Walking UTF-8 text one code point at a time. Bytes that are not valid UTF-8 come out as
// single-byte "code points" flagged invalid, so callers can copy them through unchanged.

#include <cstddef>
#include <cstdint>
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

// The length of the well-formed sequence at p (whose lead byte is 0x80 or above), or 0 when there
// is none: no overlong forms, no surrogates, nothing past U+10FFFF (what JSON readers and
// printers accept).
inline std::size_t WellFormedLength(const unsigned char* p, const unsigned char* end) {
    auto cont = [&](std::size_t i, unsigned char lo = 0x80, unsigned char hi = 0xBF) {
        return end - p > static_cast<std::ptrdiff_t>(i) && p[i] >= lo && p[i] <= hi;
    };
    unsigned char c = *p;
    if (c >= 0xC2 && c <= 0xDF) return cont(1) ? 2 : 0;
    if (c == 0xE0) return cont(1, 0xA0) && cont(2) ? 3 : 0;
    if ((c >= 0xE1 && c <= 0xEC) || c == 0xEE || c == 0xEF) return cont(1) && cont(2) ? 3 : 0;
    if (c == 0xED) return cont(1, 0x80, 0x9F) && cont(2) ? 3 : 0;
    if (c == 0xF0) return cont(1, 0x90) && cont(2) && cont(3) ? 4 : 0;
    if (c >= 0xF1 && c <= 0xF3) return cont(1) && cont(2) && cont(3) ? 4 : 0;
    if (c == 0xF4) return cont(1, 0x80, 0x8F) && cont(2) && cont(3) ? 4 : 0;
    return 0;
}

}  // namespace engine::utf8
