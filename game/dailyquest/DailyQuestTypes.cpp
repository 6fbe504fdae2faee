/*
 * Fills two separate tables. Quest and DailyQuestContainer go to the registry passed in, while
 * progressions, conditions, rewards and invokers go to the static JsonTypes table, each under the
 * interface it is held by.
 */
#include "game/dailyquest/DailyQuestTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/data/JsonTypes.h"
#include "game/dailyquest/DailyQuestContainer.h"
#include "game/dailyquest/Quest.h"
#include "game/dailyquest/QuestCondition.h"
#include "game/dailyquest/QuestProgression.h"
#include "game/dailyquest/QuestProgressionInvokers.h"
#include "game/dailyquest/QuestRewards.h"
#include "game/dailyquest/WinWithThreeStarsQuestProgressionInvoker.h"

namespace {
// T is the class to register and B the interface it is registered under. The shared prefix is
// added here, so "QuestCondition" is stored as "Game.DailyQuest.QuestCondition".
template <class T, class B>
void Name(const char* name) {
    engine::JsonTypes::Register<T, B>(std::string("Game.DailyQuest.") + name, "Game");
}
}  // namespace

void RegisterDailyQuestTypes(engine::TypeRegistry& registry) {
    registry.Register<Quest>();
    registry.Register<DailyQuestContainer>();
    // Saved texts and quest files hold these names: they never change.
    Name<QuestProgression, IQuestProgression>("QuestProgression");
    Name<QuestCondition, IQuestCondition>("QuestCondition");
    // Both rewards go under IQuestReward with different names, which is how a saved entry tells
    // one from the other.
    Name<QuestRewardCurrency, IQuestReward>("QuestRewardCurrency");
    Name<QuestRewardCurrencyMultiple, IQuestReward>("QuestRewardCurrencyMultiple");
    using I = IQuestProgressionInvoker;
    // The name is a literal, not derived from the class, so renaming a class in code must leave
    // its text here as it is. A new invoker needs its own line with a name not used before.
    Name<CompleteLevelsQuestProgressionInvoker, I>("CompleteLevelsQuestProgressionInvoker");
    Name<ConsumeCurrencyQuestProgressionInvoker, I>("ConsumeCurrencyQuestProgressionInvoker");
    Name<PlayTimeQuestProgressionInvoker, I>("PlayTimeQuestProgressionInvoker");
    Name<QuestCompleteInvoker, I>("QuestCompleteInvoker");
    Name<RateQuestProgressionInvoker, I>("RateQuestProgressionInvoker");
    Name<ReplayLevelQuestProgressionInvoker, I>("ReplayLevelQuestProgressionInvoker");
    Name<UnlockAllLevelsQuestProgressionInvoker, I>("UnlockAllLevelsQuestProgressionInvoker");
    Name<UnlockLevelByAdsQuestProgressionInvoker, I>("UnlockLevelByAdsQuestProgressionInvoker");
    Name<WatchVideoInvoker, I>("WatchVideoInvoker");
    Name<WinWithThreeStarsQuestProgressionInvoker, I>("WinWithThreeStarsQuestProgressionInvoker");
}
