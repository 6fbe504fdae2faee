#pragma once
// The start of a saved timer (a day of quests, levels opened for a while). Only a date of the
// past starts one: a value of another kind, a text that is no date, or a date further ahead than
// a clock set back a little explains would hold the timer open for ever, so it is kept aside
// under "<key>.corrupt" and the timer counts as run out.

#include <optional>
#include <string>

#include "engine/core/DateTime.h"

class ISaver;

class SavedTimer {
public:
    // How far ahead of the clock a saved start may be and still count (the clock set back).
    static constexpr double kMinutesAheadAllowed = 10;

    // The start saved under `key`; nothing when there is none or it was kept aside (logged).
    // `present` is set when the key held anything at all.
    static std::optional<engine::DateTime> LoadStart(ISaver& saver, const std::string& key,
                                                     engine::DateTime now, bool* present = nullptr);
};
