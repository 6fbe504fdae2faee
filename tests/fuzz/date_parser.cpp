// The date readers and the date formats: a text that is no date reads as nothing; a date read
// writes and reads back to itself (to the second in the general form, to the tick in the
// round-trip form); a date pattern that cannot be used is a FormatException.

#include <string>

#include "FuzzSupport.h"
#include "engine/data/DateFormat.h"
#include "engine/data/FormatException.h"

namespace {

void RoundTrips(const engine::DateTime& date) {
    auto general = engine::TryParseInvariantDate(engine::FormatInvariant(date));
    fuzz::Check(general.has_value(), "the general form reads back");
    const int64_t second = engine::TimeSpan::kTicksPerSecond;
    fuzz::Check(general->Ticks() == date.Ticks() - date.Ticks() % second,
                "the general form keeps the date to the second");
    auto exact = engine::TryParseRoundTripDate(engine::FormatRoundTrip(date));
    fuzz::Check(exact.has_value() && *exact == date, "the round-trip form is exact");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = fuzz::Text(data, size);
    if (auto date = engine::TryParseInvariantDate(text)) RoundTrips(*date);
    if (auto date = engine::TryParseRoundTripDate(text)) RoundTrips(*date);
    for (const engine::DateTime& date :
         {engine::DateTime::MinValue(), engine::DateTime::MaxValue(),
          engine::DateTime(2024, 2, 29, 23, 59, 59) + engine::TimeSpan(9'999'999)}) {
        try {
            engine::FormatDate(date, text);
        } catch (const engine::FormatException&) {
        }
    }
    return 0;
}
