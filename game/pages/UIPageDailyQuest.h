#pragma once

#include "engine/assets/Reflection.h"
#include "game/ui/UIPageFadeCanvasGroup.h"

// The day's quests, opened from the home page's quest button.
class UIPageDailyQuest : public UIPageFadeCanvasGroup {
public:
    // A finished quest waits to be claimed: the home page's quest badge shows it.
    bool CanClaimQuests() const { return false; }

    KW_REFLECT(UIPageDailyQuest, UIPageFadeCanvasGroup)
};
