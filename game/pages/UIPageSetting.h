#pragma once

#include "engine/assets/Reflection.h"
#include "game/ui/UIPageFadeCanvasGroup.h"

// The settings popup (sound, music, language), opened from the home page's settings button.
class UIPageSetting : public UIPageFadeCanvasGroup {
public:
    KW_REFLECT(UIPageSetting, UIPageFadeCanvasGroup)
};
