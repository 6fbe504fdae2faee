/*
 * Turns a saved text into a date; only a text that is neither empty nor readable passes through
 * KeepCorrupt on its way to the fallback.
 */
#include "game/core/SavedDate.h"

#include "game/core/StringExtension.h"

engine::DateTime LoadSavedDate(ISaver& saver, const std::string& key, engine::DateTime fallback) {
    const std::string text = saver.Load<std::string>(key, "");
    if (text.empty()) return fallback;
    if (auto date = StringExtension::TryToDateTimeInvariantCulture(text)) return *date;
    saver.KeepCorrupt(key, "\"" + text + "\" is not a date");
    return fallback;
}
