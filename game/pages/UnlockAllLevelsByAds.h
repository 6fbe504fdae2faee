#pragma once
// The unlock of every level for 24 hours that three rewarded adverts buy, shared by the
// unlock-all page and the unlock-all button of a locked level's popup. The count of adverts
// watched is saved under "NumberOfWatchRewardToUnlockAllLevel" and held to 0..3; the third
// writes the time of the unlock under "UnlockedAllLevelsImpermanentTime" and unlocks.
//
// The two keys are flushed one after the other: a game stopped between the two leaves a count
// of 3 without the time. The next page to show finds it so and completes the unlock as the third
// advert would have.

#include "game/core/ISaver.h"
#include "game/core/LevelRepository.h"

namespace UnlockAllLevelsByAds {

inline constexpr int MaxNumberWatchedRewards = 3;
inline constexpr const char* LogShowRewardUnlockAllLevel = "SHOW_REWARDED_UNLOCK_ALL_LEVEL";

// The saved count, 0 when missing, held to 0..3.
int LoadCount(ISaver& saver);
// One advert watched: its analytics event, then the count plus one (at most 3) saved and
// flushed. Returns the new count.
int CountAdvert(ISaver& saver, int count);
// The count has reached 3 without the time of the unlock being saved.
bool IsInterrupted(ISaver& saver, int count);
// The time saved and flushed, every level unlocked for a while and "UnlockedAllLevelsByAds"
// sent (the game saves the new unlocks on it). The caller hides its page.
void Complete(ISaver& saver, LevelRepository& levels);
// The time of the unlock, now, as invariant text; flushed.
void SaveUnlockedAllLevelsImpermanentTime(ISaver& saver);

}  // namespace UnlockAllLevelsByAds
