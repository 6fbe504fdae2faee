#pragma once

#include "engine/assets/Reflection.h"
#include "engine/core/Fresh.h"
#include "game/ui/UIPageFadeCanvasGroup.h"

// The gift for watching adverts, opened from the home page's gift button.
class UIPageGift : public UIPageFadeCanvasGroup {
public:
    // A gift is waiting: the home page's gift badge shows it.
    engine::Fresh<bool> canReceiveGift;

    KW_REFLECT(UIPageGift, UIPageFadeCanvasGroup)
};
