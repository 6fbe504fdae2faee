/*
 * Sends level progress events to analytics and remembers in the preferences which level starts
 * were already sent. The constructor restores that record, and LogLevelStart checks it, extends it
 * and writes it back at once. The other events share LogLevel, which keeps no lasting record and
 * sends on each call.
 */
#include "game/ads/LogLevelFirebase.h"

#include "engine/core/Log.h"
#include "engine/data/Format.h"
#include "engine/data/Json.h"
#include "engine/data/PreferenceStore.h"
#include "engine/platform/Analytics.h"
#include "game/core/PlayerPrefsKey.h"
#include "game/core/PlayerPrefsSaver.h"

LogLevelFirebase::LogLevelFirebase() {
    // A broken record must not stop the game: the saver keeps it aside and starts are reported
    // afresh.
    PlayerPrefsSaver saver;
    if (saver.Load<std::string>(PlayerPrefsKey::LogLevelStart, "").empty()) return;
    logLevelStart =
        saver.LoadTolerant<engine::OrderedMap<int, std::string>>(PlayerPrefsKey::LogLevelStart, {});
}

void LogLevelFirebase::LogLevelStart(int levelOrder) {
    // The restored record makes this hold across runs too: level 7 sends START_LEVEL_007 once, and
    // later calls with 7 end here.
    if (logLevelStart.Contains(levelOrder)) return;
    std::string name = engine::Format("START_LEVEL_{0:D3}", levelOrder);
    logLevelStart.Insert(levelOrder, name);
    engine::Analytics::Current().LogEvent(name);
    isDirty = true;
    SaveLogLevelStart();
}

void LogLevelFirebase::SaveLogLevelStart() {
    if (!isDirty) return;
    engine::PreferenceStore::Current().SetString(PlayerPrefsKey::LogLevelStart,
                                                 engine::ToJson(logLevelStart));
    isDirty = false;
}

void LogLevelFirebase::LogLevel(int levelOrder, std::map<int, std::string>& cached,
                                const char* prefix) {
    // The map saves building the name again; it does not hold back repeated events.
    auto it = cached.find(levelOrder);
    if (it == cached.end())
        it = cached.emplace(levelOrder, engine::Format("{0}{1:D3}", prefix, levelOrder)).first;
    engine::Analytics::Current().LogEvent(it->second);
}
