#include "game/dailyquest/DailyQuestTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/data/JsonTypes.h"
#include "game/dailyquest/DailyQuestContainer.h"
#include "game/dailyquest/Quest.h"
#include "game/dailyquest/QuestProgression.h"
#include "game/dailyquest/WinWithThreeStarsQuestProgressionInvoker.h"

void RegisterDailyQuestTypes(engine::TypeRegistry& registry) {
    registry.Register<Quest>();
    registry.Register<DailyQuestContainer>();
    // Saved texts hold these names: they never change.
    engine::JsonTypes::Register<QuestProgression, IQuestProgression>(
        "Game.DailyQuest.QuestProgression", "Game");
    engine::JsonTypes::Register<WinWithThreeStarsQuestProgressionInvoker, IQuestProgressionInvoker>(
        "Game.DailyQuest.WinWithThreeStarsQuestProgressionInvoker", "Game");
}
