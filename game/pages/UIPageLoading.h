#pragma once

#include "engine/assets/Reflection.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "game/ui/UIPage.h"

// A plain loading page with its picture; the game shows the level loading page instead.
class UIPageLoading : public UIPage {
public:
    engine::Ref<engine::Image> loadingImage;

    KW_REFLECT(UIPageLoading, UIPage, loadingImage)
};
