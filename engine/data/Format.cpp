/*
 * Fills patterns such as "{0,-5:N2}" with arguments. FormatArgs copies literal text and, for each
 * item, reads the index, the optional alignment and the optional specifier, has
 * FormatArg::ToString turn the argument into text by its kind, and pads the result. A malformed
 * pattern, a missing argument or a result over the size limit ends in a FormatException from
 * Malformed; FormatArgsSafe logs that exception and hands back the pattern unfilled.
 */
#include "engine/data/Format.h"

#include "engine/core/Log.h"
#include "engine/data/DateFormat.h"
#include "engine/data/NumberFormat.h"
#include "engine/data/Utf8.h"

namespace engine {
namespace {

constexpr int kMaxIndex = 999'999;
constexpr int kMaxAlignment = 999'999;
// Patterns come from translation data: one must not be able to ask for hundreds of megabytes.
constexpr std::size_t kMaxOutput = 64 * 1024;

[[noreturn]] void Malformed(std::string_view pattern, std::size_t at, const std::string& why) {
    throw FormatException("format pattern \"" + std::string(pattern) + "\" at " +
                          std::to_string(at) + ": " + why);
}

[[noreturn]] void TooLong(std::string_view pattern, std::size_t at) {
    Malformed(pattern, at,
              "the result would be longer than " + std::to_string(kMaxOutput) + " bytes");
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

void SkipSpaces(std::string_view p, std::size_t& i) {
    while (i < p.size() && p[i] == ' ') ++i;
}

int ReadNumber(std::string_view p, std::size_t& i, int max, const char* what) {
    if (i >= p.size() || !IsDigit(p[i])) Malformed(p, i, std::string("expected ") + what);
    long value = 0;
    while (i < p.size() && IsDigit(p[i])) {
        value = value * 10 + (p[i++] - '0');
        // Tested after each digit, so the value stays below ten times the limit plus ten and
        // cannot overflow, however many digits follow.
        if (value > max) Malformed(p, i, std::string(what) + " is too large");
    }
    return static_cast<int>(value);
}

}  // namespace

std::string FormatArg::ToString(std::string_view format) const {
    // Whole signed numbers, bool, char and enum share int_. Bool, char and text ignore the
    // specifier.
    switch (kind_) {
        case Kind::Int32:
            return FormatInteger(int_, 32, format);
        case Kind::Int64:
            return FormatInteger(int_, 64, format);
        case Kind::UInt64:
            return FormatUnsigned(uint_, format);
        case Kind::Float:
            return FormatFloating(double_, true, format);
        case Kind::Double:
            return FormatFloating(double_, false, format);
        case Kind::Bool:
            return int_ ? "True" : "False";
        case Kind::Char:
            return std::string(1, static_cast<char>(int_));
        case Kind::Text:
            return std::string(text_);
        case Kind::Date:
            return FormatDate(date_, format);
        case Kind::Enum:
            // An enum shows its name only when it has one and no specifier is given; otherwise its
            // number is formatted.
            if (!format.empty() || text_.empty()) return FormatInteger(int_, 64, format);
            return std::string(text_);
    }
    return {};
}

std::string FormatArgs(std::string_view p, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(p.size() + 16 * args.size());
    for (std::size_t i = 0; i < p.size();) {
        char c = p[i];
        if (c == '}') {
            if (i + 1 < p.size() && p[i + 1] == '}') {
                out.push_back('}');
                i += 2;
                continue;
            }
            Malformed(p, i, "'}' without '{' (write \"}}\" for a brace)");
        }
        if (c != '{') {
            out.push_back(c);
            ++i;
            continue;
        }
        if (i + 1 < p.size() && p[i + 1] == '{') {
            out.push_back('{');
            i += 2;
            continue;
        }
        std::size_t start = i++;
        int index = ReadNumber(p, i, kMaxIndex, "an argument index");
        SkipSpaces(p, i);
        int alignment = 0;
        if (i < p.size() && p[i] == ',') {
            ++i;
            SkipSpaces(p, i);
            bool left = i < p.size() && p[i] == '-';
            if (left) ++i;
            alignment = ReadNumber(p, i, kMaxAlignment, "an alignment");
            if (left) alignment = -alignment;
            SkipSpaces(p, i);
        }
        std::string_view spec;
        if (i < p.size() && p[i] == ':') {
            std::size_t specStart = ++i;
            while (i < p.size() && p[i] != '}') {
                if (p[i] == '{') Malformed(p, i, "'{' inside a format specifier");
                ++i;
            }
            spec = p.substr(specStart, i - specStart);
        }
        if (i >= p.size() || p[i] != '}') Malformed(p, start, "format item without '}'");
        ++i;
        // Checked once the item has parsed, so a malformed item is reported as malformed even if
        // its argument is missing too.
        if (static_cast<std::size_t>(index) >= args.size())
            Malformed(p, start,
                      "argument " + std::to_string(index) + " is missing (" +
                          std::to_string(args.size()) + " given)");
        std::string text = args[static_cast<std::size_t>(index)].ToString(spec);
        std::size_t width = static_cast<std::size_t>(alignment < 0 ? -alignment : alignment);
        // The width counts code points, not bytes: "é" takes two bytes in UTF-8, yet alignment 3
        // adds two spaces. Without an alignment the count is not needed.
        std::size_t length = width > 0 ? utf8::CountCodePoints(text) : 0;
        std::size_t padding = length < width ? width - length : 0;
        // Tested before the padding is made, so {0,999999} throws here without first building that
        // many spaces.
        if (out.size() + padding + text.size() > kMaxOutput) TooLong(p, start);
        // A positive alignment puts the text to the right: "42" with 5 gets three spaces in front,
        // with -5 three behind.
        if (alignment > 0) out.append(padding, ' ');
        out += text;
        if (alignment < 0) out.append(padding, ' ');
    }
    // Literal text is not measured in the loop, so a pattern ending in a long stretch of it is
    // caught here.
    if (out.size() > kMaxOutput) TooLong(p, p.size());
    return out;
}

std::string FormatArgsSafe(std::string_view pattern, std::span<const FormatArg> args) {
    // Exceptions of other types, such as std::bad_alloc, still reach the caller.
    try {
        return FormatArgs(pattern, args);
    } catch (const FormatException& e) {
        Log::Warning(e.what());
        return std::string(pattern);
    }
}

}  // namespace engine
