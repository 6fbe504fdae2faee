/*
 * Paints a quest's reward and state onto whichever widgets the caller's scene supplied, skipping
 * unset entries one by one. The amount is formatted and the icon fetched once, then shared by all
 * the widgets.
 */
#include "game/pages/QuestRewardDisplay.h"

#include <string>

#include "engine/data/Format.h"

namespace QuestRewardDisplay {

void ShowReward(const IQuestReward& reward, const char* amountFormat,
                const std::vector<engine::Ref<engine::Image>>& icons,
                const std::vector<engine::Ref<engine::Text>>& amounts) {
    const std::string amount = engine::Format(amountFormat, reward.GetAmount());
    for (const auto& text : amounts)
        if (text) text->SetText(amount);
    auto icon = reward.GetIcon();
    for (const auto& image : icons)
        if (image) image->sprite = icon;
}

void ShowState(bool complete, bool claimed, const engine::Ref<engine::Button>& claimButton,
               const std::vector<engine::Ref<engine::GameObject>>& claimedObjects,
               const std::vector<engine::Ref<engine::GameObject>>& uncompletedObjects) {
    for (const auto& o : uncompletedObjects)
        if (o) o->SetActive(!complete);
    for (const auto& o : claimedObjects)
        if (o) o->SetActive(claimed);
    // Complete and unclaimed shows the button; complete and claimed hides it, as does incomplete.
    // Each call rewrites the visibility in full, so no earlier call matters.
    if (claimButton) claimButton->gameObject()->SetActive(complete && !claimed);
}

}  // namespace QuestRewardDisplay
