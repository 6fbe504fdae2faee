#pragma once

#include "engine/assets/Reflection.h"
#include "game/ui/UIPageFadeCanvasGroup.h"

// The popup that unlocks every level for a while, opened from the home page's unlock-all button.
class UIPageUnlockLevel : public UIPageFadeCanvasGroup {
public:
    KW_REFLECT(UIPageUnlockLevel, UIPageFadeCanvasGroup)
};
