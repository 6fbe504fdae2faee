#pragma once

#include "engine/assets/Reflection.h"
#include "game/ui/UIPageFadeCanvasGroup.h"

// The popup that pauses the running level. The level road hides it when a level ends.
class UIPagePause : public UIPageFadeCanvasGroup {
public:
    KW_REFLECT(UIPagePause, UIPageFadeCanvasGroup)
};
