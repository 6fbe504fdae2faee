#pragma once

#include <string>

#include "engine/assets/Reflection.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/ui/UIPageFadeCanvasGroup.h"

// The popup that shows one hint of a list hint.
class UIPageHint : public UIPageFadeCanvasGroup {
public:
    engine::Ref<engine::Text> hintText;

    void SetHint(const std::string& hint);

    KW_REFLECT(UIPageHint, UIPageFadeCanvasGroup, hintText, SetHint)
};
