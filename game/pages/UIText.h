#pragma once
// The notice that rises, stays a moment and hides itself (shown when a rewarded advert is not
// ready). It rises and waits in unscaled time, so it also leaves while play is paused. Its Show
// completes once it has hidden itself again; a Show meanwhile does nothing.

#include "engine/assets/Reflection.h"
#include "engine/core/Fresh.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/ui/UIPageFadeCanvasGroup.h"

class UIText : public UIPageFadeCanvasGroup {
public:
    float yStartPos = 0;
    float moveDuration = 0;
    engine::Ease ease = engine::Ease::Linear;
    float delay = 0;
    engine::Ref<engine::Transform> target;
    engine::Fresh<engine::Tween> tween;

    // From yStartPos to 0 in local height.
    engine::Task<> MoveUp();

    KW_REFLECT(UIText, UIPageFadeCanvasGroup, yStartPos, moveDuration, ease, delay, target)

protected:
    engine::Task<> OnShow() override;
};
