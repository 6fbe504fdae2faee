#pragma once
// Base of the popups: fades the whole page in when shown and out when hidden, in unscaled time so
// that it runs while play is paused, and keeps the controls from taking input while it fades out.

#include "engine/core/Fresh.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenNames.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ui/UIPage.h"

class UIPageFadeCanvasGroup : public UIPage {
public:
    engine::Ref<engine::CanvasGroup> canvasGroup;
    float fadeOutDuration = 0;
    engine::Ease fadeOutEase = engine::Ease::Linear;
    float fadeInDuration = 0;
    engine::Ease fadeInEase = engine::Ease::Linear;
    // The running fade; a new fade kills it first.
    engine::Fresh<engine::Tween> fadeBgTween;

    // Alpha from 0 to 1 over fadeInDuration; completes when the fade completes or is killed.
    engine::Task<> FadeInCanvasGroup();
    // Alpha from 1 to 0 over fadeOutDuration; completes when the fade completes or is killed.
    engine::Task<> FadeOutCanvasGroup();
    void SetInteractable(bool interactable);

    KW_REFLECT(UIPageFadeCanvasGroup, UIPage, canvasGroup, fadeOutDuration, fadeOutEase,
               fadeInDuration, fadeInEase, SetInteractable)

protected:
    engine::Task<> OnShow() override;
    engine::Task<> OnHide() override;

private:
    engine::Task<> Fade(float from, float to, float duration, engine::Ease ease);
};
