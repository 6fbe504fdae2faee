#pragma once

#include <string>

#include "engine/core/DateTime.h"
#include "engine/data/DateFormat.h"

class DateTimeExtension {
public:
    // "MM/dd/yyyy HH:mm:ss": the form of every saved date but the notification schedule's.
    static std::string ToStringInvariantCulture(const engine::DateTime& date) {
        return engine::FormatInvariant(date);
    }
};
