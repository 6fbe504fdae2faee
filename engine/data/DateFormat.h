#pragma once
// Dates as text, in the invariant culture and without time zones: every date is a local date.
//
// - The general form "MM/dd/yyyy HH:mm:ss", month first ("03/05/2024 07:08:09" is 5 March
//   2024), the form of saved dates.
// - The round-trip form "yyyy-MM-ddTHH:mm:ss.fffffff", exact to the tick.
// - Custom patterns for display: yyyy yy y MM M dd d HH H hh h mm m ss s f..fffffff F..FFFFFFF
//   tt t, ':' and '/', 'quoted' and \escaped literals; and the standard letters d (MM/dd/yyyy),
//   g (MM/dd/yyyy HH:mm), G (general), o/O (round trip), s (yyyy-MM-ddTHH:mm:ss), t (HH:mm),
//   T (HH:mm:ss).
//
// Readers return nothing for a text that is no date, so the caller chooses what to do.

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/DateTime.h"

namespace engine {

std::string FormatInvariant(const DateTime& date);
// Reads the general form back; also accepts one-digit month, day, hour, minute and second, no
// seconds, a date without time, a fraction of a second, and the yyyy-MM-dd[(T| )HH:mm[:ss]]
// form. Surrounding white space is allowed.
std::optional<DateTime> TryParseInvariantDate(std::string_view text);

std::string FormatRoundTrip(const DateTime& date);
// yyyy-MM-ddTHH:mm:ss with 0 to 7 fraction digits; a time zone suffix is refused.
std::optional<DateTime> TryParseRoundTripDate(std::string_view text);

// Throws FormatException for a pattern it does not know.
std::string FormatDate(const DateTime& date, std::string_view format);

}  // namespace engine
