#pragma once
// The home screen. What the level road needs of it so far: shown at start-up, hidden when a
// level is picked, and its chest badges and star total refreshed on demand.

#include <memory>

#include "engine/animation/Animator.h"
#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/core/ISaver.h"
#include "game/core/LevelRepository.h"
#include "game/ui/UIPage.h"

class UIPageHome : public UIPage {
public:
    static constexpr const char* NotificationAnimationName = "Animation";
    // A chest is ready every this many completed levels, and every this many stars.
    static constexpr int NumberLevelsPerChest = 10;
    static constexpr int NumberStarsPerChest = 20;

    engine::Ref<engine::Text> totalStarText;
    engine::Ref<engine::GameObject> levelChestsNotifications;
    engine::Ref<engine::GameObject> starChestsNotifications;
    engine::Ref<engine::Animator> levelChestsAnimator;
    engine::Ref<engine::Animator> starChestsAnimator;

    std::shared_ptr<LevelRepository> levelRepository;
    std::shared_ptr<ISaver> saver;

    // Only while shown: the badge is on once a chest is ready, and its animation replays.
    void UpdateLevelChestNotifications();
    void UpdateStarChestNotifications();
    // The player's total stars.
    void UpdateTotalStarText();

    // Completed levels and stars not yet paid out by a chest.
    int NewCompletedLevels() const;
    int NewStars() const;

    KW_REFLECT(UIPageHome, UIPage, totalStarText, levelChestsNotifications, starChestsNotifications,
               levelChestsAnimator, starChestsAnimator, UpdateLevelChestNotifications,
               UpdateStarChestNotifications, UpdateTotalStarText)
    KW_INJECT(UIPage, levelRepository, saver)

private:
    void ShowBadge(const engine::Ref<engine::GameObject>& badge,
                   const engine::Ref<engine::Animator>& animator, bool on, const char* field);
};
