/*
 * Wraps utf8proc's decoder and encoder. A decoded length is at least 1, even for a bad byte, so
 * loops that advance by it end.
 */
#include "engine/data/Utf8.h"

#include <utf8proc.h>

namespace engine::utf8 {

CodePoint DecodeAt(std::string_view text, std::size_t pos) {
    utf8proc_int32_t cp = 0;
    auto n = utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(text.data() + pos),
                              static_cast<utf8proc_ssize_t>(text.size() - pos), &cp);
    // The value is the raw byte, not a code point, so check valid before using it.
    if (n <= 0) return {static_cast<unsigned char>(text[pos]), 1, false};
    return {static_cast<char32_t>(cp), static_cast<std::size_t>(n), true};
}

void Append(std::string& out, char32_t cp) {
    utf8proc_uint8_t buf[4];
    auto n = utf8proc_encode_char(static_cast<utf8proc_int32_t>(cp), buf);
    out.append(reinterpret_cast<const char*>(buf), static_cast<std::size_t>(n));
}

// Each invalid byte counts as one.
std::size_t CountCodePoints(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < text.size(); pos += DecodeAt(text, pos).length) ++count;
    return count;
}

}  // namespace engine::utf8
