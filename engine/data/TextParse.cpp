/*
 * Turns text into numbers, flags and fields. The readers trim first, then check everything that
 * remains and give an empty optional when a character is out of place, so a partly read number is
 * never returned. Integers are accumulated by hand against a limit; reals have their form scanned
 * before std::from_chars converts them.
 */
#include "engine/data/TextParse.h"

#include <utf8proc.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <type_traits>

#include "engine/data/Utf8.h"

namespace engine {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The byte length of the white space that ends at `end` (0 if none).
std::size_t WhiteSpaceBefore(std::string_view text, std::size_t end) {
    // Step back to the start of the last code point (at most 4 bytes).
    std::size_t start = end;
    // Needs end > 0, which the loop in Trim ensures. Continuation bytes are stepped over, so
    // U+2003 (E2 80 83) is found from its last byte in three steps.
    do {
        --start;
    } while (start > 0 && end - start < 4 &&
             (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80);
    auto cp = utf8::DecodeAt(text, start);
    // The code point must reach exactly to end: in a space followed by a stray 0x80 the step back
    // lands on the space, whose length 1 falls short, so nothing is trimmed.
    if (cp.valid && start + cp.length == end && IsWhiteSpace(cp.value)) return cp.length;
    return 0;
}

}  // namespace

bool IsWhiteSpace(char32_t cp) {
    // U+0085 is a control character by category, so the separator test below would miss it, as it
    // would the tabs and line breaks.
    if ((cp >= 0x09 && cp <= 0x0D) || cp == 0x20 || cp == 0x85 || cp == 0xA0) return true;
    if (cp < 0x80) return false;
    auto cat = utf8proc_category(static_cast<utf8proc_int32_t>(cp));
    return cat == UTF8PROC_CATEGORY_ZS || cat == UTF8PROC_CATEGORY_ZL ||
           cat == UTF8PROC_CATEGORY_ZP;
}

// Invalid bytes stop the trimming at either end. The result is a view into the caller's text and
// lives no longer than that.
std::string_view Trim(std::string_view text) {
    std::size_t begin = 0;
    while (begin < text.size()) {
        auto cp = utf8::DecodeAt(text, begin);
        if (!cp.valid || !IsWhiteSpace(cp.value)) break;
        begin += cp.length;
    }
    std::size_t end = text.size();
    while (end > begin) {
        std::size_t n = WhiteSpaceBefore(text, end);
        if (n == 0) break;
        end -= n;
    }
    return text.substr(begin, end - begin);
}

namespace {

// [white space][+|-]digits[white space] within the range of T.
template <class T>
std::optional<T> ParseInteger(std::string_view text) {
    text = Trim(text);
    if (text.empty()) return std::nullopt;
    bool negative = text[0] == '-';
    if (text[0] == '+' || text[0] == '-') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    // The magnitude, counted unsigned so that the lowest value fits.
    using U = std::make_unsigned_t<T>;
    // For 32 bits the limit is 2147483647, or 2147483648 after a minus sign.
    const U limit = static_cast<U>(std::numeric_limits<T>::max()) + (negative ? 1 : 0);
    U value = 0;
    for (char c : text) {
        if (!IsDigit(c)) return std::nullopt;
        U digit = static_cast<U>(c - '0');
        // Tests before multiplying, so value never wraps. For "2147483648" the last step has value
        // 214748364 and digit 8: (2147483647 - 8) / 10 is 214748363, so it fails; with a minus
        // sign the quotient is 214748364 and it passes.
        if (value > (limit - digit) / 10) return std::nullopt;
        value = value * 10 + digit;
    }
    // Negated while unsigned, since the lowest value has no positive counterpart in T.
    if (negative) return static_cast<T>(U{0} - value);
    return static_cast<T>(value);
}

}  // namespace

std::optional<int32_t> TryParseInt32(std::string_view text) {
    return ParseInteger<int32_t>(text);
}

std::optional<int64_t> TryParseInt64(std::string_view text) {
    return ParseInteger<int64_t>(text);
}

std::optional<bool> TryParseBool(std::string_view text) {
    text = Trim(text);
    // Only ASCII letters are folded, so word must be given in lower case.
    auto is = [text](std::string_view word) {
        if (text.size() != word.size()) return false;
        for (std::size_t i = 0; i < word.size(); ++i) {
            char c = text[i];
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            if (c != word[i]) return false;
        }
        return true;
    };
    if (is("true")) return true;
    if (is("false")) return false;
    return std::nullopt;
}

namespace {

// The scan comes first because from_chars alone would accept "inf" and "nan" and would stop
// quietly after the 1 in "1e". It also skips the sign, as from_chars takes no leading plus.
template <class T>
std::optional<T> ParseReal(std::string_view text) {
    text = Trim(text);
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    std::size_t bodyStart = i;
    std::size_t digits = 0;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
    }
    // Digits on either side of the point will do: ".5" and "5." pass, "." does not.
    if (digits == 0) return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        std::size_t expDigits = 0;
        while (i < text.size() && IsDigit(text[i])) ++i, ++expDigits;
        if (expDigits == 0) return std::nullopt;
    }
    if (i != text.size()) return std::nullopt;

    T value = 0;
    auto [end, ec] = std::from_chars(text.data() + bodyStart, text.data() + text.size(), value);
    if (end != text.data() + text.size()) return std::nullopt;
    if (ec == std::errc::result_out_of_range) {
        // Too large or too small for T; only the latter has a value (zero).
        long double wide = 0.0L;
        auto r = std::from_chars(text.data() + bodyStart, text.data() + text.size(), wide);
        // The wider type tells the two cases apart. As a float, 1e39 is at least 1 and fails,
        // while 1e-50 is below 1 and becomes 0; a number that long double cannot hold either
        // fails.
        if (r.ec != std::errc() || std::fabs(wide) >= 1.0L) return std::nullopt;
        value = 0;
    } else if (ec != std::errc()) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

}  // namespace

std::optional<float> TryParseFloat(std::string_view text) {
    return ParseReal<float>(text);
}

std::optional<double> TryParseDouble(std::string_view text) {
    return ParseReal<double>(text);
}

// The result has at least one field: empty text gives one empty string.
std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        std::size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            fields.emplace_back(text.substr(start));
            return fields;
        }
        fields.emplace_back(text.substr(start, at - start));
        start = at + 1;
    }
}

}  // namespace engine
