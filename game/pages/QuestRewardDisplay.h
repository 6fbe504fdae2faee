#pragma once
// What a quest cell and the all-quests bonus row show alike: the reward's picture and "x{0}"
// amount on each of their images and texts, and which of their objects are on for a step that is
// in progress, claimable or claimed.

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/dailyquest/IQuestReward.h"

namespace QuestRewardDisplay {

// `amountFormat` holds "{0}" for the amount.
void ShowReward(const IQuestReward& reward, const char* amountFormat,
                const std::vector<engine::Ref<engine::Image>>& icons,
                const std::vector<engine::Ref<engine::Text>>& amounts);

// The uncompleted objects while not complete, the claimed ones while claimed, the claim button
// while complete and not claimed.
void ShowState(bool complete, bool claimed, const engine::Ref<engine::Button>& claimButton,
               const std::vector<engine::Ref<engine::GameObject>>& claimedObjects,
               const std::vector<engine::Ref<engine::GameObject>>& uncompletedObjects);

}  // namespace QuestRewardDisplay
