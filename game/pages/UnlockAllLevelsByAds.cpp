/*
 * Holds no state of its own: callers keep the count, pass it in and take back the new one, while
 * the saver carries it between pages and runs.
 */
#include "game/pages/UnlockAllLevelsByAds.h"

#include <algorithm>

#include "engine/core/DateTime.h"
#include "game/core/DateTimeExtension.h"
#include "game/core/Message.h"
#include "game/core/PlayerPrefsKey.h"
#include "game/pages/PageActions.h"

namespace UnlockAllLevelsByAds {

int LoadCount(ISaver& saver) {
    const int saved = saver.Load<int>(PlayerPrefsKey::NumberOfWatchRewardToUnlockAllLevel, 0);
    // A saved 7 reads as 3 and a saved -1 as 0.
    return std::clamp(saved, 0, MaxNumberWatchedRewards);
}

int CountAdvert(ISaver& saver, int count) {
    PageActions::LogEvent(LogShowRewardUnlockAllLevel);
    count = std::clamp(count + 1, 0, MaxNumberWatchedRewards);
    saver.Save<int>(PlayerPrefsKey::NumberOfWatchRewardToUnlockAllLevel, count);
    saver.Save();
    return count;
}

bool IsInterrupted(ISaver& saver, int count) {
    // A count of 3 with the time present is a finished unlock and gives false.
    return count >= MaxNumberWatchedRewards &&
           !saver.Has(PlayerPrefsKey::UnlockedAllLevelsImpermanentTime);
}

void SaveUnlockedAllLevelsImpermanentTime(ISaver& saver) {
    saver.Save<std::string>(PlayerPrefsKey::UnlockedAllLevelsImpermanentTime,
                            DateTimeExtension::ToStringInvariantCulture(engine::Clock::Now()));
    saver.Save();
}

void Complete(ISaver& saver, LevelRepository& levels) {
    SaveUnlockedAllLevelsImpermanentTime(saver);
    levels.UnlockAllLevelsTemporary();
    // Sent last, so listeners find the levels already unlocked.
    Messenger::Broadcast(Message::UnlockedAllLevelsByAds);
}

}  // namespace UnlockAllLevelsByAds
