/*
 * Offers the engine's invariant date parser in a throwing and a non-throwing form, so both accept
 * the same texts, and builds rich-text colour tags.
 */
#include "game/core/StringExtension.h"

#include <algorithm>

#include "engine/data/DateFormat.h"
#include "engine/data/Format.h"

engine::DateTime StringExtension::ToDateTimeInvariantCulture(const std::string& text) {
    auto date = engine::TryParseInvariantDate(text);
    if (!date)
        throw DateFormatException("String '" + text + "' was not recognized as a valid DateTime.");
    return *date;
}

std::optional<engine::DateTime> StringExtension::TryToDateTimeInvariantCulture(
    const std::string& text) {
    return engine::TryParseInvariantDate(text);
}

std::string StringExtension::ToRickTextColor(const std::string& source,
                                             const engine::Color& color) {
    // Clamping first keeps each channel within two hex digits. For example 0.5 gives 127.5, cut to
    // 127 and written 7F, so the colour (1, 0.5, 0) becomes FF7F00.
    auto channel = [](float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * 255.0f); };
    return engine::Format("<color=#{0:X2}{1:X2}{2:X2}>{3}</color>", channel(color.r),
                          channel(color.g), channel(color.b), source);
}
