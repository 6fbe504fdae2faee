#pragma once

#include "engine/assets/Reflection.h"
#include "game/ui/UIPageFadeCanvasGroup.h"

// The popup that offers a hint or the whole answer of the running level. The level road hides it
// when a level ends.
class UIPageSelectHintOrAnswer : public UIPageFadeCanvasGroup {
public:
    KW_REFLECT(UIPageSelectHintOrAnswer, UIPageFadeCanvasGroup)
};
