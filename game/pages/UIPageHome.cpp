#include "game/pages/UIPageHome.h"

#include <string>

#include "game/core/EditorReference.h"
#include "game/core/PlayerPrefsKey.h"

void UIPageHome::UpdateLevelChestNotifications() {
    if (!isShown) return;
    ShowBadge(levelChestsNotifications, levelChestsAnimator,
              NewCompletedLevels() >= NumberLevelsPerChest, "levelChestsNotifications");
}

void UIPageHome::UpdateStarChestNotifications() {
    if (!isShown) return;
    ShowBadge(starChestsNotifications, starChestsAnimator, NewStars() >= NumberStarsPerChest,
              "starChestsNotifications");
}

void UIPageHome::UpdateTotalStarText() {
    if (CheckReference(*this, totalStarText.alive(), "totalStarText"))
        totalStarText->SetText(std::to_string(levelRepository->GetTotalStars()));
}

// The chests count what they have paid out in their own saved counters.
int UIPageHome::NewCompletedLevels() const {
    const int opened = saver->Load<int>(PlayerPrefsKey::NumberOfOpenedLevelChests, 0);
    return levelRepository->GetNumberCompletedLevels() - opened * NumberLevelsPerChest;
}

int UIPageHome::NewStars() const {
    const int opened = saver->Load<int>(PlayerPrefsKey::NumberOfOpenedStarChests, 0);
    return levelRepository->GetTotalStars() - opened * NumberStarsPerChest;
}

void UIPageHome::ShowBadge(const engine::Ref<engine::GameObject>& badge,
                           const engine::Ref<engine::Animator>& animator, bool on,
                           const char* field) {
    if (CheckReference(*this, badge.alive(), field)) badge->SetActive(on);
    if (auto* a = animator.get_or_null()) a->Play(NotificationAnimationName);
}
