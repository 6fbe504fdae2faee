#pragma once
// Composite formatting: "{index[,alignment][:format]}" items in a pattern, "{{" and "}}" for
// literal braces, the invariant culture.
//
//     Format("Level {0:D3}: {1}", 7, "Tap")      -> "Level 007: Tap"
//     Format("Loading... {0:0}%", 12.5f)          -> "Loading... 13%"
//     Format("<color=#{0:X2}{1:X2}{2:X2}>", 255, 127, 0)
//
// Numbers take the formats of NumberFormat.h, dates those of DateFormat.h; text, characters and
// flags ("True"/"False") ignore the format; a named enum shows its name (a number format shows
// its value). A positive alignment pads on the left to that many code points, a negative one on
// the right.

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/DateTime.h"
#include "engine/data/EnumNames.h"
#include "engine/data/FormatException.h"

namespace engine {

// One argument of a format call; holds views, so it lives only for the call.
class FormatArg {
public:
    enum class Kind { Int32, Int64, UInt64, Float, Double, Bool, Char, Text, Date, Enum };

    FormatArg(int v) : kind_(Kind::Int32), int_(v) {}
    FormatArg(long v) : kind_(sizeof(long) == 4 ? Kind::Int32 : Kind::Int64), int_(v) {}
    FormatArg(long long v) : kind_(Kind::Int64), int_(v) {}
    FormatArg(unsigned v) : kind_(Kind::UInt64), uint_(v) {}
    FormatArg(unsigned long v) : kind_(Kind::UInt64), uint_(v) {}
    FormatArg(unsigned long long v) : kind_(Kind::UInt64), uint_(v) {}
    FormatArg(float v) : kind_(Kind::Float), double_(v) {}
    FormatArg(double v) : kind_(Kind::Double), double_(v) {}
    FormatArg(bool v) : kind_(Kind::Bool), int_(v) {}
    FormatArg(char c) : kind_(Kind::Char), int_(c) {}
    FormatArg(const char* s) : kind_(Kind::Text), text_(s ? s : "") {}
    FormatArg(std::string_view s) : kind_(Kind::Text), text_(s) {}
    FormatArg(const std::string& s) : kind_(Kind::Text), text_(s) {}
    FormatArg(const DateTime& d) : kind_(Kind::Date), date_(d) {}
    template <class E>
    requires std::is_enum_v<E> FormatArg(E e) : kind_(Kind::Enum), int_(static_cast<int64_t>(e)) {
        if constexpr (NamedEnum<E>) {
            if (auto name = EnumToName(e)) text_ = *name;
        }
    }

    // The argument as text with a format specifier (may be empty).
    std::string ToString(std::string_view format) const;

private:
    Kind kind_;
    int64_t int_ = 0;
    uint64_t uint_ = 0;
    double double_ = 0.0;
    std::string_view text_;
    DateTime date_;
};

// Throws FormatException for a malformed pattern, an index without an argument, or a format
// specifier that does not fit its argument.
std::string FormatArgs(std::string_view pattern, std::span<const FormatArg> args);
// For patterns that come from data (translations): a bad pattern logs a warning and gives the
// pattern text itself.
std::string FormatArgsSafe(std::string_view pattern, std::span<const FormatArg> args);

template <class... Args>
std::string Format(std::string_view pattern, const Args&... args) {
    const FormatArg list[] = {FormatArg(args)..., FormatArg(0)};
    return FormatArgs(pattern, std::span<const FormatArg>(list, sizeof...(Args)));
}

template <class... Args>
std::string FormatSafe(std::string_view pattern, const Args&... args) {
    const FormatArg list[] = {FormatArg(args)..., FormatArg(0)};
    return FormatArgsSafe(pattern, std::span<const FormatArg>(list, sizeof...(Args)));
}

}  // namespace engine
