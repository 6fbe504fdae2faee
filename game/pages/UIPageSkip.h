#pragma once

#include "engine/assets/Reflection.h"
#include "game/ui/UIPageFadeCanvasGroup.h"

// The popup that offers to skip the running level. The level road hides it when a level ends.
class UIPageSkip : public UIPageFadeCanvasGroup {
public:
    KW_REFLECT(UIPageSkip, UIPageFadeCanvasGroup)
};
