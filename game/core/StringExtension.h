#pragma once

#include <optional>
#include <stdexcept>
#include <string>

#include "engine/core/DateTime.h"
#include "engine/math/Color.h"

class DateFormatException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class StringExtension {
public:
    // Reads a date written by DateTimeExtension::ToStringInvariantCulture (and the other forms
    // the invariant culture reads); a text that is no date fails with DateFormatException.
    static engine::DateTime ToDateTimeInvariantCulture(const std::string& text);
    // The same without failing: nothing for a text that is no date.
    static std::optional<engine::DateTime> TryToDateTimeInvariantCulture(const std::string& text);

    // The text in a rich-text colour tag "<color=#RRGGBB>text</color>"; each channel is clamped
    // to 0..1, times 255 and cut toward zero; alpha is ignored.
    static std::string ToRickTextColor(const std::string& source, const engine::Color& color);
};
