/*
 * Tests a saved start in three steps, each of which can end the load: the kind of the value,
 * whether its text parses, and how far it lies ahead of the caller's clock.
 */
#include "game/core/SavedTimer.h"

#include "game/core/ISaver.h"
#include "game/core/StringExtension.h"

std::optional<engine::DateTime> SavedTimer::LoadStart(ISaver& saver, const std::string& key,
                                                      engine::DateTime now, bool* present) {
    // Taken before any load, so `present` is true even for a value that is rejected further down.
    ISaver::Kind kind = saver.KindAt(key);
    if (present) *present = kind != ISaver::Kind::None;
    if (kind == ISaver::Kind::None) return std::nullopt;
    if (kind != ISaver::Kind::Text) {
        saver.Load<std::string>(key, "");  // keeps it aside, saying what it found
        return std::nullopt;
    }
    std::string text = saver.Load<std::string>(key, "");
    auto date = StringExtension::TryToDateTimeInvariantCulture(text);
    if (!date) {
        saver.KeepCorrupt(key, "\"" + text + "\" is not a date");
        return std::nullopt;
    }
    // The comparison is strict: with `now` at 12:00 a start of 12:10 still counts, and one of
    // 12:11 is put aside.
    if (*date > now.AddMinutes(kMinutesAheadAllowed)) {
        saver.KeepCorrupt(key, "\"" + text + "\" is in the future");
        return std::nullopt;
    }
    return date;
}
