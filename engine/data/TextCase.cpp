/*
 * Maps the case of UTF-8 text by decoding a code point, mapping it and encoding the result. The
 * string functions share one loop and differ in the mapper they hand it, while the comparison
 * walks two texts at once with the lower-case mapping.
 */
#include "engine/data/TextCase.h"

#include <utf8proc.h>

#include "engine/data/Utf8.h"

namespace engine {
namespace {

// The result may differ from the input in byte length, so the reserve is a first guess. The mapper
// sees valid code points only; a bad byte is copied past it.
template <class Map>
std::string MapEach(std::string_view text, Map map) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        auto cp = utf8::DecodeAt(text, pos);
        if (cp.valid)
            utf8::Append(out, map(cp.value));
        else
            out.push_back(text[pos]);
        pos += cp.length;
    }
    return out;
}

bool IsWordPart(char32_t cp) {
    if (cp == U'\'' || cp == U'\u2019') return true;
    switch (utf8proc_category(static_cast<utf8proc_int32_t>(cp))) {
        case UTF8PROC_CATEGORY_LU:
        case UTF8PROC_CATEGORY_LL:
        case UTF8PROC_CATEGORY_LT:
        case UTF8PROC_CATEGORY_LM:
        case UTF8PROC_CATEGORY_LO:
        case UTF8PROC_CATEGORY_MN:
        case UTF8PROC_CATEGORY_MC:
        case UTF8PROC_CATEGORY_ME:
        case UTF8PROC_CATEGORY_ND:
            return true;
        default:
            return false;
    }
}

// utf8proc maps the sharp s to the capital sharp s; Unicode's simple mapping (the invariant
// rule) has no upper case for it and keeps it.
constexpr char32_t kSharpS = 0xDF;

// Title case differs from upper case for digraphs: U+01C6 gives U+01C5 here but U+01C4 in
// ToUpperInvariant.
char32_t ToTitle(char32_t cp) {
    if (cp == kSharpS) return cp;
    return static_cast<char32_t>(utf8proc_totitle(static_cast<utf8proc_int32_t>(cp)));
}

}  // namespace

char32_t ToUpperInvariant(char32_t cp) {
    if (cp == kSharpS) return cp;
    return static_cast<char32_t>(utf8proc_toupper(static_cast<utf8proc_int32_t>(cp)));
}

char32_t ToLowerInvariant(char32_t cp) {
    return static_cast<char32_t>(utf8proc_tolower(static_cast<utf8proc_int32_t>(cp)));
}

bool IsLowerCase(char32_t cp) {
    return utf8proc_category(static_cast<utf8proc_int32_t>(cp)) == UTF8PROC_CATEGORY_LL;
}

std::string ToUpper(std::string_view text) {
    return MapEach(text, ToUpperInvariant);
}

std::string ToLower(std::string_view text) {
    return MapEach(text, ToLowerInvariant);
}

// The mapper carries inWord between calls, so it relies on MapEach going in text order. A leading
// digit counts as the first letter: "3RD" gives "3rd".
std::string ToTitleCase(std::string_view text) {
    bool inWord = false;
    return MapEach(text, [&inWord](char32_t cp) {
        if (!IsWordPart(cp)) {
            inWord = false;
            return cp;
        }
        bool first = !inWord;
        inWord = true;
        return first ? ToTitle(cp) : ToLowerInvariant(cp);
    });
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        auto ca = utf8::DecodeAt(a, i);
        auto cb = utf8::DecodeAt(b, j);
        if (ca.valid != cb.valid) return false;
        if (ca.valid ? ToLowerInvariant(ca.value) != ToLowerInvariant(cb.value) : a[i] != b[j])
            return false;
        // The positions advance separately because equal letters can differ in length: the Kelvin
        // sign takes 3 bytes, its lower-case k 1.
        i += ca.length;
        j += cb.length;
    }
    return i == a.size() && j == b.size();
}

}  // namespace engine
